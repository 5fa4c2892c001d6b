// Numbers as English text prints them, written as the reader reads them: a power of ten ("3.2 × 10^27",
// "6 x 10^30", "10⁻³", "10^{-3}") in e-notation ("3.2e27"), thousands ("5,800") in plain digits, a unit joined
// to its number by a hyphen ("a 2.4-m telescope") apart from it, an ordinal before "magnitude" ("a 5th-magnitude
// star") as its number, and LaTeX markup ("$6\times10^{30}\,\mathrm{kg}$") as the plain text it prints. A form
// that states no one value ("6,2", a power lost in copying: "5.98 x 1024 kg") is left for the reader to refuse.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/ask_tokens.h"

namespace zu {

// LaTeX's markup as the plain text it prints: "$" and "\(" go, "\times" and "\cdot" are "*", "\mathrm{kg}" and
// "\rm kg" are "kg", "\," a space, a Greek letter's name the letter, "_\odot" "_sun" (and "\odot" alone "☉"),
// "^\circ" "°"; braces after "^" ("10^{-3}") and, in text with markup, every brace but an unknown command's
// argument are only grouping. A forum's "[itex]" and "[tex]" tags are "$", a tie "~" before a unit a space, and
// the present day's 0 beside another subscript goes ("\Omega_{0,m}" is "Ω_m"); a one-letter symbol's subscript
// in digits is joined to it, with markup or without ("r_{1}", "r_1": "r1"). An unknown command stays as written.
std::u32string without_latex_markup(std::u32string text);

// A number as printed that starts at tokens[i]: its text in e-notation or plain digits ("3.2e27", "1e-3",
// "5800") and the tokens it takes; none where the tokens print no number of these forms or an operator before
// or after could bind them otherwise ("2^3 × 10^5", "1/10^3", "10^2^3").
struct PrintedNumber {
  std::string text;
  size_t count;
};
std::optional<PrintedNumber> printed_number_at(std::span<const Token> tokens, size_t i);

// Each number as printed (printed_number_at) as one number token, its unit joined by a hyphen apart from it
// ("2.4-m": "2.4", "m"; "a 5- foot focal length", a line broken at the hyphen), a fraction of two whole numbers
// before a unit as its value ("1 / 2°": "0.5", "°"), and an ordinal before "magnitude" as its number
// ("5th-magnitude", "a sixth magnitude star": "5", "magnitude").
std::vector<Token> join_printed_numbers(std::vector<Token> tokens);

// The question with each exercise's label at the start of a line written as spaces: "5.", "1.01:", "b)", "b.",
// "(c)", "(iv)", "[1]", "Q3.", "Problem 2:", "Exercise 4.2" before the words of the question. A number there must
// be followed by a mark and then no digit ("5. A star", not "5 pc" nor "2. 5 pc"); a word's number without a mark,
// and letters with a point, by a capital ("Exercise 4.2 A star", not "Problem 2 stars" nor "a. 5 pc"). After a
// sentence's end or a colon within a line, a label followed by a capital too, a number only in brackets
// ("... arcsec. (3) What", "conditions: b. An"; not "... arcsec. 5. What").
std::string without_exercise_labels(std::string_view question);

// A value followed in brackets by the same quantity in other units ("5.08 m (200 in.)", "10-centimeter(about
// 4-inch)", "1.2 meters (about 48 inches, or 4 feet)", as textbooks print them): the tokens of the brackets, and
// whether each value in them agrees with the one before it within 2% (a printed conversion is rounded: 10 cm is
// 3.94 inches). None where the brackets hold anything but numbers with their units of the same kind, each maybe
// after "about", apart by a comma, "or" or "and".
struct ValueAgain {
  size_t open, close;
  bool agrees;
};
std::optional<ValueAgain> value_again_after(std::span<const Token> tokens, size_t k);

// The tokens without each value again in brackets that agrees, and the text of each, which the reading lists as
// passed over: the value before them is read as if they were not written.
struct WithoutValuesAgain {
  std::vector<Token> kept;
  std::vector<std::string> passed;
};
WithoutValuesAgain without_values_again(std::vector<Token> tokens);

namespace reading {

struct ReadingState;
struct WrittenValue;

// "m = 6,2": a comma between digits that are not groups of thousands may be a decimal point; "M = 5.98 x 1024 kg":
// a power of ten lost in copying (a mantissa, "x" or "×", then 10 and digits with no mark of a power) is no
// product; "n = 1.5e10 cm^ 3": a power's minus lost in copying (a space where it stood, and the power with it a
// unit of the input's kind). Each asks for the value. Whether refused.
bool printed_number_unread(ReadingState& s, const WrittenValue& v);

}  // namespace reading

}  // namespace zu
