// Numeric evaluation of expressions: the plain double value that the runtime's conversions use,
// real evaluation at a point with the reasons for having no value, truncated Taylor series with
// automatic differentiation of any order, Ridders' derivative of a plain callable, and callables
// made from expressions with this thread's registry of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/layer_hooks.h"
#include "runtime/py.h"
#include "sym/sym.h"

namespace zu {

// Why an expression has no real value at a point.
enum class EvalFailure : uint8_t { DivisionByZero, PowerOverflow, Undefined, NotReal };

template <class T>
using Evaluated = std::variant<T, EvalFailure>;

// Value errors: "the expression is not real there", or "the expression is not defined there
// ({})" with the exception name. With zero_division_kind, DivisionByZero is the ZeroDivision error.
PyError eval_failure_error(EvalFailure f, bool zero_division_kind);

// The double of a closed expression; nothing where a symbol has no value, a part is undefined or
// a result is not finite.
std::optional<double> expr_to_f64(const Expr& x, const SymbolLookup& lookup);

// The real value at a point; infinities and NaN from finite inputs are values.
Evaluated<double> sym_eval_real(const Expr& x, const SymbolLookup& lookup);

// ---- series and automatic differentiation -----------------------------------------------------

// c0 .. cR of the series along p + t v.
using TaylorSeries = std::vector<double>;
// A variable's (value, slope), or nothing.
using SeedLookup = std::function<std::optional<std::pair<double, double>>(std::string_view)>;

Evaluated<TaylorSeries> sym_eval_vec_f64(const Expr& x, const SeedLookup& seed, uint32_t order);
// The order-th derivative along a direction.
PyResult<double> directional_derivative(const Expr& x, std::span<const std::string> names, std::span<const double> point,
                                        std::span<const double> direction, uint32_t order);
// The mixed partial derivative with orders[i] derivatives in names[i]; the three lists have one
// length.
PyResult<double> sym_autodiff_f64(const Expr& x, std::span<const std::string> names, std::span<const double> point,
                                  std::span<const uint32_t> orders);
// The multi-indices of total `total` over k variables, first component slowest.
std::vector<std::vector<uint32_t>> enumerate_multi_indices(uint32_t total, size_t k);
// The directions of the least-squares fit over k variables: components -2..2 (base-5 digits of
// a counter, least significant first), the first component positive.
std::vector<std::vector<double>> autodiff_directions(size_t k);
// First derivative of a callable at x by Ridders' extrapolation of central differences.
PyResult<double> ridders_diff(const PyValue& f, double x);

// ---- callables made from expressions ----------------------------------------------------------

struct LambdifiedFn {
  std::vector<std::string> names;
  Expr expression;
  uint64_t prec = 53;  // the working precision when the callable was made; numbers round to it
};

// The Function value's callable: evaluates the expression at its arguments.
struct LambdifiedCall {
  std::shared_ptr<const LambdifiedFn> state;
  PyResult<PyValue> operator()(std::span<const PyValue> args) const;
};

struct RegistryEntry {
  Expr expression;
  std::weak_ptr<const LambdifiedFn> callable;  // alive while the Function value is
  std::vector<std::string> names;
};

// Per thread; read under a ReadBorrow, written under a WriteBorrow.
struct ExprRegistry {
  int64_t guard = 0;
  std::vector<RegistryEntry> items;
};
inline constexpr size_t kMaxRegistryEntries = 4096;

ExprRegistry& sym_registry_slot();

// A Function value evaluating x at arguments bound to names in order (in doubles, or in big
// floats while the working precision exceeds 53 bits), recorded in the registry.
// Value "unexpected variable {}" or "cannot evaluate {}".
PyResult<PyValue> sym_lambdify(const Expr& x, std::span<const std::string> names);

struct RegisteredExpr {
  Expr expression;
  std::vector<std::string> names;
};
// The expression and names behind a Function value made by sym_lambdify, while it is registered.
std::optional<RegisteredExpr> sym_registry_find(const PyValue& f);

// "ComplexInfinity" or "NaN" for the first such node met depth first.
std::optional<const char*> find_undefined_constant(const Expr& x);

}  // namespace zu
