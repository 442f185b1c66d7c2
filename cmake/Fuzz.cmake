# libFuzzer targets for the readers of outside input, built when the
# compiler is clang. Configure with -DTORVANE_FUZZ=ON (scripts/fuzz does)
# so the whole tree carries the coverage the fuzzer steers by.
#
# torvane_fuzz_target(<name> SOURCES <files...> [LIBS <libs...>])
#   builds <build>/fuzz/<name>; its seed corpus is tests/fuzz/corpus/<name>/,
#   and scripts/fuzz runs every target it finds there.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TORVANE_FUZZING_AVAILABLE ON)
  add_custom_target(fuzz-targets)
else()
  set(TORVANE_FUZZING_AVAILABLE OFF)
endif()

function(torvane_fuzz_target name)
  if(NOT TORVANE_FUZZING_AVAILABLE)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz-targets ${name})
endfunction()
