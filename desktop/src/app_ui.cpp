#include "app_ui.h"

#include <algorithm>
#include <cmath>

namespace vorlan {

ImU32 straight_from_premultiplied(ImU32 c) {
  ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
  if (v.w <= 0.0f) return 0;
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::min(v.x / v.w, 1.0f), std::min(v.y / v.w, 1.0f), std::min(v.z / v.w, 1.0f), v.w));
}

ImU32 scale_channels(ImU32 c, float factor) {
  auto ch = [&](int shift) {
    float v = std::floor(static_cast<float>((c >> shift) & 0xFF) * factor + 0.5f);
    return static_cast<ImU32>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return ch(IM_COL32_R_SHIFT) | ch(IM_COL32_G_SHIFT) | ch(IM_COL32_B_SHIFT) | ch(IM_COL32_A_SHIFT);
}

// ---------------------------------------------------------------------------------------------

ContentColumn::ContentColumn(float left, float width) : window_(ImGui::GetCurrentWindow()) {
  work_max_ = window_->WorkRect.Max.x;
  content_max_ = window_->ContentRegionRect.Max.x;
  float line_start = window_->Pos.x + window_->DC.Indent.x + window_->DC.ColumnsOffset.x;
  indent_ = std::max(left - line_start, 0.0f);
  if (indent_ > 0.0f) ImGui::Indent(indent_);
  float right = std::max(left + width, left + 1.0f);
  window_->WorkRect.Max.x = right;
  window_->ContentRegionRect.Max.x = right;
}

ContentColumn::~ContentColumn() {
  window_->WorkRect.Max.x = work_max_;
  window_->ContentRegionRect.Max.x = content_max_;
  if (indent_ > 0.0f) ImGui::Unindent(indent_);
}

bool rect_hovered(const ImRect& rect) {
  return ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseHoveringRect(rect.Min, rect.Max);
}

bool rect_clicked(const ImRect& rect) { return rect_hovered(rect) && ImGui::IsMouseClicked(ImGuiMouseButton_Left); }

FlowRow::FlowRow() : right_(ImGui::GetContentRegionMaxAbs().x) {}

void FlowRow::next(float width) {
  if (first_) {
    first_ = false;
    return;
  }
  float x = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
  if (x + width <= right_) ImGui::SameLine();
}

void same_line_at(float x) {
  ImGui::SameLine();
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(std::max(x, at.x), at.y));
}

void start_cell() {
  ImGui::TableNextColumn();
  ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f;
}

float text_width(ImFont* font, std::string_view text) {
  return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void label(ImFont* font, ImU32 colour, std::string_view text, bool wrap) {
  ImGui::PushFont(font);
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  if (wrap) ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (wrap) ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

void italic_label(ImFont* font, ImU32 colour, std::string_view text) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const int first = dl->VtxBuffer.Size;
  const ImVec2 top = ImGui::GetCursorScreenPos();
  label(font, colour, text, true);
  // Slant each line's glyphs about its baseline, by the tangent of 12 degrees.
  const float line = font->FontSize;
  const float baseline = std::floor(font->Ascent + 0.5f);
  constexpr float kSlant = 0.2126f;
  for (int i = first; i < dl->VtxBuffer.Size; ++i) {
    ImDrawVert& v = dl->VtxBuffer[i];
    float row = std::floor((v.pos.y - top.y - 0.01f) / line);
    float base_y = top.y + row * line + baseline;
    v.pos.x += (base_y - v.pos.y) * kSlant;
  }
}

bool link(ImFont* font, ImU32 colour, std::string_view text, const char* id) {
  ImGui::PushFont(font);
  ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
  ImVec2 pos = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton(id, ImVec2(std::max(size.x, 1.0f), size.y));
  bool hovered = ImGui::IsItemHovered();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddText(pos, colour, text.data(), text.data() + text.size());
  if (hovered) {
    float y = pos.y + size.y - 1.0f;
    dl->AddLine(ImVec2(pos.x, y), ImVec2(pos.x + size.x, y), colour, 1.0f);
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  ImGui::PopFont();
  return clicked;
}

namespace {

// The length in bytes of the UTF-8 sequence that starts with this byte.
size_t utf8_length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b >> 5) == 0x6) return 2;
  if ((b >> 4) == 0xE) return 3;
  if ((b >> 3) == 0x1E) return 4;
  return 1;
}

struct Piece {
  const TextSpan* span;
  std::string_view text;
  float width;
};

}  // namespace

void rich_text(const std::vector<TextSpan>& spans, float wrap_width) {
  wrap_width = std::max(wrap_width, 1.0f);
  // Pieces: words with their trailing spaces, each in its span's font; an over-long word is cut
  // into pieces that fit a line.
  std::vector<Piece> pieces;
  for (const TextSpan& span : spans) {
    std::string_view t = span.text;
    size_t i = 0;
    while (i < t.size()) {
      size_t j = i;
      while (j < t.size() && t[j] != ' ') j += utf8_length(static_cast<unsigned char>(t[j]));
      while (j < t.size() && t[j] == ' ') ++j;
      std::string_view word = t.substr(i, j - i);
      float w = text_width(span.font, word);
      if (w <= wrap_width) {
        pieces.push_back({&span, word, w});
      } else {
        size_t k = 0;
        while (k < word.size()) {
          size_t end = k;
          float width = 0.0f;
          while (end < word.size()) {
            size_t n = utf8_length(static_cast<unsigned char>(word[end]));
            float cw = text_width(span.font, word.substr(end, n));
            if (end > k && width + cw > wrap_width) break;
            width += cw;
            end += n;
          }
          pieces.push_back({&span, word.substr(k, end - k), width});
          k = end;
        }
      }
      i = j;
    }
  }
  // Lines, each with its pieces on one baseline.
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  float y = origin.y;
  float widest = 0.0f;
  size_t i = 0;
  while (i < pieces.size()) {
    size_t end = i;
    float x = 0.0f;
    while (end < pieces.size() && (end == i || x + pieces[end].width <= wrap_width)) x += pieces[end++].width;
    float ascent = 0.0f;
    float descent = 0.0f;
    for (size_t k = i; k < end; ++k) {
      const ImFont* f = pieces[k].span->font;
      ascent = std::max(ascent, std::floor(f->Ascent + 0.5f));
      descent = std::max(descent, f->FontSize - std::floor(f->Ascent + 0.5f));
    }
    float pen = origin.x;
    for (size_t k = i; k < end; ++k) {
      const Piece& p = pieces[k];
      float top = y + ascent - std::floor(p.span->font->Ascent + 0.5f);
      dl->AddText(p.span->font, p.span->font->FontSize, ImVec2(pen, top), p.span->colour, p.text.data(),
                  p.text.data() + p.text.size());
      pen += p.width;
    }
    widest = std::max(widest, pen - origin.x);
    y += ascent + descent;
    i = end;
  }
  ImGui::Dummy(ImVec2(widest, y - origin.y));
}

bool enter_pressed() {
  const ImGuiIO& io = ImGui::GetIO();
  return ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Enter], true) ||
         ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_KeyPadEnter], true);
}

void vertical_gap(float points) { ImGui::Dummy(ImVec2(0.0f, points - ImGui::GetStyle().ItemSpacing.y)); }

void spinner(ImU32 colour, bool& animating) {
  const float size = ImGui::GetFontSize();
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(size, size));
  const ImVec2 centre(pos.x + size * 0.5f, pos.y + size * 0.5f);
  const float radius = size * 0.5f - 1.5f;
  const float start = static_cast<float>(ImGui::GetTime()) * 6.0f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PathArcTo(centre, radius, start, start + 4.2f, 24);
  dl->PathStroke(colour, 0, 2.0f);
  animating = true;
}

}  // namespace vorlan
