// The figure document and the SVG primitives: exact fragments of the templates every drawer
// writes, tick values, legends, path data, escapes, and the ranges of a varied input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "figures/figures.h"
#include "figures_test_support.h"
#include "special_doubles.h"

namespace zu {
namespace {

using testing::count_of;
using testing::has;
using testing::figure_document_problem;
using testing::FigureFacts;

using testing::kInf;

// ---------------------------------------------------------------------------------------------
// The document

TEST(FigureDocument, StyleSheetIsOneLineInItsGreys) {
  // The head and the tail of the sheet are pinned exactly, and the loop below looks for single
  // rules in between. A rule may therefore be added in the middle, but not before .zup-g or after
  // .zup-ht.
  EXPECT_TRUE(kFigureStyleSheet.starts_with(".zup-g{stroke:#8a879455;stroke-width:1}.zup-f{fill:none;stroke:#8a8794}"));
  EXPECT_TRUE(kFigureStyleSheet.ends_with(".zup-ht{fill:#6f6c7a;font-family:ui-monospace,Menlo,Consolas,monospace}"));
  // No blank and no line break may occur anywhere, not even inside a font list, which is why the
  // mono fonts are joined by bare commas.
  EXPECT_EQ(kFigureStyleSheet.find_first_of(" \n"), std::string_view::npos);
  // The greys the dark theme replaces, and the texts they colour.
  for (const char* rule : {".zup-t{fill:#767380;", ".zup-l{fill:#6f6c7a;", ".zup-mt{fill:#6f6c7a;", ".zup-bt{fill:#6f6c7a;",
                           ".zup-lt{fill:#6f6c7a;", ".zup-vt{fill:#6f6c7a;", ".zup-f{fill:none;stroke:#8a8794}"})
    EXPECT_NE(kFigureStyleSheet.find(rule), std::string_view::npos) << rule;
}

// The one test that compares a whole document. Any change to the wrapper's attributes, their order
// or the place of the style element shows up here.
TEST(FigureDocument, WrapsTheBodyWithEscapedTitleAndCaption) {
  std::vector<FigureRecord> records;
  // The first argument is a suffix for the caption and brings its own leading blank, because the
  // two are joined with nothing between them. The records were empty, so this figure takes number
  // 1, which goes into its ids and its slug.
  finish_figure(" Your inputs: m = 1.", "kepler", records, DrawnFigure{"A & B", "<g/>", "it's <ok>"});
  ASSERT_EQ(records.size(), 1u);
  // The title and desc ids repeat the values of aria-labelledby and aria-describedby, so the
  // number must be the same in all four places. The body "<g/>" goes in unescaped, while the title
  // and caption are escaped; the apostrophe of "it's" stays as it is.
  const std::string expected =
      "<svg class=\"zup\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"zur-kepler-1-t\" "
      "aria-describedby=\"zur-kepler-1-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" "
      "font-size=\"12\" width=\"520\" height=\"340\"><style>" +
      std::string(kFigureStyleSheet) +
      "</style><title id=\"zur-kepler-1-t\">A &amp; B</title><desc id=\"zur-kepler-1-d\">it's &lt;ok&gt; Your inputs: "
      "m = 1.</desc><g/></svg>";
  EXPECT_EQ(records[0].svg, expected);
  EXPECT_EQ(records[0].slug, "kepler-live-1");
  // The record keeps the title and caption as plain text. Only the copies inside the SVG are
  // escaped, so a consumer of the record has to escape them for its own output.
  EXPECT_EQ(records[0].title, "A & B");
  EXPECT_EQ(records[0].caption, "it's <ok> Your inputs: m = 1.");
  EXPECT_EQ(figure_document_problem(records[0].svg), "");
}

// A figure's number is its position in the records. Two plain figures are added first so that the
// third gets number 3, which a number fixed at 1 would fail.
TEST(FigureDocument, ClipIdReplacesEveryTokenAndSlugsFollowPositions) {
  std::vector<FigureRecord> records;
  for (int i = 0; i < 2; ++i) finish_figure("", "parallax-distance", records, DrawnFigure{"t", "", "c"});
  // The drawer writes the placeholder CLIPID because it doesn't know the figure's number.
  // finish_figure puts the real id in, at the definition and at the reference alike.
  finish_figure("", "parallax-distance", records,
                DrawnFigure{"t", "<clipPath id=\"CLIPID\"><rect/></clipPath><g clip-path=\"url(#CLIPID)\"></g>", "c"});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].slug, "parallax-distance-live-3");
  // Both uses must change together: if one kept the placeholder, the url would point at no clip
  // path of this document.
  EXPECT_EQ(count_of(records[2].svg, "zur-parallax-distance-3-k"), 2u);
  EXPECT_EQ(count_of(records[2].svg, "CLIPID"), 0u);
  EXPECT_NE(records[2].svg.find("url(#zur-parallax-distance-3-k)"), std::string::npos);
}

// The records hold at most four figures. An absent drawing takes no position, and a fifth is
// dropped without replacing an earlier one, so t0 to t3 stay and t4 is lost.
TEST(FigureDocument, AFifthFigureAndAnAbsentOneChangeNothing) {
  std::vector<FigureRecord> records;
  // A drawer with nothing to show gives nullopt, which may be passed straight on: no empty record
  // appears and no number is used up.
  finish_figure("", "k", records, std::nullopt);
  EXPECT_TRUE(records.empty());
  for (const char* title : {"t0", "t1", "t2", "t3", "t4"}) finish_figure("", "k", records, DrawnFigure{title, "", "c"});
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].title, "t3");
}

TEST(FigureDocument, RecordsAsJsonKeepTheirOrderOfMembers) {
  // The initialiser follows the struct's order, with the caption before the svg, while the JSON
  // has the svg before the caption. The quote in the title checks that texts are escaped for JSON.
  std::vector<FigureRecord> records{{"s", "t\"", "c", "<svg/>"}};
  EXPECT_EQ(figure_records_json(records), R"([{"slug":"s","title":"t\"","svg":"<svg/>","caption":"c"}])");
  EXPECT_EQ(figure_records_json({}), "[]");
}

// There are two escapes with one difference: xml_escape turns an apostrophe into &apos;, and
// text_escape leaves it. The expected document above has a bare apostrophe in its desc, so
// swapping the two would change that text.
TEST(FigureDocument, EscapesOfBodyAndOfDocumentTexts) {
  EXPECT_EQ(xml_escape("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
  // Escaping isn't idempotent: the ampersand of a text already escaped is escaped again. A text
  // must pass through it exactly once.
  EXPECT_EQ(xml_escape("&lt;"), "&amp;lt;");
  EXPECT_EQ(xml_escape("\"q\">"), "&quot;q&quot;&gt;");
  EXPECT_EQ(text_escape("a<b & 'c' \""), "a&lt;b &amp; 'c' &quot;");
}

// ---------------------------------------------------------------------------------------------
// Number texts

TEST(FigureNumbers, ShortestTextHasNoExponentAndNoPointOnWholeNumbers) {
  struct Case {
    double x;
    const char* text;
  };
  // 1e21 is where many formatters change to an exponent, so its 22 digits check that none is used.
  // Negative zero keeps its sign here, so a caller that doesn't want "-0" must normalise it first.
  const Case cases[] = {{14.0, "14"}, {8.0, "8"}, {10.24, "10.24"}, {0.0001, "0.0001"},
                        {1e21, "1000000000000000000000"}, {-0.0, "-0"}, {12.5, "12.5"}};
  for (const Case& c : cases) EXPECT_EQ(shortest_text(c.x), c.text) << c.x;
  // The fixed forms keep trailing zeros, unlike shortest_text. The coordinates in the SVG
  // fragments below, such as 96.0, have this form.
  EXPECT_EQ(fixed1(300), "300.0");
  EXPECT_EQ(fixed1(159.25), "159.2");  // ties to even on the exact binary value
  EXPECT_EQ(fixed2(0.51), "0.51");
}

// ---------------------------------------------------------------------------------------------
// Axes

std::vector<std::string> tick_labels(const AxisMap& a) {
  // Keeps the labels and drops the positions of the ticks, so the tests below can compare an axis
  // as a plain list of texts. Ticks dropped for a repeated label are missing here too.
  std::vector<std::string> out;
  for (const AxisTick& t : labelled_ticks(a)) out.push_back(t.label);
  return out;
}

// The steps are 1, 2 or 5 times a power of ten, and ticks are multiples of the step inside the
// range, not its ends. For -0.9 to 0.9 the step is 0.5, so the first tick is -0.5 and both ends
// stay without one.
TEST(AxisTicks, LinearAxesTakeSteps_1_2_5) {
  using L = std::vector<std::string>;
  EXPECT_EQ(tick_labels({0, 1, 96, 504}), (L{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
  EXPECT_EQ(tick_labels({0, 100, 96, 504}), (L{"0", "20", "40", "60", "80", "100"}));
  EXPECT_EQ(tick_labels({-0.9, 0.9, 96, 504}), (L{"-0.5", "0", "0.5"}));
  // The raw values are read here instead of the labels. The step is 0.2 and the multiples inside
  // -0.7 to 0.7 run from -0.6 to 0.6, which makes seven with zero at index 3.
  const std::vector<double> seven = axis_ticks({-0.7, 0.7, 96, 504});
  ASSERT_EQ(seven.size(), 7u);
  EXPECT_EQ(seven[3], 0.0);  // reached by repeated addition, written as zero
  // The outer ticks are compared as texts, since repeated addition of 0.2 may leave them a
  // rounding error away from the literal.
  EXPECT_EQ(figure_number(seven[0]), "-0.6");
  EXPECT_EQ(figure_number(seven[6]), "0.6");
}

TEST(AxisTicks, OnePrecisionPerAxisRaisedUntilTheLabelsDiffer) {
  using L = std::vector<std::string>;
  // Julian dates a few days apart, written whole; half a day apart, whole they read the same
  // (2451544.5 rounds to 2451545), and 8 digits tell them apart.
  EXPECT_EQ(tick_labels({2451540, 2451680, 96, 504}),
            (L{"2451540", "2451560", "2451580", "2451600", "2451620", "2451640", "2451660", "2451680"}));
  // The step is 0.5 here. The whole values on the same axis keep no ".0", because the shared
  // precision is a maximum of digits and not a fixed number of decimals.
  EXPECT_EQ(tick_labels({2451544, 2451546, 96, 504}), (L{"2451544", "2451544.5", "2451545", "2451545.5", "2451546"}));
  // One tick needs 6 digits, so every label of the axis has up to 6.
  EXPECT_EQ(tick_labels({1000.1, 1000.5, 96, 504}), (L{"1000.1", "1000.2", "1000.3", "1000.4", "1000.5"}));
  // Labels that raising alone leaves in exponent form still differ.
  EXPECT_EQ(tick_labels({1.23450e20, 1.23460e20, 96, 504}),
            (L{"1.2345e+20", "1.23452e+20", "1.23454e+20", "1.23456e+20", "1.23458e+20", "1.2346e+20"}));
  // Ticks a relative 1e-14 apart are equal even at 12 digits: one label stays.
  EXPECT_EQ(tick_labels({1.0, 1.0 + 5e-14, 96, 504}), (L{"1"}));
}

TEST(AxisTicks, DegenerateRangesHaveTheLowEndAlone) {
  // An empty, a reversed and an infinite range each give one tick at the low end. No step can be
  // derived from such a span, and stepping towards infinity would never end.
  EXPECT_EQ(axis_ticks({3, 3, 96, 504}), std::vector<double>{3});
  EXPECT_EQ(axis_ticks({5, 2, 96, 504}), std::vector<double>{5});
  EXPECT_EQ(axis_ticks({0, kInf, 96, 504}), std::vector<double>{0});
}

TEST(AxisTicks, LogarithmicAxesTakePowersOfTen) {
  using L = std::vector<std::string>;
  // The fifth member of AxisMap makes the axis logarithmic. Between 2 and 900 the powers of ten
  // are 10 and 100, and the ends get no tick.
  EXPECT_EQ(tick_labels({2, 900, 96, 504, true}), (L{"10", "100"}));
  // The range holds 19 powers of ten, too many to label, so every fourth is taken: exponents 0, 4,
  // 8, 12 and 16. 10000 is written whole and 1e+08 isn't, by the same number rule that captions
  // follow.
  EXPECT_EQ(tick_labels({1, 1e18, 96, 504, true}), (L{"1", "10000", "1e+08", "1e+12", "1e+16"}));
  // No power of ten lies between 2 and 9. The one tick is then the geometric middle, sqrt(2 x 9) =
  // 4.243, which is the centre of a logarithmic axis.
  EXPECT_EQ(tick_labels({2, 9, 96, 504, true}), (L{"4.243"}));
}

// An axis passed as a null pointer is left out, and so is an empty y title. The expected start and
// end fix the order: gridlines with their labels, then the frame, the title and the note.
TEST(DrawAxes, XTicksGridFrameTitlesAndMarker) {
  std::string out;
  const AxisMap x{0, 100, 96, 504};
  draw_axes(out, &x, nullptr, "Distance", "", "m = 1 & 2");
  // The axis spans 408 pixels from 96 to 504, so the second tick, 20 of 100, stands at 96 + 408 x
  // 0.2 = 177.6.
  const std::string first = "<line class=\"zup-g\" x1=\"96.0\" y1=\"44\" x2=\"96.0\" y2=\"278\"/><text class=\"zup-t\" "
                            "x=\"96.0\" y=\"298\" text-anchor=\"middle\">0</text><line class=\"zup-g\" x1=\"177.6\" "
                            "y1=\"44\" x2=\"177.6\" y2=\"278\"/>";
  EXPECT_TRUE(out.starts_with(first)) << out;
  EXPECT_TRUE(out.ends_with("<rect class=\"zup-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>"
                            "<text class=\"zup-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Distance</text>"
                            "<text class=\"zup-mt\" x=\"96\" y=\"20\">m = 1 &amp; 2</text>"))
      << out;
  // Six ticks, 0 to 100 by 20, give six gridlines. The frame is a rect and adds none to the count.
  EXPECT_EQ(count_of(out, "<line"), 6u);
}

TEST(DrawAxes, YAxisAloneWritesItsGridAndTheFrameOnly) {
  std::string out;
  // The pixel ends are given from 278 to 44 because SVG's y grows downwards: the low value belongs
  // at the bottom of the plot.
  const AxisMap y{0, 1, 278, 44};
  draw_axes(out, nullptr, &y, "", "", "");
  // A y label's baseline lies 5 below its gridline, 283 for 278, which centres the digits on the
  // line. The label ends at 90, 6 left of the plot.
  EXPECT_TRUE(out.starts_with("<line class=\"zup-g\" x1=\"96\" y1=\"278.0\" x2=\"504\" y2=\"278.0\"/><text "
                              "class=\"zup-t\" x=\"90\" y=\"283.0\" text-anchor=\"end\">0</text>"))
      << out;
  EXPECT_EQ(count_of(out, "<line"), 6u);
  // As many texts as ticks: an empty title or note writes no element at all, not an empty one.
  EXPECT_EQ(count_of(out, "<text"), 6u);
  EXPECT_EQ(out.find("zup-mt"), std::string::npos);
  // The closing quote belongs to the search. Without it the pattern would also match longer class
  // names such as zup-lt.
  EXPECT_EQ(out.find("zup-l\""), std::string::npos);
}

TEST(DrawAxes, TitlesAndNotesAreWholeInTheirRoom) {
  // Both axes are null, so only the titles and the note can differ between the calls and no tick
  // label gets in the way of the searches.
  auto axes = [](std::string x_title, std::string y_title, std::string note) {
    std::string out;
    draw_axes(out, nullptr, nullptr, x_title, y_title, note);
    return out;
  };
  auto x_line = [](std::string_view style, std::string_view y, const std::string& text) {
    return "<text class=\"zup-l\"" + std::string(style) + " x=\"300.0\" y=\"" + std::string(y) +
           "\" text-anchor=\"middle\">" + text + "</text>";
  };
  // The y title is turned by a transform, so its place is in translate() and not in x and y
  // attributes. For a title of two lines it is the x of the translate that changes.
  auto y_line = [](std::string_view style, std::string_view x, const std::string& text) {
    return "<text class=\"zup-l\"" + std::string(style) + " transform=\"translate(" + std::string(x) +
           ",161.0) rotate(-90)\" text-anchor=\"middle\">" + text + "</text>";
  };
  const std::string x30(30, 'x'), y20(20, 'y');
  // The x title is centred at 300: up to 440 wide it lies inside the document. An "x" of DejaVu
  // Sans Bold is 1321 units (9.675 at 15): 45 fit on one line. Two words of 30 (585.7 with the
  // blank) take two lines below the tick labels. One word of 46 (445.1) cannot break and is
  // written smaller: 15 x 440 / 445.1 = 14.83, written 14.8.
  EXPECT_TRUE(has(axes(std::string(45, 'x'), "", ""), x_line("", "326", std::string(45, 'x'))));
  // Together the words need 585.7 of the 440 allowed, so the title breaks at the blank. The blank
  // itself is dropped, and the lines stand 16 apart at 319 and 335.
  const std::string two = axes(x30 + " " + x30, "", "");
  EXPECT_TRUE(has(two, x_line("", "319", x30) + x_line("", "335", x30))) << two;
  EXPECT_TRUE(has(axes(std::string(46, 'x'), "", ""), x_line(" style=\"font-size:14.8px\"", "326", std::string(46, 'x'))));
  // The y title is centred at 161 with 322 of room ("y" 1335 units, 9.78 at 15): 32 fit; two
  // words of 20 take the lines 13 and 29; one word of 40 (391.1) is written at 12.3.
  EXPECT_TRUE(has(axes("", std::string(32, 'y'), ""), y_line("", "16", std::string(32, 'y'))));
  const std::string two_y = axes("", y20 + " " + y20, "");
  EXPECT_TRUE(has(two_y, y_line("", "13", y20) + y_line("", "29", y20))) << two_y;
  // 15 x 322 / 391.1 is 12.35. The size is written as 12.3 and not rounded up, since a larger one
  // could leave the room again.
  EXPECT_TRUE(has(axes("", std::string(40, 'y'), ""), y_line(" style=\"font-size:12.3px\"", "16", std::string(40, 'y'))));
  // The note starts at 96: a mono character is 1233 units, 9.03 at 15, so 46 fit in 424. Of
  // several entries those that fit stay, whole; one entry of 47 (424.45) is written at 14.9.
  EXPECT_TRUE(has(axes("", "", std::string(46, 'n')), "<text class=\"zup-mt\" x=\"96\" y=\"20\">" + std::string(46, 'n') + "<"));
  // The entries are 5, 5 and 44 characters long, 60 with the separators, and 46 fit. The last
  // entry goes as a whole together with its separator, which leaves 13 characters at the normal
  // size.
  EXPECT_TRUE(has(axes("", "", "a = 1;  b = 2;  " + std::string(40, 'c') + " = 3"),
                  "<text class=\"zup-mt\" x=\"96\" y=\"20\">a = 1;  b = 2</text>"));
  EXPECT_TRUE(has(axes("", "", std::string(47, 'n')),
                  "<text class=\"zup-mt\" style=\"font-size:14.9px\" x=\"96\" y=\"20\">" + std::string(47, 'n') + "<"));
  // No title or note is ever cut.
  for (const std::string& out : {two, two_y, axes(std::string(90, 'x'), std::string(90, 'y'), std::string(90, 'n'))})
    EXPECT_FALSE(has(out, "..."));
}

TEST(DrawAxes, XTickLabelsAtTheDocumentsEdgeMoveInwards) {
  std::string out;
  // The ticks go by 0.0005, so the first and the last lie exactly on the ends of the plot. The
  // last label, centred on 504, would reach past the document's width of 520.
  const AxisMap x{0.0005, 0.0035, 96, 504};
  draw_axes(out, &x, nullptr, "", "", "");
  // The last tick stands at 504; its label "0.0035" (6 x 8.43 wide) ends at the edge, 520.
  EXPECT_NE(out.find("<line class=\"zup-g\" x1=\"504.0\" y1=\"44\" x2=\"504.0\" y2=\"278\"/><text class=\"zup-t\" "
                     "x=\"494.6\" y=\"298\" text-anchor=\"middle\">0.0035</text>"),
            std::string::npos)
      << out;
  // The first, at 96, has room and stays centred on its tick.
  EXPECT_NE(out.find("x=\"96.0\" y=\"298\" text-anchor=\"middle\">0.0005<"), std::string::npos);
}

TEST(DrawAxes, WideYTickLabelsMoveThePlotRight) {
  // Tick labels end at 6 before the plot and keep 2 clear of the rotated title on x = 16, whose
  // "g" and "y" reach 442 units (3.24 at 15) right of it. Eight mono characters (8.43 each at 14)
  // fit before 96; nine need the plot to start at 16 + 3.24 + 2 + 75.86 + 6 = 103.1, so at 104.
  const AxisMap eight{10000000, 10000010, 278, 44};
  // The step is 0.2 and the first multiple inside the range is 1000000.6: nine characters, where
  // the axis above has eight.
  const AxisMap nine{1000000.5, 1000001.5, 278, 44};
  EXPECT_EQ(tick_labels(eight).front(), "10000000");
  EXPECT_EQ(tick_labels(nine).front(), "1000000.6");
  // With eight characters the sum is 16 + 3.24 + 2 + 67.43 + 6 = 94.7, which is below 96, so the
  // usual left side holds. 96 is a minimum: the plot never moves further left, and an absent axis
  // gives 96 too.
  EXPECT_EQ(plot_left(&eight, "Julian day (g)"), 96.0);
  EXPECT_EQ(plot_left(nullptr, "Julian day (g)"), 96.0);
  const double left = plot_left(&nine, "Julian day (g)");
  EXPECT_EQ(left, 104.0);
  std::string out;
  // The caller has to give the x axis the same left side that plot_left returned, or the x ticks
  // would not agree with the frame.
  const AxisMap x{0, 1, left, 504};
  draw_axes(out, &x, &nine, "Day", "Julian day (g)", "");
  EXPECT_NE(out.find("<line class=\"zup-g\" x1=\"104\" y1=\""), std::string::npos);
  EXPECT_NE(out.find("<text class=\"zup-t\" x=\"98\" y=\""), std::string::npos) << out;
  // The right side stays at 504, so the plot gets narrower: 504 - 104 = 400. The x title is
  // centred on the new plot, (104 + 504) / 2 = 304.
  EXPECT_NE(out.find("<rect class=\"zup-f\" x=\"104\" y=\"44\" width=\"400\" height=\"234\"/>"), std::string::npos);
  EXPECT_NE(out.find("<text class=\"zup-l\" x=\"304.0\" y=\"326\""), std::string::npos);
}

TEST(DrawLegend, RightAlignedLastFourNonEmptyItems) {
  std::string one;
  // The swatch is 12 wide with a gap of 4, so the text starts 16 right of it, at 484 for 468. The
  // legend is placed from its right end, 504, backwards, which is why x depends on the label's
  // width.
  draw_legend(one, {{"ab", "zup-b"}});
  EXPECT_EQ(one, "<rect class=\"zup-b\" x=\"468.0\" y=\"28\" width=\"12\" height=\"10\" stroke=\"#e0306f\" "
                 "stroke-width=\"1.5\"/><text class=\"zup-lt\" x=\"484.0\" y=\"37\">ab</text>");
  std::string five;
  // With five items the first is dropped and the last four are drawn, so a drawer that wants an
  // item kept must put it late in the list.
  draw_legend(five, {{"a", "zup-b"}, {"b", "zup-b2"}, {"c", "zup-b3"}, {"d", "zup-b4"}, {"e", "zup-b"}});
  EXPECT_EQ(count_of(five, "<rect"), 4u);
  EXPECT_EQ(five.find(">a<"), std::string::npos);
  EXPECT_NE(five.find("x=\"475.0\" y=\"28\" width=\"12\" height=\"10\" stroke=\"#e0306f\" stroke-width=\"1.5\"/><text "
                      "class=\"zup-lt\" x=\"491.0\" y=\"37\">e<"),
            std::string::npos);
  std::string gap;
  // An item without a label draws no swatch and takes no room: "x" stands at 475, just where a
  // single letter stood as the last of the four above.
  draw_legend(gap, {{"x", "zup-b"}, {"", "zup-b2"}});
  EXPECT_NE(gap.find("x=\"475.0\""), std::string::npos);
  EXPECT_EQ(count_of(gap, "<rect"), 1u);
}

TEST(DrawLegend, TranslucentSwatchesAreOutlinedInTheOpaqueColourOfTheirFamily) {
  // Bars, bands and dots of one index are one family, whose curves and dots are opaque; a class
  // of no family, or an opaque one, has no outline.
  for (const auto& [given, outline] : std::vector<std::pair<std::string, std::string>>{
           {"zup-b", "#e0306f"}, {"zup-b2", "#18a874"}, {"zup-s3", "#7a5cf0"}, {"zup-s4", "#8a8794"}, {"zup-d2", ""},
           {"zup-k", ""}}) {
    // The swatch takes x as a number and y as finished text. The x is written with one decimal and
    // the y exactly as given.
    const std::string swatch = legend_swatch(given, 100, "28");
    EXPECT_EQ(swatch, "<rect class=\"" + given + "\" x=\"100.0\" y=\"28\" width=\"12\" height=\"10\"" +
                          (outline.empty() ? "" : " stroke=\"" + outline + "\" stroke-width=\"1.5\"") + "/>");
  }
  // The colours are those the style sheet gives the dots of each family.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NE(kFigureStyleSheet.find(std::string(".") + kDotClasses[i] + "{fill:" + std::string(kSeriesColours[i]) + "}"),
              std::string::npos)
        << kDotClasses[i];
}

TEST(DrawLegend, LabelsAreWholeAndAWideLegendIsWrittenSmaller) {
  // Labels of any length are written whole.
  std::string long_one;
  // The long label has an underscore and blanks. At this length it still fits at the normal size,
  // so no font-size may appear in the output.
  draw_legend(long_one, {{"a", "zup-b"}, {"p_B = energy_density", "zup-b2"}});
  EXPECT_NE(long_one.find(">p_B = energy_density</text>"), std::string::npos) << long_one;
  EXPECT_EQ(long_one.find("font-size"), std::string::npos);
  // Four labels of 30 "n" (7.5 at 13 each, 225 a label and 22 for its swatch) need 988 of the
  // plot's 408: they are written smaller, whole, right-aligned at 504 and starting inside the
  // plot.
  std::string wide;
  const std::string label(30, 'n');
  draw_legend(wide, {{label, "zup-b"}, {label, "zup-b2"}, {label, "zup-b3"}, {label, "zup-b4"}});
  EXPECT_EQ(count_of(wide, ">" + label + "</text>"), 4u);
  EXPECT_EQ(count_of(wide, "style=\"font-size:"), 4u) << wide;
  // The quote after zup-b keeps zup-b2 to zup-b4 from matching, so this is the leftmost swatch.
  // The searched text is 23 characters long, which puts stod on the first digit of x; 0.05 allows
  // for the rounding to one decimal.
  const size_t first = wide.rfind("<rect class=\"zup-b\" x=\"");
  EXPECT_GE(std::stod(wide.substr(first + 23)), 96 - 0.05) << wide;
}

// The reader's faults that the real-pack tests look for, each found in a drawn figure.
TEST(FigureTextProblems, EachFaultIsFoundAndAWholeFigureHasNone) {
  // Each point is a flag that says whether it has a value, then x and y. The three points lie on a
  // straight line, so the middle one is at the centre of the plot.
  const std::vector<PlotSeries> rising{{"h", {{true, 0, 0}, {true, 1, 1}, {true, 2, 2}}}};
  const std::vector<std::string> symbols{"h", "d"};
  const std::string body = draw_series_lines(rising, {}, 0, 2, "Distance (m)", "Height (m)", {true, 1, 1},
                                             {"h = 1 at d = 1", "h = 1"}, "h = 1 m", false, false);
  // The unchanged figure must have no faults at all. Otherwise a fault found further down could
  // come from the drawing and not from the change made to it.
  EXPECT_EQ(testing::figure_text_problems("Height as distance varies", "Height as d runs from 0 to 2.", body, symbols),
            std::vector<std::string>{});
  // Looks for one kind of fault by the start of its text and ignores others. A change made here
  // may well cause a second fault, such as an unusual caption that breaks another rule.
  auto found = [&](const std::string& title, const std::string& caption, const std::string& svg, std::string_view fault) {
    const auto problems = testing::figure_text_problems(title, caption, svg, symbols);
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.starts_with(fault); });
  };
  EXPECT_TRUE(found("Height as distance from the centre of the centr... varies", "", body, "cut text"));
  EXPECT_TRUE(found("", "x = [1, 2, 3, 4, \u2026]", body, "cut text"));
  // A second series drawn along the very same path.
  const size_t path = body.find("<path");
  // Repeats the path element in place: the text before it, a copy up to and including its "/>",
  // then the rest, which begins with the original path.
  const std::string doubled = body.substr(0, path) + body.substr(path, body.find("/>", path) + 2 - path) + body.substr(path);
  EXPECT_TRUE(found("", "", doubled, "one path under another"));
  // The label moved onto the curve's middle point (300, 161).
  std::string covering = body;
  // The search starts at the marked point's circle because the note above the plot has the class
  // zup-mt too. From there on, the next such text is the point's label.
  const size_t label = covering.find("<text class=\"zup-mt\" x=\"", covering.find("<circle class=\"zup-m\""));
  ASSERT_NE(label, std::string::npos) << body;
  const size_t anchor = covering.find(" text-anchor", label);
  // Only the start of the tag with its x and y is replaced. The anchor and the text stay, so the
  // label keeps its width and only its place changes.
  covering.replace(label, anchor - label, "<text class=\"zup-mt\" x=\"280.0\" y=\"165.0\"");
  EXPECT_TRUE(found("", "", covering, "a curve's point under")) << covering;
  // The x title is the bare symbol "d" with a unit. The symbols passed to the checker tell it that
  // this is a name from the formula and not a word.
  const std::string bare = draw_series_lines(rising, {}, 0, 2, "d (m)", "Height (m)", {}, {}, "", false, false);
  EXPECT_TRUE(found("", "", bare, "an axis titled by a symbol"));
  EXPECT_TRUE(found("", "Every answer: year (year) = 2023.", body, "a word repeated in brackets"));
  // The counterpart of the line before: the brackets begin with the same word but say more. Only a
  // bracket that merely repeats the word is a fault.
  EXPECT_FALSE(found("", "Every answer: day (day of the month) = 24.", body, "a word repeated in brackets"));
}

// Numbers as a figure shows them: whole from 10,000 to 99,999,999 (rounded half away from zero),
// else %.4g; a whole number the user typed in all its digits; the ends of a range with the fewest
// digits that tell them apart.
TEST(FigureNumberTexts, WholeFrom10000To99999999FourDigitsElseTypedWholeNumbersAndRangesTold) {
  // The column shown belongs to figure_number and typed to typed_number_text. Each row is checked
  // through both functions.
  struct Case {
    double x;
    const char* shown;
    const char* typed;
  };
  // 2460000.5 and 51544.5 are exact halves: rounding to even would give 2460000 and 51544, but
  // 2460001 and 51545 are expected. The rounded value decides the form: 9999.5 becomes 10000 and
  // is whole, where %.4g would write 1e+04, and 99999999.5 becomes 1e8 and leaves the whole range.
  // 0.00012345 ends in 4 because no double equals it and the stored one lies just below the half.
  const Case cases[] = {
      {10151.6079752, "10152", "10152"},         {397887.357782, "397887", "397887"},
      {31655311253.8, "3.166e+10", "3.166e+10"}, {12698975327.2, "1.27e+10", "1.27e+10"},
      {0.807408862966, "0.8074", "0.8074"},      {1608, "1608", "1608"},
      {42164, "42164", "42164"},                 {2451545, "2451545", "2451545"},
      {-60, "-60", "-60"},                       {99999999, "99999999", "99999999"},
      {1e8, "1e+08", "1e+08"},                   {1e20, "1e+20", "1e+20"},
      {2460000.5, "2460001", "2460001"},         {0.00012345, "0.0001234", "0.0001234"},
      // The ends of the whole numbers: what rounds into them is whole, what rounds out is not.
      {-42164, "-42164", "-42164"},              {10000, "10000", "10000"},
      {9999.5, "10000", "10000"},                {9999.4, "9999", "9999"},
      {-9999.5, "-10000", "-10000"},             {51544.5, "51545", "51545"},
      {99999999.4, "99999999", "99999999"},      {99999999.5, "1e+08", "1e+08"},
      {-99999999.6, "-1e+08", "-1e+08"},         {12345.678, "12346", "12346"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(figure_number(c.x), c.shown) << c.x;
    EXPECT_EQ(typed_number_text(c.x), c.typed) << c.x;
  }
  // Fewer digits in a heat map's cell; whole numbers stay whole.
  EXPECT_EQ(figure_number(0.807408862966, 3), "0.807");
  // The digit count applies only outside the whole range: 42164.4 at 3 digits is still 42164 and
  // not 4.22e+04.
  EXPECT_EQ(figure_number(42164.4, 3), "42164");
  struct Range {
    double lo, hi;
    const char* from;
    const char* to;
  };
  // The pairs go through range_texts together, because the digits of one end depend on the other.
  // 2451544.5 alone reads 2451545; beside 2451545 it has to show its half.
  const Range ranges[] = {
      {173925000, 1217475000, "1.739e+08", "1.217e+09"},
      {250000000, 1750000000, "2.5e+08", "1.75e+09"},
      // Whole Julian dates; half a day apart, whole they read the same and 8 digits tell them
      // apart; below and above 10,000 whole they read the same too.
      {2451540, 2451550, "2451540", "2451550"},
      {2451544, 2451545, "2451544", "2451545"},
      {2451544.5, 2451545, "2451544.5", "2451545"},
      {9999.7, 10000.2, "9999.7", "10000.2"},
      {1.00001, 1.00002, "1.00001", "1.00002"},
      // Equal even at 8 digits: 8 it stays.
      {1.0, 1.0 + 1e-12, "1", "1"},
      {0.25, 1.75, "0.25", "1.75"},
  };
  for (const Range& r : ranges) {
    const auto [from, to] = range_texts(r.lo, r.hi);
    EXPECT_EQ(from, r.from) << r.lo;
    EXPECT_EQ(to, r.to) << r.hi;
  }
}

// The checker's faults of numbers, units, ranges and labels, each found where it is and not
// where it is not.
TEST(FigureTextProblems, NumbersUnitsRangesAndLabelsOverCurves) {
  // The cases below are built by hand from small pieces instead of being drawn. Each holds one
  // fault, or comes close to one, at a chosen place, which a correct drawer would not produce.
  const std::string head = "<svg class=\"zup\" viewBox=\"0 0 520 340\">";
  const std::string tail = "</svg>";
  auto tick = [](double x, const char* label) {
    return "<text class=\"zup-t\" x=\"" + fixed1(x) + "\" y=\"298\" text-anchor=\"middle\">" + label + "</text>";
  };
  // Takes the height of the tick itself and adds the 5 that draw_axes puts between a gridline and
  // its label's baseline, so the text looks like a real y tick label.
  auto y_tick = [](double y, const char* label) {
    return "<text class=\"zup-t\" x=\"90\" y=\"" + fixed1(y + 5) + "\" text-anchor=\"end\">" + label + "</text>";
  };
  // A curve along y = 177.6 inside the plot's clip.
  const std::string curve = "<clipPath id=\"k\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
                            "<g clip-path=\"url(#k)\"><path class=\"zup-c\" d=\"M96.0,177.6 L504.0,177.6 \"/></g>";
  // The class is a parameter because the same distance is judged differently by class: at 172.1 a
  // zup-mt text is over the curve and a zup-lt text, which has no halo, is clear.
  auto label_at = [](const char* cls, double y) {
    return std::string("<text class=\"") + cls + "\" x=\"285.0\" y=\"" + fixed1(y) + "\" text-anchor=\"start\">x = 0.8074 at n = 1e+20</text>";
  };
  // A grid's axes: x from -110.4 to -9.6 (values -105 .. -15 and margins of 6 %), y from
  // -82.8 to -7.2 (-78.75 .. -11.25); both drawn from 96 to 504 and 278 to 44.
  auto grid = [&](double x_lo, double x_hi) {
    const AxisMap xa{x_lo, x_hi, 96, 504}, ya{-82.8, -7.2, 278, 44};
    std::string body;
    draw_axes(body, &xa, &ya, "Declination (deg)", "Latitude (deg)", "");
    return head + body + tail;
  };
  // The facts hold, in order: the names of the varied inputs, the unit of each name, a test
  // whether an input accepts a value given as text, the meaning of each name, and the answer's own
  // texts. Here the bound is closed, so -90 itself is accepted.
  const FigureFacts declination{{"dec", "lat"}, {}, [](const std::string&, const std::string& v) { return std::fabs(std::stod(v)) <= 90; }};
  // The same input with an open bound, which refuses -90 exactly. A caption rounds its ends, so
  // -90 in the text may stand for an accepted value just above it, and the checker must allow that
  // but not -90.01.
  const FigureFacts open_declination{{"dec"}, {}, [](const std::string&, const std::string& v) { return std::fabs(std::stod(v)) < 90; }};
  // Two names in pc and one in ly. This separates mixing units, which is a fault under any title,
  // from one shared unit that the axis title fails to mention.
  const FigureFacts units{{}, {{"d_pc", "pc"}, {"d_ly", "ly"}, {"half_pc", "pc"}}, {}};
  const FigureFacts calendar{{}, {{"year", ""}, {"month", ""}}, {}, {{"year", ""}, {"month", ""}}};
  const FigureFacts speeds{{}, {{"vp", "m/s"}, {"va", "m/s"}}, {}, {{"vp", "speed in m/s"}, {"va", "speed in m/s"}}};
  // Both are in Pa, yet their meanings differ. A shared unit alone doesn't make two values
  // comparable on one axis, which is what this pair checks against the two speeds above.
  const FigureFacts pressures{{}, {{"p", "Pa"}, {"u", "Pa"}}, {}, {{"p", "pressure in Pa"}, {"u", "energy_density in Pa"}}};
  // The answer at 06:00 of 2000-01-01: JD 2451544.75 and MJD 51544.25, which every text that
  // states them writes whole; and an answer that shows 6 digits.
  const FigureFacts julian{{}, {}, {}, {}, {{"JD", "2451544.75"}, {"MJD", "51544.25"}}};
  const FigureFacts magnitude{{}, {}, {}, {}, {{"M", "0.714194"}, {"d_pc", "7.68"}}};
  auto note = [](const char* text) { return std::string("<text class=\"zup-mt\" x=\"96\" y=\"20\">") + text + "</text>"; };
  // The frame of a plot, a gridline at y 95.5 and a plate over it from x 100 to 200, and a
  // marked point's label (its letters 88.6 to 103.0 high at the baseline 100).
  const std::string frame = "<rect class=\"zup-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  const std::string gridline = "<line class=\"zup-g\" x1=\"96\" y1=\"95.5\" x2=\"504\" y2=\"95.5\"/>";
  // SVG paints in document order, so this white plate hides the gridline only when it is written
  // after it. The cases use both orders.
  const std::string plate = "<rect fill=\"#ffffff\" x=\"100.0\" y=\"85.0\" width=\"100.0\" height=\"20.0\"/>";
  // The text runs right from x. "d = 4.24" is 8 mono characters of 9.03, 72.2 wide: placed at
  // 423.7 it ends at 495.9, 8 inside the right side, and at 425.7 only 6 inside.
  auto label = [](double x, double y, const char* text) {
    return "<text class=\"zup-mt\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(y) + "\" text-anchor=\"start\">" + text + "</text>";
  };
  // A cell of a grid whose frame holds the first and last values 21.9 inside its sides (6 % of
  // the values' span: 408 x 0.06 / 1.12) and 12.5 inside its top and bottom.
  auto with_cell = [](std::string doc, double x, double y) {
    return doc.insert(doc.size() - 6, "<rect class=\"zup-b2\" x=\"" + fixed1(x) + "\" y=\"" + fixed1(y) +
                                          "\" width=\"30.0\" height=\"20.0\"/>");
  };
  // Imitates a bar chart: the names stand as x tick labels 100 apart, and the y title names what
  // is measured. There are no bars, as these checks need only the names, the title and the facts.
  auto side_by_side = [&](std::vector<const char*> names, const char* axis) {
    std::string body = head + "<text class=\"zup-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">" +
                       axis + "</text>";
    for (size_t i = 0; i < names.size(); ++i) body += tick(150 + 100 * double(i), names[i]);
    return body + tail;
  };
  // One case holds a whole figure's texts and its facts. Most cases come in pairs on either side
  // of a limit, so a changed limit in the checker fails one of them.
  struct Case {
    const char* what;
    std::string title, caption, svg;
    FigureFacts facts;
    const char* fault;  // the start of the one fault found, or null for none
  };
  // For grid(-89.2, -10.8) the first x value stands at 96 + 21.9 = 117.9 and the top value at 44 +
  // 12.5 = 56.5. A cell at (118.0, 56.6) is just inside; 110.0 is too far left and 50.0 too high.
  // At the frame's left a label 8 inside is a fault and one 14 inside is not, while at the right 8
  // is enough and 6 is not.
  const Case cases[] = {
      {"12 digits in a caption", "", "Marked: your ra = 42164 km gives vp = 10151.6079752. Your inputs: ra = 42164 km.",
       head + tail, {}, "a number of 12 digits: 10151.6079752"},
      {"the typed value and a whole number", "", "Marked: your ra = 42164 km gives vp = 10152. Your inputs: ra = 42164 km.",
       head + tail, {}, nullptr},
      {"a whole number with an exponent", "", "Marked: your ra = 42164 km gives vp = 1.015e+04. Your inputs: ra = 42164 km.",
       head + tail, {}, "a whole number written with an exponent: 1.015e+04"},
      {"a small number at 5 digits", "", "Marked: your m = 2 gives M = 1.2346.", head + tail, {}, "a number of 5 digits"},
      {"a title", "The computed p_B = 397887.357782", "", head + tail, {}, "a number of 12 digits"},
      {"a marker", "", "", head + "<text class=\"zup-mt\" x=\"96\" y=\"20\">p_B = 397887.357782</text>" + tail, {}, "a number of 12 digits"},
      {"a heat map cell at 4", "", "", head + "<text class=\"zup-ht\" x=\"100\" y=\"100\">0.8074</text>" + tail, {}, "a number of 4 digits"},
      {"a heat map cell at 3", "", "", head + "<text class=\"zup-ht\" x=\"100\" y=\"100\">0.807</text>" + tail, {}, nullptr},
      {"a heat map cell whole", "", "", head + "<text class=\"zup-ht\" x=\"100\" y=\"100\">42164</text>" + tail, {}, nullptr},
      {"whole ticks", "", "", head + tick(100, "2451540") + tick(200, "2451560") + tick(300, "2451580") + tail, {}, nullptr},
      {"ticks half a day apart", "", "", head + tick(100, "2451544.5") + tick(200, "2451545") + tick(300, "2451545.5") + tail, {}, nullptr},
      {"a tick with an exponent", "", "", head + tick(100, "1e+04") + tail, {}, "a whole number written with an exponent: 1e+04"},
      {"ticks with digits to spare", "", "", head + y_tick(100, "10151.6") + y_tick(200, "20000") + tail, {}, "a tick with more digits"},
      {"a range with digits to spare", "", "R runs from 173925000 to 1217475000 m.", head + tail, {}, "a range with more digits"},
      {"a range told apart", "", "JD runs from 2451544 to 2451545.", head + tail, {}, nullptr},
      {"a range at a digit more than it needs", "", "JD runs from 2451540.0 to 2451550.0.", head + tail, {}, "a range with more digits"},
      {"a range with an exponent", "", "d runs from 9000 to 1.1e+04 m.", head + tail, {}, "a whole number written with an exponent"},
      {"a label 5.5 above a curve", "", "", head + curve + label_at("zup-mt", 172.1) + tail, {}, "a label over a curve"},
      {"a label on a curve", "", "", head + curve + label_at("zup-mt", 180) + tail, {}, "a label over a curve"},
      {"a label well clear", "", "", head + curve + label_at("zup-mt", 160) + tail, {}, nullptr},
      {"a legend text, no halo, near", "", "", head + curve + label_at("zup-lt", 174) + tail, {}, "a label over a curve"},
      {"a legend text, no halo, clear", "", "", head + curve + label_at("zup-lt", 172.1) + tail, {}, nullptr},
      {"a label outside the clip", "", "", head + curve.substr(0, curve.find("M96.0,177.6")) + "M96.0,20 L504.0,20 \"/></g>" +
           label_at("zup-mt", 24) + tail, {}, nullptr},
      {"pc beside ly", "The computed values side by side", "", side_by_side({"d_pc", "d_ly"}, "Value"), units, "values of 2 units"},
      {"pc beside pc, titled Value", "The computed values side by side", "", side_by_side({"d_pc", "half_pc"}, "Value"), units,
       "values in pc on an axis titled Value"},
      {"pc beside pc", "The computed values side by side", "", side_by_side({"d_pc", "half_pc"}, "Value (pc)"), units, nullptr},
      {"a year beside a month", "The computed values side by side", "", side_by_side({"year", "month"}, "Value"), calendar,
       "values of no known quantity side by side: year, month"},
      {"two speeds", "The computed values side by side", "", side_by_side({"vp", "va"}, "Value (m/s)"), speeds, nullptr},
      {"a pressure beside an energy density", "The computed values side by side", "", side_by_side({"p", "u"}, "Value (Pa)"),
       pressures, "values of 2 quantities side by side"},
      {"a label beside the frame", "", "", head + frame + label(99, 100, "d_pc = 1.3 at d = 4.24") + tail, {}, "a label beside the frame"},
      {"a label 8 inside the left of the frame", "", "", head + frame + label(104, 100, "d_pc = 1.3 at d = 4.24") + tail, {},
       "a label beside the frame"},
      {"a label 14 inside the frame", "", "", head + frame + label(110, 100, "d_pc = 1.3 at d = 4.24") + tail, {}, nullptr},
      {"a label 8 inside the right of the frame", "", "", head + frame + label(423.7, 100, "d = 4.24") + tail, {}, nullptr},
      {"a label 6 inside the right of the frame", "", "", head + frame + label(425.7, 100, "d = 4.24") + tail, {}, "a label beside the frame"},
      {"a value on the top frame", "", "", head + frame + "<text class=\"zup-bt\" x=\"300\" y=\"50\" text-anchor=\"middle\">157389</text>" + tail,
       {}, "a label beside the frame"},
      {"a gridline through a label", "", "", head + frame + gridline + label(120, 100, "d = 4.24") + tail, {}, "a gridline through a label"},
      {"a gridline under a plate", "", "", head + frame + gridline + plate + label(120, 100, "d = 4.24") + tail, {}, nullptr},
      {"a plate under the gridline", "", "", head + frame + plate + gridline + label(120, 100, "d = 4.24") + tail, {},
       "a gridline through a label"},
      {"grid cells within the values", "Never sets over dec and lat", "Shaded by never sets at the 99 combinations of dec and lat.",
       with_cell(grid(-89.2, -10.8), 118.0, 56.6), declination, nullptr},
      {"a grid cell past the first value", "Never sets over dec and lat", "Shaded by never sets at the 99 combinations of dec and lat.",
       with_cell(grid(-89.2, -10.8), 110.0, 56.6), declination, "a cell past the axes"},
      {"a grid cell past the last value", "Never sets over dec and lat", "Shaded by never sets at the 99 combinations of dec and lat.",
       with_cell(grid(-89.2, -10.8), 118.0, 50.0), declination, "a cell past the axes"},
      {"a sweep past -90", "", "Altitude as dec runs from -105 to -15 deg, every other input as you entered it (41 solutions).",
       head + tail, declination, "a sweep of dec reaches -105 deg"},
      {"a sweep to -89.25", "", "Altitude as dec runs from -89.25 to -15 deg, every other input as you entered it (41 solutions).",
       head + tail, declination, nullptr},
      // -89.99996 at 4 digits reads -90, which an open bound leaves out.
      {"a sweep to a rounded end", "", "Altitude as dec runs from -90 to -15 deg, every other input as you entered it (41 solutions).",
       head + tail, open_declination, nullptr},
      {"a sweep past a rounded end", "", "Altitude as dec runs from -90.01 to -15 deg, every other input as you entered it (41 solutions).",
       head + tail, open_declination, "a sweep of dec reaches -90.01 deg"},
      {"a grid past -90", "Never sets over dec and lat", "Shaded by never sets at the 121 combinations of dec and lat.",
       grid(-110.4, -9.6), declination, "a grid over dec reaches -10"},
      {"a grid from -85", "Never sets over dec and lat", "Shaded by never sets at the 99 combinations of dec and lat.",
       grid(-89.2, -10.8), declination, nullptr},
      {"a date stated whole in the caption", "", "Marked: your year = 2000 gives JD = 2451545. Your inputs: year = 2000.",
       head + tail, julian, "a value other than the answer's: JD = 2451545 where the answer gives 2451544.75"},
      {"a date stated whole in the summary", "", "", head + note("JD = 2451544.75;  MJD = 51544") + tail, julian,
       "a value other than the answer's: MJD = 51544 where the answer gives 51544.25"},
      {"a date stated whole in a label", "", "", head + label(150, 100, "JD = 2451545 at year = 2000") + tail, julian,
       "a value other than the answer's: JD = 2451545"},
      {"the answer's dates", "", "Marked: your year = 2000 gives JD = 2451544.75. Your inputs: year = 2000.",
       head + note("JD = 2451544.75;  MJD = 51544.25") + label(150, 100, "JD = 2451544.75 at year = 2000") + tail, julian, nullptr},
      {"4 digits of an answer that shows 6", "", "Marked: your d = 7.68 pc gives M = 0.7142.", head + tail, magnitude,
       "a value other than the answer's: M = 0.7142 where the answer gives 0.714194"},
      {"the answer's 6 digits, named by its meaning", "", "The answer for your inputs: M (absolute magnitude) = 0.714194.",
       head + note("M = 0.714194;  d_pc = 7.68") + tail, magnitude, nullptr},
      {"the answer's own text without its name", "", "(highlighted: your choice). fast: 0.7142; slow: 0.714194.", head + tail,
       magnitude, nullptr},
      {"another number of 6 digits beside it", "", "(highlighted: your choice). fast: 0.714195; slow: 0.714194.",
       head + tail, magnitude, "a number of 6 digits: 0.714195"},
  };
  for (const Case& c : cases) {
    // Puts the case's description into every failure message, since all cases share the same few
    // checks.
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = testing::figure_text_problems(c.title, c.caption, c.svg, c.facts);
    if (c.fault == nullptr) {
      EXPECT_EQ(problems, std::vector<std::string>{});
    } else {
      // Exactly one fault is allowed, so a case also fails if another rule objects to it. The
      // check must be an ASSERT: the next line reads problems[0], which doesn't exist when nothing
      // was found.
      ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
      EXPECT_TRUE(problems[0].starts_with(c.fault)) << problems[0];
    }
  }
}

// Path data is "M" for a fresh start and "L" for a line from the point before, each with a
// trailing blank. The whole text is compared, so the blank counts.
TEST(LinePathData, MovesAfterGapsAndAcrossFarSignChanges) {
  const AxisMap x{0, 1, 96, 504};
  const AxisMap far{-6, 6, 278, 44};
  // From 5 to -5 on an axis of -6 to 6 the curve changes sign over most of the height, as at a
  // pole, so the second point starts afresh and no false vertical line is drawn. The pixel of 5 is
  // 278 - 234 x 11/12 = 63.5.
  EXPECT_EQ(line_path_data({{true, 0, 5}, {true, 1, -5}}, x, far), "M96.0,63.5 M504.0,258.5 ");
  const AxisMap near{-1, 1, 278, 44};
  // Here the sign changes as well, but the step is 1 on an axis 2 high, and the points are joined.
  EXPECT_EQ(line_path_data({{true, 0, 0.5}, {true, 1, -0.5}}, x, near), "M96.0,102.5 L504.0,219.5 ");
  EXPECT_EQ(line_path_data({{true, 0, 0.5}, {false, 0.5, 0}, {true, 1, 0.5}}, x, near), "M96.0,102.5 M504.0,102.5 ");
  const AxisMap log_y{1, 100, 278, 44, true};
  // Zero has no logarithm, so on a logarithmic axis the point counts as a gap although it has a
  // value. 10 is halfway between 1 and 100, at (278 + 44) / 2 = 161.
  EXPECT_EQ(line_path_data({{true, 0, 10}, {true, 0.5, 0}, {true, 1, 10}}, x, log_y), "M96.0,161.0 M504.0,161.0 ");
  // With no valid point the result is an empty text, so the caller can tell that there is nothing
  // to draw.
  EXPECT_EQ(line_path_data({{false, 0, 1}}, x, near), "");
}

// Ranges that reach the largest doubles map to finite pixels, where the plain differences
// overflow; by hand: -max .. max puts 0 halfway and max at the high end.
TEST(AxisMapping, RangesAtTheLargestDoublesStayFinite) {
  const double max = std::numeric_limits<double>::max();
  struct Case {
    AxisMap axis;
    double v, pixel;
  };
  // From -max to max the span is twice the largest double and so infinite when computed plainly,
  // which would give infinity or NaN instead of a pixel. The last row is an ordinary axis, to show
  // that the careful way gives the usual result.
  const Case cases[] = {
      {{-max, max, 278, 44}, 0, 161},
      {{-max, max, 278, 44}, max, 44},
      {{-max, max, 278, 44}, -max, 278},
      {{0, max, 0, 100}, max / 2, 50},
      {{0, 10, 0, 100}, 2.5, 25},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(axis_map(c.axis, c.v), c.pixel) << c.axis.low << " " << c.v;
  double lo = -1.7e308, hi = 1.7e308;
  // 6 % of the span of 3.4e308 is 2.04e307, and 1.7e308 plus that is beyond the largest double,
  // about 1.798e308. Both ends are therefore held at the largest finite values.
  add_margins(lo, hi, 0.06);
  EXPECT_EQ(lo, -max);
  EXPECT_EQ(hi, max);
  lo = 1e300, hi = 1.5e308;
  // On a logarithmic axis the margin is a factor of 1.3. 1.5e308 x 1.3 overflows and is held at
  // max, while the low end is divided as usual.
  add_log_margins(lo, hi);
  EXPECT_EQ(hi, max);
  EXPECT_DOUBLE_EQ(lo, 1e300 / 1.3);
}

// ---------------------------------------------------------------------------------------------
// Small texts

TEST(FigureTexts, FrontShorteningAndBisection) {
  // The limit of 5 includes the two dots, so the last three characters remain. The end of the text
  // is kept and the front is lost.
  EXPECT_EQ(ellipsize_front("abcdefgh", 5), "..fgh");
  EXPECT_EQ(ellipsize_front("abcd", 6), "abcd");
  // Both ends come first, then the middle, then the middles of the halves. If work stops early,
  // the points done so far are still spread over the whole range.
  EXPECT_EQ(bisection_order(5), (std::vector<size_t>{0, 4, 2, 1, 3}));
  EXPECT_EQ(bisection_order(2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(bisection_order(1), (std::vector<size_t>{0}));
  EXPECT_TRUE(bisection_order(0).empty());
  std::vector<size_t> order = bisection_order(41);
  // Sorted, the order must read 0, 1, 2 and so on, so no index is visited twice or left out.
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
  // A blank is a separator too, which splits "B  x" in two. Empty pieces, as between the two
  // semicolons, are dropped.
  EXPECT_EQ(split_trimmed_pieces(" A, C;;B  x ", ',', ';', ' '), (std::vector<std::string>{"A", "C", "B", "x"}));
}

TEST(FigureTexts, ComplexValuesFromJson) {
  auto z = complex_from_json(JsonValue{json_object({{"re", json_number("1")}, {"im", json_number("-2")}})});
  ASSERT_TRUE(z);
  // The pair is the real part, then the imaginary part. The optional is asserted first because
  // reading an empty one is undefined.
  EXPECT_EQ(*z, std::pair(1.0, -2.0));
  // A plain number counts as a complex value with an imaginary part of zero.
  EXPECT_EQ(complex_from_json(json_number("2.5")), std::pair(2.5, 0.0));
  // Half a complex value is refused and not completed with zero. The next two lines refuse a
  // number given as a string and a number too large for a double.
  EXPECT_FALSE(complex_from_json(json_object({{"re", json_number("1")}})));
  EXPECT_FALSE(complex_from_json(json_object({{"re", json_string("1")}, {"im", json_number("0")}})));
  EXPECT_FALSE(complex_from_json(json_number("1e999")));
}

// ---------------------------------------------------------------------------------------------
// Ranges and positions of a varied input

VariableInput plain(double v) {
  // An input with a value but no bounds, step, flags or list of its own, so it falls to the
  // default rule. Each test then sets only the member it is about.
  VariableInput var;
  var.name = std::string("x");
  var.label = std::string("x");
  var.value = v;
  return var;
}

TEST(SweepRange, TakesTheFirstRuleThatApplies) {
  struct Case {
    const char* what;
    VariableInput var;
    double lo, hi;
  };
  // Takes the input by value and returns the changed copy, which lets a table row state only how
  // it differs from the plain input.
  auto with = [](VariableInput v, auto change) {
    change(v);
    return v;
  };
  // A plain value spreads by 75 % of itself: 10 gives 2.5 to 17.5. A step of 0.5 reaches 8 steps
  // each way, 2 - 4 to 2 + 4, and a logarithmic input goes one decade each way. Bounds then cut
  // the range: "not whole" is 0.25 to 1.75, cut to 1 to 1.75. A lower bound above the whole range
  // leaves nothing, so 20 to 21 is used instead. A NaN bound is ignored.
  const Case cases[] = {
      {"plain 10", plain(10), 2.5, 17.5},
      {"plain -10", plain(-10), -17.5, -2.5},
      {"whole 3", with(plain(3), [](VariableInput& v) { v.integer = true; }), 0, 7},
      {"whole -3", with(plain(-3), [](VariableInput& v) { v.integer = true; }), -7, 1},
      {"whole 12", with(plain(12), [](VariableInput& v) { v.integer = true; }), -8, 32},
      {"0, min 0", with(plain(0), [](VariableInput& v) { v.lower_bound = 0.0; }), 0, 1},
      {"step", with(plain(2), [](VariableInput& v) { v.step = 0.5; }), -2, 6},
      {"log", with(plain(5), [](VariableInput& v) { v.log = true; }), 0.5, 50},
      {"symmetric 0", with(plain(0), [](VariableInput& v) { v.symmetric = true; }), -3, 3},
      {"symmetric -2", with(plain(-2), [](VariableInput& v) { v.symmetric = true; }), -6, 2},
      {"max 12", with(plain(10), [](VariableInput& v) { v.upper_bound = 12.0; }), 2.5, 12},
      {"min above", with(plain(10), [](VariableInput& v) { v.lower_bound = 20.0; }), 20, 21},
      {"NaN bound", with(plain(10), [](VariableInput& v) { v.lower_bound = std::nan(""); }), 2.5, 17.5},
      // A whole number declared within a few values is swept over all of them: every month.
      {"month 1", with(plain(1), [](VariableInput& v) { v.integer = true, v.lower_bound = 1.0, v.upper_bound = 12.0; }), 1, 12},
      {"minute 30", with(plain(30), [](VariableInput& v) { v.integer = true, v.lower_bound = 0.0, v.upper_bound = 59.0; }), 0, 59},
      {"one bound", with(plain(1), [](VariableInput& v) { v.integer = true, v.lower_bound = 1.0; }), 1, 5},
      {"wide bounds", with(plain(50), [](VariableInput& v) { v.integer = true, v.lower_bound = 0.0, v.upper_bound = 1000.0; }), 30, 70},
      {"not whole", with(plain(1), [](VariableInput& v) { v.lower_bound = 1.0, v.upper_bound = 12.0; }), 1, 1.75},
  };
  for (const Case& c : cases) {
    const auto [lo, hi] = sweep_range(c.var);
    // The ends are compared exactly and not within a tolerance, so the order of the arithmetic in
    // sweep_range matters.
    EXPECT_EQ(lo, c.lo) << c.what;
    EXPECT_EQ(hi, c.hi) << c.what;
  }
}

TEST(SweepSampleValues, HoldTheUserValue) {
  using D = std::vector<double>;
  EXPECT_EQ(sweep_sample_values(plain(10), 5), (D{2.5, 6.25, 10, 13.75, 17.5}));
  // Four even samples are 2.5, 7.5, 12.5 and 17.5 and miss the user's 10, which is put in at its
  // place. The result can thus be one longer than the count asked for.
  EXPECT_EQ(sweep_sample_values(plain(10), 4), (D{2.5, 7.5, 10, 12.5, 17.5}));
  VariableInput whole = plain(3);
  whole.integer = true;
  // For a whole-number input the spacing must be whole too: 0, 2, 4, 6, with the user's 3 put in
  // between. No sample is a fraction.
  EXPECT_EQ(sweep_sample_values(whole, 4), (D{0, 2, 3, 4, 6}));
  VariableInput stepped = plain(2);
  stepped.step = 0.5;
  // With a step the samples are neighbouring steps centred on the value, here two on each side,
  // and don't reach the ends of the range from sweep_range.
  EXPECT_EQ(sweep_sample_values(stepped, 5), (D{1, 1.5, 2, 2.5, 3}));
  VariableInput listed = plain(40);
  // A declared list replaces the computed samples and the count of 9 has no effect. 40 isn't in
  // it, so it is added and the result sorted.
  listed.explicit_values = D{20, 10, 30};
  EXPECT_EQ(sweep_sample_values(listed, 9), (D{10, 20, 30, 40}));
  listed.value = 10;
  EXPECT_EQ(sweep_sample_values(listed, 9), (D{20, 10, 30}));  // holds the value already: order kept
  VariableInput decades = plain(1);
  decades.log = true;
  const D logs = sweep_sample_values(decades, 3);
  // The size is asserted before the elements are read. The samples are evenly spaced in the
  // logarithm, one decade apart around 1.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_DOUBLE_EQ(logs[0], 0.1);
  EXPECT_DOUBLE_EQ(logs[1], 1);
  EXPECT_DOUBLE_EQ(logs[2], 10);
}

TEST(SweptInputNames, WholeEntryMatrixAndNumberInText) {
  // One object is changed step by step through this test, so members set earlier remain in force
  // for the later checks.
  VariableInput v = plain(1);
  v.name = "m";
  v.label = "apparent magnitude";
  // The unit "1" marks a number without a dimension, and the label leaves it out instead of
  // writing "(1)". The label also gets a capital letter; the entry name doesn't.
  v.unit = "1";
  EXPECT_EQ(swept_input_entry_name(v), "m");
  EXPECT_EQ(swept_input_label(v), "Apparent magnitude");
  v.unit = "pc";
  EXPECT_EQ(swept_input_label(v), "Apparent magnitude (pc)");
  v.kind = VariableKind::ListElement;
  // The stored index counts from 0 and the name shown counts from 1, so 4 becomes v[5].
  v.entry_index = 4;
  v.name = "v";
  EXPECT_EQ(swept_input_entry_name(v), "v[5]");
  v.matrix = true;
  // A matrix is stored flat, row by row. With rows of 3, index 4 is row 4 / 3 = 1 and column 4 % 3
  // = 1, shown as A[2,2].
  v.row_length = 3;
  v.name = "A";
  EXPECT_EQ(swept_input_entry_name(v), "A[2,2]");
  // The kind decides first: matrix and row_length are still set from above, yet no index appears
  // in the name.
  v.kind = VariableKind::NumberInText;
  v.input_text = "go 12 km";
  v.name = "t";
  EXPECT_EQ(swept_input_entry_name(v), "the number in t");
  // Of ten values four are taken at equal distances with both ends included: 9 / 3 = 3, so indices
  // 0, 3, 6 and 9. With fewer values than asked for, the list comes back as it is.
  EXPECT_EQ(pick_evenly_spaced({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4), (std::vector<double>{0, 3, 6, 9}));
  EXPECT_EQ(pick_evenly_spaced({1, 2}, 4), (std::vector<double>{1, 2}));
}

TEST(SortOrders, StableAndNanSafe) {
  std::vector<std::pair<double, int>> xs;
  for (int i = 0; i < 21; ++i) xs.push_back({double(20 - i), i});
  stable_sort_ascending(xs, [](const auto& p) { return p.first; });
  for (int i = 0; i < 21; ++i) EXPECT_EQ(xs[size_t(i)].first, double(i));
  std::vector<std::pair<double, int>> ties{{1, 0}, {2, 1}, {1, 2}, {2, 3}};
  stable_sort_descending(ties, [](const auto& p) { return p.first; });
  // Equal keys keep their first order when sorting downwards too: {2, 1} stays before {2, 3}.
  // Sorting upwards and reversing would swap them.
  EXPECT_EQ(ties, (std::vector<std::pair<double, int>>{{2, 1}, {2, 3}, {1, 0}, {1, 2}}));
  // Every comparison with NaN is false, so a plain "less than" breaks the ordering that the
  // standard sorts require and the result would be undefined. The sort has to place NaN itself,
  // here at the end.
  std::vector<double> with_nan{3, std::nan(""), 1, 2};
  for (int i = 0; i < 20; ++i) with_nan.push_back(double(i));
  stable_sort_ascending(with_nan, [](double v) { return v; });
  EXPECT_TRUE(std::isnan(with_nan.back()));
}

}  // namespace
}  // namespace zu
