// The question reader over the model pack that the program carries: every documented question
// and every re-phrasing of one, read through the question entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ask/ask_read.h"
#include "ask/ask_search.h"
#include "ask/ask_tokens.h"
#include "astronomy/model.h"
#include "pack/pack.h"
#include "reader_support.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace zu {
namespace {

JsonValue read_json(std::string_view text) {
  auto v = json_read(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? std::move(v).value() : JsonValue{};
}

JsonValue ask(std::string_view question) {
  return read_json(astronomy::test::answered(question));
}

std::string text_of(const JsonValue* v) { return v == nullptr ? "<absent>" : json_write(*v); }

// What the request road answers for the capability and inputs directly.
JsonValue solve_directly(const std::string& key, const JsonValue& inputs) {
  JsonObject request{{"key", json_string(key)}, {"inputs", inputs}};
  return read_json(solve_request_json(astronomy::astronomy_model(), json_write(json_object(request))));
}

// The SI pairs of an answer as JSON text: equal texts are equal doubles, bit for bit.
std::string si_text(const JsonValue& answer) { return text_of(answer.find("si")); }

// A reading must be the request road's own answer for these inputs: the same outcome and
// message, and the same SI values.
void expect_read_as(const JsonValue& read, const std::string& key, const JsonValue& inputs, const std::string& q) {
  const JsonValue direct = solve_directly(key, inputs);
  EXPECT_EQ(text_of(read.find("capability")), json_write(json_string(key))) << q << ": " << text_of(read.find("message"));
  EXPECT_EQ(text_of(read.find("outcome")), text_of(direct.find("outcome"))) << q << ": " << text_of(read.find("message"));
  const JsonValue* answer = read.find("answer");
  ASSERT_NE(answer, nullptr) << q << ": " << text_of(read.find("message"));
  EXPECT_EQ(text_of(answer->find("message")), text_of(direct.find("message"))) << q;
  EXPECT_EQ(si_text(*answer), si_text(direct)) << q;
}

TEST(ShippedPackReader, EveryDocumentedQuestionGivesItsDocumentedOutcome) {
  const ModelPack& pack = astronomy::astronomy_model();
  std::map<std::string, size_t> outcomes;
  for (const JsonValue& form : pack.forms) {
    const std::string q = form.find("q")->as_string();
    const std::string outcome = form.find("outcome")->as_string();
    ++outcomes[outcome];
    const JsonValue a = ask(q);
    EXPECT_EQ(text_of(a.find("reading")), "\"form\"") << q;
    if (outcome == "SOLVED" || outcome == "INVALID_INPUT") {
      const std::string key = form.find("key")->as_string();
      EXPECT_EQ(text_of(solve_directly(key, *form.find("inputs")).find("outcome")), json_write(json_string(outcome)))
          << q;
      expect_read_as(a, key, *form.find("inputs"), q);
    } else {
      EXPECT_EQ(text_of(a.find("outcome")), json_write(json_string(outcome))) << q;
    }
  }
  EXPECT_EQ(outcomes, (std::map<std::string, size_t>{
                          {"INVALID_INPUT", 67}, {"NEEDS_INPUT", 66}, {"SOLVED", 177}, {"UNRECOGNIZED_FORMAT", 1}}));
}

// Each re-phrasing changes one value of a documented question: it reads to the inputs it
// states, whether through the documented form or word by word.
TEST(ShippedPackReader, RephrasedDocumentedQuestionsReadToTheirOwnInputs) {
  const ModelPack& pack = astronomy::astronomy_model();
  size_t read = 0;
  for (const JsonValue& form : pack.forms) {
    const JsonValue* checks = form.find("checks");
    if (checks == nullptr) continue;
    const std::string key = form.find("key")->as_string();
    for (const JsonValue& check : checks->items()) {
      const std::string q = check.find("q")->as_string();
      expect_read_as(ask(q), key, *check.find("inputs"), q);
      ++read;
    }
  }
  EXPECT_EQ(read, 404u);
}

// The same values in another order ask the same question: read word by word, a documented
// question with its values rotated must name the result that the documented question names.
TEST(ShippedPackReader, ADocumentedQuestionWithItsValuesInAnotherOrderAsksTheSameResult) {
  const ModelPack& pack = astronomy::astronomy_model();
  for (const JsonValue& form : pack.forms) {
    if (form.find("outcome")->as_string() != "SOLVED") continue;
    const std::string q = form.find("q")->as_string();
    const size_t colon = q.find(": ");
    if (colon == std::string::npos) continue;
    std::vector<std::string> values;
    for (size_t from = colon + 2;;) {
      const size_t comma = q.find(", ", from);
      values.push_back(q.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 2;
    }
    if (values.size() < 2 ||
        std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.find(" = ") == std::string::npos; }))
      continue;
    std::string rotated = q.substr(0, colon + 1);
    for (size_t k = 1; k <= values.size(); ++k) rotated += (k == 1 ? " " : ", ") + values[k % values.size()];
    const JsonValue documented = ask(q);
    const JsonValue reordered = ask(rotated);
    EXPECT_EQ(text_of(reordered.find("outcome")), "\"SOLVED\"") << rotated << ": " << text_of(reordered.find("message"));
    // A documented question that names no one result is answered with all of them.
    if (documented.find("target") != nullptr && !documented.find("target")->is_null()) {
      EXPECT_EQ(text_of(reordered.find("target")), text_of(documented.find("target"))) << rotated;
    }
  }
}

TEST(ShippedPackReader, QuestionsInWords) {
  struct Case {
    const char* question;
    const char* capability;
    const char* outcome;
  };
  const Case cases[] = {
      {"What is the absolute magnitude? m = 0.141, d = 7.68 pc, A = 0", "absolute_magnitude", "SOLVED"},
      // "magnitude" is also a word of the optional extinction, but here it names the capability.
      {"What is the absolute magnitude? m = 0.141, d = 7.68 pc", "absolute_magnitude", "SOLVED"},
      {"What is the stellar radius? L = 1 Lsun, T = 5772 K", "stellar_radius", "SOLVED"},
      {"What is the combined magnitude? m1 = 2.0, m2 = 3.0", "combined_magnitude", "SOLVED"},
      {"What is the redshift? t = 8 Gyr, H0 = 70, Om = 0.3", "redshift_at_lookback_time", "SOLVED"},
      {"What is the departure delta-v? M = 5.972e24 kg, r = 6678 km", "escape_delta_v", "SOLVED"},
      {"Please compute the Julian date (days) of year = 2000, month = 1, day = 1, hour = 12", "julian_date",
       "SOLVED"},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    EXPECT_EQ(text_of(a.find("capability")), json_write(json_string(c.capability))) << c.question;
    EXPECT_EQ(text_of(a.find("outcome")), json_write(json_string(c.outcome)))
        << c.question << ": " << text_of(a.find("message"));
  }
}

// Read word by word as its own capability, every token of a documented question and of each of its
// re-phrasings has its role from a named rule: a function of the reader, never a lambda inside one;
// and a solved one leaves no token without a role.
void expect_roles_by_named_rules(const ModelPack& pack, const AskIndex& index, const std::string& q,
                                 const std::string& key, bool solved) {
  const Procedure* proc = find_procedure(pack, key);
  ASSERT_NE(proc, nullptr) << q;
  const std::vector<Token> tokens = question_tokens(q);
  const CandidateReading r = read_procedure_candidate(pack, index, *proc, tokens);
  ASSERT_EQ(r.sources.size(), tokens.size()) << q;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (solved) {
      EXPECT_NE(r.roles[i], TokenRole::None) << q << ": '" << tokens[i].raw << "'";
    }
    if (r.roles[i] == TokenRole::None) continue;
    const std::string_view rule = r.sources[i].rule;
    EXPECT_FALSE(rule.empty()) << q << ": '" << tokens[i].raw << "' is " << token_role_name(r.roles[i]) << " by no rule";
    EXPECT_NE(rule, "operator()") << q << ": '" << tokens[i].raw << "' is " << token_role_name(r.roles[i])
                                  << " by a lambda";
  }
}

TEST(ShippedPackReader, EveryTokenOfADocumentedQuestionHasItsRoleFromANamedRule) {
  const ModelPack& pack = astronomy::astronomy_model();
  const auto index = ask_index_for_model(pack);
  for (const JsonValue& form : pack.forms) {
    const std::string q = form.find("q")->as_string();
    // A form that names no capability is its title's.
    const std::optional<std::string> key =
        form.find("key") != nullptr ? form.find("key")->as_string() : titled_capability(*index, question_tokens(q));
    ASSERT_TRUE(key.has_value()) << q;
    const bool solved = form.find("outcome")->as_string() == "SOLVED";
    expect_roles_by_named_rules(pack, *index, q, *key, solved);
    if (const JsonValue* checks = form.find("checks"))
      for (const JsonValue& c : checks->items()) expect_roles_by_named_rules(pack, *index, c.find("q")->as_string(), *key, solved);
  }
}

TEST(ShippedPackReader, ReadingOnEightThreadsGivesTheSameAnswers) {
  const ModelPack& pack = astronomy::astronomy_model();
  std::vector<std::string> questions;
  for (size_t i = 0; i < pack.forms.size(); i += 7) {
    questions.push_back(pack.forms[i].find("q")->as_string());
    if (const JsonValue* checks = pack.forms[i].find("checks"))
      for (const JsonValue& c : checks->items()) questions.push_back(c.find("q")->as_string());
  }
  std::vector<std::string> once;
  for (const std::string& q : questions) once.push_back(answer_question(pack, q));
  std::vector<std::vector<std::string>> per_thread(8);
  std::vector<std::thread> threads;
  for (auto& out : per_thread)
    threads.emplace_back([&] {
      for (const std::string& q : questions) out.push_back(answer_question(pack, q));
    });
  for (std::thread& t : threads) t.join();
  for (const auto& out : per_thread)
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], once[i]) << questions[i];
}

}  // namespace
}  // namespace zu
