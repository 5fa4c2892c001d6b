/*
 * Formats a value under a format spec, choosing the route by kind in py_format. Integers try
 * format_int first; when it declines the spec, their nearest double goes to format_float with the
 * same text. Fractions likewise try an exact fixed form before falling back to a double.
 * format_float either passes the raw spec to float_short_form or, when alignment is involved, has
 * it make the bare number from a reduced spec and then pads the result. Both number paths finish
 * their padding in pad_formatted, and no state is kept between calls.
 */
#include "runtime/pyfmt.h"

#include <charconv>

#include "base/unicode.h"
#include "runtime/num.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "base/texts.h"

namespace zu {

namespace {

bool is_align_char(char32_t c) { return c == U'<' || c == U'=' || c == U'>' || c == U'^'; }

// A run of decimal digits as an unsigned 64-bit number; nothing on overflow or when empty.
std::optional<uint64_t> read_u64(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Checking the end pointer rejects text that starts with digits but goes on with something else.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

// Digits with a separator before every digit (but the first) whose distance from the end is a
// multiple of the group size.
std::string insert_separators(std::string_view digits, char sep, size_t group) {
  std::string out;
  out.reserve(digits.size() + digits.size() / group);
  for (size_t i = 0; i < digits.size(); ++i) {
    // For "1234567" in groups of 3, six digits remain at i = 1 and three at i = 4, giving
    // "1,234,567".
    if (i > 0 && (digits.size() - i) % group == 0) out.push_back(sep);
    out.push_back(digits[i]);
  }
  return out;
}

PyError precision_too_big() { return value_error("precision too big"); }

// The precision part of the short form: "." and a decimal number, which may carry one "+".
std::optional<uint64_t> short_form_precision(std::string_view part) {
  // The size test makes digits[0] readable. A lone "+" after the point leaves no digits, and
  // read_u64 then returns nothing.
  if (part.size() < 2 || part[0] != '.') return std::nullopt;
  std::string_view digits = part.substr(1);
  if (digits[0] == '+') digits.remove_prefix(1);
  for (char c : digits)
    if (!is_ascii_digit(c)) return std::nullopt;
  return read_u64(digits);
}

// The short form of the float path: it reads the raw spec text again, without the full grammar.
PyResult<std::string> float_short_form(double x, std::string_view spec) {
  // Only a leading '+' and then a ',' are recognised here; whatever follows, up to the first ASCII
  // letter or '%', is taken as the precision part.
  const bool plus = !spec.empty() && spec[0] == '+';
  bool grouping = false;
  std::string_view rest = spec;
  if (plus) rest.remove_prefix(1);
  if (!rest.empty() && rest[0] == ',') {
    grouping = true;
    rest.remove_prefix(1);
  }
  size_t t = 0;
  while (t < rest.size() && !(rest[t] == '%' || (rest[t] >= 'a' && rest[t] <= 'z') || (rest[t] >= 'A' && rest[t] <= 'Z'))) ++t;
  const std::optional<uint64_t> precision = short_form_precision(rest.substr(0, t));
  auto precision_or = [&](uint64_t fallback) -> std::optional<int> {
    // Without a readable precision the fallback applies: 12 when there is no type letter, 6 for
    // the known types. The bound also keeps the cast to int in range.
    uint64_t p = precision.value_or(fallback);
    if (p > kMaxFormatPrecision) return std::nullopt;
    return int(p);
  };

  std::string out;
  if (t == rest.size()) {
    auto p = precision_or(12);
    if (!p) return precision_too_big();
    out = format_significant(x, *p);
    if (grouping) out = group_thousands(out);
  } else if (t + 1 != rest.size()) {
    // Text after the type character makes the whole type unusable, so the plain repr is given
    // instead of an error.
    out = float_repr(x);
  } else {
    const char type = rest[t];
    if (type == '%') {
      auto p = precision_or(6);
      if (!p) return precision_too_big();
      // Scaling comes before rounding, so the precision counts digits of the percentage: 0.256
      // under ".1%" gives "25.6%".
      out = format_fixed_grouped(x * 100.0, *p, grouping) + "%";
    } else if (type == 'e' || type == 'E') {
      auto p = precision_or(6);
      if (!p) return precision_too_big();
      out = format_exponent(x, *p);
    } else if (type == 'f' || type == 'F') {
      auto p = precision_or(6);
      if (!p) return precision_too_big();
      out = format_fixed_grouped(x, *p, grouping);
    } else if (type == 'g' || type == 'G') {
      auto p = precision_or(6);
      if (!p) return precision_too_big();
      out = format_significant(x, *p);
      if (grouping) out = group_thousands(out);
    } else {
      out = float_repr(x);
    }
  }
  if (plus && (out.empty() || out[0] != '-')) out.insert(out.begin(), '+');
  return out;
}

// Decimal digits of a magnitude, under the 4300-digit limit of integer text.
PyResult<std::string> decimal_digits(const IntMagnitude& n) {
  // A 64-bit magnitude has at most 20 digits, so only the big form needs the limit check. Removing
  // the first character relies on n.sign agreeing with the sign of *n.big, as py_format sets it.
  if (!n.big) return std::to_string(n.small);
  PyResult<std::string> text = int_to_text(*n.big);
  if (text.ok() && n.sign < 0) text.value().erase(0, 1);
  return text;
}

std::string base_digits(const IntMagnitude& n, int base, bool upper) {
  std::string text;
  if (n.big) {
    text = n.big->to_string(base);
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
  } else {
    // Base 2 is the longest case, with 64 digits; to_chars writes no terminator, so the text ends
    // at r.ptr.
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, n.small, base);
    text.assign(buf, r.ptr);
  }
  if (upper)
    for (char& c : text)
      if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
  return text;
}

bool magnitude_is_char(const IntMagnitude& n) {
  if (n.sign < 0 || n.big) return false;
  // Surrogates are excluded because they are not characters that UTF-8 can encode.
  return n.small <= 0x10FFFF && !(n.small >= 0xD800 && n.small <= 0xDFFF);
}

// The nearest double of an Int goes to the float path with the same spec.
PyResult<std::string> int_or_float(int64_t v, std::string_view spec) {
  IntMagnitude n;
  n.sign = v < 0 ? -1 : (v > 0 ? 1 : 0);
  // Negating as unsigned handles the smallest int64_t, whose magnitude 2^63 does not fit the
  // signed type.
  n.small = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  if (auto text = format_int(n, spec)) return std::move(*text);
  return format_float(double(v), spec);
}

PyError spec_not_for_value(std::string_view spec) {
  return unsupported_error("format spec " + std::string(spec) + " for this value");
}

}  // namespace

// Each part is optional but the order is fixed, and whatever is left at the end must be at most
// one type character. "*^+10,.2f" reads as fill '*', centred, sign '+', width 10, grouping ',',
// precision 2, type 'f'.
std::optional<FormatSpec> parse_format_spec(std::string_view spec) {
  FormatSpec s;
  size_t i = 0;
  // Fill and alignment: the fill is one character, however many bytes it takes.
  {
    size_t second = 0;
    char32_t first = spec.empty() ? 0 : utf8_next(spec, second);
    size_t after = second;
    char32_t next = second < spec.size() ? utf8_next(spec, after) : 0;
    // The second character is tested first so that an alignment character can itself be the fill:
    // "=>5" fills with '=' and aligns right, while ">5" keeps the space fill.
    if (second < spec.size() && is_align_char(next)) {
      s.fill = first;
      s.align = char(next);
      i = after;
    } else if (!spec.empty() && is_align_char(first)) {
      s.align = char(first);
      i = second;
    }
  }
  if (i < spec.size() && (spec[i] == '+' || spec[i] == '-' || spec[i] == ' ')) s.sign = spec[i++];
  if (i < spec.size() && spec[i] == 'z') ++i;
  if (i < spec.size() && spec[i] == '#') {
    s.alternate = true;
    ++i;
  }
  // This must come before the width is read, or the 0 of "08" would be swallowed as a width digit
  // and the flag lost.
  if (i < spec.size() && spec[i] == '0') {
    s.zero = true;
    ++i;
  }
  size_t start = i;
  while (i < spec.size() && is_ascii_digit(spec[i])) ++i;
  if (i > start) {
    auto w = read_u64(spec.substr(start, i - start));
    // The bound limits how much pad_formatted can be asked to allocate.
    if (!w || *w > kMaxFormatWidth) return std::nullopt;
    s.width = *w;
  }
  if (i < spec.size() && (spec[i] == ',' || spec[i] == '_')) s.grouping = spec[i++];
  if (i < spec.size() && spec[i] == '.') {
    start = ++i;
    while (i < spec.size() && is_ascii_digit(spec[i])) ++i;
    // A point without digits after it makes the whole spec invalid, since read_u64 gives nothing
    // for empty text.
    auto p = read_u64(spec.substr(start, i - start));
    if (!p) return std::nullopt;
    s.has_precision = true;
    s.precision = *p;
  }
  std::string_view type = spec.substr(i);
  if (char_count(type) > 1) return std::nullopt;
  s.type = std::string(type);
  // Zero fill goes between the sign and the digits, so -42 under "06" becomes "-00042". An
  // explicit alignment takes precedence.
  if (s.zero && !s.align) {
    s.fill = U'0';
    s.align = '=';
  }
  return s;
}

std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align) {
  // Width is counted in characters, not bytes, so multi-byte fills and bodies still line up.
  const uint64_t n = char_count(sign) + char_count(prefix) + char_count(body);
  std::string out;
  // Text that already reaches the width is returned whole; nothing is cut off.
  if (spec.width <= n) {
    out.reserve(sign.size() + prefix.size() + body.size());
    out.append(sign).append(prefix).append(body);
    return out;
  }
  std::string fill;
  utf8_append(fill, spec.fill);
  auto repeat = [&](uint64_t count) {
    for (uint64_t k = 0; k < count; ++k) out += fill;
  };
  const uint64_t pad = spec.width - n;
  switch (spec.align ? spec.align : default_align) {
    case '<':
      out.append(sign).append(prefix).append(body);
      repeat(pad);
      break;
    case '=':
      // The fill goes after the prefix too: 255 under "#06x" gives "0x00ff".
      out.append(sign).append(prefix);
      repeat(pad);
      out.append(body);
      break;
    case '^':
      // An odd remainder goes to the right: three spare places put one before the text and two
      // after.
      repeat(pad / 2);
      out.append(sign).append(prefix).append(body);
      repeat(pad - pad / 2);
      break;
    default:
      repeat(pad);
      out.append(sign).append(prefix).append(body);
      break;
  }
  return out;
}

std::string group_thousands(std::string_view number) {
  std::string out;
  size_t i = 0;
  if (!number.empty() && number[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  // Only the leading run of digits is grouped, so decimals and exponents stay as they are, and
  // "inf" comes back unchanged.
  size_t end = i;
  while (end < number.size() && is_ascii_digit(number[end])) ++end;
  out += insert_separators(number.substr(i, end - i), ',', 3);
  out.append(number.substr(end));
  return out;
}

// The two layers of the result mean different things to callers: an empty optional sends the value
// on to the float path, while an error inside it is final. So 5 under ".2f" is declined here and
// becomes "5.00" as a double.
std::optional<PyResult<std::string>> format_int(const IntMagnitude& n, std::string_view spec_text) {
  std::optional<FormatSpec> parsed = parse_format_spec(spec_text);
  if (!parsed) return std::nullopt;
  const FormatSpec& spec = *parsed;
  int base;
  if (spec.type.empty() || spec.type == "d" || spec.type == "n")
    base = 10;
  else if (spec.type == "b")
    base = 2;
  else if (spec.type == "o")
    base = 8;
  else if (spec.type == "x" || spec.type == "X")
    base = 16;
  else if (spec.type == "c")
    base = 0;
  else
    return std::nullopt;

  // Base 0 marks type 'c'. It is handled before the precision and grouping checks, which therefore
  // do not apply to it, and it aligns left by default where numbers align right.
  if (base == 0) {
    if (!magnitude_is_char(n)) return PyResult<std::string>(value_error("%c arg not in range(0x110000)"));
    std::string ch;
    utf8_append(ch, char32_t(n.small));
    return PyResult<std::string>(pad_formatted(spec, "", "", ch, '<'));
  }
  if (spec.has_precision)
    return PyResult<std::string>(value_error("Precision not allowed in integer format specifier"));
  if (spec.grouping == ',' && base != 10)
    return PyResult<std::string>(value_error("Cannot specify ',' with '" + spec.type + "'."));

  std::string digits;
  if (base == 10) {
    // Only base 10 can fail here; the other bases have no digit limit.
    auto d = decimal_digits(n);
    if (!d) return PyResult<std::string>(std::move(d).error());
    digits = std::move(d).value();
  } else {
    digits = base_digits(n, base, spec.type == "X");
  }
  // Groups are three digits in decimal and four in the other bases, where only '_' gets this far:
  // 255 under "_b" gives "1111_1111".
  if (spec.grouping) digits = insert_separators(digits, spec.grouping, base == 10 ? 3 : 4);

  std::string_view sign = n.sign < 0 ? "-" : spec.sign == '+' ? "+" : spec.sign == ' ' ? " " : "";
  std::string prefix;
  // Hexadecimal reuses the type letter, so 255 under "#X" gives "0XFF".
  if (spec.alternate && base != 10) prefix = std::string("0") + (base == 2 ? "b" : base == 8 ? "o" : spec.type);
  return PyResult<std::string>(pad_formatted(spec, sign, prefix, digits, '>'));
}

std::string format_fixed_grouped(double x, int p, bool grouping) {
  // Rounding must come first because it can add a digit: 999.96 to one place is "1000.0", then
  // "1,000.0".
  std::string text = format_fixed(x, p);
  return grouping ? group_thousands(text) : text;
}

PyResult<std::string> format_float(double x, std::string_view spec) {
  if (spec.empty()) return float_repr(x);
  std::optional<FormatSpec> s = parse_format_spec(spec);
  // A spec that does not parse also goes to the short form, which has looser rules. A zero flag
  // sets an alignment, so "0.2f" takes the stage below; the short form would not recognise "0.2"
  // as a precision.
  if (!s || !(s->width > 0 || s->align || s->sign == ' ')) return float_short_form(x, spec);

  // Aligning stage: the short form makes the number, then the sign is split off and padded.
  std::string inner;
  // Width, fill and alignment are left out here and applied by pad_formatted. On 1234.5, ">+9,.1f"
  // becomes "+,.1f", which gives "+1,234.5", then one space of padding.
  if (s->sign == '+') inner += '+';
  if (s->grouping) inner += s->grouping;
  if (s->has_precision) {
    inner += '.';
    inner += std::to_string(s->precision);
  }
  inner += s->type;
  std::string text;
  if (inner.empty()) {
    // With nothing but padding or a space sign requested, the full repr is used rather than the 12
    // significant digits of an untyped short form.
    text = float_repr(x);
  } else {
    ZU_TRY(text, float_short_form(x, inner));
  }
  // body and sign are views into text, so text must stay unchanged until the padding is done.
  // Splitting off the sign lets '=' fill behind it: -3.5 under "07.2f" gives "-003.50".
  std::string_view body = text;
  std::string_view sign;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    sign = body.substr(0, 1);
    body.remove_prefix(1);
  } else if (s->sign == ' ') {
    sign = " ";
  }
  return pad_formatted(*s, sign, "", body, '>');
}

std::optional<std::string> format_fraction_fixed(const BigRational& x, std::string_view spec) {
  // The minimum of three characters guarantees that middle[0] exists; ".f" is declined.
  if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
  std::string_view middle = spec.substr(1, spec.size() - 2);
  if (middle[0] == '+') middle.remove_prefix(1);
  for (char c : middle)
    if (!is_ascii_digit(c)) return std::nullopt;
  std::optional<uint64_t> precision = read_u64(middle);
  // Beyond the bound the float path refuses the precision.
  if (!precision || *precision > kMaxFormatPrecision) return std::nullopt;
  const unsigned long digits_after = static_cast<unsigned long>(*precision);

  // q = floor(x * 10^N), then rounded half to even by the remainder r = x * 10^N - q.
  BigInt scaled, q, r;
  mpz_ui_pow_ui(scaled.get(), 10, digits_after);
  mpz_mul(scaled.get(), scaled.get(), x.num());
  mpz_fdiv_qr(q.get(), r.get(), scaled.get(), x.den());
  // Doubling the remainder compares it with half the denominator without dividing. For 1/8 at two
  // places, q = 12 and r = 4; 8 equals 8 and 12 is even, so it stays 0.12. For -1/8 the floor is
  // -13, which is odd, so adding 1 gives -0.12.
  mpz_mul_2exp(r.get(), r.get(), 1);
  const int half = mpz_cmp(r.get(), x.den());
  if (half > 0 || (half == 0 && mpz_odd_p(q.get()))) mpz_add_ui(q.get(), q.get(), 1);

  // A negative value that rounds to zero keeps its sign: -1/1000 at two places gives "-0.00".
  const bool negative = q.sign() < 0 || (q.sign() == 0 && x.sign() < 0);
  std::string text = q.to_string(10);
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  // Leading zeros guarantee a digit before the point: "12" at two places becomes "012", then
  // "0.12".
  if (text.size() < digits_after + 1) text.insert(0, digits_after + 1 - text.size(), '0');
  if (digits_after > 0) text.insert(text.size() - digits_after, 1, '.');
  if (negative) text.insert(text.begin(), '-');
  return text;
}

PyResult<std::string> py_format(const PyValue& value, std::string_view spec) {
  switch (value.kind()) {
    case Kind::Bool:
      if (spec.empty()) return std::string(value.as_bool() ? "True" : "False");
      // With a spec present a Bool is formatted as a number, not as a word.
      return int_or_float(value.small_int(), spec);
    case Kind::Int:
      return int_or_float(value.as_int(), spec);
    case Kind::BigInt: {
      const BigInt& b = value.as_bigint();
      if (spec.empty() || spec == "d") return int_to_text(b);
      if (spec == "," || spec == ",d") {
        ZU_TRY(std::string text, int_to_text(b));
        return group_thousands(text);
      }
      IntMagnitude n;
      n.sign = b.sign();
      // n only points at the integer held by value, so it must not outlive this call.
      n.big = &b;
      if (auto text = format_int(n, spec)) return std::move(*text);
      ZU_TRY(double d, value_to_f64(value));
      return format_float(d, spec);
    }
    case Kind::Float:
      return format_float(value.as_float(), spec);
    case Kind::Complex: {
      if (spec.empty()) return py_str(value);
      // The spec applies to each part separately, so a width pads both parts rather than the
      // whole. Unlike the empty spec, this form has no parentheses.
      PyResult<std::string> re = format_float(value.re(), spec);
      if (!re.ok()) return re;
      PyResult<std::string> im = format_float(value.im(), spec);
      if (!im.ok()) return im;
      const std::string& im_text = im.value();
      const bool has_minus = !im_text.empty() && im_text[0] == '-';
      return re.value() + (has_minus ? "" : "+") + im_text + "j";
    }
    case Kind::Fraction: {
      if (spec.empty()) return py_str(value);
      // The exact route avoids the error of a double: 1/3 under ".30f" gives thirty threes. Other
      // specs use the converted double.
      if (auto text = format_fraction_fixed(value.as_fraction(), spec)) return std::move(*text);
      ZU_TRY(double d, value_to_f64(value));
      return format_float(d, spec);
    }
    case Kind::Str:
      if (spec.empty()) return std::string(value.str_view());
      // Strings accept only the empty spec; even a plain width is refused.
      return spec_not_for_value(spec);
    default:
      if (spec.empty()) return py_str(value);
      return spec_not_for_value(spec);
  }
}

}  // namespace zu
