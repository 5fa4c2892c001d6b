// Method calls on values: py_call_method routes by the receiver's kind and then by the exact
// method name; this file also holds the text methods and the argument helpers that every
// method family shares. Arguments are positional only; those a method does not read are ignored.
#pragma once

#include <span>
#include <string_view>

#include "runtime/py.h"

namespace zu {

PyResult<PyValue> py_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);

// A copy of the first argument, or Type "{name}() missing an argument".
PyResult<PyValue> first_arg(std::span<const PyValue> args, std::string_view name);
// The text of the argument at a position: Type "missing argument" when absent, Type "a str is
// required" when it is not a Str.
PyResult<std::string_view> text_arg(std::span<const PyValue> args, size_t pos);

// The methods of Str (upper, lower, title, strip, split, find, index, count, zfill, ljust, rjust, join).
PyResult<PyValue> str_call_method(std::string_view s, std::string_view name, std::span<const PyValue> args);

}  // namespace zu
