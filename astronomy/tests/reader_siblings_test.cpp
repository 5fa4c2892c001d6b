// Capabilities that take inputs of the same types and kinds are told apart by a word of their names
// only where the question could be read by either: where it states a symbol that one of them alone
// takes, or asks for a result that one of them alone gives, it has told them apart already.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// The types and kinds of a capability's inputs, sorted: of its required ones, or of all of them.
std::vector<std::pair<std::string, std::string>> signature(const zu::Procedure& proc, bool required_only) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const zu::InputSpec& in : proc.inputs)
    if (in.required || !required_only) out.emplace_back(in.type, in.kind);
  std::sort(out.begin(), out.end());
  return out;
}

// The other capabilities that take inputs of the same types and kinds, the required ones or all.
std::vector<const zu::Procedure*> siblings_of(const zu::Procedure& proc) {
  std::vector<const zu::Procedure*> out;
  for (const zu::Procedure& p : astronomy_model().procedures)
    if (&p != &proc && (signature(p, true) == signature(proc, true) || signature(p, false) == signature(proc, false)))
      out.push_back(&p);
  return out;
}

bool takes_symbol(const zu::Procedure& proc, const std::string& symbol) {
  return std::any_of(proc.inputs.begin(), proc.inputs.end(), [&](const zu::InputSpec& in) { return in.symbol == symbol; });
}

// Every documented question asked for its primary result by its words, with its values written with their
// symbols: a sibling that does not take one of the symbols is never the one the question must be told from.
TEST(ReaderSiblingsSweep, ASymbolTheSiblingDoesNotTakeTellsTheTwoApart) {
  size_t asked = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    const std::string result = test::primary_result_words(*f.proc);
    if (result.empty()) continue;
    const std::string q = "What is the " + result + " for " + test::values_text(f) + "?";
    const test::Reading r = test::read(q, f.assignments[0].input->symbol);
    const std::string message = r.answer.find("message")->as_string();
    for (const zu::Procedure* sibling : siblings_of(*f.proc)) {
      const bool apart = std::any_of(f.assignments.begin(), f.assignments.end(),
                                     [&](const test::Assignment& a) { return !takes_symbol(*sibling, a.input->symbol); });
      if (!apart) continue;
      ++asked;
      EXPECT_EQ(message.find("which tells this capability from " + sibling->name), std::string::npos)
          << q << ": " << message;
    }
  }
  EXPECT_GT(asked, 100u);
}

// Where both capabilities take the symbols stated and give a result the asking words name, or the
// values are stated without symbols, the word that tells them apart is still needed; a word of one name
// or a symbol of one alone reads.
TEST(ReaderSiblings, TheWordIsNeededOnlyWhereEitherCouldReadTheQuestion) {
  const Asked cases[] = {
      {"What is the frequency for B = 1e-8 T, n = 1e6 m^-3?", "NEEDS_INPUT", "B", "\"1e-8 T\"",
       "which tells this capability from"},
      {"What is the hybrid frequency for B = 1e-8 T, n = 1e6 m^-3?", "NEEDS_INPUT", "B", "\"1e-8 T\"",
       "which tells this capability from"},
      {"What is the upper hybrid frequency for B = 1e-8 T, n = 1e6 m^-3?", "SOLVED", "B", "\"1e-8 T\"", ""},
      {"What is the Alfven speed for B = 1e-8 T, n = 1e6 m^-3?", "SOLVED", "n", "\"1e6 m^-3\"", ""},
      // Only the Debye number's capability gives the number of particles in a Debye sphere; an asked result that
      // another word of which the Debye length's does not write is never read as the Debye length.
      {"What is the number of particles for T = 1e6 K, n = 1e9 m^-3?", "SOLVED", "T", "\"1e6 K\"", ""},
      {"Debye number of the plasma: T = 1e6 K, n = 1e15 m^-3", "NEEDS_INPUT", "T", "\"1e6 K\"",
       "which tells this capability from Debye length"},
      {"What is the Debye length of the plasma with T = 1e6 K, n = 1e15 m^-3?", "SOLVED", "n", "\"1e15 m^-3\"", ""},
      // The culmination altitude and the rising hour angle take dec and lat alike.
      {"What is the altitude at culmination for dec = 20 deg, lat = 50 deg?", "SOLVED", "dec", "\"20 deg\"", ""},
      {"What is the hour angle of setting for dec = 20 deg, lat = 50 deg?", "SOLVED", "dec", "\"20 deg\"", ""},
      // z, H0 and Om belong to the cosmology, not to the distance modulus; m and M the other way round.
      {"What is the luminosity distance of a quasar at z = 2 if H0 = 70 and Om = 0.3?", "SOLVED", "Om", "0.3", ""},
      {"How far away is a star with apparent magnitude m = 10.5 and absolute magnitude M = 0.5?", "SOLVED", "M", "0.5",
       ""},
      {"What is the distance to a star with m = 10 and M = 0?", "SOLVED", "M", "0.0", ""},
      {"What is the day of the month for jd = 2451545.0?", "SOLVED", "jd", "2451545.0", ""},
      {"What is the total delta-v for r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg?", "SOLVED", "r1",
       "\"6678 km\"", ""},
      {"What is the angular resolution in arcseconds for lam = 550 nm, D = 2.4 m?", "SOLVED", "lam", "\"550 nm\"", ""},
      {"What is the angular resolution of the Hubble Space Telescope with D = 2.4 m at lam = 550 nm?", "SOLVED", "D",
       "\"2.4 m\"", ""},
      {"What is the fractional flux drop for Rp = 1 Rjup, Rs = 1 Rsun?", "SOLVED", "Rs", "\"1 Rsun\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
