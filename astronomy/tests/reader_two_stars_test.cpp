// Two stars compared: an ordinal said of a star by "is" ("Star A is 5th magnitude,") as its magnitude, and the
// near-misses where the ordinal ranks something else and must not become a value.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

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

}  // namespace
}  // namespace astronomy
