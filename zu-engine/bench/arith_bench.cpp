// The operators on the commonest operands, including the work step each charges, and the repr
// of a Float value.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"

namespace {

using zu::PyValue;

void BM_IntAddInt(benchmark::State& state) {
  PyValue a = PyValue::integer(123456789), b = PyValue::integer(987);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_add(a, b);
    benchmark::DoNotOptimize(r.value().as_int());
  }
}
BENCHMARK(BM_IntAddInt);

void BM_FloatMulFloat(benchmark::State& state) {
  PyValue a = PyValue::flt(1.000001), b = PyValue::flt(0.999999);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_mul(a, b);
    benchmark::DoNotOptimize(r.value().as_float());
  }
}
BENCHMARK(BM_FloatMulFloat);

// A chain, so that each step waits for the one before: latency rather than throughput.
void BM_FloatMulFloatChain(benchmark::State& state) {
  PyValue x = PyValue::flt(1.0), k = PyValue::flt(1.0000001);
  for (auto _ : state) {
    auto r = zu::py_mul(x, k);
    x = std::move(r).value();
  }
  benchmark::DoNotOptimize(x.as_float());
}
BENCHMARK(BM_FloatMulFloatChain);

void BM_IntMulFloat(benchmark::State& state) {
  PyValue a = PyValue::integer(3), b = PyValue::flt(2.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_mul(a, b);
    benchmark::DoNotOptimize(r.value().as_float());
  }
}
BENCHMARK(BM_IntMulFloat);

void BM_IntAddFloat(benchmark::State& state) {
  PyValue a = PyValue::integer(3), b = PyValue::flt(2.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_add(a, b);
    benchmark::DoNotOptimize(r.value().as_float());
  }
}
BENCHMARK(BM_IntAddFloat);

void BM_IntAddIntOverflowToBig(benchmark::State& state) {
  PyValue a = PyValue::integer(INT64_MAX), b = PyValue::integer(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_add(a, b);
    benchmark::DoNotOptimize(r.value().kind());
  }
}
BENCHMARK(BM_IntAddIntOverflowToBig);

void BM_IntMulIntOverflowToBig(benchmark::State& state) {
  PyValue a = PyValue::integer(int64_t(1) << 40), b = PyValue::integer(int64_t(1) << 40);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::py_mul(a, b);
    benchmark::DoNotOptimize(r.value().kind());
  }
}
BENCHMARK(BM_IntMulIntOverflowToBig);

void BM_ValueToF64Int(benchmark::State& state) {
  PyValue a = PyValue::integer(42);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    auto r = zu::value_to_f64(a);
    benchmark::DoNotOptimize(r.value());
  }
}
BENCHMARK(BM_ValueToF64Int);

// repr of a Float value: float_repr (benchmarked on its own with the number texts) and the
// value dispatch around it.
void BM_ReprOfFloatValue(benchmark::State& state) {
  const PyValue xs[] = {PyValue::flt(0.1),   PyValue::flt(1.4142135623730951), PyValue::flt(6.02214076e23),
                        PyValue::flt(1e-7),  PyValue::flt(123.25),             PyValue::flt(2.5e-300),
                        PyValue::flt(1e16),  PyValue::flt(7.68)};
  size_t i = 0;
  for (auto _ : state) {
    std::string s = zu::py_repr(xs[i++ & 7]);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_ReprOfFloatValue);

}  // namespace
