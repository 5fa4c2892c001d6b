// Cost of reading a question through the question entry over the shipped pack, the search index
// already built: every documented question, and every re-phrasing of one, split by the road it
// takes (a re-phrasing that changes a value the documented form holds fixed is read word by
// word). Each question is timed on its own; the counters give the median and the slowest
// question in microseconds, and the slowest question is named in the label. A reading that
// completes also computes its capability, which is part of the time. Run by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ask_search.h"
#include "astronomy/model.h"
#include "json.h"
#include "pack.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

enum class Set { Documented, RephrasedForm, RephrasedReader };

bool read_by_form(const std::string& question) {
  auto a = zu::json_read(zu::answer_question(astronomy_model(), question));
  const zu::JsonValue* reading = a.ok() ? a.value().find("reading") : nullptr;
  return reading != nullptr && reading->is_string() && reading->as_string() == "form";
}

std::vector<std::string> questions_of(Set set) {
  std::vector<std::string> out;
  for (const zu::JsonValue& form : astronomy_model().forms) {
    if (set == Set::Documented) {
      out.push_back(form.find("q")->as_string());
      continue;
    }
    if (const zu::JsonValue* checks = form.find("checks"))
      for (const zu::JsonValue& c : checks->items()) {
        const std::string q = c.find("q")->as_string();
        if (read_by_form(q) == (set == Set::RephrasedForm)) out.push_back(q);
      }
  }
  return out;
}

void read_questions(benchmark::State& state, Set set) {
  const zu::ModelPack& pack = astronomy_model();
  zu::ask_index_for_model(pack);
  const std::vector<std::string> questions = questions_of(set);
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

void BM_ReadRephrasingsByForm(benchmark::State& state) { read_questions(state, Set::RephrasedForm); }
BENCHMARK(BM_ReadRephrasingsByForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadRephrasingsWordByWord(benchmark::State& state) { read_questions(state, Set::RephrasedReader); }
BENCHMARK(BM_ReadRephrasingsWordByWord)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace astronomy
