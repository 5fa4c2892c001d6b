// The values listed in an aside right after a thing, between brackets or spaced dashes ("its star - T = 5200 K,
// R = 0.85 Rsun -"), are all that thing's, so a symbol there heads the thing's input as the first one does; a value
// after the aside closes, or in an aside after another thing, stays that of no thing.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderAsideValues, EveryValueOfTheAsideIsTheThings) {
  const Asked cases[] = {
      {"A planet orbits its star (T = 5200 K, R = 0.85 Rsun) at 1.5 au. What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "R_star", "\"0.85 Rsun\"", ""},
      {"A planet orbits its star (T = 5200 K and R = 0.85 Rsun) at 1.5 au. What is the planet's equilibrium "
       "temperature?",
       "SOLVED", "R_star", "\"0.85 Rsun\"", ""},
      {"A planet orbits its star \u2014 T = 5200 K, R = 0.85 Rsun \u2014 and its albedo is 0.3. What is the planet's "
       "equilibrium temperature?",
       "NEEDS_INPUT", "R_star", "\"0.85 Rsun\"", ""},
      {"A planet orbits its star - T = 5200 K, R = 0.85 Rsun - and its albedo is 0.3. What is the planet's "
       "equilibrium temperature?",
       "NEEDS_INPUT", "R_star", "\"0.85 Rsun\"", ""},
      {"A planet orbits its star (T = 5200 K, R = 0.85 Rsun, a = 0.6 au). What is the planet's equilibrium "
       "temperature?",
       "SOLVED", "R_star", "\"0.85 Rsun\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // T_eq = T_star sqrt(R_star / (2 a)), Rsun = 6.957e8 m, au = 1.495978707e11 m (worked in CPython).
  expect_value({"A planet orbits its star (T = 5200 K and R = 0.85 Rsun) at 1.5 au. What is the planet's equilibrium "
                "temperature?",
                "planet_equilibrium_temperature", "T_eq", 188.75587366221148},
               1e-6);
}

TEST(ReaderAsideValues, AValueOutsideTheAsideOrOfAnotherThingIsNot) {
  const Asked cases[] = {
      // (After the aside closes.)
      {"A planet orbits its star (T = 5200 K), R = 0.85 Rsun and a = 0.6 au. What is the planet's equilibrium "
       "temperature?",
       "NEEDS_INPUT", "R_star", "-", "'R' may be R_star"},
      // (In the planet's aside, and in a moon's.)
      {"A planet (M = 1 Mjup, R = 1 Rjup) orbits a star with T_star = 5200 K at 0.6 au. What is its equilibrium "
       "temperature?",
       "NEEDS_INPUT", "R_star", "-", "'R' may be R_star"},
      {"A planet orbits its star (T = 5200 K, R = 0.85 Rsun) at 0.6 au, and a moon (R = 0.1 Rsun) orbits the planet. "
       "What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "R_star", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
