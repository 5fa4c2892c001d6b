// Infinity and NaN, as the engine's tests write them.
#pragma once

#include <limits>

namespace zu::testing {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

}  // namespace zu::testing
