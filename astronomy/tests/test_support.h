// Helpers of the model's tests: input maps and outcomes of the native solver, and requests
// through the engine's request entry with their answers read back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "runtime/native.h"
#include "test_tables.h"
#include "zu/engine.h"

namespace astronomy::test {

// The inputs of a worked example written solve('key', a=1, b='2 m'), in order, as the texts
// written ("1", "2 m").
inline std::vector<std::pair<std::string, std::string>> example_inputs(std::string_view example) {
  std::vector<std::pair<std::string, std::string>> inputs;
  size_t i = example.find('\'', example.find('\'') + 1) + 1;
  while (true) {
    const size_t comma = example.find(", ", i);
    if (comma == std::string_view::npos) break;
    const size_t eq = example.find('=', comma);
    std::string name(example.substr(comma + 2, eq - comma - 2));
    size_t end;
    std::string value;
    if (example[eq + 1] == '\'') {
      end = example.find('\'', eq + 2);
      value = std::string(example.substr(eq + 2, end - eq - 2));
      ++end;
    } else {
      end = example.find_first_of(",)", eq + 1);
      value = std::string(example.substr(eq + 1, end - eq - 1));
    }
    inputs.emplace_back(std::move(name), std::move(value));
    i = end;
  }
  return inputs;
}

inline zu::InputMap number_inputs(std::initializer_list<std::pair<const char*, double>> values) {
  zu::InputMap map;
  for (const auto& [name, x] : values) map.set(name, zu::CoercedInput::number(x));
  return map;
}

// The double of a JSON output value; null stands for a value that is not finite.
inline std::optional<double> json_double(const zu::JsonValue& v) {
  if (!v.is_number()) return std::nullopt;
  return parse_double(v.number_text());
}

// The solved outputs as (name, double or nothing for null), or nothing when not solved.
inline std::optional<std::vector<std::pair<std::string, std::optional<double>>>> solved_numbers(
    const zu::NativeOutcome& outcome) {
  const auto* solved = std::get_if<zu::NativeSolved>(&outcome);
  if (solved == nullptr) return std::nullopt;
  std::vector<std::pair<std::string, std::optional<double>>> out;
  for (const zu::SolvedOutput& o : solved->outputs) out.emplace_back(o.symbol, json_double(o.value));
  return out;
}

inline std::string outcome_text(const zu::NativeOutcome& outcome) {
  if (std::holds_alternative<zu::NativeNone>(outcome)) return "None";
  if (const auto* invalid = std::get_if<zu::NativeInvalid>(&outcome)) return "Invalid: " + invalid->message;
  const auto& solved = std::get<zu::NativeSolved>(outcome);
  std::string out = "Solved (residual " + std::to_string(solved.residual) + "):";
  for (const zu::SolvedOutput& o : solved.outputs) out += " " + o.symbol + "=" + zu::json_write(o.value);
  return out;
}

// One capability request answered by the engine: the answer as written and as read back.
struct RequestAnswer {
  zu::JsonValue answer;  // null when the text is not JSON
  std::string text;

  // The answer's outcome code, or the empty text when it has none.
  std::string outcome() const {
    const zu::JsonValue* outcome = answer.find("outcome");
    return outcome == nullptr || !outcome->is_string() ? "" : outcome->as_string();
  }
  // The answer's message, or nothing when it has no message text.
  std::optional<std::string> message() const {
    const zu::JsonValue* message = answer.find("message");
    if (message == nullptr || !message->is_string()) return std::nullopt;
    return message->as_string();
  }
  // The answer's [name, value] rows, or null when it has none.
  const zu::JsonValue* values() const {
    const zu::JsonValue* values = answer.find("values");
    return values != nullptr && values->is_array() ? values : nullptr;
  }
  // The value of the row of that name, or null.
  const zu::JsonValue* value(std::string_view name) const {
    const zu::JsonValue* rows = values();
    if (rows == nullptr) return nullptr;
    for (const zu::JsonValue& row : rows->items())
      if (row.items()[0].as_string() == name) return &row.items()[1];
    return nullptr;
  }
};

// Sends {"key": key, "inputs": inputs} through the request entry of the embedded model; inputs is
// JSON text (an object, or a list of [name, value] pairs). A test failure when the answer is not
// JSON.
inline RequestAnswer request(std::string_view key, std::string_view inputs) {
  const std::string text = zu::solve_request_json(
      astronomy_model(), R"({"key": ")" + std::string(key) + R"(", "inputs": )" + std::string(inputs) + "}");
  auto answer = zu::json_read(text);
  EXPECT_TRUE(answer.ok()) << text;
  return {answer.ok() ? std::move(answer).value() : zu::JsonValue{}, text};
}

// The first documented question of the key that the engine solves, and that states the input
// when one is named; null when there is none.
inline const zu::JsonValue* solved_form(const zu::ModelPack& pack, std::string_view key,
                                        std::string_view input = "") {
  for (const zu::JsonValue& form : pack.forms) {
    const zu::JsonValue* outcome = form.find("outcome");
    const zu::JsonValue* form_key = form.find("key");
    if (outcome == nullptr || !outcome->is_string() || outcome->as_string() != "SOLVED" || form_key == nullptr ||
        !form_key->is_string() || form_key->as_string() != key)
      continue;
    if (input.empty() || form.find("inputs")->find(input) != nullptr) return &form;
  }
  return nullptr;
}

// The inputs object of JSON members such as "z": 3, "H0": 70.
inline std::string inputs_object(std::string_view members) {
  std::string out = "{";
  out.append(members);
  out += '}';
  return out;
}

}  // namespace astronomy::test
