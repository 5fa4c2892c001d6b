// A telescope sold by its aperture and focal ratio ("a 200 mm f/10 telescope"): the "f" of the ratio names no value,
// so the aperture before it is never read as a focal length, in each capability taking a focal length. The
// focal length itself is the ratio times the aperture, which the question does not state: it is asked for.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderFocalRatio, TheApertureBeforeAFocalRatioIsNoFocalLength) {
  const test::Asked cases[] = {
      {"A 200 mm f/10 telescope is used with a 20 mm eyepiece. What magnification does it give?", "NEEDS_INPUT",
       "f_obj", "-", "200 mm"},
      {"A 200 mm f/10 telescope is used with a 20 mm eyepiece. What magnification does it give?", "NEEDS_INPUT",
       "f_eye", "\"20 mm\"", ""},
      {"What is the pixel scale of a camera with 6.4 um pixels on a 200 mm f/5 telescope?", "NEEDS_INPUT", "f", "-",
       "200 mm"},
      {"What is the pixel scale of a camera with 6.4 um pixels on a 200 mm f/5 telescope?", "NEEDS_INPUT", "p",
       "\"6.4 um\"", ""},
      // The focal length stated apart is read as before; the ratio still asks.
      {"A 200 mm f/10 telescope with f_obj = 2000 mm is used with a 20 mm eyepiece. What magnification does it give?",
       "NEEDS_INPUT", "f_obj", "\"2000 mm\"", ""},
      {"What is the pixel scale of a camera with 6.4 um pixels on an f/8 telescope with f = 1000 mm?", "NEEDS_INPUT",
       "f", "\"1000 mm\"", "8"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
