// The formula reading: the facts every relation shares, then one reading per relation hit.
#include <algorithm>

#include "ask/ask_examples.h"
#include "ask/ask_read.h"

namespace zu {

bool phrase_occurs(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  return std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end();
}

std::span<const JsonValue> pack_terms_list(const ModelPack& pack, std::string_view key) {
  const JsonValue* list = pack.terms.find(key);
  if (list == nullptr || !list->is_array()) return {};
  return list->items();
}

std::optional<std::string> json_text_member(const JsonValue& object, std::string_view key) {
  const JsonValue* m = object.find(key);
  if (m == nullptr || !m->is_string()) return std::nullopt;
  return m->as_string();
}

namespace {

constexpr size_t kPrefixPhraseBytes = 6;

// A long one-word phrase also occurs as the start of a word ("decelerat" in "decelerates").
bool occurs_or_begins_word(const std::vector<std::string>& phrase, const std::vector<std::string>& words) {
  if (phrase_occurs(phrase, words)) return true;
  if (phrase.size() != 1 || phrase[0].size() < kPrefixPhraseBytes) return false;
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(phrase[0]); });
}

void add_wording_reasons(const ModelPack& pack, QuestionFacts& facts) {
  auto reason = [&](const std::string& phrase) {
    facts.reasons.push_back("the wording '" + phrase + "' is not read by this reader");
  };
  for (const JsonValue& p : pack_terms_list(pack, "unsupported"))
    if (p.is_string() && phrase_occurs(choice_words(p.as_string()), facts.question_words)) reason(p.as_string());
  for (const std::string_view key : {"sign", "refine"})
    for (const JsonValue& p : pack_terms_list(pack, key))
      if (p.is_string() && occurs_or_begins_word(choice_words(p.as_string()), facts.question_words))
        reason(p.as_string());
}

void read_context_tags(const ModelPack& pack, QuestionFacts& facts) {
  for (const JsonValue& entry : pack_terms_list(pack, "context"))
    if (phrase_occurs(choice_words(json_text_member(entry, "phrase").value_or("")), facts.question_words))
      facts.situation_tags.insert(json_text_member(entry, "tag").value_or(""));
}

void read_stated_values(std::span<const Token> tokens, QuestionFacts& facts) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::List) {
      facts.reasons.push_back("a list of values");
      continue;
    }
    if (t.kind != TokenKind::Number) continue;
    if (i > 0 && tokens[i - 1].raw == "^"sv) continue;  // an exponent, not a value
    StatedValue v;
    size_t unit_tokens = 0;
    v.text = t.raw;
    if (const std::optional<UnitAfter> unit = read_unit_after(tokens, i)) {
      v.text += " " + unit->text;
      v.dims = unit->unit.dims;
      unit_tokens = unit->count;
    }
    v.context = value_context_words(tokens, i, unit_tokens);
    v.token = i;
    v.unit_tokens = unit_tokens;
    facts.stated_values.push_back(std::move(v));
    i += unit_tokens;
  }
}

void read_kind_tags(const ModelPack& pack, QuestionFacts& facts) {
  const JsonValue* kind_tags = pack.terms.find("kind_tags");
  if (kind_tags == nullptr || !kind_tags->is_object()) return;
  for (const auto& [kind_name, tag] : kind_tags->members()) {
    const QuantityKind* kind = pack.kinds.find(kind_name);
    if (kind == nullptr || is_dimensionless(kind->dim)) continue;
    const bool stated = std::any_of(facts.stated_values.begin(), facts.stated_values.end(),
                                    [&](const StatedValue& v) { return v.dims == kind->dim; });
    if (stated) facts.situation_tags.insert(tag.is_string() ? tag.as_string() : std::string());
  }
}

void add_state_reasons(const ModelPack& pack, QuestionFacts& facts) {
  for (const JsonValue& tag : pack_terms_list(pack, "role_default_tags"))
    if (facts.situation_tags.contains(tag.is_string() ? std::string_view(tag.as_string()) : std::string_view()))
      facts.reasons.push_back("the wording sets which state a stated quantity belongs to");
}

void read_asked_words(std::span<const Token> tokens, QuestionFacts& facts) {
  if (tokens.empty()) return;
  if (tokens[request_span(tokens).start].lower == "how"sv) facts.asked_words.push_back("how");
  for (const std::string& word : asked_phrase_words(tokens))
    for (const std::string_view piece : hyphen_pieces(word))
      if (!piece.empty()) facts.asked_words.emplace_back(piece);
  for (const std::string& w : facts.asked_words) {
    std::string n = normalize_word(w);
    if (!is_stop_word(n)) facts.asked_word_set.insert(std::move(n));
  }
}

// The longest labels phrase among the asked words names the asked quantity; two as long that differ: none.
void read_asked_quantity(const ModelPack& pack, QuestionFacts& facts) {
  std::vector<LabelRef> labels;
  for (const auto& [phrase, kr] : pack.labels) labels.push_back({phrase, kr.kind, kr.role});
  sort_label_refs(labels);

  const LabelRef* best = nullptr;
  std::vector<std::string> best_words;
  bool tie = false;
  for (const LabelRef& label : labels) {
    std::vector<std::string> words = choice_words(label.phrase);
    if (words.empty() || words.size() < best_words.size() || words.size() > facts.asked_words.size()) continue;
    if (!phrase_occurs(words, facts.asked_words)) continue;
    if (words.size() > best_words.size()) {
      best = &label;
      best_words = std::move(words);
      tie = false;
    } else if (label.kind != best->kind || label.role != best->role) {
      tie = true;
    }
  }
  if (best != nullptr && !tie) facts.asked_quantity = AskedQuantity{std::string(best->kind), std::string(best->role)};

  StringSet label_words;
  for (const std::string& w : best_words) label_words.insert(normalize_word(w));
  for (const std::string& w : facts.asked_word_set)
    if (w != "how"sv && !label_words.contains(w)) facts.unmatched_asked_words.push_back(w);
  std::sort(facts.unmatched_asked_words.begin(), facts.unmatched_asked_words.end());
}

}  // namespace

QuestionFacts read_question_facts(const ModelPack& pack, std::span<const Token> tokens) {
  QuestionFacts facts;
  facts.tokens.assign(tokens.begin(), tokens.end());
  facts.question_words = question_words(tokens);
  add_wording_reasons(pack, facts);
  read_context_tags(pack, facts);
  read_stated_values(tokens, facts);
  read_kind_tags(pack, facts);
  add_state_reasons(pack, facts);
  read_asked_words(tokens, facts);
  read_asked_quantity(pack, facts);
  return facts;
}

FormulaReadings read_formula_candidates(const ModelPack& pack, const AskIndex& index,
                                        std::span<const Token> tokens,
                                        std::span<const ScoredDoc> hits) {
  QuestionFacts facts = read_question_facts(pack, tokens);
  FormulaReadings out;
  for (const ScoredDoc& hit : hits) {
    const Relation* relation = find_catalog_record(pack.relations, index.docs[hit.doc].key);
    if (relation == nullptr || !facts.asked_quantity) continue;
    if (std::optional<CandidateReading> r = read_relation_candidate(pack, index, facts, *relation, hit.score))
      out.readings.push_back(std::move(*r));
  }
  if (!facts.asked_quantity) facts.reasons.push_back("the asked quantity is not named");
  out.reasons = std::move(facts.reasons);
  return out;
}

}  // namespace zu
