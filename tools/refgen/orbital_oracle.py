#!/usr/bin/python3
"""Oracle table of the 15 orbital procedures, computed once with CPython 3.11 and python3-mpmath.

Each procedure is written here a second time, independently of the C++ code, with plain Python
floats and ints in the documented order of operations: int literals stay ints (2 * pi is an int
times a float, 1 / 3 a true division), a square is a product or a power exactly where the
method says so, and the refusals come in their documented order with their exact messages.
Outputs are rounded to 12 significant digits as the model rounds them:
float(format(v, ".12g")) + 0.0.

The overlap of the stellar and planetary disks in a grazing transit is the one quantity that
the textbook double-precision formula gets wrong in its last digits near the limb, so here it
is the exact area of the two doubles, computed with mpmath at 60 digits and rounded to the
nearest double. A grazing transit whose depth lies within 1e-13 (relative) of a rounding
boundary of its 12th digit is skipped, so that an area a few units in the last place away
still gives the same 12 digits.

Inputs are random but valid, in SI units (angles in radians), with the optional inputs
sometimes left out so that the defaults are exercised, plus refused inputs at and beyond each
limit.

Writes astronomy/tests/data/orbital_oracle.tsv, one case a line:

    key <TAB> name=value;name=value... <TAB> expected

Values are written with repr (shortest round trip, True/False for a flag). expected is either
name=value;... in the order of the output dict, or "!" followed by the refusal message.

Run from the repository root: python3 tools/refgen/orbital_oracle.py
"""

import math
import os
import random

import mpmath

from astro_routines import mean_anomaly_from_true, solve_kepler
from oracle_common import (ARCSEC, ASTRONOMY_DATA, AU, C, DEG, G, MSUN, PI, SIGMA, Refused,
                           finish, log_uniform, require_positive, row, write_table)

OUT = os.path.join(ASTRONOMY_DATA, "orbital_oracle.tsv")

R_GAS = 8.31446261815324

mpmath.mp.dps = 60


class NearBoundary(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Shared routines


def overlap_area(k, z):
    """The area common to the unit disk and a disk of radius k at centre distance z, exactly."""
    if 1 + k <= z:
        return 0.0
    if z <= 1 - k:
        return (PI * k) * k
    k, z = mpmath.mpf(k), mpmath.mpf(z)
    c1 = (z * z + k * k - 1) / (2 * z * k)
    c0 = (z * z + 1 - k * k) / (2 * z)
    p = (-z + k + 1) * (z + k - 1) * (z - k + 1) * (z + k + 1)
    return float(k * k * mpmath.acos(c1) + mpmath.acos(c0) - mpmath.sqrt(p) / 2)


def robust_twelve(x):
    """Refuses a value whose 12-digit text would change under a relative shift of 1e-13."""
    if x == 0:
        return
    if format(x * (1 - 1e-13), ".12g") != format(x * (1 + 1e-13), ".12g"):
        raise NearBoundary()


# ---------------------------------------------------------------------------------------------
# Orbit state and Kepler's equation

ELLIPTICAL = "the eccentricity must satisfy 0 <= e < 0.99 (an elliptical orbit)"


def orbit_from_state(M, r, v, gamma=0.0):
    require_positive("the central mass, the distance and the speed", (M, r, v))
    if not abs(gamma) < PI / 2:
        raise Refused("the flight-path angle must lie strictly between -90 and 90 degrees")
    mu = G * M
    s = ((r * v) * v) / mu
    if 2 <= s:
        raise Refused("the orbit is not bound (the speed is at or above the escape speed)")
    cg = math.cos(gamma)
    sg = math.sin(gamma)
    a = r / (2 - s)
    e = math.hypot(((s * cg) * cg) - 1, (s * cg) * sg)
    if e < 1e-12:
        e = 0.0
    return finish([("a", a), ("e", e), ("rp", a * (1 - e)), ("ra", a * (1 + e)),
                   ("P", (2 * PI) * math.sqrt((a ** 3) / mu)),
                   ("energy", ((v * v) / 2) - (mu / r))])


def kepler_position_at_time(M, a, e, t):
    require_positive("the central mass and the semi-major axis", (M, a))
    if not (0 <= e < 0.99):
        raise Refused(ELLIPTICAL)
    if t < 0:
        raise Refused("the time since periapsis must not be negative")
    mu = G * M
    n = math.sqrt(mu / (a ** 3))
    P = (2 * PI) / n
    Mm = math.fmod(n * t, 2 * PI)
    E = solve_kepler(Mm, e)
    w = math.sqrt(1 - (e * e))
    nu = math.atan2(w * math.sin(E), math.cos(E) - e) % (2 * PI)
    r = a * (1 - (e * math.cos(E)))
    return finish([("mean_anomaly", Mm / DEG), ("E", E / DEG), ("nu", nu / DEG), ("r", r),
                   ("v", math.sqrt(mu * ((2 / r) - (1 / a)))), ("P", P)])


def time_of_flight(M, a, e, nu1, nu2):
    require_positive("the central mass and the semi-major axis", (M, a))
    if not (0 <= e < 0.99):
        raise Refused(ELLIPTICAL)
    theta1 = nu1 % (2 * PI)
    theta2 = nu2 % (2 * PI)
    if abs(theta1 - theta2) < 1e-12:
        raise Refused("the two true anomalies must differ")
    mu = G * M
    n = math.sqrt(mu / (a ** 3))
    M2 = mean_anomaly_from_true(e, theta2)
    M1 = mean_anomaly_from_true(e, theta1)
    dM = M2 - M1
    if theta2 < theta1:
        dM += 2 * PI
    elif dM < 0:
        dM += 2 * PI
    return finish([("dt", dM / n), ("dt_days", (dM / n) / 86400), ("P", (2 * PI) / n)])


# ---------------------------------------------------------------------------------------------
# Manoeuvres and apsides


def apsis_speeds(rp, ra, M):
    require_positive("the periapsis and apoapsis distances and the central mass", (rp, ra, M))
    if ra < rp:
        raise Refused("the periapsis distance must not exceed the apoapsis distance")
    mu = G * M
    a = (rp + ra) / 2
    e = (ra - rp) / (ra + rp)
    vp = math.sqrt(((2 * mu) * ra) / (rp * (rp + ra)))
    va = math.sqrt(((2 * mu) * rp) / (ra * (rp + ra)))
    P = (2 * PI) * math.sqrt(a ** 3 / mu)
    return finish([("vp", vp), ("va", va), ("a", a), ("e", e), ("P", P)])


def hohmann_transfer(r1, r2, M):
    require_positive("the two orbit radii and the central mass", (r1, r2, M))
    if abs(r1 - r2) <= 1e-09 * max(r1, r2):
        raise Refused("the two orbits must have different radii")
    mu = G * M
    vc1 = math.sqrt(mu / r1)
    vc2 = math.sqrt(mu / r2)
    vp = math.sqrt(((2 * mu) * r2) / (r1 * (r1 + r2)))
    va = math.sqrt(((2 * mu) * r1) / (r2 * (r1 + r2)))
    a_transfer = (r1 + r2) / 2
    t_transfer = PI * math.sqrt(a_transfer ** 3 / mu)
    dv1 = abs(vp - vc1)
    dv2 = abs(vc2 - va)
    return finish([("dv1", dv1), ("dv2", dv2), ("dv", dv1 + dv2), ("t_transfer", t_transfer),
                   ("t_days", t_transfer / 86400), ("a_transfer", a_transfer)])


def escape_delta_v(M, r, v_inf=0.0):
    require_positive("the central mass and the orbit radius", (M, r))
    if v_inf < 0:
        raise Refused("the hyperbolic excess speed must not be negative")
    mu = G * M
    v_circ = math.sqrt(mu / r)
    v_depart = math.sqrt(v_inf * v_inf + (2 * mu) / r)
    return finish([("dv", v_depart - v_circ), ("v_circ", v_circ), ("v_depart", v_depart)])


def plane_change_delta_v(v1, v2, di):
    require_positive("the two speeds", (v1, v2))
    if not (0 <= di <= PI):
        raise Refused("the angle between the velocities must lie between 0 and 180 degrees")
    dv = math.sqrt((v1 - v2) ** 2 + ((4 * v1) * v2) * math.sin(di / 2) ** 2)
    return finish([("dv", dv)])


# ---------------------------------------------------------------------------------------------
# Exoplanets


def radial_velocity_semi_amplitude(M_star, m_p, P, e=0.0, i=PI / 2):
    require_positive("the masses and the period", (M_star, m_p, P))
    if not (0 <= e < 0.99):
        raise Refused("the eccentricity must satisfy 0 <= e < 0.99")
    if not (0 < i <= 3.141592653589793):
        raise Refused("the inclination must lie between 0 (excluded) and 180 degrees")
    Mt = M_star + m_p
    K = ((((2 * PI) * G) / P) ** (1 / 3) * m_p * math.sin(i)) / ((Mt ** (2 / 3)) * math.sqrt(1 - e * e))
    a = ((((G * Mt) * P) * P) / (4 * (PI ** 2))) ** (1 / 3)
    return finish([("K", K), ("a", a), ("a_au", a / AU)])


def transit_depth(Rp, Rs, b=0.0):
    require_positive("the two radii", (Rp, Rs))
    k = Rp / Rs
    if 1 <= k:
        raise Refused("the planet must be smaller than the star")
    if not (0 <= b < 1 + k):
        raise Refused("no transit: the impact parameter must satisfy 0 <= b < 1 + Rp/Rs")
    depth = overlap_area(k, b) / PI
    if 1 - k < b:
        robust_twelve(depth)
        robust_twelve(depth * 1000000.0)
    return finish([("depth", depth), ("depth_ppm", depth * 1000000.0), ("k", k), ("grazing", (1 - k) < b)])


def transit_duration(P, a, Rs, Rp, i):
    require_positive("the period, the orbit radius and the two radii", (P, a, Rs, Rp))
    if Rs <= Rp:
        raise Refused("the planet must be smaller than the star")
    if a <= Rs + Rp:
        raise Refused("the orbit radius must exceed the sum of the two radii")
    if not (0 < i <= PI / 2):
        raise Refused("the inclination must lie between 0 (excluded) and 90 degrees")
    b = (a * math.cos(i)) / Rs
    if b < 1e-12:
        b = 0.0
    k = Rp / Rs
    if 1 + k <= b:
        raise Refused("the planet does not transit (impact parameter b >= 1 + Rp/Rs)")
    out = {"T14": (P / PI) * math.asin(math.sqrt(((Rs + Rp) ** 2) - ((b * Rs) ** 2)) / (a * math.sin(i)))}
    if b < 1 - k:
        out["T23"] = (P / PI) * math.asin(math.sqrt(((Rs - Rp) ** 2) - ((b * Rs) ** 2)) / (a * math.sin(i)))
    pairs = list(out.items()) + [("T14_h", out["T14"] / 3600), ("b", b)]
    return finish(pairs)


def planet_equilibrium_temperature(T_star, R_star, a, A=0.0):
    require_positive("the stellar temperature, the stellar radius and the orbital distance", (T_star, R_star, a))
    if not (0 <= A < 1):
        raise Refused("the Bond albedo A must satisfy 0 <= A < 1")
    if a <= R_star:
        raise Refused("the orbital distance must exceed the stellar radius")
    T_eq = (T_star * math.sqrt(R_star / (2 * a))) * ((1 - A) ** 0.25)
    S = (SIGMA * (T_star ** 4)) * ((R_star / a) ** 2)
    return finish([("T_eq", T_eq), ("S", S)])


# ---------------------------------------------------------------------------------------------
# Gravitation, binary stars and lensing


def schwarzschild_radius(M):
    require_positive("the mass", (M,))
    rs = ((2 * G) * M) / (C ** 2)
    return finish([("rs", rs), ("rs_km", rs / 1000.0), ("M_Msun", M / MSUN)])


def einstein_radius(M, D_l, D_s):
    require_positive("the mass and the two distances", (M, D_l, D_s))
    if D_s <= D_l:
        raise Refused("the source must lie behind the lens (D_s > D_l)")
    k = ((4 * G) * M) / (C ** 2)
    theta_E = math.sqrt((k * (D_s - D_l)) / (D_l * D_s))
    return finish([("theta_E", theta_E), ("theta_E_arcsec", theta_E / ARCSEC), ("R_E", theta_E * D_l),
                   ("R_E_au", (theta_E * D_l) / AU)])


def binary_star_masses(P, a1, a2):
    require_positive("the period and the two semi-major axes", (P, a1, a2))
    a = a1 + a2
    M = ((4 * (PI ** 2)) * (a ** 3)) / ((G * P) * P)
    return finish([("M_total", M), ("M_total_Msun", M / MSUN), ("M1_Msun", ((M * a2) / a) / MSUN),
                   ("M2_Msun", ((M * a1) / a) / MSUN), ("a_au", a / AU)])


def atmospheric_scale_height(T, mu, g):
    require_positive("the temperature, the molar mass and the gravity", (T, mu, g))
    H = (R_GAS * T) / (mu * g)
    return finish([("H", H), ("H_km", H / 1000.0)])


# ---------------------------------------------------------------------------------------------
# Cases


def maybe(r, value):
    """The value, or None (the input left out) one time in four."""
    return None if r.random() < 0.25 else value


def gen_orbit_from_state(r):
    M = log_uniform(r, 1e20, 1e31)
    dist = log_uniform(r, 1e5, 1e12)
    s = r.uniform(0.02, 1.98)
    v = math.sqrt(s * G * M / dist)
    return (M, dist, v, maybe(r, r.uniform(-1.5, 1.5)))


def gen_kepler(r):
    M = log_uniform(r, 1e20, 1e31)
    a = log_uniform(r, 1e5, 1e13)
    period = 2 * PI * math.sqrt(a ** 3 / (G * M))
    e = r.choice([0.0, r.uniform(0, 0.5), r.uniform(0.5, 0.989), r.uniform(0.79, 0.81)])
    return (M, a, e, r.uniform(0, 5) * period)


def gen_time_of_flight(r):
    return (log_uniform(r, 1e20, 1e31), log_uniform(r, 1e5, 1e13), r.uniform(0, 0.989),
            r.uniform(-7, 13), r.uniform(-7, 13))


def gen_apsis(r):
    rp = log_uniform(r, 1e5, 1e12)
    return (rp, rp * log_uniform(r, 1, 100), log_uniform(r, 1e20, 1e31))


def gen_hohmann(r):
    return (log_uniform(r, 1e5, 1e12), log_uniform(r, 1e5, 1e12), log_uniform(r, 1e20, 1e31))


def gen_escape(r):
    return (log_uniform(r, 1e20, 1e31), log_uniform(r, 1e5, 1e12), maybe(r, r.uniform(0, 3e4)))


def gen_plane_change(r):
    return (log_uniform(r, 1e2, 1e5), log_uniform(r, 1e2, 1e5), r.uniform(0, PI))


def gen_radial_velocity(r):
    return (log_uniform(r, 3e29, 3e31), log_uniform(r, 1e22, 1e29), log_uniform(r, 3e4, 3e9),
            maybe(r, r.uniform(0, 0.98)), maybe(r, r.uniform(0.01, PI)))


def gen_transit_depth(r):
    Rs = log_uniform(r, 1e8, 3e9)
    k = log_uniform(r, 1e-3, 0.95)
    b = r.choice([r.uniform(0, 1 - k), r.uniform(1 - k, 1 + k), r.uniform(0, 1 + k)])
    return (k * Rs, Rs, maybe(r, b))


def gen_transit_duration(r):
    Rs = log_uniform(r, 1e8, 3e9)
    k = log_uniform(r, 1e-3, 0.5)
    a = Rs * (1 + k) * log_uniform(r, 1.2, 300)
    b = r.uniform(0, 1 + k)
    i = math.acos(b * Rs / a)
    return (log_uniform(r, 3e4, 3e8), a, Rs, k * Rs, i)


def gen_equilibrium(r):
    R_star = log_uniform(r, 1e8, 1e11)
    return (r.uniform(2500, 40000), R_star, R_star * log_uniform(r, 1.5, 1e4), maybe(r, r.uniform(0, 0.99)))


CASES = {
    "orbit_from_state": (
        orbit_from_state, ("M", "r", "v", "gamma"), gen_orbit_from_state,
        [(5.972e24, 7e6, 2e4, None), (1.4982e10, 1.0, 2.0, None), (1.4982e10, 1.0, 1.0, PI / 2),
         (1.4982e10, 1.0, 1.0, -PI / 2), (0.0, 1.0, 1.0, PI), (1.4982e10, -1.0, 1.0, None),
         (1.4982e10, 1.0, 1.0, 1.5707963267948963)]),
    "kepler_position_at_time": (
        kepler_position_at_time, ("M", "a", "e", "t"), gen_kepler,
        [(1.988409870698051e30, AU, 1.2, 8640000.0), (1.4982e10, 1.0, 0.99, 1.0),
         (1.4982e10, 1.0, -0.1, 1.0), (1.4982e10, 1.0, 0.5, -1.0), (0.0, 1.0, 1.5, -1.0),
         (1.4982e10, 1.0, 0.0, 0.0), (1.4982e10, 1.0, 0.5, 0.0)]),
    "time_of_flight": (
        time_of_flight, ("M", "a", "e", "nu1", "nu2"), gen_time_of_flight,
        [(1.988409870698051e30, AU, 0.5, 30 * DEG, 30 * DEG), (1.4982e10, 1.0, 0.5, 0.0, 2 * PI),
         (1.4982e10, 1.0, 0.5, 1.0, 1.0 + 5e-13), (1.4982e10, 1.0, 0.99, 0.0, 1.0),
         (1.4982e10, 0.0, 0.5, 0.0, 1.0), (1.4982e10, 1.0, 0.5, PI, 0.0), (1.4982e10, 1.0, 0.5, -PI / 2, PI / 2)]),
    "apsis_speeds": (
        apsis_speeds, ("rp", "ra", "M"), gen_apsis,
        [(3 * AU, AU, 1.988409870698051e30), (2.0, 2.0, 1.4982e10), (2.0, 1.0, 0.0), (-1.0, 3.0, 1e20)]),
    "hohmann_transfer": (
        hohmann_transfer, ("r1", "r2", "M"), gen_hohmann,
        [(7e6, 7e6, 5.972e24), (1e9, 1e9 + 1, 5.972e24), (1e9 + 1, 1e9, 5.972e24), (1e9, 1e9 + 2, 5.972e24),
         (0.0, 7e6, 5.972e24), (4.2164e7, 6.678e6, 5.972167867791379e24)]),
    "escape_delta_v": (
        escape_delta_v, ("M", "r", "v_inf"), gen_escape,
        [(5.972e24, 6.678e6, -1000.0), (5.972e24, 6.678e6, 0.0), (5.972e24, 0.0, -1.0)]),
    "plane_change_delta_v": (
        plane_change_delta_v, ("v1", "v2", "di"), gen_plane_change,
        [(3000.0, 4000.0, 200 * DEG), (3000.0, 4000.0, -1e-9), (3000.0, 4000.0, PI), (3000.0, 4000.0, 0.0),
         (3000.0, 0.0, 1.0), (3000.0, 4000.0, 3.1415926535897936)]),
    "radial_velocity_semi_amplitude": (
        radial_velocity_semi_amplitude, ("M_star", "m_p", "P", "e", "i"), gen_radial_velocity,
        [(MSUN, 1.8981245973360505e27, 374273000.0, 1.5, None), (MSUN, 1.9e27, 3.7e8, 0.99, None),
         (MSUN, 1.9e27, 3.7e8, -0.01, None), (MSUN, 1.9e27, 3.7e8, None, 0.0),
         (MSUN, 1.9e27, 3.7e8, None, 3.141592653589793), (MSUN, 1.9e27, 3.7e8, None, 3.1415926535897936),
         (MSUN, 0.0, 3.7e8, 2.0, 0.0)]),
    "transit_depth": (
        transit_depth, ("Rp", "Rs", "b"), gen_transit_depth,
        [(71492000.0, 695700000.0, 2.0), (695700000.0, 695700000.0, None), (1.0, 2.0, 1.5),
         (1.0, 2.0, -0.1), (1.0, 2.0, 0.5), (1.0, 4.0, 0.75), (1.0, 4.0, 0.7500000000000001),
         (2.0, 1.0, 5.0), (0.0, 1.0, None)]),
    "transit_duration": (
        transit_duration, ("P", "a", "Rs", "Rp", "i"), gen_transit_duration,
        [(6.283185307179586, 2.0, 0.9, 0.1, PI / 2), (1.0, 2.0, 1.0, 1.0, PI / 2), (1.0, 2.0, 1.5, 0.5, PI / 2),
         (1.0, 2.0, 0.9, 0.1, 0.0), (1.0, 2.0, 0.9, 0.1, 1.5707963267948968), (1.0, 20.0, 0.9, 0.1, 1.0),
         (0.0, 2.0, 0.9, 0.1, 0.0), (1.0, 20.0, 0.9, 0.1, math.acos(0.8 * 0.9 / 20.0))]),
    "planet_equilibrium_temperature": (
        planet_equilibrium_temperature, ("T_star", "R_star", "a", "A"), gen_equilibrium,
        [(5772.0, 695700000.0, AU, 1.5), (1000.0, 2.0, 4.0, 1.0), (1000.0, 2.0, 2.0, None),
         (1000.0, 2.0, 1.0, 1.5), (1000.0, 2.0, 4.0, None), (0.0, 2.0, 4.0, None)]),
    "schwarzschild_radius": (
        schwarzschild_radius, ("M",), lambda r: (log_uniform(r, 1e20, 1e42),),
        [(0.0,), (MSUN,), (-1.0,)]),
    "einstein_radius": (
        einstein_radius, ("M", "D_l", "D_s"),
        lambda r: (log_uniform(r, 1e28, 1e42), log_uniform(r, 1e18, 1e25), None),
        [(0.5 * MSUN, 8000 * 3.085677581491367e16, 4000 * 3.085677581491367e16),
         (MSUN, 1e20, 1e20), (MSUN, 0.0, 1e20)]),
    "binary_star_masses": (
        binary_star_masses, ("P", "a1", "a2"),
        lambda r: (log_uniform(r, 1e5, 1e11), log_uniform(r, 1e9, 1e14), log_uniform(r, 1e9, 1e14)),
        [(31557600.0, 0.0, 0.75 * AU), (-1.0, 1.0, 1.0)]),
    "atmospheric_scale_height": (
        atmospheric_scale_height, ("T", "mu", "g"),
        lambda r: (r.uniform(50, 3000), r.uniform(0.002, 0.2), log_uniform(r, 0.1, 100)),
        [(288.0, 0.0, 9.81), (288.0, 0.02897, -9.81)]),
}

CASES_PER_PROCEDURE = 30


def complete(key, args, rng):
    """The source distance of a lens is drawn beyond the lens distance."""
    if key == "einstein_radius" and args[2] is None:
        return (args[0], args[1], args[1] * log_uniform(rng, 1.001, 100))
    return args


def main():
    rng = random.Random(1402)
    lines = []
    for key, (fn, names, gen, refused) in CASES.items():
        made = 0
        while made < CASES_PER_PROCEDURE:
            try:
                lines.append(row(key, fn, names, complete(key, gen(rng), rng)))
                made += 1
            except NearBoundary:
                pass
        for args in refused:
            lines.append(row(key, fn, names, args))
    write_table(OUT, lines)


if __name__ == "__main__":
    main()
