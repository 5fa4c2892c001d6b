// Where an orbit lies, said by a length after "at": "a circular orbit at 1 au", "to one at 1.524 au" (the orbit said
// again as "one"). About a body named by its name, a length above that body's radius is the orbit's radius; at or
// below it, it could be a height, and is left to the rules that ask. Of two orbits' radii (a start's and an end's),
// "from" or "to" says which.
#include <algorithm>

#include "ask/ask_examples.h"
#include "ask/ask_read_quantity.h"
#include "ask/ask_read_state.h"
#include "ask/ask_read_thing_map.h"
#include "base/word_list.h"

namespace zu::reading {

namespace {

// An orbit said before tokens[one] in its sentence with a length "at" it ("a circular orbit at 1 au ... one"):
// "one" is that orbit said again.
bool orbit_at_said_before(std::span<const Token> t, size_t one) {
  for (size_t j = sentence_start(t, one); j + 2 < one; ++j)
    if (t[j].folded == "orbit"sv && t[j + 1].lower == "at"sv && t[j + 2].kind == TokenKind::Number) return true;
  return false;
}

// "at 7000 km altitude", "at 400 km above the Earth": a height, which the rule of heights asks about.
bool height_word_after(std::span<const Token> t, size_t number, const UnitAfter& unit) {
  static constexpr auto kHeightAfter = word_list("altitude", "altitudes", "height", "above", "high", "up");
  const size_t end = number + 1 + unit.count;
  return end < t.size() && kHeightAfter.contains(t[end].lower);
}

// Whether every length the question says an orbit (or "one") lies at is above the radius of the body gone round:
// "from an orbit at 400 km to one at 35786 km" says heights both.
bool every_orbit_at_above_radius(const ReadingState& s, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  for (size_t k = 2; k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Number || t[k - 1].lower != "at"sv ||
        (t[k - 2].folded != "orbit"sv && t[k - 2].lower != "one"sv))
      continue;
    const std::optional<UnitAfter> after = read_unit_after(t, k);
    if (!after || height_word_after(t, k, *after) || orbit_length_said(s, t[k].number, after->unit, in) != OrbitLength::Radius)
      return false;
  }
  return true;
}

}  // namespace

bool radius_of_orbit_at_said(const ReadingState& s, size_t number, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (number < 2 || number >= t.size() || t[number - 1].lower != "at"sv || t[number].kind != TokenKind::Number)
    return false;
  const size_t word = number - 2;
  if (t[word].folded != "orbit"sv && !(t[word].lower == "one"sv && orbit_at_said_before(t, word))) return false;
  const std::optional<UnitAfter> after = read_unit_after(t, number);
  if (!after) return false;
  if (height_word_after(t, number, *after)) return false;
  const Unit& unit = after->unit;
  const double value = t[number].number;
  if (orbit_length_said(s, value, unit, in) != OrbitLength::Radius || !every_orbit_at_above_radius(s, in)) return false;
  const auto radii = std::count_if(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& x) {
    return orbit_length_said(s, value, unit, x) == OrbitLength::Radius;
  });
  if (radii == 1) return true;
  // (Two orbits' radii: the start's after "from", the end's after "to".)
  const size_t i = size_t(&in - s.proc.inputs.data());
  const std::optional<Order> order = order_said_by_from_to(s, word, number);
  return radii == 2 && order && s.quantities != nullptr && i < s.quantities->quantities.size() &&
         s.quantities->quantities[i].orders == order_bit(*order);
}

bool opens_orbit_said_again(const ReadingState& s, size_t from, size_t to) {
  const std::span<const Token> t = s.tokens;
  if (from + 3 >= t.size() || (t[from].lower != "to"sv && t[from].lower != "from"sv) || t[from + 1].lower != "one"sv ||
      t[from + 2].lower != "at"sv || to < from + 2 || to > from + 3)
    return false;
  return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(),
                     [&](const InputSpec& in) { return radius_of_orbit_at_said(s, from + 3, in); });
}

// Of a group's things, the one orbit where the value is said as where that orbit lies ("the Sun from a circular
// orbit at 1 au", "to one at 1.524 au"); kNoThing where the value is not said so or no one orbit is among them.
size_t orbit_lying_at(const ReadingState& s, const ThingMap& m, size_t group, size_t number, const InputSpec& in) {
  if (!radius_of_orbit_at_said(s, number, in)) return kNoThing;
  size_t orbit = kNoThing;
  for (const size_t member : m.qs[group].members)
    for (const size_t x : m.qs[member].mentions)
      if (s.sentence.things[x].kind == ThingKind::Word && s.sentence.things[x].word == "orbit"sv) {
        if (orbit != kNoThing && orbit != member) return kNoThing;
        orbit = member;
      }
  return orbit;
}

}  // namespace zu::reading
