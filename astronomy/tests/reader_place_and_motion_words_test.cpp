// A value said away from the words that name it, by a verb of place or motion ("lies 4 kpc away", "moving at
// 3.5 km/s", "inclined at 88 degrees", "to one at 1.524 au"), read where exactly one input of its kind fits those
// words; refused where two fit alike or the thing the words are said of is not the input's.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;
using test::expect_value;
using test::ReadValue;

// theta_E = sqrt(4 G M / c^2 (D_s - D_l) / (D_l D_s)) in arcseconds, G = 6.6743e-11, Msun = 1.98841e30 kg,
// c = 299792458 m/s, pc = 3.0856775814913673e16 m (worked in CPython).
TEST(ReaderPlaceAndMotionWords, WhereALinkedThingLiesIsTheDistanceOfItsPart) {
  const Asked cases[] = {
      // ("its" may be the lens or the source; the link makes the star the lens all the same.)
      {"A lens star of 0.3 Msun lies 4 kpc away, in front of a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "SOLVED", "D_l", "\"4 kpc\"", ""},
      {"A star of 0.3 solar masses 4 kpc away lenses a source 8 kpc away. What is its Einstein radius in arcseconds?",
       "SOLVED", "D_l", "\"4 kpc\"", ""},
      {"A white dwarf of 0.6 Msun is 2 kpc away and lenses a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "SOLVED", "D_l", "\"2 kpc\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {"A lens star of 0.3 Msun lies 4 kpc away, in front of a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "einstein_radius", "theta_E_arcsec", 0.0005526251150070233},
      {"A white dwarf of 0.6 Msun is 2 kpc away and lenses a source at 8 kpc. What is its Einstein radius in "
       "arcseconds?",
       "einstein_radius", "theta_E_arcsec", 0.0013536495508140777},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);  // (the answer prints 9 significant digits)
}

TEST(ReaderPlaceAndMotionWords, WhereAThingLiesIsNoInputsWhenNoPartTiesIt) {
  const Asked cases[] = {
      // (A star beside the lens is not the lens.)
      {"A star lies 4 kpc away, near a lens of 0.3 Msun in front of a source at 8 kpc. What is its Einstein "
       "radius in arcseconds?",
       "NEEDS_INPUT", "D_l", "-", "4 kpc"},
      // (The companion's distance is not Vega's, which "its" may be.)
      {"Vega, whose companion is 20 pc away, has m = 0.03. What is its absolute magnitude?", "NEEDS_INPUT", "d", "-",
       "20 pc"},
      {"The galaxy NGC 4565 is 58 kpc across and its companion lies 12 Mpc away. What is its angular diameter in "
       "arcseconds?",
       "NEEDS_INPUT", "d", "-", "12 Mpc"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A length from the centre of the body gone round and a speed "moving at" are the state of the one thing going
// round it (the inputs of the orbit from a state; no other capability takes a distance from the centre and an
// orbital speed). a = r / (2 - r v^2 / (G M)), G = 6.6743e-11, worked in CPython; the flight-path angle leaves a
// as it is.
TEST(ReaderPlaceAndMotionWords, WhereAndHowFastTheOneThingGoingRoundIs) {
  const Asked cases[] = {
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre, moving at 3.5 km/s with a "
       "flight-path angle of 10 degrees. What is the semi-major axis of its orbit?",
       "SOLVED", "r", "\"4000 km\"", ""},
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre, moving at 3.5 km/s with a "
       "flight-path angle of 10 degrees. What is the semi-major axis of its orbit?",
       "SOLVED", "v", "\"3.5 km/s\"", ""},
      {"A probe orbits a planet with M = 6.42e23 kg. It is 4000 km from the planet's centre and moves at 3.5 km/s. "
       "What is the semi-major axis of its orbit?",
       "SOLVED", "v", "\"3.5 km/s\"", ""},
      {"A probe orbits a planet with M = 6.42e23 kg. It is 4000 km from the planet's centre and moves at 3.5 km/s. "
       "What is the semi-major axis of its orbit?",
       "SOLVED", "r", "\"4000 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre, moving at 3.5 km/s with a "
       "flight-path angle of 10 degrees. What is the semi-major axis of its orbit?",
       "orbit_from_state", "a", 4670444.382654843},
      {"A probe orbits a planet with M = 6.42e23 kg. It is 4000 km from the planet's centre and moves at 3.5 km/s. "
       "What is the semi-major axis of its orbit?",
       "orbit_from_state", "a", 4670444.382654843},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);
}

TEST(ReaderPlaceAndMotionWords, WhereAndHowFastAnotherThingIsStayUnread) {
  const Asked cases[] = {
      // (A speed relative to another body is no orbital speed.)
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre, moving at 3.5 km/s "
       "relative to the Sun. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "v", "-", "3.5 km/s"},
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre, moving at 3.5 km/s with "
       "respect to the Sun. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "v", "-", "3.5 km/s"},
      // (What "which" opens is said of the planet.)
      {"A probe around a planet with M = 6.42e23 kg, which is moving at 3.5 km/s, is 4000 km from the planet's "
       "centre. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "v", "-", "3.5 km/s"},
      // (The centre of another body than the one gone round.)
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the Sun's centre, moving at 3.5 km/s. What is "
       "the semi-major axis of its orbit?",
       "NEEDS_INPUT", "r", "-", "4000 km"},
      // (Two things go round the planet: either may be where the value is said.)
      {"A moon and a probe around a planet with M = 6.42e23 kg are 4000 km from the planet's centre, moving at "
       "3.5 km/s. What is the semi-major axis of its orbit?",
       "NEEDS_INPUT", "r", "-", "4000 km"},
      {"A probe around a planet with M = 6.42e23 kg is 4000 km from the planet's centre. A moon moves at 3.5 km/s. "
       "What is the semi-major axis of the probe's orbit?",
       "NEEDS_INPUT", "v", "-", "3.5 km/s"},
      {"A probe moves at 3.5 km/s around a planet with M = 6.42e23 kg. A moon is 4000 km from the planet's centre. "
       "What is the semi-major axis of the probe's orbit?",
       "NEEDS_INPUT", "r", "-", "4000 km"},
      // (A distance from the centre that is no apsis nor an orbit's radius, a speed no excess speed.)
      {"A comet around the Sun is 0.6 au from the Sun's centre, moving at 50 km/s. How fast does it move at "
       "aphelion?",
       "NEEDS_INPUT", "rp", "-", "0.6 au"},
      {"A satellite around the Earth is 7000 km from the Earth's centre, moving at 8 km/s. What delta-v does it "
       "need to escape?",
       "NEEDS_INPUT", "v_inf", "-", "8 km/s"},
      // (Two speeds, before and after a burn: "moving at" says neither.)
      {"A probe around the Earth moving at 7.7 km/s changes its plane by 28 degrees. What delta-v does it need?",
       "NEEDS_INPUT", "v1", "-", "7.7 km/s"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A length "at" which an orbit lies about a body named by its name, above that body's radius, is the orbit's
// radius; "one" after "to" or "from" is the orbit said again, and "from" or "to" says which of two orbits it is.
// The capabilities that take an orbit's radius: the Hohmann transfer, the departure burn and the transit's
// duration. Hohmann dv = dv1 + dv2 worked in CPython from the nominal GM of the Sun 1.3271244e20 and the Earth
// 3.986004e14 m^3/s^2, au = 149597870700 m.
TEST(ReaderPlaceAndMotionWords, WhereAnOrbitLiesIsItsRadius) {
  const Asked cases[] = {
      {"What is the total delta-v of a Hohmann transfer around the Sun from a circular orbit at 1 au to one at "
       "1.524 au?",
       "SOLVED", "r1", "\"1 au\"", ""},
      {"What is the total delta-v of a Hohmann transfer around the Sun from a circular orbit at 1 au to one at "
       "1.524 au?",
       "SOLVED", "r2", "\"1.524 au\"", ""},
      {"A Hohmann transfer around the Sun goes to a circular orbit at 1.524 au from one at 1 au. What is its total "
       "delta-v?",
       "SOLVED", "r1", "\"1 au\"", ""},
      {"What is the total delta-v of a Hohmann transfer around the Earth from a circular orbit at 6678 km to one at "
       "42164 km?",
       "SOLVED", "r2", "\"42164 km\"", ""},
      {"What departure delta-v does a probe in a circular orbit at 7000 km around the Earth need to escape?",
       "NEEDS_INPUT", "r", "\"7000 km\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {"What is the total delta-v of a Hohmann transfer around the Sun from a circular orbit at 1 au to one at "
       "1.524 au?",
       "hohmann_transfer", "dv", 5596.037242579929},
      {"A Hohmann transfer around the Sun goes to a circular orbit at 1.524 au from one at 1 au. What is its total "
       "delta-v?",
       "hohmann_transfer", "dv", 5596.037242579929},
      {"What is the total delta-v of a Hohmann transfer around the Earth from a circular orbit at 6678 km to one at "
       "42164 km?",
       "hohmann_transfer", "dv", 3892.6075394884174},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);
}

TEST(ReaderPlaceAndMotionWords, WhereAnOrbitLiesStaysUnreadWhereItMayBeAHeight) {
  const Asked cases[] = {
      // (400 km is below the Earth's radius: a height, and so may be the other.)
      {"What is the total delta-v of a Hohmann transfer around the Earth from a circular orbit at 400 km to one at "
       "35786 km?",
       "NEEDS_INPUT", "r2", "-", "35786 km"},
      // (A height word after the length says a height above the Earth: the Earth's radius, 6378100 m, plus it; and
      // makes the other orbit's length one too.)
      {"What departure delta-v does a probe in a circular orbit at 7000 km altitude around the Earth need to "
       "escape?",
       "NEEDS_INPUT", "r", "\"13378100 m\"", ""},
      {"What is the total delta-v of a Hohmann transfer around the Earth from a circular orbit at 7000 km altitude "
       "to one at 42164 km?",
       "NEEDS_INPUT", "r2", "-", "42164 km"},
      // (No body named by its name: its radius is not known.)
      {"What is the total delta-v of a Hohmann transfer from a circular orbit at 1 au to one at 1.524 au around a "
       "star with M = 2e30 kg?",
       "NEEDS_INPUT", "r1", "-", "1 au"},
      // ("one" with no orbit said at a length before it.)
      {"What is the total delta-v of a Hohmann transfer around the Sun from 1 au to one at 1.524 au?", "NEEDS_INPUT",
       "r2", "-", "1.524 au"},
      // (An orbit's length is no semi-major axis.)
      {"A planet is in an orbit at 2 au around the Sun with e = 0.3. What is its true anomaly 200 days after "
       "perihelion?",
       "NEEDS_INPUT", "a", "-", "2 au"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// "The orbit is inclined at" an angle is the orbit's inclination, in each capability that takes one (the transit's
// duration, the radial-velocity semi-amplitude); a thing that "has a radius of" is the one whose radius it is, where
// a verb ties it and no other thing of its sort is named ("a hot Jupiter": a planet). Worked in CPython:
// T14 = (P / pi) asin(sqrt((Rs + Rp)^2 - (b Rs)^2) / (a sin i)), b = a cos i / Rs, with Rsun = 6.957e8 m,
// Rjup = 7.1492e7 m, au = 149597870700 m; K = (2 pi G / P)^(1/3) m sin i / (M + m)^(2/3) from the nominal GM of the
// Sun 1.3271244e20 and Jupiter 1.2668653e17 m^3/s^2.
TEST(ReaderPlaceAndMotionWords, AnInclinedOrbitAndAPlanetsRadius) {
  const char* hot_jupiter =
      "A hot Jupiter with an orbital period of 3.5 days and an orbit radius of 0.045 au has a radius of 1.3 Rjup; "
      "its star has a radius of 1.1 Rsun and the orbit is inclined at 88 degrees. How long does the transit last?";
  const Asked cases[] = {
      {hot_jupiter, "SOLVED", "Rp", "\"1.3 Rjup\"", ""},
      {hot_jupiter, "SOLVED", "i", "\"88 deg\"", ""},
      {"A planet with an orbital period of 3.5 days has a radius of 1.3 Rjup; its star has a radius of 1.1 Rsun, "
       "a = 0.045 au and i = 88 degrees. How long does the transit last?",
       "SOLVED", "Rp", "\"1.3 Rjup\"", ""},
      {"A hot Jupiter has a radius of 1.3 Rjup; P = 3.5 days, a = 0.045 au, its star has a radius of 1.1 Rsun and "
       "i = 88 degrees. How long does the transit last?",
       "SOLVED", "Rp", "\"1.3 Rjup\"", ""},
      {"A planet with P = 3.5 days, a = 0.045 au, Rp = 1.3 Rjup orbits a star with Rs = 1.1 Rsun; the orbit is "
       "inclined at 88 degrees. How long does the transit last?",
       "SOLVED", "i", "\"88 deg\"", ""},
      {"A planet of 1 Mjup orbits a star of 1 Msun with P = 4 days; the orbit is inclined at 60 degrees. What "
       "radial-velocity semi-amplitude does it cause?",
       "SOLVED", "i", "\"60 deg\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {hot_jupiter, "transit_duration", "T14", 11839.462671646794},
      {"A planet of 1 Mjup orbits a star of 1 Msun with P = 4 days; the orbit is inclined at 60 degrees. What "
       "radial-velocity semi-amplitude does it cause?",
       "radial_velocity_semi_amplitude", "K", 110.8100395332317},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);
}

TEST(ReaderPlaceAndMotionWords, AnInclinationOrARadiusOfAnotherThingStaysUnread) {
  const Asked cases[] = {
      // (An angle to the line of sight is measured from another side.)
      {"A planet of 1 Mjup orbits a star of 1 Msun with P = 4 days; the orbit is inclined at 30 degrees to the "
       "line of sight. What radial-velocity semi-amplitude does it cause?",
       "NEEDS_INPUT", "i", "-", "30 degrees"},
      // (The star's spin axis is no orbit.)
      {"A planet with P = 3.5 days, a = 0.045 au and Rp = 1.3 Rjup transits a star whose spin axis is tilted by 88 "
       "degrees; the star has a radius of 1.1 Rsun. How long does the transit last?",
       "NEEDS_INPUT", "i", "-", "88 degrees"},
      // (An orbit's inclination is no plane-change angle.)
      {"A probe at v = 7.7 km/s is in an orbit inclined at 28 degrees. What delta-v does a plane change to the "
       "equator need?",
       "NEEDS_INPUT", "di", "-", "28 degrees"},
      // (Another planet, or another star, is named: the radius may be its.)
      {"A planet with P = 3.5 days, a = 0.045 au and i = 88 deg transits a star of radius 1.1 Rsun. Jupiter has a "
       "radius of 1 Rjup. How long does the transit last?",
       "NEEDS_INPUT", "Rp", "-", "1 Rjup"},
      {"A hot Jupiter with P = 3.5 days, a = 0.045 au and i = 88 deg transits a star of radius 1.1 Rsun. Jupiter "
       "has a radius of 1 Rjup. How long does the transit last?",
       "NEEDS_INPUT", "Rp", "-", "1 Rjup"},
      {"A planet with P = 3.5 days, a = 0.045 au and i = 88 deg transits a star. The Sun has a radius of 1 Rsun; "
       "the planet has a radius of 1.3 Rjup. How long does the transit last?",
       "NEEDS_INPUT", "Rs", "-", "1 Rsun"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// "About" a body, as "around" it, makes it the body gone round, whose mass the named body gives; "about" before a
// number is "roughly" and links nothing. Escape dv = sqrt(2 mu / r) - sqrt(mu / r), Hohmann dv as above, worked in
// CPython from the nominal GM of the Earth 3.986004e14 and the Sun 1.3271244e20 m^3/s^2.
TEST(ReaderPlaceAndMotionWords, TheBodyAnOrbitIsAbout) {
  const Asked cases[] = {
      {"A satellite in a circular orbit of radius 7000 km about the Earth must escape. What departure delta-v does "
       "it need?",
       "SOLVED", "M", "\"1 Mearth\"", ""},
      {"Hohmann transfer about the Sun from r1 = 1 au to r2 = 1.524 au: what is the total delta-v?", "SOLVED", "M",
       "\"1 Msun\"", ""},
      // (The Moon goes round the Earth: which is meant is asked.)
      {"A probe in a circular orbit of radius 7000 km about the Moon, which orbits the Earth, needs what departure "
       "delta-v?",
       "NEEDS_INPUT", "M", "-", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  const ReadValue values[] = {
      {"A satellite orbits about the Earth at r = 7000 km. What delta-v does it need to escape?", "escape_delta_v",
       "dv", 3125.677451262566},
      {"Hohmann transfer about the Sun from r1 = 1 au to r2 = 1.524 au: what is the total delta-v?",
       "hohmann_transfer", "dv", 5596.037242579929},
  };
  for (const ReadValue& c : values) expect_value(c, 1e-6);
}

}  // namespace
}  // namespace astronomy
