// A value said at the end of a statement, its name opening it several words before: "<name> [of/for/in <thing>]
// is [about] <value>", a clause's end after it. The opening words name the value as they would right before it;
// the words between say whose it is; a value inside the statement with its own name ("at distance of 100 parsec")
// is that name's. Two values after one name, a name whose value another value inside it may be, a copula negated
// or conditional, and a name of another quantity still refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::ReadValue;

// M = m - 5 log10(d / 10 pc) = 7 - 5 log10(10) = 2.
constexpr double kAbsoluteMagnitude = 2.0;
// D = 2 d tan(theta / 2), theta = 30 arcsec, d = 10 Mpc (pc = 648000 / pi au), worked in CPython.
constexpr double kGalaxyDiameter = 4.487936128911479e+19;

TEST(ReaderStatementValues, TheNameOpeningAStatementNamesTheValueEndingIt) {
  const ReadValue cases[] = {
      {"The apparent magnitude of star at distance of 100 parsec is 7. what is its absolute magnitude?",
       "absolute_magnitude", "M", kAbsoluteMagnitude},
      {"The apparent magnitude of the bright young star is 7 and its distance is 100 pc. What is its absolute "
       "magnitude?",
       "absolute_magnitude", "M", kAbsoluteMagnitude},
      {"The apparent magnitude of this faint star is 7 and its distance is 100 pc. What is its absolute magnitude?",
       "absolute_magnitude", "M", kAbsoluteMagnitude},
      {"The angular diameter of the distant spiral galaxy in the survey is 30 arcsec and its distance is 10 Mpc. "
       "What is its diameter?",
       "linear_size_from_angle", "D", kGalaxyDiameter},
  };
  for (const ReadValue& c : cases) test::expect_value(c);
  const Asked read[] = {
      {"The redshift of the bright quasar in the new survey was 2. What is its lookback time for H0 = 70 and Om = "
       "0.3?",
       "SOLVED", "z", "2.0", ""},
      {"The apparent magnitude of star at distance of 100 parsec is 7. what is its absolute magnitude?", "SOLVED", "d",
       "\"100 pc\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
}

// The close list: each near-miss of the statement keeps its value from the input the opening words name.
TEST(ReaderStatementValues, AStatementThatDoesNotPlainlyEndOnItsValueRefuses) {
  const Asked refused[] = {
      // Another value inside it, said with no name of its own: the name may be that value's.
      {"The distance to the Sun of a star at 5 pc is 7 pc. What is the absolute magnitude of a star with m = 3?",
       "NEEDS_INPUT", "d", "-", ""},
      {"The apparent magnitude of a star at 100 pc is 7. what is its absolute magnitude?", "NEEDS_INPUT", "m", "-", ""},
      // A copula that says what would be, or what is not.
      {"The apparent magnitude of star at distance of 100 parsec would be 7. what is its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      {"The apparent magnitude of star at distance of 100 parsec is not 7. what is its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      // A condition on something else after the value, and two values after one name.
      {"The apparent magnitude of star at distance of 100 parsec is 7 if it were at 10 pc. what is its absolute "
       "magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      {"The apparent magnitude of star at distance of 100 parsec is 7 and 8. what is its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      // A name of another quantity: the asked absolute magnitude is no apparent one.
      {"The absolute magnitude of star at distance of 100 parsec is 7. what is its apparent magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      {"The luminosity of star at distance of 100 parsec is 7. what is its absolute magnitude?", "NEEDS_INPUT", "m", "-",
       ""},
      // A name that changes what the value is, or whose holder is another thing than the capability's.
      {"The error of the parallax of the nearby star in the catalogue is 0.01 arcsec. What is its distance?",
       "NEEDS_INPUT", "p", "-", ""},
      {"The uncertainty in the distance of the bright star in the survey is 10 pc and m = 5. What is its absolute "
       "magnitude?",
       "NEEDS_INPUT", "d", "-", ""},
      {"The change in the apparent magnitude of the star in the last year is 0.5 and its distance is 100 pc. What is "
       "its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      {"The temperature of the gas around the bright star is 5000 K and the radius of the star is 2 Rsun. What is "
       "the luminosity of the star?",
       "NEEDS_INPUT", "T", "-", ""},
      {"The distance of the bright star from the galactic centre is 8 kpc and its apparent magnitude is 10. What is "
       "its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", ""},
      // The value inside the statement and the value after it named alike.
      {"The distance of star at distance of 100 parsec is 7 pc. what is its absolute magnitude if m = 3?",
       "NEEDS_INPUT", "d", "-", ""},
  };
  for (const Asked& c : refused) expect_read(c);
}

// The words between a statement's name and its value say which of two quantities named alike it is: "the radius
// of the initial circular orbit ... is" the start's, in either order; without a word that tells them apart, or
// with a word no list reads, a list of values or a time that changes it, it refuses.
TEST(ReaderStatementValues, TheThingPhraseSaysWhichOfTwoNamedAlike) {
  const Asked read[] = {
      {"The radius of the initial circular orbit of the spacecraft is 7000 km and the radius of the final circular "
       "orbit of the spacecraft is 42164 km. What is the total delta-v of a Hohmann transfer around M = 1 Mearth?",
       "SOLVED", "r2", "\"42164 km\"", ""},
      {"The radius of the final circular orbit of the spacecraft is 42164 km and the radius of the initial circular "
       "orbit of the spacecraft is 7000 km. What is the total delta-v of a Hohmann transfer around M = 1 Mearth?",
       "SOLVED", "r1", "\"7000 km\"", ""},
      {"The radius of the circular orbit of the spacecraft at the start is 7000 km and the radius of the circular "
       "orbit of the spacecraft at the end is 42164 km. What is the total delta-v of a Hohmann transfer around M = 1 "
       "Mearth?",
       "SOLVED", "r2", "\"42164 km\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
  const Asked refused[] = {
      {"The radius of the circular orbit of the spacecraft is 7000 km and the radius of the circular orbit of the "
       "spacecraft later is 42164 km. What is the total delta-v of a Hohmann transfer around M = 1 Mearth?",
       "NEEDS_INPUT", "r1", "-", ""},
      {"The radius of the initial circular orbit of the spacecraft is 7000 km, 8000 km or 9000 km. What is the total "
       "delta-v of a Hohmann transfer to r2 = 42164 km around M = 1 Mearth?",
       "NEEDS_INPUT", "r1", "-", ""},
      {"The radius of the initial circular orbit of the spacecraft after the burn is 7000 km. What is the total "
       "delta-v of a Hohmann transfer to r2 = 42164 km around M = 1 Mearth?",
       "NEEDS_INPUT", "r1", "-", ""},
  };
  for (const Asked& c : refused) expect_read(c);
}

// Time above the horizon 2 acos(-tan(lat) tan(dec)) / 15 in sidereal hours, worked in CPython.
constexpr double kUpAtSolstice = 7.314080592257217;  // dec = -23.45 deg, lat = 53 deg
constexpr double kUpAt20North = 14.371022543898393;  // dec = 20 deg, lat = 40 deg

// "on this date", "at that time": a time pointed at between a name and its value says when the value holds, not
// what it is, where the capability takes no time; where it takes one, the words may name it and still refuse.
TEST(ReaderStatementValues, ATimePointedAtBetweenNameAndValueSaysWhen) {
  const ReadValue cases[] = {
      {"The Sun's declination on this date is -23.45° and the latitude of Sheffield is roughly 53°. For how long is "
       "the Sun above the horizon?",
       "rise_set_hour_angle", "time_up_sidereal_h", kUpAtSolstice},
      {"The declination of the star on this date is 20 deg and the latitude is 40 deg. For how long is the star "
       "above the horizon?",
       "rise_set_hour_angle", "time_up_sidereal_h", kUpAt20North},
      {"The declination of the star on that night is 20 deg and the latitude is 40 deg. For how long is the star "
       "above the horizon?",
       "rise_set_hour_angle", "time_up_sidereal_h", kUpAt20North},
  };
  for (const ReadValue& c : cases) test::expect_value(c, 1e-9);
  const Asked refused[] = {
      // The capability takes a time: "this date" may be its Julian date.
      {"The longitude of the observer on this date is -82 deg. What is the local sidereal time at jd = 2451545.0?",
       "NEEDS_INPUT", "lon", "-", ""},
      // A place is no time: whose declination "on this planet" is stays asked.
      {"The declination of the star on this planet is 20 deg and the latitude is 40 deg. For how long is the star "
       "above the horizon?",
       "NEEDS_INPUT", "dec", "-", ""},
      {"The declination of the star on this date would be 20 deg and the latitude is 40 deg. For how long is the "
       "star above the horizon?",
       "NEEDS_INPUT", "dec", "-", ""},
  };
  for (const Asked& c : refused) expect_read(c);
}

// A capability whose inputs a time pointed at may name: a time, or a date.
bool takes_time(const zu::Procedure& proc) {
  return std::any_of(proc.inputs.begin(), proc.inputs.end(), [](const zu::InputSpec& in) {
    return in.kind == "time" || in.meaning.find("date") != std::string::npos;
  });
}

// Every capability's first documented question with one value said as a statement after it: "The <its meaning's
// words> in this exercise is <value>." places the values as "The <words> is <value>." does; where that refuses the
// value, the statement gives it only to the input the words name, in the capability asked for.
TEST(ReaderStatementValuesSweep, AThingPhraseBetweenNameAndCopulaChangesNoValue) {
  size_t same = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      if (a.input == nullptr || !test::takes_numbers(*a.input)) continue;
      const std::string words = test::plain_words_of(a.input->meaning);
      if (words.empty()) continue;
      std::string asked = f.title;
      for (size_t j = 0; j < f.assignments.size(); ++j)
        if (j != i) asked += std::string(asked.ends_with(':') ? " " : ", ") + f.assignments[j].name + " = " +
                             f.assignments[j].value;
      const auto base = zu::json_read(test::answered(asked + ". The " + words + " is " + a.value + "."));
      ASSERT_TRUE(base.ok()) << words;
      const zu::JsonValue& base_inputs = *base.value().find("inputs");
      for (const char* thing : {" in this exercise is ", " in this exercise is determined to be ", " on this date is "}) {
        const std::string q = asked + ". The " + words + thing + a.value + ".";
        const auto said = zu::json_read(test::answered(q));
        ASSERT_TRUE(said.ok()) << q;
        const zu::JsonValue& inputs = *said.value().find("inputs");
        const zu::JsonValue* got = inputs.find(a.input->symbol);
        if (std::string_view(thing).find("date") != std::string_view::npos && takes_time(*f.proc)) {
          EXPECT_EQ(got, nullptr) << q;
        } else if (base_inputs.find(a.input->symbol) != nullptr || got == nullptr) {
          EXPECT_EQ(zu::json_write(inputs), zu::json_write(base_inputs)) << q;
          same += got != nullptr ? 1 : 0;
        } else {
          EXPECT_EQ(said.value().find("capability")->as_string(), f.proc->key) << q;
          EXPECT_TRUE(test::holds_as_written(*got, a.value)) << q << ": " << zu::json_write(*got);
        }
      }
    }
  }
  EXPECT_GT(same, 40u);
}

// The close list over every capability: a statement whose copula says what is not, whose value has
// a condition on something else or a second value after it, or whose name is separated from its value by another
// value said with no name of its own, gives its value to no input.
TEST(ReaderStatementValuesSweep, ANearMissOfTheStatementGivesNoValue) {
  size_t tried = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      if (a.input == nullptr || !test::takes_numbers(*a.input)) continue;
      const std::string words = test::plain_words_of(a.input->meaning);
      if (words.empty()) continue;
      std::string asked = f.title;
      for (size_t j = 0; j < f.assignments.size(); ++j)
        if (j != i) asked += std::string(asked.ends_with(':') ? " " : ", ") + f.assignments[j].name + " = " +
                             f.assignments[j].value;
      const std::string name = asked + ". The " + words + " in this exercise ";
      const std::string near_misses[] = {
          name + "is not " + a.value + ".",
          name + "is " + a.value + " if it were twice as far.",
          name + "is " + a.value + " and " + a.value + ".",
          asked + ". The " + words + " at 3 " + a.value.substr(a.value.find(' ') + 1) + " in this exercise is " +
              a.value + ".",
      };
      for (const std::string& q : near_misses) {
        const auto said = zu::json_read(test::answered(q));
        ASSERT_TRUE(said.ok()) << q;
        const zu::JsonValue* got = said.value().find("inputs")->find(a.input->symbol);
        EXPECT_TRUE(got == nullptr || said.value().find("outcome")->as_string() != "SOLVED") << q;
        ++tried;
      }
    }
  }
  EXPECT_GT(tried, 100u);
}

}  // namespace
}  // namespace astronomy
