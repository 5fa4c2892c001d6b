// Capability search: expansion of query words over the index vocabulary, document scoring,
// the ranked search itself, the search index of a model pack and its process-wide cache.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

// One expansion of a query word to a vocabulary term.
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

// The vocabulary terms that a folded query word may stand for, best first (weight descending,
// then term in byte order), at most 40. `typing` marks the last word of a query still being
// typed.
std::vector<TermMatch> expand_query_word(const std::vector<std::string>& vocabulary,
                                         std::string_view word, bool typing);

// ---------------------------------------------------------------------------------------------
// Search index

struct DocField {
  float weight;
  StringSet term_set;  // content words of the field's texts
};

inline constexpr std::string_view kDocProcedure = "procedure";
inline constexpr std::string_view kDocFormula = "formula";

// What the asked phrase of a question is compared with for one procedure (asked_result_words).
// For each result: its words (its meaning's content words, notes included, its symbol whole and in
// pieces), those of its meaning without its notes, the words its meaning ends in (its last phrase
// word and its symbol's pieces), the heads it names its quantity by, the words of its name before
// its qualifier and the things it is of. Every result's words; the last phrase word of the
// capability's name; and the phrases its name and documented titles are said by, each with the
// connector before it ("from" of "from the distance modulus"; none for the first).
struct AskedOutputWords {
  StringSet words, plain, ends, heads, name, things;
};
struct AskedNamePhrase {
  std::string opener;
  StringSet words;
};
struct AskedResultWords {
  std::vector<AskedOutputWords> outputs;
  StringSet all;
  // The words of the inputs' meanings that no result and no phrase of the capability's name say, after
  // the connector the input's meaning writes before them, as "connector word" ("after periapsis" of
  // "time after periapsis"): the result at that time ("the true anomaly after periapsis").
  StringSet input_phrases;
  // Each connector of a result's meaning with the word after it ("at planet" of "stellar flux at the
  // planet", "after burn"): what the result is of, or when it is, by that connector.
  StringSet output_phrases;
  std::string name_head;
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
  // The content words that name the capability: its name, topic and keywords, and the titles
  // (before the ":") of its documented templates; a relation's name and family.
  StringSet naming_words;
  // What the closed reading of a question as this capability gives a role: the words of its own
  // texts (folded content words, with the nouns of their adjectives), the words that bound, order,
  // direct or count a value that those texts write (LIMIT_WORDS and COUNT_WORDS, stop words among
  // them), the folded words that stand side by side in them ("a b"), and its symbols in lower case.
  StringSet own_words;
  StringSet own_limit_words;
  StringSet own_pairs;
  // The qualifiers its texts give a word, as "qualifier word": the word before it ("orbital
  // speed") and the bare noun after a preposition behind it ("speed at periapsis"); and the words
  // that have one.
  StringSet own_qualifiers;
  StringSet qualified_words;
  StringSet symbols;
  // The folded pieces of each hyphenated word of its texts ("semi-major": semi, major), and the
  // pieces its texts write only inside such a word: alone in a question, such a piece names nothing
  // ("major axis" is no semi-major axis).
  std::vector<std::vector<std::string>> hyphen_words;
  StringSet hyphen_only_pieces;
  // The words that name each output of a procedure, in its order: its meaning's content words and
  // its symbol whole and in pieces.
  std::vector<StringSet> output_words;
  // Each output's meaning without its notes as content words with its symbol, and its head: what
  // an asked phrase names a result by.
  std::vector<StringSet> output_naming_words;
  std::vector<std::optional<std::string>> output_heads;
  // The things a procedure speaks of, and the thing each input and result belongs to.
  CapabilityThings things;
  // What an asked phrase is compared with; empty for a relation.
  AskedResultWords asked_result_words;
  // The words that name each of a procedure's inputs and results; empty for a relation.
  CapabilityQuantities quantities;
};

// A procedure's own texts, as tokens: its name, topic, keywords, the titles of its documented
// questions, and the meanings of its inputs and outputs without their notes (meaning_naming_text).
std::vector<std::vector<Token>> procedure_own_texts(const Procedure& proc);
StringSet procedure_symbols(const Procedure& proc);
std::vector<StringSet> procedure_output_words(const Procedure& proc);
// A relation's own texts: its name, family, documented questions, its symbols' descriptions and
// kinds with the labels phrases of their kinds and roles, and the phrases of the pack's terms.
std::vector<std::vector<Token>> relation_own_texts(const ModelPack& pack, const Relation& relation);
StringSet relation_symbols(const Relation& relation);
// A procedure's search document: its fields, its own words and symbols, the words of its results, its
// things and quantities.
SearchDoc procedure_doc(const Procedure& p);
// The words that say what a question is about (the reader's SUBJECT_WORDS) that name nothing of the
// pack: no word of an input's or a result's meaning, no symbol, unit or choice of it.
StringSet subject_words_of_pack(const ModelPack& pack);
// The things the pack's meanings say their quantities are of ("body", "lens", "telescope", "star"),
// none of them a quantity a meaning names.
StringSet thing_words_of_pack(const ModelPack& pack);
// Sets the document's own words, limit words and pairs from the tokens of its own texts.
void set_own_vocabulary(SearchDoc& doc, const std::vector<std::vector<Token>>& texts);

struct KeyTerms {
  std::vector<std::string> words;  // distinct content words of the name, in byte order
  float total_weight;              // sum of their term weights
};

using InputSignature = std::vector<std::pair<std::string, std::string>>;  // (type, kind) pairs

// Tables derived from the documents so that a search costs little per document: terms by
// number, and for each term the documents holding it with the largest weight of a field that
// holds it (the best a match of that term can score in the document).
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
  // The words the documented questions write right after a pure number they state ("m1 = 0 mag"):
  // in lower case, words that belong to that number.
  StringSet pure_number_words;
  // The words that say what a question is about and name nothing of the pack (subject_words_of_pack).
  StringSet subject_words;
  // The things the pack's meanings say a quantity is of (thing_words_of_pack).
  StringSet thing_words;
  // The heads of the pack's quantities, each with the words that qualify the quantities it heads.
  PackQuantities quantities;
  std::map<InputSignature, std::vector<std::string>> signatures;  // procedure keys, pack order
  // The titles (before the ":") of each capability's documented questions, as their content words
  // joined by blanks, to the capability they name; to the empty text when two capabilities share
  // a title.
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> title_keys;
  SearchTables tables;
};

// The content words of a question's title (the words before its first ":") joined by blanks;
// nothing when it has no title or the title no content word.
std::optional<std::string> title_text(std::span<const Token> tokens);
// The capability whose documented questions the question's title begins, or nothing.
std::optional<std::string> titled_capability(const AskIndex& index, std::span<const Token> tokens);

AskIndex build_ask_index(const ModelPack& pack);
// (type, kind) of the inputs (only the required ones when asked), sorted; "number" for an
// empty type.
InputSignature input_type_kind_pairs(const std::vector<InputSpec>& inputs, bool required_only);
// The signatures a procedure is found by: its required inputs' pairs, and all its inputs' with ("*", "all").
std::array<InputSignature, 2> input_signatures(const std::vector<InputSpec>& inputs);
// ln(1 + N / df) in single precision, the weight of a term that df of N documents hold: the quotient and
// the sum rounded to float, the logarithm taken in double and rounded to float.
float term_weight(size_t n_docs, uint32_t df);

// ---------------------------------------------------------------------------------------------
// Index cache

// SipHash-1-3 of the parts of a pack that shape its index.
uint64_t ask_pack_fingerprint(const ModelPack& pack);

// expand_query_word over the index's vocabulary (its terms decoded once, when the index was built).
std::vector<TermMatch> expand_query_word(const AskIndex& index, std::string_view word, bool typing);

// Up to 64 indexes keyed by the pack's serial and fingerprint, oldest dropped first. The lock is
// held only for lookup and store, never while an index is built. A holder that fails while
// holding the lock leaves the cache broken: from then on every call builds a fresh index and
// nothing is looked up or stored.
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

// The shared index of the pack, from the process-wide cache. Never empty.
std::shared_ptr<const AskIndex> ask_index_for_model(const ModelPack& pack);

// ---------------------------------------------------------------------------------------------
// Ranked search

struct ScoredDoc {
  size_t doc;  // index into AskIndex::docs
  float score;
};

// Every document scoring above 0 for the expansion lists (one list per query term), by score
// descending, then key ascending.
std::vector<ScoredDoc> score_documents(const AskIndex& index,
                                       const std::vector<std::vector<TermMatch>>& lists);

inline constexpr size_t kQueryCharsRead = 200;
inline constexpr size_t kQueryWordsUsed = 12;
inline constexpr size_t kSnippetChars = 160;

// The query's terms, each expanded over the vocabulary: the first 12 words of its first 200
// characters, stop words left out unless being typed, and the pieces of hyphenated words.
std::vector<std::vector<TermMatch>> query_expansion_lists(const AskIndex& index,
                                                          std::string_view query);

// A hit's score rounded to 3 decimals ("1.235", "2.0"); "null" when not finite.
std::string format_hit_score(float score);

// ranked_search (the engine's text entry, zu/engine.h) over a given index rather than the one
// that the process-wide cache holds for a pack.
std::string ranked_search_in(const AskIndex& index, std::string_view query, size_t limit);

}  // namespace zu
