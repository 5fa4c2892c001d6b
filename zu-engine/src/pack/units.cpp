/*
 * Turns unit text into dimensions with exact rational exponents, a factor to the coherent SI unit
 * and an offset. parse_unit normalises symbol text such as "km/s", splits it into tokens and lets
 * a recursive-descent parser combine them, and each name is resolved against one static table.
 * Units in words are first rewritten as symbol text and then go through parse_unit, so factors
 * have a single source. Printed forms are just rewritten, and the caller still has to parse the
 * result. The lookup maps are built on first use and point into static tables, which must not
 * change afterwards.
 */
#include "pack/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/unicode.h"
#include "base/texts.h"

namespace zu {

namespace {

// ---------------------------------------------------------------------------------------------
// Rational exponents

using Wide = __int128;

// Brings a fraction to lowest terms with a positive denominator, so that equal exponents have one
// form and can be compared field by field: 6/-4 becomes -6/4 and then -3/2. A zero denominator
// gives nothing.
std::optional<Rational64> reduce(Wide num, Wide den) {
  if (den == 0) return std::nullopt;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  if (num == 0) return Rational64{0, 1};
  Wide a = num < 0 ? -num : num, b = den;
  // Euclid's algorithm, which leaves the greatest common divisor in a. For 6/4 the pair goes (6,
  // 4), (4, 2), (2, 0), so both sides are divided by 2.
  while (b != 0) {
    Wide t = a % b;
    a = b;
    b = t;
  }
  num /= a;
  den /= a;
  // The range is tested after the division, so large intermediate products pass as long as the
  // reduced fraction fits 64 bits.
  if (num < INT64_MIN || num > INT64_MAX || den > INT64_MAX) return std::nullopt;
  return Rational64{int64_t(num), int64_t(den)};
}

// An optional "+" or "-" and one or more ASCII digits, nothing else, within 64 bits.
std::optional<int64_t> read_i64(std::string_view s) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // Catches the empty string as well as a lone sign, so the reads of s[0] below have a character
  // to look at.
  if (i == s.size()) return std::nullopt;
  for (size_t j = i; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return std::nullopt;
  // from_chars takes no "+".
  std::string_view digits = s[0] == '+' ? s.substr(1) : s;
  int64_t v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The digits are already checked, so what can still fail here is a number outside 64 bits, which
  // from_chars reports through ec.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

// Adds (sign 1) or subtracts (sign -1) by cross-multiplying: 1/2 - 1/3 is (1*3 - 1*2) / (2*3) =
// 1/6. The products are formed in 128 bits, since two 64-bit values multiplied can leave 64 bits
// long before reduce shortens them.
std::optional<Rational64> add_exp(Rational64 a, Rational64 b, int sign) {
  return reduce(Wide(a.num) * b.den + sign * Wide(b.num) * a.den, Wide(a.den) * b.den);
}

// Multiplying units adds their exponents and dividing subtracts them, dimension by dimension. One
// exponent that doesn't fit makes the whole result nothing, so no half-combined dimensions reach a
// caller.
std::optional<Dimensions> combine_dims(const Dimensions& a, const Dimensions& b, int sign) {
  Dimensions out;
  for (int i = 0; i < kDimCount; ++i) {
    auto e = add_exp(a.exp[size_t(i)], b.exp[size_t(i)], sign);
    if (!e) return std::nullopt;
    out.exp[size_t(i)] = *e;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Tables

struct Dim {
  DimIndex index;
  int power;
};

// Builds dimensions from the listed whole powers, and whatever is not listed keeps its default
// exponent. An index listed twice would keep its last power, not the sum.
Dimensions dims_of(std::initializer_list<Dim> list) {
  Dimensions d;
  for (Dim x : list) d.exp[size_t(x.index)] = Rational64{x.power, 1};
  return d;
}

// Who writes a unit: the SI and its prefixed forms, astronomers, or neither (customary units).
// (Read: a unit read where a question writes it, never offered among a kind's units: the inch.)
enum class UnitUse : uint8_t { SI, Astronomy, Other, Read };

struct SymbolEntry {
  std::string_view symbol;
  // What one of the unit is worth in the coherent SI unit of its dimensions. Mass counts in
  // kilograms, so "g" has 0.001 and "kg" has 1.
  double factor;
  Dimensions dims;
  // Whether resolve_name and the reader of words may put a prefix before the symbol. It is false
  // for "h", so "kh" is no unit.
  bool prefixable;
  UnitUse use = UnitUse::SI;
};

// The rows' order matters to callers: units_of_dimensions and units_in_capitals list their results
// in it. find_symbol keeps pointers to the rows, so the vector has to stay as built.
const std::vector<SymbolEntry>& unit_symbol_table() {
  static const std::vector<SymbolEntry> table = [] {
    const Dimensions none{};
    const Dimensions mass = dims_of({{kMass, 1}}), length = dims_of({{kLength, 1}});
    // Angle is a dimension of its own here, not a plain number. That keeps "rpm" (angle over time)
    // apart from "Hz" (one over time), and "rad" apart from "1".
    const Dimensions time = dims_of({{kTime, 1}}), angle = dims_of({{kAngle, 1}});
    const Dimensions energy = dims_of({{kMass, 1}, {kLength, 2}, {kTime, -2}});
    const Dimensions power = dims_of({{kMass, 1}, {kLength, 2}, {kTime, -3}});
    const Dimensions pressure = dims_of({{kMass, 1}, {kLength, -1}, {kTime, -2}});
    const Dimensions resistance = dims_of({{kMass, 1}, {kLength, 2}, {kTime, -3}, {kCurrent, -2}});
    const Dimensions conductance = dims_of({{kMass, -1}, {kLength, -2}, {kTime, 3}, {kCurrent, 2}});
    const Dimensions flux_density = dims_of({{kMass, 1}, {kTime, -2}, {kCurrent, -1}});
    return std::vector<SymbolEntry>{
        {"%", 0.01, none, false},
        {"A", 1, dims_of({{kCurrent, 1}}), true},
        {"C", 1, dims_of({{kTime, 1}, {kCurrent, 1}}), true},
        {"F", 1, dims_of({{kMass, -1}, {kLength, -2}, {kTime, 4}, {kCurrent, 2}}), true},
        {"H", 1, dims_of({{kMass, 1}, {kLength, 2}, {kTime, -2}, {kCurrent, -2}}), true},
        {"J", 1, energy, true},
        {"K", 1, dims_of({{kTemperature, 1}}), true},
        {"L", 0.001, dims_of({{kLength, 3}}), true, UnitUse::Other},
        {"N", 1, dims_of({{kMass, 1}, {kLength, 1}, {kTime, -2}}), true},
        {"S", 1, conductance, true},
        {"T", 1, flux_density, true},
        {"V", 1, dims_of({{kMass, 1}, {kLength, 2}, {kTime, -3}, {kCurrent, -1}}), true},
        {"W", 1, power, true},
        {"g", 0.001, mass, true},
        {"h", 3600, time, false},
        {"m", 1, length, true},
        {"s", 1, time, true},
        {"t", 1000, mass, false, UnitUse::Other},
        {"kg", 1, mass, false},
        {"cd", 1, dims_of({{kLuminous, 1}}), false},
        {"hr", 3600, time, false, UnitUse::Other},
        {"Pa", 1, pressure, true},
        {"Hz", 1, dims_of({{kTime, -1}}), true},
        {"\u03A9", 1, resistance, true},
        {"Wb", 1, dims_of({{kMass, 1}, {kLength, 2}, {kTime, -2}, {kCurrent, -1}}), true},
        {"eV", 1.602176634e-19, energy, true, UnitUse::Astronomy},
        {"Wh", 3600, energy, true, UnitUse::Other},
        {"Nm", 1, energy, false, UnitUse::Other},
        {"ft", 0.3048, length, false, UnitUse::Other},
        {"inch", 0.0254, length, false, UnitUse::Read},
        {"mi", 1609.344, length, false, UnitUse::Other},
        {"yd", 0.9144, length, false, UnitUse::Other},
        {"hp", 745.6998715822702, power, false, UnitUse::Other},
        {"yr", 31557600, time, false, UnitUse::Astronomy},
        {"VA", 1, power, true, UnitUse::Other},
        {"mol", 1, dims_of({{kAmount, 1}}), true},
        {"rad", 1, angle, true},
        {"min", 60, time, false},
        {"day", 86400, time, false},
        {"atm", 101325, pressure, false, UnitUse::Other},
        {"bar", 100000, pressure, true, UnitUse::Other},
        {"ohm", 1, resistance, true},
        {"mph", 0.44704, dims_of({{kLength, 1}, {kTime, -1}}), false, UnitUse::Other},
        {"cal", 4.184, energy, true, UnitUse::Other},
        {"Cal", 4184, energy, false, UnitUse::Other},
        {"rpm", 0.10471975511965977, dims_of({{kTime, -1}, {kAngle, 1}}), false, UnitUse::Other},
        {"var", 1, power, true, UnitUse::Other},
        {"VAr", 1, power, true, UnitUse::Other},
        {"mho", 1, conductance, false, UnitUse::Other},
        {"mmHg", 133.322387415, pressure, false, UnitUse::Other},
        // Astronomical units, as the model's questions and input meanings write them.
        {"pc", 3.085677581491367e16, length, true, UnitUse::Astronomy},
        {"ly", 9460730472580800, length, false, UnitUse::Astronomy},
        {"au", 149597870700, length, false, UnitUse::Astronomy},
        {"Lsun", 3.828e26, power, false, UnitUse::Astronomy},
        {"Rsun", 695700000, length, false, UnitUse::Astronomy},
        {"Msun", 1.988409870698051e30, mass, false, UnitUse::Astronomy},
        {"Mearth", 5.972167867791379e24, mass, false, UnitUse::Astronomy},
        {"Mjup", 1.8981245973360505e27, mass, false, UnitUse::Astronomy},
        {"Rearth", 6378100, length, false, UnitUse::Astronomy},
        {"Rjup", 71492000, length, false, UnitUse::Astronomy},
        {"arcsec", 4.84813681109536e-6, angle, false, UnitUse::Astronomy},
        {"arcmin", 2.908882086657216e-4, angle, false, UnitUse::Astronomy},
        {"mas", 4.84813681109536e-9, angle, false, UnitUse::Astronomy},
        {"Gyr", 3.15576e16, time, false, UnitUse::Astronomy},
        {"Myr", 3.15576e13, time, false, UnitUse::Astronomy},
        {"d", 86400, time, false, UnitUse::Astronomy},
        {"gauss", 1e-4, flux_density, true, UnitUse::Astronomy},
        {"Angstrom", 1e-10, length, false, UnitUse::Astronomy},
    };
  }();
  return table;
}

const SymbolEntry* find_symbol(std::string_view name) {
  // Each symbol's entry, the first where a symbol is written twice: looked up, never scanned.
  static const std::unordered_map<std::string_view, const SymbolEntry*> by_symbol = [] {
    std::unordered_map<std::string_view, const SymbolEntry*> m;
    // emplace leaves an existing key alone, which is what lets the first row win. Keys and
    // pointers refer to the static table, so neither goes stale.
    for (const SymbolEntry& e : unit_symbol_table()) m.emplace(e.symbol, &e);
    return m;
  }();
  const auto it = by_symbol.find(name);
  return it == by_symbol.end() ? nullptr : it->second;
}

// Names held outside the symbol table, so find_symbol doesn't know them and they take no prefix:
// "mdeg" is unknown. The Celsius names are the ones that carry a non-zero offset, 273.15 being the
// kelvin reading at 0 degrees Celsius; the parser refuses to combine such a unit with another.
std::optional<Unit> special_name(std::string_view name) {
  constexpr double kDegree = 0.017453292519943295;
  const Dimensions angle = dims_of({{kAngle, 1}});
  const Dimensions temperature = dims_of({{kTemperature, 1}});
  if (name == "\u00B0" || name == "deg") return Unit{angle, kDegree, 0.0};
  if (name == "rev") return Unit{angle, 6.283185307179586, 0.0};
  if (name == "\u00B0C" || name == "degC") return Unit{temperature, 1.0, 273.15};
  return std::nullopt;
}

// Micro comes in three spellings: the letter "u", the micro sign U+00B5 and the Greek mu U+03BC.
// The ASCII letters here have to agree with kPrefixes in units_in_capitals and with the symbols in
// kPrefixWords, which build names that are resolved here.
std::optional<double> prefix_factor(char32_t c) {
  switch (c) {
    case U'G': return 1e9;
    case U'M': return 1e6;
    case U'k': return 1e3;
    case U'c': return 0.01;
    case U'm': return 0.001;
    case U'u':
    case U'\u00B5':
    case U'\u03BC': return 1e-6;
    case U'n': return 1e-9;
    case U'p': return 1e-12;
    case U'f': return 1e-15;
    default: return std::nullopt;
  }
}

// Tries the whole name before splitting off a prefix. So "kg" takes its own row with factor 1,
// while "mg" is split into "m" and "g" and gets 0.001 * 0.001 = 1e-6.
PyResult<Unit> resolve_name(std::string_view name) {
  if (const SymbolEntry* e = find_symbol(name)) return Unit{e->dims, e->factor, 0.0};
  if (auto special = special_name(name)) return *special;
  size_t i = 0;
  // utf8_next moves i past one whole code point, so a two-byte micro sign is cut off cleanly and
  // the rest starts at the symbol.
  const char32_t first = utf8_next(name, i);
  if (i < name.size()) {
    if (auto pf = prefix_factor(first)) {
      // The rest is looked up in the table, not resolved again, so a name takes one prefix at
      // most: "mkm" fails because "km" is no row.
      const SymbolEntry* e = find_symbol(name.substr(i));
      if (e != nullptr && e->prefixable) return Unit{e->dims, *pf * e->factor, 0.0};
    }
  }
  return value_error("unknown unit: " + std::string(name));
}

// ---------------------------------------------------------------------------------------------
// Tokens

enum class Tok { LParen, RParen, Star, Slash, Percent, One, Exponent, Name };

// The text is a view into the string given to the Tokenizer, so that string must outlive its
// tokens.
struct Token {
  Tok kind;
  std::string_view text;  // exponent without "^", or the name
};

// Digits are left out on purpose of the grammar: in "m2" the name ends at "m", the "2" starts no
// token, and the text is refused instead of being read as a square.
bool is_name_char(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'\u00B0' || c == U'\u00B5' ||
         c == U'\u03BC' || c == U'\u03A9';
}


// Walks the text once, with i_ as a byte index that stands at the start of a code point. White
// space separates tokens but means nothing itself: "N m" gives two names in a row, which the
// parser then refuses as no operator joins them.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view s) : s_(s) {}

  // The tokens, or nothing when a character starts no token.
  std::optional<std::vector<Token>> run() {
    std::vector<Token> out;
    while (true) {
      skip_space();
      if (i_ >= s_.size()) return out;
      const size_t start = i_;
      const char32_t c = next();
      switch (c) {
        case U'(': out.push_back({Tok::LParen, {}}); break;
        case U')': out.push_back({Tok::RParen, {}}); break;
        case U'*': out.push_back({Tok::Star, {}}); break;
        case U'/': out.push_back({Tok::Slash, {}}); break;
        case U'%': out.push_back({Tok::Percent, {}}); break;
        case U'1': {
          // The "1" has to stand by itself. Without this look ahead, "10", "1.5" or "1m" would
          // begin with a valid token.
          if (i_ < s_.size()) {
            const char32_t n = peek();
            if (is_alphabetic(n) || is_numeric_char(n) || n == U'.' || n == U'_') return std::nullopt;
          }
          out.push_back({Tok::One, {}});
          break;
        }
        case U'^': {
          if (!exponent()) return std::nullopt;
          // The range starts one byte after the "^" and keeps any parentheses: "m^(1/2)" gives the
          // text "(1/2)", which apply_exponent strips later.
          out.push_back({Tok::Exponent, s_.substr(start + 1, i_ - start - 1)});
          break;
        }
        default: {
          if (!is_name_char(c)) return std::nullopt;
          while (i_ < s_.size() && is_name_char(peek())) next();
          out.push_back({Tok::Name, s_.substr(start, i_ - start)});
        }
      }
    }
  }

 private:
  char32_t next() { return utf8_next(s_, i_); }
  // Decodes at a copy of the index, so nothing is consumed. Callers test i_ against the size
  // first.
  char32_t peek() const {
    size_t j = i_;
    return utf8_next(s_, j);
  }
  bool at(char32_t c) const { return i_ < s_.size() && peek() == c; }
  void skip_space() {
    while (i_ < s_.size() && is_white_space(peek())) next();
  }
  bool digits() {
    if (i_ >= s_.size() || !is_ascii_digit_point(peek())) return false;
    while (i_ < s_.size() && is_ascii_digit_point(peek())) next();
    return true;
  }
  // After "^": the plain form "-"? digits ("." digits)? or "(" ws "-"? digits ws ("/" ws digits ws)? ")".
  bool exponent() {
    // White space and a fraction are allowed inside parentheses only. "m^(1/2)" is one exponent,
    // but in "m^1/2" the exponent ends at 1, the "/" is a division and the "2" starts no token, so
    // the text is refused. A decimal inside parentheses fails at the missing ")".
    if (at(U'(')) {
      next();
      skip_space();
      if (at(U'-')) next();
      if (!digits()) return false;
      skip_space();
      if (at(U'/')) {
        const size_t slash = i_;
        next();
        skip_space();
        if (!digits()) {
          i_ = slash;  // the "/" is not consumed; the missing ")" fails the token
          return false;
        }
        skip_space();
      }
      if (!at(U')')) return false;
      next();
      return true;
    }
    if (at(U'-')) next();
    if (!digits()) return false;
    // The point is taken only when a digit follows. In "m^2." it stays behind, and run then fails
    // on it because a point starts no token.
    if (at(U'.')) {
      size_t j = i_ + 1;
      if (j < s_.size() && is_ascii_digit_point(char32_t(s_[j]))) {
        next();
        digits();
      }
    }
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Grammar

class UnitParser {
 public:
  // Keeps a reference to the tokens, so the vector has to outlive the parser. The caller's text,
  // from before normalising, serves the error messages alone.
  UnitParser(const std::vector<Token>& tokens, std::string_view caller_text)
      : toks_(tokens), caller_(caller_text) {}

  // Reading a product is not enough: tokens left over, as in "N m", "m)" or "m^2^3", make the
  // whole text no unit.
  PyResult<Unit> parse() {
    ZU_TRY(Unit u, product());
    if (pos_ != toks_.size()) return not_a_unit();
    return u;
  }

 private:
  PyError not_a_unit() const { return value_error("not a unit: " + std::string(caller_)); }

  // Works from left to right with "*" and "/" of equal rank: "J/kg/K" divides twice, while
  // "J/kg*K" divides by kg and then multiplies by K. For "km/h" the factor is 1000 / 3600, about
  // 0.2778, with length 1 and time -1.
  PyResult<Unit> product() {
    ZU_TRY(Unit left, factor());
    while (pos_ < toks_.size() && (toks_[pos_].kind == Tok::Star || toks_[pos_].kind == Tok::Slash)) {
      const int sign = toks_[pos_].kind == Tok::Star ? 1 : -1;
      ++pos_;
      ZU_TRY(Unit right, factor());
      // The test runs only when two factors meet, so "degC" or "(degC)" alone keeps its offset,
      // while even "1*degC" is refused.
      if (left.offset != 0.0 || right.offset != 0.0)
        return value_error("an offset unit cannot be combined with another unit");
      auto dims = combine_dims(left.dims, right.dims, sign);
      if (!dims) return not_a_unit();
      left.dims = *dims;
      left.factor = sign > 0 ? left.factor * right.factor : left.factor / right.factor;
      left.offset = 0.0;
    }
    return left;
  }

  // Reads one operand and at most one exponent after it. A "(" calls product again; the recursion
  // stays shallow because parse_unit admits 60 characters at most, and each token takes at least
  // one.
  PyResult<Unit> factor() {
    if (pos_ >= toks_.size()) return not_a_unit();
    const Token t = toks_[pos_];
    // The token "1" leaves u as it is here, so "1/s" relies on a default Unit being dimensionless
    // with factor 1 and offset 0.
    Unit u;
    switch (t.kind) {
      case Tok::One: ++pos_; break;
      // "%" stands as a factor of its own, so that it reaches its table entry.
      case Tok::Percent: {
        ++pos_;
        u = Unit{find_symbol("%")->dims, find_symbol("%")->factor, 0.0};
        break;
      }
      case Tok::Name: {
        ++pos_;
        ZU_TRY(u, resolve_name(t.text));
        break;
      }
      case Tok::LParen: {
        ++pos_;
        ZU_TRY(u, product());
        // product stops at the first token it can't use, so that token has to be the matching ")".
        // An empty "()" has already failed inside factor.
        if (pos_ >= toks_.size() || toks_[pos_].kind != Tok::RParen) return value_error("unbalanced parenthesis");
        ++pos_;
        break;
      }
      default: return not_a_unit();
    }
    // The exponent binds to the operand just read, before any "*" or "/": in "m/s^2" it squares
    // the second alone, and after a ")" it applies to the whole group.
    if (pos_ < toks_.size() && toks_[pos_].kind == Tok::Exponent) {
      ZU_CHECK(apply_exponent(u, toks_[pos_].text));
      ++pos_;
    }
    return u;
  }

  // Drops parentheses and white space, so "( -1 / 2 )" is read as "-1/2", and then raises
  // dimensions and factor to that power. On failure the unit is not to be used.
  PyStatus apply_exponent(Unit& u, std::string_view text) const {
    std::string compact;
    size_t i = 0;
    while (i < text.size()) {
      const char32_t c = utf8_next(text, i);
      if (c != U'(' && c != U')' && !is_white_space(c)) utf8_append(compact, c);
    }
    auto p = rational_from_text(compact);
    if (!p) return not_a_unit();
    // Holds for every exponent, 1 included: "degC^1" is refused.
    if (u.offset != 0.0) return value_error("an offset unit cannot be raised to a power");
    auto dims = unit_pow(u.dims, *p);
    if (!dims) return not_a_unit();
    u.dims = *dims;
    // The prefix is already in the factor, so it is raised as well: "cm^2" is 0.01 squared, 1e-4
    // square metres, not a hundredth of one.
    u.factor = std::pow(u.factor, double(p->num) / double(p->den));
    return {};
  }

  const std::vector<Token>& toks_;
  std::string_view caller_;
  size_t pos_ = 0;
};

}  // namespace

// Takes a fraction, a decimal or a whole number, tested in that order, and keeps the value exact:
// "3/6" gives 1/2 and "-0.25" gives -1/4. Text in none of these forms, or beyond 64 bits, gives
// nothing.
std::optional<Rational64> rational_from_text(std::string_view text) {
  text = trim_white_space(text);
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    auto num = read_i64(trim_white_space(text.substr(0, slash)));
    auto den = read_i64(trim_white_space(text.substr(slash + 1)));
    if (!num || !den || *den == 0) return std::nullopt;
    return reduce(*num, *den);
  }
  if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
    std::string_view whole = text.substr(0, dot);
    const std::string_view frac = text.substr(dot + 1);
    // The sign is set aside and the digits on both sides of the point are read as one whole
    // number. For "-0.25" that is "025", so 25 over 100, with the minus put back before reducing
    // to -1/4.
    const bool negative = text.starts_with('-');
    while (!whole.empty() && (whole[0] == '+' || whole[0] == '-')) whole.remove_prefix(1);
    // 10^18 is the largest power of ten that int64_t holds, so a nineteenth decimal would overflow
    // den below.
    if (frac.size() > 18) return std::nullopt;
    auto m = read_i64(std::string(whole) + std::string(frac));
    if (!m) return std::nullopt;
    int64_t den = 1;
    for (size_t k = 0; k < frac.size(); ++k) den *= 10;
    return reduce(negative ? -Wide(*m) : Wide(*m), den);
  }
  auto n = read_i64(text);
  if (!n) return std::nullopt;
  return Rational64{*n, 1};
}

// Raising to a power multiplies each exponent by p, so a root undoes a square: length 2 with p =
// 1/2 gives 2/2, reduced to 1. An exponent that doesn't fit 64 bits fails the whole call.
std::optional<Dimensions> unit_pow(const Dimensions& d, Rational64 p) {
  Dimensions out;
  for (int i = 0; i < kDimCount; ++i) {
    const Rational64 a = d.exp[size_t(i)];
    auto e = reduce(Wide(a.num) * p.num, Wide(a.den) * p.den);
    if (!e) return std::nullopt;
    out.exp[size_t(i)] = *e;
  }
  return out;
}

// Factors are compared with a relative tolerance, since they run from about 1e-19 to 1e30 and the
// same unit reached by two routes may differ in the last bits, as "mi/h" and "mph" may. Dimensions
// and offset must match exactly.
bool same_unit(const Unit& a, const Unit& b) {
  return a.dims == b.dims && a.offset == b.offset &&
         std::fabs(a.factor - b.factor) <= 1e-12 * std::max({std::fabs(a.factor), std::fabs(b.factor), 1e-300});
}

PyResult<Unit> parse_unit(std::string_view text) {
  // Normalising keeps at least half of a text's code points, and a code point is at most 4 bytes:
  // beyond 480 bytes a unit is oversized before it is read.
  constexpr size_t kMaxUnitChars = 60;
  if (trim_white_space(text).size() > 4 * 2 * kMaxUnitChars) return value_error("empty or oversized unit");
  // ASCII letters alone ("pc", "kg", "Gyr"), as most units are written: nothing to normalise, one
  // name token, and the grammar comes to resolving that name.
  if (!text.empty() && text.size() <= kMaxUnitChars &&
      std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
    return resolve_name(text);
  std::string normal;
  normal.reserve(text.size());
  // Maps signs the tokenizer doesn't know to ASCII: a superscript 2 or 3 becomes a power, both
  // centred dots become "*", and U+2212 becomes "-". Other code points are copied byte for byte.
  // Superscript signs and the remaining superscript digits are not handled here but in
  // printed_unit_text.
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t c = utf8_next(text, i);
    switch (c) {
      case U'\u00B2': normal += "^2"; break;
      case U'\u00B3': normal += "^3"; break;
      case U'\u00B7':
      case U'\u22C5': normal += '*'; break;
      case U'\u2212': normal += '-'; break;
      default: normal.append(text, start, i - start);
    }
  }
  std::string powers;  // every "**" read as "^", left to right
  powers.reserve(normal.size());
  for (size_t i = 0; i < normal.size(); ++i) {
    if (normal[i] == '*' && i + 1 < normal.size() && normal[i + 1] == '*') {
      powers += '^';
      ++i;
    } else {
      powers += normal[i];
    }
  }
  const std::string_view trimmed = trim_white_space(powers);
  // The limit counts code points of the normalised text, so "m**2" counts as three. Text of white
  // space alone is caught here as well.
  const size_t count = char_count(trimmed);
  if (count == 0 || count > kMaxUnitChars) return value_error("empty or oversized unit");
  // The tokens are views into powers, which therefore has to live until the parser is done. Errors
  // quote the caller's own text instead.
  auto tokens = Tokenizer(trimmed).run();
  if (!tokens) return value_error("not a unit: " + std::string(text));
  return UnitParser(*tokens, text).parse();
}

// "h" is normally a time. It is an angle only if the caller says the quantity takes hours and its
// dimensions are exactly angle to the first power. The text must be "h" itself; " h" or "hr"
// doesn't count.
bool is_hours_of_angle(std::string_view unit_text, const Dimensions& kind, bool takes_hours) {
  Dimensions angle;
  angle.exp[kAngle] = {1, 1};
  return takes_hours && unit_text == "h" && kind == angle;
}

PyResult<KindUnit> parse_unit_for_kind(std::string_view text, const Dimensions& kind, bool takes_hours) {
  // 24 hours make a full turn of 360 degrees, so one hour is 15 degrees: the unit returned is the
  // degree, with 15 beside it. For other units that number is 1.
  if (is_hours_of_angle(text, kind, takes_hours)) return KindUnit{*special_name("deg"), 15.0};
  auto unit = parse_unit(text);
  if (!unit.ok()) return unit.error();
  return KindUnit{unit.value(), 1.0};
}

// Finds the units that a word in capitals may stand for by comparing spellings without case. "MPC"
// gives "Mpc" and "mpc", in that order, as kPrefixes has "M" before "m". The list is empty for a
// single letter, for a word with anything but A to Z, and for a word that is already a unit as
// written.
std::vector<std::string> units_in_capitals(std::string_view word) {
  std::vector<std::string> out;
  if (word.size() < 2 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) ||
      parse_unit(word).ok())
    return out;
  auto lower = [](std::string_view w) {
    std::string l(w);
    for (char& c : l)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return l;
  };
  const std::string folded = lower(word);
  auto add = [&](std::string symbol) {
    // The same spelling can arise twice: "kg" comes from the row "g" with a prefix and again from
    // its own row.
    if (lower(symbol) == folded && std::find(out.begin(), out.end(), symbol) == out.end()) out.push_back(std::move(symbol));
  };
  static constexpr std::string_view kPrefixes = "GMkcmunpf";
  for (const SymbolEntry& e : unit_symbol_table()) {
    add(std::string(e.symbol));
    if (e.prefixable)
      for (const char p : kPrefixes) add(p + std::string(e.symbol));
  }
  // These are not rows of the table, so the loop above doesn't reach them.
  for (const std::string_view special : {"deg", "rev", "degC"}) add(std::string(special));
  return out;
}

std::vector<std::string> units_of_dimensions(const Dimensions& dims) {
  // The SI's first, its coherent unit before the others, then the astronomers', then customary ones;
  // each in the table's order.
  std::vector<std::string> out;
  // Collects the SI units of factor 1 first, and the second pass skips exactly these, so none is
  // listed twice. For a mass the result is "kg", "g", then "Msun", "Mearth", "Mjup", and last "t".
  for (const SymbolEntry& e : unit_symbol_table())
    if (e.dims == dims && e.use == UnitUse::SI && e.factor == 1) out.emplace_back(e.symbol);
  // UnitUse::Read is missing from this list, which is what keeps the inch out of the result.
  // Prefixed forms are not listed either, and "%" is skipped, so it isn't offered for a plain
  // number.
  for (const UnitUse use : {UnitUse::SI, UnitUse::Astronomy, UnitUse::Other}) {
    for (const SymbolEntry& e : unit_symbol_table())
      if (e.dims == dims && e.symbol != "%" && e.use == use && !(use == UnitUse::SI && e.factor == 1))
        out.emplace_back(e.symbol);
    // The special names have no row, so their use is given here, and each follows the table's
    // units of the same use.
    for (const auto& [special, special_use] :
         {std::pair{"deg", UnitUse::Astronomy}, std::pair{"rev", UnitUse::Other}, std::pair{"degC", UnitUse::Other}})
      if (special_use == use && special_name(special)->dims == dims) out.emplace_back(special);
  }
  return out;
}

// Reads the unit at the end of a description: "distance in Mpc" gives "Mpc". The last " in "
// decides, and everything after it must parse as a unit, so "change in time" gives nothing. The
// result is a view into the caller's text and lives no longer than that.
std::optional<std::string_view> unit_ending_meaning(std::string_view meaning) {
  const size_t at = meaning.rfind(" in ");
  if (at == std::string_view::npos) return std::nullopt;
  // 4 is the length of " in " with both its spaces.
  const std::string_view unit = meaning.substr(at + 4);
  if (unit.empty() || !parse_unit(unit).ok()) return std::nullopt;
  return unit;
}


// ---------------------------------------------------------------------------------------------
// Units in words

namespace {

// Each unit's names beside its symbol. A name of several words is written with spaces; a hyphen
// in a question reads as a space ("light-year", "arc-second", "watt-hour").
const std::vector<UnitWordName> kUnitWordNames = {
    // SI and the other symbols of the table.
    {"ampere", "amperes", "A", false},
    {"amp", "amps", "A", false},
    {"coulomb", "coulombs", "C", false},
    {"farad", "farads", "F", false},
    {"henry", "henries", "H", true},
    {"henry", "henrys", "H", true},
    {"joule", "joules", "J", false},
    {"kelvin", "kelvins", "K", false},
    {"degree kelvin", "degrees kelvin", "K", false},
    {"litre", "litres", "L", false},
    {"liter", "liters", "L", false},
    {"newton", "newtons", "N", false},
    {"siemens", "siemens", "S", false},
    {"tesla", "teslas", "T", false},
    {"volt", "volts", "V", false},
    {"watt", "watts", "W", false},
    {"gram", "grams", "g", false},
    {"gramme", "grammes", "g", false},
    {"hour", "hours", "h", true},
    {"decimal hour", "decimal hours", "h", false},
    {"metre", "metres", "m", false},
    {"meter", "meters", "m", false},
    {"micron", "microns", "um", false},
    {"second", "seconds", "s", true},
    {"tonne", "tonnes", "t", true},
    {"metric ton", "metric tons", "t", false},
    {"candela", "candelas", "cd", false},
    {"pascal", "pascals", "Pa", false},
    {"hertz", "hertz", "Hz", false},
    {"ohm", "ohms", "ohm", false},
    {"weber", "webers", "Wb", false},
    {"electron volt", "electron volts", "eV", false},
    {"electronvolt", "electronvolts", "eV", false},
    {"watt hour", "watt hours", "Wh", false},
    {"newton metre", "newton metres", "Nm", false},
    {"newton meter", "newton meters", "Nm", false},
    {"foot", "feet", "ft", true},
    {"inch", "inches", "inch", true},
    {"mile", "miles", "mi", true},
    {"yard", "yards", "yd", true},
    {"horsepower", "horsepower", "hp", false},
    {"year", "years", "yr", true},
    {"volt ampere", "volt amperes", "VA", false},
    {"volt ampere reactive", "volt amperes reactive", "var", false},
    {"mole", "moles", "mol", true},
    {"radian", "radians", "rad", false},
    {"minute", "minutes", "min", true},
    {"day", "days", "day", true},
    {"atmosphere", "atmospheres", "atm", true},
    {"bar", "bars", "bar", true},
    {"mile per hour", "miles per hour", "mph", false},
    {"calorie", "calories", "cal", true},
    {"revolution per minute", "revolutions per minute", "rpm", false},
    {"mho", "mhos", "mho", false},
    {"millimetre of mercury", "millimetres of mercury", "mmHg", false},
    {"millimeter of mercury", "millimeters of mercury", "mmHg", false},
    // Astronomical units.
    {"parsec", "parsecs", "pc", false},
    {"light year", "light years", "ly", false},
    {"lightyear", "lightyears", "ly", false},
    {"astronomical unit", "astronomical units", "au", false},
    {"solar luminosity", "solar luminosities", "Lsun", false},
    {"solar radius", "solar radii", "Rsun", false},
    {"solar mass", "solar masses", "Msun", false},
    {"earth mass", "earth masses", "Mearth", false},
    {"jupiter mass", "jupiter masses", "Mjup", false},
    {"jovian mass", "jovian masses", "Mjup", false},
    {"earth radius", "earth radii", "Rearth", false},
    {"jupiter radius", "jupiter radii", "Rjup", false},
    {"jovian radius", "jovian radii", "Rjup", false},
    {"arcsecond", "arcseconds", "arcsec", false},
    {"arc second", "arc seconds", "arcsec", false},
    {"arc sec", "arc secs", "arcsec", false},
    {"second of arc", "seconds of arc", "arcsec", false},
    {"arcminute", "arcminutes", "arcmin", false},
    {"arc minute", "arc minutes", "arcmin", false},
    {"arc min", "arc mins", "arcmin", false},
    {"minute of arc", "minutes of arc", "arcmin", false},
    {"milliarcsecond", "milliarcseconds", "mas", false},
    {"milli arcsecond", "milli arcseconds", "mas", false},
    {"gigayear", "gigayears", "Gyr", false},
    {"megayear", "megayears", "Myr", false},
    {"gauss", "gauss", "gauss", false},
    {"\u00E5ngstr\u00F6m", "\u00E5ngstr\u00F6ms", "Angstrom", false},
    {"angstrom", "angstroms", "Angstrom", false},
    {"\u00E5ngstrom", "\u00E5ngstroms", "Angstrom", false},
    {"angstr\u00F6m", "angstr\u00F6ms", "Angstrom", false},
    {"\u00E5", "\u00E5", "Angstrom", false},  // its symbol, "\u00C5"
    // The special names.
    {"degree", "degrees", "deg", true},
    {"decimal degree", "decimal degrees", "deg", false},
    {"revolution", "revolutions", "rev", true},
    {"degree celsius", "degrees celsius", "degC", false},
    {"celsius", "celsius", "degC", false},
    {"degree centigrade", "degrees centigrade", "degC", false},
};

// Each symbol is put straight before a table symbol and the result is read by resolve_name, so it
// must be one that prefix_factor knows.
constexpr UnitPrefixWord kPrefixWords[] = {
    {"giga", "G"}, {"mega", "M"}, {"kilo", "k"},  {"centi", "c"}, {"milli", "m"},
    {"micro", "u"}, {"nano", "n"}, {"pico", "p"}, {"femto", "f"},
};

// A name as the reader matches it: its words ("light", "years"), its symbol, whether a prefix in
// words may go before it, and whether it is a plain word.
struct NameForm {
  std::vector<std::string> words;
  std::string_view symbol;
  bool prefixable;
  bool plain;
};

// Splits at spaces and hyphens alike, so "light-year" and "light year" give the same two words.
// The loop runs one step past the end to close the last word, and neighbouring separators give no
// empty word.
std::vector<std::string> name_words(std::string_view name) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i)
    if (i == name.size() || name[i] == ' ' || name[i] == '-') {
      if (i > start) out.emplace_back(name.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

// is_transparent, together with std::equal_to<>, lets the map be searched with a string_view
// without building a std::string. Stored keys pass through the same string_view hash, so both
// sides agree.
struct WordHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, std::vector<NameForm>, WordHash, std::equal_to<>>;

// The names by their first word.
const NameMap& names_by_first_word() {
  static const NameMap map = [] {
    NameMap out;
    for (const UnitWordName& n : kUnitWordNames) {
      // A name takes a prefix only if its symbol is a prefixable row. "deg" and "um" are no rows,
      // so "kilodegree" and "kilomicron" are not read.
      const SymbolEntry* e = find_symbol(n.symbol);
      const bool prefixable = e != nullptr && e->prefixable;
      for (const std::string_view written : {n.singular, n.plural}) {
        std::vector<std::string> words = name_words(written);
        std::vector<NameForm>& forms = out[words[0]];
        // A name whose plural is the same word ("siemens"), or one listed in two rows ("henry"),
        // is stored once, and the first row's symbol and flags hold.
        if (std::none_of(forms.begin(), forms.end(), [&](const NameForm& f) { return f.words == words; }))
          forms.push_back({std::move(words), n.symbol, prefixable, n.plain});
      }
    }
    return out;
  }();
  return map;
}

// An empty word is refused explicitly, because all_of is true for an empty range.
bool is_ascii_letters(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// A word of the question as the reader of units in words sees it: lower-case, one piece between
// hyphens, and which word of the question it belongs to.
struct Piece {
  std::string text;
  // Leads back to the word as the question wrote it, which symbol_word needs for its capitals and
  // checkpoint for counting the words used.
  size_t word;
  // Lets a reading end only where a whole word ends, so a unit can't stop inside a hyphenated
  // word.
  bool last;  // the last piece of its word
};

struct Factor {
  std::string symbol;
  // Positive here (1, 2 or 3). Whether the factor stands above or below the line is decided by the
  // list holding it, and append_factor applies the sign.
  int power = 1;
  bool symbol_word = false;  // a unit symbol written as a word ("km")
  size_t next = 0;           // the piece after it
};

class WordsReader {
 public:
  // words must be the same list the pieces were cut from, since Piece::word indexes it. It is held
  // as a span, so the caller's words have to outlive the reader.
  WordsReader(std::span<const std::string_view> words, std::vector<Piece> pieces)
      : words_(words), p_(std::move(pieces)) {}

  // Reads one factor, then any number of "per" groups, noting at each word's end the unit read so
  // far. "kilometres per second per megaparsec" notes "km", "km/s" and "km/s/Mpc"; the last is
  // used, with 5 words. The text is moved out of ends_, so a reader is good for one run.
  std::optional<UnitInWords> run() {
    size_t at = 0;
    std::vector<Factor> top;
    std::vector<std::vector<Factor>> below;
    if (is(at, "per")) {
      // "per cubic metre": a quotient of nothing above the line.
    } else {
      std::optional<Factor> f = factor(at);
      if (!f) return std::nullopt;
      top.push_back(*f);
      at = f->next;
      checkpoint(top, below, at);
    }
    while (is(at, "per")) {
      std::optional<Factor> f = factor(at + 1);
      // Gives up the readings noted earlier too: the answer is nothing, not "arcseconds" with "per
      // pixel" left over.
      if (!f) return std::nullopt;  // "arcseconds per pixel" names no unit of the table
      below.push_back({*f});
      at = f->next;
      checkpoint(top, below, at);
      products(top, below, at);
    }
    // The longest reading, or none: "degrees Celsius per second" combines an offset unit, and no
    // shorter reading leaves "per second" for the sentence.
    if (ends_.empty()) return std::nullopt;
    // The composed text goes through the ordinary parser, which supplies dimensions and factor and
    // applies its own limits, on offsets and on length.
    PyResult<Unit> unit = parse_unit(ends_.back().text);
    if (!unit.ok()) return std::nullopt;
    return UnitInWords{std::move(ends_.back().text), unit.value(), ends_.back().words};
  }

 private:
  struct End {
    std::string text;
    size_t words;
  };

  bool is(size_t at, std::string_view word) const { return at < p_.size() && p_[at].text == word; }

  // Below the line, juxtaposed factors multiply the group they follow ("joules per kilogram
  // kelvin"); a plain word or a symbol never joins it. Above it, a word after a unit is the
  // sentence's ("100 gauss metres" is 100 gauss and a word).
  void products(const std::vector<Factor>& top, std::vector<std::vector<Factor>>& below, size_t& at) {
    // The reference stays valid through the loop because below itself gets no new group here;
    // factors are added just to this one.
    std::vector<Factor>& group = below.back();
    while (at < p_.size() && !group.back().symbol_word) {
      std::optional<Factor> f = factor(at);
      // at has not moved yet, so a factor refused here stays with the sentence. plain_ describes
      // the factor just read and must be looked at before the next call of factor.
      if (!f || f->symbol_word || plain_) return;
      group.push_back(*f);
      at = f->next;
      checkpoint(top, below, at);
    }
  }

  void checkpoint(const std::vector<Factor>& top, const std::vector<std::vector<Factor>>& below, size_t at) {
    if (at == 0 || !p_[at - 1].last) return;
    // A symbol alone is the symbol reader's.
    if (below.empty() && top.size() == 1 && top[0].symbol_word && top[0].power == 1) return;
    // Readings are noted as at grows, so the last entry is the longest. The word index plus one is
    // the number of words the reading covers.
    ends_.push_back({text_of(top, below), p_[at - 1].word + 1});
  }

  static void append_factor(std::string& out, const Factor& f, int sign) {
    out.append(f.symbol);
    // A power of 1 is left unwritten, so the text is "m", "m^2" or, with sign -1, "m^-3".
    if (f.power * sign != 1) out.append("^").append(std::to_string(f.power * sign));
  }

  // Writes what has been read so far as text for parse_unit. Metre above and second squared below
  // give "m/s^2"; two separate groups give two divisions, "km/s/Mpc".
  static std::string text_of(const std::vector<Factor>& top, const std::vector<std::vector<Factor>>& below) {
    std::string out;
    for (size_t k = 0; k < top.size(); ++k) {
      if (k > 0) out.push_back('*');
      append_factor(out, top[k], 1);
    }
    for (size_t g = 0; g < below.size(); ++g) {
      const std::vector<Factor>& group = below[g];
      if (out.empty() && group.size() == 1) {
        append_factor(out, group[0], -1);  // "per cubic metre" is "m^-3"
        continue;
      }
      // With nothing above the line, a group of several factors needs the "1": "per kilogram
      // kelvin" becomes "1/(kg*K)".
      out.append(out.empty() ? "1/" : "/");
      // A "/" applies only to the operand after it, so a group needs parentheses: without them
      // "J/(kg*K)" would become "J/kg*K" and multiply by the kelvin.
      if (group.size() > 1) out.push_back('(');
      for (size_t k = 0; k < group.size(); ++k) {
        if (k > 0) out.push_back('*');
        append_factor(out, group[k], 1);
      }
      if (group.size() > 1) out.push_back(')');
    }
    return out;
  }

  // One factor from the piece at: "square"/"cubic", a name (with a prefix in words), or a symbol
  // written as a word, then "squared"/"cubed".
  std::optional<Factor> factor(size_t at) {
    // Reset first, so a factor read as a symbol doesn't inherit the flag of an earlier name.
    plain_ = false;
    int power = 1;
    if (is(at, "square") || is(at, "cubic")) {
      power = is(at, "square") ? 2 : 3;
      ++at;
    }
    if (at >= p_.size()) return std::nullopt;
    Factor f;
    // Names go before symbols, so a word that is both counts as a name and is not marked as a
    // symbol word.
    if (std::optional<std::pair<std::string, size_t>> named = name(at)) {
      f.symbol = std::move(named->first);
      f.next = named->second;
    } else if (std::optional<std::string> symbol = symbol_word(at)) {
      f.symbol = std::move(*symbol);
      f.symbol_word = true;
      f.next = at + 1;
    } else {
      return std::nullopt;
    }
    // A trailing "squared" or "cubed" counts only if no "square" or "cubic" came before; otherwise
    // the word is left unread.
    if (power == 1 && (is(f.next, "squared") || is(f.next, "cubed"))) {
      power = is(f.next, "squared") ? 2 : 3;
      ++f.next;
    }
    f.power = power;
    return f;
  }

  // Whether the name's words stand from the piece at; the piece after them.
  std::optional<size_t> words_at(const NameForm& form, size_t at, size_t from_word) const {
    // The caller has matched the words before from_word through the map's key, so the comparison
    // begins with the next word and its piece.
    for (size_t k = from_word; k < form.words.size(); ++k, ++at)
      if (at >= p_.size() || p_[at].text != form.words[k]) return std::nullopt;
    return at;
  }

  // The longest name from the piece at, with its symbol (a prefix in words put before it).
  std::optional<std::pair<std::string, size_t>> name(size_t at) {
    const auto& names = names_by_first_word();
    std::optional<std::pair<std::string, size_t>> best;
    bool best_plain = false;
    auto consider = [&](std::string symbol, size_t next, bool plain) {
      // Only a strictly longer match replaces the best. "minutes of arc" thus beats "minutes", and
      // on a tie the one found first stays, which puts names without a prefix ahead of prefixed
      // ones.
      if (!best || next > best->second) {
        best = std::pair{std::move(symbol), next};
        best_plain = plain;
      }
    };
    const std::string& word = p_[at].text;
    if (auto it = names.find(word); it != names.end())
      for (const NameForm& form : it->second)
        if (std::optional<size_t> next = words_at(form, at + 1, 1)) consider(std::string(form.symbol), *next, form.plain);
    for (const UnitPrefixWord& prefix : kPrefixWords) {
      if (!std::string_view(word).starts_with(prefix.word)) continue;
      // "nanotesla", or "kilo-parsecs" with the prefix a piece of its own.
      const bool apart = word.size() == prefix.word.size();
      // A prefix on its own counts only when a hyphen ties it to what follows: "kilo-parsecs" is
      // read, "kilo parsecs" as two words is not.
      if (apart && (p_[at].last || at + 1 >= p_.size())) continue;
      // For "kilowatt hours" the rest is "watt", whose forms include both "watt" and "watt hour".
      // The longer one wins, and "k" before "Wh" gives "kWh".
      const std::string rest = apart ? p_[at + 1].text : word.substr(prefix.word.size());
      const size_t from = apart ? at + 2 : at + 1;
      if (auto it = names.find(rest); it != names.end())
        for (const NameForm& form : it->second)
          if (form.prefixable)
            if (std::optional<size_t> next = words_at(form, from, 1))
              consider(std::string(prefix.symbol) + std::string(form.symbol), *next, false);
    }
    plain_ = best && best_plain;
    return best;
  }

  // A unit symbol written as one word of ASCII letters ("km", "Msun", "s").
  std::optional<std::string> symbol_word(size_t at) const {
    const Piece& piece = p_[at];
    // The symbol must be a whole word without hyphens: the piece has to be the last of its word
    // and also the first.
    if (!piece.last || (at > 0 && p_[at - 1].word == piece.word)) return std::nullopt;
    // Takes the word as written, not the lower-case piece, because case tells symbols apart: "Mm"
    // is a megametre and "mm" a millimetre.
    const std::string_view raw = words_[piece.word];
    if (!is_ascii_letters(raw) || !resolve_name(raw).ok()) return std::nullopt;
    return std::string(raw);
  }

  std::span<const std::string_view> words_;
  std::vector<Piece> p_;
  std::vector<End> ends_;
  bool plain_ = false;  // the last name read is a plain word
};

// Whether a word can open a unit in words: "per", "square", "cubic", a name's first word, a prefix
// in words, or a symbol.
bool may_open_unit(std::string_view lower) {
  if (lower == "per" || lower == "square" || lower == "cubic") return true;
  const auto& names = names_by_first_word();
  const std::string_view first = lower.substr(0, lower.find('-'));
  if (names.find(first) != names.end()) return true;
  for (const UnitPrefixWord& prefix : kPrefixWords)
    if (first.starts_with(prefix.word)) return true;
  return false;
}

std::string lower_word(std::string_view w) {
  if (!is_ascii_letters(w)) return to_lower_full(w);
  std::string out(w);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace

// Reads a unit from the start of the words and reports how many it used, so the caller can go on
// after it. Most words of a sentence are turned away by the first test, before any pieces are
// made.
std::optional<UnitInWords> parse_unit_words(std::span<const std::string_view> words) {
  if (words.empty()) return std::nullopt;
  const std::string first = lower_word(words[0]);
  // A name, "per", "square", "cubic" or a prefix opens a unit in words; a symbol does only before
  // "per", "squared" or "cubed" ("km per second").
  if (!may_open_unit(first)) {
    if (words.size() < 2 || !is_ascii_letters(words[0])) return std::nullopt;
    const std::string second = lower_word(words[1]);
    if (second != "per" && second != "squared" && second != "cubed") return std::nullopt;
  }
  std::vector<Piece> pieces;
  for (size_t w = 0; w < words.size(); ++w) {
    const std::string lower = w == 0 ? first : lower_word(words[w]);
    size_t start = 0;
    // Cuts the word at hyphens, going one step past the end for the last piece: "light-years"
    // gives "light" and "years", with last set on "years" only.
    for (size_t i = 0; i <= lower.size(); ++i)
      if (i == lower.size() || lower[i] == '-') {
        if (i > start) pieces.push_back({lower.substr(start, i - start), w, false});
        start = i + 1;
      }
    // A word of hyphens alone adds no piece, and the index test then keeps the previous word's
    // piece from being marked again.
    if (!pieces.empty() && pieces.back().word == w) pieces.back().last = true;
  }
  return WordsReader(words, std::move(pieces)).run();
}

// ---------------------------------------------------------------------------------------------
// Units as printed

namespace {

// A body as a unit's subscript prints it; an initial is read only after "_".
struct PrintedBody {
  std::string_view mark;
  std::string_view body;
  // Needed because the letter may already mean something: "MJ" is a megajoule, while "M_J" is
  // Jupiter's mass.
  bool initial = false;
};
constexpr PrintedBody kPrintedBodies[] = {
    {"sun", "sun"},         {"Sun", "sun"},         {"SUN", "sun"},         {"\u2609", "sun"},   {"\u2299", "sun"},
    {"solar", "sun"},       {"Solar", "sun"},       {"SOLAR", "sun"},
    {"earth", "earth"},     {"Earth", "earth"},     {"EARTH", "earth"},     {"\u2295", "earth"}, {"E", "earth", true},
    {"jup", "jup"},         {"Jup", "jup"},         {"JUP", "jup"},         {"jupiter", "jup"},  {"Jupiter", "jup"},
    {"JUPITER", "jup"},     {"J", "jup", true},
};

// The table's symbol of each quantity of a body.
struct BodyUnit {
  char quantity;
  std::string_view body;
  std::string_view symbol;
};
// A pair not listed has no symbol, so "L_jup" gives nothing even though both its parts are known.
constexpr BodyUnit kBodyUnits[] = {
    {'L', "sun", "Lsun"},     {'M', "sun", "Msun"},     {'R', "sun", "Rsun"}, {'M', "earth", "Mearth"},
    {'R', "earth", "Rearth"}, {'M', "jup", "Mjup"},     {'R', "jup", "Rjup"},
};

// Matched against the whole written form. The prime and quote forms are found when
// printed_unit_symbol is called with them directly: printed_unit_text looks up runs of name
// characters, and these signs are not among them.
constexpr std::pair<std::string_view, std::string_view> kPrintedSymbols[] = {
    {"\u02DA" "A", "Angstrom"}, {"A\u02DA", "Angstrom"}, {"A\u00B0", "Angstrom"}, {"\u00B0K", "K"},
    {"\u2032", "arcmin"},       {"'", "arcmin"},         {"\u2033", "arcsec"}, {"\"", "arcsec"}, {"''", "arcsec"},
};

// A character of a symbol as printed: a letter, "_", the bodies' signs, the ring and the signs parse_unit
// reads in names.
bool is_printed_name_char(char32_t c) {
  return is_name_char(c) || c == U'_' || c == U'\u2609' || c == U'\u2299' || c == U'\u2295' || c == U'\u02DA';
}

// A superscript sign or digit as written after "^"; 0 for any other character.
char superscript_char(char32_t c) {
  switch (c) {
    case U'\u207B': return '-';
    case U'\u207A': return '+';
    case U'\u2070': return '0';
    case U'\u00B9': return '1';
    case U'\u00B2': return '2';
    case U'\u00B3': return '3';
    // 4 to 9 lie next to each other from U+2074, so the distance gives the digit: U+2077 is '4' +
    // 3 = '7'. The digits 0 to 3 lie elsewhere and have cases of their own.
    default: return c >= U'\u2074' && c <= U'\u2079' ? char('4' + (c - U'\u2074')) : 0;
  }
}

// A symbol as the table writes it where it is written otherwise: a printed one's symbol, or with `names` a
// word naming a unit as its symbol; nothing for a name written so already or naming nothing.
std::optional<std::string> table_symbol(std::string_view name, bool names) {
  if (const std::optional<std::string_view> symbol = printed_unit_symbol(name))
    return *symbol == name ? std::nullopt : std::optional<std::string>(*symbol);
  // Words are tried only where the name isn't a unit already, so "bar" and "day" stay as they are,
  // while "parsec" becomes "pc".
  if (names && !resolve_name(name).ok()) {
    const std::string_view words[] = {name};
    if (std::optional<UnitInWords> named = parse_unit_words(words)) return std::move(named->text);
  }
  return std::nullopt;
}

// A product of symbols with whole powers and a negative one among them as a quotient ("km/s/Mpc"); nothing
// for any other text.
std::optional<std::string> product_as_quotient(std::string_view text) {
  // Text that already has a division or a group is left alone, since moving its factors could
  // change what they divide.
  if (text.find_first_of("/()") != std::string_view::npos) return std::nullopt;
  std::string above, below;
  // "km*s^-1*Mpc^-1" puts "km" above and "/s/Mpc" below. The bound includes the text's size, so a
  // trailing "*" is seen as an empty factor and refused.
  for (size_t from = 0; from <= text.size();) {
    const size_t to = std::min(text.find('*', from), text.size());
    const std::string_view factor = text.substr(from, to - from);
    from = to + 1;
    const size_t caret = factor.find('^');
    const std::string_view name = factor.substr(0, caret);
    const std::optional<int64_t> power =
        caret == std::string_view::npos ? std::optional<int64_t>(1) : read_i64(factor.substr(caret + 1));
    // A fractional power, which read_i64 refuses, and a zero power make the whole product stay as
    // it was.
    if (name.empty() || !power || *power == 0) return std::nullopt;
    if (*power > 0) {
      above.append(above.empty() ? "" : "*").append(factor);
      continue;
    }
    below.append("/").append(name);
    // The minus is now expressed by the "/", so "m^-2" goes below as "/m^2" and "s^-1" simply as
    // "/s".
    if (*power < -1) below.append("^").append(std::to_string(-*power));
  }
  // Without a negative power there is nothing to rewrite, and without a positive one there is no
  // numerator.
  if (above.empty() || below.empty()) return std::nullopt;
  return above + below;
}

}  // namespace

std::optional<std::string_view> printed_unit_symbol(std::string_view written) {
  for (const auto& [form, symbol] : kPrintedSymbols)
    if (written == form) return symbol;
  if (written.size() < 2 ||
      std::none_of(std::begin(kBodyUnits), std::end(kBodyUnits), [&](const BodyUnit& u) { return u.quantity == written[0]; }))
    return std::nullopt;
  std::string_view mark = written.substr(1);
  const bool after_underscore = mark.starts_with('_');
  if (after_underscore) mark.remove_prefix(1);
  for (const PrintedBody& b : kPrintedBodies) {
    // The underscore is optional for the full marks but required for the single initials.
    if (mark != b.mark || (b.initial && !after_underscore)) continue;
    for (const BodyUnit& u : kBodyUnits)
      if (u.quantity == written[0] && u.body == b.body) return u.symbol;
  }
  return std::nullopt;
}

std::optional<std::string> printed_unit_text(std::string_view text, bool names) {
  // One word of ASCII letters, as most words after a number are: at most a symbol printed otherwise.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
    return table_symbol(text, names);
  std::string out;
  bool printed = false;  // a printed form is written as the table writes it
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t c = utf8_next(text, i);
    if (is_printed_name_char(c)) {
      while (i < text.size()) {
        size_t j = i;
        // Looks ahead with j, so i still stands at the first character outside the run.
        if (!is_printed_name_char(utf8_next(text, j))) break;
        i = j;
      }
      const std::optional<std::string> symbol = table_symbol(text.substr(start, i - start), names);
      out.append(symbol ? std::string_view(*symbol) : text.substr(start, i - start));
      printed = printed || symbol;
    } else if (superscript_char(c) != 0) {
      printed = true;
      // A "^" already written before the superscript is reused, and the loop below puts the whole
      // run after it, so a raised minus and 1 give "^-1" and not two powers.
      if (!out.ends_with('^')) out.push_back('^');
      out.push_back(superscript_char(c));
      while (i < text.size()) {
        size_t j = i;
        const char sign_or_digit = superscript_char(utf8_next(text, j));
        if (sign_or_digit == 0) break;
        out.push_back(sign_or_digit);
        i = j;
      }
    } else {
      out.append(text, start, i - start);
    }
  }
  // Tried whenever a "*" is present, even if no printed form was found: plain "W*m^-2" comes back
  // as "W/m^2".
  std::optional<std::string> quotient = out.find('*') != std::string::npos ? product_as_quotient(out) : std::nullopt;
  if (quotient) return quotient;
  return printed ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

const std::vector<UnitWordName>& unit_word_names() { return kUnitWordNames; }

std::span<const UnitPrefixWord> unit_prefix_words() { return kPrefixWords; }

}  // namespace zu
