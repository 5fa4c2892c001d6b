// "The escape velocity from a planet of mass 6e24 kg and radius 6400 km": escaping from a body's surface is the
// departure with no excess speed from a circular orbit at its radius, so the body's mass is the centre's and its
// radius the orbit's. Where an orbit, a height or an excess speed is said, or the values are another thing's, they
// stay refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::SolvedValue;
using test::expect_solved_value;

TEST(ReaderSurfaceEscape, ABodysMassAndRadiusGiveItsEscapeSpeed) {
  // sqrt(2 G M / r), G = 6.6743e-11 (worked in CPython).
  const SolvedValue rows[] = {
      {"Find the escape velocity from a planet of mass 6e24 kg and radius 6400 km.", "escape_delta_v", "v_depart",
       11186.738800919595, 1e-9},
      {"What is the escape velocity from a moon of mass 7.3e22 kg and radius 1737 km?", "escape_delta_v", "v_depart",
       2368.532675543662, 1e-9},
      {"What is the escape speed from a star with a mass of 2e30 kg and a radius of 7e5 km?", "escape_delta_v",
       "v_depart", 617566.6534298718, 1e-9},
  };
  for (const SolvedValue& r : rows) expect_solved_value(r);
}

TEST(ReaderSurfaceEscape, AnotherThingsRadiusOrAnOrbitIsNotTheSurface) {
  const Asked cases[] = {
      {"Find the escape velocity from a planet of mass 6e24 kg whose moon has a radius of 1700 km.", "NEEDS_INPUT",
       "r", "-", "1700 km"},
      {"Find the escape velocity from a planet of mass 6e24 kg near a moon of radius 1700 km.", "NEEDS_INPUT", "r",
       "-", "1700 km"},
      {"Find the escape velocity from a planet of mass 6e24 kg and radius 6400 km and a moon of radius 1700 km.",
       "NEEDS_INPUT", "r", "-", ""},
      {"Find the escape velocity from a planet of mass 6e24 kg and radius 6400 km from an orbit 300 km above it.",
       "NEEDS_INPUT", "r", "-", ""},
      {"Find the escape velocity from a planet of mass 6e24 kg and radius 6400 km with an excess speed of 3 km/s.",
       "NEEDS_INPUT", "r", "-", ""},
      // (The escape "of" a planet may be the planet's own: not asked so.)
      {"Find the escape velocity of a planet of mass 6e24 kg and radius 6400 km.", "NEEDS_INPUT", "r", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
