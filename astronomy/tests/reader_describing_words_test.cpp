// Words that only describe where they stand change nothing a capability computes: an input's kind beside its
// value ("the parallax angle", "subtends an angle of" the angular diameter), how a value was got ("is measured to
// be"), a spectral line's name and the light it is seen in where a wavelength is taken, and "average" before a
// distance or a density taken as one number; a request of units or a comparison the answer already shows ("Express
// your answer in parsecs, light years, and kilometers.") is passed over and listed. Where the word may change what is
// computed, it stays doubted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::ReadValue;

// D = 2 d tan(theta / 2), worked apart.
constexpr double kMoonDiameter = 3351053.4302988034;  // theta = 0.5 deg, d = 384000 km
constexpr double kSunDiameter = 1392530266.9644787;   // theta = 32 arcmin, d = 1 au

TEST(ReaderDescribingWords, AnInputsKindBesideItsValueNamesIt) {
  const ReadValue cases[] = {
      {"You measure the parallax angle for a star to be 0.1 arcseconds. What is the distance to this star?",
       "parallax_distance", "d_pc", 10.0},
      {"A star has a parallax angle of 0.1 arcsec. What is its distance?", "parallax_distance", "d_pc", 10.0},
      {"The parallax angle for a star is 0.1 arcseconds. What is the distance to this star?", "parallax_distance",
       "d_pc", 10.0},
      {"The Moon subtends an angle of 0.5 deg at a distance of 384000 km. What is its diameter?",
       "linear_size_from_angle", "D", kMoonDiameter},
      {"An angle of 32 arcmin is subtended by the Sun at a distance of 1 AU. What is the diameter of the Sun?",
       "linear_size_from_angle", "D", kSunDiameter},
  };
  for (const ReadValue& c : cases) test::expect_value(c);
  const Asked read[] = {
      {"A planet of 1 Mjup orbits a 1 Msun star with a period of 11.86 yr and an inclination angle of 60 deg. What "
       "is the radial-velocity semi-amplitude of the star?",
       "SOLVED", "i", "\"60 deg\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
  // The kind alone names no input whose own words are not an angle's, nor one of two angles; another word stays.
  const Asked refused[] = {
      {"Its angle is 0.1 arcsec. What is the distance to the star?", "NEEDS_INPUT", "p", "-", ""},
      {"A planet of 1 Mjup orbits a 1 Msun star with a period of 11.86 yr and an angle of 60 deg. What is the "
       "radial-velocity semi-amplitude of the star?",
       "NEEDS_INPUT", "i", "-", "'angle' is not read"},
      {"A star has an angle of 20 deg and is seen from latitude 40 deg. What is its hour angle at setting?",
       "NEEDS_INPUT", "dec", "-", "could not be placed: 20 deg"},
      {"The hour angle of a star is 0.1 arcsec. What is the distance to this star?", "NEEDS_INPUT", "p", "-", ""},
      {"A cone has a half-angle of 0.5 deg at a distance of 384000 km. What is its diameter?", "NEEDS_INPUT", "theta",
       "-", ""},
  };
  for (const Asked& c : refused) expect_read(c);
}

TEST(ReaderDescribingWords, AVerbOfFindingBeforeToBeSaysHowTheValueWasGot) {
  const ReadValue cases[] = {
      {"The parallax of a star is measured to be 0.1 arcsec. What is its distance?", "parallax_distance", "d_pc",
       10.0},
      {"The parallax of a star is observed to be 0.1 arcsec. What is its distance?", "parallax_distance", "d_pc",
       10.0},
      {"The parallax of a star was found to be 0.1 arcsec. What is its distance?", "parallax_distance", "d_pc", 10.0},
  };
  for (const ReadValue& c : cases) test::expect_value(c);
  const Asked read[] = {
      {"A galaxy at a distance of 10 Mpc has an angular diameter that is measured to be 35.72 arcsec. What is its "
       "diameter?",
       "SOLVED", "theta", "\"35.72 arcsec\"", ""},
      // "observed" still names the observed wavelength where the capability writes it.
      {"The wavelength of a line is observed to be 700 nm. Its rest wavelength is 656.3 nm. What is the redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
  // A bound or an approximation after the verb stays; a wavelength "measured" may be either one.
  const Asked refused[] = {
      {"The parallax of a star is thought to be at least 0.1 arcsec. What is its distance?", "NEEDS_INPUT", "p", "-",
       "'at least'"},
      {"The parallax of a star is measured to be about 0.1 arcsec. What is its distance?", "NEEDS_INPUT", "p", "-", ""},
      {"The wavelength of a line is measured to be 700 nm. Its rest wavelength is 656.3 nm. What is the redshift?",
       "NEEDS_INPUT", "lam_obs", "-", ""},
  };
  for (const Asked& c : refused) expect_read(c);
}

TEST(ReaderDescribingWords, ALinesNameAndItsLightNameNoQuantity) {
  const Asked read[] = {
      {"The wavelength of light emitted from a distant galaxy by a hydrogen atom is observed to be 400 nm. If it is "
       "known that the laboratory wavelength of this light emitted by hydrogen is 380 nm, what is the velocity of "
       "the galaxy?",
       "SOLVED", "lam_rest", "\"380 nm\"", ""},
      {"Find the redshift z for a Hydrogen spectral line which has been observed at a wavelength of 1.64 μm and "
       "whose rest wavelength is 656 nm.",
       "SOLVED", "lam_rest", "\"656 nm\"", ""},
      {"In the light from the quasar, a line of rest wavelength 121.6 nm is observed at 486.4 nm. What is the "
       "redshift?",
       "SOLVED", "lam_obs", "\"486.4 nm\"", ""},
      {"The Hα line of a quasar has a rest wavelength of 121.6 nm and is observed at 486.4 nm. What is the redshift?",
       "SOLVED", "lam_rest", "\"121.6 nm\"", ""},
      {"The hydrogen alpha line of a galaxy has a rest wavelength of 656.3 nm and is observed at 700 nm. What is the "
       "redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
      {"One of the lines of calcium has a rest wavelength of 393.37 nm and is observed at 413.26 nm. What is the "
       "redshift?",
       "SOLVED", "lam_obs", "\"413.26 nm\"", ""},
      {"The Hα line, with a rest wavelength of 656.3 nm, is observed at 700 nm in the light from the quasar. What is "
       "the redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
      {"The Hα line, with a rest wavelength of 656.3 nm, is observed at 700 nm in the light from a distant galaxy. "
       "What is the redshift?",
       "SOLVED", "lam_obs", "\"700 nm\"", ""},
  };
  for (const Asked& c : read) expect_read(c);
  const ReadValue values[] = {
      {"The Lyman-alpha line of a quasar, seen in its light, has a rest wavelength of 121.6 nm and is observed at "
       "486.4 nm. What is the redshift?",
       "redshift_from_wavelengths", "z", 3.0},
  };
  for (const ReadValue& c : values) test::expect_value(c, 1e-9);
  // A word that changes what is computed stays; two values for one line are neither's; light gathered is the
  // light a telescope gathers; hydrogen's ionization keeps its meaning.
  const Asked refused[] = {
      {"A relativistic hydrogen atom emits a line of rest wavelength 121.6 nm that is observed at 486.4 nm. What is "
       "the redshift?",
       "NEEDS_INPUT", "lam_rest", "-", "'relativistic' is not read"},
      {"The hydrogen line is at 656.3 nm and at 700 nm. What is the redshift?", "NEEDS_INPUT", "lam_obs", "-", ""},
      {"Lyman alpha has a rest wavelength of 121.567 nm. H-alpha is observed at 800 nm. What is the redshift?",
       "NEEDS_INPUT", "lam_rest", "-", "'Lyman alpha' and 'H-alpha' are two spectral lines"},
      {"A telescope collects light. What is the angular resolution of a 2.4 m telescope at a wavelength of 500 nm?",
       "NEEDS_INPUT", "D", "\"2.4 m\"", "'light' is not read"},
      // Light of a thing labelled among others, or of a place, says more of the value.
      {"The Hα line, with a rest wavelength of 656.3 nm, is observed at 700 nm in the light from the second quasar. "
       "What is the redshift?",
       "NEEDS_INPUT", "lam_obs", "-", "leave out 'in the light from the second quasar'"},
      {"The Hα line, with a rest wavelength of 656.3 nm, is observed at 700 nm in the light of the laboratory. What "
       "is the redshift?",
       "NEEDS_INPUT", "lam_obs", "-", "leave out 'in the light of the laboratory'"},
      {"What fraction of hydrogen is ionized at T = 10000 K and n = 1e20 m^-3?", "SOLVED", "T", "\"10000 K\"", ""},
  };
  for (const Asked& c : refused) expect_read(c);
  test::expect_target({"What fraction of hydrogen is ionized at T = 10000 K and n = 1e20 m^-3?", "SOLVED", "", ""});
}

TEST(ReaderDescribingWords, AnAverageOfOneNumberIsThatNumber) {
  const ReadValue cases[] = {
      {"The average distance to the Moon is 384000 km and its angular diameter is 0.5 deg. What is its diameter?",
       "linear_size_from_angle", "D", kMoonDiameter},
      {"The mean distance to the Moon is 384000 km and its angular diameter is 0.5 deg. What is its diameter?",
       "linear_size_from_angle", "D", kMoonDiameter},
      // M = m - 5 log10(d / 10 pc) = 5 at 10 pc.
      {"The average distance to a star is 10 pc and its apparent magnitude is 5. What is its absolute magnitude?",
       "absolute_magnitude", "M", 5.0},
  };
  for (const ReadValue& c : cases) test::expect_value(c);
  // f_p = sqrt(n e^2 / (eps0 m_e)) / (2 pi) at n = 1e11 m^-3, with the CODATA 2022 constants.
  test::expect_value({"The average electron density in an ionosphere is 1e11 m^-3. What is the plasma frequency?",
                      "plasma_frequency", "f_p", 2839302.482646685},
                     1e-9);
  // An orbit's average distance is its semi-major axis, not a distance at a point: still doubted.
  const Asked refused[] = {
      {"The average distance of a planet from the Sun is 1.5 AU. What is its orbital period?", "NEEDS_INPUT", "a", "-",
       ""},
      {"The average distance to the Moon is 384000 km without extinction and its angular diameter is 0.5 deg. What "
       "is its diameter?",
       "NEEDS_INPUT", "d", "-", "without"},
  };
  for (const Asked& c : refused) expect_read(c);
}

// The answer gives every unit of its result's kind; a comparison with words that state no value asks nothing.
TEST(ReaderDescribingWords, UnitsAndComparisonsTheAnswerShowsArePassedOverAndListed) {
  struct Listed {
    const char* question;
    const char* target;
    std::vector<std::string> passed;  // the answer's passed_over, in order
  };
  const Listed cases[] = {
      {"A star has a parallax of 0.1 arcsec. What is its distance? Express your answer in parsecs, light years, and "
       "kilometers.",
       "d_pc", {"Express your answer in parsecs, light years, and kilometers."}},
      {"A star has a parallax of 0.1 arcsec. What is its distance? Express your answer both in parsecs and light "
       "years.",
       "d_pc", {"Express your answer both in parsecs and light years."}},
      {"A star has a parallax of 0.1 arcsec. What is its distance in parsecs? Compare it with the size of our solar "
       "system.",
       "d_pc", {"Compare it with the size of our solar system."}},
      {"A star has a parallax of 0.1 arcsec. What is its distance in parsecs? Compare your answer to the distance of "
       "the nearest star.",
       "d_pc", {"Compare your answer to the distance of the nearest star."}},
  };
  for (const Listed& c : cases) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << zu::json_write(a);
    EXPECT_EQ(zu::json_write(*a.find("target")), std::string("\"") + c.target + "\"") << c.question;
    EXPECT_EQ(zu::json_write(*a.find("inputs")), R"({"p":"0.1 arcsec"})") << c.question;
    const std::vector<std::string> got = test::passed_over(a);
    EXPECT_EQ(got, c.passed) << c.question;
  }
  // Units of two kinds, a value among them, or a comparison with a value are read as any other words.
  const Asked refused[] = {
      {"A star has a parallax of 0.1 arcsec. What is its distance? Express your answer in parsecs or seconds.",
       "NEEDS_INPUT", "p", "\"0.1 arcsec\"", "'seconds'"},
      {"A star has a parallax of 0.1 arcsec. What is its distance? Express your answer in parsecs and 5 km.",
       "NEEDS_INPUT", "p", "\"0.1 arcsec\"", "could not be placed: 5 km"},
      {"A star has a parallax of 0.1 arcsec. What is its distance? Compare it with a star of parallax 0.2 arcsec.",
       "NEEDS_INPUT", "p", "-", "could not be placed"},
  };
  for (const Asked& c : refused) expect_read(c);
}

}  // namespace
}  // namespace astronomy
