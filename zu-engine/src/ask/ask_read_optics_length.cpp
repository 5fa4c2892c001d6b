// A bare length said of a telescope's optics ("a 200 mm objective", "a 150 mm mirror") may be its diameter or its
// focal length: it fills no focal length. An eyepiece is named by its focal length ("a 25 mm eyepiece"), and words or
// a symbol that name the length ("an objective of focal length 1000 mm", "f = 1000 mm") say which.
#include <algorithm>

#include "ask/ask_read_thing_map.h"
#include "base/word_list.h"

namespace zu::reading {

namespace {

constexpr auto kLensAndMirrorWords = word_list("objective", "mirror", "len", "lens", "primary", "refractor", "reflector");

bool meaning_names_focal_length(const ReadingState& s, const InputSpec& in) {
  return std::any_of(texts_of(s, in).plain.tokens.begin(), texts_of(s, in).plain.tokens.end(),
                     [](const Token& w) { return w.lower == "focal"sv; });
}

// Whether the value stands right before the optics' word, with no word or symbol naming it: "a 200 mm objective".
bool bare_length_of_optics(const ReadingState& s, const PlacedValue& p) {
  if (p.naming.first < p.naming.second || p.owner == kNoThing || p.tie != OwnerTie::Attributive) return false;
  for (size_t j = p.begin; j < p.number; ++j)
    if (s.roles[j] == TokenRole::Name) return false;
  const SentenceThing& x = s.sentence.things[p.owner];
  return x.kind == ThingKind::Word && kLensAndMirrorWords.contains(x.word);
}

}  // namespace

void optics_lengths_fill_no_focal_length(ReadingState& s, ThingMap& m) {
  for (size_t v = 0; v < s.sentence.values.size(); ++v) {
    const PlacedValue& p = s.sentence.values[v];
    const InputSpec* in = p.number < s.value_of.size() ? s.value_of[p.number] : nullptr;
    if (in == nullptr || m.refused[v] || !s.bound.contains(in->symbol) || !meaning_names_focal_length(s, *in) ||
        !bare_length_of_optics(s, p))
      continue;
    m.refused[v] = 1;
    s.bound.erase(in->symbol);
    const SentenceThing& x = s.sentence.things[p.owner];
    refuse(s, p.number, x.to,
           written_text(s.tokens, p.number, p.end) + " of " + in_quotes(s.tokens, x.from, x.to) +
               " may be its diameter or its focal length, and " + in->symbol + " is the " +
               meaning_without_notes(in->meaning));
  }
}

}  // namespace zu::reading
