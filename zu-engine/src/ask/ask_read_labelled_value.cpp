// A value said in the clause of a labelled thing: "the semi-major axis of star 1 is 8.5 au", "star 1 moves on an
// orbit of semi-major axis 8.5 au about the centre of mass and star 2 on one of 15.0 au". The label says whose value
// it is, where the capability has one input of the value's kind for the thing of that label, and the words between
// the label and the value say nothing but that input's quantity, a verb, or "one" standing for what was said.
#include <algorithm>
#include <string_view>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

// Whether tokens [from, to) say only the input's quantity between a label and its value.
bool only_words_of_input(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  static constexpr auto kBetween = word_list("a", "an", "the", "its", "of", "on", "in", "one", "orbit", "moves", "move",
                                             "with", "has", "have", "is", "was", "are");
  const StringSet& words = texts_of(s, in).meaning.set;
  for (size_t j = from; j < to; ++j) {
    const Token& w = s.tokens[j];
    if (w.kind != TokenKind::Word || !(kBetween.contains(w.lower) || words.contains(w.folded))) return false;
  }
  return true;
}

// Whether the capability's thing `c` is the labelled thing ("star 1" for a1's "star 1").
bool thing_of_label(const ReadingState& s, size_t c, const ThingLabel& label) {
  if (c == kNoCapabilityThing) return false;
  const CapabilityThing& x = s.things->things[c];
  return x.label && *x.label == label.number && x.word == normalize_word(label.thing);
}

// Whether a word naming the input's quantity, before the "of" of its thing, is among tokens [from, to): "semi-major
// axis", not "star" or "centre".
bool names_quantity(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  const StringSet& naming = texts_of(s, in).naming.set;
  const std::string_view quantity = std::string_view(in.meaning).substr(0, in.meaning.find(" of "));
  for (size_t j = from; j < to; ++j) {
    const Token& w = s.tokens[j];
    if (w.kind == TokenKind::Word && w.folded.size() >= 3 && naming.contains(w.folded) &&
        quantity.find(w.folded) != std::string_view::npos)
      return true;
  }
  return false;
}

// Whether the quantity is named in the clause before the value, or "one" stands for it: the value said last before
// the label was named by its words ("an orbit of semi-major axis 8.5 au ... and star 2 on one of 15.0 au").
bool quantity_said(const ReadingState& s, const ThingLabel& label, size_t number, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  size_t start = label.from;
  while (start > 0 && !is_clause_end(t[start - 1]) && t[start - 1].lower != "and"sv) --start;
  if (names_quantity(s, start, number, in)) return true;
  bool one = false;
  for (size_t j = label.to; j < number; ++j) one = one || t[j].lower == "one"sv;
  if (!one) return false;
  size_t before = label.from;
  while (before > 0 && !is_sentence_end(t[before - 1]) && t[before - 1].kind != TokenKind::Number) --before;
  if (before == 0 || t[before - 1].kind != TokenKind::Number) return false;
  const size_t last = before - 1;
  return names_quantity(s, last >= 4 ? last - 4 : 0, last, in);
}

}  // namespace

bool value_said_of_label(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (f.named != nullptr || !f.unit) return false;
  // (The nearest label before the value in its clause, with only the input's words between.)
  const ThingLabel* label = nullptr;
  for (const ThingLabel& l : s.sentence.labels)
    if (l.to <= f.token && (label == nullptr || l.to > label->to)) label = &l;
  if (label == nullptr || !only_words_of_input(s, label->to, f.token, in)) return false;
  for (size_t j = label->from; j < f.token; ++j)
    if (is_clause_end(t[j]) || t[j].lower == "and"sv) return false;
  const size_t c = input_thing(s, in);
  if (!thing_of_label(s, c, *label) || !quantity_said(s, *label, f.token, in)) return false;
  // (One input of the kind for that thing: "star 1 is 8.5 au" says no more where it has two lengths.)
  return std::count_if(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& x) {
           return x.kind == in.kind && thing_of_label(s, input_thing(s, x), *label);
         }) == 1;
}

}  // namespace zu::reading
