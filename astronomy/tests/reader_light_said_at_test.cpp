// A wavelength said "at": after a telescope's part ("a 10 cm aperture at 550 nm") it is the light's one wavelength;
// right after a line ("a line at 656.3 nm is observed at 660 nm") it is the line's rest wavelength where "observed"
// says the other. Two lengths that nothing tells apart, or a line's length where its rest one is named, are not.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderLightSaidAt, AWavelengthAtAPartOrALineIsRead) {
  const Asked cases[] = {
      {"What is the angular resolution of a telescope with a 10 cm aperture at 550 nm?", "SOLVED", "lam",
       "\"550 nm\"", ""},
      {"What is the angular resolution of a telescope with a 10 cm aperture at 550 nm?", "SOLVED", "D", "\"10 cm\"",
       ""},
      {"What is the diffraction limit of a telescope with a 2 m mirror at 2.2 um?", "SOLVED", "lam", "\"2.2 um\"", ""},
      {"A line at 656.3 nm is observed at 660 nm. What is the redshift?", "SOLVED", "lam_rest", "\"656.3 nm\"", ""},
      {"A line at 656.3 nm is observed at 660 nm. What is the redshift?", "SOLVED", "lam_obs", "\"660 nm\"", ""},
      {"What is the radial velocity of a star whose H-alpha line at 656.28 nm is observed at 656.50 nm?", "SOLVED",
       "lam_rest", "\"656.28 nm\"", ""},
      {"The calcium line at 393.4 nm is observed at 401.2 nm in a galaxy. What is its redshift?", "SOLVED",
       "lam_rest", "\"393.4 nm\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // sin theta = j11 lam / (pi D) in arcseconds, j11 = 3.8317059702075125; z = lam_obs / lam_rest - 1,
  // v / c = ((1 + z)^2 - 1) / ((1 + z)^2 + 1), c = 299792458 m/s (worked in CPython).
  const ReadValue values[] = {
      {"What is the angular resolution of a telescope with a 10 cm aperture at 550 nm?", "rayleigh_resolution",
       "theta_arcsec", 1.3836623559516419},
      {"A line at 656.3 nm is observed at 660 nm. What is the redshift?", "redshift_from_wavelengths", "z",
       0.005637665701660799},
      {"What is the radial velocity of a star whose H-alpha line at 656.28 nm is observed at 656.50 nm?",
       "redshift_from_wavelengths", "v", 100480.41394255769},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderLightSaidAt, TwoWavelengthsNothingTellsApartAreNotRead) {
  const Asked cases[] = {
      {"A line at 656.3 nm and another at 660 nm. What is the redshift?", "NEEDS_INPUT", "lam_rest", "-",
       "656.3 nm"},
      // (Its rest wavelength named, the line's own length is the observed one, which "at" does not say.)
      {"A line at 660 nm has a rest wavelength of 656.3 nm. What is the redshift?", "NEEDS_INPUT", "lam_obs", "-",
       "660 nm"},
      {"The H-alpha line at 656.3 nm is shifted to 660 nm. What is the redshift?", "NEEDS_INPUT", "lam_rest", "-",
       "656.3 nm"},
      {"What is the angular resolution of a telescope with a 10 cm aperture at 550 nm and 700 nm?", "NEEDS_INPUT",
       "D", "\"10 cm\"", "700 nm"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
