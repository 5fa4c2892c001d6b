// What "whose" opens is a thing of its own, not its owner: "a planet whose moon has M" gives the moon's mass, which
// is no value of the planet, though both are of one sort, and "the luminosity of a star with T whose companion star
// has R" the companion's radius. Over every capability where the owner's value is an input: the owned thing's value
// refuses, the owner's own quantity after "whose" ("whose mass is") reads.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderOwnedByItsKind, TheOwnersOwnQuantityAfterWhoseReads) {
  const Asked cases[] = {
      {"What is the Schwarzschild radius of a planet whose mass is M = 6e24 kg?", "SOLVED", "M", "\"6e24 kg\"", ""},
      {"What is the Schwarzschild radius of a moon whose mass is 7e22 kg?", "SOLVED", "M", "\"7e22 kg\"", ""},
      {"What is the escape delta-v from a circular orbit of r = 7000 km around a planet whose mass is M = 6e24 kg?",
       "SOLVED", "M", "\"6e24 kg\"", ""},
      {"What is the scale height of an atmosphere of T = 288 K and mu = 29 g/mol on a planet whose surface gravity "
       "is g = 9.81 m/s^2?",
       "SOLVED", "g", "\"9.81 m/s^2\"", ""},
      {"What is the plasma frequency of a plasma whose density is n = 1e12 m^-3?", "SOLVED", "n", "\"1e12 m^-3\"", ""},
      {"What is the luminosity of a star with T = 5800 K whose radius is R = 1 Rsun?", "SOLVED", "R", "\"1 Rsun\"",
       ""},
      {"What is the distance of a star whose parallax is p = 0.1 arcsec?", "SOLVED", "p", "\"0.1 arcsec\"", ""},
      {"Jupiter's mass is M = 1.9e27 kg. What is the escape delta-v from r = 500000 km around Jupiter?", "SOLVED", "M",
       "\"1.9e27 kg\"", ""},
      {"Jupiter has M = 1.9e27 kg. What is the escape delta-v from r = 500000 km around Jupiter?", "SOLVED", "M",
       "\"1.9e27 kg\"", ""},
      // A thing the capability has a place of its own for keeps its value.
      {"What is the equilibrium temperature of a planet at a = 1 au whose star has T_star = 5800 K and R_star = 1 "
       "Rsun?",
       "SOLVED", "T_star", "\"5800 K\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderOwnedByItsKind, AValueOfTheOwnedThingRefuses) {
  const Asked cases[] = {
      // A moon is no part of its planet, though both are of one sort.
      {"What is the Schwarzschild radius of a planet whose moon has M = 7e22 kg?", "NEEDS_INPUT", "M", "-", ""},
      {"What is the Schwarzschild radius of a planet whose moon has a mass of 7e22 kg?", "NEEDS_INPUT", "M", "-", ""},
      {"What is the Schwarzschild radius of a planet, whose moon has M = 7e22 kg?", "NEEDS_INPUT", "M", "-", ""},
      {"What is the Schwarzschild radius of a moon whose planet has M = 7e22 kg?", "NEEDS_INPUT", "M", "-", ""},
      {"The planet's moon has M = 7e22 kg. What is the Schwarzschild radius of the planet?", "NEEDS_INPUT", "M", "-",
       ""},
      {"What is the escape delta-v from a circular orbit of r = 7000 km around a planet whose moon has M = 7e22 kg?",
       "NEEDS_INPUT", "M", "-", ""},
      {"What is the scale height of an atmosphere of T = 288 K, mu = 29 g/mol on a planet whose moon has g = 1.6 "
       "m/s^2?",
       "NEEDS_INPUT", "g", "-", ""},
      // A named body's moon is no part of it where the body is the one gone round.
      {"Jupiter's moon has M = 8.9e22 kg. What is the escape delta-v from r = 500000 km around Jupiter?",
       "NEEDS_INPUT", "M", "-", "M = 8.9e22 kg is said of 'moon', another thing"},
      {"The Earth's moon has M = 7.35e22 kg. What is the escape delta-v from r = 7000 km around the Earth?",
       "NEEDS_INPUT", "M", "-", ""},
      // A companion or a neighbouring cloud of the thing asked about is another thing.
      {"What is the luminosity of a star with T = 5800 K whose companion star has R = 1 Rsun?", "NEEDS_INPUT", "R", "-",
       "R = 1 Rsun is said of 'companion star', another thing"},
      {"What is the luminosity of a star whose companion star has R = 1 Rsun and T = 5800 K?", "NEEDS_INPUT", "R", "-",
       ""},
      {"What is the plasma frequency of a plasma whose neighbouring cloud has n = 1e12 m^-3?", "NEEDS_INPUT", "n", "-",
       ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
