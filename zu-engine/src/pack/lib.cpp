// Given values and the engine's text entry.
#include "pack/lib.h"

#include <cmath>
#include <exception>
#include <memory>
#include <new>

#include "base/unicode.h"
#include "pack/engine.h"
#include "pack/pack.h"
#include "runtime/num.h"
#include "runtime/py_budget.h"

namespace zu {

// The integer reading is tried first, so a whole number above 2^53 that fits int64_t keeps all its
// digits instead of being rounded to a double. Thus 5 gives Int, 7.68 gives Float, and
// 9223372036854775808, one past the largest int64_t, falls through to Float.
GivenValue given_from_json(const JsonValue& j) {
  if (j.is_string()) return GivenValue::text(j.as_string());
  if (j.is_number()) {
    if (auto n = json_text_as_i64(j.number_text())) return GivenValue::integer(*n);
    auto x = read_float_strict(j.number_text());
    if (x && std::isfinite(*x)) return GivenValue::flt(*x);
    // Beyond the range of doubles: kept with its text, so that a refusal can show it as written.
    return GivenValue::json(j);
  }
  return GivenValue::json(j);
}

JsonValue given_to_json(const GivenValue& g) {
  switch (g.kind()) {
    case GivenKind::Text: return json_string(g.as_text());
    case GivenKind::Int: return json_number_i64(g.as_int());
    case GivenKind::Float: return json_number_f64(g.as_float());
    case GivenKind::Json: return g.as_json();
  }
  // Reached only when kind() matches no case, as for a variant left without a value by an
  // exception.
  return json_null();
}

namespace {

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

// Text is scanned by hand to find where the number ends; read_float_strict then converts just that
// slice, and the rest, trimmed, is the unit. The index i moves only forward, so "-7.68 pc" splits
// into "-7.68" and "pc". Int, Float and Json numbers carry no unit text and take the default.
std::optional<Quantity> read_quantity(const GivenValue& g, std::string_view default_unit) {
  switch (g.kind()) {
    case GivenKind::Int: return Quantity{double(g.as_int()), std::string(default_unit)};
    case GivenKind::Float: return Quantity{g.as_float(), std::string(default_unit)};
    case GivenKind::Json: {
      // A number no double holds (given_from_json keeps its text): its value, which is infinite.
      if (!g.as_json().is_number()) return std::nullopt;
      auto x = read_float_strict(g.as_json().number_text());
      if (!x) return std::nullopt;
      return Quantity{*x, std::string(default_unit)};
    }
    case GivenKind::Text: break;
  }
  const std::string_view s = g.as_text();
  size_t i = 0;
  // Decodes at a copy of i, so looking does not advance. At the end it gives U'\0', which matches
  // no character tested below, so the single tests after the loops need no bounds check.
  auto peek = [&]() -> char32_t {
    size_t j = i;
    return i < s.size() ? utf8_next(s, j) : U'\0';
  };
  auto take = [&] { utf8_next(s, i); };
  while (i < s.size() && is_white_space(peek())) take();
  if (i >= s.size()) return std::nullopt;
  const size_t start = i;
  if (peek() == U'+' || peek() == U'-') take();
  bool leading_digit = false;
  while (i < s.size() && is_digit(peek())) {
    take();
    leading_digit = true;
  }
  if (peek() == U'.') {
    take();
    bool fraction_digit = false;
    while (i < s.size() && is_digit(peek())) {
      take();
      fraction_digit = true;
    }
    // Digits on one side of the point are enough for the scan: "5." and ".5" pass, "." alone does
    // not.
    if (!leading_digit && !fraction_digit) return std::nullopt;
  } else if (!leading_digit) {
    return std::nullopt;
  }
  // The exponent is taken only when a digit follows the e and its optional sign. "5e3m" is
  // therefore 5e3 with unit "m", while "5eV" leaves i at the e and keeps "eV" as the unit.
  if (peek() == U'e' || peek() == U'E') {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      i = j;
    }
  }
  // Finiteness is not tested here, so a caller must be ready for an infinite value, as with the
  // Json case above.
  auto value = read_float_strict(s.substr(start, i - start));
  if (!value) return std::nullopt;
  std::string unit(trim_white_space(s.substr(i)));
  if (unit.empty()) unit = default_unit;
  return Quantity{*value, std::move(unit)};
}

std::vector<NamedGiven> given_inputs_from_json(const JsonValue& inputs) {
  std::vector<NamedGiven> out;
  if (inputs.is_object()) {
    out.reserve(inputs.members().size());
    for (const JsonMember& m : inputs.members()) out.push_back({m.first, given_from_json(m.second)});
  } else if (inputs.is_array()) {
    static const JsonValue kNull;
    out.reserve(inputs.items().size());
    for (const JsonValue& pair : inputs.items()) {
      // Name and value are judged separately: ["m"] gives "m" with null, and [5, 3] gives the
      // empty name with 3. Each element yields one entry, so positions match the array; elements
      // past the second are ignored.
      const bool is_pair = pair.is_array();
      const bool named = is_pair && !pair.items().empty() && pair.items()[0].is_string();
      const bool valued = is_pair && pair.items().size() >= 2;
      out.push_back({named ? pair.items()[0].as_string() : std::string(),
                     given_from_json(valued ? pair.items()[1] : kNull)});
    }
  }
  return out;
}

std::string request_cache_key(const JsonValue& request) {
  std::string out;
  out.reserve(128);
  out += '[';
  // The fixed order makes the key independent of how the request orders its members and of any
  // other members it has. {"target":"d","key":"k"} gives ["k",null,"d"].
  const char* names[] = {"key", "inputs", "target"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += ',';
    const JsonValue* member = request.find(names[i]);
    if (member != nullptr) {
      json_write_value(out, *member);
    } else {
      out += "null";
    }
  }
  out += ']';
  return out;
}

namespace {

std::string unrecognized_request(const std::string& reader_message) {
  std::string out = "{\"outcome\":\"UNRECOGNIZED_FORMAT\",\"message\":";
  json_write_string(out, "not a JSON request: " + reader_message);
  out += '}';
  return out;
}

}  // namespace

// On failure the pack is null and the message is set; on success the message is empty. Moving the
// pack into shared storage gives it a new serial.
LoadedPack load_model_pack_text(std::string_view json_text) {
  auto r = load_model_pack(json_text);
  if (!r.ok()) return {nullptr, r.error().message};
  return {std::make_shared<ModelPack>(std::move(r).value()), {}};
}

std::string solve_request_json(const ModelPack& pack, std::string_view request_text) {
  auto request = json_read(request_text);
  if (!request.ok()) return unrecognized_request(request.error().message);
  const JsonValue& req = request.value();

  static const JsonValue kNull;
  const JsonValue* inputs = req.find("inputs");
  const std::vector<NamedGiven> given = given_inputs_from_json(inputs != nullptr ? *inputs : kNull);
  const JsonValue* key = req.find("key");
  const JsonValue* target = req.find("target");
  std::optional<std::string> target_text;
  // A target that is not a string runs as if none were stated, and below a key that is not a
  // string runs as the empty key.
  if (target != nullptr && target->is_string()) target_text = target->as_string();

  // The step counter is read on both sides of the run, so the difference leaves out steps counted
  // earlier.
  const uint64_t before = work_budget().work_steps;
  Answer answer = run_capability_guarded(
      pack, key != nullptr && key->is_string() ? key->as_string() : std::string(), given, target_text);
  const uint64_t work = work_budget().work_steps - before;

  // The text must be made before the store below, which moves the answer away; the outcome is
  // tested first for the same reason. A request that is not JSON has already returned and leaves
  // the slot as it was.
  std::string text = answer_to_json(answer);
  // Only a solved answer is kept, so only its key is written (a request can be megabytes long).
  const bool solved = answer.outcome == "SOLVED";
  last_answer_slot().store(std::move(answer), solved ? request_cache_key(req) : std::string(), work);
  return text;
}

}  // namespace zu
