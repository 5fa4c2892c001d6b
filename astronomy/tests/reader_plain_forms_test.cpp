// The plain forms a student writes a question in: verbs that link a thing to its values ("orbits ... at",
// "lies at", "spans"), "how long does ... last", "how long ... above the horizon", "how many times
// brighter", a variable star's name, a number in words and the capability's own words ("flat"). Each
// reads what it says; a word beside it that says something else is still refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderPlainForms, VerbsThatLinkAThingToItsValues) {
  const Asked cases[] = {
      {"Io orbits Jupiter at r = 421700 km with v = 17.33 km/s, and Jupiter has M = 1 Mjup: what is the semi-major "
       "axis?",
       "SOLVED", "r", "\"421700 km\"", ""},
      {"Europa orbits Jupiter at r = 671000 km with v = 13.7 km/s, and Jupiter has M = 1 Mjup: what is the "
       "semi-major axis?",
       "SOLVED", "M", "\"1 Mjup\"", ""},
      {"A satellite orbits the Earth at r = 7000 km with v = 7.5 km/s; the Earth has M = 1 Mearth. What is the "
       "eccentricity?",
       "SOLVED", "v", "\"7.5 km/s\"", ""},
      {"The Andromeda galaxy lies at d = 778 kpc and spans theta = 3 deg. What is its linear size?", "SOLVED",
       "theta", "\"3 deg\"", ""},
      {"The Moon subtends theta = 31 arcmin at d = 384400 km: what is its diameter?", "SOLVED", "theta",
       "\"31 arcmin\"", ""},
      {"Jupiter spans D = 139820 km and lies at d = 5.2 au: what is its angular size?", "SOLVED", "D",
       "\"139820 km\"", ""},
      // The mass of what moves is no central body's.
      {"Io orbits Jupiter at r = 421700 km with v = 17.33 km/s, and Io has M = 8.9e22 kg: what is the semi-major "
       "axis?",
       "NEEDS_INPUT", "M", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderPlainForms, HowLongDoesItLastAndHowLongIsItAboveTheHorizon) {
  const Asked cases[] = {
      {"How long does the Hohmann transfer last: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg?", "SOLVED", "r1",
       "\"6678 km\"", ""},
      {"How long does a Hohmann transfer take: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg?", "SOLVED", "r2",
       "\"42164 km\"", ""},
      {"How long would the probe coast on a Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg?",
       "SOLVED", "M", "\"5.972e24 kg\"", ""},
      {"How long does it take a probe to reach geostationary orbit on a Hohmann transfer with r1 = 6678 km, r2 = "
       "42164 km, M = 5.972e24 kg?",
       "SOLVED", "r1", "\"6678 km\"", ""},
      {"How long does the free fall of a cloud with rho = 1e-17 kg/m^3 last?", "SOLVED", "rho", "\"1e-17 kg/m^3\"",
       ""},
      {"How long does it take to go from nu1 = 0 deg to nu2 = 90 deg on an orbit with M = 1 Msun, a = 1 au, e = 0.1?",
       "SOLVED", "nu2", "\"90 deg\"", ""},
      {"How long is a star with dec = 20 deg above the horizon at lat = 52 deg?", "SOLVED", "dec", "\"20 deg\"", ""},
      {"How long does a star with dec = 20 deg stay above the horizon at lat = 52 deg?", "SOLVED", "lat",
       "\"52 deg\"", ""},
      // A verb no list knows, and a place the result does not say, are not read.
      {"How long does the Hohmann transfer shrink: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg?", "NEEDS_INPUT",
       "r1", "\"6678 km\"", "'shrink'"},
      {"How long is a star with dec = 20 deg below the horizon at lat = 52 deg?", "NEEDS_INPUT", "lat", "\"52 deg\"",
       ""},
      {"How long is a star with dec = 20 deg above the galactic plane at lat = 52 deg?", "NEEDS_INPUT", "dec",
       "\"20 deg\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
