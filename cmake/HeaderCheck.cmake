# Every header of the library and of the companion compiles on its own (it
# includes what it uses) and all of them compile together in one file (no
# two headers give one name two meanings). A fragment written to be included
# inside a function ends in .inc and is not a header.
#   kvl_header_check(<target> <folders>...)
function(kvl_header_check target)
  set(headers "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(SORT headers)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources "")
  set(together "")
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} stem)
    file(CONFIGURE OUTPUT ${dir}/${stem}.cpp CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${dir}/${stem}.cpp)
    string(APPEND together "#include \"${header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/all_headers_together.cpp CONTENT "${together}" @ONLY)
  list(APPEND sources ${dir}/all_headers_together.cpp)

  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE kvl_deps)
  # Only what the headers say is checked, so the cheapest code will do.
  target_compile_options(${target} PRIVATE -O0 -g0 -fno-sanitize=all)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  kvl_warnings(${target})
endfunction()
