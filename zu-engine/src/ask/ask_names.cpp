// Names of stars, as the public lists give them.
#include "ask/ask_names.h"

#include <algorithm>
#include <string>

#include "ask/ask_read.h"

namespace zu {
namespace {

// Lower case; a name of two words written with one blank ("rigil kentaurus").
constinit const WordList<412> STAR_NAMES = {
    "acamar", "achernar", "achird", "acrab", "acrux", "acubens", "adhafera", "adhara", "adhil", "ain", "ainalrami",
    "aladfar", "alasia", "albaldah", "albali", "albireo", "alchiba", "alcor", "alcyone", "aldebaran", "alderamin",
    "aldhanab", "aldhibah", "aldulfin", "alfirk", "algedi", "algenib", "algieba", "algol", "algorab", "alhena",
    "alioth", "aljanah", "alkaid", "alkalurops", "alkaphrah", "alkarab", "alkes", "almaaz", "almach", "alnair",
    "alnasl", "alnilam", "alnitak", "alniyat", "alphard", "alphecca", "alpheratz", "alpherg", "alrakis", "alrescha",
    "alruba", "alsafi", "alsciaukat", "alsephina", "alshain", "alshat", "altair", "altais", "alterf", "aludra",
    "alula australis", "alula borealis", "alya", "alzirr", "amadioha", "ancha", "angetenar", "aniara", "ankaa",
    "anser", "antares", "arcalís", "arcturus", "arkab posterior", "arkab prior", "arneb", "ascella",
    "asellus australis", "asellus borealis", "ashlesha", "aspidiske", "asterope", "athebyne", "atik", "atlas",
    "atria", "avior", "axólotl", "ayeyarwady", "azelfafage", "azha", "azmidi", "baekdu", "barnard's star",
    "baten kaitos", "beemim", "beid", "belel", "bellatrix", "betelgeuse", "bharani", "bibhā", "biham", "bosona",
    "botein", "brachium", "bubup", "buna", "bunda", "bélénos", "canopus", "capella", "caph", "castor", "castula",
    "cebalrai", "ceibo", "celaeno", "cervantes", "chalawan", "chamukuy", "chara", "chechia", "chertan", "citadelle",
    "citalá", "cocibolca", "copernicus", "cor caroli", "cujam", "cursa", "dabih", "dalim", "deneb", "deneb algedi",
    "denebola", "diadem", "dingolay", "diphda", "dofida", "dschubba", "dubhe", "dziban", "ebla", "edasich", "electra",
    "elgafar", "elkurud", "elnath", "eltanin", "emiw", "enif", "errai", "fafnir", "fang", "fawaris", "felis",
    "felixvarela", "flegetonte", "fomalhaut", "formosa", "fulu", "fumalsamakah", "funi", "furud", "fuyue", "gacrux",
    "gakyid", "giausar", "gienah", "ginan", "girtab", "gomeisa", "grumium", "gudja", "gumala", "guniibuu", "hadar",
    "haedus", "hamal", "hassaleh", "hatysa", "helvetios", "heze", "hoggar", "homam", "hunahpú", "hunor", "iklil",
    "illyrian", "imai", "inquill", "intan", "intercrus", "itonda", "izar", "jabbah", "jishui", "kaffaljidhma",
    "kalausi", "kamui", "kang", "karaka", "kaus australis", "kaus borealis", "kaus media", "kaveh", "keid",
    "khambaliya", "kitalpha", "kochab", "koeia", "kornephoros", "kraz", "kurhah", "la superba", "larawag", "lesath",
    "libertas", "liesma", "lilii borea", "lionrock", "lucilinburhuc", "lusitânia", "maasym", "macondo", "mago",
    "mahasim", "mahsati", "maia", "marfik", "markab", "markeb", "marsic", "matar", "mebsuta", "megrez", "meissa",
    "mekbuda", "meleph", "menkalinan", "menkar", "menkent", "menkib", "merak", "merga", "meridiana", "merope",
    "mesarthim", "miaplacidus", "mimosa", "minchir", "minelauva", "mintaka", "mira", "mirach", "miram", "mirfak",
    "mirzam", "misam", "mizar", "moriah", "mothallah", "mouhoun", "muliphein", "muphrid", "muscida", "musica",
    "mönch", "nahn", "naos", "nashira", "natasha", "nekkar", "nembus", "nenque", "nervia", "nihal", "nikawiy",
    "nosaxa", "nunki", "nusakan", "nushagak", "násti", "ogma", "okab", "paikauhale", "peacock", "phact", "phecda",
    "pherkad", "phoenicia", "piautos", "pincoya", "pipirima", "pleione", "poerava", "polaris", "polaris australis",
    "polis", "pollux", "porrima", "praecipua", "prima hyadum", "procyon", "propus", "proxima", "proxima centauri",
    "ran", "rapeto", "rasalas", "rasalgethi", "rasalhague", "rastaban", "regulus", "revati", "rigel",
    "rigil kentaurus", "rosalíadecastro", "rotanev", "ruchbah", "rukbat", "sabik", "saclateni", "sadachbia",
    "sadalbari", "sadalmelik", "sadalsuud", "sadr", "sagarmatha", "saiph", "salm", "sargas", "sarin", "sceptrum",
    "scheat", "schedar", "secunda hyadum", "segin", "seginus", "sham", "sharjah", "shaula", "shedar", "sheliak",
    "sheratan", "sika", "sirius", "situla", "skat", "spica", "stribor", "sualocin", "subra", "suhail", "sulafat",
    "syrma", "sāmaya", "tabit", "taiyangshou", "taiyi", "talitha", "tania australis", "tania borealis", "tapecue",
    "tarazed", "tarf", "taygeta", "tegmine", "tejat", "terebellum", "theemin", "thuban", "tiaki", "tianguan",
    "tianyi", "timir", "titawin", "toliman", "tonatiuh", "torcular", "tupi", "tupã", "tureis", "ukdah", "uklun",
    "unukalhai", "unurgunite", "uruk", "vega", "veritate", "vindemiatrix", "wasat", "wazn", "wezen", "wurren",
    "xamidimura", "xihe", "xuange", "yed posterior", "yed prior", "yildun", "zaniah", "zaurak", "zavijava", "zhang",
    "zibal", "zosma", "zubenelgenubi", "zubenelhakrabi", "zubeneschamali",
};

constinit const WordList<88> CONSTELLATION_GENITIVES = {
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

// Lower case, as a designation begins: "hd" of "HD 209458", "hat" of "HAT-P-7".
constexpr auto kCatalogues = word_list("hd",     "hip", "hr", "gliese", "gj",       "wolf", "ross", "lalande", "lhs",
                                            "bd",     "kepler", "k2", "toi",  "trappist", "wasp", "hat",  "kelt");

constexpr auto kMultipleStars = word_list("sirius", "alpha centauri", "rigil kentaurus", "61 cygni", "albireo",
                                               "mizar",  "castor",         "procyon",         "capella",  "acrux",
                                               "algol",  "antares",        "polaris",         "porrima",  "70 ophiuchi");

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Written as its name or as the letter ("Alpha", "α").
bool is_greek_letter(const Token& t) { return t.kind == TokenKind::Word && is_greek_letter_name(normalize_word(t.lower)); }

// R to Z, then RR to ZZ and AA to QZ (the second letter never before the first, no J), then V and a number.
bool is_variable_star_letters(std::string_view raw) {
  if (raw.size() >= 2 && raw[0] == 'V' && all_digits(raw.substr(1))) return true;
  if (raw.size() != 2 || !is_capital(raw[0]) || !is_capital(raw[1]) || raw[0] == 'J' || raw[1] == 'J') return false;
  return raw[1] >= raw[0];
}

}  // namespace

std::optional<size_t> letters_designation_end(std::span<const Token> t, size_t j) {
  const Token& w = t[j];
  if (w.kind != TokenKind::Word || w.raw.size() > 5 || w.raw[0] < 'A' || w.raw[0] > 'Z') return std::nullopt;
  const std::optional<StarName> star = star_name_at(t, j);
  if (!star || !(star->kind == StarNameKind::Variable || (star->kind == StarNameKind::Bayer && w.raw.size() == 1)))
    return std::nullopt;
  return star->end;
}

bool is_catalogue_designation(std::span<const Token> t, size_t from, size_t to) {
  if (from >= to || to > t.size()) return false;
  const std::string_view first = std::string_view(t[from].lower).substr(0, t[from].lower.find('-'));
  const bool digits = std::any_of(t.begin() + std::ptrdiff_t(from), t.begin() + std::ptrdiff_t(to), [](const Token& w) {
    return w.raw.find_first_of("0123456789") != std::string::npos;
  });
  return digits && kCatalogues.contains(first);
}

bool is_multiple_star(std::string_view lower) {
  return kMultipleStars.contains(lower);
}

bool is_star_proper_name(std::string_view lower) {
  return STAR_NAMES.contains(lower);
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
