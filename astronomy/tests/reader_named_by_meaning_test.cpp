// A value written without its symbol is given to an input by the words around it, wherever exactly one input
// of its kind fits them: a value said of a thing ("a 1000 kg probe", "a 10 mm eyepiece") is that thing's one
// quantity of its kind. Where two inputs fit the words alike, or people name the thing by two quantities of
// that kind ("a 300 km orbit": its radius or its height), the value is refused, naming them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// A question and its answer's value (the primary result, in SI units), worked out in CPython from the
// formula and the model's constants.
struct SolvedByMeaning {
  const char* question;
  double value;
};

void expect_solved(const SolvedByMeaning& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << a.find("message")->as_string();
  const double got = std::stod(a.find("answer")->find("value")->number_text());
  EXPECT_NEAR(got, c.value, 1e-9 * std::fabs(c.value)) << c.question;
}

TEST(ReaderNamedByMeaning, AValueSaidOfAThingIsItsOneQuantityOfThatKind) {
  const Asked cases[] = {
      {"What is the Schwarzschild radius of a 1000 kg probe?", "SOLVED", "M", "\"1000 kg\"", ""},
      {"What is the Schwarzschild radius of a 10 Msun black hole?", "SOLVED", "M", "\"10 Msun\"", ""},
      {"What is the gyroradius of a proton moving at 500 km/s perpendicular to a 10 nT magnetic field?", "SOLVED",
       "B", "\"10 nT\"", ""},
      {"A 1 Mjup planet orbits a 1 Msun star with P = 4 d. What radial-velocity semi-amplitude does it cause?",
       "SOLVED", "M_star", "\"1 Msun\"", ""},
      {"A 1 Mjup planet orbits a 1 Msun star with P = 4 d. What radial-velocity semi-amplitude does it cause?",
       "SOLVED", "m_p", "\"1 Mjup\"", ""},
      {"What is the transit depth of a 2 Rearth planet that transits a 0.5 Rsun star?", "SOLVED", "Rp",
       "\"2 Rearth\"", ""},
      {"What is the luminosity of a 2 Rsun star at 6000 K?", "SOLVED", "R", "\"2 Rsun\"", ""},
      {"Telescope magnification: f_obj = 1200 mm, D = 200 mm, a 25 mm eyepiece", "SOLVED", "f_eye", "\"25 mm\"",
       ""},
      // The one open length of the telescope, its wavelength said: the aperture.
      {"What is the diffraction limit of a 100 mm telescope at a wavelength of 500 nm, in arcseconds?", "SOLVED", "D",
       "\"100 mm\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // rs = 2 G M / c^2; r_L = m_p v / (e B); theta = asin(j11 lam / (pi D)) in arcseconds;
  // K = (2 pi G / P)^(1/3) m_p / (M_star + m_p)^(2/3) for an orbit seen edge-on.
  const SolvedByMeaning solved[] = {
      {"What is the Schwarzschild radius of a 1000 kg probe?", 1.4852320538237329e-24},
      {"What is the Schwarzschild radius of a 10 Msun black hole?", 29532.5007610025},
      {"What is the gyroradius of a proton moving at 500 km/s perpendicular to a 10 nT magnetic field?",
       521984.24644794816},
      {"What is the diffraction limit of a 100 mm telescope at a wavelength of 500 nm, in arcseconds?",
       1.2578748690375132},
      {"A 0.5 Mjup planet orbits a 0.9 Msun star with a period of 3.5 d. What radial-velocity semi-amplitude does it "
       "cause in the star?",
       71.77560651918157},
  };
  for (const SolvedByMeaning& c : solved) expect_solved(c);
}

TEST(ReaderNamedByMeaning, AValueSaidOfAThingWithTwoQuantitiesOfItsKindIsRefused) {
  const Asked cases[] = {
      // Two open lengths of the telescope: its wavelength and its aperture, or its focal length and its aperture.
      {"What is the diffraction limit of a 100 mm telescope?", "NEEDS_INPUT", "D", "-",
       "'telescope' beside 100 mm names lam and D alike"},
      {"What magnification does a 200 mm telescope give with a 10 mm eyepiece?", "NEEDS_INPUT", "D", "-",
       "'telescope' beside 200 mm names f_obj and D alike"},
      {"What magnification does a 200 mm telescope give with a 10 mm eyepiece?", "NEEDS_INPUT", "f_eye", "\"10 mm\"",
       ""},
      // An orbit by its radius or its height, a body by its size or its distance, an observer by either angle.
      {"Escape delta-v: M = 1 Mearth, a 300 km orbit", "NEEDS_INPUT", "r", "-",
       "'orbit' beside 300 km names no quantity of it"},
      {"Hohmann transfer from a 6678 km orbit to a 42164 km orbit around the Moon", "NEEDS_INPUT", "r1",
       "-", "'orbit' beside 6678 km names no quantity of it"},
      // (Of two orbits no word of order tells apart, the doubt names each input the value may be.)
      {"Hohmann transfer between a 6678 km orbit and a 42164 km orbit around the Moon", "NEEDS_INPUT", "r2",
       "-",
       "'orbit' beside 42164 km names no quantity of it: it may be r1, the radius of the initial circular orbit, or r2, "
       "the radius of the final circular orbit"},
      {"What is the luminosity of a 10 pc star at 6000 K?", "NEEDS_INPUT", "R", "-",
       "'star' beside 10 pc names no quantity of it"},
      {"What is the transit depth of a 1 au planet that transits a 1 Rsun star?", "NEEDS_INPUT", "Rp", "-",
       "'planet' beside 1 au names no quantity of it"},
      {"Culmination altitude: dec = 38.78 deg, a 51.5 deg observer", "NEEDS_INPUT", "lat", "-",
       "'observer' beside 51.5 deg names no quantity of it"},
      // No quantity of the thing is of the value's kind.
      {"What is the Schwarzschild radius of a 2 Rsun star?", "NEEDS_INPUT", "M", "-", "could not be placed: 2 Rsun"},
      // What moves about the central body holds none of its mass.
      {"Apsis speeds: rp = 0.5 au, ra = 30 au, a 1e15 kg comet", "NEEDS_INPUT", "M", "-",
       "1e15 kg is said of 'comet', which moves about the central body"},
      {"What is the escape delta-v of a 1000 kg probe from r = 6678 km around the Earth?", "NEEDS_INPUT", "M", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// "A planet of 1 Mjup": a value with its unit right after "of" and its thing's words is said of that thing as
// "a 1 Mjup planet" says it, and read only where the thing has one quantity of the value's kind.
TEST(ReaderNamedByMeaning, AValueAfterOfAndItsThingIsItsOneQuantityOfThatKind) {
  const Asked cases[] = {
      {"A planet of 1 Jupiter mass with an orbital period of 4 days orbits a star of 1.1 solar masses. What "
       "radial-velocity semi-amplitude does it induce in the star?",
       "SOLVED", "m_p", "\"1 Mjup\"", ""},
      {"A planet of 1 Jupiter mass with an orbital period of 4 days orbits a star of 1.1 solar masses. What "
       "radial-velocity semi-amplitude does it induce in the star?",
       "SOLVED", "M_star", "\"1.1 Msun\"", ""},
      {"A star of 1.1 Msun has a planet of 1 Mjup with a period of 4 days. What is the radial-velocity "
       "semi-amplitude?",
       "SOLVED", "m_p", "\"1 Mjup\"", ""},
      // People name an orbit by its radius or its height, a star by its size or its distance.
      {"Escape delta-v: M = 1 Mearth, an orbit of 300 km", "NEEDS_INPUT", "r", "-",
       "'orbit' beside 300 km names no quantity of it"},
      {"What is the transit depth of a planet of 1 au that transits a star of 1 Rsun?", "NEEDS_INPUT", "Rp", "-", ""},
      // Two open lengths of the telescope; a mass said of what moves about the central body; no mass of a star.
      {"What is the diffraction limit of a telescope of 100 mm?", "NEEDS_INPUT", "D", "-", "could not be placed"},
      {"Apsis speeds: rp = 0.5 au, ra = 30 au, a comet of 1e15 kg", "NEEDS_INPUT", "M", "-", "could not be placed"},
      {"What is the Schwarzschild radius of a star of 2 Rsun?", "NEEDS_INPUT", "M", "-", "could not be placed"},
      // Words other than "of" between the thing and its value say no more than they did.
      {"A planet with 1 Mjup orbits a star with 1.1 Msun, P = 4 d. What radial-velocity semi-amplitude does it "
       "cause?",
       "NEEDS_INPUT", "m_p", "-", "'planet' beside 1 Mjup names no quantity of it"},
  };
  for (const Asked& c : cases) expect_read(c);
  // K = (2 pi G / P)^(1/3) m_p / (M_star + m_p)^(2/3) for an orbit seen edge-on, as above.
  const SolvedByMeaning solved[] = {
      {"A planet of 0.5 Mjup orbits a star of 0.9 Msun with a period of 3.5 d. What radial-velocity semi-amplitude "
       "does it cause in the star?",
       71.77560651918157},
  };
  for (const SolvedByMeaning& c : solved) expect_solved(c);
}

// "Appears at magnitude 16": the verb of how a value is seen, before it, says the apparent magnitude; after a
// value it says nothing of that one. A first reading that leaves a stated value unplaced does not contest the
// complete one that places them all.
TEST(ReaderNamedByMeaning, AValueThatAppearsIsTheApparentOne) {
  const Asked cases[] = {
      {"A Cepheid of absolute magnitude -4 appears at magnitude 16. How far away is it?", "SOLVED", "m", "16.0", ""},
      {"A Cepheid of absolute magnitude -4 appears at magnitude 16. How far away is it?", "SOLVED", "M", "-4.0", ""},
      {"A star appears at magnitude 16 and has absolute magnitude -4. How far away is it?", "SOLVED", "m", "16.0",
       ""},
      // "-4 appears" says how 16 is seen: -4 is named by its bare head alone.
      {"A Cepheid of magnitude -4 appears at magnitude 16. How far away is it?", "NEEDS_INPUT", "M", "-",
       "could not be placed: -4"},
      // Two magnitudes seen, each of "magnitude" alone after the first.
      {"A star of absolute magnitude 5 appears at magnitude 10 and magnitude 12. How far away is it?", "NEEDS_INPUT",
       "M", "-", "could not be placed"},
      {"Two stars appear at magnitudes 1 and 6. What is their flux ratio?", "NEEDS_INPUT", "m1", "-",
       "could not be placed: 1, 6"},
  };
  for (const Asked& c : cases) expect_read(c);
  // d = 10^((m - M)/5 + 1) pc = 10^(20/5 + 1) pc.
  const SolvedByMeaning solved[] = {
      {"A Cepheid of absolute magnitude -4 appears at magnitude 16. How far away is it?", 1e5},
  };
  for (const SolvedByMeaning& c : solved) expect_solved(c);
}

// Of two labelled things ("the first telescope", "the second telescope (or the eye's pupil)"), a number said of
// one is the one left where the other is stated or its words name only the other; two numbers said alike of
// the two are left to words of order.
TEST(ReaderNamedByMeaning, AValueSaidOfOneOfTwoLabelledThingsIsTheOneLeft) {
  const Asked cases[] = {
      {"Light-gathering power: D2 = 7 mm, a 200 mm telescope", "SOLVED", "D1", "\"200 mm\"", ""},
      {"Light-gathering power: D1 = 200 mm, a 100 mm telescope", "SOLVED", "D2", "\"100 mm\"", ""},
      {"What is the light-gathering power of a 200 mm telescope compared with a 7 mm pupil?", "SOLVED", "D1",
       "\"200 mm\"", ""},
      {"What is the light-gathering power of a 200 mm telescope compared with a 7 mm pupil?", "SOLVED", "D2",
       "\"7 mm\"", ""},
      // Two telescopes: the one compared with the other is the first; with nothing to say which is the first, or
      // two pupils, neither.
      {"What is the light-gathering power of a 200 mm telescope compared with a 100 mm telescope?", "SOLVED", "D1",
       "\"200 mm\"", ""},
      {"What is the light-gathering power of a 200 mm telescope and a 100 mm telescope?", "NEEDS_INPUT", "D1", "-",
       "could not be placed: 200 mm, 100 mm"},
      {"What is the light-gathering power of a 7 mm pupil compared with a 5 mm pupil?", "NEEDS_INPUT", "D2", "-",
       "could not be placed: 7 mm, 5 mm"},
  };
  for (const Asked& c : cases) expect_read(c);
  // (D1 / D2)^2.
  const SolvedByMeaning solved[] = {
      {"What is the light-gathering power of a 200 mm telescope compared with a 7 mm pupil?", 816.3265306122449},
      {"Light-gathering power: D1 = 200 mm, a 100 mm telescope", 4.0},
  };
  for (const SolvedByMeaning& c : solved) expect_solved(c);
}

// Every capability's value written before the thing its meaning names ("a 1 Rsun star" for "radius of the
// star") in place of its symbol: read only where the thing has no other quantity of that kind and people name
// it by one alone, and never as another input's value. Written by hand from the meanings.
TEST(ReaderNamedByMeaningSweep, AValueSaidOfItsThingIsReadWhereTheThingHasOneQuantityOfItsKind) {
  std::set<std::string> read;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::map<std::string, std::string> si = test::documented_si(f);
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      if (a.value.find(' ') == std::string::npos) continue;  // (a value with its unit)
      for (const std::string& thing : test::things_of(*a.input)) {
        std::string others;
        for (size_t j = 0; j < f.assignments.size(); ++j)
          if (j != i) others += f.assignments[j].name + " = " + f.assignments[j].value + ", ";
        const std::string q = f.title + " " + others + "a " + a.value + " " + thing;
        const test::Reading r = test::read(q, a.input->symbol);
        if (r.input != nullptr) {
          EXPECT_TRUE(test::holds_as_written(*r.input, a.value)) << q << ": " << test::shown(r);
          read.insert(f.proc->key + " " + a.input->symbol + " " + thing);
        }
        if (r.outcome == "SOLVED") {
          EXPECT_EQ(test::si_values(*r.answer.find("answer")), si) << q;
        }
      }
    }
  }
  const std::set<std::string> expected = {
      // A body's mass, its radius in a unit of one, a star's temperature.
      "apsis_speeds M body", "escape_delta_v M body", "hohmann_transfer M body", "kepler_position_at_time M body",
      "orbit_from_state M body", "time_of_flight M body", "einstein_radius M lens",
      "radial_velocity_semi_amplitude M_star star", "radial_velocity_semi_amplitude m_p planet",
      "effective_temperature R star", "stellar_luminosity R star", "transit_depth Rp planet", "transit_depth Rs star",
      "planet_equilibrium_temperature T_star star",
      // The eye's pupil is the second aperture; of two telescopes, the one whose other is stated.
      "light_gathering_power D2 eye", "light_gathering_power D1 telescope", "light_gathering_power D2 telescope"};
  EXPECT_EQ(read, expected);
}

// The same values said after "of" ("a star of 1 Rsun"): where one is read it is its own input's, as written.
TEST(ReaderNamedByMeaningSweep, AValueAfterOfAndItsThingIsReadAsItsOwnInput) {
  std::set<std::string> read;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::map<std::string, std::string> si = test::documented_si(f);
    for (size_t i = 0; i < f.assignments.size(); ++i) {
      const test::Assignment& a = f.assignments[i];
      if (a.value.find(' ') == std::string::npos) continue;
      for (const std::string& thing : test::things_of(*a.input)) {
        std::string others;
        for (size_t j = 0; j < f.assignments.size(); ++j)
          if (j != i) others += f.assignments[j].name + " = " + f.assignments[j].value + ", ";
        const std::string q = f.title + " " + others + "a " + thing + " of " + a.value;
        const test::Reading r = test::read(q, a.input->symbol);
        if (r.input != nullptr) {
          EXPECT_TRUE(test::holds_as_written(*r.input, a.value)) << q << ": " << test::shown(r);
          read.insert(f.proc->key + " " + a.input->symbol + " " + thing);
        }
        if (r.outcome == "SOLVED") {
          EXPECT_EQ(test::si_values(*r.answer.find("answer")), si) << q;
        }
      }
    }
  }
  // The masses of the two bodies of a radial-velocity orbit, each the one mass of its thing.
  EXPECT_TRUE(read.contains("radial_velocity_semi_amplitude m_p planet"));
  EXPECT_TRUE(read.contains("radial_velocity_semi_amplitude M_star star"));
}

}  // namespace
}  // namespace astronomy
