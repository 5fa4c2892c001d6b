// Double helpers that must give the same bits wherever they are used: the pack expressions, the
// relation solver and the runtime's math and cmath modules. Pure functions, no state.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zu {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kLn10 = 2.302585092994046;

// Rounds half away from zero to a signed 64-bit integer, saturating; NaN gives 0.
inline int64_t round_to_i64(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  if (r >= 9223372036854775807.0) return INT64_MAX;
  if (r <= -9223372036854775808.0) return INT64_MIN;
  return int64_t(r);
}

// A root of w e^w = x, or the reason there is none. `error` is empty on success.
struct LambertWResult {
  double value = 0.0;
  std::string_view error;
  bool ok() const { return error.empty(); }
};

// Real Lambert W: the upper branch W0 (lower_branch false) or the lower branch W-1 (true).
// Refuses NaN, x below -1/e, and x >= 0 on the lower branch.
LambertWResult lambert_w(double x, bool lower_branch);

// ln(1 + x), accurate for small x (the fdlibm reduction and polynomial).
// log1p(-1) is -inf, x < -1 gives NaN.
double log1p_f64(double x);

// Decimal logarithm; exact at the powers of ten that a double holds exactly.
// +-0 gives -inf, negative x NaN.
double log10_f64(double x);

// sqrt(x^2 + y^2) without intermediate overflow or underflow; an infinity wins over NaN.
double hypot_f64(double x, double y);

}  // namespace zu
