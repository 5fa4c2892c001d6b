// A student's plain words place a value by its owner and its naming words: a distance "from the centre of"
// a body makes that body the centre ("A probe is at r = ... from the centre of the Earth"), and a body's
// distance is the radius of the orbit it is on ("the Moon's distance r2 = ...").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

// The asked result's value, of the answer's values.
double value_of(const zu::JsonValue& answer, std::string_view symbol) {
  for (const zu::JsonValue& v : answer.find("values")->items())
    if (v.items()[0].as_string() == symbol) return std::stod(v.items()[1].number_text());
  ADD_FAILURE() << symbol << " is none of the answer's values";
  return NAN;
}

struct Placed {
  const char* question;
  const char* symbol;  // the result to look at
  double value;        // derived by hand
};

TEST(ReaderValuePlacing, PlainWordsPlaceEachValue) {
  // e = |r v^2 / GM - 1| for a speed across the radius, GM of the Earth 3.986004e14 m^3/s^2; the combined
  // magnitude of two equal stars 2 - 2.5 log10 2; the Hohmann burns sqrt(GM/r1) (sqrt(2 r2/(r1+r2)) - 1) +
  // sqrt(GM/r2) (1 - sqrt(2 r1/(r1+r2))).
  const Placed cases[] = {
      {"A probe is at r = 7000 km from the centre of the Earth with a speed v = 8 km/s, and M = 1 Mearth. What is "
       "its eccentricity?",
       "e", 0.12393264030844},
      {"What is the Hohmann transfer delta-v from the Earth's orbit r1 = 6678 km to the Moon's distance "
       "r2 = 384400 km with M = 1 Mearth?",
       "dv", 3936.5791806},
  };
  for (const Placed& c : cases) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue& a = read.value();
    ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << a.find("message")->as_string();
    EXPECT_NEAR(value_of(*a.find("answer"), c.symbol), c.value, 1e-7 * std::abs(c.value)) << c.question;
  }
}

std::string assignment(const test::Assignment& a) { return a.name + " = " + a.value; }

// Every capability of what moves about a central body with a length of the orbit: the length stated "from the
// centre of" a body and its mass in another clause keep both; said of the probe, the mass is left out.
TEST(ReaderValuePlacingSweep, ADistanceFromTheCentreOfABodyMakesItTheCentre) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const char* central = test::central_input(*f.proc);
    if (central == nullptr || std::string_view(central) != "M") continue;
    const auto length = std::find_if(f.assignments.begin(), f.assignments.end(),
                                     [](const test::Assignment& a) { return a.input->kind == "length"; });
    const auto mass = std::find_if(f.assignments.begin(), f.assignments.end(),
                                   [&](const test::Assignment& a) { return a.input->symbol == central; });
    if (length == f.assignments.end() || mass == f.assignments.end()) continue;
    std::string rest;
    for (const test::Assignment& a : f.assignments)
      if (&a != &*length && &a != &*mass) rest += (rest.empty() ? " with " : ", ") + assignment(a);
    const std::string at =
        f.title + " A probe is at " + assignment(*length) + " from the centre of Jupiter" + rest + "; ";
    const std::string q = at + "Jupiter has " + assignment(*mass) + ".";
    EXPECT_NE(test::read(q, central).input, nullptr) << q;
    EXPECT_NE(test::read(q, length->input->symbol).input, nullptr) << q;
    const std::string own = at + "the probe has " + assignment(*mass) + ".";
    EXPECT_EQ(test::read(own, central).input, nullptr) << own;
  }
}

// Every length of every capability said as a body's distance: kept where it is the radius of an orbit the
// body may be on, left out where it is another length whose words are no distance.
TEST(ReaderValuePlacingSweep, ABodysDistanceIsTheRadiusOfItsOrbit) {
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
  };
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      const std::string meaning = lower(a.input->meaning);
      if (a.input->kind != "length" || meaning.find("distance") != std::string::npos) continue;
      const bool orbit_radius = meaning.find("radius") != std::string::npos && meaning.find("orbit") != std::string::npos;
      const std::string q = test::question_with(f, i, "the Moon's distance " + assignment(a));
      const test::Reading r = test::read(q, a.input->symbol);
      if (orbit_radius) {
        EXPECT_NE(r.input, nullptr) << q << ": " << zu::json_write(r.answer);
      } else {
        EXPECT_EQ(r.input, nullptr) << q << " (" << a.input->meaning << "): " << zu::json_write(r.answer);
      }
    }
  }
}

}  // namespace
}  // namespace astronomy
