// An aside set off by spaced dashes after a name, its values named by their own words and symbols ("Sirius B -
// radius R = 0.0084 Rsun, effective temperature T = 25000 K - how luminous is it?"), holds that thing's values; the
// closing dash ends the last value and the asked words after it choose the capability. An aside whose words say
// the values are another thing's, or a dash before a number, refuse.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand, with sigma = 5.670374419e-8 W m^-2 K^-4, Rsun = 6.957e8 m, Lsun = 3.828e26 W:
// L = 4 pi R^2 sigma T^4, R = sqrt(L / (4 pi sigma T^4)), T = (L / (4 pi sigma R^2))^(1/4).
TEST(ReaderNamedDashAside, AnAsideAfterANameHoldsItsValues) {
  const ReadValue cases[] = {
      {"Sirius B - radius R = 0.0084 Rsun, effective temperature T = 25000 K - how luminous is it?",
       "stellar_luminosity", "L", 9.505702415029477e24},
      {"Sirius B - radius R = 0.0084 Rsun, temperature T = 25000 K - what is its luminosity?", "stellar_luminosity",
       "L", 9.505702415029477e24},
      {"Vega - luminosity L = 40 Lsun, effective temperature T = 9600 K - how large is it?", "stellar_radius", "R",
       1590606283.7398543},
      {"Betelgeuse - radius R = 764 Rsun, luminosity L = 1.26e5 Lsun - how hot is it?", "effective_temperature", "T",
       3934.345880465141},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-6);
}

TEST(ReaderNamedDashAside, AnAsideOfAnotherThingsValuesRefuses) {
  const AskedTarget cases[] = {
      {"Sirius B - its companion has R = 1.7 Rsun, T = 9940 K - how luminous is it?", "NEEDS_INPUT", "", ""},
      {"Sirius B - companion R = 1.7 Rsun, T = 9940 K - how luminous is it?", "NEEDS_INPUT", "", ""},
      {"Sirius B - Sirius A: R = 1.7 Rsun, T = 9940 K - how luminous is it?", "NEEDS_INPUT", "", ""},
      {"Sirius B - orbiting Sirius A with R = 1.7 Rsun, T = 9940 K - how luminous is it?", "NEEDS_INPUT", "", ""},
      {"Sirius B - like Sirius A, radius R = 1.7 Rsun, T = 9940 K - how luminous is it?", "NEEDS_INPUT", "", ""},
      // A dash before a number is a difference, and closes nothing.
      {"Sirius B - radius R = 0.0084 Rsun, effective temperature T = 25000 K - 2000 K - how luminous is it?",
       "NEEDS_INPUT", "", ""},
      // The asked thing is another one than the aside's.
      {"Sirius B - radius R = 0.0084 Rsun, effective temperature T = 25000 K - how luminous is Sirius A?",
       "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
