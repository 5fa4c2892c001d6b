// Names of stars, as the public lists give them.
#include "ask/ask_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ask/ask_read.h"

namespace zu {

const std::array<std::string_view, 123> STAR_NAMES = {
    "sirius", "canopus", "arcturus", "vega", "capella", "rigel", "procyon", "achernar", "betelgeuse", "hadar",
    "altair", "acrux", "aldebaran", "antares", "spica", "pollux", "fomalhaut", "deneb", "mimosa", "regulus",
    "adhara", "castor", "gacrux", "shaula", "bellatrix", "elnath", "miaplacidus", "alnilam", "alnair",
    "alnitak", "alioth", "dubhe", "mirfak", "wezen", "sargas", "avior", "alkaid", "menkalinan", "atria",
    "alhena", "peacock", "mirzam", "alphard", "polaris", "hamal", "algieba", "diphda", "nunki", "menkent",
    "mirach", "alpheratz", "rasalhague", "kochab", "saiph", "denebola", "algol", "aspidiske", "suhail",
    "alphecca", "mintaka", "sadr", "eltanin", "schedar", "naos", "almach", "caph", "izar", "dschubba", "merak",
    "ankaa", "girtab", "enif", "scheat", "sabik", "phecda", "aludra", "markeb", "markab", "aljanah", "acrab",
    "zosma", "arneb", "gienah", "zubeneschamali", "unukalhai", "sheratan", "phact", "kraz", "ruchbah",
    "muphrid", "hassaleh", "pherkad", "tureis", "acamar", "alderamin", "zubenelgenubi", "thuban", "mizar",
    "alcor", "albireo", "sheliak", "sulafat", "tarazed", "alshain", "rasalgethi", "kornephoros", "porrima",
    "vindemiatrix", "megrez", "rastaban", "meissa", "gomeisa", "ascella", "sadalmelik", "sadalsuud", "mira",
    "menkar", "toliman", "rigil kentaurus", "proxima centauri", "kaus australis", "deneb algedi",
    "barnard's star",

};

const std::array<std::string_view, 88> CONSTELLATION_GENITIVES = {
    "andromedae", "antliae", "apodis", "aquarii", "aquilae", "arae", "arietis", "aurigae", "bootis", "caeli",
    "camelopardalis", "cancri", "canum venaticorum", "canis majoris", "canis minoris", "capricorni", "carinae",
    "cassiopeiae", "centauri", "cephei", "ceti", "chamaeleontis", "circini", "columbae", "comae berenices",
    "coronae australis", "coronae borealis", "corvi", "crateris", "crucis", "cygni", "delphini", "doradus",
    "draconis", "equulei", "eridani", "fornacis", "geminorum", "gruis", "herculis", "horologii", "hydrae",
    "hydri", "indi", "lacertae", "leonis", "leonis minoris", "leporis", "librae", "lupi", "lyncis", "lyrae",
    "mensae", "microscopii", "monocerotis", "muscae", "normae", "octantis", "ophiuchi", "orionis", "pavonis",
    "pegasi", "persei", "phoenicis", "pictoris", "piscium", "piscis austrini", "puppis", "pyxidis", "reticuli",
    "sagittae", "sagittarii", "scorpii", "sculptoris", "scuti", "serpentis", "sextantis", "tauri", "telescopii",
    "trianguli", "trianguli australis", "tucanae", "ursae majoris", "ursae minoris", "velorum", "virginis",
    "volantis", "vulpeculae",
};

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// A Greek letter written as its name or as the letter ("Alpha", "α").
bool is_greek_letter(const Token& t) { return t.kind == TokenKind::Word && is_greek_letter_name(normalize_word(t.lower)); }

// The letters of a variable star's name in the scheme the lists use: R to Z, then RR to ZZ and AA to
// QZ (the second letter never before the first, J never used), then V and a number ("V838").
bool is_variable_star_letters(std::string_view raw) {
  if (raw.size() >= 2 && raw[0] == 'V' && std::all_of(raw.begin() + 1, raw.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  if (raw.size() != 2 || !is_capital(raw[0]) || !is_capital(raw[1]) || raw[0] == 'J' || raw[1] == 'J') return false;
  return raw[1] >= raw[0];
}

}  // namespace

bool is_star_proper_name(std::string_view lower) {
  return std::find(STAR_NAMES.begin(), STAR_NAMES.end(), lower) != STAR_NAMES.end();
}

size_t constellation_genitive_at(std::span<const Token> t, size_t j) {
  if (j >= t.size() || t[j].kind != TokenKind::Word) return 0;
  const std::string two = j + 1 < t.size() && t[j + 1].kind == TokenKind::Word ? t[j].lower + " " + t[j + 1].lower : "";
  for (const std::string_view g : CONSTELLATION_GENITIVES)
    if (!two.empty() && g == two) return 2;
  for (const std::string_view g : CONSTELLATION_GENITIVES)
    if (g == t[j].lower) return 1;
  return 0;
}

std::optional<StarName> star_name_at(std::span<const Token> t, size_t j) {
  if (j >= t.size()) return std::nullopt;
  const Token& w = t[j];
  if (const size_t g = constellation_genitive_at(t, j + 1)) {
    if (is_greek_letter(w)) return StarName{j + 1 + g, StarNameKind::Bayer};
    if (w.kind == TokenKind::Word && w.raw.size() == 1 && is_capital(w.raw[0])) return StarName{j + 1 + g, StarNameKind::Bayer};
    if (w.kind == TokenKind::Word && is_variable_star_letters(w.raw)) return StarName{j + 1 + g, StarNameKind::Variable};
    if (is_whole_number(w)) return StarName{j + 1 + g, StarNameKind::Flamsteed};
  }
  if (w.kind != TokenKind::Word || w.raw.empty() || !is_capital(w.raw[0])) return std::nullopt;
  const std::string two = j + 1 < t.size() && t[j + 1].kind == TokenKind::Word ? w.lower + " " + t[j + 1].lower : "";
  if (!two.empty() && is_star_proper_name(two)) return StarName{j + 2, StarNameKind::Proper};
  if (is_star_proper_name(w.lower)) return StarName{j + 1, StarNameKind::Proper};
  return std::nullopt;
}

}  // namespace zu
