// A telescope's light-gathering part ("the mirror", "its objective lens", "the primary") is where its aperture is:
// where the capability takes one aperture and a value was given to it, naming that part adds nothing to it.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu {

namespace reading {

namespace {

using namespace std::string_view_literals;

// The one input that is an aperture, or none where there is none or there are two (two telescopes' apertures).
const InputSpec* one_aperture_input(const ReadingState& s) {
  return only_input(s.proc, [](const InputSpec& in) { return in.meaning.find("aperture") != std::string::npos; });
}

}  // namespace

void read_aperture_parts(ReadingState& s) {
  // (Singular only: "two mirrors" are two apertures.)
  static constexpr auto kParts = word_list("objective", "lens", "mirror", "primary", "dish", "aperture");
  const InputSpec* aperture = one_aperture_input(s);
  if (aperture == nullptr || std::find(s.value_of.begin(), s.value_of.end(), aperture) == s.value_of.end()) return;
  for (size_t j = 0; j < s.tokens.size(); ++j)
    if (s.roles[j] == TokenRole::None && !s.used[j] && s.tokens[j].kind == TokenKind::Word &&
        kParts.contains(s.tokens[j].lower))
      give_role(s, j, j + 1, TokenRole::Fixed, "APERTURE_PARTS");
}

void read_aperture_diameters(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t number = 0; number < s.value_of.size(); ++number) {
    const InputSpec* in = s.value_of[number];
    if (in == nullptr || in->kind != "length"sv || in->meaning.find("aperture") == std::string::npos) continue;
    const size_t end = end_with_unit(number, unit_after(s, number));
    if (end >= t.size() || t[end].kind != TokenKind::Word || t[end].lower != "diameter"sv) continue;
    s.placed_words[end] = 1;
    if (s.roles[end] == TokenRole::None || s.roles[end] == TokenRole::Subject || s.roles[end] == TokenRole::Passed)
      give_role(s, end, end + 1, TokenRole::Fixed, "APERTURE_DIAMETER");
  }
}

}  // namespace reading

}  // namespace zu
