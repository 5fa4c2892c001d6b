// An exercise's sentences that ask nothing and state no input's value: the physical constants it gives the
// student ("Use G = 6.67e-11 N m^2 kg^-2 and c = 3.00e8 m/s.") and its instructions on the answer's form
// ("Express your answer using two significant figures.", "[4 marks]") are passed over and listed; a value for
// an input, a constant stated wrong or with words beside it, is still read or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderTextbookWords, GivenConstantsAndInstructionsArePassedOverAndListed) {
  const test::SolvedPassing cases[] = {
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use G = 6.67e-11 N m^2 kg^-2 and c = 3.00e8 m/s.",
       "schwarzschild_radius", "rs", R"({"M":"6.0e30 kg"})", {"Use G = 6.67e-11 N m^2 kg^-2 and c = 3.00e8 m/s."}},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Take G = 6.674e-11 N m^2 kg^-2.", "schwarzschild_radius",
       "rs", R"({"M":"6.0e30 kg"})", {"Take G = 6.674e-11 N m^2 kg^-2."}},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. (Use c = 3 x 10^8 m/s)", "schwarzschild_radius", "rs",
       R"({"M":"6.0e30 kg"})", {"(Use c = 3e8 m/s)"}},
      {"What is the Schwarzschild radius of a 6.0e30 kg mass? Take the speed of light as 3.0e5 km/s.",
       "schwarzschild_radius", "rs", R"({"M":"6.0e30 kg"})", {"Take the speed of light as 3.0e5 km/s."}},
      {"Calculate the Schwarzschild radius (in kilometers) of a 6 MSun black hole. Express your answer using two "
       "significant figures.",
       "schwarzschild_radius", "rs_km", R"({"M":"6 Msun"})", {"Express your answer using two significant figures."}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun? (Enter as a number.)", "schwarzschild_radius",
       "rs", R"({"M":"10 Msun"})", {"(Enter as a number.)"}},
      {"Find the luminosity of a star of radius 2 Rsun and temperature 6000 K. Use sigma = 5.67e-8 W m^-2 K^-4.",
       "stellar_luminosity", "L", R"({"R":"2 Rsun","T":"6000 K"})", {"Use sigma = 5.67e-8 W m^-2 K^-4."}},
      {"Find the luminosity of a star of radius 2 Rsun and temperature 6000 K, where sigma = 5.67e-8 W m^-2 K^-4.",
       "stellar_luminosity", "L", R"({"R":"2 Rsun","T":"6000 K"})", {", where sigma = 5.67e-8 W m^-2 K^-4"}},
      {"What is the luminosity of a star with R = 2 Rsun and T = 6000 K? Compare to the Sun. Show your work.",
       "stellar_luminosity", "L", R"({"R":"2 Rsun","T":"6000 K"})", {"Compare to the Sun.", "Show your work."}},
      {"A star has a parallax of 0.01 arcsec. How far away is it? Give your answer to 3 significant figures. [2 marks]",
       "parallax_distance", "d_pc", R"({"p":"0.01 arcsec"})",
       {"Give your answer to 3 significant figures.", "[2 marks]"}},
      // An instruction that asks a unit is the reader's own asked unit, read as before.
      {"A star has a parallax of 0.01 arcsec. How far away is it? Express your answer in light-years.",
       "parallax_distance", "d_ly", R"({"p":"0.01 arcsec"})", {}},
  };
  for (const test::SolvedPassing& c : cases) test::expect_solved_passing(c);
}

TEST(ReaderTextbookWords, AConstantStatedWrongOrAnInputsValueIsNeverPassedOver) {
  const test::Asked cases[] = {
      // A value far from the constant refuses, naming the model's; one of another dimension is a value the reader
      // cannot place.
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use c = 3e5 m/s.", "NEEDS_INPUT", "M", "\"6.0e30 kg\"",
       "is not the model's speed of light"},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use G = 9.8 m/s^2.", "NEEDS_INPUT", "M", "\"6.0e30 kg\"",
       "could not be placed"},
      // Words beside the constant say more than the constant.
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun? Use c = 3e8 m/s for a star.", "NEEDS_INPUT",
       "M", "\"10 Msun\"", "could not be placed"},
      // An input's value in a sentence of constants: the sentence is read whole.
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun? Use c = 3e8 m/s and M = 5 Msun.",
       "NEEDS_INPUT", "M", "-", "M is given twice"},
      // A constant's symbol that is an input of the capability is its input.
      {"A star at zenith angle 60 deg has m = 10. What is the airmass? Use k = 0.2.", "SOLVED", "k", "0.2", ""},
      {"Airmass at zenith angle 60 deg, k = 0.2 and m = 10. Use k = 1.38e-23 J/K.", "NEEDS_INPUT", "k", "0.2",
       "could not be placed"},
      // An instruction holding a value or a word of a quantity is no instruction.
      {"What is the Schwarzschild radius of a black hole? Give your answer for M = 10 Msun.", "NEEDS_INPUT", "M",
       "\"10 Msun\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
