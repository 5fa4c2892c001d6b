// Painting laid-out formulas, fitting a formula to a width (broken at its wide spaces, shrunk,
// wrapped, and cut with "…" between whole elements only as a last resort), and the two formula widgets of the capability
// page: the main formula (or its plain-text runs) and a condition row. Both lay out again on
// every frame and keep nothing between frames.
#include <algorithm>
#include <cmath>
#include <optional>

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

MathNode row_node(JsonArray elements) {
  return zu::json_array({zu::json_string("g"), zu::json_array(std::move(elements))});
}

MathNode one_em_space() { return zu::json_array({zu::json_string("s"), zu::json_number("1.0")}); }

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

// A run of top-level elements that a line may end after: up to and including a "," or an "=", or
// one word of a note. `spaced`: a one-em space stood before it, which a line that goes on keeps.
struct Chunk {
  JsonArray elements;
  bool spaced = false;
};

bool ends_chunk(const JsonValue& element) {
  const std::string_view tag = math_tag(element);
  const std::string_view text = math_text_arg(element, 1);
  return (tag == "o" && text == "=") || (tag == "p" && text == ",");
}

MathNode upright(std::string_view text) {
  return zu::json_array({zu::json_string("r"), zu::json_string(std::string(text))});
}

bool is_closing_bracket(const JsonValue& element) {
  const std::string_view text = math_text_arg(element, 1);
  return math_tag(element) == "r" && (text == ")" || text == "]");
}

// A bracketed gloss ("(m: mass of the particle)"), opened into its brackets and its elements so
// that its note wraps at its blanks as a note outside brackets does; any other element alone.
JsonArray opened_gloss(const JsonValue& element) {
  if (math_tag(element) != "d") return {element};
  const JsonValue& body = math_arg(element, 3);
  if (math_tag(body) != "g" || !math_arg(body, 1).is_array()) return {element};
  const JsonArray& inner = math_arg(body, 1).items();
  if (std::none_of(inner.begin(), inner.end(), [](const JsonValue& e) { return math_tag(e) == "t"; }))
    return {element};
  JsonArray out;
  if (!math_text_arg(element, 1).empty()) out.push_back(upright(math_text_arg(element, 1)));
  out.insert(out.end(), inner.begin(), inner.end());
  if (!math_text_arg(element, 2).empty()) out.push_back(upright(math_text_arg(element, 2)));
  return out;
}

// The chunks of a row's elements; a note is cut into its words, each with the blanks after it,
// and a bracketed gloss is opened so that its note is cut too. A closing bracket stays with the
// word before it.
std::vector<Chunk> formula_chunks(const JsonArray& row) {
  JsonArray elements;
  for (const JsonValue& element : row) {
    JsonArray opened = opened_gloss(element);
    elements.insert(elements.end(), opened.begin(), opened.end());
  }
  std::vector<Chunk> chunks;
  Chunk current;
  bool spaced = false;
  auto close = [&] {
    if (current.elements.empty()) return;
    chunks.push_back(std::move(current));
    current = Chunk{};
  };
  for (const JsonValue& element : elements) {
    if (is_closing_bracket(element) && current.elements.empty() && !chunks.empty()) {
      chunks.back().elements.push_back(element);
      continue;
    }
    if (is_break_space(element)) {
      close();
      spaced = !chunks.empty();
      continue;
    }
    if (current.elements.empty()) {
      current.spaced = spaced;
      spaced = false;
    }
    if (math_tag(element) == "t") {
      std::string_view rest = math_text_arg(element, 1);
      while (!rest.empty()) {
        size_t end = rest.find(' ');
        end = end == std::string_view::npos ? rest.size() : rest.find_first_not_of(' ', end);
        if (end == std::string_view::npos) end = rest.size();
        const std::string word(rest.substr(0, end));
        current.elements.push_back(zu::json_array({zu::json_string("t"), zu::json_string(word)}));
        rest.remove_prefix(end);
        close();
      }
      continue;
    }
    current.elements.push_back(element);
    if (ends_chunk(element)) close();
  }
  close();
  return chunks;
}

// The elements of chunks [first, last), a one-em space where one stood between two of them.
JsonArray join_chunks(const std::vector<Chunk>& chunks, size_t first, size_t last) {
  JsonArray joined;
  for (size_t i = first; i < last; ++i) {
    if (i > first && chunks[i].spaced) joined.push_back(one_em_space());
    joined.insert(joined.end(), chunks[i].elements.begin(), chunks[i].elements.end());
  }
  return joined;
}

MathStyle at_size(MathStyle style, float size) { return {size, size, style.display}; }

// Whether a note is anywhere in the tree.
bool holds_note(const JsonValue& node) {
  if (!node.is_array()) return false;
  if (math_tag(node) == "t") return true;
  return std::any_of(node.items().begin(), node.items().end(), [](const JsonValue& n) { return holds_note(n); });
}

// The elements a group opens into when only its start fits: a group's own elements; a delimited
// group's opening delimiter, then its elements. Nothing for any other element.
std::optional<JsonArray> opened_group(const JsonValue& element) {
  const std::string_view tag = math_tag(element);
  if (tag == "g" && math_arg(element, 1).is_array()) return math_arg(element, 1).items();
  if (tag != "d") return std::nullopt;
  JsonArray out{upright(math_text_arg(element, 1))};
  const JsonValue& body = math_arg(element, 3);
  if (math_tag(body) == "g" && math_arg(body, 1).is_array()) {
    const JsonArray& inner = math_arg(body, 1).items();
    out.insert(out.end(), inner.begin(), inner.end());
  } else {
    out.push_back(body);
  }
  return out;
}

// The starts of a note at which it may be cut: after each run of blanks that a word follows
// ("abc def" gives "abc "). Numbers, identifiers and function names are never cut: "6.2…" would
// read as a wrong coefficient.
std::vector<std::string_view> note_word_starts(std::string_view text) {
  std::vector<std::string_view> starts;
  for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank)) {
    blank = text.find_first_not_of(' ', blank);
    if (blank == std::string_view::npos) break;
    starts.push_back(text.substr(0, blank));
  }
  return starts;
}

// How many of the next elements complete a number as a power of ten after its mantissa:
// "6.2" before "×" and "10^−6" is one number, 6.2 × 10^−6. `pending` holds the next element last.
size_t power_of_ten_after(const JsonArray& pending) {
  if (pending.size() < 2) return 0;
  const JsonValue& times = pending[pending.size() - 1];
  const JsonValue& power = pending[pending.size() - 2];
  const bool multiplies = math_tag(times) == "o" && (math_text_arg(times, 1) == "\xC3\x97" ||  // ×
                                                     math_text_arg(times, 1) == "\xC2\xB7");   // ·
  const JsonValue& base = math_arg(power, 1);
  const bool ten = math_tag(power) == "^" && math_tag(base) == "n" && math_text_arg(base, 1) == "10";
  return multiplies && ten ? 2 : 0;
}

// The longest start of the elements that fits the room with "…" after it: whole elements (a
// number with its power of ten as one), then the start of a group that does not fit whole
// ("(24110.54841 + …"), or the whole words of a note that fit.
MathBox cut_with_ellipsis(const MathContext& ctx, const JsonArray& elements, MathStyle style, float room) {
  const JsonValue ellipsis = zu::json_array({zu::json_string("r"), zu::json_string("\xE2\x80\xA6")});
  auto with_ellipsis = [&](JsonArray row) {
    row.push_back(ellipsis);
    return layout_row(ctx, row, style);
  };
  JsonArray kept;
  MathBox best = with_ellipsis(kept);
  JsonArray pending(elements.rbegin(), elements.rend());  // the next element last
  while (!pending.empty()) {
    const JsonValue element = std::move(pending.back());
    pending.pop_back();
    JsonArray longer = kept;
    longer.push_back(element);
    const size_t completing = math_tag(element) == "n" ? power_of_ten_after(pending) : 0;
    for (size_t i = 0; i < completing; ++i) {
      longer.push_back(std::move(pending.back()));
      pending.pop_back();
    }
    MathBox box = with_ellipsis(longer);
    if (box.width <= room) {
      kept = std::move(longer);
      best = std::move(box);
      continue;
    }
    if (completing > 0) break;
    if (std::optional<JsonArray> inner = opened_group(element)) {
      pending.insert(pending.end(), inner->rbegin(), inner->rend());
      continue;
    }
    if (math_tag(element) == "t") {
      for (std::string_view start : note_word_starts(math_text_arg(element, 1))) {
        JsonArray part = kept;
        part.push_back(zu::json_array({zu::json_string("t"), zu::json_string(std::string(start))}));
        MathBox cut = with_ellipsis(std::move(part));
        if (cut.width > room) break;
        best = std::move(cut);
      }
    }
    break;
  }
  return best;
}

// One line's elements at a size where they do not fit whole: lines that end after a "," or an
// "=" or a word of a note, each as long as fits; a run between two such places that fits no line
// is cut with "…" when `may_cut`, else shrunk until it fits.
void wrap_line(const MathContext& ctx, const JsonArray& elements, MathStyle style, float room, bool may_cut,
               std::vector<FormulaLine>& out) {
  const std::vector<Chunk> chunks = formula_chunks(elements);
  size_t first = 0;
  while (first < chunks.size()) {
    size_t last = first;
    std::optional<MathBox> fitting;
    while (last < chunks.size()) {
      MathBox box = layout_row(ctx, join_chunks(chunks, first, last + 1), style);
      if (box.width > room) break;
      fitting = std::move(box);
      ++last;
    }
    if (fitting) {
      out.push_back({std::move(*fitting), false});
      first = last;
      continue;
    }
    if (may_cut) {
      out.push_back({cut_with_ellipsis(ctx, chunks[first].elements, style, room), true});
    } else {
      const MathNode node = row_node(chunks[first].elements);
      const float width = layout_math_node(ctx, node, style).width;
      out.push_back({layout_math_node(ctx, node, at_size(style, style.size * room / width)), false});
    }
    ++first;
  }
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

// The formula's lines in the window's flow, each in a rectangle of its own. A line cut with "…"
// shows, while hovered, the whole formula in a tooltip as wide as the window allows.
void paint_fitted(const MathContext& ctx, const MathNode& tree, MathStyle style, float room, float pad,
                  uint32_t colour) {
  for (const FormulaLine& line : fit_formula(ctx, tree, style, room, true)) {
    place_box(ctx.fonts, line.box, room, pad, colour);
    if (!line.cut || !ImGui::IsItemHovered()) continue;
    const ImGuiStyle& gui = ImGui::GetStyle();
    const float margins = 2 * (gui.WindowPadding.x + gui.DisplaySafeAreaPadding.x);
    const float tip_room = std::max(ImGui::GetMainViewport()->WorkSize.x - margins, kMinRoom);
    ImGui::BeginTooltip();
    for (const FormulaLine& whole : fit_formula(ctx, tree, style, tip_room, false))
      place_box(ctx.fonts, whole.box, tip_room, pad, colour);
    ImGui::EndTooltip();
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

std::vector<FormulaLine> fit_formula(const MathContext& ctx, const MathNode& tree, MathStyle style, float room,
                                     bool may_cut) {
  std::vector<FormulaLine> out;
  MathBox whole = layout_math_node(ctx, tree, style);
  if (whole.width <= room) {
    out.push_back({std::move(whole), false});
    return out;
  }

  // Greedy lines of whole segments, joined by one-em spaces.
  const float em = style.size;
  std::vector<JsonArray> lines;
  JsonArray line;
  float used = 0;
  for (MathNode& segment : formula_segments(tree)) {
    const float width = layout_math_node(ctx, segment, style).width;
    if (!line.empty() && em + used + width > room) {
      lines.push_back(std::move(line));
      line.clear();
      used = 0;
    }
    if (!line.empty()) {
      line.push_back(one_em_space());
      used += em;
    }
    line.push_back(std::move(segment));
    used += width;
  }
  if (!line.empty()) lines.push_back(std::move(line));

  // A line too wide shrinks, down to the smallest size; still too wide, it wraps at that size.
  for (JsonArray& elements : lines) {
    const MathNode node = row_node(elements);
    MathBox box = layout_math_node(ctx, node, style);
    if (box.width <= room) {
      out.push_back({std::move(box), false});
      continue;
    }
    // Widths do not scale exactly with the size (each baked size rounds its advances), so the
    // size is narrowed again until the line fits or the smallest size is reached.
    const float least = holds_note(node) ? kSmallestMathSize / kNoteSizeRatio : kSmallestMathSize;
    const float smallest = std::min(least, style.size);
    MathStyle shrunk = style;
    for (int tries = 0; tries < 4 && box.width > room && shrunk.size > smallest; ++tries) {
      const float size = std::max(std::min(shrunk.size * room / box.width, shrunk.size * 0.99f), smallest);
      shrunk = at_size(style, size);
      box = layout_math_node(ctx, node, shrunk);
    }
    if (box.width <= room) {
      out.push_back({std::move(box), false});
      continue;
    }
    // The elements of the line's segments, top level, with the segments' own spaces between.
    JsonArray flat;
    for (const JsonValue& part : elements) {
      if (math_tag(part) == "g" && math_arg(part, 1).is_array()) {
        const JsonArray& inner = math_arg(part, 1).items();
        flat.insert(flat.end(), inner.begin(), inner.end());
      } else {
        flat.push_back(part);
      }
    }
    wrap_line(ctx, flat, shrunk, room, may_cut, out);
  }
  return out;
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
  const MathContext ctx{fonts, text_colour, text_colour};
  paint_fitted(ctx, *math, {kFormulaSize, kFormulaSize, true}, std::max(available, kMinRoom), 2, text_colour);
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
  const MathContext ctx{fonts, formula_colour, formula_colour};
  ImGui::BeginGroup();  // lines after the first start under the first, not under the bullet
  const float room = std::max(ImGui::GetContentRegionAvail().x, kMinRoom);
  paint_fitted(ctx, *tree, {kConditionSize, kConditionSize, false}, room, 1, formula_colour);
  ImGui::EndGroup();
}

}  // namespace vorlan
