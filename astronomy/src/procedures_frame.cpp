// The frame of the compute functions: the procedure table's lookup and defaults, the positivity
// test, the rounding of outputs to 12 significant digits, and Python's chained range tests.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "procedure_frame.h"
#include "runtime/num.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_methods.h"
#include "runtime/pyfmt.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

// ---------------------------------------------------------------------------------------------
// The table

std::array<std::span<const ProcRow>, 4> procedure_families() {
  return {stellar_rows(), positional_rows(), orbital_rows(), cosmology_plasma_rows()};
}

const ProcRow* find_procedure_row(std::string_view key) {
  for (std::span<const ProcRow> family : procedure_families())
    for (const ProcRow& row : family)
      if (row.key == key) return &row;
  return nullptr;
}

PyResult<PyValue> default_inclination() { return py_truediv(lit(kPi), lit(2)); }

PyResult<PyValue> default_value(Default fallback) {
  switch (fallback) {
    case Default::Float0: return lit(0.0);
    case Default::Int0: return lit(0);
    case Default::Electron: return make_str_value("electron");
    case Default::RightAngle: return default_inclination();
    case Default::None:
    case Default::Required: break;
  }
  return PyValue::none();
}

// ---------------------------------------------------------------------------------------------
// Frame

PyResult<std::vector<PyValue>> unpack_pair(const PyValue& item) {
  ZU_TRY(std::vector<PyValue> parts, collect_iterable(item));
  if (parts.size() != 2) return value_error("unpack");
  return parts;
}

PyStatus require_positive(std::string_view label, std::span<const PyValue> values) {
  for (const PyValue& v : values) {
    // A Float, as nearly every input: isfinite without the lookup by name.
    bool finite = false;
    if (v.is(Kind::Float)) {
      finite = std::isfinite(v.as_float());
    } else {
      ZU_TRY(PyValue is_finite, math_call("isfinite", v));
      finite = py_truth(is_finite);
    }
    bool positive = false;
    if (finite) {
      ZU_TRY(positive, py_lt(lit(0), v));
    }
    if (!positive) return value_error(std::string(label) + " must be a positive number");
  }
  return {};
}

namespace {

// One output value as the answer keeps it: numbers to 12 significant digits, read back from
// their text so that the kept double is the one that text denotes.
PyResult<PyValue> rounded_output(const PyValue& v) {
  // A Float, as every procedure's outputs but a few are: the same tests without the lookups.
  if (v.is(Kind::Float)) {
    const double x = v.as_float();
    if (x == 0.0) return lit(0.0);
    if (!std::isfinite(x)) return v;
    return py_add(lit(round_significant(x, 12)), lit(0.0));
  }
  if (v.is(Kind::Bool) || v.is(Kind::Str) || v.is(Kind::Int) || v.is(Kind::BigInt)) return v;
  if (py_eq(v, lit(0))) return lit(0.0);
  ZU_TRY(PyValue finite, math_call("isfinite", v));
  if (!py_truth(finite)) return v;
  ZU_TRY(std::string text, py_format(v, ".12g"));
  ZU_TRY(PyValue read, py_float(make_str_value(std::move(text))));
  return py_add(read, lit(0.0));
}

}  // namespace

PyResult<PyValue> finish_outputs(const PyValue& outputs) {
  ZU_TRY(PyValue items, py_call_method(outputs, "items", {}));
  ZU_TRY(ValueIter iter, py_iter(items));
  std::vector<std::pair<PyValue, PyValue>> kept;
  while (std::optional<PyValue> item = py_next(iter)) {
    ZU_TRY(std::vector<PyValue> pair, unpack_pair(*item));
    ZU_TRY(PyValue value, rounded_output(pair[1]));
    kept.emplace_back(std::move(pair[0]), std::move(value));
  }
  return make_dict_value(std::move(kept));
}

PyResult<PyValue> outputs_dict(std::initializer_list<std::pair<std::string_view, PyValue>> outputs) {
  std::vector<std::pair<PyValue, PyValue>> kept;
  kept.reserve(outputs.size());
  for (const auto& [name, value] : outputs) {
    ZU_TRY(PyValue rounded, rounded_output(value));
    kept.emplace_back(make_str_value(name), std::move(rounded));
  }
  return make_dict_value(std::move(kept));
}

PyResult<bool> strictly_between(const PyValue& lo, const PyValue& x, const PyValue& hi) {
  ZU_TRY(bool above, py_lt(lo, x));
  if (!above) return false;
  return py_lt(x, hi);
}

PyResult<bool> within(const PyValue& lo, const PyValue& x, const PyValue& hi) {
  ZU_TRY(bool above, py_le(lo, x));
  if (!above) return false;
  return py_le(x, hi);
}

}  // namespace astronomy
