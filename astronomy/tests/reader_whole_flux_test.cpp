// The flux asked from a stated luminosity, in no band, is the whole (bolometric) flux, whether or not the question
// says "bolometric"; a flux in a band, through a filter, above the air, of photons or per unit wavelength stays
// refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

TEST(ReaderWholeFlux, AFluxFromALuminosityIsTheWholeFlux) {
  const AskedTarget cases[] = {
      {"What is the flux from a star of luminosity 1 Lsun at a distance of 10 pc?", "SOLVED", "F", ""},
      {"A star of luminosity 1 Lsun is 10 pc away. What flux do we receive?", "SOLVED", "F", ""},
      {"A star of luminosity 1 Lsun lies at 10 pc. What is its flux?", "SOLVED", "F", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
  // F = L / (4 pi d^2), Lsun = 3.828e26 W, pc = 3.085677581491367e16 m (worked in CPython).
  const ReadValue values[] = {
      {"What is the flux from a star of luminosity 1 Lsun at a distance of 10 pc?", "apparent_bolometric_magnitude",
       "F", 3.1993442638345256e-10},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-9);
}

TEST(ReaderWholeFlux, AFluxInABandOrOfAnotherKindIsNotTheWholeFlux) {
  const AskedTarget cases[] = {
      {"What is the V-band flux from a star of luminosity 1 Lsun at a distance of 10 pc?", "NEEDS_INPUT", "", ""},
      {"What is the visual flux from a star of L = 1 Lsun at d = 10 pc?", "NEEDS_INPUT", "", ""},
      {"What is the flux at the top of the atmosphere from a star of luminosity 1 Lsun at a distance of 10 pc?",
       "NEEDS_INPUT", "", ""},
      {"What is the photon flux from a star of luminosity 1 Lsun at a distance of 10 pc?", "NEEDS_INPUT", "", ""},
      {"What is the flux density from a star of luminosity 1 Lsun at a distance of 10 pc?", "NEEDS_INPUT", "", ""},
      {"What is the X-ray flux from a star of luminosity 1 Lsun at a distance of 10 pc?", "NEEDS_INPUT", "", ""},
      // (No luminosity stated: which flux is not said.)
      {"What is the flux of a star at 10 pc?", "NEEDS_INPUT", "", "bolometric"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
