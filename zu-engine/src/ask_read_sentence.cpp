// The structure of a question's sentences, read once for a reading: the things each sentence names
// (noun phrases with a thing word, proper names, pronouns), the links that tie a thing to a value
// ("the planet has", "a rocket with", "the star at") or a thing to another ("around a star", "in
// front of the source"), lists and relative clauses. From them every stated value gets one owner,
// a thing or none, and its own words: those that name it and those after it.
#include <algorithm>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {

bool is_part_thing(std::string_view folded) {
  static constexpr std::string_view kWords[] = {"orbit", "ellipse", "burn",   "transfer", "trajectory", "path",
                                                "flight", "track", "pixel", "view",     "centre",     "center",
                                                "north"};
  return std::find(std::begin(kWords), std::end(kWords), folded) != std::end(kWords);
}

bool is_any_body(std::string_view folded) { return is_generic_thing(folded) || folded == "body"; }

std::optional<RoleNoun> role_noun(std::string_view folded) {
  static constexpr std::pair<std::string_view, RoleNoun> kNouns[] = {
      {"host", {ThingSort::Star, LinkRole::Star, LinkRole::Star, LinkRole::Planet}},
      {"companion", {ThingSort::Unknown, LinkRole::Orbiting, LinkRole::Orbiting, LinkRole::Central, true}},
      {"moon", {ThingSort::Planet, LinkRole::None, LinkRole::Orbiting, LinkRole::Central}},
      {"satellite", {ThingSort::Craft, LinkRole::None, LinkRole::Orbiting, LinkRole::Central}},
  };
  for (const auto& [word, noun] : kNouns)
    if (word == folded) return noun;
  return std::nullopt;
}

namespace {

// Words that relate one thing to another ("a planet around a star", "the lens in front of the
// source"), as written in lower case, and the part each gives the thing before it and the thing
// after it.
struct RelatingLink {
  std::string_view words[4];
  LinkRole before, after;
  // A verb spelt as a noun ("orbit", "lens", "host"): a link only where a verb stands, after its
  // subject and before what it relates it to ("moons orbit the planet"), never after an article or
  // an owner ("an orbit around", "its host star").
  bool noun_form = false;
};
constexpr RelatingLink kRelatingLinks[] = {
    {{"passing", "in", "front", "of"}, LinkRole::Planet, LinkRole::Star},
    {{"in", "front", "of"}, LinkRole::Lens, LinkRole::Source},
    {{"as", "seen", "from"}, LinkRole::None, LinkRole::Observer},
    {{"seen", "from"}, LinkRole::None, LinkRole::Observer},
    {{"viewed", "from"}, LinkRole::None, LinkRole::Observer},
    {{"observed", "from"}, LinkRole::None, LinkRole::Observer},
    {{"compared", "with"}, LinkRole::First, LinkRole::Second},
    {{"compared", "to"}, LinkRole::First, LinkRole::Second},
    {{"relative", "to"}, LinkRole::None, LinkRole::None},
    {{"due", "to"}, LinkRole::None, LinkRole::None},
    {{"caused", "by"}, LinkRole::None, LinkRole::None},
    {{"induced", "by"}, LinkRole::None, LinkRole::None},
    {{"hosted", "by"}, LinkRole::Planet, LinkRole::Star},
    {{"orbited", "by"}, LinkRole::Central, LinkRole::Planet},
    {{"lensed", "by"}, LinkRole::Source, LinkRole::Lens},
    {{"around"}, LinkRole::Orbiting, LinkRole::Central},
    {{"orbiting"}, LinkRole::Orbiting, LinkRole::Central},
    {{"orbits"}, LinkRole::Orbiting, LinkRole::Central},
    {{"circling"}, LinkRole::Orbiting, LinkRole::Central},
    {{"circles"}, LinkRole::Orbiting, LinkRole::Central},
    {{"behind"}, LinkRole::Source, LinkRole::Lens},
    {{"crossing"}, LinkRole::Planet, LinkRole::Star},
    {{"crosses"}, LinkRole::Planet, LinkRole::Star},
    {{"transiting"}, LinkRole::Planet, LinkRole::Star},
    {{"transits"}, LinkRole::Planet, LinkRole::Star},
    {{"than"}, LinkRole::First, LinkRole::Second},
    {{"beside"}, LinkRole::None, LinkRole::None},
    {{"near"}, LinkRole::None, LinkRole::None},
    {{"beyond"}, LinkRole::None, LinkRole::None},
    {{"toward"}, LinkRole::None, LinkRole::None},
    {{"towards"}, LinkRole::None, LinkRole::None},
    {{"past"}, LinkRole::None, LinkRole::None},
    {{"passing"}, LinkRole::Planet, LinkRole::Star},
    {{"hosting"}, LinkRole::Star, LinkRole::Planet},
    {{"hosts"}, LinkRole::Star, LinkRole::Planet},
    {{"lensing"}, LinkRole::Lens, LinkRole::Source},
    {{"lenses"}, LinkRole::Lens, LinkRole::Source},
    {{"orbit"}, LinkRole::Orbiting, LinkRole::Central, true},
    {{"lens"}, LinkRole::Lens, LinkRole::Source, true},
    {{"host"}, LinkRole::Star, LinkRole::Planet, true},
};

struct RelatingAt {
  size_t length;
  LinkRole before, after;
};

// A word that stands for a thing before its noun, as an article does ("its star", "their host").
bool determines_thing(const Token& w) {
  return is_article(w) || w.lower == "its" || w.lower == "their" || w.lower == "his" || w.lower == "her";
}

// Whether tokens[j], a verb spelt as a noun, stands as the verb: after its subject, a noun or name
// that is no owner, or "they" or a relative pronoun, and before a thing it relates it to, at
// tokens[next], that a determiner or a capital opens ("moons orbit the planet", "they orbit Jupiter";
// in "galaxies lens distant quasars" it may be a noun, and is none).
bool stands_as_verb(std::span<const Token> t, size_t j, size_t next) {
  if (j == 0 || t[j - 1].kind != TokenKind::Word || determines_thing(t[j - 1]) || possessive_owner(t, j - 1)) return false;
  const std::string_view before = t[j - 1].lower;
  if (is_fixed_word(t[j - 1]) && before != "they" && before != "which" && before != "that" && before != "who")
    return false;
  const Token& thing = t[next];
  return next > j + 1 || (!thing.raw.empty() && thing.raw[0] >= 'A' && thing.raw[0] <= 'Z');
}

bool is_relating_verb(std::string_view lower);
bool begins_with_capital(const Token& w);

// Whether tokens[j] is "one" or "another" standing for a thing, after a fixed word and before the
// words that say which ("compared with one with D2 = 7 mm", "and another has ra2"): a new thing of
// the kind the question speaks of. After a thing word it labels it ("object one").
bool is_one_noun(std::span<const Token> t, size_t j) {
  if ((t[j].lower != "one" && t[j].lower != "another") || j == 0 || !is_fixed_word(t[j - 1]) || j + 1 >= t.size() ||
      t[j + 1].kind != TokenKind::Word)
    return false;
  const std::string_view next = t[j + 1].lower;
  return next == "with" || next == "of" || next == "that" || next == "which" || next == "whose" || next == "has";
}

// Whether the verb at tokens[j] ends a relative clause, before a mark: a relative pronoun ("which",
// "that") opens its clause a few words before it.
bool ends_relative_clause(std::span<const Token> t, size_t j) {
  if (j + 1 < t.size() && !is_clause_end(t[j + 1])) return false;
  for (size_t b = j; b-- > 0 && j - b <= 5;) {
    if (t[b].kind != TokenKind::Word) return false;
    if (is_relative_pronoun(t[b].lower)) return t[b].lower != "whose";
  }
  return false;
}

// Whether two things of the sentence are one: the same, or the same name or thing word said again.
bool same_thing(const SentenceStructure& out, std::span<const Token> t, size_t a, size_t b) {
  if (a == b) return true;
  const SentenceThing& x = out.things[a];
  const SentenceThing& y = out.things[b];
  if (x.kind != y.kind || (x.kind != ThingKind::Name && x.kind != ThingKind::Word)) return false;
  if (x.kind == ThingKind::Word) return x.word == y.word;
  return written_text(t, x.from, x.to) == written_text(t, y.from, y.to);
}

// Whether a link read so far placed a thing as the central body: `is` itself (kNoThing: any), or
// another thing than `other_than`.
bool placed_central(const SentenceStructure& out, std::span<const Token> t, size_t is, size_t other_than) {
  return std::any_of(out.relations.begin(), out.relations.end(), [&](const ThingRelation& r) {
    for (const auto& [thing, role] : {std::pair{r.before, r.before_role}, std::pair{r.after, r.after_role}}) {
      if (role != LinkRole::Central || thing == kNoThing) continue;
      if (is != kNoThing ? same_thing(out, t, thing, is) : !same_thing(out, t, thing, other_than)) return true;
    }
    return false;
  });
}

// The relating link that begins at tokens[j]; "around" before a number is an approximation
// ("around 5 pc").
std::optional<RelatingAt> relating_link_at(std::span<const Token> t, size_t j) {
  for (const RelatingLink& link : kRelatingLinks) {
    size_t n = 0;
    while (n < 4 && !link.words[n].empty()) ++n;
    if (j + n > t.size()) continue;
    bool match = true;
    for (size_t k = 0; k < n && match; ++k) match = t[j + k].kind == TokenKind::Word && t[j + k].lower == link.words[k];
    if (!match) continue;
    // A verb that ends a relative clause leads to what the pronoun stands for ("Earth, which the
    // satellite orbits, has").
    if (n == 1 && is_relating_verb(link.words[0]) && ends_relative_clause(t, j))
      return RelatingAt{n, link.before, link.after};
    // The link leads to a thing: a word that is no fixed word ("around a star", "orbits it",
    // "behind Jupiter", "in front of its star"); "around 5 pc" is an approximation, "and beyond" no
    // link.
    size_t next = j + n;
    while (next < t.size() && determines_thing(t[next])) ++next;
    if (begins_catalogue_name(t, next)) return RelatingAt{n, link.before, link.after};  // "hosts 51 Pegasi b"
    if (next >= t.size() || t[next].kind != TokenKind::Word ||
        (is_fixed_word(t[next]) && t[next].lower != "it" && t[next].lower != "them" && !is_one_noun(t, next)))
      return std::nullopt;
    if (link.noun_form && !stands_as_verb(t, j, next)) return std::nullopt;
    return RelatingAt{n, link.before, link.after};
  }
  return std::nullopt;
}

// A word of a link between two things ("around", "front", "lensed").
bool is_relating_word(std::string_view lower) {
  return std::any_of(std::begin(kRelatingLinks), std::end(kRelatingLinks), [&](const RelatingLink& link) {
    return std::find(std::begin(link.words), std::end(link.words), lower) != std::end(link.words) &&
           !is_stop_word(lower);
  });
}

// A verb of a link between two things, alone ("orbits", "transiting"): no thing word, whatever
// follows it ("the satellite orbits at r = ...").
bool is_relating_verb(std::string_view lower) {
  return (lower.ends_with("s") || lower.ends_with("ing")) &&
         std::any_of(std::begin(kRelatingLinks), std::end(kRelatingLinks), [&](const RelatingLink& link) {
           return link.words[0] == lower && link.words[1].empty() && !link.noun_form;
         });
}

}  // namespace

bool links_two_things_at(std::span<const Token> t, size_t j) { return relating_link_at(t, j).has_value(); }

bool is_relative_pronoun(std::string_view lower) {
  return lower == "which" || lower == "that" || lower == "who" || lower == "whose";
}

namespace {

// A word that ties a value to the thing before it: a statement's verb, "with", "at", "for", "as",
// "of", "whose", "having", "in", "on" and the participles of place ("located at").
bool ties_value(std::string_view lower) {
  return is_link_word(lower) || lower == "of" || lower == "whose" || lower == "having" || lower == "in" ||
         lower == "on";
}

bool is_pronoun(std::span<const Token> t, size_t j) {
  const std::string_view w = t[j].lower;
  if (w == "it" || w == "its" || w == "they" || w == "them" || w == "their" || w == "itself") return true;
  // "the former", "the latter"; "the other" where no thing word follows ("the other star" is a label).
  if (j == 0 || t[j - 1].lower != "the") return false;
  if (w == "former" || w == "latter") return true;
  return w == "other" && (j + 1 >= t.size() || t[j + 1].kind != TokenKind::Word || is_fixed_word(t[j + 1]));
}

// A mark or a word that separates the parts of a sentence: the words before it and after it lead to
// different values.
bool separates(const Token& w) {
  if (w.kind == TokenKind::Symbol)
    return w.raw == "," || w.raw == "(" || w.raw == ")" || w.raw == "[" || w.raw == "]" || w.raw == "-" ||
           w.raw == "\u2013" || w.raw == "\u2014";
  return w.kind == TokenKind::Word &&
         (w.lower == "and" || w.lower == "but" || w.lower == "while" || w.lower == "whereas");
}

bool begins_with_capital(const Token& w) {
  if (w.raw.empty()) return false;
  size_t i = 0;
  const char32_t first = utf8_next(w.raw, i);
  return (first >= U'A' && first <= U'Z') || is_uppercase(first);
}

bool has_digit(std::string_view raw) {
  return std::any_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool begins_catalogue_name(std::span<const Token> t, size_t k) {
  if (k + 1 >= t.size() || t[k].kind != TokenKind::Number ||
      t[k].raw.find_first_not_of("0123456789") != std::string::npos || t[k + 1].kind != TokenKind::Word ||
      !begins_with_capital(t[k + 1]))
    return false;
  if (!t[k + 1].space_before) return k + 2 < t.size() && t[k + 2].kind == TokenKind::Number;
  return !parse_unit(t[k + 1].raw).ok() && units_in_capitals(t[k + 1].raw).empty();
}

bool known_word(const ReadingState& s, const Token& w) {
  if (is_fixed_word(w) || is_request_verb(w.lower) || s.index.input_symbols.contains(w.lower) ||
      writes_symbol(s.proc, w.raw) || parse_unit(w.raw).ok() || compass_word(w))
    return true;
  const std::string folded = normalize_word(bare_text(w));
  // The words of the reader's lists: links, situations, models, choices, times and orders.
  if (is_relating_word(w.lower) || !quantities_described_by(folded).empty() || !model_words_opposed_to(folded).empty() ||
      is_species_word(folded) ||
      is_choice_word_of(s.proc, folded) || order_of_word(w.lower) || ordinal_of_word(w.lower) ||
      is_time_word(w.lower) || is_statement_verb(w.lower))
    return true;
  if ((s.doc != nullptr && s.doc->own_words.contains(folded)) || s.index.subject_words.contains(folded) ||
      is_thing_word(s, folded) || is_generic_thing(folded))
    return true;
  // A hyphenated word of known pieces ("Julian-calendar") is those words.
  if (w.lower.find('-') == std::string::npos) return false;
  for (const std::string_view piece : hyphen_pieces(w.lower)) {
    const std::string p = normalize_word(without_apostrophes(piece));
    if (!p.empty() && (s.index.term_weights.contains(p) || is_stop_word(p))) return true;
  }
  return false;
}

bool is_planet_letter(std::string_view raw) { return raw.size() == 1 && raw[0] >= 'b' && raw[0] <= 'h'; }

namespace {

// A word after which a thing's name stands: "of", "around", "orbiting", "from", "than" and the like.
bool leads_to_name(std::string_view lower) {
  static constexpr std::string_view kLeading[] = {"of",     "around", "orbiting", "orbits", "circling", "from",
                                                  "than",   "by",     "for",      "about",  "behind",   "lensing",
                                                  "transiting", "hosting", "beyond", "near", "past",  "toward",
                                                  "towards", "between", "to",      "and",   "like",    "called",
                                                  "named",   "hosts",  "lenses",   "circles", "crosses", "transits"};
  return std::find(std::begin(kLeading), std::end(kLeading), lower) != std::end(kLeading);
}

// Whether the word after tokens[k] is a lower-case word for a body or an instrument ("the Andromeda
// galaxy", "the Hubble telescope"): the capitalised word before it names that thing.
bool names_thing_after(const ReadingState& s, size_t k) {
  const std::span<const Token> t = s.tokens;
  if (k + 1 >= t.size() || t[k + 1].kind != TokenKind::Word || begins_with_capital(t[k + 1])) return false;
  if (noun_of_adjective(normalize_word(bare_text(t[k]))) || is_body_adjective(normalize_word(bare_text(t[k]))))
    return false;
  const ThingSort sort = thing_sort_of(normalize_word(bare_text(t[k + 1])));
  return sort != ThingSort::Unknown && sort != ThingSort::Any && sort != ThingSort::Field &&
         sort != ThingSort::Particle && sort != ThingSort::Universe && !is_part_sort(sort);
}

// Whether a word is a symbol of the pack written in capitals, as a catalogue writes its letters ("M" of
// "M 87", "NGC"): one to three of them.
bool symbol_letters(const ReadingState& s, const Token& w) {
  return w.kind == TokenKind::Word && w.raw.size() <= 3 &&
         std::all_of(w.raw.begin(), w.raw.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
         (writes_symbol(s.proc, w.raw) || s.index.input_symbols.contains(w.lower));
}

// The end of the words that may make a proper name from tokens[j], or j when none may: capitalised
// words the reader does not know ("Jupiter", "Proxima Centauri"), a name with digits ("M87"), a
// name joined by "-" to digits ("Kepler-7b", "TRAPPIST-1") and a catalogue's letters and number
// ("HD 209458 b", "51 Pegasi", "3C 273").
size_t name_run_end(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  // Digits joined to the word by "-" ("Kepler-7b", "TRAPPIST-1").
  auto joined_digits = [&](size_t k) {
    return k + 2 < t.size() && t[k + 1].raw == "-" && !t[k + 1].space_before && !t[k + 2].space_before &&
           t[k + 2].kind == TokenKind::Number;
  };
  auto name_word = [&](size_t k) {
    const Token& w = t[k];
    if (w.kind != TokenKind::Word || !begins_with_capital(w) || known_word(s, w)) return false;
    // Where a unit stands, right after a number ("20 Ceg"), a word is a slip of its unit.
    if (k > 0 && t[k - 1].kind == TokenKind::Number) return false;
    // A word the index knows is a name only with digits ("Kepler-7b" beside Kepler's equation), or
    // before the word for the thing it names ("the Hubble telescope").
    return !s.index.term_weights.contains(normalize_word(bare_text(w))) || has_digit(w.raw) || joined_digits(k) ||
           names_thing_after(s, k);
  };
  // A run of capitalised words with a name among them is one name ("the Hubble Space Telescope").
  auto capital = [&](size_t k) {
    return k < t.size() && t[k].kind == TokenKind::Word && begins_with_capital(t[k]) && !is_fixed_word(t[k]) &&
           !is_request_verb(t[k].lower) && !writes_symbol(s.proc, t[k].raw) && !s.index.input_symbols.contains(t[k].lower) &&
           !parse_unit(t[k].raw).ok();
  };
  // A word no text of this capability writes, of its things or of what questions are about.
  auto foreign = [&](size_t k) {
    const std::string folded = normalize_word(bare_text(t[k]));
    return !(s.doc != nullptr && s.doc->own_words.contains(folded)) && !is_thing_word(s, folded) &&
           !s.index.subject_words.contains(folded);
  };
  // A relation sign after tokens[k]; the title's ":" is none ("Transit depth of WASP 12 b:").
  auto relation_after = [&](size_t k) {
    return k + 1 < t.size() && is_relation_sign(t[k + 1]) && k + 2 != s.after_title;
  };
  // A whole number written apart that belongs to a name: before it ("51 Pegasi") or after it ("HD
  // 209458 b", "Gliese 581"), tied to nothing by a relation.
  auto catalog_number = [&](size_t k) {
    return k < t.size() && t[k].kind == TokenKind::Number && t[k].space_before &&
           t[k].raw.find_first_not_of("0123456789") == std::string::npos && !relation_after(k) &&
           !tied_by_relation(t, k) && !unit_after_number(s, k) && !(k + 1 < t.size() && t[k + 1].raw == "%");
  };
  // A component's capital letter after a name ("Sirius B", "Alpha Centauri A and B").
  auto component = [&](size_t k) {
    return k < t.size() && t[k].kind == TokenKind::Word && t[k].raw.size() == 1 && t[k].raw[0] >= 'A' &&
           t[k].raw[0] <= 'D' && !relation_after(k);
  };
  // A planet's letter after the name of its star ("HD 209458 b", "Proxima b", "51 Pegasi b").
  auto planet_letter = [&](size_t k) {
    return k < t.size() && t[k].kind == TokenKind::Word && is_planet_letter(t[k].raw) && !relation_after(k);
  };
  // A catalogue's number may begin a name at a sentence's start or the title's end, or after a fixed
  // word, a word that leads to a name, a thing word or a role noun ("of 51 Pegasi", "the planet 51
  // Pegasi b", "the quasar 3C 273", "its companion 70 Ophiuchi B").
  auto number_may_name = [&](size_t k) {
    return k == 0 || k == s.after_title || is_sentence_end(t[k - 1]) ||
           (t[k - 1].kind == TokenKind::Word &&
            (is_fixed_word(t[k - 1]) || leads_to_name(t[k - 1].lower) ||
             is_thing_word(s, normalize_word(bare_text(t[k - 1]))) || role_noun(normalize_word(bare_text(t[k - 1])))));
  };
  // A catalogue's letters before its number ("GJ 436 b", "HD 189733"), whatever else they could be; a
  // symbol's letters too where written in capitals ("M 87": where such a name stands is judged apart).
  auto catalog_letters = [&](size_t k) {
    return t[k].kind == TokenKind::Word && begins_with_capital(t[k]) && !is_fixed_word(t[k]) &&
           t[k].raw.find_first_of("-_") == std::string::npos &&
           (!known_word(s, t[k]) || parse_unit(t[k].raw).ok() || symbol_letters(s, t[k])) &&
           !is_request_verb(t[k].lower) &&
           ((!writes_symbol(s.proc, t[k].raw) && !s.index.input_symbols.contains(t[k].lower)) ||
            symbol_letters(s, t[k])) &&
           !compass_word(t[k]) && !(k > 0 && t[k - 1].kind == TokenKind::Number) && catalog_number(k + 1);
  };
  size_t end = j + 1;
  // (A number before a name follows a fixed word, "of 51 Pegasi", and no relation sign.)
  if (t[j].kind == TokenKind::Number && t[j].space_before &&
      t[j].raw.find_first_not_of("0123456789") == std::string::npos && j + 1 < t.size() &&
      t[j + 1].kind == TokenKind::Word && !s.in_unit[j + 1] && begins_with_capital(t[j + 1]) && !known_word(s, t[j + 1]) &&
      !s.index.term_weights.contains(normalize_word(bare_text(t[j + 1]))) &&
      !relation_after(j + 1) && number_may_name(j)) {
    end = j + 2;  // "51 Pegasi", "the planet 51 Pegasi b"
    if (planet_letter(end)) ++end;
  } else if (t[j].kind == TokenKind::Number && t[j].raw.find_first_not_of("0123456789") == std::string::npos &&
             j + 1 < t.size() && t[j + 1].kind == TokenKind::Word && !t[j + 1].space_before &&
             t[j + 1].raw.size() <= 3 &&
             std::all_of(t[j + 1].raw.begin(), t[j + 1].raw.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
             catalog_number(j + 2) && (j == s.after_title || !(j > 0 && is_relation_sign(t[j - 1]))) &&
             number_may_name(j)) {
    // "the quasar 3C 273", "of 3C 273": a catalogue's number and letters, then its number; a number
    // glued to capitals and followed by another is no value, even where "of" leads to it.
    return j + 3;
  } else if (!name_word(j) && !catalog_letters(j)) {
    // Two or more capitalised words, one of them foreign to the capability, name one thing ("the
    // Hubble Space Telescope"); its own words in capitals ("the Absolute Magnitude") are its own.
    if (!capital(j) || (j > 0 && capital(j - 1))) return j;
    size_t k = j;
    bool other = false;
    for (; capital(k); ++k) other = foreign(k) || other;
    if (k - j < 2 || !other) return j;
    end = k;
  }
  // A name is never the name of a value ("Vega = 5"); the title's ":" names none ("Luminosity of Rigel:").
  if (relation_after(end - 1)) return j;
  bool numbered = false;
  for (;;) {
    // "Kepler-7b", "TRAPPIST-1": digits joined by "-" to the name, and letters joined to them.
    if (joined_digits(end - 1)) {
      end += 2;
      if (end < t.size() && t[end].kind == TokenKind::Word && !t[end].space_before) ++end;
      continue;
    }
    if (end < t.size() && t[end].kind == TokenKind::Word && begins_with_capital(t[end]) && !component(end) &&
        (!known_word(s, t[end]) || capital(end))) {
      ++end;
      continue;
    }
    if (!numbered && catalog_number(end)) {  // "HD 209458 b"
      numbered = true;
      ++end;
      if (end < t.size() && t[end].kind == TokenKind::Word && t[end].raw.size() == 1 && !relation_after(end)) ++end;
      // "M 87*": the star that marks a radio source.
      else if (end < t.size() && t[end].raw == "*" && !t[end].space_before) ++end;
      continue;
    }
    if (!numbered && planet_letter(end)) return end + 1;
    if (component(end)) {
      ++end;
      // "Sagittarius A*": the star that marks a radio source.
      if (end < t.size() && t[end].raw == "*" && !t[end].space_before) ++end;
      if (end + 1 < t.size() && t[end].lower == "and" && component(end + 1)) end += 2;
    }
    return end;
  }
}

// Whether words tokens[from, end) stand where a name stands: the subject of a verb or a link
// ("Rigel has", "Jupiter with", "Earth seen from"), an owner ("Earth's"), what "of", "around",
// "from", "than" and the like lead to, a thing's name in apposition ("the star Rigel", "an observer
// in Sydney"), or one of two names joined ("Vega and Altair"); never a time or place after "at".
bool stands_as_name(const ReadingState& s, size_t from, size_t end) {
  const std::span<const Token> t = s.tokens;
  if (possessive_owner(t, end - 1) || (end < t.size() && t[end].raw == "'" && !t[end].space_before)) return true;
  if (names_thing_after(s, end - 1)) return true;
  // After "at", "in", "on" or "during" it says when or where ("at Recombination"), but an observer's
  // place is the observer's ("an observer in Sydney").
  size_t before = from;
  while (before > 0 && determines_thing(t[before - 1])) --before;
  if (before > 0) {
    const std::string_view w = t[before - 1].lower;
    if (w == "at" || w == "in" || w == "on" || w == "during")
      return before >= 2 && thing_sort_of(normalize_word(bare_text(t[before - 2]))) == ThingSort::Observer;
  }
  if (end < t.size() && t[end].kind == TokenKind::Word) {
    const std::string_view w = t[end].lower;
    if (is_link_word(w) || is_relative_pronoun(w) || relating_link_at(t, end) || is_relating_verb(w) || w == "and")
      return true;
  }
  if (end + 1 < t.size() && t[end].raw == "," && t[end + 1].kind == TokenKind::Word &&
      (is_relative_pronoun(t[end + 1].lower) || is_article(t[end + 1])))
    return true;
  if (before == 0) return false;
  // In apposition after a comma to a thing word: "a moon, Europa, with".
  if (before >= 2 && t[before - 1].raw == "," && t[before - 2].kind == TokenKind::Word &&
      thing_sort_of(normalize_word(bare_text(t[before - 2]))) != ThingSort::Unknown)
    return true;
  const Token& w = t[before - 1];
  if (w.kind != TokenKind::Word) return false;
  if (leads_to_name(w.lower)) return true;
  // In apposition to a thing word: "the star Rigel", "an observer in Sydney".
  const std::string folded = normalize_word(bare_text(w));
  return is_thing_word(s, folded) || thing_sort_of(folded) != ThingSort::Unknown;
}

// The end of the proper name that begins at tokens[j], or j when none does: words that may make a
// name, where a name stands. A name with digits is one wherever it stands.
size_t proper_name_end(const ReadingState& s, size_t j) {
  const size_t end = name_run_end(s, j);
  if (end == j) return j;
  const std::span<const Token> t = s.tokens;
  // (A symbol's letters before a number, "M 87", are a name after a word that leads to a thing ("of",
  // "in", "the") or where a name stands; in a list of values, "m = 10, M 5" or "m = 10 and M 5", they
  // may be the value of M.)
  if (symbol_letters(s, t[j])) {
    if (j == 0) return stands_as_name(s, j, end) ? end : j;
    const Token& before = t[j - 1];
    return before.kind == TokenKind::Word && before.lower != "and" && before.lower != "or" && before.lower != "with" &&
                   !is_statement_verb(before.lower)
               ? end
               : j;
  }
  for (size_t k = j; k < end; ++k)
    if (t[k].kind == TokenKind::Number || has_digit(t[k].raw)) return end;
  return stands_as_name(s, j, end) ? end : j;
}

// A value as the sentence finds it, before any stage has placed it.
struct Found {
  size_t begin, number, end;
  size_t naming_at;  // the token from which its naming words are read back
};

std::vector<Found> find_values(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<Found> out;
  for (size_t k = 0; k < t.size(); ++k) {
    if (!states_value(t[k]) || s.in_unit[k] || s.used[k] || is_exponent(t, k)) continue;
    if (!out.empty() && k < out.back().end) continue;
    size_t begin = k, naming_at = k;
    size_t relation = k;
    while (relation > 0 && relation != s.after_title && tied_by_relation(t, relation)) --relation;
    if (relation < k) begin = relation;
    // A name and its relation sign ("m = 8", "albedo in % = 30"): the name is the value's own.
    if (relation < k && relation > 0 && is_relation_sign(t[relation])) {
      size_t name = relation - 1;
      if (const std::optional<UnitBeforeRelation> before = unit_before_number(t, k);
          before && before->relation == relation && before->first >= 2)
        name = before->first - 2;
      if (t[name].raw == "(" && name > 0) --name;  // "b (in %) = 50"
      if (t[name].kind == TokenKind::Word) begin = naming_at = name;
    }
    if (begin > 0 && t[begin - 1].raw == "(") --begin;
    size_t end = k + 1;
    if (t[k].kind == TokenKind::Number) {
      if (const std::optional<UnitAfter> unit = unit_after_number(s, k)) end += unit->count;
      else if (k + 1 < t.size() && t[k + 1].raw == "%") ++end;
      else end += pure_number_word_after(s, k);
    }
    while (end < t.size() && s.in_unit[end] && s.roles[end] != TokenRole::Asked) ++end;
    if (begin < k && t[begin].raw == "(" && end < t.size() && t[end].raw == ")") ++end;
    if (k > 0 && t[k - 1].raw == "(" && begin < k - 1 && end < t.size() && t[end].raw == ")") ++end;
    out.push_back({begin, k, end, naming_at});
  }
  return out;
}

// Whether an "and" or "with" at tokens[j] opens words that state something new: another quantity of
// the capability than the value's (a word of another input's or a result's meaning, or a symbol),
// or a new subject with its own verb ("the star has", "the source lies").
bool states_something_new(const ReadingState& s, size_t from, size_t to) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = from; j < to; ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    if (j > from && is_statement_verb(t[j].lower)) return true;
    if (is_fixed_word(t[j])) continue;
    if (writes_symbol(s.proc, t[j].raw)) return true;
    for (const std::string& w : token_content_words(t.subspan(j, 1))) {
      if (output_meaning_writes(s.proc, w)) return true;
      for (const InputSpec& in : s.proc.inputs)
        if (input_word_set(in).contains(w)) return true;
    }
  }
  return false;
}

// A word that opens the phrase of what follows it ("and", "with", "for"): a connector that neither
// ties a name to its value ("of", "is") nor bounds, orders or directs one ("or", "up", "after").
bool opens_phrase(const Token& t) {
  if (t.kind != TokenKind::Word || is_relation_word(t)) return false;
  const std::string bare = bare_text(t);
  return is_connector_word(bare) && !is_limit_word(bare) && bare != "or";
}

// The words after a value that ends at tokens[end], up to its clause's end or, before a later value
// of the clause, up to the last word that opens a phrase before it (and before the words that bound
// it: "at a distance of at least 7.68 pc"), that say something of the value ("m = 10.4 at the
// zenith", "d = 100 pc or farther"). A link to another thing ends them ("Rp = 1 Rjup around a
// star", "... orbits it"), and so does an "and" or "with" before something new.
std::pair<size_t, size_t> words_after(const ReadingState& s, size_t end, bool bracketed,
                                      const std::vector<size_t>& thing_at) {
  const std::span<const Token> t = s.tokens;
  size_t mark = end;
  while (mark < t.size() && !is_clause_end(t[mark]) && t[mark].raw != ":" && !(bracketed && t[mark].raw == ")") &&
         !(t[mark].kind == TokenKind::Word && is_request_verb(t[mark].lower)))
    ++mark;
  // A time of day a stage refused ("jd = ... at 21 UT") says nothing more of the value.
  for (size_t j = end; j < mark; ++j)
    if (s.roles[j] == TokenRole::Doubted) {
      mark = j > end && t[j - 1].kind == TokenKind::Word && is_connector_word(bare_text(t[j - 1])) ? j - 1 : j;
      break;
    }
  size_t words_end = mark;
  for (size_t j = end; j < mark; ++j) {
    const bool number = t[j].kind == TokenKind::Number && !s.in_unit[j] && !s.used[j];
    if (!number && t[j].kind != TokenKind::List && !(t[j].kind == TokenKind::Word && value_after_relation_sign(t, j)))
      continue;
    size_t named_from = j;
    if (number) {
      const std::optional<UnitAfter> unit = read_unit_after(t, j);
      if (const auto bound = value_bound(t, j, unit ? unit->count : 0); bound && bound->first < j)
        named_from = std::max(bound->first, end);
    }
    words_end = end;
    for (size_t p = end; p < named_from; ++p)
      if (opens_phrase(t[p])) words_end = p;
    // A clause that leads to the next value ends the words sooner: a relative pronoun ("whose
    // companion has m"), a verb ("is observed at"), a link to a thing ("for an observer ... at"), or
    // a thing ("a = 1 au a star with R_star").
    for (size_t p = end; p < words_end; ++p) {
      const bool link = (opens_phrase(t[p]) || t[p].lower == "of") && p + 1 < t.size() &&
                        thing_at[p + 1 < t.size() && is_article(t[p + 1]) ? std::min(p + 2, t.size() - 1) : p + 1] !=
                            kNoThing;
      const bool thing = thing_at[p] != kNoThing && (p == end || thing_at[p - 1] != thing_at[p]);
      if (t[p].kind == TokenKind::Word &&
          (is_relative_pronoun(t[p].lower) || is_statement_verb(t[p].lower) || link || thing)) {
        words_end = p;
        break;
      }
    }
    break;
  }
  for (size_t j = end; j < words_end; ++j)
    if (t[j].kind == TokenKind::Word && (relating_link_at(t, j) || ((t[j].lower == "and" || t[j].lower == "with") &&
                                                                   states_something_new(s, j + 1, mark)))) {
      words_end = j;
      break;
    }
  // A link to a thing that a relative clause then speaks of ("a = 0.05 au from its host star, which
  // has T_star = ..."): the words say where the value is measured from, and the clause states that
  // thing's values.
  if (size_t k = end + 1; end < words_end && t[end].kind == TokenKind::Word && is_connector_word(bare_text(t[end]))) {
    while (k < words_end && determines_thing(t[k])) ++k;
    size_t after = k;
    while (after < words_end && thing_at[after] != kNoThing && thing_at[after] == thing_at[k]) ++after;
    size_t relative = after;
    if (relative < t.size() && t[relative].raw == ",") ++relative;
    if (k < words_end && thing_at[k] != kNoThing && after == words_end && relative < t.size() &&
        t[relative].kind == TokenKind::Word && is_relative_pronoun(t[relative].lower))
      return {end, end};
  }
  auto asked = [&](size_t j) { return s.roles[j] == TokenRole::Asked || asks_result_unit_at(s, j); };
  size_t from = end;
  while (from < words_end && asked(from)) ++from;
  bool says = false;
  for (size_t j = from; j < words_end && !says; ++j)
    says = !asked(j) && !(t[j].kind == TokenKind::Word && is_choice_word_of(s.proc, normalize_word(bare_text(t[j])))) &&
           !opens_phrase(t[j]) && !is_article(t[j]);
  if (!says) return {end, end};
  return {from, words_end};
}

// One part of a lead: a thing, a link, a verb, a relative pronoun, a link to another thing, a mark
// or joining word, or another word.
enum class Part : uint8_t { Thing, Link, Verb, Relative, Relating, Separator, Other };
struct LeadPart {
  Part part;
  size_t at;     // its first token
  size_t thing;  // the thing's index, for Part::Thing
};

// Whether the thing at parts[k] is what an "of", "to" or "from" phrase makes a quantity's ("the mass
// of the source", "the speed perpendicular to the field"): that quantity is what the words speak of.
// ("the companion of Sirius A, which has" speaks of Sirius A.)
bool is_complement(const ReadingState& s, const std::vector<LeadPart>& parts, size_t k) {
  const std::span<const Token> t = s.tokens;
  if (k < 2 || parts[k].part != Part::Thing ||
      (parts[k - 2].part != Part::Other && parts[k - 2].part != Part::Thing) ||
      (parts[k - 1].part != Part::Link && parts[k - 1].part != Part::Other))
    return false;
  const std::string_view link = t[parts[k - 1].at].lower;
  if (link != "of" && link != "to" && link != "from") return false;
  // Through a part of a body ("the distance from the centre of the central body").
  if (parts[k - 2].part == Part::Thing)
    return is_part_thing(s.sentence.things[parts[k - 2].thing].word) && is_complement(s, parts, k - 2);
  const Token& noun = t[parts[k - 2].at];
  return !is_fixed_word(noun) && s.doc != nullptr && s.doc->own_words.contains(normalize_word(bare_text(noun)));
}

// What one sentence has said so far, read left to right.
struct SentenceWalk {
  SentenceStructure& out;
  size_t subject = kNoThing;  // the thing the clause's last verb was said of
  size_t pending = kNoThing;  // the first thing of the sentence, before any verb

  // The subject of the verb at parts[v]: the thing right before it (two joined by "and" are one
  // subject: "the planet and the star have"), the thing a relative pronoun before it stands for
  // ("a rocket that has"), or after a mark, a joining word or nothing, the clause's subject ("the
  // planet, with P = 4 d, has"; "... and has").
  size_t subject_of_verb(const ReadingState& s, const std::vector<LeadPart>& parts, size_t v) {
    const std::span<const Token> t = s.tokens;
    size_t p = v;
    while (p > 0 && parts[p - 1].part == Part::Other && is_fixed_word(t[parts[p - 1].at])) --p;
    // A noun that is no thing ("whose companion has", "the speed perpendicular to the field has") is
    // the verb's subject, and owns nothing.
    if (p > 0 && (parts[p - 1].part == Part::Other || is_complement(s, parts, p - 1))) return kNoThing;
    if (p > 0 && parts[p - 1].part == Part::Thing) {
      const size_t thing = parts[p - 1].thing;
      // A thing word's "of" phrase says whose it is: the noun is the subject ("the satellite of Earth has",
      // "the two stars of Albireo have"); a part's is its whole ("the orbit of the satellite has").
      if (p > 2 && parts[p - 2].part == Part::Link && t[parts[p - 2].at].lower == "of" &&
          parts[p - 3].part == Part::Thing && out.things[parts[p - 3].thing].kind == ThingKind::Word &&
          !is_part_thing(out.things[parts[p - 3].thing].word))
        return subject = parts[p - 3].thing;
      // A participle's object is no subject: the thing before the participle is ("the probe orbiting
      // Mars has").
      // ("a planet transiting its star has": a pronoun's thing before its noun.)
      const size_t object_at = p > 3 && parts[p - 2].part == Part::Thing ? p - 2 : p - 1;
      if (object_at > 1 && parts[object_at - 1].part == Part::Relating &&
          t[parts[object_at - 1].at].lower.ends_with("ing") && parts[object_at - 2].part == Part::Thing)
        return subject = parts[object_at - 2].thing;
      if (p > 2 && parts[p - 2].part == Part::Separator && t[parts[p - 2].at].lower == "and" &&
          parts[p - 3].part == Part::Thing) {
        out.things.push_back({out.things[parts[p - 3].thing].from, out.things[thing].to, ThingKind::Group, {},
                              kNoThing});
        return subject = out.things.size() - 1;
      }
      return subject = thing;
    }
    if (p > 0 && parts[p - 1].part == Part::Relative) {
      size_t q = p - 1;
      while (q > 0 && parts[q - 1].part == Part::Separator && t[parts[q - 1].at].raw == ",") --q;
      if (q > 0 && parts[q - 1].part == Part::Thing) return is_complement(s, parts, q - 1) ? kNoThing : parts[q - 1].thing;
    }
    // After a clause that a link verb ends without its object ("Earth, which the satellite orbits,
    // has"), the verb is said of the thing the relative pronoun stands for.
    if (p > 3 && parts[p - 1].part == Part::Separator && parts[p - 2].part == Part::Relating &&
        parts[p - 3].part == Part::Thing && parts[p - 4].part == Part::Relative) {
      size_t q = p - 4;
      while (q > 0 && parts[q - 1].part == Part::Separator && t[parts[q - 1].at].raw == ",") --q;
      if (q > 0 && parts[q - 1].part == Part::Thing) return subject = parts[q - 1].thing;
    }
    return subject != kNoThing ? subject : pending;
  }
};

// The thing a pronoun stands for: the last subject of the question before it, else the last thing
// named before it. A pronoun after a link to another thing ("a planet ... orbits it") stands for
// none of its own sentence's things, which the link relates it to.
size_t pronoun_referent(ReadingState& s, size_t pronoun, size_t last_subject, size_t sentence) {
  SentenceStructure& out = s.sentence;
  const size_t at = out.things[pronoun].from;
  size_t k = at;
  while (k > 0 && is_article(s.tokens[k - 1])) --k;
  const size_t before = k > 0 && out.link[k - 1] && !ties_value(s.tokens[k - 1].lower) ? sentence : at;
  auto real = [&](size_t i) {
    return i != kNoThing && out.things[i].kind != ThingKind::Pronoun && out.things[i].to <= before &&
           !out.things[i].in_naming;
  };
  // "the former" and "the latter" of the last two things named.
  const std::string_view word = s.tokens[out.things[pronoun].to - 1].lower;
  if (word == "former" || word == "latter") {
    // (What a thing is said to be is that thing: "Sirius B is a white dwarf".)
    auto said_to_be = [&](size_t i) {
      size_t k = out.things[i].from;
      while (k > 0 && is_article(s.tokens[k - 1])) --k;
      const std::string_view be = k > 0 ? std::string_view(s.tokens[k - 1].lower) : std::string_view();
      if (be != "is" && be != "are" && be != "was" && be != "were") return false;
      return std::any_of(out.things.begin(), out.things.end(),
                         [&](const SentenceThing& x) { return x.kind != ThingKind::Group && x.to + 1 == k; });
    };
    std::vector<size_t> named;
    for (size_t i = out.things.size(); i-- > 0 && named.size() < 2;)
      if (real(i) && !said_to_be(i)) named.push_back(i);
    if (named.size() < 2) return kNoThing;
    return word == "latter" ? named[0] : named[1];
  }
  // "they" after two things joined by "and" stands for both ("Mizar and Alcor: they have").
  if (word == "they" || word == "them" || word == "their") {
    size_t last = kNoThing;
    for (size_t i = out.things.size(); i-- > 0 && last == kNoThing;)
      if (real(i) && out.things[i].kind != ThingKind::Group) last = i;
    if (last != kNoThing && last > 0 && real(last - 1) && out.things[last - 1].kind != ThingKind::Group &&
        out.things[last - 1].to + 1 == out.things[last].from && s.tokens[out.things[last - 1].to].lower == "and" &&
        (last_subject == kNoThing || last_subject == last || last_subject == last - 1)) {
      out.things.push_back({out.things[last - 1].from, out.things[last].to, ThingKind::Group, {}, kNoThing});
      return out.things.size() - 1;
    }
  }
  if (real(last_subject)) return last_subject;
  for (size_t i = out.things.size(); i-- > 0;)
    if (real(i)) return i;
  return kNoThing;
}

}  // namespace

void read_sentence_structure(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  SentenceStructure& out = s.sentence;
  out = {};
  out.proper_name.assign(t.size(), 0);
  out.link.assign(t.size(), 0);
  out.labels = thing_labels(t);
  // A whole number right after a thing word labels it ("star 2", "object 1"), and states no value.
  for (const ThingLabel& label : out.labels) {
    const size_t k = label.to - 1;
    if (t[k].kind != TokenKind::Number || s.used[k] || unit_after_number(s, k) || begins_catalogue_name(t, k) ||
        (k + 1 < t.size() && (is_relation_sign(t[k + 1]) || t[k + 1].raw == "%")) ||
        (!is_thing_word(s, label.thing) && !is_generic_thing(label.thing)))
      continue;
    take(s, k, k + 1, TokenRole::Capability);
  }
  // Proper names, outside the asking words; the numbers of a name ("HD 209458 b") state no value.
  for (size_t j = 0; j < t.size();) {
    const size_t end = s.asked_phrase[j] || s.used[j] || s.in_unit[j] ? j : proper_name_end(s, j);
    if (end == j) {
      ++j;
      continue;
    }
    std::fill(out.proper_name.begin() + std::ptrdiff_t(j), out.proper_name.begin() + std::ptrdiff_t(end), uint8_t{1});
    // The digits of a name ("Kepler-7b") state no value.
    for (size_t k = j; k < end; ++k)
      if (t[k].kind == TokenKind::Number) take(s, k, k + 1, TokenRole::Subject);
    j = end;
  }

  const std::vector<Found> found = find_values(s);
  std::vector<uint8_t> in_value(t.size(), 0);
  for (const Found& f : found)
    std::fill(in_value.begin() + std::ptrdiff_t(f.begin), in_value.begin() + std::ptrdiff_t(f.end), uint8_t{1});

  // Things: a thing word with its articles, describing words and the label after it; a name; a
  // pronoun.
  std::vector<size_t> thing_at(t.size(), kNoThing);
  auto free_word = [&](size_t j) {
    return t[j].kind == TokenKind::Word && !in_value[j] && !s.asked_phrase[j] && !s.used[j];
  };
  for (size_t j = 0; j < t.size(); ++j) {
    // In the title, names alone: its other words name the capability ("Luminosity of a star:"); and
    // a role noun with its "of" phrase, which relates two things ("around Phobos, a moon of Mars:").
    const bool title_role_noun = j < s.after_title && j + 1 < t.size() && t[j + 1].lower == "of" &&
                                 role_noun(normalize_word(bare_text(t[j])));
    // (A name may begin with its catalogue's number: "51 Pegasi b".)
    const bool name_number = out.proper_name[j] && t[j].kind == TokenKind::Number && !in_value[j] &&
                             (j == 0 || !out.proper_name[j - 1]);
    if ((!free_word(j) && !name_number) || (j < s.after_title && !out.proper_name[j] && !title_role_noun)) continue;
    if (out.proper_name[j]) {
      size_t end = j;
      while (end < t.size() && out.proper_name[end]) ++end;
      out.things.push_back({j, end, ThingKind::Name, {}, kNoThing});
      std::fill(thing_at.begin() + std::ptrdiff_t(j), thing_at.begin() + std::ptrdiff_t(end), out.things.size() - 1);
      j = end - 1;
      // (In the title too, the thing word right after a name says what it is: "of the Andromeda galaxy:".)
      if (end < s.after_title && free_word(end) && !possessive_owner(t, end - 1) && t[end - 1].raw != "'") {
        const std::string folded = normalize_word(bare_text(t[end]));
        const ThingSort sort = thing_sort_of(folded);
        if (sort != ThingSort::Unknown && sort != ThingSort::Any) {
          out.things.push_back({end, end + 1, ThingKind::Word, folded, kNoThing});
          thing_at[end] = out.things.size() - 1;
          j = end;
        }
      }
      continue;
    }
    if (is_pronoun(t, j)) {
      const bool the = t[j].lower == "former" || t[j].lower == "latter" || t[j].lower == "other";
      out.things.push_back({the ? j - 1 : j, j + 1, ThingKind::Pronoun, {}, kNoThing});
      std::fill(thing_at.begin() + std::ptrdiff_t(the ? j - 1 : j), thing_at.begin() + std::ptrdiff_t(j + 1),
                out.things.size() - 1);
      continue;
    }
    const std::optional<std::string> owner = possessive_owner(t, j);
    const std::string folded = owner ? *owner : normalize_word(bare_text(t[j]));
    if (is_one_noun(t, j)) {
      out.things.push_back({j, j + 1, ThingKind::Word, folded, kNoThing});
      thing_at[j] = out.things.size() - 1;
      continue;
    }
    // A thing of a sort that fits a thing of the capability's is one too ("the field" of a plasma, "the
    // detector" of a telescope).
    const ThingSort sort = thing_sort_of(folded);
    const bool own_thing = std::any_of(s.things->things.begin(), s.things->things.end(), [&](const CapabilityThing& x) {
      return x.word == folded || (sort != ThingSort::Unknown && sort != ThingSort::Any && thing_fits(x, sort, folded));
    });
    // A direction ("north") is no thing a value belongs to, nor a verb ("the satellite orbits at").
    if ((!is_thing_word(s, folded) && !is_any_body(folded) && !own_thing && !role_noun(folded)) ||
        relating_link_at(t, j) || is_relating_verb(t[j].lower) || direction_of(t[j]))
      continue;
    // Thing words side by side are one thing ("a red dwarf star"): the last is its word.
    if (!owner && j + 1 < t.size() && free_word(j + 1) && !possessive_owner(t, j + 1) && !relating_link_at(t, j + 1) &&
        !is_relating_verb(t[j + 1].lower) && is_thing_word(s, normalize_word(bare_text(t[j + 1]))))
      continue;
    size_t from = j;
    while (from > s.after_title && free_word(from - 1) && thing_at[from - 1] == kNoThing &&
           !is_connector_word(bare_text(t[from - 1])) && !is_statement_verb(t[from - 1].lower) &&
           !ties_value(t[from - 1].lower) && !is_relative_pronoun(t[from - 1].lower) &&
           !relating_link_at(t, from - 1) && !separates(t[from - 1]) && !is_request_verb(t[from - 1].lower) &&
           !out.proper_name[from - 1])
      --from;
    if (title_role_noun && j > 0 && is_article(t[j - 1]) && free_word(j - 1)) from = j - 1;
    size_t to = j + 1;
    for (const ThingLabel& label : out.labels)
      if (label.from <= j && label.to > to && !in_value[label.to - 1] && !out.proper_name[label.to - 1]) to = label.to;
    if (to < t.size() && t[to].raw == "'" && !t[to].space_before) ++to;  // "the stars' "
    out.things.push_back({from, to, ThingKind::Word, folded, kNoThing});
    std::fill(thing_at.begin() + std::ptrdiff_t(from), thing_at.begin() + std::ptrdiff_t(to), out.things.size() - 1);
  }

  // The thing the asking words ask about: right after them and an "of" ("the angular size of
  // Jupiter").
  for (size_t j = 0; j + 2 < t.size() && out.object == kNoThing; ++j) {
    if (!s.asked_phrase[j] || s.asked_phrase[j + 1]) continue;
    // A name in apposition with the thing word the asked words end in ("the luminosity of the star
    // Rigel").
    if (thing_at[j + 1] != kNoThing && out.things[thing_at[j + 1]].kind == ThingKind::Name &&
        thing_sort_of(normalize_word(bare_text(t[j]))) != ThingSort::Unknown) {
      out.object = thing_at[j + 1];
      break;
    }
    // (The asked words may end in the "of" and article themselves. "the distance to a star", "out to
    // Jupiter", "towards a quasar" and "for a comet" ask of the thing as "of" does; a thing after "for"
    // that owns what follows it names a value's owner: "for an observer's latitude".)
    auto leads = [&](size_t b) {
      return t[b].lower == "of" || t[b].lower == "to" || t[b].lower == "toward" || t[b].lower == "towards" ||
             t[b].lower == "for";
    };
    size_t k = j + 1;
    if (k + 1 < t.size() && (t[k].lower == "out" || t[k].lower == "up" || t[k].lower == "back") && leads(k + 1)) ++k;
    bool of = leads(k);
    bool by_for = of && t[k].lower == "for";
    if (of) ++k;
    for (size_t b = j + 1; b-- > 0 && !of && (is_article(t[b]) || leads(b));) {
      of = leads(b);
      by_for = of && t[b].lower == "for";
    }
    if (!of) continue;
    while (k < t.size() && is_article(t[k]) && thing_at[k] == kNoThing) ++k;
    if (k >= t.size()) continue;
    if (by_for && thing_at[k] != kNoThing) {
      const size_t end = out.things[thing_at[k]].to;
      if (possessive_owner(t, end - 1) || t[end - 1].raw == "'" || (end < t.size() && t[end].raw == "'")) continue;
      // A thing word of another of the capability's things says whom the values are for ("for an
      // observer in London"), not what is asked about.
      const SentenceThing& named = out.things[thing_at[k]];
      if (named.kind == ThingKind::Word && names_other_thing(*s.things, named.word)) continue;
    }
    out.object = thing_at[k];
  }
  // Else what the asked phrase's "of" leads to, where no stage marked its words ("the diameter of
  // the Andromeda galaxy"); a name its "for" leads to too ("Binary star masses for Sirius A with").
  if (out.object == kNoThing) {
    const TargetPhrase phrase = asked_target_phrase(t);
    size_t k = phrase.word_tokens.empty() ? t.size() : phrase.word_tokens.back() + 1;
    const bool for_name = k < t.size() && t[k].lower == "for";
    if (k < t.size() && (t[k].lower == "of" || t[k].lower == "to" || for_name)) {
      ++k;
      while (k < t.size() && is_article(t[k]) && thing_at[k] == kNoThing) ++k;
      if (k < t.size() && k >= s.after_title && thing_at[k] != kNoThing &&
          (!for_name || out.things[thing_at[k]].kind == ThingKind::Name))
        out.object = thing_at[k];
    }
  }
  // A title asks about the name after its first "of" ("Absolute magnitude of Vega: ..."), or after
  // its "for" ("Binary star masses for Sirius A: ...").
  if (out.object == kNoThing && !title_of(s))
    for (size_t k = 1; k + 2 < s.after_title; ++k) {
      if (t[k].lower != "for") continue;
      size_t n = k + 1;
      while (n + 1 < s.after_title && is_article(t[n]) && thing_at[n] == kNoThing) ++n;
      if (thing_at[n] != kNoThing && out.things[thing_at[n]].kind == ThingKind::Name) out.object = thing_at[n];
      break;
    }
  if (const std::optional<size_t> of = title_of(s); of && out.object == kNoThing)
    for (size_t k = *of; k + 1 < s.after_title && out.object == kNoThing; ++k) {
      if (thing_at[k] != kNoThing) {
        out.object = thing_at[k];
      } else if (!is_article(t[k]) && thing_sort_of(normalize_word(bare_text(t[k]))) == ThingSort::Unknown) {
        break;  // ("of the star Vega": the name in apposition)
      }
    }
  // The links that join two things, wherever they stand; the thing after one that a thing moves
  // about is central ("around a star").
  for (size_t j = 0; j < t.size(); ++j) {
    if (in_value[j] || t[j].kind != TokenKind::Word) continue;
    const std::optional<RelatingAt> r = relating_link_at(t, j);
    if (!r) continue;
    std::fill_n(out.link.begin() + std::ptrdiff_t(j), r->length, uint8_t{1});
    size_t k = j + r->length;
    while (k < t.size() && determines_thing(t[k])) ++k;
    ThingRelation relation{.at = j, .before_role = r->before, .after_role = r->after};
    if (k < t.size()) relation.after = thing_at[k];
    // Past an owner to what it owns ("around Jupiter's moon Europa").
    if (relation.after != kNoThing) {
      const SentenceThing& owner = out.things[relation.after];
      const size_t end = owner.to;
      if (end < t.size() && (possessive_owner(t, end - 1) || t[end - 1].raw == "'") && thing_at[end] != kNoThing &&
          thing_at[end] != relation.after)
        relation.after = thing_at[end];
    }
    // The thing before it: the nearest one in its sentence, the values between them passed over
    // ("a planet with Rp = 1 Rjup passing in front of its star").
    for (size_t b = j; b-- > 0 && !is_sentence_end(t[b]) && t[b].raw != ":";)
      if (thing_at[b] != kNoThing && !out.things[thing_at[b]].in_naming) {
        relation.before = thing_at[b];
        break;
      }
    // A link verb without an object after it, in a relative clause, relates its subject to what the
    // relative pronoun stands for ("Earth, which the satellite orbits").
    if (relation.after == kNoThing && relation.before != kNoThing) {
      size_t b = out.things[relation.before].from;
      while (b > 0 && is_article(t[b - 1])) --b;
      if (b > 0 && t[b - 1].kind == TokenKind::Word && is_relative_pronoun(t[b - 1].lower) && t[b - 1].lower != "whose") {
        size_t a = b - 1;
        if (a > 0 && t[a - 1].raw == ",") --a;
        if (a > 0 && thing_at[a - 1] != kNoThing) relation.after = thing_at[a - 1];
      }
    }
    // What the central body itself moves about ("around the Moon, which orbits Earth") is elsewhere.
    if (relation.before != kNoThing && relation.after != kNoThing) {
      const bool central_after = relation.after_role == LinkRole::Central;
      if ((central_after || relation.before_role == LinkRole::Central) &&
          placed_central(out, t, central_after ? relation.before : relation.after, kNoThing)) {
        (central_after ? relation.after_role : relation.before_role) = LinkRole::Elsewhere;
        (central_after ? relation.before_role : relation.after_role) = LinkRole::None;
      }
    }
    out.relations.push_back(relation);
    j += r->length - 1;
  }
  // The thing after tokens[k], its determiners passed over.
  auto thing_after = [&](size_t k) {
    while (k < t.size() && determines_thing(t[k])) ++k;
    return k < t.size() ? thing_at[k] : kNoThing;
  };
  // A role noun plays its part, alone or beside the thing its "of" phrase leads to ("a moon of
  // Jupiter"); "between" names the two things of a pair ("between Sirius and Procyon"). A companion
  // is the other of a pair, which its values say, where the capability speaks of two things alike.
  const bool pair = std::any_of(s.things->things.begin(), s.things->things.end(),
                                [](const CapabilityThing& x) { return x.label.has_value(); });
  for (size_t i = 0; i < out.things.size(); ++i) {
    const SentenceThing& x = out.things[i];
    const std::optional<RoleNoun> noun = x.kind == ThingKind::Word ? role_noun(x.word) : std::nullopt;
    if (!noun || x.in_naming || (pair && noun->other_of_pair)) continue;
    size_t of = x.to < t.size() && t[x.to].lower == "of" ? thing_after(x.to + 1) : kNoThing;
    // A name's possessive before it says whose it is, as "of" does ("Jupiter's moon Europa").
    if (of == kNoThing && i > 0 && out.things[i - 1].kind == ThingKind::Name && out.things[i - 1].to == x.from &&
        (possessive_owner(t, x.from - 1) || t[x.from - 1].raw == "'"))
      of = i - 1;
    // (Where a link placed another thing as the central body, the "of" phrase says what that body
    // moves about: "around Europa, a moon of Jupiter".)
    if (of != kNoThing && noun->of == LinkRole::Central && placed_central(out, t, kNoThing, of))
      out.relations.push_back({x.to, i, of, LinkRole::None, LinkRole::Elsewhere});
    else if (of != kNoThing && noun->with_of != LinkRole::None)
      out.relations.push_back({x.to, i, of, noun->with_of, noun->of});
    else if (noun->alone != LinkRole::None)
      out.relations.push_back({x.from, i, kNoThing, noun->alone, LinkRole::None});
  }
  for (size_t j = 0; j + 1 < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word || t[j].lower != "between" || in_value[j]) continue;
    const size_t first = thing_after(j + 1);
    if (first == kNoThing || out.things[first].to >= t.size() || t[out.things[first].to].lower != "and") continue;
    const size_t second = thing_after(out.things[first].to + 1);
    if (second == kNoThing) continue;
    out.link[j] = 1;
    out.relations.push_back({j, first, second, LinkRole::First, LinkRole::Second});
  }
  // The values, sentence by sentence.
  size_t last_subject = kNoThing;  // for "it" and "its", across marks and sentences
  size_t v = 0;
  for (size_t start = 0; start < t.size();) {
    size_t stop = start;
    while (stop < t.size() && !is_sentence_end(t[stop]) && t[stop].raw != ":") ++stop;
    SentenceWalk walk{out};
    const size_t first_value = v;
    // Their naming words, right before them.
    for (; v < found.size() && found[v].number < stop; ++v) {
      const Found& f = found[v];
      PlacedValue placed{f.begin, f.number, f.end};
      const std::pair<size_t, size_t> naming = naming_phrase(s, f.naming_at, nullptr);
      placed.naming = {std::max(naming.first, start), std::min(naming.second, f.begin)};
      if (placed.naming.first > placed.naming.second) placed.naming.first = placed.naming.second;
      // A thing alone right before the value is its owner, not its naming ("the lens D_s").
      if (placed.naming.first < placed.naming.second) {
        const size_t thing = thing_at[placed.naming.first];
        if (thing != kNoThing && out.things[thing].from == placed.naming.first &&
            out.things[thing].to == placed.naming.second)
          placed.naming.first = placed.naming.second;
      }
      out.values.push_back(placed);
    }
    // A thing within the words that name a value qualifies it ("a planet radius of"): no pronoun
    // stands for it.
    for (size_t i = first_value; i < v; ++i)
      for (SentenceThing& thing : out.things)
        if (thing.from >= out.values[i].naming.first && thing.to <= out.values[i].naming.second) thing.in_naming = true;
    // The words after each value. A question's "does" waits for its verb after the subject and its
    // values ("how much more light does a telescope with D1 = 200 mm gather than the eye"): the one
    // word after a value, before a link or the clause's end, is that verb.
    const auto does = std::find_if(t.begin() + std::ptrdiff_t(start), t.begin() + std::ptrdiff_t(stop), [](const Token& w) {
      return w.lower == "does" || w.lower == "do" || w.lower == "did";
    });
    for (size_t i = first_value; i < v; ++i) {
      PlacedValue& p = out.values[i];
      p.after = words_after(s, p.end, p.begin > 0 && t[p.begin].raw == "(", thing_at);
      if (i + 1 < v) p.after.second = std::min(p.after.second, std::max(p.after.first, out.values[i + 1].naming.first));
      const size_t w = p.after.first;
      if (does != t.begin() + std::ptrdiff_t(stop) && size_t(does - t.begin()) < p.begin && p.after.second == w + 1 &&
          t[w].kind == TokenKind::Word && !is_fixed_word(t[w]) &&
          (w + 1 >= stop || is_clause_end(t[w + 1]) || relating_link_at(t, w + 1) || opens_phrase(t[w + 1]))) {
        out.link[w] = 1;
        p.after = {w + 1, w + 1};
      }
    }
    // What leads to each value, and its owner.
    for (size_t i = first_value; i < v; ++i) {
      PlacedValue& p = out.values[i];
      // (The title names the capability, and leads to no value after it; a value it holds after a link
      // between two things, as a sentence does: "Hohmann transfer around the Moon, which orbits Earth
      // with M = ...:".)
      const bool relating_title = p.begin < s.after_title && std::any_of(out.relations.begin(), out.relations.end(),
                                                                         [&](const ThingRelation& r) { return r.at < p.begin; });
      const size_t lead_from = i != first_value ? out.values[i - 1].after.second
                               : relating_title ? start
                                                : std::max(start, s.after_title);
      const size_t lead_to = std::max(lead_from, std::min(p.naming.first, p.begin));
      p.lead = {lead_from, lead_to};
      std::vector<LeadPart> parts;
      for (size_t j = lead_from; j < lead_to; ++j) {
        if (s.asked_phrase[j]) continue;
        if (thing_at[j] != kNoThing) {
          if (parts.empty() || parts.back().part != Part::Thing || parts.back().thing != thing_at[j])
            parts.push_back({Part::Thing, j, thing_at[j]});
          continue;
        }
        if (const std::optional<RelatingAt> r = relating_link_at(t, j)) {
          parts.push_back({Part::Relating, j, kNoThing});
          j += r->length - 1;
          continue;
        }
        const bool word = t[j].kind == TokenKind::Word;
        // A condition opens a clause of its own ("between Sirius and Procyon if ra1 = ..."): what
        // stands before it leads to no value in it.
        if (word && opens_condition(t[j].lower)) {
          parts.clear();
          continue;
        }
        if (word && is_statement_verb(t[j].lower)) {
          parts.push_back({Part::Verb, j, kNoThing});
          out.link[j] = 1;
        } else if (word && is_relative_pronoun(t[j].lower) && t[j].lower != "whose") {  // "whose" links
          parts.push_back({Part::Relative, j, kNoThing});
        } else if (separates(t[j])) {
          parts.push_back({Part::Separator, j, kNoThing});
        } else if (word && ties_value(t[j].lower)) {
          parts.push_back({Part::Link, j, kNoThing});
          out.link[j] = 1;
        } else if (!is_article(t[j])) {
          parts.push_back({Part::Other, j, kNoThing});
        }
      }
      // Each verb of the lead is said of its subject, in order; the sentence's first thing is its
      // subject until a verb says another.
      std::vector<size_t> verb_subject(parts.size(), kNoThing);
      for (size_t q = 0; q < parts.size(); ++q) {
        if (parts[q].part == Part::Thing && walk.pending == kNoThing && walk.subject == kNoThing)
          walk.pending = parts[q].thing;
        // A verb that relates two things ("the planet orbits it") is said of the thing before it too.
        if (parts[q].part == Part::Verb ||
            (parts[q].part == Part::Relating && t[parts[q].at].lower.ends_with('s') && q > 0 &&
             parts[q - 1].part == Part::Thing))
          verb_subject[q] = walk.subject_of_verb(s, parts, q);
      }
      // The part that ties the value: the last one, fixed words passed over.
      size_t q = parts.size();
      while (q > 0 && parts[q - 1].part == Part::Other && is_fixed_word(t[parts[q - 1].at])) --q;
      const PlacedValue* before = i > first_value ? &out.values[i - 1] : nullptr;
      size_t tie_part = q;  // the part the owner's words begin at
      if (q > 0 && parts[q - 1].part == Part::Verb) {
        p.owner = verb_subject[q - 1];
        p.tie = OwnerTie::Verb;
        tie_part = q - 1;
        // A relative clause states its antecedent's values, the thing right before it though another
        // value's words hold it ("D_s = 8 kpc for the source, which has M"); not a thing within a noun
        // phrase that describes the value ("the distance from the centre of the central body that has").
        for (size_t r = q - 1; r-- > 0 && p.owner == kNoThing && parts[r].part != Part::Thing;) {
          if (parts[r].part != Part::Relative) continue;
          size_t at = parts[r].at;
          while (at > start && t[at - 1].raw == ",") --at;
          for (size_t x = 0; x < out.things.size(); ++x) {
            if (out.things[x].to != at || out.things[x].kind == ThingKind::Group) continue;
            size_t b = out.things[x].from;
            while (b > start && is_article(t[b - 1])) --b;
            const bool within = b > start && (t[b - 1].lower == "of" || t[b - 1].lower == "from" || t[b - 1].lower == "to");
            if (!within) p.owner = x;
          }
        }
      } else if (q > 0 && parts[q - 1].part == Part::Link) {
        // The nearest thing before the link within the lead ("the planet, with"; "a circular orbit
        // at"), or the subject of a verb before it ("and is at").
        size_t r = q - 1;
        while (r > 0 && parts[r - 1].part != Part::Thing && parts[r - 1].part != Part::Verb &&
               parts[r - 1].part != Part::Relating)
          --r;
        tie_part = q - 1;
        // After a mark, the link goes back past a thing that a link to another put after its own
        // ("the Moon seen from Earth, with D"); "whose" stands for the thing right before it.
        // (Past a relative clause of that link too: "Mars, which orbits the Sun, with M".)
        const bool after_mark = q >= 2 && parts[q - 2].part == Part::Separator && t[parts[q - 2].at].raw == "," &&
                                t[parts[q - 1].at].lower != "whose";
        if (after_mark && r > 3 && parts[r - 1].part == Part::Thing && parts[r - 2].part == Part::Relating &&
            parts[r - 3].part == Part::Relative) {
          size_t b = r - 3;
          if (b > 0 && parts[b - 1].part == Part::Separator && t[parts[b - 1].at].raw == ",") --b;
          if (b > 0 && parts[b - 1].part == Part::Thing) r = b;
        } else if (after_mark && r > 2 && parts[r - 1].part == Part::Thing && parts[r - 2].part == Part::Relating &&
                   parts[r - 3].part == Part::Thing) {
          r -= 2;
        }
        if (r > 0 && parts[r - 1].part == Part::Thing && !is_complement(s, parts, r - 1)) {
          p.owner = parts[r - 1].thing;
          tie_part = r - 1;
          // "the lens and the source at 4 kpc", "from object 1 to object 2 with", "of object 1 from
          // object 2 with": two things joined lead to the value as one.
          const std::string_view joined = r > 2 ? std::string_view(t[parts[r - 2].at].lower) : std::string_view();
          if ((joined == "and" || joined == "to" || joined == "from") &&
              parts[r - 3].part == Part::Thing) {
            out.things.push_back({out.things[parts[r - 3].thing].from, out.things[p.owner].to, ThingKind::Group, {},
                                  kNoThing});
            p.owner = out.things.size() - 1;
            tie_part = r - 3;
          }
        } else if (r > 0 && parts[r - 1].part == Part::Verb) {
          p.owner = verb_subject[r - 1];
          tie_part = r - 1;
        }
        if (p.owner != kNoThing) p.tie = OwnerTie::Link;
        // A "with" list right after a value its owner's link ties goes on with that owner's values ("the
        // source at D_s = 8 kpc with M"), as a list that may be the question's own; an "at" there says
        // where that owner is ("a star of M = 0.5 Msun at D_l = 8 kpc").
        if (p.owner == kNoThing && q == 1 && before != nullptr && before->owner != kNoThing &&
            before->tie != OwnerTie::Listed) {
          if (t[parts[0].at].lower == "with" && before->tie != OwnerTie::Apposition) {
            p.owner = before->owner;
            p.tie = OwnerTie::Listed;
          } else if (t[parts[0].at].lower == "at") {
            p.owner = before->owner;
            p.tie = OwnerTie::Link;
          }
        }
      } else if (q > 0 && parts[q - 1].part == Part::Thing && !is_complement(s, parts, q - 1)) {
        p.owner = parts[q - 1].thing;
        p.tie = OwnerTie::Apposition;
        tie_part = q - 1;
      } else if (q > 1 && parts[q - 1].part == Part::Separator && t[parts[q - 1].at].raw != ")" &&
                 t[parts[q - 1].at].lower != "and" && parts[q - 2].part == Part::Thing &&
                 !is_complement(s, parts, q - 2)) {  // ("the mass of the source, D_l")
        p.owner = parts[q - 2].thing;  // "the lens, D_s", "a planet (M_star"
        p.tie = OwnerTie::Apposition;
        tie_part = q - 2;
      } else if (before != nullptr &&
                 std::all_of(parts.begin(), parts.begin() + std::ptrdiff_t(q), [&](const LeadPart& x) {
                   return x.part == Part::Separator && t[x.at].raw != "(" && t[x.at].raw != ")";
                 })) {
        // A later value of a list that a verb or link opens; a relative clause ends at a mark and "and"
        // (", which has M = ..., and D_l = ...").
        const bool relative_before = std::any_of(t.begin() + std::ptrdiff_t(before->lead.first),
                                                 t.begin() + std::ptrdiff_t(before->lead.second), [](const Token& w) {
                                                   return is_relative_pronoun(w.lower) && w.lower != "whose";
                                                 });
        const bool marked = q >= 2 && t[parts[0].at].raw == "," && t[parts[1].at].lower == "and";
        if ((before->tie == OwnerTie::Verb || before->tie == OwnerTie::Link || before->tie == OwnerTie::Listed) &&
            !(relative_before && marked)) {
          p.owner = before->owner;
          p.tie = OwnerTie::Listed;
        }
      }
      // The noun phrase that a verb or link ties to the value, across a relative pronoun and the
      // mark before it, its "of" phrases with it: words other than a thing's in it describe it.
      if (q > 0 && (parts[q - 1].part == Part::Verb || parts[q - 1].part == Part::Link)) {
        size_t x = q - 1;
        while (x > 0 && parts[x - 1].part == Part::Verb) --x;
        if (x > 0 && parts[x - 1].part == Part::Relative) {
          --x;
          if (x > 0 && parts[x - 1].part == Part::Separator && t[parts[x - 1].at].raw == ",") --x;
        }
        const size_t end = x;
        bool describes = false;
        while (x > 0 && (parts[x - 1].part == Part::Other || parts[x - 1].part == Part::Thing ||
                         (parts[x - 1].part == Part::Link &&
                          (t[parts[x - 1].at].lower == "of" || t[parts[x - 1].at].lower == "from" ||
                           t[parts[x - 1].at].lower == "to")))) {
          describes = describes || (parts[x - 1].part == Part::Other && !is_fixed_word(t[parts[x - 1].at]));
          --x;
        }
        // A link's own phrase ends at a thing before it ("the planet, with"): only "of" runs on.
        if (describes && x < end) {
          const size_t last =
              parts[end - 1].part == Part::Thing ? out.things[parts[end - 1].thing].to : parts[end - 1].at + 1;
          p.subject = {parts[x].part == Part::Thing ? out.things[parts[x].thing].from : parts[x].at, last};
        }
      }
      if (p.owner != kNoThing && out.things[p.owner].kind == ThingKind::Pronoun &&
          out.things[p.owner].refers == kNoThing)
        out.things[p.owner].refers = pronoun_referent(s, p.owner, last_subject, start);
      // The words that tie it to its owner, for the doubt that quotes them: from the owner's part, or
      // the words of time or order that open its clause ("after the burn the spacecraft has"), up to
      // its naming words.
      p.tie_from = lead_to;
      if (tie_part < q) {
        // Back over the words of its clause: things, verbs, links to other things and other words,
        // up to a mark, a relative pronoun or a link of another value's ("the one it reaches has",
        // "around a star (").
        size_t x = tie_part;
        while (x > 0 && parts[x - 1].part != Part::Separator && parts[x - 1].part != Part::Relative &&
               parts[x - 1].part != Part::Link)
          --x;
        p.tie_from = parts[x].part == Part::Thing ? out.things[parts[x].thing].from : parts[x].at;
        // An owner named in the lead before them opens them ("a rocket that has").
        if (p.owner != kNoThing && out.things[p.owner].from >= lead_from)
          p.tie_from = std::min(p.tie_from, out.things[p.owner].from);
        while (p.tie_from > lead_from && is_article(t[p.tie_from - 1])) --p.tie_from;
        p.tie_from = std::max(p.tie_from, lead_from);
      }
      // In the asking sentence the words up to the link that leads to the value, or to its owner,
      // ask ("what is the altitude of Vega at upper culmination, with"; "Gyrofrequency of an alpha
      // particle in"), unless a condition opens before it ("if the magnitude difference is").
      p.asked_until = lead_from;
      // (A lead asks when it holds a request verb, or asking words and the "of" after them.)
      if (std::any_of(t.begin() + std::ptrdiff_t(lead_from), t.begin() + std::ptrdiff_t(lead_to), [&](const Token& w) {
            const size_t j = size_t(&w - t.data());
            return asks_at(t, j) ||
                   (s.asked_phrase[j] && j + 1 < lead_to && !s.asked_phrase[j + 1] && t[j + 1].lower == "of");
          })) {
        if (q > 0 && (parts[q - 1].part == Part::Link || parts[q - 1].part == Part::Verb)) p.asked_until = parts[q - 1].at;
        else if (p.owner != kNoThing && out.things[p.owner].from >= lead_from) p.asked_until = out.things[p.owner].from;
        for (size_t j = lead_from; j < p.asked_until; ++j)
          if (t[j].kind == TokenKind::Word && opens_condition(t[j].lower)) {
            p.asked_until = j;
            break;
          }
      }
      if (p.owner != kNoThing) last_subject = p.owner;
    }
    if (walk.subject != kNoThing) last_subject = walk.subject;
    else if (walk.pending != kNoThing && last_subject == kNoThing) last_subject = walk.pending;
    start = stop + 1;
  }
  // A pronoun that owns no value stands for the last thing before it.
  for (size_t i = 0; i < out.things.size(); ++i)
    if (out.things[i].kind == ThingKind::Pronoun && out.things[i].refers == kNoThing)
      out.things[i].refers = pronoun_referent(s, i, kNoThing, out.things[i].from);
  // Names and the words of things outside every value's naming words ("a nearby red dwarf") say what
  // the question is about, and links join its parts.
  for (const SentenceThing& thing : out.things)
    if (thing.kind == ThingKind::Word && !thing.in_naming)
      for (size_t j = thing.from; j < thing.to; ++j)
        if (const std::string w = possessive_owner(t, j).value_or(normalize_word(bare_text(t[j])));
            s.roles[j] == TokenRole::None && t[j].kind == TokenKind::Word &&
            (is_thing_word(s, w) || is_generic_thing(w) || s.index.subject_words.contains(w) || role_noun(w)))
          give_role(s, j, j + 1, TokenRole::Subject);
  for (size_t j = 0; j < t.size(); ++j) {
    if (out.proper_name[j] && s.roles[j] == TokenRole::None) give_role(s, j, j + 1, TokenRole::Subject);
    // A word that joins two clauses ("..., but Sirius B is faint") joins them; "each other" and "one
    // another" relate the things of a group to each other; "one" stands for a thing.
    auto reciprocal_at = [&](size_t k) {
      return k + 1 < t.size() && ((t[k].lower == "each" && t[k + 1].lower == "other") ||
                                  (t[k].lower == "one" && t[k + 1].lower == "another"));
    };
    const bool reciprocal = reciprocal_at(j) || (j > 0 && reciprocal_at(j - 1));
    if (t[j].kind == TokenKind::Word && s.roles[j] == TokenRole::None && (separates(t[j]) || reciprocal))
      give_role(s, j, j + 1, TokenRole::Fixed);
    if (thing_at[j] != kNoThing && is_one_noun(t, j) && s.roles[j] == TokenRole::None)
      give_role(s, j, j + 1, TokenRole::Subject);
    // (A fixed word gets its role as every fixed word does; one that can bound a value, "than", gets
    // it here.)
    if (out.link[j] && s.roles[j] == TokenRole::None && t[j].kind == TokenKind::Word &&
        (!is_fixed_word(t[j]) || is_limit_word(bare_text(t[j])) || is_bound_word(bare_text(t[j]))))
      give_role(s, j, j + 1, TokenRole::Fixed);
  }
  for (const SentenceThing& thing : out.things)
    if (thing.kind == ThingKind::Pronoun)
      for (size_t j = thing.from; j < thing.to; ++j)
        if (s.roles[j] == TokenRole::None) give_role(s, j, j + 1, TokenRole::Fixed);
}

const PlacedValue* placed_value(const ReadingState& s, size_t token) {
  for (const PlacedValue& p : s.sentence.values)
    if (token >= p.begin && token < p.end) return &p;
  return nullptr;
}

std::optional<std::pair<size_t, size_t>> value_words_after(const ReadingState& s, size_t token, size_t from) {
  const PlacedValue* p = placed_value(s, token);
  if (p == nullptr) return std::nullopt;
  from = std::max(from, p->after.first);
  const std::span<const Token> t = s.tokens;
  // A note the caller read with the value leaves the words after it, which must still say something.
  while (from < p->after.second && (is_article(t[from]) || t[from].kind == TokenKind::Symbol)) ++from;
  if (from >= p->after.second) return std::nullopt;
  return std::pair{from, p->after.second};
}

bool leads_to_next_value(const ReadingState& s, size_t token, size_t from) {
  const PlacedValue* p = placed_value(s, token);
  // Words lead there; a sign or a number cuts the value ("1/2", "33 deg 52 arcmin").
  if (p == nullptr || from >= s.tokens.size() || s.tokens[from].kind != TokenKind::Word ||
      value_words_after(s, token, from))
    return false;
  const PlacedValue* next = p + 1;
  if (next == s.sentence.values.data() + s.sentence.values.size()) return false;
  for (size_t j = from; j < next->begin; ++j)
    if (is_clause_end(s.tokens[j]) || s.tokens[j].raw == ":") return false;
  return true;
}

const SentenceThing* owner_of(const ReadingState& s, const PlacedValue& p) {
  size_t thing = p.owner;
  // A pronoun stands for what it refers to; one that refers to nothing owns nothing.
  for (int hops = 0; thing != kNoThing && s.sentence.things[thing].kind == ThingKind::Pronoun && hops < 4; ++hops)
    thing = s.sentence.things[thing].refers;
  if (thing == kNoThing || s.sentence.things[thing].kind == ThingKind::Pronoun) return nullptr;
  return &s.sentence.things[thing];
}

}  // namespace zu::reading

