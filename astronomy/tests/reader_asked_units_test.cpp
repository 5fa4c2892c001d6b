// The unit a result is asked in, as exercises say it: "in terms of parsecs" and "in units of km" as "in parsecs";
// a list of units of the one quantity asked ("in parsecs and light years", "in radians, degrees, and seconds of
// arc"), each a result the capability gives; and "compared to that of the Sun" as the result in the Sun's unit.
// Values worked in CPython: 1 ly = 9460730472580800 m, 1 pc = 648000/pi au, 1 au = 149597870700 m;
// L = 4 pi R^2 sigma T^4 with sigma = 2 pi^5 k^4 / (15 h^3 c^2), 1 Lsun = 3.828e26 W, 1 Rsun = 6.957e8 m;
// rs = 2 G M / c^2 with G = 6.6743e-11, 1 Msun = 1.988409870698051e30 kg; sin(theta) = j11 lam / (pi D),
// j11 = 3.831705970207512.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

// The results the answer lists as asked, in its order; empty where it lists none.
std::vector<std::string> asked_results(const std::string& question) {
  std::vector<std::string> out;
  auto read = zu::json_read(test::answered(question));
  if (!read.ok()) return out;
  if (const zu::JsonValue* asked = read.value().find("asked"); asked != nullptr)
    for (const zu::JsonValue& v : asked->items()) out.push_back(v.as_string());
  return out;
}

TEST(ReaderAskedUnits, InTermsOfAUnitAsksTheResultInIt) {
  const test::SolvedValue rows[] = {
      {"The nearest star is 4.29 light-years away. How much is this distance in terms of parsecs?",
       "distance_unit_conversion", "d_pc", 1.3153199793400119, 1e-9},
      {"A star has R = 7e8 m and T = 6000 K. Calculate its luminosity in terms of Lsun.", "stellar_luminosity",
       "L_Lsun", 1.1820905708419205, 1e-9},
      {"A star has R = 7e8 m and T = 6000 K. Calculate its luminosity in terms of solar luminosities.",
       "stellar_luminosity", "L_Lsun", 1.1820905708419205, 1e-9},
      {"Express the Schwarzschild radius for M = 10 Msun in units of km.", "schwarzschild_radius", "rs_km",
       29.5325007610025, 1e-9},
      {"What is the distance in terms of parsecs for a parallax of 0.1 arcsec?", "parallax_distance", "d_pc", 10.0,
       1e-12},
  };
  for (const test::SolvedValue& r : rows) test::expect_solved_value(r);
  // "In terms of" another quantity, or of a unit no result of the quantity takes, asks nothing the capability gives.
  const test::AskedTarget refused[] = {
      {"A star has R = 7e8 m and T = 6000 K. Calculate its luminosity in terms of its mass.", "NEEDS_INPUT", "", ""},
      {"A star has R = 7e8 m and T = 6000 K. Calculate its luminosity in terms of kelvin.", "NEEDS_INPUT", "",
       "in kelvin"},
      {"A star has a parallax of 0.1 arcsec. What is its distance in terms of the wavelength?", "NEEDS_INPUT", "", ""},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

// Every capability's primary result asked "in terms of" its unit reads as it does asked "in" that unit.
TEST(ReaderAskedUnitsSweep, InTermsOfReadsAsIn) {
  size_t compared = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string words = test::primary_result_words(*f.proc);
    const zu::OutputSpec* primary = nullptr;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (o.symbol == f.proc->primary) primary = &o;
    if (words.empty() || primary == nullptr || primary->unit.empty()) continue;
    const std::string tail = primary->unit + " for " + test::values_text(f) + "?";
    const test::Answered in = test::answer_of("What is the " + words + " in " + tail);
    for (const char* said : {" in terms of ", " in units of "}) {
      const std::string q = "What is the " + words + said + tail;
      const test::Answered a = test::answer_of(q);
      EXPECT_EQ(a.outcome, in.outcome) << q << ": " << a.message;
      EXPECT_EQ(a.capability, in.capability) << q;
      EXPECT_EQ(a.target, in.target) << q;
    }
    compared += in.outcome == "SOLVED";
  }
  EXPECT_GT(compared, 0u);
}

struct ListedCase {
  const char* question;
  const char* target;
  std::vector<std::string> asked;
  double value;  // the target's
};

TEST(ReaderAskedUnits, AListOfUnitsAsksEachResultOfTheQuantity) {
  const ListedCase rows[] = {
      {"A star has a parallax of 0.001 arcsec. What is its distance in parsecs and light years?", "d_pc",
       {"d_pc", "d_ly"}, 1000.0},
      {"A star has a parallax of 0.001 arcsec. What is its distance in light years and parsecs?", "d_ly",
       {"d_ly", "d_pc"}, 3261.5637771674333},
      {"A star has a parallax of 0.001 arcsec. What is its distance in parsecs and in light years?", "d_pc",
       {"d_pc", "d_ly"}, 1000.0},
      // (No result is given in degrees: the answer shows the angle in radians and in arcseconds.)
      {"A telescope has D = 5.08 m. Determine its angular limit of resolution at a wavelength of 550 nm, in radians, "
       "degrees, and seconds of arc.",
       "theta", {"theta", "theta_arcsec"}, 1.3205087405444475e-07},
      {"Convert d = 4.29 ly to parsecs and astronomical units.", "d_pc", {"d_pc", "d_au"}, 1.3153199793400119},
  };
  for (const ListedCase& r : rows) {
    const test::Answered a = test::answer_of(r.question);
    EXPECT_EQ(a.outcome, "SOLVED") << r.question << ": " << a.message;
    EXPECT_EQ(a.target, r.target) << r.question;
    EXPECT_NEAR(a.value, r.value, r.value * 1e-9) << r.question;
    EXPECT_EQ(asked_results(r.question), r.asked) << r.question;
  }
  // A unit of another quantity in the list asks a result the capability does not give.
  const test::AskedTarget refused[] = {
      {"A star has a parallax of 0.001 arcsec. What is its distance in parsecs and kelvin?", "NEEDS_INPUT", "",
       "in kelvin"},
      {"A star has R = 7e8 m and T = 6000 K. What is its luminosity in watts and kelvin?", "NEEDS_INPUT", "",
       "in kelvin"},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

TEST(ReaderAskedUnits, ComparedWithTheSunAsksTheSunsUnit) {
  const test::SolvedValue rows[] = {
      {"A star has R = 7e8 m and T = 6000 K. What is its luminosity, compared to that of the Sun?",
       "stellar_luminosity", "L_Lsun", 1.1820905708419205, 1e-9},
      {"A star has R = 7e8 m and T = 6000 K. What is its luminosity compared with the Sun's?", "stellar_luminosity",
       "L_Lsun", 1.1820905708419205, 1e-9},
      {"A star is five times as luminous as the Sun and has a surface temperature of 98,000 K. What is its radius, "
       "compared to that of the Sun?",
       "stellar_radius", "R_Rsun", 0.0077568610451093836, 1e-9},
  };
  for (const test::SolvedValue& r : rows) test::expect_solved_value(r);
  // A result the capability gives in no unit of the body's (a distance, a Schwarzschild radius beside the Earth's,
  // a body with no units), and a comparison that goes on past the body, are not read as one.
  const test::AskedTarget refused[] = {
      {"A star has a parallax of 0.1 arcsec. How far is it, compared to the Sun?", "NEEDS_INPUT", "",
       "compared with the Sun's"},
      {"What is the Schwarzschild radius for M = 10 Msun, compared to that of the Earth?", "NEEDS_INPUT", "",
       "compared with the Earth's"},
      {"A star has R = 7e8 m and T = 6000 K. What is its luminosity compared to that of the Moon?", "NEEDS_INPUT", "",
       "compared with the Moon's"},
      {"A star has R = 7e8 m and T = 6000 K. What is its luminosity compared to the Sun's distance?", "NEEDS_INPUT",
       "", ""},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

// Every capability's primary result asked "compared to that of the Sun": read only as a result in a unit of the
// Sun's (solar luminosities, radii or masses), never as a result in another unit.
TEST(ReaderAskedUnitsSweep, ComparedWithTheSunReadsOnlyASolarUnit) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string words = test::primary_result_words(*f.proc);
    if (words.empty()) continue;
    const std::string q = "What is the " + words + " for " + test::values_text(f) + ", compared to that of the Sun?";
    const test::Answered a = test::answer_of(q);
    if (a.outcome != "SOLVED") continue;
    const zu::OutputSpec* target = nullptr;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (o.symbol == a.target) target = &o;
    ASSERT_NE(target, nullptr) << q;
    EXPECT_EQ(a.capability, f.proc->key) << q;
    EXPECT_TRUE(target->unit == "Lsun" || target->unit == "Rsun" || target->unit == "Msun")
        << q << ": read as " << a.target << " in " << target->unit;
  }
}

}  // namespace
}  // namespace astronomy
