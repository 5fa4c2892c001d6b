// Questions of our own, none of them a documented question of the pack, read through the
// question entry: the table (tools/refgen/reader_questions.py) gives each one's outcome,
// capability, inputs and asked result, the quantities as SI doubles worked out from the
// documented unit factors. Among them the slips a user makes: a result's symbol written for an
// input, an angle in hours that no astronomer writes in hours, a unit's exponent.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "reader_support.h"
#include "runtime/json.h"
#include "test_tables.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using test::parse_double;
using test::parse_pairs;
using test::read_table;

std::string json_text(const zu::JsonValue* v) { return v == nullptr ? "<absent>" : zu::json_write(*v); }

// Every documented question and re-phrasing of the pack.
std::set<std::string> documented_questions() {
  std::set<std::string> out;
  for (const zu::JsonValue& form : astronomy_model().forms) {
    out.insert(form.find("q")->as_string());
    if (const zu::JsonValue* checks = form.find("checks"))
      for (const zu::JsonValue& c : checks->items()) out.insert(c.find("q")->as_string());
  }
  return out;
}

// A JSON value as the table states it: numbers by their double, texts as they are.
bool same_value(const zu::JsonValue& got, const zu::JsonValue& want) {
  if (got.is_number() && want.is_number())
    return parse_double(got.number_text()) == parse_double(want.number_text());
  return zu::json_write(got) == zu::json_write(want);
}

TEST(ReaderQuestions, OurOwnQuestionsReadAsTheTableSays) {
  const std::vector<std::vector<std::string>> rows = read_table("reader_questions.tsv");
  ASSERT_GE(rows.size(), 60u);
  const std::set<std::string> documented = documented_questions();
  for (const std::vector<std::string>& row : rows) {
    ASSERT_EQ(row.size(), 8u);
    const std::string& q = row[0];
    EXPECT_EQ(documented.count(q), 0u) << "a documented question: " << q;
    auto read = zu::json_read(test::answered(q));
    ASSERT_TRUE(read.ok()) << q;
    const zu::JsonValue& a = read.value();
    const std::string message = json_text(a.find("message"));
    EXPECT_EQ(json_text(a.find("outcome")), "\"" + row[1] + "\"") << q << ": " << message;
    if (row[2] == "-") {
      EXPECT_EQ(json_text(a.find("capability")), "null") << q;
    } else if (row[2] != "*") {
      EXPECT_EQ(json_text(a.find("capability")), "\"" + row[2] + "\"") << q << ": " << message;
    }

    // The SI values the capability received, bit for bit.
    std::map<std::string, double> want_si;
    if (row[3] != "-")
      for (const auto& [name, value] : parse_pairs(row[3])) want_si[name] = parse_double(value);
    std::map<std::string, double> got_si;
    const zu::JsonValue* answer = a.find("answer");
    if (const zu::JsonValue* si = answer == nullptr ? nullptr : answer->find("si"))
      for (const zu::JsonValue& pair : si->items())
        got_si[pair.items()[0].as_string()] = parse_double(pair.items()[1].number_text());
    EXPECT_EQ(got_si, want_si) << q << ": " << message;

    // The other inputs as the reading states them.
    if (row[4] != "-") {
      const zu::JsonValue* inputs = a.find("inputs");
      ASSERT_NE(inputs, nullptr) << q;
      for (const auto& [name, value] : parse_pairs(row[4])) {
        auto want = zu::json_read(value);
        ASSERT_TRUE(want.ok()) << value;
        const zu::JsonValue* got = inputs->find(name);
        EXPECT_TRUE(got != nullptr && same_value(*got, want.value()))
            << q << ": " << name << " read as " << json_text(got) << ", not " << value;
      }
    }

    std::string needs;
    if (const zu::JsonValue* n = a.find("needs"))
      for (const zu::JsonValue& s : n->items()) needs += (needs.empty() ? "" : ",") + s.as_string();
    if (row[5] != "*") {
      EXPECT_EQ(needs.empty() ? "-" : needs, row[5]) << q << ": " << message;
    }
    if (row[6] != "-") {
      EXPECT_NE(message.find(row[6]), std::string::npos) << q << ": " << message;
    }
    if (row[7] != "-") {
      EXPECT_EQ(json_text(a.find("target")), "\"" + row[7] + "\"") << q << ": " << message;
    }
  }
}

}  // namespace
}  // namespace astronomy
