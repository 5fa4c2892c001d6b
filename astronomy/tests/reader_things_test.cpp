// The things of each capability, and the question's things mapped one to one onto them: a thing
// whose values belong to two of the capability's things, two things that can only be one of them,
// and a thing whose sort or link fits none are refused; each value stated of its own thing reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "ask_things.h"
#include "astronomy/model.h"
#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// The reader's model of every capability's things is the table's.
TEST(CapabilityThings, EveryCapabilityHasTheThingsOfTheTable) {
  const zu::ModelPack& pack = astronomy_model();
  ASSERT_EQ(test::capability_things_table().size(), pack.procedures.size());
  for (const zu::Procedure& proc : pack.procedures) {
    const zu::CapabilityThings things = zu::capability_things(proc);
    const auto row = std::find_if(test::capability_things_table().begin(), test::capability_things_table().end(),
                                  [&](const test::ThingsRow& r) { return proc.key == r.key; });
    ASSERT_NE(row, test::capability_things_table().end()) << proc.key;
    EXPECT_EQ(zu::capability_thing_text(things.things[0]), row->subject) << proc.key;
    ASSERT_EQ(row->inputs.size(), proc.inputs.size()) << proc.key;
    for (const zu::CapabilityThing& thing : things.things) {
      if (thing.whole == zu::kNoCapabilityThing) continue;
      EXPECT_TRUE(test::part_in_table(proc, zu::capability_thing_text(thing),
                                      zu::capability_thing_text(things.things[thing.whole])))
          << proc.key << ": " << zu::capability_thing_text(thing);
    }
    for (const test::PartRow& part : test::capability_parts_table()) {
      if (proc.key != part.key) continue;
      EXPECT_TRUE(std::any_of(things.things.begin(), things.things.end(), [&](const zu::CapabilityThing& x) {
        return zu::capability_thing_text(x) == part.part && x.whole != zu::kNoCapabilityThing &&
               zu::capability_thing_text(things.things[x.whole]) == part.whole;
      })) << proc.key << ": " << part.part;
    }
    for (size_t i = 0; i < proc.inputs.size(); ++i) {
      EXPECT_EQ(proc.inputs[i].symbol, row->inputs[i].first) << proc.key;
      const size_t c = things.input_thing[i];
      const std::string got = c == zu::kNoCapabilityThing ? "" : zu::capability_thing_text(things.things[c]);
      EXPECT_EQ(got, row->inputs[i].second) << proc.key << " " << proc.inputs[i].symbol;
    }
  }
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words that name a thing in a meaning: its word, its adjective, and the quantities only it has.
std::vector<std::string> words_naming(const std::string& thing) {
  if (thing == "star") return {"star", "stellar"};
  if (thing == "orbit") return {"orbit", "orbital", "period", "eccentricity", "inclination", "semi-major"};
  if (thing == "observer") return {"observer", "latitude", "longitude"};
  if (thing == "universe") return {"hubble", "density parameter"};
  if (thing == "field") return {"field"};
  if (thing == "central body") return {"central body"};
  return {thing};
}

// The table as the meanings say it: an input of another thing than the subject names that thing,
// with its label ("star 1", "the first star", "the initial orbit"); an input of the subject names
// none of the capability's other things; an input of no thing is a date or a choice.
TEST(CapabilityThings, TheTableReadsAsTheMeaningsSay) {
  const zu::ModelPack& pack = astronomy_model();
  for (const test::ThingsRow& row : test::capability_things_table()) {
    const zu::Procedure* proc = zu::find_procedure(pack, row.key);
    ASSERT_NE(proc, nullptr) << row.key;
    for (const auto& [symbol, thing] : row.inputs) {
      const zu::InputSpec* in = test::input_of(*proc, symbol);
      ASSERT_NE(in, nullptr) << row.key << " " << symbol;
      const std::string meaning = lower(in->meaning);
      const std::string where = std::string(row.key) + " " + symbol + ": " + in->meaning;
      if (std::string_view(thing).empty()) {
        EXPECT_TRUE(in->type == "choice" || meaning.find("date") != std::string::npos ||
                    meaning.find(symbol) == 0)
            << where;
        continue;
      }
      std::string name = std::string(thing).starts_with("the ") ? std::string(thing).substr(4) : std::string(thing);
      if (name.size() > 2 && name[name.size() - 2] == ' ' && std::isdigit(static_cast<unsigned char>(name.back()))) {
        const char label = name.back();
        name.resize(name.size() - 2);
        const bool labelled = meaning.find(name + " " + label) != std::string::npos ||
                              meaning.find(label == '1' ? "first" : "second") != std::string::npos ||
                              meaning.find(label == '1' ? "initial" : "final") != std::string::npos;
        EXPECT_TRUE(labelled) << where;
      }
      if (thing == std::string_view(row.subject)) {
        // What the quantity is measured from, at right angles to, or given in names no thing of it.
        std::string own = meaning;
        for (const char* cut : {" from ", " perpendicular to ", " in "})
          if (const size_t at = own.find(cut); at != std::string::npos) own.resize(at);
        for (const auto& [other_symbol, other] : row.inputs) {
          const std::string other_thing = std::string_view(other).starts_with("the ") ? std::string(other).substr(4) : other;
          if (other_thing.empty() || other == std::string_view(row.subject) || other_thing == "orbit") continue;
          for (const std::string& w : words_naming(other_thing))
            EXPECT_EQ(own.find(w), std::string::npos) << where << " names " << other_thing;
        }
        continue;
      }
      const std::vector<std::string> words = words_naming(name);
      EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                              [&](const std::string& w) { return meaning.find(w) != std::string::npos; }))
          << where << " does not name " << thing;
    }
  }
}

}  // namespace
}  // namespace astronomy
