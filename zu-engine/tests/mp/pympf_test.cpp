/*
 * Exercises big-float arithmetic behind Python-style mpf values: rounding, conversion to double,
 * decimal parsing, operators, ordering and construction. The working precision is per-thread state
 * that decides what kind a result has: at 53 bits mpf_result yields a Float, above that an Mpf.
 * Operands are therefore built with mpf_from, which raises the precision for a moment, and the
 * operation then runs at the ambient 53 bits or inside a PrecisionScope. Expected values come from
 * exact binary text through bf, from plain doubles, or from MPFR's own correctly rounded
 * operations. Tests that change the precision without a scope do so in a thread of their own, so
 * the change cannot leak into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "mp/pympf.h"
#include "pymp_test_support.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_text.h"

namespace zu {
namespace {

// A big float from exact binary text such as "0.1011" or "1p-60" (mantissa in base 2, p: exponent).
BigFloat bf(const char* text, uint64_t prec) {
  BigFloat r(prec);
  // Exact only while prec covers the significant bits of the text; a longer mantissa would be
  // rounded to nearest here.
  mpfr_set_str(r.get(), text, 2, MPFR_RNDN);
  return r;
}

// An mpf value holding x exactly (made at the precision of x).
PyValue mpf_from(const BigFloat& x) {
  // The floor of 54 matters: at 53 bits mpf_result would return a Float instead of an Mpf. The old
  // precision comes back on return, so the caller's next operation runs at its own setting.
  PrecisionScope scope(std::max<uint64_t>(x.prec(), 54));
  return mpf_result(x);
}

// Fresh threads are used because the precision is thread state. The first thread moves to 54, the
// smallest extended setting, and the second must still see 53.
TEST(MpPrecision, StartsAt53OnEveryThread) {
  std::thread([] {
    EXPECT_EQ(mp_prec_get(), 53u);
    EXPECT_FALSE(mp_is_extended());
    mp_prec_restore(54);
    EXPECT_TRUE(mp_is_extended());
  }).join();
  std::thread([] { EXPECT_EQ(mp_prec_get(), 53u); }).join();
}

// The conversion rounds to 53 bits first and applies the exponent second, so a subnormal result
// can be rounded twice.
TEST(MpfToF64, RoundsToNearestEvenThenScales) {
  struct Case {
    const char* what;
    BigFloat x;
    double want;
  };
  // Worked tie: 1 + 2^-52 + 2^-53 lies halfway between 1 + 2^-52, whose last bit is odd, and 1 +
  // 2^-51, whose last bit is even, so it goes up. In the subnormal range 1.5 * 2^-1074 lies
  // between one and two units of 2^-1074 and goes to two, which is 2^-1073.
  const Case cases[] = {
      {"1 + 2^-53 is a tie to even", bf("1.00000000000000000000000000000000000000000000000000001", 64), 1.0},
      {"1 + 2^-52 + 2^-53 ties upward", bf("1.00000000000000000000000000000000000000000000000000011", 64),
       1.0 + std::ldexp(1.0, -51)},
      {"a lower word breaks the tie", bf("1.00000000000000000000000000000000000000000000000000001p0", 128), 1.0},
      {"largest double rounds to infinity", bf("1.11111111111111111111111111111111111111111111111111111p1023", 64),
       HUGE_VAL},
      {"2^1024 overflows", bf("1p1024", 64), HUGE_VAL},
      {"-2^1024 overflows", bf("-1p1024", 64), -HUGE_VAL},
      // 2^-1075 (1 + 2^-59): rounded to 53 bits it is the exact tie 2^-1075, which the scaling
      // then rounds to even: zero, one rounding after the other.
      {"subnormal double rounding", bf("1.00000000000000000000000000000000000000000000000000000000001p-1075", 64), 0.0},
      {"subnormal", bf("1.1p-1074", 64), std::ldexp(1.0, -1073)},
  };
  for (const auto& c : cases) {
    double got = mpf_to_f64(c.x);
    EXPECT_EQ(got, c.want) << c.what;
  }
  // The lower word that breaks the tie.
  BigFloat above = bf("1.00000000000000000000000000000000000000000000000000001", 128);
  // One step at 128 bits adds 2^-127, far below the round bit, yet enough to turn the tie into a
  // round up.
  mpfr_nextabove(above.get());
  EXPECT_EQ(mpf_to_f64(above), 1.0 + std::ldexp(1.0, -52));

  BigFloat neg_zero = bf_from_f64(-0.0, 64);
  // The sign of a zero is dropped on the way to a double. EXPECT_EQ could not show this, since 0.0
  // == -0.0.
  EXPECT_FALSE(std::signbit(mpf_to_f64(neg_zero)));
  // A BigFloat that has been given a precision but no value is NaN.
  EXPECT_TRUE(std::isnan(mpf_to_f64(BigFloat(64))));
  BigFloat minus_inf(64);
  mpfr_set_inf(minus_inf.get(), -1);
  EXPECT_EQ(mpf_to_f64(minus_inf), -HUGE_VAL);
}

// Mantissas are written as 0.1xxx, MPFR's own form with the value in [1/2, 1), so n counts the
// digits after the point.
TEST(MpfRound, KeepsNBitsTiesToEven) {
  struct Case {
    const char* x;
    uint64_t n;
    const char* want;
  };
  const Case cases[] = {
      {"0.1011", 3, "0.110"},   // round bit set, sticky clear, odd: up
      {"0.1001", 3, "0.100"},   // tie, even: down
      {"0.1111", 3, "1.0"},     // carry out: 1/2 with the exponent one higher
      {"0.10111", 3, "0.110"},  // sticky
      {"0.1011", 0, "0.1011"},  // n = 0: unchanged
      {"0.1011", 64, "0.1011"},
  };
  for (const auto& c : cases) {
    BigFloat got = mpf_round(bf(c.x, 64), c.n);
    // same_bits compares value and sign but not precision, so the result may carry fewer bits than
    // the 64-bit reference.
    EXPECT_TRUE(same_bits(got, bf(c.want, 64))) << c.x << " to " << c.n;
  }
  // A carry past the largest exponent gives infinity.
  BigFloat top = bf("0.1111", 64);
  // Replaces the exponent and keeps the mantissa 0.1111. Rounding to 3 bits carries to 1.0, which
  // is 0.1 with exponent kMpExpMax + 1, one more than the range holds.
  mpfr_set_exp(top.get(), kMpExpMax);
  BigFloat r = mpf_round(top, 3);
  EXPECT_TRUE(bf_is_inf(r) && !bf_is_negative(r));
}

// The same 200-bit third is passed in at both settings, so the kind of the result depends on the
// thread's precision and not on that of the argument.
TEST(MpfResult, FloatAtStandardPrecisionMpfAbove) {
  BigFloat third(200);
  mpfr_set_ui(third.get(), 1, MPFR_RNDN);
  mpfr_div_ui(third.get(), third.get(), 3, MPFR_RNDN);
  PyValue f = mpf_result(third);
  ASSERT_TRUE(f.is(Kind::Float));
  EXPECT_EQ(f.as_float(), 1.0 / 3.0);
  {
    PrecisionScope scope(100);
    PyValue m = mpf_result(third);
    ASSERT_TRUE(m.is(Kind::Mpf));
    BigFloat want(100);
    mpfr_set(want.get(), third.get(), MPFR_RNDN);
    EXPECT_TRUE(same_bits(mpf_value(m), want));
  }
  // An mpf made at 100 bits keeps its bits; what it takes part in at 53 bits becomes a Float.
  PyValue m = mpf_from(third);
  // mpf_from has already restored 53 bits, so the negation rounds its wide operand down to a
  // Float.
  PyValue n = mpf_neg(m);
  ASSERT_TRUE(n.is(Kind::Float));
  EXPECT_EQ(n.as_float(), -1.0 / 3.0);
  EXPECT_EQ(mpf_to_f64(m), 1.0 / 3.0);
  EXPECT_EQ(mp_inf().value().as_float(), HUGE_VAL);
  // Holds to the end of the test: infinity is still a Float at 200 bits, whereas mpf_abs now
  // returns an Mpf.
  PrecisionScope scope(200);
  EXPECT_EQ(mp_inf().value().as_float(), HUGE_VAL);
  PyValue a = mpf_abs(mpf_from(bf_from_f64(-2.5, 64)));
  ASSERT_TRUE(a.is(Kind::Mpf));
  EXPECT_EQ(mpf_to_f64(a), 2.5);
}

// Booleans, integers and fractions convert; text, complex and None give an empty optional rather
// than an error.
TEST(ValueToMpf, ConvertsTheNumberKinds) {
  EXPECT_EQ(mpfr_get_si(value_to_mpf(PyValue::boolean(true))->get(), MPFR_RNDN), 1);
  // INT64_MIN has no positive counterpart in 64 bits, so it checks that the magnitude 2^63 is
  // formed without overflow.
  EXPECT_EQ(value_to_mpf(PyValue::integer(INT64_MIN))->prec(), 64u);
  EXPECT_EQ(mpfr_get_si(value_to_mpf(PyValue::integer(INT64_MIN))->get(), MPFR_RNDN), INT64_MIN);
  EXPECT_FALSE(value_to_mpf(make_str_value("1")));
  EXPECT_FALSE(value_to_mpf(PyValue::complex(1, 0)));
  EXPECT_FALSE(value_to_mpf(PyValue::none()));

  // (2^70 + 1) / 3: the numerator is rounded to 64 bits (to 2^70) before the division.
  BigInt num;
  mpz_setbit(num.get(), 70);
  mpz_add_ui(num.get(), num.get(), 1);
  auto q = value_to_mpf(make_fraction_value(BigRational(num, BigInt(3))));
  ASSERT_TRUE(q);
  BigFloat want = bf("1p70", 64);
  mpfr_div_ui(want.get(), want.get(), 3, MPFR_RNDN);
  EXPECT_TRUE(same_bits(*q, want));

  // A big int is correctly rounded: 2^64 + 2^0 + ... ties to even, 2^65 - 1 up.
  BigInt big;
  // 2^65 - 1 is 65 ones. At 64 bits its neighbours are 2^65 - 2, with an odd last bit, and 2^65,
  // so the tie goes up.
  mpz_setbit(big.get(), 65);
  mpz_sub_ui(big.get(), big.get(), 1);
  EXPECT_TRUE(same_bits(*value_to_mpf(normalise_bigint(big)), bf("1p65", 64)));
}

// The parser reads the longest numeral at the start and ignores what follows: "1.2.3" is 1.2 and
// "1e+" is 1. With no numeral at the start, even after a single leading space, the answer is NaN.
// Exponents too large for the range give infinity or zero with the sign kept.
TEST(ParseDecimal, ReadsTheNumeralGrammar) {
  struct Case {
    const char* text;
    const char* want;  // binary text, or "nan", "inf", "-inf"
  };
  const Case cases[] = {
      {"-0.00125e3", "-1.01"}, {"+.5", "0.1"},       {"007", "111"},       {"1.5x", "1.1"},
      {"1.2.3", "1.2"},        {"1e", "1"},          {"1e+", "1"},         {"2E-1x", "0.2"},
      {"Infinity", "inf"},     {"-inf", "-inf"},     {"INFx", "inf"},      {"nan", "nan"},
      {"", "nan"},             {"abc", "nan"},       {".", "nan"},         {"-.", "nan"},
      {"+", "nan"},            {" 1", "nan"},        {"1e2147483648", "inf"},
      {"-1e99999999999", "-inf"}, {"1e-2147483649", "0"}, {"0.000e5", "0"}, {"-0", "-0"},
      // Zero digits are zero whatever the exponent says.
      {"0e99999999999", "0"}, {"-0.0e-99999999999", "-0"},
  };
  for (const auto& c : cases) {
    BigFloat got = mpf_parse_decimal(c.text, 64);
    std::string w = c.want;
    if (w == "nan") {
      EXPECT_TRUE(bf_is_nan(got)) << c.text;
      // NaN has no reference value to build, so the comparison below is skipped.
      continue;
    }
    BigFloat want(64);
    // Infinities are set directly, and 0.2 and 1.2 are read in base 10 because they have no finite
    // binary text.
    if (w == "inf" || w == "-inf") mpfr_set_inf(want.get(), w == "inf" ? 1 : -1);
    else if (w == "0.2" || w == "1.2") mpfr_set_str(want.get(), c.want, 10, MPFR_RNDN);  // MPFR's correct rounding
    else mpfr_set_str(want.get(), c.want, 2, MPFR_RNDN);
    EXPECT_TRUE(same_bits(got, want)) << c.text;
  }
}

TEST(ParseDecimal, RoundsOnceAtTheRequestedPrecision) {
  BigFloat tenth = mpf_parse_decimal("0.1", 64);
  BigFloat want(64);
  mpfr_set_ui(want.get(), 1, MPFR_RNDN);
  mpfr_div_ui(want.get(), want.get(), 10, MPFR_RNDN);
  EXPECT_TRUE(same_bits(tenth, want));
  // Guards against parsing by way of a double: 0.1 rounded to 53 bits and then widened differs
  // from 0.1 rounded once at 64.
  EXPECT_FALSE(same_bits(tenth, bf_from_f64(0.1, 64)));

  BigFloat big = mpf_parse_decimal("1e400", 64);
  // 1e400 is beyond the range of doubles but must stay finite as a big float.
  ASSERT_TRUE(bf_is_finite(big));
  BigFloat ref(64);
  mpfr_set_str(ref.get(), "1e400", 10, MPFR_RNDN);
  EXPECT_TRUE(same_bits(big, ref));

  // Long digit strings: the tie between two 64-bit neighbours decided by the last digit.
  std::string digits = "18446744073709551617";  // 2^64 + 1: a tie at 64 bits, to even
  // The 64-bit neighbours of 2^64 + 1 are 2^64 and 2^64 + 2; the tie goes to 2^64, whose last bit
  // is even.
  EXPECT_TRUE(same_bits(mpf_parse_decimal(digits, 64), bf("1p64", 64)));
  BigFloat up(64);
  mpfr_set_str(up.get(), "18446744073709551618", 10, MPFR_RNDN);  // 2^64 + 2, exact
  // The far trailing 1 lifts the number just above that tie. A parser that dropped the late digits
  // would return 2^64 again.
  EXPECT_TRUE(same_bits(mpf_parse_decimal(digits + "0000000000000000000001e-22", 64), up));
}

// An empty optional means the operator is not handled here, as with a complex operand or no mpf at
// all. Once an mpf meets another unsuitable operand the call does answer, with a Type error.
TEST(MpBinop, ClaimsOnlyMpfWithoutComplex) {
  PyValue m = mpf_from(bf_from_f64(1.5, 100));
  EXPECT_FALSE(mp_binop(m, PyValue::complex(1, 1), "+"));
  EXPECT_FALSE(mp_binop(PyValue::integer(1), PyValue::integer(2), "+"));
  struct Refusal {
    PyValue other;
    const char* op;
    const char* message;
  };
  const Refusal refusals[] = {
      {make_str_value("a"), "+", "unsupported operand type(s) for +"},
      {make_list_value({}), "*", "unsupported operand type(s) for *"},
      {PyValue::none(), "**", "unsupported operand type(s) for **"},
  };
  for (const auto& r : refusals) {
    auto got = mp_binop(m, r.other, r.op);
    ASSERT_TRUE(got);
    ASSERT_FALSE(got->ok());
    EXPECT_EQ(got->error().kind, ErrKind::Type);
    EXPECT_EQ(got->error().message, r.message);
  }
}

TEST(MpBinop, StandardPrecisionComputesWithGuardBits) {
  // (1 + 2^-60) + 2^-53: exact at 117 bits, just above the tie, so one rounding gives the double
  // 1 + 2^-52 (the double of the mpf first would give the tie, and 1.0).
  PyValue x = mpf_from(bf("1.000000000000000000000000000000000000000000000000000000000001", 100));
  // Runs at the ambient 53 bits; the 117 bits of the intermediate are 53 plus 64 guard bits.
  auto r = mp_binop(x, PyValue::flt(std::ldexp(1.0, -53)), "+");
  ASSERT_TRUE(r && r->ok());
  ASSERT_TRUE(r->value().is(Kind::Float));
  EXPECT_EQ(r->value().as_float(), 1.0 + std::ldexp(1.0, -52));

  struct Case {
    PyValue a, b;
    const char* op;
    double want;
  };
  PyValue two = mpf_from(bf_from_f64(2.0, 64)), minus_two = mpf_from(bf_from_f64(-2.0, 64));
  PyValue zero = mpf_from(bf_zero(64));
  // Either operand may be the mpf. A zero base gives 0 even for a NaN exponent, and a zero
  // exponent gives 1 even for a NaN base, so NaN does not simply spread through a power.
  const Case cases[] = {
      {minus_two, PyValue::integer(3), "**", -8.0},
      {two, PyValue::integer(-2), "**", 0.25},
      {PyValue::integer(7), two, "-", 5.0},
      {zero, PyValue::flt(0.5), "**", 0.0},
      {zero, PyValue::flt(std::nan("")), "**", 0.0},
      {zero, PyValue::flt(HUGE_VAL), "**", 0.0},
      {two, PyValue::flt(0.5), "**", std::sqrt(2.0)},
      {PyValue::flt(std::nan("")), zero, "**", 1.0},
  };
  // Failures are labelled with the case index because the table holds no descriptions.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto got = mp_binop(c.a, c.b, c.op);
    ASSERT_TRUE(got && got->ok()) << i;
    ASSERT_TRUE(got->value().is(Kind::Float)) << i;
    EXPECT_EQ(got->value().as_float(), c.want) << i;
  }
  auto third = mp_binop(PyValue::integer(1), mpf_from(bf_from_f64(3.0, 64)), "/");
  EXPECT_EQ(third->value().as_float(), 1.0 / 3.0);
}

TEST(MpBinop, Refusals) {
  PyValue one = mpf_from(bf_one(64));
  PyValue zero = mpf_from(bf_zero(64)), minus_zero = mpf_from(bf_from_f64(-0.0, 64));
  PyValue minus_eight = mpf_from(bf_from_f64(-8.0, 64)), minus_one = mpf_from(bf_from_f64(-1.0, 64));
  PyValue minus_inf = mpf_from(bf_from_f64(-HUGE_VAL, 64));
  const char* complex_power = "a complex power (mpc) of a negative mpf";
  struct Case {
    PyValue a, b;
    const char* op;
    ErrKind kind;
    const char* message;
  };
  // A zero divisor of either sign, and a zero base with a negative exponent, are ZeroDivision with
  // an empty message. A negative base with a float exponent is refused as a complex power, even
  // for the whole number 1e9; the sign bit decides, so -0.0 is refused where 0.0 ** 0.5 gives 0.
  const Case cases[] = {
      {one, PyValue::integer(0), "/", ErrKind::ZeroDivision, ""},
      {one, PyValue::flt(0.0), "/", ErrKind::ZeroDivision, ""},
      {one, PyValue::flt(-0.0), "/", ErrKind::ZeroDivision, ""},
      {zero, PyValue::integer(-1), "**", ErrKind::ZeroDivision, ""},
      {zero, PyValue::flt(-0.5), "**", ErrKind::ZeroDivision, ""},
      {zero, PyValue::flt(-HUGE_VAL), "**", ErrKind::ZeroDivision, ""},
      {minus_eight, PyValue::flt(1.0 / 3.0), "**", ErrKind::Unsupported, complex_power},
      {minus_one, PyValue::flt(1e9), "**", ErrKind::Unsupported, complex_power},
      {minus_zero, PyValue::flt(0.5), "**", ErrKind::Unsupported, complex_power},
      {minus_inf, PyValue::flt(0.5), "**", ErrKind::Unsupported, complex_power},
  };
  for (const auto& c : cases) {
    auto got = mp_binop(c.a, c.b, c.op);
    ASSERT_TRUE(got) << c.message;
    ASSERT_FALSE(got->ok()) << c.op << " " << c.message;
    EXPECT_EQ(got->error().kind, c.kind);
    EXPECT_EQ(got->error().message, c.message);
  }
  // Huge integral exponents take the general power: (-1) ** 1e9 above, 2 ** 1e9 is finite here.
  auto big = mp_binop(mpf_from(bf_from_f64(2.0, 64)), PyValue::flt(1e9), "**");
  ASSERT_TRUE(big && big->ok());
  // 2^1000000000 fits the big float's exponent range, and infinity appears only when the result is
  // turned into a double.
  EXPECT_EQ(big->value().as_float(), HUGE_VAL);
}

// The sum is formed at 164 bits, 100 plus 64 guard bits, and then rounded to 100, so two roundings
// can differ from one.
TEST(MpBinop, ExtendedPrecisionRoundsFromGuardBits) {
  // 2^-100 + 2^-170 needs 71 bits; made at 200 bits and added to 1 at 100 bits: the 164-bit sum
  // drops 2^-170, leaving a tie at 100 bits that goes to even (1), where one rounding of the exact
  // sum would give 1 + 2^-99.
  BigFloat small = bf("1p-100", 200);
  BigFloat tail = bf("1p-170", 200);
  mpfr_add(small.get(), small.get(), tail.get(), MPFR_RNDN);
  PyValue s;
  {
    // The operand needs 71 bits, so it is made at 200 and outlives this scope before the addition
    // runs at 100.
    PrecisionScope scope(200);
    s = mpf_result(small);
  }
  PrecisionScope scope(100);
  auto r = mp_binop(s, PyValue::integer(1), "+");
  ASSERT_TRUE(r && r->ok());
  ASSERT_TRUE(r->value().is(Kind::Mpf));
  EXPECT_TRUE(same_bits(mpf_value(r->value()), bf_one(100)));
  EXPECT_EQ(mpf_value(r->value()).prec(), 100u);
}

// Operands are compared without first rounding to doubles, and an empty optional stands for no
// order.
TEST(MpOrder, ComparesAsBigFloats) {
  PyValue third = mpf_from(bf("0.0101010101010101010101010101010101010101010101010101010101010101010101", 100));
  // The double nearest 1/3 was rounded down and ends at 2^-54, while the text goes on with further
  // ones, so the mpf is larger.
  EXPECT_EQ(mp_order(third, PyValue::flt(1.0 / 3.0)), std::optional<int>(1));  // the double is smaller
  EXPECT_EQ(mp_order(PyValue::integer(0), third), std::optional<int>(-1));
  EXPECT_EQ(mp_order(third, third), std::optional<int>(0));
  // NaN has no order with any number, and text is not a number; both leave the optional empty.
  EXPECT_FALSE(mp_order(third, PyValue::flt(std::nan(""))));
  EXPECT_FALSE(mp_order(third, make_str_value("x")));
  EXPECT_TRUE(mpf_is_zero(mpf_from(bf_from_f64(-0.0, 64))));
  EXPECT_FALSE(mpf_is_zero(third));
}

TEST(MpMpf, StandardPrecisionGivesFloats) {
  auto two = mp_mpf(PyValue::integer(2));
  ASSERT_TRUE(two.ok());
  ASSERT_TRUE(two.value().is(Kind::Float));
  EXPECT_EQ(two.value().as_float(), 2.0);
  // At 53 bits text is refused whatever it says; the same kind of argument is parsed once the
  // precision is extended.
  auto text = mp_mpf(make_str_value("1.5"));
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error().kind, ErrKind::Type);
  EXPECT_EQ(text.error().message, "a number is required");
}

TEST(MpMpf, ExtendedPrecisionReadsTextAndNumbers) {
  PrecisionScope scope(100);
  auto tenth = mp_mpf(make_str_value("0.1"));
  ASSERT_TRUE(tenth.ok());
  ASSERT_TRUE(tenth.value().is(Kind::Mpf));
  // The repr is the short decimal that was given and not the long expansion of the 100-bit value;
  // str gives the same text.
  EXPECT_EQ(py_repr(tenth.value()), "mpf('0.1')");
  EXPECT_EQ(py_str(tenth.value()), "mpf('0.1')");
  BigFloat want(100);
  mpfr_set_str(want.get(), "0.1", 10, MPFR_RNDN);
  EXPECT_TRUE(same_bits(mpf_value(tenth.value()), want));

  // Surrounding white space is removed before parsing, the no-break space included, since
  // mpf_parse_decimal itself answers NaN to a leading space.
  auto padded = mp_mpf(make_str_value("\u00a0 2.5\t\n"));
  ASSERT_TRUE(padded.ok());
  EXPECT_EQ(mpf_to_f64(padded.value()), 2.5);
  auto one = mp_mpf(PyValue::boolean(true));
  ASSERT_TRUE(one.ok());
  ASSERT_TRUE(one.value().is(Kind::Mpf));
  EXPECT_EQ(mpf_to_f64(one.value()), 1.0);

  struct Refusal {
    PyValue x;
    ErrKind kind;
    const char* message;
  };
  // "abc" and "nan" both parse as NaN, and both are refused with a Value error. Unsuitable kinds
  // are a Type error instead.
  const Refusal refusals[] = {
      {make_str_value("abc"), ErrKind::Value, "cannot create mpf from 'abc'"},
      {make_str_value("nan"), ErrKind::Value, "cannot create mpf from 'nan'"},
      {make_str_value(""), ErrKind::Value, "cannot create mpf from ''"},
      {make_list_value({}), ErrKind::Type, "cannot create mpf from this value"},
      {PyValue::complex(1, 2), ErrKind::Type, "cannot create mpf from this value"},
  };
  for (const auto& r : refusals) {
    auto got = mp_mpf(r.x);
    ASSERT_FALSE(got.ok()) << r.message;
    EXPECT_EQ(got.error().kind, r.kind);
    EXPECT_EQ(got.error().message, r.message);
  }
}

TEST(MpPrecision, SetTruncatesAndReturnsThePrevious) {
  std::thread([] {
    struct Case {
      PyValue v;
      uint64_t bits;
    };
    // Fractions are cut off, then the result is held in 1 to UINT64_MAX: 100.9 gives 100, 0.5
    // becomes 0 and is raised to 1, and 2^64 saturates. NaN counts as 1.
    const Case cases[] = {
        {PyValue::integer(0), 1},          {PyValue::integer(-5), 1},
        {PyValue::flt(std::nan("")), 1},   {PyValue::flt(1e30), UINT64_MAX},
        {PyValue::flt(100.9), 100},        {PyValue::boolean(true), 1},
        {PyValue::flt(0.5), 1},            {PyValue::flt(18446744073709551616.0), UINT64_MAX},
    };
    uint64_t previous = 53;
    for (const auto& c : cases) {
      auto r = mp_prec_set(c.v);
      ASSERT_TRUE(r.ok());
      // The cases form a chain: each call must return the setting left by the one before,
      // beginning with the new thread's 53.
      EXPECT_EQ(r.value(), previous);
      EXPECT_EQ(mp_prec_get(), c.bits);
      previous = c.bits;
    }
    // A refused argument must leave the precision as it was.
    auto bad = mp_prec_set(make_str_value("64"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(mp_prec_get(), previous);
  }).join();
}

}  // namespace
}  // namespace zu
