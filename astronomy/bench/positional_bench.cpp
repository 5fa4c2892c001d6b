// Cost of one computation of the positional procedures through their rows: the exact calendar and
// sidereal-time arithmetic against the float trigonometry. Run by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "procedure_frame.h"

namespace astronomy {
namespace {

void compute_repeatedly(benchmark::State& state, const char* key, const std::vector<zu::PyValue>& inputs) {
  const ProcRow* row = find_procedure_row(key);
  for (auto _ : state) {
    std::vector<zu::PyValue> args = inputs;
    benchmark::DoNotOptimize(row->compute(args));
  }
}

void BM_JulianDate(benchmark::State& state) {
  compute_repeatedly(state, "julian_date", {lit(1969), lit(7), lit(20), lit(20), lit(17), lit(40.5)});
}
BENCHMARK(BM_JulianDate);

void BM_CalendarDate(benchmark::State& state) {
  compute_repeatedly(state, "calendar_date_from_julian_date", {lit(3370200.443)});
}
BENCHMARK(BM_CalendarDate);

void BM_SiderealTime(benchmark::State& state) {
  compute_repeatedly(state, "sidereal_time", {lit(2460000.5), lit(-1.2402309664671707)});
}
BENCHMARK(BM_SiderealTime);

void BM_AltazFromHadec(benchmark::State& state) {
  compute_repeatedly(state, "altaz_from_hadec", {lit(0.5235987755982988), lit(0.6768386349983983), lit(0.9075712110370514)});
}
BENCHMARK(BM_AltazFromHadec);

}  // namespace
}  // namespace astronomy
