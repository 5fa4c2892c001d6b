#include <benchmark/benchmark.h>

#include "runtime/num.h"

namespace {

// Typical answer values: a short decimal, a long irrational, a whole number, a tiny and a huge one.
const double kTypical[] = {0.1, 1.4142135623730951, 1000.0, 6.6743e-11, 1.988409870698051e30};

void BM_FloatRepr(benchmark::State& state) {
  const double x = kTypical[state.range(0)];
  for (auto _ : state) {
    std::string s = zu::float_repr(x);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FloatRepr)->DenseRange(0, 4);

void BM_FormatSignificant12(benchmark::State& state) {
  const double x = kTypical[state.range(0)];
  for (auto _ : state) {
    std::string s = zu::format_significant(x, 12);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatSignificant12)->DenseRange(0, 4);

void BM_ReadFloatStrict(benchmark::State& state) {
  for (auto _ : state) {
    auto v = zu::read_float_strict("1.988409870698051e30");
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ReadFloatStrict);

}  // namespace
