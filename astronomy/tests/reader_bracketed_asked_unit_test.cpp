// A unit alone in brackets after the asked words, closing the question ("What is its distance (ly)?", "the speed at
// the perigee and apogee (km/s)"), is the unit the result is asked in, as "in ly" is: the result given in it is
// asked, and a unit no result is given in refuses. Brackets after a value may restate the value's own unit,
// brackets inside the question close nothing and one letter may be a symbol: all are read as before.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderBracketedAskedUnit, AUnitInBracketsClosingTheQuestionIsTheAskedUnit) {
  const test::AskedTarget cases[] = {
      {"A star has a parallax of 0.1 arcsec. What is its distance (ly)?", "SOLVED", "d_ly", ""},
      {"A star has a parallax of 0.1 arcsec. What is its distance (in ly)?", "SOLVED", "d_ly", ""},
      {"A black hole has M = 10 Msun. What is its Schwarzschild radius (km)?", "SOLVED", "rs_km", ""},
      {"An unmanned satellite orbits the earth with a perigee radius of 7000km and an apogee radius of 70,000km. "
       "Calculate the speed at the perigee (km/s)",
       "SOLVED", "vp", ""},
      // One letter in brackets may be the result's symbol, not a unit: days are not asked of a distance.
      {"A star has a parallax of 0.1 arcsec. What is its distance (d)?", "SOLVED", "d_pc", ""},
      // A unit of another kind than any result's.
      {"A star has a parallax of 0.1 arcsec. What is its distance (km/s)?", "NEEDS_INPUT", "",
       "asks a result in km/s"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

TEST(ReaderBracketedAskedUnit, BracketsAfterAValueOrInsideTheQuestionAskNoUnit) {
  const test::Asked cases[] = {
      // After a value with its unit the brackets may be the value's own: as before, they are not read.
      {"What is the distance of a star with parallax 0.1 arcsec (pc)?", "NEEDS_INPUT", "p", "-", "'pc)' after p"},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun (km)?", "NEEDS_INPUT", "M", "-",
       "'(km)' after M = 10 Msun"},
      // Inside the question they close no asked words.
      {"A star (ly) has a parallax of 0.1 arcsec. What is its distance?", "NEEDS_INPUT", "p", "-", "'ly) has"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
