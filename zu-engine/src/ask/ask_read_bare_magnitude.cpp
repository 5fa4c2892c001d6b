// A magnitude said without saying which: "a star of magnitude 5", "a magnitude 5 star", "a 5th-magnitude star".
// Where the absolute magnitude is the result asked and the capability takes an apparent one and no absolute one, the
// bare magnitude is the apparent one, the magnitude as seen.
#include <algorithm>
#include <string_view>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

// "magnitude" at tokens[j] with no word before it that says which: after "of", an article, "with" or the number.
bool bare_magnitude_word(std::span<const Token> t, size_t j, size_t number) {
  static constexpr auto kBefore = word_list("of", "a", "an", "with");
  if (j >= t.size() || t[j].lower != "magnitude"sv || j == 0) return false;
  return j - 1 == number || kBefore.contains(t[j - 1].lower);
}

// Whether the asked words name the absolute magnitude, a result of the capability.
bool absolute_magnitude_asked(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  if (std::none_of(s.proc.outputs.begin(), s.proc.outputs.end(),
                   [](const OutputSpec& o) { return meaning_without_notes(o.meaning) == "absolute magnitude"sv; }))
    return false;
  for (size_t j = 0; j + 1 < t.size() && j + 1 < s.asked_phrase.size(); ++j)
    if (s.asked_phrase[j] && s.asked_phrase[j + 1] && t[j].lower == "absolute"sv && t[j + 1].lower == "magnitude"sv)
      return true;
  return false;
}

}  // namespace

bool bare_magnitude_is_apparent(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (meaning_without_notes(in.meaning) != "apparent magnitude"sv || f.unit || f.percent || !absolute_magnitude_asked(s))
    return false;
  // (Where an absolute magnitude is given too, a bare magnitude may be either.)
  if (std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(),
                  [](const InputSpec& x) { return x.meaning.find("absolute") != std::string::npos; }))
    return false;
  // "of magnitude 5", "a magnitude 5 star"; "a 5th-magnitude star", "a 5 magnitude star" with its thing after.
  const size_t k = f.token;
  if (k >= 1 && bare_magnitude_word(t, k - 1, k)) return true;
  return k + 2 < t.size() && bare_magnitude_word(t, k + 1, k) && t[k + 2].kind == TokenKind::Word &&
         thing_sort_of(t[k + 2].folded) != ThingSort::Unknown;
}

}  // namespace zu::reading
