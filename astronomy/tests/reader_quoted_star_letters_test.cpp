// A star's letter in quotes with spaces inside them, as a copied exercise prints it ("star ' P '", "star ' $P$ '"),
// names the star as "star 'P'" does: the closing quote ends the thing; near-misses still refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

// F1/F2 = 10^(-0.4 (m1 - m2)) by hand: 4.5 against 7.0 gives 10, 7.0 against 4.5 gives 0.1.
TEST(ReaderQuotedStarLetters, ASpacedQuotedLetterNamesItsStar) {
  const SolvedValue cases[] = {
      {"Calculate the brightness ratio of star ' $P$ ' (apparent magnitude +4.5 ) with star ' $Q$ ' (apparent "
       "magnitude +7.0 ).",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) with star ' Q ' (apparent magnitude "
       "+7.0 ).",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"Calculate the brightness ratio of star ' Q ' (apparent magnitude +7.0 ) with star ' P ' (apparent magnitude "
       "+4.5 ).",
       "flux_ratio_from_magnitudes", "ratio", 0.1, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

// No order ("and"), two kinds of magnitude, a third star, another quantity, two stars for a capability of one.
TEST(ReaderQuotedStarLetters, QuotedLettersThatOrderNoTwoMagnitudesPlaceNothing) {
  const char* const refused[] = {
      "Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) and star ' Q ' (apparent magnitude "
      "+7.0 ).",
      "Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) with star ' Q ' (absolute magnitude "
      "+7.0 ).",
      "Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) with star ' Q ' (apparent magnitude "
      "+7.0 ) and star ' R ' (apparent magnitude +5.0 ).",
      "Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) with star ' Q ' (distance 7 pc ).",
      "The star ' P ' has a parallax of 0.1 arcsec and the star ' Q ' one of 0.2 arcsec. How far away is it?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

// One star named twice by its letter, quoted or not, for a capability comparing two: nothing is compared.
TEST(ReaderQuotedStarLetters, OneStarNamedTwiceComparesNothing) {
  const char* const refused[] = {
      "Calculate the brightness ratio of star 'P' (apparent magnitude +4.5) with star 'P' (apparent magnitude +7.0).",
      ("Calculate the brightness ratio of star ' P ' (apparent magnitude +4.5 ) with star ' P ' (apparent magnitude "
       "+7.0 )."),
      "Calculate the brightness ratio of star P (apparent magnitude +4.5) with star P (apparent magnitude +7.0).",
      "What is the ratio of the brightness of star Q of magnitude 1 to star Q of magnitude 3.5?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

}  // namespace
}  // namespace astronomy
