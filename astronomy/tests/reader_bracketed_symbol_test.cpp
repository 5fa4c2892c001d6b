// Exercises list what they give as a quantity's name with its symbol in brackets: "Luminosity (L) = 3.8e26 W". The
// symbol is the input assigned, where the words before the bracket name that input alone; words naming another
// quantity, a function applied to a name ("Om(z)") or a symbol of no input still refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "reader_support.h"

namespace astronomy {
namespace {

constexpr double kParsec = 3.0856775814913673e16;  // m
constexpr double kArcsec = 180.0 / std::numbers::pi * 3600.0;
// The first zero of J1 (python3-mpmath: besseljzero(1, 1)), over pi: the Rayleigh criterion's factor.
constexpr double kRayleigh = 3.8317059702075125 / std::numbers::pi;

TEST(ReaderBracketedSymbol, TheBracketedSymbolNamesTheValueAfterIt) {
  const test::ReadValue cases[] = {
      {"Luminosity (L) = 3.8e26 W. Distance (d) = 10 pc. What is the flux?", "apparent_bolometric_magnitude", "F",
       3.8e26 / (4.0 * std::numbers::pi * std::pow(10.0 * kParsec, 2))},
      {"Luminosity (L) = 3.8e26 W, distance (d) = 10 pc. What is the flux?", "apparent_bolometric_magnitude", "F",
       3.8e26 / (4.0 * std::numbers::pi * std::pow(10.0 * kParsec, 2))},
      {"Observed wavelength (λ_obs) = 6600 Å. Rest wavelength (λ_rest) = 6563 Å. What is the redshift?",
       "redshift_from_wavelengths", "z", 37.0 / 6563.0},
      {"Parallax (p) = 0.1 arcsec. What is the distance?", "parallax_distance", "d_pc", 10.0},
      {"Apparent magnitude (m) = 5. Distance (d) = 100 pc. What is the absolute magnitude?", "absolute_magnitude", "M",
       0.0},
      {"Aperture (D) = 0.5 m. Wavelength (λ) = 500 nm. What is the resolution?", "rayleigh_resolution",
       "theta_arcsec", kRayleigh * 500e-9 / 0.5 * kArcsec},
      // By hand: rs = 2GM/c^2 = 2 * 1.32712440018e20 * 10 / 299792458^2 m.
      {"Mass (M) = 10 Msun. Find the Schwarzschild radius.", "schwarzschild_radius", "rs",
       2.0 * 1.32712440018e21 / (299792458.0 * 299792458.0)},
  };
  for (const test::ReadValue& c : cases) test::expect_value(c, 1e-6);
}

TEST(ReaderBracketedSymbol, WordsOfAnotherQuantityOrAFunctionStillRefuse) {
  const test::Asked cases[] = {
      // The words before the bracket name another quantity than the symbol's.
      {"Distance (p) = 0.1 arcsec. What is the distance?", "NEEDS_INPUT", "p", "-", "names another quantity than p"},
      {"Rest wavelength (λ_obs) = 6600 Å. Rest wavelength (λ_rest) = 6563 Å. What is the redshift?", "NEEDS_INPUT",
       "lam_obs", "-", "names another quantity than lam_obs"},
      {"Temperature (M) = 10 Msun. Find the Schwarzschild radius.", "NEEDS_INPUT", "M", "-",
       "names another quantity than M"},
      // A thing's words besides the quantity's: whose value it is is not read.
      {"A star of luminosity (L) = 3.8e26 W is at d = 10 pc. What is the flux?", "NEEDS_INPUT", "L", "-",
       "names another quantity than L"},
      // A function of a name, its bracket not spaced.
      {"Om(z) = 0.3. What is the age of the universe?", "NEEDS_INPUT", "z", "-", "'Om(z)' before '=' is not read"},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
