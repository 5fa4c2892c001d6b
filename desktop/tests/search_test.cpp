#include "search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlan {
namespace {

// ---------------------------------------------------------------------------------------------
// Ranked hits

std::vector<IndexModel> small_index() {
  return {IndexModel{"astronomy", "Astronomy", "f", "s", "1",
                     {IndexTopic{"Stars", {IndexCap{"stellar_radius", "Stellar radius", "procedure"}}}}}};
}

std::vector<std::string> keys_of(const std::vector<SearchHit>& hits) {
  std::vector<std::string> keys;
  for (const SearchHit& h : hits) keys.push_back(h.key);
  return keys;
}

TEST(SearchHits, ReadAndOrderTheEngineResults) {
  struct Case {
    const char* why;
    const char* ranked;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases{
      {"scores that do not read rank as 0, after positive ones",
       R"([{"key": "n", "score": null}, {"key": "m"}, {"key": "t", "score": "9"}, {"key": "p", "score": 0.5},
           {"key": "q", "score": -1}])",
       {"p", "m", "n", "t", "q"}},
      {"equal scores go by key", R"([{"key": "b", "score": 2}, {"key": "a", "score": 2}, {"key": "c", "score": 3}])",
       {"c", "a", "b"}},
      {"scores equal in single precision tie",
       R"([{"key": "b", "score": 1.0000000001}, {"key": "a", "score": 1.0}])", {"a", "b"}},
      {"an infinite score counts as none", R"([{"key": "b", "score": 1e400}, {"key": "a", "score": 0.1}])",
       {"a", "b"}},
      {"results without a textual key are dropped", R"([{"key": 5, "score": 9}, {"score": 9}, 7, {"key": "a"}])",
       {"a"}},
      {"not JSON", "[{", {}},
      {"not an array", R"({"key": "a"})", {}},
  };
  for (const Case& c : cases) {
    std::vector<SearchHit> hits = hits_from_ranked_json(small_index(), c.ranked);
    std::stable_sort(hits.begin(), hits.end(), compare_search_hits);
    EXPECT_EQ(keys_of(hits), c.keys) << c.why;
  }
}

TEST(SearchHits, TitlesComeFromTheIndexFirst) {
  std::vector<IndexModel> index = small_index();
  SearchHit listed = make_search_hit_in(index, "astronomy", "stellar_radius", "Engine name", "Engine topic", 1.5f);
  EXPECT_EQ(listed.title, "Stellar radius");
  EXPECT_EQ(listed.topic, "Stars");
  EXPECT_EQ(listed.model_display, "Astronomy");
  EXPECT_EQ(listed.score, 1.5f);

  SearchHit unlisted = make_search_hit_in(index, "astronomy", "new_cap", "New capability", "Engine topic", 0.0f);
  EXPECT_EQ(unlisted.title, "New capability");
  EXPECT_EQ(unlisted.topic, "Engine topic");
  EXPECT_EQ(make_search_hit_in(index, "astronomy", "new_cap", "", "", 0.0f).title, "new_cap");

  std::string model_id = "astronomy";
  SearchHit no_row = make_search_hit_in({}, model_id, "stellar_radius", "Name", "T", 0.0f);
  EXPECT_EQ(no_row.model_display, "astronomy");
  EXPECT_EQ(no_row.title, "Name");
  // The hit refers to the caller's id text, it does not copy it.
  EXPECT_EQ(no_row.model_id.data(), model_id.data());
}

// ---------------------------------------------------------------------------------------------
// The search cache

struct FakeEngine {
  std::vector<std::pair<std::string, size_t>> calls;
  RankedSearch search() {
    return [this](std::string_view q, size_t limit) {
      calls.emplace_back(std::string(q), limit);
      return std::string(R"([{"key": "a", "score": 1}, {"key": "b", "score": 2}, {"key": "c", "score": 3}])");
    };
  }
};

TEST(SearchCache, BlankQueriesAskNobody) {
  SearchCache cache;
  FakeEngine engine;
  EXPECT_EQ(search_capabilities_in(cache, {}, "energy", 60, engine.search()).size(), 3u);
  for (std::string_view blank : {"", "   ", "\t\n", "\u3000 "})
    EXPECT_TRUE(search_capabilities_in(cache, {}, blank, 60, engine.search()).empty());
  EXPECT_EQ(engine.calls.size(), 1u);
  ASSERT_TRUE(cache.entry);
  EXPECT_EQ(cache.entry->query, "energy");
}

TEST(SearchCache, LeadingSpaceIsNotPartOfTheQueryButTrailingSpaceIs) {
  SearchCache cache;
  FakeEngine engine;
  search_capabilities_in(cache, {}, "  energy", 60, engine.search());
  search_capabilities_in(cache, {}, "energy", 60, engine.search());
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].first, "energy");

  search_capabilities_in(cache, {}, "energy ", 60, engine.search());
  search_capabilities_in(cache, {}, "energy", 60, engine.search());
  ASSERT_EQ(engine.calls.size(), 3u);
  EXPECT_EQ(engine.calls[1].first, "energy ");
  EXPECT_EQ(engine.calls[2].first, "energy");
}

TEST(SearchCache, HoldsOneEntryAndCutsToTheLimit) {
  SearchCache cache;
  FakeEngine engine;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(search_capabilities_in(cache, {}, "x", 60, engine.search()).size(), 3u);
    EXPECT_EQ(keys_of(search_capabilities_in(cache, {}, "x", 2, engine.search())),
              (std::vector<std::string>{"c", "b"}));
  }
  EXPECT_EQ(engine.calls.size(), 4u);
  EXPECT_TRUE(search_capabilities_in(cache, {}, "x", 0, engine.search()).empty());
  // A repeated query is answered with the same hits, without the engine.
  size_t before = engine.calls.size();
  std::vector<SearchHit> again = search_capabilities_in(cache, {}, "x", 0, engine.search());
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(engine.calls.size(), before);
}

TEST(SearchCache, ABrokenCacheIsBypassed) {
  SearchCache cache;
  FakeEngine engine;
  search_capabilities_in(cache, {}, "x", 60, engine.search());
  EXPECT_THROW(with_search_cache(cache, [](std::optional<SearchCacheEntry>&) -> int {
                 throw std::runtime_error("failed while holding the lock");
               }),
               std::runtime_error);
  EXPECT_TRUE(cache.broken);
  // The lock was released; searches still answer, but nothing is looked up or stored.
  EXPECT_EQ(search_capabilities_in(cache, {}, "x", 60, engine.search()).size(), 3u);
  EXPECT_EQ(search_capabilities_in(cache, {}, "x", 60, engine.search()).size(), 3u);
  EXPECT_EQ(engine.calls.size(), 3u);
  EXPECT_EQ(cache.entry->query, "x");
}

TEST(SearchFront, RanksTheModelsCapabilities) {
  std::vector<SearchHit> hits = search_capabilities("schwarzschild radius", 60);
  ASSERT_FALSE(hits.empty());
  EXPECT_LE(hits.size(), 60u);
  EXPECT_EQ(hits[0].key, "schwarzschild_radius");
  for (const SearchHit& h : hits) {
    EXPECT_EQ(h.model_id, "astronomy");
    EXPECT_TRUE(std::isfinite(h.score));
  }
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), compare_search_hits));
  EXPECT_LE(search_capabilities("energy", 6).size(), 6u);
}

// ---------------------------------------------------------------------------------------------
// Questions

struct FakeAsk {
  std::string answer;
  std::string ranked = "[]";
  int asked = 0;
  std::vector<size_t> closest_limits;
  AskServices services() {
    return {[this](std::string_view) {
              ++asked;
              return answer;
            },
            [this](std::string_view, size_t limit) {
              EXPECT_EQ(limit, 20u);
              return ranked;
            },
            [this](std::string_view, size_t limit) {
              closest_limits.push_back(limit);
              return std::vector<SearchHit>{make_search_hit_in({}, "astronomy", "live", "Live", "", 1.0f)};
            }};
  }
};

TEST(QuestionFront, BlankQuestionsAreAnsweredAtOnce) {
  FakeAsk fake;
  AskOutcome out = read_question_with(" \t ", {}, fake.services());
  ASSERT_TRUE(std::holds_alternative<Closest>(out));
  EXPECT_EQ(std::get<Closest>(out).message, "Type a question, e.g. one of the worked examples.");
  EXPECT_TRUE(std::get<Closest>(out).hits.empty());
  EXPECT_EQ(fake.asked, 0);
}

TEST(QuestionFront, InputValuesAsTheFieldsShowThem) {
  struct Case {
    const char* json;
    const char* value;
    const char* unit;
  };
  const std::vector<Case> cases{
      {R"("12.5 km")", "12.5", "km"},     {R"("+.5 pc")", "+.5", "pc"},     {R"("12.5km")", "12.5km", ""},
      {R"("-3e5 m/s")", "-3e5", "m/s"},   {R"("1.5e km")", "1.5e km", ""},  {R"("km")", "km", ""},
      {R"(". km")", ". km", ""},          {R"("  7  ")", "7", ""},          {R"("2E+3  Lsun ")", "2E+3", "Lsun"},
      {R"("12\u00a0km")", "12", "km"},    {R"([1, 2.5, 3])", "1, 2.5, 3", ""},
      {R"(["a", null, true])", "a, null, true", ""},
      {R"([[1, 2], [3]])", "[[1,2],[3]]", ""},
      {R"({"re": 1})", R"({"re":1})", ""}, {"true", "true", ""},         {"null", "", ""},
      {"1.50e3", "1.50e3", ""},           {"[]", "", ""},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = std::string(R"({"capability": "k", "request": {"inputs": {"x": )") + c.json + "}}}";
    AskOutcome out = read_question_with("q", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Reading>(out)) << c.json;
    const Reading& r = std::get<Reading>(out);
    ASSERT_EQ(r.inputs.size(), 1u) << c.json;
    EXPECT_EQ(r.inputs[0].name, "x");
    EXPECT_EQ(r.inputs[0].value, c.value) << c.json;
    EXPECT_EQ(r.inputs[0].unit, c.unit) << c.json;
  }
}

TEST(QuestionFront, ReadingTakesItsPartsFromTheAnswer) {
  FakeAsk fake;
  fake.answer = R"({"capability": "stellar_radius", "name": "Engine name", "outcome": "NEEDS_INPUT",
    "message": "Give T.", "needs": ["T", 3, "L"], "answer": null,
    "inputs": {"top": "1"}, "request": {"key": "stellar_radius", "inputs": {}, "target": ""},
    "alternatives": [{"capability": "stellar_radius", "name": "x"}, {"capability": "a"}, {"name": "no key"},
                     {"capability": "a", "name": "again"}, {"capability": "b"}, {"capability": "c"},
                     {"capability": "d"}, {"capability": "e"}, {"capability": "f"}, {"capability": "g"}]})";
  fake.ranked = R"([{"key": "other", "score": 9}, {"key": "stellar_radius", "score": 2.5}])";
  AskOutcome out = read_question_with("  radius of a star ", small_index(), fake.services());
  ASSERT_TRUE(std::holds_alternative<Reading>(out));
  const Reading& r = std::get<Reading>(out);
  EXPECT_EQ(r.hit.key, "stellar_radius");
  EXPECT_EQ(r.hit.title, "Stellar radius");
  EXPECT_EQ(r.hit.topic, "Stars");
  EXPECT_EQ(r.hit.score, 2.5f);
  // The request's inputs win even when empty.
  EXPECT_TRUE(r.inputs.empty());
  EXPECT_EQ(r.target, "");
  EXPECT_FALSE(r.asked_result);
  EXPECT_EQ(keys_of(r.alternatives), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(r.alternatives[0].title, "a");
  EXPECT_EQ(r.outcome, "NEEDS_INPUT");
  EXPECT_EQ(r.message, "Give T.");
  EXPECT_EQ(r.needs, (std::vector<std::string>{"T", "L"}));
  EXPECT_FALSE(r.answered);
}

TEST(QuestionFront, AnsweredOnlyWhenTheEngineRanTheReading) {
  struct Case {
    const char* answer;
    bool answered;
    float score;
  };
  const std::vector<Case> cases{
      {R"({"capability": "k", "outcome": "SOLVED", "answer": {"outcome": "SOLVED"}})", true, 4.0f},
      {R"({"capability": "k", "outcome": "AMBIGUOUS", "answer": {"outcome": "SOLVED"}})", false, 4.0f},
      {R"({"capability": "k", "outcome": "SOLVED", "answer": null})", false, 4.0f},
      {R"({"capability": "k", "answer": 0})", true, 4.0f},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = c.answer;
    fake.ranked = R"([{"key": "k", "score": 4}])";
    AskOutcome out = read_question_with("q", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Reading>(out)) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).answered, c.answered) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).hit.score, c.score);
  }
  // A capability outside the ranked results scores 0, and top-level inputs serve without a request.
  FakeAsk fake;
  fake.answer = R"({"capability": "k", "inputs": {"m": 1}, "request": {"inputs": 5}})";
  fake.ranked = R"([{"key": "other", "score": 4}])";
  AskOutcome out = read_question_with("q", {}, fake.services());
  const Reading& r = std::get<Reading>(out);
  EXPECT_EQ(r.hit.score, 0.0f);
  ASSERT_EQ(r.inputs.size(), 1u);
  EXPECT_EQ(r.inputs[0].value, "1");
  EXPECT_FALSE(r.target);
}

// The result a question asks for is the answer's own target, beside the request's, which a
// procedure leaves empty; a target that is not a text names none.
TEST(QuestionFront, TheAskedResultIsTheAnswersTarget) {
  struct Case {
    const char* answer;
    std::optional<std::string> asked, target;
  };
  const Case cases[] = {
      {R"({"capability": "k", "target": "dv2", "request": {"inputs": {}, "target": null}})", "dv2", std::nullopt},
      {R"({"capability": "k", "target": "M", "request": {"inputs": {}, "target": "M"}})", "M", "M"},
      {R"({"capability": "k", "target": null, "request": {"inputs": {}, "target": null}})", std::nullopt,
       std::nullopt},
      {R"({"capability": "k", "target": 2})", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = c.answer;
    const AskOutcome out = read_question_with("q", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Reading>(out)) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).asked_result, c.asked) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).target, c.target) << c.answer;
  }
}

// The results a name asks alike are the answer's "asked" texts, in its order, and the words the
// reading passed over its "passed_over" texts, as written and in its order (the engine leaves the
// key out where there are none); anything else in either names none.
TEST(QuestionFront, TheResultsAskedAlikeAndTheWordsPassedOverAreTheAnswersLists) {
  struct Case {
    const char* answer;
    std::vector<std::string> asked, passed_over;
  };
  const Case cases[] = {
      {R"({"capability": "k", "target": "vp", "asked": ["vp", "va"]})", {"vp", "va"}, {}},
      {R"({"capability": "k", "target": "vp", "asked": ["vp", 2, "va"]})", {"vp", "va"}, {}},
      {R"({"capability": "k", "target": "vp", "asked": "vp"})", {}, {}},
      {R"({"capability": "k", "target": "vp"})", {}, {}},
      {R"({"capability": "k", "passed_over": ["Hello", "my", "teacher"]})", {}, {"Hello", "my", "teacher"}},
      {R"({"capability": "k", "passed_over": ["Cheers", null, 3, "\u00e9t\u00e9"]})", {}, {"Cheers", "\u00e9t\u00e9"}},
      {R"({"capability": "k", "passed_over": "Hello"})", {}, {}},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = c.answer;
    const AskOutcome out = read_question_with("q", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Reading>(out)) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).asked_alike, c.asked) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).passed_over, c.passed_over) << c.answer;
  }
}

// The sums the reader worked out are the answer's "worked_out" members with a text, in its order; anything else
// names none.
TEST(QuestionFront, TheSumsWorkedOutAreTheAnswersTexts) {
  using Sums = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* answer;
    Sums worked_out;
  };
  const Case cases[] = {
      {R"({"capability": "k", "worked_out": {"r1": "1 Rearth + 300 km", "r2": "1 Rearth + 35786 km"}})",
       {{"r1", "1 Rearth + 300 km"}, {"r2", "1 Rearth + 35786 km"}}},
      {R"({"capability": "k", "worked_out": {"r": 6878100, "rp": "1 Rjup + 4200 km"}})", {{"rp", "1 Rjup + 4200 km"}}},
      {R"({"capability": "k", "worked_out": ["r", "1 Rearth + 300 km"]})", {}},
      {R"({"capability": "k"})", {}},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = c.answer;
    const AskOutcome out = read_question_with("q", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Reading>(out)) << c.answer;
    EXPECT_EQ(std::get<Reading>(out).worked_out, c.worked_out) << c.answer;
  }
}

TEST(QuestionFront, ClosestCapabilitiesWhenNothingReads) {
  struct Case {
    const char* why;
    const char* answer;
    const char* message;
    std::vector<std::string> keys;
    bool live;
  };
  const std::string no_reading(kNoReadingMessage);
  const std::vector<Case> cases{
      {"ambiguous with a message and alternatives",
       R"({"capability": null, "outcome": "AMBIGUOUS", "message": "Which one?",
           "alternatives": [{"capability": "a"}, {"capability": "a"}, {"capability": "b"}]})",
       "Which one?", {"a", "a", "b"}, false},
      {"ambiguous with an empty message", R"({"outcome": "AMBIGUOUS", "message": ""})", no_reading.c_str(), {"live"},
       true},
      {"another outcome keeps its message to itself",
       R"({"outcome": "OUT_OF_SCOPE", "message": "no", "alternatives": [{"capability": "a"}]})",
       no_reading.c_str(), {"a"}, false},
      {"eight alternatives are cut to six",
       R"({"alternatives": [{"capability": "a"}, {"capability": "b"}, {"capability": "c"}, {"capability": "d"},
           {"capability": "e"}, {"capability": "f"}, {"capability": "g"}, {"capability": "h"}]})",
       no_reading.c_str(), {"a", "b", "c", "d", "e", "f"}, false},
      {"an answer that does not read", "not json", no_reading.c_str(), {"live"}, true},
  };
  for (const Case& c : cases) {
    FakeAsk fake;
    fake.answer = c.answer;
    AskOutcome out = read_question_with("question", {}, fake.services());
    ASSERT_TRUE(std::holds_alternative<Closest>(out)) << c.why;
    EXPECT_EQ(std::get<Closest>(out).message, c.message) << c.why;
    EXPECT_EQ(keys_of(std::get<Closest>(out).hits), c.keys) << c.why;
    EXPECT_EQ(fake.closest_limits, c.live ? std::vector<size_t>{6} : std::vector<size_t>{}) << c.why;
  }
}

TEST(QuestionFront, ReadsTheModelsDocumentedQuestions) {
  AskOutcome out = read_question("  Absolute magnitude: m = 0.141, d = 7.68 pc ");
  ASSERT_TRUE(std::holds_alternative<Reading>(out));
  const Reading& r = std::get<Reading>(out);
  EXPECT_EQ(r.hit.key, "absolute_magnitude");
  EXPECT_EQ(r.hit.model_id, "astronomy");
  EXPECT_EQ(r.hit.title, "Absolute magnitude");
  EXPECT_EQ(r.hit.topic, "Distances and magnitudes");
  EXPECT_GT(r.hit.score, 0.0f);
  EXPECT_EQ(r.outcome, "SOLVED");
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.needs.empty());
  std::map<std::string, AskInput> inputs;
  for (const AskInput& in : r.inputs) inputs[in.name] = in;
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs["m"].value, "0.141");
  EXPECT_FALSE(inputs["d"].value.empty());

  AskOutcome none = read_question("zzqx wvvk plorb");
  ASSERT_TRUE(std::holds_alternative<Closest>(none));
  EXPECT_LE(std::get<Closest>(none).hits.size(), 6u);
}

}  // namespace
}  // namespace vorlan
