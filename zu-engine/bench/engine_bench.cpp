// The engine's text entry on a small request: read the request, convert two quantities, call a
// test solver, build, cache and write the answer.
#include <benchmark/benchmark.h>

#include "../tests/pack/test_pack_json.h"
#include "pack/lib.h"
#include "pack/pack.h"

namespace {

zu::ModelPack bench_pack() {
  zu::ModelPack pack = zu::load_model_pack(zu::testing::kTestPackJson).value();
  pack.native_solver = [](std::string_view, const zu::InputMap&) -> zu::NativeOutcome {
    return zu::NativeSolved{{{"M", zu::json_number("2.0")}, {"mu", zu::json_number("5.0")}, {"d_pc", zu::json_number("100.0")}},
                            0.0};
  };
  return pack;
}

void BM_SolveRequestJson(benchmark::State& state) {
  const zu::ModelPack pack = bench_pack();
  const std::string request = R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "100 pc", "A": 1}})";
  for (auto _ : state) benchmark::DoNotOptimize(zu::solve_request_json(pack, request));
}
BENCHMARK(BM_SolveRequestJson);

void BM_SolveRequestJsonRefused(benchmark::State& state) {
  const zu::ModelPack pack = bench_pack();
  const std::string request = R"({"key": "absolute_magnitude", "inputs": {"m": 8}})";
  for (auto _ : state) benchmark::DoNotOptimize(zu::solve_request_json(pack, request));
}
BENCHMARK(BM_SolveRequestJsonRefused);

// A 50 MB input value: read, refused, and repeated in the message only by its first characters.
void BM_SolveRequestJsonFiftyMegabyteValue(benchmark::State& state) {
  const zu::ModelPack pack = bench_pack();
  const std::string request =
      R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "5 )" + std::string(50'000'000, 'x') + "\"}}";
  for (auto _ : state) benchmark::DoNotOptimize(zu::solve_request_json(pack, request));
}
BENCHMARK(BM_SolveRequestJsonFiftyMegabyteValue)->Unit(benchmark::kMillisecond);

void BM_LoadTestPack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zu::load_model_pack(zu::testing::kTestPackJson));
}
BENCHMARK(BM_LoadTestPack);

}  // namespace
