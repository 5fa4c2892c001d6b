// Formula candidate readings: questions read against a pack's relations, its labels and terms,
// first as the facts a question states, then as readings of each relation, and end to end
// through the question entry and the relation road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ask/ask.h"
#include "ask/ask_read.h"
#include "runtime/num.h"
#include "zu/engine.h"

namespace zu {
namespace {

// ---------------------------------------------------------------------------------------------
// A mechanics pack: free fall with a default gravity that does not hold on the moon, uniformly
// accelerated motion (not in orbit) with an initial and a final speed, and weight, which assumes
// a body other than the Earth.

constexpr std::string_view kFall = R"({
  "key": "fall", "name": "Free fall", "equation": "h = g t^2 / 2", "lhs": "h", "order": ["h", "g", "t"],
  "examples": ["A stone falls 20 m: how long does it fall?"],
  "symbols": {
    "h": {"kind": "length", "sign": "nonnegative", "desc": "fall distance"},
    "g": {"kind": "acceleration", "sign": "positive", "desc": "gravitational acceleration",
          "default": {"value": 9.80665, "unit": "m/s^2", "assumption": "at sea level", "unless": ["non_earth"]}},
    "t": {"kind": "time", "role": "elapsed", "sign": "positive", "desc": "fall time"}},
  "dimensions_consistent": true,
  "forms": {
    "h": [{"form": {"*": [{"q": [1, 2]}, {"s": "g"}, {"^": [{"s": "t"}, {"n": 2}]}]}, "terms": [], "bounded_terms": []}],
    "g": [{"form": {"*": [{"n": 2}, {"s": "h"}, {"^": [{"s": "t"}, {"n": -2}]}]}, "terms": [], "bounded_terms": []}],
    "t": [{"form": {"^": [{"*": [{"n": 2}, {"s": "h"}, {"^": [{"s": "g"}, {"n": -1}]}]}, {"q": [1, 2]}]},
           "terms": [], "bounded_terms": []}]},
  "residual_terms": [{"s": "h"}, {"*": [{"q": [-1, 2]}, {"s": "g"}, {"^": [{"s": "t"}, {"n": 2}]}]}],
  "residual_bounded": []})";

// v and v0 share the speed kind and differ only in role, so a stated speed needs words around it
// to be placed, while a and t are each the only symbol of their kind. The expected inputs below
// follow the symbol order v, v0, a, t and not the order of the question: a question that states 3
// m/s first and 4 m/s second still gives v before v0. The "circular" tag under "excludes" is set
// by the phrase "orbit" in mechanics_pack.
constexpr std::string_view kKinematics = R"({
  "key": "kinematics", "name": "Uniformly accelerated motion", "equation": "v = v0 + a t", "lhs": "v",
  "examples": ["A cart starts from rest and accelerates: what is its final speed?",
               "A cart goes at 3 m/s and later at 4 m/s: what is its acceleration?"],
  "order": ["v", "v0", "a", "t"],
  "symbols": {
    "v": {"kind": "speed", "role": "final", "desc": "final speed"},
    "v0": {"kind": "speed", "role": "initial", "desc": "initial speed"},
    "a": {"kind": "acceleration", "desc": "acceleration"},
    "t": {"kind": "time", "role": "elapsed", "sign": "positive", "desc": "elapsed time"}},
  "excludes": ["circular"], "dimensions_consistent": true,
  "forms": {
    "v": [{"form": {"+": [{"s": "v0"}, {"*": [{"s": "a"}, {"s": "t"}]}]}, "terms": [], "bounded_terms": []}],
    "v0": [{"form": {"+": [{"s": "v"}, {"*": [{"n": -1}, {"s": "a"}, {"s": "t"}]}]}, "terms": [], "bounded_terms": []}],
    "a": [{"form": {"*": [{"+": [{"s": "v"}, {"*": [{"n": -1}, {"s": "v0"}]}]}, {"^": [{"s": "t"}, {"n": -1}]}]},
           "terms": [], "bounded_terms": []}],
    "t": [{"form": {"*": [{"+": [{"s": "v"}, {"*": [{"n": -1}, {"s": "v0"}]}]}, {"^": [{"s": "a"}, {"n": -1}]}]},
           "terms": [], "bounded_terms": []}]},
  "residual_terms": [{"s": "v"}, {"*": [{"n": -1}, {"s": "v0"}]}, {"*": [{"n": -1}, {"s": "a"}, {"s": "t"}]}],
  "residual_bounded": []})";

// Unlike g in free fall, this g has no default, so a weight reading that states only the mass
// needs g, on the moon or off it. The tests expect "requires" to act more softly than "excludes":
// when non_earth is not stated the relation is still read but carries a doubt, whereas an excluded
// tag removes the reading altogether.
constexpr std::string_view kWeight = R"({
  "key": "weight", "name": "Weight", "equation": "F = m g", "lhs": "F", "order": ["F", "m", "g"],
  "examples": ["A rock on the moon: what is its weight?"],
  "symbols": {
    "F": {"kind": "force", "desc": "weight"},
    "m": {"kind": "mass", "sign": "positive", "desc": "mass"},
    "g": {"kind": "acceleration", "sign": "positive", "desc": "gravitational acceleration"}},
  "requires": ["non_earth"], "dimensions_consistent": true,
  "forms": {
    "F": [{"form": {"*": [{"s": "m"}, {"s": "g"}]}, "terms": [], "bounded_terms": []}],
    "m": [{"form": {"*": [{"s": "F"}, {"^": [{"s": "g"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}],
    "g": [{"form": {"*": [{"s": "F"}, {"^": [{"s": "m"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}]},
  "residual_terms": [{"s": "F"}, {"*": [{"n": -1}, {"s": "m"}, {"s": "g"}]}], "residual_bounded": []})";

// A procedure that reads the same questions as free fall.
constexpr std::string_view kFallDistance = R"({
  "key": "fall_distance", "name": "Fall distance", "method": "d = g t^2 / 2", "primary": "d", "native": true,
  "topic": "falling", "keywords": ["drop", "stone"],
  "inputs": [{"symbol": "t", "kind": "time", "meaning": "fall time", "type": "number", "required": true, "choices": []}],
  "outputs": [{"symbol": "d", "kind": "length", "meaning": "fall distance", "expr": null}]})";

// Wraps the given relations and procedures in one shared set of kinds, labels and terms, so that a
// test can choose which capabilities compete for a question without changing the vocabulary. The
// parts are pasted in as text, so each must be a complete JSON object. Their order matters,
// because the expected scores further down depend on the place of a relation in the pack.
ModelPack mechanics_pack(const std::vector<std::string_view>& relations,
                         const std::vector<std::string_view>& procedures = {}) {
  // The text is empty only before the first part, which is how the opening bracket and the commas
  // are told apart: parts A and B become "[A", then "[A,B", then "[A,B]". With no parts the loop
  // writes nothing, so the empty list has to be returned whole, as a closing bracket alone would
  // not be JSON.
  auto joined = [](const std::vector<std::string_view>& parts) {
    std::string out;
    for (const std::string_view p : parts) {
      out += out.empty() ? "[" : ",";
      out += p;
    }
    return out.empty() ? std::string("[]") : out + "]";
  };
  // The tests lean on details of this vocabulary. "speed" and "velocity" have the same meaning,
  // while "far" and "how far" differ in role. The 7 among the unsupported phrases is no phrase,
  // yet the pack must still load. "ratio" is mapped to the tag "pure", which is also a default
  // role tag, so the case with a bare 0.5 shows that a number without a unit sets no tag even
  // then. Changing an entry here can change expected reasons, doubts and readings in several
  // tables.
  const std::string text = R"({"model": "mechanics", "version": "1",
    "kinds": {
      "length": {"dim": ["0", "1"], "unit": "m"},
      "area": {"dim": ["0", "2"], "unit": "m^2"},
      "time": {"dim": ["0", "0", "1"], "unit": "s"},
      "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
      "acceleration": {"dim": ["0", "1", "-2"], "unit": "m/s^2"},
      "mass": {"dim": ["1"], "unit": "kg"},
      "force": {"dim": ["1", "1", "-2"], "unit": "N"},
      "ratio": {"dim": [], "unit": "1"}},
    "labels": {
      "how far": ["length", "plain"], "far": ["length", "distance"], "distance": ["length", "plain"],
      "fall time": ["time", "elapsed"], "how long": ["time", "elapsed"],
      "speed": ["speed", "plain"], "velocity": ["speed", "plain"],
      "final speed": ["speed", "final"], "initial speed": ["speed", "initial"],
      "acceleration": ["acceleration", "plain"], "gravity": ["acceleration", "plain"],
      "weight": ["force", "plain"], "mass": ["mass", "plain"]},
    "terms": {
      "unsupported": ["air resistance", 7],
      "sign": ["decelerat", "slow"],
      "refine": ["relative to"],
      "context": [{"phrase": "on the moon", "tag": "non_earth"}, {"phrase": "orbit", "tag": "circular"}],
      "kind_tags": {"force": "forced", "area": "flat", "ratio": "pure"},
      "role_default_tags": ["forced", "flat", "pure"],
      "implied": [{"phrase": "from rest", "kind": "speed", "role": "initial", "value": 0, "unit": "m/s"}]},
    "relations": )" + joined(relations) +
                           R"(, "procedures": )" + joined(procedures) + "}";
  auto r = load_model_pack(text);
  // A gtest ASSERT cannot be used in a function that returns a value, so a failed load is recorded
  // here and the test goes on with an empty pack. Further failures in the same test then follow
  // from this one, so read this message first.
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r).value() : ModelPack{};
}

// The order fixes the hit scores that read_formulas hands out: fall is 1, kinematics is 2 and
// weight is 3. Put a new relation at the end, or the score test has to change with it.
ModelPack full_pack() { return mechanics_pack({kFall, kKinematics, kWeight}); }

// Every document of the index as a hit, scored by its place (1, 2, ...), so that a reading's
// score tells which hit it came from.
FormulaReadings read_formulas(const ModelPack& pack, std::string_view question) {
  const auto index = ask_index_for_model(pack);
  std::vector<ScoredDoc> hits;
  // Scores rise along the hits, so readings that come back with scores 1 and 2 have kept the order
  // of the hits; sorting by best score would turn them round. Small whole numbers are exact in a
  // float, so the scores can be compared for equality.
  for (size_t d = 0; d < index->docs.size(); ++d) hits.push_back({d, float(d + 1)});
  return read_formula_candidates(pack, *index, tokenize_question(question), hits);
}

// The pointer leads into the readings passed in, so the caller must keep them in a variable for as
// long as it uses the result. Null means that the relation gave no reading, which many cases
// expect.
const CandidateReading* reading_of(const FormulaReadings& f, std::string_view key) {
  for (const CandidateReading& r : f.readings)
    if (r.key == key) return &r;
  return nullptr;
}

// Keeps the order in which the reading holds its inputs, so comparing this text checks names,
// values and order at once. A stated value appears as the question wrote it, such as "3 m/s",
// while the 0 that the pack implies for "from rest" appears as "0.0 m/s".
std::string inputs_text(const CandidateReading& r) {
  JsonObject o;
  for (const NamedGiven& g : r.inputs) o.push_back({g.name, given_to_json(g.value)});
  return json_write(json_object(std::move(o)));
}

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Question facts

TEST(FormulaQuestionFacts, WordingThatNoReaderReadsBecomesAReason) {
  const ModelPack pack = full_pack();
  struct Case {
    const char* question;
    Texts reasons;
  };
  // Whole lists are compared, so number and order count as well as wording: two bracketed lists
  // must give the same reason twice. In the mixed case "slows" adds nothing, because the short
  // phrase "slow" has to be the entire word, while "decelerates" and "decelerating" both begin
  // with "decelerat" and still report it once.
  const Case cases[] = {
      {"With air resistance, what is the speed?", {"the wording 'air resistance' is not read by this reader"}},
      // A long one-word sign phrase also occurs as the start of a word; a short one must be the word.
      {"The car decelerates. What is the final speed?", {"the wording 'decelerat' is not read by this reader"}},
      {"It goes slow. What is the speed?", {"the wording 'slow' is not read by this reader"}},
      {"It goes slowly. What is the speed?", {}},
      {"What is the speed relative to the ground?", {"the wording 'relative to' is not read by this reader"}},
      {"What is the speed relative for the ground?", {}},
      // Unsupported first, then sign, then refinement; each phrase once.
      {"Relative to the air resistance it slows and decelerates, decelerating.",
       {"the wording 'air resistance' is not read by this reader", "the wording 'decelerat' is not read by this reader",
        "the wording 'relative to' is not read by this reader"}},
      {"What is the speed of [1, 2] and [3, 4]?", {"a list of values", "a list of values"}},
      // A force and an area set two tags that each decide a state; a pure number sets none.
      {"A 10 N push over 3 m^2: what is the weight?",
       {"the wording sets which state a stated quantity belongs to",
        "the wording sets which state a stated quantity belongs to"}},
      {"What is the speed at 0.5?", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_question_facts(pack, tokenize_question(c.question)).reasons, c.reasons) << c.question;
}

TEST(FormulaQuestionFacts, ContextPhrasesSetSituationTagsByWholeWords) {
  const ModelPack pack = full_pack();
  struct Case {
    const char* question;
    Texts tags;  // sorted
  };
  // A phrase has to appear in full and as whole words. "A moon rock" lacks "on the", so only
  // "orbit" counts there, and "orbital" merely begins with a phrase. In the last case the tag
  // "forced" comes from the kind of the stated 10 N and not from a context phrase, so both sources
  // end up in the same set.
  const Case cases[] = {
      {"On the moon, what is the speed?", {"non_earth"}},
      {"A moon rock in orbit: what is the speed?", {"circular"}},
      {"In an orbital path what is the speed?", {}},
      {"A 10 N push on the moon", {"forced", "non_earth"}},
  };
  for (const Case& c : cases) {
    const QuestionFacts f = read_question_facts(pack, tokenize_question(c.question));
    Texts tags(f.situation_tags.begin(), f.situation_tags.end());
    // Sorting keeps the comparison independent of the order in which the facts hold their tags, so
    // the expected lists must be written in sorted order too.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, c.tags) << c.question;
  }
}

TEST(FormulaQuestionFacts, StatedValuesKeepTheirUnitsAndSkipExponents) {
  const ModelPack pack = full_pack();
  const QuestionFacts f =
      read_question_facts(pack, tokenize_question("A cart at 3 m/s^2 for 10^3 s, and [1, 2]. What is the speed?"));
  // The entries are indexed below, so a wrong count has to stop the test here. Two values are
  // expected although the question holds five numbers: the exponent of 10^3 is skipped, and the 1
  // and 2 in brackets are reported as a list and not as values.
  ASSERT_EQ(f.stated_values.size(), 2u);
  EXPECT_EQ(f.stated_values[0].text, "3 m/s^2");
  EXPECT_EQ(f.stated_values[0].dims, pack.kinds.find("acceleration")->dim);
  // Backwards "at" is a stop word and "cart" yields its text and its one piece; forwards "for"
  // is a stop word and the number after it ends the context.
  ASSERT_EQ(f.stated_values[0].context.size(), 2u);
  EXPECT_EQ(f.stated_values[0].context[0].word, "cart");
  EXPECT_EQ(f.stated_values[0].context[1].word, "cart");
  EXPECT_EQ(f.stated_values[1].text, "10");
  // The unit after 10^3 does not reach the base: the value is the bare 10, without the "s", and so
  // has no dimensions.
  EXPECT_EQ(f.stated_values[1].dims, Dimensions{});
  EXPECT_EQ(f.reasons, Texts{"a list of values"});
}

TEST(FormulaQuestionFacts, TheLongestLabelAmongTheAskedWordsNamesTheAskedQuantity) {
  const ModelPack pack = full_pack();
  struct Case {
    const char* question;
    Texts asked_words;
    std::optional<AskedQuantity> asked;
    Texts unmatched;
  };
  // Unmatched words are the asked words that the chosen label leaves uncovered. In "final rocket
  // speed" the middle word breaks up "final speed", so only "speed" matches, the role becomes
  // plain, and "final" and "rocket" are both left over. In "speed velocity" the two labels agree,
  // but only the first covers its word, so "velocity" is still unmatched. The last question asks
  // for no quantity at all, so its lists stay empty.
  const Case cases[] = {
      // "how far" is longer than "far", which means another role.
      {"How far does the stone fall?", {"how", "far"}, AskedQuantity{"length", "plain"}, {}},
      {"What is the final speed?", {"final", "speed"}, AskedQuantity{"speed", "final"}, {}},
      // Two one-word phrases of one meaning agree; of different meanings they leave it undecided.
      {"What is the speed velocity?", {"speed", "velocity"}, AskedQuantity{"speed", "plain"}, {"velocity"}},
      {"What is the mass weight?", {"mass", "weight"}, std::nullopt, {"weight"}},
      {"What is the final rocket speed?", {"final", "rocket", "speed"}, AskedQuantity{"speed", "plain"},
       {"final", "rocket"}},
      {"What is the colour?", {"colour"}, std::nullopt, {"colour"}},
      {"Is the stone fast?", {}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const QuestionFacts f = read_question_facts(pack, tokenize_question(c.question));
    EXPECT_EQ(f.asked_words, c.asked_words) << c.question;
    EXPECT_EQ(f.asked_quantity, c.asked) << c.question;
    EXPECT_EQ(f.unmatched_asked_words, c.unmatched) << c.question;
  }
}

TEST(FormulaCandidates, WithoutAnAskedQuantityNoRelationReadsTheQuestion) {
  const ModelPack pack = full_pack();
  // The two questions fail in different ways, one with a word that is no label and one with two
  // labels of different meaning, yet both give the same single reason. The stated 3 m/s does not
  // help: the kind of a given value is not taken as the quantity asked for.
  for (const char* q : {"What is the colour of 3 m/s?", "What is the mass weight?"}) {
    const FormulaReadings f = read_formulas(pack, q);
    EXPECT_TRUE(f.readings.empty()) << q;
    EXPECT_EQ(f.reasons, Texts{"the asked quantity is not named"}) << q;
  }
}

// ---------------------------------------------------------------------------------------------
// Relation readings

TEST(RelationCandidate, ReadsTargetInputsNeedsAndDoubts) {
  const ModelPack pack = full_pack();
  struct Case {
    const char* question;
    const char* key;
    bool read;
    const char* target;
    const char* inputs;
    Texts needs;
    Texts doubts;
  };
  // The rows separate three outcomes. A stated value that cannot be placed, an excluded situation
  // or an undecided target gives no reading. A symbol other than the target with neither a value
  // nor a valid default goes into the needs: with 2 m/s^2 and 5 s given for v, v0 is left over.
  // Wording that is not understood, or a missing required situation, leaves the reading in place
  // and adds a doubt. On the moon the default of g is withdrawn, so g moves into the needs.
  const Case cases[] = {
      // The only acceleration and the only time take the values even where no word around them fits.
      {"A cart accelerates at 2 m/s^2 for 5 s. What is the final speed?", "kinematics", true, "v",
       R"({"a":"2 m/s^2","t":"5 s"})", {"v0"}, {}},
      {"A cart starts from rest and accelerates at 2 m/s^2 for 5 s. What is the final speed?", "kinematics", true, "v",
       R"({"v0":"0.0 m/s","a":"2 m/s^2","t":"5 s"})", {}, {}},
      // A stated initial speed stays; the implied one finds no free symbol.
      {"From rest at an initial speed of 3 m/s it accelerates at 2 m/s^2 for 5 s. What is the final speed?",
       "kinematics", true, "v", R"({"v0":"3 m/s","a":"2 m/s^2","t":"5 s"})", {}, {}},
      // The words before two speeds tell which is which.
      {"A cart has an initial speed of 3 m/s, and later a final speed of 4 m/s, after 2 s. What is the acceleration?",
       "kinematics", true, "a", R"({"v":"4 m/s","v0":"3 m/s","t":"2 s"})", {}, {}},
      // Two speeds that no word tells apart are placed nowhere.
      {"A cart goes 3 m/s then 4 m/s. What is the acceleration?", "kinematics", false, "", "", {}, {}},
      // A mass fits no symbol of the motion.
      {"A 2 kg cart accelerates for 5 s. What is the final speed?", "kinematics", false, "", "", {}, {}},
      // A plain asked speed fits the initial and the final speed equally.
      {"A cart accelerates at 2 m/s^2 for 5 s. What is the speed?", "kinematics", false, "", "", {}, {}},
      // The motion does not hold in orbit.
      {"In orbit a cart accelerates at 2 m/s^2 for 5 s. What is the final speed?", "kinematics", false, "", "", {},
       {}},
      // Gravity has a default on Earth only.
      {"A stone falls for 3 s. What is the fall distance?", "fall", true, "h", R"({"t":"3 s"})", {}, {}},
      {"On the moon a stone falls for 3 s. What is the fall distance?", "fall", true, "h", R"({"t":"3 s"})", {"g"},
       {}},
      // A mark right after a value doubts or cuts it; one that ends a sentence asks.
      {"A stone falls for 3 s!, what is the fall distance?", "fall", true, "h", R"({"t":"3 s"})", {},
       {"'!' is not read: no value or word of this capability takes it"}},
      {"A stone falls for 3 s? What is the fall distance?", "fall", true, "h", R"({"t":"3 s"})", {}, {}},
      // The role of the target covers "elapsed".
      {"A stone falls 20 m. What is the elapsed fall time?", "fall", true, "t", R"({"h":"20 m"})", {}, {}},
      // Weight assumes another body than the Earth.
      {"A 2 kg rock: what is the weight?", "weight", true, "F", R"({"m":"2 kg"})", {"g"},
       {"the situation 'non earth' is not stated"}},
      {"On the moon, a 2 kg rock: what is the weight?", "weight", true, "F", R"({"m":"2 kg"})", {"g"}, {}},
      // Asked words the target does not cover are doubts, unless they name no quantity.
      {"A cart accelerates at 2 m/s^2 for 5 s. What is the final rocket speed?", "kinematics", true, "v",
       R"({"a":"2 m/s^2","t":"5 s"})", {"v0"}, {"the asked 'rocket' is not part of final speed"}},
      {"A cart accelerates at 2 m/s^2 for 5 s. What is the final speed data?", "kinematics", true, "v",
       R"({"a":"2 m/s^2","t":"5 s"})", {"v0"}, {}},
      // Reasons of the question come after the situation doubts.
      {"With air resistance a 2 kg rock: what is the weight?", "weight", true, "F", R"({"m":"2 kg"})", {"g"},
       {"the situation 'non earth' is not stated", "the wording 'air resistance' is not read by this reader"}},
  };
  for (const Case& c : cases) {
    const FormulaReadings f = read_formulas(pack, c.question);
    const CandidateReading* r = reading_of(f, c.key);
    // This checks both directions, so a relation that reads a question it should leave alone fails
    // as well. A mismatch ends the whole test, and the cases after it do not run.
    ASSERT_EQ(r != nullptr, c.read) << c.question;
    // Rows without a reading end here, so the empty target, inputs and lists in them are only
    // fillers and are not compared.
    if (r == nullptr) continue;
    EXPECT_EQ(r->target, std::optional<std::string>(c.target)) << c.question;
    EXPECT_EQ(inputs_text(*r), c.inputs) << c.question;
    EXPECT_EQ(r->needs, c.needs) << c.question;
    EXPECT_EQ(r->doubts, c.doubts) << c.question;
    EXPECT_EQ(r->unread, 0u);
    EXPECT_EQ(r->reading_score, 0.0f);
  }
}

TEST(RelationCandidate, CarriesTheScoreOfItsHitInHitOrder) {
  const ModelPack pack = full_pack();
  // The question states no value, so only the target decides. Free fall and the motion each have
  // an elapsed time, while weight, the third relation, has no time symbol and drops out.
  const FormulaReadings f = read_formulas(pack, "What is the elapsed fall time?");
  // Relations are the first documents of the index, in pack order; both elapsed times fit.
  ASSERT_EQ(f.readings.size(), 2u);
  EXPECT_EQ(f.readings[0].key, "fall");
  EXPECT_EQ(f.readings[0].score, 1.0f);
  EXPECT_EQ(f.readings[1].key, "kinematics");
  EXPECT_EQ(f.readings[1].score, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// End to end

JsonValue ask_in(const ModelPack& pack, std::string_view question) {
  auto v = json_read(answer_question(pack, question));
  EXPECT_TRUE(v.ok()) << question;
  return v.ok() ? std::move(v).value() : JsonValue{};
}

// A string member is written with its JSON quotes, so expected texts must include them. The marker
// for a missing member has no quotes and so differs from every JSON value, including a member that
// is present but null.
std::string member_text(const JsonValue& v, std::string_view key) {
  const JsonValue* m = v.find(key);
  return m == nullptr ? "<absent>" : json_write(*m);
}

// The text as a JSON string (the texts here need no escapes).
std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

// A missing answer, a missing value or one that is not a number becomes NaN. No difference from
// NaN lies within a tolerance, so EXPECT_NEAR then fails without a separate check.
double answer_value(const JsonValue& a) {
  const JsonValue* answer = a.find("answer");
  const JsonValue* value = answer == nullptr ? nullptr : answer->find("value");
  if (value == nullptr || !value->is_number()) return std::nan("");
  return read_float_strict(value->number_text()).value_or(std::nan(""));
}

TEST(FormulaQuestions, ACompleteFormulaReadingIsSolvedThroughTheRelationRoad) {
  const ModelPack pack = full_pack();
  struct Case {
    const char* question;
    const char* key;
    const char* inputs;
    const char* target;
    const char* message;
    double value;
  };
  const Case cases[] = {
      // h = g t^2 / 2 with the default gravity: 9.80665 * 9 / 2.
      {"A stone falls for 3 s. What is the fall distance?", "fall", R"({"t":"3 s"})", "h", "Free fall.", 44.129925},
      // v = v0 + a t from rest: 0 + 2 * 5.
      {"A cart starts from rest and accelerates at 2 m/s^2 for 5 s. What is the final speed?", "kinematics",
       R"({"v0":"0.0 m/s","a":"2 m/s^2","t":"5 s"})", "v", "Uniformly accelerated motion.", 10.0},
      // a = (v - v0) / t = (4 - 3) / 2.
      {"A cart has an initial speed of 3 m/s, and later a final speed of 4 m/s, after 2 s. What is the acceleration?",
       "kinematics", R"({"v":"4 m/s","v0":"3 m/s","t":"2 s"})", "a", "Uniformly accelerated motion.", 0.5},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask_in(pack, c.question);
    EXPECT_EQ(member_text(a, "capability"), quoted(c.key)) << c.question;
    EXPECT_EQ(member_text(a, "kind"), "\"formula\"") << c.question;
    EXPECT_EQ(member_text(a, "inputs"), c.inputs) << c.question;
    EXPECT_EQ(member_text(a, "target"), quoted(c.target)) << c.question;
    // The request is put together from the same expected parts and compared as text, so the member
    // order key, inputs, target and the absence of spaces are part of what is checked.
    std::string request = R"({"key":)";
    request += quoted(c.key);
    request += R"(,"inputs":)";
    request += c.inputs;
    request += R"(,"target":)";
    request += quoted(c.target);
    request += "}";
    EXPECT_EQ(member_text(a, "request"), request) << c.question;
    EXPECT_EQ(member_text(a, "reading"), "\"reader\"") << c.question;
    EXPECT_EQ(member_text(a, "alternatives"), "<absent>") << c.question;
    EXPECT_EQ(member_text(a, "outcome"), "\"SOLVED\"") << c.question << " " << member_text(a, "message");
    EXPECT_EQ(member_text(a, "message"), quoted(c.message)) << c.question;
    // The tolerance is relative, about 4.4e-11 for 44.129925 and 5e-13 for 0.5. It would shrink to
    // zero for an expected value of 0, so such a case would have to match exactly.
    EXPECT_NEAR(answer_value(a), c.value, 1e-12 * c.value) << c.question;
    const JsonValue* answer = a.find("answer");
    // The next check dereferences the pointer, so the test has to stop here if there is no answer.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(member_text(*answer, "solved_for"), quoted(c.target)) << c.question;
  }
}

TEST(FormulaQuestions, ACompleteFormulaReadingDropsEveryProcedureReading) {
  const ModelPack pack = mechanics_pack({kFall, kKinematics, kWeight}, {kFallDistance});
  const std::string question = "A stone falls for 3 s. What is the fall distance?";
  // The procedure alone reads the question completely too.
  const auto index = ask_index_for_model(pack);
  // Without this check the test could pass for the wrong reason: a procedure that did not read the
  // question would also be missing from the alternatives.
  ASSERT_TRUE(read_procedure_candidate(pack, *index, pack.procedures[0], tokenize_question(question)).complete());

  const JsonValue a = ask_in(pack, question);
  // The procedure states the same formula for the same distance, so the value below cannot tell
  // which of the two answered. The capability does.
  EXPECT_EQ(member_text(a, "capability"), "\"fall\"");
  EXPECT_EQ(member_text(a, "alternatives"), "<absent>");
  EXPECT_EQ(member_text(a, "outcome"), "\"SOLVED\"");
  EXPECT_NEAR(answer_value(a), 44.129925, 1e-12 * 44.129925);
}

TEST(FormulaQuestions, AnIncompleteFormulaReadingAsksForWhatItNeeds) {
  const JsonValue a = ask_in(full_pack(), "A cart accelerates at 2 m/s^2 for 5 s. What is the final speed?");
  EXPECT_EQ(member_text(a, "capability"), "\"kinematics\"");
  // The request is still given when something is missing. It holds what was read, here a and t
  // with the target v, and simply leaves out v0, which is listed under the needs instead.
  EXPECT_EQ(member_text(a, "request"),
            R"({"key":"kinematics","inputs":{"a":"2 m/s^2","t":"5 s"},"target":"v"})");
  EXPECT_EQ(member_text(a, "outcome"), "\"NEEDS_INPUT\"");
  EXPECT_EQ(member_text(a, "needs"), R"(["v0"])");
  EXPECT_EQ(member_text(a, "message"),
            "\"This looks like Uniformly accelerated motion, but the question could not be read completely (it "
            "needs: v0). Check the inputs and solve it from the form.\"");
  EXPECT_EQ(member_text(a, "answer"), "<absent>");
}

TEST(FormulaQuestions, QuestionReasonsExplainThatNoCapabilityReadsTheQuestion) {
  const JsonValue a = ask_in(full_pack(), "What does uniformly accelerated motion give relative to the ground?");
  EXPECT_EQ(member_text(a, "outcome"), "\"OUT_OF_SCOPE\"");
  EXPECT_EQ(member_text(a, "message"),
            "\"No capability of this model reads this question (the wording 'relative to' is not read by this "
            "reader; the asked quantity is not named). Search the capabilities, or use a documented example.\"");
  // The question uses the name of this relation, so it is offered as a suggestion with just its
  // key and name, although it was not read. That is why no "reading" member is expected below.
  EXPECT_EQ(member_text(a, "alternatives"), R"([{"capability":"kinematics","name":"Uniformly accelerated motion"}])");
  EXPECT_EQ(member_text(a, "reading"), "<absent>");
}

TEST(FormulaQuestions, WordingReasonsMakeProcedureReadingsDoubtful) {
  // No relation of this pack reads a fall; the procedure does, but not the air resistance.
  const JsonValue a = ask_in(mechanics_pack({kKinematics}, {kFallDistance}),
                          "A stone falls for 3 s with air resistance. What is the fall distance?");
  EXPECT_EQ(member_text(a, "capability"), "\"fall_distance\"");
  // The same fall without the air resistance is read completely by this procedure in the test
  // above that checks it alone. The unread wording is what keeps it from being solved here, even
  // though the fall time is given.
  EXPECT_EQ(member_text(a, "outcome"), "\"NEEDS_INPUT\"");
  const std::string message = member_text(a, "message");
  // Only the end of the message is compared, so its opening words can change without breaking this
  // test, but the reason must come last inside the brackets.
  EXPECT_TRUE(message.ends_with("the wording 'air resistance' is not read by this reader). Check the inputs and "
                                "solve it from the form.\""))
      << message;
}

}  // namespace
}  // namespace zu
