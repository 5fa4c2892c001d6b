// A clause saying the star asked about culminates ("when it culminates", "as it transits", "at culmination") asks
// its altitude at culmination, the upper one where the asked words name the two alike; it names no value. Another
// thing culminating, another event, more words after the verb, or a result that is none at culmination refuse.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand: upper 90 - |lat - dec|, lower |lat + dec| - 90.
TEST(ReaderCulminationClause, ACulminationClauseAsksTheAltitudeAtCulmination) {
  const ReadValue cases[] = {
      {"From Denver, Colorado (latitude 39.74 N, longitude 104.99 W), what is the altitude of Vega (declination "
       "+38.78 deg) when it culminates?",
       "culmination_altitude", "alt_upper_deg", 89.04},
      {"From Denver (latitude 39.74 N), what is the altitude of Vega (declination +38.78 deg) at culmination?",
       "culmination_altitude", "alt_upper_deg", 89.04},
      {"What is the altitude of a star of dec = 20 deg at lat = 50 deg when it transits?", "culmination_altitude",
       "alt_upper_deg", 60.0},
      {"What is the altitude of a star of dec = 20 deg at lat = 50 deg as it culminates?", "culmination_altitude",
       "alt_upper_deg", 60.0},
      // The asked words that say the lower one keep it.
      {"What is the lowest altitude of a star of dec = 60 deg at lat = 50 deg when it culminates?",
       "culmination_altitude", "alt_lower_deg", 20.0},
  };
  for (const ReadValue& c : cases) expect_value(c);
}

TEST(ReaderCulminationClause, NearMissesStillRefuse) {
  const AskedTarget cases[] = {
      // Another thing culminating says when the star is seen, not that it culminates.
      {"What is the altitude of a star of dec = 20 deg at lat = 50 deg when Vega culminates?", "NEEDS_INPUT", "",
       "'when Vega culminates'"},
      {"What is the altitude of a star of dec = 20 deg at lat = 50 deg when it rises?", "NEEDS_INPUT", "", ""},
      {"What is the altitude of a star of dec = 20 deg at lat = 50 deg when it culminates below the pole?",
       "NEEDS_INPUT", "", "'when it culminates below the pole'"},
      // A result that is none at culmination, or a capability that takes an hour angle.
      {"Does a star of dec = 20 deg at lat = 50 deg never rise when it culminates?", "NEEDS_INPUT", "", ""},
      {"What is the azimuth of a star of dec = 20 deg at lat = 50 deg when it culminates?", "NEEDS_INPUT", "", ""},
      {"What is the altitude of a star of dec = 20 deg and H = 2 h at lat = 50 deg when it culminates?", "NEEDS_INPUT",
       "", "'when it culminates'"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
