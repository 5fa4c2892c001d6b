// An angle written in fields, as catalogues and charts print it ("5h 55m 10.3s", "5ʰ55ᵐ10.3ˢ", "+07°24′25″",
// "-8d 12' 06\"", "7 deg 24 arcmin 25 arcsec", "24' 25\""), is one number in the unit of its first field:
// hours for hours, minutes and seconds of time; degrees for degrees, minutes and seconds of arc.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "ask/ask_tokens.h"
#include "runtime/num.h"

namespace zu {

namespace {

// The unit a field is written in; each but the last has the next one below it, sixty to one.
enum class Field : uint8_t { Hours, TimeMinutes, TimeSeconds, Degrees, ArcMinutes, ArcSeconds };

struct FieldMark {
  std::string_view text;
  Field field;
};
// A mark of letters is one only before no other letter ("5d24'", not "5 days"; "10 mas" is no minute); of two
// marks of signs, the longer one first ("''" before "'").
constexpr FieldMark kFieldMarks[] = {
    {"arcminutes", Field::ArcMinutes},
    {"arcminute", Field::ArcMinutes},
    {"arcmin", Field::ArcMinutes},
    {"arcseconds", Field::ArcSeconds},
    {"arcsecond", Field::ArcSeconds},
    {"arcsec", Field::ArcSeconds},
    {"degrees", Field::Degrees},
    {"degree", Field::Degrees},
    {"deg", Field::Degrees},
    {"\u00B0", Field::Degrees},
    {"d", Field::Degrees},
    {"h", Field::Hours},
    {"\u02B0", Field::Hours},
    {"min", Field::TimeMinutes},
    {"m", Field::TimeMinutes},
    {"\u1D50", Field::TimeMinutes},
    {"sec", Field::TimeSeconds},
    {"s", Field::TimeSeconds},
    {"\u02E2", Field::TimeSeconds},
    {"hours", Field::Hours},
    {"hour", Field::Hours},
    {"hrs", Field::Hours},
    {"hr", Field::Hours},
    {"minutes", Field::TimeMinutes},
    {"minute", Field::TimeMinutes},
    {"mins", Field::TimeMinutes},
    {"seconds", Field::TimeSeconds},
    {"second", Field::TimeSeconds},
    {"secs", Field::TimeSeconds},
    {"''", Field::ArcSeconds},
    {"\u2032\u2032", Field::ArcSeconds},
    {"\"", Field::ArcSeconds},
    {"\u2033", Field::ArcSeconds},
    {"'", Field::ArcMinutes},
    {"\u2032", Field::ArcMinutes},
};

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The field below this one, where one is.
std::optional<Field> field_below(Field f) {
  switch (f) {
    case Field::Hours:
      return Field::TimeMinutes;
    case Field::TimeMinutes:
      return Field::TimeSeconds;
    case Field::Degrees:
      return Field::ArcMinutes;
    case Field::ArcMinutes:
      return Field::ArcSeconds;
    default:
      return std::nullopt;
  }
}

// A field may open the angle: hours, degrees, or minutes of arc ("24' 25\""); minutes of time alone may be a
// length's metres.
bool opens_angle(Field f) { return f == Field::Hours || f == Field::Degrees || f == Field::ArcMinutes; }

struct FieldAt {
  double value;  // without its sign
  Field field;
  bool sign = false;      // written with "+" or "-"
  bool negative = false;  // written with "-"
  bool fraction = false;  // written with a decimal point
  size_t end;             // past its mark, in the text
};

// The field at text[i]: an optional space, a number in plain digits, an optional space and its mark.
std::optional<FieldAt> field_at(std::string_view text, size_t i) {
  FieldAt f{0.0, Field::Hours, false, false, false, 0};
  if (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    f.sign = true;
    f.negative = text[i] == '-';
    ++i;
  }
  const size_t digits = i;
  while (i < text.size() && (ascii_digit(text[i]) || text[i] == '.')) f.fraction |= text[i++] == '.';
  const std::optional<double> number = read_float_strict(text.substr(digits, i - digits));
  if (i == digits || !number || text[i - 1] == '.') return std::nullopt;
  f.value = *number;
  if (i < text.size() && text[i] == ' ') ++i;
  for (const FieldMark& mark : kFieldMarks) {
    if (!text.substr(i).starts_with(mark.text)) continue;
    const size_t end = i + mark.text.size();
    if (ascii_letter(mark.text.back()) && end < text.size() && ascii_letter(text[end])) continue;
    f.field = mark.field;
    f.end = end;
    return f;
  }
  return std::nullopt;
}

// An angle's fields as written from tokens[i]: the text of the tokens, each token's end in it, and how many
// tokens it looks at (a field's number and mark take at most four: "h55m10", ".3", "s").
struct RunText {
  std::string text;
  std::vector<size_t> ends;
};
RunText run_text(std::span<const Token> t, size_t i) {
  RunText r;
  for (size_t k = i; k < t.size() && k < i + 16; ++k) {
    if (k > i && t[k].space_before) r.text += ' ';
    r.text += t[k].raw;
    r.ends.push_back(r.text.size());
  }
  return r;
}

// The angle in fields at tokens[i]: its value in its first field's unit, that field, and the tokens it takes.
// None where fewer than two fields stand, a field after the first has a sign or is 60 or more, a field but
// the last has a fraction, a field is missing between two ("5h 10s"), or the last ends within a token.
struct AngleInFields {
  double value;
  Field first;
  size_t count;
};
std::optional<AngleInFields> angle_in_fields_at(std::span<const Token> t, size_t i) {
  const RunText run = run_text(t, i);
  const std::optional<FieldAt> first = field_at(run.text, 0);
  if (!first || !opens_angle(first->field)) return std::nullopt;
  double value = first->value, divisor = 1.0;
  FieldAt last = *first;
  size_t fields = 1;
  for (std::optional<Field> below = field_below(first->field); below;) {
    const std::optional<FieldAt> next = field_at(run.text, last.end);
    if (!next) break;
    const bool skipped = field_below(*below) == next->field;
    if (next->field != *below && !skipped) break;
    if (skipped || next->sign || last.fraction || !(next->value < 60.0)) return std::nullopt;
    divisor *= 60.0;
    value += next->value / divisor;
    last = *next;
    ++fields;
    below = field_below(next->field);
  }
  size_t count = 0;
  while (count < run.ends.size() && run.ends[count] < last.end) ++count;
  if (fields < 2 || count == run.ends.size() || run.ends[count] != last.end) return std::nullopt;
  return AngleInFields{first->negative ? -value : value, first->field, count + 1};
}

// Where an angle in fields may begin: a number in plain digits not joined to a word or number before it.
bool may_open_angle(std::span<const Token> t, size_t i) {
  if (t[i].kind != TokenKind::Number || !in_plain_digits(t[i])) return false;
  return i == 0 || t[i].space_before || t[i - 1].kind == TokenKind::Symbol;
}

std::string_view unit_of(Field f) {
  switch (f) {
    case Field::Hours:
      return "h";
    case Field::Degrees:
      return "deg";
    default:
      return "arcmin";
  }
}

}  // namespace

std::vector<Token> angles_in_one_unit(std::vector<Token> tokens) {
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::optional<AngleInFields> angle = may_open_angle(tokens, i) ? angle_in_fields_at(tokens, i) : std::nullopt;
    if (!angle) {
      out.push_back(std::move(tokens[i]));
      continue;
    }
    std::string number = float_repr(angle->value);
    if (tokens[i].raw.starts_with('+')) number.insert(0, 1, '+');
    out.push_back(make_token(number, number, angle->value, tokens[i].space_before, TokenKind::Number));
    const std::string unit(unit_of(angle->first));
    out.push_back(make_token(unit, unit, std::nan(""), true, TokenKind::Word));
    i += angle->count - 1;
  }
  return out;
}

}  // namespace zu
