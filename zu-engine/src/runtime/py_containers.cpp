/*
 * Runs the named methods of lists, tuples, dicts and sets. Each entry point compares the name with
 * those it knows and ends in an unsupported error for the rest. Arguments are read and searches
 * finished first, under a read guard or on a copy; a write guard is then taken just for the
 * change. Lists and sets both store their items in a SharedList, so remove_at and replace_items
 * serve both. Keeping set items distinct is the job of the code here, which tests membership
 * before it adds.
 */
#include "runtime/py_containers.h"

#include <optional>
#include <vector>

#include "runtime/py_compare.h"
#include "runtime/py_methods.h"
#include "runtime/py_text.h"

namespace zu {

namespace {

PyError method_not_offered(std::string_view prefix, std::string_view name) {
  return unsupported_error(std::string(prefix) + std::string(name));
}

// The first match wins. Equality crosses kinds, so True is found at the position of a 1, while a
// NaN is never found.
std::optional<size_t> position_of(const std::vector<PyValue>& items, const PyValue& x) {
  for (size_t i = 0; i < items.size(); ++i)
    if (py_eq(items[i], x)) return i;
  return std::nullopt;
}

bool contains(const std::vector<PyValue>& items, const PyValue& x) { return position_of(items, x).has_value(); }

// index and count, shared by List and Tuple: the argument first, then the items.
std::optional<PyResult<PyValue>> sequence_method(const PyValue& seq, std::string_view name,
                                                 std::span<const PyValue> args) {
  // An empty optional means the name is not handled here, which lets the caller report it; a
  // failure of index or count itself travels inside the PyResult.
  if (name != "index" && name != "count") return std::nullopt;
  auto x = first_arg(args, name);
  if (!x) return PyResult<PyValue>(std::move(x).error());
  std::vector<PyValue> items = sequence_items(seq);
  if (name == "index") {
    if (auto pos = position_of(items, x.value())) return PyResult<PyValue>(PyValue::integer(int64_t(*pos)));
    return PyResult<PyValue>(value_error(py_repr(x.value()) + " is not in list"));
  }
  int64_t count = 0;
  for (const auto& item : items)
    if (py_eq(item, x.value())) ++count;
  return PyResult<PyValue>(PyValue::integer(count));
}

// Replaces a list's or set's whole contents; the old items are released after the guard.
void replace_items(const PyValue& container, std::vector<PyValue> items) {
  std::vector<PyValue> old;
  {
    WriteBorrow<SharedList> w(container.as_list());
    // The swap takes the old items out without destroying any, and the assignment then overwrites
    // an empty vector, so no item is released while the write guard is held.
    old.swap(w.items());
    w.items() = std::move(items);
  }
}

// pos must be below the size, as nothing is checked here. Later items move down one place and keep
// their order: removing position 1 of [a, b, c] returns b and leaves [a, c].
PyValue remove_at(const PyValue& container, size_t pos) {
  WriteBorrow<SharedList> w(container.as_list());
  auto& items = w.items();
  PyValue removed = std::move(items[pos]);
  items.erase(items.begin() + std::ptrdiff_t(pos));
  return removed;
}

PyResult<PyValue> list_pop(const PyValue& list, std::span<const PyValue> args) {
  size_t n;
  {
    // This scope ends the read guard before remove_at takes the write guard on the same list.
    ReadBorrow<SharedList> r(list.as_list());
    n = r.items().size();
  }
  // An empty list fails before the argument is looked at, so even an unusable index gives the
  // index error here.
  if (n == 0) return index_error();
  int64_t pos = int64_t(n) - 1;
  if (!args.empty()) {
    ZU_TRY(pos, value_to_i64(args[0]));
    // Negative positions count from the end: with three items -1 becomes 2, while -4 becomes -1
    // and is refused below. The sum cannot overflow because pos is negative.
    if (pos < 0) pos += int64_t(n);
    if (pos < 0 || uint64_t(pos) >= n) return index_error();
  }
  return remove_at(list, size_t(pos));
}

// ---- sets --------------------------------------------------------------------------------

// union: S, then every argument item equal to nothing already kept.
std::vector<PyValue> set_union(std::vector<PyValue> s, const std::vector<std::vector<PyValue>>& others) {
  for (const auto& other : others)
    for (const auto& x : other)
      if (!contains(s, x)) s.push_back(x);
  return s;
}

// The kept items are those of s itself, not their equals from the arguments. With no arguments
// every item passes and the result is a copy of s.
std::vector<PyValue> set_intersection(const std::vector<PyValue>& s, const std::vector<std::vector<PyValue>>& others) {
  std::vector<PyValue> out;
  for (const auto& x : s) {
    bool everywhere = true;
    for (const auto& other : others)
      if (!contains(other, x)) {
        everywhere = false;
        break;
      }
    if (everywhere) out.push_back(x);
  }
  return out;
}

// One match in any argument drops an item; with no arguments nothing is dropped.
std::vector<PyValue> set_difference(const std::vector<PyValue>& s, const std::vector<std::vector<PyValue>>& others) {
  std::vector<PyValue> out;
  for (const auto& x : s) {
    bool anywhere = false;
    for (const auto& other : others)
      if (contains(other, x)) {
        anywhere = true;
        break;
      }
    if (!anywhere) out.push_back(x);
  }
  return out;
}

// Every item of `sub` equals some item of `super`.
bool all_within(const std::vector<PyValue>& sub, const std::vector<PyValue>& super) {
  // An empty sub passes at once, so the empty set is a subset of everything.
  for (const auto& x : sub)
    if (!contains(super, x)) return false;
  return true;
}


}  // namespace

PyResult<PyValue> list_call_method(const PyValue& list, std::string_view name, std::span<const PyValue> args) {
  if (name == "pop") return list_pop(list, args);
  // On a list, add behaves as on a set: an item equal to one already there is not appended, and
  // the result is None either way.
  if (name == "add") {
    ZU_TRY(PyValue x, first_arg(args, name));
    bool present;
    {
      ReadBorrow<SharedList> r(list.as_list());
      present = contains(r.items(), x);
    }
    if (!present) {
      WriteBorrow<SharedList> w(list.as_list());
      w.items().push_back(std::move(x));
    }
    return PyValue::none();
  }
  // The copy is shallow: a new list holding the same items, so a nested list remains shared.
  if (name == "copy") return make_list_value(sequence_items(list));
  if (name == "clear") {
    replace_items(list, {});
    return PyValue::none();
  }
  if (auto r = sequence_method(list, name, args)) return std::move(*r);
  return method_not_offered("method .", name);
}

PyResult<PyValue> tuple_call_method(const PyValue& tuple, std::string_view name, std::span<const PyValue> args) {
  if (auto r = sequence_method(tuple, name, args)) return std::move(*r);
  return method_not_offered("method .", name);
}

PyResult<PyValue> dict_call_method(const PyValue& dict, std::string_view name, std::span<const PyValue> args) {
  SharedDict* d = dict.as_dict();
  // get and pop share one lookup and differ only in the removal and in what a missing key gives:
  // the second argument if there is one, otherwise None for get and a key error for pop.
  if (name == "get" || name == "pop") {
    ZU_TRY(PyValue key, first_arg(args, name));
    std::optional<size_t> pos;
    PyValue found;
    {
      ReadBorrow<SharedDict> r(d);
      for (size_t i = 0; i < r.items().size(); ++i)
        if (py_eq(r.items()[i].first, key)) {
          pos = i;
          // The value is copied out, so it outlives both the guard and the erase below.
          found = r.items()[i].second;
          break;
        }
    }
    if (pos && name == "pop") {
      // Locals are destroyed in reverse order, so this must be declared before the write guard to
      // outlive it.
      std::pair<PyValue, PyValue> removed;  // released after the guard
      WriteBorrow<SharedDict> w(d);
      removed = std::move(w.items()[*pos]);
      w.items().erase(w.items().begin() + std::ptrdiff_t(*pos));
    }
    if (pos) return found;
    if (args.size() > 1) return args[1];
    if (name == "pop") return key_error(py_repr(key));
    return PyValue::none();
  }
  if (name == "keys" || name == "items" || name == "copy") {
    std::vector<std::pair<PyValue, PyValue>> pairs;
    {
      ReadBorrow<SharedDict> r(d);
      // Copying the pairs under the guard makes keys and items return independent lists; later
      // changes to the dict do not show in them.
      pairs = r.items();
    }
    if (name == "copy") return make_dict_value(std::move(pairs));
    std::vector<PyValue> out;
    out.reserve(pairs.size());
    for (auto& [k, v] : pairs) {
      if (name == "keys")
        out.push_back(std::move(k));
      else
        out.push_back(make_tuple_value({std::move(k), std::move(v)}));
    }
    return make_list_value(std::move(out));
  }
  if (name == "clear") {
    std::vector<std::pair<PyValue, PyValue>> old;
    {
      WriteBorrow<SharedDict> w(d);
      // The pairs move into old, which lives outside this scope, so they are destroyed once the
      // guard is gone.
      old.swap(w.items());
    }
    return PyValue::none();
  }
  return method_not_offered("method .", name);
}

PyResult<PyValue> set_call_method(const PyValue& set, std::string_view name, std::span<const PyValue> args) {
  // Every comparison is made against this snapshot; the one write, if any, comes last.
  std::vector<PyValue> s = sequence_items(set);
  // These three methods take an item, not an iterable: add("ab") must store the one string, not
  // its characters, and add(5) must not fail as not iterable.
  const bool reads_items = name != "add" && name != "discard" && name != "remove";
  std::vector<std::vector<PyValue>> others;
  if (reads_items) {
    for (const auto& a : args) {
      // Arguments are copied before any write, so a set may be updated with itself, and one that
      // cannot be iterated fails while the set is still untouched.
      ZU_TRY(std::vector<PyValue> items, collect_iterable(a));
      others.push_back(std::move(items));
    }
  }

  if (name == "add") {
    ZU_TRY(PyValue x, first_arg(args, name));
    if (!contains(s, x)) {
      WriteBorrow<SharedList> w(set.as_list());
      w.items().push_back(std::move(x));
    }
    return PyValue::none();
  }
  if (name == "discard" || name == "remove") {
    ZU_TRY(PyValue x, first_arg(args, name));
    // A position in the snapshot is also the position in the set, since nothing has changed the
    // set since it was taken.
    std::optional<size_t> pos = position_of(s, x);
    if (!pos) {
      if (name == "remove") return key_error(py_repr(x));
      return PyValue::none();
    }
    remove_at(set, *pos);
    return PyValue::none();
  }
  if (name == "pop") {
    if (s.empty()) return key_error("'pop from an empty set'");
    // A set gives up its oldest item, whereas a list's pop takes the last by default.
    return remove_at(set, 0);
  }
  if (name == "clear") {
    replace_items(set, {});
    return PyValue::none();
  }
  // The results built here and below hold no two equal items by construction, which is what the
  // unchecked constructor depends on.
  if (name == "copy") return make_set_value_unchecked(std::move(s));
  if (name == "union") return make_set_value_unchecked(set_union(std::move(s), others));
  if (name == "intersection") return make_set_value_unchecked(set_intersection(s, others));
  if (name == "difference") return make_set_value_unchecked(set_difference(s, others));
  if (name == "update" || name == "intersection_update" || name == "difference_update") {
    std::vector<PyValue> result = name == "update"                ? set_union(s, others)
                                  : name == "intersection_update" ? set_intersection(s, others)
                                                                  : set_difference(s, others);
    replace_items(set, std::move(result));
    return PyValue::none();
  }
  const bool one_iterable = name == "symmetric_difference" || name == "issubset" || name == "issuperset" ||
                            name == "isdisjoint";
  // Unknown names are turned away before the argument count is tested, so they do not get the
  // missing-argument error.
  if (!one_iterable) return method_not_offered("method set.", name);
  if (others.empty()) return missing_argument(name);
  const std::vector<PyValue>& t = others[0];
  // t may hold repeats, which do not affect these three tests.
  if (name == "issubset") return PyValue::boolean(all_within(s, t));
  if (name == "issuperset") return PyValue::boolean(all_within(t, s));
  if (name == "isdisjoint") {
    for (const auto& x : s)
      if (contains(t, x)) return PyValue::boolean(false);
    return PyValue::boolean(true);
  }
  // symmetric_difference: the items of S not in T, then those of T (made unique) not in S.
  std::vector<PyValue> unique_t = unique_values(t);
  std::vector<PyValue> out;
  // This loop must come first, because the next one moves items out of unique_t.
  for (const auto& x : s)
    if (!contains(unique_t, x)) out.push_back(x);
  for (auto& x : unique_t)
    if (!contains(s, x)) out.push_back(std::move(x));
  return make_set_value_unchecked(std::move(out));
}

}  // namespace zu
