// A length in au "at" the end of the clause a verb of orbiting opens ("a planet orbits a star of effective temperature
// 5200 K and radius 0.85 Rsun at 0.6 au") is the orbit's distance, where the verb's subject is the capability's own
// body; refused where the length is said from another thing, in another unit, of another body, or where two
// lengths in au are each said "at".
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

TEST(ReaderOrbitLengthAt, TheLengthIsTheOrbitsDistance) {
  const Asked cases[] = {
      {"A planet orbits a star of effective temperature 5200 K and radius 0.85 Rsun at 0.6 au; its albedo is A = 0.3. "
       "What is its equilibrium temperature?",
       "SOLVED", "a", "\"0.6 au\"", ""},
      {"A planet orbits a star at 0.6 au. The star has T = 5200 K and R = 0.85 Rsun. What is the planet's equilibrium "
       "temperature?",
       "SOLVED", "a", "\"0.6 au\"", ""},
      {"The planet orbits its star at 0.6 au. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the "
       "planet's equilibrium temperature?",
       "SOLVED", "a", "\"0.6 au\"", ""},
      {"A planet orbits at 0.6 au around a star with T = 5200 K and R = 0.85 Rsun. What is its equilibrium "
       "temperature?",
       "SOLVED", "a", "\"0.6 au\"", ""},
      {"A planet orbiting a star with T_star = 5200 K and R_star = 0.85 Rsun at 0.6 au has what equilibrium "
       "temperature?",
       "SOLVED", "a", "\"0.6 au\"", ""},
      // (The transit's orbit radius.)
      {"A planet orbits a star at 0.05 au. The star has Rs = 1 Rsun; P = 4 d, Rp = 1 Rjup, i = 90 deg. What is the "
       "transit duration?",
       "SOLVED", "a", "\"0.05 au\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // T_eq = T_star sqrt(R_star / (2 a)) (1 - A)^(1/4); T14 = P / pi asin((Rs + Rp) / a) at i = 90 deg; Rsun = 6.957e8 m,
  // Rjup = 7.1492e7 m, au = 1.495978707e11 m (worked in CPython).
  const ReadValue values[] = {
      {"A planet orbits a star of effective temperature 5200 K and radius 0.85 Rsun at 0.6 au; its albedo is A = 0.3. "
       "What is its equilibrium temperature?",
       "planet_equilibrium_temperature", "T_eq", 272.9889003603063},
      {"A planet orbits at 0.6 au around a star with T = 5200 K and R = 0.85 Rsun. What is its equilibrium "
       "temperature?",
       "planet_equilibrium_temperature", "T_eq", 298.44924125378816},
      {"A planet orbits a star at 0.05 au. The star has Rs = 1 Rsun; P = 4 d, Rp = 1 Rjup, i = 90 deg. What is the "
       "transit duration?",
       "transit_duration", "T14", 11303.083355814771},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderOrbitLengthAt, ALengthOfAnotherOrbitOrPlaceIsNotRead) {
  const Asked cases[] = {
      // (Said from another thing, or in another clause of another thing.)
      {"A planet orbits a star with T_star = 5200 K and R_star = 0.85 Rsun at 0.6 au from its companion. What is the "
       "planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      {"A planet orbits a star with T_star = 5200 K and R_star = 0.85 Rsun, which lies at 0.6 au from a companion. "
       "What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      {"A planet orbits a star that lies at 0.6 au from its companion. The star has T_star = 5200 K and R_star = 0.85 "
       "Rsun. What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      // (Another body goes round: the star, a comet, or a moon where the planet is named too.)
      {"A star orbits a planet with T_star = 5200 K and R_star = 0.85 Rsun at 0.6 au. What is the equilibrium "
       "temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      {"A comet orbits a star with T_star = 5200 K and R_star = 0.85 Rsun at 0.6 au. What is the planet's equilibrium "
       "temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      {"A moon orbits a star of T = 5200 K and R = 0.85 Rsun at 0.6 au. What is the planet's equilibrium "
       "temperature?",
       "NEEDS_INPUT", "a", "-", "0.6 au"},
      // (Two orbits "at": which is the planet's?)
      {"A planet orbits a star at 0.6 au and another planet orbits it at 1.2 au. The star has T_star = 5200 K and "
       "R_star = 0.85 Rsun. What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "1.2 au"},
      // (Not in au: a height, or a distance between the stars.)
      {"A planet orbits a star at 600 km. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the planet's "
       "equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "600 km"},
      {"A planet orbits a star with T_star = 5200 K and R_star = 0.85 Rsun at 6 pc. What is the planet's equilibrium "
       "temperature?",
       "NEEDS_INPUT", "a", "-", "6 pc"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// "A planet orbits 1.5 au from its star": the length right after the verb, said from the body gone round.
TEST(ReaderOrbitLengthAt, TheLengthFromTheBodyGoneRoundIsTheOrbitsDistance) {
  const Asked cases[] = {
      {"A planet orbits 1.5 au from its star. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the "
       "planet's equilibrium temperature?",
       "SOLVED", "a", "\"1.5 au\"", ""},
      {"A planet orbits 1.5 au from the Sun. What is its equilibrium temperature if T_star = 5772 K and R_star = 1 "
       "Rsun?",
       "SOLVED", "a", "\"1.5 au\"", ""},
      {"A planet orbits 1.5 au from its star - T = 5200 K, R = 0.85 Rsun - and its albedo is A = 0.3. What is the "
       "planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "\"1.5 au\"", ""},
      {"A planet orbits 0.05 au from its star. The star has Rs = 1 Rsun; P = 4 d, Rp = 1 Rjup, i = 90 deg. What is "
       "the transit duration?",
       "SOLVED", "a", "\"0.05 au\"", ""},
      // (From another body than the one gone round, or with another orbit said alike.)
      {"A planet orbits 1.5 au from its star's companion. The star has T_star = 5200 K and R_star = 0.85 Rsun. What "
       "is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "1.5 au"},
      {"A planet orbits 1.5 au from its companion. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the "
       "planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "1.5 au"},
      {"A planet orbits 1.5 au from its star, and another planet orbits 3 au from it. The star has T_star = 5200 K "
       "and R_star = 0.85 Rsun. What is the planet's equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "1.5 au"},
      {"A moon orbits 1.5 au from a planet. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the planet's "
       "equilibrium temperature?",
       "NEEDS_INPUT", "a", "-", "1.5 au"},
  };
  for (const Asked& c : cases) expect_read(c);
  // (As above, worked in CPython.)
  const ReadValue values[] = {
      {"A planet orbits 1.5 au from its star. The star has T_star = 5200 K and R_star = 0.85 Rsun. What is the "
       "planet's equilibrium temperature?",
       "planet_equilibrium_temperature", "T_eq", 188.75587366221148},
      {"A planet orbits 0.05 au from its star. The star has Rs = 1 Rsun; P = 4 d, Rp = 1 Rjup, i = 90 deg. What is "
       "the transit duration?",
       "transit_duration", "T14", 11303.083355814771},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);
}

}  // namespace
}  // namespace astronomy
