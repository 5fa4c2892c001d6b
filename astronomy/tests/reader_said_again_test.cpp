// A thing said again in another word of its sort is the same thing ("A visual binary star has P = ... What is the
// total mass of the pair?"), a symbol's head on its thing is that thing's input ("a planet with m = 1 Mjup"), and escaping the body gone round needs no other word for the departure ("to escape to
// infinity", "to escape Jupiter from a circular orbit around it").
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::AskedTarget;
using test::expect_read;
using test::expect_target;

TEST(ReaderSaidAgain, TheAskedThingSaidAgainHoldsTheValuesSaidFirst) {
  const Asked cases[] = {
      {"A visual binary star has P = 50.1 yr, a1 = 7.5 au and a2 = 12.4 au. What is the total mass of the pair?",
       "SOLVED", "a2", "\"12.4 au\"", ""},
      {"A visual binary star has P = 50.1 yr, a1 = 7.5 au and a2 = 12.4 au. What is the total mass of the pair?",
       "SOLVED", "P", "\"50.1 yr\"", ""},
      {"A binary has P = 20 yr, a1 = 3 au and a2 = 5 au. What is the total mass of the system?", "SOLVED", "a1",
       "\"3 au\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A third thing, or a thing of another sort, is no thing said again.
TEST(ReaderSaidAgain, AnotherThingIsNotTheOneSaidFirst) {
  const AskedTarget cases[] = {
      {"A planet has T = 5800 K and R = 1 Rsun. What is the luminosity of the star?", "NEEDS_INPUT", "", ""},
      {"A visual binary star has P = 50.1 yr and a1 = 7.5 au; a wide binary has a2 = 12.4 au. What is the total "
       "mass of the pair?",
       "NEEDS_INPUT", "", ""},
      {"A visual binary star has P = 50.1 yr, a1 = 7.5 au and a2 = 12.4 au. What is the total mass of a pair?",
       "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// Values by CPython: dv = sqrt(2 G M / r) - sqrt(G M / r), G = 6.6743e-11.
TEST(ReaderSaidAgain, EscapingTheBodyGoneRoundIsTheDepartureBurn) {
  const Asked cases[] = {
      {"A spacecraft is in a circular orbit of radius 6678 km around the Earth. What delta-v does it need to escape "
       "to infinity?",
       "SOLVED", "r", "\"6678 km\"", ""},
      {"How much delta-v does a spacecraft need to escape Jupiter from a circular orbit around it of radius 1.07 "
       "million km?",
       "SOLVED", "M", "\"1 Mjup\"", ""},
      {"A probe is in a circular orbit of radius 1070000 km around Jupiter. What delta-v does it need to escape "
       "Jupiter from its orbit?",
       "SOLVED", "r", "\"1070000 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Escaping to somewhere else, or from another orbit than the body's, is no plain departure.
TEST(ReaderSaidAgain, EscapingSomethingElseStillAsks) {
  const AskedTarget cases[] = {
      {"A spacecraft is in a circular orbit of radius 6678 km around the Earth. What delta-v does it need to escape "
       "to Mars?",
       "NEEDS_INPUT", "", ""},
      {"How much delta-v does a spacecraft need to escape Jupiter from a circular orbit around the Sun of radius 5 "
       "au?",
       "NEEDS_INPUT", "", ""},
      {"A spacecraft is in a circular orbit of radius 6678 km around the Earth. What delta-v does it need to escape "
       "to infinity and beyond?",
       "NEEDS_INPUT", "", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// A symbol's head stands for the one input whose symbol's rest is the initial of the thing the value is tied to
// ("m" of "m_p", the mass of the planet); tied to another thing, or of another kind, it is not that input.
TEST(ReaderSaidAgain, ASymbolsHeadOnItsThingIsThatThingsInput) {
  const Asked cases[] = {
      {"A planet with m = 1 Mjup orbits a star with M = 1 Msun and P = 4.23 d. What K does it induce?", "SOLVED",
       "m_p", "\"1 Mjup\"", ""},
      {"A planet massing m = 1 Mjup orbits a star of 1.1 Msun with a period of 4.23 days. What is the star's "
       "radial-velocity semi-amplitude?",
       "SOLVED", "m_p", "\"1 Mjup\"", ""},
      {"A star weighing M = 2 Msun has a planet with m_p = 1 Mjup and P = 10 d. What is K?", "SOLVED", "M_star",
       "\"2 Msun\"", ""},
      {"A star with m = 1 Mjup has a planet with M_star = 1 Msun and P = 4 d. What is K?", "NEEDS_INPUT", "m_p", "-",
       ""},
      {"A star massing m = 1 Mjup has a planet with M_star = 1 Msun and P = 4 d. What is K?", "NEEDS_INPUT", "m_p",
       "-", ""},
      {"A planet with m = 5 orbits a star with M_star = 1 Msun, P = 4 d. What is K?", "NEEDS_INPUT", "m_p", "-", ""},
      {"A lens with D = 4 kpc magnifies a source with D_s = 8 kpc and M = 1 Msun. What is its Einstein radius?",
       "NEEDS_INPUT", "D_l", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Two stars named by their letters where the capability speaks of one star: whose values are meant is open. One
// star named by its letter throughout is that star.
TEST(ReaderSaidAgain, TwoLetteredStarsForACapabilityOfOneStarAsk) {
  const AskedTarget cases[] = {
      {"The distance of star B is 10 pc. Star A has m = 5. What is the absolute magnitude of star A?", "NEEDS_INPUT",
       "", "'star B' and 'Star A' are two stars, and this capability speaks of one"},
      {"Star B has T = 5800 K and star A has R = 1 Rsun. What is the luminosity of star A?", "NEEDS_INPUT", "",
       "are two stars"},
      {"Star A has m = 5 and d = 10 pc. What is the absolute magnitude of star A?", "SOLVED", "M", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// A distance asked from another place than the one who looks is no distance from the observer; from us, from
// here or from the Earth it is, and a result told from the central body keeps its own words.
TEST(ReaderSaidAgain, ADistanceAskedFromElsewhereIsNotTheObserversDistance) {
  const AskedTarget cases[] = {
      {"A star of L = 1 Lsun gives F = 1e-8 W/m^2. How far is it from the Sun?", "NEEDS_INPUT", "",
       "'from the Sun' asks the distance from another place than the one who looks"},
      {"A star of L = 1 Lsun gives F = 1e-8 W/m^2. How far is it from Mars?", "NEEDS_INPUT", "",
       "'from Mars' asks the distance"},
      {"A star of L = 1 Lsun gives F = 1e-8 W/m^2. How far is it from the Earth?", "SOLVED", "d_pc", ""},
      {"A star of L = 1 Lsun gives F = 1e-8 W/m^2. How far away is it from us?", "SOLVED", "d_pc", ""},
      {"A planet orbits the Sun with a = 1 au and e = 0.5. How far is it from the Sun 100 days after perihelion?",
       "SOLVED", "r", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// A second quantity asked after "and" that this capability does not give makes the reading ask; two results it
// gives, or one result in two units, read.
TEST(ReaderSaidAgain, ASecondQuantityAskedThatTheCapabilityDoesNotGiveAsks) {
  const AskedTarget cases[] = {
      {"A star has a parallax of 0.001 arcsec. What is its distance and its magnitude?", "NEEDS_INPUT", "",
       "the question also asks 'its magnitude', which this capability does not give"},
      {"A star has a parallax of 0.1 arcsec. What is its distance and its luminosity?", "NEEDS_INPUT", "", ""},
      {"A star has a parallax of 0.001 arcsec. What is its distance in parsecs and light years?", "SOLVED", "d_pc",
       ""},
      {"Hohmann transfer: M = 1 Mearth, r1 = 6678 km, r2 = 42164 km. What are the total delta-v and the transfer "
       "time?",
       "SOLVED", "dv", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// A number after a thing word with its unit is a value, never the thing's label ("two stars 2 m apart" is no
// "star 2"); without a unit it is the label.
TEST(ReaderSaidAgain, ANumberWithItsUnitIsNoThingsLabel) {
  const AskedTarget cases[] = {
      {"Two stars 2 m apart have m1 = 1 and m2 = 3. What is their combined magnitude?", "NEEDS_INPUT", "",
       "could not be placed: 2 m"},
      {"Two stars 5 pc apart have m1 = 1 and m2 = 3. What is their combined magnitude?", "NEEDS_INPUT", "",
       "could not be placed: 5 pc"},
      {"Binary star masses: P = 50.1 yr, a1 = 6.4 au, a2 = 13.4 au. What is the mass of star 1 in solar masses?",
       "SOLVED", "M1_Msun", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
