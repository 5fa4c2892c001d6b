// Callables made from expressions, and this thread's registry of them, through which
// mpmath.diff recognises a callable as an expression and differentiates it exactly.
#include <algorithm>

#include "runtime/py_compare.h"
#include "sym/pysym_eval.h"
#include "sym/pysym_mp.h"

namespace zu {

// Turns an expression into a callable Function value and finds the expression again from that
// value. sym_lambdify rejects unbound symbols and undefined constants, then builds one shared
// state that the callable owns and the thread's registry refers to weakly, so recording does not
// keep the state alive. A call binds arguments to names by position and evaluates in doubles or
// big floats, depending on the working precision at the time of the call. sym_registry_find
// compares the identity of the shared state, so two callables made from equal expressions stay
// distinct.
std::optional<const char*> find_undefined_constant(const Expr& x) {
  switch (x.kind()) {
    case ExprKind::ComplexInfinity: return "ComplexInfinity";
    case ExprKind::NaN: return "NaN";
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
      for (const Expr& k : x.kids()) {
        if (auto found = find_undefined_constant(k)) return found;
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

ExprRegistry& sym_registry_slot() {
  // Being thread-local, the list does not know callables made on another thread; sym_registry_find
  // returns nothing for those.
  thread_local ExprRegistry registry;
  return registry;
}

namespace {

// The position of the first name equal to name, if any.
std::optional<size_t> name_position(std::span<const std::string> names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The big-float road, while the working precision exceeds 53 bits.
PyResult<PyValue> call_extended(const LambdifiedFn& fn, std::span<const PyValue> args) {
  std::vector<BigFloat> values;
  values.reserve(args.size());
  for (const PyValue& a : args) {
    std::optional<BigFloat> m = value_to_mpf(a);
    if (!m) return type_error("a number is required");
    values.push_back(std::move(*m));
  }
  const MpLookup lookup = [&](std::string_view name) -> std::optional<BigFloat> {
    std::optional<size_t> i = name_position(fn.names, name);
    // With names x and y and a single argument, y has position 1 but there is only one value, so
    // evaluation fails as Undefined if it reaches y. Surplus arguments are converted but never
    // looked up.
    if (!i || *i >= values.size()) return std::nullopt;
    return values[*i];
  };
  Evaluated<BigFloat> r = sym_eval_mp(fn.expression, lookup, fn.prec);
  if (auto* f = std::get_if<EvalFailure>(&r)) return eval_failure_error(*f, false);
  return mpf_result(std::get<BigFloat>(std::move(r)));
}

}  // namespace

PyResult<PyValue> LambdifiedCall::operator()(std::span<const PyValue> args) const {
  if (mp_is_extended()) return call_extended(*state, args);
  std::vector<double> values;
  values.reserve(args.size());
  for (const PyValue& a : args) {
    ZU_TRY(double d, value_to_f64(a));
    values.push_back(d);
  }
  const LambdifiedFn& fn = *state;
  const SymbolLookup lookup = [&](std::string_view name) -> std::optional<double> {
    std::optional<size_t> i = name_position(fn.names, name);
    if (!i || *i >= values.size()) return std::nullopt;
    return values[*i];
  };
  Evaluated<double> r = sym_eval_real(fn.expression, lookup);
  if (auto* f = std::get_if<EvalFailure>(&r)) return eval_failure_error(*f, false);
  return PyValue::flt(std::get<double>(r));
}

PyResult<PyValue> sym_lambdify(const Expr& x, std::span<const std::string> names) {
  std::vector<std::string> free;
  sym_free_symbols(x, free);
  for (const std::string& s : free) {
    // Names that the expression does not use are accepted; only a free symbol missing from names
    // is refused, at creation instead of at the first call.
    if (!name_position(names, s)) return value_error("unexpected variable " + s);
  }
  if (std::optional<const char*> c = find_undefined_constant(x)) return value_error(std::string("cannot evaluate ") + *c);

  auto state = std::make_shared<const LambdifiedFn>(
      LambdifiedFn{std::vector<std::string>(names.begin(), names.end()), x, mp_prec_get()});
  PyValue fn = make_function_value(LambdifiedCall{state});

  WriteBorrow<ExprRegistry> registry(&sym_registry_slot());
  auto& items = registry.items();
  // Expired entries are swept only when another callable is made, so lookups must still expect
  // dead ones in the list.
  std::erase_if(items, [](const RegistryEntry& e) { return e.callable.expired(); });
  // A full registry stops recording; the callable still works, as a plain function.
  if (items.size() < kMaxRegistryEntries) items.push_back({x, state, state->names});
  return fn;
}

std::optional<RegisteredExpr> sym_registry_find(const PyValue& f) {
  if (!f.is(Kind::Function)) return std::nullopt;
  const LambdifiedCall* call = f.as_function()->fn.target<LambdifiedCall>();
  if (!call) return std::nullopt;
  ReadBorrow<ExprRegistry> registry(&sym_registry_slot());
  for (const RegistryEntry& e : registry.items()) {
    // Pointer equality decides. A callable made while the registry was full has no entry and falls
    // through to the empty result.
    if (!e.callable.expired() && e.callable.lock() == call->state) return RegisteredExpr{e.expression, e.names};
  }
  return std::nullopt;
}

}  // namespace zu
