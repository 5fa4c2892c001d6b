// Delimiters, big operators and matrices, with fonts of fixed metrics (every character half the
// size wide, baseline at 0.8 of the size), every expected length derived by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using namespace math_test;

void expect_points(const MathPolyline& line, std::vector<MathPoint> expected, const char* what) {
  ASSERT_EQ(line.points.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(line.points[i].x, expected[i].x, kTol) << what << " point " << i;
    EXPECT_NEAR(line.points[i].y, expected[i].y, kTol) << what << " point " << i;
  }
}

TEST(MathDelimited, ShortBodiesKeepTextDelimiters) {
  FixedFonts fonts;
  // x at 20 is 11.2 high, not above 1.15 S = 23: the runs ( and ) at 20 with gaps of 0.8.
  MathBox box = lay(fonts, R"j(["d","(",")",["i","x"]])j", {20, 20, true});
  EXPECT_TRUE(items_of<MathPolyline>(box).empty());
  EXPECT_NEAR(find_text(box, "(")->top_left.x, 0, kTol);
  EXPECT_NEAR(find_text(box, "x")->top_left.x, 10.8f, kTol);
  EXPECT_NEAR(find_text(box, ")")->top_left.x, 21.6f, kTol);
  EXPECT_NEAR(find_text(box, ")")->run->size, 20, kTol);
  EXPECT_NEAR(box.width, 31.6f, kTol);
  EXPECT_NEAR(box.ascent, 14.8f, kTol);
  EXPECT_NEAR(box.descent, 4.4f, kTol);
  // An empty text still takes 0.05 S.
  EXPECT_NEAR(lay(fonts, R"j(["d","","|",["i","x"]])j", {20, 20, true}).width, 1 + 0.8f + 10 + 0.8f + 10, kTol);
}

// a over b in display style at 21: 15.54 wide, 21.9975 above and 13.5975 below the baseline.
constexpr const char* kTallBody = R"j(["f",["i","a"],["i","b"]])j";

std::string delimited(const char* open, const char* close) {
  return std::string(R"j(["d",")j") + open + R"j(",")j" + close + R"j(",)j" + kTallBody + "]";
}

TEST(MathDelimited, TallBodiesGetStrokedParentheses) {
  FixedFonts fonts;
  // A = 1.68 + 21.9975, D = 1.68 + 13.5975; curves 9.45 wide with stroke 1.575 and gaps of 2.1.
  MathBox box = lay(fonts, delimited("(", ")"), {21, 21, true});
  auto curves = items_of<MathPolyline>(box);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].points.size(), 17u);
  EXPECT_NEAR(curves[0].stroke, 1.575f, kTol);
  EXPECT_NEAR(curves[0].points[0].x, 6.615f, kTol);
  EXPECT_NEAR(curves[0].points[0].y, -23.6775f, kTol);
  EXPECT_NEAR(curves[0].points[8].x, 2.3625f, kTol);
  EXPECT_NEAR(curves[0].points[8].y, -4.2f, kTol);
  EXPECT_NEAR(curves[0].points[16].y, 15.2775f, kTol);
  // The closing curve starts after the opening, a gap, the body and a gap: 29.19.
  EXPECT_NEAR(curves[1].points[0].x, 29.19f + 2.835f, kTol);
  EXPECT_NEAR(curves[1].points[8].x, 29.19f + 7.0875f, kTol);
  EXPECT_NEAR(find_text(box, "a")->top_left.x, 9.45f + 2.1f + 2.52f, kTol);
  EXPECT_NEAR(box.width, 9.45f + 2.1f + 15.54f + 2.1f + 9.45f, kTol);
  EXPECT_NEAR(box.ascent, 23.6775f, kTol);
  EXPECT_NEAR(box.descent, 15.2775f, kTol);
}

TEST(MathDelimited, TallBodiesWithoutAStrokedFormKeepTextRuns) {
  FixedFonts fonts;
  MathBox box = lay(fonts, delimited("⟦", "⟧"), {21, 21, true});
  EXPECT_TRUE(items_of<MathPolyline>(box).empty());
  EXPECT_NEAR(find_text(box, "⟦")->run->size, 21, kTol);
  EXPECT_NEAR(box.width, 10.5f + 2.1f + 15.54f + 2.1f + 10.5f, kTol);

  // Floors are stroked as three-point shapes.
  MathBox floors = lay(fonts, delimited("⌊", "⌋"), {21, 21, true});
  auto strokes = items_of<MathPolyline>(floors);
  ASSERT_EQ(strokes.size(), 2u);
  expect_points(strokes[0], {{3.3075f, -23.6775f}, {3.3075f, 15.2775f}, {7.56f, 15.2775f}}, "⌊");
  EXPECT_EQ(strokes[1].points.size(), 3u);
}

// The absolute values of the Hohmann transfer's burns: each pair of bars is stroked from above
// the top of the root it encloses to below its bottom, as brackets are, not left at a letter's
// height beside it.
TEST(MathDelimited, TheHohmannBarsStretchOverTheRootsTheyEnclose) {
  const CapData& cap = model_catalog(0).caps.at("hohmann_transfer");
  ASSERT_TRUE(cap.math.has_value());
  FixedFonts fonts;
  MathContext ctx{fonts, 1, 1};
  const MathBox box = layout_math_node(ctx, *cap.math, {21, 21, true});
  EXPECT_EQ(find_text(box, "|"), nullptr) << "a bar drawn as text";
  std::vector<MathPolyline> bars;
  std::vector<MathPolyline> roots;
  for (const MathPolyline& line : items_of<MathPolyline>(box)) {
    if (line.points.size() == 2 && line.points[0].x == line.points[1].x) bars.push_back(line);
    if (line.points.size() == 5) roots.push_back(line);  // a radical sign with its bar
  }
  auto left = [](const MathPolyline& a, const MathPolyline& b) { return a.points[0].x < b.points[0].x; };
  std::sort(bars.begin(), bars.end(), left);
  std::sort(roots.begin(), roots.end(), left);
  ASSERT_EQ(bars.size(), 4u);  // |v_p − √(μ/r_1)| and |√(μ/r_2) − v_a|
  ASSERT_GE(roots.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const MathPolyline& open = bars[2 * k];
    const MathPolyline& close = bars[2 * k + 1];
    const MathPolyline& root = roots[k];
    float top = root.points[0].y;
    float bottom = root.points[0].y;
    for (const MathPoint& p : root.points) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    EXPECT_LT(open.points[0].x, root.points[0].x);
    EXPECT_GT(close.points[0].x, root.points.back().x);
    for (const MathPolyline* bar : {&open, &close}) {
      EXPECT_LT(std::min(bar->points[0].y, bar->points[1].y), top);
      EXPECT_GT(std::max(bar->points[0].y, bar->points[1].y), bottom);
    }
  }
}

TEST(MathDelimited, StrokedShapes) {
  FixedFonts fonts;
  // S = 20, A = 20, D = 10: width w = 9, stroke 1.5, middle v = -5.
  struct Case {
    const char* text;
    std::vector<std::vector<MathPoint>> lines;
  };
  const Case cases[] = {
      {"[", {{{7.2f, -20}, {3.15f, -20}, {3.15f, 10}, {7.2f, 10}}}},
      {"]", {{{1.8f, -20}, {5.85f, -20}, {5.85f, 10}, {1.8f, 10}}}},
      {"⌈", {{{7.2f, -20}, {3.15f, -20}, {3.15f, 10}}}},
      {"⌉", {{{1.8f, -20}, {5.85f, -20}, {5.85f, 10}}}},
      {"⌋", {{{5.85f, -20}, {5.85f, 10}, {1.8f, 10}}}},
      {"|", {{{4.5f, -20}, {4.5f, 10}}}},
      {"‖", {{{3.15f, -20}, {3.15f, 10}}, {{5.85f, -20}, {5.85f, 10}}}},
      {"⟨", {{{7.2f, -20}, {2.25f, -5}, {7.2f, 10}}}},
      {"⟩", {{{1.8f, -20}, {6.75f, -5}, {1.8f, 10}}}},
  };
  for (const Case& c : cases) {
    MathBox box = stroked_delimiter(fonts, 1, c.text, 20, 10, 20);
    EXPECT_NEAR(box.width, 9, kTol) << c.text;
    EXPECT_EQ(box.ascent, 20) << c.text;
    EXPECT_EQ(box.descent, 10) << c.text;
    auto lines = items_of<MathPolyline>(box);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      expect_points(lines[i], c.lines[i], c.text);
      EXPECT_NEAR(lines[i].stroke, 1.5f, kTol) << c.text;
    }
  }
  // The stroke never thins below 1.3.
  EXPECT_NEAR(items_of<MathPolyline>(stroked_delimiter(fonts, 1, "|", 5, 5, 10))[0].stroke, 1.3f, kTol);
  // Any other text is a run of its own width.
  MathBox other = stroked_delimiter(fonts, 1, "x", 20, 10, 20);
  EXPECT_NEAR(other.width, 10, kTol);
  EXPECT_NEAR(other.ascent, 10.8f, kTol);
  EXPECT_NE(find_text(other, "x"), nullptr);
}

TEST(MathDelimited, BracesAndParenthesisCurves) {
  FixedFonts fonts;
  auto open = items_of<MathPolyline>(stroked_delimiter(fonts, 1, "{", 20, 10, 20));
  ASSERT_EQ(open.size(), 1u);
  ASSERT_EQ(open[0].points.size(), 49u);
  EXPECT_NEAR(open[0].points[0].x, 7.38f, kTol);   // ends at 0.82 w
  EXPECT_NEAR(open[0].points[0].y, -20, kTol);
  EXPECT_NEAR(open[0].points[12].x, 4.05f, kTol);  // straight part at 0.45 w
  EXPECT_NEAR(open[0].points[24].x, 0.72f, kTol);  // point at 0.08 w, on the middle
  EXPECT_NEAR(open[0].points[24].y, -5, kTol);
  // At i = 3, s = 0.875: 0.45 + 0.37 * f(0.30556) with f(x) = x^2 (3 - 2x).
  EXPECT_NEAR(open[0].points[3].x, 9 * (0.45f + 0.37f * 0.2230367f), 1e-3f);
  EXPECT_NEAR(open[0].points[48].y, 10, kTol);
  auto close = items_of<MathPolyline>(stroked_delimiter(fonts, 1, "}", 20, 10, 20));
  EXPECT_NEAR(close[0].points[0].x, 1.62f, kTol);
  EXPECT_NEAR(close[0].points[24].x, 8.28f, kTol);

  std::vector<MathPoint> paren = paren_curve(-20, 10, 9, false);
  ASSERT_EQ(paren.size(), 17u);
  EXPECT_NEAR(paren[0].x, 6.3f, kTol);
  EXPECT_NEAR(paren[8].x, 2.25f, kTol);
  EXPECT_NEAR(paren[8].y, -5, kTol);
  EXPECT_NEAR(paren[16].x, 6.3f, kTol);
  EXPECT_NEAR(paren[16].y, 10, kTol);
  EXPECT_NEAR(paren_curve(-20, 10, 9, true)[8].x, 6.75f, kTol);
}

TEST(MathBigOperator, SumInDisplayTakesLimitsAboveAndBelow) {
  FixedFonts fonts;
  // Enlarged 1.45 times: a run at 29, 14.5 wide; nominal height 22.33, depth 7.25, moved down by
  // 1.54. Limits at 14.2: 7.1 wide, 10.508 above and 0.284 below their baselines.
  MathBox box = lay(fonts, R"j(["L","∑",["n","0"],["n","9"]])j", {20, 20, true});
  const MathText* op = find_text(box, "∑");
  EXPECT_NEAR(op->run->size, 29, kTol);
  EXPECT_NEAR(op->top_left.x, 0, kTol);
  EXPECT_NEAR(baseline_of(op).y, 1.54f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "9")).x, 3.7f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "9")).y, -(20.79f + 2.4f + 0.284f), kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "0")).x, 3.7f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "0")).y, 8.79f + 2.4f + 10.508f, kTol);
  EXPECT_NEAR(box.width, 16.5f, kTol);
  EXPECT_NEAR(box.ascent, 23.474f + 10.508f, kTol);
  EXPECT_NEAR(box.descent, 21.698f + 0.284f, kTol);
  // With no limits the operator alone, its nominal extents replacing the run's.
  MathBox bare = lay(fonts, R"j(["L","∑",null,null])j", {20, 20, true});
  EXPECT_NEAR(bare.width, 16.5f, kTol);
  EXPECT_NEAR(bare.ascent, 20.79f, kTol);
  EXPECT_NEAR(bare.descent, 8.79f, kTol);
}

TEST(MathBigOperator, LimitsToTheRight) {
  FixedFonts fonts;
  struct Case {
    const char* json;
    bool display;
    float run_size;
    MathPoint upper, lower;  // baselines of 9 (or 1) and 0
    float width;
  };
  const Case cases[] = {
      // Sum in text style: 1.1 times (22, 11 wide), ascent 17.22, descent 5.22; the upper limit
      // 0.04 S after it.
      {R"j(["L","∑",["n","0"],["n","9"]])j", false, 22, {11.8f, -10.504f}, {11, 8.474f}, 20.5f},
      // Integral in display: 1.75 times (35, 17.5 wide), ascent 26.825, descent 14.825; the lower
      // limit 0.18 S under its overhang.
      {R"j(["L","∫",["n","0"],["n","1"]])j", true, 35, {17.5f, -20.109f}, {13.9f, 18.079f}, 27},
      // Integral in text style: 1.25 times (25, 12.5 wide), ascent 20.875, descent 8.875.
      {R"j(["L","∫",["n","0"],["n","1"]])j", false, 25, {12.5f, -14.159f}, {8.9f, 12.129f}, 22},
  };
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, {20, 20, c.display});
    SCOPED_TRACE(c.json);
    const MathText* upper = find_text(box, "9") != nullptr ? find_text(box, "9") : find_text(box, "1");
    EXPECT_NEAR(box.items.size(), 3u, 0);
    EXPECT_NEAR(std::get<MathText>(box.items[0]).run->size, c.run_size, kTol);
    EXPECT_NEAR(baseline_of(upper).x, c.upper.x, kTol);
    EXPECT_NEAR(baseline_of(upper).y, c.upper.y, kTol);
    EXPECT_NEAR(baseline_of(find_text(box, "0")).x, c.lower.x, kTol);
    EXPECT_NEAR(baseline_of(find_text(box, "0")).y, c.lower.y, kTol);
    EXPECT_NEAR(box.width, c.width, kTol);
  }
  // No limits on the right: the operator's width plus 0.12 S.
  EXPECT_NEAR(lay(fonts, R"j(["L","∑",null,null])j", {20, 20, false}).width, 11 + 2.4f, kTol);
}

TEST(MathBigOperator, WordsAreNotEnlarged) {
  FixedFonts fonts;
  // lim at 20 (30 wide, ascent 14.8, descent 0.4) with x→0 centred 0.12 S below: the limit row
  // at 14.2 is 3 * 7.1 + 2 * 0.6 * 0.28 * 14.2 = 26.0712 wide and rises 10.508.
  for (bool display : {true, false}) {
    MathBox box = lay(fonts, R"j(["L","lim",["g",[["i","x"],["o","→"],["n","0"]]],null])j", {20, 20, display});
    const MathText* op = find_text(box, "lim");
    EXPECT_NEAR(op->run->size, 20, kTol);
    EXPECT_NEAR(baseline_of(op).y, 0, kTol);
    EXPECT_NEAR(baseline_of(find_text(box, "x")).x, (30 - 26.0712f) / 2, kTol);
    EXPECT_NEAR(baseline_of(find_text(box, "x")).y, 0.4f + 2.4f + 10.508f, kTol);
    EXPECT_NEAR(box.width, 32, kTol);
    EXPECT_NEAR(box.ascent, 14.8f, kTol);
  }
}

TEST(MathMatrix, EmptyGrids) {
  FixedFonts fonts;
  MathBox none = lay(fonts, R"j(["m",[],"",""])j", {20, 20, true});
  EXPECT_EQ(none.width, 0);
  EXPECT_NEAR(none.ascent, 6, kTol);
  EXPECT_NEAR(none.descent, 0, kTol);
  // A row without cells still takes 0.7 S above and 0.2 S below its baseline: H = 18, T = 15.
  MathBox blank = lay(fonts, R"j(["m",[[]],"",""])j", {20, 20, true});
  EXPECT_EQ(blank.width, 0);
  EXPECT_NEAR(blank.ascent, 15, kTol);
  EXPECT_NEAR(blank.descent, 3, kTol);
  // A rows argument that is no array gives no rows; a row that is no array is an empty row.
  EXPECT_NEAR(layout_matrix(MathContext{fonts, 1, 1}, tree("5"), "", "", "c", {20, 20, true}).ascent, 6, kTol);
  EXPECT_NEAR(layout_matrix(MathContext{fonts, 1, 1}, tree("[7]"), "", "", "c", {20, 20, true}).ascent, 15, kTol);
}

TEST(MathMatrix, CentredRowsOfDifferentLengths) {
  FixedFonts fonts;
  // Columns 20 and 10 wide with 0.8 S = 16 between them. Row 0 rises max(14, 10.8, 14.8) = 14.8
  // and falls 4, row 1 14 and 4: H = 18.8 + 5.6 + 18 = 42.4, T = 6 + 21.2 = 27.2.
  MathBox box = lay(fonts, R"j(["m",[[["i","a"],["i","b"]],[["i","cc"]]],"",""])j", {20, 20, true});
  EXPECT_NEAR(baseline_of(find_text(box, "a")).x, 5, kTol);  // centred in its column
  EXPECT_NEAR(baseline_of(find_text(box, "a")).y, -12.4f, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "b")).x, 36, kTol);
  EXPECT_NEAR(baseline_of(find_text(box, "cc")).x, 0, kTol);  // the short row fills the leading column
  EXPECT_NEAR(baseline_of(find_text(box, "cc")).y, 11.2f, kTol);
  EXPECT_NEAR(box.width, 46, kTol);
  EXPECT_NEAR(box.ascent, 27.2f, kTol);
  EXPECT_NEAR(box.descent, 15.2f, kTol);
  EXPECT_NEAR(find_text(box, "a")->run->size, 20, kTol);
}

TEST(MathMatrix, Alignments) {
  FixedFonts fonts;
  const MathStyle style{20, 20, true};
  // "rl": columns 20, 10, 20, 10 wide; S after columns 0 and 2, nothing after column 1; cells
  // right in the even columns, left in the odd ones.
  MathBox rl = lay(fonts, R"j(["m",[[["i","a"],["i","b"],["i","c"],["i","d"]],[["i","ee"],["i","f"],["i","gg"],["i","h"]]],"","","rl"])j", style);
  EXPECT_NEAR(baseline_of(find_text(rl, "a")).x, 10, kTol);
  EXPECT_NEAR(baseline_of(find_text(rl, "b")).x, 40, kTol);
  EXPECT_NEAR(baseline_of(find_text(rl, "c")).x, 60, kTol);
  EXPECT_NEAR(baseline_of(find_text(rl, "d")).x, 90, kTol);
  EXPECT_NEAR(baseline_of(find_text(rl, "ee")).x, 0, kTol);
  EXPECT_NEAR(baseline_of(find_text(rl, "gg")).x, 50, kTol);
  EXPECT_NEAR(rl.width, 100, kTol);
  // "l": left, S between columns.
  MathBox l = lay(fonts, R"j(["m",[[["i","a"],["i","bb"]],[["i","cc"],["i","d"]]],"","","l"])j", style);
  EXPECT_NEAR(baseline_of(find_text(l, "a")).x, 0, kTol);
  EXPECT_NEAR(baseline_of(find_text(l, "d")).x, 40, kTol);
  EXPECT_NEAR(l.width, 60, kTol);
  // An alignment that is not a string is centred.
  MathBox odd = lay(fonts, R"j(["m",[[["i","a"],["i","bb"]],[["i","cc"],["i","d"]]],"","",5])j", style);
  EXPECT_NEAR(baseline_of(find_text(odd, "a")).x, 5, kTol);
  EXPECT_NEAR(odd.width, 56, kTol);
}

TEST(MathMatrix, DelimitersAreAlwaysStroked) {
  FixedFonts fonts;
  const MathStyle style{20, 20, true};
  // One cell 1: row 14.8 up and 4 down, H = 18.8, T = 15.4; grid 15.4 above and 3.4 below, so
  // the delimiters reach A = 16.6 and D = 4.6. Delimiters 9 wide, gaps 0.18 S = 3.6.
  struct Case {
    const char* json;
    size_t strokes;
    float cell_x;
    float width;
  };
  const Case cases[] = {
      {R"j(["m",[[["n","1"]]],"(",")"])j", 2, 12.6f, 35.2f},
      {R"j(["m",[[["n","1"]]],"",")"])j", 1, 3.6f, 26.2f},  // an empty opening box, then the gap
      {R"j(["m",[[["n","1"]]],"(",""])j", 1, 12.6f, 26.2f},
      {R"j(["m",[[["n","1"]]],"",""])j", 0, 0, 10},
  };
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, style);
    SCOPED_TRACE(c.json);
    auto strokes = items_of<MathPolyline>(box);
    ASSERT_EQ(strokes.size(), c.strokes);
    if (!strokes.empty()) {
      EXPECT_NEAR(strokes[0].points.front().y, -16.6f, kTol);
      EXPECT_NEAR(strokes[0].points.back().y, 4.6f, kTol);
      EXPECT_NEAR(box.ascent, 16.6f, kTol);
      EXPECT_NEAR(box.descent, 4.6f, kTol);
    }
    EXPECT_NEAR(find_text(box, "1")->top_left.x, c.cell_x, kTol);
    EXPECT_NEAR(box.width, c.width, kTol);
  }
}

}  // namespace
}  // namespace vorlan
