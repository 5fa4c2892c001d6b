/*
 * Runs the full form of the four binary operators and unary minus, for operand pairs the inline
 * operators in the header pass on. Each binary operator is a ladder: charge_and_offer comes first,
 * then helpers test the pair and the first that matches settles the result or error. The pair
 * helpers return an empty optional when their step does not apply, so control falls to the next
 * rung and ends at unsupported_operand. A Fraction with a Float climbs the ladder a second time as
 * two Floats. No operand is modified; results are built from copies or fresh values.
 */
#include "runtime/py_arith.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "base/unicode.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_compare.h"

namespace zu {

namespace {

// Selects the arithmetic inside the shared step helpers, so that one helper serves several
// operators.
enum class Op { Add, Sub, Mul, Div };

// Gives the spelling that the layer hooks and the unsupported-operand error receive; the final
// return is reached only by a value outside the enum.
const char* op_text(Op op) {
  switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
  }
  return "?";
}


// Beyond this many significant bits a big-integer product is refused.
constexpr uint64_t kMaxProductBits = uint64_t(1) << 22;

// ---- the operand pairs each step takes; a step that does not apply gives nothing ----

struct BigPair {
  // Owned copies, so big_int_result can take the pair by value without touching the operands.
  BigInt a, b;
};
std::optional<BigPair> integer_pair(const PyValue& x, const PyValue& y) {
  // At least one side must be a BigInt. Two small integers therefore give nothing here, which is
  // why a division of two Ints reaches the float step instead.
  if (!is_integer_kind(x) || !is_integer_kind(y) || !(x.is(Kind::BigInt) || y.is(Kind::BigInt))) return std::nullopt;
  return BigPair{integer_as_bigint(x), integer_as_bigint(y)};
}

struct ComplexPair {
  std::complex<double> a, b;
};
std::optional<ComplexPair> complex_pair(const PyValue& x, const PyValue& y) {
  // One Complex operand is enough to pull the other into complex arithmetic. If the other does not
  // convert, the result is empty rather than an error, and the later steps still get their turn.
  if (!x.is(Kind::Complex) && !y.is(Kind::Complex)) return std::nullopt;
  auto a = value_to_complex(x);
  if (!a) return std::nullopt;
  auto b = value_to_complex(y);
  if (!b) return std::nullopt;
  return ComplexPair{*a, *b};
}

struct RationalPair {
  BigRational a, b;
};
std::optional<RationalPair> rational_pair(const PyValue& x, const PyValue& y) {
  // The kind checks must come before the dereferences below, which assume that both conversions
  // yield a value.
  if (!(x.is(Kind::Fraction) || y.is(Kind::Fraction)) || !is_rational_kind(x) || !is_rational_kind(y)) return std::nullopt;
  return RationalPair{*value_to_rational(x), *value_to_rational(y)};
}

// Kept apart from rational_pair because this mix is computed in doubles, not exactly.
bool fraction_with_float(const PyValue& x, const PyValue& y) {
  return (x.is(Kind::Fraction) && y.is(Kind::Float)) || (x.is(Kind::Float) && y.is(Kind::Fraction));
}

// The operator applied again, from its first step, to both operands as Floats.
PyResult<PyValue> again_as_floats(Op op, const PyValue& x, const PyValue& y) {
  // The left operand is converted first, so its failure is the one reported if both fail.
  // Re-entering the general operator charges a second work step and offers the Floats to the
  // layers; it cannot come back here, since neither operand is a Fraction any more.
  ZU_TRY(double a, value_to_f64(x));
  ZU_TRY(double b, value_to_f64(y));
  const PyValue fa = PyValue::flt(a), fb = PyValue::flt(b);
  switch (op) {
    case Op::Add: return py_add_general(fa, fb);
    case Op::Sub: return py_sub_general(fa, fb);
    case Op::Mul: return py_mul_general(fa, fb);
    case Op::Div: return py_truediv_general(fa, fb);
  }
  return unsupported_operand(op_text(op));
}

// ---- the steps ----

PyValue small_int_result(Op op, int64_t a, int64_t b) {
  // Exact in 128 bits; only a result outside 64 bits leaves the machine words.
  __int128 r;
  // Div is never passed in, so default stands for Mul. The widest product, INT64_MIN times
  // INT64_MIN, is 2^126 and still fits.
  switch (op) {
    case Op::Add: r = __int128(a) + b; break;
    case Op::Sub: r = __int128(a) - b; break;
    default: r = __int128(a) * b; break;
  }
  // For example, INT64_MAX + 1 gives 9223372036854775808, which fails this test and continues as a
  // big integer.
  if (r >= INT64_MIN && r <= INT64_MAX) return PyValue::integer(int64_t(r));
  return normalise_bigint(bigint_from_i128(r));
}

// Add, Sub and Mul fall out of the switch to the shared normalisation at the end, because the
// result of two big operands may be small again; Div returns a Float directly.
PyResult<PyValue> big_int_result(Op op, BigPair p) {
  BigInt r;
  switch (op) {
    case Op::Add: mpz_add(r.get(), p.a.get(), p.b.get()); break;
    case Op::Sub: mpz_sub(r.get(), p.a.get(), p.b.get()); break;
    case Op::Mul: {
      // The product has bits(a) + bits(b) or one fewer bits; decide before computing where we can.
      const uint64_t bits = p.a.bit_length() + p.b.bit_length();
      // The limit is 4194304 bits. A sum of 4194306 means a product of at least 4194305 bits, so
      // it is refused unseen; a sum of 4194305 may still give exactly 4194304, so that case is
      // multiplied and measured afterwards.
      if (bits > kMaxProductBits + 1) return unsupported_error("an integer beyond 64 bits");
      mpz_mul(r.get(), p.a.get(), p.b.get());
      if (r.bit_length() > kMaxProductBits) return unsupported_error("an integer beyond 64 bits");
      break;
    }
    case Op::Div: {
      // Must precede the BigRational below, which takes this value as its denominator.
      if (p.b.sign() == 0) return zero_division_error();
      // The quotient is formed as a rational and turned into a double once, instead of converting
      // each operand first. Operands far beyond the double range can thus still give a finite
      // result, as 10^400 / 10^399 gives 10; only an infinite quotient is an overflow.
      double d = rational_to_f64_rounded(BigRational(p.a, p.b));
      if (std::isinf(d)) return overflow_error();
      return PyValue::flt(d);
    }
  }
  return normalise_bigint(std::move(r));
}

PyResult<PyValue> complex_result(Op op, ComplexPair p) {
  // The left operand is a + bi and the right is c + di. For (1+2i)*(3+4i) the product below gives
  // 3 - 8 = -5 and 6 + 4 = 10.
  const double a = p.a.real(), b = p.a.imag(), c = p.b.real(), d = p.b.imag();
  switch (op) {
    case Op::Add: return PyValue::complex(a + c, b + d);
    case Op::Sub: return PyValue::complex(a - c, b - d);
    // Written out: std::complex's operator* treats infinities specially, which this rule does not.
    case Op::Mul: return PyValue::complex(a * c - b * d, b * c + a * d);
    case Op::Div: {
      ZU_TRY(std::complex<double> q, complex_divide(p.a, p.b));
      return PyValue::complex(q.real(), q.imag());
    }
  }
  return unsupported_operand(op_text(op));
}

PyResult<PyValue> fraction_result(Op op, RationalPair p) {
  BigRational r;
  switch (op) {
    case Op::Add: mpq_add(r.get(), p.a.get(), p.b.get()); break;
    case Op::Sub: mpq_sub(r.get(), p.a.get(), p.b.get()); break;
    case Op::Mul: mpq_mul(r.get(), p.a.get(), p.b.get()); break;
    case Op::Div:
      // GMP raises a division-by-zero trap in mpq_div, so the zero divisor has to be turned into
      // an ordinary error first.
      if (p.b.sign() == 0) return zero_division_error();
      mpq_div(r.get(), p.a.get(), p.b.get());
      break;
  }
  return make_fraction_value(std::move(r));
}

PyResult<PyValue> float_result(Op op, const PyValue& x, const PyValue& y) {
  if (op == Op::Div) {
    // The divisor is read and tested before the dividend is converted, so a zero divisor is
    // reported even when the dividend would fail to convert. The comparison also catches -0.0.
    ZU_TRY(double b, value_to_f64(y));
    if (b == 0.0) return zero_division_error();
    ZU_TRY(double a, value_to_f64(x));
    return PyValue::flt(a / b);
  }
  ZU_TRY(double a, value_to_f64(x));
  ZU_TRY(double b, value_to_f64(y));
  switch (op) {
    case Op::Add: return PyValue::flt(a + b);
    case Op::Sub: return PyValue::flt(a - b);
    default: return PyValue::flt(a * b);
  }
}

// Joins two operands of the same kind only; a List with a Tuple gives nothing and ends as an
// unsupported operand.
std::optional<PyValue> concatenation(const PyValue& x, const PyValue& y) {
  if (x.is(Kind::Str) && y.is(Kind::Str)) {
    std::string s;
    s.reserve(x.str_view().size() + y.str_view().size());
    s += x.str_view();
    s += y.str_view();
    return make_str_value(std::move(s));
  }
  if (x.is(Kind::List) && y.is(Kind::List)) {
    std::vector<PyValue> items = sequence_items(x);
    std::vector<PyValue> more = sequence_items(y);
    items.insert(items.end(), more.begin(), more.end());
    return make_list_value(std::move(items));
  }
  if (x.is(Kind::Tuple) && y.is(Kind::Tuple)) {
    // A copy, so x stays unchanged and, when x and y are the same tuple, the insertion below does
    // not disturb the range it reads from.
    std::vector<PyValue> items = x.as_tuple()->items;
    const auto& more = y.as_tuple()->items;
    items.insert(items.end(), more.begin(), more.end());
    return make_tuple_value(std::move(items));
  }
  return std::nullopt;
}

bool is_list_or_set(const PyValue& v) { return v.is(Kind::List) || v.is(Kind::Set); }

// The result is a Set even for two Lists: [3, 3, 1] - [1] keeps 3 and 3, then collapses them to a
// single 3. Items are matched with py_eq in a nested scan, so the cost grows with the product of
// the two sizes.
PyValue set_difference(const PyValue& x, const PyValue& y) {
  std::vector<PyValue> left = sequence_items(x);
  const std::vector<PyValue> right = sequence_items(y);
  std::vector<PyValue> kept;
  for (auto& item : left) {
    bool removed = false;
    for (const auto& r : right) {
      if (py_eq(item, r)) {
        removed = true;
        break;
      }
    }
    if (!removed) kept.push_back(std::move(item));
  }
  // The unchecked constructor relies on unique_values having removed the duplicates.
  return make_set_value_unchecked(unique_values(std::move(kept)));
}

// Text or list repetition: a Str or List with an Int count on either side; nothing otherwise.
std::optional<PyResult<PyValue>> repetition(const PyValue& x, const PyValue& y, Kind kind) {
  const PyValue* seq = nullptr;
  int64_t count = 0;
  if (x.is(kind) && y.is(Kind::Int)) {
    seq = &x;
    count = y.as_int();
  } else if (x.is(Kind::Int) && y.is(kind)) {
    seq = &y;
    count = x.as_int();
  } else {
    return std::nullopt;
  }
  // A negative count acts as zero, which also makes the unsigned casts below valid.
  if (count < 0) count = 0;
  if (kind == Kind::Str) {
    std::string_view s = seq->str_view();
    const size_t chars = char_count(s);
    // Dividing the limit avoids overflow in chars * count. With 3 characters the largest count let
    // through is 268435456 / 3 = 89478485. The limit counts characters, while the buffer below is
    // sized in bytes.
    if (chars != 0 && uint64_t(count) > uint64_t(kMaxRepeatSize) / chars)
      return PyResult<PyValue>(value_error("a text beyond 268435456 characters"));
    // A zero count must leave here: total would be 0, and total - out.size() further down would
    // wrap around.
    if (s.empty() || count == 0) return PyResult<PyValue>(make_str_value(std::string()));
    const size_t total = s.size() * size_t(count);
    std::string out;
    out.reserve(total);
    out += s;
    while (out.size() * 2 <= total) out.append(out.data(), out.size());  // doubling
    // Fills the rest from the front of the buffer, which lines up because its length is a whole
    // number of copies. For "ab" times 5, total is 10: the size goes 2, 4, 8, and then 2 more
    // bytes are added.
    out.append(out.data(), total - out.size());
    return PyResult<PyValue>(make_str_value(std::move(out)));
  }
  const std::vector<PyValue> items = sequence_items(*seq);
  if (!items.empty() && uint64_t(count) > uint64_t(kMaxRepeatSize) / items.size())
    return PyResult<PyValue>(value_error("a list beyond 268435456 items"));
  std::vector<PyValue> out;
  // An empty list skipped the size check, so count may be huge here; returning now avoids looping
  // that many times for nothing.
  if (items.empty()) return PyResult<PyValue>(make_list_value(std::move(out)));
  out.reserve(items.size() * size_t(count));
  for (int64_t i = 0; i < count; ++i) out.insert(out.end(), items.begin(), items.end());
  return PyResult<PyValue>(make_list_value(std::move(out)));
}

// Steps 1 to 3 shared by the four operators: the work step and the two layers' hooks.
std::optional<PyResult<PyValue>> charge_and_offer(Op op, const PyValue& x, const PyValue& y) {
  // A filled result ends the operator whether it holds a value or an error, so a failed charge
  // stops it before either layer sees the operands.
  PyStatus charged = charge_work();
  if (!charged.ok()) return PyResult<PyValue>(std::move(charged).error());
  if (auto r = mp_binop(x, y, op_text(op))) return r;
  if (auto r = sym_binop(x, y, op_text(op))) return r;
  return std::nullopt;
}

}  // namespace

BigInt integer_as_bigint(const PyValue& v) {
  if (v.is(Kind::BigInt)) return v.as_bigint();
  return BigInt(v.small_int());
}

PyResult<std::complex<double>> complex_divide(std::complex<double> x, std::complex<double> y) {
  const double a = x.real(), b = x.imag(), c = y.real(), d = y.imag();
  // Dividing by the larger part keeps the ratio r within -1 to 1 and avoids squaring c and d,
  // which could overflow. If c is zero here then d is zero too, so this one test covers the zero
  // divisor.
  if (std::fabs(c) >= std::fabs(d)) {
    if (c == 0.0) return zero_division_error();
    const double r = d / c;
    const double t = c + d * r;
    return std::complex<double>((a + b * r) / t, (b - a * r) / t);
  }
  // For (1+2i)/(3+4i), r = 0.75 and t = 6.25, giving 2.75/6.25 = 0.44 and 0.5/6.25 = 0.08.
  if (std::fabs(d) >= std::fabs(c)) {
    const double r = c / d;
    const double t = c * r + d;
    return std::complex<double>((a * r + b) / t, (b * r - a) / t);
  }
  // Both comparisons are false only when c or d is NaN.
  const double nan = std::nan("");
  return std::complex<double>(nan, nan);
}

PyResult<PyValue> py_add_general(const PyValue& x, const PyValue& y) {
  if (auto r = charge_and_offer(Op::Add, x, y)) return std::move(*r);
  if (x.is_small_int() && y.is_small_int()) return small_int_result(Op::Add, x.small_int(), y.small_int());
  // The exact integer steps come before the float step, so big integers are not rounded to
  // doubles.
  if (auto p = integer_pair(x, y)) return big_int_result(Op::Add, std::move(*p));
  if (auto p = complex_pair(x, y)) return complex_result(Op::Add, *p);
  if (auto p = rational_pair(x, y)) return fraction_result(Op::Add, std::move(*p));
  if (fraction_with_float(x, y)) return again_as_floats(Op::Add, x, y);
  if (is_float_operand(x) && is_float_operand(y)) return float_result(Op::Add, x, y);
  if (auto r = concatenation(x, y)) return std::move(*r);
  return unsupported_operand("+");
}

PyResult<PyValue> py_sub_general(const PyValue& x, const PyValue& y) {
  if (auto r = charge_and_offer(Op::Sub, x, y)) return std::move(*r);
  // Comes straight after the hooks, and a List may be mixed with a Set on either side.
  if (is_list_or_set(x) && is_list_or_set(y)) return set_difference(x, y);
  if (x.is_small_int() && y.is_small_int()) return small_int_result(Op::Sub, x.small_int(), y.small_int());
  if (auto p = integer_pair(x, y)) return big_int_result(Op::Sub, std::move(*p));
  if (auto p = complex_pair(x, y)) return complex_result(Op::Sub, *p);
  if (auto p = rational_pair(x, y)) return fraction_result(Op::Sub, std::move(*p));
  if (fraction_with_float(x, y)) return again_as_floats(Op::Sub, x, y);
  if (is_float_operand(x) && is_float_operand(y)) return float_result(Op::Sub, x, y);
  return unsupported_operand("-");
}

PyResult<PyValue> py_mul_general(const PyValue& x, const PyValue& y) {
  if (auto r = charge_and_offer(Op::Mul, x, y)) return std::move(*r);
  if (x.is_small_int() && y.is_small_int()) return small_int_result(Op::Mul, x.small_int(), y.small_int());
  if (auto p = integer_pair(x, y)) return big_int_result(Op::Mul, std::move(*p));
  if (auto p = complex_pair(x, y)) return complex_result(Op::Mul, *p);
  if (auto p = rational_pair(x, y)) return fraction_result(Op::Mul, std::move(*p));
  if (fraction_with_float(x, y)) return again_as_floats(Op::Mul, x, y);
  // An oversized repetition comes back as a filled optional holding the error, so it is returned
  // here and not passed to the next step.
  if (auto r = repetition(x, y, Kind::Str)) return std::move(*r);
  if (auto r = repetition(x, y, Kind::List)) return std::move(*r);
  if (is_float_operand(x) && is_float_operand(y)) return float_result(Op::Mul, x, y);
  return unsupported_operand("*");
}

PyResult<PyValue> py_truediv_general(const PyValue& x, const PyValue& y) {
  if (auto r = charge_and_offer(Op::Div, x, y)) return std::move(*r);
  if (auto p = complex_pair(x, y)) return complex_result(Op::Div, *p);
  if (auto p = rational_pair(x, y)) return fraction_result(Op::Div, std::move(*p));
  if (fraction_with_float(x, y)) return again_as_floats(Op::Div, x, y);
  // There is no small-integer step in this operator: an exact quotient is sought only when a
  // BigInt is involved, and two Ints divide as doubles below.
  if (auto p = integer_pair(x, y)) return big_int_result(Op::Div, std::move(*p));
  if (is_float_operand(x) && is_float_operand(y)) return float_result(Op::Div, x, y);
  return unsupported_operand("/");
}

PyResult<PyValue> py_neg(const PyValue& x) {
  switch (x.kind()) {
    // Negating a Bool gives an Int, so True becomes -1 and False becomes 0.
    case Kind::Bool: return PyValue::integer(-int64_t(x.as_bool()));
    case Kind::Int:
      // The positive counterpart, 9223372036854775808, does not fit in int64_t, and negating in
      // place would be signed overflow, so this one value is negated as a big integer.
      if (x.as_int() == INT64_MIN) {
        BigInt v(INT64_MIN);
        mpz_neg(v.get(), v.get());
        return normalise_bigint(std::move(v));
      }
      return PyValue::integer(-x.as_int());
    case Kind::BigInt: {
      BigInt v;
      mpz_neg(v.get(), x.as_bigint().get());
      // Negating 9223372036854775808 gives INT64_MIN, which fits 64 bits again, hence the
      // normalisation.
      return normalise_bigint(std::move(v));
    }
    case Kind::Float: return PyValue::flt(-x.as_float());
    case Kind::Complex: return PyValue::complex(-x.re(), -x.im());
    case Kind::Fraction: {
      BigRational q;
      mpq_neg(q.get(), x.as_fraction().get());
      return make_fraction_value(std::move(q));
    }
    case Kind::Expr: return sym_neg(value_clone(x));
    case Kind::Poly: return poly_neg(x);
    case Kind::Mpf: return mpf_neg(x);
    default: return unsupported_operand("unary -");
  }
}

}  // namespace zu
