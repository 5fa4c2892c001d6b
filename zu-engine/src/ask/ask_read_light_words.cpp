// The light a stated wavelength is of, as exercises describe it: its colour or band ("blue light of 500 nm",
// "visible light with a wavelength of 550 nm") and the verb of the instrument that looks at it ("a telescope
// observing light of 500 nm"). The wavelength is stated: these words change nothing it computes.
#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

using namespace std::string_view_literals;

bool word_at(std::span<const Token> t, size_t j, std::string_view w) {
  return j < t.size() && t[j].kind == TokenKind::Word && t[j].lower == w;
}

// Whether the number at tokens[k] is bound to a wavelength input, the one the light's words lead to.
bool wavelength_value_at(const ReadingState& s, size_t k) {
  return k < s.value_of.size() && s.value_of[k] != nullptr && is_wavelength_of_line(*s.value_of[k]);
}

// Whether "light" at tokens[j] is given its wavelength right after it: "light of 500 nm", "light at 500 nm",
// "light with a wavelength of 500 nm", "light of wavelength 500 nm".
bool light_of_stated_wavelength(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  if (!word_at(t, j, "light")) return false;
  size_t k = j + 1;
  if (word_at(t, k, "of") || word_at(t, k, "at")) {
    if (word_at(t, k + 1, "wavelength")) ++k;
    return wavelength_value_at(s, k + 1);
  }
  if (!word_at(t, k, "with")) return false;
  ++k;
  if (word_at(t, k, "a")) ++k;
  if (!word_at(t, k, "wavelength")) return false;
  ++k;
  if (word_at(t, k, "of")) ++k;
  return wavelength_value_at(s, k);
}

}  // namespace

void read_words_of_light_of_a_wavelength(ReadingState& s) {
  static constexpr auto kColours = word_list("blue", "red", "green", "yellow", "orange", "violet", "visible",
                                             "monochromatic");
  static constexpr auto kLooking = word_list("observing", "observes", "observe", "viewing", "views", "view",
                                             "detecting", "detects", "detect", "receiving", "receives", "receive");
  const std::span<const Token> t = s.tokens;
  for (size_t j = 1; j < t.size(); ++j) {
    if (!light_of_stated_wavelength(s, j)) continue;
    size_t k = j;
    while (k > 0 && t[k - 1].kind == TokenKind::Word && kColours.contains(t[k - 1].lower)) --k;
    if (k > 0 && t[k - 1].kind == TokenKind::Word && kLooking.contains(t[k - 1].lower)) --k;
    for (size_t x = k; x <= j; ++x) {
      if (s.used[x]) continue;
      s.placed_words[x] = 1;
      if (s.roles[x] == TokenRole::None) give_role(s, x, x + 1, TokenRole::Fixed, "LIGHT_OF_WAVELENGTH");
    }
  }
}

}  // namespace zu::reading
