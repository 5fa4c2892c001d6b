// A value said of another body's orbit ("The Earth's orbit has e = 0.0167") beside a body that moves on its own
// orbit ("A comet goes round the Sun") is not that body's: the value is refused, naming both. Where the owner is
// the body asked about, or the other body is the one the owner goes round, the value is read.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderAnotherBodysOrbit, AValueOfAnotherBodysOrbitIsRefusedNamingBoth) {
  const Asked cases[] = {
      {"The Earth's orbit has e = 0.0167. A comet goes round the Sun with a = 3 au. What is its true anomaly at t = "
       "1 yr after perihelion?",
       "NEEDS_INPUT", "e", "-", "e = 0.0167 is said of 'Earth's orbit', and nothing ties it to 'A comet'"},
      {"The Earth's orbit has e = 0.0167. A comet goes round the Sun with a = 3 au. What is its true anomaly 1 yr "
       "after perihelion?",
       "NEEDS_INPUT", "e", "-", "nothing ties it to 'A comet': either may hold e"},
      {"Jupiter's orbit has a = 5.2 au. A comet goes round the Sun with e = 0.5. What is its true anomaly 200 days "
       "after perihelion?",
       "NEEDS_INPUT", "a", "-", "a = 5.2 au is said of 'Jupiter's orbit'"},
      {"The Earth's orbit has e = 0.0167. A comet orbits the Sun with a = 3 au. How long does it take to go from "
       "true anomaly 0 deg to true anomaly 90 deg?",
       "NEEDS_INPUT", "e", "-", "nothing ties it to 'A comet'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderAnotherBodysOrbit, TheOrbitOfTheBodyAskedAboutOrOfTheOneGoneRoundIsRead) {
  const Asked cases[] = {
      {"The comet's orbit has e = 0.5 and a = 3 au. The comet goes round the Sun. What is its true anomaly 200 days "
       "after perihelion?",
       "SOLVED", "e", "0.5", ""},
      {"A planet orbits the Sun. The planet's orbit has e = 0.3 and a = 2 au. What is its true anomaly at t = 200 d "
       "after perihelion?",
       "SOLVED", "e", "0.3", ""},
      // (The Sun the Earth goes round holds its star's values; the orbit is the Earth's, asked about.)
      {"The Earth's orbit has a = 1 au. What is the Earth's equilibrium temperature if the Sun has T_star = 5772 K and "
       "R_star = 1 Rsun?",
       "SOLVED", "a", "\"1 au\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
