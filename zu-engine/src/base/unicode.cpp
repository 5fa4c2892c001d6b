#include "base/unicode.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <climits>

namespace zu {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length and validity of the sequence starting at s[i]; 0 when it is not well-formed UTF-8.
size_t sequence_length(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (s.size() - i < n) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return n;
}

}  // namespace

char32_t utf8_next(std::string_view s, size_t& i) {
  if (i >= s.size()) return kReplacement;
  const size_t n = sequence_length(s, i);
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (n == 0) {
    // A malformed byte reads as one replacement character, so a scan always moves on.
    ++i;
    return kReplacement;
  }
  char32_t c;
  switch (n) {
    case 1:
      c = b0;
      break;
    case 2:
      c = char32_t(b0 & 0x1F) << 6 | (s[i + 1] & 0x3F);
      break;
    case 3:
      c = char32_t(b0 & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
      break;
    default:
      c = char32_t(b0 & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 | char32_t(s[i + 2] & 0x3F) << 6 |
          (s[i + 3] & 0x3F);
      break;
  }
  i += n;
  return c;
}

void utf8_append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

size_t char_count(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;  // an ASCII byte is one character: utf8_next reads only the others
    else
      utf8_next(s, i);
  }
  return count;
}

size_t byte_offset_of_char(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) utf8_next(s, i);
  return i;
}

size_t char_index_of_byte(std::string_view s, size_t b) {
  const size_t end = std::min(b, s.size());
  size_t count = 0;
  for (size_t i = 0; i < end; ++count) utf8_next(s, i);
  return count;
}

std::u32string utf8_to_u32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out.push_back(utf8_next(s, i));
  return out;
}

std::string u32_to_utf8(std::u32string_view s) {
  // ASCII text, as most is, is written byte for byte with no append of its own per character.
  if (std::all_of(s.begin(), s.end(), [](char32_t c) { return c < 0x80; })) return std::string(s.begin(), s.end());
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) utf8_append(out, c);
  return out;
}

bool utf8_valid(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = sequence_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_white_space(std::string_view s) { return trim_if(s, is_white_space); }

std::string_view trim_if(std::string_view s, const std::function<bool(char32_t)>& strip) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!strip(utf8_next(s, next))) break;
    begin = next;
  }
  size_t end = s.size();
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && is_continuation(static_cast<unsigned char>(s[start]))) --start;
    size_t next = start;
    const char32_t c = utf8_next(s, next);
    // A stray continuation byte decodes alone; never trim what does not decode to the end.
    if (next != end || !strip(c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC); }
bool is_uppercase(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_UPPERCASE); }
bool is_lowercase(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_LOWERCASE); }

bool is_decimal_digit(char32_t c) { return u_charType(UChar32(c)) == U_DECIMAL_DIGIT_NUMBER; }

bool is_numeric_char(char32_t c) {
  const int8_t t = u_charType(UChar32(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

int decimal_digit_value(char32_t c) { return is_decimal_digit(c) ? u_charDigitValue(UChar32(c)) : -1; }

namespace {

// Full case mapping in the root locale, so the result never depends on the user's language.
std::string map_case(std::string_view s, bool upper) {
  // ASCII letters have only their one-to-one mappings, with no context: mapped in one pass, which stops at
  // the first byte beyond ASCII.
  std::string out(s);
  const char from = upper ? 'a' : 'A';
  const int shift = upper ? 'A' - 'a' : 'a' - 'A';
  size_t i = 0;
  for (; i < out.size() && static_cast<unsigned char>(out[i]) < 0x80; ++i)
    if (unsigned(out[i] - from) < 26) out[i] = char(out[i] + shift);
  if (i == out.size()) return out;
  out.clear();
  out.reserve(s.size() + s.size() / 4);
  icu::StringByteSink<std::string> sink(&out);
  // ICU takes 32-bit lengths: map a huge text in pieces cut at character starts.
  constexpr size_t kPiece = size_t(1) << 30;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.size();
    if (end - pos > kPiece) {
      end = pos + kPiece;
      while (end > pos && is_continuation(static_cast<unsigned char>(s[end]))) --end;
      if (end == pos) end = pos + kPiece;
    }
    const icu::StringPiece piece(s.data() + pos, int32_t(end - pos));
    UErrorCode err = U_ZERO_ERROR;
    if (upper)
      icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, err);
    else
      icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, err);
    pos = end;
  }
  return out;
}

}  // namespace

std::string to_lower_full(std::string_view s) { return map_case(s, false); }
std::string to_upper_full(std::string_view s) { return map_case(s, true); }

char32_t to_lower_simple(char32_t c) { return char32_t(u_tolower(UChar32(c))); }
char32_t to_upper_simple(char32_t c) { return char32_t(u_toupper(UChar32(c))); }

}  // namespace zu
