// "the lowest altitude reached by Capella", "the maximum altitude attained by a star": what reaches the asked
// result is whose it is; the participle ends the asked words, which still say which result it is.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand: upper 90 - |lat - dec|, lower |lat + dec| - 90; the equilibrium temperature by CPython,
// T = T* sqrt(R*/(2a)) with Rsun = 695700 km, au = 149597870700 m.
TEST(ReaderReachedBy, WhatReachesTheAskedResultIsWhoseItIs) {
  const ReadValue cases[] = {
      {"From a research balloon over Esrange, Sweden (latitude 67.89 N, longitude 21.1 E), what is the lowest "
       "altitude reached by Capella (declination +46.0 deg)?",
       "culmination_altitude", "alt_lower_deg", 23.89},
      {"What is the maximum altitude reached by a star of dec = 20 deg at lat = 50 deg?", "culmination_altitude",
       "alt_upper_deg", 60.0},
      {"What is the maximum altitude attained by a star of dec = 20 deg at lat = 50 deg?", "culmination_altitude",
       "alt_upper_deg", 60.0},
      {"What is the equilibrium temperature reached by a planet at a = 1 au from a star with T_star = 5772 K and "
       "R_star = 1 Rsun?",
       "planet_equilibrium_temperature", "T_eq", 278.3297440615529},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-6);
}

TEST(ReaderReachedBy, TheAskedWordsStillSayWhichResult) {
  const AskedTarget cases[] = {
      {"What is the altitude reached by a star of dec = 20 deg at lat = 50 deg?", "NEEDS_INPUT", "",
       "say which one it asks for"},
      {"What is the speed reached by a probe at r = 7000 km from the Earth's centre with a = 10000 km, M = 1 "
       "Mearth?",
       "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
