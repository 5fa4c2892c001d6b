#!/usr/bin/env python3
"""Reference table of exact-number-to-double conversions, from CPython 3.11.

Writes zu-engine/tests/data/tower_conversions.tsv. Rows:
  q  <num> <den> <nearest>          nearest double of num/den (CPython's int / int, correctly
                                    rounded, subnormals included); "inf"/"-inf" where CPython
                                    reports the quotient too large for a float
  i  <int> <nearest> <top64>        nearest double of the integer (CPython's float(int)), and the
                                    arithmetic read: the magnitude's leading 64 bits rounded to a
                                    double, scaled by 2**(bits below them), with the sign
Doubles are written as float.hex.
"""
import math
import os
import random
import sys

sys.set_int_max_str_digits(0)
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "zu-engine", "tests", "data", "tower_conversions.tsv")
rng = random.Random(7105)


def fhex(x):
    return float.hex(x)


def nearest_quotient(n, d):
    try:
        return fhex(n / d)
    except OverflowError:
        return "inf" if (n < 0) == (d < 0) else "-inf"


def nearest_int(n):
    try:
        return fhex(float(n))
    except OverflowError:
        return "inf" if n > 0 else "-inf"


def top64(n):
    m = abs(n)
    b = m.bit_length()
    if b <= 64:
        v = float(m)
    else:
        try:
            v = math.ldexp(float(m >> (b - 64)), b - 64)
        except OverflowError:
            v = math.inf
    return fhex(-v if n < 0 else v)


rows = []
# Quotients: exact halves (ties), subnormal, boundary and random sizes.
two53 = 2 ** 53
quot = [(1, 3), (2, 3), (-1, 10), (two53 + 1, 1), (two53 + 3, 1), (2 * two53 + 2, 2), (1, 2 ** 1074),
        (1, 2 ** 1075), (3, 2 ** 1076), (1, 3 * 2 ** 1073), (2 ** 1024 - 2 ** 970, 1), (2 ** 1024 - 2 ** 971, 1),
        (2 ** 1024 - 2 ** 971 - 1, 1), (10 ** 400, 10 ** 399), (10 ** 400, 1), (-10 ** 400, 1), (1, 10 ** 400),
        (-1, 10 ** 400), (7, 2 ** 1080), (2 ** 1075 + 1, 2 ** 2149), (5, 2 ** 1076), (2 ** 60 + 2 ** 7, 1),
        (2 ** 60 + 2 ** 7 + 1, 1), (0, 5)]
for _ in range(200):
    nb = rng.randint(1, 700)
    db = rng.randint(1, 700)
    n = rng.getrandbits(nb) | 1
    d = rng.getrandbits(db) | 1
    g = math.gcd(n, d)
    quot.append((n // g * rng.choice([1, -1]), d // g))
for _ in range(200):  # near ties: a 54-bit odd numerator over a power of two, plus or minus a little
    m = rng.getrandbits(54) | (1 << 53) | 1
    k = rng.randint(-1100, 900)
    n, d = (m << k, 1) if k >= 0 else (m, 1 << -k)
    quot.append((n, d))
    quot.append((n * 10 ** 6 + rng.choice([1, -1]), d * 10 ** 6))
for n, d in quot:
    g = math.gcd(n, d) or 1
    n, d = n // g, d // g
    rows.append(("q", str(n), str(d), nearest_quotient(n, d)))

ints = [2 ** 63, -(2 ** 63) - 1, 2 ** 64 + 1, 2 ** 64 - 1, 2 ** 53 + 1, 2 ** 54 + 2, 10 ** 20, 2 ** 1024,
        2 ** 1024 - 1, 2 ** 1024 - 2 ** 970, 2 ** 1024 - 2 ** 970 - 1, 2 ** 1023 + 2 ** 970,
        2 ** 1023 + 2 ** 970 + 1, (2 ** 64 - 1) << 900, ((2 ** 53 + 1) << 11) << 100,
        (((2 ** 53 + 1) << 11) << 100) + 1, -((((2 ** 53 + 1) << 11) << 100) + 1)]
for _ in range(150):
    ints.append(rng.getrandbits(rng.randint(65, 1100)) * rng.choice([1, -1]))
for _ in range(100):  # ties in the leading bits with lower bits set or clear
    m = (rng.getrandbits(52) | (1 << 52)) * 2 + 1
    v = (m << 10) << rng.randint(1, 300)
    ints.append(v + rng.choice([0, 1]))
for n in ints:
    rows.append(("i", str(n), nearest_int(n), top64(n)))

with open(OUT, "w", encoding="utf-8", newline="\n") as f:
    for r in rows:
        f.write("\t".join(r) + "\n")
print("wrote", len(rows), "rows to", os.path.normpath(OUT))
