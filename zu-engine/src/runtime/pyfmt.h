// Format patterns: the text after the colon of a replacement field, as Python's format()
// takes it, read and applied by this runtime's own rules. Pure functions; no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/py.h"

namespace zu {

// A format pattern as read by parse_format_spec.
struct FormatSpec {
  bool has_precision = false;
  uint64_t precision = 0;  // meaningful only with has_precision
  std::string type;        // zero or one character (UTF-8)
  uint64_t width = 0;      // 0 when absent, at most kMaxFormatWidth
  char32_t fill = U' ';
  char sign = '-';         // '-', '+' or ' '
  char align = 0;          // 0 when absent, else '<', '=', '>' or '^'
  char grouping = 0;       // 0 when absent, else ',' or '_'
  bool alternate = false;  // '#'
  bool zero = false;       // '0'
};

inline constexpr uint64_t kMaxFormatWidth = 1048576;
// Precisions above this are refused on the float path ("precision too big"): the digit forms
// work on 16-bit precisions, and an unbounded one would allocate without limit.
inline constexpr uint64_t kMaxFormatPrecision = 65535;

// Python's format(value, spec).
PyResult<std::string> py_format(const PyValue& value, std::string_view spec);

// The spec read left to right; nothing when it is not valid.
std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// An integer as the integer formatter takes it: a sign and an unsigned magnitude of any size.
struct IntMagnitude {
  int sign = 0;                 // -1, 0 or 1
  uint64_t small = 0;           // the magnitude, when big is null
  const BigInt* big = nullptr;  // else the magnitude is |*big| (its own sign is ignored)
};

// Text, a Value error, or nothing when the format spec is declined (it then goes to the float path).
std::optional<PyResult<std::string>> format_int(const IntMagnitude& n, std::string_view spec);
// A double under a spec; fails only for a precision above kMaxFormatPrecision.
PyResult<std::string> format_float(double x, std::string_view spec);
// The exact value of x rounded to p digits after the point (ties to even), grouped with ','
// when asked; non-finite x gives "inf", "-inf" or "nan".
std::string format_fixed_grouped(double x, int p, bool grouping);
// The exact fixed form ".Nf" of a Fraction; nothing for any other spec.
std::optional<std::string> format_fraction_fixed(const BigRational& x, std::string_view spec);
// Sign, prefix and body padded to the format spec's width with its fill and alignment
// (default_align when the format spec has none).
std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align);
// "," between groups of three in the first run of digits: "-1234567.891" -> "-1,234,567.891".
std::string group_thousands(std::string_view number);

}  // namespace zu
