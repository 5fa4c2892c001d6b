// A value goes to the thing that holds it, and names and places say what each thing is: a value said of
// what moves on an orbit is no value of the central body, an observer elsewhere sees no sky the formula
// assumes, a destination is one however it is written, a name says its sort from the public lists, and a
// result is asked by every word that tells it from another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// The questions of the issue, as their words say.
TEST(ReaderHolders, EachQuestionReadsAsItsWordsSay) {
  const Asked cases[] = {
      // An observer elsewhere, wherever the formula assumes the Earth; a place on the Earth reads.
      {"Distance from parallax as seen from Mars: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Mars' places the observer on another body than the Earth, and p, the annual parallax, is "
       "measured across the Earth's orbit"},
      {"Distance from parallax as seen from Jupiter: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Jupiter' places the observer"},
      {"Distance from parallax as seen from Saturn: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Saturn' places the observer"},
      {"What is the culmination altitude of Canopus for an observer at the South Pole with dec = -52.7 deg and lat = "
       "-90 deg?",
       "SOLVED", "dec", "\"-52.7 deg\"", ""},
      {"What is the culmination altitude of Canopus for an observer at the South Pole with dec = -52.7 deg and lat = "
       "90 deg?",
       "NEEDS_INPUT", "lat", "\"90 deg\"", "'South' is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
