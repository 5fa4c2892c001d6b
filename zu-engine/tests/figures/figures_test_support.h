// Test support for figures: a small XML well-formedness check of a figure document, the numeric
// attributes of its elements read back, and the faults a reader meets in a figure's texts. The
// checks are compiled once, optimised, in figures_test_support.cpp: the test code is not, and the
// regular expressions they run took most of the time of the tests that check every figure.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "figures/figures.h"

namespace zu::testing {

struct XmlCheck {
  bool ok = true;
  std::string error;
  std::string root;
  std::map<std::string, std::string> root_attributes;
  size_t elements = 0;
};

// Checks that every element is closed in order, attributes are quoted and unique, entities are
// the five XML ones or numeric, text holds no raw "<", and attributes that hold coordinates or
// sizes read as finite numbers.
XmlCheck check_xml(std::string_view s);

// A figure document of 520 by 340 that is well formed.
std::string figure_document_problem(std::string_view svg);

// ---------------------------------------------------------------------------------------------
// The texts of a figure as its reader meets them

// What a reader knows of a figure beyond its document: the capability's symbols, the unit in
// which each output is shown (its answer row's), and whether an input admits a value given as
// text with its unit, every other input as entered. The last two may be left empty.
// The quantity of each output may be given too: its text (outputs of one quantity in one unit
// share it), or an empty text for a value of no known quantity.
// And the text the answer shows for each output that is a number (a list's numbers as name[1],
// name[2], ...): what a figure writes where it states that output's value.
struct FigureFacts {
  std::vector<std::string> symbols;
  std::map<std::string, std::string> output_units;
  std::function<bool(const std::string& symbol, const std::string& value)> admits;
  std::map<std::string, std::string> output_quantities{};
  std::map<std::string, std::string> output_texts{};
};

// What is wrong with a figure's texts, one line per fault:
// - a text (title, caption, any text of the document) cut short with "..." or "…";
// - two series drawn along the very same path, so that one hides the other;
// - a curve's point inside the box of a label that stands on the plot (the marked point's label
//   and the band legend), which would hide a stretch of the curve;
// - any text of the document whose letters, with their halo, come nearer a curve's stroke than
//   a small gap;
// - an axis titled by a bare symbol of the capability (with or without its unit);
// - a caption that repeats a word in brackets right after it ("year (year)");
// - a number with more significant digits than a figure gives (4; 3 in a heat map's cells; a
//   number that rounds to a whole number from 10,000 to 99,999,999 to its units digit), unless
//   the user typed it, or more are needed (up to 8) to tell apart the ticks of one axis or the
//   two ends of a range; and such a whole number written with an exponent;
// - bars side by side of outputs shown in different units, or an axis that names another unit;
//   of outputs of different quantities, or of one whose quantity is not known;
// - a label in the plot (the marked point's, a bar's value) nearer the frame than a gap, or with
//   a gridline through its letters that no plate covers;
// - a cell of a two-input grid past the first or the last value of an axis;
// - a varied input that runs outside the values it admits: the ends of a sweep's range, and the
//   first and last values of a two-input grid;
// - a text that states an output's value ("name = N", in the caption, the title or any text of
//   the document) with another number than the text the answer shows for it: a rounding that
//   writes fewer digits than the answer names another value (2451545 for 2451544.75 is another
//   time of day). The answer's own text may have more digits than a figure gives elsewhere,
//   wherever it stands.
std::vector<std::string> figure_text_problems(const std::string& title, const std::string& caption,
                                                     const std::string& svg, const FigureFacts& facts);

inline std::vector<std::string> figure_text_problems(const std::string& title, const std::string& caption,
                                                     const std::string& svg, const std::vector<std::string>& symbols) {
  return figure_text_problems(title, caption, svg, FigureFacts{symbols, {}, {}});
}

// Number of non-overlapping occurrences of a fragment.
inline size_t count_of(std::string_view text, std::string_view fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string_view::npos; at = text.find(fragment, at + fragment.size())) ++n;
  return n;
}

// Whether a figure's text holds a fragment.
inline bool has(const std::string& text, std::string_view fragment) { return text.find(fragment) != std::string::npos; }

// An answer's output row, as a figure reads it.
inline OutputRow row(std::string name, JsonValue value, std::string unit = "", std::string meaning = "") {
  return {std::move(name), std::move(unit), std::move(meaning), std::move(value)};
}

}  // namespace zu::testing
