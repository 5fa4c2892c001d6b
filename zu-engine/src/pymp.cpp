// The mpmath module's entry and the glue between engine values and the module's double
// algorithms.
#include "pymp.h"

#include <cmath>
#include <string>

#include "py_compare.h"

namespace zu {

// ---- quadrature ---------------------------------------------------------------------------

PyResult<PyValue> mp_quad(const PyValue& f, const PyValue& points) {
  ZU_TRY(std::vector<PyValue> items, collect_iterable(points));
  std::vector<double> xs;
  xs.reserve(items.size());
  for (const PyValue& item : items) {
    ZU_TRY(double d, value_to_f64(item));
    xs.push_back(d);
  }
  // One Float argument per call; a Complex result is (re, im), any other number (value, 0).
  QuadIntegrand integrand = [&f](double x) -> PyResult<ComplexPair> {
    PyValue arg = PyValue::flt(x);
    PyResult<PyValue> r = py_call(f, std::span<const PyValue>(&arg, 1));
    if (!r.ok()) return std::move(r).error();
    const PyValue& v = r.value();
    if (v.is(Kind::Complex)) return ComplexPair{v.re(), v.im()};
    ZU_TRY(double d, value_to_f64(v));
    return ComplexPair{d, 0.0};
  };
  ZU_TRY(ComplexPair total, quad_points_f64(integrand, xs, mp_prec_get()));
  if (total.im == 0.0) return PyValue::flt(total.re);
  return PyValue::complex(total.re, total.im);
}

}  // namespace zu
