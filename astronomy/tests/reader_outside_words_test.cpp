// A word outside the capability is a word the reading gives no place: a body known by name where it
// stands as a thing ("to escape the Earth"), a part of a named thing ("at the centre of the Milky Way")
// and a word that describes a thing's sort ("a hot Jupiter") are the question's subject; a body's name
// that describes a quantity ("the Mars Debye length") stays outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "capability_things.h"
#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderOutsideWords, AWordTheReadingPlacesIsNoneOutsideTheCapability) {
  const Asked cases[] = {
      {"What departure burn is needed to escape the Earth from a circular orbit of r = 6678 km, if M = 1 Mearth?",
       "SOLVED", "M", "\"1 Mearth\"", ""},
      {"What departure burn is needed to escape Mars from a parking orbit of r = 3600 km with M = 6.42e23 kg?",
       "SOLVED", "r", "\"3600 km\"", ""},
      {"What is the Schwarzschild radius of the black hole at the centre of the Milky Way, with M = 4.3e6 Msun?",
       "SOLVED", "M", "\"4.3e6 Msun\"", ""},
      // (M87 is Messier's galaxy, which may have the mass, as "the galaxy, with M = ..." may: no outside word.)
      {"What is the Schwarzschild radius of the black hole at the center of M87, with M = 6.5e9 Msun?", "NEEDS_INPUT",
       "M", "-",
       "the words 'M87, with' before M = 6.5e9 Msun give it to 'M87', and nothing ties it to 'the black hole'"},
      {"What is the transit depth of a hot Jupiter with Rp = 1 Rjup crossing a star with Rs = 1 Rsun?", "SOLVED", "Rp",
       "\"1 Rjup\"", ""},
      {"What is the luminosity of a cool giant star with R = 300 Rsun and T = 2800 K?", "SOLVED", "R", "\"300 Rsun\"",
       ""},
      {"What is the Schwarzschild radius of a supermassive black hole with M = 4.3e6 Msun?", "SOLVED", "M",
       "\"4.3e6 Msun\"", ""},
      // A known body's name that describes the word after it, or a thing no capability's thing is, stays outside.
      {"What is the Earth transit depth with Rp = 1 Rearth and Rs = 1 Rsun?", "NEEDS_INPUT", "Rp", "\"1 Rearth\"",
       "the asked 'Earth' is not a word"},
      {"What is the Mars Schwarzschild radius for M = 10 Msun?", "NEEDS_INPUT", "M", "\"10 Msun\"",
       "the question asks about 'Mars', which this capability does not mention"},
      {"Escape delta-v: M = 5.972e24 kg, the lens that has r = 6678 km", "NEEDS_INPUT", "r", "\"6678 km\"", "'lens'"},
      {"What is the flux of Vega at the Earth with L = 40 Lsun and d = 7.68 pc?", "NEEDS_INPUT", "L", "\"40 Lsun\"",
       "the question asks about 'Earth'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Every capability's first documented question asked of its subject described by a word of a thing's sort
// ("of the hot plasma", "of the young universe") reads the same values.
TEST(ReaderOutsideWordsSweep, AWordThatDescribesTheSubjectsSortIsNoWordOutsideIt) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    std::string subject = "the object";
    for (const test::ThingsRow& row : test::capability_things_table())
      if (f.proc->key == row.key) subject = row.subject;
    const std::string title = f.title.substr(0, f.title.size() - 1);
    // (Where the subject's word alone is refused, by the sorts of thing the capability takes, so is any.)
    if (test::read(title + " of " + subject + ": " + test::values_text(f), "").outcome != "SOLVED") continue;
    const std::map<std::string, std::string> si = test::documented_si(f);
    // ("distant" would say a redshift that an optional input leaves at its default.)
    for (const char* describing : {"hot", "young", "massive", "famous"}) {
      const std::string q = title + " of the " + describing + " " + subject.substr(4) + ": " + test::values_text(f);
      test::expect_same_values(f, q, si);
      ++read;
    }
  }
  EXPECT_GT(read, 150u);
}

// A known body's name right before the asked quantity describes it: the reading is refused, naming the body.
// (A plasma is somewhere: "the Mars plasma beta" is the plasma's at Mars.)
TEST(ReaderOutsideWordsSweep, ABodysNameBeforeTheAskedQuantityIsOutsideIt) {
  size_t read = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const std::string result = test::primary_result_words(*f.proc);
    const auto row = std::find_if(test::capability_things_table().begin(), test::capability_things_table().end(),
                                  [&](const test::ThingsRow& r) { return f.proc->key == r.key; });
    if (result.empty() || (row != test::capability_things_table().end() && std::string(row->subject) == "the plasma"))
      continue;
    const std::string q = "What is the Mars " + result + " for " + test::values_text(f) + "?";
    const test::Reading r = test::read(q, f.assignments[0].input->symbol);
    ++read;
    EXPECT_NE(r.outcome, "SOLVED") << q << ": " << test::shown(r);
    EXPECT_NE(r.answer.find("message")->as_string().find("'Mars'"), std::string::npos) << q << ": " << test::shown(r);
  }
  EXPECT_GT(read, 50u);
}

}  // namespace
}  // namespace astronomy
