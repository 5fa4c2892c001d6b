// Names as the public lists give them: stars' proper names, the 88 constellations' genitives and the
// designations built on a genitive (Bayer's, Flamsteed's and the variable stars'), the catalogues'
// acronyms with the sort each lists, and the star clusters known by name.
// Facts, kept as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ask/ask_things.h"
#include "ask/ask_tokens.h"

namespace zu {

enum class StarNameKind : uint8_t {
  Proper,     // "Vega", "Rigil Kentaurus"
  Bayer,      // a Greek letter or one capital, and a genitive: "Alpha Centauri", "α Centauri", "P Cygni"
  Flamsteed,  // a number and a genitive: "61 Cygni"
  Variable,   // two capitals of the variable stars' scheme, or V and a number, and a genitive: "RR Lyrae"
};

struct StarName {
  size_t end;  // the token after the name
  StarNameKind kind;
};

// A proper name with a capital, or a designation on a genitive; a lone capital before one ("R Leonis")
// is a Bayer or a variable star's letter, a star's name either way.
std::optional<StarName> star_name_at(std::span<const Token> t, size_t j);

// The end of a designation on a genitive ("RR Lyrae", "61 Cygni", "Upsilon Andromedae"): a name, never a symbol.
std::optional<size_t> genitive_designation_end(std::span<const Token> t, size_t j);

// Tested on the lower case, a possessive's "'s" left off ("rigil kentaurus").
bool is_star_proper_name(std::string_view lower);

// A designation in a catalogue of the list ("HD 209458", "3C 273", "SDSS J1030+0524", "OGLE-2005-BLG-390"):
// the token after it, and the sort of what the catalogue lists; Unknown where it lists several sorts alike
// (NGC, IC and Messier's galaxies, clusters and nebulae).
struct Designation {
  size_t end;
  ThingSort sort;
  std::string_view what = {};  // "galaxy", "star cluster", "nebula", "star"; empty where not known
};
std::optional<Designation> designation_at(std::span<const Token> t, size_t j);
// A catalogue's letters in lower case, as a designation begins ("hd", "ngc", "messier").
bool is_catalogue_prefix(std::string_view lower);

// A galaxy, a cluster of galaxies or a star cluster known by name ("Andromeda", "the Virgo Cluster", "the
// Pleiades", the Crab): the token after it, what it is ("galaxy", "galaxy cluster", "star cluster", "nebula") and
// its sort.
struct KnownObject {
  size_t end;
  std::string_view what;
  ThingSort sort = ThingSort::Galaxy;
};
std::optional<KnownObject> known_object_at(std::span<const Token> t, size_t j);

// A place on the Earth of the list, its words lower case ("Mauna Kea", "Chile", "Paris").
bool is_earth_place(std::span<const Token> t, size_t from, size_t to);
// An adjective of a place on the Earth ("Chilean", "Hawaiian", "Icelandic"), on the lower-case word.
bool is_earth_adjective(std::string_view lower);

// A well-known multiple star ("sirius", "61 cygni") is two stars where a capability speaks of two.
bool is_multiple_star(std::string_view lower);

// Whether a token's text holds a digit ("Kepler-7b", "J1030+0524").
bool has_digit(std::string_view raw);

// The tokens the genitive takes (1 or 2), or 0.
size_t constellation_genitive_at(std::span<const Token> t, size_t j);

}  // namespace zu
