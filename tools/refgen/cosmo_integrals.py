#!/usr/bin/python3
"""Reference table of the cosmology procedures that integrate, computed once with python3-mpmath
at 40 significant digits.

For H0 = 70 km/s/Mpc, z in {0.01, 1, 3, 1100} and Omega_m in {0.01, 0.3, 1} (flat, no
radiation) it gives the exact outputs of cosmological_distances, comoving_volume,
angular_size_at_redshift (D = 1 Mpc), age_at_redshift and lookback_time, each rounded once to
the nearest double. Inputs and constants enter at the values of the doubles the program holds.

Every value is obtained two ways and the two must agree to 30 digits:
  - comoving distance: mpmath quadrature of 1/E, and the hypergeometric closed form
    (1 + x) 2F1(1/3, 1/2; 4/3; -(Om / OL) (1 + x)^3) / sqrt(OL) between 0 and z
    (for Om = 1, 2 (1 - 1 / sqrt(1 + z)));
  - age and lookback time: the closed form of a flat universe,
    t(z) = 2 / (3 H0 sqrt(OL)) asinh(sqrt(OL / Om) (1 + z)^(-3/2)) (Om = 1: 2 / (3 H0) (1 + z)^(-3/2)),
    and mpmath quadrature of 1 / ((1 + x) E) over [z, inf] and [0, z].
astropy's FlatLambdaCDM (Tcmb0 = 0) is a third, independent check to 1e-9.

Writes astronomy/tests/data/cosmo_integrals.tsv, one procedure and input set a line:

    key <TAB> name=value;... (inputs) <TAB> name=value;... (exact outputs, repr of the double)

Run from the repository root: python3 tools/refgen/cosmo_integrals.py
"""

import os

import mpmath
from mpmath import mp, mpf

import oracle_common
from oracle_common import ASTRONOMY_DATA, write_table

OUT = os.path.join(ASTRONOMY_DATA, "cosmo_integrals.tsv")

mp.dps = 40

C = mpf(oracle_common.C)
MPC = mpf(oracle_common.MPC)
PC = mpf(oracle_common.PARSEC)
ARCSEC = mpf(oracle_common.ARCSEC)
GYR = mpf(oracle_common.GYR)

H0 = 70.0
REDSHIFTS = [0.01, 1.0, 3.0, 1100.0]
OMEGAS = [0.01, 0.3, 1.0]
SIZE = oracle_common.MPC  # D = 1 Mpc in metres, as the request converts it


def agree(a, b, what):
    if abs(a - b) > mpf(10) ** -30 * abs(a):
        raise SystemExit(f"{what}: {a} != {b}")


def inverse_e(Om):
    return lambda x: 1 / mpmath.sqrt(Om * (1 + x) ** 3 + (1 - Om))


def pieces(a, b):
    """The interval [a, b] cut at the decades between, so that quadrature meets no steep end."""
    cuts = [a] + [mpf(10) ** k for k in range(-1, 4) if a < mpf(10) ** k < b] + [b]
    return cuts


def comoving_integral(z, Om):
    f = inverse_e(Om)
    by_quad = mpmath.quad(f, pieces(mpf(0), z))
    if Om == 1:
        closed = 2 * (1 - 1 / mpmath.sqrt(1 + z))
    else:
        OL = 1 - Om
        F = lambda x: (1 + x) * mpmath.hyp2f1(mpf(1) / 3, mpf(1) / 2, mpf(4) / 3, -(Om / OL) * (1 + x) ** 3)
        closed = (F(z) - F(0)) / mpmath.sqrt(OL)
    agree(by_quad, closed, f"comoving integral z={z} Om={Om}")
    return closed


def age_closed(z, Om, H0s):
    if Om == 1:
        return 2 / (3 * H0s) * (1 + z) ** mpf(-1.5)
    OL = 1 - Om
    return 2 / (3 * H0s * mpmath.sqrt(OL)) * mpmath.asinh(mpmath.sqrt(OL / Om) * (1 + z) ** mpf(-1.5))


def times(z, Om, H0s):
    f = inverse_e(Om)
    g = lambda x: f(x) / (1 + x)
    age = age_closed(z, Om, H0s)
    age_now = age_closed(mpf(0), Om, H0s)
    lookback = age_now - age
    agree(mpmath.quad(g, pieces(z, mpf(10) ** 4) + [mpmath.inf]) / H0s, age, f"age z={z} Om={Om}")
    agree(mpmath.quad(g, pieces(mpf(0), mpf(10) ** 4) + [mpmath.inf]) / H0s, age_now, f"age now Om={Om}")
    agree(mpmath.quad(g, pieces(mpf(0), z)) / H0s, lookback, f"lookback z={z} Om={Om}")
    return age, age_now, lookback


def astropy_check(z, Om, D_C, age, lookback):
    from astropy import units as u
    from astropy.cosmology import FlatLambdaCDM

    cosmo = FlatLambdaCDM(H0=H0, Om0=Om, Tcmb0=0)
    pairs = [(cosmo.comoving_distance(z).to(u.m).value, D_C), (cosmo.age(z).to(u.s).value, age),
             (cosmo.lookback_time(z).to(u.s).value, lookback)]
    for theirs, ours in pairs:
        if abs(theirs - float(ours)) > 1e-9 * float(ours):
            raise SystemExit(f"astropy disagrees at z={z} Om={Om}: {theirs} vs {ours}")


def text(x):
    return repr(float(x))


def line(key, inputs, outputs):
    ins = ";".join(f"{k}={text(v)}" for k, v in inputs)
    outs = ";".join(f"{k}={text(v)}" for k, v in outputs)
    return f"{key}\t{ins}\t{outs}"


def main():
    lines = []
    H0s = mpf(H0) * 1000 / MPC
    for Om_f in OMEGAS:
        for z_f in REDSHIFTS:
            z, Om = mpf(z_f), mpf(Om_f)
            D_C = C / H0s * comoving_integral(z, Om)
            D_L = (1 + z) * D_C
            D_A = D_C / (1 + z)
            age, age_now, lookback = times(z, Om, H0s)
            astropy_check(z_f, Om_f, D_C, age, lookback)
            V = mpf(4) / 3 * mpmath.pi * D_C ** 3
            inputs = [("z", z_f), ("H0", H0), ("Om", Om_f)]
            lines.append(line("cosmological_distances", inputs, [
                ("D_C", D_C), ("D_C_Mpc", D_C / MPC), ("D_L_Mpc", D_L / MPC), ("D_A_Mpc", D_A / MPC),
                ("mu", 5 * mpmath.log10(D_L / (10 * PC))), ("D_L", D_L)]))
            lines.append(line("comoving_volume", inputs, [("V", V), ("V_Gpc3", V / (mpf(10) ** 9 * PC) ** 3)]))
            lines.append(line("angular_size_at_redshift", inputs + [("D", SIZE)], [
                ("theta_arcsec", mpf(SIZE) / D_A / ARCSEC), ("scale_kpc_per_arcsec", D_A * ARCSEC / (1000 * PC)),
                ("D_A_Mpc", D_A / MPC)]))
            lines.append(line("age_at_redshift", inputs, [
                ("age", age), ("age_Gyr", age / GYR), ("age_now_Gyr", age_now / GYR)]))
            lines.append(line("lookback_time", inputs, [("t_L", lookback), ("t_L_Gyr", lookback / GYR)]))
    write_table(OUT, lines)


if __name__ == "__main__":
    main()
