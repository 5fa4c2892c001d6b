// The 15 orbital procedures: the independent Python oracle on random inputs, the documented
// worked examples and refusals end to end (inputs in the units the examples state), and the
// properties that the methods promise. Every procedure runs through the model's native solver,
// so each solved case also passes the check by recomputation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "procedures.h"
#include "runtime/json.h"
#include "test_support.h"

namespace astronomy {
namespace {

using namespace zu;
using test::parse_double;
using test::parse_pairs;
using test::read_table;

// Angles handed straight to the solver in this file are in radians, so pi / 2 is an edge-on orbit
// and pi is apoapsis. The angles that kepler_position_at_time returns are in degrees.
constexpr double kPiValue = 3.141592653589793;
// This must be the same gravitational constant that the solver uses. The circular-speed test
// builds v from it and expects an eccentricity of exactly 0; a relative change of 1e-6 here would
// show up there as an e of about 1e-6.
constexpr double kG = 6.6743e-11;

using NamedInputs = std::vector<std::pair<std::string, double>>;
using Outputs = std::vector<std::pair<std::string, JsonValue>>;

// The native solver's outcome for float inputs by name.
NativeOutcome solve(std::string_view key, const NamedInputs& given) {
  // CoercedInput::number takes the plain double, so no unit is read on this road. The caller has
  // to give SI values and radians. An input that is not listed stays out of the map, which is how
  // the tests reach the defaults.
  InputMap map;
  for (const auto& [name, x] : given) map.set(name, CoercedInput::number(x));
  return solve_procedure(key, map);
}

// The outputs of a solved procedure in their order; a test failure unless the procedure solved
// its inputs and the check agreed exactly.
Outputs outputs_of(std::string_view key, const NamedInputs& given) {
  // The outcome is kept in a local because get_if returns a pointer into it; calling get_if on a
  // temporary would leave that pointer dangling.
  NativeOutcome outcome = solve(key, given);
  Outputs out;
  const auto* solved = std::get_if<NativeSolved>(&outcome);
  EXPECT_NE(solved, nullptr) << key << ": " << test::outcome_text(outcome);
  // gtest's ASSERT macros need a function that returns void, so this helper records the failure
  // with EXPECT and then leaves by hand. The caller gets an empty list, which is why callers that
  // index into the result assert its size first.
  if (solved == nullptr) return out;
  // The residual is what the check by recomputation found between the two computations. It is
  // compared with exactly 0, so even a difference in the last bit fails the test.
  EXPECT_EQ(solved->residual, 0.0) << key;
  for (const SolvedOutput& o : solved->outputs) out.emplace_back(o.symbol, o.value);
  return out;
}

// Drops the values and keeps the order, for the tests where only the presence and position of an
// output matter.
std::vector<std::string> output_names(const Outputs& outputs) {
  std::vector<std::string> names;
  for (const auto& [name, value] : outputs) names.push_back(name);
  return names;
}

// The numeric outputs by name, in order.
std::vector<std::pair<std::string, double>> floats_of(std::string_view key, const NamedInputs& given) {
  // A vector of pairs rather than a map, so that comparing two results with EXPECT_EQ compares
  // names, values and order at once. Every output has to be a number here; transit_depth also
  // returns a boolean flag, so its tests call outputs_of instead.
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [name, value] : outputs_of(key, given)) {
    auto x = test::json_double(value);
    EXPECT_TRUE(x.has_value()) << key << " " << name;
    // NaN stands in for an output that is not a number. It equals nothing, not even itself, so
    // later comparisons with this entry fail too instead of passing on a made-up value.
    out.emplace_back(name, x.value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  return out;
}

// Looks an output up by name, so a test need not know its position. A missing name records a
// failure and yields NaN, which also fails the comparison that asked for it.
double output(const std::vector<std::pair<std::string, double>>& outputs, const std::string& name) {
  for (const auto& [n, x] : outputs)
    if (n == name) return x;
  ADD_FAILURE() << "no output " << name;
  return std::numeric_limits<double>::quiet_NaN();
}

// The message of the procedure's refusal; a test failure when it does not refuse.
std::string refusal(std::string_view key, const NamedInputs& given) {
  // The native message is the bare reason, without the procedure's title or a final full stop. The
  // end-to-end examples carry both: "the two orbits must have different radii" here becomes
  // "Hohmann transfer between circular orbits: the two orbits must have different radii." there.
  NativeOutcome outcome = solve(key, given);
  const auto* invalid = std::get_if<NativeInvalid>(&outcome);
  EXPECT_NE(invalid, nullptr) << key << ": " << test::outcome_text(outcome);
  return invalid != nullptr ? invalid->message : std::string();
}

// ---------------------------------------------------------------------------------------------
// Oracle

TEST(OrbitalOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const auto rows = read_table("orbital_oracle.tsv");
  // Guards against an empty or truncated table, with which the loop below would pass after
  // checking little or nothing.
  ASSERT_GT(rows.size(), 500u);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    // The three columns are the procedure key, the inputs as name and number pairs, and the
    // expected result. The size is asserted before any column is indexed.
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    keys.insert(row[0]);
    NamedInputs inputs;
    for (const auto& [name, text] : parse_pairs(row[1])) inputs.emplace_back(name, parse_double(text));
    // A leading '!' marks a row whose expected result is a refusal; the rest of the column is the
    // exact message. Such a row has no outputs to compare, so the loop moves on.
    if (row[2][0] == '!') {
      EXPECT_EQ(refusal(row[0], inputs), row[2].substr(1));
      continue;
    }
    const Outputs got = outputs_of(row[0], inputs);
    const auto expected = parse_pairs(row[2]);
    // A fatal check, because the loop below indexes both lists by the same i and would run past
    // the end of a shorter result.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& [name, text] = expected[i];
      const JsonValue& value = got[i].second;
      EXPECT_EQ(got[i].first, name);
      // The table spells booleans as Python does, so these two words are told apart before the
      // text is parsed as a number.
      if (text == "True" || text == "False") {
        ASSERT_TRUE(value.is_bool()) << name;
        EXPECT_EQ(value.as_bool(), text == "True") << name;
      } else {
        // There is no tolerance: the parsed text must give the same double. Comparing optionals
        // also makes a value that is not a number fail, since an empty optional never equals a
        // filled one.
        EXPECT_EQ(test::json_double(value), std::optional<double>(parse_double(text))) << name;
      }
    }
  }
  // Catches a procedure that has dropped out of the table altogether. When a procedure is added,
  // this count and the table have to change together.
  EXPECT_EQ(keys.size(), 15u);
}

// ---------------------------------------------------------------------------------------------
// Documented examples end to end

// One documented example: the request's inputs as JSON members, and either every output in its
// order or the outcome and the message.
struct OrbitalExample {
  const char* key;
  // JSON members without the enclosing braces, with values as a user would state them: either a
  // text with its unit, such as "7000 km", or a plain number, such as 0.5.
  const char* inputs;
  // Expected values in the order of the answer. They are compared for exact equality, so each has
  // to be written with all the digits the program gives, which is up to 12 significant ones. Left
  // empty when the request is not solved.
  std::vector<std::pair<const char*, double>> outputs;
  const char* outcome = "SOLVED";
  // An empty message means that the message is not compared. The NEEDS_INPUT examples rely on this
  // and check the outcome alone.
  const char* message = "";
};

// The table is built on the first call and shared afterwards. Several rows use M = 1.4982e10 kg
// because G * M is then 0.999943626, close to 1, and results can be followed by hand. In the first
// row the energy is 1.2^2 / 2 - 0.999943626 = -0.279943626, a = 0.999943626 / (2 * 0.279943626) =
// 1.78597 and ra = 2a - 1 = 2.57195.
const std::vector<OrbitalExample>& orbital_examples() {
  static const std::vector<OrbitalExample> examples = {
      // Orbit state and Kepler's equation
      {"orbit_from_state",
       R"("M": "1.4982e10 kg", "r": "1 m", "v": "1.2 m/s")",
       {{"a", 1.78597319805},
        {"e", 0.440081183137},
        {"rp", 1.0},
        {"ra", 2.57194639609},
        {"P", 14.9970042978},
        {"energy", -0.279943626}}},
      {"orbit_from_state",
       R"("M": "1 Mearth", "r": "7000 km", "v": "20 km/s")",
       {},
       "INVALID_INPUT",
       "Orbital elements from position and velocity: the orbit is not bound (the speed is at or above the escape "
       "speed)."},
      {"orbit_from_state",
       R"("M": "1.4982e10 kg", "r": "1 m", "v": "1 m/s", "gamma": "90 deg")",
       {},
       "INVALID_INPUT",
       "Orbital elements from position and velocity: the flight-path angle must lie strictly between -90 and 90 "
       "degrees."},
      {"kepler_position_at_time",
       R"("M": "1.4982e10 kg", "a": "1 m", "e": 0.5, "t": "3.14159265358979 s")",
       {{"mean_anomaly", 179.994926268},
        {"E", 179.996617512},
        {"nu", 179.99804712},
        {"r", 1.49999999913},
        {"v", 0.577333995859},
        {"P", 6.28336241881}}},
      {"kepler_position_at_time",
       R"("M": "1 Msun", "a": "1 au", "e": 1.2, "t": "100 day")",
       {},
       "INVALID_INPUT",
       "Position on an elliptical orbit at a given time (Kepler's equation): the eccentricity must satisfy 0 <= e < "
       "0.99 (an elliptical orbit)."},
      {"time_of_flight",
       R"("M": "1.4982e10 kg", "a": "1 m", "e": 0.5, "nu1": "0 deg", "nu2": "180 deg")",
       {{"dt", 3.14168120941}, {"dt_days", 3.63620510348e-05}, {"P", 6.28336241881}}},
      {"time_of_flight",
       R"("M": "1 Msun", "a": "1 au", "e": 0.5, "nu1": "30 deg", "nu2": "30 deg")",
       {},
       "INVALID_INPUT",
       "Time of flight between two points of an elliptical orbit: the two true anomalies must differ."},

      // Manoeuvres and apsides
      {"apsis_speeds",
       R"("rp": "1 m", "ra": "3 m", "M": "1.4982e10 kg")",
       {{"vp", 1.22471034902}, {"va", 0.408236783007}, {"a", 2.0}, {"e", 0.5}, {"P", 17.7720327}}},
      {"apsis_speeds",
       R"("rp": "3 au", "ra": "1 au", "M": "1 Msun")",
       {},
       "INVALID_INPUT",
       "Speeds at periapsis and apoapsis: the periapsis distance must not exceed the apoapsis distance."},
      {"apsis_speeds", R"("rp": "1 au", "ra": "3 au")", {}, "NEEDS_INPUT"},
      {"hohmann_transfer",
       R"("r1": "6678 km", "r2": "42164 km", "M": "5.972e24 kg")",
       {{"dv1", 2425.73480869},
        {"dv2", 1466.81802302},
        {"dv", 3892.55283171},
        {"t_transfer", 18990.3197294},
        {"t_days", 0.219795367238},
        {"a_transfer", 24421000.0}}},
      {"hohmann_transfer",
       R"("r1": "42164 km", "r2": "6678 km", "M": "1 Mearth")",
       {{"dv1", 1466.83863837},
        {"dv2", 2425.76890112},
        {"dv", 3892.60753949},
        {"t_transfer", 18990.0528342},
        {"t_days", 0.219792278174},
        {"a_transfer", 24421000.0}}},
      {"hohmann_transfer",
       R"("r1": "7000 km", "r2": "7000 km", "M": "1 Mearth")",
       {},
       "INVALID_INPUT",
       "Hohmann transfer between circular orbits: the two orbits must have different radii."},
      {"hohmann_transfer", R"("r1": "7000 km", "r2": "42164 km")", {}, "NEEDS_INPUT"},
      {"escape_delta_v",
       R"("M": "5.972e24 kg", "r": "6678 km")",
       {{"dv", 3200.10234943}, {"v_circ", 7725.73049298}, {"v_depart", 10925.8328424}}},
      {"escape_delta_v",
       R"("M": "1 Mearth", "r": "6678 km", "v_inf": "-1 km/s")",
       {},
       "INVALID_INPUT",
       "Departure burn from a circular orbit: the hyperbolic excess speed must not be negative."},
      {"escape_delta_v", R"("M": "1 Mearth")", {}, "NEEDS_INPUT"},
      {"plane_change_delta_v", R"("v1": "3 km/s", "v2": "4 km/s", "di": "90 deg")", {{"dv", 5000.0}}},
      {"plane_change_delta_v",
       R"("v1": "3 km/s", "v2": "4 km/s", "di": "200 deg")",
       {},
       "INVALID_INPUT",
       "Delta-v of a combined plane change: the angle between the velocities must lie between 0 and 180 degrees."},
      {"plane_change_delta_v", R"("v1": "3 km/s", "di": "90 deg")", {}, "NEEDS_INPUT"},

      // Exoplanets
      {"radial_velocity_semi_amplitude",
       R"("M_star": "1 Msun", "m_p": "1 Mjup", "P": "11.86 yr")",
       {{"K", 12.4597741631}, {"a", 778241756142.0}, {"a_au", 5.20222482112}}},
      {"radial_velocity_semi_amplitude",
       R"("M_star": "1.1 Msun", "m_p": "0.47 Mjup", "P": "4.23 d", "i": "86.7 deg")",
       {{"K", 55.3216596971}, {"a", 7905754080.51}, {"a_au", 0.0528467019184}}},
      {"radial_velocity_semi_amplitude",
       R"("M_star": "1 Msun", "m_p": "1 Mjup", "P": "11.86 yr", "e": 1.5)",
       {},
       "INVALID_INPUT",
       "Radial-velocity semi-amplitude of a star: the eccentricity must satisfy 0 <= e < 0.99."},
      {"radial_velocity_semi_amplitude", R"("M_star": "1 Msun", "m_p": "1 Mjup")", {}, "NEEDS_INPUT"},
      {"transit_depth",
       R"("Rp": "1 Rjup", "Rs": "1 Rsun")",
       {{"depth", 0.0105601694419}, {"depth_ppm", 10560.1694419}, {"k", 0.102762685065}}},
      {"transit_depth",
       R"("Rp": "1 Rjup", "Rs": "1 Rsun", "b": 2)",
       {},
       "INVALID_INPUT",
       "Transit depth: no transit: the impact parameter must satisfy 0 <= b < 1 + Rp/Rs."},
      {"transit_duration",
       R"("P": "6.283185307179586 s", "a": "2 m", "Rs": "0.9 m", "Rp": "0.1 m", "i": "90 deg")",
       {{"T14", 1.0471975512}, {"T23", 0.823033692135}, {"T14_h", 0.000290888208666}, {"b", 0.0}}},
      {"transit_duration",
       R"("P": "365.25 d", "a": "1 au", "Rs": "1 Rsun", "Rp": "1 Rearth", "i": "100 deg")",
       {},
       "INVALID_INPUT",
       "Transit duration: the inclination must lie between 0 (excluded) and 90 degrees."},
      {"transit_duration", R"("P": "365.25 d", "a": "1 au", "Rs": "1 Rsun", "Rp": "1 Rearth")", {}, "NEEDS_INPUT"},
      {"planet_equilibrium_temperature",
       R"("T_star": "1000 K", "R_star": "2 m", "a": "4 m")",
       {{"T_eq", 500.0}, {"S", 14175.936048}}},
      {"planet_equilibrium_temperature",
       R"("T_star": "5772 K", "R_star": "1 Rsun", "a": "1 au", "A": 1.5)",
       {},
       "INVALID_INPUT",
       "Equilibrium temperature of a planet: the Bond albedo A must satisfy 0 <= A < 1."},

      // Gravitation, binary stars and lensing
      {"schwarzschild_radius", R"("M": "1 Msun")", {{"rs", 2953.2500761}, {"rs_km", 2.9532500761}, {"M_Msun", 1.0}}},
      {"schwarzschild_radius",
       R"("M": "0 kg")",
       {},
       "INVALID_INPUT",
       "Schwarzschild radius: the mass must be a positive number."},
      {"schwarzschild_radius", R"()", {}, "NEEDS_INPUT"},
      {"einstein_radius",
       R"("M": "0.5 Msun", "D_l": "4 kpc", "D_s": "8 kpc")",
       {{"theta_E", 3.45883500676e-09},
        {"theta_E_arcsec", 0.000713435932509},
        {"R_E", 426913985537.0},
        {"R_E_au", 2.85374373004}}},
      {"einstein_radius",
       R"("M": "0.5 Msun", "D_l": "8 kpc", "D_s": "4 kpc")",
       {},
       "INVALID_INPUT",
       "Einstein radius of a point-mass lens: the source must lie behind the lens (D_s > D_l)."},
      {"einstein_radius",
       R"("M": "0.5 Msun", "D_l": "4 kpc", "D_s": "4 kpc")",
       {},
       "INVALID_INPUT",
       "Einstein radius of a point-mass lens: the source must lie behind the lens (D_s > D_l)."},
      {"einstein_radius", R"("M": "0.5 Msun", "D_l": "4 kpc")", {}, "NEEDS_INPUT"},
      {"binary_star_masses",
       R"("P": "1 yr", "a1": "0.25 au", "a2": "0.75 au")",
       {{"M_total", 1.98848498059e+30},
        {"M_total_Msun", 1.00003777385},
        {"M1_Msun", 0.750028330387},
        {"M2_Msun", 0.250009443462},
        {"a_au", 1.0}}},
      {"binary_star_masses",
       R"("P": "1 yr", "a1": "0 au", "a2": "0.75 au")",
       {},
       "INVALID_INPUT",
       "Masses of a visual binary star: the period and the two semi-major axes must be a positive number."},
      {"binary_star_masses", R"("P": "1 yr", "a1": "0.25 au")", {}, "NEEDS_INPUT"},
      {"atmospheric_scale_height",
       R"("T": "288 K", "mu": "28.97 g/mol", "g": "9.81 m/s^2")",
       {{"H", 8425.76166363}, {"H_km", 8.42576166363}}},
      {"atmospheric_scale_height",
       R"("T": "288 K", "mu": "0 g/mol", "g": "9.81 m/s^2")",
       {},
       "INVALID_INPUT",
       "Scale height of an isothermal atmosphere: the temperature, the molar mass and the gravity must be a positive "
       "number."},
      {"atmospheric_scale_height", R"("T": "288 K", "g": "9.81 m/s^2")", {}, "NEEDS_INPUT"},
  };
  return examples;
}

TEST(OrbitalExamples, DocumentedExamplesAnswerEndToEndWithTheirDigitsAndMessages) {
  for (const OrbitalExample& ex : orbital_examples()) {
    SCOPED_TRACE(std::string(ex.key) + " " + ex.inputs);
    // Unlike the oracle test, this goes through a whole request, so the reading of units and the
    // wording of the final answer are tested along with the computation.
    const test::RequestAnswer a = test::request(ex.key, test::inputs_object(ex.inputs));
    ASSERT_EQ(a.outcome(), ex.outcome) << a.text;
    if (std::string_view(ex.outcome) != "SOLVED") {
      // Tests the first character, so an example with an empty message skips the comparison.
      if (*ex.message) {
        EXPECT_EQ(a.message(), ex.message);
      }
      continue;
    }
    const JsonValue* values = a.values();
    ASSERT_NE(values, nullptr) << a.text;
    // Every listed output in the listed order; transit_depth's flag is checked elsewhere.
    size_t next = 0;
    for (const JsonValue& row : values->items()) {
      // Rows that do not match the next expected name are passed over. The size is tested first,
      // so ex.outputs is never indexed past its end. For transit_depth, next reaches 3 after
      // depth, depth_ppm and k, and the flag row is then skipped here.
      if (next == ex.outputs.size() || row.items()[0].as_string() != ex.outputs[next].first) continue;
      EXPECT_EQ(test::json_double(row.items()[1]), std::optional<double>(ex.outputs[next].second))
          << ex.outputs[next].first;
      ++next;
    }
    // If an expected output is missing or out of order, next stops at it and the later rows are
    // skipped, so the count falls short and the failure shows here.
    EXPECT_EQ(next, ex.outputs.size()) << a.text;
    // The loop above tolerates extra rows, so the total is compared as well. transit_depth is left
    // out because its boolean flag cannot be listed among the numeric outputs of an example.
    if (std::string_view(ex.key) != "transit_depth") {
      EXPECT_EQ(values->items().size(), ex.outputs.size()) << a.text;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Orbit state and Kepler's equation

// The same position a whole number of periods later: the mean anomaly is reduced to one turn.
TEST(OrbitalKepler, PositionRepeatsAfterWholePeriods) {
  struct Case {
    double M, a, e, fraction;
  };
  // The eccentricities run from a circle to 0.985, just under the 0.99 at which the procedure
  // refuses, since Kepler's equation is hardest to solve for long, narrow orbits. The fractions
  // keep the body away from periapsis, where some outputs would be close to 0 and a relative
  // tolerance would mean little.
  const Case cases[] = {{1.4982e10, 1.0, 0.0, 0.3},
                        {5.972e24, 7e6, 0.3, 0.45},
                        {1.988409870698051e30, 1.5e11, 0.7, 0.8},
                        {1.988409870698051e30, 5e12, 0.95, 0.1},
                        {1.9e27, 4e8, 0.985, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    // Kepler's third law, P = 2 pi sqrt(a^3 / (G M)). The first case gives 6.28336 s, the P of the
    // documented example with the same mass and axis.
    const double period = 2 * kPiValue * std::sqrt(c.a * c.a * c.a / (kG * c.M));
    const double t = c.fraction * period;
    const auto first = floats_of("kepler_position_at_time", {{"M", c.M}, {"a", c.a}, {"e", c.e}, {"t", t}});
    for (double turns : {1.0, 3.0}) {
      const auto later =
          floats_of("kepler_position_at_time", {{"M", c.M}, {"a", c.a}, {"e", c.e}, {"t", t + turns * period}});
      ASSERT_EQ(later.size(), first.size());
      // Adding whole periods to t rounds, and reducing the mean anomaly to one turn magnifies that
      // error a little, so the results are compared to one part in 1e9 rather than exactly.
      for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(later[i].second, first[i].second, 1e-9 * std::fabs(first[i].second)) << first[i].first;
    }
    // The distance lies between the apsides, the angles within one turn.
    const double r = output(first, "r");
    // For e = 0 both bounds are the radius a itself, so without the small slack a rounding in the
    // last kept digit could fail the test.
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
  // The distance at periapsis is a (1 - e) = 1 * 0.5. The tiny E does not disturb it, since the
  // cosine of so small an angle rounds to 1.
  EXPECT_EQ(output(out, "r"), 0.5);
}

TEST(OrbitalKepler, TimeOfFlightRunsForwardThroughPeriapsis) {
  for (double e : {0.0, 0.2, 0.6, 0.95}) {
    SCOPED_TRACE(e);
    // Flies from nu1 to nu2, both in radians. Time only runs forward, so a smaller nu2 means that
    // the body passes periapsis on the way.
    auto flight = [&](double nu1, double nu2) {
      return floats_of("time_of_flight", {{"M", 5.972e24}, {"a", 2.4e7}, {"e", e}, {"nu1", nu1}, {"nu2", nu2}});
    };
    // From apoapsis to periapsis and back is half the period each way.
    for (const auto& out : {flight(kPiValue, 0.0), flight(0.0, kPiValue)})
      EXPECT_NEAR(output(out, "dt") / output(out, "P"), 0.5, 1e-9);
    // Past periapsis the body moves fastest.
    const double through_periapsis = output(flight(1.5 * kPiValue, 0.5 * kPiValue), "dt");
    // The two flights cover the two halves of the orbit on either side of the line nu = 90 and 270
    // degrees. For e = 0.6 the point nu = 90 degrees has E = 53.13 degrees and a mean anomaly of
    // 0.9273 - 0.6 * 0.8 = 0.4473 rad, so the periapsis half takes 2 * 0.4473 / (2 pi) = 0.142 of
    // the period and the other half 0.858.
    const double through_apoapsis = output(flight(0.5 * kPiValue, 1.5 * kPiValue), "dt");
    // On a circle both halves take the same time, so the strict comparison holds only for a real
    // ellipse.
    if (e > 0) {
      EXPECT_LT(through_periapsis, through_apoapsis);
    }
    // The two arcs together make one full turn, so their times must add up to the period whatever
    // the eccentricity.
    EXPECT_NEAR(through_periapsis + through_apoapsis, output(flight(0.5 * kPiValue, 1.5 * kPiValue), "P"),
                1e-9 * through_apoapsis);
    // A negative anomaly counts back from a whole turn.
    EXPECT_EQ(flight(-0.5 * kPiValue, 1.0), flight(1.5 * kPiValue, 1.0));
  }
  // Both dt and dt_days are rounded to 12 digits on their own. Each can be off by 5 parts in 1e12,
  // which is why the comparison below allows 1e-11.
  const auto out =
      floats_of("time_of_flight", {{"M", 5.972e24}, {"a", 2.4e7}, {"e", 0.3}, {"nu1", 0.25}, {"nu2", 2.5}});
  // dt_days comes from the unrounded dt.
  EXPECT_NEAR(output(out, "dt_days") * 86400, output(out, "dt"), 1e-11 * output(out, "dt"));
}

TEST(OrbitalKepler, TheTwoAnomaliesMustDifferModuloAWholeTurn) {
  // The same angle twice, one whole turn apart from 0, one whole turn apart across 0, and 5e-13
  // rad apart. The last pair shows that the procedure compares with a tolerance: without one it
  // would answer with a flight of almost no time, or of almost a whole period.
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
    // The speed at which r v^2 / (G M) is 1. The square root rounds, so that product may miss 1 in
    // its last digit, yet e must come out as exactly 0 and not as a tiny remainder.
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
  const NamedInputs without = {{"M", 5.972e24}, {"r", 7e6}, {"v", 8000.0}};
  const NamedInputs with = {{"M", 5.972e24}, {"r", 7e6}, {"v", 8000.0}, {"gamma", 0.0}};
  // Compares the whole lists, so leaving gamma out has to give the same digits in every output as
  // stating 0.
  EXPECT_EQ(floats_of("orbit_from_state", without), floats_of("orbit_from_state", with));
  // At the escape speed exactly (s = 2) the orbit is refused; just below it is bound.
  EXPECT_EQ(refusal("orbit_from_state", {{"M", 1.4982e10}, {"r", 1.0}, {"v", 2.0}}),
            "the orbit is not bound (the speed is at or above the escape speed)");
  // Two inputs are wrong here: the mass is 0 and gamma, at 2 rad, is beyond 90 degrees. The
  // expected message fixes the order of the checks, with positivity before the angle.
  EXPECT_EQ(refusal("orbit_from_state", {{"M", 0.0}, {"r", 1.0}, {"v", 5.0}, {"gamma", 2.0}}),
            "the central mass, the distance and the speed must be a positive number");
}

// ---------------------------------------------------------------------------------------------
// Manoeuvres

TEST(OrbitalManoeuvres, APlaneChangeOfZeroIsTheSpeedDifference) {
  // Each row holds v1, v2 and the expected burn, which is a magnitude: going from 3000 to 4000.5
  // and going from 7654.321 down to 1234.5 both give a positive result. Equal speeds must give
  // exactly 0.
  const double cases[][3] = {{3000.0, 4000.5, 1000.5}, {7654.321, 1234.5, 6419.821}, {42.0, 42.0, 0.0}};
  for (const auto& c : cases) {
    const auto out = floats_of("plane_change_delta_v", {{"v1", c[0]}, {"v2", c[1]}, {"di", 0.0}});
    EXPECT_EQ(output(out, "dv"), c[2]);
  }
  // Reversing the velocity: the two speeds add.
  const auto reversed = floats_of("plane_change_delta_v", {{"v1", 3000.0}, {"v2", 4000.5}, {"di", kPiValue}});
  // 180 degrees is still an accepted angle, and the result is 3000 + 4000.5 with no rounding left
  // over.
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
  // The circular speed here is about 631 m/s and the radii differ by 2 parts in 1e9, so the total
  // burn is only about 6e-7 m/s. It must not be lost when nearly equal speeds are subtracted.
  EXPECT_GT(output(close, "dv"), 0.0);
  // Inwards and outwards cost the same burns in the other order.
  const auto out = floats_of("hohmann_transfer", {{"r1", 7e6}, {"r2", 4.2e7}, {"M", 5.972e24}});
  const auto in = floats_of("hohmann_transfer", {{"r1", 4.2e7}, {"r2", 7e6}, {"M", 5.972e24}});
  // Each burn is the gap between circular and transfer speed at one radius, so flying the other
  // way only swaps which burn comes first. The equality is exact, so the solver has to treat both
  // directions with the same arithmetic.
  EXPECT_EQ(output(out, "dv1"), output(in, "dv2"));
  EXPECT_EQ(output(out, "dv2"), output(in, "dv1"));
  EXPECT_EQ(output(out, "t_transfer"), output(in, "t_transfer"));
  // Without an excess speed the departure speed is the escape speed.
  const auto escape = floats_of("escape_delta_v", {{"M", 5.972e24}, {"r", 6.678e6}});
  // Stating v_inf as 0 and leaving it out must agree in every output.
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
    // The largest impact parameter at which the planet's disk still lies wholly on the star's.
    // With radii 1 and 4, k is 0.25 and the edge is 0.75.
    const double edge = 1 - k;
    auto depth_at = [&](double b) { return outputs_of("transit_depth", {{"Rp", c.Rp}, {"Rs", c.Rs}, {"b", b}}); };
    const auto inside = depth_at(edge);
    // The flag is the fourth output, after depth, depth_ppm and k, so the size is asserted before
    // index 3 is used.
    ASSERT_EQ(inside.size(), 4u);
    EXPECT_EQ(inside[3].first, "grazing");
    EXPECT_FALSE(inside[3].second.as_bool());
    // Wholly inside the disk the depth is k squared.
    EXPECT_NEAR(test::json_double(inside[0].second).value_or(0.0), k * k, 1e-11 * k * k);
    // The very next double above the edge must already count as grazing. The boundary is therefore
    // tested to the last bit, and a solver that compared b + k with 1 instead of b with 1 - k
    // might round differently and fail.
    const auto beyond = depth_at(std::nextafter(edge, 2.0));
    ASSERT_EQ(beyond.size(), 4u);
    EXPECT_TRUE(beyond[3].second.as_bool());
    // The depth falls towards 0 as the planet leaves the disk.
    const auto leaving = depth_at(std::nextafter(1 + k, 0.0));
    ASSERT_EQ(leaving.size(), 4u);
    EXPECT_TRUE(leaving[3].second.as_bool());
    // The fallback of 1.0 is far above the limit, so a depth that is not a number fails here
    // instead of passing as 0.
    EXPECT_LT(test::json_double(leaving[0].second).value_or(1.0), 1e-6 * k * k);
    // The outer limit itself is excluded: at b = 1 + k the two disks only touch, which is refused
    // and not answered with a depth of 0.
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
    // Inverts b = (a / Rs) cos i to get the inclination for a wanted impact parameter. For b = 0.5
    // the cosine is 0.5 * 0.9 / 20 = 0.0225, an inclination of 88.71 degrees.
    const double i = std::acos(b * Rs / a);
    return output_names(outputs_of("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", i}}));
  };
  using Names = std::vector<std::string>;
  // With k = 1/9 a full transit needs b up to 0.889 and any transit needs b below 1.111. So 0.5
  // has a full phase, while 1.0 is grazing.
  EXPECT_EQ(at_impact(0.5), (Names{"T14", "T23", "T14_h", "b"}));
  EXPECT_EQ(at_impact(1.0), (Names{"T14", "T14_h", "b"}));
  // Just inside the outer limit. The margin of 1e-6 is far larger than the rounding from taking
  // acos here and the cosine again in the solver, so the case cannot slip over into a refusal.
  EXPECT_EQ(at_impact(1 + k - 1e-6), (Names{"T14", "T14_h", "b"}));
  // An edge-on orbit reads as a central transit, b exactly 0.
  const auto edge_on =
      floats_of("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", kPiValue / 2}});
  // The cosine of the double nearest to pi / 2 is about 6e-17, not 0, which would leave b at about
  // 1.4e-15. The exact comparison requires the procedure to clear that remainder.
  EXPECT_EQ(output(edge_on, "b"), 0.0);
  EXPECT_LT(output(edge_on, "T23"), output(edge_on, "T14"));
  // An inclination of 0.1 rad is almost face-on: b = 20 / 0.9 * cos(0.1) is about 22, far beyond
  // the limit of 1.111.
  EXPECT_EQ(refusal("transit_duration", {{"P", 1000.0}, {"a", a}, {"Rs", Rs}, {"Rp", Rp}, {"i", 0.1}}),
            "the planet does not transit (impact parameter b >= 1 + Rp/Rs)");
  // Here a equals Rs + Rp exactly, so the limit itself is refused. With i = 1 rad, b would be
  // cos(1) / 0.9 = 0.60, which alone would be a transit, so the refusal can only come from the
  // orbit radius.
  EXPECT_EQ(refusal("transit_duration", {{"P", 1000.0}, {"a", 1.0}, {"Rs", Rs}, {"Rp", Rp}, {"i", 1.0}}),
            "the orbit radius must exceed the sum of the two radii");
}

// Without e and i the wobble is that of a circular edge-on orbit, without A the planet is black;
// the check reads the same defaults back (pi / 2 made afresh), so the residual stays 0.
TEST(OrbitalExoplanets, OptionalInputsTakeTheirDefaultsInBothComputations) {
  const NamedInputs bare = {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}};
  const NamedInputs stated = {
      {"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"e", 0.0}, {"i", kPiValue / 2}};
  EXPECT_EQ(floats_of("radial_velocity_semi_amplitude", bare), floats_of("radial_velocity_semi_amplitude", stated));
  // 180 degrees is accepted (the wobble vanishes up to sin(pi)), 0 is not.
  const auto retrograde = floats_of("radial_velocity_semi_amplitude",
                                    {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"i", kPiValue}});
  // The amplitude goes with sin i, and the sine of the double nearest to pi is about 1.2e-16
  // rather than 0. K is therefore a tiny number, compared with a limit instead of with 0.
  EXPECT_LT(std::fabs(output(retrograde, "K")), 1e-12);
  EXPECT_EQ(refusal("radial_velocity_semi_amplitude",
                    {{"M_star", 1.988409870698051e30}, {"m_p", 1.9e27}, {"P", 3.7e8}, {"i", 0.0}}),
            "the inclination must lie between 0 (excluded) and 180 degrees");
  const NamedInputs albedo_free = {{"T_star", 5772.0}, {"R_star", 695700000.0}, {"a", 1.495978707e11}};
  const NamedInputs albedo_zero = {{"T_star", 5772.0}, {"R_star", 695700000.0}, {"a", 1.495978707e11}, {"A", 0.0}};
  // A planet without a stated albedo absorbs all the light, so temperature and flux must match
  // those for A = 0 digit for digit.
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
  // The two stars balance about their common centre, so M1 / M2 = a2 / a1 = 9e11 / 3e11 = 3. The
  // period is ten years of 365.25 days, and the total comes to about 5.16 solar masses, split into
  // 3.87 and 1.29.
  EXPECT_NEAR(output(out, "M1_Msun") / output(out, "M2_Msun"), 3.0, 1e-11);
  // Total and parts are each rounded separately, so their sum may differ from the total in the
  // last kept digit.
  EXPECT_NEAR(output(out, "M1_Msun") + output(out, "M2_Msun"), output(out, "M_total_Msun"),
              1e-11 * output(out, "M_total_Msun"));
}

}  // namespace
}  // namespace astronomy
