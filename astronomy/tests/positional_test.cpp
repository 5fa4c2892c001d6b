// The 15 positional procedures: the independent Python oracle on random inputs, the documented
// worked examples and refusals end to end (inputs stated in the units a person would use), and
// the pack's documented forms, and the agreement of rising and setting with the horizon
// coordinates. Every procedure runs through the native solver, so each solved case also passes
// the check by recomputation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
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
using test::request;
using test::RequestAnswer;

// Radians per degree (pi / 180), so 45 * kDeg is about 0.785398. The property test at the end of
// the file needs it because inputs handed straight to the solver are bare radians, whereas the
// documented examples state their angles as text with a unit.
constexpr double kDeg = 0.017453292519943295;

// An oracle input written as an int ("2000", "-3") is an integer input, any other a number.
CoercedInput oracle_input(const std::string& text) {
  // The choice rests on characters alone: "2000.0" has a point and "1e5" an e, so both go on to
  // parse_double even though their values are whole. Empty text also passes this filter and makes
  // std::stoll throw, as does a run of digits too long for a long long, so the table must hold
  // neither.
  if (text.find_first_not_of("-0123456789") == std::string::npos) return CoercedInput::integer(std::stoll(text));
  return CoercedInput::number(parse_double(text));
}

// An expected output: True/False a JSON boolean, an int a JSON integer of the same digits, any
// other text a JSON float that reads back as the double it denotes.
void expect_output(const JsonValue& got, const std::string& want, const std::string& name) {
  // The table spells booleans the Python way and JSON writes them in lower case, so they are
  // translated before comparing. This branch has to come first: "True" holds letters, so it would
  // otherwise fall through to the float branch and be parsed as a double.
  if (want == "True" || want == "False") {
    EXPECT_EQ(json_write(got), want == "True" ? "true" : "false") << name;
  } else if (want.find_first_not_of("-0123456789") == std::string::npos) {
    // The written text is compared, not the value, so the kind of number counts as well: for
    // "2000" an output written as "2000.0" fails although the two are numerically equal.
    EXPECT_EQ(json_write(got), want) << name;
  } else {
    // A point, an exponent or the n of nan and inf shows that the value was written as a float,
    // since an integer is written with none of these. The kind is tested apart from the value
    // because 12 and 12.0 are the same number.
    EXPECT_NE(json_write(got).find_first_of(".en"), std::string::npos) << name << " is not a float";
    // Equality is exact, with no tolerance. Both sides are optionals, so an output that yields no
    // double is an empty optional, which differs from the filled one and fails the expectation
    // without being dereferenced.
    EXPECT_EQ(test::json_double(got), std::optional<double>(parse_double(want))) << name;
  }
}

// Each row travels from text to typed inputs, through solve_procedure, and then to one of two
// comparisons: a refusal by its message, or a solution by its outputs in order. The assertions
// stop the test at the first row whose shape or kind of outcome is wrong, while the expectations
// let later rows run.
TEST(PositionalOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const auto rows = read_table("positional_oracle.tsv");
  // An empty or badly shortened table would otherwise let the loop below pass with little or
  // nothing compared. At least 451 rows must be present.
  ASSERT_GT(rows.size(), 450u);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    // The columns are the procedure key, the inputs as name and value pairs, and the expected
    // result. They are indexed below without further checks, so a row of another width has to stop
    // the test here.
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    // The key is recorded before the outcome is known, so a procedure counts as covered even if
    // its rows are all refusals.
    keys.insert(row[0]);
    InputMap inputs;
    for (const auto& [name, text] : parse_pairs(row[1])) inputs.set(name, oracle_input(text));
    NativeOutcome outcome = solve_procedure(row[0], inputs);
    // A leading '!' marks an expected refusal, and the rest of the column is the exact message.
    // Anything else is read as a list of output pairs, which is why this test must come before
    // parse_pairs sees the column.
    if (row[2][0] == '!') {
      const auto* invalid = std::get_if<NativeInvalid>(&outcome);
      ASSERT_NE(invalid, nullptr) << outcome_text(outcome);
      EXPECT_EQ(invalid->message, row[2].substr(1));
      continue;
    }
    const auto* solved = std::get_if<NativeSolved>(&outcome);
    ASSERT_NE(solved, nullptr) << outcome_text(outcome);
    // The residual must be exactly zero, not merely small: the check recomputes the outputs from
    // the same inputs, and the two computations have to agree to the last bit.
    EXPECT_EQ(solved->residual, 0.0);
    const auto expected = parse_pairs(row[2]);
    // The loop below indexes both lists with the same counter, so equal lengths keep it in range.
    // The length also catches an extra output, which a comparison of the expected names alone
    // would miss.
    ASSERT_EQ(solved->outputs.size(), expected.size()) << outcome_text(outcome);
    for (size_t i = 0; i < expected.size(); ++i) {
      // Outputs are matched by position, so the order in which a procedure lists them is part of
      // what the table fixes. Swapping two outputs fails here even when both values are right.
      EXPECT_EQ(solved->outputs[i].symbol, expected[i].first);
      expect_output(solved->outputs[i].value, expected[i].second, expected[i].first);
    }
  }
  // The set drops repeated keys, so this counts distinct procedures. Adding a positional procedure
  // means adding rows for it to the table and raising this number.
  EXPECT_EQ(keys.size(), 15u);
}

// One documented example: the request's inputs as JSON members, and either outputs (a subset,
// by name) or the outcome with its message.
struct PositionalExample {
  const char* key;
  // Only the members are written, without the enclosing braces, which test::inputs_object
  // supplies. An empty string therefore stands for a request with no inputs, as in the airmass
  // case that expects NEEDS_INPUT.
  const char* inputs;
  // The expected values are text so that expect_output can tell the kinds apart: "2000" demands an
  // integer, "12.0" a float and "False" a boolean. Dropping the ".0" from a whole float makes the
  // example fail.
  std::vector<std::pair<const char*, const char*>> outputs;
  const char* outcome = "SOLVED";
  // An empty message means that the text is not compared. The NEEDS_INPUT examples rely on this
  // and state the outcome alone.
  const char* message = "";
};

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Expected values carry at most 12 significant digits: 23:59:59.999 on 9999-12-31 gives JD
// 5373484.5, the same as midnight of the next day, and 0.1 s shows in MJD (51544.0000012) but not
// in JD (2451544.5). Many cases stand on a limit: a zenith angle of 85 degrees is answered, and
// the next double above it in radians is refused.
const std::vector<PositionalExample>& positional_examples() {
  static const std::vector<PositionalExample> examples = {
      // Julian date and calendar date
      {"julian_date", R"("year": 2000, "month": 1, "day": 1, "hour": 12)", {{"JD", "2451545.0"}, {"MJD", "51544.5"}}},
      {"julian_date", R"("year": 1969, "month": 7, "day": 20, "hour": 20, "minute": 17, "second": 40)",
       {{"JD", "2440423.3456"}, {"MJD", "40422.8456019"}}},
      {"julian_date", R"("year": 1858, "month": 11, "day": 17)", {{"JD", "2400000.5"}, {"MJD", "0.0"}}},
      {"julian_date", R"("year": 1582, "month": 10, "day": 15)", {{"JD", "2299160.5"}, {"MJD", "-100840.0"}}},
      {"julian_date", R"("year": 9999, "month": 12, "day": 31, "hour": 23, "minute": 59, "second": 59.999)",
       {{"JD", "5373484.5"}}},
      {"julian_date", R"("year": 2000, "month": 1, "day": 1, "second": 0.1)",
       {{"JD", "2451544.5"}, {"MJD", "51544.0000012"}}},
      {"julian_date", R"("year": 2023, "month": 2, "day": 29)", {}, "INVALID_INPUT",
       "Julian date of a calendar date: day must be 1 to 28 in that month."},
      {"julian_date", R"("year": 1582, "month": 10, "day": 14)", {}, "INVALID_INPUT",
       "Julian date of a calendar date: the date must be in the Gregorian calendar (on or after 1582-10-15)."},
      {"julian_date", R"("year": 10000, "month": 1, "day": 1)", {}, "INVALID_INPUT",
       "Julian date of a calendar date: the year must be at most 9999."},
      {"julian_date", R"("year": 2000, "month": 1, "day": 1, "second": 60.0)", {}, "INVALID_INPUT",
       "Julian date of a calendar date: the time must be 0-23 h, 0-59 min, 0 <= s < 60."},
      {"julian_date", R"("year": 2000, "month": 1)", {}, "NEEDS_INPUT"},
      {"calendar_date_from_julian_date", R"("jd": 2451545.0)",
       {{"year", "2000"}, {"month", "1"}, {"day", "1"}, {"hours", "12.0"}}},
      {"calendar_date_from_julian_date", R"("jd": 3370200.443)",
       {{"year", "4515"}, {"month", "3"}, {"day", "12"}, {"hours", "22.6319999993"}}},
      {"calendar_date_from_julian_date", R"("jd": 2460000.25)",
       {{"year", "2023"}, {"month", "2"}, {"day", "24"}, {"hours", "18.0"}}},
      {"calendar_date_from_julian_date", R"("jd": 3358616.75)",
       {{"year", "4483"}, {"month", "6"}, {"day", "24"}, {"hours", "6.0"}}},
      {"calendar_date_from_julian_date", R"("jd": 2299160.5)",
       {{"year", "1582"}, {"month", "10"}, {"day", "15"}, {"hours", "0.0"}}},
      {"calendar_date_from_julian_date", R"("jd": 5373484.5)",
       {{"year", "10000"}, {"month", "1"}, {"day", "1"}, {"hours", "0.0"}}},
      {"calendar_date_from_julian_date", R"("jd": 1000000)", {}, "INVALID_INPUT",
       "Calendar date from a Julian date: the Julian date must lie in the Gregorian era (JD 2299160.5 to "
       "5373484.5)."},

      // Sidereal time
      {"sidereal_time", R"("jd": 2451545.0)", {{"gmst_h", "18.6973745583"}, {"lmst_h", "18.6973745583"}}},
      {"sidereal_time", R"("jd": 2451544.5)", {{"gmst_h", "6.66451964612"}}},
      {"sidereal_time", R"("jd": 2451545.25)", {{"gmst_h", "0.713802014438"}}},
      {"sidereal_time", R"("jd": 2460000.5, "lon": "-71.06 deg")",
       {{"gmst_h", "10.3067963199"}, {"lmst_h", "5.56946298659"}}},
      {"sidereal_time", R"("jd": 2460000.5, "lon": "-97.452 deg")", {{"lmst_h", "3.80999631992"}}},
      {"sidereal_time", R"("jd": 2460000.5, "lon": "90 deg")", {{"lmst_h", "16.3067963199"}}},
      {"sidereal_time", R"("jd": 3370200.79, "lon": "-71.06 deg")",
       {{"gmst_h", "18.3843699279"}, {"lmst_h", "13.6470365946"}}},
      {"sidereal_time", R"("jd": 2451545.0, "lon": "-180 deg")", {{"lmst_h", "6.69737455833"}}},
      {"sidereal_time", R"("jd": 2451545.0, "lon": "360 deg")", {{"lmst_h", "18.6973745583"}}},
      {"sidereal_time", R"("jd": 2299160.5)", {{"gmst_h", "1.53908565283"}}},
      {"sidereal_time", R"("jd": 5373484.5)", {{"gmst_h", "6.99351240394"}}},
      {"sidereal_time", R"("jd": 100, "lon": "400 deg")", {}, "INVALID_INPUT",
       "Greenwich and local mean sidereal time: the Julian date must lie between 2299160.5 and 5373484.5."},
      {"sidereal_time", R"("jd": 2451545.0, "lon": "360.0001 deg")", {}, "INVALID_INPUT",
       "Greenwich and local mean sidereal time: the longitude must lie between -180 and 360 degrees (east "
       "positive)."},

      // Horizon coordinates
      {"altaz_from_hadec", R"("H": "30 deg", "dec": "38.78 deg", "lat": "52 deg")",
       {{"alt_deg", "65.3948881385"}, {"az_deg", "249.415174377"}}},
      {"altaz_from_hadec", R"("H": "-45 deg", "dec": "-16.7 deg", "lat": "40 deg")",
       {{"alt_deg", "19.5188478272"}, {"az_deg", "134.062773047"}}},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "0 deg", "lat": "45 deg")", {{"alt_deg", "45.0"}, {"az_deg", "180.0"}}},
      {"altaz_from_hadec", R"("H": "90 deg", "dec": "0 deg", "lat": "45 deg")", {{"alt_deg", "0.0"}, {"az_deg", "270.0"}}},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "80 deg", "lat": "45 deg")", {{"alt_deg", "55.0"}, {"az_deg", "0.0"}}},
      {"altaz_from_hadec", R"("H": "180 deg", "dec": "80 deg", "lat": "45 deg")", {{"alt_deg", "35.0"}, {"az_deg", "0.0"}}},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "45 deg", "lat": "45 deg")", {}, "INVALID_INPUT",
       "Altitude and azimuth from hour angle and declination: at the zenith or nadir the azimuth is undefined."},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "-90 deg", "lat": "-90 deg")", {}, "INVALID_INPUT",
       "Altitude and azimuth from hour angle and declination: at the zenith or nadir the azimuth is undefined."},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "100 deg", "lat": "45 deg")", {}, "INVALID_INPUT",
       "Altitude and azimuth from hour angle and declination: the declination must lie between -90 and 90 degrees."},
      {"altaz_from_hadec", R"("H": "0 deg", "dec": "10 deg")", {}, "NEEDS_INPUT"},

      // Separation and position angle
      {"angular_separation", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "90 deg", "dec2": "0 deg")",
       {{"sep_deg", "90.0"}, {"sep_arcsec", "324000.0"}}},
      {"angular_separation", R"("ra1": "101.28 deg", "dec1": "-16.716 deg", "ra2": "114.825 deg", "dec2": "5.225 deg")",
       {{"sep_deg", "25.7047032561"}}},
      {"angular_separation", R"("ra1": "350 deg", "dec1": "0 deg", "ra2": "10 deg", "dec2": "0 deg")",
       {{"sep_deg", "20.0"}}},
      {"angular_separation", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "180 deg", "dec2": "0 deg")",
       {{"sep_deg", "180.0"}, {"sep_arcsec", "648000.0"}}},
      {"angular_separation", R"("ra1": "0 deg", "dec1": "95 deg", "ra2": "90 deg", "dec2": "0 deg")", {},
       "INVALID_INPUT", "Angular separation of two sky positions: declinations must lie between -90 and 90 degrees."},
      {"position_angle", R"("ra1": "150 deg", "dec1": "20 deg", "ra2": "151.5 deg", "dec2": "21 deg")",
       {{"pa_deg", "54.2982476761"}}},
      {"position_angle", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "1 deg", "dec2": "0 deg")", {{"pa_deg", "90.0"}}},
      {"position_angle", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "0 deg", "dec2": "1 deg")", {{"pa_deg", "0.0"}}},
      {"position_angle", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "0 deg", "dec2": "-1 deg")", {{"pa_deg", "180.0"}}},
      {"position_angle", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "-1 deg", "dec2": "0 deg")", {{"pa_deg", "270.0"}}},
      {"position_angle", R"("ra1": "350 deg", "dec1": "0 deg", "ra2": "10 deg", "dec2": "0 deg")", {{"pa_deg", "90.0"}}},
      {"position_angle", R"("ra1": "0 deg", "dec1": "0 deg", "ra2": "0 deg", "dec2": "0 deg")", {}, "INVALID_INPUT",
       "Position angle between two sky positions: the two positions coincide (or are antipodal): no position "
       "angle."},
      {"position_angle", R"("ra1": "0 deg", "dec1": "90 deg", "ra2": "1 deg", "dec2": "0 deg")", {}, "INVALID_INPUT",
       "Position angle between two sky positions: declinations must lie strictly between -90 and 90 degrees (no "
       "position angle at a pole)."},

      // Rising, setting and culmination
      {"rise_set_hour_angle", R"("dec": "20 deg", "lat": "45 deg")",
       {{"H_set_h", "7.42294819321"},
        {"time_up_sidereal_h", "14.8458963864"},
        {"az_rise_deg", "61.0733507002"},
        {"az_set_deg", "298.9266493"}}},
      {"rise_set_hour_angle", R"("dec": "-16.7 deg", "lat": "40.7 deg")",
       {{"H_set_h", "5.00302867862"},
        {"time_up_sidereal_h", "10.0060573572"},
        {"az_rise_deg", "112.274008669"},
        {"az_set_deg", "247.725991331"}}},
      {"rise_set_hour_angle", R"("dec": "0 deg", "lat": "45 deg")",
       {{"H_set_h", "6.0"}, {"time_up_sidereal_h", "12.0"}, {"az_rise_deg", "90.0"}, {"az_set_deg", "270.0"}}},
      {"rise_set_hour_angle", R"("dec": "90 deg", "lat": "0 deg")",
       {{"H_set_h", "6.0"}, {"time_up_sidereal_h", "12.0"}, {"az_rise_deg", "0.0"}, {"az_set_deg", "360.0"}}},
      {"rise_set_hour_angle", R"("dec": "-30 deg", "lat": "-30 deg")",
       {{"H_set_h", "7.29808137563"}, {"az_rise_deg", "125.264389683"}, {"az_set_deg", "234.735610317"}}},
      {"rise_set_hour_angle", R"("dec": "80 deg", "lat": "50 deg")", {}, "INVALID_INPUT",
       "Rising and setting of a star: the star does not rise and set at this latitude (it is circumpolar or never "
       "rises)."},
      {"rise_set_hour_angle", R"("dec": "0 deg", "lat": "90 deg")", {}, "INVALID_INPUT",
       "Rising and setting of a star: the star does not rise and set at this latitude (it is circumpolar or never "
       "rises)."},
      {"culmination_altitude", R"("dec": "20 deg", "lat": "50 deg")",
       {{"alt_upper_deg", "60.0"}, {"alt_lower_deg", "-20.0"}, {"circumpolar", "False"}, {"never_rises", "False"}}},
      {"culmination_altitude", R"("dec": "-60 deg", "lat": "50 deg")",
       {{"alt_upper_deg", "-20.0"}, {"alt_lower_deg", "-80.0"}, {"circumpolar", "False"}, {"never_rises", "True"}}},
      {"culmination_altitude", R"("dec": "38.78 deg", "lat": "51.5 deg")",
       {{"alt_upper_deg", "77.28"}, {"alt_lower_deg", "0.28"}, {"circumpolar", "True"}, {"never_rises", "False"}}},
      {"culmination_altitude", R"("dec": "-60.8 deg", "lat": "-33.9 deg")",
       {{"alt_upper_deg", "63.1"}, {"alt_lower_deg", "4.7"}, {"circumpolar", "True"}, {"never_rises", "False"}}},
      {"culmination_altitude", R"("dec": "-40 deg", "lat": "50 deg")",
       {{"alt_upper_deg", "0.0"}, {"never_rises", "False"}}},
      {"culmination_altitude", R"("dec": "20 deg", "lat": "95 deg")", {}, "INVALID_INPUT",
       "Altitude of a star at culmination: the latitude must lie between -90 and 90 degrees."},

      // Airmass and extinction
      {"airmass_extinction", R"("zen": "60 deg")", {{"X", "2.0"}, {"alt_deg", "30.0"}}},
      {"airmass_extinction", R"("zen": "45 deg", "k": 0.2, "m": 10.3)",
       {{"X", "1.41421356237"}, {"alt_deg", "45.0"}, {"extinction", "0.282842712475"}, {"m0", "10.0171572875"}}},
      {"airmass_extinction", R"("zen": "60 deg", "k": 0.2, "m": 10.4)",
       {{"X", "2.0"}, {"alt_deg", "30.0"}, {"extinction", "0.4"}, {"m0", "10.0"}}},
      {"airmass_extinction", R"("zen": "0 deg", "k": 0, "m": 5)",
       {{"X", "1.0"}, {"alt_deg", "90.0"}, {"extinction", "0.0"}, {"m0", "5.0"}}},
      {"airmass_extinction", R"("zen": "85 deg")", {{"X", "11.4737132457"}, {"alt_deg", "5.0"}}},
      {"airmass_extinction", R"("zen": "1.4835298641951804 rad")", {}, "INVALID_INPUT",
       "Airmass and atmospheric extinction: the zenith angle must lie between 0 and 85 degrees (the plane-parallel "
       "model fails near the horizon)."},
      {"airmass_extinction", R"("zen": "89 deg")", {}, "INVALID_INPUT",
       "Airmass and atmospheric extinction: the zenith angle must lie between 0 and 85 degrees (the plane-parallel "
       "model fails near the horizon)."},
      {"airmass_extinction", R"("zen": "30 deg", "m": 3)", {}, "INVALID_INPUT",
       "Airmass and atmospheric extinction: an extinction-corrected magnitude needs the extinction coefficient k."},
      {"airmass_extinction", R"("zen": "30 deg", "k": -0.1)", {}, "INVALID_INPUT",
       "Airmass and atmospheric extinction: the extinction coefficient must not be negative."},
      {"airmass_extinction", R"()", {}, "NEEDS_INPUT"},

      // Telescope optics
      {"telescope_magnification", R"("f_obj": "1.2 m", "f_eye": "0.025 m", "D": "0.2 m", "afov": "0.907571 rad")",
       {{"M", "48.0"}, {"exit_pupil", "0.00416666666667"}, {"exit_pupil_mm", "4.16666666667"}, {"tfov_deg", "1.08333308143"}}},
      {"telescope_magnification", R"("f_obj": "2 m", "f_eye": "10 mm", "D": "0.2 m")",
       {{"M", "200.0"}, {"exit_pupil", "0.001"}, {"exit_pupil_mm", "1.0"}}},
      {"telescope_magnification", R"("f_obj": "1200 mm", "f_eye": "0 mm", "D": "200 mm", "afov": "200 deg")", {},
       "INVALID_INPUT",
       "Telescope magnification, exit pupil and true field: the focal lengths and the aperture must be a positive "
       "number."},
      {"telescope_magnification", R"("f_obj": "1200 mm", "f_eye": "25 mm", "D": "200 mm", "afov": "180 deg")", {},
       "INVALID_INPUT",
       "Telescope magnification, exit pupil and true field: the apparent field of view must lie between 0 and 180 "
       "degrees."},
      {"telescope_magnification", R"("f_obj": "1200 mm", "D": "200 mm")", {}, "NEEDS_INPUT"},
      {"light_gathering_power", R"("D1": "0.2 m", "D2": "0.002 m")", {{"area_ratio", "10000.0"}, {"mag_gain", "10.0"}}},
      {"light_gathering_power", R"("D1": "0.2 m", "D2": "0.007 m")",
       {{"area_ratio", "816.326530612"}, {"mag_gain", "7.27965977825"}}},
      {"light_gathering_power", R"("D1": "3 m", "D2": "3 m")", {{"area_ratio", "1.0"}, {"mag_gain", "0.0"}}},
      {"light_gathering_power", R"("D1": "200 mm", "D2": "-2 mm")", {}, "INVALID_INPUT",
       "Light-gathering power of two telescopes: the two apertures must be a positive number."},
      {"rayleigh_resolution", R"("lam": "5.5e-7 m", "D": "2.4 m")",
       {{"theta", "2.79507683415e-07"}, {"theta_arcsec", "0.0576525981642"}}},
      {"rayleigh_resolution", R"("lam": "0.204973 m", "D": "1 m")",
       {{"theta", "0.252679631977"}, {"theta_arcsec", "52118.9153322"}}},
      {"rayleigh_resolution", R"("lam": "2 m", "D": "1 m")", {}, "INVALID_INPUT",
       "Diffraction limit of a telescope (Rayleigh criterion): the wavelength must be much smaller than the aperture "
       "(J11 lambda / (pi D) < 0.5)."},

      // Angular and linear size
      {"angular_size", R"("D": "2 m", "d": "1 m")",
       {{"theta", "1.57079632679"}, {"theta_arcsec", "324000.0"}, {"theta_deg", "90.0"}}},
      {"angular_size", R"("D": "3474.8 km", "d": "384400 km")", {{"theta", "0.0090394805901"}, {"theta_deg", "0.517924086803"}}},
      {"angular_size", R"("D": "1 m", "d": "1 m")", {{"theta_deg", "53.1301023542"}}},
      {"angular_size", R"("D": "1000000 m", "d": "1 m")", {{"theta_deg", "179.999770817"}}},
      {"angular_size", R"("D": "2 m", "d": "-1 m")", {}, "INVALID_INPUT",
       "Angular size: the size and the distance must be a positive number."},
      {"linear_size_from_angle", R"("theta": "1.5707963267948966 rad", "d": "1 m")",
       {{"D", "2.0"}, {"D_km", "0.002"}, {"D_au", "1.33691742445e-11"}}},
      {"linear_size_from_angle", R"("theta": "4.84813681109536e-6 rad", "d": "3.085677581491367e16 m")",
       {{"D", "149597870700.0"}, {"D_km", "149597870.7"}, {"D_au", "1.0"}}},
      {"linear_size_from_angle", R"("theta": "3.1415926535897927 rad", "d": "1 m")", {{"D", "7.06022864243e+15"}}},
      {"linear_size_from_angle", R"("theta": "180 deg", "d": "1 m")", {}, "INVALID_INPUT",
       "Linear size from angular size: the angular size must be smaller than 180 degrees."},
      {"linear_size_from_angle", R"("theta": "200 deg", "d": "-1 m")", {}, "INVALID_INPUT",
       "Linear size from angular size: the angle and the distance must be a positive number."},

      // Camera pixel scale
      {"camera_pixel_scale", R"("f": "2000 mm", "p": "3.76 um", "N": 6248.0)",
       {{"pixel_scale_arcsec", "0.387777835744"}, {"fov_deg", "0.673002239143"}, {"fov_arcmin", "40.3801343486"}}},
      {"camera_pixel_scale", R"("f": "57.6 m", "p": "15 um")", {{"pixel_scale_arcsec", "0.0537147932935"}}},
      {"camera_pixel_scale", R"("f": "1 m", "p": "1e-6 m")", {{"pixel_scale_arcsec", "0.206264806247"}}},
      {"camera_pixel_scale", R"("f": "0.5 m", "p": "1 m", "N": 1)",
       {{"pixel_scale_arcsec", "324000.0"}, {"fov_deg", "90.0"}, {"fov_arcmin", "5400.0"}}},
      {"camera_pixel_scale", R"("f": "0.5 m", "p": "1 m", "N": 2)", {{"fov_deg", "126.869897646"}}},
      {"camera_pixel_scale", R"("f": "2 m", "p": "3.76e-6 m", "N": 1)",
       {{"fov_deg", "0.000107716065485"}, {"fov_arcmin", "0.00646296392907"}}},
      {"camera_pixel_scale", R"("f": "-1 m", "p": "3.76e-6 m", "N": 1)", {}, "INVALID_INPUT",
       "Pixel scale and field of view of a telescope camera: the focal length and the pixel size must be a positive "
       "number."},
      {"camera_pixel_scale", R"("f": "2000 mm")", {}, "NEEDS_INPUT"},
  };
  return examples;
}

// Unlike the oracle test, this one goes through a whole request, so units in the input text are
// converted and messages carry the title of the procedure in front. For example, a zenith angle of
// 60 degrees with k = 0.2 and m = 10.4 gives X = 1 / cos 60 = 2, extinction 0.2 * 2 = 0.4 and m0 =
// 10.4 - 0.4 = 10.
TEST(PositionalExamples, DocumentedExamplesAnswerEndToEndWithTheirDigitsAndMessages) {
  for (const PositionalExample& ex : positional_examples()) {
    SCOPED_TRACE(std::string(ex.key) + " " + ex.inputs);
    const RequestAnswer a = request(ex.key, test::inputs_object(ex.inputs));
    // The outcome is asserted before anything is looked up, because a refused request has no
    // outputs to compare and a solved one need not have a message. A mismatch ends the whole test,
    // so the examples after it do not run.
    ASSERT_EQ(a.outcome(), ex.outcome) << a.text;
    // The first character is tested, so the default "" skips the comparison. An example that does
    // give a message relies on the answer having a "message" member.
    if (*ex.message) {
      EXPECT_EQ(a.answer.find("message")->as_string(), ex.message) << a.text;
    }
    // Only the outputs an example names are looked up, by name and not by position. An output left
    // out of the list is not checked here, nor is the presence of additional ones.
    for (const auto& [name, want] : ex.outputs) {
      const JsonValue* got = a.value(name);
      ASSERT_NE(got, nullptr) << name << " in " << a.text;
      expect_output(*got, want, name);
    }
  }
}

// Every documented form of the positional procedures that states its inputs is answered with the
// form's outcome; its check questions (one input changed) are answered too, solved or refused
// (one of them moves the second position of a position angle onto the first).
TEST(PositionalExamples, TheModelPacksDocumentedFormsAreAnswered) {
  std::set<std::string> positional;
  // The expected set comes from the table of procedures itself, so a new positional row is
  // demanded by the final comparison without any edit here.
  for (const ProcRow& row : positional_rows()) positional.insert(std::string(row.key));
  std::set<std::string> covered;
  for (const JsonValue& form : astronomy_model().forms) {
    const JsonValue* key = form.find("key");
    const JsonValue* inputs = form.find("inputs");
    // The null tests must stand before the lookup, which dereferences key. Forms without inputs
    // are passed over before they are recorded, so they do not count towards coverage.
    if (key == nullptr || inputs == nullptr || !positional.count(key->as_string())) continue;
    covered.insert(key->as_string());
    const RequestAnswer a = request(key->as_string(), json_write(*inputs));
    EXPECT_EQ(a.outcome(), form.find("outcome")->as_string()) << a.text;
    // A form may have no checks. Where it has them, each supplies a complete set of inputs for the
    // same procedure, not just the changed one, so it can be sent as a request of its own.
    if (const JsonValue* checks = form.find("checks")) {
      for (const JsonValue& check : checks->items()) {
        const RequestAnswer variant = request(key->as_string(), json_write(*check.find("inputs")));
        // Either outcome is accepted because the form does not say which one its variant should
        // have. NEEDS_INPUT still fails, since changing a value must not leave a required input
        // missing.
        EXPECT_TRUE(variant.outcome() == "SOLVED" || variant.outcome() == "INVALID_INPUT") << variant.text;
      }
    }
  }
  // Since only positional keys enter the covered set, the two sets differ exactly when some
  // positional procedure has no form that states its inputs.
  EXPECT_EQ(covered, positional);
}

// An output that needs an absent optional input is left out, not given as null; the check
// re-reads the absent input with the same default, so the two computations agree.
TEST(PositionalExamples, OutputsOfAbsentOptionalInputsAreLeftOut) {
  // Here the outputs are the complete list in order, unlike the subset in PositionalExample, since
  // the point is that nothing more appears.
  struct Case {
    const char* key;
    InputMap inputs;
    std::vector<std::string> outputs;
  };
  // The three airmass cases add one optional input at a time: k brings extinction, and m then
  // brings m0. There is no case with m alone because that is refused for want of k. Without afov
  // the telescope gives no tfov_deg, and without N the camera gives no field of view. The zenith
  // angle 0.5 is in radians, about 28.6 degrees, well inside the 85 degree limit.
  const Case cases[] = {
      {"airmass_extinction", test::number_inputs({{"zen", 0.5}}), {"X", "alt_deg"}},
      {"airmass_extinction", test::number_inputs({{"zen", 0.5}, {"k", 0.2}}), {"X", "alt_deg", "extinction"}},
      {"airmass_extinction", test::number_inputs({{"zen", 0.5}, {"k", 0.2}, {"m", 3.0}}),
       {"X", "alt_deg", "extinction", "m0"}},
      {"telescope_magnification", test::number_inputs({{"f_obj", 1.2}, {"f_eye", 0.025}, {"D", 0.2}}),
       {"M", "exit_pupil", "exit_pupil_mm"}},
      {"camera_pixel_scale", test::number_inputs({{"f", 2.0}, {"p", 3.76e-6}}), {"pixel_scale_arcsec"}},
  };
  for (const Case& c : cases) {
    NativeOutcome outcome = solve_procedure(c.key, c.inputs);
    const auto* solved = std::get_if<NativeSolved>(&outcome);
    ASSERT_NE(solved, nullptr) << c.key << ": " << outcome_text(outcome);
    std::vector<std::string> names;
    for (const SolvedOutput& o : solved->outputs) names.push_back(o.symbol);
    // Comparing whole vectors checks names, number and order at once, so an output present with a
    // null value would fail here as an extra name.
    EXPECT_EQ(names, c.outputs) << c.key;
    EXPECT_EQ(solved->residual, 0.0) << c.key;
  }
}

// Focal lengths so far apart that f_obj / f_eye underflows to zero leave no magnification to
// divide the aperture by: a refusal of the inputs, not an internal failure.
TEST(PositionalEdges, MagnificationThatUnderflowsIsRefused) {
  // The quotient would be 1e-400, far below the smallest positive double (about 4.9e-324), so it
  // becomes 0. Both focal lengths are positive doubles themselves, so the test for positive inputs
  // cannot catch this case.
  NativeOutcome outcome = solve_procedure(
      "telescope_magnification", test::number_inputs({{"f_obj", 1e-200}, {"f_eye", 1e200}, {"D", 0.2}}));
  const auto* invalid = std::get_if<NativeInvalid>(&outcome);
  ASSERT_NE(invalid, nullptr) << outcome_text(outcome);
  // The solver is called directly, so the message stands without the procedure title that a full
  // request puts in front.
  EXPECT_EQ(invalid->message, "the magnification f_obj / f_eye is too small to compute");
}

// The hour angle and azimuth of rising and setting, fed back into the horizon coordinates, put
// the star on the horizon at the same azimuth.
TEST(PositionalProperties, RisingAndSettingLieOnTheHorizonAtTheirAzimuths) {
  // The fixed seed gives the same generator sequence on every run, so a failure can be repeated.
  // How the distributions turn it into doubles is left to the standard library, so the stars may
  // differ between platforms.
  std::mt19937_64 rng(20240613);
  // Staying a degree away from the poles keeps tan and cos(lat) well behaved in the filter below.
  std::uniform_real_distribution<double> dec_deg(-89.0, 89.0);
  std::uniform_real_distribution<double> lat_deg(-89.0, 89.0);
  int checked = 0;
  // The loop counts accepted stars, not draws, so 300 are tested however many are skipped. The
  // filter bounds the arguments of two arc cosines: cos H = -tan(lat) tan(dec) for the hour angle,
  // and cos az = sin(dec) / cos(lat) for the rising azimuth. With dec 20 and lat 45 degrees these
  // are about -0.364 and 0.484, giving 7.42 h and 61.07 degrees.
  while (checked < 300) {
    const double dec = dec_deg(rng) * kDeg;
    const double lat = lat_deg(rng) * kDeg;
    // Where the star only grazes the horizon, or rises near the meridian, acos amplifies the
    // last bit of its argument beyond the tolerance: such stars tell nothing about the formulas.
    if (std::fabs(std::tan(lat) * std::tan(dec)) > 0.99 || std::fabs(std::sin(dec) / std::cos(lat)) > 0.99) continue;
    ++checked;
    SCOPED_TRACE("dec " + std::to_string(dec) + " lat " + std::to_string(lat));
    NativeOutcome rs = solve_procedure("rise_set_hour_angle", test::number_inputs({{"dec", dec}, {"lat", lat}}));
    auto rise_set = test::solved_numbers(rs);
    ASSERT_TRUE(rise_set) << outcome_text(rs);
    // The numbers are taken by position: 0 is the hour angle in sidereal hours, 1 the time above
    // the horizon, 2 and 3 the azimuths of rising and setting. An hour is 15 degrees, so 6 h
    // becomes 90 degrees and then 1.5708 radians. Reordering the outputs of the procedure would
    // break these indices.
    const double H_set = *(*rise_set)[0].second * 15.0 * kDeg;
    // The azimuths stay in degrees because they are compared with az_deg, which is in degrees too;
    // only the hour angle is fed back as an input.
    const double az_rise = *(*rise_set)[2].second;
    const double az_set = *(*rise_set)[3].second;
    // Hour angle is negative before the meridian passage, so the star rises at -H_set and sets at
    // +H_set. Each sign must be paired with its own azimuth, since the two lie on opposite sides
    // of the meridian.
    for (const auto& [H, az] : {std::pair{-H_set, az_rise}, std::pair{H_set, az_set}}) {
      NativeOutcome horizon =
          solve_procedure("altaz_from_hadec", test::number_inputs({{"H", H}, {"dec", dec}, {"lat", lat}}));
      auto altaz = test::solved_numbers(horizon);
      ASSERT_TRUE(altaz) << outcome_text(horizon);
      // Rounding the hour angle to 12 digits shifts it by at most 5e-11 h, or 7.5e-10 degrees,
      // when it is 10 h or more, and by less below that. The altitude changes no faster than the
      // hour angle, so 1e-9 degrees leaves room for this rounding and little else.
      EXPECT_NEAR(*(*altaz)[0].second, 0.0, 1e-9);
      // Both azimuths are 12-digit decimals held as doubles: one unit of the last digit above 100
      // degrees is 1e-9, and the doubles' difference carries a few ulps of their representation.
      const double tolerance = 1e-9 + 4 * (std::nextafter(az, 1e3) - az);
      // A plain difference is enough although azimuths wrap at 360 degrees: the 0.99 limit keeps
      // these stars at least 8 degrees from due north and due south. Near 299 degrees the four
      // ulps add only about 2.3e-13 to the tolerance.
      EXPECT_NEAR(*(*altaz)[1].second, az, tolerance);
    }
  }
}

}  // namespace
}  // namespace astronomy
