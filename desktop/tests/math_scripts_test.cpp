// Scripts, primes, fractions, radicals and accents, with fonts of fixed metrics (every character
// half the size wide, baseline at 0.8 of the size). At S = 21 the script size is 14.91; a one-
// character script is 7.455 wide, rises 0.74 * 14.91 = 11.0334 when tall (digits) and reaches
// 0.02 * 14.91 = 0.2982 below its baseline.
#include <gtest/gtest.h>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using namespace math_test;

constexpr MathStyle kDisplay21{21, 21, true};

TEST(MathScripts, SuperscriptOnALetterAndOnAWord) {
  FixedFonts fonts;
  // x (10.5 wide, ascent 11.34) with 2: raised u = max(8.82, 11.34 - 6.3, 0.2982 + 5.25) = 8.82,
  // 0.06 S = 1.26 after a single letter, and the box 0.04 S = 0.84 wider than base + offset + script.
  MathBox x2 = lay(fonts, R"j(["^",["i","x"],["n","2"]])j", kDisplay21);
  const MathText* two = find_text(x2, "2");
  ASSERT_NE(two, nullptr);
  EXPECT_NEAR(two->run->size, 14.91f, kTol);
  EXPECT_NEAR(baseline_of(two).x, 11.76f, kTol);
  EXPECT_NEAR(baseline_of(two).y, -8.82f, kTol);
  EXPECT_NEAR(x2.width, 10.5f + 1.26f + 7.455f + 0.84f, kTol);
  EXPECT_NEAR(x2.ascent, 8.82f + 11.0334f, kTol);
  EXPECT_NEAR(x2.descent, 0.42f, kTol);
  EXPECT_FALSE(x2.single_letter);

  // On the two-letter identifier Rs the script starts 0.02 S = 0.42 after it.
  MathBox rs2 = lay(fonts, R"j(["^",["i","Rs"],["n","2"]])j", kDisplay21);
  EXPECT_NEAR(baseline_of(find_text(rs2, "2")).x, 21.42f, kTol);
  EXPECT_NEAR(rs2.width, 21 + 0.42f + 7.455f + 0.84f, kTol);
}

TEST(MathScripts, SubscriptShiftsDown) {
  FixedFonts fonts;
  // d = max(0.18 S = 3.78, 0.42 + 1.26, 11.0334 - 11.55) = 3.78, at 0.02 S after the base.
  MathBox x0 = lay(fonts, R"j(["_",["i","x"],["n","0"]])j", kDisplay21);
  EXPECT_NEAR(baseline_of(find_text(x0, "0")).x, 10.92f, kTol);
  EXPECT_NEAR(baseline_of(find_text(x0, "0")).y, 3.78f, kTol);
  EXPECT_NEAR(x0.width, 10.5f + 0.42f + 7.455f + 0.84f, kTol);
  EXPECT_NEAR(x0.descent, 3.78f + 0.2982f, kTol);
}

TEST(MathScripts, BothScriptsKeepTheirDistance) {
  FixedFonts fonts;
  // Base y reaches 4.62 below, so d starts at 4.62 + 1.26 = 5.88. The superscript (2) reaches
  // 0.22 * 14.91 = 3.2802 below a baseline raised 8.82; the subscript 1 rises 11.0334. Their gap
  // (8.82 - 3.2802) - (11.0334 - 5.88) = 0.3864 is below 0.12 S = 2.52, so d grows by 2.1336.
  MathBox box = lay(fonts, R"j(["^_",["i","y"],["n","1"],["n","(2)"]])j", kDisplay21);
  const MathPoint sup = baseline_of(find_text(box, "(2)"));
  const MathPoint sub = baseline_of(find_text(box, "1"));
  EXPECT_NEAR(sup.y, -8.82f, kTol);
  EXPECT_NEAR(sub.y, 8.0136f, kTol);
  EXPECT_NEAR((sub.y - 11.0334f) - (sup.y + 3.2802f), 2.52f, kTol);
  // The superscript 0.06 S after the single letter, the subscript 0.02 S after it.
  EXPECT_NEAR(sup.x, 10.5f + 1.26f, kTol);
  EXPECT_NEAR(sub.x, 10.5f + 0.42f, kTol);
  EXPECT_NEAR(box.width, 10.5f + 1.26f + 3 * 7.455f + 0.84f, kTol);

  // Small scripts are still pushed to 0.25 S = 5.25 below when both are present.
  MathBox xs = lay(fonts, R"j(["^_",["i","x"],["i","a"],["i","b"]])j", kDisplay21);
  EXPECT_NEAR(baseline_of(find_text(xs, "a")).y, 5.25f, kTol);
}

TEST(MathScripts, PrimesFollowTheBase) {
  FixedFonts fonts;
  // The prime is laid out at 0.92 S = 19.32 (9.66 wide), 0.17 S = 3.57 after a single letter
  // and raised 0.06 S = 1.26; f is 10.5 wide and tall (ascent 15.54).
  MathBox f1 = lay(fonts, R"j(["^",["i","f"],["r","′"]])j", kDisplay21);
  const MathText* prime = find_text(f1, "′");
  ASSERT_NE(prime, nullptr);
  EXPECT_NEAR(prime->run->size, 19.32f, kTol);
  EXPECT_NEAR(baseline_of(prime).x, 14.07f, kTol);
  EXPECT_NEAR(baseline_of(prime).y, -1.26f, kTol);
  EXPECT_NEAR(f1.width, 14.07f + 9.66f, kTol);  // no script box, no closing space
  EXPECT_EQ(f1.items.size(), 2u);
  EXPECT_FALSE(f1.single_letter);

  // A subscript after the prime is placed after it, 0.02 S on.
  MathBox f1_0 = lay(fonts, R"j(["^_",["i","f"],["n","0"],["r","″"]])j", kDisplay21);
  EXPECT_NEAR(baseline_of(find_text(f1_0, "0")).x, 23.73f + 0.42f, kTol);
  EXPECT_NEAR(f1_0.width, 23.73f + 0.42f + 7.455f + 0.84f, kTol);

  // A prime leading a row: the rest is the superscript of base and prime, 0.02 S after them,
  // raised max(8.82, 15.54 - 6.3, 5.5482) = 9.24.
  MathBox f1_2 = lay(fonts, R"j(["^",["i","f"],["g",[["r","′"],["n","2"]]]])j", kDisplay21);
  EXPECT_NEAR(baseline_of(find_text(f1_2, "′")).x, 14.07f, kTol);
  EXPECT_NEAR(baseline_of(find_text(f1_2, "2")).x, 24.15f, kTol);
  EXPECT_NEAR(baseline_of(find_text(f1_2, "2")).y, -9.24f, kTol);
  EXPECT_NEAR(f1_2.width, 24.15f + 7.455f + 0.84f, kTol);

  // A prime row of one element leaves no superscript either.
  MathBox row_prime = lay(fonts, R"j(["^",["i","f"],["g",[["r","‴"]]]])j", kDisplay21);
  EXPECT_NEAR(row_prime.width, 23.73f, kTol);
}

TEST(MathScripts, PrimesElsewhereAreOrdinaryScripts) {
  FixedFonts fonts;
  // In a subscript: at the script size, 0.02 S after the base.
  MathBox sub = lay(fonts, R"j(["_",["i","f"],["r","′"]])j", kDisplay21);
  EXPECT_NEAR(find_text(sub, "′")->run->size, 14.91f, kTol);
  EXPECT_NEAR(sub.width, 10.5f + 0.42f + 7.455f + 0.84f, kTol);
  // Not first in the superscript row: the row is an ordinary superscript.
  MathBox late = lay(fonts, R"j(["^",["i","f"],["g",[["n","2"],["r","′"]]]])j", kDisplay21);
  EXPECT_NEAR(find_text(late, "′")->run->size, 14.91f, kTol);
  EXPECT_NEAR(late.width, 10.5f + 1.26f + 14.91f + 0.84f, kTol);
}

TEST(MathScripts, ScriptsOnABigOperatorAreItsLimits) {
  FixedFonts fonts;
  // The operator node's own limits are dropped: only the superscript remains, as upper limit.
  MathBox scripted = lay(fonts, R"j(["^",["L","∑",["n","0"],null],["n","9"]])j", kDisplay21);
  MathBox direct = lay(fonts, R"j(["L","∑",null,["n","9"]])j", kDisplay21);
  EXPECT_EQ(find_text(scripted, "0"), nullptr);
  EXPECT_NEAR(scripted.width, direct.width, kTol);
  EXPECT_NEAR(scripted.ascent, direct.ascent, kTol);
  EXPECT_NEAR(scripted.descent, direct.descent, kTol);
  EXPECT_NEAR(find_text(scripted, "9")->top_left.y, find_text(direct, "9")->top_left.y, kTol);
}

TEST(MathFraction, DisplayFractionGeometry) {
  FixedFonts fonts;
  // a over b at S = 21 in display style: parts at 21, margins 0.12 S = 2.52, width 15.54; axis
  // 6.3, half rule 0.5775, gap 0.16 S = 3.36.
  MathBox box = lay(fonts, R"j(["f",["i","a"],["i","b"]])j", kDisplay21);
  EXPECT_NEAR(box.width, 15.54f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "a")).x, 2.52f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "a")).y, -10.6575f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "b")).y, 13.1775f, kTol);
  EXPECT_NEAR(find_text(box, "a")->run->size, 21, kTol);
  auto rules = items_of<MathFilledRect>(box);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_NEAR(rules[0].min.x, 1.26f, kTol);
  EXPECT_NEAR(rules[0].min.y, -6.8775f, kTol);
  EXPECT_NEAR(rules[0].max.x, 14.28f, kTol);
  EXPECT_NEAR(rules[0].max.y, -5.7225f, kTol);
  EXPECT_NEAR(box.ascent, 10.6575f + 11.34f, kTol);
  EXPECT_NEAR(box.descent, 13.1775f + 0.42f, kTol);
}

TEST(MathFraction, TextStyleFractionUsesTheScriptSize) {
  FixedFonts fonts;
  // Not display: parts at 14.91 (7.455 wide), gap 0.1 S = 2.1.
  MathBox box = lay(fonts, R"j(["f",["i","a"],["i","b"]])j", {21, 21, false});
  EXPECT_NEAR(find_text(box, "a")->run->size, 14.91f, kTol);
  EXPECT_NEAR(box.width, 5.04f + 7.455f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "a")).y, -(6.3f + 0.5775f + 2.1f + 0.2982f), kTol);
  // A fraction inside a display fraction is never in display style.
  MathBox nested = lay(fonts, R"j(["f",["f",["i","a"],["i","b"]],["n","1"]])j", kDisplay21);
  EXPECT_NEAR(find_text(nested, "a")->run->size, 14.91f, kTol);
  EXPECT_NEAR(find_text(nested, "1")->run->size, 21, kTol);
}

TEST(MathFraction, TheRuleFlag) {
  struct Case {
    const char* json;
    bool rule;
  };
  const Case cases[] = {
      {R"j(["f",["i","a"],["i","b"]])j", true},        {R"j(["f",["i","a"],["i","b"],0])j", false},
      {R"j(["f",["i","a"],["i","b"],-0])j", false},    {R"j(["f",["i","a"],["i","b"],0.0])j", true},
      {R"j(["f",["i","a"],["i","b"],false])j", true},  {R"j(["f",["i","a"],["i","b"],"0"])j", true},
      {R"j(["f",["i","a"],["i","b"],1])j", true},
  };
  FixedFonts fonts;
  const MathBox ruled = lay(fonts, cases[0].json, kDisplay21);
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, kDisplay21);
    EXPECT_EQ(items_of<MathFilledRect>(box).size(), c.rule ? 1u : 0u) << c.json;
    // Without its rule a fraction keeps the same parts in the same places.
    EXPECT_NEAR(box.ascent, ruled.ascent, kTol) << c.json;
    EXPECT_NEAR(box.descent, ruled.descent, kTol) << c.json;
    EXPECT_NEAR(box.width, ruled.width, kTol) << c.json;
  }
}

TEST(MathRadical, SignAndBarOverTheRadicand) {
  FixedFonts fonts;
  // x at 21: top of the sign D = 11.34 + 3.36 = 14.7, bottom v = 0.42 + 0.84 = 1.26, sign
  // width w = 13.02, stroke 1.26.
  MathBox box = lay(fonts, R"j(["q",["i","x"]])j", kDisplay21);
  auto signs = items_of<MathPolyline>(box);
  ASSERT_EQ(signs.size(), 1u);
  const MathPoint expected[] = {{0, -4.41f}, {2.3436f, -5.88f}, {6.2496f, 1.26f}, {13.02f, -14.7f}, {25.62f, -14.7f}};
  ASSERT_EQ(signs[0].points.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(signs[0].points[i].x, expected[i].x, kTol) << i;
    EXPECT_NEAR(signs[0].points[i].y, expected[i].y, kTol) << i;
  }
  EXPECT_NEAR(signs[0].stroke, 1.26f, kTol);
  EXPECT_NEAR(find_text(box, "x")->top_left.x, 14.07f, kTol);
  EXPECT_NEAR(box.width, 26.88f, kTol);
  EXPECT_NEAR(box.ascent, 15.96f, kTol);
  EXPECT_NEAR(box.descent, 1.26f, kTol);
}

TEST(MathRadical, AWideIndexMovesTheSign) {
  FixedFonts fonts;
  // Index size max(0.71 * 14.91, 10.5) = 10.5861; its 3 is 5.29305 wide, which passes
  // 0.35 w = 4.557 by G = 0.73605. Its bottom stands a stroke above the hook's top, 0.4 D + k =
  // 5.88 + 1.26 = 7.14, clear of the sign (at 0.1 S + 0.15 D = 4.305 it sat on the hook).
  MathBox box = lay(fonts, R"j(["q",["i","x"],["n","3"]])j", kDisplay21);
  const MathText* index = find_text(box, "3");
  EXPECT_NEAR(index->run->size, 10.5861f, kTol);
  EXPECT_NEAR(baseline_of(index).x, 0, kTol);
  EXPECT_NEAR(baseline_of(index).y, -(7.14f + 0.211722f), kTol);
  EXPECT_NEAR(items_of<MathPolyline>(box)[0].points[0].x, 0.73605f, kTol);
  EXPECT_NEAR(box.width, 0.73605f + 13.02f + 10.5f + 3.36f, kTol);
  // An index narrower than 0.217 S leaves the sign where it was.
  MathBox narrow = lay(fonts, R"j(["q",["i","x"],["g",[]]])j", kDisplay21);
  EXPECT_NEAR(items_of<MathPolyline>(narrow)[0].points[0].x, 0, kTol);
}

TEST(MathAccent, EachAccentAboveItsBody) {
  FixedFonts fonts;
  // x at 20: width 10, ascent 10.8; half width 4.5, accent line o = 12.8, stroke 1, t = 1.6,
  // centre 5 + 1.6 over the single italic letter.
  const MathStyle style{20, 20, true};
  MathBox hat = lay(fonts, R"j(["a","hat",["i","x"]])j", style);
  auto hat_lines = items_of<MathPolyline>(hat);
  ASSERT_EQ(hat_lines.size(), 1u);
  EXPECT_NEAR(hat_lines[0].points[0].x, 2.1f, kTol);
  EXPECT_NEAR(hat_lines[0].points[0].y, -12.8f, kTol);
  EXPECT_NEAR(hat_lines[0].points[1].x, 6.6f, kTol);
  EXPECT_NEAR(hat_lines[0].points[1].y, -16, kTol);
  EXPECT_NEAR(hat_lines[0].points[2].x, 11.1f, kTol);
  EXPECT_NEAR(hat_lines[0].stroke, 1, kTol);
  EXPECT_NEAR(hat.width, 10, kTol);
  EXPECT_NEAR(hat.ascent, 17.2f, kTol);
  EXPECT_NEAR(hat.descent, 0.4f, kTol);

  auto bar = items_of<MathFilledRect>(lay(fonts, R"j(["a","bar",["i","x"]])j", style));
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0].min.x, 2.1f, kTol);
  EXPECT_NEAR(bar[0].min.y, -13.8f, kTol);
  EXPECT_NEAR(bar[0].max.x, 11.1f, kTol);
  EXPECT_NEAR(bar[0].max.y, -12.8f, kTol);

  auto vec = items_of<MathPolyline>(lay(fonts, R"j(["a","vec",["i","x"]])j", style));
  ASSERT_EQ(vec.size(), 2u);
  EXPECT_NEAR(vec[0].points[1].y, -14.4f, kTol);
  EXPECT_NEAR(vec[1].points[0].x, 11.1f - 2.4f, kTol);
  EXPECT_NEAR(vec[1].points[0].y, -16, kTol);
  EXPECT_NEAR(vec[1].points[2].y, -12.8f, kTol);

  auto dot = items_of<MathDot>(lay(fonts, R"j(["a","dot",["i","x"]])j", style));
  ASSERT_EQ(dot.size(), 1u);
  EXPECT_NEAR(dot[0].centre.x, 6.6f, kTol);
  EXPECT_NEAR(dot[0].centre.y, -14, kTol);
  EXPECT_NEAR(dot[0].radius, 1.1f, kTol);

  auto ddot = items_of<MathDot>(lay(fonts, R"j(["a","ddot",["i","x"]])j", style));
  ASSERT_EQ(ddot.size(), 2u);
  EXPECT_NEAR(ddot[0].centre.x, 4.2f, kTol);
  EXPECT_NEAR(ddot[1].centre.x, 9, kTol);

  auto ring = items_of<MathRing>(lay(fonts, R"j(["a","ring",["i","x"]])j", style));
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_NEAR(ring[0].centre.y, -14.6f, kTol);
  EXPECT_NEAR(ring[0].radius, 1.6f, kTol);
  EXPECT_NEAR(ring[0].stroke, 0.8f, kTol);

  // Any other name is a wave of 13 points, a quarter period up at the fourth.
  auto wave = items_of<MathPolyline>(lay(fonts, R"j(["a","tilde",["i","x"]])j", style));
  ASSERT_EQ(wave.size(), 1u);
  ASSERT_EQ(wave[0].points.size(), 13u);
  EXPECT_NEAR(wave[0].points[0].x, 2.1f, kTol);
  EXPECT_NEAR(wave[0].points[0].y, -14.4f, kTol);
  EXPECT_NEAR(wave[0].points[3].x, 4.35f, kTol);
  EXPECT_NEAR(wave[0].points[3].y, -15.6f, kTol);
  EXPECT_NEAR(wave[0].points[12].x, 11.1f, kTol);
}

TEST(MathAccent, WidthsOfTheAccentLine) {
  FixedFonts fonts;
  const MathStyle style{20, 20, true};
  // Over an empty body: 0.36 S wide around 0, the box keeping width 0.
  MathBox empty = lay(fonts, R"j(["a","bar",["g",[]]])j", style);
  auto bar = items_of<MathFilledRect>(empty);
  EXPECT_NEAR(bar[0].min.x, -3.6f, kTol);
  EXPECT_NEAR(bar[0].max.x, 3.6f, kTol);
  EXPECT_EQ(empty.width, 0);
  EXPECT_NEAR(empty.ascent, 6.4f, kTol);
  // Over two letters: 0.45 of the width each side of the middle, no italic shift.
  auto wide = items_of<MathFilledRect>(lay(fonts, R"j(["a","bar",["i","xy"]])j", style));
  EXPECT_NEAR(wide[0].min.x, 1, kTol);
  EXPECT_NEAR(wide[0].max.x, 19, kTol);
  // Never more than 2 S each side.
  auto longest = items_of<MathFilledRect>(lay(fonts, R"j(["a","bar",["i","abcdefghij"]])j", style));
  EXPECT_NEAR(longest[0].min.x, 50 - 40, kTol);
}

}  // namespace
}  // namespace vorlan
