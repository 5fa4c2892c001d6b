#include "runtime/pyfrac.h"

#include "base/texts.h"
#include "base/unicode.h"
#include "runtime/py_text.h"

namespace zu {

namespace {

// Beyond this decimal exponent a Fraction text is refused: 10^100000 already has 332193 bits.
constexpr int64_t kMaxDecimalExponent = 100000;
// The longest fixed text of a fraction, in digits after the point.
constexpr uint64_t kMaxFixedPlaces = uint64_t(1) << 28;

// An optional sign and at least one ASCII digit, as a signed 64-bit integer; nothing otherwise.
std::optional<int64_t> read_exponent(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !all_digits(s)) return std::nullopt;
  // Accumulated negatively so that the smallest 64-bit value reads too.
  int64_t v = 0;
  for (char c : s) {
    if (__builtin_mul_overflow(v, 10, &v) || __builtin_sub_overflow(v, int64_t(c - '0'), &v)) return std::nullopt;
  }
  if (!negative) {
    if (v == INT64_MIN) return std::nullopt;
    v = -v;
  }
  return v;
}

// The unsigned part of a Fraction text (no sign, no white space); nothing when it is invalid.
// A refusal of a valid text (a zero denominator, an exponent out of range) is an error.
PyResult<std::optional<BigRational>> read_unsigned(std::string_view s) {
  using Maybe = std::optional<BigRational>;
  const size_t slash = s.find('/');
  if (slash != std::string_view::npos) {
    std::optional<BigInt> num = bigint_from_digits(s.substr(0, slash));
    std::optional<BigInt> den = bigint_from_digits(s.substr(slash + 1));
    if (!num || !den) return Maybe();
    if (den->sign() == 0) return zero_division_error();
    return Maybe(BigRational(*num, *den));
  }
  int64_t exponent = 0;
  const size_t e = s.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::optional<int64_t> x = read_exponent(s.substr(e + 1));
    if (!x) return Maybe();
    exponent = *x;
    s = s.substr(0, e);
  }
  std::string_view int_part = s, frac_part;
  const size_t point = s.find('.');
  if (point != std::string_view::npos) {
    int_part = s.substr(0, point);
    frac_part = s.substr(point + 1);
  }
  if ((int_part.empty() && frac_part.empty()) || !all_digits(int_part) || !all_digits(frac_part)) return Maybe();
  const __int128 k = __int128(exponent) - __int128(frac_part.size());
  if (k < -kMaxDecimalExponent || k > kMaxDecimalExponent) return unsupported_error("a decimal exponent beyond 100000");
  std::string digits;
  digits.reserve(int_part.size() + frac_part.size());
  digits += int_part;
  digits += frac_part;
  BigInt m = *bigint_from_digits(digits);
  if (k >= 0) {
    mpz_mul(m.get(), m.get(), bigint_pow10(uint64_t(k)).get());
    return Maybe(BigRational(m));
  }
  return Maybe(BigRational(m, bigint_pow10(uint64_t(-k))));
}

}  // namespace

PyResult<BigRational> fraction_from_text(std::string_view text) {
  std::string_view s = trim_white_space(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  ZU_TRY(std::optional<BigRational> q, read_unsigned(s));
  if (!q) {
    std::string message = "Invalid literal for Fraction: ";
    message += str_repr(text);
    return value_error(std::move(message));
  }
  if (negative) mpq_neg(q->get(), q->get());
  return std::move(*q);
}

PyResult<std::string> fraction_fixed_text(const BigRational& q, uint64_t places) {
  if (places > kMaxFixedPlaces) return value_error("a precision beyond 268435456 digits");
  // scaled = floor(q * 10^places), rem = what is left over times the denominator.
  BigInt scaled, rem, twice;
  mpz_mul(scaled.get(), q.num(), bigint_pow10(places).get());
  mpz_fdiv_qr(scaled.get(), rem.get(), scaled.get(), q.den());
  mpz_mul_2exp(twice.get(), rem.get(), 1);
  const int half = mpz_cmp(twice.get(), q.den());
  if (half > 0 || (half == 0 && scaled.is_odd())) mpz_add_ui(scaled.get(), scaled.get(), 1);

  const bool negative = scaled.sign() < 0 || (scaled.sign() == 0 && q.sign() < 0);
  mpz_abs(scaled.get(), scaled.get());
  std::string digits = scaled.to_string();
  if (digits.size() < places + 1) digits.insert(0, places + 1 - digits.size(), '0');
  std::string out = negative ? "-" : "";
  out.append(digits, 0, digits.size() - places);
  if (places > 0) {
    out += '.';
    out.append(digits, digits.size() - places, std::string::npos);
  }
  return out;
}

}  // namespace zu
