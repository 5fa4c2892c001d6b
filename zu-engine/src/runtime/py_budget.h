// The per-thread work budget: every +, -, *, / and <, <= of the runtime charges one step.
// Callers bound a piece of work by raising the limit around it and measure it by differences
// of the step count.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/py.h"

namespace zu {

struct WorkBudget {
  uint64_t work_steps = 0;                 // operations charged on this thread; never reset
  uint64_t work_limit = UINT64_MAX;        // highest step count still allowed
  bool work_limit_hit = false;             // a charge found the count above the limit
};

// Constant-initialised, so reaching it costs no first-use check.
inline constinit thread_local WorkBudget tls_work_budget{};

inline WorkBudget& work_budget() { return tls_work_budget; }

// Out of line so that the fast path stays a single increment and compare.
PyError work_limit_exceeded();

inline PyStatus charge_work() {
  WorkBudget& b = tls_work_budget;
  if (++b.work_steps <= b.work_limit) [[likely]]
    return {};
  return work_limit_exceeded();
}

// The fast form for callers that build their own result: true when the step is allowed.
inline bool charge_work_ok() {
  WorkBudget& b = tls_work_budget;
  return ++b.work_steps <= b.work_limit;
}

// Charges n steps at once when all n are allowed, and nothing otherwise: a float road charges
// the steps of its body this way, and leaves a call that would reach the limit to the body, which
// then fails at the same step as always.
inline bool charge_work_steps(uint64_t n) {
  WorkBudget& b = tls_work_budget;
  if (b.work_steps > b.work_limit || b.work_limit - b.work_steps < n) return false;
  b.work_steps += n;
  return true;
}

// The float road's value for x, its steps charged; nothing where the road declines or its steps
// would reach the work limit, and the caller then runs the body.
inline std::optional<double> take_float_road(const FloatRoad& road, double x) {
  const FloatRoadResult r = road.fn(road, x);
  if (!r.ok || !charge_work_steps(r.steps)) return std::nullopt;
  return r.value;
}

// Bounding a piece of work: set the limit to now + allowance (saturating) and clear the flag.
inline void work_bound_begin(uint64_t allowance) {
  WorkBudget& b = tls_work_budget;
  uint64_t now = b.work_steps;
  b.work_limit = allowance > UINT64_MAX - now ? UINT64_MAX : now + allowance;
  b.work_limit_hit = false;
}
// Lifts the bound and reports (and clears) whether the work was cut short.
inline bool work_bound_end() {
  WorkBudget& b = tls_work_budget;
  b.work_limit = UINT64_MAX;
  bool hit = b.work_limit_hit;
  b.work_limit_hit = false;
  return hit;
}

}  // namespace zu
