// Short builders for symbolic test cases: every expression goes through the canonical builders.
#pragma once

#include <string>
#include <vector>

#include "sym/sym.h"

namespace zu::symtest {

// Builds expressions for the symbolic tests and turns them back into strings that assertions can
// compare. The short builders forward straight to the engine's own constructors, moving their
// arguments in, so a test gets whatever normal form those constructors produce. Two views lead
// back out: the engine's printer, and a recursive walk that reads the node kinds directly, so a
// structural check does not depend on how the printer lays out a result.
inline Expr n(int64_t v) { return expr_int(v); }
inline Expr q(int64_t num, int64_t den) { return expr_ratio(num, den); }
inline Expr s(const char* name) { return expr_symbol(name); }
inline Expr x() { return expr_symbol("x"); }
inline Expr y() { return expr_symbol("y"); }
inline Expr z() { return expr_symbol("z"); }
inline Expr add(std::vector<Expr> v) { return sym_add(std::move(v)); }
inline Expr mul(std::vector<Expr> v) { return sym_mul(std::move(v)); }
inline Expr pw(Expr b, Expr e) { return sym_pow(std::move(b), std::move(e)); }
inline Expr ap(FuncKind f, Expr a) { return sym_apply(f, std::move(a)); }
inline Expr neg(Expr a) { return sym_neg(std::move(a)); }
inline Expr dv(Expr a, Expr b) { return sym_div2(std::move(a), std::move(b)); }
inline std::string text(const Expr& e) { return sym_to_text(e); }

// A structural picture of a node, independent of the printer: N(3/4), S(x), +[...], *[...],
// ^(b,e), sin(...), pi, E, zoo, nan.
inline std::string shape(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Number: {
      std::string t = "N(";
      t += BigInt(e.number().num()).to_string();
      // The denominator is written only for non-integers, so 3/4 gives N(3/4) while 2 gives N(2).
      if (!e.number().is_integer()) t.append("/").append(BigInt(e.number().den()).to_string());
      return t.append(")");
    }
    case ExprKind::Pi: return "pi";
    case ExprKind::E: return "E";
    case ExprKind::ComplexInfinity: return "zoo";
    case ExprKind::NaN: return "nan";
    case ExprKind::Symbol: return std::string("S(").append(e.name()).append(")");
    case ExprKind::Add:
    case ExprKind::Mul: {
      std::string t = e.is(ExprKind::Add) ? "+[" : "*[";
      // Children appear in stored order without sorting, so a comparison also pins the order that
      // sums and products keep their terms in.
      for (size_t i = 0; i < e.kids().size(); ++i) t += (i ? ", " : "") + shape(e.kids()[i]);
      return t + "]";
    }
    case ExprKind::Pow: return "^(" + shape(e.base()) + ", " + shape(e.exponent()) + ")";
    case ExprKind::Func: return std::string(func_name(e.func())) + "(" + shape(e.arg()) + ")";
  }
  return "?";
}

}  // namespace zu::symtest
