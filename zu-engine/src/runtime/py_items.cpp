/*
 * Carries out subscripts, membership tests, loop steps, ordering and a few number attributes on
 * dynamically typed values by switching on the operand's kind. List, Set and Dict contents are
 * reached through borrow guards held for short scopes, while Str and Tuple are read directly. Dict
 * keys and sequence members are found by linear scan with py_eq, so lookups cost time in
 * proportion to the size. A loop calls py_iter once and then py_next until it returns nothing.
 * Failures travel back as PyResult or PyStatus values.
 */
#include "runtime/py_items.h"

#include "base/unicode.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_arith.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "runtime/pyre.h"

namespace zu {

namespace {

// Position of a key equal to `key` among a dict's pairs, read under the dict's guard.
std::optional<size_t> dict_find(SharedDict* d, const PyValue& key) {
  // The guard lasts until the return, so py_setitem can call this first and take its own write
  // guard afterwards without holding both.
  ReadBorrow<SharedDict> r(d);
  const auto& pairs = r.items();
  for (size_t i = 0; i < pairs.size(); ++i)
    if (py_eq(pairs[i].first, key)) return i;
  return std::nullopt;
}

bool items_contain(const std::vector<PyValue>& items, const PyValue& item) {
  for (const auto& x : items)
    if (py_eq(x, item)) return true;
  return false;
}

// Every item of `sub` equals some item of `super`.
bool is_subset(const std::vector<PyValue>& sub, const std::vector<PyValue>& super) {
  for (const auto& x : sub)
    if (!items_contain(super, x)) return false;
  return true;
}

bool is_real_number_kind(const PyValue& v) {
  return v.is_small_int() || v.is(Kind::Float) || v.is(Kind::Mpf);
}

// Bool, Int, Float or mpf as a double (an mpf as its nearest double).
double fast_double(const PyValue& v) {
  // The last return takes whatever is left to be an mpf, so the kinds must be tested before the
  // call, as py_lt and py_le do with their fast flags.
  if (v.is_small_int()) return double(v.small_int());
  if (v.is(Kind::Float)) return v.as_float();
  return mpf_to_f64(v);
}

// The set rules shared by < and <=, taken when either side is a set.
PyResult<bool> set_order(const PyValue& x, const PyValue& y, bool strict) {
  // A set is ordered only against another set: {1} < 2 is a Type error, not false.
  if (!x.is(Kind::Set) || !y.is(Kind::Set))
    return type_error(std::string("unsupported operand for ") + (strict ? "<" : "<="));
  std::vector<PyValue> a = sequence_items(x), b = sequence_items(y);
  // Strict order also asks that b is not contained in a. {1} < {1, 2} holds, while {1, 2} < {1, 2}
  // fails the second test and passes only for <=. Two sets of which neither contains the other
  // give false in both directions.
  return is_subset(a, b) && (!strict || !is_subset(b, a));
}

bool either_is_set(const PyValue& x, const PyValue& y) { return x.is(Kind::Set) || y.is(Kind::Set); }

// Works on a copy because z still belongs to the fraction it was read from, and normalise_bigint
// consumes the number it is given.
PyValue integer_from_mpz(mpz_srcptr z) {
  BigInt b;
  mpz_set(b.get(), z);
  return normalise_bigint(std::move(b));
}

PyError no_attribute(const char* name) { return type_error(std::string("object has no attribute '") + name + "'"); }

}  // namespace

PyResult<size_t> sequence_index(const PyValue& key, size_t n) {
  ZU_TRY(int64_t i, value_to_i64(key));
  // With n = 5, key -2 becomes 3, while -6 becomes -1 and is refused by the next test. When n is 0
  // no index passes.
  if (i < 0) i += int64_t(n);
  if (i < 0 || uint64_t(i) >= n) return index_error();
  return size_t(i);
}

PyResult<PyValue> py_getitem(const PyValue& container, const PyValue& key) {
  switch (container.kind()) {
    case Kind::Str: {
      std::string_view s = container.str_view();
      // Positions count characters, not bytes, so the text is walked to find the byte range. In
      // "né", index 1 starts at byte 1 and utf8_next moves end to 3, which gives the two bytes of
      // "é".
      ZU_TRY(size_t pos, sequence_index(key, char_count(s)));
      size_t begin = byte_offset_of_char(s, pos);
      size_t end = begin;
      utf8_next(s, end);
      return make_str_value(s.substr(begin, end - begin));
    }
    case Kind::Tuple: {
      const auto& items = container.as_tuple()->items;
      ZU_TRY(size_t pos, sequence_index(key, items.size()));
      return items[pos];
    }
    case Kind::List: {
      ReadBorrow<SharedList> r(container.as_list());
      ZU_TRY(size_t pos, sequence_index(key, r.items().size()));
      return r.items()[pos];
    }
    case Kind::Dict: {
      {
        // The inner block gives the guard back before py_repr builds the error text from the key.
        ReadBorrow<SharedDict> r(container.as_dict());
        for (const auto& [k, v] : r.items())
          if (py_eq(k, key)) return v;
      }
      return key_error(py_repr(key));
    }
    case Kind::Match:
      return match_getitem(container, key);
    default:
      return type_error("object is not subscriptable");
  }
}

PyStatus py_setitem(const PyValue& container, const PyValue& key, PyValue value) {
  switch (container.kind()) {
    case Kind::List: {
      PyValue old;  // released after the guard is given back
      {
        WriteBorrow<SharedList> w(container.as_list());
        // The index is checked before anything is moved, so a refused key leaves the list as it
        // was.
        ZU_TRY(size_t pos, sequence_index(key, w.items().size()));
        old = std::move(w.items()[pos]);
        w.items()[pos] = std::move(value);
      }
      return {};
    }
    case Kind::Dict: {
      std::optional<size_t> pos = dict_find(container.as_dict(), key);
      // Declared outside the guarded block, as in the List case, because dropping the last holder
      // of a value can free a whole tree of values.
      PyValue old;
      {
        WriteBorrow<SharedDict> w(container.as_dict());
        if (pos) {
          old = std::move(w.items()[*pos].second);
          w.items()[*pos].second = std::move(value);
        } else {
          w.items().emplace_back(key, std::move(value));
        }
      }
      return {};
    }
    default:
      return type_error("object does not support item assignment");
  }
}

PyResult<bool> py_contains(const PyValue& container, const PyValue& item) {
  switch (container.kind()) {
    case Kind::Str:
      if (!item.is(Kind::Str)) return type_error("a str is required");
      // A byte search is enough for UTF-8 text, since one character's encoding never starts inside
      // another's. An empty item is found at offset 0 and gives true.
      return container.str_view().find(item.str_view()) != std::string_view::npos;
    case Kind::Dict:
      return dict_find(container.as_dict(), item).has_value();
    case Kind::Tuple:
      return items_contain(container.as_tuple()->items, item);
    case Kind::List:
    // A Set keeps its items in the same SharedList storage as a List, so one scan serves both.
    case Kind::Set: {
      ReadBorrow<SharedList> r(container.as_list());
      return items_contain(r.items(), item);
    }
    default: {
      ZU_TRY(std::vector<PyValue> items, collect_iterable(container));
      return items_contain(items, item);
    }
  }
}

PyResult<ValueIter> py_iter(const PyValue& iterable) {
  // Only a List is followed live; other iterables are copied up front, so later changes to them
  // don't reach the loop.
  if (iterable.is(Kind::List)) return ValueIter(LiveIter{iterable, 0});
  ZU_TRY(std::vector<PyValue> items, collect_iterable(iterable));
  return ValueIter(CollectedIter{std::move(items), 0});
}

std::optional<PyValue> py_next(ValueIter& it) {
  if (auto* live = std::get_if<LiveIter>(&it)) {
    // The guard covers one step only, which leaves the loop body free to write to the list. The
    // size is read anew each time: if 3 is appended to [1, 2] during the second pass, the third
    // call sees size 3 and returns it.
    ReadBorrow<SharedList> r(live->list.as_list());
    const size_t i = live->next++;
    if (i < r.items().size()) return r.items()[i];
    return std::nullopt;
  }
  auto& collected = std::get<CollectedIter>(it);
  if (collected.next >= collected.items.size()) return std::nullopt;
  // Items are moved out, so each is handed over once and the iterator can't be rewound.
  return std::move(collected.items[collected.next++]);
}

PyResult<bool> py_lt(const PyValue& x, const PyValue& y) {
  ZU_CHECK(charge_work());
  if (either_is_set(x, y)) return set_order(x, y, true);
  if (x.is(Kind::Mpf) || y.is(Kind::Mpf)) {
    std::optional<int> order = mp_order(x, y);
    // Operands for which mp_order finds no order compare as false rather than as an error.
    return order.has_value() && *order < 0;
  }
  // The double comparison needs at least one Float. Two Ints go to order_values, because a double
  // can't hold every 64-bit integer exactly.
  const bool fast = (x.is_small_int() && y.is(Kind::Float)) ||
                    (x.is(Kind::Float) && (y.is_small_int() || y.is(Kind::Float)));
  if (fast) return fast_double(x) < fast_double(y);
  ZU_TRY(Ordering order, order_values(x, y));
  return order == Ordering::Less;
}

PyResult<bool> py_le(const PyValue& x, const PyValue& y) {
  ZU_CHECK(charge_work());
  if (either_is_set(x, y)) return set_order(x, y, false);
  const bool fast = is_real_number_kind(x) && is_real_number_kind(y) &&
                    (x.is(Kind::Float) || x.is(Kind::Mpf) || y.is(Kind::Float) || y.is(Kind::Mpf));
  // The doubles are compared with <= itself, not as the negation of >, so a NaN on either side
  // gives false.
  if (fast) return fast_double(x) <= fast_double(y);
  ZU_TRY(Ordering order, order_values(x, y));
  return order != Ordering::Greater;
}

PyResult<PyValue> py_min_max(const PyValue& a, const PyValue& b, bool larger) {
  // The second argument wins only when strictly better. For max(1, 1.0), 1 < 1.0 is false and the
  // Int 1 is returned; a NaN also leaves the first argument in place.
  ZU_TRY(bool second_wins, larger ? py_lt(a, b) : py_lt(b, a));
  return second_wins ? b : a;
}

bool py_is(const PyValue& a, const PyValue& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::None: return true;
    case Kind::Bool: return a.as_bool() == b.as_bool();
    // Python caches the small integers -5..256; only those are one object.
    case Kind::Int: return a.as_int() == b.as_int() && a.as_int() >= -5 && a.as_int() <= 256;
    case Kind::Str:
    case Kind::List:
    case Kind::Tuple:
    case Kind::Dict:
    // These kinds are the same object only when they share storage; two separate lists with equal
    // items are not.
    case Kind::Set: return a.shared() == b.shared();
    default: return false;
  }
}

PyResult<PyValue> py_iadd(const PyValue& a, const PyValue& b) {
  if (a.is(Kind::List) && (b.is(Kind::List) || b.is(Kind::Tuple))) {
    // Collected first, so that a += a doubles a instead of reading a while it is written.
    std::vector<PyValue> extra = sequence_items(b);
    WriteBorrow<SharedList> w(a.as_list());
    auto& items = w.items();
    items.insert(items.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    // Returns the same list, not a copy, so the assignment keeps the identity that other holders
    // see.
    return a;
  }
  return py_add(a, b);
}

PyStatus py_merge_kwargs(std::vector<std::pair<PyValue, PyValue>>& kwargs, const PyValue& m) {
  if (!m.is(Kind::Dict)) return type_error("argument after ** must be a mapping");
  ReadBorrow<SharedDict> r(m.as_dict());
  kwargs.insert(kwargs.end(), r.items().begin(), r.items().end());
  return {};
}

PyResult<PyValue> py_real(const PyValue& v) {
  switch (v.kind()) {
    // A Bool turns into an Int here, so the real part of True is 1 and not True.
    case Kind::Bool: return PyValue::integer(v.small_int());
    case Kind::Int:
    case Kind::BigInt:
    case Kind::Float: return v;
    case Kind::Complex: return PyValue::flt(v.re());
    default: return no_attribute("real");
  }
}

PyResult<PyValue> py_imag(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int:
    // The zero follows the receiver's kind: Int 0 for integers, 0.0 for a Float.
    case Kind::BigInt: return PyValue::integer(0);
    case Kind::Float: return PyValue::flt(0.0);
    case Kind::Complex: return PyValue::flt(v.im());
    default: return no_attribute("imag");
  }
}

PyResult<PyValue> py_numerator(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return PyValue::integer(v.small_int());
    case Kind::Int:
    case Kind::BigInt: return v;
    case Kind::Fraction: return integer_from_mpz(v.as_fraction().num());
    default: return no_attribute("numerator");
  }
}

PyResult<PyValue> py_denominator(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::BigInt: return PyValue::integer(1);
    case Kind::Fraction: return integer_from_mpz(v.as_fraction().den());
    default: return no_attribute("denominator");
  }
}

}  // namespace zu
