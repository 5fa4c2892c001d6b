// The figure test pack loaded with its solver, for the tests of the figure planner.
#pragma once

#include <gtest/gtest.h>

#include "figures_test_model.h"

namespace zu::testing {

// The pack with the model's solver installed.
class FigurePackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = load_model_pack(kFigurePackJson);
    // A failed load returns from SetUp here, so the value is moved out only from a successful
    // result.
    ASSERT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    pack_ = std::move(r).value();
    // The solver captures this fixture, so a copy of the pack must not be solved with after the
    // test ends.
    pack_.native_solver = [this](std::string_view key, const InputMap& in) { return model_.solve(key, in); };
  }

  std::vector<FigureRecord> plan(std::string_view key, std::vector<NamedGiven> inputs,
                                 std::optional<uint64_t> budget = std::nullopt,
                                 std::optional<CachedFigureAnswer> cached = std::nullopt) {
    return plan_figures(pack_, key, std::nullopt, inputs, budget, std::nullopt, std::move(cached));
  }

  // The figure context the planner builds for a solved answer at these inputs.
  FigureContext context(std::string_view key, std::vector<NamedGiven> inputs) {
    Answer a = run_capability(pack_, key, inputs, std::nullopt);
    // EXPECT rather than ASSERT, which cannot return from a non-void function; after a failure the
    // context is still built.
    EXPECT_EQ(a.outcome, "SOLVED") << a.message;
    FigureContext ctx;
    ctx.outputs = answer_output_rows(pack_, key, a);
    // Converts the rows in place, and must come before the series, category and note, which are
    // derived from them.
    show_in_answer_units(pack_, key, ctx.outputs);
    // The key must name a procedure of the pack, as the result is dereferenced directly.
    ctx.primary = find_procedure(pack_, key)->primary;
    ctx.series = drawn_series_of(ctx.outputs, ctx.primary);
    ctx.category_output = category_output_of(ctx.outputs);
    ctx.note = answer_note(ctx.outputs, ctx.primary, ctx.series);
    ctx.declared = declared_inputs_of(pack_, key);
    // Moved last, because the run above reads the inputs.
    ctx.inputs = std::move(inputs);
    return ctx;
  }

  FigureSampler sampler(std::string_view key, std::optional<uint64_t> budget = std::nullopt) {
    FigureSampler s = make_sampler(pack_, std::string(key), std::nullopt, budget, std::nullopt);
    // Replaces whatever cost make_sampler set, so each sampler here starts from the same figure.
    s.cost = 2000;
    return s;
  }

  int calls(const std::string& key) { return model_.calls[key]; }

  ModelPack pack_;
  FigureModel model_;
};

inline GivenValue txt(const char* s) { return GivenValue::text(s); }

}  // namespace zu::testing
