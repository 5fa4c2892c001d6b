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
      local_heads.push_back(quantity_head(meaning_without_notes(o.meaning)));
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
  // What a body has or goes through ("the second burn") is no thing that ends the phrase.
  auto is_thing = [&](const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return is_thing_word(s, w) && !is_part_thing(w); });
  };
  // "What departure burn is needed": a word after the asked quantity's verb that says it is wanted.
  auto says_wanted = [&](size_t j) {
    static constexpr std::string_view kVerbs[] = {"is", "are", "was", "were", "be"};
    return j > 0 && t[j].kind == TokenKind::Word && is_target_filler(t[j].lower) && !is_article(t[j]) &&
           std::find(std::begin(kVerbs), std::end(kVerbs), t[j - 1].lower) != std::end(kVerbs);
  };
  // 2: the word asks, or names a result or the capability; 1: a fixed word or a unit asked for; 0:
  // neither, and the phrase ends before it. A thing is always judged: it ends the phrase too.
  auto asking = [&](size_t j) {
    if (s.roles[j] == TokenRole::Asked || says_wanted(j)) return 1;  // a unit asked for ("in km")
    if (t[j].kind != TokenKind::Word || names_value(j) || opens_condition(t[j].lower)) return 0;
    if (asks_at(t, j)) return 2;
    // A choice says which result ("the mean speed of electrons"), unless it describes the quantity
    // after it ("at a mean temperature").
    if (is_choice(j)) return describes_next_quantity(s, j) ? 0 : 2;
    const std::vector<std::string> words = words_of(j);
    if (!words.empty() && !is_thing(words) &&
        std::all_of(words.begin(), words.end(), [&](const std::string& w) { return naming(w) || result_word(w); }))
      return 2;
    // An ordinal or a word of time says which result ("the second burn", "the initial speed").
    return is_fixed_word(t[j]) || order_of_word(t[j].lower) || ordinal_of_word(t[j].lower) ? 1 : 0;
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
          !is_choice(j) && !says_wanted(j))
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
    // (Or into the words that name one, with no mark or word that opens a phrase between: "hour declination
    // 20 deg".)
    auto runs_into_words_of_value = [&]() {
      for (size_t k = *last + 1; k < t.size() && k <= *last + 3; ++k) {
        if (states_value(t[k])) return k > *last + 1;
        if (t[k].kind != TokenKind::Word || is_fixed_word(t[k]) || names_value(k)) return false;
      }
      return false;
    };
    const bool runs_into_value =
        *last + 1 < t.size() && (states_value(t[*last + 1]) || names_value(*last + 1) || runs_into_words_of_value());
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
      // A link to a thing is no relation ("Time of flight around the Sun with M = ..."), and a verb
      // after a mark or a relative pronoun is said of another thing ("Position angle of Vega, which
      // has ra1 = ...").
      for (size_t j = *last + 1; j < value; ++j) {
        if (t[j].raw == "," || (is_relative_pronoun(t[j].lower) && t[j].lower != "whose")) break;
        if (t[j].kind == TokenKind::Word &&
            (is_statement_verb(t[j].lower) ||
             (is_relation_word(t[j]) && t[j].lower != "of" && !links_two_things_at(t, j))))
          return false;
      }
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

// What words of a value's lead are tied to.
enum class Tie : uint8_t {
  Before,  // the value before: words right after its own, before the lead's first mark
  After,   // the value: words after the lead's last mark
  Marked,  // both, between two marks: the one whose words they are
};

// A run of words of one tie in a lead.
struct Run {
  size_t from, to;
  Tie tie;
  size_t before, after;         // the values on each side; npos for none
  size_t quote_from, quote_to;  // the words a doubt quotes: the run with its fixed words and links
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
    // (A piece between link words may go on from the phrase before it: it has no head of its own.)
    if (says && described_word_of_another_quantity(s, j, k, in, false)) return true;
    j = k;
  }
  return false;
}

// The words of tokens[from, to) as the doubt quotes them: from the first word to the last.
std::optional<std::pair<size_t, size_t>> quoted_words(std::span<const Token> t, size_t from, size_t to) {
  while (from < to && t[from].kind == TokenKind::Symbol) ++from;
  while (to > from && t[to - 1].kind == TokenKind::Symbol) --to;
  if (from == to) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace

void read_value_stretches(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const std::vector<PlacedValue>& values = s.sentence.values;
  if (values.empty()) return;
  constexpr size_t npos = size_t(-1);
  // The input each value is read as: the numeric input a stage bound it to.
  std::vector<const InputSpec*> input(values.size(), nullptr);
  for (size_t v = 0; v < values.size(); ++v) {
    const InputSpec* in = s.value_of[values[v].number];
    if (in != nullptr && is_numeric_type(in->type) && s.bound.contains(in->symbol)) input[v] = in;
  }
  // A clause that asks for a result in a bare noun phrase ("..., lower culmination") describes no
  // value.
  std::vector<uint8_t> asked(t.size(), 0);
  for (const auto& [from, to] : asked_clauses(s))
    std::fill(asked.begin() + std::ptrdiff_t(from), asked.begin() + std::ptrdiff_t(to), 1);
  // A word of a lead that describes: none of the asked phrase, a unit asked for, a word a stage took
  // (a label names which one: "star 2"), a choice's word, a thing, a link or a fixed word.
  std::vector<uint8_t> thing(t.size(), 0);
  for (const SentenceThing& x : s.sentence.things)
    std::fill(thing.begin() + std::ptrdiff_t(x.from), thing.begin() + std::ptrdiff_t(x.to), 1);
  auto describing = [&](size_t j) {
    return t[j].kind == TokenKind::Word && !s.asked_phrase[j] && !asked[j] && !s.in_unit[j] &&
           (!s.used[j] || labelled_thing(s, j)) && s.roles[j] != TokenRole::Doubted && s.roles[j] != TokenRole::Asked &&
           !thing[j] && !s.sentence.link[j] && !is_choice_word_of(s.proc, normalize_word(bare_text(t[j])));
  };
  // A thing in an "of" phrase of a describing word names what the words describe ("the mass of the
  // source").
  auto of_phrase = [&](size_t j) {
    if (!thing[j]) return false;
    size_t k = j;
    while (k > 0 && thing[k - 1]) --k;
    return k > 1 && (t[k - 1].lower == "of" || t[k - 1].lower == "from" || t[k - 1].lower == "to") &&
           describing(k - 2);
  };
  auto mark = [&](size_t j) {
    return (t[j].kind == TokenKind::Symbol && (t[j].raw == "," || t[j].raw == "(" || t[j].raw == ")")) ||
           (t[j].kind == TokenKind::Word && (t[j].lower == "and" || t[j].lower == "but" || t[j].lower == "while" ||
                                             t[j].lower == "which" || t[j].lower == "that" || t[j].lower == "who"));
  };
  // The runs of describing words in each lead, each with its tie: before the lead's first mark they
  // follow the value before it, after its last they lead to the value, between two they stand in both.
  std::vector<Run> runs;
  for (size_t v = 0; v < values.size(); ++v) {
    const auto [from, to] = values[v].lead;
    const bool follows = v > 0 && values[v - 1].after.second == from && values[v - 1].end <= from;
    std::vector<size_t> marks;
    for (size_t j = from; j < to; ++j)
      if (mark(j)) marks.push_back(j);
    size_t open = from;  // where the words that lead to it open: after the asking words
    while (open < to && s.asked_phrase[open]) ++open;
    // The words a doubt quotes around a run: up to the marks on each side, or the lead's ends.
    auto quote = [&](size_t a, size_t b, Tie tie) {
      size_t qa = open, qb = values[v].begin;
      for (const size_t m : marks) {
        if (m < a) qa = std::max(qa, m + 1);
        if (m >= b && tie != Tie::After) qb = std::min(qb, m);
      }
      return std::pair{qa, qb};
    };
    // A thing that a describing word follows names what the words describe ("the planet radius").
    auto compound = [&](size_t j) {
      if (!thing[j]) return false;
      size_t e = j;
      while (e < t.size() && thing[e]) ++e;
      return e < t.size() && describing(e);
    };
    const size_t asked_until = values[v].asked_until;
    auto word = [&](size_t j) {
      return j >= asked_until && (describing(j) || (of_phrase(j) && j >= asked_until + 2) || compound(j));
    };
    // The runs of words of tokens[a, b) that lead to the value whatever marks stand before them,
    // quoted from tokens[quote_from].
    auto add_leading_runs = [&](size_t a, size_t b, size_t quote_from) {
      for (size_t j = a; j < b;) {
        if (!word(j)) {
          ++j;
          continue;
        }
        size_t k = j;
        while (k < b && word(k)) ++k;
        runs.push_back({j, k, Tie::After, npos, v, quote_from, values[v].begin});
        j = k;
      }
    };
    // The noun phrase its verb or link ties to it describes it.
    const size_t subject_from = std::max(values[v].subject.first, asked_until);
    const size_t subject_to = std::max(values[v].subject.second, subject_from);
    size_t subject_quote = subject_from;
    while (subject_quote > from && is_article(t[subject_quote - 1])) --subject_quote;
    add_leading_runs(subject_from, subject_to, subject_quote);
    for (size_t j = from; j < to;) {
      if (!word(j) || (is_fixed_word(t[j]) && !thing[j]) || (j >= subject_from && j < subject_to)) {
        ++j;
        continue;
      }
      const bool before_marks = !marks.empty() && j < marks.front(), after_marks = marks.empty() || j > marks.back();
      size_t k = j;
      while (k < to && word(k) && !(k >= subject_from && k < subject_to) &&
             (marks.empty() || ((k > marks.back()) == after_marks && (k < marks.front()) == before_marks)))
        ++k;
      // Before the sentence's first value, every word leads to it; so do the words a relative clause
      // that states the value says it of, after a mark ("..., the lens that has r = ..."); right
      // after the value before, they may be either's.
      const bool antecedent = !marks.empty() && (k == marks.back() || k == marks.back() + 1) && k <= to &&
                              is_relative_pronoun(t[marks.back()].lower);
      const Tie tie = after_marks || !follows || (antecedent && !before_marks) ? Tie::After
                      : before_marks && !antecedent                           ? Tie::Before
                                                                              : Tie::Marked;
      const auto [qa, qb] = quote(j, k, tie);
      runs.push_back({j, k, tie, follows ? v - 1 : npos, v, qa, qb});
      j = k;
    }
    // Its naming words, which a stage may have let pass as the capability's own name ("the
    // magnitude difference is m1 = 5").
    add_leading_runs(values[v].naming.first, values[v].naming.second,
                     quote(values[v].naming.first, values[v].naming.second, Tie::After).first);
  }
  auto refuses = [&](const Run& r, size_t v) {
    return v != npos && input[v] != nullptr && names_another_quantity(s, r.from, r.to, *input[v]);
  };
  struct Refusal {
    size_t value;
    const Run* run;
  };
  std::vector<Refusal> refusals;
  std::vector<std::vector<std::pair<size_t, size_t>>> described(values.size());
  for (const Run& r : runs) {
    const bool to_before = r.tie != Tie::After, to_after = r.tie != Tie::Before;
    const bool before = to_before && refuses(r, r.before);
    const bool after = to_after && refuses(r, r.after);
    // Words between two marks are the words of the one value they fit ("dec = 20 deg, the
    // declination, lat = 45 deg").
    if (r.tie == Tie::Marked && before != after && r.before != npos && input[r.before] != nullptr &&
        input[r.after] != nullptr) {
      described[before ? r.after : r.before].emplace_back(r.from, r.to);
      continue;
    }
    if (before) refusals.push_back({r.before, &r});
    if (after) refusals.push_back({r.after, &r});
    if (to_before && r.before != npos) described[r.before].emplace_back(r.from, r.to);
    if (to_after) described[r.after].emplace_back(r.from, r.to);
  }
  // Words after a value refuse it as words before it do where they name another input's thing.
  std::vector<Run> after_runs;
  for (size_t v = 0; v < values.size(); ++v) {
    const auto [from, to] = values[v].after;
    if (input[v] != nullptr && from < to && names_another_inputs_thing(s, from, to, *input[v]))
      after_runs.push_back({from, to, Tie::Before, v, npos, from, to});
  }
  for (const Run& r : after_runs) refusals.push_back({r.before, &r});
  // Each value refused once, with the first words that refuse it; no later stage reads them.
  std::vector<uint8_t> refused(values.size(), 0);
  for (const Refusal& r : refusals) {
    if (refused[r.value]) continue;
    refused[r.value] = 1;
    const PlacedValue& value = values[r.value];
    const InputSpec& in = *input[r.value];
    if (const std::optional<std::pair<size_t, size_t>> words = quoted_words(t, r.run->quote_from, r.run->quote_to))
      add_doubt(s, "the words '" + written_text(t, words->first, words->second) + "' " +
                       (r.run->from < value.begin ? "before " : "after ") + written_text(t, value.begin, value.end) +
                       " name another quantity than " + in.symbol + ", the " + meaning_without_notes(in.meaning));
    s.bound.erase(in.symbol);
  }
  for (const Refusal& r : refusals) {
    take(s, r.run->from, r.run->to, TokenRole::Doubted);
    take(s, values[r.value].begin, values[r.value].end, TokenRole::Doubted);
  }
  // A value's stretch: its naming words, its words after, the words of its lead it is tied to and its
  // owner. An ordinal or number word that labels the thing the value is of ("the second star has a2",
  // "star two") is read with it.
  for (size_t v = 0; v < values.size(); ++v) {
    if (input[v] == nullptr || refused[v]) continue;
    const PlacedValue& p = values[v];
    bool by_symbol = false;
    for (size_t j = p.begin; j + 1 < p.number && !by_symbol; ++j)
      by_symbol = s.roles[j] == TokenRole::Name && is_relation_sign(t[j + 1]);
    ReadingState::Stretch stretch{input[v], std::move(described[v]), by_symbol};
    if (p.after.first < p.after.second) stretch.runs.push_back(p.after);
    if (p.owner != kNoThing && p.tie != OwnerTie::None && p.tie != OwnerTie::Listed)
      stretch.runs.emplace_back(s.sentence.things[p.owner].from, s.sentence.things[p.owner].to);
    // So is a word of time or order its meaning says ("the old orbit has a radius of").
    const uint8_t orders = s.quantities->quantities[quantity_of_input(s, *input[v])].orders;
    for (const auto& [from, to] : stretch.runs)
      for (size_t j = from; j < to; ++j)
        if (const std::optional<Order> order = order_of_word(t[j].lower);
            order && t[j].kind == TokenKind::Word && s.roles[j] == TokenRole::None && (orders & order_bit(*order)))
          take(s, j, j + 1, TokenRole::Fixed);
    const std::vector<ThingLabel> own = meaning_labels(input[v]->meaning);
    for (const ThingLabel& label : s.sentence.labels) {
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
    // A word that negates ("no albedo A = 0.3") changes what the value is, and a direction doubted
    // ("in the southern hemisphere") may change its sign.
    const bool doubted =
        std::any_of(stretch.runs.begin(), stretch.runs.end(), [&](const std::pair<size_t, size_t>& run) {
          for (size_t j = run.first; j < run.second; ++j) {
            const bool unread = s.roles[j] == TokenRole::None || s.doubted_with_values[j];
            if ((unread && (!stretch.by_symbol || direction_of(s.tokens[j]))) ||
                (s.tokens[j].kind == TokenKind::Word && is_meaning_changer(bare_text(s.tokens[j]))))
              return true;
          }
          return false;
        });
    if (doubted) leave_out_input(s, *stretch.input);
  }
}

void leave_out_input(ReadingState& s, const InputSpec& in) {
  std::erase_if(s.reading.inputs, [&](const NamedGiven& g) { return g.name == in.symbol; });
  if (!in.required || std::find(s.reading.needs.begin(), s.reading.needs.end(), in.symbol) != s.reading.needs.end())
    return;
  // The needs in the capability's declaration order.
  std::vector<std::string> needs;
  for (const InputSpec& other : s.proc.inputs)
    if (&other == &in ||
        std::find(s.reading.needs.begin(), s.reading.needs.end(), other.symbol) != s.reading.needs.end())
      needs.push_back(other.symbol);
  s.reading.needs = std::move(needs);
}

}  // namespace zu::reading
