/*
 * Builds a word index over a pack's relations and procedures and ranks those documents against a
 * query. Relations and procedures become SearchDocs held in one list, relations first; terms are
 * then weighted by rarity, and tables addressed by document or term number are filled for fast
 * lookup. At query time the words are expanded to vocabulary terms, the best weighted field per
 * word is summed for a document, name bonuses are added, and the hits are written as JSON. Built
 * indexes are kept in a mutex-guarded cache and handed out as shared pointers. The build runs in a
 * fixed order, because later steps read what earlier ones stored.
 */
#include "ask/ask_search.h"

#include "ask/ask_read.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

#include "base/siphash.h"
#include "base/texts.h"
#include "base/unicode.h"
#include "runtime/json.h"
#include "runtime/num.h"

namespace zu {
namespace {

// Levenshtein distance of a and b when at most k, else -1. Only cells within k of the diagonal are computed
// (any other exceeds k), and the scan stops at a row whose every cell exceeds k.
int bounded_edit_distance(std::u32string_view a, std::u32string_view b, int k) {
  // Large enough to lose to every real distance, yet small enough that adding 1 to it cannot
  // overflow an int.
  constexpr int kFar = 1 << 20;
  const int n = int(a.size()), m = int(b.size());
  // The distance is at least the difference in length, so this settles such pairs without filling
  // a row.
  if (std::abs(n - m) > k) return -1;
  // The rows are fixed stack buffers indexed up to m, so the texts must be no longer than
  // kEditDistanceChars; expand_over cuts both before calling.
  int rows[2][kEditDistanceChars + 2];
  int* prev = rows[0];
  int* cur = rows[1];
  for (int j = 0; j <= m; ++j) prev[j] = j <= k ? j : kFar;
  for (int i = 1; i <= n; ++i) {
    const int lo = std::max(1, i - k), hi = std::min(m, i + k);
    cur[0] = i;
    // The two rows are reused by swapping, so a cell outside the band still holds an older value.
    // The far marks on both sides of the band keep the minimum below from picking one up.
    if (lo > 1) cur[lo - 1] = kFar;
    // For i above k the start value i already exceeds k, so it cannot hold back the early stop
    // even though column 0 has left the band.
    int row_min = cur[0];
    for (int j = lo; j <= hi; ++j) {
      const int substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute});
      row_min = std::min(row_min, cur[j]);
    }
    // The next row's band reaches one column further right and reads this cell as its upper
    // neighbour.
    if (hi < m) cur[hi + 1] = kFar;
    // Row minima do not fall from one row to the next, so the final cell would exceed k as well.
    if (row_min > k) return -1;
    std::swap(prev, cur);
  }
  // The swap has put the last row in prev; for an empty a it is still the first row, where the
  // distance is m.
  return prev[m] <= k ? prev[m] : -1;
}

// Bit (c mod 64) set for every character c present: a cheap bound on edit distances.
uint64_t char_set_mask(std::u32string_view chars) {
  uint64_t mask = 0;
  // Characters 64 apart share a bit, as U+0061 and U+00A1 both set bit 33. Such a clash can only
  // make two masks look more alike, so the filter built on them rejects no term within the
  // distance.
  for (char32_t ch : chars) mask |= uint64_t(1) << (ch % 64);
  return mask;
}

// `decoded`, where given, holds the terms' first 40 characters decoded, with their character masks.
std::vector<TermMatch> expand_over(const std::vector<std::string>& vocabulary,
                                   const SearchTables* decoded, std::string_view word,
                                   bool typing) {
  // Each term is tried as an exact match, then as a longer term starting with the word, then as a
  // near spelling, and enters the list once at most. The length of the word decides how many of
  // these tests it gets.
  std::vector<TermMatch> matches;
  const size_t c = char_count(word);
  // Six characters allow one edit, seven allow two.
  const int max_distance = c < 7 ? 1 : 2;
  // Shorter words leave the loop before the spelling test, so nothing is decoded for them.
  const std::u32string a = c >= 4 ? utf8_to_u32(take_chars(word, kEditDistanceChars)) : std::u32string();
  const uint64_t a_mask = char_set_mask(a);
  std::u32string scratch;
  for (size_t t = 0; t < vocabulary.size(); ++t) {
    const std::string& term = vocabulary[t];
    if (term == word) {
      matches.push_back({term, kMatchExact});
      continue;
    }
    // A single character matches only a term equal to it; as a prefix it would reach far too much.
    if (c < 2) continue;
    if (term.starts_with(word)) {
      // A two-letter word is too short to stand for a longer term unless it is being typed.
      if (c == 2 && !typing) continue;
      matches.push_back({term, typing ? kMatchPrefixTyping : kMatchPrefix});
      continue;
    }
    // With under four characters, one edit would join unrelated words.
    if (c < 4) continue;
    if (decoded != nullptr &&
        std::popcount(a_mask ^ decoded->vocabulary_masks[t]) > 2 * max_distance)
      continue;  // each edit changes the set of characters present by two at most
    // Without tables each term is decoded here; with them the stored form is used by reference,
    // which spares a decoding per term and query.
    if (decoded == nullptr) scratch = utf8_to_u32(take_chars(term, kEditDistanceChars));
    const std::u32string& b = decoded != nullptr ? decoded->vocabulary_chars[t] : scratch;
    const int d = bounded_edit_distance(a, b, max_distance);
    if (d < 0) continue;
    // Distance 0 is possible here too, when two unequal texts differ only after the cut, and it
    // counts as near.
    matches.push_back({term, d < 2 ? kMatchNear : kMatchFar});
  }
  // The order is settled before the list is cut, so the strongest matches survive, and ties fall
  // by term, whatever the order of the vocabulary.
  std::stable_sort(matches.begin(), matches.end(), [](const TermMatch& x, const TermMatch& y) {
    if (x.weight != y.weight) return x.weight > y.weight;
    return x.term < y.term;
  });
  if (matches.size() > kMaxTermMatches) matches.resize(kMaxTermMatches);
  return matches;
}

}  // namespace

// Works on a bare list of terms, with no index built; the spelling test then decodes terms on each
// call.
std::vector<TermMatch> expand_query_word(const std::vector<std::string>& vocabulary,
                                         std::string_view word, bool typing) {
  return expand_over(vocabulary, nullptr, word, typing);
}

// Relies on the tables having been filled from this same vocabulary in the same order, since
// characters and masks are looked up by term position.
std::vector<TermMatch> expand_query_word(const AskIndex& index, std::string_view word,
                                         bool typing) {
  return expand_over(index.vocabulary, &index.tables, word, typing);
}

// =============================================================================================
// Search index

namespace {

// Copies the lists one after the other in argument order and keeps duplicates; the order matters
// where the result serves as snippet texts.
template <class... Lists>
std::vector<std::string> joined_lists(const Lists&... lists) {
  std::vector<std::string> out;
  (out.insert(out.end(), lists.begin(), lists.end()), ...);
  return out;
}

StringSet word_set_of(const std::vector<std::string>& texts) {
  StringSet set;
  for (const std::string& t : texts) string_set_extend(set, content_words(t));
  return set;
}

// A field holds a set, so a word repeated within it counts once. Where several fields of a
// document hold the same term, build_search_tables keeps only the largest weight.
void add_doc_field(std::vector<DocField>& fields, float weight, const std::vector<std::string>& texts) {
  fields.push_back({weight, word_set_of(texts)});
}

// A word in both the name (4.0) and an example (1.0) is scored at 4.0, not 5.0. The own vocabulary
// is not set here, as it needs the pack; add_documents does that next.
SearchDoc relation_doc(const Relation& r) {
  SearchDoc doc;
  doc.key = r.key;
  doc.name = r.name;
  doc.topic = r.family.empty() ? "formulas" : underscores_as_blanks(r.family);
  std::vector<std::string> symbol_texts;
  for (const RelationSymbol& s : r.symbols)
    symbol_texts.push_back(s.desc + " " + underscores_as_blanks(s.kind));
  add_doc_field(doc.fields, 4.0f, {r.name});
  add_doc_field(doc.fields, 3.5f, {underscores_as_blanks(r.key)});
  add_doc_field(doc.fields, 2.0f, {underscores_as_blanks(r.family)});
  add_doc_field(doc.fields, 1.5f, symbol_texts);
  add_doc_field(doc.fields, 1.0f, r.examples);
  add_doc_field(doc.fields, 0.7f, r.assumptions);
  // Examples come before the equation because snippet_of takes the first text that matches.
  doc.snippet_texts = joined_lists(r.examples, std::vector<std::string>{r.equation});
  doc.fallback_snippet = r.equation;
  doc.kind = kDocFormula;
  doc.naming_words = word_set_of({r.name, underscores_as_blanks(r.family)});
  doc.symbols = relation_symbols(r);
  return doc;
}

// Needs the documents, sorted vocabulary, term weights and key terms in place. A term's id is its
// position in the vocabulary, and the per-document lists are appended in document order, so
// changing either order afterwards would misalign the tables.
void build_search_tables(AskIndex& index) {
  SearchTables& t = index.tables;
  const size_t n_terms = index.vocabulary.size();
  t.weights.resize(n_terms);
  t.postings.resize(n_terms);
  for (uint32_t id = 0; id < n_terms; ++id) {
    t.term_ids.emplace(index.vocabulary[id], id);
    t.vocabulary_chars.push_back(utf8_to_u32(take_chars(index.vocabulary[id], kEditDistanceChars)));
    t.vocabulary_masks.push_back(char_set_mask(t.vocabulary_chars.back()));
    // The find is used unchecked because set_term_weights adds each term to the weights and the
    // vocabulary together.
    t.weights[id] = index.term_weights.find(index.vocabulary[id])->second;
  }
  auto id_of = [&](std::string_view term) -> int32_t {
    auto it = t.term_ids.find(term);
    return it == t.term_ids.end() ? -1 : int32_t(it->second);
  };
  for (uint32_t d = 0; d < index.docs.size(); ++d) {
    const SearchDoc& doc = index.docs[d];
    std::unordered_map<uint32_t, float> best;
    for (const DocField& f : doc.fields)
      for (const std::string& term : f.term_set) {
        // The vocabulary was collected from these same field sets, so the -1 for an unknown term
        // does not arise here. Changing the fields after the weights are set would break this.
        const uint32_t id = uint32_t(id_of(term));
        auto [it, fresh] = best.emplace(id, f.weight);
        if (!fresh) it->second = std::max(it->second, f.weight);
      }
    // The map's order is arbitrary, but it holds a term once per document, so each posting list
    // stays in rising document order without repeats.
    for (const auto& [id, weight] : best) t.postings[id].push_back({d, weight});

    std::vector<int32_t> key_ids;
    // An unknown word is kept as -1 rather than dropped, so the list's length still counts it when
    // the key-term bonus is averaged.
    for (const std::string& w : index.key_terms[d].words) key_ids.push_back(id_of(w));
    t.key_term_ids.push_back(std::move(key_ids));

    // One entry per snippet text, even when it has no known words, because snippet_of uses the
    // position to find the text again.
    std::vector<std::vector<uint32_t>> snippets;
    for (const std::string& text : doc.snippet_texts) {
      std::vector<uint32_t> ids;
      // Snippet texts may hold words of no field, such as those of a relation's equation; these
      // have no id and are skipped.
      for (const std::string& w : content_words(text))
        if (const int32_t id = id_of(w); id >= 0) ids.push_back(uint32_t(id));
      snippets.push_back(std::move(ids));
    }
    t.snippet_term_ids.push_back(std::move(snippets));
    t.lower_keys.push_back(to_lower_full(doc.key));
    t.lower_names.push_back(to_lower_full(doc.name));
  }
}

}  // namespace

// Tokens, words and set are derived one from the other, so they must be filled in this order.
TextWords text_words(std::string_view text) {
  TextWords t{tokenize_question(text), {}, {}};
  t.words = token_content_words(t.tokens);
  t.set = word_set(t.words);
  return t;
}

// Several sets are built from earlier ones: the naming words must be complete before they are
// copied, and the unit words before they are added to the qualifiers. The asked result words and
// sibling keys are left for build_ask_index, which has the facts of the whole pack.
SearchDoc procedure_doc(const Procedure& p) {
  SearchDoc doc;
  doc.key = p.key;
  doc.name = p.name;
  doc.topic = p.topic.empty() ? "other" : underscores_as_blanks(p.topic);
  std::vector<std::string> meanings;
  for (const InputSpec& in : p.inputs) meanings.push_back(in.meaning);
  for (const OutputSpec& out : p.outputs) meanings.push_back(out.meaning);
  add_doc_field(doc.fields, 4.0f, {p.name});
  add_doc_field(doc.fields, 3.5f, {underscores_as_blanks(p.key)});
  add_doc_field(doc.fields, 3.0f, p.keywords);
  add_doc_field(doc.fields, 2.0f, {underscores_as_blanks(p.topic)});
  add_doc_field(doc.fields, 1.5f, meanings);
  add_doc_field(doc.fields, 1.0f, joined_lists(p.templates, p.questions));
  add_doc_field(doc.fields, 0.7f, {p.method});
  doc.snippet_texts = joined_lists(p.templates, p.questions, std::vector<std::string>{p.method});
  doc.fallback_snippet = p.method;
  doc.kind = kDocProcedure;
  doc.naming_words = word_set_of(joined_lists(std::vector<std::string>{p.name, p.topic}, p.keywords));
  // A template that opens with a title also lends the title's words to the naming words; one
  // without a title adds nothing.
  for (const std::string& t : p.templates) {
    const std::vector<Token> tokens = tokenize_question(t);
    if (const std::optional<size_t> end = title_end(tokens))
      string_set_extend(doc.naming_words, token_content_words(std::span(tokens).first(*end)));
  }
  set_own_vocabulary(doc, procedure_own_texts(p));
  doc.symbols = procedure_symbols(p);
  doc.things = capability_things(p);
  for (const InputSpec& in : p.inputs) doc.input_texts.push_back(quantity_texts(in.meaning, in.symbol, in.kind));
  for (const OutputSpec& o : p.outputs) doc.output_texts.push_back(quantity_texts(o.meaning, o.symbol, o.kind));
  doc.name_text = text_words(p.name);
  // Both lists get the same treatment, and the address of the current list tells whether the
  // naming words go to the inputs or the outputs.
  for (const auto* texts : {&doc.input_texts, &doc.output_texts})
    for (const QuantityTexts& q : *texts) {
      doc.quantity_words.insert(q.quantity_set.begin(), q.quantity_set.end());
      StringSet& naming = texts == &doc.input_texts ? doc.input_naming_words : doc.output_naming_words;
      naming.insert(q.naming.set.begin(), q.naming.set.end());
    }
  // Words of one or two characters, hyphenated words and list nouns are left out. The loop
  // variable is a copy, so moving from it leaves name_text intact.
  for (std::string w : doc.name_text.words)
    if (char_count(w) > 2 && w.find('-') == std::string::npos && !is_list_noun(w)) doc.sibling_words.insert(std::move(w));
  // Taken after the template titles were added above, so it includes their words.
  doc.asked_vocabulary = doc.naming_words;
  doc.qualifier_vocabulary = word_set_of(joined_lists(std::vector<std::string>{p.name}, p.keywords));
  for (const std::string& text : joined_lists(std::vector<std::string>{p.topic}, p.keywords))
    string_set_extend(doc.asked_vocabulary, content_words(text));
  for (const OutputSpec& o : p.outputs) {
    doc.qualifier_vocabulary.merge(meaning_and_symbol_words(o.meaning, o.symbol));
    string_set_extend(doc.unit_words, content_words(o.unit));
  }
  for (const InputSpec& in : p.inputs) string_set_extend(doc.qualifier_vocabulary, content_words(in.meaning));
  // Has to follow the loop over the outputs, which fills the unit words.
  doc.qualifier_vocabulary.insert(doc.unit_words.begin(), doc.unit_words.end());
  doc.quantities = capability_quantities(p);
  doc.observer_on_earth = observer_on_earth_of(p, doc);
  for (const InputSpec& in : p.inputs)
    if (in.type == "choice"sv)
      for (const std::string& choice : in.choices)
        for (const std::string& w : choice_words(choice)) doc.choice_words.insert(normalize_word(w));
  return doc;
}

// The natural logarithm of 1 + n/df: among 100 documents a term found in one weighs about 4.62 and
// a term found in all about 0.69, so common terms still count. df must not be zero, which holds
// for counts taken from the documents.
float term_weight(size_t n_docs, uint32_t df) { return float(std::log(double(1.0f + float(n_docs) / float(df)))); }

// The first signature covers the required inputs, the second all of them. The extra pair sets the
// second kind apart, so that one procedure's full list is not matched with another's required
// list. It is appended after sorting and so stays last.
std::array<InputSignature, 2> input_signatures(const std::vector<InputSpec>& inputs) {
  InputSignature all = input_type_kind_pairs(inputs, false);
  all.emplace_back("*", "all");
  return {input_type_kind_pairs(inputs, true), std::move(all)};
}

// Sorting makes the result independent of the order in which inputs are declared. Duplicates stay,
// so two inputs of one type and kind differ from a single one. An empty type counts as "number".
InputSignature input_type_kind_pairs(const std::vector<InputSpec>& inputs, bool required_only) {
  InputSignature pairs;
  for (const InputSpec& in : inputs) {
    if (required_only && !in.required) continue;
    pairs.emplace_back(in.type.empty() ? "number" : in.type, in.kind);
  }
  std::stable_sort(pairs.begin(), pairs.end());
  return pairs;
}

// Gives the normal form used both for storing titles and for looking them up, so the two sides
// must keep sharing it. There is no title when no end is found or when only words without content
// come before it.
std::optional<std::string> title_text(std::span<const Token> tokens) {
  const std::optional<size_t> end = title_end(tokens);
  if (!end) return std::nullopt;
  const std::vector<std::string> words = token_content_words(tokens.first(*end));
  if (words.empty()) return std::nullopt;
  return join_texts(words, " ");
}

std::optional<std::string> titled_capability(const AskIndex& index, std::span<const Token> tokens) {
  auto titled = [&](const std::string& title) -> std::optional<std::string> {
    const auto it = index.title_keys.find(title);
    // An empty key is the mark add_title leaves on a title shared by different capabilities, so it
    // counts as not found.
    if (it == index.title_keys.end() || it->second.empty()) return std::nullopt;
    return it->second;
  };
  const std::optional<std::string> whole = title_text(tokens);
  if (!whole) return std::nullopt;
  if (std::optional<std::string> key = titled(*whole)) return key;
  // A title with words of what it is about ("Debye number of a red dwarf") is still that title.
  std::string named;
  // title_end can be dereferenced because title_text returned a value for the same tokens.
  for (const std::string& w : token_content_words(tokens.first(*title_end(tokens))))
    if (!index.subject_words.contains(w)) named += (named.empty() ? "" : " ") + w;
  // If nothing was dropped, the second lookup would only repeat the first; if everything was, no
  // title is left.
  if (named.empty() || named == *whole) return std::nullopt;
  return titled(named);
}

namespace {

// Joins the unit, field and own words, and therefore runs only after the own vocabulary has been
// set.
void set_term_words(SearchDoc& doc) {
  doc.term_words = doc.unit_words;
  for (const DocField& f : doc.fields) doc.term_words.insert(f.term_set.begin(), f.term_set.end());
  doc.term_words.insert(doc.own_words.begin(), doc.own_words.end());
}

// The documents: each relation's, with the words of its own texts, then each procedure's.
void add_documents(AskIndex& index, const ModelPack& pack) {
  // Relations go first, so procedure k sits at relations.size() + k; procedure_document and
  // build_ask_index count on that offset.
  for (const Relation& r : pack.relations) {
    index.docs.push_back(relation_doc(r));
    set_own_vocabulary(index.docs.back(), relation_own_texts(pack, r));
  }
  for (const Procedure& p : pack.procedures) index.docs.push_back(procedure_doc(p));
  for (SearchDoc& doc : index.docs) set_term_words(doc);
}

// Each term's weight by the number of documents that hold it; the vocabulary, sorted.
void set_term_weights(AskIndex& index) {
  std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> df;
  for (const SearchDoc& doc : index.docs) {
    // The fields are joined into one set first, so that a term in several fields of a document is
    // counted once for it.
    StringSet terms;
    for (const DocField& f : doc.fields) terms.insert(f.term_set.begin(), f.term_set.end());
    for (const std::string& term : terms) ++df[term];
  }
  const size_t n_docs = index.docs.empty() ? 1 : index.docs.size();
  for (const auto& [term, count] : df) {
    index.term_weights.emplace(term, term_weight(n_docs, count));
    index.vocabulary.push_back(term);
  }
  // The map yields its terms in no fixed order; sorting gives term ids that are the same on each
  // build.
  std::sort(index.vocabulary.begin(), index.vocabulary.end());
}

// The documented forms, and the words they write right after a pure number ("0 mag"): the number's.
void add_documented_examples(AskIndex& index, const ModelPack& pack) {
  // A form that does not compile to an example is passed over.
  for (const JsonValue& form : pack.forms)
    if (auto example = compile_documented_example(form, pack)) index.documented_examples.push_back(std::move(*example));
  for (const DocumentedExample& ex : index.documented_examples)
    for (const ExampleSlot& slot : ex.slots) {
      const SlotRead* read = std::get_if<SlotRead>(&slot.source);
      if (read == nullptr || !std::holds_alternative<ReadKind::PlainNumber>(read->kind.v)) continue;
      // Only the token directly after the number is looked at. It must be a word, not a stop word,
      // and not itself followed by a relation sign.
      const size_t w = read->token + 1;
      const std::span<const Token> t = ex.tokens;
      if (w < t.size() && t[w].kind == TokenKind::Word && !is_stop_word(t[w].lower) &&
          !(w + 1 < t.size() && is_relation_sign(t[w + 1])))
        index.pure_number_words.insert(t[w].lower);
    }
}

// Stores each name's distinct words and the sum of their weights, which score_documents divides
// by. A repeated word counts once in both.
void set_key_terms(AskIndex& index) {
  for (const SearchDoc& doc : index.docs) {
    std::vector<std::string> words = content_words(doc.name);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // Negative zero is the neutral start of a float sum. A name without content words keeps it,
    // and the test for a positive total then skips that document.
    float total = -0.0f;
    for (const std::string& w : words) {
      auto it = index.term_weights.find(w);
      total += it == index.term_weights.end() ? 0.0f : it->second;
    }
    index.key_terms.push_back({std::move(words), total});
  }
}

// A documented question's title names its capability; a title of two capabilities names none.
void add_title(AskIndex& index, const std::string& question, const std::string& key) {
  const std::optional<std::string> title = title_text(tokenize_question(question));
  if (!title) return;
  auto [it, fresh] = index.title_keys.emplace(*title, key);
  // Once cleared, the entry differs from every nonempty key, so later questions with this title
  // leave it cleared.
  if (!fresh && it->second != key) it->second.clear();
}

}  // namespace

// Both lookups check their bounds, and comparing the keys catches an index built from another pack
// whose sizes happen to fit.
const SearchDoc& procedure_document(const ModelPack& pack, const AskIndex& index, size_t k) {
  const SearchDoc& doc = index.docs.at(pack.relations.size() + k);
  if (doc.key != pack.procedures.at(k).key) internal_fault("the index is not the pack's");
  return doc;
}

// Term weights need the finished documents, key terms need the weights, and the asked result words
// need the thing words. The search tables come last, as they read the documents, weights and key
// terms.
AskIndex build_ask_index(const ModelPack& pack) {
  AskIndex index;
  add_documents(index, pack);
  set_term_weights(index);
  add_documented_examples(index, pack);
  for (const Relation& r : pack.relations)
    for (const RelationSymbol& s : r.symbols) index.input_symbols.insert(to_lower_full(s.name));
  for (const Procedure& p : pack.procedures)
    for (const InputSpec& in : p.inputs) index.input_symbols.insert(to_lower_full(in.symbol));
  index.subject_words = subject_words_of_pack(pack);
  index.thing_words = thing_words_of_pack(pack);
  index.closed_words = closed_words_of_pack(pack);
  index.quantities = pack_quantities(pack);
  for (size_t k = 0; k < pack.procedures.size(); ++k)
    index.docs[pack.relations.size() + k].asked_result_words =
        asked_result_words(pack.procedures[k], index.thing_words);
  for (const SearchDoc& doc : index.docs)
    for (const AskedOutputWords& o : doc.asked_result_words.outputs) {
      index.result_words.insert(o.written.begin(), o.written.end());
      index.result_words.insert(o.plain.begin(), o.plain.end());
    }
  set_key_terms(index);
  for (const Relation& r : pack.relations)
    for (const std::string& q : r.examples) add_title(index, q, r.key);
  for (const Procedure& p : pack.procedures)
    for (const auto* texts : {&p.templates, &p.questions})
      for (const std::string& q : *texts) add_title(index, q, p.key);
  // Each procedure is found by the kinds of its required inputs, and of all of them.
  for (const Procedure& p : pack.procedures)
    for (InputSignature& signature : input_signatures(p.inputs)) index.signatures[std::move(signature)].push_back(p.key);
  for (size_t k = 0; k < pack.procedures.size(); ++k)
    for (const InputSpec& in : pack.procedures[k].inputs)
      index.input_takers[input_taken_key(in)].push_back(uint32_t(k));
  // A separate loop, because the signatures of all procedures must be registered before any of
  // them can look up its siblings.
  for (size_t k = 0; k < pack.procedures.size(); ++k)
    index.docs[pack.relations.size() + k].sibling_keys = capabilities_taking_same_inputs(index, pack.procedures[k].inputs);
  build_search_tables(index);
  return index;
}

// Procedures with the same required inputs come first, then those with the same full list, each
// key once. For a procedure already in the index the result includes its own key.
std::vector<std::string> capabilities_taking_same_inputs(const AskIndex& index, const std::vector<InputSpec>& inputs) {
  std::vector<std::string> keys;
  for (const InputSignature& signature : input_signatures(inputs))
    if (const auto it = index.signatures.find(signature); it != index.signatures.end())
      for (const std::string& k : it->second)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}

// The separator keeps different pairs apart: without it, symbol "ab" with kind "c" would give the
// same key as "a" with "bc".
std::string input_taken_key(const InputSpec& in) { return in.symbol + '\x1f' + in.kind; }

// =============================================================================================
// Index cache

uint64_t ask_pack_fingerprint(const ModelPack& pack) {
  // For templates and inputs only the counts go in, not the contents, so editing a template's text
  // leaves the value unchanged. The cache compares the pack's serial as well.
  SipHasher13 h;
  // Each text ends in a byte no UTF-8 text holds, so that no two lists of texts hash alike.
  auto write_text = [&](std::string_view text) {
    h.write(text);
    h.write_byte(0xFF);
  };
  write_text(pack.model);
  write_text(pack.version);
  h.write_u64_le(pack.forms.size());
  for (const Relation& r : pack.relations) write_text(r.key);
  for (const Procedure& p : pack.procedures) {
    write_text(p.key);
    write_text(p.name);
    h.write_u64_le(p.templates.size());
    h.write_u64_le(p.inputs.size());
  }
  return h.finish();
}

// Holds the cache's lock; a holder left by an exception marks the cache broken.
class AskIndexCache::Hold {
 public:
  // Remembers how many exceptions are already in flight, so a holder created during unwinding is
  // not mistaken for a failed one: a count of 1 at both ends means no new exception.
  explicit Hold(AskIndexCache& cache)
      : cache_(cache), lock_(cache.mutex_), exceptions_(std::uncaught_exceptions()) {}
  // The body runs before the members are destroyed, so the lock is still held while broken_ is
  // written.
  ~Hold() {
    if (std::uncaught_exceptions() > exceptions_) cache_.broken_ = true;
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  AskIndexCache& cache_;
  std::lock_guard<std::mutex> lock_;
  int exceptions_;
};

// The lock is dropped during the build, so a slow build does not block other callers. Callers that
// miss at the same moment each build an index and add an entry.
std::shared_ptr<const AskIndex> AskIndexCache::index_for(const ModelPack& pack) {
  const uint64_t fingerprint = ask_pack_fingerprint(pack);
  {
    Hold hold(*this);
    if (!broken_) {
      for (const Entry& e : entries_)
        if (e.pack_serial == pack.serial.value() && e.fingerprint == fingerprint) return e.index;
    }
  }
  auto index = std::make_shared<const AskIndex>(build_ask_index(pack));
  Hold hold(*this);
  // A broken cache is neither read nor written, yet callers still get an index, built afresh on
  // each call.
  if (broken_) return index;
  // The entry added longest ago goes first, however recently it was used. Its index lives on while
  // a caller holds the shared pointer.
  if (entries_.size() >= kCapacity) entries_.pop_front();
  entries_.push_back({pack.serial.value(), fingerprint, index});
  return index;
}

size_t AskIndexCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

bool AskIndexCache::broken() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return broken_;
}

// An exception from f passes through the Hold and marks the cache broken. f must not call the
// cache's locking methods, since the mutex is not recursive.
void AskIndexCache::run_locked_for_testing(const std::function<void()>& f) {
  Hold hold(*this);
  f();
}

// One cache serves the whole process; the language makes the first construction of the static
// thread-safe.
std::shared_ptr<const AskIndex> ask_index_for_model(const ModelPack& pack) {
  static AskIndexCache cache;
  return cache.index_for(pack);
}

// =============================================================================================
// Scoring and ranked search

namespace {

// Equal scores fall back to the key, so the ranking does not depend on document order.
void sort_by_score_then_key(const AskIndex& index, std::vector<ScoredDoc>& scored) {
  std::stable_sort(scored.begin(), scored.end(), [&](const ScoredDoc& a, const ScoredDoc& b) {
    if (a.score != b.score) return a.score > b.score;
    return index.docs[a.doc].key < index.docs[b.doc].key;
  });
}

// The best weight with which any query term reached each vocabulary term; 0 where none did.
std::vector<float> reached_weights(const AskIndex& index, const std::vector<std::vector<TermMatch>>& lists) {
  const SearchTables& t = index.tables;
  std::vector<float> reached(index.vocabulary.size(), 0.0f);
  for (const auto& list : lists)
    for (const TermMatch& m : list)
      if (auto id = t.term_ids.find(m.term); id != t.term_ids.end())
        reached[id->second] = std::max(reached[id->second], m.weight);
  return reached;
}

}  // namespace

// Each list stands for one query word or word piece and adds only its best match in a document: if
// it reaches two terms there worth 6.0 and 2.0, the document gains 6.0. Different lists add up.
std::vector<ScoredDoc> score_documents(const AskIndex& index,
                                       const std::vector<std::vector<TermMatch>>& lists) {
  const size_t n = index.docs.size();
  if (n == 0 || lists.empty()) return {};
  const SearchTables& t = index.tables;
  std::vector<float> scores(n, 0.0f), best(n);
  for (const auto& list : lists) {
    if (list.empty()) continue;
    std::fill(best.begin(), best.end(), 0.0f);
    for (const TermMatch& m : list) {
      auto id = t.term_ids.find(m.term);
      if (id == t.term_ids.end()) continue;
      const float term_weight = t.weights[id->second];
      // The best field is the one of largest weight: the products are monotone in it.
      for (const TermPosting& p : t.postings[id->second]) {
        // For example, a name field of 4.0, a match weight of 0.5 and a term weight of 3.0 give
        // 6.0.
        const float value = (p.field_weight * m.weight) * term_weight;
        if (value > best[p.doc]) best[p.doc] = value;
      }
    }
    for (size_t d = 0; d < n; ++d) scores[d] += best[d];
  }

  std::vector<ScoredDoc> scored;
  // Documents without a match are dropped here, so the later bonuses can only reorder those that
  // remain.
  for (size_t d = 0; d < n; ++d)
    if (scores[d] > 0.0f) scored.push_back({d, scores[d]});
  sort_by_score_then_key(index, scored);

  // Exact-coverage bonus: up to 4.0 when the query names every content word of the name.
  const std::vector<float> reached = reached_weights(index, lists);
  if (std::any_of(reached.begin(), reached.end(), [](float w) { return w >= 1.0f; })) {
    for (ScoredDoc& s : scored) {
      const KeyTerms& k = index.key_terms[s.doc];
      if (!(k.total_weight > 0.0f)) continue;
      float sum = -0.0f;
      for (const int32_t id : t.key_term_ids[s.doc])
        if (id >= 0 && reached[id] >= 1.0f) sum += t.weights[id];
      // The share is measured by weight, not by count: if a name's words weigh 3 and 1 and only
      // the first is fully reached, the bonus is 3 * 4 / 4 = 3.0.
      s.score += (sum * 4.0f) / k.total_weight;
    }
    sort_by_score_then_key(index, scored);
  }
  return scored;
}

// Rounds to three decimals, so 2.34567 becomes 2.346. JSON has no infinity or NaN, hence null.
std::string format_hit_score(float score) {
  const double rounded = std::round(double(score) * 1000.0) / 1000.0;
  return std::isfinite(rounded) ? json_double_text(rounded) : "null";
}

namespace {

// The first snippet text that holds a term a query term reached, cut to 160 characters and "…".
std::string snippet_of(const AskIndex& index, size_t d, const std::vector<float>& reached) {
  const SearchDoc& doc = index.docs[d];
  // Stays in use when no snippet text holds a reached term, as when the match was in the name
  // alone.
  const std::string* text = &doc.fallback_snippet;
  const auto& per_text = index.tables.snippet_term_ids[d];
  for (size_t k = 0; k < per_text.size(); ++k) {
    if (std::any_of(per_text[k].begin(), per_text[k].end(),
                    [&](uint32_t id) { return reached[id] > 0.0f; })) {
      text = &doc.snippet_texts[k];
      break;
    }
  }
  if (char_count(*text) <= kSnippetChars) return *text;
  return take_chars(*text, kSnippetChars) + "\u2026";
}

bool ends_with_white_space(std::string_view text) {
  if (text.empty()) return false;
  // Steps back over UTF-8 continuation bytes to the start of the last character. A wide space such
  // as U+3000 takes three bytes and would not be recognised from its last one.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return is_white_space(utf8_next(text, i));
}

}  // namespace

std::vector<std::vector<TermMatch>> query_expansion_lists(const AskIndex& index,
                                                          std::string_view query) {
  const std::string q = take_chars(query, kQueryCharsRead);
  // Without white space at the end, the last word may be unfinished, so it gets the typing rules
  // of expand_over.
  const bool typing = !ends_with_white_space(q);
  std::vector<std::string> words;
  for (const Token& token : tokenize_question(q)) {
    if (token.kind != TokenKind::Word) continue;
    words.push_back(without_apostrophes(token.lower));
    if (words.size() == kQueryWordsUsed) break;
  }

  std::vector<std::vector<TermMatch>> lists;
  for (size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    const bool being_typed = typing && k + 1 == words.size();
    // An unfinished stop word may be the start of another term, as "the" is of "thermal", so it is
    // kept while being typed.
    if (is_stop_word(w) && !being_typed) continue;
    lists.push_back(expand_query_word(index, normalize_word(w), being_typed));
    if (w.find('-') == std::string::npos) continue;
    // The pieces are searched in addition to the whole word and each gets its own list, so a term
    // matching a piece adds to the score. They count as finished words even at the end of the
    // query.
    for (const std::string_view piece : hyphen_pieces(w))
      if (piece.size() >= 2)
        lists.push_back(expand_query_word(index, normalize_word(piece), false));
  }
  return lists;
}

std::string ranked_search(const ModelPack& pack, std::string_view query, size_t limit) {
  // Holding the shared pointer keeps the index alive if the cache evicts it during the search.
  const std::shared_ptr<const AskIndex> held = ask_index_for_model(pack);
  return ranked_search_in(*held, query, limit);
}

std::string ranked_search_in(const AskIndex& index, std::string_view query, size_t limit) {
  const SearchTables& t = index.tables;
  const std::string q = take_chars(query, kQueryCharsRead);
  const auto lists = query_expansion_lists(index, q);
  std::vector<ScoredDoc> scored = score_documents(index, lists);

  const std::vector<float> reached = reached_weights(index, lists);

  const std::string compare = to_lower_full(trim_white_space(q));
  std::string compare_as_key = compare;
  // Lets a query typed with blanks equal a key written with underscores.
  std::replace(compare_as_key.begin(), compare_as_key.end(), ' ', '_');
  const bool name_bonus_allowed = char_count(compare) >= 3;
  for (ScoredDoc& s : scored) {
    // Key-term bonus: up to 3.0 as the query reaches the words of the name.
    const auto& key_ids = t.key_term_ids[s.doc];
    if (!key_ids.empty()) {
      float sum = -0.0f;
      // Unlike the bonus in score_documents, this one ignores term weights and lets partial
      // matches count: one of two words reached at 1.0 gives 1 * 3 / 2 = 1.5.
      for (const int32_t id : key_ids) sum += id >= 0 ? reached[id] : 0.0f;
      s.score += (sum * 3.0f) / float(key_ids.size());
    }
    if (compare.empty()) continue;
    // The two bonuses exclude each other: a query equal to the key earns 10, otherwise one found
    // anywhere in the name earns 3. The length limit keeps one or two letters from matching inside
    // many names.
    if (compare_as_key == t.lower_keys[s.doc])
      s.score += 10.0f;
    else if (name_bonus_allowed && t.lower_names[s.doc].find(compare) != std::string::npos)
      s.score += 3.0f;
  }
  // The bonuses have changed the scores, so the order must be restored before the limit picks the
  // hits.
  sort_by_score_then_key(index, scored);

  std::string out = "[";
  // A limit of zero or no hits gives an empty array, "[]".
  const size_t count = std::min(limit, scored.size());
  for (size_t k = 0; k < count; ++k) {
    const SearchDoc& doc = index.docs[scored[k].doc];
    if (k > 0) out += ',';
    out += "{\"key\":";
    json_write_string(out, doc.key);
    out += ",\"name\":";
    json_write_string(out, doc.name);
    out += ",\"kind\":";
    json_write_string(out, doc.kind);
    out += ",\"topic\":";
    json_write_string(out, doc.topic);
    out += ",\"score\":";
    out += format_hit_score(scored[k].score);
    out += ",\"snippet\":";
    json_write_string(out, snippet_of(index, scored[k].doc, reached));
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace zu
