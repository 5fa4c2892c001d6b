// Words after a value that say what its holder does ("does a planet of radius 1.3 Rjup make", "must leave") or
// where a measured flux is received ("here", "at our telescope") name nothing computed: the value reads. Words that
// qualify the value or change it keep it unread.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;

const char kDeparture[] = "A probe in a circular orbit of r = 30000 km around a planet with M = 8.68e25 kg ";
const char kFlux[] = "A star with L = 25 Lsun gives a flux of F = 3.0e-10 W/m^2 ";

// Values by CPython: depth_ppm = (Rp / Rs)^2 * 1e6 with Rjup = 71492000 m, Rsun = 6.957e8 m;
// d = sqrt(L / (4 pi F)) / pc with Lsun = 3.828e26 W, pc = 149597870700 * 648000 / pi m;
// dv = sqrt(v_inf^2 + 2 G M / r) - sqrt(G M / r), G = 6.6743e-11.
TEST(ReaderPlainWordsAfterValue, AVerbOfTheHolderLeavesTheValueRead) {
  const test::ReadValue cases[] = {
      {"What transit depth does a planet of radius 1.3 Rjup make in front of a star of radius 1.1 Rsun?",
       "transit_depth", "depth_ppm", 14749.327567543878},
      {"What transit depth does a planet of radius 1.3 Rjup produce in front of a star of radius 1.1 Rsun?",
       "transit_depth", "depth_ppm", 14749.327567543878},
      {"What transit depth would a planet of radius 1.3 Rjup create in front of a star of radius 1.1 Rsun?",
       "transit_depth", "depth_ppm", 14749.327567543878},
      {"What transit depth does a planet with Rp = 1.3 Rjup cause in front of a star with Rs = 1.1 Rsun?",
       "transit_depth", "depth_ppm", 14749.327567543878},
      {"A star with L = 25 Lsun gives a flux of F = 3.0e-10 W/m^2 at the telescope. How far away is it?",
       "distance_from_flux", "d_pc", 51.63448672991825},
      {"A probe in a circular orbit of r = 30000 km around a planet with M = 8.68e25 kg must leave with v_inf = 3 "
       "km/s. What departure burn does it need?",
       "escape_delta_v", "dv", 5983.734804468944},
  };
  for (const test::ReadValue& c : cases) expect_value(c);
}

TEST(ReaderPlainWordsAfterValue, PlainWordsReadOverEveryCapabilityTheyFit) {
  const std::string flux = kFlux, departure = kDeparture;
  const std::string cases[][3] = {
      {"What Schwarzschild radius does a black hole of mass 10 Msun make?", "M", "\"10 Msun\""},
      {"What radial-velocity semi-amplitude does a planet of mass 1 Mjup cause in a star of mass 1 Msun with P = 4 d?",
       "m_p", "\"1 Mjup\""},
      {"What radial-velocity semi-amplitude does a planet with m_p = 1 Mjup produce on a star with M_star = 1 Msun "
       "and P = 4 d?",
       "m_p", "\"1 Mjup\""},
      {"What transit depth does a planet of radius 1.3 Rjup make on a star of radius 1.1 Rsun?", "Rp", "\"1.3 Rjup\""},
      {flux + "at our telescope. How far away is it?", "F", "\"3.0e-10 W/m^2\""},
      {flux + "here. How far away is it?", "F", "\"3.0e-10 W/m^2\""},
      {"A star of luminosity 25 Lsun gives a flux of 3.0e-10 W/m^2 here. How far away is it?", "F",
       "\"3.0e-10 W/m^2\""},
      {departure + "must depart with v_inf = 3 km/s. What departure burn does it need?", "M", "\"8.68e25 kg\""},
      {"A probe in a circular orbit of r = 7000 km around the Earth with M = 1 Mearth must depart with v_inf = 3 "
       "km/s. What departure burn does it need?",
       "M", "\"1 Mearth\""},
  };
  for (const auto& [question, symbol, value] : cases)
    expect_read({question.c_str(), "SOLVED", symbol.c_str(), value.c_str(), ""});
}

TEST(ReaderPlainWordsAfterValue, WordsThatQualifyOrChangeTheValueKeepItUnread) {
  const std::string flux = kFlux, departure = kDeparture;
  const std::string cases[][2] = {
      // Where or when the flux is received, other than by the one who asks.
      {flux + "at perihelion. How far away is it?", "leave out 'at perihelion'"},
      {flux + "at its peak. How far away is it?", "leave out 'at its peak'"},
      {flux + "on average. How far away is it?", "leave out 'on average'"},
      {flux + "in the rest frame. How far away is it?", "leave out 'in the rest frame'"},
      {flux + "at our telescope on Mars. How far away is it?", "at our telescope on Mars"},
      {flux + "here on Mars. How far away is it?", "'Mars'"},
      // A verb with more after it, or one that changes the value.
      {"What transit depth does a planet of radius 1.3 Rjup make at ingress in front of a star of radius 1.1 Rsun?",
       "leave out 'make at ingress'"},
      {"What transit depth does a planet of radius 1.3 Rjup make 2 times in front of a star of radius 1.1 Rsun?",
       "could not be placed: 2"},
      {departure + "must arrive with v_inf = 3 km/s. What departure burn does it need?", "'must arrive'"},
      {departure + "drops to v_inf = 3 km/s. What departure burn does it need?", "'drops to'"},
      {departure + "must leave with v_inf = 3 km/s before the burn. What departure burn does it need?",
       "leave out 'before the burn'"},
  };
  for (const auto& [question, message] : cases) {
    const test::Answered a = test::answer_of(question);
    EXPECT_NE(a.outcome, "SOLVED") << question;
    EXPECT_NE(a.message.find(message), std::string::npos) << question << ": " << a.message;
  }
}

// The annual parallax is measured across the Earth's orbit, which a point or a station going round the Sun with
// the Earth shares: d = 1 pc / (p / 1 arcsec) = 5 pc. Another body is another orbit.
TEST(ReaderPlainWordsAfterValue, AParallaxMeasuredOffTheGroundWithTheEarthReads) {
  const std::string star = "A star has a parallax of p = 0.2 arcsec ";
  const std::string reads[] = {
      star + "measured from the L2 point. How far away is it?",
      star + "observed from the ISS. How far away is it?",
  };
  for (const std::string& question : reads) expect_value({question.c_str(), "parallax_distance", "d_pc", 5.0});
  const std::string cases[][2] = {
      {star + "measured from Mars. How far away is it?", "leave out 'measured'"},
      {star + "measured from the Moon. How far away is it?", "leave out 'measured'"},
      {star + "measured from the L2 point of Mars. How far away is it?", "leave out 'measured'"},
      {star + "measured from a probe near Mars. How far away is it?", "'near Mars' places the observer"},
  };
  for (const auto& [question, message] : cases) {
    const test::Answered a = test::answer_of(question);
    EXPECT_EQ(a.outcome, "NEEDS_INPUT") << question;
    EXPECT_NE(a.message.find(message), std::string::npos) << question << ": " << a.message;
  }
}

}  // namespace
}  // namespace astronomy
