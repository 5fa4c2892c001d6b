// The plasma procedures: every procedure against the independent Python oracle to the last digit
// (refusals in their order included), the default species, divisors that underflow, and the
// documented examples end to end.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cosmo_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::Agreement;
using test::Example;
using test::outcome_text;
using test::table_inputs;

TEST(PlasmaOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const std::set<std::string> keys = test::expect_table("cosmo_plasma_oracle.tsv", Agreement::Exact);
  EXPECT_EQ(keys.size(), 12u);
}

// The cold-plasma lower hybrid frequency against the 40-digit reference, from tenuous plasmas
// (omega_pi / omega_ci = 1e-2, where it stays at omega_ci) to dense ones (1e3, where it nears
// sqrt(omega_ci omega_ce)), at fields from 1 nT to 10 T.
TEST(PlasmaLowerHybrid, AgreesWithTheColdPlasmaFormulaFromTenuousToDensePlasmas) {
  const std::set<std::string> keys = test::expect_table("plasma_lower_hybrid.tsv", Agreement::TwelveDigits);
  EXPECT_EQ(keys, std::set<std::string>{"lower_hybrid_frequency"});
}

// The solver and the check both stand in "electron" for an absent species.
TEST(PlasmaSpecies, WithoutAParticleTheElectronIsMeant) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"plasma_frequency", "n=1e12"},
      {"gyrofrequency", "B=0.5"},
      {"gyroradius", "B=5e-9;v_perp=4e5"},
      {"inertial_length", "n=5e6"},
      {"thermal_speed", "T=1e6;convention=$mean"},
  };
  for (const auto& [key, inputs] : cases) {
    SCOPED_TRACE(key);
    NativeOutcome absent = solve_procedure(key, table_inputs(inputs));
    NativeOutcome electron = solve_procedure(key, table_inputs(inputs + ";particle=$electron"));
    NativeOutcome proton = solve_procedure(key, table_inputs(inputs + ";particle=$proton"));
    ASSERT_TRUE(std::holds_alternative<NativeSolved>(absent)) << outcome_text(absent);
    EXPECT_EQ(std::get<NativeSolved>(absent).residual, 0.0);
    EXPECT_EQ(test::solved_numbers(absent), test::solved_numbers(electron));
    EXPECT_NE(test::solved_numbers(absent), test::solved_numbers(proton));
  }
}

// A positive input so small that a divisor underflows to zero makes the division fail, and the
// inputs are refused: the result lies beyond the range of doubles, no defect of the procedure.
TEST(PlasmaUnderflow, ADivisorThatUnderflowsRefusesTheInputs) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"inertial_length", "n=1e-300"},         // omega_p = 0, then c / omega_p
      {"debye_length", "T=1e5;n=1e-300"},      // (n e) e = 0
      {"plasma_beta", "T=1e5;n=5e6;B=1e-170"}, // B B = 0
      {"alfven_speed", "B=5e-9;n=1e-300"},     // mu0 n (m_p + m_e) = 0
      {"gyrofrequency", "B=1e-310"},           // omega_c = 0, then 2 pi / omega_c
  };
  for (const auto& [key, inputs] : cases) {
    NativeOutcome outcome = solve_procedure(key, table_inputs(inputs));
    EXPECT_EQ(outcome_text(outcome),
              "Invalid: the result is beyond the range of numbers this program computes with")
        << key;
  }
}

TEST(PlasmaExamples, DocumentedExamplesAnswerEndToEnd) {
  const std::vector<Example> examples = {
      {"plasma_frequency", R"("n": "1e12 m^-3")", {{"omega_p", 56414602.2543}, {"f_p", 8978662.81133}}},
      {"upper_hybrid_frequency", R"("B": "1 T", "n": "1e18 m^-3")",
       {{"omega_uh", 184708109097.0}, {"f_uh", 29397208592.0}}},
      {"lower_hybrid_frequency", R"("B": "1 T", "n": "1e18 m^-3")",
       {{"omega_lh", 1256642738.11}, {"f_lh", 200000903.471}}},
      {"gyrofrequency", R"("B": "1 T", "particle": "proton")",
       {{"omega_c", 95788331.43}, {"f_c", 15245186.4376}, {"T_c", 6.55944749572e-08}}},
      {"gyroradius", R"("B": "5 nT", "v_perp": "400 km/s", "particle": "proton")",
       {{"r_L", 835174.794317}, {"r_L_km", 835.174794317}, {"r_L_nm", 835174794317000.0}}},
      {"inertial_length", R"("n": "5 cm^-3", "particle": "proton")", {{"d", 101835.351059}, {"d_km", 101.835351059}}},
      {"debye_length", R"("T": "1e5 K", "n": "1e18 m^-3")",
       {{"lambda_D", 2.18225558021e-05}, {"lambda_D_nm", 21822.5558021}}},
      {"debye_number", R"("T": "1e6 K", "n": "1e15 m^-3")", {{"N_D", 43531681.9403}, {"lambda_D", 0.00218225558021}}},
      {"plasma_beta", R"("T": "1e5 K", "n": "5 cm^-3", "B": "5 nT")",
       {{"beta", 0.693989880802}, {"p_thermal", 6.903245e-12}, {"p_magnetic", 9.94718394456e-12}}},
      {"magnetic_pressure", R"("B": "1 T")",
       {{"p_B", 397887.357782}, {"energy_density", 397887.357782}, {"p_B_nPa", 397887357782000.0}}},
      {"alfven_speed", R"("B": "5 nT", "n": "5 cm^-3")", {{"v_A", 48759.9158597}, {"v_A_km_s", 48.7599158597}}},
      {"thermal_speed", R"("T": "1e6 K", "convention": "rms", "particle": "proton")", {{"v_th", 157363.271562}}},
      {"debye_length", R"("T": "1e5 K", "n": "0 m^-3")", {}, Agreement::Exact, "INVALID_INPUT",
       "Debye length: the temperature and the density must be a positive number."},
      {"debye_number", R"("T": "-1 K", "n": "1e15 m^-3")", {}, Agreement::Exact, "INVALID_INPUT",
       "Number of particles in a Debye sphere: the temperature and the density must be a positive number."},
      {"gyrofrequency", R"("B": "-1 T")", {}, Agreement::Exact, "INVALID_INPUT",
       "Gyrofrequency (cyclotron frequency): the field must be a positive number."},
      {"gyroradius", R"("B": "5 nT", "v_perp": "2e8 m/s")", {}, Agreement::Exact, "INVALID_INPUT",
       "Gyroradius (Larmor radius): the speed must be well below c (v < 0.1 c) for the non-relativistic gyroradius."},
  };
  for (const Example& ex : examples) test::expect_example(ex);
}

}  // namespace
}  // namespace astronomy
