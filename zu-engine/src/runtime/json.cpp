#include "runtime/json.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "runtime/num.h"
#include "base/texts.h"

namespace zu {

const JsonValue* JsonValue::find(std::string_view key) const {
  const auto* obj = std::get_if<JsonObject>(&v);
  if (obj == nullptr) return nullptr;
  for (auto it = obj->rbegin(); it != obj->rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

JsonValue json_number_i64(int64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return json_number(std::string(buf, r.ptr));
}

JsonValue json_number_f64(double x) {
  std::string text = json_double_text(x);
  if (text == "null") return json_null();
  return json_number(std::move(text));
}

std::optional<int64_t> json_text_as_i64(std::string_view text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  int64_t n = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// One number token of the document: where it starts and how long it is.
struct NumberToken {
  size_t start;
  size_t length;
};


// Length of the JSON number that starts at text[i] (a "-" or a digit), or 0 when the grammar
// fails at once. A fraction or exponent that is not complete is left out of the token, so the
// reader meets the same malformed character as it would in the original text.
size_t number_token_length(std::string_view text, size_t i) {
  const size_t start = i, n = text.size();
  if (text[i] == '-') ++i;
  if (i >= n || !is_ascii_digit(text[i])) return 0;
  if (text[i] == '0') {
    ++i;
  } else {
    while (i < n && is_ascii_digit(text[i])) ++i;
  }
  if (i + 1 < n && text[i] == '.' && is_ascii_digit(text[i + 1])) {
    i += 2;
    while (i < n && is_ascii_digit(text[i])) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && is_ascii_digit(text[j])) {
      while (j < n && is_ascii_digit(text[j])) ++j;
      i = j;
    }
  }
  return i - start;
}

// Finds the number tokens outside strings, in document order. On a well-formed prefix these are
// exactly the numbers the reader reports, in the same order.
std::vector<NumberToken> scan_numbers(std::string_view text) {
  std::vector<NumberToken> out;
  bool in_string = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        i += 2;
        continue;
      }
      if (c == '"') in_string = false;
      ++i;
    } else if (c == '"') {
      in_string = true;
      ++i;
    } else if (c == '-' || is_ascii_digit(c)) {
      size_t len = number_token_length(text, i);
      if (len == 0) {
        ++i;
        continue;
      }
      out.push_back({i, len});
      i += len;
    } else {
      ++i;
    }
  }
  return out;
}

// The reader refuses integers beyond about 308 digits and exponents above 308 even when it
// hands numbers over as text; such tokens are replaced by a zero of the same length before
// reading, and the handler takes every number's text from the original document.
bool needs_mask(std::string_view token) {
  return token.size() > 300 || token.find_first_of("eE") != std::string_view::npos;
}

struct ReadFailure {
  std::string description;
};

class ModelBuilder {
 public:
  ModelBuilder(std::string_view original, const std::vector<NumberToken>& numbers,
               JsonReadOptions options)
      : original_(original), numbers_(numbers), options_(options) {
    stack_.reserve(8);  // one allocation for the usual few levels
  }

  bool Null() { return add(json_null()); }
  bool Bool(bool b) { return add(json_bool(b)); }
  // Only reached when numbers are not read as text; kept for the handler concept.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char*, rapidjson::SizeType, bool) {
    if (next_number_ >= numbers_.size()) return fail("number out of step with the document");
    const NumberToken t = numbers_[next_number_++];
    return add(json_number(std::string(original_.substr(t.start, t.length))));
  }
  bool String(const char* s, rapidjson::SizeType len, bool) {
    if (!check_scalars(s, len)) return false;
    return add(json_string(std::string(s, len)));
  }
  // The member is made at its name and takes its value when that is read.
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    if (!check_scalars(s, len)) return false;
    stack_.back().members().push_back({std::string(s, len), JsonValue()});
    return true;
  }
  bool StartObject() { return open(json_object({})); }
  bool StartArray() { return open(json_array({})); }
  bool EndObject(rapidjson::SizeType) {
    if (options_.refuse_duplicate_keys) {
      if (auto dup = duplicate_key(stack_.back().members())) {
        failed_on_bracket_ = true;
        return fail("duplicate member name " + std::string(dup->data(), dup->size()));
      }
    }
    return close();
  }
  bool EndArray(rapidjson::SizeType) { return close(); }

  JsonValue take_root() { return std::move(root_); }
  const std::string& failure() const { return failure_; }
  bool failed_on_bracket() const { return failed_on_bracket_; }

 private:
  bool fail(std::string why) {
    failure_ = std::move(why);
    return false;
  }
  // A \u escape of a lone low surrogate decodes to the bytes ED B0..BF xx, which are not UTF-8;
  // every other text the reader hands over is valid UTF-8.
  bool check_scalars(const char* s, size_t len) {
    for (const char* p = static_cast<const char*>(std::memchr(s, '\xED', len)); p != nullptr;
         p = static_cast<const char*>(std::memchr(p + 1, '\xED', len - size_t(p + 1 - s)))) {
      if (p + 1 < s + len && static_cast<unsigned char>(p[1]) >= 0xA0)
        return fail("a \\u escape names a lone surrogate");
    }
    return true;
  }
  bool open(JsonValue container) {
    if (int(stack_.size()) >= kJsonMaxDepth) {
      failed_on_bracket_ = true;
      return fail("nesting deeper than 128 levels");
    }
    stack_.push_back(std::move(container));
    return true;
  }
  bool close() {
    JsonValue done = std::move(stack_.back());
    stack_.pop_back();
    return add(std::move(done));
  }
  bool add(JsonValue v) {
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (stack_.back().is_array()) {
      stack_.back().items().push_back(std::move(v));
    } else {
      stack_.back().members().back().second = std::move(v);
    }
    return true;
  }
  static std::optional<std::string_view> duplicate_key(const JsonObject& members) {
    if (members.size() < 2) return std::nullopt;
    std::vector<std::string_view> names;
    names.reserve(members.size());
    for (const auto& m : members) names.push_back(m.first);
    std::sort(names.begin(), names.end());
    auto it = std::adjacent_find(names.begin(), names.end());
    if (it == names.end()) return std::nullopt;
    return *it;
  }

  std::string_view original_;
  const std::vector<NumberToken>& numbers_;
  JsonReadOptions options_;
  size_t next_number_ = 0;
  std::vector<JsonValue> stack_;
  JsonValue root_;
  std::string failure_;
  bool failed_on_bracket_ = false;
};

const char* describe(rapidjson::ParseErrorCode code) {
  using namespace rapidjson;
  switch (code) {
    case kParseErrorDocumentEmpty: return "empty document";
    case kParseErrorDocumentRootNotSingular: return "trailing characters after the document";
    case kParseErrorValueInvalid: return "expected a value";
    case kParseErrorObjectMissName: return "expected a member name";
    case kParseErrorObjectMissColon: return "expected ':' after a member name";
    case kParseErrorObjectMissCommaOrCurlyBracket: return "expected ',' or '}' after a member";
    case kParseErrorArrayMissCommaOrSquareBracket: return "expected ',' or ']' after an element";
    case kParseErrorStringUnicodeEscapeInvalidHex: return "invalid \\u escape";
    case kParseErrorStringUnicodeSurrogateInvalid: return "invalid surrogate pair in a \\u escape";
    case kParseErrorStringEscapeInvalid: return "invalid escape or control character in a string";
    case kParseErrorStringMissQuotationMark: return "unterminated string";
    case kParseErrorStringInvalidEncoding: return "invalid UTF-8 in a string";
    case kParseErrorNumberTooBig: return "number too large";
    case kParseErrorNumberMissFraction: return "expected a digit after the decimal point";
    case kParseErrorNumberMissExponent: return "expected a digit in the exponent";
    default: return "malformed document";
  }
}

// 1-based line and column of a byte offset; columns count characters.
std::string position_text(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

PyResult<JsonValue> json_read(std::string_view text, JsonReadOptions options) {
  // A NUL byte ends the reader's input; no valid document holds one, so the document is read up
  // to it and a complete document before it is refused as followed by other characters.
  const size_t nul = text.find('\0');
  const std::string_view body = nul == std::string_view::npos ? text : text.substr(0, nul);

  const std::vector<NumberToken> numbers = scan_numbers(body);
  // Read in place, on a copy: the reader then decodes strings where they stand and never grows its
  // own stack, whose first growth computes an offset from a null pointer.
  std::string buffer;
  buffer.reserve(body.size() + 4);
  buffer.assign(body);
  for (const NumberToken& t : numbers) {
    if (!needs_mask(body.substr(t.start, t.length))) continue;
    buffer[t.start] = '0';
    buffer[t.start + 1] = '.';
    std::fill(buffer.begin() + long(t.start + 2), buffer.begin() + long(t.start + t.length), '0');
  }

  // The UTF-8 check takes up to three continuation bytes without looking for the end: NUL padding
  // keeps a sequence cut short by the end inside the buffer (and refused).
  buffer.append(4, '\0');

  ModelBuilder builder(body, numbers, options);
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(buffer.data());
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseValidateEncodingFlag;
  rapidjson::ParseResult r = reader.Parse<kFlags>(stream, builder);
  if (r.IsError()) {
    std::string why = r.Code() == rapidjson::kParseErrorTermination && !builder.failure().empty()
                          ? builder.failure()
                          : describe(r.Code());
    size_t offset = r.Offset();
    // The reader stops just after the bracket that opened one level too many or closed the
    // object with a repeated name; the position names the bracket.
    if (builder.failed_on_bracket() && offset > 0) --offset;
    return value_error(why + position_text(text, offset));
  }
  if (nul != std::string_view::npos)
    return value_error(describe(rapidjson::kParseErrorDocumentRootNotSingular) + position_text(text, nul));
  return builder.take_root();
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// The first byte from i on that a JSON string must escape (a control character, '"' or '\\'), or
// size: eight bytes at a time, since answers are mostly long plain texts.
size_t next_escaped(const char* p, size_t i, size_t size) {
  constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    // A byte is flagged when it is below 0x20 or equal to '"' or '\\' (bytes of 0x80 and above
    // are never flagged: the tests look only at bytes whose top bit is clear).
    const uint64_t below = (w - kOnes * 0x20) & ~w;
    const uint64_t q = w ^ (kOnes * '"'), b = w ^ (kOnes * '\\');
    const uint64_t quote = (q - kOnes) & ~q, backslash = (b - kOnes) & ~b;
    if ((below | quote | backslash) & kHighs) break;
  }
  for (; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < 0x20 || c == '"' || c == '\\') return i;
  }
  return size;
}

}  // namespace

void json_write_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t run = 0;  // start of the pending unescaped run
  for (size_t i = next_escaped(s.data(), 0, s.size()); i < s.size(); i = next_escaped(s.data(), i + 1, s.size())) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    out.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
  }
  out.append(s, run, s.size() - run);
  out += '"';
}

void json_write_value(std::string& out, const JsonValue& v) {
  switch (v.kind()) {
    case JsonKind::Null: out += "null"; break;
    case JsonKind::Bool: out += v.as_bool() ? "true" : "false"; break;
    case JsonKind::Number: out += v.number_text(); break;
    case JsonKind::String: json_write_string(out, v.as_string()); break;
    case JsonKind::Array: {
      out += '[';
      bool first = true;
      for (const JsonValue& item : v.items()) {
        if (!first) out += ',';
        first = false;
        json_write_value(out, item);
      }
      out += ']';
      break;
    }
    case JsonKind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [name, value] : v.members()) {
        if (!first) out += ',';
        first = false;
        json_write_string(out, name);
        out += ':';
        json_write_value(out, value);
      }
      out += '}';
      break;
    }
  }
}

std::string json_write(const JsonValue& v) {
  std::string out;
  json_write_value(out, v);
  return out;
}

}  // namespace zu
