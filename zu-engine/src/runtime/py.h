// The runtime value: a tagged union of 18 kinds that behaves like Python's values,
// the engine error, and the result type that every runtime operation returns.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/bignum.h"

namespace zu {

// Kind tags, in the order the value's tag byte uses.
enum class Kind : uint8_t {
  None = 0,
  Bool = 1,
  Int = 2,
  BigInt = 3,
  Float = 4,
  Complex = 5,
  Fraction = 6,
  Str = 7,
  List = 8,
  Tuple = 9,
  Dict = 10,
  Set = 11,
  Function = 12,
  Pattern = 13,
  Match = 14,
  Expr = 15,
  Poly = 16,
  Mpf = 17,
};

// ---------------------------------------------------------------------------
// Errors

enum class ErrKind : uint8_t { Value = 0, ZeroDivision, Overflow, Type, Key, Index, Unsupported, Other };

struct PyError {
  ErrKind kind = ErrKind::Other;
  std::string message;  // empty for ZeroDivision, Overflow and Index
};

inline PyError value_error(std::string m) { return {ErrKind::Value, std::move(m)}; }
inline PyError type_error(std::string m) { return {ErrKind::Type, std::move(m)}; }
inline PyError key_error(std::string m) { return {ErrKind::Key, std::move(m)}; }
inline PyError unsupported_error(std::string m) { return {ErrKind::Unsupported, std::move(m)}; }
inline PyError other_error(std::string m) { return {ErrKind::Other, std::move(m)}; }
inline PyError zero_division_error() { return {ErrKind::ZeroDivision, {}}; }
inline PyError overflow_error() { return {ErrKind::Overflow, {}}; }
inline PyError index_error() { return {ErrKind::Index, {}}; }
inline PyError unsupported_operand(const char* op) { return type_error(std::string("unsupported operand for ") + op); }
inline PyError math_domain_error() { return value_error("math domain error"); }
inline PyError missing_argument(std::string_view name) { return type_error(std::string(name) + "() missing an argument"); }

// The longest decimal text of an int that int() and str() take or give, as sys.get_int_max_str_digits().
inline constexpr size_t kMaxIntDigits = 4300;

// Whether errors of this kind carry a message.
inline bool error_has_message(ErrKind k) {
  return k != ErrKind::ZeroDivision && k != ErrKind::Overflow && k != ErrKind::Index;
}
// "Value", "ZeroDivision", ... (the diagnostic names).
const char* error_kind_name(ErrKind k);
// Python's exception name where one exists ("ValueError", "TypeError", ...); empty otherwise.
const char* error_python_name(ErrKind k);
// Diagnostic form: Value("text") or Index; multi_line puts the quoted text on its own line.
std::string py_error_fmt_debug(const PyError& e, bool multi_line = false);

// An engine defect (a conflicting container borrow, a broken invariant). It is thrown and caught
// only where the engine runs a computation, and becomes an INTERNAL_ERROR answer there.
struct InternalFault {
  std::string what;
};
[[noreturn]] void internal_fault(std::string what);

// ---------------------------------------------------------------------------
// Results

template <class T>
class [[nodiscard]] PyResult {
 public:
  PyResult(T v) : v_(std::in_place_index<0>, std::move(v)) {}
  PyResult(PyError e) : v_(std::in_place_index<1>, std::move(e)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return *std::get_if<0>(&v_); }
  const T& value() const& { return *std::get_if<0>(&v_); }
  T&& value() && { return std::move(*std::get_if<0>(&v_)); }
  const PyError& error() const& { return *std::get_if<1>(&v_); }
  PyError&& error() && { return std::move(*std::get_if<1>(&v_)); }

 private:
  std::variant<T, PyError> v_;
};

template <>
class [[nodiscard]] PyResult<void> {
 public:
  PyResult() = default;
  PyResult(PyError e) : err_(std::move(e)), failed_(true) {}
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const PyError& error() const& { return err_; }
  PyError&& error() && { return std::move(err_); }

 private:
  PyError err_;
  bool failed_ = false;
};

using PyStatus = PyResult<void>;

#define ZU_CONCAT_INNER(a, b) a##b
#define ZU_CONCAT(a, b) ZU_CONCAT_INNER(a, b)
// ZU_TRY(auto x, expr): evaluate expr (a PyResult); on error return the error from the enclosing
// function, else bind the value to the declaration.
#define ZU_TRY(decl, expr)                                                            \
  auto ZU_CONCAT(zu_try_, __LINE__) = (expr);                                         \
  if (!ZU_CONCAT(zu_try_, __LINE__).ok()) return std::move(ZU_CONCAT(zu_try_, __LINE__)).error(); \
  decl = std::move(ZU_CONCAT(zu_try_, __LINE__)).value()
// ZU_CHECK(expr): evaluate a PyStatus (or any PyResult) and return its error, if any.
#define ZU_CHECK(expr)                                                                \
  do {                                                                                \
    auto zu_check_r = (expr);                                                         \
    if (!zu_check_r.ok()) return std::move(zu_check_r).error();                       \
  } while (0)

// ---------------------------------------------------------------------------
// Shared payloads

// Header of every reference-counted payload. Counts are plain: values never leave their thread.
struct Shared {
  uint64_t refs = 1;
  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  virtual ~Shared() = default;
};

class PyValue;

struct StrData final : Shared {
  std::string text;
  explicit StrData(std::string t) : text(std::move(t)) {}
};

struct BigIntData final : Shared {
  BigInt value;  // always outside the signed 64-bit range
  explicit BigIntData(BigInt v) : value(std::move(v)) {}
};

struct FractionData final : Shared {
  BigRational value;  // reduced, denominator positive
  explicit FractionData(BigRational v) : value(std::move(v)) {}
};

// Payload of List and Set. guard: 0 free, n > 0 readers, -1 one writer.
struct SharedList final : Shared {
  int64_t guard = 0;
  std::vector<PyValue> items;
  explicit SharedList(std::vector<PyValue> v);
  ~SharedList() override;
};

struct SharedTuple final : Shared {
  std::vector<PyValue> items;
  explicit SharedTuple(std::vector<PyValue> v);
  ~SharedTuple() override;
};

struct SharedDict final : Shared {
  int64_t guard = 0;
  std::vector<std::pair<PyValue, PyValue>> items;
  explicit SharedDict(std::vector<std::pair<PyValue, PyValue>> v);
  ~SharedDict() override;
};

using NativeFn = std::function<PyResult<PyValue>(std::span<const PyValue>)>;

// What a float road gives for one Float argument: the body's result and the work steps that the
// body charges on the way; ok is false where the road declines.
struct FloatRoadResult {
  double value = 0.0;
  uint32_t steps = 0;
  bool ok = false;
};

struct FloatRoad;
using FloatRoadFn = FloatRoadResult (*)(const FloatRoad& road, double x);

// The float road of a function value: its body's operations for one Float argument done as
// doubles, the same operations in the same order (the same library calls, no reassociation). It
// declines wherever the body would leave plain float arithmetic (a non-finite value, a zero
// divisor, a negative radicand, a precision above 53 bits), and it charges nothing itself: the
// caller (py_call, and the quadrature) charges its steps, or calls the body instead, which then
// does exactly what it always does. A road without fn is none.
struct FloatRoad {
  FloatRoadFn fn = nullptr;
  double constant = 0.0;             // a Float that the body captured
  const FloatRoad* inner = nullptr;  // the road of a function value that the body calls and holds
};

struct FunctionValue final : Shared {
  NativeFn fn;
  FloatRoad road;
  explicit FunctionValue(NativeFn f, FloatRoad r = {}) : fn(std::move(f)), road(r) {}
};

// Payloads defined by their own layers (regular expressions, symbolic algebra, multi-precision).
// Each derives from Shared; the value only holds and releases them.
struct RePattern;
struct ReMatch;
struct ExprNode;
struct PolyData;
struct MpfData;

// ---------------------------------------------------------------------------
// The value

class PyValue {
 public:
  PyValue() noexcept : kind_(Kind::None) { u_.words[0] = u_.words[1] = 0; }
  // The payload is copied word by word: a result's payload was just written as two words, and
  // reading it back as one 16-byte block stalls store forwarding on every operation.
  PyValue(const PyValue& o) noexcept : kind_(o.kind_) {
    copy_words(o);
    if (is_shared()) ++u_.sh.ptr->refs;
  }
  PyValue(PyValue&& o) noexcept : kind_(o.kind_) {
    copy_words(o);
    o.kind_ = Kind::None;
  }
  PyValue& operator=(const PyValue& o) noexcept {
    if (this != &o) {
      PyValue tmp(o);
      swap(tmp);
    }
    return *this;
  }
  PyValue& operator=(PyValue&& o) noexcept {
    if (this != &o) {
      release();
      kind_ = o.kind_;
      copy_words(o);
      o.kind_ = Kind::None;
    }
    return *this;
  }
  ~PyValue() { release(); }
  void swap(PyValue& o) noexcept {
    std::swap(kind_, o.kind_);
    std::swap(u_.words[0], o.u_.words[0]);
    std::swap(u_.words[1], o.u_.words[1]);
  }

  // Inline makers.
  static PyValue none() { return PyValue(); }
  static PyValue boolean(bool b) {
    PyValue v;
    v.kind_ = Kind::Bool;
    v.u_.b = b;
    return v;
  }
  static PyValue integer(int64_t i) {
    PyValue v;
    v.kind_ = Kind::Int;
    v.u_.i = i;
    return v;
  }
  static PyValue flt(double d) {
    PyValue v;
    v.kind_ = Kind::Float;
    v.u_.f = d;
    return v;
  }
  static PyValue complex(double re, double im) {
    PyValue v;
    v.kind_ = Kind::Complex;
    v.u_.c.re = re;
    v.u_.c.im = im;
    return v;
  }
  // Wraps a payload that has one holder (refs == 1) under the given kind. The kind must match
  // the payload's type: BigIntData for BigInt, SharedList for List and Set, and so on.
  static PyValue from_shared(Kind k, Shared* p, uint64_t extra = 0) {
    PyValue v;
    v.kind_ = k;
    v.u_.sh.ptr = p;
    v.u_.sh.extra = extra;
    return v;
  }

  Kind kind() const { return kind_; }
  bool is(Kind k) const { return kind_ == k; }
  bool is_shared() const { return kind_ == Kind::BigInt || kind_ >= Kind::Fraction; }
  // Bool or Int: the kinds that small-integer fast paths take.
  bool is_small_int() const { return kind_ == Kind::Bool || kind_ == Kind::Int; }

  bool as_bool() const { return u_.b; }
  int64_t as_int() const { return u_.i; }
  // Bool or Int as a 64-bit integer.
  int64_t small_int() const { return kind_ == Kind::Bool ? int64_t(u_.b) : u_.i; }
  double as_float() const { return u_.f; }
  double re() const { return u_.c.re; }
  double im() const { return u_.c.im; }

  Shared* shared() const { return u_.sh.ptr; }
  uint64_t extra() const { return u_.sh.extra; }
  uint64_t ref_count() const { return is_shared() ? u_.sh.ptr->refs : 0; }

  const BigInt& as_bigint() const { return static_cast<BigIntData*>(u_.sh.ptr)->value; }
  const BigRational& as_fraction() const { return static_cast<FractionData*>(u_.sh.ptr)->value; }
  const std::string& as_str() const { return static_cast<StrData*>(u_.sh.ptr)->text; }
  std::string_view str_view() const { return {as_str().data(), size_t(u_.sh.extra)}; }
  SharedList* as_list() const { return static_cast<SharedList*>(u_.sh.ptr); }  // List and Set
  SharedTuple* as_tuple() const { return static_cast<SharedTuple*>(u_.sh.ptr); }
  SharedDict* as_dict() const { return static_cast<SharedDict*>(u_.sh.ptr); }
  FunctionValue* as_function() const { return static_cast<FunctionValue*>(u_.sh.ptr); }
  // The layers that own these payloads static_cast the Shared pointer to their own types.

 private:
  void copy_words(const PyValue& o) noexcept {
    u_.words[0] = o.u_.words[0];
    u_.words[1] = o.u_.words[1];
  }

// GCC 12 follows moved-from values (kind None) into this branch and warns about the payload.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
  void release() noexcept {
    if (is_shared() && --u_.sh.ptr->refs == 0) delete u_.sh.ptr;
  }
#pragma GCC diagnostic pop

  Kind kind_;
  union Payload {
    bool b;
    int64_t i;
    double f;
    struct {
      double re, im;
    } c;
    struct {
      Shared* ptr;
      uint64_t extra;  // Str: byte length
    } sh;
    uint64_t words[2];
  } u_;
};

static_assert(sizeof(PyValue) == 24, "a value is a tag and a 16-byte payload");

// An int or bool; an int or a fraction; a number that converts to float.
inline bool is_integer_kind(const PyValue& v) { return v.is_small_int() || v.is(Kind::BigInt); }
inline bool is_rational_kind(const PyValue& v) { return is_integer_kind(v) || v.is(Kind::Fraction); }
inline bool is_float_operand(const PyValue& v) {
  return is_integer_kind(v) || v.is(Kind::Float) || v.is(Kind::Mpf);
}

// ---------------------------------------------------------------------------
// Makers

PyValue make_str_value(std::string text);
inline PyValue make_str_value(std::string_view text) { return make_str_value(std::string(text)); }
inline PyValue make_str_value(const char* text) { return make_str_value(std::string(text)); }
PyValue make_list_value(std::vector<PyValue> items);
PyValue make_float_list_value(std::span<const double> items);
PyValue make_tuple_value(std::vector<PyValue> items);
// The caller guarantees that the keys are unique under py_eq.
PyValue make_dict_value(std::vector<std::pair<PyValue, PyValue>> items);
// Wraps a vector whose items are already unique under py_eq as a Set.
PyValue make_set_value_unchecked(std::vector<PyValue> items);
PyValue make_function_value(NativeFn fn);
// A function value whose body has a float road (see FloatRoad).
PyValue make_function_value(NativeFn fn, FloatRoad road);
// Keeps the first of each group of py_eq-equal items, in first-seen order.
std::vector<PyValue> unique_values(std::vector<PyValue> items);
// A BigInt outside the 64-bit range, or an Int when the value fits.
PyValue normalise_bigint(BigInt v);
// A Fraction around a reduced rational (stays a Fraction when the denominator is 1).
PyValue make_fraction_value(BigRational q);

inline PyValue value_clone(const PyValue& v) { return v; }

// ---------------------------------------------------------------------------
// Borrow guards of lists, sets and dicts. A conflicting borrow is an engine defect.

template <class Payload>
class ReadBorrow {
 public:
  explicit ReadBorrow(Payload* p) : p_(p) {
    if (p_->guard < 0 || p_->guard == INT64_MAX) internal_fault("a container is read while it is being written");
    ++p_->guard;
  }
  ~ReadBorrow() { --p_->guard; }
  ReadBorrow(const ReadBorrow&) = delete;
  ReadBorrow& operator=(const ReadBorrow&) = delete;
  const auto& items() const { return p_->items; }

 private:
  Payload* p_;
};

template <class Payload>
class WriteBorrow {
 public:
  explicit WriteBorrow(Payload* p) : p_(p) {
    if (p_->guard != 0) internal_fault("a container is written while it is in use");
    p_->guard = -1;
  }
  ~WriteBorrow() { p_->guard = 0; }
  WriteBorrow(const WriteBorrow&) = delete;
  WriteBorrow& operator=(const WriteBorrow&) = delete;
  auto& items() { return p_->items; }

 private:
  Payload* p_;
};

// Copies of the items of a List or Set (read under its guard) or of a Tuple.
std::vector<PyValue> sequence_items(const PyValue& v);

// ---------------------------------------------------------------------------
// Queries and calls

bool py_truth(const PyValue& v);
PyResult<int64_t> value_to_i64(const PyValue& v);
// Calls a function value; one Float argument takes its float road when it has one.
PyResult<PyValue> py_call(const PyValue& callee, std::span<const PyValue> args);
const char* type_name(const PyValue& v);
const char* type_name(Kind k);

}  // namespace zu
