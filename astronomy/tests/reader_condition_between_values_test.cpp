// A time said between two values ("R = 2 Rsun when it pulsates and T = 5800 K", "while it flares") is a condition
// on when the value before it holds, which the reader does not read: that value stays unread. At the question's end
// such words may say when the result is asked ("the altitude ... when it crosses the meridian"), and a clause with
// a value of its own, or an event a rule reads ("when it culminates"), is no such condition.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderConditionBetweenValues, ATimeBetweenTwoValuesKeepsTheFirstUnread) {
  const std::string cases[][2] = {
      {"What is the luminosity of a star with R = 2 Rsun when it pulsates and T = 5800 K?", "'when it pulsates'"},
      {"What is the luminosity of a star with R = 2 Rsun while it flares and T = 5800 K?", "'while it flares'"},
      {"What is the luminosity of a star of radius 2 Rsun when it pulsates and temperature 5800 K?",
       "'when it pulsates'"},
      {"What is the absolute magnitude of a star with m = 8 when it flares and d = 100 pc?", "'when it flares'"},
  };
  for (const auto& [question, message] : cases) {
    const test::Answered a = test::answer_of(question);
    EXPECT_NE(a.outcome, "SOLVED") << question;
    EXPECT_NE(a.message.find(message), std::string::npos) << question << ": " << a.message;
  }
}

TEST(ReaderConditionBetweenValues, ATimeThatSaysWhenTheResultIsAskedReads) {
  // h = 90 - |lat - dec| = 90 - 30 = 60 deg at upper culmination, by hand.
  test::expect_value({"What is the altitude of a star with dec = 20 deg at lat = 50 deg when it crosses the meridian?",
                      "culmination_altitude", "alt_upper_deg", 60.0});
}

}  // namespace
}  // namespace astronomy
