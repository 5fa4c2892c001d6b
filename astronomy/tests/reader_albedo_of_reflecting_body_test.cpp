// "its albedo" after a planet and its star are named: only a body that shines by reflected light has an
// albedo, so "its" stands for the planet, not the star. Where two bodies named before it both reflect light
// ("a planet with a moon"), or the pronoun stands for two things that may both hold the value, it stays refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderAlbedoOfReflectingBody, ItsAlbedoIsTheReflectingBodys) {
  const test::Asked cases[] = {
      {"A planet orbits a star of effective temperature 5200 K and radius 0.85 Rsun at a = 0.6 au; its albedo is "
       "A = 0.3. What is its equilibrium temperature?",
       "SOLVED", "A", "0.3", ""},
      {"A star with T_star = 5200 K and R_star = 0.85 Rsun hosts a planet at a = 0.6 au; its albedo is A = 0.3. What "
       "is the planet's equilibrium temperature?",
       "SOLVED", "A", "0.3", ""},
      {"An asteroid orbits a star with T_star = 5772 K and R_star = 1 Rsun at a = 2.5 au. Its albedo is A = 0.1. What "
       "is its equilibrium temperature?",
       "SOLVED", "A", "0.1", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// T_eq = T_star sqrt(R_star / (2 a)) (1 - A)^(1/4), worked in CPython.
TEST(ReaderAlbedoOfReflectingBody, TheTemperatureIsWorkedWithTheAlbedo) {
  const test::ReadValue cases[] = {
      {"A planet orbits a star of effective temperature 5200 K and radius 0.85 Rsun at a = 0.6 au; its albedo is "
       "A = 0.3. What is its equilibrium temperature?",
       "planet_equilibrium_temperature", "T_eq", 272.9889003603063},
      {"Jupiter orbits the Sun at a = 5.2 au; its albedo is A = 0.34. With T_star = 5772 K and R_star = 1 Rsun, what "
       "is Jupiter's equilibrium temperature?",
       "planet_equilibrium_temperature", "T_eq", 110.01298086880449},
  };
  for (const test::ReadValue& c : cases) test::expect_value(c);
}

TEST(ReaderAlbedoOfReflectingBody, TwoBodiesThatReflectLightLeaveItsAlbedoUnread) {
  const test::Asked cases[] = {
      {"A planet with a moon orbits a star with T_star = 5200 K and R_star = 0.85 Rsun at a = 0.6 au; its albedo is "
       "A = 0.3. What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "A", "-", "may stand for"},
      {"A moon orbits a planet at a = 0.6 au around a star with T_star = 5200 K and R_star = 0.85 Rsun; its albedo is "
       "A = 0.3. What is the equilibrium temperature of the moon?",
       "NEEDS_INPUT", "A", "-", "may stand for"},
      // A radius both a star and a planet have.
      {"A star hosts a planet. Its radius is R = 1 Rjup and T = 5772 K. What is the luminosity of the star?",
       "NEEDS_INPUT", "R", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
