"""The program's unit reader, re-stated in Python for the pack tools.

The generator converts stated values to SI with it, and the checker uses it to
prove that every unit text the pack writes is one the program can read.  It
follows the engine's reader: a fixed symbol table, nine SI prefixes on the
prefixable symbols, five special angle and temperature names, products and
quotients with parentheses, and one rational exponent per factor.
"""

from fractions import Fraction
import math
import re

# Dimension order: mass, length, time, current, temperature, amount,
# luminous intensity, angle.
DIM_NAMES = ("mass", "length", "time", "current", "temperature", "amount",
             "luminous", "angle")


def dims(**exps):
    return tuple(Fraction(exps.get(n, 0)) for n in DIM_NAMES)


NONE = dims()
ENERGY = dims(mass=1, length=2, time=-2)
POWER = dims(mass=1, length=2, time=-3)
PRESSURE = dims(mass=1, length=-1, time=-2)
RESISTANCE = dims(mass=1, length=2, time=-3, current=-2)
CONDUCTANCE = dims(mass=-1, length=-2, time=3, current=2)

# symbol -> (factor, dimensions, prefixable)
BASE_SYMBOLS = {
    "%": (0.01, NONE, False),
    "A": (1.0, dims(current=1), True),
    "C": (1.0, dims(time=1, current=1), True),
    "F": (1.0, dims(mass=-1, length=-2, time=4, current=2), True),
    "H": (1.0, dims(mass=1, length=2, time=-2, current=-2), True),
    "J": (1.0, ENERGY, True),
    "K": (1.0, dims(temperature=1), True),
    "L": (0.001, dims(length=3), True),
    "N": (1.0, dims(mass=1, length=1, time=-2), True),
    "S": (1.0, CONDUCTANCE, True),
    "T": (1.0, dims(mass=1, time=-2, current=-1), True),
    "V": (1.0, dims(mass=1, length=2, time=-3, current=-1), True),
    "W": (1.0, POWER, True),
    "g": (0.001, dims(mass=1), True),
    "h": (3600.0, dims(time=1), False),
    "m": (1.0, dims(length=1), True),
    "s": (1.0, dims(time=1), True),
    "t": (1000.0, dims(mass=1), False),
    "kg": (1.0, dims(mass=1), False),
    "cd": (1.0, dims(luminous=1), False),
    "hr": (3600.0, dims(time=1), False),
    "Pa": (1.0, PRESSURE, True),
    "Hz": (1.0, dims(time=-1), True),
    "\u03a9": (1.0, RESISTANCE, True),
    "Wb": (1.0, dims(mass=1, length=2, time=-2, current=-1), True),
    "eV": (1.602176634e-19, ENERGY, True),
    "Wh": (3600.0, ENERGY, True),
    "Nm": (1.0, ENERGY, False),
    "ft": (0.3048, dims(length=1), False),
    "mi": (1609.344, dims(length=1), False),
    "yd": (0.9144, dims(length=1), False),
    "hp": (745.6998715822702, POWER, False),
    "yr": (31557600.0, dims(time=1), False),
    "VA": (1.0, POWER, True),
    "mol": (1.0, dims(amount=1), True),
    "rad": (1.0, dims(angle=1), True),
    "min": (60.0, dims(time=1), False),
    "day": (86400.0, dims(time=1), False),
    "atm": (101325.0, PRESSURE, False),
    "bar": (100000.0, PRESSURE, True),
    "ohm": (1.0, RESISTANCE, True),
    "mph": (0.44704, dims(length=1, time=-1), False),
    "cal": (4.184, ENERGY, True),
    "Cal": (4184.0, ENERGY, False),
    "rpm": (0.10471975511965977, dims(time=-1, angle=1), False),
    "var": (1.0, POWER, True),
    "VAr": (1.0, POWER, True),
    "mho": (1.0, CONDUCTANCE, False),
    "mmHg": (133.322387415, PRESSURE, False),
}

# The astronomical symbols that the model's own questions and meanings use.
ASTRO_SYMBOLS = {
    "pc": (3.085677581491367e16, dims(length=1), True),
    "ly": (9460730472580800.0, dims(length=1), False),
    "au": (149597870700.0, dims(length=1), False),
    "Lsun": (3.828e26, POWER, False),
    "Rsun": (695700000.0, dims(length=1), False),
    "Msun": (1.988409870698051e30, dims(mass=1), False),
    "Mearth": (5.972167867791379e24, dims(mass=1), False),
    "Mjup": (1.8981245973360505e27, dims(mass=1), False),
    "Rearth": (6378100.0, dims(length=1), False),
    "Rjup": (71492000.0, dims(length=1), False),
    "arcsec": (4.84813681109536e-6, dims(angle=1), False),
    "arcmin": (2.908882086657216e-4, dims(angle=1), False),
    "mas": (4.84813681109536e-9, dims(angle=1), False),
    "Gyr": (3.15576e16, dims(time=1), False),
    "Myr": (3.15576e13, dims(time=1), False),
    "d": (86400.0, dims(time=1), False),
    "gauss": (1e-4, dims(mass=1, time=-2, current=-1), False),
    "Angstrom": (1e-10, dims(length=1), False),
}

# name -> (factor, offset, dimensions); tried when the whole name is no symbol.
SPECIAL_NAMES = {
    "\u00b0": (0.017453292519943295, 0.0, dims(angle=1)),
    "deg": (0.017453292519943295, 0.0, dims(angle=1)),
    "rev": (6.283185307179586, 0.0, dims(angle=1)),
    "\u00b0C": (1.0, 273.15, dims(temperature=1)),
    "degC": (1.0, 273.15, dims(temperature=1)),
}

PREFIXES = {"G": 1e9, "M": 1e6, "k": 1e3, "c": 0.01, "m": 0.001, "u": 1e-6,
            "\u00b5": 1e-6, "\u03bc": 1e-6, "n": 1e-9, "p": 1e-12, "f": 1e-15}


class UnitError(ValueError):
    pass


def _resolve_name(name, table):
    if name in table:
        factor, d, _ = table[name]
        return factor, 0.0, d
    if name in SPECIAL_NAMES:
        return SPECIAL_NAMES[name]
    if len(name) >= 2 and name[0] in PREFIXES and name[1:] in table:
        factor, d, prefixable = table[name[1:]]
        if prefixable:
            return PREFIXES[name[0]] * factor, 0.0, d
    raise UnitError("unknown unit: " + name)


_NAME_CHARS = "A-Za-z\u00b0\u00b5\u03bc\u03a9"
_TOKEN = re.compile(
    r"\s*(?:(?P<op>[()*/%])|(?P<one>1)(?![\w.])|"
    r"(?P<exp>\^(?:-?\d+(?:\.\d+)?|\(\s*-?\d+\s*(?:/\s*\d+\s*)?\)))|"
    r"(?P<name>[" + _NAME_CHARS + r"]+))")


def _exponent(text):
    inner = text[1:].strip(" ()").replace(" ", "")
    if "/" in inner:
        p, q = inner.split("/", 1)
        return Fraction(int(p), int(q))
    return Fraction(inner)


def parse_unit(text, astronomical=True):
    """Returns (factor, offset, dims) or raises UnitError."""
    table = dict(BASE_SYMBOLS)
    if astronomical:
        table.update(ASTRO_SYMBOLS)
    src = (text.replace("\u00b2", "^2").replace("\u00b3", "^3")
           .replace("\u00b7", "*").replace("\u22c5", "*")
           .replace("\u2212", "-").replace("**", "^").strip())
    if not src or len(src) > 60:
        raise UnitError("empty or oversized unit")
    tokens, pos = [], 0
    while pos < len(src):
        m = _TOKEN.match(src, pos)
        if not m or m.end() == pos:
            if src[pos:].strip() == "":
                break
            raise UnitError("not a unit: " + text)
        kind = m.lastgroup
        tokens.append((kind, m.group(kind)))
        pos = m.end()
    state = {"i": 0}

    def peek():
        return tokens[state["i"]] if state["i"] < len(tokens) else (None, None)

    def factor():
        kind, val = peek()
        if kind == "one":
            state["i"] += 1
            unit = (1.0, 0.0, NONE)
        elif kind == "op" and val == "(":
            state["i"] += 1
            unit = product()
            if peek() != ("op", ")"):
                raise UnitError("unbalanced parenthesis")
            state["i"] += 1
        elif kind == "op" and val == "%":
            state["i"] += 1
            unit = _resolve_name("%", table)
        elif kind == "name":
            state["i"] += 1
            unit = _resolve_name(val, table)
        else:
            raise UnitError("not a unit: " + text)
        kind, val = peek()
        if kind == "exp":
            state["i"] += 1
            p = _exponent(val)
            if unit[1] != 0.0:
                raise UnitError("an offset unit cannot be raised to a power")
            unit = (unit[0] ** (p.numerator / p.denominator), 0.0,
                    tuple(x * p for x in unit[2]))
        return unit

    def product():
        left = factor()
        while peek() in (("op", "*"), ("op", "/")):
            op = peek()[1]
            state["i"] += 1
            right = factor()
            if left[1] != 0.0 or right[1] != 0.0:
                raise UnitError(
                    "an offset unit cannot be combined with another unit")
            if op == "*":
                left = (left[0] * right[0], 0.0,
                        tuple(a + b for a, b in zip(left[2], right[2])))
            else:
                left = (left[0] / right[0], 0.0,
                        tuple(a - b for a, b in zip(left[2], right[2])))
        return left

    result = product()
    if state["i"] != len(tokens):
        raise UnitError("not a unit: " + text)
    if not math.isfinite(result[0]):
        raise UnitError("not a unit: " + text)
    return result


ANGLE = dims(angle=1)


def is_hours_of_angle(text, kind, takes_hours):
    """An angle stated in "h" for an input that takes hours (an hour angle, a
    right ascension): hours of 15 degrees, as the engine reads it."""
    return takes_hours and text == "h" and kind_dims(kind) == ANGLE


def si_of(number, text, kind, takes_hours=False):
    """The SI double the engine makes of `number text` for an input of this
    kind: hours of angle become (x * 15) degrees first."""
    if is_hours_of_angle(text, kind, takes_hours):
        return float(number) * 15 * SPECIAL_NAMES["deg"][0]
    factor, offset, _ = parse_unit(text)
    return float(number) * factor + offset


def kind_dims(kind):
    return tuple(Fraction(x) for x in kind["dim"])


def measures(text, kind, takes_hours=False):
    """Whether the engine reads `text` as a unit of this kind."""
    if is_hours_of_angle(text, kind, takes_hours):
        return True
    try:
        _, _, got = parse_unit(text)
    except UnitError:
        return False
    return got == kind_dims(kind)


def dims_text(d):
    """The eight exponents as the pack writes them ("1", "-2", "1/2")."""
    return [str(x) for x in d]
