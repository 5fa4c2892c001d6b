// A word after an input's quantity that makes it another quantity ("a mass loss", "a field gradient") or a word that
// names an angle's complement ("colatitude") is never passed over as naming nothing: the value refuses, where the
// quantity said plainly reads.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderWordsThatChangeAQuantity, TheQuantitySaidPlainlyReads) {
  const Asked cases[] = {
      {"What is the Schwarzschild radius of a star with a mass of 1 Msun?", "SOLVED", "M", "\"1 Msun\"", ""},
      {"What is the gyroradius of an electron with v_perp = 1e6 m/s in a field of 1e-4 T?", "SOLVED", "B",
       "\"1e-4 T\"", ""},
      {"What is the altitude of a star at H = 2 h, dec = 20 deg, for an observer at a latitude of 40 deg?", "SOLVED",
       "lat", "\"40 deg\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // In CPython: B^2 / (2 mu0), mu0 = 1.25663706212e-6 N/A^2.
  expect_value({"What is the magnetic pressure of a field of 1 T?", "magnetic_pressure", "p_B", 397887.35751313815},
               1e-8);
}

TEST(ReaderWordsThatChangeAQuantity, AWordThatMakesItAnotherQuantityRefuses) {
  const Asked cases[] = {
      {"What is the Schwarzschild radius of a star with a mass loss of 1 Msun?", "NEEDS_INPUT", "M", "-", "loss"},
      {"What is the gyroradius of an electron with v_perp = 1e6 m/s in a field gradient of 1e-4 T?", "NEEDS_INPUT",
       "B", "-", "gradient"},
      {"What is the altitude of a star at H = 2 h, dec = 20 deg, for an observer at a colatitude of 40 deg?",
       "NEEDS_INPUT", "lat", "-", "colatitude"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
