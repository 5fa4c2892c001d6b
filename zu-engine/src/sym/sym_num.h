// Exact rational arithmetic as values, the small vocabulary that the symbolic layer computes
// with: each function returns a new reduced rational.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <optional>

#include "runtime/bignum.h"

namespace zu {

inline BigRational q_add(const BigRational& a, const BigRational& b) {
  BigRational r;
  mpq_add(r.get(), a.get(), b.get());
  return r;
}
inline BigRational q_sub(const BigRational& a, const BigRational& b) {
  BigRational r;
  mpq_sub(r.get(), a.get(), b.get());
  return r;
}
inline BigRational q_mul(const BigRational& a, const BigRational& b) {
  BigRational r;
  mpq_mul(r.get(), a.get(), b.get());
  return r;
}
// b must not be zero.
inline BigRational q_div(const BigRational& a, const BigRational& b) {
  BigRational r;
  mpq_div(r.get(), a.get(), b.get());
  return r;
}
inline BigRational q_neg(const BigRational& a) {
  BigRational r;
  mpq_neg(r.get(), a.get());
  return r;
}
inline BigRational q_abs(const BigRational& a) {
  BigRational r;
  mpq_abs(r.get(), a.get());
  return r;
}
inline int q_cmp(const BigRational& a, const BigRational& b) {
  int c = mpq_cmp(a.get(), b.get());
  return (c > 0) - (c < 0);
}
inline bool q_is(const BigRational& a, long num, unsigned long den = 1) { return mpq_cmp_si(a.get(), num, den) == 0; }
inline BigRational q_ratio(long num, unsigned long den) {
  BigRational r;
  mpq_set_si(r.get(), num, den);
  mpq_canonicalize(r.get());
  return r;
}
// The numerator of an integer as a 64-bit value, when it is an integer that fits.
inline std::optional<int64_t> q_to_i64(const BigRational& a) {
  if (!a.is_integer() || mpz_fits_slong_p(a.num()) == 0) return std::nullopt;
  return int64_t(mpz_get_si(a.num()));
}
// floor(a) as an integer.
inline BigInt q_floor(const BigRational& a) {
  BigInt r;
  mpz_fdiv_q(r.get(), a.num(), a.den());
  return r;
}

}  // namespace zu
