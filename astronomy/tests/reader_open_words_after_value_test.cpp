// Words after a value. The open rest of English there ("as measured", "it says", ", which it keeps") names nothing
// computed: the value reads and the words are listed as passed over. A word that changes what the value is or
// bounds it ("at the latest", "doubles", "kinetic", "ago", "unless") is a closed word: the value stays unread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

struct OpenWords {
  const char* question;
  const char* symbol;
  const char* value;  // as the reading gives it (JSON)
  std::vector<std::string> passed;
};

TEST(ReaderOpenWordsAfterValue, OpenWordsAfterAValueAreShownAndTheValueReads) {
  const OpenWords cases[] = {
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun as measured?", "M", "\"10 Msun\"",
       {"measured"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun as quoted?", "M", "\"10 Msun\"",
       {"quoted"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun it says?", "M", "\"10 Msun\"", {"says"}},
      {"A black hole has M = 10 Msun as stated. What is its Schwarzschild radius?", "M", "\"10 Msun\"", {"stated"}},
      {"What is the luminosity of a star with R = 2 Rsun as measured and T = 5800 K?", "R", "\"2 Rsun\"",
       {"measured"}},
      {"What is the luminosity of a star with R = 2 Rsun and T = 5800 K I think?", "T", "\"5800 K\"", {"think"}},
      {"What is the distance of a star with a parallax of 0.2 arcsec as measured?", "p", "\"0.2 arcsec\"",
       {"measured"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun, which it keeps?", "M", "\"10 Msun\"",
       {"keeps"}},
      // Where the value is read, or who gives it.
      {"A black hole has M = 10 Msun from my notes. What is its Schwarzschild radius?", "M", "\"10 Msun\"",
       {"notes"}},
      {"What is the luminosity of a star with R = 2 Rsun as my teacher says, T = 5800 K?", "R", "\"2 Rsun\"",
       {"teacher", "says"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun as given in the book?", "M", "\"10 Msun\"",
       {"given", "book"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun in this problem?", "M", "\"10 Msun\"",
       {"problem"}},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun they say?", "M", "\"10 Msun\"", {"say"}},
      {"What is the Schwarzschild radius of a black hole of mass 10 Msun per my teacher?", "M", "\"10 Msun\"",
       {"teacher"}},
      // After a value named by its words, as after "=".
      {"What is the luminosity of a star of radius 2 Rsun apparently and temperature 5800 K?", "R", "\"2 Rsun\"",
       {"apparently"}},
  };
  for (const OpenWords& c : cases) {
    const test::Reading r = test::read(c.question, c.symbol);
    EXPECT_EQ(r.outcome, "SOLVED") << c.question << ": " << test::shown(r);
    ASSERT_NE(r.input, nullptr) << c.question;
    EXPECT_EQ(zu::json_write(*r.input), c.value) << c.question;
    EXPECT_EQ(test::passed_over(r.answer), c.passed) << c.question;
  }
  // M = m - 5 log10(d / 10 pc) = 8 - 5 log10(10) = 3, by hand.
  test::expect_value({"What is the absolute magnitude of a star with m = 8 and d = 100 pc as measured?",
                      "absolute_magnitude", "M", 3.0});
  // A condition with a value of its own, or a request asked kindly, is no condition on the value before it:
  // M = m - 5 log10(d / 10 pc) = 8 - 5 log10(10) = 3 again.
  test::expect_value({"What is the absolute magnitude of a star with m = 8 if it is at d = 100 pc?",
                      "absolute_magnitude", "M", 3.0});
  test::expect_value({"What is the absolute magnitude of a star with m = 8 and d = 100 pc if you can?",
                      "absolute_magnitude", "M", 3.0});
  // d = 1 pc / (p / 1 arcsec) = 5 pc.
  test::expect_value({"A star has a parallax of p = 0.2 arcsec from the catalogue. How far away is it?",
                      "parallax_distance", "d_pc", 5.0});
  // A catalogue's name written as a name is the craft that measures, not a designation: d = 1000 / 2.71 pc = 369.003690...
  test::expect_value({"Gaia, at the L2 point, measures an annual parallax of 2.71 mas for a star. How far away is the "
                      "star in parsecs?",
                      "parallax_distance", "d_pc", 1000.0 / 2.71});
  // A diameter is a width: theta = 2 atan(D / 2d) = 2 atan(15 / 384400) rad in arcseconds, by CPython.
  test::expect_value({"What is the angular size of an object with D = 30 km wide at d = 384400 km?", "angular_size",
                      "theta_arcsec", 16.097669574068902});
  // sin theta = j11 lambda / (pi D), j11 = 3.8317059702: asin(j11 500e-9 / (2 pi)) in arcseconds, by CPython.
  test::expect_value({"What is the diffraction limit of a 2 m wide telescope at 500 nm?", "rayleigh_resolution",
                      "theta_arcsec", 0.06289374345175332});
}

// Words like those above that say more than where the value comes from: a place, a part, a frame, another
// quantity, or a closed word after them.
TEST(ReaderOpenWordsAfterValue, WordsBesideTheSourceThatSayMoreKeepTheValueUnread) {
  const std::string star = "A star has a parallax of p = 0.2 arcsec ";
  const std::string hole = "What is the Schwarzschild radius of a black hole with M = 10 Msun ";
  const std::string cases[] = {
      star + "as measured from Mars. How far away is it?",
      star + "from my notes on Mars. How far away is it?",
      star + "from the zorblat. How far away is it?",
      star + "as quoted initially. How far away is it?",
      star + "in my notes at the latest. How far away is it?",
      hole + "in the rest frame?",
      hole + "per my calculation?",
      hole + "by a factor of two?",
      hole + "it doubles?",
      hole + "I think at least?",
      hole + "as observed?",
      hole + "as measured at the core?",
      hole + "as furlongs?",
      "What is the Einstein radius of a lens of M = 0.5 Msun with D_l = 4 kpc from the source and D_s = 8 kpc?",
  };
  for (const std::string& question : cases) EXPECT_NE(test::answer_of(question).outcome, "SOLVED") << question;
}

TEST(ReaderOpenWordsAfterValue, AWordThatBoundsOrChangesTheValueKeepsItUnread) {
  const std::string hole = "What is the Schwarzschild radius of a black hole with M = 10 Msun";
  const std::string cases[][2] = {
      // Bounds.
      {"Where is a planet with M = 1 Msun, a = 1 au, e = 0.5 and t = 200 days, at the latest?", "'latest'"},
      {"Where is a planet with M = 1 Msun, a = 1 au, e = 0.5 and t = 200 days at the earliest?", "earliest"},
      {hole + " at the highest?", "highest"},
      {hole + " at its largest?", "largest"},
      {"Airmass: zen = 60 deg highest", "'highest'"},
      {"Airmass: zen = 60 deg maximal", "maximal"},
      // Multipliers and changes, after an assigned value and after a value named by words.
      {"A planet with Rp = 1.3 Rjup doubles in front of a star with Rs = 1.1 Rsun. What is the transit depth?",
       "'doubles' after Rp = 1.3 Rjup"},
      {"A planet of radius 1.3 Rjup doubles in front of its star of radius 1.1 Rsun. What is the transit depth?",
       "leave out 'doubles'"},
      {"A planet of radius 1.3 Rjup halves in front of a star of radius 1.1 Rsun. What is the transit depth?",
       "halves"},
      {hole + " increases?", "increases"},
      {hole + " that grows?", "grows"},
      {hole + " varying?", "varying"},
      {hole + " quadrupled?", "quadrupled"},
      // Qualifiers of a quantity, and a relation in time.
      {"What is the luminosity of a star with R = 2 Rsun and T = 5800 K kinetic?", "kinetic"},
      {"What is the luminosity of a star with R = 2 Rsun and T = 5800 K excitation?", "excitation"},
      {"What is the luminosity of a star with R = 2 Rsun colour and T = 5800 K?", "colour"},
      {hole + " initially?", "initially"},
      {hole + " previously?", "previously"},
      // An adjective of a dimension says which quantity the value is: a width is no radius.
      {"What is the luminosity of a star with R = 2 Rsun wide and T = 5800 K?", "'wide'"},
      {"What is the luminosity of a star of radius 2 Rsun tall and temperature 5800 K?", "'tall'"},
      {hole + " heavy?", "'heavy'"},
      // A condition after the value that states no value of its own: when the value holds.
      {hole + " if it spins?", "'if it spins'"},
      {"What is the Schwarzschild radius of a black hole of mass 10 Msun assuming it rotates?", "assuming it rotates"},
      {"What is the Schwarzschild radius of a black hole with M = 10 Msun, if it spins?", "'if' is not read"},
      {"A planet with Rp = 1.3 Rjup unless it is inflated orbits a star with Rs = 1.1 Rsun. What is the transit depth?",
       "'unless it"},
      // Words of the pack or a body after the value.
      {hole + " Jupiter?", "Jupiter"},
      {hole + " ngc?", "ngc"},
      {"What is the Schwarzschild radius of a black hole of mass 10 Msun hd?", "hd"},
      {"What is the absolute magnitude of a star with m = 8 as observed and d = 100 pc?", "observed"},
  };
  for (const auto& [question, message] : cases) {
    const test::Answered a = test::answer_of(question);
    EXPECT_NE(a.outcome, "SOLVED") << question;
    EXPECT_NE(a.message.find(message), std::string::npos) << question << ": " << a.message;
  }
}

// Every capability's first documented question with words inserted after its first value: open words read the
// same values and are shown passed over; a closed word after it leaves the question unsolved.
TEST(ReaderOpenWordsAfterValueSweep, OpenWordsReadAndClosedWordsRefuseOverEveryCapability) {
  struct Inserted {
    const char* words;
    std::vector<std::string> passed;
  };
  const Inserted open[] = {{" as measured", {"measured"}},
                           {" as quoted", {"quoted"}},
                           {" it says", {"says"}},
                           {" from my notes", {"notes"}},
                           {" as my teacher says", {"teacher", "says"}}};
  const char* const closed[] = {" at the latest", " doubles", " at most", " initially", " kinetic",
                                " unless",        " not",     " halves",  " nearly",    " if it spins",
                                " highest",       " heavy"};
  size_t swept = 0;
  for (const test::SolvedForm& f : test::first_form_of_each_capability()) {
    const test::Assignment& first = f.assignments[0];
    // (A choice takes no word after it: the words would be read as another choice.)
    if (first.input->type == "choice") continue;
    const std::map<std::string, std::string> si = test::documented_si(f);
    for (const Inserted& c : open) {
      const std::string q = test::question_with(f, 0, first.name + " = " + first.value + c.words);
      test::expect_same_values(f, q, si);
      EXPECT_EQ(test::passed_over(test::read(q, first.input->symbol).answer), c.passed) << q;
    }
    for (const char* words : closed) {
      const std::string q = test::question_with(f, 0, first.name + " = " + first.value + words);
      EXPECT_NE(test::read(q, first.input->symbol).outcome, "SOLVED") << q;
    }
    ++swept;
  }
  EXPECT_GT(swept, 0u);
}

}  // namespace
}  // namespace astronomy
