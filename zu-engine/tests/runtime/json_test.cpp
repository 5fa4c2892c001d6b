/*
 * Pins down the JSON reader, the writer and the number conversions around them. Most reading goes
 * through read_ok or read_error, which wrap json_read and hand back either the value or the error
 * message. Many tests are round trips: a compact document that is read and written again must come
 * back byte for byte, which works because numbers keep their text and objects keep their order.
 * Refusals are compared with the full message, including line and column. The last tests cover
 * doubles turned into number text and number text turned into 64-bit integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/json.h"
#include "runtime/num.h"

namespace zu {
namespace {

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. A
// failed read is recorded and yields a default JsonValue, so a caller that indexes into the result
// should first assert its shape.
JsonValue read_ok(std::string_view text, JsonReadOptions options = {}) {
  auto r = json_read(text, options);
  EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.error().message);
  return r.ok() ? r.value() : JsonValue{};
}

// If the read succeeds after all, the failure is recorded and an empty message returned, which
// then fails the caller's comparison too.
std::string read_error(std::string_view text, JsonReadOptions options = {}) {
  auto r = json_read(text, options);
  EXPECT_FALSE(r.ok()) << text;
  return r.ok() ? "" : r.error().message;
}

TEST(JsonNumbers, KeepTheirExactTextThroughReadAndWrite) {
  std::string big(4300, '7');
  big[0] = '9';
  // Each text would change if it passed through a binary number: 1e999 overflows a double,
  // -1.5e-999 underflows to zero, 2.50 loses its last digit, and 9223372036854775808 is one more
  // than int64 can hold.
  const std::string cases[] = {
      big, "-" + big, "2.50", "-0", "1e999", "1E+400", "-1.5e-999", "0.1000000000000000055511151231257827",
      "123456789012345678901234567890", "9223372036854775808", "-9223372036854775809", big + ".5e9999",
  };
  for (const std::string& text : cases) {
    JsonValue v = read_ok(text);
    ASSERT_TRUE(v.is_number()) << text;
    EXPECT_EQ(v.number_text(), text);
    EXPECT_EQ(json_write(v), text);
    // Inside containers too, where the reader sees them among other tokens.
    const std::string doc = "[" + text + ",{\"n\":" + text + "},\"" + text.substr(0, 5) + "\"]";
    // For 2.50 the document is [2.50,{"n":2.50},"2.50"]. It has no spaces, so the writer's compact
    // output can equal it exactly.
    EXPECT_EQ(json_write(read_ok(doc)), doc);
  }
}

TEST(JsonObjects, KeepMembersInDocumentOrder) {
  const std::string doc = R"({"zeta":1,"alpha":{"b":[true,false,null],"a":"x"},"mid":2,"zeta":3})";
  JsonValue v = read_ok(doc);
  ASSERT_TRUE(v.is_object());
  // Both zeta members stay in the list, hence four. The check is fatal because the lines below
  // index into it.
  ASSERT_EQ(v.members().size(), 4u);
  EXPECT_EQ(v.members()[0].first, "zeta");
  EXPECT_EQ(v.members()[1].first, "alpha");
  EXPECT_EQ(v.members()[2].first, "mid");
  EXPECT_EQ(json_write(v), doc);
  // A repeated name finds its last value.
  ASSERT_NE(v.find("zeta"), nullptr);
  EXPECT_EQ(v.find("zeta")->number_text(), "3");
  EXPECT_EQ(v.find("nope"), nullptr);
}

TEST(JsonObjects, DuplicateNamesRefusedOnlyWhenAsked) {
  const char* doc = "{\"a\":1,\"b\":{\"x\":1,\"x\":2}}";
  read_ok(doc);
  // The position is the one reached after the repeated member's value: the second x opens at
  // column 19, its value is at 23, and 24 is the closing brace.
  EXPECT_EQ(read_error(doc, {.refuse_duplicate_keys = true}), "duplicate member name x at line 1 column 24");
  // Names must be unique within one object only, so x may appear in two sibling objects.
  read_ok("{\"a\":{\"x\":1},\"b\":{\"x\":2}}", {.refuse_duplicate_keys = true});
}

TEST(JsonReader, RefusesMalformedDocumentsWithTheirPosition) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The column depends on the kind of error. A bad escape is reported at its backslash, and input
  // that ends too soon at one past the last character, as with tru at column 4. A lone low
  // surrogate is noticed only after the string has closed, so it is reported at column 10, the
  // bracket. Texts with a NUL byte are built with an explicit length, since a plain literal would
  // be cut at the NUL.
  const Case cases[] = {
      {"", "empty document at line 1 column 1"},
      {"   \n  ", "empty document at line 2 column 3"},
      {"[1,2", "expected ',' or ']' after an element at line 1 column 5"},
      {"{\"a\" 1}", "expected ':' after a member name at line 1 column 6"},
      {"{\"a\":1,}", "expected a member name at line 1 column 8"},
      {"[1]\n x", "trailing characters after the document at line 2 column 2"},
      // Columns count characters: the two-byte é is one column.
      {"[\"\xC3\xA9\", x]", "expected a value at line 1 column 7"},
      {"[01]", "expected ',' or ']' after an element at line 1 column 3"},
      {"[1.]", "expected a digit after the decimal point at line 1 column 4"},
      {"[1e+]", "expected a digit in the exponent at line 1 column 5"},
      {"[-]", "expected a value at line 1 column 3"},
      {"\"a\\q\"", "invalid escape or control character in a string at line 1 column 3"},
      {"\"a\tb\"", "invalid escape or control character in a string at line 1 column 3"},
      {"\"abc", "unterminated string at line 1 column 5"},
      {"\"\xFF\"", "invalid UTF-8 in a string at line 1 column 2"},
      {"\"\xED\xA0\x80\"", "invalid UTF-8 in a string at line 1 column 2"},  // encoded surrogate
      {"\"\xF0\x9F", "invalid UTF-8 in a string at line 1 column 2"},        // cut short by the end
      {std::string("\"\xE7\0x", 4), "invalid UTF-8 in a string at line 1 column 2"},
      {"\"\\ud800x\"", "invalid surrogate pair in a \\u escape at line 1 column 2"},
      {"\"\\u12g4\"", "invalid \\u escape at line 1 column 2"},
      {"[\"\\udc00\"]", "a \\u escape names a lone surrogate at line 1 column 10"},
      {"tru", "expected a value at line 1 column 4"},
      {"NaN", "expected a value at line 1 column 1"},
      {"[1] // note", "trailing characters after the document at line 1 column 5"},
      // A NUL byte ends no document early: what follows it is refused.
      {std::string("[1]\0[2]", 7), "trailing characters after the document at line 1 column 4"},
      {std::string("[1\0]", 4), "expected ',' or ']' after an element at line 1 column 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_error(c.text), c.message) << c.text;
}

TEST(JsonReader, NestsAtMost128Deep) {
  auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  EXPECT_EQ(json_write(read_ok(nested(128))), nested(128));
  // The limit is inclusive: 128 levels pass, and the error points at the 129th bracket.
  EXPECT_EQ(read_error(nested(129)), "nesting deeper than 128 levels at line 1 column 129");
  std::string objects;
  for (int i = 0; i < 129; ++i) objects += "{\"a\":";
  objects += "1" + std::string(129, '}');
  // Objects count towards the same limit. Each {"a": takes five characters, so 128 of them fill
  // 640 columns and the refused brace stands at 641.
  EXPECT_EQ(read_error(objects), "nesting deeper than 128 levels at line 1 column 641");
}

TEST(JsonReader, DecodesEscapes) {
  // The raw literal hands the backslashes to the reader untouched. The pair d83d de00 joins to
  // 0x10000 + 0xF400 + 0x200 = 0x1F600, which is the four bytes F0 9F 98 80 expected below.
  JsonValue v = read_ok(R"(["\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00", "\u0000x"])");
  ASSERT_EQ(v.items().size(), 3u);
  EXPECT_EQ(v.items()[0].as_string(), "\"\\/\b\f\n\r\t");
  EXPECT_EQ(v.items()[1].as_string(), "\xC3\xA9\xF0\x9F\x98\x80");
  // An escaped NUL is an ordinary character of the string, so the length must be 2.
  EXPECT_EQ(v.items()[2].as_string(), std::string("\0x", 2));
}

TEST(JsonWriter, EscapesOnlyQuotesBackslashesAndControls) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {std::string("\0", 1), "\"\\u0000\""},
      {"\x01\x0b\x1f", "\"\\u0001\\u000b\\u001f\""},
      {"a/b", "\"a/b\""},
      {"\x7f", "\"\x7f\""},
      {"\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80", "\"\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80\""},
  };
  for (const Case& c : cases) {
    std::string out;
    json_write_string(out, c.in);
    EXPECT_EQ(out, c.out);
    // And the reader gives the text back.
    EXPECT_EQ(read_ok(c.out).as_string(), c.in);
  }
}

TEST(JsonWriter, WritesCompactly) {
  JsonValue v = json_object({{"a", json_array({json_null(), json_bool(true), json_number("1.50")})},
                             {"", json_object({})},
                             {"e", json_array({})}});
  EXPECT_EQ(json_write(v), R"({"a":[null,true,1.50],"":{},"e":[]})");
  EXPECT_EQ(json_write(read_ok(" { \"a\" : [ 1 , \"x\" ] } ")), R"({"a":[1,"x"]})");
}

TEST(JsonDoubleText, PlainBetweenOneHundredThousandthAndTenQuadrillion) {
  struct Case {
    double x;
    const char* text;
  };
  // The pairs around each limit fix where the form switches: 0.00001 is plain but
  // 9.999999999999999e-6 is not, and 9999999999999998.0 is plain but 1e+16 is not. Plain whole
  // values end in .0, and positive exponents carry a plus sign.
  const Case cases[] = {
      {1000.0, "1000.0"},   {1e-7, "1e-7"},         {1.5e16, "1.5e+16"},       {0.00001, "0.00001"},
      {0.0, "0.0"},         {-0.0, "-0.0"},         {0.1, "0.1"},              {-2.5, "-2.5"},
      {1e16, "1e+16"},      {9999999999999998.0, "9999999999999998.0"},      {0.00012, "0.00012"},
      {9.999999999999999e-6, "9.999999999999999e-6"}, {1e21, "1e+21"},     {-1.25e-300, "-1.25e-300"},
      {5e-324, "5e-324"},   {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json_double_text(c.x), c.text) << c.text;
    EXPECT_EQ(json_number_f64(c.x), json_number(c.text));
  }
  // JSON has no number for infinity or NaN, so both become null.
  EXPECT_TRUE(json_number_f64(std::numeric_limits<double>::infinity()).is_null());
  EXPECT_TRUE(json_number_f64(std::nan("")).is_null());
}

TEST(JsonIntegers, SignedSixtyFourBitTextsOnly) {
  EXPECT_EQ(json_text_as_i64("42"), 42);
  EXPECT_EQ(json_text_as_i64("-0"), 0);
  // The minimum has a magnitude one above INT64_MAX, so parsing the digits as a positive int64 and
  // then negating would overflow.
  EXPECT_EQ(json_text_as_i64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(json_text_as_i64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(json_text_as_i64("9223372036854775808"), std::nullopt);
  // The form of the text decides, not its value: 1.0 and 1e3 are whole numbers but are still
  // refused.
  EXPECT_EQ(json_text_as_i64("1.0"), std::nullopt);
  EXPECT_EQ(json_text_as_i64("1e3"), std::nullopt);
  EXPECT_EQ(json_text_as_i64("-"), std::nullopt);
  EXPECT_EQ(json_text_as_i64("+1"), std::nullopt);
}

}  // namespace
}  // namespace zu
