// Ordering, equality and the numeric reads of values.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "py.h"

namespace zu {

// Equality as ==, `in` and container lookup use it; never fails.
bool py_eq(const PyValue& x, const PyValue& y);

}  // namespace zu
