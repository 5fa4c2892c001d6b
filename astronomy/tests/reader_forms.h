// The documented questions of the shipped pack that come back solved, taken apart into their title
// and their assignments, with the reader's answer to a question built from them: the sweeps of the
// reader's tests write each of them again in other words and compare what is read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy::test {

using zu::InputSpec;
using zu::JsonMember;
using zu::JsonValue;
using zu::Procedure;

// A documented question "Title: a = 1, b = 2 m" taken apart.
struct Assignment {
  std::string name;    // as the question writes it
  std::string value;   // as written, its unit included
  const InputSpec* input;  // the input it states
};
struct SolvedForm {
  const Procedure* proc;
  std::string title;  // with its ":"
  std::vector<Assignment> assignments;
};

inline const InputSpec* input_of(const Procedure& proc, std::string_view symbol) {
  for (const InputSpec& in : proc.inputs)
    if (in.symbol == symbol) return &in;
  return nullptr;
}

inline std::vector<SolvedForm> solved_forms() {
  const zu::ModelPack& pack = astronomy_model();
  std::vector<SolvedForm> out;
  for (const JsonValue& form : pack.forms) {
    if (form.find("outcome")->as_string() != "SOLVED") continue;
    const std::string q = form.find("q")->as_string();
    const size_t colon = q.find(": ");
    SolvedForm f{zu::find_procedure(pack, form.find("key")->as_string()), q.substr(0, colon + 1), {}};
    std::string rest = q.substr(colon + 2) + ", ";
    for (size_t at = 0, comma; (comma = rest.find(", ", at)) != std::string::npos; at = comma + 2) {
      const std::string part = rest.substr(at, comma - at);
      const size_t eq = part.find(" = ");
      EXPECT_NE(eq, std::string::npos) << q;
      f.assignments.push_back({part.substr(0, eq), part.substr(eq + 3), input_of(*f.proc, part.substr(0, eq))});
    }
    // A name the form writes for an input ("lambda" for lam): the one input it states by no symbol.
    for (Assignment& a : f.assignments) {
      if (a.input != nullptr) continue;
      for (const JsonMember& m : form.find("inputs")->members())
        if (std::none_of(f.assignments.begin(), f.assignments.end(),
                         [&](const Assignment& b) { return b.name == m.first; }))
          a.input = input_of(*f.proc, m.first);
      EXPECT_NE(a.input, nullptr) << q << ": " << a.name;
    }
    out.push_back(std::move(f));
  }
  EXPECT_EQ(out.size(), 177u);
  return out;
}

// The words a meaning names its quantity by, before a formula ("magnitude difference" of "magnitude
// difference m1 - m2") and its notes.
inline std::string plain_words_of(const std::string& meaning) {
  std::string out;
  for (size_t at = 0; at < meaning.size();) {
    const size_t end = std::min(meaning.find(' ', at), meaning.size());
    const std::string word = meaning.substr(at, end - at);
    if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string::npos) break;
    out += (out.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out;
}

// The primary result as its meaning names it in lower case, before a phrase that qualifies it ("age" of
// "age at redshift z in Gyr"); empty for a result named by a symbol alone.
inline std::string primary_result_words(const Procedure& proc) {
  std::string result;
  for (const zu::OutputSpec& out : proc.outputs)
    if (out.symbol == proc.primary) {
      std::string meaning = out.meaning;
      for (char& c : meaning) c = char(std::tolower(static_cast<unsigned char>(c)));
      result = plain_words_of(meaning);
      for (const char* opener : {" at ", " in ", " of ", " per "}) result = result.substr(0, result.find(opener));
    }
  return result;
}

// The form's assignments as its question writes them: "m = 0.03, d = 7.68 pc".
inline std::string values_text(const SolvedForm& f) {
  std::string values;
  for (const Assignment& a : f.assignments) values += (values.empty() ? "" : ", ") + a.name + " = " + a.value;
  return values;
}

// The first solved form of each capability, in the pack's order.
inline std::vector<SolvedForm> first_form_of_each_capability() {
  std::vector<SolvedForm> out;
  for (SolvedForm& f : solved_forms())
    if (std::none_of(out.begin(), out.end(), [&](const SolvedForm& g) { return g.proc == f.proc; }))
      out.push_back(std::move(f));
  return out;
}

inline bool takes_numbers(const InputSpec& in) { return in.type == "number" || in.type == "integer"; }

// The form's question with assignment `slipped` written as `text`.
inline std::string question_with(const SolvedForm& f, size_t slipped, const std::string& text) {
  std::string q = f.title;
  for (size_t i = 0; i < f.assignments.size(); ++i) {
    q += i == 0 ? " " : ", ";
    q += i == slipped ? text : f.assignments[i].name + " = " + f.assignments[i].value;
  }
  return q;
}

struct Reading {
  std::string outcome;
  const JsonValue* input = nullptr;  // the slipped input as read, when bound
  JsonValue answer;
};

inline Reading read(const std::string& question, const std::string& symbol) {
  auto v = zu::json_read(answered(question));
  EXPECT_TRUE(v.ok()) << question;
  Reading r{"", nullptr, v.ok() ? std::move(v).value() : JsonValue{}};
  if (const JsonValue* o = r.answer.find("outcome")) r.outcome = o->as_string();
  if (const JsonValue* inputs = r.answer.find("inputs")) r.input = inputs->find(symbol);
  return r;
}

inline std::string shown(const Reading& r) { return zu::json_write(r.answer).substr(0, 400); }

// The reading's message, "" where it has none.
inline std::string message_of(const Reading& r) {
  const JsonValue* message = r.answer.find("message");
  return message != nullptr ? message->as_string() : "";
}

// Whether a form's value is the one the question writes, `written` with its unit ("7.68 pc"), or the
// number it writes for a pure number ("0.141", a percentage as its fraction: "20%" is 0.2).
inline bool holds_as_written(const JsonValue& value, const std::string& written) {
  if (value.is_string()) return value.as_string() == written;
  if (!value.is_number()) return false;
  const bool percent = written.ends_with('%');
  const double number = std::stod(percent ? written.substr(0, written.size() - 1) : written);
  return std::stod(value.number_text()) == (percent ? number / 100 : number);
}

// The SI values of an answer by input name.
inline std::map<std::string, std::string> si_values(const JsonValue& answer) {
  std::map<std::string, std::string> out;
  if (const JsonValue* si = answer.find("si"))
    for (const JsonValue& pair : si->items()) out[pair.items()[0].as_string()] = pair.items()[1].number_text();
  return out;
}

inline std::string lower_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The documented question's values as its form reads them, in SI.
inline std::map<std::string, std::string> documented_si(const SolvedForm& f) {
  auto direct = zu::json_read(answered(question_with(f, f.assignments.size(), "")));
  EXPECT_TRUE(direct.ok()) << f.title;
  const JsonValue* answer = direct.ok() ? direct.value().find("answer") : nullptr;
  EXPECT_NE(answer, nullptr) << f.title;
  return answer != nullptr ? si_values(*answer) : std::map<std::string, std::string>{};
}

inline void expect_same_values(const SolvedForm& f, const std::string& q, const std::map<std::string, std::string>& si) {
  const Reading r = read(q, f.assignments[0].input->symbol);
  EXPECT_EQ(r.outcome, "SOLVED") << q << ": " << shown(r);
  if (r.outcome != "SOLVED") return;
  EXPECT_EQ(r.answer.find("capability")->as_string(), f.proc->key) << q;
  EXPECT_EQ(si_values(*r.answer.find("answer")), si) << q;
}

// The things a meaning labels with a number ("star 1", "the second telescope"): (thing, number).
inline std::vector<std::pair<std::string, int>> labels_of(const InputSpec& in) {
  static const char* const kOrdinals[] = {"first", "second", "third"};
  std::vector<std::string> words;
  std::string w;
  for (const char c : lower_ascii(in.meaning) + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      w += c;
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  std::vector<std::pair<std::string, int>> out;
  for (size_t k = 0; k + 1 < words.size(); ++k) {
    if (words[k + 1].size() == 1 && words[k + 1][0] >= '1' && words[k + 1][0] <= '3')
      out.emplace_back(words[k], words[k + 1][0] - '0');
    for (int n = 0; n < 3; ++n)
      if (words[k] == kOrdinals[n]) out.emplace_back(words[k + 1], n + 1);
  }
  return out;
}

// The things a meaning names, its adjectives read as their nouns ("stellar radius": star).
inline std::vector<std::string> things_of(const InputSpec& in) {
  static const char* const kThings[] = {"star", "planet", "eye", "telescope", "lens", "source", "observer", "body"};
  const std::string meaning = " " + lower_ascii(in.meaning) + " ";
  std::vector<std::string> out;
  for (const char* thing : kThings)
    if (meaning.find(" " + std::string(thing) + " ") != std::string::npos ||
        meaning.find(" " + std::string(thing) + "'") != std::string::npos ||
        (std::string_view(thing) == "star" && meaning.find(" stellar ") != std::string::npos))
      out.emplace_back(thing);
  return out;
}

// The capabilities of what moves about a central body, and the input each takes of that body whose symbol
// does not name it: "mass of the central body", the star's "stellar radius" a planet transits. Written by
// hand from the meanings.
struct CentralInput {
  const char* key;
  const char* symbol;
};
inline constexpr CentralInput kCentralInputs[] = {
    {"apsis_speeds", "M"},      {"escape_delta_v", "M"},          {"hohmann_transfer", "M"},
    {"kepler_position_at_time", "M"}, {"orbit_from_state", "M"}, {"time_of_flight", "M"},
    {"transit_duration", "Rs"}};

inline const char* central_input(const Procedure& proc) {
  for (const CentralInput& c : kCentralInputs)
    if (proc.key == c.key) return c.symbol;
  return nullptr;
}

// The capabilities whose formula assumes the Earth, the first quantity it gives them and how: a
// declination or a right ascension measured from its equator, an annual parallax across its orbit, a
// sidereal time kept by its rotation, an airmass through its atmosphere. Written by hand from the texts.
struct EarthRow {
  const char* key;
  const char* quantity;
  const char* how;
};
inline constexpr EarthRow kEarthQuantities[] = {
    {"airmass_extinction", "X", "is counted through the Earth's atmosphere"},
    {"altaz_from_hadec", "dec", "is measured from the Earth's equator"},
    {"culmination_altitude", "dec", "is measured from the Earth's equator"},
    {"parallax_distance", "p", "is measured across the Earth's orbit"},
    {"position_angle", "ra1", "is measured from the Earth's equator"},
    {"rise_set_hour_angle", "dec", "is measured from the Earth's equator"},
    {"sidereal_time", "gmst_h", "is kept by the Earth's rotation"}};

inline const EarthRow* earth_quantity(const zu::Procedure& proc) {
  for (const EarthRow& row : kEarthQuantities)
    if (proc.key == row.key) return &row;
  return nullptr;
}

}  // namespace astronomy::test
