// A length said of a body in a unit of distances ("a star of 1 au") may be its size or how far away it is: without a
// word of size or a symbol it fills no body's radius. A unit of sizes ("1 Rsun"), "radius" or "in radius", or the
// symbol say it is the radius, and an orbit's radius is its distance.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderBodyLengthInDistanceUnits, ALengthSaidToBeTheSizeReads) {
  const Asked cases[] = {
      {"What is the luminosity of a star of radius 1 au with T = 5800 K?", "SOLVED", "R", "\"1 au\"", ""},
      {"What is the luminosity of a star of 1 au in radius with T = 5800 K?", "SOLVED", "R", "\"1 au\"", ""},
      {"What is the luminosity of a star with a radius of 1 au and T = 5800 K?", "SOLVED", "R", "\"1 au\"", ""},
      {"What is the luminosity of a star with R = 1 au and T = 5800 K?", "SOLVED", "R", "\"1 au\"", ""},
      {"What is the luminosity of a star of 1 Rsun with T = 5800 K?", "SOLVED", "R", "\"1 Rsun\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderBodyLengthInDistanceUnits, ABareDistanceFillsNoRadius) {
  const Asked cases[] = {
      {"What is the luminosity of a star of 1 au with T = 5800 K?", "NEEDS_INPUT", "R", "-",
       "1 au may be a size or a distance, and R is the stellar radius"},
      {"What is the luminosity of a star of 2 pc with T = 5800 K?", "NEEDS_INPUT", "R", "-", ""},
      {"What is the luminosity of a star of 0.001 ly with T = 5800 K?", "NEEDS_INPUT", "R", "-", ""},
      {"What is the effective temperature of a star of 1 au with L = 3.8e26 W?", "NEEDS_INPUT", "R", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
