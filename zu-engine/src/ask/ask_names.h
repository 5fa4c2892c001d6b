// Names of stars as the public lists give them: proper names, the 88 constellations' genitives, and
// the designations built on a genitive (Bayer's, Flamsteed's and the variable stars'). Facts, kept as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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

// The end of a designation by letters ("RR Lyrae"): a name wherever it stands, never a symbol.
std::optional<size_t> letters_designation_end(std::span<const Token> t, size_t j);

// Tested on the lower case, a possessive's "'s" left off ("rigil kentaurus").
bool is_star_proper_name(std::string_view lower);

// A catalogue's letters (HD, HIP, Gliese, Kepler-, TRAPPIST-, ...) with a number: "HD 209458", "HAT-P-7".
bool is_catalogue_designation(std::span<const Token> t, size_t from, size_t to);

// A well-known multiple star ("sirius", "61 cygni") is two stars where a capability speaks of two.
bool is_multiple_star(std::string_view lower);

// The tokens the genitive takes (1 or 2), or 0.
size_t constellation_genitive_at(std::span<const Token> t, size_t j);

}  // namespace zu
