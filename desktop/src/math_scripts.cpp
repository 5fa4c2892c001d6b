// Constructions that stack or attach boxes: scripts (with primes, and limits of a big
// operator), fractions, radicals and accents. S is the node's size, B the formula's base size.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "math_typeset.h"
#include "math_internal.h"

namespace vorlan {
namespace {

using zu::JsonValue;

// Matches only a node whose whole text is one of these three marks. Two separate ′ nodes in a row
// are not one prime: layout_scripts lifts out the first and leaves the second in the superscript.
bool is_prime(const JsonValue& node) {
  if (math_tag(node) != "r") return false;
  std::string_view text = math_text_arg(node, 1);
  return text == "′" || text == "″" || text == "‴";
}

// The base size is passed on unchanged so that scripts of scripts still scale against the
// formula's own size.
MathStyle script_style(MathStyle style) { return {script_size(style.size, style.base_size), style.base_size, false}; }

}  // namespace

// Offsets are measured from the baseline with y growing downwards, so a raised box gets a negative
// y. The order is base, leading prime, then both scripts, because each offset depends on the
// extents of the boxes before it.
MathBox layout_scripts(const MathContext& ctx, const MathNode& base_node, const MathNode* sub, const MathNode* sup,
                       MathStyle style) {
  // Scripts on a big operator are its limits.
  if (math_tag(base_node) == "L")
    return layout_big_operator(ctx, math_text_arg(base_node, 1), sub, sup, style);

  const float S = style.size;
  MathBox box = layout_math_node(ctx, base_node, style);
  // Read before it is cleared: the gaps below need to know about a lone letter, but the finished
  // box is no longer one, and layout_accent would shift its accent for it.
  bool single = box.single_letter;
  box.single_letter = false;

  // A leading prime sits right after the base, and what follows it is the superscript.
  std::optional<MathNode> rest;
  if (sup != nullptr) {
    const MathNode* prime = nullptr;
    bool in_row = false;
    if (is_prime(*sup)) {
      prime = sup;
    } else if (math_tag(*sup) == "g") {
      const JsonValue& elements = math_arg(*sup, 1);
      if (elements.is_array() && !elements.items().empty() && is_prime(elements.items()[0])) {
        prime = &elements.items()[0];
        in_row = true;
      }
    }
    if (prime != nullptr) {
      MathBox mark = layout_text(ctx.fonts, math_text_arg(*prime, 1), MathFamily::Math, 0.92f * S, ctx.math_colour);
      float x = box.width + (single ? 0.17f : 0.04f) * S;
      float mark_width = mark.width;
      append_box(box, std::move(mark), x, -0.06f * S);
      box.width = x + mark_width;
      const zu::JsonArray* elements = in_row ? &math_arg(*sup, 1).items() : nullptr;
      // Only the elements after the prime go on as superscript. A row holding just the prime
      // leaves `rest` empty, so no superscript remains.
      if (elements != nullptr && elements->size() > 1)
        rest = wrap_in_group(std::span<const JsonValue>(elements->data() + 1, elements->size() - 1));
      // `sup` now points into `rest`, which therefore has to outlive this block, until the
      // superscript is laid out.
      sup = rest ? &*rest : nullptr;
      // Further scripts now follow the prime rather than the letter, so they take the narrow gap.
      single = false;
      if (sup == nullptr && sub == nullptr) return box;
    }
  }

  const MathStyle small = script_style(style);
  std::optional<MathBox> sup_box;
  std::optional<MathBox> sub_box;
  if (sup != nullptr) sup_box = layout_math_node(ctx, *sup, small);
  if (sub != nullptr) sub_box = layout_math_node(ctx, *sub, small);

  float up = 0;
  // The largest of a minimum rise, a rise that follows a tall base, and one that keeps the
  // superscript's bottom 0.25 S above the baseline. With S = 20, base ascent 30 and script descent
  // 3 these are 8.4, 24 and 8, so it rises 24.
  if (sup_box) up = std::max({0.42f * S, box.ascent - 0.3f * S, sup_box->descent + 0.25f * S});
  float down = 0;
  if (sub_box) {
    down = std::max({0.18f * S, box.descent + 0.06f * S, sub_box->ascent - 0.55f * S});
    if (sup_box) {
      down = std::max(down, 0.25f * S);
      // Space between the superscript's bottom and the subscript's top. Only the subscript moves
      // to widen it: with S = 20, up 8.4, descent 3, ascent 9 and down 5 the gap is 1.4, so down
      // grows by 1 to reach 2.4.
      float gap = (up - sup_box->descent) - (sub_box->ascent - down);
      if (gap < 0.12f * S) down += 0.12f * S - gap;
    }
  }

  const float base_width = box.width;
  const float k = (single ? 0.06f : 0.02f) * S;
  float extra = 0;
  if (sup_box) {
    // The width is read before the box is moved away on the next line. Both scripts start from
    // base_width, so they stack and the wider one sets the total.
    extra = std::max(extra, k + sup_box->width);
    append_box(box, std::move(*sup_box), base_width + k, -up);
  }
  if (sub_box) {
    extra = std::max(extra, 0.02f * S + sub_box->width);
    append_box(box, std::move(*sub_box), base_width + 0.02f * S, down);
  }
  box.width = base_width + extra + 0.04f * S;
  return box;
}

MathBox layout_fraction(const MathContext& ctx, const MathNode& numerator, const MathNode& denominator, bool rule,
                        MathStyle style) {
  const float S = style.size;
  // A display fraction keeps its parts at full size but turns display off, so a fraction nested in
  // it gets script-sized parts.
  const MathStyle part{style.display ? S : script_size(S, style.base_size), style.base_size, false};
  MathBox num = layout_math_node(ctx, numerator, part);
  MathBox den = layout_math_node(ctx, denominator, part);

  const float h = 0.12f * S;
  const float W = 2 * h + std::max(num.width, den.width);
  // The rule's centre lies `a` above the baseline and `t` is half its thickness, which never drops
  // below one pixel in total.
  const float a = 0.3f * S;
  const float t = std::max(0.055f * S, 1.0f) / 2;
  const float g = (style.display ? 0.16f : 0.1f) * S;

  MathBox box;
  const float num_x = (W - num.width) / 2;
  // Puts the numerator's bottom `g` above the rule; den_y puts the denominator's top `g` below it.
  // With S = 20 in display style and a descent of 4, that is -(6 + 0.55 + 3.2 + 4) = -13.75.
  const float num_y = -(a + t + g + num.descent);
  const float den_x = (W - den.width) / 2;
  const float den_y = -a + t + g + den.ascent;
  append_box(box, std::move(num), num_x, num_y);
  append_box(box, std::move(den), den_x, den_y);
  if (rule) box.items.push_back(MathFilledRect{{h / 2, -a - t}, {W - h / 2, -a + t}});
  box.width = W;
  return box;
}

MathBox layout_radical(const MathContext& ctx, const MathNode& radicand, const MathNode* index, MathStyle style) {
  const float S = style.size;
  const float B = style.base_size;
  MathBox body = layout_math_node(ctx, radicand, style);
  const float D = body.ascent + 0.16f * S;  // top of the sign
  const float v = body.descent + 0.04f * S;  // bottom of the sign
  const float w = 0.62f * S;
  const float k = std::max(0.06f * S, 1.0f);

  MathBox box;
  float G = 0;
  if (index != nullptr) {
    // One level below the script size.
    const MathStyle index_style{std::max(0.71f * script_size(S, B), 0.5f * B), B, false};
    MathBox mark = layout_math_node(ctx, *index, index_style);
    // The index overlaps the first 0.35 w of the sign, and only the excess shifts the sign right.
    // With S = 20, w is 12.4, so an index 7 wide gives G = 2.66 and one under 4.34 gives 0.
    G = std::max(mark.width - 0.35f * w, 0.0f);
    // The index stands clear of the sign: its bottom a stroke above the hook's top (0.4 D), which
    // an index at 0.1 S + 0.15 D above the baseline would sit on.
    float y = -(0.4f * D + k + mark.descent);
    append_box(box, std::move(mark), 0, y);
  }
  const float body_width = body.width;
  // One stroke: the short tick, down to the bottom, up to the top, then along over the radicand,
  // ending 0.05 S past it.
  box.items.push_back(MathPolyline{{{G, -0.3f * D},
                                    {G + 0.18f * w, -0.4f * D},
                                    {G + 0.48f * w, v},
                                    {G + w, -D},
                                    {G + w + body_width + 0.1f * S, -D}},
                                   k});
  append_box(box, std::move(body), G + w + 0.05f * S, 0);
  // The sign was added as a bare item, so its extent is counted here, stroke included; the maximum
  // keeps a taller index.
  box.ascent = std::max(box.ascent, D + k);
  box.descent = std::max(box.descent, v);
  box.width = G + w + body_width + 0.16f * S;
  return box;
}

MathBox layout_accent(const MathContext& ctx, std::string_view name, const MathNode& body_node, MathStyle style) {
  const float S = style.size;
  MathBox box = layout_math_node(ctx, body_node, style);
  const bool single = box.single_letter;
  box.single_letter = false;

  // Half the accent's width: 90% of the body in full, within limits. With S = 20 a body 6 wide
  // gets 3.6 instead of 2.7, and one 100 wide gets 40 instead of 45. The box's width stays the
  // body's, so an accent may overhang a narrow one.
  const float hw = std::clamp(0.45f * box.width, 0.18f * S, 2 * S);
  const float o = box.ascent + 0.1f * S;
  const float r = std::max(0.05f * S, 1.0f);
  const float t = 0.08f * S;
  const float cx = box.width / 2 + (single ? t : 0.0f);  // over an italic letter, a little right
  const float y = -o - 0.06f * S;

  if (name == "hat") {
    box.items.push_back(MathPolyline{{{cx - hw, -o}, {cx, -o - 0.16f * S}, {cx + hw, -o}}, r});
  } else if (name == "bar") {
    box.items.push_back(MathFilledRect{{cx - hw, -o - r}, {cx + hw, -o}});
  } else if (name == "vec") {
    box.items.push_back(MathPolyline{{{cx - hw, -o - t}, {cx + hw, -o - t}}, r});
    box.items.push_back(
        MathPolyline{{{cx + hw - 0.12f * S, -o - 2 * t}, {cx + hw, -o - t}, {cx + hw - 0.12f * S, -o}}, r});
  } else if (name == "dot") {
    box.items.push_back(MathDot{{cx, y}, 0.055f * S});
  } else if (name == "ddot") {
    box.items.push_back(MathDot{{cx - 0.12f * S, y}, 0.055f * S});
    box.items.push_back(MathDot{{cx + 0.12f * S, y}, 0.055f * S});
  } else if (name == "ring") {
    box.items.push_back(MathRing{{cx, -o - 0.09f * S}, t, 0.8f * r});
  } else {
    // Any name not matched above also ends here. The 13 points trace one sine period, rising first
    // because a smaller y is higher.
    MathPolyline wave{{}, r};
    for (int i = 0; i <= 12; ++i) {
      float x = cx - hw + 2 * hw * static_cast<float>(i) / 12;
      float yy = -o - t - 0.06f * S * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(i) / 12);
      wave.points.push_back({x, yy});
    }
    box.items.push_back(std::move(wave));
  }
  // Makes room for the accent, since place_box takes the line's height and clip rectangle from the
  // ascent.
  box.ascent = std::max(box.ascent, o + 0.22f * S);
  return box;
}

}  // namespace vorlan
