// Values said alike of the two things "between" names go to the first and the second of a pair of inputs in the
// order the things are named, where the result is the same whichever thing is first (a separation): "the angular
// separation between Betelgeuse (RA 5h 55m 10.3s, Dec +7d 24' 25\") and Rigel (RA 5h 14m 32.3s, Dec -8d 12' 06\")".
// The values are named by the inputs' meanings ("right ascension") or by the pair's symbol without its digit ("RA",
// "Dec"). Where the result depends on the order, or a thing's values are not one of each, the reading asks.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

// Betelgeuse and Rigel as in the questions: ra1 = 5 + 55/60 + 10.3/3600 h, dec1 = 7 + 24/60 + 25/3600 deg,
// ra2 = 5 + 14/60 + 32.3/3600 h, dec2 = -(8 + 12/60 + 6/3600) deg, and the separation by Vincenty's formula, all in
// CPython; with the right ascensions in degrees instead, 88° 47′ 34″ and 78° 38′.
constexpr char kPositions[] =
    R"({"ra1":"5.919527777777778 h","dec1":"+7.406944444444445 deg","ra2":"5.242305555555555 h",)"
    R"("dec2":"-8.201666666666666 deg"})";
constexpr double kSeparation = 18.605809010858863;

TEST(ReaderBetweenPairValues, TheTwoThingsValuesGoToThePairInTheOrderNamed) {
  const test::ReadValue cases[] = {
      {"What is the angular separation between Betelgeuse (RA 5h 55m 10.3s, Dec +7d 24' 25\") and Rigel (RA 5h 14m "
       "32.3s, Dec -8d 12' 06\")?",
       "angular_separation", "sep_deg", kSeparation},
      {"What is the angular separation between Betelgeuse (right ascension 5h 55m 10.3s, declination +7d 24' 25\") "
       "and Rigel (right ascension 5h 14m 32.3s, declination -8d 12' 06\")?",
       "angular_separation", "sep_deg", kSeparation},
      {"What is the angular separation between Betelgeuse, RA 5h 55m 10.3s, Dec +7\u00B0 24\u2032 25\u2033, and "
       "Rigel, RA 5h 14m 32.3s, Dec -8\u00B0 12\u2032 06\u2033?",
       "angular_separation", "sep_deg", kSeparation},
      // The second thing named first: its values are the first of the pair.
      {"What is the angular separation between Rigel (RA 5h 14m 32.3s, Dec -8d 12' 06\") and Betelgeuse (RA 5h 55m "
       "10.3s, Dec +7d 24' 25\")?",
       "angular_separation", "sep_deg", kSeparation},
      {"What is the angular separation between Betelgeuse (RA 88\u00B0 47\u2032 34\u2033, Dec +7\u00B0 24\u2032 "
       "25\u2033) and Rigel (RA 78\u00B0 38\u2032, Dec -8\u00B0 12\u2032 06\u2033)?",
       "angular_separation", "sep_deg", 18.606411884534907},
  };
  for (const test::ReadValue& c : cases) test::expect_value(c);
  const std::string read = test::answered(
      "What is the angular separation between Betelgeuse (RA 5h 55m 10.3s, Dec +7d 24' 25\") and Rigel (RA 5h 14m "
      "32.3s, Dec -8d 12' 06\")?");
  EXPECT_NE(read.find(std::string("\"inputs\":") + kPositions), std::string::npos) << read;
  const std::string swapped = test::answered(
      "What is the angular separation between Rigel (RA 5h 14m 32.3s, Dec -8d 12' 06\") and Betelgeuse (RA 5h 55m "
      "10.3s, Dec +7d 24' 25\")?");
  EXPECT_NE(swapped.find(R"("inputs":{"ra1":"5.242305555555555 h","dec1":"-8.201666666666666 deg",)"),
            std::string::npos)
      << swapped;
}

// Near-misses: a result that depends on the order ("position angle between"), a thing's values not one of each
// (all after the second thing, two of one input beside one thing, one thing without a value of the pair), a third
// thing's values after the second, a value in a unit its input does not take, things named without "between".
TEST(ReaderBetweenPairValues, WhereTheThingsValuesAreNotOneOfEachItAsks) {
  const test::Asked cases[] = {
      {"What is the position angle between Betelgeuse (RA 5h 55m 10.3s, Dec +7d 24' 25\") and Rigel (RA 5h 14m 32.3s, "
       "Dec -8d 12' 06\")?",
       "NEEDS_INPUT", "ra1", "\"5.919527777777778 h\"", "does not name a result this capability gives"},
      {"What is the angular separation between Betelgeuse and Rigel (RA 5h 55m 10.3s, Dec +7\u00B0 24\u2032 "
       "25\u2033, RA 5h 14m 32.3s, Dec -8\u00B0 12\u2032 06\u2033)?",
       "NEEDS_INPUT", "ra1", "-", "could not be placed"},
      {"What is the angular separation between Betelgeuse (RA 5h 55m 10.3s, RA 5h 14m 32.3s) and Rigel (Dec "
       "+7\u00B0 24\u2032 25\u2033, Dec -8\u00B0 12\u2032 06\u2033)?",
       "NEEDS_INPUT", "ra1", "-", "could not be placed"},
      {"What is the angular separation between Betelgeuse (RA 5h 55m 10.3s) and Rigel (Dec -8\u00B0 12\u2032 "
       "06\u2033)?",
       "NEEDS_INPUT", "dec2", "-", "could not be placed"},
      {"What is the angular separation between Betelgeuse (RA 5h 55m 10.3s, Dec +7\u00B0 24\u2032 25\u2033) and Rigel "
       "(RA 5h 14m 32.3s, Dec -8\u00B0 12\u2032 06\u2033) seen from Sirius (RA 6h 45m, Dec -16\u00B0 43\u2032)?",
       "NEEDS_INPUT", "ra2", "-", "could not be placed"},
      {"What is the angular separation between Betelgeuse (RA 5h 55m 10.3s, Dec 5h 30m) and Rigel (RA 5h 14m 32.3s, "
       "Dec 6h 10m)?",
       "NEEDS_INPUT", "dec1", "-", "could not be placed"},
      {"What is the angular separation of Betelgeuse (RA 5h 55m 10.3s, Dec +7\u00B0 24\u2032 25\u2033) and Rigel (RA "
       "5h 14m 32.3s, Dec -8\u00B0 12\u2032 06\u2033)?",
       "NEEDS_INPUT", "ra1", "-", "could not be placed"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
