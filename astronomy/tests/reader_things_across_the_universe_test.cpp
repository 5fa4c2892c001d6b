// Across the universe a cosmology speaks of, the redshift said of one thing is no redshift of another the question
// asks about: "the lookback time to the cluster in front of a quasar at z = 2" gives the quasar's z, not the
// cluster's. A thing the asked one lies in ("a star in a galaxy at z = 0.3") shares its redshift, and one thing said
// twice or with its name is one thing.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderThingsAcrossTheUniverse, TheAskedThingsOwnRedshiftReads) {
  const Asked cases[] = {
      {"What is the lookback time to a galaxy at z = 2 with H0 = 70 and Om = 0.3?", "SOLVED", "z", "2.0", ""},
      {"What is the luminosity distance to the galaxy NGC 1 at z = 0.1 with H0 = 70 and Om = 0.3?", "SOLVED", "z",
       "0.1", ""},
      {"What is the angular size of a galaxy of D = 30 kpc at z = 1 with H0 = 70 and Om = 0.3?", "SOLVED", "z", "1.0",
       ""},
      {"What was the age of the universe at z = 2 with H0 = 70 and Om = 0.3?", "SOLVED", "z", "2.0", ""},
      {"A quasar is at z = 2. What is the lookback time to the quasar with H0 = 70 and Om = 0.3?", "SOLVED", "z",
       "2.0", ""},
      // The galaxy the star lies in is at the star's redshift.
      {"What is the lookback time to a star in a galaxy at z = 0.3 with H0 = 70 and Om = 0.3?", "NEEDS_INPUT", "z",
       "0.3", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

TEST(ReaderThingsAcrossTheUniverse, AnotherThingsRedshiftRefuses) {
  const Asked cases[] = {
      {"What is the lookback time to the cluster in front of a quasar at z = 2?", "NEEDS_INPUT", "z", "-",
       "z = 2 is said of 'a quasar', and the question asks about 'the cluster', another thing"},
      {"What is the lookback time to a galaxy beyond a cluster at z = 0.3 with H0 = 70 and Om = 0.3?", "NEEDS_INPUT",
       "z", "-", ""},
      {"What is the luminosity distance to a galaxy behind a quasar at z = 1 with H0 = 70 and Om = 0.3?",
       "NEEDS_INPUT", "z", "-", ""},
      {"What is the comoving volume out to a cluster in front of a quasar at z = 2 with H0 = 70 and Om = 0.3?",
       "NEEDS_INPUT", "z", "-", ""},
      {"A quasar is at z = 2. A cluster lies in front of it. What is the lookback time to the cluster with H0 = 70 and "
       "Om = 0.3?",
       "NEEDS_INPUT", "z", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
