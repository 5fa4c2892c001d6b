// A length said as a height ("at 500 km altitude", "an altitude of 375 km", "400 km above the Earth") is measured
// from a surface, while an orbit's radius or an apsis's distance is measured from the centre. The reader does not
// add the body's radius to it: where such a height is left unplaced or placed in a length from the centre, the
// reading is refused, asking for the distance from the centre, naming the inputs it may be and the body's radius
// where the unit table holds it.
#include <algorithm>
#include <string>
#include <vector>

#include "ask/ask_bodies.h"
#include "ask/ask_read_state.h"
#include "pack/units.h"

namespace zu::reading {

namespace {

constexpr auto kHeightWords = word_list("altitude", "altitudes", "height", "above");

// The length inputs measured from the centre: an orbit's radius, an apsis's distance, a distance from the centre.
bool measured_from_centre(const ReadingState& s, const InputSpec& in) {
  if (in.kind != "length"sv) return false;
  const StringSet& words = texts_of(s, in).meaning.set;
  return (words.contains("radius") && words.contains("orbit")) || words.contains("periapsis") ||
         words.contains("apoapsis") || words.contains("centre");
}

// Whether a height word stands beside the number at tokens[k]: among the few words before it in its clause
// ("an altitude at perigee of 375 km"), or right after its unit ("500 km altitude", "400 km above").
bool said_as_height(const ReadingState& s, size_t k, size_t end) {
  const std::span<const Token> t = s.tokens;
  if (end < t.size() && kHeightWords.contains(t[end].lower)) return true;
  constexpr size_t kWordsBefore = 5;
  for (size_t j = k; j > 0 && k - j < kWordsBefore && !is_clause_end(t[j - 1]) && t[j - 1].kind != TokenKind::Number;
       --j)
    if (kHeightWords.contains(t[j - 1].lower)) return true;
  return false;
}

// The body the height is above: the one gone round, else the one named right after "above" ("above the Earth's").
const SolarBody* body_below(const ReadingState& s, size_t end) {
  if (const SolarBody* centre = named_centre_body(s)) return centre;
  const std::span<const Token> t = s.tokens;
  if (end >= t.size() || t[end].lower != "above"sv) return nullptr;
  size_t j = end + 1;
  if (j < t.size() && is_article(t[j])) ++j;
  if (j >= t.size()) return nullptr;
  std::string_view name = t[j].lower;
  if (name.ends_with("'s")) name.remove_suffix(2);
  return body_named(name);
}

std::string height_doubt(const ReadingState& s, size_t k, size_t end, const std::vector<std::string>& inputs) {
  std::string out = written_text(s.tokens, k, end) + " is a height above ";
  const SolarBody* body = body_below(s, end);
  out += body != nullptr ? "the surface of " + std::string(body->written) : "a surface";
  out += ", not a distance from the centre, which " + listed_text(inputs, " or ") + (inputs.size() == 1 ? " is" : " are");
  out += ": write the distance from the centre";
  if (body != nullptr && !body->units.radius.empty())
    out += " (the radius of " + std::string(body->written) + ", 1 " + std::string(body->units.radius) +
           ", plus the height)";
  return out;
}

}  // namespace

void doubt_heights_above_surface(ReadingState& s) {
  const PyResult<Unit> metre = parse_unit("m");
  if (!metre.ok()) return;
  std::vector<std::string> inputs;
  for (const InputSpec& in : s.proc.inputs)
    if (measured_from_centre(s, in)) inputs.push_back(in.symbol + ", the " + meaning_without_notes(in.meaning));
  if (inputs.empty()) return;
  for (size_t k = 0; k < s.tokens.size(); ++k) {
    // (Left unplaced, or placed in a length from the centre, which a height is not.)
    const InputSpec* placed = k < s.value_of.size() ? s.value_of[k] : nullptr;
    if (s.tokens[k].kind != TokenKind::Number || (placed != nullptr && !measured_from_centre(s, *placed))) continue;
    const std::optional<UnitAfter> unit = unit_after(s, k);
    if (!unit || !(unit->unit.dims == metre.value().dims)) continue;
    const size_t end = k + 1 + unit->count;
    if (said_as_height(s, k, end)) add_doubt(s, height_doubt(s, k, end, inputs), token_range(k, end));
  }
}

}  // namespace zu::reading
