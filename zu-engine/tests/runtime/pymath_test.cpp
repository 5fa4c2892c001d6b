/*
 * Compares the math functions with recorded results read from tables and with hand-written lists
 * of edge cases. An expectation is a text with a tag before its body, such as f:0x1p+0 for a
 * double or e:Overflow for an error. check_f64 judges functions that return a double result and
 * compare_value those that return a PyValue; both give an empty string on agreement, so a failing
 * test prints the reason. The table tests also count the rows they checked, because a loop over an
 * empty or fully skipped table would otherwise pass.
 */
#include "runtime/pymath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "math_tables.h"
#include "special_doubles.h"

namespace zu {
namespace {

using namespace math_tables;

using testing::kInf;
using testing::kNan;

// Empty when a double result matches the encoded expectation (a value or an error).
std::string check_f64(const PyResult<double>& got, const std::string& want, int64_t ulps) {
  // Whether the call failed is settled before any number is parsed. A value where an error was
  // wanted gets its own text, since there is no error to compare.
  if (tag_of(want) == "e") return got.ok() ? "got a value, want " + want : compare_error(got.error(), want);
  // An unwanted error reaches compare_error with a want such as f:0x1p+0, so the answer has to be
  // non-empty for tags other than e.
  if (!got.ok()) return compare_error(got.error(), want);
  // ulps is the permitted distance in units in the last place, and 0 asks for the exact double.
  // NaN has to count as equal to NaN, because lgamma(nan) below wants f:nan.
  return compare_f64(got.value(), parse_f64(body_of(want)), ulps);
}

// Selects the table rows that MathDoubleRoad sends to math_f64. A function missing from this list
// is skipped there without a failure, so a new double function must be added here to be compared
// on that road.
bool is_double_function(const std::string& name) {
  static const char* const kNames[] = {
      "exp",  "expm1", "sinh", "cosh", "log",   "log2",  "log10", "log1p",   "sqrt",    "sin",   "cos",
      "tan",  "asin",  "acos", "atan", "tanh",  "asinh", "erf",   "erfc",    "acosh",   "atanh", "fabs",
      "radians", "degrees", "gamma", "lgamma"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// The functions of doubles against CPython 3.11 (log1p against the fdlibm algorithm), bit for bit.
TEST(MathDoubleRoad, MatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_real.tsv")) {
    // Rows with other argument tags, or with names such as floor that math_f64 refuses, are left
    // to MathCall, which runs the whole table.
    if (tag_of(r[1]) != "f" || !is_double_function(r[0])) continue;
    const double x = parse_f64(body_of(r[1]));
    // Column 2 is the expected result and column 3 the permitted ulps for that row.
    EXPECT_EQ(check_f64(math_f64(r[0], x), r[2], std::stoll(r[3])), "") << r[0] << "(" << r[1] << ")";
    ++checked;
  }
  // The floor on the count catches a table that shrank or a filter that stopped matching.
  EXPECT_GT(checked, 2000);
}

TEST(MathDoubleRoad, GammaEdges) {
  struct Case {
    const char* what;
    PyResult<double> got;
    std::string want;
  };
  // gamma(5) is 4! = 24, which is 1.5 * 2^4 and so 0x1.8p+4. Below zero the sign of gamma depends
  // on the integer below x: floor(-201.5) = -202 is even and gives +0, while floor(-202.5) = -203
  // is odd and gives -0. The poles at zero and the negative integers are domain errors, not
  // infinities.
  const Case cases[] = {
      {"gamma(5)", gamma_f64(5.0), "f:0x1.8p+4"},
      {"gamma(23) is 22! exactly", gamma_f64(23.0), "f:0x1.e77526159f06cp+69"},
      {"gamma(0)", gamma_f64(0.0), "e:Value:math domain error"},
      {"gamma(-0)", gamma_f64(-0.0), "e:Value:math domain error"},
      {"gamma(-1)", gamma_f64(-1.0), "e:Value:math domain error"},
      {"gamma(-inf)", gamma_f64(-kInf), "e:Value:math domain error"},
      {"gamma(inf)", gamma_f64(kInf), "f:inf"},
      {"gamma(171.7)", gamma_f64(171.7), "e:Overflow"},
      {"gamma(201)", gamma_f64(201.0), "e:Overflow"},
      {"gamma(-201.5) underflows to +0", gamma_f64(-201.5), "f:0x0p+0"},
      {"gamma(-202.5) underflows to -0", gamma_f64(-202.5), "f:-0x0p+0"},
      {"lgamma(1)", lgamma_f64(1.0), "f:0x0p+0"},
      {"lgamma(2)", lgamma_f64(2.0), "f:0x0p+0"},
      {"lgamma(-2)", lgamma_f64(-2.0), "e:Value:math domain error"},
      {"lgamma(0)", lgamma_f64(0.0), "e:Value:math domain error"},
      {"lgamma(-inf)", lgamma_f64(-kInf), "f:inf"},
      {"lgamma(nan)", lgamma_f64(kNan), "f:nan"},
      {"lgamma(1e308)", lgamma_f64(1e308), "e:Overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(check_f64(c.got, c.want, 0), "") << c.what;
}

TEST(MathDoubleRoad, UnknownNameIsUnsupported) {
  // floor is served by math_call but not by math_f64, so it counts as unknown here. The empty name
  // yields the bare message "math.".
  for (const char* name : {"cbrt", "floor", "pow", ""}) {
    auto r = math_f64(name, 1.0);
    ASSERT_FALSE(r.ok()) << name;
    EXPECT_EQ(r.error().kind, ErrKind::Unsupported);
    EXPECT_EQ(r.error().message, std::string("math.") + name);
  }
}

// math.hypot on doubles: CPython's scaled norm. Subnormal maxima may differ in the last bit
// (CPython 3.11 divides by the maximum there; see the generator).
TEST(MathNorm, HypotMatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_binary.tsv")) {
    // The table also holds fmod and atan2 rows. Only the first operand's tag is tested, so a hypot
    // row with a float first must have a float second as well.
    if (r[0] != "hypot" || tag_of(r[1]) != "f") continue;
    const double got = math_hypot_f64(parse_f64(body_of(r[1])), parse_f64(body_of(r[2])));
    EXPECT_EQ(compare_f64(got, parse_f64(body_of(r[3])), std::stoll(r[4])), "") << r[1] << " " << r[2];
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

TEST(MathNorm, ScaledNormEdges) {
  struct Case {
    const char* what;
    double got, want;
  };
  // scaled_norm is given the largest magnitude in the array as its second argument: 4 for {3, 4}
  // and 2^-1074 for the tiny values.
  const double three_four[] = {3.0, 4.0};
  const double one[] = {7.0};
  const double tiny[] = {0x1p-1074, 0x1p-1074, 0x1p-1074, 0x1p-1074};
  // Squaring directly would fail at both ends: 1e308 squared overflows, and 2^-1074 squared
  // underflows to zero. Four tiny values give sqrt(4) * 2^-1074 = 2^-1073. An infinity beats a NaN
  // in either position, whatever its sign.
  const Case cases[] = {
      {"hypot(3, 4)", math_hypot_f64(3.0, -4.0), 5.0},
      {"hypot(1e308, 1e308)", math_hypot_f64(1e308, 1e308), 1.4142135623730951e308},
      {"hypot(inf, nan)", math_hypot_f64(kInf, kNan), kInf},
      {"hypot(nan, -inf)", math_hypot_f64(kNan, -kInf), kInf},
      {"hypot(nan, nan)", math_hypot_f64(kNan, kNan), kNan},
      {"hypot(nan, 0)", math_hypot_f64(kNan, 0.0), kNan},
      {"hypot(-0, -0)", math_hypot_f64(-0.0, -0.0), 0.0},
      {"norm of [3, 4]", scaled_norm(three_four, 4.0, false), 5.0},
      {"norm of one value is the value", scaled_norm(one, 7.0, false), 7.0},
      {"norm of four 2^-1074 is 2^-1073", scaled_norm(tiny, 0x1p-1074, false), 0x1p-1073},
  };
  for (const Case& c : cases) EXPECT_EQ(compare_f64(c.got, c.want, 0), "") << c.what;
}

std::vector<double> parse_list(const std::string& cell) {
  std::vector<double> out;
  // The tag belongs to the whole list, so it is removed once and the items are parsed as bare
  // doubles.
  for (const std::string& s : split(body_of(cell), ',')) out.push_back(parse_f64(s));
  return out;
}

// fsum against CPython 3.11, including its treatment of infinities, NaN and overflow.
TEST(MathFsum, MatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_fsum.tsv")) {
    const std::vector<double> items = parse_list(r[1]);
    // The tolerance is 0 because fsum rounds once, from the exact sum, and so has a single right
    // answer.
    EXPECT_EQ(check_f64(fsum_f64(items), r[2], 0), "") << r[1];
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(MathFsum, Edges) {
  struct Case {
    const char* what;
    std::vector<double> items;
    std::string want;
  };
  // Adding ten times 0.1 from left to right gives 0.9999999999999999, and 1e100 + 1 - 1e100 gives
  // 0, so both rows need the exact sum. Doubles near 1e16 are 2 apart, which puts 1e16 + 1 exactly
  // halfway; the extra 1e-16 tips it up to 1e16 + 2, seen as the final 1 in the hex digits.
  const Case cases[] = {
      {"ten times 0.1", std::vector<double>(10, 0.1), "f:0x1p+0"},
      {"1e100, 1, -1e100", {1e100, 1.0, -1e100}, "f:0x1p+0"},
      {"half-even across partials", {1e-16, 1.0, 1e16}, "f:0x1.1c37937e08001p+53"},
      {"empty", {}, "f:0x0p+0"},
      {"an infinity wins over finite items", {kInf, 1.0, -1e308}, "f:inf"},
      {"inf and -inf", {kInf, 2.0, -kInf}, "e:Value:-inf + inf in fsum"},
      {"nan", {1.0, kNan}, "f:nan"},
      {"finite overflow", {1.7976931348623157e308, 1.7976931348623157e308}, "e:Overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(check_f64(fsum_f64(c.items), c.want, 0), "") << c.what;
}

// Every row through the module's entry points: exact roads for ints, fractions and bools,
// floor/ceil/trunc giving ints, the predicates giving bools, the two-argument functions and fsum.
TEST(MathCall, MatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_real.tsv")) {
    // compare_value takes the tolerance as the table's own text, so it is not converted here as it
    // is for check_f64.
    EXPECT_EQ(compare_value(math_call(r[0], parse_value(r[1])), r[2], r[3]), "") << r[0] << "(" << r[1] << ")";
    ++checked;
  }
  for (const Row& r : read_table("math_binary.tsv")) {
    const PyValue a = parse_value(r[1]), b = parse_value(r[2]);
    // Any name other than fmod and atan2 is run as hypot, so a new function in this table needs
    // its own branch.
    const PyResult<PyValue> got = r[0] == "fmod" ? math_fmod(a, b) : r[0] == "atan2" ? math_atan2(a, b) : math_hypot(a, b);
    EXPECT_EQ(compare_value(got, r[3], r[4]), "") << r[0] << "(" << r[1] << ", " << r[2] << ")";
    ++checked;
  }
  for (const Row& r : read_table("math_fsum.tsv")) {
    EXPECT_EQ(compare_value(math_fsum(parse_value(r[1])), r[2], r[3]), "") << r[1];
    ++checked;
  }
  EXPECT_GT(checked, 4500);
}

PyValue str(const char* s) { return make_str_value(s); }

TEST(MathCall, ArgumentsAndRefusals) {
  struct Case {
    const char* what;
    PyResult<PyValue> got;
    std::string want;
  };
  // 2^1024 is just above the largest double, so converting it must overflow, while floor has to
  // return it without passing through a double.
  BigInt two_1024;
  mpz_setbit(two_1024.get(), 1024);
  const PyValue huge = normalise_bigint(two_1024);
  // 9.2e18 lies below 2^63 (about 9.223e18), -2^63 is the smallest int64 and 2^63 is one past the
  // largest, so these rows sit on both sides of the 64-bit limit. degrees(pi) is 180 = 1.40625 *
  // 2^7. In the fsum row with the fraction, 1 + 2^-53 alone would round back to 1, but the two
  // halves together make 2^-52 and reach the next double.
  const Case cases[] = {
      // The conversion comes first, so an unknown name with a non-number reports the conversion.
      {"sin('a')", math_call("sin", str("a")), "e:Type:a number is required"},
      {"cbrt('a')", math_call("cbrt", str("a")), "e:Type:a number is required"},
      {"cbrt(8.0)", math_call("cbrt", PyValue::flt(8.0)), "e:Unsupported:math.cbrt"},
      {"floor('a')", math_call("floor", str("a")), "e:Type:a number is required"},
      {"log(1+2j)", math_call("log", PyValue::complex(1, 2)), "e:Type:a number is required"},
      {"isfinite(2**1024)", math_call("isfinite", huge), "e:Overflow"},
      {"floor(2**1024) is itself", math_call("floor", huge), "i:" + two_1024.to_string()},
      {"floor(9.2e18) is an Int", math_call("floor", PyValue::flt(9.2e18)), "i:9200000000000000000"},
      {"ceil(-2**63)", math_call("ceil", PyValue::flt(-0x1p63)), "i:-9223372036854775808"},
      {"trunc(2**63) is a BigInt", math_call("trunc", PyValue::flt(0x1p63)), "i:9223372036854775808"},
      {"floor(nan)", math_call("floor", PyValue::flt(kNan)), "e:Value:cannot convert float NaN to integer"},
      {"ceil(-inf)", math_call("ceil", PyValue::flt(-kInf)), "e:Overflow"},
      {"asin(nan) is refused", math_call("asin", PyValue::flt(kNan)), "e:Value:math domain error"},
      {"acos(nan) is refused", math_call("acos", PyValue::flt(kNan)), "e:Value:math domain error"},
      {"log(nan) passes", math_call("log", PyValue::flt(kNan)), "f:nan"},
      {"sqrt(-0.0)", math_call("sqrt", PyValue::flt(-0.0)), "f:-0x0p+0"},
      {"degrees(pi)", math_call("degrees", PyValue::flt(math_pi)), "f:0x1.68p+7"},
      // fmod of an infinity (or a NaN) is NaN without an error; any zero divisor is a domain error.
      {"fmod(inf, 1)", math_fmod(PyValue::flt(kInf), PyValue::integer(1)), "f:nan"},
      {"fmod(nan, 1)", math_fmod(PyValue::flt(kNan), PyValue::integer(1)), "f:nan"},
      {"fmod(nan, 0)", math_fmod(PyValue::flt(kNan), PyValue::flt(0.0)), "e:Value:math domain error"},
      {"fmod(5.5, -0.0)", math_fmod(PyValue::flt(5.5), PyValue::flt(-0.0)), "e:Value:math domain error"},
      {"fmod('a', 0)", math_fmod(str("a"), PyValue::integer(0)), "e:Type:a number is required"},
      {"atan2(1, 'a')", math_atan2(PyValue::integer(1), str("a")), "e:Type:a number is required"},
      {"hypot(2**1024, 1)", math_hypot(huge, PyValue::integer(1)), "e:Overflow"},
      {"fsum(5)", math_fsum(PyValue::integer(5)), "e:Type:object is not iterable"},
      {"fsum('ab')", math_fsum(str("ab")), "e:Type:a number is required"},
      {"fsum([1, 2**-53, Fraction(1, 2**53)])",
       math_fsum(make_list_value({PyValue::integer(1), PyValue::flt(0x1p-53), make_fraction_value(BigRational(BigInt(1), BigInt(int64_t(1) << 53)))})),
       "f:0x1.0000000000001p+0"},
      // The first failure ends the sum, in item order: an overflow before a bad item wins.
      {"fsum([1e308, 1e308, 'a'])",
       math_fsum(make_list_value({PyValue::flt(1e308), PyValue::flt(1e308), str("a")})), "e:Overflow"},
      {"fsum([1, 'a', 1e308, 1e308])",
       math_fsum(make_tuple_value({PyValue::integer(1), str("a"), PyValue::flt(1e308), PyValue::flt(1e308)})),
       "e:Type:a number is required"},
  };
  for (const Case& c : cases) EXPECT_EQ(compare_value(c.got, c.want, "0"), "") << c.what;
}

}  // namespace
}  // namespace zu
