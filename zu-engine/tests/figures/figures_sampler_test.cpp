// The figure sampler: the sample cap, the step budget with its allowance per re-solve, the samples
// left as counted, and the 250 ms window; the thread's work limit is always lifted again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "figures/figures.h"
#include "figures_test_pack.h"
#include "runtime/py_budget.h"

namespace zu::testing {
namespace {

std::vector<NamedGiven> work(const char* thousands) { return {{"x", txt(thousands)}}; }

TEST_F(FigurePackTest, SamplerCapFromTheBudget) {
  EXPECT_EQ(make_sampler(pack_, "work_case", {}, uint64_t(0), {}).cap, 1u);
  EXPECT_EQ(make_sampler(pack_, "work_case", {}, uint64_t(1000), {}).cap, 400u);
  EXPECT_EQ(make_sampler(pack_, "work_case", {}, std::nullopt, {}).cap, 400u);
  FigureSampler s = make_sampler(pack_, "work_case", {}, uint64_t(7), {});
  EXPECT_EQ(samples_left(s), 7u);  // before any sample, with the cost unknown
}

TEST_F(FigurePackTest, FirstSolveMeasuresTheCostAtLeast2000) {
  FigureSampler s = make_sampler(pack_, "work_case", {}, std::nullopt, {});
  ASSERT_TRUE(sample_solve(s, work("0.14")));  // 140 steps and 10 of the frame
  EXPECT_EQ(s.cost, 2000u);
  EXPECT_EQ(s.spent, 2000u);
  EXPECT_EQ(s.resolves, 0u);
  EXPECT_EQ(s.total_work, 0u);
  FigureSampler big = make_sampler(pack_, "work_case", {}, std::nullopt, {});
  ASSERT_TRUE(sample_solve(big, work("5")));
  EXPECT_EQ(big.cost, 5010u);
}

TEST_F(FigurePackTest, ReSolveBeyondItsAllowanceIsCutAndCounted) {
  FigureSampler s = sampler("work_case");
  EXPECT_EQ(sampler_step_budget(s), 1200000u);
  EXPECT_FALSE(sample_solve(s, work("1000")));  // a million steps against an allowance of 150 000
  EXPECT_TRUE(s.limit_hit);
  EXPECT_EQ(s.spent, 150001u);  // the refused step is counted too
  EXPECT_EQ(s.total_work, 150001u);
  EXPECT_EQ(s.resolves, 1u);
  EXPECT_EQ(work_budget().work_limit, UINT64_MAX);
  EXPECT_FALSE(work_budget().work_limit_hit);
  ASSERT_TRUE(sample_solve(s, work("1")));
  EXPECT_FALSE(s.limit_hit);
  EXPECT_EQ(s.samples, 2u);
}

TEST_F(FigurePackTest, TimePerSolveWidensTheCapAndSetsTheBudget) {
  FigureSampler s = make_sampler(pack_, "work_case", {}, uint64_t(5), 1.0);
  s.cost = 20000;
  EXPECT_EQ(sampler_effective_cap(s), 400u);
  EXPECT_EQ(sampler_step_budget(s), 8000000u);
  EXPECT_FALSE(sample_solve(s, work("2000")));
  EXPECT_EQ(s.spent, 1000001u);  // the allowance is an eighth of the budget

  FigureSampler slow = make_sampler(pack_, "work_case", {}, std::nullopt, 900.0);
  ASSERT_TRUE(sample_solve(slow, work("1")));
  EXPECT_EQ(sampler_step_budget(slow), 1000u);  // below what the first solve spent
  EXPECT_EQ(samples_left(slow), 0u);
  EXPECT_FALSE(sample_solve(slow, work("1")));
  EXPECT_EQ(slow.samples, 1u);
}

TEST_F(FigurePackTest, SamplesLeftFollowsTheWorkOfReSolves) {
  FigureSampler s = make_sampler(pack_, "work_case", {}, std::nullopt, 100.0);
  s.cost = 2000;
  EXPECT_EQ(sampler_step_budget(s), 9000u);
  EXPECT_EQ(samples_left(s), 4u);  // 9000 / 2000 before any re-solve
  ASSERT_TRUE(sample_solve(s, work("1")));
  EXPECT_EQ(s.spent, 1010u);
  EXPECT_EQ(samples_left(s), 7u);  // (9000 - 1010) / 1010
}

TEST_F(FigurePackTest, SamplesLeftAreCountedWhateverTheTimeTaken) {
  // Three re-solves of 1010 steps against a budget of 9000, after a run that has so far taken
  // no time or most of the window: (9000 - 3030) / 1010 = 5 either way; once the window has
  // closed, none. The re-solves' own time counts too: "most" leaves them 10 ms, which a sanitized
  // build on a busy machine needs.
  struct Case {
    std::chrono::milliseconds taken;
    uint64_t left;
  };
  for (const Case& c : {Case{std::chrono::milliseconds(0), 5}, Case{std::chrono::milliseconds(120), 5},
                        Case{std::chrono::milliseconds(240), 5}, Case{std::chrono::milliseconds(250), 0}}) {
    FigureSampler s = make_sampler(pack_, "work_case", {}, std::nullopt, 100.0);
    s.cost = 2000;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sample_solve(s, work("1")));
    s.t0 -= c.taken;
    s.cpu_t0 -= c.taken;
    EXPECT_EQ(samples_left(s), c.left) << c.taken.count() << " ms";
  }
}

TEST_F(FigurePackTest, TheWindowCountsOnlyTheTimeItsThreadRuns) {
  // A run whose thread waits for longer than the window, as it does on a busy machine, is not
  // stopped: the wall clock moves on, the window does not.
  FigureSampler s = sampler("work_case");
  const auto wall = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_GE(std::chrono::steady_clock::now() - wall, std::chrono::milliseconds(300));
  EXPECT_LT(sampler_elapsed_micros(s), kFigureWindowMicros);
  EXPECT_FALSE(sampler_window_closed(s));
  EXPECT_TRUE(sample_solve(s, work("1")));
}

TEST_F(FigurePackTest, SampleCapRefusesTheFourthOfThree) {
  FigureSampler s = sampler("work_case", 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sample_solve(s, work("1")));
  EXPECT_FALSE(sample_solve(s, work("1")));
  EXPECT_EQ(s.samples, 3u);
  EXPECT_EQ(calls("work_case"), 3);
}

TEST_F(FigurePackTest, RefusedAndUnsolvedSamples) {
  FigureSampler s = sampler("sweep_case");
  EXPECT_FALSE(sample_solve(s, {{"x", txt("-1 m")}}));  // answered INVALID_INPUT
  EXPECT_FALSE(s.limit_hit);
  EXPECT_EQ(s.samples, 1u);
  s.t0 -= std::chrono::milliseconds(300);
  s.cpu_t0 -= std::chrono::milliseconds(300);
  EXPECT_FALSE(sample_solve(s, {{"x", txt("1 m")}}));
  EXPECT_EQ(s.samples, 1u);
  EXPECT_EQ(samples_left(s), 0u);
  EXPECT_FALSE(sampler_admits(s));
}

}  // namespace
}  // namespace zu::testing
