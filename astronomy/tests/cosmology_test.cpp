// The routines of the cosmology procedures: the test and conversion of H0, the integrands as
// function values, the comoving integral and the Doppler relation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "procedures_cosmology.h"
#include "py_budget.h"
#include "py_items.h"

namespace astronomy {
namespace {

using namespace zu;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kH0Range = "H0 must lie between 1 and 1000 km/s/Mpc";
constexpr const char* kOmRange = "Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - Omega_m)";
constexpr const char* kZRange = "the redshift must lie between 0 and 1100";

double as_double(const PyValue& v) { return v.as_float(); }

// ---------------------------------------------------------------------------------------------
// Routines

TEST(HubbleConstant, ConvertsToPerSecondAndRefusesInTheOrderH0OmZ) {
  PyResult<PyValue> h = hubble_constant_si(lit(70.0), lit(0.3), lit(1.0));
  ASSERT_TRUE(h.ok());
  EXPECT_EQ(as_double(h.value()), 2.2685455026110557e-18);

  struct Case {
    double H0, Om;
    PyValue z;
    const char* message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {1.0, 0.01, lit(0.0), ""},
      {1000.0, 1.0, lit(1100.0), ""},
      {70.0, 0.3, PyValue::none(), ""},
      {70.0, 0.3, lit(-5.0), kZRange},
      {70.0, 0.3, lit(1100.0000000000002), kZRange},
      {0.5, 1.5, lit(-1.0), kH0Range},
      {1000.0000000000001, 0.3, lit(0.0), kH0Range},
      {kNaN, 0.3, lit(0.0), kH0Range},
      {70.0, 1.5, lit(-1.0), kOmRange},
      {70.0, 0.009999999999999998, lit(0.0), kOmRange},
      {70.0, kNaN, lit(0.0), kOmRange},
      {70.0, 0.3, lit(kNaN), kZRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.H0) + " " + std::to_string(c.Om));
    PyResult<PyValue> r = hubble_constant_si(lit(c.H0), lit(c.Om), c.z);
    if (*c.message == '\0') {
      EXPECT_TRUE(r.ok());
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().kind, ErrKind::Value);
      EXPECT_EQ(r.error().message, c.message);
    }
  }
}

TEST(CosmologyIntegrands, InverseEAndLookbackIntegrandAsFunctionValues) {
  // 1 / sqrt(0.3 * 2^3 + 0.7) = 1 / sqrt(3.1)
  PyResult<PyValue> direct = inverse_e(lit(0.3), lit(1.0));
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(as_double(direct.value()), 0.5679618342470649);

  const PyValue f = make_inverse_e(lit(0.3));
  const PyValue one[] = {lit(1.0)};
  PyResult<PyValue> called = py_call(f, one);
  ASSERT_TRUE(called.ok());
  EXPECT_EQ(as_double(called.value()), 0.5679618342470649);

  // One true division of the inverse-E value by 1 + z.
  PyResult<PyValue> g = py_call(make_lookback_integrand(f), one);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(as_double(g.value()), 0.5679618342470649 / 2.0);

  // Called without an argument, z is None and the sum 1 + z fails.
  PyResult<PyValue> bare = py_call(f, {});
  ASSERT_FALSE(bare.ok());
  EXPECT_EQ(bare.error().kind, ErrKind::Type);

  PyResult<PyValue> not_callable = lookback_integrand(lit(0.3), lit(1.0));
  ASSERT_FALSE(not_callable.ok());
  EXPECT_EQ(not_callable.error().kind, ErrKind::Type);
  EXPECT_EQ(not_callable.error().message, "object is not callable");
}

TEST(CosmologyIntegrands, ComovingIntegralIsZeroWithoutQuadratureUnlessZIsPositive) {
  for (double z : {0.0, -0.0, -1.0}) {
    const uint64_t before = work_budget().work_steps;
    PyResult<PyValue> r = comoving_integral(lit(z), lit(0.3));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value().is(Kind::Float));
    EXPECT_EQ(as_double(r.value()), 0.0);
    EXPECT_EQ(work_budget().work_steps - before, 1u) << "only the comparison 0 < z";
  }
  // Om = 1: the integral of (1 + x)^(-3/2) from 0 to 3 is 2 (1 - 1/2) = 1.
  PyResult<PyValue> r = comoving_integral(lit(3.0), lit(1.0));
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(as_double(r.value()), 1.0, 1e-15);
}

TEST(DopplerBeta, RelativisticRadialShift) {
  const std::vector<std::pair<double, double>> cases = {
      {1.0, 0.6}, {0.5, 0.38461538461538464}, {-1.0, -1.0}, {0.0, 0.0}, {3.0, 15.0 / 17.0}};
  for (const auto& [z, beta] : cases) {
    PyResult<PyValue> r = doppler_beta(lit(z));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(as_double(r.value()), beta) << z;
  }
}

}  // namespace
}  // namespace astronomy
