// Helpers of the cosmology and plasma tests: running the committed reference tables through the
// native solver, and the documented examples through the engine's request entry.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "procedures.h"
#include "procedures_cosmology.h"
#include "runtime/json.h"
#include "runtime/native.h"
#include "test_support.h"

namespace astronomy::test {

// The inputs of a table row: numbers written with repr, texts as $text.
inline zu::InputMap table_inputs(std::string_view text) {
  zu::InputMap map;
  for (const auto& [name, value] : parse_pairs(text)) {
    if (!value.empty() && value[0] == '$') {
      map.set(name, zu::CoercedInput::text(value.substr(1)));
    } else {
      map.set(name, zu::CoercedInput::number(parse_double(value)));
    }
  }
  return map;
}

// Whether got lies within one unit of the 12th significant digit of the exact value want.
inline bool within_twelve_digits(double got, double want) {
  if (want == 0.0) return got == 0.0;
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(want))) - 11);
  return std::fabs(got - want) <= unit * (1 + 1e-9);
}

enum class Agreement { Exact, TwelveDigits };

// Runs every row of a reference table (key, inputs, expected outputs or "!message") through the
// solver: a refusal must carry the message; a solved row must pass its check with residual 0 and
// give the outputs in order, each equal to the expected one or within one unit of its 12th
// significant digit. Returns the keys that the table covers.
inline std::set<std::string> expect_table(const std::string& name, Agreement agreement) {
  std::set<std::string> keys;
  for (const auto& row : read_table(name)) {
    if (row.size() != 3) {
      ADD_FAILURE() << "malformed row in " << name;
      continue;
    }
    SCOPED_TRACE(row[0] + " " + row[1]);
    keys.insert(row[0]);
    zu::NativeOutcome outcome = solve_procedure(row[0], table_inputs(row[1]));
    if (row[2][0] == '!') {
      const auto* invalid = std::get_if<zu::NativeInvalid>(&outcome);
      EXPECT_TRUE(invalid != nullptr && invalid->message == row[2].substr(1)) << outcome_text(outcome);
      continue;
    }
    auto got = solved_numbers(outcome);
    if (!got) {
      ADD_FAILURE() << outcome_text(outcome);
      continue;
    }
    EXPECT_EQ(std::get<zu::NativeSolved>(outcome).residual, 0.0);
    const auto expected = parse_pairs(row[2]);
    if (got->size() != expected.size()) {
      ADD_FAILURE() << outcome_text(outcome);
      continue;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ((*got)[i].first, expected[i].first);
      const double want = parse_double(expected[i].second);
      const std::optional<double> value = (*got)[i].second;
      if (agreement == Agreement::Exact) {
        EXPECT_EQ(value, std::optional<double>(want)) << expected[i].first;
      } else {
        EXPECT_TRUE(value && within_twelve_digits(*value, want))
            << expected[i].first << ": " << (value ? *value : NAN) << " against " << want;
      }
    }
  }
  return keys;
}

// A documented example: the request's inputs as JSON members, and the outputs expected to 12
// significant digits (exactly the rounded values, or within one unit of the last digit where the
// procedure integrates), or the outcome and message of a refusal.
struct Example {
  const char* key;
  const char* inputs;
  std::vector<std::pair<const char*, double>> outputs;
  Agreement agreement = Agreement::Exact;
  const char* outcome = "SOLVED";
  const char* message = "";
};

inline void expect_example(const Example& ex) {
  SCOPED_TRACE(std::string(ex.key) + " " + ex.inputs);
  const RequestAnswer a = request(ex.key, inputs_object(ex.inputs));
  ASSERT_EQ(a.outcome(), ex.outcome) << a.text;
  if (std::string_view(ex.outcome) != "SOLVED") {
    EXPECT_EQ(a.message(), ex.message);
    return;
  }
  const zu::JsonValue* values = a.values();
  ASSERT_NE(values, nullptr) << a.text;
  ASSERT_EQ(values->items().size(), ex.outputs.size()) << a.text;
  for (size_t i = 0; i < ex.outputs.size(); ++i) {
    const auto& [name, want] = ex.outputs[i];
    const zu::JsonValue& row = values->items()[i];
    EXPECT_EQ(row.items()[0].as_string(), name) << a.text;
    const std::optional<double> got = json_double(row.items()[1]);
    if (ex.agreement == Agreement::Exact) {
      EXPECT_EQ(got, std::optional<double>(want)) << name;
    } else {
      EXPECT_TRUE(got && within_twelve_digits(*got, want)) << name << ": " << a.text;
    }
  }
}

}  // namespace astronomy::test
