// A closed list of words, kept as written and looked up in constant time: a table hashing each word to
// its place in the list is searched, never the list itself. Made at compile time, from a braced list or
// with word_list().
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zu {

template <size_t N>
struct WordList {
  static constexpr size_t kSlots = std::bit_ceil(2 * N + 1);
  std::array<std::string_view, N> words = {};  // in the order written
  std::array<uint16_t, kSlots> slots = {};     // by hash, open addressing: 1 + a word's place; 0 empty

  static constexpr size_t hash(std::string_view w) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : w) h = (h ^ uint8_t(c)) * 16777619u;
    return h & (kSlots - 1);
  }
  // Exactly N words; more or fewer cannot be made at compile time.
  constexpr WordList(std::initializer_list<std::string_view> list) {
    if (list.size() != N || N >= 0xFFFF) throw "a word list holds exactly its declared number of words";
    size_t i = 0;
    for (const std::string_view w : list) {
      words[i] = w;
      size_t s = hash(w);
      while (slots[s] != 0) s = (s + 1) & (kSlots - 1);
      slots[s] = uint16_t(++i);
    }
  }

  constexpr bool contains(std::string_view w) const {
    for (size_t s = hash(w); slots[s] != 0; s = (s + 1) & (kSlots - 1))
      if (words[slots[s] - 1] == w) return true;
    return false;
  }
  constexpr auto begin() const { return words.begin(); }
  constexpr auto end() const { return words.end(); }
  constexpr const std::string_view* data() const { return words.data(); }
  constexpr size_t size() const { return N; }
  constexpr const std::string_view& operator[](size_t i) const { return words[i]; }
};

// A word list of the words given: word_list("a", "an", "the").
template <class... Words>
constexpr WordList<sizeof...(Words)> word_list(const Words&... words) {
  return WordList<sizeof...(Words)>{std::string_view(words)...};
}

}  // namespace zu
