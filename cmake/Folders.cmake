# Everything the subsystem folders compile against.
add_library(kvl_deps INTERFACE)
target_include_directories(kvl_deps INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(kvl_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
  PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB)

# -Wformat-nonliteral: CString::Format reads a literal format as UTF-8, so a
# runtime format must come as a CString (Windows-1253 bytes), never a pointer.
function(kvl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-nonliteral -Werror)
endfunction()

# One object library per subsystem folder, from every .cpp below it
# (a folder's main/ holds the executable's entry and is left out).
# Further arguments are extra (generated) sources.
function(kvl_add_folder folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/${folder}/main/")
  list(APPEND srcs ${ARGN})
  if(NOT srcs)
    return()
  endif()
  add_library(kvl_${folder} OBJECT ${srcs})
  target_link_libraries(kvl_${folder} PUBLIC kvl_deps)
  set_target_properties(kvl_${folder} PROPERTIES AUTOMOC ON)
  kvl_warnings(kvl_${folder})
endfunction()
