// The solar system's bodies and their adjectives, as the public lists give them. Facts, kept as data.
#include "ask/ask_bodies.h"

#include <algorithm>

#include "base/word_list.h"

namespace zu {

namespace {

// Dwarf planets and the largest asteroids are small bodies, as are Mars's two small moons; the large moons
// are worlds of their own. The Sun's "solar" is no adjective of a place: it names units ("solar masses"). A body's
// units are those of the unit table (the solar values, the IAU nominal Earth and Jupiter, the au).
constexpr SolarBody kBodies[] = {
    {"sun", "the Sun", ThingSort::Star, {"", "", ""}, "", {"Msun", "Rsun", "Lsun", ""}},
    {"mercury", "Mercury", ThingSort::Planet, {"mercurian", "hermean", "hermian"}, "sun"},
    {"venus", "Venus", ThingSort::Planet, {"venusian", "cytherean", "venerean"}, "sun"},
    {"earth", "the Earth", ThingSort::Planet, {"terrestrial", "terran", "tellurian"}, "sun", {"Mearth", "Rearth", "", "au"}},
    {"moon", "the Moon", ThingSort::Planet, {"lunar", "selenian", "selenic"}, "earth"},
    {"mars", "Mars", ThingSort::Planet, {"martian", "arean", ""}, "sun"},
    {"jupiter", "Jupiter", ThingSort::Planet, {"jovian", "", ""}, "sun", {"Mjup", "Rjup", "", ""}},
    {"saturn", "Saturn", ThingSort::Planet, {"saturnian", "kronian", "cronian"}, "sun"},
    {"uranus", "Uranus", ThingSort::Planet, {"uranian", "", ""}, "sun"},
    {"neptune", "Neptune", ThingSort::Planet, {"neptunian", "", ""}, "sun"},
    {"pluto", "Pluto", ThingSort::SmallBody, {"plutonian", "", ""}, "sun"},
    {"ceres", "Ceres", ThingSort::SmallBody, {"cererian", "", ""}, "sun"},
    {"eris", "Eris", ThingSort::SmallBody, {"eridian", "", ""}, "sun"},
    {"haumea", "Haumea", ThingSort::SmallBody, {"haumean", "", ""}, "sun"},
    {"makemake", "Makemake", ThingSort::SmallBody, {"makemakean", "", ""}, "sun"},
    {"vesta", "Vesta", ThingSort::SmallBody, {"vestan", "", ""}, "sun"},
    {"pallas", "Pallas", ThingSort::SmallBody, {"palladian", "", ""}, "sun"},
    {"io", "Io", ThingSort::Planet, {"ionian", "", ""}, "jupiter"},
    {"europa", "Europa", ThingSort::Planet, {"europan", "", ""}, "jupiter"},
    {"ganymede", "Ganymede", ThingSort::Planet, {"ganymedean", "ganymedian", ""}, "jupiter"},
    {"callisto", "Callisto", ThingSort::Planet, {"callistan", "callistoan", ""}, "jupiter"},
    {"titan", "Titan", ThingSort::Planet, {"titanian", "", ""}, "saturn"},
    {"enceladus", "Enceladus", ThingSort::Planet, {"enceladan", "enceladean", ""}, "saturn"},
    {"titania", "Titania", ThingSort::Planet, {"titanian", "", ""}, "uranus"},
    {"oberon", "Oberon", ThingSort::Planet, {"oberonian", "", ""}, "uranus"},
    {"triton", "Triton", ThingSort::Planet, {"tritonian", "", ""}, "neptune"},
    {"charon", "Charon", ThingSort::Planet, {"charonian", "", ""}, "pluto"},
    {"phobos", "Phobos", ThingSort::SmallBody, {"phobian", "", ""}, "mars"},
    {"deimos", "Deimos", ThingSort::SmallBody, {"deimian", "", ""}, "mars"},
};
constexpr auto kBodyNames = word_list_of(kBodies, &SolarBody::name);

// Every adjective with its body's place; a body with fewer than three has "" in its place, which no word is.
constexpr WordList<std::size(kBodies) * 3> adjective_list() {
  std::array<std::string_view, std::size(kBodies) * 3> words = {};
  for (size_t i = 0; i < std::size(kBodies); ++i)
    for (size_t a = 0; a < 3; ++a) words[3 * i + a] = kBodies[i].adjectives[a];
  return WordList<std::size(kBodies) * 3>(words);
}
constexpr auto kBodyAdjectives = adjective_list();

}  // namespace

const SolarBody* body_named(std::string_view lower) {
  const size_t at = kBodyNames.find(lower);
  return at < kBodyNames.size() ? &kBodies[at] : nullptr;
}

const SolarBody* body_of_adjective(std::string_view lower) {
  if (lower.empty()) return nullptr;
  const size_t at = kBodyAdjectives.find(lower);
  return at < kBodyAdjectives.size() ? &kBodies[at / 3] : nullptr;
}

bool is_dweller_noun(std::string_view folded) {
  static constexpr auto kDwellers = word_list("observer", "astronaut", "base", "colonist", "lander", "settler",
                                              "inhabitant", "resident", "explorer");
  return kDwellers.contains(folded);
}

bool is_moon(const SolarBody& body) { return !body.centre.empty() && body.centre != "sun"; }

namespace {

// The name of a word of the three ("earth", "sun's", "moon"), as written before any apostrophe; "" for another.
std::string_view lower_case_body_word(const Token& w) {
  static constexpr auto kNames = word_list("earth", "sun", "moon");
  if (w.kind != TokenKind::Word || w.raw.empty() || w.raw[0] < 'a' || w.raw[0] > 'z') return {};
  const std::string_view name = std::string_view(w.lower).substr(0, w.lower.find('\''));
  return kNames.contains(name) ? name : std::string_view();
}

// Whether tokens[j] uses its body word for one of several ("a moon", "its sun", "Jupiter's moon", "the moon of
// Saturn", "moons"): then no use of that word is read as the one body.
bool used_for_another_body(std::span<const Token> t, size_t j) {
  static constexpr auto kOneOfSeveral =
      word_list("a", "an", "its", "their", "his", "her", "another", "each", "every", "one", "any", "some", "no",
                "other", "whose", "which", "this", "that", "these", "those");
  if (j + 1 < t.size() && t[j + 1].lower == "of") return true;
  // (Up to one describing word between: "a distant sun".)
  for (size_t k = j; k > 0 && k + 2 >= j; --k) {
    const Token& before = t[k - 1];
    if (before.kind != TokenKind::Word || before.lower == "the") break;
    if (kOneOfSeveral.contains(before.lower) || before.lower.ends_with("'s")) return true;
  }
  return false;
}

}  // namespace

bool body_plural_after_number(std::span<const Token> t, size_t j) {
  static constexpr auto kPlurals = word_list("suns", "earths", "jupiters");
  return j > 0 && t[j - 1].kind == TokenKind::Number && t[j].kind == TokenKind::Word && kPlurals.contains(t[j].lower);
}

std::vector<Token> bodies_named_in_lower_case(std::vector<Token> t) {
  static constexpr auto kPlurals = word_list("earths", "suns", "moons");
  std::array<bool, 3> another = {false, false, false};
  static constexpr std::array<std::string_view, 3> kOrder = {"earth", "sun", "moon"};
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    for (size_t b = 0; b < kOrder.size(); ++b)
      if (kPlurals.contains(t[j].bare) && t[j].bare.starts_with(kOrder[b])) another[b] = true;
    const std::string_view name = lower_case_body_word(t[j]);
    for (size_t b = 0; b < kOrder.size(); ++b)
      if (name == kOrder[b] && used_for_another_body(t, j)) another[b] = true;
    // (With another body named, "the moon" may be its moon: "Phobos ... the surface of the moon".)
    const std::string_view lower = std::string_view(t[j].lower).substr(0, t[j].lower.find('\''));
    if (const SolarBody* other = body_named(lower);
        other != nullptr && other->name != "earth" && other->name != "sun" && other->name != "moon")
      another[2] = true;
  }
  for (size_t j = 1; j < t.size(); ++j) {
    const std::string_view name = lower_case_body_word(t[j]);
    if (name.empty() || t[j - 1].lower != "the" || (j + 1 < t.size() && t[j + 1].lower == "of")) continue;
    const size_t b = size_t(std::find(kOrder.begin(), kOrder.end(), name) - kOrder.begin());
    if (!another[b]) t[j].raw[0] = char(t[j].raw[0] - 'a' + 'A');
  }
  return t;
}

}  // namespace zu
