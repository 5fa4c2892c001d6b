// The symbolic derivative and simultaneous substitution of variables, both rebuilt through the
// canonical builders.
#include "sym/sym.h"

namespace zu {

namespace {

// f'(u) of an elementary function.
Expr func_derivative(FuncKind f, const Expr& u) {
  // Both helpers go through the canonical builders, so a derivative is simplified as it is built.
  // The factor u' of the chain rule is left to sym_diff.
  const auto ap = [&u](FuncKind g) { return sym_apply(g, u); };
  const auto sq = [](Expr x) { return sym_pow(std::move(x), expr_int(2)); };
  switch (f) {
    case FuncKind::Sin: return ap(FuncKind::Cos);
    case FuncKind::Cos: return sym_neg(ap(FuncKind::Sin));
    case FuncKind::Tan: return sym_add2(expr_int(1), sq(ap(FuncKind::Tan)));
    case FuncKind::Sec: return sym_mul2(ap(FuncKind::Sec), ap(FuncKind::Tan));
    case FuncKind::Csc: return sym_neg(sym_mul2(ap(FuncKind::Cot), ap(FuncKind::Csc)));
    case FuncKind::Cot: return sym_neg(sym_add2(expr_int(1), sq(ap(FuncKind::Cot))));
    case FuncKind::Asin: return sym_pow(sym_sub2(expr_int(1), sq(u)), expr_ratio(-1, 2));
    case FuncKind::Acos: return sym_neg(sym_pow(sym_sub2(expr_int(1), sq(u)), expr_ratio(-1, 2)));
    case FuncKind::Atan: return sym_pow(sym_add2(expr_int(1), sq(u)), expr_int(-1));
    case FuncKind::Sinh: return ap(FuncKind::Cosh);
    case FuncKind::Cosh: return ap(FuncKind::Sinh);
    case FuncKind::Tanh: return sym_sub2(expr_int(1), sq(ap(FuncKind::Tanh)));
    case FuncKind::Exp: return ap(FuncKind::Exp);
    case FuncKind::Log: return sym_pow(u, expr_int(-1));
    // u / |u| is the sign of a real u: at u = -3 the product is -3 * 1/3 = -1.
    case FuncKind::Abs: return sym_mul2(u, sym_pow(ap(FuncKind::Abs), expr_int(-1)));
  }
  return expr_nan();
}

}  // namespace

// Recurses over the structure and rebuilds each result with the builders, so the derivative comes
// back in canonical form. Symbols other than v count as constants.
Expr sym_diff(const Expr& e, std::string_view v) {
  switch (e.kind()) {
    case ExprKind::Symbol: return expr_int(e.name() == v ? 1 : 0);
    case ExprKind::Number:
    case ExprKind::Pi:
    case ExprKind::E: return expr_int(0);
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return expr_nan();
    case ExprKind::Add: {
      std::vector<Expr> terms;
      terms.reserve(e.kids().size());
      for (const Expr& t : e.kids()) terms.push_back(sym_diff(t, v));
      return sym_add(std::move(terms));
    }
    case ExprKind::Mul: {
      auto fs = e.kids();
      std::vector<Expr> terms;
      for (size_t i = 0; i < fs.size(); ++i) {
        Expr d = sym_diff(fs[i], v);
        // Product rule, one summand per factor that depends on v. For x*y by x, the factor x gives
        // {y, 1}, while y has derivative 0 and adds no summand.
        if (d.is_number(0)) continue;
        std::vector<Expr> product;
        product.reserve(fs.size());
        for (size_t j = 0; j < fs.size(); ++j) {
          if (j != i) product.push_back(fs[j]);
        }
        product.push_back(std::move(d));
        terms.push_back(sym_mul(std::move(product)));
      }
      return sym_add(std::move(terms));
    }
    case ExprKind::Pow: {
      const Expr& b = e.base();
      const Expr& x = e.exponent();
      Expr dx = sym_diff(x, v);
      // A constant exponent takes the plain power rule, which keeps log(b) out of the result: x^3
      // gives 3 * x^2 * 1.
      if (dx.is_number(0)) {
        return sym_mul({x, sym_pow(b, sym_add2(x, expr_int(-1))), sym_diff(b, v)});
      }
      // General case b^x * (x' log(b) + x b' / b). For 2^x by x the base part has the factor b' =
      // 0, which leaves 2^x * log(2).
      Expr log_part = sym_mul({std::move(dx), sym_apply(FuncKind::Log, b)});
      Expr base_part = sym_div2(sym_mul({x, sym_diff(b, v)}), b);
      return sym_mul({sym_pow(b, x), sym_add({std::move(log_part), std::move(base_part)})});
    }
    case ExprKind::Func: {
      Expr du = sym_diff(e.arg(), v);
      // A constant argument ends here, before the outer derivative is built, so 0 is never
      // multiplied by an outer factor that might be undefined.
      if (du.is_number(0)) return expr_int(0);
      return sym_mul2(func_derivative(e.func(), e.arg()), std::move(du));
    }
  }
  return expr_nan();
}

// A replacement value is returned as it stands and is not searched again, which makes the
// substitution simultaneous: with x -> y and y -> x, x + 2*y becomes y + 2*x.
Expr sym_subs(const Expr& e, std::span<const SubsPair> pairs) {
  switch (e.kind()) {
    case ExprKind::Symbol:
      for (const SubsPair& p : pairs) {
        if (p.name == e.name()) return p.value;
      }
      return e;
    case ExprKind::Add:
    case ExprKind::Mul: {
      std::vector<Expr> parts;
      parts.reserve(e.kids().size());
      for (const Expr& k : e.kids()) parts.push_back(sym_subs(k, pairs));
      return e.is(ExprKind::Add) ? sym_add(std::move(parts)) : sym_mul(std::move(parts));
    }
    // Rebuilding through sym_pow evaluates what has become numeric: x^2 with x = 3 gives 9, and
    // x^-1 with x = 0 gives ComplexInfinity.
    case ExprKind::Pow: return sym_pow(sym_subs(e.base(), pairs), sym_subs(e.exponent(), pairs));
    case ExprKind::Func: return sym_apply(e.func(), sym_subs(e.arg(), pairs));
    // The remaining kinds hold no symbols, so the same node is shared.
    default: return e;
  }
}

}  // namespace zu
