// The native solver of the astronomy model: the dispatcher over the procedure table and the
// result check by recomputation with its diagnostics.
#include "procedures.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "pack/engine.h"
#include "runtime/num.h"
#include "runtime/py_arith.h"
#include "runtime/py_boundary.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_methods.h"
#include "runtime/py_text.h"

namespace astronomy {

using namespace zu;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest residual at which the engine still shows an answer; above it the check reports.
constexpr double kResidualLimit = 1e-9;

// ZU_DEBUG counts as set whatever its value, the empty text included; it is read afresh each time.
bool debug_enabled() { return std::getenv("ZU_DEBUG") != nullptr; }

void debug_line(const std::string& text) {
  std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dispatcher

NativeOutcome solve_procedure(std::string_view key, const InputMap& inputs) {
  const ProcRow* row = find_procedure_row(key);
  if (row == nullptr || row->compute == nullptr) return NativeNone{};
  return run_procedure(*row, inputs);
}

NativeOutcome run_procedure(const ProcRow& row, const InputMap& inputs) {
  std::array<PyValue, kMaxParams> args;
  for (size_t i = 0; i < row.param_count; ++i) {
    const Param& param = row.params[i];
    if (const CoercedInput* given = inputs.find(param.symbol)) {
      args[i] = input_to_value(*given);
    } else if (param.fallback == Default::Required) {
      return NativeNone{};
    } else {
      PyResult<PyValue> fallback = default_value(param.fallback);
      if (!fallback.ok()) return NativeNone{};
      args[i] = std::move(fallback).value();
    }
  }
  PyResult<PyValue> first = row.compute(std::span<PyValue>(args.data(), row.param_count));
  return check_procedure(row, std::move(first), inputs);
}

// ---------------------------------------------------------------------------------------------
// Check

namespace {

// Whether every number in an output value is finite as a double, the form the answer shows.
bool finite_output(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Float: return std::isfinite(v.as_float());
    case Kind::Complex: return std::isfinite(v.re()) && std::isfinite(v.im());
    case Kind::BigInt:
    case Kind::Fraction:
    case Kind::Mpf: {
      PyResult<double> x = value_to_f64(v);
      return x.ok() && std::isfinite(x.value());
    }
    case Kind::List:
    case Kind::Set: {
      ReadBorrow<SharedList> items(v.as_list());
      return std::all_of(items.items().begin(), items.items().end(), finite_output);
    }
    case Kind::Tuple: return std::all_of(v.as_tuple()->items.begin(), v.as_tuple()->items.end(), finite_output);
    case Kind::Dict: {
      ReadBorrow<SharedDict> items(v.as_dict());
      return std::all_of(items.items().begin(), items.items().end(),
                         [](const auto& item) { return finite_output(item.second); });
    }
    default: return true;
  }
}

std::vector<SolvedOutput> output_list(const PyValue& result) {
  std::vector<SolvedOutput> out;
  ReadBorrow<SharedDict> items(result.as_dict());
  out.reserve(items.items().size());
  for (const auto& [name, value] : items.items()) out.push_back({py_str(name), value_to_json(value)});
  return out;
}

// The procedure once more, its arguments read back from the request's inputs: a required one as
// a subscript of the dict of the inputs reads it, an optional one as get(name, default) does,
// the default made first whether it is used or not (making one may charge a step). The dict is
// not built: reading it back gives the inputs' own values, and a missing name a Key error.
PyResult<PyValue> compute_again(const ProcRow& row, const InputMap& inputs) {
  std::array<PyValue, kMaxParams> args;
  for (size_t i = 0; i < row.param_count; ++i) {
    const Param& param = row.params[i];
    const CoercedInput* given = inputs.find(param.symbol);
    if (param.fallback == Default::Required) {
      if (given == nullptr) return key_error(str_repr(param.symbol));
      args[i] = input_to_value(*given);
    } else {
      ZU_TRY(PyValue fallback, default_value(param.fallback));
      args[i] = given != nullptr ? input_to_value(*given) : std::move(fallback);
    }
  }
  return row.compute(std::span<PyValue>(args.data(), row.param_count));
}

// The largest relative residual of the second result's outputs against the first's, over the
// second's items in order. Only a dict offers items(): a second result of any other kind fails
// with that call's error.
PyResult<PyValue> largest_residual(const PyValue& first, const PyValue& second) {
  if (!second.is(Kind::Dict)) {
    ZU_TRY(PyValue items, py_call_method(second, "items", {}));
    internal_fault("items() answered on a value that is not a dict");
  }
  ReadBorrow<SharedDict> items(second.as_dict());
  PyValue worst = lit(0.0);
  for (const auto& [name, value] : items.items()) {
    ZU_TRY(bool known, py_contains(first, name));
    if (!known) return lit(kInf);
    ZU_TRY(PyValue mine, py_getitem(first, name));
    ZU_TRY(PyValue rr, relative_residual(mine, value));
    ZU_TRY(worst, py_min_max(worst, rr, true));
  }
  return worst;
}

// The measure of the check: the largest residual, +infinity when the second computation fails,
// or the error that stopped it (a spent work budget, or a failure of the comparison itself).
PyResult<PyValue> residual_measure(const ProcRow& row, const PyValue& first, const InputMap& inputs) {
  PyResult<PyValue> second = compute_again(row, inputs);
  if (!second.ok()) {
    if (second.error().kind == ErrKind::Unsupported) return std::move(second).error();
    return lit(kInf);
  }
  return largest_residual(first, second.value());
}

double residual_of(PyResult<PyValue> measure) {
  if (measure.ok()) {
    PyResult<double> residual = value_to_f64(measure.value());
    if (residual.ok()) return residual.value();
    measure = std::move(residual).error();
  }
  if (debug_enabled()) debug_line("check error: " + engine_error_debug(measure.error()));
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

NativeOutcome check_procedure(const ProcRow& row, PyResult<PyValue> first, const InputMap& inputs) {
  if (!first.ok()) {
    const PyError& error = first.error();
    if (error.kind == ErrKind::Value) return NativeInvalid{error.message};
    // The runtime's two ways of saying that a float result is not finite (where IEEE arithmetic
    // gives an infinity): on inputs the procedure accepted, the inputs' doing, not a defect.
    if (error.kind == ErrKind::Overflow || error.kind == ErrKind::ZeroDivision)
      return NativeInvalid{std::string(kResultBeyondRange)};
    if (debug_enabled()) debug_line("internal error: " + engine_error_debug(error));
    return NativeNone{};
  }
  const PyValue& result = first.value();
  if (!result.is(Kind::Dict)) return NativeNone{};
  // No answer shows a number it does not have: a result beyond the range of doubles is refused.
  if (!finite_output(result)) return NativeInvalid{std::string(kResultBeyondRange)};
  NativeSolved solved;
  solved.outputs = output_list(result);
  solved.residual = residual_of(residual_measure(row, result, inputs));
  if (!(solved.residual <= kResidualLimit) && debug_enabled())
    debug_line("check failed: residual " + residual_text(solved.residual));
  return solved;
}

namespace {

bool bool_or_str(const PyValue& v) { return v.is(Kind::Bool) || v.is(Kind::Str); }

// A conversion that fails because the value is no number makes the outputs incomparable.
PyResult<PyValue> incomparable_or(PyError error) {
  bool not_a_number = error.kind == ErrKind::Value || error.kind == ErrKind::Type ||
                      (error.kind == ErrKind::Other && error.message == "TypeError");
  if (not_a_number) return lit(kInf);
  return error;
}

}  // namespace

PyResult<PyValue> relative_residual(const PyValue& a, const PyValue& b) {
  // Two Floats, as nearly every output: the same operations and charged steps, without the
  // conversions that leave a Float as it is.
  if (a.is(Kind::Float) && b.is(Kind::Float)) {
    ZU_TRY(PyValue difference, py_sub(a, b));
    const double d = std::fabs(difference.as_float());
    if (d == 0.0) return lit(0.0);
    const PyValue abs_a = lit(std::fabs(a.as_float())), abs_b = lit(std::fabs(b.as_float()));
    ZU_TRY(PyValue scale, py_min_max(abs_a, abs_b, true));
    ZU_TRY(bool positive, py_lt(lit(0), scale));
    if (!positive) return lit(kInf);
    return py_truediv(lit(d), scale);
  }
  if (bool_or_str(a) || bool_or_str(b)) return lit(py_eq(a, b) ? 0.0 : kInf);
  PyResult<PyValue> fa = py_float(a);
  if (!fa.ok()) return incomparable_or(std::move(fa).error());
  PyResult<PyValue> fb = py_float(b);
  if (!fb.ok()) return incomparable_or(std::move(fb).error());
  ZU_TRY(PyValue difference, py_sub(fa.value(), fb.value()));
  ZU_TRY(PyValue d, py_abs(difference));
  if (py_eq(d, lit(0))) return lit(0.0);
  ZU_TRY(PyValue abs_a, py_abs(fa.value()));
  ZU_TRY(PyValue abs_b, py_abs(fb.value()));
  ZU_TRY(PyValue scale, py_min_max(abs_a, abs_b, true));
  ZU_TRY(bool positive, py_lt(lit(0), scale));
  if (!positive) return lit(kInf);
  return py_truediv(d, scale);
}

namespace {

// Characters the diagnostics write as \u{hex}: controls, format characters, surrogates, private
// use, unassigned code points, separators other than the space, and combining marks.
bool escaped_in_debug(char32_t c) {
  if (c == U' ') return false;
  if (u_hasBinaryProperty(UChar32(c), UCHAR_GRAPHEME_EXTEND)) return true;
  switch (u_charType(UChar32(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR: return true;
    default: return false;
  }
}

}  // namespace

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    char32_t c = utf8_next(text, i);
    switch (c) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\n': out += "\\n"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      case U'\0': out += "\\0"; break;
      default:
        if (escaped_in_debug(c)) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "\\u{%x}", unsigned(c));
          out += hex;
        } else {
          utf8_append(out, c);
        }
    }
  }
  return out + "\"";
}

std::string engine_error_debug(const PyError& error) {
  std::string name = error_kind_name(error.kind);
  if (!error_has_message(error.kind)) return name;
  return name + "(" + debug_quoted(error.message) + ")";
}

std::string residual_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0.0) return sign + "0";
  ShortestDigits s = shortest_digits(std::fabs(x));
  const int n = int(s.digits.size());
  if (s.exp10 < 0) return sign + "0." + std::string(size_t(-s.exp10 - 1), '0') + s.digits;
  if (s.exp10 >= n - 1) return sign + s.digits + std::string(size_t(s.exp10 - (n - 1)), '0');
  return sign + s.digits.substr(0, size_t(s.exp10 + 1)) + "." + s.digits.substr(size_t(s.exp10 + 1));
}

}  // namespace astronomy
