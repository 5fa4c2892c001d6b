// A speed a craft "moves at" followed by "in its orbit", or "in its orbit around" the body it goes round, is its
// orbital speed: the words say only that the speed is along the orbit. Around another body, in another thing's
// orbit, or relative to another body, it is no such speed.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_solved_value;
using test::SolvedValue;

// a = 1 / (2 / r - v^2 / mu), mu = G Msun, G = 6.6743e-11, r = 1 au = 149597870700 m, v = 35000 m/s (CPython).
TEST(ReaderSpeedInItsOrbit, TheSpeedAlongItsOrbitIsItsOrbitalSpeed) {
  const SolvedValue cases[] = {
      {"A probe 1 au from the Sun moves at 35 km/s in its orbit around the Sun. What is the semi-major axis of its "
       "orbit?",
       "orbit_from_state", "a", 241622311060.1209, 1e-9},
      {"A probe 1 au from the Sun moves at 35 km/s in its orbit. What is the semi-major axis of its orbit?",
       "orbit_from_state", "a", 241622311060.1209, 1e-9},
      {"A probe 1 au from the Sun travels at 35 km/s in the orbit. What is the semi-major axis of its orbit?",
       "orbit_from_state", "a", 241622311060.1209, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

TEST(ReaderSpeedInItsOrbit, ASpeedOfAnotherOrbitIsNotRead) {
  const Asked cases[] = {
      {"A probe 1 au from the Sun moves at 35 km/s in its orbit around the Earth. What is the semi-major axis of its "
       "orbit?",
       "NEEDS_INPUT", "v", "-", ""},
      {"A probe 1 au from the Sun moves at 35 km/s in the orbit of Mars. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "v", "-", ""},
      {"A probe 1 au from the Sun moves at 35 km/s in its orbit relative to the Earth. What is the semi-major axis of "
       "its orbit?",
       "NEEDS_INPUT", "v", "-", ""},
      {"A probe 1 au from the Sun moves at 35 km/s in its orbit around the Sun and later at 30 km/s. What is the "
       "semi-major axis of its orbit?",
       "NEEDS_INPUT", "v", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
