// The verb itself asking ("at what altitude does Vega culminate", "how high does it transit", "culminates at what
// altitude") asks the altitude at upper culmination, the one meant plainly. A yes-or-no question, another thing's
// clause, a low altitude asked, another result or an hour angle stated refuse.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand: upper 90 - |lat - dec|.
TEST(ReaderCulminationVerb, TheVerbAskedAsksTheUpperCulmination) {
  const ReadValue cases[] = {
      // 90 - |40.4 - 38.78| = 88.38
      {"At what altitude does Vega (declination +38.78 deg) culminate as seen from Madrid (latitude 40.4 deg N)?",
       "culmination_altitude", "alt_upper_deg", 88.38},
      {"How high does a star of dec = 20 deg culminate at lat = 50 deg?", "culmination_altitude", "alt_upper_deg",
       60.0},
      // 90 - |40 - 38.78| = 88.78
      {"At what altitude does Vega (dec = 38.78 deg) transit at lat = 40 deg?", "culmination_altitude",
       "alt_upper_deg", 88.78},
      // 90 - |52 - 60| = 82
      {"A star has dec = 60 deg. At what altitude does it culminate as seen from lat = 52 deg?",
       "culmination_altitude", "alt_upper_deg", 82.0},
      // 90 - |51.5 - 45.28| = 83.78
      {"How high does Deneb (declination +45.28 deg) transit for an observer at latitude 51.5 deg N?",
       "culmination_altitude", "alt_upper_deg", 83.78},
      // 90 - |35 - (-10)| = 45
      {"A star of dec = -10 deg culminates at what altitude at lat = 35 deg?", "culmination_altitude",
       "alt_upper_deg", 45.0},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-9);
}

TEST(ReaderCulminationVerb, NearMissesStillRefuse) {
  const AskedTarget cases[] = {
      // A yes-or-no question asks no altitude.
      {"Does Vega (dec = 38.78 deg) culminate at lat = 40 deg?", "NEEDS_INPUT", "", ""},
      // Another thing culminating says when the asked one is seen.
      {"At what altitude does the Sun stand when Vega (dec = 38.78 deg) culminates at lat = 40 deg?", "NEEDS_INPUT",
       "", ""},
      // The low one is asked by its own words, never by the verb alone.
      {"How low does a star of dec = 70 deg culminate at lat = 50 deg?", "NEEDS_INPUT", "", ""},
      // Another result, or an event's time, is none at culmination.
      {"At what azimuth does Vega (dec = 38.78 deg) culminate at lat = 40 deg?", "NEEDS_INPUT", "", ""},
      {"At what hour angle does a star of dec = 20 deg culminate at lat = 50 deg?", "NEEDS_INPUT", "", ""},
      {"When does a star of dec = 20 deg culminate at lat = 50 deg?", "NEEDS_INPUT", "", ""},
      // Another star culminating in a clause of its own.
      {"How high is Deneb (dec = 45.28 deg) at lat = 51.5 deg, and when does Vega culminate?", "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
