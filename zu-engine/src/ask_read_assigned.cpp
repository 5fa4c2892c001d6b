// What a question writes beside a stated value, and the explicit assignments: the doubts that
// refuse a value with how to write it instead, the names and separators around a value, and the
// values that a name and a relation sign bind ("m = 0.141", "d: 7.68 pc").
#include <algorithm>
#include <cmath>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {


std::optional<UnitAfter> unit_after_number(const ReadingState& s, size_t k) { return read_unit_after(s.tokens, k); }

std::optional<size_t> comma_in_number(std::span<const Token> t, size_t number) {
  auto digits = [](const Token& w) {
    return w.kind == TokenKind::Number && !w.space_before &&
           std::all_of(w.raw.begin(), w.raw.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  size_t end = number + 1;
  while (end + 1 < t.size() && t[end].raw == "," && !t[end].space_before && digits(t[end + 1])) end += 2;
  if (end == number + 1) return std::nullopt;
  // With the unit after its last digits.
  if (const std::optional<UnitAfter> unit = read_unit_after(t, end - 1)) end += unit->count;
  return end;
}

std::string range_doubt(std::span<const Token> t, std::pair<size_t, size_t> range, const InputSpec* in) {
  std::string out = "'";
  out.append(written_text(t, range.first, range.second)).append("' is a range, not one value: write ");
  return out.append(in != nullptr ? in->symbol : "the value").append(" as one number");
}

std::string comma_in_number_doubt(std::span<const Token> t, size_t number, size_t end, const InputSpec* in) {
  std::string out = "'";
  out.append(written_text(t, number, end)).append("' is not read: a comma in a number may be a decimal point or ");
  out.append("separate thousands; write ").append(in != nullptr ? in->symbol : "the value");
  return out.append(" with a decimal point and no comma");
}

namespace {

// A number written with the other sign.
std::string negated(std::string_view number) {
  if (number.starts_with('-')) return std::string(number.substr(1));
  std::string out(1, '-');
  out.append(number.starts_with('+') ? number.substr(1) : number);
  return out;
}

// A compass letter in either case: "s" after an angle is south as surely as "S".
std::optional<Compass> compass_letter(const Token& t) {
  static constexpr std::string_view kLetters[] = {"n", "s", "e", "w"};
  static constexpr Compass kDirections[] = {Compass::North, Compass::South, Compass::East, Compass::West};
  if (t.kind != TokenKind::Word) return std::nullopt;
  for (size_t d = 0; d < 4; ++d)
    if (t.lower == kLetters[d]) return kDirections[d];
  return std::nullopt;
}

// How a value of the input is written: "write d as a number and its unit"; `one` when the question
// wrote the value cut or as an expression ("1/2", "33 deg 52 arcmin"): "write e as one number".
std::string how_to_write(const ReadingState& s, const InputSpec& in, bool one) {
  std::string how = "write " + in.symbol;
  if (is_list_type(in.type)) return how + " as a list of numbers";
  how += one ? " as one number" : " as a number";
  return dimensional_kind(s.pack, in) != nullptr ? how + " and its unit" : how;
}

// The decimal digits of a/b when a and b are whole numbers and a decimal of at most 20 places
// holds the quotient exactly ("1/2" gives "0.5"); nothing otherwise.
std::optional<std::string> exact_quotient(std::string_view a, std::string_view b) {
  auto whole = [](std::string_view d) {
    return !d.empty() && d.size() <= 15 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!whole(a) || !whole(b)) return std::nullopt;
  const uint64_t p = std::stoull(std::string(a)), q = std::stoull(std::string(b));
  if (q == 0) return std::nullopt;
  std::string digits = std::to_string(p / q);
  uint64_t rest = p % q;
  if (rest != 0) digits += '.';
  for (int place = 0; place < 20 && rest != 0; ++place) {
    rest *= 10;
    digits += char('0' + rest / q);
    rest %= q;
  }
  if (rest != 0) return std::nullopt;
  return digits;
}

// Whether the words after a value from tokens[from] cut it, so that the number written is not the
// value meant: another number, a sign or symbol, a unit after "in" ("- 5", "/2", "52 arcmin", "in
// %", "‰").
bool cuts_value(std::span<const Token> t, size_t from) {
  if (from >= t.size()) return false;
  if (t[from].kind == TokenKind::Number || t[from].kind == TokenKind::List) return true;
  // A note in brackets after the value ("(south)") leaves its number whole.
  if (t[from].kind == TokenKind::Symbol)
    return !(t[from].raw == "(" && from + 1 < t.size() && t[from + 1].kind == TokenKind::Word);
  if (t[from].kind != TokenKind::Word) return false;
  if (t[from].lower == "in") return read_unit_after(t, from).has_value();
  return !t[from].space_before || is_sign_word(t[from]);
}

bool is_in_word(std::span<const Token> t, size_t j) {
  return j < t.size() && t[j].kind == TokenKind::Word && t[j].lower == "in";
}

bool ends_word_value(std::span<const Token> t, size_t after) {
  if (after >= t.size()) return true;
  const std::string& raw = t[after].raw;
  return raw == "!" || raw == "," || raw == "." || raw == ";" || raw == "?" || t[after].lower == "and";
}

// The end of a value written as no number, from tokens[j]: the next clause mark, or the next name
// and its relation sign ("A = one and m = 5" ends before m).
size_t value_clause_end(std::span<const Token> t, size_t j) {
  while (j < t.size() && !is_clause_end(t[j]) && t[j].lower != "and" &&
         !(t[j].kind == TokenKind::Word && j + 1 < t.size() && is_relation_sign(t[j + 1])))
    ++j;
  return j;
}

// How an assigned number's unit is written: before the relation ("albedo in % = 30") or after the
// number, the unit it reads as, its input's dimensions, a "%" and the end of the unit's tokens.
struct AssignedUnit {
  const std::optional<UnitBeforeRelation>& before;
  const std::optional<UnitAfter>& unit;
  const Dimensions* dims;
  bool percent;
  size_t end;
};

// The value as the question writes it, its unit's tokens read with it ("in" of "70 in km/s/Mpc" too).
GivenValue value_as_written(ReadingState& s, const InputSpec& in, size_t v, const AssignedUnit& u) {
  const std::span<const Token> t = s.tokens;
  take(s, v + 1, u.end, TokenRole::Unit);
  if (u.before) take(s, u.before->first, u.before->first + u.before->unit.count, TokenRole::Unit);
  if (u.dims != nullptr) return GivenValue::text(t[v].raw + " " + u.unit->text);
  if (u.percent) return stated_number(t[v], t[v].number / 100.0);
  return stated_number(t[v], pure_number_value(in, t[v], u.unit));
}

// The number assigned to the input at tokens[v] (its name at tokens[i]); nothing when it is
// doubted. Words after the value and its unit refuse it, and so does a unit of another kind.
std::optional<GivenValue> assigned_number(ReadingState& s, const InputSpec& in, size_t i, size_t v, bool bracketed,
                                          const std::optional<UnitBeforeRelation>& before = std::nullopt) {
  if (!is_numeric_type(in.type)) return std::nullopt;
  const std::span<const Token> t = s.tokens;
  if (const std::optional<size_t> comma = comma_in_number(t, v)) {  // "m = 6,2"
    add_doubt(s, comma_in_number_doubt(t, v, *comma, &in));
    take(s, i, *comma, TokenRole::Doubted);
    return std::nullopt;
  }
  if (const std::optional<std::pair<size_t, size_t>> range = value_range(t, v)) {  // "d = 10 to 12 pc"
    add_doubt(s, range_doubt(t, *range, &in));
    take(s, i, range->second, TokenRole::Doubted);
    return std::nullopt;
  }
  std::optional<UnitAfter> unit = unit_after_number(s, v);
  // "m = 8 d = 100 pc": the "unit" is the next value's name, and the comma between them is missing.
  if (const size_t next = v + 1 + (unit ? unit->count : 0);
      unit && next < t.size() && is_relation_sign(t[next]) && t[next].raw != ":" &&
      s.index.input_symbols.contains(t[next - 1].lower)) {
    std::string doubt = "a comma is missing between ";
    doubt.append(written_text(t, i, v + 1)).append(" and ").append(t[next - 1].raw).append(": write ");
    doubt.append(written_text(t, i, v + 1)).append(", ").append(t[next - 1].raw).append(" = ...");
    if (const std::optional<size_t> v2 = value_after_relation_sign(t, next - 1); v2 && t[*v2].kind == TokenKind::Number) {
      std::optional<UnitAfter> unit2 = read_unit_after(t, *v2);
      // "day = 1 hour = 12": a unit before a relation sign is the name of the value after it.
      if (const size_t after = *v2 + 1 + (unit2 ? unit2->count : 0); after < t.size() && is_relation_sign(t[after]))
        unit2.reset();
      doubt.resize(doubt.size() - 3);
      doubt.append(written_text(t, *v2, *v2 + 1 + (unit2 ? unit2->count : 0)));
    }
    add_doubt(s, std::move(doubt));
    // A pure number stands as written: the name after it is the next value's, not its unit.
    if (dimensional_kind(s.pack, in) == nullptr) return stated_number(t[v], t[v].number);
    take(s, i, v + 1, TokenRole::Doubted);
    return std::nullopt;
  }
  if (before) {
    // "z in % = 50": the unit written before the relation is the value's own, and only one may be.
    if (unit || (v + 1 < t.size() && t[v + 1].raw == "%")) {
      const size_t end = v + 1 + (unit ? unit->count : 1);
      add_doubt(s, two_units_doubt(t, *before, v, end));
      take(s, i, end, TokenRole::Doubted);
      return std::nullopt;
    }
    if (!unit_fits_input(s, before->unit, in)) {
      add_doubt(s, "'" + before->unit.text + "' before '=' is no unit of " + in.symbol + ": " + how_to_write(s, in, false));
      take(s, i, v + 1, TokenRole::Doubted);
      return std::nullopt;
    }
    unit = before->unit;
  }
  // A letter that is no unit of the input's kind is the compass word it also spells ("45 W").
  if (!before && unit && !unit_fits_input(s, *unit, in) && unit->count == 1 && compass_word(t[v + 1])) unit.reset();
  // "H0 = 70 in km/s/Mpc", "d = 100 in pc": a unit after "in" right after a number without one is
  // the number's, when it is the input's kind or the unit its meaning names; a percentage or
  // another pure number's unit ("z = 3 in %") is no way to write a value.
  const std::optional<UnitAfter> unit_in =
      !before && !unit && is_in_word(t, v + 1) ? read_unit_after(t, v + 1) : std::nullopt;
  if (unit_in && (dimensional_kind(s.pack, in) != nullptr ? unit_fits_input(s, *unit_in, in)
                                                          : unit_named_by_meaning(*unit_in, in)))
    unit = unit_in;
  const size_t unit_from = unit && unit_in && unit->text == unit_in->text ? v + 2 : v + 1;
  const bool fits = !unit || unit_fits_input(s, *unit, in);
  const bool after_angle = fits && unit && is_angle_unit(*unit);
  const Dimensions* dims = dimensional_kind(s.pack, in);
  // The tokens after the number that its unit takes: none for a unit written before the relation.
  const size_t end = unit_from + (before ? 0 : unit ? unit->count : (dims == nullptr ? pure_number_word_after(s, v) : 0));
  const bool percent = before ? before->unit.text == "%" : unit_from < t.size() && t[unit_from].raw == "%";
  // The value as written, its unit where it stands ("20%", "100 pc").
  const std::string written =
      before ? t[v].raw + (percent ? "" : " ") + before->unit.text : written_text(t, v, end);
  // The unit as the doubts write the value again: none that reads as another kind's.
  const std::string_view written_unit = fits && unit ? std::string_view(unit->text) : std::string_view();
  const AssignedUnit read_unit{before, unit, dims, percent, end};
  // Words after the value, tokens[from, to), that the reader does not read: the value is refused with
  // them, unless it stands as written beside them with its unit and they name no other quantity
  // ("for the magnitude of the second star"); then the form keeps it, and the doubt keeps the reading
  // from being answered.
  auto words_after = [&](size_t from, size_t to) -> std::optional<GivenValue> {
    Leftover words = leftover_words(s, in, v, written_unit, from, to);
    add_doubt(s, std::move(words.doubt));
    // (The words up to the clause's end, the bracket's that they open or the next value, say what the
    // value is: "(the magnitude of the second star)".)
    size_t said = to;
    const bool note = t[from].raw == "(";
    while (said < t.size() && !is_clause_end(t[said]) && !(note && t[said].raw == ")") && !states_value(t[said]) &&
           !(said + 1 < t.size() && is_relation_sign(t[said + 1])))
      ++said;
    if (words.stands && fits && (dims == nullptr || unit) && !(percent && percent_on_logarithmic_scale(in, written)) &&
        !order_of_another_quantity(s, from, said, in) && !described_word_of_another_quantity(s, from, said, in)) {
      take(s, from, to, TokenRole::Doubted);
      return value_as_written(s, in, v, read_unit);
    }
    take(s, i, to, TokenRole::Doubted);
    return std::nullopt;
  };
  if (const std::optional<std::pair<size_t, size_t>> bound = value_bound(t, v, end - v - 1)) {
    add_doubt(s, bound_doubt(s, v, *bound, written, &in));  // "d = 7.68 pc or more"
    take(s, i, std::max(bound->second, end), TokenRole::Doubted);
    return std::nullopt;
  }
  // "m = 8?, d = 100 pc", "m1 = 3!", "m = 8...": a mark that doubts or cuts the value.
  if (const std::optional<size_t> mark = mark_doubting_value(t, v, end)) return words_after(end, *mark);
  // An "in" phrase after an assigned value and its unit says something of it that the reader does
  // not read ("d = 7.68 pc in furlongs"), unless it asks a result in a unit where the value has its
  // own ("d = 1 pc in au", "M = 10 Msun in km").
  const bool own_unit = unit && !before && unit_from == v + 1;
  // "... in B = 10 nT", "... in a field of B = 10 nT": an "in" that leads to the next value, no phrase of
  // this one.
  const bool next_value = leads_to_next_value(s, v, end);
  if (is_in_word(t, end) && !next_value && !(own_unit && asks_result_unit_at(s, end)))
    return words_after(end, next_separator(s, end + 1, bracketed));
  // A note in brackets that names the input ("m = 0.03 (the apparent magnitude)") says only what the
  // value is: the words after the value begin after it.
  const size_t after = note_naming_input(s, end, in).value_or(end);
  // A link to another thing ends the value too ("Rp = 1 Rjup orbits it"), and so do words that lead
  // to the next value ("a = 1 au a star with R_star = ...").
  if (!separates_values(s, after, bracketed) && !(after < t.size() && s.sentence.link[after]) &&
      !leads_to_next_value(s, v, after)) {
    // Words after the value: a compass word, "per cent" or letters joined to the number ("1e2x",
    // "100pcx") always name what is wrong; any other word after a unit that does not read as the
    // input's is that unit's fault.
    const bool joined = !unit && after == v + 1 && t[after].kind == TokenKind::Word && !t[after].space_before;
    const bool said = direction_after_value(t[after], after_angle) || percent_words(t, after) > 0 || joined;
    if (said || (fits && (dims == nullptr || unit))) return words_after(after, next_separator(s, after, bracketed));
  } else if (const std::optional<size_t> c = compass_clause_after(s, after)) {
    return words_after(*c, *c + 1);
  } else if (const std::optional<std::pair<size_t, size_t>> words = value_words_after(s, v, after);
             words && !describes_input_only(s, words->first, words->second, in) && !words_name_an_owner(s, *words, in)) {
    // "m = 10.4 at the zenith": the words say which value is meant, and the reader does not read them;
    // "d = 100 pc for the distance" says only what d is.
    return words_after(words->first, words->second);
  }
  if (dims != nullptr && (!unit || !fits)) {
    // (A unit of another kind is named with the units of the kind, once.)
    if (!unit) add_doubt(s, in.symbol + " needs a unit of its kind");
    // A unit of another kind, or none, is refused with the value, and no later stage reads the number
    // as a value of no input; words where the unit stands ("Rp = 1.9 RJ") are the words after it.
    if (unit || after >= t.size() || t[after].kind != TokenKind::Word || separates_values(s, after, bracketed)) {
      add_doubt(s, unit_of_kind_doubt(s, in, unit ? written_text(t, v + 1, end) : ""));
      take(s, i, end, TokenRole::Doubted);
    }
    return std::nullopt;
  }
  if (!fits) {
    add_doubt(s, in.symbol + " is a pure number, but a unit is written after it");
    return std::nullopt;
  }
  if (percent)
    if (std::optional<std::string> doubt = percent_on_logarithmic_scale(in, written)) {
      add_doubt(s, std::move(*doubt));
      take(s, i, end, TokenRole::Doubted);
      return std::nullopt;
    }
  return value_as_written(s, in, v, read_unit);
}

// Whether a word has a role of its own whatever stands around it: a word of the capability's texts,
// one of its symbols or a fixed English word ("the mass M = 5 Msun" describes M; "log L = 2" does
// not).
bool has_word_role(const ReadingState& s, const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  if (s.doc != nullptr && s.doc->symbols.contains(t.lower)) return true;
  // A possessive is its owner's word ("lens's" is lens).
  const std::optional<std::string> owner = possessive_owner(std::span(&t, 1), 0);
  if (s.doc != nullptr && s.doc->own_words.contains(owner ? *owner : normalize_word(bare_text(t)))) return true;
  return is_fixed_word(t);
}

bool is_operator_sign(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.raw == "-" || t.raw == "+" || t.raw == "*" || t.raw == "/" || t.raw == "^");
}

// A value written as no number for an input that takes one ("A = one", "i = face-on", "e = ?"):
// the input is refused, never left to its default. Words and signs that the stated numbers' stage
// reads before a number (a compass word, a bound, a sign) are left to it.
bool leaves_value_to_numbers(std::span<const Token> t, size_t v) {
  const Token& w = t[v];
  size_t k = v;
  while (k < t.size() && t[k].kind != TokenKind::Number && !is_clause_end(t[k])) ++k;
  if (k >= t.size() || t[k].kind != TokenKind::Number) return false;
  if (k == v + 1 && (is_sign_symbol(w) || is_sign_word(w) || compass_word(w))) return true;
  // A bound before the number ("> about 45 deg", "more than 45 deg").
  const std::optional<UnitAfter> unit = read_unit_after(t, k);
  const std::optional<std::pair<size_t, size_t>> bound = value_bound(t, k, unit ? unit->count : 0);
  return bound && bound->first <= v && bound->second <= k;
}

// The doubt about the value at tokens[v, end) for the input, written as no number: a compass
// letter joined to its digits ("s33.9 deg") says the value's sign; anything else is written again.
std::string no_number_doubt(const ReadingState& s, const InputSpec& in, size_t v, size_t end) {
  const std::span<const Token> t = s.tokens;
  const std::string written = written_text(t, v, end);
  const auto joined = compass_with_digits(t[v]);
  if (!joined) return beside_value_doubt(written, in.symbol, &in, how_to_write(s, in, true), std::nullopt, "for");
  std::string number(joined->second);
  size_t last = v;
  if (v + 1 < t.size() && t[v + 1].kind == TokenKind::Number && !t[v + 1].space_before) number += t[last = v + 1].raw;
  const std::optional<UnitAfter> unit = read_unit_after(t, last);
  SignHint hint = direction_hint(&in, joined->first, std::string_view(t[v].raw).substr(0, 1));
  return beside_value_doubt(written, in.symbol, &in, std::move(hint.how),
                            value_text(number, unit ? std::string_view(unit->text) : "", hint.negative), "for");
}

// A "to" before an input whose meaning names the start, or a "from" before one whose meaning names
// the end ("to r1" for the radius of the initial orbit): the word says the other end.
bool names_other_end(const Token& before, const InputSpec& in) {
  if (before.kind != TokenKind::Word || (before.lower != "to" && before.lower != "from")) return false;
  const std::vector<Order> orders = orders_of_text(meaning_naming_text(in.meaning));
  const Order other = before.lower == "to" ? Order::Start : Order::End;
  return std::find(orders.begin(), orders.end(), other) != orders.end();
}

}  // namespace

namespace {

// The name of the input's kind as a doubt writes it ("magnetic field").
std::string kind_name(const InputSpec& in) {
  std::string kind = in.kind;
  std::replace(kind.begin(), kind.end(), '_', ' ');
  return kind;
}

}  // namespace

std::string units_of_kind_text(const ReadingState& s, const InputSpec& in) {
  const QuantityKind* kind = s.pack.kinds.find(in.kind);
  if (kind == nullptr) return {};
  std::vector<std::string> units = units_of_dimensions(kind->dim);
  if (is_hours_of_angle("h", kind->dim, in.takes_hours)) units.emplace_back("h");
  if (units.empty()) units.push_back(kind->unit);
  std::string out;
  for (size_t k = 0; k < units.size(); ++k)
    out.append(k == 0 ? "" : k + 1 == units.size() ? " or " : ", ").append(units[k]);
  return out;
}

std::string unit_of_kind_doubt(const ReadingState& s, const InputSpec& in, std::string_view written) {
  std::string out;
  if (!written.empty()) out.append("'").append(written).append("' is not a unit of ").append(kind_name(in)).append(": ");
  return out.append("write ").append(in.symbol).append(" in ").append(units_of_kind_text(s, in));
}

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
  add_nouns_of_adjectives(set);
  string_set_extend(set, symbol_pieces(symbol));
  return set;
}

// The words that name an input: its meaning's own words (a note naming another quantity left out)
// and the pieces of its symbol.
StringSet input_word_set(const InputSpec& in) { return meaning_word_set(meaning_naming_text(in.meaning), in.symbol); }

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
  auto named = [&](std::string_view spelled) {
    const std::string lower = to_lower_full(spelled);
    auto exact = [&](const std::string& symbol) { return symbol == spelled; };
    auto any_case = [&](const std::string& symbol) { return to_lower_full(symbol) == lower; };
    if (written_as(proc.inputs, exact)) return std::optional<bool>(false);
    if (written_as(proc.outputs, exact)) return std::optional<bool>(true);
    if (written_as(proc.inputs, any_case)) return std::optional<bool>(written_as(proc.outputs, any_case));
    return std::optional<bool>();
  };
  if (const std::optional<bool> result = named(name)) return *result;
  // "λ_D" for the result written lambda_D.
  for (const std::string& spelled : greek_spellings(name))
    if (const std::optional<bool> result = named(spelled)) return *result;
  return false;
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

// A pure number read with the dimensionless unit written after it ("1 km/m" is 1000); a unit its
// input's meaning names is the input's own ("H0 = 70 km/s/Mpc" is 70).
double pure_number_value(const InputSpec& in, const Token& number, const std::optional<UnitAfter>& unit) {
  if (!unit || unit->text == "%" || !is_dimensionless(unit->unit.dims) || unit_named_by_meaning(*unit, in))
    return number.number;
  return number.number * unit->unit.factor;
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

// How the direction of a compass word (`words` as written) is written instead for the input (none
// for a value stated in words): the hint and whether the word makes the value negative. Positive
// values point north and east unless the pack says west; an input with no direction takes none. A
// direction the value's sign already says is left out.
SignHint direction_hint(const InputSpec* in, Compass c, std::string_view words) {
  if (in != nullptr && in->compass.empty())
    return {"write " + in->symbol + " without a direction", false, "without a direction"};
  SignHint hint = in != nullptr && in->compass == "west"
                      ? SignHint{"write east as the value's sign", c == Compass::East, "with east as its sign"}
                      : SignHint{"write south or west as the value's sign", c == Compass::South || c == Compass::West,
                                 "with south or west as its sign"};
  if (!hint.negative) hint.how = "leave out '" + std::string(words) + "' and " + hint.how;
  return hint;
}

// A value written again for a hint: "-33.9 deg", "20%", "33.9°".
std::string value_text(std::string_view number, std::string_view unit, bool negative) {
  std::string value = negative ? negated(number) : std::string(number);
  if (!unit.empty() && unit != "%" && !unit.starts_with("\u00B0")) value += ' ';
  return value.append(unit);
}

// "'S' after lat is not read: write south or west as the value's sign (lat = -33.9 deg)": the doubt
// about a word written after a value (or `where` else), named by what it follows, and how to write
// the value instead. `example` is the value written that way, given only when it is exactly the
// value the question states; `in` is the input it is assigned to, none for a value stated in words.
std::string beside_value_doubt(std::string_view word, std::string_view after, const InputSpec* in, std::string how,
                               const std::optional<std::string>& example, std::string_view where) {
  std::string out = "'";
  out.append(word).append("' ").append(where).append(" ").append(after).append(" is not read: ").append(how);
  if (!example) return out;
  out.append(" (");
  if (in != nullptr) out.append(in->symbol).append(" = ");
  return out.append(*example).append(")");
}

std::string two_units_doubt(std::span<const Token> t, const UnitBeforeRelation& before, size_t number, size_t end) {
  std::string doubt = "'";
  doubt.append(written_text(t, before.first, before.first + before.unit.count)).append("' before '=' and '");
  doubt.append(written_text(t, number + 1, end)).append("' after ").append(t[number].raw);
  return doubt.append(" are two units: write one");
}

bool is_angle_unit(const UnitAfter& unit) {
  static const Dimensions angle = parse_unit("rad").value().dims;
  return unit.unit.dims == angle;
}

// The direction a word right after a value says: a compass word, or, after an angle's unit, a
// compass letter in either case ("33.9 deg s", "33.9°s").
std::optional<Compass> direction_after_value(const Token& t, bool after_angle) {
  if (const std::optional<Compass> c = compass_word(t)) return c;
  return after_angle ? compass_letter(t) : std::nullopt;
}

// A compass letter with the digits of a number joined to it ("s33" of "s33.9"): the direction, and
// the digits.
std::optional<std::pair<Compass, std::string_view>> compass_with_digits(const Token& t) {
  if (t.kind != TokenKind::Word || t.raw.size() < 2) return std::nullopt;
  const std::string_view digits = std::string_view(t.raw).substr(1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  Token letter = t;
  letter.lower = t.lower.substr(0, 1);
  const std::optional<Compass> c = compass_letter(letter);
  if (!c) return std::nullopt;
  return std::pair{*c, digits};
}

namespace {

// How the sign of a directed input says its direction: "a positive lat is north, a negative one
// south".
std::string sign_of_direction(const InputSpec& in) {
  static constexpr std::pair<std::string_view, std::string_view> kOpposite[] = {
      {"north", "south"}, {"south", "north"}, {"east", "west"}, {"west", "east"}};
  std::string_view other = "the other way";
  for (const auto& [way, opposite] : kOpposite)
    if (in.compass == way) other = opposite;
  std::string out = "a positive " + in.symbol + " is ";
  return out.append(in.compass).append(", a negative one ").append(other);
}

// A word that sets a value aside ("A = 1 is ignored").
bool is_setting_aside_word(std::string_view bare) {
  static constexpr std::string_view kWords[] = {"ignored", "neglected", "omitted", "excluded", "disregarded",
                                                "dropped", "removed",   "skipped", "unknown"};
  return std::find(std::begin(kWords), std::end(kWords), bare) != std::end(kWords);
}

}  // namespace

// The doubt about the words left after the value at tokens[value] assigned to the input, and after
// its unit, from tokens[from] up to the next separator at tokens[to]. The hint writes the value
// only when it is exactly the stated one: its sign from a direction, a percentage from "per cent",
// a quotient of whole numbers that a decimal holds; a value the words cut is not written again.
// The value stands as written where the words only follow it: a unit asked for a result, words the
// reader does not read; never beside a direction, which only its sign may say.
Leftover leftover_words(const ReadingState& s, const InputSpec& in, size_t value, std::string_view unit, size_t from,
                        size_t to) {
  const std::span<const Token> t = s.tokens;
  const std::string& number = t[value].raw;
  const Dimensions* dims = dimensional_kind(s.pack, in);
  const bool angle = dims != nullptr && *dims == parse_unit("rad").value().dims;
  if (const std::optional<Compass> c = direction_after_value(t[from], angle)) {
    SignHint hint = direction_hint(&in, *c, t[from].raw);
    return {beside_value_doubt(t[from].raw, in.symbol, &in, std::move(hint.how), value_text(number, unit, hint.negative))};
  }
  if (const size_t n = percent_words(t, from))
    return {beside_value_doubt(written_text(t, from, from + n), in.symbol, &in, "write the percentage with the sign %",
                               value_text(number, "%", false))};
  const std::string stated = in.symbol + " = " + value_text(number, unit, false);
  const std::string words = written_text(t, from, to);
  // "M = 10 Msun in km": a unit right after a value is the value's own, and a result is asked in one
  // written apart from the values.
  if (const std::optional<UnitAfter> after_in = t[from].lower == "in" ? read_unit_after(t, from) : std::nullopt;
      after_in && from + 1 + after_in->count == to) {
    if (after_in->text == "%") {
      if (std::optional<std::string> doubt = percent_on_logarithmic_scale(in, written_text(t, value, to)))
        return {*doubt};
      if (dims != nullptr)  // "d = 7.68 pc in %": no percentage is a length
        return {beside_value_doubt(words, in.symbol, &in, "% is no unit of " + in.symbol + "; " + how_to_write(s, in, false),
                                   std::nullopt)};
      return {beside_value_doubt(words, in.symbol, &in, "write the percentage with the sign %",
                                 value_text(number, "%", false))};
    }
    if (dims != nullptr && unit.empty())
      return {beside_value_doubt(words, in.symbol, &in, after_in->text + " is no unit of " + in.symbol + "; " +
                                                            how_to_write(s, in, false), std::nullopt)};
    return {"'" + words + "' after " + stated + " is not read: a unit right after a value is the value's own; to ask " +
                "for a result in " + after_in->text + ", write it apart from the values ('" + stated + ", " + words + "')",
            true};
  }
  const bool cut = cuts_value(t, from);
  // "e = 1/2": a quotient is written as the one number it is, when a decimal holds it exactly.
  if (unit.empty() && t[from].raw == "/" && from + 2 == to && t[from + 1].kind == TokenKind::Number)
    return {beside_value_doubt(written_text(t, from, to), in.symbol, &in, how_to_write(s, in, true),
                               exact_quotient(number, t[from + 1].raw))};
  // A direction among the words is said by the value's sign ("in the southern hemisphere").
  for (size_t j = from; j < to && j < t.size(); ++j)
    if (const std::optional<Compass> c = direction_of(t[j])) {
      SignHint hint = direction_hint(&in, *c, written_text(t, from, to));
      if (cut)
        return {beside_value_doubt(written_text(t, from, to), in.symbol, &in,
                                   how_to_write(s, in, true) + ", " + std::string(hint.with), std::nullopt)};
      return {beside_value_doubt(written_text(t, from, to), in.symbol, &in, std::move(hint.how),
                                 value_text(number, unit, hint.negative))};
    }
  // "1e2x": letters joined to the number are part of what was written for it.
  if (from == value + 1 && t[from].kind == TokenKind::Word && !t[from].space_before)
    return {beside_value_doubt(written_text(t, value, to), in.symbol, &in, how_to_write(s, in, true), std::nullopt,
                               "for")};
  if (cut) return {beside_value_doubt(written_text(t, from, to), in.symbol, &in, how_to_write(s, in, true), std::nullopt)};
  for (size_t j = from; j < to && j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    const std::string bare = bare_text(t[j]);
    // Words that compare, bound or multiply make it another value than the one written ("or farther",
    // "1 mag fainter", "3 times a1"): that value is what to write.
    if (bare != "only" && bare != "just" &&
        (is_difference_word(bare) || is_comparative_word(bare) || is_bound_word(bare) || is_limit_word(bare) ||
         is_operator_word(bare)))
      return {"'" + words + "' after " + stated + " is not read: write the value itself"};
    // A word of the input's meaning says how its value is written ("z = 0.5 blueshift" for the
    // redshift, negative for a blueshift).
    if (word_set(content_words(in.meaning)).contains(normalize_word(bare)) &&
        !word_set(content_words(meaning_without_notes(in.meaning))).contains(normalize_word(bare)))
      return {"'" + words + "' after " + stated + " is not read: write " + in.symbol + " as its meaning says, the " +
              in.meaning};
    // Words that set the value aside ("is ignored"): the value is not to be used.
    if (is_meaning_changer(bare) || is_setting_aside_word(bare))
      return {"'" + words + "' after " + stated + " is not read: leave out the value, or these words"};
  }
  // A quantity with a dimension written without its unit ("dec1 = 20 Ceg"): its unit is what to write,
  // one of its kind. Capitals that name two units whatever their case ("MM": mm or Mm) name both.
  if (dims != nullptr && unit.empty()) {
    std::string how;
    if (const std::vector<std::string> named = units_in_capitals(words); named.size() > 1) {
      how = "in capitals it may be ";
      for (size_t k = 0; k < named.size(); ++k)
        how.append(k == 0 ? "" : k + 1 == named.size() ? " or " : ", ").append(named[k]);
      how += "; ";
    }
    how += how_to_write(s, in, false) + " of " + kind_name(in) + ": " + units_of_kind_text(s, in);
    return {beside_value_doubt(words, in.symbol, &in, std::move(how), std::nullopt)};
  }
  // The value itself reads, and only the words after it do not; they may still say something of it
  // ("44 BC", "in furlongs"), so leaving them out is the change only where the value is the one
  // meant. A place ("in Amsterdam", "in the Netherlands") says a direction too, which the value's
  // sign says.
  std::string doubt = "the words after " + stated + " are not read: if that is the value meant, leave out '" + words + "'";
  size_t place = from + 1;
  while (place < to && is_article(t[place])) ++place;
  if (!in.compass.empty() && t[from].lower == "in" && place < to && t[place].kind == TokenKind::Word &&
      t[place].raw[0] >= 'A' && t[place].raw[0] <= 'Z')
    doubt += " (" + sign_of_direction(in) + ")";
  return {std::move(doubt), true};
}

std::string leftover_doubt(const ReadingState& s, const InputSpec& in, size_t value, std::string_view unit,
                           size_t from, size_t to) {
  return leftover_words(s, in, value, unit, from, to).doubt;
}

// "'>' before 7.68 pc is not read: write the value itself, with '=' (d = 7.68 pc)": the doubt about
// a sign or words that bound the number at tokens[k] instead of stating it, written `value` with
// its unit; `in` is the input it would state, when a name says so. A bound is no value to
// compute with.
std::string bound_doubt(const ReadingState& s, size_t k, std::pair<size_t, size_t> bound, std::string_view value,
                        const InputSpec* in) {
  const std::string words = written_text(s.tokens, bound.first, bound.second);
  std::string out = "'";
  out.append(words).append(bound.second <= k ? "' before " : "' after ");
  // After the value, the value itself is written already: what to change is the bound's words.
  if (bound.second > k) {
    out.append(value).append(" is not read: a bound is no value; if ").append(value);
    out.append(" is the value itself, leave out '").append(words).append("' (");
  } else {
    out.append(value).append(" is not read: write the value itself, with '=' (");
  }
  if (in != nullptr) out.append(in->symbol).append(" = ");
  return out.append(value).append(")");
}

namespace {

NamedInput input_named_as_written(const ReadingState& s, std::string_view name) {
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

}  // namespace

NamedInput input_named(const ReadingState& s, std::string_view name) {
  NamedInput named = input_named_as_written(s, name);
  if (named.input != nullptr || named.refusal) return named;
  // "μ" names the input written mu, "λ_obs" the one written lam_obs.
  for (const std::string& spelled : greek_spellings(name)) {
    named = input_named_as_written(s, spelled);
    if (named.input != nullptr || named.refusal) return named;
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

// The end of an "in <unit>" written right after a value that ends at tokens[end] ("20 in %",
// "7.68 pc in kpc", "10 Msun in km"): a unit right after a value is the value's, never one a result
// is asked in. Nothing otherwise.
std::optional<size_t> note_naming_input(const ReadingState& s, size_t end, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (end >= t.size() || t[end].raw != "(") return std::nullopt;
  size_t close = end + 1;
  while (close < t.size() && t[close].kind == TokenKind::Word) ++close;
  if (close == end + 1 || close >= t.size() || t[close].raw != ")" || !describes_input_only(s, end + 1, close, in))
    return std::nullopt;
  return close + 1;
}

std::optional<size_t> name_listed_before(const ReadingState& s, size_t name) {
  const std::span<const Token> t = s.tokens;
  if (name < 2 || (t[name - 1].raw != "," && t[name - 1].lower != "and")) return std::nullopt;
  // A name as the capability writes it, not a word that folds to one ("h" of "1 h"), nor one in a
  // phrase ("as the year, month = 1"): the list opens its clause.
  const Token& other = t[name - 2];
  if (other.kind != TokenKind::Word || other.raw == t[name].raw || s.used[name - 2] || s.in_unit[name - 2] ||
      !writes_symbol(s.proc, other.raw))
    return std::nullopt;
  if (name > 2 && t[name - 3].kind == TokenKind::Word && t[name - 3].lower != "and") return std::nullopt;
  return name - 2;
}

std::string listed_names_doubt(const ReadingState& s, size_t first, size_t last) {
  std::string doubt = "'";
  doubt.append(written_text(s.tokens, first, last + 1)).append("' name two inputs before one value: write each value");
  return doubt.append(" after its own name");
}

bool asks_result_unit_at(const ReadingState& s, size_t j) {
  return is_in_word(s.tokens, j) && j + 1 < s.tokens.size() && s.roles[j + 1] == TokenRole::Asked;
}

std::optional<size_t> value_unit_after_in(const ReadingState& s, size_t end) {
  if (!is_in_word(s.tokens, end)) return std::nullopt;
  const std::optional<UnitAfter> unit = read_unit_after(s.tokens, end);
  if (!unit) return std::nullopt;
  return end + 1 + unit->count;
}

// Whether an assigned value may end before tokens[j]: at the end of the question, a clause mark,
// a word that opens the next phrase ("and", "for", "with"; "per" only within a unit or "per
// cent"), a bracket that closes one opened before the name, or the next name and its relation
// ("H0 = 70 Om = 0.3"; a relation word only after a symbol of the pack: "d = 10 pc m is 5").
bool separates_values(const ReadingState& s, size_t j, bool bracketed) {
  const std::span<const Token> t = s.tokens;
  if (j >= t.size()) return true;
  // A ":" after a value ends it as a clause mark does ("... M = 1 Mearth: what is the total delta-v?").
  if (is_clause_end(t[j]) || t[j].raw == ":" || (bracketed && t[j].raw == ")")) return true;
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

bool is_choice_word_of(const Procedure& proc, std::string_view folded) {
  for (const InputSpec& in : proc.inputs)
    if (in.type == "choice")
      for (const std::string& choice : in.choices)
        for (const std::string& w : choice_words(choice))
          if (normalize_word(w) == folded) return true;
  return false;
}

bool describes_next_quantity(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  if (j + 1 >= t.size() || t[j].kind != TokenKind::Word || t[j + 1].kind != TokenKind::Word ||
      !is_choice_word_of(s.proc, normalize_word(bare_text(t[j]))))
    return false;
  // The word names the quantity an input measures, its meaning's head ("temperature"), or is its
  // symbol ("an rms T = 3e4 K"); a thing ("a circular orbit") is none, and the choice may be its.
  const std::string next = normalize_word(bare_text(t[j + 1]));
  return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
    return in.type != "choice" && (meaning_head(meaning_naming_text(in.meaning)) == next || t[j + 1].raw == in.symbol);
  });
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

// Takes tokens[from, to) for what the reading read them as: no later stage looks at them again.
void take(ReadingState& s, size_t from, size_t to, TokenRole role, std::string_view list, const char* rule) {
  for (size_t j = from; j < to && j < s.used.size(); ++j) s.used[j] = 1;
  give_role(s, from, to, role, list, rule);
}

// Gives tokens[from, to) their role without taking them from the later stages.
void give_role(ReadingState& s, size_t from, size_t to, TokenRole role, std::string_view list, const char* rule) {
  for (size_t j = from; j < to && j < s.roles.size(); ++j) {
    s.roles[j] = role;
    s.sources[j] = {rule, list};
  }
}

// The first token of the left side of a relation whose last name is at tokens[name]: the name
// itself, or where an expression around it begins ("m - M = 5", "L/Lsun = 3", "2 * d = 200 pc",
// "1+z = 2.5", "log L = 2"). A left side is one name; "m-M", symbols joined by "-", is none.
size_t left_side_start(const ReadingState& s, size_t name) {
  const std::span<const Token> t = s.tokens;
  size_t j = name;
  while (j > 0) {
    if (is_operator_sign(t[j - 1])) {
      --j;
      if (j > 0 && (t[j - 1].kind == TokenKind::Number || t[j - 1].kind == TokenKind::Word)) --j;
    } else if (t[j - 1].kind == TokenKind::Word && !s.in_unit[j - 1] && !has_word_role(s, t[j - 1]) &&
               // The word a pure number is written with ("m1 = 0 mag m2 = 5") is the value's before it.
               !(j >= 2 && t[j - 2].kind == TokenKind::Number && pure_number_word_after(s, j - 2)) &&
               // "Earth's g = 9.81" names Earth's; a capitalised word right before the name without
               // one ("Twice M = 10 Msun", "Dereddened m = 8") is no owner, but part of the left side.
               !(s.sentence.proper_name[j - 1] && possessive_owner(t, j - 1))) {
      --j;
    } else {
      break;
    }
  }
  return j;
}

bool is_symbol_expression(const ReadingState& s, const Token& name) {
  if (name.kind != TokenKind::Word || name.lower.find('-') == std::string::npos || s.doc == nullptr) return false;
  size_t pieces = 0, symbols = 0;
  for (const std::string_view piece : hyphen_pieces(name.lower)) {
    if (piece.empty()) continue;
    ++pieces;
    if (s.doc->symbols.contains(piece)) ++symbols;
  }
  return pieces >= 2 && symbols >= 1 && name_of_word(name) == name.raw;
}

// Whether a name stands for one of the capability's quantities: an input, or a result.
bool names_quantity(const ReadingState& s, std::string_view name) {
  const NamedInput named = input_named(s, name);
  return named.input != nullptr || named.refusal || names_result(s.proc, name);
}

// The doubt about an expression on the left of a relation: it states no input's value.
std::string left_side_doubt(std::span<const Token> t, size_t from, size_t relation) {
  std::string out = "'";
  out.append(written_text(t, from, relation)).append("' before '").append(t[relation].raw);
  return out.append("' is not read: write each value after its own name");
}

std::optional<size_t> function_application_before(const ReadingState& s, size_t relation) {
  const std::span<const Token> t = s.tokens;
  if (relation < 4 || relation >= t.size() || (t[relation].raw == ":" && s.after_title == relation + 1))
    return std::nullopt;
  const Token& argument = t[relation - 2];
  if (t[relation - 1].raw != ")" || (argument.kind != TokenKind::Word && argument.kind != TokenKind::Number) ||
      t[relation - 3].raw != "(" || t[relation - 4].kind != TokenKind::Word)
    return std::nullopt;
  return relation - 4;
}

namespace {

// The one input whose symbol the name heads, its rest a thing word ("T" of "T_star"); none where no
// input's does, or two do.
const InputSpec* input_headed_by(const ReadingState& s, std::string_view name) {
  const InputSpec* found = nullptr;
  for (const InputSpec& in : s.proc.inputs)
    if (in.symbol.size() > name.size() + 1 && in.symbol.starts_with(name) && in.symbol[name.size()] == '_' &&
        is_numeric_type(in.type) && thing_sort_of(normalize_word(in.symbol.substr(name.size() + 1))) != ThingSort::Unknown) {
      if (found != nullptr) return nullptr;
      found = &in;
    }
  return found;
}

// Whether the sentence gives the value whose number is at tokens[number] to the thing the rest of the
// input's symbol names: a thing word of its sort ("a star with T" for T_star), or a name, which the map
// of things judges.
bool owned_by_symbol_thing(const ReadingState& s, size_t number, const InputSpec& in, std::string_view head) {
  const ThingSort sort = thing_sort_of(normalize_word(std::string_view(in.symbol).substr(head.size() + 1)));
  return std::any_of(s.sentence.values.begin(), s.sentence.values.end(), [&](const PlacedValue& p) {
    if (p.number != number || p.owner == kNoThing || p.tie == OwnerTie::None) return false;
    const SentenceThing& owner = s.sentence.things[p.owner];
    return owner.kind == ThingKind::Name || (owner.kind == ThingKind::Word && thing_sort_of(owner.word) == sort);
  });
}

// An assigned value as a doubt quotes it: its symbol, its number and unit ("M = 2 Msun").
std::string assigned_text(std::span<const Token> t, const InputSpec& in, size_t number) {
  if (number >= t.size()) return in.symbol;
  const std::optional<UnitAfter> unit = read_unit_after(t, number);
  return in.symbol + " = " + written_text(t, number, number + 1 + (unit ? unit->count : 0));
}

}  // namespace

void keep_value_given_twice(ReadingState& s) {
  for (const auto& [in, values] : s.given_twice) {
    std::string listed;
    for (size_t k = 0; k < values.size(); ++k)
      listed += (k == 0 ? "" : k + 1 == values.size() ? " and " : ", ") + values[k].text;
    add_doubt(s, in->symbol + (values.size() == 2 ? " is given twice: " : " is given more than twice: ") + listed);
    const ReadingState::Assigned* kept = nullptr;
    size_t asked = 0;
    for (const ReadingState::Assigned& a : values)
      for (size_t v = 0; v < s.sentence.values.size(); ++v)
        if (s.sentence.values[v].number == a.number && v < s.held_by_asked.size() && s.held_by_asked[v] &&
            s.roles[a.number] != TokenRole::Doubted) {
          kept = &a;
          ++asked;
        }
    if (asked != 1) {
      s.bound.erase(in->symbol);
      continue;
    }
    bind(s, in->symbol, kept->value);
    // (The others are no longer this input's: what stands around them says nothing of the kept one.)
    for (const ReadingState::Assigned& a : values)
      if (&a != kept) s.value_of[a.number] = nullptr;
  }
}

void read_assignments(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != TokenKind::Word || s.used[i]) continue;
    const std::optional<UnitBeforeRelation> unit_before = unit_before_relation(t, i);
    const std::optional<size_t> at =
        unit_before ? value_after_relation_sign(t, unit_before->relation - 1) : value_after_relation_sign(t, i);
    if (!at) continue;
    const size_t v = *at;
    const Token& value_token = t[v];
    const bool bracketed = i > 0 && t[i - 1].raw == "(";
    const bool stated = value_token.kind == TokenKind::Number || value_token.kind == TokenKind::List;
    if (const size_t left = left_side_start(s, i);
        (left < i && names_quantity(s, t[i].raw)) || is_symbol_expression(s, t[i])) {
      // "m - M = 5": an expression states no input's value, though its last name is an input.
      add_doubt(s, left_side_doubt(t, left, i + 1));
      take(s, left, next_separator(s, v + 1, bracketed), TokenRole::Doubted);
      continue;
    }
    // The title's ":" before a catalogue name is no relation ("Transit depth: 55 Cancri e has").
    if (v == s.after_title && begins_catalogue_name(t, v)) continue;
    if (stated && names_result(s.proc, t[i].raw)) {
      // The value of a result binds nothing: the whole assignment is read, and doubted.
      doubt_result_named(s, t[i].raw);
      take(s, i, next_separator(s, v + 1, bracketed), TokenRole::Doubted);
      continue;
    }
    const NamedInput named = input_named(s, t[i].raw);
    if (named.refusal) {
      if (stated) {
        add_doubt(s, *named.refusal);
        take(s, i, next_separator(s, v + 1, bracketed), TokenRole::Doubted);
      }
      continue;
    }
    const InputSpec* in = named.input;
    // "a star with T = 5772 K": the head of one input's symbol, said of a thing, is that input; the map
    // of things then judges whether the thing holds it.
    const InputSpec* headed = stated ? input_headed_by(s, t[i].raw) : nullptr;
    if (in == nullptr && headed != nullptr && owned_by_symbol_thing(s, v, *headed, t[i].raw)) in = headed;
    if (in == nullptr) {
      // The value with its unit ("300 K"), whatever words follow it.
      const std::optional<UnitAfter> unit =
          stated && value_token.kind == TokenKind::Number ? read_unit_after(t, v) : std::nullopt;
      const size_t value_end = v + 1 + (unit ? unit->count : 0);
      if (headed != nullptr)
        add_doubt(s, "'" + t[i].raw + "' may be " + headed->symbol + ", the " + meaning_without_notes(headed->meaning) +
                         ": write " + headed->symbol + " = " + written_text(t, v, value_end));
      // A symbol of another capability: its value is read but belongs nowhere here.
      if (s.index.input_symbols.contains(t[i].lower) && stated) {
        give_role(s, i, v, TokenRole::Unplaced);
        take(s, v, value_end, TokenRole::Unplaced);
        ++s.reading.unread;
        s.reading.unplaced.push_back(written_text(t, i, value_end));
      }
      continue;
    }
    // "r1, r2 = 42164 km, 6678 km": a list of names before one relation says no value for either.
    if (const std::optional<size_t> other = name_listed_before(s, i); other && value_token.kind != TokenKind::Word) {
      const size_t sep = next_separator(s, v + 1, bracketed);
      add_doubt(s, listed_names_doubt(s, *other, i));
      take(s, *other, sep, TokenRole::Doubted);
      continue;
    }
    std::optional<GivenValue> value;
    size_t value_at = v;
    switch (value_token.kind) {
      case TokenKind::Number:
        value = assigned_number(s, *in, i, v, bracketed, unit_before);
        break;
      case TokenKind::List:
        if (is_numeric_type(in->type)) break;
        if (!separates_values(s, v + 1, bracketed)) {
          const size_t sep = next_separator(s, v + 1, bracketed);
          add_doubt(s, leftover_doubt(s, *in, v, "", v + 1, sep));
          take(s, i, sep, TokenRole::Doubted);
          break;
        }
        if (std::optional<JsonValue> list = parse_number_list(value_token.raw))
          value = GivenValue::json(std::move(*list));
        break;
      case TokenKind::Symbol:
      case TokenKind::Word:
        if (value_token.kind == TokenKind::Word && (in->type == "choice" || in->type == "text")) {
          if (ends_word_value(t, v + 1))
            value = GivenValue::text(value_token.raw);
          else
            add_doubt(s, in->symbol + " is written as an expression this reader does not read");
          break;
        }
        // The title's ":" ("...flux ratio: ratio = 100") and a word that is the next name are no value.
        if (!is_numeric_type(in->type) || leaves_value_to_numbers(t, v) || (s.after_title == i + 2 && v == i + 2) ||
            (value_token.kind == TokenKind::Word && v + 1 < t.size() && is_relation_sign(t[v + 1])))
          break;
        if (value_token.raw == "(" && v + 1 < t.size() && t[v + 1].kind == TokenKind::Number) {
          // "dec = (-20 deg)": the value in brackets.
          value_at = v + 1;
          value = assigned_number(s, *in, i, value_at, true);
          break;
        }
        {
          const size_t sep = value_clause_end(t, v + 1);
          add_doubt(s, no_number_doubt(s, *in, v, sep));
          take(s, i, sep, TokenRole::Doubted);
        }
        break;
    }
    if (!value) continue;
    // "a black hole of over M = 10 Msun": the words before the name bound the value.
    if (value_token.kind != TokenKind::Word)
      if (const std::optional<std::pair<size_t, size_t>> limit = limit_words_before(s, i, *in)) {
        const size_t sep = next_separator(s, value_at + 1, bracketed);
        add_doubt(s, bound_doubt(s, value_at, *limit, written_text(t, value_at, sep), in));
        take(s, limit->first, sep, TokenRole::Doubted);
        continue;
      }
    // "to r1 = 42164 km from r2 = 6678 km": the word before the name says the other end.
    if (value_token.kind != TokenKind::Word && i > 0 && names_other_end(t[i - 1], *in)) {
      const size_t sep = next_separator(s, value_at + 1, bracketed);
      add_doubt(s, "'" + t[i - 1].raw + "' before " + in->symbol + " says the other end: " + in->symbol + " is the " +
                       meaning_without_notes(in->meaning));
      take(s, i - 1, sep, TokenRole::Doubted);
      continue;
    }
    // "at the zenith m = 10.4": the words before the name name another quantity.
    if (value_token.kind != TokenKind::Word)
      if (std::optional<WordsOfAnotherQuantity> other = words_of_another_quantity(
              s, i, written_text(t, i, next_separator(s, value_at + 1, bracketed)), *in)) {
        add_doubt(s, std::move(other->doubt));
        take(s, other->from, next_separator(s, value_at + 1, bracketed), TokenRole::Doubted);
        continue;
      }
    if (s.bound.contains(in->symbol)) {
      auto twice = std::find_if(s.given_twice.begin(), s.given_twice.end(), [&](const auto& x) { return x.first == in; });
      if (twice == s.given_twice.end()) {
        const auto first = std::find(s.value_of.begin(), s.value_of.end(), in);
        const size_t at = size_t(first - s.value_of.begin());
        s.given_twice.push_back({in, {{at, s.bound.at(in->symbol), assigned_text(t, *in, at)}}});
        twice = s.given_twice.end() - 1;
      }
      twice->second.push_back({value_at, *value, assigned_text(t, *in, value_at)});
    }
    bind(s, in->symbol, std::move(*value));
    take(s, i, i + 1, TokenRole::Name);
    take(s, unit_before ? unit_before->relation : i + 1, v, TokenRole::Relation);
    take(s, value_at, value_at + 1, TokenRole::Value);
    s.value_of[value_at] = in;
    if (value_at != v) {
      // The brackets around the value, after its unit.
      take(s, v, v + 1, TokenRole::Mark);
      size_t close = value_at + 1;
      while (close < t.size() && s.roles[close] == TokenRole::Unit) ++close;
      if (close < t.size() && t[close].raw == ")") take(s, close, close + 1, TokenRole::Mark);
    }
  }
}

}  // namespace zu::reading
