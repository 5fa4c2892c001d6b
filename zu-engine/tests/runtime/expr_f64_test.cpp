/*
 * Checks the double helpers log1p_f64, log10_f64, hypot_f64 and lambert_w from two sides: rows of
 * reference tables, and hand-written cases for limits, signed zeros, NaN and refused arguments.
 * Table cells arrive as text, so each operand and each expected value passes through body_of and
 * parse_f64 before it is compared. compare_f64 answers with an empty text when two doubles agree
 * within the given ulps, which is why its result is compared with "". The last test needs no
 * table: it puts the root back into w e^w.
 */
#include "runtime/expr_f64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math_tables.h"
#include "special_doubles.h"

namespace zu {
namespace {

using namespace math_tables;

using testing::kInf;
using testing::kNan;

// log1p against the published fdlibm algorithm, log10 against CPython (the platform's log10 is
// the same reduction), hypot within one ulp of the correctly rounded norm.
TEST(DoubleHelpers, MatchReferenceTable) {
  int checked = 0;
  for (const Row& r : read_table("math_helpers.tsv")) {
    const std::string& name = r[0];
    double got = 0.0;
    std::string want;
    int64_t ulps = 0;
    // A hypot row carries two operands, so its expected value and ulp allowance sit one cell
    // further right than in the one-operand rows.
    if (name == "hypot_f64") {
      got = hypot_f64(parse_f64(body_of(r[1])), parse_f64(body_of(r[2])));
      want = r[3];
      ulps = std::stoll(r[4]);
    } else {
      const double x = parse_f64(body_of(r[1]));
      // Any name that is neither hypot_f64 nor log1p_f64 is computed as log10_f64, so a further
      // function in the table needs its own branch here.
      got = name == "log1p_f64" ? log1p_f64(x) : log10_f64(x);
      want = r[2];
      ulps = std::stoll(r[3]);
    }
    EXPECT_EQ(compare_f64(got, parse_f64(body_of(want)), ulps), "") << name << " " << r[1];
    ++checked;
  }
  // Without this floor, a table that came back empty or cut short would pass with little or
  // nothing compared.
  EXPECT_GT(checked, 900);
}

TEST(DoubleHelpers, SpecialValues) {
  struct Case {
    const char* what;
    double got, want;
  };
  // The rows sit where a direct formula breaks. Squaring 1e308 overflows though the norm fits, and
  // an infinite operand wins over NaN in hypot. For log1p(2^-40) the series x - x^2/2 gives 2^-40
  // - 2^-81, and the next term is too small to change the double.
  const Case cases[] = {
      {"log10(1000)", log10_f64(1000.0), 3.0},
      {"log10(10)", log10_f64(10.0), 1.0},
      {"log10(1)", log10_f64(1.0), 0.0},
      {"log10(0)", log10_f64(0.0), -kInf},
      {"log10(-0)", log10_f64(-0.0), -kInf},
      {"log10(-1)", log10_f64(-1.0), kNan},
      {"log10(-inf)", log10_f64(-kInf), kNan},
      {"log10(inf)", log10_f64(kInf), kInf},
      {"log10(nan)", log10_f64(kNan), kNan},
      {"log10(2^-1074)", log10_f64(0x1p-1074), -323.3062153431158},
      {"log1p(0)", log1p_f64(0.0), 0.0},
      {"log1p(-0)", log1p_f64(-0.0), -0.0},
      {"log1p(-1)", log1p_f64(-1.0), -kInf},
      {"log1p(-2)", log1p_f64(-2.0), kNan},
      {"log1p(-inf)", log1p_f64(-kInf), kNan},
      {"log1p(inf)", log1p_f64(kInf), kInf},
      {"log1p(nan)", log1p_f64(kNan), kNan},
      {"log1p(1e-20)", log1p_f64(1e-20), 1e-20},
      {"log1p(2^-40)", log1p_f64(0x1p-40), 0x1p-40 - 0x1p-80 / 2},
      {"hypot(3, 4)", hypot_f64(3.0, 4.0), 5.0},
      {"hypot(-3, 4)", hypot_f64(-3.0, -4.0), 5.0},
      {"hypot(1e308, 1e308)", hypot_f64(1e308, 1e308), 1.4142135623730951e308},
      {"hypot(inf, nan)", hypot_f64(kInf, kNan), kInf},
      {"hypot(nan, -inf)", hypot_f64(kNan, -kInf), kInf},
      {"hypot(nan, nan)", hypot_f64(kNan, kNan), kNan},
      {"hypot(nan, 1)", hypot_f64(kNan, 1.0), kNan},
      {"hypot(-0, 0)", hypot_f64(-0.0, 0.0), 0.0},
      {"hypot(2^-1074, 2^-1074)", hypot_f64(0x1p-1074, 0x1p-1074), 0x1p-1074},
      {"hypot(1, 2^-60)", hypot_f64(1.0, 0x1p-60), 1.0},
  };
  // Some wanted values are NaN, which plain == would never match, so the comparison goes through
  // compare_f64 with no ulps allowed.
  for (const Case& c : cases) EXPECT_EQ(compare_f64(c.got, c.want, 0), "") << c.what;
}

TEST(LambertW, MatchesReferenceWithinConditioning) {
  int checked = 0;
  for (const Row& r : read_table("math_lambert_w.tsv")) {
    const double x = parse_f64(body_of(r[1]));
    const bool lower = r[2] == "-1";
    const LambertWResult w = lambert_w(x, lower);
    const std::string& want = r[3];
    if (tag_of(want) == "e") {
      EXPECT_FALSE(w.ok()) << r[1] << " branch " << r[2];
      // The cell holds the tag and the whole message, so a reworded error fails here as well.
      EXPECT_EQ("e:Value:" + std::string(w.error), want) << r[1] << " branch " << r[2];
    } else {
      ASSERT_TRUE(w.ok()) << r[1] << " branch " << r[2] << ": " << w.error;
      const double expected = parse_f64(body_of(want));
      // The tolerance is absolute and set per row, because the slope of W grows without bound as x
      // nears -1/e; zero demands the exact double.
      const double tol = std::stod(r[4]);
      if (tol == 0.0) {
        EXPECT_EQ(compare_f64(w.value, expected, 0), "") << r[1] << " branch " << r[2];
      } else {
        EXPECT_NEAR(w.value, expected, tol) << r[1] << " branch " << r[2];
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

TEST(LambertW, LimitsAndRefusals) {
  struct Case {
    double x;
    bool lower;
    const char* error;  // nullptr: succeeds with `value`
    double value;
  };
  // This double lies slightly below the true -1/e, yet both branches must accept it as the branch
  // point and return exactly -1.
  const double minus_inv_e = -0.36787944117144233;  // -1/e rounded
  const Case cases[] = {
      {0.0, false, nullptr, 0.0},
      {minus_inv_e, false, nullptr, -1.0},
      {minus_inv_e, true, nullptr, -1.0},
      {kInf, false, nullptr, kInf},
      {-0.5, false, "LambertW below -1/e has no real value", 0},
      {-0.5, true, "LambertW below -1/e has no real value", 0},
      {-kInf, false, "LambertW below -1/e has no real value", 0},
      {1.0, true, "the lower branch of LambertW is real only for -1/e <= x < 0", 0},
      {0.0, true, "the lower branch of LambertW is real only for -1/e <= x < 0", 0},
      {kInf, true, "the lower branch of LambertW is real only for -1/e <= x < 0", 0},
      {kNan, false, "LambertW of NaN", 0},
      {kNan, true, "LambertW of NaN", 0},
  };
  for (const Case& c : cases) {
    const LambertWResult w = lambert_w(c.x, c.lower);
    if (c.error) {
      EXPECT_EQ(w.error, c.error) << c.x << " lower " << c.lower;
    } else {
      ASSERT_TRUE(w.ok()) << c.x << " lower " << c.lower;
      EXPECT_EQ(w.value, c.value) << c.x << " lower " << c.lower;
    }
  }
  // The documented values on both branches.
  EXPECT_NEAR(lambert_w(1.0, false).value, 0.5671432904097838, 2e-16);
  // Doubles near 3.58 are about 4.4e-16 apart, so this bound allows nine steps, while 2e-17 near
  // 0.11 allows just one.
  EXPECT_NEAR(lambert_w(-0.1, true).value, -3.577152063957297, 4e-15);
  EXPECT_NEAR(lambert_w(-0.1, false).value, -0.11183255915896297, 2e-17);
}

TEST(LambertW, RootSatisfiesDefiningEquation) {
  // w e^w = x to working accuracy on both branches, across the whole real domain.
  for (double x : {-0.3, -0.2, -1e-5, -1e-100, 1e-100, 0.25, 2.5, 7.0, 1e5, 1e200, 1.7976931348623157e308}) {
    for (bool lower : {false, true}) {
      // The lower branch refuses x >= 0, so the ASSERT below would fail there.
      if (lower && x >= 0) continue;
      const LambertWResult w = lambert_w(x, lower);
      ASSERT_TRUE(w.ok()) << x;
      // One ulp of w moves w e^w by about (1 + |w|) ulps of x.
      EXPECT_NEAR(w.value * std::exp(w.value), x, std::fabs(x) * 0x1p-50 * (1.0 + std::fabs(w.value)))
          << x << " lower " << lower;
      // The equation alone can't tell the branches apart: for x = -0.1 both -0.112 and -3.577
      // solve it. They meet at -1, so the side of -1 shows which root came back.
      if (lower) EXPECT_LT(w.value, -1.0) << x;
      else EXPECT_GT(w.value, -1.0) << x;
    }
  }
}

}  // namespace
}  // namespace zu
