// An angle said "at the eye" or "at the eye of an observer" ("it subtends an angle of 32' at the eye of an
// observer") is the angle the one who looks sees, as "on the sky" says: the words name nothing else and the angle
// reads. The eye of another ("of a telescope", "of the observer on Mars") or another part ("at the eyepiece") is
// not read so.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderSeenAtTheEye, AnAngleAtTheEyeOfTheOneWhoLooksIsTheAngleSeen) {
  const test::Asked cases[] = {
      {"Find the diameter of the sun in km supposing that it subtends an angle of \\(32’\\) at the eye of an observer. "
       "Given that the distance of the sun is \\(91\\times10^6\\) km.",
       "SOLVED", "theta", "\"32 arcmin\"", ""},
      {"Find the diameter of the sun in km if it subtends an angle of 32' at the eye of an observer and its distance "
       "is 91e6 km.",
       "SOLVED", "theta", "\"32 arcmin\"", ""},
      {"The Moon subtends 0.5 deg at the eye. Its distance is 384400 km. What is its diameter in km?", "SOLVED", "theta",
       "\"0.5 deg\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderSeenAtTheEye, AnotherEyeOrAnotherPartIsNotTheOneWhoLooks) {
  const test::Asked cases[] = {
      {"The Moon subtends 0.5 deg at the eye of the observer on Mars. Its distance is 384400 km. What is its diameter "
       "in km?",
       "NEEDS_INPUT", "theta", "-", "could not be placed: 0.5 deg"},
      {"The Moon subtends 0.5 deg at the eye of a telescope. Its distance is 384400 km. What is its diameter in km?",
       "NEEDS_INPUT", "theta", "-", ""},
      {"The Moon subtends 0.5 deg at the eyepiece. Its distance is 384400 km. What is its diameter in km?",
       "NEEDS_INPUT", "theta", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
