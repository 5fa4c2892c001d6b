// "diameter" right after the value of a telescope's aperture says what an aperture is; a diameter of another thing,
// or a length that is no aperture, is still not read as one.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

// (D1/D2)^2 by hand: 300 m against 50 m gives 36.
TEST(ReaderApertureDiameter, DiameterAfterAnAperturesValueAddsNothingToIt) {
  const SolvedValue cases[] = {
      {"How does the light-gathering power of a 300-m diameter radio telescope compare to that of a 50-m diameter "
       "radio telescope?",
       "light_gathering_power", "area_ratio", 36.0, 1e-9},
      {"How does the light-gathering power of a 300 m diameter telescope compare to that of a 50 m diameter "
       "telescope?",
       "light_gathering_power", "area_ratio", 36.0, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
  // A diameter of another thing, or a length that is no aperture, is still not read as one.
  const char* const refused[] = {
      "How does the light-gathering power of a telescope compare to that of a 300 m diameter dome and a 50 m dish?",
      "How does the light-gathering power of a 300 m focal length telescope compare to that of a 50 m diameter "
      "telescope?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability << " " << a.target;
  }
}

}  // namespace
}  // namespace astronomy
