// A unit asked with "in" right before a condition ("Find the diameter of the sun in km supposing that ...",
// "... in km if ...") is the unit the result is asked in, as before a connector; a unit no result is given in still
// refuses.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderAskedUnitBeforeCondition, AUnitBeforeAConditionIsAsked) {
  const test::AskedTarget cases[] = {
      {"Find the diameter of the sun in km supposing that it subtends 32' and that its distance is 91e6 km.", "SOLVED",
       "D_km", ""},
      {"What is the distance in ly assuming a parallax of 0.1 arcsec?", "SOLVED", "d_ly", ""},
      {"What is the distance in km/s assuming a parallax of 0.1 arcsec?", "NEEDS_INPUT", "", "asks a result in km/s"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
