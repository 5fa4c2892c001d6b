// Cost of reading a question through the question entry over the shipped pack, the search index
// already built: every documented question, every re-phrasing of one, the reader tests' table of
// questions, and, from files of logged questions, the questions the reader tests' tables read and
// those their sweeps read (tools/bench/reader_bench.sh writes both and runs this). Each question is
// timed on its own in every round and given the median of its rounds; the counters give the median,
// the 99th percentile and the slowest question in microseconds and how many took over 2 ms, and the
// label names the set and its slowest question. The time is the thread's processor time, which
// other programs on a shared machine do not lengthen. A reading that completes also computes its
// capability, which is part of the time. Run by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "ask/ask_search.h"
#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

// The first column of the reader tests' table of questions.
std::vector<std::string> table_questions() {
  const std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind("/bench/")) + "/tests/data/reader_questions.tsv");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line.substr(0, line.find('\t')));
  return out;
}

std::vector<std::string> documented_questions(bool rephrasings) {
  std::vector<std::string> out;
  for (const zu::JsonValue& form : astronomy_model().forms) {
    if (!rephrasings) {
      out.push_back(form.find("q")->as_string());
      continue;
    }
    if (const zu::JsonValue* checks = form.find("checks"))
      for (const zu::JsonValue& c : checks->items()) out.push_back(c.find("q")->as_string());
  }
  return out;
}

// The distinct questions of a log the reader tests write under VORLAN_QUESTION_LOG (one JSON string a
// line), first seen first; the file is named by the environment variable.
std::vector<std::string> logged_questions(const char* variable) {
  std::vector<std::string> out;
  const char* path = std::getenv(variable);
  if (path == nullptr) return out;
  std::ifstream in(path);
  std::unordered_set<std::string> seen;
  for (std::string line; std::getline(in, line);) {
    auto read = zu::json_read(line);
    if (read.ok() && read.value().is_string() && seen.insert(read.value().as_string()).second)
      out.push_back(read.value().as_string());
  }
  return out;
}

double thread_micros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void read_questions(benchmark::State& state, const std::vector<std::string>& questions, const std::string& set) {
  const zu::ModelPack& pack = astronomy_model();
  zu::ask_index_for_model(pack);
  if (questions.empty()) {
    state.SkipWithError(("no questions: " + set).c_str());
    return;
  }
  std::vector<std::vector<double>> times(questions.size());
  for (auto _ : state)
    for (size_t i = 0; i < questions.size(); ++i) {
      const double start = thread_micros();
      benchmark::DoNotOptimize(zu::answer_question(pack, questions[i]));
      times[i].push_back(thread_micros() - start);
    }
  std::vector<double> each(questions.size());
  for (size_t i = 0; i < questions.size(); ++i) each[i] = median_of(times[i]);
  const size_t slowest = size_t(std::max_element(each.begin(), each.end()) - each.begin());
  std::vector<double> sorted = each;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  state.counters["questions"] = double(n);
  state.counters["median_us"] = median_of(sorted);
  state.counters["p99_us"] = sorted[(99 * n + 99) / 100 - 1];
  state.counters["slowest_us"] = sorted.back();
  state.counters["over_2ms"] = double(std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > 2000.0; }));
  state.SetLabel(set + "; slowest: " + questions[slowest].substr(0, 160));
}

void BM_ReadDocumentedQuestions(benchmark::State& state) {
  read_questions(state, documented_questions(false), "documented questions");
}
BENCHMARK(BM_ReadDocumentedQuestions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadRephrasings(benchmark::State& state) {
  read_questions(state, documented_questions(true), "re-phrasings of the documented questions");
}
BENCHMARK(BM_ReadRephrasings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadOwnQuestions(benchmark::State& state) {
  read_questions(state, table_questions(), "the reader tests' table of questions");
}
BENCHMARK(BM_ReadOwnQuestions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Three rounds each: a question's median is then not the one round another program disturbed.
void BM_ReadTestTableQuestions(benchmark::State& state) {
  read_questions(state, logged_questions("VORLAN_BENCH_TABLES"), "the reader tests' own questions (their tables)");
}
BENCHMARK(BM_ReadTestTableQuestions)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadTestSweepQuestions(benchmark::State& state) {
  read_questions(state, logged_questions("VORLAN_BENCH_SWEEPS"), "every question the reader tests' sweeps read");
}
BENCHMARK(BM_ReadTestSweepQuestions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace astronomy
