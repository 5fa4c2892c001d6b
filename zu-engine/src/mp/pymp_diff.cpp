// mpmath.diff: the first derivative of a function value with respect to the first coordinate of
// a point. A function made from an expression is differentiated exactly (symbolically above 53
// bits, by automatic differentiation in doubles at 53); any other callable numerically (Ridders'
// extrapolation in doubles, or a central difference at a raised working precision).
#include <cstdint>
#include <string>
#include <vector>

#include "mp/pymp.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "sym/pysym.h"
#include "sym/pysym_eval.h"

namespace zu {

namespace {

// The point of a derivative: the value as given, its coordinates (the items of a List or Tuple,
// else the value itself) and those coordinates as doubles.
struct DiffPoint {
  bool listed = false;
  std::vector<PyValue> items;
  std::vector<double> coords;
};

PyResult<DiffPoint> read_point(const PyValue& point) {
  DiffPoint p;
  p.listed = point.is(Kind::List) || point.is(Kind::Tuple);
  if (p.listed) {
    ZU_TRY(p.items, collect_iterable(point));
  } else {
    p.items.push_back(point);
  }
  F64Steps steps{p.items, 0, std::nullopt};
  while (std::optional<double> d = next_value_as_f64(steps)) p.coords.push_back(*d);
  if (steps.error) return std::move(*steps.error);
  return p;
}

// Differentiates the expression behind a lambdified f: orders[i] times in names[i].
PyResult<PyValue> diff_expression(RegisteredExpr registered, const DiffPoint& point,
                                  std::span<const uint32_t> orders) {
  if (!mp_is_extended()) {
    ZU_TRY(double d, sym_autodiff_f64(registered.expression, registered.names, point.coords, orders));
    return PyValue::flt(d);
  }
  Expr derivative = std::move(registered.expression);
  for (size_t i = 0; i < orders.size(); ++i)
    for (uint32_t k = 0; k < orders[i]; ++k) derivative = sym_diff(derivative, registered.names[i]);
  ZU_TRY(PyValue fn, sym_lambdify(derivative, registered.names));
  return py_call(fn, point.items);
}

// Puts the working precision back when the difference quotient is done, on every exit.
class PrecisionRestore {
 public:
  explicit PrecisionRestore(uint64_t bits) : bits_(bits) {}
  PrecisionRestore(const PrecisionRestore&) = delete;
  PrecisionRestore& operator=(const PrecisionRestore&) = delete;
  ~PrecisionRestore() { mp_prec_restore(bits_); }

 private:
  uint64_t bits_;
};

// (f(x0 + h) - f(x0 - h)) / (2 h) with h = 2^(-p-10), at the working precision.
PyResult<PyValue> difference_quotient(const PyValue& f, const PyValue& x0, uint64_t p) {
  // The step is made exactly as a big float: 2^(-p-10) leaves the range of doubles above 1064
  // bits, where a step of zero would make the quotient 0/0.
  BigFloat step = bf_from_i64(1, mp_prec_get());
  mpfr_div_2ui(step.get(), step.get(), (unsigned long)mp_add_bits(p, 10), MPFR_RNDN);
  const PyValue h = mpf_result(std::move(step));

  ZU_TRY(PyValue above, py_add(x0, h));
  ZU_TRY(PyValue f_above, py_call(f, std::span<const PyValue>(&above, 1)));
  ZU_TRY(PyValue below, py_sub(x0, h));
  ZU_TRY(PyValue f_below, py_call(f, std::span<const PyValue>(&below, 1)));
  ZU_TRY(PyValue rise, py_sub(f_above, f_below));
  ZU_TRY(PyValue run, py_mul(PyValue::integer(2), h));
  return py_truediv(rise, run);
}

// The difference quotient at 2p + 40 bits, rounded back to p bits.
PyResult<PyValue> central_difference(const PyValue& f, const PyValue& x0) {
  const uint64_t p = mp_prec_get();
  const uint64_t raised = mp_add_bits(p > UINT64_MAX / 2 ? UINT64_MAX : 2 * p, 40);
  const PyValue raised_value =
      raised <= uint64_t(INT64_MAX) ? PyValue::integer(int64_t(raised)) : PyValue::flt(double(raised));
  ZU_TRY(uint64_t previous, mp_prec_set(raised_value));
  ZU_TRY(PyValue quotient, [&] {
    const PrecisionRestore restore(previous);
    return difference_quotient(f, x0, p);
  }());
  ZU_TRY(PyValue zero, mp_mpf(PyValue::integer(0)));
  return py_add(quotient, zero);
}

}  // namespace

PyResult<PyValue> mp_diff(std::span<const PyValue> args) {
  if (args.size() < 2) return type_error("diff() needs a point");
  const PyValue& f = args[0];
  ZU_TRY(DiffPoint point, read_point(args[1]));
  // An empty point has no first coordinate to differentiate by.
  if (point.coords.empty()) return type_error("diff() needs a point");
  std::vector<uint32_t> orders(point.coords.size(), 0);
  orders[0] = 1;

  if (std::optional<RegisteredExpr> registered = sym_registry_find(f)) {
    if (registered->names.size() == point.coords.size()) return diff_expression(std::move(*registered), point, orders);
  }
  if (point.coords.size() > 1) return unsupported_error("mpmath.diff of higher order of a function with no expression");
  if (mp_is_extended()) return central_difference(f, point.items.front());
  ZU_TRY(double d, ridders_diff(f, point.coords.front()));
  return PyValue::flt(d);
}

}  // namespace zu
