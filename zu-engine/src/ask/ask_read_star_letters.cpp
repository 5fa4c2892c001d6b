// Stars named by a letter: "Star A", "star B", "star Alpha", "star 'P'" after the word "star", and the letter
// alone where such a star was named before ("how many times brighter is B than A"). The letter says which star,
// never which of two comes first: that is for the words comparing them.
#include <algorithm>

#include "ask/ask_read.h"
#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "ask/ask_read_thing_map.h"
#include "base/word_list.h"

namespace zu {

namespace {

// A capital letter alone ("A", "Q") or a Greek letter's name capitalised ("Alpha"), as a star's letter is written.
bool letter_word(const Token& w) {
  static constexpr auto kGreek =
      word_list("alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu",
                "nu", "xi", "omicron", "pi", "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi", "omega");
  if (w.kind != TokenKind::Word || w.raw.empty() || w.raw[0] < 'A' || w.raw[0] > 'Z') return false;
  return w.raw.size() == 1 || kGreek.contains(w.lower);
}

// Nothing beside the letter makes it a unit or a symbol: no number before or after it ("a star 5 K hotter"), no
// sign of a value after it ("star T = 5000 K"), no word it could stand before as an article ("star A planet").
bool stands_as_letter(std::span<const Token> t, size_t k) {
  if (!letter_word(t[k]) || (k > 0 && t[k - 1].kind == TokenKind::Number)) return false;
  if (k + 1 >= t.size()) return true;
  const Token& next = t[k + 1];
  if (next.kind == TokenKind::Number || is_relation_sign(next) || is_symbol(next, "_") || is_symbol(next, "^"))
    return false;
  if (next.kind != TokenKind::Word) return true;
  return next.space_before && (is_stop_word(next.lower) || is_statement_verb(next.lower));
}

}  // namespace

std::vector<ThingLabel> star_letters(std::span<const Token> t) {
  std::vector<ThingLabel> out;
  for (size_t j = 0; j + 1 < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word || t[j].lower != "star"sv) continue;
    // (In quotes: "star 'P'", as a copied "star ' $P$ '" reads; the letter ends the label.)
    const bool quoted = is_symbol(t[j + 1], "'") && j + 3 < t.size() && is_symbol(t[j + 3], "'");
    const size_t k = quoted ? j + 2 : j + 1;
    if (!stands_as_letter(t, k)) continue;
    out.push_back({"star", 0, j, k + 1});
    j = k;
  }
  if (out.empty()) return out;
  // The letter alone after its star was named by it: the same star.
  const size_t named = out.size();
  for (size_t k = out.front().to; k < t.size(); ++k) {
    const bool in_label = std::any_of(out.begin(), out.begin() + std::ptrdiff_t(named),
                                      [&](const ThingLabel& l) { return l.from <= k && k < l.to; });
    if (in_label || (k > 0 && t[k - 1].lower == "star"sv) || !stands_as_letter(t, k)) continue;
    const bool before = std::any_of(out.begin(), out.begin() + std::ptrdiff_t(named), [&](const ThingLabel& l) {
      return l.to <= k && t[l.to - 1].lower == t[k].lower;
    });
    if (before) out.push_back({"star", 0, k, k + 1});
  }
  std::sort(out.begin(), out.end(), [](const ThingLabel& a, const ThingLabel& b) { return a.from < b.from; });
  return out;
}

std::string star_letter_at(std::span<const Token> t, const std::vector<ThingLabel>& letters, size_t from, size_t to) {
  for (const ThingLabel& l : letters)
    if (l.from < to && l.to > from) return t[l.to - 1].lower;
  return {};
}

}  // namespace zu

namespace zu::reading {

namespace {

// Two stars named apart by their letters where the capability speaks of one thing of each kind, none told first or
// second: whose values are meant is open, and the reading asks ("The distance of star B is 10 pc. Star A has m = 5").
void doubt_two_lettered_stars_for_one(ReadingState& s) {
  const std::vector<ThingLabel>& letters = s.sentence.letters;
  const auto letter_of = [&](const ThingLabel& l) -> const std::string& { return s.tokens[l.to - 1].lower; };
  const auto other = std::find_if(letters.begin(), letters.end(),
                                  [&](const ThingLabel& l) { return letter_of(l) != letter_of(letters.front()); });
  const bool two_told_apart = std::any_of(s.things->things.begin(), s.things->things.end(),
                                          [](const CapabilityThing& c) { return c.label.has_value(); });
  if (other != letters.end() && !two_told_apart)
    add_doubt(s, in_quotes(s.tokens, letters.front().from, letters.front().to) + " and " +
                     in_quotes(s.tokens, other->from, other->to) + " are two stars, and this capability speaks of one");
}

}  // namespace

void star_letters_name_their_stars(ReadingState& s) {
  doubt_two_lettered_stars_for_one(s);
  for (const ThingLabel& letter : s.sentence.letters) {
    const size_t k = letter.to - 1;
    const bool thing = std::any_of(s.sentence.things.begin(), s.sentence.things.end(),
                                   [&](const SentenceThing& x) { return x.from <= k && k < x.to; });
    if (thing || (letter.to - letter.from >= 2 && !s.in_unit[k] && !s.used[k]))
      take(s, k, k + 1, TokenRole::Subject);
  }
}

void doubt_star_compared_with_itself(ReadingState& s) {
  if (!capability_plays(*s.things, LinkRole::First) || !capability_plays(*s.things, LinkRole::Second)) return;
  // One letter named with "star" twice and no other ("the ratio of star 'P' ... with star 'P'").
  const std::vector<ThingLabel>& letters = s.sentence.letters;
  const auto letter_of = [&](const ThingLabel& l) -> const std::string& { return s.tokens[l.to - 1].lower; };
  std::vector<const ThingLabel*> named;
  for (const ThingLabel& l : letters)
    if (l.to - l.from >= 2) named.push_back(&l);
  if (named.size() >= 2 && std::all_of(named.begin(), named.end(), [&](const ThingLabel* l) {
        return letter_of(*l) == letter_of(*named.front());
      })) {
    add_doubt(s, in_quotes(s.tokens, named[0]->from, named[0]->to) + " and " +
                     in_quotes(s.tokens, named[1]->from, named[1]->to) +
                     " name the same star, and this capability compares two: name the second star apart");
    return;
  }
  for (const ThingRelation& r : s.sentence.relations) {
    if (r.before_role != LinkRole::First || r.after_role != LinkRole::Second || r.before == kNoThing ||
        r.after == kNoThing)
      continue;
    const SentenceThing &x = s.sentence.things[r.before], &y = s.sentence.things[r.after];
    const std::string first = star_letter_at(s.tokens, s.sentence.letters, x.from, x.to);
    if (first.empty() || first != star_letter_at(s.tokens, s.sentence.letters, y.from, y.to)) continue;
    add_doubt(s, in_quotes(s.tokens, x.from, x.to) + " is compared with " + in_quotes(s.tokens, y.from, y.to) +
                     ", the same star: name the second star apart");
    return;
  }
}

namespace {

// The letter of the star a number is said of ("Star A has magnitude 2"); empty for none.
std::string star_letter_of_number(const ReadingState& s, const FreeNumber& f) {
  const PlacedValue* v = placed_value(s, f.token);
  if (v == nullptr || v->owner == kNoThing || v->tie == OwnerTie::None || v->tie == OwnerTie::Listed) return {};
  const SentenceThing& x = s.sentence.things[v->owner];
  return star_letter_at(s.tokens, s.sentence.letters, x.from, x.to);
}

// The letter of the star a ratio asked takes its light "from", alone in its sentence ("How many times more flux do
// we receive from star A?"): the ratio is of that star to the other. Empty where the sentence compares by "than".
std::string star_asked_from(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::string found;
  for (const ThingLabel& l : s.sentence.letters) {
    if (l.from == 0 || t[l.from - 1].lower != "from"sv) continue;
    const size_t start = sentence_start(t, l.from), end = sentence_end(t, l.from);
    bool ratio = false;
    for (size_t j = start; j < end; ++j) {
      if (t[j].lower == "than"sv) return {};
      const std::optional<std::string_view>& how = s.question.how_asks[j];
      ratio = ratio || (how && (*how == "ratio"sv || *how == "flux ratio"sv));
    }
    if (!ratio || (!found.empty() && found != t[l.to - 1].lower)) return {};
    found = t[l.to - 1].lower;
    // (Another star named in the sentence, "from star A and star B", leaves the order open.)
    for (const ThingLabel& o : s.sentence.letters)
      if (o.from >= start && o.to <= end && t[o.to - 1].lower != found) return {};
  }
  return found;
}

}  // namespace

// Two numbers said of two stars named by letters, which a comparison names in turn ("how many times brighter is B
// than A"): whether the first number's star is compared first (true), second (false), or no such comparison.
std::optional<bool> stars_compared_by_letter(const ReadingState& s, const FreeNumber& a, const FreeNumber& b) {
  const std::string la = star_letter_of_number(s, a), lb = star_letter_of_number(s, b);
  if (la.empty() || lb.empty() || la == lb) return std::nullopt;
  if (const std::string from = star_asked_from(s); !from.empty())
    return from == la ? std::optional<bool>(true) : from == lb ? std::optional<bool>(false) : std::nullopt;
  std::optional<bool> found;
  for (const ThingRelation& r : s.sentence.relations) {
    if (r.before_role != LinkRole::First || r.after_role != LinkRole::Second || r.before == kNoThing ||
        r.after == kNoThing)
      continue;
    const SentenceThing &x = s.sentence.things[r.before], &y = s.sentence.things[r.after];
    const std::string first = star_letter_at(s.tokens, s.sentence.letters, x.from, x.to),
                      second = star_letter_at(s.tokens, s.sentence.letters, y.from, y.to);
    const std::optional<bool> order = first == la && second == lb   ? std::optional<bool>(true)
                                      : first == lb && second == la ? std::optional<bool>(false)
                                                                    : std::nullopt;
    // (Two comparisons that order them apart order nothing.)
    if (!order || (found && *found != *order)) return std::nullopt;
    found = order;
  }
  return found;
}

}  // namespace zu::reading
