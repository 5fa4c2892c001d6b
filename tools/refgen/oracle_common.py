"""What the astronomy oracle scripts share: the model's constants that more than one of them
uses, the refusal, the positive-input check, the 12-significant-digit finishing of outputs and
the writing of case tables.

Not a script of its own: the oracle scripts beside it import it.
"""

import math
import os

ASTRONOMY_DATA = os.path.join(os.path.dirname(__file__), "..", "..", "astronomy", "tests", "data")

PI = math.pi
DEG = 0.017453292519943295
ARCSEC = 4.84813681109536e-6
AU = 149597870700.0
PARSEC = 3.085677581491367e16
MPC = 3.085677581491367e22
LIGHT_YEAR = 9460730472580800.0
JULIAN_YEAR = 31557600.0
GYR = 3.15576e16
G = 6.6743e-11
C = 299792458.0
SIGMA = 5.6703744191844314e-8
K_B = 1.380649e-23
M_E = 9.1093837139e-31
MSUN = 1.988409870698051e30
RSUN = 695700000.0
MEARTH = 5.972167867791379e24
MJUP = 1.8981245973360505e27
RJUP = 71492000.0


class Refused(Exception):
    """A procedure's refusal; its text is the refusal message."""


def require_positive(label, values):
    for v in values:
        if not (math.isfinite(v) and 0 < v):
            raise Refused(label + " must be a positive number")


def finish(pairs):
    """The outputs as the model rounds them: floats to 12 significant digits, zero unsigned;
    flags, texts, ints and non-finite values as they are."""
    out = []
    for k, v in pairs:
        if isinstance(v, (bool, str, int)):
            out.append((k, v))
        elif v == 0:
            out.append((k, 0.0))
        elif not math.isfinite(v):
            out.append((k, v))
        else:
            out.append((k, float(format(v, ".12g")) + 0.0))
    return out


def log_uniform(rng, lo, hi):
    return 10 ** rng.uniform(math.log10(lo), math.log10(hi))


def text(v):
    """A value in a table: repr (shortest round trip), a text as $text."""
    return "$" + v if isinstance(v, str) else repr(v)


def case_line(key, fn, given):
    """key <TAB> name=value;... <TAB> the outputs name=value;... or "!" and the refusal."""
    try:
        expected = ";".join(f"{k}={text(v)}" for k, v in fn(**dict(given)))
    except Refused as refusal:
        expected = "!" + str(refusal)
    inputs = ";".join(f"{n}={text(a)}" for n, a in given)
    return f"{key}\t{inputs}\t{expected}"


def row(key, fn, names, args):
    """The case line of inputs given by position; an input None is left out of the case."""
    return case_line(key, fn, [(n, a) for n, a in zip(names, args) if a is not None])


def write_table(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{len(lines)} cases written to {os.path.normpath(path)}")
