// Shared by the math typesetting tests: trees from JSON text, a font system with fixed metrics
// that records what it draws, the DejaVu faces baked headless, and a headless ImGui frame.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "base/unicode.h"
#include "data.h"
#include "math_typeset.h"
#include "runtime/json.h"

namespace vorlan::math_test {

// How far apart two laid-out lengths may be and still be the same.
inline constexpr float kTol = 1e-4f;

inline zu::JsonValue tree(std::string_view json) {
  auto value = zu::json_read(json);
  EXPECT_TRUE(value.ok()) << json;
  return value.ok() ? std::move(value).value() : zu::JsonValue{};
}

// Every character advances half the size; the first glyph's baseline is 0.8 of the size below
// the run's top. Easy to derive layouts by hand with.
class FixedFonts final : public MathFonts {
 public:
  struct Drawn {
    MathFamily family;
    float size;
    MathPoint top_left;
    uint32_t colour;
    std::string text;
  };

  MathRunMetrics measure(MathFamily, std::string_view text, float size) const override {
    MathRunMetrics metrics;
    metrics.width = 0.5f * size * static_cast<float>(zu::char_count(text));
    if (!text.empty()) metrics.baseline = 0.8f * size;
    return metrics;
  }
  void draw(ImDrawList&, MathFamily family, float size, MathPoint top_left, uint32_t colour,
            std::string_view text) const override {
    drawn.push_back({family, size, top_left, colour, std::string(text)});
  }

  mutable std::vector<Drawn> drawn;
};

// The tree of a JSON text laid out in a context of those fonts and colours.
inline MathBox lay(const MathFonts& fonts, std::string_view json, MathStyle style, uint32_t math_colour = 1,
                   uint32_t prose_colour = 1) {
  MathContext ctx{fonts, math_colour, prose_colour};
  return layout_math_node(ctx, tree(json), style);
}

// Where a run laid out with FixedFonts has its baseline: its top plus 0.8 of its size.
inline MathPoint baseline_of(const MathText* text) {
  return {text->top_left.x, text->top_left.y + 0.8f * text->run->size};
}

// The laid-out run of that text (the first, in item order), or nullptr.
inline const MathText* find_text(const MathBox& box, std::string_view text) {
  for (const MathItem& item : box.items)
    if (const auto* t = std::get_if<MathText>(&item); t != nullptr && t->run->text == text) return t;
  return nullptr;
}

// Copies of the items of one kind, in item order.
template <class Item>
std::vector<Item> items_of(const MathBox& box) {
  std::vector<Item> out;
  for (const MathItem& item : box.items)
    if (const auto* it = std::get_if<Item>(&item)) out.push_back(*it);
  return out;
}

// The math families and prose baked from the DejaVu faces, each family a fallback list merged
// into one ImFont: math = serif, sans; math-it = serif italic, serif, sans; math-bf = serif bold,
// serif, sans; prose = sans.
struct BakedFonts {
  ImFontAtlas atlas;
  std::array<std::vector<ImFont*>, 4> fonts;  // by MathFamily, one per size
  ImGuiMathFontSet set;

  explicit BakedFonts(std::vector<float> sizes) {
    struct Face {
      const char* data;
      size_t size;
    };
    auto carried = [](FontFace f) {
      const std::string_view bytes = embedded_font(f);
      return Face{bytes.data(), bytes.size()};
    };
    const Face serif = carried(FontFace::Serif);
    const Face italic = carried(FontFace::SerifItalic);
    const Face bold = carried(FontFace::SerifBold);
    const Face sans = carried(FontFace::Sans);
    auto family = [&](std::vector<Face> faces, float px) {
      ImFont* font = nullptr;
      for (size_t i = 0; i < faces.size(); ++i) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;  // the faces are the program's own bytes
        config.MergeMode = i > 0;
        font = atlas.AddFontFromMemoryTTF(const_cast<char*>(faces[i].data), static_cast<int>(faces[i].size), px,
                                          &config, math_glyph_ranges());
      }
      return font;
    };
    for (float px : sizes) {
      fonts[size_t(MathFamily::Math)].push_back(family({serif, sans}, px));
      fonts[size_t(MathFamily::MathItalic)].push_back(family({italic, serif, sans}, px));
      fonts[size_t(MathFamily::MathBold)].push_back(family({bold, serif, sans}, px));
      fonts[size_t(MathFamily::Prose)].push_back(family({sans}, px));
    }
    set.sizes.fill(sizes);
    set.font = [this, sizes](MathFamily f, float px) -> const ImFont* {
      const size_t i = size_t(std::find(sizes.begin(), sizes.end(), px) - sizes.begin());
      return i < sizes.size() ? fonts[size_t(f)][i] : nullptr;
    };
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  }
};

// A headless ImGui context whose font atlas is the given one (or its own default), with no
// window padding so that a window's content width is its width.
class HeadlessGui {
 public:
  explicit HeadlessGui(ImFontAtlas* atlas = nullptr) : context_(ImGui::CreateContext(atlas)) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1200, 900);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    ImGui::GetStyle().WindowPadding = ImVec2(0, 0);
  }
  ~HeadlessGui() { ImGui::DestroyContext(context_); }
  HeadlessGui(const HeadlessGui&) = delete;
  HeadlessGui& operator=(const HeadlessGui&) = delete;

  // One frame with one window of the given width at the origin; `body` draws into it.
  template <class Body>
  void frame(float width, Body body) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, 800));
    ImGui::Begin("formula", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    body();
    ImGui::End();
    ImGui::Render();
  }

 private:
  ImGuiContext* context_;
};

}  // namespace vorlan::math_test
