/*
 * Loads small model packs written as JSON text and checks how their relations are solved, from a
 * request down to a single residual. The first group sends requests by key to a pack of three
 * relations and compares the whole answer, message and JSON included. The second group runs a
 * table of one-relation "probe" packs, each built to end in one particular failure. The last group
 * skips the request handling and calls solve_relation and relation_residual with SI values that
 * are already known. Small string builders write the expression nodes, so that forms and residual
 * terms in the tests read like formulas.
 */
#include "pack/engine_relation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "zu/engine.h"
#include "special_doubles.h"
#include "test_pack.h"

namespace zu {
namespace {

using testing::kNan;

// ---- pack expression nodes as JSON text ----------------------------------------------------------

std::string sym(const char* name) { return std::string(R"({"s":")") + name + "\"}"; }
// Takes the number as text so that the pack contains the literal exactly as written: num("1e-310")
// gives {"n":1e-310}, with no detour through a double and its formatting.
std::string num(const char* text) { return std::string(R"({"n":)") + text + "}"; }
// Writes an exact fraction, for exponents such as 1/3 that no decimal literal can state: ratio(1,
// 2) gives {"q":[1,2]}.
std::string ratio(int p, int q) { return R"({"q":[)" + std::to_string(p) + "," + std::to_string(q) + "]}"; }
// Joins items that are already JSON into an array, and gives "[]" for no items. A comma is placed
// only once something has been written, so an item must not be an empty string.
std::string list(std::initializer_list<std::string> items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : ",") + i;
  return "[" + out + "]";
}
std::string sum(std::initializer_list<std::string> terms) { return R"({"+":)" + list(terms) + "}"; }
std::string prod(std::initializer_list<std::string> factors) { return R"({"*":)" + list(factors) + "}"; }
// The order of the pair matters: the base comes first, then the exponent. Division is written this
// way too, as a factor with the exponent -1.
std::string power_of(const std::string& base, const std::string& exponent) { return R"({"^":)" + list({base, exponent}) + "}"; }
// Takes one argument only; the argument list in the node always has a single entry.
std::string fn_call(const char* fn, const std::string& arg) { return std::string(R"({"f":")") + fn + R"(","a":[)" + arg + "]}"; }
// Subtraction and the minus sign are written as a product with -1, so a - b becomes a sum of a and
// (-1 * b).
std::string negated(const std::string& e) { return prod({num("-1"), e}); }
// Wraps an expression as a form with both term lists empty. Tests that need "alt" or "variants"
// write the form object by hand instead.
std::string form(const std::string& e) { return R"({"form":)" + e + R"(,"terms":[],"bounded_terms":[]})"; }

// A single "kinds" member without enclosing braces, to be pasted into a pack's object by the
// functions below. Each "dim" lists exponents by position and may stop early, as the shorter lists
// show. The two temperature kinds agree in dimension and unit and differ only by the "difference"
// flag, which decides whether a stated offset unit such as degC adds 273.15.
const char* kKinds = R"("kinds": {
    "length": {"dim": ["0", "1"], "unit": "m"},
    "area": {"dim": ["0", "2"], "unit": "m^2"},
    "time": {"dim": ["0", "0", "1"], "unit": "s"},
    "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
    "acceleration": {"dim": ["0", "1", "-2"], "unit": "m/s^2"},
    "temperature": {"dim": ["0", "0", "0", "0", "1"], "unit": "K"},
    "temperature_difference": {"dim": ["0", "0", "0", "0", "1"], "unit": "K", "difference": true},
    "ratio": {"dim": [], "unit": "1"}
  })";

// Free fall h = g t^2 / 2 with a default for g; uniform motion d = v t, whose v default has a unit
// that does not read; warming T = T0 + dT with two odd defaults.
std::string test_pack_json() {
  // Used both as the form for h and, negated, in the residual h - g t^2 / 2, so that the form and
  // the equation it is checked against cannot drift apart.
  const std::string half_g_t2 = prod({ratio(1, 2), sym("g"), power_of(sym("t"), num("2"))});
  // The positive root t = (2 h / g)^(1/2), with the division written as g^-1.
  const std::string root = power_of(prod({num("2"), sym("h"), power_of(sym("g"), num("-1"))}), ratio(1, 2));
  // The forms for t offer both the positive and the negative root. The sign "positive" on t leaves
  // one of them, so a request for t gets a single value where a symbol of any sign would be
  // ambiguous.
  const std::string fall = R"({
    "key": "fall", "name": "Free fall", "equation": "h = g t^2 / 2", "lhs": "h",
    "order": ["h", "g", "t"],
    "symbols": {
      "h": {"kind": "length", "sign": "nonnegative", "desc": "drop height"},
      "g": {"kind": "acceleration", "sign": "positive", "desc": "gravitational acceleration",
            "default": {"value": 9.80665, "unit": "m/s^2", "assumption": "at sea level"}},
      "t": {"kind": "time", "role": "elapsed", "sign": "positive", "desc": "fall time"}
    },
    "assumptions": ["no air resistance"], "requires": ["near_surface"], "dimensions_consistent": true,
    "forms": {"h": [)" + form(half_g_t2) + R"(],
              "g": [)" + form(prod({num("2"), sym("h"), power_of(sym("t"), num("-2"))})) + R"(],
              "t": [)" + form(root) + "," + form(negated(root)) + R"(]},
    "residual_terms": [)" + sym("h") + "," + negated(half_g_t2) + R"(], "residual_bounded": []})";
  // No symbol here has a sign rule, and v has no description, so messages name it by its kind,
  // "speed". Because its default has a unit that cannot be read, v counts as missing whenever it
  // is not stated.
  const std::string motion = R"({
    "key": "motion", "name": "Uniform motion", "equation": "d = v t", "lhs": "d",
    "order": ["d", "v", "t"],
    "symbols": {
      "d": {"kind": "length", "desc": "distance"},
      "v": {"kind": "speed", "default": {"value": 3, "unit": "furlong/fortnight"}},
      "t": {"kind": "time", "role": "elapsed", "desc": "travel time"}
    },
    "dimensions_consistent": true,
    "forms": {"d": [)" + form(prod({sym("v"), sym("t")})) + R"(],
              "v": [)" + form(prod({sym("d"), power_of(sym("t"), num("-1"))})) + R"(],
              "t": [)" + form(prod({sym("d"), power_of(sym("v"), num("-1"))})) + R"(]},
    "residual_terms": [)" + sym("d") + "," + negated(prod({sym("v"), sym("t")})) + R"(], "residual_bounded": []})";
  // Only T has forms, so this relation can be solved in one direction. The default of T0 carries
  // no assumption text, which exercises the substitute wording in the answer.
  const std::string warming = R"({
    "key": "warming", "name": "Warming", "equation": "T = T0 + dT", "lhs": "T",
    "order": ["T", "T0", "dT"],
    "symbols": {
      "T": {"kind": "temperature", "desc": "final temperature"},
      "T0": {"kind": "temperature", "default": {"value": 5, "unit": "kg"}},
      "dT": {"kind": "temperature_difference", "default": {"value": 20, "unit": "°C", "assumption": "a mild day"}}
    },
    "dimensions_consistent": true,
    "forms": {"T": [)" + form(sum({sym("T0"), sym("dT")})) + R"(]},
    "residual_terms": [)" + sym("T") + "," + negated(sym("T0")) + "," + negated(sym("dT")) + R"(], "residual_bounded": []})";
  // Each label maps a phrase to a kind and a role. "elapsed" deliberately points to a plain time,
  // while the t of both relations that have one is a time with the role elapsed, so in those
  // relations the label matches nothing.
  return std::string("{") + kKinds + R"(,
    "labels": {"fall duration": ["time", "elapsed"], "gravity": ["acceleration", "plain"],
               "elapsed": ["time", "plain"]},
    "relations": [)" + fall + "," + motion + "," + warming + "]}";
}

// A pack of one relation "probe" with the symbol x (kind, sign and forms given) and the ratios a
// and b; its residual terms are given too.
std::string probe_pack_json(const char* x_kind, const char* x_sign, const std::string& x_forms,
                            const std::string& residual_terms, bool consistent = true) {
  // x_forms and residual_terms must be complete JSON arrays, since they are pasted in as they are.
  // Neither a nor b has a default, so a request that solves for x has to state both, even when the
  // formula uses one or neither of them.
  return std::string("{") + kKinds + R"(, "relations": [{
    "key": "probe", "name": "Probe", "equation": "x from a and b", "lhs": "x", "order": ["x", "a", "b"],
    "symbols": {"x": {"kind": ")" + x_kind + R"(", "sign": ")" + x_sign + R"("},
                "a": {"kind": "ratio"}, "b": {"kind": "ratio"}},
    "dimensions_consistent": )" + (consistent ? "true" : "false") + R"(,
    "forms": {"x": )" + x_forms + R"(},
    "residual_terms": )" + residual_terms + R"(, "residual_bounded": []}]})";
}

// A load failure is recorded with its message and yields an empty pack. EXPECT is used because the
// fatal ASSERT macros return without a value and so cannot stand in a function that returns one.
ModelPack pack_of(const std::string& text) {
  auto r = load_model_pack(text);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r).value() : ModelPack{};
}

using testing::text_value;

// Each test gets a freshly loaded pack from SetUp. Leaving out the target in run passes an empty
// optional, which makes the engine choose the quantity to solve for.
class RelationRoad : public ::testing::Test {
 protected:
  void SetUp() override { pack_ = pack_of(test_pack_json()); }
  Answer run(std::string_view key, std::vector<NamedGiven> inputs, std::optional<std::string> target = {}) {
    return run_capability(pack_, key, inputs, target);
  }
  ModelPack pack_;
};

// Copies the SI list into plain pairs that can be compared in one expectation. Both the order of
// the entries and the exact doubles count in that comparison.
std::vector<std::pair<std::string, double>> si_of(const Answer& a) {
  std::vector<std::pair<std::string, double>> out;
  for (const SiPair& p : a.si) out.emplace_back(p.symbol, p.value);
  return out;
}

using SiList = std::vector<std::pair<std::string, double>>;

// With h = 20 and t = 2 the form for g gives 2 * 20 * 2^-2 = 10. Since g is the target its default
// stays out of the calculation, and therefore neither g appears in the SI list nor "at sea level"
// among the assumptions.
TEST_F(RelationRoad, SolvesForTheStatedTarget) {
  Answer a = run("fall", {{"h", text_value("20 m")}, {"t", GivenValue::integer(2)}}, "g");
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.message, "");
  EXPECT_EQ(a.value, 10.0);
  EXPECT_EQ(a.unit, "m/s^2");
  EXPECT_EQ(a.solved_for, "g");
  EXPECT_EQ(a.target, "g");
  EXPECT_EQ(si_of(a), (SiList{{"h", 20.0}, {"t", 2.0}}));
  EXPECT_TRUE(a.values.empty());
  EXPECT_EQ(a.phrase, "gravitational acceleration");
  // The "requires" entry near_surface is reported as a sentence with its underscore turned into a
  // blank, after the relation's own assumptions.
  EXPECT_EQ(a.assumptions, (std::vector<std::string>{"no air resistance", "the situation is: near surface"}));
  EXPECT_EQ(a.name, "Free fall");
  EXPECT_EQ(a.equation, "h = g t^2 / 2");
  ASSERT_EQ(a.input_rows.size(), 2u);
  EXPECT_EQ(a.input_rows[0].symbol, "h");
  EXPECT_EQ(a.input_rows[0].unit, "m");
  EXPECT_EQ(a.input_rows[0].si_number, 20.0);
  EXPECT_EQ(a.input_rows[0].text, "20 m");
  EXPECT_EQ(a.input_rows[1].text, "2 s");  // a bare number takes the kind's unit
}

TEST_F(RelationRoad, DefaultsFillTheRestAndAreListedAsAssumed) {
  // The second h replaces the first: 0.0196133 km is 19.6133 m. The default fills g, which leaves
  // t as the only unknown, and sqrt(2 * 19.6133 / 9.80665) = sqrt(4) = 2 s.
  Answer a = run("fall", {{"h", text_value(" 12.5 m ")}, {"h", text_value("0.0196133 km")}});
  ASSERT_EQ(a.outcome, "SOLVED") << a.message;
  EXPECT_EQ(a.solved_for, "t");  // the one missing quantity
  EXPECT_NEAR(*a.value, 2.0, 1e-14);
  EXPECT_EQ(a.unit, "s");
  EXPECT_EQ(a.phrase, "fall time");
  // The expected h is written as the product 0.0196133 * 1000 because the comparison is exact and
  // a literal 19.6133 might differ in the last bit.
  EXPECT_EQ(si_of(a), (SiList{{"h", 0.0196133 * 1000}, {"g", 9.80665}}));
  // An assumption that comes with a used default stands between the relation's assumptions and its
  // requirements.
  EXPECT_EQ(a.assumptions,
            (std::vector<std::string>{"no air resistance", "at sea level", "the situation is: near surface"}));
  ASSERT_EQ(a.input_rows.size(), 2u);
  EXPECT_EQ(a.input_rows[0].text, "0.0196133 km");  // the later statement wins
  EXPECT_EQ(a.input_rows[1].symbol, "g");
  EXPECT_EQ(a.input_rows[1].text, "default: at sea level");
}

TEST_F(RelationRoad, TemperatureDefaultsAlwaysTakeTheOffset) {
  // dT defaults to 20 degC, read as 293.15 K although dT is a difference; T0's default of 5 "kg"
  // is used unchanged although kg is no temperature.
  Answer a = run("warming", {});
  // No inputs are stated, so both defaults are used in the relation's symbol order and T is the
  // only unknown: 5 + 293.15 = 298.15.
  ASSERT_EQ(a.outcome, "SOLVED") << a.message;
  EXPECT_EQ(si_of(a), (SiList{{"T0", 5.0}, {"dT", 20 + 273.15}}));
  EXPECT_DOUBLE_EQ(*a.value, 5 + (20 + 273.15));
  // A default without an assumption text is still disclosed, as "default T0" in the list, while
  // its input row below shows "default: " with nothing after it.
  EXPECT_EQ(a.assumptions, (std::vector<std::string>{"default T0", "a mild day"}));
  EXPECT_EQ(a.input_rows[0].text, "default: ");

  // Stated, a difference drops the offset and a temperature keeps it.
  Answer stated = run("warming", {{"dT", text_value("20 degC")}, {"T0", text_value("20 °C")}});
  ASSERT_EQ(stated.outcome, "SOLVED") << stated.message;
  // Stated inputs keep the order of the request, so dT now comes before T0, unlike the defaults
  // above.
  EXPECT_EQ(si_of(stated), (SiList{{"dT", 20.0}, {"T0", 20 + 273.15}}));
  EXPECT_DOUBLE_EQ(*stated.value, 20 + (20 + 273.15));
}

TEST_F(RelationRoad, ChoosesTheTargetOrSaysWhatIsMissing) {
  // The list of accepted quantities follows the relation's order and adds a role after a slash
  // when the symbol has one, as in time/elapsed.
  const std::string takes = "d (length, m), v (speed, m/s), t (time/elapsed, s)";
  struct Case {
    std::vector<NamedGiven> inputs;
    std::optional<std::string> target;
    const char* outcome;
    std::string message;
  };
  // The order of the checks shows in these cases. The unknown name 'x' is refused before the
  // unreadable t='soon' that follows it. "distance" resolves to d through its description and only
  // then clashes with the stated d, whereas "mass" resolves to nothing. "travel time" is accepted
  // as a name for t, and the message repeats the phrase the caller used. An example call lists
  // every quantity except the one to be computed.
  const Case cases[] = {
      // lhs missing with another: lhs becomes the target; v's default unit does not read.
      {{{"t", text_value("3 s")}}, {}, "NEEDS_INPUT",
       "motion needs v (speed, m/s). Example: solve('motion', v='... m/s', t='... s')."},
      // two missing, neither lhs: both named, the example leaves out lhs.
      {{{"d", text_value("10 m")}}, {}, "NEEDS_INPUT",
       "motion needs v (speed, m/s), t (travel time, s). Example: solve('motion', v='... m/s', t='... s')."},
      // a stated target with two more missing.
      {{}, "t", "NEEDS_INPUT",
       "motion needs d (distance, m), v (speed, m/s). Example: solve('motion', d='... m', v='... m/s')."},
      {{{"d", text_value("10 m")}, {"v", text_value("2 m/s")}, {"t", text_value("5 s")}}, {}, "INVALID_INPUT",
       "every quantity of motion is given; leave out the one to compute (or pass target=)."},
      {{{"d", text_value("10 m")}}, "distance", "INVALID_INPUT", "d is given as an input and asked for as the target."},
      {{{"d", text_value("10 m")}}, "mass", "INVALID_INPUT", "target 'mass' is not a quantity of motion. It has: " + takes + "."},
      {{{"x", text_value("1")}, {"t", text_value("soon")}}, {}, "INVALID_INPUT", "'x' is not an input of motion. It takes: " + takes + "."},
      {{{"travel time", text_value("3 kg")}}, {}, "INVALID_INPUT", "travel time is a time: its unit must be like s, not 'kg'."},
      {{{"t", text_value("soon")}}, {}, "INVALID_INPUT", "cannot read t='soon': give a number and a unit of time (e.g. '3 s')."},
      {{{"t", text_value("3 furlong")}}, {}, "INVALID_INPUT",
       "cannot read t='3 furlong': give a number and a unit of time (e.g. '3 s')."},
  };
  for (const Case& c : cases) {
    Answer a = run("motion", c.inputs, c.target);
    EXPECT_EQ(a.outcome, c.outcome) << c.message;
    EXPECT_EQ(a.message, c.message);
    // These requests stop before anything is solved, so the answer carries neither SI values nor a
    // solved quantity. A sign violation, tested further down, does carry both.
    EXPECT_TRUE(a.si.empty()) << c.message;
    EXPECT_FALSE(a.solved_for.has_value()) << c.message;
  }
  // Stating d and v leaves t as the one unknown: 7.2 km/h is 2 m/s, and 10 / 2 = 5 s. The
  // conversion may round, hence the comparison within a few units in the last place.
  Answer solved = run("motion", {{"d", text_value("10 m")}, {"v", text_value("7.2 km/h")}});
  ASSERT_EQ(solved.outcome, "SOLVED") << solved.message;
  EXPECT_EQ(solved.solved_for, "t");
  EXPECT_DOUBLE_EQ(*solved.value, 5.0);
  EXPECT_EQ(solved.phrase, "travel time");
  EXPECT_EQ(solved.input_rows[1].text, "7.2 km/h");
}

TEST_F(RelationRoad, ResolvesSymbolsByNameKindLabelOrDescription) {
  const auto& symbols = pack_.relations[0].symbols;  // h length, g acceleration, t time/elapsed
  // The whole designation has to match, which is why "height" does not find "drop height". A label
  // that matches is final: "elapsed" names a plain time, t has the role elapsed, and the search
  // ends there without a result.
  const struct {
    const char* designation;
    std::optional<std::string> symbol;
  } cases[] = {
      {"g", "g"},
      {"G", {}},                       // names compare exactly; no kind, label or description is "g"
      {" Acceleration ", "g"},         // a kind, trimmed and lower-cased
      {"time/elapsed", "t"},           // kind/role
      {"time/", {}},                   // an empty role reads as plain
      {"length/", "h"},
      {"fall duration", "t"},          // a label phrase
      {"fall_duration", "t"},          // "_" reads as a blank
      {"gravity", "g"},
      {"elapsed", {}},                 // a label whose kind and role fit no symbol ends the search
      {"DROP HEIGHT", "h"},            // a description
      {"height", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_relation_symbol(symbols, pack_, c.designation), c.symbol) << c.designation;

  // A kind that two symbols share decides nothing; the description still can.
  ModelPack two = pack_of(probe_pack_json("ratio", "any", "[]", "[]"));
  // x, a and b are all plain ratios without a description, so neither spelling of the kind can
  // single one out.
  const auto& probe = two.relations[0].symbols;
  EXPECT_EQ(resolve_relation_symbol(probe, two, "ratio"), std::nullopt);
  EXPECT_EQ(resolve_relation_symbol(probe, two, "ratio/plain"), std::nullopt);
}

TEST_F(RelationRoad, SignRulesOfStatedValues) {
  // Zero breaks the rule "positive" but would satisfy "nonnegative". By the time this is found the
  // target is chosen and the default of g is filled in, so the answer still reports solved_for and
  // lists t, then g.
  Answer zero = run("fall", {{"t", text_value("0 s")}}, "h");
  EXPECT_EQ(zero.outcome, "INVALID_INPUT");
  EXPECT_EQ(zero.message, "Free fall: fall time (t) must be greater than zero, but it was given as 0 s. Check this input.");
  EXPECT_EQ(si_of(zero), (SiList{{"t", 0.0}, {"g", 9.80665}}));
  EXPECT_EQ(zero.solved_for, "h");
  EXPECT_FALSE(zero.value.has_value());

  // The value is quoted in the caller's own unit, -0.25 km and not -250 m, so that the input can
  // be recognised.
  Answer negative = run("fall", {{"h", text_value("-0.25 km")}});
  EXPECT_EQ(negative.message,
            "Free fall: drop height (h) must be zero or more, but it was given as -0.25 km. Check this input.");
}

TEST_F(RelationRoad, AnswersEndToEndAsJson) {
  // The integer 2 comes back as 2.0 because the SI list holds doubles. Members that are not set
  // are left out, except value and unit, which appear as null; the shorter answers below show
  // this.
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "fall", "inputs": {"h": "20 m", "t": 2}, "target": "g"})"),
            R"({"outcome":"SOLVED","message":"","value":10.0,"unit":"m/s^2","solved_for":"g","si":[["h",20.0],["t",2.0]],)"
            R"("target":"g","phrase":"gravitational acceleration","assumptions":["no air resistance",)"
            R"("the situation is: near surface"],"name":"Free fall","equation":"h = g t^2 / 2"})");
  // Inputs may also arrive as an array of name and value pairs instead of an object.
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "motion", "inputs": [["d", "10 m"]]})"),
            R"({"outcome":"NEEDS_INPUT","message":"motion needs v (speed, m/s), t (travel time, s). Example: )"
            R"(solve('motion', v='... m/s', t='... s').","value":null,"unit":null})");
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "fall", "inputs": {"t": "0 s"}, "target": "h"})"),
            R"({"outcome":"INVALID_INPUT","message":"Free fall: fall time (t) must be greater than zero, but it was )"
            R"(given as 0 s. Check this input.","value":null,"unit":null,"solved_for":"h","si":[["t",0.0],["g",9.80665]]})");
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "no_such", "inputs": {}})"),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability 'no_such'","value":null,"unit":null})");
}

// Both entries use the key "probe", and their results differ so that the winner can be told: the
// procedure's solver returns 2, while the relation's only form is the constant 1.
TEST(RelationDispatch, AProcedureKeyWinsOverARelationKey) {
  const std::string text = std::string("{") + kKinds + R"(,
    "procedures": [{"key": "probe", "name": "Probe procedure", "native": true, "primary": "y",
                    "inputs": [], "outputs": [{"symbol": "y", "kind": "ratio", "meaning": "y"}]}],
    "relations": [{"key": "probe", "name": "Probe", "lhs": "x", "order": ["x"], "symbols": {"x": {"kind": "ratio"}},
                   "forms": {"x": [)" + form(num("1")) + R"(]}, "residual_terms": [], "residual_bounded": []}]})";
  ModelPack pack = pack_of(text);
  pack.native_solver = [](std::string_view, const InputMap&) -> NativeOutcome {
    // The second member is the solver's residual; 0.0 lets the value pass the check that is made
    // before it is shown.
    return NativeSolved{{{"y", json_number("2")}}, 0.0};
  };
  Answer a = run_capability(pack, "probe", {}, std::nullopt);
  EXPECT_EQ(a.name, "Probe procedure");
  EXPECT_EQ(a.value, 2.0);
}

// ---- answers of the solver's outcomes through the road -------------------------------------------

struct ProbeCase {
  // Printed with each failed expectation, to tell which row of the table it belongs to.
  const char* what;
  const char* x_kind;
  const char* x_sign;
  // A complete JSON array of forms, so that a row can also supply a form object with "variants".
  std::string forms;
  std::string residual;
  // Stated as floating-point inputs in every row, including rows whose formula ignores one or both
  // of them.
  double a, b;
  const char* outcome;
  std::string message;
};

TEST(RelationOutcomes, EachFailureHasItsOutcomeAndText) {
  const std::string x = sym("x"), a = sym("a"), b = sym("b");
  const std::string cannot = " These inputs cannot all hold at once: check each value and its unit.";
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  const std::string a_minus_b = sum({a, negated(b)});
  // For small a the two terms agree in nearly all digits and the true difference is close to a^2 /
  // 2 in size, far below what their subtraction can resolve.
  const std::string log1p_minus_a = sum({fn_call("log1p", a), negated(a)});
  // Magnitudes outside the range of doubles are told by the power of ten at or below them:
  // exp(1000) is about 1.97e434 and reads 1e434, while 0.5 * (1e-200)^2 = 5e-401 reads 1e-401. The
  // sign rule takes precedence over the range, so -exp(1000) for a positive x is INVALID_INPUT and
  // not OUT_OF_SCOPE. In the row with only negative candidates, -2.5 and -3.5, the message names
  // the first.
  const ProbeCase cases[] = {
      {"two roots", "length", "any", list({form(power_of(a, ratio(1, 2))), form(negated(power_of(a, ratio(1, 2))))}),
       list({power_of(x, num("2")), negated(a)}), 4, 0, "AMBIGUOUS",
       "Probe: these inputs allow 2 values of length (x): 2 m, -2 m. The formula alone cannot choose between them; "
       "use a capability or a condition that tells them apart."},
      {"beyond the doubles", "length", "positive", list({form(fn_call("exp", a))}), list({x, negated(fn_call("exp", a))}), 1000, 0,
       "OUT_OF_SCOPE",
       "Probe: with these inputs, length (x) comes out at about 1e434 m, larger than the largest number this program "
       "can represent (about 1e308)."},
      {"beyond the doubles with the wrong sign", "length", "positive", list({form(negated(fn_call("exp", a)))}),
       list({x, fn_call("exp", a)}), 1000, 0, "INVALID_INPUT",
       "Probe: with these inputs, length (x) would come out at about -1e434 m, which is impossible: it must be greater "
       "than zero." + cannot},
      {"subnormal", "ratio", "any", list({form(num("1e-310"))}), list({x, num("-1e-310")}), 0, 0, "OUT_OF_SCOPE",
       "Probe: with these inputs, ratio (x) comes out at about 1e-310, smaller than the smallest number this program "
       "can represent (about 1e-308): it is effectively zero."},
      {"square root of a negative number", "ratio", "any", list({form(power_of(a, ratio(1, 2)))}), list({power_of(x, num("2")), negated(a)}),
       -4, 0, "INVALID_INPUT",
       "Probe: with these inputs, no real value of ratio (x) satisfies the formula (it would need, for example, the "
       "square root or logarithm of a negative number, or a division by zero)." + cannot},
      {"every candidate negative", "area", "nonnegative", list({form(negated(a)), form(sum({negated(a), num("-1")}))}),
       list({x, a}), 2.5, 0, "INVALID_INPUT",
       "Probe: with these inputs, area (x) would come out as -2.5 m^2, which is impossible: it must be zero or more." +
           cannot},
      // log1p(1e-20) - 1e-20 rounds to exactly 0, and nothing tells its magnitude.
      {"lost to cancellation", "ratio", "any", list({form(log1p_minus_a)}), list({x, negated(log1p_minus_a)}), 1e-20, 0,
       "OUT_OF_SCOPE",
       "Probe: with these inputs ratio (x) cannot be computed reliably: nearly equal quantities cancel in the formula "
       "and no digit of the result survives in double precision. Check each value and its unit."},
      // The same zero, with the series a^2 / 2 as a variant that puts it near 1e-400.
      {"zero by cancellation, tiny by its series", "ratio", "positive",
       R"([{"form":)" + log1p_minus_a + R"(,"variants":[)" + prod({num("0.5"), power_of(a, num("2"))}) +
           R"(],"terms":[],"bounded_terms":[]}])",
       list({x, negated(log1p_minus_a)}), 1e-200, 0, "OUT_OF_SCOPE",
       "Probe: with these inputs, ratio (x) comes out at about 1e-401, smaller than the smallest number this program "
       "can represent (about 1e-308): it is effectively zero."},
      // x = 1/(a - b) with a - b = 2^-53: the base cannot be told from zero, so no digit is certain.
      {"infinite error bound", "ratio", "any", list({form(power_of(a_minus_b, num("-1")))}),
       list({prod({x, a}), negated(prod({x, b})), num("-1")}), 1, 0.9999999999999999, "OUT_OF_SCOPE",
       "Probe: with these inputs ratio (x) cannot be computed reliably: nearly equal quantities cancel in the "
       "formula." + advice},
      // x = a - b = 1.000000082740371e-11 with an error near 9e-16: four digits survive.
      {"few certain digits", "ratio", "any", list({form(a_minus_b)}), list({negated(a), b, x}), 1, 0.99999999999,
       "OUT_OF_SCOPE",
       "Probe: with these inputs only about 4 significant digits of ratio (x) are certain (nearly equal quantities "
       "cancel in the formula): ratio ≈ 1e-11." + advice},
  };
  for (const ProbeCase& c : cases) {
    ModelPack pack = pack_of(probe_pack_json(c.x_kind, c.x_sign, c.forms, c.residual));
    // x is the only quantity left out, so it becomes the target without being named.
    Answer ans = run_capability(pack, "probe", {{"a", GivenValue::flt(c.a)}, {"b", GivenValue::flt(c.b)}}, std::nullopt);
    EXPECT_EQ(ans.outcome, c.outcome) << c.what;
    EXPECT_EQ(ans.message, c.message) << c.what;
    EXPECT_FALSE(ans.value.has_value()) << c.what;
    EXPECT_EQ(ans.solved_for, "x") << c.what;
    // All rows get past the reading of inputs, so the stated values stay in the answer even though
    // the result is withheld.
    EXPECT_EQ(si_of(ans), (SiList{{"a", c.a}, {"b", c.b}})) << c.what;
  }
}

TEST(RelationOutcomes, AValueIsWithheldWhenTheRelationIsNotDimensionallyConsistent) {
  // The form gives x = 3 and the residual x - a is then exactly zero, so the numbers agree. The
  // false "dimensions_consistent" flag alone withholds the value, and the unit and the solved
  // quantity are still reported.
  ModelPack pack = pack_of(probe_pack_json("ratio", "any", list({form(sym("a"))}), list({sym("x"), negated(sym("a"))}), false));
  Answer a = run_capability(pack, "probe", {{"a", GivenValue::integer(3)}, {"b", GivenValue::integer(0)}}, std::nullopt);
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, "");
  EXPECT_FALSE(a.value.has_value());
  EXPECT_EQ(a.unit, "1");
  EXPECT_EQ(a.solved_for, "x");
}

TEST(RelationOutcomes, ASymbolOfAKindThePackLacksIsADefectOfThePack) {
  // The unknown kind "wavelength" does not stop the pack from loading; it is noticed when the
  // relation is run. Here a and b are missing as well, and still the answer is the internal error
  // and not a request for more inputs.
  ModelPack pack = pack_of(probe_pack_json("wavelength", "any", list({form(sym("a"))}), list({sym("x"), negated(sym("a"))})));
  Answer a = run_capability(pack, "probe", {{"x", GivenValue::integer(3)}}, std::nullopt);
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, answer_internal_error().message);
}

// ---- the solver ------------------------------------------------------------------------------------

class Solver : public ::testing::Test {
 protected:
  // The probe relation with these forms for x and residual terms.
  const Relation& relation(const char* x_sign, const std::string& forms, const std::string& residual,
                           const char* x_kind = "ratio") {
    // Replaces the fixture's pack, so a reference returned by an earlier call must not be used
    // after this one. Tests that need two relations finish with the first before they build the
    // second.
    pack_ = pack_of(probe_pack_json(x_kind, x_sign, forms, residual));
    return pack_.relations.at(0);
  }
  // Sets both a and b every time, with b at 0 for formulas that do not use it.
  static SymbolValues values(double a, double b = 0) {
    SymbolValues v;
    v.set("a", a);
    v.set("b", b);
    return v;
  }
  ModelPack pack_;
};

TEST_F(Solver, KnownValuesMustKeepTheirSignRules) {
  // Built separately from the probe pack because it needs known symbols with sign rules. "forms"
  // is an empty object, so x has no entry at all, unlike the empty list in the next test.
  const std::string text = std::string("{") + kKinds + R"(, "relations": [{"key": "k", "order": ["x", "p", "q"],
    "symbols": {"x": {"kind": "ratio"}, "p": {"kind": "ratio", "sign": "positive"}, "q": {"kind": "ratio", "sign": "nonnegative"}},
    "forms": {}, "residual_terms": [], "residual_bounded": []}]})";
  ModelPack pack = pack_of(text);
  const Relation& r = pack.relations[0];
  // NaN satisfies no sign rule, and there is no tolerance near zero: -1e-300 already breaks
  // "nonnegative". When both values are bad, as in the last row, p is the one reported.
  const struct {
    double p, q;
    const char* symbol;
  } cases[] = {{kNan, 1, "p"}, {1, kNan, "q"}, {0, 1, "p"}, {1, -1e-300, "q"}, {-1, -1, "p"}};
  for (const auto& c : cases) {
    SymbolValues v;
    v.set("p", c.p);
    v.set("q", c.q);
    RelationSolve s = solve_relation(r, v, "x");
    ASSERT_TRUE(std::holds_alternative<RelationFailure>(s));
    const RelationFailure& f = std::get<RelationFailure>(s);
    EXPECT_EQ(f.kind, RelationFailureKind::SignViolated);
    EXPECT_EQ(f.symbol, c.symbol);
  }
  SymbolValues fine;
  fine.set("p", 1);
  // Zero is allowed for q, so these values pass the sign rules and the lack of forms becomes the
  // reason for the failure.
  fine.set("q", 0);
  // No forms for x at all.
  EXPECT_EQ(std::get<RelationFailure>(solve_relation(r, fine, "x")).kind, RelationFailureKind::NoRealValue);
}

TEST_F(Solver, AnEmptyListOfFormsHasNoRealValue) {
  const Relation& r = relation("any", "[]", "[]");
  EXPECT_EQ(std::get<RelationFailure>(solve_relation(r, values(1), "x")).kind, RelationFailureKind::NoRealValue);
}

TEST_F(Solver, NearlyEqualCandidatesCountOnce) {
  // (x - 1)(x - 1.01) = 0 holds for both candidates within rounding; the cancelling pair 1e6 - 1e6
  // widens the rounding bound so that no candidate is moved by Newton steps.
  const std::string residual =
      list({power_of(sym("x"), num("2")), prod({num("-2.01"), sym("x")}), num("1.01"), num("1e6"), num("-1e6")});
  // The candidates differ by one part in 1e10 and are merged; the exact comparison below shows
  // that the first one is kept unchanged.
  const Relation& same = relation("any", list({form(num("1.0")), form(num("1.0000000001"))}), residual);
  RelationSolve one = solve_relation(same, values(0), "x");
  ASSERT_TRUE(std::holds_alternative<RelationSolution>(one));
  EXPECT_EQ(std::get<RelationSolution>(one).value, 1.0);

  // A difference of one percent keeps the candidates apart, and both satisfy the equation. The
  // kind is a length here so that the message shows a unit.
  const Relation& apart = relation("any", list({form(num("1.0")), form(num("1.01"))}), residual, "length");
  RelationSolve two = solve_relation(apart, values(0), "x");
  ASSERT_TRUE(std::holds_alternative<RelationFailure>(two));
  const RelationFailure& f = std::get<RelationFailure>(two);
  EXPECT_EQ(f.kind, RelationFailureKind::Ambiguous);
  EXPECT_EQ(f.values, (std::vector<double>{1.0, 1.01}));
  // The text starts in lower case and without "Probe: "; that prefix is present in the answers of
  // run_capability.
  EXPECT_EQ(relation_failure_text(apart.symbols, pack_, f, {}),
            "these inputs allow 2 values of length (x): 1 m, 1.01 m. The formula alone cannot choose between them; use "
            "a capability or a condition that tells them apart.");
}

TEST_F(Solver, PolishesACandidateOntoTheEquation) {
  // x^3 = a from a form that is off by 1e-9 relative: Newton steps bring it onto the root.
  const Relation& r = relation("positive", list({form(prod({num("1.000000001"), power_of(sym("a"), ratio(1, 3))}))}),
                               list({power_of(sym("x"), num("3")), negated(sym("a"))}));
  RelationSolve s = solve_relation(r, values(27), "x");
  ASSERT_TRUE(std::holds_alternative<RelationSolution>(s));
  EXPECT_NEAR(std::get<RelationSolution>(s).value, 3.0, 4e-15);
  EXPECT_LT(std::get<RelationSolution>(s).error_bound, 1e-14);
}

TEST_F(Solver, ASubnormalResultIsOutOfRange) {
  const Relation& r = relation("any", list({form(num("1e-310"))}), list({sym("x")}));
  const RelationFailure f = std::get<RelationFailure>(solve_relation(r, values(0), "x"));
  EXPECT_EQ(f.kind, RelationFailureKind::OutOfRange);
  // The failure carries the size as a base-ten logarithm, which can also describe results that no
  // normal double holds.
  EXPECT_DOUBLE_EQ(f.log10_magnitude, -310);
  EXPECT_EQ(relation_failure_text(r.symbols, pack_, f, {}),
            "with these inputs, ratio (x) comes out at about 1e-310, smaller than the smallest number this program can "
            "represent (about 1e-308): it is effectively zero.");
}

TEST_F(Solver, AValueLostInItsErrorBoundIsZero) {
  // a - b = 2^-53 with a bound of several ulps of 1: it cannot be told from zero.
  const std::string forms = list({form(sum({sym("a"), negated(sym("b"))}))});
  const std::string residual = list({sym("x"), negated(sym("a")), sym("b")});
  RelationSolve any = solve_relation(relation("any", forms, residual), values(1, 0.9999999999999999), "x");
  ASSERT_TRUE(std::holds_alternative<RelationSolution>(any));
  EXPECT_EQ(std::get<RelationSolution>(any).value, 0.0);

  const Relation& positive = relation("positive", forms, residual, "length");
  // The reported value is the 0.0 that replaced the tiny difference, not 1.1e-16, which would have
  // passed as positive.
  const RelationFailure f = std::get<RelationFailure>(solve_relation(positive, values(1, 0.9999999999999999), "x"));
  EXPECT_EQ(f.kind, RelationFailureKind::Impossible);
  EXPECT_EQ(f.values, (std::vector<double>{0.0}));
  EXPECT_EQ(relation_failure_text(positive.symbols, pack_, f, {}),
            "with these inputs, length (x) would come out as 0 m, which is impossible: it must be greater than zero. "
            "These inputs cannot all hold at once: check each value and its unit.");
}

TEST_F(Solver, ANegativeZeroCandidateIsZero) {
  // With a = 0 the product -1 * 0 is the floating-point value -0.0.
  const Relation& r = relation("nonnegative", list({form(prod({num("-1"), sym("a")}))}), list({sym("x")}));
  RelationSolve s = solve_relation(r, values(0), "x");
  ASSERT_TRUE(std::holds_alternative<RelationSolution>(s));
  EXPECT_EQ(std::get<RelationSolution>(s).value, 0.0);
  // Needed beside the comparison above, because -0.0 == 0.0 holds and would hide the sign.
  EXPECT_FALSE(std::signbit(std::get<RelationSolution>(s).value));
}

TEST_F(Solver, LaterFormsMayUseTheirAlternativeOrVariants) {
  // The form overflows; alt then variants give the value; without either, the overflow is classified.
  const std::string overflow = fn_call("exp", num("1000"));
  const std::string with_alt = R"([{"form":)" + overflow + R"(,"alt":)" + num("2") + R"(,"variants":[)" +
                               num("3") + R"(],"terms":[],"bounded_terms":[]}])";
  // The alternative and the first variant overflow as well, which makes the search go on to the
  // second variant, 3.
  const std::string with_variant = R"([{"form":)" + overflow + R"(,"alt":)" + overflow + R"(,"variants":[)" +
                                   fn_call("exp", num("2000")) + "," + num("3") + R"(],"terms":[],"bounded_terms":[]}])";
  // The equation x a = 6 lets each request pick the value that is right: a = 3 needs the
  // alternative 2, and a = 2 needs the variant 3. A value from the wrong place would not satisfy
  // it.
  const std::string residual = list({prod({sym("x"), sym("a")}), num("-6")});
  EXPECT_EQ(std::get<RelationSolution>(solve_relation(relation("any", with_alt, residual), values(3), "x")).value, 2.0);
  EXPECT_EQ(std::get<RelationSolution>(solve_relation(relation("any", with_variant, residual), values(2), "x")).value,
            3.0);
}

TEST_F(Solver, ResidualOfARelationWithoutTermsIsZero) {
  const Relation& r = relation("any", "[]", "[]");
  // No terms still means a residual, the pair of zeros, which differs from the empty optional
  // returned when a value is missing.
  EXPECT_EQ(relation_residual(r, values(1)), (std::optional<std::pair<double, double>>{{0.0, 0.0}}));
  const Relation& t = relation("any", "[]", list({sym("a"), num("-2")}));
  auto res = relation_residual(t, values(3));
  ASSERT_TRUE(res.has_value());
  // The residual is relative: the terms 3 and -2 add up to 1, their magnitudes to 5, and the first
  // member is 1 / 5.
  EXPECT_DOUBLE_EQ(res->first, 1.0 / 5.0);
  EXPECT_EQ(relation_residual(t, SymbolValues{}), std::nullopt);  // a has no value
}

}  // namespace
}  // namespace zu
