// "the speed at the peak of the Maxwell distribution": the speed at the distribution's peak is its most probable
// speed, a choice of the capability's convention where it offers one.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

constexpr std::string_view kMostProbable = "most_probable";
// The distribution's names, before "distribution"; the word of its speeds too ("the speed distribution").
constexpr auto kDistributionNames =
    word_list("maxwell", "maxwellian", "maxwell-boltzmann", "boltzmann", "speed", "velocity", "thermal");

// The end of "peak of the Maxwell distribution" from tokens[j], "peak"; j where the words are not these.
size_t peak_of_distribution_end(std::span<const Token> t, size_t j) {
  if (t[j].kind != TokenKind::Word || t[j].lower != "peak"sv || j + 2 >= t.size() || t[j + 1].lower != "of"sv) return j;
  size_t k = j + 2 + is_article(t[j + 2]);
  while (k < t.size() && k < j + 6 && kDistributionNames.contains(t[k].lower)) ++k;
  return k < t.size() && t[k].lower == "distribution"sv ? k + 1 : j;
}

}  // namespace

void read_distribution_peak(ReadingState& s) {
  const auto in = std::find_if(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& x) {
    return x.type == "choice"sv &&
           std::find(x.choices.begin(), x.choices.end(), kMostProbable) != x.choices.end();
  });
  if (in == s.proc.inputs.end() || s.bound.contains(in->symbol)) return;
  for (size_t j = 0; j < s.tokens.size(); ++j) {
    const size_t end = peak_of_distribution_end(s.tokens, j);
    if (end == j || std::any_of(s.used.begin() + std::ptrdiff_t(j), s.used.begin() + std::ptrdiff_t(end),
                                [](uint8_t u) { return u != 0; }))
      continue;
    bind(s, in->symbol, GivenValue::text(std::string(kMostProbable)));
    take(s, j, end, TokenRole::Choice, "DISTRIBUTION_PEAK");
    return;
  }
}

}  // namespace zu::reading
