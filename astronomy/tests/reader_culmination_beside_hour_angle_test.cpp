// A culmination asked ("at what altitude does it culminate", "when it transits") puts the star on the meridian, at
// hour angle 0: a stated hour angle other than 0 beside it says another time, and the question refuses, naming both.
// The altitude at a stated hour angle, asked without a culmination, reads.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// In CPython: asin(sin(lat) sin(dec) + cos(lat) cos(dec) cos H), in degrees.
TEST(ReaderCulminationBesideHourAngle, AnAltitudeAtAStatedHourAngleReads) {
  const ReadValue cases[] = {
      {"At what altitude is a star of dec = 20 deg at H = 2 h at lat = 50 deg?", "altaz_from_hadec", "alt_deg",
       51.73008493129322},
      {"What is the altitude of a star with dec = 20 deg at H = 30 deg for lat = 50 deg?", "altaz_from_hadec",
       "alt_deg", 51.73008493129322},
      // Culminating said apart, as what the star does, not as the time asked.
      {"A star with dec = 20 deg culminates at lat = 50 deg. What is its altitude at H = 2 h?", "altaz_from_hadec",
       "alt_deg", 51.73008493129322},
      // At hour angle 0 the two agree.
      {"At what altitude does a star of dec = 20 deg and H = 0 h culminate at lat = 50 deg?", "altaz_from_hadec",
       "alt_deg", 60.0},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-9);
}

TEST(ReaderCulminationBesideHourAngle, ACulminationAskedBesideAnotherHourAngleRefuses) {
  const AskedTarget cases[] = {
      {"At what altitude does a star of dec = 20 deg and H = 2 h culminate at lat = 50 deg?", "NEEDS_INPUT", "",
       "'culminate' says the star is on the meridian, at hour angle 0"},
      {"How high does a star of dec = 20 deg transit at lat = 50 deg when H = 3 h?", "NEEDS_INPUT", "",
       "'transit' says the star is on the meridian"},
      {"What is the altitude of a star at culmination with dec = 20 deg, H = 30 deg, lat = 50 deg?", "NEEDS_INPUT", "",
       "'culmination'"},
      {"What is the altitude of a star with dec = 20 deg, H = 2 h and lat = 50 deg when it culminates?", "NEEDS_INPUT",
       "", "'when it culminates'"},
      {"At what altitude does a star of dec = 20 deg and H = 12 h culminate at lat = 50 deg?", "NEEDS_INPUT", "",
       "states H beside it"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
