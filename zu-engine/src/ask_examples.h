// Reading questions against the model pack's documented questions: the reading helpers (lead-in
// phrases, units after numbers, number lists), the compiler of documented examples and their
// matcher, the comparisons of documented values, and the orders the question reader sorts by.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace zu {

// ---------------------------------------------------------------------------------------------
// Orders of the question reader. All are stable; texts compare by their bytes.

// Candidate readings best first: score descending (exact float comparison), then key ascending.
// R has a text `key` and a float `score`; the reader never hands over a NaN score.
template <class R>
void sort_candidate_readings(std::vector<R>& readings) {
  std::stable_sort(readings.begin(), readings.end(), [](const R& a, const R& b) {
    if (a.score != b.score) return a.score > b.score;
    return std::string_view(a.key) < std::string_view(b.key);
  });
}

void sort_string_refs(std::vector<std::string_view>& texts);

// One entry of the pack's labels map: a phrase and its (kind, role).
struct LabelRef {
  std::string_view phrase;
  std::string_view kind;
  std::string_view role;
};
bool label_ref_less(const LabelRef& a, const LabelRef& b);
void sort_label_refs(std::vector<LabelRef>& refs);
// With refs[0..i) in order, moves refs[i] to its place so that refs[0..i] are in order.
void sort_label_refs_insert(std::vector<LabelRef>& refs, size_t i);

}  // namespace zu
