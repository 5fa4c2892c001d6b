// The symbolic layer's side of the runtime hooks, until that layer exists: no Expr or Poly value
// can be made, so every hook declines and the value-taking ones are never reached.
#include "layer_hooks.h"

namespace zu {

namespace {
[[noreturn]] void no_layer() { internal_fault("symbolic value without its layer"); }
}  // namespace

std::optional<PyResult<PyValue>> sym_binop(const PyValue&, const PyValue&, std::string_view) { return std::nullopt; }
PyValue sym_neg(const PyValue&) { no_layer(); }
PyValue poly_neg(const PyValue&) { no_layer(); }
std::optional<PyValue> try_value_to_expr(const PyValue&) { return std::nullopt; }
std::optional<BigRational> expr_rational(const PyValue&) { no_layer(); }
bool expr_equal(const PyValue&, const PyValue&) { no_layer(); }
bool poly_equal(const PyValue&, const PyValue&) { no_layer(); }
std::optional<double> expr_to_f64(const PyValue&, const SymbolLookup&) { no_layer(); }
void sym_free_symbols(const PyValue&, std::vector<std::string>&) { no_layer(); }
std::string sym_to_text(const PyValue&) { no_layer(); }
PyValue poly_to_expr(const PyValue&) { no_layer(); }
std::string poly_repr(const PyValue&) { no_layer(); }
bool expr_is_zero(const PyValue&) { no_layer(); }
bool poly_is_zero(const PyValue&) { no_layer(); }

}  // namespace zu
