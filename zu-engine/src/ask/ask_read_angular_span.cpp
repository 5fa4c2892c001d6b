// An angle a thing "spans" or "subtends" ("The galaxy UGC 2885 spans 6 arcmin on the sky") is its angular size, and
// "on the sky" or "at the eye of an observer" after an angle only says where it is seen.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

// "on the sky", "in the sky" at tokens[k], or where it is seen from, the eye of the one who looks ("at the eye of an
// observer"): its end, or k ("across" says a width).
size_t sky_words_end(std::span<const Token> t, size_t k) {
  static constexpr auto kOn = word_list("on", "in");
  if (k + 2 < t.size() && kOn.contains(t[k].lower) && t[k + 1].lower == "the"sv && t[k + 2].lower == "sky"sv)
    return k + 3;
  if (k + 2 < t.size() && t[k].lower == "at"sv && t[k + 1].lower == "the"sv && t[k + 2].lower == "eye"sv) {
    const size_t of = k + 3;
    const bool observer = of + 2 < t.size() && t[of].lower == "of"sv && is_article(t[of + 1]) &&
                          t[of + 2].lower == "observer"sv;
    return observer ? of + 3 : of;
  }
  return k;
}

// The capability's one angle input, where it is an angular size or diameter.
bool only_angular_size(const ReadingState& s, const InputSpec& in) {
  const std::string_view meaning = std::string_view(in.meaning).substr(0, in.meaning.find(" ("));
  const bool size = meaning.find("angular") != std::string_view::npos &&
                    (meaning.find("diameter") != std::string_view::npos ||
                     meaning.find("size") != std::string_view::npos);
  const auto angle = [](const InputSpec& x) { return x.kind == "angle"sv; };
  return in.kind == "angle"sv && size && std::count_if(s.proc.inputs.begin(), s.proc.inputs.end(), angle) == 1;
}

}  // namespace

void read_sky_after_angles(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Number) continue;
    const std::optional<UnitAfter> unit = unit_after(s, k);
    if (!unit || !is_angle_unit(*unit)) continue;
    const size_t at = k + 1 + unit->count, end = sky_words_end(t, at);
    if (end > at && !std::any_of(s.used.begin() + std::ptrdiff_t(at), s.used.begin() + std::ptrdiff_t(end),
                                 [](uint8_t u) { return u != 0; }))
      take(s, at, end, TokenRole::Fixed);
  }
}

bool sky_words_only(const ReadingState& s, size_t from, size_t to) {
  return from < to && sky_words_end(s.tokens, from) == to;
}

bool angle_spanned_said(const ReadingState& s, size_t number, const InputSpec& in) {
  static constexpr auto kSpanning = word_list("spans", "span", "spanning", "subtends", "subtend", "subtending");
  const std::span<const Token> t = s.tokens;
  if (number == 0 || !kSpanning.contains(t[number - 1].lower) || !only_angular_size(s, in)) return false;
  // (Spanned by the thing asked about: "The galaxy UGC 2885 spans ... What is its diameter?")
  const size_t owner = thing_where_said(s, number);
  const size_t object = thing_referred_to(s.sentence, s.sentence.object);
  if (owner == kNoThing || object == kNoThing) return false;
  const SentenceThing &x = s.sentence.things[owner], &y = s.sentence.things[object];
  return owner == object || (x.kind == ThingKind::Word && y.kind == ThingKind::Name && x.to == y.from) ||
         (!x.word.empty() && x.word == y.word);
}

}  // namespace zu::reading
