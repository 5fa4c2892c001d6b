// "Find the escape velocity from a planet of mass 6e24 kg and radius 6400 km": escaping from a body's surface is
// the departure from a circular orbit at its radius with no excess speed, so the body's mass is the mass of the
// centre and its radius the orbit's radius. Where an orbit, a height or an excess speed is said, the radius may be
// another's, and the words are left to the other rules.
#include <algorithm>
#include <string_view>

#include "ask/ask_read_free_number.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

// Whether "escape velocity from" (or speed) and a thing open the sentence's words before tokens[number], with only
// the thing's own values between: "from a planet of mass 6e24 kg and radius"; not "from a planet whose moon has".
bool escape_from_said_before(const ReadingState& s, size_t number) {
  static constexpr auto kSpeed = word_list("velocity", "speed");
  static constexpr auto kBetween = word_list("of", "with", "a", "an", "and", "mass", "radius", ",");
  const std::span<const Token> t = s.tokens;
  for (size_t j = sentence_start(t, number); j + 4 <= number; ++j) {
    if (t[j].lower != "escape"sv || !kSpeed.contains(t[j + 1].lower) || t[j + 2].lower != "from"sv) continue;
    const size_t body = j + 3 + is_article(t[j + 3]);
    for (size_t k = body + 1; k < number; ++k)
      if (t[k].kind != TokenKind::Number && !s.in_unit[k] && !kBetween.contains(t[k].lower)) return false;
    return body < number;
  }
  return false;
}

// "mass 6e24 kg", "of mass 6e24 kg", "a radius of 6400 km": the word right before the number, or before its "of".
bool word_before_value(std::span<const Token> t, size_t number, std::string_view word) {
  if (number >= 1 && t[number - 1].lower == word) return true;
  return number >= 2 && t[number - 1].lower == "of"sv && t[number - 2].lower == word;
}

}  // namespace

bool surface_escape_value(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  static constexpr auto kOtherPlace = word_list("orbit", "orbits", "orbiting", "orbital", "altitude", "height",
                                                "above", "circular", "excess", "hyperbolic", "infinity", "distance");
  const std::span<const Token> t = s.tokens;
  const std::string_view meaning = std::string_view(in.meaning).substr(0, in.meaning.find(" ("));
  const bool radius = in.kind == "length"sv && meaning == "radius of the circular orbit"sv;
  const bool mass = in.kind == "mass"sv && meaning == "mass of the central body"sv;
  if ((!radius && !mass) || !word_before_value(t, f.token, radius ? "radius"sv : "mass"sv) ||
      !escape_from_said_before(s, f.token))
    return false;
  // (Only where the capability's departure is an escape with no excess speed said.)
  const bool escapes = std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& x) {
    return x.meaning.find("just escape") != std::string::npos;
  });
  return escapes && std::none_of(t.begin(), t.end(), [](const Token& x) { return kOtherPlace.contains(x.lower); });
}

void read_surface_escape_body(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const auto bound = [&s](std::string_view meaning) {
    return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
      return in.meaning.starts_with(meaning) &&
             std::any_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                         [&](const NamedGiven& g) { return g.name == in.symbol; });
    });
  };
  if (!bound("radius of the circular orbit"sv) || !bound("mass of the central body"sv)) return;
  for (size_t j = 0; j + 3 < t.size(); ++j) {
    if (t[j].lower != "escape"sv || t[j + 2].lower != "from"sv) continue;
    const size_t k = j + 3 + (j + 4 < t.size() && is_article(t[j + 3]));
    const ThingSort sort = thing_sort_of(t[k].folded);
    // (The body escaped from is the centre its mass and radius are of: "from a planet of mass ...".)
    if ((sort == ThingSort::Planet || sort == ThingSort::Star || sort == ThingSort::SmallBody) &&
        s.roles[k] == TokenRole::None && k + 1 < t.size() && t[k + 1].lower == "of"sv) {
      s.placed_words[k] = 1;
      give_role(s, k, k + 1, TokenRole::Subject);
    }
  }
}

}  // namespace zu::reading
