// A length said of a body in a unit of distances ("a star of 1 au", "a planet of 0.05 au") may be its size or how far
// it is: where no word says which ("radius", "diameter", "size", "across") and no symbol names it, it fills no body's
// radius. A unit of body sizes ("1 Rsun", "1.2 Rjup") says a size, and an orbit's radius may be in au.
#include <algorithm>

#include "ask/ask_read_thing_map.h"
#include "base/word_list.h"

namespace zu::reading {

namespace {

constexpr auto kDistanceUnits = word_list("au", "pc", "kpc", "mpc", "gpc", "ly", "lyr", "parsec", "parsecs",
                                          "light-year", "light-years", "lightyear", "lightyears");
constexpr auto kSizeWords = word_list("radius", "radii", "diameter", "size", "across", "wide", "big", "large");

bool meaning_names_body_radius(const ReadingState& s, const InputSpec& in) {
  bool radius = false;
  for (const Token& w : texts_of(s, in).plain.tokens) {
    if (w.folded == "orbit"sv || w.folded == "orbital"sv) return false;
    radius = radius || w.lower == "radius"sv || w.lower == "diameter"sv;
  }
  return radius;
}

// Whether the value is a bare number and unit in a unit of distances, with no word of size around it.
bool bare_distance(const ReadingState& s, const PlacedValue& p) {
  const std::span<const Token> t = s.tokens;
  if (p.naming.first < p.naming.second) return false;
  for (size_t j = p.begin; j < p.number; ++j)
    if (s.roles[j] == TokenRole::Name) return false;
  bool distance = false;
  for (size_t j = p.number + 1; j < p.end; ++j) distance = distance || kDistanceUnits.contains(t[j].lower);
  // ("of 1 au in radius", "1 au across"; "a radius of 1 au" names it.)
  for (size_t j = p.end; j < std::min(t.size(), p.end + 2); ++j)
    if (kSizeWords.contains(t[j].lower)) return false;
  for (size_t j = article_start(t, p.begin); j > 0 && j + 3 > p.begin; --j)
    if (kSizeWords.contains(t[j - 1].lower)) return false;
  return distance;
}

}  // namespace

void body_lengths_in_units_of_distance(ReadingState& s, ThingMap& m) {
  for (size_t v = 0; v < s.sentence.values.size(); ++v) {
    const PlacedValue& p = s.sentence.values[v];
    const InputSpec* in = p.number < s.value_of.size() ? s.value_of[p.number] : nullptr;
    if (in == nullptr || m.refused[v] || !s.bound.contains(in->symbol) || !meaning_names_body_radius(s, *in) ||
        !bare_distance(s, p))
      continue;
    m.refused[v] = 1;
    s.bound.erase(in->symbol);
    refuse(s, p.begin, p.end,
           written_text(s.tokens, p.number, p.end) + " may be a size or a distance, and " + in->symbol + " is the " +
               meaning_without_notes(in->meaning) + ": say 'radius'");
  }
}

}  // namespace zu::reading
