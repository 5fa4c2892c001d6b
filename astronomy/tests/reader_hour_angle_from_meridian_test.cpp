// A star "3 hours east of the meridian" is at that hour angle, its compass word its sign (the hour angle counts
// positive west of the meridian), where a verb of where it stands comes right before the number. A sign said
// twice, a length, another thing measured from, or words naming another quantity before the number still refuse.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// Values by CPython: sin a = sin(lat) sin(dec) + cos(lat) cos(dec) cos H;
// A = atan2(-cos(dec) sin H, sin(dec) cos(lat) - cos(dec) sin(lat) cos H) mod 360, from north through east.
TEST(ReaderHourAngleFromMeridian, AnAngleEastOrWestOfTheMeridianIsTheHourAngle) {
  const ReadValue cases[] = {
      {"From Paris (latitude 48.85 N, longitude 2.35 E), a star of declination +30 deg is 3 hours east of the "
       "meridian. What is its altitude?",
       "altaz_from_hadec", "alt_deg", 51.210771072948155},
      {"A star of dec = 30 deg is 3 hours east of the meridian, seen from lat = 48.85 deg. What is its azimuth?",
       "altaz_from_hadec", "az_deg", 102.17265128407989},
      {"A star of dec = 30 deg is 3 hours west of the meridian, seen from lat = 48.85 deg. What is its azimuth?",
       "altaz_from_hadec", "az_deg", 257.8273487159201},
      {"A star of dec = 30 deg is 45 degrees east of the meridian, seen from lat = 48.85 deg. What is its altitude?",
       "altaz_from_hadec", "alt_deg", 51.210771072948155},
      {"For an observer at lat = 35 deg, a star of dec = 10 deg stands 20 degrees east of the meridian. What is its "
       "altitude?",
       "altaz_from_hadec", "alt_deg", 59.054563018649034},
  };
  for (const ReadValue& c : cases) expect_value(c);
  expect_read({"A star of dec = 30 deg is 3 hours east of the meridian, seen from lat = 48.85 deg. What is its "
               "altitude?",
               "SOLVED", "H", "\"-3 h\"", ""});
}

TEST(ReaderHourAngleFromMeridian, NearMissesStillRefuse) {
  const Asked cases[] = {
      // Its sign and its direction both said.
      {"A star of dec = 30 deg is -3 hours east of the meridian, seen from lat = 48.85 deg. What is its altitude?",
       "NEEDS_INPUT", "H", "-", "'east' after -3 h is not read"},
      // Measured from another thing than the meridian.
      {"A star of dec = 30 deg is 3 hours east of the ecliptic, seen from lat = 48.85 deg. What is its altitude?",
       "NEEDS_INPUT", "H", "-", ""},
      {"A star of dec = 30 deg is 3 hours east of Vega, seen from lat = 48.85 deg. What is its altitude?",
       "NEEDS_INPUT", "H", "-", ""},
      {"A star of dec = 30 deg is 3 hours east of the local meridian, seen from lat = 48.85 deg. What is its "
       "altitude?",
       "NEEDS_INPUT", "H", "-", ""},
      // A length is no angle; a bound is no value.
      {"A star of dec = 30 deg is 3 km east of the meridian, seen from lat = 48.85 deg. What is its altitude?",
       "NEEDS_INPUT", "H", "-", ""},
      {"A star of dec = 30 deg is more than 3 hours east of the meridian, seen from lat = 48.85 deg. What is its "
       "altitude?",
       "NEEDS_INPUT", "H", "-", "'more than' before 3 hours"},
      // Words naming another quantity before the number.
      {"At lat = 48.85 deg, a star of declination 30 deg east of the meridian: what is its altitude?", "NEEDS_INPUT",
       "H", "-", ""},
      {"At lat = 48.85 deg, a star of dec = 30 deg has an azimuth of 40 deg east of the meridian: what is its "
       "altitude?",
       "NEEDS_INPUT", "H", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
