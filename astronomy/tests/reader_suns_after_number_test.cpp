// A body's plural right after a number ("a mass of 1e9 suns", "5 earths") is the number's unit or counts bodies: it
// is no thing that may hold the value, so the value's holder is the thing its words give it to ("A black hole has a
// mass of 1e9 suns"). Where no quantity makes the plural a unit, the number stays unplaced.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderSunsAfterNumber, ABodysPluralAfterANumberHoldsNoValue) {
  const test::Asked cases[] = {
      {"A black hole has a mass of 1e9 suns. Calculate its Schwarzschild radius.", "SOLVED", "M", "\"1e9 Msun\"", ""},
      {"A star has a luminosity of 5 suns and T = 5800 K. What is its radius?", "SOLVED", "L", "\"5 Lsun\"", ""},
      {"A star has a radius of 3 suns and T = 5800 K. What is its luminosity?", "SOLVED", "R", "\"3 Rsun\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderSunsAfterNumber, APluralNoQuantityMakesAUnitLeavesItsNumberUnplaced) {
  const test::Asked cases[] = {
      // No word of a quantity before the number: "3 suns" names no value.
      {"A star of 3 suns has a radius of 2 Rsun. What is its luminosity?", "NEEDS_INPUT", "T", "-",
       "could not be placed: 3"},
      // Suns counted, each with its own value: the planet asked about holds none of them.
      {"A planet orbits 2 suns of mass 1 Msun each at 1 au. What is the Schwarzschild radius of the planet?",
       "NEEDS_INPUT", "M", "-", "leave out 'each'"},
      // "earths" is no unit the reader knows alone.
      {"A planet has a mass of 5 earths and orbits at a = 1 au around M = 1 Msun. What is its period?", "NEEDS_INPUT",
       "M", "\"1 Msun\"", "could not be placed: 5"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
