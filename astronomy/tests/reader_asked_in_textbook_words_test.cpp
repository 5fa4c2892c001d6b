// A result asked in a textbook's words: "how fast is it receding" asks the speed a result positive receding gives,
// "the radiant flux" (or "radiant flux density") the flux, and "how does the light-gathering power of A compare to
// that of B" the ratio. Values worked in CPython: v = c ((1+z)^2 - 1) / ((1+z)^2 + 1) with c = 299792458 m/s;
// F = L / (4 pi d^2) with 1 pc = 648000/pi au, 1 au = 149597870700 m; the ratio (D1/D2)^2 by hand.
#include <gtest/gtest.h>

#include <string>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

// The result of the capability an answer read, by its symbol.
const zu::OutputSpec* output_named(const test::Answered& a) {
  const zu::Procedure* proc = zu::find_procedure(astronomy_model(), a.capability);
  if (proc == nullptr) return nullptr;
  for (const zu::OutputSpec& o : proc->outputs)
    if (o.symbol == a.target) return &o;
  return nullptr;
}

TEST(ReaderAskedInTextbookWords, HowFastIsItRecedingAsksTheRecedingSpeed) {
  const test::SolvedValue rows[] = {
      {"z = 0.01. How fast is it receding?", "recession_velocity_from_redshift", "v", 2982935.6991238063, 1e-9},
      {"A line of rest wavelength 656.3 nm is observed at 660 nm. How fast is it receding?", "redshift_from_wavelengths",
       "v", 1685365.5403660284, 1e-9},
  };
  for (const test::SolvedValue& r : rows) test::expect_solved_value(r);
  // A speed no result says is receding, and a speed toward us, are not read as the receding one.
  const test::AskedTarget refused[] = {
      {"T = 6000 K. How fast is it receding?", "NEEDS_INPUT", "", ""},
      {"z = 0.01. How fast is it approaching?", "NEEDS_INPUT", "", "'approaching'"},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

TEST(ReaderAskedInTextbookWords, TheRadiantFluxAsksTheFlux) {
  const test::SolvedValue rows[] = {
      {"A star has L = 3.8e26 W and d = 10 pc. What is the radiant flux?", "apparent_bolometric_magnitude", "F",
       3.1759425816539177e-10, 1e-9},
      {"A star has L = 3.8e26 W and d = 10 pc. Calculate the radiant flux density.", "apparent_bolometric_magnitude",
       "F", 3.1759425816539177e-10, 1e-9},
  };
  for (const test::SolvedValue& r : rows) test::expect_solved_value(r);
  // The radiant intensity is another quantity (per steradian); a capability with no flux among its results, and one
  // whose flux is stated, give no flux to ask.
  const test::AskedTarget refused[] = {
      {"A star has L = 3.8e26 W and d = 10 pc. What is the radiant intensity?", "NEEDS_INPUT", "", ""},
      {"A star has R = 7e8 m and T = 6000 K. What is the radiant flux?", "NEEDS_INPUT", "", ""},
      {"A star has L = 3.8e26 W and F = 1e-8 W/m^2. What is the radiant flux?", "NEEDS_INPUT", "", ""},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

TEST(ReaderAskedInTextbookWords, HowDoesTheCapabilitysNameCompareAsksItsRatio) {
  const test::SolvedValue rows[] = {
      {"How does the light-gathering power of a 300 m telescope compare to that of a 50 m telescope?",
       "light_gathering_power", "area_ratio", 36.0, 1e-12},
      {"How does the light-gathering power of an 8 m telescope compare to that of a 2 m telescope?",
       "light_gathering_power", "area_ratio", 16.0, 1e-12},
      {"How does the light-gathering power of D1 = 300 m compare to D2 = 50 m?", "light_gathering_power", "area_ratio",
       36.0, 1e-12},
  };
  for (const test::SolvedValue& r : rows) test::expect_solved_value(r);
  // The name cut short, a result that is no ratio, another verb, and a comparison with nothing to compare.
  const test::AskedTarget refused[] = {
      {"How does the power of D1 = 300 m compare to D2 = 50 m?", "NEEDS_INPUT", "", ""},
      {"How does the luminosity of R = 7e8 m and T = 6000 K compare to the Sun?", "NEEDS_INPUT", "", ""},
      {"How does the light-gathering power of D1 = 300 m and D2 = 50 m differ?", "NEEDS_INPUT", "", ""},
      {"How does the light-gathering power of a 300 m telescope compare?", "NEEDS_INPUT", "", ""},
      {"How does the light-gathering power of a 300 m telescope compare to the eye?", "NEEDS_INPUT", "", ""},
  };
  for (const test::AskedTarget& c : refused) test::expect_target(c);
}

// With every capability's documented values: "how fast is it receding" reads only as a result whose meaning says it
// is positive receding, and "the radiant flux" only as a flux.
TEST(ReaderAskedInTextbookWordsSweep, TheWordsAskOnlyTheirResult) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string values = test::values_text(f);
    const std::string receding = "For " + values + ", how fast is it receding?";
    const test::Answered r = test::answer_of(receding);
    if (r.outcome == "SOLVED") {
      const zu::OutputSpec* out = output_named(r);
      ASSERT_NE(out, nullptr) << receding;
      EXPECT_NE(out->meaning.find("receding"), std::string::npos) << receding << ": read as " << r.target;
    }
    // "How does the <name> of ... compare to ...": read only as a ratio.
    const std::string compared = "How does the " + test::lower_ascii(f.proc->name) + " of " + values + " compare to it?";
    const test::Answered c = test::answer_of(compared);
    if (c.outcome == "SOLVED") {
      const zu::OutputSpec* out = output_named(c);
      ASSERT_NE(out, nullptr) << compared;
      EXPECT_NE(out->meaning.find("ratio"), std::string::npos) << compared << ": read as " << c.target;
    }
    const std::string flux = "What is the radiant flux for " + values + "?";
    const test::Answered a = test::answer_of(flux);
    if (a.outcome == "SOLVED") {
      const zu::OutputSpec* out = output_named(a);
      ASSERT_NE(out, nullptr) << flux;
      EXPECT_NE(out->meaning.find("flux"), std::string::npos) << flux << ": read as " << a.target;
    }
  }
}

}  // namespace
}  // namespace astronomy
