// A length said of an orbit ("a 6678 km orbit around the Earth") may be its radius or its height above the
// surface of the body gone round. Where the words name that body and the unit table holds its radius, the length
// tells which: one above the body's radius is the orbit's radius, one at or below it can only be a height. Where no
// body is named, or its radius is not known here, people may mean either.
#include <algorithm>
#include <string>
#include <vector>

#include "ask/ask_bodies.h"
#include "ask/ask_read_state.h"
#include "pack/units.h"

namespace zu::reading {

namespace {

// Whether the input is an orbit's radius by its meaning ("radius of the circular orbit", "orbit radius"): not a
// semi-major axis or a distance, which a length said of an orbit does not name.
bool is_orbit_radius(const InputSpec& in) {
  const std::vector<Token> words = tokenize_question(in.meaning);
  const auto says = [&](std::string_view w) {
    return std::any_of(words.begin(), words.end(), [&](const Token& t) { return t.lower == w; });
  };
  return in.kind == "length"sv && says("radius") && says("orbit");
}

}  // namespace

OrbitLength orbit_length_said(const ReadingState& s, double number, const Unit& unit, const InputSpec& in) {
  if (!is_orbit_radius(in)) return OrbitLength::Either;
  const SolarBody* body = named_centre_body(s);
  if (body == nullptr || body->units.radius.empty()) return OrbitLength::Either;
  const PyResult<Unit> radius = parse_unit(body->units.radius);
  if (!radius.ok() || !(radius.value().dims == unit.dims) || unit.offset != 0.0) return OrbitLength::Either;
  const double si = number * unit.factor;
  if (!(si > 0.0)) return OrbitLength::Either;
  return si > radius.value().factor ? OrbitLength::Radius : OrbitLength::Height;
}

}  // namespace zu::reading
