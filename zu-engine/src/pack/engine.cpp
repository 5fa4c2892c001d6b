// The procedure road of a capability request: stated inputs read in request order, missing ones
// reported, whole numbers and conditions tested, then the native solver or the pack's own
// expressions.
#include "pack/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "base/unicode.h"
#include "pack/coerce.h"
#include "pack/engine_relation.h"
#include "pack/units.h"
#include "runtime/expr_f64.h"
#include "runtime/num.h"

namespace zu {

namespace {

template <class Range, class Fn>
std::string join(const Range& items, std::string_view sep, Fn&& text_of) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += sep;
    first = false;
    out += text_of(item);
  }
  return out;
}

std::vector<SiPair> si_pairs(const SiValues& si_values) {
  std::vector<SiPair> out;
  out.reserve(si_values.size());
  for (const auto& [name, value] : si_values) out.push_back({name, value});
  return out;
}

// The state one procedure request builds while it reads its inputs.
struct RequestState {
  InputMap inputs;
  SiValues si_values;
  TextInputs text_inputs;
};

// A pure number stated with the unit its meaning ends with ("70 km/s/Mpc" for "Hubble constant in
// km/s/Mpc"): the number unchanged.
std::optional<double> number_in_meaning_unit(const InputSpec& spec, const GivenValue& given,
                                             const QuantityKind* kind) {
  if (given.kind() != GivenKind::Text || (kind != nullptr && !(kind->dim == Dimensions{}))) return std::nullopt;
  const std::optional<std::string_view> unit = unit_ending_meaning(spec.meaning);
  if (!unit) return std::nullopt;
  const auto q = read_quantity(given, "");
  if (!q || q->unit != *unit) return std::nullopt;
  return q->value;
}

// Reads one stated number input into SI; an answer when it does not read.
std::optional<Answer> read_number_input(const ModelPack& pack, const InputSpec& spec, const NamedGiven& pair,
                                        RequestState& state) {
  const QuantityKind* kind = spec.kind == "number" ? nullptr : pack.kinds.find(spec.kind);
  double si = 0.0;
  std::optional<double> plain = number_in_meaning_unit(spec, pair.value, kind);
  if (!plain && kind == nullptr) plain = read_plain_number(pair.value);
  if (plain || kind == nullptr) {
    if (!plain || std::isnan(*plain))
      return answer_new("INVALID_INPUT", pair.name + "=" + given_text(pair.value) + " is not a number.");
    if (std::isinf(*plain)) return answer_new("INVALID_INPUT", stated_beyond_range(pair.name, pair.value) + ".");
    si = *plain;
  } else {
    auto q = read_kind_quantity(pair.name, pair.value, *kind, spec.takes_hours);
    if (auto* refused = std::get_if<Answer>(&q)) return std::move(*refused);
    si = std::get<StatedQuantity>(q).si;
  }
  state.si_values.set(pair.name, si);
  state.inputs.set(pair.name, CoercedInput::number(si));
  return std::nullopt;
}

std::optional<Answer> coerce_stated_input(const InputSpec& spec, const NamedGiven& pair, RequestState& state) {
  CoerceOutcome c = coerce_input(spec, pair.value);
  if (auto* refusal = std::get_if<CoerceRefusal>(&c)) {
    if (refusal->message) return answer_new("INVALID_INPUT", *refusal->message + ".");
    return answer_new("INVALID_INPUT", pair.name + ": expected a " + spec.type + ", got " + given_text(pair.value) + ".");
  }
  CoercedInput& value = std::get<CoercedInput>(c);
  if (value.kind() == CoercedKind::Text) state.text_inputs.set(pair.name, std::get<std::string>(value.v));
  state.inputs.set(pair.name, std::move(value));
  return std::nullopt;
}

std::optional<Answer> read_inputs(const ModelPack& pack, const Procedure& proc, std::string_view key,
                                  const std::vector<NamedGiven>& inputs, RequestState& state) {
  for (const NamedGiven& pair : inputs) {
    const auto spec = std::find_if(proc.inputs.begin(), proc.inputs.end(),
                                   [&](const InputSpec& s) { return s.symbol == pair.name; });
    if (spec == proc.inputs.end()) {
      const std::string takes =
          join(proc.inputs, ", ", [](const InputSpec& s) { return s.symbol + " (" + s.meaning + ")"; });
      return answer_not_an_input(pair.name, key, takes);
    }
    std::optional<Answer> refused;
    if (spec->type.empty() || spec->type == "number") {
      refused = read_number_input(pack, *spec, pair, state);
    } else if (spec->type == "choice" || proc.native) {
      refused = coerce_stated_input(*spec, pair, state);
    } else {
      refused = answer_new("INVALID_INPUT",
                           pair.name + ": a " + spec->type + " input is not supported by this build.");
    }
    if (refused) return refused;
  }
  return std::nullopt;
}

std::optional<Answer> missing_inputs(const Procedure& proc, std::string_view key, const RequestState& state) {
  std::vector<const InputSpec*> missing;
  for (const InputSpec& s : proc.inputs)
    if (s.required && !state.inputs.contains(s.symbol)) missing.push_back(&s);
  if (missing.empty()) return std::nullopt;
  return answer_new("NEEDS_INPUT", std::string(key) + " needs " +
                                       join(missing, ", ", [](const InputSpec* s) { return s->symbol; }) + " (" +
                                       join(missing, "; ", [](const InputSpec* s) { return s->meaning; }) +
                                       "). Example: " + proc.structured_example + ".");
}

// The real value of a condition's difference; NaN when it fails to evaluate or is not real.
double condition_value(const ConditionSpec& c, const SiValues& values) {
  auto r = eval_complex(c.diff, values);
  if (!r.ok()) return std::nan("");
  const Cplx z = r.value();
  if (std::fabs(z.im) > std::max(std::fabs(z.re), 1.0) * 1e-12) return std::nan("");
  return z.re;
}

bool condition_holds(std::string_view op, double d) {
  if (op == ">") return d > 0;
  if (op == "<") return d < 0;
  if (op == ">=") return d >= 0;
  if (op == "<=") return d <= 0;
  if (op == "!=") return std::fabs(d) > 1e-12;
  return false;
}

// Calls the model's solver; a defect inside it (an engine fault or a stray exception) is no answer.
NativeOutcome call_native_solver(const ModelPack& pack, std::string_view key, const InputMap& inputs) {
  try {
    return pack.native_solver(key, inputs);
  } catch (const InternalFault&) {
    return NativeNone{};
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return NativeNone{};
  }
}

Answer solve_native(const ModelPack& pack, const Procedure& proc, std::string_view key, const RequestState& state,
                    std::vector<SiPair> si) {
  if (!pack.native_solver) return answer_internal_error();
  NativeOutcome outcome = call_native_solver(pack, key, state.inputs);
  if (auto* invalid = std::get_if<NativeInvalid>(&outcome)) return answer_invalid(proc, std::move(si), invalid->message);
  auto* solved = std::get_if<NativeSolved>(&outcome);
  if (solved == nullptr) return answer_internal_error();
  std::vector<ValueRow> rows = values_with_units(pack, proc, std::move(solved->outputs));
  return answer_solved_or_withheld(proc, std::move(rows), solved->residual, std::move(si), state.si_values,
                                   state.text_inputs, pack);
}

Answer solve_expressions(const ModelPack& pack, const Procedure& proc, const RequestState& state,
                         std::vector<SiPair> si) {
  std::vector<ValueRow> rows;
  for (const OutputSpec& out : proc.outputs) {
    if (!out.expr) return answer_internal_error();
    auto r = eval_complex(*out.expr, state.si_values);
    if (!r.ok()) return answer_internal_error();
    const Cplx z = r.value();
    // Finite inputs, a result no double holds: refused for the inputs, as a native procedure's is.
    if (!std::isfinite(z.re) || !std::isfinite(z.im)) return answer_invalid(proc, std::move(si), kResultBeyondRange);
    if (std::fabs(z.im) > std::max(std::fabs(z.re), 1.0) * 1e-12)
      return answer_invalid(proc, std::move(si), out.symbol + " has no real value for these inputs");
    if (std::fpclassify(z.re) == FP_ZERO || std::fpclassify(z.re) == FP_SUBNORMAL) {
      auto l = magnitude_estimate(*out.expr, state.si_values);
      if (l && std::isfinite(*l) && *l < -307) {
        const std::string decade = format_fixed(std::floor(*l), 0);
        return answer_invalid(proc, std::move(si),
                              "with these inputs, " + out.symbol + " comes out at about 1e" + decade +
                                  ", smaller than the smallest number this program can represent (about 1e-308): "
                                  "it is effectively zero.");
      }
    }
    // Adding 0.0 turns a negative zero into a positive one.
    rows.push_back({out.symbol, json_number_f64(z.re + 0.0), kind_unit_text(pack, out.kind)});
  }
  SiValues with_outputs = state.si_values;
  for (const ValueRow& row : rows) with_outputs.set(row.symbol, *read_float_strict(row.value.number_text()));
  double residual = 0.0;
  for (const EquationSpec& eq : proc.equations) {
    auto lhs = eval_complex(eq.lhs, with_outputs);
    auto rhs = eval_complex(eq.rhs, with_outputs);
    if (!lhs.ok() || !rhs.ok()) {
      residual = std::numeric_limits<double>::infinity();
      continue;
    }
    const Cplx l = lhs.value(), r = rhs.value();
    const double diff = hypot_f64(l.re - r.re, l.im - r.im);
    const double scale = std::max(hypot_f64(l.re, l.im) + hypot_f64(r.re, r.im), 1.0);
    const double term = diff / scale;
    if (term > residual) residual = term;  // a NaN term does not raise the maximum
  }
  return answer_solved_or_withheld(proc, std::move(rows), residual, std::move(si), state.si_values,
                                   state.text_inputs, pack);
}

Answer solve_procedure_request(const ModelPack& pack, const Procedure& proc, std::string_view key,
                               const std::vector<NamedGiven>& inputs) {
  RequestState state;
  if (auto refused = read_inputs(pack, proc, key, inputs, state)) return std::move(*refused);
  if (auto needs = missing_inputs(proc, key, state)) return std::move(*needs);
  std::vector<SiPair> si = si_pairs(state.si_values);
  for (const InputSpec& s : proc.inputs) {
    if (s.kind != "integer") continue;
    const double* v = state.si_values.find(s.symbol);
    // NaN fails (it is not equal to itself); an infinity passes.
    if (v != nullptr && !(*v == std::trunc(*v)))
      return answer_invalid(proc, std::move(si), s.symbol + " must be a whole number");
  }
  for (const ConditionSpec& c : proc.conditions) {
    if (!condition_holds(c.op, condition_value(c, state.si_values)))
      return answer_invalid(proc, std::move(si), "the condition " + c.text + " does not hold for these inputs");
  }
  if (proc.native) return solve_native(pack, proc, key, state, std::move(si));
  return solve_expressions(pack, proc, state, std::move(si));
}

}  // namespace

std::optional<double> read_plain_number(const GivenValue& g) {
  switch (g.kind()) {
    case GivenKind::Int: return double(g.as_int());
    case GivenKind::Float: return g.as_float();
    case GivenKind::Json:
      if (g.as_json().is_bool()) return g.as_json().as_bool() ? 1.0 : 0.0;
      // A number no double holds stays a JSON number, kept with its text.
      if (g.as_json().is_number()) return read_float_strict(g.as_json().number_text());
      return std::nullopt;
    case GivenKind::Text: break;
  }
  // White space anywhere is dropped, so "1 000" reads 1000.
  std::string text;
  bool alphabetic = false;
  const std::string& raw = g.as_text();
  for (size_t i = 0; i < raw.size();) {
    const size_t start = i;
    const char32_t c = utf8_next(raw, i);
    if (is_white_space(c)) continue;
    if (c != U'e' && c != U'E' && is_alphabetic(c)) alphabetic = true;
    text.append(raw, start, i - start);
  }
  if (const size_t slash = text.find('/'); slash != std::string::npos) {
    auto num = read_float_strict(std::string_view(text).substr(0, slash));
    auto den = read_float_strict(std::string_view(text).substr(slash + 1));
    if (!num || !den || *den == 0) return std::nullopt;
    return *num / *den;
  }
  if (text.empty() || alphabetic) return std::nullopt;
  return read_float_strict(text);
}

std::variant<StatedQuantity, Answer> read_kind_quantity(std::string_view name, const GivenValue& given,
                                                       const QuantityKind& kind, bool takes_hours) {
  auto q = read_quantity(given, kind.unit);
  if (!q) return answer_cannot_read(name, given, kind.name, kind.unit);
  auto read = parse_unit_for_kind(q->unit, kind.dim, takes_hours);
  if (!read.ok()) return answer_cannot_read(name, given, kind.name, kind.unit);
  const Unit& unit = read.value().unit;
  if (!(unit.dims == kind.dim))
    return answer_new("INVALID_INPUT", std::string(name) + " is " + kind_with_article(kind.name) +
                                           ": its unit must be like " + kind.unit + ", not '" + q->unit + "'.");
  // A difference of temperatures converts without the scale's offset.
  const double si = (q->value * read.value().prescale) * unit.factor + (kind.difference ? 0.0 : unit.offset);
  if (std::isnan(si)) return answer_cannot_read(name, given, kind.name, kind.unit);
  // The stated number, or its value in SI, beyond what a double holds.
  if (std::isinf(si)) return answer_new("INVALID_INPUT", stated_beyond_range(name, given) + ".");
  return StatedQuantity{q->value, std::move(q->unit), si};
}

Answer run_capability(const ModelPack& pack, std::string_view key, const std::vector<NamedGiven>& inputs,
                      const std::optional<std::string>& target) {
  if (const Procedure* proc = find_procedure(pack, key)) return solve_procedure_request(pack, *proc, key, inputs);
  if (const Relation* relation = find_relation(pack, key))
    return solve_relation_request(pack, *relation, inputs, target);
  return answer_new("INVALID_INPUT", "unknown capability '" + echoed_text(key) + "'");
}

Answer run_capability_guarded(const ModelPack& pack, std::string_view key, const std::vector<NamedGiven>& inputs,
                              const std::optional<std::string>& target) {
  try {
    return run_capability(pack, key, inputs, target);
  } catch (const InternalFault&) {
    return answer_internal_error();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return answer_internal_error();
  }
}

}  // namespace zu
