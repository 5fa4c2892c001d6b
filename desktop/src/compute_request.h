// What one computation is given: the capability key, the page's input rows in page order and an
// optional target. Made by the capability page and by the worked examples; read by the runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlan {

// One input row of a capability page.
struct FormInput {
  std::string symbol;         // "m", "d", "A"
  std::string label;          // the input's meaning
  std::string quantity_unit;  // SI unit of the input's kind; empty or "1" for none
  std::string input_type;     // declared type, "number" when none is declared
  std::vector<std::string> choices;
  std::string value;  // as typed
  std::string unit;   // as typed
  std::string example_value;
  std::string example_unit;
  bool required = false;
};

// Whether the row has a unit box: its kind has a unit other than a plain number's.
inline bool takes_a_unit(const FormInput& in) { return !in.quantity_unit.empty() && in.quantity_unit != "1"; }

struct ComputeRequest {
  std::string key;
  std::vector<FormInput> inputs;
  std::optional<std::string> target;          // the symbol asked for; its row is not sent
  std::optional<std::string> example_target;  // the worked example's target
  std::string model;                          // registry id of the model
  bool is_formula = false;                    // a relation of the pack rather than a procedure
};

}  // namespace vorlan
