// The procedure candidate reading: stated values are bound to a procedure's declared inputs
// (explicit assignments first, then lists, numbers and choices), the asked output is read, and
// every uncertainty becomes a doubt, a need or an unplaced value.
#include <algorithm>
#include <cmath>

#include "ask_examples.h"
#include "ask_read.h"
#include "unicode.h"

namespace zu {

namespace {

using BoundMap = std::unordered_map<std::string, GivenValue, TextHash, std::equal_to<>>;

// The working state of one reading.
struct ReadingState {
  const ModelPack& pack;
  const AskIndex& index;
  const Procedure& proc;
  std::span<const Token> tokens;
  std::vector<std::string> words;  // question_words of the question
  StringSet question_set;          // those words normalised
  StringSet after_title_set;       // the same of the words after the title (all when no title)
  // The question's title (before its first ":") names this capability, and the question asks
  // nothing after it: what it asks is the capability itself.
  bool named_by_title = false;
  // The title is one of the capability's documented titles: no other capability is meant.
  bool documented_title = false;
  std::vector<uint8_t> in_unit;    // one flag per token of a unit written right after a number
  std::vector<uint8_t> used;       // one flag per token taken by an assignment or a list
  BoundMap bound;
  CandidateReading reading;
  std::vector<AskedUnit> asked;  // the units the question asks results in ("in km")
};

bool is_numeric_type(std::string_view type) {
  return type.empty() || type == "number" || type == "integer";
}
bool is_list_type(std::string_view type) {
  return type == "vector" || type == "matrix" || type == "edges";
}

// The dimensions of an input's kind when the pack declares it with a non-zero exponent.
const Dimensions* dimensional_kind(const ModelPack& pack, const InputSpec& in) {
  const QuantityKind* k = pack.kinds.find(in.kind);
  if (k == nullptr || is_dimensionless(k->dim)) return nullptr;
  return &k->dim;
}

// Content words of a meaning plus the normalised pieces of the symbol (inputs and outputs alike).
StringSet meaning_word_set(std::string_view meaning, std::string_view symbol) {
  StringSet set = word_set(content_words(meaning));
  string_set_extend(set, symbol_pieces(symbol));
  return set;
}

void add_doubt(ReadingState& s, std::string text) { s.reading.doubts.push_back(std::move(text)); }

void doubt_result_named(ReadingState& s, std::string_view name) {
  add_doubt(s, std::string(name) + " is a result of this capability, not one of its inputs");
}

void bind(ReadingState& s, const std::string& symbol, GivenValue value) {
  s.bound.insert_or_assign(symbol, std::move(value));
}

std::vector<const InputSpec*> unbound_inputs(const ReadingState& s, bool (*type_test)(std::string_view)) {
  std::vector<const InputSpec*> out;
  for (const InputSpec& in : s.proc.inputs)
    if (type_test(in.type) && !s.bound.contains(in.symbol)) out.push_back(&in);
  return out;
}

// Whether a unit read after a number states a quantity of the input's kind: the kind's
// dimensions, or hours for an angle that takes them.
bool unit_states_kind(const UnitAfter& unit, const Dimensions& kind, const InputSpec& in) {
  return dimensions_equal(unit.unit.dims, kind) || is_hours_of_angle(unit.text, kind, in.takes_hours);
}

// A name that stands for one of the capability's results, never for an input: written exactly as
// an output and as no input ("M" beside the input m), or, written as neither, an input and an
// output in another case.
bool names_result(const Procedure& proc, std::string_view name) {
  auto written_as = [&](const auto& specs, auto&& same) {
    return std::any_of(specs.begin(), specs.end(), [&](const auto& spec) { return same(spec.symbol); });
  };
  const std::string lower = to_lower_full(name);
  auto exact = [&](const std::string& symbol) { return symbol == name; };
  auto any_case = [&](const std::string& symbol) { return to_lower_full(symbol) == lower; };
  if (written_as(proc.inputs, exact)) return false;
  if (written_as(proc.outputs, exact)) return true;
  return written_as(proc.inputs, any_case) && written_as(proc.outputs, any_case);
}

// A pure number written with the unit its input's meaning ends with ("H0 = 70 km/s/Mpc").
bool unit_named_by_meaning(const UnitAfter& unit, const InputSpec& in) {
  const std::optional<std::string_view> named = unit_ending_meaning(in.meaning);
  return named && *named == unit.text;
}

// 1 when the number at tokens[v] is followed by a word the documented questions write after a pure
// number ("0 mag"), which belongs to it; 0 otherwise.
size_t pure_number_word_after(const ReadingState& s, size_t v) {
  const std::span<const Token> t = s.tokens;
  const size_t w = v + 1;
  if (w >= t.size() || t[w].kind != TokenKind::Word || !s.index.pure_number_words.contains(t[w].lower)) return 0;
  return w + 1 < t.size() && is_relation_sign(t[w + 1]) ? 0 : 1;
}

// Whether a unit written after a number fits the input: a unit of its kind, or for a pure number
// no unit of a dimension, or the unit its meaning ends with.
bool unit_fits_input(const ReadingState& s, const UnitAfter& unit, const InputSpec& in) {
  if (const Dimensions* dims = dimensional_kind(s.pack, in)) return unit_states_kind(unit, *dims, in);
  return is_dimensionless(unit.unit.dims) || unit_named_by_meaning(unit, in);
}

// A stated number as the request carries it: a double, or the text the user wrote where no double
// holds it (beyond the range, or a whole number of more digits than a double keeps), so that the
// request road reads or refuses it by the value that was written.
GivenValue stated_number(const Token& token, double x) {
  if (!std::isfinite(token.number) || (x == token.number && is_long_whole_number(token)))
    return GivenValue::text(token.raw);
  return GivenValue::flt(x);
}

// The words from tokens[from] up to tokens[to] as written.
std::string written_text(std::span<const Token> t, size_t from, size_t to) {
  std::string out;
  for (size_t j = from; j < to && j < t.size(); ++j) {
    if (j > from && t[j].space_before) out += ' ';
    out += t[j].raw;
  }
  return out;
}

// A number written with the other sign.
std::string negated(std::string_view number) {
  if (number.starts_with('-')) return std::string(number.substr(1));
  std::string out(1, '-');
  out.append(number.starts_with('+') ? number.substr(1) : number);
  return out;
}

// How the direction of a compass word is written instead for the input (none for a value stated
// in words): the hint and whether the word makes the value negative. Positive values point north
// and east unless the pack says west; an input with no direction takes none.
struct SignHint {
  std::string how;
  bool negative;
};
SignHint direction_hint(const InputSpec* in, Compass c) {
  if (in != nullptr && in->compass.empty()) return {"write " + in->symbol + " without a direction", false};
  if (in != nullptr && in->compass == "west") return {"write east as the value's sign", c == Compass::East};
  return {"write south or west as the value's sign", c == Compass::South || c == Compass::West};
}

// "'S' after lat is not read: write south or west as the value's sign (lat = -33.9 deg)": the doubt
// about a word written after a value (or `where` else), named by what it follows, with the value
// as it is written instead. `number` and `unit` are the value as the question wrote them; `in` is
// the input it is assigned to, none for a value stated in words.
std::string beside_value_doubt(std::string_view word, std::string_view after, const InputSpec* in,
                               std::string_view number, std::string_view unit, std::string how, bool negative,
                               std::string_view where = "after") {
  std::string value = negative ? negated(number) : std::string(number);
  if (!unit.empty() && unit != "%") value += ' ';
  value.append(unit);
  std::string out = "'";
  out.append(word).append("' ").append(where).append(" ").append(after).append(" is not read: ").append(how);
  out.append(" (");
  if (in != nullptr) out.append(in->symbol).append(" = ");
  return out.append(value).append(")");
}

// The doubt about the words left after the value at tokens[value] assigned to the input, and after
// its unit, from tokens[from] up to the next separator at tokens[to].
std::string leftover_doubt(const ReadingState& s, const InputSpec& in, size_t value, std::string_view unit,
                           size_t from, size_t to) {
  const std::span<const Token> t = s.tokens;
  const std::string& number = t[value].raw;
  if (const std::optional<Compass> c = compass_word(t[from])) {
    SignHint hint = direction_hint(&in, *c);
    return beside_value_doubt(t[from].raw, in.symbol, &in, number, unit, std::move(hint.how), hint.negative);
  }
  if (const size_t n = percent_words(t, from))
    return beside_value_doubt(written_text(t, from, from + n), in.symbol, &in, number, "%",
                              "write the percentage with the sign %", false);
  // A direction among the words is said by the value's sign ("in the southern hemisphere").
  for (size_t j = from; j < to && j < t.size(); ++j)
    if (const std::optional<Compass> c = direction_of(t[j])) {
      SignHint hint = direction_hint(&in, *c);
      return beside_value_doubt(written_text(t, from, to), in.symbol, &in, number, unit, std::move(hint.how),
                                hint.negative);
    }
  std::string how = "write " + in.symbol;
  if (is_list_type(in.type))
    how += " as a list of numbers";
  else
    how += dimensional_kind(s.pack, in) != nullptr ? " as a number and its unit" : " as a number";
  return beside_value_doubt(written_text(t, from, to), in.symbol, &in, number, unit, std::move(how), false);
}

// "'>' before 7.68 pc is not read: write the value itself, with '=' (d = 7.68 pc)": the doubt about
// a sign or words that bound the number at tokens[k] instead of stating it, written `value` with
// its unit; `in` is the input it would state, when a name says so. A bound is no value to
// compute with.
std::string bound_doubt(const ReadingState& s, size_t k, std::pair<size_t, size_t> bound, std::string_view value,
                        const InputSpec* in) {
  std::string out = "'";
  out.append(written_text(s.tokens, bound.first, bound.second)).append(bound.second <= k ? "' before " : "' after ");
  out.append(value).append(" is not read: write the value itself, with '=' (");
  if (in != nullptr) out.append(in->symbol).append(" = ");
  return out.append(value).append(")");
}

// ---------------------------------------------------------------------------------------------
// Explicit assignments: "m = 0.141", "d: 7.68 pc", "theta ≈ 31 arcmin", "mode = circular".

// What a name stands for among the inputs: the input written in the same case, else the first whose
// lower case is the name's, unless the pack tells the two names apart (then why, and no input).
struct NamedInput {
  const InputSpec* input = nullptr;
  std::optional<std::string> refusal;
};

NamedInput input_named(const ReadingState& s, std::string_view name) {
  for (const InputSpec& in : s.proc.inputs)
    if (in.symbol == name) return {&in, std::nullopt};
  const std::string lower = to_lower_full(name);
  for (const InputSpec& in : s.proc.inputs) {
    if (to_lower_full(in.symbol) != lower) continue;
    if (std::optional<std::string> why = case_fold_refusal(s.pack, name, in)) return {nullptr, std::move(why)};
    return {&in, std::nullopt};
  }
  return {};
}

// The input that a word naming the value at tokens[at] stands for, the value's unit taking `span`
// further tokens ("d > 7.68 pc", "zen is 60 deg north"); none when no naming word is an input's.
const InputSpec* input_named_by_words(const ReadingState& s, size_t at, size_t span) {
  for (const size_t p : naming_words(s.tokens, at, span))
    if (const InputSpec* in = input_named(s, name_of_word(s.tokens[p])).input) return in;
  return nullptr;
}

bool is_in_word(std::span<const Token> t, size_t j) {
  return j < t.size() && t[j].kind == TokenKind::Word && t[j].lower == "in";
}

// The unit asked after the "in" at tokens[in], and whether some output is given in it.
struct UnitAfterIn {
  const AskedUnit* unit = nullptr;
  bool given = false;
};
UnitAfterIn unit_after_in(const ReadingState& s, size_t in) {
  for (const AskedUnit& u : s.asked)
    if (u.first == in + 1) {
      const std::vector<AskedUnit> one{u};
      return {&u, std::any_of(s.proc.outputs.begin(), s.proc.outputs.end(),
                              [&](const OutputSpec& out) { return given_in(out, one); })};
    }
  return {};
}

// The end of an "in <unit>" written right after a value that ends at tokens[end] ("20 in %",
// "7.68 pc in kpc") when no output is given in that unit: no unit a result is asked in, but the
// value's own, written after "in". Nothing otherwise.
std::optional<size_t> value_unit_after_in(const ReadingState& s, size_t end) {
  if (!is_in_word(s.tokens, end)) return std::nullopt;
  const UnitAfterIn u = unit_after_in(s, end);
  if (u.unit == nullptr || u.given) return std::nullopt;
  return u.unit->first + u.unit->unit.count;
}

bool ends_word_value(std::span<const Token> t, size_t after) {
  if (after >= t.size()) return true;
  const std::string& raw = t[after].raw;
  return raw == "!" || raw == "," || raw == "." || raw == ";" || raw == "?" || t[after].lower == "and";
}

// Whether an assigned value may end before tokens[j]: at the end of the question, a clause mark,
// a word that opens the next phrase ("and", "for", "with"; "per" only within a unit or "per
// cent"), a bracket that closes one opened before the name, or the next name and its relation
// ("H0 = 70 Om = 0.3"; a relation word only after a symbol of the pack: "d = 10 pc m is 5").
bool separates_values(const ReadingState& s, size_t j, bool bracketed) {
  const std::span<const Token> t = s.tokens;
  if (j >= t.size()) return true;
  if (is_clause_end(t[j]) || (bracketed && t[j].raw == ")")) return true;
  if (t[j].kind != TokenKind::Word) return false;
  if (is_connector_word(bare_text(t[j])) && t[j].lower != "per") return true;
  if (j + 1 >= t.size()) return false;
  if (is_relation_sign(t[j + 1])) return true;
  return is_relation_word(t[j + 1]) && !compass_word(t[j]) && s.index.input_symbols.contains(t[j].lower);
}

size_t next_separator(const ReadingState& s, size_t j, bool bracketed) {
  while (!separates_values(s, j, bracketed)) ++j;
  return j;
}

// A compass word that stands as its own clause right after a value ("lat = 33.9 deg, south",
// "33.9 deg, south of the equator") says the value's direction as surely as one written beside it:
// its position, when the value ends at tokens[end]. A word written as one of the capability's
// symbols, or that a relation ties to a number ("E = 0.3", "E is 0.3"), names a quantity instead.
std::optional<size_t> compass_clause_after(const ReadingState& s, size_t end) {
  const std::span<const Token> t = s.tokens;
  const size_t c = end + 1;
  if (c >= t.size() || t[end].raw != "," || !compass_word(t[c])) return std::nullopt;
  if (writes_symbol(s.proc, t[c].raw)) return std::nullopt;
  // Alone in its clause, or opening an "of" phrase; "east longitude 118 deg" names the next value.
  if (!separates_values(s, c + 1, false) && t[c + 1].lower != "of") return std::nullopt;
  size_t j = c + 1;
  while (j < t.size() && (is_relation_sign(t[j]) || is_relation_word(t[j]))) ++j;
  if (j > c + 1 && j < t.size() && t[j].kind == TokenKind::Number) return std::nullopt;
  return c;
}

void flag_used(ReadingState& s, size_t from, size_t to) {
  for (size_t j = from; j < to && j < s.used.size(); ++j) s.used[j] = 1;
}

// The number assigned to the input at tokens[v] (its name at tokens[i]); nothing when it is
// doubted. Words after the value and its unit refuse it, and so does a unit of another kind.
std::optional<GivenValue> assigned_number(ReadingState& s, const InputSpec& in, size_t i, size_t v, bool bracketed) {
  if (!is_numeric_type(in.type)) return std::nullopt;
  const std::span<const Token> t = s.tokens;
  std::optional<UnitAfter> unit = read_unit_after(t, v);
  // A letter that is no unit of the input's kind is the compass word it also spells ("45 W").
  if (unit && !unit_fits_input(s, *unit, in) && unit->count == 1 && compass_word(t[v + 1])) unit.reset();
  const bool fits = !unit || unit_fits_input(s, *unit, in);
  const Dimensions* dims = dimensional_kind(s.pack, in);
  const size_t end = v + 1 + (unit ? unit->count : (dims == nullptr ? pure_number_word_after(s, v) : 0));
  // The unit as the doubts write the value again: none that reads as another kind's.
  const std::string_view written_unit = fits && unit ? std::string_view(unit->text) : std::string_view();
  if (const std::optional<std::pair<size_t, size_t>> bound = value_bound(t, v, end - v - 1)) {
    add_doubt(s, bound_doubt(s, v, *bound, written_text(t, v, end), &in));  // "d = 7.68 pc or more"
    flag_used(s, i, std::max(bound->second, end));
    return std::nullopt;
  }
  // An "in" phrase after an assigned value says something of it that the reader does not read
  // ("k = 20 in %", "d = 7.68 pc in furlongs"), unless it asks a result in a unit an output is
  // given in ("M = 10 Msun in km").
  if (is_in_word(t, end) && !unit_after_in(s, end).given) {
    const size_t sep = next_separator(s, end + 1, bracketed);
    add_doubt(s, leftover_doubt(s, in, v, written_unit, end, sep));
    flag_used(s, i, sep);
    return std::nullopt;
  }
  if (!separates_values(s, end, bracketed)) {
    // Words after the value: a compass word or "per cent" always names what is wrong; any other
    // word after a unit that does not read as the input's is that unit's fault.
    const bool said = compass_word(t[end]) || percent_words(t, end) > 0;
    if (said || (fits && (dims == nullptr || unit))) {
      const size_t sep = next_separator(s, end, bracketed);
      add_doubt(s, leftover_doubt(s, in, v, written_unit, end, sep));
      flag_used(s, i, sep);
      return std::nullopt;
    }
  } else if (const std::optional<size_t> c = compass_clause_after(s, end)) {
    add_doubt(s, leftover_doubt(s, in, v, written_unit, *c, *c + 1));
    flag_used(s, i, *c + 1);
    return std::nullopt;
  }
  if (dims != nullptr) {
    if (!unit || !fits) {
      add_doubt(s, in.symbol + " needs a unit of its kind");
      return std::nullopt;
    }
    flag_used(s, v + 1, end);
    return GivenValue::text(t[v].raw + " " + unit->text);
  }
  if (!fits) {
    add_doubt(s, in.symbol + " is a pure number, but a unit is written after it");
    return std::nullopt;
  }
  flag_used(s, v + 1, end);
  if (v + 1 < t.size() && t[v + 1].raw == "%") return stated_number(t[v], t[v].number / 100.0);
  return stated_number(t[v], t[v].number);
}

void read_assignments(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != TokenKind::Word || s.used[i]) continue;
    const std::optional<size_t> at = value_after_relation_sign(t, i);
    if (!at) continue;
    const size_t v = *at;
    const Token& value_token = t[v];
    const bool bracketed = i > 0 && t[i - 1].raw == "(";
    const bool stated = value_token.kind == TokenKind::Number || value_token.kind == TokenKind::List;
    if (stated && names_result(s.proc, t[i].raw)) {
      // The value of a result binds nothing: the whole assignment is read, and doubted.
      doubt_result_named(s, t[i].raw);
      flag_used(s, i, next_separator(s, v + 1, bracketed));
      continue;
    }
    const NamedInput named = input_named(s, t[i].raw);
    if (named.refusal) {
      if (stated) {
        add_doubt(s, *named.refusal);
        flag_used(s, i, next_separator(s, v + 1, bracketed));
      }
      continue;
    }
    const InputSpec* in = named.input;
    if (in == nullptr) {
      // A symbol of another capability: its value is read but belongs nowhere here.
      if (s.index.input_symbols.contains(t[i].lower) && stated) {
        s.used[v] = 1;
        ++s.reading.unread;
      }
      continue;
    }
    std::optional<GivenValue> value;
    switch (value_token.kind) {
      case TokenKind::Number:
        value = assigned_number(s, *in, i, v, bracketed);
        break;
      case TokenKind::List:
        if (is_numeric_type(in->type)) break;
        if (!separates_values(s, v + 1, bracketed)) {
          const size_t sep = next_separator(s, v + 1, bracketed);
          add_doubt(s, leftover_doubt(s, *in, v, "", v + 1, sep));
          flag_used(s, i, sep);
          break;
        }
        if (std::optional<JsonValue> list = parse_number_list(value_token.raw))
          value = GivenValue::json(std::move(*list));
        break;
      case TokenKind::Symbol:
        break;
      case TokenKind::Word:
        if (in->type != "choice" && in->type != "text") break;
        if (ends_word_value(t, v + 1))
          value = GivenValue::text(value_token.raw);
        else
          add_doubt(s, in->symbol + " is written as an expression this reader does not read");
        break;
    }
    if (!value) continue;
    if (s.bound.contains(in->symbol)) add_doubt(s, in->symbol + " is given twice");
    bind(s, in->symbol, std::move(*value));
    flag_used(s, i, v + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Stated lists: list tokens, and runs of three or more numbers joined by "," and "and".

struct StatedList {
  size_t token;
  JsonValue array;
};

inline constexpr size_t kMaxRunNumbers = 2000;

// 1 for a flat list, 2 for a list of lists, 3 for deeper ones.
int list_depth(const JsonValue& array) {
  const JsonArray& items = array.items();
  if (items.empty() || !items[0].is_array()) return 1;
  const JsonArray& inner = items[0].items();
  if (inner.empty() || !inner[0].is_array()) return 2;
  return 3;
}

bool list_fits(const InputSpec& in, const JsonValue& array) {
  const int depth = list_depth(array);
  if (in.type == "vector") return depth == 1;
  return (in.type == "edges" || in.type == "matrix") && depth == 2;
}

// The positions of a run of numbers starting at k ("1, 2, 3 and 4").
std::vector<size_t> number_run(const ReadingState& s, size_t k) {
  const std::span<const Token> t = s.tokens;
  std::vector<size_t> run{k};
  size_t c = k;
  while (run.size() < kMaxRunNumbers) {
    const bool comma = c + 1 < t.size() && t[c + 1].raw == ",";
    size_t next = comma ? c + 2 : c + 1;
    bool after_and = false;
    if (next < t.size() && t[next].lower == "and") {
      ++next;
      after_and = true;
      // "1, 2 and 3, 4": the number after "and" opens another group.
      if (next + 1 < t.size() && t[next + 1].raw == ",") break;
    } else if (!comma) {
      break;
    }
    if (next >= t.size() || t[next].kind != TokenKind::Number || s.used[next]) break;
    run.push_back(next);
    c = next;
    if (after_and) break;
  }
  return run;
}

std::vector<StatedList> collect_lists(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  bool has_list_inputs = false;
  for (const InputSpec& in : s.proc.inputs) has_list_inputs = has_list_inputs || is_list_type(in.type);
  size_t paren_lists = 0;
  for (const Token& tok : t)
    if (tok.kind == TokenKind::List && tok.raw.starts_with('(')) ++paren_lists;

  std::vector<StatedList> lists;
  size_t k = 0;
  while (k < t.size()) {
    if (t[k].kind == TokenKind::List && !s.used[k]) {
      if (t[k].raw.starts_with('(') && paren_lists > 1)
        add_doubt(s, "points written as pairs are read only by a documented form");
      if (std::optional<JsonValue> list = parse_number_list(t[k].raw))
        lists.push_back({k, std::move(*list)});
      else
        add_doubt(s, "a list that is not a list of numbers");
      s.used[k] = 1;
      ++k;
      continue;
    }
    if (t[k].kind == TokenKind::Number && !s.used[k] && has_list_inputs) {
      const std::vector<size_t> run = number_run(s, k);
      if (run.size() >= 3) {
        JsonArray items;
        for (const size_t p : run) {
          items.push_back(json_number_f64(t[p].number));
          s.used[p] = 1;
        }
        lists.push_back({k, json_array(std::move(items))});
        k = run.back() + 1;
        continue;
      }
    }
    ++k;
  }
  return lists;
}

void place_lists_in_order(ReadingState& s, const std::vector<StatedList>& lists,
                          const std::vector<const InputSpec*>& inputs) {
  size_t cursor = 0;
  for (const StatedList& list : lists) {
    bool placed = false;
    for (size_t j = cursor; j < inputs.size(); ++j) {
      if (list_fits(*inputs[j], list.array)) {
        bind(s, inputs[j]->symbol, GivenValue::json(list.array));
        cursor = j + 1;
        placed = true;
        break;
      }
      if (inputs[j]->required) {
        cursor = j;
        break;
      }
    }
    if (!placed) ++s.reading.unread;
  }
}

void read_lists(ReadingState& s) {
  const std::vector<StatedList> lists = collect_lists(s);
  if (lists.empty()) return;
  const std::vector<const InputSpec*> inputs = unbound_inputs(s, is_list_type);
  if (lists.size() >= 2 && inputs.size() >= 2) {
    std::vector<std::vector<float>> scores(lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any_score = false;
    for (size_t r = 0; r < lists.size(); ++r) {
      const std::vector<ContextWord> context = value_context_words(s.tokens, lists[r].token, 0);
      for (size_t c = 0; c < inputs.size(); ++c) {
        if (!list_fits(*inputs[c], lists[r].array)) continue;
        scores[r][c] = context_score(context, meaning_word_set(inputs[c]->meaning, inputs[c]->symbol),
                                     s.index.term_weights);
        any_score = any_score || scores[r][c] > 0.0f;
      }
    }
    const Assignment a = assign_by_score(scores, 1.25f);
    if (a.open_rows.empty()) {
      for (const auto& [r, c] : a.pairs) bind(s, inputs[c]->symbol, GivenValue::json(lists[r].array));
      return;
    }
    if (any_score) add_doubt(s, "which list is which is not clear from the words before them");
  }
  place_lists_in_order(s, lists, inputs);
}

// ---------------------------------------------------------------------------------------------
// Stated numbers

struct FreeNumber {
  size_t token;
  bool percent;
  std::optional<UnitAfter> unit;
  std::vector<ContextWord> context;
  // The input that a word naming the number stands for ("d of 3 km", "d is 3 km"): the only input
  // the number may go to.
  const InputSpec* named = nullptr;
};

bool is_integral(double x) { return x - std::trunc(x) == 0.0; }

bool number_fits(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  if (f.named != nullptr && f.named != &in) return false;
  if (const Dimensions* dims = dimensional_kind(s.pack, in)) {
    if (!f.unit || !unit_states_kind(*f.unit, *dims, in)) return false;
  } else if (f.unit && !is_dimensionless(f.unit->unit.dims) && !unit_named_by_meaning(*f.unit, in)) {
    return false;
  }
  if (in.type == "integer") return is_integral(s.tokens[f.token].number) && !f.percent;
  return true;
}

bool words_are_generic(std::string_view meaning) {
  for (const std::string& w : content_words(meaning))
    if (!is_list_noun(w) && char_count(w) != 1) return false;
  return true;
}

// The last token of a value: a number, a list, a unit or "%" after a number, a closing bracket.
bool ends_a_value(const ReadingState& s, size_t j) {
  const Token& t = s.tokens[j];
  return t.kind == TokenKind::Number || t.kind == TokenKind::List || s.in_unit[j] || t.raw == ")" || t.raw == "]";
}

// A sign that stays apart from the number at tokens[k] (after another sign or an operator: "- -3",
// "2 * - 3"), which could be an operator as well as its sign.
bool sign_apart_before(const ReadingState& s, size_t k) {
  return k > 0 && is_sign_symbol(s.tokens[k - 1]) && !s.in_unit[k - 1];
}

// A sign between the value that ends at tokens[end - 1] and the next number ("20 deg - 5 deg",
// "10 -3"): an operator as well as a sign. The position of that number, or nothing.
std::optional<size_t> number_after_operator(const ReadingState& s, size_t end) {
  const std::span<const Token> t = s.tokens;
  if (end >= t.size() || !ends_a_value(s, end - 1)) return std::nullopt;
  if (is_sign_symbol(t[end]) && !s.in_unit[end] && end + 1 < t.size() && t[end + 1].kind == TokenKind::Number)
    return end + 1;
  const std::string& raw = t[end].raw;
  if (t[end].kind == TokenKind::Number && (raw.starts_with('-') || raw.starts_with('+'))) return end;
  return std::nullopt;
}

// The digits of a number without its sign.
std::string_view unsigned_digits(const Token& t) {
  std::string_view raw = t.raw;
  if (raw.starts_with('-') || raw.starts_with('+')) raw.remove_prefix(1);
  return raw;
}

// The doubt about a compass word, "per cent" or a unit after "in" that no result is given in,
// written right after the number at tokens[k] and its unit ("a latitude of 33.9 deg S", "20 in
// %"), and the position after those words; nothing when none follows. A letter that is a unit of no input's kind ("45 W" where no input is a power) is the
// compass word it also spells. A number an input's symbol names ("zen is 60 deg north") is doubted
// as that input's, as after "=".
struct WordsBeside {
  std::string doubt;
  size_t from;  // the number's first token, or the first word before it that the doubt names
  size_t end;   // after the last word the doubt names
};
std::optional<WordsBeside> word_after_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  size_t after = k + 1 + span;
  std::string_view unit = f.unit ? std::string_view(f.unit->text) : std::string_view();
  if (f.unit && f.unit->count == 1 && compass_word(t[k + 1]) &&
      std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
        return is_numeric_type(in.type) && unit_fits_input(s, *f.unit, in);
      })) {
    after = k + 1;
    unit = {};
  }
  if (after >= t.size()) return std::nullopt;
  if (const std::optional<size_t> c = compass_clause_after(s, after)) after = *c;
  const std::optional<Compass> compass = compass_word(t[after]);
  if (compass && after + 1 < t.size() && is_relation_sign(t[after + 1])) return std::nullopt;  // "E = 0.3"
  const size_t percent = compass ? 0 : percent_words(t, after);
  const std::optional<size_t> phrase_end = compass || percent > 0 ? std::nullopt : value_unit_after_in(s, after);
  const size_t n = compass ? 1 : percent > 0 ? percent : phrase_end ? *phrase_end - after : 0;
  if (n == 0) return std::nullopt;
  if (const InputSpec* in = input_named_by_words(s, k, span))
    return WordsBeside{leftover_doubt(s, *in, k, unit, after, after + n), k, after + n};
  if (compass) {
    std::string what = t[k].raw;
    if (!unit.empty()) what.append(" ").append(unit);
    SignHint hint = direction_hint(nullptr, *compass);
    return WordsBeside{
        beside_value_doubt(t[after].raw, what, nullptr, t[k].raw, unit, std::move(hint.how), hint.negative), k,
        after + n};
  }
  if (phrase_end)
    return WordsBeside{beside_value_doubt(written_text(t, after, after + n), t[k].raw, nullptr, t[k].raw, unit,
                                          "write the value with its unit", false),
                       k, after + n};
  return WordsBeside{beside_value_doubt(written_text(t, after, after + n), t[k].raw, nullptr, t[k].raw, "%",
                                        "write the percentage with the sign %", false),
                     k, after + n};
}

// The doubt about a compass word written right before a number ("lat = S 33.9 deg", "a latitude
// of south 33.9 deg"): the direction of the value, which only its sign may say.
std::optional<WordsBeside> compass_before_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  if (k == 0) return std::nullopt;
  const size_t c = k - 1;
  const std::optional<Compass> direction = compass_word(t[c]);
  if (!direction || writes_symbol(s.proc, t[c].raw)) return std::nullopt;
  const InputSpec* in = input_named_by_words(s, c, 0);
  SignHint hint = direction_hint(in, *direction);
  const std::string_view unit = f.unit ? std::string_view(f.unit->text) : (f.percent ? "%" : "");
  return WordsBeside{beside_value_doubt(t[c].raw, written_text(t, k, k + 1 + span), in, t[k].raw, unit,
                                        std::move(hint.how), hint.negative, "before"),
                     c, k + 1 + span};
}

// The doubt about a sign or words that bound a free number instead of stating it ("d > 7.68 pc",
// "more than 7.68 pc", "7.68 pc or more").
std::optional<WordsBeside> bound_of_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  const std::optional<std::pair<size_t, size_t>> bound = value_bound(t, k, span);
  if (!bound) return std::nullopt;
  const bool before = bound->second <= k;
  const std::string value = written_text(t, k, k + 1 + span);
  // The input a symbol before the bound names ("d > 7.68 pc", "d is at least 7.68 pc").
  const InputSpec* in = before ? input_named_by_words(s, bound->first, 0) : input_named_by_words(s, k, span);
  return WordsBeside{bound_doubt(s, k, *bound, value, in), std::min(bound->first, k),
                     std::max(bound->second, k + 1 + span)};
}

// Reads the words that name a free number: a result's name refuses it, as does a name that the
// pack tells apart from the input it would fold to; an input's own name makes it the only input
// the number may go to. False when the number is refused.
bool read_number_names(ReadingState& s, FreeNumber& f, size_t span) {
  const std::vector<size_t> names = naming_words(s.tokens, f.token, span);
  for (const size_t p : names) {
    const std::string name = name_of_word(s.tokens[p]);
    if (names_result(s.proc, name)) {
      doubt_result_named(s, name);  // "D of 3475 km": the value of a result
      return false;
    }
  }
  for (const size_t p : names) {
    const NamedInput named = input_named(s, name_of_word(s.tokens[p]));
    if (named.refusal) {
      add_doubt(s, *named.refusal);
      return false;
    }
    if (named.input != nullptr) {
      f.named = named.input;
      return true;
    }
  }
  return true;
}

// Whether a word stands for another quantity than the input: it is written as another symbol of
// the capability, or as a name the pack tells apart from the input's ("m_bol" beside M_bol).
bool names_other_quantity(const ReadingState& s, const Token& t, const InputSpec& in) {
  if (t.kind != TokenKind::Word) return false;
  const std::string name = name_of_word(t);
  if (name == in.symbol) return false;
  if (writes_symbol(s.proc, name)) return true;
  return to_lower_full(name) == to_lower_full(in.symbol) && case_fold_refusal(s.pack, name, in).has_value();
}

// The words around a number that may describe the input.
std::vector<ContextWord> context_for_input(const ReadingState& s, const std::vector<ContextWord>& context,
                                           const InputSpec& in) {
  std::vector<ContextWord> out;
  for (const ContextWord& w : context)
    if (!names_other_quantity(s, s.tokens[w.token], in)) out.push_back(w);
  return out;
}

void read_numbers(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<FreeNumber> numbers;
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Number || s.used[k] || is_exponent(t, k)) continue;
    if (sign_apart_before(s, k)) {
      add_doubt(s, "'" + t[k - 1].raw + "' before " + std::string(unsigned_digits(t[k])) +
                       " is not read: write each value as one number, with its sign");
      s.used[k] = 1;
      continue;
    }
    FreeNumber f{k, k + 1 < t.size() && t[k + 1].raw == "%", read_unit_after(t, k), {}, nullptr};
    const size_t span = f.percent ? 1 : (f.unit ? f.unit->count : pure_number_word_after(s, k));
    if (const std::optional<size_t> next = number_after_operator(s, k + 1 + span)) {
      // "20 deg - 5 deg": a difference or two values; neither is read.
      const std::string sign = *next == k + 1 + span ? t[*next].raw.substr(0, 1) : t[k + 1 + span].raw;
      add_doubt(s, "'" + sign + "' between " + written_text(t, k, k + 1 + span) + " and " +
                       std::string(unsigned_digits(t[*next])) +
                       " is not read: write each value as one number, with its sign");
      s.used[k] = s.used[*next] = 1;
      continue;
    }
    std::optional<WordsBeside> beside = bound_of_number(s, f, span);
    if (!beside) beside = compass_before_number(s, f, span);
    if (!beside) beside = word_after_number(s, f, span);
    if (beside) {
      add_doubt(s, std::move(beside->doubt));
      flag_used(s, beside->from, beside->end);
      continue;
    }
    if (!read_number_names(s, f, span)) {
      s.used[k] = 1;
      continue;
    }
    f.context = value_context_words(t, k, span);
    numbers.push_back(std::move(f));
  }

  // The words around a number are weighed against every input that takes a number, bound or not:
  // a number that no symbol names goes only to an input its words name best ("the declination ...
  // is 3.5 h" never lands in the right ascension because hours fit there).
  std::vector<const InputSpec*> numeric;
  for (const InputSpec& in : s.proc.inputs)
    if (is_numeric_type(in.type)) numeric.push_back(&in);
  std::vector<StringSet> numeric_words;
  for (const InputSpec* in : numeric) numeric_words.push_back(meaning_word_set(in->meaning, in->symbol));
  std::vector<std::vector<float>> named(numbers.size(), std::vector<float>(numeric.size(), 0.0f));
  std::vector<float> best_named(numbers.size(), 0.0f);
  for (size_t r = 0; r < numbers.size(); ++r)
    for (size_t c = 0; c < numeric.size(); ++c) {
      named[r][c] = context_score(context_for_input(s, numbers[r].context, *numeric[c]), numeric_words[c],
                                  s.index.term_weights);
      best_named[r] = std::max(best_named[r], named[r][c]);
    }

  const std::vector<const InputSpec*> inputs = unbound_inputs(s, is_numeric_type);
  std::vector<StringSet> input_words;
  for (const InputSpec* in : inputs) input_words.push_back(meaning_word_set(in->meaning, in->symbol));

  // A number named by an input's own symbol is that input's, as after "=" ("R_star is 2 m"), when
  // it fits; the first such number takes it.
  std::vector<std::pair<size_t, size_t>> by_name;
  std::vector<uint8_t> row_taken(numbers.size(), 0), column_taken(inputs.size(), 0);
  for (size_t r = 0; r < numbers.size(); ++r) {
    const auto c = std::find(inputs.begin(), inputs.end(), numbers[r].named);
    if (c == inputs.end() || column_taken[size_t(c - inputs.begin())] || !number_fits(s, numbers[r], **c)) continue;
    by_name.emplace_back(r, size_t(c - inputs.begin()));
    row_taken[r] = column_taken[size_t(c - inputs.begin())] = 1;
  }

  std::vector<std::vector<float>> scores(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  for (size_t r = 0; r < numbers.size(); ++r)
    for (size_t c = 0; c < inputs.size(); ++c) {
      if (row_taken[r] || column_taken[c] || numbers[r].named != nullptr) continue;
      const size_t all = size_t(std::find(numeric.begin(), numeric.end(), inputs[c]) - numeric.begin());
      if (number_fits(s, numbers[r], *inputs[c]) && named[r][all] == best_named[r]) scores[r][c] = named[r][all];
    }
  Assignment a = assign_by_score(scores, 1.5f);
  std::erase_if(a.open_rows, [&](size_t r) { return row_taken[r] != 0; });
  std::erase_if(a.open_columns, [&](size_t c) { return column_taken[c] != 0; });
  a.pairs.insert(a.pairs.begin(), by_name.begin(), by_name.end());

  // One number left without words, one required input left with only generic words: take it.
  if (a.open_rows.size() == 1) {
    std::vector<size_t> open_required;
    for (const size_t c : a.open_columns)
      if (inputs[c]->required) open_required.push_back(c);
    const size_t r = a.open_rows[0];
    if (open_required.size() == 1) {
      const size_t c = open_required[0];
      const FreeNumber& f = numbers[r];
      const InputSpec& in = *inputs[c];
      bool ok = (f.named == nullptr || f.named == &in) && best_named[r] == 0.0f &&
                dimensional_kind(s.pack, in) == nullptr &&
                (in.type != "integer" || is_integral(t[f.token].number)) &&
                (!f.unit || is_dimensionless(f.unit->unit.dims)) && words_are_generic(in.meaning);
      for (size_t o = 0; ok && o < s.proc.outputs.size(); ++o)
        ok = !(context_score(f.context, word_set(content_words(s.proc.outputs[o].meaning)),
                             s.index.term_weights) > 0.0f);
      if (ok) {
        a.pairs.emplace_back(r, c);
        a.open_rows.clear();
      }
    }
  }

  std::vector<StringSet> output_words;
  for (const OutputSpec& out : s.proc.outputs) output_words.push_back(meaning_word_set(out.meaning, out.symbol));
  for (const auto& [r, c] : a.pairs) {
    const FreeNumber& f = numbers[r];
    const InputSpec& in = *inputs[c];
    if (f.named != nullptr) continue;  // its own symbol names it, as after "="
    const float own = context_score(f.context, input_words[c], s.index.term_weights);
    for (const StringSet& ow : output_words)
      if (own < context_score(f.context, ow, s.index.term_weights)) {
        add_doubt(s, "the words before " + t[f.token].raw + " describe a result, not " + in.symbol);
        break;
      }
  }
  for (const auto& [r, c] : a.pairs) {
    const FreeNumber& f = numbers[r];
    const InputSpec& in = *inputs[c];
    const double x = t[f.token].number;
    if (dimensional_kind(s.pack, in) != nullptr)
      bind(s, in.symbol, GivenValue::text(t[f.token].raw + " " + f.unit->text));
    else if (f.percent && to_lower_full(in.meaning).find("percent") == std::string::npos)
      bind(s, in.symbol, stated_number(t[f.token], x / 100.0));
    else if (in.type == "integer" && !is_long_whole_number(t[f.token]) && std::fabs(x) < 9223372036854775808.0)
      bind(s, in.symbol, GivenValue::integer(int64_t(x)));  // below 2^63: an int64 holds it
    else
      bind(s, in.symbol, stated_number(t[f.token], x));
  }
  s.reading.unread += a.open_rows.size();
}

// ---------------------------------------------------------------------------------------------
// Choices, inputs and needs

bool words_contain_run(const std::vector<std::string>& words, const std::vector<std::string>& run) {
  if (run.empty() || run.size() > words.size()) return false;
  return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

bool is_choice_type(std::string_view type) { return type == "choice"; }

void read_choices(ReadingState& s) {
  for (const InputSpec* in : unbound_inputs(s, is_choice_type)) {
    std::vector<const std::string*> found;
    for (const std::string& choice : in->choices)
      if (words_contain_run(s.words, choice_words(choice))) found.push_back(&choice);
    if (found.size() == 1)
      bind(s, in->symbol, GivenValue::text(*found[0]));
    else if (found.size() > 1)
      add_doubt(s, "several values of " + in->symbol + " are written");
  }
}

void fill_inputs_and_needs(ReadingState& s, float threshold) {
  for (const InputSpec& in : s.proc.inputs) {
    if (auto it = s.bound.find(in.symbol); it != s.bound.end()) {
      s.reading.inputs.push_back({in.symbol, std::move(it->second)});
      s.bound.erase(it);
      continue;
    }
    if (in.required) {
      s.reading.needs.push_back(in.symbol);
      continue;
    }
    if (in.type == "choice") continue;
    for (const std::string& w : content_words(in.meaning)) {
      if (is_list_noun(w) || !s.after_title_set.contains(w)) continue;
      const auto weight = s.index.term_weights.find(w);
      if (weight == s.index.term_weights.end() || !(weight->second >= threshold)) continue;
      add_doubt(s, "the question mentions '" + w + "' of the optional input " + in.symbol + ", which is not read");
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Asked quantity

// The words of the units that the capability gives its pure numbers in ("km", "pc").
std::vector<std::string> output_unit_words(const Procedure& proc) {
  std::vector<std::string> words;
  for (const OutputSpec& out : proc.outputs)
    for (std::string& w : content_words(out.unit)) words.push_back(std::move(w));
  return words;
}

const OutputSpec* target_output(const ReadingState& s) {
  if (!s.reading.target) return nullptr;
  for (const OutputSpec& out : s.proc.outputs)
    if (out.symbol == *s.reading.target) return &out;
  return nullptr;
}

// The primary output's symbol; the first output's when no output carries it.
std::optional<std::string> primary_output(const Procedure& proc) {
  for (const OutputSpec& out : proc.outputs)
    if (out.symbol == proc.primary) return out.symbol;
  if (proc.outputs.empty()) return std::nullopt;
  return proc.outputs[0].symbol;
}

void read_target(ReadingState& s) {
  s.reading.target = asked_output(s.proc, s.tokens);
  if (s.named_by_title) {
    // The question asks for the capability's result: the output it names, else the primary one.
    if (!s.reading.target) s.reading.target = primary_output(s.proc);
    return;
  }
  if (!s.reading.target) {
    add_doubt(s, "the question does not name a result this capability gives");
    return;
  }
  const OutputSpec* out = target_output(s);
  if (out == nullptr) return;
  const std::vector<Token> meaning = tokenize_question(out->meaning);
  const std::vector<std::string> m = target_phrase(meaning, 0, meaning.size()).words;
  for (size_t k = 0; k + 1 < m.size(); ++k)
    for (const std::string_view raw_piece : hyphen_pieces(m[k])) {
      const std::string piece = normalize_word(raw_piece);
      if (is_significant_piece(piece) && !s.question_set.contains(piece)) {
        add_doubt(s, "the result is the '" + piece + "' one, which the question does not say");
        return;
      }
    }
}

void read_asked_phrase(ReadingState& s) {
  // A question whose title names the capability asks for the capability's result: its words are
  // not judged as an asked quantity.
  auto doubt = [&](std::string text) {
    if (!s.named_by_title) add_doubt(s, std::move(text));
  };
  const std::span<const Token> t = s.tokens;
  const Span span = request_span(t);
  const size_t offset =
      span.start < t.size() && t[span.start].kind == TokenKind::Word && is_request_verb(t[span.start].lower) ? 1 : 0;
  TargetPhrase phrase;
  if (!asked_phrase_words(t).empty()) phrase = target_phrase(t, span.start + offset, span.end);
  if (phrase.words.empty()) doubt("the question does not say which quantity it asks for");

  const OutputSpec* out = target_output(s);
  if (s.reading.target) {
    StringSet pw;
    for (const auto* list : {&phrase.words, &phrase.qualifier})
      for (const std::string& w : *list) {
        std::string n = normalize_word(w);
        if (!names_no_quantity(n)) pw.insert(std::move(n));
      }
    StringSet tw;
    if (out != nullptr) {
      tw = word_set(content_words(out->meaning));
      tw.insert(normalize_word(to_lower_full(out->symbol)));
    }
    const size_t target_common = common_word_count(pw, tw);
    s.reading.reading_score = float(target_common) + (*s.reading.target == s.proc.primary ? 1.5f : 0.0f);
    for (const InputSpec& in : s.proc.inputs)
      if (common_word_count(pw, meaning_word_set(in.meaning, in.symbol)) > target_common) {
        doubt("the asked quantity is the input " + in.symbol);
        break;
      }
  }

  // The capability's words, for the phrase; its result words, for the qualifier.
  StringSet cw = word_set(content_words(s.proc.name));
  string_set_extend(cw, content_words(s.proc.topic));
  for (const std::string& k : s.proc.keywords) string_set_extend(cw, content_words(k));
  if (out != nullptr) {
    string_set_extend(cw, content_words(out->meaning));
    string_set_extend(cw, symbol_pieces(out->symbol));
    cw.insert(normalize_word(to_lower_full(out->symbol)));
  }
  for (const std::string& w : phrase.words) {
    const std::string v = normalize_word(w);
    if (names_no_quantity(v)) continue;
    if (char_count(v) < 3) {
      doubt("the asked quantity is written as the symbol '" + v + "'");
      break;
    }
    if (cw.contains(v)) continue;
    if (w.find('-') != std::string::npos) {
      bool known = true;
      for (const std::string_view raw_piece : hyphen_pieces(w)) {
        const std::string piece = normalize_word(raw_piece);
        if (is_significant_piece(piece) && !cw.contains(piece)) known = false;
      }
      if (known) continue;
    }
    doubt("the asked '" + v + "' is not a word of this capability");
    break;
  }

  if (phrase.qualifier.empty()) return;
  StringSet cw2 = word_set(content_words(s.proc.name));
  for (const OutputSpec& o : s.proc.outputs) {
    string_set_extend(cw2, content_words(o.meaning));
    cw2.insert(normalize_word(to_lower_full(o.symbol)));
  }
  for (const InputSpec& in : s.proc.inputs) string_set_extend(cw2, content_words(in.meaning));
  for (const std::string& k : s.proc.keywords) string_set_extend(cw2, content_words(k));
  string_set_extend(cw2, output_unit_words(s.proc));
  for (const std::string& w : phrase.qualifier)
    for (const std::string_view raw_piece : hyphen_pieces(w)) {
      const std::string piece = normalize_word(raw_piece);
      if (names_no_quantity(piece) || cw2.contains(piece)) continue;
      doubt("the question asks about a result of '" + piece + "', which this capability does not name");
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// The title before the first ":"

void read_title(ReadingState& s) {
  const std::optional<size_t> colon = title_end(s.tokens);
  if (!colon) {
    s.after_title_set = s.question_set;
    return;
  }
  for (const std::string& w : question_words(s.tokens.subspan(*colon + 1)))
    s.after_title_set.insert(normalize_word(w));
  const std::vector<std::string> title = token_content_words(s.tokens.first(*colon));
  const SearchDoc* doc = find_catalog_record(s.index.docs, s.proc.key);
  s.documented_title = titled_capability(s.index, s.tokens) == s.proc.key;
  s.named_by_title = doc != nullptr && !title.empty() && request_span(s.tokens).start < *colon &&
                     (s.documented_title || std::all_of(title.begin(), title.end(), [&](const std::string& w) {
                        return doc->naming_words.contains(w);
                      }));
}

// ---------------------------------------------------------------------------------------------
// Words outside the capability, and sibling capabilities

// At least 2 characters, each an upper-case letter or a decimal digit.
bool is_capital_word(const Token& t) {
  const std::u32string chars = utf8_to_u32(t.raw);
  if (chars.size() < 2) return false;
  return std::all_of(chars.begin(), chars.end(), [](char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || is_uppercase(c) || is_decimal_digit(c);
  });
}

bool has_letter(std::string_view text) {
  const std::u32string chars = utf8_to_u32(text);
  return std::any_of(chars.begin(), chars.end(), [](char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || is_alphabetic(c);
  });
}

// Whether a normalised word is one of the capability's own: a term of its document, or a unit it
// gives its results in ("in pc").
bool is_capability_term(const SearchDoc& doc, const StringSet& unit_words, std::string_view v) {
  return unit_words.contains(v) ||
         std::any_of(doc.fields.begin(), doc.fields.end(), [&](const DocField& f) { return f.term_set.contains(v); });
}

// Whether the capability's own texts write the direction word at tokens[i] beside the word the
// question writes beside it ("east longitude", "azimuth from north through east").
bool direction_phrase_of_capability(const ReadingState& s, size_t i) {
  const std::span<const Token> t = s.tokens;
  auto word_at = [&](std::span<const Token> w, size_t j) -> std::string_view {
    return j < w.size() && w[j].kind == TokenKind::Word ? std::string_view(w[j].lower) : std::string_view();
  };
  const std::string_view before = i > 0 ? word_at(t, i - 1) : std::string_view();
  const std::string_view after = word_at(t, i + 1);
  auto writes_pair = [&](std::string_view text) {
    const std::vector<Token> w = tokenize_question(text);
    for (size_t j = 0; j < w.size(); ++j) {
      if (word_at(w, j) != t[i].lower) continue;
      if (!before.empty() && j > 0 && word_at(w, j - 1) == before) return true;
      if (!after.empty() && word_at(w, j + 1) == after) return true;
    }
    return false;
  };
  // A direction measured from another ("east of north", "north through east") is no value's sign.
  for (const auto& [link, other] : {std::pair{i + 1, i + 2}, std::pair{i - 1, i - 2}}) {
    if (other >= t.size()) continue;  // wraps below zero too
    const std::string_view l = word_at(t, link);
    if ((l == "of" || l == "through" || l == "to" || l == "towards") && direction_of(t[other])) return true;
  }
  if (writes_pair(s.proc.name)) return true;
  for (const InputSpec& in : s.proc.inputs)
    if (writes_pair(in.meaning)) return true;
  for (const OutputSpec& out : s.proc.outputs)
    if (writes_pair(out.meaning)) return true;
  return std::any_of(s.proc.assumptions.begin(), s.proc.assumptions.end(), writes_pair);
}

// A direction written anywhere a value does not take it ("lat = 33.9 deg in the southern
// hemisphere") would change the sign of a value that a capability with directed inputs reads
// without it: the reading is doubted. A phrase the capability writes itself ("east longitude")
// is read.
void read_direction_words(ReadingState& s) {
  if (std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& in) { return !in.compass.empty(); }))
    return;
  const std::span<const Token> t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (s.used[i] || s.in_unit[i] || !direction_of(t[i]) || writes_symbol(s.proc, t[i].raw)) continue;
    if (i + 1 < t.size() && is_relation_sign(t[i + 1])) continue;  // a name: "E = 0.3"
    if (direction_phrase_of_capability(s, i)) continue;
    add_doubt(s, "'" + t[i].raw + "' is not read: write the direction as the sign of the value it belongs to");
    s.used[i] = 1;
  }
}

void read_outside_words(ReadingState& s, float threshold) {
  const SearchDoc* doc = find_catalog_record(s.index.docs, s.proc.key);
  if (doc == nullptr) return;
  const std::vector<uint8_t>& in_unit = s.in_unit;
  const StringSet unit_words = word_set(output_unit_words(s.proc));
  auto is_term = [&](std::string_view v) { return is_capability_term(*doc, unit_words, v); };
  auto doubt = [&](std::string_view what) {
    add_doubt(s, "the question asks about '" + std::string(what) + "', which this capability does not mention");
  };
  const std::span<const Token> t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (in_unit[i] || s.used[i] || tok.kind != TokenKind::Word || !is_capital_word(tok) || !has_letter(tok.raw))
      continue;
    const std::string v = normalize_word(tok.lower);
    if (s.index.term_weights.contains(v) && !is_term(v)) return doubt(v);
  }
  const Span span = request_span(t);
  for (size_t i = span.start; i < span.end; ++i) {
    const Token& tok = t[i];
    // A word read with a value, or refused with it by its own doubt, is no question of its own.
    if (in_unit[i] || s.used[i]) continue;
    if (tok.kind == TokenKind::Symbol) {
      if (tok.raw == "/" || tok.raw == "+" || tok.raw == "*" || tok.raw == "|") return doubt(tok.raw);
      continue;
    }
    if (tok.kind != TokenKind::Word) continue;
    const bool capital = is_capital_word(tok);
    for (const std::string_view piece : hyphen_pieces(tok.lower)) {
      const std::string v = normalize_word(without_apostrophes(piece));
      if (is_stop_word(v) || char_count(v) < 2) continue;
      if (capital || is_operator_word(v)) {
        if (!is_term(v)) return doubt(v);
        continue;
      }
      const auto weight = s.index.term_weights.find(v);
      if (weight != s.index.term_weights.end() && weight->second >= threshold && !is_term(v)) return doubt(v);
    }
  }
}

StringSet name_word_set(std::string_view name) {
  StringSet set;
  for (std::string& w : content_words(name))
    if (char_count(w) > 2 && w.find('-') == std::string::npos && !is_list_noun(w)) set.insert(std::move(w));
  return set;
}

inline constexpr size_t kMaxSiblings = 64;

void read_siblings(ReadingState& s) {
  if (s.documented_title) return;
  std::vector<std::string_view> keys;
  auto add_keys = [&](const InputSignature& signature) {
    const auto it = s.index.signatures.find(signature);
    if (it == s.index.signatures.end()) return;
    for (const std::string& k : it->second)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  add_keys(input_type_kind_pairs(s.proc.inputs, true));
  InputSignature all = input_type_kind_pairs(s.proc.inputs, false);
  all.emplace_back("*", "all");
  add_keys(all);
  if (keys.size() <= 1) return;

  const StringSet own = name_word_set(s.proc.name);
  size_t seen = 0;
  for (const std::string_view key : keys) {
    if (key == s.proc.key) continue;
    if (++seen > kMaxSiblings) break;
    const Procedure* sibling = find_catalog_record(s.pack.procedures, key);
    if (sibling == nullptr) continue;
    const StringSet theirs = name_word_set(sibling->name);
    std::vector<std::string> distinct;
    for (const std::string& w : own)
      if (!theirs.contains(w)) distinct.push_back(w);
    if (distinct.empty()) continue;
    std::sort(distinct.begin(), distinct.end());
    const bool said = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const std::string& w) { return s.question_set.contains(w); });
    if (!said) {
      add_doubt(s, "the question does not say '" + distinct[0] + "', which tells this capability from " +
                       sibling->name);
      return;
    }
  }
}

}  // namespace

float rare_term_threshold(const AskIndex& index) {
  // The same operations, in the same precision, as the index's term weights with df = 15.
  const float ratio = float(index.docs.size()) / float(15);
  const float sum = 1.0f + ratio;
  return float(std::log(double(sum)));
}

CandidateReading read_procedure_candidate(const ModelPack& pack, const AskIndex& index,
                                          const Procedure& proc, std::span<const Token> tokens) {
  ReadingState s{pack, index, proc, tokens, question_words(tokens), {}, {}, false, false,
                 unit_tokens_after_numbers(tokens), std::vector<uint8_t>(tokens.size(), 0), {}, {}, asked_units(tokens)};
  for (const std::string& w : s.words) s.question_set.insert(normalize_word(w));
  // A unit asked for ("in km/s") is no word of the question's own, nor are its digits values.
  for (const AskedUnit& u : s.asked)
    for (size_t j = u.first; j < u.first + u.unit.count && j < tokens.size(); ++j) s.in_unit[j] = 1;
  // The digits of a unit's exponent ("m^-3") belong to the unit: never a stated value.
  for (size_t k = 0; k < tokens.size(); ++k)
    if (s.in_unit[k] && tokens[k].kind == TokenKind::Number) s.used[k] = 1;
  read_title(s);
  s.reading.key = proc.key;
  const float threshold = rare_term_threshold(index);

  read_assignments(s);
  read_lists(s);
  read_numbers(s);
  read_choices(s);
  read_direction_words(s);
  fill_inputs_and_needs(s, threshold);
  read_target(s);
  read_outside_words(s, threshold);
  read_siblings(s);
  read_asked_phrase(s);
  return std::move(s.reading);
}

}  // namespace zu
