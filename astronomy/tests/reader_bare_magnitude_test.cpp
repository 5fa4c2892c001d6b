// A magnitude said without saying which ("a star of magnitude 5", "a magnitude 5 star", "a 5th-magnitude star") is
// the apparent one where the absolute magnitude is asked and is no input; where it is not asked, or an absolute
// magnitude is given too, the bare magnitude stays unread.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderBareMagnitude, ABareMagnitudeIsTheApparentOneWhereTheAbsoluteIsAsked) {
  const Asked cases[] = {
      {"A star of magnitude 5 is at 50 pc. What is its absolute magnitude?", "SOLVED", "m", "5.0", ""},
      {"A magnitude 5 star is at 50 pc. What is its absolute magnitude?", "SOLVED", "m", "5.0", ""},
      {"A 5th-magnitude star is at 50 pc. What is its absolute magnitude?", "SOLVED", "m", "5.0", ""},
      {"A star of magnitude 5 is 50 pc away. What is its absolute magnitude?", "SOLVED", "m", "5.0", ""},
      {"A star with magnitude 5 lies at 50 pc. What is its absolute magnitude?", "SOLVED", "m", "5.0", ""},
      // (Its extinction named apart, in magnitudes, is no bare magnitude.)
      {"A star of magnitude 5 is at 50 pc with an extinction of 1 magnitude. What is its absolute magnitude?",
       "SOLVED", "A", "1.0", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // M = m - 5 log10(d / 10 pc) - A (worked in CPython).
  const ReadValue values[] = {
      {"A star of magnitude 5 is at 50 pc. What is its absolute magnitude?", "absolute_magnitude", "M",
       1.5051499783199058},
      {"A star of magnitude 5 is at 50 pc with an extinction of 1 magnitude. What is its absolute magnitude?",
       "absolute_magnitude", "M", 0.5051499783199058},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-9);
}

TEST(ReaderBareMagnitude, ABareMagnitudeBesideAnAbsoluteOneOrOfTwoStarsIsNotRead) {
  const Asked cases[] = {
      // (The absolute magnitude given, not asked: the bare one may be either.)
      {"A star of magnitude 5 has an absolute magnitude of 2. How far away is it?", "NEEDS_INPUT", "m", "-", "5"},
      // (Said as the absolute one.)
      {"A star of absolute magnitude 5 is at 50 pc. What is its absolute magnitude?", "NEEDS_INPUT", "m", "-", "5"},
      // (Two stars' magnitudes: which is the star asked about?)
      {"A star of magnitude 5 and a star of magnitude 6 are at 50 pc. What is its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
      {"A star of magnitude 5 is at 50 pc and its companion has magnitude 7. What is its absolute magnitude?",
       "NEEDS_INPUT", "m", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
