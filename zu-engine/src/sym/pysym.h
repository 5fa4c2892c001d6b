// Expr and Poly values in the runtime: wrapping nodes and polynomials as values, the exact
// conversions of numbers into expressions, the operators on symbolic operands, the sympy-style
// functions called by name, and the methods of both kinds. The runtime's own entry points (the
// operator hook, negation, equality, text) are declared in layer_hooks.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/py.h"
#include "sym/sym.h"

namespace zu {

// A new Expr value holding e.
PyValue expr_value(Expr e);
// The node of an Expr value (shared).
Expr expr_of(const PyValue& v);
// A new Poly value holding p.
PyValue poly_value(Poly p);
const Poly& poly_of(const PyValue& v);

// The exact expression of a Bool, Int, BigInt, finite Float (its exact binary value), Fraction or
// Expr; nothing for every other kind.
std::optional<Expr> try_expr_of(const PyValue& v);
// try_expr_of, a Poly through its expression form, otherwise Type "cannot use {} as an expression".
PyResult<Expr> value_to_expr(const PyValue& v);
// A Str's text or a Symbol's name; otherwise Type "a variable is expected".
PyResult<std::string> value_to_symbol_name(const PyValue& v);
// The value as a polynomial over gen, or nothing: a Poly over gen as it is, a number or an
// expression when it is a rational polynomial in gen. A Poly over another generator, or one with
// expression coefficients, is not taken: arithmetic with it goes through expressions.
std::optional<Poly> poly_from_value(const std::string& gen, const PyValue& v);
// One substitution per (key, value) pair, in order; the first failure is returned.
PyResult<std::vector<SubsPair>> subs_pairs(std::span<const std::pair<PyValue, PyValue>> items);

// A walk over values read as doubles (the points of mpmath.quad and mpmath.diff).
struct F64Steps {
  std::span<const PyValue> items;
  size_t next = 0;
  std::optional<PyError> error;  // the first failure; the walk ends with it
};
// The next value through value_to_f64; nothing at the end or once a conversion has failed.
std::optional<double> next_value_as_f64(F64Steps& steps);

// The sympy-style functions: sqrt, sin .. Abs, sign, prod, diff, Poly, N, S. Any other name is
// Unsupported "sympy.{}".
PyResult<PyValue> sympy_call_by_name(std::string_view name, std::span<const PyValue> args);

}  // namespace zu
