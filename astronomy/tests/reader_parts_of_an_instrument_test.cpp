// A value said of one part of an instrument is that part's alone: the camera's pixel, the camera itself (its
// detector, sensor), the telescope's optics (objective, mirror), its eyepiece and its finder hold none of each other's
// values.
// Over every capability of an instrument's parts: said of the right part it reads, of another part it refuses.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// By hand and in CPython: pixel scale 2 atan(p / 2f) in arcsec; Rayleigh asin(3.8317059702 lam / (pi D));
// light-gathering (D1/D2)^2; magnification f_obj / f_eye.
TEST(ReaderPartsOfAnInstrument, AValueSaidOfItsOwnPartReads) {
  const ReadValue cases[] = {
      {"What is the pixel scale of a camera with 9 um pixels on a telescope with f = 1000 mm?", "camera_pixel_scale",
       "pixel_scale_arcsec", 1.856383256211337},
      {"What is the pixel scale of a 9 um pixel behind a telescope with f = 2000 mm?", "camera_pixel_scale",
       "pixel_scale_arcsec", 0.9281916281103673},
      {"What is the pixel scale of a 1000 mm focal length telescope with a 9 um pixel camera?", "camera_pixel_scale",
       "pixel_scale_arcsec", 1.856383256211337},
      // The symbol, or the input's name with its part, says which input, whatever thing holds the value.
      {"What is the pixel scale for a telescope with f = 1000 mm fitted with a camera of p = 9 um?",
       "camera_pixel_scale", "pixel_scale_arcsec", 1.856383256211337},
      {"The telescope has a focal length of 1000 mm and it has a pixel size of 9 um. What is the pixel scale?",
       "camera_pixel_scale", "pixel_scale_arcsec", 1.856383256211337},
      {"What is the resolution of a 200 mm objective at 500 nm?", "rayleigh_resolution", "theta_arcsec",
       0.6289374345184979},
      {"What is the resolution of a 200 mm mirror at lam = 500 nm?", "rayleigh_resolution", "theta_arcsec",
       0.6289374345184979},
      {"What is the resolution of a telescope with a 200 mm objective at 500 nm?", "rayleigh_resolution",
       "theta_arcsec", 0.6289374345184979},
      {"How much more light does a 200 mm objective gather than a 7 mm pupil?", "light_gathering_power", "area_ratio",
       816.3265306122449},
      {"How much more light does a 200 mm mirror gather than a 50 mm objective?", "light_gathering_power",
       "area_ratio", 16.0},
      // A finder alone is the telescope asked about.
      {"What is the resolution at 500 nm of a 50 mm finder scope?", "rayleigh_resolution", "theta_arcsec",
       2.515749738132467},
      {"What is the magnification with f_obj = 1000 mm, f_eye = 25 mm and a 200 mm mirror?",
       "telescope_magnification", "M", 40.0},
      {"What is the magnification of a telescope with f_obj = 1000 mm, a 25 mm eyepiece and D = 200 mm?",
       "telescope_magnification", "M", 40.0},
  };
  for (const ReadValue& c : cases) expect_value(c);
}

TEST(ReaderPartsOfAnInstrument, AValueSaidOfAnotherPartRefuses) {
  const Asked cases[] = {
      // The optics' sizes are no pixel's.
      {"What is the pixel scale of a 200 mm objective with f = 1000 mm?", "NEEDS_INPUT", "p", "-",
       "200 mm is said of 'objective'"},
      {"What is the pixel scale of a telescope of focal length 1000 mm with a 200 mm mirror?", "NEEDS_INPUT", "p", "-",
       "said of 'mirror'"},
      // Nor the telescope's own length, its aperture.
      {"What is the pixel scale of a 200 mm telescope with f = 1000 mm?", "NEEDS_INPUT", "p", "-",
       "said of 'telescope'"},
      {"What is the pixel scale of a 200 mm refractor with f = 1000 mm?", "NEEDS_INPUT", "p", "-", ""},
      // Nor is the camera's own size.
      {"What is the pixel scale with a 24 mm camera and f = 1000 mm?", "NEEDS_INPUT", "p", "-",
       "24 mm is said of 'camera'"},
      {"What is the pixel scale of a 5 um detector on a telescope with f = 1000 mm?", "NEEDS_INPUT", "p", "-", ""},
      // The camera's sizes are no aperture.
      {"What is the resolution of a 200 mm pixel at 500 nm?", "NEEDS_INPUT", "D", "-", "said of 'pixel'"},
      {"What is the resolution of a 200 mm detector at lam = 500 nm?", "NEEDS_INPUT", "D", "-", "said of 'detector'"},
      {"What is the Rayleigh limit of a telescope with a 9 um pixel at 500 nm?", "NEEDS_INPUT", "D", "-", ""},
      {"How much more light does a 200 mm detector gather than a 7 mm pupil?", "NEEDS_INPUT", "D1", "-",
       "said of 'detector'"},
      {"How much more light does a 200 mm pixel gather than a 50 mm objective?", "NEEDS_INPUT", "D1", "-",
       "said of 'pixel'"},
      {"How much more light does a telescope with a 200 mm camera gather than a 7 mm pupil?", "NEEDS_INPUT", "D1", "-",
       "said of 'camera'"},
      {"What is the magnification of a telescope with f_obj = 1000 mm, f_eye = 25 mm and a 200 mm detector?",
       "NEEDS_INPUT", "D", "-", "said of 'detector'"},
      {"What is the magnification with f_obj = 1000 mm, f_eye = 25 mm and a 200 mm sensor?", "NEEDS_INPUT", "D", "-",
       ""},
      // A finder on a telescope is a small telescope of its own.
      {"What is the resolution at 500 nm of a telescope with a 50 mm finder scope?", "NEEDS_INPUT", "D", "-",
       "said of 'finder scope'"},
      {"What is the resolution at 500 nm of a 200 mm telescope with a 50 mm finder scope?", "NEEDS_INPUT", "D", "-",
       ""},
      // The eyepiece's focal length is no pixel's, nor the optics' aperture.
      {"What is the magnification of a telescope with f_obj = 1000 mm, a 25 mm pixel and D = 200 mm?", "NEEDS_INPUT",
       "f_eye", "-", ""},
      {"What is the pixel scale of a 25 mm eyepiece with f = 1000 mm?", "NEEDS_INPUT", "p", "-", ""},
      {"What is the resolution of a 200 mm eyepiece at lam = 500 nm?", "NEEDS_INPUT", "D", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
