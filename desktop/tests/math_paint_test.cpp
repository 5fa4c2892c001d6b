// Painting laid-out formulas into a headless ImGui frame, and the two formula widgets: where
// their lines go, at which sizes, and what they show when there is no formula to typeset.
#include <algorithm>

#include <gtest/gtest.h>
#include <imgui.h>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using namespace math_test;

constexpr float kPaintTol = 1e-3f;
constexpr uint32_t kInk = IM_COL32(29, 27, 38, 255);

TEST(MathPaint, AFormulaPaintsInsideItsBox) {
  BakedFonts baked({21});
  ImGuiMathFonts fonts(baked.set);
  HeadlessGui gui(&baked.atlas);
  const MathNode formula = tree(R"j(["g",[["i","x"],["o","="],
      ["f",["^",["i","a"],["n","2"]],["q",["i","b"]]],["o","+"],
      ["d","(",")",["f",["n","1"],["n","2"]]],["a","hat",["i","v"]],["L","∑",["i","i"],["n","3"]]]])j");
  MathContext ctx{fonts, kInk, kInk};
  const MathBox box = layout_math_node(ctx, formula, {21, 21, true});
  const ImVec2 origin(100, 300);

  gui.frame(1000, [&] {
    ImDrawList* painter = ImGui::GetWindowDrawList();
    const int before = painter->VtxBuffer.Size;
    paint_math(*painter, fonts, {origin.x, origin.y}, box.items, kInk);
    const int after = painter->VtxBuffer.Size;
    ASSERT_GT(after - before, 100);
    // Glyph quads carry a pixel of padding and text is snapped to whole pixels; strokes add half
    // their width and a pixel of anti-aliasing fringe, and the radical sign's sharp bottom corner
    // is mitred a little further past its centre line.
    const float slack = 2.5f;
    for (int i = before; i < after; ++i) {
      const ImVec2 p = painter->VtxBuffer[i].pos;
      EXPECT_GE(p.x, origin.x - slack) << i;
      EXPECT_LE(p.x, origin.x + box.width + slack) << i;
      EXPECT_GE(p.y, origin.y - box.ascent - slack) << i;
      EXPECT_LE(p.y, origin.y + box.descent + slack) << i;
    }
  });
}

TEST(MathPaint, EachItemKindWithItsColour) {
  FixedFonts fonts;
  HeadlessGui gui;
  MathBox box = layout_text(fonts, "x", MathFamily::MathItalic, 20, IM_COL32(1, 2, 3, 255));
  box.items.push_back(MathText{std::make_shared<MathTextRun>(), {0, 0}});  // no text: skipped
  box.items.push_back(MathFilledRect{{0, -2}, {10, -1}});
  box.items.push_back(MathPolyline{{{0, 0}, {5, 5}}, 0});  // no stroke: nothing
  gui.frame(400, [&] {
    ImDrawList* painter = ImGui::GetWindowDrawList();
    int before = painter->VtxBuffer.Size;
    paint_math(*painter, fonts, {50, 60}, box.items, kInk);
    // The rectangle alone reaches the painter (4 corners), in the paint colour.
    ASSERT_EQ(painter->VtxBuffer.Size - before, 4);
    EXPECT_EQ(painter->VtxBuffer[before].pos.x, 50);
    EXPECT_EQ(painter->VtxBuffer[before].pos.y, 58);
    EXPECT_EQ(painter->VtxBuffer[before].col, kInk);
    // The text run is drawn at its place, in its own colour.
    ASSERT_EQ(fonts.drawn.size(), 1u);
    EXPECT_EQ(fonts.drawn[0].text, "x");
    EXPECT_NEAR(fonts.drawn[0].top_left.x, 50, kPaintTol);
    EXPECT_NEAR(fonts.drawn[0].top_left.y, 44, kPaintTol);
    EXPECT_EQ(fonts.drawn[0].colour, IM_COL32(1, 2, 3, 255));

    MathBox shapes;
    shapes.items.push_back(MathPolyline{{{0, 0}, {5, 5}, {10, 0}}, 1.5f});
    shapes.items.push_back(MathDot{{20, 0}, 2});
    shapes.items.push_back(MathRing{{30, 0}, 3, 1});
    for (const MathItem& item : shapes.items) {
      before = painter->VtxBuffer.Size;
      paint_math(*painter, fonts, {0, 0}, {item}, kInk);
      EXPECT_GT(painter->VtxBuffer.Size, before);
      for (int i = before; i < painter->VtxBuffer.Size; ++i)
        EXPECT_EQ(painter->VtxBuffer[i].col | IM_COL32_A_MASK, kInk);  // fringes fade only in alpha
    }
  });
}

// A formula widget in a window `width` wide; returns what the fonts drew.
std::vector<FixedFonts::Drawn> formula_in(float width, const MathNode* math, std::vector<FormulaRun> eq = {}) {
  FixedFonts fonts;
  HeadlessGui gui;
  gui.frame(width, [&] {
    EXPECT_EQ(ImGui::GetContentRegionAvail().x, width);
    paint_formula_widget(fonts, math, eq, kInk);
  });
  return fonts.drawn;
}

const FixedFonts::Drawn& drawn(const std::vector<FixedFonts::Drawn>& all, std::string_view text) {
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d.text == text; });
  EXPECT_NE(it, all.end()) << text;
  static const FixedFonts::Drawn none{};
  return it == all.end() ? none : *it;
}

TEST(MathFormulaWidget, AFormulaThatFitsIsOneLineAtTwentyOnePixels) {
  const MathNode math = tree(R"j(["g",[["i","x"],["o","="],["n","2"]]])j");
  auto all = formula_in(400, &math);
  ASSERT_EQ(all.size(), 3u);
  for (const auto& d : all) {
    EXPECT_EQ(d.size, 21);
    EXPECT_EQ(d.colour, kInk);
  }
  // The line's rectangle starts at the window's top; its baseline 2 below the ascent of 15.54.
  EXPECT_NEAR(drawn(all, "x").top_left.y, 15.54f + 2 - 16.8f, kPaintTol);
  EXPECT_NEAR(drawn(all, "2").top_left.x, 10.5f + 5.88f + 10.5f + 5.88f, kPaintTol);
}

// Four pieces at 21 (10.5 per letter, 11.34 up, 0.42 down): aaaa (42), eee with a 0.25-em space
// and cc (57.75), mmmm (42), the pieces separated by 1-em spaces. Each line is 11.76 + 4 high and
// the window puts 4 between lines, its cursor kept on whole pixels: lines start 19 apart. A
// line's letters have their tops at line top + 13.34 - 16.8.
const char* kLongFormula =
    R"j(["g",[["i","aaaa"],["s",1],["i","eee"],["s",0.25],["i","cc"],["s",1.0],["i","mmmm"]]])j";

TEST(MathFormulaWidget, LongFormulasBreakAtTheirOneEmSpaces) {
  const MathNode math = tree(kLongFormula);
  // In 100 pixels: 21 + 42 + 57.75 > 100 and 21 + 57.75 + 42 > 100, so three lines.
  auto narrow = formula_in(100, &math);
  EXPECT_NEAR(drawn(narrow, "aaaa").top_left.y, -3.46f, kPaintTol);
  EXPECT_NEAR(drawn(narrow, "eee").top_left.y, 19 - 3.46f, kPaintTol);
  EXPECT_NEAR(drawn(narrow, "cc").top_left.y, 19 - 3.46f, kPaintTol);  // a 0.25-em space never breaks
  EXPECT_NEAR(drawn(narrow, "cc").top_left.x, 31.5f + 5.25f, kPaintTol);
  EXPECT_NEAR(drawn(narrow, "mmmm").top_left.y, 38 - 3.46f, kPaintTol);
  EXPECT_NEAR(drawn(narrow, "eee").top_left.x, 0, kPaintTol);
  for (const auto& d : narrow) EXPECT_EQ(d.size, 21);

  // In 150 pixels the first two pieces share a line, joined by a 1-em space of 21.
  auto wider = formula_in(150, &math);
  EXPECT_NEAR(drawn(wider, "eee").top_left.x, 42 + 21, kPaintTol);
  EXPECT_NEAR(drawn(wider, "eee").top_left.y, -3.46f, kPaintTol);
  EXPECT_NEAR(drawn(wider, "mmmm").top_left.y, 19 - 3.46f, kPaintTol);
}

TEST(MathFormulaWidget, LinesThatDoNotFitShrink) {
  struct Case {
    const char* json;
    float window;
    std::vector<float> sizes;  // of the runs drawn, in order
  };
  const Case cases[] = {
      // 105 wide in 100: 100 / 105 of 21 = 20.
      {R"j(["i","aaaaaaaaaa"])j", 100, {20}},
      // An area narrower than 80 counts as 80: 80 / 105 of 21 = 16.
      {R"j(["i","aaaaaaaaaa"])j", 50, {16}},
      // 210 wide in 150: 150 / 210 of 21 = 15.
      {R"j(["g",[["i","aaaaaaaaaaaaaaaaaaaa"]]])j", 150, {15}},
      // A piece wider than the room sits alone on its line and shrinks, and the next line with it:
      // the lines of one formula keep one size.
      {R"j(["g",[["i","aaaaaaaaaa"],["s",1],["i","cc"]]])j", 100, {20, 20}},
  };
  for (const Case& c : cases) {
    const MathNode math = tree(c.json);
    auto all = formula_in(c.window, &math);
    ASSERT_EQ(all.size(), c.sizes.size()) << c.json;
    for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].size, c.sizes[i], kPaintTol) << c.json;
  }
}

// The texts drawn, line by line from the top (prose sits a little lower in its line than upright
// text: within 5 pixels is one line).
std::vector<std::vector<std::string>> drawn_lines(const std::vector<FixedFonts::Drawn>& all) {
  std::vector<std::vector<std::string>> lines;
  float top = -1e9f;
  for (const auto& d : all) {
    if (d.top_left.y > top + 5) {
      lines.emplace_back();
      top = d.top_left.y;
    }
    lines.back().push_back(d.text);
  }
  return lines;
}

// The right edge of the widest line drawn, with FixedFonts' 0.5 of the size a character.
float rightmost(const std::vector<FixedFonts::Drawn>& all) {
  float right = 0;
  for (const auto& d : all) right = std::max(right, d.top_left.x + 0.5f * d.size * float(zu::char_count(d.text)));
  return right;
}

// A line too wide breaks, at the formula's 21 pixels, after a relation, a "+" or "−" between two
// terms, or a comma, each line as full as whole pieces make it; the lines after the first start
// past the first line's relation. At 21: a letter 10.5; "x =" 32.76 (5.88 on each side of "=");
// "aaaa +" 61.74 (4.62 on each side of "+"); "aaaa," 56.07 (3.57 after ",").
TEST(MathFormulaWidget, ALineTooWideBreaksAfterARelationAnOperatorOrAComma) {
  struct Case {
    const char* json;
    float window;
    std::vector<std::vector<std::string>> lines;
    float indent;  // where the lines after the first start
  };
  const Case cases[] = {
      // "x = aaaa +" 94.5 of 140; "bbbb + cccc" 103.74 fits the 107.24 left past "x =".
      {R"j(["g",[["i","x"],["o","="],["i","aaaa"],["o","+"],["i","bbbb"],["o","+"],["i","cccc"]]])j", 140,
       {{"x", "=", "aaaa", "+"}, {"bbbb", "+", "cccc"}}, 32.76f},
      // A comma between equations: "x = aaaa, y =" would be 121.59 of 110.
      {R"j(["g",[["i","x"],["o","="],["i","aaaa"],["p",","],["i","y"],["o","="],["i","bb"]]])j", 110,
       {{"x", "=", "aaaa", ","}, {"y", "=", "bb"}}, 32.76f},
      // A leading sign stays with its term; a "−" between terms breaks. No relation: no indent.
      {R"j(["g",[["o","−"],["i","aaaa"],["o","+"],["i","bbbb"],["o","−"],["i","cccc"]]])j", 100,
       {{"−", "aaaa", "+"}, {"bbbb", "−"}, {"cccc"}}, 0},
      // Two numbers: "1234567 −" 93.24 and "6.2345678" 94.5 each fit 100.
      {R"j(["g",[["n","1234567"],["o","−"],["n","6.2345678"]]])j", 100, {{"1234567", "−"}, {"6.2345678"}}, 0},
      // A relation that ends past half the room ("aaaaaaaaaaa =" 137.76 of 180) indents nothing.
      {R"j(["g",[["i","aaaaaaaaaaa"],["o","="],["i","bbbb"],["o","+"],["i","cccc"]]])j", 180,
       {{"aaaaaaaaaaa", "="}, {"bbbb", "+", "cccc"}}, 0},
  };
  for (const Case& c : cases) {
    const MathNode math = tree(c.json);
    const auto all = formula_in(c.window, &math);
    const auto lines = drawn_lines(all);
    EXPECT_EQ(lines, c.lines) << c.json;
    for (const auto& d : all) EXPECT_EQ(d.size, 21) << d.text << " in " << c.json;
    if (lines.size() < 2) continue;
    EXPECT_EQ(all.front().top_left.x, 0) << c.json;
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_NEAR(drawn(all, lines[i].front()).top_left.x, c.indent, kPaintTol) << lines[i].front() << " in " << c.json;
    }
    EXPECT_LE(rightmost(all), c.window + kPaintTol) << c.json;
  }
}

// A piece between breaks that fits no line shrinks the whole formula, every line, to the size at
// which it fits, and no further: "aaaa × bbbb +" (no break at "×") is 123.48 at 21, so 100 / 123.48
// of 21, 17.0; "− aaaaaaaaaa +" is 135.24, so 15.5. What follows the piece is drawn at that size.
TEST(MathFormulaWidget, APieceThatFitsNoLineShrinksEveryLine) {
  struct Case {
    const char* json;
    std::vector<std::vector<std::string>> lines;
    float size;
  };
  const Case cases[] = {
      {R"j(["g",[["i","aaaa"],["o","×"],["i","bbbb"],["o","+"],["i","c"]]])j",
       {{"aaaa", "×", "bbbb", "+"}, {"c"}}, 21 * 100 / 123.48f},
      {R"j(["g",[["o","−"],["i","aaaaaaaaaa"],["o","+"],["i","bbbbbbbbbb"]]])j",
       {{"−", "aaaaaaaaaa", "+"}, {"bbbbbbbbbb"}}, 21 * 100 / 135.24f},
  };
  for (const Case& c : cases) {
    const MathNode math = tree(c.json);
    const auto all = formula_in(100, &math);
    EXPECT_EQ(drawn_lines(all), c.lines) << c.json;
    // Just enough: within the last narrowing step of a hundredth.
    for (const auto& d : all) EXPECT_NEAR(d.size, c.size, 0.011f * c.size) << d.text << " in " << c.json;
    EXPECT_LE(rightmost(all), 100 + kPaintTol) << c.json;
  }
}

// A note wraps at its blanks at the formula's size (its prose 0.94 of 21, 9.87 a character):
// "abcde " and "fghij " are 59.22 each, two of them more than the 80.
TEST(MathFormulaWidget, ANoteWrapsAtItsBlanks) {
  const MathNode math = tree(R"j(["g",[["i","x"],["s",1],["t","abcde fghij klmno"]]])j");
  auto all = formula_in(80, &math);
  EXPECT_EQ(drawn_lines(all), (std::vector<std::vector<std::string>>{{"x"}, {"abcde "}, {"fghij "}, {"klmno"}}));
  EXPECT_EQ(drawn(all, "x").size, 21);
  for (const char* word : {"abcde ", "fghij ", "klmno"}) {
    EXPECT_NEAR(drawn(all, word).size, 0.94f * 21, kPaintTol) << word;
    EXPECT_EQ(drawn(all, word).top_left.x, 0) << word;
  }
}

// A gloss in brackets wraps at its blanks too, after its ":" as well, and its closing bracket
// stays with the last word: at 21, "(" 10.5, "m" 10.5, ":" 10.5 and 3.57 after it, 35.07 in all;
// "abcde " and "fghij " 59.22 each, "klmno" 49.35 and ")" 10.5.
TEST(MathFormulaWidget, ABracketedGlossWrapsAtItsBlanks) {
  struct Case {
    float window;
    std::vector<std::vector<std::string>> lines;
  };
  const Case cases[] = {
      // "(m: abcde " 94.29 of 120; "fghij klmno)" 119.07.
      {120, {{"x"}, {"(", "m", ":", "abcde "}, {"fghij ", "klmno", ")"}}},
      // In 80 every word goes on a line of its own, "(m:" too; nothing shrinks.
      {80, {{"x"}, {"(", "m", ":"}, {"abcde "}, {"fghij "}, {"klmno", ")"}}},
  };
  const MathNode math =
      tree(R"j(["g",[["i","x"],["s",1],["d","(",")",["g",[["i","m"],["p",":"],["t","abcde fghij klmno"]]]]]])j");
  for (const Case& c : cases) {
    auto all = formula_in(c.window, &math);
    EXPECT_EQ(drawn_lines(all), c.lines) << c.window;
    for (const auto& d : all) EXPECT_NEAR(d.size, d.family == MathFamily::Prose ? 0.94f * 21 : 21, kPaintTol) << d.text;
    EXPECT_LE(rightmost(all), c.window + kPaintTol) << c.window;
  }
}

// A part that fits no line even at the small size, 12, wraps there after its operators, inside
// its brackets as deep as it takes, never in "…": in 100 pixels at 12 (6 a character, an operator
// 6 with 2.64 on each side, a relation 6 with 3.36 on each side; prose 5.64 a character), each line
// as full as whole pieces make it. A number with its power of ten is one piece.
TEST(MathFormulaWidget, APartThatStillDoesNotFitWrapsAfterItsOperators) {
  struct Case {
    const char* json;
    std::vector<std::vector<std::string>> lines;  // the texts drawn, line by line
  };
  const Case cases[] = {
      // A group, no break at the top: "aaaaaaa × bbbbbbb +" 106.56; the number after it goes whole.
      {R"j(["g",[["g",[["i","aaaaaaa"],["o","×"],["i","bbbbbbb"],["o","+"],["n","6.25"],["o","×"],
            ["^",["n","10"],["n","−6"]]]]]])j",
       {{"aaaaaaa", "×"}, {"bbbbbbb", "+"}, {"6.25", "×", "10", "−6"}}},
      // Brackets open: "x = (aaaa +" 60; past "x =" (18.72) 81.28 is left, and "bbbbbbbbbb − c)" is
      // 83.28.
      {R"j(["g",[["i","x"],["o","="],
            ["d","(",")",["g",[["i","aaaa"],["o","+"],["i","bbbbbbbbbb"],["o","−"],["i","c"]]]]]])j",
       {{"x", "=", "(", "aaaa", "+"}, {"bbbbbbbbbb", "−"}, {"c", ")"}}},
      // A note in a group keeps its whole words, its prose at the small text's 12: "abcde fghij "
      // 72 fits; "klmno " would pass 100.
      {R"j(["g",[["g",[["t","abcde fghij klmno pqrst"]]]]])j", {{"abcde ", "fghij "}, {"klmno ", "pqrst"}}},
  };
  for (const Case& c : cases) {
    const MathNode math = tree(c.json);
    const auto all = formula_in(100, &math);
    EXPECT_EQ(drawn_lines(all), c.lines) << c.json;
    for (const auto& d : all) {
      if (d.text == "−6") continue;  // an exponent is smaller
      EXPECT_NEAR(d.size, 12.0f, kPaintTol) << d.text << " in " << c.json;
    }
    EXPECT_LE(rightmost(all), 100 + kPaintTol) << c.json;
  }
  // The lines after the first go on past "x =".
  const MathNode brackets = tree(cases[1].json);
  const auto all = formula_in(100, &brackets);
  EXPECT_NEAR(drawn(all, "bbbbbbbbbb").top_left.x, 18.72f, kPaintTol);
  EXPECT_NEAR(drawn(all, "c").top_left.x, 18.72f, kPaintTol);
}

// A piece with nowhere to break that is wider than a line at 12 (an identifier, a function name
// or a number, some 115 wide) shrinks just enough to fit a line of its own; it is never cut, and
// what follows keeps 12.
TEST(MathFormulaWidget, APieceWithNowhereToBreakShrinksToItsLine) {
  struct Case {
    const char* json;
    std::vector<std::vector<std::string>> lines;
  };
  const Case cases[] = {
      {R"j(["g",[["i","abcdefghijklmnopq"],["o","+"],["i","b"]]])j", {{"abcdefghijklmnopq", "+"}, {"b"}}},
      {R"j(["g",[["r","arctanhsinhcoshxyz"],["i","x"]]])j", {{"arctanhsinhcoshxyz", "x"}}},
      {R"j(["g",[["n","1234567890123456789"]]])j", {{"1234567890123456789"}}},
  };
  for (const Case& c : cases) {
    const MathNode math = tree(c.json);
    const auto all = formula_in(100, &math);
    ASSERT_FALSE(all.empty()) << c.json;
    EXPECT_EQ(drawn_lines(all), c.lines) << c.json;
    EXPECT_LT(all.front().size, 12) << c.json;
    EXPECT_GT(all.front().size, 10) << c.json;
    if (c.lines.size() > 1) {
      EXPECT_EQ(all.back().size, 12) << c.json;
    }
    EXPECT_LE(rightmost(all), 100 + kPaintTol) << c.json;
  }
}

TEST(MathFormulaWidget, WithoutAValidTreeTheTextRunsAreShown) {
  const MathNode invalid = tree(R"j(["^",["i","x"]])j");
  const std::vector<FormulaRun> eq{{"E = mc", 0}, {"2", 1}, {"x", 2}};
  for (const MathNode* math : {&invalid, static_cast<const MathNode*>(nullptr)}) {
    // Normal text at 20 centred on the line, the superscript at 13.2 on its top, the subscript
    // at 13.2 on its bottom (20 - 13.2 = 6.8 down).
    auto all = formula_in(400, math, eq);
    ASSERT_EQ(all.size(), 5u);
    for (const auto& d : all) EXPECT_EQ(d.family, MathFamily::Prose);
    EXPECT_EQ(all[0].text, "E ");
    EXPECT_EQ(all[0].size, 20);
    EXPECT_NEAR(drawn(all, "mc").top_left.x, 40, kPaintTol);
    EXPECT_NEAR(drawn(all, "2").size, 13.2f, kPaintTol);
    EXPECT_NEAR(drawn(all, "2").top_left.x, 60, kPaintTol);
    EXPECT_NEAR(drawn(all, "2").top_left.y, 0, kPaintTol);
    EXPECT_NEAR(drawn(all, "x").top_left.x, 66.6f, kPaintTol);
    EXPECT_NEAR(drawn(all, "x").top_left.y, 6.8f, kPaintTol);
  }
  // The label wraps between words at the area's width.
  auto wrapped = formula_in(50, &invalid, eq);
  EXPECT_NEAR(drawn(wrapped, "mc").top_left.x, 0, kPaintTol);
  EXPECT_NEAR(drawn(wrapped, "mc").top_left.y, 20, kPaintTol);
  EXPECT_NEAR(drawn(wrapped, "x").top_left.y, 26.8f, kPaintTol);
}

TEST(MathFormulaWidget, LinesOutsideTheWindowAreNotPainted) {
  FixedFonts fonts;
  HeadlessGui gui;
  const MathNode math = tree(kLongFormula);
  float reserved = 0;
  gui.frame(100, [&] {
    ImGui::Dummy(ImVec2(10, 2000));
    const float top = ImGui::GetCursorPosY();
    paint_formula_widget(fonts, &math, {}, kInk);
    reserved = ImGui::GetCursorPosY() - top;
  });
  EXPECT_TRUE(fonts.drawn.empty());
  EXPECT_NEAR(reserved, 3 * 19, kPaintTol);  // the space is still taken
}

TEST(MathConditionRow, AFormulaAfterTheBullet) {
  struct Case {
    std::string json;
    float window;
    float size;  // 0: shrunk to fit the room after the bullet
  };
  std::string forty = R"j(["g",[)j";
  for (int i = 0; i < 40; ++i) forty += i == 0 ? R"j(["i","a"])j" : R"j(,["i","a"])j";
  forty += "]]";
  const Case cases[] = {
      {R"j(["g",[["i","ac"]]])j", 400, 15.5f},
      // 40 letters, 310 wide in less than 150: 15.5 * room / 310 is below 12, the smallest size;
      // at 12 they are 240 wide and have nowhere to break, so they shrink to the room.
      {forty, 150, 0},
  };
  for (const Case& c : cases) {
    FixedFonts fonts;
    HeadlessGui gui;
    const MathNode math = tree(c.json);
    float bullet_right = 0;
    gui.frame(c.window, [&] {
      paint_condition_row(fonts, kInk, IM_COL32(224, 48, 111, 255), &math, zu::json_string("a > 0"));
      bullet_right = ImGui::GetItemRectMin().x;
    });
    ASSERT_FALSE(fonts.drawn.empty()) << c.json;
    const float room = c.window - bullet_right;
    const float size = c.size > 0 ? c.size : 12 * room / 240;
    for (const auto& d : fonts.drawn) EXPECT_NEAR(d.size, size, kPaintTol) << c.json;
    EXPECT_GT(fonts.drawn[0].top_left.x, 0) << c.json;  // after the bullet
    EXPECT_NEAR(fonts.drawn[0].top_left.x, bullet_right, kPaintTol) << c.json;
    // Its baseline 1 below the ascent, 0.54 of the size.
    EXPECT_NEAR(fonts.drawn[0].top_left.y, 0.54f * size + 1 - 0.8f * size, kPaintTol) << c.json;
    if (c.size > 0) {
      ASSERT_EQ(fonts.drawn.size(), 1u);
      EXPECT_EQ(fonts.drawn[0].text, "ac");
    } else {
      ASSERT_EQ(fonts.drawn.size(), 40u);
      for (const auto& d : fonts.drawn) EXPECT_EQ(d.text, "a");
      EXPECT_LE(rightmost(fonts.drawn), c.window + kPaintTol);
    }
  }
}

TEST(MathConditionRow, WithoutATreeTheConditionsTextIsShown) {
  struct Case {
    const char* json;
    const char* shown;
  };
  const Case cases[] = {{R"j("x > 0")j", "x > 0"}, {"5", "5"}, {R"j({"a":[1,2]})j", R"j({"a":[1,2]})j"}};
  for (const Case& c : cases) {
    FixedFonts fonts;
    HeadlessGui gui;
    float width = 0;
    float expected = 0;
    gui.frame(400, [&] {
      paint_condition_row(fonts, kInk, kInk, nullptr, tree(c.json));
      width = ImGui::GetItemRectSize().x;
      expected = ImGui::CalcTextSize(c.shown).x;
    });
    EXPECT_TRUE(fonts.drawn.empty());
    EXPECT_EQ(width, expected) << c.json;
  }
}

}  // namespace
}  // namespace vorlan
