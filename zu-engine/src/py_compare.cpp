/*
 * Settles equality by kind, None, small integers, then strings, before comparing mixed numbers as
 * doubles.
 */
#include "py_compare.h"

namespace zu {

bool py_eq(const PyValue& x, const PyValue& y) {
  if (x.is(Kind::None)) return y.is(Kind::None);
  if (x.is_small_int() && y.is_small_int()) return x.small_int() == y.small_int();
  if (x.is(Kind::Str) && y.is(Kind::Str)) return x.str_view() == y.str_view();
  auto num = [](const PyValue& v) -> std::optional<double> {
    if (v.is_small_int()) return double(v.small_int());
    if (v.is(Kind::Float)) return v.as_float();
    return std::nullopt;
  };
  // Small integer 1 thus equals float 1.0; NaN equals nothing, itself included.
  auto a = num(x), b = num(y);
  return a && b && *a == *b;
}

}  // namespace zu
