/*
 * Orders and compares runtime values, and reads them as doubles, complex numbers, exact rationals
 * or item vectors. order_values and py_eq try their routes in a fixed order: special kinds such as
 * Mpf and Expr come first, then exact rationals, and plain doubles last. The two work together on
 * sequences, where py_eq finds the first differing pair and order_values ranks it. Where
 * order_values fails, on a NaN or on kinds without an order, py_eq answers false. Mutable
 * containers are read under ReadBorrow guards, and no state is kept between calls.
 */
#include "runtime/py_compare.h"

#include <cmath>
#include <string_view>

#include "base/unicode.h"
#include "runtime/layer_hooks.h"

namespace zu {

namespace {

// mpq_cmp and string_view::compare promise only the sign of their result, so the sign is tested
// and the number is not cast.
Ordering ordering_of(int c) { return c < 0 ? Ordering::Less : c > 0 ? Ordering::Greater : Ordering::Equal; }

// Two values of which neither is less count as Equal, which a NaN would also satisfy, so callers
// must rule out NaN first.
template <class T>
Ordering compare_plain(T a, T b) { return a < b ? Ordering::Less : b < a ? Ordering::Greater : Ordering::Equal; }

bool is_exact_kind(const PyValue& v) { return v.is(Kind::BigInt) || v.is(Kind::Fraction); }

bool is_real_number(const PyValue& v) {
  return v.is_small_int() || v.is(Kind::BigInt) || v.is(Kind::Float);
}

PyResult<Ordering> order_doubles(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return unsupported_error("nan");
  return compare_plain(a, b);
}

// The first unequal pair decides, and its error, if it has none of the three orders, becomes the
// result. With no such pair the shorter side is less: [1, 2] against [1, 2, 0] compares 2 with 3
// and gives Less.
PyResult<Ordering> order_sequences(const std::vector<PyValue>& a, const std::vector<PyValue>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (!py_eq(a[i], b[i])) return order_values(a[i], b[i]);
  return compare_plain(a.size(), b.size());
}

// An exact rational for one side of order_exact: nothing for NaN (unordered).
PyResult<std::optional<BigRational>> exact_side(const PyValue& v) {
  // order_exact has already dealt with infinities, so a float that is not NaN is finite here and
  // has an exact rational value.
  if (v.is(Kind::Float)) {
    if (std::isnan(v.as_float())) return std::optional<BigRational>();
    return std::optional<BigRational>(rational_from_f64(v.as_float()));
  }
  std::optional<BigRational> q = value_to_rational(v);
  if (!q) return type_error("unsupported operand for <");
  return q;
}

// There is no identity shortcut: a list holding a NaN is not equal even to itself.
bool items_equal(const std::vector<PyValue>& a, const std::vector<PyValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!py_eq(a[i], b[i])) return false;
  return true;
}

bool contains_eq(const std::vector<PyValue>& items, const PyValue& v) {
  for (const auto& item : items)
    if (py_eq(item, v)) return true;
  return false;
}

bool lists_equal(const PyValue& x, const PyValue& y) {
  ReadBorrow<SharedList> rx(x.as_list());
  ReadBorrow<SharedList> ry(y.as_list());
  return items_equal(rx.items(), ry.items());
}

// Order does not matter. Equal sizes plus inclusion one way are enough because the items of a set
// are pairwise unequal; with repeats allowed, the reverse direction would need a check too.
bool sets_equal(const PyValue& x, const PyValue& y) {
  ReadBorrow<SharedList> rx(x.as_list());
  ReadBorrow<SharedList> ry(y.as_list());
  if (rx.items().size() != ry.items().size()) return false;
  for (const auto& item : rx.items())
    if (!contains_eq(ry.items(), item)) return false;
  return true;
}

// Pairs match in any order, but key and value must match in the same pair. The cost grows with the
// product of the two sizes.
bool dicts_equal(const PyValue& x, const PyValue& y) {
  ReadBorrow<SharedDict> rx(x.as_dict());
  ReadBorrow<SharedDict> ry(y.as_dict());
  if (rx.items().size() != ry.items().size()) return false;
  for (const auto& [key, value] : rx.items()) {
    bool found = false;
    for (const auto& [k2, v2] : ry.items()) {
      if (py_eq(key, k2) && py_eq(value, v2)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

PyResult<std::optional<Ordering>> order_exact(const PyValue& x, const PyValue& y) {
  // An infinity has no rational form, so it is settled before exact_side. The other side is then a
  // BigInt or Fraction, hence finite, and the sign of the infinity alone decides.
  if (y.is(Kind::Float) && std::isinf(y.as_float()))
    return std::optional<Ordering>(y.as_float() > 0 ? Ordering::Less : Ordering::Greater);
  if (x.is(Kind::Float) && std::isinf(x.as_float()))
    return std::optional<Ordering>(x.as_float() > 0 ? Ordering::Greater : Ordering::Less);
  ZU_TRY(std::optional<BigRational> a, exact_side(x));
  if (!a) return std::optional<Ordering>();
  ZU_TRY(std::optional<BigRational> b, exact_side(y));
  if (!b) return std::optional<Ordering>();
  // Nothing is rounded here: Fraction 1/10 against the float 0.1 gives Less, because that double
  // lies slightly above one tenth.
  return std::optional<Ordering>(ordering_of(mpq_cmp(a->get(), b->get())));
}

// The order of the tests matters, since each route relies on the earlier ones having taken their
// kinds. Bool counts as 0 or 1 through the small-integer route.
PyResult<Ordering> order_values(const PyValue& x, const PyValue& y) {
  if (x.is_small_int() && y.is_small_int()) return compare_plain(x.small_int(), y.small_int());
  if (x.is(Kind::Mpf) || y.is(Kind::Mpf)) {
    std::optional<int> c = mp_order(x, y);
    if (!c) return unsupported_error("nan or not a number");
    return ordering_of(*c);
  }
  // An Expr on either side skips both the exact route and the kind check. Both values are then
  // read as doubles, which rounds a Fraction and turns a Str into a type error.
  const bool has_expr = x.is(Kind::Expr) || y.is(Kind::Expr);
  if (!has_expr && (is_exact_kind(x) || is_exact_kind(y))) {
    ZU_TRY(std::optional<Ordering> o, order_exact(x, y));
    if (!o) return unsupported_error("nan");
    return *o;
  }
  if (!has_expr && !(is_real_number(x) && is_real_number(y))) {
    // Bytes are compared as unsigned values, which for UTF-8 gives the same order as comparing
    // code points.
    if (x.is(Kind::Str) && y.is(Kind::Str)) return ordering_of(x.str_view().compare(y.str_view()));
    // Both sides must be of the same kind, so a List against a Tuple is a type error.
    if ((x.is(Kind::List) && y.is(Kind::List)) || (x.is(Kind::Tuple) && y.is(Kind::Tuple))) {
      ZU_TRY(std::vector<PyValue> a, collect_iterable(x));
      ZU_TRY(std::vector<PyValue> b, collect_iterable(y));
      return order_sequences(a, b);
    }
    return type_error("'<' not supported");
  }
  ZU_TRY(double a, value_to_f64(x));
  ZU_TRY(double b, value_to_f64(y));
  return order_doubles(a, b);
}

// The kinds need not match: True equals 1, and a Fraction can equal a Float. A List never equals a
// Tuple, as that pair matches no route and reaches the final false.
bool py_eq(const PyValue& x, const PyValue& y) {
  if (x.is(Kind::None)) return y.is(Kind::None);
  if (x.is_small_int() && y.is_small_int()) return x.small_int() == y.small_int();
  const Kind kx = x.kind(), ky = y.kind();
  if (kx == Kind::Str && ky == Kind::Str) {
    // Differing extra() settles the answer as unequal and an identical shared() as equal; the
    // bytes are read only when neither does.
    if (x.extra() != y.extra()) return false;
    return x.shared() == y.shared() || x.str_view() == y.str_view();
  }
  if (kx == Kind::List && ky == Kind::List) return lists_equal(x, y);
  if (kx == Kind::Tuple && ky == Kind::Tuple) return items_equal(x.as_tuple()->items, y.as_tuple()->items);
  if (kx == Kind::Set && ky == Kind::Set) return sets_equal(x, y);
  if (kx == Kind::Poly || ky == Kind::Poly) return kx == ky && poly_equal(x, y);
  if (kx == Kind::Mpf || ky == Kind::Mpf) {
    std::optional<int> c = mp_order(x, y);
    return c && *c == 0;
  }
  if (kx == Kind::Expr || ky == Kind::Expr) {
    std::optional<PyValue> a = try_value_to_expr(x);
    if (!a) return false;
    std::optional<PyValue> b = try_value_to_expr(y);
    return b && expr_equal(*a, *b);
  }
  if (kx == Kind::Dict && ky == Kind::Dict) return dicts_equal(x, y);
  if (kx == Kind::Complex || ky == Kind::Complex) {
    std::optional<std::complex<double>> a = value_to_complex(x);
    std::optional<std::complex<double>> b = value_to_complex(y);
    // If either side has no complex form, control falls through; the exact route then fails on the
    // Complex and the answer is still false.
    if (a && b) return a->real() == b->real() && a->imag() == b->imag();
  }
  if (is_exact_kind(x) || is_exact_kind(y)) {
    auto o = order_exact(x, y);
    // A failure, such as a Fraction against a Str, and an empty result for NaN both count as
    // unequal.
    return o.ok() && o.value() == Ordering::Equal;
  }
  if (is_real_number(x) && is_real_number(y)) {
    // A failed read (a BigInt beyond the double range) counts as NaN, which equals nothing.
    auto a = value_to_f64(x);
    auto b = value_to_f64(y);
    return a.ok() && b.ok() && a.value() == b.value();
  }
  return false;
}

PyResult<double> value_to_f64_general(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return v.as_bool() ? 1.0 : 0.0;
    case Kind::Int: return double(v.as_int());
    case Kind::Float: return v.as_float();
    case Kind::BigInt: {
      double d = bigint_to_f64_top64(v.as_bigint());
      // A magnitude past the double range is reported as an overflow and never returned as an
      // infinity.
      if (std::isinf(d)) return overflow_error();
      return d;
    }
    case Kind::Fraction: return rational_to_f64_rounded(v.as_fraction());
    case Kind::Mpf: return mpf_to_f64(v);
    case Kind::Expr: {
      // The callback answers nothing to every query, so an expression that yields no number
      // without its help is a type error.
      std::optional<double> d = expr_to_f64(v, [](std::string_view) { return std::optional<double>(); });
      if (!d) return type_error("Cannot convert expression to float");
      return *d;
    }
    default: return type_error("a number is required");
  }
}

std::optional<std::complex<double>> value_to_complex(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Complex: return std::complex<double>(v.re(), v.im());
    case Kind::Bool:
    case Kind::Int:
    case Kind::BigInt:
    case Kind::Float:
    case Kind::Fraction:
    case Kind::Mpf:
    case Kind::Expr: {
      auto d = value_to_f64(v);
      // A failed read, such as a BigInt too large for a double, becomes nothing, so the reason is
      // lost to the caller.
      if (!d.ok()) return std::nullopt;
      return std::complex<double>(d.value(), 0.0);
    }
    default: return std::nullopt;
  }
}

std::optional<BigRational> value_to_rational(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int: return BigRational(v.small_int());
    case Kind::BigInt: return BigRational(v.as_bigint());
    case Kind::Fraction: return v.as_fraction();
    // Float is left out although it has an exact value; exact_side and float_to_fraction handle
    // it, along with NaN and infinity.
    default: return std::nullopt;
  }
}

PyResult<BigRational> float_to_fraction(double x) {
  if (std::isnan(x)) return value_error("cannot convert NaN to integer ratio");
  if (std::isinf(x)) return overflow_error();
  return rational_from_f64(x);
}

std::optional<std::pair<int64_t, int64_t>> integer_values(const PyValue& x, const PyValue& y) {
  if (!x.is_small_int() || !y.is_small_int()) return std::nullopt;
  return std::pair<int64_t, int64_t>(x.small_int(), y.small_int());
}

PyResult<std::vector<PyValue>> collect_iterable(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Str: {
      std::string_view s = v.str_view();
      std::vector<PyValue> out;
      for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        // This call advances i past one character and is the loop's only step: for "é" start is 0
        // and i becomes 2, so the slice takes both bytes.
        utf8_next(s, i);
        out.push_back(make_str_value(s.substr(start, i - start)));
      }
      return out;
    }
    case Kind::List:
    case Kind::Set:
    case Kind::Tuple: return sequence_items(v);
    case Kind::Dict: {
      ReadBorrow<SharedDict> r(v.as_dict());
      std::vector<PyValue> keys;
      keys.reserve(r.items().size());
      // The keys are copied under the guard, so the result stays valid if the dict changes later.
      for (const auto& kv : r.items()) keys.push_back(kv.first);
      return keys;
    }
    default: return type_error("object is not iterable");
  }
}

}  // namespace zu
