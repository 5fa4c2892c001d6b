// Names of stars, as the public lists give them.
#include "ask/ask_names.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <tuple>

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

// Lower case, as a designation begins: "hd" of "HD 209458", "hat" of "HAT-P-7", "3c" of "3C 273". The
// catalogues of stars (those of planets' hosts too: a planet's letter after one names the planet), of
// galaxies and quasars (Abell's clusters of galaxies among them), and those of several sorts alike with a
// survey's events.
constexpr auto kStarCatalogues = word_list(
    "hd", "hip", "hr", "gliese", "gj", "wolf", "ross", "lalande", "lhs", "bd", "struve", "stf", "groombridge", "kruger",
    "luhman", "lacaille", "lp", "ltt", "vb", "van biesbroeck", "wise", "2mass", "gaia", "kepler", "k2", "toi",
    "trappist", "wasp", "hat", "kelt");
constexpr auto kGalaxyCatalogues =
    word_list("ugc", "pgc", "arp", "mrk", "markarian", "3c", "4c", "pks", "qso", "sdss", "gn-z", "abell");
constexpr auto kCataloguesOfSeveralSorts = word_list("ngc", "ic", "m", "messier", "ogle");

// Deep-sky objects known by name, by what each is; a name of up to three words ("large magellanic cloud").
constexpr auto kStarClusterNames =
    word_list("pleiades", "hyades", "praesepe", "omega centauri", "47 tucanae", "beehive", "beehive cluster",
              "double cluster", "jewel box", "wild duck cluster", "butterfly cluster", "ptolemy cluster",
              "coma star cluster", "seven sisters");
constexpr auto kGalaxyNames =
    word_list("andromeda", "triangulum", "sombrero", "whirlpool", "pinwheel", "cigar", "sunflower", "cartwheel",
              "black eye", "centaurus a", "large magellanic cloud", "small magellanic cloud",
              "magellanic clouds", "virgo a", "cygnus a", "fornax a", "perseus a", "hercules a", "hydra a",
              "pictor a");
// ("Orion" and "North America" alone are a constellation and a continent; with "Nebula" they are read by it.)
constexpr auto kNebulaNames = word_list("crab", "ring", "eagle", "lagoon", "helix", "horsehead", "cat's eye", "carina",
                                        "tarantula", "veil", "rosette", "dumbbell", "trifid", "owl", "eskimo");
constexpr auto kGalaxyClusterNames = word_list("virgo cluster", "coma cluster", "fornax cluster", "perseus cluster",
                                               "hercules cluster", "norma cluster", "bullet cluster");

constexpr auto kMultipleStars = word_list("sirius", "alpha centauri", "rigil kentaurus", "61 cygni", "albireo",
                                               "mizar",  "castor",         "procyon",         "capella",  "acrux",
                                               "algol",  "antares",        "polaris",         "porrima",  "70 ophiuchi");

// Places on the Earth an observer is said to be at: continents, countries and regions, observatories' sites,
// cities.
constexpr auto kEarthPlaces = word_list(
    "africa", "antarctica", "asia", "australia", "europe", "north america", "south america", "argentina", "brazil",
    "canada", "chile", "china", "egypt", "england", "france", "germany", "greece", "iceland", "india", "ireland",
    "italy", "japan", "mexico", "netherlands", "new zealand", "norway", "peru", "russia", "scotland", "south africa",
    "spain", "sweden", "uk", "usa", "united kingdom", "united states", "hawaii", "arizona", "california", "atacama",
    "mauna kea", "kitt peak", "la palma", "la silla", "paranal", "cerro paranal", "cerro tololo", "cerro pachon",
    "palomar", "mount palomar", "mount wilson", "siding spring", "jodrell bank", "arecibo", "greenwich", "paris",
    "london", "sydney", "tokyo", "new york", "berlin", "rome", "madrid", "moscow", "beijing", "cairo", "athens",
    "boston", "chicago", "toronto", "cape town", "santiago", "honolulu", "oslo", "stockholm", "reykjavik", "delhi",
    "quito", "singapore", "south pole", "north pole");

// The adjectives of the Earth's continents, countries and regions that observers are most often said of.
constexpr auto kEarthAdjectives = word_list(
    "african", "american", "antarctic", "arctic", "asian", "australian", "european", "argentine", "argentinian",
    "brazilian", "canadian", "chilean", "chinese", "egyptian", "english", "french", "german", "greek", "icelandic",
    "indian", "irish", "italian", "japanese", "mexican", "dutch", "norwegian", "peruvian", "russian", "scottish",
    "spanish", "swedish", "british", "hawaiian", "arizonan", "californian", "texan", "alaskan", "finnish", "danish",
    "polish", "portuguese", "swiss", "austrian", "belgian", "turkish", "iranian", "israeli", "korean", "thai",
    "indonesian", "filipino", "vietnamese", "kenyan", "nigerian", "moroccan", "namibian", "bolivian", "colombian",
    "ecuadorian", "venezuelan", "cuban", "welsh", "ukrainian", "czech", "hungarian", "romanian", "mongolian",
    "tibetan", "nepalese", "pakistani", "saudi", "andean", "saharan", "siberian", "scandinavian",
    "mediterranean", "caribbean", "pacific", "atlantic", "polar", "equatorial", "tropical", "northern", "southern",
    "eastern", "western", "local", "earthbound", "ground-based");

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// "a b" where a word follows tokens[j] ("rigil kentaurus", "47 tucanae"), else "".
std::string two_words(std::span<const Token> t, size_t j) {
  return j + 1 < t.size() && t[j + 1].kind == TokenKind::Word ? t[j].lower + " " + t[j + 1].lower : "";
}

// Written as its name or as the letter ("Alpha", "α").
bool is_greek_letter(const Token& t) { return t.kind == TokenKind::Word && is_greek_letter_name(normalize_word(t.lower)); }

// R to Z, then RR to ZZ and AA to QZ (the second letter never before the first, no J), then V and a number.
bool is_variable_star_letters(std::string_view raw) {
  if (raw.size() >= 2 && raw[0] == 'V' && all_digits(raw.substr(1))) return true;
  if (raw.size() != 2 || !is_capital(raw[0]) || !is_capital(raw[1]) || raw[0] == 'J' || raw[1] == 'J') return false;
  return raw[1] >= raw[0];
}

}  // namespace

std::optional<size_t> genitive_designation_end(std::span<const Token> t, size_t j) {
  const Token& w = t[j];
  if (w.kind == TokenKind::Word ? !is_capital(w.raw[0]) : !w.space_before) return std::nullopt;
  const std::optional<StarName> star = star_name_at(t, j);
  if (!star || star->kind == StarNameKind::Proper || (star->kind != StarNameKind::Bayer && w.raw.size() > 5))
    return std::nullopt;
  return star->end;
}

bool has_digit(std::string_view raw) { return raw.find_first_of("0123456789") != std::string_view::npos; }

bool is_catalogue_prefix(std::string_view lower) {
  return kStarCatalogues.contains(lower) || kGalaxyCatalogues.contains(lower) ||
         kCataloguesOfSeveralSorts.contains(lower);
}

namespace {

// The sort of what a catalogue lists: Unknown where it lists several alike; nothing for no catalogue.
std::optional<ThingSort> catalogue_sort(std::string_view letters) {
  if (kStarCatalogues.contains(letters)) return ThingSort::Star;
  if (kGalaxyCatalogues.contains(letters)) return ThingSort::Galaxy;
  return kCataloguesOfSeveralSorts.contains(letters) ? std::optional(ThingSort::Unknown) : std::nullopt;
}

// A catalogue's letters at tokens[j]: "3C" and "2MASS" glued to their digits, "Van Biesbroeck", a word whole
// ("K2"), up to its "-" ("HAT-P") or before its own number ("M87", "GN-z11"): its sort, the token after the
// letters, and whether their token holds the number too.
std::optional<std::tuple<ThingSort, size_t, bool>> catalogue_at(std::span<const Token> t, size_t j) {
  const Token& w = t[j];
  const bool word_after = j + 1 < t.size() && t[j + 1].kind == TokenKind::Word;
  if (is_whole_number(w) && word_after && !t[j + 1].space_before)
    if (const std::optional<ThingSort> sort = catalogue_sort(w.raw + t[j + 1].lower))
      return std::tuple{*sort, j + 2, false};
  if (w.kind != TokenKind::Word || !is_capital(w.raw[0])) return std::nullopt;
  if (const auto sort = word_after ? catalogue_sort(w.lower + " " + t[j + 1].lower) : std::nullopt)
    return std::tuple{*sort, j + 2, false};
  const std::string_view lower = w.lower, letters = lower.substr(0, lower.find_last_not_of("0123456789") + 1);
  // (Letters before a "-" are a catalogue's where a number goes on from them: "HAT-P-7", not "M-value".)
  const bool numbered_on = has_digit(lower) || (j + 1 < t.size() && !t[j + 1].space_before);
  const std::string_view before_sign = numbered_on ? lower.substr(0, lower.find('-')) : lower;
  for (const std::string_view whole : {lower, before_sign, letters})
    if (const std::optional<ThingSort> sort = catalogue_sort(whole))
      return std::tuple{*sort, j + 1, whole == letters && letters != lower};
  return std::nullopt;
}

// Messier's objects by number from M1: g a galaxy, n a nebula (a planetary one, a supernova's remnant), c a star
// cluster, - of no one sort (M16 a cluster in its nebula, M24 a star cloud, M40 a double star, M73 an asterism).
constexpr std::string_view kMessierSorts =
    "nccccccnccccccc-nccnccc-ccncccgggcccccc-cnncccccgc"
    "gcccccnggggcggggcccccc-gcngnccgggggggggggccgggnggg"
    "ggcgggcggg";

// Messier's object in tokens [j, end) ("M87", "M 42", "Messier 13"), of sort Unknown when none is known.
Designation messier_object(std::span<const Token> t, size_t j, size_t end) {
  std::string written;
  for (size_t k = j; k < end; ++k) written += t[k].lower;
  const std::string_view number = std::string_view(written).substr(written.starts_with("messier") ? 7 : 1);
  size_t n = 0;
  const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (error != std::errc() || rest != number.data() + number.size() || n == 0 || n > kMessierSorts.size())
    return Designation{end, ThingSort::Unknown};
  const char sort = kMessierSorts[n - 1];
  if (sort == 'c') return Designation{end, ThingSort::StarCluster, "star cluster"};
  if (sort == 'g') return Designation{end, ThingSort::Galaxy, "galaxy"};
  return sort == 'n' ? Designation{end, ThingSort::Nebula, "nebula"} : Designation{end, ThingSort::Unknown};
}

// The best-known NGC and IC numbers of objects known by name, by sort, as their letters and digits run together.
constexpr auto kNumberedStarClusters = word_list("ngc104", "ngc5139", "ngc362", "ngc869", "ngc884", "ngc2632",
                                                 "ngc6205", "ngc6121", "ngc7078", "ngc5272", "ngc6656");
constexpr auto kNumberedGalaxies =
    word_list("ngc224", "ngc221", "ngc205", "ngc598", "ngc4486", "ngc5194", "ngc4594", "ngc5128", "ngc292", "ngc3031",
              "ngc3034", "ngc5457", "ngc1068", "ngc4472", "ngc1275", "ngc4258", "ngc253", "ngc5055", "ngc4826");
constexpr auto kNumberedNebulae =
    word_list("ngc1952", "ngc1976", "ngc1982", "ngc7293", "ngc6720", "ngc6853", "ngc2070", "ngc3372", "ngc6543",
              "ngc7000", "ngc2237", "ngc6523", "ngc6514", "ngc6960", "ngc6992", "ngc6995", "ic434", "ngc3587",
              "ngc2392", "ngc7009");

// An NGC or IC number of tokens [j, end) that a list above knows, of its sort; Unknown for any other.
Designation numbered_object(std::span<const Token> t, size_t j, size_t end) {
  std::string written;
  for (size_t k = j; k < end; ++k) written += t[k].lower;
  if (kNumberedStarClusters.contains(written)) return Designation{end, ThingSort::StarCluster, "star cluster"};
  if (kNumberedGalaxies.contains(written)) return Designation{end, ThingSort::Galaxy, "galaxy"};
  if (kNumberedNebulae.contains(written)) return Designation{end, ThingSort::Nebula, "nebula"};
  return Designation{end, ThingSort::Unknown};
}

// Signs and words glued to one another ("-2005-BLG-390", "J1030+0524"): the token after them.
size_t glued_run_end(std::span<const Token> t, size_t k) {
  while (k < t.size() && !t[k].space_before &&
         (t[k].kind != TokenKind::Symbol || t[k].raw == "-"sv || t[k].raw == "+"sv || t[k].raw == "."sv))
    ++k;
  return k;
}

}  // namespace

std::optional<Designation> designation_at(std::span<const Token> t, size_t j) {
  const auto catalogue = j < t.size() ? catalogue_at(t, j) : std::nullopt;
  if (!catalogue) return std::nullopt;
  // Named one by one: clang 14 lets no lambda capture a structured binding.
  const ThingSort sort = std::get<0>(*catalogue);
  const size_t letters_end = std::get<1>(*catalogue);
  const bool numbered = std::get<2>(*catalogue);
  // Its number glued to its letters ("M87"), else apart: a number, or a letter and digits ("SDSS J1030+0524").
  const size_t end = glued_run_end(t, letters_end);
  const auto known = [&](size_t to) {
    if (sort == ThingSort::Unknown)
      return t[j].lower.starts_with("m") ? messier_object(t, j, to) : numbered_object(t, j, to);
    return Designation{to, sort, is_known_kind(sort) ? sort_name(sort) : ""};
  };
  if (numbered || std::any_of(t.begin() + std::ptrdiff_t(letters_end), t.begin() + std::ptrdiff_t(end),
                              [](const Token& x) { return has_digit(x.raw); }))
    return known(end);
  if (end == letters_end && end < t.size() &&
      ((t[end].kind == TokenKind::Number && t[end].raw.find_first_not_of("0123456789.") == std::string::npos) ||
       (t[end].kind == TokenKind::Word && has_digit(t[end].raw))))
    return known(glued_run_end(t, end + 1));
  return std::nullopt;
}

std::optional<KnownObject> known_object_at(std::span<const Token> t, size_t j) {
  std::string words[3];
  // (A name may begin with a number: "47 Tucanae".)
  for (size_t n = 0; n < 3 && j + n < t.size() && (t[j + n].kind == TokenKind::Word || (n == 0 && is_whole_number(t[j])));
       ++n)
    words[n] = (n == 0 ? "" : words[n - 1] + " ") + t[j + n].lower;
  for (size_t n = 3; n-- > 0;) {
    if (kGalaxyNames.contains(words[n])) return KnownObject{j + n + 1, "galaxy"};
    if (kGalaxyClusterNames.contains(words[n])) return KnownObject{j + n + 1, "galaxy cluster"};
    if (kStarClusterNames.contains(words[n])) return KnownObject{j + n + 1, "star cluster", ThingSort::StarCluster};
    if (kNebulaNames.contains(words[n])) return KnownObject{j + n + 1, "nebula", ThingSort::Nebula};
  }
  return std::nullopt;
}

bool is_earth_place(std::span<const Token> t, size_t from, size_t to) {
  std::string lower;
  for (size_t k = from; k < to; ++k) lower.append(k > from ? " " : "").append(possessive_owner(t, k).value_or(t[k].lower));
  return kEarthPlaces.contains(lower);
}

bool is_earth_adjective(std::string_view lower) { return kEarthAdjectives.contains(lower); }

bool is_multiple_star(std::string_view lower) {
  return kMultipleStars.contains(lower);
}

bool is_star_proper_name(std::string_view lower) {
  return STAR_NAMES.contains(lower);
}

size_t constellation_genitive_at(std::span<const Token> t, size_t j) {
  if (j >= t.size() || t[j].kind != TokenKind::Word) return 0;
  // (A possessive is its name's: "51 Pegasi's mass".)
  const auto genitive = [](std::string_view w) {
    return CONSTELLATION_GENITIVES.contains(w.ends_with("'s") ? w.substr(0, w.size() - 2) : w);
  };
  const std::string two = two_words(t, j);
  if (!two.empty() && genitive(two)) return 2;
  return genitive(t[j].lower) ? 1 : 0;
}

std::optional<StarName> star_name_at(std::span<const Token> t, size_t j) {
  if (j >= t.size()) return std::nullopt;
  const Token& w = t[j];
  if (const size_t g = constellation_genitive_at(t, j + 1)) {
    if (is_greek_letter(w) || (w.kind == TokenKind::Word && w.raw.size() == 1 && is_capital(w.raw[0])))
      return StarName{j + 1 + g, StarNameKind::Bayer};
    if (w.kind == TokenKind::Word && is_variable_star_letters(w.raw)) return StarName{j + 1 + g, StarNameKind::Variable};
    if (is_whole_number(w)) return StarName{j + 1 + g, StarNameKind::Flamsteed};
  }
  if (w.kind != TokenKind::Word || w.raw.empty() || !is_capital(w.raw[0])) return std::nullopt;
  const std::string two = two_words(t, j);
  if (!two.empty() && is_star_proper_name(two)) return StarName{j + 2, StarNameKind::Proper};
  if (is_star_proper_name(w.lower)) return StarName{j + 1, StarNameKind::Proper};
  return std::nullopt;
}

}  // namespace zu
