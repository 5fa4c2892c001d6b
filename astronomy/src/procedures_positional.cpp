// The 15 positional procedures: Julian and calendar dates, sidereal time, horizon coordinates,
// separation and position angle, rising, setting and culmination, airmass, and the optics of
// telescopes and cameras. Angles arrive in radians and lengths in metres. The calendar and
// sidereal-time steps stay exact in ints and Fractions until one final rounding to a float;
// everything else is float arithmetic, one runtime operation per step, in the order written.
#include <string>
#include <utility>
#include <vector>

#include "procedure_frame.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

// The Gregorian era that the calendar and sidereal-time procedures accept, as Julian dates:
// 1582-10-15 0h to 10000-01-01 0h.
constexpr double kFirstGregorianJD = 2299160.5;
constexpr double kLastGregorianJD = 5373484.5;

// A direction this close below 360 degrees is reported as north (0), so that the wrap of a tiny
// negative angle never shows as 360.
constexpr double kNorthWrapDeg = 1e-10;
// An altitude this close to 0 degrees is reported as 0 (the horizon).
constexpr double kHorizonDeg = 1e-10;
// Within this many radians of the zenith or nadir the azimuth is undefined.
constexpr double kZenithRad = 1e-9;
// Below this sine of the separation two positions coincide or are antipodal.
constexpr double kCoincidentSine = 1e-12;
// Latitudes this close to a pole (radians) have no rising or setting.
constexpr double kPoleMarginRad = 1e-12;

// The refusals of the position angle, whose declinations must avoid the poles.
constexpr std::string_view kPolarDeclination =
    "declinations must lie strictly between -90 and 90 degrees (no position angle at a pole)";
constexpr std::string_view kNoMagnification = "the magnification f_obj / f_eye is too small to compute";
constexpr std::string_view kNeverCrossesHorizon =
    "the star does not rise and set at this latitude (it is circumpolar or never rises)";

PyResult<PyValue> fraction_of(const PyValue& x) { return py_fraction(std::span<const PyValue>(&x, 1)); }
PyResult<PyValue> fraction_of(int64_t n, int64_t d) {
  const PyValue parts[] = {lit(n), lit(d)};
  return py_fraction(parts);
}

PyResult<PyValue> sin_of(const PyValue& x) { return math_call("sin", x); }
PyResult<PyValue> cos_of(const PyValue& x) { return math_call("cos", x); }

// 2 pi, the int 2 times the float pi.
PyResult<PyValue> full_turn() { return py_mul(lit(2), lit(kPi)); }
// (-pi) / 2.
PyResult<PyValue> minus_right_angle() {
  ZU_TRY(PyValue minus_pi, py_neg(lit(kPi)));
  return py_truediv(minus_pi, lit(2));
}

// sin p sin q + (cos p cos q) cos angle: the cosine of the arc between two points at
// latitudes p and q whose longitudes differ by angle.
PyResult<PyValue> arc_cosine_term(const PyValue& p, const PyValue& q, const PyValue& angle) {
  ZU_TRY(PyValue sin_p, sin_of(p));
  ZU_TRY(PyValue sin_q, sin_of(q));
  ZU_TRY(PyValue p1, py_mul(sin_p, sin_q));
  ZU_TRY(PyValue cos_p, cos_of(p));
  ZU_TRY(PyValue cos_q, cos_of(q));
  ZU_TRY(PyValue p2, py_mul(cos_p, cos_q));
  ZU_TRY(PyValue cos_angle, cos_of(angle));
  ZU_TRY(PyValue p3, py_mul(p2, cos_angle));
  return py_add(p1, p3);
}

// cos p sin q - (sin p cos q) cos angle: the northward component, seen from the point at
// latitude p, of the direction to the point at latitude q.
PyResult<PyValue> north_term(const PyValue& p, const PyValue& q, const PyValue& angle) {
  ZU_TRY(PyValue cos_p, cos_of(p));
  ZU_TRY(PyValue sin_q, sin_of(q));
  ZU_TRY(PyValue q1, py_mul(cos_p, sin_q));
  ZU_TRY(PyValue sin_p, sin_of(p));
  ZU_TRY(PyValue cos_q, cos_of(q));
  ZU_TRY(PyValue q2, py_mul(sin_p, cos_q));
  ZU_TRY(PyValue cos_angle, cos_of(angle));
  ZU_TRY(PyValue q3, py_mul(q2, cos_angle));
  return py_sub(q1, q3);
}

// A direction in degrees from north through east, with 359.9999999999 and above read as 0.
PyResult<PyValue> wrapped_to_north(PyValue degrees) {
  ZU_TRY(PyValue bound, py_sub(lit(360), lit(kNorthWrapDeg)));
  ZU_TRY(bool wraps, py_le(bound, degrees));
  if (wraps) return lit(0.0);
  return degrees;
}

// Refuses a declination outside [-pi/2, pi/2], or outside (-pi/2, pi/2) when strict; the bounds
// are formed afresh for each declination, dec1 first.
PyStatus check_declinations(const PyValue& dec1, const PyValue& dec2, bool strict, std::string_view message) {
  for (const PyValue* dec : {&dec1, &dec2}) {
    ZU_TRY(PyValue lo, minus_right_angle());
    ZU_TRY(PyValue hi, right_angle());
    ZU_TRY(bool inside, strict ? strictly_between(lo, *dec, hi) : within(lo, *dec, hi));
    if (!inside) return value_error(std::string(message));
  }
  return {};
}

// jd within the Gregorian era, both ends included.
PyResult<bool> in_gregorian_era(const PyValue& jd) {
  return within(lit(kFirstGregorianJD), jd, lit(kLastGregorianJD));
}

// The floor of an exact Fraction, an int.
PyResult<PyValue> fraction_floor(const PyValue& x) {
  ZU_TRY(PyValue numerator, py_numerator(x));
  ZU_TRY(PyValue denominator, py_denominator(x));
  return py_floordiv(numerator, denominator);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Julian date and calendar date (Meeus, in exact integer and rational arithmetic)

// year, month, day, hour, minute (ints), second (a number) -> JD, MJD = JD - 2400000.5 [days].
// Refuses dates before 1582-10-15 or after 9999, and months, days and times of day out of range.
PyResult<PyValue> julian_date(PyValue year, PyValue month, PyValue day, PyValue hour, PyValue minute,
                              PyValue second) {
  ZU_TRY(PyValue y, py_int(year));
  ZU_TRY(PyValue m, py_int(month));
  ZU_TRY(PyValue d, py_int(day));
  ZU_TRY(PyValue h, py_int(hour));
  ZU_TRY(PyValue min, py_int(minute));
  ZU_TRY(PyValue jd, julian_date_exact(y, m, d, h, min, second));
  ZU_TRY(PyValue JD, py_float(jd));
  ZU_TRY(PyValue mjd_epoch, fraction_of(4800001, 2));
  ZU_TRY(PyValue mjd, py_sub(jd, mjd_epoch));
  ZU_TRY(PyValue MJD, py_float(mjd));
  return outputs_dict({{"JD", JD}, {"MJD", MJD}});
}

// jd [days] -> year, month, day (ints) and hours, the time of day. Refuses jd outside the
// Gregorian era 2299160.5 to 5373484.5.
PyResult<PyValue> calendar_date_from_julian_date(PyValue jd) {
  ZU_TRY(bool in_era, in_gregorian_era(jd));
  if (!in_era) return value_error("the Julian date must lie in the Gregorian era (JD 2299160.5 to 5373484.5)");
  // Days start at midnight, half a Julian day after the Julian day's noon.
  ZU_TRY(PyValue J, fraction_of(jd));
  ZU_TRY(PyValue half, fraction_of(1, 2));
  ZU_TRY(PyValue x, py_add(J, half));
  ZU_TRY(PyValue Z, fraction_floor(x));
  ZU_TRY(PyValue F, py_sub(x, Z));

  // Meeus' decimal factors scaled to integer ratios: alpha = floor((Z - 1867216.25) / 36524.25),
  // C = floor((B - 122.1) / 365.25), D = floor(365.25 C), E = floor((B - D) / 30.6001).
  ZU_TRY(PyValue Z100, py_mul(Z, lit(100)));
  ZU_TRY(PyValue alpha_num, py_sub(Z100, lit(186721625)));
  ZU_TRY(PyValue alpha, py_floordiv(alpha_num, lit(3652425)));
  ZU_TRY(PyValue Z1, py_add(Z, lit(1)));
  ZU_TRY(PyValue Z1_alpha, py_add(Z1, alpha));
  ZU_TRY(PyValue alpha4, py_floordiv(alpha, lit(4)));
  ZU_TRY(PyValue A, py_sub(Z1_alpha, alpha4));
  ZU_TRY(PyValue B, py_add(A, lit(1524)));
  ZU_TRY(PyValue B100, py_mul(B, lit(100)));
  ZU_TRY(PyValue C_num, py_sub(B100, lit(12210)));
  ZU_TRY(PyValue C, py_floordiv(C_num, lit(36525)));
  ZU_TRY(PyValue C1461, py_mul(lit(1461), C));
  ZU_TRY(PyValue D, py_floordiv(C1461, lit(4)));
  ZU_TRY(PyValue B_D, py_sub(B, D));
  ZU_TRY(PyValue E_num, py_mul(B_D, lit(10000)));
  ZU_TRY(PyValue E, py_floordiv(E_num, lit(306001)));
  ZU_TRY(PyValue B_D_again, py_sub(B, D));
  ZU_TRY(PyValue E_scaled, py_mul(lit(306001), E));
  ZU_TRY(PyValue month_days, py_floordiv(E_scaled, lit(10000)));
  ZU_TRY(PyValue day, py_sub(B_D_again, month_days));
  ZU_TRY(bool before_14, py_lt(E, lit(14)));
  ZU_TRY(PyValue month, before_14 ? py_sub(E, lit(1)) : py_sub(E, lit(13)));
  ZU_TRY(bool after_february, py_lt(lit(2), month));
  ZU_TRY(PyValue year, after_february ? py_sub(C, lit(4716)) : py_sub(C, lit(4715)));

  ZU_TRY(PyValue day_hours, py_mul(lit(24), F));
  ZU_TRY(PyValue hours, py_float(day_hours));
  return outputs_dict({{"year", year}, {"month", month}, {"day", day}, {"hours", hours}});
}

// ---------------------------------------------------------------------------------------------
// Sidereal time

namespace {

// GMST at 0h UT1 in seconds: 24110.54841 + 8640184.812866 T + 0.093104 T^2 - 6.2e-6 T^3,
// T in Julian centuries from J2000.0; each coefficient enters at the exact value of its double.
constexpr double kGmstC0 = 24110.54841;
constexpr double kGmstC1 = 8640184.812866;
constexpr double kGmstC2 = 0.093104;
constexpr double kGmstC3 = 6.2e-6;  // entered negated
constexpr int64_t kJ2000 = 2451545;
constexpr int64_t kDaysPerCentury = 36525;

// The exact GMST polynomial plus the seconds s since the Julian day's noon, in seconds.
PyResult<PyValue> gmst_seconds(const PyValue& T, const PyValue& s) {
  // The constant counts from midnight and s from noon: half a day comes off the constant.
  ZU_TRY(PyValue c0_exact, fraction_of(lit(kGmstC0)));
  ZU_TRY(PyValue c0, py_sub(c0_exact, lit(kSecondsPerDay / 2)));
  ZU_TRY(PyValue c1, fraction_of(lit(kGmstC1)));
  ZU_TRY(PyValue c2, fraction_of(lit(kGmstC2)));
  ZU_TRY(PyValue minus_c3, py_neg(lit(kGmstC3)));
  ZU_TRY(PyValue c3, fraction_of(minus_c3));
  ZU_TRY(PyValue t3, py_mul(c3, T));
  ZU_TRY(PyValue h2, py_add(t3, c2));
  ZU_TRY(PyValue t2, py_mul(h2, T));
  ZU_TRY(PyValue h1, py_add(t2, c1));
  ZU_TRY(PyValue t1, py_mul(h1, T));
  ZU_TRY(PyValue G0, py_add(c0, t1));
  return py_add(G0, s);
}

}  // namespace

// jd [days, UT1], lon [rad, east positive] -> gmst_h, lmst_h [hours]. Refuses jd outside
// 2299160.5 to 5373484.5, then lon outside [-pi, 2 pi].
PyResult<PyValue> sidereal_time(PyValue jd, PyValue lon) {
  ZU_TRY(bool in_era, in_gregorian_era(jd));
  if (!in_era) return value_error("the Julian date must lie between 2299160.5 and 5373484.5");
  ZU_TRY(PyValue lon_lo, py_neg(lit(kPi)));
  ZU_TRY(PyValue lon_hi, full_turn());
  ZU_TRY(bool lon_ok, within(lon_lo, lon, lon_hi));
  if (!lon_ok) return value_error("the longitude must lie between -180 and 360 degrees (east positive)");

  ZU_TRY(PyValue J, fraction_of(jd));
  ZU_TRY(PyValue since_j2000, py_sub(J, lit(kJ2000)));
  ZU_TRY(PyValue T, py_truediv(since_j2000, lit(kDaysPerCentury)));
  ZU_TRY(PyValue whole_days, fraction_floor(J));
  ZU_TRY(PyValue f, py_sub(J, whole_days));
  ZU_TRY(PyValue s, py_mul(lit(kSecondsPerDay), f));
  ZU_TRY(PyValue G, gmst_seconds(T, s));

  ZU_TRY(PyValue G_day, py_mod(G, lit(kSecondsPerDay)));
  ZU_TRY(PyValue G_seconds, py_float(G_day));
  ZU_TRY(PyValue gmst_h, py_truediv(G_seconds, lit(3600)));
  ZU_TRY(PyValue lon_deg, py_truediv(lon, const_degree()));
  ZU_TRY(PyValue lon_h, py_truediv(lon_deg, lit(15)));
  ZU_TRY(PyValue local, py_add(gmst_h, lon_h));
  ZU_TRY(PyValue lmst_h, py_mod(local, lit(24)));
  return outputs_dict({{"gmst_h", gmst_h}, {"lmst_h", lmst_h}});
}

// ---------------------------------------------------------------------------------------------
// Horizon coordinates

// H (west positive), dec, lat [rad] -> alt_deg (geometric), az_deg (from north through east).
// Refuses dec, then lat, outside [-90, 90] degrees, and positions at the zenith or nadir.
PyResult<PyValue> altaz_from_hadec(PyValue H, PyValue dec, PyValue lat) {
  ZU_CHECK(check_dec_lat(dec, lat));
  ZU_TRY(PyValue sin_alt, arc_cosine_term(lat, dec, H));
  ZU_TRY(PyValue below_one, py_min_max(lit(1.0), sin_alt, false));
  ZU_TRY(PyValue minus_one, py_neg(lit(1.0)));
  ZU_TRY(PyValue clamped, py_min_max(minus_one, below_one, true));
  ZU_TRY(PyValue alt, math_call("asin", clamped));

  ZU_TRY(PyValue cos_dec, cos_of(dec));
  ZU_TRY(PyValue minus_cos_dec, py_neg(cos_dec));
  ZU_TRY(PyValue sin_H, sin_of(H));
  ZU_TRY(PyValue y, py_mul(minus_cos_dec, sin_H));
  ZU_TRY(PyValue x, north_term(lat, dec, H));
  ZU_TRY(PyValue A, math_atan2(y, x));
  ZU_TRY(PyValue turn, full_turn());
  ZU_TRY(PyValue az, py_mod(A, turn));

  ZU_TRY(PyValue alt_size, py_abs(alt));
  ZU_TRY(PyValue zenith, right_angle());
  ZU_TRY(PyValue from_pole, py_sub(alt_size, zenith));
  ZU_TRY(PyValue pole_distance, py_abs(from_pole));
  ZU_TRY(bool at_pole, py_lt(pole_distance, lit(kZenithRad)));
  if (at_pole) return value_error("at the zenith or nadir the azimuth is undefined");

  ZU_TRY(PyValue az_deg, py_truediv(az, const_degree()));
  ZU_TRY(PyValue alt_deg, py_truediv(alt, const_degree()));
  ZU_TRY(PyValue alt_deg_size, py_abs(alt_deg));
  ZU_TRY(bool on_horizon, py_lt(alt_deg_size, lit(kHorizonDeg)));
  if (on_horizon) alt_deg = lit(0.0);
  ZU_TRY(az_deg, wrapped_to_north(std::move(az_deg)));
  return outputs_dict({{"alt_deg", alt_deg}, {"az_deg", az_deg}});
}

// ---------------------------------------------------------------------------------------------
// Angular separation and position angle

// ra1, dec1, ra2, dec2 [rad] -> sep_deg, sep_arcsec, by Vincenty's formula. Refuses a
// declination outside [-90, 90] degrees.
PyResult<PyValue> angular_separation(PyValue ra1, PyValue dec1, PyValue ra2, PyValue dec2) {
  ZU_CHECK(check_declinations(dec1, dec2, false, "declinations must lie between -90 and 90 degrees"));
  ZU_TRY(PyValue dra, py_sub(ra2, ra1));
  ZU_TRY(PyValue cos_dec2, cos_of(dec2));
  ZU_TRY(PyValue sin_dra, sin_of(dra));
  ZU_TRY(PyValue a, py_mul(cos_dec2, sin_dra));
  ZU_TRY(PyValue b, north_term(dec1, dec2, dra));
  ZU_TRY(PyValue h, math_hypot(a, b));
  ZU_TRY(PyValue d, arc_cosine_term(dec1, dec2, dra));
  ZU_TRY(PyValue sep, math_atan2(h, d));
  ZU_TRY(PyValue sep_deg, py_truediv(sep, const_degree()));
  ZU_TRY(PyValue sep_arcsec, py_truediv(sep, const_arcsecond()));
  return outputs_dict({{"sep_deg", sep_deg}, {"sep_arcsec", sep_arcsec}});
}

// ra1, dec1, ra2, dec2 [rad] -> pa_deg, the direction from the first position to the second
// (0 north, 90 east). Refuses a declination at or beyond a pole, and coincident or antipodal
// positions.
PyResult<PyValue> position_angle(PyValue ra1, PyValue dec1, PyValue ra2, PyValue dec2) {
  ZU_CHECK(check_declinations(dec1, dec2, true, kPolarDeclination));
  ZU_TRY(PyValue dra, py_sub(ra2, ra1));
  ZU_TRY(PyValue sin_dra, sin_of(dra));
  ZU_TRY(PyValue cos_dec2, cos_of(dec2));
  ZU_TRY(PyValue y, py_mul(sin_dra, cos_dec2));
  ZU_TRY(PyValue x, north_term(dec1, dec2, dra));
  // h is the sine of the separation: near zero for the same or the opposite position.
  ZU_TRY(PyValue h, math_hypot(x, y));
  ZU_TRY(bool coincident, py_lt(h, lit(kCoincidentSine)));
  if (coincident) return value_error("the two positions coincide (or are antipodal): no position angle");
  ZU_TRY(PyValue angle, math_atan2(y, x));
  ZU_TRY(PyValue turn, full_turn());
  ZU_TRY(PyValue pa, py_mod(angle, turn));
  ZU_TRY(PyValue pa_deg, py_truediv(pa, const_degree()));
  ZU_TRY(pa_deg, wrapped_to_north(std::move(pa_deg)));
  return outputs_dict({{"pa_deg", pa_deg}});
}

// ---------------------------------------------------------------------------------------------
// Rising, setting and culmination (geometric horizon)

// dec, lat [rad] -> H_set_h [hours], time_up_sidereal_h [sidereal hours], az_rise_deg,
// az_set_deg. Refuses dec, then lat, outside [-90, 90] degrees, latitudes within 1e-12 rad of a
// pole, and stars that never cross the horizon.
PyResult<PyValue> rise_set_hour_angle(PyValue dec, PyValue lat) {
  ZU_CHECK(check_dec_lat(dec, lat));
  ZU_TRY(PyValue tan_lat, math_call("tan", lat));
  ZU_TRY(PyValue minus_tan_lat, py_neg(tan_lat));
  ZU_TRY(PyValue tan_dec, math_call("tan", dec));
  ZU_TRY(PyValue c, py_mul(minus_tan_lat, tan_dec));

  ZU_TRY(PyValue lat_size, py_abs(lat));
  ZU_TRY(PyValue pole, right_angle());
  ZU_TRY(PyValue pole_bound, py_sub(pole, lit(kPoleMarginRad)));
  ZU_TRY(bool near_pole, py_le(pole_bound, lat_size));
  if (near_pole) return value_error(std::string(kNeverCrossesHorizon));
  ZU_TRY(PyValue minus_one, py_neg(lit(1)));
  ZU_TRY(bool crosses, strictly_between(minus_one, c, lit(1)));
  if (!crosses) return value_error(std::string(kNeverCrossesHorizon));

  ZU_TRY(PyValue H0, math_call("acos", c));
  // Rounding can put sin(dec) / cos(lat) a hair outside [-1, 1]; the clamp keeps acos defined.
  ZU_TRY(PyValue lower, py_neg(lit(1.0)));
  PyValue upper = lit(1.0);
  ZU_TRY(PyValue sin_dec, sin_of(dec));
  ZU_TRY(PyValue cos_lat, cos_of(lat));
  ZU_TRY(PyValue q, py_truediv(sin_dec, cos_lat));
  ZU_TRY(PyValue u, py_min_max(upper, q, false));
  ZU_TRY(PyValue v, py_min_max(lower, u, true));
  ZU_TRY(PyValue A, math_call("acos", v));

  ZU_TRY(PyValue H0_turns, py_truediv(H0, lit(kPi)));
  ZU_TRY(PyValue H_set_h, py_mul(H0_turns, lit(12)));
  ZU_TRY(PyValue arc, py_mul(lit(2), H0));
  ZU_TRY(PyValue arc_turns, py_truediv(arc, lit(kPi)));
  ZU_TRY(PyValue time_up, py_mul(arc_turns, lit(12)));
  ZU_TRY(PyValue az_rise, py_truediv(A, const_degree()));
  ZU_TRY(PyValue A_deg, py_truediv(A, const_degree()));
  ZU_TRY(PyValue az_set, py_sub(lit(360), A_deg));
  return outputs_dict(
      {{"H_set_h", H_set_h}, {"time_up_sidereal_h", time_up}, {"az_rise_deg", az_rise}, {"az_set_deg", az_set}});
}

// dec, lat [rad] -> alt_upper_deg, alt_lower_deg [degrees], circumpolar, never_rises. Refuses
// dec, then lat, outside [-90, 90] degrees.
PyResult<PyValue> culmination_altitude(PyValue dec, PyValue lat) {
  ZU_CHECK(check_dec_lat(dec, lat));
  ZU_TRY(PyValue d, py_truediv(dec, const_degree()));
  ZU_TRY(PyValue l, py_truediv(lat, const_degree()));
  ZU_TRY(PyValue from_zenith, py_sub(l, d));
  ZU_TRY(PyValue zenith_distance, py_abs(from_zenith));
  ZU_TRY(PyValue upper, py_sub(lit(90), zenith_distance));
  ZU_TRY(PyValue sum, py_add(l, d));
  ZU_TRY(PyValue sum_size, py_abs(sum));
  ZU_TRY(PyValue lower, py_sub(sum_size, lit(90)));
  ZU_TRY(bool circumpolar, py_lt(lit(0), lower));
  ZU_TRY(bool never_rises, py_lt(upper, lit(0)));
  return outputs_dict({{"alt_upper_deg", upper},
                       {"alt_lower_deg", lower},
                       {"circumpolar", PyValue::boolean(circumpolar)},
                       {"never_rises", PyValue::boolean(never_rises)}});
}

// ---------------------------------------------------------------------------------------------
// Airmass and extinction (plane-parallel atmosphere)

// zen [rad], k [mag per airmass] or None, m [mag] or None -> X, alt_deg, and with k the
// extinction k X, with k and m also m0 = m - k X. Refuses zen outside [0, 85] degrees, k < 0,
// and m without k.
PyResult<PyValue> airmass_extinction(PyValue zen, PyValue k, PyValue m) {
  ZU_TRY(bool not_below, py_le(lit(0), zen));
  bool zen_ok = false;
  if (not_below) {
    ZU_TRY(PyValue bound, py_mul(lit(85), const_degree()));
    ZU_TRY(zen_ok, py_le(zen, bound));
  }
  if (!zen_ok)
    return value_error(
        "the zenith angle must lie between 0 and 85 degrees (the plane-parallel model fails near the horizon)");
  ZU_TRY(PyValue cos_zen, cos_of(zen));
  ZU_TRY(PyValue X, py_truediv(lit(1), cos_zen));
  ZU_TRY(PyValue zen_deg, py_truediv(zen, const_degree()));
  ZU_TRY(PyValue alt_deg, py_sub(lit(90), zen_deg));
  std::vector<std::pair<PyValue, PyValue>> entries;
  entries.emplace_back(make_str_value("X"), X);
  entries.emplace_back(make_str_value("alt_deg"), alt_deg);
  PyValue outputs = make_dict_value(std::move(entries));

  const PyValue none = PyValue::none();
  if (!py_is(k, none)) {
    ZU_TRY(bool negative, py_lt(k, lit(0)));
    if (negative) return value_error("the extinction coefficient must not be negative");
    ZU_TRY(PyValue extinction, py_mul(k, X));
    ZU_CHECK(py_setitem(outputs, make_str_value("extinction"), extinction));
    if (!py_is(m, none)) {
      ZU_TRY(PyValue extinction_again, py_mul(k, X));
      ZU_TRY(PyValue m0, py_sub(m, extinction_again));
      ZU_CHECK(py_setitem(outputs, make_str_value("m0"), m0));
    }
  } else if (!py_is(m, none)) {
    return value_error("an extinction-corrected magnitude needs the extinction coefficient k");
  }
  return finish_outputs(outputs);
}

// ---------------------------------------------------------------------------------------------
// Telescope optics

// f_obj, f_eye, D [m], afov [rad] or None -> M, exit_pupil [m], exit_pupil_mm, and with afov
// tfov_deg. Refuses focal lengths or aperture not positive, a magnification that underflows to
// zero, and afov outside (0, pi).
PyResult<PyValue> telescope_magnification(PyValue f_obj, PyValue f_eye, PyValue D, PyValue afov) {
  ZU_CHECK(require_positive("the focal lengths and the aperture", {f_obj, f_eye, D}));
  ZU_TRY(PyValue M, py_truediv(f_obj, f_eye));
  // Focal lengths hundreds of orders of magnitude apart leave no magnification to divide by.
  if (py_eq(M, lit(0))) return value_error(std::string(kNoMagnification));
  ZU_TRY(PyValue exit_pupil, py_truediv(D, M));
  ZU_TRY(PyValue pupil_again, py_truediv(D, M));
  ZU_TRY(PyValue exit_pupil_mm, py_mul(pupil_again, lit(1000.0)));
  std::vector<std::pair<PyValue, PyValue>> entries;
  entries.emplace_back(make_str_value("M"), M);
  entries.emplace_back(make_str_value("exit_pupil"), exit_pupil);
  entries.emplace_back(make_str_value("exit_pupil_mm"), exit_pupil_mm);
  PyValue outputs = make_dict_value(std::move(entries));

  if (!py_is(afov, PyValue::none())) {
    ZU_TRY(bool afov_ok, strictly_between(lit(0), afov, lit(kPi)));
    if (!afov_ok) return value_error("the apparent field of view must lie between 0 and 180 degrees");
    ZU_TRY(PyValue true_field, py_truediv(afov, M));
    ZU_TRY(PyValue tfov_deg, py_truediv(true_field, const_degree()));
    ZU_CHECK(py_setitem(outputs, make_str_value("tfov_deg"), tfov_deg));
  }
  return finish_outputs(outputs);
}

// D1, D2 [m] -> area_ratio = (D1 / D2)^2, mag_gain = 2.5 log10(area_ratio). Refuses either
// aperture not positive.
PyResult<PyValue> light_gathering_power(PyValue D1, PyValue D2) {
  ZU_CHECK(require_positive("the two apertures", {D1, D2}));
  ZU_TRY(PyValue ratio, py_truediv(D1, D2));
  ZU_TRY(PyValue area_ratio, py_pow(ratio, lit(2)));
  ZU_TRY(PyValue log, math_call("log10", area_ratio));
  ZU_TRY(PyValue mag_gain, py_mul(lit(2.5), log));
  return outputs_dict({{"area_ratio", area_ratio}, {"mag_gain", mag_gain}});
}

// lam, D [m] -> theta [rad], theta_arcsec: sin theta = j11 lam / (pi D), j11 the first positive
// zero of J1. Refuses lam or D not positive, and j11 lam / (pi D) >= 0.5.
PyResult<PyValue> rayleigh_resolution(PyValue lam, PyValue D) {
  ZU_CHECK(require_positive("the wavelength and the aperture", {lam, D}));
  PyValue j11 = const_bessel_j1_zero();
  ZU_TRY(PyValue spread, py_mul(j11, lam));
  ZU_TRY(PyValue pi_D, py_mul(lit(kPi), D));
  ZU_TRY(PyValue s, py_truediv(spread, pi_D));
  ZU_TRY(bool too_wide, py_le(lit(0.5), s));
  if (too_wide)
    return value_error("the wavelength must be much smaller than the aperture (J11 lambda / (pi D) < 0.5)");
  ZU_TRY(PyValue theta, math_call("asin", s));
  ZU_TRY(PyValue theta_arcsec, py_truediv(theta, const_arcsecond()));
  return outputs_dict({{"theta", theta}, {"theta_arcsec", theta_arcsec}});
}

// ---------------------------------------------------------------------------------------------
// Angular and linear size: tan(theta / 2) = D / (2 d), exact for a diameter seen face-on

namespace {

// 2 atan(w / (2 f)): the angle that a width w centred on the axis subtends at distance f.
PyResult<PyValue> subtended_angle(const PyValue& w, const PyValue& f) {
  ZU_TRY(PyValue h, py_mul(lit(2), f));
  ZU_TRY(PyValue r, py_truediv(w, h));
  ZU_TRY(PyValue a, math_call("atan", r));
  return py_mul(lit(2), a);
}

}  // namespace

// D, d [m] -> theta [rad], theta_arcsec, theta_deg. Refuses D or d not positive.
PyResult<PyValue> angular_size(PyValue D, PyValue d) {
  ZU_CHECK(require_positive("the size and the distance", {D, d}));
  ZU_TRY(PyValue theta, subtended_angle(D, d));
  ZU_TRY(PyValue theta_arcsec, py_truediv(theta, const_arcsecond()));
  ZU_TRY(PyValue theta_deg, py_truediv(theta, const_degree()));
  return outputs_dict({{"theta", theta}, {"theta_arcsec", theta_arcsec}, {"theta_deg", theta_deg}});
}

// theta [rad], d [m] -> D [m], D_km, D_au. Refuses theta or d not positive, then theta >= pi.
PyResult<PyValue> linear_size_from_angle(PyValue theta, PyValue d) {
  ZU_CHECK(require_positive("the angle and the distance", {theta, d}));
  ZU_TRY(bool too_wide, py_le(lit(kPi), theta));
  if (too_wide) return value_error("the angular size must be smaller than 180 degrees");
  ZU_TRY(PyValue h, py_mul(lit(2), d));
  ZU_TRY(PyValue half, py_truediv(theta, lit(2)));
  ZU_TRY(PyValue t, math_call("tan", half));
  ZU_TRY(PyValue D, py_mul(h, t));
  ZU_TRY(PyValue D_km, py_truediv(D, lit(1000.0)));
  ZU_TRY(PyValue D_au, py_truediv(D, const_astronomical_unit()));
  return outputs_dict({{"D", D}, {"D_km", D_km}, {"D_au", D_au}});
}

// ---------------------------------------------------------------------------------------------
// Camera pixel scale

// f, p [m], N (pixels across) or None -> pixel_scale_arcsec, and with N fov_deg, fov_arcmin of
// the whole width N p. Refuses f or p not positive, then N < 1.
PyResult<PyValue> camera_pixel_scale(PyValue f, PyValue p, PyValue N) {
  ZU_CHECK(require_positive("the focal length and the pixel size", {f, p}));
  ZU_TRY(PyValue pixel_angle, subtended_angle(p, f));
  ZU_TRY(PyValue pixel_scale_arcsec, py_truediv(pixel_angle, const_arcsecond()));
  std::vector<std::pair<PyValue, PyValue>> entries;
  entries.emplace_back(make_str_value("pixel_scale_arcsec"), pixel_scale_arcsec);
  PyValue outputs = make_dict_value(std::move(entries));
  if (py_is(N, PyValue::none())) return finish_outputs(outputs);

  ZU_TRY(bool no_pixels, py_lt(N, lit(1)));
  if (no_pixels) return value_error("the number of pixels must be at least 1");
  // The field is the angle of the whole width, not N times the angle of one pixel.
  ZU_TRY(PyValue width, py_mul(N, p));
  ZU_TRY(PyValue field, subtended_angle(width, f));
  ZU_TRY(PyValue fov_deg, py_truediv(field, const_degree()));
  PyValue fov_key = make_str_value("fov_deg");
  ZU_CHECK(py_setitem(outputs, fov_key, fov_deg));
  ZU_TRY(PyValue fov_deg_kept, py_getitem(outputs, fov_key));
  ZU_TRY(PyValue fov_arcmin, py_mul(fov_deg_kept, lit(60)));
  ZU_CHECK(py_setitem(outputs, make_str_value("fov_arcmin"), fov_arcmin));
  return finish_outputs(outputs);
}

// ---------------------------------------------------------------------------------------------

std::span<const ProcRow> positional_rows() {
  static constexpr ProcRow rows[] = {
      procedure_row<&airmass_extinction>("airmass_extinction",
                                         {req("zen"), opt("k", Default::None), opt("m", Default::None)}),
      procedure_row<&altaz_from_hadec>("altaz_from_hadec", {req("H"), req("dec"), req("lat")}),
      procedure_row<&angular_separation>("angular_separation", {req("ra1"), req("dec1"), req("ra2"), req("dec2")}),
      procedure_row<&angular_size>("angular_size", {req("D"), req("d")}),
      procedure_row<&calendar_date_from_julian_date>("calendar_date_from_julian_date", {req("jd")}),
      procedure_row<&camera_pixel_scale>("camera_pixel_scale", {req("f"), req("p"), opt("N", Default::None)}),
      procedure_row<&culmination_altitude>("culmination_altitude", {req("dec"), req("lat")}),
      procedure_row<&julian_date>("julian_date",
                                  {req("year"), req("month"), req("day"), opt("hour", Default::Int0),
                                   opt("minute", Default::Int0), opt("second", Default::Float0)}),
      procedure_row<&light_gathering_power>("light_gathering_power", {req("D1"), req("D2")}),
      procedure_row<&linear_size_from_angle>("linear_size_from_angle", {req("theta"), req("d")}),
      procedure_row<&position_angle>("position_angle", {req("ra1"), req("dec1"), req("ra2"), req("dec2")}),
      procedure_row<&rayleigh_resolution>("rayleigh_resolution", {req("lam"), req("D")}),
      procedure_row<&rise_set_hour_angle>("rise_set_hour_angle", {req("dec"), req("lat")}),
      procedure_row<&sidereal_time>("sidereal_time", {req("jd"), opt("lon", Default::Float0)}),
      procedure_row<&telescope_magnification>("telescope_magnification",
                                              {req("f_obj"), req("f_eye"), req("D"), opt("afov", Default::None)}),
  };
  return rows;
}

}  // namespace astronomy
