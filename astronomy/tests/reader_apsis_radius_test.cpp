// "A perigee radius", "an apoapsis radius": an apsis's radius is its distance from the centre, the apsis distance
// the capability takes. A radius of anything else, or of the other apsis, is no such distance.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_solved_value;
using test::SolvedValue;

TEST(ReaderApsisRadius, AnApsissRadiusIsItsDistance) {
  const Asked cases[] = {
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. What are the "
       "speeds at perigee and apogee?",
       "SOLVED", "rp", "\"7000 km\"", ""},
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. What are the "
       "speeds at perigee and apogee?",
       "SOLVED", "ra", "\"70000 km\"", ""},
      {"A satellite orbits the Earth with a periapsis radius of 7000 km and an apoapsis radius of 70000 km. What are "
       "the speeds at periapsis and apoapsis?",
       "SOLVED", "rp", "\"7000 km\"", ""},
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee distance of 70000 km. What is the "
       "speed at perigee?",
       "SOLVED", "ra", "\"70000 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // vp = sqrt(2 mu ra / (rp (rp + ra))), mu = G Mearth, G = 6.6743e-11 (CPython).
  expect_solved_value({"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. "
                       "What is the speed at perigee?",
                       "apsis_speeds", "vp", 10175.095647146096, 1e-9});
}

TEST(ReaderApsisRadius, ARadiusOfAnotherThingIsNoApsisDistance) {
  const Asked cases[] = {
      {"A satellite orbits the Earth with a planet radius of 7000 km and an apogee radius of 70000 km. What is the "
       "speed at perigee?",
       "NEEDS_INPUT", "rp", "-", ""},
      {"A satellite orbits the Earth with a radius of 7000 km and an apogee radius of 70000 km. What is the speed at "
       "perigee?",
       "NEEDS_INPUT", "rp", "-", ""},
      {"A satellite orbits the Earth with an orbit radius of 7000 km and an apogee radius of 70000 km. What is the "
       "speed at perigee?",
       "NEEDS_INPUT", "rp", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
