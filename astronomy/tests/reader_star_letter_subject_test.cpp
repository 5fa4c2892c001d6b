// A star named by a letter that opens a statement of its value ("Star C is 450 pc from us"): the letter is the
// star's label and names no quantity, whatever quantity a letter alike may name elsewhere; in every capability
// taking a star's distance. A second lettered star, or a quantity's own word beside the letter, still refuses.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderStarLetterSubject, TheLetterOfAStarOpeningAStatementIsItsLabel) {
  // Worked in CPython: M = m - 5 log10(d / 10 pc); 1 pc = 648000/pi au, 1 au = 149597870700 m,
  // 1 ly = 9460730472580800 m.
  const test::SolvedValue values[] = {
      {"Star C is 450 pc from us. To us it appears to have a relative magnitude of 5.5. What is its absolute "
       "magnitude?",
       "absolute_magnitude", "M", -2.766062568876718, 1e-9},
      {"Star C is 450 pc away and has m = 5.5. What is its absolute magnitude?", "absolute_magnitude", "M",
       -2.766062568876718, 1e-9},
      {"Star C is 120 pc away. What is its distance in light-years?", "distance_unit_conversion", "d_ly",
       391.387653260092, 1e-9},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
  const test::Asked cases[] = {
      {"Star C is 11.3 pc away and has a luminosity of 170 Lsun. What is its apparent bolometric magnitude?",
       "SOLVED", "d", "\"11.3 pc\"", ""},
      {"Star E is 450 pc away and has m = 5.5. What is its absolute magnitude?", "SOLVED", "d", "\"450 pc\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderStarLetterSubject, AnotherLetteredStarOrAQuantitysWordStillRefuses) {
  const test::Asked cases[] = {
      {"Star C is 450 pc away and has m = 5.5. What is the absolute magnitude of star B?", "NEEDS_INPUT", "d", "-",
       "two stars"},
      {"Star C is 450 pc away and star B has m = 5.5. What is the absolute magnitude of star C?", "NEEDS_INPUT", "m",
       "-", "two stars"},
      {"Star C's temperature is 450 pc away and has m = 5.5. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "temperature"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
