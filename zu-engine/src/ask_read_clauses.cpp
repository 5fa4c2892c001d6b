// What the words around a value say of it, and what the clauses without a value say: a word that
// bounds or limits the value before its name, a comparative after its number that makes it a
// difference, a percentage on a logarithmic scale, a clause that asks for a result in a bare noun
// phrase, and a clause that relabels a value.
#include <algorithm>

#include "ask_read_state.h"
#include "unicode.h"

namespace zu::reading {

namespace {

// A word that bounds or limits the value it leads to: "over", "up", "below", "within", "after"...
// "only" and "just" single a value out without bounding it ("only lat = 20 deg"; "just under"
// bounds by its "under").
bool bounds_value(std::string_view bare) {
  return (is_limit_word(bare) || is_bound_word(bare)) && bare != "only" && bare != "just";
}

std::string folded_word(const Token& t) { return normalize_word(bare_text(t)); }

// Whether the capability's texts write the word at tokens[j] beside the word the question writes
// beside it ("time since periapsis").
bool written_beside(const ReadingState& s, size_t j) {
  if (s.doc == nullptr) return false;
  const std::span<const Token> t = s.tokens;
  const std::string w = folded_word(t[j]);
  auto pair = [&](const std::string& a, const std::string& b) { return s.doc->own_pairs.contains(a + " " + b); };
  if (j > 0 && t[j - 1].kind == TokenKind::Word && pair(folded_word(t[j - 1]), w)) return true;
  return j + 1 < t.size() && t[j + 1].kind == TokenKind::Word && pair(w, folded_word(t[j + 1]));
}

// Whether the word is one of the capability's results' (its name's or an output meaning's) and none
// of the input's: a word the limit word after it belongs to ("the separation between ...").
bool result_word_not_input(const ReadingState& s, const Token& t, const InputSpec& in) {
  if (t.kind != TokenKind::Word) return false;
  const std::string w = folded_word(t);
  if (input_word_set(in).contains(w)) return false;
  return word_set(content_words(s.proc.name)).contains(w) || output_meaning_writes(s.proc, w);
}

}  // namespace

std::optional<std::pair<size_t, size_t>> limit_words_before(const ReadingState& s, size_t k, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  size_t to = std::min(k, t.size());
  while (to > 0 && to != s.after_title && tied_by_relation(t, to)) --to;
  // The clause's words up to the value: to a mark, "and", or a token a stage took.
  size_t from = to;
  while (from > 0 && t[from - 1].kind == TokenKind::Word && !s.used[from - 1] && !s.in_unit[from - 1] &&
         t[from - 1].lower != "and")
    --from;
  std::optional<size_t> first;
  for (size_t j = from; j < to; ++j) {
    bool bounds = false;
    for (const std::string_view piece : hyphen_pieces(t[j].lower))
      bounds = bounds || bounds_value(without_apostrophes(piece));
    // A link to another thing bounds nothing ("than the eye with D2 = 7 mm").
    if (!bounds || written_beside(s, j) || (j > from && result_word_not_input(s, t[j - 1], in)) ||
        (j < s.sentence.link.size() && s.sentence.link[j]))
      continue;
    first = j;
    break;
  }
  if (!first) return std::nullopt;
  // "just under": the words that single the bound out go with it.
  while (*first > from && (t[*first - 1].lower == "just" || t[*first - 1].lower == "only")) --*first;
  return std::pair{*first, to};
}

std::optional<size_t> difference_after_number(const ReadingState& s, size_t k, size_t span) {
  const std::span<const Token> t = s.tokens;
  auto word = [&](size_t j) { return j < t.size() && t[j].kind == TokenKind::Word; };
  size_t j = k + 1 + span;
  if (word(j) && !is_difference_word(t[j].lower)) ++j;
  if (!word(j) || !is_difference_word(t[j].lower)) return std::nullopt;
  return j + 1;
}

std::optional<std::string> percent_on_logarithmic_scale(const InputSpec& in, std::string_view written) {
  const std::vector<Token> meaning = tokenize_question(in.meaning);
  const auto scale = std::find_if(meaning.begin(), meaning.end(), [](const Token& w) {
    return w.kind == TokenKind::Word && is_logarithmic_scale_word(w.lower);
  });
  if (scale == meaning.end()) return std::nullopt;
  std::string scale_name = scale->lower;
  if (!scale_name.ends_with('s') && scale_name != "dex" && scale_name != "db") scale_name += 's';
  std::string out = "'";
  out.append(written).append("' for ").append(in.symbol).append(" is not read: a percentage is no value in ");
  return out.append(scale_name).append("; write ").append(in.symbol).append(" as a number");
}

namespace {

// The clauses of the question after its title: runs of tokens between clause marks.
std::vector<std::pair<size_t, size_t>> clauses_after_title(const ReadingState& s) {
  std::vector<std::pair<size_t, size_t>> out = question_clauses(s.tokens);
  std::erase_if(out, [&](const std::pair<size_t, size_t>& c) { return c.first < s.after_title; });
  return out;
}

// The clauses of the title after its first comma ("Hohmann transfer, second burn:"): what it asks of
// the capability it names.
std::vector<std::pair<size_t, size_t>> title_clauses_after_comma(const ReadingState& s) {
  std::vector<std::pair<size_t, size_t>> out = question_clauses(s.tokens);
  std::erase_if(out, [&](const std::pair<size_t, size_t>& c) {
    return c.first == 0 || c.second >= s.after_title || s.tokens[c.first - 1].raw != ",";
  });
  return out;
}

// The asking sentence, when a request verb opens it ("what is ...?"); empty otherwise.
Span asking_sentence(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  Span span = request_span(t);
  if (span.start >= t.size() || !asks_at(t, span.start))
    return {0, 0};
  // A request verb in the title ("Orbit from state: ...") asks no more than the title does.
  if (span.start < s.after_title) span.end = std::min(span.end, s.after_title - 1);
  return span;
}

// The folded content words of tokens[from, to).
StringSet clause_words(std::span<const Token> t, size_t from, size_t to) {
  return word_set(token_content_words(t.subspan(from, to - from)));
}

// The words that name a quantity: its whole meaning's content words and its symbol's pieces.
StringSet quantity_words(std::string_view meaning, std::string_view symbol) {
  StringSet words = meaning_word_set(meaning, symbol);
  words.insert(normalize_word(to_lower_full(symbol)));
  return words;
}

// The words of each output, as the capability's document holds them; `local` keeps them where
// there is no document.
const std::vector<StringSet>& output_quantity_words(const ReadingState& s, std::vector<StringSet>& local) {
  if (s.doc != nullptr && s.doc->output_words.size() == s.proc.outputs.size()) return s.doc->output_words;
  return local = procedure_output_words(s.proc);
}

// The head of the noun phrase of tokens[from, to): its last word before a word that opens a phrase
// or bounds ("magnitude" of "magnitude above the atmosphere"), folded.
std::optional<std::string> phrase_head(std::span<const Token> t, size_t from, size_t to) {
  std::optional<std::string> head;
  for (size_t j = from; j < to && t[j].kind == TokenKind::Word; ++j) {
    const std::string bare = bare_text(t[j]);
    if (head && (is_connector_word(bare) || is_limit_word(bare) || is_bound_word(bare))) break;
    if (!is_target_filler(bare)) head = normalize_word(bare);
  }
  return head;
}

// The doubt about a unit asked after "in" that only another result than the asked one is given in:
// "'in Msun' names M_Msun, the mass in solar masses, but the question asks for the Schwarzschild
// radius: ...".
std::string unit_of_another_result(std::string_view words, const OutputSpec& named, const OutputSpec& asked) {
  std::string out = "'";
  out.append(words).append("' names ").append(named.symbol).append(", the ").append(meaning_without_notes(named.meaning));
  out.append(", but the question asks for the ").append(meaning_without_notes(asked.meaning));
  return out.append(": ask for that one, or leave out '").append(words).append("'");
}

// The input whose value the question states last before tokens[at].
const InputSpec* input_of_value_before(const ReadingState& s, size_t at) {
  for (size_t j = at; j-- > 0;)
    if (s.value_of[j] != nullptr) return s.value_of[j];
  return nullptr;
}

// The input whose value the question states next from tokens[at] in its sentence.
const InputSpec* input_of_value_after(const ReadingState& s, size_t at) {
  for (size_t j = at; j < s.tokens.size() && !is_sentence_end(s.tokens[j]); ++j)
    if (s.value_of[j] != nullptr) return s.value_of[j];
  return nullptr;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> asked_clauses(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<std::pair<size_t, size_t>> out;
  const Span asking = asking_sentence(s);
  std::vector<std::pair<size_t, size_t>> clauses = title_clauses_after_comma(s);
  const size_t in_title = clauses.size();
  for (const std::pair<size_t, size_t>& clause : clauses_after_title(s)) clauses.push_back(clause);
  for (size_t c = 0; c < clauses.size(); ++c) {
    const size_t from = clauses[c].first, to = clauses[c].second;
    if (from < asking.end && to > asking.start && c >= in_title) continue;
    // A unit the result is asked in ("the transfer time in days").
    auto asked_unit = [&](size_t j) { return s.roles[j] == TokenRole::Asked || asks_result_unit_at(s, j); };
    bool plain = true;  // words only, a label among them ("mass of star 2")
    for (size_t j = from; j < to && plain; ++j) {
      const Token& w = t[j];
      // A label, and an ordinal read as one ("mass of the first star"); a unit asked for.
      if (labelled_thing(s, j) || (s.used[j] && s.roles[j] == TokenRole::Fixed) || asked_unit(j)) continue;
      if (w.kind != TokenKind::Word || s.used[j] || s.in_unit[j] || is_relation_sign(w)) plain = false;
      else if ((is_relation_word(w) && w.lower != "of") || (input_named(s, w.raw).input != nullptr && c >= in_title))
        plain = false;
    }
    if (!plain) continue;
    // A unit asked for alone ("..., in km") names no result.
    StringSet words;
    for (size_t j = from; j < to; ++j)
      if (!asked_unit(j)) string_set_extend(words, token_content_words(t.subspan(j, 1)));
    if (words.empty()) continue;
    // After every value of the question, or a sentence of its own anywhere.
    auto stated = [&](const Token& w) { return states_value(w) && !labelled_thing(s, size_t(&w - t.data())); };
    const bool after_values = std::any_of(t.begin(), t.begin() + std::ptrdiff_t(from), stated) &&
                              std::none_of(t.begin() + std::ptrdiff_t(to), t.end(), stated);
    const bool sentence = (from == 0 || is_sentence_end(t[from - 1]) || t[from - 1].raw == ":") &&
                          (to == t.size() || is_sentence_end(t[to]));
    if (!after_values && !sentence && c >= in_title) continue;
    size_t best_output = 0, best_input = 0;
    for (const OutputSpec& o : s.proc.outputs)
      best_output = std::max(best_output, common_word_count(words, quantity_words(o.meaning, o.symbol)));
    for (const InputSpec& in : s.proc.inputs)
      best_input = std::max(best_input, common_word_count(words, quantity_words(in.meaning, in.symbol)));
    // Words shared with an input's meaning as well name a result by its head ("mass of star 2"
    // beside the semi-major axis of star 2 about the centre of mass).
    const std::optional<std::string> head = phrase_head(t, from, to);
    auto heads = [&](std::string_view meaning) { return quantity_head(meaning) == head; };
    const bool heads_result =
        head &&
        std::any_of(s.proc.outputs.begin(), s.proc.outputs.end(), [&](const OutputSpec& o) { return heads(o.meaning); }) &&
        std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) { return heads(in.meaning); });
    // (A title's clause after its comma asks, whatever it names: "Absolute magnitude, apparent magnitude:".)
    if (best_output <= best_input && !(heads_result && best_output == best_input && best_output > 0) && c >= in_title)
      continue;
    // A phrase of the same head as the value just stated is said of that value.
    if (const InputSpec* before = input_of_value_before(s, from)) {
      const std::vector<Token> meaning = tokenize_question(meaning_without_notes(before->meaning));
      if (head && phrase_head(meaning, 0, meaning.size()) == head) continue;
    }
    out.emplace_back(from, to);
  }
  return out;
}

void read_label_clause(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (const std::pair<size_t, size_t>& clause : clauses_after_title(s)) {
    const size_t from = clause.first, to = clause.second;
    size_t j = from;
    while (j < to && is_article(t[j])) ++j;
    const auto label = std::find_if(s.sentence.labels.begin(), s.sentence.labels.end(),
                                    [&](const ThingLabel& l) { return l.from == j && l.to == to; });
    if (label == s.sentence.labels.end() || std::none_of(t.begin(), t.begin() + std::ptrdiff_t(from), states_value))
      continue;
    const OutputSpec* labelled = nullptr;
    for (const OutputSpec& out : s.proc.outputs)
      if (labels_same_thing(meaning_labels(out.meaning), *label)) {
        if (labelled != nullptr) return;
        labelled = &out;
      }
    if (labelled == nullptr) return;
    s.reading.target = labelled->symbol;
    s.target_by_words = true;
    // Its ordinal is read with it ("the second star").
    for (size_t k = label->from; k < label->to; ++k)
      if (t[k].kind == TokenKind::Word && ordinal_of_word(t[k].lower)) take(s, k, k + 1, TokenRole::Fixed);
    return;
  }
}

bool read_asked_words_target(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  StringSet asking;
  const Span sentence = asking_sentence(s);
  // The words that describe a thing ("a grazing planet") say what it is, not which result is asked.
  std::vector<uint8_t> names_no_result(t.size(), 0);
  for (const SentenceThing& x : s.sentence.things)
    if (x.kind == ThingKind::Word)
      for (size_t j = x.from; j < x.to; ++j)
        names_no_result[j] = t[j].kind == TokenKind::Word && normalize_word(bare_text(t[j])) != x.word;
  // Nor does the thing a link relates another to ("a planet around a star"): it says where that one is.
  for (const ThingRelation& r : s.sentence.relations)
    if (r.after != kNoThing && r.after < s.sentence.things.size())
      std::fill(names_no_result.begin() + std::ptrdiff_t(s.sentence.things[r.after].from),
                names_no_result.begin() + std::ptrdiff_t(s.sentence.things[r.after].to), uint8_t{1});
  for (size_t j = sentence.start; j < sentence.end; ++j) {
    // "How far (away)" asks the distance.
    if (const std::optional<std::string_view> noun = quantity_asked_by_how(t, j)) {
      asking.insert(std::string(*noun));
      if (j + 1 < sentence.end && t[j + 1].lower == "away") ++j;
      continue;
    }
    if (t[j].kind == TokenKind::Word && !s.used[j] && !s.in_unit[j] && !names_no_result[j])
      string_set_extend(asking, token_content_words(t.subspan(j, 1)));
  }
  const std::vector<std::pair<size_t, size_t>> clauses = asked_clauses(s);
  const bool clause = !clauses.empty();
  for (const auto& [from, to] : clauses) string_set_extend(asking, token_content_words(t.subspan(from, to - from)));
  // Fillers name no result ("how much").
  std::erase_if(asking, [](const std::string& w) { return is_target_filler(w) || names_no_quantity(w); });
  if (asking.empty()) return false;
  std::vector<StringSet> local;
  const std::vector<StringSet>& output_words = output_quantity_words(s, local);
  const OutputSpec* target = nullptr;
  static const StringSet kNoWords;
  const StringSet* target_words_at = &kNoWords;
  for (size_t o = 0; o < s.proc.outputs.size(); ++o)
    if (s.reading.target && s.proc.outputs[o].symbol == *s.reading.target) {
      target = &s.proc.outputs[o];
      target_words_at = &output_words[o];
    }
  if (s.reading.target && target == nullptr) return false;
  const StringSet& target_words = *target_words_at;
  // Only a word the target's meaning lacks can name another result better; an asked clause may
  // still name another as well as the target.
  if (!clause && std::all_of(asking.begin(), asking.end(), [&](const std::string& w) { return target_words.contains(w); }))
    return false;
  const size_t target_score = common_word_count(asking, target_words);
  // The outputs the asking words name better than the target, by a word the target's meaning lacks.
  std::vector<const OutputSpec*> best;
  size_t best_score = target_score;
  for (size_t o = 0; o < s.proc.outputs.size(); ++o) {
    const OutputSpec& out = s.proc.outputs[o];
    // A result that a word qualifying the asked phrase does not fit is not the one asked for.
    if (&out == target || (o < s.asked_words.fits.size() && !s.asked_words.fits[o])) continue;
    const StringSet& words = output_words[o];
    const size_t score = common_word_count(asking, words);
    if (score < best_score || score == target_score) continue;
    const bool distinct = std::any_of(asking.begin(), asking.end(),
                                      [&](const std::string& w) { return words.contains(w) && !target_words.contains(w); });
    if (!distinct) continue;
    // Without a target the asking words must name the output's head ("the altitude at lower
    // culmination"), not only a word beside it ("the orbital momentum" for the orbital speed).
    if (target == nullptr) {
      const std::optional<std::string> head = meaning_head(out.meaning);
      if (!head || !asking.contains(*head)) continue;
    }
    if (score > best_score) best.clear();
    best_score = score;
    best.push_back(&out);
  }
  // Of a result and the same result in a unit ("transfer time" and "transfer time in days"), the
  // words name the result itself: the first of each quantity, in declared order, stands for it.
  for (size_t i = 0; i < best.size(); ++i)
    best.erase(std::remove_if(best.begin() + std::ptrdiff_t(i) + 1, best.end(),
                              [&](const OutputSpec* other) { return same_quantity(*other, *best[i]); }),
               best.end());
  // A target other than the primary that the asked clause names no better than another output
  // ("..., azimuth": of rising or of setting) is not chosen by it.
  if (best.empty() && clause && target != nullptr && target->symbol != s.proc.primary && target_score > 0)
    for (size_t o = 0; o < s.proc.outputs.size(); ++o) {
      const OutputSpec& out = s.proc.outputs[o];
      // The same quantity in another unit is no other result ("age" and "age in Gyr").
      if (&out == target || same_quantity(out, *target) || (o < s.asked_words.fits.size() && !s.asked_words.fits[o]))
        continue;
      const StringSet& words = output_words[o];
      if (std::all_of(asking.begin(), asking.end(),
                      [&](const std::string& w) { return words.contains(w) == target_words.contains(w); })) {
        best = {target, &out};
        break;
      }
    }
  // A clause of a unit alone ("Hohmann transfer: ..., in days") asks the asked result in that unit:
  // it names no other result.
  const auto unit_clause = std::find_if(clauses.begin(), clauses.end(), [&](const std::pair<size_t, size_t>& c) {
    return t[c.first].lower == "in";
  });
  if (best.size() == 1 && unit_clause != clauses.end() && clauses.size() == 1 && target != nullptr &&
      !same_quantity(*best[0], *target)) {
    const std::string words = written_text(t, unit_clause->first, unit_clause->second);
    add_doubt(s, unit_of_another_result(words, *best[0], *target));
    return true;
  }
  // A label among the asking words says which of the results alike it asks for ("mass of star 2").
  if (best.size() > 1) {
    std::vector<ThingLabel> said;
    for (const ThingLabel& label : s.sentence.labels)
      if ((label.from >= sentence.start && label.to <= sentence.end) ||
          std::any_of(clauses.begin(), clauses.end(), [&](const std::pair<size_t, size_t>& c) {
            return label.from >= c.first && label.to <= c.second;
          }))
        said.push_back(label);
    std::vector<const OutputSpec*> labelled;
    for (const OutputSpec* o : best) {
      const std::vector<ThingLabel> own = meaning_labels(o->meaning);
      if (std::any_of(said.begin(), said.end(), [&](const ThingLabel& l) { return labels_same_thing(own, l); }))
        labelled.push_back(o);
    }
    if (!labelled.empty()) {
      best = std::move(labelled);
      // The ordinals of the labels that chose it are read ("mass of the second star").
      for (const ThingLabel& l : said)
        for (size_t j = l.from; j < l.to; ++j)
          if (t[j].kind == TokenKind::Word && ordinal_of_word(t[j].lower)) take(s, j, j + 1, TokenRole::Fixed);
    }
  }
  // Words that say the capability's own name, its head among them, and nothing else but what it is
  // asked of ("what are the speeds at periapsis and apoapsis?", "what is the transit duration of a
  // planet ...?") ask for the capability: its primary result, when they name it. Asked in the
  // plural or with "its", a documented title is its name too ("what are its apsis speeds?"). So do
  // they where the primary is already the target ("the distance from the distance modulus").
  const bool primary_target = target != nullptr && target->symbol == s.proc.primary;
  if (best.size() > 1 || (best.size() == 1 && primary_target)) {
    StringSet name = word_set(content_words(s.proc.name));
    const std::optional<std::string> head = meaning_head(s.proc.name);
    StringSet quantity;
    bool whole = false;  // the name's head in the plural, or "its" before it
    for (size_t j = sentence.start; j < sentence.end; ++j) {
      if (t[j].kind != TokenKind::Word) continue;
      const bool its = std::any_of(t.begin() + std::ptrdiff_t(sentence.start), t.begin() + std::ptrdiff_t(j),
                                   [](const Token& w) { return w.lower == "its"; });
      whole = whole || (head && normalize_word(bare_text(t[j])) == *head && (bare_text(t[j]) != *head || its));
      if (!s.used[j] && !s.in_unit[j] && !s.sentence.proper_name[j] && !s.sentence.link[j] && !is_fixed_word(t[j]))
        for (std::string& w : token_content_words(t.subspan(j, 1)))
          if (asking.contains(w) && !is_thing_word(s, w) && !s.index.subject_words.contains(w)) quantity.insert(std::move(w));
    }
    if (whole)
      for (const std::string_view title : documented_titles(s.proc)) string_set_extend(name, content_words(title));
    for (const auto& [from, to] : clauses)
      for (std::string& w : token_content_words(t.subspan(from, to - from)))
        if (asking.contains(w)) quantity.insert(std::move(w));
    const auto primary = std::find_if(best.begin(), best.end(), [&](const OutputSpec* o) { return o->symbol == s.proc.primary; });
    if ((primary != best.end() || primary_target) && head && quantity.contains(*head) &&
        std::all_of(quantity.begin(), quantity.end(), [&](const std::string& w) { return name.contains(w); })) {
      if (primary == best.end()) return false;
      best = {*primary};
    }
  }
  if (best.size() == 1) {
    s.reading.target = best[0]->symbol;
    s.target_by_words = true;
  } else if (best.size() > 1) {
    add_doubt(s, "the question names the results " + best[0]->symbol + ", the " + meaning_without_notes(best[0]->meaning) +
                     ", and " + best[1]->symbol + ", the " + meaning_without_notes(best[1]->meaning) +
                     ", alike: say which one it asks for");
    return true;
  }
  return false;
}

void read_alternatives(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t o = 1; o + 1 < t.size(); ++o) {
    if (t[o].kind != TokenKind::Word || t[o].lower != "or" || s.used[o]) continue;
    // The value before: its unit and a comma or bracket passed over.
    size_t left = o;
    while (left > 0 && (s.roles[left - 1] == TokenRole::Unit || t[left - 1].raw == "," || t[left - 1].raw == ")"))
      --left;
    if (left == 0 || s.roles[left - 1] != TokenRole::Value || s.value_of[left - 1] == nullptr) continue;
    const size_t first = left - 1;
    // The value after, within the sentence: its name, relation and the words that name it passed over.
    size_t right = o + 1;
    while (right < t.size() && !is_sentence_end(t[right]) && s.roles[right] != TokenRole::Value &&
           (s.roles[right] == TokenRole::Name || s.roles[right] == TokenRole::Relation || !s.used[right]) &&
           !states_value(t[right]))
      ++right;
    if (right >= t.size() || s.roles[right] != TokenRole::Value || s.value_of[right] == nullptr) continue;
    size_t end = right + 1;
    while (end < t.size() && s.roles[end] == TokenRole::Unit) ++end;
    size_t start = first;
    while (start > 0 && (s.roles[start - 1] == TokenRole::Name || s.roles[start - 1] == TokenRole::Relation)) --start;
    size_t second = right;
    while (second > o + 1 && (s.roles[second - 1] == TokenRole::Name || s.roles[second - 1] == TokenRole::Relation))
      --second;
    std::string doubt = "'or' between ";
    size_t first_end = first + 1;
    while (first_end < o && s.roles[first_end] == TokenRole::Unit) ++first_end;
    doubt.append(written_text(t, start, first_end)).append(" and ").append(written_text(t, second, end));
    add_doubt(s, doubt.append(" gives alternatives: write one value for each input"));
    for (const size_t v : {first, right}) s.bound.erase(s.value_of[v]->symbol);
    give_role(s, start, end, TokenRole::Doubted);
  }
}

namespace {

// The input that a word of one side of a ratio or difference stands for: an input's symbol ("m2"),
// or an ordinal ("second", "2nd", "2") that one input's meaning or the last digit of its symbol
// says. Nothing for a word of neither kind; a null input for an ordinal no input or two say.
std::optional<const InputSpec*> side_word_input(const Procedure& proc, const Token& w) {
  static constexpr std::string_view kOrdinals[][3] = {{"first", "1st", "1"}, {"second", "2nd", "2"},
                                                      {"third", "3rd", "3"}};
  for (const InputSpec& in : proc.inputs)
    if (w.raw == in.symbol) return &in;
  for (const auto& ordinal : kOrdinals) {
    // "F1" of "F1/F2" is the first's, as "m1" is.
    const bool numbered = w.kind == TokenKind::Word && w.raw.size() > 1 && w.raw.ends_with(ordinal[2]);
    if (w.lower != ordinal[0] && w.lower != ordinal[1] && w.raw != ordinal[2] && !numbered) continue;
    const InputSpec* found = nullptr;
    for (const InputSpec& in : proc.inputs) {
      const std::vector<Token> meaning = tokenize_question(meaning_naming_text(in.meaning));
      const bool says = std::any_of(meaning.begin(), meaning.end(), [&](const Token& m) { return m.lower == ordinal[0]; }) ||
                        in.symbol.ends_with(ordinal[2]);
      if (says && found != nullptr) return nullptr;
      if (says) found = &in;
    }
    return found;
  }
  return std::nullopt;
}

// The input that one side of a ratio or difference stands for: its word nearest to the other side
// (the last of a side before the link, the first after it) that names one.
const InputSpec* side_input(const Procedure& proc, std::span<const Token> side, bool before_link) {
  for (size_t k = 0; k < side.size(); ++k)
    if (const std::optional<const InputSpec*> in = side_word_input(proc, side[before_link ? side.size() - 1 - k : k]))
      return *in;
  return nullptr;
}

// The two inputs that a meaning's ratio or difference is written of, in its order ("flux ratio
// F1/F2": the first object's, then the second's); nothing when the meaning writes none.
std::optional<std::pair<const InputSpec*, const InputSpec*>> meaning_direction(const Procedure& proc,
                                                                                std::string_view meaning) {
  const std::vector<Token> t = tokenize_question(meaning);
  for (size_t j = 1; j + 1 < t.size(); ++j) {
    if (t[j].raw != "/" && t[j].raw != "-" && t[j].raw != "\u2212") continue;
    const InputSpec* a = side_input(proc, std::span(t).subspan(j - 1, 1), true);
    const InputSpec* b = side_input(proc, std::span(t).subspan(j + 1, 1), false);
    if (a != nullptr && b != nullptr && a != b) return std::pair{a, b};
  }
  return std::nullopt;
}

bool is_side_link(const Token& t) {
  return t.kind == TokenKind::Word &&
         (t.lower == "to" || t.lower == "over" || t.lower == "versus" || t.lower == "vs" || t.lower == "and" ||
          t.lower == "minus" || t.lower == "than");
}

}  // namespace

namespace {

// The dimensions a result is given in: its unit's, or its kind's.
std::optional<Dimensions> output_dimensions(const ModelPack& pack, const OutputSpec& out) {
  // The unit its meaning names in words ("hour angle at setting (hours)") where the pack gives none.
  if (const std::optional<Unit> unit = output_unit(out)) return unit->dims;
  if (!out.unit.empty()) return std::nullopt;
  // A kind the pack does not declare is a pure number.
  const QuantityKind* kind = pack.kinds.find(out.kind);
  return kind != nullptr ? kind->dim : Dimensions{};
}

}  // namespace

bool given_in_asked_unit(const ReadingState& s, const OutputSpec& out) {
  if (given_in(out, s.asked)) return true;
  // A result the pack gives in no unit, of a kind with a dimension, is given in that kind's SI unit
  // ("in radians" of an angle).
  if (!out.unit.empty() || output_unit(out)) return false;
  const QuantityKind* kind = s.pack.kinds.find(out.kind);
  if (kind == nullptr || kind->dim == Dimensions{}) return false;
  return std::any_of(s.asked.begin(), s.asked.end(),
                     [&](const AskedUnit& u) { return same_unit(u.unit.unit, Unit{kind->dim, 1.0, 0.0}); });
}

bool says_quantity(const ReadingState& s, const OutputSpec& out) {
  const std::vector<std::string> words = content_words(quantity_of_meaning(meaning_without_notes(out.meaning)).quantity);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return !is_significant_piece(w) || s.question_set.contains(w); });
}

void read_asked_unit_target(ReadingState& s) {
  if (s.asked.empty() || !s.reading.target) return;
  const auto target = std::find_if(s.proc.outputs.begin(), s.proc.outputs.end(),
                                   [&](const OutputSpec& out) { return out.symbol == *s.reading.target; });
  if (target == s.proc.outputs.end()) return;
  // The results the question asks for: the one its words name, the unit left out, and the same
  // quantity in other units; and where the title names the capability, its primary result and the
  // same quantity ("Einstein radius ..., in arcsec" is the Einstein angle in arcseconds). A unit
  // never names the result by itself ("Hohmann transfer: ..., in days" asks no transfer time).
  auto output_named = [&](const std::optional<std::string>& symbol) {
    const auto it = std::find_if(s.proc.outputs.begin(), s.proc.outputs.end(),
                                 [&](const OutputSpec& out) { return symbol && out.symbol == *symbol; });
    return it == s.proc.outputs.end() ? nullptr : &*it;
  };
  std::vector<Token> without_units;
  for (size_t j = 0; j < s.tokens.size(); ++j)
    if (std::none_of(s.asked.begin(), s.asked.end(),
                     [&](const AskedUnit& u) { return j + 1 >= u.first && j < u.first + u.unit.count; }))
      without_units.push_back(s.tokens[j]);
  // The result the asking words chose ("...; mass of star 2, in Msun"), else the one they name.
  const OutputSpec* named = s.target_by_words ? &*target : output_named(asked_output(s.proc, without_units, &s.index));
  const OutputSpec* primary = s.named_by_title ? output_named(s.proc.primary) : nullptr;
  // A title of the capability's own name ("Hohmann transfer: ...") asks for its primary result, not
  // for a result that shares a word of it (the transfer time), unless it says that result's every
  // word ("Einstein radius").
  if (primary != nullptr && named != nullptr && !says_quantity(s, *named) && s.after_title > 0) {
    const StringSet name = word_set(content_words(s.proc.name));
    const std::vector<std::string> title = token_content_words(s.tokens.first(s.after_title - 1));
    if (std::all_of(title.begin(), title.end(), [&](const std::string& w) {
          return name.contains(w) || s.index.subject_words.contains(w);
        }))
      named = nullptr;
  }
  if (named == nullptr && primary == nullptr) named = &*target;
  auto asked_for = [&](const OutputSpec& out) {
    return (named != nullptr && same_quantity(out, *named)) || (primary != nullptr && same_quantity(out, *primary));
  };
  auto given_in_asked = [&](const OutputSpec& out) { return given_in_asked_unit(s, out); };
  if (asked_for(*target) && given_in_asked(*target)) return;
  std::vector<const OutputSpec*> given, others;
  for (const OutputSpec& out : s.proc.outputs)
    if (given_in_asked(out)) (asked_for(out) ? given : others).push_back(&out);
  const std::string asked = s.asked.front().unit.text;
  if (given.size() == 1) {
    s.reading.target = given[0]->symbol;
    return;
  }
  if (given.size() > 1) {
    add_doubt(s, "the question asks a result in " + asked + ", which " + given[0]->symbol + " and " + given[1]->symbol +
                     " are both given in: say which one it asks for");
    return;
  }
  // "Schwarzschild radius: M = 2e31 kg, in Msun": the unit is another result's, which the question
  // does not ask for.
  if (!others.empty()) {
    add_doubt(s, unit_of_another_result("in " + asked, *others[0], *target));
    return;
  }
  // A unit of another kind than the result's asks for another quantity; one of its kind is a
  // result's unit the answer gives its own way.
  const std::optional<Dimensions> dims = output_dimensions(s.pack, *target);
  if (dims && s.asked.front().unit.unit.dims != *dims)
    add_doubt(s, "the question asks a result in " + asked + ", and this capability gives the " +
                     meaning_without_notes(target->meaning) + " in no such unit");
}

namespace {

// Whether one side of an order names a labelled thing ("object 1", "the second object"): its
// number.
std::optional<int> side_label(const ReadingState& s, const std::vector<ThingLabel>& labels, size_t from, size_t to) {
  for (const ThingLabel& label : labels)
    if (label.from >= from && label.to <= to) return label.number;
  for (size_t j = from; j < to; ++j)
    if (s.tokens[j].kind == TokenKind::Word)
      if (const std::optional<int> n = ordinal_of_word(s.tokens[j].lower); n && s.tokens[j].lower.size() > 3) return n;
  return std::nullopt;
}

// A result the capability gives in no order between its two labelled things, asked of one from the
// other ("the position angle of object 1 from object 2", "... from object 1 to object 2"): which way
// the answer is taken is not said, and the reading is doubtful.
void read_order_without_direction(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  if (!s.reading.target) return;
  for (size_t j = 0; j + 3 < t.size(); ++j) {
    // "of object 1 from object 2", "from object 1 to object 2".
    const bool of = t[j].lower == "of", from = t[j].lower == "from";
    if (t[j].kind != TokenKind::Word || (!of && !from) || j == 0 || t[j - 1].kind != TokenKind::Word) continue;
    auto links = [&](const Token& w) { return of ? w.lower == "from" : w.lower == "to" || w.lower == "towards"; };
    size_t link = j + 1;
    while (link < t.size() && link < j + 6 && t[link].kind != TokenKind::Symbol && !links(t[link])) ++link;
    if (link >= t.size() || !links(t[link])) continue;
    size_t to = link + 1;
    while (to < t.size() && to < link + 6 && t[to].kind != TokenKind::Symbol && !is_connector_word(bare_text(t[to]))) ++to;
    const std::optional<int> a = side_label(s, s.sentence.labels, j + 1, link),
                             b = side_label(s, s.sentence.labels, link + 1, to);
    if (!a || !b || *a == *b) continue;
    const OutputSpec* out = nullptr;
    for (const OutputSpec& o : s.proc.outputs)
      if (o.symbol == *s.reading.target) out = &o;
    if (out == nullptr) return;
    std::string doubt = "'";
    doubt.append(written_text(t, j, to)).append("' asks the ").append(meaning_without_notes(out->meaning));
    doubt.append(" one way round, and this capability does not say which way it gives it: leave out '");
    add_doubt(s, doubt.append(written_text(t, j, to)).append("'"));
    give_role(s, j, to, TokenRole::Doubted);
    return;
  }
}

// The inputs of a pair that one side of a direction names: the first word from the other side's end
// that names one or both ("the object with m2 = 6": m2; "the eye": the second telescope's, whose
// meaning says the eye's pupil; "the telescope": both). A symbol, an ordinal or a label names one;
// a word of one input's meaning that the other's lacks names that one. Empty when no word names
// either.
std::vector<const InputSpec*> side_inputs(const ReadingState& s, size_t from, size_t to, bool before_link,
                                          std::pair<const InputSpec*, const InputSpec*> pair) {
  const std::span<const Token> t = s.tokens;
  const StringSet own_a = own_quantity_words(*pair.first), own_b = own_quantity_words(*pair.second);
  std::vector<const InputSpec*> either;
  for (size_t k = 0; k < to - from; ++k) {
    const size_t j = before_link ? to - 1 - k : from + k;
    if (t[j].kind != TokenKind::Word && t[j].kind != TokenKind::Number) continue;
    // A stated value's number names no side; its symbol does ("with m1 = 2 and m2 = 7").
    if (s.value_of[j] != nullptr) continue;
    if (const std::optional<const InputSpec*> in = side_word_input(s.proc, t[j]))
      if (*in == pair.first || *in == pair.second) return {*in};
    if (t[j].kind != TokenKind::Word || is_fixed_word(t[j])) continue;
    const std::string w = normalize_word(bare_text(t[j]));
    const bool a = own_a.contains(w), b = own_b.contains(w);
    if (a != b) return {a ? pair.first : pair.second};
    if (a && b && is_thing_word(s, w)) either = {pair.first, pair.second};
  }
  return either;
}

// The span of a direction asked after the quantity's word at tokens[word] ("ratio of the eye to the
// telescope", "ratio, eye versus telescope", "difference of the object with m2 = 6 and the object
// with m1 = 1"): the two sides, each up to its link or the clause's end. Nothing without both.
struct DirectionSides {
  size_t from, link, to;
};

std::optional<DirectionSides> direction_after(const ReadingState& s, size_t word) {
  const std::span<const Token> t = s.tokens;
  size_t open = word + 1;
  if (open >= t.size() || !(t[open].raw == "," || t[open].lower == "of" || t[open].lower == "between" ||
                             t[open].lower == "for"))
    return std::nullopt;
  auto ends = [&](size_t j) { return is_sentence_end(t[j]) || t[j].raw == ":" || (t[j].raw == "," && j > open); };
  size_t link = open + 1;
  while (link < t.size() && !ends(link) && !(is_side_link(t[link]) || t[link].lower == "from")) ++link;
  if (link >= t.size() || ends(link) || link == open + 1) return std::nullopt;
  size_t to = link + 1;
  while (to < t.size() && !ends(to) && !asks_at(t, to)) ++to;
  if (to == link + 1) return std::nullopt;
  return DirectionSides{open + 1, link, to};
}

}  // namespace

void read_asked_direction(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  // The words of the quantity asked in one direction, and the meaning that writes the first: the
  // asked result's when it does, else an input's.
  std::optional<std::string> meaning;
  std::vector<size_t> words_at;
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word || s.used[j]) continue;
    const std::string word = normalize_word(bare_text(t[j]));
    if (word != "ratio" && word != "difference" && word != "quotient") continue;
    words_at.push_back(j);
    if (meaning) continue;
    for (const OutputSpec& out : s.proc.outputs)
      if (s.reading.target && out.symbol == *s.reading.target && word_set(content_words(out.meaning)).contains(word))
        meaning = out.meaning;
    for (const InputSpec& in : s.proc.inputs)
      if (!meaning && word_set(content_words(in.meaning)).contains(word)) meaning = in.meaning;
  }
  size_t word_at = words_at.empty() ? 0 : words_at[0];
  const auto direction = meaning ? meaning_direction(s.proc, *meaning) : std::nullopt;
  if (!direction) {
    read_order_without_direction(s);
    return;
  }
  auto reversed = [&](size_t from, size_t end) {
    // The words quoted begin at the quantity's word when it opens the first side ("ratio of ...").
    if (word_at > from && word_at < end) from = word_at;
    std::string doubt = "'";
    doubt.append(written_text(t, from, end)).append("' is the other way round from what this capability gives, the ");
    add_doubt(s, doubt.append(*meaning).append(": ask for that one"));
    give_role(s, from, end, TokenRole::Doubted);
  };
  // The sides put after the quantity's word, wherever it is said ("Flux ratio: what is the flux
  // ratio of object 2 to object 1?"): each must be named, and in the order the capability gives.
  std::optional<size_t> anchored_link;
  std::optional<DirectionSides> sides;
  for (const size_t at : words_at)
    if ((sides = direction_after(s, at))) {
      word_at = at;
      break;
    }
  if (sides) {
    anchored_link = sides->link;
    const std::vector<const InputSpec*> a = side_inputs(s, sides->from, sides->link, true, *direction);
    const std::vector<const InputSpec*> b = side_inputs(s, sides->link + 1, sides->to, false, *direction);
    auto other = [&](const InputSpec* in) { return in == direction->first ? direction->second : direction->first; };
    const InputSpec* first = a.size() == 1 ? a[0] : b.size() == 1 && a.size() == 2 ? other(b[0]) : nullptr;
    const InputSpec* second = b.size() == 1 ? b[0] : a.size() == 1 && b.size() == 2 ? other(a[0]) : nullptr;
    if (first == nullptr || second == nullptr || first == second) {
      std::string doubt = "'";
      doubt.append(written_text(t, word_at, sides->to)).append("' does not say which side is ");
      doubt.append(direction->first->symbol).append(" and which ").append(direction->second->symbol);
      add_doubt(s, doubt.append(" of the ").append(*meaning));
      give_role(s, sides->from, sides->to, TokenRole::Doubted);
      return;
    }
    if (first == direction->first) give_role(s, sides->link, sides->link + 1, TokenRole::Fixed);
    else reversed(word_at, sides->to);
  }
  // Wherever else the asking words put two objects in an order ("second object to first object"):
  // the two sides of a link, each up to six words within its clause, of words no stage took.
  constexpr size_t kSideWords = 6;
  auto side_word = [&](size_t j) { return t[j].kind != TokenKind::Symbol && (!s.used[j] || labelled_thing(s, j)); };
  for (size_t link = 1; link + 1 < t.size(); ++link) {
    if (!is_side_link(t[link]) || s.used[link] || link == anchored_link) continue;
    size_t from = link;
    while (from > 0 && link - from < kSideWords && side_word(from - 1)) --from;
    size_t end = link + 1;
    while (end < t.size() && end - link - 1 < kSideWords && side_word(end)) ++end;
    const InputSpec* a = side_input(s.proc, t.subspan(from, link - from), true);
    const InputSpec* b = side_input(s.proc, t.subspan(link + 1, end - link - 1), false);
    if (a == nullptr || b == nullptr || a == b) continue;
    if (direction->first == a && direction->second == b) {
      give_role(s, link, link + 1, TokenRole::Fixed);  // "m1 over m2": the direction the capability gives
      continue;
    }
    if (direction->first != b || direction->second != a) continue;
    reversed(from, end);
  }
}

void read_relabelling_clauses(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  // The clauses after the first value that state none: most questions have none, and their
  // reading costs nothing more.
  std::vector<std::pair<size_t, size_t>> clauses;
  for (const auto& [from, to] : clauses_after_title(s)) {
    if (std::none_of(t.begin(), t.begin() + std::ptrdiff_t(from), states_value)) continue;  // a heading
    const bool value = std::any_of(t.begin() + std::ptrdiff_t(from), t.begin() + std::ptrdiff_t(to),
                                   [&](const Token& w) {
                                     const size_t j = size_t(&w - t.data());
                                     const TokenRole role = s.roles[j];
                                     // A label ("star 2") states no value.
                                     return (states_value(w) && !labelled_thing(s, j)) || role == TokenRole::Value ||
                                            role == TokenRole::Choice ||
                                            role == TokenRole::Asked || role == TokenRole::Doubted ||
                                            role == TokenRole::Unplaced;
                                   });
    if (!value) clauses.emplace_back(from, to);
  }
  if (clauses.empty()) return;
  const Span asking = asking_sentence(s);
  const std::vector<std::pair<size_t, size_t>> asked = asked_clauses(s);
  StringSet quantity;
  for (const InputSpec& in : s.proc.inputs) quantity.merge(quantity_words(in.meaning, in.symbol));
  for (const OutputSpec& out : s.proc.outputs) quantity.merge(quantity_words(out.meaning, out.symbol));
  const StringSet name = word_set(content_words(s.proc.name));
  const std::vector<Token> name_tokens = tokenize_question(s.proc.name);
  const std::optional<std::string> name_head = phrase_head(name_tokens, 0, name_tokens.size());
  std::vector<std::string> relabelling;
  for (const auto& [from, to] : clauses) {
    const size_t start = from;
    if ((from < asking.end && to > asking.start) ||
        std::any_of(asked.begin(), asked.end(), [&](const std::pair<size_t, size_t>& c) { return c.first == start; }))
      continue;
    bool names = false;
    for (size_t j = from; j < to && !names; ++j) {
      const TokenRole role = s.roles[j];
      if (t[j].kind != TokenKind::Word) continue;
      const std::vector<std::string> words = token_content_words(t.subspan(j, 1));
      names = role == TokenRole::Name ||
              (role == TokenRole::Capability &&
               std::any_of(words.begin(), words.end(), [&](const std::string& w) { return quantity.contains(w); }));
    }
    if (!names) continue;
    // The capability's own name ("the calendar date" of "Calendar date from a Julian date"), and the
    // name of the value just stated said again, relabel nothing.
    const StringSet words = clause_words(t, from, to);
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return name.contains(w); }) &&
        phrase_head(t, from, to) == name_head)
      continue;
    // Nor does the name of the value said right before or right after it, a comma between them
    // ("the distance to the lens, D_l = 4 kpc"); after a ";" it asks for it instead ("dec2 = 0 deg;
    // declination of object 2").
    auto names_value = [&](const InputSpec* in) {
      if (in == nullptr) return false;
      const StringSet own = own_quantity_words(*in);
      return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); });
    };
    if ((from > 0 && t[from - 1].raw == "," && names_value(input_of_value_before(s, from))) ||
        (to < t.size() && t[to].raw == "," && names_value(input_of_value_after(s, to))))
      continue;
    relabelling.push_back(written_text(t, from, to));
    give_role(s, from, to, TokenRole::Doubted);
  }
  for (const std::string& clause : relabelling)
    add_doubt(s, "'" + clause + "' names a quantity but states no value for it");
}

}  // namespace zu::reading
