// A wavelength said "at": "a 10 cm aperture at 550 nm" (the words before "at" name the telescope's part, not the
// light), "a line at 656.3 nm is observed at 660 nm" (the line's own wavelength is its rest one; the observed one is
// said by "observed").
#include <algorithm>
#include <string_view>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"

namespace zu::reading {

using namespace std::string_view_literals;

bool light_at_named_only_before(const ReadingState& s, const FreeNumber& f) {
  const std::span<const Token> t = s.tokens;
  if (f.token < 2 || t[f.token - 1].lower != "at"sv || !f.unit || !light_said_at(s, f.token, f.unit->text)) return false;
  std::vector<ContextWord> after = f.context;
  std::erase_if(after, [&](const ContextWord& w) { return w.token < f.token; });
  return std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
    return is_numeric_type(in.type) && context_score(after, texts_of(s, in).naming_set, s.index.term_weights) != 0.0f;
  });
}

bool rest_line_said_at(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (!is_wavelength_of_line(in) || !in.meaning.starts_with("rest"sv) || f.token < 2 || !f.unit ||
      t[f.token - 1].lower != "at"sv || t[f.token - 2].folded != "line"sv || !light_said_at(s, f.token, f.unit->text))
    return false;
  // (The length closes what is said of the line, or the line's verb follows: "a line at 656.3 nm is observed at".)
  return f.end >= t.size() || is_clause_end(t[f.end]) || is_statement_verb(t[f.end].lower);
}

}  // namespace zu::reading
