#!/usr/bin/env python3
"""Reference table of the text forms of numbers and texts, from CPython 3.11.

Writes zu-engine/tests/data/tower_text.tsv with the columns: kind, input, repr, str.
  float    input is float.hex(x)
  complex  input is float.hex(re) "," float.hex(im)
  int      input is the decimal digits (built here without the digit limit)
  fraction input is "n/d"
  str      input is the UTF-8 bytes in hexadecimal
  g<n>     input is float.hex(x); repr is '%.<n>g' % x (str column empty)
An integer beyond 4300 digits has no repr in CPython (ValueError); the runtime writes
"<int of N bits>" there, so the table holds that text.
"""
import math
import os
import random
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "zu-engine", "tests", "data", "tower_text.tsv")

rng = random.Random(20240611)
rows = []


def fhex(x):
    return float.hex(x)


def int_repr(n):
    if len(str(abs(n))) > 4300:
        return "<int of %d bits>" % abs(n).bit_length()
    return repr(n)


floats = [0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1 / 3, 2 ** 0.5, 1e16, 1e15, 9999999999999998.0, 1e17,
          123.25, 100.0, 0.001, 0.0001, 0.00001, 1.5e-05, 1e100, 1.5e300, 1e-300, 5e-324, 2.2250738585072014e-308,
          1.7976931348623157e308, math.inf, -math.inf, math.nan, 6.02214076e23, 299792458.0, 7.68, 0.141,
          123456789012345680.0, 1e22, 1e21, 0.5, 2.5, 1234.5678, 1e-7, 9.999999999999999e-05]
for _ in range(300):
    e = rng.randint(-1074, 1023)
    m = rng.random()
    x = math.ldexp(m, e)
    floats.append(x if rng.random() < 0.5 else -x)
for _ in range(100):
    floats.append(round(rng.uniform(-1e6, 1e6), rng.randint(0, 8)))
for x in floats:
    rows.append(("float", fhex(x), repr(x), str(x)))

parts = [0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e16, 1e-05, math.inf, -math.inf, math.nan, 0.1, 3.0]
for re_ in parts:
    for im in parts:
        z = complex(re_, im)
        rows.append(("complex", fhex(re_) + "," + fhex(im), repr(z), str(z)))

ints = [0, 1, -1, 9223372036854775807, -9223372036854775808, 9223372036854775808, -9223372036854775809,
        2 ** 64, 10 ** 20, -(10 ** 30), 10 ** 4299, 10 ** 4300, -(10 ** 4300), 2 ** 14284, -(2 ** 14284),
        2 ** 14287, 2 ** 14288, 2 ** 14289, 10 ** 4300 - 1, -(10 ** 4300 - 1), 3 ** 20000]
for _ in range(8):
    ints.append(rng.getrandbits(rng.randint(65, 14300)) * rng.choice([1, -1]))
for n in ints:
    rows.append(("int", str(n), int_repr(n), int_repr(n)))

fracs = [Fraction(3, 1), Fraction(-1, 2), Fraction(0), Fraction(6, 4), Fraction(10 ** 40, 3), Fraction(-7, 10 ** 25),
         Fraction(1, 3), Fraction(10 ** 5000, 7)]
for q in fracs:
    rows.append(("fraction", "%d/%d" % (q.numerator, q.denominator), repr(q), str(q)))

texts = ["", "abc", "it's", 'say "hi"', "both ' and \"", "tab\there", "line\nbreak", "cr\rx", "back\\slash",
         "\x01\x1f\x7f", "caf\u00e9", "\u65e5\u672c", "\U0001F600", "'", '"', "'\"", " "]
for t in texts:
    rows.append(("str", t.encode("utf-8").hex(), repr(t), t.encode("utf-8").hex()))

sig = [1234.5678, 0.000012345, 0.5, 100.0, 1e6, 0.0001, 0.0, -0.0, math.inf, -math.inf, math.nan, 2.5, 0.125,
       9.9999, 123456789.0, 1e-5, 1.5e300, -3.14159, 5e-324]
for x in sig:
    for n in (0, 1, 2, 3, 4, 6, 10, 17):
        rows.append(("g%d" % n, fhex(x), "%.*g" % (n, x), ""))
for _ in range(200):
    x = math.ldexp(rng.random(), rng.randint(-60, 80)) * rng.choice([1, -1])
    n = rng.randint(1, 20)
    rows.append(("g%d" % n, fhex(x), "%.*g" % (n, x), ""))

with open(OUT, "w", encoding="utf-8", newline="\n") as f:
    for r in rows:
        assert all("\t" not in c and "\n" not in c for c in r), r
        f.write("\t".join(r) + "\n")
print("wrote", len(rows), "rows to", os.path.normpath(OUT))
