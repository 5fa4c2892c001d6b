/*
 * Builds, inspects and calls runtime values, and turns runtime errors into text. A maker allocates
 * a payload with one reference and hands that reference to the PyValue, whose last copy deletes
 * it. The readers switch on the kind tag before touching the payload, and take a ReadBorrow around
 * the items of a list, set or dict, so a read during a write becomes an internal fault. Ordinary
 * failures travel back as PyError inside a PyResult, while a broken invariant is thrown.
 */
#include "runtime/py.h"

#include <cstdio>

#include "runtime/layer_hooks.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"

namespace zu {

const char* error_kind_name(ErrKind k) {
  switch (k) {
    case ErrKind::Value: return "Value";
    case ErrKind::ZeroDivision: return "ZeroDivision";
    case ErrKind::Overflow: return "Overflow";
    case ErrKind::Type: return "Type";
    case ErrKind::Key: return "Key";
    case ErrKind::Index: return "Index";
    case ErrKind::Unsupported: return "Unsupported";
    case ErrKind::Other: return "Other";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new kind is not handled.
  return "Other";
}

const char* error_python_name(ErrKind k) {
  switch (k) {
    case ErrKind::Value: return "ValueError";
    case ErrKind::ZeroDivision: return "ZeroDivisionError";
    case ErrKind::Overflow: return "OverflowError";
    case ErrKind::Type: return "TypeError";
    case ErrKind::Key: return "KeyError";
    case ErrKind::Index: return "IndexError";
    case ErrKind::Unsupported:
    case ErrKind::Other: return "";
  }
  return "";
}

// A Value error with message a"b gives Value("a\"b"), while kinds without a message give the bare
// name and ignore multi_line.
std::string py_error_fmt_debug(const PyError& e, bool multi_line) {
  std::string out = error_kind_name(e.kind);
  if (!error_has_message(e.kind)) return out;
  std::string lit = "\"";
  // Unsigned, because bytes from 0x80 up would be negative in a signed char, pass the c < 0x20
  // test and be escaped; as it is, UTF-8 text goes through unchanged.
  for (unsigned char c : e.message) {
    switch (c) {
      case '\\': lit += "\\\\"; break;
      case '"': lit += "\\\""; break;
      case '\t': lit += "\\t"; break;
      case '\r': lit += "\\r"; break;
      case '\n': lit += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          lit += buf;
        } else {
          lit += char(c);
        }
    }
  }
  lit += '"';
  if (multi_line) return out + "(\n    " + lit + ",\n)";
  return out + "(" + lit + ")";
}

// The throw bypasses ZU_TRY and ZU_CHECK, which see only returned errors. The borrow guards call
// this before they change the count, so a refused borrow leaves the container's guard as it was.
void internal_fault(std::string what) { throw InternalFault{std::move(what)}; }

PyError work_limit_exceeded() {
  // Recorded apart from the returned error, whose kind and text alone are those of an ordinary
  // Unsupported error.
  tls_work_budget.work_limit_hit = true;
  return unsupported_error("work limit");
}

// These constructors and destructors are defined here because PyValue is still incomplete where
// the header declares the payloads, and a vector needs the full type to destroy its items.
SharedList::SharedList(std::vector<PyValue> v) : items(std::move(v)) {}
SharedList::~SharedList() = default;
SharedTuple::SharedTuple(std::vector<PyValue> v) : items(std::move(v)) {}
SharedTuple::~SharedTuple() = default;
SharedDict::SharedDict(std::vector<std::pair<PyValue, PyValue>> v) : items(std::move(v)) {}
SharedDict::~SharedDict() = default;

PyValue make_str_value(std::string text) {
  // Taken before the move: inside the call below, the move could be evaluated first and leave a
  // length of 0. str_view and py_truth rely on this stored length.
  uint64_t n = text.size();
  return PyValue::from_shared(Kind::Str, new StrData(std::move(text)), n);
}

PyValue make_list_value(std::vector<PyValue> items) {
  return PyValue::from_shared(Kind::List, new SharedList(std::move(items)));
}

PyValue make_float_list_value(std::span<const double> items) {
  std::vector<PyValue> v;
  v.reserve(items.size());
  for (double d : items) v.push_back(PyValue::flt(d));
  return make_list_value(std::move(v));
}

PyValue make_tuple_value(std::vector<PyValue> items) {
  return PyValue::from_shared(Kind::Tuple, new SharedTuple(std::move(items)));
}

PyValue make_dict_value(std::vector<std::pair<PyValue, PyValue>> items) {
  return PyValue::from_shared(Kind::Dict, new SharedDict(std::move(items)));
}

PyValue make_set_value_unchecked(std::vector<PyValue> items) {
  return PyValue::from_shared(Kind::Set, new SharedList(std::move(items)));
}

PyValue make_function_value(NativeFn fn) {
  return PyValue::from_shared(Kind::Function, new FunctionValue(std::move(fn)));
}

PyValue make_function_value(NativeFn fn, FloatRoad road) {
  return PyValue::from_shared(Kind::Function, new FunctionValue(std::move(fn), road));
}

// Compares each item with those already kept, so n distinct items cost n(n-1)/2 calls of py_eq.
std::vector<PyValue> unique_values(std::vector<PyValue> items) {
  std::vector<PyValue> kept;
  kept.reserve(items.size());
  for (auto& item : items) {
    bool seen = false;
    for (const auto& k : kept) {
      if (py_eq(k, item)) {
        seen = true;
        break;
      }
    }
    if (!seen) kept.push_back(std::move(item));
  }
  return kept;
}

PyValue normalise_bigint(BigInt v) {
  // Keeps one form per integer: 2^63 - 1 becomes an Int, 2^63 stays a BigInt. py_truth and
  // value_to_i64 depend on this when they treat a BigInt as non-zero and too large.
  if (v.fits_i64()) return PyValue::integer(v.to_i64());
  return PyValue::from_shared(Kind::BigInt, new BigIntData(std::move(v)));
}

PyValue make_fraction_value(BigRational q) {
  return PyValue::from_shared(Kind::Fraction, new FractionData(std::move(q)));
}

std::vector<PyValue> sequence_items(const PyValue& v) {
  switch (v.kind()) {
    case Kind::List:
    case Kind::Set: {
      ReadBorrow<SharedList> r(v.as_list());
      // The copy is complete before r goes out of scope and frees the guard; the items themselves
      // are shared, each with one more reference.
      return r.items();
    }
    case Kind::Tuple: return v.as_tuple()->items;
    // Other kinds give an empty vector, not an error, so a caller that must tell them from an
    // empty container checks the kind first.
    default: return {};
  }
}

bool py_truth(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return false;
    case Kind::Bool: return v.as_bool();
    case Kind::Int: return v.as_int() != 0;
    case Kind::BigInt: return true;
    // Both zeros are false; NaN compares unequal to 0.0 and is therefore true.
    case Kind::Float: return v.as_float() != 0.0;
    case Kind::Complex: return !(v.re() == 0.0 && v.im() == 0.0);
    case Kind::Fraction: return v.as_fraction().sign() != 0;
    case Kind::Str: return v.extra() != 0;
    case Kind::Tuple: return !v.as_tuple()->items.empty();
    case Kind::List:
    case Kind::Set: {
      ReadBorrow<SharedList> r(v.as_list());
      return !r.items().empty();
    }
    case Kind::Dict: {
      ReadBorrow<SharedDict> r(v.as_dict());
      return !r.items().empty();
    }
    case Kind::Function:
    case Kind::Pattern:
    case Kind::Match: return true;
    case Kind::Expr:
    case Kind::Poly:
    case Kind::Mpf: return foreign_truth(v);
  }
  return true;
}

PyResult<int64_t> value_to_i64(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return int64_t(v.as_bool());
    case Kind::Int: return v.as_int();
    case Kind::BigInt: return unsupported_error("an integer beyond 64 bits");
    default: return type_error("an integer is required");
  }
}

PyResult<PyValue> py_call(const PyValue& callee, std::span<const PyValue> args) {
  if (!callee.is(Kind::Function)) return type_error("object is not callable");
  // One Float for a body with a float road: the road, its steps charged; the body where it
  // declines or would reach the work limit.
  const FloatRoad& road = callee.as_function()->road;
  // The size test must precede args[0]. An Int argument does not take the road, and an empty
  // result falls through to the body.
  if (road.fn != nullptr && args.size() == 1 && args[0].is(Kind::Float))
    if (const std::optional<double> v = take_float_road(road, args[0].as_float())) return PyValue::flt(*v);
  // Hold the function while it runs: its body may drop the last other holder.
  PyValue hold = callee;
  return hold.as_function()->fn(args);
}

const char* type_name(Kind k) {
  switch (k) {
    case Kind::None: return "NoneType";
    case Kind::Bool: return "bool";
    case Kind::Int:
    case Kind::BigInt: return "int";
    case Kind::Float: return "float";
    case Kind::Complex: return "complex";
    case Kind::Fraction: return "Fraction";
    case Kind::Str: return "str";
    case Kind::List: return "list";
    case Kind::Tuple: return "tuple";
    case Kind::Dict: return "dict";
    case Kind::Set: return "set";
    case Kind::Function: return "function";
    case Kind::Pattern: return "re.Pattern";
    case Kind::Match: return "re.Match";
    case Kind::Expr: return "Expr";
    case Kind::Poly: return "Poly";
    case Kind::Mpf: return "mpf";
  }
  return "object";
}

const char* type_name(const PyValue& v) { return type_name(v.kind()); }

std::string BigInt::to_string(int base) const {
  // mpz_sizeinbase counts digits without the sign and may be one too high, so 2 more bytes hold a
  // minus sign and the terminator. For -255 in base 10 that is at least 5 bytes, and the resize
  // then cuts the text to 4.
  std::string s(mpz_sizeinbase(z_, base) + 2, '\0');
  mpz_get_str(s.data(), base, z_);
  s.resize(std::strlen(s.c_str()));
  return s;
}

}  // namespace zu
