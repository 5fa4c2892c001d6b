// The question's things mapped one to one onto the capability's things. Each thing the question
// names (a noun phrase, a proper name, a pronoun for what it stands for, the asking sentence's
// object) maps onto the capability's thing that the values it holds belong to, that its sort fits
// and that the links around it give it ("around a star": the central body). A thing whose values
// belong to two things of the capability, and two things of the question that map onto one thing of
// the capability, are refused.
#include <algorithm>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {

namespace {

// One thing of the question, every mention of it together.
struct QuestionThing {
  std::vector<size_t> mentions;  // its things in the sentence structure
  ThingSort sort = ThingSort::Unknown;
  std::string word;  // the folded thing word; empty for a name
  std::optional<int> label;
  bool central_word = false;  // "the central body", "the host star"
  bool part = false;          // "the orbit", "the atmosphere": a part of a body, never a second thing
  bool plural = false;        // "the stars": a pair of them where the capability speaks of two
  bool group = false;         // two things joined as one subject ("the lens and the source")
  std::vector<size_t> members;  // a group's things
  bool object = false;        // what the asking sentence asks about
  std::vector<LinkRole> roles;
  std::vector<size_t> candidates;  // the capability's things it may be
  bool bound = false;              // it holds a value, a link gives it a part, or the question asks about it
  bool holds = false;              // it holds a value the map keeps
};

// A value a thing of the question holds.
struct Holding {
  size_t value;  // in s.sentence.values
  size_t thing;  // the question thing
  bool strict;   // a verb, a link, a mark or its own words give it; not a list that went on
  // The other thing of a link the holder is the object of ("Io orbits Jupiter at r"): it may hold
  // the value instead.
  size_t alternative = kNoThing;
  bool by_owner = true;  // the sentence's owner, not a thing of its naming words or the words after it
  size_t opener = kNoThing;  // the value whose verb or link opens the list it is in
  size_t quote_to = 0;       // for a value the words after it give to a thing: where those words end
  // Its meaning relates the value's quantity to the thing, and the words make it the thing's: another
  // quantity, whatever thing it is.
  bool relates = false;
  // The alternative may hold only a value of their orbit: the link says where the holder sees it from,
  // or the alternative states values of its own before the link ("a lens with D_l = ... in front of").
  bool only_orbit = false;
  // A possessive gives it ("Earth's radius"), and no word of an orbit stands between them: the body's own
  // value, never its orbit's.
  bool body_possessive = false;
};

bool is_possessive_determiner(std::string_view lower) {
  return lower == "its" || lower == "their" || lower == "his" || lower == "her";
}

// The capability's things a link's part lands on; none when the capability has no such thing.
bool plays(const CapabilityThings& things, size_t c, LinkRole role) {
  const CapabilityThing& x = things.things[c];
  switch (role) {
    case LinkRole::Central:
      return x.central;
    case LinkRole::Star:
      return x.central || (x.sort == ThingSort::Star && !x.label);
    case LinkRole::Orbiting:
      return x.orbiting;
    case LinkRole::Planet:
      return x.orbiting || (x.sort == ThingSort::Planet && !x.label);
    case LinkRole::Source:
      return x.word == "source";
    case LinkRole::Lens:
      return x.word == "len";
    case LinkRole::Observer:
      return x.sort == ThingSort::Observer;
    case LinkRole::First:
      return x.label == 1;
    case LinkRole::Second:
      return x.label == 2;
    case LinkRole::Elsewhere:
      return false;
    case LinkRole::None:
      return true;
  }
  return true;
}

// Whether the capability's thing c may hold a value of its thing `of`: its own, one of its parts',
// a setting holds any, and either body of a star and its planet holds their orbit's.
bool holds(const CapabilityThings& things, size_t c, size_t of) {
  if (of == kNoCapabilityThing || things.things[c].setting) return true;
  if (is_thing_within(things, of, c)) return true;
  return of == things.shared_orbit && (things.things[c].central || things.things[c].orbiting);
}

// Whether a thing of the question of this sort, being the capability's thing c, may hold a value
// of thing `of`: a part of an instrument ("the objective") its instrument's own values alone.
bool may_hold(const CapabilityThings& things, size_t c, size_t of, ThingSort sort) {
  if (sort == ThingSort::Component) return of == c || of == kNoCapabilityThing;
  return holds(things, c, of);
}

// Whether the noun phrase that tokens[at] begins is what a quantity is measured from: "from" opens
// the phrase it is in ("distance from the centre of the central body").
bool measured_from(std::span<const Token> t, size_t at) {
  for (size_t j = at; j > 0 && at - j < 12; --j) {
    const Token& w = t[j - 1];
    if (w.kind != TokenKind::Word || is_statement_verb(w.lower) || is_relative_pronoun(w.lower)) return false;
    if (w.lower == "from") return true;
    if (w.lower == "to") return false;
  }
  return false;
}

// Whether the input's meaning relates its quantity to the thing word without making it the
// thing's ("number of pixels across the detector", "speed perpendicular to the field").
bool meaning_relates_to(const InputSpec& in, const std::string& word) {
  const std::vector<Token> meaning = tokenize_question(in.meaning);
  return word_set(content_words(in.meaning)).contains(word) &&
         !owner_words(meaning, 0, meaning.size(), OfOwner::Every).contains(word);
}

// The sort a name says: a planet's where its last piece is a lower-case letter from b on ("HD 209458
// b", "Proxima b", "Kepler-7b"; a capital letter is a star's component, "Sirius B"), else that of a
// body the reader knows by name ("Mars", "Jupiter's").
ThingSort name_sort(std::span<const Token> t, const SentenceThing& x) {
  if (x.kind != ThingKind::Name || x.to <= x.from) return ThingSort::Unknown;
  const std::string& last = t[x.to - 1].raw;
  if (last.size() == 1 ? x.to - x.from >= 2 && is_planet_letter(last)
                       : last.size() >= 3 && is_planet_letter(last.substr(last.size() - 1)) &&
                             last[last.size() - 2] >= '0' && last[last.size() - 2] <= '9')
    return ThingSort::Planet;
  if (x.to - x.from != 1 && !(x.to - x.from == 2 && t[x.from + 1].raw == "'")) return ThingSort::Unknown;
  // (The name as written, not folded to a singular: "Mars", "Mars's"; "Venus'" ends its token.)
  std::string_view name = t[x.from].lower;
  if (name.ends_with("'s")) name.remove_suffix(2);
  return named_body_sort(name);
}

// Whether a thing of the question that holds no value is said only in clauses that state none: clauses
// between marks, or opened by "while", "but" or "whereas".
bool only_mentioned(const ReadingState& s, bool holds, const std::vector<size_t>& mentions) {
  if (holds) return false;
  const std::span<const Token> t = s.tokens;
  auto opens_clause = [&](size_t j) {
    return is_clause_end(t[j]) || t[j].raw == ":" ||
           (t[j].kind == TokenKind::Word && (t[j].lower == "while" || t[j].lower == "but" || t[j].lower == "whereas"));
  };
  return std::all_of(mentions.begin(), mentions.end(), [&](size_t m) {
    size_t from = s.sentence.things[m].from, to = s.sentence.things[m].to;
    while (from > 0 && !opens_clause(from - 1)) --from;
    while (to < t.size() && !opens_clause(to)) ++to;
    return std::none_of(s.sentence.values.begin(), s.sentence.values.end(),
                        [&](const PlacedValue& p) { return p.number >= from && p.number < to; });
  });
}

// Whether the thing word st.things[i] says what the thing right before it is: "Vega is a bright star",
// "Sirius B is a white dwarf".
bool said_to_be(const ReadingState& s, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind != ThingKind::Word || i == 0 || x.from < 2 || !is_article(t[x.from])) return false;
  const std::string_view be = t[x.from - 1].lower;
  return (be == "is" || be == "are" || be == "was" || be == "were") && s.sentence.things[i - 1].to + 1 == x.from &&
         s.sentence.things[i - 1].kind != ThingKind::Pronoun && s.sentence.things[i - 1].kind != ThingKind::Group;
}

// The thing whose part the thing word st.things[i] names, being of its sort ("the eye, whose pupil",
// "the eye's pupil", "its pupil" after the eye); kNoThing when it names none.
size_t whole_of_part(const ReadingState& s, size_t i) {
  const std::span<const Token> t = s.tokens;
  const SentenceThing& x = s.sentence.things[i];
  if (x.kind != ThingKind::Word || i == 0) return kNoThing;
  size_t whole = i - 1;
  const SentenceThing& before = s.sentence.things[whole];
  size_t k = x.from;
  if (k > 0 && t[k - 1].lower == "whose") {
    --k;
    if (k > 0 && t[k - 1].raw == ",") --k;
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
  return sort != ThingSort::Unknown && sort != ThingSort::Any && sort == thing_sort_of(s.sentence.things[whole].word)
             ? whole
             : kNoThing;
}

// The thing a name is said as the owner of, right after it ("the Sun's corona", "Mars' atmosphere"),
// not a value ("the Sun's T"); nothing otherwise.
const SentenceThing* thing_owned_by(const ReadingState& s, const SentenceThing& x) {
  const std::span<const Token> t = s.tokens;
  if (x.kind != ThingKind::Name) return nullptr;
  size_t after = x.to;
  if (after < t.size() && t[after].raw == "'" && !t[after].space_before) ++after;
  else if (!possessive_owner(t, x.to - 1)) return nullptr;
  for (const SentenceThing& y : s.sentence.things)
    if (y.kind == ThingKind::Word && y.from == after) return &y;
  return nullptr;
}

bool owner_name(const ReadingState& s, const SentenceThing& x) { return thing_owned_by(s, x) != nullptr; }

// Whether the thing word at tokens[j] is in the plural, counted two or labelled one of two ("two stars",
// "the stars", "star 1", "the first telescope").
bool counted_two(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  return bare_text(t[j]) != normalize_word(bare_text(t[j])) ||
         (j > 0 && (t[j - 1].lower == "two" || t[j - 1].lower == "both")) ||
         std::any_of(s.sentence.labels.begin(), s.sentence.labels.end(),
                     [&](const ThingLabel& l) { return l.from <= j && j < l.to; });
}

// Where the sentence names no object, the thing word after the "of" of the title or of the asked words
// (one right after them too: "the luminosity of the solar wind"): what the question asks about. The sides
// of a ratio asked are two things, no object.
std::optional<size_t> asked_thing_word(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  if (s.sentence.object != kNoThing) return std::nullopt;
  std::optional<size_t> of = title_of(s);
  size_t end = s.after_title > 0 ? s.after_title - 1 : 0;
  // (In the title, "to", "towards" and "for" lead to it as "of" does: "Lookback time for a comet:".)
  bool by_for = false;
  for (size_t j = 1; j + 1 < end && !of; ++j)
    if (t[j].lower == "to" || t[j].lower == "towards" || t[j].lower == "toward" || t[j].lower == "for") {
      of = j + 1;
      by_for = t[j].lower == "for";
    }
  if (!of)
    for (size_t j = 1; j + 1 < t.size() && !of; ++j)
      if (s.asked_phrase[j] && s.asked_phrase[j - 1] && t[j].lower == "of") {
        of = j + 1;
        end = j + 1;
        while (end < t.size() && s.asked_phrase[end]) ++end;
        if (end < t.size()) ++end;
      }
  // "How far is a star": the thing the asking verb is said of.
  for (size_t j = 1; j + 2 < t.size() && !of; ++j)
    if (quantity_asked_by_how(t, j)) {
      const size_t verb = j + 1 < t.size() && t[j + 1].lower == "away" ? j + 2 : j + 1;
      if (verb + 1 < t.size() && (t[verb].lower == "is" || t[verb].lower == "are" || t[verb].lower == "was")) {
        of = verb + 1;
        end = std::min(t.size(), verb + 4);
      }
    }
  if (!of) return std::nullopt;
  // (Two sides: "of the first object to the second".)
  for (size_t j = *of; j < end; ++j)
    if (s.asked_phrase[j] == kAskedSide && (t[j].lower == "to" || t[j].lower == "and" || t[j].lower == "than" ||
                                            t[j].lower == "versus" || t[j].lower == "vs"))
      return std::nullopt;
  for (size_t j = *of; j < end; ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    const std::string folded = normalize_word(bare_text(t[j]));
    if (thing_sort_of(folded) == ThingSort::Unknown) continue;
    // ("for an observer": whom the values are for, where the capability has one.)
    if (by_for && names_other_thing(*s.things, folded)) return std::nullopt;
    return j;
  }
  return std::nullopt;
}

}  // namespace

size_t input_thing(const ReadingState& s, const InputSpec& in) {
  const size_t i = size_t(&in - s.proc.inputs.data());
  return i < s.things->input_thing.size() ? s.things->input_thing[i] : kNoCapabilityThing;
}

ThingSort sentence_thing_sort(const ReadingState& s, const SentenceThing& x) {
  if (x.kind != ThingKind::Word) return name_sort(s.tokens, x);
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
  return owner->word == thing.word || (sort == thing.sort && sort != ThingSort::Any && sort != ThingSort::Unknown);
}

bool owner_tells_apart(const ReadingState& s, size_t token, const InputSpec& in, const InputSpec& other) {
  return owner_named_by(s, token, in) && !owner_named_by(s, token, other);
}

bool words_name_an_owner(const ReadingState& s, std::pair<size_t, size_t> words, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  const size_t j = words.first;
  size_t end = words.second;
  while (end > j && t[end - 1].kind == TokenKind::Symbol) --end;
  static constexpr std::string_view kLinks[] = {"for", "of", "at", "in", "on", "with"};
  if (j >= end || std::find(std::begin(kLinks), std::end(kLinks), t[j].lower) == std::end(kLinks)) return false;
  // The thing that begins at tokens[k], its articles passed over.
  auto thing_from = [&](size_t k) -> const SentenceThing* {
    while (k < end && is_article(t[k])) ++k;
    for (const SentenceThing& x : s.sentence.things)
      if (x.from <= k && k < x.to) return &x;
    return nullptr;
  };
  const SentenceThing* owner = thing_from(j + 1);
  if (owner == nullptr || owner->kind == ThingKind::Pronoun) return false;
  // A place or a thing it is related to after it ("in Sydney", "around the Sun").
  size_t k = owner->to;
  if (k < end && (t[k].lower == "in" || t[k].lower == "at" || t[k].lower == "from" || links_two_things_at(t, k))) {
    const size_t link = k;
    while (k < end && (k == link || s.sentence.link[k])) ++k;
    const SentenceThing* next = thing_from(k);
    if (next == nullptr) return false;
    k = next->to;
  }
  if (k != end) return false;
  // The map of things decides whether it may hold the value; a thing of another sort never does.
  // The input's thing, or a whole it is part of ("the plasma" for the field's strength).
  const size_t c = input_thing(s, in);
  if (c == kNoCapabilityThing) return true;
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

void map_question_things(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const SentenceStructure& st = s.sentence;
  const CapabilityThings& caps = *s.things;
  std::vector<QuestionThing> qs;
  std::vector<size_t> q_of(st.things.size(), kNoThing);
  s.thing_map.assign(st.things.size(), kNoCapabilityThing);

  // The thing a sentence thing is: a pronoun the one it stands for; a thing word or a name said
  // again the same one; a thing word right before a name the name ("the star Rigel"), and an
  // observer's place the observer ("an observer in Sydney").
  auto key_of = [&](const SentenceThing& x) {
    // (A name said again as an owner is the same: "Mars" and "Mars's".)
    if (x.kind == ThingKind::Name) {
      std::string key = "name";
      for (size_t j = x.from; j < x.to; ++j)
        if (t[j].raw != "'") key.append(" ").append(possessive_owner(t, j).value_or(normalize_word(bare_text(t[j]))));
      return key;
    }
    // (A role noun that names the star alone is the star: "the host" after "its host star".)
    const std::optional<RoleNoun> noun = role_noun(x.word);
    std::string key = noun && noun->alone == LinkRole::Star ? std::string("star") : x.word;
    for (const ThingLabel& l : st.labels)
      if (l.from < x.to && l.to > x.from && l.thing == x.word) key.append(" ").append(std::to_string(l.number));
    for (size_t j = x.from; j < x.to; ++j) {
      if (t[j].kind != TokenKind::Word) continue;
      // (A host star is the star of its planet, and the same as "the star": it keeps the key.)
      if (t[j].lower == "central" || t[j].lower == "primary") key += " central";
      // "the initial orbit", "the final orbit": the first and the second.
      if (const std::optional<Order> order = order_of_word(t[j].lower); order && !ordinal_of_word(t[j].lower))
        key += *order == Order::Start ? " 1" : " 2";
    }
    return key;
  };
  std::vector<std::pair<std::string, size_t>> keys;
  for (size_t i = 0; i < st.things.size(); ++i) {
    const SentenceThing& x = st.things[i];
    if (x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group) continue;
    // A thing word after the name it is of is that name ("the Orion cloud" is no "Taurus cloud").
    const bool named_word = x.kind == ThingKind::Word && i > 0 && st.things[i - 1].kind == ThingKind::Name &&
                            st.things[i - 1].to == x.from && !possessive_owner(t, x.from - 1) && t[x.from - 1].raw != "'";
    std::string key = named_word ? key_of(st.things[i - 1]) : key_of(x);
    // "a star lensing a distant star": a thing word after "a" is a new thing, not one said before.
    if (!named_word && x.kind == ThingKind::Word && (t[x.from].lower == "a" || t[x.from].lower == "an") &&
        std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; }))
      key.append(" #").append(std::to_string(i));
    const auto known = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
    size_t q = known != keys.end() ? known->second : kNoThing;
    // In apposition: the name right after a thing word, a thing word after a name and a comma ("Io, a
    // moon of Jupiter"), a name between commas after a thing word ("a moon, Europa,"), what a thing is
    // said to be ("Vega is a bright star"), or the place of an observer; and a part of a thing that is
    // of its sort ("the eye, whose pupil", "the eye's pupil", "its pupil").
    if (q == kNoThing && i > 0) {
      const SentenceThing& before = st.things[i - 1];
      // (A name before its thing word too, "the Andromeda galaxy", but not an owner, "Earth's moon".)
      const bool apposed = (before.to == x.from &&
                            ((x.kind == ThingKind::Name && before.kind == ThingKind::Word) ||
                             (x.kind == ThingKind::Word && before.kind == ThingKind::Name &&
                              !possessive_owner(t, before.to - 1) && t[before.to - 1].raw != "'"))) ||
                           (before.to + 1 == x.from && t[before.to].raw == "," &&
                            ((x.kind == ThingKind::Word && before.kind == ThingKind::Name && is_article(t[x.from])) ||
                             (x.kind == ThingKind::Name && before.kind == ThingKind::Word && x.to < t.size() &&
                              t[x.to].raw == ","))) ||
                           said_to_be(s, i);
      if (const size_t whole = whole_of_part(s, i); whole != kNoThing && q_of[whole] != kNoThing) {
        q = q_of[whole];
        keys.emplace_back(key, q);
      }
      const bool place = before.kind == ThingKind::Word && thing_sort_of(before.word) == ThingSort::Observer &&
                         before.to + 1 == x.from && (t[before.to].lower == "in" || t[before.to].lower == "at");
      if (q == kNoThing && (apposed || place) && q_of[i - 1] != kNoThing) {
        q = q_of[i - 1];
        keys.emplace_back(key, q);
      }
      // A name's possessive stands as an article does: "the Moon, Earth's satellite,".
      if (q == kNoThing && x.kind == ThingKind::Word && i > 1 && before.kind == ThingKind::Name && before.to == x.from &&
          (possessive_owner(t, before.to - 1) || t[before.to - 1].raw == "'")) {
        const SentenceThing& named = st.things[i - 2];
        if (named.kind == ThingKind::Name && named.to + 1 == before.from && t[named.to].raw == "," &&
            q_of[i - 2] != kNoThing) {
          q = q_of[i - 2];
          keys.emplace_back(key, q);
        }
      }
    }
    if (q == kNoThing) {
      q = qs.size();
      QuestionThing thing;
      if (x.kind == ThingKind::Word) {
        thing.word = x.word;
        for (size_t j = x.from; j < x.to; ++j)
          if (t[j].kind == TokenKind::Word && normalize_word(bare_text(t[j])) == x.word && bare_text(t[j]) != x.word)
            thing.plural = true;
        thing.sort = thing_sort_of(x.word);
        if (const std::optional<RoleNoun> noun = role_noun(x.word); noun && thing.sort == ThingSort::Unknown)
          thing.sort = noun->sort;
        thing.part = is_part_sort(thing.sort);
        thing.central_word = key.ends_with(" central");
        for (size_t j = x.from; j < x.to; ++j) thing.central_word = thing.central_word || t[j].lower == "host";
        for (const ThingLabel& l : st.labels)
          if (l.from < x.to && l.to > x.from && l.thing == x.word) thing.label = l.number;
        if (!thing.label && (key.ends_with(" 1") || key.ends_with(" 2"))) thing.label = key.back() - '0';
      } else {
        thing.sort = name_sort(t, x);
      }
      qs.push_back(std::move(thing));
      keys.emplace_back(key, q);
    } else if (x.kind == ThingKind::Word && qs[q].word.empty()) {
      // A name in apposition with a thing word takes the word's sort; a role noun says its part, and
      // a name of a known sort keeps it ("the Moon, Earth's satellite").
      qs[q].word = x.word;
      if (!role_noun(x.word) || qs[q].sort == ThingSort::Unknown) qs[q].sort = thing_sort_of(x.word);
    }
    qs[q].mentions.push_back(i);
    q_of[i] = q;
  }
  // Two things joined as one subject: the two of a pair, or each of them.
  for (size_t i = 0; i < st.things.size(); ++i) {
    if (st.things[i].kind != ThingKind::Group) continue;
    QuestionThing group;
    group.group = true;
    group.mentions.push_back(i);
    for (size_t m = 0; m < st.things.size(); ++m)
      if (m != i && q_of[m] != kNoThing && st.things[m].kind != ThingKind::Group && st.things[m].from >= st.things[i].from &&
          st.things[m].to <= st.things[i].to)
        group.members.push_back(q_of[m]);
    q_of[i] = qs.size();
    qs.push_back(std::move(group));
  }
  // A pronoun is the thing it stands for.
  for (size_t i = 0; i < st.things.size(); ++i)
    if (st.things[i].kind == ThingKind::Pronoun) {
      const SentenceThing* referent = nullptr;
      size_t r = i;
      for (int hops = 0; r != kNoThing && st.things[r].kind == ThingKind::Pronoun && hops < 4; ++hops) r = st.things[r].refers;
      if (r != kNoThing && st.things[r].kind != ThingKind::Pronoun) referent = &st.things[r];
      if (referent != nullptr) q_of[i] = q_of[r];
    }
  // What the asking sentence asks about; the thing a part is of ("the atmosphere of Mars") too.
  if (st.object != kNoThing && q_of[st.object] != kNoThing) {
    qs[q_of[st.object]].object = true;
    const SentenceThing& o = st.things[st.object];
    // Things joined to it by "and" are asked about with it ("the combined magnitude of Mizar and Alcor").
    for (size_t i = st.object + 1, end = o.to; i < st.things.size() && end + 1 == st.things[i].from &&
                                               t[end].lower == "and" && q_of[i] != kNoThing;
         end = st.things[i].to, ++i)
      qs[q_of[i]].object = true;
    if (qs[q_of[st.object]].part && o.to + 1 < t.size() && t[o.to].lower == "of")
      for (size_t i = 0; i < st.things.size(); ++i)
        if (st.things[i].from >= o.to + 1 && st.things[i].from <= o.to + 2 && q_of[i] != kNoThing) {
          qs[q_of[i]].object = true;
          break;
        }
  }
  for (const ThingRelation& r : st.relations) {
    if (r.before != kNoThing && q_of[r.before] != kNoThing && r.before_role != LinkRole::None)
      qs[q_of[r.before]].roles.push_back(r.before_role);
    if (r.after != kNoThing && q_of[r.after] != kNoThing && r.after_role != LinkRole::None)
      qs[q_of[r.after]].roles.push_back(r.after_role);
  }

  // The values each thing holds.
  std::vector<Holding> holdings;
  std::vector<size_t> link_subject(st.relations.size(), kNoThing);  // the unnamed thing before each link
  for (size_t v = 0; v < st.values.size(); ++v) {
    const PlacedValue& p = st.values[v];
    const InputSpec* in = s.value_of[p.number];
    if (in == nullptr || !is_numeric_type(in->type) || !s.bound.contains(in->symbol)) continue;
    // A thing its naming words say it is of, the last one: a possessive ("Earth's g", "its mass"), the
    // phrase after "of" or "to" ("the mass of the star", "the distance to the lens"; not
    // "perpendicular to the field"), or a thing word before the quantity ("the planet radius").
    // A thing the quantity is measured from ("distance from the centre of the central body") is none.
    size_t named = kNoThing;
    for (size_t i = 0; i < st.things.size(); ++i) {
      const SentenceThing& x = st.things[i];
      if (x.from < p.naming.first || x.to > p.naming.second || x.kind == ThingKind::Group || q_of[i] == kNoThing)
        continue;
      if (measured_from(t, x.from)) continue;
      const bool possessive = possessive_owner(t, x.to - 1).has_value() || is_possessive_determiner(t[x.from].lower) ||
                              (x.to < t.size() && t[x.to].raw == "'");
      size_t before = x.from;
      while (before > p.naming.first && is_article(t[before - 1])) --before;
      const bool of = before > p.naming.first &&
                      (t[before - 1].lower == "of" ||
                       (t[before - 1].lower == "to" && before > p.naming.first + 1 &&
                        !is_relational_word(normalize_word(bare_text(t[before - 2])))));
      const bool compound = x.kind == ThingKind::Word && x.to < p.naming.second && t[x.to].kind == TokenKind::Word &&
                            !is_connector_word(bare_text(t[x.to]));
      if (possessive || of || compound) named = i;
    }
    if (named != kNoThing) {
      Holding h{v, q_of[named], true, kNoThing, false, v};
      const SentenceThing& x = st.things[named];
      h.relates = x.kind == ThingKind::Word && possessive_owner(t, x.to - 1) && meaning_relates_to(*in, x.word);
      h.body_possessive = (possessive_owner(t, x.to - 1) || (x.to < t.size() && t[x.to].raw == "'")) &&
                          std::none_of(t.begin() + std::ptrdiff_t(x.to), t.begin() + std::ptrdiff_t(p.naming.second),
                                       [](const Token& w) {
                                         return w.kind == TokenKind::Word &&
                                                thing_sort_of(normalize_word(bare_text(w))) == ThingSort::Orbit;
                                       });
      holdings.push_back(h);
      continue;
    }
    // "whose latitude" where no link gave it an owner: the thing right before "whose", values between
    // them passed over, or a thing word the asking words took ("the altitude of a star ... whose").
    if (p.owner == kNoThing && p.naming.first > 0 && t[p.naming.first - 1].lower == "whose") {
      size_t j = p.naming.first - 1;
      while (j > 0 && !is_sentence_end(t[j - 1])) {
        if (const PlacedValue* before = placed_value(s, j - 1)) j = before->begin;  // a value between them
        else if (t[j - 1].kind != TokenKind::Word || is_fixed_word(t[j - 1])) --j;
        else break;
      }
      size_t thing = kNoThing;
      for (size_t i = 0; i < st.things.size() && j > 0; ++i)
        if (st.things[i].from < j && st.things[i].to >= j && q_of[i] != kNoThing) thing = i;
      if (thing != kNoThing) {
        holdings.push_back({v, q_of[thing], true, kNoThing, false, v});
        continue;
      }
      if (j > 0 && t[j - 1].kind == TokenKind::Word) {
        const std::string word = possessive_owner(t, j - 1).value_or(normalize_word(bare_text(t[j - 1])));
        if (thing_sort_of(word) != ThingSort::Unknown || is_thing_word(s, word)) {
          QuestionThing implied;
          implied.word = word;
          implied.sort = thing_sort_of(word);
          qs.push_back(std::move(implied));
          holdings.push_back({v, qs.size() - 1, true, kNoThing, false, v});
          continue;
        }
      }
    }
    if (p.owner != kNoThing && p.tie != OwnerTie::None) {
      const size_t q = q_of[p.owner];
      if (q == kNoThing) continue;
      // A group that is no pair of the capability's holds each value as each of its things does.
      const bool pair = std::any_of(caps.things.begin(), caps.things.end(),
                                    [](const CapabilityThing& x) { return x.sort == ThingSort::Pair; });
      if (qs[q].group && !pair) {
        for (const size_t m : qs[q].members) holdings.push_back({v, m, p.tie != OwnerTie::Listed, kNoThing, true, v});
        continue;
      }
      // A list a verb opens and an "and" closes is all its subject's ("the lens has M = ..., D_l = ...
      // and D_s = ..."); any other may go on with the question's other values ("a planet with Rp =
      // ..., Rs = ...", "the central body has M = ..., r = ...").
      size_t opener = v;
      while (opener > 0 && st.values[opener].tie == OwnerTie::Listed) --opener;
      auto led_by_and = [&](size_t u) {
        for (size_t j = st.values[u].lead.first; j < st.values[u].lead.second; ++j)
          if (t[j].lower == "and") return true;
        return false;
      };
      bool coordinated = false;  // an "and" leads to this value or a later one of the list
      for (size_t u = v; u < st.values.size() && (u == v || st.values[u].tie == OwnerTie::Listed); ++u) {
        if (led_by_and(u)) coordinated = true;
        if (coordinated) break;
      }
      bool closed = false;  // an "and" led to an earlier one: the list ended there
      for (size_t u = opener + 1; u < v; ++u) closed = closed || led_by_and(u);
      Holding h{v, q,
                p.tie != OwnerTie::Listed || (st.values[opener].tie == OwnerTie::Verb && coordinated && !closed)};
      h.opener = opener;
      if (p.tie == OwnerTie::Link || p.tie == OwnerTie::Listed)
        for (size_t ri = 0; ri < st.relations.size(); ++ri) {
          const ThingRelation& r = st.relations[ri];
          // (What the central body moves about shares no orbit of the capability's with it.)
          if (r.after == kNoThing || q_of[r.after] != q || r.at >= p.begin ||
              (r.before != kNoThing && q_of[r.before] == kNoThing) || r.after_role == LinkRole::Elsewhere)
            continue;
          size_t own_from = r.at;  // where the alternative's own values would begin
          if (r.before != kNoThing) {
            h.alternative = q_of[r.before];
            own_from = st.things[r.before].to;
          } else {
            // The capability's own words before the link ("a circular orbit around Earth with r"):
            // what they name, a thing the question does not name otherwise.
            if (link_subject[ri] == kNoThing) {
              link_subject[ri] = qs.size();
              qs.emplace_back();
            }
            h.alternative = link_subject[ri];
            while (own_from > 0 && !is_sentence_end(t[own_from - 1])) --own_from;
          }
          h.only_orbit = r.after_role == LinkRole::Observer ||
                         std::any_of(st.values.begin(), st.values.end(),
                                     [&](const PlacedValue& u) { return u.begin >= own_from && u.end <= r.at; });
        }
      holdings.push_back(h);
      continue;
    }
    // A thing the words after it give it ("for an observer in Sydney", "in orbit around the Earth").
    if (p.after.first < p.after.second && words_name_an_owner(s, p.after, *in))
      for (size_t i = 0; i < st.things.size(); ++i)
        if (st.things[i].from > p.after.first && st.things[i].from < p.after.second && q_of[i] != kNoThing) {
          holdings.push_back({v, q_of[i], true, kNoThing, false, v});
          break;
        }
  }

  // A value right before a link between two things is the thing that the link relates ("M = 1000 kg
  // in orbit around the Earth": what orbits the Earth), where nothing else holds it.
  for (const ThingRelation& r : st.relations) {
    if (r.before_role == LinkRole::None) continue;
    for (size_t v = 0; v < st.values.size(); ++v) {
      const PlacedValue& p = st.values[v];
      const InputSpec* in = s.value_of[p.number];
      if (in == nullptr || !s.bound.contains(in->symbol) || p.end > r.at ||
          std::any_of(holdings.begin(), holdings.end(), [&](const Holding& h) { return h.value == v; }))
        continue;
      bool right_before = true;
      for (size_t j = p.end; j < r.at && right_before; ++j) {
        const std::string w = normalize_word(bare_text(t[j]));
        right_before = t[j].kind == TokenKind::Word &&
                       (is_article(t[j]) || t[j].lower == "in" || t[j].lower == "on" || is_part_sort(thing_sort_of(w)));
      }
      if (!right_before) continue;
      QuestionThing implied;
      implied.roles.push_back(r.before_role);
      qs.push_back(std::move(implied));
      Holding h{v, qs.size() - 1, true, kNoThing, false, v};
      h.quote_to = r.after != kNoThing ? st.things[r.after].to : r.at + 1;
      holdings.push_back(h);
    }
  }

  // The capability's things each question thing may be: of its sort, its label, the parts its links
  // give it where the capability has them, and the holder of what it holds.
  auto of_value = [&](const Holding& h) { return input_thing(s, *s.value_of[st.values[h.value].number]); };
  const bool labelled = std::any_of(caps.things.begin(), caps.things.end(), [](const CapabilityThing& x) { return x.label; });
  // Whether the capability has a thing a link's part lands on.
  auto has_role = [&](LinkRole role) {
    for (size_t c = 0; c < caps.things.size(); ++c)
      if (role != LinkRole::None && plays(caps, c, role)) return true;
    return false;
  };
  auto fits = [&](const QuestionThing& q, size_t c) {
    const CapabilityThing& x = caps.things[c];
    // Two things as one, or a thing in the plural, are the pair where the capability speaks of two.
    if (x.sort == ThingSort::Pair && (q.group || (q.plural && x.word == q.word))) return true;
    if (!thing_fits_in(caps, c, q.sort, q.word)) return false;
    // A setting holds everything, but a thing of the sort of another of the capability's things is
    // that thing ("the field" of a plasma).
    if (x.setting && q.sort != x.sort && std::any_of(caps.things.begin(), caps.things.end(), [&](const CapabilityThing& y) {
          return &y != &x && y.sort == q.sort && q.sort != ThingSort::Unknown && q.sort != ThingSort::Any;
        }))
      return false;
    if (labelled && q.label && x.label != q.label) return false;
    if (q.central_word && !x.central && std::any_of(caps.things.begin(), caps.things.end(),
                                                    [](const CapabilityThing& y) { return y.central; }))
      return false;
    // (Where the capability has no observer, the place a thing is seen from is none of its things.)
    for (const LinkRole role : q.roles)
      if (has_role(role) ? !plays(caps, c, role) : role == LinkRole::Observer || role == LinkRole::Elsewhere)
        return false;
    return true;
  };
  // The sentence thing a token is of.
  auto q_of_token = [&](size_t j) {
    for (size_t i = 0; i < st.things.size(); ++i)
      if (st.things[i].from <= j && j < st.things[i].to && q_of[i] != kNoThing) return q_of[i];
    return kNoThing;
  };
  const std::optional<size_t> asked_word = asked_thing_word(s);
  if (asked_word && q_of_token(*asked_word) != kNoThing) qs[q_of_token(*asked_word)].object = true;
  // A link that places the observer where the capability has none ("seen from a quasar"): its results
  // are as seen from here, and a place elsewhere is one an observer may stand on ("seen from Io").
  if (!has_role(LinkRole::Observer)) {
    const bool from_here = std::any_of(caps.things.begin(), caps.things.end(),
                                       [](const CapabilityThing& x) { return x.sort == ThingSort::Universe; });
    for (const ThingRelation& r : st.relations) {
      if (r.after_role != LinkRole::Observer || r.after == kNoThing || q_of[r.after] == kNoThing) continue;
      const ThingSort sort = qs[q_of[r.after]].sort;
      const bool stands = sort == ThingSort::Unknown || sort == ThingSort::Any || sort == ThingSort::Observer ||
                          sort == ThingSort::Planet || sort == ThingSort::SmallBody || sort == ThingSort::Craft ||
                          sort == ThingSort::Star;
      if (stands && !from_here) continue;
      add_doubt(s, "'" + written_text(t, r.at, st.things[r.after].to) +
                       "' places the observer elsewhere, and this capability gives what is seen from here");
      give_role(s, r.at, st.things[r.after].to, TokenRole::Doubted);
    }
  }
  // One of two that a link sets beside the other ("a telescope ... compared with one") names a pair
  // where it may be one of the pair's things.
  auto names_one_of_pair = [&](ThingSort sort, const std::string& folded) {
    if (caps.things[0].sort != ThingSort::Pair) return false;
    for (size_t c = 1; c < caps.things.size(); ++c)
      if (caps.things[c].whole == 0 && thing_fits_in(caps, c, sort, folded)) return true;
    return false;
  };
  // Whether the subject speaks of what is asked about: a thing of a sort it takes, two said as two where
  // it is a pair, or one of the pair that a link sets beside the other.
  auto subject_speaks_of = [&](ThingSort sort, const std::string& folded, bool two, bool beside_other) {
    return subject_takes(caps, sort, folded) || (two && subject_takes(caps, ThingSort::Pair, folded)) ||
           (beside_other && names_one_of_pair(sort, folded));
  };
  auto doubt_unfit = [&](size_t from, size_t to) {
    add_doubt(s, "the question asks about '" + written_text(t, from, to) + "', and this capability speaks of " +
                     capability_thing_text(caps.things[0]));
  };
  std::vector<size_t> unfit_objects;  // what is asked about, of a sort the capability does not speak of
  for (size_t q = 0; q < qs.size(); ++q) {
    for (size_t c = 0; c < caps.things.size(); ++c)
      if (fits(qs[q], c)) qs[q].candidates.push_back(c);
    // A setting is where the capability's other things are: a thing that may be one of them is.
    if (std::any_of(qs[q].candidates.begin(), qs[q].candidates.end(), [&](size_t c) { return !caps.things[c].setting; }))
      std::erase_if(qs[q].candidates, [&](size_t c) { return caps.things[c].setting; });
    // What the question asks about is what the capability speaks of, not any thing its setting holds
    // ("the critical density of the Sun"); a body said as its owner, by what it owns ("the Sun's corona").
    if (!qs[q].object || qs[q].mentions.empty()) continue;
    const SentenceThing& x = st.things[qs[q].mentions.front()];
    const SentenceThing* owned = thing_owned_by(s, x);
    const bool one_of_two = std::any_of(qs[q].roles.begin(), qs[q].roles.end(),
                                        [](LinkRole r) { return r == LinkRole::First || r == LinkRole::Second; });
    const bool two = qs[q].label || qs[q].plural || (x.kind == ThingKind::Word && counted_two(s, x.to - 1));
    if (owned != nullptr ? subject_takes(caps, thing_sort_of(owned->word), owned->word)
                         : subject_speaks_of(qs[q].sort, qs[q].word, two, one_of_two))
      continue;
    qs[q].candidates.clear();
    doubt_unfit(x.from, x.to);
    unfit_objects.push_back(q);
  }
  // A value a link's object holds may be its subject's ("Io orbits Jupiter at r = ..."): the one of
  // the two that may hold it.
  // (A value of what the two share, their orbit; another only where the subject holds no value of its
  // own and the object is no place it is seen from: "a planet around a star with Rp", but "a lens with
  // D_l in front of a source with M" and "Jupiter seen from Io with D" hold the source's mass and Io's
  // diameter.)
  for (Holding& h : holdings) {
    if (h.alternative == kNoThing) continue;
    const size_t of = of_value(h);
    if (of == kNoCapabilityThing || (h.only_orbit && caps.things[of].sort != ThingSort::Orbit)) continue;
    auto may = [&](size_t q) {
      return std::any_of(qs[q].candidates.begin(), qs[q].candidates.end(), [&](size_t c) { return holds(caps, c, of); });
    };
    if (!may(h.thing) && may(h.alternative)) h.thing = h.alternative;
  }

  std::vector<uint8_t> refused(st.values.size(), 0);
  auto refuse = [&](const Holding& h) {
    if (refused[h.value]) return;
    refused[h.value] = 1;
    const PlacedValue& p = st.values[h.value];
    const InputSpec& in = *s.value_of[p.number];
    const auto [from, to] = naming_phrase(s, p.begin, &in);
    const size_t named_from = owner_phrase_start(t, order_phrase_start(t, from));
    size_t quoted = named_from;
    std::string words;
    std::string where = "before ";
    if (h.by_owner && h.opener != h.value) {
      // A later value of a list: the words that opened it ("the lens has").
      const PlacedValue& first = st.values[h.opener];
      words = tie_words(s, first, naming_phrase(s, first.begin, nullptr).second);
      quoted = p.begin;
    } else if (h.by_owner && !(p.owner != kNoThing && st.things[p.owner].to == from && named_from < from)) {
      quoted = std::min(p.tie_from, named_from);
      words = tie_words(s, p, to);
    } else if (from < to && h.quote_to == 0) {
      words = written_text(t, named_from, to);
    } else {
      const size_t after_to = h.quote_to != 0 ? h.quote_to : p.after.second;
      words = written_text(t, h.quote_to != 0 ? p.end : p.after.first, after_to);
      where = "after ";
      quoted = after_to;
    }
    // Its name, or its number after a relation word ("is 50 deg"), without brackets around it.
    size_t value_from = p.begin, value_to = p.end;
    while (value_from < p.number && (t[value_from].raw == "(" || (t[value_from].kind == TokenKind::Word &&
                                                                   is_relation_word(t[value_from]))))
      ++value_from;
    while (value_to > p.number + 1 && t[value_to - 1].raw == ")") --value_to;
    add_doubt(s, "the words '" + words + "' " + where + written_text(t, value_from, value_to) + " name another quantity than " +
                     in.symbol + ", the " + meaning_without_notes(in.meaning));
    s.bound.erase(in.symbol);
    // Words after it may say something of the next value too ("in orbit around the Earth at r").
    if (where == "after ") take(s, p.begin, p.end, TokenRole::Doubted);
    else take(s, quoted, p.end, TokenRole::Doubted);
  };

  // A list after a thing that may be the question's own ("a planet with Rp = ..., Rs = ...") states that
  // thing's values where the question names the other thing a value belongs to elsewhere ("the source at
  // D_s = 8 kpc with M = 0.5 Msun and the lens at D_l = 4 kpc"): a value it cannot hold is refused.
  auto with_at = [&](const Holding& h) -> std::optional<size_t> {
    for (const size_t v : {h.opener, h.value})
      for (size_t j = st.values[v].lead.first; j < st.values[v].lead.second; ++j)
        if (t[j].lower == "with") return j;
    return std::nullopt;
  };
  for (const Holding& h : holdings) {
    // (What a part of a thing holds is the thing's: "a planet on an eccentric orbit with m_p".)
    if (h.strict || h.thing == kNoThing || qs[h.thing].part) continue;
    const std::optional<size_t> with = with_at(h);
    if (!with) continue;
    const size_t of = of_value(h);
    auto may = [&](size_t q) {
      return std::any_of(qs[q].candidates.begin(), qs[q].candidates.end(), [&](size_t c) { return holds(caps, c, of); });
    };
    if (of == kNoCapabilityThing || may(h.thing)) continue;
    // (A thing its own naming words name is its own: "and an orbit of radius r".)
    const PlacedValue& p = st.values[h.value];
    auto names_it = [&](size_t q) {
      return std::any_of(qs[q].mentions.begin(), qs[q].mentions.end(), [&](size_t m) {
        return st.things[m].from >= p.naming.first && st.things[m].to <= p.naming.second;
      });
    };
    // (Nor one a link relates the list's thing to, where a mark sets the list apart: "a star lensing a
    // distant star, with"; "lenses a quasar with M" states the quasar's.)
    const bool set_apart = *with > 0 && t[*with - 1].raw == ",";
    auto related = [&](size_t q) {
      return std::any_of(st.relations.begin(), st.relations.end(), [&](const ThingRelation& r) {
        // (A place it is seen from holds what is measured from there: "Jupiter seen from Io with d".)
        if (!set_apart && r.after_role != LinkRole::Observer) return false;
        const size_t a = r.before == kNoThing ? kNoThing : q_of[r.before], b = r.after == kNoThing ? kNoThing : q_of[r.after];
        return (a == q && b == h.thing) || (a == h.thing && b == q);
      });
    };
    for (size_t q = 0; q < qs.size(); ++q)
      if (q != h.thing && !qs[q].mentions.empty() && !qs[q].group && qs[q].candidates.size() == 1 &&
          !caps.things[qs[q].candidates.front()].setting && may(q) && !names_it(q) && !related(q)) {
        refuse(h);
        break;
      }
  }
  // Each thing, with what it holds: the capability's thing it is, else the values it cannot hold.
  for (size_t q = 0; q < qs.size(); ++q) {
    QuestionThing& thing = qs[q];
    std::vector<const Holding*> held;
    for (const Holding& h : holdings)
      if (h.thing == q && h.strict) held.push_back(&h);
    // A name says one thing, whatever it holds: "the Taurus cloud" beside "the Orion cloud"; one a
    // link places where the capability has no thing ("seen from Earth") is outside it.
    const bool named = thing.roles.empty() && std::any_of(thing.mentions.begin(), thing.mentions.end(),
                                   [&](size_t m) { return st.things[m].kind == ThingKind::Name; });
    thing.bound = !held.empty() || thing.object || named || std::any_of(thing.roles.begin(), thing.roles.end(), has_role);
    // An orbit or an atmosphere may be said to have any value of what it belongs to ("an orbit with M
    // = 1 Msun" about its central body). What the asking sentence asks about, where it is none of the
    // capability's things ("the absolute magnitude of the telescope"), is refused by the asked
    // quantity's doubts, and its values stay in the form.
    if ((thing.part && thing.sort != ThingSort::Component) || (thing.object && thing.candidates.empty())) continue;
    // A body is an orbit only as what moves on it: one that may be the central body holds no value of the
    // orbit by a possessive ("Earth's radius r" of a departure from a circular orbit).
    const bool may_be_central = std::any_of(thing.candidates.begin(), thing.candidates.end(),
                                            [&](size_t c) { return caps.things[c].central; });
    auto body_not_orbit = [&](const Holding* h) {
      const size_t of = of_value(*h);
      return h->body_possessive && may_be_central && of != kNoCapabilityThing &&
             caps.things[of].sort == ThingSort::Orbit;
    };
    for (const Holding* h : held)
      if (h->relates || body_not_orbit(h)) refuse(*h);
    std::erase_if(held, [&](const Holding* h) { return h->relates || body_not_orbit(h); });
    std::vector<size_t> fitting;
    for (const size_t c : thing.candidates)
      if (std::all_of(held.begin(), held.end(), [&](const Holding* h) { return may_hold(caps, c, of_value(*h), thing.sort); }))
        fitting.push_back(c);
    if (fitting.empty() && !held.empty()) {
      // It is the thing its sort and links make it that may hold most of its values, of those alike
      // the one its first value belongs to; each value that thing cannot hold is refused.
      size_t c = kNoCapabilityThing, most = 0;
      for (const size_t x : thing.candidates) {
        const size_t n = size_t(std::count_if(held.begin(), held.end(), [&](const Holding* h) {
          return may_hold(caps, x, of_value(*h), thing.sort);
        }));
        const bool first = may_hold(caps, x, of_value(*held.front()), thing.sort);
        if (c == kNoCapabilityThing || n > most ||
            (n == most && first && !may_hold(caps, c, of_value(*held.front()), thing.sort))) {
          c = x;
          most = n;
        }
      }
      for (const Holding* h : held)
        if (c == kNoCapabilityThing || !may_hold(caps, c, of_value(*h), thing.sort)) {
          if (c == kNoCapabilityThing && h == held.front() && thing.sort == ThingSort::Unknown && thing.roles.empty())
            continue;
          refuse(*h);
        }
      if (c != kNoCapabilityThing) fitting.push_back(c);
    }
    thing.candidates = std::move(fitting);
  }

  for (const Holding& h : holdings)
    if (h.strict && !refused[h.value]) qs[h.thing].holds = true;

  // An asked pair is the pair that holds the values: a thing asked about beside one that holds values,
  // which holds none itself, is not one of them ("the combined magnitude of Mizar and Vega" after Alcor's
  // m2).
  {
    std::vector<size_t> objects;
    for (size_t q = 0; q < qs.size(); ++q)
      if (qs[q].object && !qs[q].group && !qs[q].mentions.empty()) objects.push_back(q);
    auto holds_any = [&](size_t q) {
      return std::any_of(holdings.begin(), holdings.end(), [&](const Holding& h) { return h.thing == q && h.strict; });
    };
    if (objects.size() > 1 && std::any_of(objects.begin(), objects.end(), holds_any))
      for (const size_t q : objects)
        if (!holds_any(q) && std::any_of(holdings.begin(), holdings.end(), [&](const Holding& h) {
              return h.strict && h.thing != kNoThing && std::find(objects.begin(), objects.end(), h.thing) == objects.end();
            })) {
          const SentenceThing& x = st.things[qs[q].mentions.front()];
          add_doubt(s, "the question asks about '" + written_text(t, x.from, x.to) +
                           "', which holds none of the values it states");
          break;
        }
  }
  // One to one: two things of the question that can only be one thing of the capability.
  std::vector<size_t> taken(caps.things.size(), kNoThing);
  for (size_t q = 0; q < qs.size(); ++q) {
    const QuestionThing& thing = qs[q];
    // A part, and a thing the question only implies, are no second thing.
    if (thing.part || thing.mentions.empty() || !thing.bound || thing.candidates.size() != 1) continue;
    const size_t c = thing.candidates.front();
    for (const size_t mention : thing.mentions) s.thing_map[mention] = c;
    // A setting holds what is in it ("the electrons in a plasma"), but is one thing of its own sort:
    // two plasmas are two things; so are two names ("the Orion Nebula" beside "the Eagle Nebula"), but
    // not a body whose the setting is ("the Sun's corona").
    const bool owner_only = std::all_of(thing.mentions.begin(), thing.mentions.end(),
                                        [&](size_t m) { return owner_name(s, st.things[m]); });
    if (caps.things[c].setting && thing.sort != caps.things[c].sort && thing.word != caps.things[c].word &&
        (!thing.word.empty() || owner_only))
      continue;
    if (taken[c] == kNoThing) {
      taken[c] = q;
      continue;
    }
    // The thing the question asks about keeps its place; the other's values are refused, and one
    // that holds none is only mentioned ("while Sirius B is a white dwarf").
    const size_t first = taken[c];
    const size_t other = qs[first].object ? q : thing.object ? first : kNoThing;
    if (other != kNoThing) {
      for (const Holding& h : holdings)
        if (h.thing == other && h.strict) refuse(h);
      if (other == first) taken[c] = q;
      continue;
    }
    // A thing that holds no value and is said only in clauses of their own ("while Sirius B is a white
    // dwarf") is only mentioned, wherever those clauses stand.
    if (only_mentioned(s, qs[first].holds, qs[first].mentions)) {
      taken[c] = q;
      continue;
    }
    if (only_mentioned(s, thing.holds, thing.mentions)) continue;
    const SentenceThing& a = st.things[qs[first].mentions.front()];
    const SentenceThing& b = st.things[thing.mentions.front()];
    // "the observer" after "London" that a link made the observer: the same one, said again.
    if (a.kind == ThingKind::Name && b.kind == ThingKind::Word && b.from > a.to && t[b.from].lower == "the") continue;
    add_doubt(s, "'" + written_text(t, a.from, a.to) + "' and '" + written_text(t, b.from, b.to) +
                     "' are two things, and this capability speaks of one: " + capability_thing_text(caps.things[c]));
  }
  s.held_by_asked.assign(st.values.size(), 0);
  for (const Holding& h : holdings)
    if (h.strict && !refused[h.value] && h.thing != kNoThing && qs[h.thing].object) s.held_by_asked[h.value] = 1;
  s.thing_named.assign(st.things.size(), 0);
  for (size_t i = 0; i < st.things.size(); ++i) {
    if (q_of[i] == kNoThing) continue;
    const QuestionThing& q = qs[q_of[i]];
    if (s.thing_map[i] == kNoCapabilityThing && q.candidates.size() == 1) s.thing_map[i] = q.candidates.front();
    // What is asked about is the subject where it may be ("Transit depth of WASP 12 b:").
    if (s.thing_map[i] == kNoCapabilityThing && q.object &&
        std::find(q.candidates.begin(), q.candidates.end(), size_t{0}) != q.candidates.end())
      s.thing_map[i] = 0;
    const size_t c = s.thing_map[i];
    const bool sorted = q.sort != ThingSort::Unknown && q.sort != ThingSort::Any;
    // What is asked about where it may only be the subject or a part of it ("Mizar and Alcor" of the
    // two stars), and a thing word that every thing it may be is ("an orbit" of the initial and the
    // final orbit), or one of them where the thing holds a value ("a parking orbit with r1"), are named,
    // though which one it is stays open.
    if (c == kNoCapabilityThing) {
      auto same_word = [&](size_t x) { return !q.word.empty() && caps.things[x].word == q.word; };
      s.thing_named[i] = !q.candidates.empty() &&
                         ((q.object && std::all_of(q.candidates.begin(), q.candidates.end(),
                                                   [&](size_t x) { return is_thing_within(caps, x, 0); })) ||
                          std::all_of(q.candidates.begin(), q.candidates.end(), same_word) ||
                          (q.holds && sorted && std::any_of(q.candidates.begin(), q.candidates.end(), same_word)));
      continue;
    }
    // (A thing of a sort that holds a value the map keeps is placed by that value: "the planet has M"
    // where M is the central body's.)
    s.thing_named[i] = ((q.object && is_thing_within(caps, c, 0)) || std::any_of(q.roles.begin(), q.roles.end(), has_role) ||
                        (q.sort == caps.things[c].sort && sorted) || q.word == caps.things[c].word ||
                        (q.holds && sorted));
  }
  s.placed_words = placed_thing_words(s);
  // The doubt about an object of another sort says all there is of its words; its values stay.
  for (const size_t q : unfit_objects)
    for (const size_t m : qs[q].mentions)
      std::fill(s.placed_words.begin() + std::ptrdiff_t(st.things[m].from),
                s.placed_words.begin() + std::ptrdiff_t(st.things[m].to), uint8_t{1});
  // A title's thing word says what it asks about, though it is no thing of the sentence.
  if (asked_word && q_of_token(*asked_word) == kNoThing) {
    const size_t j = *asked_word;
    const std::string folded = normalize_word(bare_text(t[j]));
    const bool set_beside_another = std::any_of(st.relations.begin(), st.relations.end(), [](const ThingRelation& r) {
      return r.before_role == LinkRole::First || r.after_role == LinkRole::Second;
    });
    if (!subject_speaks_of(thing_sort_of(folded), folded, counted_two(s, j), set_beside_another)) {
      doubt_unfit(j, j + 1);
      s.placed_words[j] = 1;
    }
  }
}

}  // namespace zu::reading

namespace zu::reading {

std::optional<size_t> title_of(const ReadingState& s) {
  for (size_t j = 1; j + 2 < s.after_title; ++j)
    if (s.tokens[j].lower == "of") return j + 1;
  return std::nullopt;
}

std::vector<uint8_t> placed_thing_words(const ReadingState& s) {
  std::vector<uint8_t> placed(s.tokens.size(), 0);
  // The title's words and the asked words name the capability; a thing word after the title's "of",
  // or among the asked words, names what it is of, and is the capability's when it may be one of its
  // things ("Absolute magnitude of a star:", "the luminosity of a star with M_bol").
  auto place_thing_word = [&](size_t j) {
    const std::string folded = normalize_word(bare_text(s.tokens[j]));
    const ThingSort sort = thing_sort_of(folded);
    if (s.tokens[j].kind != TokenKind::Word || sort == ThingSort::Unknown) return;
    for (size_t c = 0; c < s.things->things.size() && !placed[j]; ++c) placed[j] = thing_fits_in(*s.things, c, sort, folded);
  };
  if (const std::optional<size_t> of = title_of(s))
    for (size_t j = *of; j + 1 < s.after_title; ++j) {
      place_thing_word(j);
      // (With an adjective that says which body it is of: "the solar wind".)
      for (size_t k = j; placed[j] && k-- > *of && is_body_adjective(normalize_word(bare_text(s.tokens[k])));)
        placed[k] = 1;
    }
  for (size_t j = 0; j < s.tokens.size() && j < s.asked_phrase.size(); ++j)
    if (s.asked_phrase[j]) place_thing_word(j);
  for (size_t i = 0; i < s.sentence.things.size() && i < s.thing_named.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    if (!s.thing_named[i]) continue;
    // What is in a setting is not the setting ("the Debye length of the particles"); a body whose the
    // setting is says which it is, as "solar" does ("the Sun's corona").
    if (s.thing_map[i] != kNoCapabilityThing) {
      const CapabilityThing& c = s.things->things[s.thing_map[i]];
      const ThingSort sort = sentence_thing_sort(s, x);
      if (c.setting && sort != ThingSort::Unknown && sort != c.sort && x.word != c.word && !owner_name(s, x))
        continue;
    }
    // (Its word, and an adjective that says which body it is of: "the solar wind"; a word the pack does
    // not know, right before its word, where the capability's texts write that word after a word of
    // their own: it stands where they describe it ("a parking orbit" beside "circular orbit"). Every word
    // of a thing a link relates another to, which says where that one is: "lensing a background
    // quasar".)
    const bool related = std::any_of(s.sentence.relations.begin(), s.sentence.relations.end(),
                                     [&](const ThingRelation& r) { return r.after == i; });
    const bool described = s.doc != nullptr && s.doc->qualified_words.contains(x.word);
    for (size_t j = x.from; j < x.to && j < placed.size(); ++j)
      if (const std::string w = possessive_owner(s.tokens, j).value_or(normalize_word(bare_text(s.tokens[j])));
          x.kind != ThingKind::Word || w == x.word || is_body_adjective(w) || related ||
          (described && j + 1 < x.to && normalize_word(bare_text(s.tokens[j + 1])) == x.word &&
           !is_fixed_word(s.tokens[j]) && !s.index.term_weights.contains(w)))
        placed[j] = 1;
  }
  // A word that counts two of a placed thing says it is the two a capability of two things speaks of
  // ("two stars", "both stars"; not "each star").
  if (std::any_of(s.things->things.begin(), s.things->things.end(),
                  [](const CapabilityThing& x) { return x.sort == ThingSort::Pair || x.label; }))
    for (size_t j = placed.size(); j-- > 1;)
      if (placed[j] && !placed[j - 1] && (s.tokens[j - 1].lower == "two" || s.tokens[j - 1].lower == "both"))
        placed[j - 1] = 1;
  return placed;
}

std::optional<std::string> thing_of_another_value(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  if (s.thing_map.size() != s.sentence.things.size()) return std::nullopt;
  const std::span<const Token> t = s.tokens;
  const CapabilityThings& caps = *s.things;
  const size_t of = input_thing(s, in);
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    if (x.from < from || x.to > to || x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group) continue;
    if (measured_from(t, x.from)) continue;
    // A thing a link leads to ("around Mars from r1 = ...") is where another thing is, not what the
    // value is of.
    if (std::any_of(s.sentence.relations.begin(), s.sentence.relations.end(),
                    [&](const ThingRelation& r) { return r.after == i; }))
      continue;
    const ThingSort sort = sentence_thing_sort(s, x);
    const std::string word = x.kind == ThingKind::Word ? x.word : to_lower_full(written_text(t, x.from, x.to));
    if (x.kind == ThingKind::Word && meaning_relates_to(in, x.word)) {
      if (possessive_owner(t, x.to - 1)) return word;
      continue;  // the meaning's own phrase ("the speed perpendicular to the field")
    }
    if (of == kNoCapabilityThing || (is_part_sort(sort) && sort != ThingSort::Component)) continue;
    // The thing the map made it, else any the capability has of its sort.
    bool may = false;
    for (size_t c = 0; c < caps.things.size() && !may; ++c)
      may = (s.thing_map[i] == kNoCapabilityThing ? thing_fits_in(caps, c, sort, x.word) : s.thing_map[i] == c) &&
            may_hold(caps, c, of, sort);
    if (!may) return word;
  }
  return std::nullopt;
}

}  // namespace zu::reading

