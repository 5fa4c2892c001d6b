/*
 * Checks how JSON expression nodes are read, evaluated and bounded. Each case takes JSON text
 * through json_read and expr_from_json to a PackExpr, then hands it to an evaluator or to a query
 * on its structure. Refusals can come at two stages, when the node is read or when it is
 * evaluated, and the tests pin which stage reports which message. Most numbers are compared
 * exactly, so a change in rounding fails here even when the result is still close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pack/expr.h"
#include "special_doubles.h"

namespace zu {
namespace {

using testing::kInf;

// Uses EXPECT because ASSERT macros need a void function. A refused node is reported and replaced
// by an empty PackExpr, so the calling test goes on.
PackExpr parse(std::string_view json) {
  auto doc = json_read(json);
  EXPECT_TRUE(doc.ok()) << json;
  auto e = expr_from_json(doc.value());
  EXPECT_TRUE(e.ok()) << json << ": " << (e.ok() ? "" : e.error().message);
  return e.ok() ? e.value() : PackExpr{};
}

// The text must be valid JSON; only the step from JSON to expression may fail. An unexpected
// success returns an empty message, which then also differs from the expected text.
std::string parse_error(std::string_view json) {
  auto doc = json_read(json);
  EXPECT_TRUE(doc.ok()) << json;
  auto e = expr_from_json(doc.value());
  EXPECT_FALSE(e.ok()) << json;
  return e.ok() ? "" : e.error().message;
}

// NaN on failure equals nothing, so the caller's own comparison fails too instead of passing by
// accident.
Cplx eval(std::string_view json, const SymbolValues& values = {}) {
  auto r = eval_complex(parse(json), values);
  EXPECT_TRUE(r.ok()) << json << ": " << (r.ok() ? "" : r.error().message);
  return r.ok() ? r.value() : Cplx{std::nan(""), std::nan("")};
}

TEST(PackExprReader, ReadsNodesAndRefusesWithItsTexts) {
  EXPECT_EQ(eval(R"({"n": 2.5})").re, 2.5);
  EXPECT_EQ(eval(R"({"k": "pi"})").re, 3.141592653589793);
  EXPECT_EQ(eval(R"({"k": "e"})").re, 2.718281828459045);
  PackExpr sym = parse(R"({"k": 3, "s": "x"})");  // a numeric k is passed over
  EXPECT_EQ(sym.node, PackNode::Symbol);
  EXPECT_EQ(sym.symbol, "x");
  PackExpr third = parse(R"({"q": [1, 3]})");
  EXPECT_EQ(third.node, PackNode::Ratio);
  // The ratio must give the same double as dividing 1.0 by 3.0, hence the exact comparison.
  EXPECT_EQ(eval(R"({"q": [1, 3]})").re, 1.0 / 3.0);
  EXPECT_EQ(eval(R"({"q": ["a", "b"]})").re, 0.0);  // 0/1
  Cplx i = eval(R"({"c": [0, 1]})");
  EXPECT_EQ(i.re, 0.0);
  EXPECT_EQ(i.im, 1.0);
  // Only the last two elements count: base 3 and exponent 4 give 81, while the leading 2 plays no
  // part.
  EXPECT_EQ(eval(R"({"^": [{"n": 2}, {"n": 3}, {"n": 4}]})").re, 81.0);  // the first element ignored

  struct Case {
    const char* json;
    const char* message;
  };
  // Each text is well-formed JSON, even 1e400, whose value is too large for a double. Messages are
  // compared whole, so rewording one means changing it here.
  const Case cases[] = {
      {R"({"n": 1e400})", "bad number"},
      {R"({"n": "2"})", "bad number"},
      {R"({"k": "tau"})", "unknown constant tau"},
      {R"({"c": 5})", "bad complex"},
      {R"({"c": [1]})", "bad complex"},
      {R"({"q": [1]})", "bad ratio"},
      {R"({"s": 5})", "bad symbol"},
      {R"({"+": 5})", "bad list"},
      {R"({"*": {"n": 1}})", "bad list"},
      {R"({"^": 5})", "bad list"},
      {R"({"^": [{"n": 2}]})", "bad power"},
      {R"({"+": [{"n": 1}, {"s": 2}, {"x": 1}]})", "bad symbol"},  // the first failing element
      {R"({"f": "sec", "a": [{"n": 1}]})", "unsupported function sec"},
      {R"({"f": 3, "a": [{"n": 1}]})", "unsupported function "},
      {R"({"f": "sin", "a": 1})", "bad list"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 2}]})", "unsupported LambertW branch 2"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"s": "b"}]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0}, {"n": 0}]})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
      {R"({"f": "sin"})", "unknown expression node"},
      {R"({"a": []})", "unknown expression node"},
      {R"({"x": 1})", "unknown expression node"},
      {R"(5)", "an expression node must be an object"},
      {R"(null)", "an expression node must be an object"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_error(c.json), c.message) << c.json;

  // The second argument selects the branch when the node is read: -1 gives LambertWm1, and leaving
  // it out gives LambertW0. It also stays in args, so the size is 2.
  EXPECT_EQ(parse(R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1}]})").fn, PackFn::LambertWm1);
  EXPECT_EQ(parse(R"({"f": "LambertW", "a": [{"n": 1}]})").fn, PackFn::LambertW0);
  EXPECT_EQ(parse(R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1}]})").args.size(), 2u);
}

TEST(PackExprEval, FollowsTheRealAndComplexRules) {
  SymbolValues xs;
  xs.set("x", 2.0);
  EXPECT_EQ(eval(R"({"+": [{"s": "x"}, {"n": 1}]})", xs).re, 3.0);
  // A symbol without a value reads without complaint; the refusal comes only at evaluation and
  // names the symbol.
  auto missing = eval_complex(parse(R"({"s": "y"})"), xs);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "no value for y");
  // Empty lists give the neutral elements: 0 for a sum, 1 for a product.
  EXPECT_EQ(eval(R"({"+": []})").re, 0.0);
  EXPECT_EQ(eval(R"({"*": []})").re, 1.0);

  // Cube roots.
  EXPECT_EQ(eval(R"({"^": [{"n": 27}, {"q": [1, 3]}]})").re, 3.0);
  EXPECT_EQ(eval(R"({"^": [{"n": 8}, {"q": [-1, 3]}]})").re, 0.5);
  EXPECT_EQ(eval(R"({"^": [{"n": 1000000}, {"q": [1, 3]}]})").re, 100.0);
  EXPECT_EQ(eval(R"({"^": [{"n": 0.125}, {"q": [1, 3]}]})").re, 0.5);
  // The largest n is 2997, whose cube is about 2.7e10: too big for a 32-bit int, hence the leading
  // double, yet exact in a double. The root must therefore return n without any error.
  for (int n = 1; n <= 3000; n += 7) {
    SymbolValues cube;
    cube.set("c", double(n) * n * n);
    ASSERT_EQ(eval(R"({"^": [{"s": "c"}, {"q": [1, 3]}]})", cube).re, double(n)) << n;
  }
  // A negative base with exponent 1/3 gives the principal complex root, 1 + i*sqrt(3), not the
  // real root -2.
  Cplx root = eval(R"({"^": [{"n": -8}, {"q": [1, 3]}]})");
  EXPECT_NEAR(root.re, 1.0, 1e-15);
  EXPECT_NEAR(root.im, 1.7320508075688772, 1e-15);
  // A whole exponent keeps a negative base real: 64 with an imaginary part of exactly 0.
  Cplx square = eval(R"({"^": [{"n": -8}, {"n": 2}]})");
  EXPECT_EQ(square.re, 64.0);
  EXPECT_EQ(square.im, 0.0);

  // log of a power does not overflow.
  EXPECT_EQ(eval(R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})").re, 921.0340371976183);
  auto atan_i = eval_complex(parse(R"({"f": "atan", "a": [{"c": [0, 1]}]})"), {});
  ASSERT_FALSE(atan_i.ok());
  EXPECT_EQ(atan_i.error().message, "complex atan");
  // log1p(-2) is log(-1), so the real part is 0 and the imaginary part is pi.
  Cplx l1p = eval(R"({"f": "log1p", "a": [{"n": -2}]})");
  EXPECT_EQ(l1p.re, 0.0);
  EXPECT_EQ(l1p.im, 3.141592653589793);
  Cplx sh = eval(R"({"f": "sinh", "a": [{"c": [1, 5]}]})");
  EXPECT_EQ(sh.re, std::sinh(1.0));
  EXPECT_EQ(sh.im, 0.0);
  // An infinity times zero stays a real NaN-free product of reals.
  Cplx inf_zero = eval(R"({"*": [{"^": [{"n": 10}, {"n": 400}]}, {"n": 0}]})");
  // 10^400 overflows to infinity, and infinity times 0 is NaN. The full complex product formula
  // would put a NaN in the imaginary part as well; here it must stay 0.
  EXPECT_TRUE(std::isnan(inf_zero.re));
  EXPECT_EQ(inf_zero.im, 0.0);
  auto lw = eval_complex(parse(R"({"f": "LambertW", "a": [{"c": [1, 1]}]})"), {});
  ASSERT_FALSE(lw.ok());
  EXPECT_EQ(lw.error().message, "LambertW of a complex number");
  EXPECT_NEAR(eval(R"({"f": "LambertW", "a": [{"n": 1}]})").re, 0.5671432904097838, 1e-15);
  // An empty argument list for sin passes the reader and fails at evaluation, whereas LambertW
  // with no arguments is refused on reading.
  auto no_arg = eval_complex(parse(R"({"f": "sin", "a": []})"), {});
  EXPECT_FALSE(no_arg.ok());
}

TEST(PackExprEval, BoundsTheRoundingError) {
  // This is 2^-52, the gap between 1 and the next double. Bounds are checked as exact multiples of
  // it.
  const double u = 2.220446049250313e-16;
  auto one = eval_with_error_bound(parse(R"({"n": 1})"), {});
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one.value().value.re, 1.0);
  EXPECT_EQ(one.value().bound, u);
  auto three = eval_with_error_bound(parse(R"({"+": [{"n": 1}, {"n": 2}]})"), {});
  ASSERT_TRUE(three.ok());
  EXPECT_EQ(three.value().value.re, 3.0);
  // One rounding of the result 3 would account for only 3u, so the bound covers more than the
  // final addition.
  EXPECT_EQ(three.value().bound, 6 * u);
  // Dividing by zero is not an error here: evaluation succeeds, and the infinite bound marks the
  // value as useless.
  auto pole = eval_with_error_bound(parse(R"({"^": [{"n": 0}, {"n": -1}]})"), {});
  ASSERT_TRUE(pole.ok());
  EXPECT_EQ(pole.value().bound, kInf);

  SymbolValues xs;
  xs.set("x", 2.0);
  // t has no value in xs and gets 1.0 from the binding, while x comes from xs: 1 + 2 = 3.
  auto s = sum_with_binding({parse(R"({"s": "t"})"), parse(R"({"s": "x"})")}, xs, "t", 1.0);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->first, 3.0);
  EXPECT_EQ(s->second, 3 * u);
  // A term that is not real yields no result, while an empty list yields 0 with bound 0.
  EXPECT_FALSE(sum_with_binding({parse(R"({"c": [0, 1]})")}, xs, "t", 1.0).has_value());
  EXPECT_EQ(sum_with_binding({}, xs, "t", 1.0), (std::pair<double, double>{0.0, 0.0}));
}

TEST(PackExprStructure, EstimatesMagnitudesAndSignsBeyondTheDoubleRange) {
  const PackExpr big = parse(R"({"^": [{"n": 10}, {"n": 400}]})");
  // Estimates are base-10 logarithms, so 10^400 gives 400 although the number itself does not fit
  // in a double.
  EXPECT_EQ(magnitude_estimate(big, {}), 400.0);
  EXPECT_EQ(magnitude_estimate(parse(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"n": 1}]})"), {}), 400.0);
  // Equal and opposite terms cancel, so the size of the largest term says nothing about the sum
  // and no estimate is given.
  EXPECT_EQ(magnitude_estimate(
                parse(R"({"+": [{"^": [{"n": 10}, {"n": 400}]}, {"*": [{"n": -1}, {"^": [{"n": 10}, {"n": 400}]}]}]})"),
                {}),
            std::nullopt);
  // The argument is 1000 times ln 10, so exp of it is about 10^1000.
  EXPECT_NEAR(*magnitude_estimate(parse(R"({"f": "exp", "a": [{"n": 2302.585092994046}]})"), {}), 1000.0, 1e-9);
  EXPECT_EQ(magnitude_estimate(parse(R"({"*": [{"n": 100}, {"n": 1000}]})"), {}), 5.0);

  // The parity of a whole exponent decides the sign of a negative base; with exponent 0.5 there is
  // no real sign to report.
  EXPECT_EQ(sign_of(parse(R"({"^": [{"n": -2}, {"n": 3}]})"), {}), -1);
  EXPECT_EQ(sign_of(parse(R"({"^": [{"n": -2}, {"n": 2}]})"), {}), 1);
  EXPECT_EQ(sign_of(parse(R"({"^": [{"n": -2}, {"n": 0.5}]})"), {}), std::nullopt);
  // exp is positive whatever its argument, so the sign is known even though the symbol has no
  // value.
  EXPECT_EQ(sign_of(parse(R"({"f": "exp", "a": [{"s": "nothing"}]})"), {}), 1);
  EXPECT_EQ(sign_of(parse(R"({"*": [{"n": -1}, {"^": [{"n": 10}, {"n": 400}]}]})"), {}), -1);
  // Zero has no sign, so the result is nullopt rather than 0.
  EXPECT_EQ(sign_of(parse(R"({"n": 0})"), {}), std::nullopt);

  EXPECT_TRUE(value_is_determined(parse(R"({"n": 0})"), {}));
  EXPECT_TRUE(value_is_determined(parse(R"({"+": [{"n": 1}, {"n": 2}]})"), {}));
  // The value of 0^-1 is not determined, while big below still has a determined magnitude despite
  // overflowing as a double.
  EXPECT_FALSE(value_is_determined(parse(R"({"^": [{"n": 0}, {"n": -1}]})"), {}));
  EXPECT_TRUE(magnitude_is_determined(big, {}));
  EXPECT_FALSE(magnitude_is_determined(parse(R"({"s": "y"})"), {}));

  // The search must go down through a product and a power to find the nested call; a plain log
  // does not count.
  EXPECT_TRUE(contains_log1p(parse(R"({"*": [{"n": 2}, {"^": [{"f": "log1p", "a": [{"n": 1}]}, {"n": 2}]}]})")));
  EXPECT_FALSE(contains_log1p(parse(R"({"f": "log", "a": [{"n": 1}]})")));
}

}  // namespace
}  // namespace zu
