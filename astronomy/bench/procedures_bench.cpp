// Cost of one capability through the native solver (dispatch, compute, check), of the whole
// request road around it, and of the shared routines that figures sample many times. Run by hand.
#include <benchmark/benchmark.h>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "procedures.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

zu::InputMap numbers(std::initializer_list<std::pair<const char*, double>> values) {
  zu::InputMap map;
  for (const auto& [name, x] : values) map.set(name, zu::CoercedInput::number(x));
  return map;
}

void BM_SolveAbsoluteMagnitude(benchmark::State& state) {
  const zu::InputMap inputs = numbers({{"m", 8.0}, {"d", 3.0856775814913674e18}, {"A", 1.0}});
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("absolute_magnitude", inputs));
}
BENCHMARK(BM_SolveAbsoluteMagnitude);

constexpr const char* kAbsoluteMagnitudeRequest = R"({"key":"absolute_magnitude","inputs":{"m":0.141,"d":"7.68 pc"}})";

// The closed-form request from JSON text to JSON text.
void BM_RequestAbsoluteMagnitude(benchmark::State& state) {
  const zu::ModelPack& pack = astronomy_model();
  for (auto _ : state) benchmark::DoNotOptimize(zu::solve_request_json(pack, kAbsoluteMagnitudeRequest));
}
BENCHMARK(BM_RequestAbsoluteMagnitude);

// The request road alone: the same request with a solver that hands back the same outputs at once.
void BM_RequestRoadAlone(benchmark::State& state) {
  zu::ModelPack pack = astronomy_model();
  pack.native_solver = [](std::string_view, const zu::InputMap&) -> zu::NativeOutcome {
    zu::NativeSolved solved;
    solved.outputs = {{"M", zu::json_number("0.714534565614")},
                      {"mu", zu::json_number("-0.573534565614")},
                      {"d_pc", zu::json_number("0.768")}};
    return solved;
  };
  for (auto _ : state) benchmark::DoNotOptimize(zu::solve_request_json(pack, kAbsoluteMagnitudeRequest));
}
BENCHMARK(BM_RequestRoadAlone);

void BM_SolveSaha(benchmark::State& state) {
  const zu::InputMap inputs = numbers({{"T", 10000.0}, {"n", 1e20}});
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("saha_hydrogen_ionization", inputs));
}
BENCHMARK(BM_SolveSaha);

// The last key of the table: the longest walk of the key match.
void BM_UnknownKey(benchmark::State& state) {
  const zu::InputMap inputs;
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("upper_hybrid_frequency_x", inputs));
}
BENCHMARK(BM_UnknownKey);

void BM_SolveKepler(benchmark::State& state) {
  const zu::PyValue M = lit(2.5), e = lit(0.6);
  for (auto _ : state) benchmark::DoNotOptimize(solve_kepler(M, e));
}
BENCHMARK(BM_SolveKepler);

void BM_DiskOverlapGrazing(benchmark::State& state) {
  const zu::PyValue k = lit(1e-2), z = lit(1.0099);
  for (auto _ : state) benchmark::DoNotOptimize(disk_overlap_area(k, z));
}
BENCHMARK(BM_DiskOverlapGrazing);

}  // namespace
}  // namespace astronomy
