// The cosmology procedures and their routines: closed forms against the independent Python
// oracle to the last digit, the integrating procedures against exact 40-digit values, the order
// of the refusals, the work budget across the quadratures, and the documented examples end to
// end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "cosmo_tables.h"
#include "runtime/py_boundary.h"
#include "runtime/py_budget.h"
#include "runtime/py_items.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::Agreement;
using test::Example;
using test::number_inputs;
using test::outcome_text;

using test::kNaN;
constexpr const char* kH0Range = "H0 must lie between 1 and 1000 km/s/Mpc";
constexpr const char* kOmRange = "Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - Omega_m)";
constexpr const char* kZRange = "the redshift must lie between 0 and 1100";
constexpr const char* kZPositive = "the redshift must be positive";

double as_double(const PyValue& v) { return v.as_float(); }

// Number inputs of a request, by name.
using Inputs = std::vector<std::pair<const char*, double>>;
InputMap inputs_of(const Inputs& inputs) {
  InputMap map;
  for (const auto& [name, x] : inputs) map.set(name, CoercedInput::number(x));
  return map;
}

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

// ---------------------------------------------------------------------------------------------
// Procedures against references

TEST(CosmologyOracle, ClosedFormProceduresAgreeWithTheIndependentComputationToTheLastDigit) {
  const std::set<std::string> keys = test::expect_table("cosmo_cosmology_oracle.tsv", Agreement::Exact);
  EXPECT_EQ(keys, (std::set<std::string>{"critical_density", "redshift_at_lookback_time",
                                         "redshift_from_wavelengths", "recession_velocity_from_redshift"}));
}

TEST(CosmologyIntegrals, DistancesVolumesAgesAndLookbackTimesAgreeWithFortyDigitValues) {
  const std::set<std::string> keys = test::expect_table("cosmo_integrals.tsv", Agreement::TwelveDigits);
  EXPECT_EQ(keys, (std::set<std::string>{"cosmological_distances", "comoving_volume", "angular_size_at_redshift",
                                         "age_at_redshift", "lookback_time"}));
}

// Closed forms checked here by hand: Om = 1 gives D_C = (2 c / H0) (1 - 1 / sqrt(1 + z)) and
// t(z) = 2 / (3 H0) (1 + z)^(-3/2); with H0 = 1000 and z = 8, D_C = (4 / 3) c / H0 and
// t(8) = t(0) / 27.
TEST(CosmologyIntegrals, MatterOnlyClosedFormsAtTheRangeEnds) {
  const double H0s = 1000.0 * 1000.0 / 3.085677581491367e22;
  const double c = 299792458.0;
  NativeOutcome distances = solve_procedure("cosmological_distances", number_inputs({{"z", 8.0}, {"H0", 1000.0}, {"Om", 1.0}}));
  auto d = test::solved_numbers(distances);
  ASSERT_TRUE(d) << outcome_text(distances);
  EXPECT_TRUE(test::within_twelve_digits(*(*d)[0].second, 4.0 / 3.0 * c / H0s));

  NativeOutcome age = solve_procedure("age_at_redshift", number_inputs({{"z", 8.0}, {"H0", 1000.0}, {"Om", 1.0}}));
  auto a = test::solved_numbers(age);
  ASSERT_TRUE(a) << outcome_text(age);
  const double t0 = 2.0 / (3.0 * H0s);
  EXPECT_TRUE(test::within_twelve_digits(*(*a)[0].second, t0 / 27.0));
  EXPECT_TRUE(test::within_twelve_digits(*(*a)[2].second, t0 / 3.15576e16));
}

TEST(CosmologyIntegrals, AgeAtRedshiftZeroIsThePresentAge) {
  NativeOutcome outcome = solve_procedure("age_at_redshift", number_inputs({{"z", 0.0}, {"H0", 70.0}, {"Om", 0.3}}));
  auto got = test::solved_numbers(outcome);
  ASSERT_TRUE(got) << outcome_text(outcome);
  EXPECT_EQ((*got)[1].second, (*got)[2].second);
  EXPECT_TRUE(test::within_twelve_digits(*(*got)[2].second, 13.4669839471));  // the asinh closed form
}

TEST(CriticalDensity, WithoutARedshiftEqualsRedshiftZeroAndPassesItsCheck) {
  NativeOutcome given = solve_procedure("critical_density", number_inputs({{"H0", 67.4}, {"Om", 0.315}, {"z", 0.0}}));
  NativeOutcome absent = solve_procedure("critical_density", number_inputs({{"H0", 67.4}, {"Om", 0.315}}));
  ASSERT_TRUE(std::holds_alternative<NativeSolved>(absent)) << outcome_text(absent);
  EXPECT_EQ(std::get<NativeSolved>(absent).residual, 0.0);
  EXPECT_EQ(test::solved_numbers(given), test::solved_numbers(absent));
}

// ---------------------------------------------------------------------------------------------
// Refusals of the integrating procedures (the closed-form ones are in the oracle table)

TEST(CosmologyRefusals, FirstFailingTestGivesTheMessage) {
  struct Case {
    const char* key;
    Inputs inputs;
    const char* message;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"cosmological_distances", {{"z", 0.0}, {"H0", 70.0}, {"Om", 0.3}}, kZPositive},
      {"cosmological_distances", {{"z", -0.5}, {"H0", 70.0}, {"Om", 0.3}}, kZRange},
      {"cosmological_distances", {{"z", 1100.5}, {"H0", 70.0}, {"Om", 0.3}}, kZRange},
      {"cosmological_distances", {{"z", -1.0}, {"H0", 0.5}, {"Om", 1.5}}, kH0Range},
      {"comoving_volume", {{"z", 0.0}, {"H0", 70.0}, {"Om", 0.3}}, kZPositive},
      {"comoving_volume", {{"z", -1.0}, {"H0", 70.0}, {"Om", 1.5}}, kOmRange},
      {"angular_size_at_redshift", {{"z", 0.0}, {"H0", 70.0}, {"Om", 0.3}, {"D", -1.0}}, kZPositive},
      {"angular_size_at_redshift", {{"z", -1.0}, {"H0", 1000.5}, {"Om", 0.0}, {"D", -1.0}}, kH0Range},
      {"angular_size_at_redshift", {{"z", 1.0}, {"H0", 70.0}, {"Om", 0.3}, {"D", 0.0}}, "the size must be a positive number"},
      {"angular_size_at_redshift", {{"z", 1.0}, {"H0", 70.0}, {"Om", 0.3}, {"D", -1.0}}, "the size must be a positive number"},
      {"angular_size_at_redshift", {{"z", 1.0}, {"H0", 70.0}, {"Om", 0.3}, {"D", inf}}, "the size must be a positive number"},
      {"angular_size_at_redshift", {{"z", 1.0}, {"H0", 70.0}, {"Om", 0.3}, {"D", kNaN}}, "the size must be a positive number"},
      {"age_at_redshift", {{"z", -1.0}, {"H0", 70.0}, {"Om", 0.3}}, kZRange},
      {"age_at_redshift", {{"z", 1100.0000000000002}, {"H0", 70.0}, {"Om", 0.3}}, kZRange},
      {"age_at_redshift", {{"z", 3.0}, {"H0", 70.0}, {"Om", 0.0}}, kOmRange},
      {"age_at_redshift", {{"z", 3.0}, {"H0", kNaN}, {"Om", 0.0}}, kH0Range},
      {"lookback_time", {{"z", 0.0}, {"H0", 70.0}, {"Om", 0.3}}, kZPositive},
      {"lookback_time", {{"z", -1.0}, {"H0", 70.0}, {"Om", 0.3}}, kZRange},
      {"lookback_time", {{"z", 1.0}, {"H0", 70.0}, {"Om", 1.0000000000000002}}, kOmRange},
  };
  for (const Case& c : cases) {
    NativeOutcome outcome = solve_procedure(c.key, inputs_of(c.inputs));
    const auto* invalid = std::get_if<NativeInvalid>(&outcome);
    ASSERT_NE(invalid, nullptr) << c.key << ": " << outcome_text(outcome);
    EXPECT_EQ(invalid->message, c.message) << c.key;
  }
}

TEST(CosmologyRefusals, RangeEndsAreAccepted) {
  const std::vector<Inputs> inputs = {
      {{"z", 1100.0}, {"H0", 1.0}, {"Om", 0.01}},
      {{"z", 1e-12}, {"H0", 1000.0}, {"Om", 1.0}},
  };
  for (const char* key : {"cosmological_distances", "comoving_volume", "age_at_redshift", "lookback_time"}) {
    for (const auto& in : inputs) {
      NativeOutcome outcome = solve_procedure(key, inputs_of(in));
      ASSERT_TRUE(std::holds_alternative<NativeSolved>(outcome)) << key << ": " << outcome_text(outcome);
      EXPECT_EQ(std::get<NativeSolved>(outcome).residual, 0.0) << key;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Work budget: the quadratures charge every operation of their integrands

struct BudgetCase {
  const char* key;
  Inputs inputs;
};

const std::vector<BudgetCase>& budget_cases() {
  static const std::vector<BudgetCase> cases = {
      {"age_at_redshift", {{"z", 3.0}, {"H0", 70.0}, {"Om", 0.3}}},
      {"lookback_time", {{"z", 3.0}, {"H0", 70.0}, {"Om", 0.3}}},
      {"cosmological_distances", {{"z", 3.0}, {"H0", 70.0}, {"Om", 0.3}}},
  };
  return cases;
}

// The steps one computation of the procedure charges.
uint64_t steps_of_one_computation(const ProcRow& row, const InputMap& inputs) {
  std::vector<PyValue> args;
  for (const Param& p : row.inputs()) args.push_back(input_to_value(*inputs.find(p.symbol)));
  const uint64_t before = work_budget().work_steps;
  PyResult<PyValue> r = row.compute(args);
  EXPECT_TRUE(r.ok());
  return work_budget().work_steps - before;
}

// Solves the case under a work limit of share times the steps of one computation.
NativeOutcome solve_with_limit(const BudgetCase& c, double share) {
  const InputMap inputs = inputs_of(c.inputs);
  const ProcRow* row = find_procedure_row(c.key);
  if (row == nullptr) {
    ADD_FAILURE() << "no row " << c.key;
    return NativeNone{};
  }
  const uint64_t steps = steps_of_one_computation(*row, inputs);
  EXPECT_GT(steps, 100u) << c.key << ": the integrand's operations are charged";
  work_bound_begin(uint64_t(double(steps) * share));
  NativeOutcome outcome = solve_procedure(c.key, inputs);
  EXPECT_TRUE(work_bound_end()) << c.key;
  return outcome;
}

TEST(CosmologyWorkBudget, ALimitHitInTheFirstComputationGivesNoAnswer) {
  for (const BudgetCase& c : budget_cases()) {
    NativeOutcome outcome = solve_with_limit(c, 0.5);
    EXPECT_TRUE(std::holds_alternative<NativeNone>(outcome)) << c.key << ": " << outcome_text(outcome);
  }
}

TEST(CosmologyWorkBudget, ALimitHitInTheCheckWithholdsTheAnswer) {
  for (const BudgetCase& c : budget_cases()) {
    NativeOutcome outcome = solve_with_limit(c, 1.5);
    const auto* solved = std::get_if<NativeSolved>(&outcome);
    ASSERT_NE(solved, nullptr) << c.key << ": " << outcome_text(outcome);
    EXPECT_TRUE(std::isnan(solved->residual)) << c.key << ": a NaN residual is never accepted";
    EXPECT_FALSE(solved->outputs.empty());
  }
}

TEST(CosmologyWorkBudget, ARequestWhoseCheckRunsOutOfWorkIsNotAnswered) {
  const BudgetCase& age = budget_cases()[0];
  const ProcRow* row = find_procedure_row(age.key);
  ASSERT_NE(row, nullptr);
  const uint64_t steps = steps_of_one_computation(*row, inputs_of(age.inputs));
  work_bound_begin(steps + steps / 2);
  const std::string text =
      solve_request_json(astronomy_model(), R"({"key": "age_at_redshift", "inputs": {"z": 3, "H0": 70, "Om": 0.3}})");
  EXPECT_TRUE(work_bound_end());
  auto answer = json_read(text);
  ASSERT_TRUE(answer.ok()) << text;
  EXPECT_EQ(answer.value().find("outcome")->as_string(), "INTERNAL_ERROR") << text;
  EXPECT_EQ(answer.value().find("message")->as_string(),
            "I computed a value but it did not pass the checks, so I am not showing it.");
}

// ---------------------------------------------------------------------------------------------
// Documented examples end to end

TEST(CosmologyExamples, DocumentedExamplesAnswerEndToEnd) {
  const std::vector<Example> examples = {
      {"cosmological_distances", R"("z": 3, "H0": 70, "Om": 1)",
       {{"D_C", 1.3215183810725604e+26},
        {"D_C_Mpc", 4282.7494},
        {"D_L_Mpc", 17130.9976},
        {"D_A_Mpc", 1070.68735},
        {"mu", 46.16891327120817},
        {"D_L", 5.2860735242902416e+26}},
       Agreement::TwelveDigits},
      {"comoving_volume", R"("z": 3, "H0": 70, "Om": 1)",
       {{"V", 9.667367618466367e+78}, {"V_Gpc3", 329.0459865995248}},
       Agreement::TwelveDigits},
      {"angular_size_at_redshift", R"("z": 3, "H0": 70, "Om": 1, "D": "1 Mpc")",
       {{"theta_arcsec", 192.64709370769754}, {"scale_kpc_per_arcsec", 5.190838754709142}, {"D_A_Mpc", 1070.68735}},
       Agreement::TwelveDigits},
      {"critical_density", R"("H0": 70, "Om": 0.3)",
       {{"H_z", 70.0}, {"rho_c", 9.20387392297e-27}, {"n_H", 5.50266248468}}},
      {"age_at_redshift", R"("z": 3, "H0": 70, "Om": 1)",
       {{"age", 3.673425692251628e+16}, {"age_Gyr", 1.1640383591437966}, {"age_now_Gyr", 9.312306873150373}},
       Agreement::TwelveDigits},
      {"lookback_time", R"("z": 3, "H0": 70, "Om": 1)",
       {{"t_L", 2.5713979845761392e+17}, {"t_L_Gyr", 8.148268514006576}},
       Agreement::TwelveDigits},
      {"redshift_at_lookback_time", R"("t": "8 Gyr", "H0": 70, "Om": 0.3)",
       {{"z", 1.07467287505}, {"age_now_Gyr", 13.4669839471}}},
      {"redshift_from_wavelengths", R"("lam_obs": "1312.56 nm", "lam_rest": "656.28 nm")",
       {{"z", 1.0}, {"v", 179875474.8}, {"beta", 0.6}, {"d_lambda", 6.5628e-07}}},
      {"recession_velocity_from_redshift", R"("z": 1)", {{"v", 179875474.8}, {"beta", 0.6}, {"v_cz", 299792458.0}}},
      {"comoving_volume", R"("z": 0, "H0": 70, "Om": 0.3)", {}, Agreement::Exact, "INVALID_INPUT",
       "Comoving volume out to a redshift: the redshift must be positive."},
      {"critical_density", R"("H0": 70, "Om": 0.3, "z": -2)", {}, Agreement::Exact, "INVALID_INPUT",
       "Hubble parameter and critical density: the redshift must lie between 0 and 1100."},
      {"lookback_time", R"("z": -1, "H0": 70, "Om": 0.3)", {}, Agreement::Exact, "INVALID_INPUT",
       "Lookback time to a redshift: the redshift must lie between 0 and 1100."},
      {"age_at_redshift", R"("z": 3, "H0": 70, "Om": 0)", {}, Agreement::Exact, "INVALID_INPUT",
       "Age of the universe at a redshift: Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - "
       "Omega_m)."},
      {"redshift_at_lookback_time", R"("t": "30 Gyr", "H0": 70, "Om": 0.3)", {}, Agreement::Exact, "INVALID_INPUT",
       "Redshift at a given lookback time: the lookback time must be shorter than the age of the universe."},
      {"recession_velocity_from_redshift", R"("z": -1)", {}, Agreement::Exact, "INVALID_INPUT",
       "Radial velocity from a Doppler redshift: the redshift must lie between -1 (excluded) and 10000."},
  };
  for (const Example& ex : examples) test::expect_example(ex);
}

}  // namespace
}  // namespace astronomy
