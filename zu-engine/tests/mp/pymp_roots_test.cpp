/*
 * Checks polynomial root finding on two roads: polyroots_f64 on pairs of doubles, and
 * mp_polyroots_extended on Python values at the precision set by the PrecisionScope in force.
 * Coefficients run from the highest power down. The extended finder answers in two layers: an
 * empty result means it declines the input, and a filled one holds either the root list or an
 * error, so tests look for an answer before calling ok().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "mp/pymp.h"
#include "mp/pympf.h"
#include "pymp_test_support.h"

namespace zu {

// Exact equality, zero signs included.
bool operator==(ComplexPair a, ComplexPair b) {
  return a.re == b.re && a.im == b.im && std::signbit(a.re) == std::signbit(b.re) &&
         std::signbit(a.im) == std::signbit(b.im);
}

// Sits in zu itself because argument-dependent lookup from gtest's printer does not reach into an
// unnamed namespace.
std::ostream& operator<<(std::ostream& os, ComplexPair c) { return os << "(" << c.re << ", " << c.im << ")"; }

namespace {

using Roots = std::vector<ComplexPair>;

// Gives each number an imaginary part of +0.0, so expected roots built here reject a root whose
// imaginary part is -0.0.
Roots reals(std::initializer_list<double> xs) {
  Roots r;
  for (double x : xs) r.push_back({x, 0.0});
  return r;
}

TEST(PolyrootsDouble, RealRootsAreCleanedAndAscending) {
  struct Case {
    const char* what;
    Roots coeffs;
    Roots roots;
  };
  // A double root is listed twice, and input without a positive degree, {0} included, gives an
  // empty list rather than an error.
  const Case cases[] = {
      {"x^2 - 3x + 2", reals({1, -3, 2}), reals({1, 2})},
      {"2x^2 - 8", reals({2, 0, -8}), reals({-2, 2})},
      {"(x-1)(x-2)(x-3)", reals({1, -6, 11, -6}), reals({1, 2, 3})},
      {"x", reals({1, 0}), reals({0})},
      {"(x-1)^2", reals({1, -2, 1}), reals({1, 1})},
      {"no coefficients", {}, {}},
      {"zero constant", reals({0}), {}},
      {"constant", reals({5}), {}},
  };
  for (const auto& c : cases) {
    auto r = polyroots_f64(c.coeffs);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.value(), c.roots) << c.what;
  }
}

TEST(PolyrootsDouble, ComplexRootsKeepSlotOrderOnEqualKeys) {
  // x^2 + 1: both keys equal; the slot started at 1 ends at -i and comes first.
  auto r = polyroots_f64(reals({1, 0, 1}));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), (Roots{{0.0, -1.0}, {0.0, 1.0}}));

  // x^3 - 1: the real root 1 first, then the pair -1/2 -+ i sqrt(3)/2.
  auto cube = polyroots_f64(reals({1, 0, 0, -1}));
  ASSERT_TRUE(cube.ok());
  ASSERT_EQ(cube.value().size(), 3u);
  EXPECT_EQ(cube.value()[0], (ComplexPair{1.0, 0.0}));
  // Which conjugate comes first is left open, so only the size of the imaginary part is compared.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_NEAR(cube.value()[i].re, -0.5, 1e-15);
    EXPECT_NEAR(std::fabs(cube.value()[i].im), std::sqrt(3.0) / 2, 1e-15);
  }
  EXPECT_LE(std::fabs(cube.value()[1].im), std::fabs(cube.value()[2].im));

  // i x + 1: the root i.
  auto lin = polyroots_f64(Roots{{0.0, 1.0}, {1.0, 0.0}});
  ASSERT_TRUE(lin.ok());
  // x = -1/i = i, with a real part of exactly +0.0.
  EXPECT_EQ(lin.value(), (Roots{{0.0, 1.0}}));
}

TEST(PolyrootsDouble, Refusals) {
  // A zero leading coefficient is refused even though x + 2 remains, while {0} alone succeeds with
  // no roots.
  auto zero = polyroots_f64(reals({0, 1, 2}));
  ASSERT_FALSE(zero.ok());
  EXPECT_EQ(zero.error().kind, ErrKind::Value);
  EXPECT_EQ(zero.error().message, "Input to polyroots must not be the zero polynomial");

  // NaN ends as a convergence failure here; the extended finder returns a NaN root for the same
  // coefficients.
  auto nan = polyroots_f64(reals({1, std::numeric_limits<double>::quiet_NaN()}));
  ASSERT_FALSE(nan.ok());
  EXPECT_EQ(nan.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(nan.error().message, "polyroots did not converge");
}

std::vector<PyValue> ints(std::initializer_list<int64_t> xs) {
  std::vector<PyValue> v;
  for (int64_t x : xs) v.push_back(PyValue::integer(x));
  return v;
}

std::vector<PyValue> list_items(const PyValue& list) { return sequence_items(list); }

// |x - want| <= 2^-95 |want| for an mpf x.
void expect_mpf_near(const PyValue& x, double want, const char* what) {
  ASSERT_TRUE(x.is(Kind::Mpf)) << what;
  // At 200 bits the difference between a 100-bit value and a nearby double is exact, so the check
  // adds no rounding of its own.
  BigFloat d(200);
  mpfr_sub_d(d.get(), mpf_value(x).get(), want, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(d.get(), MPFR_RNDN)), std::ldexp(std::fabs(want), -95)) << what;
  // Ties this helper to callers running under PrecisionScope(100).
  EXPECT_EQ(mpf_value(x).prec(), 100u) << what;
}

TEST(PolyrootsExtended, RealRootsAreMpfValuesInAscendingOrder) {
  PrecisionScope scope(100);
  // The second list is twice the first, so a leading coefficient other than 1 must not move the
  // roots.
  for (auto coeffs : {ints({1, -3, 2}), ints({2, -6, 4})}) {
    auto r = mp_polyroots_extended(coeffs);
    ASSERT_TRUE(r && r->ok());
    auto roots = list_items(r->value());
    ASSERT_EQ(roots.size(), 2u);
    expect_mpf_near(roots[0], 1.0, "1");
    expect_mpf_near(roots[1], 2.0, "2");
  }
  auto r = mp_polyroots_extended(ints({1, 0, -2}));
  ASSERT_TRUE(r && r->ok());
  auto roots = list_items(r->value());
  ASSERT_EQ(roots.size(), 2u);
  BigFloat sqrt2(100);
  mpfr_sqrt_ui(sqrt2.get(), 2, MPFR_RNDN);
  // -sqrt(2) then sqrt(2), each within an ulp or two of the correctly rounded value.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(roots[i].is(Kind::Mpf));
    BigFloat d(300);
    mpfr_abs(d.get(), mpf_value(roots[i]).get(), MPFR_RNDN);
    mpfr_sub(d.get(), d.get(), sqrt2.get(), MPFR_RNDN);
    // MPFR exponents put |d| in [2^(e-1), 2^e), so e <= -97 means |d| < 2^-97, where one ulp of
    // sqrt(2) at 100 bits is 2^-99. Zero has no exponent and must be tested first.
    EXPECT_TRUE(bf_is_zero(d) || mpfr_get_exp(d.get()) <= -97) << i;
    EXPECT_EQ(mpfr_signbit(mpf_value(roots[i]).get()) != 0, i == 0);
  }
}

TEST(PolyrootsExtended, ComplexRootsAreDoublePairs) {
  PrecisionScope scope(100);
  auto r = mp_polyroots_extended(ints({1, 0, 1}));
  ASSERT_TRUE(r && r->ok());
  auto roots = list_items(r->value());
  ASSERT_EQ(roots.size(), 2u);
  // Equal keys keep the slot order: the slot started at 1 ends at -i.
  ASSERT_TRUE(roots[0].is(Kind::Complex) && roots[1].is(Kind::Complex));
  EXPECT_EQ(roots[0].re(), 0.0);
  EXPECT_EQ(roots[0].im(), -1.0);
  EXPECT_EQ(roots[1].re(), 0.0);
  EXPECT_EQ(roots[1].im(), 1.0);

  auto cube = mp_polyroots_extended(ints({1, 0, 0, -1}));
  ASSERT_TRUE(cube && cube->ok());
  auto c = list_items(cube->value());
  ASSERT_EQ(c.size(), 3u);
  expect_mpf_near(c[0], 1.0, "real root first");
  for (int i = 1; i < 3; ++i) {
    ASSERT_TRUE(c[i].is(Kind::Complex));
    // Exact, unlike the 1e-15 slack of the double road: the pair is expected to be the true root
    // rounded to doubles.
    EXPECT_EQ(c[i].re(), -0.5);
    EXPECT_EQ(std::fabs(c[i].im()), std::sqrt(3.0) / 2);
  }
}

TEST(PolyrootsExtended, ConvergenceVerdict) {
  PrecisionScope scope(100);
  // A triple root converges linearly: 50 sweeps leave corrections far above 2^-99.
  auto triple = mp_polyroots_extended(ints({1, -3, 3, -1}));
  ASSERT_TRUE(triple);
  ASSERT_FALSE(triple->ok());
  EXPECT_EQ(triple->error().kind, ErrKind::Other);
  EXPECT_EQ(triple->error().message, "NoConvergence");
  // A NaN correction is not "at least the tolerance": the call succeeds with a NaN root.
  auto nan = mp_polyroots_extended(std::vector<PyValue>{PyValue::integer(1), PyValue::flt(NAN)});
  ASSERT_TRUE(nan && nan->ok());
  auto roots = list_items(nan->value());
  ASSERT_EQ(roots.size(), 1u);
  ASSERT_TRUE(roots[0].is(Kind::Complex));
  EXPECT_TRUE(std::isnan(roots[0].re()) && std::isnan(roots[0].im()));
}

TEST(PolyrootsExtended, RefusalsAndDeclines) {
  PrecisionScope scope(100);
  const char* zero = "Input to polyroots must not be the zero polynomial";
  // No coefficients and a lone zero are errors on this road, though the double finder returns an
  // empty list for both.
  for (auto coeffs : {std::vector<PyValue>{}, ints({0}), std::vector<PyValue>{PyValue::complex(0.0, -0.0)}}) {
    auto r = mp_polyroots_extended(coeffs);
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->ok());
    EXPECT_EQ(r->error().kind, ErrKind::Value);
    EXPECT_EQ(r->error().message, zero);
  }
  auto five = mp_polyroots_extended(ints({5}));
  ASSERT_TRUE(five && five->ok());
  EXPECT_TRUE(list_items(five->value()).empty());

  // The same coefficients give a Value error on the double road.
  auto lead_zero = mp_polyroots_extended(ints({0, 1, 2}));
  ASSERT_TRUE(lead_zero);
  ASSERT_FALSE(lead_zero->ok());
  EXPECT_EQ(lead_zero->error().kind, ErrKind::ZeroDivision);

  // A string coefficient yields no answer at all, neither roots nor an error, which leaves the
  // caller free to try the double road.
  EXPECT_FALSE(mp_polyroots_extended(std::vector<PyValue>{PyValue::integer(1), make_str_value("x")}));
  {
    // 1001 bits is declined for a quadratic, yet a constant is still answered, so the constant
    // case has to be settled before the precision limit.
    PrecisionScope wide(1001);
    EXPECT_FALSE(mp_polyroots_extended(ints({1, -3, 2})));
    auto still = mp_polyroots_extended(ints({5}));
    ASSERT_TRUE(still && still->ok());
  }
}

}  // namespace
}  // namespace zu
