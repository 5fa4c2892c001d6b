// An instrument named by its size: "a 200 mm telescope" with its focal length named apart is named by its aperture
// (with no focal length apart, the length may be either and stays refused); "an eye with a 7 mm pupil", "the eye's
// pupil" are one thing, the eye, of that aperture ("an eye and a pupil" stay two).
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderSizedInstruments, ATelescopeNamedByOneLengthBesideItsFocalLengthIsNamedByItsAperture) {
  const test::Asked cases[] = {
      {"A 200 mm telescope with f_obj = 1200 mm is used with a 25 mm eyepiece. What is the magnification?", "SOLVED",
       "D", "\"200 mm\"", ""},
      {"A 200 mm telescope with an objective focal length of 1200 mm is used with a 25 mm eyepiece. What is the exit "
       "pupil?",
       "SOLVED", "D", "\"200 mm\"", ""},
      {"A 150 mm telescope with f_obj = 900 mm is used with a 10 mm eyepiece. What is the magnification?", "SOLVED",
       "D", "\"150 mm\"", ""},
      // The focal length is given by its symbol and the size by its unit in another order.
      {"With f_obj = 1200 mm and a 25 mm eyepiece, what is the exit pupil of a 200 mm telescope?", "SOLVED", "D",
       "\"200 mm\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
  // Worked by hand: the magnification is f_obj / f_eye = 1200 / 25 = 48; the exit pupil D / M = 200 / 48 mm.
  const test::SolvedValue values[] = {
      {"A 200 mm telescope with f_obj = 1200 mm is used with a 25 mm eyepiece. What is the magnification?",
       "telescope_magnification", "M", 48.0, 1e-12},
      {"A 200 mm telescope with an objective focal length of 1200 mm is used with a 25 mm eyepiece. What is the exit "
       "pupil in mm?",
       "telescope_magnification", "exit_pupil_mm", 200.0 / 48.0, 1e-12},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
}

TEST(ReaderSizedInstruments, ATelescopesOneLengthWithoutItsFocalLengthApartStaysRefused) {
  const test::Asked cases[] = {
      {"A 200 mm telescope is used with a 25 mm eyepiece. What is the magnification?", "NEEDS_INPUT", "D", "-",
       "names f_obj and D alike"},
      {"A 200 mm telescope is used with an eyepiece of focal length 25 mm. What is the magnification?", "NEEDS_INPUT",
       "D", "-", "names f_obj and D alike"},
      // Two sizes of one telescope, neither named: which is which is not said.
      {"A 200 mm telescope, a 1200 mm telescope and a 25 mm eyepiece: what is the magnification?", "NEEDS_INPUT", "D",
       "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// Words that name two inputs alike ("a focal length") name the one left where every other is stated of its own
// thing ("a 25 mm eyepiece"); with the other stated by words alone, of the wrong thing, or two values for the one left,
// they name neither.
TEST(ReaderSizedInstruments, WordsNamingTwoInputsNameTheOneLeftBesideTheOtherSaidOfItsThing) {
  // Worked by hand: M = f_obj / f_eye = 1200 / 25 = 48.
  const test::SolvedValue values[] = {
      {"A 200 mm telescope with a focal length of 1200 mm is used with a 25 mm eyepiece. What magnification does it "
       "give?",
       "telescope_magnification", "M", 48.0, 1e-12},
      {"A telescope with a focal length of 1200 mm and D = 200 mm is used with a 25 mm eyepiece. What is the "
       "magnification?",
       "telescope_magnification", "M", 48.0, 1e-12},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
  const test::Asked cases[] = {
      {"A telescope with an aperture of 300 mm gathers how much more light than a 7 mm pupil?", "SOLVED", "D1",
       "\"300 mm\"", ""},
      {"A telescope with a focal length of 1200 mm and an aperture of 200 mm is used with an eyepiece with a focal "
       "length of 25 mm. What is the magnification?",
       "NEEDS_INPUT", "f_obj", "-", ""},
      {"An eyepiece with a focal length of 1200 mm is used with a 25 mm eyepiece and D = 200 mm. What is the "
       "magnification?",
       "NEEDS_INPUT", "f_obj", "-", ""},
      {"A 25 mm eyepiece has a focal length of 1200 mm, D = 200 mm. What is the magnification?", "NEEDS_INPUT",
       "f_obj", "-", ""},
      {"A telescope with a focal length of 1200 mm and a focal length of 900 mm is used with a 25 mm eyepiece, D = "
       "200 mm. What is the magnification?",
       "NEEDS_INPUT", "f_obj", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

TEST(ReaderSizedInstruments, AnEyeWithItsPupilIsOneThingOfThePupilsAperture) {
  // Worked by hand: the light gathered goes as the aperture squared, (300 / 7)^2 (the answer prints 12 digits).
  const test::SolvedValue values[] = {
      {"How much more light does a 300 mm telescope gather than a dark-adapted eye with a 7 mm pupil?",
       "light_gathering_power", "area_ratio", 1836.7346938775509, 1e-10},
      {"How much more light does a 300 mm telescope gather than an eye whose pupil is 7 mm?", "light_gathering_power",
       "area_ratio", 1836.7346938775509, 1e-10},
      {"How much more light does a 300 mm telescope gather than the eye's pupil of 7 mm?", "light_gathering_power",
       "area_ratio", 1836.7346938775509, 1e-10},
  };
  for (const test::SolvedValue& c : values) test::expect_solved_value(c);
  const test::Asked refused[] = {
      {"How much more light does a 300 mm telescope gather than an eye and a pupil of 7 mm?", "NEEDS_INPUT", "D2", "-",
       ""},
  };
  for (const test::Asked& c : refused) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
