/*
 * Expands one query word into the vocabulary terms it may stand for, each with a weight for how it
 * matched. Every term is tried as an exact match, then as a prefix extension, and last by a
 * bounded edit distance over its leading code points. The matches are then ranked and cut to a
 * fixed maximum.
 */
#include "ask_search.h"

#include <algorithm>

#include "unicode.h"

namespace zu {
namespace {

// Code points of the first n characters.
std::u32string first_chars(std::string_view s, size_t n) {
  std::u32string out;
  size_t i = 0;
  while (out.size() < n && i < s.size()) out.push_back(utf8_next(s, i));
  return out;
}

size_t char_count_capped(std::string_view s, size_t cap) {
  size_t n = 0;
  for (char b : s)
    if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == cap) break;
  return n;
}

// Levenshtein distance of a and b when it is at most max_distance; -1 otherwise. Stops as soon
// as a whole row exceeds the bound.
int bounded_edit_distance(std::u32string_view a, std::u32string_view b, int max_distance,
                          std::vector<int>& prev, std::vector<int>& row) {
  prev.resize(b.size() + 1);
  row.resize(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = int(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = int(i);
    int row_min = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const int substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({prev[j] + 1, row[j - 1] + 1, substitute});
      row_min = std::min(row_min, row[j]);
    }
    // The smallest value in a row never falls from one row to the next, so once it passes the
    // bound the final distance must too.
    if (row_min > max_distance) return -1;
    std::swap(prev, row);
  }
  // The swap leaves the last finished row in prev; with an empty a it is still the initial row,
  // giving b.size().
  const int d = prev[b.size()];
  return d <= max_distance ? d : -1;
}

}  // namespace

std::vector<TermMatch> expand_query_word(const std::vector<std::string>& vocabulary,
                                         std::string_view word, bool typing) {
  std::vector<TermMatch> matches;
  const size_t c = char_count(word);
  // Words of 4 to 6 characters allow one edit, longer ones two; shorter words never reach the
  // distance test.
  const int max_distance = c < 7 ? 1 : 2;
  const std::u32string a = c >= 4 ? first_chars(word, kEditDistanceChars) : std::u32string();
  std::vector<int> prev, row;
  for (const std::string& term : vocabulary) {
    if (term == word) {
      matches.push_back({term, kMatchExact});
      continue;
    }
    if (c < 2) continue;
    if (term.starts_with(word)) {
      // A two-letter word is too short to stand for a longer term unless it is being typed.
      if (c == 2 && !typing) continue;
      matches.push_back({term, typing ? kMatchPrefixTyping : kMatchPrefix});
      continue;
    }
    if (c < 4) continue;
    const size_t b_len = char_count_capped(term, kEditDistanceChars);
    // A length gap is a lower bound on the distance: 5 against 8 characters needs three edits, so
    // the term is skipped before decoding. Subtracting the smaller keeps size_t from wrapping.
    const size_t diff = b_len > a.size() ? b_len - a.size() : a.size() - b_len;
    if (diff > size_t(max_distance)) continue;
    const std::u32string b = first_chars(term, kEditDistanceChars);
    const int d = bounded_edit_distance(a, b, max_distance, prev, row);
    if (d < 0) continue;
    // A distance of 0 is possible here, when the terms differ only beyond the compared characters.
    matches.push_back({term, d < 2 ? kMatchNear : kMatchFar});
  }
  // Must precede the cut, so that the weakest matches are dropped; ties go by term.
  std::stable_sort(matches.begin(), matches.end(), [](const TermMatch& x, const TermMatch& y) {
    if (x.weight != y.weight) return x.weight > y.weight;
    return x.term < y.term;
  });
  if (matches.size() > kMaxTermMatches) matches.resize(kMaxTermMatches);
  return matches;
}

}  // namespace zu
