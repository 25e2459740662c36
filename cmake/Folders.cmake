# Everything the program, the tests and the benchmarks link against.
add_library(kvl_deps INTERFACE)
target_include_directories(kvl_deps INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(kvl_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg
  PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB)

# What a folder's own files may compile against: Qt Widgets (and printing,
# which needs them, and the pictures drawn from SVG) only where windows live.
set(KVL_GUI_LIBS Qt6::Core Qt6::Gui)
set(KVL_WIDGET_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
set(KVL_IMAGE_LIBS PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB)

# -Wformat-nonliteral: CString::Format reads a literal format as UTF-8, so a
# runtime format must come as a CString (Windows-1253 bytes), never a pointer.
# -Wno-subobject-linkage: in a batch every file is an included one, and a
# test's fixture in an unnamed namespace is then taken for a header's type.
function(kvl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-nonliteral -Wno-subobject-linkage -Werror)
endfunction()

# One object library per subsystem folder, kvl_<folder> (or kvl_<NAME>),
# from every .cpp below it but those after EXCLUDE (a folder's main/ holds
# the executable's entry and is left out), or from just the files after
# ONLY, and the SOURCES (generated ones); compiled against the LIBS.
#   kvl_add_folder(<folder> LIBS <libs>... [SOURCES <sources>...]
#                  [EXCLUDE <files>... | ONLY <files>...] [NAME <name>])
function(kvl_add_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME" "LIBS;SOURCES;EXCLUDE;ONLY")
  if(arg_ONLY)
    list(TRANSFORM arg_ONLY PREPEND ${CMAKE_SOURCE_DIR}/${folder}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/${folder}/main/")
    foreach(excluded IN LISTS arg_EXCLUDE)
      list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${folder}/${excluded})
    endforeach()
  endif()
  list(APPEND srcs ${arg_SOURCES})
  if(NOT srcs)
    return()
  endif()
  set(name ${folder})
  if(arg_NAME)
    set(name ${arg_NAME})
  endif()
  add_library(kvl_${name} OBJECT ${srcs})
  target_include_directories(kvl_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kvl_${name} PUBLIC ${arg_LIBS})
  set_target_properties(kvl_${name} PROPERTIES AUTOMOC ON)
  kvl_warnings(kvl_${name})
endfunction()
