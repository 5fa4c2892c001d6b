// The operators **, // and % over the number tower, with limits on the size of exact powers.
// Unlike +, -, * and / they charge no work step.
#pragma once

#include <complex>
#include <utility>

#include "runtime/py.h"

namespace zu {

// x ** y. Exact integer powers beyond 4194304 bits and Fraction powers beyond 100000 are refused.
PyResult<PyValue> py_pow(const PyValue& x, const PyValue& y);
// x ** y by the full rules for every pair of kinds; py_pow takes Int and Float mixes with a Float
// itself, with the same result.
PyResult<PyValue> py_pow_general(const PyValue& x, const PyValue& y);
// x // y, the floor quotient.
PyResult<PyValue> py_floordiv(const PyValue& x, const PyValue& y);
// x % y, the remainder with the sign of the divisor.
PyResult<PyValue> py_mod(const PyValue& x, const PyValue& y);

// a ** b of complex doubles: repeated squaring for integral exponents up to 100 in size, else
// the polar form. ZeroDivision for zero to a negative or complex power, Overflow for an
// infinite result from finite parts.
PyResult<std::complex<double>> complex_pow(std::complex<double> a, std::complex<double> b);
// x ** y of doubles: a Float, or a Complex for a negative base and a fractional exponent.
PyResult<PyValue> float_pow(double x, double y);
// (x // y, x % y) of doubles, the remainder with the sign of y; ZeroDivision for y = 0.
PyResult<std::pair<double, double>> float_divmod(double x, double y);

}  // namespace zu
