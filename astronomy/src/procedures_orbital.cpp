// The 15 orbital procedures: two-body orbits and manoeuvres, exoplanets, planets, compact objects
// and lensing. Inputs arrive as floats in SI units, angles in radians; each step is one operation
// of the value runtime, in the order written, with the gravitational parameter mu = G M.
#include <optional>
#include <span>
#include <string_view>

#include "procedure_frame.h"
#include "runtime/py_arith.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

constexpr std::string_view kEllipticalOnly = "the eccentricity must satisfy 0 <= e < 0.99 (an elliptical orbit)";
constexpr std::string_view kPlanetTooLarge = "the planet must be smaller than the star";
// Largest eccentricity (excluded) that the Kepler solver and the wobble formula accept.
constexpr double kMaxEccentricity = 0.99;
// Eccentricities and impact parameters below this are reported as exactly 0.
constexpr double kNegligible = 1e-12;
// Closest two true anomalies may lie, in radians, and still count as two points.
constexpr double kDistinctAnomalies = 1e-12;
// Relative difference at or below which two orbit radii count as equal.
constexpr double kSameRadius = 1e-09;
constexpr int kSecondsPerHour = 3600;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kPartsPerMillion = 1000000.0;

PyResult<PyValue> one_third() { return py_truediv(lit(1), lit(3)); }
PyResult<PyValue> two_thirds() { return py_truediv(lit(2), lit(3)); }

PyResult<PyValue> gravitational_parameter(const PyValue& M) { return py_mul(const_gravitational_constant(), M); }

// lo <= x < hi, the upper comparison only when the lower one holds.
PyResult<bool> from_below(const PyValue& lo, const PyValue& x, const PyValue& hi) {
  ZU_TRY(bool above, py_le(lo, x));
  if (!above) return false;
  return py_lt(x, hi);
}

// lo < x <= hi, chained the same way.
PyResult<bool> up_to(const PyValue& lo, const PyValue& x, const PyValue& hi) {
  ZU_TRY(bool above, py_lt(lo, x));
  if (!above) return false;
  return py_le(x, hi);
}

PyResult<bool> elliptical(const PyValue& e) { return from_below(lit(0), e, lit(kMaxEccentricity)); }

// An angle in radians as degrees.
PyResult<PyValue> in_degrees(const PyValue& angle) { return py_truediv(angle, const_degree()); }

// sqrt(mu / r): the speed on a circular orbit of radius r.
PyResult<PyValue> circular_speed(const PyValue& mu, const PyValue& r) {
  ZU_TRY(PyValue q, py_truediv(mu, r));
  return math_call("sqrt", q);
}

// sqrt(mu / a^3): the mean motion of an orbit of semi-major axis a.
PyResult<PyValue> mean_motion(const PyValue& mu, const PyValue& a) {
  ZU_TRY(PyValue a3, py_pow(a, lit(3)));
  ZU_TRY(PyValue q, py_truediv(mu, a3));
  return math_call("sqrt", q);
}

// factor * sqrt(a^3 / mu): the period for factor 2 pi, half of it for factor pi.
PyResult<PyValue> period_share(const PyValue& factor, const PyValue& a, const PyValue& mu) {
  ZU_TRY(PyValue a3, py_pow(a, lit(3)));
  ZU_TRY(PyValue q, py_truediv(a3, mu));
  ZU_TRY(PyValue root, math_call("sqrt", q));
  return py_mul(factor, root);
}

// sqrt(2 mu there / (here (here + there))): the speed at distance here on the ellipse whose
// apsides lie at here and there (energy and angular momentum).
PyResult<PyValue> apsis_speed(const PyValue& mu, const PyValue& here, const PyValue& there) {
  ZU_TRY(PyValue two_mu, py_mul(lit(2), mu));
  ZU_TRY(PyValue numerator, py_mul(two_mu, there));
  ZU_TRY(PyValue span, py_add(here, there));
  ZU_TRY(PyValue denominator, py_mul(here, span));
  ZU_TRY(PyValue q, py_truediv(numerator, denominator));
  return math_call("sqrt", q);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Orbit state and Kepler's equation

// M [kg], r [m], v [m/s], gamma [rad] (flight-path angle, default 0) -> a [m], e, rp [m],
// ra [m], P [s], energy [J/kg]. Refuses M, r, v not positive, |gamma| >= 90 degrees and speeds
// at or above the escape speed.
PyResult<PyValue> orbit_from_state(PyValue M, PyValue r, PyValue v, PyValue gamma) {
  ZU_CHECK(require_positive("the central mass, the distance and the speed", {M, r, v}));
  ZU_TRY(PyValue tilt, py_abs(gamma));
  ZU_TRY(PyValue limit, right_angle());
  ZU_TRY(bool below_vertical, py_lt(tilt, limit));
  if (!below_vertical) return value_error("the flight-path angle must lie strictly between -90 and 90 degrees");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  // s = v^2 / (mu / r): twice the kinetic energy over the magnitude of the potential energy.
  ZU_TRY(PyValue rv, py_mul(r, v));
  ZU_TRY(PyValue rvv, py_mul(rv, v));
  ZU_TRY(PyValue s, py_truediv(rvv, mu));
  ZU_TRY(bool unbound, py_le(lit(2), s));
  if (unbound) return value_error("the orbit is not bound (the speed is at or above the escape speed)");
  ZU_TRY(PyValue cg, math_call("cos", gamma));
  ZU_TRY(PyValue sg, math_call("sin", gamma));
  ZU_TRY(PyValue two_less_s, py_sub(lit(2), s));
  ZU_TRY(PyValue a, py_truediv(r, two_less_s));
  ZU_TRY(PyValue s_cg, py_mul(s, cg));
  ZU_TRY(PyValue s_cg2, py_mul(s_cg, cg));
  ZU_TRY(PyValue x, py_sub(s_cg2, lit(1)));
  ZU_TRY(PyValue s_cg_again, py_mul(s, cg));
  ZU_TRY(PyValue y, py_mul(s_cg_again, sg));
  ZU_TRY(PyValue e, math_hypot(x, y));
  ZU_TRY(bool circular, py_lt(e, lit(kNegligible)));
  if (circular) e = lit(0.0);
  ZU_TRY(PyValue one_less_e, py_sub(lit(1), e));
  ZU_TRY(PyValue rp, py_mul(a, one_less_e));
  ZU_TRY(PyValue one_plus_e, py_add(lit(1), e));
  ZU_TRY(PyValue ra, py_mul(a, one_plus_e));
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue P, period_share(turn, a, mu));
  ZU_TRY(PyValue vv, py_mul(v, v));
  ZU_TRY(PyValue kinetic, py_truediv(vv, lit(2)));
  ZU_TRY(PyValue potential, py_truediv(mu, r));
  ZU_TRY(PyValue energy, py_sub(kinetic, potential));
  return outputs_dict({{"a", a}, {"e", e}, {"rp", rp}, {"ra", ra}, {"P", P}, {"energy", energy}});
}

// M [kg], a [m], e, t [s] since periapsis -> mean_anomaly, E, nu [degrees], r [m], v [m/s],
// P [s]. The mean anomaly is reduced to one turn, so t and t + P give the same position.
// Refuses M, a not positive, e outside [0, 0.99) and t < 0.
PyResult<PyValue> kepler_position_at_time(PyValue M, PyValue a, PyValue e, PyValue t) {
  ZU_CHECK(require_positive("the central mass and the semi-major axis", {M, a}));
  ZU_TRY(bool ellipse, elliptical(e));
  if (!ellipse) return value_error(std::string(kEllipticalOnly));
  ZU_TRY(bool before_periapsis, py_lt(t, lit(0)));
  if (before_periapsis) return value_error("the time since periapsis must not be negative");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  ZU_TRY(PyValue n, mean_motion(mu, a));
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue P, py_truediv(turn, n));
  ZU_TRY(PyValue swept, py_mul(n, t));
  ZU_TRY(PyValue turn_again, two_pi());
  ZU_TRY(PyValue Mm, math_fmod(swept, turn_again));
  ZU_TRY(PyValue E, solve_kepler(Mm, e));
  // True anomaly from the two-argument arctangent, wrapped into one turn.
  ZU_TRY(PyValue e2, py_mul(e, e));
  ZU_TRY(PyValue one_less_e2, py_sub(lit(1), e2));
  ZU_TRY(PyValue w, math_call("sqrt", one_less_e2));
  ZU_TRY(PyValue sin_E, math_call("sin", E));
  ZU_TRY(PyValue y, py_mul(w, sin_E));
  ZU_TRY(PyValue cos_E, math_call("cos", E));
  ZU_TRY(PyValue x, py_sub(cos_E, e));
  ZU_TRY(PyValue angle, math_atan2(y, x));
  ZU_TRY(PyValue turn_for_nu, two_pi());
  ZU_TRY(PyValue nu, py_mod(angle, turn_for_nu));
  ZU_TRY(PyValue cos_E_again, math_call("cos", E));
  ZU_TRY(PyValue e_cos_E, py_mul(e, cos_E_again));
  ZU_TRY(PyValue one_less, py_sub(lit(1), e_cos_E));
  ZU_TRY(PyValue r, py_mul(a, one_less));
  ZU_TRY(PyValue mean_deg, in_degrees(Mm));
  ZU_TRY(PyValue E_deg, in_degrees(E));
  ZU_TRY(PyValue nu_deg, in_degrees(nu));
  // Vis-viva.
  ZU_TRY(PyValue two_over_r, py_truediv(lit(2), r));
  ZU_TRY(PyValue one_over_a, py_truediv(lit(1), a));
  ZU_TRY(PyValue energy_term, py_sub(two_over_r, one_over_a));
  ZU_TRY(PyValue vv, py_mul(mu, energy_term));
  ZU_TRY(PyValue v, math_call("sqrt", vv));
  return outputs_dict({{"mean_anomaly", mean_deg}, {"E", E_deg}, {"nu", nu_deg}, {"r", r}, {"v", v}, {"P", P}});
}

// M [kg], a [m], e, nu1, nu2 [rad] -> dt [s], dt_days, P [s]: the flight forward along the
// ellipse from nu1 to nu2, at most one period. Refuses M, a not positive, e outside [0, 0.99)
// and anomalies that agree to 1e-12 rad modulo a whole turn.
PyResult<PyValue> time_of_flight(PyValue M, PyValue a, PyValue e, PyValue nu1, PyValue nu2) {
  ZU_CHECK(require_positive("the central mass and the semi-major axis", {M, a}));
  ZU_TRY(bool ellipse, elliptical(e));
  if (!ellipse) return value_error(std::string(kEllipticalOnly));
  ZU_TRY(PyValue turn1, two_pi());
  ZU_TRY(PyValue theta1, py_mod(nu1, turn1));
  ZU_TRY(PyValue turn2, two_pi());
  ZU_TRY(PyValue theta2, py_mod(nu2, turn2));
  ZU_TRY(PyValue gap, py_sub(theta1, theta2));
  ZU_TRY(PyValue gap_size, py_abs(gap));
  ZU_TRY(bool same_point, py_lt(gap_size, lit(kDistinctAnomalies)));
  if (same_point) return value_error("the two true anomalies must differ");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  ZU_TRY(PyValue n, mean_motion(mu, a));
  PyValue mean_anomaly = mean_anomaly_function(e);
  ZU_TRY(PyValue M2, py_call(mean_anomaly, std::span<const PyValue>(&theta2, 1)));
  ZU_TRY(PyValue M1, py_call(mean_anomaly, std::span<const PyValue>(&theta1, 1)));
  ZU_TRY(PyValue dM, py_sub(M2, M1));
  // Forward only: a flight that passes periapsis, or a negative difference, gains one turn.
  ZU_TRY(bool through_periapsis, py_lt(theta2, theta1));
  bool add_turn = through_periapsis;
  if (!through_periapsis) {
    ZU_TRY(add_turn, py_lt(dM, lit(0)));
  }
  if (add_turn) {
    ZU_TRY(PyValue turn, two_pi());
    ZU_TRY(dM, py_iadd(dM, turn));
  }
  ZU_TRY(PyValue dt, py_truediv(dM, n));
  ZU_TRY(PyValue dt_again, py_truediv(dM, n));
  ZU_TRY(PyValue dt_days, py_truediv(dt_again, lit(kSecondsPerDay)));
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue P, py_truediv(turn, n));
  return outputs_dict({{"dt", dt}, {"dt_days", dt_days}, {"P", P}});
}

// ---------------------------------------------------------------------------------------------
// Manoeuvres and apsides

// rp, ra [m], M [kg] -> vp, va [m/s], a [m], e, P [s]. Refuses rp, ra, M not positive and
// ra < rp (rp = ra is a circular orbit).
PyResult<PyValue> apsis_speeds(PyValue rp, PyValue ra, PyValue M) {
  ZU_CHECK(require_positive("the periapsis and apoapsis distances and the central mass", {rp, ra, M}));
  ZU_TRY(bool inverted, py_lt(ra, rp));
  if (inverted) return value_error("the periapsis distance must not exceed the apoapsis distance");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  ZU_TRY(PyValue axis, py_add(rp, ra));
  ZU_TRY(PyValue a, py_truediv(axis, lit(2)));
  ZU_TRY(PyValue spread, py_sub(ra, rp));
  ZU_TRY(PyValue axis_again, py_add(ra, rp));
  ZU_TRY(PyValue e, py_truediv(spread, axis_again));
  ZU_TRY(PyValue vp, apsis_speed(mu, rp, ra));
  ZU_TRY(PyValue va, apsis_speed(mu, ra, rp));
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue P, period_share(turn, a, mu));
  return outputs_dict({{"vp", vp}, {"va", va}, {"a", a}, {"e", e}, {"P", P}});
}

// r1, r2 [m], M [kg] -> dv1, dv2, dv [m/s], t_transfer [s], t_days, a_transfer [m]; outwards
// and inwards alike, the burns as magnitudes. Refuses r1, r2, M not positive and radii within
// one part in 1e9 of each other.
PyResult<PyValue> hohmann_transfer(PyValue r1, PyValue r2, PyValue M) {
  ZU_CHECK(require_positive("the two orbit radii and the central mass", {r1, r2, M}));
  ZU_TRY(PyValue gap, py_sub(r1, r2));
  ZU_TRY(PyValue gap_size, py_abs(gap));
  ZU_TRY(PyValue larger, py_min_max(r1, r2, true));
  ZU_TRY(PyValue tolerance, py_mul(lit(kSameRadius), larger));
  ZU_TRY(bool same_orbit, py_le(gap_size, tolerance));
  if (same_orbit) return value_error("the two orbits must have different radii");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  ZU_TRY(PyValue vc1, circular_speed(mu, r1));
  ZU_TRY(PyValue vc2, circular_speed(mu, r2));
  ZU_TRY(PyValue vp, apsis_speed(mu, r1, r2));
  ZU_TRY(PyValue va, apsis_speed(mu, r2, r1));
  ZU_TRY(PyValue span, py_add(r1, r2));
  ZU_TRY(PyValue a_transfer, py_truediv(span, lit(2)));
  ZU_TRY(PyValue t_transfer, period_share(lit(kPi), a_transfer, mu));
  ZU_TRY(PyValue departure, py_sub(vp, vc1));
  ZU_TRY(PyValue dv1, py_abs(departure));
  ZU_TRY(PyValue arrival, py_sub(vc2, va));
  ZU_TRY(PyValue dv2, py_abs(arrival));
  ZU_TRY(PyValue dv, py_add(dv1, dv2));
  ZU_TRY(PyValue t_days, py_truediv(t_transfer, lit(kSecondsPerDay)));
  return outputs_dict({{"dv1", dv1},
                       {"dv2", dv2},
                       {"dv", dv},
                       {"t_transfer", t_transfer},
                       {"t_days", t_days},
                       {"a_transfer", a_transfer}});
}

// M [kg], r [m], v_inf [m/s] (default 0: just escape) -> dv, v_circ, v_depart [m/s]. Refuses
// M, r not positive and v_inf < 0.
PyResult<PyValue> escape_delta_v(PyValue M, PyValue r, PyValue v_inf) {
  ZU_CHECK(require_positive("the central mass and the orbit radius", {M, r}));
  ZU_TRY(bool negative, py_lt(v_inf, lit(0)));
  if (negative) return value_error("the hyperbolic excess speed must not be negative");
  ZU_TRY(PyValue mu, gravitational_parameter(M));
  ZU_TRY(PyValue v_circ, circular_speed(mu, r));
  ZU_TRY(PyValue excess2, py_mul(v_inf, v_inf));
  ZU_TRY(PyValue two_mu, py_mul(lit(2), mu));
  ZU_TRY(PyValue escape2, py_truediv(two_mu, r));
  ZU_TRY(PyValue depart2, py_add(excess2, escape2));
  ZU_TRY(PyValue v_depart, math_call("sqrt", depart2));
  ZU_TRY(PyValue dv, py_sub(v_depart, v_circ));
  return outputs_dict({{"dv", dv}, {"v_circ", v_circ}, {"v_depart", v_depart}});
}

// v1, v2 [m/s], di [rad] between the velocities -> dv [m/s], by the law of cosines written as
// (v1 - v2)^2 + 4 v1 v2 sin^2(di/2), which keeps small angles accurate. Refuses v1, v2 not
// positive and di outside [0, pi].
PyResult<PyValue> plane_change_delta_v(PyValue v1, PyValue v2, PyValue di) {
  ZU_CHECK(require_positive("the two speeds", {v1, v2}));
  ZU_TRY(bool in_range, within(lit(0), di, lit(kPi)));
  if (!in_range) return value_error("the angle between the velocities must lie between 0 and 180 degrees");
  ZU_TRY(PyValue speed_change, py_sub(v1, v2));
  ZU_TRY(PyValue along, py_pow(speed_change, lit(2)));
  ZU_TRY(PyValue four_v1, py_mul(lit(4), v1));
  ZU_TRY(PyValue product, py_mul(four_v1, v2));
  ZU_TRY(PyValue half, py_truediv(di, lit(2)));
  ZU_TRY(PyValue sin_half, math_call("sin", half));
  ZU_TRY(PyValue sin2, py_pow(sin_half, lit(2)));
  ZU_TRY(PyValue across, py_mul(product, sin2));
  ZU_TRY(PyValue dv2, py_add(along, across));
  ZU_TRY(PyValue dv, math_call("sqrt", dv2));
  return outputs_dict({{"dv", dv}});
}

// ---------------------------------------------------------------------------------------------
// Exoplanets

// M_star, m_p [kg], P [s], e (default 0), i [rad] (default 90 degrees) -> K [m/s], a [m], a_au.
// Refuses M_star, m_p, P not positive, e outside [0, 0.99) and i outside (0, 180] degrees.
PyResult<PyValue> radial_velocity_semi_amplitude(PyValue M_star, PyValue m_p, PyValue P, PyValue e, PyValue i) {
  ZU_CHECK(require_positive("the masses and the period", {M_star, m_p, P}));
  ZU_TRY(bool ellipse, elliptical(e));
  if (!ellipse) return value_error("the eccentricity must satisfy 0 <= e < 0.99");
  ZU_TRY(bool inclined, up_to(lit(0), i, lit(kPi)));
  if (!inclined) return value_error("the inclination must lie between 0 (excluded) and 180 degrees");
  ZU_TRY(PyValue Mt, py_add(M_star, m_p));
  // K = (2 pi G / P)^(1/3) m_p sin i / (Mt^(2/3) sqrt(1 - e^2))
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue turn_G, py_mul(turn, const_gravitational_constant()));
  ZU_TRY(PyValue rate, py_truediv(turn_G, P));
  ZU_TRY(PyValue third, one_third());
  ZU_TRY(PyValue rate_root, py_pow(rate, third));
  ZU_TRY(PyValue scaled, py_mul(rate_root, m_p));
  ZU_TRY(PyValue sin_i, math_call("sin", i));
  ZU_TRY(PyValue numerator, py_mul(scaled, sin_i));
  ZU_TRY(PyValue thirds, two_thirds());
  ZU_TRY(PyValue mass_term, py_pow(Mt, thirds));
  ZU_TRY(PyValue e2, py_mul(e, e));
  ZU_TRY(PyValue one_less_e2, py_sub(lit(1), e2));
  ZU_TRY(PyValue shape, math_call("sqrt", one_less_e2));
  ZU_TRY(PyValue denominator, py_mul(mass_term, shape));
  ZU_TRY(PyValue K, py_truediv(numerator, denominator));
  // Kepler's third law for the relative orbit.
  ZU_TRY(PyValue G_Mt, py_mul(const_gravitational_constant(), Mt));
  ZU_TRY(PyValue G_Mt_P, py_mul(G_Mt, P));
  ZU_TRY(PyValue G_Mt_P2, py_mul(G_Mt_P, P));
  ZU_TRY(PyValue pi2, py_pow(lit(kPi), lit(2)));
  ZU_TRY(PyValue four_pi2, py_mul(lit(4), pi2));
  ZU_TRY(PyValue a3, py_truediv(G_Mt_P2, four_pi2));
  ZU_TRY(PyValue third_again, one_third());
  ZU_TRY(PyValue a, py_pow(a3, third_again));
  ZU_TRY(PyValue a_au, py_truediv(a, const_astronomical_unit()));
  return outputs_dict({{"K", K}, {"a", a}, {"a_au", a_au}});
}

// Rp, Rs [m], b (impact parameter in stellar radii, default 0) -> depth, depth_ppm, k = Rp/Rs,
// grazing: the covered share of a uniformly bright stellar disk. Refuses Rp, Rs not positive,
// Rp >= Rs and b outside [0, 1 + k).
PyResult<PyValue> transit_depth(PyValue Rp, PyValue Rs, PyValue b) {
  ZU_CHECK(require_positive("the two radii", {Rp, Rs}));
  ZU_TRY(PyValue k, py_truediv(Rp, Rs));
  ZU_TRY(bool too_large, py_le(lit(1), k));
  if (too_large) return value_error(std::string(kPlanetTooLarge));
  ZU_TRY(bool nonnegative, py_le(lit(0), b));
  bool transits = false;
  if (nonnegative) {
    ZU_TRY(PyValue reach, py_add(lit(1), k));
    ZU_TRY(transits, py_lt(b, reach));
  }
  if (!transits) return value_error("no transit: the impact parameter must satisfy 0 <= b < 1 + Rp/Rs");
  ZU_TRY(PyValue area, disk_overlap_area(k, b));
  ZU_TRY(PyValue depth, py_truediv(area, lit(kPi)));
  ZU_TRY(PyValue depth_ppm, py_mul(depth, lit(kPartsPerMillion)));
  ZU_TRY(PyValue inner, py_sub(lit(1), k));
  ZU_TRY(bool grazing, py_lt(inner, b));
  return outputs_dict({{"depth", depth}, {"depth_ppm", depth_ppm}, {"k", k}, {"grazing", PyValue::boolean(grazing)}});
}

namespace {

// (P / pi) asin(sqrt(reach^2 - (b Rs)^2) / (a sin i)): the time a circular orbit takes to cross
// the chord where the planet's centre lies within reach of the star's centre; reach Rs + Rp gives
// the first to fourth contact, Rs - Rp the second to third.
PyResult<PyValue> chord_crossing_time(const PyValue& P, const PyValue& a, const PyValue& Rs, const PyValue& Rp,
                                      const PyValue& i, const PyValue& b, bool full_phase) {
  ZU_TRY(PyValue share, py_truediv(P, lit(kPi)));
  ZU_TRY(PyValue reach, full_phase ? py_sub(Rs, Rp) : py_add(Rs, Rp));
  ZU_TRY(PyValue reach2, py_pow(reach, lit(2)));
  ZU_TRY(PyValue offset, py_mul(b, Rs));
  ZU_TRY(PyValue offset2, py_pow(offset, lit(2)));
  ZU_TRY(PyValue half_chord2, py_sub(reach2, offset2));
  ZU_TRY(PyValue half_chord, math_call("sqrt", half_chord2));
  ZU_TRY(PyValue sin_i, math_call("sin", i));
  ZU_TRY(PyValue projected, py_mul(a, sin_i));
  ZU_TRY(PyValue q, py_truediv(half_chord, projected));
  ZU_TRY(PyValue arc, math_call("asin", q));
  return py_mul(share, arc);
}

}  // namespace

// P [s], a [m] (circular orbit), Rs, Rp [m], i [rad] -> T14 [s], T23 [s] (only when the planet
// passes wholly inside the stellar disk), T14_h, b = a cos i / Rs. Refuses P, a, Rs, Rp not
// positive, Rp >= Rs, a <= Rs + Rp, i outside (0, 90] degrees and orbits that miss the star.
PyResult<PyValue> transit_duration(PyValue P, PyValue a, PyValue Rs, PyValue Rp, PyValue i) {
  ZU_CHECK(require_positive("the period, the orbit radius and the two radii", {P, a, Rs, Rp}));
  ZU_TRY(bool too_large, py_le(Rs, Rp));
  if (too_large) return value_error(std::string(kPlanetTooLarge));
  ZU_TRY(PyValue contact, py_add(Rs, Rp));
  ZU_TRY(bool too_close, py_le(a, contact));
  if (too_close) return value_error("the orbit radius must exceed the sum of the two radii");
  ZU_TRY(bool positive_i, py_lt(lit(0), i));
  bool inclined = false;
  if (positive_i) {
    ZU_TRY(PyValue limit, right_angle());
    ZU_TRY(inclined, py_le(i, limit));
  }
  if (!inclined) return value_error("the inclination must lie between 0 (excluded) and 90 degrees");
  ZU_TRY(PyValue cos_i, math_call("cos", i));
  ZU_TRY(PyValue a_cos_i, py_mul(a, cos_i));
  ZU_TRY(PyValue b, py_truediv(a_cos_i, Rs));
  // cos(pi / 2) is 6.1e-17, not 0: an edge-on orbit reads as a central transit.
  ZU_TRY(bool central, py_lt(b, lit(kNegligible)));
  if (central) b = lit(0.0);
  ZU_TRY(PyValue k, py_truediv(Rp, Rs));
  ZU_TRY(PyValue reach, py_add(lit(1), k));
  ZU_TRY(bool misses, py_le(reach, b));
  if (misses) return value_error("the planet does not transit (impact parameter b >= 1 + Rp/Rs)");
  ZU_TRY(PyValue T14, chord_crossing_time(P, a, Rs, Rp, i, b, false));
  // A grazing transit, b >= 1 - k, has no second and third contact.
  ZU_TRY(PyValue inner, py_sub(lit(1), k));
  ZU_TRY(bool has_full_phase, py_lt(b, inner));
  std::optional<PyValue> T23;
  if (has_full_phase) {
    ZU_TRY(T23, chord_crossing_time(P, a, Rs, Rp, i, b, true));
  }
  ZU_TRY(PyValue T14_h, py_truediv(T14, lit(kSecondsPerHour)));
  if (!T23) return outputs_dict({{"T14", T14}, {"T14_h", T14_h}, {"b", b}});
  return outputs_dict({{"T14", T14}, {"T23", *T23}, {"T14_h", T14_h}, {"b", b}});
}

// T_star [K], R_star [m], a [m], A (Bond albedo, default 0) -> T_eq [K], S [W/m^2], with full
// heat redistribution. Refuses T_star, R_star, a not positive, A outside [0, 1) and a <= R_star.
PyResult<PyValue> planet_equilibrium_temperature(PyValue T_star, PyValue R_star, PyValue a, PyValue A) {
  ZU_CHECK(
      require_positive("the stellar temperature, the stellar radius and the orbital distance", {T_star, R_star, a}));
  ZU_TRY(bool albedo_ok, from_below(lit(0), A, lit(1)));
  if (!albedo_ok) return value_error("the Bond albedo A must satisfy 0 <= A < 1");
  ZU_TRY(bool inside_star, py_le(a, R_star));
  if (inside_star) return value_error("the orbital distance must exceed the stellar radius");
  ZU_TRY(PyValue two_a, py_mul(lit(2), a));
  ZU_TRY(PyValue dilution, py_truediv(R_star, two_a));
  ZU_TRY(PyValue root, math_call("sqrt", dilution));
  ZU_TRY(PyValue bare, py_mul(T_star, root));
  ZU_TRY(PyValue absorbed, py_sub(lit(1), A));
  ZU_TRY(PyValue albedo_factor, py_pow(absorbed, lit(0.25)));
  ZU_TRY(PyValue T_eq, py_mul(bare, albedo_factor));
  ZU_TRY(PyValue T4, py_pow(T_star, lit(4)));
  ZU_TRY(PyValue surface_flux, py_mul(const_stefan_boltzmann(), T4));
  ZU_TRY(PyValue ratio, py_truediv(R_star, a));
  ZU_TRY(PyValue ratio2, py_pow(ratio, lit(2)));
  ZU_TRY(PyValue S, py_mul(surface_flux, ratio2));
  return outputs_dict({{"T_eq", T_eq}, {"S", S}});
}

// ---------------------------------------------------------------------------------------------
// Gravitation, binary stars and lensing

// M [kg] -> rs [m] = 2 G M / c^2, rs_km, M_Msun. Refuses M not positive.
PyResult<PyValue> schwarzschild_radius(PyValue M) {
  ZU_CHECK(require_positive("the mass", {M}));
  ZU_TRY(PyValue two_G, py_mul(lit(2), const_gravitational_constant()));
  ZU_TRY(PyValue two_G_M, py_mul(two_G, M));
  ZU_TRY(PyValue c2, py_pow(const_speed_of_light(), lit(2)));
  ZU_TRY(PyValue rs, py_truediv(two_G_M, c2));
  ZU_TRY(PyValue rs_km, py_truediv(rs, lit(kMetresPerKilometre)));
  ZU_TRY(PyValue M_Msun, py_truediv(M, const_solar_mass()));
  return outputs_dict({{"rs", rs}, {"rs_km", rs_km}, {"M_Msun", M_Msun}});
}

// M [kg], D_l, D_s [m] (lens and source) -> theta_E [rad], theta_E_arcsec, R_E [m], R_E_au, for
// a point-mass lens at non-cosmological distances. Refuses M, D_l, D_s not positive and
// D_s <= D_l.
PyResult<PyValue> einstein_radius(PyValue M, PyValue D_l, PyValue D_s) {
  ZU_CHECK(require_positive("the mass and the two distances", {M, D_l, D_s}));
  ZU_TRY(bool in_front, py_le(D_s, D_l));
  if (in_front) return value_error("the source must lie behind the lens (D_s > D_l)");
  ZU_TRY(PyValue four_G, py_mul(lit(4), const_gravitational_constant()));
  ZU_TRY(PyValue four_G_M, py_mul(four_G, M));
  ZU_TRY(PyValue c2, py_pow(const_speed_of_light(), lit(2)));
  ZU_TRY(PyValue k, py_truediv(four_G_M, c2));
  ZU_TRY(PyValue D_ls, py_sub(D_s, D_l));
  ZU_TRY(PyValue numerator, py_mul(k, D_ls));
  ZU_TRY(PyValue denominator, py_mul(D_l, D_s));
  ZU_TRY(PyValue theta2, py_truediv(numerator, denominator));
  ZU_TRY(PyValue theta_E, math_call("sqrt", theta2));
  ZU_TRY(PyValue theta_E_arcsec, py_truediv(theta_E, const_arcsecond()));
  ZU_TRY(PyValue R_E, py_mul(theta_E, D_l));
  ZU_TRY(PyValue R_E_again, py_mul(theta_E, D_l));
  ZU_TRY(PyValue R_E_au, py_truediv(R_E_again, const_astronomical_unit()));
  return outputs_dict({{"theta_E", theta_E}, {"theta_E_arcsec", theta_E_arcsec}, {"R_E", R_E}, {"R_E_au", R_E_au}});
}

// P [s], a1, a2 [m] (each star's semi-major axis about the centre of mass) -> M_total [kg],
// M_total_Msun, M1_Msun, M2_Msun, a_au, by Kepler's third law and M1 a1 = M2 a2. Refuses P, a1,
// a2 not positive.
PyResult<PyValue> binary_star_masses(PyValue P, PyValue a1, PyValue a2) {
  ZU_CHECK(require_positive("the period and the two semi-major axes", {P, a1, a2}));
  ZU_TRY(PyValue a, py_add(a1, a2));
  ZU_TRY(PyValue pi2, py_pow(lit(kPi), lit(2)));
  ZU_TRY(PyValue four_pi2, py_mul(lit(4), pi2));
  ZU_TRY(PyValue a3, py_pow(a, lit(3)));
  ZU_TRY(PyValue numerator, py_mul(four_pi2, a3));
  ZU_TRY(PyValue G_P, py_mul(const_gravitational_constant(), P));
  ZU_TRY(PyValue G_P2, py_mul(G_P, P));
  ZU_TRY(PyValue M, py_truediv(numerator, G_P2));
  ZU_TRY(PyValue M_total_Msun, py_truediv(M, const_solar_mass()));
  ZU_TRY(PyValue M_a2, py_mul(M, a2));
  ZU_TRY(PyValue M1, py_truediv(M_a2, a));
  ZU_TRY(PyValue M1_Msun, py_truediv(M1, const_solar_mass()));
  ZU_TRY(PyValue M_a1, py_mul(M, a1));
  ZU_TRY(PyValue M2, py_truediv(M_a1, a));
  ZU_TRY(PyValue M2_Msun, py_truediv(M2, const_solar_mass()));
  ZU_TRY(PyValue a_au, py_truediv(a, const_astronomical_unit()));
  return outputs_dict(
      {{"M_total", M}, {"M_total_Msun", M_total_Msun}, {"M1_Msun", M1_Msun}, {"M2_Msun", M2_Msun}, {"a_au", a_au}});
}

// T [K], mu [kg/mol], g [m/s^2] -> H [m] = R T / (mu g), H_km, for an isothermal ideal gas.
// Refuses T, mu, g not positive.
PyResult<PyValue> atmospheric_scale_height(PyValue T, PyValue mu, PyValue g) {
  ZU_CHECK(require_positive("the temperature, the molar mass and the gravity", {T, mu, g}));
  ZU_TRY(PyValue RT, py_mul(const_gas_constant(), T));
  ZU_TRY(PyValue weight, py_mul(mu, g));
  ZU_TRY(PyValue H, py_truediv(RT, weight));
  ZU_TRY(PyValue H_km, py_truediv(H, lit(kMetresPerKilometre)));
  return outputs_dict({{"H", H}, {"H_km", H_km}});
}

// ---------------------------------------------------------------------------------------------

std::span<const ProcRow> orbital_rows() {
  static constexpr ProcRow rows[] = {
      procedure_row<&apsis_speeds>("apsis_speeds", {req("rp"), req("ra"), req("M")}),
      procedure_row<&atmospheric_scale_height>("atmospheric_scale_height", {req("T"), req("mu"), req("g")}),
      procedure_row<&binary_star_masses>("binary_star_masses", {req("P"), req("a1"), req("a2")}),
      procedure_row<&einstein_radius>("einstein_radius", {req("M"), req("D_l"), req("D_s")}),
      procedure_row<&escape_delta_v>("escape_delta_v", {req("M"), req("r"), opt("v_inf", Default::Float0)}),
      procedure_row<&hohmann_transfer>("hohmann_transfer", {req("r1"), req("r2"), req("M")}),
      procedure_row<&kepler_position_at_time>("kepler_position_at_time", {req("M"), req("a"), req("e"), req("t")}),
      procedure_row<&orbit_from_state>("orbit_from_state",
                                       {req("M"), req("r"), req("v"), opt("gamma", Default::Float0)}),
      procedure_row<&plane_change_delta_v>("plane_change_delta_v", {req("v1"), req("v2"), req("di")}),
      procedure_row<&planet_equilibrium_temperature>(
          "planet_equilibrium_temperature", {req("T_star"), req("R_star"), req("a"), opt("A", Default::Float0)}),
      procedure_row<&radial_velocity_semi_amplitude>(
          "radial_velocity_semi_amplitude",
          {req("M_star"), req("m_p"), req("P"), opt("e", Default::Float0), opt("i", Default::RightAngle)}),
      procedure_row<&schwarzschild_radius>("schwarzschild_radius", {req("M")}),
      procedure_row<&time_of_flight>("time_of_flight", {req("M"), req("a"), req("e"), req("nu1"), req("nu2")}),
      procedure_row<&transit_depth>("transit_depth", {req("Rp"), req("Rs"), opt("b", Default::Float0)}),
      procedure_row<&transit_duration>("transit_duration", {req("P"), req("a"), req("Rs"), req("Rp"), req("i")}),
  };
  return rows;
}

}  // namespace astronomy
