// The cmath module: CPython's algorithms for finite complex arguments. Branch cuts are continuous
// from the side that the sign of a zero imaginary (or real) part names.
#include <cmath>
#include <string>

#include "runtime/expr_f64.h"
#include "runtime/py_compare.h"
#include "runtime/pymath.h"

namespace zu {
namespace {

using C = std::complex<double>;

constexpr double kLarge = 4.4942328371557893e307;        // a quarter of the largest double
// Square root of kLarge: beyond it the squares that c_atanh's general formula forms could
// overflow.
constexpr double kSqrtLarge = 6.703903964971298e153;
// Natural log of kLarge, so exp, cosh and sinh stay finite up to here with a margin of about
// e^1.39 = 4.
constexpr double kLogLarge = 708.3964185322641;
constexpr double kSqrtMin = 1.4916681462400413e-154;     // sqrt of the smallest normal double
constexpr double kMin = 2.2250738585072014e-308;         // the smallest normal double
constexpr double kLn2 = 0.6931471805599453;


// Testing either part is enough: for x = 1000, y = 0, c_exp gets inf * 0 = NaN as imaginary part,
// and the infinite real part still reports the overflow.
PyResult<C> overflow_checked(C r) {
  if (std::isinf(r.real()) || std::isinf(r.imag())) return overflow_error();
  return r;
}

// i z and its inverse: the trigonometric functions are the hyperbolic ones turned a quarter.
C times_i(C z) { return {-z.imag(), z.real()}; }
// Swapping the parts, instead of multiplying by a complex i, keeps the signs of zeros that choose
// the side of a branch cut.
C times_minus_i(C z) { return {z.imag(), -z.real()}; }

// With s = sqrt((|x| + |z|) / 2) the root has parts s and |y| / (2 s), and the sign of x decides
// which is real. For 3 + 4i, s = 2 and d = 1 give 2 + i; -3 + 4i gives 1 + 2i.
C c_sqrt(C z) {
  const double x = z.real(), y = z.imag();
  // Without this exit d would be 0 / 0; returning y itself keeps the sign of a zero.
  if (x == 0.0 && y == 0.0) return {0.0, y};
  double ax = std::fabs(x), ay = std::fabs(y);
  double s;
  if (ax < kMin && ay < kMin) {
    // hypot(ax, ay) could be subnormal: scale up by 2^53 and the root down by 2^27.
    ax = std::ldexp(ax, 53);
    s = std::ldexp(std::sqrt(ax + std::hypot(ax, std::ldexp(ay, 53))), -27);
  } else {
    // Dividing by 8 keeps the sum from overflowing; the factor 2 outside the root makes up for it,
    // as 2 sqrt(t / 8) = sqrt(t / 2).
    ax /= 8.0;
    s = 2.0 * std::sqrt(ax + std::hypot(ax, ay / 8.0));
  }
  const double d = ay / (2.0 * s);
  if (x >= 0.0) return {s, std::copysign(d, y)};
  return {d, std::copysign(s, y)};
}

PyResult<C> c_log(C z) {
  const double ax = std::fabs(z.real()), ay = std::fabs(z.imag());
  double re;
  // hypot of the full parts could overflow, so it works on halves and adds ln 2 back.
  if (ax > kLarge || ay > kLarge) {
    re = std::log(std::hypot(ax / 2.0, ay / 2.0)) + kLn2;
  } else if (ax < kMin && ay < kMin) {
    if (ax == 0.0 && ay == 0.0) return math_domain_error();
    re = std::log(std::hypot(std::ldexp(ax, 53), std::ldexp(ay, 53))) - 53 * kLn2;
  } else {
    const double h = std::hypot(ax, ay);
    if (0.71 <= h && h <= 1.73) {
      // Near the unit circle log(h) loses digits; log1p of h^2 - 1 formed exactly keeps them.
      const double am = ax > ay ? ax : ay;
      // With h in this range the larger part lies between 0.5 and 2, so am - 1 is exact. For 0.6 +
      // 0.8i the sum is -0.2 * 1.8 + 0.36, zero up to rounding, as log 1 should be.
      const double an = ax > ay ? ay : ax;
      re = log1p_f64((am - 1) * (am + 1) + an * an) / 2;
    } else {
      re = std::log(h);
    }
  }
  // On the negative real axis the sign of a zero imaginary part picks the side: -1 + 0i gives pi,
  // -1 - 0i gives -pi.
  return C{re, std::atan2(z.imag(), z.real())};
}

PyResult<C> c_exp(C z) {
  const double x = z.real(), y = z.imag();
  // exp(x) alone may overflow where the products do not: at x = 710, y = pi/4 both parts are about
  // 1.58e308. The factor e must come last, after the cosine or sine has shrunk l.
  if (x > kLogLarge) {
    const double l = std::exp(x - 1.0);
    return overflow_checked({l * std::cos(y) * math_e, l * std::sin(y) * math_e});
  }
  const double l = std::exp(x);
  return overflow_checked({l * std::cos(y), l * std::sin(y)});
}

// Beyond LOG_LARGE cosh(x) overflows while cosh(z) may not: use x - 1 and a factor e.
PyResult<C> c_cosh(C z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) > kLogLarge) {
    const double x1 = x - std::copysign(1.0, x);
    return overflow_checked({std::cos(y) * std::cosh(x1) * math_e, std::sin(y) * std::sinh(x1) * math_e});
  }
  return overflow_checked({std::cos(y) * std::cosh(x), std::sin(y) * std::sinh(x)});
}

PyResult<C> c_sinh(C z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) > kLogLarge) {
    // Moves x one step towards zero whatever its sign; the factor e restores the size, since the
    // smaller exponential is negligible here.
    const double x1 = x - std::copysign(1.0, x);
    return overflow_checked({std::cos(y) * std::sinh(x1) * math_e, std::sin(y) * std::cosh(x1) * math_e});
  }
  return overflow_checked({std::cos(y) * std::sinh(x), std::sin(y) * std::cosh(x)});
}

C c_tanh(C z) {
  const double x = z.real(), y = z.imag();
  // 1 - |tanh x| is far below rounding here, and the general formula would run into an infinite
  // cosh(x) for larger x.
  if (std::fabs(x) > kLogLarge) {
    return {std::copysign(1.0, x), 4.0 * std::sin(y) * std::cos(y) * std::exp(-2.0 * std::fabs(x))};
  }
  const double tx = std::tanh(x);
  const double ty = std::tan(y);
  const double cx = 1.0 / std::cosh(x);
  const double txty = tx * ty;
  const double denom = 1.0 + txty * txty;
  // Multiplying by cx twice avoids forming cx * cx, which can underflow before a large ty is
  // applied.
  return {tx * (1.0 + ty * ty) / denom, ((ty / denom) * cx) * cx};
}

C c_acos(C z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) > kLarge || std::fabs(y) > kLarge) {
    // For large |z| the size of the imaginary part is log(2 |z|), formed as log(|z| / 2) + 2 ln 2
    // so that hypot cannot overflow.
    const double l = std::log(std::hypot(x / 2.0, y / 2.0)) + kLn2 * 2.0;
    // The imaginary part takes the sign opposite to y's, a zero y included.
    return {std::atan2(std::fabs(y), x), x < 0.0 ? -std::copysign(l, y) : std::copysign(l, -y)};
  }
  // The roots of 1 - z and 1 + z, built part by part so that a zero y keeps its sign. For z = 2 +
  // 0i they are -i and sqrt(3), giving 0 - 1.317i.
  const C s1 = c_sqrt({1.0 - x, -y});
  const C s2 = c_sqrt({1.0 + x, y});
  return {2.0 * std::atan2(s1.real(), s2.real()), std::asinh(s2.real() * s1.imag() - s2.imag() * s1.real())};
}

C c_asinh(C z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) > kLarge || std::fabs(y) > kLarge) {
    const double l = std::log(std::hypot(x / 2.0, y / 2.0)) + kLn2 * 2.0;
    // Either branch gives re the sign of x, a negative zero included.
    const double re = y >= 0.0 ? std::copysign(l, x) : -std::copysign(l, -x);
    return {re, std::atan2(y, std::fabs(x))};
  }
  // The roots of 1 - iz and 1 + iz.
  const C s1 = c_sqrt({1.0 + y, -x});
  const C s2 = c_sqrt({1.0 - y, x});
  return {std::asinh(s1.real() * s2.imag() - s2.real() * s1.imag()),
          std::atan2(y, s1.real() * s2.real() - s1.imag() * s2.imag())};
}

C c_acosh(C z) {
  const double x = z.real(), y = z.imag();
  if (std::fabs(x) > kLarge || std::fabs(y) > kLarge) {
    return {std::log(std::hypot(x / 2.0, y / 2.0)) + kLn2 * 2.0, std::atan2(y, x)};
  }
  // The roots of z - 1 and z + 1 are taken separately: z = 0 + 0i gives i and 1, hence 0 + i pi/2.
  const C s1 = c_sqrt({x - 1.0, y});
  const C s2 = c_sqrt({x + 1.0, y});
  return {std::asinh(s1.real() * s2.real() + s1.imag() * s2.imag()), 2.0 * std::atan2(s1.imag(), s2.real())};
}

PyResult<C> c_atanh(C z) {
  // The recursion goes one level deep, and everything below may rely on x not being negative.
  if (z.real() < 0.0) {  // atanh(z) = -atanh(-z)
    ZU_TRY(C r, c_atanh({-z.real(), -z.imag()}));
    return C{-r.real(), -r.imag()};
  }
  const double x = z.real(), y = z.imag();
  const double ay = std::fabs(y);
  if (x > kSqrtLarge || ay > kSqrtLarge) {
    // atanh(z) ~ 1/z +- i pi/2 for large |z|.
    const double h = std::hypot(x / 2.0, y / 2.0);
    // The real part is x / |z|^2 with h = |z| / 2; dividing by h twice avoids squaring it.
    return C{x / 4.0 / h / h, -std::copysign(math_pi / 2.0, -y)};
  }
  // Next to the pole ay * ay would underflow and spoil the divisor of the general formula. The
  // pole itself is refused, and z = -1 arrives here through the reflection.
  if (x == 1.0 && ay < kSqrtMin) {
    if (ay == 0.0) return math_domain_error();
    return C{-std::log(std::sqrt(ay) / std::sqrt(std::hypot(ay, 2.0))), std::copysign(std::atan2(2.0, -ay) / 2, y)};
  }
  // The real part is log(|1 + z|^2 / |1 - z|^2) / 4 written with log1p: z = 0.5 gives log1p(8) / 4
  // = 0.5493.
  return C{log1p_f64(4.0 * x / ((1 - x) * (1 - x) + ay * ay)) / 4.0,
           -std::atan2(-2.0 * y, (1 - x) * (1 + x) - ay * ay) / 2.0};
}

// The complex-valued functions, each with the name its refusal of non-finite arguments uses.
enum class CFn { Exp, Log, Log10, Sqrt, Sin, Sinh, Cos, Cosh, Tan, Tanh, Asin, Asinh, Acos, Atan, Atanh, Acosh };
struct NamedCFn {
  std::string_view name;
  CFn fn;
  // Names the function that does the work, so sin of an infinity is refused as "cmath.sinh of an
  // infinite or nan argument".
  std::string_view refusal_name;
};
constexpr NamedCFn kComplexFns[] = {
    {"exp", CFn::Exp, "exp"},       {"log", CFn::Log, "log"},         {"log10", CFn::Log10, "log"},
    {"sqrt", CFn::Sqrt, "sqrt"},    {"sin", CFn::Sin, "sinh"},        {"sinh", CFn::Sinh, "sinh"},
    {"cos", CFn::Cos, "cosh"},      {"cosh", CFn::Cosh, "cosh"},      {"tan", CFn::Tan, "tanh"},
    {"tanh", CFn::Tanh, "tanh"},    {"asin", CFn::Asin, "asinh"},     {"asinh", CFn::Asinh, "asinh"},
    {"acos", CFn::Acos, "acos"},    {"atan", CFn::Atan, "atanh"},     {"atanh", CFn::Atanh, "atanh"},
    {"acosh", CFn::Acosh, "acosh"},
};

// Expects finite z, which cmath_complex checks first. A new function needs an enumerator, a row in
// kComplexFns and a case here.
PyResult<C> apply_cfn(CFn fn, C z) {
  switch (fn) {
    case CFn::Exp: return c_exp(z);
    case CFn::Log: return c_log(z);
    case CFn::Log10: {
      ZU_TRY(C r, c_log(z));
      return C{r.real() / kLn10, r.imag() / kLn10};
    }
    case CFn::Sqrt: return c_sqrt(z);
    case CFn::Sin: {
      ZU_TRY(C r, c_sinh(times_i(z)));
      return times_minus_i(r);
    }
    case CFn::Sinh: return c_sinh(z);
    case CFn::Cos: return c_cosh(times_i(z));
    case CFn::Cosh: return c_cosh(z);
    case CFn::Tan: return times_minus_i(c_tanh(times_i(z)));
    case CFn::Tanh: return c_tanh(z);
    case CFn::Asin: return times_minus_i(c_asinh(times_i(z)));
    case CFn::Asinh: return c_asinh(z);
    case CFn::Acos: return c_acos(z);
    case CFn::Atan: {
      ZU_TRY(C r, c_atanh(times_i(z)));
      return times_minus_i(r);
    }
    case CFn::Atanh: return c_atanh(z);
    case CFn::Acosh: return c_acosh(z);
  }
  return math_domain_error();
}

}  // namespace

PyResult<C> cmath_complex(std::string_view name, C z) {
  for (const NamedCFn& f : kComplexFns) {
    // The name is matched before z is examined, so an unknown name gets the plain refusal below
    // even for a NaN argument.
    if (f.name != name) continue;
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
      return unsupported_error("cmath." + std::string(f.refusal_name) + " of an infinite or nan argument");
    return apply_cfn(f.fn, z);
  }
  return unsupported_error("cmath." + std::string(name));
}

PyResult<PyValue> cmath_call(std::string_view name, const PyValue& value) {
  const std::optional<C> converted = value_to_complex(value);
  if (!converted) return type_error("unsupported operand for " + std::string(name));
  const C z = *converted;
  // This and the next three names are answered before cmath_complex, so they accept infinite and
  // NaN parts.
  if (name == "phase") return PyValue::flt(std::atan2(z.imag(), z.real()));
  if (name == "polar") {
    const double modulus = math_hypot_f64(z.real(), z.imag());
    // Only a modulus that outgrew finite parts is an overflow, as for 1.5e308 + 1.5e308i; an
    // infinite part gives an infinite modulus.
    if (std::isinf(modulus) && std::isfinite(z.real()) && std::isfinite(z.imag())) return overflow_error();
    return make_tuple_value({PyValue::flt(modulus), PyValue::flt(std::atan2(z.imag(), z.real()))});
  }
  if (name == "isnan") return PyValue::boolean(std::isnan(z.real()) || std::isnan(z.imag()));
  if (name == "isfinite") return PyValue::boolean(std::isfinite(z.real()) && std::isfinite(z.imag()));
  ZU_TRY(const C r, cmath_complex(name, z));
  return PyValue::complex(r.real(), r.imag());
}

}  // namespace zu
