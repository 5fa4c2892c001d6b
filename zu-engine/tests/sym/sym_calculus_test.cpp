/*
 * Checks symbolic differentiation and substitution by their printed results: each case builds an
 * expression with the short helpers of the test support header, runs it through sym_diff or
 * sym_subs and compares the text. A change in term order, simplification or printing therefore
 * fails here just as a wrong rule does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sym/sym.h"
#include "sym_test_support.h"

namespace zu {
namespace {

using namespace symtest;

TEST(SymDiff, RulesAndTheirPrintedResults) {
  struct Case {
    Expr e;
    const char* want;
  };
  // Rows with a bare x as argument have an inner derivative of 1; sin(x**2), exp(2*x) and sin(y)
  // show the chain rule, with inner factors 2*x, 2 and 0.
  const Case cases[] = {
      {x(), "1"},
      {y(), "0"},
      {n(5), "0"},
      {expr_pi(), "0"},
      {expr_zoo(), "nan"},
      {pw(x(), n(3)), "3*x**2"},
      {mul({x(), ap(FuncKind::Sin, x())}), "x*cos(x) + sin(x)"},
      {ap(FuncKind::Sin, pw(x(), n(2))), "2*x*cos(x**2)"},
      {ap(FuncKind::Exp, mul({n(2), x()})), "2*exp(2*x)"},
      {ap(FuncKind::Log, x()), "1/x"},
      {pw(x(), x()), "(log(x) + 1)*x**x"},
      {pw(n(2), x()), "2**x*log(2)"},
      {ap(FuncKind::Abs, x()), "x/Abs(x)"},
      {ap(FuncKind::Sin, x()), "cos(x)"},
      {ap(FuncKind::Cos, x()), "-sin(x)"},
      {ap(FuncKind::Tan, x()), "tan(x)**2 + 1"},
      {ap(FuncKind::Sec, x()), "tan(x)*sec(x)"},
      {ap(FuncKind::Csc, x()), "-csc(x)*cot(x)"},  // csc sorts before cot
      {ap(FuncKind::Cot, x()), "-cot(x)**2 - 1"},
      {ap(FuncKind::Asin, x()), "1/sqrt(-x**2 + 1)"},
      {ap(FuncKind::Acos, x()), "-1/sqrt(-x**2 + 1)"},
      {ap(FuncKind::Atan, x()), "1/(x**2 + 1)"},
      {ap(FuncKind::Sinh, x()), "cosh(x)"},
      {ap(FuncKind::Cosh, x()), "sinh(x)"},
      {ap(FuncKind::Tanh, x()), "-tanh(x)**2 + 1"},
      {ap(FuncKind::Sin, y()), "0"},
      {mul({x(), y()}), "y"},
      {pw(x(), q(1, 2)), "1/(2*sqrt(x))"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(sym_diff(c.e, "x")), c.want) << text(c.e);
}

TEST(SymSubs, SimultaneousAndCanonical) {
  // x**2 + y with x replaced by y + 1: no expansion.
  std::vector<SubsPair> one = {{"x", add({y(), n(1)})}};
  EXPECT_EQ(text(sym_subs(add({pw(x(), n(2)), y()}), one)), "y + (y + 1)**2");

  // x and y swap; the canonical sum keeps y before the product -x.
  std::vector<SubsPair> swap = {{"x", y()}, {"y", x()}};
  // Applying the pairs one after the other would first give y - y = 0 and lose the swap.
  EXPECT_EQ(text(sym_subs(add({x(), neg(y())}), swap)), "y - x");

  // The first pair of a name wins; functions and powers are rebuilt.
  std::vector<SubsPair> twice = {{"x", n(0)}, {"x", n(1)}};
  // With x = 0 both terms are 1, so the sum folds to 2; the later pair would leave cos(1) + 2.
  EXPECT_EQ(text(sym_subs(add({ap(FuncKind::Cos, x()), pw(n(2), x())}), twice)), "2");
  std::vector<SubsPair> pi = {{"x", expr_pi()}};
  EXPECT_EQ(text(sym_subs(ap(FuncKind::Sin, x()), pi)), "0");
  std::vector<SubsPair> zero = {{"x", n(0)}};
  EXPECT_EQ(text(sym_subs(pw(x(), n(-1)), zero)), "zoo");
  EXPECT_EQ(text(sym_subs(expr_e(), zero)), "E");
}

}  // namespace
}  // namespace zu
