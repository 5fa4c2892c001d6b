// Cost of the positional capabilities through the native solver (dispatch, compute, check): the
// exact calendar and sidereal-time arithmetic against the float trigonometry. Run by hand.
#include <benchmark/benchmark.h>

#include "procedures.h"

namespace astronomy {
namespace {

// The input map is built once by the caller, so the loop times only the solver, including its
// lookup of the key.
void solve_repeatedly(benchmark::State& state, const char* key, const zu::InputMap& inputs) {
  for (auto _ : state) benchmark::DoNotOptimize(solve_procedure(key, inputs));
}

void BM_SolveJulianDate(benchmark::State& state) {
  zu::InputMap inputs;
  // The first element is spelled std::pair so that the list's element type can be deduced; the
  // bare braces after it convert to that type. These five go in as ints, while the seconds may be
  // fractional.
  for (const auto& [name, n] : {std::pair{"year", 1969}, {"month", 7}, {"day", 20}, {"hour", 20}, {"minute", 17}})
    inputs.set(name, zu::CoercedInput::integer(n));
  inputs.set("second", zu::CoercedInput::number(40.5));
  solve_repeatedly(state, "julian_date", inputs);
}
BENCHMARK(BM_SolveJulianDate);

void BM_SolveCalendarDate(benchmark::State& state) {
  zu::InputMap inputs;
  // Julian days begin at noon, so the fraction .443 is 38275.2 s after noon, or 22:37:55.2.
  inputs.set("jd", zu::CoercedInput::number(3370200.443));
  solve_repeatedly(state, "calendar_date_from_julian_date", inputs);
}
BENCHMARK(BM_SolveCalendarDate);

void BM_SolveSiderealTime(benchmark::State& state) {
  zu::InputMap inputs;
  inputs.set("jd", zu::CoercedInput::number(2460000.5));
  // Radians: -71.06 degrees.
  inputs.set("lon", zu::CoercedInput::number(-1.2402309664671707));
  solve_repeatedly(state, "sidereal_time", inputs);
}
BENCHMARK(BM_SolveSiderealTime);

void BM_SolveAltaz(benchmark::State& state) {
  zu::InputMap inputs;
  // Angles in radians: an hour angle of 30 degrees, a declination of about 38.78 and a latitude of
  // 52.
  inputs.set("H", zu::CoercedInput::number(0.5235987755982988));
  inputs.set("dec", zu::CoercedInput::number(0.6768386349983983));
  inputs.set("lat", zu::CoercedInput::number(0.9075712110370514));
  solve_repeatedly(state, "altaz_from_hadec", inputs);
}
BENCHMARK(BM_SolveAltaz);

}  // namespace
}  // namespace astronomy
