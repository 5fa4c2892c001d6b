// "CCD", "sensor" and "chip" are words of the camera, a part of the instrument as "camera" and "detector" are: a
// question about one reads as about the camera (a capitalised "CCD" is no name), and a length said of one is no
// pixel size or aperture, as a camera's is not.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderCameraPartWords, TheCamerasWordsRead) {
  const Asked cases[] = {
      {"What is the pixel scale of a CCD with 9 um pixels on a telescope with f = 1000 mm?", "SOLVED", "p", "\"9 um\"",
       ""},
      {"What is the pixel scale of a sensor with 9 um pixels on a telescope with f = 1000 mm?", "SOLVED", "p",
       "\"9 um\"", ""},
      {"What is the pixel scale of a chip with 9 um pixels on a telescope with f = 1000 mm?", "SOLVED", "p", "\"9 um\"",
       ""},
      {"A CCD has pixels of p = 9 um. What is the pixel scale on a telescope of f = 1000 mm?", "SOLVED", "p",
       "\"9 um\"", ""},
      {"A sensor has pixels of p = 9 um. What is the pixel scale on a telescope of f = 1000 mm?", "SOLVED", "f",
       "\"1000 mm\"", ""},
      {"A chip has pixels of p = 9 um. What is the pixel scale on a telescope of f = 1000 mm?", "SOLVED", "p",
       "\"9 um\"", ""},
      {"What is the field of view of a CCD of 2048 pixels of 9 um on a telescope of f = 1000 mm?", "SOLVED", "N",
       "2048", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderCameraPartWords, ALengthOfTheCameraFillsNoOtherPartsInput) {
  const Asked cases[] = {
      {"What is the pixel scale of a 24 mm CCD on a telescope with f = 1000 mm?", "NEEDS_INPUT", "p", "-",
       "24 mm is said of 'CCD'"},
      {"What is the pixel scale of a 20 mm chip on a telescope with f = 1000 mm?", "NEEDS_INPUT", "p", "-",
       "20 mm is said of 'chip'"},
      {"What is the pixel scale of a 200 mm sensor with f = 1000 mm?", "NEEDS_INPUT", "p", "-", ""},
      {"What is the resolution of a telescope with a 200 mm CCD at 550 nm?", "NEEDS_INPUT", "D", "-",
       "200 mm is said of 'CCD'"},
      {"What is the resolution of a telescope with a 200 mm sensor at 550 nm?", "NEEDS_INPUT", "D", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
