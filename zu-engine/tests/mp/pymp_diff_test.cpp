#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../sym/sym_test_support.h"
#include "mp/pymp.h"
#include "pymp_test_support.h"
#include "runtime/py_arith.h"
#include "runtime/py_text.h"
#include "sym/pysym_eval.h"

namespace zu {
namespace {

using namespace symtest;

PyResult<PyValue> diff(std::vector<PyValue> args) { return mpmath_call("diff", args); }

PyValue lambdified_with(const Expr& e, std::vector<std::string> names) {
  PyResult<PyValue> f = sym_lambdify(e, names);
  EXPECT_TRUE(f.ok());
  return f.ok() ? f.value() : PyValue::none();
}

PyValue pair(PyValue a, PyValue b) { return make_tuple_value({std::move(a), std::move(b)}); }

// A plain callable that records each argument and the working precision it was called at.
struct Calls {
  std::vector<PyValue> args;
  std::vector<uint64_t> precisions;
};
PyValue recording(std::shared_ptr<Calls> calls, PyResult<PyValue> (*body)(const PyValue&)) {
  return make_function_value([calls, body](std::span<const PyValue> args) -> PyResult<PyValue> {
    calls->args.push_back(args[0]);
    calls->precisions.push_back(mp_prec_get());
    return body(args[0]);
  });
}
PyResult<PyValue> cube(const PyValue& x) {
  ZU_TRY(PyValue square, py_mul(x, x));
  return py_mul(square, x);
}
PyResult<PyValue> square(const PyValue& x) { return py_mul(x, x); }
PyResult<PyValue> exp_by_mpmath(const PyValue& x) { return mpmath_call("exp", std::span<const PyValue>(&x, 1)); }
PyResult<PyValue> refuse(const PyValue&) { return value_error("no value here"); }

// The mpf a call gave, checked to be held at `bits`.
BigFloat mpf_at_bits(const PyResult<PyValue>& r, uint64_t bits) {
  EXPECT_TRUE(r.ok()) << outcome(r);
  if (!r.ok() || !r.value().is(Kind::Mpf)) {
    ADD_FAILURE() << "not an mpf: " << outcome(r);
    return BigFloat(bits);
  }
  EXPECT_EQ(mpf_value(r.value()).prec(), bits);
  return mpf_value(r.value());
}

// 1 + 2^-110 or 1 - 2^-110 at 240 bits.
BigFloat one_plus_step(int sign) {
  BigFloat step = bf_from_i64(1, 240);
  mpfr_div_2ui(step.get(), step.get(), 110, MPFR_RNDN);
  BigFloat r = bf_from_i64(1, 240);
  if (sign > 0) mpfr_add(r.get(), r.get(), step.get(), MPFR_RNDN);
  else mpfr_sub(r.get(), r.get(), step.get(), MPFR_RNDN);
  return r;
}

// e and 2e rounded to 100 bits (python3-mpmath at prec 100).
constexpr const char* kE100 = "2.718281828459045235360287471351234815084";
constexpr const char* kTwoE100 = "5.436563656918090470720574942702469630167";

TEST(MpmathDiff, RefusesWhatItCannotDifferentiate) {
  auto calls = std::make_shared<Calls>();
  const PyValue plain = recording(calls, cube);
  const std::vector<std::pair<std::vector<PyValue>, const char*>> cases = {
      {{plain}, "Type(\"diff() needs a point\")"},
      {{plain, make_list_value({})}, "Type(\"diff() needs a point\")"},
      {{plain, make_str_value("2")}, "Type(\"a number is required\")"},
      {{plain, make_list_value({PyValue::integer(1), make_str_value("a")})}, "Type(\"a number is required\")"},
      {{plain, pair(PyValue::integer(2), PyValue::integer(3))},
       "Unsupported(\"mpmath.diff of higher order of a function with no expression\")"},
      {{PyValue::integer(3), PyValue::integer(2)}, "Type(\"object is not callable\")"},
  };
  for (uint64_t bits : {53u, 100u}) {
    PrecisionScope scope(bits);
    for (const auto& [args, want] : cases) {
      EXPECT_EQ(outcome(diff(args)), want) << bits;
      EXPECT_EQ(mp_prec_get(), bits);
    }
    // A coordinate that is no number is refused also where f would be called with it as it is.
    EXPECT_TRUE(calls->args.empty()) << bits;
  }
}

TEST(MpmathDiff, FirstDerivativeAtStandardPrecision) {
  PrecisionScope scope(53);
  // Functions made from expressions: automatic differentiation, exact here.
  EXPECT_EQ(outcome(diff({lambdified_with(pw(x(), n(3)), {"x"}), PyValue::integer(2)})), "12.0");
  const PyValue xy = lambdified_with(mul({x(), y()}), {"x", "y"});
  EXPECT_EQ(outcome(diff({xy, pair(PyValue::integer(2), PyValue::integer(3))})), "3.0");
  EXPECT_EQ(outcome(diff({xy, make_list_value({PyValue::flt(2.0), PyValue::integer(3)})})), "3.0");
  const PyValue exp_y = lambdified_with(mul({ap(FuncKind::Exp, x()), y()}), {"x", "y"});
  PyResult<PyValue> two_e = diff({exp_y, pair(PyValue::integer(1), PyValue::integer(2))});
  ASSERT_TRUE(two_e.ok()) << outcome(two_e);
  EXPECT_DOUBLE_EQ(two_e.value().as_float(), 5.43656365691809);
  // A third argument (an order in other modules) changes nothing: d/dx x^4 at 1 is 4.
  EXPECT_EQ(outcome(diff({lambdified_with(pw(x(), n(4)), {"x"}), PyValue::integer(1), PyValue::integer(2)})), "4.0");

  // Plain callables: Ridders' extrapolation.
  auto calls = std::make_shared<Calls>();
  PyResult<PyValue> plain = diff({recording(calls, cube), PyValue::integer(2)});
  ASSERT_TRUE(plain.ok()) << outcome(plain);
  EXPECT_NEAR(plain.value().as_float(), 12.0, 1e-9);
  EXPECT_GE(calls->args.size(), 2u);
  PyResult<PyValue> sin_slope = diff({make_function_value([](std::span<const PyValue> a) {
                                        return mpmath_call("sin", a);
                                      }),
                                      PyValue::integer(1)});
  ASSERT_TRUE(sin_slope.ok()) << outcome(sin_slope);
  EXPECT_NEAR(sin_slope.value().as_float(), 0.5403023058681398, 1e-12);

  // An expression with two variables at a point of one coordinate is a plain callable: it is
  // called with one argument, which it cannot evaluate.
  EXPECT_FALSE(diff({xy, PyValue::integer(2)}).ok());
}

TEST(MpmathDiff, CentralDifferenceAtExtendedPrecision) {
  PrecisionScope scope(100);
  auto calls = std::make_shared<Calls>();
  PyResult<PyValue> r = diff({recording(calls, exp_by_mpmath), PyValue::integer(1)});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 100), mpf_parse_decimal(kE100, 100))) << outcome(r);
  // f is called twice, at 1 + h and then at 1 - h with h = 2^-110, at 2 * 100 + 40 bits.
  ASSERT_EQ(calls->args.size(), 2u);
  EXPECT_EQ(calls->precisions, (std::vector<uint64_t>{240, 240}));
  EXPECT_TRUE(same_bits(mpf_value(calls->args[0]), one_plus_step(+1)));
  EXPECT_TRUE(same_bits(mpf_value(calls->args[1]), one_plus_step(-1)));
  EXPECT_EQ(mp_prec_get(), 100u);

  // A failing f: its error, and the precision put back.
  auto failing = std::make_shared<Calls>();
  EXPECT_EQ(outcome(diff({recording(failing, refuse), PyValue::flt(0.5)})), "Value(\"no value here\")");
  EXPECT_EQ(failing->precisions, (std::vector<uint64_t>{240}));
  EXPECT_EQ(mp_prec_get(), 100u);

  // The point of a one-item list is its item.
  auto listed = std::make_shared<Calls>();
  r = diff({recording(listed, cube), make_list_value({PyValue::integer(2)})});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 100), bf_from_i64(12, 100))) << outcome(r);
}

TEST(MpmathDiff, CentralDifferenceBeyondTheDoubleRangeOfItsStep) {
  // At 1100 bits the step 2^-1110 is no double; it still is a step, and (x^2)' at 3 is 6.
  PrecisionScope scope(1100);
  auto calls = std::make_shared<Calls>();
  PyResult<PyValue> r = diff({recording(calls, square), PyValue::integer(3)});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 1100), bf_from_i64(6, 1100))) << outcome(r);
  EXPECT_EQ(calls->precisions, (std::vector<uint64_t>{2240, 2240}));
  EXPECT_FALSE(bf_is_zero(mpf_value(py_sub(calls->args[0], calls->args[1]).value())));
}

TEST(MpmathDiff, ExpressionsAreDifferentiatedSymbolicallyAtExtendedPrecision) {
  PrecisionScope scope(100);
  PyResult<PyValue> r = diff({lambdified_with(ap(FuncKind::Exp, x()), {"x"}), PyValue::integer(1)});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 100), mpf_parse_decimal(kE100, 100))) << outcome(r);

  const PyValue exp_y = lambdified_with(mul({ap(FuncKind::Exp, x()), y()}), {"x", "y"});
  r = diff({exp_y, pair(PyValue::integer(1), PyValue::integer(2))});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 100), mpf_parse_decimal(kTwoE100, 100))) << outcome(r);

  // The derivative itself was made into a callable: the registry's newest entry is 3*x**2.
  r = diff({lambdified_with(pw(x(), n(3)), {"x"}), PyValue::integer(2)});
  EXPECT_TRUE(same_bits(mpf_at_bits(r, 100), bf_from_i64(12, 100))) << outcome(r);
  ReadBorrow<ExprRegistry> registry(&sym_registry_slot());
  ASSERT_FALSE(registry.items().empty());
  EXPECT_EQ(text(registry.items().back().expression), text(mul({n(3), pw(x(), n(2))})));
}

}  // namespace
}  // namespace zu
