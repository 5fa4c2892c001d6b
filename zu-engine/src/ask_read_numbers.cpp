// Stated lists and stated numbers: list tokens and runs of numbers go to list inputs, and the
// numbers left go to the numeric inputs their units fit and their words name; a number written
// beside a sign, a bound, a compass word or letters that are no unit is refused.
#include <algorithm>
#include <cmath>

#include "ask_read_state.h"
#include "texts.h"
#include "unicode.h"

namespace zu::reading {

namespace {

struct StatedList {
  size_t token;
  JsonValue array;
  std::vector<size_t> tokens;  // the list token, or the numbers of a run
};

inline constexpr size_t kMaxRunNumbers = 2000;

// 1 for a flat list, 2 for a list of lists, 3 for deeper ones.
int list_depth(const JsonValue& array) {
  const JsonArray& items = array.items();
  if (items.empty() || !items[0].is_array()) return 1;
  const JsonArray& inner = items[0].items();
  if (inner.empty() || !inner[0].is_array()) return 2;
  return 3;
}

bool list_fits(const InputSpec& in, const JsonValue& array) {
  const int depth = list_depth(array);
  if (in.type == "vector") return depth == 1;
  return (in.type == "edges" || in.type == "matrix") && depth == 2;
}

// The positions of a run of numbers starting at k ("1, 2, 3 and 4").
std::vector<size_t> number_run(const ReadingState& s, size_t k) {
  const std::span<const Token> t = s.tokens;
  std::vector<size_t> run{k};
  size_t c = k;
  while (run.size() < kMaxRunNumbers) {
    const bool comma = c + 1 < t.size() && t[c + 1].raw == ",";
    size_t next = comma ? c + 2 : c + 1;
    bool after_and = false;
    if (next < t.size() && t[next].lower == "and") {
      ++next;
      after_and = true;
      // "1, 2 and 3, 4": the number after "and" opens another group.
      if (next + 1 < t.size() && t[next + 1].raw == ",") break;
    } else if (!comma) {
      break;
    }
    if (next >= t.size() || t[next].kind != TokenKind::Number || s.used[next]) break;
    run.push_back(next);
    c = next;
    if (after_and) break;
  }
  return run;
}

std::vector<StatedList> collect_lists(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  bool has_list_inputs = false;
  for (const InputSpec& in : s.proc.inputs) has_list_inputs = has_list_inputs || is_list_type(in.type);
  size_t paren_lists = 0;
  for (const Token& tok : t)
    if (tok.kind == TokenKind::List && tok.raw.starts_with('(')) ++paren_lists;

  std::vector<StatedList> lists;
  size_t k = 0;
  while (k < t.size()) {
    if (t[k].kind == TokenKind::List && !s.used[k]) {
      if (t[k].raw.starts_with('(') && paren_lists > 1)
        add_doubt(s, "points written as pairs are read only by a documented form");
      if (std::optional<JsonValue> list = parse_number_list(t[k].raw)) {
        lists.push_back({k, std::move(*list), {k}});
        take(s, k, k + 1, TokenRole::Value);
      } else {
        add_doubt(s, "a list that is not a list of numbers");
        take(s, k, k + 1, TokenRole::Doubted);
      }
      ++k;
      continue;
    }
    if (t[k].kind == TokenKind::Number && !s.used[k] && has_list_inputs) {
      const std::vector<size_t> run = number_run(s, k);
      if (run.size() >= 3) {
        JsonArray items;
        for (const size_t p : run) {
          items.push_back(json_number_f64(t[p].number));
          take(s, p, p + 1, TokenRole::Value);
        }
        lists.push_back({k, json_array(std::move(items)), run});
        k = run.back() + 1;
        continue;
      }
    }
    ++k;
  }
  return lists;
}

void place_lists_in_order(ReadingState& s, const std::vector<StatedList>& lists,
                          const std::vector<const InputSpec*>& inputs) {
  size_t cursor = 0;
  for (const StatedList& list : lists) {
    bool placed = false;
    for (size_t j = cursor; j < inputs.size(); ++j) {
      if (list_fits(*inputs[j], list.array)) {
        bind(s, inputs[j]->symbol, GivenValue::json(list.array));
        cursor = j + 1;
        placed = true;
        break;
      }
      if (inputs[j]->required) {
        cursor = j;
        break;
      }
    }
    if (!placed) {
      ++s.reading.unread;
      s.reading.unplaced.push_back(written_text(s.tokens, list.tokens.front(), list.tokens.back() + 1));
      for (const size_t p : list.tokens) give_role(s, p, p + 1, TokenRole::Unplaced);
    }
  }
}

struct FreeNumber {
  size_t token;
  bool percent;
  std::optional<UnitAfter> unit;
  std::vector<ContextWord> context;
  // The input that a word naming the number stands for ("d of 3 km", "d is 3 km"): the only input
  // the number may go to.
  const InputSpec* named = nullptr;
  size_t name = 0;  // the token of that word
  size_t end = 0;   // after the number and its unit
  // A unit written before the relation instead ("albedo in % = 30"): its tokens.
  std::pair<size_t, size_t> unit_before{0, 0};
};

// The number and its unit as the question states them: "30 km", "30%".
std::string written_value(std::span<const Token> t, const FreeNumber& f) {
  if (f.unit_before.first == f.unit_before.second) return written_text(t, f.token, f.end);
  return t[f.token].raw + (f.unit->text == "%" ? "" : " ") + f.unit->text;
}

bool is_integral(double x) { return x - std::trunc(x) == 0.0; }

bool number_fits(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  if (f.named != nullptr && f.named != &in) return false;
  if (const Dimensions* dims = dimensional_kind(s.pack, in)) {
    if (!f.unit || !unit_states_kind(*f.unit, *dims, in)) return false;
  } else if (f.unit && !is_dimensionless(f.unit->unit.dims) && !unit_named_by_meaning(*f.unit, in)) {
    return false;
  }
  if (in.type == "integer") return is_integral(s.tokens[f.token].number) && !f.percent;
  return true;
}

bool words_are_generic(std::string_view meaning) {
  for (const std::string& w : content_words(meaning))
    if (!is_list_noun(w) && char_count(w) != 1) return false;
  return true;
}

// The last token of a value: a number, a list, a unit or "%" after a number, a closing bracket.
bool ends_a_value(const ReadingState& s, size_t j) {
  const Token& t = s.tokens[j];
  return t.kind == TokenKind::Number || t.kind == TokenKind::List || s.in_unit[j] || t.raw == ")" || t.raw == "]";
}

// A sign that stays apart from the number at tokens[k] (after another sign or an operator: "- -3",
// "2 * - 3"), which could be an operator as well as its sign.
bool sign_apart_before(const ReadingState& s, size_t k) {
  return k > 0 && (is_sign_symbol(s.tokens[k - 1]) || is_sign_word(s.tokens[k - 1])) && !s.in_unit[k - 1];
}

// A sign between the value that ends at tokens[end - 1] and the next number ("20 deg - 5 deg",
// "10 -3"): an operator as well as a sign. The position of that number, or nothing.
std::optional<size_t> number_after_operator(const ReadingState& s, size_t end) {
  const std::span<const Token> t = s.tokens;
  if (end >= t.size() || !ends_a_value(s, end - 1)) return std::nullopt;
  if ((is_sign_symbol(t[end]) || is_sign_word(t[end])) && !s.in_unit[end] && end + 1 < t.size() &&
      t[end + 1].kind == TokenKind::Number)
    return end + 1;
  const std::string& raw = t[end].raw;
  if (t[end].kind == TokenKind::Number && (raw.starts_with('-') || raw.starts_with('+'))) return end;
  return std::nullopt;
}

// A word that multiplies the number at tokens[k], right before it, an article or "of" passed over
// ("twice 1 Msun", "half of 10 kg", "double the 5 kg"): its position; nothing otherwise.
std::optional<size_t> operator_word_before(std::span<const Token> t, size_t k) {
  static constexpr std::string_view kMultipliers[] = {"twice", "thrice", "half", "double", "triple", "quadruple", "times"};
  size_t j = k;
  while (j > 0 && (is_article(t[j - 1]) || t[j - 1].lower == "of")) --j;
  if (j == 0 || t[j - 1].kind != TokenKind::Word ||
      std::find(std::begin(kMultipliers), std::end(kMultipliers), t[j - 1].lower) == std::end(kMultipliers))
    return std::nullopt;
  return j - 1;
}

// The digits of a number without its sign.
std::string_view unsigned_digits(const Token& t) {
  std::string_view raw = t.raw;
  if (raw.starts_with('-') || raw.starts_with('+')) raw.remove_prefix(1);
  return raw;
}

// The doubt about a compass word, "per cent", a unit after "in" that no result is given in, or
// letters joined to the number that are no unit ("1e2x"), written right after the number at
// tokens[k] and its unit ("a latitude of 33.9 deg S", "20 in %"), and the position after those
// words; nothing when none follows. A letter that is a unit of no input's kind ("45 W" where no
// input is a power) is the compass word it also spells, and after an angle a compass letter in
// either case is one ("33.9 deg s"). A number an input's symbol names ("zen is 60 deg north") is
// doubted as that input's, as after "=".
struct WordsBeside {
  std::string doubt;
  size_t from;  // the number's first token, or the first word before it that the doubt names
  size_t end;   // after the last word the doubt names
};

std::optional<WordsBeside> word_after_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  size_t after = k + 1 + span;
  std::string_view unit = f.unit ? std::string_view(f.unit->text) : std::string_view();
  // A unit written after the number that is a compass letter ("45 W"); one written before the
  // relation ("mass in Msun = 10") stands elsewhere.
  const bool unit_after = f.unit && f.unit_before.first == f.unit_before.second && k + 1 < t.size();
  if (unit_after && f.unit->count == 1 && compass_word(t[k + 1]) &&
      std::none_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
        return is_numeric_type(in.type) && unit_fits_input(s, *f.unit, in);
      })) {
    after = k + 1;
    unit = {};
  }
  if (after >= t.size()) return std::nullopt;
  const bool after_angle = !unit.empty() && is_angle_unit(*f.unit);
  if (const std::optional<size_t> c = compass_clause_after(s, after)) after = *c;
  const std::optional<Compass> compass = direction_after_value(t[after], after_angle);
  if (compass && after + 1 < t.size() && is_relation_sign(t[after + 1])) return std::nullopt;  // "E = 0.3"
  const size_t percent = compass ? 0 : percent_words(t, after);
  // A unit asked after a number with its own ("1 pc in au") asks a result in it.
  const std::optional<size_t> phrase_end = compass || percent > 0 || (!unit.empty() && asks_result_unit_at(s, after))
                                               ? std::nullopt
                                               : value_unit_after_in(s, after);
  // "1e2x": letters joined to a number that read as no unit of it.
  const bool glued = !compass && percent == 0 && !phrase_end && span == 0 && t[after].kind == TokenKind::Word &&
                     !t[after].space_before;
  const size_t n = compass ? 1 : percent > 0 ? percent : phrase_end ? *phrase_end - after : glued ? 1 : 0;
  if (n == 0) return std::nullopt;
  if (const InputSpec* in = input_named_by_words(s, k, span))
    return WordsBeside{leftover_doubt(s, *in, k, unit, after, after + n), k, after + n};
  if (compass) {
    std::string what = t[k].raw;
    if (!unit.empty()) what.append(" ").append(unit);
    SignHint hint = direction_hint(nullptr, *compass, t[after].raw);
    return WordsBeside{beside_value_doubt(t[after].raw, what, nullptr, std::move(hint.how),
                                          value_text(t[k].raw, unit, hint.negative)),
                       k, after + n};
  }
  if (phrase_end)
    return WordsBeside{beside_value_doubt(written_text(t, after, after + n), t[k].raw, nullptr,
                                          "write the value with its unit", std::nullopt),
                       k, after + n};
  if (glued) {
    std::string doubt = "'";
    doubt.append(written_text(t, k, after + n)).append("' is not read: write each value as one number");
    return WordsBeside{std::move(doubt), k, after + n};
  }
  return WordsBeside{beside_value_doubt(written_text(t, after, after + n), t[k].raw, nullptr,
                                        "write the percentage with the sign %", value_text(t[k].raw, "%", false)),
                     k, after + n};
}

// The doubt about a compass word written right before a number ("lat = S 33.9 deg", "a latitude
// of south 33.9 deg"), or a compass letter joined to its digits ("s33.9"): the direction of the
// value, which only its sign may say.
std::optional<WordsBeside> compass_before_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  if (k == 0) return std::nullopt;
  const size_t c = k - 1;
  std::optional<Compass> direction = compass_word(t[c]);
  std::string number = t[k].raw;
  if (const auto joined = compass_with_digits(t[c]); joined && !t[k].space_before) {
    direction = joined->first;
    number = std::string(joined->second) + t[k].raw;
  }
  if (!direction || writes_symbol(s.proc, t[c].raw)) return std::nullopt;
  const InputSpec* in = input_named_by_words(s, c, 0);
  // The word as written, or the letter joined to the digits ("s33.9").
  const std::string_view direction_word = std::string_view(t[c].raw).substr(0, number == t[k].raw ? std::string_view::npos : 1);
  SignHint hint = direction_hint(in, *direction, direction_word);
  const std::string_view unit = f.unit ? std::string_view(f.unit->text) : (f.percent ? "%" : "");
  const std::string written = number == t[k].raw ? written_text(t, k, k + 1 + span) : written_text(t, c, k + 1 + span);
  const std::string word = number == t[k].raw ? t[c].raw : written;
  return WordsBeside{number == t[k].raw
                         ? beside_value_doubt(word, written, in, std::move(hint.how),
                                              value_text(number, unit, hint.negative), "before")
                         : beside_value_doubt(word, in != nullptr ? in->symbol : std::string("the value"), in,
                                              std::move(hint.how), value_text(number, unit, hint.negative), "for"),
                     c, k + 1 + span};
}

// The doubt about a sign or words that bound a free number instead of stating it ("d > 7.68 pc",
// "more than 7.68 pc", "7.68 pc or more").
std::optional<WordsBeside> bound_of_number(const ReadingState& s, const FreeNumber& f, size_t span) {
  const std::span<const Token> t = s.tokens;
  const size_t k = f.token;
  const std::optional<std::pair<size_t, size_t>> bound = value_bound(t, k, span);
  if (!bound) return std::nullopt;
  const bool before = bound->second <= k;
  const std::string value = written_text(t, k, k + 1 + span);
  // The input a symbol before the bound names ("d > 7.68 pc", "d is at least 7.68 pc").
  const InputSpec* in = before ? input_named_by_words(s, bound->first, 0) : input_named_by_words(s, k, span);
  return WordsBeside{bound_doubt(s, k, *bound, value, in), std::min(bound->first, k),
                     std::max(bound->second, k + 1 + span)};
}

// Reads the words that name a free number: a result's name refuses it, as does a name that the
// pack tells apart from the input it would fold to, and an expression that a relation ties to it
// ("m - M is 5"); an input's own name makes it the only input the number may go to, and when a
// relation ties the name to it, words after the value refuse it as they do after "=" ("m2 is 1
// mag fainter"). False when the number is refused; `doubted_from` is then the first token the
// refusal takes.
bool read_number_names(ReadingState& s, FreeNumber& f, size_t span, size_t& doubted_from) {
  const std::span<const Token> t = s.tokens;
  const std::vector<size_t> names = naming_words(t, f.token, span);
  const bool tied = tied_by_relation(t, f.token);
  doubted_from = names.empty() ? f.token : std::min(f.token, *std::min_element(names.begin(), names.end()));
  if (tied) {
    // "Om(z) = 0.3": a function of a name is an expression, whatever its names stand for.
    size_t relation = f.token;
    while (relation > 0 && tied_by_relation(t, relation)) --relation;
    if (const std::optional<size_t> from = function_application_before(s, relation)) {
      add_doubt(s, left_side_doubt(t, *from, relation));
      doubted_from = *from;
      return false;
    }
  }
  if (tied && !names.empty() && names[0] < f.token) {
    const size_t left = left_side_start(s, names[0]);
    if ((left < names[0] && names_quantity(s, name_of_word(t[names[0]]))) || is_symbol_expression(s, t[names[0]])) {
      add_doubt(s, left_side_doubt(t, left, names[0] + 1));
      doubted_from = left;
      return false;
    }
  }
  for (const size_t p : names) {
    const std::string name = name_of_word(t[p]);
    if (names_result(s.proc, name)) {
      doubt_result_named(s, name);  // "D of 3475 km": the value of a result
      return false;
    }
  }
  for (const size_t p : names) {
    const NamedInput named = input_named(s, name_of_word(t[p]));
    if (named.refusal) {
      add_doubt(s, *named.refusal);
      return false;
    }
    if (named.input == nullptr) continue;
    if (const std::optional<size_t> other = name_listed_before(s, p)) {
      add_doubt(s, listed_names_doubt(s, *other, p));
      doubted_from = std::min(doubted_from, *other);
      return false;
    }
    f.named = named.input;
    f.name = p;
    const size_t end = f.token + 1 + span;
    if (!tied || p > f.token) return true;
    std::optional<std::pair<size_t, size_t>> words;
    if (!separates_values(s, end, false))
      words = std::pair{end, next_separator(s, end, false)};
    else
      words = value_words_after(s, f.token, end);
    if (!words || words_name_an_owner(s, *words, *named.input)) return true;
    const std::string_view unit = f.unit ? std::string_view(f.unit->text) : std::string_view();
    add_doubt(s, leftover_doubt(s, *named.input, f.token, unit, words->first, words->second));
    f.end = words->second;
    return false;
  }
  return true;
}

// Whether a word stands for another quantity than the input: it is written as another symbol of
// the capability, or as a name the pack tells apart from the input's ("m_bol" beside M_bol).
bool names_other_quantity(const ReadingState& s, const Token& t, const InputSpec& in) {
  if (t.kind != TokenKind::Word) return false;
  const std::string name = name_of_word(t);
  if (name == in.symbol) return false;
  if (writes_symbol(s.proc, name)) return true;
  return to_lower_full(name) == to_lower_full(in.symbol) && case_fold_refusal(s.pack, name, in).has_value();
}

// A word of what the input's meaning says it is of ("orbit" of "radius of the circular orbit")
// among the words that name a number with a unit, and no word of the meaning's head: the words
// name that thing, not its quantity ("a 300 km orbit", "initial orbit 300 km"). That word; nothing
// otherwise. A count names its things ("3 stars"), and a note names no thing.
std::optional<std::string> thing_named_for_quantity(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  const std::string_view meaning = std::string_view(in.meaning).substr(0, in.meaning.find('('));
  if (f.context.empty() || meaning.find(" of ") == std::string_view::npos || dimensional_kind(s.pack, in) == nullptr)
    return std::nullopt;
  const std::optional<std::string> head = meaning_head(meaning);
  if (!head || std::any_of(f.context.begin(), f.context.end(), [&](const ContextWord& w) { return w.word == *head; }))
    return std::nullopt;
  const std::vector<Token> words = tokenize_question(meaning);
  StringSet things;
  for (size_t p = 0; p < words.size(); ++p)
    if (words[p].lower == "of") string_set_extend(things, token_content_words(std::span(words).subspan(p + 1)));
  for (const ContextWord& w : f.context)
    if (things.contains(w.word)) return w.word;
  return std::nullopt;
}


// The words around a number that may describe the input.
std::vector<ContextWord> context_for_input(const ReadingState& s, const std::vector<ContextWord>& context,
                                           const InputSpec& in) {
  std::vector<ContextWord> out;
  for (const ContextWord& w : context)
    if (!names_other_quantity(s, s.tokens[w.token], in)) out.push_back(w);
  return out;
}


// Whether the words naming the number at tokens[k] say it is the other or the remaining one of its
// kind ("the right ascension of the other object").
bool names_the_other(const ReadingState& s, size_t k, const InputSpec& in) {
  const auto [from, to] = naming_phrase(s, k, &in);
  for (size_t p = from; p < to; ++p)
    if (s.tokens[p].lower == "other" || s.tokens[p].lower == "remaining") return true;
  return false;
}

// The head of the input's meaning where the words that name a number say it without what tells the
// input from another quantity of the capability: the head alone, or without the word the meaning
// writes right before it, where another input's or a result's meaning writes the head too ("with
// a speed of 3 km/s" for the hyperbolic excess speed beside the circular orbital speed, "starting
// anomaly" for the starting true anomaly beside the final one); or without the hyphenated word
// the meaning writes right before it, which makes one term with it ("axis 4 au" for the
// semi-major axis). The head; nothing otherwise.
std::optional<std::string> bare_head_for_qualified(const ReadingState& s, const FreeNumber& f, const InputSpec& in) {
  // The thing that owns the value may say which ("the planet ... has a radius of 1 Rjup").
  if (owner_named_by(s, f.token, in)) return std::nullopt;
  const std::string_view meaning = std::string_view(in.meaning).substr(0, in.meaning.find('('));
  const std::optional<std::string> head = meaning_head(meaning);
  if (!head) return std::nullopt;
  // The words around the number and its whole noun phrase.
  StringSet named;
  for (const ContextWord& w : f.context) named.insert(w.word);
  if (!named.contains(*head)) return std::nullopt;
  const auto [from, to] = naming_phrase(s, f.token, &in);
  string_set_extend(named, token_content_words(s.tokens.subspan(from, to - from)));
  const std::vector<Token> words = tokenize_question(meaning);
  bool other_named = false, qualified = false, before_unnamed = false, term = false;
  for (size_t p = 0; p < words.size(); ++p) {
    if (words[p].kind != TokenKind::Word || is_fixed_word(words[p])) continue;
    const std::vector<std::string> folded = token_content_words(std::span(words).subspan(p, 1));
    if (std::find(folded.begin(), folded.end(), *head) != folded.end()) continue;
    qualified = true;
    // A word is said when it, or each piece of it, is among the naming words.
    const std::optional<std::string_view> noun = noun_of_adjective(folded.front());
    const bool said = named.contains(folded.front()) || (noun && named.contains(*noun)) ||
                      (folded.size() > 1 && std::all_of(folded.begin() + 1, folded.end(),
                                                        [&](const std::string& w) { return named.contains(w); }));
    other_named = other_named || said;
    if (p + 1 < words.size() && normalize_word(bare_text(words[p + 1])) == *head && !said) {
      before_unnamed = true;
      term = words[p].lower.find('-') != std::string::npos;
    }
  }
  if (term) return head;
  if (!before_unnamed && (!qualified || other_named)) return std::nullopt;
  // Another quantity whose meaning writes the head; a result that gives the input again in a unit
  // ("parallax in arcseconds" beside the annual parallax) is none.
  const StringSet own = input_word_set(in);
  auto another = [&](std::string_view text) {
    std::string naming = meaning_naming_text(text);
    naming = naming.substr(0, naming.rfind(" in "));
    const std::vector<std::string> quantity = content_words(naming);
    return std::find(quantity.begin(), quantity.end(), *head) != quantity.end() &&
           !std::all_of(quantity.begin(), quantity.end(), [&](const std::string& w) { return own.contains(w); });
  };
  for (const InputSpec& other : s.proc.inputs)
    if (&other != &in && another(other.meaning)) return head;
  for (const OutputSpec& out : s.proc.outputs)
    if (another(out.meaning)) return head;
  // The head alone, where the meaning says what it is of and the capability's name or another
  // quantity's meaning says it of another thing ("radius 1 Rearth" for the radius of the star
  // beside the planet of "Equilibrium temperature of a planet").
  if (other_named) return std::nullopt;
  const std::vector<Token> own_words = tokenize_question(meaning);
  if (owner_words(own_words, 0, own_words.size(), OfOwner::Every, false).empty()) return std::nullopt;
  auto names_another_thing = [&](std::string_view text) {
    const std::vector<Token> t = tokenize_question(text);
    const StringSet things = owner_words(t, 0, t.size(), OfOwner::Every);
    return std::any_of(things.begin(), things.end(), [&](const std::string& w) { return !own.contains(w); });
  };
  if (names_another_thing(s.proc.name)) return head;
  for (const InputSpec& other : s.proc.inputs)
    if (&other != &in && names_another_thing(meaning_naming_text(other.meaning))) return head;
  for (const OutputSpec& out : s.proc.outputs)
    if (names_another_thing(meaning_naming_text(out.meaning))) return head;
  return std::nullopt;
}


}  // namespace


void read_lists(ReadingState& s) {
  const std::vector<StatedList> lists = collect_lists(s);
  if (lists.empty()) return;
  const std::vector<const InputSpec*> inputs = unbound_inputs(s, is_list_type);
  if (lists.size() >= 2 && inputs.size() >= 2) {
    std::vector<std::vector<float>> scores(lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any_score = false;
    for (size_t r = 0; r < lists.size(); ++r) {
      const std::vector<ContextWord> context = value_context_words(s.tokens, lists[r].token, 0);
      for (size_t c = 0; c < inputs.size(); ++c) {
        if (!list_fits(*inputs[c], lists[r].array)) continue;
        scores[r][c] = context_score(context, input_word_set(*inputs[c]), s.index.term_weights);
        any_score = any_score || scores[r][c] > 0.0f;
      }
    }
    const Assignment a = assign_by_score(scores, 1.25f);
    if (a.open_rows.empty()) {
      for (const auto& [r, c] : a.pairs) bind(s, inputs[c]->symbol, GivenValue::json(lists[r].array));
      return;
    }
    if (any_score) add_doubt(s, "which list is which is not clear from the words before them");
  }
  place_lists_in_order(s, lists, inputs);
}

void read_numbers(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  std::vector<FreeNumber> numbers;
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Number || s.used[k] || is_exponent(t, k)) continue;
    FreeNumber f{k, k + 1 < t.size() && t[k + 1].raw == "%", unit_after_number(s, k), {}, nullptr};
    const size_t span = f.percent ? 1 : (f.unit ? f.unit->count : pure_number_word_after(s, k));
    f.end = k + 1 + span;
    if (std::optional<UnitBeforeRelation> before = unit_before_number(t, k)) {
      // "albedo in % = 30": the unit before the relation is the number's own, and only one may be.
      if (f.unit || f.percent) {
        add_doubt(s, two_units_doubt(t, *before, k, f.end));
        take(s, before->first, before->first + before->unit.count, TokenRole::Doubted);
        take(s, k, f.end, TokenRole::Doubted);
        continue;
      }
      f.unit_before = {before->first, before->first + before->unit.count};
      f.percent = before->unit.text == "%";
      f.unit = std::move(before->unit);
    }
    if (const std::optional<std::pair<size_t, size_t>> range = value_range(t, k)) {  // "between 10 and 12 pc"
      add_doubt(s, range_doubt(t, *range, input_named_by_words(s, range->first, 0)));
      take(s, range->first, range->second, TokenRole::Doubted);
      continue;
    }
    if (const std::optional<size_t> comma = comma_in_number(t, k)) {  // "a magnitude of 6,2"
      add_doubt(s, comma_in_number_doubt(t, k, *comma, input_named_by_words(s, k, 0)));
      take(s, k, *comma, TokenRole::Doubted);
      continue;
    }
    if (sign_apart_before(s, k)) {
      add_doubt(s, "'" + t[k - 1].raw + "' before " + std::string(unsigned_digits(t[k])) +
                       " is not read: write each value as one number, with its sign");
      give_role(s, k - 1, k, TokenRole::Doubted);
      take(s, k, f.end, TokenRole::Doubted);
      continue;
    }
    if (const std::optional<size_t> next = number_after_operator(s, f.end)) {
      // "20 deg - 5 deg": a difference or two values; neither is read.
      const std::string sign = *next == f.end ? t[*next].raw.substr(0, 1) : t[f.end].raw;
      add_doubt(s, "'" + sign + "' between " + written_text(t, k, f.end) + " and " +
                       std::string(unsigned_digits(t[*next])) +
                       " is not read: write each value as one number, with its sign");
      const std::optional<UnitAfter> next_unit = read_unit_after(t, *next);
      take(s, k, *next + 1 + (next_unit ? next_unit->count : 0), TokenRole::Doubted);
      continue;
    }
    if (const std::optional<size_t> op = operator_word_before(t, k)) {
      // "twice 1 Msun", "half of 10 kg": the number is not the value.
      add_doubt(s, beside_value_doubt(written_text(t, *op, k), written_text(t, k, f.end), nullptr,
                                      "write the value itself", std::nullopt, "before"));
      take(s, *op, f.end, TokenRole::Doubted);
      continue;
    }
    if (const std::optional<size_t> mark = mark_doubting_value(t, k, f.end)) {
      // "a 300 km orbit?, ...", "3!": a mark that doubts or cuts the number.
      const InputSpec* in = input_named_by_words(s, k, span);
      const std::string_view unit = f.unit ? std::string_view(f.unit->text) : std::string_view();
      add_doubt(s, in != nullptr ? leftover_doubt(s, *in, k, unit, f.end, *mark)
                                 : beside_value_doubt(written_text(t, f.end, *mark), written_text(t, k, f.end), nullptr,
                                                      "write each value as one number", std::nullopt));
      take(s, k, *mark, TokenRole::Doubted);
      continue;
    }
    std::optional<WordsBeside> beside = bound_of_number(s, f, span);
    if (!beside) beside = compass_before_number(s, f, span);
    if (!beside) beside = word_after_number(s, f, span);
    if (beside) {
      add_doubt(s, std::move(beside->doubt));
      take(s, beside->from, beside->end, TokenRole::Doubted);
      continue;
    }
    if (size_t from = k; !read_number_names(s, f, span, from)) {
      take(s, from, f.end, TokenRole::Doubted);
      continue;
    }
    if (const std::optional<size_t> end = difference_after_number(s, k, span)) {
      // "the second star 0.5 magnitude brighter": a difference from another value, not the value.
      add_doubt(s, beside_value_doubt(written_text(t, f.end, *end), t[k].raw, nullptr,
                                      "it states a difference: write the value itself", std::nullopt));
      take(s, k, *end, TokenRole::Doubted);
      continue;
    }
    f.context = value_context_words(t, k, span);
    // A unit written before the relation is no word that names the number.
    std::erase_if(f.context, [&](const ContextWord& w) {
      return w.token >= f.unit_before.first && w.token < f.unit_before.second;
    });
    numbers.push_back(std::move(f));
  }
  // A number that a later refusal took belongs to what it refused ("0" of "Om(0) = 0.3").
  std::erase_if(numbers, [&](const FreeNumber& f) { return s.used[f.token] != 0; });

  // The words around a number are weighed against every input that takes a number, bound or not:
  // a number that no symbol names goes only to an input its words name best ("the declination ...
  // is 3.5 h" never lands in the right ascension because hours fit there).
  std::vector<const InputSpec*> numeric;
  for (const InputSpec& in : s.proc.inputs)
    if (is_numeric_type(in.type)) numeric.push_back(&in);
  std::vector<StringSet> numeric_words;
  for (const InputSpec* in : numeric) numeric_words.push_back(input_word_set(*in));
  std::vector<std::vector<float>> named(numbers.size(), std::vector<float>(numeric.size(), 0.0f));
  std::vector<float> best_named(numbers.size(), 0.0f);
  for (size_t r = 0; r < numbers.size(); ++r)
    for (size_t c = 0; c < numeric.size(); ++c) {
      named[r][c] = context_score(context_for_input(s, numbers[r].context, *numeric[c]), numeric_words[c],
                                  s.index.term_weights);
      // Words of time and order name the input whose meaning they agree with ("the speed after the
      // burn is 4 km/s" is no speed before it).
      if (named[r][c] > 0.0f) {
        // The words before the number that its context weighs, or its whole naming phrase.
        size_t from = naming_phrase(s, numbers[r].token, numeric[c]).first;
        for (const ContextWord& w : numbers[r].context) from = std::min(from, w.token);
        if (order_of_another_quantity(s, order_phrase_start(t, from), numbers[r].token, *numeric[c]))
          named[r][c] = 0.0f;
      }
      best_named[r] = std::max(best_named[r], named[r][c]);
    }

  const std::vector<const InputSpec*> inputs = unbound_inputs(s, is_numeric_type);
  std::vector<StringSet> input_words;
  for (const InputSpec* in : inputs) input_words.push_back(input_word_set(*in));

  // A number named by an input's own symbol is that input's, as after "=" ("R_star is 2 m"), when
  // it fits; the first such number takes it.
  std::vector<std::pair<size_t, size_t>> by_name;
  std::vector<uint8_t> row_taken(numbers.size(), 0), column_taken(inputs.size(), 0);
  for (size_t r = 0; r < numbers.size(); ++r) {
    const auto c = std::find(inputs.begin(), inputs.end(), numbers[r].named);
    if (c == inputs.end() || column_taken[size_t(c - inputs.begin())] || !number_fits(s, numbers[r], **c)) continue;
    by_name.emplace_back(r, size_t(c - inputs.begin()));
    row_taken[r] = column_taken[size_t(c - inputs.begin())] = 1;
  }

  std::vector<std::vector<float>> scores(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  for (size_t r = 0; r < numbers.size(); ++r)
    for (size_t c = 0; c < inputs.size(); ++c) {
      if (row_taken[r] || column_taken[c] || numbers[r].named != nullptr) continue;
      const size_t all = size_t(std::find(numeric.begin(), numeric.end(), inputs[c]) - numeric.begin());
      if (number_fits(s, numbers[r], *inputs[c]) && named[r][all] == best_named[r]) scores[r][c] = named[r][all];
    }
  Assignment a = assign_by_score(scores, 1.5f);
  std::erase_if(a.open_rows, [&](size_t r) { return row_taken[r] != 0; });
  std::erase_if(a.open_columns, [&](size_t c) { return column_taken[c] != 0; });
  a.pairs.insert(a.pairs.begin(), by_name.begin(), by_name.end());

  // One number left without words, one required input left with only generic words: take it.
  if (a.open_rows.size() == 1) {
    std::vector<size_t> open_required;
    for (const size_t c : a.open_columns)
      if (inputs[c]->required) open_required.push_back(c);
    const size_t r = a.open_rows[0];
    if (open_required.size() == 1) {
      const size_t c = open_required[0];
      const FreeNumber& f = numbers[r];
      const InputSpec& in = *inputs[c];
      bool ok = (f.named == nullptr || f.named == &in) && best_named[r] == 0.0f &&
                dimensional_kind(s.pack, in) == nullptr &&
                (in.type != "integer" || is_integral(t[f.token].number)) &&
                (!f.unit || is_dimensionless(f.unit->unit.dims)) && words_are_generic(in.meaning);
      for (size_t o = 0; ok && o < s.proc.outputs.size(); ++o)
        ok = !(context_score(f.context, word_set(content_words(s.proc.outputs[o].meaning)),
                             s.index.term_weights) > 0.0f);
      if (ok) {
        a.pairs.emplace_back(r, c);
        a.open_rows.clear();
      }
    }
  }

  // Words that describe a result rather than the input refuse the number: it names another
  // quantity, and binds no input.
  std::vector<StringSet> output_words;
  for (const OutputSpec& out : s.proc.outputs) output_words.push_back(meaning_word_set(out.meaning, out.symbol));
  std::erase_if(a.pairs, [&](const std::pair<size_t, size_t>& pair) {
    const FreeNumber& f = numbers[pair.first];
    if (f.percent)
      if (std::optional<std::string> doubt = percent_on_logarithmic_scale(*inputs[pair.second], written_value(t, f))) {
        add_doubt(s, std::move(*doubt));
        give_role(s, f.token, f.end, TokenRole::Doubted);
        return true;
      }
    if (const std::optional<std::pair<size_t, size_t>> limit = limit_words_before(s, f.token, *inputs[pair.second])) {
      add_doubt(s, bound_doubt(s, f.token, *limit, written_text(t, f.token, f.end), inputs[pair.second]));
      give_role(s, limit->first, f.end, TokenRole::Doubted);
      return true;
    }
    if (f.named != nullptr) {
      // Its own symbol names it, as after "=", and the words before the symbol may name another
      // quantity as they do before an assigned name ("the day's minute 30").
      if (f.name > f.token) return false;
      std::optional<WordsOfAnotherQuantity> other =
          words_of_another_quantity(s, f.name, written_text(t, f.name, f.end), *inputs[pair.second]);
      if (!other) return false;
      add_doubt(s, std::move(other->doubt));
      give_role(s, other->from, f.end, TokenRole::Doubted);
      return true;
    }
    // The title names the capability and so its results: only the words after it describe the number.
    std::vector<ContextWord> body = f.context;
    if (f.token >= s.after_title)
      std::erase_if(body, [&](const ContextWord& w) { return w.token < s.after_title; });
    const float own = context_score(body, input_words[pair.second], s.index.term_weights);
    for (const StringSet& ow : output_words)
      if (own < context_score(body, ow, s.index.term_weights)) {
        add_doubt(s, "the words before " + t[f.token].raw + " describe a result, not " + inputs[pair.second]->symbol);
        give_role(s, f.token, f.end, TokenRole::Doubted);
        return true;
      }
    // "a1 = 6.4 au, semi-major axis 19.8 au": words that name two inputs alike name neither, and
    // the input left over is not the one they mean, unless they say it is the other one ("the
    // right ascension of the other object").
    const size_t all = size_t(std::find(numeric.begin(), numeric.end(), inputs[pair.second]) - numeric.begin());
    if (named[pair.first][all] > 0.0f && !names_the_other(s, f.token, *inputs[pair.second]))
      for (size_t o = 0; o < numeric.size(); ++o)
        if (o != all && named[pair.first][o] == named[pair.first][all] &&
            !owner_tells_apart(s, f.token, *inputs[pair.second], *numeric[o])) {
          const auto [from, to] = naming_phrase(s, f.token, inputs[pair.second]);
          std::string words;
          if (from < to) words.append("'").append(written_text(t, from, to)).append("' ");
          add_doubt(s, "the words " + words + "before " + written_text(t, f.token, f.end) + " name " +
                           numeric[o]->symbol + " and " + inputs[pair.second]->symbol + " alike");
          give_role(s, from, f.end, TokenRole::Doubted);
          return true;
        }
    // "neutral hydrogen density 1e20 m^-3" for the total density: the words name another quantity.
    if (std::optional<WordsOfAnotherQuantity> other =
            words_of_another_quantity(s, f.token, written_text(t, f.token, f.end), *inputs[pair.second])) {
      add_doubt(s, std::move(other->doubt));
      give_role(s, other->from, f.end, TokenRole::Doubted);
      return true;
    }
    // "a 300 km orbit": the words name the orbit, not its radius.
    if (const std::optional<std::string> thing = thing_named_for_quantity(s, f, *inputs[pair.second])) {
      add_doubt(s, "'" + *thing + "' beside " + written_text(t, f.token, f.end) + " names no quantity of it: " +
                       inputs[pair.second]->symbol + " is the " + meaning_without_notes(inputs[pair.second]->meaning));
      give_role(s, f.token, f.end, TokenRole::Doubted);
      return true;
    }
    // "with a speed of 3 km/s" for the hyperbolic excess speed: which speed is not said.
    if (const std::optional<std::string> head = bare_head_for_qualified(s, f, *inputs[pair.second])) {
      add_doubt(s, "'" + *head + "' beside " + written_text(t, f.token, f.end) + " does not say which " + *head + ": " +
                       inputs[pair.second]->symbol + " is the " + meaning_without_notes(inputs[pair.second]->meaning));
      give_role(s, f.token, f.end, TokenRole::Doubted);
      return true;
    }
    // "orbital speed 8 km/s at apoapsis": words after a value named in words say something of it,
    // as after an assigned one, unless they name the input itself ("3 stars", "1e4 K electron
    // temperature").
    if (const std::optional<std::pair<size_t, size_t>> words = value_words_after(s, f.token, f.end);
        words && !describes_input_only(s, words->first, words->second, *inputs[pair.second]) &&
        !words_name_an_owner(s, *words, *inputs[pair.second])) {
      const std::string_view unit = f.unit ? std::string_view(f.unit->text) : std::string_view();
      add_doubt(s, leftover_doubt(s, *inputs[pair.second], f.token, unit, words->first, words->second));
      give_role(s, f.token, words->second, TokenRole::Doubted);
      return true;
    }
    return false;
  });
  for (const auto& [r, c] : a.pairs) {
    const FreeNumber& f = numbers[r];
    const InputSpec& in = *inputs[c];
    const double x = t[f.token].number;
    if (dimensional_kind(s.pack, in) != nullptr)
      bind(s, in.symbol, GivenValue::text(t[f.token].raw + " " + f.unit->text));
    else if (f.percent && to_lower_full(in.meaning).find("percent") == std::string::npos)
      bind(s, in.symbol, stated_number(t[f.token], x / 100.0));
    else if (in.type == "integer" && !is_long_whole_number(t[f.token]) && std::fabs(x) < 9223372036854775808.0)
      bind(s, in.symbol, GivenValue::integer(int64_t(x)));  // below 2^63: an int64 holds it
    else
      bind(s, in.symbol, stated_number(t[f.token], pure_number_value(in, t[f.token], f.unit)));
    give_role(s, f.token, f.token + 1, TokenRole::Value);
    s.value_of[f.token] = &in;
    give_role(s, f.token + 1, f.end, TokenRole::Unit);
    give_role(s, f.unit_before.first, f.unit_before.second, TokenRole::Unit);
    if (f.named != nullptr) {
      give_role(s, f.name, f.name + 1, TokenRole::Name);
      for (size_t j = f.name + 1; j < f.token && is_relation(t[j]); ++j) give_role(s, j, j + 1, TokenRole::Relation);
    }
  }
  for (const size_t r : a.open_rows) {
    give_role(s, numbers[r].token, numbers[r].end, TokenRole::Unplaced);
    s.reading.unplaced.push_back(written_value(t, numbers[r]));
  }
  s.reading.unread += a.open_rows.size();
}

}  // namespace zu::reading
