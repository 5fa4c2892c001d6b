// A possessive right before a value with its unit owns the thing after the value, and does not name the value:
// "the eye's 7 mm pupil" is the pupil's aperture, "a 1 Msun star's 1 Mjup planet" the planet's mass. An
// instrument's part after a possessive ("the telescope's 200 mm objective"), whose length may be its aperture or
// its focal length, and a value the capability has no input for, stay refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderPossessiveBeforeValue, AValueBetweenAPossessiveAndItsThingIsTheThings) {
  const test::Asked cases[] = {
      {"How much more light does a 250 mm telescope gather than the eye's 7 mm pupil?", "SOLVED", "D2", "\"7 mm\"",
       ""},
      {"How much more light does a 250 mm telescope gather than an eye's 7 mm pupil?", "SOLVED", "D1", "\"250 mm\"",
       ""},
      {"A 1 Msun star's 1 Mjup planet orbits with P = 4 d. What radial-velocity semi-amplitude does it cause?",
       "SOLVED", "m_p", "\"1 Mjup\"", ""},
      {"A 1 Msun star's 1 Mjup planet orbits with P = 4 d. What radial-velocity semi-amplitude does it cause?",
       "SOLVED", "M_star", "\"1 Msun\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
  // (250 / 7)^2, worked in CPython.
  test::expect_value({"How much more light does a 250 mm telescope gather than the eye's 7 mm pupil?",
                      "light_gathering_power", "area_ratio", 1275.5102040816328});
}

TEST(ReaderPossessiveBeforeValue, AnInstrumentsPartOrAQuantityTheCapabilityLacksIsRefused) {
  const test::Asked cases[] = {
      // An objective's 200 mm may be its aperture or its focal length, and is no pixel.
      {"What is the pixel scale of the telescope's 200 mm objective with f = 1000 mm?", "NEEDS_INPUT", "p", "-", ""},
      {"What is the exit pupil of the telescope's 200 mm objective with a magnification of 50?", "NEEDS_INPUT",
       "f_obj", "-", ""},
      // One aperture of the eye alone is no comparison of two.
      {"What is the limiting magnitude of the eye's 7 mm pupil?", "NEEDS_INPUT", "D1", "-", ""},
      // A moon's size is no orbit's radius.
      {"What is the escape speed of Jupiter's 2634 km moon with M = 1.48e23 kg?", "NEEDS_INPUT", "r", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
