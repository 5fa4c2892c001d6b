// Ranked search over the model pack that the program carries, with its index already built:
// each capability's name as a query, and single words taken from the inputs' meanings.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ask/ask_search.h"
#include "pack/pack.h"

namespace {

const zu::ModelPack& real_pack() {
  static const zu::ModelPack pack = [] {
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind("/zu-engine/")) + "/assets/model-pack.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto loaded = zu::load_model_pack(text.str());
    if (!loaded.ok()) std::abort();
    return std::move(loaded).value();
  }();
  return pack;
}

std::vector<std::string> name_queries() {
  std::vector<std::string> out;
  for (const auto& p : real_pack().procedures) out.push_back(p.name);
  return out;
}

// The first 50 distinct words of the inputs' meanings, in pack order.
std::vector<std::string> meaning_word_queries() {
  std::vector<std::string> out;
  zu::StringSet seen;
  for (const auto& p : real_pack().procedures)
    for (const auto& in : p.inputs)
      for (const auto& t : zu::tokenize_question(in.meaning))
        if (t.kind == zu::TokenKind::Word && out.size() < 50 &&
            !zu::string_set_insert(seen, t.lower))
          out.push_back(t.lower);
  return out;
}

void run_queries(benchmark::State& state, const std::vector<std::string>& queries) {
  const zu::ModelPack& pack = real_pack();
  benchmark::DoNotOptimize(zu::ask_index_for_model(pack));  // built before timing
  for (auto _ : state)
    for (const auto& q : queries) {
      std::string hits = zu::ranked_search(pack, q, 60);
      benchmark::DoNotOptimize(hits);
    }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(queries.size()));
}

void BM_RankedSearchNames(benchmark::State& state) { run_queries(state, name_queries()); }
BENCHMARK(BM_RankedSearchNames)->Unit(benchmark::kMicrosecond);

void BM_RankedSearchMeaningWords(benchmark::State& state) {
  run_queries(state, meaning_word_queries());
}
BENCHMARK(BM_RankedSearchMeaningWords)->Unit(benchmark::kMicrosecond);

void BM_BuildIndex(benchmark::State& state) {
  const zu::ModelPack& pack = real_pack();
  for (auto _ : state) {
    zu::AskIndex index = zu::build_ask_index(pack);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace
