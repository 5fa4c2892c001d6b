// The procedure candidate reading: stated values are bound to a procedure's declared inputs
// (explicit assignments first, then lists, numbers and choices), the asked output is read, and
// every uncertainty becomes a doubt, a need or an unplaced value.
#include <algorithm>
#include <cmath>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu {

namespace {

using namespace reading;

// ---------------------------------------------------------------------------------------------
// Choices, inputs and needs

// Whether a negating word stands right before tokens[j], its articles passed ("not the rms one", "not
// an electron"): the choice there is one the question does not take.
bool negated(const ReadingState& s, size_t j) {
  while (j > 0 && is_article(s.tokens[j - 1])) --j;
  return j > 0 && s.tokens[j - 1].kind == TokenKind::Word && is_meaning_changer(bare_text(s.tokens[j - 1]));
}

// Where a choice's words stand among the question's folded words: the first word of each
// occurrence. A choice right before another quantity's word describes that quantity ("a mean
// temperature"), and is none; with `describing`, only those are given. A negated one is none.
std::vector<size_t> run_positions(const ReadingState& s, const std::vector<std::string>& words,
                                  const std::vector<std::string>& run, bool describing = false) {
  std::vector<size_t> out;
  if (run.empty() || run.size() > words.size()) return out;
  for (auto it = words.begin(); (it = std::search(it, words.end(), run.begin(), run.end())) != words.end(); ++it) {
    const size_t at = size_t(it - words.begin());
    if (describes_next_quantity(s, s.word_tokens[at + run.size() - 1]) == describing && !negated(s, s.word_tokens[at]))
      out.push_back(at);
  }
  return out;
}

bool is_choice_type(std::string_view type) { return type == "choice"; }

std::vector<std::string> folded_choice_words(std::string_view choice) {
  std::vector<std::string> words = choice_words(choice);
  for (std::string& w : words) w = normalize_word(w);
  return words;
}

// A choice assigned to its input ("particle = electron") and another choice of the same input
// written elsewhere in the question ("..., proton"): two values for one input, and neither is read.
// The inputs refused.
std::vector<const InputSpec*> refuse_choices_written_twice(ReadingState& s, const std::vector<std::string>& folded) {
  std::vector<const InputSpec*> refused;
  for (const InputSpec& in : s.proc.inputs) {
    const auto it = s.bound.find(in.symbol);
    if (!is_choice_type(in.type) || it == s.bound.end() || it->second.kind() != GivenKind::Text) continue;
    const std::string assigned = it->second.as_text();
    const std::vector<std::string> own = folded_choice_words(assigned);
    for (const std::string& choice : in.choices) {
      const std::vector<std::string> words = folded_choice_words(choice);
      std::vector<size_t> tokens;  // of the choice, where no stage took its words
      for (const size_t w : run_positions(s, folded, words))
        if (!s.used[s.word_tokens[w]])
          for (size_t k = w; k < w + words.size(); ++k) tokens.push_back(s.word_tokens[k]);
      if (words == own) {
        for (const size_t token : tokens) give_role(s, token, token + 1, TokenRole::Choice);  // said again
        continue;
      }
      if (tokens.empty()) continue;
      add_doubt(s, "several values of " + in.symbol + " are written: '" + assigned + "' and '" + choice + "'");
      for (const size_t token : tokens) give_role(s, token, token + 1, TokenRole::Doubted);
      for (size_t j = 0; j < s.tokens.size(); ++j)
        if (s.roles[j] == TokenRole::Value && s.tokens[j].raw == assigned) give_role(s, j, j + 1, TokenRole::Doubted);
      s.bound.erase(it);
      refused.push_back(&in);
      break;
    }
  }
  return refused;
}

// A choice is read from its words wherever they stand, each word folded as every word is ("for
// protons" is the choice proton).
void read_choices(ReadingState& s) {
  if (std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& in) { return is_choice_type(in.type); }))
    return;
  std::vector<std::string> folded;
  for (const std::string& w : s.words) folded.push_back(normalize_word(w));
  const std::vector<const InputSpec*> refused = refuse_choices_written_twice(s, folded);
  std::vector<const InputSpec*> inputs = unbound_inputs(s, is_choice_type);
  std::erase_if(inputs, [&](const InputSpec* in) { return std::find(refused.begin(), refused.end(), in) != refused.end(); });
  if (inputs.empty()) return;
  for (const InputSpec* in : inputs) {
    std::vector<const std::string*> found;
    std::vector<std::pair<size_t, size_t>> runs;  // (first word, words) of each occurrence
    for (const std::string& choice : in->choices) {
      const std::vector<std::string> words = folded_choice_words(choice);
      const std::vector<size_t> at = run_positions(s, folded, words);
      if (at.empty()) continue;
      found.push_back(&choice);
      for (const size_t w : at) runs.emplace_back(w, words.size());
    }
    if (found.empty()) continue;
    // Another choice that describes a quantity ("electron temperature T = ...; the protons") says
    // the question is of two values of the input.
    bool described_other = false;
    for (const std::string& choice : in->choices) {
      if (found.size() != 1 || &choice == found[0]) continue;
      const std::vector<std::string> words = folded_choice_words(choice);
      for (const size_t w : run_positions(s, folded, words, true)) {
        const size_t token = s.word_tokens[w + words.size() - 1];
        std::string doubt = "'";
        doubt.append(written_text(s.tokens, s.word_tokens[w], token + 2)).append("' says ").append(choice);
        doubt.append(", but the question reads ").append(in->symbol).append(" = ").append(*found[0]);
        add_doubt(s, doubt.append(": write one ").append(in->symbol));
        give_role(s, s.word_tokens[w], token + 1, TokenRole::Doubted);
        described_other = true;
      }
    }
    if (found.size() == 1 && !described_other)
      bind(s, in->symbol, GivenValue::text(*found[0]));
    else if (found.size() > 1)
      add_doubt(s, "several values of " + in->symbol + " are written");
    for (const auto& [first, count] : runs)
      for (size_t w = first; w < first + count; ++w) {
        const size_t token = s.word_tokens[w];
        if (s.roles[token] == TokenRole::None)
          give_role(s, token, token + 1, found.size() == 1 && !described_other ? TokenRole::Choice : TokenRole::Doubted);
      }
  }
}

void fill_inputs_and_needs(ReadingState& s) {
  for (const InputSpec& in : s.proc.inputs) {
    if (auto it = s.bound.find(in.symbol); it != s.bound.end()) {
      s.reading.inputs.push_back({in.symbol, std::move(it->second)});
      s.bound.erase(it);
      continue;
    }
    if (in.required) s.reading.needs.push_back(in.symbol);
  }
}

// An optional input left unread whose rare word the question uses, its title included, may be what
// the question meant to state ("Absolute magnitude with extinction: ..."). A word the question uses
// for the capability itself (its name, a required input's meaning, the asked result's meaning) says
// nothing of the optional input. A describing word that speaks of what the input measures ("a
// distant quasar" of a redshift left at today's) never stands for its default.
void read_optional_mentions(ReadingState& s, float threshold) {
  // The words said for the capability itself, gathered only when an optional input is left unread.
  std::optional<StringSet> said;
  auto said_otherwise = [&](const std::string& w) {
    if (!said) {
      said = word_set(content_words(s.proc.name));
      for (const InputSpec& in : s.proc.inputs)
        if (in.required) string_set_extend(*said, content_words(meaning_naming_text(in.meaning)));
      for (const OutputSpec& out : s.proc.outputs)
        if (s.reading.target && out.symbol == *s.reading.target)
          string_set_extend(*said, content_words(meaning_naming_text(out.meaning)));
    }
    return said->contains(w);
  };
  // A word of a value's unit in words ("Rp = 1.2 Jupiter radii") mentions no input.
  auto said_apart_from_units = [&](const std::string& w) {
    if (!s.question_set.contains(w)) return false;
    for (size_t j = 0; j < s.tokens.size(); ++j)
      if (s.tokens[j].kind == TokenKind::Word && !s.in_unit[j])
        for (const std::string& piece : question_words(s.tokens.subspan(j, 1)))
          if (normalize_word(piece) == w) return true;
    return false;
  };
  for (const InputSpec& in : s.proc.inputs) {
    if (in.required || in.type == "choice" ||
        std::any_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                    [&](const NamedGiven& g) { return g.name == in.symbol; }))
      continue;
    // A note that names another quantity ("(flat: Omega_Lambda = 1 - Omega_m)") is no mention of it.
    const std::vector<std::string> meaning = content_words(meaning_naming_text(in.meaning));
    bool mentioned = false;
    for (const std::string& w : meaning) {
      if (is_list_noun(w) || !said_apart_from_units(w)) continue;
      const auto weight = s.index.term_weights.find(w);
      if (weight == s.index.term_weights.end() || !(weight->second >= threshold) || said_otherwise(w)) continue;
      add_doubt(s, "the question mentions '" + w + "' of the optional input " + in.symbol + ", which is not read");
      for (size_t j = 0; j < s.tokens.size(); ++j)
        if (s.tokens[j].kind == TokenKind::Word && normalize_word(bare_text(s.tokens[j])) == w &&
            s.roles[j] == TokenRole::None)
          give_role(s, j, j + 1, TokenRole::Doubted);
      mentioned = true;
      break;
    }
    if (mentioned) continue;
    for (size_t j = 0; j < s.tokens.size(); ++j) {
      if (s.tokens[j].kind != TokenKind::Word) continue;
      // A place named after "in", "at" or "from" ("an observer in Sydney") says where on Earth.
      static constexpr std::string_view kPlace[] = {"longitude", "latitude"};
      const bool place = s.sentence.proper_name[j] && j > 0 &&
                         (s.tokens[j - 1].lower == "in" || s.tokens[j - 1].lower == "at" || s.tokens[j - 1].lower == "from");
      // (Each piece of a hyphenated word: "Dust-obscured".)
      std::span<const std::string_view> measures = place ? std::span<const std::string_view>(kPlace) : std::span<const std::string_view>();
      for (const std::string& piece : question_words(s.tokens.subspan(j, 1)))
        if (measures.empty()) measures = quantities_described_by(normalize_word(piece));
      // A colour before a kind of star or cloud names that kind ("a white dwarf", "a dark cloud"),
      // not the albedo of a body.
      if (std::find(measures.begin(), measures.end(), "albedo") != measures.end() && j + 1 < s.tokens.size() &&
          s.tokens[j + 1].kind == TokenKind::Word && is_subject_thing(normalize_word(bare_text(s.tokens[j + 1]))))
        continue;
      if (std::none_of(measures.begin(), measures.end(), [&](std::string_view q) {
            return std::find(meaning.begin(), meaning.end(), q) != meaning.end();
          }))
        continue;
      add_doubt(s, "'" + s.tokens[j].raw + "' speaks of " + in.symbol + ", the " + meaning_without_notes(in.meaning) +
                       ", which the question leaves at its default: write " + in.symbol + " = ...");
      give_role(s, j, j + 1, TokenRole::Doubted);
      break;
    }
  }
}

// A describing word that names a model, a shape or a geometry ("an open universe", "an elliptical
// orbit", "an extended lens") is read only where the capability's texts write that very word
// ("hyperbolic excess speed"): elsewhere the question is about another model than the one the
// capability computes, whether or not its texts state theirs. A word that names the kind of a thing
// ("an open cluster", "an elliptical galaxy"), or that an input of the capability measures ("an
// eccentric orbit" beside an eccentricity), says no model.
void read_model_words(ReadingState& s) {
  std::optional<std::vector<std::string>> stated;  // the capability's words, gathered at the first such word
  const std::span<const Token> t = s.tokens;
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word || s.used[j]) continue;
    const std::string folded = normalize_word(bare_text(t[j]));
    const std::span<const std::string_view> others = model_words_opposed_to(folded);
    if (others.empty()) continue;
    if (j + 1 < t.size() && t[j + 1].kind == TokenKind::Word && is_subject_thing(normalize_word(bare_text(t[j + 1]))))
      continue;
    const std::span<const std::string_view> measures = quantities_described_by(folded);
    if (std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
          const std::vector<std::string> meaning = content_words(meaning_naming_text(in.meaning));
          return std::any_of(measures.begin(), measures.end(), [&](std::string_view q) {
            return std::find(meaning.begin(), meaning.end(), q) != meaning.end();
          });
        }))
      continue;
    if (!stated) {
      stated.emplace();
      auto add = [&](std::string_view text) {
        for (const Token& w : tokenize_question(text)) {
          if (w.kind != TokenKind::Word) continue;
          stated->push_back(w.lower);
          for (const std::string_view piece : hyphen_pieces(w.lower)) stated->emplace_back(piece);
        }
      };
      add(s.proc.name);
      for (const InputSpec& in : s.proc.inputs) add(in.meaning);
      for (const OutputSpec& out : s.proc.outputs) add(out.meaning);
    }
    auto writes = [&](std::string_view w) { return std::find(stated->begin(), stated->end(), w) != stated->end(); };
    if (writes(t[j].lower)) continue;
    const auto says = std::find_if(others.begin(), others.end(), writes);
    add_doubt(s, "'" + t[j].raw + "' is not read: " +
                     (says != others.end() ? "this capability is for the " + std::string(*says) + " case"
                                           : std::string("this capability does not say it is for that case")));
    give_role(s, j, j + 1, TokenRole::Doubted);
  }
}

// ---------------------------------------------------------------------------------------------
// Asked quantity

// The words of the units that the capability gives its pure numbers in ("km", "pc").
std::vector<std::string> output_unit_words(const Procedure& proc) {
  std::vector<std::string> words;
  for (const OutputSpec& out : proc.outputs)
    for (std::string& w : content_words(out.unit)) words.push_back(std::move(w));
  return words;
}

// The primary output's symbol; the first output's when no output carries it.
std::optional<std::string> primary_output(const Procedure& proc) {
  for (const OutputSpec& out : proc.outputs)
    if (out.symbol == proc.primary) return out.symbol;
  if (proc.outputs.empty()) return std::nullopt;
  return proc.outputs[0].symbol;
}

// Whether the question opens with the capability's own name as its asked phrase, as a title does
// ("Binary star masses with P = ...", "Age of the universe at z = 3 ..."): its words, its head
// among them, or one of its documented titles.
bool opens_with_own_name(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  if (s.after_title > 0 || t.empty() || s.asked_phrase[0] != 1) return false;
  // A title run into its values, not a request: "what is the altitude at culmination?" asks which.
  StringSet said;
  for (size_t j = 0; j < t.size() && s.asked_phrase[j] == 1; ++j) {
    if (asks_at(t, j)) return false;
    if (t[j].kind == TokenKind::Word && !is_fixed_word(t[j])) string_set_extend(said, token_content_words(t.subspan(j, 1)));
  }
  if (said.empty()) return false;
  // Its name with its head, or one of its documented titles ("Escape delta-v from ...").
  auto says_all = [&](std::string_view text) {
    const std::vector<std::string> words = content_words(text);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return said.contains(w); });
  };
  const StringSet name = word_set(content_words(s.proc.name));
  const std::optional<std::string> head = meaning_head(s.proc.name);
  if (head && said.contains(*head) &&
      std::all_of(said.begin(), said.end(), [&](const std::string& w) { return name.contains(w); }))
    return true;
  for (const std::string_view title : documented_titles(s.proc))
    if (says_all(title))
      return std::all_of(said.begin(), said.end(), [&](const std::string& w) {
        return s.doc != nullptr && s.doc->naming_words.contains(w);
      });
  return false;
}

// Where the words right before a value's name or number at tokens[begin] that name its input begin,
// whatever stage read them ("airmass at zenith angle zen = 60 deg", "in a magnetic field B = 1 T", "in
// a field B"): the longest run of words that name it by the one test, or that say its head and name
// another input by it ("Transit depth for star radius Rp = ...": the value's words, which refuse it; a
// result's name asks), articles among them; `begin` where none do.
size_t naming_words_before(const ReadingState& s, size_t begin, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (in.type == "choice") return begin;
  const size_t q = quantity_of_input(s, in);
  const QuantityWords& own = s.quantities->quantities[q];
  size_t named = begin;
  for (size_t k = begin; k > 0; --k) {
    const Token& w = t[k - 1];
    if (w.kind != TokenKind::Word || (is_fixed_word(w) && !is_article(w)) || asks_at(t, k - 1) ||
        s.value_of[k - 1] != nullptr || s.roles[k - 1] == TokenRole::Name || s.roles[k - 1] == TokenRole::Value ||
        s.roles[k - 1] == TokenRole::Unit)
      break;
    if (is_article(w)) continue;
    const NamingWords words = naming_words(s, k - 1, begin, true);
    if (words.head.empty() && words.things.empty()) continue;
    const QuantityNaming naming = quantity_named(*s.quantities, s.index.quantities, q, words);
    if (naming.verdict == Naming::Names ||
        (naming.verdict == Naming::Another && own.known_by.contains(words.head) && naming.other < s.quantities->inputs))
      named = k - 1;
  }
  // (The articles before the words are theirs.)
  while (named < begin && named > 0 && is_article(t[named - 1])) --named;
  return named;
}

size_t naming_words_before(const ReadingState& s, const PlacedValue& p) {
  const InputSpec* in = p.number < s.value_of.size() ? s.value_of[p.number] : nullptr;
  return in == nullptr ? p.begin : naming_words_before(s, p.begin, *in);
}

// The tokens that a stage read for a value: they qualify no asked result.
std::vector<uint8_t> words_of_values(const ReadingState& s) {
  std::vector<uint8_t> out(s.tokens.size(), 0);
  for (size_t j = 0; j < out.size(); ++j)
    out[j] = s.used[j] || s.in_unit[j] || s.roles[j] == TokenRole::Asked || s.sentence.proper_name[j];
  for (const PlacedValue& p : s.sentence.values) {
    for (const auto& [from, to] : {p.naming, std::pair{p.begin, p.end}})
      std::fill(out.begin() + std::ptrdiff_t(std::min(from, out.size())),
                out.begin() + std::ptrdiff_t(std::min(to, out.size())), uint8_t{1});
    const size_t named = naming_words_before(s, p);
    std::fill(out.begin() + std::ptrdiff_t(named), out.begin() + std::ptrdiff_t(p.begin), uint8_t{1});
  }
  return out;
}

// A result's meaning as a name, its notes and formula left out ("light-gathering ratio" of
// "light-gathering ratio (D1/D2)^2", "Hubble parameter" of "Hubble parameter H(z) in km/s/Mpc").
std::string result_name(const OutputSpec& out) {
  const std::string meaning = meaning_without_notes(out.meaning);
  const std::vector<Token> t = tokenize_question(meaning);
  size_t end = 0;
  while (end < t.size() && t[end].kind == TokenKind::Word &&
         bare_text(t[end]).find_first_of("_0123456789") == std::string::npos &&
         (char_count(t[end].raw) > 1 || is_fixed_word(t[end])))
    ++end;
  while (end > 0 && is_fixed_word(t[end - 1])) --end;
  return end == 0 ? meaning : written_text(t, 0, end);
}

// The doubt about an asked phrase that names no result of the capability ("the hour angle at
// rising"), with the results it gives.
std::string no_such_result_doubt(const ReadingState& s, size_t from, size_t to) {
  std::string out = "'";
  out.append(written_text(s.tokens, from, to)).append("' is none of the results this capability gives: ");
  for (size_t k = 0; k < s.proc.outputs.size(); ++k) {
    const OutputSpec& o = s.proc.outputs[k];
    out.append(k == 0 ? "" : k + 1 == s.proc.outputs.size() ? " and " : ", ");
    out.append(o.symbol).append(" (").append(result_name(o)).append(")");
  }
  return out;
}

// Whether the question says a word a result's meaning writes: itself, a word of the present for
// "present", or, for a word of its name, a word its note gives the same quantity by ("the arrival
// burn" of "second burn (arrival)").
bool says_meaning_word(const ReadingState& s, const OutputSpec& out, const std::string& piece) {
  if (says_word(s.question_set, piece)) return true;
  const StringSet plain = word_set(content_words(meaning_without_notes(out.meaning)));
  for (const std::string& w : content_words(meaning_naming_text(out.meaning)))
    if (!plain.contains(w) && s.question_set.contains(w)) return true;
  return false;
}

// Words that qualify the asked phrase and fit no result its head names ("the Einstein radius in the
// source plane") belong to the asked phrase: they ask, and describe no value that follows.
void read_asked_words_beyond_results(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<uint8_t> taken(t.size(), 0);
  for (size_t j = 0; j < taken.size(); ++j) taken[j] = s.used[j] || s.in_unit[j] || s.roles[j] == TokenRole::Asked;
  // (Nor the words right before an input's name and its relation sign that name it: "at zenith angle zen =".)
  for (size_t k = 1; k + 1 < t.size(); ++k)
    if (t[k].kind == TokenKind::Word && is_relation_sign(t[k + 1]))
      if (const InputSpec* in = input_named(s, t[k].raw).input)
        std::fill(taken.begin() + std::ptrdiff_t(naming_words_before(s, k, *in)), taken.begin() + std::ptrdiff_t(k),
                  uint8_t{1});
  s.asked_words = asked_result(s.proc, s.tokens, &s.index, taken);
  if (s.asked_words.unfit.empty()) return;
  for (size_t j = s.asked_words.from; j < s.asked_words.to; ++j)
    if (!s.asked_phrase[j]) s.asked_phrase[j] = 1;
}

// Refuses the reading when the asked words qualify no result of the capability; whether it did. The
// words keep their roles: what else reads them wrong is said too.
bool refuse_unfit(ReadingState& s, const AskedResult& asked) {
  if (asked.unfit.empty()) return false;
  // Asked words that share more with an input's words than with any result's ask for that input
  // ("the time of the travel distance").
  const StringSet said = word_set(token_content_words(s.tokens.subspan(asked.from, asked.to - asked.from)));
  size_t by_result = 0;
  for (const OutputSpec& o : s.proc.outputs)
    by_result = std::max(by_result, common_word_count(said, meaning_word_set(o.meaning, o.symbol)));
  for (const InputSpec& in : s.proc.inputs)
    if (in.type != "choice" && common_word_count(said, input_word_set(in)) > by_result) {
      add_doubt(s, "the asked quantity is the input " + in.symbol);
      s.reading.target.reset();
      return true;
    }
  add_doubt(s, no_such_result_doubt(s, asked.from, asked.to));
  s.reading.target.reset();
  return true;
}

// The result the words of tokens[from, to) name, its tokens counted from the question's start.
AskedResult asked_result_within(const ReadingState& s, size_t from, size_t to, const std::vector<uint8_t>& values) {
  AskedResult asked = asked_result(s.proc, s.tokens.subspan(from, to - from), &s.index,
                                   std::span(values).subspan(from, to - from));
  for (std::vector<size_t>* list : {&asked.unfit, &asked.own, &asked.judged})
    for (size_t& j : *list) j += from;
  asked.from += from;
  asked.to += from;
  return asked;
}

void read_target(ReadingState& s) {
  // "How far": the word after "how" names the result asked, by its kind.
  bool by_how = false;
  const std::span<const Token> t = s.tokens;
  for (size_t j = 1; j < t.size(); ++j) {
    if (!quantity_asked_by_how(t, j)) continue;
    const size_t end = j + 1 < t.size() && t[j + 1].lower == "away" ? j + 2 : j + 1;  // "how far away"
    give_role(s, j, end, TokenRole::Result);
    by_how = true;
    j = end - 1;
    // The verb its "does" waits for, after the thing it asks of ("how long does the transfer take").
    if (j + 1 >= t.size() || (t[j + 1].lower != "does" && t[j + 1].lower != "do" && t[j + 1].lower != "did")) continue;
    size_t k = j + 2;
    while (k < t.size() && t[k].kind == TokenKind::Word &&
           (is_article(t[k]) || thing_sort_of(normalize_word(bare_text(t[k]))) != ThingSort::Unknown ||
            s.sentence.proper_name[k]))
      ++k;
    if (k < t.size() && t[k].kind == TokenKind::Word && s.roles[k] == TokenRole::None &&
        (k + 1 >= t.size() || t[k + 1].kind == TokenKind::Symbol || is_connector_word(bare_text(t[k + 1]))))
      give_role(s, k, k + 1, TokenRole::Fixed);
  }
  const std::vector<uint8_t> values = words_of_values(s);
  // Words a stage read for a value qualify no result; without a qualifying word the result stands.
  if (s.asked_words.qualified) s.asked_words = asked_result(s.proc, s.tokens, &s.index, values);
  s.reading.target = s.asked_words.symbol;
  auto give_own_roles = [&](const AskedResult& asked) {
    for (const size_t j : asked.own)
      if (s.roles[j] == TokenRole::None) give_role(s, j, j + 1, TokenRole::Result);
  };
  give_own_roles(s.asked_words);
  // The asked phrase names a result the capability does not give: no other stage chooses one.
  if (refuse_unfit(s, s.asked_words)) return;
  // A title of the capability's own name ("Age at redshift: ...") asks for the capability: its words
  // leave every result to the words that ask for one.
  const bool by_name = s.named_by_title || opens_with_own_name(s);
  if (by_name) std::fill(s.asked_words.fits.begin(), s.asked_words.fits.end(), uint8_t{1});
  // A clause that asks in a bare noun phrase ("..., hour angle of rising") is compared with the
  // results as the asking sentence is; a result its qualifying words tell apart from the one its head
  // names ("..., delta-v of the first burn") stands for the results they do not fit.
  std::optional<std::string> by_clause;
  for (const auto& [from, to] : asked_clauses(s)) {
    const AskedResult clause = asked_result_within(s, from, to, values);
    give_own_roles(clause);
    if (refuse_unfit(s, clause)) {
      s.asked_words.unfit = clause.unfit;
      return;
    }
    if (!clause.switched) continue;
    by_clause = clause.symbol;
    for (size_t k = 0; k < clause.fits.size() && k < s.asked_words.fits.size(); ++k)
      s.asked_words.fits[k] = s.asked_words.fits[k] && clause.fits[k];
  }
  auto replace_unfit_target = [&]() {
    for (size_t k = 0; k < s.proc.outputs.size(); ++k)
      if (by_clause && s.reading.target == s.proc.outputs[k].symbol && !s.asked_words.fits[k])
        s.reading.target = by_clause;
  };
  if (by_name) {
    // The question asks for the capability's result: the output its words name, as a documented
    // question of the same words reads it, else the primary one, unless its asking words name
    // another better ("..., lower culmination").
    if (!s.reading.target) s.reading.target = primary_output(s.proc);
    replace_unfit_target();
    if (!read_asked_words_target(s)) read_label_clause(s);
    return;
  }
  replace_unfit_target();
  const bool named_two_alike = read_asked_words_target(s);
  if (!named_two_alike) read_label_clause(s);
  if (!s.reading.target) {
    // A doubt that names two results already says what is missing.
    if (!named_two_alike) add_doubt(s, "the question does not name a result this capability gives");
    return;
  }
  const OutputSpec* out = target_output(s);
  // (Asked by its kind, the result need not say its own words: "how hot" is the effective temperature.)
  if (out == nullptr || by_how) return;
  const std::vector<Token> meaning = tokenize_question(out->meaning);
  const std::vector<std::string> m = target_phrase(meaning, 0, meaning.size()).words;
  for (size_t k = 0; k + 1 < m.size(); ++k)
    for (const std::string_view raw_piece : hyphen_pieces(m[k])) {
      const std::string piece = normalize_word(raw_piece);
      // "the radius of a star" says the stellar radius.
      const std::optional<std::string_view> noun = noun_of_adjective(piece);
      if (is_significant_piece(piece) && !says_meaning_word(s, *out, piece) &&
          !(noun && s.question_set.contains(*noun))) {
        add_doubt(s, "the result is the '" + piece + "' one, which the question does not say");
        return;
      }
    }
}

void read_asked_phrase(ReadingState& s) {
  // An asked phrase that names no result of the capability is refused by that alone.
  if (!s.asked_words.unfit.empty()) return;
  // A question whose title names the capability asks for the capability's result: its words are
  // not judged as an asked quantity.
  // A doubt that names a word of the question names its token too.
  auto doubt = [&](std::string text, std::optional<size_t> token = std::nullopt) {
    if (s.named_by_title) return;
    add_doubt(s, std::move(text));
    if (token) give_role(s, *token, *token + 1, TokenRole::Doubted);
  };
  const std::span<const Token> t = s.tokens;
  const Span span = request_span(t);
  const size_t offset =
      span.start < t.size() && asks_at(t, span.start) ? 1 : 0;
  TargetPhrase phrase;
  if (!asked_phrase_words(t).empty()) phrase = target_phrase(t, span.start + offset, span.end);
  // A name that a stage read with its value ("m = 8", "for M = 10 Msun"), and the words right before it
  // that name its input ("from Julian date jd = ..."), are a given value, never the asked quantity nor
  // what it is asked of: the phrase ends before them.
  std::vector<uint8_t> given(s.used.begin(), s.used.end());
  for (const PlacedValue& p : s.sentence.values)
    std::fill(given.begin() + std::ptrdiff_t(naming_words_before(s, p)), given.begin() + std::ptrdiff_t(p.begin),
              uint8_t{1});
  auto given_at = [&](const std::vector<size_t>& tokens) {
    return size_t(std::find_if(tokens.begin(), tokens.end(), [&](size_t j) { return given[j] != 0; }) - tokens.begin());
  };
  if (const size_t k = given_at(phrase.word_tokens); k < phrase.words.size()) {
    phrase.words.resize(k);
    phrase.word_tokens.resize(k);
    phrase.qualifier.clear();
    phrase.qualifier_tokens.clear();
  }
  if (const size_t k = given_at(phrase.qualifier_tokens); k < phrase.qualifier.size()) {
    phrase.qualifier.resize(k);
    phrase.qualifier_tokens.resize(k);
  }
  const OutputSpec* out = target_output(s);
  // The thing the result is asked of, where the map places it on the capability's ("the angular size
  // of Mars", "the Debye length in a plasma"), names no asked quantity.
  const std::vector<uint8_t>& placed = s.placed_words;
  // A unit asked for names the result given in it ("what is d = 1 pc in light years?").
  if (phrase.words.empty() && !(out != nullptr && given_in(*out, s.asked)))
    doubt("the question does not say which quantity it asks for");

  if (s.reading.target) {
    StringSet pw;
    for (const auto* list : {&phrase.words, &phrase.qualifier})
      for (const std::string& w : *list) {
        std::string n = normalize_word(w);
        if (!names_no_quantity(n)) pw.insert(std::move(n));
      }
    StringSet tw;
    if (out != nullptr) {
      tw = word_set(content_words(out->meaning));
      tw.insert(normalize_word(to_lower_full(out->symbol)));
    }
    const size_t target_common = common_word_count(pw, tw);
    s.reading.reading_score = float(target_common) + (*s.reading.target == s.proc.primary ? 1.5f : 0.0f);
    // The two sides of a ratio or difference asked ("the magnitude difference of the first object
    // and the second") name the inputs it is of, not the asked quantity.
    StringSet asked_words;
    for (const auto& [words, tokens] : {std::pair{&phrase.words, &phrase.word_tokens},
                                        std::pair{&phrase.qualifier, &phrase.qualifier_tokens}})
      for (size_t k = 0; k < words->size(); ++k) {
        std::string n = normalize_word((*words)[k]);
        if (!names_no_quantity(n) && s.asked_phrase[(*tokens)[k]] != kAskedSide) asked_words.insert(std::move(n));
      }
    const size_t asked_common = common_word_count(asked_words, tw);
    // A choice's meaning names the result it chooses ("which thermal speed"), not a quantity asked. Asked
    // words with an input's head that the one test says name another quantity do not ask for it
    // ("Calendar date of jd = ...", beside the Julian date).
    const NamingWords asked_naming =
        phrase.word_tokens.empty() ? NamingWords{}
                                   : naming_words(s, phrase.word_tokens.front(), phrase.word_tokens.back() + 1, true);
    auto another_of_its_head = [&](const InputSpec& in) {
      const size_t q = quantity_of_input(s, in);
      const QuantityWords& own = s.quantities->quantities[q];
      return !asked_naming.head.empty() &&
             (own.known_by.contains(asked_naming.head) || own.name.contains(asked_naming.head)) &&
             quantity_named(*s.quantities, s.index.quantities, q, asked_naming).verdict != Naming::Names;
    };
    for (const InputSpec& in : s.proc.inputs)
      if (in.type != "choice" &&
          common_word_count(asked_words, meaning_word_set(in.meaning, in.symbol)) > asked_common &&
          !another_of_its_head(in)) {
        doubt("the asked quantity is the input " + in.symbol);
        break;
      }
  }

  // The capability's words, its documented titles among them, for the phrase; its result words, for
  // the qualifier.
  StringSet cw = s.doc != nullptr ? s.doc->naming_words : word_set(content_words(s.proc.name));
  string_set_extend(cw, content_words(s.proc.topic));
  for (const std::string& k : s.proc.keywords) string_set_extend(cw, content_words(k));
  if (out != nullptr) {
    string_set_extend(cw, content_words(out->meaning));
    string_set_extend(cw, symbol_pieces(out->symbol));
    cw.insert(normalize_word(to_lower_full(out->symbol)));
  }
  for (size_t k = 0; k < phrase.words.size(); ++k) {
    const std::string& w = phrase.words[k];
    const std::string v = normalize_word(w);
    // A word that says what the question is about ("the distant galaxy's lookback time") names no
    // asked quantity; a choice's says which result ("the rms thermal speed").
    const size_t at = phrase.word_tokens[k];
    if (names_no_quantity(v) || s.index.subject_words.contains(v) || is_choice_word_of(s.proc, v) || placed[at] ||
        (at < s.sentence.link.size() && s.sentence.link[at]) || quantity_asked_by_how(t, at) ||
        (v == "away" && at > 0 && quantity_asked_by_how(t, at - 1)))
      continue;
    if (char_count(v) < 3) {
      doubt("the asked quantity is written as the symbol '" + v + "'", phrase.word_tokens[k]);
      break;
    }
    // A word the asked result was read by is one ("the delta-v of the first burn", "the current age").
    const std::vector<size_t>& judged = s.asked_words.judged;
    const std::vector<size_t>& own = s.asked_words.own;
    // (An adjective of one of its things is its word as the thing's noun is: "the stellar effective
    // temperature".)
    const std::optional<std::string_view> noun = noun_of_adjective(v);
    if (cw.contains(v) || (noun && cw.contains(std::string(*noun))) ||
        std::find(judged.begin(), judged.end(), phrase.word_tokens[k]) != judged.end() ||
        std::find(own.begin(), own.end(), phrase.word_tokens[k]) != own.end())
      continue;
    if (w.find('-') != std::string::npos) {
      bool known = true;
      for (const std::string_view raw_piece : hyphen_pieces(w)) {
        const std::string piece = normalize_word(raw_piece);
        if (is_significant_piece(piece) && !cw.contains(piece)) known = false;
      }
      if (known) continue;
    }
    doubt("the asked '" + v + "' is not a word of this capability", phrase.word_tokens[k]);
    break;
  }

  if (phrase.qualifier.empty()) return;
  StringSet cw2 = word_set(content_words(s.proc.name));
  for (const OutputSpec& o : s.proc.outputs) {
    string_set_extend(cw2, content_words(o.meaning));
    cw2.insert(normalize_word(to_lower_full(o.symbol)));
  }
  for (const InputSpec& in : s.proc.inputs) string_set_extend(cw2, content_words(in.meaning));
  for (const std::string& k : s.proc.keywords) string_set_extend(cw2, content_words(k));
  string_set_extend(cw2, output_unit_words(s.proc));
  for (size_t k = 0; k < phrase.qualifier.size(); ++k) {
    // What the result is asked of may be an input, by its symbol ("the Schwarzschild radius for M"),
    // or a thing named before ("the one with m1 = 1").
    // A word compared with the asked result and fit it is read.
    const size_t j = phrase.qualifier_tokens[k];
    // Nor does a link between two things ("seen from London").
    if (input_named(s, t[j].raw).input != nullptr || is_fixed_word(t[j]) || placed[j] ||
        (s.roles[j] == TokenRole::Asked && out != nullptr && given_in_asked_unit(s, *out)) ||
        (j < s.sentence.link.size() && s.sentence.link[j]) ||
        std::find(s.asked_words.judged.begin(), s.asked_words.judged.end(), j) != s.asked_words.judged.end())
      continue;
    for (const std::string_view raw_piece : hyphen_pieces(phrase.qualifier[k])) {
      const std::string piece = normalize_word(raw_piece);
      if (names_no_quantity(piece) || cw2.contains(piece) || s.index.subject_words.contains(piece)) continue;
      doubt("the question asks about a result of '" + piece + "', which this capability does not name",
            phrase.qualifier_tokens[k]);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The title before the first ":"

void read_title(ReadingState& s) {
  const std::optional<size_t> colon = title_end(s.tokens);
  if (!colon) return;
  s.after_title = *colon + 1;
  // The title names the capability before its first comma; what follows asks of it ("Hohmann transfer,
  // second burn:").
  size_t name_end = 0;
  while (name_end < *colon && s.tokens[name_end].raw != ",") ++name_end;
  // Its words, and the thing words after its "of", which say what it is of ("of a planet").
  std::vector<std::string> title;
  StringSet of_things;
  const std::optional<size_t> of = title_of(s);
  for (size_t j = 0; j < name_end; ++j)
    for (std::string& w : token_content_words(s.tokens.subspan(j, 1))) {
      if (of && j >= *of && thing_sort_of(w) != ThingSort::Unknown) of_things.insert(w);
      title.push_back(std::move(w));
    }
  const SearchDoc* doc = find_catalog_record(s.index.docs, s.proc.key);
  s.documented_title = titled_capability(s.index, s.tokens) == s.proc.key;
  // "Absolute magnitude of a distant cluster" names the capability and its subject; "A nearby red
  // dwarf" names only its subject, and no result.
  auto names_capability = [&](const std::string& w) { return doc->naming_words.contains(w); };
  s.named_by_title = doc != nullptr && !title.empty() && request_span(s.tokens).start < *colon &&
                     (s.documented_title ||
                      (std::any_of(title.begin(), title.end(), names_capability) &&
                       std::all_of(title.begin(), title.end(), [&](const std::string& w) {
                         return names_capability(w) || s.index.subject_words.contains(w) || of_things.contains(w);
                       })));
}

// ---------------------------------------------------------------------------------------------
// Words outside the capability, and sibling capabilities

// At least 2 characters, each an upper-case letter or a decimal digit.
bool is_capital_word(const Token& t) {
  const std::u32string chars = utf8_to_u32(t.raw);
  if (chars.size() < 2) return false;
  return std::all_of(chars.begin(), chars.end(), [](char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || is_uppercase(c) || is_decimal_digit(c);
  });
}

bool has_letter(std::string_view text) {
  const std::u32string chars = utf8_to_u32(text);
  return std::any_of(chars.begin(), chars.end(), [](char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || is_alphabetic(c);
  });
}

// Whether a normalised word is one of the capability's own: a term of its document, or a unit it
// gives its results in ("in pc").
bool is_capability_term(const SearchDoc& doc, const StringSet& unit_words, std::string_view v) {
  return unit_words.contains(v) ||
         std::any_of(doc.fields.begin(), doc.fields.end(), [&](const DocField& f) { return f.term_set.contains(v); });
}

// Whether the capability's own texts write the direction word at tokens[i] beside the word the
// question writes beside it ("east longitude", "azimuth from north through east").
bool direction_phrase_of_capability(const ReadingState& s, size_t i) {
  const std::span<const Token> t = s.tokens;
  auto word_at = [&](std::span<const Token> w, size_t j) -> std::string_view {
    return j < w.size() && w[j].kind == TokenKind::Word ? std::string_view(w[j].lower) : std::string_view();
  };
  const std::string_view before = i > 0 ? word_at(t, i - 1) : std::string_view();
  const std::string_view after = word_at(t, i + 1);
  auto writes_pair = [&](std::string_view text) {
    const std::vector<Token> w = tokenize_question(text);
    for (size_t j = 0; j < w.size(); ++j) {
      if (word_at(w, j) != t[i].lower) continue;
      if (!before.empty() && j > 0 && word_at(w, j - 1) == before) return true;
      if (!after.empty() && word_at(w, j + 1) == after) return true;
    }
    return false;
  };
  // A direction measured from another ("east of north", "north through east") is no value's sign.
  for (const auto& [link, other] : {std::pair{i + 1, i + 2}, std::pair{i - 1, i - 2}}) {
    if (other >= t.size()) continue;  // wraps below zero too
    const std::string_view l = word_at(t, link);
    if ((l == "of" || l == "through" || l == "to" || l == "towards") && direction_of(t[other])) return true;
  }
  if (writes_pair(s.proc.name)) return true;
  for (const InputSpec& in : s.proc.inputs)
    if (writes_pair(in.meaning)) return true;
  for (const OutputSpec& out : s.proc.outputs)
    if (writes_pair(out.meaning)) return true;
  return std::any_of(s.proc.assumptions.begin(), s.proc.assumptions.end(), writes_pair);
}

// A direction written anywhere a value does not take it ("lat = 33.9 deg in the southern
// hemisphere") would change the sign of a value that a capability with directed inputs reads
// without it: the reading is doubted. A phrase the capability writes itself ("east longitude")
// is read.
void read_direction_words(ReadingState& s) {
  if (std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [](const InputSpec& in) { return !in.compass.empty(); }))
    return;
  const std::span<const Token> t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (s.used[i] || s.in_unit[i] || !direction_of(t[i]) || writes_symbol(s.proc, t[i].raw)) continue;
    if (i + 1 < t.size() && is_relation_sign(t[i + 1])) continue;  // a name: "E = 0.3"
    if (direction_phrase_of_capability(s, i)) continue;
    add_doubt(s, "'" + t[i].raw + "' is not read: write the direction as the sign of the value it belongs to");
    take(s, i, i + 1, TokenRole::Doubted);
  }
}

void read_outside_words(ReadingState& s, float threshold) {
  const SearchDoc* doc = find_catalog_record(s.index.docs, s.proc.key);
  if (doc == nullptr) return;
  const std::vector<uint8_t>& in_unit = s.in_unit;
  const StringSet unit_words = word_set(output_unit_words(s.proc));
  // A word of an input's kind names that input too ("electron number density").
  auto kind_word = [&](std::string_view v) {
    return std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(),
                       [&](const InputSpec& in) { return is_kind_word(in, v); });
  };
  // The nouns of its adjectives are its words too ("star" of "stellar radius"), and the adjectives of
  // its nouns ("stellar" of "the mass of the star").
  auto is_term = [&](std::string_view v) {
    const std::optional<std::string_view> noun = noun_of_adjective(v);
    return is_capability_term(*doc, unit_words, v) || (is_noun_of_adjective(v) && doc->own_words.contains(v)) ||
           (noun && doc->own_words.contains(*noun)) || kind_word(v);
  };
  auto doubt = [&](std::string_view what, size_t token) {
    add_doubt(s, "the question asks about '" + std::string(what) + "', which this capability does not mention");
    give_role(s, token, token + 1, TokenRole::Doubted);
  };
  const std::span<const Token> t = s.tokens;
  // What the capability speaks of ("around a planet" is its central body) is no word outside it.
  const std::vector<uint8_t>& placed = s.placed_words;
  for (size_t j = 0; j < t.size(); ++j)
    if (placed[j] && s.roles[j] == TokenRole::None) give_role(s, j, j + 1, TokenRole::Subject);
  // A word of the asked phrase that says the asked quantity is wanted ("what comoving volume is needed"),
  // and the particle before the "to" that leads to what is asked about ("out to a quasar"), ask nothing
  // of their own.
  auto asked_before = [&](size_t j) {
    for (size_t k = j; k-- > 0 && !is_sentence_end(t[k]);)
      if (asks_at(t, k)) return true;
    return false;
  };
  for (size_t j = 1; j + 1 < t.size(); ++j) {
    if (s.roles[j] != TokenRole::None || t[j].kind != TokenKind::Word) continue;
    const bool wanted = is_target_filler(t[j].lower) && !is_article(t[j]) &&
                        (t[j - 1].lower == "is" || t[j - 1].lower == "are") && asked_before(j - 1);
    const bool particle =
        (t[j].lower == "out" || t[j].lower == "up") && (t[j + 1].lower == "to" || t[j + 1].lower == "towards");
    if (wanted || particle) take(s, j, j + 1, TokenRole::Fixed);
  }
  // An adjective of one of its things names that thing as its noun does ("stellar mass").
  for (size_t j = 0; j < t.size(); ++j) {
    if (s.roles[j] != TokenRole::None || s.used[j] || t[j].kind != TokenKind::Word) continue;
    const std::optional<std::string_view> noun = noun_of_adjective(normalize_word(bare_text(t[j])));
    if (noun && std::any_of(s.things->things.begin(), s.things->things.end(),
                            [&](const CapabilityThing& x) { return x.word == *noun; }))
      give_role(s, j, j + 1, TokenRole::Subject);
  }
  for (size_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (in_unit[i] || s.used[i] || placed[i] || tok.kind != TokenKind::Word || !is_capital_word(tok) ||
        !has_letter(tok.raw))
      continue;
    const std::string v = normalize_word(tok.lower);
    if (s.index.term_weights.contains(v) && !is_term(v)) return doubt(v, i);
  }
  // A capitalised word that is no name, where no sentence begins ("at Recombination", ", Obscured"):
  // a word the capability does not mention.
  for (size_t i = s.after_title; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (in_unit[i] || s.used[i] || placed[i] || s.sentence.proper_name[i] || tok.kind != TokenKind::Word ||
        s.roles[i] != TokenRole::None || i == 0 || is_sentence_end(t[i - 1]) || t[i - 1].raw == ":" ||
        !(tok.raw[0] >= 'A' && tok.raw[0] <= 'Z') || known_word(s, tok))
      continue;
    const std::string v = normalize_word(bare_text(tok));
    if (!is_term(v)) return doubt(v, i);
  }
  const Span span = request_span(t);
  for (size_t i = span.start; i < span.end; ++i) {
    const Token& tok = t[i];
    // A word read with a value, or refused with it by its own doubt, is no question of its own; nor
    // is a link that joins two things ("orbits", "in front of"), nor a name ("Kepler-7b").
    if (in_unit[i] || s.used[i] || s.sentence.link[i] || s.sentence.proper_name[i] || placed[i]) continue;
    if (tok.kind == TokenKind::Symbol) {
      if (tok.raw == "/" || tok.raw == "+" || tok.raw == "*" || tok.raw == "|") return doubt(tok.raw, i);
      continue;
    }
    if (tok.kind != TokenKind::Word) continue;
    const bool capital = is_capital_word(tok);
    for (const std::string_view piece : hyphen_pieces(tok.lower)) {
      const std::string v = normalize_word(without_apostrophes(piece));
      if (is_stop_word(v) || char_count(v) < 2) continue;
      if (capital || is_operator_word(v)) {
        if (!is_term(v)) return doubt(v, i);
        continue;
      }
      const auto weight = s.index.term_weights.find(v);
      if (weight != s.index.term_weights.end() && weight->second >= threshold && !is_term(v)) return doubt(v, i);
    }
  }
}

StringSet name_word_set(std::string_view name) {
  StringSet set;
  for (std::string& w : content_words(name))
    if (char_count(w) > 2 && w.find('-') == std::string::npos && !is_list_noun(w)) set.insert(std::move(w));
  return set;
}

inline constexpr size_t kMaxSiblings = 64;

void read_siblings(ReadingState& s) {
  if (s.documented_title) return;
  std::vector<std::string_view> keys;
  auto add_keys = [&](const InputSignature& signature) {
    const auto it = s.index.signatures.find(signature);
    if (it == s.index.signatures.end()) return;
    for (const std::string& k : it->second)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  add_keys(input_type_kind_pairs(s.proc.inputs, true));
  InputSignature all = input_type_kind_pairs(s.proc.inputs, false);
  all.emplace_back("*", "all");
  add_keys(all);
  if (keys.size() <= 1) return;

  const StringSet own = name_word_set(s.proc.name);
  size_t seen = 0;
  for (const std::string_view key : keys) {
    if (key == s.proc.key) continue;
    if (++seen > kMaxSiblings) break;
    const Procedure* sibling = find_catalog_record(s.pack.procedures, key);
    if (sibling == nullptr) continue;
    const StringSet theirs = name_word_set(sibling->name);
    std::vector<std::string> distinct;
    for (const std::string& w : own)
      if (!theirs.contains(w)) distinct.push_back(w);
    if (distinct.empty()) continue;
    std::sort(distinct.begin(), distinct.end());
    const bool said = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const std::string& w) { return s.question_set.contains(w); });
    if (!said) {
      add_doubt(s, "the question does not say '" + distinct[0] + "', which tells this capability from " +
                       sibling->name);
      return;
    }
  }
}

// A unit asked for ("in km/s") is no word of the question's own, nor are its digits values.
void read_asked_units(ReadingState& s) {
  for (const AskedUnit& u : s.asked) {
    const size_t from = std::min(u.first, s.tokens.size()), end = std::min(u.first + u.unit.count, s.tokens.size());
    std::fill(s.in_unit.begin() + std::ptrdiff_t(from), s.in_unit.begin() + std::ptrdiff_t(end), uint8_t{1});
    give_role(s, from, end, TokenRole::Asked);
  }
}

}  // namespace

float rare_term_threshold(const AskIndex& index) {
  // The same operations, in the same precision, as the index's term weights with df = 15.
  const float ratio = float(index.docs.size()) / float(15);
  const float sum = 1.0f + ratio;
  return float(std::log(double(sum)));
}

CandidateReading read_procedure_candidate(const ModelPack& pack, const AskIndex& index,
                                          const Procedure& proc, std::span<const Token> tokens) {
  const SearchDoc* doc = find_catalog_record(index.docs, proc.key);
  std::optional<CapabilityThings> own_things;
  if (doc == nullptr || doc->things.input_thing.size() != proc.inputs.size()) own_things = capability_things(proc);
  std::optional<CapabilityQuantities> own_quantities;
  if (doc == nullptr || doc->quantities.quantities.size() != proc.inputs.size() + proc.outputs.size())
    own_quantities = capability_quantities(proc);
  ReadingState s{.pack = pack,
                 .index = index,
                 .proc = proc,
                 .doc = doc,
                 .tokens = tokens,
                 .words = question_words(tokens),
                 .in_unit = unit_tokens_after_numbers(tokens),
                 .used = std::vector<uint8_t>(tokens.size(), 0),
                 .roles = std::vector<TokenRole>(tokens.size(), TokenRole::None),
                 .sources = std::vector<RoleSource>(tokens.size()),
                 .value_of = std::vector<const InputSpec*>(tokens.size(), nullptr),
                 .asked = asked_units(tokens),
                 .things = own_things ? &*own_things : &doc->things,
                 .quantities = own_quantities ? &*own_quantities : &doc->quantities};
  for (size_t j = 0; j < tokens.size(); ++j)
    if (tokens[j].kind == TokenKind::Word)
      for (const std::string_view piece : hyphen_pieces(tokens[j].lower))
        if (!piece.empty()) s.word_tokens.push_back(j);
  s.question_set = question_word_set(tokens);
  read_asked_units(s);
  // A unit written before a relation ("albedo in % = 30") is the value's, no word of the question.
  for (size_t j = 0; j < tokens.size(); ++j)
    if (const std::optional<UnitBeforeRelation> before = unit_before_relation(tokens, j))
      std::fill_n(s.in_unit.begin() + std::ptrdiff_t(before->first), before->unit.count, uint8_t{1});
  // The digits of a unit's exponent ("m^-3") belong to the unit: never a stated value.
  for (size_t k = 0; k < tokens.size(); ++k)
    if (s.in_unit[k] && tokens[k].kind == TokenKind::Number) s.used[k] = 1;
  read_title(s);
  s.asked_phrase = asked_phrase_flags(s);
  read_asked_words_beyond_results(s);
  s.reading.key = proc.key;
  const float threshold = rare_term_threshold(index);
  // "star 2", "object 1": a number its meanings write after a word names which one, and states no value.
  for (size_t k = 1; k < tokens.size(); ++k)
    if (!s.used[k] && labelled_thing(s, k)) take(s, k, k + 1, TokenRole::Capability);
  read_times_of_day(s);
  read_sentence_structure(s);

  read_assignments(s);
  read_lists(s);
  read_numbers(s);
  map_question_things(s);
  keep_value_given_twice(s);
  read_alternatives(s);
  read_value_stretches(s);
  read_choices(s);
  read_direction_words(s);
  for (const TokenRole role : s.roles) s.doubted_with_values.push_back(role == TokenRole::Doubted);
  fill_inputs_and_needs(s);
  read_target(s);
  read_asked_unit_target(s);
  read_asked_direction(s);
  read_optional_mentions(s, threshold);
  read_situation_words(s);
  read_model_words(s);
  read_outside_words(s, threshold);
  read_siblings(s);
  read_asked_phrase(s);
  // The whole question is read: a token that no stage and no word of the capability takes makes
  // the reading doubtful.
  for (std::string& doubt : close_reading(tokens, s.roles, s.sources, role_vocabulary(s.index, s.doc)))
    add_doubt(s, std::move(doubt));
  read_relabelling_clauses(s);
  drop_values_with_doubted_stretches(s);
  s.reading.roles = std::move(s.roles);
  s.reading.sources = std::move(s.sources);
  return std::move(s.reading);
}

}  // namespace zu
