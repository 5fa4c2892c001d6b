// Words of a state that a capability's formula assumes away. Where its assumptions say a body does not rotate (a
// Schwarzschild radius is the horizon of a non-rotating mass), a question that says it spins or rotates, in
// whatever form ("a black hole that spins has M = ...", "M = 10 Msun when it spins"), asks of another case.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

constexpr std::string_view kNotRotating = "non-rotating";  // as the assumptions write it
constexpr auto kRotationWords = word_list("spin", "spins", "spun", "spinning", "rotate", "rotates", "rotated",
                                          "rotating", "rotation", "rotational");

}  // namespace

void read_states_assumed_away(ReadingState& s) {
  if (std::none_of(s.proc.assumptions.begin(), s.proc.assumptions.end(),
                   [](const std::string& a) { return a.find(kNotRotating) != std::string::npos; }))
    return;
  for (size_t j = 0; j < s.tokens.size(); ++j)
    if (s.tokens[j].kind == TokenKind::Word && kRotationWords.contains(s.tokens[j].lower))
      doubt_word(s, "'" + s.tokens[j].raw + "' is not read: this capability is for the non-rotating case", j);
}

}  // namespace zu::reading
