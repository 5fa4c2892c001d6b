// The relation solver: each solved form of the target proposes at most one candidate, which is
// polished by Newton steps on the equation's residual and kept only when the equation holds
// within its rounding error and the target's sign rule allows it. Forms that give no finite
// value are classified (beyond the range of doubles, lost to cancellation) so that a refusal can
// say why.
#include <algorithm>
#include <cmath>
#include <limits>

#include "pack/engine_relation.h"
#include "runtime/expr_f64.h"
#include "runtime/num.h"

namespace zu {

namespace {

// The loop in polish moves x at most this many times; the round after the last move only estimates
// the error.
constexpr int kSolverNewtonSteps = 6;

enum class SignRule : uint8_t { None, Nonnegative, Positive };

// Any other word, "any" included, means no rule.
SignRule sign_rule(std::string_view sign) {
  if (sign == "nonnegative") return SignRule::Nonnegative;
  if (sign == "positive") return SignRule::Positive;
  return SignRule::None;
}

// NaN breaks both rules.
bool breaks_rule(SignRule rule, double x) {
  if (rule == SignRule::Nonnegative) return !(x >= 0);
  if (rule == SignRule::Positive) return !(x > 0);
  return false;
}

// The words complete the phrase "must be ...", so "valid" is there only to keep the sentence whole
// for a symbol without a rule.
const char* sign_word(SignRule rule) {
  switch (rule) {
    case SignRule::Nonnegative: return "zero or more";
    case SignRule::Positive: return "greater than zero";
    case SignRule::None: break;
  }
  return "valid";
}

const RelationSymbol* find_symbol(const std::vector<RelationSymbol>& symbols, std::string_view name) {
  for (const RelationSymbol& s : symbols)
    if (s.name == name) return &s;
  return nullptr;
}

// Both parts count: an infinite imaginary part makes the value unusable even when the real part
// looks ordinary.
bool is_finite(Cplx z) { return std::isfinite(z.re) && std::isfinite(z.im); }


// Only the kind and symbol are set; the caller adds the values or magnitude that the sentence for
// that kind needs.
RelationFailure failure_of(RelationFailureKind kind, std::string_view symbol) {
  RelationFailure f;
  f.kind = kind;
  f.symbol = symbol;
  return f;
}

// What the forms that proposed no value recorded about why.
struct FormMarks {
  std::optional<double> out_of_range;  // the last decimal logarithm recorded
  std::optional<std::pair<bool, double>> impossible_magnitude;  // (negative, decimal logarithm)
  // Once set it stays set, whatever later forms find, but solve_relation reads it only after the
  // two marks above.
  bool unreliable = false;
};

// A candidate that passed the sign rule and the residual check, with the absolute error bound of
// its value; the bound may be infinite.
struct Admissible {
  double value;
  double bound;
};

// The expression a form proposes its value by: `form` when finite, else `alt` when finite, else
// the first finite variant.
struct Chosen {
  // Points into the form it was taken from. The expression is kept because the error bound and the
  // zero check must examine the one that gave the value.
  const PackExpr* expr = nullptr;
  Cplx value;
};

std::optional<Chosen> finite_value(const PackExpr& e, const SymbolValues& known) {
  // The evaluation is complex, so an intermediate root of a negative number need not end it;
  // whether the result is real is tested later in solve_relation.
  auto r = eval_complex(e, known);
  if (!r.ok() || !is_finite(r.value())) return std::nullopt;
  return Chosen{&e, r.value()};
}

// A form without a finite value: classified by an expression whose magnitude the data determine.
void classify_unbounded(const RelationForm& form, const SymbolValues& known, SignRule rule, FormMarks& marks) {
  const PackExpr* examined = nullptr;
  // The main form is preferred, and the first variant with a determined magnitude is used only
  // when the main form has none.
  if (magnitude_is_determined(form.form, known)) {
    examined = &form.form;
  } else {
    for (const PackExpr& v : form.variants) {
      if (magnitude_is_determined(v, known)) {
        examined = &v;
        break;
      }
    }
  }
  // Without such an expression only a log1p gives a reason to report. Otherwise no mark is set,
  // and the request may end as having no real value.
  if (examined == nullptr) {
    if (contains_log1p(form.form)) marks.unreliable = true;
    return;
  }
  const std::optional<double> l = magnitude_estimate(*examined, known);
  // Only a decimal logarithm above 307 explains the missing value by size. An estimate of 320 goes
  // on, 200 leaves no mark, and the negated test also stops a NaN.
  if (!l || !(*l > 307)) return;
  const std::optional<int> sign = sign_of(*examined, known);
  if (!sign) {
    // The size is known but not the sign, so neither an overflow nor a broken sign rule can be
    // claimed.
    marks.unreliable = true;
  } else if ((rule == SignRule::Nonnegative && *sign < 0) || (rule == SignRule::Positive && *sign <= 0)) {
    // For a positive target, an estimate of 320 with a negative sign is recorded as (true, 320)
    // and is later worded as about -1e320.
    marks.impossible_magnitude = std::pair{*sign < 0, *l};
  } else {
    marks.out_of_range = *l;
  }
}

// A chosen value of exactly zero: true when the form may propose it; otherwise the mark is set.
bool zero_is_proposed(const RelationForm& form, const Chosen& chosen, const SymbolValues& known, SignRule rule,
                      FormMarks& marks) {
  // A zero from log1p may be the rounded result of a tiny argument, so it is not accepted unless
  // the magnitude of the chosen expression is determined.
  if (!magnitude_is_determined(*chosen.expr, known) && contains_log1p(*chosen.expr)) {
    // log1p of a tiny argument rounds to zero: look for a form whose magnitude is known.
    const PackExpr* determined = magnitude_is_determined(form.form, known) ? &form.form : nullptr;
    for (size_t i = 0; determined == nullptr && i < form.variants.size(); ++i)
      if (magnitude_is_determined(form.variants[i], known)) determined = &form.variants[i];
    if (determined == nullptr) {
      marks.unreliable = true;
      return false;
    }
    // An estimate of -320 for a positive target means that the result is too small for a double,
    // and is recorded as such. In the other cases the zero cannot be trusted and the form counts
    // as unreliable.
    const std::optional<double> l = magnitude_estimate(*determined, known);
    if (rule == SignRule::Positive && l && *l < -307) marks.out_of_range = *l;
    else marks.unreliable = true;
    return false;
  }
  if (rule == SignRule::Positive) {
    // A positive target cannot be zero, so the estimate shows whether the zero is an underflow.
    // Without such an estimate the zero goes on and is rejected by the sign rule.
    const std::optional<double> l = magnitude_estimate(*chosen.expr, known);
    if (l && *l < -307) {
      marks.out_of_range = *l;
      return false;
    }
  }
  return true;
}

// Newton steps on the residual with the target set to x; x is moved to the polished point. Returns
// the estimate of the remaining error, infinite when the residual cannot be evaluated or its slope
// is not usable.
double polish(const Relation& relation, const SymbolValues& known, std::string_view target, double& x) {
  // The pair returned is used as the residual and the bound of its rounding error.
  auto residual_at = [&](double at) { return sum_with_binding(relation.residual_terms, known, target, at); };
  for (int step = 0;; ++step) {
    const auto f = residual_at(x);
    if (!f) return kInf;
    // The step is relative to x, for example 2e-6 at x = 20, and the floor of 1e-300 keeps it
    // above zero. The slope is then the central difference over both sides.
    const double h = std::max(std::fabs(x), 1e-300) * 1e-7;
    const auto above = residual_at(x + h);
    const auto below = residual_at(x - h);
    if (!above || !below) return kInf;
    const double slope = (above->first - below->first) / (2 * h);
    const bool slope_usable = slope != 0 && std::isfinite(slope);
    // An error in the residual divided by the slope is an error in x: a residual of 1e-12 with a
    // bound of 3e-12 and a slope of 2 gives 2e-12.
    const double estimate = slope_usable ? (f->second + std::fabs(f->first)) / std::fabs(slope) : kInf;
    if (step == kSolverNewtonSteps) return estimate;
    // Below twice its rounding bound the residual is mostly noise, so a further step would follow
    // rounding and not the root.
    if (f->first == 0 || std::fabs(f->first) <= 2 * f->second || !slope_usable) return estimate;
    const double next = x - f->first / slope;
    // A step may move x by no more than 0.1 percent, or 0.02 at x = 20. Polishing thus refines the
    // root the form proposed and does not jump to another one.
    if (!std::isfinite(next) || std::fabs(next - x) > 0.001 * std::max(std::fabs(x), 1e-300)) return estimate;
    const auto f_next = residual_at(next);
    if (!f_next) return kInf;
    // A step is taken only when it makes the residual strictly smaller, so x does not get worse.
    // The negated test also refuses a NaN.
    if (!(std::fabs(f_next->first) < std::fabs(f->first))) return estimate;
    x = next;
  }
}

}  // namespace

std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const SymbolValues& values) {
  Cplx sum;
  double magnitudes = 0.0, bounds = 0.0, bounded = 0.0;
  for (const PackExpr& term : relation.residual_terms) {
    auto r = eval_with_error_bound(term, values);
    if (!r.ok() || !is_finite(r.value().value)) return std::nullopt;
    sum.re += r.value().value.re;
    sum.im += r.value().value.im;
    // The sizes of the terms give the scale that makes the residual relative: 10 and -10.000001
    // sum to -1e-6 over about 20, hence 5e-8.
    magnitudes += magnitude(r.value().value);
    bounds += r.value().bound;
  }
  // These terms do not enter the sum; they can only raise the scale, and one that does not
  // evaluate leaves the equation unchecked.
  for (const PackExpr& term : relation.residual_bounded) {
    auto r = eval_complex(term, values);
    if (!r.ok() || !is_finite(r.value())) return std::nullopt;
    bounded += magnitude(r.value());
  }
  const double scale = std::isnan(bounded) ? magnitudes : std::max(magnitudes, bounded);
  // With no positive scale there is nothing to compare, and the division would be 0/0, so the
  // equation counts as holding exactly.
  if (!(scale > 0)) return std::pair{0.0, 0.0};
  return std::pair{magnitude(sum) / scale, bounds / scale};
}

RelationSolve solve_relation(const Relation& relation, const SymbolValues& known, std::string_view target) {
  // Known values are tested before any form is evaluated, defaults included, so a wrong sign is
  // reported as such and not as a formula without a solution. The first offender in symbol order
  // is named.
  for (const RelationSymbol& s : relation.symbols) {
    const double* x = known.find(s.name);
    if (x != nullptr && breaks_rule(sign_rule(s.sign), *x)) {
      RelationFailure f = failure_of(RelationFailureKind::SignViolated, s.name);
      f.value = *x;
      return f;
    }
  }
  const RelationSymbol* target_symbol = find_symbol(relation.symbols, target);
  const SignRule rule = sign_rule(target_symbol != nullptr ? target_symbol->sign : "any");
  const std::vector<RelationForm>* forms = relation.forms.find(target);
  if (forms == nullptr || forms->empty()) return failure_of(RelationFailureKind::NoRealValue, target);

  FormMarks marks;
  std::vector<double> rejected;
  std::vector<Admissible> admissible;
  for (const RelationForm& form : *forms) {
    auto first = eval_complex(form.form, known);
    // A form that fails to evaluate is dropped altogether. Its alternatives are tried only when it
    // evaluates to something that is not finite.
    if (!first.ok()) continue;
    std::optional<Chosen> chosen;
    if (is_finite(first.value())) {
      chosen = Chosen{&form.form, first.value()};
    } else {
      std::optional<Chosen> variant;
      for (const PackExpr& v : form.variants)
        if ((variant = finite_value(v, known))) break;
      // The alternative takes precedence over the variant found above, which is used only when
      // there is no alternative or it is not finite either.
      if (form.alt) chosen = finite_value(*form.alt, known);
      if (!chosen) chosen = variant;
    }
    if (!chosen) {
      classify_unbounded(form, known, rule, marks);
      continue;
    }
    const Cplx z = chosen->value;
    // A subnormal number has lost part of its digits, so it is treated as too small to represent:
    // 1e-310 is recorded as -310.
    if (z.im == 0 && std::fpclassify(z.re) == FP_SUBNORMAL) {
      marks.out_of_range = log10_f64(std::fabs(z.re));
      continue;
    }
    if (z.re == 0 && z.im == 0 && !zero_is_proposed(form, *chosen, known, rule, marks)) continue;
    // A tiny imaginary part is rounding and is dropped: 5 + 1e-10i passes, since the limit there
    // is 5e-9. A value such as 3 + 2i is no real solution and leaves no mark.
    if (!(std::fabs(z.im) <= 1e-9 * std::max(std::fabs(z.re), 1.0))) continue;
    double x = z.re + 0.0;  // a negative zero reads as zero

    auto evaluated = eval_with_error_bound(*chosen->expr, known);
    const double expr_bound = evaluated.ok() ? evaluated.value().bound : kInf;
    double newton = kInf;
    // Polishing needs a value that stands clear of its own error. Otherwise newton stays infinite
    // and the expression's bound is used alone. The call may change x, so the sign rule and
    // residual are checked after it.
    if (x != 0 && expr_bound < std::fabs(x)) newton = polish(relation, known, target, x);

    if (breaks_rule(rule, x)) {
      rejected.push_back(x);
      continue;
    }
    SymbolValues with_target = known;
    with_target.set(std::string(target), x);
    const auto residual = relation_residual(relation, with_target);
    if (!residual || !(residual->first <= 1e-9 || residual->first <= 4 * residual->second)) continue;
    // Different forms often reach the same root. With 2 already kept, 2.0000001 differs by 1e-7,
    // under the limit of 2e-6, and is not counted as a second solution.
    const bool duplicate = std::any_of(admissible.begin(), admissible.end(), [x](const Admissible& a) {
      return std::fabs(x - a.value) <= 1e-6 * std::max(std::fabs(a.value), 1.0);
    });
    if (duplicate) continue;
    // Both bounds describe the same value, so the tighter one is kept; a NaN from polishing is set
    // aside first.
    admissible.push_back({x, std::isnan(newton) ? expr_bound : std::min(newton, expr_bound)});
  }

  if (admissible.size() == 1) {
    const Admissible a = admissible.front();
    // A value of 1e-12 with a bound of 3e-12 cannot be told from zero and goes on below. An
    // infinite bound says nothing of the kind, so the value is returned with it, and
    // answer_solution refuses its digits if it is not zero.
    if (a.bound < std::fabs(a.value) || !std::isfinite(a.bound)) return RelationSolution{a.value, a.bound};
    // The value cannot be told from zero.
    if (rule == SignRule::Positive) {
      RelationFailure f = failure_of(RelationFailureKind::Impossible, target);
      f.values = {0.0};
      return f;
    }
    return RelationSolution{0.0, a.bound};
  }
  if (admissible.size() > 1) {
    RelationFailure f = failure_of(RelationFailureKind::Ambiguous, target);
    for (const Admissible& a : admissible) f.values.push_back(a.value);
    return f;
  }
  // From here on no candidate was admissible. The marks are asked in a fixed order, size first,
  // and rejected values are reported only when there is no mark, because a mark gives the more
  // specific reason.
  if (marks.out_of_range) {
    RelationFailure f = failure_of(RelationFailureKind::OutOfRange, target);
    f.log10_magnitude = *marks.out_of_range;
    return f;
  }
  if (marks.impossible_magnitude) {
    RelationFailure f = failure_of(RelationFailureKind::ImpossibleMagnitude, target);
    f.negative = marks.impossible_magnitude->first;
    f.log10_magnitude = marks.impossible_magnitude->second;
    return f;
  }
  if (marks.unreliable) return failure_of(RelationFailureKind::Unreliable, target);
  // No mark and no rejected value: the forms failed, were complex or did not satisfy the equation.
  if (rejected.empty()) return failure_of(RelationFailureKind::NoRealValue, target);
  RelationFailure f = failure_of(RelationFailureKind::Impossible, target);
  f.values = std::move(rejected);
  return f;
}

std::string relation_failure_text(const std::vector<RelationSymbol>& symbols, const ModelPack& pack,
                                  const RelationFailure& failure, const OrderedMap<std::string>& shown) {
  const RelationSymbol* symbol = find_symbol(symbols, failure.symbol);
  if (symbol == nullptr) return {};
  const std::string who = (symbol->desc.empty() ? symbol->kind : symbol->desc) + " (" + symbol->name + ")";
  const std::string kind_unit = kind_unit_text(pack, symbol->kind);
  const std::string unit = kind_unit.empty() || kind_unit == "1" ? std::string() : " " + kind_unit;
  const std::string word = sign_word(sign_rule(symbol->sign));
  auto shown_value = [&](double v) { return format_significant(v, 4) + unit; };
  // floor(L) as a plain integer; adding 0.0 keeps a negative zero out of the text.
  auto decade = [](double l) { return format_fixed(std::floor(l) + 0.0, 0); };
  const std::string cannot_all_hold = "These inputs cannot all hold at once: check each value and its unit.";

  switch (failure.kind) {
    case RelationFailureKind::SignViolated: {
      // The user's own wording is preferred, so the value can be recognised in the input; the SI
      // value with four digits is the fallback.
      const std::string* text = shown.find(symbol->name);
      return who + " must be " + word + ", but it was given as " + (text ? *text : shown_value(failure.value)) +
             ". Check this input.";
    }
    case RelationFailureKind::Impossible:
      // Guards the front() below, since the list is filled by the caller.
      if (failure.values.empty()) return {};
      return "with these inputs, " + who + " would come out as " + shown_value(failure.values.front()) +
             ", which is impossible: it must be " + word + ". " + cannot_all_hold;
    case RelationFailureKind::NoRealValue:
      return "with these inputs, no real value of " + who +
             " satisfies the formula (it would need, for example, the square root or logarithm of a negative "
             "number, or a division by zero). " +
             cannot_all_hold;
    case RelationFailureKind::Ambiguous: {
      std::string values;
      for (double v : failure.values) values += (values.empty() ? "" : ", ") + shown_value(v);
      return "these inputs allow " + std::to_string(failure.values.size()) + " values of " + who + ": " + values +
             ". The formula alone cannot choose between them; use a capability or a condition that tells them "
             "apart.";
    }
    case RelationFailureKind::OutOfRange:
      // The sign of the logarithm tells underflow from overflow: -320.4 is worded as about 1e-321
      // and 320.4 as about 1e320.
      if (failure.log10_magnitude < 0)
        return "with these inputs, " + who + " comes out at about 1e" + decade(failure.log10_magnitude) + unit +
               ", smaller than the smallest number this program can represent (about 1e-308): it is effectively "
               "zero.";
      return "with these inputs, " + who + " comes out at about 1e" + decade(failure.log10_magnitude) + unit +
             ", larger than the largest number this program can represent (about 1e308).";
    case RelationFailureKind::Unreliable:
      return "with these inputs " + who +
             " cannot be computed reliably: nearly equal quantities cancel in the formula and no digit of the "
             "result survives in double precision. Check each value and its unit.";
    case RelationFailureKind::ImpossibleMagnitude:
      return "with these inputs, " + who + " would come out at about " + (failure.negative ? "-" : "") + "1e" +
             decade(failure.log10_magnitude) + unit + ", which is impossible: it must be " + word + ". " +
             cannot_all_hold;
  }
  return {};
}

}  // namespace zu
