// Hand-run benchmarks of the desktop's hot paths: the side panel's search on every frame, the
// rasterising of one figure, and the baking of the fonts that the window's start waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "app_fonts.h"
#include "compute.h"
#include "search.h"

namespace {

std::string figure_text() {
  std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="340" viewBox="0 0 520 340"><style>)"
      R"(.zup-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px})"
      R"(.zup-l{fill:#7f7c8a;font-size:15px;font-weight:600}.zup-c{fill:none;stroke:#e0306f;stroke-width:2.6}</style>)"
      R"(<g font-family="system-ui, sans-serif"><path class="zup-c" d="M96,278)";
  for (int i = 1; i <= 200; ++i) svg += " L" + std::to_string(96 + 2 * i) + "," + std::to_string(278 - i);
  svg += R"("/>)";
  for (int i = 0; i < 6; ++i)
    svg += R"(<text class="zup-t" x=")" + std::to_string(96 + 80 * i) + R"(" y="296">)" + std::to_string(i * 1.25) +
           "</text>";
  svg += R"(<text class="zup-l" x="300" y="326">Distance (m)</text></g></svg>)";
  return svg;
}

void BM_RasterizeFigure(benchmark::State& state) {
  std::string svg = figure_text();
  for (auto _ : state) benchmark::DoNotOptimize(vorlan::rasterize_svg(svg, state.range(0) != 0, 2.0f));
}
BENCHMARK(BM_RasterizeFigure)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchRepeatedQuery(benchmark::State& state) {
  vorlan::search_capabilities("luminosity of a star", 60);
  for (auto _ : state) benchmark::DoNotOptimize(vorlan::search_capabilities("luminosity of a star", 60));
}
BENCHMARK(BM_SearchRepeatedQuery)->Unit(benchmark::kMicrosecond);

// Every family at every size into a fresh atlas, as the window's start does; the counters give
// the atlas's size.
void BM_BakeFonts(benchmark::State& state) {
  ImGui::CreateContext();
  for (auto _ : state) {
    vorlan::Fonts fonts = vorlan::bake_fonts(ImGui::GetIO());
    benchmark::DoNotOptimize(fonts.body());
  }
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  state.counters["atlas_width"] = atlas.TexWidth;
  state.counters["atlas_height"] = atlas.TexHeight;
  size_t glyphs = 0;
  for (const ImFont* font : atlas.Fonts) glyphs += size_t(font->Glyphs.Size);
  state.counters["glyphs"] = double(glyphs);
  ImGui::DestroyContext();
}
BENCHMARK(BM_BakeFonts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
