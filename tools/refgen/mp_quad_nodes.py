#!/usr/bin/env python3
"""Abscissae of the tanh-sinh rule on [a, b] at 53 bits, in the order the integrand sees them.

Writes one line per level: the level number, then the abscissae of that level in call order
(shortest float text). Level 1 starts with the centre; each node k gives b - delta, then
a + delta. Computed from the rule's formulas with Python floats (IEEE doubles, the platform
libm), independently of the engine.
Usage: mp_quad_nodes.py > zu-engine/tests/data/mp_quad_nodes_0_1.txt
"""
import math

HALF_PI = 1.5707963267948966


def levels(a, b, prec=53, depth=6):
    tol = 2.0 ** (-prec - 10)
    c = (b - a) * 0.5
    mid = (b + a) * 0.5
    for u in range(1, depth + 1):
        h = 2.0 ** -u
        xs = []
        step = 2 * h
        if u == 1:
            xs.append(mid)
            step = h
        for k in range(0, 20 * 2 ** u + 1):
            t = k * step + h
            s = HALF_PI * math.sinh(t)
            d = 2.0 / (math.exp(2.0 * s) + 1.0)
            if d <= tol:
                break
            delta = d * c
            xs.append(b - delta)
            xs.append(a + delta)
        yield u, xs


if __name__ == "__main__":
    for u, xs in levels(0.0, 1.0):
        print(u, " ".join(repr(x) for x in xs))
