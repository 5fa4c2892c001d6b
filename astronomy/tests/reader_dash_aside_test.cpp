// A value set apart between two spaced dashes after the body it is of ("around the Sun - M = 1 Msun - from ...")
// is read as a value in brackets is: the second dash closes it when words follow. A dash before a number, a name
// or a symbol may be a difference ("1 Msun - 2 Msun", "m - M") and closes nothing.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderDashAside, AValueBetweenTwoDashesIsReadAsInBrackets) {
  const Asked cases[] = {
      {"Hohmann transfer around the Sun - M = 1 Msun - from r1 = 1 au to r2 = 1.524 au", "SOLVED", "M", "\"1 Msun\"",
       ""},
      {"Hohmann transfer around the Sun - M = 1 Msun - from r1 = 1 au to r2 = 1.524 au", "SOLVED", "r1", "\"1 au\"",
       ""},
      // (An en dash is a dash.)
      {"Hohmann transfer around the Sun \u2013 M = 1 Msun \u2013 from r1 = 1 au to r2 = 1.524 au", "SOLVED", "M",
       "\"1 Msun\"", ""},
      {"Apsis speeds around the Earth - M = 1 Mearth - with rp = 7000 km and ra = 9000 km", "SOLVED", "M",
       "\"1 Mearth\"", ""},
      {"Departure burn around Jupiter - M = 1 Mjup - from r = 100000 km", "SOLVED", "M", "\"1 Mjup\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderDashAside, ADashThatMayBeADifferenceClosesNothing) {
  const Asked cases[] = {
      {"Hohmann transfer around the Sun - M = 1 Msun - 2 Msun from r1 = 1 au to r2 = 1.524 au", "NEEDS_INPUT", "M", "-",
       "'- 2 Msun' after M is not read"},
      {"Hohmann transfer around the Sun - M = 1 Msun - Mars from r1 = 1 au to r2 = 1.524 au", "NEEDS_INPUT", "M", "-",
       "'- Mars' after M is not read"},
      {"Hohmann transfer around the Sun - M = 1 Msun - r1 = 1 au - r2 = 1.524 au", "NEEDS_INPUT", "M", "-", ""},
      // No dash opened the aside.
      {"Hohmann transfer around the Sun, M = 1 Msun - from r1 = 1 au to r2 = 1.524 au", "NEEDS_INPUT", "M", "-",
       "'-' after M is not read"},
      {"Distance modulus: m = 10 - M = 5 - what distance?", "NEEDS_INPUT", "m", "-", ""},
      {"Apsis speeds around a planet - M = 6e24 kg - with rp = 7000 km and ra = 9000 km", "NEEDS_INPUT", "M", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
