/*
 * Checks the symbolic core in layers: the order of expressions and the collection of symbols, then
 * the builders that bring sums, products, powers and function calls into canonical form, and last
 * the printer. Builder tests mostly compare shape(), which spells out the tree, while printer
 * tests compare text(), so a wrong tree can be told from a wrong layout. The inputs go through
 * helpers that already simplify, so an expected string states what a build returns, not what was
 * written. The order matters to the later tests too, because sorted terms and factors appear in
 * their expected strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sym/sym.h"
#include "sym_test_support.h"

namespace zu {
namespace {

using namespace symtest;

// Writes 2**bits straight into the GMP value, so it may exceed 64 bits. The exponent reaches GMP
// as unsigned, so bits must not be negative.
Expr big_power_of_two(int bits) {
  BigInt v;
  mpz_ui_pow_ui(v.get(), 2, bits);
  return expr_number(BigRational(v));
}

// ---- canonical order ----------------------------------------------------------------------------

TEST(SymOrder, VariantsRankInDeclarationOrder) {
  // 1/2 < 1 < pi < E < a < ab < b < sum < product < power < function < zoo < nan
  const std::vector<Expr> ranked = {q(1, 2), n(1),  expr_pi(), expr_e(), s("a"), s("ab"), s("b"), add({x(), n(1)}),
                                    mul({x(), y()}), pw(x(), y()), ap(FuncKind::Sin, x()), expr_zoo(), expr_nan()};
  // Comparing each entry with each other one in both directions, and with itself, covers the whole
  // ranking, not just neighbours.
  for (size_t i = 0; i < ranked.size(); ++i) {
    for (size_t j = 0; j < ranked.size(); ++j) {
      // Yields -1, 0 or 1, so sym_cmp is held to exactly these values and not only to their sign.
      const int want = (i > j) - (i < j);
      EXPECT_EQ(sym_cmp(ranked[i], ranked[j]), want) << shape(ranked[i]) << " vs " << shape(ranked[j]);
    }
  }
}

TEST(SymOrder, WithinVariants) {
  struct Case {
    Expr a, b;
    int want;
  };
  // The last row builds the name x in a fresh string, so equality has to rest on the characters
  // and not on shared storage.
  const Case cases[] = {
      {s("b"), s("ab"), 1},
      {add({x(), y()}), add({x(), y(), z()}), -1},        // a prefix is less
      {mul({n(2), x()}), mul({n(3), x()}), -1},           // coefficients differ first
      {ap(FuncKind::Sin, x()), ap(FuncKind::Sin, y()), -1},
      {ap(FuncKind::Sin, y()), ap(FuncKind::Exp, x()), -1},  // sin before exp, whatever the arguments
      {ap(FuncKind::Sin, x()), ap(FuncKind::Cos, x()), -1},
      {pw(x(), n(2)), pw(x(), n(3)), -1},
      {expr_pi(), expr_pi(), 0},
      {expr_nan(), expr_zoo(), 1},
      {s(std::string(1, 'x').c_str()), x(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sym_cmp(c.a, c.b), c.want) << shape(c.a) << " vs " << shape(c.b);
    // Swapping the arguments must flip the sign, or sorting by this order would depend on the
    // input sequence.
    EXPECT_EQ(sym_cmp(c.b, c.a), -c.want) << shape(c.b) << " vs " << shape(c.a);
    // Equality and order must agree: expr_eq holds exactly where sym_cmp gives 0.
    EXPECT_EQ(expr_eq(c.a, c.b), c.want == 0);
  }
}

TEST(SymFreeSymbols, DepthFirstFirstSeenWithoutRepeats) {
  Expr e = add({mul({x(), y()}), pw(x(), z())});  // the product sorts before the power
  std::vector<std::string> names;
  // x*y yields x and y; x**z then meets x again, which is skipped, and adds z.
  sym_free_symbols(e, names);
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));

  // Names already in the vector count as seen: the call appends to it and does not clear it, so
  // one list can gather the symbols of several expressions.
  std::vector<std::string> held = {"x"};
  sym_free_symbols(e, held);
  EXPECT_EQ(held, (std::vector<std::string>{"x", "y", "z"}));

  std::vector<std::string> none;
  sym_free_symbols(n(5), none);
  EXPECT_TRUE(none.empty());

  std::vector<std::string> once;
  // The two x symbols come from separate strings but must be listed as one name.
  sym_free_symbols(mul({s(std::string("x").c_str()), pw(expr_symbol(std::string(1, 'x')), y())}), once);
  EXPECT_EQ(once, (std::vector<std::string>{"x", "y"}));
}

// ---- sums and products --------------------------------------------------------------------------

struct ShapeCase {
  Expr got;
  // Tree notation: N is a number, S a symbol, and +, * and ^ are a sum, a product and a power;
  // functions appear by name. It shows differences that the printed text hides, such as sqrt(x)
  // being ^(S(x), N(1/2)).
  const char* want;
};

void expect_shapes(std::initializer_list<ShapeCase> cases) {
  int i = 0;
  for (const ShapeCase& c : cases) EXPECT_EQ(shape(c.got), c.want) << "case " << i++;
}

TEST(SymAdd, CollectsLikeTermsInCanonicalOrder) {
  // Terms that differ only in their rational coefficient merge: 2*x*y + 3*y*x is 5*x*y, as the
  // factors are sorted before they are compared. In x + y + x the merged 2*x is a product and so
  // moves behind the symbol y. Nested sums are flattened, which lets (x + 1) + (1 - x) fold to 2.
  // One zoo absorbs a finite term, but two of them give nan.
  expect_shapes({
      {add({}), "N(0)"},
      {add({x()}), "S(x)"},
      {add({x(), y(), x()}), "+[S(y), *[N(2), S(x)]]"},
      {add({n(1), x(), n(2)}), "+[N(3), S(x)]"},
      {add({x(), neg(x())}), "N(0)"},
      {add({add({x(), n(1)}), add({n(1), neg(x())})}), "N(2)"},
      {add({mul({n(2), x(), y()}), mul({n(3), y(), x()})}), "*[N(5), S(x), S(y)]"},
      {add({x(), expr_zoo()}), "zoo"},
      {add({expr_zoo(), expr_zoo()}), "nan"},
      {add({expr_nan(), expr_zoo()}), "nan"},
  });
}

TEST(SymMul, CombinesPowersOfEachBase) {
  // Exponents of equal bases add up, so x * x**(1/2) is x**(3/2), and E joins in as exp(1). A
  // number is spread over a sum only when the two are alone: -1*(x + 1) becomes -1 - x, but 2*x*(x
  // + 1) stays a product. Zero times zoo is nan, so a zero factor must not end the work early.
  // 2*sqrt(2) stays split instead of becoming 2**(3/2), the same form that the power builder
  // gives.
  expect_shapes({
      {mul({}), "N(1)"},
      {mul({x()}), "S(x)"},
      {mul({n(2), q(1, 2)}), "N(1)"},
      {mul({n(0), x()}), "N(0)"},
      {mul({n(0), expr_zoo()}), "nan"},
      {mul({x(), expr_zoo()}), "zoo"},
      {mul({n(3), x(), n(2)}), "*[N(6), S(x)]"},
      {mul({y(), x()}), "*[S(x), S(y)]"},
      {mul({n(-1), add({x(), n(1)})}), "+[N(-1), *[N(-1), S(x)]]"},
      {mul({n(2), x(), add({x(), n(1)})}), "*[N(2), S(x), +[N(1), S(x)]]"},
      {mul({ap(FuncKind::Exp, x()), ap(FuncKind::Exp, neg(x()))}), "N(1)"},
      {mul({ap(FuncKind::Exp, x()), ap(FuncKind::Exp, y())}), "exp(+[S(x), S(y)])"},
      {mul({expr_e(), ap(FuncKind::Exp, x())}), "exp(+[N(1), S(x)])"},
      {mul({expr_e(), expr_e()}), "exp(N(2))"},
      {mul({x(), pw(x(), q(1, 2))}), "^(S(x), N(3/2))"},
      {mul({x(), x()}), "^(S(x), N(2))"},
      {mul({x(), pw(x(), n(-1))}), "N(1)"},
      {mul({n(2), pw(n(2), q(1, 2))}), "*[N(2), ^(N(2), N(1/2))]"},
      {mul({pw(n(2), q(1, 2)), pw(n(2), q(1, 2))}), "N(2)"},
      // Equal powers of different bases are not merged again.
      {mul({ap(FuncKind::Abs, x()), ap(FuncKind::Abs, x()), pw(x(), n(2))}), "*[^(S(x), N(2)), ^(S(x), N(2))]"},
  });
}

TEST(SymSplitCoeff, RationalCoefficientAndRest) {
  struct Case {
    Expr x;
    const char* k;
    const char* rest;
  };
  // Coefficient times rest gives the input back: a bare symbol has coefficient 1, and a pure
  // number has rest 1.
  const Case cases[] = {
      {mul({n(-3), x(), y()}), "-3", "*[S(x), S(y)]"},
      {mul({n(5), z()}), "5", "S(z)"},
      {z(), "1", "S(z)"},
      {n(7), "7", "N(1)"},
  };
  for (const Case& c : cases) {
    auto [k, rest] = sym_split_coeff(c.x);
    EXPECT_EQ(sym_to_text(expr_number(k)), c.k);
    EXPECT_EQ(shape(rest), c.rest);
  }
  EXPECT_EQ(shape(sym_scale_term(BigRational(), x())), "N(0)");
  // Scaling a sum reaches into its terms, as mul does for a number and a sum: 3*(x + 1) is 3 +
  // 3*x.
  EXPECT_EQ(shape(sym_scale_term(BigRational(int64_t(3)), add({x(), n(1)}))), "+[N(3), *[N(3), S(x)]]");
}

// ---- powers -------------------------------------------------------------------------------------

TEST(SymPow, SpecialBasesAndExponents) {
  // An exponent of 0 wins even over zoo. For base 0 the sign of the exponent decides, 0 for 1/2
  // and zoo for -1, so 0**x must stay open while x is unknown. exp(x)**3 moves the 3 into the
  // argument, but a symbolic outer exponent is left outside.
  expect_shapes({
      {pw(x(), n(0)), "N(1)"},
      {pw(x(), n(1)), "S(x)"},
      {pw(n(1), x()), "N(1)"},
      {pw(expr_zoo(), n(0)), "N(1)"},
      {pw(expr_zoo(), n(2)), "zoo"},
      {pw(expr_zoo(), n(-1)), "N(0)"},
      {pw(expr_zoo(), x()), "nan"},
      {pw(n(0), n(-1)), "zoo"},
      {pw(n(0), q(1, 2)), "N(0)"},
      {pw(n(0), q(-1, 2)), "zoo"},
      {pw(n(0), x()), "^(N(0), S(x))"},
      {pw(x(), expr_nan()), "nan"},
      {pw(expr_e(), x()), "exp(S(x))"},
      {pw(expr_e(), n(2)), "exp(N(2))"},
      {pw(ap(FuncKind::Exp, x()), n(3)), "exp(*[N(3), S(x)])"},
      {pw(ap(FuncKind::Exp, x()), y()), "^(exp(S(x)), S(y))"},
  });
}

TEST(SymPow, PowersOfPowersProductsAndAbs) {
  // The square root of x**2 is Abs(x), because x = -3 must give 3. For x**4 the result x**2 is
  // never negative for real x and needs no Abs, while x**6 gives the odd power 3 and keeps it. In
  // the same way an even power of Abs(x) drops the Abs. Integer exponents spread over a product,
  // as in (2*x)**2 = 4*x**2, but the root of 2*x stays whole.
  expect_shapes({
      {pw(pw(x(), n(2)), n(3)), "^(S(x), N(6))"},
      {pw(pw(x(), q(1, 2)), n(2)), "S(x)"},
      {pw(mul({n(2), x()}), n(2)), "*[N(4), ^(S(x), N(2))]"},
      {pw(pw(x(), n(2)), q(1, 2)), "Abs(S(x))"},
      {pw(pw(x(), n(4)), q(1, 2)), "^(S(x), N(2))"},
      {pw(pw(x(), n(6)), q(1, 2)), "^(Abs(S(x)), N(3))"},
      {pw(pw(x(), n(2)), q(1, 3)), "^(^(S(x), N(2)), N(1/3))"},
      {pw(mul({n(2), x()}), q(1, 2)), "^(*[N(2), S(x)], N(1/2))"},
      {pw(pw(expr_pi(), n(2)), q(1, 2)), "^(^(pi, N(2)), N(1/2))"},  // pi holds no symbol
      {pw(ap(FuncKind::Abs, x()), n(2)), "^(S(x), N(2))"},
      {pw(ap(FuncKind::Abs, x()), n(-2)), "^(S(x), N(-2))"},
      {pw(ap(FuncKind::Abs, x()), n(3)), "^(Abs(S(x)), N(3))"},
  });
}

TEST(SymPow, ExactPowersOfRationals) {
  // Whole roots are taken out and the rest stays under the root: 8 = 2**2 * 2 gives 2*sqrt(2). The
  // exponent works as an integer plus a fraction, so 3**(-1/2) is 3**(-1) * 3**(1/2). For
  // (27/4)**(5/3), with 5/3 = 1 + 2/3, the factor 27/4 meets 27**(2/3) = 9 to make 243/4, and
  // 4**(-2/3) remains. A negative base under a fractional exponent is left alone: the cube root of
  // -8 does not become -2.
  expect_shapes({
      {pw(n(-8), q(1, 3)), "^(N(-8), N(1/3))"},
      {pw(n(-2), n(3)), "N(-8)"},
      {pw(q(2, 3), n(-2)), "N(9/4)"},
      {pw(n(2), q(1, 2)), "^(N(2), N(1/2))"},
      {pw(n(8), q(1, 2)), "*[N(2), ^(N(2), N(1/2))]"},
      {pw(n(12), q(1, 2)), "*[N(2), ^(N(3), N(1/2))]"},
      {pw(n(8), q(2, 3)), "N(4)"},
      {pw(n(4), q(-1, 2)), "N(1/2)"},
      {pw(q(1, 8), q(1, 3)), "N(1/2)"},
      {pw(n(2), q(3, 2)), "*[N(2), ^(N(2), N(1/2))]"},
      {pw(n(3), q(-1, 2)), "*[N(1/3), ^(N(3), N(1/2))]"},
      {pw(q(1, 2), q(1, 2)), "^(N(2), N(-1/2))"},
      {pw(n(2), q(-1, 2)), "*[N(1/2), ^(N(2), N(1/2))]"},
      // Numerator part before denominator part, as built.
      {pw(q(3, 2), q(1, 2)), "*[^(N(3), N(1/2)), ^(N(2), N(-1/2))]"},
      {pw(n(72), q(1, 3)), "*[N(2), ^(N(9), N(1/3))]"},
      {pw(q(27, 4), q(5, 3)), "*[N(243/4), ^(N(4), N(-2/3))]"},
  });
}

TEST(SymPow, ExponentsBeyondTheExactRangeStayPowers) {
  Expr huge = big_power_of_two(70);
  EXPECT_EQ(shape(pw(n(2), huge)), "^(N(2), N(1180591620717411303424))");
  // For base 0 only the sign of the exponent matters, so its size does not stop the result.
  EXPECT_EQ(shape(pw(n(0), huge)), "N(0)");
  EXPECT_EQ(shape(pw(n(0), neg(huge))), "zoo");
  // A denominator of 2^32 or an integer part beyond 64 bits.
  Expr tiny = expr_number(BigRational(BigInt(int64_t(1)), BigInt(int64_t(1) << 32)));
  EXPECT_EQ(shape(pw(n(2), tiny)), "^(N(2), N(1/4294967296))");
  // Only the kind is checked here: the exponent 2**70 + 1/2 has an integer part too large to split
  // off.
  EXPECT_EQ(pw(n(2), add({huge, q(1, 2)})).kind(), ExprKind::Pow);
  // A power that would take more memory than the runtime's exact powers stays a power too.
  EXPECT_EQ(shape(pw(n(3), n(1000000000))), "^(N(3), N(1000000000))");
  // The powers of -1 need no growing memory: the odd exponent alone gives -1, although it is
  // larger than the one refused for base 3.
  EXPECT_EQ(shape(pw(n(-1), n(1000000001))), "N(-1)");
}

TEST(SymPow, PerfectPowerSplit) {
  struct Case {
    const char* n;
    uint64_t q;
    const char* c;
    const char* m;
  };
  // In each row n = c**q * m: 72 is 6**2 * 2 for q = 2 and 2**3 * 9 for q = 3. The last row keeps
  // this equation with c = 1, though 20001200018 is 2 * 100003**2, so callers may rely on the
  // product but not on m being free of large powers.
  const Case cases[] = {
      {"72", 2, "6", "2"},
      {"72", 3, "2", "9"},
      {"1", 5, "1", "1"},
      {"1000000", 3, "100", "1"},
      // A square of a prime above 99999 is found as the remaining perfect power.
      {"10000600009", 2, "100003", "1"},
      // With a small factor beside it, the large square stays inside m.
      {"20001200018", 2, "1", "20001200018"},
  };
  for (const Case& c : cases) {
    BigInt v;
    mpz_set_str(v.get(), c.n, 10);
    auto [cc, mm] = perfect_power_split(v, c.q);
    EXPECT_EQ(cc.to_string(), c.c) << c.n;
    EXPECT_EQ(mm.to_string(), c.m) << c.n;
  }
}

// ---- functions ----------------------------------------------------------------------------------

Expr pi_times(int64_t a, int64_t b) { return mul({q(a, b), expr_pi()}); }

TEST(SymApply, UndefinedArguments) {
  // log and Abs grow without bound towards zoo and keep it, while sin and exp have no single limit
  // there and give nan.
  expect_shapes({
      {ap(FuncKind::Sin, expr_zoo()), "nan"},
      {ap(FuncKind::Exp, expr_zoo()), "nan"},
      {ap(FuncKind::Log, expr_zoo()), "zoo"},
      {ap(FuncKind::Abs, expr_zoo()), "zoo"},
      {ap(FuncKind::Cos, expr_nan()), "nan"},
  });
}

TEST(SymApply, CircularFunctionsAtRationalMultiplesOfPi) {
  // The multiple of pi is first brought into one turn: 13/2 - 6 = 1/2, so the sine is 1. Angles
  // such as pi/5 and pi/12 have no exact value here and stay calls, yet sin(-pi/5) still moves its
  // sign outside. A pole, such as tan(pi/2) or cot(0), gives zoo. The argument must be a pure
  // multiple of pi: sin(pi + x) is not reduced.
  expect_shapes({
      {ap(FuncKind::Sin, expr_pi()), "N(0)"},
      {ap(FuncKind::Cos, expr_pi()), "N(-1)"},
      {ap(FuncKind::Sin, pi_times(-1, 2)), "N(-1)"},
      {ap(FuncKind::Sin, pi_times(2, 3)), "*[N(1/2), ^(N(3), N(1/2))]"},
      {ap(FuncKind::Sin, pi_times(7, 6)), "N(-1/2)"},
      {ap(FuncKind::Cos, pi_times(1, 4)), "*[N(1/2), ^(N(2), N(1/2))]"},
      {ap(FuncKind::Cos, pi_times(1, 3)), "N(1/2)"},
      {ap(FuncKind::Sin, pi_times(1, 5)), "sin(*[N(1/5), pi])"},
      {ap(FuncKind::Sin, pi_times(-1, 5)), "*[N(-1), sin(*[N(1/5), pi])]"},
      {ap(FuncKind::Cos, pi_times(1, 12)), "cos(*[N(1/12), pi])"},
      {ap(FuncKind::Tan, pi_times(1, 2)), "zoo"},
      {ap(FuncKind::Cot, n(0)), "zoo"},
      {ap(FuncKind::Csc, expr_pi()), "zoo"},
      {ap(FuncKind::Sec, n(0)), "N(1)"},
      {ap(FuncKind::Tan, pi_times(1, 4)), "N(1)"},
      {ap(FuncKind::Tan, pi_times(1, 3)), "^(N(3), N(1/2))"},
      {ap(FuncKind::Tan, pi_times(1, 6)), "*[N(1/3), ^(N(3), N(1/2))]"},
      {ap(FuncKind::Sin, pi_times(13, 2)), "N(1)"},  // reduced modulo 2
      {ap(FuncKind::Sin, add({expr_pi(), x()})), "sin(+[pi, S(x)])"},
  });
}

TEST(SymApply, SymmetryAndSpecialValues) {
  // Odd functions move a minus sign outside and even ones drop it; acos is neither, so acos(-x)
  // stays as it is. Abs(-2*x) loses only the sign and keeps the 2 inside. Inverse functions fold
  // at arguments such as 0, 1 and -1, while asin(1/2) remains a call and asin(-1/2) becomes its
  // negative.
  expect_shapes({
      {ap(FuncKind::Sin, neg(x())), "*[N(-1), sin(S(x))]"},
      {ap(FuncKind::Cos, neg(x())), "cos(S(x))"},
      {ap(FuncKind::Cosh, neg(x())), "cosh(S(x))"},
      {ap(FuncKind::Tanh, neg(x())), "*[N(-1), tanh(S(x))]"},
      {ap(FuncKind::Acos, neg(x())), "acos(*[N(-1), S(x)])"},
      {ap(FuncKind::Abs, mul({n(-2), x()})), "Abs(*[N(2), S(x)])"},
      {ap(FuncKind::Abs, q(-3, 2)), "N(3/2)"},
      {ap(FuncKind::Abs, ap(FuncKind::Abs, x())), "Abs(S(x))"},
      {ap(FuncKind::Abs, pw(x(), n(2))), "^(S(x), N(2))"},
      {ap(FuncKind::Exp, ap(FuncKind::Log, x())), "S(x)"},
      {ap(FuncKind::Log, ap(FuncKind::Exp, x())), "S(x)"},
      {ap(FuncKind::Log, expr_e()), "N(1)"},
      {ap(FuncKind::Log, n(1)), "N(0)"},
      {ap(FuncKind::Log, n(0)), "zoo"},
      {ap(FuncKind::Log, n(2)), "log(N(2))"},
      {ap(FuncKind::Log, n(-2)), "log(N(-2))"},
      {ap(FuncKind::Exp, n(1)), "E"},
      {ap(FuncKind::Exp, n(0)), "N(1)"},
      {ap(FuncKind::Cosh, n(0)), "N(1)"},
      {ap(FuncKind::Sinh, n(0)), "N(0)"},
      {ap(FuncKind::Asin, n(1)), "*[N(1/2), pi]"},
      {ap(FuncKind::Asin, n(-1)), "*[N(-1/2), pi]"},
      {ap(FuncKind::Atan, n(1)), "*[N(1/4), pi]"},
      {ap(FuncKind::Atan, n(-1)), "*[N(-1/4), pi]"},
      {ap(FuncKind::Acos, n(0)), "*[N(1/2), pi]"},
      {ap(FuncKind::Acos, n(1)), "N(0)"},
      {ap(FuncKind::Acos, n(-1)), "pi"},
      {ap(FuncKind::Asin, q(1, 2)), "asin(N(1/2))"},
      {ap(FuncKind::Asin, q(-1, 2)), "*[N(-1), asin(N(1/2))]"},
  });
}

TEST(SymApply, OnlyTheLaterOfTwoNegativeFormsIsRewritten) {
  // s = -2x + 3y and -s = 2x - 3y both read negative; -s sorts first.
  Expr s_ = add({mul({n(-2), x()}), mul({n(3), y()})});
  Expr minus_s = neg(s_);
  // Sorted by coefficient, s leads with -2*x and -s leads with -3*y, so each starts with a minus.
  // The assertions up to the order check secure this setting, without which the two shapes below
  // would prove nothing.
  ASSERT_TRUE(sym_reads_negative(s_));
  ASSERT_TRUE(sym_reads_negative(minus_s));
  ASSERT_LT(sym_cmp(minus_s, s_), 0);
  // The order breaks the tie: s turns into -s because -s is the smaller one, and -s stays. If the
  // leading minus alone decided, each form would be rewritten into the other without end.
  EXPECT_EQ(shape(ap(FuncKind::Sin, s_)), "*[N(-1), sin(+[*[N(-3), S(y)], *[N(2), S(x)]])]");
  EXPECT_EQ(shape(ap(FuncKind::Sin, minus_s)), "sin(+[*[N(-3), S(y)], *[N(2), S(x)]])");
}

// ---- printer ------------------------------------------------------------------------------------

TEST(SymPrint, Numbers) {
  EXPECT_EQ(text(n(0)), "0");
  EXPECT_EQ(text(n(-7)), "-7");
  EXPECT_EQ(text(q(3, 4)), "3/4");
  EXPECT_EQ(text(q(-3, 4)), "-3/4");
  // 10**399 lies far beyond the range of a double, so its 400 digits have to come from the big
  // integer itself.
  BigInt big;
  mpz_ui_pow_ui(big.get(), 10, 399);
  EXPECT_EQ(text(expr_number(BigRational(big))), "1" + std::string(399, '0'));
}

TEST(SymPrint, Forms) {
  Expr x1 = add({x(), n(1)});
  struct Case {
    Expr e;
    const char* want;
  };
  // Terms run by falling degree: x, sqrt(x), 2 and 1/x have degrees 1, 1/2, 0 and -1. Inside a
  // product, factors with a negative exponent go below the fraction bar, with parentheses once
  // there are several, but x**(-2) on its own keeps its exponent. An exponent is bare if it is a
  // plain name or a non-negative integer; 2/3, y + 1 and even sin(y) get parentheses. 3**(-1/2)
  // prints as sqrt(3)/3 because the builder has already rewritten it.
  const Case cases[] = {
      // sums, by degree, with subtraction written out
      {add({pw(x(), n(2)), mul({n(-2), x()}), n(1)}), "x**2 - 2*x + 1"},
      {add({neg(x()), n(1)}), "-x + 1"},
      {add({x(), ap(FuncKind::Sin, x()), n(1)}), "x + sin(x) + 1"},
      {add({x(), pw(x(), q(1, 2)), n(2), pw(x(), n(-1))}), "x + sqrt(x) + 2 + 1/x"},
      {add({neg(x()), neg(y())}), "-x - y"},
      // products
      {neg(x()), "-x"},
      {mul({q(-1, 2), x()}), "-x/2"},
      {dv(n(2), x()), "2/x"},
      {dv(n(-1), x()), "-1/x"},
      {dv(x(), y()), "x/y"},
      {mul({q(3, 2), pw(x(), n(2)), pw(y(), n(-1))}), "3*x**2/(2*y)"},
      {mul({x(), x1}), "x*(x + 1)"},
      {dv(n(1), mul({x(), x1})), "1/(x*(x + 1))"},
      {mul({n(2), pw(x(), q(-1, 2))}), "2/sqrt(x)"},
      {mul({n(3), x(), y()}), "3*x*y"},
      // powers
      {pw(x(), q(1, 2)), "sqrt(x)"},
      {pw(x(), q(-1, 2)), "1/sqrt(x)"},
      {pw(x(), n(-1)), "1/x"},
      {pw(x1, n(-1)), "1/(x + 1)"},
      {pw(x(), n(2)), "x**2"},
      {pw(x(), n(-2)), "x**(-2)"},
      {pw(x(), q(2, 3)), "x**(2/3)"},
      {pw(x1, n(2)), "(x + 1)**2"},
      {pw(n(-2), x()), "(-2)**x"},
      {pw(q(1, 2), x()), "(1/2)**x"},
      {pw(x(), y()), "x**y"},
      {pw(x(), expr_pi()), "x**pi"},
      {pw(x(), add({y(), n(1)})), "x**(y + 1)"},
      {pw(x(), ap(FuncKind::Sin, y())), "x**(sin(y))"},
      {pw(x1, q(1, 2)), "sqrt(x + 1)"},
      {pw(mul({n(2), x()}), q(1, 2)), "sqrt(2*x)"},
      {pw(pw(x(), n(2)), q(1, 3)), "(x**2)**(1/3)"},
      // functions and constants
      {ap(FuncKind::Sin, x1), "sin(x + 1)"},
      {ap(FuncKind::Abs, x()), "Abs(x)"},
      {ap(FuncKind::Exp, mul({n(2), x()})), "exp(2*x)"},
      {mul({expr_e(), expr_e()}), "exp(2)"},
      {expr_pi(), "pi"},
      {expr_e(), "E"},
      {expr_zoo(), "zoo"},
      {expr_nan(), "nan"},
      {pw(n(3), q(-1, 2)), "sqrt(3)/3"},
      {pw(q(3, 2), q(1, 2)), "sqrt(3)/sqrt(2)"},
  };
  // The shape in the failure message shows whether the tree or only its printing has changed.
  for (const Case& c : cases) EXPECT_EQ(text(c.e), c.want) << shape(c.e);
}

TEST(SymPrint, TermDegrees) {
  EXPECT_EQ(text(expr_number(sym_term_degree(pw(x(), q(1, 2))))), "1/2");
  // Exponents of symbols add up and the coefficient does not count: 3 * x**2 * y has degree 2 + 1
  // = 3.
  EXPECT_EQ(text(expr_number(sym_term_degree(mul({n(3), pw(x(), n(2)), y()})))), "3");
  EXPECT_EQ(text(expr_number(sym_term_degree(ap(FuncKind::Sin, x())))), "0");
  // Only powers of a symbol itself count, so (x + 1)**2 has degree 0, like a function call,
  // although it would expand to degree 2.
  EXPECT_EQ(text(expr_number(sym_term_degree(pw(add({x(), n(1)}), n(2))))), "0");
}

}  // namespace
}  // namespace zu
