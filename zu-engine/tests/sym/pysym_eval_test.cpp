/*
 * Checks numeric evaluation of symbolic expressions in doubles, from plain values up to
 * derivatives and callables. The tests pair an expression with a symbol lookup or a list of points
 * and compare the outcome with an expected value or error, often by turning both into text so that
 * results and failures share one table. Later tests turn expressions into runtime callables and
 * look those up in a registry. That registry is shared by the whole process and holds a limited
 * number of live entries, so callables kept alive in one place take room from others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "sym/pysym.h"
#include "sym/pysym_eval.h"
#include "sym_test_support.h"
#include "special_doubles.h"

namespace zu {
namespace {

using namespace symtest;

using testing::kInf;

// Binds no name, so an expression can only be evaluated with it if it contains no free symbol.
SymbolLookup none() {
  return [](std::string_view) { return std::optional<double>(); };
}
// Binds x alone; every other name stays without a value, so a stray symbol shows up as a refusal
// and not as a number.
SymbolLookup x_is(double v) {
  return [v](std::string_view name) { return name == "x" ? std::optional<double>(v) : std::nullopt; };
}

// A Pow node whose base evaluates to 0.0: sin of exp(-1000), which underflows.
Expr underflowing_base() { return ap(FuncKind::Sin, ap(FuncKind::Exp, n(-1000))); }

// expr_to_f64 answers with a double or with nothing and gives no reason for a refusal. The table
// fixes which inputs count as refusals, including a few where floating point itself would have
// produced an infinity.
TEST(SymToF64, ValuesAndRefusals) {
  // Added in this order on purpose: results are compared with ==, so the expected double has to go
  // through the same roundings as the evaluated sum. For the same reason the cube below is written
  // as v * (v * v).
  const double pi_minus_4 = 0.0 + -4.0 + 3.141592653589793;
  struct Case {
    Expr e;
    SymbolLookup lookup;
    std::optional<double> want;
  };
  // Integer exponents end at the 32-bit signed range: 2^31 is refused even for base 1, while -2^31
  // still gives 1. A base that underflows to 0.0 is refused under a negative exponent, yet its
  // square is 0.0. Domain edges are exact: asin takes 1.0 but not 1.0000000000000002, the next
  // double up. A fractional power of a negative base is refused, but -8 to the power 3.0, with the
  // exponent read from a symbol, gives -512.
  const Case cases[] = {
      {add({expr_pi(), n(1)}), none(), 1.0 + 3.141592653589793},
      {pw(expr_pi(), n(1000)), none(), kInf},  // an integer power is returned as computed
      {ap(FuncKind::Exp, n(1000)), none(), std::nullopt},
      {pw(add({expr_pi(), n(-4)}), q(1, 3)), none(), std::nullopt},
      {pw(add({expr_pi(), n(-4)}), n(3)), none(), pi_minus_4 * (pi_minus_4 * pi_minus_4)},
      {pw(underflowing_base(), n(-1)), none(), std::nullopt},
      {pw(underflowing_base(), q(-1, 3)), none(), std::nullopt},
      {pw(underflowing_base(), n(2)), none(), 0.0},
      {ap(FuncKind::Asin, x()), x_is(1.0), std::asin(1.0)},
      {ap(FuncKind::Acos, x()), x_is(-1.0), std::acos(-1.0)},
      {ap(FuncKind::Asin, x()), x_is(1.0000000000000002), std::nullopt},
      {ap(FuncKind::Log, x()), x_is(0.0), std::nullopt},
      {ap(FuncKind::Log, x()), x_is(-1.0), std::nullopt},
      {ap(FuncKind::Sec, expr_number(rational_from_f64(1.5707963267948966))), none(), 1.0 / std::cos(1.5707963267948966)},
      {x(), none(), std::nullopt},
      {expr_zoo(), none(), std::nullopt},
      {pw(x(), n(int64_t(1) << 31)), x_is(1.0), std::nullopt},
      {pw(x(), n(-(int64_t(1) << 31))), x_is(1.0), 1.0},
      {pw(x(), q(1, 2)), x_is(-1.0), std::nullopt},
      {pw(x(), y()), [](std::string_view n) { return std::optional<double>(n == "x" ? -8.0 : 3.0); }, -512.0},
      {ap(FuncKind::Cot, x()), x_is(0.0), std::nullopt},
      {expr_number(BigRational(BigInt(int64_t(1)), BigInt(int64_t(3)))), none(), 1.0 / 3.0},
  };
  // The index tells apart cases whose expressions print alike, such as the two with log(x).
  int i = 0;
  for (const Case& c : cases) {
    std::optional<double> got = expr_to_f64(c.e, c.lookup);
    EXPECT_EQ(got.has_value(), c.want.has_value()) << "case " << i << " " << text(c.e);
    // Both sides must hold a value before they are dereferenced; a mismatch in presence has
    // already been reported above.
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want) << "case " << i << " " << text(c.e);
    }
    ++i;
  }
  // 10^400 is far above the largest double, about 1.8e308, so the exact number is refused and not
  // turned into infinity.
  BigInt huge;
  mpz_ui_pow_ui(huge.get(), 10, 400);
  EXPECT_FALSE(expr_to_f64(expr_number(BigRational(huge)), none()));
}

// Turns a value or a failure into one string, so a table needs a single column for both. Text also
// lets NaN match "nan", which a comparison of doubles could never do.
std::string real(const Expr& e, const SymbolLookup& lookup) {
  Evaluated<double> r = sym_eval_real(e, lookup);
  if (const double* d = std::get_if<double>(&r)) {
    char buf[64];
    // Seventeen significant digits identify a double uniquely, so equal text means equal value,
    // apart from NaN payloads.
    snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  switch (std::get<EvalFailure>(r)) {
    case EvalFailure::DivisionByZero: return "DivisionByZero";
    case EvalFailure::PowerOverflow: return "PowerOverflow";
    case EvalFailure::Undefined: return "Undefined";
    case EvalFailure::NotReal: return "NotReal";
  }
  // Reached only by a failure value outside the four above; the text matches no expected entry, so
  // the case fails.
  return "?";
}

// Unlike expr_to_f64, sym_eval_real names the reason for a failure and lets infinities and NaN
// through as ordinary values.
TEST(SymEvalReal, ValuesAndFailures) {
  // The double nearest to pi/2 is not pi/2 itself, so its cosine is about 6e-17 and not zero. The
  // secant there is a huge finite number, which is why no DivisionByZero is expected.
  const double half_pi = 1.5707963267948966;
  char sec_at_half_pi[64];
  snprintf(sec_at_half_pi, sizeof sec_at_half_pi, "%.17g", 1.0 / std::cos(half_pi));
  // 10^12 does not fit a 32-bit exponent. Here such a power is still computed, giving inf for base
  // 2 and 1 for base 1, where expr_to_f64 already refuses 2^31.
  BigInt tera;
  mpz_ui_pow_ui(tera.get(), 10, 12);
  struct Case {
    Expr e;
    SymbolLookup lookup;
    std::string want;
  };
  // Poles of powers and of csc and cot are failures, but log(0) is -inf and exp(1000) is inf. The
  // cube root of -8 is NotReal, not -2: a negative base with a fractional exponent has no real
  // result here. A NaN input passes through as nan.
  const Case cases[] = {
      {add({expr_pi(), n(1)}), none(), "4.1415926535897931"},
      {x(), none(), "Undefined"},
      {expr_zoo(), none(), "Undefined"},
      {expr_nan(), none(), "Undefined"},
      {pw(x(), n(-1)), x_is(0.0), "DivisionByZero"},
      {ap(FuncKind::Csc, x()), x_is(0.0), "DivisionByZero"},
      {ap(FuncKind::Cot, x()), x_is(0.0), "DivisionByZero"},
      {ap(FuncKind::Sec, x()), x_is(half_pi), sec_at_half_pi},
      {pw(x(), q(1, 2)), x_is(-1.0), "NotReal"},
      {pw(x(), q(1, 3)), x_is(-8.0), "NotReal"},
      {pw(x(), n(3)), x_is(-8.0), "-512"},
      {ap(FuncKind::Log, x()), x_is(0.0), "-inf"},
      {ap(FuncKind::Log, x()), x_is(-1.0), "NotReal"},
      {ap(FuncKind::Asin, x()), x_is(2.0), "NotReal"},
      {ap(FuncKind::Acos, x()), x_is(-1.5), "NotReal"},
      {pw(x(), expr_number(BigRational(tera))), x_is(2.0), "inf"},
      {pw(x(), expr_number(BigRational(tera))), x_is(1.0), "1"},
      {pw(x(), y()), [](std::string_view n) { return std::optional<double>(n == "x" ? 0.0 : -0.5); }, "DivisionByZero"},
      {ap(FuncKind::Exp, x()), x_is(1000.0), "inf"},
      {ap(FuncKind::Sin, x()), x_is(std::nan("")), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(real(c.e, c.lookup), c.want) << text(c.e);
}

// ---- series and automatic differentiation -------------------------------------------------------

std::string autodiff(const Expr& e, std::vector<double> point, std::vector<uint32_t> orders,
                     std::vector<std::string> names = {"x", "y"}) {
  // Names and points are matched by position and must be equally many. With one point the default
  // list shrinks to x, which leaves y unbound; the x + y case in the next test relies on that.
  names.resize(point.size());
  PyResult<double> r = sym_autodiff_f64(e, names, point, orders);
  if (!r.ok()) return std::string(error_kind_name(r.error().kind)) + ": " + r.error().message;
  char buf[64];
  snprintf(buf, sizeof buf, "%.17g", r.value());
  return buf;
}

// The expected values are full 17-digit texts, so these derivatives have to come out as the exact
// double, without the small error that finite differences would leave.
TEST(SymAutodiff, ExactSeriesDerivatives) {
  struct Case {
    Expr e;
    double at;
    uint32_t order;
    const char* want;
  };
  // Order 0 is the value itself. For x^3 at 2 the orders 0 to 4 give 8, 3*4 = 12, 6*2 = 12, 6 and
  // 0. The square root has a value at 0 but no finite slope, hence ZeroDivision at order 1, while
  // at -1 even order 0 is not real. Abs at 0 is refused at both orders, including order 0 where
  // the plain value would exist.
  const Case cases[] = {
      {pw(x(), n(3)), 2.0, 1, "12"},
      {pw(x(), n(3)), 2.0, 2, "12"},
      {pw(x(), n(3)), 2.0, 3, "6"},
      {pw(x(), n(3)), 2.0, 4, "0"},
      {pw(x(), n(3)), 2.0, 0, "8"},
      {ap(FuncKind::Exp, mul({n(2), x()})), 0.0, 2, "4"},
      {ap(FuncKind::Sin, x()), 0.0, 3, "-1"},
      {ap(FuncKind::Cos, x()), 0.0, 2, "-1"},
      {ap(FuncKind::Cosh, x()), 0.0, 2, "1"},
      {ap(FuncKind::Log, x()), 1.0, 1, "1"},
      {ap(FuncKind::Log, x()), 2.0, 2, "-0.25"},
      {pw(x(), n(-1)), 2.0, 1, "-0.25"},
      {ap(FuncKind::Atan, x()), 0.0, 1, "1"},
      {ap(FuncKind::Asin, x()), 0.0, 1, "1"},
      {ap(FuncKind::Acos, x()), 0.0, 1, "-1"},
      {ap(FuncKind::Acos, x()), 0.0, 0, "1.5707963267948966"},
      {ap(FuncKind::Abs, x()), -3.0, 1, "-1"},
      {pw(x(), x()), 1.0, 1, "1"},
      {pw(x(), q(1, 2)), 4.0, 1, "0.25"},
      {ap(FuncKind::Sinh, x()), 0.0, 1, "1"},
      // errors
      {pw(x(), q(1, 2)), 0.0, 1, "ZeroDivision: "},
      {pw(x(), q(1, 2)), -1.0, 0, "Value: the expression is not real there"},
      {pw(x(), q(1, 2)), -1.0, 1, "Value: the expression is not real there"},
      {ap(FuncKind::Log, x()), 0.0, 1, "ZeroDivision: "},
      {ap(FuncKind::Asin, x()), 1.0, 1, "Value: the expression is not real there"},
      {ap(FuncKind::Abs, x()), 0.0, 1, "Value: the expression is not defined there (ValueError)"},
      {ap(FuncKind::Abs, x()), 0.0, 0, "Value: the expression is not defined there (ValueError)"},
      {pw(x(), n(int64_t(1) << 32)), 1.0, 0, "Value: the expression is not defined there (OverflowError)"},
      {pw(x(), n(int64_t(1) << 32)), 1.0, 2, "Value: the expression is not defined there (OverflowError)"},
      {add({x(), y()}), 1.0, 1, "Value: the expression is not defined there (ValueError)"},
  };
  for (const Case& c : cases) EXPECT_EQ(autodiff(c.e, {c.at}, {c.order}), c.want) << text(c.e) << " order " << c.order;
}

// An exponent of 2^31 is still accepted, where 2^32 is refused in the table above. Multiplying the
// series once per unit of the exponent would take over two billion products, so the power has to
// be found in a shorter way.
TEST(SymAutodiff, LargeIntegerPowersFinish) {
  // (1 + x)^(2^31) at x = 0: value 1, first derivative 2^31.
  Expr e = pw(add({n(1), x()}), n(int64_t(1) << 31));
  EXPECT_EQ(autodiff(e, {0.0}, {1}), "2147483648");
}

// Mixed partials are fitted from derivatives along several directions, so they carry rounding and
// are checked within 1e-9. A partial in a single variable needs no fit and is compared as exact
// text: the second y derivative is x^2 * 6y = 4 * 18 = 72.
TEST(SymAutodiff, MixedPartialsByLeastSquares) {
  // d2/dxdy of x^2 y^3 at (2, 3) = 2x * 3y^2 = 108.
  Expr e = mul({pw(x(), n(2)), pw(y(), n(3))});
  PyResult<double> r = sym_autodiff_f64(e, std::vector<std::string>{"x", "y"}, std::vector<double>{2.0, 3.0},
                                        std::vector<uint32_t>{1, 1});
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value(), 108.0, 1e-9);
  // d3/dx2dy = 2 * 3y^2 = 54; one variable not active.
  r = sym_autodiff_f64(mul({e, ap(FuncKind::Exp, z())}), std::vector<std::string>{"x", "z", "y"},
                       std::vector<double>{2.0, 0.0, 3.0}, std::vector<uint32_t>{2, 0, 1});
  // Stop here on an error, since the value is read next.
  ASSERT_TRUE(r.ok());
  // 2 * 3y^2 = 2 * 27 = 54, times exp(0) = 1. The inactive z stands between x and y, so a mix-up
  // of positions among names, points and orders would change the result.
  EXPECT_NEAR(r.value(), 54.0, 1e-9);
  // A partial in one variable only is a plain directional derivative.
  EXPECT_EQ(autodiff(e, {2.0, 3.0}, {0, 2}), "72");

  // The first component runs over 1 and 2 and changes fastest; the second runs from -2 to 2.
  // Parallel directions such as (1, -1) and (2, -2) both stay in the list.
  EXPECT_EQ(autodiff_directions(2), (std::vector<std::vector<double>>{{1, -2}, {2, -2}, {1, -1}, {2, -1}, {1, 0},
                                                                      {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}));
  // Two choices for the first component and five for each of the other two: 2 * 5 * 5 = 50.
  EXPECT_EQ(autodiff_directions(3).size(), 50u);
  // The first argument is the total order, which each index sums to, and the second is the number
  // of variables. The indices come in ascending lexicographic order.
  EXPECT_EQ(enumerate_multi_indices(2, 2), (std::vector<std::vector<uint32_t>>{{0, 2}, {1, 1}, {2, 0}}));
  EXPECT_EQ(enumerate_multi_indices(1, 3), (std::vector<std::vector<uint32_t>>{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
}

// The limit applies to a single high order and also to many variables: seven first-order partials
// together make a mixed derivative of order 7.
TEST(SymAutodiff, OrdersBeyondTheLimitsAreRefused) {
  EXPECT_EQ(autodiff(x(), {1.0}, {20000}), "Unsupported: a derivative of too high an order");
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g"};
  // Seven names are passed because the default list has two, and resizing it would pad the rest
  // with empty names.
  EXPECT_EQ(autodiff(x(), std::vector<double>(7, 1.0), std::vector<uint32_t>(7, 1), names),
            "Unsupported: a derivative of too high an order");
}

// ---- Ridders' extrapolation ---------------------------------------------------------------------

TEST(SymRidders, FirstDerivativeOfAPlainCallable) {
  // Records every point at which the callable is asked for a value. The lambda holds it by
  // reference, so it has to outlive the callable.
  std::vector<double> calls;
  PyValue cube = make_function_value([&calls](std::span<const PyValue> args) -> PyResult<PyValue> {
    const double v = args[0].as_float();
    calls.push_back(v);
    return PyValue::flt(v * v * v);
  });
  for (double at : {0.0, 0.5, 1000.0}) {
    calls.clear();
    PyResult<double> r = ridders_diff(cube, at);
    ASSERT_TRUE(r.ok());
    // The tolerance is relative for large slopes and absolute for small ones: at 1000 the slope is
    // 3e6 and the margin 3e-3, at 0 the margin is 1e-9.
    EXPECT_NEAR(r.value(), 3 * at * at, 1e-9 * std::max(1.0, 3 * at * at)) << at;
    // An assertion that stops the test, because the first two entries are read below.
    ASSERT_GE(calls.size(), 2u);
    // With two calls for each step size, 24 calls allow twelve step sizes.
    EXPECT_LE(calls.size(), 24u);
    // The first step is 100 at 1000, a tenth of the point, but 0.1 at both 0 and 0.5, so it does
    // not shrink with small points.
    const double h = at == 1000.0 ? 100.0 : 0.1;
    EXPECT_EQ(calls[0], at + h);  // f(x + h) first, then f(x - h)
    EXPECT_EQ(calls[1], at - h);
  }
  // An error raised by the callable comes back with its own message; a result that is no number
  // and a value that cannot be called get messages of their own.
  PyValue failing = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return value_error("no"); });
  PyResult<double> r = ridders_diff(failing, 1.0);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "no");
  PyValue text = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return make_str_value("a"); });
  EXPECT_EQ(ridders_diff(text, 1.0).error().message, "a number is required");
  EXPECT_EQ(ridders_diff(PyValue::integer(3), 1.0).error().message, "object is not callable");
}

// ---- callables and the registry -----------------------------------------------------------------

PyResult<PyValue> call_with(const PyValue& f, std::vector<PyValue> args) { return py_call(f, args); }

// A symbol outside the name list is refused when the callable is made, whereas a missing argument
// is only noticed when it is called.
TEST(SymLambdify, BindsArgumentsByPosition) {
  const Expr x_minus_y = add({x(), neg(y())});
  auto refused = sym_lambdify(x_minus_y, std::vector<std::string>{"x"});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "unexpected variable y");

  // The names are not in the order of the expression, and z does not occur in it. Two arguments
  // are enough, because z is never needed.
  auto f = sym_lambdify(x_minus_y, std::vector<std::string>{"y", "x", "z"});
  ASSERT_TRUE(f.ok());
  auto r = call_with(f.value(), {PyValue::integer(1), PyValue::integer(2)});
  ASSERT_TRUE(r.ok());
  // Integer arguments still give a float: 2 - 1 comes back as 1.0.
  EXPECT_EQ(r.value().kind(), Kind::Float);
  EXPECT_EQ(r.value().as_float(), 1.0);  // y = 1, x = 2

  auto g = sym_lambdify(add({x(), n(1)}), std::vector<std::string>{"x"});
  ASSERT_TRUE(g.ok());
  auto missing = call_with(g.value(), {});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "the expression is not defined there (ValueError)");
  auto extra = call_with(g.value(), {PyValue::flt(2.5), PyValue::flt(7.0)});  // beyond the names: unused
  ASSERT_TRUE(extra.ok());
  EXPECT_EQ(extra.value().as_float(), 3.5);

  auto root = sym_lambdify(pw(x(), q(1, 2)), std::vector<std::string>{"x"});
  ASSERT_TRUE(root.ok());
  EXPECT_EQ(call_with(root.value(), {PyValue::flt(-1.0)}).error().message, "the expression is not real there");
  auto word = call_with(root.value(), {make_str_value("a")});
  EXPECT_EQ(word.error().kind, ErrKind::Type);
  EXPECT_EQ(word.error().message, "a number is required");
  auto inv = sym_lambdify(pw(x(), n(-1)), std::vector<std::string>{"x"});
  EXPECT_EQ(call_with(inv.value(), {PyValue::flt(0.0)}).error().message,
            "the expression is not defined there (ZeroDivisionError)");
}

// Both are refused when the callable is made, even with zoo hidden inside an exponent, so no call
// is needed to find out.
TEST(SymLambdify, UndefinedConstantsAreRefusedBeforeRegistration) {
  auto zoo = sym_lambdify(pw(x(), expr_zoo()), std::vector<std::string>{"x"});
  ASSERT_FALSE(zoo.ok());
  EXPECT_EQ(zoo.error().message, "cannot evaluate ComplexInfinity");
  auto nan = sym_lambdify(expr_nan(), std::vector<std::string>{});
  ASSERT_FALSE(nan.ok());
  EXPECT_EQ(nan.error().message, "cannot evaluate NaN");
}

TEST(SymLambdify, RegistryFindsLiveCallablesByIdentity) {
  const Expr e = pw(x(), n(3));
  auto f = sym_lambdify(e, std::vector<std::string>{"x"});
  ASSERT_TRUE(f.ok());
  // The registry leads from a function value back to the expression and names it was made from.
  auto found = sym_registry_find(f.value());
  ASSERT_TRUE(found);
  EXPECT_TRUE(expr_eq(found->expression, e));
  EXPECT_EQ(found->names, std::vector<std::string>{"x"});

  PyValue copy = f.value();  // the same function object
  EXPECT_TRUE(sym_registry_find(copy));
  auto twin = sym_lambdify(e, std::vector<std::string>{"x"});  // equal, but another object
  EXPECT_TRUE(sym_registry_find(twin.value()));
  // An ordinary function, or a value that is no function at all, is simply not found; neither is
  // an error.
  PyValue plain = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue::none(); });
  EXPECT_FALSE(sym_registry_find(plain));
  EXPECT_FALSE(sym_registry_find(PyValue::integer(1)));
}

TEST(SymLambdify, RegistryHoldsAtMost4096LiveEntries) {
  // Keeps the callables alive. An entry only counts while its function object lives, so without
  // this list the registry would never fill up.
  std::vector<PyValue> live;
  for (size_t i = 0; i < kMaxRegistryEntries; ++i) live.push_back(sym_lambdify(x(), std::vector<std::string>{"x"}).value());
  EXPECT_EQ(sym_registry_slot().items.size(), kMaxRegistryEntries);
  // With the registry full, the callable is still made and works, but it cannot be traced back to
  // its expression.
  PyValue unregistered = sym_lambdify(x(), std::vector<std::string>{"x"}).value();
  EXPECT_FALSE(sym_registry_find(unregistered));
  auto r = call_with(unregistered, {PyValue::flt(2.0)});  // it still works
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().as_float(), 2.0);

  // Releasing one callable frees its place: the next one is registered, and the total is back at
  // the limit.
  live.erase(live.begin());  // one registered callable released
  PyValue next = sym_lambdify(x(), std::vector<std::string>{"x"}).value();
  EXPECT_TRUE(sym_registry_find(next));
  EXPECT_EQ(sym_registry_slot().items.size(), kMaxRegistryEntries);
  live.clear();
}

}  // namespace
}  // namespace zu
