// A value said with "of" of a thing the asked words name ("the Einstein radius of a lens of 0.3 solar masses",
// "What magnitude does a star of 1000 Lsun have"): the thing's own value, where it may be the input's thing.
#include "ask/ask_examples.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"

namespace zu::reading {

bool said_of_asked_thing_by_of(const ReadingState& s, size_t token, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (token < 2 || token > t.size() || t[token - 1].lower != "of"sv) return false;
  const size_t word = token - 2;
  const size_t c = input_thing(s, in);
  if (t[word].kind != TokenKind::Word || word >= s.asked_phrase.size() || s.asked_phrase[word] == 0 ||
      c == kNoCapabilityThing)
    return false;
  const ThingSort sort = thing_sort_of(t[word].folded);
  if (sort == ThingSort::Unknown || !thing_fits_in(*s.things, c, sort, t[word].folded)) return false;
  // (People say a body's size and its distance alike, save in a unit of a body's radius ("a star of 2 Rsun"), and
  // an observer's latitude and longitude.)
  static constexpr auto kRadiusUnits = word_list("Rsun", "Rearth", "Rjup");
  if (in.kind == "angle"sv) return false;
  if (in.kind != "length"sv) return true;
  const std::optional<UnitAfter> unit = read_unit_after(t, token);
  return unit && kRadiusUnits.contains(unit->text);
}

}  // namespace zu::reading
