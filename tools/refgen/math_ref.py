#!/usr/bin/python3
"""Reference tables for the math and cmath modules and the double helpers.

Run once with Debian's CPython 3.11 and python3-mpmath:

    python3 tools/refgen/math_ref.py zu-engine/tests/data

Every row is `name <TAB> arguments... <TAB> expected <TAB> ulps`. Values are written exactly:

    f:<float.hex()>      a double (f:nan, f:inf, f:-inf included)
    i:<decimal>          an int of any size
    q:<num>/<den>        a Fraction
    b:True / b:False     a bool
    c:<hex>,<hex>        a complex number (real, imaginary)
    t:<hex>,<hex>        a tuple of two floats
    l:<hex>,<hex>,...    a list of floats (l: alone is the empty list)
    e:<Kind>[:<text>]    an error of that kind and text

`ulps` is the distance in units in the last place that the engine's result may lie from the
expected double: 0 demands the same bits (the sign of a zero included). For complex results it
is `<re>,<im>`. Where it is not 0 the reason is in the generator below: log1p is the fdlibm
algorithm rather than the platform's, the modulus of cmath.polar is the scaled norm rather than
the platform's hypot, and hypot of subnormal values is lifted by 2^1022 before the norm.

Lambert W rows carry an absolute tolerance instead, derived from the conditioning of W (the
engine's result is an iteration, not a correctly rounded value).
"""

import cmath
import math
import os
import random
import struct
import sys
from fractions import Fraction

import mpmath

INF = math.inf
NAN = math.nan


def fhex(x):
    return float.hex(x)


def fval(x):
    return "f:" + fhex(x)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def ulp_distance(a, b):
    def key(x):
        i = bits(x)
        return -(i & ~(1 << 63)) if i >> 63 else i
    return abs(key(a) - key(b))


def encode_arg(v):
    if isinstance(v, bool):
        return "b:" + str(v)
    if isinstance(v, int):
        return "i:" + str(v)
    if isinstance(v, Fraction):
        return "q:%d/%d" % (v.numerator, v.denominator)
    if isinstance(v, complex):
        return "c:%s,%s" % (fhex(v.real), fhex(v.imag))
    return fval(v)


def encode_result(r):
    if isinstance(r, bool):
        return "b:" + str(r)
    if isinstance(r, int):
        return "i:" + str(r)
    if isinstance(r, complex):
        return "c:%s,%s" % (fhex(r.real), fhex(r.imag))
    if isinstance(r, tuple):
        return "t:%s,%s" % (fhex(r[0]), fhex(r[1]))
    return fval(r)


def run(fn, *args):
    """CPython's result or error, encoded."""
    try:
        return encode_result(fn(*args))
    except ValueError as e:
        return "e:Value:" + str(e)
    except OverflowError:
        return "e:Overflow"
    except ZeroDivisionError:
        return "e:ZeroDivision"


# ---- The fdlibm log1p, transcribed from its published algorithm. The platform's log1p (which
# CPython calls) evaluates the same polynomial in another order and differs in the last bit for
# about one argument in two thousand; the engine uses the fdlibm form everywhere.

def _hi(x):
    h = bits(x) >> 32
    return h - (1 << 32) if h >= 1 << 31 else h


def _with_hi(x, h):
    return from_bits(((h & 0xFFFFFFFF) << 32) | (bits(x) & 0xFFFFFFFF))


def fdlibm_log1p(x):
    ln2_hi, ln2_lo = 6.93147180369123816490e-01, 1.90821492927058770002e-10
    lp = [0, 6.666666666666735130e-01, 3.999999999940941908e-01, 2.857142874366239149e-01,
          2.222219843214978396e-01, 1.818357216161805012e-01, 1.531383769920937332e-01,
          1.479819860511658591e-01]
    hx = _hi(x)
    ax = hx & 0x7FFFFFFF
    k, hu, f, c = 1, 0, 0.0, 0.0
    if hx < 0x3FDA827A:
        if ax >= 0x3FF00000:
            return -INF if x == -1.0 else NAN
        if ax < 0x3E200000:
            return x if ax < 0x3C900000 else x - x * x * 0.5
        if hx > 0 or hx <= -1076707645:  # 0xbfd2bec3 as a signed word
            k, f, hu = 0, x, 1
    if hx >= 0x7FF00000:
        return x + x
    if k != 0:
        if hx < 0x43400000:
            u = 1.0 + x
            hu = _hi(u)
            k = (hu >> 20) - 1023
            c = 1.0 - (u - x) if k > 0 else x - (u - 1.0)
            c /= u
        else:
            u = x
            hu = _hi(u)
            k = (hu >> 20) - 1023
            c = 0.0
        hu &= 0x000FFFFF
        if hu < 0x6A09E:
            u = _with_hi(u, hu | 0x3FF00000)
        else:
            k += 1
            u = _with_hi(u, hu | 0x3FE00000)
            hu = (0x00100000 - hu) >> 2
        f = u - 1.0
    hfsq = 0.5 * f * f
    if hu == 0:
        if f == 0.0:
            if k == 0:
                return 0.0
            c += k * ln2_lo
            return k * ln2_hi + c
        r = hfsq * (1.0 - 0.66666666666666666 * f)
        return f - r if k == 0 else k * ln2_hi - ((r - (k * ln2_lo + c)) - f)
    s = f / (2.0 + f)
    z = s * s
    r = z * (lp[1] + z * (lp[2] + z * (lp[3] + z * (lp[4] + z * (lp[5] + z * (lp[6] + z * lp[7]))))))
    if k == 0:
        return f - (hfsq - s * (hfsq + r))
    return k * ln2_hi - ((hfsq - (s * (hfsq + r) + (k * ln2_lo + c))) - f)


def log1p_expected(x):
    """math.log1p with the fdlibm algorithm, checked against CPython to within one ulp."""
    try:
        ref = math.log1p(x)
    except ValueError:
        return "e:Value:math domain error"
    mine = fdlibm_log1p(x)
    assert (math.isnan(ref) and math.isnan(mine)) or ulp_distance(ref, mine) <= 1, x
    return fval(mine)


# ---- Argument sets -------------------------------------------------------------------------

rng = random.Random(20240611)

SUBNORMALS = [5e-324, 1e-320, 2.225073858507201e-308]
SPECIAL = [0.0, -0.0, 5e-324, -5e-324, 1e-320, 2.2250738585072014e-308, 1e-300, 1e-200, 1e-20,
           2.0 ** -54, 2.0 ** -30, 1e-8, 0.1, 0.25, 0.5, 0.7, 1.0 - 2.0 ** -53, 1.0, 1.0 + 2.0 ** -52,
           1.5, 2.0, 2.5, 3.0, math.pi, 10.0, 100.0, 709.0, 709.7827128933840, 710.0, 1e10, 1e16,
           2.0 ** 52 + 0.5, 1e100, 1e300, 1.7976931348623157e308, INF, NAN]
SPECIAL = SPECIAL + [-x for x in SPECIAL if x != 0.0 and not math.isnan(x)]


def randoms(n, lo_exp, hi_exp, signed=True):
    out = []
    for _ in range(n):
        x = rng.uniform(1.0, 2.0) * 2.0 ** rng.randint(lo_exp, hi_exp)
        out.append(-x if signed and rng.random() < 0.5 else x)
    return out


def uniform(n, lo, hi):
    return [rng.uniform(lo, hi) for _ in range(n)]


# Per function: extra arguments that reach its own branches.
EXTRA = {
    "exp": uniform(30, -750, 720) + [-745.2, -745.1, 709.78, 709.79],
    "expm1": uniform(30, -40, 710) + randoms(10, -60, -1),
    "sinh": uniform(30, -715, 715) + [710.4, 710.5, -710.5],
    "cosh": uniform(30, -715, 715) + [710.4, 710.5],
    "log": randoms(40, -1074, 1023, signed=False),
    "log2": randoms(30, -1074, 1023, signed=False) + [2.0 ** k for k in (-1074, -1022, -1, 1, 1023)],
    "log10": randoms(30, -1074, 1023, signed=False) + [10.0 ** k for k in range(-5, 23)] + [1e-300, 1e300],
    "log1p": uniform(30, -1.0, 3.0) + randoms(40, -60, 60) + [-0.2929, -0.29289, 0.41421, 0.41422, 2.0 ** 53, 1e300],
    "sqrt": randoms(30, -1074, 1023, signed=False) + [4.0, 2.0, 1e-310],
    "sin": uniform(30, -10, 10) + randoms(20, -30, 1000),
    "cos": uniform(30, -10, 10) + randoms(20, -30, 1000),
    "tan": uniform(30, -10, 10) + randoms(20, -30, 1000) + [math.pi / 2],
    "asin": uniform(40, -1.0, 1.0) + [1.0000000000000002],
    "acos": uniform(40, -1.0, 1.0),
    "atan": randoms(40, -60, 1000),
    "tanh": uniform(40, -25, 25),
    "asinh": randoms(40, -60, 1000),
    "erf": uniform(40, -7, 7),
    "erfc": uniform(40, -7, 30),
    "acosh": uniform(20, 1.0, 3.0) + randoms(20, 0, 1000, signed=False),
    "atanh": uniform(40, -1.0, 1.0),
    "fabs": [],
    "radians": uniform(10, -720, 720) + [180.0, 90.0],
    "degrees": uniform(10, -10, 10),
    "gamma": [float(n) for n in range(1, 31)] + [170.0, 171.0, 171.6, 171.7, 172.0, 200.0, 201.0,
              -1.0, -2.0, -200.5, -201.5, -250.25, -0.5, -1.5, -2.5, 1e-21, -1e-21, 1e-320, 4.999999,
              5.0000001, 139.9, 140.0, 140.1, -139.9, -140.5, -170.3, -180.2, 5.524680040776729,
              5.52468004077673, 0.5, 1.5, 2.5, 24.5, 1e-19, -1e-19]
             + uniform(60, -200, 200) + uniform(30, 0, 10) + uniform(20, -10, 0),
    "lgamma": [float(n) for n in range(-3, 5)] + [0.5, -0.5, 1e-21, -1e-21, 1e-300, 1e305, 1e306,
               1e307, 1e308, 2.0 ** 1023, -2.5, -100.5, -1e10 - 0.5, 4.9, 5.1, 2.0000000000000004,
               0.9999999999999999]
              + uniform(60, -200, 200) + randoms(20, 0, 1000, signed=False) + uniform(20, 0, 5),
}

FUNCS = list(EXTRA)


def real_rows():
    rows = []
    for name in FUNCS:
        fn = getattr(math, name)
        for x in SPECIAL + EXTRA[name]:
            expect = log1p_expected(x) if name == "log1p" else run(fn, x)
            if name in ("asin", "acos") and math.isnan(x):
                expect = "e:Value:math domain error"  # the module refuses NaN here, CPython passes it
            rows.append((name, fval(x), expect, "0"))
    # isnan, isinf, isfinite and the integer functions on doubles.
    for name in ("isnan", "isinf", "isfinite"):
        for x in SPECIAL:
            rows.append((name, fval(x), run(getattr(math, name), x), "0"))
    rounding = [0.0, -0.0, 0.5, -0.5, 1.0, 2.5, -2.5, 2.7, -2.7, 1e-300, -1e-300, 4503599627370495.5,
                -4503599627370495.5, 1e15 + 0.3, 9.2e18, -9.2e18, 9.223372036854775e18,
                -9.223372036854775808e18, 9.223372036854775808e18, 1e19, -1e19, 1e300, -1e300,
                1.7976931348623157e308, INF, -INF, NAN] + uniform(10, -1e6, 1e6)
    for name in ("floor", "ceil", "trunc"):
        for x in rounding:
            expect = run(getattr(math, name), x)
            if math.isnan(x):
                expect = "e:Value:cannot convert float NaN to integer"
            elif math.isinf(x):
                expect = "e:Overflow"
            rows.append((name, fval(x), expect, "0"))
    # Exact arguments: ints of any size, fractions and bools.
    big = [10 ** 400, 2 ** 2000, 2 ** 1024 - 1, 2 ** 1024, 2 ** 1023, 3 ** 1000, 7 ** 5000 + 1,
           10 ** 22, 2 ** 63 - 1, 2 ** 63, 2 ** 64 + 1, 12345678901234567890123, 1, 2, 10, 1000,
           10 ** 15, 0, -5, -(10 ** 400), -(2 ** 63)]
    for name in ("log", "log2", "log10"):
        for n in big:
            rows.append((name, "i:%d" % n, run(getattr(math, name), n), "0"))
    for name in ("sqrt", "exp", "sin", "isfinite", "isnan", "gamma", "atan"):
        for n in (10 ** 400, -(10 ** 400), 10 ** 20, 3, -1, 0):
            rows.append((name, "i:%d" % n, run(getattr(math, name), n), "0"))
    for name in ("floor", "ceil", "trunc"):
        for n in (0, -7, 2 ** 63 - 1, -(2 ** 63), 2 ** 100, -(3 ** 90)):
            rows.append((name, "i:%d" % n, run(getattr(math, name), n), "0"))
        for q in (Fraction(-7, 2), Fraction(7, 2), Fraction(-1, 3), Fraction(6, 3), Fraction(10 ** 30, 3),
                  Fraction(-(10 ** 30), 7), Fraction(2 ** 64 + 1, 2), Fraction(-(2 ** 127), 2 ** 64)):
            rows.append((name, encode_arg(q), run(getattr(math, name), q), "0"))
        rows.append((name, "b:True", run(getattr(math, name), True), "0"))
    for q in (Fraction(1, 4), Fraction(-1, 3)):
        for name in ("sqrt", "exp", "log"):
            rows.append((name, encode_arg(q), run(getattr(math, name), q), "0"))
    rows.append(("log", "b:True", run(math.log, True), "0"))
    rows.append(("log", "b:False", run(math.log, False), "0"))
    return rows


def binary_rows():
    rows = []
    pairs_special = [0.0, -0.0, 5e-324, 1e-310, 1.0, -1.0, 2.0, -7.0, 5.5, 1e308, -1e308, 1e-300, INF, -INF, NAN]
    for a in pairs_special:
        for b in pairs_special:
            rows.append(("atan2", fval(a), fval(b), run(math.atan2, a, b), "0"))
            rows.append(("hypot", fval(a), fval(b), run(math.hypot, a, b), hypot_ulps(a, b)))
            if math.isfinite(a) and b != 0.0 and not math.isnan(b):
                rows.append(("fmod", fval(a), fval(b), run(math.fmod, a, b), "0"))
    for _ in range(150):
        a = rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023)
        b = rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023)
        if rng.random() < 0.5:
            b = a * rng.uniform(-1, 1) * 2.0 ** rng.randint(-60, 0)
        rows.append(("atan2", fval(a), fval(b), run(math.atan2, a, b), "0"))
        rows.append(("hypot", fval(a), fval(b), run(math.hypot, a, b), hypot_ulps(a, b)))
        if b != 0.0:
            rows.append(("fmod", fval(a), fval(b), run(math.fmod, a, b), "0"))
    for a, b in ((3, 4), (-7, 2), (7, -2), (10 ** 20, 3), (5, 0), (2 ** 1023, 2 ** 1023)):
        for name in ("atan2", "hypot", "fmod"):
            rows.append((name, "i:%d" % a, "i:%d" % b, run(getattr(math, name), a, b), "0"))
    return rows


def hypot_ulps(a, b):
    # CPython 3.11 treats a subnormal maximum by dividing by it; the engine lifts by 2^1022 and
    # scales back, which can round the last bit of a subnormal result the other way.
    m = max(abs(a), abs(b))
    return "1" if 0.0 < m < 2.2250738585072014e-308 else "0"


def fsum_rows():
    lists = [
        [0.1] * 10, [1e100, 1.0, -1e100], [1e-16, 1.0, 1e16], [], [-0.0], [-0.0, -0.0], [0.0, -0.0],
        [1.0, -1.0], [1e308, 1e308], [1e308, 1e308, -1e308], [INF, 1.0], [-INF, 1.0, 2.0], [INF, INF],
        [INF, -INF], [NAN, 1.0], [NAN, INF], [1e308, -1e308, 1.0], [2.0 ** 53, 1.0, 1.0],
        [2.0 ** 53, -0.5, -2.0 ** -54], [2.0 ** 53, 1.0, 2.0 ** -100], [2.0 ** 53, 1.0, -2.0 ** -100],
        [1.7976931348623157e308, -1.7976931348623157e308 / 2 ** 53], [5e-324, 5e-324, -1e-320],
        [0.1, 0.2, 0.3], [1e-300, 1.0, -1.0],
    ]
    for _ in range(60):
        n = rng.randint(2, 40)
        lists.append([rng.uniform(-1, 1) * 2.0 ** rng.randint(-80, 80) for _ in range(n)])
    for _ in range(20):  # heavy cancellation
        base = [rng.uniform(-1, 1) * 2.0 ** rng.randint(-30, 300) for _ in range(rng.randint(2, 12))]
        tail = [rng.uniform(-1, 1) * 2.0 ** rng.randint(-60, 0) for _ in range(3)]
        lists.append(base + tail + [-x for x in base])
    rows = []
    for items in lists:
        arg = "l:" + ",".join(fhex(x) for x in items)
        rows.append(("fsum", arg, run(math.fsum, items), "0"))
    return rows


# ---- cmath ---------------------------------------------------------------------------------

CFUNCS = ["exp", "log", "log10", "sqrt", "sin", "cos", "tan", "sinh", "cosh", "tanh", "asin", "acos",
          "atan", "asinh", "acosh", "atanh"]
CPARTS = [0.0, -0.0, 1e-320, -1e-320, 1e-160, 0.5, -0.5, 1.0, -1.0, 1.5, -2.0, 3.0, 700.0, -710.0,
          1e154, -1e200, 1e308, -1.7976931348623157e308]


def uses_log1p(name, z):
    """Whether CPython's result for this finite z came from log1p, and in which part."""
    x, y = z.real, z.imag
    large, tiny = 4.4942328371557893e307, 2.2250738585072014e-308
    if name in ("log", "log10"):
        ax, ay = abs(x), abs(y)
        if ax > large or ay > large or (ax < tiny and ay < tiny):
            return None
        h = math.hypot(ax, ay)
        return "re" if 0.71 <= h <= 1.73 else None
    if name in ("atanh", "atan"):
        if name == "atan":
            x, y = -y, x
        if x < 0:
            x, y = -x, -y
        big = 6.703903964971298e153
        if x > big or abs(y) > big or (x == 1.0 and abs(y) < 1.4916681462400413e-154):
            return None
        return "re" if name == "atanh" else "im"
    return None


def cmath_rows():
    zs = [complex(a, b) for a in CPARTS for b in CPARTS]
    for _ in range(80):
        zs.append(complex(rng.uniform(-3, 3), rng.uniform(-3, 3)))
    for _ in range(40):
        zs.append(complex(rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023),
                          rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023)))
    # Both sides of every branch cut.
    for x in (-3.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 3.0, 1e300):
        for y in (0.0, -0.0):
            zs.append(complex(x, y))
            zs.append(complex(y, x))
    rows = []
    for name in CFUNCS:
        fn = getattr(cmath, name)
        for z in zs:
            expect = run(fn, z)
            part = uses_log1p(name, z) if expect.startswith("c:") else None
            ulps = {"re": "1,0", "im": "0,1"}.get(part, "0,0")
            rows.append((name, encode_arg(z), expect, ulps))
    nonfinite = [complex(INF, 0.0), complex(1.0, -INF), complex(NAN, 1.0), complex(INF, NAN), complex(NAN, NAN)]
    for z in zs[::3] + nonfinite:
        # CPython's phase reports the underflow of a tiny angle as an OverflowError; the angle
        # itself (what math.atan2 gives) is the module's answer.
        phase = run(cmath.phase, z)
        if phase == "e:Overflow":
            phase = run(math.atan2, z.imag, z.real)
        rows.append(("phase", encode_arg(z), phase, "0"))
        # The modulus is the scaled norm, CPython's the platform's hypot: equal or one ulp apart.
        rows.append(("polar", encode_arg(z), run(cmath.polar, z), "1,0"))
        rows.append(("isnan", encode_arg(z), run(cmath.isnan, z), "0"))
        rows.append(("isfinite", encode_arg(z), run(cmath.isfinite, z), "0"))
    for v in (-1, 2, Fraction(1, 4), 10 ** 20, True, -2.0):
        for name in ("sqrt", "log", "acos", "atanh", "phase"):
            rows.append((name, encode_arg(v), run(getattr(cmath, name), v), "0,0" if name != "phase" else "0"))
    return rows


# ---- Double helpers ------------------------------------------------------------------------

def helper_rows():
    rows = []
    xs = SPECIAL + EXTRA["log1p"] + randoms(200, -1074, 1023) + uniform(100, -1, 1)
    for x in xs:
        rows.append(("log1p_f64", fval(x), fval(fdlibm_log1p(x)), "0"))
    for x in SPECIAL + EXTRA["log10"] + randoms(200, -1074, 1023, signed=False):
        if x > 0 and not math.isnan(x):
            rows.append(("log10_f64", fval(x), fval(math.log10(x)), "0"))
    mpmath.mp.prec = 200
    for _ in range(300):
        a = rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023)
        b = a * rng.uniform(-1, 1) * 2.0 ** rng.randint(-70, 0) if rng.random() < 0.6 else \
            rng.uniform(-1, 1) * 2.0 ** rng.randint(-1074, 1023)
        exact = float(mpmath.sqrt(mpmath.mpf(a) ** 2 + mpmath.mpf(b) ** 2))
        # musl's hypot is within one ulp of the correctly rounded norm.
        rows.append(("hypot_f64", fval(a), fval(b), fval(exact), "1"))
    return rows


def lambert_rows():
    mpmath.mp.prec = 200
    e_hi, e_lo = 2.718281828459045, 1.4456468917292502e-16
    inv_e = -0.36787944117144233
    xs = [0.0, 1.0, -0.1, 1e-300, -1e-300, 1e-10, -1e-10, 0.5, 2.0, 2.9, 3.0, 3.1, 10.0, 1e10, 1e100,
          1e300, 1.7976931348623157e308, -0.2, -0.3, -0.36, -0.367, -0.3678, -0.36787944,
          -0.367879441171, -0.3678794411714, -0.36787944117144, -0.367879441171442,
          inv_e, math.nextafter(inv_e, 0), math.nextafter(math.nextafter(inv_e, 0), 0),
          math.nextafter(inv_e, -1), -0.36787944117145, -0.5, -1.0, -INF, INF, NAN]
    xs += uniform(40, -0.3678794, 0) + randoms(30, -60, 1020, signed=False) + [-(2.0 ** -k) for k in range(2, 1075, 41)]
    rows = []
    for lower in (False, True):
        for x in xs:
            branch = "-1" if lower else "0"
            if math.isnan(x):
                rows.append(("lambert_w", fval(x), branch, "e:Value:LambertW of NaN", "0"))
                continue
            b = (e_hi * x + 1.0) + e_lo * x
            if b < 0.0:
                if b >= -2.0 ** -49:
                    rows.append(("lambert_w", fval(x), branch, fval(-1.0), "0"))
                else:
                    rows.append(("lambert_w", fval(x), branch, "e:Value:LambertW below -1/e has no real value", "0"))
                continue
            if lower and x >= 0.0:
                rows.append(("lambert_w", fval(x), branch,
                             "e:Value:the lower branch of LambertW is real only for -1/e <= x < 0", "0"))
                continue
            if x == 0.0 or math.isinf(x):
                rows.append(("lambert_w", fval(x), branch, fval(x), "0"))
                continue
            w = mpmath.lambertw(mpmath.mpf(x), -1 if lower else 0)
            assert abs(w.imag) == 0, x
            w = w.real
            wf = float(w)
            # The input is known to about one rounding of e x + 1, and W's sensitivity to that
            # grows as 1 / |1 + W| towards the branch point; away from it a few ulps remain.
            sens = (abs(w) + 1) / abs(1 + w)
            tol = 8 * math.ulp(wf) + 8 * 2.0 ** -52 * float(sens)
            rows.append(("lambert_w", fval(x), branch, fval(wf), repr(tol)))
    return rows


def write(path, header, rows):
    with open(path, "w") as f:
        f.write("# " + header + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "zu-engine/tests/data"
    write(os.path.join(out, "math_real.tsv"), "name\targ\texpected\tulps", real_rows())
    write(os.path.join(out, "math_binary.tsv"), "name\ta\tb\texpected\tulps", binary_rows())
    write(os.path.join(out, "math_fsum.tsv"), "name\titems\texpected\tulps", fsum_rows())
    write(os.path.join(out, "math_cmath.tsv"), "name\tz\texpected\tulps", cmath_rows())
    write(os.path.join(out, "math_helpers.tsv"), "name\targs...\texpected\tulps", helper_rows())
    write(os.path.join(out, "math_lambert_w.tsv"), "name\tx\tbranch\texpected\tabs_tolerance", lambert_rows())


if __name__ == "__main__":
    main()
