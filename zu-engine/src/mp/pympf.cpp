/*
 * Arbitrary-precision floats for the engine, built on MPFR. An operator turns its operands into
 * big floats through value_to_mpf, computes with guard bits and hands the outcome to mpf_result,
 * which rounds to the working precision and chooses a plain Float up to 53 bits or an mpf above
 * that. Calls on one thread share its working precision, MPFR's exponent range, set when a
 * BigFloat is built from a precision, and the constants cell, which one MpConstLoan may hold at a
 * time. Errors such as division by zero travel as results, while nullopt from a hook means it has
 * no answer for the pair.
 */
#include "mp/pympf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/unicode.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "base/texts.h"

namespace zu {

static_assert(GMP_NUMB_BITS == 64, "big-float limbs are 64-bit words");

// ---- big floats ---------------------------------------------------------------------------

void mp_range_enter() {
  // MPFR's own default range is 31 bits wide; ours is the full signed 32-bit field.
  static thread_local bool entered = false;
  // MPFR keeps its exponent range per thread, so the flag is per thread as well and each thread
  // sets the range once.
  if (entered) [[likely]]
    return;
  mpfr_set_emin(kMpExpMin);
  mpfr_set_emax(kMpExpMax);
  entered = true;
}

mpfr_prec_t mp_clamp_prec(uint64_t bits) {
  // Both limits are tested on the unsigned value before the cast, because a precision such as 2^64
  // - 1 would not survive conversion to the signed mpfr_prec_t.
  if (bits < uint64_t(MPFR_PREC_MIN)) return MPFR_PREC_MIN;
  if (bits > uint64_t(MPFR_PREC_MAX)) return MPFR_PREC_MAX;
  return mpfr_prec_t(bits);
}

BigFloat::BigFloat(uint64_t prec) {
  mp_range_enter();
  mpfr_init2(f_, mp_clamp_prec(prec));
}

BigFloat::BigFloat(const BigFloat& o) {
  mpfr_init2(f_, mpfr_get_prec(o.f_));
  mpfr_set(f_, o.f_, MPFR_RNDN);  // same precision: exact
}

BigFloat& BigFloat::operator=(const BigFloat& o) {
  // The self check matters: mpfr_set_prec discards the stored value, so assigning a number to
  // itself would leave NaN.
  if (this != &o) {
    // A moved-from target has no limbs, so it is initialised afresh; a live one is only resized.
    // Either way it takes the source's precision, which keeps the copy exact.
    if (!f_->_mpfr_d) mpfr_init2(f_, mpfr_get_prec(o.f_));
    else mpfr_set_prec(f_, mpfr_get_prec(o.f_));
    mpfr_set(f_, o.f_, MPFR_RNDN);
  }
  return *this;
}

BigFloat& BigFloat::operator=(BigFloat&& o) noexcept {
  if (this != &o) {
    // The old limbs are released before the struct is overwritten, and the source's pointer is
    // nulled afterwards so that only one destructor frees the limbs taken over.
    if (f_->_mpfr_d) mpfr_clear(f_);
    *f_ = *o.f_;
    o.f_->_mpfr_d = nullptr;
  }
  return *this;
}

BigFloat bf_from_i64(int64_t v, uint64_t prec) {
  BigFloat r(prec);
  mpfr_set_si(r.get(), long(v), MPFR_RNDN);
  return r;
}

BigFloat bf_from_f64(double v, uint64_t prec) {
  BigFloat r(prec);
  mpfr_set_d(r.get(), v, MPFR_RNDN);
  return r;
}

BigFloat bf_zero(uint64_t prec) {
  BigFloat r(prec);
  mpfr_set_zero(r.get(), 1);
  return r;
}

BigFloat bf_one(uint64_t prec) { return bf_from_i64(1, prec); }

bool bf_is_nan(const BigFloat& x) { return mpfr_nan_p(x.get()) != 0; }
bool bf_is_inf(const BigFloat& x) { return mpfr_inf_p(x.get()) != 0; }
bool bf_is_zero(const BigFloat& x) { return mpfr_zero_p(x.get()) != 0; }
bool bf_is_negative(const BigFloat& x) { return !bf_is_nan(x) && mpfr_signbit(x.get()) != 0; }
bool bf_is_finite(const BigFloat& x) { return mpfr_number_p(x.get()) != 0; }

// ---- the working precision ----------------------------------------------------------------

void mp_prec_restore(uint64_t bits) { tls_mp_precision = bits; }

PyResult<uint64_t> mp_prec_set(const PyValue& value) {
  ZU_TRY(double d, value_to_f64(value));
  uint64_t bits = 0;  // NaN and values below 1
  // The upper bound is tested before the cast because converting a double of 2^64 or more to
  // uint64_t is undefined. NaN fails both comparisons and leaves bits at 0. So 100.9 gives 100,
  // while 0.5 gives 0 and is stored as 1.
  if (d >= 18446744073709551616.0) bits = UINT64_MAX;
  else if (d >= 1.0) bits = uint64_t(d);
  uint64_t old = tls_mp_precision;
  tls_mp_precision = bits == 0 ? 1 : bits;
  return old;
}

// ---- conversions --------------------------------------------------------------------------

static uint64_t conversion_bits() { return std::max<uint64_t>(mp_prec_get(), 64); }

static BigFloat bf_from_mpz(mpz_srcptr z, uint64_t prec) {
  BigFloat r(prec);
  mpfr_set_z(r.get(), z, MPFR_RNDN);
  return r;
}

std::optional<BigFloat> value_to_mpf(const PyValue& v) {
  // The floor of 64 bits makes every small integer and double convert exactly, even when the
  // working precision is lower.
  uint64_t q = conversion_bits();
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int: return bf_from_i64(v.small_int(), q);
    // Correctly rounded, as the integer's decimal text read at q bits would be.
    case Kind::BigInt: return bf_from_mpz(v.as_bigint().get(), q);
    case Kind::Float: return bf_from_f64(v.as_float(), q);
    case Kind::Fraction: {
      // Numerator and denominator are each rounded to q bits before the division.
      BigFloat num = bf_from_mpz(v.as_fraction().num(), q);
      BigFloat den = bf_from_mpz(v.as_fraction().den(), q);
      BigFloat r(q);
      mpfr_div(r.get(), num.get(), den.get(), MPFR_RNDN);
      return r;
    }
    case Kind::Mpf: return mpf_value(v);
    default: return std::nullopt;
  }
}

double mpf_to_f64(const BigFloat& x) {
  mpfr_srcptr f = x.get();
  if (mpfr_nan_p(f)) return std::numeric_limits<double>::quiet_NaN();
  if (mpfr_inf_p(f)) return mpfr_signbit(f) ? -HUGE_VAL : HUGE_VAL;
  if (mpfr_zero_p(f)) return 0.0;
  // Round the top word to 53 bits (ties to even, the lower words as sticky bits), then scale;
  // below the normal range the scaling rounds once more onto the subnormal grid.
  size_t words = size_t((mpfr_get_prec(f) + 63) / 64);
  const mp_limb_t* d = f->_mpfr_d;
  // The top limb has its highest bit set, so shifting by 11 leaves exactly 53 bits in k, and the
  // 11 bits shifted out decide the rounding, with 0x400 as the halfway point. For the value 1 the
  // limb is 2^63, k is 2^52 and the exponent is 1, so the result is 2^52 * 2^(1 - 53) = 1.
  uint64_t top = d[words - 1];
  uint64_t k = top >> 11;
  uint64_t low = top & 0x7ff;
  bool lower = false;
  for (size_t i = 0; i + 1 < words && !lower; ++i) lower = d[i] != 0;
  // Exactly halfway means low is 0x400 and no lower limb has a bit set; then only an odd k goes
  // up. A carry can make k 2^53, which a double still holds exactly.
  if (low > 0x400 || (low == 0x400 && (lower || (k & 1)))) ++k;
  long e = long(mpfr_get_exp(f)) - 53;
  // The exponent less 53 can fall below what an int holds, so it is clamped before the cast. At
  // such extremes ldexp gives zero or infinity anyway.
  double r = std::ldexp(double(k), int(std::clamp<long>(e, INT32_MIN, INT32_MAX)));
  return mpfr_signbit(f) ? -r : r;
}

BigFloat mpf_round(BigFloat x, uint64_t n) {
  // NaN, infinities and zeros have no mantissa to round. Comparing n with the present precision
  // also guarantees that the cast below sees only a value MPFR accepts.
  if (n == 0 || !mpfr_regular_p(x.get()) || n >= x.prec()) return x;
  // Ties to even; a carry out of the top word past the largest exponent gives infinity.
  mpfr_prec_round(x.get(), mpfr_prec_t(n), MPFR_RNDN);
  return x;
}

PyValue mpf_result(BigFloat x) {
  uint64_t p = mp_prec_get();
  if (p <= 53) return PyValue::flt(mpf_to_f64(x));
  return PyValue::from_shared(Kind::Mpf, new MpfData(mpf_round(std::move(x), p)));
}

PyResult<PyValue> mp_mpf(const PyValue& x) {
  const uint64_t p = mp_prec_get();
  if (p <= 53) {
    ZU_TRY(double d, value_to_f64(x));
    return PyValue::flt(d);
  }
  if (x.is(Kind::Str)) {
    BigFloat v = mpf_parse_decimal(trim_white_space(x.str_view()), p);
    // NaN can stand for unreadable text here because the reader accepts no spelling of it: even
    // the word "nan" ends in this error.
    if (bf_is_nan(v)) return value_error("cannot create mpf from " + py_repr(x));
    return mpf_result(std::move(v));
  }
  std::optional<BigFloat> v = value_to_mpf(x);
  if (!v) return type_error("cannot create mpf from this value");
  return mpf_result(std::move(*v));
}

PyResult<PyValue> mp_inf() {
  (void)mp_prec_get();
  return PyValue::flt(HUGE_VAL);
}

// ---- decimal text -------------------------------------------------------------------------

namespace {

// One cell per thread: lent guards against overlapping loans, and made records that a loan was
// ever taken, so that a thread that used none skips the cache release at its exit.
struct MpConstCell {
  bool lent = false;
  bool made = false;
  ~MpConstCell() {
    if (made) mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  }
};
thread_local MpConstCell tls_mp_consts;


int64_t saturating_add(int64_t a, int64_t b) {
  int64_t r;
  // Addition overflows only when both operands have the same sign, so the sign of a alone tells
  // which end to saturate to.
  if (__builtin_add_overflow(a, b, &r)) return a < 0 ? INT64_MIN : INT64_MAX;
  return r;
}

}  // namespace

MpConstLoan::MpConstLoan() {
  MpConstCell& c = tls_mp_consts;
  if (c.lent) internal_fault("the mpmath constants are lent twice");
  c.lent = true;
  c.made = true;
}

MpConstLoan::~MpConstLoan() { tls_mp_consts.lent = false; }

BigFloat mpf_parse_decimal(std::string_view s, uint64_t q) {
  // The loan lasts for the whole call, so a caller that already holds one must not read decimal
  // text: the second loan is a fault.
  MpConstLoan loan;
  BigFloat r(q);  // NaN
  size_t i = 0, n = s.size();
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (n - i >= 3 && ascii_lower(s[i]) == 'i' && ascii_lower(s[i + 1]) == 'n' && ascii_lower(s[i + 2]) == 'f') {
    mpfr_set_inf(r.get(), neg ? -1 : 1);
    return r;
  }
  if (i >= n || !(is_ascii_digit(s[i]) || s[i] == '.')) return r;

  // value = 0.<digits> x 10^point, leading zeros dropped from the digits.
  std::string digits;
  int64_t point = 0;
  bool any_digit = false;
  for (; i < n && is_ascii_digit(s[i]); ++i) {
    any_digit = true;
    if (digits.empty() && s[i] == '0') continue;
    digits += s[i];
    ++point;
  }
  if (i < n && s[i] == '.') {
    for (++i; i < n && is_ascii_digit(s[i]); ++i) {
      any_digit = true;
      // A zero right after the point moves the decimal point left instead of being stored: "0.005"
      // gives digits "5" and point -2, that is 0.5 x 10^-2.
      if (digits.empty() && s[i] == '0') {
        --point;
        continue;
      }
      digits += s[i];
    }
  }
  if (!any_digit) return r;

  int64_t written = 0;
  if (i < n && ascii_lower(s[i]) == 'e') {
    size_t j = i + 1;
    bool eneg = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) eneg = s[j++] == '-';
    if (j < n && is_ascii_digit(s[j])) {
      int64_t v = 0;
      for (; j < n && is_ascii_digit(s[j]); ++j) {
        v = v * 10 + (s[j] - '0');
        // Stopping here also keeps v from overflowing, since it is at most 2^31 before each
        // multiplication by ten.
        if (v > (int64_t(1) << 31)) break;  // already beyond every finite result
      }
      written = eneg ? -v : v;
    }
  }

  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Zero is settled before the exponent is looked at, so "0e99999999999" is zero and not infinity.
  // The sign is kept.
  if (digits.empty()) {
    mpfr_set_zero(r.get(), neg ? -1 : 1);
    return r;
  }
  // The first digit is nonzero, so the value lies between 10^(exp10 - 1) and 10^exp10. Past either
  // limit it is outside the binary range too, and the answer is known without calling MPFR.
  int64_t exp10 = saturating_add(written, point);
  if (exp10 > kMpExpMax) {
    mpfr_set_inf(r.get(), neg ? -1 : 1);
    return r;
  }
  if (exp10 < kMpExpMin) {
    mpfr_set_zero(r.get(), neg ? -1 : 1);
    return r;
  }
  // Only the clean form reaches MPFR, which rounds it correctly (ties to even).
  std::string clean;
  clean.reserve(digits.size() + 24);
  if (neg) clean += '-';
  clean += digits;
  clean += 'e';
  // Reading the digits as a whole number shifts the exponent by their count. "12.50e3" has digits
  // "125" and exp10 = 2 + 3 = 5, so the text becomes "125e2", which is 12500.
  clean += std::to_string(exp10 - int64_t(digits.size()));
  mpfr_strtofr(r.get(), clean.c_str(), nullptr, 10, MPFR_RNDN);
  return r;
}

// ---- operators ----------------------------------------------------------------------------

namespace {

// Borrows an mpf's big float, or holds the conversion of any other value.
struct Operand {
  // ptr may point into held, so an Operand must stay where it was built; a copy would still point
  // into the first one. A null ptr means the value has no big-float form.
  std::optional<BigFloat> held;
  const BigFloat* ptr = nullptr;
  explicit Operand(const PyValue& v) {
    if (v.is(Kind::Mpf)) {
      ptr = &mpf_value(v);
    } else if ((held = value_to_mpf(v))) {
      ptr = &*held;
    }
  }
};

// The operators work at the precision plus 64 guard bits, and at 117 bits at standard precision.
uint64_t guarded_bits(uint64_t p) { return mp_add_bits(std::max<uint64_t>(p, 53), 64); }

PyResult<PyValue> mp_power(const BigFloat& a, const BigFloat& b, uint64_t d) {
  BigFloat r(d);
  if (mpfr_integer_p(b.get())) {
    double x = mpf_to_f64(b);
    // Below 1e9 an integer exponent is exact as a double and fits the unsigned argument of
    // mpfr_pow_ui. This route also takes negative bases. A negative exponent inverts the positive
    // power: 2^-2 is computed as 1 / 4 = 0.25.
    if (std::fabs(x) < 1e9) {
      int64_t n = int64_t(x);
      if (bf_is_zero(a) && n < 0) return zero_division_error();
      if (n >= 0) {
        mpfr_pow_ui(r.get(), a.get(), static_cast<unsigned long>(n), MPFR_RNDN);
      } else {
        BigFloat t(d);
        mpfr_pow_ui(t.get(), a.get(), static_cast<unsigned long>(-n), MPFR_RNDN);
        BigFloat one = bf_one(d);
        mpfr_div(r.get(), one.get(), t.get(), MPFR_RNDN);
      }
      return mpf_result(std::move(r));
    }
  }
  bool positive_zero = bf_is_zero(a) && !bf_is_negative(a);
  if (bf_is_nan(a) || (!bf_is_negative(a) && !positive_zero)) {
    MpConstLoan loan;
    mpfr_pow(r.get(), a.get(), b.get(), MPFR_RNDN);
    return mpf_result(std::move(r));
  }
  if (positive_zero) {
    // Exponent 0 never gets here: it took the integer route above, where 0^0 gives 1.
    if (!bf_is_nan(b) && bf_is_negative(b)) return zero_division_error();
    return mpf_result(bf_zero(d));
  }
  return unsupported_error("a complex power (mpc) of a negative mpf");
}

}  // namespace

std::optional<PyResult<PyValue>> mp_binop(const PyValue& lhs, const PyValue& rhs, std::string_view op) {
  if (!lhs.is(Kind::Mpf) && !rhs.is(Kind::Mpf)) return std::nullopt;
  if (lhs.is(Kind::Complex) || rhs.is(Kind::Complex)) return std::nullopt;
  Operand a(lhs);
  Operand b(rhs);
  if (!a.ptr || !b.ptr) return PyResult<PyValue>(type_error("unsupported operand type(s) for " + std::string(op)));
  uint64_t d = guarded_bits(mp_prec_get());
  BigFloat r(d);
  // Every operator longer than one character becomes '^' and so reaches the default case, which is
  // the power.
  char c = op.size() == 1 ? op[0] : '^';
  switch (c) {
    case '+': mpfr_add(r.get(), a.ptr->get(), b.ptr->get(), MPFR_RNDN); break;
    case '-': mpfr_sub(r.get(), a.ptr->get(), b.ptr->get(), MPFR_RNDN); break;
    case '*': mpfr_mul(r.get(), a.ptr->get(), b.ptr->get(), MPFR_RNDN); break;
    case '/':
      // Tested first because MPFR would not fail but return an infinity or NaN.
      if (bf_is_zero(*b.ptr)) return PyResult<PyValue>(zero_division_error());
      mpfr_div(r.get(), a.ptr->get(), b.ptr->get(), MPFR_RNDN);
      break;
    default: return mp_power(*a.ptr, *b.ptr, d);
  }
  return PyResult<PyValue>(mpf_result(std::move(r)));
}

// ---- the runtime's other hooks ------------------------------------------------------------

PyValue mpf_neg(const PyValue& m) {
  // Works on a copy, so the operand keeps its value. The result follows the current precision:
  // negating an mpf stored at 200 bits while 100 are in force gives 100 bits.
  BigFloat r = mpf_value(m);
  mpfr_neg(r.get(), r.get(), MPFR_RNDN);
  return mpf_result(std::move(r));
}

PyValue mpf_abs(const PyValue& m) {
  BigFloat r = mpf_value(m);
  mpfr_abs(r.get(), r.get(), MPFR_RNDN);
  return mpf_result(std::move(r));
}

double mpf_to_f64(const PyValue& m) { return mpf_to_f64(mpf_value(m)); }

std::optional<int> mp_order(const PyValue& a, const PyValue& b) {
  Operand x(a);
  Operand y(b);
  // mpfr_cmp returns 0 when an operand is NaN, which would read as equality, so NaN is ruled out
  // first.
  if (!x.ptr || !y.ptr || bf_is_nan(*x.ptr) || bf_is_nan(*y.ptr)) return std::nullopt;
  int c = mpfr_cmp(x.ptr->get(), y.ptr->get());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool mpf_is_zero(const PyValue& m) { return bf_is_zero(mpf_value(m)); }

}  // namespace zu
