#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>

#include "mp/pymp_fixed.h"
#include "pymp_test_support.h"

namespace zu {
namespace {

// A random big float with p significant bits and value in ±[2^(lo-1), 2^hi).
BigFloat random_bf(std::mt19937_64& rng, uint64_t p, int lo, int hi) {
  BigFloat x(p);
  BigInt m;
  for (uint64_t bits = 0; bits < p; bits += 64) {
    mpz_mul_2exp(m.get(), m.get(), 64);
    mpz_add_ui(m.get(), m.get(), rng());
  }
  mpz_fdiv_q_2exp(m.get(), m.get(), (p + 63) / 64 * 64 - p);
  mpz_setbit(m.get(), p - 1);
  mpfr_set_z(x.get(), m.get(), MPFR_RNDN);  // exact: p bits
  std::uniform_int_distribution<int> exp(lo, hi);
  mpfr_set_exp(x.get(), exp(rng));
  if (rng() & 1) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
  return x;
}

BigFloat correctly_rounded(int (*fn)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), const BigFloat& x, uint64_t p) {
  BigFloat r(p);
  fn(r.get(), x.get(), MPFR_RNDN);
  return r;
}

const uint64_t kPrecisions[] = {64, 65, 100, 128, 160, 200, 202, 203, 250, 256, 333, 512, 700, 1000, 1024};

using OurFn = BigFloat (*)(const BigFloat&, uint64_t, const MpConstLoan&);
using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// How many of our results differ from MPFR's correctly rounded ones over a seeded sample: at
// each precision, 120 random values with exponents from lo (every fourth from -1100) to hi.
int sample_mismatches(uint64_t seed, int lo, int hi, OurFn ours, MpfrFn reference) {
  std::mt19937_64 rng(seed);
  MpConstLoan loan;
  int mismatches = 0;
  for (uint64_t p : kPrecisions) {
    for (int i = 0; i < 120; ++i) {
      BigFloat x = random_bf(rng, p, i % 4 == 0 ? -1100 : lo, hi);
      if (!same_bits(ours(x, p, loan), correctly_rounded(reference, x, p))) ++mismatches;
    }
  }
  return mismatches;
}

TEST(FixedPoint, MatchesCorrectRoundingOnASeededSample) {
  // exp up to 2^19 (the fixed-point road ends at 1e6); sin and cos up to 2^49, past the wider
  // reduction of large quotients (2^20 quarter turns) and up to the road's end at 1e15.
  EXPECT_EQ(sample_mismatches(20240611, -40, 19, mp_exp, mpfr_exp), 0);
  EXPECT_EQ(sample_mismatches(7, -30, 49, mp_sin, mpfr_sin), 0);
  EXPECT_EQ(sample_mismatches(8, -30, 49, mp_cos, mpfr_cos), 0);
}

TEST(FixedPoint, SinCosNearMultiplesOfHalfPi) {
  std::mt19937_64 rng(99);
  MpConstLoan loan;
  int mismatches = 0, declined = 0, total = 0;
  for (uint64_t p : kPrecisions) {
    for (int i = 0; i < 60; ++i) {
      // The p-bit value nearest k pi / 2: the reduction cancels about log2(k) + p bits.
      uint64_t k = 1 + rng() % (uint64_t(1) << (i % 2 == 0 ? 8 : 40));
      BigFloat x(p + 200);
      mpfr_const_pi(x.get(), MPFR_RNDN);
      mpfr_mul_ui(x.get(), x.get(), k, MPFR_RNDN);
      mpfr_div_2ui(x.get(), x.get(), 1, MPFR_RNDN);
      mpfr_prec_round(x.get(), mpfr_prec_t(p), MPFR_RNDN);
      for (int which = 0; which < 2; ++which) {
        if (!mp_sin_cos(x, p, which, loan)) ++declined;
        BigFloat got = which == 0 ? mp_sin(x, p, loan) : mp_cos(x, p, loan);
        BigFloat want = correctly_rounded(which == 0 ? mpfr_sin : mpfr_cos, x, p);
        ++total;
        if (!same_bits(got, want)) ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << total << ", declined " << declined;
}

TEST(FixedPoint, ExpEdgeCases) {
  MpConstLoan loan;
  BigFloat one = bf_one(100);
  BigFloat e = mp_exp(one, 100, loan);
  EXPECT_TRUE(same_bits(e, correctly_rounded(mpfr_exp, one, 100)));

  BigFloat tiny = mp_exp(bf_from_i64(-100000, 100), 100, loan);
  EXPECT_FALSE(bf_is_zero(tiny));
  EXPECT_TRUE(same_bits(tiny, correctly_rounded(mpfr_exp, bf_from_i64(-100000, 100), 100)));

  // Zero, infinities, NaN and 1e6 take MPFR's road or the fixed answers.
  EXPECT_EQ(mpfr_cmp_ui(mp_exp(bf_zero(100), 100, loan).get(), 1), 0);
  BigFloat minus_inf(100);
  mpfr_set_inf(minus_inf.get(), -1);
  BigFloat z = mp_exp(minus_inf, 100, loan);
  EXPECT_TRUE(bf_is_zero(z) && !bf_is_negative(z));
  EXPECT_TRUE(bf_is_nan(mp_exp(BigFloat(100), 100, loan)));
  BigFloat big = bf_from_i64(1000000, 100);
  EXPECT_TRUE(same_bits(mp_exp(big, 100, loan), correctly_rounded(mpfr_exp, big, 100)));
  // Above 1024 bits MPFR answers.
  BigFloat x = bf_from_f64(0.3, 1025);
  EXPECT_TRUE(same_bits(mp_exp(x, 1025, loan), correctly_rounded(mpfr_exp, x, 1025)));
}

TEST(FixedPoint, SinCosDeclineWhereTheSeriesCannotServe) {
  MpConstLoan loan;
  EXPECT_FALSE(mp_sin_cos(bf_zero(100), 100, 0, loan));
  EXPECT_FALSE(mp_sin_cos(bf_from_f64(1e15, 100), 100, 0, loan));
  EXPECT_FALSE(mp_sin_cos(bf_from_f64(0.5, 2000), 2000, 1, loan));
  EXPECT_FALSE(mp_sin_cos(BigFloat(100), 100, 0, loan));  // NaN
  EXPECT_TRUE(mp_sin_cos(bf_from_f64(0.5, 100), 100, 0, loan));
  // Where it declines the wrappers still give the correctly rounded value.
  BigFloat big = bf_from_f64(1e15, 100);
  EXPECT_TRUE(same_bits(mp_sin(big, 100, loan), correctly_rounded(mpfr_sin, big, 100)));
}

TEST(FixedPoint, SineNearPiKeepsFullRelativePrecision) {
  MpConstLoan loan;
  BigFloat pi(200);
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  // sin of the big float nearest pi is about 2^-200: the first reduction cancels, the wider one
  // must still give every bit.
  auto s = mp_sin_cos(pi, 200, 0, loan);
  ASSERT_TRUE(s);
  EXPECT_LT(mpfr_get_exp(s->get()), -190);
  EXPECT_TRUE(same_bits(*s, correctly_rounded(mpfr_sin, pi, 200)));
  // And near 3 pi / 2 (q = 3): the cosine series for the sine, the sine series for the cosine.
  BigFloat three_half_pi(300);
  mpfr_const_pi(three_half_pi.get(), MPFR_RNDN);
  mpfr_mul_ui(three_half_pi.get(), three_half_pi.get(), 3, MPFR_RNDN);
  mpfr_div_ui(three_half_pi.get(), three_half_pi.get(), 2, MPFR_RNDN);
  mpfr_prec_round(three_half_pi.get(), 200, MPFR_RNDN);
  EXPECT_TRUE(same_bits(mp_sin(three_half_pi, 200, loan), correctly_rounded(mpfr_sin, three_half_pi, 200)));
  EXPECT_TRUE(same_bits(mp_cos(three_half_pi, 200, loan), correctly_rounded(mpfr_cos, three_half_pi, 200)));
}

TEST(FixedPoint, ConstantCacheEmptiesWhenFull) {
  std::thread([] {
    MpConstLoan loan;
    for (uint64_t b = 1; b <= 64; ++b) (void)fixed_const(0, b, loan);
    EXPECT_EQ(fixed_const_cache_size(), 64u);
    (void)fixed_const(0, 64, loan);  // a hit adds nothing
    EXPECT_EQ(fixed_const_cache_size(), 64u);
    (void)fixed_const(1, 64, loan);
    EXPECT_EQ(fixed_const_cache_size(), 1u);
  }).join();
}

TEST(FixedPoint, Fix256AgreesWithBigIntegers) {
  std::mt19937_64 rng(3);
  auto random_int = [&rng](int bits) {
    BigInt x;
    for (int b = 0; b < bits; b += 64) {
      mpz_mul_2exp(x.get(), x.get(), 64);
      mpz_add_ui(x.get(), x.get(), rng());
    }
    mpz_fdiv_q_2exp(x.get(), x.get(), uint64_t((bits + 63) / 64 * 64 - bits));
    if (rng() & 1) mpz_neg(x.get(), x.get());
    return x;
  };
  for (int i = 0; i < 4000; ++i) {
    int abits = 1 + int(rng() % 256), bbits = 1 + int(rng() % 256);
    unsigned f = unsigned(rng() % 256);
    BigInt a = random_int(abits), b = random_int(i % 50 == 0 ? 0 : bbits);
    Fix256 fa = *fix256_from(a), fb = *fix256_from(b);
    ASSERT_EQ(fix256_to_bigint(fa), a);

    BigInt prod;
    mpz_mul(prod.get(), a.get(), b.get());
    mpz_fdiv_q_2exp(prod.get(), prod.get(), f);
    Fix256 fp;
    // Refused exactly when the floor product needs more than 256 bits.
    bool fits = fix256_mul(fp, fa, fb, f);
    ASSERT_EQ(fits, prod.bit_length() <= 256) << a.to_string() << " * " << b.to_string() << " >> " << f;
    if (fits) {
      EXPECT_EQ(fix256_to_bigint(fp), prod) << a.to_string() << " * " << b.to_string() << " >> " << f;
      EXPECT_FALSE(fp.neg && fix256_is_zero(fp));
    }

    BigInt sum;
    mpz_add(sum.get(), a.get(), b.get());
    Fix256 fs = fa;
    bool sum_fits = fix256_add(fs, fb);
    ASSERT_EQ(sum_fits, sum.bit_length() <= 256);
    if (sum_fits) {
      EXPECT_EQ(fix256_to_bigint(fs), sum);
    }

    uint64_t d = 1 + rng() % (i % 3 == 0 ? UINT64_MAX : 700000);
    BigInt q;
    mpz_tdiv_q_ui(q.get(), a.get(), d);
    Fix256 fq = fa;
    fix256_div_small(fq, d);
    EXPECT_EQ(fix256_to_bigint(fq), q);
    EXPECT_FALSE(fq.neg && fix256_is_zero(fq));
  }
  // x + (-x) is a positive zero; a product that needs 257 bits is refused.
  BigInt x = random_int(200);
  BigInt minus_x;
  mpz_neg(minus_x.get(), x.get());
  Fix256 z = *fix256_from(x);
  ASSERT_TRUE(fix256_add(z, *fix256_from(minus_x)));
  EXPECT_TRUE(fix256_is_zero(z) && !z.neg);
  BigInt big;
  mpz_setbit(big.get(), 255);
  Fix256 out;
  EXPECT_FALSE(fix256_mul(out, *fix256_from(big), *fix256_from(BigInt(2)), 0));
}

TEST(FixedPoint, FixedConversions) {
  auto f = to_fixed(bf_from_f64(-2.75, 64), 1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->to_i64(), -5);  // trunc(-5.5)
  EXPECT_FALSE(to_fixed(BigFloat(64), 8));
  auto back = from_fixed(BigInt(3), 2, 1, 64);  // 3 / 4 * 2
  ASSERT_TRUE(back);
  EXPECT_EQ(mpfr_get_d(back->get(), MPFR_RNDN), 1.5);
  EXPECT_FALSE(from_fixed(BigInt(1), 0, (int64_t(1) << 28) + 5, 64));
  EXPECT_EQ(bigint_mul_i64(BigInt(INT64_MAX), -2).to_string(), "-18446744073709551614");
}

}  // namespace
}  // namespace zu
