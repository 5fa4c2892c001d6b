// Cost of the integrating cosmology procedures through the native solver (dispatch, compute and
// check: age_at_redshift runs four quadratures per request), of one quadrature, and of a plasma
// procedure for comparison. Run by hand.
#include <benchmark/benchmark.h>

#include "mp/pymp.h"
#include "procedures.h"
#include "procedures_cosmology.h"
#include "runtime/py_budget.h"

namespace astronomy {
namespace {

// The inputs of a request at redshift z in a flat universe of H0 [km/s/Mpc] and Om.
zu::InputMap universe(double z, double H0, double Om) {
  zu::InputMap map;
  map.set("z", zu::CoercedInput::number(z));
  map.set("H0", zu::CoercedInput::number(H0));
  map.set("Om", zu::CoercedInput::number(Om));
  return map;
}

void BM_SolveAgeAtRedshift(benchmark::State& state) {
  const zu::InputMap inputs = universe(3.0, 70.0, 0.3);
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("age_at_redshift", inputs));
}
BENCHMARK(BM_SolveAgeAtRedshift)->Unit(benchmark::kMicrosecond);

void BM_SolveAgeAtRedshiftRecombination(benchmark::State& state) {
  const zu::InputMap inputs = universe(1100.0, 67.4, 0.01);
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("age_at_redshift", inputs));
}
BENCHMARK(BM_SolveAgeAtRedshiftRecombination)->Unit(benchmark::kMicrosecond);

void BM_SolveLookbackTime(benchmark::State& state) {
  const zu::InputMap inputs = universe(3.0, 70.0, 0.3);
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("lookback_time", inputs));
}
BENCHMARK(BM_SolveLookbackTime)->Unit(benchmark::kMicrosecond);

void BM_SolveCosmologicalDistances(benchmark::State& state) {
  const zu::InputMap inputs = universe(3.0, 70.0, 0.3);
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("cosmological_distances", inputs));
}
BENCHMARK(BM_SolveCosmologicalDistances)->Unit(benchmark::kMicrosecond);

// One quadrature of the lookback integrand to infinity, the bulk of an age.
void BM_AgeQuadrature(benchmark::State& state) {
  const zu::PyValue g = make_lookback_integrand(make_inverse_e(lit(0.3)));
  const zu::PyValue args[] = {g, zu::make_list_value({lit(3.0), zu::mp_inf().value()})};
  for (auto _ : state) benchmark::DoNotOptimize(zu::mpmath_call("quad", args));
}
BENCHMARK(BM_AgeQuadrature)->Unit(benchmark::kMicrosecond);

// One integrand call through the quadrature: the age quadrature's time per call of its
// integrand (seven work steps each), the quadrature's own work included.
void BM_AgeQuadraturePerCall(benchmark::State& state) {
  const zu::PyValue g = make_lookback_integrand(make_inverse_e(lit(0.3)));
  const zu::PyValue args[] = {g, zu::make_list_value({lit(3.0), zu::mp_inf().value()})};
  const uint64_t before = zu::work_budget().work_steps;
  benchmark::DoNotOptimize(zu::mpmath_call("quad", args));
  const double calls = double(zu::work_budget().work_steps - before) / 7.0;
  for (auto _ : state) benchmark::DoNotOptimize(zu::mpmath_call("quad", args));
  state.counters["per_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgeQuadraturePerCall);

// One evaluation of the integrand's body: the engine operations, the call and the module's
// square root.
void BM_LookbackIntegrand(benchmark::State& state) {
  const zu::PyValue f = make_inverse_e(lit(0.3));
  const zu::PyValue z = lit(2.5);
  for (auto _ : state) benchmark::DoNotOptimize(lookback_integrand(f, z));
}
BENCHMARK(BM_LookbackIntegrand);

void BM_SolveThermalSpeed(benchmark::State& state) {
  zu::InputMap inputs;
  inputs.set("T", zu::CoercedInput::number(1e6));
  inputs.set("convention", zu::CoercedInput::text("rms"));
  inputs.set("particle", zu::CoercedInput::text("proton"));
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure("thermal_speed", inputs));
}
BENCHMARK(BM_SolveThermalSpeed);

}  // namespace
}  // namespace astronomy
