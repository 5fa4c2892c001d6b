/*
 * Checks the path of a request through run_capability for the procedures of a pack: inputs are
 * read and converted, missing or bad ones are refused, the procedure is computed, and its outcome
 * becomes an Answer and then JSON. The fixture installs a native solver that stores what it
 * receives and returns whatever outcome_ holds, so a test sets outcome_ before run and looks at
 * seen_ afterwards. A call count of zero shows that a request was refused before the solver, or
 * was computed by the pack's own expressions. The remaining tests call the message builders and
 * the JSON writer directly, or load a pack of their own for special units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pack/engine.h"
#include "test_pack.h"
#include "special_doubles.h"

namespace zu {
namespace {

using testing::kNan;
using testing::kInf;

using testing::text_value;

// The test pack with a solver that records the inputs it was lent and answers what a test sets.
class RequestRoad : public ::testing::Test {
 protected:
  // The lambda captures the fixture, which owns the pack that stores it, so the pointer stays
  // valid for as long as the solver can be called. Tests may replace native_solver after this.
  void SetUp() override {
    pack_ = testing::load_test_pack();
    pack_.native_solver = [this](std::string_view key, const InputMap& inputs) -> NativeOutcome {
      ++calls_;
      // Key and inputs are copied because the solver receives only a view and a reference, and the
      // tests look at them after the call has returned.
      last_key_ = std::string(key);
      seen_ = inputs;
      return outcome_;
    };
  }

  Answer run(std::string_view key, std::vector<NamedGiven> inputs, std::optional<std::string> target = {}) {
    return run_capability(pack_, key, inputs, target);
  }

  // Returns NaN when the input is absent or not a number. NaN equals nothing, so the caller's own
  // comparison fails too instead of passing by chance.
  double seen_number(std::string_view name) const {
    const CoercedInput* c = seen_.find(name);
    EXPECT_NE(c, nullptr) << name;
    return c != nullptr && c->kind() == CoercedKind::Number ? std::get<double>(c->v) : kNan;
  }

  // A successful outcome with the three outputs of absolute_magnitude. The residual decides
  // whether the answer may be shown, and the primary output M can be replaced to test values that
  // are not ordinary numbers.
  static NativeSolved solved(double residual, JsonValue primary = json_number("1.99999829803")) {
    return NativeSolved{{{"M", std::move(primary)}, {"mu", json_number("10.000001702")}, {"d_pc", json_number("1000.00078379")}},
                        residual};
  }

  ModelPack pack_;
  NativeOutcome outcome_ = solved(0.0);
  InputMap seen_;
  std::string last_key_;
  int calls_ = 0;
};

TEST_F(RequestRoad, UnknownCapabilityIsRefusedWithFourMembers) {
  // The key is looked up before the inputs are considered, and the JSON has just outcome, message,
  // value and unit.
  Answer a = run("xyz", {{"m", text_value("1")}});
  EXPECT_EQ(answer_to_json(a), R"({"outcome":"INVALID_INPUT","message":"unknown capability 'xyz'","value":null,"unit":null})");
  EXPECT_EQ(calls_, 0);
}

TEST_F(RequestRoad, ReportsMissingInputsInDeclaredOrder) {
  // A is not asked for because it is optional. The example's m=12 belongs to the procedure and
  // does not echo this request: the same example appears below, where nothing is stated.
  Answer a = run("absolute_magnitude", {{"m", GivenValue::integer(12)}});
  EXPECT_EQ(a.outcome, "NEEDS_INPUT");
  EXPECT_EQ(a.message,
            "absolute_magnitude needs d (distance (pc, ly, m ...)). Example: solve('absolute_magnitude', m=12, "
            "d='3.08568e+19 m').");
  EXPECT_TRUE(a.si.empty());
  Answer none = run("absolute_magnitude", {});
  // With several inputs missing the names come first, followed by all their meanings in one pair
  // of parentheses, separated by semicolons.
  EXPECT_EQ(none.message,
            "absolute_magnitude needs m, d (apparent magnitude; distance (pc, ly, m ...)). Example: "
            "solve('absolute_magnitude', m=12, d='3.08568e+19 m').");
  EXPECT_EQ(calls_, 0);
}

TEST_F(RequestRoad, RefusesInputsWithTheirMessages) {
  struct Case {
    std::vector<NamedGiven> inputs;
    std::string message;
  };
  // The full list of inputs, required or not, follows the refusal of an unknown name.
  const std::string takes =
      "It takes: m (apparent magnitude), d (distance (pc, ly, m ...)), A (interstellar extinction in magnitudes "
      "(default 0)).";
  // The wording depends on the kind of input: a quantity such as d asks for a number with a unit,
  // while the plain number m is just "not a number". Values are echoed as Python literals, so JSON
  // true appears as True and null as None, and only texts are quoted. Most rows also leave out a
  // required input, yet the bad value is what gets reported.
  const Case cases[] = {
      // Every input is read before missing ones are looked for.
      {{{"q", GivenValue::integer(1)}}, "'q' is not an input of absolute_magnitude. " + takes},
      {{{"d", text_value("far")}, {"m", text_value("1")}}, "cannot read d='far': give a number and a unit of length (e.g. '3 m')."},
      {{{"d", text_value("3 furlong")}}, "cannot read d='3 furlong': give a number and a unit of length (e.g. '3 m')."},
      {{{"d", text_value("1,5 m")}}, "cannot read d='1,5 m': give a number and a unit of length (e.g. '3 m')."},
      {{{"d", GivenValue::json(json_bool(true))}}, "cannot read d=True: give a number and a unit of length (e.g. '3 m')."},
      {{{"d", text_value("3 kg")}}, "d is a length: its unit must be like m, not 'kg'."},
      {{{"d", text_value("3 rad")}}, "d is a length: its unit must be like m, not 'rad'."},
      // The first bad input in request order decides.
      {{{"m", text_value("abc")}, {"d", text_value("far")}}, "m='abc' is not a number."},
      {{{"m", text_value("1/2/3")}}, "m='1/2/3' is not a number."},
      {{{"m", text_value("1/0")}}, "m='1/0' is not a number."},
      {{{"m", text_value("inf")}}, "m='inf' is not a number."},
      {{{"m", text_value("5 kg")}}, "m='5 kg' is not a number."},
      {{{"m", text_value("")}}, "m='' is not a number."},
      {{{"m", GivenValue::json(json_null())}}, "m=None is not a number."},
      {{{"m", GivenValue::json(json_array({json_number("1"), json_number("2")}))}}, "m=[1, 2] is not a number."},
  };
  for (const Case& c : cases) {
    Answer a = run("absolute_magnitude", c.inputs);
    EXPECT_EQ(a.outcome, "INVALID_INPUT") << c.message;
    EXPECT_EQ(a.message, c.message);
    EXPECT_TRUE(a.si.empty()) << c.message;
  }
  EXPECT_EQ(calls_, 0);
}

// A stated number, or its value in SI, that no double holds is refused by name, the value as
// the caller wrote it; a NaN is no number at all.
TEST_F(RequestRoad, RefusesStatedValuesBeyondTheRangeOfDoubles) {
  const std::string beyond = " is beyond the range of numbers this program computes with.";
  // A JSON integer of -1 followed by 400 zeros: it is both beyond the doubles and long enough to
  // be cut in the message.
  const std::string huge = "-1" + std::string(400, '0');
  struct Case {
    NamedGiven input;
    std::string message;
  };
  // Overflow is tested on the final SI value. 1e300 pc fits as stated, but times about 3.09e16 it
  // is roughly 3e316, above the limit of about 1.8e308; 1e300/1e-300 likewise has two ordinary
  // parts and a quotient of 1e600. Texts keep their quotes in the message, while JSON numbers and
  // floats are shown bare.
  const Case cases[] = {
      {{"d", text_value("1e999 m")}, "d='1e999 m'" + beyond},
      {{"d", text_value("-1e400")}, "d='-1e400'" + beyond},
      {{"d", text_value("1e300 pc")}, "d='1e300 pc'" + beyond},  // finite as stated, not in metres
      {{"d", GivenValue::json(json_number("1e400"))}, "d=1e400" + beyond},
      {{"d", GivenValue::flt(kInf)}, "d=inf" + beyond},
      {{"d", GivenValue::flt(kNan)}, "cannot read d=nan: give a number and a unit of length (e.g. '3 m')."},
      {{"m", text_value("1e400")}, "m='1e400'" + beyond},
      {{"m", text_value("inf/2")}, "m='inf/2'" + beyond},
      {{"m", text_value("1e300/1e-300")}, "m='1e300/1e-300'" + beyond},
      {{"m", GivenValue::json(json_number(huge))}, "m=" + huge.substr(0, 80) + "\u2026" + beyond},
      {{"m", GivenValue::flt(-kInf)}, "m=-inf" + beyond},
      {{"m", GivenValue::flt(kNan)}, "m=nan is not a number."},
  };
  for (const Case& c : cases) {
    // Valid m and d come first so that nothing is missing; the row then states one of them again,
    // and this later statement is the one refused.
    Answer a = run("absolute_magnitude", {{"m", text_value("1")}, {"d", text_value("1 pc")}, c.input});
    EXPECT_EQ(a.outcome, "INVALID_INPUT") << c.message;
    EXPECT_EQ(a.message, c.message);
    EXPECT_TRUE(a.si.empty()) << c.message;
  }
  EXPECT_EQ(calls_, 0);
  // The smallest numbers are in range.
  EXPECT_EQ(run("absolute_magnitude", {{"m", text_value("-1e-320")}, {"d", text_value("1e-320 m")}}).outcome, "SOLVED");
}

// Whatever the caller sent, a message repeats at most its first 80 characters, then "…".
TEST_F(RequestRoad, MessagesCutTheTextsTheyEcho) {
  const std::string long_name(100, 'q');
  const std::string cut_name(80, 'q');
  // The text is 102 characters long but 103 bytes, because é takes two. The first 80 characters
  // are "3 ", 50 x, é and 27 y (2 + 50 + 1 + 27), so a cut that counted bytes would keep one y
  // fewer.
  const std::string long_unit = "3 " + std::string(50, 'x') + "\u00e9" + std::string(49, 'y');  // two-byte é
  // Spells out the literal of a list of one hundred ones, so that the cut can be checked on a
  // rendered JSON value and not only on text.
  std::string ones = "[1";
  for (int i = 1; i < 100; ++i) ones += ", 1";
  struct Case {
    std::string key;
    NamedGiven input;
    std::string message;
  };
  const Case cases[] = {
      {"absolute_magnitude", {long_name, text_value("1")}, "'" + cut_name + "\u2026' is not an input of absolute_magnitude."},
      {"absolute_magnitude", {"d", text_value(long_unit.c_str())},
       "cannot read d='" + long_unit.substr(0, 52) + "\u00e9" + std::string(27, 'y') + "\u2026': give a number"},
      {"absolute_magnitude", {"m", GivenValue::text(std::string(200, '5') + "x")},
       "m='" + std::string(80, '5') + "\u2026' is not a number."},
      {"absolute_magnitude", {"m", GivenValue::json(json_array(JsonArray(100, json_number("1"))))},
       "m=" + ones.substr(0, 80) + "\u2026 is not a number."},
      {long_name, {"m", text_value("1")}, "unknown capability '" + cut_name + "\u2026'"},
  };
  for (const Case& c : cases) {
    // Only the one input is sent; it is refused before the missing ones are noticed.
    Answer a = run(c.key, {c.input});
    EXPECT_EQ(a.outcome, "INVALID_INPUT");
    // Only the start is compared, since some of these messages go on with the list of inputs or an
    // example.
    EXPECT_TRUE(a.message.starts_with(c.message)) << a.message << "\n" << c.message;
  }
}

TEST_F(RequestRoad, ConvertsQuantitiesToSi) {
  struct Case {
    const char* name;
    GivenValue value;
    double si;
  };
  // A bare number for d is taken in metres, the unit of its kind. For the plain number m a blank
  // between digits and a single fraction bar are accepted, and booleans count as 1 and 0, although
  // the same boolean is refused for a quantity like d. Some expected values are written as
  // products because the comparison is exact.
  const Case cases[] = {
      {"d", text_value("100 pc"), 3.0856775814913674e18},
      {"d", text_value(" 2.4 kpc "), 2.4 * 3.085677581491367e19},
      {"d", text_value("1 Mpc"), 3.085677581491367e22},
      {"d", text_value("7.68 pc"), 7.68 * 3.085677581491367e16},
      {"d", text_value("5"), 5.0},
      {"d", GivenValue::integer(5), 5.0},
      {"d", GivenValue::flt(2.5), 2.5},
      {"m", text_value("1 000"), 1000.0},
      {"m", text_value("3/4"), 0.75},
      {"m", text_value("-2.5e1"), -25.0},
      {"m", GivenValue::json(json_bool(true)), 1.0},
      {"m", GivenValue::json(json_bool(false)), 0.0},
  };
  for (const Case& c : cases) {
    // Supplies the other required input, since a request with a missing one would never reach the
    // solver.
    NamedGiven other = std::string(c.name) == "d" ? NamedGiven{"m", text_value("1")} : NamedGiven{"d", text_value("1 pc")};
    Answer a = run("absolute_magnitude", {{c.name, c.value}, other});
    EXPECT_EQ(a.outcome, "SOLVED") << a.message;
    EXPECT_EQ(seen_number(c.name), c.si) << c.name << " " << given_text(c.value);
  }
}

TEST_F(RequestRoad, TemperatureDifferencesDropTheOffset) {
  // The same 20 degrees become 293.15 for the temperature T and stay 20 for the difference dT.
  // Both spellings of the unit, degC and °C, are understood.
  Answer a = run("mixed_inputs", {{"N", text_value("3")}, {"T", text_value("20 degC")}, {"dT", text_value("20 \u00B0C")}});
  EXPECT_EQ(seen_number("T"), 293.15);
  EXPECT_EQ(seen_number("dT"), 20.0);
  // Hz is refused for an angular frequency and not silently read as rad/s, which would be off by a
  // factor of 2 pi.
  Answer rad = run("mixed_inputs", {{"N", text_value("3")}, {"w", text_value("3 Hz")}});
  EXPECT_EQ(rad.message, "w is an angular frequency: its unit must be like rad/s, not 'Hz'.");
}

TEST_F(RequestRoad, AnInputStatedTwiceKeepsItsFirstPlaceAndLastValue) {
  // The repeated m keeps position one but takes the value 3, so the list has two entries and not
  // three.
  Answer a = run("absolute_magnitude", {{"m", text_value("1")}, {"d", text_value("2 m")}, {"m", text_value("3")}});
  ASSERT_EQ(a.si.size(), 2u);
  EXPECT_EQ(a.si[0].symbol, "m");
  EXPECT_EQ(a.si[0].value, 3.0);
  EXPECT_EQ(a.si[1].symbol, "d");
  EXPECT_EQ(seen_number("m"), 3.0);
  EXPECT_EQ(last_key_, "absolute_magnitude");
}

TEST_F(RequestRoad, CoercesTypedInputsAndReportsTheirRefusals) {
  // Typed texts are trimmed before they are read: " +12 " becomes the integer 12, and " Proton" is
  // also lower-cased to match an allowed choice.
  Answer a = run("mixed_inputs", {{"N", text_value(" +12 ")}, {"particle", text_value(" Proton")}, {"flag", text_value("yes")}});
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(*seen_.find("N"), CoercedInput::integer(12));
  EXPECT_EQ(*seen_.find("particle"), CoercedInput::text("proton"));
  EXPECT_EQ(*seen_.find("flag"), CoercedInput::boolean(true));
  // The integer, the choice and the boolean have no SI value to list. Only the text gets an input
  // row, and its si_number is NaN because there is no number to show.
  EXPECT_TRUE(a.si.empty());
  ASSERT_EQ(a.input_rows.size(), 1u);  // the text input
  EXPECT_EQ(a.input_rows[0].symbol, "particle");
  EXPECT_EQ(a.input_rows[0].text, "proton");
  EXPECT_TRUE(std::isnan(a.input_rows[0].si_number));

  // The upper limit is inclusive: 12 was accepted above and 13 is refused.
  EXPECT_EQ(run("mixed_inputs", {{"N", text_value("13")}}).message, "N: must be at most 12, got 13.");
  EXPECT_EQ(run("mixed_inputs", {{"N", text_value("3")}, {"particle", text_value("neutron")}}).message,
            "particle: one of electron, proton; got 'neutron'.");
  EXPECT_EQ(run("mixed_inputs", {{"N", text_value("3")}, {"v", GivenValue::integer(5)}}).message,
            "v: expected a vector, got 5.");
  EXPECT_EQ(run("mixed_inputs", {{"N", text_value("3")}, {"v", text_value("1")}}).message, "v: needs at least 2 entries, got 1.");
  // An empty type reads as a number.
  run("mixed_inputs", {{"N", text_value("3")}, {"x", text_value("3/4")}});
  EXPECT_EQ(seen_number("x"), 0.75);
}

TEST_F(RequestRoad, ExpressionProceduresComputeAndCheckTheirOutputs) {
  // Computed from the pack's expressions: E = 2 * 3^2 / 2 = 9 and p = 2 * 3 = 6. The stated target
  // p is ignored, and the answer names the primary output E.
  Answer a = run("kinetic_energy", {{"m", text_value("2 kg")}, {"v", text_value("3 m/s")}}, "p");
  EXPECT_EQ(a.outcome, "SOLVED") << a.message;
  EXPECT_EQ(a.value, 9.0);
  EXPECT_EQ(a.unit, "J");
  EXPECT_EQ(a.solved_for, "E");
  EXPECT_EQ(a.target, "E");  // a target on a procedure changes nothing
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0], (ValueRow{"E", json_number("9.0"), "J"}));
  EXPECT_EQ(a.values[1], (ValueRow{"p", json_number("6.0"), ""}));
  // The recording solver was not called, so the values above cannot have come from its prepared
  // outcome.
  EXPECT_EQ(calls_, 0);

  // Finite inputs whose result no double holds: refused for the inputs.
  Answer far = run("kinetic_energy", {{"m", text_value("2 kg")}, {"v", text_value("1e200 m/s")}});
  EXPECT_EQ(far.outcome, "INVALID_INPUT");
  EXPECT_EQ(far.message, "Kinetic energy: the result is beyond the range of numbers this program computes with.");
  EXPECT_EQ(far.si.size(), 2u);

  // A condition of the procedure is evaluated on the converted inputs, so its failure also comes
  // with the SI list and solved_for.
  Answer cond = run("kinetic_energy", {{"m", text_value("-1 kg")}, {"v", text_value("3 m/s")}});
  EXPECT_EQ(cond.message, "Kinetic energy: the condition m > 0 does not hold for these inputs.");
  EXPECT_EQ(cond.solved_for, "E");
  EXPECT_EQ(cond.si.size(), 2u);

  struct Whole {
    GivenValue n;
    bool whole;
  };
  // "2.5" can be read as a number and fails only the rule for whole numbers; negative zero counts
  // as whole.
  const Whole wholes[] = {{text_value("2.5"), false}, {text_value("2"), true}, {text_value("-0"), true}};
  for (const Whole& w : wholes) {
    Answer r = run("kinetic_energy", {{"m", text_value("2 kg")}, {"v", text_value("3 m/s")}, {"N", w.n}});
    if (w.whole) {
      EXPECT_EQ(r.outcome, "SOLVED") << given_text(w.n);
    } else {
      EXPECT_EQ(r.message, "Kinetic energy: N must be a whole number.") << given_text(w.n);
      EXPECT_EQ(r.si.size(), 3u);
    }
  }
  // The type of n is refused while inputs are being read, before m and v are found to be missing.
  EXPECT_EQ(run("kinetic_energy", {{"n", text_value("2")}}).message, "n: a integer input is not supported by this build.");
}

TEST_F(RequestRoad, ShowsAValueOnlyWhenTheCheckPasses) {
  struct Case {
    double residual;
    bool solved;
  };
  // The limit of 1e-9 is inclusive, and a residual slightly above it already fails. NaN has to
  // fail as well, so the check must ask whether the residual is within the limit; asking whether
  // it exceeds the limit would let NaN through, as every ordered comparison with NaN is false.
  const Case cases[] = {{1e-9, true}, {0.0, true}, {1.0000001e-9, false}, {kNan, false}, {kInf, false}};
  for (const Case& c : cases) {
    outcome_ = solved(c.residual);
    Answer a = run("absolute_magnitude", {{"m", GivenValue::integer(12)}, {"d", text_value("3.08568e+19 m")}});
    const std::string json = answer_to_json(a);
    if (c.solved) {
      EXPECT_EQ(json,
                R"({"outcome":"SOLVED","message":"","value":1.99999829803,"unit":"","solved_for":"M",)"
                R"("si":[["m",12.0],["d",3.08568e+19]],)"
                R"("values":[["M",1.99999829803,""],["mu",10.000001702,""],["d_pc",1000.00078379,""]],)"
                R"("target":"M","phrase":"absolute magnitude","assumptions":["d > 0","A >= 0"],)"
                R"("name":"Absolute magnitude","equation":"M = m - 5 log10(d / 10 pc) - A"})")
          << c.residual;
    } else {
      // A failed check removes the value and the whole "values" list, so that no output leaks out,
      // but keeps the inputs, the unit and the description of the procedure.
      EXPECT_EQ(json,
                R"({"outcome":"INTERNAL_ERROR","message":"I computed a value but it did not pass the checks, so I am )"
                R"(not showing it.","value":null,"unit":"","solved_for":"M","si":[["m",12.0],["d",3.08568e+19]],)"
                R"("target":"M","phrase":"absolute magnitude","assumptions":["d > 0","A >= 0"],)"
                R"("name":"Absolute magnitude","equation":"M = m - 5 log10(d / 10 pc) - A"})")
          << c.residual;
    }
  }
}

TEST_F(RequestRoad, SolverOutcomesBecomeAnswers) {
  // The solver's reason is put after the procedure's name and gets a closing full stop. The inputs
  // stay listed, here with the distance 0 that caused the refusal.
  outcome_ = NativeInvalid{"the distance must be a positive number"};
  Answer invalid = run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("0 pc")}});
  EXPECT_EQ(invalid.outcome, "INVALID_INPUT");
  EXPECT_EQ(invalid.message, "Absolute magnitude: the distance must be a positive number.");
  EXPECT_EQ(invalid.solved_for, "M");
  ASSERT_EQ(invalid.si.size(), 2u);
  EXPECT_EQ(invalid.si[1].value, 0.0);
  EXPECT_FALSE(invalid.value.has_value());

  // Three different defects below share this one text: a solver that returns no result, one that
  // raises an internal fault, and a pack without a solver. None of them shows its cause or the
  // inputs.
  const std::string internal =
      R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a property of )"
      R"(your question. Please report it with the question.","value":null,"unit":null})";
  outcome_ = NativeNone{};
  EXPECT_EQ(answer_to_json(run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}})), internal);

  // The fault raised inside the solver must not escape from run_capability; the caller gets an
  // ordinary answer.
  pack_.native_solver = [](std::string_view, const InputMap&) -> NativeOutcome {
    internal_fault("a container is written while it is in use");
  };
  EXPECT_EQ(answer_to_json(run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}})), internal);

  pack_.native_solver = nullptr;
  EXPECT_EQ(answer_to_json(run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}})), internal);
}

TEST_F(RequestRoad, PrimaryValueAndUnitFollowTheDeclaredOutputs) {
  // A primary output that is not a finite number: solved, without a value, still listed.
  outcome_ = solved(0.0, json_string("n/a"));
  Answer text_primary = run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}});
  EXPECT_EQ(text_primary.outcome, "SOLVED");
  EXPECT_FALSE(text_primary.value.has_value());
  EXPECT_EQ(text_primary.values.size(), 3u);
  // A number that no double holds is not shown: the inputs are refused for the result's range.
  outcome_ = solved(0.0, json_number("1e999"));
  Answer beyond = run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}});
  EXPECT_EQ(beyond.outcome, "INVALID_INPUT");
  EXPECT_EQ(beyond.message, "Absolute magnitude: the result is beyond the range of numbers this program computes with.");
  EXPECT_TRUE(beyond.values.empty());
  // A null is a solver's "none", not a number: solved, without a value.
  outcome_ = solved(0.0, json_null());
  EXPECT_EQ(run("absolute_magnitude", {{"m", text_value("6.5")}, {"d", text_value("1 pc")}}).outcome, "SOLVED");

  // The phrase is the first output's meaning, the unit the primary output's.
  outcome_ = NativeSolved{{{"when", json_number("2.5")}, {"total", json_number("7")}}, 0.0};
  Answer mixed = run("mixed_inputs", {{"N", text_value("3")}});
  EXPECT_EQ(mixed.phrase, "a label first");
  EXPECT_EQ(mixed.unit, "J");
  EXPECT_EQ(mixed.value, 7.0);
  EXPECT_EQ(mixed.values[0], (ValueRow{"when", json_number("2.5"), "s"}));

  // A primary that names no declared output: the unit is present and empty.
  pack_.procedures[1].primary = "nothing";
  Answer no_primary = run("mixed_inputs", {{"N", text_value("3")}});
  EXPECT_EQ(no_primary.unit, "");
  EXPECT_FALSE(no_primary.value.has_value());
  // An empty unit must be written as "" and not as null, which stands for no unit at all, as in
  // the answers with four members.
  EXPECT_NE(answer_to_json(no_primary).find(R"("value":null,"unit":"")"), std::string::npos);
}

TEST(AnswerBuilders, RenderGivenValuesAsPythonLiterals) {
  // Texts are quoted, and a float keeps its ".0", which tells it apart from an integer.
  EXPECT_EQ(given_text(GivenValue::text("far")), "'far'");
  EXPECT_EQ(given_text(GivenValue::integer(5)), "5");
  EXPECT_EQ(given_text(GivenValue::flt(2.0)), "2.0");
  EXPECT_EQ(given_text(GivenValue::flt(kNan)), "nan");
  EXPECT_EQ(given_text(GivenValue::json(json_array({json_number("1"), json_number("2")}))), "[1, 2]");
  struct Case {
    const char* json;
    const char* literal;
  };
  // A number written with a point or an exponent is shown as a float, so 1e2 becomes 100.0, while
  // -0 is an integer and loses its sign. An integer too large for 64 signed bits appears in float
  // notation, and a literal beyond the doubles is kept as written. The same rules apply inside
  // lists and objects.
  const Case cases[] = {
      {"null", "None"},       {"true", "True"},   {"false", "False"},       {"-0", "0"},
      {"2.0", "2.0"},         {"1e2", "100.0"},   {"10000000000000000000", "1e+19"},
      {"1e400", "1e400"},     {"\"abc\"", "'abc'"}, {"[]", "[]"},         {"{}", "{}"},
      {"-1e400", "-1e400"},
      {"[1, \"a\", true, null]", "[1, 'a', True, None]"},
      {"{\"a\": [true, null]}", "{'a': [True, None]}"},
      {"{\"k\": 1.5, \"j\": {}}", "{'k': 1.5, 'j': {}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(json_as_py_literal(json_read(c.json).value()), c.literal) << c.json;
}

TEST(AnswerBuilders, FillTheirMessages) {
  ModelPack pack = testing::load_test_pack();
  // The underscore in the kind's name becomes a blank in the message.
  EXPECT_EQ(answer_cannot_read("w", GivenValue::text("fast"), "angular_frequency", "rad/s").message,
            "cannot read w='fast': give a number and a unit of angular frequency (e.g. '3 rad/s').");
  // The builder adds the procedure's name and the full stop itself, so the reason is passed
  // without either.
  Answer inv = answer_invalid(pack.procedures[0], {{"d", 0.0}}, "d must be positive");
  EXPECT_EQ(inv.message, "Absolute magnitude: d must be positive.");
  EXPECT_EQ(inv.solved_for, "M");
  EXPECT_EQ(inv.si.size(), 1u);
  EXPECT_EQ(kind_unit_text(pack, "length"), "m");
  EXPECT_EQ(kind_unit_text(pack, "nope"), "");
  // "number" stands for a plain number and has no unit text, even if the pack defines a kind of
  // that name with a unit.
  pack.kinds.set("number", QuantityKind{"number", "x", {}, false});
  EXPECT_EQ(kind_unit_text(pack, "number"), "");
}

TEST(AnswerJson, WritesDoublesByTheWriterRule) {
  Answer a = answer_new("SOLVED", "");
  // JSON has no notation for NaN or the infinities, so they become null, and so does the infinite
  // value below. Small numbers change to exponents somewhere between 1e-5, written 0.00001, and
  // 1e-7; whole doubles keep ".0" as in 1000.0.
  a.si = {{"a", 1000.0}, {"b", 1e-7}, {"c", 1.5e16}, {"d", 0.00001}, {"e", kNan}, {"f", -kInf}, {"g", 1e21}};
  a.value = kInf;
  EXPECT_EQ(answer_to_json(a),
            R"({"outcome":"SOLVED","message":"","value":null,"unit":null,)"
            R"("si":[["a",1000.0],["b",1e-7],["c",1.5e+16],["d",0.00001],["e",null],["f",null],["g",1e+21]]})");
  // Tab, quote and backslash are escaped, whereas the slash and the two UTF-8 bytes of é pass
  // through unchanged.
  Answer s = answer_new("INVALID_INPUT", "tab\there \"q\" \\ / \xC3\xA9");
  EXPECT_EQ(answer_to_json(s),
            "{\"outcome\":\"INVALID_INPUT\",\"message\":\"tab\\there \\\"q\\\" \\\\ / \xC3\xA9\",\"value\":null,"
            "\"unit\":null}");
}

// Stated units that a kind reads its own way: an angle in hours, a pure number in the unit its
// meaning ends with. The solver answers every request, so the answer's SI list shows what was read.
TEST(RequestRoadUnits, AnglesInHoursAndPureNumbersInTheUnitTheirMeaningNames) {
  // The raw string needs its own delimiter because the meaning "(default 0)" ends with a
  // parenthesis followed by a quote, which would close a plain raw string. No input is required,
  // so each case can state just one.
  auto loaded = load_model_pack(R"json({"kinds": {
      "angle": {"dim": ["0", "0", "0", "0", "0", "0", "0", "1"], "unit": "rad"},
      "time": {"dim": ["0", "0", "1"], "unit": "s"},
      "ratio": {"dim": [], "unit": "1"}},
    "relations": [],
    "procedures": [{"key": "sky", "name": "Sky", "primary": "y", "native": true,
      "inputs": [{"symbol": "H", "kind": "angle", "meaning": "hour angle", "required": false, "takes_hours": true},
                 {"symbol": "dec", "kind": "angle", "meaning": "declination", "required": false},
                 {"symbol": "t", "kind": "time", "meaning": "duration", "required": false},
                 {"symbol": "H0", "kind": "number", "meaning": "Hubble constant in km/s/Mpc", "required": false},
                 {"symbol": "q", "kind": "ratio", "meaning": "ratio in km/s/Mpc", "required": false},
                 {"symbol": "A", "kind": "number", "meaning": "extinction in magnitudes (default 0)",
                  "required": false}],
      "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]}]})json");
  ASSERT_TRUE(loaded.ok());
  ModelPack pack = std::move(loaded).value();
  pack.native_solver = [](std::string_view, const InputMap&) -> NativeOutcome {
    return NativeSolved{{{"y", json_number("1")}}, 0.0};
  };
  struct Case {
    const char* name;
    const char* text;
    double si;  // NaN: refused
  };
  // One degree in radians, pi / 180.
  const double degree = 0.017453292519943295;
  // An hour of angle is 15 degrees, so 3 h is 45 degrees or pi / 4, about 0.785. Only the spelling
  // h is read this way; hr and min are refused. H0 takes exactly the unit its meaning ends with,
  // apart from surrounding blanks, and the rearranged km/Mpc/s does not count. The meaning of A
  // ends with "(default 0)", so "magnitudes" is not taken as its unit.
  const Case cases[] = {
      {"H", "3 h", 0.7853981633974483},  // (3 * 15) degrees
      {"H", "2.5 h", 0.6544984694978736},
      {"H", "-1 h", -0.2617993877991494},
      {"H", "6.752 h", 1.767669466419857},
      {"H", "45 deg", 45 * degree},
      {"H", "3 hr", kNan},
      {"H", "3 min", kNan},
      {"dec", "3 h", kNan},  // only an angle that takes hours reads them
      {"dec", "45 deg", 45 * degree},
      {"t", "3 h", 10800.0},
      {"H0", "70 km/s/Mpc", 70.0},
      {"H0", "67.4  km/s/Mpc ", 67.4},
      {"H0", "70", 70.0},
      {"H0", "70 km/s", kNan},
      {"H0", "70 km/Mpc/s", kNan},
      {"q", "0.5 km/s/Mpc", 0.5},  // a kind without dimensions reads the same
      {"A", "1 magnitudes", kNan},
  };
  for (const Case& c : cases) {
    const Answer a = run_capability(pack, "sky", {{c.name, text_value(c.text)}}, std::nullopt);
    // NaN in the table marks a refusal, so it has to be tested with isnan; a comparison with NaN
    // would never match.
    if (std::isnan(c.si)) {
      EXPECT_EQ(a.outcome, "INVALID_INPUT") << c.name << " = " << c.text;
      continue;
    }
    EXPECT_EQ(a.outcome, "SOLVED") << c.name << " = " << c.text << ": " << a.message;
    ASSERT_EQ(a.si.size(), 1u) << c.text;
    EXPECT_EQ(a.si[0].value, c.si) << c.name << " = " << c.text;
  }
  // The refusals differ by kind: H0 is a plain number whose text cannot be read, while dec has a
  // readable unit of the wrong sort.
  EXPECT_EQ(run_capability(pack, "sky", {{"H0", text_value("70 km/s")}}, std::nullopt).message,
            "H0='70 km/s' is not a number.");
  EXPECT_EQ(run_capability(pack, "sky", {{"dec", text_value("3 h")}}, std::nullopt).message,
            "dec is an angle: its unit must be like rad, not 'h'.");
  // A number in its meaning's unit is held to the range of every stated number.
  for (const char* beyond : {"1e400 km/s/Mpc", "-1e400 km/s/Mpc"}) {
    const Answer a = run_capability(pack, "sky", {{"H0", text_value(beyond)}}, std::nullopt);
    EXPECT_EQ(a.outcome, "INVALID_INPUT") << beyond;
    EXPECT_EQ(a.message, "H0='" + std::string(beyond) + "' is beyond the range of numbers this program computes with.");
    EXPECT_TRUE(a.si.empty()) << beyond;
  }
}

}  // namespace
}  // namespace zu
