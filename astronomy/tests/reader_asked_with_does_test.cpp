// "What magnification does it give?": a request verb after "does" and a pronoun is the question's own verb, and the
// words between "what" and "does" name the result asked, as "What is the magnification?" does. A request ("could you
// give") and "what does it give for X" still ask as they did.
#include <gtest/gtest.h>

#include <string>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

std::string without_notes(const std::string& meaning) { return meaning.substr(0, meaning.find(" (")); }

// Over every capability's results: where "What is the <result>?" asks a result, "What <result> does it give?" and
// "... does this give?" ask the same one.
TEST(ReaderAskedWithDoesSweep, AResultNamedBeforeDoesItGiveIsAskedAsWhatIsTheResult) {
  size_t compared = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    const std::string stated = test::question_with(f, f.assignments.size(), "");
    for (const zu::OutputSpec& out : f.proc->outputs) {
      const std::string name = without_notes(out.meaning);
      const test::Answered plain = test::answer_of(stated + ". What is the " + name + "?");
      if (plain.target != out.symbol) continue;
      for (const std::string pronoun : {"it", "this"}) {
        const std::string q = stated + ". What " + name + " does " + pronoun + " give?";
        const test::Answered asked = test::answer_of(q);
        ++compared;
        EXPECT_EQ(asked.target, out.symbol) << q << ": " << asked.message;
        EXPECT_EQ(asked.outcome, plain.outcome) << q << ": " << asked.message;
      }
    }
  }
  EXPECT_GT(compared, 40u);
}

TEST(ReaderAskedWithDoes, ARequestAndWhatItGivesForStillAsk) {
  const test::AskedTarget cases[] = {
      {"A telescope with f_obj = 1200 mm, D = 200 mm is used with a 25 mm eyepiece. What magnification does it give?",
       "SOLVED", "M", ""},
      {"Could you give the magnification for f_obj = 1200 mm, f_eye = 25 mm, D = 200 mm?", "SOLVED", "M", ""},
      {"What does it give for the magnification with f_obj = 1200 mm, f_eye = 25 mm, D = 200 mm?", "SOLVED", "M", ""},
      {"With f_obj = 1200 mm, f_eye = 25 mm and D = 200 mm, what exit pupil does this give?", "SOLVED", "exit_pupil",
       ""},
  };
  for (const test::AskedTarget& c : cases) test::expect_target(c);
}

}  // namespace
}  // namespace astronomy
