// A place's or a star's coordinate printed as maps and catalogues print it, a bare number and its compass letter
// ("latitude 39.74 N", "longitude 104.99 W", "declination 20 S"), is in degrees.
#include <cmath>
#include <string_view>

#include "ask/ask_tokens.h"

namespace zu {

namespace {

enum class Axis : uint8_t { None, NorthSouth, EastWest };

// The axis a coordinate's word measures along: a latitude and a declination north and south, a longitude east
// and west.
Axis axis_of_word(const Token& t) {
  if (t.kind != TokenKind::Word) return Axis::None;
  static constexpr std::string_view kNorthSouth[] = {"latitude", "lat", "declination", "dec", "decl"};
  // (Not "long": "long 20 W" may be a length and a power.)
  static constexpr std::string_view kEastWest[] = {"longitude", "lon"};
  for (std::string_view w : kNorthSouth)
    if (t.lower == w) return Axis::NorthSouth;
  for (std::string_view w : kEastWest)
    if (t.lower == w) return Axis::EastWest;
  return Axis::None;
}

// A compass letter as printed (capital, apart from the number: "20 E" and not "20e", which is no power of ten
// here only because it stands apart) or a compass word, on the axis.
bool compass_on_axis(const Token& t, Axis axis) {
  if (t.kind != TokenKind::Word || !t.space_before) return false;
  const std::string_view raw = t.raw, lower = t.lower;
  if (axis == Axis::NorthSouth) return raw == "N" || raw == "S" || lower == "north" || lower == "south";
  return raw == "E" || raw == "W" || lower == "east" || lower == "west";
}

// The coordinate's word before the number at tokens[k], with "=", ":" or "of" between them or nothing.
Axis coordinate_before(const std::vector<Token>& t, size_t k) {
  if (k == 0) return Axis::None;
  const Token& before = t[k - 1];
  if (before.raw == "=" || before.raw == ":" || before.lower == "of")
    return k >= 2 ? axis_of_word(t[k - 2]) : Axis::None;
  return axis_of_word(before);
}

// Words after the compass word that make it no sign of the value: a relation ("E = 0.3"), a thing it is
// measured from ("20 N of the equator", "east of north"), or a number ("2.5 E 3" may be a power of ten).
bool measured_or_named_after(const std::vector<Token>& t, size_t c) {
  if (c + 1 >= t.size()) return false;
  const Token& next = t[c + 1];
  if (next.kind == TokenKind::Number) return true;
  static constexpr std::string_view kAfter[] = {"=", "of", "from", "through", "to", "toward", "towards"};
  for (std::string_view w : kAfter)
    if (next.lower == w) return true;
  return false;
}

}  // namespace

std::vector<Token> coordinates_in_degrees(std::vector<Token> tokens) {
  std::vector<size_t> at;  // the numbers that take a degree after them
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Number || !std::isfinite(tokens[k].number)) continue;
    const Axis axis = coordinate_before(tokens, k);
    if (axis != Axis::None && compass_on_axis(tokens[k + 1], axis) && !measured_or_named_after(tokens, k + 1))
      at.push_back(k);
  }
  if (at.empty() || tokens.size() + at.size() > kMaxQuestionTokens) return tokens;
  std::vector<Token> out;
  out.reserve(tokens.size() + at.size());
  size_t next = 0;
  for (size_t k = 0; k < tokens.size(); ++k) {
    out.push_back(std::move(tokens[k]));
    if (next < at.size() && at[next] == k) {
      out.push_back(make_token("deg", "deg", std::nan(""), true, TokenKind::Word));
      ++next;
    }
  }
  return out;
}

}  // namespace zu
