// The math families over DejaVu faces baked in an ImGui font atlas (headless, no GPU). Expected
// values come from the font files (tools/refgen/dejavu_metrics.py): a face baked at P pixels
// scales its units by P / (hhea ascent - descent); DejaVu Serif, Serif Italic and Sans have
// ascent 1901 and descent -483 (2384 units), Serif Bold 1923 and -483 (2406). The first glyph's
// baseline lies floor(ascent * P / height + 1) pixels below a run's top at the baked size.
#include <gtest/gtest.h>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using math_test::BakedFonts;
using math_test::find_text;

constexpr float kFontTol = 1e-3f;

TEST(MathFonts, RunWidthsAndBaselinesComeFromTheBakedFaces) {
  BakedFonts baked({21});
  ImGuiMathFonts fonts(baked.set);
  struct Case {
    MathFamily family;
    const char* text;
    float size;
    float width;
    float baseline;
  };
  const Case cases[] = {
      // x advances 1155 units in the serif faces, 1221 of 2406 in bold, 1212 in sans.
      {MathFamily::MathItalic, "x", 21, 1155 * 21 / 2384.0f, 17},
      {MathFamily::Math, "x", 21, 1155 * 21 / 2384.0f, 17},
      {MathFamily::MathBold, "x", 21, 1221 * 21 / 2406.0f, 17},
      {MathFamily::Prose, "x", 21, 1212 * 21 / 2384.0f, 17},
      // x + 2 = 1155 + 1716 + 1303 units.
      {MathFamily::Math, "x+2", 21, 4174 * 21 / 2384.0f, 17},
      // The serif italic face has no ℝ: it comes from the serif face (1702), not sans (1622).
      {MathFamily::MathItalic, "ℝ", 21, 1702 * 21 / 2384.0f, 17},
      {MathFamily::MathBold, "ℝ", 21, 1702 * 21 / 2384.0f, 17},
      // Neither serif face has ※: it comes from sans (1716).
      {MathFamily::MathItalic, "※", 21, 1716 * 21 / 2384.0f, 17},
      // Other sizes scale the face baked at 21.
      {MathFamily::MathItalic, "x", 14.91f, 1155 * 14.91f / 2384.0f, 17 * 14.91f / 21},
  };
  for (const Case& c : cases) {
    MathRunMetrics metrics = fonts.measure(c.family, c.text, c.size);
    EXPECT_NEAR(metrics.width, c.width, kFontTol) << c.text;
    ASSERT_TRUE(metrics.baseline.has_value()) << c.text;
    EXPECT_NEAR(*metrics.baseline, c.baseline, kFontTol) << c.text;
  }
  MathRunMetrics empty = fonts.measure(MathFamily::Math, "", 21);
  EXPECT_EQ(empty.width, 0);
  EXPECT_FALSE(empty.baseline.has_value());
}

TEST(MathFonts, ARunTakesTheSmallestBakedSizeThatNeedsNoEnlarging) {
  BakedFonts baked({15.5f, 21});
  ImGuiMathFonts fonts(baked.set);
  // Baked at 15.5 the serif ascent is floor(12.36 + 1) = 13 pixels; at 21, 17.
  EXPECT_NEAR(*fonts.measure(MathFamily::Math, "x", 15.5f).baseline, 13, kFontTol);
  EXPECT_NEAR(*fonts.measure(MathFamily::Math, "x", 14.91f).baseline, 13 * 14.91f / 15.5f, kFontTol);
  EXPECT_NEAR(*fonts.measure(MathFamily::Math, "x", 18).baseline, 17 * 18 / 21.0f, kFontTol);
  EXPECT_NEAR(*fonts.measure(MathFamily::Math, "x", 30).baseline, 17 * 30 / 21.0f, kFontTol);
  EXPECT_NEAR(fonts.measure(MathFamily::Math, "x", 30).width, 1155 * 30 / 2384.0f, kFontTol);
}

TEST(MathFonts, SuperscriptLaidOutWithTheDejaVuFaces) {
  BakedFonts baked({21});
  ImGuiMathFonts fonts(baked.set);
  MathContext ctx{fonts, 1, 1};
  MathBox box = layout_math_node(ctx, math_test::tree(R"j(["^",["i","x"],["n","2"]])j"), {21, 21, true});
  const float x_width = 1155 * 21 / 2384.0f;
  const float two_width = 1303 * 14.91f / 2384.0f;
  EXPECT_NEAR(find_text(box, "x")->top_left.y, -17, kFontTol);
  EXPECT_NEAR(find_text(box, "2")->top_left.x, x_width + 1.26f, kFontTol);
  EXPECT_NEAR(find_text(box, "2")->top_left.y, -8.82f - 17 * 14.91f / 21, kFontTol);
  EXPECT_NEAR(box.width, x_width + 1.26f + two_width + 0.84f, kFontTol);
  EXPECT_NEAR(box.ascent, 8.82f + 0.74f * 14.91f, kFontTol);
  EXPECT_NEAR(box.descent, 0.02f * 21, kFontTol);
}

}  // namespace
}  // namespace vorlan
