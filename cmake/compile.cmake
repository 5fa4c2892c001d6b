# Precompiled headers: the standard headers most units include are parsed once per target rather
# than once per unit (a sixth of the units' time).
set(VORLAN_COMMON_HEADERS
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <functional> <limits> <map> <memory>
  <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# vorlan_precompile(TARGET [HEADER...]): the common headers and these are precompiled for TARGET's
# C++ units.
function(vorlan_precompile target)
  # Inside the generator expression a header's closing angle bracket is written $<ANGLE-R>.
  set(headers ${VORLAN_COMMON_HEADERS} ${ARGN})
  list(TRANSFORM headers REPLACE ">$" "$<ANGLE-R>")
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${headers}>")
endfunction()

# vorlan_precompile_library(TARGET): the same for a library, but not with g++: where its optimised
# units take the headers from a precompiled header, it warns of bounds in std::string's inlined
# copies that it does not see otherwise (the objects are the same).
function(vorlan_precompile_library target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    vorlan_precompile(${target})
  endif()
endfunction()
