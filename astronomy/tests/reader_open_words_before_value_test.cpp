// Words before a value. Who gives a value and the verb of finding or saying it ("Hipparcos measured a parallax
// of", "my friend found a field strength of") name nothing computed: the value reads by the words after the verb,
// and the open words are shown passed over. A closed word keeps today's reading: a qualifier or a bound after the
// verb ("an average", "a peak"), a body as the subject, or a verb the capability's own words write ("measured" of
// a measured flux).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

struct ValueSaidBy {
  const char* question;
  const char* symbol;
  const char* value;  // as the question writes it (JSON)
  std::vector<std::string> passed;
};

TEST(ReaderOpenWordsBeforeValue, WhoGivesAValueAndTheVerbNameNothing) {
  const ValueSaidBy cases[] = {
      {"Hipparcos measured a parallax of p = 0.2 arcsec for a star. How far away is it?", "p", "\"0.2 arcsec\"",
       {"Hipparcos"}},
      {"Hipparcos gave a parallax of p = 0.2 arcsec for a star. How far away is it?", "p", "\"0.2 arcsec\"",
       {"Hipparcos", "gave"}},
      {"Magnetic pressure: my friend found a magnetic field strength of B = 1 T", "B", "\"1 T\"", {"friend", "found"}},
      {"Magnetic pressure: the book gives a magnetic field strength of B = 1 T", "B", "\"1 T\"", {"book"}},
      {"Transit depth: my friend found a planet radius of Rp = 1 Rjup, Rs = 1 Rsun", "Rp", "\"1 Rjup\"",
       {"friend", "found"}},
      {"Plasma frequency: the book gives a number density of n = 1e12 m^-3", "n", "\"1e12 m^-3\"", {"book"}},
      {"Debye length: Hipparcos gave an electron temperature of T = 1e5 K, n = 1e18 m^-3", "T", "\"1e5 K\"",
       {"Hipparcos", "gave"}},
      // A name with its capital after a comma; a catalogue's name with no number is the mission that made it.
      {"Transit depth: Rs = 1 Rsun, NASA reported a planet radius of Rp = 1 Rjup", "Rp", "\"1 Rjup\"",
       {"NASA", "reported"}},
      {"Gaia measured a parallax of p = 0.2 arcsec for a star. How far away is it?", "p", "\"0.2 arcsec\"", {"Gaia"}},
      // In a question written as sentences; the article that opens it is read as one.
      {"The book gives a magnetic field strength of B = 1 T. What is the magnetic pressure?", "B", "\"1 T\"",
       {"book"}},
      // An adverb of hearsay opening the clause, as "they say" would.
      {"Magnetic pressure: apparently the magnetic field strength is B = 1 T", "B", "\"1 T\"", {"apparently"}},
      {"Apparently the parallax of the star is p = 0.2 arcsec. How far away is it?", "p", "\"0.2 arcsec\"",
       {"Apparently"}},
      // An observer and a verb of measuring, in a question written as a title and its values.
      {"Magnetic pressure: astronomers measured a magnetic field strength of B = 1 T", "B", "\"1 T\"", {"astronomers"}},
  };
  for (const ValueSaidBy& c : cases) {
    const test::Reading r = test::read(c.question, c.symbol);
    EXPECT_EQ(r.outcome, "SOLVED") << c.question << ": " << test::shown(r);
    ASSERT_NE(r.input, nullptr) << c.question;
    EXPECT_EQ(zu::json_write(*r.input), c.value) << c.question;
    EXPECT_EQ(test::passed_over(r.answer), c.passed) << c.question;
  }
  // d = 1 pc / (p / 1 arcsec) = 1 / 0.2 = 5 pc, by hand.
  test::expect_value({"Hipparcos measured a parallax of p = 0.2 arcsec for a star. How far away is it?",
                      "parallax_distance", "d_pc", 5.0});
}

TEST(ReaderOpenWordsBeforeValue, ClosedWordsBeforeAValueKeepItUnread) {
  const std::string cases[] = {
      // A qualifier, a bound or a multiplier after the verb.
      "Magnetic pressure: my friend found a peak magnetic field strength of B = 1 T",
      "Magnetic pressure: the book gives a minimum magnetic field strength of B = 1 T",
      "Hipparcos measured an average parallax of p = 0.2 arcsec for a star. How far away is it?",
      "Debye length: my friend found a kinetic temperature of T = 1e5 K, n = 1e18 m^-3",
      "Transit depth: my friend found twice the planet radius of Rp = 1 Rjup, Rs = 1 Rsun",
      "Parallax distance: NASA measured nearly a parallax of p = 0.2 arcsec",
      "Magnetic pressure: apparently the peak magnetic field strength is B = 1 T",
      "Magnetic pressure: apparently nearly a magnetic field strength of B = 1 T",
      // Words that set the value aside, which no verb of saying is.
      "Absolute magnitude: m = 0.03, neglecting the distance of d = 7.68 pc",
      // A body or a star as the subject, or a catalogue's number.
      "Magnetic pressure: Jupiter gave a magnetic field strength of B = 1 T",
      "Parallax distance: Vega gave a parallax of p = 0.2 arcsec",
      "Parallax distance: Gaia 123 measured a parallax of p = 0.2 arcsec",
      // A verb the capability writes: a measured flux is one of its quantities.
      "Distance from flux: Hipparcos measured a luminosity of L = 1 Lsun, F = 1361 W/m^2",
      // No clause's start before the subject.
      "What is the magnetic pressure if Hipparcos measured a magnetic field strength of B = 1 T?",
  };
  for (const std::string& question : cases) EXPECT_NE(test::answer_of(question).outcome, "SOLVED") << question;
}

// Every capability's first documented question with who gives its first value said before it: open words read the
// same values; a closed word after the verb, or a body as the subject, leaves the question unsolved.
TEST(ReaderOpenWordsBeforeValueSweep, OpenSubjectsReadAndClosedWordsRefuseOverEveryCapability) {
  const char* const open[] = {"Hipparcos gave a ", "my friend found a ", "the book gives a ", "reportedly a "};
  const char* const closed[] = {"my friend found a peak ", "the book gives a minimum ", "my friend found an average ",
                                "my friend found a kinetic ", "Jupiter gave a ", "apparently a peak "};
  size_t swept = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const test::Assignment& first = f.assignments[0];
    const std::string words = test::plain_words_of(first.input->meaning);
    // (A choice is named by no words; a meaning that opens with its symbol has none to say.)
    if (first.input->type == "choice" || words.empty()) continue;
    const std::map<std::string, std::string> si = test::documented_si(f);
    const std::string value = words + " of " + first.name + " = " + first.value;
    for (const char* said : open) test::expect_same_values(f, test::question_with(f, 0, said + value), si);
    for (const char* said : closed) {
      const std::string q = test::question_with(f, 0, said + value);
      EXPECT_NE(test::read(q, first.input->symbol).outcome, "SOLVED") << q;
    }
    ++swept;
  }
  EXPECT_GT(swept, 0u);
}

}  // namespace
}  // namespace astronomy
