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
