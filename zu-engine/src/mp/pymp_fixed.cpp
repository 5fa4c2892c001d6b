#include "mp/pymp_fixed.h"

#include "runtime/expr_f64.h"

#include <cmath>
#include <vector>

namespace zu {

namespace {

// floor(a * b / 2^f): rounded toward minus infinity, also for negative products.
void fixed_mul(BigInt& out, const BigInt& a, const BigInt& b, uint64_t f) {
  mpz_mul(out.get(), a.get(), b.get());
  mpz_fdiv_q_2exp(out.get(), out.get(), f);
}

uint64_t bit_length(const BigInt& x) { return x.bit_length(); }

struct FixedConstEntry {
  uint64_t bits;
  int kind;
  BigInt value;
};

thread_local std::vector<FixedConstEntry> tls_fixed_consts;
constexpr size_t kFixedConstCapacity = 64;

}  // namespace

BigInt bigint_mul_i64(const BigInt& x, int64_t n) {
  BigInt r;
  mpz_mul_si(r.get(), x.get(), long(n));
  return r;
}

std::optional<BigInt> to_fixed(const BigFloat& x, uint64_t f) {
  if (bf_is_nan(x) || bf_is_inf(x)) return std::nullopt;
  BigInt r;
  if (bf_is_zero(x)) return r;
  mpfr_exp_t e = mpfr_get_z_2exp(r.get(), x.get());  // x = r * 2^e exactly
  int64_t shift = int64_t(e) + int64_t(f);
  if (shift >= 0) mpz_mul_2exp(r.get(), r.get(), uint64_t(shift));
  else mpz_tdiv_q_2exp(r.get(), r.get(), uint64_t(-shift));
  return r;
}

std::optional<BigFloat> from_fixed(const BigInt& s, uint64_t f, int64_t e, uint64_t p) {
  BigFloat r(p);
  mpfr_set_z(r.get(), s.get(), MPFR_RNDN);  // the only rounding; the scaling below is exact
  if (bf_is_zero(r)) return r;
  __int128 exp = __int128(mpfr_get_exp(r.get())) + e - __int128(f);
  constexpr __int128 kLimit = __int128(1) << 28;
  if (exp > kLimit || exp < -kLimit) return std::nullopt;
  mpfr_set_exp(r.get(), mpfr_exp_t(exp));
  return r;
}

BigInt fixed_const(int kind, uint64_t b, const MpConstLoan&) {
  for (const auto& entry : tls_fixed_consts)
    if (entry.bits == b && entry.kind == kind) return entry.value;
  uint64_t frac = kind == 2 ? b + 96 : b + 32;
  BigFloat c(frac);
  if (kind == 0) mpfr_const_log2(c.get(), MPFR_RNDN);
  else mpfr_const_pi(c.get(), MPFR_RNDN);
  BigInt value = *to_fixed(c, frac);
  if (kind != 0) mpz_fdiv_q_2exp(value.get(), value.get(), 1);
  if (tls_fixed_consts.size() >= kFixedConstCapacity) tls_fixed_consts.clear();
  tls_fixed_consts.push_back({b, kind, value});
  return value;
}

size_t fixed_const_cache_size() { return tls_fixed_consts.size(); }

// ---- Fix256 -------------------------------------------------------------------------------

std::optional<Fix256> fix256_from(const BigInt& x) {
  if (x.bit_length() > 256) return std::nullopt;
  Fix256 r;
  size_t count = 0;
  mpz_export(r.mag.data(), &count, -1, sizeof(mp_limb_t), 0, 0, x.get());
  r.neg = x.sign() < 0;
  return r;
}

BigInt fix256_to_bigint(const Fix256& x) {
  BigInt r;
  mpz_import(r.get(), 4, -1, sizeof(mp_limb_t), 0, 0, x.mag.data());
  if (x.neg) mpz_neg(r.get(), r.get());
  return r;
}

bool fix256_is_zero(const Fix256& x) { return (x.mag[0] | x.mag[1] | x.mag[2] | x.mag[3]) == 0; }

namespace {

// Number of words up to the highest non-zero one.
inline int used_words(const std::array<mp_limb_t, 4>& m) {
  int n = 4;
  while (n > 0 && m[n - 1] == 0) --n;
  return n;
}

inline mp_limb_t* limbs(std::array<mp_limb_t, 4>& m) { return m.data(); }
inline const mp_limb_t* limbs(const std::array<mp_limb_t, 4>& m) { return m.data(); }

}  // namespace

// The limb arithmetic is GMP's low-level layer on the fixed words, so nothing is allocated.
bool fix256_mul(Fix256& out, const Fix256& a, const Fix256& b, unsigned f) {
  const int na = used_words(a.mag), nb = used_words(b.mag);
  if (na == 0 || nb == 0) {
    out = Fix256{};
    return true;
  }
  mp_limb_t p[8] = {};
  if (na >= nb) mpn_mul(p, limbs(a.mag), na, limbs(b.mag), nb);
  else mpn_mul(p, limbs(b.mag), nb, limbs(a.mag), na);
  const unsigned q = f / 64, s = f % 64;
  // Bits from f + 256 up must be clear: the result has 256 bits.
  if ((p[q + 4] >> s) != 0) return false;
  for (unsigned i = q + 5; i < 8; ++i)
    if (p[i] != 0) return false;
  bool negative = a.neg != b.neg;
  // Floor of a negative quotient: one more in magnitude when any discarded bit is set.
  bool discarded = false;
  if (negative) {
    discarded = s != 0 && (p[q] & ((mp_limb_t(1) << s) - 1)) != 0;
    for (unsigned i = 0; i < q && !discarded; ++i) discarded = p[i] != 0;
  }
  for (unsigned k = 0; k < 4; ++k) out.mag[k] = (p[q + k] >> s) | (s ? p[q + k + 1] << (64 - s) : 0);
  if (discarded && mpn_add_1(limbs(out.mag), limbs(out.mag), 4, 1) != 0) return false;
  out.neg = negative;
  return true;
}

bool fix256_add(Fix256& acc, const Fix256& t) {
  if (acc.neg == t.neg) {
    if (mpn_add_n(limbs(acc.mag), limbs(acc.mag), limbs(t.mag), 4) != 0) return false;
  } else if (mpn_cmp(limbs(acc.mag), limbs(t.mag), 4) < 0) {
    mpn_sub_n(limbs(acc.mag), limbs(t.mag), limbs(acc.mag), 4);
    acc.neg = t.neg;
  } else {
    mpn_sub_n(limbs(acc.mag), limbs(acc.mag), limbs(t.mag), 4);
  }
  if (acc.neg && fix256_is_zero(acc)) acc.neg = false;
  return true;
}

namespace {

// A divisor below 2^63 with its normalised form and reciprocal, for division by multiplication
// (Moller and Granlund, "Improved division by invariant integers").
struct SmallDivisor {
  uint64_t d = 1;
  unsigned shift = 0;  // d << shift has its top bit set
  uint64_t dn = 0;
  uint64_t inverse = 0;  // floor((2^128 - 1) / dn) - 2^64
};

constexpr SmallDivisor make_small_divisor(uint64_t d) {
  SmallDivisor r;
  r.d = d;
  r.shift = unsigned(__builtin_clzll(d));
  r.dn = d << r.shift;
  r.inverse = uint64_t(~(unsigned __int128)0 / r.dn - ((unsigned __int128)1 << 64));
  return r;
}

// (u1 * 2^64 + u0) / dn with u1 < dn: the quotient, and the remainder in u1.
inline uint64_t div_2by1(uint64_t& u1, uint64_t u0, const SmallDivisor& d) {
  unsigned __int128 q = (unsigned __int128)d.inverse * u1;
  q += ((unsigned __int128)u1 << 64) | u0;
  uint64_t q1 = uint64_t(q >> 64) + 1;
  uint64_t q0 = uint64_t(q);
  uint64_t r = u0 - q1 * d.dn;
  if (r > q0) {
    --q1;
    r += d.dn;
  }
  if (r >= d.dn) [[unlikely]] {
    ++q1;
    r -= d.dn;
  }
  u1 = r;
  return q1;
}

void fix256_div(Fix256& x, const SmallDivisor& d) {
  int n = used_words(x.mag);
  if (n == 0) return;
  // Divide x << shift by dn, word by word from the top.
  const unsigned s = d.shift;
  uint64_t rem = s ? x.mag[n - 1] >> (64 - s) : 0;
  for (int i = n - 1; i >= 0; --i) {
    uint64_t word = (x.mag[i] << s) | (s && i > 0 ? x.mag[i - 1] >> (64 - s) : 0);
    x.mag[i] = div_2by1(rem, word, d);
  }
  if (x.neg && fix256_is_zero(x)) x.neg = false;
}

}  // namespace

void fix256_div_small(Fix256& x, uint64_t d) { fix256_div(x, make_small_divisor(d)); }

// ---- the series, on either representation ----------------------------------------------

namespace {

// In-place operations with the floor product; false when a Fix256 result does not fit.
bool fx_mul(BigInt& out, const BigInt& a, const BigInt& b, uint64_t f) {
  fixed_mul(out, a, b, f);
  return true;
}
bool fx_mul(Fix256& out, const Fix256& a, const Fix256& b, uint64_t f) { return fix256_mul(out, a, b, unsigned(f)); }
bool fx_add(BigInt& acc, const BigInt& t) {
  mpz_add(acc.get(), acc.get(), t.get());
  return true;
}
bool fx_add(Fix256& acc, const Fix256& t) { return fix256_add(acc, t); }
void fx_div(BigInt& x, const SmallDivisor& d) { mpz_tdiv_q_ui(x.get(), x.get(), d.d); }
void fx_div(Fix256& x, const SmallDivisor& d) { fix256_div(x, d); }
void fx_neg(BigInt& x) { mpz_neg(x.get(), x.get()); }
void fx_neg(Fix256& x) { x.neg = !x.neg && !fix256_is_zero(x); }
bool fx_zero(const BigInt& x) { return x.sign() == 0; }
bool fx_zero(const Fix256& x) { return fix256_is_zero(x); }

constexpr int kMaxSeriesTerms = 399;

// The divisors of the series terms: i for the exponential, (2k)(2k + 1) for the sine and
// (2k - 1)(2k) for the cosine.
template <class F>
constexpr std::array<SmallDivisor, kMaxSeriesTerms + 1> divisor_table(F divisor) {
  std::array<SmallDivisor, kMaxSeriesTerms + 1> t{};
  for (uint64_t k = 1; k <= kMaxSeriesTerms; ++k) t[k] = make_small_divisor(divisor(k));
  return t;
}
constexpr auto kExpDivisors = divisor_table([](uint64_t i) { return i; });
constexpr auto kSinDivisors = divisor_table([](uint64_t k) { return (2 * k) * (2 * k + 1); });
constexpr auto kCosDivisors = divisor_table([](uint64_t k) { return (2 * k - 1) * (2 * k); });

// e^(r) with r = r' * 1024: the Taylor series of e^(r') and ten squarings, f fractional bits.
template <class Num>
std::optional<Num> exp_series(const Num& r, const Num& one, uint64_t f) {
  Num s = one, t = one;
  bool ended = false;
  for (int i = 1; i <= kMaxSeriesTerms; ++i) {
    if (!fx_mul(t, t, r, f)) return std::nullopt;
    fx_div(t, kExpDivisors[i]);
    if (fx_zero(t)) {
      ended = true;
      break;
    }
    if (!fx_add(s, t)) return std::nullopt;
  }
  if (!ended) return std::nullopt;
  for (int i = 0; i < 10; ++i)
    if (!fx_mul(s, s, s, f)) return std::nullopt;
  return s;
}

// The alternating Taylor series of sin r (start = r) or cos r (start = one), r2 = r * r.
template <class Num>
std::optional<Num> sin_cos_series(const Num& start, const Num& r2, bool cosine, uint64_t f) {
  Num s = start, t = start;
  for (uint64_t k = 1; k <= kMaxSeriesTerms; ++k) {
    if (!fx_mul(t, t, r2, f)) return std::nullopt;
    fx_div(t, cosine ? kCosDivisors[k] : kSinDivisors[k]);
    fx_neg(t);
    if (fx_zero(t)) return s;
    if (!fx_add(s, t)) return std::nullopt;
  }
  return std::nullopt;
}

// Below 251 fraction bits the series run on Fix256 values.
constexpr uint64_t kFix256Bits = 251;

BigInt power_of_two(uint64_t f) {
  BigInt one;
  mpz_setbit(one.get(), f);
  return one;
}

std::optional<BigInt> run_exp_series(const BigInt& r, uint64_t f) {
  BigInt one = power_of_two(f);
  if (f < kFix256Bits) {
    if (auto fr = fix256_from(r)) {
      auto s = exp_series(*fr, *fix256_from(one), f);
      if (!s) return std::nullopt;
      return fix256_to_bigint(*s);
    }
  }
  return exp_series(r, one, f);
}

std::optional<BigInt> run_sin_cos_series(const BigInt& r, bool cosine, uint64_t f) {
  BigInt r2;
  fixed_mul(r2, r, r, f);
  BigInt start = cosine ? power_of_two(f) : r;
  if (f < kFix256Bits) {
    auto fs = fix256_from(start);
    auto fr2 = fix256_from(r2);
    if (fs && fr2) {
      auto s = sin_cos_series(*fs, *fr2, cosine, f);
      if (!s) return std::nullopt;
      return fix256_to_bigint(*s);
    }
  }
  return sin_cos_series(start, r2, cosine, f);
}

// e^x in fixed point: x = k ln 2 + r, e^r = (e^(r/1024))^1024 by a Taylor series and ten
// squarings, 48 guard bits.
std::optional<BigFloat> exp_fixed(const BigFloat& x, double xd, uint64_t p, const MpConstLoan& consts) {
  const uint64_t h = p + 48;
  std::optional<BigInt> fx = to_fixed(x, h);
  if (!fx) return std::nullopt;
  int64_t k = round_to_i64(xd / 0.6931471805599453);
  BigInt r = bigint_mul_i64(fixed_const(0, h, consts), k);
  mpz_fdiv_q_2exp(r.get(), r.get(), 32);
  mpz_sub(r.get(), fx->get(), r.get());
  mpz_fdiv_q_2exp(r.get(), r.get(), 10);
  std::optional<BigInt> s = run_exp_series(r, h);
  if (!s) return std::nullopt;
  return from_fixed(*s, h, k, p);
}

}  // namespace

BigFloat mp_exp(const BigFloat& x, uint64_t p, const MpConstLoan& consts) {
  double xd = mpf_to_f64(x);
  if (p <= 1024 && bf_is_finite(x) && !bf_is_zero(x) && std::fabs(xd) < 1e6) {
    if (auto r = exp_fixed(x, xd, p, consts)) return std::move(*r);
  }
  BigFloat r(p);
  if (bf_is_nan(x)) return r;
  if (bf_is_inf(x)) {
    if (bf_is_negative(x)) mpfr_set_zero(r.get(), 1);
    else mpfr_set_inf(r.get(), 1);
    return r;
  }
  mpfr_exp(r.get(), x.get(), MPFR_RNDN);
  return r;
}

// ---- sin and cos --------------------------------------------------------------------------

namespace {

// x - q pi/2 with w fractional bits; pi/2 carries 32 (or, for large q, 96) bits more.
std::optional<BigInt> reduce_by_half_pi(const BigFloat& x, int64_t q, uint64_t w, bool large,
                                        const MpConstLoan& consts) {
  std::optional<BigInt> fx = to_fixed(x, w);
  if (!fx) return std::nullopt;
  BigInt pq = bigint_mul_i64(fixed_const(large ? 2 : 1, w, consts), q);
  mpz_fdiv_q_2exp(pq.get(), pq.get(), large ? 96 : 32);
  mpz_sub(fx->get(), fx->get(), pq.get());
  return fx;
}

}  // namespace

std::optional<BigFloat> mp_sin_cos(const BigFloat& x, uint64_t p, int which, const MpConstLoan& consts) {
  double xd = mpf_to_f64(x);
  // A NaN passes here and declines at the reduction.
  if (p > 1024 || std::fabs(xd) >= 1e15 || bf_is_zero(x)) return std::nullopt;
  int64_t q = round_to_i64(xd / 1.5707963267948966);
  bool large = q >= (int64_t(1) << 20) || q <= -(int64_t(1) << 20);
  uint64_t w = p + 64;
  std::optional<BigInt> r = reduce_by_half_pi(x, q, w, large, consts);
  if (!r) return std::nullopt;

  // x close to a multiple of pi/2: reduce again with enough bits for p significant ones.
  int64_t b = int64_t(bit_length(*r));
  if (b + 24 < int64_t(w)) {
    int64_t pi = int64_t(p);
    if (pi - b + 72 > 2048) return std::nullopt;
    uint64_t w2 = uint64_t((2 * pi - b + 199) / 64 * 64);
    r = reduce_by_half_pi(x, q, w2, large, consts);
    if (!r || r->sign() == 0) return std::nullopt;
    if (int64_t(bit_length(*r)) + 24 < pi + 64) return std::nullopt;
    w = w2;
  }

  int quadrant = int((which + (q % 4 + 4) % 4) % 4);
  std::optional<BigInt> s = run_sin_cos_series(*r, quadrant % 2 == 1, w);
  if (!s) return std::nullopt;
  if (quadrant >= 2) mpz_neg(s->get(), s->get());
  return from_fixed(*s, w, 0, p);
}

BigFloat mp_sin(const BigFloat& x, uint64_t p, const MpConstLoan& consts) {
  if (auto r = mp_sin_cos(x, p, 0, consts)) return std::move(*r);
  BigFloat r(p);
  mpfr_sin(r.get(), x.get(), MPFR_RNDN);
  return r;
}

BigFloat mp_cos(const BigFloat& x, uint64_t p, const MpConstLoan& consts) {
  if (auto r = mp_sin_cos(x, p, 1, consts)) return std::move(*r);
  BigFloat r(p);
  mpfr_cos(r.get(), x.get(), MPFR_RNDN);
  return r;
}

}  // namespace zu
