// The question entry over the shipped pack as the reader's tests call it, and the table of
// questions with the value each must read. With VORLAN_QUESTION_LOG set to a file, every question
// read is appended to it, one JSON string a line: an equivalence run then answers the tables' and
// sweeps' questions in an older build as well.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>
#include <string_view>

#include "astronomy/model.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy::test {

// One asked result per reading: where the message says the question leaves the asked result open, the reading
// names none, so that the window's "Read as" line and its message never disagree. Every question the tests read
// is checked.
inline void expect_one_asked_result(std::string_view question, const std::string& text) {
  static constexpr std::string_view kOpen[] = {"say which one it asks for", "does not say which quantity it asks for",
                                               "does not name a result this capability gives"};
  if (std::none_of(std::begin(kOpen), std::end(kOpen),
                   [&](std::string_view o) { return text.find(o) != std::string::npos; }))
    return;
  auto read = zu::json_read(text);
  if (!read.ok()) return;
  const zu::JsonValue* target = read.value().find("target");
  EXPECT_TRUE(target == nullptr || target->is_null()) << question << ": the message leaves the asked result open, "
                                                     << "and the reading names " << zu::json_write(*target);
}

inline std::string answered(std::string_view question) {
  if (const char* log = std::getenv("VORLAN_QUESTION_LOG")) {
    std::ofstream out(log, std::ios::app);
    out << zu::json_write(zu::json_string(std::string(question))) << '\n';
  }
  std::string text = zu::answer_question(astronomy_model(), question);
  expect_one_asked_result(question, text);
  return text;
}

// A question's outcome, capability, target and message, with the target's value where it is solved.
// The words the reading passed over as naming nothing, in the answer's order.
inline std::vector<std::string> passed_over(const zu::JsonValue& answer) {
  std::vector<std::string> out;
  if (const zu::JsonValue* passed = answer.find("passed_over"))
    for (const zu::JsonValue& w : passed->items()) out.push_back(w.as_string());
  return out;
}

// A question solved by a capability for a target with the inputs as the answer writes them, and the words it passed
// over, in order.
struct SolvedPassing {
  const char* question;
  const char* capability;
  const char* target;
  const char* inputs;               // the inputs object as the answer writes it
  std::vector<std::string> passed;  // the answer's passed_over, in order
};

inline void expect_solved_passing(const SolvedPassing& c) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << zu::json_write(a);
  EXPECT_EQ(a.find("capability")->as_string(), c.capability) << c.question;
  EXPECT_EQ(zu::json_write(*a.find("target")), std::string("\"") + c.target + "\"") << c.question;
  EXPECT_EQ(zu::json_write(*a.find("inputs")), c.inputs) << c.question;
  EXPECT_EQ(passed_over(a), c.passed) << c.question;
}

struct Answered {
  std::string outcome, capability, target, message;
  double value = std::nan("");  // the target's value, when solved
};

inline Answered answer_of(const std::string& question) {
  auto read = zu::json_read(answered(question));
  EXPECT_TRUE(read.ok()) << question;
  if (!read.ok()) return {};
  const zu::JsonValue& a = read.value();
  const auto text = [&](const zu::JsonValue* v) { return v != nullptr && v->is_string() ? v->as_string() : ""; };
  Answered out{text(a.find("outcome")), text(a.find("capability")), text(a.find("target")), text(a.find("message"))};
  if (const zu::JsonValue* answer = a.find("answer"); answer != nullptr && out.outcome == "SOLVED")
    if (const zu::JsonValue* values = answer->find("values"); values != nullptr)
      for (const zu::JsonValue& row : values->items())
        if (row.items()[0].as_string() == out.target && row.items()[1].is_number())
          out.value = std::stod(row.items()[1].number_text());
  return out;
}

// A question that must be solved as the capability's result, with the value worked apart and how near it must be.
struct SolvedValue {
  const char* question;
  const char* capability;
  const char* target;
  double value;
  double relative;
};

inline void expect_solved_value(const SolvedValue& r) {
  const Answered a = answer_of(r.question);
  EXPECT_EQ(a.outcome, "SOLVED") << r.question << ": " << a.message;
  EXPECT_EQ(a.capability, r.capability) << r.question;
  EXPECT_EQ(a.target, r.target) << r.question;
  EXPECT_NEAR(a.value, r.value, std::abs(r.value) * r.relative) << r.question;
}

struct Asked {
  const char* question;
  const char* outcome;
  const char* symbol;   // an input to look at
  const char* value;    // its value as the reading gives it (JSON), or "-" when it must be unread
  const char* message;  // a text the answer's message holds; "" for none
};

inline void expect_read(const Asked& c) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const std::string message = a.find("message") != nullptr ? a.find("message")->as_string() : "";
  EXPECT_EQ(a.find("outcome")->as_string(), c.outcome) << c.question << ": " << message;
  const zu::JsonValue* inputs = a.find("inputs");
  const zu::JsonValue* got = inputs != nullptr ? inputs->find(c.symbol) : nullptr;
  if (std::string_view(c.value) == "-") {
    EXPECT_EQ(got, nullptr) << c.question << ": " << c.symbol << " read as " << zu::json_write(*got);
  } else {
    ASSERT_NE(got, nullptr) << c.question << ": " << message;
    EXPECT_EQ(zu::json_write(*got), c.value) << c.question;
  }
  EXPECT_NE(message.find(c.message), std::string::npos) << c.question << ": " << message;
}

// A question with the result its reading must ask for.
struct AskedTarget {
  const char* question;
  const char* outcome;
  const char* target;   // the target symbol; "" when any
  const char* message;  // a text the message holds; "" for none
};

inline void expect_target(const AskedTarget& c) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const std::string message = a.find("message")->as_string();
  EXPECT_EQ(a.find("outcome")->as_string(), c.outcome) << c.question << ": " << message;
  if (*c.target != '\0') {
    EXPECT_EQ(zu::json_write(*a.find("target")), "\"" + std::string(c.target) + "\"") << c.question << ": " << message;
  }
  EXPECT_NE(message.find(c.message), std::string::npos) << c.question << ": " << message;
}

// A question that must read as a capability and answer the result it asks, with the value worked out apart.
struct ReadValue {
  const char* question;
  const char* key;     // the capability it reads as
  const char* target;  // the result it asks
  double value;        // that result, as the answer's values give it
};

inline void expect_value(const ReadValue& c, double relative = 1e-9) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const std::string message = a.find("message") != nullptr ? a.find("message")->as_string() : "";
  ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << message;
  EXPECT_EQ(a.find("capability")->as_string(), c.key) << c.question;
  EXPECT_EQ(a.find("target")->as_string(), c.target) << c.question;
  const zu::JsonValue* value = nullptr;
  for (const zu::JsonValue& row : a.find("answer")->find("values")->items())
    if (row.items()[0].as_string() == c.target) value = &row.items()[1];
  ASSERT_NE(value, nullptr) << c.question;
  EXPECT_NEAR(std::stod(value->number_text()), c.value, relative * std::abs(c.value)) << c.question;
}

// A question that must be solved with the input's value as the reading writes it, and that value in SI worked out
// apart.
struct PrintedValue {
  const char* question;
  const char* symbol;
  const char* written;  // the input as the reading gives it (JSON)
  double si;
};

// The SI value the answer computed with for an input; NaN where it has none.
inline double si_of(const zu::JsonValue& answer, std::string_view symbol) {
  const zu::JsonValue* si = answer.find("answer") != nullptr ? answer.find("answer")->find("si") : nullptr;
  if (si == nullptr) return std::nan("");
  for (const zu::JsonValue& row : si->items())
    if (row.items()[0].as_string() == symbol) return std::stod(row.items()[1].number_text());
  return std::nan("");
}

inline void expect_printed_value(const PrintedValue& c) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  const zu::JsonValue* message = a.find("message");
  EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << (message ? message->as_string() : "");
  const zu::JsonValue* inputs = a.find("inputs");
  const zu::JsonValue* got = inputs != nullptr ? inputs->find(c.symbol) : nullptr;
  ASSERT_NE(got, nullptr) << c.question;
  EXPECT_EQ(zu::json_write(*got), c.written) << c.question;
  EXPECT_NEAR(si_of(a, c.symbol), c.si, std::abs(c.si) * 1e-12) << c.question;
}

}  // namespace astronomy::test
