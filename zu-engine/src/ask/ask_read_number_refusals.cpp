// The rules that refuse a free number for what is written around it: a sign apart from it or between two values,
// a mark after it, a compass word the input cannot take, a word after it that no unit or name reads.
#include "ask/ask_read_free_number.h"

#include <algorithm>

#include "ask/ask_bodies.h"
#include "ask/ask_read_units.h"
#include "base/texts.h"
#include "base/unicode.h"

namespace zu::reading {

namespace {

std::string_view unsigned_digits(const Token& t) {
  std::string_view raw = t.raw;
  if (raw.starts_with('-') || raw.starts_with('+')) raw.remove_prefix(1);
  return raw;
}

// The input whose sign a direction word beside an unplaced value would say: the capability's inputs
// on its axis, where they all count it the same way ("hour angle 3 h west" is H, west positive).
const InputSpec* input_on_axis(const Procedure& proc, Compass c) {
  const InputSpec* found = nullptr;
  for (const InputSpec& in : proc.inputs) {
    if (!on_axis(in, c)) continue;
    if (found != nullptr && found->compass != in.compass) return nullptr;
    found = &in;
  }
  return found;
}

}  // namespace

// The rules that refuse a free number for what is written around it, in kFreeNumberRefusals' order.

// The rules of values as written: a comma in the number, a range, two units, a bound.
bool written_value_refused(ReadingState& s, FreeNumber& f) { return refused_as_written(s, as_written(s, f)); }

// A sign written apart from the number may be an operator as well as its sign: "- -3", "2 * - 3".
bool sign_apart_before_number(ReadingState& s, FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  if (k == 0 || !(is_sign_symbol(t[k - 1]) || is_sign_word(t[k - 1])) || s.in_unit[k - 1]) return false;
  give_role(s, k - 1, k, TokenRole::Doubted);
  return refuse(s, k, f.end,
                "'" + t[k - 1].raw + "' before " + std::string(unsigned_digits(t[k])) +
                    " is not read: write each value as one number, with its sign");
}

// A sign between the value and the next number may be an operator: "20 deg - 5 deg", "10 -3".
bool sign_between_values(ReadingState& s, FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  const size_t end = f.end;  // after the value: a number, a list, a unit or "%", a closing bracket
  if (end >= t.size() || !(t[end - 1].kind == TokenKind::Number || t[end - 1].kind == TokenKind::List ||
                           s.in_unit[end - 1] || t[end - 1].raw == ")"sv || t[end - 1].raw == "]"sv))
    return false;
  size_t next = end;  // the next number, or the sign before it
  if ((is_sign_symbol(t[end]) || is_sign_word(t[end])) && !s.in_unit[end] && end + 1 < t.size() &&
      t[end + 1].kind == TokenKind::Number)
    next = end + 1;
  else if (t[end].kind != TokenKind::Number || !(t[end].raw.starts_with('-') || t[end].raw.starts_with('+')))
    return false;
  const std::optional<UnitAfter> next_unit = read_unit_after(t, next);
  return refuse(s, f.token, end_with_unit(next, next_unit),
                "'" + (next == end ? t[next].raw.substr(0, 1) : t[end].raw) + "' between " +
                    written_text(t, f.token, end) + " and " + std::string(unsigned_digits(t[next])) +
                    " is not read: write each value as one number, with its sign");
}

// A mark that doubts or cuts the number: "a 300 km orbit?, ...", "3!".
bool mark_after_number(ReadingState& s, FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  const std::optional<size_t> mark = mark_doubting_value(t, f.token, f.end);
  if (!mark) return false;
  const InputSpec* in = input_named_by_words(s, f.token, f.span);
  return refuse(s, f.token, *mark,
                in != nullptr ? leftover_doubt(s, *in, f.token, unit_text(f), f.end, *mark)
                              : beside_value_doubt(written_text(t, f.end, *mark), written_text(t, f.token, f.end),
                                                   nullptr, "write each value as one number", std::nullopt));
}


// Only the value's sign says its direction: no compass word before the number, nor a letter joined ("s33.9").
bool compass_before_number(ReadingState& s, FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token, c = k - 1;
  if (k == 0) return false;
  std::optional<Compass> direction = compass_word(t[c]);
  std::string number = t[k].raw;
  const auto letter = compass_with_digits(t[c]);
  const bool joined = letter && !t[k].space_before;
  if (joined) {
    direction = letter->first;
    number = std::string(letter->second) + t[k].raw;
  }
  if (!direction || writes_symbol(s.proc, t[c].raw)) return false;
  const InputSpec* in = input_named_by_words(s, c, 0);
  // The word as written, or the letter joined to the digits.
  SignHint hint = direction_hint(in != nullptr ? in : input_on_axis(s.proc, *direction),
                                 *direction, std::string_view(t[c].raw).substr(0, joined ? 1 : std::string_view::npos));
  const std::string value =
      value_text(number, f.unit ? std::string_view(f.unit->text) : (f.percent ? "%" : ""), hint.negative);
  const std::string written = written_text(t, joined ? c : k, f.end);
  return refuse(s, c, f.end,
                joined ? beside_value_doubt(written, in != nullptr ? in->symbol : std::string("the value"), in,
                                            std::move(hint.how), value, "for")
                       : beside_value_doubt(t[c].raw, written, in, std::move(hint.how), value, "before"));
}

// A compass word, "per cent", a unit after "in" that no result is asked in, or letters that are no unit
// ("1e2x") after the number; a one-letter unit of no input's kind ("45 W") is the compass word it spells.
bool word_after_number(ReadingState& s, FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  size_t after = f.end;
  std::string_view unit = unit_text(f);
  // A unit letter after the number that fits no input is a compass word ("45 W"); a unit before "=" is none.
  if (f.unit && !has_unit_before(f) && k + 1 < t.size() && f.unit->count == 1 && compass_word(t[k + 1]) &&
      std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
        return is_numeric_type(in.type) && unit_fits_input(s, *f.unit, in);
      })) {
    after = k + 1;
    unit = {};
  }
  if (after >= t.size() || compass_sign_at(s, after) > 0) return false;
  const bool after_angle = !unit.empty() && is_angle_unit(*f.unit);
  if (const std::optional<size_t> c = compass_clause_after(s, after)) after = *c;
  const std::optional<Compass> compass = direction_after_value(t[after], after_angle);
  if (compass && after + 1 < t.size() && is_relation_sign(t[after + 1])) return false;  // "E = 0.3"
  const size_t percent = compass ? 0 : percent_words(t, after);
  // A unit asked after a number with its own ("1 pc in au") asks a result in it.
  const std::optional<size_t> phrase_end = compass || percent > 0 || (!unit.empty() && asks_result_unit_at(s, after))
                                               ? std::nullopt
                                               : value_unit_after_in(s, after);
  // "1e2x": letters joined to a number that read as no unit of it.
  const bool glued = !compass && percent == 0 && !phrase_end && f.span == 0 && t[after].kind == TokenKind::Word &&
                     !t[after].space_before;
  const size_t end = after + (compass ? 1 : percent > 0 ? percent : phrase_end ? *phrase_end - after : glued ? 1 : 0);
  if (end == after) return false;
  std::string doubt;
  if (const InputSpec* in = input_named_by_words(s, k, f.span)) {
    doubt = leftover_doubt(s, *in, k, unit, after, end);
  } else if (compass) {
    SignHint hint = direction_hint(input_on_axis(s.proc, *compass), *compass, t[after].raw);
    doubt = beside_value_doubt(t[after].raw, unit.empty() ? t[k].raw : t[k].raw + " " + std::string(unit), nullptr,
                               std::move(hint.how), value_text(t[k].raw, unit, hint.negative));
  } else if (glued) {
    doubt = in_quotes(t, k, end) + " is not read: write each value as one number";
  } else {
    doubt = beside_value_doubt(written_text(t, after, end), t[k].raw, nullptr,
                               phrase_end ? "write the value with its unit" : "write the percentage with the sign %",
                               phrase_end ? std::nullopt : std::optional(value_text(t[k].raw, "%", false)));
  }
  return refuse(s, k, end, std::move(doubt));
}

}  // namespace zu::reading
