// The working state of one procedure candidate reading, and the steps of the reading that its
// files share: binding a value, taking tokens with their roles, reading what is written beside a
// value, the explicit assignments, and the stated lists and numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/ask_examples.h"
#include "ask/ask_read.h"
#include "ask/ask_read_quantity.h"
#include "ask/ask_things.h"

namespace zu::reading {

using BoundMap = std::unordered_map<std::string, GivenValue, TextHash, std::equal_to<>>;

// ---------------------------------------------------------------------------------------------
// The structure of the question's sentences, read once: the things they name, the links that tie
// a thing to a value ("the planet has", "a rocket with", "the star at") and a thing to another
// ("around a star", "in front of the source"), lists and relative clauses; and from them each stated
// value's owner and its own words.

inline constexpr size_t kNoThing = size_t(-1);

enum class ThingKind : uint8_t {
  Word,     // a noun phrase with a thing word ("the central star", "star 2")
  Name,     // a proper name ("Jupiter", "Proxima Centauri", "M87"): a thing of unknown kind
  Pronoun,  // it, its, they, the former, the latter
  Group,    // two things joined as one subject ("the planet and the star have")
};

struct SentenceThing {
  size_t from, to;  // its words: articles, describing words, the thing word, a label after it
  ThingKind kind;
  std::string word;          // the folded thing word; empty for a name, a pronoun and a group
  size_t refers = kNoThing;  // a pronoun: the thing it stands for
  size_t also = kNoThing;    // a pronoun that introduces a value: another thing it may stand for as well
  bool in_naming = false;    // within the words that name a value ("a planet radius of"): no referent
};

// The part a link between two things gives each of them: "a planet around a star" makes the planet
// what moves and the star what it moves about; "a lens in front of a source", "Earth seen from the
// Moon", "brighter than the eye". Elsewhere is the body that the capability's central body itself
// moves about ("around Europa, a moon of Jupiter"): none of the capability's things.
enum class LinkRole : uint8_t { None, Central, Orbiting, Source, Lens, Observer, First, Second, Planet, Star, Elsewhere };
struct ThingRelation {
  size_t at = 0;  // its first word
  size_t before = kNoThing, after = kNoThing;
  LinkRole before_role = LinkRole::None, after_role = LinkRole::None;
};

// A noun that names a thing by the part it plays beside another ("its host", "its companion", "a
// moon of Jupiter"): the sort it is of where its word has none (Unknown: any), the part it plays
// alone ("its host": the star a planet orbits), the part it plays with an "of" phrase after it ("a
// moon of Jupiter": what moves about it), and the part of the thing that phrase leads to. A
// companion moves about the one named where the capability speaks of no pair, and is the other of
// a pair where it does, as its values say; the primary and the secondary are the central body and what
// moves about it, and star 1 and star 2 of a pair. Tested on the folded word.
struct RoleNoun {
  ThingSort sort;
  LinkRole alone, with_of, of;
  bool other_of_pair = false;  // where the capability speaks of two alike, none of the parts above
  int pair_label = 0;          // the label it is of a pair where the capability speaks of one (1 or 2)
};
std::optional<RoleNoun> role_noun(std::string_view folded);
// Whether tokens[k] is the number a catalogue name begins with: a whole number before a capitalised
// word that is no unit ("51 Pegasi"), or one glued to capitals before another number ("3C 273").
bool begins_catalogue_name(std::span<const Token> t, size_t k);

// How a value's owner reaches it.
enum class OwnerTie : uint8_t {
  None,
  Verb,        // a statement's verb right before its naming words: "the planet has", "which lies at"
  Link,        // another link right before them: "a rocket with", "the star at", "a planet of"
  Apposition,  // the thing right before it, or a mark between them: "the lens, D_s", "a planet (M_star"
  // A later value of a list that a verb or link opens ("has P = 4 d, M_star = ...", "with P = 3 d, a
  // = ..."): the list may go on with the question's other values, and the owner only reaches those
  // of its own.
  Listed,
};

// One stated value of the question, as the sentence places it.
struct PlacedValue {
  size_t begin, number, end;  // its name and relation sign, its number, after its unit
  size_t owner = kNoThing;    // the thing the sentence gives it
  OwnerTie tie = OwnerTie::None;
  std::pair<size_t, size_t> lead = {};    // the links, things and marks that lead to it
  std::pair<size_t, size_t> naming = {};  // the words that name it, right before it
  std::pair<size_t, size_t> after = {};   // the words after it that say something of it (from == to: none)
  // The noun phrase a verb or link ties to it, where words other than a thing's are in it ("the
  // distance that has m", "the mass of the central body that has r"): they describe the value.
  std::pair<size_t, size_t> subject = {};
  size_t tie_from = 0;  // where the words that tie it to its owner begin, for the doubt that quotes them
  // In the asking sentence, the end of the words that ask ("what is the transit depth of" a grazing
  // planet with Rp): they describe no value.
  size_t asked_until = 0;
};

struct SentenceStructure {
  std::vector<SentenceThing> things;
  // The thing the asking words ask about ("the angular size of Jupiter"); kNoThing when none.
  size_t object = kNoThing;
  std::vector<PlacedValue> values;   // in question order
  std::vector<uint8_t> proper_name;  // one flag per token of a proper name
  std::vector<uint8_t> link;         // one flag per token of a link the structure read
  std::vector<ThingLabel> labels;    // the question's labelled things ("star 2", "the second star")
  std::vector<ThingRelation> relations;  // the links between two things, in question order
};

// The working state of one reading.
struct ReadingState {
  const ModelPack& pack;
  const AskIndex& index;
  const Procedure& proc;
  const SearchDoc* doc;  // the capability's document in the index, when it has one
  std::span<const Token> tokens;
  std::vector<std::string> words;  // question_words of the question
  StringSet question_set = {};     // those words normalised
  size_t after_title = 0;          // the first token after the title's ":" (0 when no title)
  // The question's title (before its first ":") names this capability, and the question asks
  // nothing after it: what it asks is the capability itself.
  bool named_by_title = false;
  // The title is one of the capability's documented titles: no other capability is meant.
  bool documented_title = false;
  std::vector<uint8_t> in_unit;    // one flag per token of a unit written right after a number
  std::vector<uint8_t> used;       // one flag per token taken by an assignment or a list
  std::vector<TokenRole> roles;    // one per token: what the stages read it as
  std::vector<RoleSource> sources;  // one per token: the rule that gave its role
  std::vector<const InputSpec*> value_of = {};  // the input each value's number was bound to
  std::vector<size_t> word_tokens = {};  // the token of each of `words`
  BoundMap bound = {};
  CandidateReading reading = {};
  std::vector<AskedUnit> asked;  // the units the question asks results in ("in km")
  bool target_by_words = false;  // the asking words chose the target over another result
  // The result the asking words name, with the words that qualify it compared with it.
  AskedResult asked_words = {};
  // One flag per token of the asked phrase: the words that ask, name the result or the
  // capability, which describe no value; kAskedSide for the sides of a ratio or difference asked.
  std::vector<uint8_t> asked_phrase = {};
  // The stretches read_value_stretches checked, for what the closed reading finds in them.
  struct Stretch {
    const InputSpec* input;
    std::vector<std::pair<size_t, size_t>> runs;  // the words tied to the value, in runs
    bool by_symbol = false;  // written with its input's symbol and a relation sign ("d = 100 pc")
  };
  std::vector<Stretch> stretches = {};
  // One flag per token that a stage doubted while reading the values.
  std::vector<uint8_t> doubted_with_values = {};
  SentenceStructure sentence = {};
  const CapabilityThings* things = nullptr;  // the capability's things
  const CapabilityQuantities* quantities = nullptr;  // the words that name its inputs and results
  // The words that name each result (SearchDoc::output_words), those of its meaning without its notes and
  // the head it names its quantity by.
  const std::vector<StringSet>* output_words = nullptr;
  const std::vector<StringSet>* output_naming_words = nullptr;
  const std::vector<std::optional<std::string>>* output_heads = nullptr;
  // The capability's thing each thing of the sentence is, by the map of things; kNoCapabilityThing
  // where the map places it on none or on more than one.
  std::vector<size_t> thing_map = {};
  // One flag per thing of the sentence that the map places on the capability's thing by what the
  // question says of it, not by its sort alone: the thing asked about, a link's part, its own word.
  std::vector<uint8_t> thing_named = {};
  // One flag per token of a thing the map places (`placed_thing_words`), worked out once with the map.
  std::vector<uint8_t> placed_words = {};
  // The inputs the question assigns more than once ("M = 1 Msun, M = 2 Msun"): each value's number
  // token, the value and how it is written, in question order.
  struct Assigned {
    size_t number;
    GivenValue value;
    std::string text;
  };
  std::vector<std::pair<const InputSpec*, std::vector<Assigned>>> given_twice = {};
  // One flag per stated value of the sentence (`sentence.values`) that the map of things gives to a
  // thing the question asks about.
  std::vector<uint8_t> held_by_asked = {};
  // One flag per stated value that the map gives to a thing of a known sort that may hold it ("Vega" of "a
  // planet orbiting Vega, with M_star = ..."): the other things before it say nothing of what it is.
  std::vector<uint8_t> held_rightly = {};
};

bool is_numeric_type(std::string_view type);
bool is_list_type(std::string_view type);
// The dimensions of an input's kind when the pack declares it with a non-zero exponent.
const Dimensions* dimensional_kind(const ModelPack& pack, const InputSpec& in);
// Content words of a meaning plus the normalised pieces of the symbol (inputs and outputs alike).
StringSet meaning_word_set(std::string_view meaning, std::string_view symbol);
// The same with the symbol whole: every word that names a quantity.
StringSet quantity_word_set(std::string_view meaning, std::string_view symbol);
// The words that name an input: its meaning's own words (a note naming another quantity left out)
// and the pieces of its symbol.
StringSet input_word_set(const InputSpec& in);

void add_doubt(ReadingState& s, std::string text);
void doubt_result_named(ReadingState& s, std::string_view name);
void bind(ReadingState& s, const std::string& symbol, GivenValue value);
std::vector<const InputSpec*> unbound_inputs(const ReadingState& s, bool (*type_test)(std::string_view));
// Takes tokens[from, to) for what the reading read them as: no later stage looks at them again. The
// role records the rule that gave it, the function that calls, and the word list that knew the words.
void take(ReadingState& s, size_t from, size_t to, TokenRole role, std::string_view list = {},
          const char* rule = __builtin_FUNCTION());
// Gives tokens[from, to) their role without taking them from the later stages.
void give_role(ReadingState& s, size_t from, size_t to, TokenRole role, std::string_view list = {},
               const char* rule = __builtin_FUNCTION());
// A rule refuses tokens[from, to): the doubt says why, and the tokens are taken as Doubted, the rule
// that calls recorded as theirs; `keep` leaves them to the later stages, as give_role does. True.
bool refuse(ReadingState& s, size_t from, size_t to, std::string doubt, bool keep = false,
            const char* rule = __builtin_FUNCTION());
// Items as a doubt lists them: "a", "a or b", "a, b or c", `last` joining the last two.
std::string listed_text(const std::vector<std::string>& items, std::string_view last);
// A text in single quotes, as doubts quote the question; and so the question's words tokens[from, to).
std::string in_quotes(std::string_view text);
std::string in_quotes(std::span<const Token> t, size_t from, size_t to);
// A folded word of the capability's name, as its document writes it.
inline bool capability_name_word(const ReadingState& s, std::string_view w) {
  return s.doc != nullptr && s.doc->naming_words.contains(w);
}

// Whether a unit read after a number states a quantity of the input's kind: the kind's
// dimensions, or hours for an angle that takes them.
bool unit_states_kind(const UnitAfter& unit, const Dimensions& kind, const InputSpec& in);
// A name that stands for one of the capability's results, never for an input: written exactly as
// an output and as no input ("M" beside the input m), or, written as neither, an input and an
// output in another case.
bool names_result(const Procedure& proc, std::string_view name);
// A pure number written with the unit its input's meaning ends with ("H0 = 70 km/s/Mpc").
bool unit_named_by_meaning(const UnitAfter& unit, const InputSpec& in);
// 1 when the number at tokens[v] is followed by a word the documented questions write after a pure
// number ("0 mag"), which belongs to it; 0 otherwise.
size_t pure_number_word_after(const ReadingState& s, size_t v);
// Whether a unit written after a number fits the input: a unit of its kind, or for a pure number
// no unit of a dimension, or the unit its meaning ends with.
bool unit_fits_input(const ReadingState& s, const UnitAfter& unit, const InputSpec& in);
// The value of the number at `number` as the request carries it for the input, as the question
// writes it: with its unit where the input's kind has dimensions, a percentage as a fraction unless
// the input's meaning counts in percent, a whole number as an integer where the input takes one.
GivenValue value_as_written(const ReadingState& s, const InputSpec& in, const Token& number,
                            const std::optional<UnitAfter>& unit, bool percent);
// The words from tokens[from] up to tokens[to] as written.
std::string written_text(std::span<const Token> t, size_t from, size_t to);

// How the direction of a compass word is written instead for the input (none for a value stated
// in words).
struct SignHint {
  std::string how;
  bool negative;
  std::string_view with;  // the same said after how the number is written
};
// How the direction of a compass word (`words` as written) is written instead for the input (none
// for a value stated in words): the hint and whether the word makes the value negative. Positive
// values point north and east unless the pack says west; an input with no direction takes none. A
// direction the value's sign already says is left out.
SignHint direction_hint(const InputSpec* in, Compass c, std::string_view words);
// A value written again for a hint: "-33.9 deg", "20%", "33.9°".
std::string value_text(std::string_view number, std::string_view unit, bool negative);
// "'S' after lat is not read: write south or west as the value's sign (lat = -33.9 deg)": the doubt
// about a word written after a value (or `where` else), named by what it follows, and how to write
// the value instead. `example` is the value written that way, given only when it is exactly the
// value the question states; `in` is the input it is assigned to, none for a value stated in words.
std::string beside_value_doubt(std::string_view word, std::string_view after, const InputSpec* in, std::string how,
                               const std::optional<std::string>& example, std::string_view where = "after");
// A value as the rules of values read it, stated with its symbol ("d = 100 pc") or placed by words ("a
// distance of 100 pc"): the input it states (none for a number no name states yet), where its refusal
// begins (its name, or its number) and ends, its number, the unit written before its relation
// ("albedo in % = 30"), and the value as written ("30%").
struct WrittenValue {
  const InputSpec* in;
  size_t from, number, end;
  const UnitBeforeRelation* before;
  std::string written;
  bool percent = false;
  bool keep = false;  // a number placed by words: its refusal leaves the tokens to the later stages
};
// The rules of a value as written that refuse it whoever states it, in the order they apply: a comma
// in its number, a range, a unit before its relation and another after it, a bound. Whether one did.
bool refused_as_written(ReadingState& s, const WrittenValue& v);
// The same rules that each stage applies where it reads the input: a percentage for an input on a
// logarithmic scale, words before the value that bound it or that name another quantity.
bool percentage_on_logarithmic_input(ReadingState& s, const WrittenValue& v);
bool limit_words_before_value(ReadingState& s, const WrittenValue& v);
bool words_naming_another_quantity(ReadingState& s, const WrittenValue& v);
bool is_angle_unit(const UnitAfter& unit);
// The direction a word right after a value says: a compass word, or, after an angle's unit, a
// compass letter in either case ("33.9 deg s", "33.9°s").
std::optional<Compass> direction_after_value(const Token& t, bool after_angle);
// A compass letter with the digits of a number joined to it ("s33" of "s33.9"): the direction, and
// the digits.
std::optional<std::pair<Compass, std::string_view>> compass_with_digits(const Token& t);
// The doubt about the words left after the value at tokens[value] assigned to the input.
std::string leftover_doubt(const ReadingState& s, const InputSpec& in, size_t value, std::string_view unit,
                           size_t from, size_t to);

// What a name stands for among the inputs: the input written in the same case, else the first whose
// lower case is the name's, unless the pack tells the two names apart (then why, and no input).
struct NamedInput {
  const InputSpec* input = nullptr;
  std::optional<std::string> refusal;
};
NamedInput input_named(const ReadingState& s, std::string_view name);
// Whether the question writes the input's value after its symbol ("m1 = -1.46").
bool states_by_symbol(const ReadingState& s, const InputSpec& in);
// The input that a word naming the value at tokens[at] stands for, the value's unit taking `span`
// further tokens ("d > 7.68 pc", "zen is 60 deg north"); none when no naming word is an input's.
const InputSpec* input_named_by_words(const ReadingState& s, size_t at, size_t span);
// The end of an "in <unit>" written right after a value that ends at tokens[end] ("20 in %",
// "7.68 pc in kpc", "10 Msun in km"): a unit right after a value is the value's, never one a result
// is asked in. Nothing otherwise.
std::optional<size_t> value_unit_after_in(const ReadingState& s, size_t end);
// The name of another input listed right before the name at tokens[name] ("r1, r2 = ...", "D_l and
// D_s are ..."): the names share one value, and neither takes it. The rule that calls refuses them
// from tokens[from] (or the other name) up to tokens[end]; whether it did.
bool names_listed_before(ReadingState& s, size_t name, size_t from, size_t end,
                         const char* rule = __builtin_FUNCTION());
// Whether tokens[j] is the "in" of a unit a result is asked in ("in au"): after a value with its
// own unit ("d = 1 pc in au") it asks the result in it.
bool asks_result_unit_at(const ReadingState& s, size_t j);
// Whether an assigned value may end before tokens[j]: at the end of the question, a clause mark,
// a word that opens the next phrase ("and", "for", "with"; "per" only within a unit or "per
// cent"), a bracket that closes one opened before the name, or the next name and its relation
// ("H0 = 70 Om = 0.3"; a relation word only after a symbol of the pack: "d = 10 pc m is 5").
bool separates_values(const ReadingState& s, size_t j, bool bracketed);
size_t next_separator(const ReadingState& s, size_t j, bool bracketed);
// A compass word that stands as its own clause right after a value ("lat = 33.9 deg, south",
// "33.9 deg, south of the equator") says the value's direction as surely as one written beside it:
// its position, when the value ends at tokens[end]. A word written as one of the capability's
// symbols, or that a relation ties to a number ("E = 0.3", "E is 0.3"), names a quantity instead.
std::optional<size_t> compass_clause_after(const ReadingState& s, size_t end);

// "m - M = 5", "log L = 2", "m - M is 5": an expression on the left of a relation whose last name,
// written `written`, is at tokens[name] states no value, though that name is a quantity's; "m-M" is
// one. The rule that calls refuses it up to tokens[end]; whether it did.
bool expression_left_of_relation(ReadingState& s, size_t name, std::string_view written, size_t end,
                                 const char* rule = __builtin_FUNCTION());
// "Om(z) = 0.3": a name applied to a bracketed name or number right before the relation at
// tokens[relation] is an expression, whatever its names stand for, refused the same way. The title's
// ":" is no relation.
bool function_applied_before(ReadingState& s, size_t relation, size_t end, const char* rule = __builtin_FUNCTION());

// The words of the pack's texts for an input: its meaning's naming words, its symbol and its kind.
StringSet own_quantity_words(const InputSpec& in);

// Which words of a phrase after "of" name its owner: none, all of them, or its last (the head noun).
enum class OfOwner : uint8_t { None, Every, Last };
// The owners that the words tokens[from, to) name: the word of each possessive ("observer's
// latitude") unless left out, and the words after each "of" up to the next connector ("semi-major
// axis of star 2 about the centre of mass": star, mass).
StringSet owner_words(std::span<const Token> t, size_t from, size_t to, OfOwner of, bool possessives = true);
// The words right before tokens[k] (a number, or the name of an assigned value), its relations
// passed over, up to a word that opens a phrase or a question, a mark, or a token a stage took: the
// whole noun phrase that names the value, across "of", "from" and "to" ("true field of view of the
// eyepiece 0.87 deg", "distance from the lens to the source 4 kpc"), and the unit its meaning writes
// it in, as [from, to). A verb ends its subject's words ("a spacecraft going from r1 = ...").
// Without an input, across every "of".
std::pair<size_t, size_t> naming_phrase(const ReadingState& s, size_t k, const InputSpec* in);
// Where a naming phrase that begins at tokens[from] begins with the word of time before it ("before
// the burn").
size_t order_phrase_start(std::span<const Token> t, size_t from);
// Where a naming phrase that begins at tokens[from] begins with the owner its words name: before a
// "whose" or a plural possessive ("whose latitude", "the stars' latitude") that end the words
// before it.
size_t owner_phrase_start(std::span<const Token> t, size_t from);
// Whether the folded word is a word of one of the capability's choices ("electron", of "protons"):
// the choice stage reads it, and it names no quantity.
bool is_choice_word_of(const Procedure& proc, std::string_view folded);
// Whether tokens[j] is a word of one of the capability's choices written right before the word that
// names what another input measures, its meaning's head, or is its symbol, which it describes ("a
// mean temperature", "an rms T = 3e4 K"): it says no choice. Before any other word ("a circular
// orbit") it may.
bool describes_next_quantity(const ReadingState& s, size_t j);
// Whether tokens[k] is a whole number that labels the word before it as a meaning of the capability
// does ("star 2", "object 1"): it says which one, and states no value.
bool labelled_thing(const ReadingState& s, size_t k);
// Whether the words of tokens[from, to) describe the input alone: its own words and fixed words,
// and no word of time or order that its meaning does not say ("d = 100 pc for the distance").
bool describes_input_only(const ReadingState& s, size_t from, size_t to, const InputSpec& in);
// Whether a word of time or order among tokens[from, to) does not agree with the input's meaning: one
// of the start where the meaning says the end or the reverse ("new speed" for the speed before the
// burn), or one that only another quantity's meaning writes.
bool order_of_another_quantity(const ReadingState& s, size_t from, size_t to, const InputSpec& in);

// A word that ties a value to the subject of its clause: a statement's verb ("the eye has D1", "the
// source lies at ..."), "with", "at", "for", "as", and the participles before "as" or "at" ("given
// as", "located at"). Tested on the lower text.
bool is_link_word(std::string_view lower);
// Whether the folded word names a thing: one the pack's meanings say a quantity is of ("lens"), or
// one a question is about ("rocket").
bool is_thing_word(const ReadingState& s, const std::string& folded);
// Whether a word of a body or an instrument names a thing of the capability that holds the input's
// value: the input's own thing, what that thing is a part of, or either body of the orbit the input is of ("a planet orbits at
// a" of the orbital distance, "a telescope with f" of the telescope's focal length).
bool thing_word_holds_input(const ReadingState& s, const std::string& folded, const InputSpec& in);
// A word of tokens[from, to) that names another quantity than the input by the one test of naming
// (words_name_input), with or without their head ("neutral" of "neutral hydrogen density" for the
// total density, a label, a word of time of another quantity), a thing the map of things makes
// another's, or a link between two of the meaning's words that it does not write. That word, or the
// words of the label.
std::optional<std::string> described_word_of_another_quantity(const ReadingState& s, size_t from, size_t to,
                                                              const InputSpec& in, bool head = true);

// The words right before tokens[k] (a number, or the name of an assigned value) when they name
// another quantity than the input: a word of another input's or a result's meaning that is none of
// the input's ("neutral hydrogen density 1e20 m^-3" for the total density of hydrogen nuclei). The
// first of those words, and the doubt that names them beside the value as written.
struct WordsOfAnotherQuantity {
  size_t from;
  std::string doubt;
};
std::optional<WordsOfAnotherQuantity> words_of_another_quantity(const ReadingState& s, size_t k, std::string_view value,
                                                               const InputSpec& in);
// The doubt about words before or after (`where`) a value as written that name another quantity than
// the input: "the words 'W' before V name another quantity than SYMBOL, the MEANING".
std::string another_quantity_doubt(std::string_view words, std::string_view where, std::string_view value,
                                   const InputSpec& in);

// The words that bound or limit the value whose name (or number) is at tokens[k], among the words
// that lead to it from its clause's start ("a black hole of over M = 10 Msun", "up to Rp = 2 Rjup",
// "just under T = 9940 K"): their range, from the first of them up to tokens[k]. A word the
// capability's texts write beside its neighbour ("time since periapsis") or that follows a word of
// its results ("the separation between ra1 = ...") is no bound. Nothing when no word bounds it.
std::optional<std::pair<size_t, size_t>> limit_words_before(const ReadingState& s, size_t k, const InputSpec& in);

// The comparative right after the number at tokens[k] and its unit (`span` tokens), or after one
// word more ("0.5 magnitude brighter", "2 times fainter"): the number states a difference. The end
// of the words that say so; nothing otherwise.
std::optional<size_t> difference_after_number(const ReadingState& s, size_t k, size_t span);
// The doubt about the words tokens[from, to) that speak of an optional input the question leaves unread:
// "'W' speaks of SYMBOL, the MEANING, which the question leaves at its default: write SYMBOL = ...".
std::string default_doubt(const ReadingState& s, size_t from, size_t to, const InputSpec& in);
// The doubt about a percentage written for an input on a logarithmic scale ("A = 20%" for an
// extinction in magnitudes); nothing for any other input.
std::optional<std::string> percent_on_logarithmic_scale(const InputSpec& in, std::string_view written);

// The clauses that ask for a result in a bare noun phrase ("dec = 20 deg, lat = 50 deg, lower
// culmination", "...; mass of star 2"): after every value or a sentence of their own, with no value
// (a label is none), no relation and no input's symbol, outside the title and the asking sentence,
// their words naming a result better than an input, or as well but by its head; and not of the
// head of the value just stated ("m = 10.3, magnitude above the atmosphere" relabels m instead).
std::vector<std::pair<size_t, size_t>> asked_clauses(const ReadingState& s);
// The asked output that the question's asking words name better than the target: the words of the
// asked clause and of the asking sentence. One output named best becomes the target; two named
// alike make the reading doubtful, and it says true.
bool read_asked_words_target(ReadingState& s);
// A head alone that names a kind of quantity ("What is the time?"), where several results of the capability
// are of that kind, by their kind, the unit they are given in or their head (the hour angle at setting in
// hours, the time above the horizon), names them alike: the reading is doubtful, naming two of them. Whether it is.
bool read_bare_kind_target(ReadingState& s);
// A head in the plural asked of two things ("the masses of the two stars", "both stars' masses") asks for the
// result of each of the labelled things, not their sum: the result of the first ("mass of star 1"), which
// the answer shows first, the second's beside it.
void read_each_of_two_asked(ReadingState& s);
// A label alone in a clause after the values ("..., a2 = 13.4 au, star 2") asks for the one result of the
// thing it labels, where the capability gives one (the mass of star 2).
void read_label_clause(ReadingState& s);
// A clause that states no value, outside the title, the asking sentence and the asked clause, and
// holds a word of an input's or a result's meaning or a symbol ("dec = 20 deg, the latitude, ...",
// "n is the electron density.") relabels or redefines a value: the reading is doubtful. A clause of
// the capability's own name or of choice words says nothing of a value.
void read_relabelling_clauses(ReadingState& s);

 inline constexpr uint8_t kAskedSide = 2;
// The asked phrase of the question: from where it asks (a request verb, or a sentence's start) over
// the words that ask, name a result or the capability, or a unit a result is asked in, up to the
// last word that asks or names; across the sides of a ratio or difference it asks ("the flux ratio
// of the first object to the second"). A thing, a value or its name ends it. One flag per token.
std::vector<uint8_t> asked_phrase_flags(const ReadingState& s);
// Every word of a value's stretch of its sentence describes the value it is tied to: a word that
// names another quantity refuses the value, which is then not read.
void read_value_stretches(ReadingState& s);
// A value whose stretch holds a word that no role took, or that a doubt named, is not put in the
// form as its input's value, unless the question writes it with its symbol ("d = 100 pc"): the form
// keeps that, and the doubts say why the reading is not answered. A word that negates it drops it
// whatever.
void drop_values_with_doubted_stretches(ReadingState& s);
// Whether a word of time or order, or a label, among tokens[from, to) names another input's thing ("for
// the first orbit", "orbit 1 has" of the final orbit's radius).
bool names_another_inputs_thing(const ReadingState& s, size_t from, size_t to, const InputSpec& in);
// Whether the lower-case word is one of the words of the input's kind ("number" of "number_density").
bool is_kind_word(const InputSpec& in, std::string_view w);
// Leaves the input's value out of the form: a required one is then needed, in the capability's order.
void leave_out_input(ReadingState& s, const InputSpec& in);
// Makes the input needed, in the capability's order: a required one left out, or an optional one whose
// default the words contradict.
void need_input(ReadingState& s, const InputSpec& in);

// Two values joined by "or" ("d = 100 pc or A = 1", "D1 = 200 mm or D2 = 7 mm") are alternatives, and
// neither is read: the reading is doubtful.
void read_alternatives(ReadingState& s);

// The output the reading targets; nothing for none.
const OutputSpec* target_output(const ReadingState& s);
// Whether the question says every significant word of the quantity a result's meaning names, its
// unit left out ("Einstein radius" of "Einstein radius in the lens plane").
bool says_quantity(const ReadingState& s, const OutputSpec& out);
// Whether a result is given in a unit the question asks for: its own, or, for a result the pack gives
// in no unit, its kind's SI unit ("in radians" of an angle).
bool given_in_asked_unit(const ReadingState& s, const OutputSpec& out);
// A unit the question asks its result in ("in arcsec"): the one result given in it becomes the
// target; a unit that no result is given in and that is of another kind than the target's makes the
// reading doubtful, as do two results given in it.
void read_asked_unit_target(ReadingState& s);

// A ratio or difference asked in one direction ("the flux ratio of the second object to the
// first") that its quantity's meaning writes the other way round ("flux ratio F1/F2") is not
// answered: the reading is doubtful.
void read_asked_direction(ReadingState& s);

// A word the reader knows as something other than a name: a fixed word, a symbol, a unit, a word
// of the capability's texts, a thing word or a word that says what a question is about.
bool known_word(const ReadingState& s, const Token& w);
// Reads the structure of the question's sentences into s.sentence; gives proper names and the words
// that link its parts their roles.
void read_sentence_structure(ReadingState& s);
// The value whose tokens hold tokens[token]; nothing when none does.
const PlacedValue* placed_value(const ReadingState& s, size_t token);
// The thing a thing of the sentence is: itself, or what a pronoun stands for, through the pronouns that
// stand for that in turn; kNoThing for a pronoun that stands for none.
size_t thing_referred_to(const SentenceStructure& st, size_t thing);
// The thing that owns a value, a pronoun's own thing for a pronoun; nothing when none does.
const SentenceThing* owner_of(const ReadingState& s, const PlacedValue& p);
// The words after the value whose tokens hold tokens[token] that say something of it, from
// tokens[from] on ("m = 10.4 at the zenith", "d = 100 pc or farther"); nothing when none do.
std::optional<std::pair<size_t, size_t>> value_words_after(const ReadingState& s, size_t token, size_t from);
// Whether the words from tokens[from] lead to the next value of the clause, and say nothing of the
// value whose tokens hold tokens[token] ("n = 1e7 m^-3 in a field of B = 10 nT").
bool leads_to_next_value(const ReadingState& s, size_t token, size_t from);
// Whether tokens[j] leads to where the capability's subject goes, an orbit or a transfer, not to what is
// asked about: a "to", "toward" or "towards" ("the departure burn to Mars"), or a "for" after a word of
// going ("bound for Mars").
bool leads_to_destination(const ReadingState& s, size_t j);
// Where the words from tokens[j] name a destination of the capability's subject: a particle ("out",
// "back") or none, a "to" that leads to where it goes, and the thing there ("out to Neptune", "to the
// Moon"); the token after that thing, or nothing.
std::optional<size_t> destination_end(const ReadingState& s, size_t j);
// A word of a link that relates one thing to another ("around", "seen", "lensing"), tested on the lower text.
bool is_relating_link_word(std::string_view lower);
// A word that stands for a thing named before it ("it", "its", "the former", "the other"), tested on the
// lower text.
bool is_pronoun_word(std::string_view lower);
// "which", "that", "who", "whose": a clause that says something of the thing before it.
bool is_relative_pronoun(std::string_view lower);
// Whether tokens[j] begins a link that relates one thing to another ("around a star", "orbits it",
// "in front of the source"); "around 5 pc" is an approximation.
bool links_two_things_at(std::span<const Token> t, size_t j);
// Whether the owner the sentence gives the value whose tokens hold tokens[token] is a thing word of
// the capability's thing the input belongs to ("it has a radius of 1 Rjup", it being the planet: the
// planet radius); and of that thing, not the other input's (not the star's radius).
bool owner_named_by(const ReadingState& s, size_t token, const InputSpec& in);
bool owner_tells_apart(const ReadingState& s, size_t token, const InputSpec& in, const InputSpec& other);
// The capability's thing an input belongs to; kNoCapabilityThing for one of no thing (a date).
size_t input_thing(const ReadingState& s, const InputSpec& in);
// Whether the input is a body's own quantity, which any body has ("radius of the star", "mass of the
// central body"), and its symbol does not name its thing ("T_star" does).
bool of_a_body(const ReadingState& s, const InputSpec& in);
// The sort of a thing of the sentence: its thing word's; Unknown for a name.
ThingSort sentence_thing_sort(const ReadingState& s, const SentenceThing& x);
// The words that tie a value to its owner, as a doubt quotes them: from its owner through its link
// to its naming words ("a rocket, with", "the probe, of mass"); an owner named before them is quoted
// apart ("the planet ... has").
std::string tie_words(const ReadingState& s, const PlacedValue& p, size_t naming_end);
// Maps the question's things onto the capability's things, one to one: a thing whose values belong
// to two things of the capability, or whose sort or link fits none, has those values refused; two
// things that can only be one thing of the capability make the reading doubtful.
void map_question_things(ReadingState& s);
// Whether a word is a planet's letter after its star's name ("HD 209458 b"): one lower-case letter
// from b on; a capital is a star's component ("Sirius B").
bool is_planet_letter(std::string_view raw);
// One flag per token of a thing the map places on the capability's thing by what the question says of
// it ("the angular size of Mars", "in a plasma"): what the capability speaks of, whatever word names
// it. Its thing word or name alone, save all the words of a thing a link relates another to ("lensing
// a background quasar"): a word that describes it otherwise ("an eccentric orbit") is not flagged.
std::vector<uint8_t> placed_thing_words(const ReadingState& s);
// The first word after the title's first "of" ("Absolute magnitude of a star:"), where it has one:
// what the title asks about.
std::optional<size_t> title_of(const ReadingState& s);
// A thing that words describing a value name, where the map of things makes it a thing that cannot
// hold the value ("the mass of the source" said of the lens's mass), or where the input's meaning
// relates its quantity to that thing without making it the thing's ("the detector's number of
// pixels" for the number across the detector): its word. Nothing before the map has read the
// question's things.
std::optional<std::string> thing_of_another_value(const ReadingState& s, size_t from, size_t to, const InputSpec& in);
// Whether the thing word `folded` stands in tokens[from, to) before a link to another thing, and the map
// gives the value of the input after them to a thing of a known sort that may hold it: the link's subject
// is not what the value is of ("a planet orbiting Vega, with M_star = ...").
bool link_subject_of_value_held_rightly(const ReadingState& s, size_t from, size_t to, const InputSpec& in,
                                        std::string_view folded);
// Whether the words after a value, tokens[words.first, words.second), name a thing that may own it:
// a link, a thing the input's capability thing (or a whole of it) may be, and a place or a thing the
// link relates it to ("jd = 2451545.0 for an observer in Sydney", "z = 2 in an open universe").
bool words_name_an_owner(const ReadingState& s, std::pair<size_t, size_t> words, const InputSpec& in);
// Things that belong to a body, or that a body is measured from, rather than being one ("orbit
// radius", "the speed after the burn", "pixel size", "azimuth from north"): a value of one may be
// owned by any body that has it. Tested on the folded word.
bool is_part_thing(std::string_view folded);
// A thing word of no particular kind: "object", "thing", "body". Tested on the folded word.
bool is_any_body(std::string_view folded);

// A time of day ("at 9 PM", "21 UT", "at noon") states no value: the reading is doubtful, and where
// the capability has an input for the hour the doubt says how to write it ("write hour = 21").
void read_times_of_day(ReadingState& s);
// A word of a time of day or of the present ("noon", "today", "now"), tested on the lower text.
bool is_time_word(std::string_view lower);
// A word of a species of particle ("electron", "helium", "ion"), tested on the folded word.
bool is_species_word(std::string_view folded);
// A species of particle that a choice left at its default does not offer ("helium nuclei"), or other than
// the one an input's meaning names ("Helium plasma" for a proton number density); a thing placed in front
// of what is seen where the capability has no lens ("behind the Coalsack Nebula"), of an extinction left
// unread; and a place a departure goes to ("to Mars") where the speed left after the escape is unread: the
// reading is doubtful, and the doubt names the input they speak of.
void read_situation_words(ReadingState& s);

// The words of tokens[from, to) as the one test of naming reads them (words_name_quantity): the head of
// their first noun group (none when `head` is false, or when they open with a word that relates them),
// their qualifiers, things and labels. A fixed word, a proper name, a choice's word, a unit and a word
// that says what the question is about qualify nothing; a word of time or order does.
NamingWords naming_words(const ReadingState& s, size_t from, size_t to, bool head = true);
// The index of an input among the capability's quantities.
size_t quantity_of_input(const ReadingState& s, const InputSpec& in);
// The one test: whether the words of tokens[from, to) name the input (words_name_quantity).
QuantityNaming words_name_input(const ReadingState& s, size_t from, size_t to, const InputSpec& in, bool head = true);

// An approximation after a value ("d = 100 pc or so", "more or less") reads as "about" before it does,
// and a source ("according to Gaia", "(Hipparcos, 1997)") says where a value was found: neither is a
// value, nor changes one.
void read_approximations_and_sources(ReadingState& s);
// Explicit assignments: "m = 0.141", "d: 7.68 pc", "theta ≈ 31 arcmin", "mode = circular".
void read_assignments(ReadingState& s);
// An input assigned more than once keeps the value that the words give the thing asked about, where
// exactly one is; else none. The doubt names every value. After the map of things.
void keep_value_given_twice(ReadingState& s);
// Stated lists: list tokens, and runs of three or more numbers joined by "," and "and".
void read_lists(ReadingState& s);
// Stated numbers, placed by the words that name them.
void read_numbers(ReadingState& s);

}  // namespace zu::reading
