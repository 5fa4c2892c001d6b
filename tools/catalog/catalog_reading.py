"""The catalog and index documents read as the desktop reads them: JSON that
keeps every number's source text and every repeated key, a bound on nesting,
and records read by tables of their fields (a required field missing or a
field given twice is a reading error; other members are passed over)."""

import json
import re

MAX_DEPTH = 128
WHITE_SPACE = " \t\n\r"


class ReadError(Exception):
    pass


# ---------------------------------------------------------------- JSON --

class Num:
    """A JSON number with its exact source text."""

    def __init__(self, text):
        self.text = text

    def __repr__(self):
        return self.text

    def is_integer_text(self):
        return re.fullmatch(r"-?\d+", self.text) is not None


class Obj:
    """A JSON object as its members in document order (keys may repeat)."""

    def __init__(self, pairs):
        self.pairs = pairs

    def keys(self):
        return [k for k, _ in self.pairs]

    def get(self, key, default=None):
        for k, v in self.pairs:
            if k == key:
                return v
        return default

    def __contains__(self, key):
        return any(k == key for k, _ in self.pairs)


def _no_constant(name):
    raise ReadError(f"not JSON: {name}")


def read_json(text):
    """One JSON value with only JSON white space around it; objects as Obj,
    numbers as Num."""
    start = len(text) - len(text.lstrip(WHITE_SPACE))
    decoder = json.JSONDecoder(object_pairs_hook=Obj, parse_float=Num,
                               parse_int=Num, parse_constant=_no_constant)
    try:
        value, end = decoder.raw_decode(text, start)
    except json.JSONDecodeError as e:
        raise ReadError(str(e)) from e
    if text[end:].strip(WHITE_SPACE):
        raise ReadError(f"text after the JSON value at offset {end}")
    return value


def depth(value):
    """Nesting depth of arrays and objects; the outermost counts as 1."""
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    if isinstance(value, Obj):
        return 1 + max((depth(v) for _, v in value.pairs), default=0)
    return 0


def compact(value):
    """Compact JSON text, numbers in their source text."""
    if isinstance(value, Num):
        return value.text
    if isinstance(value, list):
        return "[" + ",".join(compact(v) for v in value) + "]"
    if isinstance(value, Obj):
        return "{" + ",".join(json.dumps(k, ensure_ascii=False) + ":"
                              + compact(v) for k, v in value.pairs) + "}"
    return json.dumps(value, ensure_ascii=False)


def to_plain(value):
    """Obj and Num turned into dict and float, for values already checked."""
    if isinstance(value, Num):
        return float(value.text)
    if isinstance(value, list):
        return [to_plain(v) for v in value]
    if isinstance(value, Obj):
        return {k: to_plain(v) for k, v in value.pairs}
    return value


# ------------------------------------------------------ record reading --

def is_text(v):
    return isinstance(v, str)


def fields(obj, table, where):
    """The members of `obj` named in `table` ({key: (reader, required)}),
    read by their readers; other members are passed over as the desktop
    passes them over.  A table key given twice, or a required key missing,
    is a reading error."""
    if not isinstance(obj, Obj):
        raise ReadError(f"{where}: not an object")
    out = {}
    for key, value in obj.pairs:
        if key not in table:
            continue
        if key in out:
            raise ReadError(f"{where}: duplicate field `{key}`")
        out[key] = table[key][0](value, f"{where}.{key}")
    for key, (_, required) in table.items():
        if required and key not in out:
            raise ReadError(f"{where}: missing field `{key}`")
    return out


def text(value, where):
    if not is_text(value):
        raise ReadError(f"{where}: expected a string")
    return value


def optional_text(value, where):
    return None if value is None else text(value, where)


def any_value(value, where):
    return value


def array_of(reader):
    def read(value, where):
        if not isinstance(value, list):
            raise ReadError(f"{where}: expected an array")
        return [reader(v, f"{where}[{i}]") for i, v in enumerate(value)]
    return read


def map_of(reader, duplicates_allowed):
    def read(value, where):
        if not isinstance(value, Obj):
            raise ReadError(f"{where}: expected an object")
        out = {}
        for key, v in value.pairs:
            if key in out and not duplicates_allowed:
                raise ReadError(f"{where}: `{key}` given twice")
            out[key] = reader(v, f"{where}.{key}")
        return out
    return read


def eq_run(value, where):
    if not (isinstance(value, list) and len(value) == 2):
        raise ReadError(f"{where}: a run is an array of two elements")
    run_text, style = value
    if not is_text(run_text):
        raise ReadError(f"{where}: the run's text is not a string")
    if not (isinstance(style, Num) and style.is_integer_text()
            and 0 <= int(style.text) <= 255):
        raise ReadError(f"{where}: the style is not an integer 0 to 255")
    return [run_text, int(style.text)]


def example_pair(value, where):
    if not (isinstance(value, list) and len(value) == 2
            and all(is_text(v) for v in value)):
        raise ReadError(f"{where}: expected two strings")
    return value


def optional_any(value, where):
    return value


def output_record(value, where):
    return fields(value, {"symbol": (optional_text, False),
                          "meaning": (optional_text, False),
                          "unit": (optional_text, False)}, where)


def cap_data(value, where):
    return fields(value, {
        "name": (text, True),
        "kind": (text, False),
        "purpose": (text, False),
        "eq": (array_of(eq_run), False),
        "conditions": (array_of(any_value), False),
        "outputs": (array_of(output_record), False),
        "question": (text, False),
        "math": (optional_any, False),
        "cond_math": (array_of(optional_any), False),
        "target": (optional_text, False),
        "example": (map_of(example_pair, duplicates_allowed=True), False),
    }, where)


def explain_record(value, where):
    return fields(value, {"short": (optional_text, False),
                          "standard": (optional_text, False)}, where)


def read_catalog(text_):
    """The catalog as the desktop reads it, with the raw document."""
    doc = read_json(text_)
    if not isinstance(doc, Obj):
        raise ReadError("the catalog is not a JSON object")
    if depth(doc) > MAX_DEPTH:
        raise ReadError(f"nesting deeper than {MAX_DEPTH}")
    catalog = fields(doc, {
        "id": (text, True),
        "dist": (text, False),
        "display": (text, True),
        "version": (text, False),
        "caps": (map_of(cap_data, duplicates_allowed=False), True),
        "explain": (map_of(explain_record, duplicates_allowed=False), False),
    }, "catalog")
    return catalog, doc


def index_cap(value, where):
    if not (isinstance(value, list) and len(value) == 3
            and all(is_text(v) for v in value)):
        raise ReadError(f"{where}: a capability row is three strings")
    return value


def record_of(names, readers):
    """A record written as an object with these keys, or as an array of its
    values in field order."""
    def read(value, where):
        if isinstance(value, list):
            if len(value) != len(names):
                raise ReadError(f"{where}: expected {len(names)} values")
            return {n: r(v, f"{where}.{n}")
                    for n, r, v in zip(names, readers, value)}
        return fields(value, {n: (r, True) for n, r in zip(names, readers)},
                      where)
    return read


INDEX_TOPIC = record_of(["name", "caps"], [text, array_of(index_cap)])
INDEX_ROW = record_of(
    ["id", "display", "field", "summary", "version", "topics"],
    [text, text, text, text, text, array_of(INDEX_TOPIC)])


def read_index(text_):
    doc = read_json(text_)
    if not isinstance(doc, list):
        raise ReadError("the index is not a JSON array")
    return [INDEX_ROW(row, f"index[{i}]") for i, row in enumerate(doc)]
