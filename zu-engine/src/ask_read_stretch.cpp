// What a value's stretch of the sentence says of it. The asked phrase (the words that ask, name the
// result or the capability) describes no value; every other word between a value and its
// neighbours in its sentence, across marks and joining words, describes the value it is tied to,
// and a word that names another quantity refuses that value.
#include <algorithm>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {

namespace {

// Whether a sentence begins at tokens[j]: the question's start, or after a sentence's end or a ":".
bool begins_sentence(std::span<const Token> t, size_t j) {
  return j == 0 || is_sentence_end(t[j - 1]) || t[j - 1].raw == ":";
}

// A word that opens a clause of its own, which states what a value is ("what is the true anomaly
// when the orbital period is t = ..."): the asked phrase ends before it.
bool opens_condition(std::string_view lower) {
  static constexpr std::string_view kWords[] = {"when",  "if",      "where",    "while",     "whereas",
                                                "since", "because", "assuming", "supposing", "provided"};
  return std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords);
}

// The words that put two sides of a ratio or difference in order ("ratio of the first object to
// the second"): the asked phrase runs on across them.
bool names_a_direction(std::string_view folded) {
  return folded == "ratio" || folded == "difference" || folded == "quotient";
}

}  // namespace

std::vector<uint8_t> asked_phrase_flags(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<uint8_t> out(t.size(), 0);
  // The results' words (each meaning, its notes left out, with its symbol) and heads: the
  // capability's document holds them; without one they are worked out here.
  std::vector<StringSet> local_words;
  std::vector<std::optional<std::string>> local_heads;
  const bool held = s.doc != nullptr && s.doc->output_heads.size() == s.proc.outputs.size();
  if (!held)
    for (const OutputSpec& o : s.proc.outputs) {
      local_words.push_back(output_naming_words(o));
      local_heads.push_back(quantity_head(o.meaning));
    }
  const std::vector<StringSet>& result_sets = held ? s.doc->output_naming_words : local_words;
  const std::vector<std::optional<std::string>>& result_heads = held ? s.doc->output_heads : local_heads;
  auto naming = [&](const std::string& w) { return s.doc != nullptr && s.doc->naming_words.contains(w); };
  auto result_word = [&](const std::string& w) {
    return std::any_of(result_sets.begin(), result_sets.end(), [&](const StringSet& r) { return r.contains(w); });
  };
  // A word that names a value: an input's symbol, or a name that a relation sign follows.
  // An article is the article, not the symbol A.
  auto names_value = [&](size_t j) {
    return (j + 1 < t.size() && is_relation_sign(t[j + 1])) ||
           (!is_article(t[j]) && input_named(s, t[j].raw).input != nullptr);
  };
  auto words_of = [&](size_t j) { return token_content_words(t.subspan(j, 1)); };
  auto is_choice = [&](size_t j) {
    return t[j].kind == TokenKind::Word && is_choice_word_of(s.proc, normalize_word(bare_text(t[j])));
  };
  auto is_thing = [&](const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return is_thing_word(s, w); });
  };
  // 2: the word asks, or names a result or the capability; 1: a fixed word or a unit asked for; 0:
  // neither, and the phrase ends before it. A thing is always judged: it ends the phrase too.
  auto asking = [&](size_t j) {
    if (s.roles[j] == TokenRole::Asked) return 1;  // a unit asked for ("in km")
    if (t[j].kind != TokenKind::Word || names_value(j) || opens_condition(t[j].lower)) return 0;
    if (asks_at(t, j)) return 2;
    // A choice says which result ("the mean speed of electrons"), unless it describes the quantity
    // after it ("at a mean temperature").
    if (is_choice(j)) return describes_next_quantity(s, j) ? 0 : 2;
    const std::vector<std::string> words = words_of(j);
    if (!words.empty() && !is_thing(words) &&
        std::all_of(words.begin(), words.end(), [&](const std::string& w) { return naming(w) || result_word(w); }))
      return 2;
    return is_fixed_word(t[j]) ? 1 : 0;
  };
  // The words of [from, to] name the capability or a result, not only share words with them ("the
  // stellar radius" names none of a transit depth's results): each is a word of the capability's
  // name or of a result whose head the phrase says.
  auto names_result = [&](size_t from, size_t to) {
    StringSet said;
    bool note = false;  // a note in brackets says no more of what is asked
    for (size_t j = from; j <= to; ++j) {
      if (t[j].raw == "(" || t[j].raw == ")") note = t[j].raw == "(";
      if (!note && t[j].kind == TokenKind::Word && !is_request_verb(t[j].lower) && s.roles[j] != TokenRole::Asked &&
          !is_choice(j))
        string_set_extend(said, words_of(j));
    }
    // Words that are one input's own name that input ("the distance has m", "the apoapsis lies at
    // rp"), unless they name a result by its head and not the input by its own ("what is the airmass
    // at ...", beside the extinction coefficient per airmass).
    const bool result_head = std::any_of(result_heads.begin(), result_heads.end(),
                                         [&](const std::optional<std::string>& h) { return h && said.contains(*h); });
    if (!said.empty() && std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
          if (in.type == "choice") return false;  // a choice's meaning names a result ("which thermal speed")
          const StringSet own = own_quantity_words(in);
          if (!std::all_of(said.begin(), said.end(), [&](const std::string& w) { return own.contains(w); }))
            return false;
          const std::optional<std::string> head = quantity_head(in.meaning);
          return (head && said.contains(*head)) || !result_head;
        }))
      return false;
    return std::all_of(said.begin(), said.end(), [&](const std::string& w) {
      for (size_t o = 0; o < result_sets.size(); ++o)
        if (result_sets[o].contains(w) && result_heads[o] && said.contains(*result_heads[o])) return true;
      return naming(w);
    });
  };
  // The sides that a ratio or difference asked puts in order: ordinals, labels and things.
  auto side_word = [&](size_t j) {
    if (labelled_thing(s, j)) return 2;
    if (t[j].kind != TokenKind::Word || names_value(j) || opens_condition(t[j].lower)) return 0;
    if (ordinal_of_word(t[j].lower) || t[j].lower == "other" || is_thing(words_of(j)) ||
        is_generic_thing(normalize_word(bare_text(t[j]))))
      return 2;
    return is_fixed_word(t[j]) ? 1 : 0;
  };
  for (size_t start = 0; start < t.size(); ++start) {
    bool request = asks_at(t, start);
    if (!request && !begins_sentence(t, start)) continue;
    std::optional<size_t> last;
    bool direction = false;
    // A thing that the capability's name writes beside its other words is the name's ("Binary star
    // masses", "Rising and setting of a star"); alone ("the star at lat") it is judged as a thing.
    auto names_thing = [&](size_t j) {
      const std::vector<std::string> words = words_of(j);
      return t[j].kind == TokenKind::Word && !words.empty() && is_thing(words) &&
             std::all_of(words.begin(), words.end(), naming);
    };
    for (size_t j = start; j < t.size(); ++j) {
      // A note in brackets on the asked quantity ("the Julian date (days) of ...") is the phrase's.
      if (last && t[j].raw == "(") {
        size_t close = j + 1;
        while (close < t.size() && close < j + 4 && t[close].kind == TokenKind::Word && !names_value(close)) ++close;
        if (close > j + 1 && close < t.size() && t[close].raw == ")") {
          last = j = close;
          continue;
        }
      }
      // ("Telescope magnification": a thing that opens the name, another of its words after it).
      const bool named_thing = !names_value(j) && names_thing(j) && (last || (j + 1 < t.size() && asking(j + 1) == 2));
      const int a = named_thing ? 2 : asking(j);
      if (a == 0) break;
      if (a == 2) {
        last = j;
        request = request || asks_at(t, j);  // "Please compute ..."
        const std::vector<std::string> words = words_of(j);
        direction = direction || std::any_of(words.begin(), words.end(), names_a_direction);
      }
    }
    if (!last) continue;
    // Words that run into a value name that value ("what is the age at redshift z = 2": redshift):
    // the phrase ends at the fixed word before them, unless they are the capability's own name
    // opening the question ("absolute magnitude m = 8, ..."). Words that name no result are no
    // asked phrase: only the request before them is.
    const bool runs_into_value = *last + 1 < t.size() && (states_value(t[*last + 1]) || names_value(*last + 1));
    auto names_capability = [&](size_t from, size_t to) {
      for (size_t j = from; j <= to; ++j)
        if (!asks_at(t, j) && !is_fixed_word(t[j]))
          for (const std::string& w : words_of(j))
            if (!naming(w)) return false;
      return true;
    };
    if (runs_into_value && !(start == 0 && names_capability(start, *last))) {
      // The noun phrase that names the value runs back across "of", "from" and "to" ("the age of
      // the universe t = ..."); the asked phrase ends before it.
      size_t j = *last;
      auto names_the_value = [&](size_t k) {
        return (asking(k) == 2 && !asks_at(t, k)) || names_thing(k) || is_article(t[k]) || t[k].lower == "of" ||
               t[k].lower == "from" || t[k].lower == "to";
      };
      while (j > start && names_the_value(j)) --j;
      if (j == start && names_the_value(j)) continue;
      while (j > start && asking(j) == 1) --j;
      if (asking(j) != 2) continue;
      last = j;
    }
    // Without a request, a statement about the value makes the words its subject ("the distance
    // modulus is m = 10"); so does a noun phrase that runs on into it across "of", "from" and "to"
    // ("the age of the universe t = 8 Gyr"). The capability's own name asks for it whatever links
    // it to the value ("Hohmann transfer from r1 = ..."); a result's words need a link that asks
    // at the value ("the mean speed of electrons at T = ..."), or an "of" before an input's own
    // words ("the Einstein angle of a lens of mass 1 kg").
    auto asked_at_value = [&]() {
      size_t value = *last + 1;
      while (value < t.size() && !is_sentence_end(t[value]) && !states_value(t[value]) && !names_value(value)) ++value;
      for (size_t j = *last + 1; j < value; ++j)
        if (t[j].kind == TokenKind::Word &&
            (is_statement_verb(t[j].lower) || (is_relation_word(t[j]) && t[j].lower != "of")))
          return false;
      if (names_capability(start, *last)) return !runs_into_value;
      bool of = false;
      for (size_t j = *last + 1; j < value; ++j) {
        if (t[j].kind != TokenKind::Word) continue;
        const std::string bare = bare_text(t[j]);
        if (bare == "of" || bare == "from" || bare == "to") {
          of = true;
        } else if (is_connector_word(bare)) {
          return true;
        } else if (of && !is_fixed_word(t[j]) &&
                   std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
                     return in.type != "choice" && own_quantity_words(in).contains(normalize_word(bare));
                   })) {
          return true;
        }
      }
      return value == t.size() || is_sentence_end(t[value]);
    };
    if (!names_result(start, *last) || (!request && !(runs_into_value && start == 0) && !asked_at_value())) {
      while (*last > start && !asks_at(t, *last)) --*last;
      if (!asks_at(t, *last)) continue;
    }
    std::fill(out.begin() + std::ptrdiff_t(start), out.begin() + std::ptrdiff_t(*last + 1), uint8_t{1});
    if (direction && !runs_into_value) {
      const size_t words_end = *last + 1;
      for (size_t k = words_end; k < t.size(); ++k) {
        const int a = side_word(k) == 0 && t[k].kind == TokenKind::Word && opens_condition(t[k].lower)
                          ? 0
                          : std::max(side_word(k), asking(k));
        if (a == 0) break;
        if (a == 2) last = k;
      }
      std::fill(out.begin() + std::ptrdiff_t(words_end), out.begin() + std::ptrdiff_t(*last + 1), kAskedSide);
    }
    start = *last;
  }
  return out;
}

namespace {

// A value of the question and its tokens: its name and relation, its number, its unit.
struct StatedAt {
  size_t begin, number, end;
  const InputSpec* input;  // the numeric input it is read as; null for one refused or read as none
};

std::vector<StatedAt> stated_values(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<StatedAt> out;
  for (size_t k = 0; k < t.size(); ++k) {
    if (!out.empty() && k < out.back().end) continue;
    const InputSpec* in = s.roles[k] == TokenRole::Value ? s.value_of[k] : nullptr;
    if (in == nullptr && (!states_value(t[k]) || s.in_unit[k] || labelled_thing(s, k))) continue;
    if (in != nullptr && (!is_numeric_type(in->type) || !s.bound.contains(in->symbol))) in = nullptr;
    size_t begin = k;
    while (begin > (out.empty() ? 0 : out.back().end) &&
           (s.roles[begin - 1] == TokenRole::Name || s.roles[begin - 1] == TokenRole::Relation ||
            (s.roles[begin - 1] == TokenRole::Mark && t[begin - 1].raw == "(")))
      --begin;
    size_t end = k + 1;
    while (end < t.size() && (s.roles[end] == TokenRole::Unit || (s.in_unit[end] && s.roles[end] != TokenRole::Asked)))
      ++end;
    // The bracket that closes a value written in brackets ("dec = (-20 deg)").
    if (begin < k && t[k - 1].raw == "(" && end < t.size() && t[end].raw == ")") ++end;
    out.push_back({begin, k, end, in});
  }
  return out;
}

// A mark or a joining word that separates the words between two values: the words before the
// first of them follow the value before, the words after the last lead to the value after.
bool separates_stretches(const Token& w) {
  if (w.kind == TokenKind::Symbol)
    return w.raw == "," || w.raw == "(" || w.raw == ")" || w.raw == "[" || w.raw == "]" || w.raw == "-" ||
           w.raw == "\u2013" || w.raw == "\u2014";
  return w.kind == TokenKind::Word &&
         (w.lower == "and" || w.lower == "but" || w.lower == "while" || w.lower == "whereas");
}

// What a word between two values is tied to.
enum class Tie : uint8_t {
  None,    // no value: the words after the last value's clause mark ("..., for a quasar")
  Before,  // the value before it
  After,   // the value after it
  Marked,  // both, between two marks: the one whose words they are
  Both,    // both, with no mark or link between them
};

// Whether the "and" at tokens[j], between tokens[from] and the value at tokens[to], joins one subject
// of the values after it: before a plural verb ("the planet and the star have M_star = ..., m_p =
// ..."), or between two things that only fixed words lead from to the value ("the lens and the
// source at 4 kpc and 8 kpc").
bool joins_subject(const ReadingState& s, size_t from, size_t j, size_t to) {
  const std::span<const Token> t = s.tokens;
  if (t[j].lower != "and") return false;
  auto plural = [](const Token& w) {
    return w.lower == "have" || w.lower == "are" || w.lower == "were" || w.lower == "lie";
  };
  if (std::any_of(t.begin() + std::ptrdiff_t(j) + 1, t.begin() + std::ptrdiff_t(to), plural)) return true;
  auto thing = [&](size_t k) {
    return t[k].kind == TokenKind::Word && is_thing_word(s, normalize_word(bare_text(t[k])));
  };
  bool before = false;
  for (size_t k = from; k < j; ++k) before = before || thing(k);
  size_t last = j;
  for (size_t k = j + 1; k < to; ++k)
    if (thing(k)) last = k;
  if (!before || last == j) return false;
  for (size_t k = last + 1; k < to; ++k)
    if (t[k].kind != TokenKind::Word || !is_fixed_word(t[k])) return false;
  return true;
}

// Which value each word between two values is tied to, from tokens[from] (the end of the value
// before, or its sentence's start) to tokens[to] (the start of the value after, or its sentence's
// end). The words before the first separator follow the value before, and so do the words of a
// note in brackets right after it ("V (the X)"); the words after the last separator lead to the
// value after ("..., the source at D_s", "the X (V)"); the words between two separators stand in
// both ("a = 1, the X, V"). Without a separator, a link word ties the words from it to the value
// after ("m = 8 at a distance of 100 pc"); without one either, every word stands in both. Before the
// first value every word leads to it; after the last, the words after a separator follow no value.
std::vector<Tie> ties_between(const ReadingState& s, size_t from, size_t to, bool value_before, bool value_after) {
  const std::span<const Token> t = s.tokens;
  std::vector<Tie> tie(to - from, Tie::Both);
  if (!value_before) {
    std::fill(tie.begin(), tie.end(), Tie::After);
    return tie;
  }
  size_t note_end = from;  // after the ")" of a note right after the value before
  if (from < to && t[from].raw == "(") {
    size_t close = from + 1;
    while (close < to && t[close].raw != ")") ++close;
    if (close < to) note_end = close + 1;
  }
  std::optional<size_t> first, last, link;
  for (size_t j = note_end > from ? note_end - 1 : from; j < to; ++j) {
    // "with" right after the value before opens a phrase of its own ("D_l = 4 kpc with the source
    // at D_s"); before a value it ties a subject to it ("the effective temperature with T").
    const bool opens = t[j].lower == "with" && (j == from || t[j - 1].kind == TokenKind::Symbol);
    if (joins_subject(s, from, j, to)) continue;
    // A "(" right before the value after is that value's ("the X (V)").
    if ((!separates_stretches(t[j]) && !opens) || (value_after && j + 1 == to && t[j].raw == "(")) continue;
    if (!first) first = j;
    last = j;
  }
  for (size_t j = note_end; j < to && !first && !link; ++j)
    if (t[j].kind == TokenKind::Word && is_link_word(t[j].lower)) link = j;
  for (size_t j = from; j < to; ++j) {
    Tie& w = tie[j - from];
    if (j < note_end)
      w = Tie::Before;
    else if (!value_after)
      w = first && j >= *first ? Tie::None : Tie::Before;
    else if (!first)
      w = !link ? Tie::Both : j < *link ? Tie::Before : Tie::After;
    else if (j < *first)
      w = Tie::Before;
    else if (j > *last)
      w = Tie::After;
    else
      w = Tie::Marked;
  }
  return tie;
}

// The words of tokens[from, to) as the doubt quotes them: from the first word to the last.
std::optional<std::pair<size_t, size_t>> quoted_words(std::span<const Token> t, size_t from, size_t to) {
  while (from < to && t[from].kind == TokenKind::Symbol) ++from;
  while (to > from && t[to - 1].kind == TokenKind::Symbol) --to;
  if (from == to) return std::nullopt;
  return std::pair{from, to};
}

// A run of words of one tie in a value's stretch.
struct Run {
  size_t from, to;
  Tie tie;
  size_t before, after;  // the values on each side, in the list of values; npos for none
};

// Whether the words of tokens[from, to) name another quantity than the input: a word of time or
// order anywhere among them, and each piece between marks and link words read as a description
// ("the planet has a radius of": "the planet", "a radius of").
bool names_another_quantity(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  // A word of time or order says it wherever it stands, a verb among them ("the one it reaches").
  if (order_of_another_quantity(s, from, to, in)) return true;
  for (size_t j = from; j < to;) {
    auto cuts = [&](size_t k) {
      return t[k].kind == TokenKind::Symbol || (t[k].kind == TokenKind::Word && is_link_word(t[k].lower));
    };
    if (cuts(j)) {
      ++j;
      continue;
    }
    size_t k = j;
    bool says = false;  // a word beside the fixed ones, or a label
    for (; k < to && !cuts(k); ++k) says = says || !is_fixed_word(t[k]) || labelled_thing(s, k);
    if (says && described_word_of_another_quantity(s, j, k, in)) return true;
    j = k;
  }
  return false;
}

}  // namespace

void read_value_stretches(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const std::vector<StatedAt> values = stated_values(s);
  if (values.empty()) return;
  constexpr size_t npos = size_t(-1);
  // A clause that asks for a result in a bare noun phrase ("..., lower culmination") describes no
  // value.
  std::vector<uint8_t> asked(t.size(), 0);
  for (const auto& [from, to] : asked_clauses(s))
    std::fill(asked.begin() + std::ptrdiff_t(from), asked.begin() + std::ptrdiff_t(to), 1);
  // A word that a stretch may hold: none of the asked phrase, a unit asked for or a word a stage
  // took (a label names which one: "star 2").
  // A choice's word is read by the choice stage ("for electrons and protons").
  auto free_word = [&](size_t j) {
    return !s.asked_phrase[j] && !asked[j] && !s.in_unit[j] && (!s.used[j] || labelled_thing(s, j)) &&
           s.roles[j] != TokenRole::Doubted && s.roles[j] != TokenRole::Asked &&
           !(t[j].kind == TokenKind::Word && is_choice_word_of(s.proc, normalize_word(bare_text(t[j]))));
  };
  // A stretch ends with its sentence: at ". ? ! ;" and at a ":".
  auto sentence_end = [](const Token& w) { return is_sentence_end(w) || w.raw == ":"; };
  // The runs of words around and between the values, each with its tie.
  std::vector<Run> runs;
  auto add_runs = [&](size_t from, size_t to, size_t before, size_t after) {
    if (to <= from) return;
    const std::vector<Tie> tie = ties_between(s, from, to, before != npos, after != npos);
    for (size_t j = from; j < to;) {
      const Tie w = tie[j - from];
      if (!free_word(j) || w == Tie::None) {
        ++j;
        continue;
      }
      size_t k = j;
      while (k < to && free_word(k) && tie[k - from] == w) ++k;
      runs.push_back({j, k, w, before, after});
      j = k;
    }
  };
  for (size_t v = 0; v <= values.size(); ++v) {
    // The words between values[v - 1] and values[v], within one sentence.
    size_t from = v == 0 ? 0 : values[v - 1].end;
    const size_t to = v == values.size() ? t.size() : values[v].begin;
    size_t start = from;
    for (size_t j = from; j < to; ++j)
      if (sentence_end(t[j])) {
        add_runs(start, j, start == from && v > 0 ? v - 1 : npos, npos);
        start = j + 1;
      }
    add_runs(start, to, start == from && v > 0 ? v - 1 : npos, v < values.size() ? v : npos);
  }
  // Whether the run's words name another quantity than the value's.
  auto refuses = [&](const Run& r, size_t v) {
    return v != npos && values[v].input != nullptr && names_another_quantity(s, r.from, r.to, *values[v].input);
  };
  struct Refusal {
    size_t value;
    const Run* run;
  };
  std::vector<Refusal> refusals;
  std::vector<std::vector<const Run*>> described(values.size());
  for (const Run& r : runs) {
    const bool to_before = r.tie != Tie::After, to_after = r.tie != Tie::Before;
    bool before = to_before && refuses(r, r.before);
    bool after = to_after && refuses(r, r.after);
    // Words between two marks are the words of the one value they fit ("dec = 20 deg, the
    // declination, lat = 45 deg").
    if (r.tie == Tie::Marked && before != after && r.before != npos && r.after != npos &&
        values[r.before].input != nullptr && values[r.after].input != nullptr) {
      described[before ? r.after : r.before].push_back(&r);
      continue;
    }
    if (before) refusals.push_back({r.before, &r});
    if (after) refusals.push_back({r.after, &r});
    if (to_before && r.before != npos) described[r.before].push_back(&r);
    if (to_after && r.after != npos) described[r.after].push_back(&r);
  }
  // Each value refused once, with the first words that refuse it; no later stage reads them.
  std::vector<uint8_t> refused(values.size(), 0);
  for (const Refusal& r : refusals) {
    if (refused[r.value]) continue;
    refused[r.value] = 1;
    const StatedAt& value = values[r.value];
    const InputSpec& in = *value.input;
    if (const std::optional<std::pair<size_t, size_t>> words = quoted_words(t, r.run->from, r.run->to))
      add_doubt(s, "the words '" + written_text(t, words->first, words->second) + "' " +
                       (r.run->from < value.begin ? "before " : "after ") + written_text(t, value.begin, value.end) +
                       " name another quantity than " + in.symbol + ", the " + meaning_without_notes(in.meaning));
    s.bound.erase(in.symbol);
  }
  for (const Refusal& r : refusals) {
    take(s, r.run->from, r.run->to, TokenRole::Doubted);
    take(s, values[r.value].begin, values[r.value].end, TokenRole::Doubted);
  }
  // An ordinal or number word that labels the thing the value is of ("the second star has a2",
  // "star two") is read with it.
  std::optional<std::vector<ThingLabel>> labels;
  for (size_t v = 0; v < values.size(); ++v) {
    if (values[v].input == nullptr || refused[v]) continue;
    ReadingState::Stretch stretch{values[v].input, {}};
    for (const Run* r : described[v]) stretch.runs.emplace_back(r->from, r->to);
    if (!labels) labels = thing_labels(t);
    const std::vector<ThingLabel> own = meaning_labels(values[v].input->meaning);
    for (const ThingLabel& label : *labels) {
      const bool in_stretch = std::any_of(
          stretch.runs.begin(), stretch.runs.end(),
          [&](const std::pair<size_t, size_t>& r) { return label.from >= r.first && label.to <= r.second; });
      if (!in_stretch || !labels_same_thing(own, label)) continue;
      for (size_t j = label.from; j < label.to; ++j)
        if (t[j].kind == TokenKind::Word && (ordinal_of_word(t[j].lower) || t[j].lower == "other"))
          take(s, j, j + 1, TokenRole::Fixed);
    }
    s.stretches.push_back(std::move(stretch));
  }
}

void drop_values_with_doubted_stretches(ReadingState& s) {
  for (const ReadingState::Stretch& stretch : s.stretches) {
    const bool doubted =
        std::any_of(stretch.runs.begin(), stretch.runs.end(), [&](const std::pair<size_t, size_t>& run) {
          // A word that negates ("no albedo A = 0.3") changes what the value is.
          for (size_t j = run.first; j < run.second; ++j)
            if (s.roles[j] == TokenRole::None || s.doubted_with_values[j] ||
                (s.tokens[j].kind == TokenKind::Word && is_meaning_changer(bare_text(s.tokens[j]))))
              return true;
          return false;
        });
    if (!doubted) continue;
    std::erase_if(s.reading.inputs, [&](const NamedGiven& g) { return g.name == stretch.input->symbol; });
    if (!stretch.input->required ||
        std::find(s.reading.needs.begin(), s.reading.needs.end(), stretch.input->symbol) != s.reading.needs.end())
      continue;
    // The needs in the capability's declaration order.
    std::vector<std::string> needs;
    for (const InputSpec& in : s.proc.inputs)
      if (&in == stretch.input ||
          std::find(s.reading.needs.begin(), s.reading.needs.end(), in.symbol) != s.reading.needs.end())
        needs.push_back(in.symbol);
    s.reading.needs = std::move(needs);
  }
}

}  // namespace zu::reading
