// Capability search: expansion of query words over the index vocabulary, document scoring,
// the ranked search itself, the search index of a model pack and its process-wide cache.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// One expansion of a query word to a vocabulary term.
struct TermMatch {
  std::string term;
  float weight;  // 1.0 equal, 0.85 prefix while typing, 0.7 prefix, 0.65 / 0.5 edit distance
};

inline constexpr float kMatchExact = 1.0f;
inline constexpr float kMatchPrefixTyping = 0.85f;
inline constexpr float kMatchPrefix = 0.7f;
inline constexpr float kMatchNear = 0.65f;  // edit distance 0 or 1
inline constexpr float kMatchFar = 0.5f;    // edit distance 2
inline constexpr size_t kMaxTermMatches = 40;
inline constexpr size_t kEditDistanceChars = 40;

// The vocabulary terms that a folded query word may stand for, best first (weight descending,
// then term in byte order), at most 40. `typing` marks the last word of a query still being
// typed.
std::vector<TermMatch> expand_query_word(const std::vector<std::string>& vocabulary,
                                         std::string_view word, bool typing);

}  // namespace zu
