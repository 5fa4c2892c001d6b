// An angle the thing asked about "spans" or "subtends" is its angular size ("The galaxy UGC 2885 spans 6 arcmin on the
// sky at a distance of 80 Mpc"), and "on the sky" after an angle says only where it is seen. An angle spanned by
// another thing, or a span said of no angle, stays refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderAngularSpan, AnAngleTheAskedThingSpansIsItsAngularSize) {
  // Worked in CPython: D = 2 d tan(theta / 2), 1 pc = 3.0856775814913673e16 m.
  const test::SolvedValue cases[] = {
      {"The galaxy UGC 2885 spans 6 arcmin on the sky at a distance of 80 Mpc. What is its diameter?",
       "linear_size_from_angle", "D", 4.3084197698431505e21, 1e-9},
      {"The Moon spans 31 arcmin on the sky at a distance of 384400 km. What is its diameter in km?",
       "linear_size_from_angle", "D_km", 3466.36373899136, 1e-9},
      {"A galaxy subtends 6 arcmin, and lies 80 Mpc away. What is its diameter?", "linear_size_from_angle", "D",
       4.3084197698431505e21, 1e-9},
      {"A nebula 80 Mpc away spans 6 arcmin in the sky. What is its diameter?", "linear_size_from_angle", "D",
       4.3084197698431505e21, 1e-9},
  };
  for (const test::SolvedValue& c : cases) test::expect_solved_value(c);
}

TEST(ReaderAngularSpan, AnAngleSpannedByAnotherThingOrNoAngleIsRefused) {
  const test::Asked cases[] = {
      {"A star spans 6 arcmin while its companion lies 80 Mpc away. What is its diameter?", "NEEDS_INPUT", "theta",
       "-", ""},
      {"The galaxy UGC 2885 spans 6 kpc on the sky at a distance of 80 Mpc. What is its diameter?", "NEEDS_INPUT",
       "theta", "-", ""},
      {"The galaxy UGC 2885 spans 6 arcmin on the sky at a distance of 80 Mpc. What is its angular size?",
       "NEEDS_INPUT", "theta", "\"6 arcmin\"", "the asked quantity is the input theta"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
