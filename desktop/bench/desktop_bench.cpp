// Hand-run benchmarks of the desktop's hot paths: the side panel's search on every frame, the
// rasterising of one figure, the baking of the fonts (all of them, and one on first use), and the
// fitting of a long reading message, which the reading panel does on every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "app.h"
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

// Every family at every size, each into an atlas of its own, as the start bakes them ahead; the
// counters give the atlases' glyphs and texels.
void BM_BakeFonts(benchmark::State& state) {
  size_t glyphs = 0;
  size_t texels = 0;
  for (auto _ : state) {
    vorlan::Fonts fonts;
    const std::atomic<bool> never = false;
    fonts.bake_ahead(never);
    glyphs = 0;
    texels = 0;
    for (size_t f = 0; f < vorlan::kFamilyCount; ++f)
      for (ImFont* font : fonts.all(static_cast<vorlan::Family>(f))) {
        glyphs += size_t(font->Glyphs.Size);
        texels += size_t(font->ContainerAtlas->TexWidth) * size_t(font->ContainerAtlas->TexHeight);
      }
  }
  state.counters["glyphs"] = double(glyphs);
  state.counters["texels"] = double(texels);
}
BENCHMARK(BM_BakeFonts)->Unit(benchmark::kMillisecond)->Iterations(3);

// One font on first use: the body text, with the common text and the scripts a user may type.
void BM_BakeBodyFont(benchmark::State& state) {
  for (auto _ : state) {
    vorlan::Fonts fonts;
    benchmark::DoNotOptimize(fonts.body());
  }
}
BENCHMARK(BM_BakeBodyFont)->Unit(benchmark::kMillisecond);

// A message of twenty doubts in the smallest window's column (376 wide, four lines), cut to its
// first doubt, and in the widest (1180 wide, nine lines), where most of its doubts fit: the
// longest search for how many do.
void BM_FitReadingMessage(benchmark::State& state) {
  static const vorlan::Fonts fonts;
  std::string message = "This looks like Angular separation of two sky positions, but the question could not be read "
                         "completely (it needs: ra1, dec1, ra2, dec2";
  for (int i = 0; i < 20; ++i)
    message += "; 'Ceg" + std::to_string(i) + "' after dec1 is not read: write dec1 as a number and its unit (dec1 = " +
               std::to_string(i) + ")";
  message += "). Check the inputs and solve it from the form.";
  const bool small = state.range(0) == 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vorlan::fitted_reading_message(fonts.body(), message, small ? 376.0f : 1180.0f, small ? 4 : 9));
}
BENCHMARK(BM_FitReadingMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
