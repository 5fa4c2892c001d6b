// Values as exercises print them, read where only one reading is left: a unit joined to a number in e-notation
// ("1.496e11m"), a value followed in brackets by several equivalents ("1.2 meters
// (about 48 inches, or 4 feet)"), item labels and marks that are no values ("b. What", "(3) What", "? [5]"), an "m"
// joined to a magnitude where the capability takes no length ("1m"), and a plural's mark joined to a unit
// ("arc-second(s)"). Each near-miss still asks: a word that is no unit after the exponent, an energy for another
// kind, equivalents that disagree, a power's minus lost in copying, a number in brackets that belongs to the
// sentence, an "m" where a length is taken too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pack/units.h"
#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace printed_values {
namespace {

// (Worked out apart, CPython: 0.15 * 1.602176634e-19 / 1.380649e-23 = 1740.6777182325122.)
using test::expect_printed_value;
using test::PrintedValue;

TEST(ReaderPrintedValues, AUnitJoinedToENotationIsItsUnit) {
  const PrintedValue cases[] = {
      {"What is the linear size for theta = 1920 arcsec and d = 1.496e11m?", "d", "\"1.496e11 m\"", 1.496e11},
      {"What is the linear size for theta = 1920 arcsec and d = 1.496E11m?", "d", "\"1.496E11 m\"", 1.496e11},
      {"What is the Schwarzschild radius for M = 6e30kg?", "M", "\"6e30 kg\"", 6e30},
      {"What is the Schwarzschild radius for M = 2e0Msun?", "M", "\"2e0 Msun\"", 2 * 1.988409870698051e30},
      {"Distance from parallax: p = 2.5e-2arcsec", "p", "\"2.5e-2 arcsec\"", 0.025 * 4.84813681109536e-6},
      {"What is the plasma frequency for n = 1e6cm^-3?", "n", "\"1e6 cm^-3\"", 1e12},
      {"What is the Debye length for n = 1e18m^-3 and T = 1e4K?", "T", "\"1e4 K\"", 1e4},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// The mark of a plural in brackets joined to a unit ("arc-second(s)", "inch(es)") is the unit's own.
TEST(ReaderPrintedValues, APluralsMarkJoinedToAUnitIsItsOwn) {
  const PrintedValue cases[] = {
      {"What is the distance of a star with a parallax of 2 arc-second(s)?", "p", "\"2 arcsec\"",
       2 * 4.84813681109536e-6},
      {"What is the angular resolution of a telescope of diameter 2 meter(s) at 500 nm?", "D", "\"2 m\"", 2},
      {"What is the angular resolution of a telescope of diameter 6 inch(es) at 500 nm?", "D", "\"6 inch\"",
       0.15239999999999998},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// A value followed in brackets by the same quantity in several other units, each within 2%: the first is read.
TEST(ReaderPrintedValues, SeveralEquivalentsInBracketsReadTheFirst) {
  const PrintedValue cases[] = {
      // 48 inches is 1.2192 m, 4 feet 1.2192 m: 1.6% from 1.2 m.
      {"What is the angular resolution of a telescope of diameter 1.2 meters (about 48 inches, or 4 feet) at "
       "550 nm?",
       "D", "\"1.2 m\"", 1.2},
      {"Rayleigh criterion: lam = 550 nm, D = 5.08 m (200 in., 16.7 ft)", "D", "\"5.08 m\"", 5.08},
      // 326 ly is 3.0842e18 m and 3.1e18 m is 0.5% from 100 pc.
      {"Absolute magnitude: m = 8, d = 100 pc (326 ly and 3.1e18 m)", "d", "\"100 pc\"", 3.0856775814913674e18},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// Two questions read alike: the same outcome, capability, inputs and message.
void expect_read_alike(const std::string& printed, const std::string& plain) {
  const auto a = zu::json_read(test::answered(printed));
  const auto b = zu::json_read(test::answered(plain));
  ASSERT_TRUE(a.ok() && b.ok()) << printed;
  for (const char* member : {"outcome", "capability", "inputs", "message"}) {
    const zu::JsonValue* x = a.value().find(member);
    const zu::JsonValue* y = b.value().find(member);
    EXPECT_EQ(x != nullptr ? zu::json_write(*x) : "", y != nullptr ? zu::json_write(*y) : "")
        << printed << " and " << plain;
  }
}

// An item's label or marks at the start of the question, of a line or of a sentence, or closing the question, is
// no value: the question reads as it does without it.
TEST(ReaderPrintedValues, ItemLabelsAndMarksAreNoValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"A star has a parallax of 0.1 arcsec. b. What is its distance?",
       "A star has a parallax of 0.1 arcsec. What is its distance?"},
      {"A star has a parallax of 0.1 arcsec. (3) What is its distance?",
       "A star has a parallax of 0.1 arcsec. What is its distance?"},
      {"A star has a parallax of 0.1 arcsec. [2] What is its distance?",
       "A star has a parallax of 0.1 arcsec. What is its distance?"},
      {"A star has a parallax of 0.1 arcsec. (ii) What is its distance?",
       "A star has a parallax of 0.1 arcsec. What is its distance?"},
      {"A star has a parallax of 0.1 arcsec.\nC. How far away is it?",
       "A star has a parallax of 0.1 arcsec.\nHow far away is it?"},
      {"[1] What is the distance of a star with a parallax of 0.1 arcsec?",
       "What is the distance of a star with a parallax of 0.1 arcsec?"},
      {"What is the distance of a star with a parallax of 0.1 arcsec? [5]",
       "What is the distance of a star with a parallax of 0.1 arcsec?"},
      {"What is the distance of a star with a parallax of 0.1 arcsec? (3)",
       "What is the distance of a star with a parallax of 0.1 arcsec?"},
      {"A plasma has n = 1e16 m^-3 and T = 1000 K. b. What is its Debye length?",
       "A plasma has n = 1e16 m^-3 and T = 1000 K. What is its Debye length?"},
      {"Debye length: b. T = 1000 K, n = 1e16 m^-3", "Debye length: T = 1000 K, n = 1e16 m^-3"},
      {"Schwarzschild radius: M = 5 Msun. [4]", "Schwarzschild radius: M = 5 Msun."},
  };
  for (const auto& [printed, plain] : cases) {
    expect_read_alike(printed, plain);
    EXPECT_EQ(test::answer_of(printed).outcome, "SOLVED") << printed;
  }
}

// "1m", "6m": an "m" joined to a magnitude is its mark where the capability takes a magnitude and no length.
TEST(ReaderPrintedValues, AnMJoinedToAMagnitudeIsItsMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"What is the combined magnitude for m1 = 1m and m2 = 2m?", "What is the combined magnitude for m1 = 1 and m2 = 2?"},
      {"What is the flux ratio for m1 = 1m and m2 = 6m?", "What is the flux ratio for m1 = 1 and m2 = 6?"},
      {"How many times brighter is a star of magnitude 1m than one of magnitude 6m?",
       "How many times brighter is a star of magnitude 1 than one of magnitude 6?"},
  };
  for (const auto& [printed, plain] : cases) {
    expect_read_alike(printed, plain);
    EXPECT_EQ(test::answer_of(printed).outcome, "SOLVED") << printed;
  }
}

// Near-misses: each still asks, never reads a value the words do not state as one.
TEST(ReaderPrintedValues, NearMissesStillAsk) {
  const struct {
    const char* question;
    const char* message;  // a text the message holds; "" for none
  } cases[] = {
      // Letters after an exponent that are no unit of the table, or that go on in digits.
      {"What is the Schwarzschild radius for M = 6e30kgs?", ""},
      {"What is the Schwarzschild radius for M = 6e30kg2?", ""},
      {"What is the linear size for theta = 1920 arcsec and d = 1.5e11x?", ""},
      // A power lost in copying; a comma that is no thousands'.
      {"What is the Schwarzschild radius for M = 5.98 x 1024 kg?", "its power of ten looks lost in copying"},
      {"What is the luminosity of a star with R = 1 Rsun and T = 5,80 K?", "a comma in a number may be"},
      {"Absolute magnitude: m = 1,5, d = 10 pc", "a comma in a number may be"},
      // An energy for an input of another kind: a temperature in eV too, which the units of a kind do not convert.
      {"What is the Debye length for n = 1e18 m^-3 and T = 0.15 eV?", ""},
      {"What is the Schwarzschild radius for M = 5 eV?", "is not a unit of mass"},
      {"What is the plasma frequency for n = 5 eV?", ""},
      {"What is the Debye length for n = 1e18 m^-3 and T = 2e-20 J?", "is not a unit of temperature"},
      {"What is the Debye length for n = 1e18 m^-3 and T = 1 eV/s?", ""},
      // Equivalents in brackets that disagree, of another kind, or with words between them.
      {"What is the angular resolution of a telescope of diameter 1.2 meters (about 48 inches, or 5 feet) at "
       "550 nm?",
       "the value in brackets is not the one before it"},
      {"Rayleigh criterion: lam = 550 nm, D = 1.2 m (48 inches, or 4 s)", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 1.2 m (48 inches, but 4 feet)", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 1.2 m (48 inches, or)", ""},
      // A bracketed value of another quantity.
      {"What is the angular resolution of a mirror of 2 m (f = 16 m) at 550 nm?", ""},
      // A power's minus lost in copying asks, as a power lost does.
      {"What is the Debye length for n = 1.5 x 10^10 cm^ 3 and T = 1e4 K?",
       "if cm^ 3 stood for cm^-3, write n as 1.5e10 cm^-3"},
      // A number in brackets within a sentence, or before a value; a number and a point after a sentence.
      {"Star (1) has a parallax of 0.1 arcsec. What is its distance?", "could not be placed: 1"},
      {"What is the distance of a star with a parallax of (3)?", ""},
      {"A star has a parallax of 0.1 arcsec. 5. What is its distance?", "could not be placed: 5"},
      {"What is the distance of a star with a parallax of 0.1 arcsec? (3.5)", ""},
      {"A star has a parallax of 0.1 arcsec. (3) arcsec is its error. What is its distance?", ""},
      // An "m" after a magnitude apart from it, with more joined to it, after e-notation, or where the capability
      // takes a length too (a magnitude and a length both fit).
      {"What is the flux ratio for m1 = 1 m and m2 = 6 m?", "a unit is written after it"},
      {"What is the flux ratio for m1 = 1m/s and m2 = 6m?", ""},
      {"What is the flux ratio for m1 = 1e0m and m2 = 6m?", ""},
      {"What is the absolute magnitude of a star of magnitude 5m at a distance of 10 pc?", ""},
      {"Absolute magnitude: m = 5m, d = 10 pc", ""},
      // A plural's mark apart from its unit, or with more joined to it.
      {"What is the angular resolution of a telescope of diameter 6 inch (s) at 500 nm?", ""},
      {"What is the angular resolution of a telescope of diameter 6 inch(es)(x) at 500 nm?", ""},
      {"What is the angular resolution of a telescope of diameter 6 inch(es)/s at 500 nm?", ""},
      {"What is the angular resolution of a telescope of diameter 6 inch(x) at 500 nm?", ""},
      // "in" as a preposition is no inch.
      {"What is the angular resolution of a telescope of diameter 2 in the sky at 550 nm?", ""},
      {"What is the angular resolution of a telescope of diameter 5 in at 550 nm?", ""},
  };
  for (const auto& c : cases) {
    const test::Answered a = test::answer_of(c.question);
    EXPECT_NE(a.outcome, "SOLVED") << c.question;
    EXPECT_NE(a.message.find(c.message), std::string::npos) << c.question << ": " << a.message;
  }
}

// A documented value's number and unit: "7.68 pc" as "7.68" and "pc"; none where it does not start with one.
std::optional<std::pair<std::string, std::string>> number_and_unit(const std::string& value) {
  const size_t end = std::min(value.find(' '), value.size());
  const std::string number = value.substr(0, end);
  if (number.empty() || number.find_first_not_of("+-.0123456789eE") != std::string::npos ||
      number.find_first_of("0123456789") == std::string::npos)
    return std::nullopt;
  return std::pair{number, end < value.size() ? value.substr(end + 1) : std::string()};
}

// The form's question with each value that has a unit written by `write` (number, unit), the others as they are.
template <class Write>
std::string rewritten(const test::SolvedForm& f, const Write& write) {
  std::string q = f.title;
  for (size_t i = 0; i < f.assignments.size(); ++i) {
    const test::Assignment& a = f.assignments[i];
    const auto number = number_and_unit(a.value);
    q += (i == 0 ? " " : ", ") + a.name + " = " +
         (number && !number->second.empty() ? write(number->first, number->second) : a.value);
  }
  return q;
}

bool unit_of_letters(const std::string& unit) {
  return !unit.empty() && ((unit[0] >= 'a' && unit[0] <= 'z') || (unit[0] >= 'A' && unit[0] <= 'Z')) &&
         unit.find(' ') == std::string::npos && zu::parse_unit(unit).ok();
}

// Every documented question reads as documented with each unit of letters joined to its number in e-notation
// ("7.68e0pc"), or with the mark of a plural joined to it ("7.68 pc(s)"); with each value repeated twice in brackets ("7.68 pc (7.68 pc, or 7.68 pc)"); and with marks
// after it ("... 7.68 pc. [5]", "... 7.68 pc. (3)").
TEST(ReaderPrintedValuesSweep, EveryDocumentedQuestionReadsAsWithItsValuesPrinted) {
  const auto joined = [](const std::string& number, const std::string& unit) {
    if (!unit_of_letters(unit)) return number + " " + unit;
    return number + (number.find_first_of("eE") == std::string::npos ? "e0" : "") + unit;
  };
  const auto plural = [](const std::string& number, const std::string& unit) {
    const bool letters = unit_of_letters(unit) && unit.find_first_of("/^*") == std::string::npos;
    return number + " " + unit + (letters ? "(s)" : "");
  };
  const auto twice = [](const std::string& number, const std::string& unit) {
    const std::string value = number + " " + unit;
    const zu::PyResult<zu::Unit> read = zu::parse_unit(unit);
    if (!read.ok() || read.value().offset != 0 || std::stod(number) == 0) return value;
    return value + " (" + value + ", or " + value + ")";
  };
  for (const test::SolvedForm& f : test::solved_forms()) {
    const std::string documented = rewritten(f, [](const std::string& n, const std::string& u) { return n + " " + u; });
    const std::map<std::string, std::string> si = test::documented_si(f);
    test::expect_same_values(f, rewritten(f, joined), si);
    test::expect_same_values(f, rewritten(f, plural), si);
    test::expect_same_values(f, rewritten(f, twice), si);
    expect_read_alike(documented + ". [5]", documented + ".");
    expect_read_alike(documented + ". (3)", documented + ".");
  }
}

// Every documented question with a magnitude written in plain digits reads it with an "m" joined to it where the
// capability takes no length, and asks where it takes one: there the "m" may be the metre's.
TEST(ReaderPrintedValuesSweep, EveryDocumentedMagnitudeReadsWithItsMark) {
  const zu::ModelPack& pack = astronomy_model();
  const zu::Dimensions length = zu::parse_unit("m").value().dims;
  for (const test::SolvedForm& f : test::solved_forms()) {
    const bool takes_length = std::any_of(f.proc->inputs.begin(), f.proc->inputs.end(), [&](const zu::InputSpec& in) {
      const zu::QuantityKind* kind = pack.kinds.find(in.kind);
      return kind != nullptr && kind->dim == length;
    });
    std::string q = f.title;
    bool marked = false;
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      const zu::QuantityKind* kind = a.input != nullptr ? pack.kinds.find(a.input->kind) : nullptr;
      const bool magnitude = a.input != nullptr && (kind == nullptr || kind->dim == zu::Dimensions{}) &&
                             test::lower_ascii(a.input->meaning).find("magnitude") != std::string::npos &&
                             a.value.find_first_not_of("+-.0123456789") == std::string::npos;
      q += (i == 0 ? " " : ", ") + a.name + " = " + a.value + (magnitude ? "m" : "");
      marked = marked || magnitude;
    }
    if (!marked) continue;
    if (takes_length) {
      EXPECT_NE(test::answer_of(q).outcome, "SOLVED") << q;
    } else {
      test::expect_same_values(f, q, test::documented_si(f));
    }
  }
}

}  // namespace
}  // namespace printed_values
}  // namespace astronomy
