// Text of numbers: Python's repr of a double, the significant-digit, fixed and exponent forms,
// the JSON writer's double text, and the strict decimal reader. All correctly rounded with ties
// to even, independent of the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zu {

// Shortest round-trip digits of a finite, non-zero |x|: digits d1..dn and the decimal exponent
// of d1 (x = d1.d2...dn * 10^exp10). Zero and non-finite x give "0" and 0.
struct ShortestDigits {
  std::string digits;
  int exp10 = 0;
};
ShortestDigits shortest_digits(double x);

// Python's repr of a double: "0.1", "1e+16", "1000000000000000.0", "nan", "inf", "-0.0".
std::string float_repr(double x);
// %g without trailing zeros, n significant digits (0 means 1): "1235", "1.23e+03", "-0", "nan".
std::string format_significant(double x, int n);
// x rounded to n significant digits (0 means 1): the double that the text of
// format_significant(x, n) reads back as with read_float_strict, without writing that text.
double round_significant(double x, int n);
// The most significant digits a value is ever shown with.
inline constexpr int kShownMostDigits = 12;
// A value as shown to a reader at n significant digits: the n-digit text, except that where it
// needs an exponent and the 12-digit text does not, the 12-digit text (2451545, not 2.452e+06).
std::string format_shown(double x, int n);
// Exact value rounded to p digits after the point; "-" for every negative x (also -0.0).
// Non-finite x gives format_significant(x, 6).
std::string format_fixed(double x, int p);
// One digit, p after the point, "e", sign, at least two exponent digits; non-finite as above.
std::string format_exponent(double x, int p);
// The JSON writer's double: 1e-5 <= |x| < 1e16 plain ("1000.0", "0.00001"), otherwise
// "1e-7", "1.5e+16"; zero "0.0" or "-0.0". Non-finite values give "null".
std::string json_double_text(double x);
// Appends json_double_text(x) to out.
void append_json_double(std::string& out, double x);

// The strict float reader: optional sign, digits with at most one point and at least one digit,
// optional exponent; or inf, infinity, nan in any case. No white space. Out of range gives an
// infinity or a zero of the same sign.
std::optional<double> read_float_strict(std::string_view text);

}  // namespace zu
