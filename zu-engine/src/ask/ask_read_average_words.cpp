// "The average distance to the Moon is 384000 km", "the mean density of the cloud is": where a capability takes
// the distance or the density as one number, with no orbit whose distance varies and no average of its own,
// "average" or "mean" before the value's name says what that one number is. Elsewhere it stays doubted: the
// average distance of an orbit is its semi-major axis, and an average a capability computes is its own result.
#include <algorithm>

#include "ask/ask_read.h"
#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

constexpr auto kAverages = word_list("average", "mean");

// No orbit and no time among its things and inputs, and no average in any of its texts.
bool takes_one_number_throughout(const ReadingState& s) {
  static constexpr auto kAveraging = word_list("average", "mean", "typical", "averaged", "orbit", "orbital");
  // (The texts' words, read once with the capability's texts, are the meanings' content words.)
  const auto says_average = [](const TextWords& text) {
    return std::any_of(text.words.begin(), text.words.end(), [](const std::string& w) { return kAveraging.contains(w); });
  };
  if (says_average(s.texts->name_text) ||
      std::any_of(s.things->things.begin(), s.things->things.end(), [](const CapabilityThing& x) { return x.word == "orbit"sv; }))
    return false;
  return std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(),
                      [&](const InputSpec& in) { return in.kind == "time"sv || says_average(texts_of(s, in).meaning); }) &&
         std::none_of(s.proc.outputs.begin(), s.proc.outputs.end(),
                      [&](const OutputSpec& out) { return says_average(texts_of(s, out).meaning); });
}

// A distance or a density: the input's head, or its kind.
bool is_distance_or_density(const ReadingState& s, const InputSpec& in) {
  const std::optional<std::string>& head = texts_of(s, in).head;
  return (head && (*head == "distance"sv || *head == "density"sv)) || in.kind.find("density") != std::string::npos;
}

// Whether the head follows tokens[from] in one noun group, the words before it not fixed ("electron density").
bool stands_before_head(std::span<const Token> t, size_t from, size_t to, const std::string& head) {
  for (size_t k = from; k < to && t[k].kind == TokenKind::Word; ++k) {
    if (t[k].folded == head) return true;
    if (is_fixed_word(t[k])) return false;
  }
  return false;
}

// "average" right before the head of the words [from, to) that name the value of `in`.
void read_averages_in(ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  if (from >= to || !is_distance_or_density(s, in)) return;
  // (Without "average" or "mean" among the words, their naming is not read.)
  bool averages = false;
  for (size_t j = from; j + 1 < to && !averages; ++j)
    averages = s.tokens[j].kind == TokenKind::Word && kAverages.contains(s.tokens[j].lower);
  if (!averages) return;
  // (The other words must name the input, "average" left out.)
  NamingWords words = naming_words(s, from, to);
  const size_t before = words.qualifiers.size();
  std::erase_if(words.qualifiers, [](const std::string& w) { return kAverages.contains(w); });
  words.modifiers -= std::min(words.modifiers, before - words.qualifiers.size());
  if (words.head.empty() ||
      quantity_named(*s.quantities, s.index.quantities, quantity_of_input(s, in), words).verdict != Naming::Names)
    return;
  for (size_t j = from; j + 1 < to; ++j)
    if (s.tokens[j].kind == TokenKind::Word && kAverages.contains(s.tokens[j].lower) && s.roles[j] == TokenRole::None &&
        !s.used[j] && stands_before_head(s.tokens, j + 1, to, words.head))
      give_role(s, j, j + 1, TokenRole::Fixed, "AVERAGE_OF_ONE_NUMBER");
}

}  // namespace

void read_averages_of_one_number(ReadingState& s) {
  if (!takes_one_number_throughout(s)) return;
  for (const PlacedValue& v : s.sentence.values)
    if (const InputSpec* in = v.number < s.value_of.size() ? s.value_of[v.number] : nullptr; in != nullptr)
      read_averages_in(s, v.naming.first, v.naming.second, *in);
  for (const ReadingState::Stretch& stretch : s.stretches)
    for (const auto& [from, to] : stretch.runs) read_averages_in(s, from, to, *stretch.input);
}

}  // namespace zu::reading
