// "How much brighter is X than Y" of two magnitudes reads the flux ratio of X to Y, which the capability gives with
// their magnitude difference; near-misses that compare no two magnitudes, or the other way round, are refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

// F1/F2 = 10^(-0.4 (m1 - m2)) by hand, m1 the star asked about: -1 against 4 and 0 against 5 give 100, 6 against 1
// gives 0.01, 2.5 against 5 gives 10; -1.46 against 0.03 gives 10^0.596 = 3.944573020752784 (CPython).
TEST(ReaderBrightnessCompared, HowMuchBrighterReadsTheFluxRatioOfTheFirstToTheSecond) {
  const SolvedValue cases[] = {
      {"How much brighter is a star of absolute magnitude -1 than a star of absolute magnitude +4?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"How much brighter is a star of magnitude 1 than one of magnitude 6?", "flux_ratio_from_magnitudes", "ratio",
       100.0, 1e-9},
      {"How much brighter is a star of magnitude 6 than one of magnitude 1?", "flux_ratio_from_magnitudes", "ratio",
       0.01, 1e-9},
      {"How much brighter is a star of apparent magnitude 2.5 than a star of apparent magnitude 5?",
       "flux_ratio_from_magnitudes", "ratio", 10.0, 1e-9},
      {"How much brighter is Sirius than Vega if m1 = -1.46 and m2 = 0.03?", "flux_ratio_from_magnitudes", "ratio",
       3.944573020752784, 1e-9},
      // Stars named by letters, ordered by the comparison, never by the letters or the order they are stated in.
      {"Star A is 5th magnitude, Star B is 0th magnitude, how much brighter is B than A?",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"How much brighter is star B than star A? Star A is 5th magnitude, Star B is 0th magnitude.",
       "flux_ratio_from_magnitudes", "ratio", 100.0, 1e-9},
      {"Star A has magnitude 2 and star B has magnitude 7. How much brighter is B than A?",
       "flux_ratio_from_magnitudes", "ratio", 0.01, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
  // The combined light against one of its stars is the pair's brightening, as before.
  test::expect_target({"Combined magnitude: m1 = 1.0, m2 = 2.0; how much brighter is it than the brighter star alone?",
                       "SOLVED", "brightening", ""});
}

// One magnitude only, three, a magnitude against another quantity or another kind of magnitude, "fainter" (which
// compares the other way round), a whole against one of its parts, and no second thing compared.
TEST(ReaderBrightnessCompared, WhatComparesNoTwoMagnitudesIsNotReadAsTheirRatio) {
  const char* const refused[] = {
      "How much brighter is a star of magnitude 1?",
      "How much brighter is a star of magnitude 1 than the Sun?",
      "How much brighter is a star of magnitude 1 than one of magnitude 6 and one of magnitude 3?",
      "How much brighter is a star of magnitude 1 than one of luminosity 6 Lsun?",
      "How much brighter is a star of magnitude 1 than a star 6 pc away?",
      "How much brighter is a star of absolute magnitude 1 than a star of apparent magnitude 6?",
      "How much fainter is a star of magnitude 6 than one of magnitude 1?",
      "Two stars have magnitudes 1 and 2. How much brighter is their combined light than the brighter star?",
      "How much brighter is the pair than star A, if star A has m = 1 and star B has m = 2?",
      "Star A has magnitude 2 and star B has magnitude 7. How much brighter is B?",
      "Star A has magnitude 2 and star B has magnitude 7. How much brighter is A than C?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability << " " << a.target;
  }
}

}  // namespace
}  // namespace astronomy
