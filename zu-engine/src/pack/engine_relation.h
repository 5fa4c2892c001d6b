// Relation capabilities: one equation among named quantities of a model pack. The relation road
// reads the stated quantities into SI, fills the others from their defaults, picks the quantity
// to compute (or asks for what is missing) and answers with the solver's checked value or with a
// reason in words. The solver evaluates the target's solved forms, polishes each candidate with
// Newton steps on the equation's residual and keeps those that satisfy the equation within its
// rounding error and the target's sign rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/ordered_map.h"
#include "pack/engine.h"
#include "pack/expr.h"
#include "pack/lib.h"
#include "pack/pack.h"

namespace zu {

// ---------------------------------------------------------------------------------------------
// The solver (engine_solver.cpp)

enum class RelationFailureKind : uint8_t {
  SignViolated,         // a known value breaks its symbol's sign rule
  Impossible,           // every candidate broke the target's sign rule
  NoRealValue,          // no form gives a real value
  Ambiguous,            // several admissible values
  OutOfRange,           // the result lies beyond the range of doubles
  Unreliable,           // cancellation leaves no digit of the result
  ImpossibleMagnitude,  // the result overflows with a sign the target may not have
};

struct RelationFailure {
  RelationFailureKind kind = RelationFailureKind::NoRealValue;
  std::string symbol;          // the known symbol for SignViolated, the target otherwise
  double value = 0.0;          // SignViolated: the known value
  std::vector<double> values;  // Impossible: the rejected values; Ambiguous: the admissible ones
  double log10_magnitude = 0.0;  // OutOfRange, ImpossibleMagnitude
  bool negative = false;         // ImpossibleMagnitude: the result is negative
};

struct RelationSolution {
  double value = 0.0;
  double error_bound = 0.0;  // absolute rounding error of the value, possibly infinite
};

using RelationSolve = std::variant<RelationSolution, RelationFailure>;

// The target's value from the known SI values. Pure.
RelationSolve solve_relation(const Relation& relation, const SymbolValues& known, std::string_view target);

// The equation's (relative residual, relative error bound) for a full set of values; nothing when
// a term fails to evaluate or is not finite.
std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const SymbolValues& values);

// The sentence an answer shows for a failure; `shown` maps a symbol to the text of its stated
// value. Empty when the failure's symbol is not one of the relation's.
std::string relation_failure_text(const std::vector<RelationSymbol>& symbols, const ModelPack& pack,
                                  const RelationFailure& failure, const OrderedMap<std::string>& shown);

// ---------------------------------------------------------------------------------------------
// The relation road (engine_relation.cpp)

// The relation with that key (the first in pack order), or null.
const Relation* find_relation(const ModelPack& pack, std::string_view key);

// Answers one request for a relation capability. Never fails as a call.
Answer solve_relation_request(const ModelPack& pack, const Relation& relation, const std::vector<NamedGiven>& inputs,
                              const std::optional<std::string>& target);

// The symbol a caller's designation names: its exact name, "kind/role", a kind, a label phrase
// of the pack, or a description; nothing when none or several fit.
std::optional<std::string> resolve_relation_symbol(const std::vector<RelationSymbol>& symbols, const ModelPack& pack,
                                                   std::string_view designation);

}  // namespace zu
