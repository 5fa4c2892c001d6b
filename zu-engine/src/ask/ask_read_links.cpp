// The words that tie two things together: links ("around", "seen from"), role nouns ("its host"), pronouns.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

bool is_part_thing(std::string_view folded) {
  static constexpr auto kWords = word_list("orbit", "ellipse", "burn",   "transfer", "trajectory", "path",
                                                "flight", "track", "pixel", "view",     "centre",     "center",
                                                "north");
  return kWords.contains(folded);
}

bool is_any_body(std::string_view folded) { return is_generic_thing(folded) || folded == "body"sv; }

std::optional<RoleNoun> role_noun(std::string_view folded) {
  static constexpr std::pair<std::string_view, RoleNoun> kNouns[] = {
      {"host", {ThingSort::Star, LinkRole::Star, LinkRole::Star, LinkRole::Planet}},
      {"companion", {ThingSort::Unknown, LinkRole::Orbiting, LinkRole::Orbiting, LinkRole::Central, true}},
      {"moon", {ThingSort::Planet, LinkRole::None, LinkRole::Orbiting, LinkRole::Central}},
      {"satellite", {ThingSort::Craft, LinkRole::None, LinkRole::Orbiting, LinkRole::Central}},
      {"primary", {ThingSort::Unknown, LinkRole::Central, LinkRole::Central, LinkRole::Orbiting, true, 1}},
      {"secondary", {ThingSort::Unknown, LinkRole::Orbiting, LinkRole::Orbiting, LinkRole::Central, true, 2}},
  };
  for (const auto& [word, noun] : kNouns)
    if (word == folded) return noun;
  return std::nullopt;
}

namespace {

// Words relating a thing to another ("a planet around a star"), and the part each gives the things around it.
struct RelatingLink {
  std::string_view words[4];
  LinkRole before, after;
  // "moons orbit the planet", but not "an orbit around" nor "its host star".
  bool noun_form = false;
};
constexpr RelatingLink kRelatingLinks[] = {
    {{"passing", "in", "front", "of"}, LinkRole::Planet, LinkRole::Star},
    {{"in", "front", "of"}, LinkRole::Lens, LinkRole::Source},
    {{"as", "seen", "from"}, LinkRole::None, LinkRole::Observer},
    {{"seen", "from"}, LinkRole::None, LinkRole::Observer},
    {{"viewed", "from"}, LinkRole::None, LinkRole::Observer},
    {{"observed", "from"}, LinkRole::None, LinkRole::Observer},
    {{"used", "with"}, LinkRole::None, LinkRole::None},
    {{"fitted", "with"}, LinkRole::None, LinkRole::None},
    {{"compared", "with"}, LinkRole::First, LinkRole::Second},
    {{"compared", "to"}, LinkRole::First, LinkRole::Second},
    {{"relative", "to"}, LinkRole::None, LinkRole::None},
    {{"due", "to"}, LinkRole::None, LinkRole::None},
    {{"caused", "by"}, LinkRole::None, LinkRole::None},
    {{"induced", "by"}, LinkRole::None, LinkRole::None},
    {{"hosted", "by"}, LinkRole::Planet, LinkRole::Star},
    {{"orbited", "by"}, LinkRole::Central, LinkRole::Planet},
    {{"lensed", "by"}, LinkRole::Source, LinkRole::Lens},
    {{"orbit", "about"}, LinkRole::Orbiting, LinkRole::Central},
    {{"around"}, LinkRole::Orbiting, LinkRole::Central},
    {{"about"}, LinkRole::Orbiting, LinkRole::Central},  // ("about 5 pc" leads to no thing: no link)
    {{"round"}, LinkRole::Orbiting, LinkRole::Central},
    {{"orbiting"}, LinkRole::Orbiting, LinkRole::Central},
    {{"orbits"}, LinkRole::Orbiting, LinkRole::Central},
    {{"circling"}, LinkRole::Orbiting, LinkRole::Central},
    {{"circles"}, LinkRole::Orbiting, LinkRole::Central},
    {{"behind"}, LinkRole::Source, LinkRole::Lens},
    {{"crossing"}, LinkRole::Planet, LinkRole::Star},
    {{"crosses"}, LinkRole::Planet, LinkRole::Star},
    {{"across"}, LinkRole::Planet, LinkRole::Star},
    {{"transiting"}, LinkRole::Planet, LinkRole::Star},
    {{"transits"}, LinkRole::Planet, LinkRole::Star},
    {{"than"}, LinkRole::First, LinkRole::Second},
    {{"beside"}, LinkRole::None, LinkRole::None},
    {{"near"}, LinkRole::None, LinkRole::Elsewhere},  // what a thing is near is no centre of it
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
    {{"cross"}, LinkRole::Planet, LinkRole::Star, true},
    {{"transit"}, LinkRole::Planet, LinkRole::Star, true},
    {{"circle"}, LinkRole::Orbiting, LinkRole::Central, true},
};
// The word each link begins with (a word that begins none is compared with no link), the verbs alone, every word.
constexpr auto kLinkFirstWords = word_list_by(kRelatingLinks, [](const RelatingLink& link) { return link.words[0]; });
constexpr auto kLinkVerbs = word_list_by(
    kRelatingLinks, [](const RelatingLink& l) -> std::string_view { if (l.words[1].empty() && !l.noun_form) return l.words[0]; return {}; });
constexpr auto kLinkWords = word_list_of_all(kRelatingLinks, &RelatingLink::words);

}  // namespace

bool determines_thing(const Token& w) {
  return is_article(w) || w.lower == "its"sv || w.lower == "their"sv || w.lower == "his"sv || w.lower == "her"sv;
}

namespace {

// "they orbit Jupiter" is a verb; "galaxies lens distant quasars" leaves it a noun.
bool stands_as_verb(std::span<const Token> t, size_t j, size_t next) {
  if (j == 0 || t[j - 1].kind != TokenKind::Word || determines_thing(t[j - 1]) || possessive_owner(t, j - 1)) return false;
  const std::string_view before = t[j - 1].lower;
  if (is_fixed_word(t[j - 1]) && before != "they"sv && before != "which"sv && before != "that"sv && before != "who"sv)
    return false;
  const Token& thing = t[next];
  return next > j + 1 || (!thing.raw.empty() && thing.raw[0] >= 'A' && thing.raw[0] <= 'Z');
}

}  // namespace

// Whether "one" or "another" at tokens[j] stands for a new thing, after a fixed word and before words saying
// which ("compared with one with D2 = 7 mm"); after a thing word it labels it ("object one").
bool is_one_noun(std::span<const Token> t, size_t j) {
  if ((t[j].lower != "one"sv && t[j].lower != "another"sv) || j == 0 || !is_fixed_word(t[j - 1]) || j + 1 >= t.size() ||
      t[j + 1].kind != TokenKind::Word)
    return false;
  const std::string_view next = t[j + 1].lower;
  return next == "with"sv || next == "of"sv || next == "that"sv || next == "which"sv || next == "whose"sv || next == "has"sv;
}

namespace {

// Whether the verb at tokens[j], before a mark, ends a clause a relative pronoun opens a few words earlier.
bool ends_relative_clause(std::span<const Token> t, size_t j) {
  if (j + 1 < t.size() && !is_clause_end(t[j + 1])) return false;
  for (size_t b = j; b-- > 0 && j - b <= 5;) {
    if (t[b].kind != TokenKind::Word) return false;
    if (is_relative_pronoun(t[b].lower)) return t[b].lower != "whose"sv;
  }
  return false;
}

}  // namespace

std::optional<RelatingAt> relating_link_at(std::span<const Token> t, size_t j) {
  if (j >= t.size() || t[j].kind != TokenKind::Word || !kLinkFirstWords.contains(t[j].lower)) return std::nullopt;
  for (const RelatingLink& link : kRelatingLinks) {
    size_t n = 0;
    while (n < 4 && !link.words[n].empty()) ++n;
    if (j + n > t.size()) continue;
    bool match = true;
    for (size_t k = 0; k < n && match; ++k) match = t[j + k].kind == TokenKind::Word && t[j + k].lower == link.words[k];
    if (!match) continue;
    // A verb ending a relative clause leads to the pronoun's thing ("Earth, which the satellite orbits,").
    if (n == 1 && is_relating_verb(link.words[0]) && ends_relative_clause(t, j))
      return RelatingAt{n, link.before, link.after};
    // It must lead to a thing ("orbits it"): "around 5 pc" is an approximation, "and beyond" no link.
    size_t next = j + n;
    while (next < t.size() && determines_thing(t[next])) ++next;
    if (begins_catalogue_name(t, next)) return RelatingAt{n, link.before, link.after};  // "hosts 51 Pegasi b"
    // (Past a value said of the thing after an article: "orbits a 1 Msun star".)
    if (next > j + n && next < t.size() && t[next].kind == TokenKind::Number)
      if (const std::optional<UnitAfter> unit = read_unit_after(t, next)) next += 1 + unit->count;
    if (next >= t.size() || t[next].kind != TokenKind::Word ||
        (is_fixed_word(t[next]) && t[next].lower != "it"sv && t[next].lower != "them"sv && !is_one_noun(t, next)))
      return std::nullopt;
    if (link.noun_form && !stands_as_verb(t, j, next)) return std::nullopt;
    // After an article or owner a participle only gives its noun a part ("the lensing galaxy": the lens).
    if (n == 1 && link.words[0].ends_with("ing") && j > 0 && determines_thing(t[j - 1]))
      return RelatingAt{n, LinkRole::None, link.before};
    return RelatingAt{n, link.before, link.after};
  }
  return std::nullopt;
}

bool is_relating_word(std::string_view lower) { return is_relating_link_word(lower) && !is_stop_word(lower); }

// A link's verb alone ("orbits"): no thing word, whatever follows it ("the satellite orbits at r = ...").
bool is_relating_verb(std::string_view lower) {
  return (lower.ends_with("s") || lower.ends_with("ing")) && kLinkVerbs.contains(lower);
}

bool links_two_things_at(std::span<const Token> t, size_t j) { return relating_link_at(t, j).has_value(); }

bool is_relating_link_word(std::string_view lower) { return kLinkWords.contains(lower); }

bool is_pronoun_word(std::string_view lower) {
  static constexpr auto kWords = word_list("it",     "its",    "they",  "them",   "their",
                                                "itself", "former", "latter", "other");
  return kWords.contains(lower);
}

bool is_relative_pronoun(std::string_view lower) {
  return lower == "which"sv || lower == "that"sv || lower == "who"sv || lower == "whose"sv;
}

}  // namespace zu::reading
