// The astronomy model's native solver: the dispatcher from a procedure key to its compute
// function over the procedure table, and the result check by recomputation with its diagnostics.
#pragma once

#include <string>
#include <string_view>

#include "procedure_frame.h"
#include "runtime/native.h"

namespace astronomy {

using zu::InputMap;
using zu::NativeOutcome;

// The model's native solver: the procedure of the key, run by run_procedure. Never fails; an
// unknown or unserved key gives no answer.
NativeOutcome solve_procedure(std::string_view key, const InputMap& inputs);
// Converts the row's declared inputs (defaults for absent optional ones), runs the compute
// function and its check. A missing required input gives no answer.
NativeOutcome run_procedure(const ProcRow& row, const InputMap& inputs);

// Turns a compute function's first result into the solver's outcome and measures, by computing
// the procedure a second time from the request's inputs, how far the two results lie apart.
NativeOutcome check_procedure(const ProcRow& row, PyResult<PyValue> first, const InputMap& inputs);

// Distance of two output values: 0.0 when equal, +infinity when they cannot be compared,
// otherwise |a - b| / max(|a|, |b|).
PyResult<PyValue> relative_residual(const PyValue& a, const PyValue& b);
// Diagnostic text of an error: Value("text"), ZeroDivision, ...
std::string engine_error_debug(const PyError& error);
// A text in double quotes with quotes, backslashes, control characters, invisible characters and
// combining marks escaped (\n, \0, \u{200b} ...), as the diagnostics show texts.
std::string debug_quoted(std::string_view text);
// A residual as the diagnostics write it: shortest digits without an exponent ("0.000001",
// "2"), or "inf", "-inf", "NaN".
std::string residual_text(double x);

}  // namespace astronomy
