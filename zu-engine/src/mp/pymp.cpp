// The mpmath module's entry: a function's name and its positional arguments. At standard
// precision (and for arguments that are no big float) the double road answers with the
// elementary functions, the math and cmath modules and this module's double algorithms; with
// one argument at extended precision the big-float road answers with an mpf.
#include "mp/pymp.h"

#include <cmath>
#include <string>

#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/pymath.h"

namespace zu {

namespace {


PyError unknown_mp_function(std::string_view name) { return unsupported_error("mpmath." + std::string(name)); }

PyResult<PyValue> as_value(PyResult<double> r) {
  if (!r.ok()) return std::move(r).error();
  return PyValue::flt(r.value());
}

// mpmath.mpc: x + y i; a real x or y contributes its real part only.
PyResult<PyValue> mpc_from_values(std::span<const PyValue> args, size_t count) {
  const PyError not_a_number = type_error("unsupported operand for complex");
  std::optional<std::complex<double>> x = value_to_complex(args[0]);
  if (!x) return not_a_number;
  if (count == 1) return PyValue::complex(x->real(), x->imag());
  std::optional<std::complex<double>> y = value_to_complex(args[1]);
  if (!y) return not_a_number;
  double re = args[1].is(Kind::Complex) ? x->real() - y->imag() : x->real();
  double im = args[0].is(Kind::Complex) ? x->imag() + y->real() : y->real();
  return PyValue::complex(re, im);
}

// sec, csc and cot in doubles.
PyResult<PyValue> reciprocal_trig_f64(std::string_view name, double v) {
  double s = std::sin(v), c = std::cos(v);
  double den = name == "sec" ? c : s;
  if (den == 0.0) return zero_division_error();
  return PyValue::flt(name == "cot" ? c / s : 1.0 / den);
}

// beta(a, b) = sign * exp(lgamma(a) + lgamma(b) - lgamma(a + b)), the sign from the three gammas.
PyResult<PyValue> beta_f64(const PyValue& x, const PyValue& y) {
  ZU_TRY(double a, value_to_f64(x));
  ZU_TRY(double b, value_to_f64(y));
  double sign = 1.0;
  for (double t : {a, b, a + b}) {
    PyResult<double> g = gamma_f64(t);
    if (!g.ok()) continue;
    if (std::isnan(g.value())) sign = g.value();
    else sign *= std::signbit(g.value()) ? -1.0 : 1.0;
  }
  ZU_TRY(double la, beta_lgamma(a));
  ZU_TRY(double lb, beta_lgamma(b));
  ZU_TRY(double lab, beta_lgamma(a + b));
  return PyValue::flt(sign * std::exp((la + lb) - lab));
}

PyResult<PyValue> polyroots_values(const PyValue& x) {
  ZU_TRY(std::vector<PyValue> coefficients, collect_iterable(x));
  if (mp_is_extended() && polyroots_keywords_known({})) {
    if (auto r = mp_polyroots_extended(coefficients)) return std::move(*r);
    ZU_TRY(std::vector<PyValue> again, collect_iterable(x));
    return mp_polyroots(again);
  }
  return mp_polyroots(coefficients);
}

// sqrt or log of a double: a negative value has a complex result, and log(0) is -inf.
PyResult<PyValue> real_sqrt_or_log(std::string_view fn, double v) {
  if (v < 0.0) return cmath_call(fn, PyValue::flt(v));
  if (fn == "log" && v == 0.0) return PyValue::flt(-HUGE_VAL);
  return as_value(math_f64(fn, v));
}

// The functions that read their argument as a double.
PyResult<PyValue> double_road(std::string_view name, const PyValue& x) {
  const bool complex = x.is(Kind::Complex);
  auto v_of = [&x]() { return value_to_f64(x); };

  if (name == "sqrt" || name == "ln" || name == "log") {
    std::string_view fn = name == "sqrt" ? "sqrt" : "log";
    if (complex) return cmath_call(fn, x);
    ZU_TRY(double v, v_of());
    return real_sqrt_or_log(fn, v);
  }
  if (name == "exp" || name == "sin" || name == "cos" || name == "tan" || name == "sinh" || name == "cosh" ||
      name == "tanh" || name == "atan" || name == "expm1" || name == "log1p" || name == "log10") {
    if (complex) return cmath_call(name, x);
    ZU_TRY(double v, v_of());
    return math_call(name, PyValue::flt(v));
  }
  if (name == "asin" || name == "acos") {
    if (complex) return cmath_call(name, x);
    ZU_TRY(double v, v_of());
    if (std::fabs(v) > 1.0) return cmath_call(name, PyValue::flt(v));
    return math_call(name, PyValue::flt(v));
  }
  if (name == "fabs" || name == "ceil" || name == "floor") {
    if (complex) return cmath_call(name, x);
    ZU_TRY(double v, v_of());
    return PyValue::flt(name == "fabs" ? std::fabs(v) : name == "ceil" ? std::ceil(v) : std::floor(v));
  }
  if (name == "sec" || name == "csc" || name == "cot") {
    ZU_TRY(double v, v_of());
    return reciprocal_trig_f64(name, v);
  }
  if (name == "erf" || name == "erfc") {
    ZU_TRY(double v, v_of());
    return PyValue::flt(name == "erf" ? std::erf(v) : std::erfc(v));
  }
  if (name == "gamma" || name == "factorial") {
    ZU_TRY(double v, v_of());
    PyResult<double> g = gamma_f64(name == "gamma" ? v : v + 1.0);
    if (!g.ok()) return value_error(std::string(name));
    return PyValue::flt(g.value());
  }
  if (name == "beta") {
    ZU_TRY(double v, v_of());
    (void)v;
    return missing_argument(name);
  }
  if (name == "zeta") {
    ZU_TRY(double v, v_of());
    return as_value(mp_zeta(v));
  }
  if (name == "e1") return mp_e1(x);
  if (name == "gammainc") {
    ZU_TRY(double v, v_of());
    return as_value(mp_gammainc(v));
  }
  if (name == "re") return py_real(x);
  if (name == "im") return py_imag(x);
  if (name == "mpf") {
    if (mp_is_extended()) return mp_mpf(x);
    if (x.is(Kind::Str)) return py_float(x);
    ZU_TRY(double v, v_of());
    return PyValue::flt(v);
  }
  if (name == "mpc") return mpc_from_values(std::span<const PyValue>(&x, 1), 1);
  if (name == "fsum") {
    ZU_TRY(std::vector<PyValue> items, collect_iterable(x));
    if (auto r = mp_fsum(items)) return std::move(*r);
    return math_fsum(x);
  }
  if (name == "polyroots") return polyroots_values(x);
  if (name == "atan2" || name == "polyval" || name == "findroot") return missing_argument(name);
  if (name == "power" || name == "besselj" || name == "linspace") {
    ZU_TRY(double v, v_of());
    (void)v;
    return missing_argument(name);
  }
  if (name == "legendre" || name == "chebyt") {
    ZU_TRY(double n, v_of());
    if (!(n <= 5000.0 && n >= 0.0 && n == std::trunc(n)))
      return unsupported_error("mpmath.orthogonal polynomial of this degree");
    return missing_argument(name);
  }
  if (name == "taylor") return type_error("taylor() needs a point");
  return unknown_mp_function(name);
}

}  // namespace

PyResult<PyValue> mpmath_call(std::string_view name, std::span<const PyValue> args) {
  if (args.empty()) return missing_argument(name);
  const size_t count = args.size();
  // The cosmology procedures' calls first: the square root of a Float at 53 bits (the double
  // road's rule, taken before the other names are compared) and quadrature.
  if (name == "sqrt" && args[0].is(Kind::Float) && !mp_is_extended()) return real_sqrt_or_log(name, args[0].as_float());
  if (name == "quad") {
    if (count < 2) return missing_argument(name);
    return mp_quad(args[0], args[1]);
  }
  if (name == "beta" && count >= 2) return beta_f64(args[0], args[1]);
  if (name == "diff") return mp_diff(args);
  const PyValue& x = args[0];
  if (count == 1 && mp_is_extended() && mp_has_big_road(name)) {
    if (std::optional<BigFloat> big = value_to_mpf(x)) {
      PyResult<BigFloat> r = mp_big_function(name, *big, mp_prec_get());
      if (!r.ok()) return std::move(r).error();
      return mpf_result(std::move(r).value());
    }
  }
  return double_road(name, x);
}

}  // namespace zu
