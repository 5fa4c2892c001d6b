// A compass word right after an angle gives the value its sign by the convention of the capability's inputs on
// that axis: an hour angle counts west positive, a longitude east positive, a latitude or a declination north
// positive. A value that carries a sign already says its way twice, and is refused; so is a way its input counts
// none of. A greeting or an opener that announces the question ("Good morning!", "Quick question:") names nothing.
#include <gtest/gtest.h>

#include <string>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

// "-33.9 deg" for "33.9 deg" written south; a zero has no sign to take.
std::string signed_value(const std::string& value, bool negative) {
  return negative && !value.starts_with("0 ") ? "-" + value : value;
}

TEST(ReaderDirectionSignsSweep, ACompassWordAfterANamedAngleIsItsSignByTheConventionOfItsAxis) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      if (a.input->compass.empty() || a.value.starts_with("-")) continue;
      const bool north_axis = a.input->compass == "north";
      for (const std::string dir : {north_axis ? "north" : "east", north_axis ? "south" : "west", north_axis ? "S" : "W"}) {
        const bool negative = (dir == "S" ? "south" : dir == "W" ? "west" : dir) != a.input->compass;
        const std::string q = test::question_with(f, k, a.name + " = " + a.value + " " + dir);
        const test::Reading r = test::read(q, a.input->symbol);
        ++read;
        EXPECT_EQ(r.outcome, "SOLVED") << q << ": " << test::message_of(r);
        ASSERT_NE(r.input, nullptr) << q << ": " << test::shown(r);
        EXPECT_EQ(zu::json_write(*r.input), "\"" + signed_value(a.value, negative) + "\"") << q;
        // The same value with a sign of its own as well.
        const std::string twice = test::question_with(f, k, a.name + " = -" + a.value + " " + dir);
        const test::Reading t = test::read(twice, a.input->symbol);
        EXPECT_NE(t.outcome, "SOLVED") << twice;
        EXPECT_EQ(t.input, nullptr) << twice << ": " << test::shown(t);
        EXPECT_NE(test::message_of(t).find("its sign and the direction both say which way it points"), std::string::npos)
            << twice << ": " << test::message_of(t);
      }
    }
  }
  EXPECT_GT(read, 30u);
}

// Unnamed, the value goes where it would go without the word, and takes its sign there; where it goes nowhere,
// the word is still refused with how to write it.
TEST(ReaderDirectionSignsSweep, ACompassWordAfterAnUnnamedAngleSignsItWhereverItIsPlaced) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      if (a.input->compass.empty() || a.value.starts_with("-") || a.value.starts_with("0 ")) continue;
      const test::Reading bare = test::read(test::question_with(f, k, a.value), a.input->symbol);
      const bool placed = bare.input != nullptr && test::holds_as_written(*bare.input, a.value);
      const bool north_axis = a.input->compass == "north";
      for (const std::string dir : {north_axis ? "north" : "east", north_axis ? "south" : "west"}) {
        const bool negative = (dir == "S" ? "south" : dir == "W" ? "west" : dir) != a.input->compass;
        const std::string q = test::question_with(f, k, a.value + " " + dir);
        const test::Reading r = test::read(q, a.input->symbol);
        ++read;
        if (placed) {
          EXPECT_EQ(r.outcome, bare.outcome) << q << ": " << test::message_of(r);
          ASSERT_NE(r.input, nullptr) << q << ": " << test::shown(r);
          EXPECT_EQ(zu::json_write(*r.input), "\"" + signed_value(a.value, negative) + "\"") << q;
        } else {
          EXPECT_NE(r.outcome, "SOLVED") << q;
          EXPECT_EQ(r.input, nullptr) << q << ": " << test::shown(r);
        }
      }
    }
  }
  EXPECT_GT(read, 20u);
}

struct PlainReading {
  const char* question;
  const char* capability;
  const char* target;  // "" where the test does not look at it
  const char* inputs;  // the inputs as the answer writes them (JSON)
};

void expect_plain_reading(const PlainReading& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const std::string message = a.find("message") != nullptr ? a.find("message")->as_string() : "";
  EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << message;
  EXPECT_EQ(zu::json_write(*a.find("capability")), "\"" + std::string(c.capability) + "\"") << c.question;
  if (*c.target != '\0') {
    EXPECT_EQ(zu::json_write(*a.find("target")), "\"" + std::string(c.target) + "\"") << c.question;
  }
  EXPECT_EQ(zu::json_write(*a.find("inputs")), c.inputs) << c.question;
}

TEST(ReaderCompassWords, AnAngleWithItsWayInWordsReadsWithTheSignItsInputGivesThatWay) {
  const PlainReading cases[] = {
      {"In the Atacama desert at latitude 24.6 degrees south, a star of declination -60 degrees is at an hour angle "
       "of 2 hours west. What is its altitude?",
       "altaz_from_hadec", "alt_deg", R"({"H":"2 h","dec":"-60 deg","lat":"-24.6 deg"})"},
      {"Aboard a ship at latitude 35 degrees south, at what azimuth does Sirius, declination -16.72 degrees, rise?",
       "rise_set_hour_angle", "az_rise_deg", R"({"dec":"-16.72 deg","lat":"-35 deg"})"},
      // An hour angle counts west positive: east is negative.
      {"A star of declination 10 degrees is at an hour angle of 3 hours east, seen from latitude 40 degrees north. "
       "What is its altitude?",
       "altaz_from_hadec", "alt_deg", R"({"H":"-3 h","dec":"10 deg","lat":"40 deg"})"},
      // A longitude counts east positive; a declination north positive.
      {"Sidereal time: jd = 2451545.0, lon = 82 deg west", "sidereal_time", "", R"({"jd":2451545.0,"lon":"-82 deg"})"},
      {"Sidereal time: jd = 2451545.0, lon = 116 deg east", "sidereal_time", "", R"({"jd":2451545.0,"lon":"116 deg"})"},
      {"Culmination altitude: dec = 35 deg S, lat = 35\u00B0 S", "culmination_altitude", "",
       "{\"dec\":\"-35 deg\",\"lat\":\"-35 \u00B0\"}"},
      {"Rising and setting: dec = 20 deg N, lat = 35 deg S", "rise_set_hour_angle", "",
       R"({"dec":"20 deg","lat":"-35 deg"})"},
      // A bare latitude with its compass letter is printed in degrees, as places are.
      {"Rising and setting: dec = -16.7 deg, lat = 45 S", "rise_set_hour_angle", "",
       R"({"dec":"-16.7 deg","lat":"-45 deg"})"},
      // Zero points no way.
      {"Rising and setting: dec = 0 deg S, lat = 35 deg N", "rise_set_hour_angle", "",
       R"({"dec":"0 deg","lat":"35 deg"})"},
  };
  for (const PlainReading& c : cases) expect_plain_reading(c);
  // The latitude reads; the time above the horizon is asked, which only the rising and setting gives.
  test::expect_read({"From Mauna Kea, at latitude 19.82 degrees north, how many sidereal hours is a star of declination "
                     "-30 degrees above the horizon?",
                     "SOLVED", "lat", "\"19.82 deg\"", ""});
}

// Each must be refused, with no value read for the input the direction would sign.
TEST(ReaderCompassWords, AWayTheInputCountsNoneOfOrSaidTwiceIsRefused) {
  const test::Asked cases[] = {
      // A sign and a direction both.
      {"Rising and setting: dec = -16.7 deg, lat = -24.6 deg south", "NEEDS_INPUT", "lat", "-",
       "its sign and the direction both say which way it points"},
      {"Rising and setting: dec = -16.7 deg, lat = +24.6 deg N", "NEEDS_INPUT", "lat", "-",
       "its sign and the direction both say which way it points"},
      // An input that counts no way, or on the other axis.
      {"Angular separation: ra1 = 30 deg east, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-",
       "write ra1 without a direction"},
      {"Altitude-azimuth from hour angle: H = 2 h, dec = 20 deg, lat = 45 deg W", "NEEDS_INPUT", "lat", "-",
       "'W' after lat is not read"},
      {"Culmination altitude: dec = 20 deg, lat = 45 deg E", "NEEDS_INPUT", "lat", "-", "'E' after lat is not read"},
      {"Airmass and extinction: zen = 45 deg N, k = 0.2, m = 10.3", "NEEDS_INPUT", "zen", "-", "'N' after zen"},
      // Measured from something else, apart from the value, or after a value cut in two.
      {"Rising and setting: dec = 10 deg north of the ecliptic, lat = 45 deg", "NEEDS_INPUT", "dec", "-", "north"},
      {"Rising and setting: dec = -16.7 deg, lat = 33.9 deg, south", "NEEDS_INPUT", "lat", "-",
       "'south' after lat is not read"},
      {"Rising and setting: dec = -16.7 deg, lat = 33 deg 52 arcsec S", "NEEDS_INPUT", "lat", "-", "52 arcsec S"},
      {"Rising and setting: dec = -16.7 deg, lat = 45 E", "NEEDS_INPUT", "lat", "-", "'E' after lat is not read"},
      {"Rising and setting: dec = -16.7 deg, lat = S 33.9 deg", "NEEDS_INPUT", "lat", "-", "'S' before 33.9 deg"},
      {"Rising and setting: dec = -16.7 deg, lat = 45 deg (south)", "NEEDS_INPUT", "lat", "-", "'(south)' after lat"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderCompassWords, AGreetingOrAnOpenerOfTheQuestionNamesNothing) {
  const PlainReading cases[] = {
      {"Good morning! What's the Debye length in a plasma with T = 1e4 K and n = 1e10 m^-3?", "debye_length",
       "lambda_D", R"({"T":"1e4 K","n":"1e10 m^-3"})"},
      {"Good evening, what's the Debye length in a plasma with T = 1e4 K and n = 1e10 m^-3?", "debye_length",
       "lambda_D", R"({"T":"1e4 K","n":"1e10 m^-3"})"},
      {"Hey there! Good afternoon. What's the Debye length in a plasma with T = 1e4 K and n = 1e10 m^-3?",
       "debye_length", "lambda_D", R"({"T":"1e4 K","n":"1e10 m^-3"})"},
      {"Quick question: what is the distance of a star with a parallax of p = 25 mas?", "parallax_distance", "",
       R"({"p":"25 mas"})"},
      {"Question: what is the distance of a star with a parallax of p = 25 mas?", "parallax_distance", "",
       R"({"p":"25 mas"})"},
      // Light the asker sees leave a thing is that thing's light.
      {"How long ago did the light we see leave a quasar at z = 2, assuming H0 = 67.7 and Om = 0.31?", "lookback_time",
       "t_L_Gyr", R"({"z":2.0,"H0":67.7,"Om":0.31})"},
  };
  for (const PlainReading& c : cases) expect_plain_reading(c);
  // A time of day that is no greeting is still refused.
  const test::AskedTarget refused[] = {
      {"What's the Debye length in the morning in a plasma with T = 1e4 K and n = 1e10 m^-3?", "NEEDS_INPUT", "",
       "'morning' is a time of day"},
      {"What's the Debye length in a plasma with T = 1e4 K and n = 1e10 m^-3 on a good morning?", "NEEDS_INPUT", "",
       "'morning' is a time of day"},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
