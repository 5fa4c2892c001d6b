/*
 * Checks polynomials in one variable over exact rationals: arithmetic, derivative, evaluation, and
 * conversion to and from expressions. Coefficient lists run from the constant term up, so [-1, 0,
 * 1] is x**2 - 1, and the zero polynomial is the empty list. Small helpers build the inputs from
 * integer pairs and turn coefficients back into text, so results are compared without rounding.
 * The last test covers a Poly whose coefficients are themselves expressions.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "sym/sym.h"
#include "sym_test_support.h"

namespace zu {
namespace {

using namespace symtest;

// Each pair is a numerator and a denominator, lowest degree first; {-1, 2} in first place is a
// constant term of -1/2.
std::vector<BigRational> coeffs(std::initializer_list<std::pair<int64_t, int64_t>> v) {
  std::vector<BigRational> out;
  for (auto [a, b] : v) out.push_back(BigRational(BigInt(a), BigInt(b)));
  return out;
}

std::string coeff_text(const std::vector<BigRational>& c) {
  std::string t = "[";
  for (size_t i = 0; i < c.size(); ++i) t += (i ? ", " : "") + text(expr_number(c[i]));
  return t + "]";
}

Poly over_x(std::initializer_list<std::pair<int64_t, int64_t>> v) { return poly_from_coeffs("x", coeffs(v)); }

TEST(SymPoly, CoefficientArithmetic) {
  const Poly p = over_x({{1, 1}, {1, 1}});  // x + 1
  EXPECT_EQ(coeff_text(poly_pow(p, 2).coeffs), "[1, 2, 1]");
  EXPECT_EQ(coeff_text(poly_pow(p, 0).coeffs), "[1]");
  // The zero polynomial to the power 0 gives 1, not 0 or an error.
  EXPECT_EQ(coeff_text(poly_pow(over_x({}), 0).coeffs), "[1]");
  const Poly p512 = poly_pow(p, 512);
  ASSERT_EQ(p512.coeffs.size(), 513u);
  EXPECT_EQ(text(expr_number(p512.coeffs[1])), "512");
  EXPECT_EQ(text(expr_number(p512.coeffs[2])), "130816");  // C(512, 2)

  // 1 + x plus 0 - x leaves [1, 0]; keeping that last zero would overstate the degree.
  EXPECT_EQ(coeff_text(poly_add(p, over_x({{0, 1}, {-1, 1}}).coeffs).coeffs), "[1]");  // trailing zero dropped
  EXPECT_EQ(coeff_text(poly_neg(p).coeffs), "[-1, -1]");
  EXPECT_EQ(coeff_text(poly_mul(p, over_x({{-1, 1}, {1, 1}})).coeffs), "[-1, 0, 1]");
  EXPECT_EQ(coeff_text(poly_mul(p, over_x({})).coeffs), "[]");
  EXPECT_EQ(coeff_text(poly_from_coeffs("x", coeffs({{1, 1}, {0, 1}, {0, 1}})).coeffs), "[1]");
}

TEST(SymPoly, DerivativeMonicAndText) {
  EXPECT_EQ(poly_text(poly_diff(over_x({{5, 1}}))), "Poly(0, x, domain='QQ')");
  EXPECT_EQ(poly_text(poly_diff(over_x({}))), "Poly(0, x, domain='QQ')");
  EXPECT_EQ(poly_text(poly_diff(over_x({{0, 1}, {0, 1}, {0, 1}, {1, 1}}))), "Poly(3*x**2, x, domain='QQ')");
  // Division by the leading coefficient 4 turns 2 + 4*x into 1/2 + x.
  EXPECT_EQ(poly_text(poly_monic(over_x({{2, 1}, {4, 1}}))), "Poly(x + 1/2, x, domain='QQ')");
  const Poly zero = over_x({});
  // Zero has no leading coefficient to divide by and must come back unchanged.
  EXPECT_TRUE(poly_eq(poly_monic(zero), zero));
  EXPECT_EQ(poly_text(over_x({{1, 1}, {-2, 1}, {1, 1}})), "Poly(x**2 - 2*x + 1, x, domain='QQ')");
  EXPECT_EQ(text(poly_to_expr(zero)), "0");
  EXPECT_EQ(text(poly_to_expr(over_x({{-1, 2}, {0, 1}, {3, 4}}))), "3*x**2/4 - 1/2");
}

TEST(SymPoly, ExactEvaluation) {
  const auto c = coeffs({{1, 1}, {2, 1}, {1, 1}});
  // At 2 the terms are 1 + 4 + 4 = 9; at 1/2 they are 1 + 1 + 1/4 = 9/4.
  EXPECT_EQ(text(expr_number(poly_eval_at_expr(c, BigRational(int64_t(2))))), "9");
  EXPECT_EQ(text(expr_number(poly_eval_at_expr(c, BigRational(BigInt(1), BigInt(2))))), "9/4");
  EXPECT_EQ(text(expr_number(poly_eval_at_expr({}, BigRational(int64_t(7))))), "0");
}

TEST(SymPoly, CoefficientsOfExpressions) {
  struct Case {
    Expr e;
    const char* list;  // nullptr: not a polynomial in x
    const char* poly;  // the rational polynomial, or the failure
  };
  // x*y + x has a coefficient list, since y + 1 does not depend on x, but no rational polynomial.
  // Zero is [0] as a list and [] as a Poly.
  const Case cases[] = {
      {pw(add({x(), n(1)}), n(2)), "[1, 2, 1]", "[1, 2, 1]"},
      {add({mul({x(), y()}), x()}), "[0, y + 1]", "NotRational"},
      {ap(FuncKind::Sin, x()), nullptr, "NotPolynomial"},
      {pw(x(), n(513)), nullptr, "NotPolynomial"},
      {pw(x(), n(-1)), nullptr, "NotPolynomial"},
      {pw(x(), q(1, 2)), nullptr, "NotPolynomial"},
      {pw(n(2), x()), nullptr, "NotPolynomial"},
      {ap(FuncKind::Sin, y()), "[sin(y)]", "NotRational"},
      {n(0), "[0]", "[]"},
      {mul({add({x(), n(1)}), add({x(), n(-1)})}), "[-1, 0, 1]", "[-1, 0, 1]"},
      {pw(x(), n(512)), nullptr, nullptr},  // checked below: degree 512
      {mul({n(3), x(), pw(y(), n(2))}), "[0, 3*y**2]", "NotRational"},
  };
  for (const Case& c : cases) {
    auto list = expr_coeff_list(c.e, "x");
    // Degree 512 is accepted and gives 513 entries, for x**0 to x**512, while the x**513 row is
    // refused.
    if (!c.poly) {
      ASSERT_TRUE(list);
      EXPECT_EQ(list->size(), 513u);
      continue;
    }
    if (!c.list) {
      EXPECT_FALSE(list) << shape(c.e);
    } else {
      ASSERT_TRUE(list) << shape(c.e);
      std::string t = "[";
      for (size_t i = 0; i < list->size(); ++i) t += (i ? ", " : "") + text((*list)[i]);
      EXPECT_EQ(t + "]", c.list);
    }
    auto p = expr_poly_coeffs(c.e, "x");
    std::string got;
    if (const Poly* poly = std::get_if<Poly>(&p)) {
      got = coeff_text(poly->coeffs);
    } else {
      got = std::get<PolyCoeffFailure>(p) == PolyCoeffFailure::NotRational ? "NotRational" : "NotPolynomial";
    }
    EXPECT_EQ(got, c.poly) << shape(c.e);
  }
}

TEST(SymPoly, ExpressionCoefficientsConvertThroughTheirExpression) {
  Poly p{{}, "x", std::vector<Expr>{n(1), y()}};  // y*x + 1
  EXPECT_EQ(text(poly_to_expr(p)), "x*y + 1");
  EXPECT_EQ(poly_text(p), "Poly(x*y + 1, x, domain='QQ')");
  EXPECT_EQ(text(poly_to_expr(poly_neg(p))), "-x*y - 1");
  // The rational list is empty in both, so the expression coefficients have to count for p to
  // differ from zero.
  EXPECT_FALSE(poly_eq(p, over_x({})));
}

}  // namespace
}  // namespace zu
