#include "runtime/pymath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/bignum.h"
#include "runtime/expr_f64.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"

namespace zu {
namespace {

PyError unknown_math_function(std::string_view name) { return unsupported_error("math." + std::string(name)); }

// ---- Gamma ------------------------------------------------------------------------------

// Lanczos' approximation with N = 13 and g = 6.024680040776729583740234375 (the double nearest
// 6.02468004077673): Gamma(x) = S(x) (x + g - 1/2)^(x - 1/2) / exp(x + g - 1/2), S a ratio of
// two polynomials. The denominator is x (x + 1) ... (x + 11), so S stays finite near poles.
constexpr int kLanczosN = 13;
constexpr double kLanczosG = 6.024680040776729583740234375;
constexpr double kLanczosGMinusHalf = 5.524680040776729583740234375;
constexpr std::array<double, kLanczosN> kLanczosNum = {
    23531376880.41076, 42919803642.6491, 35711959237.35567, 17921034426.03721, 6039542586.352028,
    1439720407.3117216, 248874557.86205417, 31426415.585400194, 2876370.6289353725,
    186056.26539522348, 8071.672002365816, 210.82427775157936, 2.5066282746310002};
constexpr std::array<double, kLanczosN> kLanczosDen = {
    0.0, 39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0, 32670.0, 1925.0, 66.0, 1.0};

// 0! .. 22!, all exact in a double.
constexpr std::array<double, 23> kFactorials = {
    1.0, 1.0, 2.0, 6.0, 24.0, 120.0, 720.0, 5040.0, 40320.0, 362880.0, 3628800.0, 39916800.0,
    479001600.0, 6227020800.0, 87178291200.0, 1307674368000.0, 20922789888000.0,
    355687428096000.0, 6402373705728000.0, 121645100408832000.0, 2432902008176640000.0,
    51090942171709440000.0, 1124000727777607680000.0};

constexpr double kLogPi = 1.1447298858494002;

// S(x) for x > 0. Above 5 both polynomials are evaluated in 1/x, which is the same ratio
// without overflowing for large x.
double lanczos_sum(double x) {
  double num = 0.0, den = 0.0;
  if (x < 5.0) {
    for (int i = kLanczosN - 1; i >= 0; --i) {
      num = num * x + kLanczosNum[i];
      den = den * x + kLanczosDen[i];
    }
  } else {
    for (int i = 0; i < kLanczosN; ++i) {
      num = num / x + kLanczosNum[i];
      den = den / x + kLanczosDen[i];
    }
  }
  return num / den;
}

// sin(pi x) for finite x, reducing x exactly modulo 2 first so that sinpi(n) is exactly 0.
double sinpi(double x) {
  const double y = std::fmod(std::fabs(x), 2.0);
  const int n = int(std::round(2.0 * y));
  double r = 0.0;
  switch (n) {
    case 0: r = std::sin(math_pi * y); break;
    case 1: r = std::cos(math_pi * (y - 0.5)); break;
    case 2: r = std::sin(math_pi * (1.0 - y)); break;  // not -sin(pi (y - 1)): keeps +0 at y = 1
    case 3: r = -std::cos(math_pi * (y - 1.5)); break;
    default: r = std::sin(math_pi * (y - 2.0)); break;
  }
  return std::copysign(1.0, x) * r;
}

// ---- Norm -------------------------------------------------------------------------------

// Sum and product of two doubles as an exact (hi, lo) pair.
struct DoubleLength {
  double hi, lo;
};
DoubleLength fast_two_sum(double a, double b) {  // |a| >= |b|
  const double hi = a + b;
  return {hi, (a - hi) + b};
}
DoubleLength two_product(double a, double b) {
  const double hi = a * b;
  return {hi, std::fma(a, b, -hi)};
}

// The norm of values all below max, each first multiplied by prescale (a power of two).
double scaled_norm_core(std::span<const double> values, double max, double prescale) {
  int max_e = 0;
  std::frexp(max, &max_e);
  // Scaling max into [1/2, 1) makes every square at most 1 and the sum of squares near 1, so the
  // sum can be carried as 1 + (csum - 1) with its rounding errors gathered in frac1 and frac2.
  const double scale = std::ldexp(1.0, -max_e);
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (double v : values) {
    const double x = v * prescale * scale;
    const DoubleLength sq = two_product(x, x);
    const DoubleLength sm = fast_two_sum(csum, sq.hi);
    csum = sm.hi;
    frac1 += sq.lo;
    frac2 += sm.lo;
  }
  double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
  // One Newton step on the exact residual of h^2 makes the root correctly rounded in nearly
  // every case.
  const DoubleLength sq = two_product(-h, h);
  const DoubleLength sm = fast_two_sum(csum, sq.hi);
  frac1 += sq.lo;
  frac2 += sm.lo;
  const double x = sm.hi - 1.0 + (frac1 + frac2);
  h += x / (2.0 * h);
  return h / scale;
}

// ---- The double road --------------------------------------------------------------------

enum class Fn {
  Exp, Expm1, Sinh, Cosh, Log, Log2, Log10, Log1p, Sqrt, Sin, Cos, Tan, Asin, Acos, Atan, Tanh,
  Asinh, Erf, Erfc, Acosh, Atanh, Fabs, Radians, Degrees, Gamma, Lgamma,
};

struct NamedFn {
  std::string_view name;
  Fn fn;
};
// The names the procedures call most come first: the lookup is a linear scan.
constexpr NamedFn kDoubleFns[] = {
    {"sqrt", Fn::Sqrt},   {"sin", Fn::Sin},     {"cos", Fn::Cos},         {"exp", Fn::Exp},
    {"log10", Fn::Log10}, {"log", Fn::Log},     {"atan", Fn::Atan},       {"asin", Fn::Asin},
    {"acos", Fn::Acos},   {"tan", Fn::Tan},     {"sinh", Fn::Sinh},       {"cosh", Fn::Cosh},
    {"tanh", Fn::Tanh},   {"asinh", Fn::Asinh}, {"expm1", Fn::Expm1},     {"log1p", Fn::Log1p},
    {"log2", Fn::Log2},   {"erf", Fn::Erf},     {"erfc", Fn::Erfc},       {"acosh", Fn::Acosh},
    {"atanh", Fn::Atanh}, {"fabs", Fn::Fabs},   {"radians", Fn::Radians}, {"degrees", Fn::Degrees},
    {"gamma", Fn::Gamma}, {"lgamma", Fn::Lgamma},
};

// exp, expm1, sinh and cosh: NaN from a number is a domain error, infinity from a finite x an
// overflow.
PyResult<double> checked_growth(double x, double r) {
  if (std::isnan(r) && !std::isnan(x)) return math_domain_error();
  if (std::isinf(r) && std::isfinite(x)) return overflow_error();
  return r;
}

PyResult<double> apply_fn(Fn fn, double x) {
  switch (fn) {
    case Fn::Exp: return checked_growth(x, std::exp(x));
    case Fn::Expm1: return checked_growth(x, std::expm1(x));
    case Fn::Sinh: return checked_growth(x, std::sinh(x));
    case Fn::Cosh: return checked_growth(x, std::cosh(x));
    case Fn::Log:
    case Fn::Log2:
    case Fn::Log10:
      if (x <= 0.0) return math_domain_error();
      return fn == Fn::Log ? std::log(x) : fn == Fn::Log2 ? std::log2(x) : log10_f64(x);
    case Fn::Log1p:
      if (x <= -1.0) return math_domain_error();
      return log1p_f64(x);
    case Fn::Sqrt:
      if (x < 0.0) return math_domain_error();
      return std::sqrt(x);
    case Fn::Sin:
    case Fn::Cos:
    case Fn::Tan:
      if (std::isinf(x)) return math_domain_error();
      return fn == Fn::Sin ? std::sin(x) : fn == Fn::Cos ? std::cos(x) : std::tan(x);
    case Fn::Asin:
    case Fn::Acos:
      if (!(std::fabs(x) <= 1.0)) return math_domain_error();
      return fn == Fn::Asin ? std::asin(x) : std::acos(x);
    case Fn::Atan: return std::atan(x);
    case Fn::Tanh: return std::tanh(x);
    case Fn::Asinh: return std::asinh(x);
    case Fn::Erf: return std::erf(x);
    case Fn::Erfc: return std::erfc(x);
    case Fn::Acosh:
      if (x < 1.0) return math_domain_error();
      return std::acosh(x);
    case Fn::Atanh:
      if (std::fabs(x) >= 1.0) return math_domain_error();
      return std::atanh(x);
    case Fn::Fabs: return std::fabs(x);
    case Fn::Radians: return x * 0.017453292519943295;
    case Fn::Degrees: return x * 57.29577951308232;
    case Fn::Gamma: return gamma_f64(x);
    case Fn::Lgamma: return lgamma_f64(x);
  }
  return math_domain_error();
}

const NamedFn* find_double_fn(std::string_view name) {
  for (const NamedFn& f : kDoubleFns)
    if (f.name == name) return &f;
  return nullptr;
}

// ---- Exact roads ------------------------------------------------------------------------

enum class Rounding { Floor, Ceil, Trunc };

std::optional<Rounding> rounding_named(std::string_view name) {
  if (name == "floor") return Rounding::Floor;
  if (name == "ceil") return Rounding::Ceil;
  if (name == "trunc") return Rounding::Trunc;
  return std::nullopt;
}

PyValue round_fraction(Rounding how, const BigRational& q) {
  BigInt r;
  switch (how) {
    case Rounding::Floor: mpz_fdiv_q(r.get(), q.num(), q.den()); break;
    case Rounding::Ceil: mpz_cdiv_q(r.get(), q.num(), q.den()); break;
    case Rounding::Trunc: mpz_tdiv_q(r.get(), q.num(), q.den()); break;
  }
  return normalise_bigint(std::move(r));
}

// NaN and the infinities pass through the rounding and are refused by the conversion.
PyResult<PyValue> round_double(Rounding how, double v) {
  return float_to_int_value(how == Rounding::Floor ? std::floor(v) : how == Rounding::Ceil ? std::ceil(v) : v);
}

bool is_log(Fn fn) { return fn == Fn::Log || fn == Fn::Log2 || fn == Fn::Log10; }

// log, log2 or log10 of a positive integer too large for a double: x = u 2^m with u in [1/2, 1)
// rounded to a double, and the logarithm of u plus m times that of 2.
double big_log(Fn fn, const BigInt& x) {
  int64_t m = int64_t(x.bit_length());
  BigInt two_m;
  mpz_setbit(two_m.get(), mp_bitcnt_t(m));
  double u = rational_to_f64_rounded(BigRational(x, two_m));
  if (u == 1.0) {  // rounded up to the next power of two
    u = 0.5;
    m += 1;
  }
  switch (fn) {
    case Fn::Log2: return std::log2(u) + double(m);
    case Fn::Log10: return log10_f64(u) + double(m) * 0.3010299956639812;
    default: return std::log(u) + double(m) * std::log(2.0);
  }
}

}  // namespace

PyResult<double> gamma_f64(double x) {
  if (std::isnan(x) || x == math_inf) return x;
  if (x == -math_inf || x == 0.0) return math_domain_error();
  if (x == std::floor(x)) {
    if (x < 0.0) return math_domain_error();
    if (x <= double(kFactorials.size())) return kFactorials[size_t(x) - 1];
  }
  const double a = std::fabs(x);
  if (a < 1e-20) {
    const double r = 1.0 / x;
    if (std::isinf(r)) return overflow_error();
    return r;
  }
  if (a > 200.0) {
    if (x < 0.0) return 0.0 / sinpi(x);  // underflows to a zero of the right sign
    return overflow_error();
  }
  const double y = a + kLanczosGMinusHalf;
  // z is the rounding error of y, scaled to correct the power y^(a - 1/2) below to first order.
  double z = a > kLanczosGMinusHalf ? (y - a) - kLanczosGMinusHalf : (y - kLanczosGMinusHalf) - a;
  z = z * kLanczosG / y;
  double r;
  if (x < 0.0) {
    r = -math_pi / sinpi(a) / a * std::exp(y) / lanczos_sum(a);
    r -= z * r;
    if (a < 140.0) {
      r /= std::pow(y, a - 0.5);
    } else {
      const double half_pow = std::pow(y, a / 2.0 - 0.25);  // y^(a - 1/2) itself would overflow
      r /= half_pow;
      r /= half_pow;
    }
  } else {
    r = lanczos_sum(a) / std::exp(y);
    r += z * r;
    if (a < 140.0) {
      r *= std::pow(y, a - 0.5);
    } else {
      const double half_pow = std::pow(y, a / 2.0 - 0.25);
      r *= half_pow;
      r *= half_pow;
    }
  }
  if (std::isinf(r)) return overflow_error();
  return r;
}

PyResult<double> lgamma_f64(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return math_inf;
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) return math_domain_error();
    return 0.0;  // lgamma(1) = lgamma(2) = 0
  }
  const double a = std::fabs(x);
  if (a < 1e-20) return -std::log(a);
  double r = std::log(lanczos_sum(a)) - kLanczosG;
  r += (a - 0.5) * (std::log(a + kLanczosG - 0.5) - 1.0);
  if (x < 0.0) r = kLogPi - std::log(std::fabs(sinpi(a))) - std::log(a) - r;  // reflection
  if (std::isinf(r)) return overflow_error();
  return r;
}

double scaled_norm(std::span<const double> values, double max, bool found_nan) {
  if (std::isinf(max)) return max;
  if (found_nan) return math_nan;
  if (max == 0.0 || values.size() <= 1) return max;
  int max_e = 0;
  std::frexp(max, &max_e);
  // Below 2^-1024 the scale 2^-max_e would overflow: lift everything into the normal range
  // first (exact, as the values are subnormal) and scale the result back.
  if (max_e < -1023) return scaled_norm_core(values, max * 0x1p1022, 0x1p1022) * 0x1p-1022;
  return scaled_norm_core(values, max, 1.0);
}

double math_hypot_f64(double x, double y) {
  x = std::fabs(x);
  y = std::fabs(y);
  const bool found_nan = std::isnan(x) || std::isnan(y);
  double max = 0.0;
  if (!std::isnan(x)) max = x;
  if (!std::isnan(y) && y > max) max = y;
  const double values[2] = {x, y};
  return scaled_norm(values, max, found_nan);
}

// Shewchuk's exact summation as CPython's fsum does it: each new item is added into the list of
// partials with exact two-sums, so the partials always sum exactly to the items seen.
PyStatus fsum_add(FsumAccumulator& acc, double x) {
  const double xsave = x;
  size_t kept = 0;
  for (double y : acc.partials) {
    if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
    const double hi = x + y;
    const double lo = y - (hi - x);
    if (lo != 0.0) acc.partials[kept++] = lo;
    x = hi;
  }
  acc.partials.resize(kept);
  if (x == 0.0) return {};
  if (!std::isfinite(x)) {
    // Either a finite sum overflowed, or an infinity or NaN came in: those are summed apart.
    if (std::isfinite(xsave)) return overflow_error();
    if (std::isinf(xsave)) acc.inf_sum += xsave;
    acc.special_sum += xsave;
    acc.partials.clear();
    return {};
  }
  acc.partials.push_back(x);
  return {};
}

PyResult<double> fsum_result(const FsumAccumulator& acc) {
  if (acc.special_sum != 0.0) {
    if (std::isnan(acc.inf_sum)) return value_error("-inf + inf in fsum");
    return acc.special_sum;
  }
  const std::vector<double>& p = acc.partials;
  size_t n = p.size();
  if (n == 0) return 0.0;
  double hi = p[--n];
  double lo = 0.0;
  // Sum from the top down while the sum stays exact.
  while (n > 0) {
    const double x = hi;
    const double y = p[--n];
    hi = x + y;
    lo = y - (hi - x);
    if (lo != 0.0) break;
  }
  // Round half-even across partials: when the rest below has the same sign as lo, the exact
  // sum is not a tie and hi + 2 lo decides (sum([1e-16, 1, 1e16]) rounds up to 1e16 + 2).
  if (n > 0 && ((lo < 0.0 && p[n - 1] < 0.0) || (lo > 0.0 && p[n - 1] > 0.0))) {
    const double y = lo * 2.0;
    const double x = hi + y;
    if (y == x - hi) hi = x;
  }
  return hi;
}

PyResult<double> fsum_f64(std::span<const double> items) {
  FsumAccumulator acc;
  for (double x : items) ZU_CHECK(fsum_add(acc, x));
  return fsum_result(acc);
}

PyResult<PyValue> math_call(std::string_view name, const PyValue& x) {
  const std::optional<Rounding> rounding = rounding_named(name);
  if (rounding) {
    if (x.is(Kind::Int) || x.is(Kind::BigInt)) return x;
    if (x.is(Kind::Fraction)) return round_fraction(*rounding, x.as_fraction());
  }
  const NamedFn* f = find_double_fn(name);
  if (f && is_log(f->fn) && x.is(Kind::BigInt)) {
    PyResult<double> near = value_to_f64(x);
    if (!near.ok() && near.error().kind == ErrKind::Overflow) {
      if (x.as_bigint().sign() < 0) return math_domain_error();
      return PyValue::flt(big_log(f->fn, x.as_bigint()));
    }
  }
  ZU_TRY(const double v, value_to_f64(x));
  if (rounding) return round_double(*rounding, v);
  if (name == "isnan") return PyValue::boolean(std::isnan(v));
  if (name == "isinf") return PyValue::boolean(std::isinf(v));
  if (name == "isfinite") return PyValue::boolean(std::isfinite(v));
  if (!f) return unknown_math_function(name);
  ZU_TRY(const double r, apply_fn(f->fn, v));
  return PyValue::flt(r);
}

PyResult<PyValue> math_fmod(const PyValue& x, const PyValue& y) {
  ZU_TRY(const double a, value_to_f64(x));
  ZU_TRY(const double b, value_to_f64(y));
  if (b == 0.0) return math_domain_error();
  return PyValue::flt(std::fmod(a, b));
}

PyResult<PyValue> math_atan2(const PyValue& y, const PyValue& x) {
  ZU_TRY(const double a, value_to_f64(y));
  ZU_TRY(const double b, value_to_f64(x));
  return PyValue::flt(std::atan2(a, b));
}

PyResult<PyValue> math_hypot(const PyValue& x, const PyValue& y) {
  ZU_TRY(const double a, value_to_f64(x));
  ZU_TRY(const double b, value_to_f64(y));
  return PyValue::flt(math_hypot_f64(a, b));
}

PyResult<PyValue> math_fsum(const PyValue& iterable) {
  ZU_TRY(const std::vector<PyValue> items, collect_iterable(iterable));
  FsumAccumulator acc;
  for (const PyValue& item : items) {
    ZU_TRY(const double x, value_to_f64(item));
    ZU_CHECK(fsum_add(acc, x));
  }
  ZU_TRY(const double sum, fsum_result(acc));
  return PyValue::flt(sum);
}

PyResult<double> math_f64(std::string_view name, double x) {
  const NamedFn* f = find_double_fn(name);
  if (!f) return unknown_math_function(name);
  return apply_fn(f->fn, x);
}

}  // namespace zu
