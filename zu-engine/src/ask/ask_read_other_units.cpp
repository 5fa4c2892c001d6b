// A value followed in brackets by the same quantity in other units that does not agree with it ("5.08 m (300
// in.)"): the question was read with the bracketed values that agree left out (without_values_again), so
// those left are values that disagree, and the reading asks which one is meant.
#include "ask/ask_printed_numbers.h"
#include "ask/ask_read_state.h"

namespace zu::reading {

void read_values_in_other_units(ReadingState& s) {
  for (size_t k = 0; k < s.tokens.size(); ++k) {
    if (s.used[k]) continue;
    const std::optional<ValueAgain>& again = s.question.values_again[k];
    if (!again || again->agrees || s.used[again->open] || s.used[again->close]) continue;
    refuse(s, again->open, again->close + 1,
           in_quotes(s.tokens, k, again->close + 1) +
               " is not read: the value in brackets is not the one before it in other units; write the value once");
    k = again->close;
  }
}

}  // namespace zu::reading
