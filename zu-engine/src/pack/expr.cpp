/*
 * Turns JSON expression trees into PackExpr nodes and answers numeric questions about them: value,
 * error bound, size as a power of ten, and sign. Parsing is a mutual recursion between
 * expr_from_json and expr_list, and the first failure travels up as a PyResult error. Evaluation
 * walks the tree in complex doubles, either plainly or with an error bound carried along from the
 * leaves. The magnitude and sign queries try that evaluation where it fits and otherwise work on
 * logarithms, so they can still answer when the value itself overflows a double. Symbol values are
 * read from the caller's table, which is left unchanged.
 */
#include "pack/expr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/expr_f64.h"
#include "runtime/num.h"

namespace zu {

namespace {

// Twice the largest relative error of one correctly rounded double operation, so charging one kU
// per operation leaves some slack.
constexpr double kU = 2.220446049250313e-16;       // 2^-52
// Smallest normal double, used as a floor for divisors in the error bounds. Its reciprocal is
// about 4.5e307, so a derivative at a singular point becomes huge but stays finite.
constexpr double kTiny = 2.2250738585072014e-308;  // 2^-1022

// ---------------------------------------------------------------------------------------------
// Reading

std::optional<double> finite_number(const JsonValue& v) {
  if (!v.is_number()) return std::nullopt;
  auto x = read_float_strict(v.number_text());
  // Infinity and NaN count as no number. The caller decides what that means: an "n" node reports
  // an error, while "q" and "c" nodes fall back to a default.
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

// The shortest decimal of a number: "2", "0.5", "1e+20".
std::string short_number_text(double x) {
  std::string s = float_repr(x);
  if (s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

struct FnName {
  std::string_view name;
  PackFn fn;
};
// Matching is case sensitive, so "Abs" needs its capital. LambertW is absent because its branch
// has to be read from a second argument, which read_call does before it searches this table.
constexpr FnName kFunctions[] = {
    {"sin", PackFn::Sin},     {"cos", PackFn::Cos},     {"tan", PackFn::Tan},   {"asin", PackFn::Asin},
    {"acos", PackFn::Acos},   {"atan", PackFn::Atan},   {"exp", PackFn::Exp},   {"expm1", PackFn::Expm1},
    {"log", PackFn::Log},     {"log1p", PackFn::Log1p}, {"Abs", PackFn::Abs},   {"sinh", PackFn::Sinh},
    {"cosh", PackFn::Cosh},   {"tanh", PackFn::Tanh},
};

// The meaning of a and b depends on the node: the value for Number, numerator and denominator for
// Ratio, real and imaginary part for Complex.
PackExpr leaf(PackNode node, double a = 0.0, double b = 0.0) {
  PackExpr e;
  e.node = node;
  e.a = a;
  e.b = b;
  return e;
}

PackExpr with_args(PackNode node, std::vector<PackExpr> args) {
  PackExpr e;
  e.node = node;
  e.args = std::move(args);
  return e;
}

// The number of arguments is checked here for LambertW alone. For the table functions an empty
// list is accepted and becomes an error during evaluation, which reads args[0].
PyResult<PackExpr> read_call(const JsonValue& f, const JsonValue& a) {
  const std::string name = f.is_string() ? f.as_string() : std::string();
  PackExpr e;
  e.node = PackNode::Call;
  if (name == "LambertW") {
    if (!a.is_array() || a.items().empty() || a.items().size() > 2) return value_error("bad LambertW arguments");
    e.fn = PackFn::LambertW0;
    // The branch must be a literal "n" node, since it selects the PackFn while parsing and cannot
    // depend on symbols. With one argument the principal branch stays selected.
    if (a.items().size() == 2) {
      const JsonValue* n = a.items()[1].find("n");
      if (n == nullptr || !n->is_number()) return value_error("bad LambertW branch");
      auto branch = read_float_strict(n->number_text());
      if (!branch) return value_error("bad LambertW branch");
      if (*branch == -1.0) {
        e.fn = PackFn::LambertWm1;
      } else if (*branch != 0.0) {
        return value_error("unsupported LambertW branch " + short_number_text(*branch));
      }
    }
    // The branch node is parsed along with the rest and stays in args[1]; evaluation does not look
    // at it again.
    ZU_TRY(e.args, expr_list(a));
    return e;
  }
  const auto* known = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                   [&](const FnName& fn) { return fn.name == name; });
  if (known == std::end(kFunctions)) return value_error("unsupported function " + name);
  e.fn = known->fn;
  ZU_TRY(e.args, expr_list(a));
  return e;
}

}  // namespace

// Keys are tested in a fixed order and the first usable one decides the node. A "k" that is not a
// string or a "q" that is not an array is passed over and later keys are tried, whereas a wrongly
// typed "c" or "s" is an error at once.
PyResult<PackExpr> expr_from_json(const JsonValue& node) {
  if (!node.is_object()) return value_error("an expression node must be an object");
  if (const JsonValue* n = node.find("n")) {
    auto x = finite_number(*n);
    if (!x) return value_error("bad number");
    return leaf(PackNode::Number, *x);
  }
  if (const JsonValue* k = node.find("k"); k != nullptr && k->is_string()) {
    if (k->as_string() == "pi") return leaf(PackNode::Number, 3.141592653589793);
    if (k->as_string() == "e") return leaf(PackNode::Number, 2.718281828459045);
    return value_error("unknown constant " + k->as_string());
  }
  if (const JsonValue* q = node.find("q"); q != nullptr && q->is_array()) {
    if (q->items().size() < 2) return value_error("bad ratio");
    // Numerator and denominator are kept apart instead of being divided, so that eval_complex can
    // recognise an exponent of exactly 1/3 or -1/3.
    return leaf(PackNode::Ratio, finite_number(q->items()[0]).value_or(0.0),
                finite_number(q->items()[1]).value_or(1.0));
  }
  if (const JsonValue* c = node.find("c")) {
    if (!c->is_array() || c->items().size() < 2) return value_error("bad complex");
    return leaf(PackNode::Complex, finite_number(c->items()[0]).value_or(0.0),
                finite_number(c->items()[1]).value_or(0.0));
  }
  if (const JsonValue* s = node.find("s")) {
    if (!s->is_string()) return value_error("bad symbol");
    PackExpr e = leaf(PackNode::Symbol);
    e.symbol = s->as_string();
    return e;
  }
  if (const JsonValue* sum = node.find("+")) {
    ZU_TRY(auto terms, expr_list(*sum));
    return with_args(PackNode::Sum, std::move(terms));
  }
  if (const JsonValue* product = node.find("*")) {
    ZU_TRY(auto factors, expr_list(*product));
    return with_args(PackNode::Product, std::move(factors));
  }
  if (const JsonValue* power = node.find("^")) {
    if (!power->is_array()) return value_error("bad list");
    // This check has to come before the indexing below, where size() - 2 would wrap around for a
    // shorter list. The node built from it has exactly two args, base then exponent, and the
    // evaluators index them without a check of their own.
    if (power->items().size() < 2) return value_error("bad power");
    ZU_TRY(auto parts, expr_list(*power));
    std::vector<PackExpr> base_exp;
    base_exp.push_back(std::move(parts[parts.size() - 2]));
    base_exp.push_back(std::move(parts.back()));
    return with_args(PackNode::Power, std::move(base_exp));
  }
  const JsonValue* f = node.find("f");
  const JsonValue* a = node.find("a");
  if (f != nullptr && a != nullptr) return read_call(*f, *a);
  return value_error("unknown expression node");
}

// Stops at the first bad item and returns its error. An empty list is valid: an empty product
// evaluates to 1.
PyResult<std::vector<PackExpr>> expr_list(const JsonValue& list) {
  if (!list.is_array()) return value_error("bad list");
  std::vector<PackExpr> out;
  out.reserve(list.items().size());
  for (const JsonValue& item : list.items()) {
    ZU_TRY(PackExpr e, expr_from_json(item));
    out.push_back(std::move(e));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Complex helpers

namespace {

// The finiteness test is needed because an infinity equals its own truncation.
bool is_whole(double x) { return std::isfinite(x) && x == std::trunc(x); }

// The cube root rounded to nearest. The library's cube root can be off by more than one unit in
// the last place (27 gives 3.0000000000000004), so one Newton step in quad precision refines it
// and the neighbours of the rounded result are compared there.
double cube_root(double x) {
  const double r = std::cbrt(x);
  // Zero and infinity are already exact, and the Newton step below would divide by zero or produce
  // NaN for them.
  if (!std::isfinite(r) || r == 0) return r;
  const __float128 target = x;
  const __float128 q0 = r;
  // For 27 with r = 3.0000000000000004, the cube exceeds the target by about 1.2e-14; divided by 3
  // * r * r = 27 this gives a correction of about 4.4e-16, which lands on 3.
  const double refined = double(q0 - (q0 * q0 * q0 - target) / (3 * q0 * q0));
  double best = refined;
  // A negative error marks that no candidate has been measured yet. The strict comparison below
  // keeps the earlier candidate on a tie.
  __float128 best_err = -1;
  for (double c : {std::nextafter(refined, -kInf), refined, std::nextafter(refined, kInf)}) {
    const __float128 q = c;
    __float128 err = q * q * q - target;
    if (err < 0) err = -err;
    if (best_err < 0 || err < best_err) {
      best = c;
      best_err = err;
    }
  }
  return best;
}

}  // namespace

double magnitude(Cplx z) { return hypot_f64(z.re, z.im); }

// A positive real keeps an imaginary part of exactly 0, which the im == 0 tests elsewhere rely on.
// A negative real gets the angle pi, so -1 gives {0, 3.14159...}, and zero gives a real part of
// minus infinity.
Cplx complex_log(Cplx z) {
  if (z.re > 0 && z.im == 0) return {std::log(z.re), 0.0};
  return {std::log(hypot_f64(z.re, z.im)), std::atan2(z.im, z.re)};
}

Cplx complex_exp(Cplx z) {
  // Without this branch an overflowing real exponent would compute infinity * sin(0), which is
  // NaN. With it, an argument of 1000 gives {infinity, 0}.
  if (z.im == 0) return {std::exp(z.re), 0.0};
  const double r = std::exp(z.re);
  return {r * std::cos(z.im), r * std::sin(z.im)};
}

Cplx complex_sin(Cplx z) {
  if (z.im == 0) return {std::sin(z.re), 0.0};
  return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)};
}

Cplx complex_cos(Cplx z) {
  if (z.im == 0) return {std::cos(z.re), 0.0};
  return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)};
}

// Real cases come first so that they stay exactly real; the rest goes through exp(w * log z). A
// negative base with a whole exponent uses std::pow, so (-8)^3 is -512. With a fractional exponent
// it takes the principal complex value: (-8)^0.5 has size 2.828 at angle pi/2, and rounding leaves
// a tiny non-zero real part.
Cplx complex_pow(Cplx z, Cplx w) {
  const double a = z.re, b = z.im, c = w.re, d = w.im;
  if (b == 0) {
    if (d == 0 && (a > 0 || is_whole(c))) return {std::pow(a, c), 0.0};
    // Zero with a fractional exponent: 0^0.5 is 0 and 0^-0.5 is infinity. Both zero cases return
    // here because the logarithm of zero below is infinite.
    if (d == 0 && a == 0) return {c > 0 ? 0.0 : kInf, 0.0};
    if (a == 0 && d != 0) return {c > 0 ? 0.0 : kNan, 0.0};
  }
  const Cplx l = complex_log(z);
  if (d == 0 && l.im == 0) return {std::exp(c * l.re), 0.0};
  const double r = std::exp(c * l.re - d * l.im);
  const double theta = l.re * d + c * l.im;
  // Skips the sine so that an infinite r does not become NaN in the imaginary part.
  if (theta == 0) return {r, 0.0};
  return {r * std::cos(theta), r * std::sin(theta)};
}

namespace {

// The log term shared by asin and acos: log(i z + sqrt(1 - z^2)).
Cplx asin_log(Cplx z) {
  const double a = z.re, b = z.im;
  // For a real z the imaginary part is written as +0. The general formula would give -0 for
  // positive a, and atan2 in complex_log would then place a negative u at angle -pi instead of pi,
  // flipping the sign of the square root. For z = 2, u is -3, the root is about 1.732i and the
  // returned log is about {1.317, pi/2}.
  const Cplx u = b != 0 ? Cplx{1 - (a * a - b * b), -2 * a * b} : Cplx{1 - a * a, 0.0};
  const Cplx s = complex_pow(u, {0.5, 0.0});
  return complex_log({s.re - b, s.im + a});
}

}  // namespace

Cplx complex_asin(Cplx z) {
  if (z.im == 0 && std::fabs(z.re) <= 1) return {std::asin(z.re), 0.0};
  const Cplx l = asin_log(z);
  // Multiplies the log by -i. For z = 2 the result is about {1.571, -1.317}.
  return {l.im, -l.re};
}

Cplx complex_acos(Cplx z) {
  if (z.im == 0 && std::fabs(z.re) <= 1) return {std::acos(z.re), 0.0};
  const Cplx l = asin_log(z);
  // This is pi/2 minus the arcsine, taken from the same log: for z = 2 it is about {0, 1.317}.
  return {1.5707963267948966 - l.im, l.re};
}

// ---------------------------------------------------------------------------------------------
// Evaluation

namespace {

PyError no_argument() { return value_error("a function needs an argument"); }

PyResult<Cplx> apply_function(PackFn fn, Cplx z) {
  const double a = z.re, b = z.im;
  switch (fn) {
    case PackFn::Sin: return complex_sin(z);
    case PackFn::Cos: return complex_cos(z);
    case PackFn::Exp: return complex_exp(z);
    case PackFn::Tan: {
      const Cplx s = complex_sin(z), c = complex_cos(z);
      const double m = c.re * c.re + c.im * c.im;
      // Sine over cosine, multiplied through by the conjugate of the cosine so that the divisor m
      // is real.
      return Cplx{(s.re * c.re + s.im * c.im) / m, (s.im * c.re - s.re * c.im) / m};
    }
    case PackFn::Asin: return complex_asin(z);
    case PackFn::Acos: return complex_acos(z);
    case PackFn::Atan:
      if (b != 0) return value_error("complex atan");
      return Cplx{std::atan(a), 0.0};
    case PackFn::Expm1: {
      if (b == 0) return Cplx{std::expm1(a), 0.0};
      Cplx e = complex_exp(z);
      e.re -= 1;
      return e;
    }
    case PackFn::Log: return complex_log(z);
    case PackFn::Log1p:
      // Keeps the digits of a small argument that forming 1 + a would round away. At or below -1
      // the general logarithm takes over: a = -3 gives log(-2), about {0.693, pi}.
      if (a > -1 && b == 0) return Cplx{log1p_f64(a), 0.0};
      return complex_log({1 + a, b});
    case PackFn::Abs: return Cplx{hypot_f64(a, b), 0.0};
    case PackFn::Sinh: return Cplx{std::sinh(a), 0.0};
    case PackFn::Cosh: return Cplx{std::cosh(a), 0.0};
    case PackFn::Tanh: return Cplx{std::tanh(a), 0.0};
    case PackFn::LambertW0:
    case PackFn::LambertWm1: {
      // An imaginary part this small relative to the argument is taken as rounding residue from
      // earlier complex steps and dropped. For a = 5 the limit is 5e-12.
      if (std::fabs(b) > std::max(std::fabs(a), 1.0) * 1e-12) return value_error("LambertW of a complex number");
      LambertWResult w = lambert_w(a, fn == PackFn::LambertWm1);
      if (!w.ok()) return value_error(std::string(w.error));
      return Cplx{w.value, 0.0};
    }
  }
  return value_error("unsupported function");
}

}  // namespace

// Evaluates depth first and returns the first error met. Overflow and division by zero are not
// errors: they come back as infinity or NaN, so callers that need a finite number test for it.
PyResult<Cplx> eval_complex(const PackExpr& e, const SymbolValues& values) {
  switch (e.node) {
    case PackNode::Number: return Cplx{e.a, 0.0};
    case PackNode::Ratio: return Cplx{e.a / e.b, 0.0};
    case PackNode::Complex: return Cplx{e.a, e.b};
    case PackNode::Symbol: {
      const double* v = values.find(e.symbol);
      if (v == nullptr) return value_error("no value for " + e.symbol);
      return Cplx{*v, 0.0};
    }
    case PackNode::Sum: {
      Cplx acc;
      for (const PackExpr& t : e.args) {
        ZU_TRY(Cplx z, eval_complex(t, values));
        acc.re += z.re;
        acc.im += z.im;
      }
      return acc;
    }
    case PackNode::Product: {
      Cplx acc{1.0, 0.0};
      for (const PackExpr& f : e.args) {
        ZU_TRY(Cplx z, eval_complex(f, values));
        // Real factors stay real, so an infinity times zero leaves no NaN imaginary part.
        if (acc.im == 0 && z.im == 0) {
          acc = {acc.re * z.re, 0.0};
        } else {
          acc = {acc.re * z.re - acc.im * z.im, acc.re * z.im + acc.im * z.re};
        }
      }
      return acc;
    }
    case PackNode::Power: {
      const PackExpr& base = e.args[0];
      const PackExpr& exponent = e.args[1];
      // Matches a Ratio node holding 1/3 or -1/3 as written; 2/6 or a decimal exponent goes
      // through complex_pow. A negative base also goes there and yields the principal root, so
      // (-8)^(1/3) is about {1, 1.732} and not -2.
      if (exponent.node == PackNode::Ratio && exponent.b == 3 && (exponent.a == 1 || exponent.a == -1)) {
        ZU_TRY(Cplx z, eval_complex(base, values));
        // The real cube root, so that 27^(1/3) is exactly 3.
        if (z.im == 0 && z.re >= 0) {
          const double r = cube_root(z.re);
          return Cplx{exponent.a == 1 ? r : 1.0 / r, 0.0};
        }
        return complex_pow(z, {exponent.a / 3.0, 0.0});
      }
      ZU_TRY(Cplx z, eval_complex(base, values));
      ZU_TRY(Cplx w, eval_complex(exponent, values));
      return complex_pow(z, w);
    }
    case PackNode::Call: {
      if (e.args.empty()) return no_argument();
      const PackExpr& arg = e.args[0];
      // Base and exponent are evaluated separately so the power itself is never formed when the
      // base is a positive real. For log(10^400) this gives 400 * 2.302585 = 921.03, where the
      // power would already be infinite.
      if (e.fn == PackFn::Log && arg.node == PackNode::Power) {
        // log(B^X) as X ln B, which does not overflow for large powers.
        ZU_TRY(Cplx base, eval_complex(arg.args[0], values));
        ZU_TRY(Cplx x, eval_complex(arg.args[1], values));
        if (base.re > 0 && base.im == 0 && x.im == 0) return Cplx{x.re * std::log(base.re), 0.0};
        return complex_log(complex_pow(base, x));
      }
      ZU_TRY(Cplx z, eval_complex(arg, values));
      return apply_function(e.fn, z);
    }
  }
  return value_error("unknown expression node");
}

// Returns the value with an estimate of its absolute error. Each node takes its children's bounds,
// scales them by how strongly the result reacts to that child, and adds a share for its own
// rounding. The bound can itself be infinite or NaN, so it must be tested before use.
PyResult<BoundedValue> eval_with_error_bound(const PackExpr& e, const SymbolValues& values) {
  switch (e.node) {
    case PackNode::Number:
    case PackNode::Ratio:
    case PackNode::Complex: {
      ZU_TRY(Cplx z, eval_complex(e, values));
      return BoundedValue{z, magnitude(z) * kU};
    }
    case PackNode::Symbol: {
      const double* v = values.find(e.symbol);
      if (v == nullptr) return value_error("no value for " + e.symbol);
      return BoundedValue{{*v, 0.0}, std::fabs(*v) * kU};
    }
    case PackNode::Sum: {
      Cplx acc;
      double bound = 0.0, magnitudes = 0.0;
      for (const PackExpr& t : e.args) {
        ZU_TRY(BoundedValue tv, eval_with_error_bound(t, values));
        acc.re += tv.value.re;
        acc.im += tv.value.im;
        bound += tv.bound;
        magnitudes += magnitude(tv.value);
      }
      // The rounding share follows the sizes of the terms and not the size of the sum, which is
      // what exposes cancellation. For 1e16 + 1 - 1e16 the bound is about 8.9, far larger than the
      // computed sum.
      return BoundedValue{acc, bound + kU * magnitudes};
    }
    case PackNode::Product: {
      if (e.args.empty()) return BoundedValue{{1.0, 0.0}, kU};
      std::vector<BoundedValue> factors;
      factors.reserve(e.args.size());
      for (const PackExpr& f : e.args) {
        ZU_TRY(BoundedValue fv, eval_with_error_bound(f, values));
        factors.push_back(fv);
      }
      Cplx p{1.0, 0.0};
      for (const BoundedValue& f : factors) {
        const Cplx z = f.value;
        p = (p.im == 0 && z.im == 0) ? Cplx{p.re * z.re, 0.0}
                                     : Cplx{p.re * z.re - p.im * z.im, p.re * z.im + p.im * z.re};
      }
      // Relative errors of non-zero factors add up. A zero factor has no relative error, so its
      // bound is multiplied by the sizes of the other factors instead: 0 with bound 1e-3 times 5
      // adds 5e-3 to the absolute part.
      double relative = kU, absolute = 0.0;
      for (size_t i = 0; i < factors.size(); ++i) {
        const double m = magnitude(factors[i].value);
        if (m > 0) {
          relative += factors[i].bound / m;
        } else {
          double others = factors[i].bound;
          for (size_t j = 0; j < factors.size(); ++j)
            if (j != i) others *= magnitude(factors[j].value);
          absolute += others;
        }
      }
      return BoundedValue{p, magnitude(p) * relative + absolute};
    }
    case PackNode::Power: {
      ZU_TRY(BoundedValue base, eval_with_error_bound(e.args[0], values));
      ZU_TRY(BoundedValue x, eval_with_error_bound(e.args[1], values));
      const Cplx r = complex_pow(base.value, x.value);
      const double mb = magnitude(base.value), mr = magnitude(r);
      if (x.value.re < 0 && mb <= base.bound) return BoundedValue{r, kInf};  // the base may be zero
      double bound = kU * mr;
      if (mb > 0) {
        // First-order change of B^X: the exponent's error is weighted by |ln B| and the base's
        // relative error by |X|. For 2^10 with literal operands, that is 1024 * kU * (1 + 6.93 +
        // 10), about 4.1e-12.
        bound += mr * (x.bound * std::fabs(std::log(mb)) + base.bound * magnitude(x.value) / mb);
      } else if (base.bound > 0) {
        // The base evaluated to zero but may really be as large as its bound, so the result may be
        // as large as that bound raised to the exponent. The logarithm and the division above
        // cannot be used here.
        bound += std::pow(base.bound, std::max(x.value.re, 0.0));
      }
      return BoundedValue{r, bound};
    }
    case PackNode::Call: {
      if (e.args.empty()) return no_argument();
      ZU_TRY(BoundedValue arg, eval_with_error_bound(e.args[0], values));
      // The value comes from evaluating the whole call again, not from applying the function to
      // arg, so the special form for the log of a power is used here too.
      ZU_TRY(Cplx f, eval_complex(e, values));
      const double xr = arg.value.re, mf = magnitude(f);
      // Starts as the argument's error; the switch multiplies it by the size of the function's
      // derivative.
      double d = arg.bound;
      switch (e.fn) {
        case PackFn::Tan: d *= mf * mf + 1; break;
        case PackFn::Asin:
        case PackFn::Acos: {
          const double p = 1.0 / std::max(std::sqrt(std::fabs(1 - xr * xr)), kTiny);
          // The derivative 1/sqrt(1 - x^2) blows up at -1 and 1, where the true change is only
          // about sqrt(2d). For x = 1 and d = 2.2e-16 the derivative would give about 1e292, while
          // the root gives 2.1e-8.
          const double root = std::sqrt(2 * d);
          d = std::isnan(root) ? d * p : std::min(d * p, root);
          break;
        }
        case PackFn::Atan: d /= xr * xr + 1; break;
        case PackFn::Exp: d *= mf; break;
        case PackFn::Expm1: {
          const double ex = std::exp(xr);
          // The derivative is e^x, which is the result plus 1. Taking the larger of the two forms
          // keeps the bound on the high side for negative x, where mf is the absolute value.
          d *= std::isnan(ex) ? mf + 1 : std::max(mf + 1, ex);
          break;
        }
        case PackFn::Log: d /= magnitude(arg.value); break;
        case PackFn::Log1p: d /= std::max(std::fabs(xr + 1), kTiny); break;
        case PackFn::Sinh:
        case PackFn::Cosh: d *= std::cosh(xr); break;
        case PackFn::LambertW0:
        case PackFn::LambertWm1: {
          const double w = f.re;
          const double p = 1.0 / std::max(std::fabs((w + 1) * std::exp(w)), kTiny);
          // Same idea as for asin: the derivative 1/((w + 1)e^w) is unbounded at the branch point
          // w = -1, where the change grows like sqrt(2e * d). The constant is 2e.
          const double root = std::sqrt(5.43656365691809 * d);
          d = std::isnan(root) ? d * p : std::min(d * p, root);
          break;
        }
        // On the real axis the slope of these is at most 1 in size, so the argument's error passes
        // through unchanged.
        case PackFn::Sin:
        case PackFn::Cos:
        case PackFn::Tanh:
        case PackFn::Abs: break;
      }
      // Adds 2 * kU relative to the result for the rounding of the function itself.
      return BoundedValue{f, d + mf * 4.440892098500626e-16};
    }
  }
  return value_error("unknown expression node");
}

std::optional<std::pair<double, double>> sum_with_binding(const std::vector<PackExpr>& terms,
                                                          const SymbolValues& values, std::string_view name,
                                                          double x) {
  // Works on a copy, so binding the name does not alter the caller's table.
  SymbolValues bound_values = values;
  bound_values.set(std::string(name), x);
  double sum = 0.0, bound = 0.0;
  for (const PackExpr& t : terms) {
    auto r = eval_with_error_bound(t, bound_values);
    // One term that fails, is not finite or has a non-zero imaginary part voids the whole sum. The
    // bound is not tested, so a returned pair may hold one that is not finite.
    if (!r.ok() || !std::isfinite(r.value().value.re) || r.value().value.im != 0) return std::nullopt;
    sum += r.value().value.re;
    bound += r.value().bound;
  }
  return std::pair{sum, bound};
}

// ---------------------------------------------------------------------------------------------
// Structural questions

std::optional<double> log10_magnitude(const PackExpr& e, const SymbolValues& values) {
  auto r = eval_complex(e, values);
  if (!r.ok() || !std::isfinite(r.value().re) || !std::isfinite(r.value().im)) return std::nullopt;
  const double m = magnitude(r.value());
  // Zero has no logarithm and so gives no answer.
  if (!(m > 0)) return std::nullopt;
  return log10_f64(m);
}

namespace {

// A real, finite value: the evaluation succeeded with imaginary part exactly 0.
std::optional<double> real_value(const PackExpr& e, const SymbolValues& values) {
  auto r = eval_complex(e, values);
  if (!r.ok() || r.value().im != 0 || !std::isfinite(r.value().re)) return std::nullopt;
  return r.value().re;
}

// A real, finite value with a finite error bound.
std::optional<std::pair<double, double>> real_bounded(const PackExpr& e, const SymbolValues& values) {
  auto r = eval_with_error_bound(e, values);
  if (!r.ok() || r.value().value.im != 0 || !std::isfinite(r.value().value.re) || !std::isfinite(r.value().bound))
    return std::nullopt;
  return std::pair{r.value().value.re, r.value().bound};
}

bool is_exp_call(const PackExpr& e) { return e.node == PackNode::Call && e.fn == PackFn::Exp && !e.args.empty(); }

}  // namespace

// Estimates log10 of the absolute value without forming the value where it may overflow: products
// add logs, powers multiply them, and exp(1000) becomes 1000 / 2.302585 = 434.29. A zero factor or
// a term without an estimate yields nullopt.
std::optional<double> magnitude_estimate(const PackExpr& e, const SymbolValues& values) {
  switch (e.node) {
    case PackNode::Sum: {
      if (auto direct = log10_magnitude(e, values)) return direct;
      if (e.args.empty()) return std::nullopt;
      std::vector<double> estimates;
      for (const PackExpr& t : e.args) {
        auto m = magnitude_estimate(t, values);
        if (!m) return std::nullopt;
        estimates.push_back(*m);
      }
      const double top = *std::max_element(estimates.begin(), estimates.end());
      // Starting at minus infinity lets a sum with a single term return that term's estimate.
      double second = -kInf;
      int at_top = 0;
      for (double m : estimates) {
        if (m == top) {
          ++at_top;
        } else {
          second = std::max(second, m);
        }
      }
      // The other terms are more than 17 decades smaller and cannot change the magnitude.
      if (at_top == 1 && top - second > 17) return top;
      return std::nullopt;
    }
    case PackNode::Product: {
      double total = 0.0;
      for (const PackExpr& f : e.args) {
        auto m = magnitude_estimate(f, values);
        if (!m) return std::nullopt;
        total += *m;
      }
      return total;
    }
    case PackNode::Power: {
      auto x = real_value(e.args[1], values);
      if (!x) return std::nullopt;
      auto base = magnitude_estimate(e.args[0], values);
      if (!base) return std::nullopt;
      return *x * *base;
    }
    case PackNode::Call:
      if (is_exp_call(e)) {
        auto x = real_value(e.args[0], values);
        if (!x) return std::nullopt;
        return *x / kLn10;
      }
      return log10_magnitude(e, values);
    default: return log10_magnitude(e, values);
  }
}

bool value_is_determined(const PackExpr& e, const SymbolValues& values) {
  auto r = eval_with_error_bound(e, values);
  if (!r.ok()) return false;
  const BoundedValue& b = r.value();
  if (!std::isfinite(b.value.re) || !std::isfinite(b.value.im) || !std::isfinite(b.bound)) return false;
  // An error of up to half the value still fixes its rough size and keeps it away from zero. A
  // computed zero passes only with a bound of zero.
  return b.bound <= 0.5 * magnitude(b.value);
}

// Weaker than value_is_determined: it asks whether the estimated power of ten can be relied on, so
// a value too large for a double can still pass.
bool magnitude_is_determined(const PackExpr& e, const SymbolValues& values) {
  switch (e.node) {
    case PackNode::Sum: {
      if (value_is_determined(e, values)) return true;
      // When the sum cannot be judged directly, it needs both a dominant term, which is what an
      // estimate here implies for an overflowing sum, and terms whose own magnitudes are
      // determined.
      if (!magnitude_estimate(e, values)) return false;
      for (const PackExpr& t : e.args)
        if (!magnitude_is_determined(t, values)) return false;
      return true;
    }
    case PackNode::Product:
      for (const PackExpr& f : e.args)
        if (!magnitude_is_determined(f, values)) return false;
      return true;
    case PackNode::Power: {
      auto x = real_bounded(e.args[1], values);
      if (!x || !magnitude_is_determined(e.args[0], values)) return false;
      const auto [xr, delta] = *x;
      // A base such as an exact zero can be determined and yet have no estimate; 0 then makes the
      // test below pass.
      const double l = magnitude_estimate(e.args[0], values).value_or(0.0);
      // The exponent's uncertainty moves the log10 of the result by at most half a decade or by a
      // relative 1e-9.
      return delta * std::fabs(l) <= std::max(1e-9 * std::fabs(xr * l), 0.5);
    }
    case PackNode::Call:
      if (is_exp_call(e)) {
        auto x = real_bounded(e.args[0], values);
        if (!x) return false;
        // The same tolerance as for powers, with exp(x) read as a power of ten by dividing by ln
        // 10. The relative limit takes over from the half decade once the exponent passes 5e8.
        return x->second / kLn10 <= std::max(1e-9 * std::fabs(x->first / kLn10), 0.5);
      }
      return value_is_determined(e, values);
    default: return value_is_determined(e, values);
  }
}

namespace {

std::optional<int> sign_of_value(const PackExpr& e, const SymbolValues& values) {
  auto x = real_value(e, values);
  if (!x || *x == 0) return std::nullopt;
  return *x > 0 ? 1 : -1;
}

}  // namespace

// Returns 1 or -1, or nullopt when the sign is unknown or the value is zero. Like
// magnitude_estimate, it uses the structure of the tree when the direct value is not usable.
std::optional<int> sign_of(const PackExpr& e, const SymbolValues& values) {
  switch (e.node) {
    case PackNode::Sum: {
      if (auto s = sign_of_value(e, values)) return s;
      auto top = magnitude_estimate(e, values);
      if (!top) return std::nullopt;
      for (const PackExpr& t : e.args) {
        auto m = magnitude_estimate(t, values);
        // Exact comparison works for an overflowing sum because its estimate is one of the term
        // estimates, returned unchanged. In exp(900) - exp(1000) the second term matches at
        // 434.29, so the sum is negative.
        if (m && *m == *top) return sign_of(t, values);
      }
      return std::nullopt;
    }
    case PackNode::Product: {
      int sign = 1;
      for (const PackExpr& f : e.args) {
        auto s = sign_of(f, values);
        if (!s) return std::nullopt;
        sign *= *s;
      }
      return sign;
    }
    case PackNode::Power: {
      auto base = sign_of(e.args[0], values);
      if (!base) return std::nullopt;
      if (*base == 1) return 1;
      auto x = real_value(e.args[1], values);
      // A negative base has a real sign only for a whole exponent; parity then decides. fmod keeps
      // the sign of its first operand, so an exponent of -3 gives -1, which is still non-zero and
      // counts as odd.
      if (!x || !is_whole(*x)) return std::nullopt;
      return std::fmod(*x, 2.0) == 0 ? 1 : -1;
    }
    case PackNode::Call:
      // Answered without evaluating the argument, so an exponential that overflows or underflows
      // still has a sign.
      if (e.fn == PackFn::Exp) return 1;
      return sign_of_value(e, values);
    default: return sign_of_value(e, values);
  }
}

bool contains_log1p(const PackExpr& e) {
  if (e.node == PackNode::Call && e.fn == PackFn::Log1p) return true;
  if (e.node == PackNode::Symbol || e.node == PackNode::Number || e.node == PackNode::Ratio ||
      e.node == PackNode::Complex)
    return false;
  for (const PackExpr& a : e.args)
    if (contains_log1p(a)) return true;
  return false;
}

}  // namespace zu
