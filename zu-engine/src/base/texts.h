// Small text helpers that many parts of the engine share.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_digit_point(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_letter_point(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
// True for an empty text too.
inline bool all_digits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// The text with each `from` (not empty) replaced by `to`, left to right.
inline std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t j = text.find(from); j != std::string_view::npos; i = j + from.size(), j = text.find(from, i))
    out.append(text, i, j - i).append(to);
  return out.append(text, i);
}

// The texts with the separator between each two.
inline std::string join_texts(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

// The text with every "_" read as a blank: "angular_frequency" gives "angular frequency".
inline std::string underscores_as_blanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

// The indefinite article, "a" or "an", by the sound that a text begins with: "an angle", "an
// electron", "an hour", "an M", "an 8", "an 11.86"; "a length", "a unit", "a one", "a 1.5", "a
// 100". Nothing when the text begins with neither an ASCII letter nor a digit.
inline std::optional<std::string_view> indefinite_article(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (is_ascii_digit(text[0])) {
    // Read aloud: eight..., eleven..., eighteen... (and their thousands) begin with a vowel.
    const std::string_view digits = text.substr(0, std::find_if_not(text.begin(), text.end(), is_ascii_digit) - text.begin());
    const bool eleven_or_eighteen = digits.size() % 3 == 2 && (digits.starts_with("11") || digits.starts_with("18"));
    return digits[0] == '8' || eleven_or_eighteen ? "an" : "a";
  }
  if (!is_ascii_letter(text[0])) return std::nullopt;
  std::string word(text.substr(0, std::find_if_not(text.begin(), text.end(), is_ascii_letter) - text.begin()));
  for (char& c : word) c = static_cast<char>(c | 0x20);
  // A letter on its own is read by its name: "an f", "a k".
  if (word.size() == 1) return std::string_view("aefhilmnorsx").find(word[0]) != std::string_view::npos ? "an" : "a";
  if (word == "one" || word == "once") return "a";
  for (std::string_view consonant_sound : {"uni", "use", "usu", "uti", "ura", "uri", "eu", "ewe"})
    if (word.starts_with(consonant_sound)) return "a";
  for (std::string_view silent_h : {"hour", "honest", "honor", "honour", "heir"})
    if (word.starts_with(silent_h)) return "an";
  return std::string_view("aeiou").find(word[0]) != std::string_view::npos ? "an" : "a";
}

}  // namespace zu
