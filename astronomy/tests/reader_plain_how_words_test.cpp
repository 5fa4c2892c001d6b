// A student's plain asking words read the result they ask for: "how deep" a depth, "how many light years" the
// result given in light years, the asker's own pronoun
// and the values said of the thing before the verb a "how long" or "what ... do I need" asks with ("do I need
// to escape", "does a cloud with rho = ... take to collapse"), and a length asked in an angle's unit the angle
// it is seen under ("the Einstein radius in arcseconds"); "\u00C5" after a number is the angstrom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

struct PlainRow {
  const char* question;
  const char* capability;
  const char* target;
  double value;  // in the result's unit, worked out by hand (python3-mpmath, G = 6.67430e-11, c = 299792458)
};

TEST(ReaderPlainHowWords, PlainQuestionsReadTheResultAndValueTheyAsk) {
  const PlainRow rows[] = {
      // dv = (sqrt(2) - 1) sqrt(G M / r), in m/s.
      {"What delta-v do I need to escape from a circular orbit of r = 6678 km around the Earth, M = 5.972e24 kg?",
       "escape_delta_v", "dv", 3200.1023494326},
      {"What delta-v do we need to escape from a circular orbit of r = 6678 km, M = 5.972e24 kg?", "escape_delta_v",
       "dv", 3200.1023494326},
      // 4.2 pc in light years: 4.2 * 3.085677581491367e16 m / 9460730472580800 m.
      {"How many light years is d = 4.2 pc?", "distance_unit_conversion", "d_ly", 13.698567864103},
      {"How many km is d = 1 au?", "distance_unit_conversion", "d_km", 149597870.7},
      // The Hohmann transfer time pi sqrt(a^3 / (G M)), a = (r1 + r2) / 2, in days of 86400 s
      // (1 Mearth = 5.972167867791379e24 kg).
      {"How many days is the transfer from r1 = 6678 km to r2 = 42164 km with M = 1 Mearth?", "hohmann_transfer",
       "t_days", 0.21979227817356},
      // theta_E = sqrt(4 G M / c^2 (D_s - D_l) / (D_l D_s)), in arcseconds (1 Msun = 1.988409870698051e30 kg).
      {"What is the Einstein radius in arcseconds of a lens with M = 0.5 Msun at D_l = 4 kpc and a source at "
       "D_s = 8 kpc?",
       "einstein_radius", "theta_E_arcsec", 7.134359325095e-4},
      // (Rp / Rs)^2 in parts per million, Rearth = 6378100 m, Rsun = 695700000 m.
      {"How deep is the transit of a planet with Rp = 1 Rearth in front of a star with Rs = 1 Rsun?", "transit_depth",
       "depth_ppm", 84.050178772252},
      // t_ff = sqrt(3 pi / (32 G rho)), in seconds.
      {"How long does a cloud with rho = 1e-17 kg/m^3 take to collapse?", "free_fall_time", "t_ff",
       2.1006694169648e13},
      {"How long does a cloud with rho = 1e-17 kg/m^3 take to fall?", "free_fall_time", "t_ff", 2.1006694169648e13},
  };
  for (const PlainRow& row : rows) {
    auto read = zu::json_read(test::answered(row.question));
    ASSERT_TRUE(read.ok()) << row.question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << row.question << ": " << a.find("message")->as_string();
    EXPECT_EQ(a.find("capability")->as_string(), row.capability) << row.question;
    EXPECT_EQ(a.find("target")->as_string(), row.target) << row.question;
    const zu::JsonValue* answer = a.find("answer");
    ASSERT_NE(answer, nullptr) << row.question;
    // The card's value of the asked result: [symbol, value, unit].
    const zu::JsonValue* value = nullptr;
    for (const zu::JsonValue& v : answer->find("values")->items())
      if (v.items()[0].as_string() == row.target) value = &v.items()[1];
    ASSERT_NE(value, nullptr) << row.question;
    EXPECT_NEAR(std::stod(value->number_text()), row.value, std::abs(row.value) * 1e-9) << row.question;
  }
}

// z = 6600 / 6563 - 1.
TEST(ReaderPlainHowWords, TheAngstromsSymbolIsTheAngstrom) {
  auto read = zu::json_read(
      test::answered("What is the redshift of a line with lam_obs = 6600 \u00C5 and lam_rest = 6563 \u00C5?"));
  ASSERT_TRUE(read.ok());
  const zu::JsonValue* answer = read.value().find("answer");
  ASSERT_NE(answer, nullptr) << zu::json_write(read.value());
  EXPECT_EQ(answer->find("target")->as_string(), "z");
  EXPECT_NEAR(std::stod(answer->find("value")->number_text()), 0.0056376657016608258, 1e-12);
}

// Every documented value written in angstroms by their symbol: a length reads it as angstroms, any other input
// does not read it.
TEST(ReaderPlainHowWordsSweep, TheAngstromsSymbolIsALengthOnly) {
  size_t lengths = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability())
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const zu::InputSpec& in = *f.assignments[k].input;
      if (!test::takes_numbers(in)) continue;
      const std::string q = test::question_with(f, k, f.assignments[k].name + " = 5000 \u00C5");
      const test::Reading r = test::read(q, in.symbol);
      if (in.kind == "length") {
        ASSERT_NE(r.input, nullptr) << q << "\n" << test::shown(r);
        EXPECT_EQ(zu::json_write(*r.input), "\"5000 Angstrom\"") << q;
        ++lengths;
      } else {
        EXPECT_NE(r.outcome, "SOLVED") << q << "\n" << test::shown(r);
      }
    }
  EXPECT_GT(lengths, 0u);
}

// "How many <unit>" asks, of every capability, the result given in that unit: where one result is, it is read;
// a unit no result is given in reads none.
TEST(ReaderPlainHowWordsSweep, HowManyOfAUnitReadsTheResultGivenInIt) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    std::vector<std::string> units;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (!o.unit.empty()) units.push_back(o.unit);
    for (const std::string& unit : units) {
      if (std::count(units.begin(), units.end(), unit) != 1) continue;
      const std::string q = "How many " + unit + " is it for " + test::values_text(f) + "?";
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      if (r.outcome != "SOLVED") continue;
      EXPECT_EQ(r.answer.find("capability")->as_string(), f.proc->key) << q;
      const std::string target = r.answer.find("target")->as_string();
      const auto out = std::find_if(f.proc->outputs.begin(), f.proc->outputs.end(),
                                    [&](const zu::OutputSpec& o) { return o.symbol == target; });
      ASSERT_NE(out, f.proc->outputs.end()) << q;
      EXPECT_EQ(out->unit, unit) << q << ": " << target;
      ++read;
    }
    // A mass's unit where no result is a mass.
    if (std::none_of(f.proc->outputs.begin(), f.proc->outputs.end(),
                     [](const zu::OutputSpec& o) { return o.kind == "mass" || o.unit == "Msun"; })) {
      const std::string q = "How many Msun is it for " + test::values_text(f) + "?";
      EXPECT_NE(test::read(q, f.assignments[0].input->symbol).outcome, "SOLVED") << q;
    }
  }
  EXPECT_GT(read, 0u);
}

// A result of a capability whose meaning says `word`.
bool says(const zu::OutputSpec& out, const char* word) { return out.meaning.find(word) != std::string::npos; }

// "How deep" asks a depth of every capability: one giving a depth reads it, and none reads another result for it.
TEST(ReaderPlainHowWordsSweep, HowDeepReadsADepthOrNothing) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string q = "How deep is it for " + test::values_text(f) + "?";
    const test::Reading r = test::read(q, f.assignments[0].input->symbol);
    if (r.outcome != "SOLVED" || r.answer.find("capability")->as_string() != f.proc->key) continue;
    const std::string target = r.answer.find("target")->as_string();
    const auto out = std::find_if(f.proc->outputs.begin(), f.proc->outputs.end(),
                                  [&](const zu::OutputSpec& o) { return o.symbol == target; });
    ASSERT_NE(out, f.proc->outputs.end()) << q;
    EXPECT_TRUE(says(*out, "depth")) << q << ": " << target;
    ++read;
  }
  EXPECT_GT(read, 0u);
}

// The asker's pronoun stands where the thing asked of stands: "what ... do I need" reads as "what ... does it
// need" over every capability, and a word that is no asker nor thing there is not passed over; another verb of a
// how question ("does it climb", "look", "appear", "resolve", "gather") reads where "need" does.
TEST(ReaderPlainHowWordsSweep, TheAskerReadsAsTheThingAskedOf) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const zu::OutputSpec* primary = nullptr;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (o.symbol == f.proc->primary) primary = &o;
    if (primary == nullptr) continue;
    const std::string asked = "What " + primary->meaning;
    const std::string values = " with " + test::values_text(f) + "?";
    const test::Reading it = test::read(asked + " does it need" + values, f.assignments[0].input->symbol);
    for (const char* asker : {" do I need", " do we need", " do you need"}) {
      const std::string q = asked + asker + values;
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      EXPECT_EQ(r.outcome, it.outcome) << q << "\n" << test::shown(r);
      if (r.outcome == "SOLVED" && it.outcome == "SOLVED") {
        EXPECT_EQ(r.answer.find("target")->as_string(), it.answer.find("target")->as_string()) << q;
      }
    }
    for (const char* verb : {" does it climb", " does it look", " does it appear", " does it resolve", " does it gather"}) {
      if (it.outcome != "SOLVED") break;
      const std::string q = asked + verb + values;
      const test::Reading r = test::read(q, f.assignments[0].input->symbol);
      EXPECT_EQ(r.outcome, "SOLVED") << q << "\n" << test::shown(r);
      if (r.outcome == "SOLVED") {
        EXPECT_EQ(r.answer.find("target")->as_string(), it.answer.find("target")->as_string()) << q;
      }
    }
    read += it.outcome == "SOLVED" ? 1 : 0;
    const std::string other = asked + " do zorbles need" + values;
    EXPECT_NE(test::read(other, f.assignments[0].input->symbol).outcome, "SOLVED") << other;
  }
  EXPECT_GT(read, 0u);
}

// A length asked in an angle's unit reads the one result in that unit that says the length's name; a length
// asked in an angle's unit where no such result is given stays refused.
TEST(ReaderPlainHowWordsSweep, ALengthInAnAnglesUnitIsTheAngleSaidByItsName) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const zu::OutputSpec* length = nullptr;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (o.kind == "length" && o.meaning.find(' ') != std::string::npos) length = &o;
    if (length == nullptr) continue;
    // Its name: the meaning's first two words ("Einstein radius").
    const std::string name = length->meaning.substr(0, length->meaning.find(' ', length->meaning.find(' ') + 1));
    const std::string first = name.substr(0, name.find(' '));
    std::vector<std::string> angles;
    for (const zu::OutputSpec& o : f.proc->outputs)
      if (o.unit == "arcsec" && o.meaning.find(first) != std::string::npos) angles.push_back(o.symbol);
    const std::string q = "What is the " + name + " in arcseconds for " + test::values_text(f) + "?";
    const test::Reading r = test::read(q, f.assignments[0].input->symbol);
    if (angles.size() == 1) {
      EXPECT_EQ(r.outcome, "SOLVED") << q << "\n" << test::shown(r);
      if (r.outcome == "SOLVED") {
        EXPECT_EQ(r.answer.find("target")->as_string(), angles[0]) << q;
      }
      ++read;
    } else {
      EXPECT_NE(r.outcome, "SOLVED") << q << "\n" << test::shown(r);
    }
  }
  EXPECT_GT(read, 0u);
}

}  // namespace
}  // namespace astronomy
