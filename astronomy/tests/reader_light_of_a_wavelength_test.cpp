// Light described as exercises describe it, around its stated wavelength: its colour or band and the verb of the
// telescope that looks at it ("a telescope observing blue light of 500 nanometers"); the words before "light of"
// say whose light it is and name no other input ("a telescope 5.08 m in diameter for light of 550 nm"). Only the
// diffraction limit takes one wavelength alone; a line's two wavelengths keep their own names.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

// sin theta = j11 lam / (pi D), j11 = 3.8317059702075125 the first zero of J1, in arcseconds (CPython).
TEST(ReaderLightOfAWavelength, TheLightsColourAndTheVerbOfLookingAtItAreRead) {
  const test::SolvedValue values[] = {
      {"What is the smallest separation angle resolvable by a 50-centimeter telescope observing blue light of 500 "
       "nanometers?",
       "rayleigh_resolution", "theta_arcsec", 0.25157497380756505, 1e-9},
      {"What is the angular resolution of a 10 cm telescope viewing red light of 600 nm?", "rayleigh_resolution",
       "theta_arcsec", 1.5094498428584884, 1e-9},
      {"What is the diffraction limit of a 2 m telescope receiving visible light with a wavelength of 500 nm?",
       "rayleigh_resolution", "theta_arcsec", 0.06289374345187664, 1e-9},
      {"What is the diffraction limit of a 2 m telescope in green light of wavelength 500 nm?", "rayleigh_resolution",
       "theta_arcsec", 0.06289374345187664, 1e-9},
      // The look-back of the light's length stops at "light of": "diameter" is the 5.08 m's.
      {"Calculate the minimum theoretical angle of resolution of a telescope 5.08m (200in.) in diameter for light "
       "of 550nm.",
       "rayleigh_resolution", "theta_arcsec", 0.027237447951599773, 1e-9},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
}

TEST(ReaderLightOfAWavelength, LightWithoutItsWavelengthOrALineOfTwoWavelengthsIsNotPassedOver) {
  const test::Asked cases[] = {
      // No wavelength stated: the colour is not one.
      {"What is the angular resolution of a 50 cm telescope observing blue light?", "NEEDS_INPUT", "lam", "-", ""},
      {"What is the angular resolution of a 2 m telescope observing Vega at 500 nm?", "NEEDS_INPUT", "lam", "-",
       "observing Vega"},
      // "in diameter" names the length before it, never the light's length after it.
      {"What is the angular resolution of a telescope 5.08 m in diameter at 550 nm?", "NEEDS_INPUT", "D", "-", ""},
      {"What is the angular resolution of a telescope 5.08 m in diameter at 550 nm?", "NEEDS_INPUT", "lam",
       "\"550 nm\"", ""},
      // A line's two wavelengths: the words before "light of" still tell them apart; the light's colour is read
      // beside the one placed, and one wavelength alone still asks for the other.
      {"The rest wavelength of light of 500 nm is observed at 510 nm. What is the redshift?", "SOLVED", "lam_rest",
       "\"500 nm\"", ""},
      {"A line with a rest wavelength of 500 nm is observed in red light of 510 nm. What is the redshift?", "SOLVED",
       "lam_obs", "\"510 nm\"", ""},
      {"A line is observed in red light of 510 nm. What is the redshift?", "NEEDS_INPUT", "lam_rest", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
