// A length between the stars "at" right after a value said of a thing with "of": "a lens of 0.3 solar masses at
// 5 kpc that lenses a source at 8 kpc", "a star of 1000 Lsun at 2.5 kpc". The thing's value and then where it is
// are said of the same thing, so the length is that thing's distance from whoever looks, where the capability has
// one open such distance the thing may be the thing of. A length that goes on with "from" or "in front of" is said
// from another thing, and stays unread.
#include <algorithm>
#include <string_view>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

// "T of [naming words] V" with V's unit ending at tokens[at]: the token of the thing's word T, or 0.
size_t thing_of_value_before(const ReadingState& s, size_t at) {
  static constexpr auto kOpenNaming = word_list("and", "or", "at", "with", "from", "in", "on", "to", "than", "by");
  const std::span<const Token> t = s.tokens;
  size_t number = at;
  while (number > 0 && at - number <= kMaxUnitTokens && t[number - 1].kind != TokenKind::Number) --number;
  if (number == 0 || t[number - 1].kind != TokenKind::Number) return 0;
  --number;
  const std::optional<UnitAfter> unit = unit_after(s, number);
  if (number + 1 + (unit ? unit->count : 0) != at) return 0;
  // (Words that name the value may stand between "of" and it: "a star of luminosity 1000 Lsun".)
  size_t of = number;
  while (of > 0 && number - of < 4 && t[of - 1].kind == TokenKind::Word && t[of - 1].lower != "of"sv &&
         !kOpenNaming.contains(t[of - 1].lower) && thing_sort_of(t[of - 1].folded) == ThingSort::Unknown)
    --of;
  // (A number without a unit is said of the thing only by its naming words: "a star of magnitude 5".)
  if (of < 2 || t[of - 1].lower != "of"sv || t[of - 2].kind != TokenKind::Word || (!unit && of == number)) return 0;
  return thing_sort_of(t[of - 2].folded) == ThingSort::Unknown ? 0 : of - 2;
}

}  // namespace

bool length_at_said_of_valued_thing(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  static constexpr auto kFar = word_list("pc", "kpc", "Mpc", "Gpc", "ly", "kly", "Mly", "Gly");
  // (What may follow where the thing is: the clause's end, its next value, or words of it: "that lenses".)
  static constexpr auto kGoesOn = word_list("has", "have", "had", "with", "that", "which");
  const std::span<const Token> t = s.tokens;
  if (f.named != nullptr || !f.unit || !kFar.contains(f.unit->text) || f.token < 4 || t[f.token - 1].lower != "at"sv ||
      !is_distance_from_observer(in))
    return false;
  if (f.end < t.size() && !is_clause_end(t[f.end]) && !kGoesOn.contains(t[f.end].lower)) return false;
  const size_t thing = thing_of_value_before(s, f.token - 1);
  if (thing == 0) return false;
  const auto fits = [&](const InputSpec& x) {
    const size_t c = input_thing(s, x);
    return c != kNoCapabilityThing && is_distance_from_observer(x) &&
           thing_fits_in(*s.things, c, thing_sort_of(t[thing].folded), t[thing].folded);
  };
  // (A thing that may be either of two such distances' things, "a star" of a lens and its source, says neither,
  // even where the other is stated.)
  if (!fits(in) || std::count_if(s.proc.inputs.begin(), s.proc.inputs.end(), fits) != 1) return false;
  // (Two things of its kind said so, "a star of 1000 Lsun at 2.5 kpc and a star of 10 Lsun at 1 kpc": which?)
  for (size_t k = 2; k < t.size(); ++k) {
    if (k == f.token || t[k].kind != TokenKind::Number || t[k - 1].lower != "at"sv) continue;
    const std::optional<UnitAfter> other = unit_after(s, k);
    const size_t other_thing = other && kFar.contains(other->text) ? thing_of_value_before(s, k - 1) : 0;
    if (other_thing != 0 && thing_fits_in(*s.things, input_thing(s, in), thing_sort_of(t[other_thing].folded),
                                          t[other_thing].folded))
      return false;
  }
  return true;
}

}  // namespace zu::reading
