// "has to depart with v_inf = 3 km/s", "needs to escape with", "must leave with": a craft said to leave with a
// speed leaves with its speed after escaping, the hyperbolic excess speed, in a capability whose departure escapes;
// a burn "onto an escape" puts it on that way out, which bounds no value.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

constexpr auto kLeavingVerbs = word_list("leave", "leaves", "depart", "departs", "escape", "escapes");

// A speed the craft has once it has escaped ("hyperbolic excess speed (default 0: just escape)").
bool excess_speed(const InputSpec& in) {
  return in.kind == "speed"sv && in.meaning.find("excess") != std::string::npos &&
         in.meaning.find("escape") != std::string::npos;
}

}  // namespace

size_t leaving_with_start(const ReadingState& s, size_t begin, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (!excess_speed(in) || begin < 2 || begin > t.size() || t[begin - 1].lower != "with"sv ||
      t[begin - 2].kind != TokenKind::Word || !kLeavingVerbs.contains(t[begin - 2].lower))
    return begin;
  const size_t verb = begin - 2;
  if (verb >= 1 && modal_before_verb(t[verb - 1].lower)) return verb - 1;
  if (verb >= 2 && t[verb - 1].lower == "to"sv && verb_taking_to(t[verb - 2].lower)) return verb - 2;
  return verb;
}

size_t onto_an_escape_end(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  if (j >= t.size() || t[j].lower != "onto"sv ||
      std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& in) { return excess_speed(in); }))
    return j;
  size_t k = j + 1;
  if (k < t.size() && is_article(t[k])) ++k;
  if (k < t.size() && t[k].lower == "hyperbolic"sv) ++k;
  return k < t.size() && t[k].lower == "escape"sv ? k + 1 : j;
}

void read_leaving_with_words(ReadingState& s) {
  for (const PlacedValue& p : s.sentence.values) {
    const InputSpec* in = p.number < s.value_of.size() ? s.value_of[p.number] : nullptr;
    if (in == nullptr) continue;
    if (const size_t from = leaving_with_start(s, p.begin, *in); from < p.begin)
      give_role(s, from, p.begin, TokenRole::Capability);
  }
  for (size_t j = 0; j < s.tokens.size(); ++j)
    if (const size_t end = onto_an_escape_end(s, j); end > j) give_role(s, j, end, TokenRole::Capability);
}

bool leaving_with_says_departure(const ReadingState& s) {
  for (const InputSpec& in : s.proc.inputs) {
    if (!excess_speed(in)) continue;
    for (const PlacedValue& p : s.sentence.values)
      if (p.number < s.value_of.size() && s.value_of[p.number] == &in && leaving_with_start(s, p.begin, in) < p.begin)
        return true;
  }
  return false;
}

}  // namespace zu::reading
