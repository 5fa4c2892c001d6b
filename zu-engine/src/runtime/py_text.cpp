/*
 * Turns runtime values into text. py_str answers for strings and fractions itself and hands every
 * other kind to py_repr, which picks the form by kind. Containers go back into py_repr for each
 * element, so nested values, strings included, appear in their repr form. Integers pass through
 * int_to_text, which can refuse a long one; bigint_repr replaces that refusal with a placeholder,
 * so repr has no error to report.
 */
#include "runtime/py_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "base/texts.h"
#include "runtime/layer_hooks.h"
#include "runtime/num.h"
#include "runtime/pyre.h"

namespace zu {

namespace {

// Python's limit on the decimal digits of an integer text.
// Below this many bits an integer has at most 4300 digits; above the second, always more.
constexpr uint64_t kSafeIntBits = 14284;
// 10^4300 lies between 2^14284 and 2^14285, so only sizes of 14285 to 14288 bits need their digits
// counted.
constexpr uint64_t kTooManyIntBits = 14288;

// Pieces put together in order (GCC 12 warns wrongly about "literal" + std::string&&).
std::string cat(std::initializer_list<std::string_view> parts) {
  size_t n = 0;
  for (auto p : parts) n += p.size();
  std::string out;
  out.reserve(n);
  for (auto p : parts) out += p;
  return out;
}


// A real part of exactly +0.0 is left out: (0.0, 2.0) gives "2j", while (1.5, -2.0) gives
// "(1.5-2j)".
std::string complex_repr(double re, double im) {
  std::string imag = complex_part_text(im);
  // Any bit set in the real part (non-zero, NaN or -0.0) shows it.
  if (std::bit_cast<uint64_t>(re) == 0) return cat({imag, "j"});
  // A negative imaginary part brings its own minus, which then serves as the joining sign.
  const char* plus = imag[0] == '-' ? "" : "+";
  return cat({"(", complex_part_text(re), plus, imag, "j)"});
}

std::string bigint_repr(const BigInt& v) {
  auto text = int_to_text(v);
  if (text.ok()) return std::move(text).value();
  return cat({"<int of ", std::to_string(v.bit_length()), " bits>"});
}

// Gives the items without brackets, because py_repr uses it for both lists and sets and adds the
// right pair. The borrow stays held while the elements are turned into text.
std::string list_repr(const PyValue& v) {
  ReadBorrow<SharedList> r(v.as_list());
  return join_texts(repr_items(r.items()), ", ");
}

std::string dict_repr(const PyValue& v) {
  ReadBorrow<SharedDict> r(v.as_dict());
  std::vector<std::string> parts;
  parts.reserve(r.items().size());
  for (const auto& [key, value] : r.items()) parts.push_back(py_repr(key) + ": " + py_repr(value));
  return cat({"{", join_texts(parts, ", "), "}"});
}

}  // namespace

std::string py_str(const PyValue& v) {
  if (v.is(Kind::Str)) return v.as_str();
  if (v.is(Kind::Fraction)) {
    const BigRational& q = v.as_fraction();
    // A whole fraction drops its denominator, so 6/2 reads "3".
    if (q.is_integer()) return BigInt(q.num()).to_string();
    return cat({BigInt(q.num()).to_string(), "/", BigInt(q.den()).to_string()});
  }
  return py_repr(v);
}

std::string py_repr(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return "None";
    case Kind::Bool: return v.as_bool() ? "True" : "False";
    case Kind::Int: return std::to_string(v.as_int());
    case Kind::BigInt: return bigint_repr(v.as_bigint());
    case Kind::Float: return float_repr(v.as_float());
    case Kind::Complex: return complex_repr(v.re(), v.im());
    case Kind::Fraction: {
      const BigRational& q = v.as_fraction();
      return cat({"Fraction(", BigInt(q.num()).to_string(), ", ", BigInt(q.den()).to_string(), ")"});
    }
    case Kind::Str: return str_repr(v.str_view());
    case Kind::List: return cat({"[", list_repr(v), "]"});
    case Kind::Tuple: {
      const auto& items = v.as_tuple()->items;
      // The trailing comma marks a tuple; "(1)" would read as a parenthesised number.
      if (items.size() == 1) return cat({"(", py_repr(items[0]), ",)"});
      return cat({"(", join_texts(repr_items(items), ", "), ")"});
    }
    case Kind::Dict: return dict_repr(v);
    case Kind::Set: {
      std::string inner = list_repr(v);
      // Bare braces would read as an empty dict.
      if (inner.empty()) return "set()";
      return cat({"{", inner, "}"});
    }
    case Kind::Function: return "<function>";
    case Kind::Pattern: return pattern_repr(v);
    case Kind::Match: return match_repr(v);
    case Kind::Expr: return sym_to_text(v);
    case Kind::Poly: return poly_repr(v);
    case Kind::Mpf: return cat({"mpf('", float_repr(mpf_to_f64(v)), "')"});
  }
  return "";
}

std::string str_repr(std::string_view text) {
  const bool has_single = text.find('\'') != std::string_view::npos;
  const bool has_double = text.find('"') != std::string_view::npos;
  // Double quotes are used only when they save escaping: it's becomes "it's", but a text holding
  // both kinds stays in single quotes with its single quotes escaped.
  const char quote = has_single && !has_double ? '"' : '\'';
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (char ch : text) {
    // Where char is signed, a UTF-8 byte of 128 or more would be negative and pass the c < 32
    // test; unsigned, such bytes are copied unchanged.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c == static_cast<unsigned char>(quote)) {
          out += '\\';
          out += ch;
        } else if (c < 32 || c == 127) {
          static const char hex[] = "0123456789abcdef";
          out += "\\x";
          // High half first, then low half: byte 27 gives 1 and 11, written \x1b.
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += quote;
  return out;
}

std::string complex_part_text(double x) {
  std::string s = float_repr(x);
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

PyResult<std::string> int_to_text(const BigInt& v) {
  const uint64_t bits = v.bit_length();
  const auto too_long = [] {
    return value_error(cat({"Exceeds the limit (", std::to_string(kMaxIntDigits),
                            " digits) for integer string conversion; use sys.set_int_max_str_digits() to increase the limit"}));
  };
  // Refusing by bit length first avoids converting a huge number just to count its digits.
  if (bits > kTooManyIntBits) return too_long();
  std::string s = v.to_string();
  if (bits > kSafeIntBits) {
    // The minus sign does not count towards the limit. In this range 10^4300 - 1 passes with 4300
    // digits, while 10^4300 has 4301 and is refused.
    const size_t digits = s.size() - (s[0] == '-' ? 1 : 0);
    if (digits > kMaxIntDigits) return too_long();
  }
  return s;
}

std::vector<std::string> repr_items(std::span<const PyValue> items) {
  std::vector<std::string> out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(py_repr(item));
  return out;
}

}  // namespace zu
