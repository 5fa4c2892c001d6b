// The symbolic layer on its larger paths: reading a typed formula, the symbolic derivative with
// printing, and the derivative in doubles by truncated series (mpmath.diff on a lambdified
// expression at standard precision).
#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

#include "sym/pysym_eval.h"
#include "sym/sym.h"
#include "sym/symparse.h"

namespace {

zu::Expr read(const char* text) { return std::get<zu::Expr>(zu::symparse_read(text)); }

void BM_SymReadFormula(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zu::symparse_read("3x^2 sin(2t) + (x+1)(x-1)/sqrt(y) - e^-z").index());
}
BENCHMARK(BM_SymReadFormula);

void BM_SymDiffAndPrint(benchmark::State& state) {
  zu::Expr e = read("x^3 sin(x) exp(-x^2) + log(1 + x^2)/x");
  for (auto _ : state) benchmark::DoNotOptimize(zu::sym_to_text(zu::sym_diff(e, "x")).size());
}
BENCHMARK(BM_SymDiffAndPrint);

void BM_SymAutodiffOrder(benchmark::State& state) {
  zu::Expr e = read("x^3 sin(x) exp(-x^2) + log(1 + x^2)/x");
  const std::vector<std::string> names = {"x"};
  const std::vector<double> point = {0.7};
  const std::vector<uint32_t> orders = {uint32_t(state.range(0))};
  for (auto _ : state) benchmark::DoNotOptimize(zu::sym_autodiff_f64(e, names, point, orders).ok());
}
BENCHMARK(BM_SymAutodiffOrder)->Arg(1)->Arg(4)->Arg(16);

void BM_SymAutodiffMixed(benchmark::State& state) {
  zu::Expr e = read("x^2 y^3 + sin(x*y)");
  const std::vector<std::string> names = {"x", "y"};
  const std::vector<double> point = {0.5, 1.5};
  const std::vector<uint32_t> orders = {1, 1};
  for (auto _ : state) benchmark::DoNotOptimize(zu::sym_autodiff_f64(e, names, point, orders).ok());
}
BENCHMARK(BM_SymAutodiffMixed);

}  // namespace
