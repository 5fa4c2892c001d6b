// A map from text to value that keeps its entries in insertion order, so that everything built
// from it comes out the same on every run. Lookups scan the entries: the maps of a pack and of a
// request hold a few dozen names at most.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zu {

template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  const V* find(std::string_view key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* find(std::string_view key) {
    for (Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // A new key goes last; a key already present keeps its place and takes the new value.
  V& set(std::string key, V value) {
    if (V* old = find(key)) {
      *old = std::move(value);
      return *old;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void reserve(size_t n) { entries_.reserve(n); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace zu
