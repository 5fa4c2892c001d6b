#include "runtime/num.h"
#include "base/texts.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

namespace zu {

namespace {

// Digits and exponent from to_chars' scientific text "d.ddde+XX" (or "de+XX").
ShortestDigits split_scientific(const char* first, const char* last) {
  ShortestDigits out;
  const char* e = static_cast<const char*>(std::memchr(first, 'e', size_t(last - first)));
  for (const char* p = first; p < e; ++p)
    if (*p != '.') out.digits.push_back(*p);
  int exp = 0;
  std::from_chars(e + 1 + (e[1] == '+'), last, exp);
  out.exp10 = exp;
  return out;
}

void append_exponent(std::string& out, int e, int min_digits) {
  out.push_back(e < 0 ? '-' : '+');
  char buf[12];
  const auto r = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
  const int n = int(r.ptr - buf);
  if (n < min_digits) out.append(size_t(min_digits - n), '0');
  out.append(buf, r.ptr);
}

void strip_trailing_zeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

// The exact powers of ten of a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// N * 10^q: a decimal of few digits.
struct ScaledDecimal {
  uint64_t N;
  int q;
};

// N * 10^q as the nearest double: one correctly rounded operation, N and 10^|q| being exact.
double scaled_value(ScaledDecimal d) {
  return d.q >= 0 ? double(d.N) * kExactPowersOfTen[d.q] : double(d.N) / kExactPowersOfTen[-d.q];
}

// A finite a > 0 rounded to n <= 12 significant digits, ties to even, as the exact value of a
// would round: N * 10^q with 10^(n-1) <= N <= 10^n, |q| <= 22. The quotient y = a / 10^q is one
// correctly rounded operation (10^|q| is exact) and lies within 2^-14 of the exact quotient r
// (y < 10^12 < 2^40). Where y is further than 2^-12 from a half-integer, no half-integer lies
// between y and r and r is no tie, so y rounds as r does. Nothing where it is closer, or where
// 10^|q| is no exact double: the caller then goes by the digits.
std::optional<ScaledDecimal> round_in_doubles(double a, int n) {
  // floor(log10 a) from the binary exponent, off by at most one; the range test of y corrects it.
  int e10 = int(std::floor(std::ilogb(a) * 0.30102999566398120));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int q = e10 - (n - 1);
    if (q > 22 || q < -22) return std::nullopt;
    const double y = q >= 0 ? a / kExactPowersOfTen[q] : a * kExactPowersOfTen[-q];
    // y >= 10^(n-1) while r is below happens only at y = 10^(n-1), which gives the same value
    // as the rounding one place further down (10^n there); y < 10^n implies r < 10^n.
    if (y < kExactPowersOfTen[n - 1]) {
      --e10;
      continue;
    }
    if (y >= kExactPowersOfTen[n]) {
      ++e10;
      continue;
    }
    const double whole = std::floor(y);
    const double fraction = y - whole;
    if (std::fabs(fraction - 0.5) <= 0x1p-12) return std::nullopt;
    return ScaledDecimal{uint64_t(whole) + (fraction > 0.5 ? 1 : 0), q};
  }
  return std::nullopt;
}

// The shortest digits of a finite |x| in a buffer of their own: the texts of doubles are written
// on every answer, and a string per number is most of their cost.
struct DigitRun {
  char digits[24];
  int count = 0;
  int exp10 = 0;
  std::string_view view() const { return {digits, size_t(count)}; }
};

// A double that is the nearest to a decimal D of at most 12 digits has D's digits as its
// shortest ones: D reads back as it, and no other decimal of 12 digits or fewer lies within its
// rounding interval (they lie much further apart), so D is the only shortest candidate.
DigitRun shortest_run(double x) {
  const double a = std::fabs(x);
  DigitRun d;
  const std::optional<ScaledDecimal> twelve = a != 0.0 ? round_in_doubles(a, 12) : std::nullopt;
  if (twelve && scaled_value(*twelve) == a) {
    d.count = int(std::to_chars(d.digits, d.digits + sizeof d.digits, twelve->N).ptr - d.digits);
    d.exp10 = twelve->q + d.count - 1;
  } else {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
      if (*p != '.') d.digits[d.count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, d.exp10);
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

}  // namespace

ShortestDigits shortest_digits(double x) {
  if (!std::isfinite(x)) return {"0", 0};  // to_chars writes no exponent to split
  const DigitRun d = shortest_run(x);
  return {std::string(d.view()), d.exp10};
}

namespace {

// d1.d2...dn x 10^exp10 as "d1.d2...dne+XX" with at least min_exp_digits exponent digits.
void append_with_exponent(std::string& out, const DigitRun& d, int min_exp_digits) {
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, size_t(d.count - 1));
  }
  out += 'e';
  append_exponent(out, d.exp10, min_exp_digits);
}

// d1.d2...dn x 10^exp10 without an exponent, whole numbers with ".0": "0.001", "123.25", "100.0".
void append_plain(std::string& out, const DigitRun& d) {
  const int n = d.count;
  const int e = d.exp10;
  if (e < 0) {
    out += "0.";
    out.append(size_t(-e - 1), '0');
    out += d.view();
  } else if (e + 1 < n) {
    out.append(d.digits, size_t(e + 1));
    out += '.';
    out.append(d.digits + e + 1, size_t(n - e - 1));
  } else {
    out += d.view();
    out.append(size_t(e + 1 - n), '0');
    out += ".0";
  }
}

}  // namespace

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";
  const DigitRun d = shortest_run(x);
  std::string out = std::signbit(x) ? "-" : "";
  if (d.exp10 < -4 || d.exp10 > 15)
    append_with_exponent(out, d, 2);
  else
    append_plain(out, d);
  return out;
}

std::string format_significant(double x, int n) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0" : "0";
  const int p = n <= 0 ? 1 : n;
  std::string buf(size_t(p) + 32, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, p - 1);
  ShortestDigits d = split_scientific(buf.data(), r.ptr);
  const int e = d.exp10;
  std::string out = std::signbit(x) ? "-" : "";
  if (e < -4 || e >= p) {
    out += d.digits[0];
    std::string rest = d.digits.substr(1);
    strip_trailing_zeros(rest);
    if (!rest.empty()) {
      out += '.';
      out += rest;
    }
    out += 'e';
    append_exponent(out, e, 2);
  } else if (e < 0) {
    std::string digits = d.digits;
    strip_trailing_zeros(digits);
    out += "0.";
    out.append(size_t(-e - 1), '0');
    out += digits;
  } else {
    out.append(d.digits, 0, size_t(e + 1));
    std::string rest = d.digits.substr(size_t(e + 1));
    strip_trailing_zeros(rest);
    if (!rest.empty()) {
      out += '.';
      out += rest;
    }
  }
  return out;
}

namespace {

// format_significant's digits in scientific layout denote the same decimal value as its text, so
// the strict reader gives the same double.
double round_significant_by_text(double x, int n) {
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, n - 1);
  return *read_float_strict(std::string_view(buf, size_t(r.ptr - buf)));
}

}  // namespace

// Up to 12 digits, decided in doubles where that is sure (round_in_doubles). Otherwise from the
// shortest digits D of x. With at most n digits, D padded with zeros is the n-digit rounding of x
// (the n-digit decimals lie much further apart than x and D), and it reads back as x. With n + 2
// digits or more, no (n + 1)-digit decimal lies in x's rounding interval, so no rounding midpoint
// lies between x and D, x is no tie, and rounding D gives the digits of the rounding of x: up
// exactly when the digit after the n-th is 5 or more. The result N * 10^q is then one correctly
// rounded operation while N and 10^q are exact. The rest goes by the text.
double round_significant(double x, int n) {
  if (n <= 0) n = 1;
  if (!std::isfinite(x) || n > 20) return *read_float_strict(format_significant(x, n));
  if (n > 15 || x == 0.0) return round_significant_by_text(x, n);
  if (n <= 12) {
    if (const std::optional<ScaledDecimal> r = round_in_doubles(std::fabs(x), n)) {
      const double v = scaled_value(*r);
      return x < 0 ? -v : v;
    }
  }
  const DigitRun d = shortest_run(x);
  if (d.count <= n) return x;
  if (d.count == n + 1) return round_significant_by_text(x, n);
  uint64_t N = 0;
  for (int i = 0; i < n; ++i) N = N * 10 + uint64_t(d.digits[i] - '0');
  if (d.digits[n] >= '5') ++N;
  const int q = d.exp10 - (n - 1);
  if (q > 22 || q < -22) return round_significant_by_text(x, n);
  const double v = scaled_value({N, q});
  return x < 0 ? -v : v;
}

std::string format_shown(double x, int n) {
  std::string text = format_significant(x, n);
  if (text.find('e') == std::string::npos || n >= kShownMostDigits) return text;
  std::string whole = format_significant(x, kShownMostDigits);
  return whole.find('e') == std::string::npos ? whole : text;
}

std::string format_fixed(double x, int p) {
  if (!std::isfinite(x)) return format_significant(x, 6);
  if (p < 0) p = 0;
  std::string buf(size_t(p) + 330, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::fixed, p);
  buf.resize(size_t(r.ptr - buf.data()));
  return std::signbit(x) ? "-" + buf : buf;
}

std::string format_exponent(double x, int p) {
  if (!std::isfinite(x)) return format_significant(x, 6);
  if (p < 0) p = 0;
  std::string buf(size_t(p) + 32, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, p);
  buf.resize(size_t(r.ptr - buf.data()));
  return std::signbit(x) ? "-" + buf : buf;
}

void append_json_double(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  if (x == 0.0) {
    out += std::signbit(x) ? "-0.0" : "0.0";
    return;
  }
  const DigitRun d = shortest_run(x);
  if (std::signbit(x)) out += '-';
  // The plain range reaches down to 1e-5, one decade below where repr turns to an exponent.
  const double a = std::fabs(x);
  if (a >= 1e-5 && a < 1e16)
    append_plain(out, d);
  else
    append_with_exponent(out, d, 1);
}

std::string json_double_text(double x) {
  std::string out;
  append_json_double(out, x);
  return out;
}

namespace {

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}


}  // namespace

std::optional<double> read_float_strict(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view body = text.substr(i);
  if (ascii_iequal(body, "inf") || ascii_iequal(body, "infinity"))
    return negative ? -HUGE_VAL : HUGE_VAL;
  if (ascii_iequal(body, "nan")) return negative ? -std::nan("") : std::nan("");

  size_t digits = 0;
  while (i < text.size() && is_ascii_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  // from_chars takes no leading '+'; the sign is applied afterwards so that -0 keeps its sign.
  double value = 0.0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide which by the decimal exponent's size.
    value = 0.0;
    size_t mant_end = 0;
    while (mant_end < body.size() && body[mant_end] != 'e' && body[mant_end] != 'E') ++mant_end;
    long long exp = 0;
    if (mant_end < body.size()) {
      std::string_view es = body.substr(mant_end + 1);
      bool eneg = !es.empty() && es[0] == '-';
      if (!es.empty() && (es[0] == '+' || es[0] == '-')) es.remove_prefix(1);
      for (char c : es) {
        exp = exp * 10 + (c - '0');
        if (exp > 100000000) break;
      }
      if (eneg) exp = -exp;
    }
    // Position of the first non-zero mantissa digit relative to the point.
    long long lead = 0;
    bool seen_point = false, found = false;
    long long int_digits = 0, zeros_after_point = 0;
    for (size_t k = 0; k < mant_end; ++k) {
      char c = body[k];
      if (c == '.') {
        seen_point = true;
        continue;
      }
      if (!seen_point) {
        if (c != '0' || found) {
          found = true;
          ++int_digits;
        }
      } else if (!found) {
        if (c == '0')
          ++zeros_after_point;
        else
          found = true;
      }
    }
    lead = int_digits > 0 ? int_digits - 1 : -(zeros_after_point + 1);
    value = (lead + exp) > 0 ? HUGE_VAL : 0.0;
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace zu
