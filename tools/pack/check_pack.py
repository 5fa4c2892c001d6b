#!/usr/bin/env python3
"""Checks assets/model-pack.json: its totals, its shape, that every kind it
names has an entry, that every unit text it writes is one the program's unit
reader knows, that it carries the documented forms exactly as the procedures'
descriptions give them, and that it is what build_pack.py writes.

Run: python3 tools/pack/check_pack.py   (exit status 1 on any failure)
"""

import json
import os
import re
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build_pack  # noqa: E402
import records  # noqa: E402
import expected_forms  # noqa: E402
import forms  # noqa: E402
import units  # noqa: E402

TOP_LEVEL_TOPICS = {
    "compact objects", "cosmology", "distances and magnitudes", "exoplanets",
    "gravitational lensing", "observing", "orbits", "planets",
    "plasma physics", "positional astronomy", "stars", "telescopes", "time"}

# The worked example of each procedure whose description gives one as a
# question; it must be the procedure's first template and be answered.
WORKED = {
    "orbit_from_state":
        "Orbit from state: M = 1.4982e10 kg, r = 1 m, v = 1.2 m/s",
    "kepler_position_at_time":
        "Kepler's equation: M = 1.4982e10 kg, a = 1 m, e = 0.5, "
        "t = 3.14159265358979 s",
    "time_of_flight":
        "Time of flight: M = 1.4982e10 kg, a = 1 m, e = 0.5, nu1 = 0 deg, "
        "nu2 = 180 deg",
    "apsis_speeds": "Apsis speeds: rp = 1 m, ra = 3 m, M = 1.4982e10 kg",
    "hohmann_transfer":
        "Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg",
    "escape_delta_v": "Escape delta-v: M = 5.972e24 kg, r = 6678 km",
    "plane_change_delta_v":
        "Plane change: v1 = 3 km/s, v2 = 4 km/s, di = 90 deg",
    "radial_velocity_semi_amplitude":
        "Radial velocity semi-amplitude: M_star = 1 Msun, m_p = 1 Mjup, "
        "P = 11.86 yr",
    "transit_depth": "Transit depth: Rp = 1 Rjup, Rs = 1 Rsun",
    "transit_duration":
        "Transit duration: P = 6.283185307179586 s, a = 2 m, Rs = 0.9 m, "
        "Rp = 0.1 m, i = 90 deg",
    "planet_equilibrium_temperature":
        "Equilibrium temperature: T_star = 1000 K, R_star = 2 m, a = 4 m",
    "schwarzschild_radius": "Schwarzschild radius: M = 1 Msun",
    "einstein_radius": "Einstein radius: M = 0.5 Msun, D_l = 4 kpc, D_s = 8 kpc",
    "binary_star_masses":
        "Binary star masses: P = 1 yr, a1 = 0.25 au, a2 = 0.75 au",
    "atmospheric_scale_height":
        "Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 m/s^2",
    "cosmological_distances": "Cosmological distances: z = 3, H0 = 70, Om = 1",
    "comoving_volume": "Comoving volume: z = 3, H0 = 70, Om = 1",
    "angular_size_at_redshift":
        "Angular size at redshift: z = 3, H0 = 70, Om = 1, D = 1 Mpc",
    "critical_density": "Critical density: H0 = 70 km/s/Mpc, Om = 0.3",
    "age_at_redshift": "Age at redshift: z = 3, H0 = 70, Om = 1",
    "lookback_time": "Lookback time: z = 3, H0 = 70, Om = 1",
    "redshift_at_lookback_time":
        "Redshift at lookback time: t = 8 Gyr, H0 = 70, Om = 0.3",
    "redshift_from_wavelengths":
        "Redshift from spectral line: lam_obs = 1312.56 nm, "
        "lam_rest = 656.28 nm",
    "recession_velocity_from_redshift": "Radial velocity from redshift: z = 1",
    "plasma_frequency": "Plasma frequency: n = 1e12 m^-3",
    "upper_hybrid_frequency": "Upper hybrid frequency: B = 1 T, n = 1e18 m^-3",
    "lower_hybrid_frequency": "Lower hybrid frequency: B = 1 T, n = 1e18 m^-3",
    "gyrofrequency": "Gyrofrequency: B = 1 T, particle = proton",
    "gyroradius": "Gyroradius: B = 5 nT, v_perp = 400 km/s, particle = proton",
    "inertial_length": "Inertial length: n = 5 cm^-3, particle = proton",
    "debye_length": "Debye length: T = 1e5 K, n = 1e18 m^-3",
    "debye_number": "Debye number: T = 1e6 K, n = 1e15 m^-3",
    "plasma_beta": "Plasma beta: T = 1e5 K, n = 5 cm^-3, B = 5 nT",
    "magnetic_pressure": "Magnetic pressure: B = 1 T",
    "alfven_speed": "Alfven speed: B = 5 nT, n = 5 cm^-3",
    "thermal_speed":
        "Thermal speed: T = 1e6 K, convention = rms, particle = proton",
}

PROCEDURE_FIELDS = {
    "assumptions", "conditions", "equations", "inputs", "key", "keywords",
    "method", "name", "native", "outputs", "primary", "questions",
    "structured_example", "templates", "topic"}
INPUT_FIELDS = {"choices", "kind", "meaning", "required", "symbol", "type"}
OUTPUT_FIELDS = {"expr", "kind", "meaning", "symbol"}
EXAMPLE = re.compile(r"^solve\('([a-z_0-9]+)'(?:, (.*))?\)$")
EXAMPLE_ARG = re.compile(r"([A-Za-z_][A-Za-z_0-9]*)=('[^']*'|[^,]+)(?:, |$)")

failures = []


def fail(message):
    failures.append(message)


def expect(condition, message):
    if not condition:
        fail(message)
    return condition


def load_strict(path):
    """The document, refusing duplicate keys and recording unsorted objects."""
    def pairs(items):
        keys = [k for k, _ in items]
        expect(len(set(keys)) == len(keys), f"duplicate key among {keys}")
        expect(keys == sorted(keys), f"object members not sorted: {keys[:6]}")
        return dict(items)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return text, json.loads(text, object_pairs_hook=pairs)


def check_unit(unit, kind, kinds, where, takes_hours=False):
    """`unit` must read and measure `kind` (hours also measure the angles
    that take them)."""
    try:
        units.parse_unit(unit)
    except units.UnitError as e:
        fail(f"{where}: unit {unit!r} does not read ({e})")
        return
    if kind in kinds:
        expect(units.measures(unit, kinds[kind], takes_hours),
               f"{where}: {unit!r} does not measure {kind}")


def check_quantity_text(text, kind, kinds, where, takes_hours=False):
    number, _, unit = text.partition(" ")
    expect(re.match(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$", number),
           f"{where}: {text!r} does not start with a number")
    expect(unit != "", f"{where}: {text!r} has no unit")
    if unit:
        check_unit(unit, kind, kinds, where, takes_hours)


def check_kinds(kinds):
    expect(len(kinds) == 53, f"{len(kinds)} kinds, not 53")
    for name, kind in kinds.items():
        expect(set(kind) == {"difference", "dim", "unit"},
               f"kind {name} has fields {sorted(kind)}")
        expect(len(kind["dim"]) == 8, f"kind {name}: {len(kind['dim'])} exponents")
        try:
            factor, offset, got = units.parse_unit(kind["unit"],
                                                   astronomical=False)
        except units.UnitError as e:
            fail(f"kind {name}: unit {kind['unit']!r} does not read ({e})")
            continue
        expect(factor == 1.0 and offset == 0.0,
               f"kind {name}: {kind['unit']} is not a coherent SI unit")
        expect(tuple(units.Fraction(x) for x in kind["dim"]) == got,
               f"kind {name}: exponents {kind['dim']} disagree with "
               f"{kind['unit']}")
        expect(kind["difference"] == (name == "temperature_difference"),
               f"kind {name}: difference flag {kind['difference']}")


def check_procedure(p, kinds):
    key = p.get("key", "?")
    if not expect(set(p) == PROCEDURE_FIELDS,
                  f"{key}: fields {sorted(set(p) ^ PROCEDURE_FIELDS)}"):
        return
    expect(p["native"] is True, f"{key}: not native")
    expect(p["conditions"] == [] and p["equations"] == [] and
           p["keywords"] == [], f"{key}: conditions, equations or keywords")
    for field in ("name", "method", "topic", "primary", "structured_example"):
        expect(isinstance(p[field], str) and p[field], f"{key}: empty {field}")
    expect(p["topic"].count(" / ") == 1 and
           p["topic"].split(" / ")[0] in TOP_LEVEL_TOPICS,
           f"{key}: topic {p['topic']!r}")
    expect(all(isinstance(a, str) and a for a in p["assumptions"]) and
           p["assumptions"], f"{key}: assumptions")
    expect(1 <= len(p["templates"]) <= 3, f"{key}: {len(p['templates'])} templates")
    expect(3 <= len(p["questions"]) <= 4, f"{key}: {len(p['questions'])} questions")
    symbols = [i["symbol"] for i in p["inputs"]]
    expect(len(set(symbols)) == len(symbols), f"{key}: repeated input")
    for i in p["inputs"]:
        expect(INPUT_FIELDS <= set(i)
               <= INPUT_FIELDS | {"min", "max", "takes_hours", "compass"},
               f"{key}.{i.get('symbol')}: fields {sorted(i)}")
        if "takes_hours" in i:
            expect(i["takes_hours"] is True and i["kind"] == "angle",
                   f"{key}.{i['symbol']}: only an angle takes hours")
        if "compass" in i:
            expect(i["compass"] in records.COMPASS and i["kind"] == "angle",
                   f"{key}.{i['symbol']}: compass {i['compass']!r}")
        expect(i["kind"] == "number" or i["kind"] in kinds,
               f"{key}.{i['symbol']}: kind {i['kind']!r} has no entry")
        expect(i["type"] in ("number", "integer", "choice"),
               f"{key}.{i['symbol']}: type {i['type']!r}")
        expect(bool(i["choices"]) == (i["type"] == "choice"),
               f"{key}.{i['symbol']}: choices {i['choices']}")
        expect(isinstance(i["required"], bool), f"{key}.{i['symbol']}: required")
        for bound in ("min", "max"):
            if bound in i:
                expect(type(i[bound]) is int, f"{key}.{i['symbol']}: {bound}")
    outputs = [o["symbol"] for o in p["outputs"]]
    expect(len(set(outputs)) == len(outputs), f"{key}: repeated output")
    expect(p["primary"] in outputs, f"{key}: primary {p['primary']} no output")
    for o in p["outputs"]:
        expect(OUTPUT_FIELDS <= set(o) <= OUTPUT_FIELDS | {"unit"},
               f"{key}.{o.get('symbol')}: fields")
        expect(o["expr"] is None, f"{key}.{o['symbol']}: expression")
        if "unit" in o:
            # A pure number given in a unit that its meaning names: the unit
            # reads, and its dimensions are a quantity's, not a pure number's.
            where = f"{key}.{o['symbol']}"
            expect(o["kind"] == "number", f"{where}: a unit on a {o['kind']}")
            try:
                _, _, got = units.parse_unit(o["unit"])
                expect(any(got), f"{where}: unit {o['unit']!r} has no dimension")
            except units.UnitError as e:
                fail(f"{where}: unit {o['unit']!r} does not read ({e})")
        expect(o["kind"] in ("number", "boolean") or o["kind"] in kinds,
               f"{key}.{o['symbol']}: kind {o['kind']!r} has no entry")
        if o["symbol"].endswith("_deg"):
            # An angle given in degrees says so, as its sibling outputs do.
            expect(o.get("unit") == "deg" and "degrees" in o["meaning"],
                   f"{key}.{o['symbol']}: an angle in degrees without the "
                   "unit deg or the word degrees")
    check_example(p, kinds)


def check_example(p, kinds):
    key = p["key"]
    m = EXAMPLE.match(p["structured_example"])
    if not expect(m and m.group(1) == key,
                  f"{key}: structured example {p['structured_example']!r}"):
        return
    specs = {i["symbol"]: i for i in p["inputs"]}
    given = {}
    for name, value in EXAMPLE_ARG.findall(m.group(2) or ""):
        given[name] = value
        spec = specs.get(name)
        if not expect(spec, f"{key}: example names {name}, no input"):
            continue
        if spec["type"] == "choice":
            expect(value.strip("'") in spec["choices"],
                   f"{key}: example {name}={value}")
        elif spec["kind"] in kinds:
            expect(value.startswith("'"), f"{key}: example {name} has no unit")
            check_quantity_text(value.strip("'"), spec["kind"], kinds,
                                f"{key} example {name}",
                                spec.get("takes_hours", False))
        else:
            expect(re.match(r"^-?[0-9.e+-]+$", value),
                   f"{key}: example {name}={value}")
    missing = [s for s, i in specs.items() if i["required"] and s not in given]
    expect(not missing, f"{key}: example lacks {missing}")


def check_forms(pack, kinds):
    procs = pack["procedures"]
    texts = []
    for p in procs:
        for q in p["templates"] + p["questions"]:
            if q not in texts:
                texts.append(q)
    documented = pack["forms"]
    expect([f["q"] for f in documented] == texts,
           "forms are not the distinct templates and questions in order")
    counts = Counter(f["outcome"] for f in documented)
    expect(counts == Counter(SOLVED=177, INVALID_INPUT=67, NEEDS_INPUT=66,
                             UNRECOGNIZED_FORMAT=1), f"outcomes {dict(counts)}")
    by_key = {p["key"]: p for p in procs}
    for form in documented:
        if form["outcome"] not in ("SOLVED", "INVALID_INPUT"):
            expect(set(form) == {"q", "outcome"}, f"{form['q']!r}: fields")
            continue
        fields = {"q", "outcome", "key", "inputs"}
        if form["outcome"] == "SOLVED":
            fields.add("checks")
        expect(set(form) == fields, f"{form['q']!r}: fields {sorted(form)}")
        p = by_key.get(form.get("key"))
        if not expect(p, f"{form['q']!r}: key {form.get('key')!r}"):
            continue
        expect(form["q"] in p["templates"] + p["questions"],
               f"{form['q']!r}: not a question of {p['key']}")
        check_form_inputs(form["inputs"], p, kinds, form["q"])
        if form["outcome"] != "SOLVED":
            continue
        expect(1 <= len(form["checks"]) <= 6, f"{form['q']!r}: checks")
        for check in form["checks"]:
            expect(set(check) == {"q", "inputs"}, f"{check['q']!r}: fields")
            check_form_inputs(check["inputs"], p, kinds, check["q"])
            changed = [a for a, b in zip(form["q"].split(" "),
                                         check["q"].split(" ")) if a != b]
            expect(len(form["q"].split(" ")) == len(check["q"].split(" "))
                   and len(changed) == 1,
                   f"{check['q']!r} changes {len(changed)} words")
    outcome_of = {f["q"]: f["outcome"] for f in documented}
    aliases = {e["record"]["key"]: e["aliases"]
               for e in build_pack.all_procedures()}
    for p in procs:
        expect(any(f.get("key") == p["key"] for f in documented),
               f"{p['key']}: no answered documented question")
        required = {i["symbol"] for i in p["inputs"] if i["required"]}
        declared = {i["symbol"] for i in p["inputs"]}
        for q in p["templates"] + p["questions"]:
            _, parts = forms.parse_question(q)
            stated = {aliases[p["key"]].get(n, n) for n, _, _ in parts}
            expect(stated <= declared, f"{q!r}: states {stated - declared}")
            complete = required <= stated
            outcome = outcome_of[q]
            if outcome == "NEEDS_INPUT":
                expect(not complete, f"{q!r}: states every required input")
            elif outcome in ("SOLVED", "INVALID_INPUT"):
                expect(complete, f"{q!r}: lacks {required - stated}")


def check_form_inputs(inputs, p, kinds, where):
    specs = {i["symbol"]: i for i in p["inputs"]}
    for name, value in inputs.items():
        spec = specs.get(name)
        if not expect(spec, f"{where}: {name} is not an input of {p['key']}"):
            continue
        if spec["type"] == "choice":
            expect(value in spec["choices"], f"{where}: {name}={value!r}")
        elif spec["kind"] in kinds:
            expect(isinstance(value, str), f"{where}: {name} has no unit")
            if isinstance(value, str):
                check_quantity_text(value, spec["kind"], kinds,
                                    f"{where} {name}",
                                    spec.get("takes_hours", False))
        else:
            expect(type(value) is float, f"{where}: {name}={value!r}")


def check_documented(pack):
    by_q = {f["q"]: f for f in pack["forms"]}
    for want in expected_forms.EXPECTED:
        got = by_q.get(want["q"])
        if not expect(got, f"documented question missing: {want['q']!r}"):
            continue
        if "check_questions" in want:
            expect([c["q"] for c in got.get("checks", [])] ==
                   want["check_questions"], f"{want['q']!r}: check questions")
            want = {k: v for k, v in want.items() if k != "check_questions"}
            got = {k: v for k, v in got.items() if k != "checks"}
        expect(same_json(got, want),
               f"{want['q']!r} differs:\n  pack: {got}\n  want: {want}")
    for q, outcome in expected_forms.EXPECTED_OUTCOMES.items():
        got = by_q.get(q)
        if expect(got, f"documented question missing: {q!r}"):
            expect(got["outcome"] == outcome, f"{q!r}: {got['outcome']}")
    procs = {p["key"]: p for p in pack["procedures"]}
    for key, q in WORKED.items():
        expect(key in procs and procs[key]["templates"][0] == q,
               f"{key}: worked example is not the first template")
        expect(by_q.get(q, {}).get("key") == key, f"{q!r}: not answered")


def same_json(a, b):
    """Equal as JSON values, a float never equal to a string or an int."""
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same_json(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(map(same_json, a, b))
    return a == b


def check_vocabulary(pack, kinds):
    for phrase, pair in pack["labels"].items():
        expect(isinstance(pair, list) and len(pair) == 2 and
               pair[0] in kinds and isinstance(pair[1], str) and pair[1],
               f"label {phrase!r}: {pair}")
    terms = pack["terms"]
    expect(set(terms) == {"context", "implied", "kind_tags", "refine",
                          "role_default_tags", "sign", "unsupported"},
           f"terms members {sorted(terms)}")
    expect(all(set(c) == {"phrase", "tag"} for c in terms["context"]),
           "terms.context entries")
    for record in terms["implied"]:
        expect(set(record) == {"kind", "phrase", "role", "unit", "value"} and
               record["kind"] in kinds, f"terms.implied {record}")
        check_unit(record["unit"], record["kind"], kinds, "terms.implied")
    expect(all(k in kinds for k in terms["kind_tags"]), "terms.kind_tags")
    for member in ("refine", "role_default_tags", "sign", "unsupported"):
        expect(all(isinstance(x, str) for x in terms[member]),
               f"terms.{member}")


def main():
    text, pack = load_strict(build_pack.OUTPUT)
    expect(set(pack) == {"distribution", "forms", "kinds", "labels", "model",
                         "procedures", "relations", "skipped", "terms",
                         "version"}, f"top-level members {sorted(pack)}")
    expect((pack["model"], pack["version"], pack["distribution"]) ==
           ("astronomy", "1.0.3", "astronomy-vorlan"), "model, version")
    expect(pack["relations"] == [] and pack["skipped"] == [],
           "relations and skipped must be empty")
    kinds = pack["kinds"]
    check_kinds(kinds)
    procs = pack["procedures"]
    keys = [p["key"] for p in procs]
    expect(len(procs) == 67, f"{len(procs)} procedures, not 67")
    expect(keys == sorted(keys) and len(set(keys)) == len(keys),
           "procedure keys are not unique and in alphabetical order")
    inputs = [i for p in procs for i in p["inputs"]]
    expect(len(inputs) == 173, f"{len(inputs)} inputs, not 173")
    types = Counter(i["type"] for i in inputs)
    expect(types == Counter(number=161, integer=6, choice=6),
           f"input types {dict(types)}")
    outputs = sum(len(p["outputs"]) for p in procs)
    expect(outputs == 195, f"{outputs} outputs, not 195")
    topics = {p["topic"] for p in procs}
    expect(len(topics) == 47, f"{len(topics)} topics, not 47")
    expect({t.split(" / ")[0] for t in topics} == TOP_LEVEL_TOPICS,
           "top-level topics differ from the index's 13")
    for p in procs:
        check_procedure(p, kinds)
    check_forms(pack, kinds)
    check_documented(pack)
    check_vocabulary(pack, kinds)
    expect(text == build_pack.pack_text(build_pack.build()),
           "the committed pack is not what build_pack.py writes")
    for message in failures:
        print("FAIL:", message)
    print(f"{len(procs)} procedures, {len(inputs)} inputs, {outputs} outputs, "
          f"{len(topics)} topics, {len(kinds)} kinds, "
          f"{len(pack['forms'])} forms, {len(pack['labels'])} labels: "
          + ("FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
