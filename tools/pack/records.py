"""Plain constructors for the pack's procedure, input and output records."""

SOLVED = "SOLVED"
INVALID = "INVALID_INPUT"
NEEDS = "NEEDS_INPUT"
UNRECOGNIZED = "UNRECOGNIZED_FORMAT"


COMPASS = ("north", "east", "west")


def inp(symbol, kind, meaning, required=True, type="number", choices=(),
        min=None, max=None, hours=False, compass=None):
    """`hours`: an angle that astronomers also state in hours of 15 degrees
    (an hour angle, a right ascension).  `compass`: for an angle that a
    compass word may describe, the direction its positive values point to
    (north for a latitude, east for a longitude, west for an hour angle)."""
    record = {"symbol": symbol, "kind": kind, "meaning": meaning,
              "type": type, "required": required, "choices": list(choices)}
    if hours:
        record["takes_hours"] = True
    if compass is not None:
        if compass not in COMPASS:
            raise ValueError(f"{symbol}: compass {compass!r}")
        record["compass"] = compass
    if min is not None:
        record["min"] = min
    if max is not None:
        record["max"] = max
    return record


def out(symbol, kind, meaning, unit=None):
    """`unit`: for a pure number that gives a quantity in a unit its meaning
    names ("distance in parsecs"), that unit as the unit reader writes it."""
    record = {"symbol": symbol, "kind": kind, "meaning": meaning, "expr": None}
    if unit is not None:
        record["unit"] = unit
    return record


def proc(key, name, topic, method, primary, assumptions, example, inputs,
         outputs, templates, questions, invalid=(), needs=(),
         unrecognized=(), aliases=None):
    """One procedure record plus what the form writer needs to know.

    `invalid`, `needs` and `unrecognized` name the documented questions whose
    outcome is not SOLVED; `aliases` maps a word a question uses for an input
    to the input's symbol ("lambda" for "lam").
    """
    record = {
        "key": key, "name": name, "topic": topic, "method": method,
        "primary": primary, "assumptions": list(assumptions),
        "structured_example": example, "native": True,
        "inputs": list(inputs), "outputs": list(outputs),
        "conditions": [], "equations": [], "keywords": [],
        "templates": list(templates), "questions": list(questions),
    }
    outcomes = {}
    for texts, outcome in ((invalid, INVALID), (needs, NEEDS),
                           (unrecognized, UNRECOGNIZED)):
        for text in texts:
            if text not in record["templates"] + record["questions"]:
                raise ValueError(f"{key}: outcome for unknown question {text!r}")
            outcomes[text] = outcome
    return {"record": record, "outcomes": outcomes, "aliases": aliases or {}}


def proc_from_solved(key, name, topic, method, primary, assumptions, inputs,
                     outputs, solved, invalid, needs, extra=None):
    """A procedure whose first solved question is its worked example; its
    structured example is derived from that question when the pack is built.

    Templates: the worked question and a second solved one.  Questions: the
    worked question again, an optional third solved one, then the refused
    and the incomplete question.
    """
    questions = [solved[0]] + ([extra] if extra else []) + [invalid, needs]
    return proc(key, name, topic, method, primary, assumptions, None, inputs,
                outputs, solved, questions, invalid=[invalid], needs=[needs])
