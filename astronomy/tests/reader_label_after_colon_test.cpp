// An item's label after a colon ("Calculate: g) the speed at the perigee", "Find the following: (b) the speed") is no
// word of the question, even before words in lower case, where it is closed by a bracket; a label closed by a point
// after a colon still asks for a capital after it, as after a sentence's end.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderLabelAfterColon, ALetterClosedByABracketAfterAColonIsALabel) {
  const test::AskedTarget cases[] = {
      {"An unmanned satellite orbits the earth with a perigee radius of 7000km and an apogee radius of 70,000km. "
       "Calculate: g) the speed at the perigee and apogee (km/s)",
       "SOLVED", "vp", ""},
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. Find the "
       "following: (b) the speed at perigee.",
       "SOLVED", "vp", ""},
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. Calculate: c) "
       "the speed at apogee in km/s.",
       "SOLVED", "va", ""},
      // A label closed by a point before lower case is not taken: its letter stays a symbol asked.
      {"A satellite orbits the Earth with a perigee radius of 7000 km and an apogee radius of 70000 km. Calculate: c. "
       "the speed at apogee in km/s.",
       "NEEDS_INPUT", "", "the asked quantity is written as the symbol 'c'"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
