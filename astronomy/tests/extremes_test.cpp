// Every input of every capability at the edges of the double range, through the engine's request
// entry: a stated value beyond the range is refused by name, and every other value is either
// answered with finite numbers or refused by the procedure (or by the range of its result),
// never with an internal error and never solved without a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "test_support.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

const std::string kRangeTail = " is beyond the range of numbers this program computes with.";

std::string digits_5000() { return "1" + std::string(4999, '7'); }

// One stated value: its JSON text, whether it lies beyond the double range, and how a message
// writes it when it does.
struct EdgeValue {
  std::string json;
  bool beyond;
  std::string shown;
};

std::vector<EdgeValue> edge_values() {
  const std::string digits = digits_5000();
  const std::string cut = digits.substr(0, 80) + "\u2026";
  return {
      {"0", false, ""},
      {"-0", false, ""},
      {"-0.0", false, ""},
      {"1e-320", false, ""},
      {"-1e-320", false, ""},
      {"1e308", false, ""},
      {"-1e308", false, ""},
      {"\"1e400\"", true, "'1e400'"},
      {"\"-1e400\"", true, "'-1e400'"},
      {"1e400", true, "1e400"},
      {"-1e400", true, "-1e400"},
      {"\"" + digits + "\"", true, "'" + cut + "'"},
      {digits, true, cut},
  };
}

using test::solved_form;

// Its stated inputs.
JsonObject solved_inputs(const ModelPack& pack, std::string_view key) {
  const JsonValue* form = solved_form(pack, key);
  return form == nullptr ? JsonObject{} : form->find("inputs")->members();
}

std::string request_text(std::string_view key, JsonObject inputs, std::string_view name, const std::string& value) {
  JsonValue stated = json_read(value).value();
  bool replaced = false;
  for (JsonMember& m : inputs) {
    if (m.first == name) {
      m.second = stated;
      replaced = true;
    }
  }
  if (!replaced) inputs.push_back({std::string(name), stated});
  return json_write(json_object({{"key", json_string(std::string(key))}, {"inputs", json_object(std::move(inputs))}}));
}

// Every number of a solved answer's outputs is finite; a null is a number that was not.
bool all_finite(const JsonValue& v) {
  switch (v.kind()) {
    case JsonKind::Null: return false;
    case JsonKind::Number: return std::isfinite(test::parse_double(v.number_text()));
    case JsonKind::Array: return std::all_of(v.items().begin(), v.items().end(), all_finite);
    case JsonKind::Object:
      return std::all_of(v.members().begin(), v.members().end(),
                         [](const JsonMember& m) { return all_finite(m.second); });
    case JsonKind::Bool:
    case JsonKind::String: break;
  }
  return true;
}

TEST(EdgeValues, EveryInputOfEveryCapability) {
  const ModelPack& pack = astronomy_model();
  ASSERT_EQ(pack.procedures.size(), 67u);
  for (const Procedure& proc : pack.procedures) {
    const JsonObject base = solved_inputs(pack, proc.key);
    ASSERT_FALSE(base.empty()) << proc.key;
    for (const InputSpec& input : proc.inputs) {
      for (const EdgeValue& edge : edge_values()) {
        const std::string request = request_text(proc.key, base, input.symbol, edge.json);
        const std::string text = solve_request_json(pack, request);
        const JsonValue answer = json_read(text).value();
        const std::string outcome = answer.find("outcome")->as_string();
        const std::string message = answer.find("message")->as_string();
        const std::string where =
            proc.key + " " + input.symbol + "=" + edge.json.substr(0, 30) + ": " + text.substr(0, 400);
        if (input.type == "choice") {
          EXPECT_EQ(outcome, "INVALID_INPUT") << where;
          EXPECT_TRUE(message.starts_with(input.symbol + ": one of ")) << where;
          continue;
        }
        if (edge.beyond) {
          EXPECT_EQ(outcome, "INVALID_INPUT") << where;
          EXPECT_EQ(message, input.symbol + "=" + edge.shown + kRangeTail) << where;
          continue;
        }
        if (outcome == "SOLVED") {
          const JsonValue* values = answer.find("values");
          ASSERT_NE(values, nullptr) << where;
          for (const JsonValue& row : values->items()) {
            EXPECT_TRUE(all_finite(row.items()[1])) << where;
            if (row.items()[0].as_string() == proc.primary) {
              EXPECT_EQ(answer.find("value")->is_number(), row.items()[1].is_number()) << where;
            }
          }
        } else {
          EXPECT_EQ(outcome, "INVALID_INPUT") << where;
          // The procedure's refusal (or the range of its result), or the declared type's.
          EXPECT_TRUE(message.starts_with(proc.name + ": ") || message.starts_with(input.symbol + ": "))
              << where;
        }
      }
    }
  }
}

// The value as a question writes it: the number's text, and the unit of the documented value
// it stands in for ("7.68 pc" -> "1e-320 pc").
std::string written(const JsonValue& documented, const std::string& number) {
  if (!documented.is_string()) return number;
  const std::string& text = documented.as_string();
  const size_t blank = text.find(' ');
  return blank == std::string::npos ? number : number + text.substr(blank);
}

// "<title>: a = 1, b = 2 pc" from a documented question's title and a set of stated inputs.
std::string question_text(const JsonValue& form, const JsonObject& inputs) {
  const std::string q = form.find("q")->as_string();
  std::string text = q.substr(0, q.find(':')) + ":";
  for (size_t i = 0; i < inputs.size(); ++i) {
    const JsonValue& v = inputs[i].second;
    text += (i ? ", " : " ") + inputs[i].first + " = " + (v.is_string() ? v.as_string() : json_write(v));
  }
  return text;
}

// The same edge values asked in words: the question reads the value as written and gives the
// request road's own answer for it, whatever that is.
TEST(EdgeValues, AskedInWordsGiveTheRequestAnswer) {
  const ModelPack& pack = astronomy_model();
  for (const Procedure& proc : pack.procedures) {
    const JsonValue* form = solved_form(pack, proc.key);
    ASSERT_NE(form, nullptr) << proc.key;
    const JsonObject base = form->find("inputs")->members();
    for (const JsonMember& stated : base) {
      const auto spec = std::find_if(proc.inputs.begin(), proc.inputs.end(),
                                     [&](const InputSpec& in) { return in.symbol == stated.first; });
      if (spec == proc.inputs.end() || spec->type == "choice") continue;
      for (const EdgeValue& edge : edge_values()) {
        // Words carry no quotes: "1e400" and 1e400 are one question, read as the text written.
        const bool quoted = edge.json.front() == '"';
        std::string number = quoted ? edge.json.substr(1, edge.json.size() - 2) : edge.json;
        if (!quoted && edge.beyond) continue;
        // A question is at most 2000 characters: 400 digits lie as far beyond the range.
        if (number.size() > 400) number.resize(400);
        JsonObject inputs = base;
        for (JsonMember& m : inputs)
          if (m.first == stated.first) {
            const std::string text = written(stated.second, number);
            m.second = stated.second.is_string() || edge.beyond ? json_string(text) : json_read(number).value();
          }
        const std::string question = question_text(*form, inputs);
        const JsonValue read = json_read(answer_question(pack, question)).value();
        const JsonValue direct = json_read(solve_request_json(
            pack, json_write(json_object({{"key", json_string(proc.key)}, {"inputs", json_object(inputs)}}))))
                                     .value();
        const std::string where = question.substr(0, 160);
        const JsonValue* answer = read.find("answer");
        ASSERT_NE(answer, nullptr) << where << ": " << json_write(read).substr(0, 400);
        EXPECT_EQ(json_write(*answer->find("outcome")), json_write(*direct.find("outcome"))) << where;
        EXPECT_EQ(json_write(*answer->find("message")), json_write(*direct.find("message"))) << where;
        const JsonValue* values = answer->find("values");
        const JsonValue* direct_values = direct.find("values");
        EXPECT_EQ(values ? json_write(*values) : "", direct_values ? json_write(*direct_values) : "") << where;
      }
    }
  }
}

}  // namespace
}  // namespace astronomy
