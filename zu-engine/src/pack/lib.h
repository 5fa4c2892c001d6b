// Given values (one stated input of a capability request exactly as the caller stated it) and
// the engine's text entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/json.h"
#include "zu/engine.h"

namespace zu {

enum class GivenKind : uint8_t { Text = 0, Int, Float, Json };

struct GivenValue {
  // Alternatives in GivenKind order. Json holds null, a boolean, an array or an object (and a
  // number or string only when a caller puts one there).
  std::variant<std::string, int64_t, double, JsonValue> v;

  GivenKind kind() const { return GivenKind(v.index()); }

  static GivenValue text(std::string s) { return {std::in_place_index<0>, std::move(s)}; }
  static GivenValue integer(int64_t n) { return {std::in_place_index<1>, n}; }
  static GivenValue flt(double x) { return {std::in_place_index<2>, x}; }
  static GivenValue json(JsonValue j) { return {std::in_place_index<3>, std::move(j)}; }

  const std::string& as_text() const { return std::get<0>(v); }
  int64_t as_int() const { return std::get<1>(v); }
  double as_float() const { return std::get<2>(v); }
  const JsonValue& as_json() const { return std::get<3>(v); }

 private:
  template <size_t I, class T>
  GivenValue(std::in_place_index_t<I> tag, T&& x) : v(tag, std::forward<T>(x)) {}
};

// One stated input: its name and value, in the order the caller stated them.
struct NamedGiven {
  std::string name;
  GivenValue value;
};

// A JSON string gives Text; a number gives Int when its text is a signed 64-bit integer, else
// Float, or Json holding the number when it lies beyond the range of doubles (its text kept for
// messages); anything else stays Json.
GivenValue given_from_json(const JsonValue& j);
// Text as a string, Int as its digits, Float in the JSON double text (NaN and infinities as
// null), Json as it is.
JsonValue given_to_json(const GivenValue& g);

// A number and its unit text from a stated quantity ("7.68 pc", "5m", 12); the default unit text
// stands in when none is stated. Nothing when no number leads the text, or for a Json value
// other than a number.
struct Quantity {
  double value = 0.0;
  std::string unit;
};
std::optional<Quantity> read_quantity(const GivenValue& g, std::string_view default_unit);

// solve_request_json and load_model_pack_text, the text entries, are declared in zu/engine.h.

// The key text under which the answer cache holds a request: the compact JSON of
// [key, inputs, target], each copied as written, null when missing.
std::string request_cache_key(const JsonValue& request);

// The given inputs of a request's "inputs" member: an object's members in order, or an array of
// [name, value] pairs (a malformed pair gives the empty name with null); anything else none.
std::vector<NamedGiven> given_inputs_from_json(const JsonValue& inputs);

}  // namespace zu
