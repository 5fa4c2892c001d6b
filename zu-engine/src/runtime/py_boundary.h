// Values at the procedure boundary: a coerced input becomes the runtime value a compiled
// procedure works on, and a value a procedure produced becomes the JSON of its outcome.
#pragma once

#include "runtime/json.h"
#include "runtime/native.h"
#include "runtime/py.h"

namespace zu {

// A fresh value, unshared with anything: Number as Float, Integer as Int, Text as Str, Boolean as
// Bool, Vector as a List of Floats, Matrix as a List of Lists, Edges as a List of (u, v) or
// (u, v, w) Tuples.
PyValue input_to_value(const CoercedInput& input);

// The JSON form of a value; null for what has none (functions, patterns, matches, non-finite
// doubles, integers beyond 4300 digits). Negative zero is written as 0.0.
JsonValue value_to_json(const PyValue& v);

}  // namespace zu
