# Fuzz targets, one source file each defining LLVMFuzzerTestOneInput, with seeds in
# fuzz/corpus/NAME for the target fuzz_NAME. With VORLAN_BUILD_FUZZ a target is a libFuzzer
# program (clang only); with VORLAN_BUILD_FUZZ_REPLAY it is linked with a main that runs the entry
# once over every seed, and that run is a test.
set(VORLAN_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/../zu-engine/fuzz/replay/replay_main.cpp)

# add_fuzz_targets(FOLDER LIBRARIES lib... INCLUDES dir...): every FOLDER/*.cpp.
function(add_fuzz_targets)
  cmake_parse_arguments(FUZZ "" "FOLDER" "LIBRARIES;INCLUDES" ${ARGN})
  if(NOT VORLAN_BUILD_FUZZ AND NOT VORLAN_BUILD_FUZZ_REPLAY)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${FUZZ_FOLDER}/*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" corpus ${name})
    if(VORLAN_BUILD_FUZZ)
      add_executable(${name} ${src})
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
      set(name ${name}_replay)
      add_executable(${name} ${src} ${VORLAN_FUZZ_REPLAY_MAIN})
      add_test(NAME ${name} COMMAND ${name} ${FUZZ_FOLDER}/corpus/${corpus})
      set_tests_properties(${name} PROPERTIES LABELS fuzz-replay)
    endif()
    target_include_directories(${name} PRIVATE ${FUZZ_INCLUDES})
    target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES})
  endforeach()
endfunction()
