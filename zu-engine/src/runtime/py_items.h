// Item access, membership, iteration, the ordering operators and the small builtins that the
// compiled procedures spell as Python syntax: x[i], x[i] = v, in, for, <, <=, min, max, is, +=,
// f(**m) and the number attributes real, imag, numerator and denominator.
#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/py.h"

namespace zu {

// Iterator over a List that reads the list afresh at every step, so items appended during the
// loop are visited. It holds the list for its lifetime.
struct LiveIter {
  PyValue list;
  size_t next = 0;
};
// Iterator over a snapshot taken when it was made (every iterable kind but List).
struct CollectedIter {
  std::vector<PyValue> items;
  size_t next = 0;
};
using ValueIter = std::variant<LiveIter, CollectedIter>;

// x[key]: Str and List/Tuple by index, Dict by a key equal under py_eq, Match by group.
PyResult<PyValue> py_getitem(const PyValue& container, const PyValue& key);
// x[key] = value: List by index, Dict by key (an existing key keeps its place, a new one goes last).
PyStatus py_setitem(const PyValue& container, const PyValue& key, PyValue value);
// item in container.
PyResult<bool> py_contains(const PyValue& container, const PyValue& item);

PyResult<ValueIter> py_iter(const PyValue& iterable);
// The next item, or nothing at the end.
std::optional<PyValue> py_next(ValueIter& it);

// x < y and x <= y; each charges one work step first.
PyResult<bool> py_lt(const PyValue& x, const PyValue& y);
PyResult<bool> py_le(const PyValue& x, const PyValue& y);
// Two-argument min (larger false) or max (larger true); a tie keeps the first argument.
PyResult<PyValue> py_min_max(const PyValue& a, const PyValue& b, bool larger);
// a is b.
bool py_is(const PyValue& a, const PyValue& b);
// a += b: a List extended in place by a List or Tuple (every holder sees it); else a + b.
PyResult<PyValue> py_iadd(const PyValue& a, const PyValue& b);
// f(**m): appends m's (key, value) pairs to the keyword arguments in insertion order.
PyStatus py_merge_kwargs(std::vector<std::pair<PyValue, PyValue>>& kwargs, const PyValue& m);

PyResult<PyValue> py_real(const PyValue& v);
PyResult<PyValue> py_imag(const PyValue& v);
PyResult<PyValue> py_numerator(const PyValue& v);
PyResult<PyValue> py_denominator(const PyValue& v);

// The index rule of subscripts: Bool or Int key, negative counted from the end, in 0..n-1.
PyResult<size_t> sequence_index(const PyValue& key, size_t n);

}  // namespace zu
