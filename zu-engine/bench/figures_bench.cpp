// Figure bodies and documents: a sweep-sized line plot of three series, a bar chart, and the
// wrapping of a body into its document.
#include <benchmark/benchmark.h>

#include <cmath>

#include "figures/figures.h"

namespace {

std::vector<zu::PlotSeries> sweep_series() {
  std::vector<zu::PlotSeries> series;
  for (int s = 0; s < 3; ++s) {
    zu::PlotSeries one{std::string(1, char('a' + s)), {}};
    for (int i = 0; i < 41; ++i) one.points.push_back({true, 0.25 + 0.0375 * i, std::sin(i * 0.2 + s)});
    series.push_back(std::move(one));
  }
  return series;
}

void BM_SeriesLinesSweep(benchmark::State& state) {
  const auto series = sweep_series();
  std::vector<zu::ShadeBand> bands;
  for (int i = 0; i < 41; ++i) bands.push_back({0.25 + 0.0375 * i, i < 20 ? "yes" : "no"});
  for (auto _ : state)
    benchmark::DoNotOptimize(zu::draw_series_lines(series, bands, 0.25, 1.75, "Distance (m)", "Value (m)",
                                                   {true, 1, 0.5}, {"y0 = 0.5 at x = 1", "y0 = 0.5"}, "y0 = 0.5", false, false));
}
BENCHMARK(BM_SeriesLinesSweep);

void BM_BarChart(benchmark::State& state) {
  std::vector<std::string> categories;
  zu::BarSeries bars{"v", {}};
  for (int i = 0; i < 12; ++i) {
    categories.push_back(std::string(1, char('a' + i)));
    bars.values.push_back(double(i) - 4.5);
  }
  for (auto _ : state) benchmark::DoNotOptimize(zu::draw_bar_chart(categories, {bars}, {3}, "x", "y", "note"));
}
BENCHMARK(BM_BarChart);

void BM_FinishFigure(benchmark::State& state) {
  const std::string body = zu::draw_series_lines(sweep_series(), {}, 0.25, 1.75, "x", "y", {}, {}, "", false, false);
  for (auto _ : state) {
    std::vector<zu::FigureRecord> records;
    zu::finish_figure(" Your inputs: x = 1.", "sweep-case", records, zu::DrawnFigure{"Title & more", body, "Caption"});
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_FinishFigure);

}  // namespace
