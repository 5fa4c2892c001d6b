// A length said of an orbit ("a 6678 km orbit around the Earth") is the orbit's radius where the orbit goes round
// a body named by its name whose radius the unit table holds and the length is above that radius; at or below it,
// the length can only be a height above the surface and is refused. With no body named, a body whose radius is not
// known here, or two bodies, people may mean either, and the length is refused as before.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_solved_value;
using test::SolvedValue;

// Every capability that takes an orbit's radius: the departure burn's r, the Hohmann transfer's r1 and r2.
TEST(ReaderOrbitSize, ALengthAboveTheNamedBodysRadiusIsTheOrbitsRadius) {
  const Asked cases[] = {
      {"Hohmann transfer from a 6678 km orbit to a 42164 km orbit around the Earth, M = 1 Mearth", "SOLVED", "r1",
       "\"6678 km\"", ""},
      {"Hohmann transfer from a 6678 km orbit to a 42164 km orbit around the Earth, M = 1 Mearth", "SOLVED", "r2",
       "\"42164 km\"", ""},
      // ("to" and "from" in the other order.)
      {"Hohmann transfer to a 42164 km orbit from a 6678 km orbit around the Earth", "SOLVED", "r1", "\"6678 km\"", ""},
      {"Hohmann transfer to a 42164 km orbit from a 6678 km orbit around the Earth", "SOLVED", "r2", "\"42164 km\"", ""},
      {"What is the circular orbital speed of a satellite in a 7000 km orbit around the Earth?", "SOLVED", "r",
       "\"7000 km\"", ""},
      {"A probe is in a 100000 km orbit around Jupiter. What is its circular orbital speed?", "SOLVED", "r",
       "\"100000 km\"", ""},
      {"A probe is in a 100000 km orbit around Jupiter. What is its circular orbital speed?", "SOLVED", "M",
       "\"1 Mjup\"", ""},
      {"Escape delta-v from a 1 au orbit around the Sun", "SOLVED", "r", "\"1 au\"", ""},
      // One orbit's radius stated by its symbol leaves the other to the length said of its orbit.
      {"Hohmann transfer from r1 = 7000 km to a 42164 km orbit around the Earth", "SOLVED", "r2", "\"42164 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// mu = G M with G = 6.6743e-11 and the pack's Mearth and Mjup; worked in CPython:
// Hohmann dv = (sqrt(2 mu r2 / (r1 (r1 + r2))) - sqrt(mu / r1)) + (sqrt(mu / r2) - sqrt(2 mu r1 / (r2 (r1 + r2)))).
TEST(ReaderOrbitSize, TheRadiusReadIsTheOneComputedWith) {
  const SolvedValue cases[] = {
      {"Hohmann transfer from a 6678 km orbit to a 42164 km orbit around the Earth, M = 1 Mearth", "hohmann_transfer",
       "dv", 3892.6075394884165, 1e-9},
      {"What is the circular orbital speed of a satellite in a 7000 km orbit around the Earth?", "escape_delta_v",
       "v_circ", 7546.052894441854, 1e-9},
      {"A probe is in a 100000 km orbit around Jupiter. What is its circular orbital speed?", "escape_delta_v", "v_circ",
       35593.051288137685, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

TEST(ReaderOrbitSize, ALengthTheWordsLeaveOpenIsRefused) {
  const Asked cases[] = {
      // Not above the body's radius (the Earth's 6378.1 km, Jupiter's 71492 km): a height above the surface.
      {"A satellite is in a 300 km orbit around the Earth. What is its circular orbital speed?", "NEEDS_INPUT", "r", "-",
       "'orbit' beside 300 km is not above the radius of the Earth, so it reads as a height above its surface: r is "
       "the radius of the circular orbit, from the centre of the Earth"},
      {"A probe is in a 50000 km orbit around Jupiter. What is its circular orbital speed?", "NEEDS_INPUT", "r", "-",
       "reads as a height above its surface"},
      {"Hohmann transfer from a 7000 km orbit to a 300 km orbit around the Earth", "NEEDS_INPUT", "r2", "-",
       "'orbit' beside 300 km is not above the radius of the Earth"},
      {"Escape delta-v from a 6378 km orbit around the Earth", "NEEDS_INPUT", "r", "-", ""},
      // No body named; a body whose radius is not known here; two bodies.
      {"Escape delta-v: M = 1 Mearth, a 7000 km orbit", "NEEDS_INPUT", "r", "-",
       "'orbit' beside 7000 km names no quantity of it"},
      {"A probe is in a 7000 km orbit around the Moon, M = 7.35e22 kg. What is its circular orbital speed?",
       "NEEDS_INPUT", "r", "-", "'orbit' beside 7000 km names no quantity of it"},
      {"A probe is in a 7000 km orbit around Mars, M = 6.42e23 kg. What is its circular orbital speed?", "NEEDS_INPUT",
       "r", "-", ""},
      {"A satellite in a 7000 km orbit around the Earth and the Moon. What is its circular orbital speed?",
       "NEEDS_INPUT", "r", "-", ""},
      {"A satellite in a 7000 km orbit near the Earth. What is its circular orbital speed?", "NEEDS_INPUT", "r", "-",
       ""},
      // Two orbits no word of order tells apart.
      {"Hohmann transfer between a 6678 km orbit and a 42164 km orbit around the Earth, M = 1 Mearth", "NEEDS_INPUT",
       "r1", "-",
       "'orbit' beside 42164 km may be r1, the radius of the initial circular orbit, or r2, the radius of the final "
       "circular orbit"},
      // A length said of the craft, not of its orbit; an orbit's size for a semi-major axis.
      {"A 7000 km satellite orbits the Earth. What is its circular orbital speed?", "NEEDS_INPUT", "r", "-", ""},
      {"What is the period of a 42164 km orbit around the Earth?", "NEEDS_INPUT", "a", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
