// Planning the figures of answers through the figure entry: with the answer cached by the compute
// entry (the desktop's road), and without it (the planner solves first).
#include <benchmark/benchmark.h>

#include <string>

#include "astronomy/model.h"
#include "zu/engine.h"

namespace {

void plan_cached(benchmark::State& state, const char* request) {
  const zu::ModelPack& pack = astronomy::astronomy_model();
  zu::solve_request_json(pack, request);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string figures = zu::figures_request_json(pack, request);
    bytes = figures.size();
    benchmark::DoNotOptimize(figures);
  }
  state.counters["svg_bytes"] = double(bytes);
}

void BM_FiguresAbsoluteMagnitudeCached(benchmark::State& state) {
  plan_cached(state, R"({"key":"absolute_magnitude","inputs":{"m":"0.141","d":"7.68 pc"},"target":null})");
}
BENCHMARK(BM_FiguresAbsoluteMagnitudeCached)->Unit(benchmark::kMillisecond);

void BM_FiguresSahaCached(benchmark::State& state) {
  plan_cached(state, R"({"key":"saha_hydrogen_ionization","inputs":{"T":"10000 K","n":"6.76988e+20 1/m^3"},"target":null})");
}
BENCHMARK(BM_FiguresSahaCached)->Unit(benchmark::kMillisecond);

// Steep sweeps near periapsis and near the circumpolar limit, and a Julian-date sweep that
// wraps between its samples: the cost of telling a resolved curve from an aliased one.
void BM_FiguresKeplerNearPeriapsisCached(benchmark::State& state) {
  plan_cached(state, R"({"key":"kepler_position_at_time","inputs":{"M":"1 Msun","a":"1 au","e":0.95,"t":"1 day"},"target":null})");
}
BENCHMARK(BM_FiguresKeplerNearPeriapsisCached)->Unit(benchmark::kMillisecond);

void BM_FiguresRiseSetNearCircumpolarCached(benchmark::State& state) {
  plan_cached(state, R"({"key":"rise_set_hour_angle","inputs":{"dec":"44.92 deg","lat":"45 deg"},"target":null})");
}
BENCHMARK(BM_FiguresRiseSetNearCircumpolarCached)->Unit(benchmark::kMillisecond);

void BM_FiguresSiderealTimeCached(benchmark::State& state) {
  plan_cached(state, R"({"key":"sidereal_time","inputs":{"jd":"2460000.5","lon":"-71.06 deg"},"target":null})");
}
BENCHMARK(BM_FiguresSiderealTimeCached)->Unit(benchmark::kMillisecond);

void BM_FiguresAbsoluteMagnitudeUncached(benchmark::State& state) {
  const zu::ModelPack& pack = astronomy::astronomy_model();
  zu::solve_request_json(pack, R"({"key":"parallax_distance","inputs":{"p":"1 mas"},"target":null})");
  const char* request = R"({"key":"absolute_magnitude","inputs":{"m":"0.141","d":"7.68 pc"},"target":null})";
  for (auto _ : state) benchmark::DoNotOptimize(zu::figures_request_json(pack, request));
}
BENCHMARK(BM_FiguresAbsoluteMagnitudeUncached)->Unit(benchmark::kMillisecond);

}  // namespace
