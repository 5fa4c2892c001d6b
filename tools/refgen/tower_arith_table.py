#!/usr/bin/env python3
"""Reference table of arithmetic results, from CPython 3.11, for the operand pairs where the
runtime's rules and CPython's agree.

Writes zu-engine/tests/data/tower_arith.tsv with the columns: operator, x, y, result.
Values are written as
  i:<decimal>            an integer (of any size)
  f:<float.hex>          a float
  c:<float.hex>,<float.hex>  a complex number
  q:<num>/<den>          a Fraction
  E:ZeroDivision / E:Overflow   the error that CPython raises
Left out on purpose, where the runtime's rules differ from CPython's: ints beyond 2**53 divided
as ints (the runtime divides their doubles), int ** int beyond the runtime's size limit, big
integers read as doubles (the runtime reads their leading 64 bits only), -inf to a fractional
power (the runtime gives a complex power), complex powers with an infinite or NaN input part,
and comparisons.
"""
import math
import os
import random
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "zu-engine", "tests", "data", "tower_arith.tsv")
rng = random.Random(1103)
INF, NAN = math.inf, math.nan


def enc(v):
    if isinstance(v, bool):
        return "i:%d" % int(v)
    if isinstance(v, int):
        return "i:%d" % v
    if isinstance(v, float):
        return "f:" + float.hex(v)
    if isinstance(v, complex):
        return "c:%s,%s" % (float.hex(v.real), float.hex(v.imag))
    if isinstance(v, Fraction):
        return "q:%d/%d" % (v.numerator, v.denominator)
    raise TypeError(v)


OPS = {
    "/": lambda x, y: x / y,
    "*": lambda x, y: x * y,
    "+": lambda x, y: x + y,
    "-": lambda x, y: x - y,
    "//": lambda x, y: x // y,
    "%": lambda x, y: x % y,
    "**": lambda x, y: x ** y,
}
rows = []


def add(op, x, y):
    try:
        r = enc(OPS[op](x, y))
    except ZeroDivisionError:
        r = "E:ZeroDivision"
    except OverflowError:
        r = "E:Overflow"
    rows.append((op, enc(x), enc(y), r))


def rfloat(lo=-30, hi=30):
    return math.ldexp(rng.random() + 0.5, rng.randint(lo, hi)) * rng.choice([1, -1])


specials = [0.0, -0.0, 1.0, -1.0, 2.5, -7.5, 1e308, -1e308, 5e-324, INF, -INF, NAN, 3.0, 0.5]

# Complex division (Smith's method) and multiplication.
cparts = [0.0, -0.0, 1.0, -2.0, 1e300, INF, NAN]
for a in cparts:
    for b in cparts:
        for c, d in [(0.0, 0.0), (1.0, 2.0), (2.0, 1.0), (NAN, 1.0), (1e-310, 1e300), (-0.0, 3.0), (INF, 1.0)]:
            add("/", complex(a, b), complex(c, d))
            add("*", complex(a, b), complex(c, d))
for _ in range(60):
    add("/", complex(rfloat(), rfloat()), complex(rfloat(), rfloat()))
    add("*", complex(rfloat(-600, 600), rfloat()), complex(rfloat(), rfloat(-600, 600)))
    add("/", complex(rfloat(), rfloat()), rfloat())
    add("/", rng.randint(-100, 100), complex(rfloat(), rfloat()))

# Float floor division and modulo.
for x in specials:
    for y in specials:
        add("//", x, y)
        add("%", x, y)
for _ in range(80):
    x, y = rfloat(), rfloat(-10, 10)
    add("//", x, y)
    add("%", x, y)
    add("//", rng.randint(-10 ** 6, 10 ** 6), y)
    add("%", x, rng.randint(-50, 50))

# Integer floor division and modulo, big and small.
ints = [0, 1, -1, 7, -7, 2, -2, 2 ** 63 - 1, -(2 ** 63), 2 ** 64, -(2 ** 64) - 3, 10 ** 30 + 7, -(10 ** 25)]
for x in ints:
    for y in ints:
        add("//", x, y)
        add("%", x, y)
for _ in range(50):
    x = rng.getrandbits(rng.randint(1, 300)) * rng.choice([1, -1])
    y = rng.getrandbits(rng.randint(1, 200)) * rng.choice([1, -1])
    add("//", x, y)
    add("%", x, y)

# True division of integers of which one is beyond 64 bits (exact quotient, nearest double).
for _ in range(60):
    x = rng.getrandbits(rng.randint(64, 1200)) * rng.choice([1, -1])
    y = rng.getrandbits(rng.randint(1, 1200)) * rng.choice([1, -1]) or 3
    add("/", x, y)
add("/", 10 ** 400, 10 ** 399)
add("/", 10 ** 400, 1)
add("/", 2 ** 64, 0)
add("/", 1, 10 ** 400)
add("/", 1, 2 ** 1100)

# Float powers.
pw = [0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 3.0, -8.0, 1 / 3, 10.0, 400.0, -400.0, 1e308, 5e-324, INF,
      -INF, NAN]
for x in pw:
    for y in pw:
        if x == -INF and math.isfinite(y) and y != int(y):
            continue  # CPython answers inf; the runtime takes the complex power of any negative base
        add("**", x, y)
for _ in range(80):
    add("**", rfloat(-5, 5), rfloat(-4, 6))
    add("**", abs(rfloat(-5, 5)), rfloat(-4, 6))

# Complex powers with finite parts: the integral case (|n| <= 100) and the general one.
for _ in range(60):
    base = complex(rfloat(-3, 3), rfloat(-3, 3))
    add("**", base, rng.randint(-100, 100))
    add("**", base, complex(rng.randint(-20, 20), 0))
    add("**", base, complex(rfloat(-3, 3), rfloat(-3, 3)))
    add("**", base, rfloat(-3, 3))
    add("**", rfloat(-3, 3), base)
for base in [0j, complex(0, 1), complex(1, 1), complex(1e200, 0), complex(-1, 0), complex(0, -0.0)]:
    for e in [0, 1, 2, -1, 101, -101, 0.5, 1j, complex(-1, 0), complex(2, 1), complex(0, 0)]:
        add("**", base, e)

# Integer powers inside the size limit.
for b in [0, 1, -1, 2, -2, 3, 10, -10, 2 ** 63 - 1, -(2 ** 63), 2 ** 64, 12345678901234567890123]:
    for n in [0, 1, 2, 3, 5, 10, 63, -1, -2, -5]:
        if n < 0 and abs(b) > 2 ** 64:
            continue  # the runtime reads such a base through its leading 64 bits only
        add("**", b, n)
for _ in range(60):
    add("**", rng.randint(-3000, 3000), rng.randint(0, 40))

# Fractions.
fr = [Fraction(1, 2), Fraction(-7, 2), Fraction(2, 3), Fraction(0), Fraction(10 ** 20, 3), Fraction(-1, 10 ** 30)]
others = [0, 3, -2, 2 ** 70, Fraction(1, 3), 0.25, -1.5, 0.0]
for q in fr:
    for o in others:
        for op in ["+", "-", "*", "/", "//", "%"]:
            add(op, q, o)
            add(op, o, q)
    for n in [0, 1, 2, -1, -2, 7, Fraction(2), Fraction(1, 2), 0.5, Fraction(-3)]:
        if q < 0 and not (isinstance(n, int) or (isinstance(n, Fraction) and n.denominator == 1)):
            continue  # a negative base with a fractional exponent: CPython's Fraction gives complex too, checked by hand
        add("**", q, n)
for n in [2, -2, Fraction(3), Fraction(-2), Fraction(1, 2)]:
    add("**", 2, n)
    add("**", 2.0, n)

with open(OUT, "w", encoding="utf-8", newline="\n") as f:
    for r in rows:
        f.write("\t".join(r) + "\n")
print("wrote", len(rows), "rows to", os.path.normpath(OUT))
