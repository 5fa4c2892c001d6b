// A compass word after a value that no name ties to an input ("3 h west") is not read, and the message
// says how to write it as the value's sign by the sign convention of the capability's inputs on that
// axis: an hour angle counts west positive, a longitude east positive, a latitude or a declination
// north positive.
#include <gtest/gtest.h>

#include <string>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderDirectionSignsSweep, ADirectionAfterAnUnnamedValueIsItsSignByTheConventionOfItsAxis) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      if (a.input->compass.empty() || a.value.starts_with("-")) continue;
      const bool north_axis = a.input->compass == "north";
      for (const std::string dir : {north_axis ? "north" : "east", north_axis ? "south" : "west"}) {
        const bool negative = dir != a.input->compass;
        const std::string q = test::question_with(f, k, a.value + " " + dir);
        const test::Reading r = test::read(q, a.input->symbol);
        ++read;
        EXPECT_NE(r.outcome, "SOLVED") << q;
        const std::string message = r.answer.find("message")->as_string();
        const std::string example = "(" + std::string(negative ? "-" : "") + a.value + ")";
        EXPECT_NE(message.find("'" + dir + "' after " + a.value + " is not read"), std::string::npos) << q << ": " << message;
        EXPECT_NE(message.find("as the value's sign " + example), std::string::npos) << q << ": " << message;
      }
    }
  }
  EXPECT_GT(read, 20u);
}

}  // namespace
}  // namespace astronomy
