// A side of a comparison ("than a star whose companion has magnitude 6") holds only its own values: what "whose",
// "its" or a possessive opens before the verb giving a value is another thing, and its value is none of the
// side's. The side's own quantity after "whose" ("whose magnitude is 6") still reads.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderComparedSideOwner, TheSidesOwnValuesRead) {
  // 10^(0.4 * (6 - 1)) = 100 and (10 / 5)^2 = 4 by hand; the values go to their sides in the order compared.
  const Asked cases[] = {
      {"How many times brighter is a star of magnitude 1 than a star whose magnitude is 6?", "SOLVED", "m2", "6.0",
       ""},
      {"How many times brighter is a star of magnitude 1 than a star that has magnitude 6?", "SOLVED", "m2", "6.0",
       ""},
      {"How many times brighter is a star of magnitude 1 than a star whose magnitude is 6?", "SOLVED", "m1", "1.0",
       ""},
      {"How many times brighter is a star of magnitude 1 than a star of magnitude 6?", "SOLVED", "m2", "6.0", ""},
      // The planet is the side compared, and the value is said of it.
      {"How many times brighter is a star of magnitude 1 than the star's planet, which has magnitude 6?", "SOLVED",
       "m2", "6.0", ""},
      {"How many times more light does a 10 m telescope collect than a telescope whose aperture is 5 m?", "SOLVED",
       "D2", "\"5 m\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderComparedSideOwner, AValueOfAThingTheSideOwnsRefuses) {
  const Asked cases[] = {
      {"How many times brighter is a star of magnitude 1 than a star whose companion has magnitude 6?", "NEEDS_INPUT",
       "m2", "-", ""},
      {"How many times brighter is a star of magnitude 1 than a star whose companion star has magnitude 6?",
       "NEEDS_INPUT", "m2", "-", ""},
      {"How many times brighter is a star of magnitude 1 than a star whose planet has magnitude 6?", "NEEDS_INPUT",
       "m2", "-", ""},
      {"How many times brighter is a star of magnitude 1 than a galaxy whose brightest star has magnitude 6?",
       "NEEDS_INPUT", "m2", "-", ""},
      {"How many times brighter is a star whose companion has magnitude 1 than a star of magnitude 6?", "NEEDS_INPUT",
       "m1", "-", ""},
      {"How many times brighter is a star of magnitude 1 than a star whose companion has m = 6?", "NEEDS_INPUT", "m2",
       "-", ""},
      {"How many times more light does a 10 m telescope collect than a telescope whose neighbour has a diameter of "
       "5 m?",
       "NEEDS_INPUT", "D2", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
