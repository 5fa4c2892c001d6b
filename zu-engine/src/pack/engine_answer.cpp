// Answers: the builders the request road uses, the renderers of raw inputs as Python literals,
// the answer's JSON form and the per-thread cache of the last solved answer.
#include <algorithm>
#include <cmath>

#include "base/texts.h"
#include "base/unicode.h"
#include "pack/engine.h"
#include "runtime/num.h"
#include "runtime/py_text.h"

namespace zu {

namespace {

// Takes no placeholder, so an internal error tells the user nothing about which request or step
// raised it.
constexpr const char* kInternalErrorText =
    "Internal error: this is a defect in the engine, not a property of your question. Please report it with the "
    "question.";

// The SI unit of the input declared with that symbol (first match), or empty.
std::string input_unit(const ModelPack& pack, const Procedure& proc, std::string_view symbol) {
  // A symbol the procedure does not declare and a kind without a unit both come out as empty text,
  // so a caller cannot tell the two apart.
  for (const InputSpec& s : proc.inputs)
    if (s.symbol == symbol) return kind_unit_text(pack, s.kind);
  return {};
}

// A number text without an exponent and shorter than the 309 digits of the largest double is
// finite whatever its digits; only the others need reading.
bool plainly_finite(std::string_view text) {
  // A text of 299 digits stays below 1e299, under the largest double of about 1.8e308, so it
  // passes unread. "1e400" is only five characters long but has an exponent, so it goes on to the
  // reading. This holds for JSON number text only: a word such as "inf" would pass too.
  return text.size() < 300 && text.find_first_of("eE") == std::string_view::npos;
}

// Every number in the value reads as a finite double. (A null is a model's "none", not a number.)
bool json_all_finite(const JsonValue& v) {
  // Arrays and objects are walked recursively down to their numbers, and one number that is not
  // finite fails the whole value. An empty array or object passes.
  switch (v.kind()) {
    case JsonKind::Number: {
      if (plainly_finite(v.number_text())) return true;
      auto x = read_float_strict(v.number_text());
      return x && std::isfinite(*x);
    }
    case JsonKind::Array:
      return std::all_of(v.items().begin(), v.items().end(), json_all_finite);
    case JsonKind::Object:
      return std::all_of(v.members().begin(), v.members().end(),
                         [](const JsonMember& m) { return json_all_finite(m.second); });
    case JsonKind::Null:
    case JsonKind::Bool:
    case JsonKind::String: break;
  }
  return true;
}

}  // namespace

std::string echoed_text(std::string_view text) {
  // The limit counts characters while substr counts bytes, hence the conversion: the cut falls
  // between characters and does not split a multi-byte one. A text that is cut comes back with the
  // ellipsis added to the characters kept.
  const size_t end = byte_offset_of_char(text, kEchoedChars);
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "\u2026";
}

std::string stated_beyond_range(std::string_view name, const GivenValue& given) {
  // Ends without a full stop, which suits answer_invalid, since that adds its own.
  return std::string(name) + "=" + given_text(given) + " is beyond the range of numbers this program computes with";
}

std::string kind_words(std::string_view kind_name) { return underscores_as_blanks(kind_name); }

std::string kind_with_article(std::string_view kind_name) {
  // When no article can be told for the words, "a" stands in.
  const std::string words = kind_words(kind_name);
  return std::string(indefinite_article(words).value_or("a")) + " " + words;
}

Answer answer_new(std::string_view outcome, std::string message) {
  // The optional fields stay unset here, and answer_to_json later leaves their keys out or writes
  // null for them. Builders that know more fill them in afterwards.
  Answer a;
  a.outcome = outcome;
  a.message = std::move(message);
  return a;
}

Answer answer_invalid(const Procedure& proc, std::vector<SiPair> si, std::string_view message) {
  // The full stop is added here, so the message must come without one. The SI values read so far
  // travel with the refusal.
  Answer a = answer_new("INVALID_INPUT", proc.name + ": " + std::string(message) + ".");
  a.solved_for = proc.primary;
  a.si = std::move(si);
  return a;
}

Answer answer_cannot_read(std::string_view name, const GivenValue& given, std::string_view kind_name,
                          std::string_view kind_unit) {
  // For the name t, the text 'abc' and a kind "time" with the unit s, this reads: cannot read
  // t='abc': give a number and a unit of time (e.g. '3 s').
  return answer_new("INVALID_INPUT", "cannot read " + std::string(name) + "=" + given_text(given) +
                                         ": give a number and a unit of " + kind_words(kind_name) + " (e.g. '3 " +
                                         std::string(kind_unit) + "').");
}

Answer answer_internal_error() { return answer_new("INTERNAL_ERROR", kInternalErrorText); }

Answer answer_not_an_input(std::string_view name, std::string_view key, std::string_view takes) {
  // The name is the caller's own text and may be of any length, so it is shortened by echoed_text;
  // the key and the list are written out in full.
  std::string message = "'";
  message += echoed_text(name);
  message += "' is not an input of ";
  message += key;
  message += ". It takes: ";
  message += takes;
  message += '.';
  return answer_new("INVALID_INPUT", std::move(message));
}

std::string kind_unit_text(const ModelPack& pack, std::string_view kind) {
  // The kind "number" has no unit and is settled before the lookup. A kind the pack does not
  // declare gives the same empty text.
  if (kind == "number") return {};
  const QuantityKind* k = pack.kinds.find(kind);
  return k != nullptr ? k->unit : std::string();
}

std::vector<ValueRow> values_with_units(const ModelPack& pack, const Procedure& proc,
                                        std::vector<SolvedOutput> outputs) {
  std::vector<ValueRow> rows;
  rows.reserve(outputs.size());
  // Rows keep the order of the solver's outputs, not that of the procedure's declarations.
  for (SolvedOutput& out : outputs) {
    std::string unit;
    for (const OutputSpec& spec : proc.outputs) {
      if (spec.symbol == out.symbol) {
        unit = kind_unit_text(pack, spec.kind);
        break;
      }
    }
    // The unit has to be looked up before this line, because the search compares out.symbol, which
    // is moved away here.
    rows.push_back({std::move(out.symbol), std::move(out.value), std::move(unit)});
  }
  return rows;
}

Answer answer_solved_or_withheld(const Procedure& proc, std::vector<ValueRow> rows, double residual,
                                 std::vector<SiPair> si, const SiValues& si_values, const TextInputs& text_inputs,
                                 const ModelPack& pack) {
  // Stays empty when the primary symbol is not among the declared outputs. The answer's unit is
  // then set but empty, which the JSON form writes as "" and not as null.
  std::string primary_kind;
  for (const OutputSpec& out : proc.outputs) {
    if (out.symbol == proc.primary) {
      primary_kind = out.kind;
      break;
    }
  }
  // Only finite numbers are shown: a result beyond the range of doubles is the inputs' doing.
  // (A model's solver refuses its own non-finite results; their JSON form is null.)
  for (const ValueRow& row : rows)
    if (!json_all_finite(row.value)) return answer_invalid(proc, std::move(si), kResultBeyondRange);
  // Stays empty when the primary result is text, a list or null. The answer can still be SOLVED
  // then: its single value is null and the result is found in the rows.
  std::optional<double> candidate;
  for (const ValueRow& row : rows) {
    if (row.symbol != proc.primary) continue;
    if (row.value.is_number()) {
      auto x = read_float_strict(row.value.number_text());
      if (x && std::isfinite(*x)) candidate = *x;
    }
    break;
  }
  // A NaN residual fails the comparison.
  const bool passed = residual <= 1e-9;

  Answer a;
  // A failed check withholds the value and the rows, but the unit, the SI values and the inputs
  // are still reported.
  a.outcome = passed ? "SOLVED" : "INTERNAL_ERROR";
  if (!passed) a.message = "I computed a value but it did not pass the checks, so I am not showing it.";
  if (passed) a.value = candidate;
  a.unit = primary_kind.empty() ? std::string() : kind_unit_text(pack, primary_kind);
  a.solved_for = proc.primary;
  a.target = proc.primary;
  a.si = std::move(si);
  // The rows are given away only now, after the finiteness check and the search for the primary
  // value have read them.
  if (passed) a.values = std::move(rows);
  // The phrase is the meaning of the first declared output, whichever output is the primary one.
  if (!proc.outputs.empty()) a.phrase = proc.outputs.front().meaning;
  a.name = proc.name;
  a.equation = proc.method;
  a.assumptions = proc.assumptions;
  a.input_rows.reserve(si_values.size() + text_inputs.size());
  // Numeric inputs come first, with an empty text. The text inputs after them carry NaN in the
  // number's place, so that no real number is shown for them.
  for (const auto& [name, value] : si_values) a.input_rows.push_back({name, input_unit(pack, proc, name), value, {}});
  for (const auto& [name, text] : text_inputs) a.input_rows.push_back({name, {}, std::nan(""), text});
  return a;
}

std::string json_as_py_literal(const JsonValue& j) {
  switch (j.kind()) {
    case JsonKind::Null: return "None";
    case JsonKind::Bool: return j.as_bool() ? "True" : "False";
    case JsonKind::Number: {
      // The integer reading comes first so that 3 is shown as 3 and not as 3.0. An integer too
      // large for 64 bits goes on to the double below.
      if (auto n = json_text_as_i64(j.number_text())) return std::to_string(*n);
      auto x = read_float_strict(j.number_text());
      // No double holds it: shown as written rather than as a value nobody wrote.
      if (!x || !std::isfinite(*x)) return j.number_text();
      return float_repr(*x);
    }
    case JsonKind::String: return str_repr(j.as_string());
    case JsonKind::Array: {
      std::string out = "[";
      bool first = true;
      for (const JsonValue& item : j.items()) {
        if (!first) out += ", ";
        first = false;
        out += json_as_py_literal(item);
      }
      return out + "]";
    }
    case JsonKind::Object: {
      std::string out = "{";
      bool first = true;
      for (const JsonMember& m : j.members()) {
        if (!first) out += ", ";
        first = false;
        // Keys are quoted in the same way as string values, and members keep the order in which
        // they are stored.
        out += str_repr(m.first) + ": " + json_as_py_literal(m.second);
      }
      return out + "}";
    }
  }
  return {};
}

std::string given_text(const GivenValue& g) {
  switch (g.kind()) {
    // Text is shortened before it is quoted, so the closing quote survives. JSON is shortened
    // after rendering, so a long list can lose its closing bracket to the ellipsis.
    case GivenKind::Text: return str_repr(echoed_text(g.as_text()));
    case GivenKind::Int: return std::to_string(g.as_int());
    case GivenKind::Float: return float_repr(g.as_float());
    case GivenKind::Json: return echoed_text(json_as_py_literal(g.as_json()));
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// JSON form

namespace {


// The answer's keys are plain ASCII names: written as they stand, between quotes.
void write_key(std::string& out, std::string_view key) {
  // The comma is written unconditionally, so this cannot write an object's first key;
  // answer_to_json opens with "outcome" by hand for that reason.
  out += ",\"";
  out += key;
  out += "\":";
}

// "[" item "," item ... "]", each item written by write_item.
template <class T, class Fn>
void write_array(std::string& out, const std::vector<T>& items, Fn&& write_item) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    write_item(items[i]);
  }
  out += ']';
}

// A string that is set but empty is written as "", and only an unset one becomes null.
void write_optional_string(std::string& out, const std::optional<std::string>& s) {
  if (s) {
    json_write_string(out, *s);
  } else {
    out += "null";
  }
}

}  // namespace

std::string answer_to_json(const Answer& a) {
  std::string out;
  // Room for the whole answer at once: the texts copied from the pack are most of it.
  size_t texts = a.message.size() + a.phrase.size() + a.name.size() + a.equation.size();
  // The three extra bytes are the two quotes and the comma around each assumption. The total is an
  // estimate: escapes may need more, and the string then grows by itself.
  for (const std::string& text : a.assumptions) texts += text.size() + 3;
  out.reserve(256 + texts + 48 * (a.si.size() + a.values.size()));
  // The keys outcome, message, value and unit are present in every answer. The later ones are
  // written only when they hold something, so a reader must accept their absence.
  out += "{\"outcome\":";
  json_write_string(out, a.outcome);
  write_key(out, "message");
  json_write_string(out, a.message);
  write_key(out, "value");
  if (a.value) {
    append_json_double(out, *a.value);
  } else {
    out += "null";
  }
  write_key(out, "unit");
  write_optional_string(out, a.unit);
  if (a.solved_for) {
    write_key(out, "solved_for");
    json_write_string(out, *a.solved_for);
  }
  if (!a.si.empty()) {
    write_key(out, "si");
    // Each pair becomes a two-element array such as ["d",5], which keeps the order of the values.
    write_array(out, a.si, [&](const SiPair& p) {
      out += '[';
      json_write_string(out, p.symbol);
      out += ',';
      append_json_double(out, p.value);
      out += ']';
    });
  }
  if (!a.values.empty()) {
    write_key(out, "values");
    write_array(out, a.values, [&](const ValueRow& row) {
      out += '[';
      json_write_string(out, row.symbol);
      out += ',';
      json_write_value(out, row.value);
      out += ',';
      json_write_string(out, row.unit);
      out += ']';
    });
  }
  if (a.target) {
    write_key(out, "target");
    json_write_string(out, *a.target);
  }
  if (!a.phrase.empty()) {
    write_key(out, "phrase");
    json_write_string(out, a.phrase);
  }
  if (!a.assumptions.empty()) {
    write_key(out, "assumptions");
    write_array(out, a.assumptions, [&](const std::string& text) { json_write_string(out, text); });
  }
  if (!a.name.empty()) {
    write_key(out, "name");
    json_write_string(out, a.name);
  }
  if (!a.equation.empty()) {
    write_key(out, "equation");
    json_write_string(out, a.equation);
  }
  out += '}';
  return out;
}

// ---------------------------------------------------------------------------------------------
// The per-thread answer cache

void AnswerSlot::store(Answer answer, std::string key, uint64_t work) {
  // The flag is 0 when the slot is free and -1 during a write. Anything but 0 refuses a new write.
  if (borrow_ != 0) internal_fault("the answer cache is written while it is in use");
  borrow_ = -1;
  std::optional<CachedAnswer> next;
  // Only solved answers are kept. Any other outcome leaves next empty, so storing it also drops
  // the answer held before.
  if (answer.outcome == "SOLVED") next = CachedAnswer{std::move(answer), std::move(key), work};
  content_ = std::move(next);
  borrow_ = 0;
}

std::optional<std::pair<Answer, uint64_t>> AnswerSlot::lookup(std::string_view key) const {
  if (borrow_ < 0) internal_fault("the answer cache is read while it is being written");
  std::optional<std::pair<Answer, uint64_t>> hit;
  // The whole key is compared, so it must cover everything the answer depends on. The caller gets
  // a copy, which a later store does not change.
  if (content_ && content_->key == key) hit.emplace(content_->answer, content_->work);
  return hit;
}

AnswerSlot& last_answer_slot() {
  // Each thread gets its own slot at its first call, so no lock is needed as long as the reference
  // stays within that thread. It is valid until the thread ends.
  thread_local AnswerSlot slot;
  return slot;
}

}  // namespace zu
