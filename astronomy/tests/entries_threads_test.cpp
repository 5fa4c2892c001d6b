// The engine's text entries on the model pack the program carries, called from eight threads at
// once: every capability's worked example as a request, its figure requests and its question,
// and searches. Every answer must be the one a single thread gives; figure answers may differ
// only where the sampler's time window could have cut them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../zu-engine/tests/figures/figures_test_support.h"
#include "astronomy/model.h"
#include "figures/figures.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

constexpr int kThreads = 8;
// A small sample cap, which takes the planner's roads for a low budget.
constexpr uint64_t kSmallSampleCap = 8;

enum class Entry { Request, Figures, Question, Search };

struct Call {
  Entry entry;
  std::string text;
  size_t limit = 0;  // of a search
};

struct Reply {
  std::string text;
  int64_t micros = 0;
};

// The worked examples are the seeds of the model's fuzz targets, which a script writes from the
// catalog: example-KEY.json holds the request the desktop sends, example-KEY.txt the question.
std::string corpus_file(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(ASTRONOMY_TEST_DATA_DIR) + "/../../fuzz/corpus/" + folder + "/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing seed " << folder << "/" << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string with_sample_cap(const std::string& request, uint64_t cap) {
  auto read = json_read(request);
  EXPECT_TRUE(read.ok()) << request;
  if (!read.ok()) return request;
  JsonValue v = std::move(read).value();
  v.members().push_back({"budget", json_number_i64(int64_t(cap))});
  return json_write(v);
}

std::vector<Call> worked_example_calls(const ModelPack& pack) {
  std::vector<Call> calls;
  for (const Procedure& proc : pack.procedures) {
    const std::string request = corpus_file("request_figures", "example-" + proc.key + ".json");
    const std::string question = corpus_file("question", "example-" + proc.key + ".txt");
    calls.push_back({Entry::Request, request});
    calls.push_back({Entry::Figures, request});
    calls.push_back({Entry::Figures, with_sample_cap(request, kSmallSampleCap)});
    calls.push_back({Entry::Question, question});
    calls.push_back({Entry::Search, question, 20});
    calls.push_back({Entry::Search, proc.name, 60});
  }
  return calls;
}

// The calls in order on the calling thread, so that its per-thread state (the cached answer, the
// constants, the work counted) evolves alike on every thread.
std::vector<Reply> run_calls(const std::vector<Call>& calls) {
  const ModelPack& pack = astronomy_model();
  std::vector<Reply> replies;
  replies.reserve(calls.size());
  for (const Call& call : calls) {
    const auto t0 = std::chrono::steady_clock::now();
    Reply reply;
    switch (call.entry) {
      case Entry::Request: reply.text = solve_request_json(pack, call.text); break;
      case Entry::Figures: reply.text = figures_request_json(pack, call.text); break;
      case Entry::Question: reply.text = answer_question(pack, call.text); break;
      case Entry::Search: reply.text = ranked_search(pack, call.text, call.limit); break;
    }
    reply.micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    replies.push_back(std::move(reply));
  }
  return replies;
}

// The sampler counts the samples it allows; only its window, once closed, stops it. A whole
// figure call that took less than the window was never stopped, and its answer is determined.
bool window_cut_nothing(const Reply& reply) { return reply.micros < kFigureWindowMicros; }

std::string figures_problem(const std::string& text) {
  auto read = json_read(text);
  if (!read.ok() || !read.value().is_array()) return "not a JSON array";
  if (read.value().items().size() > 4) return "more than four figures";
  for (const JsonValue& record : read.value().items()) {
    for (const char* member : {"slug", "title", "svg", "caption"})
      if (record.find(member) == nullptr || !record.find(member)->is_string()) return std::string("no ") + member;
    const std::string problem = zu::testing::figure_document_problem(record.find("svg")->as_string());
    if (!problem.empty()) return record.find("slug")->as_string() + ": " + problem;
  }
  return "";
}

TEST(EntriesOnEightThreads, AnswerAsASingleThreadDoes) {
  const std::vector<Call> calls = worked_example_calls(astronomy_model());

  // The threads start together, so that they also race to build what is built on first use
  // (the search index, when no test before has searched).
  std::vector<std::vector<Reply>> per_thread(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (auto& replies : per_thread)
    threads.emplace_back([&] {
      start.arrive_and_wait();
      replies = run_calls(calls);
    });
  for (std::thread& t : threads) t.join();
  std::vector<Reply> once;
  std::thread([&] { once = run_calls(calls); }).join();

  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& call = calls[i];
    SCOPED_TRACE(call.text);
    if (call.entry == Entry::Request) {
      auto answer = json_read(once[i].text);
      ASSERT_TRUE(answer.ok()) << once[i].text;
      EXPECT_EQ(answer.value().find("outcome")->as_string(), "SOLVED") << once[i].text;
    }
    if (call.entry == Entry::Figures) {
      EXPECT_EQ(figures_problem(once[i].text), "");
    }
    for (const auto& replies : per_thread) {
      if (call.entry != Entry::Figures) {
        EXPECT_EQ(replies[i].text, once[i].text);
        continue;
      }
      EXPECT_EQ(figures_problem(replies[i].text), "");
      if (window_cut_nothing(replies[i]) && window_cut_nothing(once[i])) {
        EXPECT_EQ(replies[i].text, once[i].text);
      }
    }
  }
}

}  // namespace
}  // namespace astronomy
