// A value named by its meaning's head word is that value: "whose luminosity" and "whose
// temperature" name the luminosity and the temperature of the thing before them, and the
// capability's own name that opens the question describes no value.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// A value named by its meaning's head word ("whose luminosity", "whose temperature", "its radius") is
// that value; the capability's own name that opens the question describes none.
TEST(ReaderAskedResult, AValueNamedByItsMeaningsHeadWordIsThatValue) {
  const Asked cases[] = {
      {"Stellar radius of a star whose luminosity is L = 10 Lsun and whose temperature is T = 6500 K", "SOLVED", "T",
       "\"6500 K\"", ""},
      {"Stellar radius of a star whose luminosity is L = 10 Lsun and whose temperature is T = 6500 K", "SOLVED", "L",
       "\"10 Lsun\"", ""},
      {"Stellar radius: a star whose luminosity is L = 10 Lsun and whose temperature is T = 6500 K", "SOLVED", "T",
       "\"6500 K\"", ""},
      {"What is the radius of a star whose luminosity is L = 10 Lsun and whose temperature is T = 6500 K?", "SOLVED",
       "T", "\"6500 K\"", ""},
      {"What is the luminosity of a star? Its radius R = 2 Rsun and its temperature T = 6500 K", "SOLVED", "R",
       "\"2 Rsun\"", ""},
      // The head word of another quantity, or a thing the value is not of, is still refused.
      {"Transit depth: a star whose radius is Rp = 1 Rjup, Rs = 1 Rsun", "NEEDS_INPUT", "Rp", "-",
       "the words 'a star whose radius' before Rp = 1 Rjup name another quantity than Rp"},
      {"Stellar radius of a star whose luminosity is L = 10 Lsun and whose radius is T = 6500 K", "NEEDS_INPUT", "T",
       "-", "before T = 6500 K name another quantity than T"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
