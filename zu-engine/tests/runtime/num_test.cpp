/*
 * Checks the conversions between doubles and decimal text in runtime/num.h, together with rounding
 * to significant digits. Expectations come from three sources: tab-separated tables of CPython
 * results, short inline case lists, and generated doubles on which two routes to the same answer
 * must agree. For the formatter tables, read_num_table splits the rows, parse_hex_double rebuilds
 * the exact input, and expect_table compares the formatter's text with the last cell. The
 * generated inputs come from fixed seeds, so a failure repeats on the next run. read_float_strict
 * is both a subject here and a tool of the rounding tests, so a failure in its own tests can also
 * show up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/num.h"

namespace zu {
namespace {

// One row of a reference table written by tools/refgen/num_ref.py: tab-separated cells.
struct NumRow {
  // Position in the file counted from 1, with comment and blank lines included, so a failure
  // message points at the real line of the table.
  int line = 0;
  std::vector<std::string> cells;
};

// A row with the wrong number of cells is reported and dropped, so callers may index the cells
// below `columns` unchecked. A file that does not open gives a test failure and an empty vector,
// which the callers' kMinRows assertion then catches.
std::vector<NumRow> read_num_table(const std::string& name, size_t columns) {
  std::vector<NumRow> rows;
  std::ifstream in(std::string(ZU_TEST_DATA_DIR) + "/" + name);
  EXPECT_TRUE(in.is_open()) << name;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    NumRow row{line, {}};
    size_t start = 0;
    // Empty cells are kept: "a", two tabs and "b" give "a", "" and "b". The text after the last
    // tab is added below the loop, so a trailing tab still yields a final empty cell.
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
      row.cells.push_back(text.substr(start, tab - start));
    row.cells.push_back(text.substr(start));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns rows.
    EXPECT_EQ(row.cells.size(), columns) << name << ":" << line;
    if (row.cells.size() == columns) rows.push_back(std::move(row));
  }
  return rows;
}

// Reads CPython's float.hex() text ("-0x1.8p+1", "inf", "nan") exactly, independently of the
// decimal reader under test.
double parse_hex_double(const std::string& s) {
  // The three special spellings are taken out first, since they have no "0x" for the offset below
  // to skip.
  if (s == "inf") return HUGE_VAL;
  if (s == "-inf") return -HUGE_VAL;
  if (s == "nan") return std::nan("");
  const bool negative = s[0] == '-';
  // from_chars in hex format does not accept a "0x" prefix, so the prefix is stepped over. For
  // "-0x1.8p+1" it reads "1.8p+1", which is 3.0, and the sign is put back at the end.
  const size_t body = negative ? 3 : 2;  // past "0x" or "-0x"
  double v = 0.0;
  auto r = std::from_chars(s.data() + body, s.data() + s.size(), v, std::chars_format::hex);
  // The end pointer is compared too, because from_chars succeeds on a valid beginning and would
  // leave trailing characters unnoticed.
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << s;
  // Negating the double, not an integer, keeps the sign of zero: "-0x0.0p+0" gives -0.0.
  return negative ? -v : v;
}

int parse_int(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Comparing bits tells 0.0 from -0.0, which == does not. NaNs are handled before that, so two NaNs
// match whatever their payload or sign.
bool same_double(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The fixture tables hold over a thousand rows each; a short read means a broken file.
constexpr size_t kMinRows = 1000;

using Formatter = std::string (*)(double, int);

// Rows of (hex-float x, count n, CPython's text) against a formatter of x with n.
void expect_table(const char* table, Formatter format) {
  // The assertion on the row count leaves this helper early, so an empty table cannot pass by
  // running the loop zero times.
  const auto rows = read_num_table(table, 3);
  ASSERT_GE(rows.size(), kMinRows);
  for (const auto& r : rows)
    EXPECT_EQ(format(parse_hex_double(r.cells[0]), parse_int(r.cells[1])), r.cells[2]) << table << ":" << r.line;
}

// A fixed stream of 64-bit words (splitmix64), the same on every run.
struct SplitMix {
  // Advances by a constant per call; the mixing works on a copy, so the output does not feed back
  // into the state. The unsigned arithmetic wraps modulo 2**64.
  uint64_t state;
  uint64_t operator()() {
    uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
};

struct FormatCase {
  double x;
  int n;
  const char* text;
};

void expect_cases(Formatter format, std::initializer_list<FormatCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(format(c.x, c.n), c.text) << c.x << " with " << c.n;
}

TEST(FloatRepr, MatchesCPythonRepr) {
  const auto rows = read_num_table("num_repr.tsv", 2);
  ASSERT_GE(rows.size(), kMinRows);
  for (const auto& r : rows)
    EXPECT_EQ(float_repr(parse_hex_double(r.cells[0])), r.cells[1]) << "num_repr.tsv:" << r.line;
}

TEST(FloatRepr, LayoutSwitchesAtTheDocumentedExponents) {
  struct Case {
    double x;
    const char* text;
  };
  // Both switches are bracketed: 1e15 is written out and 1e16 takes an exponent, 0.0001 is written
  // out and 0.00001 becomes "1e-05", with the exponent padded to two digits.
  const Case cases[] = {
      {1.0, "1.0"},          {0.1, "0.1"},
      {1e16, "1e+16"},       {1e15, "1000000000000000.0"},
      {0.0001, "0.0001"},    {0.00001, "1e-05"},
      {1.5e300, "1.5e+300"}, {-0.0, "-0.0"},
      {std::sqrt(2.0), "1.4142135623730951"}, {123.25, "123.25"},
      {1e100, "1e+100"},     {-HUGE_VAL, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(float_repr(c.x), c.text);
}

// exp10 is the power of ten of the first digit, and the sign is dropped: -123.25 is 1.2325 times
// 10**2, hence "12325" and 2. Zero, NaN and infinity share the result "0" with exponent 0, so a
// caller has to tell them apart by itself.
TEST(ShortestDigits, GivesDigitsAndLeadingExponent) {
  auto d = shortest_digits(-123.25);
  EXPECT_EQ(d.digits, "12325");
  EXPECT_EQ(d.exp10, 2);
  d = shortest_digits(5e-324);
  EXPECT_EQ(d.digits, "5");
  EXPECT_EQ(d.exp10, -324);
  d = shortest_digits(1e22);
  EXPECT_EQ(d.digits, "1");
  EXPECT_EQ(d.exp10, 22);
  for (double x : {0.0, std::nan(""), -HUGE_VAL}) {
    d = shortest_digits(x);
    EXPECT_EQ(d.digits, "0") << x;
    EXPECT_EQ(d.exp10, 0) << x;
  }
}

// The shortest digits are those of to_chars' shortest scientific text, over doubles of every
// exponent and over the doubles nearest to decimals of 1 to 17 digits (those of 12 digits or
// fewer are found without to_chars).
TEST(ShortestDigits, AgreeWithTheShortestText) {
  SplitMix next{0x243f6a8885a308d3u};
  std::vector<double> xs = {1e-11, 1e33, 9.99999999999e11, 999999999999.5, 0.141, 7.68, 1e12, 123456789012.0};
  for (int i = 0; i < 50000; ++i) {
    const double x = std::bit_cast<double>(next());
    // Infinities and NaNs are left out because their text has no 'e' to split at further down.
    if (std::isfinite(x) && x != 0.0) xs.push_back(x);
  }
  for (int i = 0; i < 100000; ++i) {
    const int digits = 1 + int(next() % 17);
    std::string text(1, char('1' + next() % 9));
    text.push_back('.');
    for (int d = 1; d < digits; ++d) text.push_back(char('0' + next() % 10));
    text.push_back('e');
    // The remainder is cast to int before the subtraction; in uint64_t, 5 - 30 would wrap to a
    // huge number. Exponents run from -30 to 39.
    text.append(std::to_string(int(next() % 70) - 30));
    // The built text fits the grammar even with one digit, as in "7.e-12", so the optional can be
    // dereferenced directly.
    const double x = *read_float_strict(text);
    // The neighbours lie one step away from a short decimal and must not be mistaken for it.
    for (double y : {x, -x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)}) xs.push_back(y);
  }
  for (double x : xs) {
    // Without a sign the longest text has 17 digits, a point and an exponent such as "e-308", 23
    // characters. to_chars writes no terminator, so the string is cut at r.ptr.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string text(buf, r.ptr);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const ShortestDigits d = shortest_digits(x);
    ASSERT_EQ(d.digits, digits) << text;
    ASSERT_EQ(d.exp10, std::stoi(text.substr(e + 1))) << text;
  }
}

TEST(FormatSignificant, MatchesCPythonPercentG) {
  expect_table("num_significant.tsv", format_significant);
}

// Plain notation holds while the exponent of the rounded value is at least -4 and below n:
// 1234.5678 has exponent 3, so n = 4 gives "1235" and n = 3 gives "1.23e+03". A count of 0 acts as
// 1, which turns 9.5 into "1e+01".
TEST(FormatSignificant, DocumentedExamples) {
  expect_cases(format_significant, {
      {1234.5678, 4, "1235"},   {1234.5678, 3, "1.23e+03"}, {0.000012345, 3, "1.23e-05"},
      {0.5, 6, "0.5"},          {100.0, 6, "100"},          {1e6, 6, "1e+06"},
      {0.0001, 3, "0.0001"},    {-0.0, 6, "-0"},            {0.0, 0, "0"},
      {std::nan(""), 6, "nan"}, {-HUGE_VAL, 12, "-inf"},    {9.5, 0, "1e+01"},
  });
}

// Rounding to n digits gives the double that CPython's '%.*g' text of x reads back as.
TEST(RoundSignificant, ReadsAsCPythonPercentGText) {
  const auto rows = read_num_table("num_significant.tsv", 3);
  ASSERT_GE(rows.size(), kMinRows);
  for (const auto& r : rows) {
    const double x = parse_hex_double(r.cells[0]);
    const std::optional<double> want = read_float_strict(r.cells[2]);
    ASSERT_TRUE(want) << r.cells[2];
    EXPECT_TRUE(same_double(round_significant(x, parse_int(r.cells[1])), *want)) << "num_significant.tsv:" << r.line;
  }
}

// The same double as the text of format_significant read back, over doubles of every exponent and
// over decimals at and next to the rounding midpoints of 12 and 13 digits.
TEST(RoundSignificant, AgreesWithTheTextReadBack) {
  SplitMix next{0x9e3779b97f4a7c15u};
  // The extremes matter at few digits: the largest double rounded to one digit is 2e+308, which
  // reads back as infinity, and round_significant has to follow.
  std::vector<double> xs = {5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e22, 1e23, 0.1, 1.0};
  for (int i = 0; i < 40000; ++i) {
    const double x = std::bit_cast<double>(next());
    if (std::isfinite(x)) xs.push_back(x);
  }
  for (int i = 0; i < 40000; ++i) {
    // A 12- to 14-digit decimal whose last digit is often 5, and its neighbours.
    const int digits = 12 + int(next() % 3);
    std::string text(1, char('1' + next() % 9));
    text.push_back('.');
    // A final 5 puts a 13-digit decimal at a midpoint for n = 12, and a 14-digit one for n = 13.
    // The nearest double usually lies slightly to one side, so its exact value decides the
    // direction.
    for (int d = 1; d < digits; ++d) text.push_back(char('0' + (d == digits - 1 && next() % 2 ? 5 : next() % 10)));
    text.push_back('e');
    text.append(std::to_string(int(next() % 80) - 40));
    const double x = *read_float_strict(text);
    for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL), -x}) xs.push_back(y);
  }
  for (double x : xs)
    for (int n : {1, 6, 11, 12, 13, 15, 16}) {
      const double want = *read_float_strict(format_significant(x, n));
      ASSERT_TRUE(same_double(round_significant(x, n), want)) << float_repr(x) << " with " << n;
    }
}

// With 4 digits 2451545.0 would become "2.452e+06", so the 12-digit form "2451545" is shown. 1e18
// has an exponent in both forms and keeps the first, as does 999999999999.7, which rounds up to
// 1e+12 even at 12 digits.
TEST(FormatShown, TwelveDigitsWhereTheyNeedNoExponent) {
  // CPython's '%.*g' at the context's digits, replaced by '%.12g' where only the first has an
  // exponent.
  expect_cases(format_shown, {
      {2451545.0, 4, "2451545"},          {2451545.25, 4, "2451545.25"},
      {48759.9158597, 4, "48759.9158597"}, {-2451545.5, 6, "-2451545.5"},
      {123456789012.5, 4, "123456789012"}, {1e18, 4, "1e+18"},
      {999999999999.7, 6, "1e+12"},        {0.00001234, 4, "1.234e-05"},
      {1234.5678, 4, "1235"},              {HUGE_VAL, 4, "inf"},
  });
}

TEST(FormatFixed, MatchesCPythonPercentF) {
  expect_table("num_fixed.tsv", format_fixed);
}

// 0.5, 1.5, 2.5 and 0.125 are exact in binary, so they are true ties and go to the even digit.
// 0.0005 is stored slightly above its decimal value and therefore rounds up. A negative value
// keeps its sign when its digits round to zero.
TEST(FormatFixed, TiesToEvenAndSignOfValuesRoundingToZero) {
  expect_cases(format_fixed, {
      {0.5, 0, "0"},      {1.5, 0, "2"},         {2.5, 0, "2"},       {0.125, 2, "0.12"},
      {-0.0, 1, "-0.0"},  {-0.001, 2, "-0.00"},  {-0.4, 0, "-0"},     {0.0005, 3, "0.001"},
      {0.00049, 3, "0.000"}, {HUGE_VAL, 2, "inf"}, {std::nan(""), 2, "nan"},
  });
}

TEST(FormatExponent, MatchesCPythonPercentE) {
  expect_table("num_exponent.tsv", format_exponent);
}

TEST(FormatExponent, DocumentedExamples) {
  expect_cases(format_exponent, {
      {1.5e5, 6, "1.500000e+05"}, {2e-7, 0, "2e-07"},        {0.0, 6, "0.000000e+00"},
      {-0.0, 2, "-0.00e+00"},     {1e16, 6, "1.000000e+16"}, {1.5e300, 1, "1.5e+300"},
      {-HUGE_VAL, 3, "-inf"},
  });
}

// Plain notation covers magnitudes from 1e-5 up to but excluding 1e16. Exponents are not padded,
// so 1e-7 stays "1e-7", unlike float_repr. JSON has no NaN or infinity, hence null.
TEST(JsonDoubleText, PlainFromOneHundredThousandthToTenQuadrillion) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {1000.0, "1000.0"},
      {1e-7, "1e-7"},
      {1.5e16, "1.5e+16"},
      {0.00001, "0.00001"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {-0.000015, "-0.000015"},
      {0.00012345, "0.00012345"},
      {9.999999999999999e-6, "9.999999999999999e-6"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {0.1, "0.1"},
      {123.25, "123.25"},
      {-1.25e-300, "-1.25e-300"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::nan(""), "null"},
      {-HUGE_VAL, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_double_text(c.x), c.text) << c.text;
}

TEST(ReadFloatStrict, GrammarAcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool reads;
  };
  // The no-break space literal is split before its 5 because a hex escape takes as many hex digits
  // as follow, and \xA05 would swallow the digit.
  const Case cases[] = {
      {"5", true},        {"5.", true},       {".5", true},      {"+5", true},
      {"-0", true},       {"1e5", true},      {"1E-5", true},    {"5.e+3", true},
      {"inf", true},      {"Infinity", true}, {"-INF", true},    {"NaN", true},
      {"+nan", true},     {"", false},        {" 5", false},     {"5 ", false},
      {".", false},       {"+", false},       {"e5", false},     {"1e", false},
      {"1e+", false},     {"1_0", false},     {"0x10", false},   {"nan(1)", false},
      {"infinit", false}, {"infinityy", false}, {"--5", false},  {"+-5", false},
      {"1.2.3", false},   {"1e5.5", false},   {"5\t", false},    {"\xC2\xA0" "5", false},
      {"1,5", false},     {"+.e1", false},    {"in f", false},   {"5d", false},
  };
  for (const auto& c : cases) EXPECT_EQ(read_float_strict(c.text).has_value(), c.reads) << '"' << c.text << '"';
}

TEST(ReadFloatStrict, CorrectlyRoundedAgainstCPython) {
  const auto rows = read_num_table("num_read.tsv", 2);
  ASSERT_GE(rows.size(), kMinRows);
  for (const auto& r : rows) {
    const auto v = read_float_strict(r.cells[0]);
    ASSERT_TRUE(v.has_value()) << "num_read.tsv:" << r.line;
    const double expected = parse_hex_double(r.cells[1]);
    EXPECT_TRUE(same_double(*v, expected)) << "num_read.tsv:" << r.line << " got " << float_repr(*v);
  }
}

TEST(ReadFloatStrict, SignsOfZerosInfinitiesAndNaN) {
  struct Case {
    const char* text;
    double value;
  };
  // Out-of-range text still reads: too large gives infinity, too small gives a zero with the sign
  // kept. The last two cases straddle half of the smallest subnormal, so one rounds to -0.0 and
  // the other to -5e-324.
  const Case cases[] = {
      {"-0", -0.0},         {"-0.0e-5", -0.0},      {"+0", 0.0},
      {"1e999", HUGE_VAL},  {"-1e999", -HUGE_VAL},  {"-1e-999", -0.0},
      {"1e-999", 0.0},      {"-Infinity", -HUGE_VAL},
      {"-2.4703282292062327e-324", -0.0},            {"-2.4703282292062328e-324", -5e-324},
  };
  for (const auto& c : cases) {
    const auto v = read_float_strict(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_TRUE(same_double(*v, c.value)) << c.text << " got " << float_repr(*v);
  }
  const auto n = read_float_strict("-nan");
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(std::isnan(*n));
}

}  // namespace
}  // namespace zu
