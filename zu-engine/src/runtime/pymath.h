// Python's math and cmath modules as the compiled procedures and the multi-precision layer's
// double road call them, with CPython's results and refusals: "math domain error" is a Value
// error, a range failure an Overflow error without text. log1p and log10 are the shared double
// helpers of expr_f64.h, so every part of the engine gets the same bits from them.
#pragma once

#include <complex>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/py.h"

namespace zu {

// Module constants: math.pi, math.e, math.tau, math.inf, math.nan.
inline constexpr double math_pi = 3.141592653589793;
inline constexpr double math_e = 2.718281828459045;
inline constexpr double math_tau = 6.283185307179586;
inline constexpr double math_inf = std::numeric_limits<double>::infinity();
inline constexpr double math_nan = std::numeric_limits<double>::quiet_NaN();

// ---- math -------------------------------------------------------------------------------

// math.<name>(x). floor, ceil and trunc are exact on integers and fractions and give an int;
// isnan, isinf and isfinite give a bool; the logarithms take integers of any size; every other
// name works on the double of x. A name the module lacks gives Unsupported "math.<name>".
PyResult<PyValue> math_call(std::string_view name, const PyValue& x);
// math.fmod(x, y): the remainder with the sign of x; y = 0 is a domain error.
PyResult<PyValue> math_fmod(const PyValue& x, const PyValue& y);
// math.atan2(y, x), in [-pi, pi].
PyResult<PyValue> math_atan2(const PyValue& y, const PyValue& x);
// math.hypot(x, y), the correctly scaled Euclidean norm.
PyResult<PyValue> math_hypot(const PyValue& x, const PyValue& y);
// math.fsum of the items of an iterable: the exact sum rounded once.
PyResult<PyValue> math_fsum(const PyValue& iterable);

// The double road of math_call for the names whose result is a double (exp ... lgamma).
PyResult<double> math_f64(std::string_view name, double x);
// Gamma by Lanczos' approximation (exact factorials up to 22!); domain error at 0, the negative
// integers and -inf, Overflow where the result is infinite.
PyResult<double> gamma_f64(double x);
// ln|Gamma(x)|; domain error at 0 and the negative integers, Overflow where infinite.
PyResult<double> lgamma_f64(double x);

// Accurate Euclidean norm of non-negative values, given their maximum and whether any is NaN:
// an infinite maximum wins over NaN. Also the modulus of a complex number.
double scaled_norm(std::span<const double> values, double max, bool found_nan);
// scaled_norm of |x| and |y|: math.hypot on doubles and abs of a complex number.
double math_hypot_f64(double x, double y);

// The running state of math.fsum: non-overlapping partial sums in increasing magnitude, and the
// sums of the infinities and NaNs met, which are kept apart from the finite partials.
struct FsumAccumulator {
  std::vector<double> partials;
  double special_sum = 0.0;
  double inf_sum = 0.0;
};
// Adds one item; a finite item whose running sum overflows is Overflow.
PyStatus fsum_add(FsumAccumulator& acc, double x);
// The correctly rounded sum; +inf and -inf together are Value "-inf + inf in fsum".
PyResult<double> fsum_result(const FsumAccumulator& acc);
PyResult<double> fsum_f64(std::span<const double> items);

// ---- cmath ------------------------------------------------------------------------------

// cmath.<name>(z) of any number (a real one has imaginary part 0): exp, log, log10, sqrt, the
// trigonometric and hyperbolic functions and their inverses give a Complex, phase a Float,
// polar a Tuple (modulus, phase), isnan and isfinite a Bool. Only finite arguments are
// computed; an infinite or NaN part is refused with Unsupported
// "cmath.<fn> of an infinite or nan argument".
PyResult<PyValue> cmath_call(std::string_view name, const PyValue& z);

// The complex-valued functions of cmath_call on a complex double (the names exp ... atanh).
PyResult<std::complex<double>> cmath_complex(std::string_view name, std::complex<double> z);

}  // namespace zu
