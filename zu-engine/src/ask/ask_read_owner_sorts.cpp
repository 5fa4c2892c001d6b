// The owner a verb gives a value, said by a name of the sort of the input's thing ("a hot Jupiter has a radius
// of"), tells that input from one of another thing, as the thing's own word does ("the planet has").
#include "ask/ask_read_state.h"
#include "ask/ask_read_thing_map.h"
#include "ask/ask_things.h"

namespace zu::reading {

bool owner_named_or_sorted_by(const ReadingState& s, size_t token, const InputSpec& in) {
  if (owner_named_by(s, token, in)) return true;
  // ("A hot Jupiter ... has a radius of": a name of the sort of the input's thing.)
  const PlacedValue* p = placed_value(s, token);
  const SentenceThing* owner = p != nullptr && p->tie != OwnerTie::None ? owner_of(s, *p) : nullptr;
  const size_t c = input_thing(s, in);
  if (owner == nullptr || owner->kind != ThingKind::Name || c == kNoCapabilityThing) return false;
  const ThingSort sort = sentence_thing_sort(s, *owner);
  if (!is_known_kind(sort) || sort != s.things->things[c].sort) return false;
  // (Not where another thing of that sort is named: "a planet ... Jupiter has a radius of" is Jupiter's.)
  const size_t own = thing_referred_to(s.sentence, p->owner);
  for (size_t y = 0; y < s.sentence.things.size(); ++y) {
    const SentenceThing& x = s.sentence.things[y];
    if (x.kind != ThingKind::Pronoun && x.kind != ThingKind::Group && !x.in_naming && y != own &&
        sentence_thing_sort(s, x) == sort)
      return false;
  }
  return true;
}

// "a planet whose moon", "the planet's moon", "a plasma whose neighbouring cloud": a body owned by a body of its sort
// under another word, or a thing its words say is another, is no part of it but a thing of its own.
bool another_body_of_its_sort(const ReadingState& s, const SentenceThing& x, size_t said_from,
                              const SentenceThing& whole) {
  static constexpr auto kOtherWords = word_list("neighbouring", "neighboring", "nearby", "adjacent", "other", "another",
                                                "second", "companion", "neighbour", "neighbor");
  for (size_t j = said_from; j < x.to; ++j)
    if (s.tokens[j].kind == TokenKind::Word && kOtherWords.contains(s.tokens[j].lower)) return true;
  const ThingSort sort = thing_sort_of(x.word);
  const bool body = sort == ThingSort::Star || sort == ThingSort::Planet || sort == ThingSort::SmallBody ||
                    sort == ThingSort::Craft || sort == ThingSort::Hole;
  return body && x.word != whole.word;
}

}  // namespace zu::reading
