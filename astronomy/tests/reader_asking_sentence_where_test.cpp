// Where a thing is, said in the sentence that asks ("What is the absolute magnitude of a star of apparent magnitude
// 5 at 50 pc?"), or after a value given by its symbol ("A star of m = 5 is 50 pc away."): the length between the
// stars is the thing's one open distance from whoever looks, over every capability that takes one; refused where
// the question asks how far, the length is another thing's or said from another body, or two lengths may each be it.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderAskingSentenceWhere, ALengthSaidOfTheThingAskedAboutIsItsDistance) {
  const Asked cases[] = {
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the absolute magnitude of a magnitude 5 star at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the absolute magnitude of a 5th-magnitude star at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the absolute magnitude of a star with m = 5 at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 160 ly?", "SOLVED", "d", "\"160 ly\"", ""},
      {"What is the distance modulus of a star of m = 5 at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the flux from a star of luminosity 1 Lsun at 10 pc?", "SOLVED", "d", "\"10 pc\"", ""},
      {"What is the apparent bolometric magnitude of a star of luminosity 1 Lsun at 10 pc?", "SOLVED", "d",
       "\"10 pc\"", ""},
      {"What is the angular size in arcseconds of a galaxy 30 kpc across at 10 Mpc?", "SOLVED", "d", "\"10 Mpc\"", ""},
      {"What is the linear size of a nebula of angular diameter 10 arcmin at 500 pc?", "SOLVED", "d", "\"500 pc\"",
       ""},
      // (A clause that says where it is: "that is", "which lies".)
      {"What is the absolute magnitude of a star of apparent magnitude 5 that is 50 pc away?", "SOLVED", "d",
       "\"50 pc\"", ""},
      {"What is the flux from a star of luminosity 1 Lsun that is 10 pc away?", "SOLVED", "d", "\"10 pc\"", ""},
      {"What is the angular size of a galaxy 30 kpc across that is 10 Mpc away?", "SOLVED", "d", "\"10 Mpc\"", ""},
      {"What is the linear size of a nebula of angular diameter 10 arcmin that lies at 500 pc?", "SOLVED", "d",
       "\"500 pc\"", ""},
      // (A value given by its symbol between the thing and its length is the thing's too.)
      {"A star of m = 5 is 50 pc away. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of m = 5 is 50 pc away. What is its distance modulus?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of L = 1 Lsun is 10 pc away. What is its apparent bolometric magnitude?", "SOLVED", "d", "\"10 pc\"",
       ""},
      {"A nebula of theta = 10 arcmin is 500 pc away. What is its linear size?", "SOLVED", "d", "\"500 pc\"", ""},
      {"A galaxy of D = 30 kpc is 10 Mpc away. What is its angular size in arcseconds?", "SOLVED", "d", "\"10 Mpc\"",
       ""},
      {"A star with m = 5 is 50 pc away. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star of apparent magnitude 5 is 50 pc away. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"",
       ""},
      // (Each thing's length is its own part's: the lens's and the source's.)
      {"A lens of M = 0.3 Msun is 4 kpc away; a source is 8 kpc away. What is the Einstein radius?", "SOLVED", "D_l",
       "\"4 kpc\"", ""},
      {"A lens of M = 0.3 Msun is 4 kpc away; a source is 8 kpc away. What is the Einstein radius?", "SOLVED", "D_s",
       "\"8 kpc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // M = m - 5 log10(d / 10 pc), mu = 5 log10(d / 10 pc); F = L / (4 pi d^2) with Lsun = 3.828e26 W and
  // pc = 3.085677581491367e16 m; theta = 2 atan(D / (2 d)); D = 2 d tan(theta / 2) (worked in CPython).
  const ReadValue values[] = {
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc?", "absolute_magnitude", "M",
       1.5051499783199058},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 160 ly?", "absolute_magnitude", "M",
       1.5465294627652915},
      {"A star of m = 5 is 50 pc away. What is its distance modulus?", "absolute_magnitude", "mu", 3.494850021680094},
      {"What is the flux from a star of luminosity 1 Lsun at 10 pc?", "apparent_bolometric_magnitude", "F",
       3.1993442638345256e-10},
      {"A galaxy of D = 30 kpc is 10 Mpc away. What is its angular size in arcseconds?", "angular_size",
       "theta_arcsec", 618.7939546461015},
      {"What is the linear size of a nebula of angular diameter 10 arcmin at 500 pc?", "linear_size_from_angle", "D",
       4.487939285594162e+16},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderAskingSentenceWhere, ALengthOfAnotherThingOrAskedForIsNotRead) {
  const Asked cases[] = {
      // (The question asks how far: the length is what it asks of, no given.)
      {"How many AU away is a star at 2.5 light years?", "NEEDS_INPUT", "d", "-", ""},
      {"How far away in AU is a star of m = 5 at 50 pc?", "NEEDS_INPUT", "d", "-", ""},
      {"How far away is a star of m = 5 that is 50 pc away?", "NEEDS_INPUT", "d", "-", ""},
      // (Another thing's length, or the thing asked about is another's.)
      {"What is the absolute magnitude of a star of m = 5 whose companion is 50 pc away?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of m = 5 that orbits a companion 50 pc away?", "NEEDS_INPUT", "d", "-",
       ""},
      {"What is the absolute magnitude of a star near a cluster at 2 kpc with m = 5?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of apparent magnitude 5 orbiting a companion at 50 pc?",
       "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of m = 5 and a companion at 50 pc?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of the companion of a star of m = 5 at 50 pc?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star in a cluster of m = 5 at 50 pc?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of apparent magnitude 5 seen from a planet at 50 pc?", "NEEDS_INPUT",
       "d", "-", ""},
      {"A star of m = 5 orbits a companion 50 pc away. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-", ""},
      {"A star of m = 5 has a companion 50 pc away. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-", ""},
      {"Vega has m = 0.03. A star of m = 5 is 50 pc away. What is the absolute magnitude of Vega?", "NEEDS_INPUT",
       "d", "-", ""},
      // (From another body, or more said of where.)
      {"What is the absolute magnitude of a star of m = 5 at 50 pc from the Sun?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of m = 5 that is 50 pc away from the Sun?", "NEEDS_INPUT", "d", "-",
       ""},
      {"What is the absolute magnitude of a star of m = 5 at 50 pc in the Galactic plane?", "NEEDS_INPUT", "d", "-",
       ""},
      // (Two lengths "at", a length that is no distance between the stars, a thing that may be lens or source.)
      {"What is the absolute magnitude of a star of m = 5 at 50 pc and a star at 60 pc?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the flux from a star of luminosity 1 Lsun at 10 pc and another at 20 pc?", "NEEDS_INPUT", "d", "-",
       ""},
      {"What is the linear size of a nebula of angular diameter 10 arcmin at 5 au?", "NEEDS_INPUT", "d", "-", ""},
      {"What is the Einstein radius of a star of 0.5 Msun at 4 kpc?", "NEEDS_INPUT", "D_l", "-", ""},
      {"A star of M = 0.5 Msun is 4 kpc away. What is its Einstein radius?", "NEEDS_INPUT", "D_l", "-",
       "'away' after 4 kpc names D_l and D_s alike"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
