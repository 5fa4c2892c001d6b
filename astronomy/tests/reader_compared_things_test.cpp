// Two things compared ("a star of magnitude 1 than one of magnitude 6", "the ratio of X to Y", "X compared
// with Y", "a 10 m telescope ... than a 5 m telescope") give their values to the first and the second of a pair of inputs in the order the question compares
// them: the thing compared first is the first. Without an order ("X and Y"), with a third value that may be
// either, with words that say another quantity of one ("absolute" beside "apparent"), or asked the other way
// round ("how many times fainter"), neither value is placed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;
using test::Asked;
using test::expect_read;
using test::expect_solved_value;
using test::SolvedValue;

// Each value worked apart: F1/F2 = 10^(-0.4 (m1 - m2)), (D1/D2)^2.
TEST(ReaderComparedThings, TheThingComparedFirstIsTheFirstOfThePair) {
  const SolvedValue cases[] = {
      {"How many times brighter is a star of magnitude 1 than one of magnitude 6?", "flux_ratio_from_magnitudes",
       "ratio", 100.0, 1e-9},
      // (The order as written, whichever is brighter.)
      {"How many times brighter is a star of magnitude 6 than one of magnitude 1?", "flux_ratio_from_magnitudes",
       "ratio", 0.01, 1e-9},
      {"How many times brighter is a star of magnitude 2.5 than a star of magnitude 4?", "flux_ratio_from_magnitudes",
       "ratio", 3.981071705534973, 1e-9},
      // The later value's quantity left unsaid.
      {"How many times brighter is a star of magnitude 1 than one of 6?", "flux_ratio_from_magnitudes", "ratio", 100.0,
       1e-9},
      // Labels that agree with it.
      {"How many times brighter is star 1 of magnitude 1 than star 2 of magnitude 6?", "flux_ratio_from_magnitudes",
       "ratio", 100.0, 1e-9},
      {"What is the light-gathering power of a 200 mm telescope compared with a 100 mm telescope?",
       "light_gathering_power", "area_ratio", 4.0, 1e-9},
      // (Each "a" before a value said of a telescope says a telescope of its own.)
      {"How many times more light does a 10 m telescope collect than a 5 m telescope?", "light_gathering_power",
       "area_ratio", 4.0, 1e-9},
      {"How much more light does a 100 mm telescope gather than a 200 mm telescope?", "light_gathering_power",
       "area_ratio", 0.25, 1e-9},
      {"What is the ratio of the light-gathering power of a 8 m telescope to that of a 2 m telescope?",
       "light_gathering_power", "area_ratio", 16.0, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
  // The ratio's sides say the same order as the values placed by it: no doubt of which side is which.
  const Asked read[] = {
      {"What is the ratio of the brightness of a star of magnitude 1 to one of magnitude 3.5?", "SOLVED", "m1",
       "1.0", ""},
      {"What is the ratio of the brightness of a star of magnitude 1 to one of magnitude 3.5?", "SOLVED", "m2",
       "3.5", ""},
      {"How does the light-gathering power of a 300 m telescope compare to that of a 50 m telescope?", "SOLVED", "D1",
       "\"300 m\"", ""},
      {"How does the light-gathering power of a 300 m telescope compare with that of a 50 m telescope?", "SOLVED", "D2",
       "\"50 m\"", ""},
  };
  for (const Asked& c : read) {
    expect_read(c);
    EXPECT_EQ(answer_of(c.question).message.find("does not say which side"), std::string::npos) << c.question;
  }
}

// Near-misses: no order, a third value, values of two kinds, the other way round, one value alone.
TEST(ReaderComparedThings, WithoutAnOrderOfTwoAlikeNeitherValueIsPlaced) {
  const char* const refused[] = {
      "What is the combined magnitude of a star of magnitude 1 and one of magnitude 6?",
      "What is the light-gathering power of a 200 mm telescope and a 100 mm telescope?",
      "What is the ratio of the brightness of a star of magnitude 1 and one of magnitude 3.5?",
      "How many times brighter is a star of absolute magnitude 1 than one of apparent magnitude 6?",
      "How many times brighter is a star of apparent magnitude 1 than one of magnitude 6?",
      "How many times brighter is a star of magnitude 1 than one of magnitude 6 and one of magnitude 8?",
      "How many times fainter is a star of magnitude 6 than one of magnitude 1?",
      "How many times brighter is a star of magnitude 1?",
      "How many times brighter is a star twice as bright as a star of magnitude 6?",
      "How many times brighter is a star of magnitude 1 than a star of luminosity 6 Lsun?",
      "How many times brighter is a star of magnitude 1 than one of mass 6?",
      "A star of magnitude 1 is seen. How many times brighter is a star than one of magnitude 6?",
      "What is the light-gathering power of a 7 mm pupil compared with a 5 mm pupil?",
      // Either before the other: no link between them orders them.
      "How many times brighter than a star of magnitude 6 is a star of magnitude 1?",
      "Compared with a 100 mm telescope, how many times more light does a 200 mm telescope collect?",
      "A star of magnitude 1 is near a star of magnitude 6. How many times brighter is the first than the other?",
      // Labels that say the other order than the comparison.
      "How many times brighter is star 2 of magnitude 1 than star 1 of magnitude 6?",
      "How many times brighter is the second star, of magnitude 1, than the first, of magnitude 6?",
      // A ratio stated, not two values compared (the magnitude difference it gives is read apart, in
      // reader_ratio_by_comparison).
      "One star is 50 times fainter than another star. What is the flux ratio?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

// Every wording of a comparison over each capability of two alike: solved only with the first compared as the
// first input (m1, D1), never the other way round; the readings named here must be solved.
TEST(ReaderComparedThingsSweep, EachWordingGivesTheFirstComparedTheFirstInput) {
  struct Pair {
    std::string_view capability, first_symbol, a, b;  // the values as written, a compared first
    std::string_view first_json;                      // a as the reading gives it
    std::string_view thing;                           // "a star of magnitude 1" or "a 200 mm telescope": {} for the value
  };
  const Pair pairs[] = {
      {"flux_ratio_from_magnitudes", "m1", "1", "6", "1.0", "a star of magnitude {}"},
      {"flux_ratio_from_magnitudes", "m1", "6", "2.5", "6.0", "a star of magnitude {}"},
      {"light_gathering_power", "D1", "200 mm", "100 mm", "\"200 mm\"", "a {} telescope"},
      {"light_gathering_power", "D1", "2 m", "8 m", "\"2 m\"", "a {} telescope"},
  };
  // "{1}" the first thing, "{2}" the second; `must` where the wording must read.
  struct Wording {
    std::string_view text;
    bool must_magnitudes, must_apertures;
  };
  const Wording wordings[] = {
      {"How many times brighter is {1} than {2}?", true, false},
      {"How many times more light does {1} collect than {2}?", false, true},
      {"What is the ratio of the brightness of {1} to {2}?", false, false},
      {"What is the ratio of the light-gathering power of {1} to that of {2}?", false, true},
      {"What is the light-gathering power of {1} compared with {2}?", false, true},
      {"How does the light-gathering power of {1} compare to that of {2}?", false, false},
      {"Compare the brightness of {1} with that of {2}.", false, false},
      {"How many times fainter is {1} than {2}?", false, false},
  };
  const auto fill = [](std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    return out.replace(out.find("{}"), 2, value);
  };
  for (const Pair& p : pairs)
    for (const Wording& w : wordings) {
      std::string q(w.text);
      q.replace(q.find("{1}"), 3, fill(p.thing, p.a));
      q.replace(q.find("{2}"), 3, fill(p.thing, p.b));
      const Answered a = answer_of(q);
      const bool magnitudes = p.capability == "flux_ratio_from_magnitudes";
      if ((magnitudes && w.must_magnitudes) || (!magnitudes && w.must_apertures)) {
        EXPECT_EQ(a.outcome, "SOLVED") << q << ": " << a.message;
      }
      if (a.outcome != "SOLVED") continue;
      EXPECT_EQ(a.capability, p.capability) << q;
      expect_read({q.c_str(), "SOLVED", std::string(p.first_symbol).c_str(), std::string(p.first_json).c_str(), ""});
    }
}

}  // namespace
}  // namespace astronomy
