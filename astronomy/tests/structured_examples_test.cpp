// Every procedure's structured example, the request that a NEEDS_INPUT answer shows the user
// ("Example: solve('absolute_magnitude', m=12, d='3.08568e+19 m')"), answers SOLVED when it is
// sent as it reads.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "test_support.h"

namespace astronomy {
namespace {

using namespace zu;

// A structured example read as a capability request: its key and the inputs object {name: value,
// ...} in the order written, or the reason the text does not read.
struct ExampleRequest {
  std::string key;
  JsonValue inputs;
  std::string error;
};

class ExampleReader {
 public:
  explicit ExampleReader(std::string_view text) : text_(text) {}

  // solve('key', name=value, ...): a value is a Python int literal (a JSON integer), a float
  // literal (a JSON number of the same double) or a quoted text (a JSON string).
  ExampleRequest read() {
    if (!take("solve(")) return fail("expected solve(");
    std::optional<std::string> key = quoted();
    if (!key) return fail("expected the quoted key");
    JsonObject inputs;
    while (take(",")) {
      skip_space();
      const size_t start = pos_;
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
      if (pos_ == start) return fail("expected an input name");
      std::string name(text_.substr(start, pos_ - start));
      if (!take("=")) return fail("expected = after " + name);
      skip_space();
      std::optional<JsonValue> value =
          pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '"') ? quoted_value() : number();
      if (!value) return fail("expected a literal for " + name);
      inputs.push_back({std::move(name), std::move(*value)});
    }
    if (!take(")")) return fail("expected , or )");
    skip_space();
    if (pos_ != text_.size()) return fail("text after the call");
    return {*key, json_object(std::move(inputs)), ""};
  }

 private:
  ExampleRequest fail(const std::string& why) const {
    return {"", JsonValue{}, why + " at offset " + std::to_string(pos_) + " of " + std::string(text_)};
  }

  void skip_space() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  bool take(std::string_view token) {
    skip_space();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  // '...' or "..." with backslash escaping the next character.
  std::optional<std::string> quoted() {
    skip_space();
    if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '"')) return std::nullopt;
    const char quote = text_[pos_++];
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != quote) {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
      out += text_[pos_++];
    }
    if (pos_ >= text_.size()) return std::nullopt;
    ++pos_;
    return out;
  }

  std::optional<JsonValue> quoted_value() {
    std::optional<std::string> s = quoted();
    if (!s) return std::nullopt;
    return json_string(std::move(*s));
  }

  // [+-] digits, optionally with a point and an exponent: digits alone are an int, anything else
  // a float, given as the JSON number of the nearest double.
  std::optional<JsonValue> number() {
    const size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    size_t digits = 0;
    bool is_float = false;
    auto take_digits = [&] {
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_, ++digits;
    };
    take_digits();
    if (pos_ < text_.size() && text_[pos_] == '.') ++pos_, is_float = true, take_digits();
    if (digits == 0) return std::nullopt;
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      is_float = true;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      digits = 0;
      take_digits();
      if (digits == 0) return std::nullopt;
    }
    std::string_view literal = text_.substr(start, pos_ - start);
    if (literal[0] == '+') literal.remove_prefix(1);
    if (!is_float) {
      const std::optional<int64_t> n = json_text_as_i64(literal);
      if (!n) return std::nullopt;
      return json_number_i64(*n);
    }
    double x = 0.0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), x);
    if (ec != std::errc() || end != literal.data() + literal.size() || !std::isfinite(x)) return std::nullopt;
    return json_number_f64(x);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

ExampleRequest read_structured_example(std::string_view text) { return ExampleReader(text).read(); }

// The reader itself: the kinds of literal, the order of the inputs, and texts that are not a call.
TEST(StructuredExampleReader, ReadsTheCallIntoARequest) {
  struct Case {
    const char* text;
    const char* key;
    const char* inputs;  // compact JSON, or nullptr when the text must not read
  };
  const Case cases[] = {
      {"solve('absolute_magnitude', m=12, d='3.08568e+19 m')", "absolute_magnitude",
       R"({"m":12,"d":"3.08568e+19 m"})"},
      {"solve('sidereal_time', jd=2.45154e+06)", "sidereal_time", R"({"jd":2451540.0})"},
      {"solve('k', b=-0.5, a=+3, c=1.)", "k", R"({"b":-0.5,"a":3,"c":1.0})"},
      {"solve(\"k\", t='it\\'s', u=\"x y\")", "k", R"({"t":"it's","u":"x y"})"},
      {"solve('k')", "k", "{}"},
      {"solve('k', m=)", "", nullptr},
      {"solve('k', m=12", "", nullptr},
      {"solve('k', m=1e)", "", nullptr},
      {"solve('k', m=abc)", "", nullptr},
      {"solve(k, m=1)", "", nullptr},
      {"solve('k', m=1) x", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ExampleRequest got = read_structured_example(c.text);
    if (c.inputs == nullptr) {
      EXPECT_FALSE(got.error.empty()) << got.key << " " << json_write(got.inputs);
    } else {
      ASSERT_EQ(got.error, "");
      EXPECT_EQ(got.key, c.key);
      EXPECT_EQ(json_write(got.inputs), c.inputs);
    }
  }
}

TEST(StructuredExamples, EveryProceduresExampleIsSolved) {
  const ModelPack& pack = astronomy_model();
  ASSERT_EQ(pack.procedures.size(), 67u);
  for (const Procedure& proc : pack.procedures) {
    SCOPED_TRACE(proc.structured_example);
    const ExampleRequest example = read_structured_example(proc.structured_example);
    ASSERT_EQ(example.error, "");
    EXPECT_EQ(example.key, proc.key);
    const test::RequestAnswer a = test::request(example.key, json_write(example.inputs));
    EXPECT_EQ(a.outcome(), "SOLVED") << a.text;
  }
}

}  // namespace
}  // namespace astronomy
