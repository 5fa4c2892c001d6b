# Fuzz targets, one source file fuzz_NAME.cpp each defining LLVMFuzzerTestOneInput, with seeds in
# the folder corpus/NAME beside it. With VORLAN_BUILD_FUZZ a target is a libFuzzer program (clang
# only); with VORLAN_BUILD_FUZZ_REPLAY it is also linked, as fuzz_NAME_replay, with a main that
# runs the entry once over every seed, and that run is a test. The asan preset builds the replays,
# the fuzz preset the libFuzzer programs.
set(VORLAN_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/../zu-engine/fuzz/replay/replay_main.cpp)

# add_fuzz_targets(FOLDER LIBRARIES lib... INCLUDES dir...): every fuzz_*.cpp in FOLDER or below. A
# target's source is compiled once for both of its programs, and the replay main once for all.
function(add_fuzz_targets)
  cmake_parse_arguments(FUZZ "" "FOLDER" "LIBRARIES;INCLUDES" ${ARGN})
  if(VORLAN_BUILD_FUZZ_REPLAY AND NOT TARGET fuzz_replay_main)
    add_library(fuzz_replay_main OBJECT ${VORLAN_FUZZ_REPLAY_MAIN})
  endif()
  if(NOT VORLAN_BUILD_FUZZ AND NOT VORLAN_BUILD_FUZZ_REPLAY)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${FUZZ_FOLDER}/fuzz_*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(folder ${src} DIRECTORY)
    string(REGEX REPLACE "^fuzz_" "" corpus ${name})
    add_library(${name}_entry OBJECT ${src})
    target_include_directories(${name}_entry PRIVATE ${FUZZ_INCLUDES})
    target_link_libraries(${name}_entry PUBLIC ${FUZZ_LIBRARIES})
    if(VORLAN_BUILD_FUZZ)
      add_executable(${name})
      target_link_libraries(${name} PRIVATE ${name}_entry)
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endif()
    if(VORLAN_BUILD_FUZZ_REPLAY)
      add_executable(${name}_replay)
      target_link_libraries(${name}_replay PRIVATE ${name}_entry fuzz_replay_main)
      add_test(NAME ${name}_replay COMMAND ${name}_replay ${folder}/corpus/${corpus})
      set_tests_properties(${name}_replay PROPERTIES LABELS fuzz-replay)
    endif()
  endforeach()
endfunction()
