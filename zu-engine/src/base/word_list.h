// A closed list of words, kept as written and looked up in constant time: a table hashing each word to
// its place in the list is searched, never the list itself. Made at compile time, from a braced list or
// with word_list().
#pragma once

#include <algorithm>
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
  std::array<uint32_t, kSlots> hashes = {};    // the whole hash of each slot's word, compared before the word

  // The length and the first, middle and last bytes, mixed: a word is hashed in the same few steps however long.
  static constexpr uint32_t hash(std::string_view w) {
    uint32_t h = uint32_t(w.size());
    if (!w.empty()) h = ((h * 31 + uint8_t(w[0])) * 31 + uint8_t(w[w.size() / 2])) * 31 + uint8_t(w.back());
    h *= 0x9E3779B1u;
    return h ^ h >> 15;
  }
  // Exactly N words; more or fewer cannot be made at compile time.
  constexpr WordList(std::initializer_list<std::string_view> list) {
    if (list.size() != N) throw "a word list holds exactly its declared number of words";
    std::copy(list.begin(), list.end(), words.begin());
    index();
  }
  constexpr explicit WordList(const std::array<std::string_view, N>& list) : words(list) { index(); }

  // The place of the word in the list, its first where it is written twice; size() where it is none.
  constexpr size_t find(std::string_view w) const {
    const uint32_t h = hash(w);
    for (size_t s = h & (kSlots - 1); slots[s] != 0; s = (s + 1) & (kSlots - 1))
      if (hashes[s] == h && words[slots[s] - 1] == w) return slots[s] - 1;
    return N;
  }
  constexpr bool contains(std::string_view w) const { return find(w) != N; }
  constexpr auto begin() const { return words.begin(); }
  constexpr auto end() const { return words.end(); }
  constexpr const std::string_view* data() const { return words.data(); }
  constexpr size_t size() const { return N; }
  constexpr const std::string_view& operator[](size_t i) const { return words[i]; }

 private:
  // In the list's order, so that a word written twice is found at its first place.
  constexpr void index() {
    if (N >= 0xFFFF) throw "a word list holds fewer than 65535 words";
    for (size_t i = 0; i < N; ++i) {
      const uint32_t h = hash(words[i]);
      size_t s = h & (kSlots - 1);
      while (slots[s] != 0) s = (s + 1) & (kSlots - 1);
      slots[s] = uint16_t(i + 1);
      hashes[s] = h;
    }
  }
};

// A word list of the words given: word_list("a", "an", "the").
template <class... Words>
constexpr WordList<sizeof...(Words)> word_list(const Words&... words) {
  return WordList<sizeof...(Words)>{std::string_view(words)...};
}

// The words of a list of records, each record's in the member named: word_list_of(kNames, &Name::word).
template <class Record, size_t N>
constexpr WordList<N> word_list_of(const Record (&records)[N], std::string_view Record::*word) {
  std::array<std::string_view, N> words = {};
  for (size_t i = 0; i < N; ++i) words[i] = records[i].*word;
  return WordList<N>(words);
}

// The word a function gives of each record: word_list_by(kLinks, [](const Link& l) { return l.words[0]; }).
template <class Record, size_t N, class Word>
constexpr WordList<N> word_list_by(const Record (&records)[N], Word word) {
  std::array<std::string_view, N> words = {};
  for (size_t i = 0; i < N; ++i) words[i] = word(records[i]);
  return WordList<N>(words);
}

// Every word of each record's array member, empty places too: word_list_of_all(kLinks, &Link::words).
template <class Record, size_t N, size_t M>
constexpr WordList<N * M> word_list_of_all(const Record (&records)[N], const std::string_view (Record::*words)[M]) {
  std::array<std::string_view, N * M> all = {};
  for (size_t i = 0; i < N * M; ++i) all[i] = (records[i / M].*words)[i % M];
  return WordList<N * M>(all);
}

}  // namespace zu
