// A length between the stars right after "at", said of the thing the question asks about ("a star at 50 pc", "is
// at", "lies at", "is located at"), is its one open distance from whoever looks, as "50 pc away" is; refused where
// the length is another thing's, is said from another body, is an orbit's or a height's ("at 5 au", "at 500 km"),
// or where two such lengths may each be it.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderWhereAt, ALengthAtIsTheThingsDistance) {
  const Asked cases[] = {
      {"A star at 50 pc has m = 5. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of m = 5 is at 50 pc. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of m = 5 lies at 50 pc. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of m = 5 is located at 50 pc. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star with m = 5 is situated at 160 ly. What is its absolute magnitude?", "SOLVED", "d", "\"160 ly\"", ""},
      // (A size, a luminosity: the other capabilities that take a distance to the thing.)
      {"A nebula at 500 pc has an angular diameter of 10 arcmin. What is its linear size?", "SOLVED", "d",
       "\"500 pc\"", ""},
      {"A galaxy is at 10 Mpc. It is 30 kpc across. What is its angular size in arcseconds?", "SOLVED", "d",
       "\"10 Mpc\"", ""},
      {"A star of luminosity 1 Lsun is at 10 pc. What is its apparent bolometric magnitude?", "SOLVED", "d",
       "\"10 pc\"", ""},
      {"A star at 10 pc has luminosity 1 Lsun. What is its apparent bolometric magnitude?", "SOLVED", "d", "\"10 pc\"",
       ""},
      // (The words "has m" after the length name the next value, not this one, as after "away".)
      {"A star 50 pc away has m = 5. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star 10 pc away has luminosity 1 Lsun. What is its apparent bolometric magnitude?", "SOLVED", "d",
       "\"10 pc\"", ""},
      {"A star 50 pc away with m = 5. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // M = m - 5 log10(d / 10 pc), pc = 3.085677581491367e16 m, ly = 9460730472580800 m; D = 2 d tan(theta / 2)
  // (worked in CPython).
  const ReadValue values[] = {
      {"A star of m = 5 lies at 50 pc. What is its absolute magnitude?", "absolute_magnitude", "M", 1.5051499783199058},
      {"A star with m = 5 is situated at 160 ly. What is its absolute magnitude?", "absolute_magnitude", "M",
       1.5465294627652915},
      {"A nebula at 500 pc has an angular diameter of 10 arcmin. What is its linear size?", "linear_size_from_angle",
       "D", 4.487939285594161e+16},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-9);
}

TEST(ReaderWhereAt, ALengthAtOfAnotherThingOrPlaceIsNotRead) {
  const Asked cases[] = {
      // (Of another thing than the one asked about.)
      {"A star near a cluster at 2 kpc has m = 5. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-", "2 kpc"},
      {"A star of m = 5 orbits a companion at 50 pc. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "50 pc"},
      {"Vega, whose companion is at 20 pc, has m = 0.03. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "20 pc"},
      {"The Sun has m = -26.7. A star is at 50 pc. What is the absolute magnitude of the Sun?", "NEEDS_INPUT", "d",
       "-", "50 pc"},
      // (From another body, or with more said of where.)
      {"A star of m = 5 is at 50 pc from the Sun. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-", "50 pc"},
      {"A star of m = 5 is at 50 pc in the Galactic plane. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "50 pc"},
      // (Two lengths "at": which is the star's?)
      {"A star of m = 5 is at 50 pc and another at 60 pc. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "60 pc"},
      {"A lens of 0.3 Msun is at 4 kpc, in front of a source at 8 kpc. What is its Einstein radius in arcseconds?",
       "NEEDS_INPUT", "D_l", "-", "4 kpc"},
      // (What the thing has after its length is another thing's length.)
      {"A star 10 pc away has a companion 20 pc away. What is its absolute magnitude if m = 5?", "NEEDS_INPUT", "d",
       "-", "10 pc"},
      // (A star that may be the lens or the source: the length names both alike.)
      {"A star of 0.5 Msun is at 4 kpc. What is its Einstein radius?", "NEEDS_INPUT", "D_l", "-",
       "'at' before 4 kpc names D_l and D_s alike"},
      // (An orbit's size or a height, not a distance from whoever looks.)
      {"A planet at 5 au has an angular diameter of 40 arcsec. What is its linear size?", "NEEDS_INPUT", "d", "-",
       "5 au"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
