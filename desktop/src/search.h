// The desktop's side of capability search and of reading questions: ranked hits with their
// titles and topics from the index of models, a one-entry cache for the side panel's search on
// every frame, and a question read into a capability to open or the closest capabilities.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <utility>
#include <vector>

#include "data.h"

namespace vorlan {

// ---------------------------------------------------------------------------------------------
// Search

struct SearchHit {
  std::string key;
  std::string title;
  std::string topic;
  std::string model_display;
  std::string_view model_id;  // the registry row's own id text
  float score = 0.0f;         // always finite; 0 when the engine gave none
};

// Up to `limit` capabilities for the query, best first. Leading white space is not part of the
// query; trailing white space is (the last word is then complete). Never fails.
std::vector<SearchHit> search_capabilities(std::string_view query, size_t limit);

// One hit, titled from the index of models when it lists the capability, else by the engine's
// name or the key.
SearchHit make_search_hit(std::string_view model_id, std::string_view key, std::string_view name,
                          std::string_view topic, float score);
SearchHit make_search_hit_in(const std::vector<IndexModel>& index, std::string_view model_id, std::string_view key,
                             std::string_view name, std::string_view topic, float score);

// Whether a goes before b: higher score, then model id, then key.
bool compare_search_hits(const SearchHit& a, const SearchHit& b);

// The hits of the engine's ranked results (a JSON array text), in the engine's order.
std::vector<SearchHit> hits_from_ranked_json(const std::vector<IndexModel>& index, std::string_view ranked_json);

// The last (query, limit) searched and its hits, behind a lock. A holder that fails while it
// holds the lock leaves the cache broken, and a broken cache is neither read nor written again.
struct SearchCacheEntry {
  std::string query;
  size_t limit = 0;
  std::vector<SearchHit> hits;
};

struct SearchCache {
  std::mutex lock;
  bool broken = false;
  std::optional<SearchCacheEntry> entry;
};

// Runs `work(entry_slot)` with the cache locked, unless it is broken (then nothing runs and the
// result is empty). A failure that leaves `work` marks the cache broken and goes on to the caller.
template <class Work>
auto with_search_cache(SearchCache& cache, Work&& work)
    -> std::optional<decltype(work(cache.entry))> {
  std::lock_guard<std::mutex> held(cache.lock);
  if (cache.broken) return std::nullopt;
  struct BreakOnFailure {
    SearchCache& cache;
    int failures = std::uncaught_exceptions();
    ~BreakOnFailure() {
      if (std::uncaught_exceptions() > failures) cache.broken = true;
    }
  } guard{cache};
  return work(cache.entry);
}

// The engine's ranked search: query and limit in, JSON array text out.
using RankedSearch = std::function<std::string(std::string_view, size_t)>;

// search_capabilities over a given cache, index and engine search.
std::vector<SearchHit> search_capabilities_in(SearchCache& cache, const std::vector<IndexModel>& index,
                                              std::string_view query, size_t limit, const RankedSearch& ranked);

// ---------------------------------------------------------------------------------------------
// Questions

// One input value of a reading, as the page's field shows it.
struct AskInput {
  std::string name;
  std::string value;
  std::string unit;
};

// A capability read the question.
struct Reading {
  SearchHit hit;
  std::vector<AskInput> inputs;
  std::vector<SearchHit> alternatives;  // at most 6, without the read capability, no repeats
  std::string outcome;
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;        // what the request solves for
  std::optional<std::string> asked_result;  // the result the question asks for, of those the answer gives
  std::vector<std::string> asked_alike;     // where a name asks several alike, each, asked_result first
  // The question's words that name nothing the reader computes ("Hello", "my", "teacher"), as
  // written, in the question's order: the reading passed over them.
  std::vector<std::string> passed_over;
  // Inputs whose value the reader worked out as a sum, each with the sum as the question said it: ("r", "1 Rearth +
  // 500 km"), where the form holds the sum itself ("6878100 m").
  std::vector<std::pair<std::string, std::string>> worked_out;
  bool answered = false;                    // the engine ran the reading
};

// No capability read the question.
struct Closest {
  std::string message;
  std::vector<SearchHit> hits;  // at most 6
};

using AskOutcome = std::variant<Reading, Closest>;

inline constexpr std::string_view kEmptyQuestionMessage = "Type a question, e.g. one of the worked examples.";
inline constexpr std::string_view kNoReadingMessage =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// Reads a question in words. Never fails.
AskOutcome read_question(std::string_view question);

// What reading a question asks of the engine and of the live search.
struct AskServices {
  std::function<std::string(std::string_view)> answer_question;  // the question answer, JSON text
  RankedSearch ranked_search;
  std::function<std::vector<SearchHit>(std::string_view, size_t)> closest;
};
AskOutcome read_question_with(std::string_view question, const std::vector<IndexModel>& index,
                              const AskServices& services);

// An input text split into a leading number and a unit after white space: "12.5 km" gives
// ("12.5", "km"); "12.5km" stays whole with an empty unit.
AskInput split_value_and_unit(std::string name, std::string_view text);

}  // namespace vorlan
