// "An object 1 km across at a distance of 100 km": "across" says the first length is the thing's size, so its words
// name no distance, and the length the words "distance" name is the distance: the plain angular size reads. Two
// distances, or a size without any, stay refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

TEST(ReaderAcrossAtDistance, ASizeAcrossAndADistanceReadThePlainAngularSize) {
  // theta = 2 atan(D / (2 d)) in arcseconds (worked in CPython).
  const ReadValue values[] = {
      {"What is the angular size of an object 1 km across at a distance of 100 km?", "angular_size", "theta_arcsec",
       2062.6308739949363},
      {"A galaxy 30 kpc across lies at a distance of 10 Mpc. What is its angular size?", "angular_size",
       "theta_arcsec", 618.7939546461015},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderAcrossAtDistance, ASizeWithoutOneDistanceIsNotRead) {
  const AskedTarget cases[] = {
      {"What is the angular size of an object 1 km across?", "NEEDS_INPUT", "", ""},
      {"What is the angular size of an object 1 km across at a distance of 100 km and 200 km?", "NEEDS_INPUT", "",
       ""},
      {"An object 1 km across is 100 km from a second object 2 km across. What is the angular size?", "NEEDS_INPUT",
       "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
