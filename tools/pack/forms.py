"""Documented forms: each documented question with its outcome, and for the
answered and the refused ones the capability and the inputs it states; the
answered ones also carry their one-value rewordings (checks).

Questions are written "Title: a = 1.5 unit, b = 2, c = word".  The inputs of a
form are what reading the question must yield:
- a plain number input: the number as a JSON float;
- a choice input: the word;
- a quantity: the number and unit as written ("5772 K", "7.68 pc", "1 Msun",
  "2 h" for an hour angle or a right ascension, which the engine reads as
  hours of 15 degrees).

A check restates the question with one stated number changed: a whole number
grows by one in magnitude ("5772" -> "5773", "-45" -> "-46", "1e20" ->
"2e20"); a decimal one becomes 1.37 |x| + 0.1 with one more decimal place
("0.03" -> "0.141", "-60.8" -> "-83.40").  Every stated number gets one check,
in the order of the question.
"""

import re

import units
from records import INVALID, SOLVED

NUMBER = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$")


def stated_parts(text):
    """[(name, value text, unit text)] of "a = 1.5 unit, b = 2"."""
    parts = []
    for item in text.split(", "):
        name, eq, value = item.partition(" = ")
        if not eq:
            raise ValueError(f"cannot read {item!r} in {text!r}")
        number, _, unit = value.partition(" ")
        parts.append((name, number, unit))
    return parts


def parse_question(text):
    """(title, [(name, value text, unit text)]) of a documented question."""
    title, sep, rest = text.partition(": ")
    if not sep:
        if not text.endswith(":"):
            raise ValueError(f"not a documented question: {text!r}")
        return text, []
    parts = stated_parts(rest)
    if render_question(title + ":", parts) != text:
        raise ValueError(f"question does not round-trip: {text!r}")
    return title + ":", parts


def render_question(title, parts):
    if not parts:
        return title
    items = []
    for name, number, unit in parts:
        items.append(f"{name} = {number} {unit}" if unit else
                     f"{name} = {number}")
    return title + " " + ", ".join(items)


def vary_number(text):
    sign, mantissa, exponent = re.match(
        r"^([+-]?)([^eE]+)([eE].*)?$", text).groups()
    if "." in mantissa:
        places = len(mantissa.split(".", 1)[1]) + 1
        new = f"{float(mantissa) * 1.37 + 0.1:.{places}f}"
    else:
        new = str(int(mantissa) + 1)
    return sign + new + (exponent or "")


def stated_input(spec, number, unit, kinds):
    """The JSON value that reading `number unit` must give for this input."""
    if spec["type"] == "choice":
        if number not in spec["choices"]:
            raise ValueError(f"{number!r} is not a choice of {spec['symbol']}")
        return number
    if not NUMBER.match(number):
        raise ValueError(f"{number!r} is not a number")
    kind = kinds.get(spec["kind"])
    if kind is None:
        return float(number)
    if not unit:
        raise ValueError(f"{spec['symbol']} is stated without a unit")
    if not units.measures(unit, kind, spec.get("takes_hours", False)):
        raise ValueError(f"{unit!r} does not measure {spec['kind']}")
    return f"{number} {unit}"


def form_inputs(entry, parts, kinds):
    specs = {s["symbol"]: s for s in entry["record"]["inputs"]}
    inputs = {}
    for name, number, unit in parts:
        symbol = entry["aliases"].get(name, name)
        if symbol not in specs:
            raise ValueError(f"{name} is not an input of {entry['record']['key']}")
        inputs[symbol] = stated_input(specs[symbol], number, unit, kinds)
    return inputs


def forms_of(entry, kinds):
    record = entry["record"]
    forms, seen = [], set()
    for text in record["templates"] + record["questions"]:
        if text in seen:
            continue
        seen.add(text)
        outcome = entry["outcomes"].get(text, SOLVED)
        if outcome == INVALID:
            # A refusal states every input: reading it runs the capability,
            # which gives the refusal.
            _, parts = parse_question(text)
            forms.append({"q": text, "outcome": outcome, "key": record["key"],
                          "inputs": form_inputs(entry, parts, kinds)})
            continue
        if outcome != SOLVED:
            forms.append({"q": text, "outcome": outcome})
            continue
        title, parts = parse_question(text)
        checks = []
        for i, (name, number, unit) in enumerate(parts):
            if not NUMBER.match(number):
                continue
            varied = list(parts)
            varied[i] = (name, vary_number(number), unit)
            checks.append({"q": render_question(title, varied),
                           "inputs": form_inputs(entry, varied, kinds)})
        if not 1 <= len(checks) <= 6:
            raise ValueError(f"{text!r} has {len(checks)} checks")
        forms.append({"q": text, "outcome": SOLVED, "key": record["key"],
                      "inputs": form_inputs(entry, parts, kinds),
                      "checks": checks})
    return forms
