// Helpers of the model's tests that drive the native solver: input maps and solver outcomes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json.h"
#include "native.h"
#include "test_tables.h"

namespace astronomy::test {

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

}  // namespace astronomy::test
