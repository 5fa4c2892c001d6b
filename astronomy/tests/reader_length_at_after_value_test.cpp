// A length between the stars "at" right after a value said with "of" of a thing ("a lens of 0.3 solar masses at
// 5 kpc that lenses a source at 8 kpc") is that thing's distance from whoever looks; refused where the length goes
// on from another thing, is no length between the stars, is said of a thing that may hold two such distances, or
// where two things of the kind are each said so.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderLengthAtAfterValue, TheLengthIsTheValuedThingsDistance) {
  const Asked cases[] = {
      {"What is the Einstein radius in arcseconds of a lens of 0.3 solar masses at 5 kpc that lenses a source at 8 "
       "kpc?",
       "SOLVED", "D_l", "\"5 kpc\"", ""},
      {"What is the Einstein radius in arcseconds of a source at 8 kpc lensed by a lens of 0.3 solar masses at 5 kpc?",
       "SOLVED", "D_l", "\"5 kpc\"", ""},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc?", "SOLVED", "d", "\"50 pc\"", ""},
      {"What is the apparent bolometric magnitude of a star of 1000 Lsun at 2.5 kpc?", "SOLVED", "d", "\"2.5 kpc\"",
       ""},
      {"What is the apparent bolometric magnitude of a star of luminosity 1000 Lsun at 2.5 kpc?", "SOLVED", "d",
       "\"2.5 kpc\"", ""},
      {"What is the linear size of a nebula of angular diameter 10 arcmin at 500 pc?", "SOLVED", "d", "\"500 pc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // theta_E = sqrt(4 G M (D_s - D_l) / (c^2 D_l D_s)), G Msun = 1.32712440018e20 m^3/s^2; M = m - 5 log10(d / 10 pc);
  // m_bol = -2.5 log10(L / L0 (10 pc / d)^2), L0 = 3.0128e28 W, Lsun = 3.828e26 W (worked in CPython).
  const ReadValue values[] = {
      {"What is the Einstein radius in arcseconds of a lens of 0.3 solar masses at 5 kpc that lenses a source at 8 "
       "kpc?",
       "einstein_radius", "theta_E_arcsec", 0.000428061559534708},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc?", "absolute_magnitude", "M",
       1.5051499783199058},
      {"What is the apparent bolometric magnitude of a star of 1000 Lsun at 2.5 kpc?", "apparent_bolometric_magnitude",
       "m_bol", 9.229695977279647},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderLengthAtAfterValue, ALengthOfAnotherThingOrPlaceIsNotRead) {
  const Asked cases[] = {
      // (Not a length between the stars: an orbit's or a height's.)
      {"What is the Einstein radius of a lens of 0.3 solar masses at 5 au that lenses a source at 8 kpc?",
       "NEEDS_INPUT", "D_l", "-", "5 au"},
      // (Said from another thing, or with more said of where.)
      {"What is the Einstein radius of a lens of 0.3 solar masses at 5 kpc from a source at 8 kpc?", "NEEDS_INPUT",
       "D_l", "-", "5 kpc"},
      {"What is the Einstein radius of a lens of 0.3 solar masses at 5 kpc in front of a source at 8 kpc?",
       "NEEDS_INPUT", "D_l", "-", "5 kpc"},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc from the Sun?", "NEEDS_INPUT", "d",
       "-", "50 pc"},
      // (A star may be the lens or the source.)
      {"What is the Einstein radius of a star of 0.3 solar masses at 5 kpc that lenses a source at 8 kpc?",
       "NEEDS_INPUT", "D_l", "-", "5 kpc"},
      // (Two things of the kind, each with a length: which is the one asked about?)
      {"What is the apparent bolometric magnitude of a star of 1000 Lsun at 2.5 kpc and a star of 10 Lsun at 1 kpc?",
       "NEEDS_INPUT", "d", "-", ""},
      {"What is the absolute magnitude of a star of apparent magnitude 5 at 50 pc and another at 60 pc?", "NEEDS_INPUT",
       "d", "-", "50 pc"},
      // (The value's thing is not the input's.)
      {"What is the absolute magnitude of a star of apparent magnitude 5 near a planet of 1 Mjup at 50 pc?",
       "NEEDS_INPUT", "d", "-", ""},
      // (A bare number is said of the thing only by naming words: the star's distance reads, the 5 does not.)
      {"What is the absolute magnitude of a star of 5 at 50 pc?", "NEEDS_INPUT", "d", "\"50 pc\"",
       "could not be placed: 5"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
