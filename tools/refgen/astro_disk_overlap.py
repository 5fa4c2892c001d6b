#!/usr/bin/python3
"""Reference table of the overlap area of two disks, computed once with python3-mpmath.

The stellar disk has radius 1, the planet's disk radius k, and their centres lie z apart. The
exact area of the doubles k and z is computed at 60 digits:

    k^2 acos((z^2 + k^2 - 1) / (2 z k)) + acos((z^2 + 1 - k^2) / (2 z)) - sqrt(P) / 2,
    P = (-z + k + 1)(z + k - 1)(z - k + 1)(z + k + 1),

where that form cancels, 60 digits still leave more than 30 exact ones. Beside it the table
carries the textbook double-precision evaluation of the same form, operation by operation,
which is accurate for most inputs and loses most of its digits for a small planet grazing the
limb.

Writes astronomy/tests/data/astro_disk_overlap.tsv, one case a line:

    k <TAB> z <TAB> exact <TAB> twelve <TAB> direct <TAB> direct_ok

exact is the double nearest the exact area (repr); twelve is the exact area at 12 significant
digits, or "-" when it lies within 2e-14 (relative) of a rounding boundary of the 12th digit;
direct is the textbook double evaluation (repr); direct_ok is 1 when that evaluation is within
1e-14 (relative) of the exact area, else 0.

Run from the repository root: python3 tools/refgen/astro_disk_overlap.py
"""

import math
import os
import random

import mpmath

from oracle_common import ASTRONOMY_DATA, write_table

OUT = os.path.join(ASTRONOMY_DATA, "astro_disk_overlap.tsv")

mpmath.mp.dps = 60


def exact_area(k, z):
    k, z = mpmath.mpf(k), mpmath.mpf(z)
    if 1 + k <= z:
        return mpmath.mpf(0)
    if z <= k - 1:
        return +mpmath.pi
    if z <= 1 - k:
        return mpmath.pi * k * k
    c1 = (z * z + k * k - 1) / (2 * z * k)
    c0 = (z * z + 1 - k * k) / (2 * z)
    p = (-z + k + 1) * (z + k - 1) * (z - k + 1) * (z + k + 1)
    return k * k * mpmath.acos(c1) + mpmath.acos(c0) - mpmath.sqrt(p) / 2


def direct_area(k, z):
    """The textbook form in doubles, one operation at a time, left to right."""
    if 1 + k <= z:
        return 0.0
    if z <= 1 - k:
        return (math.pi * k) * k
    a1 = ((z * z + k * k) - 1) / ((2 * z) * k)
    kappa1 = math.acos(max(-1.0, min(1.0, a1)))
    a0 = ((z * z + 1) - k * k) / (2 * z)
    kappa0 = math.acos(max(-1.0, min(1.0, a0)))
    p = ((((-z + k) + 1) * ((z + k) - 1)) * ((z - k) + 1)) * ((z + k) + 1)
    return ((k * k) * kappa1 + kappa0) - 0.5 * math.sqrt(max(0.0, p))


def twelve_digits(x):
    """x at 12 significant digits, or None when x lies close to a rounding boundary."""
    if x == 0:
        return "0.0"
    e = int(mpmath.floor(mpmath.log10(abs(x))))
    scaled = abs(x) / mpmath.mpf(10) ** (e - 11)
    frac = scaled - mpmath.floor(scaled)
    if abs(frac - mpmath.mpf(0.5)) < scaled * mpmath.mpf("2e-14"):
        return None
    return repr(float(mpmath.nstr(x, 12, strip_zeros=False)))


def cases():
    out = [(0.1, 1.1), (0.1, 0.9), (0.1, 1.0), (2.0, 0.5)]
    for k in (1e-2, 1e-3, 1e-4, 1e-5, 1e-6):
        for f in (0.999, 0.99, 0.9, 0.5, 0.0, -0.5, -0.9, -0.99, -0.999):
            out.append((k, 1 + f * k))
    rng = random.Random(7031)
    for _ in range(60):
        k = 10 ** rng.uniform(-3, math.log10(0.99))
        out.append((k, rng.uniform(1 - k, 1 + k)))
    for _ in range(12):
        k = rng.uniform(0.5, 0.999)
        out.append((k, (1 - k) + rng.uniform(0, 1e-3) * k))
        out.append((k, (1 + k) - rng.uniform(0, 1e-3) * k))
    return out


def main():
    lines = []
    for k, z in cases():
        exact = exact_area(k, z)
        direct = direct_area(k, z)
        twelve = twelve_digits(exact)
        ok = exact == 0 and direct == 0 or exact != 0 and abs(direct - exact) <= abs(exact) * 1e-14
        lines.append("\t".join([repr(k), repr(z), repr(float(exact)), twelve or "-", repr(direct),
                                "1" if ok else "0"]))
    write_table(OUT, lines)


if __name__ == "__main__":
    main()
