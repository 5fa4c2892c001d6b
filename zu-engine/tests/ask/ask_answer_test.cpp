// From readings to answers: the answer record of a reading, the choice among competing readings,
// and the question entry with its limits, documented questions and candidate road.
#include "ask/ask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ask/ask_read.h"
#include "ask_test_support.h"
#include "zu/engine.h"

namespace zu {
namespace {

using namespace ask_test;

// Three layers are checked, each feeding the next: build_question_answer turns one
// CandidateReading into a JSON record, choose_reading_outcome picks among several readings, and
// answer_question goes from raw text to JSON text. The first two run on fresh packs from
// outcome_pack, whose SolverLog shows whether a capability was really run. The entry tests mostly
// share the single pack of entry_pack, whose solver count keeps growing, so it has to be compared
// as a difference. Most expectations compare serialized JSON, so member order, number spelling and
// message wording are all pinned.
std::vector<std::string> member_keys(const JsonValue& v) {
  std::vector<std::string> keys;
  for (const JsonMember& m : v.members()) keys.push_back(m.first);
  return keys;
}

// ---------------------------------------------------------------------------------------------
// Question answer record

struct SolverLog {
  // Lets a test prove that an answer was not computed at all, which the JSON record alone could
  // not show.
  int calls = 0;
  std::vector<std::pair<std::string, double>> numbers;  // the last call's number inputs
};

// A pack of three native capabilities whose solver doubles x (0 when absent) and logs its calls.
ModelPack outcome_pack(SolverLog& log) {
  // The differences between the three matter to the tests. x is optional, so a_cap and b_cap solve
  // without inputs, while c_cap's q is required. The outputs s and s2 have different symbols but
  // the same meaning, "orbital speed"; x2 and y differ in both.
  ModelPack pack = make_pack(R"json([
    {"key": "a_cap", "name": "A cap", "primary": "x2", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input", "required": false}],
     "outputs": [{"symbol": "x2", "kind": "number", "meaning": "alpha flux"},
                 {"symbol": "s", "kind": "number", "meaning": "orbital speed"}]},
    {"key": "b_cap", "name": "B cap", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input", "required": false}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "beta flux"},
                 {"symbol": "s2", "kind": "number", "meaning": "orbital speed"}]},
    {"key": "c_cap", "name": "C cap", "primary": "z", "native": true,
     "inputs": [{"symbol": "q", "kind": "number", "meaning": "charge"}],
     "outputs": [{"symbol": "z", "kind": "number", "meaning": "zeta"}]}])json");
  // The solver keeps a reference to the log, so the SolverLog must outlive the pack. Each test
  // declares the log first, which also destroys it last.
  pack.native_solver = [&log](std::string_view key, const InputMap& inputs) -> NativeOutcome {
    ++log.calls;
    log.numbers.clear();
    double x = 0.0;
    // The input's name is not looked at: the last number wins. That is how c_cap's q is served by
    // the same loop as x.
    for (const auto& [name, value] : inputs)
      if (value.kind() == CoercedKind::Number) {
        log.numbers.emplace_back(name, std::get<double>(value.v));
        x = std::get<double>(value.v);
      }
    std::vector<SolvedOutput> outs;
    // Each capability scales x by its own factor (a_cap 2, b_cap 3, c_cap 1), while s and s2 stay
    // at 1.0. With x = 4, a_cap gives x2 = 8.0.
    if (key == "a_cap") outs = {{"x2", json_number_f64(2 * x)}, {"s", json_number_f64(1.0)}};
    if (key == "b_cap") outs = {{"y", json_number_f64(3 * x)}, {"s2", json_number_f64(1.0)}};
    if (key == "c_cap") outs = {{"z", json_number_f64(x)}};
    return NativeSolved{std::move(outs), 0.0};
  };
  return pack;
}

// Builds a reading with no inputs, no needs and nothing unread; an incomplete one differs by a
// single doubt. A test that wants another cause of incompleteness sets needs or unread on the
// result, which overrides the meaning of complete = true.
CandidateReading reading(std::string key, float score, bool complete, std::optional<std::string> target = {}) {
  CandidateReading r;
  r.key = std::move(key);
  r.score = score;
  r.target = std::move(target);
  if (!complete) r.doubts.push_back("a doubt");
  return r;
}

// All three causes of incompleteness are set at once, to pin their order inside the message's
// parentheses: the needs, then the count of unplaced values, then the doubts, separated by
// semicolons.
TEST(QuestionAnswerRecord, AnIncompleteReadingListsWhatIsMissing) {
  SolverLog log;
  const ModelPack pack = outcome_pack(log);
  CandidateReading r = reading("c_cap", 1.0f, true, "z");
  r.needs = {"m", "d"};
  r.unread = 2;
  r.doubts = {"the asked 'x' is not a word of this capability"};
  // q is the one input c_cap requires, so the capability could run. The zero call count below
  // therefore shows that incompleteness alone holds the solver back.
  r.inputs.push_back({"q", GivenValue::flt(1.5)});
  const JsonValue a = build_question_answer(pack, r, "reader", alternatives_json(pack, std::vector<std::string>{"a_cap"}));
  EXPECT_EQ(json_write(a),
            R"({"capability":"c_cap","name":"C cap","kind":"procedure","inputs":{"q":1.5},"target":"z",)"
            R"("request":{"key":"c_cap","inputs":{"q":1.5},"target":null},"reading":"reader",)"
            R"("alternatives":[{"capability":"a_cap","name":"A cap"}],"outcome":"NEEDS_INPUT","needs":["m","d"],)"
            R"("message":"This looks like C cap, but the question could not be read completely (it needs: m, d; )"
            R"(2 stated value(s) could not be placed; the asked 'x' is not a word of this capability). Check the )"
            R"(inputs and solve it from the form."})");
  EXPECT_EQ(log.calls, 0);

  // With a doubt as the only cause, needs is still written, as an empty list, and the message
  // names just the doubt. Alternatives passed as an empty value leave no member in the record,
  // unlike an empty needs.
  const JsonValue only_doubt = build_question_answer(pack, reading("c_cap", 1.0f, false), "form", {});
  EXPECT_EQ(member_text(only_doubt, "needs"), "[]");
  EXPECT_EQ(member_text(only_doubt, "message"),
            R"("This looks like C cap, but the question could not be read completely (a doubt). Check the inputs )"
            R"(and solve it from the form.")");
  EXPECT_EQ(member_text(only_doubt, "alternatives"), "<absent>");
}

TEST(QuestionAnswerRecord, ACompleteReadingRunsItsCapabilityOnce) {
  SolverLog log;
  const ModelPack pack = outcome_pack(log);
  CandidateReading r = reading("a_cap", 1.0f, true, "x2");
  // The first x is there only to be replaced. Had 1.0 been kept, the inputs would read 1.0 and the
  // answer 2.0 instead of 8.0.
  r.inputs.push_back({"x", GivenValue::flt(1.0)});
  r.inputs.push_back({"x", GivenValue::integer(4)});  // a repeated name keeps its place, takes the last value
  const JsonValue a = build_question_answer(pack, r, "reader", {});
  EXPECT_EQ(log.calls, 1);
  // The exact list pins the order of the members and also shows what a complete reading leaves
  // out: neither needs nor alternatives appears.
  EXPECT_EQ(member_keys(a), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                      "reading", "outcome", "message", "answer"}));
  EXPECT_EQ(member_text(a, "inputs"), R"({"x":4})");
  EXPECT_EQ(member_text(a, "target"), R"("x2")");
  EXPECT_EQ(member_text(*a.find("request"), "target"), "null");  // a procedure's target is not requested
  EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")");
  EXPECT_EQ(member_text(a, "message"), R"("A cap.")");
  // The integer 4 reaches the solver as a number and is doubled as a double, so the value is
  // spelled "8.0" although the input is echoed as 4.
  EXPECT_EQ(member_text(*a.find("answer"), "value"), "8.0");

  // Any other outcome keeps the engine's message: c_cap needs q.
  const JsonValue b = build_question_answer(pack, reading("c_cap", 1.0f, true), "reader", {});
  EXPECT_EQ(member_text(b, "outcome"), R"("NEEDS_INPUT")");
  // The outer message is a copy of the one inside the answer. Only the solved case above replaces
  // it, with the capability's name and a full stop.
  EXPECT_EQ(b.find("message")->as_string(), b.find("answer")->find("message")->as_string());
  EXPECT_EQ(log.calls, 1);  // refused before the solver
}

// A key found among the pack's relations makes the record a "formula", and the target is then
// passed on in the request, where a procedure's request holds null. Only key and name are set on
// the relation, so the test looks at the record around the answer and not at a solved value.
TEST(QuestionAnswerRecord, AFormulaReadingRequestsItsTarget) {
  SolverLog log;
  ModelPack pack = outcome_pack(log);
  Relation rel;
  rel.key = "rel";
  rel.name = "A relation";
  pack.relations.push_back(rel);
  const JsonValue a = build_question_answer(pack, reading("rel", 1.0f, true, "T"), "reader", {});
  EXPECT_EQ(member_text(a, "kind"), R"("formula")");
  EXPECT_EQ(member_text(a, "name"), R"("A relation")");
  EXPECT_EQ(member_text(*a.find("request"), "target"), R"("T")");
  // A key the pack does not know still gives a record, with empty name and kind. The reading is
  // marked incomplete, so no solve is tried for the missing capability.
  const JsonValue unknown = build_question_answer(pack, reading("nothing", 1.0f, false), "reader", {});
  EXPECT_EQ(member_text(unknown, "name"), R"("")");
  EXPECT_EQ(member_text(unknown, "kind"), R"("")");
}

TEST(QuestionAnswerRecord, ErrorAnswersAndAnswerConversion) {
  EXPECT_EQ(json_write(error_answer("OUT_OF_SCOPE", "no")),
            R"({"outcome":"OUT_OF_SCOPE","capability":null,"inputs":{},"target":null,"message":"no"})");
  // An answer without a result still writes value and unit, as null, so a reader of the JSON finds
  // both members.
  Answer plain = answer_new("INVALID_INPUT", "bad");
  EXPECT_EQ(json_write(answer_json_value(plain)), R"({"outcome":"INVALID_INPUT","message":"bad","value":null,"unit":null})");
  // JSON has no spelling for NaN, so it has to come out as null. The si values are written as a
  // list of name and value pairs, not as an object.
  plain.si = {{"d", std::nan("")}};
  EXPECT_EQ(member_text(answer_json_value(plain), "si"), R"([["d",null]])");
}

// ---------------------------------------------------------------------------------------------
// Outcome choice

TEST(OutcomeChoice, CompetingCompleteReadingsAreAmbiguousAndNotRun) {
  // Two complete readings compete when the best score is at most 1.2 times the other, or at most 2
  // times when both ask for the same thing, by symbol or by the meaning of the output. Competing
  // readings are returned as a choice for the user instead of an answer.
  struct Case {
    float best;
    float other;
    const char* best_target;
    const char* other_target;
    bool compete;
  };
  // The scores sit on either side of each limit: 1.2 x 8.4 = 10.08 reaches 10, 1.2 x 8.3 = 9.96
  // does not; 2 x 5.0 = 10 is reached exactly, so the limit is inclusive, and 2 x 4.9 = 9.8 falls
  // short.
  const Case cases[] = {
      {10.0f, 8.4f, "x2", "y", true},   // 10 <= 1.2 x 8.4
      {10.0f, 8.3f, "x2", "y", false},  // 10 > 9.96
      {10.0f, 5.0f, "x2", "x2", true},  // the same target: 10 <= 2 x 5
      {10.0f, 4.9f, "x2", "x2", false},
      {10.0f, 5.0f, "s", "s2", true},   // different symbols, the same target phrase
      {10.0f, 5.0f, "x2", "y", false},  // "alpha flux" and "beta flux" differ
  };
  for (const Case& c : cases) {
    // A new log for each case keeps the call counts absolute: 0 for a refused choice, 1 for a run.
    SolverLog log;
    const ModelPack pack = outcome_pack(log);
    const std::vector<CandidateReading> rs{reading("a_cap", c.best, true, c.best_target),
                                           reading("b_cap", c.other, true, c.other_target)};
    // The last two arguments, left empty here, supply the alternatives and the reasons shown when
    // there is no reading, as NoCompleteReadingAndNoReading checks.
    const JsonValue a = choose_reading_outcome(pack, rs, {}, {});
    const std::string what = std::to_string(c.best) + "/" + std::to_string(c.other);
    if (c.compete) {
      EXPECT_EQ(member_text(a, "outcome"), R"("AMBIGUOUS")") << what;
      EXPECT_EQ(member_text(a, "message"),
                R"("This question can be read by several capabilities (a_cap, b_cap): choose one.")")
          << what;
      EXPECT_EQ(member_text(a, "alternatives"), R"([{"capability":"b_cap","name":"B cap"}])") << what;
      EXPECT_EQ(member_text(a, "answer"), "<absent>") << what;
      // In a record that was run, answer comes last. Ending in message confirms that nothing was
      // appended after the outcome was settled.
      EXPECT_EQ(member_keys(a).back(), "message") << what;
      EXPECT_EQ(log.calls, 0) << what;  // the answer would be dropped, so it is not computed
    } else {
      EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")") << what;
      EXPECT_EQ(member_text(a, "capability"), R"("a_cap")") << what;
      // A clear winner is answered without mentioning the reading it beat, even though that one
      // was complete too.
      EXPECT_EQ(member_text(a, "alternatives"), "<absent>") << what;
      EXPECT_EQ(log.calls, 1) << what;
    }
  }
}

// The limit is a factor of 1.5: an incomplete reading at 15.0 against a complete one at 10.0 makes
// the question ambiguous, while at 14.9 the complete reading is run although it ranks second.
TEST(OutcomeChoice, AnIncompleteReadingFarAboveTheBestCompleteOneIsAmbiguous) {
  for (const float top : {15.0f, 14.9f}) {
    SolverLog log;
    const ModelPack pack = outcome_pack(log);
    const std::vector<CandidateReading> rs{reading("b_cap", top, false), reading("a_cap", 10.0f, true, "x2")};
    const JsonValue a = choose_reading_outcome(pack, rs, {}, {});
    if (top >= 15.0f) {
      EXPECT_EQ(member_text(a, "outcome"), R"("AMBIGUOUS")");
      EXPECT_EQ(member_text(a, "message"), R"("This could be B cap or A cap: choose one.")");
      // The record describes the incomplete reading, which scored higher, and the complete one is
      // offered as the alternative. The empty needs comes from that same reading, whose only flaw
      // is a doubt.
      EXPECT_EQ(member_text(a, "capability"), R"("b_cap")");
      EXPECT_EQ(member_text(a, "alternatives"), R"([{"capability":"a_cap","name":"A cap"}])");
      EXPECT_EQ(member_text(a, "needs"), "[]");
      EXPECT_EQ(log.calls, 0);
    } else {
      EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")");
      EXPECT_EQ(member_text(a, "capability"), R"("a_cap")");
      EXPECT_EQ(log.calls, 1);
    }
  }
}

TEST(OutcomeChoice, NoCompleteReadingAndNoReading) {
  SolverLog log;
  const ModelPack pack = outcome_pack(log);
  // c_cap appears twice to check that a second reading of the chosen capability is not offered as
  // its own alternative. The keys x1 to x3 are unknown to the pack: x1 and x2 are listed with an
  // empty name, and x3 is left out, so the list holds four entries.
  const std::vector<CandidateReading> rs{reading("c_cap", 9.0f, false), reading("a_cap", 8.0f, false),
                                         reading("c_cap", 7.5f, false), reading("b_cap", 7.0f, false),
                                         reading("x1", 6.0f, false),   reading("x2", 5.0f, false),
                                         reading("x3", 4.0f, false)};
  const JsonValue a = choose_reading_outcome(pack, rs, {}, {});
  EXPECT_EQ(member_text(a, "outcome"), R"("NEEDS_INPUT")");
  EXPECT_EQ(member_text(a, "capability"), R"("c_cap")");
  EXPECT_EQ(member_text(a, "reading"), R"("reader")");
  EXPECT_EQ(member_text(a, "alternatives"),
            R"([{"capability":"a_cap","name":"A cap"},{"capability":"b_cap","name":"B cap"},)"
            R"({"capability":"x1","name":""},{"capability":"x2","name":""}])");

  // With no reading at all, the keys of the third argument become the alternatives in the order
  // given, so c_cap stays ahead of a_cap.
  const JsonValue none = choose_reading_outcome(pack, {}, {"c_cap", "a_cap"}, {});
  EXPECT_EQ(json_write(none),
            R"({"outcome":"OUT_OF_SCOPE","capability":null,"inputs":{},"target":null,"message":"No capability of )"
            R"(this model reads this question. Search the capabilities, or use a documented example.",)"
            R"("alternatives":[{"capability":"c_cap","name":"C cap"},{"capability":"a_cap","name":"A cap"}]})");
  // Reasons are joined by semicolons into one pair of parentheses; without reasons, as above, the
  // parentheses disappear too.
  const JsonValue reasons = choose_reading_outcome(pack, {}, {}, {"r one", "r two"});
  EXPECT_EQ(member_text(reasons, "message"),
            R"("No capability of this model reads this question (r one; r two). Search the capabilities, or use a )"
            R"(documented example.")");
  EXPECT_EQ(log.calls, 0);
}

TEST(OutcomeChoice, DebugLine) {
  CandidateReading r = reading("absolute_magnitude", 33.395f, true, "M");
  r.needs = {"d"};
  r.unread = 1;
  // A quote and a backslash inside a doubt must come out escaped, so that the bracketed lists of
  // the line stay readable.
  r.doubts = {"a \"quoted\" word\\"};
  EXPECT_EQ(debug_reading_line(r),
            "absolute_magnitude                       score  33.395 complete false needs [\"d\"] unread 1 doubt "
            "[\"a \\\"quoted\\\" word\\\\\"] target Some(\"M\")");
  // The key is padded to 40 columns, hence "k" and 39 blanks, and the score to 7 with three
  // decimals. This score needs 8 columns and must widen the field instead of being cut.
  const CandidateReading plain = reading("k", 1234.5678f, true);
  EXPECT_EQ(debug_reading_line(plain), "k" + std::string(39, ' ') +
                                           " score 1234.568 complete true needs [] unread 0 doubt [] target None");
}

// ---------------------------------------------------------------------------------------------
// The entry: limits, documented questions and the candidate road

std::string documented_forms() {
  // Each group of forms sets up one situation: "Pair of twins" belongs to two capabilities,
  // "Colour of the sky" has two outcomes and no capability, "Twin pair" has one capability with
  // two values of k, and "Twin" is the same form twice. "Weight of a photon" states neither key
  // nor outcome. Adding a form with an existing question shape changes what the tests below match.
  std::string forms = R"([
    {"q": "Absolute magnitude: m = 0.03, d = 7.68 pc", "key": "absolute_magnitude", "outcome": "SOLVED",
     "inputs": {"d": "7.68 pc", "m": 0.03},
     "checks": [{"q": "Absolute magnitude: m = 0.141, d = 7.68 pc", "inputs": {"d": "7.68 pc", "m": 0.141}},
                {"q": "Absolute magnitude: m = 0.03, d = 10.622 pc", "inputs": {"d": "10.622 pc", "m": 0.03}}]},
    {"q": "Absolute magnitude: m = 6.5, d = 0 pc", "key": "absolute_magnitude", "outcome": "INVALID_INPUT",
     "inputs": {"d": "0 pc", "m": 6.5}},
    {"q": "Pair of twins: m = -1", "key": "kinetic_energy", "outcome": "INVALID_INPUT", "inputs": {"m": -1}},
    {"q": "Pair of twins: m = 2", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 2}},
    {"q": "Absolute magnitude: m = 6.5", "outcome": "NEEDS_INPUT"},
    {"q": "Distance to the edge of the universe", "outcome": "OUT_OF_SCOPE"},
    {"q": "Weight of a photon"},
    {"q": "Colour of the sky", "outcome": "OUT_OF_SCOPE"},
    {"q": "Colour of the sky", "outcome": "INVALID_INPUT"},
    {"q": "Twin: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1}},
    {"q": "Twin: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1}},
    {"q": "Twin pair: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1, "k": "2"}},
    {"q": "Twin pair: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1, "k": "3"}})";
  // 17 agreeing forms and a disagreeing 18th, then 16 agreeing forms and a disagreeing 17th.
  for (int i = 0; i < 17; ++i)
    forms += R"(, {"q": "Limit: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1}})";
  // This disagreement is the 18th match, past the 17 that are considered, so "Limit: m = 1" still
  // reads as twin_proc.
  forms += R"(, {"q": "Limit: m = 1", "key": "kinetic_energy", "outcome": "SOLVED", "inputs": {"m": 1}})";
  for (int i = 0; i < 16; ++i)
    forms += R"(, {"q": "Limit two: m = 1", "key": "twin_proc", "outcome": "SOLVED", "inputs": {"m": 1}})";
  // Here the disagreement is the 17th match and still counts, so "Limit two: m = 1" becomes
  // ambiguous. Together the two groups fix the limit from both sides.
  forms += R"(, {"q": "Limit two: m = 1", "key": "kinetic_energy", "outcome": "SOLVED", "inputs": {"m": 1}})";
  return forms + "]";
}

// The atomic members make this type neither copyable nor movable, so entry_pack creates it on the
// heap and fills it in place.
struct EntryPack {
  ModelPack pack;
  // Atomic because the thread test runs the solver from eight threads at once.
  std::atomic<int> solver_calls = 0;
  // The distance as the solver received it, in metres. Under several threads it is just the latest
  // one written, so it is meaningful only after a question asked from a single thread.
  std::atomic<double> last_d = 0.0;
};

// Absolute magnitude (native, through a solver that logs d), twin_proc and kinetic energy
// (expressions), and the documented forms above.
EntryPack& entry_pack() {
  // Built once, on first use; the language makes that initialisation safe when threads arrive
  // together. The object is never deleted, so the pointer held by the solver below stays valid for
  // the whole run.
  static EntryPack* p = [] {
    auto* e = new EntryPack;
    e->pack = make_pack(R"json([
      {"key": "absolute_magnitude", "name": "Absolute magnitude", "primary": "M", "native": true,
       "topic": "distances and magnitudes / absolute magnitude",
       "inputs": [{"symbol": "m", "kind": "number", "meaning": "apparent magnitude"},
                  {"symbol": "d", "kind": "length", "meaning": "distance (pc, ly, m ...)"},
                  {"symbol": "A", "kind": "number", "meaning": "interstellar extinction in magnitudes (default 0)",
                   "required": false}],
       "outputs": [{"symbol": "M", "kind": "number", "meaning": "absolute magnitude"},
                   {"symbol": "mu", "kind": "number", "meaning": "distance modulus 5 log10(d/10 pc)"},
                   {"symbol": "d_pc", "kind": "number", "meaning": "distance in parsecs"}]},
      {"key": "twin_proc", "name": "Twin", "primary": "y",
       "inputs": [{"symbol": "m", "kind": "number", "meaning": "twin input"},
                  {"symbol": "k", "kind": "number", "meaning": "twin extra", "required": false}],
       "outputs": [{"symbol": "y", "kind": "number", "meaning": "twin output",
                    "expr": {"*": [{"n": 2}, {"s": "m"}]}}]},
      {"key": "kinetic_energy", "name": "Kinetic energy", "primary": "E",
       "inputs": [{"symbol": "m", "kind": "mass", "meaning": "mass of the body"},
                  {"symbol": "v", "kind": "speed", "meaning": "speed of the body"}],
       "outputs": [{"symbol": "E", "kind": "energy", "meaning": "kinetic energy",
                    "expr": {"*": [{"q": [1, 2]}, {"s": "m"}, {"^": [{"s": "v"}, {"n": 2}]}]}},
                   {"symbol": "p", "kind": "number", "meaning": "momentum", "expr": {"*": [{"s": "m"}, {"s": "v"}]}}]}
      ])json",
                        documented_forms());
    e->pack.native_solver = [e](std::string_view, const InputMap& inputs) -> NativeOutcome {
      // Counted before the distance is checked, so a run that ends in a refusal counts as a call
      // too.
      ++e->solver_calls;
      // The lookups are dereferenced directly because m and d are required inputs. If either
      // became optional in the pack above, these lines would need a check first.
      const double m = std::get<double>(inputs.find("m")->v);
      const double d = std::get<double>(inputs.find("d")->v);
      e->last_d = d;
      // Written as a negated comparison so that NaN is refused along with zero and negative
      // distances, before the logarithm. The engine puts the capability's name in front of this
      // text in the message.
      if (!(d > 0)) return NativeInvalid{"the distance must be a positive number"};
      const double pc = 3.085677581491367e16;
      // For d = 7.68 pc this is 5 x log10(0.768), about -0.573, so m = 0.141 gives M of about
      // 0.714. d is in metres, hence the division by pc.
      const double mu = 5 * std::log10(d / (10 * pc));
      return NativeSolved{{{"M", json_number_f64(m - mu)}, {"mu", json_number_f64(mu)},
                           {"d_pc", json_number_f64(d / pc)}},
                          0.0};
    };
    return e;
  }();
  return *p;
}

// Parses the returned JSON text, so that the tests can compare single members.
JsonValue ask(std::string_view question) { return json(answer_question(entry_pack().pack, question)); }

TEST(QuestionEntry, LimitsOfLengthAndTokens) {
  struct Case {
    std::string question;
    const char* outcome;
    const char* message;  // "" when the question is read (some other message)
  };
  // Exactly at the limit, which is inclusive: 2000 characters are read and one more is refused.
  const std::string long_word(2000, 'x');
  // 400 tokens are refused and 399 are read. These texts have only 799 and 798 characters, so the
  // length limit cannot be what decides.
  std::string tokens_399, tokens_400;
  for (int i = 0; i < 399; ++i) tokens_399 += "m ";
  tokens_400 = tokens_399 + "m";
  std::string two_byte;
  // Each letter takes two bytes in UTF-8, so this text is 4000 bytes but 2000 characters. It has
  // to pass, which shows that the limit counts characters.
  for (int i = 0; i < 2000; ++i) two_byte += "\u00E9";
  const Case cases[] = {
      {long_word, "UNRECOGNIZED_FORMAT", ""},
      {long_word + "x", "INVALID_INPUT", "The question is longer than 2000 characters."},
      {two_byte, "UNRECOGNIZED_FORMAT", ""},
      {two_byte + "\u00E9", "INVALID_INPUT", "The question is longer than 2000 characters."},
      {tokens_399, "", ""},
      {tokens_400, "INVALID_INPUT", "The question is too long to read."},
      {"   \t ", "UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples."},
      {"", "UNRECOGNIZED_FORMAT", "Type a question, e.g. one of the documented examples."},
      {"What is the", "UNRECOGNIZED_FORMAT",
       "No capability of this model matches these words. Search the capabilities or use one of the documented "
       "examples."},
  };
  // Both refusals in one string, so that one search covers them. An empty message would be found
  // at position 0 and fail the check as well.
  const std::string limit_messages = "The question is longer than 2000 characters.|The question is too long to read.";
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    const std::string what = c.question.substr(0, 20) + "... (" + std::to_string(c.question.size()) + " bytes)";
    // The case of 399 tokens leaves the outcome open; it only has to avoid the two limit messages.
    if (*c.outcome != '\0') {
      EXPECT_EQ(a.find("outcome")->as_string(), c.outcome) << what;
    }
    if (*c.message != '\0')
      EXPECT_EQ(a.find("message")->as_string(), c.message) << what;
    else
      EXPECT_EQ(limit_messages.find(a.find("message")->as_string()), std::string::npos) << what;
  }
}

TEST(QuestionEntry, ADocumentedQuestionIsReadFromItsForm) {
  EntryPack& e = entry_pack();
  // Other tests raise the same counter, so only the growth during this question can be checked.
  const int before = e.solver_calls;
  // The values are those of one of the form's checks, not of its main question, and the words in
  // front are not part of the documented text. Both must still lead to the form.
  const JsonValue a = ask("Please compute Absolute magnitude: m = 0.141, d = 7.68 pc");
  EXPECT_EQ(member_text(a, "capability"), R"("absolute_magnitude")");
  EXPECT_EQ(member_text(a, "reading"), R"("form")");
  // The inputs stand in the form's order, d before m, although the question states m first.
  EXPECT_EQ(member_text(a, "inputs"), R"({"d":"7.68 pc","m":0.141})");
  EXPECT_EQ(member_text(a, "target"), R"("M")");
  EXPECT_EQ(member_text(a, "alternatives"), "<absent>");
  // The documented distance, held as a JSON text, reaches the procedure converted to metres.
  EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")") << member_text(a, "message");
  EXPECT_EQ(member_text(a, "message"), R"("Absolute magnitude.")");
  EXPECT_EQ(e.solver_calls, before + 1);
  // Compared exactly, so the conversion must give the very double of this one product; a detour
  // through another unit could change the last bits.
  EXPECT_EQ(e.last_d, 7.68 * 3.085677581491367e16);
}

TEST(QuestionEntry, ADocumentedRefusalIsAnsweredAsItsRequestIs) {
  // The question states the capability's inputs: reading it runs the capability, whose refusal is
  // the answer, the same as a request with those inputs gives.
  struct Case {
    const char* question;
    const char* inputs;
  };
  // The first question is documented word for word. The second has the documented shape with new
  // numbers, and is still read from the form; its plain 2 then arrives as 2.0.
  const Case cases[] = {
      {"Absolute magnitude: m = 6.5, d = 0 pc", R"({"d":"0 pc","m":6.5})"},
      {"Absolute magnitude: m = 2, d = -3 pc", R"({"d":"-3 pc","m":2.0})"},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    // The same inputs are sent as a plain request. Only the messages are compared, since the
    // question's record carries further members of its own.
    const JsonValue direct = json(solve_request_json(
        entry_pack().pack, std::string(R"({"key": "absolute_magnitude", "inputs": )") + c.inputs + "}"));
    EXPECT_EQ(member_text(a, "capability"), R"("absolute_magnitude")") << c.question;
    EXPECT_EQ(member_text(a, "reading"), R"("form")") << c.question;
    EXPECT_EQ(member_text(a, "inputs"), c.inputs) << c.question;
    EXPECT_EQ(member_text(a, "outcome"), R"("INVALID_INPUT")") << c.question;
    EXPECT_EQ(member_text(a, "message"), member_text(direct, "message")) << c.question;
    EXPECT_EQ(member_text(a, "message"), R"("Absolute magnitude: the distance must be a positive number.")");
  }
  // A refusal documented for one capability and a form of another that both match: ambiguous.
  const JsonValue twin = ask("Pair of twins: m = 3");
  EXPECT_EQ(member_text(twin, "outcome"), R"("AMBIGUOUS")");
  EXPECT_EQ(member_text(twin, "alternatives"),
            R"([{"capability":"kinetic_energy","name":"Kinetic energy"},{"capability":"twin_proc","name":"Twin"}])");
}

TEST(QuestionEntry, DocumentedQuestionsWithoutACapabilityAndDisagreements) {
  struct Case {
    const char* question;
    const char* outcome;
    const char* message;
    const char* alternatives;
  };
  const char* not_answered =
      "This documented question is not answered by the package: see the capability's guide for what it computes.";
  const char* disagree =
      "This question matches documented questions of different capabilities, or reads its values differently: "
      "choose one.";
  // Without an outcome in the form, "Weight of a photon" falls back to UNRECOGNIZED_FORMAT.
  // Disagreement alone gives AMBIGUOUS: with no capability to offer the list is empty, and with
  // two readings of one capability it is named once. In the last case kinetic_energy is listed
  // first although its form comes last, so the list does not follow the order of the forms.
  const Case cases[] = {
      {"Absolute magnitude: m = 6.5", "NEEDS_INPUT", not_answered, "<absent>"},
      {"Distance to the edge of the universe", "OUT_OF_SCOPE", not_answered, "<absent>"},
      {"Weight of a photon", "UNRECOGNIZED_FORMAT", not_answered, "<absent>"},
      {"Colour of the sky", "AMBIGUOUS", disagree, "[]"},
      {"Twin pair: m = 1", "AMBIGUOUS", disagree, R"([{"capability":"twin_proc","name":"Twin"}])"},
      {"Limit two: m = 1", "AMBIGUOUS", disagree,
       R"([{"capability":"kinetic_energy","name":"Kinetic energy"},{"capability":"twin_proc","name":"Twin"}])"},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    EXPECT_EQ(a.find("outcome")->as_string(), c.outcome) << c.question;
    EXPECT_EQ(a.find("message")->as_string(), c.message) << c.question;
    EXPECT_EQ(member_text(a, "alternatives"), c.alternatives) << c.question;
    EXPECT_EQ(member_text(a, "reading"), R"("form")") << c.question;
    // No single capability was settled on, so the member is null even where alternatives are
    // offered.
    EXPECT_EQ(member_text(a, "capability"), "null") << c.question;
  }
  // Agreeing matches of one capability read as the form; only the first 17 matches count.
  for (const char* q : {"Twin: m = 1", "Limit: m = 1"}) {
    // Repeated forms that agree count as one reading and not as a competition, so the question is
    // run and no alternatives are listed.
    const JsonValue a = ask(q);
    EXPECT_EQ(member_text(a, "capability"), R"("twin_proc")") << q;
    EXPECT_EQ(member_text(a, "inputs"), R"({"m":1})") << q;
    EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")") << q;
    EXPECT_EQ(member_text(a, "reading"), R"("form")") << q;
    EXPECT_EQ(member_text(a, "alternatives"), "<absent>") << q;
  }
}

TEST(QuestionEntry, TheCandidateRoadAnswersAWellReadQuestion) {
  // No documented form has this shape, so the words and values are read directly, and the record
  // says "reader" instead of "form".
  const JsonValue a = ask("What is the kinetic energy? m = 2 kg, v = 3 m/s");
  EXPECT_EQ(member_text(a, "capability"), R"("kinetic_energy")");
  EXPECT_EQ(member_text(a, "reading"), R"("reader")");
  EXPECT_EQ(member_text(a, "inputs"), R"({"m":"2 kg","v":"3 m/s"})");
  EXPECT_EQ(member_text(a, "target"), R"("E")");
  EXPECT_EQ(member_text(a, "outcome"), R"("SOLVED")") << member_text(a, "message");
  // Half of 2 kg times (3 m/s) squared: 0.5 x 2 x 9 = 9.0.
  EXPECT_EQ(member_text(*a.find("answer"), "value"), "9.0");
}

// Both inputs are given in each question, so a value is never what is missing. The single word is
// enough to stop the run, because the answer might be to a different question than the one asked.
TEST(QuestionEntry, WordsThatChangeTheMeaningLeaveTheReadingIncomplete) {
  struct Case {
    const char* question;
    // The word as the message quotes it, after the text was split: "counter-clockwise" is reported
    // by its second half, and "Don't" loses its apostrophe and capital.
    const char* word;
  };
  const Case cases[] = {
      {"What is the kinetic energy, not the momentum? m = 2 kg, v = 3 m/s", "not"},
      {"What is the kinetic energy of a counter-clockwise wheel? m = 2 kg, v = 3 m/s", "clockwise"},
      {"What is the kinetic energy? Don't round. m = 2 kg, v = 3 m/s", "dont"},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    EXPECT_EQ(member_text(a, "outcome"), R"("NEEDS_INPUT")") << c.question;
    const std::string doubt =
        std::string("the word '") + c.word + "' changes the meaning in a way this reader does not read";
    EXPECT_NE(a.find("message")->as_string().find(doubt), std::string::npos)
        << c.question << ": " << member_text(a, "message");
  }
}

// Two capabilities that take the same kinds of input, each named by the title of its documented
// questions, and a title that two capabilities share.
const ModelPack& titled_pack() {
  // The title is the part of a template before the colon. The two capabilities share T but swap R
  // and L between input and output, so the values of one do not satisfy the other.
  static const ModelPack pack = make_pack(R"json([
    {"key": "star_luminosity", "name": "Luminosity of a star", "primary": "L",
     "templates": ["Stellar luminosity: R = 1 m, T = 2 K", "Shared title: R = 1 m, T = 2 K"],
     "inputs": [{"symbol": "R", "kind": "length", "meaning": "stellar radius"},
                {"symbol": "T", "kind": "temperature", "meaning": "effective temperature"}],
     "outputs": [{"symbol": "L", "kind": "power", "meaning": "luminosity", "expr": {"*": [{"s": "R"}, {"s": "T"}]}}]},
    {"key": "star_radius", "name": "Radius of a star", "primary": "R",
     "templates": ["Stellar radius: L = 1 W, T = 2 K", "Shared title: L = 1 W, T = 2 K"],
     "inputs": [{"symbol": "L", "kind": "power", "meaning": "luminosity"},
                {"symbol": "T", "kind": "temperature", "meaning": "effective temperature"}],
     "outputs": [{"symbol": "R", "kind": "length", "meaning": "stellar radius", "expr": {"*": [{"s": "L"}, {"^": [{"s": "T"}, {"n": -1}]}]}}]}
    ])json");
  return pack;
}

TEST(QuestionEntry, ATitleNamesTheCapabilityThatAnswers) {
  struct Case {
    const char* question;
    const char* capability;
    const char* outcome;
    const char* alternative;  // the first alternative offered; "" for none
  };
  // The title decides even against the values: with L and T given, "Stellar luminosity" still goes
  // to star_luminosity, which lacks R and answers NEEDS_INPUT. The sibling that could use those
  // values is offered as the first alternative.
  const Case cases[] = {
      {"Stellar luminosity: R = 2 m, T = 3 K", "star_luminosity", "SOLVED", ""},
      {"Stellar radius: L = 2 W, T = 3 K", "star_radius", "SOLVED", ""},
      {"Please compute the stellar luminosity: R = 2 m, T = 3 K", "star_luminosity", "SOLVED", ""},
      // Values that fit the sibling: the named capability's refusal, the sibling offered.
      {"Stellar luminosity: L = 2 W, T = 3 K", "star_luminosity", "NEEDS_INPUT", "star_radius"},
      {"Stellar radius: R = 2 m, T = 3 K", "star_radius", "NEEDS_INPUT", "star_luminosity"},
  };
  for (const Case& c : cases) {
    const JsonValue a = json(answer_question(titled_pack(), c.question));
    EXPECT_EQ(member_text(a, "capability"), std::string("\"") + c.capability + "\"") << c.question;
    EXPECT_EQ(member_text(a, "outcome"), std::string("\"") + c.outcome + "\"") << c.question << ": "
                                                                                   << member_text(a, "message");
    const JsonValue* alternatives = a.find("alternatives");
    // A missing list and an empty one are treated alike, both as no alternative, so the cases do
    // not depend on which is written.
    const std::string first = alternatives != nullptr && !alternatives->items().empty()
                                  ? member_text(alternatives->items()[0], "capability")
                                  : "";
    EXPECT_EQ(first, *c.alternative == '\0' ? "" : std::string("\"") + c.alternative + "\"") << c.question;
  }
  const auto index = ask_index_for_model(titled_pack());
  EXPECT_EQ(titled_capability(*index, tokens_of("stellar radius: L = 2 W")).value_or(""), "star_radius");
  EXPECT_FALSE(titled_capability(*index, tokens_of("Shared title: L = 2 W")));  // two capabilities
  EXPECT_FALSE(titled_capability(*index, tokens_of("Stellar: L = 2 W")));       // no documented title
  // The words of a title inside an ordinary question do not count as naming the capability here.
  EXPECT_FALSE(titled_capability(*index, tokens_of("What is the stellar radius? L = 2 W")));
}

TEST(QuestionEntry, DebugTraceOfTheFirstEightReadings) {
  std::string procedures = "[";
  // Twelve capabilities share the keyword "widget", more than the eight readings that are traced,
  // so the cut shows.
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::string(1, char('a' + i));
    procedures += std::string(i > 0 ? "," : "") + R"({"key": "widget_)" + n + R"(", "name": "Widget )" + n +
                  R"(", "primary": "y", "keywords": ["widget"], "inputs": [], "outputs": [{"symbol": "y", "kind": "number", "meaning": "widget )" +
                  n + R"("}]})";
  }
  static const ModelPack pack = make_pack(procedures + "]");
  // Runs one question under a given value of the variable, or with it unset for a null pointer,
  // and returns what went to stderr. The variable is set before the call and removed afterwards,
  // so that later tests are not traced. The environment belongs to the whole process, so this must
  // not run beside other threads that read it.
  auto trace = [&](const char* value) {
    if (value != nullptr)
      setenv("ZU_ASK_DEBUG", value, 1);
    else
      unsetenv("ZU_ASK_DEBUG");
    ::testing::internal::CaptureStderr();
    answer_question(pack, "widget please");
    const std::string err = ::testing::internal::GetCapturedStderr();
    unsetenv("ZU_ASK_DEBUG");
    return err;
  };
  const std::string on = trace("1");
  // Each traced reading takes one line, so counting line ends counts readings.
  EXPECT_EQ(std::count(on.begin(), on.end(), '\n'), 8) << on;
  // A search backwards from position 0 is a test for a prefix: the twelve similar capabilities
  // must start with widget_a.
  EXPECT_EQ(on.rfind("widget_a ", 0), 0u) << on;
  // Only the exact text "1" switches the trace on; a leading blank or "true" does not. The cast
  // gives the null pointer the same type as the literals, without which the list's type could not
  // be deduced.
  for (const char* off : {"true", " 1", "", static_cast<const char*>(nullptr)}) EXPECT_EQ(trace(off), "") << off;
}

TEST(QuestionEntry, ReadingIsRepeatableAndThreadIndependent) {
  // The mix covers different ways to an answer: documented forms, a well-read question, one
  // stopped by a doubt, an ambiguous one, and texts that give the reader little to go on.
  const std::vector<std::string> questions = {
      "Absolute magnitude: m = 0.141, d = 7.68 pc",
      "Absolute magnitude: m = 0.03, d = 10.622 pc",
      "What is the kinetic energy? m = 2 kg, v = 3 m/s",
      "What is the kinetic energy, not the momentum? m = 2 kg, v = 3 m/s",
      "Colour of the sky",
      "Twin: m = 1",
      "mass 5 kg speed",
      "What is the",
  };
  // The first answers, taken on one thread, are the reference. Whole texts are compared, so even a
  // change in member order or number spelling would show.
  std::vector<std::string> once;
  for (const std::string& q : questions) once.push_back(answer_question(entry_pack().pack, q));
  for (size_t i = 0; i < questions.size(); ++i)
    EXPECT_EQ(answer_question(entry_pack().pack, questions[i]), once[i]) << questions[i];

  // Sized before the threads start, so the references they hold stay valid, and each thread
  // appends only to its own list, which needs no lock.
  std::vector<std::vector<std::string>> per_thread(8);
  std::vector<std::thread> threads;
  for (auto& out : per_thread)
    threads.emplace_back([&questions, &out] {
      for (int round = 0; round < 3; ++round)
        for (const std::string& q : questions) out.push_back(answer_question(entry_pack().pack, q));
    });
  // All threads must have ended before their lists are read below.
  for (std::thread& t : threads) t.join();
  // Each list holds three rounds of the eight questions, 24 answers, so the remainder finds the
  // question: answer 17 belongs to question 1.
  for (const auto& out : per_thread)
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], once[i % questions.size()]) << questions[i % questions.size()];
}

}  // namespace
}  // namespace zu
