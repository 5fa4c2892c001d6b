// Pack expressions: the small numeric formulas a model pack states as data (output expressions,
// conditions, equations, relation forms), read from JSON nodes and evaluated over complex
// doubles, with an error bound, and asked structural questions that survive overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "runtime/json.h"
#include "runtime/py.h"

namespace zu {

enum class PackFn : uint8_t {
  Sin, Cos, Tan, Asin, Acos, Atan, Exp, Expm1, Log, Log1p, Abs, Sinh, Cosh, Tanh,
  LambertW0,   // upper branch
  LambertWm1,  // lower branch
};

enum class PackNode : uint8_t { Number, Ratio, Complex, Symbol, Sum, Product, Power, Call };

struct PackExpr {
  PackNode node = PackNode::Number;
  double a = 0.0;  // number a; ratio a/b; complex a + bi
  double b = 0.0;
  std::string symbol;
  PackFn fn = PackFn::Sin;
  // Sum: terms. Product: factors. Power: {base, exponent}. Call: arguments (only the first is
  // evaluated; the others are kept).
  std::vector<PackExpr> args;
};

// Symbol name -> value.
using SymbolValues = OrderedMap<double>;

struct Cplx {
  double re = 0.0;
  double im = 0.0;
};

// The modulus |z|, the same bits wherever it is taken.
double magnitude(Cplx z);

struct BoundedValue {
  Cplx value;
  double bound = 0.0;  // absolute bound on the rounding error, possibly +infinity
};

// Reading. Refusals are Value errors with the short texts of the reader ("bad number", ...).
PyResult<PackExpr> expr_from_json(const JsonValue& node);
PyResult<std::vector<PackExpr>> expr_list(const JsonValue& list);

// Evaluation; an error is a Value error ("no value for x", "complex atan", ...).
PyResult<Cplx> eval_complex(const PackExpr& e, const SymbolValues& values);
PyResult<BoundedValue> eval_with_error_bound(const PackExpr& e, const SymbolValues& values);
// The terms summed with `name` set to x: (sum, bound), or nothing when a term fails or is not a
// finite real number.
std::optional<std::pair<double, double>> sum_with_binding(const std::vector<PackExpr>& terms,
                                                          const SymbolValues& values, std::string_view name,
                                                          double x);

// Structural questions; none fails.
std::optional<double> log10_magnitude(const PackExpr& e, const SymbolValues& values);
std::optional<double> magnitude_estimate(const PackExpr& e, const SymbolValues& values);
bool value_is_determined(const PackExpr& e, const SymbolValues& values);
bool magnitude_is_determined(const PackExpr& e, const SymbolValues& values);
std::optional<int> sign_of(const PackExpr& e, const SymbolValues& values);
bool contains_log1p(const PackExpr& e);

// Complex helpers on the principal branch.
Cplx complex_pow(Cplx z, Cplx w);
Cplx complex_log(Cplx z);
Cplx complex_exp(Cplx z);
Cplx complex_sin(Cplx z);
Cplx complex_cos(Cplx z);
Cplx complex_asin(Cplx z);
Cplx complex_acos(Cplx z);

}  // namespace zu
