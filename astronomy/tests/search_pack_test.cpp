// Search and documented questions over the model pack that the program carries.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ask/ask_search.h"
#include "astronomy/model.h"
#include "pack/pack.h"

namespace zu {
namespace {

// The pack embedded in the program, with the model's solver, as the desktop searches it.
const ModelPack& shipped_pack() { return astronomy::astronomy_model(); }

// The span points into the caller's vector, so that vector must be a named variable that outlives
// it; a temporary would leave the span dangling.
std::span<const Token> after_lead_in(const std::vector<Token>& tokens) {
  const TokenRange r = strip_lead_in(tokens);
  return std::span<const Token>(tokens).subspan(r.start, r.end - r.start);
}

TEST(ShippedPackSearch, IndexHoldsEveryProcedureAndForm) {
  const ModelPack& pack = shipped_pack();
  const auto index = ask_index_for_model(pack);
  // The count 67 is written again in the weight formula below and is built into by_df, so a change
  // in the number of procedures changes all three.
  ASSERT_EQ(index->docs.size(), 67u);
  for (const SearchDoc& doc : index->docs) EXPECT_EQ(doc.kind, "procedure") << doc.key;
  EXPECT_EQ(index->documented_examples.size(), pack.forms.size());
  EXPECT_EQ(pack.forms.size(), 311u);

  // Term weights ln(1 + 67 / df), df counted here from the documents' fields.
  std::map<std::string, int> df;
  // A document's fields are merged into one set first, so a term that stands in several fields of
  // a document still counts once for it and df never exceeds 67.
  for (const SearchDoc& doc : index->docs) {
    StringSet terms;
    for (const DocField& f : doc.fields) terms.insert(f.term_set.begin(), f.term_set.end());
    for (const auto& t : terms) ++df[t];
  }
  ASSERT_EQ(df.size(), index->vocabulary.size());
  // Indexed by df: ln(1 + 67/1) = ln 68 = 4.2195077 and ln(1 + 67/2) = ln 34.5 = 3.5409594. Slot 0
  // is filler, since a counted term has df of at least 1.
  const float by_df[] = {0.0f, 4.2195077f, 3.5409594f};
  for (const auto& [term, n] : df) {
    // The comparison is exact, so precision matters: the quotient and sum are floats, the
    // logarithm is a double, and the result is rounded back to float.
    const float expected = float(std::log(double(1.0f + 67.0f / float(n))));
    EXPECT_EQ(index->term_weights.at(term), expected) << term;
    if (n <= 2) {
      EXPECT_EQ(index->term_weights.at(term), by_df[n]) << term;
    }
  }

  // Starting at the first document keeps the pointer valid when the key is absent; the key
  // assertion after the loop then stops the test.
  const auto* am = &index->docs[0];
  for (const auto& doc : index->docs)
    if (doc.key == "absolute_magnitude") am = &doc;
  ASSERT_EQ(am->key, "absolute_magnitude");
  const Procedure& p = *find_procedure(pack, "absolute_magnitude");
  EXPECT_EQ(am->topic, p.topic);
  EXPECT_TRUE(am->fields[2].term_set.empty());  // no keywords
  EXPECT_EQ(am->fields[1].term_set, (StringSet{"absolute", "magnitude"}));
  // The extra one is the method text, which comes last, after the templates and questions.
  ASSERT_EQ(am->snippet_texts.size(), p.templates.size() + p.questions.size() + 1);
  EXPECT_EQ(am->snippet_texts.front(), p.templates.front());
  EXPECT_EQ(am->snippet_texts.back(), p.method);
  EXPECT_EQ(am->fallback_snippet, p.method);
}

TEST(ShippedPackSearch, EveryFormThatStatesItsInputsReadsThem) {
  const ModelPack& pack = shipped_pack();
  const auto index = ask_index_for_model(pack);
  ASSERT_EQ(index->documented_examples.size(), pack.forms.size());
  size_t with_inputs = 0, checks_read = 0, checks = 0;
  for (size_t k = 0; k < pack.forms.size(); ++k) {
    const JsonValue& form = pack.forms[k];
    const DocumentedExample& example = index->documented_examples[k];
    const std::string& q = form.find("q")->as_string();
    EXPECT_EQ(example.outcome, form.find("outcome")->as_string()) << q;
    const JsonValue* key = form.find("key");
    EXPECT_EQ(example.key, key == nullptr ? "" : key->as_string()) << q;
    // A form without a key has only its outcome and empty key compared, as there are no inputs to
    // read.
    if (key == nullptr) continue;
    ++with_inputs;

    const auto tokens = tokenize_question(q);
    const auto read = match_documented_example(example, after_lead_in(tokens));
    ASSERT_TRUE(read.has_value()) << q;
    const JsonValue& inputs = *form.find("inputs");
    // Equal counts, with each read name then looked up among the stated inputs, also catch a
    // stated input that was not read.
    ASSERT_EQ(read->size(), inputs.members().size()) << q;
    for (const auto& [name, value] : *read) {
      const JsonValue* stated = inputs.find(name);
      ASSERT_NE(stated, nullptr) << q << " " << name;
      EXPECT_TRUE(json_values_equal(given_to_json(value), *stated))
          << q << ": " << name << " read as " << json_write(given_to_json(value));
    }

    // Every rephrasing is read by its form, to the rephrasing's own inputs.
    const JsonValue* form_checks = form.find("checks");
    if (form_checks == nullptr) continue;
    for (const JsonValue& check : form_checks->items()) {
      ++checks;
      const auto check_tokens = tokenize_question(check.find("q")->as_string());
      const auto check_read = match_documented_example(example, after_lead_in(check_tokens));
      EXPECT_TRUE(check_read.has_value()) << check.find("q")->as_string();
      // A rephrasing that fails to read is reported and passed over, so the rest still run;
      // checks_read then falls short of checks.
      if (!check_read) continue;
      ++checks_read;
      for (const auto& [name, value] : *check_read)
        EXPECT_TRUE(
            input_values_equal(given_to_json(value), *check.find("inputs")->find(name), false))
            << check.find("q")->as_string() << ": " << name;
    }
  }
  // That is 244 of the 311 forms, leaving 67 without a key.
  EXPECT_EQ(with_inputs, 177u + 67u);  // the answered and the refused forms
  EXPECT_EQ(checks_read, checks);
}

TEST(ShippedPackSearch, EachNameRanksItsCapabilityFirst) {
  const ModelPack& pack = shipped_pack();
  for (const Procedure& p : pack.procedures) {
    // With a limit of 1, the single hit returned is the top-ranked one.
    const auto hits = json_read(ranked_search(pack, p.name, 1));
    ASSERT_TRUE(hits.ok()) << p.name;
    ASSERT_EQ(hits.value().items().size(), 1u) << p.name;
    EXPECT_EQ(hits.value().items()[0].find("key")->as_string(), p.key) << p.name;
  }
  // A general word need only bring back one hit; which capability it is stays open.
  const auto energy = json_read(ranked_search(pack, "energy", 1));
  ASSERT_TRUE(energy.ok());
  EXPECT_EQ(energy.value().items().size(), 1u);
}

}  // namespace
}  // namespace zu
