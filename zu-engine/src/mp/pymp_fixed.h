// Exponential, sine and cosine of big floats up to 1024 bits, computed in fixed point on big
// integers (argument reduction and a Taylor series); outside that range, or where the fixed-point
// evaluation cannot promise enough bits, MPFR's own function answers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "mp/pympf.h"
#include "runtime/bignum.h"

namespace zu {

// e^x rounded to p bits (ties to even). Never declines.
BigFloat mp_exp(const BigFloat& x, uint64_t p, const MpConstLoan& consts);
// sin x (which = 0) or cos x (which = 1) rounded to p bits, or nothing when the fixed-point
// evaluation does not apply (above 1024 bits, |x| >= 1e15, x zero or NaN, too much cancellation).
std::optional<BigFloat> mp_sin_cos(const BigFloat& x, uint64_t p, int which, const MpConstLoan& consts);
// mp_sin_cos, with MPFR's correctly rounded function where it declines.
BigFloat mp_sin(const BigFloat& x, uint64_t p, const MpConstLoan& consts);
BigFloat mp_cos(const BigFloat& x, uint64_t p, const MpConstLoan& consts);

// Fixed-point values: a signed big integer X standing for X / 2^f.
// trunc(x * 2^f) toward zero; nothing for NaN and the infinities.
std::optional<BigInt> to_fixed(const BigFloat& x, uint64_t f);
// S * 2^(e - f) rounded to p bits; nothing when the result's exponent would pass 2^28 in size.
std::optional<BigFloat> from_fixed(const BigInt& s, uint64_t f, int64_t e, uint64_t p);

// The per-thread cache of fixed-point constants (at most 64 entries; a full cache is emptied by
// the next insertion). kind 0: ln 2 with b + 32 fractional bits; 1: pi/2 with b + 32; 2: pi/2
// with b + 96.
BigInt fixed_const(int kind, uint64_t b, const MpConstLoan& consts);
size_t fixed_const_cache_size();

// A 256-bit sign-magnitude fixed-point value: the fast form of the series below 251 fraction
// bits. Every operation gives exactly what the big-integer one gives, or fails when the result
// does not fit.
struct Fix256 {
  std::array<mp_limb_t, 4> mag{};  // least significant word first
  bool neg = false;               // never set on zero
};
std::optional<Fix256> fix256_from(const BigInt& x);
BigInt fix256_to_bigint(const Fix256& x);
bool fix256_is_zero(const Fix256& x);
// out = floor(a * b / 2^f), f < 256; false (out unspecified) when it needs more than 256 bits.
bool fix256_mul(Fix256& out, const Fix256& a, const Fix256& b, unsigned f);
// acc = acc + t; false (acc unspecified) when the sum needs more than 256 bits.
bool fix256_add(Fix256& acc, const Fix256& t);
// The magnitude divided by d > 0, truncated; the sign kept (a zero result is positive).
void fix256_div_small(Fix256& x, uint64_t d);

// The product of a big integer and a 64-bit integer.
BigInt bigint_mul_i64(const BigInt& x, int64_t n);

}  // namespace zu
