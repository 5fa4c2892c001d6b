// The float roads of the cosmology integrands: for every Float argument where a road answers, it
// answers the bits that the body computes with engine values and charges the steps that the body
// charges; integrals through the roads refuse under every work limit exactly as the bodies do.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "mp/pymp.h"
#include "procedures_cosmology.h"
#include "runtime/py_budget.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;

using test::kInf;
using test::kNaN;

// The body of a function value called with one Float, and the steps it charged.
struct BodyCall {
  PyResult<PyValue> result;
  uint64_t steps;
};
BodyCall call_body(const PyValue& f, double x) {
  const PyValue arg = PyValue::flt(x);
  const uint64_t before = work_budget().work_steps;
  PyResult<PyValue> r = f.as_function()->fn(std::span<const PyValue>(&arg, 1));
  return {std::move(r), work_budget().work_steps - before};
}

FloatRoadResult take_road(const PyValue& f, double x) {
  const FloatRoad& road = f.as_function()->road;
  EXPECT_NE(road.fn, nullptr);
  return road.fn(road, x);
}

const std::vector<double>& arguments() {
  static const std::vector<double> xs = {
      0.0,     -0.0,    1e-320,  -1e-320, 5e-324, 1e-300, 0.5,    1.0,      3.0,    1100.0,  1e5,
      1e100,   1e102,   1e103,   1e300,   1e308,  -1e308, -0.5,   -1.0,     -2.0,   -1e100,  -1e103,
      kInf,    -kInf,   kNaN,    std::nextafter(-1.0, 0.0), std::nextafter(-1.0, -2.0),   0.1,    2.5e-7,
      6.0e101, 5.6e102, -5.6e102};
  return xs;
}

// Om of the validated range and far outside it.
const std::vector<double>& matter_densities() {
  static const std::vector<double> oms = {0.3, 1.0, 0.01, 0.999, 0.0, -0.0, -1.0, 2.0, 1e308, -1e308, 1e-320, kInf, kNaN};
  return oms;
}

TEST(CosmologyRoads, TheIntegrandsRoadsGiveTheBodysBitsAndSteps) {
  int answered = 0;
  for (double om : matter_densities()) {
    const PyValue inverse = make_inverse_e(lit(om));
    const PyValue lookback = make_lookback_integrand(inverse);
    for (const PyValue* f : {&inverse, &lookback}) {
      for (double x : arguments()) {
        const FloatRoadResult road = take_road(*f, x);
        if (!road.ok) continue;
        ++answered;
        const BodyCall body = call_body(*f, x);
        ASSERT_TRUE(body.result.ok()) << "Om " << om << " x " << x;
        ASSERT_TRUE(body.result.value().is(Kind::Float)) << "Om " << om << " x " << x;
        EXPECT_EQ(std::bit_cast<uint64_t>(road.value), std::bit_cast<uint64_t>(body.result.value().as_float()))
            << "Om " << om << " x " << x;
        EXPECT_EQ(road.steps, body.steps) << "Om " << om << " x " << x;
      }
    }
  }
  EXPECT_GT(answered, 200);
}

// Where a procedure integrates (0.01 <= Om <= 1, x >= 0 finite) the roads always answer.
TEST(CosmologyRoads, TheRoadsAnswerOverTheValidatedRange) {
  for (double om : {0.01, 0.3, 0.999, 1.0}) {
    const PyValue inverse = make_inverse_e(lit(om));
    const PyValue lookback = make_lookback_integrand(inverse);
    for (double x : {0.0, 1e-320, 1e-9, 0.5, 3.0, 1100.0, 1e50, 1e100, 5.6e102}) {
      EXPECT_TRUE(take_road(inverse, x).ok) << "Om " << om << " x " << x;
      EXPECT_TRUE(take_road(lookback, x).ok) << "Om " << om << " x " << x;
    }
  }
}

// Above 53 bits the body's square root is the multi-precision one, so the roads decline; an Om
// that is no Float gives no road at all.
TEST(CosmologyRoads, NoRoadAtExtendedPrecisionOrForAnOmThatIsNoFloat) {
  const PyValue inverse = make_inverse_e(lit(0.3));
  const PyValue lookback = make_lookback_integrand(inverse);
  const PyResult<uint64_t> previous = mp_prec_set(PyValue::integer(80));
  ASSERT_TRUE(previous.ok());
  EXPECT_FALSE(take_road(inverse, 1.0).ok);
  EXPECT_FALSE(take_road(lookback, 1.0).ok);
  mp_prec_restore(previous.value());
  EXPECT_TRUE(take_road(lookback, 1.0).ok);

  EXPECT_EQ(make_inverse_e(lit(1)).as_function()->road.fn, nullptr);
  EXPECT_EQ(make_lookback_integrand(make_inverse_e(lit(1))).as_function()->road.fn, nullptr);
}

struct Integral {
  std::string text;
  uint64_t steps;
  bool hit;
};

Integral integrate(const PyValue& g, double a, double b, uint64_t limit) {
  const PyValue args[] = {g, make_list_value({lit(a), lit(b)})};
  const uint64_t before = work_budget().work_steps;
  work_bound_begin(limit);
  const PyResult<PyValue> r = mpmath_call("quad", args);
  const bool hit = work_bound_end();
  const std::string text = r.ok() ? std::to_string(std::bit_cast<uint64_t>(r.value().as_float()))
                                  : std::string(error_kind_name(r.error().kind)) + " " + r.error().message;
  return {text, work_budget().work_steps - before, hit};
}

// The lookback and age integrals through the roads and through the bodies alone (function values
// that run the same bodies without roads), under every work limit up to the whole cost.
TEST(CosmologyRoads, IntegralsRefuseUnderEveryWorkLimitAsTheBodiesDo) {
  const PyValue Om = lit(0.3);
  const PyValue inverse_body = make_function_value(
      [Om](std::span<const PyValue> args) { return inverse_e(Om, args[0]); });
  const PyValue lookback_body = make_function_value(
      [inverse_body](std::span<const PyValue> args) { return lookback_integrand(inverse_body, args[0]); });
  const PyValue lookback = make_lookback_integrand(make_inverse_e(Om));
  struct Interval {
    double a, b;
  };
  for (const Interval& i : {Interval{0.0, 3.0}, Interval{3.0, kInf}}) {
    const Integral whole = integrate(lookback_body, i.a, i.b, UINT64_MAX);
    ASSERT_GT(whole.steps, 500u);
    EXPECT_EQ(integrate(lookback, i.a, i.b, UINT64_MAX).text, whole.text);
    for (uint64_t limit = 0; limit <= whole.steps + 1; ++limit) {
      const Integral got = integrate(lookback, i.a, i.b, limit);
      const Integral want = integrate(lookback_body, i.a, i.b, limit);
      ASSERT_EQ(got.text, want.text) << "limit " << limit;
      ASSERT_EQ(got.steps, want.steps) << "limit " << limit;
      ASSERT_EQ(got.hit, want.hit) << "limit " << limit;
    }
  }
}

}  // namespace
}  // namespace astronomy
