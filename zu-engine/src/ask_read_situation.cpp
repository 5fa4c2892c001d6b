// Words that describe the situation a question is set in rather than a value: a time of day ("at 9
// PM", "at noon"), a species of particle that a choice does not offer ("helium nuclei"), and a place a
// departure goes to ("to Mars"). Each decides an input that the question leaves unread, or one the
// capability has not: the reading is doubtful, and the doubt says which input it speaks of.
#include <algorithm>

#include "ask_read_state.h"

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

// Species of particle, as the questions write them ("helium nuclei", "alpha particles", "ions").
constexpr std::string_view kSpecies[] = {"electron", "proton", "ion",      "helium",  "alpha", "muon",
                                         "positron", "neutron", "deuteron", "nuclei", "nucleus"};

// A text in single quotes, as doubts quote the question.
std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(text).push_back('\'');
  return out;
}

const InputSpec* hour_input(const Procedure& proc) {
  for (const InputSpec& in : proc.inputs)
    if (quantity_head(in.meaning) == "hour") return &in;
  return nullptr;
}

// The doubt about a time of day: how the capability's input for the hour takes it, where it has one.
std::string day_time_doubt(const ReadingState& s, std::string_view written, int hour, int minute) {
  std::string out = quoted(written);
  out.append(" is a time of day");
  const InputSpec* in = hour_input(s.proc);
  if (in == nullptr) return out + ", which this capability does not take";
  if (hour < 0) return out + ": write its hour as " + in->symbol + " = ...";
  out.append(": write ").append(in->symbol).append(" = ").append(std::to_string(hour));
  if (minute > 0) {
    for (const InputSpec& m : s.proc.inputs)
      if (quantity_head(m.meaning) == "minute") out.append(", ").append(m.symbol).append(" = ").append(std::to_string(minute));
  }
  return out;
}

bool whole_number(const Token& t, int most) {
  if (t.kind != TokenKind::Number || t.raw.empty() || t.raw.size() > 2 ||
      t.raw.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return std::stoi(t.raw) <= most;
}

}  // namespace

bool is_species_word(std::string_view folded) {
  return std::find(std::begin(kSpecies), std::end(kSpecies), folded) != std::end(kSpecies);
}

bool is_time_word(std::string_view lower) {
  return lower == "today" || lower == "now" ||
         std::any_of(std::begin(kDayTimes), std::end(kDayTimes), [&](const DayTime& d) { return d.word == lower; });
}

void read_times_of_day(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  for (size_t j = 0; j < t.size(); ++j) {
    if (s.used[j] || s.in_unit[j]) continue;
    // "9 PM", "9:30 pm", "21 UT" after no relation ("hour = 9 PM" writes an hour): the hour of a day.
    if (t[j].kind == TokenKind::Number && !(j > 0 && (is_relation_sign(t[j - 1]) || tied_by_relation(t, j)))) {
      size_t k = j + 1;
      int minute = 0;
      if (k + 1 < t.size() && t[k].raw == ":" && !t[k].space_before && whole_number(t[k + 1], 59) &&
          t[k + 1].raw.size() == 2) {
        minute = std::stoi(t[k + 1].raw);
        k += 2;
      }
      if (k >= t.size() || t[k].kind != TokenKind::Word) continue;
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
      if (!(((am || pm) && whole_number(t[j], 12) && t[j].raw != "0") || (ut && whole_number(t[j], 24)))) continue;
      int hour = std::stoi(t[j].raw);
      if (am && hour == 12) hour = 0;
      if (pm && hour != 12) hour += 12;
      add_doubt(s, day_time_doubt(s, written_text(t, j, last + 1), hour, minute));
      take(s, j, last + 1, TokenRole::Doubted);
      j = last;
      continue;
    }
    if (t[j].kind != TokenKind::Word) continue;
    for (const DayTime& d : kDayTimes)
      if (t[j].lower == d.word) {
        add_doubt(s, day_time_doubt(s, t[j].raw, d.hour, 0));
        take(s, j, j + 1, TokenRole::Doubted);
        break;
      }
  }
}

namespace {

// The folded words of tokens[j], the pieces of a hyphenated word among them ("Dust-obscured").
std::vector<std::string> folded_pieces(std::span<const Token> t, size_t j) {
  std::vector<std::string> out;
  for (const std::string& piece : question_words(t.subspan(j, 1))) out.push_back(normalize_word(piece));
  return out;
}

// A species other than the ones the inputs' meanings name ("Helium plasma" for a proton number density):
// the doubt names the input whose value the word describes ("ion density 1e18 m^-3"), else the first
// input that names one, and that value is left out of the form. A clause that states no value and
// names an input ("n is the electron density") relabels it, and the relabelling stage says so.
void read_other_species(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  const InputSpec* first = nullptr;
  std::vector<std::string> own;
  std::vector<const InputSpec*> of_species;
  for (const InputSpec& in : s.proc.inputs) {
    if (in.type == "choice") continue;
    for (const std::string& w : content_words(meaning_naming_text(in.meaning)))
      if (is_species_word(w)) {
        own.push_back(w);
        if (first == nullptr) first = &in;
        of_species.push_back(&in);
      }
  }
  if (first == nullptr) return;
  auto described = [&](size_t j) {
    for (const ReadingState::Stretch& stretch : s.stretches)
      for (const auto& [from, to] : stretch.runs)
        if (from <= j && j < to &&
            std::find(of_species.begin(), of_species.end(), stretch.input) != of_species.end())
          return stretch.input;
    return first;
  };
  for (const auto& [from, to] : question_clauses(t)) {
    const bool relabels = std::none_of(t.begin() + std::ptrdiff_t(from), t.begin() + std::ptrdiff_t(to), states_value) &&
                          std::any_of(t.begin() + std::ptrdiff_t(from), t.begin() + std::ptrdiff_t(to),
                                      [&](const Token& w) { return writes_symbol(s.proc, w.raw); });
    for (size_t j = from; j < to && !relabels; ++j) {
      // (A word a stage doubted with its value has had its say: "an ion density of 1e6 m^-3".)
      if (t[j].kind != TokenKind::Word || s.in_unit[j] || s.asked_phrase[j] || s.roles[j] == TokenRole::Doubted)
        continue;
      for (const std::string& w : folded_pieces(t, j)) {
        // (A word of the capability's own name says which capability: "the ion sound speed".)
        if (!is_species_word(w) || std::find(own.begin(), own.end(), w) != own.end() ||
            (s.doc != nullptr && s.doc->naming_words.contains(w)))
          continue;
        const InputSpec& in = *described(j);
        add_doubt(s, quoted(t[j].raw) + " speaks of another species than " + in.symbol + ", the " +
                         meaning_without_notes(in.meaning));
        give_role(s, j, j + 1, TokenRole::Doubted);
        leave_out_input(s, in);
        return;
      }
    }
  }
}

// A thing placed in front of what is seen ("behind the Coalsack Nebula"), where the capability has no
// lens, speaks of the extinction it causes, where an optional input measures one left unread.
void read_thing_in_front(ReadingState& s, const InputSpec& in) {
  const std::span<const Token> t = s.tokens;
  if (std::any_of(s.things->things.begin(), s.things->things.end(), [](const CapabilityThing& x) { return x.word == "len"; }))
    return;
  const std::vector<std::string> meaning = content_words(meaning_naming_text(in.meaning));
  if (std::find(meaning.begin(), meaning.end(), "extinction") == meaning.end()) return;
  for (const ThingRelation& r : s.sentence.relations) {
    const size_t front = r.after_role == LinkRole::Lens ? r.after : r.before_role == LinkRole::Lens ? r.before : kNoThing;
    if (front == kNoThing) continue;
    const SentenceThing& x = s.sentence.things[front];
    const size_t from = std::min(r.at, x.from), to = std::max(r.at + 1, x.to);
    add_doubt(s, quoted(written_text(t, from, to)) + " speaks of " + in.symbol + ", the " +
                     meaning_without_notes(in.meaning) + ", which the question leaves at its default: write " +
                     in.symbol + " = ...");
    give_role(s, from, to, TokenRole::Doubted);
    return;
  }
}

}  // namespace

void read_situation_words(ReadingState& s) {
  const std::span<const Token> t = s.tokens;
  auto unread = [&](const InputSpec& in) {
    return !in.required && std::none_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                                        [&](const NamedGiven& g) { return g.name == in.symbol; });
  };
  read_other_species(s);

  for (const InputSpec& in : s.proc.inputs) {
    if (!unread(in)) continue;
    // A species the choice does not offer ("helium nuclei", "muons").
    if (in.type == "choice") {
      std::vector<std::string> offered;
      for (const std::string& choice : in.choices)
        for (const std::string& w : choice_words(choice)) offered.push_back(normalize_word(w));
      for (size_t j = 0; j < t.size(); ++j) {
        if (t[j].kind != TokenKind::Word || s.used[j]) continue;
        const std::string w = normalize_word(bare_text(t[j]));
        if (std::find(std::begin(kSpecies), std::end(kSpecies), w) == std::end(kSpecies) ||
            std::find(offered.begin(), offered.end(), w) != offered.end())
          continue;
        if (std::none_of(offered.begin(), offered.end(), [](const std::string& o) {
              return std::find(std::begin(kSpecies), std::end(kSpecies), o) != std::end(kSpecies);
            }))
          break;  // a choice of something else than a species
        size_t to = j + 1;  // "helium nuclei", "alpha particles"
        while (to < t.size() && t[to].kind == TokenKind::Word && !s.used[to] &&
               (std::find(std::begin(kSpecies), std::end(kSpecies), normalize_word(bare_text(t[to]))) != std::end(kSpecies) ||
                normalize_word(bare_text(t[to])) == "particle"))
          ++to;
        std::string choices;
        for (size_t c = 0; c < in.choices.size(); ++c)
          choices.append(c == 0 ? "" : c + 1 == in.choices.size() ? " or " : ", ").append(in.choices[c]);
        add_doubt(s, quoted(written_text(t, j, to)) + " speaks of " + in.symbol + ", which offers " + choices + " only");
        give_role(s, j, to, TokenRole::Doubted);
        break;
      }
      continue;
    }
    read_thing_in_front(s, in);
    // A place a departure goes to ("to Mars"), where the speed left over after the escape is unread.
    const std::vector<std::string> meaning = content_words(meaning_naming_text(in.meaning));
    if (std::find(meaning.begin(), meaning.end(), "excess") == meaning.end()) continue;
    for (const SentenceThing& x : s.sentence.things) {
      size_t before = x.from;
      while (before > 0 && is_article(t[before - 1])) --before;
      if (before == 0 || x.kind == ThingKind::Pronoun || x.kind == ThingKind::Group || x.in_naming) continue;
      const std::string_view link = t[before - 1].lower;
      if (link != "to" && link != "toward" && link != "towards") continue;
      if (s.roles[x.from] == TokenRole::Doubted) continue;
      add_doubt(s, quoted(written_text(t, before - 1, x.to)) + " speaks of " + in.symbol + ", the " +
                       meaning_without_notes(in.meaning) + ", which the question leaves at its default: write " +
                       in.symbol + " = ...");
      give_role(s, before - 1, x.to, TokenRole::Doubted);
      break;
    }
  }
}

}  // namespace zu::reading
