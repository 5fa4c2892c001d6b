// A state the capability's formula assumes away. A Schwarzschild radius is the horizon of a non-rotating mass, and
// a free fall the collapse of a non-rotating cloud: a question that says the body spins or rotates, in any form and
// anywhere ("a black hole that spins has M = ...", "M = 10 Msun when it spins"), asks of another case and is not
// solved. The same words say nothing against a capability that assumes no such thing.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderStatesAssumedAway, ABodyThatSpinsOrRotatesIsNotTheNonRotatingCase) {
  const std::string hole = "What is the Schwarzschild radius of a black hole with M = 10 Msun";
  const std::string cases[][2] = {
      {hole + " when it spins?", "'spins' is not read"},
      {hole + " while it rotates?", "'rotates' is not read"},
      {"A black hole that spins has M = 10 Msun. What is its Schwarzschild radius?", "'spins' is not read"},
      {"A black hole that rotates has M = 10 Msun. What is its Schwarzschild radius?", "'rotates' is not read"},
      {"A black hole spins and has M = 10 Msun. What is its Schwarzschild radius?", "'spins' is not read"},
      {"What is the Schwarzschild radius of a black hole which spins with M = 10 Msun?", "'spins' is not read"},
      {"What is the Schwarzschild radius of a black hole of mass 10 Msun that has spun up?", "'spun' is not read"},
      {"A cloud that rotates has rho = 1e-17 kg/m^3. What is its free-fall time?", "'rotates' is not read"},
      {"What is the free-fall time of a cloud with rho = 1e-17 kg/m^3 and some rotation?", "'rotation'"},
  };
  for (const auto& [question, message] : cases) {
    const test::Answered a = test::answer_of(question);
    EXPECT_NE(a.outcome, "SOLVED") << question;
    EXPECT_NE(a.message.find(message), std::string::npos) << question << ": " << a.message;
  }
}

TEST(ReaderStatesAssumedAway, WithoutTheStateOrWhereNothingAssumesItTheValuesRead) {
  // r_s = 2 G M / c^2 = 2 * 1.32712440018e20 * 10 / 299792458^2 m, by CPython (G M_sun, IAU 2015 nominal).
  test::expect_value({"A black hole has M = 10 Msun. What is its Schwarzschild radius?", "schwarzschild_radius", "rs",
                      29532.500765008033},
                     1e-6);
  // L = 4 pi R^2 sigma T^4 does not ask whether the star rotates: R = 2 * 6.957e8 m, sigma = 5.670374419e-8, by
  // CPython.
  test::expect_value({"A star that rotates has R = 2 Rsun and T = 5800 K. What is its luminosity?",
                      "stellar_luminosity", "L", 1.5611246201450724e+27});
}

}  // namespace
}  // namespace astronomy
