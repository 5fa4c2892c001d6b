// An orbit's own words name its values and its asked result: an apsis named by the body it is of ("perigee",
// "aphelion") is the periapsis or apoapsis; "from" and "to" say which of a start and an end of one kind a value
// is ("from true anomaly 0 deg to true anomaly 90 deg", "from a circular orbit of radius ... to one of radius
// ..."); and a capability that takes no input of a stated value's kind ("35 km/s" beside a transfer's two radii)
// is not the one the question means.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::AskedTarget;
using test::expect_read;
using test::expect_target;
using test::expect_value;
using test::ReadValue;

// Values by CPython, G = 6.6743e-11, Mearth = 5.972167867791379e24 kg, Msun = 1.988409870698051e30 kg,
// au = 149597870700 m: vp = sqrt(2 G M ra / (rp (rp + ra))), va = vp rp / ra, e = (ra - rp) / (ra + rp).
TEST(ReaderOrbitWords, AnApsisNamedByItsBodyIsThePeriapsisOrApoapsis) {
  const ReadValue cases[] = {
      {"M = 1 Mearth. A satellite has a perigee of 7000 km and an apogee of 70000 km. How fast does it move at "
       "perigee?",
       "apsis_speeds", "vp", 10175.095647146096},
      {"M = 1 Mearth. A satellite has a perigee of 7000 km and an apogee of 70000 km. How fast does it move at "
       "apogee?",
       "apsis_speeds", "va", 1017.5095647146096},
      {"A satellite around the Earth, M = 1 Mearth, has a perigee of 6700 km and an apogee of 10000 km from the "
       "Earth's centre. How fast does it move at perigee?",
       "apsis_speeds", "vp", 8440.889714926463},
      // ("its" after the verb is its subject's, the satellite's, not the Earth named just before.)
      {"A satellite around the Earth has its perigee 6700 km and its apogee 10000 km from the Earth's centre. How "
       "fast does it move at perigee?",
       "apsis_speeds", "vp", 8440.889714926463},
      {"A comet around a star of M = 1 Msun has perihelion 1 au and aphelion 5 au. What is its speed at perihelion?",
       "apsis_speeds", "vp", 38451.87180941962},
      {"M = 1 Msun, perihelion distance 1 au, aphelion distance 5 au. Find the speed at aphelion.", "apsis_speeds", "va",
       7690.374361883925},
      {"M = 1 Mearth, pericentre 7000 km, apocentre 9000 km. What is the eccentricity?", "apsis_speeds", "e", 0.125},
      // The capability's name said with the body's apsides asks its primary result, the other beside it.
      {"M = 1 Mearth. A satellite has a perigee of 7000 km and an apogee of 70000 km. What is the speed at the "
       "perigee and apogee?",
       "apsis_speeds", "vp", 10175.095647146096},
  };
  for (const ReadValue& c : cases) expect_value(c);
  // A result that is an apsis distance is asked by the body's apsis.
  const AskedTarget asked[] = {
      {"M = 1 Mearth, r = 7000 km, v = 8 km/s. What is the perigee distance?", "SOLVED", "rp", ""},
      {"M = 1 Mearth, r = 7000 km, v = 8 km/s. What is the apogee distance?", "SOLVED", "ra", ""},
  };
  for (const AskedTarget& c : asked) expect_target(c);
}

// Each body's apsides, as input and as asked result, over every capability whose texts write an apsis: the
// speeds at the apsides, the orbit from its state, and the position a time after periapsis (Kepler's equation
// solved by Newton's method in CPython: nu = 94.07717253444565 deg).
TEST(ReaderOrbitWords, EveryBodysApsidesReadAlike) {
  const std::pair<const char*, const char*> apsides[] = {
      {"perigee", "apogee"},       {"perihelion", "aphelion"}, {"periastron", "apastron"},
      {"pericentre", "apocentre"}, {"pericenter", "apocenter"}, {"perijove", "apojove"},
      {"perilune", "apolune"},     {"periapse", "apoapse"},
  };
  for (const auto& [peri, apo] : apsides) {
    const std::string p(peri), a(apo);
    expect_value({("M = 1 Msun, " + p + " distance 1 au, " + a + " distance 5 au. Find the speed at " + a + ".").c_str(),
                  "apsis_speeds", "va", 7690.374361883925});
    expect_value({("M = 1 Msun, " + p + " 1 au, " + a + " 5 au. What is the speed at " + p + "?").c_str(),
                  "apsis_speeds", "vp", 38451.87180941962});
    expect_target({("M = 1 Mearth, r = 7000 km, v = 8 km/s. What is the " + p + " distance?").c_str(), "SOLVED", "rp",
                   ""});
    expect_target({("M = 1 Mearth, r = 7000 km, v = 8 km/s. What is the " + a + " distance?").c_str(), "SOLVED", "ra",
                   ""});
    expect_value({("Where is a comet 200 days after " + p + ", with a = 3 au, e = 0.5, M = 1 Msun?").c_str(),
                  "kepler_position_at_time", "nu", 94.07717253444565});
    // One apsis alone, or a height above the surface at it, still leaves the other to be stated.
    expect_read({("M = 1 Msun, " + p + " distance 1 au. Find the speed at " + p + ".").c_str(), "NEEDS_INPUT", "ra",
                 "-", "it needs: ra"});
    expect_read({("M = 1 Mearth, " + p + " altitude 300 km, " + a + " altitude 3000 km. Find the speed at " + p + ".")
                     .c_str(),
                 "NEEDS_INPUT", "rp", "-", ""});
  }
}

// Time of flight by CPython: E = 2 atan(sqrt((1 - e)/(1 + e)) tan(nu/2)), dt = (E2 - e sin E2 - E1 + e sin E1) /
// sqrt(G M / a^3); Hohmann: a = (r1 + r2)/2, t = pi sqrt(a^3 / (G M)), dv = sqrt(G M / r1)(sqrt(2 r2/(r1 + r2)) - 1)
// + sqrt(G M / r2)(1 - sqrt(2 r1/(r1 + r2))).
TEST(ReaderOrbitWords, FromAndToSayTheStartAndTheEnd) {
  const ReadValue cases[] = {
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go from true anomaly 0 deg to true "
       "anomaly 90 deg?",
       "time_of_flight", "dt", 16029252.944919145},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go to true anomaly 90 deg from true "
       "anomaly 0 deg?",
       "time_of_flight", "dt", 16029252.944919145},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go from a true anomaly of 0 degrees "
       "to a true anomaly of 90 degrees?",
       "time_of_flight", "dt", 16029252.944919145},
      // The stem the start's and the end's symbols share ("nu" of nu1 and nu2) after "from" and "to".
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go from nu = 0 deg to nu = 90 deg?",
       "time_of_flight", "dt", 16029252.944919145},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go to nu = 90 deg from nu = 0 deg?",
       "time_of_flight", "dt", 16029252.944919145},
      {"M = 1 Mearth. A spacecraft goes from r = 6678 km to r = 42164 km. What is the total delta-v?",
       "hohmann_transfer", "dv", 3892.6075394884174},
      {"M = 1 Mearth. A spacecraft moves from a circular orbit of radius 6678 km to one of radius 42164 km. What is "
       "the total delta-v?",
       "hohmann_transfer", "dv", 3892.6075394884174},
      {"M = 1 Mearth. A spacecraft moves from a circular orbit of radius 6678 km to a circular orbit of radius "
       "42164 km. What is the total delta-v?",
       "hohmann_transfer", "dv", 3892.6075394884174},
      {"M = 1 Mearth. A spacecraft moves to a circular orbit of radius 42164 km from a circular orbit of radius "
       "6678 km. What is the total delta-v?",
       "hohmann_transfer", "dv", 3892.6075394884174},
  };
  for (const ReadValue& c : cases) expect_value(c);
  const Asked read[] = {
      {"M = 1 Mearth. A spacecraft moves from a circular orbit of radius 6678 km to one of radius 42164 km. "
       "Calculate the transfer time.",
       "SOLVED", "r2", "\"42164 km\"", ""},
      // The speeds before and after a burn.
      {"A craft's speed changes from a speed of 7.7 km/s to a speed of 7.5 km/s with a plane change of 10 deg. What "
       "is the delta-v?",
       "NEEDS_INPUT", "v2", "\"7.5 km/s\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
}

// A capability's inputs of the stated values' kinds: "35 km/s" is no transfer's radius, so the semi-major axis
// asked is the orbit's, which its position and speed give.
TEST(ReaderOrbitWords, TheCapabilityTakingTheStatedKindsIsTheOneMeant) {
  const AskedTarget cases[] = {
      {"A probe 1 au from the Sun, M = 1 Msun, moves at 35 km/s in its orbit. What is the semi-major axis of its "
       "orbit?",
       "NEEDS_INPUT", "a", "Orbital elements from position and velocity"},
      {"M = 1 Msun. A probe at r = 1 au moves at v = 35 km/s. What is the semi-major axis of its orbit?", "SOLVED",
       "a", ""},
      // A value that fits no input of the capability the words rank first still leaves that capability's result.
      {"What is the Schwarzschild radius of a 2 Rsun star?", "NEEDS_INPUT", "rs", "Schwarzschild"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// One apsis where two are needed, a height above a surface no body is named for, two anomalies or orbits no word of order tells
// apart, a start and an end given by count ("the first star"), and a speed the capability does not take.
TEST(ReaderOrbitWords, NearMissesStillRefuse) {
  const Asked cases[] = {
      {"M = 1 Mearth. A satellite has a perigee of 7000 km. How fast does it move at perigee?", "NEEDS_INPUT", "ra",
       "-", "it needs: ra"},
      {"M = 1 Mearth. A satellite has a perigee altitude of 300 km and an apogee altitude of 3000 km. How fast does "
       "it move at perigee?",
       "NEEDS_INPUT", "rp", "-", "'a perigee altitude' before 300 km name another quantity than rp"},
      {"M = 1 Mearth. A satellite has a perigee height of 300 km and an apogee height of 3000 km. How fast does it "
       "move at perigee?",
       "NEEDS_INPUT", "ra", "-", "name another quantity than ra"},
      {"A satellite around the Earth, M = 1 Mearth, has an altitude at perigee of 375 km and an altitude at apogee of "
       "2000 km. How fast does it move at perigee?",
       "SOLVED", "rp", "\"6753100 m\"", ""},
      {"M = 1 Mearth. A spacecraft moves from an altitude of 300 km to an altitude of 35786 km. What is the total "
       "delta-v?",
       "NEEDS_INPUT", "r1", "-", "'altitude' is not read"},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take between true anomaly 0 deg and true "
       "anomaly 90 deg?",
       "NEEDS_INPUT", "nu1", "-", ""},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take to go from 0 deg to 90 deg?",
       "NEEDS_INPUT", "nu1", "-", ""},
      {"A comet around a star of M = 1 Msun has a = 3 au, e = 0.5, nu = 0 deg and nu = 90 deg. How long is the time "
       "of flight?",
       "NEEDS_INPUT", "nu1", "-", ""},
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5: how long does it take from nu = 0 deg, and how long to nu = "
       "90 deg?",
       "NEEDS_INPUT", "nu2", "-", ""},
      // (From and to in two sentences are no change from one to the other.)
      {"A comet with M = 1 Msun, a = 3 au and e = 0.5 comes from true anomaly 0 deg. How long does it take to get to "
       "true anomaly 90 deg?",
       "NEEDS_INPUT", "nu2", "-", ""},
      // An orbit named by its number alone may be told by its height: which of the two is not said.
      {"Hohmann transfer from a 300 km orbit to a 35786 km orbit, M = 1 Mearth", "NEEDS_INPUT", "r1", "-",
       "'orbit' beside 300 km names no quantity of it"},
      {"M = 1 Mearth. A spacecraft moves from a circular orbit of radius 6678 km to one of radius 42164 km and from "
       "there to one of radius 50000 km. What is the total delta-v?",
       "NEEDS_INPUT", "r1", "-", ""},
      {"What is the flux ratio from magnitude 6 to magnitude 1?", "NEEDS_INPUT", "m1", "-", ""},
      {"M = 1 Mearth, perigee 7000 km, apogee 9000 km, speed at perigee 8 km/s. What is the eccentricity?",
       "NEEDS_INPUT", "v", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
