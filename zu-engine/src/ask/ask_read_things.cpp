// The question's things mapped one to one onto the capability's, by their values, sorts and links.
#include <algorithm>

#include "ask/ask_names.h"
#include "ask/ask_read_thing_map.h"
#include "base/unicode.h"

namespace zu::reading {

bool is_possessive_determiner(std::string_view lower) {
  return lower == "its"sv || lower == "their"sv || lower == "his"sv || lower == "her"sv;
}

bool plays(const CapabilityThings& things, size_t c, LinkRole role) {
  const CapabilityThing& x = things.things[c];
  switch (role) {
    case LinkRole::Central: return x.central;
    case LinkRole::Star: return x.central || (x.sort == ThingSort::Star && !x.label);
    case LinkRole::Orbiting: return x.orbiting;
    case LinkRole::Planet: return x.orbiting || (x.sort == ThingSort::Planet && !x.label);
    case LinkRole::Source: return x.word == "source"sv;
    case LinkRole::Lens: return x.word == "len"sv;
    case LinkRole::Observer: return x.sort == ThingSort::Observer;
    case LinkRole::First: return x.label == 1;
    case LinkRole::Second: return x.label == 2;
    case LinkRole::Elsewhere: return false;
    case LinkRole::None: return true;
  }
  return true;
}

bool capability_plays(const CapabilityThings& things, LinkRole role) {
  for (size_t c = 0; c < things.things.size(); ++c)
    if (plays(things, c, role)) return true;
  return false;
}

// A part of an instrument ("the objective") holds its instrument's own values alone.
bool may_hold(const CapabilityThings& things, size_t c, size_t of, ThingSort sort) {
  if (sort == ThingSort::Component) return of == c || of == kNoCapabilityThing;
  return thing_holds(things, c, of);
}

bool may_hold_value(const CapabilityThings& things, const QuestionThing& q, size_t of) {
  return std::any_of(q.candidates.begin(), q.candidates.end(), [&](size_t c) { return thing_holds(things, c, of); });
}

namespace {

bool counts_two(const Token& w) { return w.lower == "two"sv || w.lower == "both"sv; }

// "from" opens the phrase tokens[at] is in ("distance from the centre of the central body").
bool measured_from(std::span<const Token> t, size_t at) {
  for (size_t j = at; j > 0 && at - j < 12; --j) {
    const Token& w = t[j - 1];
    if (w.kind != TokenKind::Word || is_statement_verb(w.lower) || is_relative_pronoun(w.lower)) return false;
    if (w.lower == "from"sv) return true;
    if (w.lower == "to"sv) return false;
  }
  return false;
}

// Its meaning writes the word, but not as the quantity's owner ("number of pixels across the detector").
bool meaning_relates_to(const ReadingState& s, const InputSpec& in, const std::string& word) {
  const TextWords& meaning = texts_of(s, in).meaning;
  return meaning.set.contains(word) &&
         !owner_words(meaning.tokens, 0, meaning.tokens.size(), OfOwner::Every).contains(word);
}

// A link relates another thing to it, saying where that one is ("lensing a background quasar").
bool link_leads_to(const SentenceStructure& st, size_t i) {
  return std::any_of(st.relations.begin(), st.relations.end(), [&](const ThingRelation& r) { return r.after == i; });
}

// "HD 209458 b" a planet, a star the lists know, "the Crab Nebula" by its thing word, "Mars" by name.
ThingSort name_sort(std::span<const Token> t, const SentenceThing& x) {
  if (x.kind != ThingKind::Name || x.to <= x.from) return ThingSort::Unknown;
  const std::string& last = t[x.to - 1].raw;
  if (last.size() == 1 ? x.to - x.from >= 2 && is_planet_letter(last)
                       : last.size() >= 3 && is_planet_letter(last.substr(last.size() - 1)) &&
                             last[last.size() - 2] >= '0' && last[last.size() - 2] <= '9')
    return ThingSort::Planet;
  if (const std::optional<KnownObject> o = known_object_at(t, x.from); o && o->end == x.to) return o->sort;
  if (const std::optional<StarName> star = star_name_at(t, x.from); star && star->end <= x.to) return ThingSort::Star;
  if (const std::optional<Designation> d = designation_at(t, x.from); d && d->end <= x.to) return d->sort;
  // A name that ends in a thing word is of its sort: "the Crab Nebula", "Halley's Comet".
  if (const ThingSort sort = sort_of_closing_thing_word(t, x.from, x.to); sort != ThingSort::Unknown) return sort;
  if (x.to - x.from != 1 && !(x.to - x.from == 2 && t[x.from + 1].raw == "'"sv)) return ThingSort::Unknown;
  if (off_the_ground_word(t[x.from])) return ThingSort::Craft;
  // (The name as written, not folded to a singular: "Mars", "Mars's"; "Venus'" ends its token.)
  std::string_view name = t[x.from].lower;
  if (name.ends_with("'s")) name.remove_suffix(2);
  if (is_star_proper_name(name) && begins_with_capital(t[x.from])) return ThingSort::Star;
  return named_body_sort(name);
}

bool opens_clause(const Token& w) {
  return is_clause_end(w) || w.raw == ":"sv ||
         (w.kind == TokenKind::Word && (w.lower == "while"sv || w.lower == "but"sv || w.lower == "whereas"sv));
}

}  // namespace

bool only_mentioned(const ReadingState& s, bool holds, const std::vector<size_t>& mentions) {
  if (holds) return false;
  const std::span<const Token> t = s.tokens;
  return std::all_of(mentions.begin(), mentions.end(), [&](size_t m) {
    size_t from = s.sentence.things[m].from, to = s.sentence.things[m].to;
    while (from > 0 && !opens_clause(t[from - 1])) --from;
    while (to < t.size() && !opens_clause(t[to])) ++to;
    return std::none_of(s.sentence.values.begin(), s.sentence.values.end(),
                        [&](const PlacedValue& p) { return p.number >= from && p.number < to; });
  });
}

namespace {

// "Vega is a bright star": the thing word says what the thing right before it is.
bool said_to_be_sort(const ReadingState& s, size_t i) {
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind != ThingKind::Word || i == 0 || x.from < 2 || !is_article(s.tokens[x.from])) return false;
  const std::string_view be = s.tokens[x.from - 1].lower;
  return (be == "is"sv || be == "are"sv || be == "was"sv || be == "were"sv) && s.sentence.things[i - 1].to + 1 == x.from &&
         s.sentence.things[i - 1].kind != ThingKind::Pronoun && s.sentence.things[i - 1].kind != ThingKind::Group;
}

// "the eye, whose pupil", "the eye's pupil", "its pupil" after the eye: a part of its sort is the thing.
size_t whole_of_part(const ReadingState& s, const ThingMap& m, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind != ThingKind::Word || i == 0) return kNoThing;
  size_t whole = i - 1;
  const SentenceThing& before = s.sentence.things[whole];
  size_t k = x.from;
  if (k > 0 && t[k - 1].lower == "whose"sv) {
    --k;
    if (k > 0 && t[k - 1].raw == ","sv) --k;
    if (before.to != k) return kNoThing;
  } else if (before.to != x.from) {
    return kNoThing;
  } else if (before.kind == ThingKind::Pronoun && is_possessive_determiner(t[before.from].lower)) {
    whole = before.refers;
  } else if (!possessive_owner(t, before.to - 1)) {
    return kNoThing;
  }
  if (whole == kNoThing || s.sentence.things[whole].kind != ThingKind::Word) return kNoThing;
  const ThingSort sort = thing_sort_of(x.word);
  if (another_body_of_its_sort(s, x, before.to, s.sentence.things[whole])) return kNoThing;
  return is_known_kind(sort) && sort == thing_sort_of(s.sentence.things[whole].word) ? m.q_of[whole] : kNoThing;
}

}  // namespace

// "the Sun's corona", "Mars' atmosphere", not a value ("the Sun's T"); nothing otherwise.
const SentenceThing* thing_owned_by(const ReadingState& s, const SentenceThing& x) {
  const std::span<const Token> t = s.tokens;
  if (x.kind != ThingKind::Name) return nullptr;
  size_t after = x.to;
  if (after < t.size() && t[after].raw == "'"sv && !t[after].space_before) ++after;
  else if (!possessive_owner(t, x.to - 1)) return nullptr;
  for (const SentenceThing& y : s.sentence.things)
    if (y.kind == ThingKind::Word && y.from == after) return &y;
  return nullptr;
}

bool owner_name(const ReadingState& s, const SentenceThing& x) { return thing_owned_by(s, x) != nullptr; }

namespace {

// In the plural, counted two or labelled one of two: "the stars", "two stars", "star 1".
bool counted_two(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  return t[j].bare != t[j].folded || (j > 0 && counts_two(t[j - 1])) ||
         std::any_of(s.sentence.labels.begin(), s.sentence.labels.end(),
                     [&](const ThingLabel& l) { return l.from <= j && j < l.to; });
}

const SentenceThing* thing_beginning_at(const ReadingState& s, size_t k, size_t end) {
  k = after_articles(s.tokens, k, end);
  for (const SentenceThing& x : s.sentence.things)
    if (x.from <= k && k < x.to) return &x;
  return nullptr;
}

// Where the asked thing word may stand; with `by_for`, "for" may say whom the values are for instead.
struct AskedWords {
  size_t from, end;
  bool by_for = false;
};

// "Number of particles in a Debye sphere": the name's own "of", not what is asked of.
bool of_of_capability_name(const ReadingState& s, size_t j) {
  const std::optional<size_t> next = word_after_articles(s.tokens, j + 1);
  if (!next) return false;
  const std::string& folded = s.tokens[*next].folded;
  const std::optional<std::string> thing = thing_word_of(folded);
  if (thing && thing_sort_of(*thing) != ThingSort::Particle) return false;
  const std::vector<Token>& name = s.texts->name_text.tokens;
  for (size_t k = 0; k < name.size(); ++k)
    if (name[k].lower == "of"sv)
      if (const std::optional<size_t> word = word_after_articles(name, k + 1);
          word && name[*word].folded == folded)
        return true;
  return false;
}

// The title's "of", "to", "towards" or "for" leads to what it asks about ("Lookback time for a comet:").
std::optional<AskedWords> after_title_link(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const size_t end = s.after_title > 0 ? s.after_title - 1 : 0;
  if (const std::optional<size_t> of = title_of(s)) return AskedWords{*of, end};
  for (size_t j = 1; j + 1 < end; ++j)
    if ((t[j].lower == "to"sv || t[j].lower == "towards"sv || t[j].lower == "toward"sv || t[j].lower == "for"sv) &&
        !leads_to_destination(s, j))
      return AskedWords{j + 1, end, t[j].lower == "for"sv};
  return std::nullopt;
}

// An "of" among the asked words leads to it, up to the word after them ("the luminosity of the solar wind").
std::optional<AskedWords> after_asked_of(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = 1; j + 1 < t.size(); ++j)
    if (s.asked_phrase[j] && s.asked_phrase[j - 1] && t[j].lower == "of"sv) {
      size_t end = j + 1;
      while (end < t.size() && s.asked_phrase[end]) ++end;
      return AskedWords{j + 1, end < t.size() ? end + 1 : end};
    }
  return std::nullopt;
}

// "How far is a star": the thing the asking verb is said of.
std::optional<AskedWords> after_how_verb(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = 1; j + 2 < t.size(); ++j) {
    if (!quantity_asked_by_how(t, j)) continue;
    const size_t verb = j + 1 < t.size() && t[j + 1].lower == "away"sv ? j + 2 : j + 1;
    if (verb + 1 < t.size() && (t[verb].lower == "is"sv || t[verb].lower == "are"sv || t[verb].lower == "was"sv))
      return AskedWords{verb + 1, std::min(t.size(), verb + 4)};
  }
  return std::nullopt;
}

// The sides of a ratio asked are two things, no object ("of the first object to the second").
bool asks_two_sides(const ReadingState& s, const AskedWords& w) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = w.from; j < w.end; ++j)
    if (s.asked_phrase[j] == kAskedSide && (t[j].lower == "to"sv || t[j].lower == "and"sv || t[j].lower == "than"sv ||
                                            t[j].lower == "versus"sv || t[j].lower == "vs"sv))
      return true;
  return false;
}

// The first the title or asked words lead to ("of a star cluster": the cluster); not "for an observer".
std::optional<size_t> asked_thing_word(const ReadingState& s) {
  if (s.sentence.object != kNoThing) return std::nullopt;
  std::optional<AskedWords> at = after_title_link(s);
  if (!at) at = after_asked_of(s);
  if (!at) at = after_how_verb(s);
  if (!at || asks_two_sides(s, *at)) return std::nullopt;
  for (size_t j = at->from; j < at->end; ++j) {
    if (s.tokens[j].kind != TokenKind::Word) continue;
    const std::string& folded = s.tokens[j].folded;
    if (thing_sort_of(folded) == ThingSort::Unknown || body_word_follows(s.tokens, j)) continue;
    if (at->by_for && names_other_thing(*s.things, folded)) return std::nullopt;
    return j;
  }
  return std::nullopt;
}

// A name's words ("Mars" is "Mars's"); a thing word with its label and central or order words.
std::string thing_key(const ReadingState& s, const SentenceThing& x) {
  const std::span<const Token> t = s.tokens;
  if (x.kind == ThingKind::Name) {
    std::string key = "name";
    for (size_t j = x.from; j < x.to; ++j)
      if (t[j].raw != "'"sv) key.append(" ").append(possessive_owner(t, j).value_or(t[j].folded));
    return key;
  }
  // ("the host" is "its host star"; "the primary" is the first of a labelled pair.)
  const std::optional<RoleNoun> noun = role_noun(x.word);
  std::string key = noun && noun->alone == LinkRole::Star ? std::string("star") : x.word;
  const auto labelled = [&](bool body) {
    return std::any_of(s.things->things.begin(), s.things->things.end(),
                       [&](const CapabilityThing& c) { return c.label && !(body && is_part_sort(c.sort)); });
  };
  if (noun && noun->pair_label != 0 && labelled(false)) key.append(" ").append(std::to_string(noun->pair_label));
  // (The primary of a pair of bodies is its first, as the secondary is its second, and no central body.)
  const bool of_pair = noun && noun->pair_label != 0 && labelled(true);
  for (const ThingLabel& l : s.sentence.labels)
    if (l.from < x.to && l.to > x.from && l.thing == x.word) key.append(" ").append(std::to_string(l.number));
  if (const std::string letter = star_letter_at(t, s.sentence.letters, x.from, x.to); !letter.empty())
    key.append(" letter ").append(letter);
  for (size_t j = x.from; j < x.to; ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    // (A host star is the star of its planet, and the same as "the star": it keeps the key.)
    if (t[j].lower != "host"sv && is_central_word(t[j].lower) && !of_pair) key += " central";
    if (const std::optional<Order> order = order_of_word(t[j].lower); order && !ordinal_of_word(t[j].lower))
      key += *order == Order::Start ? " 1" : " 2";
  }
  return key;
}

// kNoThing for a new key.
size_t thing_of_key(const ThingMap& m, std::string_view key) {
  const auto known = std::find_if(m.keys.begin(), m.keys.end(), [&](const auto& k) { return k.first == key; });
  return known != m.keys.end() ? known->second : kNoThing;
}

// A word before the thing word naming a thing of the capability ("a lens galaxy"); empty for none.
std::string_view role_word_before(const ReadingState& s, const SentenceThing& x) {
  for (size_t j = x.from; x.kind == ThingKind::Word && j < x.to; ++j) {
    const Token& w = s.tokens[j];
    if (w.kind == TokenKind::Word && w.folded != x.word &&
        std::any_of(s.things->things.begin(), s.things->things.end(),
                    [&](const CapabilityThing& c) { return c.word == w.folded; }))
      return w.folded;
  }
  return {};
}

// "a lens galaxy ... a source ... the source galaxy": the role words tell two things of one word apart, the
// second the thing its role word names where one is said ("galaxy source" where none is).
std::string key_by_role_word(const ReadingState& s, const ThingMap& m, size_t i, std::string key) {
  const std::string_view role = role_word_before(s, s.sentence.things[i]);
  const size_t known = thing_of_key(m, key);
  if (role.empty() || known == kNoThing ||
      std::none_of(m.qs[known].mentions.begin(), m.qs[known].mentions.end(), [&](size_t o) {
        const std::string_view other = role_word_before(s, s.sentence.things[o]);
        return !other.empty() && other != role;
      }))
    return key;
  const std::string by_role(role);
  return thing_of_key(m, by_role) != kNoThing ? by_role : key.append(" ").append(role);
}

// "the Orion cloud" has the name's key; "a star lensing a distant star" says two.
std::string mention_key(const ReadingState& s, const ThingMap& m, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind == ThingKind::Word && i > 0 && s.sentence.things[i - 1].kind == ThingKind::Name &&
      s.sentence.things[i - 1].to == x.from && !possessive_owner(t, x.from - 1) && t[x.from - 1].raw != "'"sv)
    return thing_key(s, s.sentence.things[i - 1]);
  std::string key = key_by_role_word(s, m, i, thing_key(s, x));
  // (An article before a value said of the thing says a new one too: "than a 5 m telescope".)
  const PlacedValue* said = x.from > 0 ? placed_value(s, x.from - 1) : nullptr;
  const size_t opens = said != nullptr && said->begin > 0 && said->end == x.from ? said->begin - 1 : x.from;
  const bool new_one = x.word == "one"sv || x.word == "another"sv || t[opens].lower == "a"sv || t[opens].lower == "an"sv ||
                       t[opens].lower == "another"sv;
  if (x.kind == ThingKind::Word && new_one && thing_of_key(m, key) != kNoThing) key.append(" #").append(std::to_string(i));
  return key;
}

// "the Andromeda galaxy" (not "Earth's moon"), "Io, a moon of Jupiter", "a moon, Europa,", "Vega is a star".
size_t apposed_to_thing_before(const ReadingState& s, const ThingMap& m, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  const SentenceThing& before = s.sentence.things[i - 1];
  const bool apposed = (before.to == x.from &&
                        ((x.kind == ThingKind::Name && before.kind == ThingKind::Word) ||
                         (x.kind == ThingKind::Word && before.kind == ThingKind::Name &&
                          !possessive_owner(t, before.to - 1) && t[before.to - 1].raw != "'"sv))) ||
                       (before.to + 1 == x.from && t[before.to].raw == ","sv &&
                        ((x.kind == ThingKind::Word && before.kind == ThingKind::Name && is_article(t[x.from])) ||
                         (x.kind == ThingKind::Name && before.kind == ThingKind::Word && x.to < t.size() &&
                          t[x.to].raw == ","sv))) ||
                       said_to_be_sort(s, i);
  return apposed ? m.q_of[i - 1] : kNoThing;
}

// The place of an observer is the observer ("an observer in Sydney", "at the South Pole").
size_t observer_before_place(const ReadingState& s, const ThingMap& m, size_t i) {
  const SentenceThing& before = s.sentence.things[i - 1];
  const size_t from = article_start(s.tokens, s.sentence.things[i].from, before.to + 1);
  const bool place = before.kind == ThingKind::Word && thing_sort_of(before.word) == ThingSort::Observer &&
                     before.to + 1 == from && (s.tokens[before.to].lower == "in"sv || s.tokens[before.to].lower == "at"sv);
  return place ? m.q_of[i - 1] : kNoThing;
}

// A name's possessive stands as an article does: "the Moon, Earth's satellite," is the Moon.
size_t apposed_past_possessive_name(const ReadingState& s, const ThingMap& m, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  const SentenceThing& before = s.sentence.things[i - 1];
  if (x.kind != ThingKind::Word || i < 2 || before.kind != ThingKind::Name || before.to != x.from ||
      !(possessive_owner(t, before.to - 1) || t[before.to - 1].raw == "'"sv))
    return kNoThing;
  const SentenceThing& named = s.sentence.things[i - 2];
  return named.kind == ThingKind::Name && named.to + 1 == before.from && t[named.to].raw == ","sv ? m.q_of[i - 2]
                                                                                                : kNoThing;
}

// A body's centre is the body: "from the Earth's centre", "from the planet's centre".
size_t centre_of_owner(const ReadingState& s, const ThingMap& m, size_t i) {
  const SentenceThing& x = s.sentence.things[i];
  const SentenceThing& owner = s.sentence.things[i - 1];
  if (x.kind != ThingKind::Word || (x.word != "centre"sv && x.word != "center"sv) || owner.to != x.from ||
      owner.kind == ThingKind::Group ||
      !(possessive_owner(s.tokens, owner.to - 1) || s.tokens[owner.to - 1].raw == "'"sv))
    return kNoThing;
  return m.q_of[i - 1];
}

// "... of Vega? ... the star has dec = ...": the only name of its sort.
size_t definite_word_for_name(const ReadingState& s, const ThingMap& m, size_t i) {
  const SentenceThing& x = s.sentence.things[i];
  const ThingSort sort = thing_sort_of(x.word);
  if (x.kind != ThingKind::Word || !is_known_kind(sort) || s.tokens[x.from].lower != "the"sv) return kNoThing;
  size_t named = kNoThing;
  for (size_t q = 0; q < m.qs.size(); ++q) {
    if (m.qs[q].sort != sort) continue;
    if (!m.qs[q].word.empty() || named != kNoThing) return kNoThing;
    named = q;
  }
  return named;
}

// "We observe a visual binary ... What's the total mass of the system?": the only pair said before.
size_t definite_pair_word_said_before(const ReadingState& s, const ThingMap& m, size_t i) {
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind != ThingKind::Word || thing_sort_of(x.word) != ThingSort::Pair || s.tokens[x.from].lower != "the"sv)
    return kNoThing;
  size_t said = kNoThing;
  for (size_t q = 0; q < m.qs.size(); ++q) {
    if (m.qs[q].sort != ThingSort::Pair || m.qs[q].group) continue;
    if (said != kNoThing) return kNoThing;
    said = q;
  }
  return said;
}

// The rules that find a thing of the sentence with a new key to be a thing said before it.
using SameThingRule = size_t (*)(const ReadingState&, const ThingMap&, size_t);
constexpr SameThingRule kSameThingRules[] = {whole_of_part, apposed_to_thing_before, observer_before_place,
                                             apposed_past_possessive_name, definite_word_for_name,
                                             definite_pair_word_said_before, centre_of_owner};

size_t thing_said_again(const ReadingState& s, const ThingMap& m, size_t i) {
  if (i == 0) return kNoThing;
  for (const SameThingRule rule : kSameThingRules)
    if (const size_t q = rule(s, m, i); q != kNoThing) return q;
  return kNoThing;
}

// Most NGC and IC objects are galaxies, and only a galaxy or a quasar has a redshift: where the capability asks
// about galaxies, such a number no list gives another sort reads as one ("the lookback time to NGC 1300").
bool galaxy_by_catalogue_number(const ReadingState& s, const SentenceThing& x) {
  static constexpr auto kGalaxiesMostly = word_list("ngc", "ic");
  if (x.kind != ThingKind::Name || x.to <= x.from) return false;
  const std::optional<Designation> d = designation_at(s.tokens, x.from);
  const std::string_view lower = s.tokens[x.from].lower;  // (the letters of "NGC 1300" and "NGC1300")
  return d && d->end == x.to && d->sort == ThingSort::Unknown && d->what.empty() &&
         kGalaxiesMostly.contains(lower.substr(0, lower.find_first_of("0123456789"))) &&
         sort_asked_of_a_name(*s.things) == "galaxy"sv;
}


// A thing word's sort (a role noun's where it has none), label, plural, part and central word.
QuestionThing new_question_thing(const ReadingState& s, const SentenceThing& x, const std::string& key) {
  const std::span<const Token> t = s.tokens;
  QuestionThing thing;
  if (x.kind != ThingKind::Word) {
    thing.sort = galaxy_by_catalogue_number(s, x) ? ThingSort::Galaxy : name_sort(t, x);
    return thing;
  }
  thing.word = x.word;
  for (size_t j = x.from; j < x.to; ++j)
    if (t[j].kind == TokenKind::Word && t[j].folded == x.word && t[j].bare != x.word)
      thing.plural = true;
  // ("a visual binary star" is the two stars as one: it may hold each one's values and the pair's.)
  thing.plural = thing.plural || pair_word_in(t, x.from, x.to) < x.to;
  thing.sort = sentence_thing_sort(s, x);
  if (const std::optional<RoleNoun> noun = role_noun(x.word); noun && thing.sort == ThingSort::Unknown)
    thing.sort = noun->sort;
  thing.part = is_part_sort(thing.sort);
  thing.central_word = key.ends_with(" central");
  for (size_t j = x.from; j < x.to; ++j) thing.central_word = thing.central_word || t[j].lower == "host"sv;
  for (const ThingLabel& l : s.sentence.labels)
    if (l.from < x.to && l.to > x.from && l.thing == x.word) thing.label = l.number;
  if (!thing.label && (key.ends_with(" 1") || key.ends_with(" 2"))) thing.label = key.back() - '0';
  return thing;
}

// By key, the rules above, or new. A known sort stays against a role noun ("the Moon, Earth's satellite").
void gather_question_things(const ReadingState& s, ThingMap& m) {
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    if (x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group) continue;
    const std::string key = mention_key(s, m, i);
    size_t q = thing_of_key(m, key);
    if (q == kNoThing && (q = thing_said_again(s, m, i)) != kNoThing) m.keys.emplace_back(key, q);
    if (q == kNoThing) {
      q = m.qs.size();
      m.qs.push_back(new_question_thing(s, x, key));
      m.keys.emplace_back(key, q);
    } else if (x.kind == ThingKind::Word && m.qs[q].word.empty() && !is_part_thing(x.word)) {
      m.qs[q].word = x.word;
      if (!role_noun(x.word) || m.qs[q].sort == ThingSort::Unknown) m.qs[q].sort = sentence_thing_sort(s, x);
    }
    m.qs[q].mentions.push_back(i);
    m.q_of[i] = q;
  }
  for (QuestionThing& q : m.qs)
    q.owner = !q.mentions.empty() && std::all_of(q.mentions.begin(), q.mentions.end(),
                          [&](size_t i) { return owner_name(s, s.sentence.things[i]); });
}

// Two things joined as one subject are a thing of their own: the two of a pair, or each of them.
void gather_groups(const ReadingState& s, ThingMap& m) {
  const std::vector<SentenceThing>& things = s.sentence.things;
  for (size_t i = 0; i < things.size(); ++i) {
    if (things[i].kind != ThingKind::Group) continue;
    QuestionThing group;
    group.group = true;
    group.mentions.push_back(i);
    for (size_t k = 0; k < things.size(); ++k)
      if (k != i && m.q_of[k] != kNoThing && things[k].kind != ThingKind::Group && things[k].from >= things[i].from &&
          things[k].to <= things[i].to)
        group.members.push_back(m.q_of[k]);
    m.q_of[i] = m.qs.size();
    m.qs.push_back(std::move(group));
  }
}

void pronouns_are_their_things(const ReadingState& s, ThingMap& m) {
  for (size_t i = 0; i < s.sentence.things.size(); ++i)
    if (s.sentence.things[i].kind == ThingKind::Pronoun)
      if (const size_t r = thing_referred_to(s.sentence, i); r != kNoThing) m.q_of[i] = m.q_of[r];
}

// With the things "and" joins to it ("Mizar and Alcor") and what a part asked about is of ("the atmosphere of Mars").
void mark_asked_things(const ReadingState& s, ThingMap& m) {
  const std::span<const Token> t = s.tokens;
  const SentenceStructure& st = s.sentence;
  if (st.object == kNoThing || m.q_of[st.object] == kNoThing) return;
  m.qs[m.q_of[st.object]].object = true;
  const SentenceThing& o = st.things[st.object];
  for (size_t i = st.object + 1, end = o.to;
       i < st.things.size() && end + 1 == st.things[i].from && t[end].lower == "and"sv && m.q_of[i] != kNoThing;
       end = st.things[i].to, ++i)
    m.qs[m.q_of[i]].object = true;
  if (!m.qs[m.q_of[st.object]].part || o.to + 1 >= t.size() || t[o.to].lower != "of"sv) return;
  for (size_t i = 0; i < st.things.size(); ++i)
    if (st.things[i].from >= o.to + 1 && st.things[i].from <= o.to + 2 && m.q_of[i] != kNoThing) {
      m.qs[m.q_of[i]].object = true;
      return;
    }
}

void link_parts_of_things(const ReadingState& s, ThingMap& m) {
  for (const ThingRelation& r : s.sentence.relations) {
    // (A thing the link relates to itself plays no part: "around Jupiter at 1.0e6 km from Jupiter's centre".)
    if (r.before != kNoThing && r.after != kNoThing && m.q_of[r.before] != kNoThing &&
        m.q_of[r.before] == m.q_of[r.after])
      continue;
    if (r.before != kNoThing && m.q_of[r.before] != kNoThing && r.before_role != LinkRole::None)
      m.qs[m.q_of[r.before]].roles.push_back(r.before_role);
    if (r.after != kNoThing && m.q_of[r.after] != kNoThing && r.after_role != LinkRole::None)
      m.qs[m.q_of[r.after]].roles.push_back(r.after_role);
  }
}

// "to Jupiter", "out to Neptune".
bool destination_of_departure(const ReadingState& s, const SentenceThing& x) {
  const size_t before = article_start(s.tokens, x.from);
  return before > 0 && leads_to_destination(s, before - 1);
}

// "its mass", "the mass of ...", "the planet radius"; not what it is measured from nor "perpendicular to".
size_t thing_of_naming_words(const ReadingState& s, const ThingMap& m, const PlacedValue& p) {
  const std::span<const Token> t = s.tokens;
  size_t named = kNoThing;
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    if (x.from < p.naming.first || x.to > p.naming.second || x.kind == ThingKind::Group || m.q_of[i] == kNoThing ||
        measured_from(t, x.from) || destination_of_departure(s, x))
      continue;
    const bool possessive = possessive_owner(t, x.to - 1).has_value() || is_possessive_determiner(t[x.from].lower) ||
                            (x.to < t.size() && t[x.to].raw == "'"sv);
    const size_t before = article_start(t, x.from, p.naming.first);
    const bool of = before > p.naming.first &&
                    (t[before - 1].lower == "of"sv ||
                     (t[before - 1].lower == "to"sv && before > p.naming.first + 1 &&
                      !is_relational_word(t[before - 2].folded)));
    const bool compound = x.kind == ThingKind::Word && x.to < p.naming.second && t[x.to].kind == TokenKind::Word &&
                          !is_connector_word(t[x.to].bare);
    if (possessive || of || compound) named = i;
  }
  return named;
}

bool held_by_thing_of_naming_words(const ReadingState& s, ThingMap& m, size_t v, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  const PlacedValue& p = s.sentence.values[v];
  const size_t named = thing_of_naming_words(s, m, p);
  if (named == kNoThing) return false;
  const SentenceThing& x = s.sentence.things[named];
  Holding h{v, m.q_of[named], true, kNoThing, false, v};
  h.relates = x.kind == ThingKind::Word && possessive_owner(t, x.to - 1) && meaning_relates_to(s, in, x.word);
  h.body_possessive = (possessive_owner(t, x.to - 1) || (x.to < t.size() && t[x.to].raw == "'"sv)) &&
                      std::none_of(t.begin() + std::ptrdiff_t(x.to), t.begin() + std::ptrdiff_t(p.naming.second),
                                   [](const Token& w) {
                                     return w.kind == TokenKind::Word &&
                                            thing_sort_of(w.folded) == ThingSort::Orbit;
                                   });
  m.holdings.push_back(h);
  return true;
}

// "whose latitude": the thing before "whose", or one the asking words imply ("the altitude of a star ... whose").
bool held_by_thing_before_whose(const ReadingState& s, ThingMap& m, size_t v, const InputSpec&) {
  const std::span<const Token> t = s.tokens;
  const PlacedValue& p = s.sentence.values[v];
  if (p.owner != kNoThing || p.naming.first == 0 || t[p.naming.first - 1].lower != "whose"sv) return false;
  size_t j = p.naming.first - 1;
  while (j > 0 && !is_sentence_end(t[j - 1])) {
    if (const PlacedValue* before = placed_value(s, j - 1)) j = before->begin;  // a value between them
    else if (t[j - 1].kind != TokenKind::Word || is_fixed_word(t[j - 1])) --j;
    else break;
  }
  size_t thing = kNoThing;
  for (size_t i = 0; i < s.sentence.things.size() && j > 0; ++i)
    if (s.sentence.things[i].from < j && s.sentence.things[i].to >= j && m.q_of[i] != kNoThing) thing = i;
  if (thing != kNoThing) {
    m.holdings.push_back({v, m.q_of[thing], true, kNoThing, false, v});
    return true;
  }
  if (j == 0 || t[j - 1].kind != TokenKind::Word) return false;
  const std::string word = possessive_owner(t, j - 1).value_or(t[j - 1].folded);
  if (thing_sort_of(word) == ThingSort::Unknown && !is_thing_word(s, word)) return false;
  QuestionThing implied;
  implied.word = word;
  implied.sort = thing_sort_of(word);
  m.qs.push_back(std::move(implied));
  m.holdings.push_back({v, m.qs.size() - 1, true, kNoThing, false, v});
  return true;
}

bool led_by_and(const ReadingState& s, size_t v) {
  const PlacedValue& p = s.sentence.values[v];
  for (size_t j = p.lead.first; j < p.lead.second; ++j)
    if (s.tokens[j].lower == "and"sv) return true;
  return false;
}

// "the lens has M = ..., D_l = ... and D_s = ..."; "a planet with Rp = ..., Rs = ..." may go on past it.
bool listed_value_is_owners(const ReadingState& s, size_t v, size_t opener) {
  const std::vector<PlacedValue>& values = s.sentence.values;
  if (values[opener].tie != OwnerTie::Verb) return false;
  bool coordinated = false;  // an "and" leads to this value or a later one of the list
  for (size_t u = v; u < values.size() && (u == v || values[u].tie == OwnerTie::Listed) && !coordinated; ++u)
    coordinated = led_by_and(s, u);
  bool closed = false;  // an "and" led to an earlier one: the list ended there
  for (size_t u = opener + 1; u < v && !closed; ++u) closed = led_by_and(s, u);
  return coordinated && !closed;
}

// The link's subject or implied thing ("an orbit around Earth with r"); for an observer, only an orbit's value.
void link_subject_may_hold(const ReadingState& s, ThingMap& m, Holding& h) {
  const SentenceStructure& st = s.sentence;
  for (size_t ri = 0; ri < st.relations.size(); ++ri) {
    const ThingRelation& r = st.relations[ri];
    // (What the central body moves about shares no orbit of the capability's with it.)
    if (r.after == kNoThing || m.q_of[r.after] != h.thing || r.at >= st.values[h.value].begin ||
        (r.before != kNoThing && m.q_of[r.before] == kNoThing) || r.after_role == LinkRole::Elsewhere)
      continue;
    size_t own_from = r.at;  // where the other's own values would begin
    if (r.before != kNoThing) {
      h.alternative = m.q_of[r.before];
      own_from = st.things[r.before].to;
    } else {
      if (m.link_subject[ri] == kNoThing) {
        m.link_subject[ri] = m.qs.size();
        m.qs.emplace_back();
      }
      h.alternative = m.link_subject[ri];
      while (own_from > 0 && !is_sentence_end(s.tokens[own_from - 1])) --own_from;
    }
    h.only_orbit = r.after_role == LinkRole::Observer ||
                   std::any_of(st.values.begin(), st.values.end(),
                               [&](const PlacedValue& u) { return u.begin >= own_from && u.end <= r.at; });
  }
}

// The owner a verb, link, mark or list gives holds it; a group that is no pair, as each of its things.
bool held_by_owner(const ReadingState& s, ThingMap& m, size_t v, const InputSpec& in) {
  const PlacedValue& p = s.sentence.values[v];
  if (p.owner == kNoThing || p.tie == OwnerTie::None) return false;
  const size_t q = m.q_of[p.owner];
  if (q == kNoThing) return true;
  if (m.qs[q].group && std::none_of(s.things->things.begin(), s.things->things.end(),
                                    [](const CapabilityThing& x) { return x.sort == ThingSort::Pair; })) {
    if (const size_t orbit = orbit_lying_at(s, m, q, p.number, in); orbit != kNoThing) {
      m.holdings.push_back({v, orbit, true, kNoThing, true, v});
      return true;
    }
    for (const size_t member : m.qs[q].members)
      m.holdings.push_back({v, member, p.tie != OwnerTie::Listed, kNoThing, true, v});
    return true;
  }
  size_t opener = v;
  while (opener > 0 && s.sentence.values[opener].tie == OwnerTie::Listed) --opener;
  Holding h{v, q, p.tie != OwnerTie::Listed || listed_value_is_owners(s, v, opener)};
  h.opener = opener;
  if (p.tie == OwnerTie::Link || p.tie == OwnerTie::Listed) link_subject_may_hold(s, m, h);
  m.holdings.push_back(h);
  return true;
}

// Whoever measures a value may not hold it ("an observer measures p", "a telescope at the L2 point measures p",
// "an astronaut aboard the ISS measures p"): an observer, an instrument or a craft, or a place one measures from,
// where no thing of the capability of that very sort holds the value's input. It holds none of it.
bool measured_by_whoever_observes(const ReadingState& s, ThingMap&, size_t v, const InputSpec& in) {
  static constexpr auto kMeasuring =
      word_list("measure", "measures", "measured", "observe", "observes", "observed", "detect", "detects", "detected",
                "record", "records", "recorded", "find", "finds", "found", "see", "sees", "saw", "obtain", "obtains",
                "obtained", "determine", "determines", "determined");
  static constexpr auto kPlacing = word_list("at", "aboard", "on", "from", "in", "near");
  const std::span<const Token> t = s.tokens;
  const PlacedValue& p = s.sentence.values[v];
  if (p.owner == kNoThing || p.tie != OwnerTie::Verb) return false;
  const SentenceThing& x = s.sentence.things[p.owner];
  if (x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group ||
      std::none_of(t.begin() + std::ptrdiff_t(x.to), t.begin() + std::ptrdiff_t(std::max(x.to, p.begin)),
                   [](const Token& w) { return kMeasuring.contains(w.lower); }))
    return false;
  ThingSort sort = sentence_thing_sort(s, x);
  const size_t at = article_start(t, x.from);
  if (!is_known_kind(sort) && at > 0 && kPlacing.contains(t[at - 1].lower)) sort = ThingSort::Observer;
  static constexpr SortSet kMeasurers = sort_bit(ThingSort::Observer) | sort_bit(ThingSort::Instrument) |
                                        sort_bit(ThingSort::Component) | sort_bit(ThingSort::Craft) |
                                        sort_bit(ThingSort::Eye);
  const size_t of = input_thing(s, in);
  if (!sort_in(kMeasurers, sort) || of == kNoCapabilityThing) return false;
  const CapabilityThings& caps = *s.things;
  for (size_t c = 0; c < caps.things.size(); ++c)
    if (caps.things[c].sort == sort && thing_holds(caps, c, of)) return false;
  return true;
}

// The first rule that decides, whether a thing holds the value or none, gives it.
using HoldingRule = bool (*)(const ReadingState&, ThingMap&, size_t, const InputSpec&);
constexpr HoldingRule kHoldingRules[] = {held_by_thing_of_naming_words, held_by_thing_before_whose,
                                         measured_by_whoever_observes, held_by_owner};

void gather_holdings(const ReadingState& s, ThingMap& m) {
  for (size_t v = 0; v < s.sentence.values.size(); ++v) {
    const InputSpec* in = s.value_of[s.sentence.values[v].number];
    if (in == nullptr || !is_numeric_type(in->type) || !s.bound.contains(in->symbol)) continue;
    first_decision(kHoldingRules, s, m, v, *in);
  }
}

bool only_place_words(std::span<const Token> t, size_t from, size_t to) {
  for (size_t j = from; j < to; ++j)
    if (t[j].kind != TokenKind::Word || !(is_article(t[j]) || t[j].lower == "in"sv || t[j].lower == "on"sv ||
                                          is_part_sort(thing_sort_of(t[j].folded))))
      return false;
  return true;
}

// "M = 1000 kg in orbit around the Earth": what orbits the Earth holds it.
void hold_values_before_links(const ReadingState& s, ThingMap& m) {
  const SentenceStructure& st = s.sentence;
  for (const ThingRelation& r : st.relations) {
    if (r.before_role == LinkRole::None) continue;
    for (size_t v = 0; v < st.values.size(); ++v) {
      const PlacedValue& p = st.values[v];
      const InputSpec* in = s.value_of[p.number];
      if (in == nullptr || !s.bound.contains(in->symbol) || p.end > r.at ||
          std::any_of(m.holdings.begin(), m.holdings.end(), [&](const Holding& h) { return h.value == v; }) ||
          !only_place_words(s.tokens, p.end, r.at))
        continue;
      QuestionThing implied;
      implied.roles.push_back(r.before_role);
      m.qs.push_back(std::move(implied));
      Holding h{v, m.qs.size() - 1, true, kNoThing, false, v};
      h.quote_to = r.after != kNoThing ? st.things[r.after].to : r.at + 1;
      m.holdings.push_back(h);
    }
  }
}

}  // namespace

size_t pair_word_in(std::span<const Token> t, size_t from, size_t to) {
  static constexpr auto kPairWords = word_list("binary", "double");
  while (from < to && !kPairWords.contains(t[from].lower))
    ++from;
  return from;
}

size_t thing_of_value(const ReadingState& s, const Holding& h) {
  return input_thing(s, *s.value_of[s.sentence.values[h.value].number]);
}

// Two things as one, or a plural, may be the pair.
bool may_be(const CapabilityThings& caps, const QuestionThing& q, size_t c) {
  const CapabilityThing& x = caps.things[c];
  if (x.sort == ThingSort::Pair && (q.group || (q.plural && x.word == q.word))) return true;
  // (A body said as the owner of what the capability speaks of says which one it is: "the Sun's corona".)
  if (!thing_fits_in(caps, c, q.sort, q.word) && !(q.owner && thing_fits(x, q.sort, q.word))) return false;
  if (q.label && x.label != q.label &&
      std::any_of(caps.things.begin(), caps.things.end(), [](const CapabilityThing& y) { return y.label; }))
    return false;
  if (q.central_word && !x.central && has_central_body(caps.things))
    return false;
  // (A body asked about is seen, not the observer: "the culmination altitude of Jupiter".)
  if (q.object && x.sort == ThingSort::Observer && is_known_kind(q.sort) && q.sort != ThingSort::Observer) return false;
  // (Where the capability has no observer, the place a thing is seen from is none of its things.)
  for (const LinkRole role : q.roles)
    if (capability_plays(caps, role) ? !plays(caps, c, role) : role == LinkRole::Observer || role == LinkRole::Elsewhere)
      return false;
  return true;
}

namespace {

size_t question_thing_at(const ReadingState& s, const ThingMap& m, size_t j) {
  for (size_t i = 0; i < s.sentence.things.size(); ++i)
    if (s.sentence.things[i].from <= j && j < s.sentence.things[i].to && m.q_of[i] != kNoThing) return m.q_of[i];
  return kNoThing;
}

void mark_thing_of_asked_words(const ReadingState& s, ThingMap& m) {
  m.asked_word = asked_thing_word(s);
  if (!m.asked_word) return;
  if (const size_t q = question_thing_at(s, m, *m.asked_word); q != kNoThing) m.qs[q].object = true;
}

// "seen from a quasar" is doubted, "seen from Io" not, unless the results are as seen from here.
void observer_placed_elsewhere(ReadingState& s, const ThingMap& m) {
  const CapabilityThings& caps = *s.things;
  if (capability_plays(caps, LinkRole::Observer)) return;
  const bool from_here = std::any_of(caps.things.begin(), caps.things.end(),
                                     [](const CapabilityThing& x) { return x.sort == ThingSort::Universe; });
  for (const ThingRelation& r : s.sentence.relations) {
    if (r.after_role != LinkRole::Observer || r.after == kNoThing || m.q_of[r.after] == kNoThing) continue;
    const ThingSort sort = m.qs[m.q_of[r.after]].sort;
    const bool stands = !is_known_kind(sort) || sort == ThingSort::Observer || sort == ThingSort::Planet ||
                        sort == ThingSort::SmallBody || sort == ThingSort::Craft || sort == ThingSort::Star;
    if (stands && !from_here) continue;
    add_doubt(s, in_quotes(s.tokens, r.at, s.sentence.things[r.after].to) +
                     " places the observer elsewhere, and this capability gives what is seen from here");
    give_role(s, r.at, s.sentence.things[r.after].to, TokenRole::Doubted);
  }
}

// A setting only where it may be none of the others, which are in it.
void list_candidates(const ReadingState& s, ThingMap& m) {
  const CapabilityThings& caps = *s.things;
  for (QuestionThing& q : m.qs) {
    for (size_t c = 0; c < caps.things.size(); ++c)
      if (may_be(caps, q, c)) q.candidates.push_back(c);
    if (std::any_of(q.candidates.begin(), q.candidates.end(), [&](size_t c) { return !caps.things[c].setting; }))
      std::erase_if(q.candidates, [&](size_t c) { return caps.things[c].setting; });
  }
}

// Of a sort it takes, two of a pair, or one beside the other ("a telescope ... compared with one").
bool subject_speaks_of(const CapabilityThings& caps, ThingSort sort, const std::string& folded, bool two,
                       bool beside_other) {
  if (subject_takes(caps, sort) || (two && subject_takes(caps, ThingSort::Pair))) return true;
  if (!beside_other || caps.things[0].sort != ThingSort::Pair) return false;
  for (size_t c = 1; c < caps.things.size(); ++c)
    if (caps.things[c].whole == 0 && thing_fits_in(caps, c, sort, folded)) return true;
  return false;
}

// "Sirius A", "Alpha Centauri B": one star of two, which names the two.
bool names_component(std::span<const Token> t, const SentenceThing& x) {
  const std::string& last = t[x.to - 1].raw;
  if (x.kind != ThingKind::Name || x.to - x.from < 2 || last.size() != 1 || last[0] < 'A' || last[0] > 'Z') return false;
  // (A galaxy's name may end in its letter: "Virgo A".)
  const std::optional<KnownObject> o = known_object_at(t, x.from);
  return !o || o->end != x.to;
}

// "a double star", "the binary Sirius", or a multiple star's name ("61 Cygni"), which is a star too.
enum class PairSaid : uint8_t { None, ByName, ByWord };
PairSaid said_as_pair(std::span<const Token> t, const SentenceThing& x) {
  if (const size_t from = x.from > 0 ? x.from - 1 : 0; pair_word_in(t, from, x.to) < x.to) return PairSaid::ByWord;
  std::string name = to_lower_full(written_text(t, x.from, x.to));
  if (name.ends_with("'s")) name.resize(name.size() - 2);
  return x.kind == ThingKind::Name && is_multiple_star(name) ? PairSaid::ByName : PairSaid::None;
}

// Two things as one that may be stars ("object 1 and object 2"; not two telescopes), or any body, a pair too.
bool speaks_of_two_stars(const CapabilityThings& caps) {
  if (caps.things[0].sort != ThingSort::Pair) return sort_in(caps.takes, ThingSort::Pair);
  for (size_t c = 1; c < caps.things.size(); ++c)
    if (caps.things[c].whole == 0 && thing_fits_in(caps, c, ThingSort::Star, "star")) return true;
  return false;
}

// "Mizar and Alcor", "Sirius A ... and its companion": q, asked about, is then the other.
bool other_of_pair_named(const ReadingState& s, const ThingMap& m, size_t q) {
  const CapabilityThings& caps = *s.things;
  if (caps.things[0].sort != ThingSort::Pair) return false;
  for (size_t o = 0; o < m.qs.size(); ++o) {
    if (o == q || m.qs[o].mentions.empty() || m.qs[o].group || m.qs[o].part) continue;
    for (size_t c = 1; c < caps.things.size(); ++c)
      if (caps.things[c].whole == 0 && !is_part_sort(caps.things[c].sort) &&
          thing_fits_in(caps, c, m.qs[o].sort, m.qs[o].word))
        return true;
  }
  return false;
}

}  // namespace

std::string with_article(std::string_view word) {
  const bool vowel = !word.empty() && std::string_view("aeiouAEIOU").find(word[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(word);
}

// What the capability speaks of, or that its formula does not hold ("the universe" of a Doppler shift).
void doubt_asked_of_another_sort(ReadingState& s, size_t from, size_t to) {
  const CapabilityThing& subject = s.things->things[0];
  add_doubt(s, "the question asks about " + in_quotes(s.tokens, from, to) +
                   (subject.sort != ThingSort::Any && sort_in(s.things->takes, subject.sort)
                        ? ", and this capability speaks of " + capability_thing_text(subject)
                        : ", and this capability's formula does not hold for it"));
}

namespace {

// Where the capability speaks of no star, the sort to write an unknown name as.
std::optional<std::string_view> sort_of_unknown_name(const ReadingState& s, const QuestionThing& thing,
                                                     const SentenceThing& x) {
  if (x.kind != ThingKind::Name || thing.sort != ThingSort::Unknown || !thing.word.empty()) return std::nullopt;
  // (Written after its sort's word, which the capability's own words may hold: "the scale height of the planet X".)
  if (x.from > 0 && is_known_kind(thing_sort_of(s.tokens[x.from - 1].folded))) return std::nullopt;
  return sort_asked_of_a_name(*s.things);
}

void doubt_kind_not_known(ReadingState& s, const SentenceThing& x, std::string_view sort) {
  const std::string name = written_text(s.tokens, x.from, x.to), word(sort);
  add_doubt(s, "the question names '" + name + "', whose kind is not known: if it is " + with_article(word) +
                   ", write 'the " + word + " " + name + "'");
}

// "the galaxy Omega Centauri": a star cluster or a nebula the lists know lies within our own galaxy.
bool galaxy_word_before_cluster(std::string_view word, ThingSort known) {
  static constexpr auto kGalaxyWords = word_list("galaxy", "quasar", "blazar");
  return kGalaxyWords.contains(word) && (known == ThingSort::StarCluster || known == ThingSort::Nebula);
}

// "the star Andromeda", "the galaxy Vega": the doubt says what it is.
void name_called_another_sort(ReadingState& s) {
  const auto deep_sky = [](ThingSort x) {
    return x == ThingSort::Galaxy || x == ThingSort::Nebula || x == ThingSort::StarCluster;
  };
  const auto sky_body = [](ThingSort x) {
    return x == ThingSort::Star || x == ThingSort::Planet || x == ThingSort::SmallBody;
  };
  const std::span<const Token> t = s.tokens;
  for (const SentenceThing& name : s.sentence.things) {
    if (name.kind != ThingKind::Name || name.from == 0 || t[name.from - 1].kind != TokenKind::Word) continue;
    const std::string& word = t[name.from - 1].folded;
    const ThingSort said = thing_sort_of(word), known = name_sort(t, name);
    if (!(deep_sky(said) && sky_body(known)) && !(sky_body(said) && deep_sky(known)) &&
        !galaxy_word_before_cluster(word, known))
      continue;
    const std::optional<KnownObject> object = known_object_at(t, name.from);
    const std::optional<Designation> d = designation_at(t, name.from);
    const std::string_view what = object && object->end == name.to ? object->what
                                  : d && !d->what.empty()            ? d->what
                                                                     : sort_name(known);
    add_doubt(s, in_quotes(t, name.from, name.to) + " is " + with_article(what) + ", not " + with_article(word));
  }
}

// Not "the critical density of the Sun", but "the Sun's corona": else doubted.
void object_of_another_sort(ReadingState& s, ThingMap& m) {
  for (size_t q = 0; q < m.qs.size(); ++q) {
    QuestionThing& thing = m.qs[q];
    if (!thing.object || thing.mentions.empty()) continue;
    const SentenceThing& x = s.sentence.things[thing.mentions.front()];
    const SentenceThing* owned = thing_owned_by(s, x);
    const bool one_of_two = std::any_of(thing.roles.begin(), thing.roles.end(),
                                        [](LinkRole r) { return r == LinkRole::First || r == LinkRole::Second; });
    const bool two = thing.label || thing.plural || (x.kind == ThingKind::Word && counted_two(s, x.to - 1)) ||
                     names_component(s.tokens, x);
    // (A pair's word is no one star; a multiple star's name is one where no two are spoken of.)
    const PairSaid pair = said_as_pair(s.tokens, x);
    if (pair != PairSaid::None && speaks_of_two_stars(*s.things)) continue;
    const std::optional<std::string_view> unknown = owned == nullptr ? sort_of_unknown_name(s, thing, x) : std::nullopt;
    if (!unknown && (owned != nullptr ? subject_takes(*s.things, thing_sort_of(owned->word))
                                      : pair != PairSaid::ByWord &&
                                            subject_speaks_of(*s.things, thing.sort, thing.word, two,
                                                              one_of_two || other_of_pair_named(s, m, q))))
      continue;
    // ("... orbits a star. What is its luminosity?" asks of no thing; the values stay with their holders.)
    const size_t asked = s.sentence.object;
    if (!unknown && asked != kNoThing && m.q_of[asked] == q && s.sentence.things[asked].kind == ThingKind::Pronoun) {
      thing.object = false;
      continue;
    }
    // (A name whose kind is not known may yet be what the capability speaks of: it keeps what it holds.)
    if (unknown) {
      doubt_kind_not_known(s, x, *unknown);
      continue;
    }
    thing.candidates.clear();
    doubt_asked_of_another_sort(s, x.from, x.to);
    m.unfit_objects.push_back(q);
  }
}

// By its meaning's word ("a telescope with f") or a role noun naming it ("its parent star"): no second thing.
bool names_thing_of_value(const ReadingState& s, const QuestionThing& thing, const Holding& h) {
  const size_t of = thing_of_value(s, h);
  if (of == kNoCapabilityThing || thing.word.empty()) return false;
  if (thing.word == s.things->things[of].word) return true;
  const std::optional<RoleNoun> noun = role_noun(thing.word);
  return noun && noun->alone != LinkRole::None && plays(*s.things, of, noun->alone);
}

// "the luminosity of a star with R and a star with T": two; "Luminosity of a star: a star has R": one.
bool another_said_beside_asked(const ReadingState& s, size_t asked, const QuestionThing& thing) {
  static constexpr auto kAnew = word_list("a", "an", "one", "another");
  if (thing.mentions.empty() || asked < s.after_title) return false;
  const std::span<const Token> t = s.tokens;
  const size_t article = article_start(t, asked);
  const SentenceThing& x = s.sentence.things[thing.mentions.front()];
  if (thing.sort != thing_sort_of(t[asked].folded) || article == asked || !kAnew.contains(t[article].lower) ||
      !kAnew.contains(t[x.from].lower) || x.from < asked)
    return false;
  // (Said anew in a later sentence too: "What is the luminosity of a star with R? Another star has T.")
  return t[x.from].lower == "another"sv || (x.from > 0 && t[x.from - 1].lower == "to"sv) ||
         std::none_of(t.begin() + std::ptrdiff_t(asked), t.begin() + std::ptrdiff_t(x.from), is_sentence_end);
}

// "a star, the Sun,", "a star named Vega": the name says which the asked word is.
bool name_apposed_to(const ReadingState& s, size_t asked, const QuestionThing& thing) {
  static constexpr auto kNaming = word_list("named", "called");
  return std::any_of(thing.mentions.begin(), thing.mentions.end(), [&](size_t i) {
    const size_t from = s.sentence.things[i].from;
    if (from <= asked) return false;
    for (size_t j = asked + 1; j < from; ++j)
      if (!(s.tokens[j].raw == ","sv || s.tokens[j].raw == "("sv || is_article(s.tokens[j]) ||
            (s.tokens[j].kind == TokenKind::Word && kNaming.contains(s.tokens[j].lower))))
        return false;
    return true;
  });
}

// "The Sun has T. What is the luminosity of a star with R?": a star said anew is not a named one of its sort.
bool named_beside_asked_anew(const ReadingState& s, size_t asked, const QuestionThing& thing) {
  static constexpr auto kAnew = word_list("a", "an", "another");
  const size_t article = article_start(s.tokens, asked);
  return thing.word.empty() && !thing.mentions.empty() && asked >= s.after_title && article != asked &&
         kAnew.contains(s.tokens[article].lower) && is_known_kind(thing.sort) &&
         thing.sort == thing_sort_of(s.tokens[asked].folded) &&
         s.sentence.things[thing.mentions.front()].kind == ThingKind::Name && !name_apposed_to(s, asked, thing);
}

// "the Schwarzschild radius of a black hole" keeps the one place: a second thing's values are refused.
void asked_word_keeps_place(ReadingState& s, ThingMap& m) {
  // (A setting holds what is in it: "a plasma at an electron temperature of T".)
  if (!m.asked_word || question_thing_at(s, m, *m.asked_word) != kNoThing || s.things->things.size() != 1 ||
      s.things->things[0].setting)
    return;
  const std::string asked = s.tokens[*m.asked_word].folded;
  const ThingSort sort = thing_sort_of(asked);
  if (sort == ThingSort::Unknown || !thing_fits_in(*s.things, 0, sort, asked)) return;
  for (size_t q = 0; q < m.qs.size(); ++q) {
    const QuestionThing& thing = m.qs[q];
    const bool named = named_beside_asked_anew(s, *m.asked_word, thing);
    if (thing.part || thing.object || (thing.word.empty() && !named) || !thing.holds) continue;
    const std::optional<RoleNoun> noun = role_noun(thing.word);
    const bool anew = named || another_said_beside_asked(s, *m.asked_word, thing);
    if (anew) {
      const SentenceThing& x = s.sentence.things[thing.mentions.front()];
      add_doubt(s, in_quotes(s.tokens, article_start(s.tokens, *m.asked_word), *m.asked_word + 1) + " and " +
                       in_quotes(s.tokens, x.from, x.to) + " are two things, and this capability speaks of one: " +
                       capability_thing_text(s.things->things[0]));
    } else if (thing.word == asked || (noun ? !noun->other_of_pair : thing.sort == sort)) {
      continue;
    }
    for (const Holding& h : m.holdings)
      if (h.thing == q && h.strict && (anew || !names_thing_of_value(s, thing, h))) refuse(s, m, h);
  }
}

// The values a thing asked about kept, and those kept by a thing of a known sort that may hold them.
void mark_values_held_by_asked(ReadingState& s, const ThingMap& m) {
  s.held_by_asked.assign(s.sentence.values.size(), 0);
  s.held_rightly.assign(s.sentence.values.size(), 0);
  for (const Holding& h : m.holdings) {
    if (!h.strict || m.refused[h.value] || h.thing == kNoThing) continue;
    if (m.qs[h.thing].object) s.held_by_asked[h.value] = 1;
    const size_t of = thing_of_value(s, h);
    const QuestionThing& holder = m.qs[h.thing];
    if (of != kNoCapabilityThing && holder.sort != ThingSort::Unknown && may_hold_value(*s.things, holder, of))
      s.held_rightly[h.value] = 1;
  }
}

// The one it may be, else the subject where it is asked about and may be it ("Transit depth of WASP 12 b:").
size_t place_left_open(const QuestionThing& q) {
  if (q.candidates.size() == 1) return q.candidates.front();
  if (q.object && std::find(q.candidates.begin(), q.candidates.end(), size_t{0}) != q.candidates.end()) return 0;
  return kNoCapabilityThing;
}

// "Mizar and Alcor", "an orbit" of two orbits, or "a parking orbit with r1".
bool named_though_open(const CapabilityThings& caps, const QuestionThing& q) {
  const auto same_word = [&](size_t c) { return !q.word.empty() && caps.things[c].word == q.word; };
  return !q.candidates.empty() &&
         ((q.object && std::all_of(q.candidates.begin(), q.candidates.end(),
                                   [&](size_t c) { return is_thing_within(caps, c, 0); })) ||
          std::all_of(q.candidates.begin(), q.candidates.end(), same_word) ||
          (q.holds && is_known_kind(q.sort) && std::any_of(q.candidates.begin(), q.candidates.end(), same_word)));
}

// By the subject, a link, its sort or word, or "the planet has M" where M is the central body's.
bool named_where_placed(const CapabilityThings& caps, const QuestionThing& q, size_t c) {
  return (q.object && is_thing_within(caps, c, 0)) ||
         std::any_of(q.roles.begin(), q.roles.end(), [&](LinkRole role) { return capability_plays(caps, role); }) ||
         (q.sort == caps.things[c].sort && is_known_kind(q.sort)) || q.word == caps.things[c].word ||
         (q.holds && is_known_kind(q.sort));
}

void name_placed_things(ReadingState& s, const ThingMap& m) {
  s.thing_named.assign(s.sentence.things.size(), 0);
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    if (m.q_of[i] == kNoThing) continue;
    const QuestionThing& q = m.qs[m.q_of[i]];
    if (s.thing_map[i] == kNoCapabilityThing) s.thing_map[i] = place_left_open(q);
    s.thing_named[i] = s.thing_map[i] == kNoCapabilityThing ? named_though_open(*s.things, q)
                                                            : named_where_placed(*s.things, q, s.thing_map[i]);
  }
}

// The doubt about an object of another sort says all there is of its words; its values stay.
void place_words_of_unfit_objects(ReadingState& s, const ThingMap& m) {
  for (const size_t q : m.unfit_objects)
    for (const size_t i : m.qs[q].mentions)
      std::fill_n(s.placed_words.begin() + std::ptrdiff_t(s.sentence.things[i].from),
                  s.sentence.things[i].to - s.sentence.things[i].from, uint8_t{1});
}

// A title's thing word that is no sentence thing and that the subject does not speak of is doubted.
void title_thing_of_another_sort(ReadingState& s, const ThingMap& m) {
  if (!m.asked_word || question_thing_at(s, m, *m.asked_word) != kNoThing) return;
  const size_t j = *m.asked_word;
  const std::string& folded = s.tokens[j].folded;
  const bool set_beside_another =
      std::any_of(s.sentence.relations.begin(), s.sentence.relations.end(), [](const ThingRelation& r) {
        return r.before_role == LinkRole::First || r.after_role == LinkRole::Second;
      }) || on_first_side_of_comparison(s, j);
  // (A word for a pair before it says two stars: "a double star".)
  const size_t pair = j > 0 && pair_word_in(s.tokens, j - 1, j) < j ? j - 1 : j;
  const bool speaks = pair < j ? speaks_of_two_stars(*s.things)
                               : subject_speaks_of(*s.things, thing_sort_at(s.tokens, j), folded, counted_two(s, j),
                                                   set_beside_another);
  if (!speaks) doubt_asked_of_another_sort(s, pair, j + 1);
  std::fill(s.placed_words.begin() + std::ptrdiff_t(pair), s.placed_words.begin() + std::ptrdiff_t(j) + !speaks, 1);
}

bool names_capability_thing(const ReadingState& s, size_t j) {
  if (s.tokens[j].kind != TokenKind::Word) return false;
  const std::string& folded = s.tokens[j].folded;
  const ThingSort sort = thing_sort_of(folded);
  if (sort == ThingSort::Unknown) return false;
  for (size_t c = 0; c < s.things->things.size(); ++c)
    if (thing_fits_in(*s.things, c, sort, folded)) return true;
  return false;
}

// "Absolute magnitude of a star:", with a body's adjective ("the solar wind").
void place_title_thing_words(const ReadingState& s, std::vector<uint8_t>& placed) {
  const std::optional<size_t> of = title_of(s);
  if (!of) return;
  for (size_t j = *of; j + 1 < s.after_title; ++j) {
    placed[j] = placed[j] || names_capability_thing(s, j);
    for (size_t k = j; placed[j] && k-- > *of && is_body_adjective(s.tokens[k].folded);)
      placed[k] = 1;
  }
}

// A thing word among the asked words likewise ("the luminosity of a star with M_bol").
void place_asked_thing_words(const ReadingState& s, std::vector<uint8_t>& placed) {
  for (size_t j = 0; j < s.tokens.size() && j < s.asked_phrase.size(); ++j)
    if (s.asked_phrase[j]) placed[j] = placed[j] || names_capability_thing(s, j);
}

// "the Debye length of the particles"; not "the Sun's corona" nor "the radial velocity of Vega".
bool in_its_setting(const ReadingState& s, size_t i) {
  if (s.thing_map[i] == kNoCapabilityThing) return false;
  const SentenceThing& x = s.sentence.things[i];
  const CapabilityThing& c = s.things->things[s.thing_map[i]];
  const ThingSort sort = sentence_thing_sort(s, x);
  return c.setting && sort != ThingSort::Unknown && sort != c.sort && x.word != c.word && !owner_name(s, x) &&
         !(is_body_sort(sort) && sort_in(s.things->takes, sort));
}

// Its word, an adjective for its body ("the solar wind"), or a word naming a kind with it ("a black hole").
bool word_of_thing(const ReadingState& s, const SentenceThing& x, size_t j) {
  const std::string w = possessive_owner(s.tokens, j).value_or(s.tokens[j].folded);
  return w == x.word || is_body_adjective(w) ||
         (j + 1 < x.to && (is_subject_thing(w) || thing_sort_of(w) != ThingSort::Unknown));
}

// "the central star", "its parent star": the thing's where it stands on the capability's central thing.
bool central_word_of_thing(const ReadingState& s, size_t i, size_t j) {
  return s.thing_map[i] != kNoCapabilityThing && s.things->things[s.thing_map[i]].central &&
         s.tokens[j].kind == TokenKind::Word && is_central_word(s.tokens[j].lower);
}

// A name's words, a thing's own and central words, all of a linked thing ("lensing a background quasar").
void place_named_thing_words(const ReadingState& s, std::vector<uint8_t>& placed) {
  for (size_t i = 0; i < s.sentence.things.size() && i < s.thing_named.size(); ++i) {
    if (!s.thing_named[i] || in_its_setting(s, i)) continue;
    const SentenceThing& x = s.sentence.things[i];
    const bool whole = x.kind != ThingKind::Word || link_leads_to(s.sentence, i);
    for (size_t j = x.from; j < x.to && j < placed.size(); ++j)
      if (whole || word_of_thing(s, x, j) || central_word_of_thing(s, i, j)) placed[j] = 1;
  }
}

// "two stars", "both stars" (not "each star") are the two a capability of two things speaks of.
void place_count_of_two(const ReadingState& s, std::vector<uint8_t>& placed) {
  if (std::none_of(s.things->things.begin(), s.things->things.end(),
                   [](const CapabilityThing& x) { return x.sort == ThingSort::Pair || x.label; }))
    return;
  for (size_t j = placed.size(); j-- > 1;)
    if (placed[j] && !placed[j - 1] && counts_two(s.tokens[j - 1])) placed[j - 1] = 1;
}

}  // namespace

size_t input_thing(const ReadingState& s, const InputSpec& in) {
  const size_t i = size_t(&in - s.proc.inputs.data());
  return i < s.things->input_thing.size() ? s.things->input_thing[i] : kNoCapabilityThing;
}

bool of_a_body(const ReadingState& s, const InputSpec& in) {
  const size_t of = input_thing(s, in);
  return of != kNoCapabilityThing && is_body_sort(s.things->things[of].sort) && symbol_pieces(in.symbol).size() < 2;
}

ThingSort sentence_thing_sort(const ReadingState& s, const SentenceThing& x) {
  if (x.kind != ThingKind::Word) return name_sort(s.tokens, x);
  for (size_t j = x.from; j < x.to; ++j)
    if (s.tokens[j].folded == x.word) return thing_sort_at(s.tokens, j);
  return thing_sort_of(x.word);
}

bool owner_named_by(const ReadingState& s, size_t token, const InputSpec& in) {
  const PlacedValue* p = placed_value(s, token);
  const SentenceThing* owner = p != nullptr && p->tie != OwnerTie::None ? owner_of(s, *p) : nullptr;
  if (owner == nullptr || owner->kind != ThingKind::Word) return false;
  const size_t c = input_thing(s, in);
  if (c == kNoCapabilityThing) return false;
  const CapabilityThing& thing = s.things->things[c];
  const ThingSort sort = thing_sort_of(owner->word);
  return owner->word == thing.word || (sort == thing.sort && is_known_kind(sort));
}

bool owner_tells_apart(const ReadingState& s, size_t token, const InputSpec& in, const InputSpec& other) {
  return owner_named_or_sorted_by(s, token, in) && !owner_named_or_sorted_by(s, token, other);
}

namespace {

// Past "of" and the pair a thing is of, at tokens[k] ("of a close pair", "of the binary"); k where none is.
size_t past_pair_it_is_of(const ReadingState& s, size_t k, size_t end) {
  const SentenceThing* whole = k < end && s.tokens[k].lower == "of"sv ? thing_beginning_at(s, k + 1, end) : nullptr;
  return whole != nullptr && whole->kind == ThingKind::Word && sentence_thing_sort(s, *whole) == ThingSort::Pair
             ? whole->to
             : k;
}

// "the two components", "the components of the binary": the stars of a pair, where the input is one's of two.
bool components_of_two_stars(const ReadingState& s, size_t from, size_t end, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  size_t k = after_articles(t, from, end);
  if (k < end && counts_two(t[k])) ++k;
  if (k >= end || t[k].folded != "component"sv || t[k].lower == t[k].folded) return false;
  k = past_pair_it_is_of(s, k + 1, end);
  const size_t c = input_thing(s, in);
  return k == end && c != kNoCapabilityThing && s.things->things[c].sort == ThingSort::Star &&
         s.things->things[c].label.has_value();
}

}  // namespace

bool words_name_an_owner(const ReadingState& s, std::pair<size_t, size_t> words, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  const size_t j = words.first;
  size_t end = words.second;
  while (end > j && t[end - 1].kind == TokenKind::Symbol) --end;
  static constexpr auto kLinks = word_list("for", "of", "at", "in", "on", "with");
  if (j >= end || !kLinks.contains(t[j].lower)) return names_observer_at_earth_place(s, j, end);
  if (names_observer_at_earth_place(s, j, end)) return true;
  const SentenceThing* owner = thing_beginning_at(s, j + 1, end);
  if (owner == nullptr) return components_of_two_stars(s, j + 1, end, in);
  if (owner->kind == ThingKind::Pronoun) return false;
  // A place or a thing it is related to after it ("in Sydney", "on Mauna Kea", "around the Sun").
  size_t k = owner->to;
  static constexpr auto kPlaceLinks = word_list("in", "at", "on", "from");
  if (k < end && (kPlaceLinks.contains(t[k].lower) || links_two_things_at(t, k))) {
    const size_t link = k;
    while (k < end && (k == link || s.sentence.link[k])) ++k;
    const SentenceThing* next = thing_beginning_at(s, k, end);
    if (next == nullptr) return false;
    k = next->to;
  }
  // The pair it is of ("for the two stars of a close pair").
  k = past_pair_it_is_of(s, k, end);
  if (k != end) return false;
  // The input's thing or a whole it is in ("the plasma" for the field's strength); another sort never.
  const size_t c = input_thing(s, in);
  if (c == kNoCapabilityThing) return true;
  // (Where the capability has no observer, one is whose every value is that is measured from here.)
  const auto& things = s.things->things;
  if (sentence_thing_sort(s, *owner) == ThingSort::Observer && !capability_plays(*s.things, LinkRole::Observer) &&
      std::none_of(things.begin(), things.end(), [](const CapabilityThing& x) { return x.sort == ThingSort::Universe; }))
    return true;
  for (size_t x = 0; x < s.things->things.size(); ++x)
    if ((s.things->things[x].setting || is_thing_within(*s.things, c, x)) &&
        thing_fits_in(*s.things, x, sentence_thing_sort(s, *owner), owner->word))
      return true;
  return false;
}

std::string tie_words(const ReadingState& s, const PlacedValue& p, size_t naming_end) {
  const std::span<const Token> t = s.tokens;
  size_t from = p.tie_from;
  while (from < naming_end && t[from].kind == TokenKind::Symbol) ++from;
  while (naming_end > from && t[naming_end - 1].kind == TokenKind::Symbol) --naming_end;
  std::string out = from < naming_end ? written_text(t, from, naming_end) : std::string();
  const SentenceThing* owner = p.owner != kNoThing ? &s.sentence.things[p.owner] : nullptr;
  if (owner != nullptr && owner->to <= from) out = written_text(t, owner->from, owner->to) + " ... " + out;
  return out;
}

namespace {

// Verbs of aim after "to": what a value is for ("to reach", "need to leave with"), not another quantity. Folded.
constexpr auto kAimVerbs = word_list("reach", "attain", "achieve", "leave", "depart", "gain", "get", "have");

// "to reach a hyperbolic excess speed of 3 km/s": the verb is taken where every word of the input's meaning
// names the value it aims at ("to reach a speed of" may be another speed, and stays unread).
void take_words_of_aim(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (const PlacedValue& p : s.sentence.values) {
    const InputSpec* in = s.value_of[p.number];
    if (in == nullptr || !s.bound.contains(in->symbol)) continue;
    size_t from = p.naming.first < p.naming.second ? std::min(p.naming.first, p.begin) : p.begin;
    while (from > 0 && t[from - 1].kind == TokenKind::Word &&
           (is_article(t[from - 1]) || t[from - 1].lower == "with"sv))
      --from;
    // (The verb may open the naming words themselves: "to reach a ...".)
    const size_t verb = from > 0 && kAimVerbs.contains(t[from].folded) ? from : from - 1;
    if (verb < 1 || verb >= p.number || !kAimVerbs.contains(t[verb].folded) || t[verb - 1].lower != "to"sv ||
        s.roles[verb] != TokenRole::None)
      continue;
    StringSet written;
    for (size_t k = verb + 1; k < p.number; ++k)
      if (t[k].kind == TokenKind::Word) written.insert(t[k].folded);
    const std::vector<Token>& meaning = texts_of(s, *in).naming.tokens;
    if (std::all_of(meaning.begin(), meaning.end(), [&](const Token& w) {
          return w.kind != TokenKind::Word || is_fixed_word(w) || written.contains(w.folded);
        }))
      take(s, verb, verb + 1, TokenRole::Fixed);
  }
}

}  // namespace

void map_question_things(ReadingState& s) {
  ThingMap m{.q_of = std::vector<size_t>(s.sentence.things.size(), kNoThing),
             .link_subject = std::vector<size_t>(s.sentence.relations.size(), kNoThing)};
  s.thing_map.assign(s.sentence.things.size(), kNoCapabilityThing);
  // The question's things, and the values each holds.
  gather_question_things(s, m);
  gather_groups(s, m);
  pronouns_are_their_things(s, m);
  mark_asked_things(s, m);
  link_parts_of_things(s, m);
  gather_holdings(s, m);
  hold_values_before_links(s, m);
  mark_thing_of_asked_words(s, m);
  // The capability's things each may be.
  observer_placed_elsewhere(s, m);
  list_candidates(s, m);
  name_called_another_sort(s);
  object_of_another_sort(s, m);
  // Each value to the thing that holds it, or refused where none may (ask_read_holders.cpp); one to one.
  give_values_to_holders(s, m);
  asked_word_keeps_place(s, m);
  values_of_one_owned_beside_its_owner(s, m);
  values_of_another_in_the_universe(s, m);
  body_lengths_in_units_of_distance(s, m);
  optics_lengths_fill_no_focal_length(s, m);
  mark_values_held_by_asked(s, m);
  name_placed_things(s, m);
  s.placed_words = placed_thing_words(s);
  place_words_of_unfit_objects(s, m);
  title_thing_of_another_sort(s, m);
  take_words_of_aim(s);
  s.question_thing = std::move(m.q_of);
}

std::optional<size_t> title_of(const ReadingState& s) {
  for (size_t j = 1; j + 2 < s.after_title; ++j)
    if (s.tokens[j].lower == "of"sv && !of_of_capability_name(s, j)) return j + 1;
  return std::nullopt;
}

std::vector<uint8_t> placed_thing_words(const ReadingState& s) {
  std::vector<uint8_t> placed(s.tokens.size(), 0);
  place_title_thing_words(s, placed);
  place_asked_thing_words(s, placed);
  place_named_thing_words(s, placed);
  place_count_of_two(s, placed);
  return placed;
}

namespace {

// Held rightly and in their sentence ("Vega" of "a planet orbiting Vega, with M_star = ...").
bool value_after_held_rightly(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  for (size_t v = 0; v < s.sentence.values.size() && v < s.held_rightly.size(); ++v) {
    const PlacedValue& p = s.sentence.values[v];
    if (!s.held_rightly[v] || s.value_of[p.number] == nullptr || s.value_of[p.number]->symbol != in.symbol ||
        to > p.begin)
      continue;
    bool same_sentence = true;
    for (size_t j = from; j < p.begin && same_sentence; ++j) same_sentence = !is_sentence_end(s.tokens[j]);
    if (same_sentence) return true;
  }
  return false;
}

}  // namespace

bool link_subject_of_value_held_rightly(const ReadingState& s, size_t from, size_t to, const InputSpec& in,
                                        std::string_view folded) {
  const std::span<const Token> t = s.tokens;
  for (size_t k = from; k < to && k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word || t[k].folded != folded || !thing_word_of(folded)) continue;
    for (const ThingRelation& r : s.sentence.relations)
      if (r.after != kNoThing && r.at > k && value_after_held_rightly(s, from, to, in)) return true;
  }
  return false;
}

std::optional<std::string> thing_of_another_value(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  if (s.thing_map.size() != s.sentence.things.size()) return std::nullopt;
  const std::span<const Token> t = s.tokens;
  const CapabilityThings& caps = *s.things;
  const size_t of = input_thing(s, in);
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    if (x.from < from || x.to > to || x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group) continue;
    // (Nor a link's subject where the value is rightly the other's: "a planet orbiting Vega, with M_star".)
    if (x.kind == ThingKind::Word && link_subject_of_value_held_rightly(s, from, to, in, x.word)) continue;
    // (What a link leads to, "around Mars from r1", or a departure goes to, "to Jupiter", is not what the value is of.)
    if (measured_from(t, x.from) || link_leads_to(s.sentence, i) || destination_of_departure(s, x)) continue;
    const ThingSort sort = sentence_thing_sort(s, x);
    const std::string word = x.kind == ThingKind::Word ? x.word : to_lower_full(written_text(t, x.from, x.to));
    if (x.kind == ThingKind::Word && meaning_relates_to(s, in, x.word)) {
      if (possessive_owner(t, x.to - 1)) return word;
      continue;  // the meaning's own phrase ("the speed perpendicular to the field")
    }
    if (of == kNoCapabilityThing || (is_part_sort(sort) && sort != ThingSort::Component)) continue;
      bool may = false;
    for (size_t c = 0; c < caps.things.size() && !may; ++c)
      may = (s.thing_map[i] == kNoCapabilityThing ? thing_fits_in(caps, c, sort, x.word) : s.thing_map[i] == c) &&
            may_hold(caps, c, of, sort);
    if (!may) return word;
  }
  return std::nullopt;
}

}  // namespace zu::reading
