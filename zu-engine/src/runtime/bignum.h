// Exact integers and rationals of any size, as thin owners of GMP's C types.
// BigRational is always reduced with a positive denominator (GMP's canonical form);
// every operation that builds one from parts calls canonicalize.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zu {

class BigInt {
 public:
  BigInt() { mpz_init(z_); }
  explicit BigInt(int64_t v) {
    mpz_init(z_);
    set_i64(v);
  }
  explicit BigInt(mpz_srcptr z) { mpz_init_set(z_, z); }
  BigInt(const BigInt& o) { mpz_init_set(z_, o.z_); }
  BigInt(BigInt&& o) noexcept {
    mpz_init(z_);
    mpz_swap(z_, o.z_);
  }
  BigInt& operator=(const BigInt& o) {
    if (this != &o) mpz_set(z_, o.z_);
    return *this;
  }
  BigInt& operator=(BigInt&& o) noexcept {
    mpz_swap(z_, o.z_);
    return *this;
  }
  ~BigInt() { mpz_clear(z_); }

  mpz_ptr get() { return z_; }
  mpz_srcptr get() const { return z_; }

  void set_i64(int64_t v) {
    // mpz_set_si takes a long, which is 64 bits on the platforms we build for.
    static_assert(sizeof(long) == 8);
    mpz_set_si(z_, static_cast<long>(v));
  }
  bool fits_i64() const { return mpz_fits_slong_p(z_) != 0; }
  int64_t to_i64() const { return static_cast<int64_t>(mpz_get_si(z_)); }
  int sign() const { return mpz_sgn(z_); }
  bool is_odd() const { return mpz_odd_p(z_) != 0; }
  // Number of significant bits of the magnitude (0 for zero).
  uint64_t bit_length() const { return mpz_sgn(z_) == 0 ? 0 : mpz_sizeinbase(z_, 2); }
  std::string to_string(int base = 10) const;

 private:
  mpz_t z_;
};

class BigRational {
 public:
  BigRational() { mpq_init(q_); }
  explicit BigRational(int64_t v) {
    mpq_init(q_);
    mpz_set_si(mpq_numref(q_), static_cast<long>(v));
  }
  explicit BigRational(const BigInt& v) {
    mpq_init(q_);
    mpz_set(mpq_numref(q_), v.get());
  }
  // num/den reduced; den must not be zero.
  BigRational(const BigInt& num, const BigInt& den) {
    mpq_init(q_);
    mpz_set(mpq_numref(q_), num.get());
    mpz_set(mpq_denref(q_), den.get());
    mpq_canonicalize(q_);
  }
  BigRational(const BigRational& o) {
    mpq_init(q_);
    mpq_set(q_, o.q_);
  }
  BigRational(BigRational&& o) noexcept {
    mpq_init(q_);
    mpq_swap(q_, o.q_);
  }
  BigRational& operator=(const BigRational& o) {
    if (this != &o) mpq_set(q_, o.q_);
    return *this;
  }
  BigRational& operator=(BigRational&& o) noexcept {
    mpq_swap(q_, o.q_);
    return *this;
  }
  ~BigRational() { mpq_clear(q_); }

  mpq_ptr get() { return q_; }
  mpq_srcptr get() const { return q_; }
  mpz_srcptr num() const { return mpq_numref(q_); }
  mpz_srcptr den() const { return mpq_denref(q_); }
  int sign() const { return mpq_sgn(q_); }
  bool is_integer() const { return mpz_cmp_ui(mpq_denref(q_), 1) == 0; }

 private:
  mpq_t q_;
};

inline bool operator==(const BigInt& a, const BigInt& b) { return mpz_cmp(a.get(), b.get()) == 0; }
inline bool operator==(const BigRational& a, const BigRational& b) { return mpq_equal(a.get(), b.get()) != 0; }

// ---------------------------------------------------------------------------
// Conversions between exact numbers and doubles. GMP's own mpz_get_d and mpq_get_d truncate,
// so the nearest-double conversions here are our own.

// The nearest double of an integer, ties to even: the magnitude's leading 64 bits with every
// lower bit folded into one sticky bit, scaled by a power of two. Beyond the range: an infinity.
double bigint_to_f64_rounded(const BigInt& v);
// The arithmetic read of an integer: the magnitude's leading 64 bits rounded to a double and
// scaled by a power of two; the bits below the leading 64 take no part. Beyond the range: an
// infinity.
double bigint_to_f64_top64(const BigInt& v);
// The nearest double of a rational, ties to even, subnormal results included; beyond the range
// an infinity of the rational's sign.
double rational_to_f64_rounded(const BigRational& q);
// The exact value of a finite double.
BigRational rational_from_f64(double x);
// The exact integer of a finite double with no fractional part.
BigInt bigint_from_integral_f64(double x);

// A 128-bit integer (the exact result of an operation on two 64-bit ones).
BigInt bigint_from_i128(__int128 v);

// Decimal digits (ASCII 0-9 only, at least one) as an integer; nothing for any other text.
std::optional<BigInt> bigint_from_digits(std::string_view digits);
// 10 to the power n.
BigInt bigint_pow10(uint64_t n);

}  // namespace zu
