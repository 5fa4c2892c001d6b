// Truth tables (assignment lists and formulas), their bodies and helpers, and the genotype
// figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/figures.h"
#include "figures_test_pack.h"
#include "figures_test_support.h"

namespace zu::testing {
namespace {

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Assignment lists

TEST_F(FigurePackTest, AssignmentRowsAreWrittenBackAsTheUserWroteThem) {
  FigureContext ctx = context("truth_case", {{"assign", txt("a = 1, b = 0")}});
  FigureSampler s = sampler("truth_case");
  // Emptied so that the exact comparison after the draw sees just the calls the draw makes.
  model_.seen.clear();
  auto fig = draw_truth_table(s, ctx);
  ASSERT_TRUE(fig);
  // Three calls serve four rows: the row a = 1, b = 0 is the user's own input, whose answer is
  // already at hand, so it is not computed again. The other rows come in counting order 00, 01, 11
  // and keep the user's spacing and separators.
  EXPECT_EQ(model_.seen["truth_case:assign"], (Texts{"a = 0, b = 0", "a = 0, b = 1", "a = 1, b = 1"}));
  EXPECT_EQ(fig->title, "Truth table: out for every value of a, b");
  EXPECT_EQ(fig->caption, "The result of a and not b for each of the 4 assignments of 0 and 1 to a, b, each computed with "
                          "that assignment as assign and your other inputs as entered; 1 of 4 give a nonzero value. "
                          "Ringed row: your assign (a = 1, b = 0) gives out = 1.");
  // One ring rectangle, around the user's row.
  EXPECT_EQ(count_of(fig->body, "zup-k"), 1u);

  // Values are flipped in the spelling they came in: TRUE pairs with FALSE and t with f, while the
  // colons and semicolon stay. The user's row is now the last one (1, 1), so that is the row
  // missing from the calls.
  FigureContext cased = context("truth_case", {{"assign", txt("P: TRUE; q: t")}});
  FigureSampler s2 = sampler("truth_case");
  model_.seen.clear();
  ASSERT_TRUE(draw_truth_table(s2, cased));
  EXPECT_EQ(model_.seen["truth_case:assign"], (Texts{"P: FALSE; q: f", "P: FALSE; q: t", "P: TRUE; q: f"}));
}

TEST_F(FigurePackTest, FiveAssignmentsMakeAKarnaughMap) {
  FigureContext ctx = context("truth_case", {{"assign", txt("a=1,b=0,c=1,d=0,e=1")}});
  FigureSampler s = sampler("truth_case");
  auto fig = draw_truth_table(s, ctx);
  ASSERT_TRUE(fig);
  EXPECT_TRUE(has(fig->caption, "to a, b, c, d, e (cells ordered as a Karnaugh map), each computed")) << fig->caption;
  EXPECT_TRUE(has(fig->caption, "Ringed cell: your assign"));
  // A three-digit code heads a column of the map: with five variables, two pick the row and three
  // the column.
  EXPECT_TRUE(has(fig->body, ">000</text>"));
}

TEST_F(FigurePackTest, AssignmentTablesThatCannotBeDrawn) {
  FigureContext seven = context("truth_case", {{"assign", txt("a=1,b=0,c=1,d=0,e=1,f=0")}});
  // The seventh variable is put in after the context is built from a six-variable list, so the
  // refusal comes from drawing and not from building the context.
  seven.inputs[0].value = txt("a=1,b=0,c=1,d=0,e=1,f=0,g=1");
  FigureSampler s = sampler("truth_case");
  model_.calls.clear();
  EXPECT_FALSE(draw_truth_table(s, seven));  // no assignment list and no formula either
  EXPECT_EQ(calls("truth_case"), 0);
  FigureContext four = context("truth_case", {{"assign", txt("a=1,b=0,c=1,d=0")}});
  // Four variables make 16 rows, and the user's own row needs no call, so 15 samples are the exact
  // need. With 14 the draw must give up before spending any, which the zero count checks; a
  // half-filled table is not an outcome.
  FigureSampler short_of_one = sampler("truth_case", 14);
  EXPECT_FALSE(draw_truth_table(short_of_one, four));
  EXPECT_EQ(short_of_one.samples, 0u);
  FigureSampler enough = sampler("truth_case", 15);
  EXPECT_TRUE(draw_truth_table(enough, four));
}

// ---------------------------------------------------------------------------------------------
// Formulas

TEST_F(FigurePackTest, OneFormulaThatMattersGetsOneColumn) {
  FigureContext ctx = context("formula_case", {{"f", txt("a & !b | c")}});
  FigureSampler s = sampler("formula_case");
  auto fig = draw_truth_table(s, ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "Truth table of f over a, b, c");
  // The count by hand: c = 1 makes four rows true, and a = 1, b = 0, c = 0 adds a fifth. The
  // ringed row is the witness found in the answer's outputs, not an input of the user.
  EXPECT_EQ(fig->caption, "Every assignment of true (1) and false (0) to a, b, c (8 rows), each computed with the variables "
                          "of f replaced by those values. Column f: the formula's value in that row; 5 of 8 rows make it "
                          "true. Ringed: witness (a = 0, b = 0, c = 1).");
  EXPECT_EQ(s.samples, 2u + 8u);  // the constant, the relevance test, one per row
}

TEST_F(FigurePackTest, TwoFormulasAndTheAnswerColumn) {
  FigureContext ctx = context("formula_case", {{"f", txt("a | b")}, {"g", txt("!a | c")}});
  FigureSampler s = sampler("formula_case");
  auto fig = draw_truth_table(s, ctx);
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "Truth table of f and g over a, b, c");
  // The answer column needs both formulas true in the row. With a = 0 that takes b = 1 (c free,
  // two rows), with a = 1 it takes c = 1 (b free, two rows), hence 4 of 8.
  EXPECT_TRUE(has(fig->caption, "with the variables of f and g replaced by those values. Columns f, g: each formula's value "
                                "in that row; column sat (satisfiable): the answer for that row's values alone; 4 of 8 rows "
                                "give true."))
      << fig->caption;
  // Here g gets no column, yet its variables c and d still count towards the table, which is why
  // there are 16 rows and not 4. The answer column stays beside the single formula column.
  FigureContext ignored = context("formula2_case", {{"f", txt("a | b")}, {"g", txt("c & d")}});
  FigureSampler s2 = sampler("formula2_case");
  auto one = draw_truth_table(s2, ignored);
  ASSERT_TRUE(one);
  EXPECT_TRUE(has(one->caption, "(16 rows)"));
  EXPECT_TRUE(has(one->caption, " Columns f: each formula's value in that row; column sat (satisfiable)")) << one->caption;
  EXPECT_FALSE(has(one->body, ">g</text>"));
}

TEST_F(FigurePackTest, RingedRowFromAnAnswerObject) {
  FigureContext ctx = context("formula_case", {{"f", txt("a & !b | c")}});
  // Puts a new witness into the shared context, replacing the one before, and draws with a fresh
  // sampler so that no call eats into the samples of the next. The figure is dereferenced
  // unchecked, so a witness that cannot be ringed must still leave a table.
  auto ring = [&](JsonValue witness) {
    ctx.outputs[1].value = std::move(witness);
    FigureSampler s = sampler("formula_case");
    return draw_truth_table(s, ctx)->caption;
  };
  // True and the number 1 both read as 1, and b, absent from the object, is taken as 0.
  EXPECT_TRUE(ring(json_object({{"a", json_bool(true)}, {"c", json_number("1")}})).ends_with(" Ringed: witness (a = 1, b = 0, c = 1)."));
  // A name that is no variable of the formula drops the ring altogether, though a alone could have
  // been read.
  EXPECT_FALSE(has(ring(json_object({{"a", json_bool(true)}, {"z", json_bool(true)}})), "Ringed"));
  // Naming a twice also drops the ring, even with equal values.
  EXPECT_FALSE(has(ring(json_object({{"a", json_bool(true)}, {"b", json_bool(true)}, {"c", json_bool(true)},
                                     {"a", json_bool(true)}})),
                   "Ringed"));
}

TEST_F(FigurePackTest, FormulasTakeTheWordsTheCapabilityReads) {
  model_.formula_words_only = true;
  FigureContext ctx = context("formula_case", {{"f", txt("a & b")}});
  FigureSampler s = sampler("formula_case");
  model_.seen.clear();
  ASSERT_TRUE(draw_truth_table(s, ctx));
  const Texts& seen = model_.seen["formula_case:f"];
  // Guards the four indexed reads below.
  ASSERT_GE(seen.size(), 4u);
  // The constant is tried as 1 first and then as true, and the spelling that works is used from
  // there on: false is the relevance test, and false & false the first row of the table.
  EXPECT_EQ(seen[0], "1");
  EXPECT_EQ(seen[1], "true");
  EXPECT_EQ(seen[2], "false");
  EXPECT_EQ(seen[3], "false & false");
}

TEST_F(FigurePackTest, SevenVariablesGiveNoTable) {
  FigureContext ctx = context("formula_case", {{"f", txt("a & b")}});
  ctx.inputs[0].value = txt("a & b & c & d & e & f");
  // Neither formula alone has more than six variables; together they have a to g, seven. The limit
  // applies to the union and is checked before any sample is spent.
  ctx.inputs.push_back({"g", txt("g | a")});
  FigureSampler s = sampler("formula_case");
  EXPECT_FALSE(draw_truth_table(s, ctx));
  EXPECT_EQ(s.samples, 0u);
}

// ---------------------------------------------------------------------------------------------
// Bodies and helpers

TEST(TruthGrid, LayoutOfOneVariable) {
  // Two columns of 72 run from x = 188 to 332 and meet at 260, so the heading a is centred at 224.
  // Lines are 24 high: the heading starts at 148, row 0 at 172 and row 1 at 196.
  const std::string body = draw_truth_grid({"a"}, {{"out", {0.0, 2.5}}}, 1, "");
  EXPECT_TRUE(body.starts_with("<text class=\"zup-bt\" x=\"224.0\" y=\"165.3\" text-anchor=\"middle\" font-size=\"14\">a</text>"))
      << body;
  EXPECT_TRUE(has(body, "<line class=\"zup-g\" x1=\"260.0\" y1=\"148.0\" x2=\"260.0\" y2=\"220.0\"/><line class=\"zup-g\" "
                        "x1=\"188.0\" y1=\"172.0\" x2=\"332.0\" y2=\"172.0\"/>"));
  // The cell of row 0, inset by 3 at the sides and 1 above and below: 260 + 3, 172 + 1, 72 - 6, 24
  // - 2.
  EXPECT_TRUE(has(body, "<rect class=\"zup-b4\" x=\"263.0\" y=\"173.0\" width=\"66.0\" height=\"22.0\"/>"));
  // The ring goes round row 1, across the whole table and 2 beyond it on both sides: 188 - 2 and
  // 144 + 4.
  EXPECT_TRUE(has(body, ">2.5</text><rect class=\"zup-k\" x=\"186.0\" y=\"196.0\" width=\"148.0\" height=\"24.0\"/>"));
  // One value for four rows: the rows past the end of the list are drawn as a dash.
  const std::string sparse = draw_truth_grid({"a", "b"}, {{"abcdefghijklm", {1.0}}}, std::nullopt, "");
  EXPECT_EQ(count_of(sparse, ">-</text>"), 3u);
  // A column name wider than its column is written whole, smaller.
  EXPECT_TRUE(has(sparse, ">abcdefghijklm</text>"));
  EXPECT_TRUE(has(sparse, "<text class=\"zup-bt\" style=\"font-size:"));
  EXPECT_FALSE(has(sparse, "zup-k"));
  // Sixteen rows and a heading are 17 lines; at 24 apiece they would need 408, more than the
  // figure's height of 340, so the text shrinks from 14. The size is matched as a prefix, which
  // leaves its last digits open.
  EXPECT_TRUE(has(draw_truth_grid({"a", "b", "c", "d"}, {{"o", {}}}, std::nullopt, ""), "font-size=\"12.70588235294"));
}

TEST(KarnaughMap, GrayCodeOrderAndCells) {
  std::vector<std::optional<double>> values(32);
  // Index 11 is 01011 in binary: a, b = 01 select the second row, and c, d, e = 011 the third
  // column in Gray order.
  values[11] = 7;
  const std::string five = draw_karnaugh_map({"a", "b", "c", "d", "e"}, values, 11, "");
  size_t previous = 0;
  for (const char* code : {"000", "001", "011", "010", "110", "111", "101", "100"}) {
    const size_t at = five.find(std::string(">") + code + "</text>");
    // Must come before the comparison, since npos is larger than any position and would pass it.
    ASSERT_NE(at, std::string::npos) << code;
    EXPECT_GT(at, previous) << code;  // column codes in reflected Gray order
    previous = at;
  }
  EXPECT_TRUE(has(five, "<rect class=\"zup-b\" x=\"215.0\" y=\"121.5\" width=\"45.5\" height=\"45.5\"/>")) << five;
  // The ring stands 2 outside the cell on all sides: 215 - 2, 121.5 - 2 and 45.5 + 4.
  EXPECT_TRUE(has(five, "<rect class=\"zup-k\" x=\"213.0\" y=\"119.5\" width=\"49.5\" height=\"49.5\"/>"));
  // The 31 cells without a value have a class of their own; the one holding 7 is not among them.
  EXPECT_EQ(count_of(five, "<rect class=\"zup-f\""), 31u);
  // All 64 cells hold 0.0, which is a value and not a gap, so the cell checked below has a value
  // class. Cells shrink from 45.5 to 28.
  const std::string six = draw_karnaugh_map({"a", "b", "c", "d", "e", "f"}, std::vector<std::optional<double>>(64, 0.0),
                                            std::nullopt, "");
  EXPECT_TRUE(has(six, "<rect class=\"zup-b4\" x=\"190.0\" y=\"74.0\" width=\"28.0\" height=\"28.0\"/>")) << six;
  EXPECT_TRUE(has(six, "font-size=\"12\""));
  EXPECT_FALSE(has(six, "zup-k"));
}

TEST(TruthHelpers, BitsSubstitutionAndLists) {
  // The first variable is the highest bit: row 2 of two variables is a = 1, b = 0.
  EXPECT_EQ(row_bits(2, 2), (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(row_bits_text(6, 0, 3), "110");
  EXPECT_EQ(row_bits_text(1, 0, 2), "01");
  // Equal bounds select no bits and give an empty text.
  EXPECT_EQ(row_bits_text(1, 2, 2), "");
  auto f = read_boolean_formula("a and not b or a");
  ASSERT_TRUE(f);
  // Replacement goes by the recorded positions, so both uses of a change while the letter a inside
  // "and" stays.
  EXPECT_EQ(substitute_variables("a and not b or a", f->occurrences, {"a", "b"}, {1, 0}, "1", "0"), "1 and not 0 or 1");
  EXPECT_EQ(substitute_variables("1 | 0", {}, {}, {}, "T", "F"), "1 | 0");
  EXPECT_EQ(assignment_texts({"a", "b"}, {1, 0}, 0, 2), (Texts{"a = 1", "b = 0"}));
  // An unknown name reads as 0, the same default that fills in a variable absent from a witness.
  EXPECT_EQ(row_value_of({"a"}, {1}, "z"), 0);
  EXPECT_TRUE(no_column_has_two_values({}));
  // A missing value does not count as a second value.
  EXPECT_TRUE(no_column_has_two_values({{"c", {1.0, std::nullopt}}}));
  EXPECT_FALSE(no_column_has_two_values({{"c", {1.0, 0.0}}}));
}

// ---------------------------------------------------------------------------------------------
// Genotypes

TEST_F(FigurePackTest, GenotypeBarsAndGrid) {
  FigureContext ctx = context("genotype_case", {{"p1", txt("AaBb")}, {"p2", txt("Aabb")}});
  FigureSampler s = sampler("genotype_case");
  model_.seen.clear();
  std::vector<DrawnFigure> out;
  draw_genotype_bars(out, s, ctx);
  ASSERT_EQ(out.size(), 2u);
  const Texts& seen = model_.seen["genotype_case:p2"];
  // Bars take 4 calls: two genes with three genotypes, less the user's own for both genes. The
  // grid takes 8: three by three, less the centre. The bars come first, so the first four entries
  // are theirs.
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(Texts(seen.begin(), seen.begin() + 4), (Texts{"AAbb", "aabb", "AaBB", "AaBb"}));
  for (const char* label : {">AA<", ">Aa<", ">aa<", ">BB<", ">Bb<", ">bb<"}) EXPECT_TRUE(has(out[0].body, label)) << label;
  // One highlighted bar per gene, Aa and bb. The closing quote in the fragment keeps classes such
  // as zup-b4 out of the count.
  EXPECT_EQ(count_of(out[0].body, "<rect class=\"zup-b\""), 2u);
  EXPECT_EQ(out[0].title, "Share of dominant alleles for each genotype of each gene of p2");
  EXPECT_EQ(out[0].caption, "Each bar: share of dominant alleles with one gene of p2 changed to the genotype under it, every "
                            "other gene and input as you entered them. Highlighted: your p2 = Aabb, which gives share = "
                            "0.375.");
  EXPECT_EQ(out[1].title, "Share of dominant alleles for every genotype of the first gene of p1 and p2");
  EXPECT_TRUE(has(out[1].body, ">p1 Aa</text>"));
  EXPECT_TRUE(has(out[1].body, ">0.375</text>"));  // the centre cell is the answer itself
}

TEST_F(FigurePackTest, GenotypeFiguresNeedMatchingInputsAndSamples) {
  // The second genes differ, B against C, so neither figure is drawn.
  FigureContext ctx = context("genotype_case", {{"p1", txt("AaBb")}, {"p2", txt("AaCc")}});
  FigureSampler s = sampler("genotype_case");
  std::vector<DrawnFigure> out;
  draw_genotype_bars(out, s, ctx);
  EXPECT_TRUE(out.empty());
  FigureContext one = context("genotype_case", {{"p1", txt("AaBb")}, {"p2", txt("AaBb")}});
  one.inputs.pop_back();
  draw_genotype_bars(out, s, one);
  EXPECT_TRUE(out.empty());
  FigureContext mixed = context("genotype_case", {{"p1", txt("AaBb")}, {"p2", txt("aA")}});
  mixed.inputs[0].value = txt("Aa");
  // With one gene the bars need 2 calls, AA and aa, and the grid would need 8, one more than the 7
  // left.
  FigureSampler bars_only = sampler("genotype_case", 2 + 7);
  draw_genotype_bars(out, bars_only, mixed);
  ASSERT_EQ(out.size(), 1u);  // seven left after the bars: no grid
  // The user's spelling aA is kept for the mixed genotype, and the pure dominant one still comes
  // first.
  EXPECT_LT(out[0].body.find(">AA<"), out[0].body.find(">aA<"));
  EXPECT_TRUE(has(out[0].caption, "your p2 = aA"));
}

TEST_F(FigurePackTest, GenotypeInputsAndGenes) {
  FigureContext ctx = context("genotype_case", {{"p1", txt("  AaBb  ")}, {"p2", txt("Ab")}});
  auto inputs = genotype_inputs(ctx);
  // Ab pairs letters of two different genes and is passed over; the other input is returned
  // without its outer spaces.
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].text, "AaBb");
  // In turn: two different letters, an odd length, a digit, and nine genes. The second input stays
  // unusable, so a count of 0 means the first was refused too.
  for (const char* refused : {"Ab", "AaB", "Aa1b", "AaBbCcDdEeFfGgHhIi"}) {
    ctx.inputs[0].value = txt(refused);
    EXPECT_EQ(genotype_inputs(ctx).size(), 0u) << refused;
  }
  FigureContext numbers = context("sweep_case", {{"x", txt("1")}});
  // Text shaped like a genotype is not enough: in an input of this capability it is not taken as
  // one.
  numbers.inputs = {{"x", txt("AaBb")}};
  EXPECT_TRUE(genotype_inputs(numbers).empty());
  EXPECT_EQ(gene_genotypes('A', 'a'), (Texts{"AA", "Aa", "aa"}));
  EXPECT_EQ(gene_genotypes('a', 'A'), (Texts{"AA", "aA", "aa"}));
  // Two equal letters show no order for the mixed genotype, so the capital goes first.
  EXPECT_EQ(gene_genotypes('b', 'b'), (Texts{"BB", "Bb", "bb"}));
  EXPECT_EQ(gene_letters({"Aa", "Bb"}), "ab");
  EXPECT_EQ(genotype_with_gene({"Aa", "Bb"}, 1, "BB"), "AaBB");
  EXPECT_EQ(genotype_with_gene({"Aa", "Bb"}, 0, "aa"), "aaBb");
}

}  // namespace
}  // namespace zu::testing
