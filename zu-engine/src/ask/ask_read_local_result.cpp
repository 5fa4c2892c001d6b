// Results a name asks alike ("the sidereal time"), one the local form of another ("local mean sidereal time" beside
// "Greenwich mean sidereal time"): a longitude the question states is what makes the local one, so the local one is
// asked first. "Greenwich" said keeps the Greenwich one.
#include <algorithm>

#include "ask/ask_read_state.h"
#include "base/texts.h"

namespace zu::reading {

namespace {

// Whether the meaning holds the word (lower case), whole: "local" in "local mean sidereal time (hours)".
bool meaning_says(std::string_view meaning, std::string_view word) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (size_t at = 0; at + word.size() <= meaning.size(); ++at) {
    if ((at > 0 && letter(meaning[at - 1])) ||
        (at + word.size() < meaning.size() && letter(meaning[at + word.size()])))
      continue;
    bool same = true;
    for (size_t k = 0; same && k < word.size(); ++k) same = ascii_lower(meaning[at + k]) == word[k];
    if (same) return true;
  }
  return false;
}

// Whether the reading gives a value to an input that is a longitude.
bool longitude_stated(const ReadingState& s) {
  return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
    return meaning_says(in.meaning, "longitude") &&
           std::any_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                       [&](const NamedGiven& given) { return given.name == in.symbol; });
  });
}

}  // namespace

void read_local_result_at_stated_longitude(ReadingState& s) {
  std::vector<std::string>& asked = s.reading.asked;
  if (asked.size() < 2 || !s.reading.target || !longitude_stated(s) ||
      std::any_of(s.tokens.begin(), s.tokens.end(), [](const Token& t) { return t.lower == "greenwich"sv; }))
    return;
  const auto says = [&](const std::string& symbol, std::string_view word) {
    const OutputSpec* out = output_of(s.proc, symbol);
    return out != nullptr && meaning_says(out->meaning, word);
  };
  const auto local = std::find_if(asked.begin(), asked.end(), [&](const std::string& o) { return says(o, "local"); });
  if (local == asked.end() ||
      std::none_of(asked.begin(), asked.end(), [&](const std::string& o) { return says(o, "greenwich"); }))
    return;
  std::rotate(asked.begin(), local, local + 1);
  s.reading.target = asked.front();
}

}  // namespace zu::reading
