/*
 * Computes **, // and % for values of mixed numeric kinds. For a power, mp_binop and sym_binop get
 * the first chance, and then complex, Fraction, integer and float steps are tried in that order.
 * Integer powers start in 64-bit arithmetic and move to GMP on overflow, under a size limit;
 * negative integer exponents go to float_pow. Both division operators run through divmod_values,
 * where DivPart selects the result, and they round the quotient down so that a nonzero remainder
 * takes the divisor's sign.
 */
#include "runtime/py_pow.h"

#include <cmath>
#include <optional>

#include "runtime/layer_hooks.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"

namespace zu {

namespace {

// An exact integer power is computed only up to this many bits of growth:
// (bit length of |base| - 1) * exponent.
constexpr uint64_t kMaxPowerBits = uint64_t(1) << 22;
// Fraction powers are computed only for integral exponents of at most this size.
constexpr int64_t kMaxFractionPower = 100000;

PyError beyond_64_bits() { return unsupported_error("an integer beyond 64 bits"); }


bool all_finite(std::complex<double> a, std::complex<double> b) {
  return std::isfinite(a.real()) && std::isfinite(a.imag()) && std::isfinite(b.real()) && std::isfinite(b.imag());
}

// The product of two complex doubles as the power loop forms it.
std::complex<double> complex_product(std::complex<double> x, std::complex<double> y) {
  return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}

// a ** k for k >= 0 by repeated squaring from the lowest bit.
std::complex<double> complex_pow_unsigned(std::complex<double> a, uint64_t k) {
  std::complex<double> r(1.0, 0.0), p = a;
  // The mask != 0 test ends the loop when k uses the top bit and the shift wraps to zero.
  for (uint64_t mask = 1; mask != 0 && mask <= k; mask <<= 1) {
    if (k & mask) r = complex_product(r, p);
    p = complex_product(p, p);
  }
  return r;
}

PyResult<std::complex<double>> complex_pow_polar(std::complex<double> a, std::complex<double> b) {
  const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  if (br == 0.0 && bi == 0.0) return std::complex<double>(1.0, 0.0);
  if (ar == 0.0 && ai == 0.0) {
    if (bi != 0.0 || br < 0.0) return zero_division_error();
    return std::complex<double>(0.0, 0.0);
  }
  // Uses the polar form: the length is |a|^br / e^(angle * bi) and the phase is angle * br + bi *
  // ln|a|. For a = -4 and b = 0.5 the length is 2 and the phase is pi/2, giving about 2i with a
  // tiny real part left by rounding. The zero base is handled above because it has no logarithm.
  const double vabs = std::hypot(ar, ai);
  double len = std::pow(vabs, br);
  const double at = std::atan2(ai, ar);
  double phase = at * br;
  if (bi != 0.0) {
    len = len / std::exp(at * bi);
    phase = phase + bi * std::log(vabs);
  }
  return std::complex<double>(len * std::cos(phase), len * std::sin(phase));
}

// The exact power of an integer base by n >= 0 under the size limit; small bases handled.
PyResult<PyValue> exact_integer_power(const BigInt& base, uint64_t n) {
  const uint64_t bits = base.bit_length();
  // These bases never grow, so they are answered for any exponent before the size limit applies.
  if (bits <= 1) {  // 0, 1 and -1
    if (base.sign() == 0) return PyValue::integer(n == 0 ? 1 : 0);
    return PyValue::integer(base.sign() < 0 && (n & 1) ? -1 : 1);
  }
  // The product is formed in 128 bits because n may use all 64. The limit applies before any work
  // is done: base 10 has 4 bits, so 3 * n must stay within 4194304 and n = 1398101 is the largest
  // exponent accepted.
  if ((unsigned __int128)(bits - 1) * n > kMaxPowerBits) return beyond_64_bits();
  BigInt r;
  mpz_pow_ui(r.get(), base.get(), static_cast<unsigned long>(n));
  return normalise_bigint(std::move(r));
}

// Two Bool or Int operands.
PyResult<PyValue> small_integer_power(int64_t b, int64_t n) {
  if (n < 0) {
    if (b == 0) return zero_division_error();
    // A negative exponent gives a Float, even for a result that would be whole.
    return float_pow(double(b), double(n));
  }
  if (b == -1) return PyValue::integer(n & 1 ? -1 : 1);
  if (b == 0) return PyValue::integer(n == 0 ? 1 : 0);
  if (b == 1) return PyValue::integer(1);
  // The base is now at least 2 in size, so such an exponent would need 2^32 bits or more, far past
  // kMaxPowerBits.
  if (n >= (int64_t(1) << 32)) return beyond_64_bits();
  int64_t result = 1, p = b;
  // Repeated squaring from the lowest bit. For 3 ** 5 the result becomes 3, p goes to 9 and then
  // 81, and the last bit gives 3 * 81 = 243.
  for (int64_t k = n;;) {
    if (k & 1) {
      // An overflow has already spoiled the running product, so the exact version starts again
      // from the original base.
      if (__builtin_mul_overflow(result, p, &result)) return exact_integer_power(BigInt(b), uint64_t(n));
    }
    k >>= 1;
    // Leaves before squaring p once more; that square would not be used, and its overflow would
    // send a result that fits to the slower path.
    if (k == 0) break;
    if (__builtin_mul_overflow(p, p, &p)) return exact_integer_power(BigInt(b), uint64_t(n));
  }
  return PyValue::integer(result);
}

// Two integers of which at least one is a BigInt.
PyResult<PyValue> big_integer_power(const PyValue& x, const PyValue& y) {
  const BigInt base = integer_as_bigint(x);
  const BigInt exp = integer_as_bigint(y);
  if (exp.sign() < 0) {
    ZU_TRY(double a, value_to_f64(x));
    ZU_TRY(double b, value_to_f64(y));
    return float_pow(a, b);
  }
  if (base.bit_length() <= 1) {  // 0, 1 and -1 take any exponent
    if (base.sign() == 0) return PyValue::integer(exp.sign() == 0 ? 1 : 0);
    return PyValue::integer(base.sign() < 0 && exp.is_odd() ? -1 : 1);
  }
  // Needed before mpz_get_ui, which keeps only the low bits of a larger number.
  if (exp.bit_length() > 64) return beyond_64_bits();
  return exact_integer_power(base, mpz_get_ui(exp.get()));
}

PyResult<PyValue> fraction_power(BigRational q, int64_t n) {
  // Checked before the sign is changed, so -n below can't overflow.
  if (n < -kMaxFractionPower || n > kMaxFractionPower) return unsupported_error("an exact power beyond 100000");
  if (n < 0) {
    if (q.sign() == 0) return zero_division_error();
    // A negative power is the positive power of the inverse: (2/3) ** -2 becomes (3/2) ** 2 = 9/4.
    // Zero has no inverse and is refused first. q was passed by value, so the caller's fraction is
    // untouched.
    mpq_inv(q.get(), q.get());
    n = -n;
  }
  BigInt num, den;
  mpz_pow_ui(num.get(), q.num(), static_cast<unsigned long>(n));
  mpz_pow_ui(den.get(), q.den(), static_cast<unsigned long>(n));
  return make_fraction_value(BigRational(num, den));
}

PyResult<PyValue> float_power_of(const PyValue& x, const PyValue& y) {
  ZU_TRY(double a, value_to_f64(x));
  ZU_TRY(double b, value_to_f64(y));
  return float_pow(a, b);
}

// Step of py_pow where either operand is a Fraction.
PyResult<PyValue> power_with_fraction(const PyValue& x, const PyValue& y) {
  std::optional<int64_t> n;
  if (y.is_small_int()) {
    n = y.small_int();
  } else if (y.is(Kind::Fraction) && y.as_fraction().is_integer()) {
    // A Fraction with a whole value counts as an integer exponent, provided it fits in 64 bits.
    const BigInt num(y.as_fraction().num());
    if (!num.fits_i64()) return beyond_64_bits();
    n = num.to_i64();
  }
  // With no whole exponent, the power can only be taken in doubles.
  if (!n) {
    if (is_float_operand(x) || x.is(Kind::Fraction)) return float_power_of(x, y);
    return unsupported_operand("**");
  }
  if (is_integer_kind(x)) {
    // An integer base with a whole exponent stays an integer: 2 ** Fraction(3) is 8. The call back
    // into py_pow can't return here, since neither operand is a Fraction any longer.
    if (*n >= 0) return py_pow(x, PyValue::integer(*n));
    return fraction_power(*value_to_rational(x), *n);
  }
  if (x.is(Kind::Float)) return float_pow(x.as_float(), double(*n));
  if (x.is(Kind::Fraction)) return fraction_power(x.as_fraction(), *n);
  return unsupported_operand("**");
}

// ---- floor division and modulo ----

enum class DivPart { Quotient, Remainder };

PyResult<PyValue> small_divmod(int64_t a, int64_t b, DivPart part) {
  if (b == 0) return zero_division_error();
  // This quotient is 2^63, one more than an int64_t can hold, and the plain division would be
  // undefined, so it is formed as a BigInt.
  if (a == INT64_MIN && b == -1) {
    if (part == DivPart::Remainder) return PyValue::integer(0);
    BigInt q(INT64_MIN);
    mpz_neg(q.get(), q.get());
    return normalise_bigint(std::move(q));
  }
  int64_t q = a / b, r = a % b;
  // C++ truncates toward zero, so an inexact result with mixed signs is moved down by one. For -7
  // and 2, q = -3 and r = -1 become -4 and 1; for 7 and -2 they become -4 and -1.
  if (r != 0 && ((r < 0) != (b < 0))) {
    q -= 1;
    r += b;
  }
  return PyValue::integer(part == DivPart::Quotient ? q : r);
}

PyResult<PyValue> big_divmod(const BigInt& a, const BigInt& b, DivPart part) {
  if (b.sign() == 0) return zero_division_error();
  BigInt r;
  if (part == DivPart::Quotient)
    mpz_fdiv_q(r.get(), a.get(), b.get());
  else
    mpz_fdiv_r(r.get(), a.get(), b.get());
  return normalise_bigint(std::move(r));
}

PyResult<PyValue> fraction_divmod(const BigRational& x, const BigRational& y, DivPart part) {
  if (y.sign() == 0) return zero_division_error();
  // floor(x / y) = floor((xn * yd) / (xd * yn)), floored by GMP whatever the signs.
  BigInt num, den, q;
  mpz_mul(num.get(), x.num(), y.den());
  mpz_mul(den.get(), x.den(), y.num());
  mpz_fdiv_q(q.get(), num.get(), den.get());
  if (part == DivPart::Quotient) return normalise_bigint(std::move(q));
  // The remainder is x - q * y, kept exact. For -1/2 and 1/3, num = -3 and den = 2 give q = -2, so
  // the remainder is -1/2 + 2/3 = 1/6.
  BigRational r;
  mpq_set_z(r.get(), q.get());
  mpq_mul(r.get(), r.get(), y.get());
  mpq_sub(r.get(), x.get(), r.get());
  return make_fraction_value(std::move(r));
}

PyResult<PyValue> float_divmod_part(double a, double b, DivPart part) {
  ZU_TRY(auto pair, float_divmod(a, b));
  return PyValue::flt(part == DivPart::Quotient ? pair.first : pair.second);
}

PyResult<PyValue> divmod_values(const PyValue& x, const PyValue& y, DivPart part) {
  const char* op = part == DivPart::Quotient ? "//" : "%";
  if (x.is_small_int() && y.is_small_int()) return small_divmod(x.small_int(), y.small_int(), part);
  if (is_integer_kind(x) && is_integer_kind(y)) return big_divmod(integer_as_bigint(x), integer_as_bigint(y), part);
  const bool has_fraction = x.is(Kind::Fraction) || y.is(Kind::Fraction);
  if (has_fraction) {
    // Stays exact when both sides can be read as rationals; otherwise a Fraction paired with a
    // Float goes on to the double step below.
    std::optional<BigRational> a = value_to_rational(x), b = value_to_rational(y);
    if (a && b) return fraction_divmod(*a, *b, part);
  }
  const bool fraction_and_float = has_fraction && (x.is(Kind::Float) || y.is(Kind::Float));
  if (fraction_and_float || (is_float_operand(x) && is_float_operand(y))) {
    ZU_TRY(double a, value_to_f64(x));
    ZU_TRY(double b, value_to_f64(y));
    return float_divmod_part(a, b, part);
  }
  return unsupported_operand(op);
}

}  // namespace

PyResult<std::complex<double>> complex_pow(std::complex<double> a, std::complex<double> b) {
  std::complex<double> r;
  const double br = b.real();
  // Whole real exponents up to 100 in size are done by multiplication, which avoids the rounding
  // of the trigonometric form. Others take the polar route.
  if (b.imag() == 0.0 && br == std::trunc(br) && std::fabs(br) <= 100.0) {
    const int64_t k = int64_t(br);
    r = complex_pow_unsigned(a, uint64_t(k < 0 ? -k : k));
    // The loop above used the size of k, so a negative exponent is finished by taking the
    // reciprocal. A zero base then fails in the division.
    if (k <= 0) {
      ZU_TRY(std::complex<double> inv, complex_divide({1.0, 0.0}, r));
      r = inv;
    }
  } else {
    ZU_TRY(std::complex<double> p, complex_pow_polar(a, b));
    r = p;
  }
  // An infinity counts as overflow only if it arose from finite operands; one that was passed in
  // may carry through.
  if (all_finite(a, b) && (std::isinf(r.real()) || std::isinf(r.imag()))) return overflow_error();
  return r;
}

PyResult<PyValue> float_pow(double x, double y) {
  // The order of these tests matters: exponent 0 gives 1.0 even for a NaN base, and base 1.0 gives
  // 1.0 even for a NaN exponent.
  if (y == 0.0) return PyValue::flt(1.0);
  if (std::isnan(x)) return PyValue::flt(x);
  if (std::isnan(y)) return PyValue::flt(x == 1.0 ? 1.0 : y);
  if (std::isfinite(y) && y < 0.0 && x == 0.0) return zero_division_error();
  // A negative base with a fractional exponent has no real result, so the answer is a Complex.
  if (x < 0.0 && std::isfinite(y) && y != std::trunc(y)) {
    ZU_TRY(std::complex<double> z, complex_pow(std::complex<double>{x, 0.0}, std::complex<double>{y, 0.0}));
    return PyValue::complex(z.real(), z.imag());
  }
  const double r = std::pow(x, y);
  if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return overflow_error();
  return PyValue::flt(r);
}

PyResult<std::pair<double, double>> float_divmod(double x, double y) {
  if (y == 0.0) return zero_division_error();
  double mod = std::fmod(x, y);
  // Taking the remainder off first makes this quotient nearly whole. For -7.0 and 2.0, mod is -1
  // and div is -3; the signs differ, so they become 1 and -4.
  double div = (x - mod) / y;
  if (mod != 0.0) {
    if ((y < 0.0 && mod >= 0.0) || (y >= 0.0 && mod < 0.0)) {
      mod = mod + y;
      div = div - 1.0;
    }
  } else {
    // A zero remainder takes the divisor's sign, so 4.0 % -2.0 is -0.0.
    mod = std::copysign(0.0, y);
  }
  double floordiv;
  if (div != 0.0) {
    floordiv = std::floor(div);
    // div should be whole apart from rounding, so a value just below an integer is brought up to
    // it instead of being floored one too low.
    if (div - floordiv > 0.5) floordiv = floordiv + 1.0;
  } else {
    // Keeps the sign of a zero quotient: -0.0 // 2.0 gives -0.0.
    floordiv = std::copysign(0.0, x / y);
  }
  return std::pair<double, double>(floordiv, mod);
}

// Ints and Floats of which at least one is a Float take the general operator's float step
// directly: neither layer takes such operands, and value_to_f64 reads them as plain_number does.
PyResult<PyValue> py_pow(const PyValue& x, const PyValue& y) {
  double a, b;
  if ((x.is(Kind::Float) || y.is(Kind::Float)) && plain_number(x, a) && plain_number(y, b)) return float_pow(a, b);
  return py_pow_general(x, y);
}

PyResult<PyValue> py_pow_general(const PyValue& x, const PyValue& y) {
  // An empty result means the layer doesn't take these operands, and the next step is tried.
  if (auto r = mp_binop(x, y, "**")) return std::move(*r);
  if (auto r = sym_binop(x, y, "**")) return std::move(*r);
  if (x.is(Kind::Complex) || y.is(Kind::Complex)) {
    // If either side has no complex value, control falls through to the steps below instead of
    // failing here.
    auto a = value_to_complex(x);
    auto b = a ? value_to_complex(y) : std::nullopt;
    if (a && b) {
      ZU_TRY(std::complex<double> z, complex_pow(*a, *b));
      return PyValue::complex(z.real(), z.imag());
    }
  }
  if (x.is(Kind::Fraction) || y.is(Kind::Fraction)) return power_with_fraction(x, y);
  if (x.is_small_int() && y.is_small_int()) return small_integer_power(x.small_int(), y.small_int());
  if (is_integer_kind(x) && is_integer_kind(y)) return big_integer_power(x, y);
  if (is_float_operand(x) && is_float_operand(y)) return float_power_of(x, y);
  return unsupported_operand("**");
}

PyResult<PyValue> py_floordiv(const PyValue& x, const PyValue& y) { return divmod_values(x, y, DivPart::Quotient); }

PyResult<PyValue> py_mod(const PyValue& x, const PyValue& y) { return divmod_values(x, y, DivPart::Remainder); }

}  // namespace zu
