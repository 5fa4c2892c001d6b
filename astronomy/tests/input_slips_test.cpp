// Slips a user makes with the shipped pack, read and requested: a symbol written in the case of
// another symbol of the same capability, an angle in hours where no astronomer writes hours, and a
// pure number beyond the range in the unit its meaning names. None of them is ever answered with
// a value placed in an input the user did not name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "astronomy/model.h"
#include "base/unicode.h"
#include "pack/pack.h"
#include "pack/units.h"
#include "runtime/json.h"
#include "test_support.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

JsonValue json_of(const std::string& text) {
  auto v = json_read(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? std::move(v).value() : JsonValue{};
}

using test::solved_form;

std::string stated(const JsonValue& v) { return v.is_string() ? v.as_string() : json_write(v); }

// The request of a documented form with one input stated as a text instead.
std::string request_with(std::string_view key, const JsonValue& form, const std::string& name,
                         const std::string& value) {
  JsonObject inputs = form.find("inputs")->members();
  const auto it = std::find_if(inputs.begin(), inputs.end(), [&](const JsonMember& m) { return m.first == name; });
  if (it != inputs.end())
    it->second = json_string(value);
  else
    inputs.push_back({name, json_string(value)});
  return json_write(json_object({{"key", json_string(std::string(key))}, {"inputs", json_object(std::move(inputs))}}));
}

// Two symbols of one capability, inputs or outputs, that differ only in case.
struct CasePair {
  const Procedure* proc;
  std::string input;  // an input of the pair
  std::string other;  // the other symbol, an input or an output
};

std::vector<CasePair> case_pairs(const ModelPack& pack) {
  std::vector<CasePair> pairs;
  for (const Procedure& proc : pack.procedures) {
    std::vector<std::string> symbols;
    for (const InputSpec& in : proc.inputs) symbols.push_back(in.symbol);
    for (const OutputSpec& out : proc.outputs) symbols.push_back(out.symbol);
    for (const InputSpec& in : proc.inputs)
      for (const std::string& s : symbols)
        if (s != in.symbol && to_lower_full(s) == to_lower_full(in.symbol)) pairs.push_back({&proc, in.symbol, s});
  }
  return pairs;
}

TEST(CasePairs, AnInputIsReadOnlyFromItsOwnSymbol) {
  const ModelPack& pack = astronomy_model();
  const std::vector<CasePair> pairs = case_pairs(pack);
  ASSERT_FALSE(pairs.empty()) << "the pack holds no input whose symbol another symbol repeats but for its case";
  for (const CasePair& pair : pairs) {
    const JsonValue* form = solved_form(pack, pair.proc->key, pair.input);
    ASSERT_NE(form, nullptr) << pair.proc->key << " states " << pair.input << " in no solved form";
    const std::string q = form->find("q")->as_string();
    const std::string title = q.substr(0, q.find(':') + 1);
    const JsonObject& inputs = form->find("inputs")->members();
    const auto own = std::find_if(inputs.begin(), inputs.end(), [&](const JsonMember& m) { return m.first == pair.input; });
    ASSERT_NE(own, inputs.end()) << pair.proc->key << " " << pair.input;

    // The other inputs first, then the input of the pair in three ways.
    std::string rest;
    for (const JsonMember& m : inputs)
      if (m.first != pair.input) rest += " " + m.first + " = " + stated(m.second) + ",";
    const std::string where = pair.proc->key + " " + pair.input + "/" + pair.other;
    struct Way {
      std::string question;
      bool binds;
    };
    const Way ways[] = {
        {title + rest + " " + pair.input + " = " + stated(own->second), true},
        {title + rest + " " + pair.other + " = " + stated(own->second), false},
        {title + rest + " and " + pair.other + " of " + stated(own->second), false},
    };
    for (const Way& way : ways) {
      const JsonValue answer = json_of(answer_question(pack, way.question));
      const JsonValue* read = answer.find("inputs");
      const JsonValue* got = read == nullptr ? nullptr : read->find(pair.input);
      if (way.binds) {
        ASSERT_NE(got, nullptr) << where << ": " << way.question;
        EXPECT_EQ(stated(*got), stated(own->second)) << where << ": " << way.question;
        EXPECT_EQ(answer.find("outcome")->as_string(), "SOLVED") << where << ": " << way.question;
      } else {
        EXPECT_EQ(got, nullptr) << where << ": " << way.question << " read " << json_write(answer);
        EXPECT_NE(answer.find("outcome")->as_string(), "SOLVED") << where << ": " << way.question;
      }
    }
  }
}

// The request road: hours of angle for the inputs that take them, and the unit-kind refusal for
// every other angle.
TEST(RequestHours, OnlyHourAnglesAndRightAscensionsTakeHours) {
  const ModelPack& pack = astronomy_model();
  std::set<std::string> hour_inputs;
  for (const Procedure& proc : pack.procedures) {
    const JsonValue* form = solved_form(pack, proc.key);
    ASSERT_NE(form, nullptr) << proc.key;
    for (const InputSpec& in : proc.inputs) {
      if (in.kind != "angle") continue;
      if (in.takes_hours) hour_inputs.insert(in.symbol);
      const JsonValue answer = json_of(solve_request_json(pack, request_with(proc.key, *form, in.symbol, "3 h")));
      const std::string where = proc.key + " " + in.symbol + ": " + json_write(answer).substr(0, 300);
      if (in.takes_hours) {
        // (3 x 15) degrees, whatever the procedure then makes of it.
        const JsonValue* si = answer.find("si");
        ASSERT_NE(si, nullptr) << where;
        bool seen = false;
        for (const JsonValue& pair : si->items())
          if (pair.items()[0].as_string() == in.symbol) {
            EXPECT_EQ(test::parse_double(pair.items()[1].number_text()), 0.7853981633974483) << where;
            seen = true;
          }
        EXPECT_TRUE(seen) << where;
      } else {
        EXPECT_EQ(answer.find("outcome")->as_string(), "INVALID_INPUT") << where;
        EXPECT_EQ(answer.find("message")->as_string(),
                  in.symbol + " is an angle: its unit must be like rad, not 'h'.")
            << where;
      }
    }
  }
  EXPECT_EQ(hour_inputs, (std::set<std::string>{"H", "ra1", "ra2"}));

  const JsonValue culmination = json_of(
      solve_request_json(pack, R"({"key":"culmination_altitude","inputs":{"dec":"3 h","lat":"45 deg"}})"));
  EXPECT_EQ(culmination.find("message")->as_string(), "dec is an angle: its unit must be like rad, not 'h'.");
  const JsonValue altaz = json_of(
      solve_request_json(pack, R"({"key":"altaz_from_hadec","inputs":{"H":"2 h","dec":"10 deg","lat":"45 deg"}})"));
  EXPECT_EQ(altaz.find("outcome")->as_string(), "SOLVED") << json_write(altaz);
  EXPECT_EQ(test::parse_double(altaz.find("si")->items()[0].items()[1].number_text()), 0.5235987755982988);
}

// A pure number stated in the unit its meaning ends with meets the same range as any number.
TEST(RequestRange, ANumberInItsMeaningsUnitBeyondTheRangeIsRefused) {
  const ModelPack& pack = astronomy_model();
  size_t seen = 0;
  for (const Procedure& proc : pack.procedures) {
    const JsonValue* form = solved_form(pack, proc.key);
    ASSERT_NE(form, nullptr) << proc.key;
    for (const InputSpec& in : proc.inputs) {
      const std::optional<std::string_view> unit = unit_ending_meaning(in.meaning);
      if (!unit) continue;
      ++seen;
      for (const std::string sign : {"", "-"}) {
        const std::string value = sign + "1e400 " + std::string(*unit);
        const std::string text = solve_request_json(pack, request_with(proc.key, *form, in.symbol, value));
        const JsonValue answer = json_of(text);
        EXPECT_EQ(answer.find("outcome")->as_string(), "INVALID_INPUT") << text;
        EXPECT_EQ(answer.find("message")->as_string(),
                  in.symbol + "='" + value + "' is beyond the range of numbers this program computes with.")
            << text;
        EXPECT_EQ(text.find("null]"), std::string::npos) << text;
      }
    }
  }
  EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace astronomy
