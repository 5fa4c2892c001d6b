// A flux ratio stated by comparing two things ("One star is 50 times fainter than another star") read as the
// first thing's flux over the second's where a magnitude difference is asked; what states no one ratio of two
// things, or asks something else, is refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::expect_solved_value;
using test::SolvedValue;

// m1 - m2 = -2.5 log10(F1/F2) (CPython): F1/F2 = 1/50 gives 4.247425010840047, 100 gives -5, 1/3 gives
// 1.1928031367991563, 10 gives -2.5.
TEST(ReaderRatioByComparison, NTimesBrighterOrFainterThanStatesTheFirstOverTheSecond) {
  const SolvedValue cases[] = {
      {"One star is 50 times fainter than another star. What is the magnitude difference?",
       "magnitude_difference_from_flux_ratio", "dm", 4.247425010840047, 1e-9},
      {"A star is 100 times brighter than the Sun. What is the magnitude difference?",
       "magnitude_difference_from_flux_ratio", "dm", -5.0, 1e-9},
      {"A star appears 3 times dimmer than its neighbour. What is the magnitude difference?",
       "magnitude_difference_from_flux_ratio", "dm", 1.1928031367991563, 1e-9},
      {"One galaxy is 10 times brighter than another. What is their magnitude difference?",
       "magnitude_difference_from_flux_ratio", "dm", -2.5, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

// One star's magnitude asked, a magnitude stated besides, two comparisons, a ratio of luminosities, another
// quantity's difference, the difference asked the other way round, two stars for a capability of one.
TEST(ReaderRatioByComparison, WhatStatesNoOneRatioOrAsksAnotherQuantityIsRefused) {
  const char* const refused[] = {
      "One star is 50 times fainter than another star. What is its magnitude?",
      "A star is 100 times fainter than a star of magnitude 2. What is the magnitude difference?",
      "One star is 50 times fainter than another star, and a third is 10 times brighter than it. What is the "
      "magnitude difference?",
      "One star is 50 times more luminous than another star. What is the magnitude difference?",
      "One star is 50 times fainter than another star. What is the difference in their temperatures?",
      "One star is 50 times fainter than another star. What is the magnitude difference of the second star to the "
      "first?",
      "Star B is 50 times fainter than star A. What is the magnitude of A minus that of B?",
      "Star B is 50 times fainter than star A. What is the magnitude difference between A and B?",
      "50 times fainter than another star. What is the magnitude difference?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

}  // namespace
}  // namespace astronomy
