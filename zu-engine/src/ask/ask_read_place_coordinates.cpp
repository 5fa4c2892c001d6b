// A place's latitude and longitude written together ("Denver (latitude 39.74 N, longitude 104.99 W)") describe
// where the observer stands: the coordinate the capability does not take (a culmination takes no longitude, the
// sidereal time no latitude) is part of that description, passed over and listed, not refused.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

// One coordinate of a place as written: its word, the angle, and a compass word after it.
struct PlaceCoordinate {
  size_t from, to;
  bool latitude;
};

// Words that make a latitude or longitude another frame's, none of a place on the Earth ("galactic latitude",
// "the star's longitude").
bool of_another_frame(std::span<const Token> t, size_t j) {
  static constexpr auto kFrames = word_list("galactic", "ecliptic", "ecliptical", "celestial", "supergalactic",
                                            "heliographic", "selenographic", "areographic", "heliocentric",
                                            "geocentric", "planetographic", "jovigraphic");
  if (j == 0 || t[j - 1].kind != TokenKind::Word) return false;
  const Token& before = t[j - 1];
  return kFrames.contains(before.lower) || before.lower.ends_with("'s") || before.lower.ends_with("\u2019s");
}

std::optional<PlaceCoordinate> place_coordinate_at(const ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  static constexpr auto kLatitude = word_list("latitude", "lat");
  static constexpr auto kLongitude = word_list("longitude", "lon", "long");
  if (j >= t.size() || t[j].kind != TokenKind::Word || s.used[j]) return std::nullopt;
  const bool latitude = kLatitude.contains(t[j].lower);
  if ((!latitude && !kLongitude.contains(t[j].lower)) || of_another_frame(t, j)) return std::nullopt;
  size_t k = j + 1;
  if (k < t.size() && (t[k].raw == "="sv || t[k].raw == ":"sv || t[k].lower == "of"sv)) ++k;
  if (k >= t.size() || t[k].kind != TokenKind::Number || s.used[k]) return std::nullopt;
  const std::optional<UnitAfter> unit = unit_after(s, k);
  if (!unit || !is_angle_unit(*unit)) return std::nullopt;
  size_t end = k + 1 + unit->count;
  if (end < t.size() && !s.used[end]) {
    const std::optional<Compass> way = compass_word(t[end]);
    if (way && (*way == Compass::North || *way == Compass::South) == latitude) ++end;
  }
  return PlaceCoordinate{j, end, latitude};
}

// The pair's second coordinate after the first one's end: after a comma or "and".
std::optional<PlaceCoordinate> second_coordinate(const ReadingState& s, size_t end, bool first_is_latitude) {
  const std::span<const Token> t = s.tokens;
  size_t j = end;
  if (j < t.size() && t[j].raw == ","sv) ++j;
  if (j < t.size() && t[j].lower == "and"sv) ++j;
  if (j == end) return std::nullopt;
  const std::optional<PlaceCoordinate> second = place_coordinate_at(s, j);
  if (!second || second->latitude == first_is_latitude) return std::nullopt;
  return second;
}

// Whether the capability takes the observer's coordinate: its latitude "lat", its longitude "lon".
bool takes_coordinate(const ReadingState& s, bool latitude) {
  return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
    return in.symbol == (latitude ? "lat"sv : "lon"sv);
  });
}

// A place of the Earth named before the pair in its sentence ("From Denver, Colorado (latitude ...)", "in the
// Atacama Desert (latitude ...)"): the pair is where that place is.
bool said_of_earth_place(const ReadingState& s, size_t j) {
  for (size_t k = sentence_start(s.tokens, j); k < j; ++k)
    if (is_earth_place_taken(s, k)) return true;
  return false;
}

}  // namespace

void read_place_coordinate_pairs(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = 0; j < t.size(); ++j) {
    const std::optional<PlaceCoordinate> first = place_coordinate_at(s, j);
    if (!first) continue;
    const std::optional<PlaceCoordinate> second = second_coordinate(s, first->to, first->latitude);
    if (!second) continue;
    // (Where the capability takes neither, only a place of the Earth says whose the pair is.)
    if (!takes_coordinate(s, true) && !takes_coordinate(s, false) && !said_of_earth_place(s, j)) continue;
    for (const PlaceCoordinate& c : {*first, *second})
      if (!takes_coordinate(s, c.latitude)) take(s, c.from, c.to, TokenRole::Passed);
    j = second->to - 1;
  }
}

bool passed_place_coordinate(const ReadingState& s, size_t from, size_t to) {
  bool passed = false;
  for (size_t k = from; k < to; ++k) {
    const bool mine = s.roles[k] == TokenRole::Passed && s.sources[k].rule == "read_place_coordinate_pairs"sv;
    if (!mine && s.tokens[k].lower != "and"sv && s.tokens[k].raw != ","sv) return false;
    passed = passed || mine;
  }
  return passed;
}

}  // namespace zu::reading
