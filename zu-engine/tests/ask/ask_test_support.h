// Small packs and reading helpers shared by the question reader's tests.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/ask_read.h"
#include "zu/engine.h"

namespace zu::ask_test {

// A pack with a few kinds of quantity and the given procedures and forms.
inline ModelPack make_pack(std::string_view procedures, std::string_view forms = "[]") {
  std::string text = R"({"model": "readertest", "version": "1", "kinds": {
      "length": {"dim": ["0", "1"], "unit": "m"},
      "mass": {"dim": ["1"], "unit": "kg"},
      "time": {"dim": ["0", "0", "1"], "unit": "s"},
      "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
      "energy": {"dim": ["1", "2", "-2"], "unit": "J"},
      "power": {"dim": ["1", "2", "-3"], "unit": "W"},
      "temperature": {"dim": ["0", "0", "0", "0", "1"], "unit": "K"},
      "angle": {"dim": ["0", "0", "0", "0", "0", "0", "0", "1"], "unit": "rad"},
      "number_density": {"dim": ["0", "-3"], "unit": "m^-3"}},
    "relations": [], "labels": {}, "terms": {}, "procedures": )";
  text += procedures;
  text += R"(, "forms": )";
  text += forms;
  text += "}";
  auto r = load_model_pack(text);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r).value() : ModelPack{};
}

// The tokens the question reader reads from a question.
inline std::vector<Token> tokens_of(std::string_view text) { return tokenize_question(text); }

inline JsonValue json(std::string_view text) {
  auto v = json_read(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? std::move(v).value() : JsonValue{};
}

// The question read as the procedure with that key, from the tokens the question reader reads.
inline CandidateReading read_as(const ModelPack& pack, std::string_view key, std::string_view question) {
  const auto index = ask_index_for_model(pack);
  const std::vector<Token> tokens = question_tokens(question);
  const Procedure* proc = find_procedure(pack, key);
  EXPECT_NE(proc, nullptr) << key;
  return read_procedure_candidate(pack, *index, *proc, tokens);
}

// The bound inputs as a compact JSON object, in the reading's order.
inline std::string inputs_text(const CandidateReading& r) {
  JsonObject o;
  for (const NamedGiven& g : r.inputs) o.push_back({g.name, given_to_json(g.value)});
  return json_write(json_object(std::move(o)));
}

inline bool has_doubt(const CandidateReading& r, std::string_view text) {
  for (const std::string& d : r.doubts)
    if (d == text) return true;
  return false;
}

inline std::string doubts_text(const CandidateReading& r) {
  std::string out;
  for (const std::string& d : r.doubts) out += "[" + d + "] ";
  return out;
}

inline std::string member_text(const JsonValue& v, std::string_view key) {
  const JsonValue* m = v.find(key);
  return m == nullptr ? "<absent>" : json_write(*m);
}

// A question read under its capability's name as the title, so that it asks for the capability's
// result and only its values can leave the reading incomplete; what the reading must give.
struct Case {
  const char* key;
  const char* question;
  const char* inputs;  // the bound inputs as JSON
  const char* doubt;   // a doubt the reading must hold; "" for a reading without doubts
};

inline CandidateReading read_titled(const ModelPack& pack, std::string_view key, std::string_view question) {
  const Procedure* proc = find_procedure(pack, key);
  return read_as(pack, key, (proc != nullptr ? proc->name : std::string()) + ": " + std::string(question));
}

inline void expect_readings(const ModelPack& pack, std::span<const Case> cases) {
  for (const Case& c : cases) {
    const CandidateReading r = read_titled(pack, c.key, c.question);
    EXPECT_EQ(inputs_text(r), c.inputs) << c.question << ": " << doubts_text(r);
    if (*c.doubt != '\0') {
      EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << doubts_text(r);
      EXPECT_FALSE(r.complete()) << c.question;
    } else {
      EXPECT_TRUE(r.doubts.empty()) << c.question << ": " << doubts_text(r);
    }
  }
}

}  // namespace zu::ask_test
