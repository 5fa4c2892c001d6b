// An optical aid that changes the focal length (a Barlow, a focal reducer) or pixels joined into one ("binned") change
// what a telescope's camera or eyepiece gives: a stated focal length or pixel size with them is not the one the
// formula takes, and the question refuses. Without them it reads.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand and in CPython: 2 atan(p / 2f) in arcsec; f_obj / f_eye.
TEST(ReaderOpticalAids, WithoutAnAidTheValuesRead) {
  const ReadValue cases[] = {
      {"What is the pixel scale of a telescope with f = 1000 mm and p = 9 um?", "camera_pixel_scale",
       "pixel_scale_arcsec", 1.856383256211337},
      {"What is the pixel scale of a telescope with f = 1000 mm and 9 um pixels?", "camera_pixel_scale",
       "pixel_scale_arcsec", 1.856383256211337},
      {"What is the magnification of a telescope with f_obj = 1000 mm, f_eye = 25 mm and D = 200 mm?",
       "telescope_magnification", "M", 40.0},
  };
  for (const ReadValue& c : cases) expect_value(c);
}

TEST(ReaderOpticalAids, AnAidThatChangesTheOpticsRefuses) {
  const AskedTarget cases[] = {
      {"What is the pixel scale of a telescope with f = 1000 mm and 9 um binned pixels?", "NEEDS_INPUT", "",
       "binned"},
      {"What is the pixel scale of a telescope with f = 1000 mm and p = 9 um, binned 2x2?", "NEEDS_INPUT", "", ""},
      {"What is the pixel scale of a telescope with f = 1000 mm and a focal reducer, p = 9 um?", "NEEDS_INPUT", "",
       "reducer"},
      {"What is the pixel scale of a telescope with f = 1000 mm and p = 9 um with a Barlow?", "NEEDS_INPUT", "", ""},
      {"What is the magnification of a telescope with f_obj = 1000 mm and f_eye = 25 mm through a Barlow lens?",
       "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
