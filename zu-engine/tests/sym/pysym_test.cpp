/*
 * Checks how symbolic expressions and polynomials behave as runtime values: in operators,
 * comparisons, truth tests and conversion to float, in the sympy-style functions called by name,
 * and in methods. Small helpers build the operands, and most results are turned into one line of
 * text with their type, or their error kind and message, and compared in tables. Operands pass
 * through the runtime's own entry points, so the choice between expression, polynomial and plain
 * number is tested along with the algebra.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/layer_hooks.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_methods.h"
#include "runtime/py_pow.h"
#include "runtime/py_text.h"
#include "sym/pysym.h"
#include "sym_test_support.h"
#include "../runtime/value_builders.h"

namespace zu {
namespace {

using namespace symtest;
using namespace value_builders;

PyValue ex(Expr e) { return expr_value(std::move(e)); }
PyValue X() { return ex(x()); }
PyValue Y() { return ex(y()); }
// A plain string, not a symbol. Where a variable is expected it may name one, but as an operand of
// arithmetic it is refused.
PyValue Str(const char* t) { return make_str_value(t); }

// Looks the function up by its text name, so unknown and wrongly cased names can be tested as
// well.
PyResult<PyValue> sym_call(const char* name, std::vector<PyValue> args) { return sympy_call_by_name(name, args); }

// repr of a result, or "Kind: message" of its error.
std::string show(const PyResult<PyValue>& r) {
  if (!r.ok()) return std::string(error_kind_name(r.error().kind)) + ": " + r.error().message;
  // The type name in front separates results that print alike, such as an expression 1 and a
  // number 1.
  return std::string(type_name(r.value())) + " " + py_repr(r.value());
}

// Coefficients run from the constant term upwards: {1, -2} is -2*x + 1, and an empty list is the
// zero polynomial.
PyValue poly_x(std::initializer_list<int64_t> c) {
  std::vector<BigRational> v;
  for (int64_t k : c) v.push_back(BigRational(k));
  return poly_value(poly_from_coeffs("x", std::move(v)));
}

using BinOp = PyResult<PyValue> (*)(const PyValue&, const PyValue&);

// One operand is an expression and the other may be any runtime value; numbers are turned into
// exact rationals before the operation.
TEST(PySymOperators, ExpressionOperands) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    BinOp op;
    PyValue a, b;
    const char* want;
  };
  // A float enters with its exact binary value: 1.5 is 3/2, but 0.1 is 3602879701896397/2^55. NaN
  // has no such fraction and is refused like a string. Dividing by zero gives zoo and raises no
  // error.
  const Case cases[] = {
      {py_add, X(), F(1.5), "Expr x + 3/2"},
      {py_add, X(), F(0.1), "Expr x + 3602879701896397/36028797018963968"},
      {py_add, PyValue::boolean(true), X(), "Expr x + 1"},
      {py_mul, X(), I(0), "Expr 0"},
      {py_truediv, X(), I(0), "Expr zoo"},
      {py_truediv, X(), X(), "Expr 1"},
      {py_sub, X(), Y(), "Expr x - y"},
      {py_sub, I(1), X(), "Expr -x + 1"},
      {py_mul, Frac(2, 3), X(), "Expr 2*x/3"},
      {py_add, X(), F(nan), "Type: unsupported operand for +"},
      {py_add, X(), Str("a"), "Type: unsupported operand for +"},
      {py_mul, X(), make_list_value({I(1)}), "Type: unsupported operand for *"},
      {py_add, X(), PyValue::complex(1, 2), "Type: unsupported operand for +"},
      {py_pow, X(), F(0.5), "Expr sqrt(x)"},
      {py_pow, I(2), X(), "Expr 2**x"},
      {py_pow, X(), PyValue::none(), "Type: unsupported operand for **"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.op(c.a, c.b)), c.want) << c.want;
}

// Whether a result stays a polynomial depends on the operation and the other operand, and the type
// name in the expected text pins this down.
TEST(PySymOperators, PolynomialsStayPolynomialsWhereTheyCan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const PyValue p = poly_x({1, 1});  // x + 1
  struct Case {
    BinOp op;
    PyValue a, b;
    const char* want;
  };
  // Sums, products and non-negative integer powers stay polynomials, also when the expression x
  // stands on the left. Division gives an expression even by 2, where the coefficients would
  // remain rational, and so do a negative power, a polynomial exponent and a second symbol.
  // Operands that cannot be converted are named by their type here, unlike in the table for
  // expressions.
  const Case cases[] = {
      {py_add, p, I(1), "Poly Poly(x + 2, x, domain='QQ')"},
      {py_mul, I(2), p, "Poly Poly(2*x + 2, x, domain='QQ')"},
      {py_sub, p, p, "Poly Poly(0, x, domain='QQ')"},
      {py_mul, p, p, "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {py_add, X(), p, "Poly Poly(2*x + 1, x, domain='QQ')"},
      {py_add, p, F(0.5), "Poly Poly(x + 3/2, x, domain='QQ')"},
      {py_truediv, p, I(2), "Expr x/2 + 1/2"},
      {py_pow, p, I(-1), "Expr 1/(x + 1)"},
      {py_pow, p, I(2), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {py_pow, p, I(0), "Poly Poly(1, x, domain='QQ')"},
      {py_add, p, Y(), "Expr x + y + 1"},
      {py_add, p, F(nan), "Type: cannot use float as an expression"},
      {py_add, p, Str("a"), "Type: cannot use str as an expression"},
      {py_add, Str("a"), p, "Type: cannot use str as an expression"},
      {py_pow, I(3), p, "Expr 3**(x + 1)"},
      {py_truediv, p, I(0), "Expr zoo"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.op(c.a, c.b)), c.want) << c.want;

  // 512 is the largest power that is multiplied out here. Degree 512 has 513 coefficients,
  // counting the constant term; one power more stays an unexpanded expression.
  auto p512 = py_pow(p, I(512));
  ASSERT_TRUE(p512.ok());
  EXPECT_EQ(p512.value().kind(), Kind::Poly);
  EXPECT_EQ(poly_of(p512.value()).coeffs.size(), 513u);
  auto p513 = py_pow(p, I(513));
  ASSERT_TRUE(p513.ok());
  EXPECT_EQ(p513.value().kind(), Kind::Expr);
  EXPECT_EQ(py_repr(p513.value()), "(x + 1)**513");
}

TEST(PySymOperators, MixedGeneratorsAndExpressionCoefficientsGoThroughExpressions) {
  // A polynomial over y added to one over x is not a polynomial over x with y's coefficients.
  auto q = sym_call("Poly", {ex(add({y(), n(2)})), Str("y")});
  ASSERT_TRUE(q.ok());
  // (x + 1) + (y + 2). Adding the coefficient lists position by position would wrongly give 2*x +
  // 3.
  EXPECT_EQ(show(py_add(poly_x({1, 1}), q.value())), "Expr x + y + 3");
  // A polynomial with expression coefficients is not the zero polynomial in arithmetic.
  auto r = sym_call("Poly", {ex(add({mul({x(), y()}), n(1)})), X()});
  ASSERT_TRUE(r.ok());
  // The coefficients are 1 and y, and y is no rational number, so the sum is worked out as an
  // expression.
  EXPECT_EQ(show(py_add(r.value(), I(1))), "Expr x*y + 2");
  EXPECT_EQ(show(py_pow(r.value(), I(2))), "Expr (x*y + 1)**2");
  // The operand itself is unchanged and is still a polynomial in x, and it counts as true because
  // it is not zero.
  EXPECT_EQ(py_repr(r.value()), "Poly(x*y + 1, x, domain='QQ')");
  EXPECT_TRUE(py_truth(r.value()));
}

TEST(PySymRuntime, NegationEqualityTruthAndFloat) {
  EXPECT_EQ(show(py_neg(ex(add({x(), n(1)})))), "Expr -x - 1");
  // The operand is -2*x + 1, with the constant term listed first.
  EXPECT_EQ(show(py_neg(poly_x({1, -2}))), "Poly Poly(2*x - 1, x, domain='QQ')");
  // A constant expression equals the plain number of the same value, whether that is an integer or
  // a float.
  EXPECT_TRUE(py_eq(ex(n(2)), I(2)));
  EXPECT_TRUE(py_eq(ex(q(1, 2)), F(0.5)));
  EXPECT_FALSE(py_eq(X(), Y()));
  // Two symbols made separately are equal if their names are.
  EXPECT_TRUE(py_eq(X(), ex(expr_symbol(std::string("x")))));
  EXPECT_TRUE(py_eq(poly_x({1, 2}), poly_x({1, 2})));
  EXPECT_FALSE(py_eq(poly_x({1, 2}), poly_x({1, 3})));
  // Only zero counts as false: the expression 0 and the polynomial without coefficients. A free
  // symbol is true although its value is unknown.
  EXPECT_FALSE(py_truth(ex(n(0))));
  EXPECT_TRUE(py_truth(X()));
  EXPECT_FALSE(py_truth(poly_x({})));
  auto pi = value_to_f64(ex(expr_pi()));
  ASSERT_TRUE(pi.ok());
  EXPECT_EQ(pi.value(), 3.141592653589793);
  // Without a value for x there is no double, so the conversion reports an error and does not fall
  // back to NaN.
  auto sym = value_to_f64(X());
  ASSERT_FALSE(sym.ok());
  EXPECT_EQ(sym.error().message, "Cannot convert expression to float");
  // The coefficient 3/2 is split between numerator and denominator, and the negative power of y
  // moves below the line.
  EXPECT_EQ(py_str(ex(mul({q(3, 2), pw(x(), n(2)), pw(y(), n(-1))}))), "3*x**2/(2*y)");
}

TEST(PySymRuntime, StepsOverValuesAsDoubles) {
  const std::vector<PyValue> items = {I(1), ex(q(1, 4)), Str("a"), F(2.0)};
  // The walk starts at the first item with no error set. The string in third place should end it,
  // so the 2.0 after it is never reached.
  F64Steps steps{items, 0, std::nullopt};
  std::vector<double> got;
  while (std::optional<double> d = next_value_as_f64(steps)) got.push_back(*d);
  EXPECT_EQ(got, (std::vector<double>{1.0, 0.25}));
  // The walk returns nothing both at the end and on a bad item; only the error field tells the two
  // apart.
  ASSERT_TRUE(steps.error);
  EXPECT_EQ(steps.error->message, "a number is required");
  EXPECT_FALSE(next_value_as_f64(steps));  // the walk stays ended
  // With no items the walk ends at once and leaves the error unset.
  F64Steps empty{};
  EXPECT_FALSE(next_value_as_f64(empty));
  EXPECT_FALSE(empty.error);
}

// ---- the sympy-style functions ------------------------------------------------------------------

TEST(PySymFunctions, Diff) {
  const PyValue cube = ex(pw(x(), n(3)));
  struct Case {
    std::vector<PyValue> args;
    const char* want;
  };
  // A number after a variable is a repeat count. A float is cut to its whole part, so 2.7 counts
  // as 2, and a negative or NaN count leaves the expression as it is. With a count of 10^12 the
  // answer is 0, since x**3 vanishes from the fourth derivative on; running through every step
  // would take far too long. A variable may follow a count, but a boolean or a fraction is neither
  // a count nor a variable.
  const Case cases[] = {
      {{cube, X(), I(2)}, "Expr 6*x"},
      {{cube, X(), I(0)}, "Expr x**3"},
      {{cube, Str("x"), F(2.7)}, "Expr 6*x"},
      {{cube, X(), I(-1)}, "Expr x**3"},
      {{cube, X(), F(std::nan(""))}, "Expr x**3"},
      {{cube, X(), I(1000000000000)}, "Expr 0"},
      {{ex(mul({x(), y()})), X(), Y()}, "Expr 1"},
      {{I(5), X()}, "Expr 0"},
      {{ex(pw(x(), n(3))), X(), I(2), Y()}, "Expr 0"},
      {{cube}, "Type: diff() needs a variable"},
      {{}, "Type: sympy.diff() missing an argument"},
      {{cube, X(), PyValue::boolean(true)}, "Type: a variable is expected"},
      {{cube, X(), Frac(1, 2)}, "Type: a variable is expected"},
      {{Str("x"), X()}, "Type: cannot use str as an expression"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(sym_call("diff", c.args)), c.want) << c.want;
}

TEST(PySymFunctions, PolyConstructor) {
  EXPECT_EQ(show(sym_call("Poly", {ex(add({pw(x(), n(2)), mul({n(2), x()}), n(1)})), X()})),
            "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')");
  // Read as a polynomial in x, x*y + 1 has the coefficients 1 and y, which are kept as expressions
  // because y is not rational.
  auto irrational = sym_call("Poly", {ex(add({mul({x(), y()}), n(1)})), Str("x")});
  ASSERT_TRUE(irrational.ok());
  // Stops the test if the expression coefficients are absent, since they are dereferenced next.
  ASSERT_TRUE(poly_of(irrational.value()).expr_coeffs);
  EXPECT_EQ(poly_of(irrational.value()).expr_coeffs->size(), 2u);
  EXPECT_EQ(show(poly_call_method(irrational.value(), "eval", std::vector<PyValue>{I(1)})),
            "Unsupported: method .eval of a polynomial with irrational coefficients");
  EXPECT_EQ(show(sym_call("Poly", {ex(ap(FuncKind::Sin, x())), X()})), "Other: PolynomialError");
  EXPECT_EQ(show(sym_call("Poly", {X()})), "Unsupported: Poly without a generator");
  EXPECT_EQ(show(sym_call("Poly", {X(), I(3)})), "Type: a variable is expected");
  // A new generator replaces the old one: 2*x + 1 becomes 2*y + 1, and x is not kept as a
  // constant.
  EXPECT_EQ(show(sym_call("Poly", {poly_x({1, 2}), Y()})), "Poly Poly(2*y + 1, y, domain='QQ')");
  EXPECT_EQ(show(sym_call("Poly", {I(3), X()})), "Poly Poly(3, x, domain='QQ')");
}

TEST(PySymFunctions, NumericValueSignProductAndReading) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<PyValue> args;
    const char* want;
  };
  // N answers nan for zoo and for a free symbol instead of raising an error, and a complex nan for
  // the logarithm of a negative number. The sign of 3 - pi has to be found numerically: 3 -
  // 3.14159 is below zero. An empty product is 1. S reads text, including the implied product in
  // 2x, while functions such as log refuse it. Function names are case-sensitive.
  const Case cases[] = {
      {"N", {I(2)}, "float 2.0"},
      {"N", {Frac(1, 3)}, "float 0.3333333333333333"},
      {"N", {ex(expr_zoo())}, "float nan"},
      {"N", {ex(expr_pi())}, "float 3.141592653589793"},
      {"N", {X()}, "float nan"},
      {"N", {ex(ap(FuncKind::Log, n(-2)))}, "complex (nan+nanj)"},
      {"N", {F(nan)}, "float nan"},
      {"N", {Str("x")}, "Type: cannot use str as an expression"},
      {"sign", {Frac(-3, 2)}, "Expr -1"},
      {"sign", {I(0)}, "Expr 0"},
      {"sign", {ex(expr_pi())}, "Expr 1"},
      {"sign", {ex(add({n(3), neg(expr_pi())}))}, "Expr -1"},
      {"sign", {Str("a")}, "Type: sign() of this value"},
      {"sign", {X()}, "Unsupported: sign"},
      {"prod", {make_list_value({I(2), I(3)})}, "Expr 6"},
      {"prod", {make_list_value({})}, "Expr 1"},
      {"prod", {make_tuple_value({X(), X(), F(0.5)})}, "Expr x**2/2"},
      {"prod", {I(5)}, "Type: object is not iterable"},
      {"S", {Str("2x + 1")}, "Expr 2*x + 1"},
      {"S", {F(2.5)}, "Expr 5/2"},
      {"S", {Str("1/0")}, "Value: division by zero in the expression"},
      {"S", {poly_x({0, 1})}, "Poly Poly(x, x, domain='QQ')"},
      {"sqrt", {I(8)}, "Expr 2*sqrt(2)"},
      {"sin", {ex(expr_pi())}, "Expr 0"},
      {"Abs", {I(-3)}, "Expr 3"},
      {"log", {Str("x")}, "Type: cannot use str as an expression"},
      {"sin", {}, "Type: sympy.sin() missing an argument"},
      {"simplify", {X()}, "Unsupported: sympy.simplify"},
      {"SIN", {X()}, "Unsupported: sympy.SIN"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(sym_call(c.name, c.args)), c.want) << c.name << " " << c.want;
}

// ---- methods ------------------------------------------------------------------------------------

// Through the runtime's method call, so that the routing by kind is exercised too.
PyResult<PyValue> em(const PyValue& r, const char* name, std::vector<PyValue> args) {
  return py_call_method(r, name, args);
}
// The same call as em; the separate name only shows that the receiver is a polynomial.
PyResult<PyValue> pm(const PyValue& r, const char* name, std::vector<PyValue> args) {
  return py_call_method(r, name, args);
}

// The calls run while the table is being built, so every result exists before the first
// comparison.
TEST(PySymMethods, ExpressionMethods) {
  const PyValue xy = ex(mul({x(), y()}));
  const PyValue x1 = ex(add({x(), n(1)}));
  const PyValue x_plus_yz = ex(add({x(), mul({y(), z()})}));
  struct Case {
    PyResult<PyValue> got;
    const char* want;
  };
  // has ignores plain values such as 1 or "y" and needs just one expression argument to match; it
  // finds the whole term y*z, but not x + y inside x + y*z. subs does accept a string as a
  // variable name and ignores a third argument. Pairs in a dict are replaced at the same time:
  // swapping x and y in x - y gives y - x, while one after the other would give 0. evalf stays at
  // double precision even when asked for 30 digits.
  const Case cases[] = {
      {em(xy, "has", {Y()}), "bool True"},
      {em(xy, "has", {Str("y")}), "bool False"},
      {em(xy, "has", {}), "bool False"},
      {em(x_plus_yz, "has", {ex(mul({y(), z()}))}), "bool True"},
      {em(x_plus_yz, "has", {ex(add({x(), y()}))}), "bool False"},
      {em(x1, "has", {I(1)}), "bool False"},
      {em(x1, "has", {I(2), ex(n(1))}), "bool True"},
      {em(x1, "subs", {make_dict_value({{Str("x"), I(2)}})}), "Expr 3"},
      {em(x1, "subs", {Str("x"), I(2)}), "Expr 3"},
      {em(x1, "subs", {X(), Y(), I(99)}), "Expr y + 1"},
      {em(x1, "subs", {I(2)}), "Type: subs() arguments"},
      {em(x1, "subs", {I(5), I(2)}), "Type: a variable is expected"},
      {em(x1, "subs", {}), "Type: .subs() missing an argument"},
      {em(x1, "subs", {make_dict_value({{I(1), I(2)}})}), "Type: a variable is expected"},
      {em(x1, "subs", {make_dict_value({{X(), Str("a")}})}), "Type: cannot use str as an expression"},
      {em(x1, "subs", {make_dict_value({{X(), poly_x({0, 0, 1})}})}), "Expr x**2 + 1"},
      {em(ex(add({x(), neg(y())})), "subs", {make_dict_value({{X(), Y()}, {Y(), X()}})}), "Expr y - x"},
      {em(ex(expr_pi()), "evalf", {I(30)}), "float 3.141592653589793"},
      {em(ex(pw(x(), n(3))), "diff", {X(), I(2)}), "Expr 6*x"},
      {em(x1, "diff", {}), "Type: diff() needs a variable"},
      {em(x1, "simplify", {}), "Unsupported: expression method .simplify"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.got), c.want) << c.want;
}

TEST(PySymMethods, PolynomialMethods) {
  const PyValue p = poly_x({1, 0, 1});  // x**2 + 1
  const PyValue sq = poly_x({1, 2, 1});
  struct Case {
    PyResult<PyValue> got;
    const char* want;
  };
  // eval is exact for integers, booleans and rationals: at 1/3, x**2 + 1 is 1/9 + 1 = 10/9. A
  // float point gives a float even if it is whole, so 2.0 gives 5.0, and the zero polynomial gives
  // 0.0. monic divides by the leading coefficient, turning 2*x + 4 into x + 2; the zero polynomial
  // has none and is returned as zero.
  const Case cases[] = {
      {pm(p, "eval", {I(2)}), "Expr 5"},
      {pm(p, "eval", {F(0.5)}), "float 1.25"},
      {pm(p, "eval", {F(2.0)}), "float 5.0"},
      {pm(p, "eval", {PyValue::boolean(true)}), "Expr 2"},
      {pm(p, "eval", {ex(q(1, 3))}), "Expr 10/9"},
      {pm(sq, "eval", {Frac(1, 2)}), "Expr 9/4"},
      {pm(sq, "eval", {F(0.5)}), "float 2.25"},
      {pm(poly_x({}), "eval", {F(3.0)}), "float 0.0"},
      {pm(p, "eval", {X()}), "Type: Cannot convert expression to float"},
      {pm(p, "eval", {Str("a")}), "Type: a number is required"},
      {pm(p, "eval", {}), "Type: eval() needs a point"},
      {pm(poly_x({4, 2}), "monic", {}), "Poly Poly(x + 2, x, domain='QQ')"},
      {pm(poly_x({}), "monic", {}), "Poly Poly(0, x, domain='QQ')"},
      {pm(poly_x({0, 0, 0, 1}), "diff", {X()}), "Poly Poly(3*x**2, x, domain='QQ')"},
      {pm(p, "degree", {}), "Unsupported: polynomial method .degree"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.got), c.want) << c.want;
}

}  // namespace
}  // namespace zu
