// Cost of reading a question through the question entry over the shipped pack, the search index
// already built: every documented question, every re-phrasing of one, and the reader tests' own
// questions (most of them read word by word). Each question is timed on its own; the counters
// give the median and the slowest question in microseconds, and the slowest question is named in
// the label. A reading that completes also computes its capability, which is part of the time.
// Run by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "ask/ask_search.h"
#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

enum class Set { Documented, Rephrased, OwnQuestions };

// The first column of the reader tests' table of questions.
std::vector<std::string> own_questions() {
  const std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind("/bench/")) + "/tests/data/reader_questions.tsv");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line.substr(0, line.find('\t')));
  return out;
}

std::vector<std::string> questions_of(Set set) {
  if (set == Set::OwnQuestions) return own_questions();
  std::vector<std::string> out;
  for (const zu::JsonValue& form : astronomy_model().forms) {
    if (set == Set::Documented) {
      out.push_back(form.find("q")->as_string());
      continue;
    }
    if (const zu::JsonValue* checks = form.find("checks"))
      for (const zu::JsonValue& c : checks->items()) out.push_back(c.find("q")->as_string());
  }
  return out;
}

void read_questions(benchmark::State& state, Set set) {
  const zu::ModelPack& pack = astronomy_model();
  zu::ask_index_for_model(pack);
  const std::vector<std::string> questions = questions_of(set);
  if (questions.empty()) {
    state.SkipWithError("no questions");
    return;
  }
  std::vector<double> total(questions.size(), 0.0);
  int64_t rounds = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < questions.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(zu::answer_question(pack, questions[i]));
      total[i] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    ++rounds;
  }
  std::vector<double> mean(total.size());
  for (size_t i = 0; i < total.size(); ++i) mean[i] = total[i] / double(rounds);
  const size_t slowest = size_t(std::max_element(mean.begin(), mean.end()) - mean.begin());
  std::vector<double> sorted = mean;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  state.counters["questions"] = double(n);
  state.counters["median_us"] = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  state.counters["slowest_us"] = sorted.back();
  state.SetLabel("slowest: " + questions[slowest]);
}

void BM_ReadDocumentedQuestions(benchmark::State& state) { read_questions(state, Set::Documented); }
BENCHMARK(BM_ReadDocumentedQuestions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadRephrasings(benchmark::State& state) { read_questions(state, Set::Rephrased); }
BENCHMARK(BM_ReadRephrasings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadOwnQuestions(benchmark::State& state) { read_questions(state, Set::OwnQuestions); }
BENCHMARK(BM_ReadOwnQuestions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace astronomy
