// A value said with "of" of a thing the asked words name ("the Einstein radius of a lens of 0.3 solar masses",
// "What magnitude does a star of 1000 Lsun have"): the thing's own value, where it may be the input's thing.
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
  return sort != ThingSort::Unknown && thing_fits_in(*s.things, c, sort, t[word].folded);
}

}  // namespace zu::reading
