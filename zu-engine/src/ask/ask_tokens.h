// The one tokeniser for every text read in words (search queries, questions and the texts of
// the model pack), the word folding that the search index stores words under, the content
// words of a text and the stop words. Query words and pack words go through the same path so
// that they meet in the same form.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zu {

enum class TokenKind : uint8_t { Word = 0, Number = 1, List = 2, Symbol = 3 };

struct Token {
  std::string lower;  // full lower-case form of raw (a parenthesised number list: raw itself)
  std::string raw;    // as written, after the character normalisation
  double number;      // value of a Number token; NaN for every other kind
  bool space_before;  // at the start of the text or after white space
  TokenKind kind;
};

inline constexpr size_t kMaxQuestionTokens = 400;
inline constexpr size_t kQuestionCharsRead = 2000;

// Never fails; reads the first 2000 characters and gives at most 400 tokens.
std::vector<Token> tokenize_question(std::string_view text);

extern const std::array<std::string_view, 110> STOP_WORDS;
// Exact, case-sensitive membership in STOP_WORDS.
bool is_stop_word(std::string_view word);

// Folds one lower-case word: Greek letters to their names, simple plural endings removed.
std::string normalize_word(std::string_view word);

// The word with every "'" removed.
std::string without_apostrophes(std::string_view word);
// The pieces of a text between its separators (empty ones included); the text itself when it has none.
std::vector<std::string_view> pieces_between(std::string_view text, char separator);
// The pieces between the "-" of a word (empty ones included); the word itself when it has none.
std::vector<std::string_view> hyphen_pieces(std::string_view word);

// The folded content words of a text in text order, duplicates kept, with the pieces of
// hyphenated words after the word itself.
std::vector<std::string> content_words(std::string_view text);
// The same of tokens already read.
std::vector<std::string> token_content_words(std::span<const Token> tokens);

// The index of the first ":" symbol, which ends a question's title ("Absolute magnitude: m =
// 0.03, ..."); nothing when there is none.
std::optional<size_t> title_end(std::span<const Token> tokens);

// Relations that tie a name to a stated value: signs ("=", the full-width equals sign, ":", "≈",
// "~"; ":=" is two of them) and words, tested on the lower text ("is", "of", "about", ...).
extern const std::array<std::string_view, 5> RELATION_SIGNS;
extern const std::array<std::string_view, 9> RELATION_WORDS;
bool is_relation_sign(const Token& t);
bool is_relation_word(const Token& t);
bool is_relation(const Token& t);
// A "-" or "+" written as a token of its own.
bool is_sign_symbol(const Token& t);
// "minus" or "negative": a word that is a number's sign where it stands right before the number.
bool is_sign_word(const Token& t);

// A sign written apart from the number after it is that number's sign ("dec = - 20 deg" and "dec =
// minus 20 deg" read -20) where nothing but a sign can stand: at the start, after a relation, a
// clause mark or an opening bracket. The two become one number token, written with "-" or "+".
// Anywhere else ("20 deg - 5 deg", "time + 5", "10 minus 5", "- -3") it could be an operator too,
// and one after "^" belongs to an exponent: those stay apart.
std::vector<Token> join_number_signs(std::vector<Token> tokens);
// "hundred", "thousand", "million" and "billion" after a number written in plain digits or a number
// word multiply it, each of them in turn: "4 million" and "four million" become one number token
// written as a plain number, "4000000", "a hundred thousand" one written "100000", its value read from
// that text; "half a" before a unit is 0.5.
std::vector<Token> join_number_multipliers(std::vector<Token> tokens);
// The tokens of a question as the reader reads them: tokenize_question, then join_number_signs and
// join_number_multipliers.
std::vector<Token> question_tokens(std::string_view text);

// Hash set of texts that can be probed with a string_view.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StringSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// Adds the text; true when an equal text was already there (the set is then unchanged).
bool string_set_insert(StringSet& set, std::string text);
void string_set_extend(StringSet& set, const std::vector<std::string>& texts);

// The first n characters of the text (all of it when shorter).
std::string take_chars(std::string_view text, size_t n);
// Whether each character of the text is an ASCII digit; true for an empty text.
// Whether a closed word list holds the word.
inline bool listed(std::span<const std::string_view> list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

inline bool all_digits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace zu
