// Where a thing is, said by a length right after "at": "A star at 50 pc has m = 5", "a star of m = 5 is at 50 pc",
// "lies at 50 pc", "is located at 50 pc". Only a length between the stars (parsecs, light-years) says where a thing
// is from whoever looks: "at 1 au" or "at 500 km" is an orbit or a height, and "at 500 nm" is light's.
#include <algorithm>
#include <string_view>
#include <utility>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

bool is_value_tie(std::string_view word) {
  static constexpr auto kTies = word_list("has", "have", "had", "with");
  return kTies.contains(word);
}

size_t where_at_words_start(const ReadingState& s, size_t number, size_t end, const std::optional<UnitAfter>& unit) {
  static constexpr auto kFar = word_list("pc", "kpc", "Mpc", "Gpc", "ly", "kly", "Mly", "Gly");
  const std::span<const Token> t = s.tokens;
  if (number == 0 || number >= t.size() || t[number - 1].lower != "at"sv || !unit || !kFar.contains(unit->text))
    return 0;
  // (The length closes its clause, or the thing's values go on after it: "at 50 pc has m = 5"; "at 50 pc from the
  // Sun" or "at 50 pc in front of" say where it is from another thing.)
  if (end < t.size() && !is_clause_end(t[end]) && !is_value_tie(t[end].lower)) return 0;
  // (Only in a sentence that states: "how many AU away is a star at 2.5 light years?" asks of the star's length.)
  if (const size_t close = sentence_end(t, number); close < t.size() && t[close].raw == "?"sv) return 0;
  // (Two such lengths, "at 50 pc and another at 60 pc", may each be where it is: neither says.)
  for (size_t k = 1; k < t.size(); ++k) {
    if (k == number || t[k].kind != TokenKind::Number || t[k - 1].lower != "at"sv) continue;
    const std::optional<UnitAfter> other = unit_after(s, k);
    if (other && kFar.contains(other->text)) return 0;
  }
  return number - 1;
}

std::pair<size_t, size_t> where_words(const ReadingState& s, const FreeNumber& f) {
  if (const size_t end = where_words_end(s, f.end); end != 0) return {f.end, end};
  if (const size_t at = where_at_words_start(s, f.token, f.end, f.unit); at != 0) return {at, f.token};
  return {0, 0};
}

bool where_said_of(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  if (where_words_end(s, f.end) != 0) return said_where_of(s, f.end, in);
  return where_at_words_start(s, f.token, f.end, f.unit) != 0 && is_distance_from_observer(in);
}

bool across_names_another_size(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  if (f.end >= s.tokens.size() || s.tokens[f.end].lower != "across"sv || is_size_across(in)) return false;
  return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& x) { return is_size_across(x); });
}

}  // namespace zu::reading
