# The test binaries: one per folder, built from its tests/*.cpp with GoogleTest's main.

set(VORLAN_TEST_FILTER "" CACHE STRING
  "A gtest filter of *WORD* patterns joined by ':' that every test run takes; only the test files that mention one of its words are built")

# What every registered run of a test binary is given.
set(VORLAN_TEST_ENVIRONMENT "")
if(VORLAN_TEST_FILTER)
  set(VORLAN_TEST_ENVIRONMENT "GTEST_FILTER=${VORLAN_TEST_FILTER}")
endif()

# vorlan_test_sources(VAR FOLDER): the test files of FOLDER and its subfolders. With
# VORLAN_TEST_FILTER, only the files that mention one of its words: a test the filter names is
# written in one of them (CI checks that the binary lists the same tests as the whole one).
function(vorlan_test_sources var folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  # A support file (NAME_support.cpp) holds no tests: its library compiles it.
  list(FILTER sources EXCLUDE REGEX "_support\\.cpp$")
  if(VORLAN_TEST_FILTER)
    string(REGEX REPLACE "[*?-]" "" words "${VORLAN_TEST_FILTER}")
    string(REPLACE ":" ";" words "${words}")
    set(kept "")
    foreach(source ${sources})
      file(READ ${source} text)
      foreach(word ${words})
        string(FIND "${text}" "${word}" at)
        if(NOT at EQUAL -1)
          list(APPEND kept ${source})
          break()
        endif()
      endforeach()
    endforeach()
    set(sources ${kept})
    # A test renamed into or out of the filter changes the selection.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# vorlan_test_code(TARGET LIBRARIES lib...): TARGET is test code linked with our libraries LIB.
function(vorlan_test_code target)
  cmake_parse_arguments(TEST "" "" "LIBRARIES" ${ARGN})
  # Unoptimised and without debug information: its time goes to the libraries it calls, which keep
  # their own flags (the sanitizer reports still give their lines), and the builds take little
  # more than half the time.
  target_compile_options(${target} PRIVATE -O0 -g0)
  # In batches: each file instantiates the same templates of GoogleTest, the standard library and
  # the engine's records, which unoptimised code emits once per unit (under a third of the time).
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VORLAN_UNITY_BUILD})
  vorlan_precompile(${target} <gtest/gtest.h> <set> <thread>)
  target_link_libraries(${target} PRIVATE ${TEST_LIBRARIES} GTest::gtest GTest::gtest_main)
  # The linker keeps the first copy it meets of an inline function or template that the test code
  # shares with the libraries (std::string's members, containers of the engine's records): the
  # libraries are loaded whole before the test code, so that their calls keep their own optimised
  # copies, and not the test code's unoptimised ones (the sanitizer runs took twice as long).
  set(archives "")
  foreach(library ${TEST_LIBRARIES})
    string(APPEND archives ",$<TARGET_FILE:${library}>")
  endforeach()
  target_link_options(${target} PRIVATE "-Wl,--whole-archive${archives},--no-whole-archive")
endfunction()

# vorlan_add_test_shards(TARGET COUNT FOLDER): the tests of TARGET registered as COUNT entries
# TARGET_0 .. TARGET_{COUNT-1}, run in FOLDER, each given its share by GoogleTest's sharding.
function(vorlan_add_test_shards target count folder)
  math(EXPR last "${count} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}_${shard} COMMAND ${target} WORKING_DIRECTORY ${folder})
    set_tests_properties(${target}_${shard} PROPERTIES
      ENVIRONMENT "${VORLAN_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
