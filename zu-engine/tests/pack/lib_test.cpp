/*
 * Checks the path from a JSON request to a JSON answer, and the value conversions beneath it.
 * Given inputs become typed values and quantities with units; solve_request_json then answers from
 * a pack, and a solved answer is also kept in a per-thread cell under a key built from the
 * request. The fixture's solver gives fixed results, so whole answers can be compared as text. The
 * cell outlives a single request, so the tests that read it first send a request of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "pack/engine.h"
#include "pack/lib.h"
#include "runtime/py_budget.h"
#include "test_pack.h"
#include "zu/engine.h"

namespace zu {
namespace {

// Takes the value without checking, so use it only with text known to be valid JSON.
JsonValue read(std::string_view text) { return json_read(text).value(); }

// The spelling of a number decides its kind. Whole digits that fit in 64 signed bits give Int,
// while a fraction or an exponent gives Float even for a whole value such as 1.0.
// 9223372036854775808 is one past the largest signed 64-bit integer and so becomes a Float.
TEST(GivenValues, FromJson) {
  struct Case {
    const char* json;
    GivenKind kind;
    double number;  // Int and Float
  };
  const Case cases[] = {
      {"42", GivenKind::Int, 42},
      {"-0", GivenKind::Int, 0},
      {"12", GivenKind::Int, 12},
      {"-9223372036854775808", GivenKind::Int, -9223372036854775808.0},
      {"1.0", GivenKind::Float, 1.0},
      {"2.50", GivenKind::Float, 2.5},
      {"1e3", GivenKind::Float, 1000.0},
      {"9223372036854775808", GivenKind::Float, 9.223372036854776e18},
  };
  for (const Case& c : cases) {
    GivenValue g = given_from_json(read(c.json));
    // ASSERT, because the next line picks its accessor by the expected kind and must not run on a
    // value of another kind.
    ASSERT_EQ(g.kind(), c.kind) << c.json;
    EXPECT_EQ(c.kind == GivenKind::Int ? double(g.as_int()) : g.as_float(), c.number) << c.json;
  }
  // Beyond the range of doubles: kept as the JSON number, with its text.
  EXPECT_EQ(given_from_json(read("1e999")).as_json(), read("1e999"));
  // A 401-digit integer, far outside both the 64-bit and the double range, must survive with its
  // digits intact.
  EXPECT_EQ(given_from_json(read("-1" + std::string(400, '0'))).as_json(), read("-1" + std::string(400, '0')));
  // Quoted digits stay text; they are not turned into a number at this stage.
  EXPECT_EQ(given_from_json(read("\"12\"")).as_text(), "12");
  EXPECT_EQ(given_from_json(read("[1, {\"a\": null}]")).as_json(), read("[1, {\"a\": null}]"));
  EXPECT_EQ(given_from_json(read("null")).kind(), GivenKind::Json);
}

TEST(GivenValues, ToJson) {
  // JSON has no spelling for NaN or infinity, so both are written as null.
  EXPECT_TRUE(given_to_json(GivenValue::flt(std::nan(""))).is_null());
  EXPECT_TRUE(given_to_json(GivenValue::flt(-std::numeric_limits<double>::infinity())).is_null());
  EXPECT_EQ(json_write(given_to_json(GivenValue::integer(-7))), "-7");
  EXPECT_EQ(json_write(given_to_json(GivenValue::flt(0.1))), "0.1");
  EXPECT_EQ(json_write(given_to_json(GivenValue::flt(1e-7))), "1e-7");
  EXPECT_EQ(json_write(given_to_json(GivenValue::text("a\"b"))), "\"a\\\"b\"");
  EXPECT_EQ(json_write(given_to_json(GivenValue::json(read("[true]")))), "[true]");
}

TEST(GivenValues, ReadQuantity) {
  struct Case {
    GivenValue given;
    // Empty when the given must be refused; the unit of such a row is then not compared.
    std::optional<double> value;
    std::string unit;
  };
  // The number is the longest valid prefix, and the trimmed rest is the unit, taken as it stands:
  // "1.2.3 m" gives 1.2 and ".3 m". An e counts as an exponent only when digits follow, so "5eV"
  // is 5 with unit eV, while "+5e+2 s" is 500 s. Without a unit in the given, the default "m"
  // passed by the loop applies. Text that does not begin with a number, apart from leading spaces,
  // yields nothing.
  const Case cases[] = {
      {GivenValue::text(" 7.68 pc "), 7.68, "pc"},
      {GivenValue::text("12"), 12.0, "m"},
      {GivenValue::text("3.2e-4kg/m^3"), 0.00032, "kg/m^3"},
      {GivenValue::text(".5 m"), 0.5, "m"},
      {GivenValue::text("5. m"), 5.0, "m"},
      {GivenValue::text("1.2.3 m"), 1.2, ".3 m"},
      {GivenValue::text("1,5 m"), 1.0, ",5 m"},
      {GivenValue::text("5eV"), 5.0, "eV"},
      {GivenValue::text("5e-"), 5.0, "e-"},
      {GivenValue::text("5m"), 5.0, "m"},
      {GivenValue::text("5   m "), 5.0, "m"},
      {GivenValue::text("-5 m"), -5.0, "m"},
      {GivenValue::text("+5e+2 s"), 500.0, "s"},
      {GivenValue::integer(5), 5.0, "m"},
      {GivenValue::flt(2.5), 2.5, "m"},
      {GivenValue::text("km"), std::nullopt, ""},
      {GivenValue::text("-"), std::nullopt, ""},
      {GivenValue::text(". 5"), std::nullopt, ""},
      {GivenValue::text("e5"), std::nullopt, ""},
      {GivenValue::text("- 5 m"), std::nullopt, ""},
      {GivenValue::text("   "), std::nullopt, ""},
      {GivenValue::text(""), std::nullopt, ""},
      {GivenValue::json(json_bool(true)), std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto q = read_quantity(c.given, "m");
    ASSERT_EQ(q.has_value(), c.value.has_value()) << given_text(c.given);
    // For a refused given there is no quantity to dereference.
    if (!q) continue;
    EXPECT_EQ(q->value, *c.value) << given_text(c.given);
    EXPECT_EQ(q->unit, c.unit) << given_text(c.given);
  }
  // A number too large for a double is not refused: it reads as infinity with its sign, both from
  // text and from a JSON number kept as such.
  auto huge = read_quantity(GivenValue::text("1e999 m"), "m");
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->value, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(read_quantity(GivenValue::flt(std::nan("")), "m")->value));
  auto beyond = read_quantity(GivenValue::json(read("-1e999")), "m");
  ASSERT_TRUE(beyond.has_value());
  EXPECT_EQ(beyond->value, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(beyond->unit, "m");
}

TEST(GivenValues, InputsAsAnObjectOrAsPairs) {
  // Joins names and values in order, so that lost, merged or reordered entries show up in the
  // comparison.
  auto names = [](const std::vector<NamedGiven>& given) {
    std::string out;
    for (const NamedGiven& g : given) out += "[" + g.name + "=" + given_text(g.value) + "]";
    return out;
  };
  // A repeated member name is not merged: both m entries remain, in the order written.
  EXPECT_EQ(names(given_inputs_from_json(read(R"({"m": 0.141, "d": "7.68 pc", "m": 2})"))),
            "[m=0.141][d='7.68 pc'][m=2]");
  EXPECT_EQ(names(given_inputs_from_json(read(R"([["m", 0.141], ["d", "7.68 pc"]])"))), "[m=0.141][d='7.68 pc']");
  // Malformed pairs are kept rather than dropped, one entry for each element. A missing or
  // non-text name becomes empty, a missing value becomes None, and anything after the second item
  // is ignored: ["x", 1, 2] gives x=1.
  EXPECT_EQ(names(given_inputs_from_json(read(R"([5, ["m"], [1, 2], ["x", 1, 2], []])"))),
            "[=None][m=None][=2][x=1][=None]");
  // Inputs that are neither an object nor an array give an empty list.
  EXPECT_EQ(names(given_inputs_from_json(read("\"m=1\""))), "");
}

// The key is the compact JSON array of key, inputs and target, with null for an absent member.
// Inputs are copied rather than normalised, so a different member order or 1 against 1.0 gives a
// different key. Other members, such as budget and ms, do not enter it.
TEST(RequestCacheKey, CopiesKeyInputsAndTargetAsWritten) {
  EXPECT_EQ(request_cache_key(read(R"({"key": "absolute_magnitude", "inputs": {"m": 0.141, "d": "7.68 pc"}})")),
            R"(["absolute_magnitude",{"m":0.141,"d":"7.68 pc"},null])");
  EXPECT_EQ(request_cache_key(read(R"({"target": null, "key": "k"})")), request_cache_key(read(R"({"key": "k"})")));
  EXPECT_NE(request_cache_key(read(R"({"key": "k", "inputs": {"a": 1, "b": 2}})")),
            request_cache_key(read(R"({"key": "k", "inputs": {"b": 2, "a": 1}})")));
  EXPECT_NE(request_cache_key(read(R"({"key": "k", "inputs": {"a": 1}})")),
            request_cache_key(read(R"({"key": "k", "inputs": {"a": 1.0}})")));
  EXPECT_EQ(request_cache_key(read(R"({"key": "k", "inputs": [], "budget": 5, "ms": 100})")),
            request_cache_key(read(R"({"key": "k", "inputs": []})")));
  // A request that is not an object has none of the three members, so all three places are null.
  EXPECT_EQ(request_cache_key(read("[1, 2]")), "[null,null,null]");
}

// The test pack whose solver charges a known amount of work and answers a fixed solution.
class TextEntry : public ::testing::Test {
 protected:
  // The number of charge_work calls in one solve. The cache test expects this same count beside
  // the stored answer.
  static constexpr int kSolverWork = 37;

  // The solver looks only at d and returns the same three numbers for any positive value, which
  // lets tests compare answers literally. It dereferences d as a double at once, so it relies on
  // being called only when that input is present and already converted.
  void SetUp() override {
    pack_ = testing::load_test_pack();
    pack_.native_solver = [](std::string_view, const InputMap& inputs) -> NativeOutcome {
      for (int i = 0; i < kSolverWork; ++i) (void)charge_work();
      const double d = std::get<double>(inputs.find("d")->v);
      if (d <= 0) return NativeInvalid{"the distance must be a positive number"};
      return NativeSolved{{{"M", json_number("2.0")}, {"mu", json_number("5.0")}, {"d_pc", json_number("100.0")}}, 0.0};
    };
  }

  // googletest builds a new fixture for each test, so a test may replace native_solver here
  // without affecting the others.
  ModelPack pack_;
};

// However large a text the caller sends, the answer repeats only its beginning: a 50 MB value,
// and texts of 100 kB in every place where an answer repeats one.
TEST_F(TextEntry, AnswersToAFiftyMegabyteTextStayShort) {
  auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  const std::string fifty_megabytes =
      R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": )" + quoted("5 " + std::string(50'000'000, '7')) + "}}";
  const std::string huge(100'000, '7');
  // Each request puts the long run of sevens in a different place: a distance, a magnitude as text
  // and as a bare number, a text input, a count, an input name and the capability key.
  const std::string requests[] = {
      fifty_megabytes,
      R"({"key": "absolute_magnitude", "inputs": {"d": "1 pc", "m": )" + quoted(huge) + "}}",
      R"({"key": "absolute_magnitude", "inputs": {"d": "1 pc", "m": )" + huge + "}}",
      R"({"key": "mixed_inputs", "inputs": {"N": 3, "particle": )" + quoted(huge) + "}}",
      R"({"key": "mixed_inputs", "inputs": {"N": )" + quoted(huge) + "}}",
      R"({"key": "absolute_magnitude", "inputs": {)" + quoted(huge) + ": 1}}",
      R"({"key": )" + quoted(huge) + "}",
  };
  for (const std::string& request : requests) {
    const std::string answer = solve_request_json(pack_, request);
    EXPECT_LT(answer.size(), 1000u) << answer.substr(0, 200);
    // The ellipsis straight after the sevens shows that the text was cut and not left out; the
    // size limit alone would also accept an answer that never mentions it.
    EXPECT_NE(answer.find("7777\u2026"), std::string::npos) << answer.substr(0, 200);
  }
}

TEST_F(TextEntry, RefusesATextThatIsNotJsonAndKeepsTheCache) {
  // Fills the cell first, so that the lookup at the end can tell whether refused texts left it
  // alone.
  const std::string solved = R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "100 pc", "A": 1}})";
  solve_request_json(pack_, solved);
  ASSERT_FALSE(last_answer_slot().empty());
  EXPECT_EQ(solve_request_json(pack_, "nope"),
            R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: expected a value at line 1 column 2"})");
  EXPECT_EQ(solve_request_json(pack_, "{\"key\": \"a\",\n \"inputs\": {]}"),
            R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: expected a member name at line 2 column 13"})");
  // Text that is not JSON leaves the earlier answer in place, unlike a readable request that is
  // not solved, which empties the cell.
  EXPECT_TRUE(last_answer_slot().lookup(request_cache_key(read(solved))).has_value());
}

TEST_F(TextEntry, CachesASolvedAnswerWithItsKeyAndWork) {
  // The ms member is there to show that it does not reach the key, which is written out below
  // without it.
  const std::string request = R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "100 pc", "A": 1}, "ms": 5})";
  const std::string answer = solve_request_json(pack_, request);
  EXPECT_EQ(answer,
            R"({"outcome":"SOLVED","message":"","value":2.0,"unit":"","solved_for":"M",)"
            R"("si":[["m",8.0],["d",3.0856775814913674e+18],["A",1.0]],)"
            R"("values":[["M",2.0,""],["mu",5.0,""],["d_pc",100.0,""]],"target":"M","phrase":"absolute magnitude",)"
            R"("assumptions":["d > 0","A >= 0"],"name":"Absolute magnitude","equation":"M = m - 5 log10(d / 10 pc) - A"})");
  // The lookup needs exactly this text, with the inputs spelled as in the request and null for the
  // missing target.
  const std::string key = R"(["absolute_magnitude",{"m":8,"d":"100 pc","A":1},null])";
  auto hit = last_answer_slot().lookup(key);
  ASSERT_TRUE(hit.has_value());
  // The cell holds the answer as a structure with the work beside it; writing that structure out
  // again must reproduce the returned text.
  EXPECT_EQ(answer_to_json(hit->first), answer);
  EXPECT_EQ(hit->second, uint64_t(kSolverWork));
  EXPECT_EQ(hit->first.input_rows.size(), 3u);
  // The second row is d. The caller gave 100 pc, but the row is in metres, which is why the answer
  // shows about 3.0857e18. The si list in the text carries no units, so this is checked on the
  // structure.
  EXPECT_EQ(hit->first.input_rows[1].unit, "m");
  // Another spelling of the same inputs is another key.
  EXPECT_FALSE(last_answer_slot().lookup(R"(["absolute_magnitude",{"m":8.0,"d":"100 pc","A":1},null])").has_value());

  // An unsolved request empties the cell.
  const std::string needs = solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 6.5}})");
  EXPECT_NE(needs.find("\"NEEDS_INPUT\""), std::string::npos);
  EXPECT_TRUE(last_answer_slot().empty());
}

TEST_F(TextEntry, EachThreadHasItsOwnCell) {
  solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "100 pc"}})");
  ASSERT_FALSE(last_answer_slot().empty());
  bool other_empty = false, other_solved = false;
  // The calling thread's cell is already full, so an empty cell at the start of the new thread
  // proves that they are separate. Results go into plain bools, which are read only after join.
  std::thread([&] {
    other_empty = last_answer_slot().empty();
    solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": "100 pc"}})");
    other_solved = !last_answer_slot().empty();
  }).join();
  EXPECT_TRUE(other_empty);
  EXPECT_TRUE(other_solved);
}

TEST_F(TextEntry, InputsAsAnObjectOrAsPairsGiveTheSameAnswer) {
  // The object and the list of pairs must lead to identical text. A distance of 0 pc gets as far
  // as the solver, whose refusal comes back with the capability's name in front and a full stop
  // behind.
  const std::string as_object =
      solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": "6.5", "d": "0 pc"}})");
  const std::string as_pairs =
      solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": [["m", "6.5"], ["d", "0 pc"]]})");
  EXPECT_EQ(as_object, as_pairs);
  EXPECT_EQ(as_object,
            R"({"outcome":"INVALID_INPUT","message":"Absolute magnitude: the distance must be a positive number.",)"
            R"("value":null,"unit":null,"solved_for":"M","si":[["m",6.5],["d",0.0]]})");
  // The bare 5 becomes an entry with an empty name, so the refusal quotes '' and lists the inputs
  // that are accepted.
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": [5]})"),
            R"({"outcome":"INVALID_INPUT","message":"'' is not an input of absolute_magnitude. It takes: )"
            R"(m (apparent magnitude), d (distance (pc, ly, m ...)), A (interstellar extinction in magnitudes )"
            R"((default 0)).","value":null,"unit":null})");
}

TEST_F(TextEntry, MissingOrMistypedMembersTakeTheirDefaults) {
  // A missing key, a key that is not text and a request that is not an object all count as an
  // empty key, so the three answers are the same.
  EXPECT_EQ(solve_request_json(pack_, "{}"),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})");
  EXPECT_EQ(solve_request_json(pack_, R"({"key": 5, "inputs": "x"})"),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})");
  EXPECT_EQ(solve_request_json(pack_, "[]"),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability ''","value":null,"unit":null})");
  // A target given with a procedure changes nothing.
  EXPECT_EQ(solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": 1}, "target": "mu"})"),
            solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": 1}})"));
}

TEST_F(TextEntry, AFaultInsideTheSolverIsAnInternalError) {
  // The lambda has no return statement although it declares a result, so it depends on
  // internal_fault not returning. The fault must end up as an answer to the caller, and no answer
  // may be cached.
  pack_.native_solver = [](std::string_view, const InputMap&) -> NativeOutcome { internal_fault("broken"); };
  const std::string a = solve_request_json(pack_, R"({"key": "absolute_magnitude", "inputs": {"m": 8, "d": 1}})");
  EXPECT_NE(a.find("\"INTERNAL_ERROR\""), std::string::npos);
  EXPECT_TRUE(last_answer_slot().empty());
}

TEST(PublicEntry, LoadsAPackAndAnswersThroughTheTextEntry) {
  // A failed load gives a null pack and a reason; a successful one gives a pack and an empty
  // error.
  LoadedPack bad = load_model_pack_text(R"({"relations": []})");
  EXPECT_EQ(bad.pack, nullptr);
  EXPECT_EQ(bad.error, "no kinds");
  LoadedPack loaded = load_model_pack_text(testing::kTestPackJson);
  // ASSERT, because the pack is dereferenced below.
  ASSERT_NE(loaded.pack, nullptr) << loaded.error;
  EXPECT_EQ(loaded.error, "");
  // No solver in the slot: a complete request is an internal error, never a crash.
  EXPECT_EQ(solve_request_json(*loaded.pack, R"({"key": "absolute_magnitude", "inputs": {"m": 1, "d": "1 ly"}})"),
            R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a )"
            R"(property of your question. Please report it with the question.","value":null,"unit":null})");
  // This capability is solved although the solver slot is empty: 4 kg at 1 m/s gives 4 * 1 / 2 = 2
  // J.
  EXPECT_EQ(solve_request_json(*loaded.pack, R"({"key": "kinetic_energy", "inputs": {"m": "4 kg", "v": "1 m/s"}})"),
            R"({"outcome":"SOLVED","message":"","value":2.0,"unit":"J","solved_for":"E",)"
            R"("si":[["m",4.0],["v",1.0]],"values":[["E",2.0,"J"],["p",4.0,""]],"target":"E",)"
            R"("phrase":"kinetic energy","assumptions":["m > 0"],"name":"Kinetic energy","equation":"E = m v^2 / 2"})");
}

}  // namespace
}  // namespace zu
