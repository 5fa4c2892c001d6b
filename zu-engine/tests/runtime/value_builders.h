// Short makers of values for the runtime's tests, and a check that two values are the same
// kind with the same text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/py.h"
#include "runtime/py_methods.h"
#include "runtime/py_text.h"

namespace zu::value_builders {

inline PyValue I(int64_t v) { return PyValue::integer(v); }
inline PyValue F(double v) { return PyValue::flt(v); }
inline PyValue B(bool v) { return PyValue::boolean(v); }
inline PyValue C(double re, double im) { return PyValue::complex(re, im); }
inline PyValue S(std::string text) { return make_str_value(std::move(text)); }
inline PyValue L(std::initializer_list<PyValue> items) { return make_list_value(std::vector<PyValue>(items)); }
inline PyValue T(std::initializer_list<PyValue> items) { return make_tuple_value(std::vector<PyValue>(items)); }
inline PyValue Set(std::initializer_list<PyValue> items) {
  return make_set_value_unchecked(std::vector<PyValue>(items));
}
inline PyValue D(std::initializer_list<std::pair<PyValue, PyValue>> pairs) {
  return make_dict_value(std::vector<std::pair<PyValue, PyValue>>(pairs));
}
// 2 ** n + add (a BigInt beyond 64 bits).
inline PyValue Pow2(unsigned long n, int64_t add = 0) {
  BigInt b;
  mpz_ui_pow_ui(b.get(), 2, n);
  mpz_add(b.get(), b.get(), BigInt(add).get());
  return normalise_bigint(std::move(b));
}
inline PyValue Frac(int64_t num, int64_t den) { return make_fraction_value(BigRational(BigInt(num), BigInt(den))); }
inline PyValue Fn() {
  return make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
}

// Same kind and same repr: a stricter test than ==, which takes 1, 1.0 and True as equal.
inline ::testing::AssertionResult Same(const PyValue& got, const PyValue& want) {
  if (got.kind() == want.kind() && py_repr(got) == py_repr(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << type_name(got) << " " << py_repr(got) << ", want "
                                       << type_name(want) << " " << py_repr(want);
}

template <class T>
::testing::AssertionResult Fails(const PyResult<T>& r, ErrKind kind, const std::string& message) {
  if (r.ok()) return ::testing::AssertionFailure() << "no error";
  if (r.error().kind == kind && r.error().message == message) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << py_error_fmt_debug(r.error());
}

// One method call: its result or its error, and optionally the receiver's repr afterwards.
struct MethodCase {
  const char* what;
  PyValue receiver;
  const char* name;
  std::vector<PyValue> args;
  std::optional<PyValue> result;  // nothing: the error below
  const char* after = nullptr;    // repr of the receiver after the call, when checked
  ErrKind kind = ErrKind::Other;
  const char* message = "";
};

inline void run_method_cases(const std::vector<MethodCase>& cases) {
  for (const auto& c : cases) {
    PyResult<PyValue> r = py_call_method(c.receiver, c.name, c.args);
    if (c.result) {
      ASSERT_TRUE(r.ok()) << c.what << ": " << py_error_fmt_debug(r.error());
      EXPECT_TRUE(Same(r.value(), *c.result)) << c.what;
    } else {
      EXPECT_TRUE(Fails(r, c.kind, c.message)) << c.what;
    }
    if (c.after) {
      EXPECT_EQ(py_repr(c.receiver), c.after) << c.what;
    }
  }
}

}  // namespace zu::value_builders
