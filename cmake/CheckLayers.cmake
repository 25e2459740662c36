# Checks the quoted #include lines of the source folders against the layer
# table:
#   cmake -DROOT=<source tree> -DTABLE=<table> [-DFOLDERS=a,b,...] -P CheckLayers.cmake
# A row "folder: lower folders" lets the folder's files (sub-folders
# included) include files of the folder itself and of the folders named; a
# row "folder: *" leaves the folder unchecked. A row whose left side is a
# file ("document/Doc.cpp: view/View.h") lets that one file include that one
# header besides. An include whose first path part is no folder of the table
# (generated files) is not checked. FOLDERS names folders that must have a
# row. Every include the table does not allow is reported, then the check
# fails.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT DEFINED TABLE)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DTABLE=<table> [-DFOLDERS=a,b] -P CheckLayers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT EXISTS "${TABLE}")
  message(FATAL_ERROR "layer table ${TABLE} not found")
endif()

set(folders "")
set(exceptions "")
file(STRINGS "${TABLE}" rows)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "#.*" "" row "${row}")
  string(STRIP "${row}" row)
  if(row STREQUAL "")
    continue()
  endif()
  if(NOT row MATCHES "^([^ \t:]+)[ \t]*:(.*)$")
    message(FATAL_ERROR "${TABLE}: cannot read the row \"${row}\"")
  endif()
  set(left "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" right)
  separate_arguments(right UNIX_COMMAND "${right}")
  if(left MATCHES "/")
    foreach(header IN LISTS right)
      list(APPEND exceptions "${left}>${header}")
    endforeach()
  else()
    list(APPEND folders "${left}")
    set(allowed_${left} "${left}" ${right})
  endif()
endforeach()

if(DEFINED FOLDERS)
  string(REPLACE "," ";" required "${FOLDERS}")
  foreach(folder IN LISTS required)
    if(NOT folder IN_LIST folders)
      message(FATAL_ERROR "${TABLE}: no row for the folder ${folder}")
    endif()
  endforeach()
endif()

set(violations 0)
foreach(folder IN LISTS folders)
  if("*" IN_LIST allowed_${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp"
       "${ROOT}/${folder}/*.inc" "${ROOT}/${folder}/*.def")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      string(REGEX REPLACE "/.*$" "" target "${header}")
      if(NOT target IN_LIST folders OR target IN_LIST allowed_${folder} OR "${source}>${header}" IN_LIST exceptions)
        continue()
      endif()
      # The line number, for the report.
      file(READ "${ROOT}/${source}" content)
      string(FIND "${content}" "${line}" at)
      string(SUBSTRING "${content}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      string(REPLACE ";" " " may "${allowed_${folder}}")
      message("${source}:${number}: includes \"${header}\"; ${folder} may include only ${may}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) break the layer table ${TABLE}")
endif()
message(STATUS "Every include follows the layer table")
