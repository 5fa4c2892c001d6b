// A value said away from the words that name it, by a verb of place or motion ("lies 4 kpc away", "moving at
// 3.5 km/s", "inclined at 88 degrees", "to one at 1.524 au"), read where exactly one input of its kind fits those
// words; refused where two fit alike or the thing the words are said of is not the input's.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// theta_E = sqrt(4 G M / c^2 (D_s - D_l) / (D_l D_s)) in arcseconds, G = 6.6743e-11, Msun = 1.98841e30 kg,
// c = 299792458 m/s, pc = 3.0856775814913673e16 m (worked in CPython).
TEST(ReaderPlaceAndMotionWords, WhereALinkedThingLiesIsTheDistanceOfItsPart) {
  const Asked cases[] = {
      // ("its" may be the lens or the source; the link makes the star the lens all the same.)
      {"A lens star of 0.3 Msun lies 4 kpc away, in front of a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "SOLVED", "D_l", "\"4 kpc\"", ""},
      {"A star of 0.3 solar masses 4 kpc away lenses a source 8 kpc away. What is its Einstein radius in arcseconds?",
       "SOLVED", "D_l", "\"4 kpc\"", ""},
      {"A white dwarf of 0.6 Msun is 2 kpc away and lenses a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "SOLVED", "D_l", "\"2 kpc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {"A lens star of 0.3 Msun lies 4 kpc away, in front of a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "einstein_radius", "theta_E_arcsec", 0.0005526251150070233},
      {"A white dwarf of 0.6 Msun is 2 kpc away and lenses a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "einstein_radius", "theta_E_arcsec", 0.0013536495508140777},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderPlaceAndMotionWords, WhereAThingLiesIsNoInputsWhenNoPartTiesIt) {
  const Asked cases[] = {
      // (A star beside the lens is not the lens.)
      {"A star lies 4 kpc away, near a lens of 0.3 Msun in front of a source at 8 kpc. What is its Einstein "
       "radius in arcseconds?",
       "NEEDS_INPUT", "D_l", "-", "4 kpc"},
      // (The companion's distance is not Vega's, which "its" may be.)
      {"Vega, whose companion is 20 pc away, has m = 0.03. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "20 pc"},
      {"The galaxy NGC 4565 is 58 kpc across and its companion lies 12 Mpc away. What is its angular diameter in "
       "arcseconds?",
       "NEEDS_INPUT", "d", "-", "12 Mpc"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
