#!/usr/bin/env python3
"""Checks assets/model-catalog.json and assets/models-index.json.

Run from anywhere: python3 tools/catalog/check_catalog.py
It reads the two documents as the desktop reads them (duplicate keys, types,
required keys, nesting depth), compares them with the shipped model pack
(assets/model-pack.json), validates every formula tree as the typesetter does,
fills every explanation template as the compute runner does, and checks that
every worked example is a request its procedure accepts.  It also checks what
a page says: no letter that a formula defines is one of the page's inputs with
another meaning, every explanation filled from the worked example reads as
prose (no symbol's "_" inside a word, articles that agree with their words, no
negative number "above"), and every worked example, stated in the unit an
astronomer writes, reads to the SI value of what it states.  Every letter of
a page's formula and typeset conditions is an input, an output, a constant
of the model or defined on the page, and stands for one thing; every input
appears on its page; a typeset condition keeps the words that qualify its
text; the plain-text formula spells what its tree typesets.  It prints the
shape of the catalog and exits with 1 when any check fails.

The checker reads the documents and the pack only; it shares no code with the
generator, so a fault of the generator shows here.

The documents' reader is in catalog_reading.py, and what each capability
accepts, with the check of its worked example, in worked_examples.py.
"""

import json
import math
import os
import re
import sys

from catalog_reading import (Num, Obj, ReadError, compact, depth, is_text,
                             read_catalog, read_index, read_json, to_plain)
from worked_examples import check_example

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
CATALOG = os.path.join(ROOT, "assets", "model-catalog.json")
INDEX = os.path.join(ROOT, "assets", "models-index.json")
PACK = os.path.join(ROOT, "assets", "model-pack.json")


# ----------------------------------------------------------- math trees --

def check_math_tree(tree):
    """None when the tree is well formed, else the typesetter's fault text."""
    if not (isinstance(tree, list) and tree and is_text(tree[0])):
        return f"not a node: {compact(tree)}"
    tag, n = tree[0], len(tree) - 1
    unknown = f"unknown node {tag} with {n} arguments"
    if tag == "g":
        if n < 1 or not isinstance(tree[1], list):
            return "g: row"
        for child in tree[1]:
            fault = check_math_tree(child)
            if fault:
                return fault
        return None
    if tag in ("i", "k", "n", "o", "p", "r", "t"):
        return None if n >= 1 and is_text(tree[1]) else f"{tag}: text"
    if tag == "s":
        if n >= 1 and isinstance(tree[1], Num) and math.isfinite(
                float(tree[1].text)):
            return None
        return "s: em"
    wanted = {"^": 2, "_": 2, "^_": 3}.get(tag)
    if wanted is not None:
        if n != wanted:
            return unknown
        return first_fault(tree[1:])
    if tag == "f":
        return unknown if n < 2 else first_fault(tree[1:3])
    if tag == "q":
        return unknown if n < 1 else first_fault(tree[1:3])
    if tag == "a":
        if n != 2:
            return unknown
        if not is_text(tree[1]):
            return "a: text"
        return check_math_tree(tree[2])
    if tag == "d":
        if n != 3:
            return unknown
        if not (is_text(tree[1]) and is_text(tree[2])):
            return "d: text"
        return check_math_tree(tree[3])
    if tag == "L":
        if n != 3:
            return unknown
        if not is_text(tree[1]):
            return "L: text"
        return first_fault([x for x in tree[2:4] if x is not None])
    if tag == "m":
        if n < 3:
            return unknown
        if not isinstance(tree[1], list):
            return "m: rows"
        for row in tree[1]:
            if not isinstance(row, list):
                return "m: row"
            fault = first_fault(row)
            if fault:
                return fault
        if not (is_text(tree[2]) and is_text(tree[3])):
            return "m: text"
        return None
    return unknown


def first_fault(trees):
    for tree in trees:
        fault = check_math_tree(tree)
        if fault:
            return fault
    return None


CATALOG_TAGS = {"g", "i", "n", "o", "p", "r", "t", "s", "^", "_", "^_", "f",
                "q", "a", "d", "L"}
SPACES = {"0.17", "0.25", "1.0"}
DELIMITERS = {("(", ")"), ("[", "]"), ("|", "|")}
# Bars written as text keep the height of a letter beside a root or a
# fraction; as delimiters they stretch to what they enclose.
TEXT_BARS = {"|", "‖"}


def catalog_tree_faults(tree, tags):
    """What a valid tree uses beyond the catalog's own repertoire; the tags
    met are added to `tags`."""
    faults = []

    def walk(node):
        if not isinstance(node, list) or not node:
            return
        tag = node[0]
        tags.add(tag)
        if tag not in CATALOG_TAGS:
            faults.append(f"tag {tag}")
        if tag == "s" and node[1].text not in SPACES:
            faults.append(f"space {node[1].text}")
        if tag == "d" and (node[1], node[2]) not in DELIMITERS:
            faults.append(f"delimiters {node[1]} {node[2]}")
        if tag in ("r", "o", "p") and node[1] in TEXT_BARS:
            faults.append(f"bar {node[1]} as text, not a delimiter")
        if tag == "L" and node[1] != "∫":
            faults.append(f"big operator {node[1]}")
        if tag == "a" and node[1] != "bar":
            faults.append(f"accent {node[1]}")
        if tag == "f" and len(node) > 3:
            faults.append("fraction without rule")
        children = node[1] if tag == "g" else node[1:]
        for child in children:
            walk(child)

    walk(tree)
    return faults


# ------------------------------------------------- explanation templates --

PLACEHOLDER_KINDS = ("in", "out", "val", "unit")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def parse_placeholder(rest):
    """(kind, name, length) of a placeholder that `rest` (the text after a
    "{") begins with, or None."""
    colon = rest.find(":")
    if colon < 0 or rest[:colon] not in PLACEHOLDER_KINDS:
        return None
    close = rest.find("}", colon + 1)
    if close < 0 or not NAME.fullmatch(rest[colon + 1:close]):
        return None
    return rest[:colon], rest[colon + 1:close], close + 1


def placeholders(template):
    """[(kind, name)] of a template, and the offsets of "{" that begin no
    placeholder."""
    found, stray, pos = [], [], 0
    while True:
        brace = template.find("{", pos)
        if brace < 0:
            return found, stray
        parsed = parse_placeholder(template[brace + 1:])
        if parsed is None:
            stray.append(brace)
            pos = brace + 1
        else:
            found.append(parsed[:2])
            pos = brace + 1 + parsed[2]


def format_g6(x):
    """%g with 6 significant digits."""
    if math.isnan(x):
        return "nan"
    if math.isinf(x):
        return "inf" if x > 0 else "-inf"
    return f"{x:g}"


def render_value(value):
    """The reading text of a JSON value (Num, str, bool, list, Obj), or
    None."""
    if value is None:
        return None
    if isinstance(value, bool):
        return "yes" if value else "no"
    if isinstance(value, Num):
        if not re.search(r"[.eE]", value.text):
            return "0" if value.text == "-0" else value.text
        return format_g6(float(value.text))
    if is_text(value):
        return value
    if isinstance(value, list):
        parts = [render_value(v) for v in value]
        return None if None in parts else "[" + ", ".join(parts) + "]"
    if isinstance(value, Obj):
        if sorted(value.keys()) == ["im", "re"] and len(value.pairs) == 2:
            re_, im = value.get("re"), value.get("im")
            if not (isinstance(re_, Num) and isinstance(im, Num)):
                return None
            im_value = float(im.text)
            sign = "-" if im_value < 0 or math.copysign(1, im_value) < 0 \
                else "+"
            return (f"{format_g6(float(re_.text))} {sign} "
                    f"{format_g6(abs(im_value))}i")
        parts = []
        for k, v in value.pairs:
            r = render_value(v)
            if r is None:
                return None
            parts.append(f"{k}: {r}")
        return "{" + ", ".join(parts) + "}"
    return None


ASCII_LETTERS = re.compile(r"[A-Za-z]+")


def indefinite_article(text):
    """"a" or "an" by the sound that a text begins with, or None when it
    begins with neither an ASCII letter nor a digit."""
    if not text:
        return None
    if text[0].isascii() and text[0].isdigit():
        digits = re.match(r"[0-9]+", text).group()
        eleven = len(digits) % 3 == 2 and digits[:2] in ("11", "18")
        return "an" if digits[0] == "8" or eleven else "a"
    word = ASCII_LETTERS.match(text)
    if word is None:
        return None
    word = word.group().lower()
    if len(word) == 1:
        return "an" if word in "aefhilmnorsx" else "a"
    if word in ("one", "once") or word.startswith(
            ("uni", "use", "usu", "uti", "ura", "uri", "eu", "ewe")):
        return "a"
    if word.startswith(("hour", "honest", "honor", "honour", "heir")):
        return "an"
    return "an" if word[0] in "aeiou" else "a"


def negative_power_form(unit):
    """A reciprocal unit as the explanations write it: 1/m^3 as m^-3."""
    m = re.fullmatch(r"1/([A-Za-z]+)(?:\^(\d+))?", unit)
    return f"{m.group(1)}^-{m.group(2) or 1}" if m else unit


DIRECTION = re.compile(r"[^\x00-\x7f]* (above|below)(?![A-Za-z])")
OPPOSITE = {"above": "below", "below": "above"}


def agree_article(result, filled):
    """The text so far with an "a" or "an" that ends it agreeing with the
    placeholder text that follows."""
    m = re.search(r"(?:^|(?<=[\x00-\x7f]))(?<![A-Za-z])(a|an|A|An) $",
                  result)
    article = indefinite_article(filled)
    if m is None or article is None:
        return result
    if m.group(1)[0] == "A":
        article = article.capitalize()
    return result[:m.start(1)] + article + " "


QUANTITY = re.compile(r"(?<![^ (])(-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?)"
                      r"(?: |(?=[^\x00-\x7f]))([^ ,);]+?)\.*"
                      r"(?=[ ,);]|\.*$|\.+[ ,);])")


def same_quantity(a, b):
    """Two (number, unit) texts that name the same value: the same unit
    text, the same number at 12 significant digits."""
    x, y = float(a[0]), float(b[0])
    return (a[1] == b[1] and math.isfinite(x) and math.isfinite(y)
            and f"{x:.12g}" == f"{y:.12g}")


def replace_span(text_, filled, start, end, by, kept=()):
    """text_ with text_[start:end] replaced by `by`, and the filled values
    (position, from an output) that began inside dropped, except `kept`
    (their new places); those after move with the text."""
    moved = ([v for v in filled if v[0] < start] + list(kept)
             + [(p - end + start + len(by), o) for p, o in filled if p >= end])
    return text_[:start] + by + text_[end:], moved


def drop_repeated_quantities(text_, filled):
    """A filled value X that says the number and unit just before it again,
    " (X)" or ", that is X,", dropped: "a mass of 1 Msun (1 Msun)" reads "a
    mass of 1 Msun".  `filled` holds (where each filled value begins, whether
    it is an output's); the template's own words are never cut."""
    pos = 0
    while True:
        m = QUANTITY.search(text_, pos)
        if m is None:
            return text_, filled
        pos, first_end = m.start() + 1, m.end(2)
        starts = {p for p, _ in filled}
        for opener, closers, cut in ((" (", ")", True),
                                     (", that is ", ",", True),
                                     (", that is ", ".;", False)):
            at = first_end + len(opener)
            if not text_.startswith(opener, first_end) or at not in starts:
                continue
            again = QUANTITY.match(text_, at)
            if again is None or not same_quantity(m.groups(),
                                                  again.groups()):
                continue
            end = again.end(2)
            after = text_[end:end + 1]
            if after and after in closers:
                end += 1 if cut else 0
            elif after or cut:
                continue
            text_, filled = replace_span(text_, filled, first_end, end, "")
            pos = m.start()
            break


LIST_JOINS = (", or ", ", and ", ", ", " or ", " and ")


def quantity_chain(text_, at):
    """The quantities joined to the one at `at`: [(start, end, number,
    unit)], and the join before the last."""
    chain, last_join = [], ""
    m = QUANTITY.match(text_, at)
    while m is not None:
        chain.append((m.start(), m.end(2), m.group(1), m.group(2)))
        m = None
        for join in LIST_JOINS:
            if text_.startswith(join, chain[-1][1]):
                m = QUANTITY.match(text_, chain[-1][1] + len(join))
                if m is not None:
                    last_join = join
                break
    return chain, last_join


LIST_LEADS = (" is ", ", which is ", ", that is ", " (")


def restated_input(text_, filled, at):
    """The (number, unit) of the filled input just before the list at `at`,
    joined to it by one of LIST_LEADS; None when there is none."""
    for p, output in filled:
        said = None if output or p >= at else QUANTITY.match(text_, p)
        if said is not None and any(
                said.end(2) + len(lead) == at
                and text_.startswith(lead, said.end(2))
                for lead in LIST_LEADS):
            return said.groups()
    return None


def drop_restated_inputs(text_, filled):
    """An output that says the input before a list again, in the input's
    unit, as one entry of the list ("A, B or C"): "a distance of 1 pc is
    3.26156 ly or 1 pc" reads "a distance of 1 pc is 3.26156 ly".  The list
    keeps its other entries, and always one."""
    at = 0
    while at < len(text_):
        chain, join = quantity_chain(text_, at) if (
            at == 0 or text_[at - 1] in " (") else ([], "")
        listed = len(chain) >= 2 and join not in ("", ", ")
        said = restated_input(text_, filled, at) if listed else None
        if said is None:
            at = chain[-1][1] if chain else at + 1
            continue
        outputs = {p for p, o in filled if o}
        kept = [e for e in chain
                if e[0] not in outputs or not same_quantity(e[2:], said)]
        kept = kept or chain[:1]
        end = chain[-1][1]
        if len(kept) == len(chain):
            at = end
            continue
        joined, kept_values = "", []
        for i, (start, stop, _, _) in enumerate(kept):
            if i:
                joined += join if i + 1 == len(kept) else ", "
            kept_values += [(at + len(joined), o) for p, o in filled
                            if p == start]
            joined += text_[start:stop]
        text_, filled = replace_span(text_, filled, at, end, joined,
                                     kept_values)
        at += len(joined)
    return text_


def fill_template(template, inputs, outputs):
    """The filled template, or None when a placeholder does not fill.
    `inputs` and `outputs` map a name to {"value": ..., "unit": ...}.  The
    text reads as prose: an article before a placeholder agrees with it, a
    negative number before "above" or "below" reads as its size and the
    opposite word, a text value's "_" reads as a blank and a unit 1/x^n as
    x^-n; a value said again right after itself is said once, and an
    output that says the input before a list again, as an entry of the
    list, goes."""
    result, complete, pos, filled_at = "", True, 0, []
    while True:
        brace = template.find("{", pos)
        if brace < 0:
            result += template[pos:]
            break
        result += template[pos:brace]
        parsed = parse_placeholder(template[brace + 1:])
        if parsed is None:
            result += "{"
            pos = brace + 1
            continue
        kind, name, length = parsed
        pos = brace + 1 + length
        if kind == "in":
            record = inputs.get(name)
        elif kind == "out":
            record = outputs.get(name)
        else:
            record = outputs.get(name, inputs.get(name))
        if not isinstance(record, dict):
            complete = False
            continue
        unit = record.get("unit")
        unit = "" if unit is None else unit if is_text(unit) else compact(unit)
        unit = "" if unit == "1" else negative_power_form(unit)
        if kind == "unit":
            complete = complete and bool(unit)
            result = agree_article(result, unit) + unit
            continue
        value = record.get("value")
        shown = render_value(value)
        if shown is None:
            complete = False
            continue
        if is_text(value):
            shown = shown.replace("_", " ")
        shown += " " + unit if unit else ""
        turn = None
        if (isinstance(value, Num) and float(value.text) < 0
                and shown.startswith("-")):
            turn = DIRECTION.match(template, pos)
        if turn:
            shown = shown[1:]
        result = agree_article(result, shown)
        filled_at.append((len(result), record is outputs.get(name)))
        result += shown
        if turn:
            result += template[pos:turn.start(1)] + OPPOSITE[turn.group(1)]
            pos = turn.end()
    if not complete:
        return None
    return drop_restated_inputs(*drop_repeated_quantities(result, filled_at))


# ------------------------------------------------------- the model pack --

def kind_unit(pack, kind):
    record = pack["kinds"].get(kind)
    if record is None or record["unit"] == "1":
        return ""
    return record["unit"]


# Outputs that a procedure leaves out unless optional inputs are given or
# the geometry allows them; a short template must not need them.
CONDITIONAL_OUTPUTS = {
    "airmass_extinction": {"extinction", "m0"},
    "camera_pixel_scale": {"fov_deg", "fov_arcmin"},
    "telescope_magnification": {"tfov_deg"},
    "transit_duration": {"T23"},
}
NO_EXPLANATION = {"apparent_bolometric_magnitude"}
NO_COND_MATH = {"julian_date", "redshift_from_wavelengths",
                "telescope_magnification"}


# ------------------------------------------------------------ the checks --

class Report:
    def __init__(self):
        self.faults = []

    def fault(self, text_):
        self.faults.append(text_)

    def expect(self, ok, text_):
        if not ok:
            self.fault(text_)


def explanation_value(text):
    """A form value as the compute runner hands it to the explanation: a
    decimal text as a number (whole numbers as written), anything else as
    text."""
    if re.fullmatch(r"[+-]?\d+", text):
        return Num(text)
    if re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", text):
        return Num(repr(float(text)))
    return text


def explain_context(pack, proc, cap, full, output_value="1.5", choices=None):
    """Explanation inputs and outputs as the compute runner builds them:
    the worked example's inputs with the units the form shows (all declared
    inputs when `full`, with stand-in values for those the example leaves
    out; `choices` overrides choice inputs) and every output the procedure
    always answers (all outputs when `full`), each worth `output_value`."""
    example = cap.get("example", {})
    inputs = {}
    for spec in proc["inputs"]:
        symbol = spec["symbol"]
        kind_si = kind_unit(pack, spec["kind"])
        if choices and symbol in choices:
            raw, unit = choices[symbol], ""
        elif symbol in example:
            raw, unit = example[symbol]
            unit = (unit or kind_si) if kind_si else ""
        elif full or spec["required"]:
            raw = spec["choices"][0] if spec["choices"] else "2"
            unit = kind_si
        else:
            continue
        value = raw if spec["type"] == "choice" else explanation_value(raw)
        inputs[symbol] = {"value": value, "unit": unit}
    conditional = CONDITIONAL_OUTPUTS.get(proc["key"], set())
    outputs = {}
    for out in proc["outputs"]:
        if out["symbol"] in conditional and not full:
            continue
        value = True if out["kind"] == "boolean" else Num(output_value)
        outputs[out["symbol"]] = {"value": value,
                                  "unit": kind_unit(pack, out["kind"]) or "1"}
    return inputs, outputs


SYMBOL_IN_A_WORD = re.compile(r"\w_\w")
ARTICLE_AND_WORD = re.compile(r"(?<![A-Za-z])(a|an|A|An) ([A-Za-z0-9]\S*)")
NEGATIVE_ABOVE = re.compile(
    r"(?<![\w.])-\d[^\s]*(?: [^\s\d]\S*)? above(?![A-Za-z])")


def prose_faults(text):
    """What reads wrong in a filled explanation: a symbol's "_" inside a
    word, an article that disagrees with its word, a negative number said
    to be above."""
    faults = []
    if SYMBOL_IN_A_WORD.search(text):
        faults.append("an underscore inside a word")
    for m in ARTICLE_AND_WORD.finditer(text):
        want = indefinite_article(m.group(2))
        if want is not None and want != m.group(1).lower():
            faults.append(f"{m.group(0)!r}")
    if NEGATIVE_ABOVE.search(text):
        faults.append("a negative number above")
    return faults


# ---------------------------------------------------- letters of a page --
#
# A letter is an identifier of a formula or condition tree with its
# subscript: ("v", "⊥") is v_⊥, ("Δv", "1") is Δv_1.  Every letter of a page
# is one of its inputs or outputs, a constant of physics in its usual letter
# that no procedure of the model uses for anything else, or defined by the
# page's own text: by a clause "x = ..." (also "sin x = ...", "f(z) = ...")
# whose right side is made of letters, by a gloss "x, y: what they are", or
# as the variable of an integral ("dz′").  A clause that gives a letter only
# a value ("χ = 13.598 eV") says what it is only after a gloss or the words
# that lead its row ("no radiation: Ω_r = 0").

GREEK = {"alpha": "α", "beta": "β", "gamma": "γ", "delta": "δ",
         "epsilon": "ε", "theta": "θ", "lam": "λ", "lambda": "λ", "mu": "μ",
         "nu": "ν", "rho": "ρ", "sigma": "σ", "tau": "τ", "phi": "φ",
         "chi": "χ", "omega": "ω", "Omega": "Ω", "Lambda": "Λ"}
SCRIPTS = {"perp": "⊥", "inf": "∞", "star": "*"}
# Pack symbols that name their quantity with a word, and the letter that
# the formulas write for it.
WORD_LETTERS = {"dec": "δ", "lat": "φ", "lon": "λ", "ra": "α", "zen": "z",
                "alt": "a", "az": "A", "sep": "θ", "pa": "PA", "jd": "JD"}
WHOLE_SYMBOLS = {"Om": ("Ω", "m"), "OL": ("Ω", "Λ"), "afov": ("θ", "app"),
                 "tfov": ("θ", "true")}
# An output named with a unit is the same quantity in that unit: d_pc is d
# in parsecs.
UNIT_SUFFIX = re.compile(r"_(deg|h|km|km_s|m|mm|nm|au|pc|ly|Mpc|Gpc3|Msun|"
                         r"Lsun|Rsun|Gyr|yr|days|arcsec|arcmin|ppm|nPa)$")
# The constants of physics in their usual letters, and π.  A page names
# one of them only where no procedure gives its letter another meaning
# (R is a star's radius, e an eccentricity): see `known_constants`.  The
# model's own values (the zero point L_0, the ionization energy χ) are no
# such constants.  Units (pc, au, Msun ...) are upright and no letters.
PHYSICAL_CONSTANTS = {("G", ""), ("c", ""), ("σ", ""), ("k", ""), ("h", ""),
                      ("m", "e"), ("m", "p"), ("e", ""), ("ε", "0"),
                      ("μ", "0"), ("π", "")}
CONSTANT_NAMES = {"G", "c", "sigma", "k", "h", "m_e", "m_p", "e", "eps0",
                  "mu0", "chi", "R", "L0", "F0", "j11", "pi"}
FUNCTIONS = {"sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh",
             "tanh", "asinh", "acosh", "atanh", "exp", "log", "ln", "sqrt",
             "abs", "floor", "mod"}
UNITS = {"s", "h", "d", "m", "km", "mm", "nm", "um", "pc", "kpc", "Mpc", "au",
         "ly", "W", "K", "eV", "Hz", "km/s/Mpc", "deg", "degree", "degrees",
         "rad", "arcsec", "arcmin", "mas", "yr", "Myr", "Gyr", "Msun", "Lsun",
         "Rsun", "Mjup", "Rjup", "Mearth", "Rearth", "ppm", "gauss",
         "Angstrom", "kg", "mol", "g", "hours", "days"}
# Upright marks that are no letter.
MARKS = {"|", "*", "Δ", "°", "∞", "⊥", "′", "[", "]", "(", ")", "d"}


def symbol_key(symbol):
    """How a formula writes a pack symbol: (letter, subscript); nu1 is
    ("ν", "1"), v_perp ("v", "⊥"), dv1 ("Δv", "1"), dec ("δ", "")."""
    if symbol in WHOLE_SYMBOLS:
        return WHOLE_SYMBOLS[symbol]
    base, _, script = symbol.partition("_")
    if not script:
        m = re.fullmatch(r"([A-Za-z]+?)(\d+)", symbol)
        if m:
            base, script = m.groups()
    if base in WORD_LETTERS:
        letter = WORD_LETTERS[base]
    elif base in GREEK:
        letter = GREEK[base]
    elif re.fullmatch(r"d[a-z]", base):
        letter = "Δ" + base[1]
    else:
        letter = base
    return letter, SCRIPTS.get(script, script)


def same_letter(key):
    """A letter as compared: a named quantity written upright (GMST, JD)
    matches its symbol in any case."""
    letter, script = key
    if len(letter) > 1 and letter.isascii():
        letter = letter.lower()
    return letter, script


def symbol_keys(symbol):
    """Every letter by which a page may write a pack symbol: its own, that
    of the quantity an output gives in another unit (d_pc: d), and a
    two-letter symbol as a letter and a subscript (rp: r_p)."""
    names = {symbol}
    while UNIT_SUFFIX.search(symbol):
        symbol = UNIT_SUFFIX.sub("", symbol)
        names.add(symbol)
    keys = {same_letter(symbol_key(n)) for n in names}
    keys |= {(n[0], n[1]) for n in names if re.fullmatch(r"[A-Za-z][a-z]", n)}
    return keys


def tree_text(node):
    if not isinstance(node, list) or not node:
        return ""
    if node[0] == "g":
        return "".join(tree_text(n) for n in node[1])
    if node[0] in ("i", "k", "n", "o", "p", "r", "t"):
        return node[1]
    if node[0] == "d":
        return node[1] + tree_text(node[3]) + node[2]
    if node[0] == "L":
        return node[1] + "".join(tree_text(n) for n in node[2:])
    if node[0] == "q" and len(node) > 2:
        # An index reads as a power: the fourth root of x as x^(1/4).
        return tree_text(node[1]) + "1" + tree_text(node[2])
    return "".join(tree_text(n) for n in node[1:] if isinstance(n, list))


def named_quantity(text_):
    """An upright text that names a quantity (JD, GMST, ratio), not a
    function, a unit or a mark."""
    return (text_ not in FUNCTIONS and text_ not in UNITS
            and text_ not in MARKS and any(c.isalpha() for c in text_))


def letter_key(node):
    """(letter, subscript) of a letter node: x, x_s, x^2, x_s^2, a named
    quantity, an accented letter; None for anything else."""
    if not isinstance(node, list) or not node:
        return None
    tag = node[0]
    if tag == "i":
        return node[1], ""
    if tag == "r":
        return (node[1], "") if named_quantity(node[1]) else None
    if tag == "a":
        return letter_key(node[2])
    if tag in ("^", "_", "^_"):
        base = letter_key(node[1])
        if base is None or base[1]:
            return None
        return base if tag == "^" else (base[0], tree_text(node[2]))
    return None


def is_mark(node, text_):
    return isinstance(node, list) and node[:2] in (["r", text_], ["p", text_],
                                                   ["o", text_])


class PageLetters:
    """What a page's trees say about letters: where each is used, the
    clauses that define one, the glossed and the bound ones, and the words
    of its prose."""

    def __init__(self):
        self.used = {}        # key -> where it is first used
        self.clauses = []     # (where, defined key, keys of the right
        #                       side, whether words lead the row)
        self.glossed = set()
        self.bound = set()
        self.equal = set()    # lone letters along a chain of equalities
        self.words = []       # of prose and upright text, lower case
        self.prose = []       # words of prose alone

    def add_tree(self, tree, where):
        self.scan_row(tree[1] if tree[0] == "g" else [tree], where)
        self.add_clauses(tree, where)

    def add_clauses(self, row, where):
        """The definitions of a row's clauses, and of a clause in
        parentheses among them: "(D_ls = D_s − D_l)"."""
        if row[0] != "g":
            return
        first = next((x for x in row[1] if isinstance(x, list) and x
                      and x[0] != "s"), None)
        led = (first is not None and first[0] == "t"
               and first[1].rstrip().endswith(":"))
        for clause in split_clauses(row[1]):
            defined, bound, equal = clause_definitions(clause)
            if defined is not None:
                self.clauses.append((where, defined[0], defined[1], led))
            self.bound |= bound
            self.equal |= equal
        for item in row[1]:
            if isinstance(item, list) and item[:2] == ["d", "("]:
                self.add_clauses(item[3], where)

    def use(self, key, where):
        self.used.setdefault(key, where)

    def scan_row(self, items, where):
        items = [x for x in items if isinstance(x, list) and x]
        for i, node in enumerate(items):
            after = items[i + 1] if i + 1 < len(items) else None
            before = items[i - 1] if i > 0 else None
            if is_mark(before, "Δ") and letter_key(node) is not None:
                continue
            if is_mark(node, "Δ") and letter_key(after) is not None:
                letter, script = letter_key(after)
                self.use(("Δ" + letter, script), where)
                self.scan_scripts(after, where)
                continue
            if is_mark(node, "d") and letter_key(after) is not None:
                self.bound.add(letter_key(after))
            if is_mark(node, ":"):
                self.glossed |= gloss_before(items[:i])
            self.scan_node(node, where)

    def scan_node(self, node, where):
        tag = node[0]
        key = letter_key(node)
        if key is not None:
            self.use(key, where)
            self.scan_scripts(node, where)
        elif tag == "g":
            self.scan_row(node[1], where)
        elif tag == "t":
            self.words += prose_words(node[1])
            self.prose += prose_words(node[1])
            self.glossed |= prose_glosses(node[1])
        elif tag == "r":
            self.words += prose_words(node[1])
        elif tag in ("n", "o", "p", "s"):
            pass
        else:
            for child in node[1:]:
                if isinstance(child, list) and child:
                    self.scan_node(child, where)

    def scan_scripts(self, node, where):
        """The letters in a letter's superscript (its subscript is a
        label)."""
        if node[0] == "^":
            self.scan_node(node[2], where)
        elif node[0] == "^_":
            self.scan_node(node[3], where)


def split_clauses(items):
    """The top-level clauses of a row, split at commas and semicolons."""
    clauses, clause = [], []
    for item in items:
        if is_mark(item, ",") or is_mark(item, ";"):
            clauses.append(clause)
            clause = []
        elif isinstance(item, list) and item and item[0] != "s":
            clause.append(item)
    clauses.append(clause)
    return clauses


def keys_in(nodes):
    letters = PageLetters()
    letters.scan_row(nodes, "")
    return set(letters.used)


def clause_definitions(clause):
    """What a clause defines: the letter of a left side that holds one
    letter besides constants (x = ..., sin x = ..., x^2/(1 - x) = ...,
    f(z) = ...), with the keys of the right side; the variables of a
    function f(z); and a lone letter further along a chain (n_e = n_p = n),
    which is equal to the rest.  Returns (defined, bound, equal)."""
    equals = [i for i, item in enumerate(clause) if item == ["o", "="]]
    if not equals:
        return None, set(), set()
    left, right = clause[:equals[0]], clause[equals[0] + 1:]
    members = [clause[a + 1:b] for a, b in zip(equals, equals[1:] + [None])]
    equal = {letter_key(m[0]) for m in members
             if len(m) == 1 and letter_key(m[0]) is not None}
    if (len(left) == 2 and letter_key(left[0]) is not None
            and left[1][:2] == ["d", "("]):
        return ((letter_key(left[0]), keys_in(right)), keys_in([left[1]]),
                equal)
    letters = keys_in(left) - PHYSICAL_CONSTANTS
    if len(letters) != 1:
        return None, set(), equal
    return (letters.pop(), keys_in(right)), set(), equal


def gloss_before(items):
    """The letters of a gloss "x, y:" that ends a row's items."""
    glossed = set()
    for item in reversed(items):
        if is_mark(item, ","):
            continue
        key = letter_key(item)
        if key is None:
            break
        glossed.add(key)
    return glossed


PROSE_GLOSS = re.compile(r"(?:^|[(;]\s*)((?:[^\W\d_]′?, )*[^\W\d_]′?): ")


def prose_glosses(text_):
    """The letters that a prose gloss defines: "(y, m: year and month)"."""
    return {(letter, "") for m in PROSE_GLOSS.finditer(text_)
            for letter in m.group(1).split(", ")}


def prose_words(text_):
    return [w.lower() for w in re.findall(r"[A-Za-z]+", text_)]


def page_letters(cap):
    letters = PageLetters()
    trees = [("the formula", cap.get("math"))]
    trees += [(f"condition {i + 1}", t)
              for i, t in enumerate(cap.get("cond_math") or [])]
    for where, tree in trees:
        if tree is not None and not check_math_tree(tree):
            letters.add_tree(tree, where)
    return letters


def shown(key):
    return key[0] + (f"_{key[1]}" if key[1] else "")


def formula_text(text_):
    """A formula's characters without the grouping that only one of its two
    forms writes out: blanks, brackets, slashes, root signs, "_", and the
    "^" of a power written on the line (a superscript run cannot hold a
    subscript: 10^(−0.4 M_bol))."""
    text_ = text_.replace("−", "-").replace("'", "′")
    return re.sub(r"[\s()\[\]/√_^]", "", text_)


def functions_of_fractions(node, out):
    """For each function word of a tree, in reading order, whether its
    argument is a fraction set without brackets: log₁₀ d/(10 pc)."""
    if not isinstance(node, list) or not node:
        return out
    items = node[1] if node[0] == "g" else node[1:]
    items = [x for x in items if isinstance(x, list) and x]
    for i, item in enumerate(items):
        word = item[1] if item[0] == "_" and isinstance(item[1], list) else item
        if word[:1] == ["r"] and word[1] in FUNCTIONS:
            rest = [x for x in items[i + 1:] if x[0] != "s"]
            out.append((word[1], bool(rest) and rest[0][0] == "f"))
        else:
            functions_of_fractions(item, out)
    return out


FUNCTION_WORD = re.compile(r"(?<![A-Za-z])(" + "|".join(sorted(FUNCTIONS))
                           + r")(?![A-Za-z])\s*(.?)")


def check_formula_forms(report, key, cap):
    """The plain-text runs spell the formula that the tree typesets, so
    that a page without its tree says the same: the same characters, no
    script markup left in a script run, and brackets around a fraction that
    a function takes (log₁₀ d/(10 pc) as log_10(d/(10 pc)), never
    log_10 d/(10 pc), which reads as (log d)/(10 pc))."""
    tree = cap.get("math")
    if tree is None or check_math_tree(tree):
        return
    runs = cap.get("eq", [])
    runs_text = "".join(run_text for run_text, _ in runs)
    report.expect(formula_text(runs_text) == formula_text(tree_text(tree)),
                  f"{key}: the plain-text formula {runs_text!r} differs from "
                  f"its tree {tree_text(tree)!r}")
    for run_text, style in runs:
        report.expect(style == 0 or not set(run_text) & set("_^{}"),
                      f"{key}: the script {run_text!r} of the plain-text "
                      "formula shows its markup")
    # The line as read, each script a blank: "5log" "10" "(d/...)" reads
    # "5log (d/...)".
    line = "".join(run_text if style == 0 else " " for run_text, style in runs)
    written = [(m.group(1), m.group(2)) for m in FUNCTION_WORD.finditer(line)]
    typeset = functions_of_fractions(tree, [])
    if [w for w, _ in written] != [w for w, _ in typeset]:
        return
    for (word, after), (_, fraction) in zip(written, typeset):
        report.expect(not fraction or after == "(",
                      f"{key}: {word} takes a fraction, which the plain-text "
                      f"formula {runs_text!r} leaves without brackets")


def known_constants(pack):
    """The constants of physics whose letters no procedure of the pack uses
    for an input or an output: a page may use them without naming them."""
    taken = {same_letter(k) for p in pack["procedures"]
             for s in p["inputs"] + p.get("outputs", [])
             for k in symbol_keys(s["symbol"])}
    return {k for k in PHYSICAL_CONSTANTS if same_letter(k) not in taken}


def italic_subscripts(node, found):
    """The one-letter italic subscripts of a tree (the e of m_e when it is
    set like a letter)."""
    if not isinstance(node, list) or not node:
        return found
    if node[0] in ("_", "^_") and isinstance(node[2], list) \
            and node[2][0] == "i" and len(node[2][1]) == 1:
        found.add(node[2][1])
    for child in (node[1] if node[0] == "g" else node[1:]):
        italic_subscripts(child, found)
    return found


# Subscripts that name a particle: the electron and the proton.
PARTICLE_SUBSCRIPTS = {"e", "p"}


def check_label_subscripts(report, key, cap):
    """A subscript that names a particle is upright where the page also
    writes that letter as a quantity: on a page where e is the elementary
    charge, m_e with an italic e reads as m times e."""
    letters = page_letters(cap)
    trees = [cap.get("math")] + list(cap.get("cond_math") or [])
    subscripts = set()
    for tree in trees:
        if tree is not None and not check_math_tree(tree):
            italic_subscripts(tree, subscripts)
    for letter in sorted(subscripts & PARTICLE_SUBSCRIPTS):
        report.expect((letter, "") not in letters.used,
                      f"{key}: {letter} is a quantity of the page and also "
                      "an italic subscript; a subscript that names something "
                      "is upright")


def check_letters(report, key, proc, cap, constants=PHYSICAL_CONSTANTS):
    """Every letter of the page's trees is defined by the page's own text
    (or is one of the `constants`), no letter stands for two things, and
    every input appears."""
    letters = page_letters(cap)
    inputs = {s["symbol"]: symbol_keys(s["symbol"]) for s in proc["inputs"]}
    outputs = set().union(*(symbol_keys(o["symbol"])
                            for o in proc.get("outputs", [])))
    input_keys = set().union(*inputs.values())
    said = {d for _, d, right, led in letters.clauses if right or led}
    valued = {same_letter(d) for _, d, right, led in letters.clauses
              if not (right or led)}
    defined = (input_keys | outputs | constants | letters.glossed
               | letters.bound | letters.equal | said)
    defined = {same_letter(k) for k in defined}
    for letter, where in letters.used.items():
        if same_letter(letter) in defined:
            continue
        if same_letter(letter) in valued:
            report.fault(f"{key}: {where} gives {shown(letter)} a value, but "
                         "the page never says what it is")
        else:
            report.fault(f"{key}: {where} uses {shown(letter)}, which the "
                         "page never defines")
    rights = {}
    for _, defined_key, right, _ in letters.clauses:
        rights.setdefault(same_letter(defined_key), set()).update(
            same_letter(k) for k in right)
    for where, defined_key, right, _ in letters.clauses:
        letter = same_letter(defined_key)
        # A law solved both ways (F = L/(4πd²) beside d = √(L/(4πF))) names
        # the input in both clauses.
        solved = any(letter in rights[other] for other in rights
                     if other != letter and other in
                     {same_letter(k) for k in right})
        if letter in input_keys and not solved:
            report.fault(f"{key}: {where} defines {shown(defined_key)}, "
                         "which is also an input")
    for letter in sorted(letters.glossed):
        if same_letter(letter) in input_keys:
            report.fault(f"{key}: a gloss gives the input {shown(letter)} "
                         "another meaning")
    used = {same_letter(k) for k in letters.used}
    words = " ".join(letters.prose)
    for spec in proc["inputs"]:
        names = [spec["symbol"]] + list(spec.get("choices") or [])
        named = any(re.search(rf"\b{re.escape(n.replace('_', ' ').lower())}"
                              rf"\b", words) for n in names)
        if not (inputs[spec["symbol"]] & used or named):
            report.fault(f"{key}: the input {spec['symbol']} does not "
                         "appear on the page")


QUALIFIER = re.compile(r"[A-Za-z][A-Za-z0-9_]*")


def qualifiers(text_, symbols):
    """The words of a condition's text that qualify it: three letters or
    more, naming no symbol, unit or function."""
    names = (symbols | set(GREEK) | set(WORD_LETTERS) | CONSTANT_NAMES
             | UNITS | FUNCTIONS)
    return [w for w in QUALIFIER.findall(text_)
            if w.isalpha() and len(w) >= 3 and w not in names]


def check_qualifiers(report, key, proc, cap):
    """Every typeset condition keeps the words that qualify its text."""
    symbols = {s["symbol"] for s in proc["inputs"]}
    symbols |= {o["symbol"] for o in proc.get("outputs", [])}
    for i, (condition, tree) in enumerate(zip(cap.get("conditions", []),
                                              cap.get("cond_math") or [])):
        if tree is None or not is_text(condition) or check_math_tree(tree):
            continue
        letters = PageLetters()
        letters.add_tree(tree, "")
        kept = set(letters.words)
        lost = [w for w in qualifiers(condition, symbols)
                if w.lower() not in kept]
        if lost:
            report.fault(f"{key}: condition {i + 1} drops "
                         f"{', '.join(lost)} of {condition!r}")


def choice_settings(proc):
    """Every combination of the choice inputs' choices, one dict each."""
    settings = [{}]
    for spec in proc["inputs"]:
        if spec["type"] == "choice":
            settings = [dict(s, **{spec["symbol"]: c}) for s in settings
                        for c in spec["choices"]]
    return settings


def check_explain(report, pack, key, proc, cap, entry):
    inputs = {s["symbol"] for s in proc["inputs"]}
    outputs = {o["symbol"] for o in proc["outputs"]}
    for which in ("short", "standard"):
        template = entry.get(which)
        if not template:
            report.fault(f"{key}: no {which} explanation")
            continue
        found, stray = placeholders(template)
        report.expect(not stray, f"{key}: {which} has a brace that begins no "
                                 "placeholder")
        report.expect(bool(found), f"{key}: {which} names nothing")
        for kind, name in found:
            names = {"in": inputs, "out": outputs,
                     "val": inputs | outputs}.get(kind, set())
            report.expect(name in names, f"{key}: {which} placeholder "
                                         f"{{{kind}:{name}}} names nothing "
                                         "of the procedure")
        full = which == "standard"
        ins, outs = explain_context(pack, proc, cap, full)
        filled = fill_template(template, ins, outs)
        context = ("with every input and output" if full
                   else "from the worked example")
        report.expect(filled is not None,
                      f"{key}: {which} does not fill {context}")
        # Read from the worked example, with outputs of either sign and
        # every choice of the choice inputs.
        seen = set()
        for sign in ("1.5", "-1.5"):
            for choices in choice_settings(proc):
                ins, outs = explain_context(pack, proc, cap, True, sign,
                                            choices)
                text_ = fill_template(template, ins, outs)
                for fault in prose_faults(text_ or ""):
                    if (fault, text_) not in seen:
                        seen.add((fault, text_))
                        report.fault(f"{key}: {which} reads {fault}: "
                                     f"{text_}")


def check_catalog(report, pack, catalog, doc):
    procs = {p["key"]: p for p in pack["procedures"]}
    caps = catalog["caps"]
    constants = known_constants(pack)
    report.expect(catalog["id"] == "astronomy", "catalog id")
    report.expect(catalog.get("display") == "Astronomy", "catalog display")
    report.expect(catalog.get("dist") == pack["distribution"], "catalog dist")
    report.expect(catalog.get("version") == pack["version"],
                  "catalog version")
    report.expect(doc.keys() == ["id", "dist", "display", "field", "summary",
                                 "version", "topics", "caps", "explain"],
                  f"catalog root keys {doc.keys()}")
    report.expect(sorted(caps) == sorted(procs),
                  "the catalog's capabilities are not the pack's procedures")
    explain = catalog.get("explain", {})
    report.expect(sorted(explain) == sorted(set(procs) - NO_EXPLANATION),
                  "explanations: one per capability but the apparent "
                  "bolometric magnitude")
    cap_order = ["name", "kind", "purpose", "eq", "conditions", "outputs",
                 "question", "math", "cond_math", "target", "example"]
    tags = set()
    for key, raw in doc.get("caps").pairs:
        keys = raw.keys()
        report.expect(keys == [k for k in cap_order if k in keys],
                      f"{key}: keys out of order")
    for key in sorted(set(caps) & set(procs)):
        cap, proc = caps[key], procs[key]
        report.expect(cap["name"] == proc["name"], f"{key}: name")
        report.expect(cap.get("kind") == "procedure", f"{key}: kind")
        report.expect(bool(cap.get("purpose")), f"{key}: no purpose")
        report.expect(cap.get("question") == proc["questions"][0],
                      f"{key}: question")
        report.expect("target" not in cap, f"{key}: has a target")
        conditions = proc["assumptions"] + proc["conditions"]
        report.expect(cap.get("conditions") == conditions,
                      f"{key}: conditions differ from the assumptions and "
                      "conditions")
        outs = cap.get("outputs", [])
        want = [(o["symbol"], o["meaning"], kind_unit(pack, o["kind"]))
                for o in proc["outputs"]]
        got = [(o.get("symbol"), o.get("meaning"), o.get("unit"))
               for o in outs]
        report.expect(got == want, f"{key}: outputs {got} != {want}")
        eq = cap.get("eq", [])
        report.expect(bool(eq), f"{key}: no eq runs")
        for run_text, style in eq:
            report.expect(style in (0, 1, 2) and run_text,
                          f"{key}: run {run_text!r} style {style}")
        trees = [("math", cap.get("math"))]
        if key in NO_COND_MATH:
            report.expect("cond_math" not in cap,
                          f"{key}: should have no cond_math")
        else:
            cond = cap.get("cond_math")
            report.expect(cond is not None and len(cond) == len(conditions),
                          f"{key}: one cond_math entry per condition")
            trees += [(f"cond_math[{i}]", t) for i, t in enumerate(cond or [])
                      if t is not None]
        report.expect(cap.get("math") is not None, f"{key}: no math")
        for where, tree in trees:
            fault = check_math_tree(tree)
            if fault:
                report.fault(f"{key} {where}: {fault}")
                continue
            report.expect(tree[0] == "g", f"{key} {where}: not a row")
            for f in catalog_tree_faults(tree, tags):
                report.fault(f"{key} {where}: {f}")
        check_example(report, key, proc, cap, pack)
        check_letters(report, key, proc, cap, constants)
        check_label_subscripts(report, key, cap)
        check_formula_forms(report, key, cap)
        check_qualifiers(report, key, proc, cap)
        if key in explain:
            check_explain(report, pack, key, proc, cap, explain[key])
    report.expect(tags == CATALOG_TAGS,
                  f"tags used {sorted(tags)} != {sorted(CATALOG_TAGS)}")
    return tags


INDEX_TOPICS = [
    ("Compact objects", 1), ("Cosmology", 9),
    ("Distances and magnitudes", 8), ("Exoplanets", 3),
    ("Gravitational lensing", 1), ("Observing", 3), ("Orbits", 8),
    ("Planets", 2), ("Plasma physics", 12), ("Positional astronomy", 5),
    ("Stars", 8), ("Telescopes", 4), ("Time", 3),
]
SUMMARY = ("celestial mechanics and orbits, stellar properties, blackbody "
           "radiation, magnitudes and distances, cosmology basics, the Sun and "
           "space environment and plasma parameters")


def check_index(report, pack, index, catalog, doc):
    procs = {p["key"]: p for p in pack["procedures"]}
    rows = [r for r in index if r["id"] == "astronomy"]
    report.expect(len(rows) == 1, "one astronomy row in the index")
    if not rows:
        return
    row = rows[0]
    report.expect((row["display"], row["field"], row["summary"],
                   row["version"]) == ("Astronomy", "Physical Sciences",
                                       SUMMARY, pack["version"]),
                  "the astronomy row's texts")
    names = [t["name"] for t in row["topics"]]
    report.expect([(t["name"], len(t["caps"])) for t in row["topics"]]
                  == INDEX_TOPICS, f"index topics {names}")
    report.expect(names == sorted(names), "topics not in ascending order")
    seen = []
    for topic in row["topics"]:
        titles = [c[1] for c in topic["caps"]]
        report.expect(titles == sorted(titles),
                      f"{topic['name']}: titles not in ascending order")
        for key, title, kind in topic["caps"]:
            seen.append(key)
            report.expect(key in procs and title == procs[key]["name"]
                          and title == catalog["caps"].get(key, {}).get(
                              "name") and kind == "procedure",
                          f"index row {key}")
    report.expect(sorted(seen) == sorted(procs),
                  "the index names every procedure once")
    topics = to_plain(doc.get("topics"))
    report.expect(
        [(t["name"], t["caps"]) for t in topics]
        == [(t["name"], [c[0] for c in t["caps"]]) for t in row["topics"]],
        "the catalog's topics differ from the index")


def shape(catalog):
    caps = catalog["caps"].values()
    runs = [r for c in caps for r in c.get("eq", [])]
    per = [len(c.get("eq", [])) for c in caps]
    conds = [len(c.get("conditions", [])) for c in caps]
    with_cm = [c for c in caps if "cond_math" in c]
    cm = [e for c in with_cm for e in c["cond_math"]]
    outs = [len(c.get("outputs", [])) for c in caps]
    ex = [len(c.get("example", {})) for c in caps]
    return (f"caps {len(caps)}, explain {len(catalog.get('explain', {}))}; "
            f"eq runs {len(runs)} (style 0: "
            f"{sum(1 for r in runs if r[1] == 0)}, 2: "
            f"{sum(1 for r in runs if r[1] == 2)}, 1: "
            f"{sum(1 for r in runs if r[1] == 1)}), {min(per)} to {max(per)} "
            f"per record; conditions {sum(conds)}, {min(conds)} to "
            f"{max(conds)}; cond_math in {len(with_cm)} records, {len(cm)} "
            f"entries, {sum(1 for e in cm if e is None)} null; outputs "
            f"{sum(outs)}, {min(outs)} to {max(outs)}; example entries "
            f"{sum(ex)}, {min(ex)} to {max(ex)}")


def run(catalog_text, index_text, pack):
    report = Report()
    try:
        catalog, doc = read_catalog(catalog_text)
    except ReadError as e:
        report.fault(f"the catalog does not read: {e}")
        return report, None
    check_catalog(report, pack, catalog, doc)
    try:
        index = read_index(index_text)
    except ReadError as e:
        report.fault(f"the index does not read: {e}")
        return report, catalog
    check_index(report, pack, index, catalog, doc)
    return report, catalog


def main():
    with open(PACK, encoding="utf-8") as f:
        pack = json.load(f)
    with open(CATALOG, encoding="utf-8") as f:
        catalog_text = f.read()
    with open(INDEX, encoding="utf-8") as f:
        index_text = f.read()
    report, catalog = run(catalog_text, index_text, pack)
    if catalog is not None:
        print(shape(catalog))
        print(f"catalog {len(catalog_text.encode('utf-8'))} bytes, depth "
              f"{depth(read_json(catalog_text))}")
    for fault in report.faults:
        print("FAULT", fault)
    print("FAIL" if report.faults else "PASS")
    return 1 if report.faults else 0


if __name__ == "__main__":
    sys.exit(main())
