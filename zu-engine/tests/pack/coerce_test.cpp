/*
 * Checks how loosely written input, whether typed text, native numbers or JSON, is turned into the
 * type an InputSpec asks for, or refused with a message. A test builds a spec with spec_of,
 * narrows it with lengths, bounds or choices, and hands a table of cases to check_coercions. That
 * runs coerce_input and compares the outcome, flattened to one string by outcome_text, with the
 * expected text. Refusals and values thus share one table, and the exact wording of the messages
 * is part of what is checked. The last test calls the underlying readers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pack/coerce.h"
#include "pack/engine.h"
#include "test_pack.h"

namespace zu {
namespace {

using testing::text_value;
// The parse result is unwrapped at once, so s must be valid JSON.
GivenValue json_value(const char* s) { return GivenValue::json(json_read(s).value()); }

InputSpec spec_of(const char* symbol, const char* type) {
  InputSpec s;
  s.symbol = symbol;
  s.type = type;
  return s;
}

// The coerced value, or the refusal written as "!message" ("!" alone for a refusal without one).
const std::string kBeyond = " is beyond the range of numbers this program computes with";

// ['A', 'B', 1, 2, ... n] as JSON, and as the message shows it, cut.
std::pair<std::string, std::string> long_edge_row(int n) {
  // The shown text is left without its closing bracket because the cut must fall before it. That
  // needs n of at least 20: the opening takes 9 characters, 1 to 9 take 27 and 10 to 20 take 44,
  // which makes exactly 80.
  std::string json = "[[\"A\", \"B\"", shown = "['A', 'B'";
  for (int i = 1; i <= n; ++i) {
    json += ", " + std::to_string(i);
    shown += ", " + std::to_string(i);
  }
  return {json + "]]", shown.substr(0, 80) + "\u2026"};
}

// Vector and matrix entries are cut to whole numbers, so a wrong fraction there would not show;
// use whole entries in those tables. Edge weights go through std::to_string and have six decimals,
// 2.5 giving 2.500000.
std::string outcome_text(const CoerceOutcome& c) {
  // A refusal without a message and one with an empty message both come out as "!".
  if (const auto* r = std::get_if<CoerceRefusal>(&c)) return "!" + r->message.value_or("");
  const CoercedInput& v = std::get<CoercedInput>(c);
  auto nums = [](const std::vector<double>& xs) {
    std::string out = "[";
    for (size_t i = 0; i < xs.size(); ++i) out += (i ? ", " : "") + std::to_string(int64_t(xs[i]));
    return out + "]";
  };
  switch (v.kind()) {
    case CoercedKind::Number: return "number " + std::to_string(std::get<double>(v.v));
    case CoercedKind::Integer: return "integer " + std::to_string(std::get<int64_t>(v.v));
    case CoercedKind::Text: return "text " + std::get<std::string>(v.v);
    case CoercedKind::Boolean: return std::get<bool>(v.v) ? "true" : "false";
    case CoercedKind::Vector: return nums(std::get<std::vector<double>>(v.v));
    case CoercedKind::Matrix: {
      std::string out = "[";
      for (const auto& row : std::get<std::vector<std::vector<double>>>(v.v)) out += nums(row);
      return out + "]";
    }
    case CoercedKind::Edges: {
      std::string out;
      for (const Edge& e : std::get<std::vector<Edge>>(v.v)) {
        out += e.u + "-" + e.v;
        if (e.weight) out += " " + std::to_string(*e.weight);
        out += ";";
      }
      return out;
    }
  }
  return "?";
}

// The expected text uses the notation of outcome_text, with a leading "!" for a refusal.
struct CoerceCase {
  GivenValue given;
  std::string expected;
};

// Uses EXPECT and not ASSERT, so one failing case does not hide the rest; the type and the given
// value identify it.
void check_coercions(const InputSpec& spec, const std::vector<CoerceCase>& cases) {
  for (const CoerceCase& c : cases)
    EXPECT_EQ(outcome_text(coerce_input(spec, c.given)), c.expected) << spec.type << " " << given_text(c.given);
}

TEST(Coerce, Text) {
  // Text is kept as given, spaces included, and numbers are not turned into text. Length is
  // counted in characters: three two-byte letters satisfy a minimum of 3.
  InputSpec s = spec_of("s", "text");
  s.min_length = 3;
  check_coercions(s, {
               {text_value("ab"), "!s: needs at least 3 entries, got 2"},
               {text_value(" abc "), "text  abc "},
               {text_value("\xC3\xA9\xC3\xA9\xC3\xA9"), "text \xC3\xA9\xC3\xA9\xC3\xA9"},  // counted in characters
               {GivenValue::integer(5), "!s: expected text, got 5"},
               {GivenValue::flt(2.0), "!s: expected text, got 2.0"},
               {GivenValue::json(json_string("x")), "text x"},  // no length check
               {json_value("[1]"), "!s: expected text, got [1]"},
           });
  // The minimum is cleared first, or "ab" would be refused as too short before the maximum could
  // be tested.
  s.min_length.reset();
  s.max_length = 2;
  check_coercions(s, {{text_value("abc"), "!s: allows at most 2 entries, got 3"}, {text_value("ab"), "text ab"}});
}

TEST(Coerce, Boolean) {
  // Words are matched without regard to case or surrounding spaces. Of the numbers, the integer 1
  // is accepted, but 2 and even the float 1.0 are refused.
  check_coercions(spec_of("b", "boolean"), {
                                     {json_value("true"), "true"},
                                     {GivenValue::integer(1), "true"},
                                     {text_value("TRUE"), "true"},
                                     {text_value(" yes "), "true"},
                                     {text_value("0"), "false"},
                                     {text_value("No"), "false"},
                                     {json_value("false"), "false"},
                                     {text_value("y"), "!b: expected true or false, got 'y'"},
                                     {GivenValue::integer(2), "!b: expected true or false, got 2"},
                                     {GivenValue::flt(1.0), "!b: expected true or false, got 1.0"},
                                 });
}

TEST(Coerce, Choice) {
  // Matching ignores case and outer spaces, and the outcome is the spelling from the list. The
  // refusal quotes what was given.
  InputSpec s = spec_of("particle", "choice");
  s.choices = {"electron", "proton"};
  check_coercions(s, {
               {text_value(" Proton"), "text proton"},
               {text_value("Electron "), "text electron"},
               {text_value("neutron"), "!particle: one of electron, proton; got 'neutron'"},
           });
  // An empty list of choices accepts nothing; it does not mean that any text will do.
  s.choices.clear();
  check_coercions(s, {{text_value("x"), "!particle: one of ; got 'x'"}});
}

TEST(Coerce, Integer) {
  // Separators, a typographic minus and forms such as 7.0 or 1e3 are accepted as long as the value
  // is whole. Floats are accepted up to 2^53 = 9007199254740992; 2^53 + 2 is refused as inexact
  // although it is whole. An infinity is reported as not finite, while digits such as 1e400 are
  // reported as beyond the range.
  InputSpec s = spec_of("N", "integer");
  const char* not_exact = "!N: expected a whole number written exactly, got ";
  check_coercions(s, {
               {text_value("12"), "integer 12"},
               {text_value(" +12 "), "integer 12"},
               {text_value("1,200"), "integer 1200"},
               {text_value("1_200"), "integer 1200"},
               {text_value("\u22125"), "integer -5"},
               {GivenValue::integer(7), "integer 7"},
               {GivenValue::flt(7.0), "integer 7"},
               {text_value("7.0"), "integer 7"},
               {text_value("7e0"), "integer 7"},
               {json_value("7"), "integer 7"},
               {text_value("2.0"), "integer 2"},
               {text_value("1e3"), "integer 1000"},
               {text_value("7.5"), std::string(not_exact) + "'7.5'"},
               {GivenValue::flt(7.5), std::string(not_exact) + "7.5"},
               // Whole digits beyond 64 bits are written exactly, but beyond the range.
               {text_value("9999999999999999999"), "!N='9999999999999999999'" + kBeyond},
               {GivenValue::flt(9007199254740992.0), "integer 9007199254740992"},
               {GivenValue::flt(9007199254740994.0), std::string(not_exact) + "9007199254740994.0"},
               {GivenValue::flt(1e300), std::string(not_exact) + "1e+300"},
               {text_value("abc"), "!N: 'abc' is not a number"},
               {json_value("true"), "!N: expected a whole number, got True"},
               {GivenValue::flt(std::numeric_limits<double>::infinity()), "!N: inf is not a finite number"},
               {text_value("-Infinity"), "!N: '-Infinity' is not a finite number"},
               // Written in digits, but beyond the range of doubles.
               {text_value("1e400"), "!N=" + std::string("'1e400'") + kBeyond},
               {json_value("-1e400"), "!N=-1e400" + kBeyond},
               {text_value(std::string(400, '9')), "!N='" + std::string(80, '9') + "\u2026'" + kBeyond},
               {json_value(std::string(400, '9').c_str()), "!N=" + std::string(80, '9') + "\u2026" + kBeyond},
           });
  // A bound carries its number and the text used in the message. Both ends are inclusive, and the
  // refused value is shown with six significant digits, so 1234567 appears as 1.23457e+06.
  s.min = Bound{1.0, "1"};
  s.max = Bound{12.0, "12"};
  check_coercions(s, {
               {GivenValue::integer(0), "!N: must be at least 1, got 0"},
               {GivenValue::integer(13), "!N: must be at most 12, got 13"},
               {GivenValue::integer(1234567), "!N: must be at most 12, got 1.23457e+06"},
               {GivenValue::integer(1), "integer 1"},
               {GivenValue::integer(12), "integer 12"},
           });
}

TEST(Coerce, Vector) {
  // In plain text a comma separates entries, but inside a JSON string it is a thousands mark, so
  // "1,000" there is one entry. Empty entries are dropped, and with no minimum length an empty
  // text is an empty vector. A lone number or null is refused without a message.
  InputSpec s = spec_of("v", "vector");
  check_coercions(s, {
               {text_value("1, 2, 3"), "[1, 2, 3]"},
               {text_value("[1 2 3]"), "[1, 2, 3]"},
               {text_value("1;2;3"), "[1, 2, 3]"},
               {text_value(" 1,,2 "), "[1, 2]"},
               {text_value(""), "[]"},
               {json_value("[1, 2, 3]"), "[1, 2, 3]"},
               {json_value("[1, \"2\", \"1,000\"]"), "[1, 2, 1000]"},
               {json_value("{\"1\": 0, \"2\": 0}"), "[1, 2]"},  // an object's keys
               {text_value("1, x"), "!v: 'x' is not a number"},
               {json_value("[1, true]"), "!v: expected a number, got True"},
               {json_value("[1, null]"), "!v: None is not a number"},
               {json_value("[1e999]"), "!v=1e999 is beyond the range of numbers this program computes with"},
               {text_value("1, -1e400"), "!v='-1e400' is beyond the range of numbers this program computes with"},
               {text_value("inf"), "!v: 'inf' is not a finite number"},
               {GivenValue::integer(5), "!"},
               {json_value("null"), "!"},
           });
  // Lengths apply to the number of entries, not to the characters of the text.
  s.min_length = 2;
  s.max_length = 3;
  check_coercions(s, {{text_value("1"), "!v: needs at least 2 entries, got 1"}, {text_value("1 2 3 4"), "!v: allows at most 3 entries, got 4"}});
}

TEST(Coerce, Matrix) {
  // Rows end at a semicolon or a closing bracket, and a trailing semicolon adds no row. A JSON
  // string can serve as a row and is read character by character, "12" giving 1 and 2. Having no
  // rows at all is reported like unequal rows, whereas a flat list of numbers is refused without a
  // message.
  InputSpec s = spec_of("M", "matrix");
  const char* ragged = "!M: expected a rectangular matrix (rows of equal length)";
  check_coercions(s, {
               {text_value("1 2; 3 4"), "[[1, 2][3, 4]]"},
               {text_value("[[1, 2], [3, 4]]"), "[[1, 2][3, 4]]"},
               {text_value("[[1,2][3,4]]"), "[[1, 2][3, 4]]"},
               {text_value("1,2;3,4;"), "[[1, 2][3, 4]]"},
               {json_value("[[1, 2], [3, 4]]"), "[[1, 2][3, 4]]"},
               {json_value("[\"12\", \"34\"]"), "[[1, 2][3, 4]]"},
               {text_value("1 2; 3"), ragged},
               {json_value("[[1, 2], []]"), ragged},
               {text_value(""), ragged},
               {json_value("[]"), ragged},
               {json_value("[1, 2]"), "!"},
               {text_value("1 x; 3 4"), "!M: 'x' is not a number"},
           });
}

TEST(Coerce, Edges) {
  // Edges may be split by semicolons or commas, with a hyphen, an en dash or a space between the
  // nodes. A two-character JSON string is a pair of nodes. Weights must be given throughout or not
  // at all, and a blank node name is refused. In the cut message, "A B " takes 4 of the 80
  // characters and leaves 76 for the Cs.
  InputSpec s = spec_of("g", "edges");
  check_coercions(s, {
               {text_value("A-B 4; B-C 2.5"), "A-B 4.000000;B-C 2.500000;"},
               {text_value("A B 4, B C 2.5"), "A-B 4.000000;B-C 2.500000;"},
               {json_value("[[\"A\", \"B\", 4], [\"B\", \"C\", 2.5]]"), "A-B 4.000000;B-C 2.500000;"},
               {text_value("A\u2013B"), "A-B;"},
               {text_value("A-B \u22124"), "A-B -4.000000;"},
               {json_value("[\"AB\"]"), "A-B;"},
               {text_value("A-B 4; B-C"), "!g: give a weight for every edge or for none"},
               {text_value("A B C D"), "!g: cannot read the edge 'A B C D'; write 'A-B 4' or 'A B 4'"},
               {json_value("[[\"A\"]]"), "!g: each edge is (u, v) or (u, v, weight); got ['A']"},
               {json_value("[[\" \", \"B\"]]"), "!g: an edge needs two node names; got [' ', 'B']"},
               {json_value("[[\"A\", \"B\", \"x\"]]"), "!g: 'x' is not a number"},
               {text_value("A-B 1e400"), "!g='1e400'" + kBeyond},
               {json_value("[[\"A\", \"B\", 1e400]]"), "!g=1e400" + kBeyond},
               // Echoed texts are cut to their first 80 characters.
               {text_value("A B " + std::string(100, 'C')), "!g: cannot read the edge 'A B " + std::string(76, 'C') +
                                                          "\u2026'; write 'A-B 4' or 'A B 4'"},
               {json_value(long_edge_row(40).first.c_str()),
                "!g: each edge is (u, v) or (u, v, weight); got " + long_edge_row(40).second},
               {json_value("[5]"), "!"},
               {GivenValue::integer(5), "!"},
           });
}

TEST(Coerce, UnknownTypes) {
  // "number" is refused as an input type even though a Number kind exists among the coerced
  // values.
  check_coercions(spec_of("x", "number"), {{text_value("1"), "!x: unknown input type 'number'"}});
  check_coercions(spec_of("x", ""), {{text_value("1"), "!x: unknown input type ''"}});
}

TEST(CoerceReaders, ListViewsAndPlainTexts) {
  // An object is viewed as the list of its keys, and its values are ignored.
  auto obj = given_as_list(json_value("{\"a\": 1, \"b\": 2}"));
  ASSERT_TRUE(obj.has_value());
  ASSERT_EQ(obj->size(), 2u);
  EXPECT_EQ((*obj)[0].as_text(), "a");
  EXPECT_EQ((*obj)[1].as_text(), "b");
  // Scalars give no list, and neither does plain text that merely looks like one; splitting such
  // text is the job of split_list_text.
  EXPECT_FALSE(given_as_list(json_value("3")).has_value());
  EXPECT_FALSE(given_as_list(text_value("[1]")).has_value());
  // Elements take the narrowest fitting kind: 9223372036854775808 is 2^63, one more than int64_t
  // holds, so it becomes a float. Null stays JSON.
  auto mixed = given_as_list(json_value("[\"s\", 7, 7.5, 9223372036854775808, 1e999, null]"));
  ASSERT_TRUE(mixed.has_value());
  EXPECT_EQ((*mixed)[0].kind(), GivenKind::Text);
  EXPECT_EQ((*mixed)[1].as_int(), 7);
  EXPECT_EQ((*mixed)[2].as_float(), 7.5);
  EXPECT_EQ((*mixed)[3].as_float(), 9223372036854775808.0);
  EXPECT_EQ((*mixed)[4].as_json(), json_value("1e999").as_json());  // beyond the range of doubles: kept as written
  EXPECT_EQ((*mixed)[5].kind(), GivenKind::Json);

  // The answer is either a double or the finished message, which begins with the symbol passed in.
  EXPECT_EQ(std::get<double>(given_as_number(text_value("1,000.5"), "v")), 1000.5);
  // Commas are removed and never read as a decimal point, so "1,5" is 15. A space inside the
  // digits is refused.
  EXPECT_EQ(std::get<double>(given_as_number(text_value("1,5"), "v")), 15.0);
  EXPECT_EQ(std::get<double>(given_as_number(text_value(" -1_000.5e-1 "), "v")), -100.05);
  EXPECT_EQ(std::get<std::string>(given_as_number(text_value("1 000"), "v")), "v: '1 000' is not a number");

  EXPECT_EQ(given_str(GivenValue::flt(1.0)), "1.0");
  // Values are written the Python way, so JSON true appears as True.
  EXPECT_EQ(given_str(json_value("[true]")), "[True]");
  EXPECT_EQ(split_list_text("[1, 2, 3]"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(split_list_text("[]"), std::vector<std::string>{});
  // Brackets are stripped as a pair; a lone opening bracket stays as an entry.
  EXPECT_EQ(split_list_text("["), (std::vector<std::string>{"["}));
}

}  // namespace
}  // namespace zu
