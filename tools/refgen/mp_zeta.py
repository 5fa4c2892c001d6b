#!/usr/bin/env python3
"""Riemann zeta of real arguments above 1, from python3-mpmath at 200 bits, rounded once to
the nearest double. One line per case: s and zeta(s), both as shortest float text.
Usage: mp_zeta.py > zu-engine/tests/data/mp_zeta.txt
"""
import random

import mpmath

mpmath.mp.prec = 200

points = [1.0000001, 1.001, 1.01, 1.1, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.5, 10.0,
          12.0, 15.0, 20.0, 25.0, 30.0, 40.0, 50.0, 59.5, 60.0, 60.5, 61.0, 64.0, 100.0]
rng = random.Random(12)
points += [1.0 + rng.uniform(0.0, 1.0) for _ in range(20)]
points += [rng.uniform(2.0, 60.0) for _ in range(20)]

for s in points:
    print(repr(s), repr(float(mpmath.zeta(mpmath.mpf(s)))))
