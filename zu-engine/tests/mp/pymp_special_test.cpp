/*
 * Checks mp_zeta, which works on plain doubles, and mp_e1, which takes a Python value and returns
 * a Float at standard precision or an Mpf under a wider PrecisionScope. Accuracy is measured in
 * ulps against reference values, from a data file for zeta and from literals for E1. The remaining
 * tests pin special values and the kind and text of refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "mp/pymp.h"
#include "mp/pympf.h"
#include "pymp_test_support.h"

namespace zu {
namespace {

// Distance in units in the last place between two finite doubles of the same sign.
double ulps(double a, double b) {
  if (a == b) return 0.0;
  // The unit is the gap just above |b|, so b must be the reference value: a = 1 + 2^-52 against b
  // = 1 gives 1.
  return std::fabs(a - b) / (std::nextafter(std::fabs(b), HUGE_VAL) - std::fabs(b));
}

TEST(Zeta, AgreesWithReferenceWithinAFewUlp) {
  std::ifstream in(std::string(ZU_TEST_DATA_DIR) + "/mp_zeta.txt");
  ASSERT_TRUE(in);
  std::string s_text, z_text;
  double worst = 0.0, worst_s = 0.0;
  int cases = 0;
  while (in >> s_text >> z_text) {
    double s = std::stod(s_text), want = std::stod(z_text);
    auto got = mp_zeta(s);
    ASSERT_TRUE(got.ok()) << s_text;
    double d = ulps(got.value(), want);
    // Keeps the worst case with its argument, so the single check after the loop can name the s
    // that failed.
    if (d > worst) worst = d, worst_s = s;
    ++cases;
  }
  // Without this an empty or truncated data file would pass, since worst starts at 0.
  EXPECT_GT(cases, 60);
  RecordProperty("worst_ulps", std::to_string(worst));
  EXPECT_LE(worst, 4.0) << "at s = " << worst_s;
}

TEST(Zeta, ClosedFormsAndRefusals) {
  EXPECT_LE(ulps(mp_zeta(2.0).value(), M_PI * M_PI / 6), 1.0);
  // 2^-61 is far below half an ulp of 1, so the sum rounds to exactly 1.
  EXPECT_EQ(mp_zeta(61.0).value(), 1.0);  // the three-term form
  EXPECT_TRUE(std::isnan(mp_zeta(NAN).value()));
  auto pole = mp_zeta(1.0);
  ASSERT_FALSE(pole.ok());
  EXPECT_EQ(pole.error().kind, ErrKind::Value);
  EXPECT_EQ(pole.error().message, "zeta(1) is a pole");
  // Only s = 1 is reported as a pole; 0.5 falls under the general refusal, so the pole has to be
  // recognised first.
  auto half = mp_zeta(0.5);
  ASSERT_FALSE(half.ok());
  EXPECT_EQ(half.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(half.error().message, "mpmath.zeta for s <= 1");
}

TEST(E1, AgreesWithReferenceInDoubles) {
  // python3-mpmath at 200 bits of the same doubles, rounded to the nearest double.
  struct Case {
    double x, want;
  };
  const Case cases[] = {
      {1.0, 0.21938393439552029},        {0.5, 0.5597735947761608},
      {5.0, 0.0011482955912753257},      {19.9, 1.092215649960176e-10},
      {20.0, 9.835525290649882e-11},     {50.0, 3.783264029550459e-24},
      {700.0, 1.406518766234033e-307},   {1e-10, 22.448635265138925},
  };
  for (const auto& c : cases) {
    auto r = mp_e1(PyValue::flt(c.x));
    ASSERT_TRUE(r.ok()) << c.x;
    ASSERT_TRUE(r.value().is(Kind::Float)) << c.x;
    EXPECT_LE(ulps(r.value().as_float(), c.want), 1.0) << c.x;
  }
  EXPECT_EQ(mp_e1(PyValue::integer(1)).value().as_float(), 0.21938393439552029);
}

TEST(E1, SpecialValuesAndRefusals) {
  EXPECT_EQ(mp_e1(PyValue::flt(0.0)).value().as_float(), HUGE_VAL);
  // Negative zero counts as zero, not as a negative argument.
  EXPECT_EQ(mp_e1(PyValue::flt(-0.0)).value().as_float(), HUGE_VAL);
  EXPECT_EQ(mp_e1(PyValue::flt(HUGE_VAL)).value().as_float(), 0.0);
  EXPECT_TRUE(std::isnan(mp_e1(PyValue::flt(NAN)).value().as_float()));
  struct Refusal {
    PyValue x;
    ErrKind kind;
    const char* message;
  };
  // A negative real is Unsupported because its result is complex, while a complex value is a Type
  // error even with a zero imaginary part.
  const Refusal refusals[] = {
      {PyValue::flt(-1.0), ErrKind::Unsupported, "mpmath.e1 of a negative argument (complex)"},
      {PyValue::flt(-HUGE_VAL), ErrKind::Unsupported, "mpmath.e1 of a negative argument (complex)"},
      {make_str_value("1"), ErrKind::Type, "e1 of a non-number"},
      {PyValue::complex(1.0, 0.0), ErrKind::Type, "e1 of a non-number"},
  };
  for (const auto& r : refusals) {
    auto got = mp_e1(r.x);
    ASSERT_FALSE(got.ok()) << r.message;
    EXPECT_EQ(got.error().kind, r.kind);
    EXPECT_EQ(got.error().message, r.message);
  }
}

TEST(E1, ExtendedPrecisionGivesAnMpf) {
  {
    PrecisionScope scope(100);
    auto r = mp_e1(PyValue::integer(1));
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r.value().is(Kind::Mpf));
    // python3-mpmath at 100 bits: 1112408704467647105136409835309 * 2^-102.
    BigFloat want(100);
    // The integer is below 2^100, so it fits 100 bits exactly, and scaling by 2^-102 only shifts
    // the exponent; equality can therefore be demanded.
    mpfr_set_str(want.get(), "1112408704467647105136409835309", 10, MPFR_RNDN);
    mpfr_mul_2si(want.get(), want.get(), -102, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(mpf_value(r.value()).get(), want.get()));
    EXPECT_EQ(mpf_value(r.value()).prec(), 100u);
  }
  {
    PrecisionScope scope(301);
    auto r = mp_e1(PyValue::integer(1));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "mpmath.e1 above 300 bits");
    // Zero still gives infinity one bit above the limit, so special values must be handled before
    // the precision is checked.
    auto zero = mp_e1(PyValue::integer(0));
    ASSERT_TRUE(zero.ok());
    EXPECT_TRUE(bf_is_inf(mpf_value(zero.value())));
  }
}

}  // namespace
}  // namespace zu
