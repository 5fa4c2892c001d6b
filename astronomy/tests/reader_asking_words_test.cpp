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
      // A clause describing the star states its parallax; the how words ask the distance.
      {"How many light years away is a star whose parallax is p = 0.38 arcsec?", "SOLVED", "d_ly", ""},
      {"How many light years away is a star that has p = 0.38 arcsec?", "SOLVED", "d_ly", ""},
      {"How many parsecs away is a star which has a parallax of p = 0.38 arcsec?", "SOLVED", "d_pc", ""},
      {"How far away is a star whose parallax is p = 0.38 arcsec?", "SOLVED", "d_pc", ""},
      // With no how words, the clause's words are the asking ones.
      {"What is a star whose parallax is p = 0.38 arcsec?", "SOLVED", "p_arcsec", ""},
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

// 1 pc / 0.38 in light years: 3.0856775814913673e16 m / 0.38 / 9460730472580800 m.
TEST(ReaderAskingWords, AWhoseClauseGivesTheDistanceInLightYears) {
  auto read = zu::json_read(test::answered("How many light years away is a star whose parallax is p = 0.38 arcsec?"));
  ASSERT_TRUE(read.ok());
  const zu::JsonValue* answer = read.value().find("answer");
  ASSERT_NE(answer, nullptr);
  // The card's values are [symbol, value, unit].
  const zu::JsonValue* d_ly = nullptr;
  for (const zu::JsonValue& v : answer->find("values")->items())
    if (v.items()[0].as_string() == "d_ly") d_ly = &v.items()[1];
  ASSERT_NE(d_ly, nullptr);
  EXPECT_NEAR(std::stod(d_ly->number_text()), 8.583062571493246, 1e-9);
}

// A clause describing the thing asked of ("a star whose parallax is p = ...") states a value: over every
// capability, the input's name in the clause contests no result the how words ask (no "alike" refusal), and where
// the capability reads, it reads what it reads with "with"; a unit no result is given in still reads none.
TEST(ReaderAskingWordsSweep, AWhoseClauseStatesAValueTheHowWordsDoNotAsk) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    std::vector<std::string> asking = {"How far away is", "How big is", "How hot is", "How old is", "How long is"};
    for (const zu::OutputSpec& o : f.proc->outputs)
      for (const char* tail : {" is", " away is"})
        if (!o.unit.empty()) asking.push_back("How many " + o.unit + tail);
    const test::Assignment& first = f.assignments[0];
    // The input's name without whose it is ("diameter" of "diameter of the object"), which says another thing.
    std::string meaning = first.input->meaning.substr(0, first.input->meaning.find(" ("));
    meaning = meaning.substr(0, meaning.find(" of "));
    std::string rest;
    for (size_t i = 1; i < f.assignments.size(); ++i)
      rest += (rest.empty() ? ", with " : ", ") + f.assignments[i].name + " = " + f.assignments[i].value;
    const std::string whose = " a star whose " + meaning + " is " + first.name + " = " + first.value + rest + "?";
    for (const std::string& how : asking) {
      const test::Reading with = test::read(how + " a star with " + test::values_text(f) + "?", first.input->symbol);
      if (with.outcome != "SOLVED" || with.answer.find("capability")->as_string() != f.proc->key) continue;
      const test::Reading r = test::read(how + whose, first.input->symbol);
      EXPECT_EQ(r.answer.find("message")->as_string().find("alike"), std::string::npos) << how + whose;
      if (r.outcome != "SOLVED" || r.answer.find("capability")->as_string() != f.proc->key) continue;
      EXPECT_EQ(r.answer.find("target")->as_string(), with.answer.find("target")->as_string()) << how + whose;
      ++read;
    }
    if (std::none_of(f.proc->outputs.begin(), f.proc->outputs.end(),
                     [](const zu::OutputSpec& o) { return o.kind == "mass" || o.unit == "Msun"; })) {
      const std::string q = "How many Msun is" + whose;
      EXPECT_NE(test::read(q, first.input->symbol).outcome, "SOLVED") << q;
    }
  }
  EXPECT_GT(read, 0u);
}

}  // namespace
}  // namespace astronomy
