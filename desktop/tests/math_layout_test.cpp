// Math layout of text runs, spaces, rows and the appending of boxes, with fonts of fixed
// metrics (every character half the size wide, baseline at 0.8 of the size) so that every
// expected length is derived by hand from the layout's rules.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using namespace math_test;

constexpr uint32_t kMath = 0xff0000ffu;
constexpr uint32_t kProse = 0xff00ff00u;


TEST(MathLayout, TextRunsTakeFixedExtentsFromTheirCharacters) {
  struct Case {
    const char* json;
    float width, ascent, descent;
    bool single;
    MathFamily family;
    float run_size;
  };
  // At S = 20: tall text rises 0.74 S = 14.8, other text 0.54 S = 10.8; text with a descender
  // reaches 0.22 S = 4.4 below, other text 0.02 S = 0.4. Prose is laid out at 0.94 S = 18.8.
  const Case cases[] = {
      {R"j(["i","x"])j", 10, 10.8f, 0.4f, true, MathFamily::MathItalic, 20},
      {R"j(["i","y"])j", 10, 10.8f, 4.4f, true, MathFamily::MathItalic, 20},
      {R"j(["n","2"])j", 10, 14.8f, 0.4f, false, MathFamily::Math, 20},
      {R"j(["i","Ω"])j", 10, 14.8f, 0.4f, true, MathFamily::MathItalic, 20},
      {R"j(["i","α"])j", 10, 10.8f, 0.4f, true, MathFamily::MathItalic, 20},
      {R"j(["i","β"])j", 10, 10.8f, 4.4f, true, MathFamily::MathItalic, 20},
      {R"j(["i","d"])j", 10, 14.8f, 0.4f, true, MathFamily::MathItalic, 20},
      {R"j(["i","Rs"])j", 20, 14.8f, 0.4f, false, MathFamily::MathItalic, 20},
      {R"j(["k","v"])j", 10, 10.8f, 0.4f, false, MathFamily::MathBold, 20},
      {R"j(["o","+"])j", 10, 10.8f, 0.4f, false, MathFamily::Math, 20},
      {R"j(["p",","])j", 10, 10.8f, 4.4f, false, MathFamily::Math, 20},
      {R"j(["r","("])j", 10, 14.8f, 4.4f, false, MathFamily::Math, 20},
      {R"j(["r","∂"])j", 10, 14.8f, 0.4f, false, MathFamily::Math, 20},
      {R"j(["t","ab"])j", 18.8f, 0.74f * 18.8f, 0.02f * 18.8f, false, MathFamily::Prose, 18.8f},
  };
  FixedFonts fonts;
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, {20, 20, true}, kMath, kProse);
    SCOPED_TRACE(c.json);
    EXPECT_NEAR(box.width, c.width, kTol);
    EXPECT_NEAR(box.ascent, c.ascent, kTol);
    EXPECT_NEAR(box.descent, c.descent, kTol);
    EXPECT_EQ(box.single_letter, c.single);
    ASSERT_EQ(box.items.size(), 1u);
    const auto& text = std::get<MathText>(box.items[0]);
    EXPECT_EQ(text.run->family, c.family);
    EXPECT_NEAR(text.run->size, c.run_size, kTol);
    // The run's baseline lies on the box's.
    EXPECT_NEAR(text.top_left.x, 0, kTol);
    EXPECT_NEAR(text.top_left.y, -0.8f * c.run_size, kTol);
  }
}

TEST(MathLayout, TextRunsCarryTheirColours) {
  FixedFonts fonts;
  EXPECT_EQ(find_text(lay(fonts, R"j(["i","x"])j", {20, 20, true}, kMath, kProse), "x")->run->colour, kMath);
  EXPECT_EQ(find_text(lay(fonts, R"j(["t","x"])j", {20, 20, true}, kMath, kProse), "x")->run->colour, kProse);
}

TEST(MathLayout, EmptyTextHasNominalMetrics) {
  FixedFonts fonts;
  for (const char* json : {R"j(["r",""])j", R"j(["i",5])j"}) {
    MathBox box = lay(fonts, json, {20, 20, true});
    EXPECT_EQ(box.width, 0);
    EXPECT_NEAR(box.ascent, 10.8f, kTol);
    EXPECT_NEAR(box.descent, 0.4f, kTol);
    EXPECT_FALSE(box.single_letter);
    // No glyph: the baseline is taken at 0.93 of the size.
    EXPECT_NEAR(std::get<MathText>(box.items.at(0)).top_left.y, -18.6f, kTol);
  }
}

TEST(MathLayout, SpacesAreTheirEmTimesTheSize) {
  struct Case {
    const char* json;
    float size;
    float width;
  };
  const Case cases[] = {
      {R"j(["s",0.17])j", 21, 3.57f},
      {R"j(["s",1.0])j", 21, 21},
      {R"j(["s",-0.5])j", 10, -5},
      // Widths beyond the range of 32-bit floats take no room.
      {R"j(["s",1e300])j", 21, 0},
      {R"j(["s",1e38])j", 21, 0},
      {R"j(["s","1"])j", 21, 0},
  };
  FixedFonts fonts;
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, {c.size, c.size, true});
    EXPECT_NEAR(box.width, c.width, kTol) << c.json;
    EXPECT_EQ(box.ascent, 0) << c.json;
    EXPECT_EQ(box.descent, 0) << c.json;
    EXPECT_TRUE(box.items.empty()) << c.json;
  }
}

TEST(MathLayout, RowsSpaceOperatorsWordsAndPunctuation) {
  // At S = 20 in display style: a binary operator takes 4.4 on each side (none in unary
  // position), a relation 5.6, a word 4 from its neighbours, punctuation 3.4 after it.
  struct Case {
    const char* json;
    float width;
  };
  const Case cases[] = {
      {R"j(["g",[["o","−"],["i","x"]]])j", 20},                              // leading minus
      {R"j(["g",[["i","a"],["o","+"],["i","b"]]])j", 38.8f},                 // binary
      {R"j(["g",[["r","("],["o","+"],["i","b"]]])j", 30},                    // after an opening bracket
      {R"j(["g",[["o","+"],["o","−"],["i","b"]]])j", 30},                    // after another operator
      {R"j(["g",[["p",","],["o","+"],["i","b"]]])j", 33.4f},                 // after punctuation
      {R"j(["g",[["s",1],["o","+"],["i","b"]]])j", 40},                      // after a space
      {R"j(["g",[["r",")"],["o","+"],["i","b"]]])j", 38.8f},                 // after a closing bracket
      {R"j(["g",[["o","="],["i","x"]]])j", 31.2f},                           // a relation, even first
      {R"j(["g",[["i","a"],["o","≤"],["i","b"]]])j", 41.2f},
      {R"j(["g",[["i","a"],["o","mod"],["i","b"]]])j", 61.2f},               // several characters
      {R"j(["g",[["i","x"],["r","sin"],["i","y"]]])j", 58},                  // word between identifiers
      {R"j(["g",[["o","="],["r","sin"],["r","("]]])j", 61.2f},               // no word space next to = or (
      {R"j(["g",[["r","sin"],["g",[]]]])j", 34},                             // a group follows the word
      {R"j(["g",[["r","sin"],["f",["n","1"],["n","2"]]]])j", 48.8f},         // a fraction follows
      {R"j(["g",[["r","sin"],["r","x"]]])j", 40},
      {R"j(["g",[["n","2"],["r","cos"]]])j", 44},
      {R"j(["g",[["r",")"],["r","log"]]])j", 44},
      {R"j(["g",[["r","x"],["r","y"]]])j", 20},                              // one letter is no word
      {R"j(["g",[["i","a"],["r","sin2"]]])j", 50},                           // nor a word with a digit
      {R"j(["g",[["i","a"],5,["o","+"],"s",["i","b"]]])j", 38.8f},           // skipped values
      {R"j(["g",[["o","="],7,["o","+"],["i","b"]]])j", 41.2f},
      {R"j(["g",[["o","="],["zz"],["o","+"],["i","b"]]])j", 50},             // an unknown tag counts
  };
  FixedFonts fonts;
  for (const Case& c : cases) {
    MathBox box = lay(fonts, c.json, {20, 20, true}, kMath, kProse);
    EXPECT_NEAR(box.width, c.width, kTol) << c.json;
    EXPECT_FALSE(box.single_letter);
  }
}

TEST(MathLayout, RowsPlaceEachPartAtThePen) {
  FixedFonts fonts;
  MathBox box = lay(fonts, R"j(["g",[["i","a"],["o","+"],["i","b"],["p",","],["i","c"]]])j", {20, 20, true});
  EXPECT_NEAR(find_text(box, "a")->top_left.x, 0, kTol);
  EXPECT_NEAR(find_text(box, "+")->top_left.x, 14.4f, kTol);
  EXPECT_NEAR(find_text(box, "b")->top_left.x, 28.8f, kTol);
  EXPECT_NEAR(find_text(box, ",")->top_left.x, 38.8f, kTol);
  EXPECT_NEAR(find_text(box, "c")->top_left.x, 52.2f, kTol);
  EXPECT_NEAR(box.width, 62.2f, kTol);
}

TEST(MathLayout, OperatorGapsNarrowBelowTheBaseSize) {
  struct Case {
    const char* json;
    MathStyle style;
    float width;
  };
  const Case cases[] = {
      // A superscript of a 21-pixel formula: 14.91, not display, below 0.99 * 21: 0.6 of the gaps.
      {R"j(["g",[["i","a"],["o","×"],["i","b"]]])j", {14.91f, 21, false}, 3 * 7.455f + 2 * 0.6f * 0.22f * 14.91f},
      {R"j(["g",[["i","a"],["o","="],["i","b"]]])j", {14.91f, 21, false}, 3 * 7.455f + 2 * 0.6f * 0.28f * 14.91f},
      // Full gaps at the base size even outside display style, and in display style at any size.
      {R"j(["g",[["i","a"],["o","×"],["i","b"]]])j", {21, 21, false}, 31.5f + 2 * 4.62f},
      {R"j(["g",[["i","a"],["o","×"],["i","b"]]])j", {14.91f, 21, true}, 3 * 7.455f + 2 * 0.22f * 14.91f},
  };
  FixedFonts fonts;
  for (const Case& c : cases) EXPECT_NEAR(lay(fonts, c.json, c.style).width, c.width, kTol) << c.json;
}

TEST(MathLayout, RowExtentsAreTheLargestOfTheirParts) {
  FixedFonts fonts;
  MathBox row = lay(fonts, R"j(["g",[["i","x"],["i","y"],["n","2"]]])j", {20, 20, true});
  EXPECT_NEAR(row.ascent, 14.8f, kTol);
  EXPECT_NEAR(row.descent, 4.4f, kTol);
  MathBox empty = lay(fonts, R"j(["g",[]])j", {20, 20, true});
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.ascent, 0);
  EXPECT_EQ(empty.descent, 0);
}

TEST(MathLayout, ValuesThatAreNoNodesLayOutEmpty) {
  FixedFonts fonts;
  for (const char* json : {"5", "null", R"j(["zz",1])j", R"j(["g",5])j", "[]"}) {
    MathBox box = lay(fonts, json, {20, 20, true});
    EXPECT_TRUE(box.items.empty()) << json;
    EXPECT_EQ(box.width, 0) << json;
    EXPECT_EQ(box.ascent, 0) << json;
    EXPECT_EQ(box.descent, 0) << json;
  }
}

TEST(MathLayout, AppendShiftsEveryItemAndGrowsTheExtents) {
  FixedFonts fonts;
  MathBox source = layout_text(fonts, "x", MathFamily::Math, 10, 0);  // Text at (0, -8)
  source.items.push_back(MathFilledRect{{0, 0}, {1, 1}});
  source.items.push_back(MathPolyline{{{0, 0}, {2, 2}}, 1});
  source.items.push_back(MathDot{{3, 3}, 1});
  source.items.push_back(MathRing{{4, 4}, 2, 0.5f});
  source.ascent = 5;
  source.descent = 1;
  MathBox target;
  target.width = 7;
  target.ascent = 2;
  target.descent = 3;
  append_box(target, std::move(source), 10, -1);

  EXPECT_EQ(target.width, 7);  // each construction sets its own width
  EXPECT_EQ(target.ascent, 6);
  EXPECT_EQ(target.descent, 3);
  ASSERT_EQ(target.items.size(), 5u);
  const auto& text = std::get<MathText>(target.items[0]);
  EXPECT_EQ(text.top_left.x, 10);
  EXPECT_EQ(text.top_left.y, -9);
  const auto& rect = std::get<MathFilledRect>(target.items[1]);
  EXPECT_EQ(rect.min.x, 10);
  EXPECT_EQ(rect.min.y, -1);
  EXPECT_EQ(rect.max.x, 11);
  EXPECT_EQ(rect.max.y, 0);
  const auto& line = std::get<MathPolyline>(target.items[2]);
  EXPECT_EQ(line.points[1].x, 12);
  EXPECT_EQ(line.points[1].y, 1);
  EXPECT_EQ(line.stroke, 1);
  const auto& dot = std::get<MathDot>(target.items[3]);
  EXPECT_EQ(dot.centre.x, 13);
  EXPECT_EQ(dot.centre.y, 2);
  EXPECT_EQ(dot.radius, 1);
  const auto& ring = std::get<MathRing>(target.items[4]);
  EXPECT_EQ(ring.centre.x, 14);
  EXPECT_EQ(ring.centre.y, 3);
  EXPECT_EQ(ring.radius, 2);
  EXPECT_EQ(ring.stroke, 0.5f);

  // An extent that is not a number leaves the target's as it was.
  MathBox odd;
  odd.ascent = std::numeric_limits<float>::quiet_NaN();
  odd.descent = std::numeric_limits<float>::quiet_NaN();
  append_box(target, std::move(odd), 0, 0);
  EXPECT_EQ(target.ascent, 6);
  EXPECT_EQ(target.descent, 3);
}

TEST(MathLayout, ScriptSizeStopsAtHalfTheBaseSize) {
  EXPECT_NEAR(script_size(21, 21), 14.91f, kTol);
  EXPECT_NEAR(script_size(14.91f, 21), 10.5861f, kTol);
  EXPECT_NEAR(script_size(10, 21), 10.5f, kTol);
  EXPECT_NEAR(script_size(10, std::numeric_limits<float>::quiet_NaN()), 7.1f, kTol);
}

}  // namespace
}  // namespace vorlan
