// The math font families over fonts baked in Dear ImGui font atlases.
#include <cfloat>
#include <optional>

#include <imgui.h>

#include "math_typeset.h"

namespace vorlan {

const ImFont* ImGuiMathFonts::pick(MathFamily family, float size) const {
  // The smallest baked size that needs no enlarging keeps glyphs sharp; else the largest.
  std::optional<float> above;
  std::optional<float> largest;
  for (float baked : fonts_.sizes[static_cast<size_t>(family)]) {
    if (baked >= size && (!above || baked < *above)) above = baked;
    if (!largest || baked > *largest) largest = baked;
  }
  if (!largest || !fonts_.font) return nullptr;
  return fonts_.font(family, above ? *above : *largest);
}

MathRunMetrics ImGuiMathFonts::measure(MathFamily family, std::string_view text, float size) const {
  const ImFont* font = pick(family, size);
  MathRunMetrics metrics;
  if (font == nullptr || text.empty()) return metrics;
  metrics.width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  // The atlas places every glyph below the rounded ascent of the font's first face.
  float ascent = static_cast<float>(static_cast<int>(font->Ascent + 0.5f));
  metrics.baseline = ascent * (size / font->FontSize);
  return metrics;
}

void ImGuiMathFonts::draw(ImDrawList& painter, MathFamily family, float size, MathPoint top_left, uint32_t colour,
                          std::string_view text) const {
  const ImFont* font = pick(family, size);
  if (font == nullptr || text.empty()) return;
  add_text_in_font(painter, *font, size, top_left, colour, text);
}

void add_text_in_font(ImDrawList& painter, const ImFont& font, float size, MathPoint top_left, uint32_t colour,
                      std::string_view text) {
  painter.PushTextureID(font.ContainerAtlas->TexID);
  painter.AddText(&font, size, ImVec2(top_left.x, top_left.y), colour, text.data(), text.data() + text.size());
  painter.PopTextureID();
}

const uint16_t* math_glyph_ranges() {
  static const ImWchar kRanges[] = {
      0x0020, 0x024F,  // Latin, Latin-1, Latin Extended-A and -B
      0x0370, 0x03FF,  // Greek
      0x2000, 0x209F,  // general punctuation (primes, bullet, double bar), super- and subscripts
      0x2100, 0x21FF,  // letterlike symbols (ℓ, ℏ), arrows
      0x2200, 0x23FF,  // mathematical operators, ceilings and floors
      0x25A0, 0x25FF,  // geometric shapes
      0x27E8, 0x27EB,  // angle brackets
      0,
  };
  return kRanges;
}

}  // namespace vorlan
