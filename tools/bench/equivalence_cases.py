"""Writes the case list of the equivalence run: every documented form of the model pack and its
re-phrasings as requests and questions, every worked example with its figures, the edge values of
every input, the cosmology requests whose work-limit refusals are pinned step by step, every fuzz
seed of the model and of the engine for its own entry, and, given a third argument, every question
of the reader's tables and sweeps (a file of JSON strings, one a line, as the reader's tests write
it under VORLAN_QUESTION_LOG). One case a line:
"<id> TAB <entry> TAB <base64 text> [TAB <base64 text>]". The runner (equivalence.cpp) answers
each case the same way in an older build and in this tree, and the two outputs are compared."""

import ast
import base64
import json
import os
import sys

# A figure request gets this sample cap, so that the sampler's 250 ms window never binds and an
# older, slower build draws the same figures.
FIGURE_BUDGET = 48

EDGE_VALUES = [0, -0.0, 1e-320, -1e-320, 1e308, -1e308, "1e400", "-1e400", "0", "-0", "1e-320", "nan", "inf"]

COSMOLOGY = ["cosmological_distances", "comoving_volume", "angular_size_at_redshift", "critical_density",
             "age_at_redshift", "lookback_time", "redshift_at_lookback_time", "redshift_from_wavelengths",
             "recession_velocity_from_redshift"]


def b64(text):
    data = text if isinstance(text, bytes) else text.encode("utf-8")
    return base64.b64encode(data).decode("ascii")


class Cases:
    def __init__(self, out):
        self.out = out
        self.count = 0

    def add(self, entry, *texts):
        self.count += 1
        self.out.write("\t".join([f"{self.count:06d}", entry] + [b64(t) for t in texts]) + "\n")


def request(key, inputs):
    return json.dumps({"key": key, "inputs": inputs})


def with_budget(request_text):
    """The figure request of a request text: a JSON object gains the sample cap; any other text is
    kept as it is (it draws no figures)."""
    try:
        value = json.loads(request_text)
    except (ValueError, UnicodeDecodeError, RecursionError):
        return request_text
    if not isinstance(value, dict) or "budget" in value or "ms" in value:
        return request_text
    value["budget"] = FIGURE_BUDGET
    return json.dumps(value)


def structured_inputs(example):
    """The key and keyword inputs of "solve('key', a=1, b='2 m')"."""
    call = ast.parse(example, mode="eval").body
    key = ast.literal_eval(call.args[0])
    return key, {k.arg: ast.literal_eval(k.value) for k in call.keywords}


def example_inputs(example):
    return {name: (value if not unit else f"{value} {unit}") for name, (value, unit) in example.items()}


def main():
    root = sys.argv[1]
    out = open(sys.argv[2], "w")
    cases = Cases(out)
    pack = json.load(open(os.path.join(root, "assets/model-pack.json")))
    catalog = json.load(open(os.path.join(root, "assets/model-catalog.json")))

    for form in pack["forms"]:
        cases.add("question", form["q"])
        if "key" in form:
            cases.add("request_figures", request(form["key"], form["inputs"]),
                      with_budget(request(form["key"], form["inputs"])))
        for check in form.get("checks", []):
            cases.add("question", check["q"])
            if "key" in form:
                cases.add("request", request(form["key"], check["inputs"]))
            # The same inputs as a list of pairs, the request's other form.
            if "key" in form:
                cases.add("request", json.dumps({"key": form["key"], "inputs": [[k, v] for k, v in check["inputs"].items()]}))

    for proc in pack["procedures"]:
        key = proc["key"]
        for q in proc.get("questions", []) + proc.get("templates", []):
            cases.add("question", q)
            cases.add("search", q)
        if proc.get("structured_example"):
            k, inputs = structured_inputs(proc["structured_example"])
            cases.add("request_figures", request(k, inputs), with_budget(request(k, inputs)))
        cap = catalog["caps"].get(key, {})
        if cap.get("question"):
            cases.add("question", cap["question"])
        base = example_inputs(cap.get("example", {}))
        if base:
            cases.add("request_figures", request(key, base), with_budget(request(key, base)))
            # Every input at the edge values, the others as in the worked example.
            for spec in proc["inputs"]:
                units = [""] if spec["kind"] == "number" else ["", " m", " pc", " s", " K", " kg"]
                for v in EDGE_VALUES:
                    variants = [v] if not isinstance(v, str) else [v + u for u in units]
                    for value in variants:
                        inputs = dict(base)
                        inputs[spec["symbol"]] = value
                        text = request(key, inputs)
                        cases.add("request_figures", text, with_budget(text))
                missing = {k: v for k, v in base.items() if k != spec["symbol"]}
                cases.add("request", request(key, missing))
        if key in COSMOLOGY and base:
            cases.add("budget", request(key, base))

    # Cosmology requests at the ends of their ranges, under every work limit as well.
    for inputs in ({"z": 3, "H0": 70, "Om": 0.3}, {"z": 1100, "H0": 67.4, "Om": 0.01}, {"z": 0, "H0": 1000, "Om": 1},
                   {"z": 1e-9, "H0": 1, "Om": 0.01}):
        for key in ("cosmological_distances", "age_at_redshift", "lookback_time", "comoving_volume"):
            text = request(key, inputs)
            cases.add("request_figures", text, with_budget(text))
        cases.add("budget", request("age_at_redshift", inputs))
        cases.add("budget", request("cosmological_distances", inputs))

    for folder, entry in (("astronomy/fuzz/corpus/question", "question_search"),
                          ("astronomy/fuzz/corpus/request_figures", "request_figures"),
                          ("zu-engine/fuzz/ask/corpus/ask", "fuzz_ask"),
                          ("zu-engine/fuzz/ask/corpus/ask_search", "fuzz_ask_search"),
                          ("zu-engine/fuzz/figures/corpus/explain", "fuzz_explain"),
                          ("zu-engine/fuzz/figures/corpus/figures", "fuzz_figures"),
                          ("zu-engine/fuzz/runtime/corpus/json", "fuzz_json"),
                          ("zu-engine/fuzz/runtime/corpus/re_translate", "fuzz_re_translate"),
                          ("zu-engine/fuzz/pack/corpus/solve_request", "fuzz_solve_request"),
                          ("zu-engine/fuzz/sym/corpus/symparse", "fuzz_symparse")):
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            data = open(os.path.join(path, name), "rb").read()
            if entry == "request_figures":
                try:
                    figures = with_budget(data.decode("utf-8")).encode("utf-8")
                except UnicodeDecodeError:
                    figures = data
                cases.add(entry, data, figures)
            elif entry == "fuzz_figures":
                try:
                    cases.add(entry, with_budget(data.decode("utf-8")).encode("utf-8"))
                except UnicodeDecodeError:
                    cases.add(entry, data)
            else:
                cases.add(entry, data)
    if len(sys.argv) > 3:
        seen = set()
        # A test may log a question that is no UTF-8 as it was written: its bytes are kept as they are.
        for line in open(sys.argv[3], encoding="utf-8", errors="surrogateescape"):
            question = json.loads(line)
            if question not in seen:
                seen.add(question)
                cases.add("reader_table", question.encode("utf-8", "surrogateescape"))
    print(f"{cases.count} cases", file=sys.stderr)


main()
