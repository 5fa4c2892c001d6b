// A result is read only where the asked words fit it and no other result fits them as well: the other
// results of the capability, and those of every capability that takes the values stated. A word that fits
// several ("the angle", "the altitude", "how much brighter") is refused, the results it may mean named;
// the words that name one result read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;

TEST(ReaderWhichResult, AWordThatFitsSeveralResultsIsRefusedWithTheResultsNamed) {
  const AskedTarget cases[] = {
      // The combined magnitude's brightening, and the magnitude difference and flux ratio of two magnitudes,
      // where no second thing is compared.
      {"Two stars have m1 = 1 and m2 = 3. How much brighter is the first?", "NEEDS_INPUT", "",
       "the question names the results brightening"},
      {"Two stars have m1 = 1 and m2 = 3. How much brighter is the first?", "NEEDS_INPUT", "", "dm, the magnitude"},
      // Compared with a second star, the pair's brightening is not asked; the flux ratio and the magnitude
      // difference of the two are both given, and the ratio is read.
      {"How much brighter is Sirius than Vega if m1 = -1.46 and m2 = 0.03?", "SOLVED", "ratio", ""},
      // The separation and the position angle are both angles between two positions.
      {"What is the angle between two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?", "NEEDS_INPUT", "",
       "sep_deg, the separation"},
      {"What is the angle between two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?", "NEEDS_INPUT", "",
       "pa_deg, the position angle"},
      {"What is the angle between the two objects? ra1 = 0 h, dec1 = 0 deg, ra2 = 1 h, dec2 = 10 deg", "NEEDS_INPUT",
       "", "say which one it asks for"},
      // Upper and lower culmination, and the altitude at an hour angle that is not stated.
      {"What is the altitude of a star with dec = 20 deg at lat = 50 deg?", "NEEDS_INPUT", "",
       "alt_upper_deg, the altitude at upper culmination, alt_lower_deg, the altitude at lower culmination, and "
       "alt_deg"},
      // Rising and setting are no culmination.
      {"What is the altitude at rising for dec = 30 deg and lat = 40 deg?", "NEEDS_INPUT", "", ""},
      {"What is the altitude of the star at its setting for dec = 38.78 deg and lat = 51.5 deg?", "NEEDS_INPUT", "",
       ""},
      // The lookback time and the age at that redshift are both times at z.
      {"What is the time at z = 2 for H0 = 70 and Om = 0.3?", "NEEDS_INPUT", "", "t_L_Gyr, the lookback time"},
      {"What is the time at z = 2 for H0 = 70 and Om = 0.3?", "NEEDS_INPUT", "", "the age at redshift z"},
      // "How far" is each of the distances at a redshift.
      {"How far is a galaxy at z = 2 with H0 = 70, Om = 0.3?", "NEEDS_INPUT", "", "the luminosity distance"},
      {"How far is a galaxy at z = 2 with H0 = 70, Om = 0.3?", "NEEDS_INPUT", "", "the comoving distance"},
      {"What is the distance to a galaxy at z = 1 with H0 = 70, Om = 0.3?", "NEEDS_INPUT", "",
       "the angular-diameter distance"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

TEST(ReaderWhichResult, WordsThatNameOneResultReadIt) {
  const AskedTarget cases[] = {
      {"What is the separation of two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?", "SOLVED",
       "sep_deg", ""},
      {"What is the position angle between two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?", "SOLVED",
       "pa_deg", ""},
      {"What is the altitude at upper culmination of a star with dec = 20 deg at lat = 50 deg?", "SOLVED",
       "alt_upper_deg", ""},
      {"What is the altitude at lower culmination of a star with dec = 80 deg at lat = 50 deg?", "SOLVED",
       "alt_lower_deg", ""},
      {"What is the lookback time at z = 2 for H0 = 70 and Om = 0.3?", "SOLVED", "t_L_Gyr", ""},
      {"What is the age of the universe at z = 2 for H0 = 70 and Om = 0.3?", "SOLVED", "age_Gyr", ""},
      {"What is the luminosity distance of a galaxy at z = 2 with H0 = 70, Om = 0.3?", "SOLVED", "D_L_Mpc", ""},
      {"What is the magnitude difference of two stars with m1 = 1 and m2 = 3?", "SOLVED", "dm", ""},
      {"What is the combined magnitude of two stars with m1 = 1 and m2 = 3?", "SOLVED", "m", ""},
      // The things a body's value is said of say whose values they are, not which result: not the grazing's
      // "planet's disk" and "stellar limb".
      {"What is the transit depth for a star the size of the Sun with a planet the size of Jupiter?", "SOLVED",
       "depth_ppm", ""},
      {"Calculate the transit depth for a star the size of the Sun and a planet the size of Jupiter.", "SOLVED",
       "depth_ppm", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// A question that must read its target, with the target's value in its own unit, derived by hand.
struct SolvedTarget {
  const char* question;
  const char* target;
  double value;
};

void expect_solved_target(const SolvedTarget& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << a.find("message")->as_string();
  ASSERT_EQ(a.find("target")->as_string(), c.target) << c.question;
  const zu::JsonValue* values = a.find("answer")->find("values");
  ASSERT_NE(values, nullptr) << c.question;
  const auto row = std::find_if(values->items().begin(), values->items().end(),
                                [&](const zu::JsonValue& v) { return v.items()[0].as_string() == c.target; });
  ASSERT_NE(row, values->items().end()) << c.question;
  EXPECT_NEAR(std::stod(row->items()[1].number_text()), c.value, 1e-9 * std::abs(c.value)) << c.question;
}

// Words besides the asked phrase that only one capability's name or topic holds, a verb of its word too
// ("culminate" of culmination, "transit" and "meridian" of a meridian transit), or an "at" after the values that
// qualifies the asked head as a result's meaning does, say which result. Values by hand: the upper culmination
// is 90 - |lat - dec|, the lower |lat + dec| - 90; the azimuth of H = 2 h, dec = 20 deg at lat = 45 deg is
// atan2(-cos dec sin H, sin dec cos lat - cos dec sin lat cos H) = 234.6247441959 deg, from north through east.
TEST(ReaderWhichResult, WordsBesideTheAskedPhraseThatOneCapabilityHoldsSayWhichResult) {
  const SolvedTarget cases[] = {
      {"What is the altitude of Sirius (dec = -16.7 deg) at culmination seen from Paris at lat = 48.9 deg?",
       "alt_upper_deg", 24.4},
      {"At what altitude does a star with dec = 20 deg culminate at lat = 50 deg?", "alt_upper_deg", 60.0},
      {"What is the altitude of a star with dec = 20 deg at culmination at lat = 50 deg?", "alt_upper_deg", 60.0},
      {"What altitude does a star with dec = 20 deg reach at culmination for lat = 50 deg?", "alt_upper_deg", 60.0},
      {"At what altitude does a star with dec = 20 deg transit at lat = 50 deg?", "alt_upper_deg", 60.0},
      {"What is the altitude of a star with dec = 20 deg at lat = 50 deg when it crosses the meridian?",
       "alt_upper_deg", 60.0},
      {"What is the altitude of a star with dec = 20 deg at lat = 50 deg at lower culmination?", "alt_lower_deg",
       -20.0},
      {"What is the azimuth of a star with H = 2 h, dec = 20 deg at lat = 45 deg?", "az_deg", 234.6247441959},
  };
  for (const SolvedTarget& c : cases) expect_solved_target(c);
  // Where no word tells them apart, the altitudes stay named alike.
  expect_target({"What is the altitude of a star with dec = 20 deg at lat = 45 deg?", "NEEDS_INPUT", "",
                 "alt_upper_deg, the altitude at upper culmination, alt_lower_deg, the altitude at lower culmination, "
                 "and alt_deg"});
}

// The asked phrase ends at the verb that ties it to the values ("What distance gives ..."): the distance is
// asked, never the value stated after the verb. d = 1 / p pc, and d = 10^((m - M + 5) / 5) pc.
TEST(ReaderWhichResult, TheAskedPhraseEndsAtTheVerbThatGivesTheValue) {
  const SolvedTarget cases[] = {
      {"What distance gives a parallax of p = 0.1 arcsec?", "d_pc", 10.0},
      {"What distance corresponds to a parallax of p = 0.25 arcsec?", "d_pc", 4.0},
      {"What distance gives a distance modulus for m = 8 and M = 3?", "d_pc", 100.0},
  };
  for (const SolvedTarget& c : cases) expect_solved_target(c);
}

// A result's meaning up to its unit or first formula ("comoving distance" of "comoving distance in Mpc",
// "mass of star 1" of "mass of star 1 in solar masses") and its head word, before any qualifier.
struct ResultWords {
  std::string head;
  std::string quantity;
};

ResultWords result_words(const zu::OutputSpec& out) {
  std::vector<std::string> words;
  std::string w;
  for (const char c : test::lower_ascii(out.meaning) + " ") {
    if (c != ' ') {
      w += c;
      continue;
    }
    const bool word = !w.empty() && std::all_of(w.begin(), w.end(), [](char x) {
      return std::islower(static_cast<unsigned char>(x)) || std::isdigit(static_cast<unsigned char>(x)) || x == '-';
    });
    if (!word || w == "in" || (w.size() == 1 && !std::isdigit(static_cast<unsigned char>(w[0])))) break;
    words.push_back(w);
    w.clear();
  }
  ResultWords out_words;
  for (const std::string& x : words) out_words.quantity += (out_words.quantity.empty() ? "" : " ") + x;
  for (const std::string& x : words) {
    if (x == "at" || x == "of" || x == "per" || x == "from") break;
    out_words.head = x;
  }
  return out_words;
}

bool takes_every_value(const zu::Procedure& proc, const test::SolvedForm& f) {
  return std::all_of(f.assignments.begin(), f.assignments.end(), [&](const test::Assignment& a) {
    return std::any_of(proc.inputs.begin(), proc.inputs.end(), [&](const zu::InputSpec& in) {
      return in.symbol == a.input->symbol && in.kind == a.input->kind;
    });
  });
}

// Whether a result's meaning writes the symbol of a value stated ("age at redshift z"): the value says it.
bool said_by_a_value(const std::string& meaning, const test::SolvedForm& f) {
  const std::string words = " " + test::lower_ascii(meaning) + " ";
  return std::any_of(f.assignments.begin(), f.assignments.end(), [&](const test::Assignment& a) {
    return words.find(" " + test::lower_ascii(a.name) + " ") != std::string::npos;
  });
}

std::string quantity_of_target(const zu::Procedure& proc, const test::Reading& r) {
  const zu::JsonValue* target = r.answer.find("target");
  if (target == nullptr || !target->is_string()) return "";
  for (const zu::OutputSpec& out : proc.outputs)
    if (out.symbol == target->as_string()) return result_words(out).quantity;
  return "";
}

// Every documented question asked by the head word of one of its results' meanings: where another result,
// of its capability or of one that takes every value stated, has a meaning of another quantity with the
// same head, and none is the head alone or said by a value, the head alone is refused; the whole meaning
// names one result and reads it.
TEST(ReaderWhichResultSweep, AHeadSharedByTwoResultsIsRefusedAndTheWholeMeaningReads) {
  const zu::ModelPack& pack = astronomy_model();
  std::set<std::string> asked;
  size_t refused = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    std::map<std::string, std::map<std::string, std::string>> quantities_of_head;  // head: quantity to meaning
    for (const zu::Procedure& p : pack.procedures) {
      if (&p != f.proc && !takes_every_value(p, f)) continue;
      for (const zu::OutputSpec& out : p.outputs) {
        const ResultWords w = result_words(out);
        if (!w.head.empty()) quantities_of_head[w.head].emplace(w.quantity, out.meaning);
      }
    }
    const std::string values = test::values_text(f);
    for (const zu::OutputSpec& out : f.proc->outputs) {
      const ResultWords w = result_words(out);
      const std::map<std::string, std::string>& alike = quantities_of_head[w.head];
      if (w.head.empty() || alike.size() < 2) continue;
      const bool one_named = alike.contains(w.head) || std::any_of(alike.begin(), alike.end(), [&](const auto& q) {
                               return said_by_a_value(q.second, f);
                             });
      if (!one_named && asked.insert(f.proc->key + " " + w.head).second) {
        const std::string q = "What is the " + w.head + " for " + values + "?";
        const test::Reading r = test::read(q, f.assignments[0].input->symbol);
        EXPECT_NE(r.outcome, "SOLVED") << q << ": " << test::shown(r);
        ++refused;
      }
      if (w.quantity == w.head) continue;
      const std::string q = "What is the " + w.quantity + " for " + values + "?";
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      EXPECT_EQ(quantity_of_target(*f.proc, r), w.quantity) << q << ": " << test::shown(r);
    }
  }
  EXPECT_GT(refused, 0u);
}

// Every documented question asked by the head of a result whose meaning qualifies it with "at" ("speed at
// periapsis", "altitude at upper culmination"), the qualifier written after the values: it reads that result, and
// the words are no other quantity's. The head alone stays refused by the sweep above.
TEST(ReaderWhichResultSweep, AQualifierAfterTheValuesSaysWhichResult) {
  std::set<std::string> swept;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string values = test::values_text(f);
    for (const zu::OutputSpec& out : f.proc->outputs) {
      const ResultWords w = result_words(out);
      const size_t at = w.quantity.find(" at ");
      if (at == std::string::npos || w.quantity.substr(0, at) != w.head || said_by_a_value(out.meaning, f)) continue;
      const std::string q = "What is the " + w.head + " for " + values + w.quantity.substr(at) + "?";
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      EXPECT_EQ(quantity_of_target(*f.proc, r), w.quantity) << q << ": " << test::shown(r);
      EXPECT_EQ(zu::json_write(r.answer).find("name another quantity"), std::string::npos) << q << ": " << test::shown(r);
      swept.insert(f.proc->key);
    }
  }
  EXPECT_TRUE(swept.contains("culmination_altitude") && swept.contains("apsis_speeds")) << swept.size();
}

}  // namespace
}  // namespace astronomy
