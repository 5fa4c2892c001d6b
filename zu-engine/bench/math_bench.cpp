// The math module as the procedures call it: by name, on one value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "runtime/expr_f64.h"
#include "runtime/pymath.h"

namespace zu {
namespace {

void BM_StdSin(benchmark::State& state) {
  double x = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(std::sin(x));
  }
}
BENCHMARK(BM_StdSin);

void BM_MathCall(benchmark::State& state, const char* name) {
  const PyValue x = PyValue::flt(0.5);
  for (auto _ : state) {
    auto r = math_call(name, x);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_MathCall, sin, "sin");
BENCHMARK_CAPTURE(BM_MathCall, sqrt, "sqrt");
BENCHMARK_CAPTURE(BM_MathCall, lgamma, "lgamma");
BENCHMARK_CAPTURE(BM_MathCall, isfinite, "isfinite");
BENCHMARK_CAPTURE(BM_MathCall, floor, "floor");

void BM_Gamma(benchmark::State& state) {
  double x = 7.3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    auto r = gamma_f64(x);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Gamma);

void BM_Fsum(benchmark::State& state) {
  std::vector<double> items;
  for (int i = 0; i < state.range(0); ++i) items.push_back(std::ldexp(1.0 + i * 0.37, (i * 7) % 41 - 20) * (i % 3 ? 1 : -1));
  for (auto _ : state) {
    auto r = fsum_f64(items);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Fsum)->Arg(10)->Arg(1000);

void BM_Hypot(benchmark::State& state) {
  double x = 3.0, y = 4.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(math_hypot_f64(x, y));
  }
}
BENCHMARK(BM_Hypot);

void BM_LambertW(benchmark::State& state, bool lower) {
  double x = lower ? -0.1 : 2.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    auto r = lambert_w(x, lower);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_LambertW, upper, false);
BENCHMARK_CAPTURE(BM_LambertW, lower, true);

void BM_CmathCall(benchmark::State& state, const char* name) {
  const PyValue z = PyValue::complex(0.3, -1.2);
  for (auto _ : state) {
    auto r = cmath_call(name, z);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_CmathCall, exp, "exp");
BENCHMARK_CAPTURE(BM_CmathCall, acos, "acos");

}  // namespace
}  // namespace zu
