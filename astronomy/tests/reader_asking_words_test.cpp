// A student's plain asking words read the result they ask for: "how far apart" a separation, "how many
// particles" a count, "how big" a size or, where the capability gives none, a radius, the whole name with its
// qualifier ("the delta-v of a combined plane change"), and the things of a pair in the plural each one's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;

TEST(ReaderAskingWords, PlainAskingWordsReadTheResultTheyAsk) {
  const AskedTarget cases[] = {
      {"How far apart on the sky are two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?", "SOLVED",
       "sep_deg", ""},
      {"How far apart are the two objects with ra1 = 0 h, dec1 = 0 deg, ra2 = 1 h, dec2 = 10 deg?", "SOLVED",
       "sep_deg", ""},
      {"How many particles are there in a Debye sphere of a plasma with T = 8000 K and n = 1e5 m^-3?", "SOLVED", "N_D",
       ""},
      {"How big is a star with L = 10 Lsun and T = 8000 K?", "SOLVED", "R", ""},
      {"How large is a star with L = 10 Lsun and T = 8000 K?", "SOLVED", "R", ""},
      {"What is the delta-v of a combined plane change with v1 = 7.7 km/s, v2 = 7.7 km/s and di = 28.5 deg?",
       "SOLVED", "dv", ""},
      {"What is the time of flight for M = 1 Msun, a = 1 au, e = 0.0167, nu1 = 0 deg, nu2 = 90 deg?", "SOLVED", "dt",
       ""},
      // The stars of the binary, as the two stars, ask each star's mass: the first's leads.
      {"What are the masses of the stars of the visual binary Sirius with P = 50 yr, a1 = 13.5 au and a2 = 6.5 au?",
       "SOLVED", "M1_Msun", ""},
      {"What are the masses of the two stars of a binary with P = 50.1 yr, a1 = 6.4 au and a2 = 13.4 au?", "SOLVED",
       "M1_Msun", ""},
      // "How many times brighter" asks a ratio: the brightening, a difference in magnitudes, does not contest it.
      {"How many times brighter is star 1 than star 2 with m1 = 1 and m2 = 3?", "SOLVED", "ratio", ""},
      // One mass of the stars is either star's.
      {"What is the mass of the stars with P = 50 yr, a1 = 13.5 au and a2 = 6.5 au?", "NEEDS_INPUT", "",
       "say which one it asks for"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// The separation of (15 deg, 10 deg) and (30 deg, 20 deg) by the haversine formula: 17.584022846614538 deg.
TEST(ReaderAskingWords, HowFarApartGivesTheSeparation) {
  auto read = zu::json_read(
      test::answered("How far apart on the sky are two stars at ra1 = 1 h, dec1 = 10 deg, ra2 = 2 h, dec2 = 20 deg?"));
  ASSERT_TRUE(read.ok());
  const zu::JsonValue* answer = read.value().find("answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_NEAR(std::stod(answer->find("value")->number_text()), 17.584022846614538, 1e-9);
}

// Each "how" asks its quantity of every capability: a capability giving a result of that quantity reads it, and
// none reads another result for it.
TEST(ReaderAskingWordsSweep, AHowWordReadsItsQuantityOrNothing) {
  struct How {
    const char* asking;
    std::vector<std::string> words;  // a word of the meaning of a result it asks
  };
  const How hows[] = {
      {"How far apart are the two for ", {"separation"}},
      {"How many particles are there for ", {"particles"}},
      {"How big is it for ", {"size", "radius", "diameter"}},
  };
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    for (const How& how : hows) {
      std::vector<std::string> fitting;
      for (const zu::OutputSpec& out : f.proc->outputs)
        if (std::any_of(how.words.begin(), how.words.end(),
                        [&](const std::string& w) { return out.meaning.find(w) != std::string::npos; }))
          fitting.push_back(out.symbol);
      const std::string q = how.asking + test::values_text(f) + "?";
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      if (r.outcome != "SOLVED" || r.answer.find("capability")->as_string() != f.proc->key) continue;
      const std::string target = r.answer.find("target")->as_string();
      EXPECT_NE(std::find(fitting.begin(), fitting.end(), target), fitting.end()) << q << ": " << target;
      ++read;
    }
  }
  EXPECT_GT(read, 0u);
}

}  // namespace
}  // namespace astronomy
