// The relation road of a capability request: stated quantities read into SI, defaults filled in,
// the target chosen or the missing quantities asked for, then the solver's value checked against
// the equation's residual and its own precision before it is shown.
#include <algorithm>
#include <cmath>

#include "base/unicode.h"
#include "pack/engine_relation.h"
#include "pack/units.h"
#include "runtime/expr_f64.h"
#include "runtime/num.h"
#include "runtime/py_text.h"

namespace zu {

namespace {

// The working state of one relation request.
struct RelationState {
  SymbolValues values;  // known quantities in SI, in the order they became known
  OrderedMap<std::string> shown;  // how each known value is shown to the user
  // Starts with the relation's own assumptions; each default used adds one, and answer_solution
  // may add the required situation.
  std::vector<std::string> assumptions;
};

// The pointer leads into the relation's own list. Callers that pass a name from
// resolve_relation_symbol over the same list dereference it without a test.
const RelationSymbol* symbol_named(const Relation& relation, std::string_view name) {
  for (const RelationSymbol& s : relation.symbols)
    if (s.name == name) return &s;
  return nullptr;
}

// "d (length, m), t (time/elapsed, s)".
std::string symbol_list_text(const ModelPack& pack, const Relation& relation) {
  std::string out;
  for (const RelationSymbol& s : relation.symbols) {
    if (!out.empty()) out += ", ";
    // The role "plain" is the unmarked case and is left out, as in the first entry of the example
    // above.
    out += s.name + " (" + kind_words(s.kind) + (s.role == "plain" ? "" : "/" + s.role) + ", " +
           kind_unit_text(pack, s.kind) + ")";
  }
  return out;
}

// What was computed, in words: the description, or the kind.
std::string description_in_words(const RelationSymbol& s) { return s.desc.empty() ? kind_words(s.kind) : s.desc; }

// The answer of a request that ends before or at the solver, with the SI values read so far.
Answer answer_unsolved(std::string_view outcome, std::string message, const RelationState& state,
                       std::string_view target) {
  // The defaults appear here too once apply_defaults has run, because they are stored in the same
  // map as the stated values.
  Answer a = answer_new(outcome, std::move(message));
  for (const auto& [name, value] : state.values) a.si.push_back({name, value});
  a.solved_for = std::string(target);
  return a;
}

std::string_view failure_outcome(RelationFailureKind kind) {
  // Results that double precision cannot carry are out of scope, while inputs that contradict each
  // other or the formula are invalid. The switch has no default, so a compiler can warn when a new
  // kind is not placed.
  switch (kind) {
    case RelationFailureKind::Ambiguous: return "AMBIGUOUS";
    case RelationFailureKind::OutOfRange:
    case RelationFailureKind::Unreliable: return "OUT_OF_SCOPE";
    case RelationFailureKind::SignViolated:
    case RelationFailureKind::Impossible:
    case RelationFailureKind::NoRealValue:
    case RelationFailureKind::ImpossibleMagnitude: break;
  }
  return "INVALID_INPUT";
}

Answer answer_failure(const ModelPack& pack, const Relation& relation, const RelationFailure& failure,
                      const RelationState& state, std::string_view target) {
  return answer_unsolved(failure_outcome(failure.kind),
                         relation.name + ": " + relation_failure_text(relation.symbols, pack, failure, state.shown),
                         state, target);
}

// Reads one stated quantity into SI; an answer when it does not read.
std::optional<Answer> read_stated(const ModelPack& pack, const Relation& relation, const NamedGiven& pair,
                                  const std::string& symbol_list, RelationState& state) {
  const std::optional<std::string> name = resolve_relation_symbol(relation.symbols, pack, pair.name);
  // A name that fits no symbol, or several, is refused here, before its value is looked at.
  if (!name) return answer_not_an_input(pair.name, relation.key, symbol_list);
  const RelationSymbol& symbol = *symbol_named(relation, *name);
  const QuantityKind* kind = pack.kinds.find(symbol.kind);
  // A symbol of a kind the pack does not declare is a defect of the pack.
  if (kind == nullptr) return answer_internal_error();
  auto read = read_kind_quantity(pair.name, pair.value, *kind, false);
  if (auto* refused = std::get_if<Answer>(&read)) return std::move(*refused);
  const StatedQuantity& q = std::get<StatedQuantity>(read);
  state.values.set(*name, q.si);
  // The calculation uses the SI value, while the user is shown the quantity's own number and unit
  // with six significant digits. Trimming removes the blank that an empty unit would leave behind.
  state.shown.set(*name, std::string(trim_white_space(format_significant(q.value, 6) + " " + q.unit)));
  return std::nullopt;
}

// Fills the symbols that have no value from their defaults; a default whose unit does not read is
// passed over.
void apply_defaults(const Relation& relation, const std::optional<std::string>& target, RelationState& state) {
  for (const RelationSymbol& s : relation.symbols) {
    // Stated values win over defaults. The target is skipped because a default would make it known
    // and leave nothing to compute.
    if (!s.default_ || state.values.contains(s.name) || (target && *target == s.name)) continue;
    // A unit with factor 1 and offset 273.15 turns a default of 20 into 293.15. When the unit does
    // not read, the symbol stays without a value, so it is later computed or asked for like any
    // other missing one.
    auto unit = parse_unit(s.default_->unit);
    if (!unit.ok()) continue;
    // Defaults are absolute values: the offset is added whatever the kind.
    state.values.set(s.name, s.default_->value * unit.value().factor + unit.value().offset);
    state.shown.set(s.name, "default: " + s.default_->assumption.value_or(""));
    state.assumptions.push_back(s.default_->assumption ? *s.default_->assumption : "default " + s.name);
  }
}

Answer needs_input(const ModelPack& pack, const Relation& relation, const std::vector<const RelationSymbol*>& others,
                   const std::optional<std::string>& target) {
  std::string needed;
  // The list is not empty: the caller comes here only with a missing symbol besides the target, or
  // with no target and something missing.
  for (const RelationSymbol* s : others) {
    if (!needed.empty()) needed += ", ";
    needed += s->name + " (" + (s->desc.empty() ? s->kind : s->desc) + ", " + kind_unit_text(pack, s->kind) + ")";
  }
  // Without a target, the example leaves out the equation's left-hand side, as the quantity one
  // would most naturally compute.
  const std::string& left_out = target ? *target : relation.lhs;
  std::string example;
  // The example names every symbol but the one left out, including those already given, so that it
  // shows a complete call. A relation "speed" over d, t and v, with v left out, gives
  // solve('speed', d='... m', t='... s').
  for (const RelationSymbol& s : relation.symbols) {
    if (s.name == left_out) continue;
    if (!example.empty()) example += ", ";
    example += s.name + "='... " + kind_unit_text(pack, s.kind) + "'";
  }
  return answer_new("NEEDS_INPUT", relation.key + " needs " + needed + ". Example: solve(" + str_repr(relation.key) +
                                       ", " + example + ").");
}

// A value the check passed but whose digits are mostly rounding error.
Answer imprecise(const ModelPack& pack, const Relation& relation, const RelationSymbol& target, double v,
                 double relative_error, const RelationState& state) {
  // An error bound that is not a number counts as no certain digit.
  const double decades = std::floor(-log10_f64(relative_error));
  // A relative error of 3e-4 has a negated logarithm of about 3.52, hence 3 digits; 0.2 gives 0.
  // The comparison also sends NaN and minus infinity to 0, so neither reaches the conversion to
  // int.
  const int digits = decades > 0 ? int(decades) : 0;
  const std::string what = description_in_words(target);
  const std::string kind_unit = kind_unit_text(pack, target.kind);
  // A unit of "1" marks a pure number and is not printed.
  const std::string unit = kind_unit.empty() || kind_unit == "1" ? std::string() : " " + kind_unit;
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  std::string message;
  // With one certain digit or none, the value is not mentioned at all. From two digits on it is
  // shown, rounded to the digits that hold.
  if (digits <= 1) {
    message = relation.name + ": with these inputs " + what + " (" + target.name +
              ") cannot be computed reliably: nearly equal quantities cancel in the formula." + advice;
  } else {
    message = relation.name + ": with these inputs only about " + std::to_string(digits) +
              " significant digits of " + what + " (" + target.name +
              ") are certain (nearly equal quantities cancel in the formula): " + what + " ≈ " +
              format_significant(v, digits) + unit + "." + advice;
  }
  // The rounded figure stands only in the message: the answer's value field stays unset, so no
  // program takes it for a solved result.
  return answer_unsolved("OUT_OF_SCOPE", std::move(message), state, target.name);
}

Answer answer_solution(const ModelPack& pack, const Relation& relation, const RelationSymbol& target,
                       RelationSolution solution, RelationState& state) {
  // A copy is made because state.values is listed further down as the inputs, where the computed
  // target must not appear.
  SymbolValues with_target = state.values;
  with_target.set(target.name, solution.value);
  const auto residual = relation_residual(relation, with_target);
  if (!residual) {
    RelationFailure f;
    f.kind = RelationFailureKind::NoRealValue;
    f.symbol = target.name;
    return answer_failure(pack, relation, f, state, target.name);
  }
  // The first test allows for rounding and the second for a small fixed tolerance. A residual of
  // 3e-8 with a bound of 1e-8 passes, being under 4e-8; with a bound of 1e-12 it fails both.
  const bool passed = residual->first <= 4 * residual->second || residual->first <= 1e-9;
  const double v = solution.value;
  // Zero is given a relative error of 0, since dividing by it would yield infinity or NaN and send
  // a valid zero to imprecise. Otherwise a bound of 2e-4 on the value 10 gives 2e-5, above the
  // limit of 1e-5 below.
  const double relative_error = v == 0 ? 0.0 : solution.error_bound / std::fabs(v);
  // A NaN error bound is no better than one above the limit.
  if (passed && relation.dimensions_consistent && !(relative_error <= 1e-5))
    return imprecise(pack, relation, target, v, relative_error, state);

  if (!relation.requires_.empty()) {
    std::string situation;
    for (const std::string& r : relation.requires_) situation += (situation.empty() ? "" : ", ") + kind_words(r);
    state.assumptions.push_back("the situation is: " + situation);
  }
  // A relation whose dimensions do not agree is never shown as solved, even when the numbers
  // satisfy it.
  const bool solved = passed && relation.dimensions_consistent;
  Answer a;
  a.outcome = solved ? "SOLVED" : "INTERNAL_ERROR";
  if (solved) a.value = v;
  a.unit = kind_unit_text(pack, target.kind);
  a.solved_for = target.name;
  a.target = target.name;
  for (const auto& [name, value] : state.values) a.si.push_back({name, value});
  a.phrase = description_in_words(target);
  // The list is moved out, so the situation has to be added before this line. The values and shown
  // texts read below are separate members and stay intact.
  a.assumptions = std::move(state.assumptions);
  a.name = relation.name;
  a.equation = relation.equation;
  for (const auto& [name, value] : state.values) {
    const RelationSymbol* s = symbol_named(relation, name);
    const std::string* shown = state.shown.find(name);
    a.input_rows.push_back({name, s ? kind_unit_text(pack, s->kind) : std::string(), value, shown ? *shown : ""});
  }
  return a;
}

// Exactly one symbol in the list, or nothing.
template <class Pred>
std::optional<std::string> the_one(const std::vector<RelationSymbol>& symbols, Pred&& pred) {
  // A second match ends the search with nothing: a designation that fits two symbols is left
  // unresolved and not settled by list order.
  const RelationSymbol* found = nullptr;
  for (const RelationSymbol& s : symbols) {
    if (!pred(s)) continue;
    if (found != nullptr) return std::nullopt;
    found = &s;
  }
  if (found == nullptr) return std::nullopt;
  return found->name;
}

}  // namespace

const Relation* find_relation(const ModelPack& pack, std::string_view key) {
  for (const Relation& r : pack.relations)
    if (r.key == key) return &r;
  return nullptr;
}

std::optional<std::string> resolve_relation_symbol(const std::vector<RelationSymbol>& symbols, const ModelPack& pack,
                                                   std::string_view designation) {
  // The exact name comes first and is case-sensitive, so a symbol's own name wins over a kind or
  // label spelled the same way.
  for (const RelationSymbol& s : symbols)
    if (s.name == designation) return s.name;

  // A slash commits the search to this form: if no single symbol fits, labels and descriptions are
  // not tried. "time/" has an empty role and means "time/plain".
  if (const size_t slash = designation.find('/'); slash != std::string_view::npos) {
    const std::string_view kind = designation.substr(0, slash);
    std::string_view role = designation.substr(slash + 1);
    if (role.empty()) role = "plain";
    return the_one(symbols, [&](const RelationSymbol& s) { return s.kind == kind && s.role == role; });
  }

  // Two spellings are prepared, because kinds are written with underscores and label phrases with
  // blanks: " Electric Current" becomes "electric current" and "electric_current".
  std::string normalised = to_lower_full(trim_white_space(designation));
  std::replace(normalised.begin(), normalised.end(), '_', ' ');
  std::string as_kind = normalised;
  std::replace(as_kind.begin(), as_kind.end(), ' ', '_');
  // When several symbols share the kind, this finds nothing and the search goes on to the labels,
  // which can tell them apart by role. A known label is final, even if it fits no symbol.
  if (auto by_kind = the_one(symbols, [&](const RelationSymbol& s) { return s.kind == as_kind; })) return by_kind;
  if (const KindRole* label = pack.labels.find(normalised))
    return the_one(symbols, [&](const RelationSymbol& s) { return s.kind == label->kind && s.role == label->role; });
  return the_one(symbols, [&](const RelationSymbol& s) { return to_lower_full(s.desc) == normalised; });
}

Answer solve_relation_request(const ModelPack& pack, const Relation& relation, const std::vector<NamedGiven>& inputs,
                              const std::optional<std::string>& requested_target) {
  const std::string symbol_list = symbol_list_text(pack, relation);
  RelationState state;
  state.assumptions = relation.assumptions;
  // The first quantity that cannot be read ends the request, so the user hears of one problem at a
  // time.
  for (const NamedGiven& pair : inputs)
    if (auto refused = read_stated(pack, relation, pair, symbol_list, state)) return std::move(*refused);

  std::optional<std::string> target;
  // The target is settled before the defaults are applied, because apply_defaults must know which
  // symbol to leave open.
  if (requested_target) {
    target = resolve_relation_symbol(relation.symbols, pack, *requested_target);
    if (!target)
      return answer_new("INVALID_INPUT", "target '" + echoed_text(*requested_target) + "' is not a quantity of " +
                                             relation.key + ". It has: " + symbol_list + ".");
    if (state.values.contains(*target))
      return answer_new("INVALID_INPUT", *target + " is given as an input and asked for as the target.");
  }

  apply_defaults(relation, target, state);

  std::vector<const RelationSymbol*> missing;
  for (const RelationSymbol& s : relation.symbols)
    if (!state.values.contains(s.name)) missing.push_back(&s);
  // With v as the left-hand side and only t given, d and v are missing: v becomes the target and d
  // is then asked for. If several are missing and the left-hand side is known, there is no target
  // yet.
  if (!target) {
    if (missing.size() == 1) target = missing.front()->name;
    else if (std::any_of(missing.begin(), missing.end(), [&](auto* s) { return s->name == relation.lhs; }))
      target = relation.lhs;
  }
  // This can happen only without a requested target: a requested one is neither given nor filled
  // from a default, so it would be in the list.
  if (missing.empty())
    return answer_new("INVALID_INPUT", "every quantity of " + relation.key +
                                           " is given; leave out the one to compute (or pass target=).");
  std::vector<const RelationSymbol*> others;
  for (const RelationSymbol* s : missing)
    if (!target || s->name != *target) others.push_back(s);
  // Past this line the target is the only symbol without a value, which is the state the solver is
  // called in.
  if (!target || !others.empty()) return needs_input(pack, relation, others, target);

  const RelationSymbol& target_symbol = *symbol_named(relation, *target);
  const RelationSolve solve = solve_relation(relation, state.values, *target);
  if (const auto* failure = std::get_if<RelationFailure>(&solve))
    return answer_failure(pack, relation, *failure, state, *target);
  return answer_solution(pack, relation, target_symbol, std::get<RelationSolution>(solve), state);
}

}  // namespace zu
