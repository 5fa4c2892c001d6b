// Evaluation of expressions in doubles: the plain value that the runtime's conversions use, and
// the real value at a point with the reason when there is none.
#include <algorithm>
#include <cmath>
#include <limits>

#include "sym/pysym_eval.h"
#include "sym/sym_num.h"

namespace zu {

// Evaluates an expression tree recursively in doubles, in two versions that differ in how they
// treat a missing value. expr_to_f64 answers with an empty optional whatever went wrong and drops
// most non-finite results, while sym_eval_real returns the reason as an EvalFailure and lets
// infinities and NaN through as values. Both read symbols through the caller's lookup and pass the
// first failing operand straight up, leaving later operands unevaluated. A function node is
// computed by func_f64 or real_func once its argument has a value. eval_failure_error turns a
// reason into the error that the runtime reports.
PyError eval_failure_error(EvalFailure f, bool zero_division_kind) {
  switch (f) {
    case EvalFailure::DivisionByZero:
      // Only a caller that asked for the ZeroDivision kind gets it; LambdifiedCall passes false,
      // so there 1/x at 0 ends as a value error.
      if (zero_division_kind) return zero_division_error();
      return value_error("the expression is not defined there (ZeroDivisionError)");
    case EvalFailure::PowerOverflow: return value_error("the expression is not defined there (OverflowError)");
    case EvalFailure::Undefined: return value_error("the expression is not defined there (ValueError)");
    case EvalFailure::NotReal: return value_error("the expression is not real there");
  }
  return value_error("the expression is not real there");
}

// ---- the plain value --------------------------------------------------------------------------

namespace {

// Both constants are rounded doubles, so exact zeros are lost: Sin of Pi gives about 1.2e-16, and
// Csc of Pi a huge number instead of a division by zero.
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// Results that are tested for finiteness last.
std::optional<double> finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Raw results may be infinite, such as 1/sin(0) for Csc or Exp of 1000; expr_to_f64 passes them
// through finite(), which turns them into no value.
std::optional<double> func_f64(FuncKind f, double x) {
  switch (f) {
    case FuncKind::Sin: return std::sin(x);
    case FuncKind::Cos: return std::cos(x);
    case FuncKind::Tan: return std::tan(x);
    case FuncKind::Sec: return 1.0 / std::cos(x);
    case FuncKind::Csc: return 1.0 / std::sin(x);
    case FuncKind::Cot: return std::cos(x) / std::sin(x);
    case FuncKind::Asin:
    case FuncKind::Acos:
      if (std::fabs(x) > 1.0) return std::nullopt;
      return f == FuncKind::Asin ? std::asin(x) : std::acos(x);
    case FuncKind::Atan: return std::atan(x);
    case FuncKind::Sinh: return std::sinh(x);
    case FuncKind::Cosh: return std::cosh(x);
    case FuncKind::Tanh: return std::tanh(x);
    case FuncKind::Exp: return std::exp(x);
    case FuncKind::Log:
      if (x < 0.0 || x == 0.0) return std::nullopt;
      return std::log(x);
    case FuncKind::Abs: return std::fabs(x);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> expr_to_f64(const Expr& x, const SymbolLookup& lookup) {
  switch (x.kind()) {
    case ExprKind::Number: return finite(rational_to_f64_rounded(x.number()));
    case ExprKind::Pi: return kPi;
    case ExprKind::E: return kE;
    // The looked-up value is not tested here, so an infinity from the lookup is returned as it is
    // when the whole expression is one symbol.
    case ExprKind::Symbol: return lookup(x.name());
    case ExprKind::Add: {
      double acc = 0.0;
      for (const Expr& t : x.kids()) {
        std::optional<double> v = expr_to_f64(t, lookup);
        if (!v) return std::nullopt;
        acc += *v;
      }
      // One test after the loop is enough: once acc is infinite or NaN, adding further terms
      // cannot make it finite again.
      return finite(acc);
    }
    case ExprKind::Mul: {
      double acc = 1.0;
      for (const Expr& f : x.kids()) {
        std::optional<double> v = expr_to_f64(f, lookup);
        if (!v) return std::nullopt;
        acc *= *v;
      }
      return finite(acc);
    }
    case ExprKind::Pow: {
      const Expr& e = x.exponent();
      if (e.is_number() && e.number().is_integer()) {
        std::optional<double> b = expr_to_f64(x.base(), lookup);
        if (!b) return std::nullopt;
        std::optional<int64_t> n = q_to_i64(e.number());
        // __builtin_powi takes an int, so an exponent outside the 32-bit range has no value here,
        // while sym_eval_real saturates it.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
        if (*b == 0.0 && *n < 0) return std::nullopt;
        // The integer power by repeated squaring, returned as computed (an infinity included).
        return __builtin_powi(*b, int(*n));
      }
      if (e.is_number() && q_is(e.number(), 1, 2)) {
        std::optional<double> b = expr_to_f64(x.base(), lookup);
        if (!b || *b < 0.0) return std::nullopt;
        return std::sqrt(*b);
      }
      std::optional<double> b = expr_to_f64(x.base(), lookup);
      if (!b) return std::nullopt;
      std::optional<double> p = expr_to_f64(e, lookup);
      if (!p) return std::nullopt;
      // A negative base has a real power only for a whole exponent: -8 to the power 1/3 gives
      // nothing, although -2 is a real cube root.
      if (*b < 0.0 && *p != std::trunc(*p)) return std::nullopt;
      if (*b == 0.0 && *p < 0.0) return std::nullopt;
      return finite(std::pow(*b, *p));
    }
    case ExprKind::Func: {
      std::optional<double> a = expr_to_f64(x.arg(), lookup);
      if (!a) return std::nullopt;
      std::optional<double> v = func_f64(x.func(), *a);
      if (!v) return std::nullopt;
      return finite(*v);
    }
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return std::nullopt;
  }
  return std::nullopt;
}

// ---- the real value at a point ----------------------------------------------------------------

namespace {

// Unlike func_f64, this names the reason for a missing value and lets infinities out. Csc and Cot
// test the sine for zero because 1/0 would otherwise pass as an infinite value. Sec has no such
// test, since the cosine of a finite double does not come out as exactly zero.
Evaluated<double> real_func(FuncKind f, double t) {
  switch (f) {
    case FuncKind::Sin: return std::sin(t);
    case FuncKind::Cos: return std::cos(t);
    case FuncKind::Tan: return std::tan(t);
    case FuncKind::Sec: return 1.0 / std::cos(t);
    case FuncKind::Csc: {
      const double s = std::sin(t);
      if (s == 0.0) return EvalFailure::DivisionByZero;
      return 1.0 / s;
    }
    case FuncKind::Cot: {
      const double s = std::sin(t);
      if (s == 0.0) return EvalFailure::DivisionByZero;
      return std::cos(t) / s;
    }
    case FuncKind::Asin:
    case FuncKind::Acos:
      if (std::fabs(t) > 1.0) return EvalFailure::NotReal;
      return f == FuncKind::Asin ? std::asin(t) : std::acos(t);
    case FuncKind::Atan: return std::atan(t);
    case FuncKind::Sinh: return std::sinh(t);
    case FuncKind::Cosh: return std::cosh(t);
    case FuncKind::Tanh: return std::tanh(t);
    case FuncKind::Exp: return std::exp(t);
    case FuncKind::Log:
      // Zero is let through on purpose of the contract here: log(0) is negative infinity and
      // counts as a value, where func_f64 gives nothing.
      if (t < 0.0) return EvalFailure::NotReal;
      return std::log(t);
    case FuncKind::Abs: return std::fabs(t);
  }
  return EvalFailure::Undefined;
}

}  // namespace

// Evaluates expr once, returns its failure from the enclosing function, or moves its value into
// decl. The line number in the temporary's name allows several uses in one scope, on separate
// lines. It expands to several statements, so it needs a braced block around it and cannot be the
// body of a bare if.
#define ZU_EVAL(decl, expr)                                            \
  auto ZU_CONCAT(zu_ev_, __LINE__) = (expr);                           \
  if (auto* zu_f = std::get_if<EvalFailure>(&ZU_CONCAT(zu_ev_, __LINE__))) return *zu_f; \
  decl = std::get<0>(std::move(ZU_CONCAT(zu_ev_, __LINE__)))

Evaluated<double> sym_eval_real(const Expr& x, const SymbolLookup& lookup) {
  switch (x.kind()) {
    case ExprKind::Number: return rational_to_f64_rounded(x.number());
    case ExprKind::Pi: return kPi;
    case ExprKind::E: return kE;
    case ExprKind::Symbol: {
      std::optional<double> v = lookup(x.name());
      if (!v) return EvalFailure::Undefined;
      return *v;
    }
    case ExprKind::Add:
    case ExprKind::Mul: {
      const bool add = x.is(ExprKind::Add);
      auto kids = x.kids();
      // The accumulator starts from the first operand, so a sum or product node must have at least
      // one.
      ZU_EVAL(double acc, sym_eval_real(kids[0], lookup));
      for (size_t i = 1; i < kids.size(); ++i) {
        ZU_EVAL(double v, sym_eval_real(kids[i], lookup));
        acc = add ? acc + v : acc * v;
      }
      return acc;
    }
    case ExprKind::Pow: {
      ZU_EVAL(double t, sym_eval_real(x.base(), lookup));
      const Expr& e = x.exponent();
      if (e.is_number() && e.number().is_integer()) {
        // Saturated to the 32-bit range.
        int64_t n = mpz_sgn(e.number().num()) < 0 ? INT32_MIN : INT32_MAX;
        if (std::optional<int64_t> v = q_to_i64(e.number())) n = std::clamp<int64_t>(*v, INT32_MIN, INT32_MAX);
        // Tested before the call because std::pow(0, -1) returns an infinity, which the callers
        // would take for a value.
        if (t == 0.0 && n < 0) return EvalFailure::DivisionByZero;
        return std::pow(t, double(n));
      }
      if (e.is_number() && q_is(e.number(), 1, 2)) {
        if (t < 0.0) return EvalFailure::NotReal;
        return std::sqrt(t);
      }
      ZU_EVAL(double u, sym_eval_real(e, lookup));
      if (t == 0.0 && u < 0.0) return EvalFailure::DivisionByZero;
      // A NaN exponent differs from its own truncation, so without the isfinite test it would be
      // reported as NotReal; with it, std::pow decides the result.
      if (t < 0.0 && std::isfinite(u) && u != std::trunc(u)) return EvalFailure::NotReal;
      return std::pow(t, u);
    }
    case ExprKind::Func: {
      ZU_EVAL(double t, sym_eval_real(x.arg(), lookup));
      return real_func(x.func(), t);
    }
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return EvalFailure::Undefined;
  }
  return EvalFailure::Undefined;
}

#undef ZU_EVAL

}  // namespace zu
