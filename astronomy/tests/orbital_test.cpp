// The 15 orbital procedures: the independent Python oracle on random inputs, and the properties
// that the methods promise, each procedure run through its row of the procedure table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procedure_frame.h"
#include "py_text.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::parse_double;
using test::parse_pairs;
using test::read_table;

constexpr double kPiValue = 3.141592653589793;
constexpr double kG = 6.6743e-11;

using Inputs = std::vector<std::pair<std::string, double>>;
using Outputs = std::vector<std::pair<std::string, PyValue>>;

// The procedure of the key on float inputs by name, an absent optional input at its default, as
// the solver calls it.
PyResult<PyValue> compute(std::string_view key, const Inputs& given) {
  const ProcRow* row = find_procedure_row(key);
  EXPECT_NE(row, nullptr) << key;
  if (row == nullptr || row->compute == nullptr) return value_error("no procedure");
  std::vector<PyValue> args;
  for (const Param& param : row->inputs()) {
    auto it = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == param.symbol; });
    if (it != given.end()) {
      args.push_back(lit(it->second));
    } else {
      EXPECT_NE(param.fallback, Default::Required) << key << " needs " << param.symbol;
      ZU_TRY(PyValue fallback, default_value(param.fallback));
      args.push_back(std::move(fallback));
    }
  }
  return row->compute(std::span<PyValue>(args));
}

// The outputs dict of a procedure in its order; a test failure when it refuses.
Outputs outputs_of(std::string_view key, const Inputs& given) {
  PyResult<PyValue> result = compute(key, given);
  Outputs out;
  EXPECT_TRUE(result.ok()) << key << ": " << (result.ok() ? "" : result.error().message);
  if (!result.ok()) return out;
  EXPECT_TRUE(result.value().is(Kind::Dict)) << key;
  ReadBorrow<SharedDict> items(result.value().as_dict());
  for (const auto& [name, value] : items.items()) out.emplace_back(py_str(name), value);
  return out;
}

std::vector<std::string> names_of(const Outputs& outputs) {
  std::vector<std::string> names;
  for (const auto& [name, value] : outputs) names.push_back(name);
  return names;
}

// The float outputs by name, in order.
std::vector<std::pair<std::string, double>> floats_of(std::string_view key, const Inputs& given) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [name, value] : outputs_of(key, given)) {
    EXPECT_TRUE(value.is(Kind::Float)) << key << " " << name;
    out.emplace_back(name, value.as_float());
  }
  return out;
}

double output(const std::vector<std::pair<std::string, double>>& outputs, const std::string& name) {
  for (const auto& [n, x] : outputs)
    if (n == name) return x;
  ADD_FAILURE() << "no output " << name;
  return std::numeric_limits<double>::quiet_NaN();
}

// The message of the procedure's refusal; a test failure when it does not refuse.
std::string refusal(std::string_view key, const Inputs& given) {
  PyResult<PyValue> result = compute(key, given);
  EXPECT_FALSE(result.ok()) << key << " accepted its inputs";
  if (result.ok()) return {};
  EXPECT_EQ(result.error().kind, ErrKind::Value) << key;
  return result.error().message;
}

// ---------------------------------------------------------------------------------------------
// Oracle

TEST(OrbitalOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const auto rows = read_table("orbital_oracle.tsv");
  ASSERT_GT(rows.size(), 500u);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    keys.insert(row[0]);
    Inputs inputs;
    for (const auto& [name, text] : parse_pairs(row[1])) inputs.emplace_back(name, parse_double(text));
    if (row[2][0] == '!') {
      EXPECT_EQ(refusal(row[0], inputs), row[2].substr(1));
      continue;
    }
    const Outputs got = outputs_of(row[0], inputs);
    const auto expected = parse_pairs(row[2]);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& [name, text] = expected[i];
      const PyValue& value = got[i].second;
      EXPECT_EQ(got[i].first, name);
      if (text == "True" || text == "False") {
        ASSERT_TRUE(value.is(Kind::Bool)) << name;
        EXPECT_EQ(value.as_bool(), text == "True") << name;
      } else {
        ASSERT_TRUE(value.is(Kind::Float)) << name;
        EXPECT_EQ(value.as_float(), parse_double(text)) << name;
      }
    }
  }
  EXPECT_EQ(keys.size(), 15u);
}

// ---------------------------------------------------------------------------------------------
// Orbit state and Kepler's equation

// The same position a whole number of periods later: the mean anomaly is reduced to one turn.
TEST(OrbitalKepler, PositionRepeatsAfterWholePeriods) {
  struct Case {
    double M, a, e, fraction;
  };
  const Case cases[] = {{1.4982e10, 1.0, 0.0, 0.3},
                        {5.972e24, 7e6, 0.3, 0.45},
                        {1.988409870698051e30, 1.5e11, 0.7, 0.8},
                        {1.988409870698051e30, 5e12, 0.95, 0.1},
                        {1.9e27, 4e8, 0.985, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    const double period = 2 * kPiValue * std::sqrt(c.a * c.a * c.a / (kG * c.M));
    const double t = c.fraction * period;
    const auto first = floats_of("kepler_position_at_time", {{"M", c.M}, {"a", c.a}, {"e", c.e}, {"t", t}});
    for (double turns : {1.0, 3.0}) {
      const auto later =
          floats_of("kepler_position_at_time", {{"M", c.M}, {"a", c.a}, {"e", c.e}, {"t", t + turns * period}});
      ASSERT_EQ(later.size(), first.size());
      for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(later[i].second, first[i].second, 1e-9 * std::fabs(first[i].second)) << first[i].first;
    }
    // The distance lies between the apsides, the angles within one turn.
    const double r = output(first, "r");
    EXPECT_GE(r, c.a * (1 - c.e) * (1 - 1e-12));
    EXPECT_LE(r, c.a * (1 + c.e) * (1 + 1e-12));
    for (const char* angle : {"mean_anomaly", "E", "nu"}) {
      EXPECT_GE(output(first, angle), 0.0);
      EXPECT_LT(output(first, angle), 360.0);
    }
  }
}

// At periapsis the mean anomaly is exactly 0; the bracketed solver never takes the root at its
// lower end, so E and nu come out as tiny positive angles.
TEST(OrbitalKepler, AtPeriapsisTheMeanAnomalyIsZeroAndTheOthersTiny) {
  const auto out = floats_of("kepler_position_at_time", {{"M", 1.4982e10}, {"a", 1.0}, {"e", 0.5}, {"t", 0.0}});
  EXPECT_EQ(output(out, "mean_anomaly"), 0.0);
  EXPECT_GT(output(out, "E"), 0.0);
  EXPECT_LT(output(out, "E"), 1e-12);
  EXPECT_GT(output(out, "nu"), 0.0);
  EXPECT_LT(output(out, "nu"), 1e-12);
  EXPECT_EQ(output(out, "r"), 0.5);
}

TEST(OrbitalKepler, TimeOfFlightRunsForwardThroughPeriapsis) {
  for (double e : {0.0, 0.2, 0.6, 0.95}) {
    SCOPED_TRACE(e);
    auto flight = [&](double nu1, double nu2) {
      return floats_of("time_of_flight", {{"M", 5.972e24}, {"a", 2.4e7}, {"e", e}, {"nu1", nu1}, {"nu2", nu2}});
    };
    // From apoapsis to periapsis and back is half the period each way.
    for (const auto& out : {flight(kPiValue, 0.0), flight(0.0, kPiValue)})
      EXPECT_NEAR(output(out, "dt") / output(out, "P"), 0.5, 1e-9);
    // Past periapsis the body moves fastest.
    const double through_periapsis = output(flight(1.5 * kPiValue, 0.5 * kPiValue), "dt");
    const double through_apoapsis = output(flight(0.5 * kPiValue, 1.5 * kPiValue), "dt");
    if (e > 0) {
      EXPECT_LT(through_periapsis, through_apoapsis);
    }
    EXPECT_NEAR(through_periapsis + through_apoapsis, output(flight(0.5 * kPiValue, 1.5 * kPiValue), "P"),
                1e-9 * through_apoapsis);
    // A negative anomaly counts back from a whole turn.
    EXPECT_EQ(flight(-0.5 * kPiValue, 1.0), flight(1.5 * kPiValue, 1.0));
  }
  const auto out =
      floats_of("time_of_flight", {{"M", 5.972e24}, {"a", 2.4e7}, {"e", 0.3}, {"nu1", 0.25}, {"nu2", 2.5}});
  // dt_days comes from the unrounded dt.
  EXPECT_NEAR(output(out, "dt_days") * 86400, output(out, "dt"), 1e-11 * output(out, "dt"));
}

TEST(OrbitalKepler, TheTwoAnomaliesMustDifferModuloAWholeTurn) {
  const double pairs[][2] = {{1.0, 1.0}, {0.0, 2 * kPiValue}, {-kPiValue, kPiValue}, {1.0, 1.0 + 5e-13}};
  for (const auto& p : pairs) {
    EXPECT_EQ(refusal("time_of_flight", {{"M", 5.972e24}, {"a", 2.4e7}, {"e", 0.3}, {"nu1", p[0]}, {"nu2", p[1]}}),
              "the two true anomalies must differ");
  }
}

TEST(OrbitalState, CircularSpeedGivesAZeroEccentricityAndEqualApsides) {
  const double cases[][2] = {{5.972e24, 6.678e6}, {1.988409870698051e30, 1.495978707e11}, {1.4982e10, 1.0}};
  for (const auto& c : cases) {
    const double M = c[0], r = c[1];
    const double v = std::sqrt(kG * M / r);
    const auto out = floats_of("orbit_from_state", {{"M", M}, {"r", r}, {"v", v}});
    EXPECT_EQ(output(out, "e"), 0.0);
    EXPECT_EQ(output(out, "rp"), output(out, "ra"));
    EXPECT_EQ(output(out, "rp"), output(out, "a"));
    EXPECT_NEAR(output(out, "a"), r, 1e-11 * r);
    // Half the potential energy, negative.
    EXPECT_NEAR(output(out, "energy"), -0.5 * v * v, 1e-11 * v * v);
  }
}

TEST(OrbitalState, TheFlightPathAngleDefaultsToHorizontal) {
  const Inputs without = {{"M", 5.972e24}, {"r", 7e6}, {"v", 8000.0}};
  const Inputs with = {{"M", 5.972e24}, {"r", 7e6}, {"v", 8000.0}, {"gamma", 0.0}};
  EXPECT_EQ(floats_of("orbit_from_state", without), floats_of("orbit_from_state", with));
  // At the escape speed exactly (s = 2) the orbit is refused; just below it is bound.
  EXPECT_EQ(refusal("orbit_from_state", {{"M", 1.4982e10}, {"r", 1.0}, {"v", 2.0}}),
            "the orbit is not bound (the speed is at or above the escape speed)");
  EXPECT_EQ(refusal("orbit_from_state", {{"M", 0.0}, {"r", 1.0}, {"v", 5.0}, {"gamma", 2.0}}),
            "the central mass, the distance and the speed must be a positive number");
}

// ---------------------------------------------------------------------------------------------
// Manoeuvres

TEST(OrbitalManoeuvres, APlaneChangeOfZeroIsTheSpeedDifference) {
  const double cases[][3] = {{3000.0, 4000.5, 1000.5}, {7654.321, 1234.5, 6419.821}, {42.0, 42.0, 0.0}};
  for (const auto& c : cases) {
    const auto out = floats_of("plane_change_delta_v", {{"v1", c[0]}, {"v2", c[1]}, {"di", 0.0}});
    EXPECT_EQ(output(out, "dv"), c[2]);
  }
  // Reversing the velocity: the two speeds add.
  const auto reversed = floats_of("plane_change_delta_v", {{"v1", 3000.0}, {"v2", 4000.5}, {"di", kPiValue}});
  EXPECT_EQ(output(reversed, "dv"), 7000.5);
}

TEST(OrbitalManoeuvres, ApsidesAndTransfersAtTheirLimits) {
  // A circular orbit: equal apsides give equal speeds.
  const auto circle = floats_of("apsis_speeds", {{"rp", 7e6}, {"ra", 7e6}, {"M", 5.972e24}});
  EXPECT_EQ(output(circle, "e"), 0.0);
  EXPECT_EQ(output(circle, "a"), 7e6);
  EXPECT_EQ(output(circle, "vp"), output(circle, "va"));
  // Positivity is tested before the order of the apsides.
  EXPECT_EQ(refusal("apsis_speeds", {{"rp", 3.0}, {"ra", 1.0}, {"M", 0.0}}),
            "the periapsis and apoapsis distances and the central mass must be a positive number");
  // Radii one part in 1e9 apart count as one orbit; a larger difference is a transfer.
  EXPECT_EQ(refusal("hohmann_transfer", {{"r1", 1e9}, {"r2", 1e9 + 1}, {"M", 5.972e24}}),
            "the two orbits must have different radii");
  const auto close = floats_of("hohmann_transfer", {{"r1", 1e9}, {"r2", 1e9 + 2}, {"M", 5.972e24}});
  EXPECT_GT(output(close, "dv"), 0.0);
  // Inwards and outwards cost the same burns in the other order.
  const auto out = floats_of("hohmann_transfer", {{"r1", 7e6}, {"r2", 4.2e7}, {"M", 5.972e24}});
  const auto in = floats_of("hohmann_transfer", {{"r1", 4.2e7}, {"r2", 7e6}, {"M", 5.972e24}});
  EXPECT_EQ(output(out, "dv1"), output(in, "dv2"));
  EXPECT_EQ(output(out, "dv2"), output(in, "dv1"));
  EXPECT_EQ(output(out, "t_transfer"), output(in, "t_transfer"));
  // Without an excess speed the departure speed is the escape speed.
  const auto escape = floats_of("escape_delta_v", {{"M", 5.972e24}, {"r", 6.678e6}});
  EXPECT_EQ(escape, floats_of("escape_delta_v", {{"M", 5.972e24}, {"r", 6.678e6}, {"v_inf", 0.0}}));
  EXPECT_NEAR(output(escape, "v_depart"), std::sqrt(2.0) * output(escape, "v_circ"),
              1e-11 * output(escape, "v_depart"));
}

// ---------------------------------------------------------------------------------------------
// Exoplanets

TEST(OrbitalTransits, GrazingStartsJustBeyondOneMinusK) {
  struct Case {
    double Rp, Rs;
  };
  for (const Case c : {Case{1.0, 4.0}, Case{71492000.0, 695700000.0}, Case{3.0, 7.0}}) {
    const double k = c.Rp / c.Rs;
    const double edge = 1 - k;
    auto depth_at = [&](double b) { return outputs_of("transit_depth", {{"Rp", c.Rp}, {"Rs", c.Rs}, {"b", b}}); };
    const auto inside = depth_at(edge);
    ASSERT_EQ(inside.size(), 4u);
    EXPECT_EQ(inside[3].first, "grazing");
    EXPECT_FALSE(inside[3].second.as_bool());
    // Wholly inside the disk the depth is k squared.
    EXPECT_NEAR(inside[0].second.as_float(), k * k, 1e-11 * k * k);
    const auto beyond = depth_at(std::nextafter(edge, 2.0));
    ASSERT_EQ(beyond.size(), 4u);
    EXPECT_TRUE(beyond[3].second.as_bool());
    // The depth falls towards 0 as the planet leaves the disk.
    const auto leaving = depth_at(std::nextafter(1 + k, 0.0));
    ASSERT_EQ(leaving.size(), 4u);
    EXPECT_TRUE(leaving[3].second.as_bool());
    EXPECT_LT(leaving[0].second.as_float(), 1e-6 * k * k);
    EXPECT_EQ(refusal("transit_depth", {{"Rp", c.Rp}, {"Rs", c.Rs}, {"b", 1 + k}}),
              "no transit: the impact parameter must satisfy 0 <= b < 1 + Rp/Rs");
  }
  // The radii are judged before the impact parameter.
  EXPECT_EQ(refusal("transit_depth", {{"Rp", 2.0}, {"Rs", 2.0}, {"b", -1.0}}),
            "the planet must be smaller than the star");
}

// A full transit lists T14, T23, T14_h, b; a grazing one has no T23 at all.
TEST(OrbitalTransits, DurationOrdersItsOutputsAndLeavesOutTheFullPhaseOfAGrazingTransit) {
  const double a = 20.0, Rs = 0.9, Rp = 0.1;
  const double k = Rp / Rs;
  auto at_impact = [&](double b) {
    const double i = std::acos(b * Rs / a);
    return names_of(outputs_of("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", i}}));
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(at_impact(0.5), (Names{"T14", "T23", "T14_h", "b"}));
  EXPECT_EQ(at_impact(1.0), (Names{"T14", "T14_h", "b"}));
  EXPECT_EQ(at_impact(1 + k - 1e-6), (Names{"T14", "T14_h", "b"}));
  // An edge-on orbit reads as a central transit, b exactly 0.
  const auto edge_on =
      floats_of("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", kPiValue / 2}});
  EXPECT_EQ(output(edge_on, "b"), 0.0);
  EXPECT_LT(output(edge_on, "T23"), output(edge_on, "T14"));
  EXPECT_EQ(refusal("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", 0.1}}),
            "the planet does not transit (impact parameter b >= 1 + Rp/Rs)");
  EXPECT_EQ(refusal("transit_duration", {{"P", 1000.0}, {"a", 1.0}, {"Rs", Rs}, {"Rp", Rp}, {"i", 1.0}}),
            "the orbit radius must exceed the sum of the two radii");
}

// Without e and i the wobble is that of a circular edge-on orbit; without A the planet is black.
TEST(OrbitalExoplanets, OptionalInputsTakeTheirDefaults) {
  const Inputs bare = {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}};
  const Inputs stated = {
      {"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"e", 0.0}, {"i", kPiValue / 2}};
  EXPECT_EQ(floats_of("radial_velocity_semi_amplitude", bare), floats_of("radial_velocity_semi_amplitude", stated));
  // 180 degrees is accepted (the wobble vanishes up to sin(pi)), 0 is not.
  const auto retrograde = floats_of("radial_velocity_semi_amplitude",
                                    {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"i", kPiValue}});
  EXPECT_LT(std::fabs(output(retrograde, "K")), 1e-12);
  EXPECT_EQ(refusal("radial_velocity_semi_amplitude",
                    {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"i", 0.0}}),
            "the inclination must lie between 0 (excluded) and 180 degrees");
  const Inputs albedo_free = {{"T_star", 5772.0}, {"R_star", 695700000.0}, {"a", 1.495978707e11}};
  const Inputs albedo_zero = {{"T_star", 5772.0}, {"R_star", 695700000.0}, {"a", 1.495978707e11}, {"A", 0.0}};
  EXPECT_EQ(floats_of("planet_equilibrium_temperature", albedo_free),
            floats_of("planet_equilibrium_temperature", albedo_zero));
  // The albedo is judged before the distance.
  EXPECT_EQ(refusal("planet_equilibrium_temperature", {{"T_star", 1000.0}, {"R_star", 2.0}, {"a", 1.0}, {"A", 1.5}}),
            "the Bond albedo A must satisfy 0 <= A < 1");
}

// ---------------------------------------------------------------------------------------------
// Gravitation and binaries

TEST(OrbitalBinaries, TheHeavierStarHasTheSmallerOrbit) {
  const auto out = floats_of("binary_star_masses", {{"P", 3.15576e8}, {"a1", 3e11}, {"a2", 9e11}});
  EXPECT_NEAR(output(out, "M1_Msun") / output(out, "M2_Msun"), 3.0, 1e-11);
  EXPECT_NEAR(output(out, "M1_Msun") + output(out, "M2_Msun"), output(out, "M_total_Msun"),
              1e-11 * output(out, "M_total_Msun"));
}

}  // namespace
}  // namespace astronomy
