// The builtins the procedures call in their inner loops: ordering of floats, dict lookup by
// text key, the dict methods get and items, and the ".12g" format of their messages.
#include <benchmark/benchmark.h>

#include "runtime/py_items.h"
#include "runtime/py_methods.h"
#include "runtime/pyfmt.h"

namespace {

using zu::PyValue;

void BM_LessThanFloats(benchmark::State& state) {
  PyValue a = PyValue::flt(1.5), b = PyValue::flt(2.5);
  for (auto _ : state) {
    auto r = zu::py_lt(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_LessThanFloats);

void BM_MinMaxIntFloat(benchmark::State& state) {
  PyValue a = PyValue::integer(3), b = PyValue::flt(2.5);
  for (auto _ : state) {
    auto r = zu::py_min_max(a, b, true);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MinMaxIntFloat);

// A procedure's input dict: a handful of text keys.
PyValue input_dict(int n) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  for (int i = 0; i < n; ++i) pairs.emplace_back(zu::make_str_value("key_" + std::to_string(i)), PyValue::flt(i));
  return zu::make_dict_value(std::move(pairs));
}

void BM_DictGetItemLastKey(benchmark::State& state) {
  const int n = int(state.range(0));
  PyValue d = input_dict(n);
  PyValue key = zu::make_str_value("key_" + std::to_string(n - 1));
  for (auto _ : state) {
    auto r = zu::py_getitem(d, key);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DictGetItemLastKey)->Arg(4)->Arg(16);

void BM_DictGetMethod(benchmark::State& state) {
  PyValue d = input_dict(8);
  PyValue args[] = {zu::make_str_value("key_5"), PyValue::none()};
  for (auto _ : state) {
    auto r = zu::py_call_method(d, "get", args);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DictGetMethod);

void BM_DictItems(benchmark::State& state) {
  PyValue d = input_dict(8);
  for (auto _ : state) {
    auto r = zu::py_call_method(d, "items", {});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DictItems);

void BM_Format12g(benchmark::State& state) {
  PyValue x = PyValue::flt(1.988409870698051e30);
  for (auto _ : state) {
    auto r = zu::py_format(x, ".12g");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Format12g);

void BM_FormatEmptyInt(benchmark::State& state) {
  PyValue x = PyValue::integer(-123456);
  for (auto _ : state) {
    auto r = zu::py_format(x, "");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FormatEmptyInt);

}  // namespace
