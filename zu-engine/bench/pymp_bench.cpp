#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pymp.h"
#include "pymp_fixed.h"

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

void BM_FixedExp(benchmark::State& state) {
  uint64_t p = uint64_t(state.range(0));
  zu::MpConstLoan loan;
  zu::BigFloat x = zu::bf_from_f64(0.7390851332151607, p);
  for (auto _ : state) {
    auto r = zu::mp_exp(x, p, loan);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FixedExp)->Arg(64)->Arg(128)->Arg(200)->Arg(512)->Arg(1024);

void BM_FixedSin(benchmark::State& state) {
  uint64_t p = uint64_t(state.range(0));
  zu::MpConstLoan loan;
  zu::BigFloat x = zu::bf_from_f64(2.7390851332151607, p);
  for (auto _ : state) {
    auto r = zu::mp_sin(x, p, loan);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FixedSin)->Arg(64)->Arg(128)->Arg(186)->Arg(512)->Arg(1024);

void BM_MpfrExpReference(benchmark::State& state) {
  uint64_t p = uint64_t(state.range(0));
  zu::BigFloat x = zu::bf_from_f64(0.7390851332151607, p);
  zu::BigFloat r(p);
  for (auto _ : state) {
    mpfr_exp(r.get(), x.get(), MPFR_RNDN);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MpfrExpReference)->Arg(64)->Arg(128)->Arg(200)->Arg(512)->Arg(1024);

}  // namespace
