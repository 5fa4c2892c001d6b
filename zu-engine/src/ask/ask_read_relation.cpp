// A relation's reading: the asked quantity picks the target, values go where their units and words fit.
#include <algorithm>
#include <cmath>

#include "ask/ask_examples.h"
#include "ask/ask_read.h"
#include "base/texts.h"
#include "runtime/num.h"

namespace zu {

namespace {

using BoundMap = std::unordered_map<std::string, GivenValue, TextHash, std::equal_to<>>;

inline constexpr float kPlacementRatio = 1.25f;
inline constexpr float kOnlyFittingSymbolBonus = 1.0f;

StringSet desc_word_set(const RelationSymbol& s) { return word_set(content_words(s.desc)); }

// The asked symbol: the only one of its kind and role ("plain": any), else the one sharing most asked words.
const RelationSymbol* choose_target(const Relation& relation, const QuestionFacts& facts) {
  const AskedQuantity& asked = *facts.asked_quantity;
  std::vector<std::pair<size_t, const RelationSymbol*>> candidates;  // (overlap, symbol)
  for (const RelationSymbol& s : relation.symbols)
    if (s.kind == asked.kind && (asked.role == "plain"sv || s.role == asked.role)) candidates.emplace_back(0, &s);
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return candidates[0].second;
  for (auto& [overlap, s] : candidates) overlap = common_word_count(desc_word_set(*s), facts.asked_word_set);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  if (candidates[0].first == 0 || candidates[0].first == candidates[1].first) return nullptr;
  return candidates[0].second;
}

bool tag_stated(const QuestionFacts& facts, std::string_view tag) { return facts.situation_tags.contains(tag); }

// The words that tell a symbol apart: its description and the labels phrases of its kind and role.
StringSet symbol_vocabulary(const ModelPack& pack, const RelationSymbol& s) {
  StringSet set = desc_word_set(s);
  for (const auto& [phrase, kr] : pack.labels)
    if (kr.kind == s.kind && kr.role == s.role) string_set_extend(set, content_words(phrase));
  return set;
}

// Value by symbol: scored by its words only where its unit fits, with a bonus where it fits one symbol alone.
std::vector<std::vector<float>> placement_scores(const ModelPack& pack, const AskIndex& index,
                                                 const QuestionFacts& facts,
                                                 const std::vector<const RelationSymbol*>& others) {
  std::vector<std::vector<float>> rows(facts.stated_values.size(), std::vector<float>(others.size(), 0.0f));
  if (facts.stated_values.empty() || others.empty() || pack.kinds.empty()) return rows;
  std::vector<StringSet> vocabularies;
  for (const RelationSymbol* s : others) vocabularies.push_back(symbol_vocabulary(pack, *s));
  for (size_t v = 0; v < facts.stated_values.size(); ++v) {
    const StatedValue& value = facts.stated_values[v];
    std::vector<size_t> fitting;
    for (size_t c = 0; c < others.size(); ++c) {
      const QuantityKind* kind = pack.kinds.find(others[c]->kind);
      if (kind != nullptr && kind->dim == value.dims) fitting.push_back(c);
    }
    for (const size_t c : fitting) {
      float score = context_score(value.context, vocabularies[c], index.term_weights);
      if (fitting.size() == 1) score += kOnlyFittingSymbolBonus;
      rows[v][c] = score;
    }
  }
  return rows;
}

// A value the wording implies ("from rest": 0 m/s) goes to the first free symbol of its exact kind and role.
void add_implied_values(const ModelPack& pack, const QuestionFacts& facts,
                        const std::vector<const RelationSymbol*>& others, BoundMap& bound) {
  if (others.empty()) return;
  for (const JsonValue& entry : pack_terms_list(pack, "implied")) {
    if (!phrase_occurs(choice_words(json_text_member(entry, "phrase").value_or("")), facts.question_words))
      continue;
    const std::string kind = json_text_member(entry, "kind").value_or("");
    const std::string role = json_text_member(entry, "role").value_or("plain");
    const auto free = std::find_if(others.begin(), others.end(), [&](const RelationSymbol* s) {
      return s->kind == kind && s->role == role && !bound.contains(s->name);
    });
    if (free == others.end()) continue;
    const JsonValue* value = entry.find("value");
    const double x = value != nullptr && value->is_number()
                         ? read_float_strict(value->number_text()).value_or(std::nan(""))
                         : std::nan("");
    bound.insert_or_assign((*free)->name,
                           GivenValue::text(float_repr(x) + " " + json_text_member(entry, "unit").value_or("")));
  }
}

// A symbol without a stated value is asked for without a default, or where the stated situation voids it.
bool symbol_needed(const QuestionFacts& facts, const RelationSymbol& s) {
  if (!s.default_) return true;
  return std::any_of(s.default_->unless.begin(), s.default_->unless.end(),
                     [&](const std::string& tag) { return tag_stated(facts, tag); });
}

// Doubts the asked words that the target does not cover; the words doubted.
StringSet add_asked_word_doubts(const QuestionFacts& facts, const RelationSymbol& target, CandidateReading& reading) {
  StringSet target_words = desc_word_set(target);
  for (const std::string_view text : {std::string_view(target.kind), std::string_view(target.role)})
    for (const std::string_view piece : pieces_between(text, '_'))
      if (!piece.empty()) target_words.insert(normalize_word(piece));
  StringSet doubted;
  for (const std::string& w : facts.unmatched_asked_words)
    if (!target_words.contains(w) && !is_list_noun(w)) {
      reading.doubts.push_back("the asked '" + w + "' is not part of " + target.desc);
      doubted.insert(w);
    }
  return doubted;
}

// Every token gets a role: placed values and units, an unread list, the relation's words and the fixed lists.
void close_relation_reading(const AskIndex& index, const Relation& relation, const QuestionFacts& facts,
                            const StringSet& doubted_words, CandidateReading& reading) {
  const std::span<const Token> t = facts.tokens;
  std::vector<TokenRole> roles(t.size(), TokenRole::None);
  std::vector<RoleSource> sources(t.size());
  auto give = [&](size_t j, TokenRole role) {
    roles[j] = role;
    sources[j] = {"close_relation_reading", {}};
  };
  for (size_t j = 0; j < t.size(); ++j)
    if (t[j].kind == TokenKind::Word && doubted_words.contains(t[j].folded)) give(j, TokenRole::Doubted);
  for (const StatedValue& v : facts.stated_values)
    for (size_t j = v.token; j <= v.token + v.unit_tokens && j < t.size(); ++j)
      give(j, j == v.token ? TokenRole::Value : TokenRole::Unit);
  for (size_t j = 0; j < t.size(); ++j)
    if (t[j].kind == TokenKind::List) give(j, TokenRole::Doubted);  // "a list of values"
  const SearchDoc* doc = find_catalog_record(index.docs, relation.key);
  for (TokensDoubt& doubt : close_reading(t, roles, sources, role_vocabulary(index, doc)))
    reading.doubts.push_back(std::move(doubt.text));
  reading.roles = std::move(roles);
  reading.sources = std::move(sources);
}

}  // namespace

std::optional<CandidateReading> read_relation_candidate(const ModelPack& pack, const AskIndex& index,
                                                        const QuestionFacts& facts, const Relation& relation,
                                                        float score) {
  if (!facts.asked_quantity) return std::nullopt;
  const RelationSymbol* target = choose_target(relation, facts);
  if (target == nullptr) return std::nullopt;
  if (std::any_of(relation.excludes.begin(), relation.excludes.end(),
                  [&](const std::string& tag) { return tag_stated(facts, tag); }))
    return std::nullopt;

  CandidateReading reading;
  reading.key = relation.key;
  reading.target = target->name;
  reading.score = score;
  for (const std::string& tag : relation.requires_)
    if (!tag_stated(facts, tag))
      reading.doubts.push_back("the situation '" + underscores_as_blanks(tag) + "' is not stated");

  std::vector<const RelationSymbol*> others;
  for (const RelationSymbol& s : relation.symbols)
    if (s.name != target->name) others.push_back(&s);

  const Assignment placed = assign_by_score(placement_scores(pack, index, facts, others), kPlacementRatio);
  if (!placed.open_rows.empty()) return std::nullopt;
  BoundMap bound;
  for (const auto& [v, c] : placed.pairs)
    bound.insert_or_assign(others[c]->name, GivenValue::text(facts.stated_values[v].text));
  add_implied_values(pack, facts, others, bound);

  for (const RelationSymbol* s : others)
    if (!bound.contains(s->name) && symbol_needed(facts, *s)) reading.needs.push_back(s->name);
  for (const RelationSymbol& s : relation.symbols)
    if (auto it = bound.find(s.name); it != bound.end()) {
      reading.inputs.push_back({s.name, std::move(it->second)});
      bound.erase(it);
    }

  reading.doubts.insert(reading.doubts.end(), facts.reasons.begin(), facts.reasons.end());
  const StringSet doubted = add_asked_word_doubts(facts, *target, reading);
  close_relation_reading(index, relation, facts, doubted, reading);
  return reading;
}

}  // namespace zu
