// A place of plasma the asked result is in ("the magnetic pressure in a sunspot", "in the corona") says where the
// values are; a named body between it and a value ("if the Earth's field is B = 0.5 gauss") may hold that value
// instead, and the reading doubts it.
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"

namespace zu::reading {

namespace {

// The place's thing word after "in", an article and a describing word, before tokens[until]; nothing where none
// is said.
std::optional<size_t> plasma_place_before(std::span<const Token> t, size_t until) {
  for (size_t j = 0; j + 1 < until; ++j) {
    if (t[j].lower != "in"sv) continue;
    size_t w = j + 1;
    if (w < until && (t[w].lower == "a"sv || t[w].lower == "the"sv || t[w].lower == "an"sv)) ++w;
    // (One describing word may come first: "the solar wind", "a molecular cloud".)
    for (size_t k = w; k < until && k < w + 2 && t[k].kind == TokenKind::Word; ++k)
      if (thing_sort_of(t[k].folded) == ThingSort::Plasma) return k;
  }
  return std::nullopt;
}

}  // namespace

void doubt_values_of_a_body_besides_the_place(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (const PlacedValue& p : s.sentence.values) {
    if (p.number >= s.value_of.size() || s.value_of[p.number] == nullptr) continue;
    const std::optional<size_t> place = plasma_place_before(t, p.begin);
    if (!place) continue;
    // (A named body between the place and the value, "if the Earth's field is", may hold it.)
    for (size_t j = *place + 1; j < p.begin && j < s.sentence.proper_name.size(); ++j)
      if (s.sentence.proper_name[j]) {
        add_doubt(s, in_quotes(t, p.begin, p.end) + " may be said of " + in_quotes(t, j, j + 1) +
                         ", and the question asks in " + in_quotes(t, *place, *place + 1));
        return;
      }
  }
}

}  // namespace zu::reading
