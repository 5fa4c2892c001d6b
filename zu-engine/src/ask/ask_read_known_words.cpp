// Whether a word is one the reader knows: the pack's words, the reader's own lists (links, situations, models,
// choices, times and orders), a unit, or a hyphenated word of known pieces. A capitalised word none of them knows
// is read as a name ("Sirius", "Denver").
#include "ask/ask_bodies.h"
#include "ask/ask_names.h"
#include "ask/ask_read_state.h"
#include "base/unicode.h"

namespace zu::reading {

bool known_word(const ReadingState& s, const Token& w) {
  const std::string& folded = w.folded;
  // (The pack's words first, one lookup each; the unit reader last.)
  if ((s.doc != nullptr && s.doc->own_words.contains(folded)) || s.index.subject_words.contains(folded) ||
      s.index.input_symbols.contains(w.lower) || is_thing_word(s, folded) || is_generic_thing(folded) ||
      is_fixed_word(w) || is_request_verb(w.lower) || writes_symbol(s.proc, w.raw) || compass_word(w))
    return true;
  // The words of the reader's lists: links, situations, models, choices, times and orders.
  if (is_relating_word(w.lower) || !quantities_described_by(folded).empty() || !model_words_opposed_to(folded).empty() ||
      is_species_word(folded) ||
      is_choice_word_of(s, folded) || order_of_word(w.lower) || ordinal_of_word(w.lower) ||
      is_time_word(w.lower) || is_statement_verb(w.lower) || parse_unit(w.raw).ok())
    return true;
  // A hyphenated word of known pieces ("Julian-calendar") is those words.
  if (w.lower.find('-') == std::string::npos) return false;
  for (const std::string_view piece : hyphen_pieces(w.lower)) {
    const std::string p = normalize_word(without_apostrophes(piece));
    if (!p.empty() && (s.index.term_weights.contains(p) || is_stop_word(p))) return true;
  }
  return false;
}

}  // namespace zu::reading
