#include "ask/ask_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/siphash.h"
#include "base/unicode.h"

namespace zu {
namespace {

// Matches as "term weight" pairs, weights widened to double.
std::vector<std::pair<std::string, double>> expanded(std::vector<std::string> vocabulary,
                                                     const char* word, bool typing) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& m : expand_query_word(vocabulary, word, typing))
    out.push_back({m.term, m.weight});
  return out;
}

using Matches = std::vector<std::pair<std::string, double>>;
constexpr double kPrefixTyping = 0.8500000238418579;
constexpr double kPrefix = 0.699999988079071;
constexpr double kNear = 0.6499999761581421;

TEST(ExpandQueryWord, ShortWordsMatchExactlyOrByPrefix) {
  for (bool typing : {false, true})
    EXPECT_EQ(expanded({"x", "xray"}, "x", typing), (Matches{{"x", 1.0}})) << typing;
  EXPECT_EQ(expanded({"li", "light", "line"}, "li", true),
            (Matches{{"li", 1.0}, {"light", kPrefixTyping}, {"line", kPrefixTyping}}));
  EXPECT_EQ(expanded({"li", "light", "line"}, "li", false), (Matches{{"li", 1.0}}));
  EXPECT_EQ(expanded({"luminosity", "lux"}, "lum", false), (Matches{{"luminosity", kPrefix}}));
  // Three letters get no edit distance: "lux" is one substitution away but does not match.
  EXPECT_EQ(expanded({"lux"}, "lum", true), (Matches{}));
  EXPECT_EQ(expanded({}, "mass", true), (Matches{}));
}

TEST(ExpandQueryWord, LongerWordsAlsoMatchByEditDistance) {
  EXPECT_EQ(expanded({"sta", "star", "stars", "start", "state"}, "stat", false),
            (Matches{{"state", kPrefix}, {"sta", kNear}, {"star", kNear}, {"start", kNear}}));
  EXPECT_EQ(expanded({"plant"}, "planet", false), (Matches{{"plant", kNear}}));
  EXPECT_EQ(expanded({"temperature", "temperatures"}, "temprature", false),
            (Matches{{"temperature", kNear}, {"temperatures", 0.5}}));
  // The allowed distance is 1 below 7 characters: a 6-character word never reaches a term two
  // characters longer, while a 7-character word may.
  EXPECT_EQ(expanded({"abcdefgh"}, "bcdefg", false), (Matches{}));
  EXPECT_EQ(expanded({"abcdefghi"}, "bcdefgh", false), (Matches{{"abcdefghi", 0.5}}));
  // Only the first 40 characters are compared: distance 0 without being a prefix.
  const std::string base(40, 'a');
  EXPECT_EQ(expanded({base + "c"}, (base + "b").c_str(), false), (Matches{{base + "c", kNear}}));
  // Code points, not bytes: "é" for "e" is one substitution.
  EXPECT_EQ(expanded({"caf\u00E9s"}, "cafes", false), (Matches{{"caf\u00E9s", kNear}}));
}

TEST(ExpandQueryWord, KeepsTheFortyBestByWeightThenTerm) {
  // 30 prefix matches (0.7) and 20 one-letter substitutions (0.65), listed out of order.
  std::vector<std::string> vocabulary;
  for (int i = 29; i >= 0; --i) vocabulary.push_back("abcd" + std::to_string(100 + i));
  for (int i = 19; i >= 0; --i) vocabulary.push_back(std::string("abc") + char('e' + i));
  const auto m = expand_query_word(vocabulary, "abcd", false);
  ASSERT_EQ(m.size(), 40u);
  EXPECT_EQ(m[0].term, "abcd100");
  EXPECT_EQ(m[29].term, "abcd129");
  EXPECT_EQ(m[30].term, "abce");
  EXPECT_EQ(m[39].term, "abcn");
  EXPECT_EQ(m[30].weight, 0.65f);
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

ModelPack load_pack(std::string_view text) {
  auto pack = load_model_pack(text);
  EXPECT_TRUE(pack.ok()) << (pack.ok() ? "" : pack.error().message);
  return pack.ok() ? std::move(pack).value() : ModelPack{};
}

// Two procedures over four words: "absolute" (df 1), "magnitude" (df 2), "star" and "flux"
// (df 1). With N = 2 a term in one document weighs ln 3 and one in both ln 2.
constexpr std::string_view kTwoProcedures = R"json({
  "model": "tiny", "version": "1", "kinds": {"length": {"dim": ["0", "1"], "unit": "m"}},
  "relations": [],
  "procedures": [
    {"key": "star_flux", "name": "Star flux", "method": "flux from magnitude", "native": true},
    {"key": "absolute_magnitude", "name": "Absolute magnitude", "native": true}
  ]
})json";

// A richer pack for the index's fields, signatures and snippets.
constexpr std::string_view kIndexPack = R"json({
  "model": "index", "version": "2",
  "kinds": {"length": {"dim": ["0", "1"], "unit": "m"}},
  "relations": [{
    "key": "ohms_law", "name": "Ohm's law", "equation": "V = I R", "family": "",
    "symbols": {"V": {"kind": "voltage", "desc": "potential difference"},
                "I": {"kind": "electric_current", "desc": "current"}},
    "order": ["V", "I"], "forms": {}, "residual_terms": [], "residual_bounded": [],
    "examples": ["Ohm's law: I = 2 A"], "assumptions": ["ideal resistor"]
  }],
  "procedures": [
    {"key": "absolute_magnitude", "name": "Absolute magnitude", "native": true,
     "topic": "distances and magnitudes / absolute magnitude", "keywords": [],
     "method": "M = m - 5 log10(d / 10 pc) - A",
     "templates": ["Absolute magnitude: m = 0.03, d = 7.68 pc", "Absolute magnitude: m = 12.5, d = 2.4 kpc"],
     "questions": ["Absolute magnitude: m = 6.5"],
     "inputs": [
       {"symbol": "m", "kind": "number", "meaning": "apparent magnitude", "type": "number"},
       {"symbol": "d", "kind": "length", "meaning": "distance (pc, ly, m ...)", "type": "number"},
       {"symbol": "A", "kind": "number", "meaning": "extinction", "type": "number", "required": false}],
     "outputs": [{"symbol": "M", "kind": "number", "meaning": "absolute magnitude"}]},
    {"key": "distance_modulus", "name": "Distance modulus", "native": true, "topic": "",
     "method": "mu = 5 log10(d / 10 pc), the distance modulus",
     "inputs": [
       {"symbol": "D", "kind": "length", "meaning": "distance"},
       {"symbol": "m", "kind": "number", "meaning": "apparent magnitude", "type": ""}]},
    {"key": "of_the", "name": "Of the", "native": true, "method": "stars_and_dust thermal"}
  ],
  "forms": [
    {"q": "Absolute magnitude: m = 0.03, d = 7.68 pc", "outcome": "SOLVED",
     "key": "absolute_magnitude", "inputs": {"d": "2.36980038258537e+17 m", "m": 0.03}},
    {"q": "no key", "outcome": "SOLVED", "inputs": {}},
    {"q": "Absolute magnitude:", "outcome": "NEEDS_INPUT"}
  ]
})json";

std::vector<std::string> sorted_set(const StringSet& set) {
  std::vector<std::string> out(set.begin(), set.end());
  std::sort(out.begin(), out.end());
  return out;
}

using Words = std::vector<std::string>;

TEST(SearchIndex, DocumentsFieldsAndSnippets) {
  const ModelPack pack = load_pack(kIndexPack);
  const AskIndex index = build_ask_index(pack);
  ASSERT_EQ(index.docs.size(), 4u);

  const SearchDoc& ohm = index.docs[0];  // relations come first
  EXPECT_EQ(ohm.key, "ohms_law");
  EXPECT_EQ(ohm.kind, "formula");
  EXPECT_EQ(ohm.topic, "formulas");
  ASSERT_EQ(ohm.fields.size(), 6u);
  EXPECT_EQ(sorted_set(ohm.fields[0].term_set), (Words{"law", "ohm"}));  // "Ohm's" without "'"
  EXPECT_EQ(sorted_set(ohm.fields[1].term_set), (Words{"law", "ohm"}));  // "ohms law", folded
  EXPECT_TRUE(ohm.fields[2].term_set.empty());
  EXPECT_EQ(sorted_set(ohm.fields[3].term_set),
            (Words{"current", "difference", "electric", "potential", "voltage"}));
  EXPECT_EQ(ohm.fields[5].weight, 0.7f);
  EXPECT_EQ(ohm.snippet_texts, (Words{"Ohm's law: I = 2 A", "V = I R"}));
  EXPECT_EQ(ohm.fallback_snippet, "V = I R");

  const SearchDoc& am = index.docs[1];
  EXPECT_EQ(am.kind, "procedure");
  EXPECT_EQ(am.topic, "distances and magnitudes / absolute magnitude");
  ASSERT_EQ(am.fields.size(), 7u);
  const float weights[] = {4.0f, 3.5f, 3.0f, 2.0f, 1.5f, 1.0f, 0.7f};
  for (size_t f = 0; f < 7; ++f) EXPECT_EQ(am.fields[f].weight, weights[f]) << f;
  EXPECT_TRUE(am.fields[2].term_set.empty());  // no keywords
  EXPECT_EQ(sorted_set(am.fields[4].term_set), (Words{"absolute", "apparent", "distance",
                                                      "extinction", "ly", "m", "magnitude", "pc"}));
  EXPECT_EQ(am.snippet_texts,
            (Words{"Absolute magnitude: m = 0.03, d = 7.68 pc",
                   "Absolute magnitude: m = 12.5, d = 2.4 kpc", "Absolute magnitude: m = 6.5",
                   "M = m - 5 log10(d / 10 pc) - A"}));
  EXPECT_EQ(am.fallback_snippet, "M = m - 5 log10(d / 10 pc) - A");

  EXPECT_EQ(index.docs[2].topic, "other");
  EXPECT_TRUE(index.docs[2].fields[3].term_set.empty());
  EXPECT_EQ(index.docs[3].topic, "other");
  // "stars_and_dust" keeps its underscores in the method: one word.
  EXPECT_EQ(sorted_set(index.docs[3].fields[6].term_set), (Words{"stars_and_dust", "thermal"}));

  // Forms that compile, in pack order; the one without a key is left out.
  ASSERT_EQ(index.documented_examples.size(), 2u);
  EXPECT_EQ(index.documented_examples[0].key, "absolute_magnitude");
  EXPECT_EQ(index.documented_examples[1].outcome, "NEEDS_INPUT");
}

TEST(SearchIndex, TermWeightsVocabularyAndKeyTerms) {
  const ModelPack pack = load_pack(kIndexPack);
  const AskIndex index = build_ask_index(pack);
  EXPECT_TRUE(std::is_sorted(index.vocabulary.begin(), index.vocabulary.end()));
  EXPECT_EQ(std::adjacent_find(index.vocabulary.begin(), index.vocabulary.end()),
            index.vocabulary.end());
  EXPECT_EQ(index.term_weights.size(), index.vocabulary.size());
  // N = 4: ln(1 + 4/1), ln(1 + 4/2), ln(1 + 4/3) in single precision.
  EXPECT_EQ(index.term_weights.at("ohm"), 1.6094379f);
  // "modulus" is in the name, the key and the method of one document: df 1, not 3.
  EXPECT_EQ(index.term_weights.at("modulus"), 1.6094379f);
  EXPECT_EQ(index.term_weights.at("magnitude"), 1.0986123f);  // two documents
  EXPECT_EQ(index.term_weights.at("distance"), 1.0986123f);
  EXPECT_EQ(index.term_weights.at("pc"), 1.0986123f);

  EXPECT_EQ(index.key_terms[1].words, (Words{"absolute", "magnitude"}));
  EXPECT_EQ(index.key_terms[1].total_weight, 1.6094379f + 1.0986123f);
  // "Of the" has no content words: no key terms, a total of negative zero.
  EXPECT_TRUE(index.key_terms[3].words.empty());
  EXPECT_EQ(index.key_terms[3].total_weight, 0.0f);
  EXPECT_TRUE(std::signbit(index.key_terms[3].total_weight));

  EXPECT_EQ(sorted_set(index.input_symbols), (Words{"a", "d", "i", "m", "v"}));
}

TEST(SearchIndex, InputSignatures) {
  const ModelPack pack = load_pack(kIndexPack);
  using Sig = InputSignature;
  EXPECT_EQ(input_type_kind_pairs(pack.procedures[0].inputs, true),
            (Sig{{"number", "length"}, {"number", "number"}}));
  EXPECT_EQ(input_type_kind_pairs(pack.procedures[0].inputs, false),
            (Sig{{"number", "length"}, {"number", "number"}, {"number", "number"}}));

  const AskIndex index = build_ask_index(pack);
  // distance_modulus has the same required pairs (its empty type reads as "number").
  const Sig required = {{"number", "length"}, {"number", "number"}};
  ASSERT_TRUE(index.signatures.count(required));
  EXPECT_EQ(index.signatures.at(required), (Words{"absolute_magnitude", "distance_modulus"}));
  const Sig full = {{"number", "length"}, {"number", "number"}, {"number", "number"}, {"*", "all"}};
  EXPECT_EQ(index.signatures.at(full), (Words{"absolute_magnitude"}));
  EXPECT_EQ(index.signatures.at(Sig{{"number", "length"}, {"number", "number"}, {"*", "all"}}),
            (Words{"distance_modulus"}));
  EXPECT_EQ(index.signatures.at(Sig{}), (Words{"of_the"}));
  EXPECT_EQ(index.signatures.at(Sig{{"*", "all"}}), (Words{"of_the"}));
  EXPECT_EQ(index.signatures.size(), 5u);  // relations are not entered
}

// Plain Levenshtein distance over code points, the whole table.
size_t levenshtein(const std::u32string& a, const std::u32string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
  return d[a.size()][b.size()];
}

TEST(SearchIndex, ExpansionOverTheIndexAgreesWithPlainEditDistance) {
  const Words terms = {"temperature", "temperatures", "luminosity", "luminous", "radius",
                       "radial",      "magnitude",    "magnetic",   "planet",   "plant",
                       "planetary",   "\u00E9clat",   "\u00E9tat",  "density",  "destiny",
                       "distance",    "instance"};
  std::string method;
  for (const auto& t : terms) method += t + " ";
  const ModelPack pack = load_pack(R"json({"kinds": {}, "relations": [], "procedures": [
    {"key": "k", "name": "n", "method": ")json" +
                                   method + R"json("}]})json");
  const AskIndex index = build_ask_index(pack);
  ASSERT_EQ(index.vocabulary.size(), terms.size() + 1);  // and "n"

  // Words one or two edits away from the terms, and unrelated ones.
  Words words = {"temprature", "luminosty", "radias",   "magnetude", "plnt",       "etat",
                 "\u00E9tats", "densty",    "distnace", "zzzz",      "tamperatura"};
  for (const auto& t : terms) {
    words.push_back(t.substr(1));
    words.push_back(t.substr(0, t.size() - 2) + "xy");
  }
  for (const auto& w : words) {
    const auto via_index = expand_query_word(index, w, false);
    const auto plain = expand_query_word(index.vocabulary, w, false);
    ASSERT_EQ(via_index.size(), plain.size()) << w;
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(via_index[i].term, plain[i].term) << w;
      EXPECT_EQ(via_index[i].weight, plain[i].weight) << w;
    }
    // Every term that is neither equal nor an extension matches exactly when it is within
    // the allowed distance (1 below seven characters, else 2).
    const std::u32string a = utf8_to_u32(w);
    const size_t allowed = a.size() < 7 ? 1 : 2;
    for (const auto& term : index.vocabulary) {
      if (term == w || term.starts_with(w) || a.size() < 4) continue;
      const size_t d = levenshtein(a, utf8_to_u32(term));
      const auto found = std::find_if(plain.begin(), plain.end(),
                                      [&](const TermMatch& m) { return m.term == term; });
      if (d > allowed) {
        EXPECT_EQ(found, plain.end()) << w << " / " << term;
      } else {
        ASSERT_NE(found, plain.end()) << w << " / " << term;
        EXPECT_EQ(found->weight, d < 2 ? 0.65f : 0.5f) << w << " / " << term;
      }
    }
  }
}

TEST(SearchIndex, EmptyPackGivesAnEmptyIndex) {
  const ModelPack pack = load_pack(R"json({"kinds": {}, "relations": []})json");
  const AskIndex index = build_ask_index(pack);
  EXPECT_TRUE(index.docs.empty());
  EXPECT_TRUE(index.vocabulary.empty());
  EXPECT_TRUE(index.signatures.empty());
  EXPECT_EQ(ranked_search_in(index, "energy", 60), "[]");
}

// ---------------------------------------------------------------------------------------------
// Index cache

TEST(IndexCache, FingerprintFollowsWhatShapesTheIndex) {
  const ModelPack base = load_pack(kIndexPack);
  const uint64_t f = ask_pack_fingerprint(base);
  auto changed = [&](auto change) {
    ModelPack p = load_pack(kIndexPack);
    change(p);
    return ask_pack_fingerprint(p);
  };
  EXPECT_EQ(changed([](ModelPack&) {}), f);
  EXPECT_NE(changed([](ModelPack& p) { p.procedures[1].templates.push_back("x"); }), f);
  EXPECT_NE(changed([](ModelPack& p) { p.procedures[1].inputs.pop_back(); }), f);
  EXPECT_NE(changed([](ModelPack& p) { p.procedures[0].name += " "; }), f);
  EXPECT_NE(changed([](ModelPack& p) { p.forms.pop_back(); }), f);
  EXPECT_NE(changed([](ModelPack& p) { p.version = "3"; }), f);
  EXPECT_NE(changed([](ModelPack& p) { p.relations[0].key = "ohm"; }), f);
  // Texts that are not hashed: the same fingerprint.
  EXPECT_EQ(changed([](ModelPack& p) { p.procedures[0].method = "other"; }), f);

  // The byte stream, hashed by hand: "m" 0xFF "v" 0xFF, no forms, no relations, no procedures.
  ModelPack tiny;
  tiny.model = "m";
  tiny.version = "v";
  EXPECT_EQ(ask_pack_fingerprint(tiny), siphash13(std::string("m\xffv\xff\0\0\0\0\0\0\0\0", 12)));
}

TEST(IndexCache, SharesOneIndexPerPack) {
  const ModelPack pack = load_pack(kTwoProcedures);
  const auto first = ask_index_for_model(pack);
  const auto second = ask_index_for_model(pack);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->docs.size(), 2u);
}

TEST(IndexCache, KeepsSixtyFourPacksAndDropsTheOldest) {
  std::vector<ModelPack> packs(65, load_pack(kTwoProcedures));
  AskIndexCache cache;
  std::vector<std::shared_ptr<const AskIndex>> held;
  for (size_t i = 0; i < 64; ++i) held.push_back(cache.index_for(packs[i]));
  EXPECT_EQ(cache.size(), 64u);
  EXPECT_EQ(cache.index_for(packs[0]).get(), held[0].get());  // a hit

  held.push_back(cache.index_for(packs[64]));  // the 65th pack evicts the oldest entry
  EXPECT_EQ(cache.size(), 64u);
  EXPECT_EQ(cache.index_for(packs[1]).get(), held[1].get());
  const auto rebuilt = cache.index_for(packs[0]);  // evicted: built again (evicting pack 1)
  EXPECT_NE(rebuilt.get(), held[0].get());
  EXPECT_NE(cache.index_for(packs[1]).get(), held[1].get());
  // The evicted index stays valid for its holder.
  EXPECT_EQ(ranked_search_in(*held[0], "flux", 1).substr(0, 19), R"([{"key":"star_flux")");

  // A changed pack at the same address is a new entry.
  EXPECT_EQ(cache.index_for(packs[64]).get(), held[64].get());
  packs[64].procedures[0].name = "Flux of a star";
  EXPECT_NE(cache.index_for(packs[64]).get(), held[64].get());
}

TEST(IndexCache, AFailedHolderTurnsTheCacheOff) {
  const ModelPack pack = load_pack(kTwoProcedures);
  AskIndexCache cache;
  const auto kept = cache.index_for(pack);
  EXPECT_THROW(cache.run_locked_for_testing([] { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  EXPECT_TRUE(cache.broken());
  const auto a = cache.index_for(pack);
  const auto b = cache.index_for(pack);
  EXPECT_NE(a.get(), kept.get());
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(a->docs.size(), 2u);
}

TEST(IndexCache, ConcurrentSearchesAgree) {
  const ModelPack pack = load_pack(kIndexPack);
  const std::string expected = ranked_search_in(build_ask_index(pack), "distance magnitude", 10);
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) results[t] = ranked_search(pack, "distance magnitude", 10);
    });
  for (auto& th : threads) th.join();
  for (const auto& r : results) EXPECT_EQ(r, expected);
}

// ---------------------------------------------------------------------------------------------
// Ranked search

TEST(RankedSearch, ScoresAsDerivedByHand) {
  const ModelPack pack = load_pack(kTwoProcedures);
  // "absolute magnitude", N = 2, ln 3 = 1.0986123 and ln 2 = 0.6931472 as floats:
  //   absolute_magnitude: name field 4.0 for both words: 4 ln 3 + 4 ln 2 = 7.167038;
  //     exact coverage 4.0 (both name words named exactly); key terms 3.0 * (1 + 1) / 2;
  //     the query is the key with "_" for " ": 10.0. Total 24.167038.
  //   star_flux: "magnitude" in its method (0.7): 0.7 ln 2 = 0.48520303; no bonus.
  EXPECT_EQ(ranked_search(pack, "absolute magnitude", 20),
            R"([{"key":"absolute_magnitude","name":"Absolute magnitude","kind":"procedure",)"
            R"("topic":"other","score":24.167,"snippet":""},)"
            R"({"key":"star_flux","name":"Star flux","kind":"procedure","topic":"other",)"
            R"("score":0.485,"snippet":"flux from magnitude"}])");
  // Case is folded for the key and name bonus; the limit cuts the list.
  EXPECT_EQ(ranked_search(pack, "Absolute Magnitude", 1),
            R"([{"key":"absolute_magnitude","name":"Absolute magnitude","kind":"procedure",)"
            R"("topic":"other","score":24.167,"snippet":""}])");
}

TEST(RankedSearch, EmptyAndStopWordQueriesFindNothing) {
  const ModelPack pack = load_pack(kIndexPack);
  for (const char* q : {"", "   ", "the of and ", "?!", "zzzz qqqq"})
    EXPECT_EQ(ranked_search(pack, q, 60), "[]") << q;
  EXPECT_EQ(ranked_search(pack, "magnitude", 0), "[]");
}

TEST(RankedSearch, OneHitHasTheSixKeysInOrder) {
  const ModelPack pack = load_pack(kIndexPack);
  const auto hits = json_read(ranked_search(pack, "distance", 1));
  ASSERT_TRUE(hits.ok());
  ASSERT_EQ(hits.value().items().size(), 1u);
  std::vector<std::string> keys;
  for (const auto& m : hits.value().items()[0].members()) keys.push_back(m.first);
  EXPECT_EQ(keys, (Words{"key", "name", "kind", "topic", "score", "snippet"}));
}

std::vector<std::string> list_words(const std::vector<std::vector<TermMatch>>& lists) {
  std::vector<std::string> out;
  for (const auto& list : lists) {
    std::string s;
    for (const auto& m : list)
      s += (s.empty() ? "" : ",") + m.term + ":" + format_hit_score(m.weight);
    out.push_back(s);
  }
  return out;
}

TEST(RankedSearch, QueryWordsAndTyping) {
  const ModelPack pack = load_pack(kIndexPack);
  const AskIndex index = build_ask_index(pack);
  // The last word is typed unless white space follows it.
  EXPECT_EQ(list_words(query_expansion_lists(index, "magni")), (Words{"magnitude:0.85"}));
  EXPECT_EQ(list_words(query_expansion_lists(index, "magni ")), (Words{"magnitude:0.7"}));
  // A stop word is expanded only while it is being typed.
  EXPECT_EQ(list_words(query_expansion_lists(index, "of the")), (Words{"thermal:0.85"}));
  EXPECT_TRUE(query_expansion_lists(index, "of the ").empty());
  EXPECT_EQ(list_words(query_expansion_lists(index, "zz")), (Words{""}));  // an empty list
  // Hyphenated words: the whole word, then its pieces of two bytes or more.
  EXPECT_EQ(query_expansion_lists(index, "main-sequence star").size(), 4u);
  EXPECT_EQ(query_expansion_lists(index, "x-ray ").size(), 2u);
  EXPECT_EQ(list_words(query_expansion_lists(index, "ohm-law ")),
            (Words{"", "ohm:1.0", "law:1.0"}));
  // Twelve words at most; the twelfth is the typed one.
  std::string thirteen;
  for (int i = 0; i < 12; ++i) thirteen += "zz ";
  EXPECT_EQ(query_expansion_lists(index, thirteen + "magni").size(), 12u);
  EXPECT_EQ(list_words(query_expansion_lists(index, thirteen.substr(3) + "magni zz")).back(),
            "magnitude:0.85");
}

TEST(RankedSearch, BonusesTiesAndSnippets) {
  // Two documents alike but for key, name and snippet texts.
  const std::string long160 = "Twin " + std::string(150, 'x') + " \u00E9\u00E9\u00E9\u00E9";
  const std::string long161 = long160 + "y";
  ASSERT_EQ(char_count(long160), 160u);
  const std::string pack_text = R"json({"kinds": {}, "relations": [], "procedures": [
    {"key": "b_twin", "name": "Twin", "templates": [")json" +
                                long161 + R"json("]},
    {"key": "a_twin", "name": "Twin", "templates": [")json" +
                                long160 + R"json("]},
    {"key": "wi", "name": "Wi", "method": "twin"}]})json";
  const ModelPack pack = load_pack(pack_text);
  const auto hits = json_read(ranked_search(pack, "twin ", 10));
  ASSERT_TRUE(hits.ok());
  const auto& items = hits.value().items();
  ASSERT_EQ(items.size(), 3u);
  // Equal scores: keys in ascending order, not pack order.
  EXPECT_EQ(items[0].find("key")->as_string(), "a_twin");
  EXPECT_EQ(items[1].find("key")->as_string(), "b_twin");
  EXPECT_EQ(items[0].find("score")->number_text(), items[1].find("score")->number_text());
  EXPECT_EQ(items[0].find("snippet")->as_string(), long160);
  EXPECT_EQ(items[1].find("snippet")->as_string(), long160 + "\u2026");

  // The key bonus (10.0) against the name bonus (3.0, only from three characters on).
  auto score_of = [&](std::string_view query, std::string_view key) {
    const auto r = json_read(ranked_search(pack, query, 10));
    for (const auto& hit : r.value().items())
      if (hit.find("key")->as_string() == key) return std::stod(hit.find("score")->number_text());
    return -1.0;
  };
  EXPECT_NEAR(score_of("A twin", "a_twin") - score_of("A twin", "b_twin"), 10.0, 2e-3);
  // "twi" and "tw" both reach "twin" as typed (0.85); only the three characters gain the name.
  EXPECT_NEAR(score_of("twi", "a_twin") - score_of("tw", "a_twin"), 3.0, 2e-3);
  EXPECT_GT(score_of("wi", "wi"), 10.0);  // the key bonus has no length limit
}

TEST(RankedSearch, ScoreText) {
  EXPECT_EQ(format_hit_score(1.23456f), "1.235");
  EXPECT_EQ(format_hit_score(2.0005f), "2.0");  // 2.000499963760376 as a double
  EXPECT_EQ(format_hit_score(14.0f), "14.0");
  EXPECT_EQ(format_hit_score(0.125f), "0.125");
  EXPECT_EQ(format_hit_score(0.0625f), "0.063");  // half away from zero
  EXPECT_EQ(format_hit_score(INFINITY), "null");
  EXPECT_EQ(format_hit_score(NAN), "null");
}

}  // namespace
}  // namespace zu
