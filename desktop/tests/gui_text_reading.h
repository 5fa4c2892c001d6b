// Test support: the texts of a rendered Dear ImGui frame read back from its draw lists. Every
// glyph is a textured rectangle of its font's atlas (each baked font has an atlas and a texture of
// its own); matching its texture rectangle with the atlas's glyphs gives its character, and a
// rectangle narrower than its glyph's, or one that crosses the clip rectangle it is drawn under,
// is a glyph cut at an edge.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"

namespace vorlan::gui_text {

struct DrawnGlyph {
  ImWchar c = 0;
  ImRect quad;                  // where it is drawn
  const ImGuiWindow* window = nullptr;
  const ImFont* font = nullptr;
  float font_size = 0.0f;
  bool cut_across = false;      // its left or right part is not drawn
};

namespace detail {

struct BakedGlyph {
  ImWchar c;
  float u0, v0, u1, v1;
  const ImFont* font;
};

// Texture rectangles in whole texels, as keys.
using TexelKey = std::pair<long, long>;
inline TexelKey texel(float u, float v, const ImFontAtlas& atlas) {
  return {std::lround(u * float(atlas.TexWidth) * 4), std::lround(v * float(atlas.TexHeight) * 4)};
}

}  // namespace detail

// The glyphs of the given fonts by their atlases' textures: what reading a frame looks its glyphs
// up in. It holds while the fonts and their textures are those it was made of.
struct GlyphTable {
  struct AtlasGlyphs {
    const ImFontAtlas* atlas = nullptr;
    std::map<detail::TexelKey, detail::BakedGlyph> by_corner;  // top-left texel -> glyph
    std::vector<detail::BakedGlyph> all;
  };
  std::vector<std::pair<const ImFont*, ImTextureID>> made_of;
  std::map<ImTextureID, AtlasGlyphs> by_texture;
};

inline std::vector<std::pair<const ImFont*, ImTextureID>> fonts_and_textures(const std::vector<const ImFont*>& fonts) {
  std::vector<std::pair<const ImFont*, ImTextureID>> out;
  for (const ImFont* font : fonts) out.emplace_back(font, font->ContainerAtlas->TexID);
  return out;
}

inline GlyphTable glyph_table(const std::vector<const ImFont*>& fonts) {
  GlyphTable table;
  table.made_of = fonts_and_textures(fonts);
  for (const ImFont* font : fonts) {
    GlyphTable::AtlasGlyphs& atlas = table.by_texture[font->ContainerAtlas->TexID];
    atlas.atlas = font->ContainerAtlas;
    for (const ImFontGlyph& g : font->Glyphs) {
      if (!g.Visible) continue;
      const detail::BakedGlyph b{ImWchar(g.Codepoint), g.U0, g.V0, g.U1, g.V1, font};
      atlas.by_corner[detail::texel(g.U0, g.V0, *atlas.atlas)] = b;
      atlas.all.push_back(b);
    }
  }
  return table;
}

// The glyphs drawn in this frame (after ImGui::Render) in the table's fonts, window by window in
// drawing order.
inline std::vector<DrawnGlyph> drawn_glyphs(const GlyphTable& table) {
  const std::map<ImTextureID, GlyphTable::AtlasGlyphs>& by_texture = table.by_texture;
  std::vector<DrawnGlyph> out;
  for (const ImGuiWindow* window : GImGui->Windows) {
    if (!window->Active || window->Hidden) continue;
    const ImDrawList* dl = window->DrawList;
    for (const ImDrawCmd& cmd : dl->CmdBuffer) {
      const auto baked = by_texture.find(cmd.TextureId);
      if (cmd.UserCallback != nullptr || baked == by_texture.end()) continue;
      const ImFontAtlas& atlas = *baked->second.atlas;
      const ImVec2 white = atlas.TexUvWhitePixel;
      for (unsigned i = cmd.IdxOffset; i + 5 < cmd.IdxOffset + cmd.ElemCount; i += 3) {
        // A rectangle with its texture, as PrimRectUV writes it: (a, b, c), (a, c, d).
        const ImDrawVert& a = dl->VtxBuffer[dl->IdxBuffer[i]];
        const ImDrawVert& b = dl->VtxBuffer[dl->IdxBuffer[i + 1]];
        const ImDrawVert& c = dl->VtxBuffer[dl->IdxBuffer[i + 2]];
        if (a.uv.x == white.x && a.uv.y == white.y) continue;
        if (!(a.pos.y == b.pos.y && b.pos.x == c.pos.x && a.uv.y == b.uv.y && b.uv.x == c.uv.x)) continue;
        if (dl->IdxBuffer[i + 3] != dl->IdxBuffer[i] || dl->IdxBuffer[i + 4] != dl->IdxBuffer[i + 2]) continue;
        DrawnGlyph g;
        g.quad = ImRect(a.pos, c.pos);
        g.window = window;
        const auto exact = baked->second.by_corner.find(detail::texel(a.uv.x, a.uv.y, atlas));
        if (exact != baked->second.by_corner.end() && std::fabs(exact->second.u1 - c.uv.x) < 1e-6f &&
            std::fabs(exact->second.v1 - c.uv.y) < 1e-6f) {
          g.c = exact->second.c;
          g.font = exact->second.font;
        } else {
          // Clipped on the processor: the glyph whose texture rectangle holds this one.
          for (const detail::BakedGlyph& glyph : baked->second.all)
            if (glyph.u0 <= a.uv.x + 1e-6f && c.uv.x <= glyph.u1 + 1e-6f && glyph.v0 <= a.uv.y + 1e-6f &&
                c.uv.y <= glyph.v1 + 1e-6f) {
              g.c = glyph.c;
              g.font = glyph.font;
              g.cut_across = a.uv.x > glyph.u0 + 1e-6f || c.uv.x < glyph.u1 - 1e-6f;
              break;
            }
        }
        // Clipped by the renderer: reaching past the clip rectangle, left or right (the glyphs
        // after it are not drawn at all).
        if (g.quad.Min.x < cmd.ClipRect.x - 0.01f || g.quad.Max.x > cmd.ClipRect.z + 0.01f) g.cut_across = true;
        // Entirely outside (scrolled away): not drawn at all.
        if (g.quad.Max.y <= cmd.ClipRect.y || g.quad.Min.y >= cmd.ClipRect.w || g.quad.Max.x <= cmd.ClipRect.x ||
            g.quad.Min.x >= cmd.ClipRect.z)
          continue;
        if (g.c == 0) continue;
        g.font_size = g.font->FontSize;
        out.push_back(g);
        i += 3;
      }
    }
  }
  return out;
}

inline std::vector<DrawnGlyph> drawn_glyphs(const std::vector<const ImFont*>& fonts) {
  return drawn_glyphs(glyph_table(fonts));
}

inline bool is_tooltip(const ImGuiWindow* window) { return std::string(window->Name).starts_with("##Tooltip"); }

inline std::string utf8(ImWchar c) {
  char buf[5] = {};
  ImTextCharToUtf8(buf, c);
  return buf;
}

// The characters of a window's glyphs in drawing order (blanks are not drawn, so not read).
inline std::string text_of(const std::vector<DrawnGlyph>& glyphs, const ImGuiWindow* window) {
  std::string out;
  for (const DrawnGlyph& g : glyphs)
    if (g.window == window) out += utf8(g.c);
  return out;
}

// The same over a window and its child windows (named "{parent}/...").
inline std::string text_within(const std::vector<DrawnGlyph>& glyphs, std::string_view window_name) {
  std::string out;
  for (const DrawnGlyph& g : glyphs) {
    const std::string_view name = g.window->Name;
    if (name == window_name || (name.starts_with(window_name) && name.size() > window_name.size() &&
                                name[window_name.size()] == '/'))
      out += utf8(g.c);
  }
  return out;
}

// The glyphs drawn just left of `end` on its line, read leftwards up to `span` units.
inline std::string text_before(const std::vector<DrawnGlyph>& glyphs, const DrawnGlyph& end, float span) {
  std::vector<const DrawnGlyph*> line;
  for (const DrawnGlyph& g : glyphs)
    if (g.window == end.window && g.font_size == end.font_size && g.quad.Min.y <= end.quad.Max.y &&
        g.quad.Max.y >= end.quad.Max.y - end.font_size && g.quad.Max.x <= end.quad.Min.x + 1.0f &&
        g.quad.Min.x >= end.quad.Min.x - span)
      line.push_back(&g);
  std::sort(line.begin(), line.end(), [](const DrawnGlyph* a, const DrawnGlyph* b) { return a->quad.Min.x < b->quad.Min.x; });
  std::string out;
  for (const DrawnGlyph* g : line) out += utf8(g->c);
  return out;
}

}  // namespace vorlan::gui_text
