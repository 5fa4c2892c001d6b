// The question reader's word lists, its phrase and word helpers, and the asked output of a
// procedure.
#include <algorithm>
#include <cmath>

#include "ask_examples.h"
#include "ask_read.h"
#include "unicode.h"

namespace zu {

// ---------------------------------------------------------------------------------------------
// Word lists

const std::array<std::string_view, 55> CONNECTOR_WORDS = {
    "given", "with",   "when",  "if",     "where",  "using",  "that",   "which",  "whose",
    "assuming", "for", "from",  "of",     "in",     "at",     "to",     "by",     "on",
    "after", "before", "under", "between", "while", "as",     "than",   "and",    "or",
    "is",    "are",    "was",   "were",   "be",     "will",   "does",   "do",     "would",
    "should", "can",   "could", "must",   "has",    "have",   "had",    "about",  "around",
    "over",  "across", "among", "within", "per",    "versus", "vs",     "into",   "onto",
    "through",
};

// target_phrase drops these while it has no word yet, so "the total mass" gives "mass". After the
// first kept word they are ordinary words and stay in the phrase. quantity_head passes over them
// at any place in the name.
const std::array<std::string_view, 29> TARGET_FILLERS = {
    "a",     "an",       "the",      "is",       "are",       "was",       "were",
    "be",    "its",      "their",    "this",     "that",      "these",     "will",
    "would", "much",     "many",     "new",      "total",     "value",     "values",
    "exact", "needed",   "required", "expected", "resulting", "numerical", "approximate",
    "corresponding",
};

// Each of these is also in CONNECTOR_WORDS, and target_phrase relies on that: the connector test
// stops the phrase at the opener, and the same token then starts the qualifier. An opener missing
// from CONNECTOR_WORDS would be swallowed as a phrase word.
const std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};

// "of" and "for" stand here as well as in CONNECTOR_WORDS. target_phrase tests this list first, so
// inside a qualifier they are skipped instead of ending it.
const std::array<std::string_view, 10> QUALIFIER_FILLERS = {
    "a", "an", "of", "the", "its", "for", "this", "each", "these", "their",
};

// asked_phrase_words gives no phrase when the text asks with no request verb and its first word is
// in this list, because such a text opens a sentence and does not name a quantity. A text that
// starts with another word is read as the name of what is wanted.
const std::array<std::string_view, 50> YES_NO_OPENERS = {
    "verify",  "check", "show",   "prove", "decide", "test",    "confirm", "is",     "are",
    "does",    "do",    "can",    "will",  "would",  "should",  "could",   "if",     "given",
    "suppose", "assume", "consider", "let", "use",   "using",   "with",    "for",    "in",
    "a",       "an",    "there",  "we",    "i",      "you",     "they",    "it",     "here",
    "this",    "that",  "these",  "those", "imagine", "assess", "tell",    "say",    "on",
    "at",      "after", "when",   "two",   "three",
};

// asks_at compares the token's lower-case text with these forms exactly, so an inflected form such
// as "finding" opens no request. "which" needs the further test in asks_at.
const std::array<std::string_view, 14> REQUEST_VERBS = {
    "how",     "what",    "which",   "find",     "give",     "state",     "obtain",
    "compute", "express", "predict", "estimate", "evaluate", "calculate", "determine",
};

// Contractions stand without their apostrophe, so a caller must pass the word as bare_text gives
// it for "don't" to match "dont".
const std::array<std::string_view, 24> NEGATION_WORDS = {
    "no",      "not",    "nor",    "without", "excluding", "except",  "ignoring", "ignore",
    "neither", "instead", "rather", "never",  "cannot",    "cant",    "dont",     "doesnt",
    "isnt",    "arent",  "wont",   "shouldnt", "neglect",  "neglecting", "omit",  "omitting",
};

const std::array<std::string_view, 5> ROTATION_WORDS = {
    "clockwise", "counterclockwise", "anticlockwise", "counter-clockwise", "anti-clockwise",
};

// names_no_quantity treats these like stop words: they are left out of the asked terms and of the
// request words, so "value" or "result" cannot choose an output by itself.
const std::array<std::string_view, 26> LIST_NOUNS = {
    "dataset", "sample", "list",   "observation", "measurement", "following", "reading",
    "score",   "point",  "item",   "series",      "collection",  "these",     "those",
    "entry",   "figure", "record", "group",       "set",         "data",      "value",
    "given",   "above",  "below",  "number",      "result",
};

const std::array<std::string_view, 30> OPERATOR_WORDS = {
    "divided",  "divide",   "ratio",    "times",      "plus",      "minus",      "multiplied",
    "multiply", "product",  "squared",  "square",     "root",      "twice",      "double",
    "triple",   "half",     "adding",   "add",        "subtract",  "subtracting", "difference",
    "quotient", "reciprocal", "inverse", "percent",   "percentage", "fraction",   "proportion",
    "total",    "combined",
};

// direction_of uses the position in this list as an index into its own kDirections, so the order
// north, south, east, west must stay the same in both.
const std::array<std::string_view, 4> COMPASS_WORDS = {"north", "south", "east", "west"};

const std::array<std::string_view, 13> BOUND_WORDS = {
    "above", "below", "under", "over", "beyond", "within", "exceeds", "exceed", "exceeding", "than",
    "maximum", "minimum", "upto",
};

const std::array<std::string_view, 16> COMPARATIVE_WORDS = {
    "more", "less", "greater", "fewer", "higher", "lower", "larger", "smaller",
    "bigger", "above", "below", "over", "under", "beyond", "longer", "shorter",
};

const std::array<std::string_view, 38> DIFFERENCE_WORDS = {
    "more",    "less",    "greater", "fewer",    "higher",  "lower",   "larger",  "smaller",
    "bigger",  "longer",  "shorter", "brighter", "fainter", "dimmer",  "hotter",  "cooler",
    "colder",  "warmer",  "farther", "further",  "nearer",  "closer",  "heavier", "lighter",
    "older",   "younger", "faster",  "slower",   "wider",   "narrower", "deeper", "stronger",
    "weaker",  "earlier", "later",   "redder",   "bluer",   "denser",
};

const std::array<std::string_view, 8> LOGARITHMIC_SCALE_WORDS = {
    "magnitude", "magnitudes", "mag", "mags", "dex", "decibel", "decibels", "db",
};

const std::array<std::string_view, 24> LIMIT_WORDS = {
    "up",    "down",  "off",   "out",    "only",   "just",  "over",    "under",
    "before", "after", "above", "below", "beyond", "within", "between", "than",
    "until", "since", "past",  "during", "through", "across", "into",   "onto",
};

const std::array<std::string_view, 21> COUNT_WORDS = {
    "each", "both", "every", "two",    "three",   "four",     "five",    "six",  "seven", "eight", "nine",
    "ten",  "pair", "couple", "several", "multiple", "various", "many", "few",  "dozen", "twin",
};

const std::array<std::string_view, 32> STATEMENT_VERBS = {
    "has",    "have",    "had",   "is",      "are",     "was",   "were",    "lies",    "lie",
    "sits",   "sit",     "moves", "shines",  "emits",   "rotates", "spins", "travels", "appears",
    "seems",  "weighs",  "measures", "reaches", "stands", "holds", "shows",  "glows",
    "goes",   "going",   "moving", "travelling", "traveling", "heading",
};

// Entries are single words because lookups are made word by word; a black hole is therefore
// covered by "black" and "hole" apart. subject_words_of_pack filters this list against a pack,
// while is_subject_thing uses it unfiltered.
const std::array<std::string_view, 36> SUBJECT_THINGS = {
    "galaxy", "quasar",    "blazar",    "cepheid",    "cluster",   "nebula",    "cloud",      "dwarf",
    "giant",  "supergiant", "subgiant", "pulsar",     "magnetar",  "nova",      "supernova",  "remnant",
    "comet",  "asteroid",  "meteor",    "meteoroid",  "spacecraft", "probe",    "rocket",     "satellite",
    "mission", "exoplanet", "protostar", "halo",      "bulge",     "jet",       "black",      "hole",
    "wind",   "corona",    "ionosphere", "magnetosphere",
};

const std::array<std::string_view, 26> DESCRIBING_WORDS = {
    "distant", "nearby", "remote", "faraway", "radio", "red", "blue", "white", "yellow", "orange", "brown", "spiral",
    "barred", "irregular", "active", "molecular", "globular", "open", "variable", "pulsating", "eclipsing",
    "hypothetical", "imaginary", "fictional", "typical", "famous",
};

// Works by exclusion: first collects every word the pack uses in its input and output meanings,
// symbols, choices and relation symbols, then returns the thing and describing words that are not
// among them. If an output's meaning speaks of a cluster, "cluster" helps to name a quantity there
// and must not be passed off as mere subject matter.
StringSet subject_words_of_pack(const ModelPack& pack) {
  StringSet named;  // every word that names a quantity of the pack
  auto add_text = [&](std::string_view text) {
    for (std::string& w : content_words(text)) named.insert(std::move(w));
  };
  for (const Procedure& p : pack.procedures) {
    for (const InputSpec& in : p.inputs) {
      add_text(in.meaning);
      named.insert(normalize_word(to_lower_full(in.symbol)));
      // The words of a choice select a value of the input, so a describing word such as "spiral"
      // is kept out of the result when a choice uses it.
      for (const std::string& choice : in.choices)
        for (const std::string& w : choice_words(choice)) named.insert(normalize_word(w));
    }
    for (const OutputSpec& out : p.outputs) {
      add_text(out.meaning);
      named.insert(normalize_word(to_lower_full(out.symbol)));
    }
  }
  for (const Relation& r : pack.relations)
    for (const RelationSymbol& sym : r.symbols) {
      add_text(sym.desc);
      named.insert(normalize_word(to_lower_full(sym.name)));
    }
  StringSet out;
  using Words = std::span<const std::string_view>;
  // The list words are looked up as they are written, while the symbols and choices above went
  // through normalize_word. A new list entry must have the normalized spelling, or a use of it in
  // the pack goes unnoticed. Words that parse as a unit are left out too, since they may belong to
  // a value.
  for (const Words list : {Words(SUBJECT_THINGS), Words(DESCRIBING_WORDS)})
    for (const std::string_view w : list)
      if (!named.contains(w) && !parse_unit(w).ok()) out.insert(std::string(w));
  return out;
}

namespace {

// Adjectives of the meanings and the nouns they stand for. "solar" is none of them: the meanings
// write it for units ("in solar masses"), which say nothing of the Sun.
constexpr std::pair<std::string_view, std::string_view> kAdjectiveNouns[] = {
    {"stellar", "star"}, {"planetary", "planet"}, {"lunar", "moon"}, {"galactic", "galaxy"},
};

}  // namespace

// The match is exact, so the caller must fold the word first. The returned view points into a
// constant table and stays valid.
std::optional<std::string_view> noun_of_adjective(std::string_view folded) {
  for (const auto& [adjective, noun] : kAdjectiveNouns)
    if (folded == adjective) return noun;
  return std::nullopt;
}

bool is_noun_of_adjective(std::string_view folded) {
  return std::any_of(std::begin(kAdjectiveNouns), std::end(kAdjectiveNouns),
                     [&](const auto& pair) { return pair.second == folded; });
}

// Exact match on the lower-case word. The two lists share no word, so the order of the tests does
// not affect the answer; keep it so when adding words.
std::optional<Order> order_of_word(std::string_view lower) {
  static constexpr std::string_view kStart[] = {"before",  "initial", "first",     "start",   "starting",
                                                "starts",  "original", "old",      "departure", "earlier",
                                                "previous", "leaves",  "leave",    "departs", "depart"};
  static constexpr std::string_view kEnd[] = {"after",  "final",   "second", "end",     "ending",  "ends",
                                              "new",    "arrival", "later",  "next",    "target",  "reaches",
                                              "reach",  "arrives", "arrive"};
  if (std::find(std::begin(kStart), std::end(kStart), lower) != std::end(kStart)) return Order::Start;
  if (std::find(std::begin(kEnd), std::end(kEnd), lower) != std::end(kEnd)) return Order::End;
  return std::nullopt;
}

// Keeps the order of the text and its repeats: "from the initial to the final speed" gives Start,
// then End. An empty result means that no word of the text tells an order.
std::vector<Order> orders_of_text(std::string_view text) {
  std::vector<Order> out;
  for (const Token& t : tokenize_question(text))
    if (t.kind == TokenKind::Word)
      if (const std::optional<Order> order = order_of_word(t.lower)) out.push_back(*order);
  return out;
}

namespace {

// The ordinal, its short form and the number word of each of the first three numbers.
constexpr std::string_view kOrdinals[][3] = {{"first", "1st", "one"}, {"second", "2nd", "two"}, {"third", "3rd", "three"}};

// The number a number word says ("two": 2); nothing for any other word.
std::optional<int> number_word(std::string_view lower) {
  // Column 2 of kOrdinals holds the number words, and the row index plus one is the number, so the
  // rows must stay in the order one, two, three.
  for (int n = 0; n < 3; ++n)
    if (lower == kOrdinals[n][2]) return n + 1;
  return std::nullopt;
}

}  // namespace

// Accepts all three forms of a row, so "second", "2nd" and "two" each give 2. A caller that must
// tell an ordinal from a count has to ask number_word as well, as thing_labels does.
std::optional<int> ordinal_of_word(std::string_view lower) {
  for (int n = 0; n < 3; ++n)
    for (const std::string_view w : kOrdinals[n])
      if (lower == w) return n + 1;
  return std::nullopt;
}

// Finds numbered things in two shapes, thing before number and ordinal before thing, and brings
// both to one form: "star 2" and "the second star" both give the thing "star" with number 2. The
// last two fields are the first token of the label and the token after it, so j to j + 2 covers
// exactly the two tokens. Labels come out in token order, which the reading of "other" depends on.
std::vector<ThingLabel> thing_labels(std::span<const Token> t) {
  std::vector<ThingLabel> out;
  // The bounds test comes first, so the function can be asked about j + 1 at the end of the
  // tokens; the reads of t[j + 1] further down rely on it.
  auto is_word = [&](size_t j) { return j < t.size() && t[j].kind == TokenKind::Word && !is_fixed_word(t[j]); };
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word) continue;
    // "star 2", "star two": a whole number or a number word right after the thing.
    if (is_word(j) && !ordinal_of_word(t[j].lower) && j + 1 < t.size()) {
      const Token& n = t[j + 1];
      std::optional<int> number;
      // Only a single digit from 1 to 3 is a label, the range that kOrdinals covers. "star 12" and
      // "star 2.5" fail the length test and stay ordinary numbers.
      if (n.kind == TokenKind::Number && n.raw.size() == 1 && n.raw[0] >= '1' && n.raw[0] <= '3') number = n.raw[0] - '0';
      if (n.kind == TokenKind::Word) number = number_word(n.lower);
      if (number) {
        out.push_back({normalize_word(bare_text(t[j])), *number, j, j + 2});
        continue;
      }
    }
    // "the second star", "the 2nd star", "the other star": the ordinal right before the thing.
    const bool other = t[j].lower == "other";
    const std::optional<int> ordinal = ordinal_of_word(t[j].lower);
    // A number word before a thing is a count, not a label: "two stars" gives nothing, though
    // ordinal_of_word knows "two". This also keeps "star two" from giving a second label when the
    // loop reaches "two".
    if ((!ordinal || number_word(t[j].lower)) && !other) continue;
    if (!is_word(j + 1) || ordinal_of_word(t[j + 1].lower)) continue;
    const std::string thing = normalize_word(bare_text(t[j + 1]));
    if (ordinal) {
      out.push_back({thing, *ordinal, j, j + 2});
      continue;
    }
    // The other of two, where the first or second of the same thing was named before it.
    for (auto it = out.rbegin(); it != out.rend(); ++it)
      if (it->thing == thing && (it->number == 1 || it->number == 2)) {
        // 3 - number swaps 1 and 2: after "the first star", "the other star" is number 2, and a
        // later "the other star" is number 1 again, as the search runs backwards from the latest
        // label. A label with number 3 is passed over. The push may move the vector's storage and
        // make the iterator invalid, so the loop must be left right after it.
        out.push_back({thing, 3 - it->number, j, j + 2});
        break;
      }
  }
  return out;
}

// Uses the same reader as the question, so that thing and number compare directly. The token
// positions in these labels count the tokens of the meaning's naming text and must not be used on
// the question's tokens.
std::vector<ThingLabel> meaning_labels(std::string_view meaning) {
  return thing_labels(tokenize_question(meaning_naming_text(meaning)));
}

// The number has to agree in every case; the thing may differ only when the question's word is a
// generic one. The test is one-sided: a generic word in the meaning does not match a specific one
// in the question.
bool labels_same_thing(const std::vector<ThingLabel>& meaning_labels, const ThingLabel& said) {
  return std::any_of(meaning_labels.begin(), meaning_labels.end(), [&](const ThingLabel& own) {
    return own.number == said.number && (own.thing == said.thing || is_generic_thing(said.thing));
  });
}

// The adjectives stay in the set beside their nouns. One pass is enough because none of the nouns
// is itself an adjective of the table.
void add_nouns_of_adjectives(StringSet& words) {
  for (const auto& [adjective, noun] : kAdjectiveNouns)
    if (words.contains(adjective)) words.insert(std::string(noun));
}

namespace {

// A linear search with exact comparison and no folding. The predicates built on it expect
// lower-case words in the spelling of their list.
template <size_t N>
bool in_list(const std::array<std::string_view, N>& list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

// The whole text occurs inside `within` (a symbol is one character, so this is membership).
bool symbol_in(const Token& t, std::string_view within) {
  // The test for an empty text is needed because find reports an empty string as present at
  // position 0, which would make an empty symbol a member of every set.
  return t.kind == TokenKind::Symbol && !t.raw.empty() && within.find(t.raw) != std::string_view::npos;
}

}  // namespace

bool is_connector_word(std::string_view w) { return in_list(CONNECTOR_WORDS, w); }
bool is_target_filler(std::string_view w) { return in_list(TARGET_FILLERS, w); }
bool is_qualifier_opener(std::string_view w) { return in_list(QUALIFIER_OPENERS, w); }
bool is_qualifier_filler(std::string_view w) { return in_list(QUALIFIER_FILLERS, w); }
bool is_yes_no_opener(std::string_view w) { return in_list(YES_NO_OPENERS, w); }
bool is_request_verb(std::string_view w) { return in_list(REQUEST_VERBS, w); }
bool is_meaning_changer(std::string_view w) {
  return in_list(NEGATION_WORDS, w) || in_list(ROTATION_WORDS, w);
}
bool is_list_noun(std::string_view w) { return in_list(LIST_NOUNS, w); }
bool is_operator_word(std::string_view w) { return in_list(OPERATOR_WORDS, w); }
// compass_word has the first say; the loop then reads derived forms by stem and ending.
// "southerly" is "south" plus "erly" and gives South, while in "northeastern" the rest after
// "north" is "eastern", which is no accepted ending, so the loop finds no direction.
std::optional<Compass> direction_of(const Token& t) {
  if (const std::optional<Compass> c = compass_word(t)) return c;
  if (t.kind != TokenKind::Word) return std::nullopt;
  static constexpr Compass kDirections[] = {Compass::North, Compass::South, Compass::East, Compass::West};
  for (size_t d = 0; d < COMPASS_WORDS.size(); ++d) {
    if (!t.lower.starts_with(COMPASS_WORDS[d])) continue;
    const std::string_view rest = std::string_view(t.lower).substr(COMPASS_WORDS[d].size());
    if (rest == "ern" || rest == "erly" || rest == "ward" || rest == "wards") return kDirections[d];
  }
  return std::nullopt;
}
bool is_bound_word(std::string_view w) { return in_list(BOUND_WORDS, w); }
bool is_comparative_word(std::string_view w) { return in_list(COMPARATIVE_WORDS, w); }
bool is_limit_word(std::string_view w) { return in_list(LIMIT_WORDS, w); }
bool is_difference_word(std::string_view w) { return in_list(DIFFERENCE_WORDS, w); }
bool is_statement_verb(std::string_view w) { return in_list(STATEMENT_VERBS, w); }
bool opens_condition(std::string_view lower) {
  static constexpr std::string_view kWords[] = {"when",  "if",      "where",    "while",     "whereas",
                                                "since", "because", "assuming", "supposing", "provided"};
  return std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords);
}
bool is_subject_thing(std::string_view folded) { return in_list(SUBJECT_THINGS, folded); }

// Lets a plain description point to the quantity it tells about: "tilted" leads to inclination.
// Each word stands once in the table, so the first hit is the only one, and an unknown word gives
// an empty span. The word lists must stay static, because the returned span points into them after
// the function has returned.
std::span<const std::string_view> quantities_described_by(std::string_view folded) {
  struct Described {
    std::string_view word;
    std::span<const std::string_view> quantities;
  };
  // Far or near: the distance of what the question is about, and the redshift that measures it;
  // local: a longitude; the colour and sheen of a body: its albedo; tilted or stretched orbits:
  // their inclination and eccentricity; a grazing transit: its impact parameter.
  static constexpr std::string_view kDistance[] = {"distance", "redshift"};
  static constexpr std::string_view kLongitude[] = {"longitude"};
  static constexpr std::string_view kAlbedo[] = {"albedo"};
  static constexpr std::string_view kInclination[] = {"inclination"};
  static constexpr std::string_view kEccentricity[] = {"eccentricity"};
  // A transit across the star's edge: its impact parameter; a quasar: far off, at a redshift.
  static constexpr std::string_view kImpact[] = {"impact"};
  static constexpr std::string_view kRedshift[] = {"redshift"};
  // Dust between a star and us: its extinction.
  static constexpr std::string_view kExtinction[] = {"extinction"};
  static constexpr Described kWords[] = {
      {"distant", kDistance},        {"nearby", kDistance},           {"remote", kDistance},
      {"faraway", kDistance},        {"local", kLongitude},           {"white", kAlbedo},
      {"dark", kAlbedo},             {"icy", kAlbedo},                {"reflective", kAlbedo},
      {"inclined", kInclination},    {"tilted", kInclination},        {"eccentric", kEccentricity},
      {"elliptical", kEccentricity}, {"elliptic", kEccentricity},     {"grazing", kImpact},
      {"edge", kImpact},             {"limb", kImpact},               {"quasar", kRedshift},
      {"blazar", kRedshift},         {"obscured", kExtinction},       {"reddened", kExtinction},
      {"dusty", kExtinction},        {"extincted", kExtinction},      {"dimmed", kExtinction},
  };
  for (const Described& d : kWords)
    if (d.word == folded) return d.quantities;
  return {};
}

// Gives the words of a model that a describing word rules out, so "closed" returns "flat".
// "elliptical" also stands in the table of quantities_described_by: it hints at an eccentricity
// there and contradicts "circular" here. As there, the returned span points into static data and
// is empty for an unknown word.
std::span<const std::string_view> model_words_opposed_to(std::string_view folded) {
  struct Opposed {
    std::string_view word;
    std::span<const std::string_view> others;
  };
  // A universe or a space that is not flat; an orbit that is not circular; a lens that is no point.
  static constexpr std::string_view kFlat[] = {"flat"};
  static constexpr std::string_view kCircular[] = {"circular"};
  static constexpr std::string_view kPoint[] = {"point-mass", "point"};
  static constexpr Opposed kWords[] = {
      {"open", kFlat},           {"closed", kFlat},          {"curved", kFlat},      {"hyperbolic", kCircular},
      {"elliptical", kCircular}, {"elliptic", kCircular},    {"eccentric", kCircular}, {"parabolic", kCircular},
      {"extended", kPoint},
  };
  for (const Opposed& o : kWords)
    if (o.word == folded) return o.others;
  return {};
}
bool is_count_word(std::string_view w) { return in_list(COUNT_WORDS, w); }
bool is_logarithmic_scale_word(std::string_view w) { return in_list(LOGARITHMIC_SCALE_WORDS, w); }
bool is_bound_sign(const Token& t) {
  // Every "less" and "greater" sign of the mathematical and full-width forms, and "not equal".
  return symbol_in(t,
                   "<>\u2260\u2264\u2265\u2266\u2267\u2268\u2269\u226A\u226B\u226E\u226F\u2270\u2271\u2272"
                   "\u2273\u2A7D\u2A7E\uFE64\uFE65\uFF1C\uFF1E");
}
// Differs from is_sentence_end by the comma alone. A colon ends neither a clause nor a sentence
// here.
bool is_clause_end(const Token& t) { return symbol_in(t, ".?!;,"); }
bool is_sentence_end(const Token& t) { return symbol_in(t, ".?!;"); }

// Returns half-open token ranges without their end marks: for the tokens "a", ",", "b", "." it
// gives (0, 1) and (2, 3). Marks that follow each other make no empty range. The token at
// title_end closes a clause just like a mark and belongs to neither side; when there is no title,
// the comparison with the empty optional is true for every index and stops nothing.
std::vector<std::pair<size_t, size_t>> question_clauses(std::span<const Token> t) {
  std::vector<std::pair<size_t, size_t>> out;
  const std::optional<size_t> title = title_end(t);
  for (size_t from = 0; from < t.size();) {
    size_t to = from;
    while (to < t.size() && !is_clause_end(t[to]) && to != title) ++to;
    if (to > from) out.emplace_back(from, to);
    from = to + 1;
  }
  return out;
}

bool states_value(const Token& t) { return t.kind == TokenKind::Number || t.kind == TokenKind::List; }

bool is_article(const Token& t) { return t.lower == "a" || t.lower == "an" || t.lower == "the"; }

// Tells whether the mark after a value casts doubt on it, and returns the index after that mark,
// or nothing when the mark is plain punctuation. number is the index of the number token and end
// the index of the first token after the whole value, its unit included.
std::optional<size_t> mark_doubting_value(std::span<const Token> t, size_t number, size_t end) {
  if (end >= t.size() || t[end].kind != TokenKind::Symbol) return std::nullopt;
  const std::string& mark = t[end].raw;
  if (mark == "!") return end + 1;
  if (mark == ".") {
    // Three or more periods written together: the digits go on, or the writer broke off.
    size_t k = end + 1;
    while (k < t.size() && t[k].raw == "." && !t[k].space_before) ++k;
    // k - end counts the periods, the first one included. With the number at 3 and end at 4, "..."
    // moves k to 7 and 7 - 4 = 3 passes. The periods must touch the digits: with a unit between,
    // end is greater than number + 1 and they are not read as doubt.
    return k - end >= 3 && end == number + 1 ? std::optional<size_t>(k) : std::nullopt;
  }
  if (mark != "?" || end + 1 >= t.size()) return std::nullopt;
  // A "?" that ends its sentence asks; one that the clause goes on after doubts the value.
  const Token& next = t[end + 1];
  if (next.kind == TokenKind::Symbol)
    return next.raw == "," || next.raw == ";" ? std::optional<size_t>(end + 1) : std::nullopt;
  // A capital from A to Z after the "?" is taken as the start of a new sentence, so the mark was
  // an ordinary question mark.
  const bool new_sentence = !next.raw.empty() && next.raw[0] >= 'A' && next.raw[0] <= 'Z';
  // A word followed by a relation sign, as in "? v = 3", starts the statement of another quantity,
  // so the "?" closed what came before it even though the next word is in lower case.
  const bool next_named = next.kind == TokenKind::Word && end + 2 < t.size() && is_relation_sign(t[end + 2]);
  return new_sentence || next_named ? std::nullopt : std::optional<size_t>(end + 1);
}

// ---------------------------------------------------------------------------------------------
// Phrase and word helpers

std::vector<std::string> question_words(std::span<const Token> tokens) {
  // Hyphenated words are given as their pieces alone and numbers and symbols are dropped, so
  // positions here do not match token positions. target_phrase, in contrast, keeps a hyphenated
  // word whole and records its token index.
  std::vector<std::string> out;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    for (const std::string_view piece : hyphen_pieces(t.lower))
      if (!piece.empty()) out.push_back(without_apostrophes(piece));
  }
  return out;
}

std::string bare_text(const Token& t) { return without_apostrophes(t.lower); }

// Reads a noun phrase and then an optional qualifier, both within [start, end). "the total mass of
// the star" skips "the" and "total", keeps "mass", stops at "of", and takes "star" as the
// qualifier. word_tokens and qualifier_tokens run parallel to their word lists. An end beyond the
// tokens is cut back, and a phrase may come back empty.
TargetPhrase target_phrase(std::span<const Token> tokens, size_t start, size_t end) {
  TargetPhrase phrase;
  const size_t stop = std::min(end, tokens.size());
  size_t i = start;
  while (i < stop) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) {
      // Numbers, apostrophes and percent signs are passed over only in front of the first word.
      // Once a word is held, any token that is not a word ends the phrase, as does any other
      // symbol at the front.
      if (phrase.words.empty() && (t.kind == TokenKind::Number || t.raw == "'" || t.raw == "%")) {
        ++i;
        continue;
      }
      break;
    }
    std::string w = bare_text(t);
    if (phrase.words.empty() && is_target_filler(w)) {
      ++i;
      continue;
    }
    // A connector ends the phrase only after a first word. At the front, one that is no filler,
    // such as "from", is itself kept as a phrase word.
    if (!phrase.words.empty() && is_connector_word(w)) break;
    phrase.words.push_back(std::move(w));
    phrase.word_tokens.push_back(i);
    ++i;
    if (phrase.words.size() == kPhraseWords) break;
  }
  // The loop above leaves i on the token that stopped it, which is why the connector that ended
  // the phrase can be tested here as the opener of the qualifier.
  if (i < stop && is_qualifier_opener(tokens[i].lower)) {
    ++i;
    while (i < stop && phrase.qualifier.size() < kQualifierWords) {
      const Token& t = tokens[i];
      if (t.kind != TokenKind::Word) break;
      std::string w = bare_text(t);
      if (is_qualifier_filler(w)) {
        ++i;
        continue;
      }
      if (is_connector_word(w)) break;
      phrase.qualifier.push_back(std::move(w));
      phrase.qualifier_tokens.push_back(i);
      ++i;
    }
  }
  return phrase;
}

// Decides whether the token opens a request; i must lie within t. Every request verb but "which"
// counts wherever it stands. "which" counts at the start of the text or after a connector, and not
// after a comma or an ordinary word.
bool asks_at(std::span<const Token> t, size_t i) {
  if (t[i].kind != TokenKind::Word || !is_request_verb(t[i].lower)) return false;
  // "the source, which lies at ...", "a rocket which has ...": a relative pronoun after its noun
  // asks nothing; "in which" does.
  if (t[i].lower != "which" || i == 0) return true;
  const Token& before = t[i - 1];
  return !(before.raw == "," || (before.kind == TokenKind::Word && !is_connector_word(bare_text(before))));
}

// The last request in the text wins, since the facts usually come first: in "The star is hot. Find
// its radius. Use SI units." the span starts at "Find", token 5, and ends before the period at 8.
// With no request the start stays 0, which looks the same as a request at the first token, so a
// caller has to test that token again.
Span request_span(std::span<const Token> tokens) {
  if (tokens.empty()) return {0, 0};
  size_t start = 0;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (asks_at(tokens, i)) start = i;
  size_t end = tokens.size();
  for (size_t i = start + 1; i < tokens.size(); ++i)
    if (is_sentence_end(tokens[i])) {
      end = i;
      break;
    }
  return {start, end};
}

std::vector<std::string> asked_phrase_words(std::span<const Token> tokens) {
  if (tokens.empty()) return {};
  const Span span = request_span(tokens);
  size_t from = span.start;
  // A start of 0 can mean that nothing asks, so the verb is tested once more. After a verb the
  // phrase begins at the next token. Without one, "escape velocity of Earth?" is read from its
  // first word, while "is the orbit stable?" gives no phrase.
  const Token& first = tokens[span.start];
  if (first.kind == TokenKind::Word && is_request_verb(first.lower)) {
    from = span.start + 1;
  } else if (tokens[0].kind != TokenKind::Word || is_yes_no_opener(tokens[0].lower)) {
    return {};
  } else {
    from = 0;
  }
  return target_phrase(tokens, from, span.end).words;
}

namespace {

// Appends the weighted forms of one word: the whole text, then each piece between "-".
void add_context_word(std::vector<ContextWord>& out, std::span<const Token> tokens, size_t j, float weight) {
  // The whole text and its pieces may give the same word more than once, each time with the same
  // weight and position. context_score counts a word a single time, so the repeats do not raise a
  // score.
  const Token& t = tokens[j];
  auto add = [&](std::string_view text) {
    std::string n = normalize_word(without_apostrophes(text));
    if (!is_stop_word(n)) out.push_back({std::move(n), weight, j});
  };
  add(t.lower);
  for (const std::string_view piece : hyphen_pieces(t.lower)) add(piece);
}

// A token that ends the context of a value: neither word nor symbol, a clause end, or "and".
bool ends_context(const Token& t) {
  if (t.kind != TokenKind::Word && t.kind != TokenKind::Symbol) return true;
  return is_clause_end(t) || t.lower == "and";
}

}  // namespace

// Gathers the words around the value at token v, whose n following tokens belong to it. The left
// side goes outwards for up to six words, then the right side for up to three. Left words come
// first in the result, nearest first, and context_score depends on that order for a word found on
// both sides.
std::vector<ContextWord> value_context_words(std::span<const Token> tokens, size_t v, size_t n) {
  std::vector<ContextWord> out;
  size_t words = 0;
  // Lowering v to the token count keeps the walk in range, and decrementing inside the condition
  // lets the unsigned index reach 0 without wrapping.
  for (size_t j = std::min(v, tokens.size()); j-- > 0;) {
    const Token& t = tokens[j];
    if (ends_context(t)) break;
    if (t.kind == TokenKind::Symbol) continue;
    ++words;
    // The two nearest words on the left weigh 1.0 and the next four 0.8. Stop words use up places
    // although add_context_word drops them: in "orbital period is 12 days" the words "is" and
    // "period" fill the two near places and "orbital" gets 0.8.
    add_context_word(out, tokens, j, words <= 2 ? 1.0f : 0.8f);
    if (words == 6) break;
  }
  words = 0;
  // Starts past the value itself and its n unit tokens, so that the unit's own words are not taken
  // as context.
  for (size_t j = v + n + 1; j < tokens.size(); ++j) {
    const Token& t = tokens[j];
    if (ends_context(t)) break;
    if (t.kind == TokenKind::Symbol) continue;
    ++words;
    // The first word on the right has the highest weight of all, 1.5, since a name often follows
    // its value directly ("5 kg mass"); the second and third get 0.5.
    add_context_word(out, tokens, j, words == 1 ? 1.5f : 0.5f);
    if (words == 3) break;
  }
  return out;
}

float context_score(const std::vector<ContextWord>& context, const StringSet& set,
                    const TermWeights& weights) {
  if (context.empty() || set.empty()) return 0.0f;
  float score = 0.0f;
  StringSet counted;
  for (const ContextWord& c : context) {
    // A word scores once, with the weight of its first appearance in the context. If it stands on
    // both sides of the value, the weight from the left side holds.
    if (!set.contains(c.word) || string_set_insert(counted, c.word)) continue;
    const auto it = weights.find(c.word);
    // A word without an entry counts fully, and a low term weight is raised to 0.5 so that a
    // common word still tells something: a term weight of 0.2 with a context weight of 1.5 adds
    // 0.5 * 1.5 = 0.75.
    const float factor = it == weights.end() ? 1.0f : std::max(it->second, 0.5f);
    score += factor * c.weight;
  }
  return score;
}

// Greedy one-to-one matching: takes the highest score left, and pairs it only if no rival in its
// row or column comes too close. With rows {0.9, 0.8} and {0.1, 0.7} and ratio 1, (0, 0) is
// paired; then 0.7 at (1, 1) meets the 0.8 above it, column 1 is blocked, and row 1 and column 1
// stay open. With ratio 0.8 the rival counts 0.64 and (1, 1) is paired too.
Assignment assign_by_score(const std::vector<std::vector<float>>& rows, float ratio) {
  const size_t n_rows = rows.size();
  // The first row sets the number of columns. Shorter rows read as 0 through cell, and extra
  // entries of longer rows are ignored.
  const size_t n_cols = rows.empty() ? 0 : rows[0].size();
  std::vector<bool> row_free(n_rows, true), row_blocked(n_rows, false);
  std::vector<bool> col_free(n_cols, true), col_blocked(n_cols, false);
  Assignment out;
  auto cell = [&](size_t r, size_t c) { return c < rows[r].size() ? rows[r][c] : 0.0f; };
  if (n_rows != 0 && n_cols != 0) {
    // Every round that goes on either pairs a row with a column or blocks one of them, so at least
    // one of the n_rows + n_cols lines drops out each time and this bound is enough.
    for (size_t round = 0; round < n_rows + n_cols; ++round) {
      bool found = false;
      size_t br = 0, bc = 0;
      // Starting at 0 with a strict comparison means that zero and negative scores are never
      // paired. Among equal scores the first in row order, then column order, is taken.
      float best = 0.0f;
      for (size_t r = 0; r < n_rows; ++r) {
        if (!row_free[r] || row_blocked[r]) continue;
        for (size_t c = 0; c < n_cols; ++c) {
          if (!col_free[c] || col_blocked[c]) continue;
          // A NaN never compares greater, so it is never chosen.
          if (cell(r, c) > best) {
            best = cell(r, c);
            br = r;
            bc = c;
            found = true;
          }
        }
      }
      if (!found) break;
      // The runners-up are sought among all cells, including rows and columns already paired or
      // blocked. A strong claim by a row that has been served elsewhere can therefore still make a
      // later pair doubtful.
      float row_runner = 0.0f, col_runner = 0.0f;
      for (size_t c = 0; c < n_cols; ++c)
        if (c != bc && cell(br, c) > row_runner) row_runner = cell(br, c);
      for (size_t r = 0; r < n_rows; ++r)
        if (r != br && cell(r, bc) > col_runner) col_runner = cell(r, bc);
      if (ratio * row_runner > best) {
        row_blocked[br] = true;
      } else if (ratio * col_runner > best) {
        col_blocked[bc] = true;
      } else {
        out.pairs.emplace_back(br, bc);
        row_free[br] = false;
        col_free[bc] = false;
      }
    }
  }
  // Blocking leaves row_free and col_free untouched, so rows and columns refused as ambiguous are
  // reported as open together with those that had no positive score.
  for (size_t r = 0; r < n_rows; ++r)
    if (row_free[r]) out.open_rows.push_back(r);
  for (size_t c = 0; c < n_cols; ++c)
    if (col_free[c]) out.open_columns.push_back(c);
  return out;
}

// Turns "-" and "_" into spaces before reading, so that "face-on", "face_on" and "face on" all
// give the same words.
std::vector<std::string> choice_words(std::string_view text) {
  std::string lower = to_lower_full(text);
  std::replace(lower.begin(), lower.end(), '-', ' ');
  std::replace(lower.begin(), lower.end(), '_', ' ');
  return question_words(tokenize_question(lower));
}

StringSet word_set(const std::vector<std::string>& words) {
  return StringSet(words.begin(), words.end());
}

// Splits at "_" in lower case, so "T14_h" gives the pieces "t14" and "h", each passed through
// normalize_word. Underscores at either end or side by side make no empty piece.
std::vector<std::string> symbol_pieces(std::string_view symbol) {
  std::vector<std::string> out;
  const std::string lower = to_lower_full(symbol);
  size_t start = 0;
  while (start <= lower.size()) {
    size_t stop = lower.find('_', start);
    if (stop == std::string::npos) stop = lower.size();
    if (stop > start) out.push_back(normalize_word(std::string_view(lower).substr(start, stop - start)));
    start = stop + 1;
  }
  return out;
}

bool names_no_quantity(std::string_view w) { return is_stop_word(w) || is_list_noun(w); }

// Pieces of one or two characters, such as the "h" of "T14_h", are too short to tell one quantity
// from another and do not count.
bool is_significant_piece(std::string_view piece) { return char_count(piece) > 2 && !names_no_quantity(piece); }

size_t common_word_count(const StringSet& a, const StringSet& b) {
  const StringSet& small = a.size() <= b.size() ? a : b;
  const StringSet& large = a.size() <= b.size() ? b : a;
  size_t n = 0;
  for (const std::string& w : small) n += large.contains(w) ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Asked output

namespace {

// Reads the text as a target phrase and takes its last word, the noun that carries the name: "mass
// of the star" gives "mass", because the phrase ends at "of" and the qualifier is not used.
// Nothing when no phrase word is found.
std::optional<std::string> last_phrase_word(std::string_view text) {
  const std::vector<Token> tokens = tokenize_question(text);
  TargetPhrase phrase = target_phrase(tokens, 0, tokens.size());
  if (phrase.words.empty()) return std::nullopt;
  return normalize_word(phrase.words.back());
}

}  // namespace

// Splits at the last " in ", four characters long, so "size in the sky in au" gives "size in the
// sky" and "au". The tail is not checked to be a unit; output_unit does that through unit_of_text.
// Both parts are views into the argument, which must outlive them.
QuantityInUnit quantity_of_meaning(std::string_view meaning) {
  const size_t at = meaning.rfind(" in ");
  if (at == std::string_view::npos) return {meaning, {}};
  return {meaning.substr(0, at), meaning.substr(at + 4)};
}

namespace {

// Whether the question says every significant word of the text, and the text has one.
bool says_every_word(std::string_view text, const StringSet& question) {
  // any keeps a text without a significant word from counting as said. Hyphenated words are passed
  // over here because their pieces are tested instead.
  bool any = false;
  for (const std::string& w : content_words(text)) {
    if (w.find('-') != std::string::npos || !is_significant_piece(w)) continue;  // pieces follow
    if (!question.contains(w)) return false;
    any = true;
  }
  return any;
}

}  // namespace

bool same_quantity(const OutputSpec& a, const OutputSpec& b) {
  // A symbol that is the other's with its unit after "_" ("T14_h", "V_Gpc3"); "age_now_Gyr" is
  // another age than "age".
  auto with_unit = [](const OutputSpec& base, const OutputSpec& in_unit) {
    std::string unit;
    // Writes the unit as a symbol can hold it: "^" is dropped and "/" becomes "_", so "Gpc^3"
    // gives "Gpc3" and "km/s" gives "km_s". The comparison of symbols keeps upper and lower case
    // apart.
    for (const char c : in_unit.unit)
      if (c != '^') unit += c == '/' ? '_' : c;
    return !unit.empty() && in_unit.symbol == base.symbol + "_" + unit;
  };
  if (with_unit(a, b) || with_unit(b, a)) return true;
  // The shortened meanings are held in named variables because quantity_of_meaning returns views
  // into them.
  const std::string ma = meaning_without_notes(a.meaning), mb = meaning_without_notes(b.meaning);
  return quantity_of_meaning(ma).quantity == quantity_of_meaning(mb).quantity;
}

namespace {

// A text that is a unit and nothing else: its symbol ("J/m^3") or its name in words ("hours").
std::optional<Unit> unit_of_text(std::string_view text) {
  text = trim_white_space(text);
  if (text.empty()) return std::nullopt;
  if (const PyResult<Unit> unit = parse_unit(text); unit.ok()) return unit.value();
  std::vector<std::string_view> words;
  const std::vector<Token> tokens = tokenize_question(text);
  // The loop must go by reference: words holds views of each token's raw text, and these have to
  // stay valid until parse_unit_words has read them.
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word || !t.space_before) return std::nullopt;
    words.push_back(t.raw);
  }
  const std::optional<UnitInWords> unit = parse_unit_words(words);
  // The unit must use up all the words; a text that merely begins with a unit is not one.
  if (!unit || unit->words != words.size()) return std::nullopt;
  return unit->unit;
}

}  // namespace

// Looks in three places: the declared unit, the end of the meaning after " in ", and a closing
// parenthesis. A declared unit that does not parse gives nothing and is not replaced by a guess
// from the meaning.
std::optional<Unit> output_unit(const OutputSpec& out) {
  if (!out.unit.empty()) {
    const PyResult<Unit> unit = parse_unit(out.unit);
    return unit.ok() ? std::optional<Unit>(unit.value()) : std::nullopt;
  }
  if (std::optional<Unit> unit = unit_of_text(quantity_of_meaning(meaning_without_notes(out.meaning)).unit)) return unit;
  const std::string_view meaning = out.meaning;
  // Cuts out what lies between the last "(" and the final ")": in "distance (Mpc)" the bracket is
  // at 9 of 14 characters, so 14 - 9 - 2 = 3 characters from 10 give "Mpc".
  if (const size_t open = meaning.rfind('('); open != std::string_view::npos && meaning.ends_with(')'))
    return unit_of_text(meaning.substr(open + 1, meaning.size() - open - 2));
  return std::nullopt;
}

bool given_in(const OutputSpec& out, const std::vector<AskedUnit>& units) {
  if (units.empty()) return false;
  const std::optional<Unit> unit = output_unit(out);
  return unit &&
         std::any_of(units.begin(), units.end(), [&](const AskedUnit& u) { return same_unit(u.unit.unit, *unit); });
}

namespace {

// The one output among tied ones (in declared order). One quantity never ties with itself in
// other units: the outputs whose quantity the question says in full keep their place, the others
// give way; when what is left names one quantity, the one output in a unit the question says
// wins ("in arcseconds", "in au"), else its primary output, else the first declared. Nothing when
// several quantities remain.
std::optional<std::string> single_output(const Procedure& proc, std::vector<size_t> tied,
                                         std::span<const Token> tokens) {
  if (tied.empty()) return std::nullopt;
  if (tied.size() == 1) return proc.outputs[tied[0]].symbol;
  StringSet question;
  for (const std::string& w : question_words(tokens)) question.insert(normalize_word(w));
  std::vector<size_t> said;
  for (const size_t k : tied)
    if (says_every_word(quantity_of_meaning(proc.outputs[k].meaning).quantity, question)) said.push_back(k);
  // The narrowing applies only when the question says at least one of the quantities in full;
  // otherwise all tied outputs stay in the running.
  if (!said.empty()) tied = std::move(said);

  const std::string_view quantity = quantity_of_meaning(proc.outputs[tied[0]].meaning).quantity;
  const std::vector<AskedUnit> units = asked_units(tokens);
  // A value's own unit in words ("400 kilometres per second") asks for no result in it.
  std::optional<StringSet> unit_said;
  // The set of words is built at the first call and kept, because finding the units of the values
  // means a pass over the whole question.
  auto says_unit = [&](std::string_view unit) {
    if (unit.empty()) return false;
    if (!unit_said) {
      unit_said.emplace();
      const std::vector<uint8_t> value_units = unit_tokens_after_numbers(tokens);
      for (size_t j = 0; j < tokens.size(); ++j)
        if (!value_units[j])
          for (const std::string& w : question_words(tokens.subspan(j, 1))) unit_said->insert(normalize_word(w));
    }
    return says_every_word(unit, *unit_said);
  };
  std::vector<size_t> in_said_unit;
  for (const size_t k : tied) {
    const QuantityInUnit q = quantity_of_meaning(proc.outputs[k].meaning);
    // One tied output with another quantity makes the whole choice ambiguous, even if a unit match
    // was already found, so the loop must see all of them before a unit can decide.
    if (q.quantity != quantity) return std::nullopt;
    // The two tests complete each other: says_unit finds a unit spelled out in words, while a
    // short symbol such as "au" is no significant word and is recognized by given_in through the
    // units asked for.
    if (says_unit(q.unit) || given_in(proc.outputs[k], units)) in_said_unit.push_back(k);
  }
  if (in_said_unit.size() == 1) return proc.outputs[in_said_unit[0]].symbol;
  for (const size_t k : tied)
    if (proc.outputs[k].symbol == proc.primary) return proc.primary;
  return proc.outputs[tied[0]].symbol;
}

std::optional<std::string> by_head_term(const Procedure& proc, std::span<const Token> tokens,
                                        const std::vector<std::string>& terms, const std::string& head) {
  // Output word sets: meaning content words, symbol pieces and the whole symbol.
  std::vector<StringSet> words;
  for (const OutputSpec& out : proc.outputs) {
    StringSet w = word_set(content_words(out.meaning));
    string_set_extend(w, symbol_pieces(out.symbol));
    w.insert(normalize_word(to_lower_full(out.symbol)));
    words.push_back(std::move(w));
  }
  // Outputs whose meaning has the head as its head noun, or whose symbol has it as a piece, go
  // before those that merely mention it. When there are none, all outputs are considered, and the
  // scoring below still passes over those without the head.
  std::vector<size_t> candidates;
  for (size_t k = 0; k < proc.outputs.size(); ++k) {
    const OutputSpec& out = proc.outputs[k];
    const std::vector<std::string> pieces = symbol_pieces(out.symbol);
    if (meaning_head(out.meaning) == head || std::find(pieces.begin(), pieces.end(), head) != pieces.end())
      candidates.push_back(k);
  }
  if (candidates.empty())
    for (size_t k = 0; k < proc.outputs.size(); ++k) candidates.push_back(k);

  bool scored = false;
  size_t best_score = 0;
  std::vector<size_t> best;  // the outputs with the best score, in declared order
  for (const size_t k : candidates) {
    if (!words[k].contains(head)) continue;
    size_t score = 0;
    // Counts the asked terms that the output's words hold. For "orbital" and "period", an output
    // with both scores 2 and beats one that has only "period" with 1.
    for (const std::string& t : terms) score += words[k].contains(t) ? 1 : 0;
    if (!scored || score > best_score) {
      best_score = score;
      best = {k};
    } else if (score == best_score) {
      best.push_back(k);
    }
    scored = true;
  }
  if (scored) return single_output(proc, std::move(best), tokens);
  // No output names the head: the procedure's own name may end in it.
  const std::optional<std::string> name_word = last_phrase_word(proc.name);
  if (!name_word || *name_word != head || proc.outputs.empty()) return std::nullopt;
  // "the linear size in au": the capability's result in the unit asked for.
  if (std::optional<std::string> in_unit = output_in_asked_unit(proc, tokens)) return in_unit;
  for (const OutputSpec& out : proc.outputs)
    if (out.symbol == proc.primary) return out.symbol;
  if (proc.outputs.size() == 1) return proc.outputs[0].symbol;
  return std::nullopt;
}

// The fallback for a question without a usable head term: compares all words of the request, not
// just its phrase, with each output's meaning and symbol.
std::optional<std::string> by_request_words(const Procedure& proc, std::span<const Token> tokens) {
  const Span span = request_span(tokens);
  StringSet request;
  for (size_t i = span.start; i < span.end; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = normalize_word(bare_text(tokens[i]));
    if (!names_no_quantity(w)) request.insert(std::move(w));
  }
  std::vector<std::pair<size_t, size_t>> overlaps;  // (overlap, output)
  for (size_t k = 0; k < proc.outputs.size(); ++k) {
    const OutputSpec& out = proc.outputs[k];
    StringSet w = word_set(content_words(out.meaning));
    w.insert(normalize_word(to_lower_full(out.symbol)));
    overlaps.emplace_back(common_word_count(w, request), k);
  }
  std::stable_sort(overlaps.begin(), overlaps.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  if (overlaps.empty()) return std::nullopt;
  if (overlaps.size() == 1) {
    if (overlaps[0].first == 0) return std::nullopt;
    return proc.outputs[overlaps[0].second].symbol;
  }
  // No shared word at all means nothing was recognized. Without this test every output would tie
  // at 0 and single_output might still pick one.
  if (overlaps[0].first == 0) return std::nullopt;
  std::vector<size_t> best;  // in declared order: the sort is stable
  for (const auto& [overlap, k] : overlaps)
    if (overlap == overlaps[0].first) best.push_back(k);
  return single_output(proc, std::move(best), tokens);
}

}  // namespace

// Chooses among the outputs that give the primary's quantity in other units. Returns nothing if
// the procedure has no output under its primary symbol, if no output fits a unit asked for, or if
// two of them do.
std::optional<std::string> output_in_asked_unit(const Procedure& proc, std::span<const Token> tokens) {
  const auto primary = std::find_if(proc.outputs.begin(), proc.outputs.end(),
                                    [&](const OutputSpec& out) { return out.symbol == proc.primary; });
  if (primary == proc.outputs.end()) return std::nullopt;
  const std::string_view quantity = quantity_of_meaning(primary->meaning).quantity;
  const std::vector<AskedUnit> units = asked_units(tokens);
  std::optional<std::string> found;
  for (const OutputSpec& out : proc.outputs) {
    // Another quantity in the unit asked ("in Gyr" of a lookback time given) is not what is asked.
    if (!given_in(out, units) || quantity_of_meaning(out.meaning).quantity != quantity) continue;
    if (found) return std::nullopt;
    found = out.symbol;
  }
  return found;
}

// Collects each unit that follows "in" and is meant for the result. Most of the loop refuses the
// other uses of "in": the unit of a bare number, a name with its value, a unit word that runs on
// into other text, and the unit of a value given after a relation.
std::vector<AskedUnit> asked_units(std::span<const Token> tokens) {
  std::vector<AskedUnit> units;
  std::optional<std::vector<uint8_t>> value_units;  // the unit tokens after numbers, read at the first "in"
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].lower != "in") continue;
    // A unit right after a number without one ("70 in km/s/Mpc", "20% in ...") is the number's;
    // after a value with its own unit ("10 Msun in km") it asks a result in it, but a percentage
    // ("7.68 pc in %") is no unit of a result there.
    bool after_value = false;
    if (i > 0) {
      // The digits of a unit's exponent ("5 cm^-3 in km/s") are the unit's.
      if (!value_units) value_units = unit_tokens_after_numbers(tokens);
      after_value = (*value_units)[i - 1] != 0;
      const Token& before = tokens[i - 1];
      if (!after_value && (before.kind == TokenKind::Number ||
                           (before.raw == "%" && i > 1 && tokens[i - 2].kind == TokenKind::Number)))
        continue;
    }
    std::optional<UnitAfter> unit = read_unit_after(tokens, i);
    if (!unit || (after_value && unit->text == "%")) continue;
    // The index of the first token after the unit: with "in" at 4 and a unit of two tokens, 4 + 1
    // + 2 = 7. It may equal the token count, so the tests below check it first.
    const size_t after = i + 1 + unit->count;
    // "in B = 10 nT": a name and its value, no unit asked for.
    if (after < tokens.size() && is_relation_sign(tokens[after]) && tokens[after].raw != ":") continue;
    // A unit asked for must be followed by the end, a symbol or a connector. In "in second place"
    // the word "place" follows, so "second" is not taken as a unit.
    if (after < tokens.size() && tokens[after].kind != TokenKind::Symbol &&
        !(tokens[after].kind == TokenKind::Word && is_connector_word(bare_text(tokens[after]))))
      continue;
    // "z in % = 50": the unit of the value after the relation, asked of no result.
    if (i > 0 && unit_before_relation(tokens, i - (tokens[i - 1].raw == "(" && i > 1 ? 2 : 1))) continue;
    // A unit asked in words is named as the question writes it ("in solar masses").
    if (unit->in_words) {
      unit->text.clear();
      for (size_t j = i + 1; j < after; ++j) unit->text.append(j > i + 1 ? " " : "").append(tokens[j].raw);
    }
    // The stored position is that of the unit's first token, one after "in".
    units.push_back({std::move(*unit), i + 1});
  }
  return units;
}

// A hyphenated word adds itself and then its pieces, so "half-life" can match a meaning in either
// form. Words that name no quantity are dropped after normalizing, so the list can be empty even
// when the phrase was not.
std::vector<std::string> asked_terms(std::span<const Token> tokens) {
  std::vector<std::string> terms;
  auto add = [&](std::string_view w) {
    std::string n = normalize_word(w);
    if (!names_no_quantity(n)) terms.push_back(std::move(n));
  };
  for (const std::string& word : asked_phrase_words(tokens)) {
    add(word);
    if (word.find('-') == std::string::npos) continue;
    for (const std::string_view piece : hyphen_pieces(word))
      if (!piece.empty()) add(piece);
  }
  return terms;
}

std::optional<std::string> meaning_head(std::string_view meaning) { return last_phrase_word(meaning); }

// Keeps the last word that can carry the name before the name ends: in "orbital period of the
// planet" the head moves from "orbital" to "period" and the loop stops at "of". Stop words and
// fillers do not replace it, so "luminosity value" keeps "luminosity". Nothing when the text ends
// or breaks off before such a word.
std::optional<std::string> quantity_head(std::string_view meaning) {
  const std::vector<Token> tokens = tokenize_question(meaning_naming_text(meaning));
  std::optional<std::string> head;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) break;
    const std::string bare = bare_text(t);
    // A formula's symbol ("n_II", "F1", "k") or a word that opens a phrase ends the quantity's name.
    const bool symbol = char_count(bare) <= 2 || bare.find_first_of("_0123456789") != std::string::npos;
    if (symbol || (head && (is_connector_word(bare) || is_limit_word(bare) || is_bound_word(bare)))) break;
    if (!is_stop_word(bare) && !is_target_filler(bare)) head = normalize_word(bare);
  }
  return head;
}

StringSet output_naming_words(const OutputSpec& out) {
  StringSet words = word_set(content_words(meaning_naming_text(out.meaning)));
  words.insert(normalize_word(to_lower_full(out.symbol)));
  return words;
}

// Picks the head term and leaves the choice to by_head_term, whose empty answer is final;
// by_request_words is used only when there is no head.
std::optional<std::string> asked_output(const Procedure& proc, std::span<const Token> tokens) {
  const std::vector<std::string> terms = asked_terms(tokens);
  std::optional<std::string> head;
  // A single term is the head even if it is one letter, so a question for "z" works. Among
  // several, the last with at least two characters wins, as the head noun comes last in a phrase:
  // "mass" and "m" give "mass".
  if (terms.size() == 1) {
    head = terms[0];
  } else {
    for (const std::string& t : terms)
      if (char_count(t) >= 2) head = t;
  }
  if (head) return by_head_term(proc, tokens, terms, *head);
  return by_request_words(proc, tokens);
}

}  // namespace zu
