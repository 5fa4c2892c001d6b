// Painting laid-out formulas, fitting a formula to a width, and the two formula widgets of the
// capability page: the main formula (or its plain-text runs) and a condition row. A formula too
// wide breaks at its wide spaces, then after its relations, "+", "−" and commas, each line going
// on past the first line's relation; all its lines keep one size, which shrinks only for a piece
// with no such break that fits no line; and below the small size it breaks inside its brackets
// too. Nothing is cut. Both widgets lay out again on every frame and keep nothing between frames.
#include <algorithm>
#include <cmath>
#include <optional>

#include <imgui.h>
#include <imgui_internal.h>

#include "math_internal.h"
#include "math_typeset.h"
#include "runtime/num.h"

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

// A run of elements that a line may end after: up to and including a relation, a "+" or "−"
// between two terms, or a "," or ";", or one word of a note; and, where a part fits no line at the
// small size, up to and including any operator. `spaced`: a one-em space stood before it, which a
// line that goes on keeps.
struct Chunk {
  JsonArray elements;
  bool spaced = false;
};

bool is_relation(const JsonValue& element) {
  return math_tag(element) == "o" && !is_binary_operator(math_text_arg(element, 1));
}

// Whether a line may end after the element; `after_operand`: it follows a term (a "−" that does
// not is a sign).
bool ends_chunk(const JsonValue& element, bool after_operand) {
  const std::string_view tag = math_tag(element);
  const std::string_view text = math_text_arg(element, 1);
  if (tag == "p") return text == "," || text == ";";
  if (tag != "o") return false;
  const bool adds = text == "+" || text == "\xE2\x88\x92" || text == "\xC2\xB1" || text == "\xE2\x88\x93";  // + − ± ∓
  return is_relation(element) || (adds && after_operand);
}

MathNode upright(std::string_view text) {
  return zu::json_array({zu::json_string("r"), zu::json_string(std::string(text))});
}

bool is_closing_bracket(const JsonValue& element) {
  const std::string_view text = math_text_arg(element, 1);
  return math_tag(element) == "r" && (text == ")" || text == "]");
}

bool is_opening_bracket(const JsonValue& element) {
  const std::string_view text = math_text_arg(element, 1);
  return math_tag(element) == "r" && (text == "(" || text == "[");
}

// A group's elements, a delimited group's between its delimiters as upright text; nothing for any
// other element.
std::optional<JsonArray> opened_group(const JsonValue& element) {
  const std::string_view tag = math_tag(element);
  if (tag == "g") {
    if (!math_arg(element, 1).is_array()) return std::nullopt;
    return math_arg(element, 1).items();
  }
  if (tag != "d") return std::nullopt;
  JsonArray out;
  if (!math_text_arg(element, 1).empty()) out.push_back(upright(math_text_arg(element, 1)));
  const JsonValue& body = math_arg(element, 3);
  if (math_tag(body) == "g" && math_arg(body, 1).is_array()) {
    const JsonArray& inner = math_arg(body, 1).items();
    out.insert(out.end(), inner.begin(), inner.end());
  } else {
    out.push_back(body);
  }
  if (!math_text_arg(element, 2).empty()) out.push_back(upright(math_text_arg(element, 2)));
  return out;
}

// Whether the tree holds a note anywhere.
bool holds_note(const JsonValue& node) {
  if (!node.is_array()) return false;
  if (math_tag(node) == "t") return true;
  return std::any_of(node.items().begin(), node.items().end(), [](const JsonValue& n) { return holds_note(n); });
}

// A bracketed gloss ("(m: mass of the particle)"), opened so that its note wraps at its blanks as
// a note outside brackets does; any other element alone.
JsonArray opened_gloss(const JsonValue& element) {
  if (math_tag(element) != "d") return {element};
  const JsonValue& body = math_arg(element, 3);
  if (math_tag(body) != "g" || !math_arg(body, 1).is_array()) return {element};
  const JsonArray& inner = math_arg(body, 1).items();
  if (std::none_of(inner.begin(), inner.end(), [](const JsonValue& e) { return math_tag(e) == "t"; }))
    return {element};
  return *opened_group(element);
}

// Whether element i is the "×" (or "·") of a number written with its power of ten: "6.2 × 10^−6"
// reads as one number, and a line never ends inside it.
bool joins_power_of_ten(const JsonArray& elements, size_t i) {
  if (i == 0 || i + 1 >= elements.size()) return false;
  const std::string_view op = math_text_arg(elements[i], 1);
  const bool multiplies = math_tag(elements[i]) == "o" && (op == "\xC3\x97" || op == "\xC2\xB7");  // × ·
  const JsonValue& power = elements[i + 1];
  const JsonValue& base = math_arg(power, 1);
  return multiplies && math_tag(elements[i - 1]) == "n" && math_tag(power) == "^" && math_tag(base) == "n" &&
         math_text_arg(base, 1) == "10";
}

// The chunks of a row's elements; a note is cut into its words, each with the blanks after it,
// and a bracketed gloss is opened so that its note is cut too. A closing bracket stays with the
// word before it. `at_operators`: a chunk also ends after each operator that follows something
// (not after a leading sign).
std::vector<Chunk> formula_chunks(const JsonArray& row, bool at_operators) {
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
  for (size_t i = 0; i < elements.size(); ++i) {
    const JsonValue& element = elements[i];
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
      // A note after punctuation ("m: mass of ...") may begin a line: a blank stands between them.
      if (!current.elements.empty() && math_tag(current.elements.back()) == "p") close();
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
    const bool after_operand = !current.elements.empty() && math_tag(current.elements.back()) != "o" &&
                               !is_opening_bracket(current.elements.back());
    current.elements.push_back(element);
    const bool at_operator = at_operators && math_tag(element) == "o" && after_operand &&
                             !joins_power_of_ten(elements, i);
    if (ends_chunk(element, after_operand) || at_operator) close();
  }
  close();
  return chunks;
}

// The chunks of a part that fits no line: its runs up to each operator; where that gives one
// chunk, the same after its groups are opened into their elements (a delimited group between its
// delimiters), as deep as it takes. One chunk: nothing to break at.
std::vector<Chunk> finer_chunks(JsonArray elements) {
  for (;;) {
    std::vector<Chunk> chunks = formula_chunks(elements, true);
    if (chunks.size() > 1) return chunks;
    JsonArray opened;
    bool any = false;
    for (const JsonValue& element : elements) {
      std::optional<JsonArray> inner = opened_group(element);
      any = any || inner.has_value();
      if (inner) opened.insert(opened.end(), inner->begin(), inner->end());
      else opened.push_back(element);
    }
    if (!any) return chunks;
    elements = std::move(opened);
  }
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

// A node laid out at the largest size, down to `smallest`, at which it fits the room, and that
// size's style. Widths do not scale exactly with the size (each baked size rounds its advances),
// so the size is narrowed again until the node fits or the smallest size is reached.
struct Shrunk {
  MathBox box;
  MathStyle style;
};
Shrunk shrunk_to_fit(const MathContext& ctx, const MathNode& node, MathStyle style, float room, float smallest) {
  Shrunk out{layout_math_node(ctx, node, style), style};
  for (int tries = 0; tries < 4 && out.box.width > room && out.style.size > smallest; ++tries) {
    const float size = std::max(std::min(out.style.size * room / out.box.width, out.style.size * 0.99f), smallest);
    out.style = at_size(style, size);
    out.box = layout_math_node(ctx, node, out.style);
  }
  return out;
}

// The least size of a part that cannot be broken and fits no line at the small size.
constexpr float kLeastPartSize = 4.0f;

// The lines of one formula at one size, and the factor by which that size must shrink for every
// chunk to fit its line (1 when every chunk fits).
struct FormulaLines {
  std::vector<MathBox> lines;
  float scale = 1;
};

// How far the lines after the first go in: past the first line's first relation, the elements up
// to it and its gap. None without a relation, or where that would leave less than half the room.
float continuation_indent(const MathContext& ctx, const std::vector<Chunk>& chunks, size_t first_line_end,
                          MathStyle style, float room) {
  JsonArray lead;
  for (size_t i = 0; i < first_line_end; ++i) {
    if (i > 0 && chunks[i].spaced) lead.push_back(one_em_space());
    for (const JsonValue& element : chunks[i].elements) {
      lead.push_back(element);
      if (!is_relation(element)) continue;
      const float indent = layout_row(ctx, lead, style).width;
      return indent <= room / 2 ? indent : 0;
    }
  }
  return 0;
}

// The line's box moved right by the indent, as wide as both.
MathBox indented(MathBox box, float indent) {
  if (indent <= 0) return box;
  MathBox out;
  const float width = box.width;
  append_box(out, std::move(box), indent, 0);
  out.width = indent + width;
  return out;
}

// Lines of the chunks at one size, each holding as many whole chunks as fit; the lines after the
// first start past its relation (continuation_indent). A chunk that fits no line is left whole on
// a line of its own, and `out.scale` says how much smaller it would fit; with `finer`, it is
// replaced by its finer chunks instead, which may start on the line before, and one that has none
// (a single fraction, radical or name) is shrunk to fit a line of its own. Nothing is cut.
void wrap_chunks(const MathContext& ctx, std::vector<Chunk> chunks, MathStyle style, float room, bool finer,
                 FormulaLines& out) {
  size_t first = 0;
  float indent = 0;
  while (first < chunks.size()) {
    const bool first_line = first == 0;
    const float line_room = room - indent;
    size_t last = first;
    std::optional<MathBox> fitting;
    while (last < chunks.size()) {
      MathBox box = layout_row(ctx, join_chunks(chunks, first, last + 1), style);
      if (box.width <= line_room) {
        fitting = std::move(box);
        ++last;
        continue;
      }
      const bool fits_alone = last > first && layout_row(ctx, chunks[last].elements, style).width <= line_room;
      if (fits_alone || !finer) break;
      std::vector<Chunk> pieces = finer_chunks(chunks[last].elements);
      if (pieces.size() < 2) break;
      pieces.front().spaced = chunks[last].spaced;
      chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(last));
      chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(last), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
    }
    if (fitting) {
      out.lines.push_back(indented(std::move(*fitting), indent));
    } else {
      const MathNode alone = row_node(chunks[first].elements);
      MathBox box = finer ? shrunk_to_fit(ctx, alone, style, line_room, kLeastPartSize).box
                          : layout_math_node(ctx, alone, style);
      if (!finer) out.scale = std::min(out.scale, std::max(line_room, 1.0f) / box.width);
      out.lines.push_back(indented(std::move(box), indent));
      last = first + 1;
    }
    if (first_line) indent = continuation_indent(ctx, chunks, last, style, room);
    first = last;
  }
}

// The formula's lines at one size: its pieces between wide spaces packed into lines whole, joined
// by one-em spaces; a line too wide broken at its chunks (wrap_chunks).
FormulaLines formula_lines(const MathContext& ctx, const MathNode& tree, MathStyle style, float room, bool finer) {
  const float em = style.size;
  std::vector<JsonArray> packed;
  JsonArray line;
  float used = 0;
  for (MathNode& segment : formula_segments(tree)) {
    const float width = layout_math_node(ctx, segment, style).width;
    if (!line.empty() && em + used + width > room) {
      packed.push_back(std::move(line));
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
  if (!line.empty()) packed.push_back(std::move(line));

  FormulaLines out;
  for (JsonArray& elements : packed) {
    MathBox box = layout_row(ctx, elements, style);
    if (box.width <= room) {
      out.lines.push_back(std::move(box));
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
    wrap_chunks(ctx, formula_chunks(flat, false), style, room, finer, out);
  }
  return out;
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

// The formula's lines in the window's flow, each in a rectangle of its own.
void paint_fitted(const MathContext& ctx, const MathNode& tree, MathStyle style, float room, float pad,
                  uint32_t colour) {
  for (const MathBox& line : fit_formula(ctx, tree, style, room)) place_box(ctx.fonts, line, room, pad, colour);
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

std::vector<MathBox> fit_formula(const MathContext& ctx, const MathNode& tree, MathStyle style, float room) {
  MathBox whole = layout_math_node(ctx, tree, style);
  if (whole.width <= room) {
    std::vector<MathBox> out;
    out.push_back(std::move(whole));
    return out;
  }
  // One size for every line: the formula's own, else the largest at which every chunk fits its
  // line, down to the small size. Widths do not scale exactly with the size (each baked size
  // rounds its advances), so the size is narrowed again until the chunks fit.
  const float least = std::min(holds_note(tree) ? kSmallestMathSize / kNoteSizeRatio : kSmallestMathSize, style.size);
  MathStyle at = style;
  for (int tries = 0; tries < 5; ++tries) {
    FormulaLines set = formula_lines(ctx, tree, at, room, false);
    if (set.scale >= 1) return std::move(set.lines);
    if (at.size <= least) break;
    at = at_size(style, std::max(at.size * std::min(set.scale, 0.99f), least));
  }
  // At the small size: what still fits no line breaks inside its brackets, after any operator.
  return formula_lines(ctx, tree, at, room, true).lines;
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
