// A height above the surface of a body whose radius the unit table holds (the IAU nominal equatorial radii: the
// Earth 6378100 m, Jupiter 71492000 m, the Sun 695700000 m) gives the orbit's radius: the body's radius plus the
// height, in the one length from the centre its words leave (an apsis's word, "from" and "to" of a transfer), the
// centre's mass the body's where none is stated, and the answer lists the sum as said ("1 Rearth + 300 km"). A
// height above another body (the Moon, Mars), above no body named, a length "from" a body, heights that two lengths
// from the centre fit alike, and a height where no length from the centre is taken are not read as a radius.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// A question read with a height: its capability, one length from the centre it fills, that length in metres
// (the body's radius plus the height, by hand), the sum as the answer lists it, and the centre's mass.
struct HeightRead {
  std::string question;
  const char* key;
  const char* symbol;
  long long metres;
  std::string said;
  const char* mass;
};

void expect_height_read(const HeightRead& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const zu::JsonValue* message = a.find("message");
  ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << (message ? message->as_string() : "");
  EXPECT_EQ(a.find("capability")->as_string(), c.key) << c.question;
  const zu::JsonValue* inputs = a.find("inputs");
  const zu::JsonValue* radius = inputs->find(c.symbol);
  ASSERT_NE(radius, nullptr) << c.question;
  EXPECT_EQ(radius->as_string(), std::to_string(c.metres) + " m") << c.question;
  const zu::JsonValue* mass = inputs->find("M");
  ASSERT_NE(mass, nullptr) << c.question;
  EXPECT_EQ(mass->as_string(), c.mass) << c.question;
  const zu::JsonValue* worked = a.find("worked_out");
  ASSERT_NE(worked, nullptr) << c.question;
  const zu::JsonValue* said = worked->find(c.symbol);
  ASSERT_NE(said, nullptr) << c.question;
  EXPECT_EQ(said->as_string(), c.said) << c.question;
}

TEST(ReaderHeightsAsRadius, AHeightAboveAKnownSurfaceIsTheRadiusPlusTheHeight) {
  const HeightRead cases[] = {
      // Above the Earth's surface, said beside the craft: the Earth is the body gone round.
      {"What is the circular orbital speed of a satellite 400 km above the Earth's surface?", "escape_delta_v", "r",
       6778100, "1 Rearth + 400 km", "1 Mearth"},
      {"What is the circular orbital speed of a satellite 400 km above the surface of the Earth?", "escape_delta_v",
       "r", 6778100, "1 Rearth + 400 km", "1 Mearth"},
      // The two orbits of a transfer, by "from" and "to", in either order.
      {"A satellite around the Earth moves by a Hohmann transfer from a circular orbit at an altitude of 300 km to "
       "geostationary altitude, 35786 km. What is the total delta-v?",
       "hohmann_transfer", "r1", 6678100, "1 Rearth + 300 km", "1 Mearth"},
      {"A satellite around the Earth moves by a Hohmann transfer from a circular orbit at an altitude of 300 km to "
       "geostationary altitude, 35786 km. What is the total delta-v?",
       "hohmann_transfer", "r2", 42164100, "1 Rearth + 35786 km", "1 Mearth"},
      {"A satellite around the Earth moves by a Hohmann transfer to geostationary altitude, 35786 km, from a circular "
       "orbit at an altitude of 300 km. What is the total delta-v?",
       "hohmann_transfer", "r1", 6678100, "1 Rearth + 300 km", "1 Mearth"},
      // The apsides, by their words before the height or between its word and its value; "in Earth orbit" names
      // the body gone round; thousands are read as printed.
      {"A Russian satellite is in Earth orbit with an altitude at perigee of 375 km and an altitude at apogee of "
       "1,400 km. What are its speeds at perigee and apogee?",
       "apsis_speeds", "ra", 7778100, "1 Rearth + 1400 km", "1 Mearth"},
      {"A satellite around the Earth has its perigee at an altitude of 300 km and its apogee at an altitude of 3000 "
       "km. What is its speed at perigee?",
       "apsis_speeds", "rp", 6678100, "1 Rearth + 300 km", "1 Mearth"},
      {"A satellite in low Earth orbit has a perigee altitude of 300 km and an apogee altitude of 3000 km. What is "
       "its speed at apogee?",
       "apsis_speeds", "ra", 9378100, "1 Rearth + 3000 km", "1 Mearth"},
      // A height said before the orbit's word, and above the surface of a body named after "above".
      {"A spacecraft in a 300 km altitude circular orbit around the Earth must escape. What is the departure "
       "delta-v?",
       "escape_delta_v", "r", 6678100, "1 Rearth + 300 km", "1 Mearth"},
      {"What is the escape velocity from a height of 1000 km above the surface of Jupiter?", "escape_delta_v", "r",
       72492000, "1 Rjup + 1000 km", "1 Mjup"},
      // A mass stated stays the one read.
      {"A satellite around the Earth, M = 5.97e24 kg, has its perigee at an altitude of 300 km and its apogee at an "
       "altitude of 3000 km. What is its speed at perigee?",
       "apsis_speeds", "rp", 6678100, "1 Rearth + 300 km", "5.97e24 kg"},
      // A height in another length unit: 0.5 Rearth is 3189050 m.
      {"A probe orbits the Earth at an altitude of 0.5 Rearth with v = 6 km/s. What is the semi-major axis of its "
       "orbit?",
       "orbit_from_state", "r", 9567150, "1 Rearth + 0.5 Rearth", "1 Mearth"},
  };
  for (const HeightRead& c : cases) expect_height_read(c);
}

// Values by CPython with mu = 3.986004e14 m^3/s^2 (G = 6.6743e-11 times 1 Mearth): v_circ = sqrt(mu / r); the
// Hohmann dv = sqrt(mu / r1) (sqrt(2 r2 / (r1 + r2)) - 1) + sqrt(mu / r2) (1 - sqrt(2 r1 / (r1 + r2)));
// vp = sqrt(2 mu ra / (rp (rp + ra))), va = sqrt(2 mu rp / (ra (rp + ra))).
TEST(ReaderHeightsAsRadius, TheResultsAreThoseOfTheRadii) {
  const ReadValue cases[] = {
      {"What is the circular orbital speed of a satellite 400 km above the Earth's surface?", "escape_delta_v",
       "v_circ", 7668.578703685696},
      {"A satellite around the Earth moves by a Hohmann transfer from a circular orbit at an altitude of 300 km to "
       "geostationary altitude, 35786 km. What is the total delta-v?",
       "hohmann_transfer", "dv", 3892.5701453362226},
      {"A Russian satellite is in Earth orbit with an altitude at perigee of 375 km and an altitude at apogee of "
       "1,400 km. What are its speeds at perigee and apogee?",
       "apsis_speeds", "vp", 7949.106097827281},
      {"A satellite around the Earth has its perigee at an altitude of 300 km and its apogee at an altitude of 3000 "
       "km. What is its speed at perigee?",
       "apsis_speeds", "vp", 8350.134077937431},
  };
  for (const ReadValue& c : cases) expect_value(c, 1e-9);
}

// The bodies whose radius the unit table holds, with their radius in metres and units, an apsis's words, and a
// speed of a bound orbit near their surface.
struct KnownBody {
  const char* name;
  long long radius;
  const char* radius_unit;
  const char* mass_unit;
  const char* periapsis;
  const char* apoapsis;
  const char* speed;
};
constexpr KnownBody kKnownBodies[] = {
    {"the Earth", 6378100, "Rearth", "Mearth", "perigee", "apogee", "7.6 km/s"},
    {"Jupiter", 71492000, "Rjup", "Mjup", "perijove", "apojove", "40 km/s"},
    {"the Sun", 695700000, "Rsun", "Msun", "perihelion", "aphelion", "300 km/s"},
};

// A capability taking a length from the centre, its question with {B} the body, {P} and {A} the apsis words, {V}
// the speed, {H1} the first height and {H2} the second, and the lengths the heights fill.
struct HeightForm {
  const char* key;
  const char* question;
  const char* first;
  const char* second;  // "" for one height
};
constexpr HeightForm kHeightForms[] = {
    {"escape_delta_v", "A spacecraft is in a circular orbit around {B} {H1}. What delta-v does it need to escape {B}?",
     "r", ""},
    {"orbit_from_state", "A probe around {B} {H1} moves at v = {V}. What is the semi-major axis of its orbit?", "r",
     ""},
    {"hohmann_transfer",
     "A craft around {B} moves by a Hohmann transfer from a circular orbit {H1} to one {H2}. What is the total "
     "delta-v?",
     "r1", "r2"},
    {"apsis_speeds", "A probe around {B} has its {P} {H1} and its {A} {H2}. What is its speed at {P}?", "rp", "ra"},
};

// The ways a height is said, with {h} its number of kilometres.
constexpr const char* kHeightWords[] = {"at an altitude of {h} km", "at {h} km altitude", "{h} km above the surface",
                                        "at a height of {h} km"};

std::string filled(std::string text, const std::string& slot, const std::string& value) {
  for (size_t at = 0; (at = text.find(slot, at)) != std::string::npos; at += value.size())
    text.replace(at, slot.size(), value);
  return text;
}

std::string height_question(const HeightForm& f, const KnownBody& b, const char* words) {
  std::string q = filled(f.question, "{B}", b.name);
  q = filled(filled(filled(q, "{P}", b.periapsis), "{A}", b.apoapsis), "{V}", b.speed);
  return filled(filled(q, "{H1}", filled(words, "{h}", "300")), "{H2}", filled(words, "{h}", "3000"));
}

TEST(ReaderHeightsAsRadiusSweep, EveryLengthFromTheCentreTakesAHeightAboveEachKnownBody) {
  for (const KnownBody& b : kKnownBodies)
    for (const HeightForm& f : kHeightForms)
      for (const char* words : kHeightWords) {
        const std::string q = height_question(f, b, words);
        const std::string mass = std::string("1 ") + b.mass_unit;
        expect_height_read({q, f.key, f.first, b.radius + 300000, std::string("1 ") + b.radius_unit + " + 300 km",
                            mass.c_str()});
        if (*f.second != '\0')
          expect_height_read({q, f.key, f.second, b.radius + 3000000,
                              std::string("1 ") + b.radius_unit + " + 3000 km", mass.c_str()});
      }
}

// Above a body whose radius is not known here, or no body named: no length from the centre is read.
TEST(ReaderHeightsAsRadiusSweep, AHeightAboveAnUnknownSurfaceIsNoRadius) {
  constexpr KnownBody kUnknown[] = {
      {"the Moon", 0, "", "", "perilune", "apolune", "1.6 km/s"},
      {"Mars", 0, "", "", "periapsis", "apoapsis", "3.4 km/s"},
  };
  for (const KnownBody& b : kUnknown)
    for (const HeightForm& f : kHeightForms)
      for (const char* words : kHeightWords) {
        const std::string q = height_question(f, b, words);
        expect_read({q.c_str(), "NEEDS_INPUT", f.first, "-", ""});
      }
  for (const HeightForm& f : kHeightForms) {
    // (No body at all: the sentence says none, and "M = 1 Mearth" names a unit, not a body.)
    std::string q = filled(height_question(f, kKnownBodies[0], kHeightWords[0]), "around the Earth ", "");
    q = filled(q, " escape the Earth", " escape");
    q = filled(q, "?", ", M = 1 Mearth?");
    expect_read({q.c_str(), "NEEDS_INPUT", f.first, "-", "is a height above a surface"});
  }
}

TEST(ReaderHeightsAsRadius, NearMissesStillRefuse) {
  const Asked cases[] = {
      // A length from a body may be from its centre or its surface.
      {"What is the circular orbital speed of a satellite 400 km from the Earth?", "NEEDS_INPUT", "r", "-", ""},
      {"A spacecraft is in a circular orbit 300 km from the Earth. What delta-v does it need to escape the Earth?",
       "NEEDS_INPUT", "r", "-", ""},
      // The height is above another body than the one gone round.
      {"A spacecraft orbits the Sun 400 km above the Earth's surface. What delta-v does it need to escape the Sun?",
       "NEEDS_INPUT", "r", "-", ""},
      {"A probe around Jupiter 400 km above the Earth's surface moves at v = 7.6 km/s. What is the semi-major axis "
       "of its orbit?",
       "NEEDS_INPUT", "r", "-", "400 km is a height above the surface of Jupiter"},
      {"A craft in Earth orbit around the Sun has its perihelion at an altitude of 300 km and its aphelion at an "
       "altitude of 3000 km. What is its speed at perihelion?",
       "NEEDS_INPUT", "rp", "-", ""},
      // Two lengths from the centre that no word tells apart, or a word that names both.
      {"A craft around the Earth moves by a Hohmann transfer between a circular orbit at an altitude of 300 km and "
       "one at an altitude of 3000 km. What is the total delta-v?",
       "NEEDS_INPUT", "r1", "-", "300 km is a height above the surface of the Earth"},
      {"A craft around the Earth at an altitude of 300 km moves by a Hohmann transfer to a higher orbit. What is the "
       "total delta-v?",
       "NEEDS_INPUT", "r1", "-", "300 km is a height above the surface of the Earth"},
      {"A probe around the Earth at an altitude of 300 km has ra = 9378 km. What is its speed at perigee?",
       "NEEDS_INPUT", "rp", "-", "300 km is a height above the surface of the Earth"},
      {"A probe around the Earth has its perigee and apogee at altitudes of 300 km and 3000 km. What is its speed "
       "at perigee?",
       "NEEDS_INPUT", "rp", "-", ""},
      {"A satellite around the Earth needs to go from an altitude of 300 km to an altitude of 35786 km by a Hohmann "
       "transfer. What is the total delta-v?",
       "NEEDS_INPUT", "r1", "-", "300 km is a height above the surface of the Earth"},
      // A radius stated beside a height, and a height written as a value of the radius's symbol.
      {"A spacecraft is in a circular orbit around the Earth at an altitude of 300 km and r = 6678 km. What delta-v "
       "does it need to escape the Earth?",
       "NEEDS_INPUT", "r", "\"6678 km\"", "300 km is a height above the surface of the Earth"},
      {"A spacecraft is in a circular orbit around the Earth at r = 300 km altitude. What delta-v does it need to "
       "escape the Earth?",
       "NEEDS_INPUT", "r", "-", ""},
      // Above something else than a surface.
      {"A spacecraft is in a circular orbit around the Earth at an altitude of 300 km above sea level. What delta-v "
       "does it need to escape the Earth?",
       "NEEDS_INPUT", "r", "-", ""},
      {"A spacecraft is in a circular orbit around the Earth 300 km above the Earth's atmosphere. What delta-v does "
       "it need to escape the Earth?",
       "NEEDS_INPUT", "r", "-", ""},
      // A capability taking no length from the centre: the height is no value of it.
      {"What is the distance of a star with parallax p = 0.1 arcsec seen from a satellite 400 km above the Earth's "
       "surface?",
       "NEEDS_INPUT", "d", "-", "could not be placed: 400 km"},
      {"What is the Schwarzschild radius of a black hole of mass 10 Msun seen from 400 km above the Earth's surface?",
       "NEEDS_INPUT", "rs", "-", "could not be placed: 400 km"},
      {"A planet of radius 1 Rjup transits a star of radius 1 Rsun at an altitude of 0.05 au. What is the transit "
       "depth?",
       "NEEDS_INPUT", "Rs", "\"1 Rsun\"", "could not be placed: 0.05 au"},
      // An altitude in the sky is an angle.
      {"What is the airmass of a star 30 degrees above the horizon?", "NEEDS_INPUT", "zen", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A length "from" a body, placed in a length from the centre, that is not above the body's radius can only be from
// its surface: the reading asks for the distance from the centre. One above the radius reads as from the centre.
TEST(ReaderHeightsAsRadius, ALengthFromABodyWithinItsRadiusIsFromItsSurface) {
  const Asked cases[] = {
      {"A probe 300 km from the Earth moves at v = 7.6 km/s. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "r", "\"300 km\"",
       "300 km from the Earth is not above the radius of the Earth, so it is a height above its surface"},
      {"A probe 60000 km from Jupiter moves at v = 40 km/s. What is the semi-major axis of its orbit?", "NEEDS_INPUT",
       "r", "\"60000 km\"", "60000 km from Jupiter is not above the radius of Jupiter"},
      {"A probe 500000 km from the Sun moves at v = 300 km/s. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "r", "\"500000 km\"", "500000 km from the Sun is not above the radius of the Sun"},
      {"A probe 30000 km from the Earth moves at v = 3 km/s. What is the semi-major axis of its orbit?", "SOLVED", "r",
       "\"30000 km\"", ""},
      {"A probe 1 au from the Sun moves at v = 35 km/s. What is the semi-major axis of its orbit?", "SOLVED", "r",
       "\"1 au\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
