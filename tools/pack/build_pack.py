#!/usr/bin/env python3
"""Writes assets/model-pack.json, the astronomy model pack.

Run from anywhere: python3 tools/pack/build_pack.py
The output is deterministic: object members in sorted key order, procedures
in key order, forms in procedure order (templates, then questions).
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cosmology_plasma  # noqa: E402
import forms  # noqa: E402
import kinds  # noqa: E402
import orbital  # noqa: E402
import positional  # noqa: E402
import stellar  # noqa: E402
import units  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
OUTPUT = os.path.join(ROOT, "assets", "model-pack.json")

# Phrases of questions that name a quantity: phrase -> (kind, role).  Only the
# formula reader reads them, and this model has no formulas, so the list is
# kept to the model's main quantities.
LABELS = {
    "angle": ("angle", "plain"),
    "density": ("density", "plain"),
    "distance": ("length", "plain"),
    "flux": ("intensity", "plain"),
    "frequency": ("frequency", "plain"),
    "luminosity": ("power", "plain"),
    "magnetic field": ("magnetic_field", "plain"),
    "mass": ("mass", "plain"),
    "number density": ("number_density", "plain"),
    "orbital period": ("time", "period"),
    "orbital speed": ("speed", "plain"),
    "pressure": ("pressure", "plain"),
    "radius": ("length", "radius"),
    "temperature": ("temperature", "plain"),
    "wavelength": ("length", "wavelength"),
}

# The formula reader's vocabulary, in its shape, kept small for the same
# reason as the labels.
TERMS = {
    "context": [{"phrase": "in a circular orbit", "tag": "circular_orbit"},
                {"phrase": "at the surface", "tag": "surface"}],
    "implied": [{"kind": "speed", "phrase": "from rest", "role": "initial",
                 "unit": "m/s", "value": 0}],
    "kind_tags": {"magnetic_field": "magnetized", "temperature": "thermal"},
    "refine": ["initial", "final"],
    "role_default_tags": ["circular_orbit"],
    "sign": ["slows down by"],
    "unsupported": [],
}


def all_procedures():
    entries = (stellar.PROCEDURES + positional.PROCEDURES
               + orbital.PROCEDURES + cosmology_plasma.PROCEDURES)
    return sorted(entries, key=lambda e: e["record"]["key"])


def structured_example(entry, kind_records):
    """The request of the worked example (the first template), in SI units,
    written as a call with six significant digits."""
    record = entry["record"]
    order = [s["symbol"] for s in record["inputs"]]
    specs = dict(zip(order, record["inputs"]))
    _, parts = forms.parse_question(record["templates"][0])
    args = []
    for name, number, unit in parts:
        symbol = entry["aliases"].get(name, name)
        spec = specs[symbol]
        kind = kind_records.get(spec["kind"])
        if spec["type"] == "choice":
            text = f"{symbol}='{number}'"
        elif kind is None:
            text = f"{symbol}={float(number):g}"
        else:
            value = units.si_of(number, unit, kind,
                                spec.get("takes_hours", False))
            shown = f"{value:g}"
            # A right angle at six digits (1.5708) lies beyond it, where inclinations are refused.
            if kind["dim"][7] == "1" and value == math.pi / 2:
                shown = "1.5707963"
            text = f"{symbol}='{shown} {kind['unit']}'"
        args.append((order.index(symbol), text))
    call = ", ".join(text for _, text in sorted(args))
    return f"solve('{record['key']}', {call})"


def build():
    kind_records = kinds.kind_records()
    procedures, documented = [], []
    for entry in all_procedures():
        record = dict(entry["record"])
        if record["structured_example"] is None:
            record["structured_example"] = structured_example(
                entry, kind_records)
        procedures.append(record)
        documented.extend(forms.forms_of(entry, kind_records))
    seen = set()
    for form in documented:
        if form["q"] in seen:
            raise ValueError(f"two procedures document {form['q']!r}")
        seen.add(form["q"])
    return {
        "distribution": "astronomy-vorlan",
        "model": "astronomy",
        "version": "1.0.3",
        "kinds": kind_records,
        "procedures": procedures,
        "forms": documented,
        "labels": {phrase: list(pair) for phrase, pair in LABELS.items()},
        "terms": TERMS,
        "relations": [],
        "skipped": [],
    }


def pack_text(pack):
    return json.dumps(pack, sort_keys=True, indent=1, ensure_ascii=False,
                      allow_nan=False) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"wrote {path} ({len(text.encode('utf-8'))} bytes)")


def main():
    write(OUTPUT, pack_text(build()))


if __name__ == "__main__":
    main()
