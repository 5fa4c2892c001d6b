"""Small constructors for the catalog's formula texts.

A formula is written twice: as plain-text runs (`runs`, from a text with
"_{...}" subscripts and "^{...}" superscripts) and as a math tree, a nested
list whose first element is a tag ("g" row, "i" identifier, "n" number ...).
The tree helpers take plain strings and classify them, so that a formula reads
close to how it is typeset: g("M", "=", "m", "−", "5", ...).
"""

import re

NORMAL, SUPERSCRIPT, SUBSCRIPT = 0, 1, 2

OPERATORS = {"=", "+", "−", "×", "·", "/", "<", ">", "≤", "≥", "≠", "≪", "≈",
             "⊥", "±"}
PUNCTUATION = {",", ";", ":"}
NUMBER = re.compile(r"^−?\d+(\.\d+)?$")

THIN = ["s", 0.17]
MEDIUM = ["s", 0.25]
QUAD = ["s", 1.0]


def runs(text):
    """The formula as [text, style] runs: "r_{s} = 2GM/c^{2}" gives
    ["r", 0], ["s", 2], [" = 2GM/c", 0], ["2", 1]."""
    out = []

    def add(piece, style):
        if not piece:
            return
        if out and out[-1][1] == style:
            out[-1][0] += piece
        else:
            out.append([piece, style])

    pos = 0
    plain = []
    while pos < len(text):
        mark = text[pos:pos + 2]
        if mark in ("_{", "^{"):
            end = text.find("}", pos + 2)
            if end < 0:
                raise ValueError(f"unclosed script in {text!r}")
            add("".join(plain), NORMAL)
            plain = []
            add(text[pos + 2:end], SUBSCRIPT if mark == "_{" else SUPERSCRIPT)
            pos = end + 1
        else:
            plain.append(text[pos])
            pos += 1
    add("".join(plain), NORMAL)
    return out


def node(x):
    """A tree node from a node, or from a string classified by its look:
    a number, an operator, punctuation, a one-letter identifier (with primes),
    or otherwise upright text (function names, units, bars, degrees)."""
    if isinstance(x, list):
        return x
    if not isinstance(x, str):
        raise TypeError(f"not a node: {x!r}")
    if NUMBER.match(x):
        return ["n", x]
    if x in OPERATORS:
        return ["o", x]
    if x in PUNCTUATION:
        return ["p", x]
    if x[0].isalpha() and all(c == "′" for c in x[1:]):
        return ["i", x]
    return ["r", x]


def spliced(items):
    """The items with every tuple among them (at any depth) spliced in."""
    out = []
    for item in items:
        if isinstance(item, tuple):
            out.extend(spliced(item))
        else:
            out.append(item)
    return out


def g(*items):
    """A row; a tuple among the items is spliced into the row."""
    return ["g", [node(x) for x in spliced(items)]]


def up(text):
    return ["r", text]


def prose(text):
    return ["t", text]


def sub(base, script):
    return ["_", node(base), node(script)]


def labelled(base, label):
    """A subscript that names what the letter belongs to (an electron, an
    ionization stage), upright: m_e is the electron's mass, not m times
    the elementary charge."""
    return ["_", node(base), up(label)]


def sup(base, script):
    return ["^", node(base), node(script)]


def subsup(base, low, high):
    return ["^_", node(base), node(low), node(high)]


def frac(num, den):
    return ["f", node(num), node(den)]


def root(body, index=None):
    return ["q", node(body)] + ([node(index)] if index is not None else [])


def bar(body):
    return ["a", "bar", node(body)]


def paren(*items):
    return ["d", "(", ")", g(*items)]


def brackets(*items):
    return ["d", "[", "]", g(*items)]


def integral(low, high):
    return ["L", "∫", node(low), node(high)]


def fn(name, *args):
    """A function name applied without parentheses: sin δ → (sin, thin, δ)."""
    return (up(name), THIN) + args


def mag(*items):
    """An absolute value: bars that stretch to the height of what they
    enclose, as brackets do."""
    return ["d", "|", "|", g(*items)]


def degrees(value):
    """An angle in degrees: 90°."""
    return (value, up("°"))


DELTA = up("Δ")


def unit(value, symbol):
    """A number and its unit: 10 pc."""
    return (value, THIN, up(symbol))


def listed(*items):
    """Items separated by commas: a, b, c."""
    out = []
    for item in items:
        if out:
            out.append(",")
        out.append(item)
    return tuple(out)


def qualified(row, words):
    """A condition's row followed by the words that qualify it:
    t ≥ 0 (reduced modulo the period)."""
    return ["g", row[1] + [MEDIUM, prose(words)]]


def positive(*symbols):
    """The condition that each symbol is positive: x, y > 0."""
    return g(listed(*symbols), ">", "0")


def gloss(letters, meaning):
    """Letters and what they stand for, to splice into a row:
    m, q: mass and charge of the particle."""
    return listed(*letters) + (":", prose(meaning))


def glossary(*entries):
    """Glosses in parentheses, one (letters, meaning) entry each, joined by
    semicolons: (k: Boltzmann constant; e: elementary charge)."""
    parts = []
    for i, (letters, meaning) in enumerate(entries):
        if i:
            parts.append(MEDIUM)
        parts.append(gloss(letters, meaning
                           + (";" if i + 1 < len(entries) else "")))
    return paren(*parts)


def differential(variable):
    """d and the variable of an integral, with an upright d: dz′."""
    return (up("d"), variable)
