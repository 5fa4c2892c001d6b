// A power of ten and a unit with no mantissa closing an exercise ("____ x 10^28 W", "* 10^(28)W"), as an answer box
// prints them, states no value: the power is passed over and listed, and the unit is the one the result is asked
// in, so a unit no result is given in refuses. A number before "x 10^28" is a value, and is read as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

struct BoxRead {
  const char* question;
  const char* target;
  std::vector<std::string> passed;  // the answer's passed_over, in order
};

TEST(ReaderAnswerBoxPower, APowerAndUnitAfterTheQuestionAskTheResultInThatUnit) {
  const BoxRead cases[] = {
      {"If a star has a surface temperature of 6000 K and a radius of 4* 10^9m , calculate its luminosity. Give your "
       "answer to two significant figures. * 10^(28)W",
       "L", {"Give your answer to two significant figures.", "* 10^(28)"}},
      {"If a star has a surface temperature of 6000 K and a radius of 4e9 m, calculate its luminosity. ____ x 10^28 W",
       "L", {"____ x 10^28"}},
      // Metres ask the distance in metres.
      {"A star has a parallax of 0.1 arcsec. How far away is it? x 10^16 m", "d", {"x 10^16"}},
  };
  for (const BoxRead& c : cases) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << zu::json_write(a);
    EXPECT_EQ(zu::json_write(*a.find("target")), std::string("\"") + c.target + "\"") << c.question;
    const std::vector<std::string> got = test::passed_over(a);
    EXPECT_EQ(got, c.passed) << c.question;
  }
}

TEST(ReaderAnswerBoxPower, AUnitOfAnotherKindOrAMantissaIsNoAnswerBox) {
  const test::AskedTarget cases[] = {
      {"If a star has a surface temperature of 6000 K and a radius of 4e9 m, calculate its luminosity. x 10^28 m",
       "NEEDS_INPUT", "", "asks a result in m"},
      {"If a star has a surface temperature of 6000 K and a radius of 4e9 m, calculate its luminosity. 3 x 10^28 W",
       "NEEDS_INPUT", "", "3e28"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
