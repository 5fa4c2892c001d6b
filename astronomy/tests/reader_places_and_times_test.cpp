// A student's words of place and time read where a rule establishes them: an observer at a place on the
// Earth names no other body, "X seen from Y" where the capability has no observer is the thing seen and the
// place it is seen from, and "after" states a time counted from the event its input is counted from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

double answer_value(const std::string& question) {
  auto read = zu::json_read(test::answered(question));
  EXPECT_TRUE(read.ok()) << question;
  const zu::JsonValue* answer = read.ok() ? read.value().find("answer") : nullptr;
  const zu::JsonValue* value = answer != nullptr ? answer->find("value") : nullptr;
  EXPECT_NE(value, nullptr) << question;
  return value != nullptr && value->is_number() ? std::stod(value->number_text()) : std::nan("");
}

TEST(ReaderPlaces, AnObserverAtAPlaceOnTheEarthNamesNoOtherBody) {
  const Asked cases[] = {
      {"What is the airmass at zen = 45 deg for an observer on Mauna Kea?", "SOLVED", "zen", "\"45 deg\"", ""},
      {"What is the airmass at zen = 45 deg for an observer in Chile?", "SOLVED", "zen", "\"45 deg\"", ""},
      {"What is the airmass at zen = 45 deg for an observer in London?", "SOLVED", "zen", "\"45 deg\"", ""},
      {"What is the airmass at zen = 45 deg for an observer on Mars?", "NEEDS_INPUT", "zen", "\"45 deg\"",
       "'on Mars' places the observer on another body than the Earth, and X, the airmass"},
      {"What is the airmass at zen = 45 deg for a lunar observer?", "NEEDS_INPUT", "zen", "\"45 deg\"",
       "'lunar observer' places the observer on another body than the Earth"},
      // A craft on a body is where it is; a capability that holds anywhere reads it.
      {"A probe on Mars measures theta = 2 deg at d = 500 m. What is the linear size?", "SOLVED", "theta", "\"2 deg\"",
       ""},
      {"A probe on Mars measures the parallax of a star: p = 0.2 arcsec. How far away is the star?", "NEEDS_INPUT", "p",
       "\"0.2 arcsec\"", "'on Mars' places the observer on another body than the Earth"},
  };
  for (const Asked& c : cases) expect_read(c);
  // X = 1 / cos 45 deg = sqrt 2.
  EXPECT_NEAR(answer_value("What is the airmass at zen = 45 deg for an observer on Mauna Kea?"), std::sqrt(2.0), 1e-9);
}

// The values after the place are the seen thing's: the answer is the form's with the same values.
TEST(ReaderPlaces, WhatIsSeenFromAPlaceHoldsTheValuesAfterIt) {
  const Asked cases[] = {
      {"What is the angular size of the Earth seen from the Moon with D = 12742 km and d = 384400 km?", "SOLVED", "D",
       "\"12742 km\"", ""},
      {"What is the angular size of the Sun seen from Mars with D = 1392700 km and d = 1.52 au?", "SOLVED", "d",
       "\"1.52 au\"", ""},
      {"What is the apparent bolometric magnitude of the Sun seen from Saturn with L = 1 Lsun and d = 9.5 au?",
       "SOLVED", "L", "\"1 Lsun\"", ""},
      // "whose" after the place says the place's; an observer's capability keeps the place's list its own.
      {"Angular size of Earth seen from the Moon, whose D = 3474.8 km, at d = 384400 km.", "NEEDS_INPUT", "D", "-",
       "the words 'Earth seen from the Moon, whose' before D = 3474.8 km"},
      {"Culmination altitude of Vega seen from Mars with dec = 38.78 deg and lat = 20 deg", "NEEDS_INPUT", "dec", "-",
       "'seen from Mars' places the observer on another body than the Earth"},
      // A place no one stands on is refused once.
      {"What is the angular size of the Moon seen from a galaxy, with D = 3474.8 km and d = 384400 km?", "NEEDS_INPUT",
       "D", "\"3474.8 km\"", "'seen from a galaxy' places the observer elsewhere"},
  };
  for (const Asked& c : cases) expect_read(c);
  EXPECT_EQ(
      answer_value("What is the angular size of the Earth seen from the Moon with D = 12742 km and d = 384400 km?"),
      answer_value("Angular size: D = 12742 km, d = 384400 km"));
  EXPECT_EQ(answer_value("What is the apparent bolometric magnitude of the Sun seen from Saturn with L = 1 Lsun and "
                         "d = 9.5 au?"),
            answer_value("Apparent bolometric magnitude: L = 1 Lsun, d = 9.5 au"));
}

TEST(ReaderTimes, AfterTheEventItIsCountedFromStatesTheTime) {
  const Asked cases[] = {
      {"Where is the planet at t = 200 d after perihelion, with M = 1 Msun, a = 1 au and e = 0.0167?", "SOLVED", "t",
       "\"200 d\"", ""},
      {"What is the eccentric anomaly of the planet at t = 200 d after perihelion, with M = 1 Msun, a = 1 au and e = "
       "0.0167?",
       "SOLVED", "t", "\"200 d\"", ""},
      {"What is the true anomaly of the planet at t = 200 d after periapsis, with M = 1 Msun, a = 1 au and e = 0.0167?",
       "SOLVED", "t", "\"200 d\"", ""},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, t = 200 d since perihelion", "SOLVED", "t", "\"200 d\"",
       ""},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, t = 200 d after the perihelion passage", "SOLVED", "t",
       "\"200 d\"", ""},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, after t = 200 d", "SOLVED", "t", "\"200 d\"", ""},
      {"Where is TOI-700 e after t = 10 d on its orbit with M = 0.42 Msun, a = 0.163 au and e = 0.03?", "SOLVED", "t",
       "\"10 d\"", ""},
      // Another event than the one the time is counted from, and a bound, say another time.
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, t = 200 d after aphelion", "NEEDS_INPUT", "t", "\"200 d\"",
       "'after aphelion'"},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, t = 200 d after the eclipse", "NEEDS_INPUT", "t",
       "\"200 d\"", "'after the eclipse'"},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.0167, before t = 200 d", "NEEDS_INPUT", "t", "-",
       "'before' before 200 d is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

bool counted_from_an_event(const zu::InputSpec& in) { return in.meaning.find(" since ") != std::string::npos; }

// Every capability's documented question with "after perihelion" after a value, and "after" before it: a
// time counted from periapsis reads, any other value is refused and kept.
TEST(ReaderTimes, OnlyATimeCountedFromTheEventReadsAfter) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability())
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      if (!test::takes_numbers(*a.input)) continue;
      const bool counted = counted_from_an_event(*a.input);
      for (const std::string& text :
           {a.name + " = " + a.value + " after perihelion", "after " + a.name + " = " + a.value}) {
        const std::string q = test::question_with(f, i, text);
        const test::Reading r = test::read(q, a.input->symbol);
        if (counted) {
          EXPECT_EQ(r.outcome, "SOLVED") << q << ": " << test::shown(r);
          ++read;
        } else {
          EXPECT_NE(r.outcome, "SOLVED") << q << ": " << test::shown(r);
        }
      }
    }
  EXPECT_GT(read, 0u);
}

}  // namespace
}  // namespace astronomy
