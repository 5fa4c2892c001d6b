// The numeric constructors int(x), float(x), Fraction(...) and abs(x), and the two readers they
// share with the rest of the engine: Python's float() text syntax and the float-to-int rule.
#pragma once

#include <span>
#include <string_view>

#include "runtime/py.h"

namespace zu {

// int(x) of a number, a decimal text (base 10, underscores between digits) or an expression.
PyResult<PyValue> py_int(const PyValue& x);
// float(x): a text through py_float_parse, every other kind through value_to_f64.
PyResult<PyValue> py_float(const PyValue& x);
// Fraction(x) or Fraction(n, d); always a Fraction.
PyResult<PyValue> py_fraction(std::span<const PyValue> args);
// abs(x) of a number.
PyResult<PyValue> py_abs(const PyValue& x);

// Python's float() text: white space around, a sign, "inf", "infinity" or "nan" in any case,
// or a decimal number with underscores only between digits. A refused text is Value
// "could not convert string to float: '...'".
PyResult<double> py_float_parse(std::string_view text);

// A double truncated toward zero as an integer value: an Int whenever the result fits in 64 bits,
// else the exact BigInt. NaN is Value "cannot convert float NaN to integer", an infinity Overflow.
// (floor and ceil round first and then use this.)
PyResult<PyValue> float_to_int_value(double x);

}  // namespace zu
