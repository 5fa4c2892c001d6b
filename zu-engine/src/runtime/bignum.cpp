#include "runtime/bignum.h"

#include <bit>
#include <cmath>
#include <limits>

namespace zu {

namespace {

static_assert(sizeof(mp_limb_t) == 8, "the conversions read 64-bit limbs");

// The magnitude's leading 64 bits (the top bit set), whether any bit below them is set, and the
// number of bits below them. The magnitude has more than 64 bits.
struct Top64 {
  uint64_t bits;
  bool sticky;
  int64_t shift;
};

Top64 leading_64_bits(mpz_srcptr z) {
  const size_t n = mpz_size(z);
  const uint64_t hi = mpz_getlimbn(z, n - 1);
  const int hb = std::bit_width(hi);  // bits used in the top limb, 1..64
  const uint64_t next = mpz_getlimbn(z, n - 2);
  Top64 t;
  if (hb == 64) {
    t.bits = hi;
    t.sticky = next != 0;
  } else {
    t.bits = (hi << (64 - hb)) | (next >> hb);
    t.sticky = (next << (64 - hb)) != 0;
  }
  for (size_t i = 0; !t.sticky && i + 2 < n; ++i) t.sticky = mpz_getlimbn(z, i) != 0;
  t.shift = int64_t(n - 1) * 64 + hb - 64;
  return t;
}

double scaled(double magnitude, int64_t shift, int sign) {
  // ldexp takes an int; any shift past the double range gives the same infinity.
  if (shift > 4096) shift = 4096;
  double d = std::ldexp(magnitude, int(shift));
  return sign < 0 ? -d : d;
}

// The magnitude of an integer that fits in 64 bits.
uint64_t small_magnitude(mpz_srcptr z) { return mpz_size(z) == 0 ? 0 : mpz_getlimbn(z, 0); }

}  // namespace

double bigint_to_f64_rounded(const BigInt& v) {
  mpz_srcptr z = v.get();
  if (mpz_size(z) <= 1) {
    const double d = double(small_magnitude(z));  // the hardware conversion rounds to nearest
    return v.sign() < 0 ? -d : d;
  }
  Top64 t = leading_64_bits(z);
  // With 11 bits beyond the double's 53, a sticky bit in the lowest place makes the one
  // rounding of the conversion land where the full magnitude would.
  return scaled(double(t.bits | uint64_t(t.sticky)), t.shift, v.sign());
}

double bigint_to_f64_top64(const BigInt& v) {
  mpz_srcptr z = v.get();
  if (mpz_size(z) <= 1) {
    const double d = double(small_magnitude(z));
    return v.sign() < 0 ? -d : d;
  }
  Top64 t = leading_64_bits(z);
  return scaled(double(t.bits), t.shift, v.sign());
}

double rational_to_f64_rounded(const BigRational& q) {
  const int sign = q.sign();
  if (sign == 0) return 0.0;
  mpz_srcptr n = q.num();
  mpz_srcptr d = q.den();
  const int64_t nb = int64_t(mpz_sizeinbase(n, 2));
  const int64_t db = int64_t(mpz_sizeinbase(d, 2));
  // 2^(nb-db-1) < |q| < 2^(nb-db+1): far outside the double range the answer is known.
  const int64_t e_est = nb - db;
  if (e_est >= 1025) return sign < 0 ? -HUGE_VAL : HUGE_VAL;
  if (e_est <= -1077) return sign < 0 ? -0.0 : 0.0;

  // An integer quotient of 55 or 56 bits and a sticky remainder hold enough for one rounding.
  const int64_t s = 55 - e_est;
  BigInt num, den, quo, rem;
  mpz_abs(num.get(), n);
  mpz_set(den.get(), d);
  if (s >= 0)
    mpz_mul_2exp(num.get(), num.get(), mp_bitcnt_t(s));
  else
    mpz_mul_2exp(den.get(), den.get(), mp_bitcnt_t(-s));
  mpz_tdiv_qr(quo.get(), rem.get(), num.get(), den.get());
  const uint64_t qv = mpz_get_ui(quo.get());
  const bool sticky = rem.sign() != 0;

  // |q| = (qv + fraction) * 2^-s; keep the bits down to the result's last place.
  const int64_t e = int64_t(std::bit_width(qv)) - 1 - s;
  const int64_t lsb = std::max<int64_t>(e - 52, -1074);
  const int64_t drop = lsb + s;  // at least 2
  uint64_t m = 0;
  if (drop < 64) {
    m = qv >> drop;
    const uint64_t low = qv & ((uint64_t(1) << drop) - 1);
    const uint64_t half = uint64_t(1) << (drop - 1);
    if (low > half || (low == half && (sticky || (m & 1)))) ++m;
  }
  return scaled(double(m), lsb, sign);
}

BigRational rational_from_f64(double x) {
  BigRational q;
  mpq_set_d(q.get(), x);  // exact for every finite double
  return q;
}

BigInt bigint_from_integral_f64(double x) {
  BigInt v;
  mpz_set_d(v.get(), x);  // exact when x has no fractional part
  return v;
}

BigInt bigint_from_i128(__int128 v) {
  const unsigned __int128 m = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  const uint64_t limbs[2] = {uint64_t(m), uint64_t(m >> 64)};
  BigInt out;
  mpz_import(out.get(), 2, -1, sizeof(uint64_t), 0, 0, limbs);
  if (v < 0) mpz_neg(out.get(), out.get());
  return out;
}

std::optional<BigInt> bigint_from_digits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  // mpz_set_str would also skip white space inside the text; the check above refuses it.
  std::string text(digits);
  BigInt v;
  mpz_set_str(v.get(), text.c_str(), 10);
  return v;
}

BigInt bigint_pow10(uint64_t n) {
  BigInt v;
  mpz_ui_pow_ui(v.get(), 10, static_cast<unsigned long>(n));
  return v;
}

}  // namespace zu
