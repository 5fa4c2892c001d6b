/*
 * Compares mp_big_function, which evaluates an elementary function chosen by name on a BigFloat,
 * with MPFR called directly on the same argument. One test sweeps functions and precisions and
 * wants equal bits, except where a result is a quotient. The other pins down zeros, poles and
 * arguments outside the real domain. Values are read only after ok() was asserted, error kinds and
 * messages only after a refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mp/pymp.h"
#include "mp/pympf.h"
#include "pymp_test_support.h"

namespace zu {
namespace {

TEST(BigRoad, AgreesWithCorrectRoundingAtTheWorkingPrecision) {
  struct Case {
    const char* name;
    int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    double x;
  };
  const Case cases[] = {
      {"exp", mpfr_exp, 1.0},     {"log", mpfr_log, 10.0},    {"ln", mpfr_log, 0.5},
      {"sin", mpfr_sin, 2.0},     {"cos", mpfr_cos, 2.0},     {"tan", mpfr_tan, 1.2},
      {"sqrt", mpfr_sqrt, 2.0},   {"asin", mpfr_asin, 0.3},   {"acos", mpfr_acos, -0.3},
      {"atan", mpfr_atan, 7.0},   {"sinh", mpfr_sinh, 1.5},   {"cosh", mpfr_cosh, 1.5},
      {"tanh", mpfr_tanh, 0.25},  {"sec", mpfr_sec, 1.0},     {"csc", mpfr_csc, 1.0},
      {"cot", mpfr_cot, 1.0},     {"expm1", mpfr_expm1, 1e-30}, {"log1p", mpfr_log1p, 1e-30},
      {"expm1", mpfr_expm1, 3.0}, {"log1p", mpfr_log1p, 3.0}, {"fabs", mpfr_abs, -2.5},
  };
  for (uint64_t p : {64u, 100u, 333u}) {
    for (const auto& c : cases) {
      ASSERT_TRUE(mp_has_big_road(c.name)) << c.name;
      BigFloat x = bf_from_f64(c.x, p);
      auto got = mp_big_function(c.name, x, p);
      ASSERT_TRUE(got.ok()) << c.name;
      BigFloat want(p);
      c.reference(want.get(), x.get(), MPFR_RNDN);
      // sec, csc and cot divide rounded sines and cosines: within an ulp of the exact value.
      if (std::string(c.name) == "sec" || std::string(c.name) == "csc" || std::string(c.name) == "cot") {
        // The 64 extra bits keep the subtraction of two nearly equal p-bit values exact, so d is
        // the true difference.
        BigFloat d(p + 64);
        mpfr_sub(d.get(), got.value().get(), want.get(), MPFR_RNDN);
        // Zero has no usable exponent, hence the test for it first. With E the exponent of want,
        // one unit in its last place is 2^(E-p); the bound means |d| < 2^(E-p+1), under two such
        // units.
        EXPECT_TRUE(bf_is_zero(d) || mpfr_get_exp(d.get()) <= mpfr_get_exp(want.get()) - long(p) + 1) << c.name << p;
      } else {
        EXPECT_TRUE(same_bits(got.value(), want)) << c.name << " at " << p;
      }
    }
  }
  EXPECT_FALSE(mp_has_big_road("zeta"));
  EXPECT_FALSE(mp_has_big_road("quad"));
}

TEST(BigRoad, NegativeArgumentsAndPoles) {
  BigFloat minus_zero = bf_from_f64(-0.0, 100);
  BigFloat minus_one = bf_from_f64(-1.0, 100);
  BigFloat minus_two = bf_from_f64(-2.0, 100);
  BigFloat two = bf_from_f64(2.0, 100);
  BigFloat zero = bf_zero(100);
  struct Refusal {
    const char* name;
    const BigFloat* x;
    ErrKind kind;
    const char* message;
  };
  // The sign bit decides for sqrt, so even minus zero is refused, while csc and cot at zero are
  // divisions by zero with an empty message.
  const Refusal refusals[] = {
      {"sqrt", &minus_zero, ErrKind::Unsupported, "mpc"}, {"log", &minus_one, ErrKind::Unsupported, "mpc"},
      {"asin", &two, ErrKind::Unsupported, "mpc"},        {"acos", &minus_two, ErrKind::Unsupported, "mpc"},
      {"log1p", &minus_two, ErrKind::Unsupported, "mpc"}, {"csc", &zero, ErrKind::ZeroDivision, ""},
      {"cot", &zero, ErrKind::ZeroDivision, ""},
  };
  for (const auto& r : refusals) {
    auto got = mp_big_function(r.name, *r.x, 100);
    ASSERT_FALSE(got.ok()) << r.name;
    EXPECT_EQ(got.error().kind, r.kind) << r.name;
    EXPECT_EQ(got.error().message, r.message) << r.name;
  }
  // Unlike sqrt, log does not refuse minus zero: it is the pole, and the answer is minus infinity.
  auto log0 = mp_big_function("log", minus_zero, 100);
  ASSERT_TRUE(log0.ok());
  EXPECT_TRUE(bf_is_inf(log0.value()) && bf_is_negative(log0.value()));
  auto log1p_pole = mp_big_function("log1p", minus_one, 100);
  ASSERT_TRUE(log1p_pole.ok());
  EXPECT_TRUE(bf_is_inf(log1p_pole.value()) && bf_is_negative(log1p_pole.value()));
  auto sec0 = mp_big_function("sec", zero, 100);
  ASSERT_TRUE(sec0.ok());
  EXPECT_EQ(mpfr_cmp_ui(sec0.value().get(), 1), 0);
  // The expected value is the argument itself, compared by same_bits instead of numerically.
  auto expm1_0 = mp_big_function("expm1", minus_zero, 100);
  ASSERT_TRUE(expm1_0.ok());
  EXPECT_TRUE(same_bits(expm1_0.value(), minus_zero));
}

}  // namespace
}  // namespace zu
