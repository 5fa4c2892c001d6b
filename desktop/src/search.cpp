#include "search.h"

#include <algorithm>
#include <cmath>

#include "astronomy/model.h"
#include "base/unicode.h"
#include "runtime/json.h"
#include "runtime/num.h"
#include "zu/engine.h"

namespace vorlan {

using zu::JsonValue;

namespace {

constexpr size_t kClosestLimit = 6;
constexpr size_t kMaxAlternatives = 6;
constexpr size_t kReadingScoreLimit = 20;

std::string_view trim_start_white_space(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    size_t next = i;
    if (!zu::is_white_space(zu::utf8_next(s, next))) break;
    i = next;
  }
  return s.substr(i);
}

// A JSON text read as a value; text that does not read is null.
JsonValue read_json_or_null(std::string_view text) {
  zu::PyResult<JsonValue> read = zu::json_read(text);
  return read.ok() ? std::move(read).value() : JsonValue{};
}

// A JSON number's value as a finite single-precision score; anything else scores 0.
float score_of(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return 0.0f;
  std::optional<double> x = zu::read_float_strict(v->number_text());
  if (!x || !std::isfinite(*x)) return 0.0f;
  return static_cast<float>(*x);
}

std::string ranked_search_on_model(std::string_view query, size_t limit) {
  astronomy::force_astronomy_model();
  return zu::ranked_search(astronomy::astronomy_model(), query, limit);
}

std::string answer_question_on_model(std::string_view question) {
  astronomy::force_astronomy_model();
  return zu::answer_question(astronomy::astronomy_model(), question);
}

SearchCache& search_cache() {
  static SearchCache cache;
  return cache;
}

// ---------------------------------------------------------------------------------------------
// Question answers

std::string compact_json(const JsonValue& v) { return zu::json_write(v); }

bool is_scalar(const JsonValue& v) { return !v.is_array() && !v.is_object(); }

AskInput ask_input_of(std::string name, const JsonValue& v) {
  switch (v.kind()) {
    case zu::JsonKind::Null: return {std::move(name), "", ""};
    case zu::JsonKind::Bool: return {std::move(name), v.as_bool() ? "true" : "false", ""};
    case zu::JsonKind::Number: return {std::move(name), v.number_text(), ""};
    case zu::JsonKind::String: return split_value_and_unit(std::move(name), v.as_string());
    case zu::JsonKind::Array: {
      const zu::JsonArray& items = v.items();
      if (!std::all_of(items.begin(), items.end(), is_scalar)) return {std::move(name), compact_json(v), ""};
      std::string joined;
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += items[i].is_string() ? items[i].as_string() : compact_json(items[i]);
      }
      return {std::move(name), std::move(joined), ""};
    }
    case zu::JsonKind::Object: return {std::move(name), compact_json(v), ""};
  }
  return {std::move(name), "", ""};
}

// The texts of a JSON array member, in its order; its items of other kinds, and a member that is
// no array, give none.
std::vector<std::string> texts_of_member(const JsonValue& object, std::string_view key) {
  std::vector<std::string> texts;
  if (const JsonValue* items = object.find(key); items != nullptr && items->is_array())
    for (const JsonValue& item : items->items())
      if (item.is_string()) texts.push_back(item.as_string());
  return texts;
}

// The hits of the engine's alternatives, in its order.
std::vector<SearchHit> alternative_hits(const std::vector<IndexModel>& index, const JsonValue& answer) {
  std::vector<SearchHit> hits;
  const JsonValue* alternatives = answer.find("alternatives");
  if (alternatives == nullptr || !alternatives->is_array()) return hits;
  for (const JsonValue& alt : alternatives->items()) {
    const std::string* key = json_text_member(alt, "capability");
    if (key == nullptr) continue;
    hits.push_back(make_search_hit_in(index, registry_model_id(), *key, json_text_member_or_empty(alt, "name"), "", 0.0f));
  }
  return hits;
}

float reading_score(std::string_view ranked_json, std::string_view key) {
  JsonValue ranked = read_json_or_null(ranked_json);
  if (!ranked.is_array()) return 0.0f;
  for (const JsonValue& hit : ranked.items()) {
    const std::string* k = json_text_member(hit, "key");
    if (k != nullptr && *k == key) return score_of(hit.find("score"));
  }
  return 0.0f;
}

Reading reading_of(const std::vector<IndexModel>& index, const JsonValue& answer, const std::string& key,
                   float score) {
  Reading r;
  const JsonValue* request = answer.find("request");
  const JsonValue* inputs = request != nullptr ? request->find("inputs") : nullptr;
  if (inputs == nullptr || !inputs->is_object()) inputs = answer.find("inputs");
  if (inputs != nullptr && inputs->is_object())
    for (const auto& [name, value] : inputs->members()) r.inputs.push_back(ask_input_of(name, value));

  const JsonValue* target = request != nullptr ? request->find("target") : nullptr;
  if (target != nullptr && target->is_string()) r.target = target->as_string();
  // A procedure solves for all its results; the question's own target names the one it asks for.
  if (const std::string* asked = json_text_member(answer, "target")) r.asked_result = *asked;
  r.asked_alike = texts_of_member(answer, "asked");
  r.passed_over = texts_of_member(answer, "passed_over");
  if (const JsonValue* worked = answer.find("worked_out"); worked != nullptr && worked->is_object())
    for (const auto& [name, said] : worked->members())
      if (said.is_string()) r.worked_out.emplace_back(name, said.as_string());

  r.hit = make_search_hit_in(index, registry_model_id(), key, json_text_member_or_empty(answer, "name"), "", score);
  for (SearchHit& alt : alternative_hits(index, answer)) {
    auto same = [&](const SearchHit& h) { return h.model_id == alt.model_id && h.key == alt.key; };
    if (same(r.hit) || std::any_of(r.alternatives.begin(), r.alternatives.end(), same)) continue;
    r.alternatives.push_back(std::move(alt));
  }
  if (r.alternatives.size() > kMaxAlternatives) r.alternatives.resize(kMaxAlternatives);

  r.outcome = json_text_member_or_empty(answer, "outcome");
  const JsonValue* ran = answer.find("answer");
  r.answered = r.outcome != "AMBIGUOUS" && ran != nullptr && !ran->is_null();
  r.message = json_text_member_or_empty(answer, "message");
  r.needs = texts_of_member(answer, "needs");
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Search

SearchHit make_search_hit_in(const std::vector<IndexModel>& index, std::string_view model_id, std::string_view key,
                             std::string_view name, std::string_view topic, float score) {
  SearchHit hit;
  const IndexModel* model = find_index_model(index, model_id);
  std::optional<IndexCapRef> row = model != nullptr ? find_index_cap(*model, key) : std::nullopt;
  if (row) {
    hit.title = row->cap->title;
    hit.topic = row->topic->name;
  } else {
    hit.title = std::string(name.empty() ? key : name);
    hit.topic = std::string(topic);
  }
  hit.key = std::string(key);
  hit.model_display = std::string(model != nullptr ? std::string_view(model->display) : model_id);
  hit.model_id = model_id;
  hit.score = score;
  return hit;
}

SearchHit make_search_hit(std::string_view model_id, std::string_view key, std::string_view name,
                          std::string_view topic, float score) {
  return make_search_hit_in(model_index(), model_id, key, name, topic, score);
}

bool compare_search_hits(const SearchHit& a, const SearchHit& b) {
  if (a.score > b.score) return true;
  if (b.score > a.score) return false;
  if (a.model_id != b.model_id) return a.model_id < b.model_id;
  return a.key < b.key;
}

std::vector<SearchHit> hits_from_ranked_json(const std::vector<IndexModel>& index, std::string_view ranked_json) {
  std::vector<SearchHit> hits;
  JsonValue ranked = read_json_or_null(ranked_json);
  if (!ranked.is_array()) return hits;
  for (const JsonValue& element : ranked.items()) {
    const std::string* key = json_text_member(element, "key");
    if (key == nullptr) continue;
    hits.push_back(make_search_hit_in(index, registry_model_id(), *key, json_text_member_or_empty(element, "name"),
                                      json_text_member_or_empty(element, "topic"), score_of(element.find("score"))));
  }
  return hits;
}

std::vector<SearchHit> search_capabilities_in(SearchCache& cache, const std::vector<IndexModel>& index,
                                              std::string_view query, size_t limit, const RankedSearch& ranked) {
  std::string_view text = trim_start_white_space(query);
  if (text.empty()) return {};

  std::optional<std::optional<std::vector<SearchHit>>> cached =
      with_search_cache(cache, [&](std::optional<SearchCacheEntry>& entry) -> std::optional<std::vector<SearchHit>> {
        if (entry && entry->query == text && entry->limit == limit) return entry->hits;
        return std::nullopt;
      });
  if (cached && *cached) return std::move(**cached);

  std::vector<SearchHit> hits = hits_from_ranked_json(index, ranked(text, limit));
  std::stable_sort(hits.begin(), hits.end(), compare_search_hits);
  if (hits.size() > limit) hits.resize(limit);

  with_search_cache(cache, [&](std::optional<SearchCacheEntry>& entry) {
    entry = SearchCacheEntry{std::string(text), limit, hits};
    return true;
  });
  return hits;
}

std::vector<SearchHit> search_capabilities(std::string_view query, size_t limit) {
  return search_capabilities_in(search_cache(), model_index(), query, limit, ranked_search_on_model);
}

// ---------------------------------------------------------------------------------------------
// Questions

AskInput split_value_and_unit(std::string name, std::string_view text) {
  std::string_view s = zu::trim_white_space(text);
  auto is_digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  size_t start = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  size_t end = start;
  while (end < s.size() && (is_digit(end) || s[end] == '.')) ++end;
  if (end > start && end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t j = end + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (is_digit(j)) {
      end = j;
      while (is_digit(end)) ++end;
    }
  }
  std::string_view number = s.substr(start, end - start);
  bool has_digit = std::any_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (has_digit && end < s.size()) {
    size_t after = end;
    bool space_follows = zu::is_white_space(zu::utf8_next(s, after));
    std::string_view unit = zu::trim_white_space(s.substr(end));
    if (space_follows && !unit.empty()) return {std::move(name), std::string(s.substr(0, end)), std::string(unit)};
  }
  return {std::move(name), std::string(s), ""};
}

AskOutcome read_question_with(std::string_view question, const std::vector<IndexModel>& index,
                              const AskServices& services) {
  std::string_view text = zu::trim_white_space(question);
  if (text.empty()) return Closest{std::string(kEmptyQuestionMessage), {}};

  JsonValue answer = read_json_or_null(services.answer_question(text));
  if (const std::string* key = json_text_member(answer, "capability")) {
    float score = reading_score(services.ranked_search(text, kReadingScoreLimit), *key);
    return reading_of(index, answer, *key, score);
  }

  Closest closest;
  closest.hits = alternative_hits(index, answer);
  const std::string* message = json_text_member(answer, "message");
  bool ambiguous = json_text_member_or_empty(answer, "outcome") == "AMBIGUOUS";
  closest.message = ambiguous && message != nullptr && !message->empty() ? *message : std::string(kNoReadingMessage);
  if (closest.hits.empty()) closest.hits = services.closest(text, kClosestLimit);
  if (closest.hits.size() > kClosestLimit) closest.hits.resize(kClosestLimit);
  return closest;
}

AskOutcome read_question(std::string_view question) {
  AskServices services{answer_question_on_model, ranked_search_on_model, search_capabilities};
  return read_question_with(question, model_index(), services);
}

}  // namespace vorlan
