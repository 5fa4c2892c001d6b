// A thing's word and its name set apart by commas ("The north star, Polaris, is 208 parsecs from the Earth") are
// one thing: a length said where it is is the distance of that name asked again, in every capability that takes
// a distance from the one who looks; another name asked, or a length from another body, is still not read.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderNameInApposition, TheNameBetweenCommasIsTheThingItsWordSays) {
  // Worked in CPython: 1 pc = 648000/pi au, 1 au = 149597870700 m, 1 ly = 9460730472580800 m; M = m - 5 log10(d/10 pc).
  const test::SolvedValue values[] = {
      {"The north star, Polaris, is located 208 parsecs from the Earth. Calculate the distance to Polaris in "
       "light-years.",
       "distance_unit_conversion", "d_ly", 678.4052656508262, 1e-9},
      {"The north star, Polaris, is 133 pc from us. What is the distance to Polaris in light-years?",
       "distance_unit_conversion", "d_ly", 433.7879823632686, 1e-9},
      {"The bright star, Vega, is located 7.68 pc from us and has m = 0.03. What is the absolute magnitude of Vega?",
       "absolute_magnitude", "M", 0.60319389984244, 1e-9},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
  const test::Asked cases[] = {
      {"The nearby galaxy, Andromeda, is 780 kpc away and has an angular diameter of 3 degrees. What is the linear "
       "size of Andromeda?",
       "SOLVED", "d", "\"780 kpc\"", ""},
      {"The red giant, Arcturus, is 11.3 pc away and has a luminosity of 170 Lsun. What is the apparent bolometric "
       "magnitude of Arcturus?",
       "SOLVED", "d", "\"11.3 pc\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderNameInApposition, AnotherNameAskedOrALengthFromAnotherBodyIsNotRead) {
  const test::Asked cases[] = {
      {"The north star, Polaris, is located 208 parsecs from the Earth. Calculate the distance to Vega in "
       "light-years.",
       "NEEDS_INPUT", "d", "-", "208 parsecs"},
      {"The north star, Polaris, is 133 pc from the Sun. What is the distance to Polaris in light-years?",
       "NEEDS_INPUT", "d", "-", "133 pc"},
      {"The bright star, Vega, is 7.68 pc from us and has m = 0.03. What is the absolute magnitude of Sirius?",
       "NEEDS_INPUT", "d", "-", ""},
      // (No comma closes the name: a list, not the thing's name.)
      {"The north star, Polaris and Vega are 133 pc from us. What is the distance to Polaris in light-years?",
       "NEEDS_INPUT", "d", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
