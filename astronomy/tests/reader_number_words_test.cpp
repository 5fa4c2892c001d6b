// Numbers written in words: a number word and multipliers ("a hundred", "one million", "four
// million", "a hundred thousand"), and "half a" before a unit, read as the numbers they say; words
// that give no number ("a few", "several") are refused, and the message names them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::Asked;

TEST(ReaderNumberWords, NumberWordsReadAsTheNumbersTheySay) {
  const Asked cases[] = {
      {"What is the magnitude difference for a flux ratio of a hundred?", "SOLVED", "ratio", "100.0", ""},
      {"Magnitude difference: ratio = one million", "SOLVED", "ratio", "1000000.0", ""},
      {"Schwarzschild radius: M = a billion solar masses", "SOLVED", "M", "\"1000000000 Msun\"", ""},
      {"Absolute magnitude: m = 8, d = half a parsec", "SOLVED", "d", "\"0.5 pc\"", ""},
      {"What is the Schwarzschild radius of a black hole with a mass of four million solar masses?", "SOLVED", "M",
       "\"4000000 Msun\"", ""},
      {"Absolute magnitude: m = 8, d = a thousand pc", "SOLVED", "d", "\"1000 pc\"", ""},
      // Words that give no number are named.
      {"Schwarzschild radius: M = a few Msun", "NEEDS_INPUT", "M", "-", "'a few Msun'"},
      {"Schwarzschild radius: M = several Msun", "NEEDS_INPUT", "M", "-", "'several Msun'"},
      {"Absolute magnitude: m = 8, d = a few thousand pc", "NEEDS_INPUT", "d", "-", "'a few thousand pc'"},
  };
  for (const Asked& c : cases) test::expect_read(c);
}

// A number word or a number followed by several multipliers is multiplied by each ("a hundred
// thousand" is 1e5, "two hundred million" 2e8), over capabilities of every kind; a message quotes the
// value as a plain number, never with a power of ten the question did not write.
TEST(ReaderNumberWords, MultipliersOneAfterAnotherMultiplyTheNumber) {
  const Asked cases[] = {
      {"What is the radius of Betelgeuse if L = a hundred thousand Lsun and T = 3500 K?", "SOLVED", "L",
       "\"100000 Lsun\"", ""},
      {"What is the radius of Betelgeuse if L = one hundred thousand Lsun and T = 3500 K?", "SOLVED", "L",
       "\"100000 Lsun\"", ""},
      {"Schwarzschild radius: M = two hundred million solar masses", "SOLVED", "M", "\"200000000 Msun\"", ""},
      {"Debye length: T = one hundred thousand K, n = 1e18 m^-3", "SOLVED", "T", "\"100000 K\"", ""},
      {"Distance conversion: d = 1.5 thousand million km", "SOLVED", "d", "\"1500000000 km\"", ""},
      {"Absolute magnitude: m = 8, d = three hundred thousand pc through thin clouds", "NEEDS_INPUT", "d",
       "\"300000 pc\"", "after d = 300000 pc are not read"},
      {"Absolute magnitude: m = 8, d = a hundred thousand pc or more", "NEEDS_INPUT", "d", "-",
       "'or more' after 100000 pc is not read: a bound is no value"},
      // A fraction in words is no number the reader writes: the words are named.
      {"Schwarzschild radius: M = one and a half million Msun", "NEEDS_INPUT", "M", "-", "'one' for M is not read"},
  };
  for (const Asked& c : cases) test::expect_read(c);
}

// Every documented question with its first value written in number words ("d = four million pc",
// "half a pc", "a hundred thousand pc") reads as the same question written in digits ("d = 4000000 pc",
// "0.5 pc", "d = 100000 pc").
TEST(ReaderNumberWordsSweep, NumberWordsReadAsTheirDigits) {
  const std::pair<const char*, const char*> words[] = {
      {"a hundred", "100"},       {"a thousand", "1000"},   {"one million", "1000000"},
      {"four million", "4000000"}, {"half a", "0.5"},        {"a hundred thousand", "100000"},
      {"two hundred million", "200000000"}};
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const test::Assignment& first = f.assignments[0];
    if (!test::takes_numbers(*first.input)) continue;
    const size_t blank = first.value.find(' ');
    const std::string unit = blank == std::string::npos ? "" : first.value.substr(blank);
    for (const auto& [written, digits] : words) {
      if (unit.empty() && std::string(digits) == "0.5") continue;  // "half a" is a number before a unit only
      const std::string in_words = test::question_with(f, 0, first.name + " = " + written + unit);
      const std::string in_digits = test::question_with(f, 0, first.name + " = " + digits + unit);
      auto a = zu::json_read(test::answered(in_words));
      auto b = zu::json_read(test::answered(in_digits));
      ASSERT_TRUE(a.ok() && b.ok()) << in_words;
      EXPECT_EQ(a.value().find("outcome")->as_string(), b.value().find("outcome")->as_string()) << in_words;
      EXPECT_EQ(zu::json_write(*a.value().find("inputs")), zu::json_write(*b.value().find("inputs"))) << in_words;
    }
  }
}

}  // namespace
}  // namespace astronomy
