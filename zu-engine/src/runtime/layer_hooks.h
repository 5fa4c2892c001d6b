// What the value runtime asks of the two layers above it: the multi-precision layer (mpf values)
// and the symbolic layer (Expr and Poly values). The operators offer their operands to these
// hooks first; a hook that declines returns nothing and the runtime goes on with its own rules.
// Values of the kinds Expr, Poly and mpf are made only by their own layers; where a function
// here takes or gives "an expression", it is a PyValue of kind Expr.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/py.h"

namespace zu {

// ---- multi-precision layer --------------------------------------------------------------
// Declines unless an operand is an mpf and neither is a Complex. op: "+", "-", "*", "/", "**".
std::optional<PyResult<PyValue>> mp_binop(const PyValue& a, const PyValue& b, std::string_view op);
// Negation and absolute value of an mpf, through the layer's result rule (a Float at <= 53 bits).
PyValue mpf_neg(const PyValue& m);
PyValue mpf_abs(const PyValue& m);
// Nearest double of an mpf (ties to even; overflow to infinity; NaN and infinities kept).
double mpf_to_f64(const PyValue& m);
// Ordering where at least one side is an mpf: -1, 0, 1, or nothing when unordered.
std::optional<int> mp_order(const PyValue& a, const PyValue& b);
bool mpf_is_zero(const PyValue& m);

// ---- symbolic layer ----------------------------------------------------------------------
// Declines unless an operand is an Expr or a Poly. op: "+", "-", "*", "/", "**".
std::optional<PyResult<PyValue>> sym_binop(const PyValue& a, const PyValue& b, std::string_view op);
PyValue sym_neg(const PyValue& expr);
PyValue poly_neg(const PyValue& poly);
// An exact expression for Bool, Int, BigInt, finite Float, Fraction or Expr; nothing otherwise.
std::optional<PyValue> try_value_to_expr(const PyValue& v);
// The exact rational of an Expr that is a number node; nothing for every other node.
std::optional<BigRational> expr_rational(const PyValue& expr);
// Structural equality of two Expr values.
bool expr_equal(const PyValue& a, const PyValue& b);
// Equality of two Poly values (generator, coefficients, expression coefficients).
bool poly_equal(const PyValue& a, const PyValue& b);
using SymbolLookup = std::function<std::optional<double>(std::string_view)>;
// Numeric value of an Expr; nothing when a symbol has no value or a part is undefined.
std::optional<double> expr_to_f64(const PyValue& expr, const SymbolLookup& lookup);
void sym_free_symbols(const PyValue& expr, std::vector<std::string>& names);
std::string sym_to_text(const PyValue& expr);
// The Expr sum of a Poly's non-zero terms.
PyValue poly_to_expr(const PyValue& poly);
// "Poly(x**2 + 1, x, domain='QQ')".
std::string poly_repr(const PyValue& poly);
bool expr_is_zero(const PyValue& expr);
bool poly_is_zero(const PyValue& poly);

// The methods of an Expr value (has, evalf, subs, diff) and of a Poly value (diff, eval, monic).
PyResult<PyValue> expr_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);
PyResult<PyValue> poly_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);

// Truthiness of the three foreign kinds.
inline bool foreign_truth(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Expr: return !expr_is_zero(v);
    case Kind::Poly: return !poly_is_zero(v);
    case Kind::Mpf: return !mpf_is_zero(v);
    default: return true;
  }
}

}  // namespace zu
