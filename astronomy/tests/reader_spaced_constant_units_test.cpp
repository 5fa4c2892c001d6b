// A constant an exercise gives may write its unit as a product with spaces, factors without a power among them
// ("h = 6.626e-34 J s", "G = 6.674e-11 N m^2/kg^2"). Within a sentence of constants the whole is the constant's unit
// where it is of the constant's own kind; a product of another kind still leaves the value unplaced, and a value
// stated otherwise than the model's still refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

// By hand: h = 6.62607015e-34 J s to 4 digits is 6.626; G = 6.6743e-11 to 4 is 6.674; k = 1.380649e-23 to 4 is
// 1.381; c = 2.99792458e8 to 3 is 3.00.
TEST(ReaderSpacedConstantUnits, AProductWithSpacesOfTheConstantsKindIsItsUnit) {
  const std::pair<const char*, const char*> cases[] = {
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use h = 6.626e-34 J s.",
       "Use h = 6.626e-34 J s."},
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use G = 6.674e-11 N m^2/kg^2 and c = 3.00e8 "
       "m/s.",
       "Use G = 6.674e-11 N m^2/kg^2 and c = 3.00e8 m/s."},
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use G = 6.674e-11 N m^2 kg^-2, h = "
       "6.626e-34 J s.",
       "Use G = 6.674e-11 N m^2 kg^-2, h = 6.626e-34 J s."},
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use k = 1.381e-23 J K^-1.",
       "Use k = 1.381e-23 J K^-1."},
  };
  for (const auto& [question, passed] : cases) {
    auto read = zu::json_read(test::answered(question));
    ASSERT_TRUE(read.ok()) << question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << question << ": " << zu::json_write(a);
    EXPECT_EQ(a.find("capability")->as_string(), "schwarzschild_radius") << question;
    EXPECT_EQ(zu::json_write(*a.find("inputs")), R"({"M":"6.0e30 kg"})") << question;
    const std::vector<std::string> got = test::passed_over(a);
    EXPECT_EQ(got, std::vector<std::string>{passed}) << question;
  }
}

TEST(ReaderSpacedConstantUnits, AProductOfAnotherKindOrAnotherValueStillRefuses) {
  const test::Asked cases[] = {
      // J m is no action: the value is no statement of h.
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use h = 6.626e-34 J m.", "NEEDS_INPUT", "M",
       "\"6.0e30 kg\"", "could not be placed: h = 6.626e-34 J"},
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use G = 6.674e-11 N m kg.", "NEEDS_INPUT",
       "M", "\"6.0e30 kg\"", "could not be placed: G = 6.674e-11 N"},
      // (6.62607015 to 2 digits is 6.6, not 6.7.)
      {"Find the Schwarzschild radius of a black hole of mass 6.0e30 kg. Use h = 6.7e-34 J s.", "NEEDS_INPUT", "M",
       "\"6.0e30 kg\"", "'h = 6.7e-34 J s' is not the model's planck constant"},
      // Outside a sentence of constants, a word after a value's unit is no factor of it.
      {"What is the distance of a star with parallax 0.1 arcsec s?", "NEEDS_INPUT", "p", "-",
       "'s' after 0.1 arcsec is not read"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
