// A flux ratio stated by comparing two things ("One star is 50 times fainter than another star"): the thing said
// first is the first of the ratio, the one after "than" the second; "brighter" states the ratio, "fainter" and
// "dimmer" its inverse. Read only for a capability taking one flux ratio.
#include <algorithm>
#include <cmath>

#include "ask/ask_read_state.h"

namespace zu {

namespace reading {

namespace {

using namespace std::string_view_literals;

// The capability's one input that is a flux ratio of a first thing to a second; nullptr for none or two.
const InputSpec* flux_ratio_input(const ReadingState& s) {
  return only_input(s.proc, [](const InputSpec& in) { return in.meaning.starts_with("flux ratio"); });
}

// Whether tokens[from, to) hold a word that may name a thing, and no number: what is compared, without a value.
bool names_a_thing_only(std::span<const Token> t, size_t from, size_t to) {
  bool word = false;
  for (size_t j = from; j < to; ++j) {
    if (t[j].kind == TokenKind::Number) return false;
    word = word || (t[j].kind == TokenKind::Word && !is_article(t[j]));
  }
  return word;
}

// The ratio stated at the number tokens[k] ("50 times fainter than"), or nothing: both sides name a thing and no
// other number is said in the sentence.
std::optional<double> ratio_stated_at(std::span<const Token> t, size_t k) {
  static constexpr auto kUp = word_list("brighter");
  static constexpr auto kDown = word_list("fainter", "dimmer");
  if (k + 3 >= t.size() || t[k].kind != TokenKind::Number || !std::isfinite(t[k].number) || t[k].number <= 0 ||
      t[k + 1].lower != "times"sv || t[k + 3].lower != "than"sv)
    return std::nullopt;
  const bool up = kUp.contains(t[k + 2].lower), down = kDown.contains(t[k + 2].lower);
  const size_t start = sentence_start(t, k), end = sentence_end(t, k);
  if ((!up && !down) || !names_a_thing_only(t, start, k) || !names_a_thing_only(t, k + 4, end)) return std::nullopt;
  return up ? t[k].number : 1.0 / t[k].number;
}

// Whether the question asks how the two differ ("the magnitude difference", "by how many magnitudes do they
// differ"): "its magnitude" asks one star's, which no ratio gives.
bool asks_a_difference(std::span<const Token> t) {
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    if (t[j].folded == "difference"sv || t[j].folded == "differ"sv) return true;
    if (j >= 2 && t[j].lower == "magnitudes"sv && t[j - 1].lower == "many"sv && t[j - 2].lower == "how"sv) return true;
  }
  return false;
}

}  // namespace

void read_ratio_said_by_comparison(ReadingState& s) {
  const InputSpec* in = flux_ratio_input(s);
  if (in == nullptr || s.bound.contains(in->symbol) || !asks_a_difference(s.tokens)) return;
  const std::span<const Token> t = s.tokens;
  size_t found = t.size();
  std::optional<double> ratio;
  for (size_t k = 0; k < t.size(); ++k) {
    if (s.used[k] || t[k].kind != TokenKind::Number) continue;
    const std::optional<double> at = ratio_stated_at(t, k);
    if (!at) continue;
    // (Two such comparisons state two ratios: neither is read.)
    if (ratio) return;
    ratio = at;
    found = k;
  }
  if (!ratio) return;
  bind(s, in->symbol, GivenValue::flt(*ratio));
  s.value_of[found] = in;
  take(s, found, found + 1, TokenRole::Value);
  take(s, found + 1, found + 4, TokenRole::Fixed, "RATIO_BY_COMPARISON");
}

}  // namespace reading

}  // namespace zu
