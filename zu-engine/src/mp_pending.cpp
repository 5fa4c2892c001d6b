// The multi-precision layer's side of the runtime hooks, until that layer exists: no mpf value
// can be made, so every hook declines and the value-taking ones are never reached.
#include "layer_hooks.h"

namespace zu {

std::optional<PyResult<PyValue>> mp_binop(const PyValue&, const PyValue&, std::string_view) { return std::nullopt; }
PyValue mpf_neg(const PyValue&) { internal_fault("mpf value without its layer"); }
PyValue mpf_abs(const PyValue&) { internal_fault("mpf value without its layer"); }
double mpf_to_f64(const PyValue&) { internal_fault("mpf value without its layer"); }
std::optional<int> mp_order(const PyValue&, const PyValue&) { return std::nullopt; }
bool mpf_is_zero(const PyValue&) { internal_fault("mpf value without its layer"); }

}  // namespace zu
