// "the speed at the peak of the Maxwell distribution" is the most probable speed: the convention's choice where the
// capability offers it. Another convention written beside it, or another distribution, still refuse.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// By CPython, v = sqrt(2 k T / m), k = 1.380649e-23 J/K, m_e = 9.1093837015e-31 kg, m_p = 1.67262192369e-27 kg.
TEST(ReaderDistributionPeak, TheSpeedAtThePeakIsTheMostProbable) {
  const ReadValue cases[] = {
      {"What is the speed at the peak of the Maxwell distribution for electrons at T = 1e6 K?", "thermal_speed", "v_th",
       5505694.902726359},
      {"What is the speed at the peak of the Maxwellian speed distribution of protons at T = 1e4 K?", "thermal_speed",
       "v_th", 12848.65732808313},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-8);
  expect_read({"What is the speed at the peak of the Maxwell distribution for electrons at T = 1e6 K?", "SOLVED",
               "convention", "\"most_probable\"", ""});
}

TEST(ReaderDistributionPeak, NearMissesStillRefuse) {
  const Asked cases[] = {
      {"What is the rms speed at the peak of the Maxwell distribution for electrons at T = 1e6 K?", "NEEDS_INPUT",
       "convention", "-", "several values of convention are written"},
      {"What is the mean speed of protons at T = 1e6 K, and the peak of the Maxwell distribution?", "NEEDS_INPUT",
       "convention", "-", "several values of convention are written"},
      {"What is the speed at the peak of the Planck distribution for electrons at T = 1e6 K?", "NEEDS_INPUT",
       "convention", "-", "it needs: convention"},
      {"What is half the speed at the peak of the Maxwell distribution for protons at T = 1e6 K?", "NEEDS_INPUT",
       "convention", "\"most_probable\"", "'half'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
