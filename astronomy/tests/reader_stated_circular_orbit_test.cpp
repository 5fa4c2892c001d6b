// An orbit's radius stated for an input that is "the radius of the circular orbit" already makes the orbit
// circular: "its orbital speed" is then the circular orbital speed, though the question does not say "circular".
// Not where a comet or an asteroid moves (eccentric as a rule), where the words say the orbit is another, or where
// the word the result leaves unsaid is of its own head ("the parameter" is not the Hubble parameter for H0).
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_solved_value;
using test::expect_target;
using test::SolvedValue;

// v = sqrt(G M / r), G = 6.6743e-11 and the pack's Msun and Mearth, worked in CPython.
TEST(ReaderStatedCircularOrbit, TheOrbitalSpeedAtAStatedRadiusIsTheCircularOne) {
  const SolvedValue cases[] = {
      {"A moon orbits a planet massing M = 1.9e27 kg at r = 4.2e8 m. What is its orbital speed?", "escape_delta_v",
       "v_circ", 17376.20841977959, 1e-9},
      {"A planet orbits a star of M = 1 Msun at r = 1 au. What is its orbital speed?", "escape_delta_v", "v_circ",
       29784.691829676933, 1e-9},
      {"What is the orbital speed at r = 7000 km around the Earth?", "escape_delta_v", "v_circ", 7546.052894441854,
       1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

TEST(ReaderStatedCircularOrbit, AnOrbitTheWordsLeaveOpenIsNotMadeCircular) {
  const AskedTarget cases[] = {
      {"A comet orbits the Sun, M = 1 Msun, at r = 1 au. What is its orbital speed?", "NEEDS_INPUT", "", ""},
      {"An asteroid orbits the Sun, M = 1 Msun, at r = 2 au. What is its orbital speed?", "NEEDS_INPUT", "", ""},
      {"A moon orbits a planet with M = 1.9e27 kg at r = 4.2e8 m in an elliptical orbit. What is its orbital speed?",
       "NEEDS_INPUT", "", ""},
      // (No orbit is asked about: "the speed" may be any of the departure's speeds.)
      {"What is the speed at r = 7000 km around the Earth?", "NEEDS_INPUT", "", ""},
      {"What is the parameter for H0 = 70 km/s/Mpc, Om = 0.3?", "NEEDS_INPUT", "",
       "the result is the 'hubble' one, which the question does not say"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
