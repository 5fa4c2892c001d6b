// Explanation templates and the reading text of JSON values.
#include "figures/explain.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/texts.h"
#include "runtime/num.h"
#include "zu/engine.h"

namespace zu {

namespace {

struct Placeholder {
  std::string_view kind;
  std::string_view name;
  size_t length = 0;  // after the "{"
};

bool valid_name(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::optional<Placeholder> parse_placeholder(std::string_view rest) {
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = rest.substr(0, colon);
  if (kind != "in" && kind != "out" && kind != "val" && kind != "unit") return std::nullopt;
  const size_t close = rest.find('}', colon + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view name = rest.substr(colon + 1, close - colon - 1);
  if (!valid_name(name)) return std::nullopt;
  return Placeholder{kind, name, close + 1};
}

const JsonValue* object_member(const JsonValue& context, std::string_view key) {
  const JsonValue* v = context.find(key);
  return v != nullptr && v->is_object() ? v : nullptr;
}

double json_number_to_f64(const JsonValue& v) {
  auto x = read_float_strict(v.number_text());
  return x ? *x : std::nan("");
}


}  // namespace

// A reciprocal unit reads with a negative power, so that "1/m^3" and a typed "m^-3" read alike.
std::string negative_power_form(const std::string& unit) {
  if (!unit.starts_with("1/")) return unit;
  const std::string_view rest = std::string_view(unit).substr(2);
  const size_t letters = std::find_if_not(rest.begin(), rest.end(), is_ascii_letter) - rest.begin();
  if (letters == 0) return unit;
  std::string_view power = "1";
  if (letters < rest.size()) {
    power = rest.substr(letters + 1);
    const bool digits = !power.empty() && std::all_of(power.begin(), power.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (rest[letters] != '^' || !digits) return unit;
  }
  return std::string(rest.substr(0, letters)) + "^-" + std::string(power);
}

namespace {

std::string unit_text(const JsonValue& record) {
  const JsonValue* unit = record.find("unit");
  std::string text;
  if (unit == nullptr || unit->is_null()) {
    text.clear();
  } else if (unit->is_string()) {
    text = unit->as_string();
  } else {
    text = json_write(*unit);
  }
  return text == "1" ? std::string() : negative_power_form(text);
}

struct Filled {
  std::string text;
  bool negative = false;  // a number below zero
  bool output = false;    // the record is one of the outputs
};

std::optional<Filled> fill_placeholder(const Placeholder& p, const JsonValue* inputs, const JsonValue* outputs) {
  const JsonValue* record = nullptr;
  if (p.kind == "in") {
    if (inputs != nullptr) record = inputs->find(p.name);
  } else if (p.kind == "out") {
    if (outputs != nullptr) record = outputs->find(p.name);
  } else {
    if (outputs != nullptr) record = outputs->find(p.name);
    if (record == nullptr && inputs != nullptr) record = inputs->find(p.name);
  }
  if (record == nullptr || !record->is_object()) return std::nullopt;
  const bool output = outputs != nullptr && record == outputs->find(p.name);
  const std::string unit = unit_text(*record);
  if (p.kind == "unit") {
    if (unit.empty()) return std::nullopt;
    return Filled{unit, false, output};
  }
  const JsonValue* value = record->find("value");
  if (value == nullptr) return std::nullopt;
  auto text = render_value_text(*value);
  if (!text) return std::nullopt;
  // A choice such as "most_probable" is a symbol; in prose it reads as words.
  if (value->is_string()) *text = underscores_as_blanks(*text);
  if (!unit.empty()) *text += " " + unit;
  return Filled{*text, value->is_number() && json_number_to_f64(*value) < 0, output};
}

// A direction word that follows a placeholder, after any symbols written onto the number ("°")
// and one space: "above" or "below", as a whole word.
struct DirectionWord {
  size_t begin = 0;
  size_t end = 0;
  std::string_view opposite;
};

std::optional<DirectionWord> direction_word_after(std::string_view tmpl, size_t pos) {
  size_t i = pos;
  while (i < tmpl.size() && static_cast<unsigned char>(tmpl[i]) >= 0x80) ++i;
  if (i >= tmpl.size() || tmpl[i] != ' ') return std::nullopt;
  const size_t begin = i + 1;
  for (auto [word, opposite] : {std::pair<std::string_view, std::string_view>{"above", "below"}, {"below", "above"}}) {
    const size_t end = begin + word.size();
    if (tmpl.substr(begin).starts_with(word) && (end == tmpl.size() || !is_ascii_letter(tmpl[end])))
      return DirectionWord{begin, end, opposite};
  }
  return std::nullopt;
}

// An "a" or "an" standing just before a placeholder takes the article of what the placeholder
// filled: "a {in:particle}" reads "an electron" or "a proton".
void agree_article(std::string& out, std::string_view filled) {
  if (out.empty() || out.back() != ' ') return;
  const size_t end = out.size() - 1;
  size_t begin = end;
  while (begin > 0 && is_ascii_letter(out[begin - 1])) --begin;
  if (begin > 0 && static_cast<unsigned char>(out[begin - 1]) >= 0x80) return;
  const std::string_view word = std::string_view(out).substr(begin, end - begin);
  if (word != "a" && word != "an" && word != "A" && word != "An") return;
  const std::optional<std::string_view> article = indefinite_article(filled);
  if (!article) return;
  std::string replacement(*article);
  if (word[0] == 'A') replacement[0] = 'A';
  out.replace(begin, end - begin, replacement);
}



// The length of the number that text begins with, as values are written: an optional "-",
// digits with an optional fraction, an optional exponent; 0 when it begins with none.
size_t number_length(std::string_view text) {
  size_t i = text.starts_with('-') ? 1 : 0;
  const size_t digits = i;
  while (i < text.size() && is_ascii_digit(text[i])) ++i;
  if (i == digits) return 0;
  if (i + 1 < text.size() && text[i] == '.' && is_ascii_digit(text[i + 1])) {
    ++i;
    while (i < text.size() && is_ascii_digit(text[i])) ++i;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponent = j;
    while (j < text.size() && is_ascii_digit(text[j])) ++j;
    if (j > exponent) i = j;
  }
  return i;
}

// A number and its unit: "1000 pc", "1 Msun", "45°".
struct WrittenQuantity {
  std::string_view number;
  std::string_view unit;
  size_t end = 0;  // just after the unit
};

std::optional<WrittenQuantity> quantity_at(std::string_view text, size_t at) {
  const size_t n = number_length(text.substr(at));
  if (n == 0) return std::nullopt;
  size_t unit = at + n;
  // The unit follows one blank, or directly when it is a sign such as "°".
  if (unit < text.size() && text[unit] == ' ') ++unit;
  else if (unit >= text.size() || static_cast<unsigned char>(text[unit]) < 0x80) return std::nullopt;
  size_t end = unit;
  while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != ')' && text[end] != ';') ++end;
  while (end > unit && text[end - 1] == '.') --end;  // a full stop ends the sentence, not the unit
  if (end == unit || is_ascii_digit(text[unit])) return std::nullopt;
  return WrittenQuantity{text.substr(at, n), text.substr(unit, end - unit), end};
}

bool same_quantity(const WrittenQuantity& a, const WrittenQuantity& b) {
  if (a.unit != b.unit) return false;
  const std::optional<double> x = read_float_strict(a.number), y = read_float_strict(b.number);
  return x && y && std::isfinite(*x) && std::isfinite(*y) &&
         round_significant(*x, kShownMostDigits) == round_significant(*y, kShownMostDigits);
}

// Where a filled value begins in the text, and whether it is an output's.
struct FilledValue {
  size_t at = 0;
  bool output = false;
};

// The filled value that begins at `at`, in a list ascending by where they begin; nullptr if none.
const FilledValue* filled_value_at(const std::vector<FilledValue>& filled, size_t at) {
  auto it = std::lower_bound(filled.begin(), filled.end(), at,
                             [](const FilledValue& v, size_t where) { return v.at < where; });
  return it != filled.end() && it->at == at ? &*it : nullptr;
}

// The end of what follows a quantity when it says that quantity again, X being a filled value:
// " (X)" or ", that is X," (or ", that is X" ending a sentence); nothing otherwise.
std::optional<size_t> repeat_end(std::string_view text, const WrittenQuantity& first, const std::vector<FilledValue>& filled) {
  static constexpr std::string_view kParenthesis = " (", kThatIs = ", that is ";
  const std::string_view rest = text.substr(first.end);
  const bool parenthesis = rest.starts_with(kParenthesis);
  if (!parenthesis && !rest.starts_with(kThatIs)) return std::nullopt;
  const size_t at = first.end + (parenthesis ? kParenthesis : kThatIs).size();
  if (filled_value_at(filled, at) == nullptr) return std::nullopt;
  const std::optional<WrittenQuantity> again = quantity_at(text, at);
  if (!again || !same_quantity(first, *again)) return std::nullopt;
  const char after = again->end < text.size() ? text[again->end] : '\0';
  if (parenthesis) return after == ')' ? std::optional<size_t>(again->end + 1) : std::nullopt;
  if (after == ',') return again->end + 1;
  if (after == '.' || after == ';' || after == '\0') return again->end;
  return std::nullopt;
}

// Cuts text[from, to) and replaces it with `by`: the filled values that began inside go, except
// those whose new beginnings `kept` gives (ascending, inside the replacement); those after move
// with the text. The list stays ascending and names only filled values.
void replace_span(std::string& text, std::vector<FilledValue>& filled, size_t from, size_t to, std::string_view by,
                  const std::vector<FilledValue>& kept = {}) {
  text.replace(from, to - from, by);
  std::vector<FilledValue> moved;
  moved.reserve(filled.size());
  for (const FilledValue& v : filled) {
    if (v.at >= to) break;
    if (v.at < from) moved.push_back(v);
  }
  moved.insert(moved.end(), kept.begin(), kept.end());
  for (const FilledValue& v : filled)
    if (v.at >= to) moved.push_back({v.at - to + from + by.size(), v.output});
  filled = std::move(moved);
}

bool starts_word(std::string_view text, size_t at) {
  return at == 0 || text[at - 1] == ' ' || text[at - 1] == '(';
}

// A filled value that says the quantity before it again, once worked examples state their units:
// "a mass of 1 Msun (1 Msun)" reads "a mass of 1 Msun". The template's own words are never cut.
void drop_repeated_quantities(std::string& text, std::vector<FilledValue>& filled) {
  size_t at = 0;
  while (at < text.size()) {
    const std::optional<WrittenQuantity> first = starts_word(text, at) ? quantity_at(text, at) : std::nullopt;
    const std::optional<size_t> end = first ? repeat_end(text, *first, filled) : std::nullopt;
    if (!end) {
      ++at;
      continue;
    }
    replace_span(text, filled, first->end, *end, "");  // and look at the same quantity again
  }
}

// A list of quantities: "A or B", "A, B and C", "A, B, or C"; each entry a number and its unit.
struct QuantityList {
  std::vector<std::pair<size_t, size_t>> entries;  // where each begins and ends
  std::string_view last_join;                      // the join before the last entry
};

// The quantities joined to the one at `at`; a list when the last join is "or" or "and".
QuantityList quantity_chain(std::string_view text, size_t at) {
  static constexpr std::string_view kJoins[] = {", or ", ", and ", ", ", " or ", " and "};
  QuantityList chain;
  std::optional<WrittenQuantity> entry = quantity_at(text, at);
  while (entry) {
    chain.entries.emplace_back(at, entry->end);
    entry.reset();
    for (std::string_view join : kJoins) {
      if (!text.substr(chain.entries.back().second).starts_with(join)) continue;
      at = chain.entries.back().second + join.size();
      entry = quantity_at(text, at);
      if (entry) chain.last_join = join;
      break;
    }
  }
  return chain;
}

// The filled input whose quantity the list at `at` says again: the one just before it, joined
// by " is ", ", which is ", ", that is " or " (".
std::optional<WrittenQuantity> restated_input(std::string_view text, const std::vector<FilledValue>& filled, size_t at) {
  static constexpr std::string_view kLeads[] = {" is ", ", which is ", ", that is ", " ("};
  for (const FilledValue& input : filled) {
    if (input.output || input.at >= at) continue;
    const std::optional<WrittenQuantity> said = quantity_at(text, input.at);
    if (!said) continue;
    for (std::string_view lead : kLeads)
      if (said->end + lead.size() == at && text.substr(said->end).starts_with(lead)) return said;
  }
  return std::nullopt;
}

// An output that says the input before a list again, in the input's unit, as one entry of the
// list: "a distance of 1 pc is 3.26156 ly or 1 pc" reads "a distance of 1 pc is 3.26156 ly".
// The list keeps its other entries, and always one.
void drop_restated_inputs(std::string& text, std::vector<FilledValue>& filled) {
  size_t at = 0;
  while (at < text.size()) {
    const QuantityList chain = starts_word(text, at) ? quantity_chain(text, at) : QuantityList{};
    const bool list = chain.entries.size() >= 2 && !chain.last_join.empty() && chain.last_join != ", ";
    const std::optional<WrittenQuantity> input = list ? restated_input(text, filled, at) : std::nullopt;
    if (!input) {
      at = chain.entries.empty() ? at + 1 : chain.entries.back().second;
      continue;
    }
    auto restates_the_input = [&](std::pair<size_t, size_t> entry) {
      const FilledValue* value = filled_value_at(filled, entry.first);
      const std::optional<WrittenQuantity> said = quantity_at(text, entry.first);
      return value != nullptr && value->output && said && same_quantity(*input, *said);
    };
    std::vector<std::pair<size_t, size_t>> kept;
    for (const auto& entry : chain.entries)
      if (!restates_the_input(entry)) kept.push_back(entry);
    if (kept.empty()) kept.push_back(chain.entries.front());
    const size_t end = chain.entries.back().second;
    if (kept.size() == chain.entries.size()) {
      at = end;
      continue;
    }
    std::string joined;
    std::vector<FilledValue> kept_values;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (i > 0) joined += i + 1 == kept.size() ? chain.last_join : ", ";
      if (const FilledValue* value = filled_value_at(filled, kept[i].first))
        kept_values.push_back({at + joined.size(), value->output});
      joined += text.substr(kept[i].first, kept[i].second - kept[i].first);
    }
    replace_span(text, filled, at, end, joined, kept_values);
    at += joined.size();
  }
}

}  // namespace

std::optional<std::string> fill_explain_template(std::string_view tmpl, const JsonValue& context) {
  const JsonValue* inputs = object_member(context, "inputs");
  const JsonValue* outputs = object_member(context, "outputs");
  std::string out;
  std::vector<FilledValue> filled_at;
  bool complete = true;
  size_t i = 0;
  while (true) {
    const size_t open = tmpl.find('{', i);
    if (open == std::string_view::npos) {
      out.append(tmpl.substr(i));
      break;
    }
    out.append(tmpl.substr(i, open - i));
    auto p = parse_placeholder(tmpl.substr(open + 1));
    if (!p) {
      out += '{';
      i = open + 1;
      continue;
    }
    i = open + 1 + p->length;
    std::optional<Filled> filled = fill_placeholder(*p, inputs, outputs);
    if (!filled) {
      complete = false;
      continue;
    }
    // A negative number before "above" or "below" reads as its size and the opposite word.
    std::optional<DirectionWord> direction;
    if (filled->negative && filled->text.starts_with('-')) direction = direction_word_after(tmpl, i);
    if (direction) filled->text.erase(0, 1);
    agree_article(out, filled->text);
    filled_at.push_back({out.size(), filled->output});
    out += filled->text;
    if (direction) {
      out.append(tmpl.substr(i, direction->begin - i));
      out += direction->opposite;
      i = direction->end;
    }
  }
  if (!complete) return std::nullopt;
  drop_repeated_quantities(out, filled_at);
  drop_restated_inputs(out, filled_at);
  return out;
}

namespace {

// A number reads with its own digits, up to the 12 every answer is rounded to: the text then
// names the value the answer holds, whatever its size (an MJD at 6 digits, 51544 for
// 51544.0416667, is an hour earlier).
std::string reading_number_text(double x) { return format_shown(x, kShownMostDigits); }

}  // namespace

std::optional<std::string> render_value_text(const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Null: return std::nullopt;
    case JsonKind::Bool: return std::string(value.as_bool() ? "yes" : "no");
    case JsonKind::Number: {
      const std::string& text = value.number_text();
      if (text.find_first_of(".eE") == std::string::npos) return text == "-0" ? std::string("0") : text;
      return reading_number_text(json_number_to_f64(value));
    }
    case JsonKind::String: return value.as_string();
    case JsonKind::Array: {
      std::string out = "[";
      for (size_t i = 0; i < value.items().size(); ++i) {
        auto item = render_value_text(value.items()[i]);
        if (!item) return std::nullopt;
        if (i > 0) out += ", ";
        out += *item;
      }
      return out + "]";
    }
    case JsonKind::Object: {
      const JsonObject& members = value.members();
      const bool complex_shape = members.size() == 2 &&
                                 ((members[0].first == "re" && members[1].first == "im") ||
                                  (members[0].first == "im" && members[1].first == "re"));
      if (complex_shape) {
        const JsonValue& re = members[0].first == "re" ? members[0].second : members[1].second;
        const JsonValue& im = members[0].first == "im" ? members[0].second : members[1].second;
        if (!re.is_number() || !im.is_number()) return std::nullopt;
        const double x = json_number_to_f64(re), y = json_number_to_f64(im);
        return reading_number_text(x) + (std::signbit(y) ? " - " : " + ") + reading_number_text(std::fabs(y)) + "i";
      }
      std::string out = "{";
      for (size_t i = 0; i < members.size(); ++i) {
        auto item = render_value_text(members[i].second);
        if (!item) return std::nullopt;
        if (i > 0) out += ", ";
        out += members[i].first + ": " + *item;
      }
      return out + "}";
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Text entries

std::optional<std::string> fill_explain_template_json(std::string_view tmpl, std::string_view context_json) {
  auto context = json_read(context_json);
  if (!context.ok()) return std::nullopt;
  return fill_explain_template(tmpl, context.value());
}

std::optional<std::string> render_value_text_json(std::string_view value_json) {
  auto value = json_read(value_json);
  if (!value.ok()) return std::nullopt;
  return render_value_text(value.value());
}

}  // namespace zu
