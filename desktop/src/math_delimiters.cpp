// Constructions that grow with their content: delimiters stretched around a tall body, big
// operators with their limits, and matrices. S is the node's size, B the formula's base size.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "math_typeset.h"
#include "math_internal.h"

namespace vorlan {
namespace {

using zu::JsonValue;

MathBox empty_width_box(float width) {
  MathBox box;
  box.width = width;
  return box;
}

// The brace profile from the middle (s = 0) to either end (s = 1), as a fraction of the width:
// the point at 0.08, the straight parts at 0.45, the ends at 0.82, joined by smooth steps.
float brace_profile(float s) {
  // Runs from 0 to 1 with a level slope at both ends, so the curved parts meet the straight ones
  // without a kink.
  auto smooth = [](float x) { return x * x * (3 - 2 * x); };
  if (s > 0.82f) return 0.45f + 0.37f * smooth((s - 0.82f) / 0.18f);
  if (s < 0.18f) return 0.45f - 0.37f * smooth((0.18f - s) / 0.18f);
  return 0.45f;
}

bool is_integral(std::string_view op) {
  return op == "∫" || op == "∬" || op == "∭" || op == "∮" || op == "∯";
}

// The dispatch passes limits as pointers to a JSON null when they are absent, so a null pointer
// and a JSON null both have to count as no limit.
const MathNode* present(const MathNode* node) { return node != nullptr && !node->is_null() ? node : nullptr; }

}  // namespace

// Samples 17 points from top to bottom, with y growing downwards. The sine is 0 at the ends and 1
// halfway, so an opening paren starts and ends at 0.7 of the width and reaches 0.25 in the middle;
// a closing one mirrors that, from 0.3 to 0.75.
std::vector<MathPoint> paren_curve(float top, float bottom, float width, bool closing) {
  std::vector<MathPoint> points;
  points.reserve(17);
  for (int i = 0; i <= 16; ++i) {
    float t = static_cast<float>(i) / 16;
    float bulge = 0.45f * width * std::sin(std::numbers::pi_v<float> * t);
    float x = closing ? 0.3f * width + bulge : 0.7f * width - bulge;
    points.push_back({x, top + t * (bottom - top)});
  }
  return points;
}

// Draws the delimiter as polylines from A above the baseline to D below it. As y grows downwards,
// the top is -A and the bottom D.
MathBox stroked_delimiter(const MathFonts& fonts, uint32_t colour, std::string_view text, float A, float D, float S) {
  const float w = 0.45f * S;
  // The stroke thickens with the size but never falls below 1.3, a floor that takes over for sizes
  // under about 17.3.
  const float k = std::max(0.075f * S, 1.3f);
  // The height halfway between top and bottom, where angle brackets and braces have their point: A
  // = 30 and D = 10 give -10.
  const float v = (D - A) / 2;
  MathBox box;
  box.width = w;
  box.ascent = A;
  box.descent = D;
  auto stroke = [&](std::vector<MathPoint> points) { box.items.push_back(MathPolyline{std::move(points), k}); };

  if (text == "(") {
    stroke(paren_curve(-A, D, w, false));
  } else if (text == ")") {
    stroke(paren_curve(-A, D, w, true));
  } else if (text == "[") {
    stroke({{0.8f * w, -A}, {0.35f * w, -A}, {0.35f * w, D}, {0.8f * w, D}});
  } else if (text == "]") {
    stroke({{0.2f * w, -A}, {0.65f * w, -A}, {0.65f * w, D}, {0.2f * w, D}});
  } else if (text == "⌈") {
    stroke({{0.8f * w, -A}, {0.35f * w, -A}, {0.35f * w, D}});
  } else if (text == "⌊") {
    stroke({{0.35f * w, -A}, {0.35f * w, D}, {0.8f * w, D}});
  } else if (text == "⌉") {
    stroke({{0.2f * w, -A}, {0.65f * w, -A}, {0.65f * w, D}});
  } else if (text == "⌋") {
    stroke({{0.65f * w, -A}, {0.65f * w, D}, {0.2f * w, D}});
  } else if (text == "|") {
    stroke({{0.5f * w, -A}, {0.5f * w, D}});
  } else if (text == "‖") {
    stroke({{0.35f * w, -A}, {0.35f * w, D}});
    stroke({{0.65f * w, -A}, {0.65f * w, D}});
  } else if (text == "⟨") {
    stroke({{0.8f * w, -A}, {0.25f * w, v}, {0.8f * w, D}});
  } else if (text == "⟩") {
    stroke({{0.2f * w, -A}, {0.75f * w, v}, {0.2f * w, D}});
  } else if (text == "{" || text == "}") {
    const float half = (A + D) / 2;
    std::vector<MathPoint> points;
    points.reserve(49);
    for (int i = 0; i <= 48; ++i) {
      // 49 samples run evenly from -A to D. The distance from the middle, as a fraction of half
      // the height, selects the brace's horizontal position; min keeps rounding from taking it
      // past 1.
      float y = -A + (static_cast<float>(i) / 48) * (A + D);
      // A delimiter of no height is all ends.
      float s = half > 0 ? std::min(std::abs(y - v) / half, 1.0f) : 1.0f;
      float n = brace_profile(s);
      // The closing brace is the opening one mirrored within the same width.
      points.push_back({w * (text == "{" ? n : 1 - n), y});
    }
    stroke(std::move(points));
  } else {
    // A text without a stroked form is set as an ordinary run with its own width and extents, so A
    // and D do not stretch it.
    return layout_text(fonts, text, MathFamily::Math, S, colour);
  }
  return box;
}

MathBox layout_delimited(const MathContext& ctx, std::string_view open, std::string_view close, MathBox body,
                         float S) {
  // The fences are stroked only around a body taller than 1.15 sizes, which is 23 at size 20;
  // lower bodies get the font's glyphs. The body's extents are read here, before it is moved into
  // the pen.
  const bool tall = body.ascent + body.descent > 1.15f * S;
  // The fence reaches 0.08 of the size past the body at each end and never shrinks below the
  // extents of a plain bracket. At size 20 a body of ascent 30 and descent 10 gives A = 31.6 and D
  // = 11.6.
  const float A = 0.08f * S + std::max(0.74f * S, body.ascent);
  const float D = 0.08f * S + std::max(0.22f * S, body.descent);
  auto delimiter = [&](std::string_view text) {
    // An empty fence text draws nothing but keeps a sliver of width on its side.
    if (text.empty()) return empty_width_box(0.05f * S);
    if (!tall) return layout_text(ctx.fonts, text, MathFamily::Math, S, ctx.math_colour);
    return stroked_delimiter(ctx.fonts, ctx.math_colour, text, A, D, S);
  };
  const float gap = (tall ? 0.10f : 0.04f) * S;

  MathPen pen;
  pen.put(delimiter(open));
  pen.skip(gap);
  pen.put(std::move(body));
  pen.skip(gap);
  pen.put(delimiter(close));
  return pen.finish();
}

// Lays out the limits first, then the symbol, and then places the limits above and below it or at
// its right side, depending on the operator and the style.
MathBox layout_big_operator(const MathContext& ctx, std::string_view op, const MathNode* lower_node,
                            const MathNode* upper_node, MathStyle style) {
  const float S = style.size;
  // Limits take the script size and are never in display style, so an operator inside a limit uses
  // its small form.
  const MathStyle limit_style{script_size(S, style.base_size), style.base_size, false};
  std::optional<MathBox> lower;
  std::optional<MathBox> upper;
  if (present(lower_node)) lower = layout_math_node(ctx, *lower_node, limit_style);
  if (present(upper_node)) upper = layout_math_node(ctx, *upper_node, limit_style);

  const bool integral = is_integral(op);
  MathBox symbol;
  bool above_below = false;
  if (math_char_count(op) >= 2) {
    // A word such as lim or max, at the text size, with its limits above and below.
    symbol = layout_text(ctx.fonts, op, MathFamily::Math, S, ctx.math_colour);
    above_below = true;
  } else {
    // The glyph is enlarged by l, and its extents come from fixed ratios instead of the text's
    // own. A display sum at size 20 has l = 1.45, d = 22.33, c = 7.25 and b = 1.54, so it spans
    // 20.79 above to 8.79 below the baseline, centred 6 above it.
    const float l = integral ? (style.display ? 1.75f : 1.25f) : (style.display ? 1.45f : 1.1f);
    const float d = (integral ? 0.93f : 0.77f) * S * l;  // nominal height
    const float c = (integral ? 0.26f : 0.25f) * S * l;  // nominal depth
    const float b = -0.3f * S + (d - c) / 2;  // centres the glyph on the axis
    MathBox run = layout_text(ctx.fonts, op, MathFamily::Math, S * l, ctx.math_colour);
    symbol.width = run.width;
    run.ascent = 0;
    run.descent = 0;
    append_box(symbol, std::move(run), 0, b);
    symbol.ascent = d - b;
    symbol.descent = c + b;
    above_below = !integral && style.display;
  }

  const float lower_width = lower ? lower->width : 0;
  const float upper_width = upper ? upper->width : 0;
  MathBox box;
  // Copied out because the symbol is moved into the box before its limits are placed.
  const float op_width = symbol.width;
  const float op_ascent = symbol.ascent;
  const float op_descent = symbol.descent;
  if (above_below) {
    // All parts are centred within the widest one: an operator 20 wide over a limit 30 wide starts
    // at 5 and the limit at 0.
    const float M = std::max({op_width, lower_width, upper_width});
    append_box(box, std::move(symbol), (M - op_width) / 2, 0);
    if (upper) {
      // Leaves 0.12 of the size between the operator's top and the lowest extent of the limit.
      float y = -(op_ascent + 0.12f * S + upper->descent);
      append_box(box, std::move(*upper), (M - upper_width) / 2, y);
    }
    if (lower) {
      float y = op_descent + 0.12f * S + lower->ascent;
      append_box(box, std::move(*lower), (M - lower_width) / 2, y);
    }
    box.width = M + 0.1f * S;
  } else {
    const float H = op_width;
    append_box(box, std::move(symbol), 0, 0);
    if (upper) {
      float x = integral ? H : H + 0.04f * S;
      float y = -(op_ascent - 0.35f * S + std::min(upper->descent, 0.1f * S));
      append_box(box, std::move(*upper), x, y);
    }
    if (lower) {
      float x = integral ? H - 0.18f * S : H;  // tucked under the integral's overhang
      float y = op_descent - 0.1f * S + 0.5f * lower->ascent;
      append_box(box, std::move(*lower), x, y);
    }
    // The limits share the space to the right of the symbol, so only the wider one counts; without
    // limits just the trailing gap is added.
    box.width = H + std::max({0.0f, upper_width, lower_width}) + 0.12f * S;
  }
  return box;
}

// Works in two passes, because a cell can be placed only when the widest cell of its column and
// the tallest of its row are known: the first lays out and measures all cells, the second moves
// them into the grid.
MathBox layout_matrix(const MathContext& ctx, const JsonValue& rows_value, std::string_view open,
                      std::string_view close, std::string_view align, MathStyle style) {
  const float S = style.size;
  const MathStyle cell_style{S, style.base_size, false};

  std::vector<std::vector<MathBox>> rows;
  if (rows_value.is_array()) {
    for (const JsonValue& row : rows_value.items()) {
      std::vector<MathBox>& cells = rows.emplace_back();
      // A row that is not an array stays as an empty row and still takes up its height.
      if (!row.is_array()) continue;
      for (const JsonValue& cell : row.items()) cells.push_back(layout_math_node(ctx, cell, cell_style));
    }
  }

  size_t columns = 0;
  for (const auto& cells : rows) columns = std::max(columns, cells.size());
  std::vector<float> column_width(columns, 0.0f);
  std::vector<float> row_ascent;
  std::vector<float> row_descent;
  for (const auto& cells : rows) {
    // These minimum extents give an empty or low row the height of an ordinary line.
    float ascent = 0.7f * S;
    float descent = 0.2f * S;
    for (size_t j = 0; j < cells.size(); ++j) {
      column_width[j] = std::max(column_width[j], cells[j].width);
      ascent = std::max(ascent, cells[j].ascent);
      descent = std::max(descent, cells[j].descent);
    }
    row_ascent.push_back(ascent);
    row_descent.push_back(descent);
  }

  const float row_gap = 0.28f * S;
  float H = 0;
  for (size_t i = 0; i < rows.size(); ++i) H += row_ascent[i] + row_descent[i] + (i > 0 ? row_gap : 0.0f);
  // With size 20 and a grid height of 60, T is 36: the grid runs from -36 to 24, and its middle
  // lies 6 above the baseline, the same axis the big operators use.
  const float T = 0.3f * S + H / 2;  // the grid is centred on the axis

  // Where each column starts, and how a cell sits in it (0 left, 1 right, 0.5 centred).
  std::vector<float> column_x(columns, 0.0f);
  std::vector<float> column_place(columns, 0.5f);
  float x = 0;
  for (size_t j = 0; j < columns; ++j) {
    float gap;
    if (align == "l") {
      column_place[j] = 0;
      gap = S;
    } else if (align == "rl") {
      column_place[j] = j % 2 == 0 ? 1.0f : 0.0f;
      gap = j % 2 == 0 ? S : 0.0f;
    } else {
      gap = 0.8f * S;
    }
    column_x[j] = x;
    // No gap follows the last column, so x ends as the exact width of the grid.
    x += column_width[j] + (j + 1 < columns ? gap : 0.0f);
  }

  MathBox grid;
  float top = -T;
  for (size_t i = 0; i < rows.size(); ++i) {
    const float baseline = top + row_ascent[i];
    for (size_t j = 0; j < rows[i].size(); ++j) {
      // The column's spare width is shared out by its placement: a cell 10 wide in a column 40
      // wide moves right by 15 when centred, 30 when right-aligned.
      const float offset = column_place[j] * (column_width[j] - rows[i][j].width);
      append_box(grid, std::move(rows[i][j]), column_x[j] + offset, baseline);
    }
    top += row_ascent[i] + row_descent[i] + row_gap;
  }
  grid.width = x;
  // append_box has raised the extents only as far as the cells reach; the row minimums can ask for
  // more.
  grid.ascent = std::max(grid.ascent, T);
  grid.descent = std::max(grid.descent, H - T);
  if (open.empty() && close.empty()) return grid;

  const float A = grid.ascent + 0.06f * S;
  const float D = grid.descent + 0.06f * S;
  MathPen pen;
  // Matrix fences are stroked at any height. A missing opening fence adds no width, but the gap
  // beside the grid remains.
  pen.put(open.empty() ? MathBox{} : stroked_delimiter(ctx.fonts, ctx.math_colour, open, A, D, S));
  pen.skip(0.18f * S);
  pen.put(std::move(grid));
  pen.skip(0.18f * S);
  if (!close.empty()) pen.put(stroked_delimiter(ctx.fonts, ctx.math_colour, close, A, D, S));
  return pen.finish();
}

}  // namespace vorlan
