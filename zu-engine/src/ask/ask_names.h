// Names of stars as the public lists give them: the proper names of the bright stars (the IAU's
// catalogue of star names, with a few long-used others), the genitives of the 88 constellations,
// and the designations built on a genitive: Bayer's ("Alpha Centauri", "P Cygni"), Flamsteed's ("61
// Cygni") and the variable stars' ("R Leonis", "RR Lyrae", "V838 Monocerotis"). Facts, kept as data.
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
  Bayer,      // a Greek letter, or one capital letter, and a genitive: "Alpha Centauri", "α Centauri", "P Cygni"
  Flamsteed,  // a number and a genitive: "61 Cygni"
  Variable,   // two capitals of the variable stars' scheme, or V and a number, and a genitive: "RR Lyrae"
};

struct StarName {
  size_t end;  // the token after the name
  StarNameKind kind;
};

// The star's name that begins at tokens[j]: a proper name written with a capital, or a designation on
// a constellation's genitive. A single capital letter before a genitive ("R Leonis", "T Tauri") is a
// Bayer letter or a variable star's; either way the name of a star. Nothing where no name begins.
std::optional<StarName> star_name_at(std::span<const Token> t, size_t j);

// The end of a star's designation by letters that begins at tokens[j] ("R Leonis", "RR Lyrae", "P Cygni"):
// its letters are a name wherever they stand, and never a symbol. Nothing where none begins.
std::optional<size_t> letters_designation_end(std::span<const Token> t, size_t j);

// Whether a name, lower case, its possessive's "'s" left off ("vega", "rigil kentaurus"), is one of the
// proper names.
bool is_star_proper_name(std::string_view lower);

// Whether the name tokens[from, to) is a star's designation in one of the catalogues of stars and of their
// planets: HD, HIP, HR, Gliese and GJ, Wolf, Ross, Lalande, LHS, BD, Kepler-, K2-, TOI-, TRAPPIST-, WASP-,
// HAT-P- and KELT-, with its number ("HD 209458", "Gliese 581", "TRAPPIST-1", "HAT-P-7").
bool is_catalogue_designation(std::span<const Token> t, size_t from, size_t to);

// Whether a name, lower case ("sirius", "61 cygni"), is one of the well-known multiple stars, which are two
// stars where a capability speaks of two.
bool is_multiple_star(std::string_view lower);

// The constellation genitive that begins at tokens[j]: the tokens it takes (1 or 2), or 0.
size_t constellation_genitive_at(std::span<const Token> t, size_t j);

}  // namespace zu
