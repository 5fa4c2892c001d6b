// "A planet orbits a star of radius 1 Rsun": "of" right after the star's words makes the value the star's, though
// the link says the planet moves about it. Where the capability's input for that value is the planet's (Rp, m_p),
// the value is no planet's and stays unplaced, so no form is filled with the star's radius or mass as the
// planet's; the star's own inputs and the mover's values after it still read.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderValueOfLinkedThing, TheLinkedThingsOwnValuesRead) {
  const Asked cases[] = {
      {"A planet of radius 1 Rjup orbits a star of radius 1 Rsun. What is the transit depth?", "SOLVED", "Rs",
       "\"1 Rsun\"", ""},
      {"What is the transit depth of a planet of radius 1 Rjup orbiting a star of radius 1 Rsun?", "SOLVED", "Rp",
       "\"1 Rjup\"", ""},
      {"A planet with Rp = 0.1 Rsun orbits a star of radius 1 Rsun. What is the transit depth?", "SOLVED", "Rs",
       "\"1 Rsun\"", ""},
      {"A planet of 1 Mjup orbits a star of mass 1 Msun with P = 4 d. What is the radial-velocity semi-amplitude of "
       "the star?",
       "SOLVED", "M_star", "\"1 Msun\"", ""},
      {"What is the equilibrium temperature of a planet orbiting a star of temperature 5800 K and radius 1 Rsun at "
       "a = 1 au?",
       "SOLVED", "T_star", "\"5800 K\"", ""},
      // (The mover's value after the centre's: "at r" is still the moon's.)
      {"A moon orbits a planet of mass 6e24 kg at r = 7000 km with v = 8 km/s. What is its orbit's semi-major axis?",
       "SOLVED", "r", "\"7000 km\"", ""},
      {"An exoplanet transits a star of radius 0.5 Rsun. What is the transit depth?", "NEEDS_INPUT", "Rs",
       "\"0.5 Rsun\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderValueOfLinkedThing, TheCentresValueFillsNoInputOfTheMover) {
  const Asked cases[] = {
      {"What is the transit depth of a planet orbiting a star of radius 1 Rsun?", "NEEDS_INPUT", "Rp", "-", ""},
      {"A planet orbits a star of radius 1 Rsun. What is the transit depth?", "NEEDS_INPUT", "Rp", "-", ""},
      {"A planet orbits a star of radius 1 Rsun. Its radius is 1 Rjup. What is the transit depth?", "NEEDS_INPUT",
       "Rp", "-", ""},
      {"A planet orbits a star of radius 1 Rsun. Its period is 4 days and its radius 1 Rjup. What is the transit "
       "duration?",
       "NEEDS_INPUT", "Rp", "-", ""},
      {"What is the RV semi-amplitude of a planet orbiting a star of mass 1 Msun?", "NEEDS_INPUT", "m_p", "-", ""},
      {"A planet orbits a star of mass 1 Msun with P = 4 d. What is the radial-velocity semi-amplitude of the star?",
       "NEEDS_INPUT", "m_p", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
