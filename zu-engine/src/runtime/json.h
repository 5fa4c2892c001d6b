// The engine's JSON document model, reader and compact writer. Objects keep their members in
// document order (duplicates included) and numbers keep their exact text, so a document read
// and written again keeps every digit and every member where it stood.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/py.h"

namespace zu {

enum class JsonKind : uint8_t { Null = 0, Bool, Number, String, Array, Object };

struct JsonValue;
// A number as its text; the text is always valid JSON number syntax.
struct JsonNumber {
  std::string text;
  bool operator==(const JsonNumber&) const = default;
};
using JsonArray = std::vector<JsonValue>;
struct JsonMember;  // a name and its value
using JsonObject = std::vector<JsonMember>;

struct JsonValue {
  // Alternatives in JsonKind order.
  std::variant<std::monostate, bool, JsonNumber, std::string, JsonArray, JsonObject> v;

  JsonKind kind() const { return JsonKind(v.index()); }
  bool is_null() const { return kind() == JsonKind::Null; }
  bool is_bool() const { return kind() == JsonKind::Bool; }
  bool is_number() const { return kind() == JsonKind::Number; }
  bool is_string() const { return kind() == JsonKind::String; }
  bool is_array() const { return kind() == JsonKind::Array; }
  bool is_object() const { return kind() == JsonKind::Object; }

  // Accessors; the kind must match. (Defined below the struct: the alternatives that hold
  // JsonValue are complete only there.)
  bool as_bool() const;
  const std::string& number_text() const;
  const std::string& as_string() const;
  const JsonArray& items() const;
  JsonArray& items();
  const JsonObject& members() const;
  JsonObject& members();

  // The member of that name (the last one when a name repeats), or null when this is not an
  // object or has no such member.
  const JsonValue* find(std::string_view key) const;

  bool operator==(const JsonValue& o) const;
};

struct JsonMember {
  std::string first;
  JsonValue second;
  bool operator==(const JsonMember&) const = default;
};

inline bool JsonValue::as_bool() const { return std::get<bool>(v); }
inline const std::string& JsonValue::number_text() const { return std::get<JsonNumber>(v).text; }
inline const std::string& JsonValue::as_string() const { return std::get<std::string>(v); }
inline const JsonArray& JsonValue::items() const { return std::get<JsonArray>(v); }
inline JsonArray& JsonValue::items() { return std::get<JsonArray>(v); }
inline const JsonObject& JsonValue::members() const { return std::get<JsonObject>(v); }
inline JsonObject& JsonValue::members() { return std::get<JsonObject>(v); }
inline bool JsonValue::operator==(const JsonValue& o) const { return v == o.v; }

inline JsonValue json_null() { return {}; }
inline JsonValue json_bool(bool b) { return {b}; }
// text must be valid JSON number syntax.
inline JsonValue json_number(std::string text) { return {JsonNumber{std::move(text)}}; }
JsonValue json_number_i64(int64_t n);
// The writer's double text; a non-finite double gives null.
JsonValue json_number_f64(double x);
inline JsonValue json_string(std::string s) { return {std::move(s)}; }
inline JsonValue json_array(JsonArray items) { return {std::move(items)}; }
inline JsonValue json_object(JsonObject members) { return {std::move(members)}; }

// A number text that is a signed 64-bit decimal integer (optional "-", digits, nothing else).
std::optional<int64_t> json_text_as_i64(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Reading

inline constexpr int kJsonMaxDepth = 128;

struct JsonReadOptions {
  bool refuse_duplicate_keys = false;
};

// Reads one JSON document (RFC 8259, UTF-8). Arrays and objects nest at most kJsonMaxDepth
// deep. A refusal is a Value error whose text ends " at line {L} column {C}" (1-based; columns
// count characters).
PyResult<JsonValue> json_read(std::string_view text, JsonReadOptions options = {});

// ---------------------------------------------------------------------------------------------
// Writing (compact: no white space between tokens)

// Appends s as a JSON string: '"' and '\' escaped, control characters as \b \t \n \f \r or
// \u00xx (lower-case hex), everything else ("/" and non-ASCII included) as it is.
void json_write_string(std::string& out, std::string_view s);
void json_write_value(std::string& out, const JsonValue& v);
std::string json_write(const JsonValue& v);

}  // namespace zu
