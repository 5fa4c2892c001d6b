#!/usr/bin/python3
"""Reference texts of format() patterns, from CPython 3.11's format().

Writes zu-engine/tests/data/fmt_cases.tsv: one case per line, three tab-separated fields
(value, spec, expected text). Values are written as the tower tables write them: "i:" and the
decimal digits, "f:" and float.hex (or inf, -inf, nan), "q:n/d"; and "b:True" or "b:False". Only cases where the engine's
format language agrees with CPython are listed here; the engine's own divergences are pinned
by hand in the test file. Fractions are not formatted by CPython 3.11, so their expected text
comes from exact rounding with Fraction arithmetic (round() of a Fraction: half to even).

Run: /usr/bin/python3 tools/refgen/fmt_cases.py > zu-engine/tests/data/fmt_cases.tsv
"""
from fractions import Fraction
import math

INT_CASES = [
    (0, ''), (0, 'd'), (-7, ''), (255, '#x'), (255, '#010X'), (255, 'b'), (255, '_b'), (255, '#o'),
    (255, 'o'), (255, 'X'), (255, '#b'), (-255, '#x'), (-255, 'x'), (1234567, ','), (1234567, '_x'),
    (1234567, '_d'), (1234567, ',d'), (1234567, 'n'), (123, ','), (-1234, ','), (1234, '_'),
    (5, '+'), (5, ' '), (-5, ' '), (5, '+d'), (-42, '=6'), (42, '^7'), (42, '^6'), (42, '*^7'),
    (42, '*<6'), (42, '*>6'), (42, 'é>5'), (-42, '06'), (42, '+06'), (42, '#06x'), (42, '#6x'),
    (42, '=+6'), (7, '010b'), (65, 'c'), (0x20AC, 'c'), (1114111, 'c'),
    (5, '.2f'), (5, 'e'), (5, '%'), (5, '.1%'), (1234567, ',.2f'), (1234567, '.3g'), (-3, '.1e'),
    (9223372036854775807, ''), (-9223372036854775808, ''), (-9223372036854775808, 'x'),
    (-9223372036854775808, '#b'), (-9223372036854775808, ','),
    (10**30, ','), (10**30, ',d'), (10**30, 'd'), (10**30, ''), (-10**30, '_'), (10**30, 'x'),
    (-10**30, '#X'), (2**100, '_b'), (10**30, '.2e'), (10**30, '40,'),
    (2**70, 'f'), (10**30, '%'),
]

FLOAT_CASES = [
    (0.5, '.0f'), (1.5, '.0f'), (2.5, '.0f'), (0.125, '.2f'), (0.375, '.2f'), (-0.0, '.1f'),
    (-0.0, 'f'), (-0.001, '.2f'), (1.5, '10'), (-2.5, '08.1f'), (1.5, ' .2f'), (-1.5, ' .2f'),
    (1234.5, ',.1f'), (1234567.891, ',.3f'), (-1234567.0, ',.0f'), (0.25, '.0%'), (0.125, '.1%'),
    (1.0, '.0e'), (1e16, 'e'), (1.5e5, 'e'), (2e-7, '.0e'), (0.0, 'e'), (-0.0, 'e'), (123.456, '.2e'),
    (1e100, 'e'), (1e-100, '.3e'), (1.5, 'e'),
    (float('inf'), 'e'), (float('-inf'), 'f'), (float('nan'), '+f'), (float('inf'), '%'),
    (float('nan'), 'g'), (float('inf'), '+.3g'), (float('-inf'), '10f'), (float('nan'), '<6e'),
    (1234.5678, '.4g'), (1234.5678, '.3g'), (0.000012345, '.3g'), (0.5, 'g'), (100.0, 'g'),
    (1e6, 'g'), (0.0001, '.3g'), (123456.0, ',g'), (1234567.0, ',g'), (1e-5, 'g'), (1.5, '.0g'),
    (0.1, '.20f'), (0.1, '.17g'), (2.0 ** -1074, '.3e'), (1.7976931348623157e308, '.0f'),
    (1.7976931348623157e308, 'e'), (1e22, 'f'), (5e-324, 'g'),
    (1.5, '+.2f'), (-1.5, '+.2f'), (1.5, '+e'), (0.0, '+g'), (-0.0, '+g'), (3.14159, '+10.3f'),
    (3.14159, '<10.2f'), (3.14159, '^10.2f'), (3.14159, '*^11.2f'), (-3.14159, '=10.2f'),
    (-3.14159, '010.2f'), (3.14159, '010.2f'), (3.14159, '+010.2f'), (3.14159, ' 010.2f'),
    (1234.5, '12,.2f'), (-1234.5, '>12,.2f'), (0.5, '8.1%'), (2.5, '10.1e'),
    (1.5, '<8'), (-1.5, '8'), (1e16, '12'), (1.5, '^9'), (-1.5, '=8'), (1.5, '.2'),
    (1234.5, '.2'), (0.1, '.30'), (1.5, '.3'),
]

BOOL_CASES = [(True, ''), (False, ''), (True, '>3'), (True, 'd'), (False, '#x'), (True, '.2f'), (True, '+')]

FRACTION_CASES = [
    (Fraction(1, 3), '.3f'), (Fraction(-1, 8), '.2f'), (Fraction(5, 2), '.0f'), (Fraction(7, 2), '.0f'),
    (Fraction(-1, 1000), '.2f'), (Fraction(1, 7), '.30f'), (Fraction(-5, 2), '.0f'), (Fraction(3, 8), '.2f'),
    (Fraction(1, 8), '.+2f'), (Fraction(10**30 + 1, 3), '.5f'), (Fraction(0), '.2f'), (Fraction(-3, 1), '.1f'),
    (Fraction(123456789, 1000), '.1f'),
]


def fraction_fixed(x, n):
    q = round(x, n)  # exact, ties to even
    m = abs(q.numerator * 10**n // q.denominator)  # q has at most n decimals, so this is exact
    digits = str(m).rjust(n + 1, '0')
    text = digits[:len(digits) - n] + ('.' + digits[len(digits) - n:] if n else '')
    return ('-' if x < 0 else '') + text


def float_text(x):
    if math.isnan(x) or math.isinf(x):
        return repr(x)
    return x.hex()


def main():
    rows = []
    for v, spec in INT_CASES:
        rows.append(('i:%d' % v, spec, format(v, spec)))
    for v, spec in FLOAT_CASES:
        rows.append(('f:' + float_text(v), spec, format(v, spec)))
    for v, spec in BOOL_CASES:
        rows.append(('b:%s' % v, spec, format(v, spec)))
    for v, spec in FRACTION_CASES:
        n = int(spec[1:-1].lstrip('+'))
        rows.append(('q:%d/%d' % (v.numerator, v.denominator), spec, fraction_fixed(v, n)))
    for row in rows:
        assert all('\t' not in f and '\n' not in f for f in row), row
        print('\t'.join(row))


if __name__ == '__main__':
    main()
