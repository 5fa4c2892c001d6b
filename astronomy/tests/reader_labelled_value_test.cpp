// A value in the clause of a labelled thing ("star 1", "telescope 2") is that thing's one input of its kind, where
// the clause's words name the input's quantity or "one" stands for the quantity the value said just before was
// named by; refused where the words name another quantity, "one" stands for another, or no word names it.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

constexpr const char* kBinaryOne =
    "A visual binary has an orbital period of 79.9 yr; star 1 moves on an orbit of semi-major axis 8.5 au about the "
    "centre of mass and star 2 on one of 15.0 au. What is the total mass of the pair?";

TEST(ReaderLabelledValue, TheLabelSaysWhoseValueItIs) {
  const Asked cases[] = {
      {kBinaryOne, "SOLVED", "a2", "\"15.0 au\"", ""},
      {kBinaryOne, "SOLVED", "a1", "\"8.5 au\"", ""},
      {"A visual binary has an orbital period of 79.9 yr; star 1 has a semi-major axis of 8.5 au and star 2 a "
       "semi-major axis of 15.0 au. What is the total mass of the pair?",
       "SOLVED", "a2", "\"15.0 au\"", ""},
      {"A visual binary has P = 79.9 yr. The semi-major axis of star 1 is 8.5 au and the semi-major axis of star 2 is "
       "15.0 au. What is the total mass of the pair?",
       "SOLVED", "a1", "\"8.5 au\"", ""},
      {"Telescope 1 has an aperture of 250 mm and telescope 2 one of 100 mm. How much more light does telescope 1 "
       "gather than telescope 2?",
       "SOLVED", "D2", "\"100 mm\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // M = 4 pi^2 (a1 + a2)^3 / (G P^2), G Msun = 1.32712440018e20 m^3/s^2, yr = 365.25 d; the ratio is (D1 / D2)^2
  // (worked in CPython).
  const ReadValue values[] = {
      {kBinaryOne, "binary_star_masses", "M_total_Msun", 2.0329487614416624},
      {"Telescope 1 has an aperture of 250 mm and telescope 2 one of 100 mm. How much more light does telescope 1 "
       "gather than telescope 2?",
       "light_gathering_power", "area_ratio", 6.25},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-4);  // (G and the Sun's mass may be taken apart)
}

TEST(ReaderLabelledValue, ALabelWithoutTheQuantitysWordsSaysNothing) {
  const Asked cases[] = {
      // ("One" stands for a radius, no semi-major axis.)
      {"A visual binary has an orbital period of 79.9 yr; star 1 has a radius of 8.5 au and star 2 one of 15.0 au. "
       "What is the total mass of the pair?",
       "NEEDS_INPUT", "a2", "-", "15.0 au"},
      {"A visual binary has an orbital period of 79.9 yr; star 1 has a semi-major axis of 8.5 au and a radius of 2 au, "
       "and star 2 one of 15.0 au. What is the total mass of the pair?",
       "NEEDS_INPUT", "a2", "-", "15.0 au"},
      // (No word names the quantity; a separation between the two stars.)
      {"A visual binary has an orbital period of 79.9 yr; star 1 is 8.5 au from the centre of mass and star 2 is "
       "15.0 au from it. What is the total mass of the pair?",
       "NEEDS_INPUT", "a2", "-", "15.0 au"},
      {"A visual binary has an orbital period of 79.9 yr; star 1 is 8.5 au from star 2. What is the total mass of the "
       "pair?",
       "NEEDS_INPUT", "a1", "-", ""},
      // (Another quantity of the telescope.)
      {"Telescope 1 has a focal length of 250 mm and telescope 2 an aperture of 100 mm. What is the light-gathering "
       "power ratio?",
       "NEEDS_INPUT", "D1", "-", "250 mm"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
