// A result that only restates an input in another unit ("d_pc, distance in parsecs" beside the input "d, distance")
// and is asked in a unit it is not given in asks for that input where the question states it: "A star has m = 5 and
// d = 50 pc. How many AU away is it?" asks the distance in AU, which no result of the capability gives. A capability whose every result
// restates its input converts units, and is asked for exactly that; a result asked by its symbol is asked as written.
#include <algorithm>

#include "ask/ask_read_state.h"
#include "base/texts.h"

namespace zu::reading {

namespace {

// The meaning before its notes, lower case: "distance" of "distance (pc, ly, m ...)".
std::string plain_meaning(std::string_view meaning) {
  std::string plain(meaning.substr(0, std::min(meaning.find(" ("), meaning.size())));
  for (char& c : plain) c = ascii_lower(c);
  return plain;
}

// Whether the result's meaning is the input's in a unit: "distance in parsecs" of "distance (pc, ly, m ...)".
bool restates(const OutputSpec& out, const InputSpec& in) {
  const std::string said = plain_meaning(out.meaning), input = plain_meaning(in.meaning) + " in ";
  return !input.empty() && said.starts_with(input);
}

bool restates_an_input(const Procedure& proc, const OutputSpec& out) {
  return std::any_of(proc.inputs.begin(), proc.inputs.end(), [&](const InputSpec& in) { return restates(out, in); });
}

}  // namespace

void doubt_result_restating_stated_input(ReadingState& s) {
  const OutputSpec* out = output_of(s.proc, s.reading.target);
  // (Asked by its symbol, "FIND: d_pc", the result is asked as written; asked in no unit, or in its own ("the
  // distance in parsecs" of d = 2.4 kpc), it gives the stated input as asked.)
  if (out == nullptr || s.asked.empty() || given_in_asked_unit(s, *out) ||
      std::any_of(s.tokens.begin(), s.tokens.end(), [&](const Token& t) { return t.raw == out->symbol; }) ||
      std::all_of(s.proc.outputs.begin(), s.proc.outputs.end(),
                                    [&](const OutputSpec& o) { return restates_an_input(s.proc, o); }))
    return;
  for (const InputSpec& in : s.proc.inputs) {
    const bool stated = std::any_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                                    [&](const NamedGiven& given) { return given.name == in.symbol; });
    if (stated && restates(*out, in)) {
      add_doubt(s, "the asked quantity is the input " + in.symbol + ", which the question states");
      return;
    }
  }
}

}  // namespace zu::reading
