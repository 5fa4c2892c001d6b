// Words after an orbit's radius saying the craft escapes the body it goes round ("r = 7000 km escapes the Earth")
// say the departure of a capability whose departure escapes: the body left is the body orbited, and its mass the
// central one. Where another body is gone round, the words go on past the body, or they name more than escaping,
// the value is refused as before.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_solved_value;
using test::SolvedValue;

// dv = sqrt(2 mu / r) - sqrt(mu / r) with v_inf = 0, mu = G M, G = 6.6743e-11 and the pack's Mearth and Mjup,
// worked in CPython.
TEST(ReaderEscapeAfterValue, EscapingTheBodyGoneRoundIsTheDeparture) {
  const SolvedValue cases[] = {
      {"An Earth satellite in a circular orbit r = 7000 km escapes the Earth. What departure burn is needed?",
       "escape_delta_v", "dv", 3125.677451262566, 1e-9},
      {"A probe in a circular orbit r = 100000 km escaping Jupiter: what departure burn is needed?", "escape_delta_v",
       "dv", 14743.124569787797, 1e-9},
      {"A satellite in a circular orbit r = 7000 km to escape from the Earth: what departure burn is needed?",
       "escape_delta_v", "dv", 3125.677451262566, 1e-9},
  };
  for (const SolvedValue& c : cases) expect_solved_value(c);
}

TEST(ReaderEscapeAfterValue, EscapingAnotherBodyOrMoreIsNotRead) {
  const Asked cases[] = {
      {"A satellite in a circular orbit r = 7000 km around Mars escapes the Earth. What departure burn is needed?",
       "NEEDS_INPUT", "M", "-", ""},
      {"A satellite in a circular orbit r = 7000 km around the Earth escapes the Moon. What departure burn is needed?",
       "NEEDS_INPUT", "M", "-", ""},
      {"A satellite in a circular orbit r = 7000 km escapes the Earth's gravity. What departure burn is needed?",
       "NEEDS_INPUT", "r", "-", ""},
      {"A satellite in a circular orbit r = 7000 km escapes the Earth to Mars. What departure burn is needed?",
       "NEEDS_INPUT", "v_inf", "-", ""},
      {"A satellite in a circular orbit r = 7000 km escapes the Earth and the Moon. What departure burn is needed?",
       "NEEDS_INPUT", "M", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
