// Words that set the situation rather than state a value: a time of day ("at 9 PM"), a species no choice
// offers ("helium nuclei"), a place a departure goes to ("to Mars"). Each decides an input left unread or
// missing: the reading is doubtful, and the doubt names the input.
#include <algorithm>

#include "ask/ask_read_state.h"

namespace zu::reading {

namespace {

// A time of day written in words, with its hour where it has one.
struct DayTime {
  std::string_view word;
  int hour;  // -1: none in particular
};
constexpr DayTime kDayTimes[] = {{"noon", 12},    {"midday", 12},   {"midnight", 0},  {"dawn", -1},
                                 {"dusk", -1},    {"morning", -1},  {"afternoon", -1}, {"evening", -1},
                                 {"daybreak", -1}, {"nightfall", -1}};

// Species of particle ("helium nuclei", "alpha particles").
constexpr auto kSpecies = word_list("electron", "proton", "ion",      "helium",  "alpha", "muon",
                                         "positron", "neutron", "deuteron", "nuclei", "nucleus");

const InputSpec* hour_input(const ReadingState& s) {
  for (const InputSpec& in : s.proc.inputs)
    if (texts_of(s, in).head == "hour") return &in;
  return nullptr;
}

// The doubt about a time of day: how the capability's input for the hour takes it, where it has one.
std::string day_time_doubt(const ReadingState& s, std::string_view written, int hour, int minute) {
  std::string out = in_quotes(written);
  out.append(" is a time of day");
  const InputSpec* in = hour_input(s);
  if (in == nullptr) return out + ", which this capability does not take";
  if (hour < 0) return out + ": write its hour as " + in->symbol + " = ...";
  out.append(": write ").append(in->symbol).append(" = ").append(std::to_string(hour));
  if (minute > 0) {
    for (const InputSpec& m : s.proc.inputs)
      if (texts_of(s, m).head == "minute") out.append(", ").append(m.symbol).append(" = ").append(std::to_string(minute));
  }
  return out;
}

bool whole_number(const Token& t, int most) {
  return is_whole_number(t) && !t.raw.empty() && t.raw.size() <= 2 && std::stoi(t.raw) <= most;
}

// A clock time after no relation ("at 9 PM", "9:30 pm", "21 UT") states no value: the doubt says how to write
// its hour ("hour = 9 PM" writes one). Its last token; j where none begins.
size_t read_clock_time(ReadingState& s, size_t j) {
  const std::span<const Token> t = s.tokens;
  if (j > 0 && (is_relation_sign(t[j - 1]) || tied_by_relation(t, j))) return j;
  size_t k = j + 1;
  int minute = 0;
  if (k + 1 < t.size() && t[k].raw == ":" && !t[k].space_before && whole_number(t[k + 1], 59) &&
      t[k + 1].raw.size() == 2) {
    minute = std::stoi(t[k + 1].raw);
    k += 2;
  }
  if (k >= t.size() || t[k].kind != TokenKind::Word) return j;
  // "p.m." written as its letters and stops.
  size_t last = k;
  std::string dotted;
  for (size_t q = k; q + 1 < t.size() && q < k + 4 && t[q].kind == TokenKind::Word && t[q].raw.size() == 1 &&
                     t[q + 1].raw == "." && !t[q + 1].space_before && (q == k || !t[q].space_before);
       q += 2) {
    dotted.append(t[q].lower).push_back('.');
    last = q + 1;
  }
  const std::string_view raw = t[k].raw, lower = dotted.size() == 4 ? std::string_view(dotted) : t[k].lower;
  if (dotted.size() != 4) last = k;
  const bool after_at = j > 0 && (t[j - 1].lower == "at" || t[j - 1].lower == "by" || t[j - 1].lower == "until");
  const bool am = raw == "AM" || lower == "a.m." || (lower == "am" && after_at);
  const bool pm = raw == "PM" || lower == "p.m." || (lower == "pm" && after_at);
  const bool ut = raw == "UT" || raw == "UTC";
  if (!(((am || pm) && whole_number(t[j], 12) && t[j].raw != "0") || (ut && whole_number(t[j], 24)))) return j;
  int hour = std::stoi(t[j].raw);
  if (am && hour == 12) hour = 0;
  if (pm && hour != 12) hour += 12;
  refuse(s, j, last + 1, day_time_doubt(s, written_text(t, j, last + 1), hour, minute));
  return last;
}

// A time of day in words ("at noon", "at dusk") states no value: the reading is doubtful.
void read_day_time_word(ReadingState& s, size_t j) {
  for (const DayTime& d : kDayTimes)
    if (s.tokens[j].lower == d.word) {
      refuse(s, j, j + 1, day_time_doubt(s, s.tokens[j].raw, d.hour, 0));
      return;
    }
}

// A word of a proper name names no species ("Alpha Centauri").
bool in_proper_name(const ReadingState& s, size_t j) {
  return j < s.sentence.proper_name.size() && s.sentence.proper_name[j];
}

// The species the inputs' meanings name, and the inputs that name one, a species at a time.
struct InputSpecies {
  std::vector<std::string> words;
  std::vector<const InputSpec*> inputs;
};

InputSpecies species_of_inputs(const ReadingState& s) {
  InputSpecies out;
  for (const InputSpec& in : s.proc.inputs) {
    if (in.type == "choice") continue;
    for (const std::string& w : texts_of(s, in).naming.words)
      if (is_species_word(w)) {
        out.words.push_back(w);
        out.inputs.push_back(&in);
      }
  }
  return out;
}

// The input a species word describes: the one whose stretch holds it ("ion density 1e18"), else the first.
const InputSpec& input_of_species_word(const ReadingState& s, const InputSpecies& species, size_t j) {
  for (const ReadingState::Stretch& stretch : s.stretches)
    for (const auto& [from, to] : stretch.runs)
      if (from <= j && j < to &&
          std::find(species.inputs.begin(), species.inputs.end(), stretch.input) != species.inputs.end())
        return *stretch.input;
  return *species.inputs.front();
}

// A clause naming an input without a value ("n is the electron density") relabels it; that stage says so.
bool relabels(const ReadingState& s, size_t from, size_t to) {
  const auto first = s.tokens.begin() + std::ptrdiff_t(from), last = s.tokens.begin() + std::ptrdiff_t(to);
  return std::none_of(first, last, states_value) &&
         std::any_of(first, last, [&](const Token& w) { return writes_symbol(s.proc, w.raw); });
}

// Another species than the inputs' ("Helium plasma" for proton density) leaves out the input it describes,
// which the doubt names; not a word doubted already, of the capability's name, or before a body's word.
void read_other_species(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const InputSpecies species = species_of_inputs(s);
  if (species.inputs.empty()) return;
  for (const auto& [from, to] : question_clauses(t)) {
    if (relabels(s, from, to)) continue;
    for (size_t j = from; j < to; ++j) {
      if (t[j].kind != TokenKind::Word || s.in_unit[j] || s.asked_phrase[j] || s.roles[j] == TokenRole::Doubted ||
          in_proper_name(s, j) || body_word_follows(t, j))
        continue;
      for (const std::string& w : folded_pieces(t[j].lower)) {
        if (!is_species_word(w) || std::find(species.words.begin(), species.words.end(), w) != species.words.end() ||
            capability_name_word(s, w))
          continue;
        const InputSpec& in = input_of_species_word(s, species, j);
        add_doubt(s, in_quotes(t[j].raw) + " speaks of another species than " + in.symbol + ", the " +
                         meaning_without_notes(in.meaning));
        give_role(s, j, j + 1, TokenRole::Doubted);
        leave_out_input(s, in);
        return;
      }
    }
  }
}

// A species the choice does not offer ("muons"), where it offers species, speaks of the choice.
void read_species_not_offered(ReadingState& s, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  std::vector<std::string> offered;
  for (const std::string& choice : in.choices)
    for (const std::string& w : choice_words(choice)) offered.push_back(normalize_word(w));
  for (size_t j = 0; j < t.size(); ++j) {
    if (t[j].kind != TokenKind::Word || s.used[j] || in_proper_name(s, j)) continue;
    const std::string w = t[j].folded;
    if (!is_species_word(w) || std::find(offered.begin(), offered.end(), w) != offered.end()) continue;
    if (std::none_of(offered.begin(), offered.end(), [](const std::string& o) { return is_species_word(o); })) return;
    size_t to = j + 1;
    while (to < t.size() && t[to].kind == TokenKind::Word && !s.used[to] &&
           (is_species_word(t[to].folded) || t[to].folded == "particle"))
      ++to;
    add_doubt(s, in_quotes(t, j, to) + " speaks of " + in.symbol + ", which offers " + listed_text(in.choices, " or ") +
                     " only");
    give_role(s, j, to, TokenRole::Doubted);
    return;
  }
}

// With no lens, a thing in front of what is seen ("behind the Coalsack Nebula") speaks of unread extinction.
void read_thing_in_front(ReadingState& s, const InputSpec& in) {
  if (std::any_of(s.things->things.begin(), s.things->things.end(),
                  [](const CapabilityThing& x) { return x.word == "len"; }) ||
      !texts_of(s, in).naming.set.contains("extinction"))
    return;
  for (const ThingRelation& r : s.sentence.relations) {
    const size_t front = r.after_role == LinkRole::Lens ? r.after : r.before_role == LinkRole::Lens ? r.before : kNoThing;
    if (front == kNoThing) continue;
    const SentenceThing& x = s.sentence.things[front];
    const size_t from = std::min(r.at, x.from), to = std::max(r.at + 1, x.to);
    refuse(s, from, to, default_doubt(s, from, to, in), true);
    return;
  }
}

// Where a thing is a place the subject goes: after a link ("out to Neptune", "bound for Mars") or a body's
// name before a craft's word ("a Mars probe"); the words saying so, and the way there ("to Mars").
struct Destination {
  size_t from, to;
  std::string way;
};
std::optional<Destination> destination_of(const ReadingState& s, const SentenceThing& x) {
  const std::span<const Token> t = s.tokens;
  if (x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group || s.roles[x.from] == TokenRole::Doubted)
    return std::nullopt;
  const ThingSort sort = sentence_thing_sort(s, x);
  const size_t before = article_start(t, x.from);
  if (before > 0 && leads_to_destination(s, before - 1) && (x.kind != ThingKind::Word || is_body_sort(sort))) {
    const bool going = before >= 2 && (t[before - 2].lower == "out" || is_going_word(t[before - 2].lower));
    const std::string way = t[before - 1].lower == "for" ? "to " + written_text(t, x.from, x.to)
                                                         : written_text(t, before - 1, x.to);
    return Destination{going ? before - 2 : before - 1, x.to, way};
  }
  // A body's name, not a star's ("a Sun probe" does not go to the Sun) nor an owner's ("Earth's satellite").
  if (x.kind == ThingKind::Name && is_known_kind(sort) && sort != ThingSort::Star && x.to < t.size() &&
      !possessive_owner(t, x.to - 1) &&
      t[x.to].kind == TokenKind::Word && thing_sort_of(t[x.to].folded) == ThingSort::Craft)
    return Destination{before, x.to + 1, "to " + written_text(t, x.from, x.to)};
  return std::nullopt;
}

// A place a departure goes to ("bound for Jupiter", "a Mars probe") leaves speed after the escape: the
// optional input for it is needed, not its default ("just escape"). The words may name the result too.
void read_place_of_departure(ReadingState& s, const InputSpec& in) {
  if (!texts_of(s, in).naming.set.contains("excess")) return;
  for (const SentenceThing& x : s.sentence.things) {
    const std::optional<Destination> d = destination_of(s, x);
    if (!d) continue;
    add_doubt(s, in_quotes(s.tokens, d->from, d->to) + " goes on past the escape: write " + in.symbol + ", the " +
                     meaning_without_notes(in.meaning) + ", for the way " + d->way);
    give_role(s, d->from, d->to, TokenRole::Doubted);
    need_input(s, in);
    return;
  }
}

// Words of a meaning (folded) whose quantity the Earth gives, and how it gives it.
struct EarthWord {
  std::string_view word;
  std::string_view how;
};
constexpr EarthWord kEarthWords[] = {{"declination", "is measured from the Earth's equator"},
                                     {"ascension", "is measured from the Earth's equator"},
                                     {"annual", "is measured across the Earth's orbit"},
                                     {"sidereal", "is kept by the Earth's rotation"},
                                     {"airmass", "is counted through the Earth's atmosphere"}};

// The first quantity the Earth gives, a required input's else a result's: its text and how; or nothing.
std::optional<std::pair<std::string, std::string_view>> quantity_of_the_earth(const ReadingState& s) {
  const auto earth_word = [](const QuantityTexts& q) -> std::optional<std::string_view> {
    for (const EarthWord& e : kEarthWords)
      if (q.naming.set.contains(e.word)) return e.how;
    return std::nullopt;
  };
  for (const InputSpec& in : s.proc.inputs)
    if (const auto how = earth_word(texts_of(s, in)); how && in.required) return std::pair{in.symbol + ", the " + meaning_without_notes(in.meaning), *how};
  for (const OutputSpec& out : s.proc.outputs)
    if (const auto how = earth_word(texts_of(s, out))) return std::pair{out.symbol + ", the " + meaning_without_notes(out.meaning), *how};
  return std::nullopt;
}

// Whether a thing is a body other than the Earth ("Mars", "a comet"); an unknown name may be a place on it.
bool body_other_than_earth(const ReadingState& s, const SentenceThing& x) {
  if (x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group) return false;
  const ThingSort sort = sentence_thing_sort(s, x);
  if (sort == ThingSort::Unknown || sort == ThingSort::Any || !is_body_sort(sort)) return false;
  std::string_view name = s.tokens[x.from].lower;
  if (name.ends_with("'s")) name.remove_suffix(2);
  return !(x.kind == ThingKind::Name && name == "earth");
}

// Where the question places the observer: "seen from Mars", or "on" or "from" before a body ("an observer on
// the Moon"); the first of those words and the thing, or nothing.
std::optional<std::pair<size_t, size_t>> observer_place(const ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (const ThingRelation& r : s.sentence.relations)
    if (r.after_role == LinkRole::Observer && r.after != kNoThing &&
        body_other_than_earth(s, s.sentence.things[r.after]))
      return std::pair{r.at, r.after};
  for (size_t i = 0; i < s.sentence.things.size(); ++i) {
    const SentenceThing& x = s.sentence.things[i];
    const size_t before = article_start(t, x.from);
    if (before == 0 || x.in_naming || !body_other_than_earth(s, x)) continue;
    if (t[before - 1].lower == "on" || t[before - 1].lower == "from") return std::pair{before - 1, i};
  }
  return std::nullopt;
}

// An observer on another body than the Earth ("seen from Mars"), where the capability assumes the Earth: the
// values are of another sky, and the doubt names the place and the quantity.
void read_observer_elsewhere(ReadingState& s) {
  const std::optional<std::pair<size_t, size_t>> place = observer_place(s);
  if (!place) return;
  const auto earths = quantity_of_the_earth(s);
  if (!earths) return;
  const size_t to = s.sentence.things[place->second].to;
  add_doubt(s, in_quotes(s.tokens, place->first, to) + " places the observer on another body than the " +
                   "Earth, and " + earths->first + ", " + std::string(earths->second));
  give_role(s, place->first, to, TokenRole::Doubted);
}

}  // namespace

std::string default_doubt(const ReadingState& s, size_t from, size_t to, const InputSpec& in) {
  return in_quotes(s.tokens, from, to) + " speaks of " + in.symbol + ", the " +
         meaning_without_notes(in.meaning) + ", which the question leaves at its default: write " + in.symbol +
         " = ...";
}

bool is_species_word(std::string_view folded) {
  return kSpecies.contains(folded);
}

bool is_time_word(std::string_view lower) {
  return lower == "today" || lower == "now" ||
         std::any_of(std::begin(kDayTimes), std::end(kDayTimes), [&](const DayTime& d) { return d.word == lower; });
}

void read_times_of_day(ReadingState& s) {
  for (size_t j = 0; j < s.tokens.size(); ++j) {
    if (s.used[j] || s.in_unit[j]) continue;
    if (s.tokens[j].kind == TokenKind::Number) j = read_clock_time(s, j);
    else if (s.tokens[j].kind == TokenKind::Word) read_day_time_word(s, j);
  }
}

void read_situation_words(ReadingState& s) {
  read_other_species(s);
  read_observer_elsewhere(s);
  for (const InputSpec& in : s.proc.inputs) {
    if (!unread_optional(s.reading, in)) continue;
    if (in.type == "choice") {
      read_species_not_offered(s, in);
      continue;
    }
    read_thing_in_front(s, in);
    read_place_of_departure(s, in);
  }
}

}  // namespace zu::reading
