#include <benchmark/benchmark.h>

#include "runtime/py.h"
#include "runtime/py_budget.h"

namespace {

void BM_ChargeWork(benchmark::State& state) {
  for (auto _ : state) {
    auto r = zu::charge_work();
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ChargeWork);

void BM_CopyReleaseShared(benchmark::State& state) {
  zu::PyValue s = zu::make_str_value("seven point six eight parsecs");
  for (auto _ : state) {
    zu::PyValue c = s;
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_CopyReleaseShared);

void BM_CopyInline(benchmark::State& state) {
  zu::PyValue f = zu::PyValue::complex(1.0, 2.0);
  for (auto _ : state) {
    zu::PyValue c = f;
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_CopyInline);

}  // namespace
