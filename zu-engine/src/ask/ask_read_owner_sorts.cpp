// The owner a verb gives a value, said by a name of the sort of the input's thing ("a hot Jupiter has a radius
// of"), tells that input from one of another thing, as the thing's own word does ("the planet has").
#include "ask/ask_read_state.h"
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

}  // namespace zu::reading
