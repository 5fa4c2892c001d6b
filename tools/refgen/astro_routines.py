#!/usr/bin/python3
"""Reference tables of the calendar and Kepler routines, computed once with CPython 3.11.

The routines are written here a second time, independently of the C++ code, with Python's own
ints, Fractions and floats in the documented order of operations:

- the exact Julian date of a Gregorian date and time (integer Meeus formula, Fractions);
- Kepler's equation by bracketed Newton steps with bisection as the fallback;
- the mean anomaly of a true anomaly for a given eccentricity.

Writes into astronomy/tests/data/:

    astro_calendar.tsv  year month day hour minute second(repr) <TAB> num/den, or !message
    astro_kepler.tsv    M e <TAB> E   (repr of doubles)
    astro_mean_anomaly.tsv  e nu <TAB> M

Run from the repository root: python3 tools/refgen/astro_routines.py
"""

import math
import os
import random
from fractions import Fraction

from oracle_common import ASTRONOMY_DATA, Refused, write_table

MONTH_LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def is_gregorian_leap_year(y):
    if not y % 4 == 0:
        return False
    if not y % 100 == 0:
        return True
    return y % 400 == 0


def julian_date_exact(year, month, day, hour, minute, second):
    if not (1582 < year or (year == 1582 and (10 < month or (month == 10 and 15 <= day)))):
        raise Refused("the date must be in the Gregorian calendar (on or after 1582-10-15)")
    if 9999 < year:
        raise Refused("the year must be at most 9999")
    if not (1 <= month <= 12):
        raise Refused("the month must be 1 to 12")
    if month == 2 and is_gregorian_leap_year(year):
        days = 29
    else:
        days = MONTH_LENGTHS[month - 1]
    if not (1 <= day <= days):
        raise Refused("day must be 1 to " + format(days, "") + " in that month")
    if not (0 <= hour <= 23 and 0 <= minute <= 59 and 0 <= second < 60):
        raise Refused("the time must be 0-23 h, 0-59 min, 0 <= s < 60")
    if month <= 2:
        y, m = year - 1, month + 12
    else:
        y, m = year, month
    a = y // 100
    b = (2 - a) + (a // 4)
    n = (1461 * (y + 4716)) // 4 + (306001 * (m + 1)) // 10000
    n = n + day
    n = n + b
    jd0 = Fraction(n) - Fraction(3049, 2)
    s = Fraction(hour * 3600 + minute * 60) + Fraction(second)
    return jd0 + s / 86400


def solve_kepler(M, e):
    pi = math.pi
    lo, hi = 0.0, 2 * pi
    E = M + e * math.sin(M) if e < 0.8 else pi
    for _ in range(200):
        f = (E - e * math.sin(E)) - M
        if 0 < f:
            hi = E
        else:
            lo = E
        d = 1 - e * math.cos(E)
        E_new = E - f / d
        if not (lo < E_new < hi):
            E_new = (lo + hi) / 2
        if abs(E_new - E) <= 4e-16 * max(1.0, abs(E)):
            return E_new
        E = E_new
    return E


def mean_anomaly_from_true(e, nu):
    s = math.sqrt(1 - e * e)
    E = math.atan2(s * math.sin(nu), e + math.cos(nu)) % (2 * math.pi)
    return E - e * math.sin(E)


def calendar_rows(rng):
    fixed = [
        (2000, 1, 1, 12, 0, 0.0), (1582, 10, 15, 0, 0, 0.0), (1582, 10, 14, 0, 0, 0.0),
        (1581, 12, 31, 0, 0, 0.0), (1500, 13, 1, 0, 0, 0.0), (1582, 0, 20, 0, 0, 0.0),
        (2000, 13, 1, 0, 0, 0.0), (10000, 1, 1, 0, 0, 0.0), (9999, 12, 31, 23, 59, 59.5),
        (2024, 2, 29, 0, 0, 0.0), (2000, 2, 29, 0, 0, 0.0), (1900, 2, 29, 0, 0, 0.0),
        (2023, 4, 31, 0, 0, 0.0), (2023, 4, 0, 0, 0, 0.0), (2000, 1, 1, 24, 0, 0.0),
        (2000, 1, 1, 0, 60, 0.0), (2000, 1, 1, 0, 0, 60.0), (2000, 1, 1, 0, 0, -0.5),
        (2000, 1, 1, 0, 0, 59.999), (2000, 1, 1, 0, 0, 0.1), (1600, 2, 29, 6, 30, 15.25),
        (2100, 2, 29, 0, 0, 0.0), (1583, 1, 1, 0, 0, 0.0), (1582, 11, 1, 0, 0, 0.0),
        (1582, 10, 31, 23, 59, 59.0), (2000, 12, 31, 0, 0, 0.0), (2000, 3, 1, 0, 0, 0.0),
    ]
    rows = list(fixed)
    for _ in range(60):
        rows.append((rng.randint(1583, 9999), rng.randint(1, 12), rng.randint(1, 28),
                     rng.randint(0, 23), rng.randint(0, 59), rng.uniform(0, 60)))
    return rows


def main():
    rng = random.Random(15821015)

    lines = []
    for args in calendar_rows(rng):
        try:
            jd = julian_date_exact(*args)
            expected = f"{jd.numerator}/{jd.denominator}"
        except Refused as r:
            expected = "!" + str(r)
        year, month, day, hour, minute, second = args
        lines.append(f"{year}\t{month}\t{day}\t{hour}\t{minute}\t{second!r}\t{expected}")
    write_table(os.path.join(ASTRONOMY_DATA, "astro_calendar.tsv"), lines)

    lines = []
    pairs = [(1.0, 0.0), (0.0, 0.0), (0.5, 0.8), (0.5, 0.79), (3.0, 0.98), (6.2, 0.5)]
    for _ in range(80):
        pairs.append((rng.uniform(0, 2 * math.pi), rng.uniform(0, 0.99)))
    for M, e in pairs:
        lines.append(f"{M!r}\t{e!r}\t{solve_kepler(M, e)!r}")
    write_table(os.path.join(ASTRONOMY_DATA, "astro_kepler.tsv"), lines)

    lines = []
    pairs = [(0.3, 0.0), (0.0, 1.0), (0.5, -0.5), (0.2, -1e-17), (0.9, 3.0)]
    for _ in range(40):
        pairs.append((rng.uniform(0, 0.99), rng.uniform(-7, 7)))
    for e, nu in pairs:
        lines.append(f"{e!r}\t{nu!r}\t{mean_anomaly_from_true(e, nu)!r}")
    write_table(os.path.join(ASTRONOMY_DATA, "astro_mean_anomaly.tsv"), lines)


if __name__ == "__main__":
    main()
