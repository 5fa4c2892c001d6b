// Reading a question as one capability of the model pack: the reader's fixed English word lists,
// the phrase and word helpers shared by its stages, the asked output of a procedure, the
// procedure candidate reading itself (stated values bound to inputs, the asked output, and
// every doubt about the reading), and the formula candidate reading of relations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/ask_search.h"
#include "ask/ask_tokens.h"
#include "pack/lib.h"
#include "pack/pack.h"

namespace zu {

// What the first rule of the list that decides decides (true, or a value); nothing where none does.
template <typename Rules, typename... Args>
auto first_decision(const Rules& rules, Args&... args) -> decltype(rules[0](args...)) {
  for (const auto rule : rules)
    if (auto decision = rule(args...)) return decision;
  return {};
}

// ---------------------------------------------------------------------------------------------
// Word lists. Every test is an exact comparison with a lower-case entry; each use says which
// form of a question word it tests.

extern const std::array<std::string_view, 57> CONNECTOR_WORDS;
extern const std::array<std::string_view, 29> TARGET_FILLERS;
extern const std::array<std::string_view, 5> QUALIFIER_OPENERS;
extern const std::array<std::string_view, 10> QUALIFIER_FILLERS;
extern const std::array<std::string_view, 50> YES_NO_OPENERS;
extern const std::array<std::string_view, 14> REQUEST_VERBS;
extern const std::array<std::string_view, 24> NEGATION_WORDS;
extern const std::array<std::string_view, 26> LIST_NOUNS;

bool is_connector_word(std::string_view w);
bool is_target_filler(std::string_view w);
bool is_qualifier_opener(std::string_view w);
bool is_qualifier_filler(std::string_view w);
bool is_yes_no_opener(std::string_view w);
bool is_request_verb(std::string_view w);
// NEGATION_WORDS and ROTATION_WORDS, tested as one set.
bool is_meaning_changer(std::string_view w);
bool is_list_noun(std::string_view w);
bool is_operator_word(std::string_view w);

// The words of a compass direction, tested on the lower text; their capital initials N, S, E and W
// are tested as written.
extern const std::array<std::string_view, 4> COMPASS_WORDS;
// Words that bound a value instead of stating it: before it ("above 5", "more than 5") and,
// after "or", behind it ("5 or more").
bool is_bound_word(std::string_view w);
bool is_comparative_word(std::string_view w);
// Words that bound, order or direct a value ("up", "only", "before", "within"): a stop word or a
// connector among them is still no mere filler, tested on the bare text.
extern const std::array<std::string_view, 24> LIMIT_WORDS;
bool is_limit_word(std::string_view w);
// Words that count the things a value is of ("two stars", "each", "both"): a stop word or a filler
// among them still says how many, tested on the bare text.
extern const std::array<std::string_view, 21> COUNT_WORDS;
bool is_count_word(std::string_view w);
// Comparatives that, right after a number, make it a difference from another value ("0.5 magnitude
// brighter", "10 K hotter"), tested on the lower text.
bool is_difference_word(std::string_view w);
// A word that bounds or limits the value it leads to: "over", "up", "below", "within", "after"...
bool bounds_value(std::string_view bare);
// The words of a meaning that put its quantity on a logarithmic scale (magnitudes, dex, decibels):
// a percentage is no value of it. Tested on the lower text of a meaning's words.
bool is_logarithmic_scale_word(std::string_view w);
// Verbs that a new subject takes in a statement ("the star has", "the source lies"), tested on the
// lower text.
extern const std::array<std::string_view, 41> STATEMENT_VERBS;
bool is_statement_verb(std::string_view w);
// A word that opens a clause of its own, which states what a value is ("when", "if", "where"): the
// asking words end before it. Tested on the lower text.
bool opens_condition(std::string_view lower);
// The noun that an adjective of a meaning names ("stellar radius" is the star's radius), tested on
// the folded word; nothing for any other word.
std::optional<std::string_view> noun_of_adjective(std::string_view folded);
// An adjective that says which body a thing is of or where it is ("the solar wind", "the stellar
// corona", "interplanetary space"), tested on the folded word.
bool is_body_adjective(std::string_view folded);
// Adds to the set the noun of each adjective it holds.
void add_nouns_of_adjectives(StringSet& words);
// Words that say what a question is about and name no quantity: things astronomers ask about
// ("galaxy", "cepheid", "rocket") and plain describing words ("distant", "nearby", "red"). None of
// them bounds, compares, counts, negates, orders, signs or locates a value. Tested on the folded
// word.
extern const std::array<std::string_view, 39> DESCRIBING_WORDS;
bool is_subject_thing(std::string_view folded);
// Words that say which circular orbit is meant ("a parking orbit", "a geostationary orbit"): each names a
// circular orbit, and reads as "circular" where the capability's texts write a circular orbit. Tested on
// the folded word.
extern const std::array<std::string_view, 3> CIRCULAR_ORBIT_WORDS;
bool is_circular_orbit_word(std::string_view folded);
// Particles that give a verb or a "how" its direction ("how far away", "out to Neptune"), tested on the
// lower text.
extern const std::array<std::string_view, 4> DIRECTION_PARTICLES;
bool is_direction_particle(std::string_view lower);
// Words of going that lead to where a thing goes, before "to" or "for" ("bound for Mars", "heading to
// Jupiter", "on its way to Venus"), tested on the lower text.
bool is_going_word(std::string_view lower);
// Verbs that a "how long", "how far" or "how fast" question asks with after "does" and its thing ("how
// long does the transfer take"), tested on the lower text.
extern const std::array<std::string_view, 22> HOW_VERBS;
bool is_how_verb(std::string_view lower);
// Whether tokens[j] is such a word right before a thing word that the capability's texts (its search
// document) write "circular" before ("a parking orbit" beside "radius of the circular orbit").
bool reads_as_circular(const SearchDoc* doc, std::span<const Token> t, size_t j);
// The words that open the phrase that qualifies an asked quantity ("the hour angle at rising", "the
// delta-v of the first burn", "the Einstein radius in the source plane", "the anomaly from the
// centre"). "To" says where it is taken to ("distance to the lens"), not which result it is.
bool opens_qualifier(std::string_view lower);
// Whether a token's first letter is a capital, as a name's is.
bool begins_with_capital(const Token& w);
// A word one of the reader's closed lists holds, in the form that list is tested on: the fixed lists, the
// words that bound, compare, limit, count, order, direct or locate a value, the thing words and the words
// that describe a thing or say what a question is about.
bool is_listed_word(const Token& t);
// The quantities a describing word speaks of, as the words of a meaning name them ("distant": the
// distance and the redshift; "local": the longitude; "white": the albedo); none for any other word.
// Tested on the folded word.
std::span<const std::string_view> quantities_described_by(std::string_view folded);
// The words that state the model, shape or geometry a describing word speaks against ("open": flat;
// "elliptical": circular; "extended": point-mass); none for any other word. Tested on the folded
// word.
std::span<const std::string_view> model_words_opposed_to(std::string_view folded);
// A word that names any thing: what a meaning says its quantity is of when it names no thing in
// particular ("diameter of the object").
bool is_generic_thing(std::string_view folded);
// The things a meaning says its quantity is of, folded: the last word of each phrase after "of",
// "to" or "from" ("the central body", "distance to the lens"), the owner of a possessive
// ("observer's"), and the noun of an adjective ("stellar radius": star).
std::vector<std::string> meaning_things(std::string_view meaning);
// Words of time and order, tested on the lower text: those of the start ("before", "initial",
// "first", "old") and those of the end ("after", "final", "second", "new").
enum class Order : uint8_t { Start, End };
std::optional<Order> order_of_word(std::string_view lower);
// The orders that the words of a text say ("speed before the burn": Start).
std::vector<Order> orders_of_text(std::string_view text);
// The bit of an order in a set of them (QuantityWords::orders): 1 the start, 2 the end.
uint8_t order_bit(Order order);
// The number an ordinal or a number word says, tested on the lower text: "first", "1st" and "one"
// 1, "second", "2nd" and "two" 2, "third", "3rd" and "three" 3; nothing for any other word.
std::optional<int> ordinal_of_word(std::string_view lower);
// The things a text labels with a number, as "star 2", "star two", "the second star" or "the 2nd
// star" do, and as "the other star" does where the text labelled the first ("the first star ...
// the other star"): the folded thing and its number, with where each label stands in the text.
struct ThingLabel {
  std::string thing;  // folded
  int number;
  size_t from, to;  // its tokens
};
std::vector<ThingLabel> thing_labels(std::span<const Token> t);
// The things a meaning labels ("the semi-major axis of star 1": star 1).
std::vector<ThingLabel> meaning_labels(std::string_view meaning);
// Whether one of a meaning's labels is the thing a label of the question names: the same number, of
// the same thing or of a thing the question names only in general ("the second object").
bool labels_same_thing(const std::vector<ThingLabel>& meaning_labels, const ThingLabel& said);
// An inequality sign: < > and their Unicode forms, ≠ among them.
bool is_bound_sign(const Token& t);
// A symbol token whose text is one of ". ? ! ; ," (CLAUSE_ENDS) or ". ? ! ;" (SENTENCE_ENDS).
bool is_clause_end(const Token& t);
bool is_sentence_end(const Token& t);
// Whether a sentence begins at tokens[j]: the question's start, or after a sentence's end or a ":".
bool begins_sentence(std::span<const Token> t, size_t j);
// The words that put two sides of a ratio or difference in order ("ratio of the first object to the
// second"), tested on the folded word.
bool is_ratio_word(std::string_view folded);
// The clauses of a question as [from, to): the runs of tokens between clause marks, the title
// before its ":" one of them; empty runs left out.
std::vector<std::pair<size_t, size_t>> question_clauses(std::span<const Token> t);
// A token that states a value: a number or a list of them.
bool states_value(const Token& t);
// A number written with digits alone ("51", "209458").
bool is_whole_number(const Token& t);
// Whether tokens[i] is a word; the word w, tested on the lower text.
bool is_word(std::span<const Token> t, size_t i);
bool is_word(std::span<const Token> t, size_t i, std::string_view w);
// "a", "an" or "the".
bool is_article(const Token& t);
// The first of the articles right before tokens[k], not before tokens[floor]; k when none is.
size_t article_start(std::span<const Token> t, size_t k, size_t floor = 0);
// The first token at or after tokens[k], before tokens[end], that is no article.
size_t after_articles(std::span<const Token> t, size_t k, size_t end);
// A mark right after the value whose number is at tokens[number] and which ends at tokens[end] (after
// its unit) that doubts or cuts it: "!" ("m1 = 3!"), three or more periods right after the number
// ("m = 8..."), or a "?" that a "," or ";" or a word of its sentence follows ("m = 8?, d = 100 pc"); a
// "?" that ends the question or its sentence, or that the next name and its "=" follow, asks. The
// end of the mark; nothing otherwise.
std::optional<size_t> mark_doubting_value(std::span<const Token> t, size_t number, size_t end);

// ---------------------------------------------------------------------------------------------
// Phrase and word helpers

// The words of a question as the readers compare them: each word token's lower text cut at "-",
// empty pieces dropped, apostrophes removed.
std::vector<std::string> question_words(std::span<const Token> tokens);

// The folded pieces of a word's lower text between its "-", without apostrophes ("lens-source": lens,
// source): the words of a question as the readers fold them.
std::vector<std::string> folded_pieces(std::string_view lower);
// The lower text of a token without apostrophes.
std::string bare_text(const Token& t);
// A word folded as the reader compares it: lower case, bare of apostrophes, a singular.
std::string folded_word(const Token& t);

// A word of the question as it writes it, to quote in a message ("Mars", which the reader folds to
// "mar"): the token's text, or its `piece`th piece between hyphens where one is given.
std::string written_word(const Token& t, size_t piece = size_t(-1));

// Whether the word after tokens[j] is the word of a kind of body ("star", "cluster", "comet"), so that
// tokens[j] says with it what a thing is ("a neutron star", "a star cluster").
bool body_word_follows(std::span<const Token> t, size_t j);
// The sort of the words tokens[from, to), two or more, that end in a thing word and so name a thing of its
// kind ("the Crab Nebula", "the Andromeda Galaxy"); Unknown for any other words.
ThingSort sort_of_closing_thing_word(std::span<const Token> t, size_t from, size_t to);

struct TargetPhrase {
  std::vector<std::string> words;      // at most 8
  std::vector<std::string> qualifier;  // at most 6, the words after "of", "in", ...
  std::vector<size_t> word_tokens;       // the token of each word
  std::vector<size_t> qualifier_tokens;  // the token of each qualifier word
};
inline constexpr size_t kPhraseWords = 8;
inline constexpr size_t kQualifierWords = 6;

// The phrase that names a quantity, read from tokens[start, end).
TargetPhrase target_phrase(std::span<const Token> tokens, size_t start, size_t end);

struct Span {
  size_t start;
  size_t end;
};
// Whether tokens[i] asks: a request verb, but "which" after a comma or a noun, which opens a
// relative clause ("the source, which lies at ...").
bool asks_at(std::span<const Token> tokens, size_t i);
// From the last request verb ("what", "find", ...; 0 when none) to the first sentence end after
// it (the token count when none).
Span request_span(std::span<const Token> tokens);
// The phrase of what the question asks for, with its tokens; empty for a yes/no question.
TargetPhrase asked_target_phrase(std::span<const Token> tokens);
// The phrase words of what the question asks for; empty for a yes/no question.
std::vector<std::string> asked_phrase_words(std::span<const Token> tokens);

struct ContextWord {
  std::string word;  // normalised
  float weight;
  size_t token = 0;  // the token it comes from
};
// The weighted words before tokens[v] and after tokens[v .. v + n]: nearest first backwards,
// then forwards in question order.
std::vector<ContextWord> value_context_words(std::span<const Token> tokens, size_t v, size_t n);

using TermWeights = std::unordered_map<std::string, float, TextHash, std::equal_to<>>;
// Sum of the weights of the context words that the set holds, each word counted once, its term
// weight raised to at least 0.5 (1.0 for a word the index does not weigh).
float context_score(const std::vector<ContextWord>& context, const StringSet& set,
                    const TermWeights& weights);

struct Assignment {
  std::vector<std::pair<size_t, size_t>> pairs;  // (row, column) in the order chosen
  std::vector<size_t> open_rows;                 // ascending, blocked ones included
  std::vector<size_t> open_columns;
};
// Greedy one-to-one pairing of rows with columns by score, refusing a pair whose row or column
// runner-up, times the ratio, beats it.
Assignment assign_by_score(const std::vector<std::vector<float>>& rows, float ratio);

// A choice text's words: lower-cased, "-" and "_" read as spaces, split as question_words.
std::vector<std::string> choice_words(std::string_view text);
StringSet word_set(const std::vector<std::string>& words);
// The non-empty pieces of a lower-cased symbol between "_", normalised: "T_star" gives t, star.
std::vector<std::string> symbol_pieces(std::string_view symbol);
// A normalised word that names no quantity: a stop word or a list noun.
bool names_no_quantity(std::string_view w);
// A word piece of more than 2 characters that names a quantity.
bool is_significant_piece(std::string_view piece);
// Whether each significant piece of a hyphenated word passes the test, folded; false for a word without "-".
template <typename Test>
bool every_significant_piece(std::string_view word, const Test& test) {
  if (word.find('-') == std::string_view::npos) return false;
  for (const std::string_view piece : hyphen_pieces(word))
    if (const std::string p = normalize_word(piece); is_significant_piece(p) && !test(p)) return false;
  return true;
}
size_t common_word_count(const StringSet& a, const StringSet& b);
// Whether every word of a is one of b.
template <typename Words>
bool all_within(const Words& a, const StringSet& b) {
  for (const auto& w : a)
    if (!b.contains(w)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// What a question writes beside a stated value

// After a name at tokens[name]: the position of its value when one or more relation signs follow
// the name, with the words of an approximate value after them ("= 5", ":= 5", "= about 5");
// nothing when no relation sign follows.
std::optional<size_t> value_after_relation_sign(std::span<const Token> tokens, size_t name);
// Whether a relation stands right before the number at tokens[number] ("is 5", "= 5"), or the full
// stop of an abbreviated relation word ("approx. 5").
bool tied_by_relation(std::span<const Token> tokens, size_t number);

// A unit written between a name and its relation sign ("z in % = 50", "b (in %) = 50"): it belongs
// to the value after the sign, not to a result.
struct UnitBeforeRelation {
  UnitAfter unit;
  size_t first;     // the unit's first token
  size_t relation;  // the relation sign after it
};
std::optional<UnitBeforeRelation> unit_before_relation(std::span<const Token> tokens, size_t name);
// The same, found from the number after the relation at tokens[number] ("albedo in % = 30").
std::optional<UnitBeforeRelation> unit_before_number(std::span<const Token> tokens, size_t number);

enum class Compass : uint8_t { North, South, East, West };
inline constexpr Compass kCompassPoints[] = {Compass::North, Compass::South, Compass::East, Compass::West};
// A compass word: north, south, east or west in any case, or N, S, E or W as written.
std::optional<Compass> compass_word(const Token& t);
// The direction a word says: a compass word, or one made of it and "ern", "erly", "ward" or "wards"
// ("southern").
std::optional<Compass> direction_of(const Token& t);
// The tokens [first, second) that bound the number at tokens[number], whose unit takes `span`
// further tokens, instead of stating it: an inequality sign or bound words before it, relations
// passed over ("d > 7.68", "d <= 7.68", "d is more than 7.68", "at least 7.68", "up to 7.68"), or
// "or more" and its kind, or "at least", after it or after a comma behind it; nothing when the
// number is stated.
std::optional<std::pair<size_t, size_t>> value_bound(std::span<const Token> tokens, size_t number, size_t span);
// A range written where the value at tokens[number] stands ("10 to 12 pc", "10 pc to 12 pc", "between
// 356000 and 406000 km"): its tokens, from "between" or the number to the end of the last unit;
// nothing otherwise. "from 6678 km to 42164 km" names two ends, and is none.
std::optional<std::pair<size_t, size_t>> value_range(std::span<const Token> tokens, size_t number);
// Words after a value that say it is about so much ("100 pc or so", "give or take", "more or less",
// "approximately"): it reads as written, as "about 100 pc" does. How many tokens from tokens[i] are of
// such a phrase; 0 when none is. Before a number ("give or take 5 pc") they write an uncertainty, and
// approximation_after counts none.
extern const std::array<std::string_view, 7> APPROXIMATIONS_AFTER;
size_t approximation_words(std::span<const Token> tokens, size_t i);
size_t approximation_after(std::span<const Token> tokens, size_t i);
// Words that say where a value was found: an opener and the words after it up to the next value's name
// ("according to Gaia d = ...", "according to my notes"), a bracket of a name and a year ("(Hipparcos,
// 1997)"), or who found it and how ("if we measure a flux F = ..."). How many tokens from tokens[i] say
// so; 0 when they do not.
extern const std::array<std::string_view, 4> SOURCE_OPENERS;
extern const std::array<std::string_view, 14> FINDING_VERBS;
size_t source_at(std::span<const Token> tokens, size_t i);
// How many tokens from tokens[i] say "per cent", "percent", "per-cent" or "pct" (2, 1); 0 when they
// do not.
size_t percent_words(std::span<const Token> tokens, size_t i);

// The name a word stands for: the word as written or, of a hyphenated word ("D-value"), its one
// piece that is no stop word.
std::string name_of_word(const Token& t);
// The words that name the number at tokens[number], whose unit or "%" takes `span` further tokens:
// the nearest word before it, relations passed over, and stop words too until a relation is
// passed ("D is about 3475 km", "a is 2 au", "the mass of a 5 kg star"); when a relation was
// passed, also the word whose "of" phrase that word ends ("D of the moon is 3475 km"); and a word
// in brackets right after the value ("3475 km (D)"). Nearest first.
std::vector<size_t> naming_words(std::span<const Token> tokens, size_t number, size_t span);

// A name that begins with a Greek letter spelled as symbols spell it: the letter's name, then its
// shortened forms of at least three letters, each followed by the rest of the name ("λ_obs":
// lambda_obs, lambd_obs, lamb_obs, lam_obs); none for any other name.
std::vector<std::string> greek_spellings(std::string_view name);
// Whether the lower-case word is a Greek letter's name ("alpha", "lambda").
bool is_greek_letter_name(std::string_view lower);
// Whether the capability writes `name` as one of its symbols, an input's or an output's.
bool writes_symbol(const Procedure& proc, std::string_view name);
// The word a possessive at tokens[p] names as the owner ("star" of "star's", and of "stars" before
// a "'"); nothing when tokens[p] is no possessive.
std::optional<std::string> possessive_owner(std::span<const Token> t, size_t p);
// A meaning without its notes in brackets: "Julian date (days)" gives "Julian date".
std::string meaning_without_notes(std::string_view meaning);
// The words of a meaning that name its quantity: the meaning without its notes, and a note that
// gives another name for the same quantity, opened by "or" or one word ("aperture of the second
// telescope (or the eye's pupil)", "rest (laboratory) wavelength"). A note that names another
// quantity ("(flat: Omega_Lambda = 1 - Omega_m)", "(90 degrees minus the altitude)", "(negative
// for a blueshift)") names nothing of the input.
std::string meaning_naming_text(std::string_view meaning);
// Whether a result's meaning, its naming words, writes the folded word.
bool output_meaning_writes(const Procedure& proc, const std::string& folded);
// A name written in another case than an input's symbol stands for that input unless the pack
// tells the two names apart: a capability of the pack writes both, the name for another quantity
// of the input's kind ("m_bol" is the apparent bolometric magnitude beside M_bol). Then the doubt
// that says so; nothing when the name may stand for the input.
std::optional<std::string> case_fold_refusal(const ModelPack& pack, std::string_view written,
                                             const InputSpec& input);

// ---------------------------------------------------------------------------------------------
// Asked output

// A unit the question asks a result in: "in au", "in km/s", written after "in" and before the end
// of the question, a mark or a word that opens the next phrase.
struct AskedUnit {
  UnitAfter unit;
  size_t first;  // the unit's first token; it takes unit.count tokens
};
std::vector<AskedUnit> asked_units(std::span<const Token> tokens);

// The normalised terms of the asked phrase, pieces of hyphenated words after the word; stop
// words and list nouns dropped.
std::vector<std::string> asked_terms(std::span<const Token> tokens);
// The last phrase word of an output meaning, normalised.
std::optional<std::string> meaning_head(std::string_view meaning);
// The word a meaning names its quantity by: the last word of its name before a formula's symbol or
// a word that opens a phrase ("fraction" of "ionized fraction n_II / n", "magnitude" of "magnitude
// above the atmosphere m - k X"), normalised; nothing for a meaning that opens with a symbol ("v/c").
std::optional<std::string> quantity_head(std::string_view meaning);
// The words a quantity is named by: its meaning's content words and its symbol, folded.
StringSet meaning_and_symbol_words(std::string_view meaning, std::string_view symbol);
// The words an asked phrase names a result by: its meaning's content words, its notes left out,
// with its symbol.
StringSet output_naming_words(const OutputSpec& out);
// A meaning split at its last " in ": the quantity it names and the unit it is given in.
// "separation in degrees" and "separation in arcseconds" both name "separation".
struct QuantityInUnit {
  std::string_view quantity;
  std::string_view unit;  // empty when the meaning names none
};
QuantityInUnit quantity_of_meaning(std::string_view meaning);
// Whether two results are one quantity, in the same unit or others: their meanings name it alike
// before their units ("transfer time (...)", "transfer time in days"), or one's symbol is the
// other's with its unit ("T14", "T14_h").
bool same_quantity(const OutputSpec& a, const OutputSpec& b);
// The unit an output is given in: its unit, or where the pack gives none, the unit its meaning
// names after "in" or in a closing note, by symbol or in words ("distance in metres", "hour angle
// at setting (hours)"); nothing when it names none.
std::optional<Unit> output_unit(const OutputSpec& out);
// Whether an output is given in one of the units the question asks for.
bool given_in(const OutputSpec& out, const std::vector<AskedUnit>& units);
// The capability's output of the symbol; nothing for none.
const OutputSpec* output_of(const Procedure& proc, const std::optional<std::string>& symbol);
// The one output given in a unit the question asks for ("in au") that names the primary output's
// quantity ("diameter in astronomical units" beside "diameter"), or nothing.
std::optional<std::string> output_in_asked_unit(const Procedure& proc, std::span<const Token> tokens);
// The titles of a procedure's documented questions: each one's text before its ":".
std::vector<std::string_view> documented_titles(const Procedure& proc);
// The quantity the word at tokens[j] asks for right after "how" ("how long": time, "how far": distance,
// "how fast": speed, "how old": age, "how big": size, "how hot": temperature, "how bright": magnitude);
// nothing otherwise.
std::optional<std::string_view> quantity_asked_by_how(std::span<const Token> t, size_t j);
// The question's words folded, with the quantity a word after "how" asks for.
StringSet question_word_set(std::span<const Token> t);
// Words that say the present time ("now", "today", "current"): each says a result's "present".
// Tested on the folded word.
bool is_present_word(std::string_view folded);
// Whether the folded word is said among the words: itself, or for a word of the present any word that
// says the present ("now" for "present").
bool says_word(const StringSet& words, const std::string& w);

// The result the asking words name. Every word that qualifies the asked phrase ("the first burn",
// "at rising", "of the planet") is compared with the result its head names: it must be a word of
// that result's meaning or symbol, a thing that result is of, or a word that names the capability;
// a word that tells another result apart asks for that one where the head fits it too. Where none
// fits, no result is asked.
struct AskedResult {
  std::optional<std::string> symbol;
  // One flag per output: every word that qualifies the asked phrase fits it.
  std::vector<uint8_t> fits;
  // The words that qualify the asked phrase and fit no result the head names; empty when none.
  std::vector<size_t> unfit;
  // The words of the asked phrase that no closed list and no text of the pack knows: no result is asked.
  std::vector<size_t> unknown;
  size_t head = 0;  // the token of the asked phrase's head
  // The asked phrase as written, tokens[from, to): from its first word to its last judged one.
  size_t from = 0, to = 0;
  // The words of the asked phrase that say the asked result by a word its meaning's note gives it
  // ("the arrival burn" of "second burn (arrival)") or by its present ("now").
  std::vector<size_t> own;
  // The words after the head that were compared with the asked result and fit it, and a head that
  // named it by its kind ("the delta-v of the first burn").
  std::vector<size_t> judged;
  // The qualifying words chose another result than the head alone names.
  bool switched = false;
  // Some word qualified the head.
  bool qualified = false;
};
// What the asked phrase is compared with for the procedure, the things of the pack's meanings given.
AskedResultWords asked_result_words(const Procedure& proc, const StringSet& thing_words);
// `index` gives the things of the pack's meanings and the words that name the capability; `not_asked`
// (one flag per token, or empty) the words a stage read for a value, which qualify no result, and
// (kNameNotAsked) the words of a proper name, which say what a result is asked of as a thing word does.
inline constexpr uint8_t kNameNotAsked = 2;
AskedResult asked_result(const Procedure& proc, std::span<const Token> tokens, const AskIndex* index = nullptr,
                         std::span<const uint8_t> not_asked = {});
// The word at or after tokens[j], past its articles; nothing when no word stands there.
std::optional<size_t> word_after_articles(std::span<const Token> t, size_t j);
// The symbol of the output the question asks for, or nothing.
std::optional<std::string> asked_output(const Procedure& proc, std::span<const Token> tokens,
                                        const AskIndex* index = nullptr);

// ---------------------------------------------------------------------------------------------
// Roles of the tokens of a reading

// What a token of the question is read as. A reading answers only when every token has a role.
enum class TokenRole : uint8_t {
  None,        // no role: the reading is doubtful
  Capability,  // a word of the capability's own texts
  Name,        // an input's symbol, or a result's
  Relation,    // "=", "is", "about", ...
  Value,       // a number with its sign, a list, a value written as a word
  Unit,        // the unit read after a number, "%"
  Choice,      // a word of a choice that the reading takes
  Fixed,       // a word of the reader's fixed English lists
  Mark,        // a clause mark, a bracket or a quote
  Asked,       // a unit a result is asked in ("in km")
  Doubted,     // named by a doubt of the reading
  Unplaced,    // a value read but placed in no input
  Documented,  // a token of the documented question the question is
  Subject,     // a word that says what the question is about, outside every value's phrase
  Result,      // a word of the asked phrase that says its result by the other name its note gives, or now
};
std::string_view token_role_name(TokenRole role);
// Where a token's role came from: the named rule that gave it (the function's own name), and the
// closed word list or the pack's texts that knew the word, where one did.
struct RoleSource {
  std::string_view rule;
  std::string_view list = {};
};

// The words and symbols that the closed reading of one capability gives a role.
struct RoleVocabulary {
  const StringSet& own_words;    // normalised words of the capability's own texts
  const StringSet& limit_words;  // the LIMIT_WORDS its texts write
  const StringSet& subject_words;  // the pack's words that say what a question is about
  const StringSet& pairs;        // normalised words side by side in its texts, "a b"
  const StringSet& qualifiers;   // "a b": its texts give b the qualifier a
  const StringSet& qualified;    // the words its texts give a qualifier
  const StringSet& symbols;      // its symbols in lower case
  const std::vector<std::vector<std::string>>& hyphen_words;  // the pieces of its hyphenated words
  const StringSet& hyphen_only_pieces;                        // pieces it never writes alone
};
// The vocabulary of the capability's document; empty without one.
RoleVocabulary role_vocabulary(const AskIndex& index, const SearchDoc* doc);
// A word of the reader's fixed English lists: stop words, connectors, fillers, openers, request
// verbs, list nouns, lead-in words, relation and approximation words, and the words that change a
// reading's meaning (which the entry doubts).
bool is_fixed_word(const Token& t);

// Gives every token that no stage took its role; the tokens that no role takes are named in the
// doubts returned (none when every token has a role), and so are words of the capability that
// stand side by side where its texts never write them so. `roles` has one entry per token.
std::vector<std::string> close_reading(std::span<const Token> tokens, std::vector<TokenRole>& roles,
                                       std::vector<RoleSource>& sources, const RoleVocabulary& vocabulary);
// The roles of a question that is a documented question: its slots' values and their units, and
// the documented words around them.
std::vector<TokenRole> documented_roles(const DocumentedExample& example);

// ---------------------------------------------------------------------------------------------
// Procedure candidate reading

// One reading of a question as one capability. Complete when needs and doubts are empty and
// every stated value was placed.
struct CandidateReading {
  std::string key;
  std::vector<NamedGiven> inputs;  // in the capability's declaration order
  std::vector<std::string> needs;  // required inputs left unbound
  std::vector<std::string> doubts;
  std::optional<std::string> target;
  uint64_t unread = 0;  // stated values placed nowhere
  std::vector<std::string> unplaced;  // those values as written ("100 kg", "q = 5")
  float score = 0.0f;   // set by the caller: search score + reading_score
  float reading_score = 0.0f;
  std::vector<TokenRole> roles;  // one per token of the question; empty when none were given
  std::vector<RoleSource> sources;  // one per token: where its role came from

  bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};
// An optional input the reading gives no value.
bool unread_optional(const CandidateReading& reading, const InputSpec& in);

// ln(1 + N/15) for an index of N documents, computed as the index computes its term weights: a
// term weighs at least this much when at most 15 documents use it.
float rare_term_threshold(const AskIndex& index);

// Reads the question's tokens as a request to the procedure. Never fails: every problem is a
// need, a doubt or an unplaced value.
CandidateReading read_procedure_candidate(const ModelPack& pack, const AskIndex& index,
                                          const Procedure& proc, std::span<const Token> tokens);

// ---------------------------------------------------------------------------------------------
// Formula candidate reading: the question read against the pack's relations, with the facts
// every relation shares read once per question.

// A number stated in the question, with its unit when one follows.
struct StatedValue {
  std::string text;                  // "3" or "3 s": the number as written and the unit text
  std::vector<ContextWord> context;  // value_context_words of the number
  Dimensions dims;                   // the unit's; all zero without a unit
  size_t token = 0;                  // the number's token
  size_t unit_tokens = 0;            // how many tokens its unit takes after it
};

// The kind and role of the quantity the question asks for, as the pack's labels name it.
using AskedQuantity = KindRole;

struct QuestionFacts {
  std::vector<std::string> reasons;  // why no relation may read the question completely
  StringSet situation_tags;
  std::vector<StatedValue> stated_values;  // in token order
  std::vector<std::string> asked_words;    // "how" first when the question asks how
  StringSet asked_word_set;                // normalised asked words without stop words
  std::optional<AskedQuantity> asked_quantity;
  std::vector<std::string> unmatched_asked_words;  // not covered by the label, byte order
  std::vector<std::string> question_words;
  std::vector<Token> tokens;  // the question's, for the roles of each relation's reading
};

struct FormulaReadings {
  std::vector<CandidateReading> readings;  // in the order of the hits
  std::vector<std::string> reasons;
};

// Whether the phrase's words (at least one) equal a contiguous run of the words.
bool phrase_occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words);

// The array under the key of the pack's terms; empty when missing or not an array.
std::span<const JsonValue> pack_terms_list(const ModelPack& pack, std::string_view key);
// The text of an object's member; nothing when missing or not a text.
std::optional<std::string> json_text_member(const JsonValue& object, std::string_view key);

// The facts of the question that every relation reading shares.
QuestionFacts read_question_facts(const ModelPack& pack, std::span<const Token> tokens);

// Reads the question (its whole token list) as each relation among the scored documents.
FormulaReadings read_formula_candidates(const ModelPack& pack, const AskIndex& index,
                                        std::span<const Token> tokens,
                                        std::span<const ScoredDoc> hits);

// The question read as one relation, scored with its search hit; nothing when the asked quantity
// fits none of its symbols, the question states a situation it excludes, or a stated value
// cannot be placed.
std::optional<CandidateReading> read_relation_candidate(const ModelPack& pack,
                                                        const AskIndex& index,
                                                        const QuestionFacts& facts,
                                                        const Relation& relation, float score);

}  // namespace zu
