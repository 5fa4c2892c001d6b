// What the words around a value say of it: a word that bounds or limits the value before its name,
// a comparative after its number that makes it a difference, and a percentage on a logarithmic
// scale.
#include <algorithm>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {

namespace {

// A word that bounds or limits the value it leads to: "over", "up", "below", "within", "after"...
// "only" and "just" single a value out without bounding it ("only lat = 20 deg"; "just under"
// bounds by its "under").
bool bounds_value(std::string_view bare) {
  return (is_limit_word(bare) || is_bound_word(bare)) && bare != "only" && bare != "just";
}

std::string folded_word(const Token& t) { return normalize_word(bare_text(t)); }

// Whether the capability's texts write the word at tokens[j] beside the word the question writes
// beside it ("time since periapsis").
bool written_beside(const ReadingState& s, size_t j) {
  if (s.doc == nullptr) return false;
  const std::span<const Token> t = s.tokens;
  const std::string w = folded_word(t[j]);
  auto pair = [&](const std::string& a, const std::string& b) { return s.doc->own_pairs.contains(a + " " + b); };
  if (j > 0 && t[j - 1].kind == TokenKind::Word && pair(folded_word(t[j - 1]), w)) return true;
  return j + 1 < t.size() && t[j + 1].kind == TokenKind::Word && pair(w, folded_word(t[j + 1]));
}

// Whether the word is one of the capability's results' (its name's or an output meaning's) and none
// of the input's: a word the limit word after it belongs to ("the separation between ...").
bool result_word_not_input(const ReadingState& s, const Token& t, const InputSpec& in) {
  if (t.kind != TokenKind::Word) return false;
  const std::string w = folded_word(t);
  if (input_word_set(in).contains(w)) return false;
  if (word_set(content_words(s.proc.name)).contains(w)) return true;
  return std::any_of(s.proc.outputs.begin(), s.proc.outputs.end(), [&](const OutputSpec& out) {
    return word_set(content_words(meaning_naming_text(out.meaning))).contains(w);
  });
}

}  // namespace

std::optional<std::pair<size_t, size_t>> limit_words_before(const ReadingState& s, size_t k, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  size_t to = std::min(k, t.size());
  while (to > 0 && to != s.after_title && tied_by_relation(t, to)) --to;
  // The clause's words up to the value: to a mark, "and", or a token a stage took.
  size_t from = to;
  while (from > 0 && t[from - 1].kind == TokenKind::Word && !s.used[from - 1] && !s.in_unit[from - 1] &&
         t[from - 1].lower != "and")
    --from;
  std::optional<size_t> first;
  for (size_t j = from; j < to; ++j) {
    bool bounds = false;
    for (const std::string_view piece : hyphen_pieces(t[j].lower))
      bounds = bounds || bounds_value(without_apostrophes(piece));
    if (!bounds || written_beside(s, j) || (j > from && result_word_not_input(s, t[j - 1], in))) continue;
    first = j;
    break;
  }
  if (!first) return std::nullopt;
  // "just under": the words that single the bound out go with it.
  while (*first > from && (t[*first - 1].lower == "just" || t[*first - 1].lower == "only")) --*first;
  return std::pair{*first, to};
}

std::optional<size_t> difference_after_number(const ReadingState& s, size_t k, size_t span) {
  const std::span<const Token> t = s.tokens;
  auto word = [&](size_t j) { return j < t.size() && t[j].kind == TokenKind::Word; };
  size_t j = k + 1 + span;
  if (word(j) && !is_difference_word(t[j].lower)) ++j;
  if (!word(j) || !is_difference_word(t[j].lower)) return std::nullopt;
  return j + 1;
}

std::optional<std::string> percent_on_logarithmic_scale(const InputSpec& in, std::string_view written) {
  const std::vector<Token> meaning = tokenize_question(in.meaning);
  const auto scale = std::find_if(meaning.begin(), meaning.end(), [](const Token& w) {
    return w.kind == TokenKind::Word && is_logarithmic_scale_word(w.lower);
  });
  if (scale == meaning.end()) return std::nullopt;
  std::string scale_name = scale->lower;
  if (!scale_name.ends_with('s') && scale_name != "dex" && scale_name != "db") scale_name += 's';
  std::string out = "'";
  out.append(written).append("' for ").append(in.symbol).append(" is not read: a percentage is no value in ");
  return out.append(scale_name).append("; write ").append(in.symbol).append(" as a number");
}

}  // namespace zu::reading
