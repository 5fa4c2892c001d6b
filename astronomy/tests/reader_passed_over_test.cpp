// The words that name nothing the reader computes: the open rest of English ("my teacher says", "I'm curious") is
// passed over, and the answer lists it for the "Read as" line; a word of the closed lists that changes what is
// computed (a motion, an arithmetic word, a negation, a time) is never passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy {
namespace {

struct Passed {
  const char* question;
  std::vector<std::string> words;  // the passed-over words the answer lists, in order
};

TEST(ReaderPassedOver, TheWordsPassedOverAreListedInOrder) {
  const Passed cases[] = {
      {"My teacher says m = 8 and d = 100 pc. What is the absolute magnitude?", {"teacher", "says"}},
      {"A friend of mine measured p = 0.1 arcsec for a star. What is its distance?", {"friend"}},
      {"Our astronomy club watched a binary with P = 40 yr, a1 = 5 au and a2 = 10 au. What is its total mass?",
       {"astronomy", "club", "watched"}},
      // Greetings, people's pronouns and a request's words say who asks and that the question asks: none is listed.
      {"Hello, could you calculate the Schwarzschild radius for M = 10 Msun? Cheers", {}},
      {"I'm curious what the Debye length is for T = 1e5 K and n = 1e18 m^-3.", {}},
      {"Please work out the flux ratio; my teacher gave us m1 = 2 and m2 = 7.", {"teacher", "gave"}},
      // The occasion an observation is made on, where the capability takes no time nor epoch.
      {"I'm observing a star at zen = 50 deg tonight. Could you tell me the airmass?", {"observing", "tonight"}},
      {"My friend at lat = 60 deg watches a star with dec = 45 deg every night. Is it circumpolar for her?",
       {"friend", "watches", "every", "night"}},
  };
  for (const Passed& c : cases) {
    auto read = zu::json_read(test::answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const zu::JsonValue& a = read.value();
    EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << zu::json_write(a);
    const std::vector<std::string> got = test::passed_over(a);
    EXPECT_EQ(got, c.words) << c.question;
  }
}

TEST(ReaderPassedOver, AWordThatChangesWhatIsComputedIsNeverPassedOver) {
  const test::Asked cases[] = {
      {"What is the Schwarzschild radius of an accelerating black hole with M = 10 Msun?", "NEEDS_INPUT", "M",
       "\"10 Msun\"", "accelerating"},
      {"What is the absolute magnitude of a star with m = 8 and d = 100 pc without extinction?", "NEEDS_INPUT", "m",
       "8.0", "without"},
      {"What is the luminosity of a star with twice R = 1 Rsun and T = 5800 K?", "NEEDS_INPUT", "R", "-", "twice"},
      {"What is the Schwarzschild radius of half of M = 10 Msun?", "NEEDS_INPUT", "M", "-", "half"},
      {"A star with m = 12 is at least d = 200 pc away. What is its absolute magnitude?", "NEEDS_INPUT", "m", "12.0",
       ""},
      {"Stellar luminosity: T = 1e7 K at the zorblat, R = 1 Rsun", "NEEDS_INPUT", "R", "\"1 Rsun\"", "zorblat"},
      {"Stellar luminosity: zorbic temperature T = 1e7 K, R = 1 Rsun", "NEEDS_INPUT", "T", "-", "zorbic"},
      {"How long does the Hohmann transfer wobble with r1 = 6678 km, r2 = 42164 km and M = 1 Mearth?", "NEEDS_INPUT",
       "r1", "\"6678 km\"", ""},
      {"Absolute magnitude: m = 8 zorbs, d = 100 pc", "NEEDS_INPUT", "d", "\"100 pc\"", "zorbs"},
      // An occasion where the capability takes a time or an epoch is a word of its epoch.
      {"What is the critical density tonight for H0 = 70 km/s/Mpc, Om = 0.3 and z = 2?", "NEEDS_INPUT", "z", "2.0",
       "tonight"},
      {"What is the Julian date tonight for year = 2024, month = 3, day = 1?", "NEEDS_INPUT", "year", "2024",
       "tonight"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// Every documented question with the occasion of its observation after its last value: read as without it
// where the capability takes no time nor epoch (no input of time, no redshift, no date's part), refused where
// it does. Which capabilities take one is written here by hand from their inputs.
TEST(ReaderPassedOverSweep, AnOccasionIsPassedOverWhereNoTimeNorEpochEnters) {
  static const char* const kTimed[] = {
      "age_at_redshift", "angular_size_at_redshift", "comoving_volume", "cosmological_distances", "critical_density",
      "lookback_time", "julian_date", "calendar_date_from_julian_date", "sidereal_time", "kepler_position_at_time",
      "radial_velocity_semi_amplitude", "binary_star_masses", "transit_duration", "recession_velocity_from_redshift",
      "redshift_at_lookback_time"};
  size_t read = 0, refused = 0;
  for (const test::SolvedForm& f : test::solved_forms()) {
    const bool timed = std::find_if(std::begin(kTimed), std::end(kTimed), [&](const char* key) {
                         return f.proc->key == key;
                       }) != std::end(kTimed);
    const bool takes_time = std::any_of(f.proc->inputs.begin(), f.proc->inputs.end(), [](const zu::InputSpec& in) {
      return in.kind == "time" || in.symbol == "z" || in.symbol == "jd" || in.symbol == "year";
    });
    EXPECT_EQ(timed, takes_time) << f.proc->key << ": the table above is out of date";
    // (A choice's word takes no word after it: "particle = proton tonight" is refused as another choice.)
    if (f.assignments.back().input->type == "choice") continue;
    const std::string q = test::question_with(f, f.assignments.size(), "") + " tonight";
    if (timed) {
      EXPECT_NE(test::read(q, f.assignments[0].input->symbol).outcome, "SOLVED") << q;
      ++refused;
    } else {
      test::expect_same_values(f, q, test::documented_si(f));
      ++read;
    }
  }
  EXPECT_GT(read, 0u);
  EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace astronomy
