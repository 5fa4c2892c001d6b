// The model framework: the procedure table and dispatcher, the result check with its
// diagnostics, the frame of the compute functions, the constant cells and the model static.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "astronomy/model.h"
#include "lib.h"
#include "pack/pack.h"
#include "procedures.h"
#include "runtime/json.h"
#include "runtime/py_arith.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"
#include "runtime/py_items.h"
#include "runtime/py_text.h"
#include "test_support.h"

namespace astronomy {
namespace {

using namespace zu;
using test::number_inputs;
using test::outcome_text;

using test::kInf;
using test::kNaN;

// ---------------------------------------------------------------------------------------------
// The dispatcher

TEST(Dispatcher, KeysMatchExactly) {
  // These inputs are valid for the procedure (d is ten parsecs in metres), so when a key below
  // gives no answer the reason lies in the key alone.
  const InputMap inputs = number_inputs({{"m", 6.5}, {"d", 3.085677581491367e17}});
  EXPECT_TRUE(std::holds_alternative<NativeSolved>(solve_procedure("absolute_magnitude", inputs)));
  // The keys cover a change of case, a space at either end, a mere prefix, the empty text and an
  // unknown name: the lookup neither trims nor folds nor completes a key.
  for (const char* key : {"Absolute_magnitude", "absolute_magnitude ", " absolute_magnitude", "absolute", "", "x"})
    EXPECT_TRUE(std::holds_alternative<NativeNone>(solve_procedure(key, inputs))) << "'" << key << "'";
}

TEST(Dispatcher, AnAbsentOptionalInputTakesItsDefault) {
  const NativeOutcome without = solve_procedure("absolute_magnitude", number_inputs({{"m", 8.0}, {"d", 3.1e18}}));
  const NativeOutcome with_zero =
      solve_procedure("absolute_magnitude", number_inputs({{"m", 8.0}, {"d", 3.1e18}, {"A", 0.0}}));
  ASSERT_TRUE(std::holds_alternative<NativeSolved>(without)) << outcome_text(without);
  // The outputs are compared for exact equality, so leaving out A must run the same arithmetic as
  // passing 0.0, not merely come close to it.
  EXPECT_EQ(std::get<NativeSolved>(without).outputs, std::get<NativeSolved>(with_zero).outputs);
  EXPECT_EQ(std::get<NativeSolved>(without).residual, 0.0);
}

TEST(Dispatcher, AMissingRequiredInputOrAPendingRowGivesNoAnswer) {
  // A missing required input gives NativeNone, not NativeInvalid: there is no refusal message to
  // show for it. Each of the two required inputs is left out in turn.
  EXPECT_TRUE(std::holds_alternative<NativeNone>(solve_procedure("absolute_magnitude", number_inputs({{"m", 8.0}}))));
  EXPECT_TRUE(std::holds_alternative<NativeNone>(solve_procedure("absolute_magnitude", number_inputs({{"d", 8.0}}))));
  // Declared but not yet served.
  for (std::span<const ProcRow> family : procedure_families()) {
    for (const ProcRow& row : family) {
      // Rows that have a compute function are passed over, so the loop checks nothing in a table
      // where every row is served. For the others the dispatcher must test the null pointer before
      // calling through it.
      if (row.compute == nullptr) {
        EXPECT_TRUE(std::holds_alternative<NativeNone>(solve_procedure(row.key, InputMap{}))) << row.key;
      }
    }
  }
}

TEST(Dispatcher, ExtraInputsAreIgnored) {
  // p is one arcsecond in radians, a valid input, so the only unusual thing in the call is the
  // name zzz, which must not stop the solve.
  const NativeOutcome out =
      solve_procedure("parallax_distance", number_inputs({{"p", 4.84813681109536e-6}, {"zzz", 5.0}}));
  ASSERT_TRUE(std::holds_alternative<NativeSolved>(out)) << outcome_text(out);
  EXPECT_EQ(std::get<NativeSolved>(out).residual, 0.0);
}

TEST(Dispatcher, ARefusalReachesTheEngineWithItsMessage) {
  // The negative distance is a refusal about the inputs, so it arrives as NativeInvalid with the
  // text of the compute function's error, unlike the silent NativeNone of a missing input.
  const NativeOutcome out = solve_procedure("absolute_magnitude", number_inputs({{"m", 8.0}, {"d", -1.0}}));
  ASSERT_TRUE(std::holds_alternative<NativeInvalid>(out));
  EXPECT_EQ(std::get<NativeInvalid>(out).message, "the distance must be a positive number");
}

// ---------------------------------------------------------------------------------------------
// The check, with compute functions made for it

// How many times the probe procedures ran on this thread: the second run of a check sees 1.
thread_local int probe_calls = 0;

// The pairs go in as listed, and the order matters because the check delivers outputs in the order
// of the first result's dict.
PyResult<PyValue> probe_dict(std::initializer_list<std::pair<const char*, PyValue>> items) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  for (const auto& [k, v] : items) pairs.emplace_back(make_str_value(k), v);
  return make_dict_value(std::move(pairs));
}

// Each probe gives its first and its second result; x is the input it was called with.
PyResult<PyValue> probe_same(PyValue x) { return probe_dict({{"a", x}, {"b", lit(2.5)}}); }
PyResult<PyValue> probe_nan(PyValue) { return probe_dict({{"a", lit(kNaN)}}); }
PyResult<PyValue> probe_inf(PyValue) { return probe_dict({{"a", lit(kInf)}, {"b", lit(1.0)}}); }
// Both branches give the same letters, but each call builds a new string value, so a residual of 0
// shows that texts are compared by content.
PyResult<PyValue> probe_text(PyValue) {
  return probe_dict({{"s", make_str_value(probe_calls++ == 0 ? "rms" : "rms")}, {"t", PyValue::boolean(true)}});
}
PyResult<PyValue> probe_text_changes(PyValue) {
  return probe_dict({{"s", make_str_value(probe_calls++ == 0 ? "rms" : "mean")}});
}
PyResult<PyValue> probe_bool_changes(PyValue) { return probe_dict({{"t", PyValue::boolean(probe_calls++ == 0)}}); }
// Both runs give the same list, yet the expected residual is infinite: a list is neither a number,
// a text nor a bool, and has no distance to measure.
PyResult<PyValue> probe_list(PyValue) { return probe_dict({{"a", make_list_value({lit(1.0)})}}); }
// This probe and the next are a mirrored pair. A name that appears only in the second result fails
// the check, while one that is only in the first leaves the residual at 0.
PyResult<PyValue> probe_new_name(PyValue) {
  return probe_calls++ == 0 ? probe_dict({{"a", lit(1.0)}}) : probe_dict({{"a", lit(1.0)}, {"z", lit(1.0)}});
}
PyResult<PyValue> probe_dropped_name(PyValue) {
  return probe_calls++ == 0 ? probe_dict({{"a", lit(1.0)}, {"z", lit(1.0)}}) : probe_dict({{"a", lit(1.0)}});
}
PyResult<PyValue> probe_not_dict_again(PyValue) {
  // The second result is a plain float, so the comparison itself fails when it asks for the items
  // of a dict. That ends in a NaN residual, not an infinite one.
  return probe_calls++ == 0 ? probe_dict({{"a", lit(1.0)}}) : PyResult<PyValue>(lit(1.0));
}
PyResult<PyValue> probe_refused_again(PyValue) {
  if (probe_calls++ == 0) return probe_dict({{"a", lit(1.0)}});
  return value_error("refused the second time");
}
// The second value is 2 lower, so the residual is 2 / 1e9 = 2e-9, twice the largest the engine
// accepts.
PyResult<PyValue> probe_drift(PyValue) { return probe_dict({{"a", lit(probe_calls++ == 0 ? 1e9 : 1e9 - 2.0)}}); }
PyResult<PyValue> probe_drift_at_limit(PyValue) {
  // A residual of exactly 1 / 1e9, the largest that the engine accepts.
  return probe_dict({{"a", lit(probe_calls++ == 0 ? 1e9 : 1e9 - 1.0)}});
}
// The sum goes through py_add instead of C++ arithmetic, so a call does work inside the runtime,
// and ZU_TRY hands an error from it straight to the caller.
PyResult<PyValue> probe_spends_work(PyValue x) {
  ZU_TRY(PyValue y, py_add(x, lit(1.0)));
  return probe_dict({{"a", y}});
}
PyResult<PyValue> probe_zero_division(PyValue) { return zero_division_error(); }
PyResult<PyValue> probe_overflow(PyValue) { return overflow_error(); }
PyResult<PyValue> probe_type_error(PyValue) { return type_error("unsupported operand for +"); }
PyResult<PyValue> probe_value_error(PyValue) { return value_error("the probe must be positive"); }
PyResult<PyValue> probe_not_dict(PyValue) { return lit(3.0); }

// A row outside the procedure table, with the single required input x. It lets a test drive the
// frame and the check with a compute function of its own, without looking up a key.
ProcRow probe_row(ComputeFn compute) {
  ProcRow row{"probe", compute, {}, 1};
  row.params[0] = req("x");
  return row;
}

NativeOutcome run_probe(ComputeFn compute) {
  // The counter must go back to 0 before each run. Left at 2 by an earlier check, it would make a
  // changing probe give its second form both times, and the change would go unseen.
  probe_calls = 0;
  InputMap inputs;
  inputs.set("x", CoercedInput::number(1.0));
  return run_procedure(probe_row(compute), inputs);
}

double residual_of(const NativeOutcome& out) {
  const auto* solved = std::get_if<NativeSolved>(&out);
  // A function that returns a value cannot use ASSERT, so a wrong outcome is recorded here and
  // -1.0 is returned, which none of the tables of wanted residuals contains.
  EXPECT_NE(solved, nullptr) << outcome_text(out);
  return solved == nullptr ? -1.0 : solved->residual;
}

TEST(Check, ResidualsOfTheSecondComputation) {
  struct Case {
    const char* what;
    ComputeFn compute;
    double residual;
  };
  // Zero means that the second computation agrees. Infinity marks outputs that differ in a way no
  // number measures, or a second run that refuses. NaN marks a comparison that could not be
  // carried out.
  const Case cases[] = {
      {"equal outputs", &call_compute<&probe_same>, 0.0},
      {"equal texts and bools", &call_compute<&probe_text>, 0.0},
      {"a text that changes", &call_compute<&probe_text_changes>, kInf},
      {"a bool that changes", &call_compute<&probe_bool_changes>, kInf},
      {"a list output", &call_compute<&probe_list>, kInf},
      {"a name only the second result has", &call_compute<&probe_new_name>, kInf},
      {"a name only the first result has", &call_compute<&probe_dropped_name>, 0.0},
      {"a second result that is no dict", &call_compute<&probe_not_dict_again>, kNaN},
      {"a second computation that refuses", &call_compute<&probe_refused_again>, kInf},
      {"a drift of 2e-9", &call_compute<&probe_drift>, 2e-9},
  };
  for (const Case& c : cases) {
    const double r = residual_of(run_probe(c.compute));
    // NaN is unequal even to itself, so it needs its own branch. Zero and infinity must match
    // exactly, and only the measured drift gets a tolerance, since 2e-9 comes out of a rounded
    // division.
    if (std::isnan(c.residual)) {
      EXPECT_TRUE(std::isnan(r)) << c.what << ": " << r;
    } else if (c.residual == 0.0 || std::isinf(c.residual)) {
      EXPECT_EQ(r, c.residual) << c.what;
    } else {
      EXPECT_NEAR(r, c.residual, 1e-15) << c.what;
    }
  }
}

TEST(Check, OutcomesOfTheFirstResult) {
  const NativeOutcome refused = run_probe(&call_compute<&probe_value_error>);
  ASSERT_TRUE(std::holds_alternative<NativeInvalid>(refused));
  EXPECT_EQ(std::get<NativeInvalid>(refused).message, "the probe must be positive");
  // A result that is not finite is refused for the inputs, whether an output holds it or an
  // operation stopped on it; any other error is a defect.
  for (ComputeFn beyond : {&call_compute<&probe_nan>, &call_compute<&probe_inf>, &call_compute<&probe_zero_division>,
                           &call_compute<&probe_overflow>}) {
    // A NaN or infinity inside an output and a division or overflow error inside the computation
    // all end in the same message, so the caller cannot tell which of them occurred.
    const NativeOutcome outcome = run_probe(beyond);
    ASSERT_TRUE(std::holds_alternative<NativeInvalid>(outcome));
    EXPECT_EQ(std::get<NativeInvalid>(outcome).message,
              "the result is beyond the range of numbers this program computes with");
  }
  // A type error and a result that is not a dict point to the procedure, not to the inputs, so
  // they give NativeNone and no message for the user.
  EXPECT_TRUE(std::holds_alternative<NativeNone>(run_probe(&call_compute<&probe_type_error>)));
  EXPECT_TRUE(std::holds_alternative<NativeNone>(run_probe(&call_compute<&probe_not_dict>)));
  // The outputs delivered are the first computation's, in its order.
  const NativeOutcome same = run_probe(&call_compute<&probe_same>);
  const auto& outputs = std::get<NativeSolved>(same).outputs;
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].symbol, "a");
  // The number is written as 1.0, not 1: an output that was a float stays a float in the JSON.
  EXPECT_EQ(json_write(outputs[0].value), "1.0");
  EXPECT_EQ(outputs[1].symbol, "b");
}

// A second computation that refuses with a value error gives an infinite residual, but one stopped
// by the work limit gives NaN, so the two remain distinguishable.
TEST(Check, AWorkLimitInTheSecondComputationGivesANaNResidual) {
  const ProcRow row = probe_row(&call_compute<&probe_spends_work>);
  InputMap inputs;
  inputs.set("x", CoercedInput::number(1.0));
  std::array<PyValue, 1> args{lit(1.0)};
  // The first result is computed before the bound begins. Under a limit of 0 it would fail itself,
  // and the check would have no good first result to compare with.
  PyResult<PyValue> first_result = row.compute(std::span<PyValue>(args));
  work_bound_begin(0);
  const NativeOutcome out = check_procedure(row, std::move(first_result), inputs);
  // The bound is closed here, before anything else runs on this thread, and the call must report
  // true after a limit of 0 was exceeded.
  EXPECT_TRUE(work_bound_end());
  EXPECT_TRUE(std::isnan(residual_of(out)));
}

TEST(RelativeResidual, Table) {
  struct Case {
    PyValue a, b;
    double want;
  };
  // The difference is divided by the larger magnitude: 2 against 1 gives 1/2, 1 against -1 gives
  // 2/1, and 3 against 4 gives 1/4. Two zeros give 0 instead of 0/0. True equals the integer 1 as
  // in Python, yet true against false is infinite. NaN is not symmetric: as the first value it
  // gives infinity, as the second NaN. Two equal infinities give NaN, so being equal does not help
  // them.
  const Case cases[] = {
      {lit(1.0), lit(1.0), 0.0},
      {lit(2.0), lit(1.0), 0.5},
      {lit(1.0), lit(-1.0), 2.0},
      {lit(0.0), lit(0.0), 0.0},
      {lit(0.0), lit(-0.0), 0.0},
      {PyValue::boolean(true), lit(1), 0.0},
      {PyValue::boolean(true), PyValue::boolean(false), kInf},
      {make_str_value("a"), make_str_value("a"), 0.0},
      {make_str_value("a"), lit(1.0), kInf},
      {lit(kNaN), lit(1.0), kInf},
      {lit(1.0), lit(kNaN), kNaN},
      {lit(kInf), lit(kInf), kNaN},
      {PyValue::none(), lit(1.0), kInf},
      {make_list_value({}), lit(1.0), kInf},
      {lit(3), lit(4.0), 0.25},
  };
  for (const Case& c : cases) {
    auto r = relative_residual(c.a, c.b);
    ASSERT_TRUE(r.ok()) << py_repr(c.a) << " " << py_repr(c.b);
    // The residual is a float even for two integers or bools, and the kind is asserted first
    // because as_float below relies on it.
    ASSERT_TRUE(r.value().is(Kind::Float));
    const double got = r.value().as_float();
    if (std::isnan(c.want))
      EXPECT_TRUE(std::isnan(got)) << py_repr(c.a) << " " << py_repr(c.b);
    else
      EXPECT_EQ(got, c.want) << py_repr(c.a) << " " << py_repr(c.b);
  }
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

class DebugLines : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so the variable is cleared even after a failed
  // assertion; later tests would otherwise write diagnostics too.
  void TearDown() override { unsetenv("ZU_DEBUG"); }

  // What standard error received while the probe ran, ZU_DEBUG set to `value` or unset.
  std::string lines_of(ComputeFn compute, const char* value) {
    // A null pointer and an empty text are different cases: the first removes the variable, the
    // second sets it to nothing, which still counts as set.
    if (value == nullptr)
      unsetenv("ZU_DEBUG");
    else
      setenv("ZU_DEBUG", value, 1);
    ::testing::internal::CaptureStderr();
    (void)run_probe(compute);
    // The capture starts after the variable is set and ends right after the run, so the text holds
    // only what this one check wrote.
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(DebugLines, AppearExactlyWhenTheVariableIsSet) {
  struct Case {
    ComputeFn compute;
    const char* lines;
  };
  // Refusals for the inputs write nothing, and neither does a result that is not a dict. A type
  // error writes its own line, and a residual above 1e-9 writes the failed check. The drift of
  // exactly 1e-9 stays silent, so the limit itself is still accepted.
  const Case cases[] = {
      {&call_compute<&probe_same>, ""},
      {&call_compute<&probe_value_error>, ""},
      {&call_compute<&probe_not_dict>, ""},
      {&call_compute<&probe_zero_division>, ""},
      {&call_compute<&probe_type_error>, "internal error: Type(\"unsupported operand for +\")\n"},
      {&call_compute<&probe_nan>, ""},
      {&call_compute<&probe_text_changes>, "check failed: residual inf\n"},
      {&call_compute<&probe_drift>, "check failed: residual 0.000000002\n"},
      {&call_compute<&probe_drift_at_limit>, ""},
  };
  for (const Case& c : cases) {
    // Each probe runs three times: with the variable unset, empty and "1". The last two must
    // agree, since only the presence of the variable matters and not its value.
    EXPECT_EQ(lines_of(c.compute, nullptr), "");
    EXPECT_EQ(lines_of(c.compute, ""), c.lines);
    EXPECT_EQ(lines_of(c.compute, "1"), c.lines);
  }
  // A comparison that fails (the second result has no items()) names its error, then the residual.
  EXPECT_EQ(lines_of(&call_compute<&probe_not_dict_again>, nullptr), "");
  const std::string lines = lines_of(&call_compute<&probe_not_dict_again>, "");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // wording of the error after the prefix is left open.
  EXPECT_EQ(lines.rfind("check error: ", 0), 0u) << lines;
  // The leading newline makes the residual begin a line of its own after the error, and the count
  // of two newlines below rules out a third line.
  EXPECT_NE(lines.find("\ncheck failed: residual NaN\n"), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
}

TEST_F(DebugLines, AWorkLimitWritesTheCheckErrorThenTheFailedResidual) {
  // lines_of cannot be used here, because the first result has to be computed before the work
  // bound begins. The test therefore sets the variable itself and leaves the clearing to TearDown.
  setenv("ZU_DEBUG", "", 1);
  const ProcRow row = probe_row(&call_compute<&probe_spends_work>);
  InputMap inputs;
  inputs.set("x", CoercedInput::number(1.0));
  std::array<PyValue, 1> args{lit(1.0)};
  PyResult<PyValue> first = row.compute(std::span<PyValue>(args));
  ::testing::internal::CaptureStderr();
  // The bound opens only now, after the first computation, so that the limit strikes inside
  // check_procedure.
  work_bound_begin(0);
  (void)check_procedure(row, std::move(first), inputs);
  work_bound_end();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
}

TEST(Diagnostics, ErrorTexts) {
  struct Case {
    PyError error;
    const char* text;
  };
  const Case cases[] = {
      {value_error("the distance must be a positive number"), R"(Value("the distance must be a positive number"))"},
      {zero_division_error(), "ZeroDivision"},
      {overflow_error(), "Overflow"},
      {index_error(), "Index"},
      {unsupported_error("work limit"), R"(Unsupported("work limit"))"},
      {key_error("'m'"), R"(Key("'m'"))"},
      {type_error("a \"quoted\" \\ text"), R"(Type("a \"quoted\" \\ text"))"},
      {other_error("tab\there\nline"), R"(Other("tab\there\nline"))"},
      {other_error(std::string("nul\0end", 7)), R"(Other("nul\0end"))"},
      {value_error("cr\r del\x7f"), R"(Value("cr\r del\u{7f}"))"},
      {value_error("zero\u200bwidth"), R"(Value("zero\u{200b}width"))"},
      {value_error("e\u0301 \u00e9 \u00a0nbsp"), R"(Value("e\u{301} é \u{a0}nbsp"))"},
      {value_error("\U0001F600"), "Value(\"\U0001F600\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine_error_debug(c.error), c.text);
}

TEST(Diagnostics, ResidualTexts) {
  struct Case {
    double x;
    const char* text;
  };
  // The text is plain decimal without an exponent, however large or small the number: 1e21 is
  // written with all its zeros. A whole number has no fraction, so 2.0 gives "2", unlike the
  // Python repr used for outputs.
  const Case cases[] = {
      {1e-6, "0.000001"},  {2.0, "2"},         {0.0, "0"},         {kInf, "inf"},
      {-kInf, "-inf"},     {kNaN, "NaN"},      {1.5e-10, "0.00000000015"},
      {1e21, "1000000000000000000000"},        {123.456, "123.456"}, {2e-9, "0.000000002"},
  };
  for (const Case& c : cases) EXPECT_EQ(residual_text(c.x), c.text);
}

// ---------------------------------------------------------------------------------------------
// The model static

TEST(ModelStatic, ConcurrentFirstReadersBuildItOnce) {
  // A cell local to the test is certain to be unbuilt when the threads start, whereas the model's
  // own static may have been filled by an earlier test.
  OnceCell<int> cell;
  std::atomic<int> builds{0};
  // The counter is a starting gate: each thread adds one and then waits until all eight have
  // arrived, so their first reads fall close together.
  std::atomic<int> ready{0};
  // The vector has its full size before any thread starts, and each thread writes only its own
  // slot, so no lock is needed and no element moves.
  std::vector<const int*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value because the loop goes on changing it while the threads run;
    // the rest is shared by reference and outlives the joins.
    threads.emplace_back([&, i] {
      ++ready;
      while (ready.load() < 8) std::this_thread::yield();
      seen[size_t(i)] = &cell.get([&] {
        ++builds;
        // The pause holds the first build open for 20 ms so that the other threads reach the cell
        // while it is unfinished. Without it, a cell that built twice could pass by luck of
        // timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 42;
      });
    });
  }
  // All threads are joined before the results are read, which makes their plain writes to the
  // vector visible here without a race.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(builds.load(), 1);
  for (const int* p : seen) {
    ASSERT_NE(p, nullptr);
    // Equal addresses show that every reader got the one stored object; comparing the value 42
    // alone would also accept separate copies.
    EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(*p, 42);
  }
}

TEST(ModelStatic, EveryThreadSharesOnePackWithTheSolverFilled) {
  std::vector<const ModelPack*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread stores only the address, so the comparison below proves that there is one pack for
  // the process, unlike the constant cells, which exist once per thread.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[size_t(i)] = &astronomy_model(); });
  for (std::thread& t : threads) t.join();
  for (const ModelPack* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&astronomy_model(), seen[0]);
  // The solver is asserted to be filled before the next line calls it, and the call goes through
  // the pack, the way the engine reaches the dispatcher.
  ASSERT_TRUE(bool(seen[0]->native_solver));
  const NativeOutcome out = seen[0]->native_solver("combined_magnitude", number_inputs({{"m1", 5.0}, {"m2", 5.0}}));
  EXPECT_TRUE(std::holds_alternative<NativeSolved>(out)) << outcome_text(out);
  EXPECT_EQ(seen[0]->model, kModelId);
}

}  // namespace
}  // namespace astronomy
