// Plot bodies: the series line plot (ranges, trimming, dots, bands, legends, the marked point),
// the bar chart, the heat map, and the value figures built on the bar chart.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "figures/figures.h"
#include "figures_test_support.h"

namespace zu {
namespace {

using testing::count_of;
using testing::has;
using testing::row;

PlotSeries series_of(std::vector<double> ys, std::string name = "s") {
  PlotSeries s{std::move(name), {}};
  for (size_t i = 0; i < ys.size(); ++i) s.points.push_back({true, double(i), ys[i]});
  return s;
}

std::string lines(std::vector<PlotSeries> series, PlotPoint marker = {}, bool discrete = false,
                  std::string marker_label = "", std::string shorter_label = "") {
  double hi = 0;
  for (const PlotSeries& s : series) hi = std::max(hi, double(s.points.size()) - 1);
  return draw_series_lines(series, {}, 0, hi, "x", "y", marker, {marker_label, shorter_label}, "", discrete, false);
}

std::string numbered(char prefix, size_t i) {
  std::string s(1, prefix);
  s += std::to_string(i);
  return s;
}


// ---------------------------------------------------------------------------------------------
// Series line plot

TEST(SeriesLines, EqualValuesWidenByATenth) {
  const std::string five = lines({series_of({5, 5})});
  EXPECT_TRUE(has(five, "<circle class=\"zup-d\" cx=\"96.0\" cy=\"161.0\" r=\"3\"/>")) << five;
  EXPECT_TRUE(has(five, ">4.6</text>"));
  EXPECT_TRUE(has(five, ">5.4</text>"));
  const std::string zero = lines({series_of({0, 0})});
  EXPECT_TRUE(has(zero, ">-1</text>"));
  EXPECT_TRUE(has(zero, "cy=\"161.0\""));
  const std::string point = draw_series_lines({{"s", {{true, 0, 1}}}}, {}, 0, 0, "", "", {}, {}, "", false, false);
  EXPECT_TRUE(has(point, "cx=\"300.0\"")) << point;  // -1 .. 1 and margins around the single x
  EXPECT_TRUE(has(point, ">-1</text>"));
}

TEST(SeriesLines, LogarithmicAboveAThousandfoldSpread) {
  EXPECT_TRUE(has(lines({series_of({1, 1000})}), ">200</text>"));
  const std::string log = lines({series_of({1, 1001})});
  EXPECT_TRUE(has(log, ">10</text>"));
  EXPECT_FALSE(has(log, ">200</text>"));
}

TEST(SeriesLines, OutliersAreTrimmedButTheMarkerStays) {
  std::vector<double> ys;
  for (int i = 1; i <= 19; ++i) ys.push_back(i);
  ys.push_back(1000);
  const std::string trimmed = lines({series_of(ys)});
  EXPECT_TRUE(has(trimmed, ">30</text>"));
  EXPECT_FALSE(has(trimmed, ">40</text>"));
  const std::string marked = lines({series_of(ys)}, PlotPoint{true, 3, 50});
  EXPECT_TRUE(has(marked, ">50</text>"));
  EXPECT_FALSE(has(marked, ">60</text>"));
  ys.erase(ys.begin() + 9, ys.end() - 1);  // 1 .. 9 and 1000: the upper quantile is the largest
  EXPECT_TRUE(has(lines({series_of(ys)}), ">1000</text>"));
}

TEST(SeriesLines, DotsOnShortOrDiscreteSeries) {
  EXPECT_EQ(count_of(lines({series_of(std::vector<double>(12, 1.0))}), "<circle"), 12u);
  EXPECT_EQ(count_of(lines({series_of(std::vector<double>(13, 1.0))}), "<circle"), 0u);
  EXPECT_EQ(count_of(lines({series_of(std::vector<double>(100, 1.0))}, {}, true), "<circle"), 64u);
}

TEST(SeriesLines, ClassesRepeatAfterFourAndOneSeriesHasNoLegend) {
  std::vector<PlotSeries> five;
  for (const char* name : {"a", "b", "c", "d", "e"}) five.push_back(series_of({1, double(name[0])}, name));
  const std::string body = lines(five);
  EXPECT_EQ(count_of(body, "<path class=\"zup-c\""), 2u);
  EXPECT_EQ(count_of(body, "<circle class=\"zup-d\""), 4u);
  EXPECT_EQ(count_of(body, "class=\"zup-lt\""), 4u);
  EXPECT_TRUE(has(body, ">e</text>"));
  EXPECT_FALSE(has(body, ">a</text>"));
  EXPECT_EQ(count_of(lines({series_of({1, 2})}), "zup-lt"), 0u);
}

// The "d" of every drawn line.
std::vector<std::string> path_data(const std::string& body) {
  static const std::regex path(R"re(<path class="zup-c[0-9]?" d="([^"]*)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(body.begin(), body.end(), path), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

TEST(SeriesLines, SeriesThatCoincideAreDrawnOnceAndNamedTogether) {
  struct Case {
    std::vector<PlotSeries> series;
    size_t lines;
    std::vector<std::string> legend;  // labels, left to right
  };
  const Case cases[] = {
      {{series_of({1, 2, 3}, "p_B"), series_of({1, 2, 3}, "energy_density")}, 1, {"p_B = energy_density"}},
      {{series_of({1, 2, 3}, "a"), series_of({3, 2, 1}, "b"), series_of({1, 2, 3}, "c")}, 2, {"a = c", "b"}},
      {{series_of({1, 2, 3}, "a"), series_of({1, 2, 4}, "b")}, 2, {"a", "b"}},
      // Equal to a tenth of a unit on the page is one line: 1 and 1.0001 over 0 .. 3.
      {{series_of({1, 2, 3}, "a"), series_of({1.0001, 2, 3}, "b")}, 1, {"a = b"}},
  };
  for (const Case& c : cases) {
    const std::string body = lines(c.series);
    const std::vector<std::string> drawn = path_data(body);
    EXPECT_EQ(drawn.size(), c.lines) << body;
    for (size_t a = 0; a < drawn.size(); ++a)
      for (size_t b = 0; b < a; ++b) EXPECT_NE(drawn[a], drawn[b]);
    // The legend is written from its right end.
    static const std::regex legend(R"re(<text class="zup-lt" x="[0-9.]+" y="37">([^<]*)</text>)re");
    std::vector<std::string> labels;
    for (std::sregex_iterator it(body.begin(), body.end(), legend), end; it != end; ++it) labels.insert(labels.begin(), (*it)[1]);
    EXPECT_EQ(labels, c.legend);
  }
}

TEST(SeriesLines, BandsByLabelWithTheirLegendInACornerClearOfTheCurves) {
  const std::vector<ShadeBand> bands{{0, "A"}, {1, "A"}, {2, "B"}, {3, "A"}};
  const std::string body =
      draw_series_lines({series_of({1, 2, 3, 4})}, bands, 0, 3, "", "", {}, {}, "", false, false);
  EXPECT_TRUE(body.starts_with(
      "<rect class=\"zup-s\" x=\"96.0\" y=\"44\" width=\"204.0\" height=\"234\"/><rect class=\"zup-s2\" x=\"300.0\" "
      "y=\"44\" width=\"136.0\" height=\"234\"/><rect class=\"zup-s\" x=\"436.0\" y=\"44\" width=\"68.0\" height=\"234\"/>"
      "<line"))
      << body;
  // The legend comes after the series, on a plate of the background as wide as its swatches
  // (the bands' fills outlined in their curves' opaque colours) and its widest label ("B": 1405
  // units, 8.9 at 13) and 16 a row: 36.9 by 33. The rising line starts in the bottom left
  // corner, so the legend stands top left, 4 inside the frame.
  EXPECT_TRUE(has(body, "</g><rect fill=\"#ffffff\" x=\"100.0\" y=\"48.0\" width=\"36.9\" height=\"33.0\"/>"
                        "<rect class=\"zup-s\" x=\"104.0\" y=\"52.0\" width=\"12\" height=\"10\" stroke=\"#e0306f\" "
                        "stroke-width=\"1.5\"/><text class=\"zup-lt\" x=\"120.0\" y=\"61.0\">A</text><rect class=\"zup-s2\" "
                        "x=\"104.0\" y=\"68.0\" width=\"12\" height=\"10\" stroke=\"#18a874\" stroke-width=\"1.5\"/><text "
                        "class=\"zup-lt\" x=\"120.0\" y=\"77.0\">B</text>"))
      << body;
  // A falling line leaves the bottom left corner free: 278 - 4 - 33 = 241.
  const std::string falling =
      draw_series_lines({series_of({4, 3, 2, 1})}, bands, 0, 3, "", "", {}, {}, "", false, false);
  EXPECT_TRUE(has(falling, "</g><rect fill=\"#ffffff\" x=\"100.0\" y=\"241.0\" width=\"36.9\" height=\"33.0\"/>"))
      << falling;
  const std::string bands_only = draw_series_lines({}, bands, 0, 3, "", "", {}, {}, "", false, false);
  EXPECT_FALSE(has(bands_only, "clipPath"));
  EXPECT_TRUE(has(bands_only, "zup-s2"));
}

// The box of the marked point's label, its letters and 3 about them, from its text elements.
struct LabelBox {
  Box box;
  std::string text;
  size_t lines = 0;
};

std::optional<LabelBox> marker_label_box(const std::string& body) {
  static const std::regex label(R"re(<text class="zup-mt" x="([0-9.]+)" y="([0-9.]+)" text-anchor="start">([^<]*)</text>)re");
  std::optional<LabelBox> out;
  for (std::sregex_iterator it(body.begin(), body.end(), label), end; it != end; ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    const std::string text = (*it)[3];
    const Box b{x - 3, y - text_rise(text, kNoteText) - 3, x + text_width(text, kNoteText) + 3,
                y + text_depth(text, kNoteText) + 3};
    if (!out) out = LabelBox{b, text, 1};
    else {
      out->box = {std::min(out->box.left, b.left), std::min(out->box.top, b.top), std::max(out->box.right, b.right),
                  std::max(out->box.bottom, b.bottom)};
      out->text += " " + text;
      ++out->lines;
    }
  }
  return out;
}

// Whether a segment between two points of a path passes through the box.
bool path_crosses(const std::string& d, const Box& box) {
  static const std::regex point(R"re([ML]([-0-9.]+),([-0-9.]+))re");
  std::optional<std::pair<double, double>> previous;
  for (std::sregex_iterator it(d.begin(), d.end(), point), end; it != end; ++it) {
    const std::pair<double, double> p{std::stod((*it)[1]), std::stod((*it)[2])};
    if (box.contains(p.first, p.second)) return true;
    if (previous && (*it)[0].str()[0] == 'L')
      for (int k = 1; k < 200; ++k) {
        const double t = k / 200.0;
        if (box.contains(previous->first + t * (p.first - previous->first), previous->second + t * (p.second - previous->second)))
          return true;
      }
    previous = p;
  }
  return false;
}

TEST(SeriesLines, TheMarkedPointsLabelStandsNearItClearOfEveryCurve) {
  struct Case {
    std::vector<PlotSeries> series;
    PlotPoint marker;
    std::string label;
    std::string shorter = "";
    std::string shown = "";  // the label itself when empty
  };
  const Case cases[] = {
      {{series_of({0, 1})}, {true, 1, 0.5}, "abc"},                     // at the right edge
      {{series_of({0, 1})}, {true, 0.5, 1}, std::string(40, 'w')},      // at the top, wide
      {{series_of({0, 1, 2, 3, 4})}, {true, 1.5, 2}, std::string(28, 'n')},
      {{series_of({0, 1})}, {true, 0, 1}, "t"},                         // in the top left corner
      {{series_of({0, 1, 2, 3, 4})}, {true, 1, 1}, "m"},                // on a rising line
      {{series_of({4, 3, 2, 1, 0})}, {true, 1, 3}, "m"},                // on a falling line
      {{series_of({0, 1, 2, 3, 4}), series_of({4, 3, 2, 1, 0}, "t")}, {true, 2, 2}, "y = 2 at x = 2"},
      // The month plot: a line rising from the marked point in the bottom left corner.
      {{series_of({2451545, 2451576, 2451605, 2451636, 2451666})}, {true, 0, 2451545}, "JD = 2451545 at month = 1"},
      // A line across the whole plot leaves no place for a long label on one line or two: said
      // shorter, it stands below the line; one that fits keeps its whole text.
      {{series_of({0, 1, 2, 3, 4})}, {true, 2, 2}, "pixel_scale_arcsec = 0.0537147932935 at p = 15",
       "pixel_scale_arcsec = 0.0537147932935", "pixel_scale_arcsec = 0.0537147932935"},
      {{series_of({0, 1, 2, 3, 4})}, {true, 1, 1}, "M = 0.714193899842 at d = 7.68", "M = 0.714193899842"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string body = lines(c.series, c.marker, false, c.label, c.shorter);
    const auto at = marker_label_box(body);
    ASSERT_TRUE(at) << body;
    EXPECT_EQ(at->text, c.shown.empty() ? c.label : c.shown);
    // Its letters (3 inside the box) keep 8 from the frame, and 16 from its left side, beyond
    // which the y tick labels stand.
    EXPECT_GE(at->box.left, 96 + 16 - 3 - 0.05);
    EXPECT_LE(at->box.right, 504 - 8 + 3 + 0.05);
    EXPECT_GE(at->box.top, 44 + 8 - 3 - 0.05);
    EXPECT_LE(at->box.bottom, 278 - 8 + 3 + 0.05);
    for (const std::string& d : path_data(body)) EXPECT_FALSE(path_crosses(d, at->box)) << d;
    // No gridline runs through it: where one would, it stands on a plate of the background,
    // within its box, which hides no stretch of curve.
    for (const std::string& problem : testing::figure_text_problems("", "", "<svg>" + body + "</svg>", std::vector<std::string>{}))
      EXPECT_FALSE(problem.starts_with("a gridline through")) << problem;
    static const std::regex plate(R"re(<rect fill="#ffffff" x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"/>)re");
    if (std::smatch p; std::regex_search(body, p, plate)) {
      const Box under{std::stod(p[1]), std::stod(p[2]), std::stod(p[1]) + std::stod(p[3]), std::stod(p[2]) + std::stod(p[4])};
      EXPECT_TRUE(under.left >= at->box.left && under.right <= at->box.right && under.top >= at->box.top &&
                  under.bottom <= at->box.bottom);
      EXPECT_LT(body.find("<rect fill=\"#ffffff\""), body.find("<text class=\"zup-mt\" x=\""));
    }
    // Clear of its own dot.
    static const std::regex dot(R"re(<circle class="zup-m" cx="([0-9.]+)" cy="([0-9.]+)" r="6"/>)re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(body, m, dot));
    EXPECT_FALSE(at->box.overlaps(Box{std::stod(m[1]) - 6, std::stod(m[2]) - 6, std::stod(m[1]) + 6, std::stod(m[2]) + 6}));
  }
  // The nearest place: at the right edge (504, 161) the label "abc" (27.1 wide, 11.6 high in the
  // monospace) stands left of the dot, its box (3 about the letters) clear of the dot's (496 to
  // 512), at the last grid column (3 apart from 112, 16 inside the frame) that allows: 463; on
  // the first grid row (3 apart from 52) whose box reaches the dot's height: top 148, baseline
  // 148 + 11.4.
  EXPECT_TRUE(has(lines({series_of({0, 1})}, PlotPoint{true, 1, 0.5}, false, "abc"),
                  "<text class=\"zup-mt\" x=\"463.0\" y=\"159.4\" text-anchor=\"start\">abc</text>"));
}

// ---------------------------------------------------------------------------------------------
// Bar chart

std::string bars(std::vector<std::optional<double>> values, std::vector<uint64_t> highlight = {}) {
  std::vector<std::string> categories;
  for (size_t i = 0; i < values.size(); ++i) categories.push_back(numbered('c', i));
  return draw_bar_chart(categories, {{"s", std::move(values)}}, highlight, "", "", "");
}

TEST(BarChart, ValueAxisHoldsZero) {
  // Seventeen bars carry no value labels: the range 0..2 with its margins puts zero at
  // 278 - 234 x 0.12 / 2.24 = 265.5, and a bar of 1 at 161.0, 104.5 high, 17.7 wide.
  std::vector<std::optional<double>> ones_and_twos;
  for (int i = 0; i < 17; ++i) ones_and_twos.push_back(1.0 + i % 2);
  const std::string many = bars(ones_and_twos);
  EXPECT_EQ(count_of(many, "zup-bt"), 0u);
  EXPECT_EQ(count_of(many, "y=\"161.0\" width=\"17.7\" height=\"104.5\"/>"), 9u) << many;
  EXPECT_EQ(count_of(bars({0, 0}), "height=\"0.5\""), 2u);
  const std::string log = bars({1, 20000});
  EXPECT_TRUE(has(log, ">10000</text>"));
  EXPECT_FALSE(has(log, ">0</text>"));
  EXPECT_EQ(draw_bar_chart({}, {{"s", {1.0}}}, {}, "", "", ""), "");
  EXPECT_EQ(bars({std::nullopt}), "");
}

// Each value label, on its plate where it has one, with the bar it belongs to.
struct LabelledBar {
  double top, bottom, label_y;
  std::string label;
};

std::vector<LabelledBar> labelled_bars(const std::string& body) {
  static const std::regex bar(
      R"re(<rect class="zup-b4?" x="[^"]*" y="([^"]*)" width="[^"]*" height="([^"]*)"/>(?:<rect fill="#ffffff"[^>]*>)?<text class="zup-bt" x="[^"]*" y="([^"]*)" text-anchor="middle">([^<]*)</text>)re");
  std::vector<LabelledBar> out;
  for (std::sregex_iterator it(body.begin(), body.end(), bar), end; it != end; ++it) {
    const double top = std::stod((*it)[1].str());
    out.push_back({top, top + std::stod((*it)[2].str()), std::stod((*it)[3].str()), (*it)[4].str()});
  }
  return out;
}

TEST(BarChart, ValueLabelsStandByTheirBarsClearOfTheFrame) {
  // The frame runs from y 44 to 278; a label keeps 8 from it, stands 4 above a bar that rises
  // and has its baseline 13 below one that hangs down, and no gridline runs through it.
  const std::vector<std::vector<std::optional<double>>> cases = {
      {10}, {1, 2}, {5.907, 3.2, 0.4}, {-3, 5}, {-5, -1}, {-2, -1000}, {1, 20000}, {0.001, 1e6, 30}};
  for (const auto& values : cases) {
    const std::string body = bars(values);
    const std::vector<LabelledBar> found = labelled_bars(body);
    ASSERT_EQ(found.size(), values.size()) << body;
    for (const std::string& problem : testing::figure_text_problems("", "", "<svg>" + body + "</svg>", std::vector<std::string>{}))
      EXPECT_FALSE(problem.starts_with("a gridline through")) << problem;
    for (size_t i = 0; i < found.size(); ++i) {
      const LabelledBar& b = found[i];
      SCOPED_TRACE(b.label);
      const double rise = text_rise(b.label, kValueText), depth = text_depth(b.label, kValueText);
      EXPECT_GE(b.label_y - rise, 44 + 8 - 0.05);
      EXPECT_LE(b.label_y + depth, 278 - 8 + 0.05);
      if (*values[i] >= 0 || has(body, ">10000<") || has(body, ">1e+06<"))
        EXPECT_NEAR(b.label_y, b.top - 4, 0.11);
      else
        EXPECT_NEAR(b.label_y, b.bottom + 13, 0.11);
    }
  }
}

TEST(BarChart, LayoutOfCategoriesAndLabels) {
  const std::string one = bars({1});
  EXPECT_TRUE(has(one, "<rect class=\"zup-b\" x=\"270.0\"")) << one;
  EXPECT_TRUE(has(one, "width=\"59.0\""));
  auto grid = [](size_t categories, size_t series) {
    std::vector<std::string> labels(categories, "category12");
    std::vector<BarSeries> all(series, BarSeries{"s", std::vector<std::optional<double>>(categories, 1.0)});
    return draw_bar_chart(labels, all, {}, "", "", "");
  };
  EXPECT_EQ(count_of(grid(4, 4), "zup-bt"), 16u);
  EXPECT_EQ(count_of(grid(5, 4), "zup-bt"), 0u);
  // Every label whole: "category12" (84.3 wide in the monospace) has no place to break, so over
  // slots of 51 (8 bars) every second bar is labelled, over 13.6 (30 bars) every seventh.
  EXPECT_EQ(count_of(grid(8, 1), ">category12</text>"), 4u);
  EXPECT_EQ(count_of(grid(30, 1), ">category12</text>"), 5u);
  EXPECT_EQ(count_of(grid(4, 1), ">category12</text>"), 4u);
  for (size_t n : {4u, 8u, 30u}) EXPECT_FALSE(has(grid(n, 1), "..."));
}

TEST(BarChart, CategoryLabelsWrapInWholeWordsUnderTheirBars) {
  const std::vector<std::string> names{"H_set_h", "time_up_sidereal_h", "az_rise_deg", "az_set_deg"};
  const BarSeries values{"s", {6.0, 12.0, 90.0, 270.0}};
  auto label = [](double x, double y, const char* text) {
    return "<text class=\"zup-t\" x=\"" + fixed1(x) + "\" y=\"" + shortest_text(y) + "\" text-anchor=\"middle\">" + text +
           "</text>";
  };
  // Slots of 102 under a plot from 96: "time_up_sidereal_h" (151.7) breaks after its second "_"
  // onto two lines 16 apart.
  const std::string body = draw_bar_chart(names, {values}, {}, "", "", "");
  EXPECT_TRUE(has(body, label(249, 298, "time_up_") + label(249, 314, "sidereal_h"))) << body;
  EXPECT_TRUE(has(body, label(147, 298, "H_set_h")));
  EXPECT_TRUE(has(body, label(453, 298, "az_set_deg")));
  // Above an x title a label has one line: every second bar is labelled, in 200 of room.
  const std::string titled = draw_bar_chart(names, {values}, {}, "Output", "", "");
  EXPECT_TRUE(has(titled, label(147, 298, "H_set_h")));
  EXPECT_TRUE(has(titled, label(351, 298, "az_rise_deg")));
  EXPECT_FALSE(has(titled, "time_up"));
  EXPECT_FALSE(has(titled, ">az_set_deg<"));
}

TEST(BarChart, ValueLabelsReachingOverAnotherBarAreWrittenLastInInk) {
  // Four groups of four bars 19.9 wide: the label "1.25" (about 30 wide) of each short bar
  // reaches over a tall neighbour, so it is drawn after every bar in the ink; "5" above the tall
  // bars reaches over nothing and keeps its place and colour.
  const std::vector<std::optional<double>> low(4, 1.25), high(4, 5.0);
  const std::string body =
      draw_bar_chart({"a", "b", "c", "d"}, {{"s", low}, {"t", high}, {"u", low}, {"v", high}}, {}, "", "", "");
  EXPECT_EQ(count_of(body, "<text class=\"zup-bt\" style=\"fill:#0c0b10;stroke:none\""), 8u);
  EXPECT_EQ(count_of(body, "<text class=\"zup-bt\" x="), 8u);
  EXPECT_LT(body.find(">d</text>"), body.find("style=\"fill:#0c0b10;stroke:none\""));  // after the last group
  EXPECT_EQ(count_of(bars({1.25, 5}), "style="), 0u);  // one series: each label above its own bar
}

TEST(BarChart, HighlightOnlyWithOneSeries) {
  const std::string one = bars({1, 2, 3}, {2});
  EXPECT_EQ(count_of(one, "<rect class=\"zup-b\""), 1u);
  EXPECT_EQ(count_of(one, "<rect class=\"zup-b4\""), 2u);
  const std::string two =
      draw_bar_chart({"a", "b", "c"}, {{"s", {1.0, 2.0, 3.0}}, {"t", {1.0, 2.0, 3.0}}}, {2}, "", "", "");
  EXPECT_EQ(count_of(two, "<rect class=\"zup-b\""), 4u);  // three bars and the legend swatch
  EXPECT_EQ(count_of(two, "<rect class=\"zup-b2\""), 4u);
  // The legend's swatches outlined in the series' opaque colours.
  EXPECT_EQ(count_of(two, "stroke=\"#e0306f\""), 1u);
  EXPECT_EQ(count_of(two, "stroke=\"#18a874\""), 1u);
}

// ---------------------------------------------------------------------------------------------
// Heat map

TEST(HeatMap, CellSizeCentringAndNumbers) {
  const std::string small = draw_heat_map({{1, 2, 3}, {4, 5, 6}}, {"1", "2"}, {"1", "2", "3"}, "");
  EXPECT_TRUE(small.starts_with("<rect class=\"zup-hp\" x=\"202.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" "
                                "fill-opacity=\"0.25\"/><text class=\"zup-ht\" style=\"fill:#0c0b10;stroke:none\" x=\"237.0\" y=\"91.9\" "
                                "text-anchor=\"middle\" font-size=\"14\">1</text>"))
      << small;
  EXPECT_EQ(count_of(small, "zup-ht"), 6u);
  std::vector<std::vector<double>> big(40, std::vector<double>(40, 1.0));
  std::vector<std::string> labels;
  for (int i = 1; i <= 40; ++i) labels.push_back(numbered('r', i));
  const std::string large = draw_heat_map(big, labels, labels, "");
  EXPECT_EQ(count_of(large, "zup-ht"), 0u);
  EXPECT_EQ(count_of(large, "text-anchor=\"end\" font-size=\"8\""), 14u);
  EXPECT_TRUE(has(large, "font-size=\"8\">r1</text>"));
  EXPECT_TRUE(has(large, "font-size=\"8\">..</text>"));
  EXPECT_TRUE(has(large, "width=\"5.3\""));  // cells of 6.35, drawn one unit smaller
}

TEST(HeatMap, NumbersFitTheirCellsOrAreLeftOut) {
  // 14 columns: cells of 28.1, text of 0.32 x 28.1 = 9.0; "-0.123" in mono is 6 x 0.602 em,
  // 32.5 at that size, more than the 25.1 inside the cell, so it is written smaller.
  const std::vector<std::vector<double>> narrow(2, std::vector<double>(14, -0.123));
  const std::string fourteen = draw_heat_map(narrow, {}, {}, "");
  EXPECT_EQ(count_of(fourteen, ">-0.123</text>"), 28u);
  const size_t at = fourteen.find("font-size=\"");
  const double size = std::stod(fourteen.substr(at + 11));
  EXPECT_LT(size, 9.0);
  EXPECT_LE(text_width("-0.123", TextStyle{FigureFace::Mono, size}), 28.14 - 3);
  // 12 x 12 cells of 21.2: the number would have to shrink below 6, and is left out.
  const std::vector<std::vector<double>> small(12, std::vector<double>(12, -0.123));
  EXPECT_EQ(count_of(draw_heat_map(small, {}, {}, ""), "zup-ht"), 0u);
  EXPECT_EQ(count_of(draw_heat_map(std::vector<std::vector<double>>(12, std::vector<double>(12, 7)), {}, {}, ""), "zup-ht"),
            144u);
}

TEST(HeatMap, ShadesBySizeAndSign) {
  EXPECT_EQ(count_of(draw_heat_map({{0, 0}}, {}, {}, ""), "class=\"zup-hp\""), 2u);
  EXPECT_EQ(count_of(draw_heat_map({{0, 0}}, {}, {}, ""), "fill-opacity=\"0.12\""), 2u);
  const std::string signs = draw_heat_map({{-2, 4}}, {}, {}, "");
  EXPECT_TRUE(has(signs, "class=\"zup-hn\" x=\"237.0\" y=\"52.0\" width=\"69.0\" height=\"69.0\" fill-opacity=\"0.51\""))
      << signs;
  EXPECT_TRUE(has(signs, "fill-opacity=\"0.90\""));
  const std::string blank = draw_heat_map({{1, std::nan("")}}, {}, {}, "m");
  EXPECT_TRUE(has(blank, "<rect class=\"zup-f\" x=\"307.0\" y=\"52.0\" width=\"70.0\" height=\"70.0\"/>")) << blank;
  EXPECT_EQ(count_of(blank, "zup-ht"), 1u);
  EXPECT_TRUE(blank.starts_with("<text class=\"zup-mt\""));
}

// ---------------------------------------------------------------------------------------------
// Value figures

TEST(ValueFigures, NamedNumbersAsBars) {
  FigureContext ctx;
  ctx.outputs = {row("z", json_object({{"re", json_number("1")}, {"im", json_number("2")}})),
                 row("parts", json_object({{"alpha", json_number("1.5")}, {"beta", json_number("2")}, {"x", json_null()}}),
                     "m", "the parts")};
  auto fig = draw_named_number_bars(ctx, 2);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The parts, as computed");
  EXPECT_EQ(fig->caption, "The parts for your inputs: alpha 1.5, beta 2.");
  JsonObject many;
  for (int i = 0; i < 31; ++i) many.push_back({numbered('k', i), json_number("1")});
  ctx.outputs = {row("big", json_object(many))};
  EXPECT_FALSE(draw_named_number_bars(ctx, 1));
}

TEST(ValueFigures, SideBySideTakesTheLargestGroupOfOneUnit) {
  FigureContext ctx;
  ctx.outputs = {row("s1", json_number("1"), "s"), row("a", json_number("1"), "m", "length a"),
                 row("s2", json_number("2"), "s"), row("b", json_number("2"), "m"), row("n", json_number("3")),
                 row("c", json_number("3"), "m")};
  auto fig = draw_side_by_side(ctx, 2);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The computed values side by side");
  // A meaning that only repeats the name is left out.
  EXPECT_EQ(fig->caption, "Every answer of one unit for your inputs: a (length a) = 1; b = 2; c = 3.");
  EXPECT_TRUE(has(fig->body, "Value (m)"));
  ctx.outputs = {row("s1", json_number("1"), "s"), row("a", json_number("1"), "m"), row("s2", json_number("2"), "s"),
                 row("b", json_number("2"), "m")};
  EXPECT_TRUE(draw_side_by_side(ctx, 2)->caption.starts_with("Every answer of one unit for your inputs: s1"));
  ctx.outputs = {row("only", json_number("4"), "1", "the only value")};
  EXPECT_FALSE(draw_side_by_side(ctx, 2));
  EXPECT_EQ(draw_side_by_side(ctx, 1)->title, "The only value, as computed");
}

TEST(BarChart, OnALogarithmicAxisEveryBarStands) {
  // Without a zero to rise from, the smallest bar stands 6 % of the plot's 234 units (14)
  // before the room for the labels above the tallest is made: never a sliver.
  const std::vector<std::vector<std::optional<double>>> cases = {
      {3.0856775814913e13, 206264.806247, 3.26156377717, 1.0}, {1, 20000}, {0.001, 1e6, 30}, {5e-20, 3, 2e30}};
  static const std::regex bar(R"re(<rect class="zup-b" x="[^"]*" y="[^"]*" width="[^"]*" height="([^"]*)"/>)re");
  for (const auto& values : cases) {
    const std::string body = bars(values);
    double lowest = 1e9;
    size_t n = 0;
    for (std::sregex_iterator it(body.begin(), body.end(), bar), end; it != end; ++it, ++n)
      lowest = std::min(lowest, std::stod((*it)[1].str()));
    EXPECT_EQ(n, values.size()) << body;
    EXPECT_GE(lowest, 10.0) << body;
  }
}

}  // namespace
}  // namespace zu
