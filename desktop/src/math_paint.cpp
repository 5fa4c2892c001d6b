// Painting laid-out formulas, and the two formula widgets of the capability page: the main
// formula (broken at its wide spaces and shrunk to fit, or its plain-text runs) and a condition
// row. Both lay out again on every frame and keep nothing between frames.
#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "math_typeset.h"
#include "math_internal.h"
#include "num.h"

namespace vorlan {
namespace {

using zu::JsonArray;
using zu::JsonValue;

constexpr float kFormulaSize = 21.0f;
constexpr float kConditionSize = 15.5f;
constexpr float kMinRoom = 80.0f;

ImVec2 at(MathPoint origin, MathPoint p) { return ImVec2(origin.x + p.x, origin.y + p.y); }

MathNode row_node(JsonArray elements) { return zu::json_array({zu::json_string("g"), zu::json_array(std::move(elements))}); }

// A space of at least (about) one em: where a long formula may break.
bool is_break_space(const JsonValue& node) {
  if (math_tag(node) != "s") return false;
  const JsonValue& em = math_arg(node, 1);
  if (!em.is_number()) return false;
  std::optional<double> value = zu::read_float_strict(em.number_text());
  return value && std::isfinite(*value) && *value >= 0.99;
}

// The pieces of a formula between its wide spaces, each a row of its own; a tree that is not a
// row is one piece.
std::vector<MathNode> formula_segments(const MathNode& tree) {
  if (math_tag(tree) != "g" || !math_arg(tree, 1).is_array()) return {tree};
  std::vector<MathNode> segments;
  JsonArray current;
  for (const JsonValue& element : math_arg(tree, 1).items()) {
    if (is_break_space(element) && !current.empty()) {
      segments.push_back(row_node(std::move(current)));
      current.clear();
      continue;
    }
    current.push_back(element);
  }
  if (!current.empty()) segments.push_back(row_node(std::move(current)));
  return segments;
}

// Reserves a rectangle for one laid-out line in the window's flow and paints the line in it
// when it is visible, clipped 2 pixels outside the rectangle.
void place_box(const MathFonts& fonts, const MathBox& box, float room, float pad, uint32_t colour) {
  ImGui::Dummy(ImVec2(std::min(box.width, room), box.ascent + box.descent + 2 * pad));
  if (!ImGui::IsItemVisible()) return;
  ImVec2 min = ImGui::GetItemRectMin();
  ImVec2 max = ImGui::GetItemRectMax();
  ImDrawList* painter = ImGui::GetWindowDrawList();
  painter->PushClipRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2), true);
  paint_math(*painter, fonts, {min.x, min.y + box.ascent + pad}, box.items, colour);
  painter->PopClipRect();
}

// The plain-text form of a formula: normal runs at 20 px centred on the line, superscripts at
// 13.2 px on its top, subscripts at 13.2 px on its bottom, wrapped between words at `wrap`.
void paint_plain_runs(const MathFonts& fonts, std::span<const FormulaRun> eq, uint32_t colour, float wrap) {
  enum class Align : uint8_t { Centre, Top, Bottom };
  struct Piece {
    std::string_view text;
    float size;
    Align align;
    float x;
    size_t line;
  };
  std::vector<Piece> pieces;
  std::vector<float> line_height{0.0f};
  float x = 0;
  float widest = 0;
  for (const FormulaRun& run : eq) {
    const float size = run.style == 1 || run.style == 2 ? 13.2f : 20.0f;
    const Align align = run.style == 1 ? Align::Top : run.style == 2 ? Align::Bottom : Align::Centre;
    std::string_view rest = run.text;
    while (!rest.empty()) {
      // A word with the spaces after it.
      size_t end = rest.find(' ');
      end = end == std::string_view::npos ? rest.size() : rest.find_first_not_of(' ', end);
      if (end == std::string_view::npos) end = rest.size();
      std::string_view word = rest.substr(0, end);
      rest.remove_prefix(end);
      std::string_view ink = word.substr(0, word.find_last_not_of(' ') + 1);
      const float ink_width = fonts.measure(MathFamily::Prose, ink, size).width;
      if (x > 0 && x + ink_width > wrap) {
        line_height.push_back(0.0f);
        x = 0;
      }
      pieces.push_back({word, size, align, x, line_height.size() - 1});
      line_height.back() = std::max(line_height.back(), size);
      widest = std::max(widest, x + ink_width);
      x += fonts.measure(MathFamily::Prose, word, size).width;
    }
  }
  std::vector<float> line_top(line_height.size(), 0.0f);
  float height = 0;
  for (size_t i = 0; i < line_height.size(); ++i) {
    line_top[i] = height;
    height += line_height[i];
  }
  ImGui::Dummy(ImVec2(widest, height));
  if (!ImGui::IsItemVisible()) return;
  const ImVec2 origin = ImGui::GetItemRectMin();
  ImDrawList* painter = ImGui::GetWindowDrawList();
  for (const Piece& piece : pieces) {
    const float room = line_height[piece.line] - piece.size;
    const float dy = piece.align == Align::Top ? 0.0f : piece.align == Align::Bottom ? room : room / 2;
    fonts.draw(*painter, MathFamily::Prose, piece.size, {origin.x + piece.x, origin.y + line_top[piece.line] + dy},
               colour, piece.text);
  }
}

}  // namespace

void paint_math(ImDrawList& painter, const MathFonts& fonts, MathPoint origin, const std::vector<MathItem>& items,
                uint32_t colour) {
  for (const MathItem& item : items) {
    if (const auto* text = std::get_if<MathText>(&item)) {
      if (!text->run || text->run->text.empty()) continue;
      const MathTextRun& run = *text->run;
      fonts.draw(painter, run.family, run.size, {origin.x + text->top_left.x, origin.y + text->top_left.y},
                 run.colour, run.text);
    } else if (const auto* rect = std::get_if<MathFilledRect>(&item)) {
      painter.AddRectFilled(at(origin, rect->min), at(origin, rect->max), colour);
    } else if (const auto* line = std::get_if<MathPolyline>(&item)) {
      if (!(line->stroke > 0) || line->points.empty()) continue;
      std::vector<ImVec2> points;
      points.reserve(line->points.size());
      for (MathPoint p : line->points) points.push_back(at(origin, p));
      painter.AddPolyline(points.data(), static_cast<int>(points.size()), colour, ImDrawFlags_None, line->stroke);
    } else if (const auto* dot = std::get_if<MathDot>(&item)) {
      painter.AddCircleFilled(at(origin, dot->centre), dot->radius, colour);
    } else if (const auto* ring = std::get_if<MathRing>(&item)) {
      painter.AddCircle(at(origin, ring->centre), ring->radius, colour, 0, ring->stroke);
    }
  }
}

void paint_formula_widget(const MathFonts& fonts, const MathNode* math, std::span<const FormulaRun> eq,
                          uint32_t text_colour) {
  // The formula's area spans the whole width that its container offers.
  const float available = ImGui::GetContentRegionAvail().x;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, window->DC.CursorPos.x + available);

  if (math == nullptr || check_math_tree(*math)) {
    paint_plain_runs(fonts, eq, text_colour, available);
    return;
  }
  const float room = std::max(available, kMinRoom);
  const MathContext ctx{fonts, text_colour, text_colour};
  const MathStyle style{kFormulaSize, kFormulaSize, true};
  MathBox whole = layout_math_node(ctx, *math, style);
  if (whole.width <= room) {
    place_box(fonts, whole, room, 2, text_colour);
    return;
  }

  // Greedy lines of whole segments, joined by one-em spaces.
  std::vector<JsonArray> lines;
  JsonArray line;
  float used = 0;
  for (MathNode& segment : formula_segments(*math)) {
    const float width = layout_math_node(ctx, segment, style).width;
    if (!line.empty() && kFormulaSize + used + width > room) {
      lines.push_back(std::move(line));
      line.clear();
      used = 0;
    }
    if (!line.empty()) {
      line.push_back(zu::json_array({zu::json_string("s"), zu::json_number("1.0")}));
      used += kFormulaSize;
    }
    line.push_back(std::move(segment));
    used += width;
  }
  if (!line.empty()) lines.push_back(std::move(line));

  for (JsonArray& elements : lines) {
    const MathNode node = row_node(std::move(elements));
    MathBox box = layout_math_node(ctx, node, style);
    if (box.width > room) {
      const float size = std::max(room / box.width, 0.7f) * kFormulaSize;
      box = layout_math_node(ctx, node, {size, size, true});
    }
    place_box(fonts, box, room, 2, text_colour);
  }
}

void paint_condition_row(const MathFonts& fonts, uint32_t formula_colour, uint32_t bullet_colour, const MathNode* tree,
                         const zu::JsonValue& condition) {
  ImGui::PushStyleColor(ImGuiCol_Text, bullet_colour);
  ImGui::TextUnformatted("•");
  ImGui::PopStyleColor();
  ImGui::SameLine();

  if (tree == nullptr) {
    const std::string text = condition.is_string() ? condition.as_string() : zu::json_write(condition);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    return;
  }
  const float room = std::max(ImGui::GetContentRegionAvail().x, kMinRoom);
  const MathContext ctx{fonts, formula_colour, formula_colour};
  MathBox box = layout_math_node(ctx, *tree, {kConditionSize, kConditionSize, false});
  if (box.width > room) {
    const float size = std::max(kConditionSize * room / box.width, 0.75f * kConditionSize);
    box = layout_math_node(ctx, *tree, {size, size, false});
  }
  place_box(fonts, box, room, 1, formula_colour);
}

}  // namespace vorlan
