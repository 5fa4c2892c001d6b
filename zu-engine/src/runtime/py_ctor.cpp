/*
 * Implements the int, float, Fraction and abs conversions of runtime values, each choosing its
 * route by the kind of its argument. Text for int and float goes through the same steps: trim
 * white space, take off one sign, remove valid underscores, check the characters, convert, and
 * apply the sign last. Integer results that may exceed 64 bits are built as BigInt and passed
 * through normalise_bigint. Bad input comes back as an error in the PyResult.
 */
#include "runtime/py_ctor.h"

#include "runtime/pymath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/unicode.h"
#include "runtime/layer_hooks.h"
#include "runtime/num.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "runtime/pyfrac.h"
#include "runtime/pymath.h"
#include "base/texts.h"

namespace zu {

namespace {

// Python's limit on the decimal digits of an integer text.



std::string_view without_sign(std::string_view s, bool& negative) {
  // At most one sign is removed, so "+-5" leaves "-5", which both parsers then refuse.
  negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  return s;
}

// The text with every "_" removed, or nothing when an underscore is not between two digits.
std::optional<std::string> without_underscores(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '_') {
      out += s[i];
    } else if (i == 0 || i + 1 == s.size() || !is_ascii_digit(s[i - 1]) || !is_ascii_digit(s[i + 1])) {
      return std::nullopt;
    }
  }
  return out;
}

PyResult<PyValue> int_from_text(std::string_view text) {
  bool negative;
  const std::string_view body = without_sign(trim_white_space(text), negative);
  std::optional<std::string> digits = without_underscores(body);
  // The emptiness test is needed because all_of accepts an empty range; without it a lone "-"
  // would count as a number.
  if (!digits || digits->empty() || !std::all_of(digits->begin(), digits->end(), is_ascii_digit)) {
    std::string message = "invalid literal for int() with base 10: ";
    message += str_repr(text);
    return value_error(std::move(message));
  }
  // The count covers leading zeros but neither the sign nor underscores, and it is checked before
  // any conversion work.
  if (digits->size() > kMaxIntDigits) {
    std::string message = "Exceeds the limit (" + std::to_string(kMaxIntDigits) +
                          " digits) for integer string conversion: value has ";
    message += std::to_string(digits->size());
    message += " digits; use sys.set_int_max_str_digits() to increase the limit";
    return value_error(std::move(message));
  }
  BigInt v = *bigint_from_digits(*digits);
  // Negating zero leaves zero, so "-0" gives plain 0.
  if (negative) mpz_neg(v.get(), v.get());
  return normalise_bigint(std::move(v));
}

PyValue truncated_rational(const BigRational& q) {
  BigInt v;
  // This division rounds toward zero, as int() does: -7/2 gives -3, where floor division would
  // give -4.
  mpz_tdiv_q(v.get(), q.num(), q.den());
  return normalise_bigint(std::move(v));
}

PyResult<PyValue> complex_abs(double re, double im) {
  // Infinity is tested before NaN, so a number with one infinite and one NaN part has infinite
  // magnitude.
  if (std::isinf(re) || std::isinf(im)) return PyValue::flt(HUGE_VAL);
  if (std::isnan(re) || std::isnan(im)) return PyValue::flt(std::nan(""));
  const double r = math_hypot_f64(re, im);
  // Both parts are finite here, so an infinite result means the magnitude left the double range.
  if (std::isinf(r)) return overflow_error();
  return PyValue::flt(r);
}

}  // namespace

PyResult<PyValue> float_to_int_value(double x) {
  if (std::isnan(x)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(x)) return overflow_error();
  const double t = std::trunc(x);
  // -2^63 is a double, 2^63 is the first one past the range: every t in between fits.
  if (t >= -0x1p63 && t < 0x1p63) return PyValue::integer(int64_t(t));
  // t has no fractional part after trunc, so the conversion to a BigInt is exact.
  return normalise_bigint(bigint_from_integral_f64(t));
}

PyResult<PyValue> py_int(const PyValue& x) {
  switch (x.kind()) {
    case Kind::Bool: return PyValue::integer(x.as_bool() ? 1 : 0);
    case Kind::Int:
    case Kind::BigInt: return x;
    case Kind::Float: return float_to_int_value(x.as_float());
    case Kind::Fraction: return truncated_rational(x.as_fraction());
    case Kind::Str: return int_from_text(x.str_view());
    case Kind::Expr: {
      // A rational expression is truncated exactly; going through a double first could round a
      // large one to a different integer.
      if (std::optional<BigRational> q = expr_rational(x)) return truncated_rational(*q);
      ZU_TRY(double d, value_to_f64(x));
      return float_to_int_value(d);
    }
    case Kind::Mpf: {
      ZU_TRY(double d, value_to_f64(x));
      return float_to_int_value(d);
    }
    default: return unsupported_operand("int");
  }
}

PyResult<double> py_float_parse(std::string_view text) {
  const auto refused = [&] {
    std::string message = "could not convert string to float: ";
    message += str_repr(text);
    return value_error(std::move(message));
  };
  bool negative;
  const std::string_view rest = without_sign(trim_white_space(text), negative);
  if (rest.empty()) return refused();
  // "infinity" has eight letters, so longer text cannot be one of the special words; it leaves
  // lower empty, which matches none of them.
  std::string lower(rest.size() <= 8 ? rest : std::string_view());
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  if (lower == "inf" || lower == "infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (lower == "nan") return std::nan("");
  std::optional<std::string> body = without_underscores(rest);
  if (!body || body->empty()) return refused();
  bool any_digit = false;
  // Only characters of a plain decimal number pass, so forms such as "0x10" are refused before the
  // strict reader sees them.
  for (char c : *body) {
    if (is_ascii_digit(c))
      any_digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
      return refused();
  }
  const char first = (*body)[0];
  // A sign here would be a second one, since the first is already off; a text such as "." has no
  // digit and is refused as well.
  if (!any_digit || first == 'e' || first == 'E' || first == '+' || first == '-') return refused();
  // What is left has no sign in front: the strict reader checks the decimal grammar and rounds.
  std::optional<double> v = read_float_strict(*body);
  if (!v) return refused();
  // Negating after the read keeps the sign of zero: "-0" gives -0.0.
  return negative ? -*v : *v;
}

PyResult<PyValue> py_float(const PyValue& x) {
  // Text needs its own route because value_to_f64 rejects a Str with a type error.
  if (x.is(Kind::Str)) {
    ZU_TRY(double d, py_float_parse(x.str_view()));
    return PyValue::flt(d);
  }
  ZU_TRY(double d, value_to_f64(x));
  return PyValue::flt(d);
}

PyResult<PyValue> py_fraction(std::span<const PyValue> args) {
  if (args.size() == 2) {
    if (!is_rational_kind(args[0]) || !is_rational_kind(args[1])) return unsupported_operand("Fraction");
    // The dereferences rely on is_rational_kind accepting no kind for which value_to_rational
    // returns nothing.
    BigRational n = *value_to_rational(args[0]);
    BigRational d = *value_to_rational(args[1]);
    // GMP does not return an error for a zero divisor, so it has to be caught before mpq_div. The
    // quotient is in lowest terms: 6 and 4 give 3/2.
    if (d.sign() == 0) return zero_division_error();
    mpq_div(n.get(), n.get(), d.get());
    return make_fraction_value(std::move(n));
  }
  if (args.size() != 1) return type_error("Fraction() takes 1 or 2 arguments");
  const PyValue& x = args[0];
  if (x.is(Kind::Float)) {
    // The float is taken at its exact binary value, so 0.5 gives 1/2 but 0.1 does not give 1/10;
    // NaN and infinities fail.
    ZU_TRY(BigRational q, float_to_fraction(x.as_float()));
    return make_fraction_value(std::move(q));
  }
  if (x.is(Kind::Str)) {
    ZU_TRY(BigRational q, fraction_from_text(x.str_view()));
    return make_fraction_value(std::move(q));
  }
  if (is_rational_kind(x)) return make_fraction_value(*value_to_rational(x));
  return type_error("argument should be a string or a Rational instance");
}

PyResult<PyValue> py_abs(const PyValue& x) {
  switch (x.kind()) {
    case Kind::Bool: return PyValue::integer(x.as_bool() ? 1 : 0);
    case Kind::Int:
      // The magnitude 2^63 does not fit in int64_t and negating it there would overflow, so this
      // one value is negated as a BigInt.
      if (x.as_int() == INT64_MIN) {
        BigInt v(INT64_MIN);
        mpz_neg(v.get(), v.get());
        return normalise_bigint(std::move(v));
      }
      return PyValue::integer(x.as_int() < 0 ? -x.as_int() : x.as_int());
    case Kind::BigInt: {
      // The result goes into a fresh BigInt so that the argument's own number stays unchanged.
      BigInt v;
      mpz_abs(v.get(), x.as_bigint().get());
      return normalise_bigint(std::move(v));
    }
    case Kind::Float: return PyValue::flt(std::fabs(x.as_float()));
    case Kind::Complex: return complex_abs(x.re(), x.im());
    case Kind::Fraction: {
      BigRational q;
      mpq_abs(q.get(), x.as_fraction().get());
      return make_fraction_value(std::move(q));
    }
    case Kind::Mpf: return mpf_abs(x);
    default: return unsupported_operand("abs");
  }
}

}  // namespace zu
