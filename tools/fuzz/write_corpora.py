#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets that run on the model pack the
program carries, from the pack's documented forms and the catalog's worked
examples:

  astronomy/fuzz/corpus/request_figures/  capability requests: every
      capability's worked example as the desktop sends it (example-KEY.json)
      and every documented form that names a capability (form-NNN.json)
  astronomy/fuzz/corpus/question/         questions in words: every worked
      example's question (example-KEY.txt), every documented question and
      re-phrasing (form-NNN.txt, form-NNN-K.txt) and every template
      (template-KEY-K.txt)
  zu-engine/fuzz/figures/corpus/explain/  explanation templates, a zero byte,
      then a context of the worked example's inputs and sample outputs

The seeds written here are removed and written again; a text met twice is written once. Seeds
added by hand (any other name) stay.
Beside the two model folders, request_figures.dict and question.dict give
libFuzzer the pack's words (keys, symbols, choices, units, the words of the
questions) and numbers at the edges of the double range.

Run: python3 tools/fuzz/write_corpora.py
"""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACK = os.path.join(ROOT, "assets", "model-pack.json")
CATALOG = os.path.join(ROOT, "assets", "model-catalog.json")
REQUESTS = os.path.join(ROOT, "astronomy", "fuzz", "corpus", "request_figures")
QUESTIONS = os.path.join(ROOT, "astronomy", "fuzz", "corpus", "question")
EXPLAIN = os.path.join(ROOT, "zu-engine", "fuzz", "figures", "corpus", "explain")


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


class Corpus:
    """One seed folder: files named by the caller, each text written once. The files of an earlier
    run are removed first: every name this script writes is `written` (a pattern per folder)."""

    def __init__(self, folder, written):
        self.folder = folder
        self.seen = set()
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if re.fullmatch(written, name):
                os.remove(os.path.join(folder, name))

    def add(self, name, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        if data in self.seen:
            return
        self.seen.add(data)
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def __len__(self):
        return len(self.seen)


def kind_unit(pack, kind):
    """The SI unit text of a quantity kind; none for plain numbers."""
    if kind == "number":
        return ""
    return pack["kinds"].get(kind, {}).get("unit", "")


def worked_example_request(pack, proc, example):
    """The request the desktop writes for a worked example: every declared
    input that the example fills, in declared order, as "value unit" text."""
    inputs = {}
    for spec in proc["inputs"]:
        value, unit = example.get(spec["symbol"], ["", ""])
        value = value.strip()
        if not value:
            continue
        quantity_unit = kind_unit(pack, spec["kind"])
        if quantity_unit in ("", "1"):
            unit = ""
        else:
            unit = unit.strip() or quantity_unit
        inputs[spec["symbol"]] = value + (" " + unit if unit else "")
    return {"key": proc["key"], "inputs": inputs, "target": None}


def explanation_value(text):
    """A worked example's value as the explanation context holds it: whole
    numbers and decimals as JSON numbers, anything else as text."""
    if re.fullmatch(r"[+-]?\d+", text):
        return int(text)
    if re.fullmatch(r"[+-]?[\d.][\d.eE+-]*", text):
        try:
            return float(text)
        except ValueError:
            pass
    return text


# Output values of several JSON shapes, so that every rendering is seeded.
SAMPLE_OUTPUTS = [1.2345678, 42, -0.000123, True, "G2V", [1.5, 2, 3],
                  {"re": 1.5, "im": -2.25}, 6.02e23]


def explain_context(pack, proc, cap):
    inputs = {}
    for spec in proc["inputs"]:
        value, unit = cap["example"].get(spec["symbol"], ["", ""])
        if not value:
            continue
        unit = unit or kind_unit(pack, spec["kind"])
        inputs[spec["symbol"]] = {"value": explanation_value(value), "unit": unit}
    outputs = {}
    for i, out in enumerate(cap["outputs"]):
        outputs[out["symbol"]] = {"value": SAMPLE_OUTPUTS[i % len(SAMPLE_OUTPUTS)],
                                  "unit": out.get("unit", "")}
    return {"inputs": inputs, "outputs": outputs}


# Numbers at the edges of what doubles hold, and texts that are not numbers.
EDGE_NUMBERS = ["0", "-0", "1e-320", "-1e-320", "5e-324", "2.2250738585072014e-308", "1e308",
                "-1e308", "1.7976931348623157e308", "2e307", "1e400", "-1e400", "1e-400",
                "18446744073709551616", "-9223372036854775809", "9" * 400, "inf", "nan", "1/0"]


def write_dictionary(path, tokens):
    """A libFuzzer dictionary: one quoted token a line, escaped as C strings."""
    def escaped(token):
        out = ""
        for b in token.encode("utf-8"):
            c = chr(b)
            out += c if 0x20 <= b < 0x7f and c not in '"\\' else f"\\x{b:02x}"
        return out
    with open(path, "w", encoding="ascii") as f:
        for token in sorted(set(t for t in tokens if t)):
            f.write(f'"{escaped(token)}"\n')


def dictionaries(pack, questions):
    words = set()
    for text in questions:
        words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_^/*.-]*", text))
    names = set()
    for proc in pack["procedures"]:
        names.add(proc["key"])
        for spec in proc["inputs"]:
            names.add(spec["symbol"])
            names.update(spec["choices"])
        names.update(out["symbol"] for out in proc["outputs"])
    units = {kind["unit"] for kind in pack["kinds"].values()}
    request = ['"' + n + '"' for n in names | units] + [
        '{"key":', '"inputs":', '"target":', '"budget":', '"ms":', "null", "true", "[[", "]]", ", ", ": "]
    request += EDGE_NUMBERS + ['"' + n + '"' for n in EDGE_NUMBERS] + [" " + u for u in units]
    question = sorted(words | names | units) + [" = ", ", ", "? ", "not ", "without "] + EDGE_NUMBERS
    write_dictionary(REQUESTS + ".dict", request)
    write_dictionary(QUESTIONS + ".dict", question)


def main():
    with open(PACK, encoding="utf-8") as f:
        pack = json.load(f)
    with open(CATALOG, encoding="utf-8") as f:
        catalog = json.load(f)
    procedures = {p["key"]: p for p in pack["procedures"]}

    requests = Corpus(REQUESTS, r"(example|form)-.*\.json")
    questions = Corpus(QUESTIONS, r"(example|form|template)-.*\.txt")
    explain = Corpus(EXPLAIN, r"[a-z_]+-[a-z0-9_]+\.bin")

    for key, cap in catalog["caps"].items():
        proc = procedures.get(key)
        if proc is None:
            continue
        requests.add(f"example-{key}.json", compact(worked_example_request(pack, proc, cap["example"])))
        if cap.get("question"):
            questions.add(f"example-{key}.txt", cap["question"])
        templates = catalog["explain"].get(key, {})
        context = compact(explain_context(pack, proc, cap))
        for name in ("standard", "short"):
            if templates.get(name):
                explain.add(f"{name}-{key}.bin", templates[name] + "\0" + context)

    for n, form in enumerate(pack["forms"], 1):
        if form.get("key") and isinstance(form.get("inputs"), dict):
            requests.add(f"form-{n:03d}.json",
                         compact({"key": form["key"], "inputs": form["inputs"], "target": None}))
        questions.add(f"form-{n:03d}.txt", form["q"])
        for k, check in enumerate(form.get("checks", []), 1):
            questions.add(f"form-{n:03d}-{k}.txt", check["q"])

    for proc in pack["procedures"]:
        for k, text in enumerate(proc.get("templates", []) + proc.get("questions", []), 1):
            questions.add(f"template-{proc['key']}-{k}.txt", text)

    dictionaries(pack, [q.decode("utf-8") for q in questions.seen])
    for corpus in (requests, questions, explain):
        print(f"{os.path.relpath(corpus.folder, ROOT)}: {len(corpus)} seeds")


if __name__ == "__main__":
    main()
