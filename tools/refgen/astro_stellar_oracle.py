#!/usr/bin/python3
"""Oracle table of the 16 stellar procedures, computed once with CPython 3.11.

Each procedure is written here a second time, independently of the C++ code, as plain Python
floats and ints in the order of operations the model documents (int literals stay ints, so
10 ** x is an int raised to a float and 4 * pi an int times a float), with the same refusals
and the same 12-significant-digit rounding of the outputs. Inputs are random but valid, in SI
units, plus a few refused ones.

Writes astronomy/tests/data/astro_stellar_oracle.tsv, one case a line:

    key <TAB> name=value;name=value... <TAB> expected

Values are written with repr (shortest round trip). expected is either name=value;... in the
order of the output dict, or "!" followed by the refusal message.

Run from the repository root: python3 tools/refgen/astro_stellar_oracle.py
"""

import math
import os
import random

from oracle_common import (ARCSEC, ASTRONOMY_DATA, AU, G, JULIAN_YEAR, K_B, LIGHT_YEAR, M_E,
                           PARSEC, PI, RSUN, SIGMA, Refused, finish, log_uniform,
                           require_positive, row, write_table)

OUT = os.path.join(ASTRONOMY_DATA, "astro_stellar_oracle.tsv")

LSUN = 3.828e26
L0 = 3.0128e28
F0 = 2.5180210026334008e-8
H = 6.62607015e-34
CHI_H = 2.1787094174619686e-18


def absolute_magnitude(m, d, A=0.0):
    require_positive("the distance", (d,))
    if A < 0:
        raise Refused("the extinction A must not be negative")
    mu = 5 * math.log10(d / PARSEC) - 5
    M = (m - mu) - A
    d_pc = d / PARSEC
    return finish([("M", M), ("mu", mu), ("d_pc", d_pc)])


def distance_from_distance_modulus(m, M, A=0.0):
    if A < 0:
        raise Refused("the extinction A must not be negative")
    mu = (m - M) - A
    if not (-10 < mu < 60):
        raise Refused("the distance modulus must lie between -10 and 60 magnitudes")
    d_pc = 10 ** ((mu / 5) + 1)
    d = d_pc * PARSEC
    d_ly = (d_pc * PARSEC) / LIGHT_YEAR
    return finish([("d", d), ("d_pc", d_pc), ("d_ly", d_ly), ("mu", mu)])


def apparent_bolometric_magnitude(L, d):
    require_positive("the luminosity and the distance", (L, d))
    F = L / (((4 * PI) * d) * d)
    m_bol = (-2.5) * math.log10(F / F0)
    M_bol = (-2.5) * math.log10(L / L0)
    return finish([("m_bol", m_bol), ("F", F), ("M_bol", M_bol)])


def bolometric_magnitude_from_luminosity(L):
    require_positive("the luminosity", (L,))
    M_bol = (-2.5) * math.log10(L / L0)
    L_Lsun = L / LSUN
    return finish([("M_bol", M_bol), ("L_Lsun", L_Lsun)])


def luminosity_from_bolometric_magnitude(M_bol):
    if not (-30 < M_bol < 40):
        raise Refused("the absolute bolometric magnitude must lie between -30 and 40")
    L = L0 * 10 ** ((-0.4) * M_bol)
    L_Lsun = L / LSUN
    return finish([("L", L), ("L_Lsun", L_Lsun)])


def combined_magnitude(m1, m2):
    a = abs(m1 - m2)
    if 100 < a:
        raise Refused("the two magnitudes must differ by at most 100")
    base = min(m1, m2)
    x = (-0.4) * abs(m1 - m2)
    s = 1 + 10 ** x
    m = base - 2.5 * math.log10(s)
    brightening = base - m
    return finish([("m", m), ("brightening", brightening)])


def flux_ratio_from_magnitudes(m1, m2):
    dm = m1 - m2
    if 100 < abs(dm):
        raise Refused("the magnitude difference must be at most 100")
    ratio = 10 ** ((-0.4) * dm)
    return finish([("ratio", ratio), ("dm", dm)])


def magnitude_difference_from_flux_ratio(ratio):
    require_positive("the flux ratio", (ratio,))
    dm = (-2.5) * math.log10(ratio)
    return finish([("dm", dm)])


def parallax_distance(p):
    require_positive("the parallax", (p,))
    d_pc = ARCSEC / p
    d = d_pc * PARSEC
    d_ly = (d_pc * PARSEC) / LIGHT_YEAR
    p_arcsec = p / ARCSEC
    return finish([("d", d), ("d_pc", d_pc), ("d_ly", d_ly), ("p_arcsec", p_arcsec)])


def distance_from_flux(L, F):
    require_positive("the luminosity and the flux", (L, F))
    k = 4 * PI
    d = math.sqrt(L / (k * F))
    return finish([("d", d), ("d_pc", d / PARSEC), ("d_ly", d / LIGHT_YEAR)])


def distance_unit_conversion(d):
    require_positive("the distance", (d,))
    return finish([("d_m", d), ("d_km", d / 1000.0), ("d_au", d / AU), ("d_ly", d / LIGHT_YEAR),
                   ("d_pc", d / PARSEC)])


def effective_temperature(L, R):
    require_positive("the luminosity and the radius", (L, R))
    T = (L / ((((4 * PI) * SIGMA) * R) * R)) ** 0.25
    return finish([("T", T)])


def stellar_luminosity(R, T):
    require_positive("the radius and the temperature", (R, T))
    L = ((((4 * PI) * R) * R) * SIGMA) * (T ** 4)
    return finish([("L", L), ("L_Lsun", L / LSUN)])


def stellar_radius(L, T):
    require_positive("the luminosity and the temperature", (L, T))
    R = math.sqrt(L / ((4 * PI) * SIGMA)) / (T * T)
    return finish([("R", R), ("R_Rsun", R / RSUN)])


def free_fall_time(rho):
    require_positive("the density", (rho,))
    t_ff = math.sqrt((3 * PI) / ((32 * G) * rho))
    return finish([("t_ff", t_ff), ("t_ff_yr", t_ff / JULIAN_YEAR)])


def saha_hydrogen_ionization(T, n):
    require_positive("the temperature and the density", (T, n))
    if not (1000 <= T <= 1000000.0):
        raise Refused("the temperature must lie between 1000 K and 1e6 K")
    a = (((2 * PI) * M_E) * K_B) * T
    c = (a / H ** 2) ** 1.5
    e = math.exp((-CHI_H) / (K_B * T))
    S = (c * e) / n
    if not (1e-200 < S < 1e14):
        raise Refused("the hydrogen is completely neutral or completely ionized at these "
                      "conditions (fraction not resolvable)")
    x = (2 * S) / (S + math.sqrt((S * S) + (4 * S)))
    neutral = (x * x) / S
    return finish([("x", x), ("neutral", neutral), ("n_e", x * n)])


def maybe(rng, value):
    """An optional input: absent (None) half of the time."""
    return None if rng.random() < 0.5 else value


# key -> (function, input names, generator of valid inputs, refused inputs)
CASES = {
    "absolute_magnitude": (
        absolute_magnitude, ("m", "d", "A"),
        lambda r: (r.uniform(-5, 25), log_uniform(r, 1e14, 1e26), maybe(r, r.uniform(0, 3))),
        [(6.5, 0.0, None), (6.5, -1.0, 1.0), (6.5, 3e17, -0.5)]),
    "distance_from_distance_modulus": (
        distance_from_distance_modulus, ("m", "M", "A"),
        lambda r: (r.uniform(-5, 25), r.uniform(-8, 15), maybe(r, r.uniform(0, 2))),
        [(7.0, 2.0, -1.0), (70.0, 0.0, None), (0.0, 10.0, None), (60.0, 0.0, None)]),
    "apparent_bolometric_magnitude": (
        apparent_bolometric_magnitude, ("L", "d"),
        lambda r: (log_uniform(r, 1e20, 1e33), log_uniform(r, 1e9, 1e25)),
        [(3.828e26, 0.0), (0.0, 1e18)]),
    "bolometric_magnitude_from_luminosity": (
        bolometric_magnitude_from_luminosity, ("L",),
        lambda r: (log_uniform(r, 1e18, 1e34),),
        [(0.0,), (-3.828e26,)]),
    "luminosity_from_bolometric_magnitude": (
        luminosity_from_bolometric_magnitude, ("M_bol",),
        lambda r: (r.uniform(-29.9, 39.9),),
        [(99.0,), (-30.0,), (40.0,)]),
    "combined_magnitude": (
        combined_magnitude, ("m1", "m2"),
        lambda r: (r.uniform(-5, 30), r.uniform(-5, 30)),
        [(1.0, 600.0), (0.0, 100.5)]),
    "flux_ratio_from_magnitudes": (
        flux_ratio_from_magnitudes, ("m1", "m2"),
        lambda r: (r.uniform(-30, 30), r.uniform(-30, 30)),
        [(0.0, 500.0)]),
    "magnitude_difference_from_flux_ratio": (
        magnitude_difference_from_flux_ratio, ("ratio",),
        lambda r: (log_uniform(r, 1e-20, 1e20),),
        [(-2.0,), (0.0,)]),
    "parallax_distance": (
        parallax_distance, ("p",),
        lambda r: (log_uniform(r, 1e-12, 1e-4),),
        [(0.0,)]),
    "distance_from_flux": (
        distance_from_flux, ("L", "F"),
        lambda r: (log_uniform(r, 1e20, 1e33), log_uniform(r, 1e-20, 1e4)),
        [(3.828e26, 0.0), (-1.0, 1.0)]),
    "distance_unit_conversion": (
        distance_unit_conversion, ("d",),
        lambda r: (log_uniform(r, 1e3, 1e26),),
        [(-2.8e16,)]),
    "effective_temperature": (
        effective_temperature, ("L", "R"),
        lambda r: (log_uniform(r, 1e20, 1e33), log_uniform(r, 1e6, 1e12)),
        [(3.828e26, 0.0), (-1.0, 0.0)]),
    "stellar_luminosity": (
        stellar_luminosity, ("R", "T"),
        lambda r: (log_uniform(r, 1e6, 1e12), r.uniform(2000, 50000)),
        [(695700000.0, -5.0)]),
    "stellar_radius": (
        stellar_radius, ("L", "T"),
        lambda r: (log_uniform(r, 1e20, 1e33), r.uniform(2000, 50000)),
        [(3.828e26, 0.0)]),
    "free_fall_time": (
        free_fall_time, ("rho",),
        lambda r: (log_uniform(r, 1e-22, 1e5),),
        [(-1.0,)]),
    "saha_hydrogen_ionization": (
        saha_hydrogen_ionization, ("T", "n"),
        lambda r: (log_uniform(r, 1000, 1e6), log_uniform(r, 1e6, 1e30)),
        [(300.0, 1e20), (10000.0, 1e6), (1000.0, 1e160), (-5.0, 1e20), (500.0, -1.0)]),
}

CASES_PER_PROCEDURE = 24


def main():
    rng = random.Random(20240611)
    lines = []
    for key, (fn, names, gen, refused) in CASES.items():
        for _ in range(CASES_PER_PROCEDURE):
            lines.append(row(key, fn, names, gen(rng)))
        for args in refused:
            lines.append(row(key, fn, names, args))
    write_table(OUT, lines)


if __name__ == "__main__":
    main()
