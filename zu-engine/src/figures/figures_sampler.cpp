// The figure sampler: every re-solve of the figure code goes through sample_solve, which holds
// the planning run to a sample cap and a budget of work steps, and stops it should it run for
// longer than a window of 250 ms.
#include <time.h>

#include <cmath>
#include <exception>
#include <new>

#include "figures/figures.h"
#include "runtime/py_budget.h"

namespace zu {

namespace {

uint64_t add_saturating(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

uint64_t double_to_u64_saturating(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551616.0) return UINT64_MAX;
  return uint64_t(x);
}

template <class Duration>
int64_t whole_micros(Duration d) {
  const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  return us < 0 ? 0 : us;
}

}  // namespace

ThreadCpuClock::time_point ThreadCpuClock::now() noexcept {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return time_point(duration(int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec));
}

FigureSampler make_sampler(const ModelPack& pack, std::string key, std::optional<std::string> target,
                           std::optional<uint64_t> budget, std::optional<double> ms) {
  FigureSampler s;
  s.ms = ms;
  s.t0 = std::chrono::steady_clock::now();
  s.cpu_t0 = ThreadCpuClock::now();
  s.pack = &pack;
  s.key = std::move(key);
  s.target = std::move(target);
  s.cap = std::clamp<uint64_t>(budget.value_or(kDefaultSampleCap), 1, kDefaultSampleCap);
  return s;
}

uint64_t sampler_effective_cap(const FigureSampler& s) {
  if (s.ms && s.cost && *s.cost >= 20000) return kDefaultSampleCap;
  return s.cap;
}

uint64_t sampler_step_budget(const FigureSampler& s) {
  const uint64_t cost = s.cost.value_or(0);
  if (s.ms) return double_to_u64_saturating(std::min(450.0 / *s.ms, 400.0) * double(cost));
  uint64_t product = UINT64_MAX;
  if (cost == 0 || s.cap <= UINT64_MAX / cost / 3) product = cost * s.cap * 3;
  return product / 2;
}

int64_t sampler_elapsed_micros(const FigureSampler& s) { return whole_micros(ThreadCpuClock::now() - s.cpu_t0); }

bool sampler_window_closed(const FigureSampler& s) {
  // A thread runs no longer than the wall clock moves: while the cheap wall clock shows the
  // window open, it is.
  if (whole_micros(std::chrono::steady_clock::now() - s.t0) < kFigureWindowMicros) return false;
  return sampler_elapsed_micros(s) >= kFigureWindowMicros;
}

bool sampler_admits(const FigureSampler& s) {
  if (s.samples >= sampler_effective_cap(s)) return false;
  if (s.cost && s.spent >= sampler_step_budget(s)) return false;
  return !sampler_window_closed(s);
}

std::optional<Answer> sample_solve(FigureSampler& s, const std::vector<NamedGiven>& inputs) {
  s.limit_hit = false;
  if (!sampler_admits(s)) return std::nullopt;
  ++s.samples;
  const uint64_t s0 = work_budget().work_steps;
  Answer answer;
  if (s.cost) {
    const uint64_t cost = *s.cost;
    const uint64_t budget = sampler_step_budget(s);
    const uint64_t remaining = s.spent > budget ? 0 : budget - s.spent;
    uint64_t allowance = std::max(budget / 8, add_saturating(cost, cost / 2));
    allowance = std::max<uint64_t>(std::min(allowance, remaining), 1);
    work_bound_begin(allowance);
    answer = run_capability_guarded(*s.pack, s.key, inputs, s.target);
    s.limit_hit = work_bound_end();
    const uint64_t d = work_budget().work_steps - s0;
    s.spent = add_saturating(s.spent, d);
    s.total_work = add_saturating(s.total_work, d);
    ++s.resolves;
    if (s.limit_hit) return std::nullopt;
  } else {
    answer = run_capability_guarded(*s.pack, s.key, inputs, s.target);
    const uint64_t d = work_budget().work_steps - s0;
    s.cost = std::max<uint64_t>(d, 2000);
    s.spent = *s.cost;
  }
  if (answer.outcome != "SOLVED") return std::nullopt;
  return answer;
}

uint64_t samples_left(const FigureSampler& s) {
  const uint64_t cap = sampler_effective_cap(s);
  uint64_t left = s.samples > cap ? 0 : cap - s.samples;
  if (s.cost) {
    const uint64_t per = s.resolves > 0 ? std::max<uint64_t>(s.total_work / s.resolves, 1) : std::max<uint64_t>(*s.cost, 1);
    const uint64_t budget = sampler_step_budget(s);
    const uint64_t remaining = s.spent > budget ? 0 : budget - s.spent;
    left = std::min(left, remaining / per);
  }
  // The samples left are counted, never projected from the time taken so far: what a figure
  // shows must not depend on the machine's speed. The window only stops sampling once it has
  // closed.
  return sampler_window_closed(s) ? 0 : left;
}

}  // namespace zu
