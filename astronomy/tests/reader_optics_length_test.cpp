// A bare length said of a telescope's optics ("a 200 mm objective", "a 150 mm mirror") may be its diameter or its
// focal length, and fills no focal length; the words "focal length" or a symbol say which, and an eyepiece is named
// by its focal length ("a 25 mm eyepiece").
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderOpticsLength, AFocalLengthSaidSoReads) {
  const Asked cases[] = {
      {"What is the pixel scale of a camera with 9 um pixels on an objective of focal length 1000 mm?", "SOLVED", "f",
       "\"1000 mm\"", ""},
      {"What is the pixel scale of a camera with 9 um pixels on a telescope with f = 1000 mm?", "SOLVED", "f",
       "\"1000 mm\"", ""},
      {"What is the magnification of a telescope with f_obj = 1200 mm and a 25 mm eyepiece?", "NEEDS_INPUT", "f_eye",
       "\"25 mm\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderOpticsLength, ABareLengthOfTheOpticsFillsNoFocalLength) {
  const Asked cases[] = {
      {"What is the pixel scale of a camera with 9 um pixels on a 200 mm objective?", "NEEDS_INPUT", "f", "-",
       "200 mm of 'objective' may be its diameter or its focal length"},
      {"What is the pixel scale of a CCD with 9 um pixels on a 200 mm objective?", "NEEDS_INPUT", "f", "-", ""},
      {"What is the pixel scale of a camera with 9 um pixels on a 150 mm mirror?", "NEEDS_INPUT", "f", "-",
       "150 mm of 'mirror' may be its diameter or its focal length"},
      {"What is the magnification of a 1200 mm objective with a 25 mm eyepiece?", "NEEDS_INPUT", "f_obj", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
