// Values and names as a student writes them: a number multiplied by a word ("4 million solar
// masses"), a range where one value stands, a unit written in capitals or with a prefix in words, a
// unit of another kind or none; catalogue names whose letters are a symbol ("M 87"), what a thing
// is said to be ("Vega is a bright star"), and a thing only mentioned in a clause of its own.
#include <gtest/gtest.h>

#include <string>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// "thousand", "million" and "billion" after a number multiply it, wherever the number stands.
TEST(ReaderWritten, ANumberWordMultipliesTheNumberBeforeIt) {
  const Asked cases[] = {
      {"Schwarzschild radius: M = 4 million solar masses", "SOLVED", "M", "\"4000000 Msun\"", ""},
      {"Distance conversion: d = 2.5 thousand parsecs", "SOLVED", "d", "\"2500 pc\"", ""},
      {"Distance conversion: d = 1.5 billion km", "SOLVED", "d", "\"1500000000 km\"", ""},
      {"Redshift at lookback time: t = 8 billion years, H0 = 70, Om = 0.3", "SOLVED", "t", "\"8000000000 yr\"", ""},
      {"What is the Schwarzschild radius of a black hole with a mass of 4 million solar masses?", "SOLVED", "M",
       "\"4000000 Msun\"", ""},
      // A number with an exponent of its own is not multiplied again: the word is not read.
      {"Distance conversion: d = 2e3 thousand pc", "NEEDS_INPUT", "d", "-", "'thousand"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A range where one value stands is refused, and the doubt names it.
TEST(ReaderWritten, ARangeIsNoValue) {
  const Asked cases[] = {
      {"Absolute magnitude: m = 8, d = 10 to 12 pc", "NEEDS_INPUT", "d", "-",
       "'10 to 12 pc' is a range, not one value: write d as one number"},
      {"Absolute magnitude: m = 8, d = 10 pc to 12 pc", "NEEDS_INPUT", "d", "-",
       "'10 pc to 12 pc' is a range, not one value: write d as one number"},
      {"Angular size: D = 3474 km, the distance is between 356000 and 406000 km", "NEEDS_INPUT", "d", "-",
       "'between 356000 and 406000 km' is a range, not one value"},
      {"Angular size: D = 3474 km, the distance is between 356000 and 406000 km", "NEEDS_INPUT", "D", "\"3474 km\"",
       ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A prefix in words goes on every unit of the table that takes one, gauss among them; a unit in
// capitals is the one unit of the table it spells whatever the case, and one that spells two is
// refused with both named.
TEST(ReaderWritten, UnitsInCapitalsAndWithPrefixesInWords) {
  const Asked cases[] = {
      {"Magnetic pressure: B = 1 kilogauss", "SOLVED", "B", "\"1 kgauss\"", ""},
      {"Magnetic pressure: B = 3 milligauss", "SOLVED", "B", "\"3 mgauss\"", ""},
      {"Magnetic pressure: B = 3 mgauss", "SOLVED", "B", "\"3 mgauss\"", ""},
      {"Equilibrium temperature: T_star = 5772 K, R_star = 1 Rsun, a = 1 AU", "SOLVED", "a", "\"1 au\"", ""},
      {"Distance conversion: d = 3 KPC", "SOLVED", "d", "\"3 kpc\"", ""},
      {"Schwarzschild radius: M = 10 MSUN", "SOLVED", "M", "\"10 Msun\"", ""},
      {"Alfven speed: B = 5 NT, n = 5 CM^-3", "SOLVED", "n", "\"5 cm^-3\"", ""},
      {"Hohmann transfer: r1 = 6678 MM, r2 = 42164 km, M = 1 Mearth", "NEEDS_INPUT", "r1", "-",
       "'MM' after r1 is not read: in capitals it may be Mm or mm"},
      {"Hohmann transfer: r1 = 6678 MM, r2 = 42164 km, M = 1 Mearth", "NEEDS_INPUT", "r2", "\"42164 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A unit of another kind, a word where the unit stands and a missing unit are refused, and the doubt
// names the units of its kind that the unit table has, with the prefixed ones written most; a value in
// a unit of another kind is kept as written, for its unit to be changed; a value placed nowhere is named.
TEST(ReaderWritten, AUnitOfAnotherKindOrNoneNamesTheUnitsOfTheKind) {
  const Asked cases[] = {
      {"Absolute magnitude: m = 8, d = 100 kg", "NEEDS_INPUT", "d", "\"100 kg\"",
       "('kg' is not a unit of length: write d in m, km, pc, ly, au, Rsun, Rearth, Rjup, Angstrom, ft, mi or yd)"},
      {"Absolute magnitude: m = 8, d = 100", "NEEDS_INPUT", "d", "-",
       "d needs a unit of its kind; write d in m, km, pc, ly, au, Rsun, Rearth, Rjup, Angstrom, ft, mi or yd"},
      {"Transit depth: Rp = 1.9 RJ, Rs = 1 Rsun", "NEEDS_INPUT", "Rp", "-",
       "'RJ' after Rp is not read: write Rp as a number and its unit of length: m, km, pc, ly, au, Rsun, Rearth, "
       "Rjup, Angstrom, ft, mi or yd"},
      {"Magnetic pressure: B = 5 furlongs", "NEEDS_INPUT", "B", "-", "its unit of magnetic field: T or gauss"},
      {"Orbital elements: r = 7000 km, v = 7 kg, M = 1 Mearth", "NEEDS_INPUT", "v", "\"7 kg\"",
       "'kg' is not a unit of speed: write v in m/s, km/s or mph"},
      {"Culmination altitude: dec = 20 min, lat = 50 deg", "NEEDS_INPUT", "dec", "\"20 min\"",
       "'min' is not a unit of angle: write dec in rad, arcsec, arcmin, mas, deg or rev"},
      {"Culmination altitude: dec = 20 min, lat = 50 deg", "NEEDS_INPUT", "lat", "\"50 deg\"", ""},
      // A right ascension takes hours as well.
      {"Angular separation: ra1 = 3 kg, dec1 = 5 deg, ra2 = 4 h, dec2 = 6 deg", "NEEDS_INPUT", "ra1", "\"3 kg\"",
       "write ra1 in rad, arcsec, arcmin, mas, deg, rev or h"},
      // A kind the table has no symbol of is written in the kind's own unit.
      {"Debye length: T = 1e4 K, n = 5 kg", "NEEDS_INPUT", "n", "\"5 kg\"", "write n in 1/m^3"},
      {"Absolute magnitude: m = 8, d = 100 pc, 5 kg", "NEEDS_INPUT", "d", "\"100 pc\"",
       "1 stated value(s) could not be placed: 5 kg"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A catalogue name whose letters are a symbol ("M 87", "M 31", "M 87*") is a name where it stands
// after a word; in a list of values the same letters and number are that symbol's value.
TEST(ReaderWritten, ACatalogueNameWhoseLettersAreASymbolIsAName) {
  const Asked cases[] = {
      {"Schwarzschild radius of M 87*: M = 6.5e9 Msun", "SOLVED", "M", "\"6.5e9 Msun\"", ""},
      {"What is the angular size of M 31 with D = 46.6 kpc at d = 765 kpc?", "SOLVED", "d", "\"765 kpc\"", ""},
      {"The black hole in M 87 has M = 6.5e9 Msun. What is its Schwarzschild radius?", "SOLVED", "M", "\"6.5e9 Msun\"",
       ""},
      {"M 87 has M = 6.5e9 Msun. What is its Schwarzschild radius?", "SOLVED", "M", "\"6.5e9 Msun\"", ""},
      {"Distance from the distance modulus: m = 10, M 5", "SOLVED", "M", "5.0", ""},
      {"Distance from the distance modulus: m = 10 and M 5", "SOLVED", "M", "5.0", ""},
      {"Schwarzschild radius of M 87: M = 87", "NEEDS_INPUT", "M", "-", "M needs a unit of its kind"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A catalogue name that begins with a number is a name wherever it stands: at a sentence's start, after
// the title, after "of"; its number before a capitalised word that is no unit and no symbol ("51
// Pegasi b"), or glued to capitals and followed by another number ("3C 273").
TEST(ReaderWritten, ACatalogueNameThatBeginsWithANumberIsAName) {
  const Asked cases[] = {
      {"Radial velocity semi-amplitude: 51 Pegasi b has m_p = 0.47 Mjup and orbits its host star with M_star = 1.1 "
       "Msun in P = 4.23 d",
       "SOLVED", "m_p", "\"0.47 Mjup\"", ""},
      {"51 Pegasi b has m_p = 0.47 Mjup and P = 4.23 d; its star has M_star = 1.11 Msun. What is the radial velocity "
       "semi-amplitude?",
       "SOLVED", "P", "\"4.23 d\"", ""},
      {"Radial velocity semi-amplitude of 51 Pegasi: 51 Pegasi b has m_p = 0.47 Mjup and orbits its host star with "
       "M_star = 1.1 Msun in P = 4.23 d",
       "SOLVED", "m_p", "\"0.47 Mjup\"", ""},
      {"Lookback time of 3C 273 from its redshift z = 0.158 with H0 = 70 and Om = 0.3", "SOLVED", "z", "0.158", ""},
      {"Lookback time: 3C 273 has z = 0.158, with H0 = 70 and Om = 0.3", "SOLVED", "z", "0.158", ""},
      // (A quasar's redshift is no kinematic Doppler shift: the name is read whole, and refused by its sort.)
      {"Radial velocity of 3C 273 from its redshift z = 0.158", "NEEDS_INPUT", "z", "0.158",
       "the question asks about '3C 273', and this capability's formula does not hold for it"},
      // After the title's ":", which is then no relation, and after a role noun.
      {"Transit depth: 55 Cancri e has Rp = 1.9 Rearth and 55 Cancri has Rs = 0.94 Rsun", "SOLVED", "Rs",
       "\"0.94 Rsun\"", ""},
      {"Absolute magnitude: 40 Eridani A has m = 4.43 at d = 5.0 pc", "SOLVED", "m", "4.43", ""},
      {"Binary star masses: 70 Ophiuchi A has a1 = 10 au and its companion 70 Ophiuchi B has a2 = 12.5 au, with P = "
       "88.4 yr",
       "SOLVED", "a2", "\"12.5 au\"", ""},
      // After a link, and after the thing word it names.
      {"Radial velocity semi-amplitude: 51 Pegasi has M_star = 1.11 Msun and hosts 51 Pegasi b with m_p = 0.47 Mjup "
       "and P = 4.23 d",
       "SOLVED", "m_p", "\"0.47 Mjup\"", ""},
      {"Radial velocity semi-amplitude: 51 Pegasi has M_star = 1.11 Msun and hosts the planet 51 Pegasi b with m_p = "
       "0.47 Mjup and P = 4.23 d",
       "SOLVED", "M_star", "\"1.11 Msun\"", ""},
      {"Radial velocity semi-amplitude: 51 Pegasi has m_p = 0.47 Mjup and hosts 51 Pegasi b with M_star = 1.11 Msun "
       "and P = 4.23 d",
       "NEEDS_INPUT", "M_star", "-", "the words 'hosts 51 Pegasi b with' before M_star = 1.11 Msun"},
      {"Einstein radius: a galaxy with M = 1e12 Msun at D_l = 1 Gpc lenses 3C 273 at D_s = 2 Gpc", "SOLVED", "D_s",
       "\"2 Gpc\"", ""},
      // A number before a unit or a symbol is a value.
      {"Absolute magnitude: m = 8. 100 pc is d.", "SOLVED", "d", "\"100 pc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// The head of one input's symbol ("T" of "T_star") said of a thing is that input, where the thing holds
// it; said of no thing, the doubt says which input it may be.
TEST(ReaderWritten, TheHeadOfOneInputsSymbolSaidOfItsThingIsThatInput) {
  const Asked cases[] = {
      {"Equilibrium temperature of a planet that orbits a star with T = 5772 K and R = 1 Rsun at a = 1 au", "SOLVED",
       "T_star", "\"5772 K\"", ""},
      {"Radial velocity semi-amplitude: a star with M = 1.1 Msun hosts a planet with m_p = 0.47 Mjup and P = 4.23 d",
       "SOLVED", "M_star", "\"1.1 Msun\"", ""},
      {"Equilibrium temperature: T = 5772 K, R = 1 Rsun, a = 1 au", "NEEDS_INPUT", "T_star", "-",
       "'T' may be T_star, the effective temperature of the star: write T_star = 5772 K"},
      // Only where the rest of the symbol is a thing word and the value is said of a thing of its sort.
      {"Escape delta-v: the orbit has r = 6678 km and v = 3 km/s; M = 1 Mearth", "NEEDS_INPUT", "v_inf", "-",
       "could not be placed: v = 3 km/s"},
      {"Equilibrium temperature of a planet with T = 300 K that orbits a star with R_star = 1 Rsun at a = 1 au",
       "NEEDS_INPUT", "T_star", "-", "'T' may be T_star"},
      // (The value is named with its unit, whatever words follow it.)
      {"Equilibrium temperature of a planet with T = 300 K around a star with R_star = 1 Rsun, a = 1 au", "NEEDS_INPUT",
       "T_star", "-", "write T_star = 300 K)"},
      // Said of another thing, it is refused as that thing's.
      {"Radial velocity semi-amplitude: a planet with M = 1.1 Msun orbits a star with m_p = 0.47 Mjup in P = 4.23 d",
       "NEEDS_INPUT", "M_star", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// What a thing is said to be is that thing ("Vega is a bright star"), and a thing that holds no value
// in a clause of its own is only mentioned, wherever the clause stands; one that holds a value is a
// second thing.
TEST(ReaderWritten, AThingSaidToBeAnotherIsOneAndOneOnlyMentionedIsNoSecond) {
  const Asked cases[] = {
      {"Vega is a bright star. Vega has L = 40 Lsun and R = 2.8 Rsun. What is its effective temperature?", "SOLVED", "L",
       "\"40 Lsun\"", ""},
      {"Vega is a young star with L = 40 Lsun and R = 2.8 Rsun. What is its effective temperature?", "SOLVED", "R",
       "\"2.8 Rsun\"", ""},
      {"Effective temperature: Vega is a nearby star, and it has L = 40 Lsun and R = 2.8 Rsun", "SOLVED", "L",
       "\"40 Lsun\"", ""},
      {"Stellar luminosity: Sirius A has R = 1.71 Rsun and T = 9940 K, while Sirius B is a white dwarf", "SOLVED", "T",
       "\"9940 K\"", ""},
      {"Stellar luminosity: Sirius A has R = 1.71 Rsun and T = 9940 K, but Sirius B is faint", "SOLVED", "T",
       "\"9940 K\"", ""},
      {"Stellar luminosity: Sirius B is faint, but Sirius A has R = 1.71 Rsun and T = 9940 K", "SOLVED", "R",
       "\"1.71 Rsun\"", ""},
      {"Stellar luminosity: Sirius B is a white dwarf. Sirius A has R = 1.71 Rsun and T = 9940 K.", "SOLVED", "R",
       "\"1.71 Rsun\"", ""},
      {"Stellar luminosity: Sirius A has R = 1.71 Rsun, while Sirius B has T = 9940 K", "NEEDS_INPUT", "R",
       "\"1.71 Rsun\"", "'Sirius A' and 'Sirius B' are two things"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A capability's thing with a describing word the pack does not know, where the capability's texts
// describe that thing with a word of their own ("a parking orbit" for the circular orbit), is that
// thing; elsewhere the word is not read.
TEST(ReaderWritten, ACapabilitysThingWithADescribingWordIsThatThing) {
  const Asked cases[] = {
      {"Departure burn from a parking orbit with r = 6678 km around Earth with M = 1 Mearth", "SOLVED", "r",
       "\"6678 km\"", ""},
      {"What is the departure burn from a parking orbit with r = 6678 km around Earth with M = 1 Mearth?", "SOLVED", "r",
       "\"6678 km\"", ""},
      {"Escape delta-v: a parking orbit of r = 6678 km around Earth, M = 1 Mearth", "SOLVED", "M", "\"1 Mearth\"", ""},
      {"Hohmann transfer from a parking orbit with r1 = 6678 km to a geostationary orbit with r2 = 42164 km around "
       "Earth with M = 1 Mearth",
       "SOLVED", "r1", "\"6678 km\"", ""},
      {"Absolute magnitude: the bluish star has m = 8, d = 100 pc", "NEEDS_INPUT", "d", "\"100 pc\"",
       "'bluish' is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
