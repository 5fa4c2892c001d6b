/*
 * Checks callables made from symbolic expressions when the working precision is above that of a
 * double, where they compute with MPFR numbers. Each test builds an expression, turns it into a
 * callable and calls it with runtime values, then compares bits, a small distance or an error
 * message. The precision is set by a scope object and matters twice, when the callable is made and
 * when it is called. The last test covers the default precision, where the same kind of callable
 * returns a plain float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../mp/pymp_test_support.h"
#include "sym/pysym_eval.h"
#include "sym/pysym_mp.h"
#include "sym_test_support.h"

namespace zu {
namespace {

using namespace symtest;

// Decimal texts of 200-bit values from the mpmath reference library (tools/refgen/sym_mp_constants.py).
constexpr const char* kPi200 =
    "3.1415926535897932384626433832795028841971693993751058209749444781084464637992289457532347";
// More digits than 200 bits can hold, which is about 60, so parsing at 200 bits restores the
// intended value exactly.
constexpr const char* kE200 =
    "2.71828182845904523536028747135266249775724709369995957496696792709068076455578375499730636";
constexpr const char* kSinOneTimesExpThird200 =
    "1.17436736174732844323468360960791781185225098502987123721141714390541811647597772557959292";

// Makes the callable under the precision in force at this moment, which fixes how its rational
// constants are rounded. With the default names the first argument is x and the second y, even if
// the expression uses only one of them.
PyValue lambdified(const Expr& e, std::vector<std::string> names = {"x", "y"}) {
  PyResult<PyValue> f = sym_lambdify(e, names);
  EXPECT_TRUE(f.ok());
  return f.value();
}

PyResult<PyValue> call_at(const PyValue& f, std::vector<PyValue> args) { return py_call(f, args); }

// Also checks the kind, so that a result computed in doubles cannot pass for a high-precision one.
BigFloat mpf_of(const PyResult<PyValue>& r) {
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  EXPECT_EQ(r.value().kind(), Kind::Mpf);
  return mpf_value(r.value());
}

// No expected message reads "ok", so a call that wrongly succeeds fails its case.
std::string error_of(const PyResult<PyValue>& r) { return r.ok() ? "ok" : r.error().message; }

TEST(SymEvalMp, CallablesComputeWithBigFloatsAboveDoublePrecision) {
  // Raises the precision until the end of the test; every callable below is made and called under
  // it.
  PrecisionScope p200(200);
  const BigFloat pi = mpf_parse_decimal(kPi200, 200);
  // A constant needs no arguments, so the names x and y may stay unfilled.
  EXPECT_TRUE(same_bits(mpf_of(call_at(lambdified(expr_pi()), {})), pi));
  EXPECT_TRUE(same_bits(mpf_of(call_at(lambdified(expr_e()), {})), mpf_parse_decimal(kE200, 200)));

  const BigFloat cube = mpf_of(call_at(lambdified(pw(x(), n(3))), {PyValue::integer(-2)}));
  EXPECT_EQ(mpfr_cmp_si(cube.get(), -8), 0);

  // sin(1) * exp(1/3) with every node rounded to 200 bits: within a few units of the last place.
  const BigFloat v = mpf_of(call_at(lambdified(mul({ap(FuncKind::Sin, x()), ap(FuncKind::Exp, mul({q(1, 3), x()}))})),
                                     {PyValue::integer(1)}));
  BigFloat diff(200);
  mpfr_sub(diff.get(), v.get(), mpf_parse_decimal(kSinOneTimesExpThird200, 200).get(), MPFR_RNDN);
  // The value lies between 1 and 2, where neighbouring 200-bit numbers are 2^-199 apart, so 2^-196
  // allows eight units of the last place.
  EXPECT_LE(std::fabs(mpf_to_f64(diff)), 0x1p-196);
}

TEST(SymEvalMp, NumbersRoundToThePrecisionOfTheCallable) {
  // Has to come before the precision is raised: the constant 1/3 is rounded here and keeps its 53
  // bits when called later at 200.
  PyValue third53 = lambdified(q(1, 3));  // made at 53 bits
  PrecisionScope p200(200);
  PyValue third200 = lambdified(q(1, 3));
  const BigFloat a = mpf_of(call_at(third53, {}));
  EXPECT_EQ(mpf_to_f64(a), 1.0 / 3.0);
  EXPECT_TRUE(same_bits(a, bf_from_f64(1.0 / 3.0, 200)));
  const BigFloat b = mpf_of(call_at(third200, {}));
  EXPECT_FALSE(same_bits(b, bf_from_f64(1.0 / 3.0, 200)));
  BigFloat three(200);
  // The 200-bit third times 3 rounds to exactly 1. The 53-bit third would give 1 - 2^-54, a gap
  // that 200 bits can show.
  mpfr_mul_ui(three.get(), b.get(), 3, MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp_ui(three.get(), 1), 0);
}

TEST(SymEvalMp, FailuresAndSpecialValues) {
  PrecisionScope p200(200);
  struct Case {
    Expr e;
    std::vector<PyValue> args;
    const char* want;
  };
  // The square root of minus infinity needs its own case, because the usual pow rules give plus
  // infinity for it. In the 0**y case the first argument fills the unused x and the exponent is
  // -1. The sum with one argument lacks a value for y.
  const Case cases[] = {
      {pw(x(), q(1, 3)), {PyValue::integer(-8)}, "the expression is not real there"},
      {pw(x(), q(1, 2)), {PyValue::flt(-1.0)}, "the expression is not real there"},
      {pw(x(), q(1, 2)), {PyValue::flt(-INFINITY)}, "the expression is not real there"},
      {pw(x(), n(-1)), {PyValue::integer(0)}, "the expression is not defined there (ZeroDivisionError)"},
      {pw(n(0), y()), {PyValue::integer(0), PyValue::integer(-1)}, "the expression is not defined there (ZeroDivisionError)"},
      {ap(FuncKind::Csc, x()), {PyValue::integer(0)}, "the expression is not defined there (ZeroDivisionError)"},
      {ap(FuncKind::Cot, x()), {PyValue::integer(0)}, "the expression is not defined there (ZeroDivisionError)"},
      {ap(FuncKind::Log, x()), {PyValue::integer(-1)}, "the expression is not real there"},
      {ap(FuncKind::Asin, x()), {PyValue::integer(2)}, "the expression is not real there"},
      {pw(x(), y()), {PyValue::integer(-8), PyValue::flt(0.5)}, "the expression is not real there"},
      {add({x(), y()}), {PyValue::integer(1)}, "the expression is not defined there (ValueError)"},
      {x(), {make_str_value("a")}, "a number is required"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(call_at(lambdified(c.e), c.args)), c.want) << text(c.e);

  // Values that are not failures.
  EXPECT_EQ(mpfr_cmp_ui(mpf_of(call_at(lambdified(pw(x(), y())), {PyValue::integer(0), PyValue::integer(0)})).get(), 1), 0);
  // Zero to a positive fractional power is 0, while zero to the power 0 is 1.
  EXPECT_TRUE(bf_is_zero(mpf_of(call_at(lambdified(pw(x(), y())), {PyValue::integer(0), PyValue::flt(2.5)}))));
  EXPECT_EQ(mpfr_cmp_si(mpf_of(call_at(lambdified(pw(x(), y())), {PyValue::integer(-2), PyValue::integer(3)})).get(), -8), 0);
  // As in the double evaluation, log(0) is minus infinity and no error; only arguments below zero
  // are not real.
  const BigFloat log0 = mpf_of(call_at(lambdified(ap(FuncKind::Log, x())), {PyValue::integer(0)}));
  EXPECT_TRUE(bf_is_inf(log0) && bf_is_negative(log0));
  const BigFloat log_inf = mpf_of(call_at(lambdified(ap(FuncKind::Log, x())), {PyValue::flt(INFINITY)}));
  EXPECT_TRUE(bf_is_inf(log_inf) && !bf_is_negative(log_inf));
  // NaN is neither inside nor outside the domain of log or asin, so it has to come back as NaN and
  // not as a "not real" error.
  EXPECT_TRUE(bf_is_nan(mpf_of(call_at(lambdified(ap(FuncKind::Log, x())), {PyValue::flt(NAN)}))));
  const BigFloat abs_inf = mpf_of(call_at(lambdified(ap(FuncKind::Abs, x())), {PyValue::flt(-INFINITY)}));
  EXPECT_TRUE(bf_is_inf(abs_inf) && !bf_is_negative(abs_inf));
  EXPECT_EQ(mpfr_cmp_ui(mpf_of(call_at(lambdified(ap(FuncKind::Sec, x())), {PyValue::integer(0)})).get(), 1), 0);
  EXPECT_TRUE(bf_is_nan(mpf_of(call_at(lambdified(ap(FuncKind::Asin, x())), {PyValue::flt(NAN)}))));
}

// No precision scope is open here, so the result is an ordinary float, equal to the last bit to
// the library's square root.
TEST(SymEvalMp, AtDoublePrecisionTheCallableComputesInDoubles) {
  PyValue f = lambdified(pw(x(), q(1, 2)));
  auto r = call_at(f, {PyValue::integer(2)});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().kind(), Kind::Float);
  EXPECT_EQ(r.value().as_float(), std::sqrt(2.0));
}

}  // namespace
}  // namespace zu
