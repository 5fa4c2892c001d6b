// A physical constant an exercise gives the student is the model's own only where it is the model's value rounded
// to the digits the exercise states: then it is passed over and listed ("Use c = 3.00e8 m/s", "300000 km/s"); a
// value stated otherwise ("G = 6.673e-11", "c = 3.05e8 m/s") would change what is computed, and the reading
// refuses, saying which constant and the model's value. A sentence of constants that lost its full stop to a
// displayed formula ("... 8.0e30 kg Use c = 3.00e8 m/s") is read apart where its opener is capitalised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

// Agreement to the stated digits, worked by hand (CPython's round gives the same): G = 6.6743e-11 rounds to 6.674
// (4 digits) and 6.67 (3); c = 2.99792458e8 to 2.998 (4), 3.00 (3) and, in km/s, 300000 (1 digit: a whole number's
// closing zeros state none); sigma = 5.670374e-8 to 5.670 (4); k = 1.380649e-23 to 1.38 (3) and 1.381 (4).
TEST(ReaderStatedConstants, AConstantEqualToTheModelsToItsDigitsIsPassedOverAndListed) {
  const test::SolvedPassing cases[] = {
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use G = 6.674e-11 N m^2 kg^-2 and c = 2.998e8 m/s.",
       "schwarzschild_radius", "rs", R"({"M":"6.0e30 kg"})",
       {"Use G = 6.674e-11 N m^2 kg^-2 and c = 2.998e8 m/s."}},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Take the speed of light as 300000 km/s.",
       "schwarzschild_radius", "rs", R"({"M":"6.0e30 kg"})", {"Take the speed of light as 300000 km/s."}},
      {"A star has a radius of 2 Rsun and a temperature of 6000 K. What is its luminosity? Use sigma = 5.670e-8 W "
       "m^-2 K^-4.",
       "stellar_luminosity", "L", R"({"R":"2 Rsun","T":"6000 K"})", {"Use sigma = 5.670e-8 W m^-2 K^-4."}},
      {"What is the Debye length for n = 1e18 m^-3 and T = 1e4 K? Use k_B = 1.381e-23 J/K.", "debye_length",
       "lambda_D", R"({"T":"1e4 K","n":"1e18 m^-3"})", {"Use k_B = 1.381e-23 J/K."}},
      // The particles' masses and the elementary charge (9.1093837139e-31 kg to 3 digits is 9.11, to 2 is 9.1;
      // 1.602176634e-19 C to 3 is 1.60).
      {"What is the plasma frequency for n = 1e18 m^-3? Use m_e = 9.11e-31 kg and e = 1.60e-19 C.", "plasma_frequency",
       "f_p", R"({"n":"1e18 m^-3"})", {"Use m_e = 9.11e-31 kg and e = 1.60e-19 C."}},
      {"What is the plasma frequency for n = 1e18 m^-3? Take the mass of an electron as 9.1e-31 kg.",
       "plasma_frequency", "f_p", R"({"n":"1e18 m^-3"})", {"Take the mass of an electron as 9.1e-31 kg."}},
      {"What is the equilibrium temperature of a planet at a = 1 au from a star with T_star = 5800 K and R_star = 1 "
       "Rsun? Take sigma = 5.67e-8 W m^-2 K^-4.",
       "planet_equilibrium_temperature", "T_eq", R"({"T_star":"5800 K","R_star":"1 Rsun","a":"1 au"})",
       {"Take sigma = 5.67e-8 W m^-2 K^-4."}},
      // A displayed formula took the sentence's full stop: a capitalised opener of constants starts their sentence.
      {"Find the Schwarzschild radius of an object with mass 8.0e30 kg Use c = 3.00e8 m/s", "schwarzschild_radius",
       "rs", R"({"M":"8.0e30 kg"})", {"Use c = 3.00e8 m/s"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun Take G = 6.67e-11 N m^2 kg^-2",
       "schwarzschild_radius", "rs", R"({"M":"10 Msun"})", {"Take G = 6.67e-11 N m^2 kg^-2"}},
  };
  for (const test::SolvedPassing& c : cases) test::expect_solved_passing(c);
}

// Each differs from the model's value rounded to its digits (by hand: 6.6743 to 4 digits is 6.674, not 6.673;
// 2.99792458 to 3 is 3.00, not 3.05 or 2.99; 299792.458 km/s to 3 digits is 300000, not 299000; 5.670374 to 2 is
// 5.7, not 5.6; 1.380649 to 3 is 1.38, not 1.37). The stated inputs stay on the form; nothing is run.
TEST(ReaderStatedConstants, AConstantStatedOtherwiseRefusesNamingTheModelsValue) {
  const test::Asked cases[] = {
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use G = 6.673e-11 N m^2 kg^-2.", "NEEDS_INPUT", "M",
       "\"6.0e30 kg\"",
       "'G = 6.673e-11 N m^2 kg^-2' is not the model's gravitational constant, 6.6743e-11 m^3/kg/s^2: a constant "
       "stated otherwise changes what is computed"},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use c = 3.05e8 m/s.", "NEEDS_INPUT", "M", "\"6.0e30 kg\"",
       "'c = 3.05e8 m/s' is not the model's speed of light, 299792458 m/s"},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Use G = 6.67e-11 N m^2 kg^-2 and c = 2.99e8 m/s.",
       "NEEDS_INPUT", "M", "\"6.0e30 kg\"", "'c = 2.99e8 m/s' is not the model's speed of light"},
      {"Find the Schwarzschild radius of a 6.0e30 kg mass. Take the speed of light as 299000 km/s.", "NEEDS_INPUT",
       "M", "\"6.0e30 kg\"", "'the speed of light as 299000 km/s' is not the model's speed of light"},
      {"Find the luminosity of a star of radius 2 Rsun and temperature 6000 K, where sigma = 5.6e-8 W m^-2 K^-4.",
       "NEEDS_INPUT", "R", "\"2 Rsun\"", "'sigma = 5.6e-8 W m^-2 K^-4' is not the model's stefan-boltzmann constant"},
      {"What is the Debye length for n = 1e18 m^-3 and T = 1e4 K? Use k_B = 1.37e-23 J/K.", "NEEDS_INPUT", "n",
       "\"1e18 m^-3\"", "'k_B = 1.37e-23 J/K' is not the model's boltzmann constant, 1.380649e-23 J/K"},
      // (1.67262192595e-27 kg to 3 digits is 1.67, not 1.66.)
      {"What is the gyroradius of a proton with v_perp = 1e5 m/s in B = 1e-4 T? Use m_p = 1.66e-27 kg.", "NEEDS_INPUT",
       "B", "\"1e-4 T\"", "'m_p = 1.66e-27 kg' is not the model's proton mass, 1.67262192595e-27 kg"},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun Use c = 3.1e8 m/s", "NEEDS_INPUT", "M",
       "\"10 Msun\"", "'c = 3.1e8 m/s' is not the model's speed of light"},
      // The reading's own doubts follow the constant's.
      {"Find the Schwarzschild radius. Use G = 6.673e-11 N m^2 kg^-2.", "NEEDS_INPUT", "M", "-",
       "a constant stated otherwise changes what is computed; it needs: M"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// Near misses: words that only look like a sentence of constants are read with the question, as before.
TEST(ReaderStatedConstants, WordsThatAreNoSentenceOfConstantsAreReadWithTheQuestion) {
  const test::Asked cases[] = {
      // A lower-case "use" inside the sentence opens nothing: its value is one the reader cannot place.
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun if we use c = 3e8 m/s?", "NEEDS_INPUT", "M",
       "\"10 Msun\"", "could not be placed: 3e8 m/s"},
      // A capitalised opener before an input's value is no sentence of constants.
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun Use M = 5 Msun", "NEEDS_INPUT", "M", "-",
       "M is given twice"},
      // A value of another kind than the constant's is no statement of it.
      {"Find the Schwarzschild radius of a 6.0e30 kg mass Use G = 9.8 m/s^2", "NEEDS_INPUT", "M", "\"6.0e30 kg\"",
       "could not be placed"},
      // A constant's symbol the capability takes as an input stays its input.
      {"A star at zenith angle 60 deg has m = 10. What is the airmass? Use k = 0.25.", "SOLVED", "k", "0.25", ""},
      {"An orbit has a = 1 au and e = 0.5 around M = 1 Msun. Use e = 1.6e-19 C.", "NEEDS_INPUT", "e", "0.5",
       "could not be placed: 1.6e-19 C"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
