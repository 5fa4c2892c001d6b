// Whether words name a quantity of a capability, and the words each quantity is named by.
#include "ask/ask_read_quantity.h"

#include <algorithm>

#include "ask/ask_read.h"
#include "ask/ask_read_state.h"
#include "ask/ask_things.h"
#include "base/texts.h"
#include "base/unicode.h"
#include "pack/units.h"

namespace zu {

uint8_t order_bit(Order order) { return order == Order::Start ? 1 : 2; }

std::vector<std::string> folded_hyphen_pieces(std::string_view word) {
  std::vector<std::string> out;
  if (word.find('-') == std::string_view::npos) return out;
  for (const std::string_view piece : hyphen_pieces(word))
    if (!piece.empty()) out.push_back(normalize_word(piece));
  return out;
}

std::optional<std::string_view> unit_of_meaning(std::string_view text) {
  const size_t at = text.rfind(" in ");
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(at + 4);
  const std::vector<Token> t = tokenize_question(rest);
  if (t.empty() || t[0].kind != TokenKind::Word || is_article(t[0])) return std::nullopt;
  std::vector<std::string_view> words;
  for (const Token& w : t) {
    if (w.kind != TokenKind::Word) break;
    words.push_back(w.raw);
  }
  const bool unit = parse_unit(t[0].raw).ok() || parse_unit_words(words).has_value() ||
                    is_logarithmic_scale_word(t[0].lower) || rest.find(" per ") != std::string_view::npos;
  return unit ? std::optional<std::string_view>(rest) : std::nullopt;
}

namespace {

// The thing an adjective names ("stellar": star, "orbital": orbit); nothing for a noun.
std::optional<std::string> noun_of(const std::string& w) {
  return thing_sort_of(w) != ThingSort::Unknown ? std::nullopt : thing_word_of(w);
}

void add_words(StringSet& set, const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    set.insert(w);
    if (const std::optional<std::string> noun = noun_of(w)) set.insert(*noun);
  }
}

QuantityWords quantity_words(std::string_view meaning, std::string_view symbol, std::string_view kind, bool result,
                             size_t thing) {
  QuantityWords q{.symbol = std::string(symbol), .result = result, .thing = thing};
  const std::string naming = meaning_naming_text(meaning), plain = meaning_without_notes(meaning);
  // The meaning's quantity without its unit (after " in ").
  const std::optional<std::string_view> unit = unit_of_meaning(plain);
  const std::string_view quantity = std::string_view(plain).substr(0, plain.size() - (unit ? unit->size() + 4 : 0));
  if (unit) string_set_extend(q.unit_words, content_words(*unit));
  const StringSet named = word_set(content_words(naming));
  for (std::string& w : content_words(meaning))
    if (!named.contains(w)) q.note_words.insert(std::move(w));
  if (const std::optional<std::string> head = quantity_head(meaning)) {
    q.head = *head;
    q.known_by.insert(*head);
    string_set_extend(q.known_by, folded_hyphen_pieces(*head));
  }
  const std::string lower_symbol = to_lower_full(symbol);
  q.known_by.insert(normalize_word(lower_symbol));
  // A note's other name for it ("(or the eye's pupil)"): its head.
  if (const size_t note = meaning.find("(or "); note != std::string_view::npos)
    if (const std::optional<std::string> other = quantity_head(meaning.substr(note + 4))) q.known_by.insert(*other);
  for (const std::string& w : content_words(quantity)) {
    q.name.insert(w);
    if (w == q.head) break;
  }
  add_words(q.words, content_words(quantity));
  // The other names its notes give it ("rest (laboratory) wavelength").
  const StringSet unnoted = word_set(content_words(plain));
  for (const std::string& w : named)
    if (!unnoted.contains(w)) add_words(q.words, {w});
  string_set_extend(q.words, symbol_pieces(symbol));
  q.words.insert(normalize_word(lower_symbol));
  // An input's kind names it too ("number density"); a result is asked by its own words.
  if (!result) {
    add_words(q.words, content_words(underscores_as_blanks(kind)));
    q.kind = normalize_word(to_lower_full(kind));
  }
  for (const Order o : orders_of_text(quantity)) q.orders |= order_bit(o);
  return q;
}

// A word with the noun of the adjective it is, read once for all the quantities it is tested on.
struct WordWithNoun {
  const std::string& word;
  std::optional<std::string> noun;
  explicit WordWithNoun(const std::string& w) : word(w), noun(noun_of(w)) {}
};

// Its own word, or the noun of an adjective it writes.
bool own_word(const QuantityWords& q, const WordWithNoun& w) {
  return q.words.contains(w.word) || (w.noun && q.words.contains(*w.noun));
}
bool own_word(const QuantityWords& q, const std::string& w) { return own_word(q, WordWithNoun(w)); }

// The first other quantity `holds` accepts, one known by `head` before any.
template <typename Holds>
size_t other_holding(const CapabilityQuantities& caps, size_t q, const std::string& head, Holds holds) {
  size_t found = kNoQuantity;
  for (size_t p = 0; p < caps.quantities.size(); ++p) {
    if (p == q || !holds(caps.quantities[p])) continue;
    if (!head.empty() && caps.quantities[p].known_by.contains(head)) return p;
    if (found == kNoQuantity) found = p;
  }
  return found;
}

}  // namespace

bool CapabilityQuantities::heads_quantity(const std::string& folded) const {
  return std::any_of(quantities.begin(), quantities.end(), [&](const QuantityWords& q) { return q.head == folded; });
}

bool CapabilityQuantities::writes(const std::string& folded) const {
  const std::optional<std::string> noun = noun_of(folded);  // as own_word reads it, once for every quantity
  return std::any_of(quantities.begin(), quantities.end(),
                     [&](const QuantityWords& q) { return q.words.contains(folded) || (noun && q.words.contains(*noun)); });
}

CapabilityQuantities capability_quantities(const Procedure& proc) {
  CapabilityQuantities out;
  out.things = capability_things(proc);
  const CapabilityThings& things = out.things;
  for (size_t i = 0; i < proc.inputs.size(); ++i) {
    const InputSpec& in = proc.inputs[i];
    // A choice says which case the capability takes, and names no quantity of it.
    out.quantities.push_back(in.type == "choice"sv
                                 ? QuantityWords{.symbol = in.symbol}
                                 : quantity_words(in.meaning, in.symbol, in.kind, false, things.input_thing[i]));
  }
  out.inputs = proc.inputs.size();
  for (size_t k = 0; k < proc.outputs.size(); ++k) {
    const OutputSpec& o = proc.outputs[k];
    out.quantities.push_back(quantity_words(o.meaning, o.symbol, o.kind, true, things.output_thing[k]));
  }
  return out;
}

PackQuantities pack_quantities(const ModelPack& pack) {
  PackQuantities out;
  for (const Procedure& p : pack.procedures) {
    const CapabilityQuantities caps = capability_quantities(p);
    for (const QuantityWords& q : caps.quantities)
      if (!q.head.empty()) out.by_head[q.head].push_back(q.words);
  }
  return out;
}

namespace {

// Nothing when it fits; a word of no quantity is noted in `foreign`.
std::optional<QuantityNaming> judge_qualifier(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q,
                                              const std::string& w, bool as_head, const std::string& head,
                                              QuantityNaming& foreign) {
  const QuantityWords& own = caps.quantities[q];
  auto another = [](size_t other, const std::string& word) { return QuantityNaming{Naming::Another, other, word}; };
  // A word of order the quantity says fits, the other names a quantity that says it; where it says
  // none, the word is judged as any other ("the departure orbit").
  if (const std::optional<Order> order = as_head ? std::nullopt : order_of_word(w); order && own.orders != 0) {
    const uint8_t bit = order_bit(*order);
    if (own.orders & bit) return std::nullopt;
    const size_t other = other_holding(caps, q, head, [&](const QuantityWords& p) { return (p.orders & bit) != 0; });
    return another(other, w);
  }
  const WordWithNoun said(w);
  if (own_word(own, said) || (!as_head && own.unit_words.contains(w))) return std::nullopt;
  // A result's note says what it is ("transfer time (half the transfer ellipse)"); an input's, another case of it.
  if (own.result && own.note_words.contains(w)) return std::nullopt;
  const size_t other = other_holding(caps, q, head, [&](const QuantityWords& p) { return own_word(p, said); });
  if (other != kNoQuantity) return another(other, w);
  if (own.note_words.contains(w)) return another(kNoQuantity, w);
  const auto heads = pack.by_head.find(head.empty() ? own.head : head);
  if (heads != pack.by_head.end() &&
      std::any_of(heads->second.begin(), heads->second.end(), [&](const StringSet& set) { return set.contains(w); }))
    return another(kNoQuantity, w);
  if (foreign.verdict == Naming::Names) foreign = {Naming::Foreign, kNoQuantity, w};
  return std::nullopt;
}

// A word no quantity writes, before the head where its name's own word is left out ("geometric albedo"
// of the Bond albedo), names another kind of it. A species word is the situation words' to judge.
bool displaces_own_modifier(const QuantityWords& own, const NamingWords& words, const std::string& w) {
  if (words.head.empty() || !own.known_by.contains(words.head) || reading::is_species_word(w)) return false;
  const auto end = words.qualifiers.begin() + std::ptrdiff_t(std::min(words.modifiers, words.qualifiers.size()));
  if (std::find(words.qualifiers.begin(), end, w) == end) return false;
  return std::any_of(own.name.begin(), own.name.end(), [&](const std::string& n) {
    return n != own.head && n != words.head && !own.known_by.contains(n) &&
           std::find(words.qualifiers.begin(), words.qualifiers.end(), n) == words.qualifiers.end();
  });
}

// One its meaning or its thing writes fits; one only another quantity's meaning writes names that one.
// Any other is the map of things' to judge.
std::optional<QuantityNaming> judge_thing(const CapabilityQuantities& caps, size_t q, const std::string& w,
                                          const std::string& head) {
  const QuantityWords& own = caps.quantities[q];
  const WordWithNoun said(w);
  if (own_word(own, said) || (own.thing != kNoCapabilityThing && names_thing(caps.things.things[own.thing], w)))
    return std::nullopt;
  const size_t other = other_holding(caps, q, head, [&](const QuantityWords& p) { return own_word(p, said); });
  if (other != kNoQuantity) return QuantityNaming{Naming::Another, other, w};
  return std::nullopt;
}

// Another quantity's known word names that one; a word outside its name that heads a quantity of the
// pack names another; else it is judged as a qualifier.
std::optional<QuantityNaming> judge_head(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q,
                                         const std::string& head, QuantityNaming& foreign) {
  const QuantityWords& own = caps.quantities[q];
  if (head.empty() || own.known_by.contains(head)) return std::nullopt;
  const size_t other = other_holding(caps, q, {}, [&](const QuantityWords& p) { return p.known_by.contains(head); });
  if (other != kNoQuantity) return QuantityNaming{Naming::Another, other, head};
  if (own.name.contains(head)) return std::nullopt;
  if (pack.by_head.contains(head)) return QuantityNaming{Naming::Another, kNoQuantity, head};
  return judge_qualifier(caps, pack, q, head, true, head, foreign);
}

// One word of another quantity that it writes beside its head ("measured twice" of the measured flux)
// names no quantity alone; an opening link names a point ("at the zenith").
bool lone_shared_word(const CapabilityQuantities& caps, const NamingWords& words, const QuantityNaming& n) {
  if (words.head.empty() || n.other == kNoQuantity || caps.quantities[n.other].known_by.contains(n.word)) return false;
  const QuantityWords& other = caps.quantities[n.other];
  size_t said = own_word(other, words.head);
  for (const std::vector<std::string>* list : {&words.qualifiers, &words.things})
    said += size_t(std::count_if(list->begin(), list->end(), [&](const std::string& w) { return own_word(other, w); }));
  return said == 1 && words.labels.empty();
}

std::optional<QuantityNaming> unless_lone(const CapabilityQuantities& caps, const NamingWords& words,
                                         std::optional<QuantityNaming> n, QuantityNaming& foreign) {
  if (!n || !lone_shared_word(caps, words, *n)) return n;
  if (foreign.verdict == Naming::Names) foreign = {Naming::Foreign, kNoQuantity, n->word};
  return std::nullopt;
}

// The kind of an input written as the head of its name ("the parallax angle", "an angle of 32 arcmin" of the
// angular diameter) names that input where no other input is of that kind: its own words before the kind, or
// its meaning's adjective of the kind ("angular"), say which quantity of the kind it is. Read as its own head.
std::optional<NamingWords> kind_head_as_own(const CapabilityQuantities& caps, size_t q, const NamingWords& words) {
  static constexpr std::pair<std::string_view, std::string_view> kAdjectives[] = {{"angle", "angular"}};
  const QuantityWords& own = caps.quantities[q];
  if (q >= caps.inputs || own.kind.empty() || own.head.empty() || words.head != own.kind ||
      own.known_by.contains(words.head))
    return std::nullopt;
  for (size_t p = 0; p < caps.inputs; ++p)
    if (p != q && caps.quantities[p].kind == own.kind) return std::nullopt;
  const size_t before = std::min(words.modifiers, words.qualifiers.size());
  const auto first = words.qualifiers.begin(), end = first + std::ptrdiff_t(before);
  if (before > 0) {
    // Every word before the kind is the input's own name, one of them a word it is known by.
    if (!std::all_of(first, end, [&](const std::string& w) { return own.name.contains(w) || own.known_by.contains(w); }) ||
        std::none_of(first, end, [&](const std::string& w) { return own.known_by.contains(w); }))
      return std::nullopt;
  } else if (std::none_of(std::begin(kAdjectives), std::end(kAdjectives), [&](const auto& a) {
               return a.first == own.kind && own.name.contains(std::string(a.second));
             })) {
    return std::nullopt;
  }
  NamingWords out = words;
  out.head = own.head;
  out.qualifiers.erase(out.qualifiers.begin(), out.qualifiers.begin() + std::ptrdiff_t(before));
  out.modifiers = 0;
  return out;
}

}  // namespace

QuantityNaming word_named(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q, const std::string& word,
                          bool thing, const std::string& head) {
  QuantityNaming foreign{};
  const std::optional<QuantityNaming> n =
      thing ? judge_thing(caps, q, word, head) : judge_qualifier(caps, pack, q, word, false, head, foreign);
  return n ? *n : foreign;
}

QuantityNaming quantity_named(const CapabilityQuantities& caps, const PackQuantities& pack, size_t q,
                              const NamingWords& said) {
  const std::optional<NamingWords> as_own = kind_head_as_own(caps, q, said);
  const NamingWords& words = as_own ? *as_own : said;
  QuantityNaming foreign{};
  const std::string& head = words.head;
  if (std::optional<QuantityNaming> n = unless_lone(caps, words, judge_head(caps, pack, q, head, foreign), foreign))
    return *n;
  for (const std::string& w : words.qualifiers)
    if (std::optional<QuantityNaming> n =
            unless_lone(caps, words, judge_qualifier(caps, pack, q, w, false, head, foreign), foreign))
      return *n;
  for (const std::string& w : words.things)
    if (std::optional<QuantityNaming> n = judge_thing(caps, q, w, head)) return *n;
  if (foreign.verdict == Naming::Foreign && displaces_own_modifier(caps.quantities[q], words, foreign.word))
    return {Naming::Another, kNoQuantity, foreign.word};
  return foreign;
}

}  // namespace zu

namespace zu::reading {

NamingWords naming_words(const ReadingState& s, size_t from, size_t to, bool with_head, std::pair<size_t, size_t> skip) {
  const std::span<const Token> t = s.tokens;
  NamingWords out;
  to = std::min(to, t.size());
  std::vector<uint8_t> labelled(to > from ? to - from : 0, 0);
  for (const ThingLabel& l : s.sentence.labels)
    if (l.from >= from && l.to <= to) {
      out.labels.push_back({l.thing, l.number});
      std::fill(labelled.begin() + std::ptrdiff_t(l.from - from), labelled.begin() + std::ptrdiff_t(l.to - from), 1);
    }
  // ("from true anomaly 0 deg to ...": the start's, as "the starting true anomaly" says.)
  if (const std::optional<Order> order = order_said_by_from_to(s, from, to))
    out.qualifiers.emplace_back(*order == Order::Start ? "initial" : "final");
  bool first_group = with_head;  // still in the phrase's first noun group
  for (size_t j = from; j < to; ++j) {
    if (j >= skip.first && j < skip.second) continue;
    const Token& w = t[j];
    if (w.kind != TokenKind::Word) {
      if (!(w.raw == "'"sv && !w.space_before)) first_group = false;
      continue;
    }
    const std::string& bare = w.bare;
    // ("the largest known parallax": a rank among the things known, which says nothing of which quantity.)
    if (j + 1 < to && bare.size() > 5 && bare.ends_with("est") && t[j + 1].lower == "known"sv &&
        !s.quantities->writes(w.folded)) {
      ++j;
      continue;
    }
    if (is_connector_word(bare) || is_limit_word(bare) || is_bound_word(bare)) first_group = false;
    if (labelled[j - from] || s.in_unit[j] || s.roles[j] == TokenRole::Asked ||
        (j < s.alike_qualifier.size() && s.alike_qualifier[j]) ||
        (j < s.sentence.proper_name.size() && s.sentence.proper_name[j]))
      continue;
    const std::string folded = possessive_owner(t, j).value_or(normalize_word(bare));
    if (order_of_word(w.lower)) {
      out.qualifiers.push_back(w.lower);
      continue;
    }
    if (is_fixed_word(w) || is_choice_word_of(s, folded) || s.index.subject_words.contains(folded)) continue;
    // A thing word that heads a quantity of the capability ("the true field of view") is that quantity's.
    if ((thing_sort_of(folded) != ThingSort::Unknown || s.index.thing_words.contains(folded)) &&
        !s.quantities->heads_quantity(folded)) {
      out.things.push_back(folded);
      continue;
    }
    std::vector<std::string> pieces = token_content_words(t.subspan(j, 1));
    if (pieces.empty()) continue;
    if (possessive_owner(t, j)) pieces.front() = folded;
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (p == 0 && first_group) {
        if (!out.head.empty()) out.qualifiers.push_back(std::move(out.head));
        out.head = std::move(pieces[p]);
        out.modifiers = out.qualifiers.size();
      } else {
        out.qualifiers.push_back(std::move(pieces[p]));
      }
    }
  }
  return out;
}

size_t quantity_of_input(const ReadingState& s, const InputSpec& in) { return size_t(&in - s.proc.inputs.data()); }

QuantityNaming words_name_input(const ReadingState& s, size_t from, size_t to, const InputSpec& in, bool head) {
  // ("The distance of the Sun from the Earth": from the one who looks, as this distance is.)
  const std::pair<size_t, size_t> skip =
      is_distance_from_observer(in) ? observer_named_in(s, from, to) : std::pair<size_t, size_t>{0, 0};
  return quantity_named(*s.quantities, s.index.quantities, quantity_of_input(s, in),
                        naming_words(s, from, to, head, skip));
}

}  // namespace zu::reading
