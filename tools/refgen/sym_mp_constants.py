#!/usr/bin/env python3
"""Reference values for the big-float evaluation of expressions (zu-engine/tests/sym/pysym_mp_test.cpp).

Prints 200-bit values from mpmath as 90-digit decimal texts, enough digits for the text to read
back as the same 200-bit number: pi, e, and sin(1) * exp(1/3).
"""
import mpmath


def main():
    mpmath.mp.prec = 200
    one = mpmath.mpf(1)
    for name, value in (
        ("kPi200", mpmath.pi),
        ("kE200", mpmath.e),
        ("kSinOneTimesExpThird200", mpmath.sin(one) * mpmath.exp(one / 3)),
    ):
        print(f"{name} = {mpmath.nstr(+value, 90)}")


if __name__ == "__main__":
    main()
