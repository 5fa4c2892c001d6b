// "A planet orbits a star ...; its albedo is A = 0.3": of two things a pronoun may stand for, only a body that
// shines by the light it reflects has an albedo, so "its" is that body's where the other shines by its own.
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"

namespace zu::reading {

namespace {

// Quantities of the light a body reflects, which a star, a galaxy or a nebula does not have.
constexpr auto kReflectedLightWords = word_list("albedo");

bool shines_by_own_light(ThingSort sort) {
  return sort == ThingSort::Star || sort == ThingSort::Galaxy || sort == ThingSort::Nebula ||
         sort == ThingSort::StarCluster;
}

bool reflects_light(ThingSort sort) { return sort == ThingSort::Planet || sort == ThingSort::SmallBody; }

}  // namespace

bool pronoun_stands_for_reflecting_body(const ReadingState& s, size_t pronoun, const InputSpec& in) {
  const SentenceStructure& st = s.sentence;
  const size_t other = st.things[pronoun].also, meant = thing_referred_to(st, pronoun);
  if (other == kNoThing || meant == kNoThing) return false;
  const std::vector<std::string> words = content_words(meaning_naming_text(in.meaning));
  if (std::none_of(words.begin(), words.end(), [](const std::string& w) { return kReflectedLightWords.contains(w); }))
    return false;
  if (!reflects_light(sentence_thing_sort(s, st.things[meant])) ||
      !shines_by_own_light(sentence_thing_sort(s, st.things[other])))
    return false;
  // (Another body that reflects light, named before the pronoun, may be the one: "a planet with a moon ...; its".)
  for (const SentenceThing& x : st.things)
    if (x.to <= st.things[pronoun].from && (x.kind == ThingKind::Word || x.kind == ThingKind::Name) &&
        reflects_light(sentence_thing_sort(s, x)) && x.word != st.things[meant].word)
      return false;
  return true;
}

}  // namespace zu::reading
