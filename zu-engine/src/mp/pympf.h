// mpf values and the working precision of the mpmath module: big floats over MPFR, the per-thread
// precision, the exact conversions between engine values, big floats and doubles, the decimal
// reader, the per-thread constants cell, and the runtime operators on mpf values.
//
// A big float is an MPFR number whose exponent is held to the signed 32-bit range: value
// ±0.m × 2^e with the top mantissa bit set, limbs of 64 bits least significant first. Our own
// code reads and rounds those limbs directly where the rounding rule is ours (mpf_to_f64).
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/py.h"

namespace zu {

// ---- big floats ---------------------------------------------------------------------------

// The binary exponent range of a big float: a signed 32-bit field.
inline constexpr int64_t kMpExpMin = INT32_MIN;
inline constexpr int64_t kMpExpMax = INT32_MAX;

// Holds MPFR's exponent range of this thread at the 32-bit one; every BigFloat ensures it.
void mp_range_enter();

// An owned MPFR number. A moved-from BigFloat holds nothing and may only be destroyed or
// assigned to.
class BigFloat {
 public:
  // NaN at the given precision (clamped to what MPFR can hold).
  explicit BigFloat(uint64_t prec);
  BigFloat(const BigFloat& o);
  BigFloat(BigFloat&& o) noexcept : f_{*o.f_} { o.f_->_mpfr_d = nullptr; }
  BigFloat& operator=(const BigFloat& o);
  BigFloat& operator=(BigFloat&& o) noexcept;
  ~BigFloat() {
    if (f_->_mpfr_d) mpfr_clear(f_);
  }

  mpfr_ptr get() { return f_; }
  mpfr_srcptr get() const { return f_; }
  uint64_t prec() const { return uint64_t(mpfr_get_prec(f_)); }

 private:
  mpfr_t f_;
};

// A precision as MPFR takes it: at least 1, at most MPFR's largest.
mpfr_prec_t mp_clamp_prec(uint64_t bits);
// bits + extra, saturating: guard bits on a precision that may be as large as 2^64 - 1.
inline uint64_t mp_add_bits(uint64_t bits, uint64_t extra) { return bits > UINT64_MAX - extra ? UINT64_MAX : bits + extra; }

BigFloat bf_from_i64(int64_t v, uint64_t prec);  // exact when prec >= 64
BigFloat bf_from_f64(double v, uint64_t prec);   // exact when prec >= 53
BigFloat bf_zero(uint64_t prec);                 // +0
BigFloat bf_one(uint64_t prec);
bool bf_is_nan(const BigFloat& x);
bool bf_is_inf(const BigFloat& x);
bool bf_is_zero(const BigFloat& x);        // a finite zero of either sign
bool bf_is_negative(const BigFloat& x);    // sign bit set (also -0 and -inf; not NaN)
bool bf_is_finite(const BigFloat& x);

// ---- the working precision ----------------------------------------------------------------

// This thread's working precision in bits. Constant-initialised, so reaching it costs no
// first-use check: the float roads of integrands read it on every call.
inline constinit thread_local uint64_t tls_mp_precision = 53;

inline uint64_t mp_prec_get() { return tls_mp_precision; }
inline bool mp_is_extended() { return tls_mp_precision > 53; }  // precision above 53 bits
// Reads the value as a double (value_to_f64); the count is truncated toward zero (NaN and
// negative values 0, 2^64 and above 2^64 - 1), 0 becomes 1. Returns the previous precision.
PyResult<uint64_t> mp_prec_set(const PyValue& value);
// Puts back a precision as mp_prec_set returned it.
void mp_prec_restore(uint64_t bits);

// ---- mpf values and conversions -----------------------------------------------------------

struct MpfData final : Shared {
  BigFloat value;
  explicit MpfData(BigFloat v) : value(std::move(v)) {}
};

// The big float inside an mpf value.
inline const BigFloat& mpf_value(const PyValue& v) { return static_cast<MpfData*>(v.shared())->value; }

// Bool, Int, BigInt, Float, Fraction at max(precision, 64) bits; an mpf as stored; nothing for
// any other kind.
std::optional<BigFloat> value_to_mpf(const PyValue& v);
// The nearest double: rounded to 53 bits (ties to even), then scaled by 2^e, which rounds a
// second time below the normal range. A zero gives +0.0.
double mpf_to_f64(const BigFloat& x);
// x rounded to n significant bits, ties to even; unchanged for n = 0 or when x has no more
// than n bits.
BigFloat mpf_round(BigFloat x, uint64_t n);
// A Float at standard precision, else a new mpf rounded to the precision.
PyValue mpf_result(BigFloat x);
// The module's mpf(x) at extended precision (standard precision: value_to_f64 of x).
PyResult<PyValue> mp_mpf(const PyValue& x);
// mpmath.inf: the Float +infinity at every precision.
PyResult<PyValue> mp_inf();

// ---- decimal text and constants -----------------------------------------------------------

// Decimal text to a big float correctly rounded to q bits (ties to even). Never fails: text
// that does not form a number gives NaN. Takes this thread's constants cell for the call.
BigFloat mpf_parse_decimal(std::string_view text, uint64_t q);

// The per-thread constants cell of the big-float functions (MPFR keeps its constants per
// thread; the cell releases them at thread exit). An operation that needs constants holds a
// loan for its duration; a second loan while one is out is an engine defect.
class MpConstLoan {
 public:
  MpConstLoan();
  ~MpConstLoan();
  MpConstLoan(const MpConstLoan&) = delete;
  MpConstLoan& operator=(const MpConstLoan&) = delete;
};

}  // namespace zu
