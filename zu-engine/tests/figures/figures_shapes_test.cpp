// Figures of networks, points and vectors in the plane, complex roots and list entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/figures.h"
#include "figures_test_pack.h"
#include "figures_test_support.h"

namespace zu::testing {
namespace {

JsonValue n(double x) { return json_number_f64(x); }
JsonValue s(const char* text) { return json_string(text); }
JsonValue list(std::vector<double> xs) {
  JsonArray items;
  for (double x : xs) items.push_back(n(x));
  return json_array(items);
}
JsonValue complex_value(double re, double im) { return json_object({{"re", n(re)}, {"im", n(im)}}); }

// Builds a path: chain(2) gives "n0-n1, n1-n2", so the number of nodes is one more than the number
// of edges. The weight is appended as it stands, so a caller must put the space in front of it, as
// in " 1".
std::string chain(size_t edges, const char* weight = "") {
  std::string out;
  for (size_t i = 0; i < edges; ++i) {
    if (i > 0) out += ", ";
    out += 'n';
    out += std::to_string(i);
    out += "-n";
    out += std::to_string(i + 1);
    out += weight;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Network

TEST_F(FigurePackTest, NetworkFromTheRequest) {
  FigureContext ctx = context("network_case", {{"edges", txt("A-A")}, {"start", txt("A")}});
  // With the answer rows gone, the edges can come from the inputs alone and no node counts as
  // named by the answer.
  ctx.outputs.clear();
  auto loop = draw_network(ctx);
  ASSERT_TRUE(loop);
  // Both ends of A-A are the one node, so the edge is a line of no length and the title counts 1
  // node.
  EXPECT_TRUE(has(loop->body, "<line class=\"zup-k\" x1=\"300.0\" y1=\"56.0\" x2=\"300.0\" y2=\"56.0\"/>")) << loop->body;
  EXPECT_EQ(loop->title, "The network of edges (1 nodes, 1 edges)");
  EXPECT_EQ(loop->caption, "The 1 edges as given, drawn with the nodes on a circle.");

  // The first 60 rounds fill sixty with "A-B, " each, so adding a last "A-B" makes 61 edges.
  // Repeated edges count one by one against the limit, although they join the same two nodes.
  std::string sixty, sixty_one;
  for (int i = 0; i < 61; ++i) (i < 60 ? sixty : sixty_one) += "A-B, ";
  ctx.inputs[0].value = GivenValue::text(sixty + "A-B");
  EXPECT_FALSE(draw_network(ctx));
  // Dropping the last two characters removes the trailing comma and space, which leaves exactly 60
  // edges, the largest number drawn.
  ctx.inputs[0].value = GivenValue::text(sixty.substr(0, sixty.size() - 2));
  EXPECT_TRUE(draw_network(ctx));
  // 32 edges are well within the edge limit, so it is the 33 nodes that are refused. The weighted
  // chain of 31 edges in the next test has 32 nodes and is drawn.
  ctx.inputs[0].value = GivenValue::text(chain(32));  // 33 nodes
  EXPECT_FALSE(draw_network(ctx));
}

TEST_F(FigurePackTest, NetworkNodeSizesLabelsAndWeights) {
  FigureContext ctx = context("network_case", {{"edges", txt("Alpha-Node 2")}, {"start", txt("Node")}});
  ctx.outputs.clear();
  auto named = draw_network(ctx);
  ASSERT_TRUE(named);
  // A name wider than its node is written whole, smaller: "Alpha" is 6593 units of DejaVu Sans
  // Bold, 41.85 at 13; the node is 26 across, and 24 of room give 7.45, written 7.4.
  EXPECT_TRUE(has(named->body, "font-size:7.4px\" x=\"")) << named->body;
  EXPECT_TRUE(has(named->body, ">Alpha</text>"));
  EXPECT_TRUE(has(named->body, ">Node</text>"));
  // The two nodes face each other across the circle, so the edge runs down x 300 and its weight is
  // written 4 to the right of it.
  EXPECT_TRUE(has(named->body, "<text class=\"zup-vt\" x=\"304.0\" y=\"161.0\" text-anchor=\"middle\">2</text>"))
      << named->body;
  EXPECT_TRUE(named->caption.starts_with("The 1 edges as given (weights written on them), drawn"));
  // The ring comes from matching the text of start with a node's name; Alpha is named by no other
  // input and stays plain.
  EXPECT_TRUE(has(named->caption, " Ringed: nodes named in the inputs (Node)."));

  // 15 edges make 16 nodes, the most that are drawn at radius 13; one node more and they all
  // shrink to 9.
  ctx.inputs = {{"edges", txt(chain(15).c_str())}, {"start", txt("n0")}};
  auto sixteen = draw_network(ctx);
  ASSERT_TRUE(sixteen);
  EXPECT_EQ(testing::count_of(sixteen->body, "r=\"13\""), 16u);
  // The ring around n0 is 5 wider than its node: 13 + 5 = 18 here, and 9 + 5 = 14 for seventeen
  // nodes.
  EXPECT_TRUE(has(sixteen->body, "r=\"18.0\""));
  ctx.inputs = {{"edges", txt(chain(16).c_str())}, {"start", txt("n0")}};
  auto seventeen = draw_network(ctx);
  ASSERT_TRUE(seventeen);
  EXPECT_EQ(testing::count_of(seventeen->body, "r=\"9\""), 17u);
  EXPECT_TRUE(has(seventeen->body, "r=\"14.0\""));
  // Thirty weighted edges are written on, thirty-one are not (the caption still says so).
  ctx.inputs = {{"edges", txt(chain(30, " 1").c_str())}, {"start", txt("x")}};
  // The start "x" names no node of the chain, and each written weight is one zup-vt text, so the
  // count is the number of weights.
  EXPECT_EQ(testing::count_of(draw_network(ctx)->body, "zup-vt"), 30u);
  // The 31 edges join 32 nodes, which is still drawn, so the missing weights come from the edge
  // count and not from a refused figure.
  ctx.inputs = {{"edges", txt(chain(31, " 1").c_str())}, {"start", txt("x")}};
  auto many = draw_network(ctx);
  EXPECT_EQ(testing::count_of(many->body, "zup-vt"), 0u);
  EXPECT_TRUE(has(many->caption, "(weights written on them)"));
}

TEST_F(FigurePackTest, NetworkNodesNamedByTheAnswerAndTheInputs) {
  FigureContext ctx = context("network_case", {{"edges", txt("A-B, B-C")}, {"start", txt("A, C")}});
  // Two answers name the same node. The caption lists a name for each answer that gives it,
  // without merging them, hence "(A, A)".
  ctx.outputs = {row("best_node", s("A")), row("nearest", s("A"))};
  auto twice = draw_network(ctx);
  ASSERT_TRUE(twice);
  EXPECT_TRUE(has(twice->caption, " Filled: nodes named by the answer (A, A)."));
  EXPECT_TRUE(has(twice->caption, " Ringed: nodes named in the inputs (A, C)."));
  // A list of names counts as naming nodes while it leaves some out: two of the three are filled
  // here, but a list of all three fills none.
  ctx.outputs = {row("path", json_array({s("A"), s("B")}))};
  EXPECT_TRUE(has(draw_network(ctx)->caption, " Filled: nodes named by the answer (A, B)."));
  ctx.outputs = {row("path", json_array({s("A"), s("B"), s("C")}))};
  EXPECT_FALSE(has(draw_network(ctx)->caption, "Filled"));
  // A list of numbers with one entry for each of the three nodes is read as a value per node and
  // written under them, with the row's name in the caption.
  ctx.outputs = {row("level", list({0.5, 1.25, 2}))};
  auto values = draw_network(ctx);
  EXPECT_TRUE(has(values->body, ">1.25</text>"));
  EXPECT_TRUE(values->caption.ends_with(" Under each node: its level."));
}

// Covers edges that come from the answer when there are no inputs, and then nodes placed by a
// matrix of coordinates with the circle as fallback.
TEST(Network, FromTheAnswerAndAtCoordinates) {
  FigureContext ctx;
  // An edge may be a pair of texts or a pair of numbers; both forms are mixed here, and the number
  // 3 still gets its label.
  ctx.outputs = {row("edges", json_array({json_array({s("1"), s("2")}), json_array({json_number("2"), json_number("3")})}))};
  auto fig = draw_network(ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The computed edges as a graph");
  EXPECT_TRUE(has(fig->body, ">3</text>"));
  // A computed list of 61 edges is cut to its first 60 and drawn, unlike a typed list of 61, which
  // is refused.
  JsonArray pairs(61, json_array({s("a"), s("b")}));
  ctx.outputs = {row("edge_list", json_array(pairs))};
  EXPECT_TRUE(draw_network(ctx)->caption.starts_with("The 60 edges as given"));
  // An entry with a single end is no edge, and with no edge left there is no figure.
  ctx.outputs = {row("edges", json_array({json_array({s("a")})}))};
  EXPECT_FALSE(draw_network(ctx));

  InputSpec edges_spec;
  edges_spec.symbol = "E";
  edges_spec.kind = "number";
  edges_spec.type = "edges";
  // Copied before its own symbol and type are set, so the matrix keeps the kind "number" of the
  // edges spec.
  InputSpec matrix_spec = edges_spec;
  matrix_spec.symbol = "P";
  matrix_spec.type = "matrix";
  DeclaredInput e, p;
  e.symbol = "E";
  e.type = "edges";
  // The declared input keeps a pointer to the spec, so both specs must live as long as the context
  // that uses them.
  e.spec = &edges_spec;
  p.symbol = "P";
  p.type = "matrix";
  p.spec = &matrix_spec;
  FigureContext at;
  at.declared = {e, p};
  // Node names are row numbers of P counted from 0: node 0 sits at (0, 0), node 1 at (2, 0), and
  // "+2" is read as 2 and sits at (2, 2).
  at.inputs = {{"E", GivenValue::text("0-1, 1-+2")}, {"P", GivenValue::text("0 0; 2 0; 2 2")}};
  auto placed = draw_network(at);
  ASSERT_TRUE(placed);
  EXPECT_TRUE(has(placed->caption, "drawn at the given coordinates.")) << placed->caption;
  // The name x is no row number, so one such node sends the whole network back to the circle.
  at.inputs[0].value = GivenValue::text("0-1, 1-x");
  auto circle = draw_network(at);
  ASSERT_TRUE(circle);
  EXPECT_TRUE(has(circle->caption, "with the nodes on a circle"));
  // Both nodes lie on (1, 1), so the coordinates have no extent to scale by; the nodes must still
  // land on a finite place, the middle of the drawing.
  at.inputs = {{"E", GivenValue::text("0-1")}, {"P", GivenValue::text("1 1; 1 1")}};
  auto same = draw_network(at);
  ASSERT_TRUE(same);
  EXPECT_TRUE(has(same->body, "cx=\"300.0\" cy=\"161.0\"")) << same->body;
}

// ---------------------------------------------------------------------------------------------
// Plane points

TEST_F(FigurePackTest, PlanePointsNeedThreeToFourHundredRowsOfTwo) {
  // With w = (1, -1) and b = 0.5 the line is x - y + 0.5 = 0. It passes between the points: (0, 0)
  // gives 0.5, (1, 2) gives -0.5 and (3, 1) gives 2.5.
  FigureContext ctx = context("plane_case", {{"X", txt("0 0; 1 2; 3 1")}, {"w", txt("1, -1")}, {"b", txt("0.5")}});
  auto fig = draw_plane_points(ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The points of X in the plane");
  EXPECT_TRUE(has(fig->body, "<line class=\"zup-c4\" stroke-dasharray=\"6 4\""));
  EXPECT_TRUE(has(fig->caption, " Line: where w.x + b = 0."));
  ctx.inputs[0].value = txt("0 0; 1 2");
  EXPECT_FALSE(draw_plane_points(ctx));
  // The row already there and the 400 added make 401, one above the limit.
  std::string rows = "0 0";
  for (int i = 0; i < 400; ++i) rows += "; 1 1";
  ctx.inputs[0].value = GivenValue::text(rows);
  EXPECT_FALSE(draw_plane_points(ctx));
}

TEST_F(FigurePackTest, PlanePointsColoursSquaresStarsAndLine) {
  FigureContext ctx = context("plane_case", {{"X", txt("0 0; 1 2; 3 1")}, {"w", txt("0, 0")}, {"b", txt("0.5")},
                                             {"p", txt("1, 1")}, {"Y", txt("5 5; 6 6")}});
  // One label per row of X, in the same number, is what lets the points be coloured: three
  // different labels take three classes and three legend entries.
  ctx.outputs = {row("side", json_array({s("a"), s("b"), s("c")}))};
  auto fig = draw_plane_points(ctx);
  ASSERT_TRUE(fig);
  for (const char* cls : {"zup-d\" cx", "zup-d2\" cx", "zup-d3\" cx"}) EXPECT_TRUE(has(fig->body, cls)) << cls;
  EXPECT_EQ(testing::count_of(fig->body, "class=\"zup-lt\""), 3u);
  EXPECT_TRUE(has(fig->body, ">side a</text>"));
  EXPECT_FALSE(has(fig->body, "stroke-dasharray"));  // w = (0, 0) draws no line
  EXPECT_EQ(fig->caption,
            "The 3 rows of X as points (first column across, second up), coloured by side. Squares: Y (2 points). "
            "Star: p = (1, 1). Line: where w.x + b = 0.");
  // A b that is no number leaves the line without an equation, so the caption drops it while the
  // points are still drawn.
  ctx.inputs[2].value = txt("abc");
  EXPECT_FALSE(has(draw_plane_points(ctx)->caption, "Line:"));
  ctx.inputs[0].value = txt("0 0; 1 1; 2 2; 3 3; 4 4");
  // Five labels are more than the colours can tell apart: two points share the first class, and
  // the legend is left out altogether.
  ctx.outputs = {row("side", json_array({s("a"), s("b"), s("c"), s("d"), s("e")}))};
  auto five = draw_plane_points(ctx);
  EXPECT_EQ(testing::count_of(five->body, "<circle class=\"zup-d\""), 2u);
  EXPECT_EQ(testing::count_of(five->body, "class=\"zup-lt\""), 0u);
}

TEST_F(FigurePackTest, PlaneVectorsFromTheOrigin) {
  FigureContext ctx = context("plane_case", {{"X", txt("0 0; 1 2; 3 1")}, {"w", txt("1, 0")}, {"b", txt("0")}});
  // The inputs are replaced so that no matrix X is left to give rows of points; the figure then
  // falls to the vectors of two entries.
  ctx.inputs = {{"p", txt("1, 0")}};
  ctx.outputs = {row("v", list({0, 2}))};
  auto fig = draw_plane_points(ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The vectors in the plane");
  EXPECT_TRUE(has(fig->body, "<line class=\"zup-c4\""));
  EXPECT_TRUE(has(fig->body, "<circle class=\"zup-d4\""));
  EXPECT_TRUE(has(fig->body, "<line class=\"zup-c2\""));
  EXPECT_EQ(fig->caption, "Each vector drawn from the origin: p = (1, 0), v = (0, 2) (answers drawn bold).");
  ctx.outputs = {row("v", list({0, 2})), row("zero", list({0, 0}))};
  EXPECT_TRUE(draw_plane_points(ctx)->caption.ends_with(" Zero (not drawn): zero."));
  // The input p = (1, 0) is still there, but an answer with nothing but a zero vector gives no
  // figure.
  ctx.outputs = {row("zero", list({0, 0}))};
  EXPECT_FALSE(draw_plane_points(ctx));
  // Only vectors of the first answer vector's unit.
  ctx.inputs = {{"q", txt("1, 0")}, {"p", txt("3, 3")}};
  // v1 comes first and sets the unit m, so v2, which is in s, is left out.
  ctx.outputs = {row("v1", list({1, 1}), "m"), row("v2", list({2, 2}), "s")};
  EXPECT_EQ(draw_plane_points(ctx)->caption, "Each vector drawn from the origin: q = (1, 0), v1 = (1, 1) (answers drawn bold).");
}

TEST_F(FigurePackTest, PlaneGivesWayToTheNetwork) {
  FigureContext ctx = context("plane_case", {{"X", txt("0 0; 1 2; 3 1")}, {"w", txt("1, 0")}, {"b", txt("0")}});
  DeclaredInput edges;
  edges.symbol = "E";
  edges.type = "edges";
  ctx.declared.push_back(edges);
  // The same X with w and b draws points in the tests above; the edges input beside it is what
  // makes this figure step back.
  ctx.inputs.push_back({"E", txt("A-B")});
  EXPECT_FALSE(draw_plane_points(ctx));
}

// ---------------------------------------------------------------------------------------------
// Complex roots

TEST_F(FigurePackTest, ComplexRootsSampleCounts) {
  FigureContext ctx = context("roots_case", {{"b", txt("1")}, {"c", txt("2")}});
  // The second variable input is c, after b. It is copied, so the pointer passed to the drawing
  // stays valid whatever becomes of the returned list.
  const VariableInput c = variable_inputs_of(ctx)[1];
  struct Case {
    uint64_t left;
    size_t count;
  };
  // The counts fit three tenths of the samples left, rounded down and held between 9 and 31, then
  // no more than are left but at least 2. So 40 gives 12, 103 gives 30, 104 gives 31, 20 is raised
  // to 9, and 3 stays 3.
  for (const Case k : {Case{1, 2}, Case{3, 3}, Case{10, 9}, Case{20, 9}, Case{40, 12}, Case{103, 30}, Case{104, 31},
                       Case{300, 31}}) {
    FigureSampler sampler_k = sampler("roots_case", k.left);
    // The cap must be what limits the samples here, not the step budget; otherwise the expected
    // count would belong to another number.
    ASSERT_EQ(samples_left(sampler_k), k.left);
    // The model's record of calls outlives each round, so it is emptied to count this drawing's
    // solves alone.
    model_.calls.clear();
    auto fig = draw_complex_roots(sampler_k, ctx, &c);
    ASSERT_TRUE(fig);
    // With 1 sample left two values are wanted but the sampler admits one solve, hence the
    // minimum; the figure is drawn all the same.
    EXPECT_EQ(uint64_t(calls("roots_case")), std::min<uint64_t>(sweep_sample_values(c, k.count).size(), k.left))
        << k.left;
  }
}

TEST_F(FigurePackTest, ComplexRootsTitlesAndTracks) {
  FigureContext ctx = context("roots_case", {{"b", txt("1")}, {"c", txt("2")}});
  const VariableInput c = variable_inputs_of(ctx)[1];
  FigureSampler sampled = sampler("roots_case");
  auto fig = draw_complex_roots(sampled, ctx, &c);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The roots in the complex plane as c varies");
  // The roots as the answer shows them; the range at the figure's 4 digits.
  // z^2 + z + 2 = 0: z = -1/2 +- i sqrt(7)/2, and sqrt(7)/2 = 1.32287565553 at 12 digits.
  EXPECT_EQ(fig->caption, "Your inputs give z1 = -0.5 + 1.32287565553i, z2 = -0.5 - 1.32287565553i. The lines trace "
                          "each root as c runs from 0.5 to 3.5 (the other inputs as entered).");
  // Each of the two roots has a track of its own, in a class of its own.
  EXPECT_TRUE(has(fig->body, "<path class=\"zup-c\""));
  EXPECT_TRUE(has(fig->body, "<path class=\"zup-c2\""));
  // The body is a fragment, so it is put inside an svg element before it is checked as a document.
  EXPECT_EQ(testing::figure_document_problem("<svg width=\"520\" height=\"340\" viewBox=\"0 0 520 340\">" +
                                              fig->body.substr(0) + "</svg>"),
            "");
}

TEST(ComplexRoots, RootsCircleAndLabels) {
  FigureContext ctx;
  // A default sampler is enough: the null variable input means that no track is sampled, and the
  // roots come from the answer rows alone.
  FigureSampler unused;
  EXPECT_FALSE(draw_complex_roots(unused, ctx, nullptr));
  // Five roots are given and the caption names the first four.
  for (const char* name : {"a", "b", "c", "d", "e"}) ctx.outputs.push_back(row(name, complex_value(1, 1)));
  auto five = draw_complex_roots(unused, ctx, nullptr);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->title, "The roots in the complex plane");
  EXPECT_EQ(five->caption, "Your inputs give a = 1 + 1i, b = 1 + 1i, c = 1 + 1i, d = 1 + 1i.");
  // The value 1 is the same in both cases, so it is the row's wording that decides: "the Radius"
  // brings no unit circle, "spectral radius" does.
  ctx.outputs = {row("z", complex_value(1, 0)), row("r", n(1), "", "the Radius")};
  EXPECT_FALSE(has(draw_complex_roots(unused, ctx, nullptr)->caption, "Dashed"));
  ctx.outputs = {row("z", complex_value(1, 0)), row("r", n(1), "", "spectral radius")};
  auto circle = draw_complex_roots(unused, ctx, nullptr);
  EXPECT_TRUE(circle->caption.ends_with(" Dashed: the unit circle."));
  EXPECT_TRUE(has(circle->body, "<circle class=\"zup-c4\" stroke-dasharray=\"5 4\""));
  // Three roots on one point would have their labels on top of each other, so each later label
  // moves down by 16: 153, 169, 185.
  ctx.outputs = {row("z1", complex_value(0, 0)), row("z2", complex_value(0, 0)), row("z3", complex_value(0, 0))};
  auto stacked = draw_complex_roots(unused, ctx, nullptr);
  EXPECT_TRUE(has(stacked->body, "x=\"309.0\" y=\"153.0\">z1 = 0 + 0i</text>")) << stacked->body;
  EXPECT_TRUE(has(stacked->body, "x=\"309.0\" y=\"169.0\">z2 = 0 + 0i</text>"));
  EXPECT_TRUE(has(stacked->body, "x=\"309.0\" y=\"185.0\">z3 = 0 + 0i</text>"));
}

// ---------------------------------------------------------------------------------------------
// Entries

TEST(EntriesPlot, AgainstARisingList) {
  FigureContext ctx;
  // The first list rises strictly and has four entries, so it serves as the axis for the second.
  ctx.outputs = {row("time", list({1, 2, 3, 4})), row("level", list({0.5, 1.5, 2.5, 3.5}))};
  auto fig = draw_entries_plot(ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "Level against time");
  EXPECT_EQ(fig->caption, "The computed level plotted against time (4 points, from your inputs).");
  EXPECT_EQ(testing::count_of(fig->body, "<circle class=\"zup-d\""), 4u);
  EXPECT_TRUE(has(fig->body, ">Time</text>"));
  // Three points are too few for a curve; a title that starts with "The computed" shows the
  // fallback to plotting every entry.
  ctx.outputs = {row("time", list({1, 2, 3})), row("level", list({0.5, 1.5, 2.5}))};
  EXPECT_TRUE(draw_entries_plot(ctx)->title.starts_with("The computed"));
  // The repeated 2 breaks the strict rise, so time can't be the axis.
  ctx.outputs = {row("time", list({1, 2, 2, 3})), row("level", list({0.5, 1.5, 2.5, 3.5}))};
  EXPECT_TRUE(draw_entries_plot(ctx)->title.starts_with("The computed"));
  // Here time does rise, but the second list holds whole numbers throughout, unlike the halves of
  // level, and the fallback is taken.
  ctx.outputs = {row("time", list({1, 2, 3, 4})), row("count", list({5, 6, 7, 8}))};
  EXPECT_TRUE(draw_entries_plot(ctx)->title.starts_with("The computed"));
  auto stems = [](size_t points) {
    std::vector<double> xs, ys;
    for (size_t i = 0; i < points; ++i) {
      xs.push_back(double(i));
      // The added 0.5 keeps y off whole numbers, as in the level list that is plotted against
      // time.
      ys.push_back(double(i) + 0.5);
    }
    FigureContext c;
    c.outputs = {row("x", list(xs)), row("y", list(ys))};
    return draw_entries_plot(c)->body;
  };
  // Stems share their class with the grid lines, so both kinds of grid line are subtracted from
  // the total.
  auto stem_count = [](const std::string& body) {
    // Grid lines run from y 44 (across) or from x 96 (along); stems from the zero line.
    return testing::count_of(body, "<line class=\"zup-g\"") - testing::count_of(body, "y1=\"44\"") -
           testing::count_of(body, "<line class=\"zup-g\" x1=\"96\"");
  };
  EXPECT_EQ(stem_count(stems(40)), 40u);
  EXPECT_EQ(stem_count(stems(41)), 0u);
  // Markers are thinned on long lists: 400 points leave 200 circles.
  EXPECT_EQ(testing::count_of(stems(400), "<circle"), 200u);
}

TEST(EntriesPlot, EveryEntryAsBarsOrLines) {
  auto entries = [](size_t count, std::string unit = "") {
    // Equal entries in a single row can't form a rising axis, so every call goes to the plot of
    // every entry.
    std::vector<double> xs(count, 1.0);
    FigureContext c;
    c.outputs = {row("v", list(xs), unit)};
    return *draw_entries_plot(c);
  };
  // 40 entries are the most drawn as bars; from 41 on they become one line.
  EXPECT_EQ(testing::count_of(entries(40).body, "<rect class=\"zup-b\""), 40u);
  EXPECT_TRUE(has(entries(41).body, "<path class=\"zup-c\""));
  // Up to eight entries are written out in the caption; with nine, the last is folded into "and 1
  // more".
  EXPECT_EQ(entries(8).caption, "Every entry of v as computed for your inputs (8 entries: 1, 1, 1, 1, 1, 1, 1, 1).");
  EXPECT_TRUE(entries(9).caption.ends_with("1, 1 and 1 more).")) << entries(9).caption;
  FigureContext two;
  // Both number lists are in m, so they share one axis with that unit, and the text list of the
  // same length labels the entries.
  two.outputs = {row("flux_a", list({1, 2}), "m"), row("flux_b", list({3, 4}), "m"),
                 row("names", json_array({s("abcdefghijkl"), s("b")}))};
  auto fig = draw_entries_plot(two);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "The computed flux_a, flux_b");
  EXPECT_TRUE(has(fig->body, ">Value (m)</text>"));
  EXPECT_TRUE(has(fig->body, ">abcdefghijkl</text>"));
  EXPECT_EQ(fig->caption, "Every entry of flux_a, flux_b as computed for your inputs (2 entries, flux_a first: 1, 2).");
  FigureContext none;
  // Neither row can be plotted: one has a single entry, and the null in the other keeps it from
  // being a list of numbers.
  none.outputs = {row("one", list({1})), row("mixed", json_array({n(1), json_null()}))};
  EXPECT_FALSE(draw_entries_plot(none));
}

TEST(MatrixFromJson, RectangularFiniteNumbersOnly) {
  EXPECT_TRUE(matrix_from_json(json_array({list({1, 2}), list({3, 4})})));
  EXPECT_FALSE(matrix_from_json(json_array({})));
  // Rows of different lengths are refused, and so, below, is a row without columns.
  EXPECT_FALSE(matrix_from_json(json_array({list({1}), list({2, 3})})));
  EXPECT_FALSE(matrix_from_json(json_array({json_array({})})));
  // The size limit holds in both directions: first 41 rows of one column, then one row of 41
  // columns.
  EXPECT_FALSE(matrix_from_json(json_array(JsonArray(41, list({1})))));
  EXPECT_FALSE(matrix_from_json(json_array({list(std::vector<double>(41, 1.0))})));
  // A text that looks like a number is not converted; one such entry refuses the whole matrix.
  EXPECT_FALSE(matrix_from_json(json_array({json_array({n(1), s("2")})})));
}

}  // namespace
}  // namespace zu::testing
