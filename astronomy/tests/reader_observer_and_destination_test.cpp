// Where the observer stands and where the craft goes are read only where the question establishes them: a
// capability that assumes an observer on the Earth reads a question only where every other body it names is
// observed or is a place on the Earth, and a body the craft goes to (or one named beside the central body)
// asks for the speed left after the escape instead of its default.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

// An observer placed on or about another body by its adjective, "orbiting" or "in orbit around": the values
// stay on the form and the doubt quotes the words and the quantity the Earth gives.
TEST(ReaderObserverPlace, AnObserverAboutAnotherBodyIsRefusedWhereTheEarthIsAssumed) {
  const Asked cases[] = {
      {"How long is a star with dec = 20 deg above the horizon for a lunar observer at lat = 45 deg?", "NEEDS_INPUT",
       "lat", "\"45 deg\"",
       "'lunar observer' places the observer on another body than the Earth, and dec, the declination, is measured "
       "from the Earth's equator"},
      {"What is the culmination altitude of a star with dec = 20 deg for a Martian observer at lat = 45 deg?",
       "NEEDS_INPUT", "dec", "\"20 deg\"",
       "'Martian observer' places the observer on another body than the Earth, and dec, the declination"},
      {"Altitude of a star with H = 2 h, dec = 20 deg for a Martian observer at lat = 45 deg?", "NEEDS_INPUT", "H",
       "\"2 h\"", "'Martian observer' places the observer on another body than the Earth"},
      {"Local sidereal time at lon = 30 deg for jd = 2451545.0 as seen by a lunar observer", "NEEDS_INPUT", "lon",
       "\"30 deg\"", "'lunar observer' places the observer on another body than the Earth, and gmst_h"},
      {"A probe in orbit around Saturn measures the parallax of a star: p = 0.2 arcsec. How far away is the star?",
       "NEEDS_INPUT", "p", "\"0.2 arcsec\"",
       "'around Saturn' places the observer on another body than the Earth, and p, the annual parallax, is measured "
       "across the Earth's orbit"},
      {"A telescope orbiting Jupiter measures the parallax of a star: p = 0.5 arcsec. What is the distance of the "
       "star?",
       "NEEDS_INPUT", "p", "\"0.5 arcsec\"", "'orbiting Jupiter' places the observer on another body than the Earth"},
      // A craft's or an instrument's orbit places the observer about the body, whatever else holds the value.
      {"A telescope in orbit around Saturn measures an annual parallax p = 50 mas. What is the distance?",
       "NEEDS_INPUT", "p", "\"50 mas\"", "'around Saturn' places the observer on another body than the Earth"},
      {"A spacecraft circling Jupiter measures a parallax p = 50 mas. How far away is it?", "NEEDS_INPUT", "p",
       "\"50 mas\"", "'circling Jupiter' places the observer on another body than the Earth"},
      // The place a star is seen from, though the star holds the value; a star one stands on.
      {"Culmination altitude of Vega seen from Mars with dec = 38.78 deg and lat = 20 deg", "NEEDS_INPUT", "lat",
       "\"20 deg\"", "'seen from Mars' places the observer on another body than the Earth"},
      {"What is the culmination altitude of a star with dec = 20 deg at lat = 45 deg for an observer on the Sun?",
       "NEEDS_INPUT", "dec", "\"20 deg\"", "'on the Sun' places the observer on another body than the Earth"},
      // Aboard a craft or in orbit: off the Earth's ground, where the airmass is counted and the horizon drawn.
      {"What is the airmass of a star at zen = 60 deg seen from the ISS?", "NEEDS_INPUT", "zen", "\"60 deg\"",
       "'from the ISS' places the observer aboard a craft, off the Earth's ground, and X, the airmass, is counted "
       "through the Earth's atmosphere"},
      {"What is the airmass at zen = 60 deg on board a space station?", "NEEDS_INPUT", "zen", "\"60 deg\"",
       "'on board a space station' places the observer aboard a craft"},
      {"How long is a star with dec = 20 deg above the horizon for an observer in orbit at lat = 45 deg?",
       "NEEDS_INPUT", "dec", "\"20 deg\"", "'in orbit' places the observer aboard a craft, off the Earth's ground"},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A body observed is not the observer, a place on the Earth names no other body, and the separation of two
// positions holds anywhere.
TEST(ReaderObserverPlace, AnObservedBodyOrAPlaceOnTheEarthKeepsTheReading) {
  const Asked cases[] = {
      {"What is the culmination altitude of Jupiter with dec = 20 deg at lat = 45 deg?", "SOLVED", "dec", "\"20 deg\"",
       ""},
      {"How long is Mars above the horizon with dec = 20 deg at lat = 45 deg?", "SOLVED", "lat", "\"45 deg\"", ""},
      {"What is the culmination altitude of a star with dec = 20 deg for an observer on Mauna Kea at lat = 19.8 deg?",
       "SOLVED", "lat", "\"19.8 deg\"", ""},
      {"What is the culmination altitude of a star with dec = 20 deg for an observer in Chile at lat = -30 deg?",
       "SOLVED", "lat", "\"-30 deg\"", ""},
      {"What is the culmination altitude of a star with dec = 20 deg for an observer in London at lat = 51.5 deg?",
       "SOLVED", "lat", "\"51.5 deg\"", ""},
      {"What is the distance of Alpha Centauri with p = 0.747 arcsec?", "SOLVED", "p", "\"0.747 arcsec\"", ""},
      {"What is the position angle of Io relative to Jupiter with ra1 = 10 h, dec1 = 20 deg, ra2 = 10.001 h, dec2 = "
       "20.01 deg?",
       "SOLVED", "ra2", "\"10.001 h\"", ""},
      {"What is the altitude of Saturn with H = 2 h, dec = -20 deg at lat = 52 deg?", "SOLVED", "dec", "\"-20 deg\"",
       ""},
      {"What is the culmination altitude of Vega with dec = 38.78 deg at lat = 51.5 deg?", "SOLVED", "dec",
       "\"38.78 deg\"", ""},
      {"How long is the Sun above the horizon with dec = 23.44 deg at lat = 51.5 deg?", "SOLVED", "dec",
       "\"23.44 deg\"", ""},
      {"Angular separation: ra1 = 6.752 h, dec1 = -16.716 deg, ra2 = 7.655 h, dec2 = 5.225 deg, seen from Mars",
       "SOLVED", "dec2", "\"5.225 deg\"", ""},
      {"Angular separation: ra1 = 6.752 h, dec1 = -16.716 deg, ra2 = 7.655 h, dec2 = 5.225 deg, from Venus", "SOLVED",
       "ra1", "\"6.752 h\"", ""},
      // An annual parallax is measured across the Earth's orbit, which a craft about the Earth shares.
      {"What is the distance of a star with p = 0.1 arcsec seen from the ISS?", "SOLVED", "p", "\"0.1 arcsec\"", ""},
      {"What is the airmass at zen = 60 deg seen from Earth?", "SOLVED", "zen", "\"60 deg\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// A destination said by a compound, by "for" after a verb of leaving, or a body named beside the central body:
// the excess speed is needed, every stated value stays.
TEST(ReaderDestination, ADestinationOrAnotherBodyNeedsTheExcessSpeed) {
  const Asked cases[] = {
      {"What is the escape delta-v of a Jupiter-bound probe from r = 6678 km around the Earth with M = 5.972e24 kg?",
       "NEEDS_INPUT", "r", "\"6678 km\"",
       "'a Jupiter-bound probe' goes on past the escape: write v_inf, the hyperbolic excess speed, for the way to "
       "Jupiter"},
      {"Departure burn of a Jupiter-bound probe from a parking orbit: M = 1 Mearth, r = 6678 km", "NEEDS_INPUT", "M",
       "\"1 Mearth\"", "write v_inf, the hyperbolic excess speed, for the way to Jupiter"},
      {"A probe leaves a parking orbit with r = 6678 km around the Earth (M = 1 Mearth) for Mars. What is the "
       "departure burn?",
       "NEEDS_INPUT", "r", "\"6678 km\"", "'for Mars' goes on past the escape: write v_inf"},
      {"Departure delta-v for a Venus mission from a parking orbit with r = 6678 km, M = 1 Mearth", "NEEDS_INPUT", "r",
       "\"6678 km\"", "'a Venus mission' goes on past the escape: write v_inf"},
      {"What is the departure burn from an orbit of r = 2000 km around the Moon, which circles the Earth, with M = "
       "0.0123 Mearth?",
       "NEEDS_INPUT", "M", "\"0.0123 Mearth\"", "'the Earth' is named beside the central body: write v_inf"},
      {"What is the escape delta-v of a lunar probe from r = 6678 km with M = 1 Mearth?", "NEEDS_INPUT", "r",
       "\"6678 km\"",
       "'a lunar probe' goes on past the escape: write v_inf, the hyperbolic excess speed, for the way "
       "to the Moon"},
      // Refused, whichever capability it is then offered as.
      {"Departure delta-v for a Mars transfer from a parking orbit with r = 6678 km, M = 1 Mearth", "NEEDS_INPUT", "M",
       "\"1 Mearth\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

// An escape alone keeps the default: the excess speed is not read and the burn is answered.
TEST(ReaderDestination, AnEscapeAloneKeepsTheDefault) {
  const Asked cases[] = {
      {"What is the delta-v to just escape the Earth from r = 6678 km with M = 1 Mearth?", "SOLVED", "v_inf", "-", ""},
      {"What is the delta-v to escape the Earth from r = 6678 km with M = 1 Mearth?", "SOLVED", "v_inf", "-", ""},
      {"What departure burn is needed to escape Mars from a parking orbit of r = 3600 km with M = 6.42e23 kg?",
       "SOLVED", "v_inf", "-", ""},
      {"What is the escape delta-v from an orbit of r = 2000 km around the Moon with M = 0.0123 Mearth?", "SOLVED",
       "v_inf", "-", ""},
      {"What is the escape delta-v from a lunar orbit with r = 1838 km and M = 0.0123 Mearth?", "SOLVED", "v_inf", "-",
       ""},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
