// Exact rationals from text, as Python's Fraction("3/4") and Fraction("-1.25e-3") read them, and
// the exact fixed-point text of a rational (a Fraction formatted with ".Nf").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/py.h"

namespace zu {

// A ratio of two unsigned decimal integers or a decimal number with an optional exponent, with
// an optional sign and white space around it; reduced, denominator positive.
PyResult<BigRational> fraction_from_text(std::string_view text);

// q rounded to `places` digits after the point (ties to even), written without an exponent:
// "-0.00" for a small negative q. Refused beyond 268435456 places.
PyResult<std::string> fraction_fixed_text(const BigRational& q, uint64_t places);

}  // namespace zu
