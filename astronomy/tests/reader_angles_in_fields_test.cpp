// An angle written in fields, as catalogues and charts print it: hours, minutes and seconds of time for an angle
// that takes hours ("5h 55m 10.3s", "5ʰ55ᵐ10.3ˢ", "05h 55m"), degrees, minutes and seconds of arc for any angle
// ("+07°24′25″", "-8d 12' 06\"", "7 deg 24 arcmin 25 arcsec", "31' 05\""), read as one number in its first field's
// unit, signed by its first field, over every capability with an angle input; a duration in hours and minutes reads
// in hours. A field out of range, a sign inside, a missing field, a clock's "12:30:00", or hours where no hour
// is taken still ask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/ask_tokens.h"
#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

// The input's value as the reading writes it, and in SI (radians, seconds), worked in CPython from the fields:
// sign * (a + b / 60 + c / 3600) in the first field's unit (an hour of angle is 15 degrees).
using test::expect_printed_value;
using test::PrintedValue;

TEST(ReaderAnglesInFields, AnAngleInFieldsReadsInItsFirstFieldsUnitForEveryAngleInput) {
  const PrintedValue cases[] = {
      {"Angular separation: ra1 = 5h 55m 10.3s, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "ra1",
       "\"5.919527777777778 h\"", 1.5497287482822817},
      {"Angular separation: ra1 = 0 h, dec1 = 0 deg, ra2 = 5h55m10.3s, dec2 = 0 deg", "ra2", "\"5.919527777777778 h\"",
       1.5497287482822817},
      {"Angular separation: ra1 = 6 h, dec1 = -8d 12' 06\", ra2 = 5 h, dec2 = 0 deg", "dec1",
       "\"-8.201666666666666 deg\"", -0.14314608748440158},
      {"Angular separation: ra1 = 6 h, dec1 = 0 deg, ra2 = 5 h, dec2 = 7 deg 24 arcmin 25 arcsec", "dec2",
       "\"7.406944444444445 deg\"", 0.12927556806785778},
      {"Position angle: ra1 = 05h 55m, dec1 = 0 deg, ra2 = 6 h, dec2 = 1 deg", "ra1", "\"5.916666666666667 h\"",
       1.5489797111449675},
      {"Position angle: ra1 = 6 h, dec1 = 0 deg, ra2 = 5 h 14 m 32.3 s, dec2 = 1 deg", "ra2", "\"5.242305555555555 h\"",
       1.3724323851005242},
      {"Position angle: ra1 = 6 h, dec1 = +7d 24' 25\", ra2 = 5 h, dec2 = 1 deg", "dec1", "\"+7.406944444444445 deg\"",
       0.12927556806785778},
      {"Position angle: ra1 = 6 h, dec1 = 0 deg, ra2 = 5 h, dec2 = -0\u00B0 30\u2032", "dec2", "\"-0.5 deg\"",
       -0.008726646259971648},
      {"Altitude-azimuth from hour angle: H = 2\u02B030\u1D50, dec = 0 deg, lat = 45 deg", "H", "\"2.5 h\"",
       0.6544984694978736},
      {"Altitude-azimuth from hour angle: H = -1h 30m 36s, dec = 0 deg, lat = 45 deg", "H", "\"-1.51 h\"",
       -0.39531707557671564},
      {"Altitude-azimuth from hour angle: H = 1 h, dec = +07\u00B024\u203225\u2033, lat = 45 deg", "dec",
       "\"+7.406944444444445 deg\"", 0.12927556806785778},
      {"Altitude-azimuth from hour angle: H = 1 h, dec = 20 deg, lat = 48\u00B0 51\u2032 N", "lat", "\"48.85 deg\"",
       0.85259333959923},
      {"Culmination altitude: dec = -8\u00B012'06\", lat = 50 deg", "dec", "\"-8.201666666666666 deg\"",
       -0.14314608748440158},
      {"Culmination altitude: dec = 20 deg, lat = 33 deg 52 arcmin S", "lat", "\"-33.86666666666667 deg\"",
       -0.5910848400087463},
      {"Rising and setting: dec = 7\u00B0 24\u2032 25\u2033, lat = 45 deg", "dec", "\"7.406944444444445 deg\"",
       0.12927556806785778},
      {"Rising and setting: dec = 20 deg, lat = 52 degrees 30 arcminutes", "lat", "\"52.5 deg\"", 0.9162978572970231},
      {"Airmass: zen = 60\u00B0 30\u2032", "zen", "\"60.5 deg\"", 1.0559241974565694},
      {"Linear size: theta = 31' 05\", d = 384400 km", "theta", "\"31.083333333333332 arcmin\"", 0.009041775152692845},
      {"Linear size: theta = 0\u00B0 31\u2032 05\u2033, d = 384400 km", "theta", "\"0.5180555555555556 deg\"",
       0.009041775152692846},
      {"Parallax distance: p = 0\u2032 0.5\u2033", "p", "\"0.008333333333333333 arcmin\"", 2.42406840554768e-06},
      {"Plane change: v1 = 3 km/s, v2 = 4 km/s, di = 28\u00B0 30\u2032", "di", "\"28.5 deg\"", 0.49741883681838395},
      {"Radial velocity semi-amplitude: M_star = 1.1 Msun, m_p = 0.47 Mjup, P = 4.23 d, i = 86\u00B0 42\u2032", "i",
       "\"86.7 deg\"", 1.5132004614790837},
      {"Transit duration: P = 365.25 d, a = 1 au, Rs = 1 Rsun, Rp = 1 Rearth, i = 89 deg 59 arcmin 30 arcsec", "i",
       "\"89.99166666666667 deg\"", 1.5706508826905639},
      {"Sidereal time: jd = 2451545.0, lon = -82\u00B0 27\u2032 30\u2033", "lon", "\"-82.45833333333334 deg\"",
       -1.4391694123736578},
      {"Telescope magnification: f_obj = 1200 mm, f_eye = 25 mm, D = 200 mm, afov = 52\u00B0 30\u2032", "afov",
       "\"52.5 deg\"", 0.9162978572970231},
      {"Time of flight: M = 1 Msun, a = 1 au, e = 0.5, nu1 = 30\u00B0 15\u2032, nu2 = 180 deg", "nu1", "\"30.25 deg\"",
       0.5279620987282847},
      {"Time of flight: M = 1 Msun, a = 1 au, e = 0.5, nu1 = 0 deg, nu2 = 179\u00B0 59\u2032 59.5\u2033", "nu2",
       "\"179.9998611111111 deg\"", 3.1415902295213876},
      {"Orbit from state: M = 1 Msun, r = 1 au, v = 30 km/s, gamma = 5\u00B0 30\u2032", "gamma", "\"5.5 deg\"",
       0.09599310885968812},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// A duration in hours and minutes (and seconds) for a time input is the same sum in hours.
TEST(ReaderAnglesInFields, ADurationInHoursAndMinutesReadsInHours) {
  const PrintedValue cases[] = {
      {"Kepler's equation: M = 1 Msun, a = 17.8 au, e = 0.967, t = 2h 30m", "t", "\"2.5 h\"", 9000.0},
      {"Transit duration: P = 72 hours 30 minutes, a = 0.05 au, Rs = 1 Rsun, Rp = 1 Rjup, i = 90 deg", "P",
       "\"72.5 h\"", 261000.0},
      {"Radial velocity semi-amplitude: M_star = 1 Msun, m_p = 1 Mjup, P = 100h 15m 36s", "P", "\"100.26 h\"",
       360936.0},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// Placed by the words before them as a value in one unit is: a declination and a latitude named in words, the
// two positions of a pair by their symbols.
TEST(ReaderAnglesInFields, AnAngleInFieldsIsPlacedByItsWords) {
  const PrintedValue cases[] = {
      {"What is the angular separation of two stars at ra1 = 5h 55m 10.3s, dec1 = +7\u00B0 24\u2032 25\u2033 and "
       "ra2 = 5h 14m 32.3s, dec2 = -8\u00B0 12\u2032 06\u2033?",
       "dec2", "\"-8.201666666666666 deg\"", -0.14314608748440158},
      {"What is the angular separation of two stars at ra1 = 5h 55m 10.3s, dec1 = +7\u00B0 24\u2032 25\u2033 and "
       "ra2 = 5h 14m 32.3s, dec2 = -8\u00B0 12\u2032 06\u2033?",
       "ra2", "\"5.242305555555555 h\"", 1.3724323851005242},
      {"At what altitude does a star with dec = 20 deg cross the meridian for an observer at a latitude of "
       "48\u00B0 51\u2032 N?",
       "lat", "\"48.85 deg\"", 0.85259333959923},
      {"For latitude 52\u00B0 30\u2032, at what hour angle does a star of declination 15\u00B0 12\u2032 set?", "dec",
       "\"15.2 deg\"", 0.26529004630313807},
  };
  for (const PrintedValue& c : cases) expect_printed_value(c);
}

// As the reader's tokens: the fields become one number in the first field's unit, the number as CPython's repr of
// sign * (a + b / 60 + c / 3600) writes it; a run that states no one angle, or no angle, is left as written.
TEST(ReaderAnglesInFields, AnAngleInFieldsIsOneNumberAndItsUnitAmongTheTokens) {
  struct Joined {
    const char* text;
    const char* number;
    const char* unit;
  };
  const Joined joined[] = {
      {"RA 5h 55m 10.3s", "5.919527777777778", "h"},
      {"RA 5h55m10.3s", "5.919527777777778", "h"},
      {"RA 5 h 55 m 10.3 s", "5.919527777777778", "h"},
      {"RA 5\u02B055\u1D5010.3\u02E2", "5.919527777777778", "h"},
      {"RA 05h 55m", "5.916666666666667", "h"},
      {"RA 5 hours 55 minutes 10.3 seconds", "5.919527777777778", "h"},
      {"Dec +7d 24' 25\"", "+7.406944444444445", "deg"},
      {"Dec +07\u00B024\u203225\u2033", "+7.406944444444445", "deg"},
      {"Dec -8\u00B0 12\u2032 06\u2033", "-8.201666666666666", "deg"},
      {"Dec -8\u00B012'06\"", "-8.201666666666666", "deg"},
      {"Dec -8\u00B012\u201906\u201D", "-8.201666666666666", "deg"},
      {"Dec 7 deg 24 arcmin 25 arcsec", "7.406944444444445", "deg"},
      {"Dec -0\u00B0 30\u2032", "-0.5", "deg"},
      {"theta 31' 05''", "31.083333333333332", "arcmin"},
      {"lat 48\u00B0 51\u2032 N", "48.85", "deg"},
  };
  for (const Joined& c : joined) {
    const std::vector<zu::Token> t = zu::question_tokens(c.text);
    ASSERT_GE(t.size(), 3u) << c.text;
    EXPECT_EQ(t[1].kind, zu::TokenKind::Number) << c.text;
    EXPECT_EQ(t[1].raw, c.number) << c.text;
    EXPECT_EQ(t[2].raw, c.unit) << c.text;
    EXPECT_EQ(t.size(), std::string_view(c.text).ends_with(" N") ? 4u : 3u) << c.text;
  }
  // No token is joined: as many tokens as the text has.
  const char* const left[] = {
      "RA 5h 75m",
      "RA 5h 55m 60s",
      "RA 5h 10.3s",
      "RA 5.5h 30m",
      "Dec 7\u00B0 -24\u2032",
      "Dec 7\u00B0 25\u2033",
      "Dec 7\u00B0 24\u2032 60\u2033",
      "Dec 7.5\u00B0 24\u2032",
      "at 12:30:00",
      "5 days 3 h",
      "55m 10s",
      "Dec 7d 24m 25s",
      "5h, 55m",
      "RA 5h 55m10.3sx",
      "2 h",
      "a 10 mas 5 arcsec",
      "10 m 5 s",
      "7 d",
  };
  for (const char* text : left) EXPECT_EQ(zu::question_tokens(text).size(), zu::tokenize_question(text).size()) << text;
}

// What must still ask: a field after the first of 60 or more, a sign inside, a field missing between two, a
// fraction before the last field, a clock's time for an angle, hours for an angle that takes none or for a length,
// degrees for a time, an angle in fields for a pure number or a calendar's hour, a compass word after a sign.
TEST(ReaderAnglesInFields, AnAngleInFieldsThatSaysNoOneValueAsks) {
  const test::Asked cases[] = {
      {"Angular separation: ra1 = 5h 75m, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Angular separation: ra1 = 5h 55m 60s, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Culmination altitude: dec = 7\u00B0 60\u2032, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Culmination altitude: dec = 7\u00B0 24\u2032 75\u2033, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Culmination altitude: dec = 7\u00B0 -24\u2032, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Culmination altitude: dec = -7\u00B0 -24\u2032 25\u2033, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Angular separation: ra1 = 5h 10.3s, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Culmination altitude: dec = 7\u00B0 25\u2033, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Angular separation: ra1 = 5.5h 30m, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Culmination altitude: dec = 7.5\u00B0 24\u2032, lat = 50 deg", "NEEDS_INPUT", "dec", "-", ""},
      {"Culmination altitude: dec = 20 deg, lat = 12:30:00", "NEEDS_INPUT", "lat", "-", ""},
      {"Angular separation: ra1 = 12:30:00, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Angular separation: ra1 = 12:30, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg", "NEEDS_INPUT", "ra1", "-", ""},
      {"Culmination altitude: dec = 5h 55m, lat = 50 deg", "NEEDS_INPUT", "dec", "\"5.916666666666667 h\"",
       "'h' is not a unit of angle"},
      {"Airmass: zen = 1h 30m", "NEEDS_INPUT", "zen", "\"1.5 h\"", "'h' is not a unit of angle"},
      {"Linear size: theta = 1 deg, d = 5h 55m", "NEEDS_INPUT", "d", "\"5.916666666666667 h\"",
       "'h' is not a unit of length"},
      {"Binary star masses: P = 5\u00B0 30\u2032, a1 = 0.25 au, a2 = 0.75 au", "NEEDS_INPUT", "P", "\"5.5 deg\"",
       "'deg' is not a unit of time"},
      {"Redshift at lookback time: t = 8 Gyr, H0 = 5h 30m, Om = 0.3", "NEEDS_INPUT", "H0", "-", ""},
      {"Sidereal time: jd = 2451545.0, lon = 5h 30m", "NEEDS_INPUT", "lon", "\"5.5 h\"", "'h' is not a unit of angle"},
      {"Culmination altitude: dec = -8\u00B0 12\u2032 06\u2033 S, lat = 50 deg", "NEEDS_INPUT", "dec", "-",
       "its sign and the direction both say which way it points"},
      {"What is the Julian date of 1969 July 20 at 20h 17m?", "NEEDS_INPUT", "hour", "-", ""},
  };
  for (const test::Asked& c : cases) test::expect_read(c);
}

}  // namespace
}  // namespace astronomy
