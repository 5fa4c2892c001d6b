// The values of an aside right after a thing, between brackets or dashes: "its star — T = 5200 K, R = 0.85 Rsun —",
// "a star (T = 5200 K, R = 0.85 Rsun)". The first is the thing's by apposition; those listed after it inside the
// same marks are the thing's too, so "R" there may stand for the star's radius as "T" stands for its temperature.
#include <string_view>

#include "ask/ask_read_state.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

bool is_dash(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.raw == "-"sv || t.raw == "\u2014"sv || t.raw == "\u2013"sv);
}

// Whether tokens[j] closes the aside tokens[open] opened.
bool closes_aside(std::span<const Token> t, size_t open, size_t j) {
  return j < t.size() && (t[open].raw == "("sv ? t[j].raw == ")"sv : is_dash(t[j]));
}

}  // namespace

void values_listed_in_aside_have_its_owner(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<PlacedValue>& values = s.sentence.values;
  for (size_t i = 0; i < values.size(); ++i) {
    const PlacedValue& first = values[i];
    if (first.tie != OwnerTie::Apposition || first.owner == kNoThing || first.begin == 0) continue;
    // (A bracket may open the value's own words, a dash comes before them.)
    const size_t open = t[first.begin].raw == "("sv ? first.begin : first.begin - 1;
    if ((t[open].raw != "("sv && !is_dash(t[open])) || s.sentence.things[first.owner].to != open) continue;
    // (Each later one right after a comma or "and", with no owner of its own: ", R = 0.85 Rsun".)
    size_t last = i;
    while (last + 1 < values.size() && values[last + 1].owner == kNoThing && values[last].end < t.size() &&
           values[last + 1].begin == values[last].end + 1 &&
           (t[values[last].end].raw == ","sv || t[values[last].end].lower == "and"sv))
      ++last;
    // (The aside closes right after its last value; else what follows may be another thing's.)
    const size_t close = values[last].end;
    if (!closes_aside(t, open, close)) continue;
    for (size_t k = i + 1; k <= last; ++k) {
      values[k].owner = first.owner;
      values[k].tie = OwnerTie::Apposition;
    }
    if (is_dash(t[close])) give_role(s, close, close + 1, TokenRole::Mark);
    i = last;
  }
}

}  // namespace zu::reading
