// A coordinate printed as maps and catalogues print it, a bare number and its compass letter ("latitude 39.74 N",
// "longitude 104.99 W", "declination 20 S"), is in degrees, signed by the convention of its input: north and east
// positive. A place's latitude and longitude written together describe where the observer stands: the one the
// capability does not take is passed over and listed. A letter that contradicts the written sign, a letter off the
// coordinate's axis, a letter on a value that is no coordinate, and a coordinate of another frame stay refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

// The word a question names a directed input by, where that word names no other input of the capability.
std::string coordinate_word(const test::SolvedForm& f, const zu::InputSpec& in) {
  for (const std::string word : {"latitude", "longitude", "declination"}) {
    if (in.meaning.find(word) == std::string::npos) continue;
    size_t named = 0;
    for (const zu::InputSpec& other : f.proc->inputs) named += other.meaning.find(word) != std::string::npos ? 1 : 0;
    return named == 1 ? word : "";
  }
  return "";
}

struct Way {
  const char* written;
  bool positive_north_or_east;
};

TEST(ReaderPlaceCoordinatesSweep, ABareCoordinateWithItsCompassLetterIsInDegreesSignedByItsInput) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      const std::string word = coordinate_word(f, *a.input);
      if (a.input->compass.empty() || word.empty()) continue;
      const bool north_axis = a.input->compass == "north";
      const std::vector<Way> ways = north_axis
                                        ? std::vector<Way>{{"N", true}, {"S", false}, {"north", true}, {"south", false}}
                                        : std::vector<Way>{{"E", true}, {"W", false}, {"east", true}, {"west", false}};
      // An input counted west positive (none of the place's today) takes the opposite sign.
      const bool counts_forward = a.input->compass == "north" || a.input->compass == "east";
      for (const Way& way : ways) {
        const bool negative = way.positive_north_or_east != counts_forward;
        const std::string expected = std::string("\"") + (negative ? "-" : "") + "35.5 deg\"";
        for (const std::string& written :
             {word + " 35.5 " + way.written, a.name + " = 35.5 " + way.written, word + " of 35.5 " + way.written}) {
          const std::string q = test::question_with(f, k, written);
          const test::Reading r = test::read(q, a.input->symbol);
          ++read;
          EXPECT_EQ(r.outcome, "SOLVED") << q << ": " << test::message_of(r);
          ASSERT_NE(r.input, nullptr) << q << ": " << test::shown(r);
          EXPECT_EQ(zu::json_write(*r.input), expected) << q;
        }
      }
      // Refused, the input unread: a sign the letter contradicts or repeats, a letter of the other axis, a
      // lower-case letter that may be a unit ("35.5 s"), a coordinate of another frame.
      const std::string other_axis = north_axis ? "E" : "N";
      for (const std::string& written :
           {word + " -35.5 " + ways[0].written, word + " +35.5 " + ways[1].written, word + " 35.5 " + other_axis,
            word + " 35.5 " + std::string(north_axis ? "s" : "w"), "galactic " + word + " 35.5 " + ways[0].written}) {
        const std::string q = test::question_with(f, k, written);
        const test::Reading r = test::read(q, a.input->symbol);
        EXPECT_NE(r.outcome, "SOLVED") << q;
        EXPECT_EQ(r.input, nullptr) << q << ": " << test::shown(r);
      }
    }
  }
  EXPECT_GT(read, 40u);
}

// A compass letter after a bare number that is no coordinate says nothing the reader reads: the value is refused,
// over every capability with an angle (a zenith angle, a hour angle, a right ascension) or none.
TEST(ReaderPlaceCoordinatesSweep, ACompassLetterOnAValueThatIsNoCoordinateIsRefused) {
  size_t tried = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      if (a.input->kind != "angle" || !coordinate_word(f, *a.input).empty()) continue;
      for (const std::string letter : {"N", "S", "E", "W"}) {
        const std::string q = test::question_with(f, k, a.name + " = 35.5 " + letter);
        const test::Reading r = test::read(q, a.input->symbol);
        ++tried;
        EXPECT_EQ(r.input, nullptr) << q << ": " << test::shown(r);
      }
    }
  }
  EXPECT_GT(tried, 20u);
}

struct PairCase {
  const char* title;
  const char* taken;      // the input the pair gives its value to
  const char* pair;       // the pair as written
  const char* value;      // that input's value (JSON)
  std::vector<std::string> passed;  // the other coordinate's words, listed as passed over
};

// Over every capability that takes a place's latitude or longitude: the pair reads the one it takes, and the other
// is passed over and listed, not refused.
TEST(ReaderPlaceCoordinatesSweep, APlacesPairGivesTheCapabilityTheCoordinateItTakesAndPassesOverTheOther) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const std::string symbol = f.assignments[k].input->symbol;
      if (symbol != "lat" && symbol != "lon") continue;
      const bool latitude = symbol == "lat";
      const std::string value = latitude ? "\"-24.6 deg\"" : "\"-70.4 deg\"";
      const std::vector<std::string> other = latitude ? std::vector<std::string>{"longitude", "70.4", "deg", "W"}
                                                      : std::vector<std::string>{"latitude", "24.6", "deg", "S"};
      for (const std::string pair : {"latitude 24.6 S, longitude 70.4 W", "longitude 70.4 W and latitude 24.6 S",
                                     "latitude 24.6 deg S, longitude 70.4 deg W"}) {
        const std::string q = test::question_with(f, k, pair);
        const test::Reading r = test::read(q, symbol);
        ++read;
        EXPECT_EQ(r.outcome, "SOLVED") << q << ": " << test::message_of(r);
        ASSERT_NE(r.input, nullptr) << q << ": " << test::shown(r);
        EXPECT_EQ(zu::json_write(*r.input), value) << q;
        const zu::JsonValue* passed = r.answer.find("passed_over");
        ASSERT_NE(passed, nullptr) << q << ": " << test::shown(r);
        std::vector<std::string> got;
        for (const zu::JsonValue& w : passed->items()) got.push_back(w.as_string());
        EXPECT_EQ(got, other) << q;
      }
    }
  }
  EXPECT_GT(read, 10u);
}

TEST(ReaderPlaceCoordinates, APlaceAsItIsPrintedReadsItsCoordinates) {
  // Worked by hand: the upper culmination is 90 - |lat - dec|; the setting hour angle acos(-tan(lat) tan(dec)) / 15
  // in hours; the altitude asin(sin(dec) sin(lat) + cos(dec) cos(lat) cos(H)) (CPython's math).
  const test::SolvedValue cases[] = {
      {"A passenger on a plane flying over Greenland at latitude 72 N, longitude 40 W, watches Deneb (declination "
       "+45.28 deg). What is its altitude at upper culmination?",
       "culmination_altitude", "alt_upper_deg", 63.28, 1e-9},
      {"On a ship at latitude 35 S, longitude 20 E, at what hour angle does a star of declination -10 deg set?",
       "rise_set_hour_angle", "H_set_h", 6.472809858576748, 1e-9},
      {"On Mauna Kea (latitude 19.82 N, longitude 155.47 W), a star of declination +20 deg is at hour angle 2 h. What "
       "is its altitude?",
       "altaz_from_hadec", "alt_deg", 61.830858411711716, 1e-9},
      {"What is the altitude at upper culmination of a star of declination 10 S seen from latitude 50 north?",
       "culmination_altitude", "alt_upper_deg", 30.0, 1e-9},
  };
  for (const test::SolvedValue& c : cases) test::expect_solved_value(c);
  const test::Asked read[] = {
      {"What is the local mean sidereal time on the island of Tenerife (latitude 28.3 N, longitude 16.5 W) at JD "
       "2460000.5?",
       "SOLVED", "lon", "\"-16.5 deg\"", ""},
      {"An observer in the Atacama Desert (latitude 24.6 S, longitude 70.4 W) sees a star at a zenith angle of 50 "
       "degrees. What is its airmass?",
       "SOLVED", "zen", "\"50 deg\"", ""},
      {"Rising and setting: dec = 20 deg, lat: 33.9 S", "SOLVED", "lat", "\"-33.9 deg\"", ""},
      {"Culmination altitude: declination 20 S, latitude 40 N", "SOLVED", "dec", "\"-20 deg\"", ""},
  };
  for (const test::Asked& c : read) test::expect_read(c);
}

TEST(ReaderPlaceCoordinates, ACoordinateNotTheObserversOrWrittenAgainstItsLetterIsRefused) {
  const test::Asked cases[] = {
      // A latitude beyond the pole reads as written, and the capability refuses it.
      {"Culmination altitude: dec = 20 deg, latitude 95 N", "INVALID_INPUT", "lat", "\"95 deg\"", "between -90 and 90"},
      // A letter joined to the number may be a power of ten.
      {"Sidereal time: jd = 2451545.0, longitude 20E", "NEEDS_INPUT", "lon", "-", ""},
      {"Sidereal time: jd = 2451545.0, lon = 1.5 E 3", "NEEDS_INPUT", "lon", "-", ""},
      // "long" before a number and "W" may be a length and a power.
      {"Sidereal time: jd = 2451545.0, long 20 W", "NEEDS_INPUT", "lon", "-", ""},
      // A lone coordinate the capability does not take is no place's description.
      {"What is the sidereal time at jd = 2451545.0 for an observer at latitude 40 N?", "NEEDS_INPUT", "lon", "-",
       "latitude"},
      // Another frame's pair, and a pair the capability takes neither of said of no place of the Earth.
      {"What is the sidereal time at jd = 2451545.0 for a star at galactic latitude 20 deg, galactic longitude 30 "
       "deg?",
       "NEEDS_INPUT", "lon", "-", ""},
      {"Debye length: T = 1e4 K, n = 1e10 m^-3, latitude 35 S, longitude 20 W", "NEEDS_INPUT", "T", "\"1e4 K\"",
       "latitude"},
      {"An observer at latitude 24.6 S, longitude 70.4 W sees a star at a zenith angle of 50 degrees. What is its "
       "airmass?",
       "NEEDS_INPUT", "lat", "-", "latitude"},
      // The letter measures from something else.
      {"Culmination altitude: dec = 20 deg, latitude 10 N of the equator", "NEEDS_INPUT", "lat", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
