// A place of plasma the asked result is in ("in a sunspot", "in the solar wind", "in the corona", "in a molecular
// cloud") says where the values are, not another result; a named body between the place and a value ("if the
// Earth's field is B = ...") may hold that value instead, and the question is refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// By hand: p_B = B^2 / (2 mu0), mu0 = 4 pi 1e-7 T m/A; 3000 gauss = 0.3 T, 10 gauss = 1e-3 T.
TEST(ReaderPlasmaPlace, APlaceOfPlasmaSaysWhereTheValueIs) {
  const ReadValue cases[] = {
      {"What is the magnetic pressure in a sunspot with a field of B = 3000 gauss?", "magnetic_pressure", "p_B",
       35809.86219567645},
      {"In a sunspot the field is B = 0.3 T. What is the magnetic pressure?", "magnetic_pressure", "p_B",
       35809.86219567645},
      {"What is the magnetic pressure in the solar wind where the field is B = 5 nT?", "magnetic_pressure", "p_B",
       9.94718394324346e-12},
      {"What is the magnetic pressure in the corona with a field of B = 10 gauss?", "magnetic_pressure", "p_B",
       0.3978873577297383},
      {"Find the magnetic pressure in a molecular cloud with B = 1e-9 T.", "magnetic_pressure", "p_B",
       3.978873577297384e-13},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-6);
}

TEST(ReaderPlasmaPlace, AValueOfANamedBodyRefuses) {
  const AskedTarget cases[] = {
      {"What is the magnetic pressure in a sunspot if the Earth's field is B = 0.5 gauss?", "NEEDS_INPUT", "",
       "may be said of 'Earth's'"},
      {"What is the magnetic pressure in a sunspot, given that Jupiter has a field of B = 4 gauss?", "NEEDS_INPUT",
       "", "may be said of 'Jupiter'"},
      {"What is the magnetic pressure in the corona if the Earth's field is B = 0.5 gauss?", "NEEDS_INPUT", "", ""},
      {"What is the magnetic pressure in the solar wind when Jupiter's field is B = 4 gauss?", "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
