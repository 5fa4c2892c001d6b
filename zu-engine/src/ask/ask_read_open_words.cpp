// Words after a value. The open rest of English that follows a value ("M = 10 Msun, which it keeps", "d = 7.68 pc
// as measured", "it says") names nothing computed: it is passed over and listed. The words that change what a
// value is or bound it are a closed list ("at the latest", "doubles", "peak", "ago", "unless"): they are never
// passed over, and right after a value they keep it unread.
#include "ask/ask_bodies.h"
#include "ask/ask_names.h"
#include "ask/ask_read_state.h"
#include "base/unicode.h"

namespace zu {

namespace {

// Bounds and comparatives, multipliers and changes, qualifiers of a quantity, relations in time, negation and
// condition: words that make a value another one, or only a limit. Folded forms (a plural's "s" dropped), with
// the other forms a verb takes.
constexpr auto kValueChangingWords = word_list(
    // bounds and comparatives
    "least", "most", "latest", "earliest", "soonest", "up", "upto", "more", "less", "over", "under", "above", "below",
    "nearly", "almost", "exceed", "exceeded", "exceeding", "maximum", "minimum", "maximal", "minimal", "range",
    "limit", "tops",
    // multipliers and changes
    "double", "doubled", "doubling", "halve", "halved", "halving", "triple", "tripled", "tripling", "quadruple",
    "quadrupled", "quadrupling", "times", "twice", "thrice", "half", "drop", "dropped", "dropping", "rise", "rising",
    "rose", "risen", "increase", "increased", "increasing", "decrease", "decreased", "decreasing", "grow", "grew",
    "grown", "growing", "shrink", "shrank", "shrunk", "shrinking", "fall", "fell", "fallen", "falling", "change",
    "changed", "changing", "vary", "varied", "varying", "per", "each", "apiece", "plus", "minus", "total", "combined",
    "sum", "altogether", "enhanced", "boosted", "adjusted", "normalized", "normalised", "scaled", "reduced",
    "corrected", "uncertain", "offset", "shifted",
    // qualifiers of a quantity
    "peak", "average", "mean", "median", "projected", "apparent", "absolute", "bolometric", "visual", "effective",
    "brightness", "colour", "color", "kinetic", "excitation", "central", "surface", "core", "initial", "final",
    "rest", "observed", "intrinsic", "relative", "true", "actual", "current", "present", "original", "thermal",
    "integrated", "local", "inner", "outer", "upper", "lower", "radial", "tangential", "transverse", "equatorial",
    "polar", "minor", "major", "initially", "finally", "originally", "eventually", "previously", "currently",
    // relations in time
    "ago", "later", "earlier", "before", "after", "since", "until", "till", "now", "today", "then", "once", "yet",
    "still", "already", "formerly", "hence",
    // negation and condition
    "not", "no", "never", "without", "if", "unless", "when", "whenever", "where", "except", "otherwise", "instead",
    "rather");

// Verbs of a change right after the value they change ("Rp = 1.3 Rjup doubles"): whatever else the word may be
// (a "double" is a star), there it says the value is not what the question computes with. Not "rises" nor "falls",
// which a star or a body does ("m = 0.03 rises with distance d = 7.68 pc" is read by the rules of clauses).
constexpr auto kVerbsOfChange = word_list(
    "doubles", "doubled", "halves", "halved", "triples", "tripled", "quadruples", "quadrupled", "drops", "dropped",
    "increases", "increased", "decreases", "decreased", "grows", "grew", "shrinks", "shrank", "changes", "changed",
    "varies", "varied");

// Adjectives of a dimension or a degree right after a value say which quantity it is ("R = 2 Rsun wide" is a
// width, "10 Msun heavy" a weight), which its input may not be.
constexpr auto kDimensionWords =
    word_list("wide", "broad", "big", "large", "small", "huge", "tiny", "heavy", "deep", "high", "tall", "thick",
              "thin", "long", "short", "far", "distant", "fast", "slow", "bright", "dim", "faint", "cold", "massive",
              "old", "young");
// Superlatives right after a value bound it as "at most" does ("zen = 60 deg highest"); elsewhere they may only
// describe ("the largest known parallax").
constexpr auto kSuperlatives =
    word_list("highest", "lowest", "largest", "smallest", "biggest", "greatest", "brightest", "faintest", "hottest",
              "coolest", "closest", "nearest", "farthest", "furthest", "fastest", "slowest", "longest", "shortest");

}  // namespace

bool changes_or_bounds_value(std::string_view folded) { return kValueChangingWords.contains(folded); }

bool bound_by_superlative(std::span<const Token> t, size_t j) {
  static constexpr auto kOwners = word_list("the", "its", "their");
  // (Elsewhere a superlative only describes: "the largest known parallax".)
  return j >= 2 && t[j].kind == TokenKind::Word && t[j].lower.size() > 4 && t[j].lower.ends_with("est") &&
         kOwners.contains(t[j - 1].lower) && t[j - 2].lower == "at"sv;
}

namespace reading {

bool says_dimension_at(const ReadingState& s, size_t j) {
  return j < s.tokens.size() && s.tokens[j].kind == TokenKind::Word && kDimensionWords.contains(s.tokens[j].lower);
}

bool changes_value_at(const ReadingState& s, size_t j) {
  // (Before "to", "by" or a number the verb leads to the value it changes to: "drops to v_inf = 3 km/s".)
  static constexpr auto kLeading = word_list("to", "by", "from", "into", "toward", "towards");
  const std::span<const Token> t = s.tokens;
  if (j >= t.size() || t[j].kind != TokenKind::Word) return false;
  if (kDimensionWords.contains(t[j].lower) || kSuperlatives.contains(t[j].lower)) return true;
  if (!kVerbsOfChange.contains(t[j].lower)) return false;
  return j + 1 >= t.size() || (t[j + 1].kind != TokenKind::Number && !kLeading.contains(t[j + 1].lower));
}

size_t condition_after_value_end(const ReadingState& s, size_t j) {
  static constexpr auto kConditions =
      word_list("if", "unless", "provided", "providing", "assuming", "supposing", "whenever", "except");
  // Words of a time that are a condition only between two values: at the question's end they may say when the
  // result is asked ("the altitude ... when it crosses the meridian").
  static constexpr auto kTimes = word_list("when", "while");
  static constexpr auto kJoining = word_list("and", "but", "or");
  // (After a comma the condition is a clause of its own, which the rules of clauses read: "p = 0.768 arcsec, if
  // that" leaves its "if" unread.)
  const std::span<const Token> t = s.tokens;
  if (j >= t.size() || t[j].kind != TokenKind::Word) return 0;
  const bool time = kTimes.contains(t[j].lower) && s.sources[j].list != kCulminationClauseList;
  if (!time && !kConditions.contains(t[j].lower)) return 0;
  // (Asking kindly is no condition: "if you can", "if possible".)
  static constexpr auto kCourtesy = word_list("you", "can", "could", "would", "will", "may", "possible", "please");
  bool courteous = true;
  size_t end = j + 1;
  for (; end < t.size() && !is_clause_end(t[end]) && !kJoining.contains(t[end].lower); ++end) {
    if (t[end].kind == TokenKind::Number) return 0;  // (a value of its own: "if d = 5 pc")
    courteous = courteous && kCourtesy.contains(t[end].lower);
  }
  if (time && (end >= t.size() || !kJoining.contains(t[end].lower))) return 0;
  return courteous && end > j + 1 ? 0 : end;
}

namespace {

// Participles of saying or finding a value, as its source gives it ("as stated", "as quoted", "as measured").
constexpr auto kSourceParticiples =
    word_list("stated", "quoted", "given", "reported", "listed", "noted", "written", "said", "shown", "printed",
              "published", "cited", "tabulated", "catalogued", "cataloged", "measured", "detected", "recorded",
              "estimated", "calculated", "computed", "derived", "found", "obtained", "determined");
// Verbs of saying or believing, in a remark on where the value comes from ("they say", "as my teacher says").
constexpr auto kSayingVerbs =
    word_list("say", "says", "said", "think", "thinks", "thought", "believe", "believes", "reckon", "reckons",
              "guess", "recall", "remember", "suppose", "claim", "claims", "states", "reports", "writes", "wrote",
              "tells", "told", "gives", "gave");
// The subjects of such a remark: who says it ("it says", "I think", "we reckon").
constexpr auto kRemarkSubjects = word_list("i", "we", "it", "they", "you", "he", "she");
// Where a value is read or who gives it, and the task it is given for ("from my notes", "for this exercise").
constexpr auto kSources =
    word_list("notes", "note", "book", "books", "textbook", "catalogue", "catalog", "table", "tables", "handout",
              "worksheet", "homework", "assignment", "exercise", "problem", "question", "lecture", "slides",
              "teacher", "professor", "tutor", "instructor", "lecturer", "paper", "article", "website", "wikipedia",
              "purposes");
constexpr auto kSourcePrepositions = word_list("from", "in", "per", "by", "for");
constexpr auto kDeterminers = word_list("the", "my", "our", "your", "this", "that", "his", "her", "their", "a", "an");

// A word the closed lists do not hold, as the question writes it: the open rest of English.
bool open_word(const ReadingState& s, size_t j) {
  const Token& w = s.tokens[j];
  return w.kind == TokenKind::Word && j < s.question.names_nothing.size() && s.question.names_nothing[j] &&
         !s.in_unit[j] && !s.sentence.proper_name[j] && !changes_or_bounds_value(w.folded) &&
         !changes_or_bounds_value(w.bare);
}

bool word_of(const ReadingState& s, size_t j, const auto& list) {
  return j < s.tokens.size() && s.tokens[j].kind == TokenKind::Word && list.contains(s.tokens[j].lower);
}

size_t past_determiners(const ReadingState& s, size_t j, size_t to) {
  while (j < to && word_of(s, j, kDeterminers)) ++j;
  return j;
}

// "from my notes", "in the old textbook", "per my teacher", "for this exercise": the end of such a phrase at j, or
// 0 where none stands there.
size_t source_phrase_end(const ReadingState& s, size_t j, size_t to) {
  // (A word the pack writes is one of its things, not where a value is read: "from the source" of a lens.)
  const auto source = [&](size_t k) {
    return word_of(s, k, kSources) && !s.index.closed_words.contains(s.tokens[k].folded);
  };
  if (!word_of(s, j, kSourcePrepositions)) return 0;
  size_t k = past_determiners(s, j + 1, to);
  if (k + 1 < to && open_word(s, k) && source(k + 1)) ++k;  // (one word of its own: "my old notes")
  return k > j + 1 && k < to && source(k) ? k + 1 : 0;
}

// "as measured", "as given in the book", "as my teacher says": how the value came, closing the words after it.
bool as_its_source_gives_it(const ReadingState& s, size_t from, size_t to) {
  if (to < from + 2 || s.tokens[from].lower != "as"sv) return false;
  const size_t j = from + 1;
  // (A participle only: "as furlongs" may ask a unit.)
  const std::string_view w = s.tokens[j].lower;
  if (word_of(s, j, kSourceParticiples) || (open_word(s, j) && (w.ends_with("ed") || w.ends_with("en"))))
    return j + 1 == to || source_phrase_end(s, j + 1, to) == to;
  const size_t noun = past_determiners(s, j, to);
  const bool said_by = word_of(s, noun, kSources) || word_of(s, noun, kRemarkSubjects) || open_word(s, noun);
  return noun + 2 == to && said_by && word_of(s, noun + 1, kSayingVerbs);
}

// "it says", "I think", "they say": a remark of who states the value, after its subject.
bool remark_of_who_says(const ReadingState& s, size_t from, size_t to) {
  if (to < from + 2 || to > from + 4 || !word_of(s, from, kRemarkSubjects)) return false;
  for (size_t j = from + 1; j < to; ++j)
    if (!open_word(s, j) && !word_of(s, j, kSayingVerbs)) return false;
  return true;
}

bool function_word(const ReadingState& s, size_t j) {
  return s.tokens[j].lower == "as"sv || word_of(s, j, kSourcePrepositions) || word_of(s, j, kDeterminers) ||
         word_of(s, j, kRemarkSubjects);
}

// Verbs of finding, saying or giving a value, said of who gives it ("Hipparcos measured a parallax of", "the book
// gives a field strength of").
constexpr auto kGivingVerbs =
    word_list("measure", "measures", "measured", "find", "finds", "found", "give", "gives", "gave", "get", "gets",
              "got", "report", "reports", "reported", "quote", "quotes", "quoted", "say", "says", "said", "list",
              "lists", "listed", "obtain", "obtains", "obtained", "derive", "derives", "derived", "estimate",
              "estimates", "estimated", "determine", "determines", "determined", "record", "records", "recorded",
              "detect", "detects", "detected", "compute", "computes", "computed", "calculate", "calculates",
              "calculated", "publish", "publishes", "published", "state", "states", "stated", "claim", "claims",
              "claimed", "tell", "tells", "told");

// A name written with its capital ("NASA", "Hipparcos") that the closed lists do not hold: no body, star, catalogue
// or word of the pack. A catalogue's name with no number after it is the mission that made it ("Gaia measured").
bool open_name(const ReadingState& s, size_t j) {
  const Token& w = s.tokens[j];
  if (w.kind != TokenKind::Word || !begins_with_capital(w) || s.in_unit[j] || char_count(w.folded) < 2 ||
      w.raw.find_first_of("0123456789-_'") != std::string::npos || is_fixed_word(w) || word_of(s, j, kDeterminers) ||
      word_of(s, j, kRemarkSubjects))
    return false;
  if (is_catalogue_prefix(w.lower) && j + 1 < s.tokens.size() && s.tokens[j + 1].kind == TokenKind::Word)
    return !s.index.closed_words.contains(w.folded) && body_named(w.folded) == nullptr;
  return !word_of_closed_lists(s.index, w.folded) && !word_of_closed_lists(s.index, w.bare);
}

// A word of the capability's quantities, a thing's word, a determiner, or a fixed word of no closed list ("of", not
// "nearly").
bool capability_word_or_determiner(const ReadingState& s, size_t k) {
  const Token& w = s.tokens[k];
  return word_of(s, k, kDeterminers) || s.quantities->writes(w.folded) || is_thing_word(s, w.folded) ||
         (is_fixed_word(w) && !word_of_closed_lists(s.index, w.folded) && !word_of_closed_lists(s.index, w.bare));
}

// Adverbs that say a value is reported, as a verb of saying would ("apparently", "reportedly").
constexpr auto kHearsay = word_list("apparently", "reportedly", "supposedly", "allegedly", "evidently", "reputedly",
                                    "seemingly", "purportedly", "ostensibly");

}  // namespace

bool said_by_open_subject(const ReadingState& s, size_t verb) {
  const std::span<const Token> t = s.tokens;
  static constexpr auto kClauseMarks = word_list(",", ":", ";", ".", "!", "?", "(");
  const auto clause_starts = [&](size_t j) {
    return j == 0 || (t[j - 1].kind == TokenKind::Symbol && kClauseMarks.contains(t[j - 1].raw));
  };
  if (s.quantities == nullptr || verb >= t.size() || s.in_unit[verb]) return false;
  if (word_of(s, verb, kHearsay)) {
    // ("Apparently the field strength is": an adverb of hearsay opening the clause, as "they say" would.)
    if (!clause_starts(verb) || !open_word(s, verb)) return false;
  } else {
    // (A verb the capability writes may name its quantity: "measured" of a measured flux.)
    if (verb == 0 || !word_of(s, verb, kGivingVerbs) || s.quantities->writes(t[verb].folded)) return false;
    // Its subject: open words, determiners and pronouns only, from the clause's start.
    size_t j = verb, named = 0;
    for (; j > 0 && t[j - 1].kind == TokenKind::Word; --j) {
      if (word_of(s, j - 1, kRemarkSubjects) || (j - 1 < s.question.names_nothing.size() && open_word(s, j - 1)) ||
          open_name(s, j - 1))
        ++named;
      else if (!word_of(s, j - 1, kDeterminers))
        return false;
    }
    if (named == 0 || !clause_starts(j)) return false;
  }
  // After it, up to a value or its symbol, only the capability's own words: "nearly a", "an average" keep today's
  // reading of them.
  for (size_t k = verb + 1; k < t.size() && t[k].kind == TokenKind::Word && !(k + 1 < t.size() && is_relation_sign(t[k + 1]));
       ++k)
    if (!capability_word_or_determiner(s, k)) return false;
  return true;
}

bool open_subject_ends_naming(const ReadingState& s, size_t verb, size_t to) {
  if (!said_by_open_subject(s, verb)) return false;
  // (Only the capability's own words after the verb: "nearly a", "an average" keep today's reading of them.)
  for (size_t j = verb + 1; j < to; ++j)
    if (s.tokens[j].kind != TokenKind::Word || !capability_word_or_determiner(s, j)) return false;
  return true;
}

void read_open_subject_of(ReadingState& s, size_t verb) {
  if (!said_by_open_subject(s, verb)) return;
  // (An open verb is passed over and shown, as other open words are; a closed one, "measured", is read.)
  if (!(verb < s.question.names_nothing.size() && s.question.names_nothing[verb]))
    give_role(s, verb, verb + 1, TokenRole::Fixed, "FINDING_VERBS");
  // A name that opens no sentence is passed over here: the other rules of open words leave names alone.
  for (size_t j = verb; j > 0 && s.tokens[j - 1].kind == TokenKind::Word; --j)
    if (s.roles[j - 1] == TokenRole::None && !s.used[j - 1] && open_name(s, j - 1))
      give_role(s, j - 1, j, TokenRole::Passed, "OPEN_WORDS");
}

bool pass_over_open_words_after_value(ReadingState& s, size_t from, size_t to) {
  if (from >= to || to > s.tokens.size() ||
      (!as_its_source_gives_it(s, from, to) && !remark_of_who_says(s, from, to) && source_phrase_end(s, from, to) != to))
    return false;
  // (Function words are read as such; the others are shown as passed over.)
  for (size_t j = from; j < to; ++j)
    give_role(s, j, j + 1, function_word(s, j) ? TokenRole::Fixed : TokenRole::Passed, "OPEN_WORDS");
  return true;
}

}  // namespace reading

}  // namespace zu
