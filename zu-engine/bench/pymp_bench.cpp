#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pymp.h"

namespace {

// 1/E(z) of a flat universe with Omega_m = 0.3: the comoving-distance integrand.
zu::PyResult<zu::ComplexPair> inverse_e(double z) {
  double a = 1.0 + z;
  return zu::ComplexPair{1.0 / std::sqrt(0.3 * (a * a * a) + 0.7), 0.0};
}

// The age integrand 1 / ((1 + z) E(z)).
zu::PyResult<zu::ComplexPair> age_integrand(double z) {
  double a = 1.0 + z;
  return zu::ComplexPair{1.0 / (a * std::sqrt(0.3 * (a * a * a) + 0.7)), 0.0};
}

void BM_QuadComovingFinite(benchmark::State& state) {
  zu::QuadIntegrand f = inverse_e;
  const std::vector<double> points{0.0, 3.0};
  for (auto _ : state) {
    auto r = zu::quad_points_f64(f, points, 53);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QuadComovingFinite)->Unit(benchmark::kMicrosecond);

void BM_QuadComovingToInfinity(benchmark::State& state) {
  zu::QuadIntegrand f = age_integrand;
  const std::vector<double> points{3.0, HUGE_VAL};
  for (auto _ : state) {
    auto r = zu::quad_points_f64(f, points, 53);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QuadComovingToInfinity)->Unit(benchmark::kMicrosecond);

}  // namespace
