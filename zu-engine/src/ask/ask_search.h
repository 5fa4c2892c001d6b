// Capability search: query word expansion, document scoring, ranked search, and a pack's search index with its cache.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/ask_examples.h"
#include "ask/ask_read_quantity.h"
#include "ask/ask_things.h"
#include "ask/ask_tokens.h"
#include "pack/pack.h"
#include "zu/engine.h"

namespace zu {

// ---------------------------------------------------------------------------------------------
// Query expansion

struct TermMatch {
  std::string term;
  float weight;  // 1.0 equal, 0.85 prefix while typing, 0.7 prefix, 0.65 / 0.5 edit distance
};

inline constexpr float kMatchExact = 1.0f;
inline constexpr float kMatchPrefixTyping = 0.85f;
inline constexpr float kMatchPrefix = 0.7f;
inline constexpr float kMatchNear = 0.65f;  // edit distance 0 or 1
inline constexpr float kMatchFar = 0.5f;    // edit distance 2
inline constexpr size_t kMaxTermMatches = 40;
inline constexpr size_t kEditDistanceChars = 40;

// Best first (weight descending, then term in byte order), at most 40; `typing`: the last query word is being typed.
std::vector<TermMatch> expand_query_word(const std::vector<std::string>& vocabulary,
                                         std::string_view word, bool typing);

// ---------------------------------------------------------------------------------------------
// The pack's texts, read once with the index: rules read these, never the texts again.

// A text read once: its tokens, and their content words in order and as a set.
struct TextWords {
  std::vector<Token> tokens;
  std::vector<std::string> words;
  StringSet set;
};
TextWords text_words(std::string_view text);

// A thing a text labels with a number ("star 2", "the second star"): its folded word and its tokens.
struct ThingLabel {
  std::string thing;
  int number;
  size_t from, to;
};

// An input's or a result's texts as the reader reads them (reading::texts_of gives the capability's).
struct QuantityTexts {
  TextWords meaning;  // as written
  TextWords plain;    // without its notes (meaning_without_notes)
  TextWords naming;   // the words that name its quantity (meaning_naming_text)
  TextWords kind;     // its kind, underscores as blanks
  std::optional<std::string> head, plain_head;  // quantity_head of the meaning, and of it without notes
  std::optional<std::string> last_word;         // meaning_head of the meaning
  std::vector<Token> unit_tokens;               // the unit its meaning without notes ends with ("in mag")
  std::vector<std::string> name_words;          // what names its quantity before a connector, head last
  std::vector<ThingLabel> labels;               // meaning_labels
  // meaning_word_set and quantity_word_set of the meaning and symbol, and meaning_word_set of its naming
  // words; own: quantity_word_set of those with its kind's words; name: meaning_and_symbol_words of them,
  // what an asked phrase names it by.
  StringSet meaning_set, quantity_set, naming_set, own_set, name_set;
  // meaning_and_symbol_words of the meaning, and that with its symbol's pieces.
  StringSet written_set, asked_set;
  std::string lower_symbol;  // its symbol lower-cased (to_lower_full)
};
QuantityTexts quantity_texts(std::string_view meaning, std::string_view symbol, std::string_view kind);

// ---------------------------------------------------------------------------------------------
// Search index

struct DocField {
  float weight;
  StringSet term_set;  // content words of the field's texts
};

inline constexpr std::string_view kDocProcedure = "procedure";
inline constexpr std::string_view kDocFormula = "formula";

// What an asked phrase is compared with per result: `words` (meaning with notes, symbol whole and in pieces),
// `plain` (meaning without notes), `ends` (last phrase word, symbol pieces), `heads` (what names its
// quantity), `name` (words before its qualifier), `things` (what it is of), `written` (meaning_and_symbol_words),
// `kind` (its kind's words); `quantity` and `unit`: the content words of quantity_of_meaning's two parts.
struct AskedOutputWords {
  StringSet words, plain, ends, heads, name, things, written, kind;
  std::vector<std::string> quantity, unit;
};
// A phrase the capability's name or a documented title is said by, with the connector before it ("from").
struct AskedNamePhrase {
  std::string opener;
  StringSet words;
};
struct AskedResultWords {
  std::vector<AskedOutputWords> outputs;
  StringSet all;
  // "connector word" pairs of input meanings no result or name phrase says ("after periapsis" of "time after
  // periapsis"): they ask a result at that time ("the true anomaly after periapsis").
  StringSet input_phrases;
  // A connector of a result's meaning with the word after ("at planet", "after burn"): whose or when it is.
  StringSet output_phrases;
  std::string name_head;
  bool name_plural = false;  // its name's head in the plural ("Cosmological distances")
  // Its names as noun phrases in lower case, before any connector: its name's, its bracketed second name's and
  // each documented title's ("hohmann transfer", "skin depth", "apsis speeds").
  std::vector<std::vector<std::string>> own_names;
  std::vector<AskedNamePhrase> name_phrases;
};

struct SearchDoc {
  std::string key;
  std::string name;
  std::string topic;
  std::vector<DocField> fields;
  std::vector<std::string> snippet_texts;
  std::string fallback_snippet;
  std::string_view kind;  // kDocProcedure or kDocFormula
  // Its name, topic, keywords and documented titles (before the ":"); a relation's name and family.
  StringSet naming_words;
  // What the closed reading gives a role: its texts' words and their adjectives' nouns, the LIMIT_WORDS and
  // COUNT_WORDS they write, their folded pairs side by side ("a b"), and its symbols in lower case.
  StringSet own_words;
  StringSet own_limit_words;
  StringSet own_pairs;
  // As "qualifier word": the word before ("orbital speed") or the bare noun after a preposition behind it
  // ("speed at periapsis"); and the words that have one.
  StringSet own_qualifiers;
  StringSet qualified_words;
  StringSet symbols;
  // Pieces written only inside a hyphenated word name nothing alone ("major axis" is no semi-major axis).
  std::vector<std::vector<std::string>> hyphen_words;
  StringSet hyphen_only_pieces;
  CapabilityThings things;
  // In declaration order, each input's and each result's texts; empty for a relation.
  std::vector<QuantityTexts> input_texts, output_texts;
  TextWords name_text;  // its name read in words
  // The words of its name that may tell it from a capability taking the same inputs; every input's and
  // result's quantity_word_set; the words naming its inputs' and its results' quantities (naming.set).
  StringSet sibling_words, quantity_words, input_naming_words, output_naming_words;
  // What an asked phrase may say of it (its naming words, topic and keywords), what a qualifier of one may
  // say (its name, keywords, meanings, results' symbols and units), and its results' units' words.
  StringSet asked_vocabulary, qualifier_vocabulary, unit_words;
  // The procedures taking the same inputs (capabilities_taking_same_inputs), itself among them.
  std::vector<std::string> sibling_keys;
  // Empty for a relation, as is `quantities`.
  AskedResultWords asked_result_words;
  CapabilityQuantities quantities;
  // The first quantity the Earth gives that its formula assumes an observer on the Earth for, as a doubt ends
  // it, and whether on its ground (observer_on_earth_of); none for a relation.
  std::optional<std::pair<std::string, bool>> observer_on_earth;
  // The folded words of its choice inputs' choices (choice_words), which every candidate looks words up in.
  StringSet choice_words;
  // Its results' units' words, every field's terms and its own words in one set (is_term looks a word up once).
  StringSet term_words;
};

// Its name, topic, keywords, documented titles, and its inputs' and outputs' meanings without notes.
std::vector<std::vector<Token>> procedure_own_texts(const Procedure& proc);
StringSet procedure_symbols(const Procedure& proc);
// Its name, family, documented questions, its symbols' descriptions and kinds with their labels' phrases,
// and the phrases of the pack's terms.
std::vector<std::vector<Token>> relation_own_texts(const ModelPack& pack, const Relation& relation);
StringSet relation_symbols(const Relation& relation);
SearchDoc procedure_doc(const Procedure& p);
// Read from the procedure's texts in its document: it depends on the capability alone (ask_read_situation.cpp).
std::optional<std::pair<std::string, bool>> observer_on_earth_of(const Procedure& p, const SearchDoc& texts);
// SUBJECT_WORDS that name nothing of the pack: no word of a meaning, no symbol, unit or choice.
StringSet subject_words_of_pack(const ModelPack& pack);
// The things meanings say their quantities are of ("body", "lens", "star"), none a quantity a meaning names.
StringSet thing_words_of_pack(const ModelPack& pack);
StringSet closed_words_of_pack(const ModelPack& pack);
void set_own_vocabulary(SearchDoc& doc, const std::vector<std::vector<Token>>& texts);

struct KeyTerms {
  std::vector<std::string> words;  // distinct content words of the name, in byte order
  float total_weight;              // sum of their term weights
};

using InputSignature = std::vector<std::pair<std::string, std::string>>;  // (type, kind) pairs

// Per-term tables so a search costs little per document: for each term the documents holding it with the
// largest weight of a field holding it (the best that term can score there).
struct TermPosting {
  uint32_t doc;
  float field_weight;
};
struct SearchTables {
  std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> term_ids;  // vocabulary
  std::vector<std::u32string> vocabulary_chars;    // by term id: its first 40 characters
  std::vector<uint64_t> vocabulary_masks;          // by term id: char_set_mask of those
  std::vector<float> weights;                      // by term id
  std::vector<std::vector<TermPosting>> postings;  // by term id, documents ascending
  std::vector<std::vector<int32_t>> key_term_ids;  // by document; -1 for a word without id
  std::vector<std::vector<std::vector<uint32_t>>> snippet_term_ids;  // by document, by text
  std::vector<std::string> lower_keys;                               // by document
  std::vector<std::string> lower_names;                              // by document
};

struct AskIndex {
  std::vector<SearchDoc> docs;          // relations first, then procedures, in pack order
  std::vector<std::string> vocabulary;  // every term of every field, byte order, distinct
  std::vector<DocumentedExample> documented_examples;
  std::vector<KeyTerms> key_terms;  // by document
  std::unordered_map<std::string, float, TextHash, std::equal_to<>> term_weights;
  StringSet input_symbols;  // lower-case input symbols of procedures and relations
  // Lower-case words the documented questions write right after a pure number ("m1 = 0 mag"): the number's.
  StringSet pure_number_words;
  StringSet subject_words;
  StringSet thing_words;
  // The folded words that may change what a capability computes, of the pack's texts: its capabilities' names,
  // keywords and documented titles, its inputs' and results' meanings, symbols and choices (closed_words_of_pack).
  StringSet closed_words;
  // Each head of the pack's quantities with the words that qualify the quantities it heads.
  PackQuantities quantities;
  // Every word a result of any procedure writes (each document's asked_result_words: written and plain).
  StringSet result_words;
  std::map<InputSignature, std::vector<std::string>> signatures;  // procedure keys, pack order
  // Each input's symbol and kind (input_taken_key) to the procedures taking it, by pack index.
  std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> input_takers;
  // Each documented title's content words joined by blanks, to its capability; to "" when two share it.
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> title_keys;
  SearchTables tables;
};

// The content words before the first ":" joined by blanks; nothing without a title or content word.
std::optional<std::string> title_text(std::span<const Token> tokens);
std::optional<std::string> titled_capability(const AskIndex& index, std::span<const Token> tokens);

AskIndex build_ask_index(const ModelPack& pack);
// The document of the pack's k-th procedure in the pack's index.
const SearchDoc& procedure_document(const ModelPack& pack, const AskIndex& index, size_t k);
// Sorted; only the required inputs when asked; "number" for an empty type.
InputSignature input_type_kind_pairs(const std::vector<InputSpec>& inputs, bool required_only);
// Its required inputs' pairs, and all its inputs' with ("*", "all").
std::array<InputSignature, 2> input_signatures(const std::vector<InputSpec>& inputs);
// The keys of the procedures taking the same inputs, by required types and kinds and by all, in the pack's order.
std::vector<std::string> capabilities_taking_same_inputs(const AskIndex& index, const std::vector<InputSpec>& inputs);
// An input's symbol and kind as one text: the values it takes.
std::string input_taken_key(const InputSpec& in);
// ln(1 + N / df) in single precision: the quotient and sum rounded to float, the logarithm taken in double.
float term_weight(size_t n_docs, uint32_t df);

// ---------------------------------------------------------------------------------------------
// Index cache

uint64_t ask_pack_fingerprint(const ModelPack& pack);

// Its terms were decoded once, when the index was built.
std::vector<TermMatch> expand_query_word(const AskIndex& index, std::string_view word, bool typing);

// Up to 64 indexes keyed by pack serial and fingerprint, oldest dropped first; locked only for lookup and
// store. A holder failing under the lock breaks it: every call then builds a fresh index, uncached.
class AskIndexCache {
 public:
  static constexpr size_t kCapacity = 64;

  std::shared_ptr<const AskIndex> index_for(const ModelPack& pack);
  size_t size() const;
  bool broken() const;
  // Runs f while holding the lock, as a failing holder would (tests only).
  void run_locked_for_testing(const std::function<void()>& f);

 private:
  struct Entry {
    uint64_t pack_serial;
    uint64_t fingerprint;
    std::shared_ptr<const AskIndex> index;
  };
  class Hold;

  mutable std::mutex mutex_;
  bool broken_ = false;
  std::deque<Entry> entries_;
};

// From the process-wide cache; never empty.
std::shared_ptr<const AskIndex> ask_index_for_model(const ModelPack& pack);

// ---------------------------------------------------------------------------------------------
// Ranked search

struct ScoredDoc {
  size_t doc;  // index into AskIndex::docs
  float score;
};

// Every document scoring above 0, one expansion list per query term; by score descending, then key.
std::vector<ScoredDoc> score_documents(const AskIndex& index,
                                       const std::vector<std::vector<TermMatch>>& lists);

inline constexpr size_t kQueryCharsRead = 200;
inline constexpr size_t kQueryWordsUsed = 12;
inline constexpr size_t kSnippetChars = 160;

// The first 12 words of the first 200 characters, stop words left out unless typed, and hyphen pieces.
std::vector<std::vector<TermMatch>> query_expansion_lists(const AskIndex& index,
                                                          std::string_view query);

// A hit's score rounded to 3 decimals ("1.235", "2.0"); "null" when not finite.
std::string format_hit_score(float score);

// ranked_search (zu/engine.h) over a given index rather than the cached one.
std::string ranked_search_in(const AskIndex& index, std::string_view query, size_t limit);

}  // namespace zu
