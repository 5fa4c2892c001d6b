#!/usr/bin/python3
"""Reference table of lower_hybrid_frequency, computed once with python3-mpmath at 40 significant
digits.

The cold-plasma lower hybrid frequency of an electron-proton plasma with n electrons and n
protons per cubic metre in a field B:

    1 / omega_lh^2 = 1 / (omega_ci^2 + omega_pi^2) + 1 / (omega_ci omega_ce),

with omega_ci = e B / m_p, omega_ce = e B / m_e and omega_pi^2 = n e^2 / (eps0 m_p). Each value is
obtained a second way, from the equivalent product form
omega_lh^2 = (omega_ci^2 + omega_pi^2) omega_ci omega_ce / (omega_ci^2 + omega_pi^2 + omega_ci omega_ce),
and the two must agree to 30 digits.

The cases run from tenuous plasmas (omega_pi / omega_ci = 1e-2, where omega_lh is close to
omega_ci) to dense ones (omega_pi / omega_ci = 1e3, where it is close to sqrt(omega_ci omega_ce)),
at fields from 1 nT to 10 T; the density of a case is that ratio's, rounded to a double. The
documented questions' inputs are added. Inputs and constants enter at the values of the doubles
the program holds; each output is the exact value rounded once to the nearest double.

Writes astronomy/tests/data/plasma_lower_hybrid.tsv, one case a line:

    lower_hybrid_frequency <TAB> B=...;n=... <TAB> omega_lh=...;f_lh=... (repr of the double)

Run from the repository root: python3 tools/refgen/plasma_lower_hybrid.py
"""

import os

from mpmath import mp, mpf

from oracle_common import ASTRONOMY_DATA, M_E, write_table

OUT = os.path.join(ASTRONOMY_DATA, "plasma_lower_hybrid.tsv")

mp.dps = 40

E = mpf(1.602176634e-19)
EPS0 = mpf(8.8541878188e-12)
ME = mpf(M_E)
MP = mpf(1.67262192595e-27)

FIELDS = [1e-9, 5e-9, 1e-4, 0.3, 1.0, 10.0]
RATIOS = ["1e-2", "0.1", "1", "10", "100", "1e3"]
DOCUMENTED = [(1.0, 1e12), (1.0, 1e18), (0.1, 1e19), (2.0, 1e18), (0.24, 1e19)]


def omegas(B, n):
    wci = E * B / MP
    wce = E * B / ME
    wpi2 = n * E * E / (EPS0 * MP)
    return wci, wce, wpi2


def lower_hybrid(B, n):
    wci, wce, wpi2 = omegas(mpf(B), mpf(n))
    omega = 1 / mp.sqrt(1 / (wci ** 2 + wpi2) + 1 / (wci * wce))
    ion = wci ** 2 + wpi2
    product_form = mp.sqrt(ion * wci * wce / (ion + wci * wce))
    if abs(omega - product_form) > mpf(10) ** -30 * omega:
        raise SystemExit(f"B={B} n={n}: {omega} != {product_form}")
    return omega


def density_for(B, ratio):
    """The density whose omega_pi / omega_ci is the ratio, rounded to a double."""
    wci = E * mpf(B) / MP
    return float((mpf(ratio) * wci) ** 2 * EPS0 * MP / (E * E))


def line(B, n):
    omega = lower_hybrid(B, n)
    f = omega / (2 * mp.pi)
    return (f"lower_hybrid_frequency\tB={B!r};n={n!r}\t"
            f"omega_lh={float(omega)!r};f_lh={float(f)!r}")


def main():
    cases = [(B, density_for(B, r)) for B in FIELDS for r in RATIOS] + DOCUMENTED
    write_table(OUT, [line(B, n) for B, n in cases])


if __name__ == "__main__":
    main()
