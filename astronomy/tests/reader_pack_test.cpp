// The question reader over the model pack that the program carries: every documented question
// and every re-phrasing of one, read through the question entry.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ask.h"
#include "ask_examples.h"
#include "ask_search.h"
#include "astronomy/model.h"
#include "json.h"
#include "lib.h"
#include "num.h"
#include "pack.h"
#include "units.h"
#include "zu/engine.h"

namespace zu {
namespace {

JsonValue read_json(std::string_view text) {
  auto v = json_read(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? std::move(v).value() : JsonValue{};
}

JsonValue ask(std::string_view question) {
  return read_json(answer_question(astronomy::astronomy_model(), question));
}

std::string text_of(const JsonValue* v) { return v == nullptr ? "<absent>" : json_write(*v); }

// A stated value in SI: a number as it is, a text as its number times its unit's factor.
std::optional<double> si_number(const JsonValue& v) {
  if (v.is_number()) return read_float_strict(v.number_text());
  if (!v.is_string()) return std::nullopt;
  const auto q = read_quantity(GivenValue::text(v.as_string()), "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return q->value;
  auto unit = parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  return q->value * unit.value().factor + unit.value().offset;
}

bool same_value(const JsonValue& expected, const JsonValue& got) {
  if (input_values_equal(expected, got, false)) return true;
  const auto a = si_number(expected), b = si_number(got);
  return a && b && std::fabs(*a - *b) <= std::max({std::fabs(*a), std::fabs(*b), 1e-300}) * 1e-6;
}

// Equal name sets and equal values, numbers compared in SI.
std::string inputs_difference(const JsonValue& expected, const JsonValue& got) {
  if (!expected.is_object() || !got.is_object()) return "not objects";
  if (expected.members().size() != got.members().size())
    return "expected " + json_write(expected) + ", got " + json_write(got);
  for (const JsonMember& m : expected.members()) {
    const JsonValue* g = got.find(m.first);
    if (g == nullptr || !same_value(m.second, *g)) return "expected " + json_write(expected) + ", got " + json_write(got);
  }
  return "";
}

// What the engine answers for the capability and inputs directly: the outcome a reading of
// them must give.
std::string direct_outcome(const std::string& key, const JsonValue& inputs) {
  JsonObject request{{"key", json_string(key)}, {"inputs", inputs}};
  const JsonValue a = read_json(solve_request_json(astronomy::astronomy_model(), json_write(json_object(request))));
  return a.find("outcome")->as_string();
}

// A documented question that also matches a solved form of a capability: the two matches name
// different keys (the capability, and none), so the documented road cannot choose between them.
std::optional<std::string> solved_form_also_matching(const std::string& question) {
  const auto index = ask_index_for_model(astronomy::astronomy_model());
  const std::vector<Token> tokens = tokenize_question(question);
  const TokenRange r = strip_lead_in(tokens);
  const std::span<const Token> asked(tokens.data() + r.start, r.end - r.start);
  for (const DocumentedExample& ex : index->documented_examples)
    if (!ex.key.empty() && match_documented_example(ex, asked)) return ex.key;
  return std::nullopt;
}

TEST(ShippedPackReader, EveryDocumentedQuestionGivesItsDocumentedOutcome) {
  const ModelPack& pack = astronomy::astronomy_model();
  size_t solved = 0, refused = 0, undecided = 0;
  for (const JsonValue& form : pack.forms) {
    const std::string q = form.find("q")->as_string();
    const std::string outcome = form.find("outcome")->as_string();
    const JsonValue a = ask(q);
    if (outcome == "SOLVED") {
      const std::string key = form.find("key")->as_string();
      EXPECT_EQ(text_of(a.find("capability")), json_write(json_string(key))) << q;
      EXPECT_EQ(text_of(a.find("reading")), "\"form\"") << q;
      EXPECT_EQ(text_of(a.find("outcome")), "\"SOLVED\"") << q << ": " << text_of(a.find("message"));
      EXPECT_EQ(inputs_difference(*form.find("inputs"), *a.find("inputs")), "") << q;
      ++solved;
    } else if (const auto key = solved_form_also_matching(q)) {
      // The form's values fit the pattern of a solved form of the same capability as well.
      EXPECT_EQ(text_of(a.find("outcome")), "\"AMBIGUOUS\"") << q;
      EXPECT_EQ(text_of(a.find("alternatives")), "[{\"capability\":\"" + *key + "\",\"name\":\"" +
                                                      capability_name_kind(pack, *key).name + "\"}]")
          << q;
      ++undecided;
    } else {
      EXPECT_EQ(text_of(a.find("outcome")), json_write(json_string(outcome))) << q;
      EXPECT_EQ(text_of(a.find("reading")), "\"form\"") << q;
      ++refused;
    }
  }
  EXPECT_EQ(solved, 177u);
  EXPECT_EQ(refused + undecided, 134u);
  EXPECT_EQ(undecided, 43u);
}

// Re-phrasings of documented questions that the reader's rules do not read as their form
// says, with the doubt that stops each one. Most change a value that the documented form
// holds fixed, so they are read word by word.
struct StoppedChecks {
  const char* doubt;
  std::vector<const char*> questions;
};
const std::map<std::string, std::string>& rule_stopped_checks() {
  static const auto* known = [] {
    const StoppedChecks groups[] = {
      // an optional input whose rare word the question uses, left unstated
      {"the question mentions 'magnitude' of the optional input A, which is not read",
       {"Absolute magnitude: m = 0.03, d = 10.622 pc",
        "Absolute magnitude: m = 6.5, d = 11 pc"}},
      // no single output holds more of the asked words than the others ("Alfven speed" and
      // "Alfven speed in km/s"), or none holds the head word
      {"the question does not name a result this capability gives",
       {"Alfven speed: B = 101 gauss, n = 1e10 cm^-3",
        "Alfven speed: B = 5 nT, n = 6 cm^-3",
        "Alfven speed: B = 6 nT, n = 5 cm^-3",
        "Apsis speeds: rp = 6678 km, ra = 42164 km, M = 2 Mearth",
        "Binary star masses: P = 1 yr, a1 = 0.25 au, a2 = 1.128 au",
        "Binary star masses: P = 1 yr, a1 = 0.443 au, a2 = 0.75 au",
        "Binary star masses: P = 50.1 yr, a1 = 6.4 au, a2 = 18.46 au",
        "Binary star masses: P = 50.1 yr, a1 = 8.87 au, a2 = 13.4 au",
        "Distance conversion: d = 2 ly",
        "Distance conversion: d = 2 pc",
        "Distance conversion: d = 3.53 Mpc",
        "Distance conversion: d = 5.909 ly",
        "Distance from flux: L = 2 Lsun, F = 1361 W/m^2",
        "Einstein radius: M = 0.5 Msun, D_l = 4 kpc, D_s = 9 kpc",
        "Einstein radius: M = 0.5 Msun, D_l = 5 kpc, D_s = 8 kpc",
        "Einstein radius: M = 0.79 Msun, D_l = 4 kpc, D_s = 8 kpc",
        "Einstein radius: M = 1e12 Msun, D_l = 800 Mpc, D_s = 1601 Mpc",
        "Einstein radius: M = 1e12 Msun, D_l = 801 Mpc, D_s = 1600 Mpc",
        "Einstein radius: M = 2e12 Msun, D_l = 800 Mpc, D_s = 1600 Mpc",
        "Gyrofrequency: B = 0.79 gauss",
        "Hohmann transfer: r1 = 1 au, r2 = 1.524 au, M = 2 Msun",
        "Hohmann transfer: r1 = 1 au, r2 = 2.1879 au, M = 1 Msun",
        "Hohmann transfer: r1 = 2 au, r2 = 1.524 au, M = 1 Msun",
        "Hohmann transfer: r1 = 42164 km, r2 = 6678 km, M = 2 Mearth",
        "Kepler's equation: M = 1 Msun, a = 2 au, e = 0.0167, t = 100 day",
        "Kepler's equation: M = 1 Msun, a = 24.49 au, e = 0.967, t = 10 yr",
        "Kepler's equation: M = 2 Msun, a = 1 au, e = 0.0167, t = 100 day",
        "Kepler's equation: M = 2 Msun, a = 17.8 au, e = 0.967, t = 10 yr",
        "Orbit from state: M = 1 Msun, r = 2 au, v = 30 km/s",
        "Orbit from state: M = 2 Mearth, r = 7000 km, v = 8 km/s, gamma = 5 deg",
        "Orbit from state: M = 2 Msun, r = 1 au, v = 30 km/s",
        "Parallax distance: p = 0.24 arcsec",
        "Parallax distance: p = 1.1522 arcsec",
        "Parallax distance: p = 3 mas",
        "Parallax distance: p = 3.53 mas",
        "Radius of a star: L = 41 Lsun, T = 9940 K",
        "Schwarzschild radius: M = 2 Msun",
        "Schwarzschild radius: M = 5.99e6 Msun",
        "Stellar luminosity: R = 2 Rsun, T = 5772 K",
        "Time of flight: M = 1 Msun, a = 1.8289 au, e = 0.208, nu1 = 0 deg, nu2 = 180 deg",
        "Time of flight: M = 2 Msun, a = 1.262 au, e = 0.208, nu1 = 0 deg, nu2 = 180 deg",
        "Transit depth: Rp = 1 Rearth, Rs = 2 Rsun",
        "Transit depth: Rp = 1 Rjup, Rs = 2 Rsun",
        "Transit depth: Rp = 1 Rjup, Rs = 2 Rsun, b = 1.05",
        "Transit depth: Rp = 2 Rearth, Rs = 1 Rsun",
        "Transit depth: Rp = 2 Rjup, Rs = 1 Rsun",
        "Transit depth: Rp = 2 Rjup, Rs = 1 Rsun, b = 1.05",
        "Transit duration: P = 365.25 d, a = 1 au, Rs = 1 Rsun, Rp = 2 Rearth, i = 90 deg",
        "Transit duration: P = 365.25 d, a = 1 au, Rs = 2 Rsun, Rp = 1 Rearth, i = 90 deg",
        "Transit duration: P = 365.25 d, a = 2 au, Rs = 1 Rsun, Rp = 1 Rearth, i = 90 deg",
        "Transit duration: P = 500.493 d, a = 1 au, Rs = 1 Rsun, Rp = 1 Rearth, i = 90 deg"}},
      // an hour angle or right ascension in hours: the unit is a time, the input an angle
      {"H needs a unit of its kind",
       {"Altitude-azimuth from hour angle: H = 0 h, dec = 1 deg, lat = 45 deg",
        "Altitude-azimuth from hour angle: H = 1 h, dec = 0 deg, lat = 45 deg",
        "Altitude-azimuth from hour angle: H = 3 h, dec = 38.78 deg, lat = 52 deg",
        "Altitude-azimuth from hour angle: H = 7 h, dec = 0 deg, lat = 45 deg"}},
      // the same for right ascensions
      {"ra1 needs a unit of its kind",
       {"Angular separation: ra1 = 0 h, dec1 = 0 deg, ra2 = 6 h, dec2 = 1 deg",
        "Angular separation: ra1 = 0 h, dec1 = 0 deg, ra2 = 7 h, dec2 = 0 deg",
        "Angular separation: ra1 = 0 h, dec1 = 1 deg, ra2 = 6 h, dec2 = 0 deg",
        "Angular separation: ra1 = 1 h, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg",
        "Angular separation: ra1 = 6.752 h, dec1 = -16.716 deg, ra2 = 10.5874 h, dec2 = 5.225 deg",
        "Angular separation: ra1 = 9.3502 h, dec1 = -16.716 deg, ra2 = 7.655 h, dec2 = 5.225 deg",
        "Position angle: ra1 = 10 h, dec1 = 20 deg, ra2 = 13.94 h, dec2 = 21 deg",
        "Position angle: ra1 = 11 h, dec1 = 20 deg, ra2 = 10.1 h, dec2 = 21 deg"}},
      // symbols are matched without regard to case: d and D, a and A name the first such input
      {"D is given twice",
       {"Angular size: D = 1.392e9 m, d = 2 au"}},
      // the asked output's distinguishing word is not in the question
      {"the result is the 'speed' one, which the question does not say",
       {"Departure burn: M = 2 Mearth, r = 6678 km, v_inf = 3 km/s"}},
      // the same: "A = 0.3" goes to the orbital distance a
      {"a needs a unit of its kind",
       {"Equilibrium temperature: T_star = 5772 K, R_star = 1 Rsun, a = 2 au, A = 0.3",
        "Equilibrium temperature: T_star = 5772 K, R_star = 2 Rsun, a = 1 au, A = 0.3"}},
      // as for the extinction above
      {"the question mentions 'escape' of the optional input v_inf, which is not read",
       {"Escape delta-v: M = 1 Msun, r = 2 au",
        "Escape delta-v: M = 2 Msun, r = 1 au"}},
    };
    auto* m = new std::map<std::string, std::string>;
    for (const StoppedChecks& g : groups)
      for (const char* q : g.questions) m->emplace(q, g.doubt);
    return m;
  }();
  return *known;
}

TEST(ShippedPackReader, RephrasedDocumentedQuestionsReadAsTheirFormSays) {
  const ModelPack& pack = astronomy::astronomy_model();
  size_t read = 0, stopped = 0;
  std::set<std::string> seen;
  for (const JsonValue& form : pack.forms) {
    const JsonValue* checks = form.find("checks");
    if (checks == nullptr) continue;
    const std::string key = form.find("key")->as_string();
    for (const JsonValue& check : checks->items()) {
      const std::string q = check.find("q")->as_string();
      const JsonValue& inputs = *check.find("inputs");
      const JsonValue a = ask(q);
      seen.insert(q);
      const auto known = rule_stopped_checks().find(q);
      if (known != rule_stopped_checks().end()) {
        EXPECT_EQ(text_of(a.find("outcome")), "\"NEEDS_INPUT\"") << q;
        EXPECT_NE(a.find("message")->as_string().find(known->second), std::string::npos)
            << q << ": " << text_of(a.find("message"));
        ++stopped;
        continue;
      }
      EXPECT_EQ(text_of(a.find("capability")), json_write(json_string(key))) << q << ": " << text_of(a.find("message"));
      if (const JsonValue* got = a.find("inputs")) {
        EXPECT_EQ(inputs_difference(inputs, *got), "") << q;
      }
      EXPECT_EQ(text_of(a.find("outcome")), json_write(json_string(direct_outcome(key, inputs)))) << q;
      ++read;
    }
  }
  for (const auto& [q, doubt] : rule_stopped_checks()) EXPECT_TRUE(seen.count(q)) << q;
  EXPECT_EQ(stopped, rule_stopped_checks().size());
  EXPECT_GT(read, 300u);
}

TEST(ShippedPackReader, QuestionsInWords) {
  struct Case {
    const char* question;
    const char* capability;
    const char* outcome;
  };
  const Case cases[] = {
      {"What is the absolute magnitude? m = 0.141, d = 7.68 pc, A = 0", "absolute_magnitude", "SOLVED"},
      // "magnitude" is also a word of the optional extinction, which the question leaves unsaid.
      {"What is the absolute magnitude? m = 0.141, d = 7.68 pc", "absolute_magnitude", "NEEDS_INPUT"},
      {"What is the stellar radius? L = 1 Lsun, T = 5772 K", "stellar_radius", "SOLVED"},
      {"What is the combined magnitude? m1 = 2.0, m2 = 3.0", "combined_magnitude", "SOLVED"},
      {"What is the redshift? t = 8 Gyr, H0 = 70, Om = 0.3", "redshift_at_lookback_time", "SOLVED"},
      {"What is the departure delta-v? M = 5.972e24 kg, r = 6678 km", "escape_delta_v", "SOLVED"},
      {"Please compute the Julian date (days) of year = 2000, month = 1, day = 1, hour = 12", "julian_date",
       "SOLVED"},
  };
  for (const Case& c : cases) {
    const JsonValue a = ask(c.question);
    EXPECT_EQ(text_of(a.find("capability")), json_write(json_string(c.capability))) << c.question;
    EXPECT_EQ(text_of(a.find("outcome")), json_write(json_string(c.outcome)))
        << c.question << ": " << text_of(a.find("message"));
  }
}

TEST(ShippedPackReader, ReadingOnEightThreadsGivesTheSameAnswers) {
  const ModelPack& pack = astronomy::astronomy_model();
  std::vector<std::string> questions;
  for (size_t i = 0; i < pack.forms.size(); i += 7) {
    questions.push_back(pack.forms[i].find("q")->as_string());
    if (const JsonValue* checks = pack.forms[i].find("checks"))
      for (const JsonValue& c : checks->items()) questions.push_back(c.find("q")->as_string());
  }
  std::vector<std::string> once;
  for (const std::string& q : questions) once.push_back(answer_question(pack, q));
  std::vector<std::vector<std::string>> per_thread(8);
  std::vector<std::thread> threads;
  for (auto& out : per_thread)
    threads.emplace_back([&] {
      for (const std::string& q : questions) out.push_back(answer_question(pack, q));
    });
  for (std::thread& t : threads) t.join();
  for (const auto& out : per_thread)
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], once[i]) << questions[i];
}

}  // namespace
}  // namespace zu
