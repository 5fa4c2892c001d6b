// A word that no closed list and no text of the pack knows is read by no rule: before a thing word it
// does not describe that thing, and inside the asked phrase it makes the phrase unfit. The question is
// refused and the message names the word; a word that a closed list knows ("a parking orbit") or that
// the capability's own texts give a result ("the first burn") reads as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ask/ask_read.h"
#include "ask/ask_search.h"
#include "astronomy/model.h"
#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::Asked;
using test::AskedTarget;
using test::expect_read;
using test::expect_target;

TEST(ReaderUnknownWords, AWordNoListKnowsBeforeAThingWordAsksForNoResult) {
  const char* rows[][2] = {
      {"What is the delta-v of the apogee burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'apogee'"},
      {"What is the delta-v of the last burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'last'"},
      {"What is the delta-v of the perigee burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'perigee'"},
      {"What is the delta-v of the injection burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'injection'"},
      {"What is the delta-v of the insertion burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'insertion'"},
      {"What is the delta-v of the circularization burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'circularization'"},
      {"What is the delta-v of the braking burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'braking'"},
      {"Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth. What is the delta-v of the apogee burn?", "'apogee'"},
      {"What is the semi-major axis of the outer orbit in a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'outer'"},
      {"What is the round-trip transfer time of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'round-trip'"},
      {"What is the departure burn from a decaying orbit of r = 6678 km around M = 1 Mearth?", "'decaying'"},
      {"What is the pixel scale of a binned pixel with f = 2000 mm and p = 3.76 um?", "'binned'"},
      // A verb after "how long does ..." is read from the list of such verbs only.
      {"How long does the transfer wobble with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "'wobble'"},
  };
  for (const auto& row : rows) expect_target({row[0], "NEEDS_INPUT", "", row[1]});
}

// A circular orbit named by a word of the list that says which circular orbit is meant is that orbit,
// never the transfer ellipse; the capability's own words for its results keep asking for them.
TEST(ReaderUnknownWords, WordsThatSayWhichOrbitOrBurnIsMeant) {
  const AskedTarget cases[] = {
      {"What is the semi-major axis of the parking orbit in a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and "
       "M = 1 Mearth?",
       "NEEDS_INPUT", "", "parking orbit"},
      {"What is the semi-major axis of the geostationary orbit in a Hohmann transfer with r1 = 6678 km, r2 = 42164 km "
       "and M = 1 Mearth?",
       "NEEDS_INPUT", "", "geostationary orbit"},
      {"What is the semi-major axis of the transfer orbit in a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and "
       "M = 1 Mearth?",
       "SOLVED", "a_transfer", ""},
      {"What is the delta-v of the first burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?",
       "SOLVED", "dv1", ""},
      {"What is the delta-v of the arrival burn of a Hohmann transfer with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?",
       "SOLVED", "dv2", ""},
      {"What departure burn is needed from a parking orbit with r = 6678 km around Earth with M = 1 Mearth?", "SOLVED",
       "dv", ""},
      {"Hohmann transfer from a parking orbit with r1 = 6678 km to a geostationary orbit with r2 = 42164 km around "
       "Earth with M = 1 Mearth",
       "SOLVED", "dv", ""},
      {"How long does the transfer take with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "SOLVED", "t_days", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// Readings that two rules met on: each reads with every stated value, or is refused with the words named.
TEST(ReaderUnknownWords, ReadingsWhereTwoRulesMeet) {
  const Asked cases[] = {
      {"What is the equilibrium temperature of the Earth with T_star = 5772 K, R_star = 1 Rsun, a = 1 au and A = 0.3?",
       "SOLVED", "T_star", "\"5772 K\"", ""},
      {"Light-gathering power: the second telescope has an aperture of 200 mm and the first an aperture of 50 mm",
       "SOLVED", "D1", "\"50 mm\"", ""},
      {"Light-gathering power: the second telescope has an aperture of 200 mm and the first an aperture of 50 mm",
       "SOLVED", "D2", "\"200 mm\"", ""},
      {"Combined magnitude of two stars, the one with m1 = 1 and the one with m2 = 6", "SOLVED", "m2", "6.0", ""},
      {"Hohmann transfer: r1 = 6678 km the initial orbit and r2 = 42164 km the final one, M = 1 Mearth", "SOLVED", "r2",
       "\"42164 km\"", ""},
      {"What is the Schwarzschild radius of a black hole with a companion of M = 10 Msun?", "NEEDS_INPUT", "M", "-",
       "'a companion'"},
      {"Radiation-dominated universe at z = 1000 with H0 = 70 and Om = 0.3, what is its age at that redshift?",
       "NEEDS_INPUT", "z", "1000.0", "'Radiation-dominated'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Every capability, every thing word its table gives, and every asked phrase: a word the pack does not
// know before the thing word, or inside the asked phrase, is refused by name.
TEST(ReaderUnknownWords, SweepAnUnknownWordBeforeEveryThingAndInsideEveryAskedPhrase) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const zu::Procedure& proc = *f.proc;
    const std::string result = test::primary_result_words(proc);
    if (result.empty()) continue;
    const std::string values = test::values_text(f);
    std::vector<std::string> things;
    for (const test::ThingsRow& row : test::capability_things_table())
      if (proc.key == row.key) {
        things.push_back(std::string(row.subject).substr(4));
        for (const auto& [symbol, thing] : row.inputs)
          if (std::string_view(thing).starts_with("the ") &&
              std::find(things.begin(), things.end(), std::string(thing).substr(4)) == things.end())
            things.push_back(std::string(thing).substr(4));
      }
    for (const char* unknown : {"wobbly", "decaying"}) {
      std::vector<std::string> questions{"What is the " + std::string(unknown) + " " + result + " with " + values + "?"};
      for (const std::string& thing : things)
        if (thing.find(' ') == std::string::npos && !thing.starts_with("two"))
          questions.push_back("What is the " + result + " of the " + unknown + " " + thing + " with " + values + "?");
      for (const std::string& q : questions) {
        auto read = zu::json_read(test::answered(q));
        ASSERT_TRUE(read.ok()) << q;
        const std::string message = read.value().find("message")->as_string();
        EXPECT_NE(read.value().find("outcome")->as_string(), "SOLVED") << q;
        EXPECT_NE(message.find(std::string("'") + unknown + "'"), std::string::npos) << q << ": " << message;
      }
    }
  }
}

// After "does", the verb at the clause's end is read where a list or the pack knows it; one no list knows
// ("zorble") is left unread and refuses, in every capability's first documented question.
TEST(ReaderUnknownWords, AVerbAfterDoesIsReadOnlyWhereAListKnowsIt) {
  const Asked rows[] = {
      {"At what airmass does a star with zen = 60 deg zorble?", "NEEDS_INPUT", "zen", "\"60 deg\"", "'zorble'"},
      {"At what airmass does a star with zen = 60 deg rise?", "SOLVED", "zen", "\"60 deg\"", ""},
      {"How long does a star with dec = 20 deg at lat = 45 deg zorble?", "NEEDS_INPUT", "lat", "\"45 deg\"",
       "'zorble'"},
  };
  for (const Asked& c : rows) expect_read(c);
  // (A word after a choice's value is read with the value: "particle = proton zorble".)
  const zu::ModelPack& pack = astronomy_model();
  const auto index = zu::ask_index_for_model(pack);
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string result = test::primary_result_words(*f.proc);
    if (result.empty() || std::any_of(f.assignments.begin(), f.assignments.end(),
                                      [](const test::Assignment& a) { return !a.input->choices.empty(); }))
      continue;
    const std::string start = "What " + result + " does the object with " + test::values_text(f) + " ";
    for (const char* verb : {"zorble", "take", "rise", "look", "appear", "cause", "collect"}) {
      const std::string q = start + verb + "?";
      const zu::CandidateReading r = zu::read_procedure_candidate(pack, *index, *f.proc, zu::question_tokens(q));
      const bool named = std::any_of(r.doubts.begin(), r.doubts.end(), [&](const std::string& d) {
        return d.find(std::string("'") + verb + "'") != std::string::npos;
      });
      EXPECT_EQ(named, verb == std::string_view("zorble")) << q;
    }
  }
}

}  // namespace
}  // namespace astronomy
