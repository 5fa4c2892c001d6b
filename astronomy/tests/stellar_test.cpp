// The 16 stellar procedures: the independent Python oracle on random inputs, and the documented
// worked examples and refusals end to end, inputs stated in the units the examples use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "procedures.h"
#include "runtime/json.h"
#include "test_support.h"

namespace astronomy {
namespace {

using namespace zu;
using test::outcome_text;
using test::parse_double;
using test::parse_pairs;
using test::read_table;
using test::solved_numbers;

// Calls solve_procedure directly with plain numbers, so neither request JSON nor unit text is
// involved here. A table row holds the procedure key, the inputs as name and number pairs, and the
// expected result, which is either output pairs or a refusal marked by a leading '!'. Doubles are
// compared with plain equality and no tolerance, so a reordered floating-point expression in a
// solver can be enough to fail a row.
TEST(StellarOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const auto rows = read_table("astro_stellar_oracle.tsv");
  // Guards against an empty or truncated table, with which the loop below would check little or
  // nothing and still pass.
  ASSERT_GT(rows.size(), 400u);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    // Must come before the trace and the reads below, which index columns 0 to 2. Like the other
    // ASSERT checks in this loop, a failure leaves the whole test, so later rows are not run.
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    // Recorded before the outcome is known, so a key counts towards the final total whether its
    // row expects a solution or a refusal.
    keys.insert(row[0]);
    InputMap inputs;
    for (const auto& [name, text] : parse_pairs(row[1])) inputs.set(name, CoercedInput::number(parse_double(text)));
    NativeOutcome outcome = solve_procedure(row[0], inputs);
    // The '!' is only a marker and is cut off before the comparison: a cell reading "!some reason"
    // expects the message "some reason". Such a row has no outputs to compare, hence the continue.
    if (row[2][0] == '!') {
      const auto* invalid = std::get_if<NativeInvalid>(&outcome);
      ASSERT_NE(invalid, nullptr) << outcome_text(outcome);
      // The native message is the bare reason. The title of the procedure and the closing full
      // stop that the worked examples expect appear only in the answer to a full request.
      EXPECT_EQ(invalid->message, row[2].substr(1));
      continue;
    }
    // Gives nothing unless the outcome is NativeSolved, so the assertion after it rejects both a
    // refusal and a NativeNone, and prints which of them came back.
    auto got = solved_numbers(outcome);
    ASSERT_TRUE(got) << outcome_text(outcome);
    // std::get cannot throw here, because solved_numbers has just found this alternative. The
    // residual has to be exactly zero, not merely small.
    EXPECT_EQ(std::get<NativeSolved>(outcome).residual, 0.0);
    const auto expected = parse_pairs(row[2]);
    // Equal sizes keep the indexing of got within bounds in the loop below, and also make an
    // unexpected extra output fail the row.
    ASSERT_EQ(got->size(), expected.size()) << outcome_text(outcome);
    for (size_t i = 0; i < expected.size(); ++i) {
      // Outputs are matched by position, so the order in which a solver lists them is part of what
      // this table fixes. The worked examples look them up by name instead.
      EXPECT_EQ((*got)[i].first, expected[i].first);
      const double want = parse_double(expected[i].second);
      // A value that is not finite has no JSON number and is written as null, which solved_numbers
      // turns into an empty optional. An infinite or NaN expectation is therefore met by nullopt,
      // and comparing it as a double would fail.
      if (std::isfinite(want)) {
        // Wrapping the expected value lets an absent number fail as an ordinary mismatch instead
        // of being dereferenced. Since -0.0 equals 0.0 in this comparison, the sign of a zero goes
        // unnoticed here; StellarEdges checks it on the written text.
        EXPECT_EQ((*got)[i].second, std::optional<double>(want)) << expected[i].first;
      } else {
        EXPECT_EQ((*got)[i].second, std::nullopt) << expected[i].first;
      }
    }
  }
  // Ties the table to the number of stellar procedures: if the rows for one key disappear, the row
  // count above may still pass but this does not. Adding a procedure to the table means raising
  // this number.
  EXPECT_EQ(keys.size(), 16u);
}

// One documented example: the request's inputs as JSON members, and either the outputs that the
// documentation gives (a subset, in any order) or the outcome and message.
struct StellarExample {
  // The rows are brace-initialized by position, so the order of these fields matters. The last two
  // have defaults and can be left off, which keeps a solved example down to key, inputs and
  // outputs.
  const char* key;
  // Members only, without the surrounding braces, which inputs_object adds. An empty text is valid
  // and becomes {}, a request with no inputs, as in the parallax_distance row that expects
  // NEEDS_INPUT.
  const char* inputs;
  // Expected values are written with at most 12 significant digits and are compared exactly, so
  // they have to be the digits that the answer shows, not a more precise result. An empty list in
  // a solved example checks just that the request is solved, as for M_bol 39.99 and -29.99.
  std::vector<std::pair<const char*, double>> outputs;
  const char* outcome = "SOLVED";
  // Left empty, the message is not checked. The NEEDS_INPUT rows use this and fix only the outcome
  // code.
  const char* message = "";
};


// Many rows sit on either side of a limit. M_bol is refused at -30 and 40 but solved at -29.99 and
// 39.99, so those ends are excluded; magnitudes 100 apart are accepted and 100.5 refused; the Saha
// temperature is solved at exactly 1000 K and 1000000 K. Rows with two bad inputs fix which check
// comes first: d of 0 pc with A of -1 reports the distance, and T of 500 K with a negative density
// reports the sign, not the temperature range.
const std::vector<StellarExample>& stellar_examples() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. Many values can be checked by hand: m 8 at 100 pc with A 1 gives mu = 5 *
  // log10(100 / 10) = 5 and M = 8 - 5 - 1 = 2, and magnitudes 1 and 6 give dm -5 and a flux ratio
  // of 10^(0.4 * 5) = 100.
  static const std::vector<StellarExample> examples = {
      // Absolute magnitude and distance modulus
      {"absolute_magnitude", R"("m": 12, "d": "3.08568e+19 m")",
       {{"M", 1.99999829803}, {"mu", 10.000001702}, {"d_pc", 1000.00078379}}},
      {"absolute_magnitude", R"("m": 8, "d": "100 pc", "A": 1)", {{"M", 2.0}, {"mu", 5.0}, {"d_pc", 100.0}}},
      {"absolute_magnitude", R"("m": 6.5, "d": "10 pc")", {{"M", 6.5}, {"mu", 0.0}, {"d_pc", 10.0}}},
      {"absolute_magnitude", R"("m": 6.5, "d": "10 pc", "A": 0)", {{"M", 6.5}, {"mu", 0.0}, {"d_pc", 10.0}}},
      {"absolute_magnitude", R"("m": 6.5, "d": "10 pc", "A": -0.0)", {{"M", 6.5}}},
      {"absolute_magnitude", R"("m": 6.5, "d": "0 pc")", {}, "INVALID_INPUT",
       "Absolute magnitude: the distance must be a positive number."},
      {"absolute_magnitude", R"("m": 6.5, "d": "0 pc", "A": -1)", {}, "INVALID_INPUT",
       "Absolute magnitude: the distance must be a positive number."},
      {"absolute_magnitude", R"("m": 6.5, "d": "10 pc", "A": -1)", {}, "INVALID_INPUT",
       "Absolute magnitude: the extinction A must not be negative."},
      {"absolute_magnitude", R"("m": 6.5, "d": "5e-324 m")", {}, "INVALID_INPUT",
       "Absolute magnitude: math domain error."},
      {"absolute_magnitude", R"("m": 6.5)", {}, "NEEDS_INPUT"},
      {"distance_from_distance_modulus", R"("m": 10, "M": 0)",
       {{"d", 3.08567758149e+19}, {"d_pc", 1000.0}, {"d_ly", 3261.56377717}, {"mu", 10.0}}},
      {"distance_from_distance_modulus", R"("m": 7, "M": 2, "A": 1)",
       {{"d", 1.94693093274e+18}, {"d_pc", 63.095734448}, {"d_ly", 205.790761969}, {"mu", 4.0}}},
      {"distance_from_distance_modulus", R"("m": 59.999, "M": 0)", {{"d_pc", 9995395890030.0}}},
      {"distance_from_distance_modulus", R"("m": -9.999, "M": 0)", {{"d_pc", 0.100046062307}}},
      {"distance_from_distance_modulus", R"("m": 7, "M": 2, "A": -1)", {}, "INVALID_INPUT",
       "Distance from the distance modulus: the extinction A must not be negative."},
      {"distance_from_distance_modulus", R"("m": 0, "M": 10)", {}, "INVALID_INPUT",
       "Distance from the distance modulus: the distance modulus must lie between -10 and 60 magnitudes."},
      {"distance_from_distance_modulus", R"("m": 60, "M": 0)", {}, "INVALID_INPUT",
       "Distance from the distance modulus: the distance modulus must lie between -10 and 60 magnitudes."},
      {"distance_from_distance_modulus", R"("m": 69, "M": 0, "A": -1)", {}, "INVALID_INPUT",
       "Distance from the distance modulus: the extinction A must not be negative."},
      {"distance_from_distance_modulus", R"("m": 10)", {}, "NEEDS_INPUT"},

      // Bolometric magnitudes
      {"apparent_bolometric_magnitude", R"("L": "3.0128e+28 W", "d": "3.08568e+18 m")",
       {{"m_bol", 5.00000170197}, {"F", 2.51801705546e-10}, {"M_bol", 0.0}}},
      {"apparent_bolometric_magnitude", R"("L": "1 Lsun", "d": "1 au")",
       {{"m_bol", -26.832129732}, {"F", 1361.16646541}, {"M_bol", 4.73999593392}}},
      {"apparent_bolometric_magnitude", R"("L": "3.0128e28 W", "d": "100 pc")",
       {{"m_bol", 5.0}, {"F", 2.51802100263e-10}, {"M_bol", 0.0}}},
      {"apparent_bolometric_magnitude", R"("L": "1 Lsun", "d": "0 pc")", {}, "INVALID_INPUT",
       "Apparent bolometric magnitude and flux: the luminosity and the distance must be a positive number."},
      {"apparent_bolometric_magnitude", R"("L": "0 W", "d": "1 pc")", {}, "INVALID_INPUT",
       "Apparent bolometric magnitude and flux: the luminosity and the distance must be a positive number."},
      {"apparent_bolometric_magnitude", R"("L": "1 Lsun")", {}, "NEEDS_INPUT"},
      {"bolometric_magnitude_from_luminosity", R"("L": "3.0128e+28 W")", {{"M_bol", 0.0}, {"L_Lsun", 78.7042842215}}},
      {"bolometric_magnitude_from_luminosity", R"("L": "1 Lsun")", {{"M_bol", 4.73999593392}, {"L_Lsun", 1.0}}},
      {"bolometric_magnitude_from_luminosity", R"("L": "0 W")", {}, "INVALID_INPUT",
       "Absolute bolometric magnitude from luminosity: the luminosity must be a positive number."},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": 0)", {{"L", 3.0128e+28}, {"L_Lsun", 78.7042842215}}},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": -5)", {{"L", 3.0128e+30}, {"L_Lsun", 7870.42842215}}},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": 4.74)",
       {{"L", 3.82798566417e+26}, {"L_Lsun", 0.999996255008}}},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": 39.99)", {}},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": -29.99)", {}},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": 99)", {}, "INVALID_INPUT",
       "Luminosity from absolute bolometric magnitude: the absolute bolometric magnitude must lie between -30 and "
       "40."},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": -30)", {}, "INVALID_INPUT",
       "Luminosity from absolute bolometric magnitude: the absolute bolometric magnitude must lie between -30 and "
       "40."},
      {"luminosity_from_bolometric_magnitude", R"("M_bol": 40)", {}, "INVALID_INPUT",
       "Luminosity from absolute bolometric magnitude: the absolute bolometric magnitude must lie between -30 and "
       "40."},

      // Magnitude arithmetic
      {"combined_magnitude", R"("m1": 5, "m2": 5)", {{"m", 4.24742501084}, {"brightening", 0.75257498916}}},
      {"combined_magnitude", R"("m1": 1, "m2": 6)", {{"m", 0.989196565543}, {"brightening", 0.0108034344566}}},
      {"combined_magnitude", R"("m1": 2.0, "m2": 3.0)", {{"m", 1.63614884223}, {"brightening", 0.363851157773}}},
      {"combined_magnitude", R"("m1": 5, "m2": 6)", {{"m", 4.63614884223}, {"brightening", 0.363851157773}}},
      {"combined_magnitude", R"("m1": 6, "m2": 5)", {{"m", 4.63614884223}, {"brightening", 0.363851157773}}},
      {"combined_magnitude", R"("m1": 0, "m2": 100)", {{"m", 0.0}, {"brightening", 0.0}}},
      {"combined_magnitude", R"("m1": 0, "m2": 100.5)", {}, "INVALID_INPUT",
       "Combined magnitude of two stars: the two magnitudes must differ by at most 100."},
      {"combined_magnitude", R"("m1": 1, "m2": 600)", {}, "INVALID_INPUT",
       "Combined magnitude of two stars: the two magnitudes must differ by at most 100."},
      {"combined_magnitude", R"("m1": 1)", {}, "NEEDS_INPUT"},
      {"flux_ratio_from_magnitudes", R"("m1": 1, "m2": 6)", {{"ratio", 100.0}, {"dm", -5.0}}},
      {"flux_ratio_from_magnitudes", R"("m1": -1.46, "m2": 0.03)", {{"ratio", 3.94457302075}, {"dm", -1.49}}},
      {"flux_ratio_from_magnitudes", R"("m1": 6, "m2": 1)", {{"ratio", 0.01}, {"dm", 5.0}}},
      {"flux_ratio_from_magnitudes", R"("m1": 0, "m2": 100)", {{"ratio", 1e40}, {"dm", -100.0}}},
      {"flux_ratio_from_magnitudes", R"("m1": 100, "m2": 0)", {{"ratio", 1e-40}, {"dm", 100.0}}},
      {"flux_ratio_from_magnitudes", R"("m1": 0, "m2": 500)", {}, "INVALID_INPUT",
       "Flux ratio from a magnitude difference: the magnitude difference must be at most 100."},
      {"magnitude_difference_from_flux_ratio", R"("ratio": 100)", {{"dm", -5.0}}},
      {"magnitude_difference_from_flux_ratio", R"("ratio": 0.01)", {{"dm", 5.0}}},
      {"magnitude_difference_from_flux_ratio", R"("ratio": 0.5)", {{"dm", 0.75257498916}}},
      {"magnitude_difference_from_flux_ratio", R"("ratio": 1)", {{"dm", 0.0}}},
      {"magnitude_difference_from_flux_ratio", R"("ratio": -2)", {}, "INVALID_INPUT",
       "Magnitude difference from a flux ratio: the flux ratio must be a positive number."},
      {"magnitude_difference_from_flux_ratio", R"("ratio": 0)", {}, "INVALID_INPUT",
       "Magnitude difference from a flux ratio: the flux ratio must be a positive number."},

      // Distances
      {"parallax_distance", R"("p": "4.84814e-06 rad")",
       {{"d", 3.08567555186e+16}, {"d_pc", 0.999999342242}, {"d_ly", 3.26156163185}, {"p_arcsec", 1.00000065776}}},
      {"parallax_distance", R"("p": "0.1 arcsec")",
       {{"d", 3.08567758149e+17}, {"d_pc", 10.0}, {"d_ly", 32.6156377717}, {"p_arcsec", 0.1}}},
      {"parallax_distance", R"("p": "1 arcsec")", {{"d", 3.08567758149e+16}, {"d_pc", 1.0}}},
      {"parallax_distance", R"("p": "2 mas")", {{"d_pc", 500.0}, {"d_ly", 1630.78188858}}},
      {"parallax_distance", R"("p": "1e-300 rad")", {}, "INVALID_INPUT",
       "Distance from parallax: the result is beyond the range of numbers this program computes with."},
      {"parallax_distance", R"("p": "0 arcsec")", {}, "INVALID_INPUT",
       "Distance from parallax: the parallax must be a positive number."},
      {"parallax_distance", "", {}, "NEEDS_INPUT"},
      {"distance_from_flux", R"("L": "12.5664 W", "F": "1 W/m^2")",
       {{"d", 1.00000116922}, {"d_pc", 3.24078307862e-17}, {"d_ly", 1.05700206989e-16}}},
      {"distance_from_flux", R"("L": "1 Lsun", "F": "1361 W/m^2")",
       {{"d", 149607019160.0}, {"d_pc", 4.84843329251e-06}, {"d_ly", 1.58134744028e-05}}},
      {"distance_from_flux", R"("L": "1 Lsun", "F": "0 W/m^2")", {}, "INVALID_INPUT",
       "Distance from luminosity and flux (inverse-square law): the luminosity and the flux must be a positive "
       "number."},
      {"distance_from_flux", R"("L": "0 W", "F": "1 W/m^2")", {}, "INVALID_INPUT",
       "Distance from luminosity and flux (inverse-square law): the luminosity and the flux must be a positive "
       "number."},
      {"distance_unit_conversion", R"("d": "3.08568e+16 m")",
       {{"d_m", 3.08568e+16},
        {"d_km", 30856800000000.0},
        {"d_au", 206264.967914},
        {"d_ly", 3.26156633353},
        {"d_pc", 1.00000078379}}},
      {"distance_unit_conversion", R"("d": "1 pc")",
       {{"d_m", 3.08567758149e+16},
        {"d_km", 30856775814900.0},
        {"d_au", 206264.806247},
        {"d_ly", 3.26156377717},
        {"d_pc", 1.0}}},
      {"distance_unit_conversion", R"("d": "1 ly")",
       {{"d_m", 9460730472580000.0}, {"d_ly", 1.0}, {"d_pc", 0.306601393786}}},
      {"distance_unit_conversion", R"("d": "1 au")", {{"d_km", 149597870.7}, {"d_au", 1.0}}},
      {"distance_unit_conversion", R"("d": "-3 ly")", {}, "INVALID_INPUT",
       "Astronomical distance units: the distance must be a positive number."},

      // Stellar radiation and collapse
      {"effective_temperature", R"("L": "71.256 W", "R": "1 m")", {{"T", 99.9999907118}}},
      {"effective_temperature", R"("L": "71.25602647365321 W", "R": "1 m")", {{"T", 100.0}}},
      {"effective_temperature", R"("L": "1 Lsun", "R": "1 Rsun")", {{"T", 5772.0034291}}},
      {"effective_temperature", R"("L": "1 Lsun", "R": "0 m")", {}, "INVALID_INPUT",
       "Effective temperature of a star: the luminosity and the radius must be a positive number."},
      {"effective_temperature", R"("L": "-1 W", "R": "0 m")", {}, "INVALID_INPUT",
       "Effective temperature of a star: the luminosity and the radius must be a positive number."},
      {"effective_temperature", R"("L": "1 Lsun", "R": "1e-160 m")", {}, "INVALID_INPUT",
       "Effective temperature of a star: the result is beyond the range of numbers this program computes with."},
      {"effective_temperature", R"("L": "1 Lsun")", {}, "NEEDS_INPUT"},
      {"stellar_luminosity", R"("R": "1 m", "T": "100 K")", {{"L", 71.2560264737}, {"L_Lsun", 1.86144269785e-25}}},
      {"stellar_luminosity", R"("R": "1 m", "T": "109 K")", {{"L", 100.583696572}, {"L_Lsun", 2.62757828035e-25}}},
      {"stellar_luminosity", R"("R": "1 Rsun", "T": "5772 K")",
       {{"L", 3.82799090328e+26}, {"L_Lsun", 0.999997623636}}},
      {"stellar_luminosity", R"("R": "1 Rsun", "T": "-5 K")", {}, "INVALID_INPUT",
       "Luminosity of a star (Stefan-Boltzmann): the radius and the temperature must be a positive number."},
      {"stellar_luminosity", R"("R": "1 m", "T": "1e80 K")", {}, "INVALID_INPUT",
       "Luminosity of a star (Stefan-Boltzmann): the result is beyond the range of numbers this program computes "
       "with."},
      {"stellar_radius", R"("L": "71.256 W", "T": "100 K")", {{"R", 0.999999814236}, {"R_Rsun", 1.43740091165e-09}}},
      {"stellar_radius", R"("L": "71.25602647365321 W", "T": "100 K")", {{"R", 1.0}, {"R_Rsun", 1.43740117867e-09}}},
      {"stellar_radius", R"("L": "1 Lsun", "T": "5772 K")", {{"R", 695700826.62}, {"R_Rsun", 1.00000118818}}},
      {"stellar_radius", R"("L": "1 Lsun", "T": "0 K")", {}, "INVALID_INPUT",
       "Radius of a star from luminosity and temperature: the luminosity and the temperature must be a positive "
       "number."},
      {"free_fall_time", R"("rho": "4.41281e+09 kg/m^3")", {{"t_ff", 1.00000022654}, {"t_ff_yr", 3.16880949927e-08}}},
      {"free_fall_time", R"("rho": "4412811999.3713665 kg/m^3")", {{"t_ff", 1.0}, {"t_ff_yr", 3.1688087814e-08}}},
      {"free_fall_time", R"("rho": "1e-17 kg/m^3")", {{"t_ff", 21006694169600.0}, {"t_ff_yr", 665661.96953}}},
      {"free_fall_time", R"("rho": "-1 kg/m^3")", {}, "INVALID_INPUT",
       "Free-fall time of a uniform cloud: the density must be a positive number."},
      {"free_fall_time", R"("rho": "1e-320 kg/m^3")", {}, "INVALID_INPUT",
       "Free-fall time of a uniform cloud: the result is beyond the range of numbers this program computes with."},

      // Saha ionisation
      {"saha_hydrogen_ionization", R"("T": "10000 K", "n": "6.76988e+20 1/m^3")",
       {{"x", 0.499999905049}, {"neutral", 0.500000094951}, {"n_e", 3.38493935719e+20}}},
      {"saha_hydrogen_ionization", R"("T": "10000 K", "n": "6.769876143152214e+20 1/m^3")",
       {{"x", 0.5}, {"neutral", 0.5}, {"n_e", 3.38493807158e+20}}},
      {"saha_hydrogen_ionization", R"("T": "10000 K", "n": "1e20 m^-3")",
       {{"x", 0.807408862966}, {"neutral", 0.192591137034}, {"n_e", 8.07408862966e+19}}},
      {"saha_hydrogen_ionization", R"("T": "8000 K", "n": "1e15 cm^-3")",
       {{"x", 0.066155574276}, {"neutral", 0.933844425724}, {"n_e", 6.6155574276e+19}}},
      {"saha_hydrogen_ionization", R"("T": "10000 K", "n": "1e7 m^-3")",
       {{"x", 1.0}, {"neutral", 2.95426379702e-14}, {"n_e", 10000000.0}}},
      {"saha_hydrogen_ionization", R"("T": "1000 K", "n": "1e20 m^-3")",
       {{"x", 4.73023852833e-32}, {"neutral", 1.0}, {"n_e", 4.73023852833e-12}}},
      {"saha_hydrogen_ionization", R"("T": "1000000 K", "n": "1e20 m^-3")",
       {{"x", 0.999999999952}, {"neutral", 4.84923198914e-11}, {"n_e", 9.99999999952e+19}}},
      {"saha_hydrogen_ionization", R"("T": "300 K", "n": "1e20 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the temperature must lie between 1000 K and 1e6 K."},
      {"saha_hydrogen_ionization", R"("T": "999.9 K", "n": "1e20 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the temperature must lie between 1000 K and 1e6 K."},
      {"saha_hydrogen_ionization", R"("T": "1000001 K", "n": "1e20 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the temperature must lie between 1000 K and 1e6 K."},
      {"saha_hydrogen_ionization", R"("T": "0 K", "n": "1e20 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the temperature and the density must be a positive number."},
      {"saha_hydrogen_ionization", R"("T": "500 K", "n": "-1 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the temperature and the density must be a positive number."},
      {"saha_hydrogen_ionization", R"("T": "10000 K", "n": "1e6 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the hydrogen is completely neutral or completely ionized at "
       "these conditions (fraction not resolvable)."},
      {"saha_hydrogen_ionization", R"("T": "1000 K", "n": "1e160 m^-3")", {}, "INVALID_INPUT",
       "Ionization fraction of hydrogen (Saha equation): the hydrogen is completely neutral or completely ionized at "
       "these conditions (fraction not resolvable)."},
      {"saha_hydrogen_ionization", R"("T": "10000 K")", {}, "NEEDS_INPUT"},
  };
  return examples;
}

// Sends each example through the engine's request entry, so unlike the oracle test it also covers
// reading quantities such as "100 pc", the reply to an absent input, and the final wording of
// refusals.
TEST(StellarExamples, DocumentedExamplesAnswerEndToEndWithTheirDigitsAndMessages) {
  for (const StellarExample& ex : stellar_examples()) {
    // Names the example in any failure below, since the rows share the same assertions and would
    // otherwise be hard to tell apart.
    SCOPED_TRACE(std::string(ex.key) + " " + ex.inputs);
    const test::RequestAnswer a = test::request(ex.key, test::inputs_object(ex.inputs));
    // Compares text, not pointers, because outcome() returns a std::string. A mismatch ends the
    // test at this example, with the raw answer printed, so later examples have not been tried
    // when this fails.
    ASSERT_EQ(a.outcome(), ex.outcome) << a.text;
    // The string_view makes this a comparison of characters. Comparing the const char* field with
    // the literal directly would compare addresses.
    if (std::string_view(ex.outcome) != "SOLVED") {
      // Tests the first character, which is the terminator when the example gives no message.
      if (*ex.message) {
        // The whole user-facing sentence must match, including the title of the procedure and the
        // full stop. An answer without message text yields an empty optional, which is unequal to
        // any text and so fails here.
        EXPECT_EQ(a.message(), ex.message);
      }
      continue;
    }
    // Needed even when the example lists no outputs: a SOLVED answer must still carry an array of
    // values.
    ASSERT_NE(a.values(), nullptr) << a.text;
    // Goes through the expected outputs only and finds each by name, so the answer may hold
    // further rows and may order them differently.
    for (const auto& [name, want] : ex.outputs) {
      // The pointer refers into the answer held by a, so it is good only within this iteration.
      const JsonValue* got = a.value(name);
      ASSERT_NE(got, nullptr) << name;
      // A row whose value is null or text gives an empty optional and fails, since the expected
      // side always holds a number.
      EXPECT_EQ(test::json_double(*got), std::optional<double>(want)) << name;
    }
  }
}

// Outputs that the formulas make -0.0 are written as 0.0, and an output that overflows is
// refused rather than shown as a number it is not.
TEST(StellarEdges, NegativeZeroAndInfiniteOutputs) {
  // This luminosity, in watts, is the zero point of the bolometric scale. The ratio is 1, its
  // logarithm is 0, and multiplying that by -2.5 gives -0.0 in floating point.
  NativeOutcome bolometric = solve_procedure("bolometric_magnitude_from_luminosity", test::number_inputs({{"L", 3.0128e28}}));
  auto numbers = solved_numbers(bolometric);
  // The numbers themselves are not used further; this establishes that the outcome is solved
  // before std::get reads it on the next line, where another alternative would throw.
  ASSERT_TRUE(numbers);
  const auto& outputs = std::get<NativeSolved>(bolometric).outputs;
  // Checks the written text because a numeric comparison would accept -0.0 as equal to 0.0. It
  // relies on M_bol being the first output.
  EXPECT_EQ(json_write(outputs[0].value), "0.0");

  // The parallax is in radians. One astronomical unit, about 1.5e11 m, divided by 1e-300 is about
  // 1.5e311, above the largest double of about 1.8e308, so a valid positive input still has no
  // finite distance.
  NativeOutcome far = solve_procedure("parallax_distance", test::number_inputs({{"p", 1e-300}}));
  // The "Invalid: " prefix comes from outcome_text. The rest is the solver's bare reason, which
  // the matching parallax_distance example shows with its title and full stop.
  EXPECT_EQ(outcome_text(far), "Invalid: the result is beyond the range of numbers this program computes with");
}

}  // namespace
}  // namespace astronomy
