// Unicode services over UTF-8 text: characters (scalar values) and their offsets, the White_Space
// set, character properties and full case mapping. Positions and counts are in characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// Decodes the character at byte offset i and advances i past it. Engine texts are valid UTF-8;
// a malformed byte still reads safely, as U+FFFD, advancing i by one (at the end, i stays).
char32_t utf8_next(std::string_view s, size_t& i);
// Appends c as UTF-8; a surrogate or a value beyond U+10FFFF is written as U+FFFD.
void utf8_append(std::string& out, char32_t c);
// Number of characters.
size_t char_count(std::string_view s);
// Byte offset of character index n (clamped to the end).
size_t byte_offset_of_char(std::string_view s, size_t n);
// Character index of byte offset b (b on a character boundary).
size_t char_index_of_byte(std::string_view s, size_t b);
std::u32string utf8_to_u32(std::string_view s);
std::string u32_to_utf8(std::u32string_view s);
// Whether the bytes are well-formed UTF-8 (no surrogates, no overlongs).
bool utf8_valid(std::string_view s);

// The White_Space set: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000.
bool is_white_space(char32_t c);
// White space removed at both ends.
std::string_view trim_white_space(std::string_view s);
// The characters for which `strip` holds removed at both ends.
std::string_view trim_if(std::string_view s, const std::function<bool(char32_t)>& strip);

bool is_alphabetic(char32_t c);  // Unicode Alphabetic property
bool is_uppercase(char32_t c);   // Unicode Uppercase property
bool is_lowercase(char32_t c);   // Unicode Lowercase property
// General categories Nd, Nl, No.
bool is_decimal_digit(char32_t c);  // Nd
bool is_numeric_char(char32_t c);   // Nd, Nl or No
// Numeric value of a Nd character (0..9), or -1.
int decimal_digit_value(char32_t c);

// Full case mapping of a whole text (so "straße" upper is "STRASSE", and a capital sigma at the
// end of a word lowers to a final sigma). Independent of the locale.
std::string to_lower_full(std::string_view s);
std::string to_upper_full(std::string_view s);
// Simple (one to one) case mapping of one character.
char32_t to_lower_simple(char32_t c);
char32_t to_upper_simple(char32_t c);

}  // namespace zu
