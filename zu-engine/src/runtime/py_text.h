// The text forms of values: str(x) and repr(x) for every kind, and the pieces beneath them that
// messages and answers use directly (a quoted text, a complex part, a big integer's digits).
// The double texts (float_repr, format_significant) are in num.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/py.h"

namespace zu {

// str(x): a Str's own text, a Fraction as "n" or "n/d", every other kind as repr(x).
std::string py_str(const PyValue& v);
// repr(x); never fails.
std::string py_repr(const PyValue& v);
// The text in quotes with escapes, as Python writes a str literal.
std::string str_repr(std::string_view text);
// float_repr without a final ".0": 2.0 gives "2", 2.5 "2.5", NaN "nan".
std::string complex_part_text(double x);
// Decimal digits of an integer, refused beyond 4300 digits.
PyResult<std::string> int_to_text(const BigInt& v);
// repr of each value, in order.
std::vector<std::string> repr_items(std::span<const PyValue> items);

}  // namespace zu
