// A time said right after the asked result and before the event it is counted from ("What is its true anomaly
// 200 days after perihelion?"): the asked words name the result, the event's words name the time.
#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

// Whether the words after tokens[end] state the input's time counted from an event ("after perihelion") and close
// their clause, so that nothing more is said of the value.
bool event_words_close_clause(const ReadingState& s, const InputSpec& in, size_t end) {
  const std::span<const Token> t = s.tokens;
  size_t to = end;
  while (to < t.size() && t[to].kind == TokenKind::Word) ++to;
  if (to < t.size() && !is_clause_end(t[to]) && !is_sentence_end(t[to])) return false;
  return states_elapsed_time(s, in, end, to);
}

}  // namespace

bool time_since_event_at(const ReadingState& s, size_t number) {
  const std::span<const Token> t = s.tokens;
  if (number >= t.size() || t[number].kind != TokenKind::Number || number >= s.question.number_units.size())
    return false;
  const std::optional<UnitAfter>& unit = s.question.number_units[number];
  if (!unit) return false;
  const size_t end = number + 1 + unit->count;
  for (const InputSpec& in : s.proc.inputs)
    if (in.kind == "time"sv && unit_fits_input(s, *unit, in) && event_words_close_clause(s, in, end)) return true;
  return false;
}

}  // namespace zu::reading
