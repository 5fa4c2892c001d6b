// The re module on the engine's own uses: a cached compile, reading an edge list, and the
// expression reader's substitution.
#include <benchmark/benchmark.h>

#include "runtime/py.h"
#include "runtime/pyre.h"

namespace {

void BM_ReCompileCacheHit(benchmark::State& state) {
  const char* pattern = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
  (void)zu::re_compile(pattern, 0);
  for (auto _ : state) benchmark::DoNotOptimize(zu::re_compile(pattern, 0).ok());
}
BENCHMARK(BM_ReCompileCacheHit);

void BM_ReSplitEdgeList(benchmark::State& state) {
  zu::PyValue sep = zu::re_compile("[;,]\\s*", 0).value();
  zu::PyValue text = zu::make_str_value("A-B 4; B-C 2.5; C-D 1; D-E 7; E-F 3; F-A 2");
  for (auto _ : state) benchmark::DoNotOptimize(zu::re_split(zu::pattern_of(sep), text, 0).ok());
}
BENCHMARK(BM_ReSplitEdgeList);

void BM_ReFullmatchEdge(benchmark::State& state) {
  zu::PyValue dash = zu::re_compile(
      "\\s*([^\\s\\-\xE2\x80\x93]+)\\s*[-\xE2\x80\x93]\\s*([^\\s\\-\xE2\x80\x93]+)"
      "(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*", 0).value();
  zu::PyValue text = zu::make_str_value("B-C 2.5");
  for (auto _ : state) benchmark::DoNotOptimize(zu::re_match(zu::pattern_of(dash), "fullmatch", text, 0).ok());
}
BENCHMARK(BM_ReFullmatchEdge);

void BM_ReSubExpression(benchmark::State& state) {
  zu::PyValue p = zu::re_compile("(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", 0).value();
  zu::PyValue repl = zu::make_str_value("\\1*\\2");
  zu::PyValue text = zu::make_str_value("2x**2 + 3 (x+1) - 4sin(2t) + 2e5*x");
  for (auto _ : state) benchmark::DoNotOptimize(zu::re_sub(zu::pattern_of(p), repl, text).ok());
}
BENCHMARK(BM_ReSubExpression);

}  // namespace
