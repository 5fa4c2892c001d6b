// A time said right after the asked result, with the event it is counted from after it ("What is its true anomaly
// 200 days after perihelion?"): the event's words name the time, and the words before it stay the asked result.
// Another event, "before", a bound, or more words after the event leave the time unread.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

const std::string kPlanet = "A planet orbits the Sun with a semi-major axis of 2 au and an eccentricity of 0.3. ";
const std::string kSatellite =
    "A satellite orbits the Earth with a semi-major axis of 10000 km and an eccentricity of 0.2. ";

// Values by CPython, G = 6.6743e-11, Msun = 1.988409870698051e30 kg, Mearth = 5.972167867791379e24 kg,
// au = 149597870700 m: n = sqrt(G M / a^3), M = n t, E - e sin E = M by Newton's method,
// nu = 2 atan(sqrt((1 + e)/(1 - e)) tan(E/2)), v = sqrt(G M (2/r - 1/a)) with r = a (1 - e cos E).
TEST(ReaderTimeSinceEvent, ATimeAfterTheAskedResultIsCountedFromItsEvent) {
  const std::string cases[][3] = {
      {kPlanet + "What is its true anomaly 200 days after perihelion?", "nu", "104.43331497598328"},
      {kPlanet + "What is its eccentric anomaly 200 days after perihelion?", "E", "86.8558462329862"},
      {kPlanet + "What is its mean anomaly 200 days after perihelion?", "mean_anomaly", "69.69298659474101"},
      {kPlanet + "What is its orbital speed 200 days after perihelion?", "v", "21410.403501914483"},
      {kPlanet + "What is its true anomaly 200 days since perihelion?", "nu", "104.43331497598328"},
      {kPlanet + "What is the true anomaly 200 days after periapsis passage?", "nu", "104.43331497598328"},
      {kPlanet + "Find its true anomaly 200 days after perihelion.", "nu", "104.43331497598328"},
      {kSatellite + "What is its true anomaly 1 hour after perigee?", "nu", "145.11574508807016"},
      {kSatellite + "What is its true anomaly 60 minutes after periapsis?", "nu", "145.11574508807016"},
  };
  for (const auto& [question, target, value] : cases)
    expect_value({question.c_str(), "kepler_position_at_time", target.c_str(), std::stod(value)});
}

TEST(ReaderTimeSinceEvent, NearMissesLeaveTheTimeUnread) {
  const std::string cases[][2] = {
      // Another event than the one the time is counted from, or none of the orbit's.
      {kPlanet + "What is its true anomaly 200 days after aphelion?", ""},
      {kPlanet + "What is its true anomaly 200 days after the burn?", ""},
      {kPlanet + "What is its true anomaly 200 days after perihelion passage and launch?", ""},
      // A time before the event, or bounded, is not the time since it.
      {kPlanet + "What was its true anomaly 200 days before perihelion?", "'before' is not read"},
      {kPlanet + "What is its true anomaly at most 200 days after perihelion?", "'at most' before 200 days"},
      // Words after the event say more of the time.
      {kPlanet + "What is its true anomaly 200 days after perihelion in the next orbit?", ""},
      // A length is no time.
      {kPlanet + "What is its true anomaly 200 km after perihelion?", "200 km"},
  };
  for (const auto& [question, message] : cases)
    expect_read({question.c_str(), "NEEDS_INPUT", "t", "-", message.c_str()});
}

}  // namespace
}  // namespace astronomy
