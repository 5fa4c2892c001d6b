// A hint that names only a law or a formula by its name ("(hint: Doppler formula)", "Hint: use Kepler's third law.")
// tells the student how to work, not what: it is passed over and listed. A hint holding a value, a symbol's
// relation or a word that qualifies the law ("relativistic"), which may change what is computed, is read with the
// question and refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

struct HintRead {
  const char* question;
  const char* capability;
  const char* inputs;               // the inputs object as the answer writes it
  std::vector<std::string> passed;  // the answer's passed_over, in order
};

TEST(ReaderMethodHints, AHintNamingALawOrFormulaIsPassedOverAndListed) {
  const HintRead cases[] = {
      {"One of the spectral lines of Calcium is observed at 413.26 nm when it should be 393.37 nm. (a) Find the "
       "velocity of this galaxy (hint: Doppler formula).",
       "redshift_from_wavelengths", R"({"lam_obs":"413.26 nm","lam_rest":"393.37 nm"})", {"(hint: Doppler formula)"}},
      {"A line of rest wavelength 656.3 nm is observed at 700 nm. What is the radial velocity? Hint: use the Doppler "
       "formula.",
       "redshift_from_wavelengths", R"({"lam_obs":"700 nm","lam_rest":"656.3 nm"})",
       {"Hint: use the Doppler formula."}},
      {"A star has a radius of 2 Rsun and T = 6000 K. What is its luminosity? (Hint: use the Stefan-Boltzmann law.)",
       "stellar_luminosity", R"({"R":"2 Rsun","T":"6000 K"})", {"(Hint: use the Stefan-Boltzmann law.)"}},
      {"A star has m = 10 and d = 100 pc. What is its absolute magnitude? (hint: use Pogson's relation)",
       "absolute_magnitude", R"({"m":10.0,"d":"100 pc"})", {"(hint: use Pogson's relation)"}},
  };
  for (const HintRead& c : cases) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << zu::json_write(a);
    EXPECT_EQ(a.find("capability")->as_string(), c.capability) << c.question;
    EXPECT_EQ(zu::json_write(*a.find("inputs")), c.inputs) << c.question;
    const std::vector<std::string> got = test::passed_over(a);
    EXPECT_EQ(got, c.passed) << c.question;
  }
}

TEST(ReaderMethodHints, AHintThatSaysMoreIsReadWithTheQuestion) {
  const test::AskedTarget cases[] = {
      // A word that qualifies the formula may change what is computed.
      {"A line of rest wavelength 656.3 nm is observed at 700 nm. What is the radial velocity? Hint: use the "
       "relativistic Doppler formula.",
       "NEEDS_INPUT", "v", "'relativistic'"},
      {"A line of rest wavelength 656.3 nm is observed at 700 nm. What is the radial velocity (hint: Doppler formula "
       "for v << c)?",
       "NEEDS_INPUT", "v", "'hint'"},
      // A relation between symbols, with numbers.
      {"A planet orbits a 1 Msun star at a = 1 au. What is its period? (hint: P^2 = a^3)", "NEEDS_INPUT", "", "'hint'"},
      // A law named in lower-case words is no name of one.
      {"A star has m = 10 and d = 100 pc. What is its absolute magnitude? (hint: use the distance modulus equation)",
       "NEEDS_INPUT", "M", "'hint'"},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
