#!/usr/bin/python3
"""Oracle tables of the cosmology and plasma procedures that need no quadrature, computed once
with CPython 3.11.

Each procedure is written here a second time, independently of the C++ code, as plain Python
floats and ints in the documented order of operations (int literals stay ints: 4 / 3 is a true
division, (1 + z) ** 3 a float raised to an int), with the same refusals in the same order and
the same rounding of every output to 12 significant digits. Inputs are random but valid, in SI
units (H0 in km/s/Mpc), plus refused ones.

Writes two tables under astronomy/tests/data/, one case a line:

    key <TAB> name=value;name=value... <TAB> expected

Numbers are written with repr (shortest round trip); a text input is written $text. expected
is name=value;... in the order of the output dict, or "!" followed by the refusal message.
An input left out of a case is left out of the request (the solver's default applies).

Run from the repository root: python3 tools/refgen/cosmo_oracle.py
"""

import math
import os
import random

from oracle_common import (ASTRONOMY_DATA, C, G, GYR, K_B, M_E, MPC, PI, Refused, finish,
                           log_uniform, require_positive, row, write_table)

M_P = 1.67262192595e-27
E = 1.602176634e-19
EPS0 = 8.8541878188e-12
MU0 = 1.25663706127e-6
PARTICLES = {"electron": M_E, "proton": M_P}
SPEED_FACTORS = {"most_probable": 2.0, "rms": 3.0, "mean": 2.5464790894703255}


def particle_mass(particle):
    if particle not in PARTICLES:
        raise Refused("the particle must be 'electron' or 'proton'")
    return PARTICLES[particle]


# ---- cosmology ------------------------------------------------------------------------------

def hubble_constant_si(H0, Om, z):
    if not (1 <= H0 <= 1000):
        raise Refused("H0 must lie between 1 and 1000 km/s/Mpc")
    if not (0.01 <= Om <= 1):
        raise Refused("Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - Omega_m)")
    if z is not None and not (0 <= z <= 1100):
        raise Refused("the redshift must lie between 0 and 1100")
    return (H0 * 1000.0) / MPC


def doppler_beta(z):
    q = (1 + z) ** 2
    return (q - 1) / (q + 1)


def critical_density(H0, Om, z=0.0):
    H0s = hubble_constant_si(H0, Om, z)
    E2 = ((Om * ((1 + z) ** 3)) + 1) - Om
    H = H0s * math.sqrt(E2)
    rho_c = ((3 * H) * H) / ((8 * PI) * G)
    return finish([("H_z", (H * MPC) / 1000.0), ("rho_c", rho_c), ("n_H", rho_c / M_P)])


def redshift_at_lookback_time(t, H0, Om):
    H0s = hubble_constant_si(H0, Om, None)
    require_positive("the lookback time", (t,))
    if Om == 1:
        t0 = 2 / (3 * H0s)
        if t0 <= t:
            raise Refused("the lookback time must be shorter than the age of the universe")
        r = (t0 - t) / t0
        z = (r ** ((-2) / 3)) - 1
    else:
        OL = 1 - Om
        s = math.sqrt(OL / Om)
        A = (1.5 * H0s) * math.sqrt(OL)
        t0 = math.asinh(s) / A
        if t0 <= t:
            raise Refused("the lookback time must be shorter than the age of the universe")
        te = t0 - t
        y = s / math.sinh(A * te)
        z = (y ** (2 / 3)) - 1
    return finish([("z", z), ("age_now_Gyr", t0 / GYR)])


def redshift_from_wavelengths(lam_obs, lam_rest):
    require_positive("the two wavelengths", (lam_obs, lam_rest))
    z = (lam_obs / lam_rest) - 1
    beta = doppler_beta(z)
    return finish([("z", z), ("v", beta * C), ("beta", beta), ("d_lambda", lam_obs - lam_rest)])


def recession_velocity_from_redshift(z):
    if not (-1 < z <= 10000.0):
        raise Refused("the redshift must lie between -1 (excluded) and 10000")
    beta = doppler_beta(z)
    return finish([("v", beta * C), ("beta", beta), ("v_cz", C * z)])


# ---- plasma ---------------------------------------------------------------------------------

def plasma_omega(n, particle):
    a = (n * E) * E
    m = particle_mass(particle)
    return math.sqrt(a / (EPS0 * m))


def plasma_frequency(n, particle="electron"):
    require_positive("the density", (n,))
    omega_p = plasma_omega(n, particle)
    return finish([("omega_p", omega_p), ("f_p", omega_p / (2 * PI))])


def upper_hybrid_frequency(B, n):
    require_positive("the field and the density", (B, n))
    wpe2 = ((n * E) * E) / (EPS0 * M_E)
    wce = (E * B) / M_E
    omega_uh = math.sqrt(wpe2 + (wce * wce))
    return finish([("omega_uh", omega_uh), ("f_uh", omega_uh / (2 * PI))])


def lower_hybrid_frequency(B, n):
    require_positive("the field and the density", (B, n))
    wci = (E * B) / M_P
    wce = (E * B) / M_E
    wpi2 = ((n * E) * E) / (EPS0 * M_P)
    s = (1 / ((wci * wci) + wpi2)) + (1 / (wci * wce))
    omega_lh = 1 / math.sqrt(s)
    return finish([("omega_lh", omega_lh), ("f_lh", omega_lh / (2 * PI))])


def gyrofrequency(B, particle="electron"):
    require_positive("the field", (B,))
    q = E * B
    omega_c = q / particle_mass(particle)
    return finish([("omega_c", omega_c), ("f_c", omega_c / (2 * PI)), ("T_c", (2 * PI) / omega_c)])


def gyroradius(B, v_perp, particle="electron"):
    require_positive("the field and the perpendicular speed", (B, v_perp))
    if 0.1 * C <= v_perp:
        raise Refused("the speed must be well below c (v < 0.1 c) for the non-relativistic gyroradius")
    m = particle_mass(particle)
    r_L = (m * v_perp) / (E * B)
    return finish([("r_L", r_L), ("r_L_km", r_L / 1000.0), ("r_L_nm", r_L * 1e9)])


def inertial_length(n, particle="electron"):
    require_positive("the density", (n,))
    omega_p = plasma_omega(n, particle)
    return finish([("d", C / omega_p), ("d_km", (C / omega_p) / 1000.0)])


def debye(T, n):
    return math.sqrt(((EPS0 * K_B) * T) / ((n * E) * E))


def debye_length(T, n):
    require_positive("the temperature and the density", (T, n))
    lam = debye(T, n)
    return finish([("lambda_D", lam), ("lambda_D_nm", lam * 1e9)])


def debye_number(T, n):
    require_positive("the temperature and the density", (T, n))
    lam = debye(T, n)
    N_D = (((4 / 3) * PI) * n) * (lam ** 3)
    return finish([("N_D", N_D), ("lambda_D", lam)])


def plasma_beta(T, n, B):
    require_positive("the temperature, the density and the field", (T, n, B))
    p_thermal = (n * K_B) * T
    p_magnetic = (B * B) / (2 * MU0)
    return finish([("beta", p_thermal / p_magnetic), ("p_thermal", p_thermal), ("p_magnetic", p_magnetic)])


def magnetic_pressure(B):
    require_positive("the field", (B,))
    p_B = (B * B) / (2 * MU0)
    return finish([("p_B", p_B), ("energy_density", p_B), ("p_B_nPa", p_B * 1e9)])


def alfven_speed(B, n):
    require_positive("the field and the density", (B, n))
    v_A = B / math.sqrt((MU0 * n) * (M_P + M_E))
    return finish([("v_A", v_A), ("v_A_km_s", v_A / 1000.0)])


def thermal_speed(T, convention, particle="electron"):
    require_positive("the temperature", (T,))
    if convention not in SPEED_FACTORS:
        raise Refused("the convention must be most_probable, rms or mean")
    x = (SPEED_FACTORS[convention] * K_B) * T
    m = particle_mass(particle)
    return finish([("v_th", math.sqrt(x / m))])


# ---- cases ----------------------------------------------------------------------------------

def species(r):
    return r.choice(["electron", "proton", None])


def just_below_present_age(H0, Om):
    """The largest lookback time shorter than the present age: the redshift found is very large."""
    H0s = hubble_constant_si(H0, Om, None)
    if Om == 1:
        t0 = 2 / (3 * H0s)
    else:
        t0 = math.asinh(math.sqrt((1 - Om) / Om)) / ((1.5 * H0s) * math.sqrt(1 - Om))
    return math.nextafter(t0, 0)


NAN = float("nan")
INF = float("inf")

COSMOLOGY = {
    "critical_density": (
        critical_density, ("H0", "Om", "z"),
        lambda r: (r.uniform(1, 1000), r.uniform(0.01, 1), r.choice([None, 0.0, r.uniform(0, 1100)])),
        [(1.0, 0.01, 1100.0), (1000.0, 1.0, 0.0), (70.0, 0.3, None), (0.5, 1.5, -2.0), (1000.5, 0.3, 0.0),
         (70.0, 0.0, 1.0), (70.0, 1.5, -2.0), (70.0, 0.3, -2.0), (70.0, 0.3, 1100.5), (NAN, 0.3, 0.0),
         (70.0, NAN, 0.0), (70.0, 0.3, NAN)]),
    "redshift_at_lookback_time": (
        redshift_at_lookback_time, ("t", "H0", "Om"),
        lambda r: (r.uniform(0.01, 0.95) * 2 / (3 * 70 * 1000.0 / MPC), 70.0, r.choice([1.0, r.uniform(0.01, 1)])),
        [(8 * GYR, 70.0, 0.3), (8 * GYR, 70.0, 1.0), (8 * GYR, 70.0, 0.9999999), (30 * GYR, 70.0, 0.3),
         (30 * GYR, 70.0, 1.0), (0.0, 70.0, 0.3), (-GYR, 70.0, 0.3), (INF, 70.0, 0.3), (NAN, 70.0, 0.3),
         (-GYR, 0.5, 0.3), (-GYR, 70.0, 0.0), (GYR, 1.0, 0.01), (GYR, 1000.0, 1.0),
         (just_below_present_age(70.0, 0.3), 70.0, 0.3), (just_below_present_age(70.0, 1.0), 70.0, 1.0)]),
    "redshift_from_wavelengths": (
        redshift_from_wavelengths, ("lam_obs", "lam_rest"),
        lambda r: (log_uniform(r, 1e-10, 1e-3), log_uniform(r, 1e-10, 1e-3)),
        [(1.31256e-6, 6.5628e-7), (6.5628e-7, 6.5628e-7), (5e-7, 6.5628e-7), (0.0, 6.5628e-7),
         (6.5628e-7, -1.0), (INF, 6.5628e-7), (6.5628e-7, NAN)]),
    "recession_velocity_from_redshift": (
        recession_velocity_from_redshift, ("z",),
        lambda r: (r.choice([r.uniform(-0.999, 0), log_uniform(r, 1e-6, 1e4)]),),
        [(1.0,), (0.0,), (-0.5,), (10000.0,), (10000.000000000002,), (-1.0,), (-1.5,),
         (-0.9999999999999999,), (NAN,), (INF,)]),
}

PLASMA = {
    "plasma_frequency": (
        plasma_frequency, ("n", "particle"),
        lambda r: (log_uniform(r, 1e-3, 1e32), species(r)),
        [(1e12, None), (1e12, "proton"), (0.0, None), (-1.0, "proton"), (NAN, None), (INF, None), (-0.0, None),
         (1e12, "neutron"), (1e12, "Electron"), (0.0, "neutron")]),
    "upper_hybrid_frequency": (
        upper_hybrid_frequency, ("B", "n"),
        lambda r: (log_uniform(r, 1e-12, 1e3), log_uniform(r, 1e-3, 1e32)),
        [(1.0, 1e18), (1.0, -1e18), (0.0, 1e18), (NAN, 1e18), (1.0, INF)]),
    "lower_hybrid_frequency": (
        lower_hybrid_frequency, ("B", "n"),
        lambda r: (log_uniform(r, 1e-12, 1e3), log_uniform(r, 1e-3, 1e32)),
        [(1.0, 1e18), (1.0, 0.0), (-1.0, 1e18), (INF, 1e18)]),
    "gyrofrequency": (
        gyrofrequency, ("B", "particle"),
        lambda r: (log_uniform(r, 1e-12, 1e3), species(r)),
        [(1.0, "proton"), (1.0, None), (-1.0, None), (0.0, "neutron"), (NAN, "proton"), (1.0, "neutron")]),
    "gyroradius": (
        gyroradius, ("B", "v_perp", "particle"),
        lambda r: (log_uniform(r, 1e-12, 1e3), log_uniform(r, 1, 2.9e7), species(r)),
        [(5e-9, 4e5, "proton"), (5e-9, 2e8, None), (5e-9, 0.1 * C, None),
         (5e-9, math.nextafter(0.1 * C, 0), None), (5e-9, 2e8, "neutron"), (0.0, 2e8, "neutron"),
         (5e-9, 0.0, None), (5e-9, 4e5, "neutron"), (INF, 4e5, None)]),
    "inertial_length": (
        inertial_length, ("n", "particle"),
        lambda r: (log_uniform(r, 1e-3, 1e32), species(r)),
        [(5e6, "proton"), (5e6, None), (0.0, None), (NAN, "proton"), (5e6, "neutron")]),
    "debye_length": (
        debye_length, ("T", "n"),
        lambda r: (log_uniform(r, 1, 1e9), log_uniform(r, 1e-3, 1e32)),
        [(1e5, 1e18), (1e5, 0.0), (0.0, 1e18), (-0.0, 1e18), (NAN, 1e18), (1e5, INF)]),
    "debye_number": (
        debye_number, ("T", "n"),
        lambda r: (log_uniform(r, 1, 1e9), log_uniform(r, 1e-3, 1e32)),
        [(1e6, 1e15), (-1.0, 1e15), (1e6, NAN)]),
    "plasma_beta": (
        plasma_beta, ("T", "n", "B"),
        lambda r: (log_uniform(r, 1, 1e9), log_uniform(r, 1e-3, 1e32), log_uniform(r, 1e-12, 1e3)),
        [(1e5, 5e6, 5e-9), (1e5, 5e6, 0.0), (0.0, 5e6, 0.0), (1e5, -1.0, 5e-9), (1e5, 5e6, INF)]),
    "magnetic_pressure": (
        magnetic_pressure, ("B",),
        lambda r: (log_uniform(r, 1e-12, 1e3),),
        [(1.0,), (0.0,), (-1.0,), (NAN,), (INF,), (-0.0,)]),
    "alfven_speed": (
        alfven_speed, ("B", "n"),
        lambda r: (log_uniform(r, 1e-12, 1e3), log_uniform(r, 1e-3, 1e32)),
        [(5e-9, 5e6), (0.0, 5e6), (5e-9, 0.0), (NAN, 5e6)]),
    "thermal_speed": (
        thermal_speed, ("T", "convention", "particle"),
        lambda r: (log_uniform(r, 1, 1e9), r.choice(["most_probable", "rms", "mean"]), species(r)),
        [(1e6, "rms", "proton"), (1e6, "mean", None), (1e6, "mean", "electron"), (5772.0, "most_probable", None),
         (0.0, "bogus", None), (1e6, "bogus", "neutron"), (1e6, "mean_magnitude", None), (1e6, "rms", "neutron"),
         (1e6, "RMS", None), (INF, "rms", None)]),
}

CASES_PER_PROCEDURE = 24


def write(name, cases, rng):
    lines = []
    for key, (fn, names, gen, chosen) in cases.items():
        for args in chosen:
            lines.append(row(key, fn, names, args))
        for _ in range(CASES_PER_PROCEDURE):
            lines.append(row(key, fn, names, gen(rng)))
    write_table(os.path.join(ASTRONOMY_DATA, name), lines)


def main():
    rng = random.Random(20240615)
    write("cosmo_cosmology_oracle.tsv", COSMOLOGY, rng)
    write("cosmo_plasma_oracle.tsv", PLASMA, rng)


if __name__ == "__main__":
    main()
