// A value said with "of" right after a thing the asked words name ("What apparent bolometric magnitude does a
// star of 1000 Lsun have", "the Einstein radius of a lens of 0.3 solar masses") is that thing's: the one input
// of the capability its unit fits, where the thing may hold it. A value of another thing than the input's
// holder, one that two inputs fit alike, or one of a kind the capability takes no input of stays refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderValueOfAskedThing, AValueSaidOfTheAskedThingIsItsOneInputOfThatKind) {
  const test::Asked cases[] = {
      {"What apparent bolometric magnitude does a star of 1000 Lsun have at a distance of 2.5 kpc?", "SOLVED", "L",
       "\"1000 Lsun\"", ""},
      {"What is the Einstein radius in arcseconds of a lens of 0.3 solar masses, with D_l = 5 kpc and D_s = 8 kpc?",
       "SOLVED", "M", "\"0.3 Msun\"", ""},
      {"What is the radius of a star of 1000 Lsun with T = 5800 K?", "SOLVED", "L", "\"1000 Lsun\"", ""},
      {"What is the radius of a star of 5800 K with L = 1000 Lsun?", "SOLVED", "T", "\"5800 K\"", ""},
      {"What is the luminosity of a star of 2 Rsun with T = 5800 K?", "SOLVED", "R", "\"2 Rsun\"", ""},
      {"What is the absolute bolometric magnitude of a galaxy of 1e10 Lsun?", "SOLVED", "L", "\"1e10 Lsun\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// m_bol = -2.5 log10(F / F0), F = L / (4 pi d^2), F0 = L0 / (4 pi (10 pc)^2), L0 = 3.0128e28 W: worked in CPython.
TEST(ReaderValueOfAskedThing, TheMagnitudeIsWorkedFromTheValueOfTheStar) {
  test::expect_value({"What apparent bolometric magnitude does a star of 1000 Lsun have at a distance of 2.5 kpc?",
                      "apparent_bolometric_magnitude", "m_bol", 9.229695977279647});
}

TEST(ReaderValueOfAskedThing, AValueOfAnotherThingOrOfTwoInputsIsRefused) {
  const test::Asked cases[] = {
      // The lens holds the mass, not the source.
      {"What is the Einstein radius of a source of 0.3 solar masses with D_l = 5 kpc and D_s = 8 kpc?", "NEEDS_INPUT",
       "M", "-", ""},
      // The star's temperature is not the planet's.
      {"What is the equilibrium temperature of a planet of 5800 K at a = 1 au around a star with R_star = 1 Rsun?",
       "NEEDS_INPUT", "T_star", "-", ""},
      // A planet is not the star whose radius the capability takes.
      {"What is the luminosity of a planet of 2 Rsun with T = 5800 K?", "NEEDS_INPUT", "R", "-", ""},
      // Two radii fit a length alike.
      {"What is the transit depth of a planet of 1 Rjup in front of a star of 1 Rsun?", "NEEDS_INPUT", "Rp", "-", ""},
      // No mass is a length.
      {"What is the Schwarzschild radius of a star of 3 Rsun?", "NEEDS_INPUT", "M", "-", ""},
      // Two masses of two things.
      {"What is the Schwarzschild radius of a black hole of 10 Msun and a star of 2 Msun?", "NEEDS_INPUT", "M", "-",
       ""},
      // A galaxy's size and its distance are said alike: "of 17.9 Mpc" may be either.
      {"What is the diameter of a galaxy of 17.9 Mpc that appears 3.6 arcmin across?", "NEEDS_INPUT", "d", "-", ""},
      // A second luminosity is left over.
      {"What is the radius of a star of 1000 Lsun and 2000 Lsun with T = 5800 K?", "NEEDS_INPUT", "T", "\"5800 K\"",
       "2000 Lsun"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
