// A craft said to leave, depart or escape "with" a speed after escaping ("has to depart with v_inf = 3 km/s",
// "needs to escape with", "must leave with", "departs with") leaves with its hyperbolic excess speed: the words
// name that input and say the departure the result is, as a burn "onto an escape" with it does. A bare speed, a
// verb of arriving, "onto" another orbit, or another quantity after them stays refused.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderLeavingWith, LeavingWithTheExcessSpeedReadsIt) {
  const test::Asked cases[] = {
      {"A probe in a circular orbit of radius 7000 km around the Earth has to depart with v_inf = 3 km/s. What "
       "delta-v does it need?",
       "SOLVED", "v_inf", "\"3 km/s\"", ""},
      {"A probe in a circular orbit of radius 7000 km around the Earth needs to escape with v_inf = 3 km/s. What "
       "delta-v does it need?",
       "SOLVED", "v_inf", "\"3 km/s\"", ""},
      {"A probe in a circular orbit of radius 7000 km around the Earth must leave with v_inf = 3 km/s. What delta-v "
       "does it need?",
       "SOLVED", "v_inf", "\"3 km/s\"", ""},
      {"A probe in a circular orbit of radius 7000 km around the Earth departs with v_inf = 3 km/s. What delta-v does "
       "it need?",
       "SOLVED", "v_inf", "\"3 km/s\"", ""},
      // A burn "onto an escape" says the way out, and bounds no value.
      {"A probe in a circular orbit of radius 7000 km about the Earth burns onto an escape with v_inf = 3 km/s. What "
       "delta-v does it need?",
       "SOLVED", "v_inf", "\"3 km/s\"", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

// dv = sqrt(v_inf^2 + 2 mu / r) - sqrt(mu / r), mu = G M with G = 6.6743e-11 and the Earth's nominal mass: CPython.
TEST(ReaderLeavingWith, TheBurnIsWorkedWithTheExcessSpeed) {
  test::expect_value({"A probe in a circular orbit of radius 7000 km around the Earth has to depart with "
                      "v_inf = 3 km/s. What delta-v does it need?",
                      "escape_delta_v", "dv", 3539.335171450498});
}

TEST(ReaderLeavingWith, ABareSpeedArrivingOrAnotherQuantityIsRefused) {
  const test::Asked cases[] = {
      // A speed is not said to be the one after escaping.
      {"A probe in a circular orbit of radius 7000 km around the Earth must leave with a speed of 3 km/s. What "
       "delta-v does it need?",
       "NEEDS_INPUT", "v_inf", "-", ""},
      {"A probe in a circular orbit of radius 7000 km around the Earth must leave with v = 3 km/s. What delta-v does "
       "it need?",
       "NEEDS_INPUT", "v_inf", "-", ""},
      // Arriving is no departure.
      {"A probe in a circular orbit of radius 7000 km around the Earth arrives with v_inf = 3 km/s. What delta-v "
       "does it need?",
       "NEEDS_INPUT", "M", "\"1 Mearth\"", "arrives"},
      // "onto" another orbit is none of the way out.
      {"A probe in a circular orbit of radius 7000 km about the Earth burns onto an orbit with v_inf = 3 km/s. What "
       "delta-v does it need?",
       "NEEDS_INPUT", "M", "\"1 Mearth\"", "'onto'"},
      // A mass it leaves with is no speed.
      {"A probe in a circular orbit of radius 7000 km around the Earth has to depart with M = 3e24 kg. What delta-v "
       "does it need?",
       "NEEDS_INPUT", "v_inf", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
