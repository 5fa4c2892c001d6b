#include "ask/ask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "ask/ask_read.h"
#include "ask_test_support.h"
#include "zu/engine.h"

namespace zu {
namespace {

using namespace ask_test;

// ---------------------------------------------------------------------------------------------
// Phrase and word helpers

TEST(QuestionWords, CutsAtHyphensAndDropsApostrophes) {
  EXPECT_EQ(question_words(tokens_of("Don't ignore drag")), (std::vector<std::string>{"dont", "ignore", "drag"}));
  EXPECT_EQ(question_words(tokens_of("the counter-clockwise angle, 5 m")),
            (std::vector<std::string>{"the", "counter", "clockwise", "angle", "m"}));
}

TEST(TargetPhrase, ReadsThePhraseAndItsQualifier) {
  struct Case {
    const char* text;
    size_t start;
    std::vector<std::string> words;
    std::vector<std::string> qualifier;
  };
  const Case cases[] = {
      // Fillers before the first word are skipped; "of" is then the first phrase word.
      {"Compute the value of the flux", 1, {"of", "the", "flux"}, {}},
      {"Compute the flux of the star", 1, {"flux"}, {"star"}},
      {"Find the mass of the star of the cluster", 1, {"mass"}, {"star", "cluster"}},
      {"Find 2 masses", 1, {"masses"}, {}},
      {"Find [1, 2] masses", 1, {}, {}},
      {"Find # masses", 1, {}, {}},
      {"a b c d e f g h i of j", 0, {"b", "c", "d", "e", "f", "g", "h", "i"}, {"j"}},
      {"b c d e f g h i j of k", 0, {"b", "c", "d", "e", "f", "g", "h", "i"}, {}},
      {"b c d e f g h i of k", 0, {"b", "c", "d", "e", "f", "g", "h", "i"}, {"k"}},
      {"flux of a b c d e f g", 0, {"flux"}, {"b", "c", "d", "e", "f", "g"}},
  };
  for (const Case& c : cases) {
    const auto t = tokens_of(c.text);
    const TargetPhrase p = target_phrase(t, c.start, t.size());
    EXPECT_EQ(p.words, c.words) << c.text;
    EXPECT_EQ(p.qualifier, c.qualifier) << c.text;
  }
  const auto t = tokens_of("the flux");
  EXPECT_TRUE(target_phrase(t, 2, 1).words.empty());
  EXPECT_TRUE(target_phrase(t, 1, 1).words.empty());
}

TEST(RequestSpan, RunsFromTheLastRequestVerbToTheSentenceEnd) {
  const auto flux = tokens_of("What is the flux? Then rest.");
  const Span s = request_span(flux);
  EXPECT_EQ(s.start, 0u);
  EXPECT_EQ(s.end, 4u);
  EXPECT_EQ(asked_phrase_words(flux), (std::vector<std::string>{"flux"}));
  EXPECT_EQ(asked_phrase_words(tokens_of("Find the mass and compute the radius")),
            (std::vector<std::string>{"radius"}));
  // Without a request verb a question that opens like a yes/no question asks for nothing.
  EXPECT_TRUE(asked_phrase_words(tokens_of("Is the star hot?")).empty());
  EXPECT_TRUE(asked_phrase_words(tokens_of("Two stars of mass 2 kg")).empty());
  EXPECT_EQ(asked_phrase_words(tokens_of("Absolute magnitude: m = 1")),
            (std::vector<std::string>{"absolute", "magnitude"}));
  const Span empty = request_span(std::vector<Token>{});
  EXPECT_EQ(empty.start, 0u);
  EXPECT_EQ(empty.end, 0u);
}

TEST(ValueContextWords, WeighsNearWordsMoreAndStopsAtClauseEnds) {
  // Backwards: the first two words weigh 1.0, each plain word yielding itself twice.
  const auto t = tokens_of("angular size 5 arcsec");
  const std::vector<ContextWord> c = value_context_words(t, 2, 1);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].word, "size");
  EXPECT_EQ(c[2].word, "angular");
  for (const ContextWord& w : c) EXPECT_EQ(w.weight, 1.0f);

  // Third word on at 0.8 backwards; forwards 1.5 then 0.5; commas and "and" end both walks.
  const auto u = tokens_of("x, mean solar angular size 5 deg big star bright red, more");
  const std::vector<ContextWord> d = value_context_words(u, 6, 1);
  std::vector<std::pair<std::string, float>> got;
  for (size_t i = 0; i < d.size(); i += 2) got.emplace_back(d[i].word, d[i].weight);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{
                     {"size", 1.0f}, {"angular", 1.0f}, {"solar", 0.8f}, {"mean", 0.8f}, {"big", 1.5f},
                     {"star", 0.5f}, {"bright", 0.5f}}));
  EXPECT_TRUE(value_context_words(tokens_of("5 kg"), 0, 1).empty());
  EXPECT_TRUE(value_context_words(tokens_of("mass and 5, big"), 2, 0).empty());
}

TEST(ContextScore, CountsEachWordOnceWithItsWeightRaisedToAHalf) {
  const auto t = tokens_of("angular size 5");
  const std::vector<ContextWord> c = value_context_words(t, 2, 0);
  const TermWeights weights{{"size", 0.2f}, {"angular", 3.0f}};
  EXPECT_EQ(context_score(c, word_set({"size"}), weights), 0.5f);
  EXPECT_EQ(context_score(c, word_set({"size", "angular"}), weights), 3.5f);
  EXPECT_EQ(context_score(c, word_set({"size"}), {}), 1.0f);
  EXPECT_EQ(context_score({}, word_set({"size"}), weights), 0.0f);
  EXPECT_EQ(context_score(c, StringSet{}, weights), 0.0f);
}

TEST(AssignByScore, PairsGreedilyAndRefusesCloseCalls) {
  using Rows = std::vector<std::vector<float>>;
  using Pairs = std::vector<std::pair<size_t, size_t>>;
  // 0.8 x 1.25 = 1.0 > 0.9: the row is blocked.
  Assignment a = assign_by_score(Rows{{0.9f, 0.8f}}, 1.25f);
  EXPECT_TRUE(a.pairs.empty());
  EXPECT_EQ(a.open_rows, (std::vector<size_t>{0}));
  EXPECT_EQ(a.open_columns, (std::vector<size_t>{0, 1}));
  // The column runner-up blocks column 0; nothing positive is left.
  a = assign_by_score(Rows{{0.9f, 0.0f}, {0.8f, 0.0f}}, 1.25f);
  EXPECT_TRUE(a.pairs.empty());
  EXPECT_EQ(a.open_rows, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(a.open_columns, (std::vector<size_t>{0, 1}));
  // Clear winners pair, best cell first; a zero score is never paired.
  a = assign_by_score(Rows{{1.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, 1.5f);
  EXPECT_EQ(a.pairs, (Pairs{{1, 1}, {0, 0}}));
  EXPECT_EQ(a.open_rows, (std::vector<size_t>{2}));
  EXPECT_EQ(a.open_columns, (std::vector<size_t>{2}));
  // Ties go to the earliest cell; a NaN is never chosen.
  a = assign_by_score(Rows{{std::nanf(""), 2.0f}, {0.0f, 2.0f}}, 1.0f);
  EXPECT_EQ(a.pairs, (Pairs{{0, 1}}));
  EXPECT_TRUE(assign_by_score(Rows{}, 1.5f).pairs.empty());
}

TEST(ChoiceWords, ReadsHyphensAndUnderscoresAsSpaces) {
  EXPECT_EQ(choice_words("Low-mass"), (std::vector<std::string>{"low", "mass"}));
  EXPECT_EQ(choice_words("main_sequence star"), (std::vector<std::string>{"main", "sequence", "star"}));
}

// ---------------------------------------------------------------------------------------------
// Asked output

Procedure procedure_with_outputs(std::string name, std::string primary,
                                 std::vector<std::pair<std::string, std::string>> outputs) {
  Procedure p;
  p.key = "p";
  p.name = std::move(name);
  p.primary = std::move(primary);
  for (auto& [symbol, meaning] : outputs) {
    OutputSpec o;
    o.symbol = symbol;
    o.meaning = meaning;
    p.outputs.push_back(std::move(o));
  }
  return p;
}

TEST(AskedOutput, ChoosesTheOutputTheQuestionNames) {
  struct Case {
    const char* what;
    Procedure proc;
    const char* question;
    const char* expected;  // "" for nothing
  };
  const Case cases[] = {
      {"a one-letter head is a head", procedure_with_outputs("Gas", "P", {{"P", "pressure"}, {"T", "temperature"}}),
       "What is T?", "T"},
      {"the output whose words hold the most asked terms",
       procedure_with_outputs("Speeds", "vp", {{"vp", "speed at periapsis"}, {"va", "speed at apoapsis"}}),
       "Find the apoapsis speed", "va"},
      {"equal scores give nothing",
       procedure_with_outputs("Magnitudes", "M", {{"M", "absolute magnitude"}, {"m", "apparent magnitude"}}),
       "What is the magnitude?", ""},
      {"the name ends in the head: the primary",
       procedure_with_outputs("Absolute magnitude", "M", {{"mu", "distance modulus"}, {"M", "brightness at ten pc"}}),
       "What is the magnitude?", "M"},
      {"the name ends in the head, no primary among several outputs",
       procedure_with_outputs("Absolute magnitude", "Q", {{"mu", "distance modulus"}, {"M", "brightness"}}),
       "What is the magnitude?", ""},
      {"no head: the request words decide",
       procedure_with_outputs("Motion", "A",
                              {{"A", "mass and speed product"}, {"B", "mass only"}, {"C", "nothing here"}}),
       "What is x y for the mass and speed?", "A"},
      {"request words tie at the top",
       procedure_with_outputs("Motion", "A", {{"A", "mass product"}, {"B", "speed sum"}, {"C", "nothing here"}}),
       "What is x y for the mass and speed?", ""},
      {"one output sharing no request word", procedure_with_outputs("Motion", "A", {{"A", "charge"}}),
       "What is x y for the mass?", ""},
      {"only stop words are asked", procedure_with_outputs("Motion", "A", {{"A", "result"}}), "Compute the result",
       ""},
      {"no outputs", procedure_with_outputs("Motion", "A", {}), "What is the mass?", ""},
      {"one quantity in two units: the primary",
       procedure_with_outputs("Alfven speed", "v_A", {{"v_A", "Alfven speed"}, {"v_A_km_s", "Alfven speed in km/s"}}),
       "What is the Alfven speed?", "v_A"},
      {"one quantity in two units, the other unit declared first: still the primary",
       procedure_with_outputs("Speed", "v", {{"v_km_s", "orbital speed in km/s"}, {"v", "orbital speed"}}),
       "What is the orbital speed?", "v"},
      {"one quantity in two units, no primary among them: the first declared",
       procedure_with_outputs("Speed", "P", {{"v_km_s", "orbital speed in km/s"}, {"v", "orbital speed"},
                                             {"P", "period"}}),
       "What is the orbital speed?", "v_km_s"},
      {"two meanings that differ only in their unit",
       procedure_with_outputs("Separation", "sep_arcsec",
                              {{"sep_deg", "separation in degrees"}, {"sep_arcsec", "separation in arcseconds"}}),
       "What is the angular separation?", "sep_arcsec"},
      {"the one output in a unit the question says",
       procedure_with_outputs("Separation", "sep_deg",
                              {{"sep_deg", "separation in degrees"}, {"sep_arcsec", "separation in arcseconds"}}),
       "What is the angular separation in arcseconds?", "sep_arcsec"},
      {"a quantity the question does not say in full gives way",
       procedure_with_outputs("Plasma", "omega_p", {{"omega_p", "plasma angular frequency"}, {"f_p", "plasma frequency"}}),
       "What is the plasma frequency?", "f_p"},
      {"what is left is one quantity in two units",
       procedure_with_outputs("Age", "age_Gyr",
                              {{"age", "age at redshift z"}, {"age_Gyr", "age at redshift z in Gyr"},
                               {"age_now_Gyr", "present age in Gyr"}}),
       "What is the age at redshift z = 2?", "age_Gyr"},
      {"two quantities said in full still tie",
       procedure_with_outputs("Motion", "A", {{"A", "mass product"}, {"B", "speed product"}}),
       "What is x y for the mass product and the speed product?", ""},
      {"a meaning that goes on otherwise than with \" in\" still ties",
       procedure_with_outputs("Speeds", "v1", {{"v1", "speed of the body"}, {"v2", "speed of the body, in km/s"}}),
       "What is the speed?", ""},
      {"one quantity in two units on the request road",
       procedure_with_outputs("Motion", "A", {{"A", "mass product"}, {"A_g", "mass product in grams"}}),
       "What is x y for the mass?", "A"},
      // The head never names an output by a word of its qualifier.
      {"the name ends in the head that another output's qualifier holds: the primary",
       procedure_with_outputs("Departure burn", "dv",
                              {{"dv", "departure delta-v"}, {"v", "speed needed after the burn"}}),
       "What is the departure burn?", "dv"},
      {"a word of an output's qualifier names no output",
       procedure_with_outputs("Orbit change", "dv", {{"dv", "departure delta-v"}, {"v", "speed needed after the burn"}}),
       "What is the burn?", ""},
      {"a head in an output's name before its qualifier names it",
       procedure_with_outputs("Telescopes", "r",
                              {{"r", "light-gathering ratio (D1/D2)^2"}, {"g", "gain in limiting magnitude"}}),
       "What is the light gathering?", "r"},
      {"a head an output's name and another's qualifier hold names neither",
       procedure_with_outputs("Debye number", "N", {{"N", "particles per Debye sphere"}, {"L", "Debye length"}}),
       "What is the Debye number?", ""},
      // The words after the head are compared with the output it names.
      {"a word after the head that tells another output apart asks for it",
       procedure_with_outputs("Speeds", "vp", {{"vp", "speed at periapsis"}, {"va", "speed at apoapsis"}}),
       "What is the speed at apoapsis?", "va"},
      {"a word after the head that fits no output the head names",
       procedure_with_outputs("Rising and setting", "H", {{"H", "hour angle at setting"}, {"A", "azimuth of rising"}}),
       "What is the hour angle at rising?", ""},
      {"the capability's name said whole after the head fits every output",
       procedure_with_outputs("Hohmann transfer", "dv", {{"dv", "total delta-v"}, {"t", "transfer time"}}),
       "What is the total delta-v of a Hohmann transfer?", "dv"},
      // Of outputs a head names alike, the one whose own words are said.
      {"a word of the present says present",
       procedure_with_outputs("Age", "age_Gyr",
                              {{"age", "age at redshift z"}, {"age_Gyr", "age at redshift z in Gyr"},
                               {"age_now_Gyr", "present age in Gyr"}}),
       "What is the age now?", "age_now_Gyr"},
      {"the sentence that asks says the other's word",
       procedure_with_outputs("Age", "age_Gyr",
                              {{"age", "age at redshift z"}, {"age_Gyr", "age at redshift z in Gyr"},
                               {"age_now_Gyr", "present age in Gyr"}}),
       "What is the age for z = 2?", "age_Gyr"},
      {"neither said: named alike",
       procedure_with_outputs("Age", "age_Gyr",
                              {{"age", "age at redshift z"}, {"age_Gyr", "age at redshift z in Gyr"},
                               {"age_now_Gyr", "present age in Gyr"}}),
       "What is the age?", ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = asked_output(c.proc, tokens_of(c.question));
    EXPECT_EQ(got.value_or(""), c.expected) << c.what;
  }
}

TEST(AskedOutput, AUnitAskedForChoosesTheOutputGivenInIt) {
  Procedure size = procedure_with_outputs(
      "Linear size", "D",
      {{"D", "diameter"}, {"D_km", "diameter in kilometres"}, {"D_au", "diameter in astronomical units"}});
  size.outputs[1].unit = "km";
  size.outputs[2].unit = "au";
  struct Case {
    const char* question;
    const char* expected;
  };
  const Case cases[] = {
      {"What is the diameter in km?", "D_km"},
      {"What is the diameter in au for theta = 1 deg?", "D_au"},
      {"What is the diameter in kilometres?", "D_km"},
      // A unit no tied output is given in, or a word after "in" that is no unit, chooses nothing.
      {"What is the diameter in pc?", "D"},
      {"What is the diameter in a circular orbit?", "D"},
      {"What is the diameter? in km", "D_km"},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_output(size, tokens_of(c.question)).value_or(""), c.expected) << c.question;

  // A result named by the capability's own name is read in the unit asked, when that unit gives
  // its primary quantity; another quantity given in that unit is not what is asked.
  EXPECT_EQ(asked_output(size, tokens_of("What is the linear size in au?")).value_or(""), "D_au");
  Procedure clock = procedure_with_outputs("Cosmic clock", "z", {{"z", "redshift"}, {"age_Gyr", "present age in Gyr"}});
  clock.outputs[1].unit = "Gyr";
  EXPECT_EQ(asked_output(clock, tokens_of("What is the cosmic clock in Gyr?")).value_or(""), "z");

  // The unit asked for is a word of the capability whose result is given in it.
  const ModelPack pack = make_pack(R"json([
    {"key": "size", "name": "Linear size", "primary": "D",
     "inputs": [{"symbol": "theta", "kind": "angle", "meaning": "angular diameter"},
                {"symbol": "d", "kind": "length", "meaning": "distance"}],
     "outputs": [{"symbol": "D", "kind": "length", "meaning": "diameter"},
                 {"symbol": "D_km", "kind": "number", "meaning": "diameter in kilometres", "unit": "km"},
                 {"symbol": "v_km_s", "kind": "number", "meaning": "speed in km/s", "unit": "km/s"}]}])json");
  const CandidateReading in_km = read_as(pack, "size", "What is the diameter in km? theta = 1 deg, d = 3 m");
  EXPECT_EQ(in_km.target.value_or(""), "D_km");
  EXPECT_TRUE(in_km.complete()) << doubts_text(in_km);
  // A title that names the capability asks for its result, in the unit it says.
  const CandidateReading titled = read_as(pack, "size", "Linear size in km: theta = 1 deg, d = 3 m");
  EXPECT_EQ(titled.target.value_or(""), "D_km");
  EXPECT_TRUE(titled.complete()) << doubts_text(titled);
  EXPECT_EQ(read_as(pack, "size", "Linear size: theta = 1 deg, d = 3 m").target.value_or(""), "D");
  // Written apart from the values, or right after a value with its own unit, a unit an output is
  // given in asks for that output; after a number without one it is the number's.
  for (const char* q : {"Linear size: theta = 1 deg, d = 3 m, in km", "Linear size: theta = 1 deg, d = 3 m in km"}) {
    const CandidateReading asked = read_as(pack, "size", q);
    EXPECT_EQ(asked.target.value_or(""), "D_km") << q;
    EXPECT_TRUE(asked.complete()) << q << ": " << doubts_text(asked);
  }
  const CandidateReading number_unit = read_as(pack, "size", "Linear size: theta = 1 deg, d = 3 in km");
  EXPECT_EQ(number_unit.target.value_or(""), "D");
  EXPECT_EQ(inputs_text(number_unit), R"({"theta":"1 deg","d":"3 km"})");
  const CandidateReading value_unit = read_as(pack, "size", "Linear size: theta = 1 deg, d = 3 in km");
  EXPECT_TRUE(value_unit.complete()) << doubts_text(value_unit);
  EXPECT_EQ(value_unit.target.value_or(""), "D");
  EXPECT_TRUE(read_as(pack, "size", "What is the speed in km/s? theta = 1 deg, d = 3 m").complete());
  EXPECT_TRUE(has_doubt(read_as(pack, "size", "What is the diameter in pc? theta = 1 deg, d = 3 m"),
                        "the question asks about a result of 'pc', which this capability does not name"));

  const std::vector<AskedUnit> units = asked_units(tokens_of("the speed in km/s, the size in au? in a box"));
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].unit.text, "km/s");
  EXPECT_EQ(units[0].first, 3u);
  EXPECT_EQ(units[0].unit.count, 3u);
  EXPECT_EQ(units[1].unit.text, "au");
}

TEST(AskedOutput, AskedTermsAndMeaningHeads) {
  EXPECT_EQ(asked_terms(tokens_of("What is the star-forming rate of values?")),
            (std::vector<std::string>{"star-forming", "star", "forming", "rate"}));
  EXPECT_TRUE(asked_terms(tokens_of("Compute the values")).empty());
  EXPECT_EQ(meaning_head("distance in parsecs").value_or(""), "distance");
  EXPECT_EQ(meaning_head("the Alfven speeds in km/s").value_or(""), "speed");
  EXPECT_FALSE(meaning_head("(km)").has_value());
}

// ---------------------------------------------------------------------------------------------
// Explicit assignments

const ModelPack& assignment_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "assign_test", "name": "Assignment test", "primary": "y",
     "inputs": [
       {"symbol": "m", "kind": "number", "meaning": "apparent magnitude"},
       {"symbol": "d", "kind": "length", "meaning": "distance"},
       {"symbol": "e", "kind": "number", "meaning": "eccentricity", "required": false},
       {"symbol": "x", "kind": "number", "meaning": "plain number", "required": false},
       {"symbol": "mode", "kind": "number", "type": "choice", "choices": ["circular", "elliptical"],
        "meaning": "orbit shape", "required": false},
       {"symbol": "H0", "kind": "number", "meaning": "Hubble constant", "required": false},
       {"symbol": "v", "kind": "number", "type": "vector", "meaning": "values", "required": false}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]},
    {"key": "other_proc", "name": "Other", "primary": "z",
     "inputs": [{"symbol": "q", "kind": "number", "meaning": "charge"}],
     "outputs": [{"symbol": "z", "kind": "number", "meaning": "zeta"}]}])json");
  return pack;
}

struct AssignmentCase {
  const char* question;
  const char* inputs;
  uint64_t unread;
  const char* doubt;  // "" when no assignment is doubted
};

void expect_assignments(const ModelPack& pack, std::string_view key, std::span<const AssignmentCase> cases) {
  const char* assignment_doubts[] = {"needs a unit", "pure number", "given twice", "expression this reader"};
  for (const AssignmentCase& c : cases) {
    const CandidateReading r = read_as(pack, key, c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.unread, c.unread) << c.question;
    if (*c.doubt != '\0') {
      EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << doubts_text(r);
    } else {
      for (const char* d : assignment_doubts)
        EXPECT_EQ(doubts_text(r).find(d), std::string::npos) << c.question << ": " << doubts_text(r);
    }
  }
}

TEST(ExplicitAssignments, BindValuesAfterASymbolAndAnEqualsSign) {
  const AssignmentCase cases[] = {
      {"m = 0.141", R"({"m":0.141})", 0, ""},
      {"m: 0.141", R"({"m":0.141})", 0, ""},
      {"d = 7.68 pc", R"({"d":"7.68 pc"})", 0, ""},
      {"d = 7.68", "{}", 0, "d needs a unit of its kind"},
      {"e = 20 %", R"({"e":0.2})", 0, ""},
      {"x = 5 m", "{}", 1, "x is a pure number, but a unit is written after it"},
      {"m = 1, m = 2", "{}", 0, "m is given twice: m = 1 and m = 2"},
      {"mode = circular.", R"({"mode":"circular"})", 0, ""},
      {"mode = circular and m = 2", R"({"m":2.0,"mode":"circular"})", 0, ""},
      {"v = [1, 2]", R"({"v":[1,2]})", 0, ""},
      {"q = 5", "{}", 1, ""},  // a symbol of another capability
      {"h0 = 70", R"({"H0":70.0})", 0, ""},
      {"H0 = 70", R"({"H0":70.0})", 0, ""},
      {"m =", "{}", 0, ""},
  };
  expect_assignments(assignment_pack(), "assign_test", cases);
}

const ModelPack& hours_and_case_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "sky_test", "name": "Sky test", "primary": "y",
     "inputs": [
       {"symbol": "D", "kind": "length", "meaning": "diameter"},
       {"symbol": "d", "kind": "length", "meaning": "distance", "required": false},
       {"symbol": "A", "kind": "number", "meaning": "albedo", "required": false},
       {"symbol": "a", "kind": "length", "meaning": "orbital distance", "required": false},
       {"symbol": "ra", "kind": "angle", "meaning": "hour angle", "required": false, "takes_hours": true},
       {"symbol": "dec", "kind": "angle", "meaning": "declination", "required": false},
       {"symbol": "t", "kind": "time", "meaning": "duration", "required": false},
       {"symbol": "H0", "kind": "number", "meaning": "Hubble constant in km/s/Mpc", "required": false}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "result"}]}])json");
  return pack;
}

TEST(ExplicitAssignments, SymbolsCaseHoursAndTheUnitAMeaningNames) {
  const AssignmentCase cases[] = {
      // A symbol written in its own case names that input; another case only when none does.
      {"D = 2 m, d = 3 m", R"({"D":"2 m","d":"3 m"})", 0, ""},
      {"d = 3 m, D = 2 m", R"({"D":"2 m","d":"3 m"})", 0, ""},
      {"a = 2 au, A = 0.3", R"({"A":0.3,"a":"2 au"})", 0, ""},
      {"A = 0.3, D = 1 m", R"({"D":"1 m","A":0.3})", 0, ""},
      {"h0 = 70, D = 1 m", R"({"D":"1 m","H0":70.0})", 0, ""},
      {"RA = 2 h, D = 1 m", R"({"D":"1 m","ra":"2 h"})", 0, ""},
      // An angle that takes hours reads them; any other angle refuses them; times stay times.
      {"ra = 3 h, t = 3 h, D = 1 m", R"({"D":"1 m","ra":"3 h","t":"3 h"})", 0, ""},
      {"dec = 3 h, D = 1 m", R"({"D":"1 m","dec":"3 h"})", 0, "'h' is not a unit of angle: write dec in rad, arcsec, arcmin, mas, deg or rev"},
      {"dec = 3 deg, ra = 3 h, D = 1 m", R"({"D":"1 m","ra":"3 h","dec":"3 deg"})", 0, ""},
      {"ra = 3 min, D = 1 m", R"({"D":"1 m","ra":"3 min"})", 0, "'min' is not a unit of angle: write ra in rad, arcsec, arcmin, mas, deg, rev or h"},
      {"ra = 3 hr, D = 1 m", R"({"D":"1 m","ra":"3 hr"})", 0, "'hr' is not a unit of angle: write ra in rad, arcsec, arcmin, mas, deg, rev or h"},
      // A pure number with exactly the unit its meaning ends with.
      {"H0 = 70 km/s/Mpc, D = 1 m", R"({"D":"1 m","H0":70.0})", 0, ""},
      {"H0 = 70 km/s, D = 1 m", R"({"D":"1 m"})", 1, "H0 is a pure number, but a unit is written after it"},
  };
  expect_assignments(hours_and_case_pack(), "sky_test", cases);
}

// Capabilities whose results share a symbol with an input but for its case.
const ModelPack& result_symbols_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "linear_size", "name": "Linear size", "primary": "D",
     "inputs": [{"symbol": "theta", "kind": "angle", "meaning": "angular diameter"},
                {"symbol": "d", "kind": "length", "meaning": "distance to the object"}],
     "outputs": [{"symbol": "D", "kind": "length", "meaning": "diameter"},
                 {"symbol": "D_km", "kind": "number", "meaning": "diameter in kilometres"}]},
    {"key": "kepler_test", "name": "Kepler test", "primary": "nu",
     "inputs": [{"symbol": "M", "kind": "mass", "meaning": "central mass"},
                {"symbol": "e", "kind": "number", "meaning": "eccentricity"}],
     "outputs": [{"symbol": "E", "kind": "number", "meaning": "eccentric anomaly"},
                 {"symbol": "nu", "kind": "number", "meaning": "true anomaly"}]},
    {"key": "case_only", "name": "Case only", "primary": "Theta",
     "inputs": [{"symbol": "theta", "kind": "number", "meaning": "angle value"}],
     "outputs": [{"symbol": "Theta", "kind": "number", "meaning": "other angle"}]}])json");
  return pack;
}

TEST(ExplicitAssignments, AResultIsNeverAnInput) {
  struct Case {
    const char* key;
    const char* question;
    const char* inputs;
    const char* result;  // the result the doubt names; "" for none
  };
  const Case cases[] = {
      // Written as an output and as no input: the value binds nothing, not even the input whose
      // symbol differs in case, and nothing of it is left unread.
      {"linear_size", "theta = 31 arcmin, D = 3475 km", R"({"theta":"31 arcmin"})", "D"},
      {"linear_size", "D = 3475 km, theta = 31 arcmin", R"({"theta":"31 arcmin"})", "D"},
      {"linear_size", "theta = 31 arcmin, D_km = 3475", R"({"theta":"31 arcmin"})", "D_km"},
      {"linear_size", "theta = 31 arcmin, D = [1, 2]", R"({"theta":"31 arcmin"})", "D"},
      {"kepler_test", "M = 1 kg, E = 0.4", R"({"M":"1 kg"})", "E"},
      {"kepler_test", "M = 1 kg, E = 40 %", R"({"M":"1 kg"})", "E"},
      // Placed by words: the nearest word before the number, stop words passed over.
      {"linear_size", "theta = 31 arcmin, D of 3475 km", R"({"theta":"31 arcmin"})", "D"},
      {"kepler_test", "M = 1 kg and an E of 0.4", R"({"M":"1 kg"})", "E"},
      // Written as neither, but as an input and an output in other cases.
      {"case_only", "THETA = 5", "{}", "THETA"},
      // The input in its own case reads as always.
      {"linear_size", "theta = 31 arcmin, d = 3475 km", R"({"theta":"31 arcmin","d":"3475 km"})", ""},
      {"linear_size", "theta = 31 arcmin, a distance of 3475 km", R"({"theta":"31 arcmin","d":"3475 km"})", ""},
      {"kepler_test", "M = 1 kg, e = 0.4", R"({"M":"1 kg","e":0.4})", ""},
      {"case_only", "theta = 5", R"({"theta":5.0})", ""},
      // A title is no assignment: its value is a word.
      {"linear_size", "D: theta = 31 arcmin, d = 3475 km", R"({"theta":"31 arcmin","d":"3475 km"})", ""},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(result_symbols_pack(), c.key, c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.unread, 0u) << c.question;
    const std::string doubt = std::string(c.result) + " is a result of this capability, not one of its inputs";
    if (*c.result != '\0') {
      EXPECT_TRUE(has_doubt(r, doubt)) << c.question << ": " << doubts_text(r);
      EXPECT_FALSE(r.complete()) << c.question;
    } else {
      EXPECT_EQ(doubts_text(r).find("is a result of"), std::string::npos) << c.question << ": " << doubts_text(r);
    }
  }
}

TEST(ExplicitAssignments, AWordValueFollowedByMoreWordsIsAnExpression) {
  // The choice is still read from the question's words afterwards.
  const CandidateReading r = read_as(assignment_pack(), "assign_test", "mode = circular orbit");
  EXPECT_TRUE(has_doubt(r, "mode is written as an expression this reader does not read")) << doubts_text(r);
  EXPECT_EQ(inputs_text(r), R"({"mode":"circular"})");
}

TEST(ProcedureReading, NoStatedValueNeedsEveryRequiredInput) {
  const CandidateReading r = read_as(assignment_pack(), "assign_test", "nothing at all");
  EXPECT_TRUE(r.inputs.empty());
  EXPECT_EQ(r.needs, (std::vector<std::string>{"m", "d"}));
  EXPECT_EQ(r.unread, 0u);
  EXPECT_EQ(r.score, 0.0f);
  EXPECT_FALSE(r.target.has_value());
  // A reading without a target is never complete.
  EXPECT_TRUE(has_doubt(r, "the question does not name a result this capability gives"));
}

// ---------------------------------------------------------------------------------------------
// Stated lists

const ModelPack& list_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "series_stats", "name": "Series statistics", "primary": "mean",
     "inputs": [{"symbol": "xs", "kind": "number", "type": "vector", "meaning": "sample values"},
                {"symbol": "k", "kind": "number", "meaning": "count", "required": false}],
     "outputs": [{"symbol": "mean", "kind": "number", "meaning": "mean"}]},
    {"key": "grid_proc", "name": "Grid", "primary": "s",
     "inputs": [{"symbol": "a", "kind": "number", "type": "vector", "meaning": "row values"},
                {"symbol": "g", "kind": "number", "type": "matrix", "meaning": "grid", "required": false}],
     "outputs": [{"symbol": "s", "kind": "number", "meaning": "sum"}]},
    {"key": "pair_lists", "name": "Pair lists", "primary": "c",
     "inputs": [{"symbol": "u", "kind": "number", "type": "vector", "meaning": "first values"},
                {"symbol": "w", "kind": "number", "type": "vector", "meaning": "second values"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "correlation"}]},
    {"key": "optional_lists", "name": "Optional lists", "primary": "c",
     "inputs": [{"symbol": "p", "kind": "number", "type": "vector", "meaning": "first", "required": false},
                {"symbol": "r", "kind": "number", "type": "vector", "meaning": "second", "required": false}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "count"}]},
    {"key": "weighted_mean", "name": "Weighted mean", "primary": "mean",
     "inputs": [{"symbol": "xs", "kind": "number", "type": "vector", "meaning": "sample values"},
                {"symbol": "ws", "kind": "number", "type": "vector", "meaning": "weights"}],
     "outputs": [{"symbol": "mean", "kind": "number", "meaning": "mean"}]}])json");
  return pack;
}

TEST(StatedLists, RunsOfNumbersAndListTokensGoToListInputs) {
  struct Case {
    const char* key;
    const char* question;
    const char* inputs;
    uint64_t unread;
  };
  const Case cases[] = {
      {"series_stats", "1, 2, 3 and 4", R"({"xs":[1.0,2.0,3.0,4.0]})", 0},
      // The number after "and" opens another group: a run of two is no list.
      {"series_stats", "1, 2 and 3, 4", "{}", 4},
      {"series_stats", "1, 2", "{}", 2},
      {"series_stats", "1 2 3", "{}", 3},
      {"series_stats", "[1, 2, 3] and 4", R"({"xs":[1,2,3]})", 1},
      // A depth-2 list does not fit the required vector, and the scan stops there.
      {"grid_proc", "[[1, 2], [3, 4]]", "{}", 1},
      {"grid_proc", "[1, 2] [[1, 2], [3, 4]]", R"({"a":[1,2],"g":[[1,2],[3,4]]})", 0},
      {"pair_lists", "[1, 2] [3, 4]", R"({"u":[1,2],"w":[3,4]})", 0},
      {"optional_lists", "[1, 2]", R"({"p":[1,2]})", 0},
      // The words before each list decide, whatever the order of writing.
      {"weighted_mean", "weights [0.5, 0.5] and samples [1, 2]", R"({"xs":[1,2],"ws":[0.5,0.5]})", 0},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(list_pack(), c.key, c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.unread, c.unread) << c.question;
    EXPECT_FALSE(has_doubt(r, "which list is which is not clear from the words before them")) << c.question;
  }
}

TEST(StatedLists, DoubtfulLists) {
  const CandidateReading pairs = read_as(list_pack(), "series_stats", "(1, 2) (3, 4)");
  EXPECT_EQ(std::count(pairs.doubts.begin(), pairs.doubts.end(),
                       "points written as pairs are read only by a documented form"),
            2);
  EXPECT_EQ(inputs_text(pairs), R"({"xs":[1,2]})");
  EXPECT_EQ(pairs.unread, 1u);

  const CandidateReading words = read_as(list_pack(), "series_stats", "[1, x]");
  EXPECT_TRUE(has_doubt(words, "a list that is not a list of numbers")) << doubts_text(words);

  // Both lists speak of samples: the words do not tell them apart, so the order decides.
  const CandidateReading unclear = read_as(list_pack(), "weighted_mean", "samples [1, 2] and samples [3, 4]");
  EXPECT_TRUE(has_doubt(unclear, "which list is which is not clear from the words before them"));
  EXPECT_EQ(inputs_text(unclear), R"({"xs":[1,2],"ws":[3,4]})");
}

// ---------------------------------------------------------------------------------------------
// Stated numbers

const ModelPack& number_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "mag_test", "name": "Magnitude test", "primary": "M",
     "inputs": [{"symbol": "m", "kind": "number", "meaning": "apparent magnitude"},
                {"symbol": "A", "kind": "number", "meaning": "interstellar extinction"},
                {"symbol": "d", "kind": "length", "meaning": "distance to the star", "required": false}],
     "outputs": [{"symbol": "M", "kind": "number", "meaning": "absolute magnitude"}]},
    {"key": "two_mags", "name": "Two magnitudes", "primary": "dm",
     "inputs": [{"symbol": "m1", "kind": "number", "meaning": "magnitude of the first star"},
                {"symbol": "m2", "kind": "number", "meaning": "magnitude of the second star"}],
     "outputs": [{"symbol": "dm", "kind": "number", "meaning": "difference"}]},
    {"key": "star_count", "name": "Star count", "primary": "f",
     "inputs": [{"symbol": "n", "kind": "number", "type": "integer", "meaning": "number of stars"},
                {"symbol": "eff", "kind": "number", "meaning": "efficiency", "required": false},
                {"symbol": "pct", "kind": "number", "meaning": "coverage percentage", "required": false}],
     "outputs": [{"symbol": "f", "kind": "number", "meaning": "fraction"}]},
    {"key": "lone_value", "name": "Lone value", "primary": "y",
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "the given value"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "square root"}]},
    {"key": "brightness", "name": "Brightness", "primary": "b",
     "inputs": [{"symbol": "w", "kind": "number", "meaning": "width"}],
     "outputs": [{"symbol": "b", "kind": "number", "meaning": "brightness per width"}]},
    {"key": "plasma_test", "name": "Plasma test", "primary": "f",
     "inputs": [{"symbol": "n", "kind": "number_density", "meaning": "number density"}],
     "outputs": [{"symbol": "f", "kind": "number", "meaning": "plasma frequency"}]}])json");
  return pack;
}

TEST(StatedNumbers, WordsUnitsAndTypesDecideWhereANumberGoes) {
  struct Case {
    const char* key;
    const char* question;
    const char* inputs;
    uint64_t unread;
  };
  const Case cases[] = {
      {"mag_test", "extinction 0.5, apparent magnitude 5", R"({"m":5.0,"A":0.5})", 0},
      {"mag_test", "apparent magnitude 5, extinction 0.5", R"({"m":5.0,"A":0.5})", 0},
      {"mag_test", "distance 10 pc, extinction 0.5, apparent magnitude 5", R"({"m":5.0,"A":0.5,"d":"10 pc"})", 0},
      // A length never goes to a dimensionless input, nor a plain number to a length.
      {"mag_test", "apparent magnitude 10 pc", "{}", 1},
      {"mag_test", "distance 10", "{}", 1},
      // Equal words for two inputs: the number is not placed.
      {"two_mags", "magnitude 5", "{}", 1},
      {"star_count", "2.5 stars", "{}", 1},
      {"star_count", "3 stars", R"({"n":3})", 0},
      {"star_count", "efficiency 20 %", R"({"eff":0.2})", 0},
      {"star_count", "coverage 20 %", R"({"pct":20.0})", 0},
      // One bare number and one required input described only by generic words.
      {"lone_value", "16", R"({"x":16.0})", 0},
      // The exponent of 10 ^ 3 is no stated number, nor the digits of a unit's exponent.
      {"mag_test", "10 ^ 3", "{}", 1},
      {"plasma_test", "a number density of 4e16 m^-3", R"({"n":"4e16 m^-3"})", 0},
      {"plasma_test", "a number density of 3 cm^-3", R"({"n":"3 cm^-3"})", 0},
      {"plasma_test", "n = 5 m^3", R"({"n":"5 m^3"})", 0},
      {"lone_value", "x = 2 s^-1", "{}", 1},
      {"lone_value", "7 W/m^2", "{}", 1},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(number_pack(), c.key, c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.unread, c.unread) << c.question;
  }
}

TEST(StatedNumbers, HoursFitAnAngleThatTakesThemAndAPureNumberFitsTheUnitItsMeaningNames) {
  struct Case {
    const char* question;
    const char* inputs;
    uint64_t unread;
  };
  const Case cases[] = {
      {"an hour angle of 3 h and a diameter of 2 m", R"({"D":"2 m","ra":"3 h"})", 0},
      {"a duration of 3 h and a diameter of 2 m", R"({"D":"2 m","t":"3 h"})", 0},
      {"an hour angle of 3 min and a diameter of 2 m", R"({"D":"2 m"})", 1},
      {"a declination of 3 h and a diameter of 2 m", R"({"D":"2 m"})", 1},
      {"a declination of 3 deg and a diameter of 2 m", R"({"D":"2 m","dec":"3 deg"})", 0},
      {"a Hubble constant of 70 km/s/Mpc and a diameter of 2 m", R"({"D":"2 m","H0":70.0})", 0},
      {"a Hubble constant of 70 km/s and a diameter of 2 m", R"({"D":"2 m"})", 1},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(hours_and_case_pack(), "sky_test", c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.unread, c.unread) << c.question;
  }
}

TEST(StatedNumbers, WordsThatDescribeAResultRefuseTheNumber) {
  // The number names another quantity than the input: it binds nothing.
  const CandidateReading r = read_as(number_pack(), "brightness", "brightness width 4");
  EXPECT_EQ(inputs_text(r), "{}");
  EXPECT_TRUE(has_doubt(r, "the words 'brightness width' before 4 name another quantity than w, the width")) << doubts_text(r);
}

// ---------------------------------------------------------------------------------------------
// Choices, needs and optional inputs

const ModelPack& choice_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "orbit_shape", "name": "Orbit shape test", "primary": "v",
     "inputs": [{"symbol": "shape", "kind": "number", "type": "choice", "choices": ["circular", "elliptical"],
                 "meaning": "shape"},
                {"symbol": "star", "kind": "number", "type": "choice", "choices": ["low-mass", "massive"],
                 "meaning": "star type", "required": false},
                {"symbol": "e", "kind": "number", "meaning": "orbital eccentricity", "required": false},
                {"symbol": "ds", "kind": "number", "meaning": "list of data", "required": false}],
     "outputs": [{"symbol": "v", "kind": "number", "meaning": "speed"}]}])json");
  return pack;
}

TEST(Choices, AChoiceIsTakenWhenItsWordsAppear) {
  struct Case {
    const char* question;
    const char* inputs;
    std::vector<std::string> needs;
  };
  const Case cases[] = {
      {"a circular orbit", R"({"shape":"circular"})", {}},
      {"a low mass star", R"({"star":"low-mass"})", {"shape"}},
      {"a low-mass star", R"({"star":"low-mass"})", {"shape"}},
      // Declaration order, not question order.
      {"a low-mass star on a circular orbit", R"({"shape":"circular","star":"low-mass"})", {}},
      {"circular or elliptical", "{}", {"shape"}},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(choice_pack(), "orbit_shape", c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question;
    EXPECT_EQ(r.needs, c.needs) << c.question;
  }
  EXPECT_TRUE(has_doubt(read_as(choice_pack(), "orbit_shape", "circular or elliptical"),
                        "several values of shape are written"));
}

TEST(Choices, AnOptionalInputTheQuestionMentionsButDoesNotStateIsDoubted) {
  const CandidateReading r = read_as(choice_pack(), "orbit_shape", "a circular orbit with some eccentricity");
  EXPECT_TRUE(has_doubt(r, "the question mentions 'eccentricity' of the optional input e, which is not read"))
      << doubts_text(r);
  // Generic words (list nouns) and choice inputs raise no such doubt.
  const CandidateReading generic = read_as(choice_pack(), "orbit_shape", "a circular orbit with data of a star");
  EXPECT_EQ(doubts_text(generic).find("optional input"), std::string::npos) << doubts_text(generic);
}

// ---------------------------------------------------------------------------------------------
// Asked quantity, words outside the capability, siblings

const ModelPack& asked_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "burn_speed", "name": "Orbital speed after a burn", "primary": "v",
     "inputs": [{"symbol": "v0", "kind": "speed", "meaning": "initial orbital speed"},
                {"symbol": "dv", "kind": "speed", "meaning": "speed change"}],
     "outputs": [{"symbol": "v", "kind": "speed", "meaning": "final orbital speed"}]},
    {"key": "travel_time", "name": "Travel time", "primary": "t",
     "inputs": [{"symbol": "d", "kind": "length", "meaning": "travel distance"},
                {"symbol": "u", "kind": "speed", "meaning": "travel speed"}],
     "outputs": [{"symbol": "t", "kind": "time", "meaning": "time"}]},
    {"key": "cmb_temperature", "name": "CMB temperature", "keywords": ["CMB"], "primary": "T",
     "inputs": [{"symbol": "z", "kind": "number", "meaning": "redshift"}],
     "outputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}]},
    {"key": "hot_star_colour", "name": "Colour of a hot star", "primary": "c",
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "cool_star_colour", "name": "Colour of a cool star", "primary": "c",
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]}])json");
  return pack;
}

TEST(AskedQuantity, ACompleteReadingAndItsScore) {
  const CandidateReading r =
      read_as(asked_pack(), "burn_speed", "What is the final orbital speed? v0 = 7 km/s, dv = 1 km/s");
  EXPECT_EQ(inputs_text(r), R"({"v0":"7 km/s","dv":"1 km/s"})");
  EXPECT_EQ(r.target.value_or(""), "v");
  EXPECT_TRUE(r.doubts.empty()) << doubts_text(r);
  EXPECT_TRUE(r.complete());
  // final, orbital, speed shared with the target, plus 1.5 for the primary output.
  EXPECT_EQ(r.reading_score, 4.5f);
}

TEST(AskedQuantity, DoubtsAboutWhatIsAsked) {
  struct Case {
    const char* key;
    const char* question;
    const char* doubt;
  };
  const Case cases[] = {
      {"burn_speed", "What is the orbital speed? v0 = 7 km/s, dv = 1 km/s",
       "the result is the 'final' one, which the question does not say"},
      // A result's symbol is read as written: "V" is not v.
      {"burn_speed", "What is V? v0 = 7 km/s, dv = 1 km/s", "the asked quantity is written as the symbol 'V'"},
      {"burn_speed", "What is the orbital momentum? v0 = 7 km/s", "the asked 'momentum' is not a word of this capability"},
      {"burn_speed", "What is the orbital momentum? v0 = 7 km/s",
       "the question does not name a result this capability gives"},
      {"burn_speed", "Given v0 = 7 km/s, dv = 1 km/s", "the question does not say which quantity it asks for"},
      {"travel_time", "What is the time of the travel distance? d = 5 m, u = 2 m/s",
       "the asked quantity is the input d"},
      {"travel_time", "What is the time of the photon? d = 5 m",
       "the question asks about a result of 'photon', which this capability does not name"},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(asked_pack(), c.key, c.question);
    EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << doubts_text(r);
  }
  // The score counts the phrase words the target shares, plus 1.5 for the primary.
  EXPECT_EQ(read_as(asked_pack(), "burn_speed", "What is the orbital speed? v0 = 7 km/s").reading_score, 3.5f);
}

const ModelPack& title_pack() {
  static const ModelPack pack = make_pack(R"json([
    {"key": "transit_depth", "name": "Transit depth", "topic": "exoplanets / transits", "primary": "depth",
     "templates": ["Transit depth: Rp = 1 m, Rs = 2 m", "Occultation depth: Rp = 1 m, Rs = 2 m", "no title"],
     "inputs": [{"symbol": "Rp", "kind": "length", "meaning": "planet radius"},
                {"symbol": "Rs", "kind": "length", "meaning": "stellar radius"},
                {"symbol": "b", "kind": "number", "meaning": "impact parameter of the transit chord (default 0)",
                 "required": false}],
     "outputs": [{"symbol": "depth", "kind": "number", "meaning": "fractional flux drop"},
                 {"symbol": "depth_ppm", "kind": "number", "meaning": "depth in parts per million"},
                 {"symbol": "k", "kind": "number", "meaning": "radius ratio"}]},
    {"key": "star_mass", "name": "Star mass", "primary": "M",
     "inputs": [{"symbol": "R", "kind": "length", "meaning": "stellar radius"}],
     "outputs": [{"symbol": "M", "kind": "mass", "meaning": "stellar mass"}]}])json");
  return pack;
}

TEST(AskedQuantity, ATitleThatNamesTheCapabilityAsksForItsResult) {
  struct Case {
    const char* question;
    const char* target;  // "" for none
    bool complete;
  };
  const Case cases[] = {
      // Every content word before the first ":" names the capability (its name, topic, keywords or
      // the title of one of its templates): the output the title names, else the primary output,
      // without doubts about what is asked. "depth" ties the flux drop with the depth in parts per
      // million, whose quantity the title says in full.
      {"Transit depth: Rp = 1 m, Rs = 2 m", "depth_ppm", true},
      {"transit depth: rp = 1 m, rs = 2 m", "depth_ppm", true},
      {"Occultation depth: Rp = 1 m, Rs = 2 m", "depth_ppm", true},
      {"Exoplanet transits: Rp = 1 m, Rs = 2 m", "depth", true},
      {"Please compute the transit depth: Rp = 1 m, Rs = 2 m", "depth_ppm", true},
      // A word the capability is not named by, or no title at all: the words are judged as asked,
      // and may name an output well.
      {"Radius ratio of a transit: Rp = 1 m, Rs = 2 m", "k", true},
      // (Refused as saying no asked quantity, it names no result either.)
      {"Eclipse depth: Rp = 1 m, Rs = 2 m", "", false},
      {"no title here: Rp = 1 m, Rs = 2 m", "", false},
      {"Rp = 1 m, Rs = 2 m", "", false},
      // The question asks something after its title: that is what it asks.
      {"Transit depth: what is the luminosity? Rp = 1 m, Rs = 2 m", "", false},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(title_pack(), "transit_depth", c.question);
    EXPECT_EQ(r.target.value_or(""), c.target) << c.question;
    EXPECT_EQ(r.complete(), c.complete) << c.question << ": " << doubts_text(r);
  }
  // A title is judged against its own capability only.
  EXPECT_FALSE(read_as(title_pack(), "star_mass", "Transit depth: R = 1 m").complete());
}

TEST(Choices, TheOptionalInputDoubtIgnoresWordsOfTheCapabilityItself) {
  // "transit" is a word of the capability's name, wherever the question writes it; "chord" is the
  // optional input's own.
  const char* transit = "the question mentions 'transit' of the optional input b, which is not read";
  const char* chord = "the question mentions 'chord' of the optional input b, which is not read";
  EXPECT_FALSE(has_doubt(read_as(title_pack(), "transit_depth", "Transit depth: Rp = 1 m, Rs = 2 m"), transit));
  EXPECT_FALSE(has_doubt(read_as(title_pack(), "transit_depth", "Depth: Rp = 1 m, Rs = 2 m for a transit"), transit));
  EXPECT_FALSE(has_doubt(read_as(title_pack(), "transit_depth", "the transit depth for Rp = 1 m, Rs = 2 m"), transit));
  EXPECT_TRUE(has_doubt(read_as(title_pack(), "transit_depth", "Transit depth: Rp = 1 m, Rs = 2 m, a short chord"), chord));
  // Once read, the optional input is no longer left unsaid.
  EXPECT_FALSE(has_doubt(read_as(title_pack(), "transit_depth", "Transit depth: Rp = 1 m, Rs = 2 m, b = 0.1, a short chord"),
                         chord));
}

TEST(OutsideWords, AcronymsSignsAndArithmeticWordsTheCapabilityDoesNotKnow) {
  struct Case {
    const char* question;
    const char* doubt;
  };
  const Case cases[] = {
      {"What is the travel time for the CMB? d = 5 m, u = 2 m/s",
       "the question asks about 'CMB', which this capability does not mention"},
      {"What is the travel time + 5? d = 5 m, u = 2 m/s",
       "the question asks about '+', which this capability does not mention"},
      {"What is the travel time ratio? d = 5 m, u = 2 m/s",
       "the question asks about 'ratio', which this capability does not mention"},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as(asked_pack(), "travel_time", c.question);
    EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << doubts_text(r);
  }
  // The capability that names the acronym is not doubted for it; a unit written after the
  // question mark is outside the asking sentence.
  const CandidateReading own = read_as(asked_pack(), "cmb_temperature", "What is the CMB temperature? z = 1");
  EXPECT_TRUE(own.doubts.empty()) << doubts_text(own);
  EXPECT_TRUE(read_as(asked_pack(), "travel_time", "What is the travel time? d = 5 m, u = 2 m/s").complete());
  // A unit written right after a value, its "/" included, belongs to that value.
  EXPECT_TRUE(read_as(asked_pack(), "travel_time", "Travel time: d = 5 km, u = 2 km/s").complete());
  EXPECT_TRUE(has_doubt(read_as(asked_pack(), "travel_time", "Travel time: d / u for d = 5 m, u = 2 m/s"),
                        "the question asks about '/', which this capability does not mention"));
}

TEST(Siblings, ADocumentedTitleNamesItsCapabilityAmongItsSiblings) {
  const ModelPack pack = make_pack(R"json([
    {"key": "hot", "name": "Colour of a hot star", "primary": "c", "templates": ["Blue star: T = 9000 K"],
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "cool", "name": "Colour of a cool star", "primary": "c",
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]}])json");
  const CandidateReading titled = read_as(pack, "hot", "Blue star: T = 12000 K");
  EXPECT_EQ(doubts_text(titled).find("tells this capability from"), std::string::npos) << doubts_text(titled);
  EXPECT_TRUE(titled.complete()) << doubts_text(titled);
  EXPECT_FALSE(read_as(pack, "hot", "Star colour: T = 12000 K").complete());
}

TEST(Siblings, AWordThatTellsTwoCapabilitiesApartMustBeSaid) {
  const CandidateReading without = read_as(asked_pack(), "hot_star_colour", "What is the colour index? T = 9000 K");
  EXPECT_TRUE(has_doubt(without, "the question does not say 'hot', which tells this capability from Colour of a cool star"))
      << doubts_text(without);
  const CandidateReading with =
      read_as(asked_pack(), "hot_star_colour", "What is the colour index of the hot star? T = 9000 K");
  EXPECT_EQ(doubts_text(with).find("tells this capability from"), std::string::npos) << doubts_text(with);
  const CandidateReading alone = read_as(asked_pack(), "cmb_temperature", "What is the temperature? z = 1");
  EXPECT_EQ(doubts_text(alone).find("tells this capability from"), std::string::npos);
}

// A sibling that does not take a symbol the question states, or gives no result its asking words name,
// could not read the question: the question has told the two apart, and no word of the name is needed.
TEST(Siblings, SymbolsOrAnAskedResultOfThisCapabilityAloneTellItApart) {
  const ModelPack pack = make_pack(R"json([
    {"key": "hot", "name": "Colour of a hot star", "primary": "c",
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "cool", "name": "Colour of a cool star", "primary": "c",
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "glow", "name": "Glow of a warm gas", "primary": "g",
     "inputs": [{"symbol": "T_gas", "kind": "temperature", "meaning": "gas temperature"}],
     "outputs": [{"symbol": "g", "kind": "number", "meaning": "glow fraction"}]}])json");
  // The same symbol and the same result: either capability reads the question, and the word is needed.
  EXPECT_TRUE(has_doubt(read_as(pack, "hot", "What is the colour index? T = 9000 K"),
                        "the question does not say 'hot', which tells this capability from Colour of a cool star"));
  EXPECT_TRUE(has_doubt(read_as(pack, "hot", "What is the colour index for 9000 K?"),
                        "the question does not say 'hot', which tells this capability from Colour of a cool star"));
  // T_gas is the glow's alone, and so is the glow fraction asked.
  const CandidateReading by_symbol = read_as(pack, "glow", "What is the colour index? T_gas = 9000 K");
  EXPECT_EQ(doubts_text(by_symbol).find("tells this capability from"), std::string::npos) << doubts_text(by_symbol);
  const CandidateReading by_result = read_as(pack, "glow", "What is the glow fraction for 9000 K?");
  EXPECT_EQ(doubts_text(by_result).find("tells this capability from"), std::string::npos) << doubts_text(by_result);
}

TEST(ProcedureReading, ReadingTwiceGivesEqualReadings) {
  const char* question = "What is the orbital speed? v0 = 7 km/s, dv = 1 km/s, 3 m";
  const CandidateReading a = read_as(asked_pack(), "burn_speed", question);
  const CandidateReading b = read_as(asked_pack(), "burn_speed", question);
  EXPECT_EQ(inputs_text(a), inputs_text(b));
  EXPECT_EQ(a.needs, b.needs);
  EXPECT_EQ(a.doubts, b.doubts);
  EXPECT_EQ(a.target, b.target);
  EXPECT_EQ(a.unread, b.unread);
  EXPECT_EQ(a.reading_score, b.reading_score);
}

}  // namespace
}  // namespace zu
