// Figure texts, the boolean readers and the operations between requests and answers: output
// rows, series values, sample points and numbers read with their units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/unicode.h"
#include "figures/figures.h"
#include "figures_test_support.h"

namespace zu {
namespace {

// Pins the text and number helpers behind figures by tables of inputs and exact expected results:
// wrapping and shortening names, summaries and labels of output rows, readers of assignments and
// formulas, and sample values written back into inputs. Builders here and in the support header
// turn literals and lists into JSON values and then into the rows that the label and summary tests
// read. Numbers enter as text, so the digits under test are the ones written in the case. No state
// is shared between tests, so their order is free, and the table loops use EXPECT so that one
// failing case does not hide the rest.
JsonValue json_num(const char* text) { return json_number(text); }
// The items are copied into a JsonArray that owns them, because an initializer_list only refers to
// a temporary array.
JsonValue arr(std::initializer_list<JsonValue> items) { return json_array(JsonArray(items)); }
using testing::row;

// ---------------------------------------------------------------------------------------------
// Texts

TEST(MoreText, SaysHowManyItemsAListLeavesOut) {
  // Zero gives an empty text and other counts bring their own leading blank, so the result can be
  // appended to a list without a test.
  EXPECT_EQ(more_text(0), "");
  EXPECT_EQ(more_text(1), " and 1 more");
  EXPECT_EQ(more_text(12), " and 12 more");
}

// Widths in characters of the monospace tick text, whose characters all advance alike.
double chars(double n) { return n * text_width("x", kTickText); }

// Several widths are exact fits, so a change of one character in the measuring shows here: "alpha
// beta" is 12 wide in 12, and "pixel_scale_arcsec = 0.0537148" is 30 in 30.
TEST(WrapText, LinesInWholeWordsAsEvenAsTheyCome) {
  using Lines = std::optional<std::vector<std::string>>;
  struct Case {
    const char* text;
    // Turned into the unit of text_width by chars() at the call, so the cases hold whatever the
    // font's advance is.
    double width;  // in characters
    // An upper bound, not a target: "alpha beta" stays on one line although two are allowed.
    size_t most;
    // Nothing means that no wrapping fits; wrap_text gives no partial or overfull lines.
    Lines lines;
    // Whether a line may also end inside a word, after "_", "-" or "/". The default lets the cases
    // that allow it leave the field out.
    bool joins = true;
  };
  // Filling each line greedily would fail the fourth case: "alpha beta gamma" is exactly 16
  // characters and would leave "delta" alone, while the expected lines are 10 and 11 long.
  const Case cases[] = {
      {"alpha beta", 10, 2, Lines{{"alpha beta"}}},
      {"  alpha   beta ", 12, 1, Lines{{"alpha   beta"}}},
      {"alpha beta gamma", 10, 2, Lines{{"alpha beta", "gamma"}}},
      // Even lines: not "alpha beta gamma" and "delta" at a width that would allow it.
      {"alpha beta gamma delta", 16, 2, Lines{{"alpha beta", "gamma delta"}}},
      // After "_", "-" and "/" between letters, which stay at the end of the line.
      {"time_up_sidereal_h", 10, 2, Lines{{"time_up_", "sidereal_h"}}},
      {"semi-major axis", 6, 3, Lines{{"semi-", "major", "axis"}}},
      {"km/s/Mpc", 5, 2, Lines{{"km/s/", "Mpc"}}},
      // A sign or an operator with blanks about it is no place to break inside a word.
      {"-5 m", 2, 2, Lines{{"-5", "m"}}},
      {"x - y", 3, 2, Lines{{"x -", "y"}}},
      // A word wider than the width, or more lines than allowed: nothing.
      {"extraordinarily", 8, 3, std::nullopt},
      {"a b c d", 1, 2, std::nullopt},
      {"snake_case_name", 3, 5, std::nullopt},
      // Never beside "=": a name keeps its value, and "0 = north" stays whole.
      {"JD = 2451544.75 at year = 2000", 16, 2, Lines{{"JD = 2451544.75", "at year = 2000"}}},
      {"(0 = north, 90 = east)", 12, 2, Lines{{"(0 = north,", "90 = east)"}}},
      {"x = 1", 3, 2, std::nullopt},
      // Without joins, only at blanks: a symbol stays whole.
      {"pixel_scale_arcsec = 0.0537148 at p = 15", 30, 2, Lines{{"pixel_scale_arcsec = 0.0537148", "at p = 15"}}, false},
      {"time_up_sidereal_h", 10, 2, std::nullopt, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrap_text(c.text, kTickText, chars(c.width), c.most, c.joins), c.lines) << c.text;
}

// The original is not in the list, so a name that cannot be cut, such as "speed", gives an empty
// one.
TEST(ShorterNames, WholeWordsEachShorterThanTheOneBefore) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* text;
    // Compared in order, longest first, so that a caller trying them in turn keeps as much of the
    // name as fits.
    Names names;
  };
  // Qualifiers go before the unit does: "altitude at upper culmination (degrees)" first loses its
  // middle and only then "(degrees)". Rewriting a unit in brackets counts as a step of its own,
  // since "Hubble constant (km/s/Mpc)" is one character shorter than the form with "in".
  const Case cases[] = {
      {"speed", {}},
      {"altitude at upper culmination (degrees)", {"altitude (degrees)", "altitude"}},
      {"position angle in degrees (0 = north, 90 = east)", {"position angle in degrees", "position angle"}},
      {"field of view in arcminutes (with N)", {"field of view in arcminutes", "field of view", "field"}},
      {"Hubble constant in km/s/Mpc", {"Hubble constant (km/s/Mpc)", "Hubble constant"}},
      {"magnitude above the atmosphere m - k X", {"magnitude above the atmosphere", "magnitude"}},
      {"modified Julian date JD - 2400000.5", {"modified Julian date"}},
      {"gain in limiting magnitude 5 log10(D1/D2)", {"gain in limiting magnitude", "gain"}},
      {"relative semi-major axis a1 + a2 in au",
       {"relative semi-major axis a1 + a2 (au)", "relative semi-major axis (au)", "relative semi-major axis"}},
      {"Semi-major axis of the transfer ellipse (m)", {"Semi-major axis (m)", "Semi-major axis"}},
  };
  for (const Case& c : cases) EXPECT_EQ(shorter_names(c.text), c.names) << c.text;
}

TEST(ShortValueText, BooleansAndShortStringsOnly) {
  EXPECT_EQ(short_value_text(json_bool(true)), "yes");
  EXPECT_EQ(short_value_text(json_bool(false)), "no");
  // 48 characters is the longest string taken; one more gives nothing rather than a cut text.
  EXPECT_EQ(short_value_text(json_string(std::string(48, 'x'))), std::string(48, 'x'));
  EXPECT_FALSE(short_value_text(json_string(std::string(49, 'x'))));
  EXPECT_FALSE(short_value_text(json_string("")));
  // Numbers are refused however short they are; output_row_summary writes those with their own
  // digits.
  EXPECT_FALSE(short_value_text(json_num("3")));
}

TEST(OutputRowSummary, FirstCaseThatApplies) {
  struct Case {
    OutputRow r;
    // Nothing where there is no value to state, as for an empty list or null.
    std::optional<std::string> text;
  };
  // A unit of "1" marks a pure number and is not written, so q reads "q = 2". A list shows at most
  // four entries and counts the rest, so six entries end in "and 2 more" and four stand alone. An
  // object of re and im is written as a complex number, the sign of im becoming the operator.
  const Case cases[] = {
      // The answer's values as the answer shows them: with their own digits, up to 12.
      {row("m", json_num("0.14123"), "mag"), "m = 0.14123 mag"},
      {row("JD", json_num("2451544.75")), "JD = 2451544.75"},
      {row("MJD", json_num("51544.0416667")), "MJD = 51544.0416667"},
      {row("v", json_num("10151.6079752"), "m/s"), "v = 10151.6079752 m/s"},
      {row("q", json_num("2"), "1"), "q = 2"},
      {row("flag", json_bool(true)), "flag = yes"},
      {row("L", arr({json_num("1"), json_num("2"), json_num("3"), json_num("4"), json_num("5"), json_num("6")}), "m"), "L = [1, 2, 3, 4 and 2 more] m"},
      {row("L", arr({json_num("1"), json_num("2"), json_num("3"), json_num("4")}), "m"), "L = [1, 2, 3, 4] m"},
      {row("z", json_object({{"re", json_num("1")}, {"im", json_num("-2")}}), "V"), "z = 1 - 2i"},
      {row("e", arr({})), std::nullopt},
      {row("s", json_string("far")), "s = far"},
      {row("n", json_null()), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(output_row_summary(c.r), c.text) << c.r.name;
  // A list this long gets no summary at all, not its first four entries with a count of 397.
  JsonArray many(401, json_num("1"));
  EXPECT_FALSE(output_row_summary(row("big", json_array(many))));
}

TEST(GivenValueText, EveryKind) {
  EXPECT_EQ(given_value_text(GivenValue::flt(0.1)), "0.1");
  EXPECT_EQ(given_value_text(GivenValue::integer(-12)), "-12");
  EXPECT_EQ(given_value_text(GivenValue::text("7 pc")), "7 pc");
  // JSON booleans keep their JSON spelling here, unlike short_value_text, which writes "no".
  EXPECT_EQ(given_value_text(GivenValue::json(json_bool(false))), "false");
  EXPECT_EQ(given_value_text(GivenValue::json(json_string("s"))), "s");
  // A list has no single text, so the caller must handle an absent result.
  EXPECT_FALSE(given_value_text(GivenValue::json(arr({json_num("1"), json_num("2")}))));
}

TEST(SeriesLabel, MeaningEntryAndUnit) {
  const std::vector<OutputRow> rows{row("x", arr({json_num("1")}), "pc", "position of the star"), row("y", json_num("1"), "1")};
  // Entries are indexed from 0 but named from 1, so index 0 reads "entry 1".
  EXPECT_EQ(series_label(rows, entry_series("x", 0)), "Position of the star, entry 1 (pc)");
  // Without a meaning the symbol stands in for the name, and the unit "1" is left out.
  EXPECT_EQ(series_label(rows, whole_series("y")), "Y");
  // A series with no row still gets a label, made from its own name.
  EXPECT_EQ(series_label(rows, whole_series("absent")), "Absent");
}

TEST(SeriesLabel, TheUnitIsSaidOnceAfterTheName) {
  const std::vector<OutputRow> rows{row("M", json_num("1"), "Msun", "mass (kg, Msun)"),
                                    row("v", json_num("1"), "m/s", "radial velocity (positive receding)"),
                                    row("alt", json_num("1"), "", "altitude (degrees)"),
                                    row("H0", json_num("1"), "", "Hubble constant in km/s/Mpc")};
  // The note lists two units, so it is dropped and the row's own unit is the one written.
  EXPECT_EQ(series_label(rows, whole_series("M")), "Mass (Msun)");
  EXPECT_EQ(series_label(rows, whole_series("v")), "Radial velocity (m/s)");
  // Without a unit of its own, the note that carries it stays on the axis.
  EXPECT_EQ(series_label(rows, whole_series("alt")), "Altitude (degrees)");
  // Titles and sentences name the number without notes or unit, as the pack writes it.
  EXPECT_EQ(series_name(rows, whole_series("v")), "radial velocity");
  // The label above keeps "(degrees)" because the row has no unit; the name drops it all the same.
  EXPECT_EQ(series_name(rows, whole_series("alt")), "altitude");
  // Only bracketed notes are dropped, so a unit worded into the name with "in" remains.
  EXPECT_EQ(series_name(rows, whole_series("H0")), "Hubble constant in km/s/Mpc");
  // The entry number comes from the series alone: M holds a single number, and the name is still
  // made.
  EXPECT_EQ(series_name(rows, entry_series("M", 1)), "mass, entry 2");
}

TEST(SeriesLabel, ALongTitleStaysWholeForItsAxisToFit) {
  struct Case {
    OutputRow r;
    const char* label;
  };
  // The axis, not the label, decides how much of a long name fits: the label keeps its unit and
  // every qualifier ("upper"), and never turns into the symbol.
  const Case cases[] = {
      {row("alt", json_num("1"), "", "altitude at upper culmination (degrees)"), "Altitude at upper culmination (degrees)"},
      {row("V", json_num("1"), "", "comoving volume in cubic gigaparsecs"), "Comoving volume in cubic gigaparsecs"},
      {row("n", json_num("1"), "1/m^3", "critical density in hydrogen-atom (proton) masses per cubic metre"),
       "Critical density in hydrogen-atom masses per cubic metre (1/m^3)"},  // notes go, as in every name
  };
  // The row is passed alone and the series takes its name, so each label depends on that row only.
  for (const Case& c : cases) EXPECT_EQ(series_label({c.r}, whole_series(c.r.name)), c.label) << c.r.meaning;
  // An entry keeps its number before the unit.
  EXPECT_EQ(series_label({row("x", arr({json_num("1")}), "pc", "position of the star in the sky")}, entry_series("x", 0)),
            "Position of the star in the sky, entry 1 (pc)");
}

// The label's unit is returned only when it is a single unit of the same size as the given one,
// because the number is shown unchanged: a value in m under "km" would be wrong by a factor of
// 1000.
TEST(UnitNamedByLabel, AValueShowsInTheUnitItsLabelNames) {
  struct Case {
    const char* label;
    const char* unit;
    // Nothing covers several cases alike, such as a unit already the same, one of another size or
    // no unit at all, so a caller cannot tell them apart.
    std::optional<std::string> named;
  };
  const Case cases[] = {
      {"magnetic energy density (J/m^3)", "Pa", "J/m^3"},  // 1 J/m^3 is 1 Pa
      {"specific orbital energy (J/kg)", "J/kg", std::nullopt},  // already written so
      {"distance (km)", "m", std::nullopt},  // another size: no conversion here
      {"mass (kg, Msun)", "kg", std::nullopt},  // the note names no single unit
      {"altitude (degrees)", "", std::nullopt},
      {"radial velocity (positive receding)", "m/s", std::nullopt},
      {"magnetic energy density", "Pa", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unit_named_by_label(c.label, c.unit), c.named) << c.label;
}

TEST(MeaningName, DropsEveryParentheticalNote) {
  struct Case {
    const char* meaning;
    const char* name;
  };
  // In these cases a note has a blank before it and a blank, a comma or the end after it, which is
  // why "(D1/D2)^2" and "H(z)" survive. Brackets are matched in pairs, so "(b (c))" goes as one
  // note, and the blank before a note goes with it: "x (a), y" becomes "x, y".
  const Case cases[] = {
      {"distance (pc, ly, m ...)", "distance"},
      {"hour angle (hours or degrees; positive west of the meridian)", "hour angle"},
      {"number of pixels across the detector (optional)", "number of pixels across the detector"},
      {"observed magnitude (optional; needs k)", "observed magnitude"},
      {"rest (laboratory) wavelength", "rest wavelength"},
      {"particle species: electron or proton (default electron)", "particle species: electron or proton"},
      {"f (x) (y)", "f"},
      {"x (a), y", "x, y"},
      {"a (b (c)) d", "a d"},
      // Parentheses that are part of the name.
      {"light-gathering ratio (D1/D2)^2", "light-gathering ratio (D1/D2)^2"},
      {"Hubble parameter H(z) in km/s/Mpc", "Hubble parameter H(z) in km/s/Mpc"},
      // Nothing but a note, and a note left open, stay as they are.
      {"(b)", "(b)"},
      {"mass (kg", "mass (kg"},
  };
  for (const Case& c : cases) EXPECT_EQ(meaning_name(c.meaning), c.name) << c.meaning;
}

TEST(LetterCase, CapitalizeFirst) {
  // The first letter takes two bytes in UTF-8 and its capital is two letters, so changing only the
  // first byte would break the text.
  EXPECT_EQ(capitalize_first("ßeta"), "SSeta");
  EXPECT_EQ(capitalize_first(""), "");
}

TEST(FigureTexts, ValueLinesAndComputedCaption) {
  // Values are rounded to four significant digits, and an absent value still gets its line, so the
  // lines match the entries one to one.
  EXPECT_EQ(value_lines({{"m", 1.23456}, {"d", std::nullopt}}), (std::vector<std::string>{"m: 1.235", "d: no answer"}));
  // A name that brings its own article takes the other wording, which avoids "The computed the
  // mass".
  EXPECT_EQ(computed_caption("The mass of the star"), "The mass of the star, as computed");
  EXPECT_EQ(computed_caption("the rotation matrix"), "The rotation matrix, as computed");
  EXPECT_EQ(computed_caption("distance"), "The computed distance");
  // The name is not put in lower case after "computed", which would spoil abbreviations and proper
  // names.
  EXPECT_EQ(computed_caption("AU distance"), "The computed AU distance");
  EXPECT_EQ(computed_caption("Hubble constant in km/s/Mpc"), "The computed Hubble constant in km/s/Mpc");
  // A long name is said whole.
  const std::string long_name(80, 'n');
  EXPECT_EQ(computed_caption(long_name), "The computed " + long_name);
}

// ---------------------------------------------------------------------------------------------
// Boolean readers

TEST(AssignmentList, ReadsNamesAndValueWordSpans) {
  // Mixes both separators, both signs and three spellings of a value, to show that they may be
  // combined in one list.
  const std::string text = "a = 1, b: FALSE; c=t";
  auto entries = read_assignment_list(text);
  ASSERT_TRUE(entries);
  // Stops the test on a wrong count, since the loop below indexes three entries and would
  // otherwise read past the end.
  ASSERT_EQ(entries->size(), 3u);
  const char* words[] = {"1", "FALSE", "t"};
  const char* names[] = {"a", "b", "c"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*entries)[i].name, names[i]);
    // Spans are half open offsets into the text as given, blanks included: "1" is 4 to 5 and
    // "FALSE" is 10 to 15.
    EXPECT_EQ(text.substr((*entries)[i].start, (*entries)[i].end - (*entries)[i].start), words[i]);
  }
  EXPECT_TRUE(read_assignment_list("a=1,b=0"));
  EXPECT_TRUE(read_assignment_list("a =1"));
  EXPECT_TRUE(read_assignment_list("a= 1"));
}

TEST(AssignmentList, RefusesEverythingElse) {
  // One bad part refuses the whole list, so no case gives back the entries read before it. The
  // second text has seven entries, one more than the six accepted below.
  const char* refused[] = {"a=1 a=0", "a=1,b=0,c=1,d=0,e=1,f=0,g=1", "a=yes", "a=1.", "", " ,; ", "a=1b", "1=a", "a 1"};
  for (const char* text : refused) EXPECT_FALSE(read_assignment_list(text)) << text;
  EXPECT_TRUE(read_assignment_list("a=1,b=0,c=1,d=0,e=1,f=0"));
  // 401 characters in all: the length counts trailing blanks, although "a=1" alone would be read.
  EXPECT_FALSE(read_assignment_list("a=1" + std::string(398, ' ')));
}

TEST(BooleanFormula, VariablesOperatorsAndConstants) {
  struct Case {
    const char* text;
    // Distinct names in the order they first appear. Case matters in a name but not in an operator
    // word, so "A and a" has two variables.
    std::vector<std::string> variables;
    // Counts each use of a variable, so "x1 & x1 & x2" has three for two variables; the constant 1
    // is not counted.
    size_t occurrences;
  };
  const Case cases[] = {
      {"p -> q", {"p", "q"}, 2},  {"p → q", {"p", "q"}, 2},   {"A and a", {"A", "a"}, 2},
      {"x AND y", {"x", "y"}, 2}, {"not a", {"a"}, 1},         {"x1 & x1 & x2", {"x1", "x2"}, 3},
      {"a & 1", {"a"}, 1},        {"(a <=> b) ∨ ¬c", {"a", "b", "c"}, 3},
  };
  for (const Case& c : cases) {
    auto f = read_boolean_formula(c.text);
    ASSERT_TRUE(f) << c.text;
    EXPECT_EQ(f->variables, c.variables) << c.text;
    EXPECT_EQ(f->occurrences.size(), c.occurrences) << c.text;
  }
  // Arithmetic, plain prose and comparisons must not pass for formulas. Among numbers, 10, 2 and
  // 1.5 are refused where the 1 above is taken as a constant.
  const char* refused[] = {"p - q", "a b", "true or false", "a & 10", "a & 2", "a & 1.5", "a, b & c",
                           "a & b & c & d & e & f & g", "a < b"};
  for (const char* text : refused) EXPECT_FALSE(read_boolean_formula(text)) << text;
  EXPECT_FALSE(read_boolean_formula("a & b" + std::string(396, ' ')));
  // Offsets count bytes: p is at 0, the arrow at 2 to 4 and q at 6, where counting characters
  // would give 4.
  const std::string arrow = "p → q";
  auto f = read_boolean_formula(arrow);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->occurrences[1].start, 6u);  // the arrow takes three bytes
}

// ---------------------------------------------------------------------------------------------
// Rows, series and sample points

TEST(SeriesValue, FirstRowOfTheNameDecides) {
  const std::vector<OutputRow> rows{row("v", arr({json_num("1"), json_num("2"), json_num("3")})), row("s", json_string("12")),
                                    row("x", json_string("a")), row("x", json_num("4"))};
  EXPECT_EQ(series_value(rows, entry_series("v", 2)), 3.0);
  // The index is one past the last of three entries, which gives nothing.
  EXPECT_FALSE(series_value(rows, entry_series("v", 3)));
  // Text that looks like a number is not parsed.
  EXPECT_FALSE(series_value(rows, whole_series("s")));
  // The first row named x holds text, and the search does not go on to the later one that holds 4.
  EXPECT_FALSE(series_value(rows, whole_series("x")));
  EXPECT_FALSE(series_value(rows, whole_series("none")));
}

TEST(FiniteNumbers, AllOrNothing) {
  EXPECT_FALSE(finite_numbers_of({json_num("1"), json_string("2")}));
  // An empty list succeeds with an empty vector, which callers must tell apart from nothing.
  EXPECT_EQ(finite_numbers_of({}), std::vector<double>{});
  // Valid as JSON but beyond the range of a double, so it is refused rather than read as infinity.
  EXPECT_FALSE(finite_numbers_of({json_num("1e400")}));
  EXPECT_EQ(finite_numbers_of({json_num("1"), json_num("-2.5")}), (std::vector<double>{1, -2.5}));
}

TEST(InputsAtSample, WritesTheSampleValueAsText) {
  const std::vector<NamedGiven> inputs{{"d", GivenValue::text("1 km")}, {"m", GivenValue::flt(2.0)},
                                       {"v", GivenValue::text("1, 2, 3")}};
  // Runs the substitution and returns only the text of the input that the variable names.
  auto text_of = [&](const VariableInput& var, double x) {
    for (const NamedGiven& in : inputs_at_sample(inputs, var, x))
      if (in.name == var.name) return in.value.as_text();
    // Reached only if the named input is missing from the result; the mark then fails the
    // comparison. It is a std::string so that both returns deduce one type.
    return std::string("?");
  };
  VariableInput d;
  d.name = "d";
  d.unit = "km";
  EXPECT_EQ(text_of(d, 2.5), "2.5 km");
  d.integer = true;
  // Halves round away from zero, here and for -2.5 below; rounding to even would give 2 and -2.
  EXPECT_EQ(text_of(d, 2.5), "3");
  EXPECT_EQ(text_of(d, -2.5), "-3");
  // Held at the largest signed 64-bit value, since converting a double outside that range to an
  // integer is undefined.
  EXPECT_EQ(text_of(d, 1e300), "9223372036854775807");
  VariableInput v;
  v.name = "v";
  v.kind = VariableKind::ListElement;
  // Supplies the entries that are not varied; only the one at entry_index, counted from 0, takes
  // the sample value.
  v.base_vector = {1, 2, 3};
  v.entry_index = 1;
  EXPECT_EQ(text_of(v, 0.5), "1.0, 0.5, 3.0");
  v.matrix = true;
  // Entries are broken into rows of this length, with ";" between rows, so the third value stands
  // alone in a short last row.
  v.row_length = 2;
  EXPECT_EQ(text_of(v, 0.5), "1.0 0.5; 3.0");
  VariableInput t;
  t.name = "d";
  t.kind = VariableKind::NumberInText;
  t.input_text = "take 12 steps";
  // The half open span 5 to 7 covers "12"; the words around it are kept. The sample 7.6 is written
  // there as the whole number 8.
  t.span_start = 5;
  t.span_end = 7;
  EXPECT_EQ(text_of(t, 7.6), "take 8 steps");
  // The other inputs are copies; the user's list is unchanged.
  const auto out = inputs_at_sample(inputs, d, 4);
  // Reading by position relies on the result keeping the order of the inputs.
  EXPECT_EQ(out[1].value.as_float(), 2.0);
  EXPECT_EQ(inputs[0].value.as_text(), "1 km");
}

TEST(VariableIsQuantity, WholeNumbersThatNameNodesAreNot) {
  std::vector<DeclaredInput> declared(2);
  declared[0].symbol = "src";
  declared[0].type = "number";
  declared[1].symbol = "k";
  declared[1].type = "integer";
  VariableInput v;
  v.name = "src";
  v.value = 3;
  // An input declared as a number still counts as a label when its value is whole and matches a
  // node's name, here "3".
  EXPECT_FALSE(variable_is_quantity({"1", "3"}, declared, v));
  v.value = 3.5;
  // A fraction cannot name one of these nodes; 4 below is whole, but no node bears that name.
  EXPECT_TRUE(variable_is_quantity({"1", "3"}, declared, v));
  v.value = 4;
  EXPECT_TRUE(variable_is_quantity({"1", "3"}, declared, v));
  v.name = "k";
  v.value = 3;
  // The same value 3 is a quantity here, because k is declared an integer and src a number.
  EXPECT_TRUE(variable_is_quantity({"1", "3"}, declared, v));
}

TEST(ReadNumberWithUnit, NumberThenUnit) {
  using R = std::optional<std::pair<double, std::string>>;
  struct Case {
    const char* text;
    // An empty R means the text was refused, whereas an empty unit beside a number means that none
    // was written.
    R expected;
  };
  // An "e" belongs to the number only when digits follow: "3e5" is 300000 without a unit, while
  // "3e" is 3 with the unit "e". A unit may not start with "/" or a bracket, and a number too
  // large for a double is refused. The typographic minus sign reads like "-".
  const Case cases[] = {
      {"\u22124.5 kg", R{{-4.5, "kg"}}}, {"3e", R{{3, "e"}}},   {"3e5", R{{300000, ""}}}, {"5 /s", R{}},
      {".5", R{{0.5, ""}}},              {".", R{}},             {"1.2.3 m", R{}},          {"  12  ", R{{12, ""}}},
      {"-2e3 m", R{{-2000, "m"}}},       {"1e999", R{}},         {"5 (x)", R{}},            {"+7 pc", R{{7, "pc"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_number_with_unit(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace zu
