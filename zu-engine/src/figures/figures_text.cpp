// The figure texts (short values, summaries, labels, letter case), the readers of boolean
// formulas and assignment lists, and the operations that move between requests and answers:
// output rows, series values and the input lists of sample points.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "figures/figures.h"

#include "base/unicode.h"
#include "figures/explain.h"
#include "figures/figures_font_metrics.h"
#include "pack/units.h"
#include "runtime/num.h"

namespace zu {

// ---------------------------------------------------------------------------------------------
// Text widths

namespace {

// Binary search, so each glyph table must be sorted by ascending code. A code that is absent gives
// null.
template <size_t N>
const GlyphMetrics* find_glyph(const GlyphMetrics (&table)[N], char32_t c) {
  const GlyphMetrics* end = table + N;
  const GlyphMetrics* at =
      std::lower_bound(table, end, uint32_t(c), [](const GlyphMetrics& g, uint32_t code) { return g.code < code; });
  return at != end && at->code == uint32_t(c) ? at : nullptr;
}

// The metrics the renderer uses for the character: the face's own, else DejaVu Sans's.
const GlyphMetrics* glyph_metrics(FigureFace face, char32_t c) {
  const GlyphMetrics* g = nullptr;
  switch (face) {
    case FigureFace::Sans: g = find_glyph(kFigureSansGlyphs, c); break;
    case FigureFace::SansBold: g = find_glyph(kFigureSansBoldGlyphs, c); break;
    case FigureFace::Mono: g = find_glyph(kFigureMonoGlyphs, c); break;
  }
  // Null comes back only when neither the face's own table nor the Sans table holds the character,
  // so callers must test for it.
  return g != nullptr ? g : find_glyph(kFigureSansGlyphs, c);
}

}  // namespace

// Adds up the advances in font units and scales once at the end. A character without metrics
// counts as one full em, so unknown text is measured rather than dropped.
double text_width(std::string_view text, TextStyle style) {
  double units = 0.0;
  for (size_t i = 0; i < text.size();) {
    const GlyphMetrics* g = glyph_metrics(style.face, utf8_next(text, i));
    units += g != nullptr ? double(g->advance) : kFigureFontUnitsPerEm;
  }
  return units * style.px / kFigureFontUnitsPerEm;
}

// How far the text reaches below the baseline, as a positive number of pixels. The search starts
// at 0, so text whose glyphs all stay above the baseline gives zero. Characters without metrics
// are ignored here, while text_rise counts them as a full em.
double text_depth(std::string_view text, TextStyle style) {
  int deepest = 0;
  for (size_t i = 0; i < text.size();) {
    const GlyphMetrics* g = glyph_metrics(style.face, utf8_next(text, i));
    if (g != nullptr) deepest = std::min<int>(deepest, g->y_min);
  }
  return -double(deepest) * style.px / kFigureFontUnitsPerEm;
}

double text_rise(std::string_view text, TextStyle style) {
  int highest = 0;
  for (size_t i = 0; i < text.size();) {
    const GlyphMetrics* g = glyph_metrics(style.face, utf8_next(text, i));
    highest = std::max<int>(highest, g != nullptr ? g->y_max : int(kFigureFontUnitsPerEm));
  }
  return double(highest) * style.px / kFigureFontUnitsPerEm;
}

namespace {

// Where a text may break: the line ends at `end` and the next one starts at `next`. A blank is
// dropped at a break; "_", "-" and "/" between two letters or digits stay at the end of the line.
// Blanks beside "=" do not break, so that a name keeps its value ("JD = 2451544.75").
struct BreakAt {
  size_t end;
  size_t next;
};

bool word_char(char c) {
  // Every byte of a non-ASCII UTF-8 character is 0x80 or more, so accented and Greek letters count
  // as word characters without being decoded.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (uint8_t(c) >= 0x80);
}

// Returns the breaks in ascending order, as byte offsets into `text`; greedy_lines relies on that
// order. Breaks after "_", "-" and "/" are offered only when `joins` is set.
std::vector<BreakAt> break_positions(std::string_view text, bool joins) {
  std::vector<BreakAt> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      size_t next = i;
      while (next < text.size() && text[next] == ' ') ++next;
      // Blanks at the very start or end give no break, since one side would be an empty line. The
      // whole run of blanks is one break: in "a  b" the line ends at 1 and the next starts at 3.
      if (i > 0 && next < text.size() && text[i - 1] != '=' && text[next] != '=') out.push_back({i, next});
      // Stops one short of the next word because the loop's own increment takes the last step.
      i = next - 1;
    } else if (joins && (text[i] == '_' || text[i] == '-' || text[i] == '/') && i > 0 && i + 1 < text.size() &&
               word_char(text[i - 1]) && word_char(text[i + 1])) {
      // Both offsets are just past the sign, so nothing is dropped and the sign closes the upper
      // line.
      out.push_back({i + 1, i + 1});
    }
  }
  return out;
}

// Greedy lines of at most `width`, or nothing when a piece alone is wider or more than `most`
// lines are needed.
std::optional<std::vector<std::string>> greedy_lines(std::string_view text, const std::vector<BreakAt>& breaks,
                                                     TextStyle style, double width, size_t most) {
  // `start` is the byte where the current line begins and `b` the first break not yet passed. Each
  // round either finishes with the rest of the text or moves both forward, so the loop ends.
  std::vector<std::string> lines;
  size_t start = 0;
  size_t b = 0;
  while (true) {
    // Reached only while text is still left over, so running out of lines is a failure and not a
    // shortened result.
    if (lines.size() == most) return std::nullopt;
    const std::string_view rest = text.substr(start);
    if (text_width(rest, style) <= width) {
      lines.emplace_back(rest);
      return lines;
    }
    // The farthest break whose line fits.
    std::optional<size_t> chosen;
    for (size_t k = b; k < breaks.size(); ++k) {
      if (breaks[k].end <= start) continue;
      // Breaks are in ascending order, so once one line is too wide the later ones, which only add
      // characters, need not be measured.
      if (text_width(text.substr(start, breaks[k].end - start), style) > width) break;
      chosen = k;
    }
    // Not even the first remaining piece fits. The text is never cut inside a piece.
    if (!chosen) return std::nullopt;
    lines.emplace_back(text.substr(start, breaks[*chosen].end - start));
    start = breaks[*chosen].next;
    b = *chosen + 1;
  }
}

}  // namespace

// Wraps once at the full width to learn how many lines are needed, then searches for a narrower
// width with that same count. Gives nothing when the text can't be set in `most` lines.
std::optional<std::vector<std::string>> wrap_text(std::string_view raw, TextStyle style, double width, size_t most,
                                                  bool joins) {
  const std::string_view text = trim_white_space(raw);
  const std::vector<BreakAt> breaks = break_positions(text, joins);
  auto lines = greedy_lines(text, breaks, style, width, most);
  // A failure is passed on, and a single line has nothing to balance.
  if (!lines || lines->size() < 2) return lines;
  // The narrowest width that still needs no more lines, so that the lines come out even.
  double lo = 0, hi = width;
  for (int round = 0; round < 12; ++round) {
    const double mid = (lo + hi) / 2;
    auto tried = greedy_lines(text, breaks, style, mid, lines->size());
    if (tried) hi = mid;
    else lo = mid;
  }
  // Laid out again at `hi` because the last width tried may have been a failure.
  return greedy_lines(text, breaks, style, hi, lines->size());
}

// ---------------------------------------------------------------------------------------------
// Figure texts

std::optional<std::string> short_value_text(const JsonValue& v) {
  // Only booleans and strings of 1 to 48 characters, counted as characters and not bytes, have a
  // short text. Numbers, arrays and objects give nothing and are left to the caller.
  if (v.is_bool()) return std::string(v.as_bool() ? "yes" : "no");
  if (v.is_string()) {
    const size_t n = char_count(v.as_string());
    if (n >= 1 && n <= 48) return v.as_string();
  }
  return std::nullopt;
}

std::string more_text(size_t n) { return n == 0 ? std::string() : " and " + std::to_string(n) + " more"; }

std::string unit_suffix(std::string_view unit) {
  std::string out;
  // A unit of "1" marks a pure number and is treated like no unit, so no stray "1" follows the
  // value.
  if (unit.empty() || unit == "1") return out;
  out += ' ';
  out += unit;
  return out;
}

std::optional<std::string> output_row_summary(const OutputRow& row) {
  const std::string suffix = unit_suffix(row.unit);
  // The answer's own values, as the answer shows them.
  if (json_finite(row.value)) return row.name + " = " + answer_value_text(row.value) + suffix;
  // The unit suffix is left off for complex values.
  if (complex_from_json(row.value)) return row.name + " = " + answer_value_text(row.value);
  if (row.value.is_array()) {
    const JsonArray& items = row.value.items();
    // An array is summarized only when every entry is a finite number and there are at most 400.
    // The empty check is needed because finite_numbers_of accepts an empty list.
    if (!items.empty() && items.size() <= 400 && finite_numbers_of(items)) {
      std::vector<std::string> shown;
      // At most four entries are written out; a list of six ends in "and 2 more" inside the
      // bracket.
      for (size_t i = 0; i < items.size() && i < 4; ++i) shown.push_back(answer_value_text(items[i]));
      return row.name + " = [" + join_texts(shown, ", ") + more_text(items.size() - shown.size()) + "]" + suffix;
    }
  }
  if (auto s = short_value_text(row.value)) return row.name + " = " + *s;
  return std::nullopt;
}

std::optional<std::string> given_value_text(const GivenValue& g) {
  switch (g.kind()) {
    case GivenKind::Text: return g.as_text();
    case GivenKind::Int: return std::to_string(g.as_int());
    case GivenKind::Float: return float_repr(g.as_float());
    // Of the JSON values only booleans and strings have a text. Booleans read "true" and "false"
    // here, unlike the "yes" and "no" of short_value_text.
    case GivenKind::Json:
      if (g.as_json().is_bool()) return std::string(g.as_json().as_bool() ? "true" : "false");
      if (g.as_json().is_string()) return g.as_json().as_string();
      return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The words that open a phrase qualifying the name before them: "at upper culmination", "of the
// transfer ellipse", "from north through east", "than the brighter star alone".
constexpr std::string_view kQualifierWords[] = {"at",   "of",     "in",     "from",  "above", "below", "per",
                                                "for",  "on",     "with",   "through", "about", "between", "than",
                                                "to",   "across", "along",  "into",  "over",  "under", "within",
                                                "when", "by",     "after",  "before"};

bool is_qualifier(std::string_view word) {
  return std::find(std::begin(kQualifierWords), std::end(kQualifierWords), word) != std::end(kQualifierWords);
}

bool is_operator(std::string_view word) {
  return word == "-" || word == "+" || word == "=" || word == "*" || word == "/" || word == "\u2212";
}

// A word of a formula written into a name: an operator, or a word with a digit, a bracket or an
// operator sign ("5", "log10(D1/D2)", "(D1/D2)^2", "2400000.5").
bool formula_word(std::string_view word) {
  // "-" and "/" count only as words of their own. Inside a longer word they don't make a formula,
  // so a hyphenated word stays part of the name.
  return is_operator(word) || word.find_first_of("0123456789()^=+*") != std::string_view::npos;
}

// A word that can stand for a quantity in a formula: short, or written like one.
bool symbol_word(std::string_view word) {
  // Qualifiers are ruled out first, because "at", "of" or "in" would otherwise pass as two-letter
  // symbols.
  return !is_qualifier(word) && (formula_word(word) || char_count(word) <= 2);
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string joined(const std::vector<std::string_view>& words, size_t from, size_t to) {
  std::string out;
  for (size_t k = from; k < to; ++k) {
    if (!out.empty()) out += ' ';
    out += words[k];
  }
  return out;
}

// The name without the first formula written into it ("magnitude above the atmosphere m - k X",
// "gain in limiting magnitude 5 log10(D1/D2)"), or nothing when it holds none. The first word
// always stays.
std::optional<std::string> without_formula(std::string_view name) {
  // Worked example, "magnitude above the atmosphere m - k X": the first formula word is "-" at
  // index 5. The short word "m" before it pulls `from` back to 4, and "k" and "X" push `to` to 8,
  // leaving "magnitude above the atmosphere".
  const std::vector<std::string_view> words = words_of(name);
  for (size_t k = 1; k < words.size(); ++k) {
    if (!formula_word(words[k])) continue;
    size_t from = k, to = k + 1;
    // The operand before an operator, and every operand after one.
    if (is_operator(words[k]) && from > 1 && symbol_word(words[from - 1])) --from;
    // Once an operator has been seen, short words such as "k" continue the formula. Without one,
    // only words written like a formula do, so "5 log10(D1/D2)" is taken whole but a plain short
    // word after a number ends it.
    bool after_operator = is_operator(words[k]);
    while (to < words.size() && (formula_word(words[to]) || (after_operator && symbol_word(words[to])))) {
      after_operator = after_operator || is_operator(words[to]);
      ++to;
    }
    // The words on both sides of the formula are kept. A second formula further on stays in the
    // name.
    std::vector<std::string_view> kept(words.begin(), words.begin() + std::ptrdiff_t(from));
    kept.insert(kept.end(), words.begin() + std::ptrdiff_t(to), words.end());
    return joined(kept, 0, kept.size());
  }
  return std::nullopt;
}

// The name before its last qualifying phrase, or nothing when it has none after its first word.
std::optional<std::string> before_last_qualifier(std::string_view name) {
  const std::vector<std::string_view> words = words_of(name);
  // Runs from the last word down to index 1. The first word is never tested, so the result always
  // holds at least one word.
  for (size_t k = words.size(); k-- > 1;)
    if (is_qualifier(words[k])) return joined(words, 0, k);
  return std::nullopt;
}

// Whether a note names a unit: one the unit reader reads, or one or two plain words ("degrees",
// "sidereal hours", "mag").
bool note_names_unit(std::string_view note) {
  // Expects the note without its blank and brackets. The word test below catches units written out
  // in plain words that the unit reader may refuse.
  if (parse_unit(note).ok()) return true;
  const std::vector<std::string_view> words = words_of(note);
  if (words.empty() || words.size() > 2) return false;
  for (std::string_view w : words)
    if (is_qualifier(w) || w.find_first_of("0123456789=,;:") != std::string_view::npos) return false;
  return true;
}

// The text split before its closing note " (...)", when it ends with one.
std::pair<std::string, std::string> split_closing_note(std::string_view text) {
  // The first part loses the blank before the bracket and the second keeps it: "height (m)" gives
  // "height" and " (m)". Joining the two restores the text, and callers strip the note with
  // substr(2, size - 3).
  if (!text.ends_with(")")) return {std::string(text), {}};
  size_t depth = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == ')') ++depth;
    // Scans backwards, so closing brackets raise the depth and the opening one that brings it to
    // zero matches the last ")". Nested brackets stay inside the note, as in "x (a (b))".
    if (text[i] == '(' && --depth == 0) {
      // A bracket attached to its word, as in "H(z)", or one that opens the whole text is not a
      // closing note.
      if (i == 0 || text[i - 1] != ' ') break;
      return {std::string(text.substr(0, i - 1)), std::string(text.substr(i - 1))};
    }
  }
  return {std::string(text), {}};
}

}  // namespace

// Returns the label's own spelling of `unit` when both parse to the same unit. Gives nothing when
// the spelling is already identical, when either can't be read, or when they differ, so a label
// can change how a unit is written but not which unit it is.
std::optional<std::string> unit_named_by_label(std::string_view label, std::string_view unit) {
  const std::string note = split_closing_note(trim_white_space(label)).second;
  if (note.empty()) return std::nullopt;
  const std::string named = note.substr(2, note.size() - 3);
  if (named == unit) return std::nullopt;
  auto a = parse_unit(named);
  auto b = parse_unit(unit);
  if (!a.ok() || !b.ok() || !same_unit(a.value(), b.value())) return std::nullopt;
  return named;
}

std::optional<std::string> quantity_in_unit(const OutputRow& row) {
  const bool plain = row.kind.empty() || row.kind == "number";
  const std::string unit = row.unit == "1" ? std::string() : row.unit;
  if (!plain) return row.kind + " in " + unit;
  if (!unit.empty()) return "number in " + unit;
  // A plain number without a unit may still have one named in its meaning: a closing "(degrees)"
  // gives "number in degrees". A note that is a remark gives nothing.
  const std::string note = split_closing_note(trim_white_space(row.meaning)).second;
  if (!note.empty() && note_names_unit(std::string_view(note).substr(2, note.size() - 3)))
    return "number in " + note.substr(2, note.size() - 3);
  return std::nullopt;
}

// Lists ever shorter forms of the text, each step working on the result of the one before.
// "magnitude above the atmosphere m - k X (mag)" gives "magnitude above the atmosphere (mag)",
// then "magnitude (mag)", then "magnitude". The full text itself is not in the list.
std::vector<std::string> shorter_names(std::string_view text) {
  // Plain names, not a structured binding: clang 14 lets no lambda capture one.
  auto split = split_closing_note(trim_white_space(text));
  std::string& name = split.first;
  std::string& note = split.second;
  std::vector<std::string> out;
  auto push = [&] {
    std::string s = name + note;
    // A step that changed nothing adds no entry: the form is compared with the last one listed, or
    // with the trimmed input when the list is still empty.
    if (s != (out.empty() ? std::string(trim_white_space(text)) : out.back())) out.push_back(std::move(s));
  };
  // A closing remark goes first; a closing unit stays to the end.
  if (!note.empty() && !note_names_unit(std::string_view(note).substr(2, note.size() - 3))) {
    note.clear();
    push();
  }
  if (note.empty())
    if (auto unit = unit_ending_meaning(name)) {
      // Moves the unit from the end of the name into a note, so the steps below can shorten the
      // name without losing it. The cut on the next line removes the unit and the four bytes
      // before it.
      note = " (" + std::string(*unit) + ")";
      name.resize(name.size() - unit->size() - 4);
      push();
    }
  if (auto n = without_formula(name)) {
    name = *n;
    push();
  }
  // Each pass drops at least one word and never the first, so the loop ends.
  while (auto n = before_last_qualifier(name)) {
    name = *n;
    push();
  }
  if (!note.empty()) {
    note.clear();
    push();
  }
  return out;
}

std::string series_label(const std::vector<OutputRow>& rows, const SeriesRef& ref) {
  const OutputRow* row = find_output(rows, ref.name);
  // The unit is said once, after the name; a meaning without a unit keeps the notes that carry
  // it ("(degrees)").
  const std::string meaning = row != nullptr && !row->meaning.empty() ? row->meaning : ref.name;
  // With unit_in_meaning set, the meaning is kept whole and the unit isn't added, or it would
  // appear twice.
  const bool has_unit = row != nullptr && !row->unit.empty() && row->unit != "1" && !row->unit_in_meaning;
  // meaning_name removes the notes first, so the unit added here is the only bracketed note of
  // that kind.
  const std::string whole = has_unit ? meaning_name(meaning) + " (" + row->unit + ")" : meaning;
  // An entry's number goes before the closing note.
  auto label_of = [&](const std::string& text) {
    const auto [name, note] = split_closing_note(text);
    // Indexes count from 0 and entries from 1: index 1 with the note " (m)" reads "..., entry 2
    // (m)".
    return capitalize_first(name) + (ref.index ? ", entry " + std::to_string(*ref.index + 1) : "") + note;
  };
  // Whole: the axis fits it by its measured width, on two lines or by a shorter name.
  return label_of(whole);
}

std::string series_name(const std::vector<OutputRow>& rows, const SeriesRef& ref) {
  const OutputRow* row = find_output(rows, ref.name);
  // A row that isn't found, or one without a meaning, falls back to the reference's own name.
  // Unlike series_label, this adds no unit and keeps the letter case.
  std::string name = meaning_name(row != nullptr && !row->meaning.empty() ? row->meaning : ref.name);
  if (ref.index) name += ", entry " + std::to_string(*ref.index + 1);
  return name;
}

std::string meaning_name(std::string_view meaning) {
  std::string out;
  size_t i = 0;
  while (i < meaning.size()) {
    // A note opens at a blank (or the start) and closes before a blank, punctuation or the end;
    // "H(z)" and "(D1/D2)^2" are part of the name.
    if (meaning[i] == '(' && (i == 0 || meaning[i - 1] == ' ')) {
      // Finds the bracket that closes this one, counting nested pairs. If there is none, `close`
      // reaches the end and the "(" is copied as ordinary text.
      size_t depth = 0, close = i;
      for (; close < meaning.size(); ++close) {
        if (meaning[close] == '(') ++depth;
        if (meaning[close] == ')' && --depth == 0) break;
      }
      const size_t after = close + 1;
      if (close < meaning.size() &&
          (after == meaning.size() || std::string_view(" ,;:.").find(meaning[after]) != std::string_view::npos)) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        // The blanks before the note were removed from `out`, so what follows joins directly:
        // "altitude (degrees) at noon" becomes "altitude at noon".
        i = after;
        continue;
      }
    }
    out += meaning[i++];
  }
  const std::string_view name = trim_white_space(out);
  // A meaning that is nothing but a note would leave an empty name, so it is returned unchanged.
  return name.empty() ? std::string(meaning) : std::string(name);
}

namespace {

// The byte length of the first character.
size_t first_char_bytes(std::string_view text) {
  size_t i = 0;
  utf8_next(text, i);
  return i;
}

}  // namespace

std::string capitalize_first(std::string_view text) {
  if (text.empty()) return {};
  // Works on the whole first character and not its first byte, so a multi-byte letter isn't split.
  const size_t n = first_char_bytes(text);
  return to_upper_full(text.substr(0, n)) + std::string(text.substr(n));
}

std::string lowercase_first(std::string_view text) {
  if (text.empty()) return {};
  const size_t n = first_char_bytes(text);
  return to_lower_full(text.substr(0, n)) + std::string(text.substr(n));
}

std::vector<std::string> value_lines(const std::vector<std::pair<std::string, std::optional<double>>>& pairs) {
  std::vector<std::string> out;
  out.reserve(pairs.size());
  for (const auto& [label, value] : pairs) out.push_back(label + ": " + (value ? figure_number(*value) : "no answer"));
  return out;
}

std::string computed_caption(std::string_view name) {
  // Avoids "The computed the ...": "the transfer time" becomes "The transfer time, as computed",
  // while "transfer time" becomes "The computed transfer time".
  if (to_lower_full(name).starts_with("the ")) return capitalize_first(name) + ", as computed";
  return "The computed " + std::string(name);
}

// ---------------------------------------------------------------------------------------------
// Boolean readers

namespace {

bool name_start(char32_t c) { return is_ascii_letter_point(c) || c == U'_'; }
bool name_char(char32_t c) { return name_start(c) || is_ascii_digit_point(c); }
bool plain_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Changes only ASCII letters, byte for byte, so the length stays the same.
std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace

// Reads lists such as "A=1, B: true", where the entries hold the byte ranges 2 to 3 and 8 to 12 of
// the values. Anything out of form rejects the whole text. inputs_at_sample can later replace such
// a range in the text.
std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text) {
  if (text.empty() || text.size() > 400) return std::nullopt;
  std::vector<AssignmentEntry> entries;
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && (plain_space(text[i]) || text[i] == ',' || text[i] == ';')) ++i;
    // Separators are skipped in runs and may be plain blanks, so "A=1 B=0" reads as well and a
    // trailing comma does no harm.
    if (i >= n) break;
    if (!name_start(char32_t(uint8_t(text[i])))) return std::nullopt;
    const size_t name_at = i;
    while (i < n && name_char(char32_t(uint8_t(text[i])))) ++i;
    std::string name(text.substr(name_at, i - name_at));
    while (i < n && plain_space(text[i])) ++i;
    if (i >= n || (text[i] != ':' && text[i] != '=')) return std::nullopt;
    ++i;
    while (i < n && plain_space(text[i])) ++i;
    const size_t value_at = i;
    while (i < n && (is_ascii_letter_point(char32_t(uint8_t(text[i]))) || is_ascii_digit_point(char32_t(uint8_t(text[i]))))) ++i;
    if (i == value_at) return std::nullopt;
    // The full run of letters and digits is compared, so "10" is refused and not read as "1" with
    // something left over.
    const std::string word = ascii_lower(text.substr(value_at, i - value_at));
    if (word != "true" && word != "false" && word != "t" && word != "f" && word != "1" && word != "0")
      return std::nullopt;
    // A name may be given only once. Names are compared with their case, so "a" and "A" are two
    // entries.
    for (const AssignmentEntry& e : entries)
      if (e.name == name) return std::nullopt;
    // Tested before adding, so six entries pass and a seventh rejects the list.
    if (entries.size() == 6) return std::nullopt;
    entries.push_back({std::move(name), value_at, i});
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

// Scans tokens only: it collects the variables and where they stand, and counts operators, but
// checks neither the order of the tokens nor whether brackets balance. One character outside the
// accepted set rejects the text.
std::optional<BoolFormula> read_boolean_formula(std::string_view text) {
  if (text.size() > 400) return std::nullopt;
  BoolFormula f;
  size_t operators = 0;
  size_t i = 0;
  const size_t n = text.size();
  // Reads a NUL past the end, so the arrow tests can look ahead without their own bounds checks.
  auto peek_byte = [&](size_t at) -> char { return at < n ? text[at] : '\0'; };
  while (i < n) {
    const size_t at = i;
    const char32_t c = utf8_next(text, i);
    if (is_white_space(c) || c == U'(' || c == U')') continue;
    switch (c) {
      case U'!': case U'&': case U'^': case U'|': case U'~': case U'\u00AC': case U'\u2192': case U'\u2194':
      case U'\u21D2': case U'\u21D4': case U'\u2227': case U'\u2228': case U'\u2295':
        ++operators;
        continue;
      default: break;
    }
    // Only "->" and "=>" are accepted. A lone "=" rejects the text, which keeps lists such as
    // "A=1" out of this reader.
    if (c == U'-' || c == U'=') {
      if (peek_byte(i) != '>') return std::nullopt;
      ++i;
      ++operators;
      continue;
    }
    if (c == U'<') {
      if ((peek_byte(i) == '-' || peek_byte(i) == '=') && peek_byte(i + 1) == '>') {
        i += 2;
        ++operators;
        continue;
      }
      return std::nullopt;
    }
    // A constant must stand alone: "10", "1.5" and "0x" are numbers or other words, not truth
    // values.
    if (c == U'0' || c == U'1') {
      if (i < n) {
        const char next = text[i];
        if (next == '.' || is_ascii_letter_point(char32_t(uint8_t(next))) || is_ascii_digit_point(char32_t(uint8_t(next))))
          return std::nullopt;
      }
      continue;
    }
    if (name_start(c)) {
      while (i < n && name_char(char32_t(uint8_t(text[i])))) ++i;
      const std::string_view word = text.substr(at, i - at);
      // Operator words and constants match in any letter case, while variables keep theirs. The
      // whole word is compared, so a name like "order" isn't taken for "or".
      const std::string lower = ascii_lower(word);
      static constexpr std::string_view kOperatorWords[] = {"or",  "and", "not",  "xor",    "iff",
                                                            "nor", "nand", "xnor", "implies"};
      if (std::find(std::begin(kOperatorWords), std::end(kOperatorWords), lower) != std::end(kOperatorWords)) {
        ++operators;
      } else if (lower != "true" && lower != "false") {
        // Every appearance is recorded with its byte range, so a variable used twice has two
        // occurrences.
        f.occurrences.push_back({at, i, std::string(word)});
      }
      continue;
    }
    return std::nullopt;
  }
  for (const Occurrence& o : f.occurrences) f.variables.push_back(o.name);
  // unique removes only neighbouring duplicates, so the sort must come first. "B & A | B" has
  // three occurrences but the variables A and B.
  std::sort(f.variables.begin(), f.variables.end());
  f.variables.erase(std::unique(f.variables.begin(), f.variables.end()), f.variables.end());
  // A lone name without an operator isn't taken as a formula, nor is one made of constants only.
  // Six variables is the limit, as in read_assignment_list.
  if (operators == 0 || f.variables.empty() || f.variables.size() > 6) return std::nullopt;
  return f;
}

// ---------------------------------------------------------------------------------------------
// Output rows and series values

std::optional<double> json_finite(const JsonValue& j) {
  // Booleans and numeric strings aren't converted. A number too large for a double gives nothing.
  if (!j.is_number()) return std::nullopt;
  auto x = read_float_strict(j.number_text());
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return *x;
}

// Returns the first row of that name as a pointer into `rows`, so it is valid only while the
// vector isn't changed or destroyed.
const OutputRow* find_output(const std::vector<OutputRow>& rows, std::string_view name) {
  for (const OutputRow& r : rows)
    if (r.name == name) return &r;
  return nullptr;
}

const DeclaredInput* find_declared(const std::vector<DeclaredInput>& declared, std::string_view symbol) {
  for (const DeclaredInput& d : declared)
    if (d.symbol == symbol) return &d;
  return nullptr;
}

// A procedure gives one row per answer value, in the answer's order. Any other key is looked up
// among the relations and gives a single row for the solved symbol, or none when there is no
// value.
std::vector<OutputRow> answer_output_rows(const ModelPack& pack, std::string_view key, const Answer& answer) {
  std::vector<OutputRow> rows;
  if (const Procedure* proc = find_procedure(pack, key)) {
    rows.reserve(answer.values.size());
    for (const ValueRow& v : answer.values) {
      std::string meaning, kind;
      // The first output spec with the value's symbol supplies meaning and kind. Without a match
      // both stay empty and the row is still added.
      for (const OutputSpec& out : proc->outputs)
        if (out.symbol == v.symbol) {
          meaning = out.meaning;
          kind = out.kind;
          break;
        }
      rows.push_back({v.symbol, v.unit, std::move(meaning), v.value, false, std::move(kind)});
    }
    return rows;
  }
  if (!answer.value) return rows;
  OutputRow row;
  row.name = answer.solved_for.value_or("");
  row.unit = answer.unit.value_or("");
  for (const Relation& rel : pack.relations) {
    if (rel.key != key) continue;
    for (const RelationSymbol& sym : rel.symbols)
      if (sym.name == row.name) {
        row.meaning = sym.desc;
        row.kind = sym.kind;
        break;
      }
    break;
  }
  row.value = json_number_f64(*answer.value);
  rows.push_back(std::move(row));
  return rows;
}

namespace {

// The unit the procedure declares a plain-number output in; empty when it declares none.
std::string_view declared_output_unit(const Procedure* proc, std::string_view symbol) {
  // Accepts a null procedure, so callers can pass the result of find_procedure for a relation key
  // unchecked. The returned view points into the pack's data and must not outlive it.
  if (proc != nullptr)
    for (const OutputSpec& out : proc->outputs)
      if (out.symbol == symbol) return out.unit;
  return {};
}

bool plain_number_unit(std::string_view unit) { return unit.empty() || unit == "1"; }

}  // namespace

std::string shown_output_unit(const Procedure* proc, std::string_view symbol, std::string_view unit,
                              std::string_view label) {
  // The answer's own unit wins; the declared one is used only when the answer has none or "1". The
  // label may then respell the chosen unit.
  std::string shown(plain_number_unit(unit) ? declared_output_unit(proc, symbol) : unit);
  if (auto named = unit_named_by_label(label, shown)) shown = std::move(*named);
  return negative_power_form(shown);
}

void show_in_answer_units(const ModelPack& pack, std::string_view key, std::vector<OutputRow>& rows) {
  const Procedure* proc = find_procedure(pack, key);
  for (OutputRow& row : rows) {
    // Must run before the next line, which overwrites row.unit and would hide that the answer came
    // without one. The flag makes series_label leave the meaning as it is.
    if (plain_number_unit(row.unit) && !declared_output_unit(proc, row.name).empty()) row.unit_in_meaning = true;
    row.unit = shown_output_unit(proc, row.name, row.unit, row.meaning);
  }
}

std::optional<double> series_value(const std::vector<OutputRow>& rows, const SeriesRef& ref) {
  const OutputRow* row = find_output(rows, ref.name);
  if (row == nullptr) return std::nullopt;
  // Without an index the row must be a single number; an array gives nothing.
  if (!ref.index) return json_finite(row->value);
  // Rejects an index past the end before the entry is read below.
  if (!row->value.is_array() || row->value.items().size() <= *ref.index) return std::nullopt;
  return json_finite(row->value.items()[*ref.index]);
}

std::string answer_value_text(const JsonValue& value) { return render_value_text(value).value_or(json_write(value)); }

std::optional<std::string> series_value_text(const std::vector<OutputRow>& rows, const SeriesRef& ref) {
  if (!series_value(rows, ref)) return std::nullopt;
  // The series_value check above has already shown that the row exists and the index is in range,
  // so neither is tested again.
  const JsonValue& value = find_output(rows, ref.name)->value;
  return answer_value_text(ref.index ? value.items()[*ref.index] : value);
}

// All or nothing: one entry that isn't a finite number rejects the list. An empty list gives an
// empty vector, not a missing one.
std::optional<std::vector<double>> finite_numbers_of(const JsonArray& items) {
  std::vector<double> out;
  out.reserve(items.size());
  for (const JsonValue& v : items) {
    auto x = json_finite(v);
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Sample points

std::vector<NamedGiven> inputs_with_text(const std::vector<NamedGiven>& inputs, std::string_view name,
                                         std::string_view text) {
  // Replaces every input of that name and keeps the order. If none has the name, the copy equals
  // the original list, since no input is added.
  std::vector<NamedGiven> out;
  out.reserve(inputs.size());
  for (const NamedGiven& in : inputs)
    out.push_back(in.name == name ? NamedGiven{in.name, GivenValue::text(std::string(text))} : in);
  return out;
}

// Writes the sample as input text in one of four forms: spliced into the original text, as one
// entry of a list or matrix, as a whole number, or as a number with its unit.
std::vector<NamedGiven> inputs_at_sample(const std::vector<NamedGiven>& inputs, const VariableInput& var, double x) {
  std::string text;
  if (var.input_text) {
    const std::string& s = *var.input_text;
    // Only the marked range changes: with "A=1, B=0", range 2 to 3 and x = 0, the text becomes
    // "A=0, B=0".
    text = s.substr(0, var.span_start) + std::to_string(round_to_i64(x)) + s.substr(var.span_end);
  } else if (var.kind == VariableKind::ListElement) {
    std::vector<double> entries = var.base_vector;
    if (var.entry_index < entries.size()) entries[var.entry_index] = x;
    // The row length is raised to at least 1 because it is the divisor of the remainder below.
    const size_t per_row = var.matrix ? std::max<uint64_t>(var.row_length, 1) : entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
      // Matrix rows are parted by "; " and their entries by a blank, so four entries with row
      // length 2 read "a b; c d". Plain lists use ", ".
      if (i > 0) text += var.matrix && i % per_row == 0 ? "; " : var.matrix ? " " : ", ";
      text += float_repr(entries[i]);
    }
  } else if (var.integer) {
    text = std::to_string(round_to_i64(x));
  } else {
    text = float_repr(x);
    if (!var.unit.empty()) text += " " + var.unit;
  }
  return inputs_with_text(inputs, var.name, text);
}

// False only when three things hold together: the value is whole, its digits are also a node's
// name, and the input is declared as "number" or "vector". Value 3 in a graph with a node "3" is
// then taken as a label and not an amount.
bool variable_is_quantity(const std::vector<std::string>& node_names, const std::vector<DeclaredInput>& declared,
                          const VariableInput& var) {
  if (var.value != std::trunc(var.value)) return true;
  const std::string digits = std::to_string(round_to_i64(std::trunc(var.value)));
  if (std::find(node_names.begin(), node_names.end(), digits) == node_names.end()) return true;
  const DeclaredInput* d = find_declared(declared, var.name);
  if (d == nullptr) return true;
  return d->type != "number" && d->type != "vector";
}

std::optional<std::pair<double, std::string>> read_number_with_unit(std::string_view raw) {
  std::string s;
  for (size_t i = 0; i < raw.size();) {
    const char32_t c = utf8_next(raw, i);
    // Turns the typographic minus into "-" first, since the scan below and the number reader work
    // on ASCII signs.
    utf8_append(s, c == U'\u2212' ? U'-' : c);
  }
  const std::string_view t = trim_white_space(s);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digit = false;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) {
    // At least one digit is required, so a lone sign or point isn't a number.
    digit = digit || t[i] != '.';
    ++i;
  }
  if (!digit) return std::nullopt;
  // An "e" belongs to the number only when digits follow, with or without a sign. "5e3 m" reads as
  // 5000 and "m", while in "5eV" the scan stays at the "e" and the unit is "eV".
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
      i = j;
    }
  }
  auto x = read_float_strict(t.substr(0, i));
  if (!x || !std::isfinite(*x)) return std::nullopt;
  std::string unit(trim_white_space(t.substr(i)));
  // A rest that opens with an operator or bracket, as in "3*x" or "5 - 3", is part of an
  // expression and not a unit, so the text is refused.
  if (!unit.empty() && std::string_view("(*+-/^").find(unit[0]) != std::string_view::npos) return std::nullopt;
  return std::pair{*x, std::move(unit)};
}

}  // namespace zu
