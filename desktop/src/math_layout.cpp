// Math layout: text runs with their fixed metric rules, appending boxes, rows with their spacing
// rules, and the dispatch from a node's tag to its construction. Every vertical extent and gap
// is a fixed multiple of the current size; the fonts give only a run's width and baseline.
#include <cmath>

#include "base/unicode.h"
#include "math_internal.h"
#include "math_typeset.h"
#include "runtime/num.h"

namespace vorlan {
namespace {

using zu::JsonArray;
using zu::JsonValue;

bool text_has_any(std::string_view text, std::u32string_view set) {
  for (size_t i = 0; i < text.size();) {
    char32_t c = zu::utf8_next(text, i);
    if (set.find(c) != std::u32string_view::npos) return true;
  }
  return false;
}

bool has_tall_character(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // The call also moves i to the next character, which is what advances the loop.
    char32_t c = zu::utf8_next(text, i);
    if (zu::is_uppercase(c) || (c >= U'0' && c <= U'9')) return true;
  }
  return text_has_any(text, U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂");
}

bool has_descender(std::string_view text) { return text_has_any(text, U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋"); }

// What a row remembers of the element it laid out last.
struct RowClass {
  // Open and Close stand for single bracket characters in r nodes; every other element is kept as
  // Tag with its tag, and None holds only until the row's first element.
  enum Kind : uint8_t { None, Open, Close, Tag } kind = None;
  std::string tag;

  bool is_tag(std::string_view t) const { return kind == Tag && tag == t; }
};

// A function name or unit word: two or more characters, all alphabetic.
bool is_word(std::string_view text) {
  // The loop counts characters, not bytes. Digits or signs anywhere disqualify the text, so "sin"
  // is a word while "x" and "m/s" are not.
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    if (!zu::is_alphabetic(zu::utf8_next(text, i))) return false;
  }
  return count >= 2;
}

// The tags after which a word keeps its distance, and before which it does.
bool spaces_word(std::string_view tag) {
  static constexpr std::string_view kTags[] = {"^_", "^", "_", "a", "d", "f", "g", "i", "k", "n", "q"};
  for (std::string_view t : kTags)
    if (tag == t) return true;
  return false;
}

MathBox space_box(float width) {
  MathBox box;
  box.width = width;
  return box;
}

// The width of a space node: its em times the size; 0 for an em that is not a finite number or
// a width beyond the range of the layout's floats.
float space_width(const JsonValue& em, float size) {
  if (!em.is_number()) return 0;
  std::optional<double> value = zu::read_float_strict(em.number_text());
  if (!value || !std::isfinite(*value)) return 0;
  // A negative em passes and gives a negative width, which moves the pen back: -0.2 at size 20
  // gives -4.
  float width = static_cast<float>(*value) * size;
  return std::isfinite(width) ? width : 0;
}

}  // namespace

bool is_binary_operator(std::string_view text) {
  if (text.empty()) return false;
  size_t i = 0;
  char32_t c = zu::utf8_next(text, i);
  // Only a text of exactly one character can be binary; anything left after the first makes it a
  // relation.
  if (i != text.size()) return false;
  return std::u32string_view(U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔").find(c) != std::u32string_view::npos;
}

const JsonValue& math_null() {
  // A static object, because math_arg hands out references to it that must outlive the call.
  static const JsonValue null_value;
  return null_value;
}

const JsonValue& math_arg(const JsonValue& node, size_t i) {
  if (!node.is_array() || node.items().size() <= i) return math_null();
  return node.items()[i];
}

std::string_view math_text_arg(const JsonValue& node, size_t i) {
  const JsonValue& arg = math_arg(node, i);
  return arg.is_string() ? std::string_view(arg.as_string()) : std::string_view();
}

std::string_view math_tag(const JsonValue& node) {
  if (!node.is_array() || node.items().empty() || !node.items()[0].is_string()) return {};
  return node.items()[0].as_string();
}

bool is_math_node(const JsonValue& node) {
  return node.is_array() && !node.items().empty() && node.items()[0].is_string();
}

size_t math_char_count(std::string_view text) { return zu::char_count(text); }

// Each script level shrinks by 0.71 but stops at half the base size. With a base of 20 the levels
// are 14.2, 10.08 and then 10, however deep the nesting goes.
float script_size(float size, float base_size) {
  float half_base = 0.5f * base_size;
  float scaled = 0.71f * size;
  if (std::isnan(half_base)) return scaled;
  return scaled > half_base ? scaled : half_base;
}

// Ascent and descent depend on which characters occur, not on the font, so line heights stay the
// same across fonts. At size 20 "x" gets 10.8 and 0.4, "g" 10.8 and 4.4, and "(" 14.8 and 4.4.
MathBox layout_text(const MathFonts& fonts, std::string_view text, MathFamily family, float size,
                    uint32_t colour) {
  MathRunMetrics metrics = fonts.measure(family, text, size);
  // When the fonts report no baseline, a fixed share of the size stands in for it.
  float baseline = metrics.baseline ? *metrics.baseline : 0.93f * size;
  auto run = std::make_shared<MathTextRun>(MathTextRun{std::string(text), family, size, colour, metrics.width, baseline});
  MathBox box;
  // Drawing starts at the run's top left corner, so the corner goes up by the baseline to put the
  // box's own baseline at y = 0.
  box.items.push_back(MathText{std::move(run), {0, -baseline}});
  box.width = metrics.width;
  box.ascent = (has_tall_character(text) ? 0.74f : 0.54f) * size;
  box.descent = (has_descender(text) ? 0.22f : 0.02f) * size;
  return box;
}

// Moves the source's items into the target, shifted by dx and dy. The target's width is left
// alone: the caller has to set it, as MathPen does in finish.
void append_box(MathBox& target, MathBox&& source, float dx, float dy) {
  auto shift = [&](MathPoint& p) {
    p.x += dx;
    p.y += dy;
  };
  for (MathItem& item : source.items) {
    if (auto* text = std::get_if<MathText>(&item)) {
      shift(text->top_left);
    } else if (auto* rect = std::get_if<MathFilledRect>(&item)) {
      shift(rect->min);
      shift(rect->max);
    } else if (auto* line = std::get_if<MathPolyline>(&item)) {
      for (MathPoint& p : line->points) shift(p);
    } else if (auto* dot = std::get_if<MathDot>(&item)) {
      shift(dot->centre);
    } else if (auto* ring = std::get_if<MathRing>(&item)) {
      shift(ring->centre);
    }
    target.items.push_back(std::move(item));
  }
  // As y grows downwards, raising a box increases its ascent: ascent 10 and descent 2 with dy = -8
  // become 18 and -6. The target's extents only ever grow, and a NaN leaves them as they were.
  float ascent = source.ascent - dy;
  float descent = source.descent + dy;
  if (!std::isnan(ascent) && ascent > target.ascent) target.ascent = ascent;
  if (!std::isnan(descent) && descent > target.descent) target.descent = descent;
}

// Places the elements from left to right while remembering the class of the previous one, since
// the gap around an operator or word depends on its neighbours.
MathBox layout_row(const MathContext& ctx, const JsonArray& nodes, MathStyle style) {
  const float S = style.size;
  // False for scripts and limits, whose size is below the base; there the operator gaps shrink to
  // 0.6.
  const bool full = S >= 0.99f * style.base_size || style.display;
  MathPen pen;
  RowClass last;

  for (size_t index = 0; index < nodes.size(); ++index) {
    const JsonValue& node = nodes[index];
    // Skipped before last is updated, so the next element is spaced against the last real node.
    if (!is_math_node(node)) continue;
    std::string_view tag = math_tag(node);
    std::string_view text = math_text_arg(node, 1);

    if (tag == "o") {
      // With nothing to its left to combine with, a sign is a prefix: at the start of a row, after
      // an opening bracket, or after another operator, punctuation or a space. The minus in "= −x"
      // therefore gets no gaps of its own.
      bool unary = last.kind == RowClass::None || last.kind == RowClass::Open || last.is_tag("o") ||
                   last.is_tag("p") || last.is_tag("s");
      // The same gap goes on both sides. At full size 20 a binary operator gets 4.4, a prefix sign
      // 0 and a relation 5.6; a relation ignores the prefix rule.
      float gap = is_binary_operator(text) ? (unary ? 0.0f : 0.22f * S) : 0.28f * S;
      if (!full) gap *= 0.6f;
      pen.skip(gap);
      pen.put(layout_text(ctx.fonts, text, MathFamily::Math, S, ctx.math_colour));
      pen.skip(gap);
      last = {RowClass::Tag, "o"};
      continue;
    }

    // A word needs gaps to stay apart from the letters and numbers beside it. After an operator
    // none is added, because the operator has already left its own.
    if (tag == "r" && is_word(text)) {
      if (last.kind == RowClass::Close || (last.kind == RowClass::Tag && spaces_word(last.tag)))
        pen.skip(0.2f * S);
      pen.put(layout_math_node(ctx, node, style));
      // The gap after the word is decided by looking ahead. A bracket is an r node and so gets
      // none: "sin(x)" stays tight, while "sin x" is parted.
      if (index + 1 < nodes.size() && is_math_node(nodes[index + 1]) && spaces_word(math_tag(nodes[index + 1])))
        pen.skip(0.2f * S);
      last = {RowClass::Tag, "r"};
      continue;
    }

    pen.put(layout_math_node(ctx, node, style));
    // Punctuation is spaced on its right side only.
    if (tag == "p") pen.skip(0.17f * S);
    // Only r nodes count as brackets for the spacing; a d node carries its own fences and is
    // remembered by its tag.
    if (tag == "r" && text.size() == 1 && (text == "(" || text == "[" || text == "{")) {
      last = {RowClass::Open, {}};
    } else if (tag == "r" && text.size() == 1 && (text == ")" || text == "]" || text == "}")) {
      last = {RowClass::Close, {}};
    } else {
      last = {RowClass::Tag, std::string(tag)};
    }
  }
  return pen.finish();
}

// Picks the construction by tag, and the constructions call back here for their parts. A value
// that is not a node, or has an unknown tag, gives an empty box instead of an error, so faults
// have to be found beforehand by check_math_tree.
MathBox layout_math_node(const MathContext& ctx, const MathNode& node, MathStyle style) {
  if (!is_math_node(node)) return {};
  const float S = style.size;
  std::string_view tag = math_tag(node);
  size_t n = node.items().size() - 1;

  if (tag == "g") {
    const JsonValue& elements = math_arg(node, 1);
    if (!elements.is_array()) return {};
    return layout_row(ctx, elements.items(), style);
  }
  if (tag == "i") {
    std::string_view text = math_text_arg(node, 1);
    MathBox box = layout_text(ctx.fonts, text, MathFamily::MathItalic, S, ctx.math_colour);
    // Counted in characters, so a Greek letter of several bytes still qualifies.
    box.single_letter = math_char_count(text) == 1;
    return box;
  }
  if (tag == "k") return layout_text(ctx.fonts, math_text_arg(node, 1), MathFamily::MathBold, S, ctx.math_colour);
  // A row lays out its own o nodes, so an o that arrives here stands outside a row, for instance
  // as a lone superscript, and gets no gaps.
  if (tag == "n" || tag == "o" || tag == "p" || tag == "r")
    return layout_text(ctx.fonts, math_text_arg(node, 1), MathFamily::Math, S, ctx.math_colour);
  if (tag == "t")
    return layout_text(ctx.fonts, math_text_arg(node, 1), MathFamily::Prose, kNoteSizeRatio * S, ctx.prose_colour);
  if (tag == "s") return space_box(space_width(math_arg(node, 1), S));
  if (tag == "^") return layout_scripts(ctx, math_arg(node, 1), nullptr, n >= 2 ? &math_arg(node, 2) : nullptr, style);
  if (tag == "_") return layout_scripts(ctx, math_arg(node, 1), n >= 2 ? &math_arg(node, 2) : nullptr, nullptr, style);
  // The combined node holds the base, then the lower script, then the upper one.
  if (tag == "^_")
    return layout_scripts(ctx, math_arg(node, 1), n >= 2 ? &math_arg(node, 2) : nullptr,
                          n >= 3 ? &math_arg(node, 3) : nullptr, style);
  if (tag == "f") {
    const JsonValue& flag = math_arg(node, 3);
    // Only a number equal to zero removes the rule; an absent flag or one of another type keeps
    // it.
    bool no_rule = n >= 3 && flag.is_number() && zu::json_text_as_i64(flag.number_text()) == 0;
    return layout_fraction(ctx, math_arg(node, 1), math_arg(node, 2), !no_rule, style);
  }
  if (tag == "q") return layout_radical(ctx, math_arg(node, 1), n >= 2 ? &math_arg(node, 2) : nullptr, style);
  if (tag == "a") return layout_accent(ctx, math_text_arg(node, 1), math_arg(node, 2), style);
  if (tag == "d") {
    // The body comes first because the fences are sized from its extents.
    MathBox body = layout_math_node(ctx, math_arg(node, 3), style);
    return layout_delimited(ctx, math_text_arg(node, 1), math_text_arg(node, 2), std::move(body), S);
  }
  // An absent limit arrives as a pointer to the JSON null, which layout_big_operator treats as no
  // limit.
  if (tag == "L") return layout_big_operator(ctx, math_text_arg(node, 1), &math_arg(node, 2), &math_arg(node, 3), style);
  if (tag == "m") {
    // Without a text here the columns are centred, as they are for any text other than "l" and
    // "rl".
    const JsonValue& align = math_arg(node, 4);
    return layout_matrix(ctx, math_arg(node, 1), math_text_arg(node, 2), math_text_arg(node, 3),
                         align.is_string() ? std::string_view(align.as_string()) : std::string_view("c"), style);
  }
  return {};
}

}  // namespace vorlan
