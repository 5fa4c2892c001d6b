// Units written in words: every unit of the unit table by its names, singular and plural, with a
// prefix in words, and in compounds ("kilometres per second", "per cubic centimetre", "metres per
// second squared"), after a number and in a unit a result is asked in. A unit in words reads to
// the same value as its symbol; a word that names no unit is refused, and the doubt names it; a word
// that is also plain English stays the sentence's where no number stands before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ask/ask_examples.h"
#include "astronomy/model.h"
#include "pack/pack.h"
#include "pack/units.h"
#include "reader_forms.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::Asked;
using test::AskedTarget;
using test::expect_read;
using test::expect_target;

// Units in words after a number: the SI and astronomical units, prefixes in words, and a pure number
// in the unit its meaning names.
TEST(ReaderUnits, AUnitInWordsAfterANumberIsReadAsItsSymbol) {
  const Asked cases[] = {
      {"Magnetic pressure: B = 20 nanotesla", "SOLVED", "B", "\"20 nT\"", ""},
      {"Stellar luminosity: R = 3 solar radii, T = 7000 kelvin", "SOLVED", "R", "\"3 Rsun\"", ""},
      {"Stellar luminosity: R = 3 solar radii, T = 7000 kelvin", "SOLVED", "T", "\"7000 K\"", ""},
      {"Debye length: T = 1e4 K, n = 1e15 per cubic metre", "SOLVED", "n", "\"1e15 m^-3\"", ""},
      {"Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 metres per second squared", "SOLVED", "g",
       "\"9.81 m/s^2\"", ""},
      {"Transit depth: Rp = 1 Jupiter radius, Rs = 1 Rsun", "SOLVED", "Rp", "\"1 Rjup\"", ""},
      {"Parallax distance: p = 100 milliarcseconds", "SOLVED", "p", "\"100 mas\"", ""},
      {"Escape delta-v: M = 5.972e24 kg, r = 6678 km, v_inf = 3 kilometres per second", "SOLVED", "v_inf",
       "\"3 km/s\"", ""},
      // A pure number in the unit its meaning names ("Hubble constant in km/s/Mpc").
      {"Critical density: H0 = 70 kilometres per second per megaparsec, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"Schwarzschild radius: M = 10 Earth masses", "SOLVED", "M", "\"10 Mearth\"", ""},
      {"Radial velocity semi-amplitude: M_star = 1 solar mass, m_p = 1 Jupiter mass, P = 11.86 years", "SOLVED",
       "m_p", "\"1 Mjup\"", ""},
      {"Linear size: theta = 31.6 arc minutes, d = 384400 kilometers", "SOLVED", "theta", "\"31.6 arcmin\"", ""},
      {"Parallax distance: p = 0.768 seconds of arc", "SOLVED", "p", "\"0.768 arcsec\"", ""},
      {"Rayleigh criterion: lam = 5500 \u00E5ngstr\u00F6ms, D = 2.4 m", "SOLVED", "lam", "\"5500 Angstrom\"", ""},
      {"Rayleigh criterion: lam = 550 nanometers, D = 2.4 meters", "SOLVED", "D", "\"2.4 m\"", ""},
      {"Redshift at lookback time: t = 8 gigayears, H0 = 70, Om = 0.3", "SOLVED", "t", "\"8 Gyr\"", ""},
      {"Time of flight: M = 1 Msun, a = 1 astronomical unit, e = 0.5, nu1 = 0 radians, nu2 = 3 radians", "SOLVED",
       "nu2", "\"3 rad\"", ""},
      // An hour angle or a right ascension in hours counts hours of 15 degrees, as "h" does.
      {"Altitude-azimuth from hour angle: H = 2 hours, dec = 38.78 degrees, lat = 52 degrees", "SOLVED", "H",
       "\"2 h\"", ""},
      {"Angular separation: ra1 = 6.752 hours, dec1 = -16.716 deg, ra2 = 7.655 h, dec2 = 5.225 deg", "SOLVED", "ra1",
       "\"6.752 h\"", ""},
      {"Gyrofrequency: B = 0.5 gauss, particle = proton", "SOLVED", "B", "\"0.5 gauss\"", ""},
      {"Distance conversion: d = 4.24 light-years", "SOLVED", "d", "\"4.24 ly\"", ""},
      {"Distance conversion: d = 4.24 light years", "SOLVED", "d", "\"4.24 ly\"", ""},
      {"Einstein radius: M = 0.5 Msun, D_l = 4 kilo-parsecs, D_s = 8 kiloparsecs", "SOLVED", "D_l", "\"4 kpc\"", ""},
      {"Scale height: T = 15 degrees Celsius, mu = 28.97 g/mol, g = 9.81 m/s^2", "SOLVED", "T", "\"15 degC\"", ""},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.5, t = 100 days", "SOLVED", "t", "\"100 day\"", ""},
      // Stated in a sentence.
      {"What is the magnetic pressure of a 20 nanotesla field?", "SOLVED", "B", "\"20 nT\"", ""},
      {"What is the critical density for a Hubble constant of 70 kilometres per second per megaparsec and Om = 0.3?",
       "SOLVED", "H0", "70.0", ""},
      {"Pixel scale: f = 2 metres, p = 3.76 microns, N = 6248", "SOLVED", "p", "\"3.76 um\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Compounds: "per" for a quotient, "square" and "cubic" before a unit and "squared" and "cubed"
// after one, and a symbol written as a word beside the words.
TEST(ReaderUnits, CompoundsInWordsReadAsTheirSymbols) {
  const Asked cases[] = {
      {"Free-fall time: rho = 1e-20 grams per cubic centimetre", "SOLVED", "rho", "\"1e-20 g/cm^3\"", ""},
      {"Free-fall time: rho = 1e-17 kilograms per metre cubed", "SOLVED", "rho", "\"1e-17 kg/m^3\"", ""},
      {"Free-fall time: rho = 1e-17 solar masses per cubic parsec", "SOLVED", "rho", "\"1e-17 Msun/pc^3\"", ""},
      {"Distance from flux: L = 1 solar luminosity, F = 1361 watts per square metre", "SOLVED", "F",
       "\"1361 W/m^2\"", ""},
      {"Distance from flux: L = 1 Lsun, F = 1361 watts per metre squared", "SOLVED", "F", "\"1361 W/m^2\"", ""},
      {"Scale height: T = 288 kelvin, mu = 28.97 grams per mole, g = 9.81 m/s^2", "SOLVED", "mu", "\"28.97 g/mol\"",
       ""},
      {"Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 metres per second per second", "SOLVED", "g",
       "\"9.81 m/s/s\"", ""},
      {"Alfven speed: B = 5 nT, n = 5 per cubic centimetre", "SOLVED", "n", "\"5 cm^-3\"", ""},
      {"Alfven speed: B = 5 nT, n = 5 per cubic cm", "SOLVED", "n", "\"5 cm^-3\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 km per second, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 km per s, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"", ""},
      {"Plane change: v1 = 3 km/s, v2 = 4 kilometres per second, di = 90 deg", "SOLVED", "v2", "\"4 km/s\"", ""},
      {"Plane change: v1 = 10 miles per hour, v2 = 20 miles per hour, di = 90 deg", "SOLVED", "v1", "\"10 mph\"", ""},
      // A compound of another kind, or one whose "per" goes on to no unit, is no value of the input; one of
      // another kind is kept as written, for its unit to be changed.
      {"Magnetic pressure: B = 20 nanotesla per second", "NEEDS_INPUT", "B", "\"20 nT/s\"",
       "'nanotesla per second' is not a unit of magnetic field: write B in T or gauss"},
      {"Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 square metres per second", "NEEDS_INPUT", "g",
       "\"9.81 m^2/s\"",
       "'square metres per second' is not a unit of acceleration: write g in m/s^2"},
      {"Critical density: H0 = 70 kilometres per second per parsec, Om = 0.3", "NEEDS_INPUT", "H0", "-",
       "H0 is a pure number, but a unit is written after it"},
      {"Parallax distance: p = 3 arcseconds per pixel", "NEEDS_INPUT", "p", "-", "'arcseconds per pixel' after p"},
      // A unit sign joined to a unit in words of several words is no part of it; one word joined to signs is
      // its symbol ("kilometres/second" is km/s, "weber/m^2" Wb/m^2).
      {"Gyroradius: B = 5 nT, v_perp = 400 kilometres per second/s, particle = proton", "NEEDS_INPUT", "v_perp", "-",
       "'kilometres per second/s' after v_perp"},
      {"Free-fall time: rho = 1e-17 solar masses/pc^3", "NEEDS_INPUT", "rho", "-", "'solar masses/pc^3' after rho"},
      {"Gyroradius: B = 5 nT, v_perp = 400 kilometres/second, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"",
       ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A word after a number that names no unit, even with a prefix, is refused, and the doubt names it.
TEST(ReaderUnits, AWordThatNamesNoUnitIsRefusedAndNamed) {
  const Asked cases[] = {
      {"Magnetic pressure: B = 5 furlongs", "NEEDS_INPUT", "B", "-", "'furlongs' after B is not read"},
      {"Magnetic pressure: B = 5 nanofurlongs", "NEEDS_INPUT", "B", "-", "'nanofurlongs' after B is not read"},
      {"Distance conversion: d = 5 kiloyears", "NEEDS_INPUT", "d", "-", "'kiloyears' after d is not read"},
      {"Parallax distance: p = 3 microarcseconds", "NEEDS_INPUT", "p", "-", "'microarcseconds' after p is not read"},
      {"Distance conversion: d = 5 kilo parsecs", "NEEDS_INPUT", "d", "-", "'kilo parsecs' after d is not read"},
      {"What is the magnetic pressure of a field of 20 nanofurlongs?", "NEEDS_INPUT", "B", "-",
       "'nanofurlongs' is not read"},
      {"Redshift at lookback time: t = 8 furlong years, H0 = 70, Om = 0.3", "NEEDS_INPUT", "t", "-",
       "'furlong years' after t is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A word that is also plain English is a unit only where a unit stands: right after a number, and
// never the word after it that the sentence needs.
TEST(ReaderUnits, PlainWordsStayTheSentencesWords) {
  const Asked cases[] = {
      {"Absolute magnitude: m = 5, d = 10 parsecs", "SOLVED", "d", "\"10 pc\"", ""},
      {"Kepler's equation: M = 1 Msun, a = 1 au, e = 0.5, t = 5 days later", "NEEDS_INPUT", "t", "-",
       "'later' after t = 5 day is not read"},
      // A name before "=" that is also a unit ("day", "hour") is the next value's, as a symbol is.
      {"Julian date: year = 2000, month = 1 day = 1 hour = 12", "NEEDS_INPUT", "hour", "12",
       "a comma is missing between day = 1 and hour: write day = 1, hour = 12"},
      {"Parallax distance: p = 0.1 arcsec. What is the second star's distance?", "NEEDS_INPUT", "p",
       "\"0.1 arcsec\"", "the asked 'second' is not a word of this capability"},
      {"Absolute magnitude: m = 5, d = 10 pc, A = 1 degree", "NEEDS_INPUT", "A", "-",
       "A is a pure number, but a unit is written after it"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A unit a result is asked in, written in words ("in light years"), asks for the result given in it.
TEST(ReaderUnits, AUnitAskedInWordsAsksTheResultGivenInIt) {
  const AskedTarget cases[] = {
      {"What is the distance in light years for p = 0.1 arcsec?", "SOLVED", "d_ly", ""},
      {"Parallax distance: p = 0.1 arcsec, in light-years", "SOLVED", "d_ly", ""},
      {"Distance conversion: d = 10 parsecs in kilometres", "SOLVED", "d_km", ""},
      {"Distance conversion: d = 10 parsecs in astronomical units", "SOLVED", "d_au", ""},
      {"Distance conversion: d = 1 pc, in meters", "SOLVED", "d_m", ""},
      {"What is the mass in solar masses of a binary with P = 50 yr, a1 = 6.4 au and a2 = 13.4 au?", "NEEDS_INPUT",
       "", "names the results M_total"},
      {"Schwarzschild radius: M = 2e31 kg in solar masses", "NEEDS_INPUT", "rs", "'in solar masses' names M_Msun"},
      // A result whose meaning names its unit in words ("hour angle at setting (hours)") is given in it.
      {"Rising and setting: dec = 20 deg, lat = 45 deg. What is the hour angle at setting in hours?", "SOLVED",
       "H_set_h", ""},
      {"What is the Julian date in days for year = 2000, month = 1, day = 1, hour = 12?", "SOLVED", "JD", ""},
      {"Sidereal time: jd = 2451545.0, in hours", "SOLVED", "gmst_h", ""},
      // A value's own unit in words asks for no result in it.
      {"Gyroradius: B = 5 nanotesla, v_perp = 400 kilometres per second, particle = proton", "SOLVED", "r_L", ""},
      {"Stellar luminosity: R = 2 solar radii, T = 5772 K", "SOLVED", "L", ""},
      // A unit asked of another kind than the result's.
      {"Distance conversion: d = 10 pc in light years per second", "NEEDS_INPUT", "",
       "asks a result in light years per second"},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

// ---------------------------------------------------------------------------------------------
// Units as printed

// The Sun's, the Earth's and Jupiter's units as textbooks print them (their signs, subscripts, any case of
// the body's name, the initial after "_") read as the table's symbols; a form of the table's that names
// another kind, or no unit at all, is refused as another kind's unit is.
TEST(ReaderUnits, TheBodiesUnitsReadInEveryPrintedForm) {
  const Asked cases[] = {
      {"Stellar luminosity: R = 3 R\u2609, T = 7000 K", "SOLVED", "R", "\"3 Rsun\"", ""},
      {"Stellar luminosity: R = 3 R_sun, T = 7000 K", "SOLVED", "R", "\"3 Rsun\"", ""},
      {"Stellar luminosity: R = 3 RSun, T = 7000 K", "SOLVED", "R", "\"3 Rsun\"", ""},
      {"Stellar radius: L = 2 L\u2609, T = 5772 K", "SOLVED", "L", "\"2 Lsun\"", ""},
      {"Stellar radius: L = 2 LSun, T = 5772 K", "SOLVED", "L", "\"2 Lsun\"", ""},
      {"Stellar radius: L = 2 L_sun, T = 5772 K", "SOLVED", "L", "\"2 Lsun\"", ""},
      {"Stellar radius: L = 3 Solar luminosities, T = 5772 K", "SOLVED", "L", "\"3 Lsun\"", ""},
      {"Schwarzschild radius: M = 10 M\u2295", "SOLVED", "M", "\"10 Mearth\"", ""},
      {"Schwarzschild radius: M = 10 M_J", "SOLVED", "M", "\"10 Mjup\"", ""},
      {"Schwarzschild radius: M = 1 Earth mass", "SOLVED", "M", "\"1 Mearth\"", ""},
      {"Schwarzschild radius: M = 10 Solar Masses", "SOLVED", "M", "\"10 Msun\"", ""},
      {"Transit depth: Rp = 1 R_J, Rs = 1 R\u2609", "SOLVED", "Rp", "\"1 Rjup\"", ""},
      {"Transit depth: Rp = 2 R\u2295, Rs = 1 Rsun", "SOLVED", "Rp", "\"2 Rearth\"", ""},
      {"Transit depth: Rp = 2 Jupiter radii, Rs = 1 Rsun", "SOLVED", "Rp", "\"2 Rjup\"", ""},
      {"Radial velocity semi-amplitude: M_star = 1 M\u2609, m_p = 1 M_jup, P = 11.86 years", "SOLVED", "m_p",
       "\"1 Mjup\"", ""},
      {"What is the Schwarzschild radius of a black hole of 10 M\u2609?", "SOLVED", "M", "\"10 Msun\"", ""},
      // Another kind's unit, kept as written for its unit to be changed; no unit of the table.
      {"Transit depth: Rp = 1 M_J, Rs = 1 Rsun", "NEEDS_INPUT", "Rp", "\"1 Mjup\"", "'M_J' is not a unit of length"},
      {"Schwarzschild radius: M = 10 L\u2609", "NEEDS_INPUT", "M", "\"10 Lsun\"", "'L\u2609' is not a unit of mass"},
      {"Schwarzschild radius: M = 10 MJ", "NEEDS_INPUT", "M", "\"10 MJ\"", "'MJ' is not a unit of mass"},
      {"Schwarzschild radius: M = 10 m_sun", "NEEDS_INPUT", "M", "-", "'m_sun' after M is not read"},
      {"Stellar radius: L = 2 L\u2295, T = 5772 K", "NEEDS_INPUT", "L", "\"2 L\"", "'\u2295' is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A prime right after a number is an angle: ′ and ' the arcminute, ″, " and '' the arcsecond, after degrees as a
// field of one angle too ("-16°42'"). A straight quote that closes one opened before it is no prime, nor is a prime
// of a value written in several units that are no fields of one angle, or one with more written on it.
TEST(ReaderUnits, APrimeAfterANumberIsAnArcminuteOrAnArcsecond) {
  const Asked cases[] = {
      {"How far away is a star whose parallax is 0.25\u2033?", "SOLVED", "p", "\"0.25 arcsec\"", ""},
      {"What is the distance of a star with a parallax of 0.25\u2033?", "SOLVED", "p", "\"0.25 arcsec\"", ""},
      {"Parallax distance: p = 0.1\"", "SOLVED", "p", "\"0.1 arcsec\"", ""},
      {"Parallax distance: p = 0.1''", "SOLVED", "p", "\"0.1 arcsec\"", ""},
      {"Linear size: theta = 31.6\u2032, d = 384400 km", "SOLVED", "theta", "\"31.6 arcmin\"", ""},
      {"Linear size: theta = 31.6', d = 384400 km", "SOLVED", "theta", "\"31.6 arcmin\"", ""},
      {"Parallax distance: 'p = 0.1'", "NEEDS_INPUT", "p", "-", "p needs a unit of its kind"},
      {"Parallax distance: \"p = 0.1\"", "NEEDS_INPUT", "p", "-", "p needs a unit of its kind"},
      {"Absolute magnitude: 'm = 5', d = 10 pc", "NEEDS_INPUT", "m", "-", "''' after m is not read"},
      {"Angular separation: ra1 = 6.752 h, dec1 = -16\u00B042', ra2 = 7.655 h, dec2 = 5.225 deg", "SOLVED", "dec1",
       "\"-16.7 deg\"", ""},
      {"Angular separation: ra1 = 6.752 h, dec1 = -16\u00B042\", ra2 = 7.655 h, dec2 = 5.225 deg", "NEEDS_INPUT",
       "dec1", "-", "'42\"' after dec1 is not read"},
      {"Parallax distance: p = 0.5\u2033/yr", "NEEDS_INPUT", "p", "-", "p needs a unit of its kind"},
      {"Rayleigh criterion: lam = 550 nm, D = 2'", "NEEDS_INPUT", "D", "\"2 arcmin\"", "''' is not a unit of length"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// Powers after a space, with "^" or without it after another factor, in superscripts or with a Unicode
// minus, read as the quotient the table writes; a power without "^" after a lone unit ("5 s-1") is no
// product, and a word without a power after a space is the sentence's.
TEST(ReaderUnits, PowersWrittenAfterSpacesReadAsTheQuotient) {
  const Asked cases[] = {
      {"Gyroradius: B = 5 nT, v_perp = 400 km s^-1, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 km s-1, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 km s^\u22121, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 km s\u207B\u00B9, particle = proton", "SOLVED", "v_perp", "\"400 km/s\"",
       ""},
      {"Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 m s^-2", "SOLVED", "g", "\"9.81 m/s^2\"", ""},
      {"Free-fall time: rho = 1 g cm^-3", "SOLVED", "rho", "\"1 g/cm^3\"", ""},
      {"Alfven speed: B = 5 nT, n = 5 cm\u207B\u00B3", "SOLVED", "n", "\"5 cm^-3\"", ""},
      {"Distance from flux: L = 1 Lsun, F = 1361 W m^-2", "SOLVED", "F", "\"1361 W/m^2\"", ""},
      {"Gyroradius: B = 5 nT, v_perp = 400 s-1, particle = proton", "NEEDS_INPUT", "v_perp", "\"400 s\"",
       "'-' before 1 is not read"},
      {"Alfven speed: B = 5 nT, n = 5 cm-3", "NEEDS_INPUT", "n", "\"5 cm\"", "'-' before 3 is not read"},
      {"Gyroradius: B = 5 nT, v_perp = 400 km s, particle = proton", "NEEDS_INPUT", "v_perp", "\"400 km\"",
       "'s' is not read"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// The Hubble constant, a number in km/s/Mpc, reads with its own unit written in any of these ways, and with
// one equal to it; any other unit is refused.
TEST(ReaderUnits, TheHubbleConstantReadsWithItsOwnUnitAsPrinted) {
  const Asked cases[] = {
      {"What is the lookback time to z = 2 if H0 = 70 km s^-1 Mpc^-1 and \u03A9m = 0.3?", "SOLVED", "H0", "70.0", ""},
      {"What is the lookback time to z = 2 if H0 = 70 km s^-1 Mpc^-1 and \u03A9m = 0.3?", "SOLVED", "Om", "0.3", ""},
      {"Critical density: H0 = 70 km s-1 Mpc-1, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"Critical density: H0 = 70 km s^\u22121 Mpc^\u22121, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"Critical density: H0 = 70 km s\u207B\u00B9 Mpc\u207B\u00B9, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"Critical density: H0 = 70 km/s Mpc^-1, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"Critical density: H0 = 70 m/s/kpc, Om = 0.3", "SOLVED", "H0", "70.0", ""},
      {"What is the critical density for a Hubble constant of 70 km s^-1 Mpc^-1 and Om = 0.3?", "SOLVED", "H0", "70.0",
       ""},
      {"Critical density: H0 = 70 km s^-1, Om = 0.3", "NEEDS_INPUT", "H0", "-",
       "H0 is a pure number, but a unit is written after it"},
      // (The digits of a power without "^" are the unit's, never a value: "1" of "s-1" is no H0.)
      {"Critical density: H0 = 70 km s-1, Om = 0.3", "NEEDS_INPUT", "H0", "-",
       "H0 is a pure number, but a unit is written after it"},
      {"Critical density: H0 = 70 km s^-1 pc^-1, Om = 0.3", "NEEDS_INPUT", "H0", "-",
       "H0 is a pure number, but a unit is written after it"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A Greek letter with its subscript, as a sign or spelled, names the input whose symbol is the letter's
// Latin initial and the subscript where the input's meaning writes the letter so ("Omega_m" for Om); the
// letter in the other case, without a subscript or with another one names nothing.
TEST(ReaderUnits, AGreekLetterWithItsSubscriptNamesTheInputItsSymbolAbbreviates) {
  const Asked cases[] = {
      {"Critical density: H0 = 70, \u03A9m = 0.3", "SOLVED", "Om", "0.3", ""},
      {"Critical density: H0 = 70, \u03A9_m = 0.3", "SOLVED", "Om", "0.3", ""},
      {"Critical density: H0 = 70, \u03A9_M = 0.3", "SOLVED", "Om", "0.3", ""},
      {"Critical density: H0 = 70, Omega_m = 0.3", "SOLVED", "Om", "0.3", ""},
      {"Age at redshift: z = 1, H0 = 70, Omega_M = 0.3", "SOLVED", "Om", "0.3", ""},
      {"Critical density: H0 = 70, \u03C9_m = 0.3", "NEEDS_INPUT", "Om", "-", "'\u03C9_m' is not read"},
      {"Critical density: H0 = 70, \u03A9 = 0.3", "NEEDS_INPUT", "Om", "-", "'\u03A9' is not read"},
      {"Critical density: H0 = 70, \u03A9_\u039B = 0.7", "NEEDS_INPUT", "Om", "-", "'\u03A9_\u039B' is not read"},
      {"Critical density: H0 = 70, Omegam = 0.3", "NEEDS_INPUT", "Om", "-", "'Omegam'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A unit spelled out or typed loosely reads where its kind leaves it one reading: "k" after a temperature is
// the kelvin (never after another kind, nor joined to its number, where it may mean thousands), a name joined
// to signs is its symbol, the ångström's ring before its letter, "meter" and "metres" the metre.
TEST(ReaderUnits, ALooseUnitReadsWhereTheKindLeavesOneReading) {
  const Asked cases[] = {
      {"Stellar luminosity: R = 1 Rsun, T = 5777 k", "SOLVED", "T", "\"5777 K\"", ""},
      {"Debye length: T = 1e5 k, n = 1e18 m^-3", "SOLVED", "T", "\"1e5 K\"", ""},
      {"Stellar luminosity: R = 1 Rsun, T = 5777 \u00B0K", "SOLVED", "T", "\"5777 K\"", ""},
      {"Magnetic pressure: B = 5e-9 weber/m^2", "SOLVED", "B", "\"5e-9 Wb/m^2\"", ""},
      {"Magnetic pressure: B = 5e-9 Wb/m^2", "SOLVED", "B", "\"5e-9 Wb/m^2\"", ""},
      {"Redshift from spectral line: lam_obs = 6600 \u02DA" "A, lam_rest = 6563 \u02DA" "A", "SOLVED", "lam_rest",
       "\"6563 Angstrom\"", ""},
      {"Redshift from spectral line: lam_obs = 6600 \u00C5, lam_rest = 6563 A\u02DA", "SOLVED", "lam_rest",
       "\"6563 Angstrom\"", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 2.4 meter", "SOLVED", "D", "\"2.4 m\"", ""},
      {"Rayleigh criterion: lam = 550 nm, D = 2.4 metres", "SOLVED", "D", "\"2.4 m\"", ""},
      {"Stellar luminosity: R = 3 k, T = 5777 K", "NEEDS_INPUT", "R", "-", "'k' after R is not read"},
      {"Stellar luminosity: R = 1 Rsun, T = 5777k", "NEEDS_INPUT", "T", "-", "'5777k' for T is not read"},
      {"Stellar luminosity: R = 1 Rsun, T = 5777 k/s", "NEEDS_INPUT", "T", "-", "'k/s' after T is not read"},
      {"Absolute magnitude: m = 5 k, d = 10 pc", "NEEDS_INPUT", "m", "5.0", "leave out 'k'"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// ---------------------------------------------------------------------------------------------
// The units sweep

using test::question_with;
using test::read;
using test::Reading;
using test::si_values;
using test::SolvedForm;

// Where a unit is stated in a documented question: a form, its assignment, the number written and
// what the input takes (its kind's dimensions, or for a pure number the unit its meaning ends with). The
// first place of each kind, or of each capability and kind.
struct Place {
  const SolvedForm* form;
  size_t slot;
  std::string number;
  std::optional<zu::Dimensions> dims;
  std::string meaning_unit;
};

std::vector<Place> unit_places(const std::vector<SolvedForm>& forms, bool each_capability = false) {
  const zu::ModelPack& pack = astronomy_model();
  std::vector<Place> out;
  for (const SolvedForm& f : forms)
    for (size_t k = 0; k < f.assignments.size(); ++k) {
      const test::Assignment& a = f.assignments[k];
      if (a.input == nullptr || !test::takes_numbers(*a.input)) continue;
      const size_t blank = a.value.find(' ');
      if (blank == std::string::npos) continue;
      const zu::PyResult<zu::Unit> unit = zu::parse_unit(a.value.substr(blank + 1));
      if (!unit.ok()) continue;
      const zu::QuantityKind* kind = pack.kinds.find(a.input->kind);
      Place p{&f, k, a.value.substr(0, blank), std::nullopt, ""};
      if (kind != nullptr && !zu::is_dimensionless(kind->dim)) {
        if (unit.value().dims != kind->dim) continue;  // "ra1 = 6.752 h": hours of an angle
        p.dims = kind->dim;
      } else if (const std::optional<std::string_view> named = zu::unit_ending_meaning(a.input->meaning)) {
        p.meaning_unit = std::string(*named);
      } else {
        continue;
      }
      if (std::none_of(out.begin(), out.end(), [&](const Place& q) {
            return q.dims == p.dims && q.meaning_unit == p.meaning_unit &&
                   (!each_capability || q.form->proc == p.form->proc);
          }))
        out.push_back(std::move(p));
    }
  return out;
}

const Place* place_for(const std::vector<Place>& places, const std::string& symbol) {
  const zu::PyResult<zu::Unit> unit = zu::parse_unit(symbol);
  if (!unit.ok()) return nullptr;
  for (const Place& p : places)
    if ((p.dims && *p.dims == unit.value().dims) || (!p.dims && p.meaning_unit == symbol)) return &p;
  return nullptr;
}

// The question of the place with its value written "{number} {unit}", or "{number}{unit}" where the unit is
// joined to its number.
std::string question_at(const Place& p, const std::string& unit, bool joined = false) {
  const test::Assignment& a = p.form->assignments[p.slot];
  return question_with(*p.form, p.slot, a.name + " = " + p.number + (joined ? "" : " ") + unit);
}

// The unit in words reads as its symbol does: the same value bound, the same outcome and the same SI
// values, bit for bit.
void expect_as_symbol(const Place& p, const std::string& words, const std::string& symbol, bool joined = false) {
  const std::string symbol_input = p.form->assignments[p.slot].input->symbol;
  const Reading by_words = read(question_at(p, words, joined), symbol_input);
  const Reading by_symbol = read(question_at(p, symbol), symbol_input);
  const std::string q = question_at(p, words, joined);
  ASSERT_NE(by_symbol.input, nullptr) << question_at(p, symbol) << ": " << test::shown(by_symbol);
  ASSERT_NE(by_words.input, nullptr) << q << ": " << test::shown(by_words);
  EXPECT_EQ(zu::json_write(*by_words.input), zu::json_write(*by_symbol.input)) << q;
  EXPECT_EQ(by_words.outcome, by_symbol.outcome) << q << ": " << test::shown(by_words);
  const zu::JsonValue* a = by_words.answer.find("answer");
  const zu::JsonValue* b = by_symbol.answer.find("answer");
  ASSERT_EQ(a == nullptr, b == nullptr) << q;
  if (a != nullptr) {
    EXPECT_EQ(si_values(*a), si_values(*b)) << q;
  }
}

// Every name of the unit table, singular and plural, and with every prefix in words its symbol takes,
// beside a documented question whose input takes its kind.
TEST(ReaderUnitsSweep, EveryUnitInWordsReadsAsItsSymbolBesideADocumentedQuestion) {
  const std::vector<SolvedForm> forms = test::solved_forms();
  const std::vector<Place> places = unit_places(forms);
  std::vector<std::string> unplaced;
  size_t read_count = 0;
  auto sweep = [&](const std::string& words, const std::string& symbol) {
    const Place* p = place_for(places, symbol);
    if (p == nullptr) {
      if (std::find(unplaced.begin(), unplaced.end(), symbol) == unplaced.end()) unplaced.push_back(symbol);
      return;
    }
    expect_as_symbol(*p, words, symbol);
    ++read_count;
  };
  for (const zu::UnitWordName& name : zu::unit_word_names()) {
    for (const std::string_view written : {name.singular, name.plural}) sweep(std::string(written), std::string(name.symbol));
    const zu::PyResult<zu::Unit> plain = zu::parse_unit(name.symbol);
    for (const zu::UnitPrefixWord& prefix : zu::unit_prefix_words()) {
      const std::string symbol = std::string(prefix.symbol) + std::string(name.symbol);
      const zu::PyResult<zu::Unit> prefixed = zu::parse_unit(symbol);
      const zu::PyResult<zu::Unit> alone = zu::parse_unit(std::string(prefix.symbol) + "m");
      const std::string singular = std::string(prefix.word) + std::string(name.singular);
      const std::string plural = std::string(prefix.word) + std::string(name.plural);
      const bool own_name = std::any_of(zu::unit_word_names().begin(), zu::unit_word_names().end(),
                                        [&](const zu::UnitWordName& n) { return n.singular == singular; });
      if (own_name || !prefixed.ok() || prefixed.value().dims != plain.value().dims ||
          prefixed.value().factor != alone.value().factor * plain.value().factor)
        continue;
      sweep(singular, symbol);
      sweep(plural, symbol);
    }
  }
  // The compounds, beside the question of their kind.
  const struct {
    const char* words;
    const char* symbol;
  } compounds[] = {
      {"kilometres per second", "km/s"},
      {"metres per second", "m/s"},
      {"kilometres per hour", "km/h"},
      {"miles per hour", "mph"},
      {"astronomical units per year", "au/yr"},
      {"km per second", "km/s"},
      {"metres per second squared", "m/s^2"},
      {"metres per second per second", "m/s/s"},
      {"centimetres per second squared", "cm/s^2"},
      {"kilograms per cubic metre", "kg/m^3"},
      {"kilograms per metre cubed", "kg/m^3"},
      {"grams per cubic centimetre", "g/cm^3"},
      {"solar masses per cubic parsec", "Msun/pc^3"},
      {"watts per square metre", "W/m^2"},
      {"watts per metre squared", "W/m^2"},
      {"milliwatts per square centimetre", "mW/cm^2"},
      {"solar luminosities per square parsec", "Lsun/pc^2"},
      {"per cubic metre", "m^-3"},
      {"per metre cubed", "m^-3"},
      {"per cubic centimetre", "cm^-3"},
      {"per cubic centimeter", "cm^-3"},
      {"grams per mole", "g/mol"},
      {"kilograms per mole", "kg/mol"},
      {"kilometres per second per megaparsec", "km/s/Mpc"},
      {"kilometers per second per megaparsec", "km/s/Mpc"},
  };
  for (const auto& c : compounds) {
    ASSERT_NE(place_for(places, c.symbol), nullptr) << c.symbol;
    sweep(c.words, c.symbol);
  }
  EXPECT_GT(read_count, 300u);
  // The units of a kind that no input of the pack takes are read by the unit reader alone
  // (units_test); no documented question states one.
  std::sort(unplaced.begin(), unplaced.end());
  std::vector<std::string> no_input_takes;
  for (const std::string& symbol : unplaced) {
    const zu::PyResult<zu::Unit> unit = zu::parse_unit(symbol);
    ASSERT_TRUE(unit.ok()) << symbol;
    for (const Place& p : places) EXPECT_FALSE(p.dims && *p.dims == unit.value().dims) << symbol;
  }
  for (const char* base : {"A", "C", "F", "H", "J", "L", "N", "S", "V", "Pa", "Hz", "Wb", "eV", "Wh", "Nm", "cal",
                           "mol", "cd", "atm", "bar", "ohm", "mho", "mmHg", "rpm"})
    EXPECT_TRUE(std::binary_search(unplaced.begin(), unplaced.end(), std::string(base))) << base;
}

// A word that names no unit of the table, beside a documented question of every kind, is refused and
// the doubt names it; a value of a dimension is left out of the form, and a pure number stays in it as
// written.
TEST(ReaderUnitsSweep, UnknownUnitWordsAreRefusedBesideEveryKind) {
  const std::vector<SolvedForm> forms = test::solved_forms();
  const std::vector<Place> places = unit_places(forms);
  for (const char* word : {"furlongs", "nanofurlongs", "kiloyears", "microarcseconds", "ergs", "cubits",
                           "megaminutes", "kilodays", "solar furlongs", "gigalightyears"}) {
    for (const Place& p : places) {
      const test::Assignment& a = p.form->assignments[p.slot];
      const std::string q = question_at(p, word);
      const Reading r = read(q, a.input->symbol);
      // A quantity with a dimension is refused; a pure number stays in the form as written, the word
      // after it named.
      if (r.input != nullptr) {
        EXPECT_FALSE(p.dims.has_value()) << q << ": " << test::shown(r);
        EXPECT_TRUE(test::holds_as_written(*r.input, p.number)) << q << ": " << test::shown(r);
      }
      EXPECT_NE(r.outcome, "SOLVED") << q;
      const zu::JsonValue* message = r.answer.find("message");
      ASSERT_NE(message, nullptr) << q;
      EXPECT_NE(message->as_string().find(std::string("'") + word), std::string::npos) << q << ": " << message->as_string();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The printed units sweep

// A unit as printed and the table's form it reads as.
struct PrintedForm {
  const char* printed;
  const char* symbol;
  bool joined = false;  // written right after its number, as a prime is
};
const PrintedForm kPrintedForms[] = {
    {"L\u2609", "Lsun"},
    {"L_sun", "Lsun"},
    {"LSun", "Lsun"},
    {"M\u2609", "Msun"},
    {"M_\u2609", "Msun"},
    {"M_sun", "Msun"},
    {"M\u2295", "Mearth"},
    {"M_E", "Mearth"},
    {"M_J", "Mjup"},
    {"M_jup", "Mjup"},
    {"R\u2609", "Rsun"},
    {"R_Sun", "Rsun"},
    {"R\u2295", "Rearth"},
    {"R_J", "Rjup"},
    {"RJup", "Rjup"},
    {"\u02DA" "A", "Angstrom"},
    {"A\u02DA", "Angstrom"},
    {"\u00B0K", "K"},
    {"k", "K"},
    {"\u2033", "arcsec", true},
    {"\"", "arcsec", true},
    {"''", "arcsec", true},
    {"\u2032", "arcmin", true},
    {"'", "arcmin", true},
    {"km s^-1", "km/s"},
    {"km s-1", "km/s"},
    {"km s^\u22121", "km/s"},
    {"km s\u207B\u00B9", "km/s"},
    {"m s^-2", "m/s^2"},
    {"m s-2", "m/s^2"},
    {"g cm^-3", "g/cm^3"},
    {"kg m-3", "kg/m^3"},
    {"cm\u207B\u00B3", "cm^-3"},
    {"W m^-2", "W/m^2"},
    {"Msun pc^-3", "Msun/pc^3"},
    {"km s^-1 Mpc^-1", "km/s/Mpc"},
    {"km s-1 Mpc-1", "km/s/Mpc"},
    {"km s\u207B\u00B9 Mpc\u207B\u00B9", "km/s/Mpc"},
    {"m/s/kpc", "km/s/Mpc"},
    {"weber/m^2", "Wb/m^2"},
    {"kilometres/second", "km/s"},
};

// Whether an input at the place takes the form's unit: one of its kind, or the unit its meaning names.
bool takes_printed(const Place& p, const PrintedForm& f) {
  const zu::Unit unit = zu::parse_unit(f.symbol).value();
  return p.dims ? *p.dims == unit.dims : p.meaning_unit == f.symbol;
}

// Every printed form beside every capability's documented question whose input takes its unit reads as the
// table's form does there: the same value, outcome and SI values, bit for bit.
TEST(ReaderUnitsSweep, EveryPrintedFormReadsAsTheTablesFormBesideEveryCapability) {
  const std::vector<SolvedForm> forms = test::solved_forms();
  const std::vector<Place> places = unit_places(forms, true);
  std::vector<const zu::Procedure*> capabilities;
  for (const PrintedForm& f : kPrintedForms) {
    size_t placed = 0;
    for (const Place& p : places)
      if (takes_printed(p, f)) {
        expect_as_symbol(p, f.printed, f.symbol, f.joined);
        ++placed;
        if (std::find(capabilities.begin(), capabilities.end(), p.form->proc) == capabilities.end())
          capabilities.push_back(p.form->proc);
      }
    EXPECT_GT(placed, 0u) << f.printed;
  }
  // Every capability with a length, mass, power, temperature, angle, speed, density or the Hubble constant.
  EXPECT_GT(capabilities.size(), 40u);
}

// Beside a documented question of every kind whose input takes another unit, a printed form is refused: a
// value of a dimension is never read in it (the form may keep it as written, for its unit to be changed),
// and a pure number is never scaled by it.
TEST(ReaderUnitsSweep, PrintedFormsOfAnotherKindAreRefusedBesideEveryKind) {
  const std::vector<SolvedForm> forms = test::solved_forms();
  for (const Place& p : unit_places(forms)) {
    const std::string symbol = p.form->assignments[p.slot].input->symbol;
    for (const PrintedForm& f : kPrintedForms) {
      if (takes_printed(p, f)) continue;
      const std::string q = question_at(p, f.printed, f.joined);
      const Reading r = read(q, symbol);
      EXPECT_NE(r.outcome, "SOLVED") << q << ": " << test::shown(r);
      if (r.input == nullptr) continue;
      if (p.dims) {
        const std::string kept = zu::json_write(*r.input);
        EXPECT_TRUE(kept == "\"" + p.number + " " + f.symbol + "\"" || kept == "\"" + p.number + " " + f.printed + "\"")
            << q << ": " << kept;
      } else {
        EXPECT_TRUE(test::holds_as_written(*r.input, p.number)) << q << ": " << test::shown(r);
      }
    }
  }
}

// Beside a documented question of every kind: a power without "^" after the lone unit of the value ("d =
// 100 pc-1") is no product and is refused; an assignment in quotes ("'p = 0.1'") never closes on a prime.
TEST(ReaderUnitsSweep, NoPowerWithoutACaretAfterALoneUnitAndNoPrimeClosingAQuote) {
  const std::vector<SolvedForm> forms = test::solved_forms();
  for (const Place& p : unit_places(forms)) {
    const test::Assignment& a = p.form->assignments[p.slot];
    const std::string unit = a.value.substr(a.value.find(' ') + 1);
    const std::string difference = question_at(p, unit + "-1");
    const Reading r = read(difference, a.input->symbol);
    EXPECT_NE(r.outcome, "SOLVED") << difference << ": " << test::shown(r);
    for (const char* quote : {"'", "\""}) {
      const std::string quoted = question_with(*p.form, p.slot, quote + a.name + " = " + p.number + quote);
      const Reading q = read(quoted, a.input->symbol);
      if (q.input != nullptr) {
        EXPECT_EQ(zu::json_write(*q.input).find("arc"), std::string::npos) << quoted;
      }
      if (p.dims) {
        EXPECT_NE(q.outcome, "SOLVED") << quoted << ": " << test::shown(q);
      }
    }
  }
}

}  // namespace
}  // namespace astronomy
