# Precompiled headers, with clang only: the standard headers most units include are parsed once per
# target rather than once per unit (a sixth of the units' time). g++ gains nothing from them: it
# maps its 100 MB image of the headers into every unit, and the test binaries' batches take less
# time parsing the headers themselves; its optimised library units, taking the headers from a
# precompiled header, also warn of bounds in std::string's inlined copies that they do not warn of
# otherwise (the objects are the same).
set(VORLAN_COMMON_HEADERS
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
  <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# vorlan_precompile(TARGET [HEADER...]): the common headers and these are precompiled for TARGET's
# C++ units, unless the compiler is g++.
function(vorlan_precompile target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  # Inside the generator expression a header's closing angle bracket is written $<ANGLE-R>.
  set(headers ${VORLAN_COMMON_HEADERS} ${ARGN})
  list(TRANSFORM headers REPLACE ">$" "$<ANGLE-R>")
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${headers}>")
endfunction()

# vorlan_batch_library(TARGET): the library TARGET compiled in batches of files. In the release
# build, 8 to a unit: g++ inlines a larger unit's functions otherwise, and with 32 the question
# reader ran 1.6% more instructions. The sanitizer builds batch them as they batch the binaries.
function(vorlan_batch_library target)
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(size 8)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VORLAN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${size})
endfunction()
