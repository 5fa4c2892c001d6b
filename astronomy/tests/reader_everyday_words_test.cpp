// Everyday words of exercises that name nothing computed: how a value was found ("a star was measured to have a
// parallax of"), where a thing is said to be ("located"), an old name of a quantity ("relative magnitude"), and
// the one who looks said as "us" or "here". Each is read only where it cannot change what is computed; beside
// each table of questions read, the near-misses that must still refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderEverydayWords, AVerbOfFindingBeforeTheValueItFoundIsPassedOver) {
  const test::Asked cases[] = {
      {"A star was measured to have a parallax of 0.2 arc seconds. How far away is the star?", "SOLVED", "p",
       "\"0.2 arcsec\"", ""},
      {"A black hole was estimated to have a mass of 10 Msun. What is its Schwarzschild radius?", "SOLVED", "M",
       "\"10 Msun\"", ""},
      {"A galaxy 10 Mpc away is found to have an angular diameter of 35.72 arcsec. What is its linear size?",
       "SOLVED", "theta", "\"35.72 arcsec\"", ""},
      // A verb the capability writes keeps its meaning: the observed wavelength, and not the rest one.
      {"A line was observed to have a wavelength of 700 nm. Its rest wavelength is 656.3 nm. What is the redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderEverydayWords, AVerbOfFindingThatNamesAQuantityOrNoValueIsNotPassedOver) {
  const test::Asked cases[] = {
      // "measured" is the flux's own word: before the luminosity it names another quantity.
      {"It was measured to have L = 1 Lsun, F = 1361 W/m^2. What is the distance?", "NEEDS_INPUT", "L", "-",
       "measured"},
      // Measured, but which wavelength was found is not said.
      {"A line was measured to have a wavelength of 700 nm. Its rest wavelength is 656.3 nm. What is the redshift?",
       "NEEDS_INPUT", "lam_obs", "-", "700 nm"},
      // No value follows in its clause: what was measured is not said.
      {"A star was measured to have moved. Its parallax is 0.2 arcsec. What is its distance?", "NEEDS_INPUT", "p",
       "\"0.2 arcsec\"", "'measured' is not read"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// Every capability's first documented form said as "It was measured to have a = 1, b = 2 m. What is the <result>?"
// reads the form's own values wherever "It is known that a = 1, b = 2 m. ..." reads them; a capability whose
// texts write "measured" (the measured flux) is refused, the verb there naming its own quantity. Which
// capabilities write it is written here by hand.
TEST(ReaderEverydayWordsSweep, EveryCapabilityReadsItsValuesAfterAVerbOfFinding) {
  static const char* const kWritesMeasured[] = {"distance_from_flux"};
  size_t read = 0, refused = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const bool writes = std::find_if(std::begin(kWritesMeasured), std::end(kWritesMeasured), [&](const char* key) {
                          return f.proc->key == key;
                        }) != std::end(kWritesMeasured);
    const bool in_meanings = std::any_of(f.proc->inputs.begin(), f.proc->inputs.end(), [](const zu::InputSpec& in) {
      return in.meaning.find("measured") != std::string::npos;
    });
    EXPECT_EQ(writes, in_meanings) << f.proc->key << ": the table above is out of date";
    const std::string asked = ". What is the " + test::primary_result_words(*f.proc) + "?";
    const test::Reading known = test::read("It is known that " + test::values_text(f) + asked, "");
    if (known.outcome != "SOLVED") continue;
    const std::string q = "It was measured to have " + test::values_text(f) + asked;
    if (writes) {
      EXPECT_NE(test::read(q, "").outcome, "SOLVED") << q;
      ++refused;
    } else {
      test::expect_same_values(f, q, test::documented_si(f));
      ++read;
    }
  }
  EXPECT_GT(read, 0u);
  EXPECT_GT(refused, 0u);
}

// "Located" and "situated" say where a thing is, as "is" does: the length after them is its distance from the one
// who looks, in every capability taking one; a length from another body still is not.
TEST(ReaderEverydayWords, WhereAThingIsLocatedIsItsDistanceFromTheOneWhoLooks) {
  const test::Asked cases[] = {
      {"Polaris is located 208 parsecs from the Earth. Calculate the distance to Polaris in light-years.", "SOLVED",
       "d", "\"208 pc\"", ""},
      {"A star located 50 pc from us has m = 8. What is its absolute magnitude?", "SOLVED", "d", "\"50 pc\"", ""},
      {"A star located 200 pc from us has a luminosity of 10 Lsun. What is its apparent bolometric magnitude?",
       "SOLVED", "d", "\"200 pc\"", ""},
      {"A nebula situated 500 pc away has an angular diameter of 10 arcmin. What is its linear size?", "SOLVED", "d",
       "\"500 pc\"", ""},
      {"A crater 90 km across is located 384400 km from us. What angular size does it have?", "SOLVED", "d",
       "\"384400 km\"", ""},
      {"A lens of 0.3 solar masses is located 4 kpc away and the source is located 8 kpc away. What is the Einstein "
       "radius in arcseconds?",
       "SOLVED", "D_s", "\"8 kpc\"", ""},
      // From another body: no distance from the one who looks.
      {"A star located 50 pc from the Sun has m = 8. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "50 pc"},
      {"A star of luminosity 10 Lsun is located 200 pc from the Sun. What is its apparent bolometric magnitude?",
       "NEEDS_INPUT", "d", "-", "200 pc"},
      {"A star is located 8 kpc from Mars. It has m = 8. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "8 kpc"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// "Relative magnitude" before its value is the apparent magnitude, as older books name it; between two stars, or
// with no value of its own after it, it may be a difference and is not read so.
TEST(ReaderEverydayWords, ARelativeMagnitudeBeforeItsValueIsTheApparentMagnitude) {
  const test::Asked cases[] = {
      {"A star is 450 pc from us. To us it appears to have a relative magnitude of 5.5. What is its absolute "
       "magnitude?",
       "SOLVED", "m", "5.5", ""},
      {"A star 100 pc away has a relative magnitude of 7. What is its absolute magnitude?", "SOLVED", "m", "7.0", ""},
      {"A star has a relative magnitude of 4.9 and an absolute magnitude of -3.1. How far is it?", "SOLVED", "m",
       "4.9", ""},
      {"A star has a relative magnitude of 4.9 and M = -3.1. What is its distance modulus?", "SOLVED", "M", "-3.1",
       ""},
      {"What is the relative magnitude of the two stars if m1 = 2 and m2 = 5?", "NEEDS_INPUT", "m1", "2.0",
       "relative"},
      {"The relative magnitude between two stars is 2.5. What is their flux ratio?", "NEEDS_INPUT", "m1", "-", ""},
      {"Two stars have relative magnitudes of 2 and 5. What is their combined magnitude?", "NEEDS_INPUT", "m1", "-",
       ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// A distance asked "from us", "from here" or "from the Earth" is asked from the one who looks, as every result
// that is a distance of no body from another is; of a distance from the central body "from us" asks another one.
TEST(ReaderEverydayWords, ADistanceAskedFromUsIsTheDistanceFromTheOneWhoLooks) {
  const test::AskedTarget cases[] = {
      {"A star has m = 4.9 and M = -3.1. How far is it from us?", "SOLVED", "d_pc", ""},
      {"A star of luminosity L = 1 Lsun has a flux of F = 1e-9 W/m^2. How far away from us is it?", "SOLVED", "d_pc",
       ""},
      {"A star has a parallax of 0.2 arcsec. What is its distance from us?", "SOLVED", "d_pc", ""},
      {"A star has a parallax of 0.2 arcsec. How far is it from here?", "SOLVED", "d_pc", ""},
      {"Vega is 25 ly away. How far is it from us in parsecs?", "SOLVED", "d_pc", ""},
      {"A star has a parallax of 0.2 arcsec. How far is it from the Sun?", "NEEDS_INPUT", "", "from the Sun"},
      {"A star has a parallax of 0.2 arcsec. How far is it from Mars?", "NEEDS_INPUT", "", ""},
      {"With M = 1 Msun, a = 1 au, e = 0.5 and t = 100 d, what is the distance from us?", "NEEDS_INPUT", "", "us"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

// "The distance of the Sun from the Earth is", "from us": among the words naming a value, the one who looks, as a
// distance from them is; from another body, with an observer elsewhere, or for a distance from a body, still not.
TEST(ReaderEverydayWords, TheOneWhoLooksAmongTheWordsNamingADistanceIsPassedOver) {
  const test::Asked cases[] = {
      {"The sun's angular diameter is measured to be 1920''. The distance of the sun from the earth is 1.496 × 10^11 "
       "m. What is the diameter of the sun?",
       "SOLVED", "d", "\"1.496e11 m\"", ""},
      {"The sun has an angular diameter of 1920 arcsec. The distance from the earth to the sun is 1.496e11 m. What is "
       "the diameter of the sun?",
       "SOLVED", "d", "\"1.496e11 m\"", ""},
      {"The distance of the star from us is 10 pc. Its apparent magnitude is 5. What is its absolute magnitude?",
       "SOLVED", "d", "\"10 pc\"", ""},
      {"The distance of a star from us is 20 pc and it has a luminosity of 10 Lsun. What is its apparent bolometric "
       "magnitude?",
       "SOLVED", "d", "\"20 pc\"", ""},
      {"A nebula has an angular diameter of 10 arcmin. The distance of the nebula from us is 500 pc. What is its "
       "linear size?",
       "SOLVED", "d", "\"500 pc\"", ""},
      // From another body, or the Earth where the one who looks is elsewhere.
      {"The distance of the star from the Sun is 10 pc. Its apparent magnitude is 5. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", "10 pc"},
      {"The distance of the star from Mars is 10 pc. Its apparent magnitude is 5. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", "10 pc"},
      {"An observer on Mars sees a star with m = 5. The distance of the star from the Earth is 10 pc. What is its "
       "absolute magnitude?",
       "NEEDS_INPUT", "d", "-", "10 pc"},
      // A distance from the Sun is no distance from the one who looks.
      {"The distance of Mars from the Earth is 0.52 au. What is the equilibrium temperature of Mars if the Sun has T = "
       "5778 K and R = 1 Rsun and the albedo is 0.25?",
       "NEEDS_INPUT", "a", "-", "0.52 au"},
      // Another thing's distance: the Sun's, or a second star's.
      {"The distance of the Sun from the Earth is 1 au. A star has m = 5. What is its absolute magnitude?",
       "NEEDS_INPUT", "d", "-", ""},
      {"The distance of star B from us is 10 pc. Star A has m = 5. What is the absolute magnitude of star A?",
       "NEEDS_INPUT", "m", "5.0", "'star B' and 'Star A' are two stars"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// The wavelength a seen line "should be" is its rest wavelength, where its sentence says the length it was seen
// at; the light "gathered from" a galaxy is the galaxy's light. A telescope gathering light, a length something
// else "should be", or one said before any seen, are still not read so.
TEST(ReaderEverydayWords, WhatASeenLineShouldBeIsItsRestWavelength) {
  const test::Asked cases[] = {
      {"Light is gathered from a distant galaxy and one of the spectral lines of Calcium is observed at 413.26 nm "
       "when it should be 393.37 nm. Find the velocity of this galaxy.",
       "SOLVED", "lam_rest", "\"393.37 nm\"", ""},
      {"A line is observed to be 700 nm, but it should be 656.3 nm. What is the redshift?", "SOLVED", "lam_rest",
       "\"656.3 nm\"", ""},
      {"Light is gathered from a quasar. Its H-alpha line, of rest wavelength 656.3 nm, is observed at 700 nm. What "
       "is the redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
      {"A line is observed at 700 nm, and the filter should be 656.3 nm. What is the redshift?", "NEEDS_INPUT",
       "lam_rest", "-", "656.3 nm"},
      {"A line should be 656.3 nm. What is the redshift if it is observed at 700 nm?", "NEEDS_INPUT", "lam_rest", "-",
       "656.3 nm"},
      {"A telescope with D = 2 m gathers light from a star. What is its resolution at 500 nm?", "NEEDS_INPUT", "lam",
       "\"500 nm\"", "gathers light"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// "Include a unit in your answer" asks only the answer's form, which every capability's answer shows: each first
// documented form reads the same with it after; an instruction to include anything else is still refused.
TEST(ReaderEverydayWordsSweep, AnInstructionToIncludeAUnitChangesNoReading) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability())
    for (const char* instruction : {". Include a unit in your answer.", ". Include units with your answer."})
      test::expect_same_values(f, test::question_with(f, f.assignments.size(), "") + instruction,
                               test::documented_si(f));
  const test::Asked refused[] = {
      {"A star has a parallax of 0.2 arcsec. What is its distance? Include extinction.", "NEEDS_INPUT", "p",
       "\"0.2 arcsec\"", "extinction"},
      {"A star has a parallax of 0.2 arcsec. What is its distance? Include the error of the parallax in your answer.",
       "NEEDS_INPUT", "p", "\"0.2 arcsec\"", ""},
  };
  for (const test::Asked& c : refused) test::expect_read(c);
}

// "Equal to" before a value says "=", after a comma too ("the parallax angle, equal to 0.772 arcsec"); a rank among
// the things known ("the largest known parallax") says nothing of which quantity. A superlative alone still does.
TEST(ReaderEverydayWords, EqualToAndARankAmongTheKnownNameNoOtherQuantity) {
  const test::Asked cases[] = {
      {"The star Proxima Centauri has the largest known parallax angle, equal to 0.772 arcsec. What is its distance "
       "from Earth in ly (light years)?",
       "SOLVED", "p", "\"0.772 arcsec\"", ""},
      {"The star has a parallax angle equal to 0.772 arcsec. What is its distance?", "SOLVED", "p",
       "\"0.772 arcsec\"", ""},
      {"The star has a parallax, equal to 0.772 arcsec. What is its distance?", "SOLVED", "p", "\"0.772 arcsec\"",
       ""},
      {"The star has the largest known parallax of 0.772 arcsec. What is its distance?", "SOLVED", "p",
       "\"0.772 arcsec\"", ""},
      {"The star has the largest parallax of 0.772 arcsec. What is its distance?", "NEEDS_INPUT", "p", "-",
       "largest"},
      {"The comet's largest known distance from the Sun is 40 au and its smallest is 1 au. What is its speed at "
       "perihelion for M = 1 Msun?",
       "NEEDS_INPUT", "ra", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// The source a line's light is emitted by, between a wavelength's name and its number ("the laboratory wavelength
// of this light emitted by hydrogen is 380 nm"), takes no room from the name; a wavelength not said to be either
// one, or another quantity so named, is still not read.
TEST(ReaderEverydayWords, TheSourceOfALinesLightLeavesRoomForTheWavelengthsName) {
  const test::Asked cases[] = {
      {"The wavelength of light emitted from a distant galaxy by a hydrogen atom is observed to be 400 nm. If it is "
       "known that the laboratory wavelength of this light emitted by hydrogen is 380 nm, what is the velocity of the "
       "galaxy?",
       "SOLVED", "lam_obs", "\"400 nm\"", ""},
      {"A line is observed at 400 nm. The wavelength of this light emitted by hydrogen is 380 nm. What is the "
       "redshift?",
       "NEEDS_INPUT", "lam_rest", "-", "380 nm"},
      {"The distance of this light emitted by the galaxy is 10 Mpc and its angular diameter is 35.72 arcsec. What is "
       "its linear size?",
       "NEEDS_INPUT", "d", "-", "10 Mpc"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
