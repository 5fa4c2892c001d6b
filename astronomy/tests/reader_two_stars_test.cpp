// Two stars compared: stars named by letters ("Star A", "star Beta", then "B" alone), ordered by the words that
// compare them ("how many times brighter is B than A", "from star A"), never by the letters; an ordinal said of a
// star by "is" ("Star A is 5th magnitude,") as its magnitude; a ratio of brightnesses ("the brightness ratio",
// "the ratio of the brightness of X to Y") as the flux ratio; and the near-misses where the words rank something
// else, set no order or compare something else, and nothing is read.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

// F1/F2 = 10^(-0.4 (m1 - m2)) by hand: m1 = 7, m2 = 2 gives 0.01; m1 = 0, m2 = 5 and m1 = 1, m2 = 6 give 100.
TEST(ReaderTwoStars, StarsNamedByLettersAreOrderedByTheWordsComparingThem) {
  const SolvedValue cases[] = {
      {"Star A has magnitude 2 and star B has magnitude 7. How many times brighter is star B than star A?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      {"Star A has magnitude 2 and star B has magnitude 7. How many times brighter is B than A?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      {"Star A is 5th magnitude, Star B is 0th magnitude, how many times brighter is B than A?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"Star X has magnitude 1 and star Y has magnitude 6. How many times brighter is X than Y?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"Star Alpha has magnitude 2 and star Beta has magnitude 7. How many times brighter is star Beta than star "
       "Alpha?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      // The star the flux is received from is the first; a later star's magnitude said by "of" alone.
      {"Star A has an apparent magnitude of 2 and star B of 7. How many times more flux do we receive from star A?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"Star A has magnitude 2 and star B has magnitude 7. How many times more flux do we receive from star B?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      {"Star A has an apparent magnitude of 2 and star B of 7. How many times brighter is B than A?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      // A ratio's sides named by letters, among the asking words too: 10^(-0.4 (4.5 - 7)) = 10.
      {"Calculate the brightness ratio of star P (apparent magnitude +4.5) with star Q (apparent magnitude +7.0).",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"Calculate the brightness ratio of star 'P' (apparent magnitude +4.5) with star 'Q' (apparent magnitude +7.0).",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"Calculate the brightness ratio of star 'Q' (apparent magnitude +7.0) with star 'P' (apparent magnitude +4.5).",
       "flux_ratio_from_magnitudes", "ratio", 0.1, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
  // The star the light is received from is the first, whichever letter it has: its magnitude is m1, however the
  // asked result is read.
  struct Placed {
    const char* question;
    const char* m1;
    const char* m2;
  };
  const Placed from[] = {
      {"Star A has magnitude 2 and star B has magnitude 7. How many times more light do we receive from star B?", "7.0",
       "2.0"},
      {"Star A has magnitude 2 and star B has magnitude 7. How many times more light do we receive from star A?", "2.0",
       "7.0"},
  };
  for (const Placed& c : from) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue* inputs = read.value().find("inputs");
    ASSERT_NE(inputs, nullptr) << c.question;
    for (const auto& [symbol, value] : {std::pair{"m1", c.m1}, std::pair{"m2", c.m2}}) {
      const zu::JsonValue* got = inputs->find(symbol);
      ASSERT_NE(got, nullptr) << c.question << ": " << symbol;
      EXPECT_EQ(zu::json_write(*got), value) << c.question << ": " << symbol;
    }
  }
}

// A third star, a letter no star was named by, a star compared with itself, the other way round, magnitudes of
// two kinds or another quantity, letters beside numbers (units, not names), a comparison that names no second star.
TEST(ReaderTwoStars, LettersThatOrderNoTwoStarsPlaceNothing) {
  const char* const refused[] = {
      "Star A has magnitude 2, star B has magnitude 7 and star C has magnitude 4. How many times brighter is B than A?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times brighter is A than C?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times brighter is star A than star A?",
      "Star A has magnitude 2 and star A has magnitude 7. How many times brighter is A than A?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times brighter is B than A, and A than B?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times fainter is B than A?",
      "Star A has absolute magnitude 2 and star B has apparent magnitude 7. How many times brighter is B than A?",
      "Star A has magnitude 2 and star B has mass 7. How many times brighter is B than A?",
      "Star A has magnitude 2 and star B has magnitude 7 and 8. How many times brighter is B than A?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times brighter is B?",
      "Star A 2 and star B 7: how many times brighter is B than A?",
      "A star has magnitude 2 K and star B has magnitude 7. How many times brighter is B than A?",
      "Star K has T = 5000 K and star G has T = 6000 K. How many times brighter is G than K?",
      "A star has magnitude 2 and a star has magnitude 7. How many times brighter is A than a?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times more flux do we receive from star C?",
      "Star A has magnitude 2 and star B has magnitude 7. How much flux do we receive from star A?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times more flux do we receive from star A and star B?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times more flux do we receive from star A or B?",
      "Star A has magnitude 2 and star B has magnitude 7. How many times more flux do we receive from them?",
      "Star A has an apparent magnitude of 2 and star B of 7 pc. How many times brighter is B than A?",
      "Star A has an apparent magnitude of 2 and star B of 7 and star C of 8. How many times brighter is B than A?",
      "Star A has an apparent magnitude of 2 and star B of absolute magnitude 7. How many times more flux do we "
      "receive from star A?",
      "Calculate the brightness ratio of star 'P' (apparent magnitude +4.5) and star 'Q' (apparent magnitude +7.0).",
      "Calculate the brightness ratio of star 'P' (apparent magnitude +4.5) with star 'Q' (absolute magnitude +7.0).",
      "Calculate the brightness ratio of star 'P' (apparent magnitude +4.5) with star 'Q' (apparent magnitude +7.0) "
      "and star 'R' (apparent magnitude +5.0).",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

// Each value worked apart: F1/F2 = 10^(-0.4 (m1 - m2)); two equal stars m - 2.5 log10(2) = m - 0.752574989159953.
TEST(ReaderTwoStars, AnOrdinalSaidOfAStarByIsIsItsMagnitude) {
  const SolvedValue cases[] = {
      {"The first star is 5th magnitude, the second star is 0th magnitude. What is the flux ratio?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      {"The first star is fifth magnitude and the second star is first magnitude. What is the flux ratio?",
       "flux_ratio_from_magnitudes", "ratio", 0.025118864315095794, 1e-9},
      {"The first star is 1st magnitude and the second star is 6th magnitude. What is the flux ratio?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"The first star is 5th magnitude and the second star is 5th magnitude. What is the combined magnitude?",
       "combined_magnitude", "m", 4.247425010840047, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

// An ordinal that ranks something other than a star's magnitude states no value.
TEST(ReaderTwoStars, AnOrdinalThatRanksSomethingElseIsNoMagnitude) {
  const char* const refused[] = {
      "The first star is 5th magnitude brighter than the second. What is the flux ratio?",
      "The first star is the 5th magnitude one and the second star is 0th magnitude. What is the flux ratio?",
      "The first star is 5th, magnitude 3, and the second star is magnitude 0. What is the flux ratio?",
      "The star is 5th magnitude brighter. What is the flux ratio?",
      "The first star is 5th magnitude. What is the combined magnitude?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

// A ratio of brightnesses is the flux ratio F1/F2, its sides in the order written: 10^(-0.4 (1 - 3.5)) = 10,
// 10^(-0.4 (1 - 6)) = 100, 10^(-0.4 (6 - 1)) = 0.01.
TEST(ReaderTwoStars, ARatioOfBrightnessesIsTheFluxRatio) {
  const SolvedValue cases[] = {
      {"What is the ratio of the brightness of a star of magnitude 1 to one of magnitude 3.5?",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"What is the brightness ratio of a star of magnitude 1 to a star of magnitude 6?", "flux_ratio_from_magnitudes",
       "ratio", 100.0, 1e-9},
      {"What is the ratio of the brightnesses of a star of magnitude 6 to one of magnitude 1?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
      {"What is the ratio of the flux of a star of magnitude 1 to one of magnitude 3.5?", "flux_ratio_from_magnitudes",
       "ratio", 10.0, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

// No order of the two, three values, magnitudes of two kinds, a brightness per solid angle, a combined brightness.
TEST(ReaderTwoStars, ABrightnessRatioWithoutTwoOrderedMagnitudesIsNotRead) {
  const char* const refused[] = {
      "What is the brightness ratio of stars of magnitude 1 and 6?",
      "What is the ratio of the brightnesses of a star of magnitude 1 and one of magnitude 3.5?",
      "What is the brightness ratio of a star of magnitude 1 to one of magnitude 6 to one of magnitude 8?",
      "What is the ratio of the brightness of a star of magnitude 1 to one of magnitude 3.5 and one of magnitude 4?",
      "What is the ratio of the brightness of a star of magnitude 1 to one of absolute magnitude 3.5?",
      "What is the surface brightness ratio of a star of magnitude 1 to one of magnitude 6?",
      "What is the combined brightness of a star of magnitude 1 and a star of magnitude 6?",
      "What is the ratio of the brightness of the pair to the brighter star, of magnitudes 1 and 6?",
      "Compare the brightness of a star of magnitude 1 with that of a star of magnitude 6.",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

}  // namespace
}  // namespace astronomy
