// The math font families over fonts baked in a Dear ImGui font atlas.
#include <cfloat>

#include <imgui.h>

#include "math_typeset.h"

namespace vorlan {

const ImFont* ImGuiMathFonts::pick(MathFamily family, float size) const {
  const std::vector<ImFont*>* list = &fonts_.math;
  switch (family) {
    case MathFamily::Math: list = &fonts_.math; break;
    case MathFamily::MathItalic: list = &fonts_.math_it; break;
    case MathFamily::MathBold: list = &fonts_.math_bf; break;
    case MathFamily::Prose: list = &fonts_.prose; break;
  }
  // The smallest baked size that needs no enlarging keeps glyphs sharp; else the largest.
  const ImFont* above = nullptr;
  const ImFont* largest = nullptr;
  for (const ImFont* font : *list) {
    if (font == nullptr) continue;
    if (font->FontSize >= size && (above == nullptr || font->FontSize < above->FontSize)) above = font;
    if (largest == nullptr || font->FontSize > largest->FontSize) largest = font;
  }
  return above != nullptr ? above : largest;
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
  painter.AddText(font, size, ImVec2(top_left.x, top_left.y), colour, text.data(), text.data() + text.size());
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
