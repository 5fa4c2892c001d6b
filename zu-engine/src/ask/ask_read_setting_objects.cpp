// Things seen across the universe a cosmology speaks of: a value said of one of them is no value of another the
// question asks about. "the lookback time to the cluster in front of a quasar at z = 2" gives the quasar's redshift,
// not the cluster's; a thing the asked one lies in ("a supernova in a galaxy at z = 0.5") shares its redshift.
#include <algorithm>

#include "ask/ask_read_thing_map.h"
#include "base/word_list.h"

namespace zu::reading {

namespace {

// The one thing the question asks about, said with a word or a name; kNoThing for none or two.
size_t one_thing_asked_across(const ThingMap& m) {
  size_t asked = kNoThing;
  for (size_t q = 0; q < m.qs.size(); ++q) {
    const QuestionThing& x = m.qs[q];
    if (!x.object || x.part || x.group || x.mentions.empty()) continue;
    if (asked != kNoThing) return kNoThing;
    asked = q;
  }
  return asked;
}

// Whether the asked thing lies in the holder, the one word between them: "a supernova in a galaxy", "a star of a
// cluster" ("in front of a quasar" places it elsewhere).
bool asked_lies_in(const ReadingState& s, const QuestionThing& asked, const QuestionThing& holder) {
  static constexpr auto kWithin = word_list("in", "inside", "within", "of");
  return std::any_of(holder.mentions.begin(), holder.mentions.end(), [&](size_t i) {
    const size_t at = article_start(s.tokens, s.sentence.things[i].from);
    return at > 0 && kWithin.contains(s.tokens[at - 1].lower) &&
           std::any_of(asked.mentions.begin(), asked.mentions.end(),
                       [&](size_t k) { return s.sentence.things[k].to + 1 == at; });
  });
}

}  // namespace

void values_of_another_in_the_universe(ReadingState& s, ThingMap& m) {
  const CapabilityThings& caps = *s.things;
  const size_t asked = one_thing_asked_across(m);
  if (asked == kNoThing || m.qs[asked].sort == ThingSort::Universe) return;
  for (const Holding& h : m.holdings) {
    if (!h.strict || m.refused[h.value] || h.thing == kNoThing || h.thing == asked) continue;
    const QuestionThing& holder = m.qs[h.thing];
    const size_t of = thing_of_value(s, h);
    if (holder.part || holder.group || holder.mentions.empty() || holder.sort == ThingSort::Universe ||
        of == kNoCapabilityThing || !caps.things[of].setting || caps.things[of].sort != ThingSort::Universe ||
        asked_lies_in(s, m.qs[asked], holder))
      continue;
    const PlacedValue& p = s.sentence.values[h.value];
    const InputSpec* in = s.value_of[p.number];
    if (in == nullptr) continue;
    const SentenceThing &x = s.sentence.things[holder.mentions.front()],
                        &a = s.sentence.things[m.qs[asked].mentions.front()];
    m.refused[h.value] = 1;
    s.bound.erase(in->symbol);
    refuse(s, p.begin, p.end,
           written_text(s.tokens, p.begin, p.end) + " is said of " + in_quotes(s.tokens, x.from, x.to) +
               ", and the question asks about " + in_quotes(s.tokens, a.from, a.to) + ", another thing");
  }
}

}  // namespace zu::reading
