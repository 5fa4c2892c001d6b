// The methods of lists, tuples, dicts and sets. There is no hashing: every lookup and every
// membership test is a linear scan with py_eq, and every result keeps insertion order.
// A method that changes its receiver changes it for every holder and returns None; a failing
// call leaves the receiver unchanged.
#pragma once

#include <span>
#include <string_view>

#include "runtime/py.h"

namespace zu {

// pop, add, copy, clear, index, count.
PyResult<PyValue> list_call_method(const PyValue& list, std::string_view name, std::span<const PyValue> args);
// index, count.
PyResult<PyValue> tuple_call_method(const PyValue& tuple, std::string_view name, std::span<const PyValue> args);
// pop, get, copy, keys, clear, items.
PyResult<PyValue> dict_call_method(const PyValue& dict, std::string_view name, std::span<const PyValue> args);
// add, discard, remove, pop, clear, copy, union, update, intersection(_update),
// difference(_update), symmetric_difference, issubset, issuperset, isdisjoint.
PyResult<PyValue> set_call_method(const PyValue& set, std::string_view name, std::span<const PyValue> args);

}  // namespace zu
