// Whether words name a quantity of a capability: the one test every stage of the question reader
// asks of the words that name a value or the asked result. The words of each quantity (an input or
// a result) are read once from its meaning and symbol; the pack's quantities give the heads and
// qualifiers a word may name elsewhere ("apparent bolometric magnitude").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ask/ask_things.h"
#include "ask/ask_tokens.h"
#include "pack/pack.h"

namespace zu {

inline constexpr size_t kNoQuantity = size_t(-1);

// A thing a word labels with a number ("star 2", "the first telescope"), folded.
struct LabelWord {
  std::string thing;
  int number = 0;
};

// The words that name one quantity: the word its name ends in (its head) and the words that head is
// known by (its symbol, the pieces of a hyphenated head, another name a note gives it), the words of
// its name ("matter density parameter"), and every word that may qualify it: its meaning's words,
// the unit it is given in and notes about another quantity left out, its symbol's pieces, the nouns
// of its adjectives and its kind's words. Its words of time and order, and the things it labels.
struct QuantityWords {
  std::string symbol = {};
  bool result = false;
  std::string head = {};
  StringSet known_by = {};
  StringSet name = {};
  StringSet words = {};
  // The words of the unit it is given in ("magnitudes per airmass"): they qualify it only after its
  // head, never as a head. The words its notes write and its name does not ("hyperbolic excess speed
  // (default 0: just escape)"): another case of it, another quantity.
  StringSet unit_words = {}, note_words = {};
  uint8_t orders = 0;  // a bit for each order its words say: 1 the start, 2 the end
  std::vector<LabelWord> labels = {};
  // The capability's thing it belongs to; kNoCapabilityThing for a date or a choice.
  size_t thing = kNoCapabilityThing;
};

// The folded pieces of a hyphenated word between its "-" ("light-gathering": light, gathering); none for a
// word without one.
std::vector<std::string> folded_hyphen_pieces(std::string_view word);

// The unit a meaning gives its quantity in, after its last "in": a unit ("in km/s", "in solar
// masses"), a logarithmic scale ("in magnitudes") or a rate ("in magnitudes per airmass"); never a
// place ("in the lens plane"). Nothing when it names none.
std::optional<std::string_view> unit_of_meaning(std::string_view text);

// The quantities of one capability: its inputs in declaration order, then its results.
struct CapabilityQuantities {
  std::vector<QuantityWords> quantities;
  size_t inputs = 0;
  CapabilityThings things;
  // Whether the folded word heads one of its quantities ("field" of "field of view"): a quantity's word,
  // though it names a thing elsewhere.
  bool heads_quantity(const std::string& folded) const;
  // Whether one of its quantities writes the folded word.
  bool writes(const std::string& folded) const;
};
CapabilityQuantities capability_quantities(const Procedure& proc);

// For each head of a quantity of the pack, the words that qualify each quantity it heads.
struct PackQuantities {
  std::unordered_map<std::string, std::vector<StringSet>, TextHash, std::equal_to<>> by_head;
};
PackQuantities pack_quantities(const ModelPack& pack);

// Words as a phrase names a quantity by them, folded: the head of its first noun group (empty when
// the phrase opens with a word that relates it, "above the atmosphere"), the words that qualify it,
// the thing words among them and the labels.
struct NamingWords {
  std::string head;
  std::vector<std::string> qualifiers;  // neither a fixed word nor a thing; a word of order kept
  size_t modifiers = 0;  // how many qualifiers, from the first, stand before the head in its noun group
  std::vector<std::string> things;      // thing words, judged within the capability alone
  std::vector<LabelWord> labels;
};

enum class Naming : uint8_t {
  Names,    // every word fits the quantity
  Another,  // a word names another quantity: one of the capability's, or one of the pack's
  Foreign,  // a word names no quantity known to the pack; it is left to the other stages
};
struct QuantityNaming {
  Naming verdict = Naming::Names;
  size_t other = kNoQuantity;  // the capability's quantity the words name instead, when known
  std::string word;            // the word that names another quantity, or none
};

// The one test: whether the words name the capability's quantity q. The head must be the quantity's
// head, a word it is known by, or a word of its name that heads no other quantity; every qualifier
// must be a word of its meaning, its thing or an order it says; a word of another quantity's meaning
// names that one, within the capability, or for qualifiers of the same head, within the pack.
QuantityNaming quantity_named(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q,
                              const NamingWords& words);

// The same test of one word that qualifies the quantity q ("the hour angle at rising": rising), or of a
// thing word (judged within the capability alone), the head `head` of the phrase it qualifies given
// (empty when none).
QuantityNaming word_named(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q, const std::string& word,
                          bool thing, const std::string& head = {});

}  // namespace zu
