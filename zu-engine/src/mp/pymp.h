// The engine's mpmath module: one entry for compiled code (a function's name and its positional
// arguments), and the module's larger functions behind it. At the standard precision of 53 bits
// every result is a Float or a Complex; mpf values appear only at extended precision.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "mp/pympf.h"
#include "runtime/py.h"

namespace zu {

// mpmath.<name>(args...). count >= 1; the arguments are only read.
PyResult<PyValue> mpmath_call(std::string_view name, std::span<const PyValue> args);

// A complex number as a pair of doubles, with the arithmetic written out where the order of
// operations matters.
struct ComplexPair {
  double re = 0.0;
  double im = 0.0;
};

inline ComplexPair cx_add(ComplexPair a, ComplexPair b) { return {a.re + b.re, a.im + b.im}; }
inline ComplexPair cx_sub(ComplexPair a, ComplexPair b) { return {a.re - b.re, a.im - b.im}; }
inline ComplexPair cx_mul(ComplexPair a, ComplexPair b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// |a| by the platform's hypot; hypot(x, +-0) is |x| exactly, so the real case skips the call.
inline double cx_modulus(ComplexPair a) { return a.im == 0.0 ? std::fabs(a.re) : std::hypot(a.re, a.im); }

// The position of x in the total order of doubles (-NaN < -inf < ... < -0 < +0 < ... < +NaN).
inline int64_t total_order_key(double x) {
  int64_t i;
  std::memcpy(&i, &x, sizeof i);
  return i ^ int64_t(uint64_t(i >> 63) >> 1);
}

// ---- the big-float road (pymp_big.cpp) ----------------------------------------------------

// Whether the function has a big-float road: ln, log, exp, sin, cos, tan, sec, csc, cot, sqrt,
// asin, acos, atan, sinh, cosh, tanh, fabs, expm1, log1p.
bool mp_has_big_road(std::string_view name);
// The function of a big float at p bits (a name that mp_has_big_road accepts). Logarithms and
// square roots of negative values, and asin and acos beyond [-1, 1], need complex numbers and
// are refused with Unsupported "mpc".
PyResult<BigFloat> mp_big_function(std::string_view name, const BigFloat& x, uint64_t p);

// ---- quadrature and sums (pymp_quad.cpp) --------------------------------------------------

// The integrand at one abscissa. Called synchronously, one evaluation at a time.
using QuadIntegrand = std::function<PyResult<ComplexPair>(double)>;

// The integral over each consecutive pair of points, summed in order: tanh-sinh on finite
// intervals, mapped adaptive Gauss-Kronrod (7/15) where an end is infinite. prec sets the
// number of levels and the accepted error; the arithmetic is in doubles.
PyResult<ComplexPair> quad_points_f64(const QuadIntegrand& f, std::span<const double> points, uint64_t prec);

// mpmath.quad(f, points): f a Function value called with one Float; the result a Float, or a
// Complex when the summed imaginary part is not zero.
PyResult<PyValue> mp_quad(const PyValue& f, const PyValue& points);

// mpmath.fsum of collected items at extended precision: summed with 64 guard bits, an mpf.
// Nothing at standard precision, where math.fsum answers.
std::optional<PyResult<PyValue>> mp_fsum(std::span<const PyValue> items);

// ---- polynomial roots (pymp_roots.cpp) ----------------------------------------------------

// The roots of the polynomial with coefficients c (highest power first) in doubles, cleaned of
// negligible parts and ordered: real roots ascending, then by increasing |im| (stable). An empty
// list for fewer than two coefficients; a zero leading coefficient of a longer list is refused.
PyResult<std::vector<ComplexPair>> polyroots_f64(std::span<const ComplexPair> c);
// A keyword argument of mpmath.polyroots; only the names are looked at.
struct PolyrootsKeyword {
  std::string_view name;
  PyValue value;
};
// Whether every keyword is one that polyroots knows: maxsteps, extraprec, error.
bool polyroots_keywords_known(std::span<const PolyrootsKeyword> keywords);
// The roots at extended precision (up to 1000 bits) with big floats: real roots as mpf values,
// the others as Complex. Nothing (the double road answers) above 1000 bits or for a coefficient
// that is not a number.
std::optional<PyResult<PyValue>> mp_polyroots_extended(std::span<const PyValue> items);
// mpmath.polyroots in doubles: Complex items as they are, other numbers through value_to_f64;
// a List of Floats (real roots) and Complexes.
PyResult<PyValue> mp_polyroots(std::span<const PyValue> items);

// ---- numerical differentiation (pymp_diff.cpp) --------------------------------------------

// mpmath.diff(f, point): the first derivative with respect to the point's first coordinate (a
// List or Tuple gives one coordinate per item). Exact for a function made by lambdify from an
// expression with one variable per coordinate; numerical for any other callable, which takes one
// coordinate only. Further arguments are not read.
PyResult<PyValue> mp_diff(std::span<const PyValue> args);

// ---- special functions (pymp_special.cpp) -------------------------------------------------

// Riemann zeta of a real s > 1 in doubles; zeta(1) is a pole, s < 1 is refused.
PyResult<double> mp_zeta(double s);
// The upper incomplete gamma function of order z > 0 from 0: the complete gamma function.
PyResult<double> mp_gammainc(double z);
// ln|Gamma(x)| for beta; any failure is Value "beta".
PyResult<double> beta_lgamma(double x);
// E1(x) = integral from x to infinity of e^-t / t dt, for a real x >= 0, in big floats up to
// 300 bits: a Float at standard precision, an mpf above.
PyResult<PyValue> mp_e1(const PyValue& x);

}  // namespace zu
