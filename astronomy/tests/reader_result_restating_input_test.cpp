// A result that only restates an input in a unit ("distance in parsecs" beside the input "distance"), asked in a unit
// no result is given in, asks for that input where the question states it: "A star has m = 5 and d = 50 pc. How many
// AU away is it?" is no question of the absolute magnitude, and refuses. Asked in its own unit ("in parsecs") the
// result gives the stated input as asked; the capability's own results still read, a result asked by its symbol is
// asked as written, and a capability that only converts units is asked for the conversion.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;

TEST(ReaderResultRestatingInput, TheCapabilitysOwnResultsRead) {
  const AskedTarget cases[] = {
      {"A star has m = 5 and d = 50 pc. What is its absolute magnitude?", "SOLVED", "M", ""},
      {"What is d_pc for m = 8, d = 100 pc, A = 1?", "SOLVED", "d_pc", ""},
      {"How many AU is 50 pc?", "SOLVED", "d_au", ""},
      {"A star has m = 5 and d = 50 pc. How far away is it in parsecs?", "SOLVED", "d_pc", ""},
      {"What is the mass in solar masses of a black hole of M = 2e31 kg?", "SOLVED", "M_Msun", ""},
      {"What is the Schwarzschild radius of a black hole of M = 2e31 kg?", "SOLVED", "rs", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

TEST(ReaderResultRestatingInput, AStatedInputAskedAgainRefuses) {
  const AskedTarget cases[] = {
      {"A star has m = 5 and d = 50 pc. How many AU away is it?", "NEEDS_INPUT", "",
       "the asked quantity is the input d, which the question states"},
      {"A star has m = 5 and d = 50 pc. How many light years away is it?", "NEEDS_INPUT", "",
       "the asked quantity is the input d, which the question states"},
      {"What is the mass in kilograms of a black hole of M = 10 Msun?", "NEEDS_INPUT", "",
       "the asked quantity is the input M, which the question states"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
