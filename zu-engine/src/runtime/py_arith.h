// The operators +, -, *, / and unary minus over the number tower (bool, int of any size,
// Fraction, float, complex), with text, list and tuple concatenation, text and list repetition
// and set difference. Each two-operand operator charges one work step first, then offers its
// operands to the multi-precision and symbolic layers, then applies its own rules.
#pragma once

#include <complex>

#include "runtime/py.h"
#include "runtime/py_budget.h"

namespace zu {

// The full operators: every pair of kinds.
PyResult<PyValue> py_add_general(const PyValue& x, const PyValue& y);
PyResult<PyValue> py_sub_general(const PyValue& x, const PyValue& y);
PyResult<PyValue> py_mul_general(const PyValue& x, const PyValue& y);
PyResult<PyValue> py_truediv_general(const PyValue& x, const PyValue& y);

// A Bool, Int or BigInt as a big integer (the caller has checked the kind).
BigInt integer_as_bigint(const PyValue& v);

// x / y of two complex doubles by Smith's method; a zero divisor fails with ZeroDivision, a NaN
// part of the divisor gives NaN in both parts.
PyResult<std::complex<double>> complex_divide(std::complex<double> x, std::complex<double> y);

// Repetition results are refused beyond this many characters or items.
inline constexpr int64_t kMaxRepeatSize = int64_t(1) << 28;

// The same rules as the general operators for the commonest operands, done inline: two Ints
// (the small-integer step when it does not overflow), and Ints and Floats of which at least one
// is a Float (the float step; for / also two Ints, with a non-zero divisor). Neither layer takes
// such operands, so skipping the hooks changes nothing. The step is charged first.

// An Int or Float read as value_to_f64 reads it; false for every other kind.
inline bool plain_number(const PyValue& v, double& d) {
  if (v.is(Kind::Float)) {
    d = v.as_float();
    return true;
  }
  if (v.is(Kind::Int)) {
    d = double(v.as_int());
    return true;
  }
  return false;
}

inline PyResult<PyValue> py_add(const PyValue& x, const PyValue& y) {
  double a, b;
  int64_t r;
  if (x.is(Kind::Int) && y.is(Kind::Int)) {
    if (!__builtin_add_overflow(x.as_int(), y.as_int(), &r)) {
      if (!charge_work_ok()) return work_limit_exceeded();
      return PyValue::integer(r);
    }
  } else if (plain_number(x, a) && plain_number(y, b)) {
    if (!charge_work_ok()) return work_limit_exceeded();
    return PyValue::flt(a + b);
  }
  return py_add_general(x, y);
}

inline PyResult<PyValue> py_sub(const PyValue& x, const PyValue& y) {
  double a, b;
  int64_t r;
  if (x.is(Kind::Int) && y.is(Kind::Int)) {
    if (!__builtin_sub_overflow(x.as_int(), y.as_int(), &r)) {
      if (!charge_work_ok()) return work_limit_exceeded();
      return PyValue::integer(r);
    }
  } else if (plain_number(x, a) && plain_number(y, b)) {
    if (!charge_work_ok()) return work_limit_exceeded();
    return PyValue::flt(a - b);
  }
  return py_sub_general(x, y);
}

inline PyResult<PyValue> py_mul(const PyValue& x, const PyValue& y) {
  double a, b;
  int64_t r;
  if (x.is(Kind::Int) && y.is(Kind::Int)) {
    if (!__builtin_mul_overflow(x.as_int(), y.as_int(), &r)) {
      if (!charge_work_ok()) return work_limit_exceeded();
      return PyValue::integer(r);
    }
  } else if (plain_number(x, a) && plain_number(y, b)) {
    if (!charge_work_ok()) return work_limit_exceeded();
    return PyValue::flt(a * b);
  }
  return py_mul_general(x, y);
}

// Two Ints divide as doubles too; a zero divisor takes the general operator.
inline PyResult<PyValue> py_truediv(const PyValue& x, const PyValue& y) {
  double a, b;
  if (plain_number(x, a) && plain_number(y, b) && b != 0.0) {
    if (!charge_work_ok()) return work_limit_exceeded();
    return PyValue::flt(a / b);
  }
  return py_truediv_general(x, y);
}

// -x; charges nothing and calls no hook beyond the layers' own negations.
PyResult<PyValue> py_neg(const PyValue& x);

}  // namespace zu
