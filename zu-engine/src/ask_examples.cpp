/*
 * Sorts texts and label references; the whole-vector and one-entry label sorts share one
 * comparison, so both give the same order.
 */
#include "ask_examples.h"

#include <tuple>

namespace zu {

void sort_string_refs(std::vector<std::string_view>& texts) {
  std::stable_sort(texts.begin(), texts.end());
}

bool label_ref_less(const LabelRef& a, const LabelRef& b) {
  return std::tie(a.phrase, a.kind, a.role) < std::tie(b.phrase, b.kind, b.role);
}

void sort_label_refs(std::vector<LabelRef>& refs) {
  std::stable_sort(refs.begin(), refs.end(), label_ref_less);
}

void sort_label_refs_insert(std::vector<LabelRef>& refs, size_t i) {
  if (i >= refs.size()) return;
  // A copy, because the first shift overwrites refs[i].
  const LabelRef taken = refs[i];
  size_t j = i;
  // Stops at an equal entry, so duplicates keep their order.
  while (j > 0 && label_ref_less(taken, refs[j - 1])) {
    refs[j] = refs[j - 1];
    --j;
  }
  refs[j] = taken;
}

}  // namespace zu
