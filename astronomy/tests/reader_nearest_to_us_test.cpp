// "The nearest star to our solar system is 4.29 light-years away": a thing said nearest to the one who looks (us,
// the Earth, our solar system) is the thing a length after it says where it is of, in every capability taking a
// distance from the one who looks. Nearest to another body, or a length from another body, is still not read.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderNearestToUs, AThingNearestToTheOneWhoLooksHasTheDistanceSaidAfterIt) {
  // Worked in CPython: 1 pc = 648000/pi au, 1 au = 149597870700 m, 1 ly = 9460730472580800 m; M = m - 5 log10(d/10 pc).
  const test::SolvedValue values[] = {
      {"The nearest star to our solar system is 4.29 light-years away. How much is this distance in terms of "
       "parsecs?",
       "distance_unit_conversion", "d_pc", 1.3153199793400119, 1e-9},
      {"The closest star to us is 1.3 pc away and has m = 11. What is its absolute magnitude?", "absolute_magnitude",
       "M", 15.430283238465815, 1e-9},
      {"The nearest star to the Earth is 1.3 pc away. What is its distance in light-years?",
       "distance_unit_conversion", "d_ly", 4.240032910317664, 1e-9},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
  const test::Asked cases[] = {
      {"The nearest galaxy to the Earth is 25 kpc away and has an angular diameter of 12 degrees. What is its linear "
       "size?",
       "SOLVED", "d", "\"25 kpc\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderNearestToUs, NearestToAnotherBodyOrALengthFromAnotherBodyIsNotRead) {
  const test::Asked cases[] = {
      {"The nearest star to the Sun is 1.3 pc away and has m = 11. What is its absolute magnitude?", "NEEDS_INPUT",
       "d", "-", "1.3 pc"},
      {"The nearest star to Vega is 1.3 pc away and has m = 11. What is its absolute magnitude?", "NEEDS_INPUT", "d",
       "-", "1.3 pc"},
      {"The closest star to us is 1.3 pc from the Sun and has m = 11. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", "1.3 pc"},
      // (Another sentence's thing: the length is not said of the one asked nearest.)
      {"The nearest star to us has a parallax of 0.77 arcsec. It is 1.3 pc away. What is its distance in "
       "light-years?",
       "NEEDS_INPUT", "p", "\"0.77 arcsec\"", "1.3 pc"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
