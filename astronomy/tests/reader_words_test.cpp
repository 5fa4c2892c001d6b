// Words that name a quantity must fit all of it: a value stated by words goes to the input its words
// name, head and qualifiers alike, never to one that shares a word of them; words that name another
// input or result leave the value out of the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/ask_read.h"
#include "ask/ask_things.h"
#include "ask/ask_tokens.h"
#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// The head of the words is the input's head, and each qualifier a word of its meaning; a word of its
// unit ("in magnitudes per airmass") qualifies it only after its head.
TEST(ReaderWords, AValueNamedByWordsGoesOnlyToTheInputTheyNameWhole) {
  const Asked cases[] = {
      // "airmass" is the head of the result X; the extinction coefficient only writes it in its unit.
      {"Airmass and extinction: zen = 45 deg, m = 10.3, airmass 1.41", "NEEDS_INPUT", "k", "-",
       "the words 'airmass' before 1.41 name another quantity than k"},
      {"Airmass and extinction: zen = 45 deg, m = 10.3 at an airmass of 1.41", "NEEDS_INPUT", "k", "-",
       "the words 'an airmass' before 1.41 name another quantity than k"},
      {"What is the extinction at zen = 45 deg for an airmass of 1.41?", "NEEDS_INPUT", "k", "-",
       "name another quantity than k"},
      // "above the atmosphere" qualifies the result m0, not the observed magnitude.
      {"Airmass and extinction: zen = 45 deg, k = 0.2, above the atmosphere m = 5", "NEEDS_INPUT", "m", "-",
       "the words 'above the atmosphere' before m = 5 name another quantity than m"},
      {"Airmass and extinction: zen = 45 deg, an extinction coefficient of 0.2, m = 10.3", "SOLVED", "k", "0.2", ""},
      {"Airmass and extinction: zen = 45 deg, extinction coefficient in magnitudes per airmass 0.2, m = 10.3",
       "SOLVED", "k", "0.2", ""},
      {"Airmass and extinction: zen = 45 deg, the observed magnitude 10.3, k = 0.2", "SOLVED", "m", "10.3", ""},
      // A word of time or order the input's meaning says reads with it, before its naming words or in its
      // owner's.
      {"Hohmann transfer: M = 1 Mearth, the new orbit has a radius of 6678 km, the old orbit a radius of 42164 km",
       "SOLVED", "r1", "\"42164 km\"", ""},
      {"Hohmann transfer: M = 1 Mearth, the old orbit has a radius of 6678 km, the new orbit has a radius of 42164 km",
       "SOLVED", "r2", "\"42164 km\"", ""},
      {"Hohmann transfer: M = 1 Mearth, initial radius 6678 km, final radius 42164 km", "SOLVED", "r1",
       "\"6678 km\"", ""},
      // A word of the input's kind names it as its meaning's words do; a word of another kind does not.
      {"Debye length: T = 1e5 K, electron number density 1e18 m^-3", "SOLVED", "n", "\"1e18 m^-3\"", ""},
      {"Debye length: T = 1e5 K, electron mass density 1e18 m^-3", "NEEDS_INPUT", "n", "-",
       "the words 'electron mass density' before 1e18 m^-3 name another quantity than n"},
      // An adjective of a thing names the thing as its noun does.
      {"Radial velocity semi-amplitude: stellar mass 1 Msun, planet mass 1 Mjup, orbital period 11.86 yr", "SOLVED",
       "M_star", "\"1 Msun\"", ""},
      {"Radial velocity semi-amplitude: stellar mass 1 Msun, planetary mass 1 Mjup, orbital period 11.86 yr", "SOLVED",
       "m_p", "\"1 Mjup\"", ""},
      {"Radial velocity semi-amplitude: planetary mass 1 Msun, stellar mass 1 Mjup, orbital period 11.86 yr", "SOLVED",
       "M_star", "\"1 Mjup\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A refused form holds only values whose words name their input: a word another quantity of the
// pack qualifies the same head by ("apparent" beside "absolute"), or another head ("diameter" for a
// radius), leaves the value out, and the doubt quotes the words.
TEST(ReaderWords, ARefusedFormHoldsNoValueWhoseWordsNameAnotherQuantity) {
  const Asked cases[] = {
      {"Luminosity from absolute bolometric magnitude: the apparent bolometric magnitude is 10", "NEEDS_INPUT",
       "M_bol", "-", "the words 'the apparent bolometric magnitude' before 10 name another quantity than M_bol"},
      {"Calendar date: the modified Julian date 51544.5", "NEEDS_INPUT", "jd", "-",
       "the words 'the modified Julian date' before 51544.5 name another quantity than jd"},
      {"Effective temperature: L = 1 Lsun, diameter 2 Rsun", "NEEDS_INPUT", "R", "-", ""},
      {"Stellar luminosity: T = 5772 K, diameter 2 Rsun", "NEEDS_INPUT", "R", "-", ""},
      {"What is the lookback time to a galaxy of magnitude 15 with H0 = 70 and Om = 0.3?", "NEEDS_INPUT", "z", "-",
       ""},
      // Before a symbol too: the words describe the value it names.
      {"Distance from the distance modulus: the apparent magnitude M = 5, m = 10", "NEEDS_INPUT", "M", "-",
       "the words 'the apparent magnitude' before M = 5 name another quantity than M"},
      {"Distance from the distance modulus: the absolute magnitude M = 5, m = 10", "SOLVED", "M", "5.0", ""},
      {"Calendar date: the Julian date 2451545.0", "SOLVED", "jd", "2451545.0", ""},
      {"Stellar luminosity: T = 5772 K, radius 2 Rsun", "SOLVED", "R", "\"2 Rsun\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// The asked phrase is the whole asking clause: every phrase of it after the head, the title's after its
// comma, a unit asked for and what the result is compared with, names the result or refuses it.
TEST(ReaderWords, TheAskedResultIsTheOneTheWholeAskingClauseNames) {
  const test::AskedTarget cases[] = {
      {"What is the hour angle of a star at rising: dec = 20 deg, lat = 45 deg?", "NEEDS_INPUT", "",
       "'hour angle of a star at rising' is none of the results this capability gives"},
      {"What is the hour angle of a star at setting: dec = 20 deg, lat = 45 deg?", "SOLVED", "H_set_h", ""},
      {"What is the delta-v of a Hohmann transfer for the second burn: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth?",
       "SOLVED", "dv2", ""},
      {"What is the delta-v of a Hohmann transfer for the first burn: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth?",
       "SOLVED", "dv1", ""},
      {"Hohmann transfer, second burn: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth", "SOLVED", "dv2", ""},
      {"Hohmann transfer, transfer time: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth", "SOLVED", "t_transfer", ""},
      {"Rising and setting, hour angle at rising: dec = 20 deg, lat = 45 deg", "NEEDS_INPUT", "",
       "'hour angle at rising' is none of the results"},
      {"Absolute magnitude, distance modulus: m = 10, d = 100 pc", "SOLVED", "mu", ""},
      // A result's note says what it is: the transfer time is half the transfer ellipse's period.
      {"What is the transfer time of the transfer ellipse: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth?", "SOLVED",
       "t_transfer", ""},
      // A phrase that runs into a value's name names that value, not the result.
      {"What is the Debye length of a plasma at an electron temperature of T = 1e4 K with n = 1e12 m^-3?", "SOLVED",
       "lambda_D", ""},
      {"What is the Debye length of a plasma at a temperature of T = 1e4 K with n = 1e12 m^-3?", "SOLVED", "lambda_D",
       ""},
      // The angular diameter is given in radians, its kind's own unit; the others in arcseconds and degrees.
      {"Angular size: D = 3474.8 km, d = 384400 km, in radians", "SOLVED", "theta", ""},
      {"Angular size: D = 3474.8 km, d = 384400 km, in degrees", "SOLVED", "theta_deg", ""},
      {"What is the angular size in radians of an object with D = 3474.8 km at d = 384400 km?", "SOLVED", "theta", ""},
      // The brightening is over the brighter star alone.
      {"Combined magnitude: m1 = 1.0, m2 = 2.0; how much brighter is it than the fainter star alone?", "NEEDS_INPUT", "",
       "is none of the results this capability gives"},
      {"Combined magnitude: m1 = 1.0, m2 = 2.0; how much brighter is it than the brighter star alone?", "SOLVED",
       "brightening", ""},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

// A word of the situation, species or dust tables keeps its role wherever it stands: before a thing
// word, in a hyphenated word, in a group joined by "and", capitalised. A species other than the one the
// inputs' meanings name, a thing in front of what is seen where there is no lens, and a planet's clouds
// speak of the quantity they change.
TEST(ReaderWords, SituationWordsAreReadAsSituationWordsFirst) {
  const Asked cases[] = {
      {"Helium plasma with B = 5 nT and n = 5 cm^-3: what is the Alfven speed?", "NEEDS_INPUT", "n", "-",
       "'Helium' speaks of another species than n, the proton number density"},
      {"A proton plasma with B = 5 nT and n = 5 cm^-3: what is the Alfven speed?", "SOLVED", "n", "\"5 cm^-3\"", ""},
      {"Electrons and Ions have n = 1e12 m^-3 and T = 1e4 K: what is the Debye length?", "NEEDS_INPUT", "n",
       "\"1e12 m^-3\"", "'Ions' speaks of another species than T, the electron temperature"},
      {"Dust-obscured galaxy with m = 20 and M = -20: what is its distance?", "NEEDS_INPUT", "m", "20.0",
       "'Dust-obscured' speaks of A, the interstellar extinction in magnitudes"},
      {"Behind the Coalsack Nebula lies a star with m = 12 and M = 2. What is its distance?", "NEEDS_INPUT", "M", "2.0",
       "'Behind the Coalsack Nebula' speaks of A, the interstellar extinction in magnitudes"},
      {"Equilibrium temperature of a planet with white clouds: T_star = 5772 K, R_star = 1 Rsun, a = 1 au",
       "NEEDS_INPUT", "a", "\"1 au\"", "'clouds' speaks of A, the Bond albedo"},
      {"Equilibrium temperature of a planet: T_star = 5772 K, R_star = 1 Rsun, a = 1 au, A = 0.3", "SOLVED", "A", "0.3",
       ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// "How long", "how far", "how fast", "how old", "how big", "how hot" and "how bright" ask for the result
// of the kind they name; a request verb that opens the question is the asking, and "to parsecs" after a
// value asks for the result in that unit.
TEST(ReaderWords, AskingWordsAskForTheResultOfTheirKind) {
  const test::AskedTarget cases[] = {
      {"M = 1 Mearth, r1 = 6678 km, r2 = 42164 km. How long does the transfer take?", "SOLVED", "t_days", ""},
      {"How far away is the Andromeda galaxy with a parallax p = 1 mas?", "SOLVED", "d_pc", ""},
      {"How hot is a star with L = 1 Lsun and R = 1 Rsun?", "SOLVED", "T", ""},
      {"How old is the universe at z = 3 with H0 = 70 and Om = 0.3?", "SOLVED", "age_Gyr", ""},
      {"How big is the Moon with theta = 0.5 deg at d = 384400 km?", "SOLVED", "D", ""},
      {"How bright is a star with L = 1 Lsun at d = 10 pc?", "SOLVED", "m_bol", ""},
      {"Convert d = 4.24 ly to parsecs.", "SOLVED", "d_pc", ""},
      {"Convert d = 4.24 ly to kilometres.", "SOLVED", "d_km", ""},
      {"Compute the Schwarzschild radius for M = 10 Msun.", "SOLVED", "rs", ""},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
  // The value a request verb opens with stays its own.
  expect_read({"Convert d = 4.24 ly to parsecs.", "SOLVED", "d", "\"4.24 ly\"", ""});
}

// The words that qualify a quantity in its meaning, its notes and the unit it is given in left out.
std::vector<std::string> qualifying_words_of(const std::string& meaning) {
  return zu::content_words(zu::quantity_of_meaning(zu::meaning_without_notes(meaning)).quantity);
}

// A word of another quantity's meaning that the quantity's meaning does not write, the capability's
// name does not, and that is a word of its own ("observed" of the observed magnitude for the absolute
// magnitude); the first of them.
std::string telling_word(const zu::Procedure& proc, const std::string& own, const std::string& other) {
  const std::vector<std::string> mine = zu::content_words(own), name = zu::content_words(proc.name);
  for (const std::string& w : qualifying_words_of(other)) {
    // (A thing word or its adjective is the map of things' to judge: "the field of view of the detector",
    // "the stellar luminosity".)
    if (w.size() < 4 || w.find('-') != std::string::npos || std::find(mine.begin(), mine.end(), w) != mine.end() ||
        zu::thing_word_of(w) || zu::noun_of_adjective(w) ||
        std::find(name.begin(), name.end(), w) != name.end() || zu::is_fixed_word(zu::question_tokens(w)[0]))
      continue;
    if (std::any_of(proc.inputs.begin(), proc.inputs.end(), [&](const zu::InputSpec& in) { return zu::normalize_word(in.symbol) == w; }))
      continue;
    return w;
  }
  return {};
}

// Every input and result of the pack named by its head with one word of another input's or result's
// meaning: stated so, a value is never read as the input; asked so, before the object, after it and in
// the title, the reading is refused or answers a result whose meaning writes that word.
// The one quantity of its kind in a capability whose values are all its subject's is named by its
// head alone: no other quantity may be meant.
TEST(ReaderWords, TheHeadAloneNamesTheOneQuantityOfItsKind) {
  const Asked cases[] = {
      {"Scale height: temperature 288 K, mean molar mass 28.97 g/mol, surface gravity 9.81 m/s^2", "SOLVED", "T",
       "\"288 K\"", ""},
      {"Debye length: temperature 1e5 K, density 1e18 m^-3", "SOLVED", "T", "\"1e5 K\"", ""},
      // Where another thing holds values, the head may be its quantity.
      {"Escape delta-v: M = 1 Mearth, radius 6378 km", "NEEDS_INPUT", "r", "-", "does not say which radius"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A verb form of a word of the capability's texts is that word ("departing" for "departure"); one of
// a word they do not write is not read, and is named.
TEST(ReaderWords, AVerbFormOfTheCapabilitysWordIsThatWord) {
  const Asked cases[] = {
      {"Escape delta-v: departing a circular orbit of r = 6678 km around M = 1 Mearth", "SOLVED", "r",
       "\"6678 km\"", ""},
      {"Escape delta-v: the burn departing a circular orbit of r = 6678 km around M = 1 Mearth", "SOLVED", "M",
       "\"1 Mearth\"", ""},
      {"Escape delta-v: landing on a circular orbit of r = 6678 km around M = 1 Mearth", "NEEDS_INPUT", "r",
       "\"6678 km\"", "'landing' is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Every documented question of a capability whose inputs the things table gives all to its subject,
// with the one input of its kind named by its meaning's head after the other values ("..., temperature
// 288 K"), reads the same.
TEST(ReaderWordsSweep, TheHeadAloneNamesTheOneQuantityOfItsKind) {
  const zu::ModelPack& pack = astronomy_model();
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const zu::Procedure& proc = *f.proc;
    const auto row = std::find_if(test::capability_things_table().begin(), test::capability_things_table().end(),
                                  [&](const test::ThingsRow& r) { return proc.key == r.key; });
    // (A word right after the title may continue it: the value is written after another.)
    if (row == test::capability_things_table().end() || f.assignments.size() < 2 ||
        std::any_of(row->inputs.begin(), row->inputs.end(),
                    [&](const auto& in) { return std::string(in.second) != row->subject; }))
      continue;
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const zu::InputSpec& in = *f.assignments[k].input;
      const zu::QuantityKind* kind = pack.kinds.find(in.kind);
      const std::optional<std::string> head = zu::quantity_head(in.meaning);
      if (kind == nullptr || zu::is_dimensionless(kind->dim) || !head) continue;
      const auto same_kind = [&](const auto& q) { return q.kind == in.kind; };
      if (std::count_if(proc.inputs.begin(), proc.inputs.end(), same_kind) != 1 ||
          std::any_of(proc.outputs.begin(), proc.outputs.end(), same_kind))
        continue;
      std::string q = f.title;
      for (size_t j = 0; j < f.assignments.size(); ++j)
        if (j != k) q += (q == f.title ? " " : ", ") + f.assignments[j].name + " = " + f.assignments[j].value;
      q += (q == f.title ? " " : ", ") + *head + " " + f.assignments[k].value;
      test::expect_same_values(f, q, test::documented_si(f));
    }
  }
}

TEST(ReaderWordsSweep, AHeadWithAnotherQuantitysWordIsRefusedOrThatQuantity) {
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const zu::Procedure& proc = *f.proc;
    std::string subject = "the object";
    for (const test::ThingsRow& row : test::capability_things_table())
      if (proc.key == row.key) subject = row.subject;
    const std::string values = test::values_text(f);
    std::vector<std::string> meanings;
    for (const zu::InputSpec& in : proc.inputs)
      if (in.type != "choice") meanings.push_back(in.meaning);
    for (const zu::OutputSpec& out : proc.outputs) meanings.push_back(out.meaning);
    // Stated by words: "<word> <head> <value>" for an input the question states.
    for (const test::Assignment& a : f.assignments) {
      const std::optional<std::string> head = zu::quantity_head(a.input->meaning);
      if (!head || !test::takes_numbers(*a.input)) continue;
      for (const std::string& other : meanings) {
        const std::string w = telling_word(proc, a.input->meaning, other);
        if (w.empty() || other == a.input->meaning) continue;
        std::string q = f.title;
        for (const test::Assignment& b : f.assignments)
          q += (&b == &f.assignments.front() ? " " : ", ") + (&b == &a ? w + " " + *head + " " + b.value : b.name + " = " + b.value);
        auto read = zu::json_read(test::answered(q));
        ASSERT_TRUE(read.ok()) << q;
        const zu::JsonValue* got = read.value().find("inputs")->find(a.input->symbol);
        EXPECT_TRUE(got == nullptr || zu::json_write(*got).find(a.value.substr(0, a.value.find(' '))) == std::string::npos)
            << q << ": read as " << a.input->symbol;
      }
    }
    // Asked: before the object, after it, and in the title after a comma.
    for (const zu::OutputSpec& out : proc.outputs) {
      const std::optional<std::string> head = zu::quantity_head(out.meaning);
      if (!head) continue;
      for (const std::string& other : meanings) {
        const std::string w = telling_word(proc, out.meaning, other);
        if (w.empty() || other == out.meaning) continue;
        const std::string title = f.title.substr(0, f.title.size() - 1);
        for (const std::string& q : {"What is the " + w + " " + *head + " of " + subject + " for " + values + "?",
                                     "What is the " + *head + " of " + subject + " at " + w + " for " + values + "?",
                                     title + ", " + w + " " + *head + ": " + values}) {
          auto read = zu::json_read(test::answered(q));
          ASSERT_TRUE(read.ok()) << q;
          const zu::JsonValue& r = read.value();
          // (Another capability may read the words as its own: "the julian hour" of a calendar date.)
          if (r.find("outcome")->as_string() != "SOLVED" || r.find("capability")->as_string() != proc.key) continue;
          const std::string target = r.find("target")->is_null() ? "" : r.find("target")->as_string();
          const auto named = std::find_if(proc.outputs.begin(), proc.outputs.end(),
                                          [&](const zu::OutputSpec& o) { return o.symbol == target; });
          ASSERT_NE(named, proc.outputs.end()) << q;
          const std::vector<std::string> words = zu::content_words(named->meaning + " " + named->symbol);
          EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << q << ": answered with " << target;
        }
      }
    }
  }
}

}  // namespace
}  // namespace astronomy
