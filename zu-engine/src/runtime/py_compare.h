// Ordering, equality and the numeric reads of values: the ordering core under < and <=, the
// equality under ==, `in` and container lookup, and the reads of a value as a double, a complex
// number, an exact rational or a sequence of items.
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/py.h"

namespace zu {

enum class Ordering { Less = -1, Equal = 0, Greater = 1 };

// Less, equal or greater; unordered pairs (a NaN) and kinds without an order fail.
PyResult<Ordering> order_values(const PyValue& x, const PyValue& y);
// Exact ordering where at least one side is a BigInt or a Fraction; nothing when unordered.
PyResult<std::optional<Ordering>> order_exact(const PyValue& x, const PyValue& y);

// Equality as ==, `in` and container lookup use it; never fails.
bool py_eq(const PyValue& x, const PyValue& y);

// Bool, Int, BigInt, Float, Fraction, Expr and mpf as a double. The inline form takes Float and
// Int itself, exactly as the general one does.
PyResult<double> value_to_f64_general(const PyValue& v);
inline PyResult<double> value_to_f64(const PyValue& v) {
  if (v.is(Kind::Float)) return v.as_float();
  if (v.is(Kind::Int)) return double(v.as_int());
  return value_to_f64_general(v);
}
// The number kinds (Complex included) as a complex double; nothing for any other kind.
std::optional<std::complex<double>> value_to_complex(const PyValue& v);
// Bool, Int, BigInt and Fraction as an exact rational; nothing for other kinds.
std::optional<BigRational> value_to_rational(const PyValue& v);
// The exact value of a finite double.
PyResult<BigRational> float_to_fraction(double x);
// Two Bool or Int values as 64-bit integers; nothing otherwise.
std::optional<std::pair<int64_t, int64_t>> integer_values(const PyValue& x, const PyValue& y);
// The items of a Str (one Str per character), List, Tuple, Set or Dict (its keys).
PyResult<std::vector<PyValue>> collect_iterable(const PyValue& v);

}  // namespace zu
