// Math typesetting: formulas stored as JSON math trees, validated, laid out into boxes of
// positioned text runs and strokes, and painted with the GUI toolkit's painter.
//
// A math tree is a JSON array whose first element is a tag ("g" row, "i" identifier, "k" bold,
// "n" number, "o" operator, "p" punctuation, "r" upright text, "t" prose, "s" space, "^" "_" "^_"
// scripts, "f" fraction, "q" radical, "a" accent, "d" delimiters, "L" big operator, "m" matrix).
// Lengths are toolkit pixels in 32-bit floats; x grows to the right, y downwards, and every box
// has its origin at the left end of its baseline. Colours are the toolkit's packed RGBA (ImU32).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/json.h"

struct ImDrawList;
struct ImFont;

namespace vorlan {

using MathNode = zu::JsonValue;

// ---------------------------------------------------------------------------------------------
// Validation

// Trees nest at most this many arrays deep, as a JSON document read by the engine does; deeper
// trees are refused before anything walks them recursively.
inline constexpr int kMathMaxDepth = zu::kJsonMaxDepth;

// The first fault of a tree, depth-first with arguments in order, or nothing when the tree is
// fit to lay out. Never changes the tree.
std::optional<std::string> check_math_tree(const MathNode& tree);
// "s: em", the fault of a space whose width is not a finite number.
std::string math_space_error();
// The row node ["g", [values...]] holding copies of the values in order.
MathNode wrap_in_group(std::span<const zu::JsonValue> values);

// ---------------------------------------------------------------------------------------------
// Fonts

// The font families a formula asks for: "math" (upright serif), "math-it", "math-bf", and the
// toolkit's proportional family for prose.
enum class MathFamily : uint8_t { Math, MathItalic, MathBold, Prose };

struct MathPoint {
  float x = 0;
  float y = 0;
};

// What the layout reads of one run of text laid out without a width limit.
struct MathRunMetrics {
  float width = 0;                // advance width of the whole run
  std::optional<float> baseline;  // from the run's top to its first glyph's baseline; none without glyphs
};

// The font system the layout measures with and the painter draws text with. The shell implements
// it over its baked fonts (ImGuiMathFonts below); tests may substitute fixed metrics.
class MathFonts {
 public:
  virtual ~MathFonts() = default;
  virtual MathRunMetrics measure(MathFamily family, std::string_view text, float size) const = 0;
  // Draws the run with its top-left corner at `top_left`.
  virtual void draw(ImDrawList& painter, MathFamily family, float size, MathPoint top_left, uint32_t colour,
                    std::string_view text) const = 0;
};

// The families over fonts baked in ImGui font atlases. Each family lists the sizes the shell bakes
// it at, smallest first, and `font` gives the family's font at one of them (one ImFont per size,
// already merged with its fallback faces, baked when first asked for); a run takes the smallest
// baked size at or above its own, else the largest, scaled to the run's size.
struct ImGuiMathFontSet {
  std::array<std::vector<float>, 4> sizes;  // by MathFamily
  std::function<const ImFont*(MathFamily family, float baked_size)> font;
};

class ImGuiMathFonts final : public MathFonts {
 public:
  explicit ImGuiMathFonts(ImGuiMathFontSet fonts) : fonts_(std::move(fonts)) {}
  MathRunMetrics measure(MathFamily family, std::string_view text, float size) const override;
  void draw(ImDrawList& painter, MathFamily family, float size, MathPoint top_left, uint32_t colour,
            std::string_view text) const override;

 private:
  const ImFont* pick(MathFamily family, float size) const;
  ImGuiMathFontSet fonts_;
};

// Draws a run of text in `font` at `size`, its top-left corner at `top_left`, with the texture of
// the font's own atlas (each baked font has one) and back to the painter's texture after it.
void add_text_in_font(ImDrawList& painter, const ImFont& font, float size, MathPoint top_left, uint32_t colour,
                      std::string_view text);

// The glyph ranges (ImWchar pairs, zero-terminated) to bake the math families with: Latin, Greek,
// punctuation and primes, letterlike symbols, arrows, mathematical operators, brackets.
const uint16_t* math_glyph_ranges();

// ---------------------------------------------------------------------------------------------
// Boxes

// One run of text as laid out: what to draw, and the metrics it was measured with.
struct MathTextRun {
  std::string text;
  MathFamily family = MathFamily::Math;
  float size = 0;
  uint32_t colour = 0;
  float width = 0;
  float baseline = 0;
};

struct MathText {
  std::shared_ptr<const MathTextRun> run;
  MathPoint top_left;
};
struct MathFilledRect {
  MathPoint min;
  MathPoint max;
};
struct MathPolyline {
  std::vector<MathPoint> points;
  float stroke = 0;
};
struct MathDot {
  MathPoint centre;
  float radius = 0;
};
struct MathRing {
  MathPoint centre;
  float radius = 0;
  float stroke = 0;
};
using MathItem = std::variant<MathText, MathFilledRect, MathPolyline, MathDot, MathRing>;

// A laid-out tree: items relative to the origin, the advance width (set by each construction,
// never derived from the items) and the extents above and below the baseline.
struct MathBox {
  std::vector<MathItem> items;
  float width = 0;
  float ascent = 0;
  float descent = 0;
  bool single_letter = false;  // an identifier of exactly one character
};

// size S of the current level, base_size B of the formula's top level, display style.
struct MathStyle {
  float size = 0;
  float base_size = 0;
  bool display = false;
};

struct MathContext {
  const MathFonts& fonts;
  uint32_t math_colour = 0;
  uint32_t prose_colour = 0;
};

// One script level down: max(0.71 S, 0.5 B), never below half the top-level size.
float script_size(float size, float base_size);

// ---------------------------------------------------------------------------------------------
// Layout. Every entry expects a tree that check_math_tree accepted; the tolerant readings of
// malformed parts (a non-string text read as empty, an unknown tag as the empty box) hold too.

MathBox layout_math_node(const MathContext& ctx, const MathNode& node, MathStyle style);
MathBox layout_text(const MathFonts& fonts, std::string_view text, MathFamily family, float size,
                    uint32_t colour);
// Moves the source's items into the target shifted by (dx, dy) and grows the target's extents;
// the target's width is left to the caller.
void append_box(MathBox& target, MathBox&& source, float dx, float dy);
MathBox layout_row(const MathContext& ctx, const zu::JsonArray& nodes, MathStyle style);

// A missing optional node is nullptr; JSON null stands for a missing limit too.
MathBox layout_scripts(const MathContext& ctx, const MathNode& base, const MathNode* sub, const MathNode* sup,
                       MathStyle style);
MathBox layout_fraction(const MathContext& ctx, const MathNode& numerator, const MathNode& denominator, bool rule,
                        MathStyle style);
MathBox layout_radical(const MathContext& ctx, const MathNode& radicand, const MathNode* index, MathStyle style);
MathBox layout_accent(const MathContext& ctx, std::string_view name, const MathNode& body, MathStyle style);

MathBox layout_delimited(const MathContext& ctx, std::string_view open, std::string_view close, MathBox body,
                         float size);
MathBox stroked_delimiter(const MathFonts& fonts, uint32_t colour, std::string_view text, float ascent,
                          float descent, float size);
// The 17 points of a parenthesis stroked from `top` down to `bottom` in a box `width` wide.
std::vector<MathPoint> paren_curve(float top, float bottom, float width, bool closing);
MathBox layout_big_operator(const MathContext& ctx, std::string_view op, const MathNode* lower,
                            const MathNode* upper, MathStyle style);
MathBox layout_matrix(const MathContext& ctx, const zu::JsonValue& rows, std::string_view open,
                      std::string_view close, std::string_view align, MathStyle style);

// ---------------------------------------------------------------------------------------------
// Painting and the formula widgets (UI thread, inside a frame of the current ImGui context)

// Paints the items with the box origin at `origin`; text keeps its own colour, rules and strokes
// take `colour`.
void paint_math(ImDrawList& painter, const MathFonts& fonts, MathPoint origin, const std::vector<MathItem>& items,
                uint32_t colour);

// One run of a formula's plain-text fallback: style 1 superscript, 2 subscript, else normal.
struct FormulaRun {
  std::string_view text;
  uint8_t style = 0;
};

// The smallest size a formula is shrunk to, that of the small text style; narrower still, it breaks
// inside its brackets. A note of a formula (its prose) is set at kNoteSizeRatio of the formula's
// size, so a formula with a note stops shrinking where the note is as large as the small text.
inline constexpr float kSmallestMathSize = 12.0f;
inline constexpr float kNoteSizeRatio = 0.94f;

// A formula fitted to `room` as lines, all at one size: whole on one line; else its pieces between
// 1-em spaces packed into lines whole, and a line still too wide broken after its relations, its
// "+" and "−" between terms, its commas and the words of its notes, each line taking as many as
// fit and the lines after the first going on past the first line's relation (a number with its
// power of ten stays whole). Only where a piece between such breaks fits no line does the formula
// shrink, all of it, just enough, but not below kSmallestMathSize (kSmallestMathSize /
// kNoteSizeRatio with a note); there, what still fits no line breaks after its other operators and
// inside its brackets, as deep as it takes, and a part with nowhere to break (one fraction,
// radical or name) is shrunk to fit a line of its own. Nothing is ever cut.
std::vector<MathBox> fit_formula(const MathContext& ctx, const MathNode& tree, MathStyle style, float room);

// A capability's main formula in the current window's flow: the tree (when present and valid)
// typeset at 21 px and fitted to the width (fit_formula); otherwise the plain-text runs.
void paint_formula_widget(const MathFonts& fonts, const MathNode* math, std::span<const FormulaRun> eq,
                          uint32_t text_colour);
// One condition: a bullet, then its tree (which the caller has validated) at 15.5 px fitted to
// the width as a formula is, or the condition's own text when there is no tree.
void paint_condition_row(const MathFonts& fonts, uint32_t formula_colour, uint32_t bullet_colour,
                         const MathNode* tree, const zu::JsonValue& condition);

}  // namespace vorlan
