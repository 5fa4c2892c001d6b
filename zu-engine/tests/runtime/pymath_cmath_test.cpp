/*
 * Checks the complex math functions at two levels: cmath_complex, which takes a complex number,
 * and cmath_call, which takes a runtime value and so also meets integers, strings and None. Both
 * read the same reference table, whose rows give function name, argument, expected result and
 * allowed ulps; the first test keeps only rows that suit it. Cells begin with a tag such as c for
 * complex or e for an error. The comparison helpers return an empty string on a match, so a
 * failing check prints the difference itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include "math_tables.h"
#include "runtime/pymath.h"
#include "special_doubles.h"

namespace zu {
namespace {

using namespace math_tables;
using C = std::complex<double>;

using testing::kInf;
using testing::kNan;

// Drops the tag and reads the two parts around the comma. Access through at() throws on a cell
// with a missing part instead of reading past the end.
C parse_complex(const std::string& cell) {
  const auto parts = split(body_of(cell), ',');
  return {parse_f64(parts.at(0)), parse_f64(parts.at(1))};
}

// Empty when a complex result matches "c:<re>,<im>" within "<ulps re>,<ulps im>", or the error.
std::string check_complex(const PyResult<C>& got, const std::string& want, const std::string& ulps) {
  // Tested first because an error cell holds no numbers for parse_complex to read.
  if (tag_of(want) == "e") return got.ok() ? "got a value, want " + want : compare_error(got.error(), want);
  // Here a value was wanted, so an error has to be reported before value() is called below.
  if (!got.ok()) return compare_error(got.error(), want);
  const C w = parse_complex(want);
  // Each part has its own tolerance: "0,1" demands an exact real part and lets the imaginary one
  // be off by one ulp.
  const auto u = split(ulps, ',');
  const std::string re = compare_f64(got.value().real(), w.real(), std::stoll(u.at(0)));
  const std::string im = compare_f64(got.value().imag(), w.imag(), std::stoll(u.at(1)));
  // Both texts are joined when either part differs; an empty one after its label shows that this
  // part matched.
  return re.empty() && im.empty() ? "" : "re: " + re + " im: " + im;
}

// The four names excluded give a real number, a pair or a bool, which check_complex cannot
// compare. Their rows are covered through cmath_call.
bool is_complex_function(const std::string& name) {
  return name != "phase" && name != "polar" && name != "isnan" && name != "isfinite";
}

// Every complex-valued function against CPython 3.11 on a grid of special parts, random points
// and both sides of every branch cut; the sign of each zero part counts. Components computed
// through log1p may differ by one ulp (the fdlibm log1p, see the generator).
TEST(CmathComplex, MatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_cmath.tsv")) {
    // Rows with a real argument are skipped as well, since parse_complex expects two parts.
    if (tag_of(r[1]) != "c" || !is_complex_function(r[0])) continue;
    EXPECT_EQ(check_complex(cmath_complex(r[0], parse_complex(r[1])), r[2], r[3]), "") << r[0] << "(" << r[1] << ")";
    ++checked;
  }
  // Without a minimum count, an empty table or a filter that rejects too much would let the test
  // pass with nothing compared.
  EXPECT_GT(checked, 5000);
}

// Expected parts are hex floats compared with no tolerance; 0x1.921fb54442d18p+1 is pi as a
// double. The sign of a zero imaginary part selects the side of a branch cut: sqrt(-1+0j) is +1j
// and sqrt(-1-0j) is -1j.
TEST(CmathComplex, EdgeCases) {
  struct Case {
    const char* name;
    C z;
    std::string want;
  };
  // The domain errors sit at the singular points: 0 for the logarithms, 1 and -1 for atanh, 1j and
  // -1j for atan. For cosh(711+1j) the imaginary part is about e**711 / 2 * 0.84, or e**710.1,
  // past the largest double near e**709.78, hence Overflow.
  const Case cases[] = {
      {"sqrt", {-1.0, 0.0}, "c:0x0p+0,0x1p+0"},
      {"sqrt", {-1.0, -0.0}, "c:0x0p+0,-0x1p+0"},
      {"sqrt", {0.0, 0.0}, "c:0x0p+0,0x0p+0"},
      {"sqrt", {-0.0, -0.0}, "c:0x0p+0,-0x0p+0"},
      {"exp", {1000.0, 0.0}, "e:Overflow"},
      {"log", {0.0, 0.0}, "e:Value:math domain error"},
      {"log", {-0.0, -0.0}, "e:Value:math domain error"},
      {"log10", {0.0, 0.0}, "e:Value:math domain error"},
      {"log", {-1.0, 0.0}, "c:0x0p+0,0x1.921fb54442d18p+1"},
      {"atanh", {1.0, 0.0}, "e:Value:math domain error"},
      {"atanh", {-1.0, 0.0}, "e:Value:math domain error"},
      {"atan", {0.0, 1.0}, "e:Value:math domain error"},
      {"atan", {0.0, -1.0}, "e:Value:math domain error"},
      {"cosh", {711.0, 1.0}, "e:Overflow"},
      {"sinh", {-711.0, 1.0}, "e:Overflow"},
      {"cos", {1.0, 711.0}, "e:Overflow"},
      // Refusals name the hyperbolic function that computes the value.
      {"exp", {kInf, 0.0}, "e:Unsupported:cmath.exp of an infinite or nan argument"},
      {"log10", {1.0, kNan}, "e:Unsupported:cmath.log of an infinite or nan argument"},
      {"sqrt", {-kInf, 0.0}, "e:Unsupported:cmath.sqrt of an infinite or nan argument"},
      {"cos", {0.0, kInf}, "e:Unsupported:cmath.cosh of an infinite or nan argument"},
      {"sin", {kNan, 0.0}, "e:Unsupported:cmath.sinh of an infinite or nan argument"},
      {"tan", {kNan, kNan}, "e:Unsupported:cmath.tanh of an infinite or nan argument"},
      {"asin", {0.0, -kInf}, "e:Unsupported:cmath.asinh of an infinite or nan argument"},
      {"acos", {kInf, 1.0}, "e:Unsupported:cmath.acos of an infinite or nan argument"},
      {"atan", {kInf, 1.0}, "e:Unsupported:cmath.atanh of an infinite or nan argument"},
      {"acosh", {kNan, 1.0}, "e:Unsupported:cmath.acosh of an infinite or nan argument"},
      {"isinf", {1.0, 0.0}, "e:Unsupported:cmath.isinf"},
      {"expm1", {1.0, 0.0}, "e:Unsupported:cmath.expm1"},
  };
  for (const Case& c : cases) EXPECT_EQ(check_complex(cmath_complex(c.name, c.z), c.want, "0,0"), "") << c.name << c.z;
  // cmath.exp(709.5) is finite although exp(709.5) alone is not.
  auto e = cmath_complex("exp", {709.5, 0.0});
  ASSERT_TRUE(e.ok());
  EXPECT_TRUE(std::isfinite(e.value().real()));
  // Large arguments keep their precision instead of overflowing.
  auto l = cmath_complex("log", {1e308, 1e308});
  // The modulus, about 1.41e308, still fits a double, but the squares of the parts do not. The
  // expected value is 709.196 + 0.347, the logs of 1e308 and of the square root of 2.
  ASSERT_TRUE(l.ok());
  EXPECT_EQ(compare_f64(l.value().real(), 709.542782232446, 0), "");
  auto a = cmath_complex("atanh", {2.0, 0.0});
  // 2 lies on the branch cut to the right of 1, and the positive zero imaginary part selects
  // +pi/2.
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(compare_f64(a.value().imag(), 1.5707963267948966, 0), "");
}

// Every row through cmath_call: real arguments of every number kind, phase, polar (whose modulus
// is the scaled norm, within one ulp of CPython's hypot) and the predicates.
TEST(CmathCall, MatchesCPython) {
  int checked = 0;
  for (const Row& r : read_table("math_cmath.tsv")) {
    EXPECT_EQ(compare_value(cmath_call(r[0], parse_value(r[1])), r[2], r[3]), "") << r[0] << "(" << r[1] << ")";
    ++checked;
  }
  // This bound is higher than the one for cmath_complex because no row is filtered out here.
  EXPECT_GT(checked, 8000);
}

// Covers what only cmath_call can show: arguments of other kinds, and results tagged f for a
// float, t for a pair and b for a bool. An integer -1 is treated as -1+0j, so its square root is
// 1j and its phase is +pi.
TEST(CmathCall, EdgeCases) {
  struct Case {
    const char* what;
    PyResult<PyValue> got;
    std::string want;
    std::string ulps;
  };
  // polar(3+4j) is modulus 5 and angle atan2(4, 3), about 0.927. With an infinite part the modulus
  // is inf even beside a nan. For 1.5e308 in both parts it would be about 2.12e308, too large for
  // a double, hence Overflow. In the tiny angle row the ratio -1e-600 underflows to -0.0, which
  // must be returned as a result.
  const Case cases[] = {
      {"sqrt(-1)", cmath_call("sqrt", PyValue::integer(-1)), "c:0x0p+0,0x1p+0", "0,0"},
      {"phase(-1)", cmath_call("phase", PyValue::integer(-1)), "f:0x1.921fb54442d18p+1", "0"},
      {"phase(-1-0j)", cmath_call("phase", PyValue::complex(-1.0, -0.0)), "f:-0x1.921fb54442d18p+1", "0"},
      {"polar(3+4j)", cmath_call("polar", PyValue::complex(3.0, 4.0)), "t:0x1.4p+2,0x1.dac670561bb4fp-1", "0,0"},
      {"polar(inf+nanj)", cmath_call("polar", PyValue::complex(kInf, kNan)), "t:inf,nan", "0,0"},
      {"polar(nan+1j)", cmath_call("polar", PyValue::complex(kNan, 1.0)), "t:nan,nan", "0,0"},
      {"polar(1.5e308+1.5e308j)", cmath_call("polar", PyValue::complex(1.5e308, 1.5e308)), "e:Overflow", "0"},
      {"phase of a tiny angle is no error", cmath_call("phase", PyValue::complex(1e300, -1e-300)), "f:-0x0p+0", "0"},
      {"isnan(1+nanj)", cmath_call("isnan", PyValue::complex(1.0, kNan)), "b:True", "0"},
      {"isfinite(1+infj)", cmath_call("isfinite", PyValue::complex(1.0, kInf)), "b:False", "0"},
      {"isfinite(2.5)", cmath_call("isfinite", PyValue::flt(2.5)), "b:True", "0"},
      {"isinf(1)", cmath_call("isinf", PyValue::integer(1)), "e:Unsupported:cmath.isinf", "0"},
      {"exp('a')", cmath_call("exp", make_str_value("a")), "e:Type:unsupported operand for exp", "0"},
      {"phase(None)", cmath_call("phase", PyValue::none()), "e:Type:unsupported operand for phase", "0"},
      {"exp(inf)", cmath_call("exp", PyValue::flt(kInf)), "e:Unsupported:cmath.exp of an infinite or nan argument", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(compare_value(c.got, c.want, c.ulps), "") << c.what;
}

}  // namespace
}  // namespace zu
