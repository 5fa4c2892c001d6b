// Numbers and units as textbooks print them and forums type them: the inch ("6-inch", "5.2 in. diameter"), a
// second of arc written out ("35.72″ of arc"), a degree raised or lowered ("0.50^{∘}", "$0.50_{∘}$"), a fraction
// of a unit ("1 / 2^{\circ}"), particles counted per volume ("electrons per meter^3"), "✕" as a times sign, a
// unit after a hyphen and a broken line ("5- foot"), the same value again in brackets in other units ("5.08m
// (200in.)"), the ångström as "A^{\circ}", "k" after a temperature and "suns" after a mass. Each reads as the
// value it prints; each near-miss still asks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::expect_printed_value;
using test::PrintedValue;

TEST(ReaderPrintedUnits, PrintedUnitsReadAsTheirValues) {
  const PrintedValue cases[] = {
      // The inch: its name, and "in." where a word, a hyphen or a bracket goes on after it.
      {"What is the diffraction limit of a telescope with a 6-inch diameter mirror at lam = 500 nm?", "D",
       "\"6 inch\"", 0.15239999999999998},
      {"What is the diffraction limit of a telescope with a 5.2 in. diameter mirror at lam = 500 nm?", "D",
       "\"5.2 inch\"", 0.13208},
      {"What is the diffraction limit of a telescope with a 7.0 in. -diameter mirror at lam = 500 nm?", "D",
       "\"7.0 inch\"", 0.17779999999999999},
      {"Rayleigh criterion: lam = 550 nm, D = 6 inches", "D", "\"6 inch\"", 0.15239999999999998},
      // A unit after a hyphen and a space, as a line broken at the hyphen leaves it.
      {"What is the diffraction limit of a telescope with a 5- foot diameter mirror at lam = 500 nm?", "D",
       "\"5 ft\"", 1.524},
      {"What is the diffraction limit of a 60-centimeter telescope at lam = 500 nm?", "D", "\"60 cm\"", 0.6},
      // The same value again in brackets in other units, agreeing within 2%: the first is read.
      {"What is the diffraction limit of a 5.08m (200in.) telescope at lam = 500 nm?", "D", "\"5.08 m\"", 5.08},
      {"What is the diffraction limit of a 10-centimeter(about 4-inch) telescope at lam = 500 nm?", "D",
       "\"10 cm\"", 0.1},
      {"Rayleigh criterion: lam = 550 nm, D = 5.08 m (200 in.)", "D", "\"5.08 m\"", 5.08},
      {"Absolute magnitude: m = 8, d = 100 pc (326 ly)", "d", "\"100 pc\"", 3.0856775814913674e18},
      // Seconds and minutes of arc as printed and typed.
      {"Linear size from angular size: theta = 35.72\u201D of arc, d = 384000 km", "theta", "\"35.72 arcsec\"",
       0.00017317544689232623},
      {"Linear size from angular size: theta = 35.72'' of an arc, d = 384000 km", "theta", "\"35.72 arcsec\"",
       0.00017317544689232623},
      {"Linear size from angular size: theta = 1920\u2019\u2019, d = 384000 km", "theta", "\"1920 arcsec\"",
       0.00930842267730309},
      {"Linear size from angular size: theta = 32\u2019, d = 384000 km", "theta", "\"32 arcmin\"",
       0.00930842267730309},
      // A degree typed raised or lowered, with a ring operator or "\circ".
      {"Linear size from angular size: theta = $0.50_{\u2218}$, d = 384000 km", "theta", "\"0.50 \u00B0\"",
       0.008726646259971648},
      {"Linear size from angular size: theta = 0.50^{\u2218}, d = 384000 km", "theta", "\"0.50 \u00B0\"",
       0.008726646259971648},
      {"Linear size from angular size: theta = 0.50_{\\circ}, d = 384000 km", "theta", "\"0.50 \u00B0\"",
       0.008726646259971648},
      // A fraction of two whole numbers before a unit.
      {"Linear size from angular size: theta = 1 / 2^{\\circ}, d = 384000 km", "theta", "\"0.5 \u00B0\"",
       0.008726646259971648},
      {"Linear size from angular size: theta = 1/3 deg, d = 384000 km", "theta", "\"0.3333333333333333 deg\"",
       0.005817764173314432},
      // The ångström with a degree sign for its ring, as LaTeX's "A^{\circ}" prints it.
      {"Rayleigh criterion: lam = 5000 A^{\\circ}, D = 10 cm", "lam", "\"5000 Angstrom\"", 5e-7},
      {"Rayleigh criterion: lam = 5000 A\u00B0, D = 10 cm", "lam", "\"5000 Angstrom\"", 5e-7},
      // Particles counted per volume.
      {"What is the plasma frequency for n = 1e6 electrons per meter^3?", "n", "\"1e6 m^-3\"", 1e6},
      {"What is the plasma frequency for n = 10^6 electrons per cubic centimeter?", "n", "\"1e6 cm^-3\"", 1e12},
      {"The density of electrons is 6e10 electrons per meter^3. What is the plasma frequency?", "n",
       "\"6e10 m^-3\"", 6e10},
      {"What is the plasma frequency for n = 5e6 electrons per cm^3?", "n", "\"5e6 cm^-3\"", 5e12},
      // A multiplication x as the times sign; a space on either side of "*".
      {"What is the Schwarzschild radius for M = 3.00 \u2715 10\u2078 kg?", "M", "\"3.00e8 kg\"", 3e8},
      {"What is the Schwarzschild radius for M = 6.96 *10^5 kg?", "M", "\"6.96e5 kg\"", 6.96e5},
      {"What is the Schwarzschild radius for M = 4* 10^9 kg?", "M", "\"4e9 kg\"", 4e9},
      // LaTeX as typed, and numbers that already read, kept.
      {"What is the luminosity of a star with \\(R = 7000\\;\\text{km}\\) and T = 5800 K?", "R", "\"7000 km\"",
       7e6},
      {"Angular size: D = 3474 km, d = \\(384,000 \\mathrm{~km}\\)", "d", "\"384000 km\"", 3.84e8},
      {"What is the Schwarzschild radius for M = 1.5 \\times {10^{11}}\\,kg?", "M", "\"1.5e11 kg\"", 1.5e11},
      {"What is the diffraction limit of a telescope with D = \\(8 \\mathrm{mm}\\) at lam = 500 nm?", "D",
       "\"8 mm\"", 0.008},
      {"Use \\(G = 6.674 \\times 10^{-11}\\;\\text{N}\\!\\cdot\\!\\text{m}^2/\\text{kg}^2\\). What is the "
       "Schwarzschild radius for M = 2e30 kg?",
       "M", "\"2e30 kg\"", 2e30},
      {"Use G = 6.674e-11 N*m^2/kg^2. What is the Schwarzschild radius for M = 2e30 kg?", "M", "\"2e30 kg\"", 2e30},
      {"What is the magnetic pressure for B = .0054 Tesla?", "B", "\".0054 T\"", 0.0054},
      {"What is the luminosity of a star with R = 1 Rsun and T = 8500 Kelvin?", "T", "\"8500 K\"", 8500},
      {"What is the luminosity of a star with R = 1 Rsun and T = 98,000 K?", "T", "\"98000 K\"", 98000},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// The inputs in SI a solved question reads, as JSON.
std::string solved_si(const std::string& question) {
  auto read = zu::json_read(test::answered(question));
  if (!read.ok()) return "unreadable";
  const zu::JsonValue* answer = read.value().find("answer");
  const zu::JsonValue* si = answer != nullptr ? answer->find("si") : nullptr;
  const zu::JsonValue* outcome = read.value().find("outcome");
  if (si == nullptr || outcome == nullptr || outcome->as_string() != "SOLVED") return "unsolved";
  return zu::json_write(*si);
}

// A word after a number that only its quantity makes a unit: "k" after a temperature, "suns" after a mass, a
// luminosity or a radius, named by a symbol or by words a few words before. Read as the unit written out.
TEST(ReaderPrintedUnits, WordsThatOnlyTheQuantityMakesAUnit) {
  const std::pair<const char*, const char*> cases[] = {
      {"What is the luminosity of a star with R = 1 Rsun and a temperature of 5777 k?",
       "What is the luminosity of a star with R = 1 Rsun and a temperature of 5777 K?"},
      {"What is the luminosity of a star with a radius of 1 Rsun and a surface temperature of 5777 k?",
       "What is the luminosity of a star with a radius of 1 Rsun and a surface temperature of 5777 K?"},
      {"What is the Schwarzschild radius for a mass of 1 billion suns?",
       "What is the Schwarzschild radius for a mass of 1e9 Msun?"},
      {"What is the Schwarzschild radius for M = 1 billion suns?",
       "What is the Schwarzschild radius for M = 1e9 Msun?"},
      {"What is the Schwarzschild radius of a black hole with a mass of 4 million suns?",
       "What is the Schwarzschild radius of a black hole with a mass of 4e6 Msun?"},
      {"What is the luminosity of a star with a radius of 3 suns and T = 5800 K?",
       "What is the luminosity of a star with a radius of 3 Rsun and T = 5800 K?"},
  };
  for (const auto& [printed, written] : cases) {
    const std::string si = solved_si(written);
    ASSERT_NE(si, "unsolved") << written;
    EXPECT_EQ(solved_si(printed), si) << printed;
  }
}

// The value again in brackets is listed as passed over, so that nothing is dropped unseen.
TEST(ReaderPrintedUnits, AValueAgainInBracketsIsListedAsPassedOver) {
  auto read =
      zu::json_read(test::answered("What is the diffraction limit of a 5.08m (200in.) telescope at lam = 500 nm?"));
  ASSERT_TRUE(read.ok());
  const zu::JsonValue* passed = read.value().find("passed_over");
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(zu::json_write(*passed), "[\"(200in.)\"]");
}

// Near-misses: each still asks, never reads a value that the words do not state.
TEST(ReaderPrintedUnits, NearMissesStillAsk) {
  const struct {
    const char* question;
    const char* message;  // a text the message holds; "" for none
  } cases[] = {
      // A density written cm^3 has lost its minus: it is no number density, and where a space stands in the
      // minus's place the doubt says so.
      {"What is the plasma frequency for n = 1.5 x 10^10 cm^ 3?", "the minus of its power looks lost in copying"},
      {"What is the plasma frequency for n = 1.5 x 10^10 cm^3?", "is not a unit of number density"},
      {"What is the plasma frequency for n = 5e6 electrons per meter?", "is not a unit of number density"},
      {"What is the plasma frequency for n = 5e6 electrons per second?", "is not a unit of number density"},
      // A power lost in copying; a comma that is no thousands'.
      {"What is the Schwarzschild radius for M = 5.98 x 1024 kg?", "its power of ten looks lost in copying"},
      {"Absolute magnitude: m = 6,2, d = 10 pc", "a comma in a number may be a decimal point"},
      // "in" without its point, or ending a sentence, is no inch.
      {"What is the diffraction limit of a telescope with a mirror 6 in diameter at lam = 500 nm?", ""},
      {"What is the diffraction limit of a 6 in telescope at lam = 500 nm?", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 6 in. What is the resolution?", ""},
      {"What is the diffraction limit of a 20-cm (8-in) telescope at lam = 550 nm?", ""},
      {"What is the magnetic pressure for B = 5 in. of field?", "is not a unit of magnetic field"},
      // A hyphen and a space before a word that is no unit.
      {"What is the diffraction limit of a 2- to 3-meter telescope at lam = 500 nm?", ""},
      // A fraction with a variable, a point, an operator before it, or over 0; a fraction in an unknown command.
      {"Linear size from angular size: theta = pi/2 rad, d = 384000 km", ""},
      {"Linear size from angular size: theta = 1/x deg, d = 384000 km", ""},
      {"Linear size from angular size: theta = 1.5/2 deg, d = 384000 km", ""},
      {"Linear size from angular size: theta = 2 x 1/2 deg, d = 384000 km", ""},
      {"Linear size from angular size: theta = 1/0 deg, d = 384000 km", ""},
      {"Schwarzschild radius: M = 10^1/2 kg", ""},
      {"Linear size from angular size: theta = \\frac{1}{2} deg, d = 384000 km", ""},
      {"Magnitude difference: ratio = 1/100", ""},
      {"Linear size from angular size: theta = 2 1/2 deg, d = 384000 km", ""},
      // "A" alone is the ampere, no length.
      {"Rayleigh criterion: lam = 5000 A, D = 10 cm", "is not a unit of length"},
      // An unknown LaTeX command around a value.
      {"What is the Schwarzschild radius for \\(M = 6.0\\times10^{30}\\,\\foo{kg}\\)?", ""},
      // A value again in brackets that disagrees, or is of another kind, or has no unit.
      {"Rayleigh criterion: lam = 550 nm, D = 5.08 m (300 in.)", "the value in brackets is not the one before it"},
      {"What is the diffraction limit of a 10-centimeter (about 5-inch) telescope at lam = 500 nm?",
       "the value in brackets is not the one before it"},
      {"Absolute magnitude: m = 8, d = 100 pc (3.26 ly)", "the value in brackets is not the one before it"},
      {"Rayleigh criterion: lam = 550 nm, D = 5 m (500 s)", ""},
      {"Stellar luminosity: R = 1 Rsun, T = 300 K (27 degC)", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 5.08 m (200)", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 5.08 m (200 in. or so)", ""},
      // "k" and "suns" with no word of their quantity, joined to more, or after another kind.
      {"What is the luminosity of a star with R = 1 Rsun at 5777 k?", ""},
      {"What is the luminosity of a star with R = 1 Rsun and a temperature of 5777 k/s?", ""},
      {"What is the luminosity of a star with a radius of 2 k and a temperature of 5777 K?", ""},
      {"What is the Schwarzschild radius of a black hole of 4 million suns?", ""},
      {"What is the Schwarzschild radius for a mass of 5 Suns = 2?", ""},
      // Words after a second of arc that are not "of arc".
      {"Linear size from angular size: theta = 35.72'' of an arcade, d = 384000 km", ""},
      {"Linear size from angular size: theta = 35.72'' of arc length, d = 384000 km", ""},
  };
  for (const auto& c : cases) {
    const test::Answered a = test::answer_of(c.question);
    EXPECT_NE(a.outcome, "SOLVED") << c.question;
    EXPECT_NE(a.message.find(c.message), std::string::npos) << c.question << ": " << a.message;
  }
}

}  // namespace
}  // namespace astronomy
