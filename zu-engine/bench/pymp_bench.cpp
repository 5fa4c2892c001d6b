#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "mp/pymp.h"
#include "mp/pymp_fixed.h"
#include "runtime/py_arith.h"
#include "runtime/py_pow.h"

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

// The cosmology procedures' integrand as they build it: a function value whose body is engine
// operations, 1 / mpmath.sqrt((Om * (1 + x) ** 3) + (1 - Om)).
zu::PyValue inverse_e_value(double om) {
  return zu::make_function_value([om](std::span<const zu::PyValue> args) -> zu::PyResult<zu::PyValue> {
    const zu::PyValue one = zu::PyValue::integer(1), three = zu::PyValue::integer(3), m = zu::PyValue::flt(om);
    ZU_TRY(zu::PyValue a, zu::py_add(one, args[0]));
    ZU_TRY(zu::PyValue cube, zu::py_pow(a, three));
    ZU_TRY(zu::PyValue matter, zu::py_mul(m, cube));
    ZU_TRY(zu::PyValue lambda, zu::py_sub(one, m));
    ZU_TRY(zu::PyValue radicand, zu::py_add(matter, lambda));
    ZU_TRY(zu::PyValue e, zu::mpmath_call("sqrt", std::span<const zu::PyValue>(&radicand, 1)));
    return zu::py_truediv(one, e);
  });
}

// The age integrand around it: inv_e(x) / (1 + x).
zu::PyValue age_value(zu::PyValue inv_e) {
  return zu::make_function_value([inv_e](std::span<const zu::PyValue> args) -> zu::PyResult<zu::PyValue> {
    ZU_TRY(zu::PyValue e, zu::py_call(inv_e, args));
    ZU_TRY(zu::PyValue a, zu::py_add(zu::PyValue::integer(1), args[0]));
    return zu::py_truediv(e, a);
  });
}

void BM_QuadComovingValue(benchmark::State& state) {
  zu::PyValue args[2] = {inverse_e_value(0.3),
                         zu::make_list_value({zu::PyValue::integer(0), zu::PyValue::flt(3.0)})};
  for (auto _ : state) {
    auto r = zu::mpmath_call("quad", args);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QuadComovingValue)->Unit(benchmark::kMicrosecond);

void BM_QuadAgeValueToInfinity(benchmark::State& state) {
  zu::PyValue args[2] = {age_value(inverse_e_value(0.3)),
                         zu::make_list_value({zu::PyValue::flt(3.0), zu::mp_inf().value()})};
  for (auto _ : state) {
    auto r = zu::mpmath_call("quad", args);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QuadAgeValueToInfinity)->Unit(benchmark::kMicrosecond);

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
