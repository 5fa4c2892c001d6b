// A value goes to the thing that holds it, and names and places say what each thing is: a value said of
// what moves on an orbit is no value of the central body, an observer elsewhere sees no sky the formula
// assumes, a destination is one however it is written, a name says its sort from the public lists, and a
// result is asked by every word that tells it from another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/ask_read.h"
#include "ask/ask_search.h"
#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// The questions of the issue, as their words say.
TEST(ReaderHolders, EachQuestionReadsAsItsWordsSay) {
  const Asked cases[] = {
      // The central body's value said of what moves about it is refused, naming the thing; the rest stays.
      {"Departure burn: a satellite orbiting at r = 7000 km with a mass of M = 1000 kg", "NEEDS_INPUT", "M", "-",
       "M = 1000 kg is said of 'a satellite', which moves about the central body, and M is the mass of the central "
       "body"},
      {"Departure burn: a satellite orbiting at r = 7000 km with a mass of M = 1000 kg", "NEEDS_INPUT", "r",
       "\"7000 km\"", ""},
      {"Apsis speeds of a satellite with M = 1000 kg: rp = 6678 km, ra = 42164 km. What is the speed at periapsis?",
       "NEEDS_INPUT", "rp", "\"6678 km\"", "M = 1000 kg is said of 'a satellite'"},
      {"Apsis speeds of a moon with M = 7.3e22 kg: rp = 363000 km, ra = 405000 km", "NEEDS_INPUT", "M", "-",
       "is said of 'a moon', which moves about the central body"},
      {"Apsis speeds of a planet with M = 6e24 kg: rp = 0.983 au, ra = 1.017 au", "NEEDS_INPUT", "M", "-",
       "is said of 'a planet', which moves about the central body"},
      {"Time of flight of a comet with M = 1e14 kg: a = 3 au, e = 0.5, nu1 = 0 deg, nu2 = 90 deg", "NEEDS_INPUT",
       "a", "\"3 au\"", "M = 1e14 kg is said of 'a comet'"},
      {"Time of flight of Halley's comet, which has M = 2.2e14 kg: a = 17.8 au, e = 0.967, nu1 = 0 deg, nu2 = 90 "
       "deg",
       "NEEDS_INPUT", "M", "-", "is said of 'Halley's comet'"},
      {"Kepler's equation for an asteroid with M = 1e15 kg: a = 2.5 au, e = 0.1, t = 100 d", "NEEDS_INPUT", "t",
       "\"100 d\"", "M = 1e15 kg is said of 'an asteroid'"},
      {"Hohmann transfer of a satellite with M = 1000 kg: r1 = 6678 km, r2 = 42164 km", "NEEDS_INPUT", "M", "-",
       "is said of 'a satellite'"},
      {"Orbit from state of a probe with M = 500 kg: r = 7000 km, v = 7.5 km/s", "NEEDS_INPUT", "v", "\"7.5 km/s\"",
       "M = 500 kg is said of 'a probe'"},
      {"The Moon, with mass M = 7.35e22 kg, is at r = 384400 km from the Earth moving at v = 1.022 km/s. What are its "
       "orbital elements?",
       "NEEDS_INPUT", "M", "-", "the words 'The Moon, with mass' before M = 7.35e22 kg"},
      {"The Moon, with mass M = 7.35e22 kg, is at r = 384400 km from the Earth moving at v = 1.022 km/s. What are its "
       "orbital elements?",
       "NEEDS_INPUT", "r", "\"384400 km\"", ""},
      // The central body keeps its value, wherever the question says it is the centre.
      {"A satellite is at r = 7000 km from the Earth moving at v = 7.5 km/s; the Earth has M = 5.972e24 kg. What is "
       "the semi-major axis?",
       "SOLVED", "M", "\"5.972e24 kg\"", ""},
      {"A probe is at r = 4000 km from Mars moving at v = 3 km/s; Mars has M = 6.42e23 kg. What is the eccentricity?",
       "SOLVED", "r", "\"4000 km\"", ""},
      {"A moon has M = 7.35e22 kg; a probe orbits at r = 2000 km. What is the departure delta-v?", "SOLVED", "M",
       "\"7.35e22 kg\"", ""},
      {"The Moon has M = 7.35e22 kg. What is the departure delta-v from r = 2000 km?", "SOLVED", "M",
       "\"7.35e22 kg\"", ""},
      {"Apsis speeds of an orbit with M = 1 Msun: rp = 0.983 au, ra = 1.017 au. What is the speed at periapsis?",
       "SOLVED", "M", "\"1 Msun\"", ""},
      {"What is the speed at periapsis around a planet with M = 6e24 kg for rp = 6678 km and ra = 42164 km?", "SOLVED",
       "M", "\"6e24 kg\"", ""},
      {"Departure burn: the Earth has M = 1 Mearth, r = 6678 km", "SOLVED", "M", "\"1 Mearth\"", ""},
      {"Time of flight of a planet orbiting a star of M = 2e30 kg: a = 1 au, e = 0.1, nu1 = 0 deg, nu2 = 90 deg",
       "SOLVED", "M", "\"2e30 kg\"", ""},
      {"Hohmann transfer around Ceres with M = 9.38e20 kg: r1 = 500 km, r2 = 1000 km. What is the total delta-v?",
       "SOLVED", "M", "\"9.38e20 kg\"", ""},
      {"What is the total delta-v of the Hohmann transfer from r1 = 500 km to r2 = 1000 km around Ceres with M = "
       "9.38e20 kg?",
       "SOLVED", "M", "\"9.38e20 kg\"", ""},
      // A destination however written: refused where it contradicts a default, read where it changes nothing.
      {"Departure burn for a Mars mission: M = 1 Mearth, r = 6678 km", "NEEDS_INPUT", "r", "\"6678 km\"",
       "'a Mars mission' goes on past the escape: write v_inf, the hyperbolic excess speed, for the way to Mars"},
      {"Departure burn of a Mars probe: M = 1 Mearth, r = 6678 km", "NEEDS_INPUT", "M", "\"1 Mearth\"",
       "for the way to Mars"},
      {"Departure burn of a Venus probe from a parking orbit: M = 1 Mearth, r = 6678 km", "NEEDS_INPUT", "r",
       "\"6678 km\"", "for the way to Venus"},
      {"Departure burn of a probe bound for Mars: M = 1 Mearth, r = 6678 km", "NEEDS_INPUT", "r", "\"6678 km\"",
       "'bound for Mars' goes on past the escape"},
      {"What is the speed at periapsis of a probe bound for Mars with rp = 6678 km, ra = 42164 km and M = 1 Mearth?",
       "SOLVED", "rp", "\"6678 km\"", ""},
      {"What are the apsis speeds of a probe bound for Mars with rp = 6678 km, ra = 42164 km and M = 1 Mearth?",
       "SOLVED", "M", "\"1 Mearth\"", ""},
      {"What is the speed at periapsis of a spacecraft heading to Jupiter with rp = 6678 km, ra = 42164 km and M = 1 "
       "Mearth?",
       "SOLVED", "rp", "\"6678 km\"", ""},
      {"Plane change for a satellite going to geostationary orbit: v1 = 3 km/s, v2 = 4 km/s, di = 30 deg", "SOLVED",
       "di", "\"30 deg\"", ""},
      // Names say their sort: the catalogues' designations and the IAU's names are stars.
      {"What is the lookback time to Wolf 359 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'Wolf 359', and this capability speaks of the universe"},
      {"What is the lookback time to Gliese 581 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'Gliese 581', and this capability speaks of the universe"},
      {"What is the lookback time to HD 209458 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'HD 209458', and this capability speaks of the universe"},
      {"What is the lookback time to TRAPPIST-1 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'TRAPPIST-1', and this capability speaks of the universe"},
      {"What is the lookback time to Ross 128 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'Ross 128', and this capability speaks of the universe"},
      {"What is the lookback time to Lalande 21185 with z = 0.5, H0 = 70, Om = 0.3?", "NEEDS_INPUT", "z", "0.5",
       "the question asks about 'Lalande 21185', and this capability speaks of the universe"},
      {"Lookback time to Alcyone: z = 0.1, H0 = 70, Om = 0.3", "NEEDS_INPUT", "z", "0.1",
       "the question asks about 'Alcyone'"},
      {"What is the lookback time to M87 with z = 0.5, H0 = 70, Om = 0.3?", "SOLVED", "z", "0.5", ""},
      // A multiple star and a word for a pair are the two stars.
      {"What is the total mass of the binary Sirius with P = 50.1 yr, a1 = 6.4 au and a2 = 13.4 au?", "SOLVED", "a2",
       "\"13.4 au\"", ""},
      {"Binary star masses of Alpha Centauri: P = 79.9 yr, a1 = 10.6 au, a2 = 12.8 au", "SOLVED", "P", "\"79.9 yr\"",
       ""},
      {"Binary star masses of 61 Cygni: P = 678 yr, a1 = 40 au, a2 = 44 au", "SOLVED", "a1", "\"40 au\"", ""},
      {"What is the combined magnitude of a double star with m1 = 2.0 and m2 = 3.0?", "SOLVED", "m2", "3.0", ""},
      {"What is the luminosity of a double star with R = 1.7 Rsun and T = 9900 K?", "NEEDS_INPUT", "R",
       "\"1.7 Rsun\"", "the question asks about 'a double star'"},
      // A result asked by its head word and every word that tells it from another.
      {"Light gathering: D1 = 200 mm, D2 = 7 mm. What is the limiting magnitude?", "NEEDS_INPUT", "D1", "\"200 mm\"",
       "the question does not name a result this capability gives"},
      {"What is the light-gathering limiting magnitude for D1 = 200 mm and D2 = 7 mm?", "NEEDS_INPUT", "D2",
       "\"7 mm\"", "the question does not name a result this capability gives"},
      {"Light gathering: D1 = 200 mm, D2 = 7 mm. What is the gain in limiting magnitude?", "SOLVED", "D1",
       "\"200 mm\"", ""},
      {"Rising and setting: dec = 20 deg, lat = 45 deg. What is the time?", "NEEDS_INPUT", "dec", "\"20 deg\"",
       "the question names the results H_set_h, the hour angle at setting, and time_up_sidereal_h, the time above "
       "the horizon, alike: say which one it asks for"},
      {"Rising and setting: dec = 20 deg, lat = 45 deg. What is the time above the horizon?", "SOLVED", "lat",
       "\"45 deg\"", ""},
      {"Equilibrium temperature of a bright planet: T_star = 5772 K, R_star = 1 Rsun, a = 1 au", "NEEDS_INPUT", "a",
       "\"1 au\"", "'bright' speaks of A, the Bond albedo, which the question leaves at its default: write A = ..."},
      {"Equilibrium temperature of a bright planet: T_star = 5772 K, R_star = 1 Rsun, a = 1 au, A = 0.3", "SOLVED",
       "A", "0.3", ""},
      {"What is the change in the delta-v of the burn for v1 = 3 km/s, v2 = 4 km/s, di = 90 deg?", "NEEDS_INPUT",
       "di", "\"90 deg\"", "'change' is said in another sense than this capability's 'plane change'"},
      {"Plane change: v1 = 3 km/s, v2 = 4 km/s, di = 90 deg. What is the delta-v?", "SOLVED", "v1", "\"3 km/s\"", ""},
      // The masses of the two stars are each star's, never their total.
      {"What are the masses of the two stars of a binary with P = 50.1 yr, a1 = 6.4 au and a2 = 13.4 au?", "SOLVED",
       "P", "\"50.1 yr\"", ""},
      // An observer elsewhere, wherever the formula assumes the Earth; a place on the Earth reads.
      {"Distance from parallax as seen from Mars: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Mars' places the observer on another body than the Earth, and p, the annual parallax, is "
       "measured across the Earth's orbit"},
      {"Distance from parallax as seen from Jupiter: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Jupiter' places the observer"},
      {"Distance from parallax as seen from Saturn: p = 0.5 arcsec", "NEEDS_INPUT", "p", "\"0.5 arcsec\"",
       "'as seen from Saturn' places the observer"},
      {"What is the culmination altitude of Canopus for an observer at the South Pole with dec = -52.7 deg and lat = "
       "-90 deg?",
       "SOLVED", "dec", "\"-52.7 deg\"", ""},
      {"What is the culmination altitude of Canopus for an observer at the South Pole with dec = -52.7 deg and lat = "
       "90 deg?",
       "NEEDS_INPUT", "lat", "\"90 deg\"", "'at the South Pole' says lat = -90 deg"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A pronoun before a body's value, where two things named before it may each hold the value, and a
// "whose" clause of another thing than the one asked about, give the value to neither for sure: refused,
// the other values kept. One thing that may hold it, or the thing asked about by name, keeps it.
TEST(ReaderHolders, APronounOrWhoseClauseOfTwoThingsGivesTheValueToNeither) {
  const Asked cases[] = {
      {"A star hosts a planet. Its radius is R = 1 Rjup and T = 5772 K. What is the luminosity of the star?",
       "NEEDS_INPUT", "R", "-", ""},
      {"A star hosts a planet. Its radius is R = 1 Rjup and T = 5772 K. What is the luminosity of the star?",
       "NEEDS_INPUT", "T", "\"5772 K\"", ""},
      {"A planet orbits a star. Its radius is R = 1 Rjup and T = 5772 K. What is the luminosity of the star?",
       "NEEDS_INPUT", "R", "-", ""},
      {"The Earth orbits the Sun; it has M = 5.972e24 kg. What is the Hohmann transfer delta-v from r1 = 1 au to "
       "r2 = 1.524 au?",
       "NEEDS_INPUT", "M", "-", "'it' before M = 5.972e24 kg may stand for 'Earth' or 'Sun', and either may hold M"},
      {"The Earth orbits the Sun; it has M = 5.972e24 kg. What is the Hohmann transfer delta-v from r1 = 1 au to "
       "r2 = 1.524 au?",
       "NEEDS_INPUT", "r2", "\"1.524 au\"", ""},
      {"The Moon orbits the Earth; its mass is M = 7.35e22 kg. What is the Hohmann transfer delta-v from r1 = "
       "7000 km to r2 = 42164 km?",
       "NEEDS_INPUT", "M", "-", "may stand for 'Moon' or 'Earth'"},
      {"A probe orbits Mars. Its mass is M = 1000 kg and r = 4000 km. What is the departure delta-v?", "NEEDS_INPUT",
       "r", "\"4000 km\"", "'Its' before M = 1000 kg may stand for 'A probe' or 'Mars'"},
      {"A satellite orbits Mars. It has M = 1000 kg and r = 4000 km. What is the departure delta-v?", "NEEDS_INPUT",
       "M", "-", "may stand for 'A satellite' or 'Mars'"},
      {"Sirius B orbits Sirius A, whose mass is M = 2.06 Msun. What is its Schwarzschild radius?", "NEEDS_INPUT",
       "M", "-", "M = 2.06 Msun"},
      {"Proxima Centauri is a companion of Alpha Centauri, whose parallax is p = 747 mas. How far away is it?",
       "NEEDS_INPUT", "p", "-", "p = 747 mas"},
      // A pronoun asks of a thing the capability does not speak of: the values stay with their holders.
      {"A planet with T = 300 K orbits a star of R = 0.5 Rsun. What is its luminosity?", "NEEDS_INPUT", "T", "-",
       "'A planet with' before T = 300 K"},
      {"A planet with T = 300 K orbits a star of R = 0.5 Rsun. What is its luminosity?", "NEEDS_INPUT", "R",
       "\"0.5 Rsun\"", ""},
      // One thing that may hold the value, the thing said again, or the thing asked about by name.
      {"Vega is a star. Its radius is R = 2.8 Rsun and T = 9600 K. What is its luminosity?", "SOLVED", "R",
       "\"2.8 Rsun\"", ""},
      {"A star has L = 1 Lsun. Its radius is R = 1 Rsun. What is its effective temperature?", "SOLVED", "R",
       "\"1 Rsun\"", ""},
      {"Sirius B orbits Sirius A, whose mass is M = 2.06 Msun. What is the Schwarzschild radius of Sirius A?",
       "SOLVED", "M", "\"2.06 Msun\"", ""},
      {"A satellite orbits the Earth, whose mass is M = 5.972e24 kg. What is the departure delta-v from r = 7000 "
       "km?",
       "SOLVED", "M", "\"5.972e24 kg\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// The form's values but the one of the input named, as its question writes them, and that one.
std::string values_but(const test::SolvedForm& f, const char* symbol) {
  std::string values;
  for (const test::Assignment& a : f.assignments)
    if (a.input->symbol != symbol) values += (values.empty() ? "" : ", ") + a.name + " = " + a.value;
  return values;
}

std::string assignment_of(const test::SolvedForm& f, const char* symbol) {
  for (const test::Assignment& a : f.assignments)
    if (a.input->symbol == symbol) return a.name + " = " + a.value;
  return "";
}

// Whether every value of the form but the one left out is in the reading's form.
bool keeps_values(const test::SolvedForm& f, const test::Reading& r, const char* left_out) {
  const zu::JsonValue* inputs = r.answer.find("inputs");
  return std::all_of(f.assignments.begin(), f.assignments.end(), [&](const test::Assignment& a) {
    return (left_out != nullptr && a.input->symbol == left_out) ||
           (inputs != nullptr && inputs->find(a.input->symbol) != nullptr);
  });
}

// Every capability of what moves about a central body, its central body's value said of each thing that
// moves (a satellite, a probe, a spacecraft, a rocket, a comet, an asteroid, a moon, a planet said to orbit,
// a name asked about, a moon's name beside a planet), in its title or in a sentence of its own: refused,
// naming the thing, the other values kept. Said of the centre ("around a planet with", "an orbit with", "the
// Earth has", a moon a probe moves about), or going on with a list of the question's values, it stays.
TEST(ReaderHoldersSweep, TheCentralBodysValueSaidOfWhatMovesIsRefused) {
  size_t refused = 0, kept = 0;
  const char* const kMovers[] = {"a satellite", "a probe", "a spacecraft", "a rocket", "a comet", "an asteroid", "a moon"};
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const char* central = test::central_input(*f.proc);
    if (central == nullptr) continue;
    const std::string title = f.title.substr(0, f.title.size() - 1);
    const std::string given = assignment_of(f, central), others = values_but(f, central);
    const bool orbit = std::string_view(central) == "M";
    std::vector<std::pair<std::string, std::string>> questions;  // the question, the thing it names
    for (const char* mover : orbit ? std::vector<const char*>(std::begin(kMovers), std::end(kMovers))
                                   : std::vector<const char*>{"a planet", "an exoplanet"}) {
      questions.push_back({title + " of " + mover + " with " + given + ": " + others, mover});
      if (orbit) {
        std::string subject = mover;
        subject[0] = char(std::toupper(static_cast<unsigned char>(subject[0])));
        questions.push_back({f.title + " " + others + ". " + subject + " has " + given + ".", subject});
        // (A pronoun after a link may stand for either thing: it names both.)
        questions.push_back({f.title + " " + others + ". " + subject + " orbits Jupiter. Its mass is " + given + ".", subject});
        questions.push_back({f.title + " " + others + ". " + subject + " orbits Jupiter; it has " + given + ".", subject});
      }
    }
    if (orbit) questions.push_back({f.title + " " + others + ". Near the Earth, the Moon has " + given + ".", "Moon"});
    questions.push_back({title + " of NGC 4993 with " + given + ": " + others, "NGC 4993"});
    questions.push_back({f.title + " " + others + ". A planet orbiting the Sun has " + given + ".", "A planet"});
    for (const auto& [q, mover] : questions) {
      const test::Reading r = test::read(q, central);
      const std::string message = message_of(r);
      EXPECT_EQ(r.outcome, "NEEDS_INPUT") << q;
      EXPECT_EQ(r.input, nullptr) << q << ": " << message;
      // (Its own rule, or the map of things where the thing may be no central body, quotes the thing.)
      EXPECT_TRUE(message.find(given + " is said of '" + mover + "', which moves about the central body") !=
                      std::string::npos ||
                  message.find("the words '" + mover) != std::string::npos ||
                  message.find("may stand for '" + mover + "' or 'Jupiter'") != std::string::npos)
          << q << ": " << message;
      EXPECT_TRUE(keeps_values(f, r, central)) << q << ": " << message;
      ++refused;
    }
    std::vector<std::string> keeping = {
        f.title + " " + others + ", around " + (orbit ? "a planet" : "a star") + " with " + given,
        f.title + " " + others + ". The " + (orbit ? "Earth" : "star") + " has " + given + ".",
        title + " of " + (orbit ? "a satellite" : "a planet") + " with " + others + " and " + given,
        title + " of " + (orbit ? "an orbit" : "the orbit") + " with " + given + ": " + others};
    // (A moon by word or by name, where a craft moves about it, is the centre.)
    if (orbit)
      for (const char* moon : {"A moon", "The Moon", "Io"})
        keeping.push_back(f.title + " " + others + " for a probe. " + moon + " has " + given + ".");
    for (const std::string& q : keeping) {
      const test::Reading r = test::read(q, central);
      const std::string message = message_of(r);
      EXPECT_NE(r.input, nullptr) << q << ": " << message;
      EXPECT_EQ(message.find("moves about the central body"), std::string::npos) << q << ": " << message;
      ++kept;
    }
  }
  EXPECT_GT(refused, 50u);
  EXPECT_GT(kept, 20u);
}

// Every capability of what moves about a central body, a distance stated "from" a body in one clause and
// the body's mass in another: the body is the centre and keeps M. Said of the probe, M stays refused.
TEST(ReaderHoldersSweep, ABodyADistanceIsFromIsTheCentre) {
  size_t kept = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const char* central = test::central_input(*f.proc);
    if (central == nullptr || std::string_view(central) != "M") continue;
    const auto length = std::find_if(f.assignments.begin(), f.assignments.end(),
                                     [](const test::Assignment& a) { return a.input->kind == "length"; });
    if (length == f.assignments.end()) continue;
    std::string rest;
    for (const test::Assignment& a : f.assignments)
      if (&a != &*length && a.input->symbol != "M") rest += (rest.empty() ? " with " : ", ") + a.name + " = " + a.value;
    const std::string at = f.title + " A probe is at " + length->name + " = " + length->value + " from Jupiter" + rest;
    const std::string q = at + "; Jupiter has " + assignment_of(f, "M") + ".";
    const test::Reading r = test::read(q, "M");
    EXPECT_NE(r.input, nullptr) << q << ": " << message_of(r);
    const test::Reading own = test::read(at + "; the probe has " + assignment_of(f, "M") + ".", "M");
    EXPECT_EQ(own.input, nullptr) << at << ": " << message_of(own);
    ++kept;
  }
  EXPECT_GT(kept, 4u);
}

// The capabilities of two stars or objects as one, and of two telescopes. Written by hand from the texts.
const char* const kTwoStars[] = {"angular_separation", "binary_star_masses", "combined_magnitude",
                                 "flux_ratio_from_magnitudes", "position_angle"};

// A well-known multiple star, and a word for a pair ("a double star", "a binary star", "the binary Sirius"),
// are the two stars where a capability speaks of two stars or objects; where it speaks of one star, a
// multiple star is that star and a word for a pair is refused; two telescopes are no pair of stars, and a
// single star's name is no pair.
TEST(ReaderHoldersSweep, AMultipleStarAndAWordForAPairAreTheTwoStars) {
  const zu::ModelPack& pack = astronomy_model();
  const auto index = zu::ask_index_for_model(pack);
  const char* const kPairs[] = {"a double star", "a binary star", "the binary Sirius", "Sirius", "Alpha Centauri",
                                "61 Cygni", "Albireo", "Mizar", "Castor"};
  size_t pairs = 0, single = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const bool two = std::find(std::begin(kTwoStars), std::end(kTwoStars), f.proc->key) != std::end(kTwoStars);
    const bool star = f.proc->key == "stellar_luminosity" || f.proc->key == "effective_temperature";
    const bool telescopes = f.proc->key == "light_gathering_power";
    if (!two && !star && !telescopes) continue;
    const std::string result = test::primary_result_words(*f.proc), values = test::values_text(f);
    const auto by_sort = [](const zu::CandidateReading& r) {
      return std::any_of(r.doubts.begin(), r.doubts.end(), [](const std::string& d) {
        return d.starts_with("the question asks about '") && d.find("', and this capability speaks of") != std::string::npos;
      });
    };
    for (const char* pair : kPairs) {
      const std::string q = "What is the " + result + " of " + pair + " with " + values + "?";
      const bool refused = by_sort(zu::read_procedure_candidate(pack, *index, *f.proc, zu::question_tokens(q)));
      // (Where it speaks of one star, a word for a pair is two of them.)
      EXPECT_EQ(refused, telescopes || (star && std::string_view(pair).starts_with("a "))) << q;
      ++(two ? pairs : single);
    }
    if (!two) continue;
    const std::string q = "What is the " + result + " of Vega with " + values + "?";
    EXPECT_TRUE(by_sort(zu::read_procedure_candidate(pack, *index, *f.proc, zu::question_tokens(q)))) << q;
  }
  EXPECT_GT(pairs, 20u);
  EXPECT_GT(single, 5u);
}

// The results the asking words name, in every capability that has several of one kind or of each of two
// things: a head alone among several of its kind is refused naming two of them, a plural head of two things
// asks for the first thing's result and never the total. Written by hand from the meanings.
TEST(ReaderHolders, AResultIsAskedByEveryWordThatTellsItApart) {
  const test::AskedTarget cases[] = {
      {"Rising and setting: dec = 20 deg, lat = 45 deg. What is the time?", "NEEDS_INPUT", "", "alike"},
      {"Time of flight: M = 1 Msun, a = 1 au, e = 0.1, nu1 = 0 deg, nu2 = 90 deg. What is the time?", "NEEDS_INPUT",
       "", "the question names the results dt, the time of flight, and P, the orbital period, alike"},
      {"Time of flight: M = 1 Msun, a = 1 au, e = 0.1, nu1 = 0 deg, nu2 = 90 deg. What is the time of flight?",
       "SOLVED", "dt", ""},
      {"Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth. What is the transfer time?", "SOLVED", "", ""},
      {"What are the masses of the two stars of a binary with P = 50.1 yr, a1 = 6.4 au and a2 = 13.4 au?", "SOLVED",
       "M1_Msun", ""},
      {"Binary star masses: P = 50.1 yr, a1 = 6.4 au, a2 = 13.4 au. What are the masses of both stars?", "SOLVED",
       "M1_Msun", ""},
      {"Binary star masses: P = 50.1 yr, a1 = 6.4 au, a2 = 13.4 au. What is the mass of star 2?", "SOLVED", "M2_Msun",
       ""},
      {"Binary star masses: P = 50.1 yr, a1 = 6.4 au, a2 = 13.4 au. What is the total mass?", "SOLVED",
       "M_total_Msun", ""},
      {"Light gathering: D1 = 200 mm, D2 = 7 mm. What is the light-gathering power?", "SOLVED", "area_ratio", ""},
      {"What is the semi-major axis of the transfer ellipse for r1 = 6678 km, r2 = 42164 km, M = 1 Mearth?", "SOLVED",
       "a_transfer", ""},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
