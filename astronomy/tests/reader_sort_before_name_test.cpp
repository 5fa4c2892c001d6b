// A thing's word right before a name says the name's sort ("the galaxy NGC 4565", "the star Vega"): one thing, so
// where it is and how wide, said of it, are the thing asked about's. Two things named apart stay two.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderSortBeforeName, WhereAndHowWideASortedNameIsAreTheAskedThings) {
  // Worked in CPython: theta = 2 atan(D / (2 d)) in arcseconds; M = m - 5 log10(d / 10 pc).
  const test::SolvedValue cases[] = {
      {"The galaxy NGC 4565 is 58 kpc across and lies 12 Mpc away. What is its angular diameter in arcseconds?",
       "angular_size", "theta_arcsec", 996.9446227194798, 1e-9},
      {"The galaxy NGC 4565 lies 12 Mpc away and is 58 kpc across. What is its angular size in arcsec?",
       "angular_size", "theta_arcsec", 996.9446227194798, 1e-9},
      {"The star Vega lies 7.68 pc away and has m = 0.03. What is its absolute magnitude?", "absolute_magnitude", "M",
       0.60319389984244, 1e-9},
      {"The star Vega has m = 0.03 and lies 7.68 pc away. What is its absolute magnitude?", "absolute_magnitude", "M",
       0.60319389984244, 1e-9},
  };
  for (const test::SolvedValue& c : cases) test::expect_solved_value(c);
}

TEST(ReaderSortBeforeName, TwoThingsNamedApartStayTwo) {
  const test::Asked cases[] = {
      {"The galaxy NGC 4565 is 58 kpc across, and the galaxy NGC 891 lies 12 Mpc away. What is its angular size in "
       "arcseconds?",
       "NEEDS_INPUT", "d", "-", ""},
      {"The star Vega, whose companion Zeta is 20 pc away, has m = 0.03. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", ""},
      {"The star Sirius lies 2.64 pc away, the star Vega 7.68 pc away, and m = 0.03. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
