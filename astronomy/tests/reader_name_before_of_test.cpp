// The capability's own name opening the question before "of" is what is asked of the thing after it ("Find the
// Schwarzschild radius of a mass 6.0e30 kg"): only the words after that "of" may name the value, so a quantity word
// in the capability's name ("radius") is never taken for the value's. The words after "of" are judged as ever: a
// word of another quantity there still refuses.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderNameBeforeOf, WordsAfterTheCapabilitysNameAndOfNameTheValue) {
  const test::Asked cases[] = {
      {"Find the Schwarzschild radius of a mass 6.0e30 kg.", "SOLVED", "M", "\"6.0e30 kg\"", ""},
      {"Find the Schwarzschild radius of an object of mass 6.0e30 kg.", "SOLVED", "M", "\"6.0e30 kg\"", ""},
      {"What is the Schwarzschild radius of a mass 5 Msun?", "SOLVED", "M", "\"5 Msun\"", ""},
      {"Find the Schwarzschild radius of a mass \\(6.0\\times10^{30}\\,\\mathrm{kg}\\).", "SOLVED", "M",
       "\"6.0e30 kg\"", ""},
      // Other capabilities whose name holds a quantity's word read the same form.
      {"Find the Debye length of a density 1e18 m^-3 and a temperature 1e4 K.", "SOLVED", "n", "\"1e18 m^-3\"", ""},
      {"Find the inertial length of a density 1e18 m^-3.", "SOLVED", "n", "\"1e18 m^-3\"", ""},
      {"Find the free-fall time of a density 1e-17 kg/m^3.", "SOLVED", "rho", "\"1e-17 kg/m^3\"", ""},
      {"Find the Alfven speed of a field 1e-4 T and a density 1e18 m^-3.", "SOLVED", "B", "\"1e-4 T\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderNameBeforeOf, AnotherQuantityAfterTheOfStillRefuses) {
  const test::Asked cases[] = {
      // A length is no mass, whatever opens the question.
      {"Find the Schwarzschild radius of a radius 5 km.", "NEEDS_INPUT", "M", "-", "could not be placed: 5 km"},
      {"What is the Schwarzschild radius of an object of radius 5 km?", "NEEDS_INPUT", "M", "-",
       "could not be placed: 5 km"},
      // The value after "of" is read; the other is still unplaced.
      {"What is the Schwarzschild radius of a mass 5 Msun and radius 3 km?", "NEEDS_INPUT", "M", "\"5 Msun\"",
       "could not be placed: 3 km"},
      {"Find the Schwarzschild radius of a mass 6.0e30 kg moving at 1000 km/s.", "NEEDS_INPUT", "M", "\"6.0e30 kg\"",
       "could not be placed: 1000 km/s"},
      // Words that qualify the value after "of" still ask.
      {"Find the Schwarzschild radius of a total mass 6.0e30 kg.", "NEEDS_INPUT", "M", "\"6.0e30 kg\"", "'total'"},
      {"Find the Debye length of a plasma of frequency 1e9 Hz and temperature 1e4 K.", "NEEDS_INPUT", "n", "-",
       "could not be placed: 1e9 Hz"},
      // Two masses for one input: neither is placed.
      {"Find the Schwarzschild radius of a mass 6.0e30 kg and a mass 2.0e30 kg.", "NEEDS_INPUT", "M", "-",
       "2 stated value(s) could not be placed"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
