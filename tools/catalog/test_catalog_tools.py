#!/usr/bin/env python3
"""Tests of the catalog generator's helpers and of the checker.

Run: python3 -m unittest discover -s tools/catalog -p 'test_*.py'
The checker is only worth running if it catches faults, so most tables here
feed it broken documents and expect the fault to be reported.
"""

import copy
import json
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build_catalog  # noqa: E402
import check_catalog  # noqa: E402
import worked_examples  # noqa: E402
from notation import (DELTA, MEDIUM, QUAD, THIN, fn, frac, g,  # noqa: E402
                      gloss, glossary, integral, mag, paren, prose, qualified,
                      root, runs, sub, sup, unit, up)

MEAN = ["i", "ℳ"]

ROOT = build_catalog.ROOT


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


PACK = json.loads(read(os.path.join(ROOT, "assets", "model-pack.json")))
CATALOG_TEXT = read(build_catalog.CATALOG)
INDEX_TEXT = read(build_catalog.INDEX)


class RunsTest(unittest.TestCase):
    def test_runs_of_marked_text(self):
        cases = [
            ("M = m - 5log_{10}d/(10 pc) - A",
             [["M = m - 5log", 0], ["10", 2], ["d/(10 pc) - A", 0]]),
            ("r_{s} = 2GM/c^{2}",
             [["r", 0], ["s", 2], [" = 2GM/c", 0], ["2", 1]]),
            ("v_{1}^{2}", [["v", 0], ["1", 2], ["2", 1]]),
            ("x_{a}_{b}", [["x", 0], ["ab", 2]]),
            ("a_b^c", [["a_b^c", 0]]),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(runs(text), want)

    def test_unclosed_script_is_refused(self):
        with self.assertRaises(ValueError):
            runs("c^{2")


class WorkedExampleTextTest(unittest.TestCase):
    """SI texts of stated values, by hand: 1000 pc is 1000 times the parsec
    3.085677581491367e16 m; 28.97 g/mol is 0.02897 kg/mol."""

    def spec(self, kind, type_="number", choices=(), takes_hours=False):
        spec = {"symbol": "x", "kind": kind, "type": type_,
                "choices": list(choices), "meaning": "x in km/s/Mpc"}
        if takes_hours:
            spec["takes_hours"] = True
        return spec

    def test_si_texts(self):
        kinds = PACK["kinds"]
        cases = [
            (self.spec("length"), "1000", "pc", "3.085677581491367e+19"),
            (self.spec("length"), "100", "pc", "3.085677581491367e+18"),
            (self.spec("molar_mass"), "28.97", "g/mol", "0.02897"),
            (self.spec("number_density"), "5", "cm^-3", "5000000"),
            (self.spec("length"), "6678", "km", "6678000"),
            (self.spec("number_density"), "1e18", "m^-3", "1e+18"),
            (self.spec("time"), "8", "Gyr", "2.524608e+17"),
            (self.spec("magnetic_field"), "5", "nT", "5e-09"),
            (self.spec("angle", takes_hours=True), "6", "h",
             "1.5707963267948966"),
            (self.spec("angle", takes_hours=True), "0", "h", "0"),
            (self.spec("number"), "2451545.0", "", "2451545"),
            (self.spec("number"), "0.5", "", "0.5"),
            (self.spec("number"), "1e-7", "", "1e-07"),
            (self.spec("number"), "70", "km/s/Mpc", "70"),
            (self.spec("number", "choice", ("electron", "proton")), "proton",
             "", "proton"),
        ]
        for spec, number, unit, want in cases:
            with self.subTest(number=number, unit=unit):
                self.assertEqual(
                    build_catalog.si_value(spec, number, unit, kinds), want)

    def test_refused_statements(self):
        kinds = PACK["kinds"]
        cases = [
            (self.spec("number", "choice", ("electron", "proton")), "muon",
             ""),
            (self.spec("number"), "3", "kg"),
            (self.spec("length"), "3", "parsec"),
            # Only an hour angle or a right ascension is stated in hours.
            (self.spec("angle"), "6", "h"),
        ]
        for spec, number, unit in cases:
            with self.subTest(number=number, unit=unit):
                with self.assertRaises((ValueError, KeyError)):
                    build_catalog.si_value(spec, number, unit, kinds)

    def test_example_entries_keep_the_stated_unit_when_it_reads_exactly(self):
        """The stated unit stays when the program reads the value to the
        double nearest its exact SI value; otherwise the value is written in
        the SI unit.  By hand: 5 cm^-3 reads as 5 times 0.01^-3 =
        999999.9999999999, not 5000000; 100 pc as 100 times the double
        nearest 3.085677581491367e16, which rounds up to 3.0856775814913674e18;
        6 h of hour angle read as 6 * 15 = 90 degrees, exactly pi/2 as the
        exact conversion gives, so they stay hours."""
        kinds = PACK["kinds"]
        cases = [
            (self.spec("length"), "1000", "pc", ["1000", "pc"]),
            (self.spec("length"), "100", "pc", ["3.085677581491367e18", "m"]),
            (self.spec("length"), "4", "kpc", ["4", "kpc"]),
            (self.spec("number_density"), "5", "cm^-3", ["5e6", "m^-3"]),
            (self.spec("number_density"), "1e18", "m^-3", ["1e18", "m^-3"]),
            (self.spec("magnetic_field"), "5", "nT", ["5", "nT"]),
            (self.spec("angle", takes_hours=True), "6", "h", ["6", "h"]),
            (self.spec("angle"), "52", "deg", ["0.9075712110370513", "rad"]),
            (self.spec("number"), "70", "km/s/Mpc", ["70", ""]),
            (self.spec("number", "choice", ("electron", "proton")), "proton",
             "", ["proton", ""]),
        ]
        for spec, number, unit, want in cases:
            with self.subTest(number=number, unit=unit):
                self.assertEqual(build_catalog.example_entry(
                    spec, number, unit, kinds), want)

    def test_written_numbers_and_units(self):
        cases = [(5000000.0, "5e6"), (100000.0, "1e5"), (120000.0, "120000"),
                 (6678000.0, "6678000"), (-5e6, "-5e6"), (0.5, "0.5"),
                 (1e-9, "1e-9"), (2.524608e17, "2.524608e17"), (0.0, "0")]
        for x, want in cases:
            with self.subTest(x=x):
                self.assertEqual(build_catalog.written_number(x), want)
        for unit, want in [("1/m^3", "m^-3"), ("1/s", "s^-1"), ("m", "m"),
                           ("kg/m^3", "kg/m^3")]:
            with self.subTest(unit=unit):
                self.assertEqual(build_catalog.display_unit(unit), want)

    def test_whole_numbers_lose_their_fraction_below_1e16(self):
        cases = [(12.0, "12"), (-3.0, "-3"), (0.0, "0"),
                 (1e15, "1000000000000000"), (1e16, "1e+16"), (2.5, "2.5"),
                 (1e-07, "1e-07")]
        for x, want in cases:
            with self.subTest(x=x):
                self.assertEqual(build_catalog.si_text(x), want)


class MathTreeTest(unittest.TestCase):
    def tree(self, text):
        return check_catalog.read_json(text)

    def test_fault_texts(self):
        cases = [
            ('["g",[]]', None),
            ('["g"]', "g: row"),
            ('["g",{}]', "g: row"),
            ('["i"]', "i: text"),
            ('["n",5]', "n: text"),
            ('["r","sin",1,2]', None),
            ('["s","1"]', "s: em"),
            ('["s",1e999]', "s: em"),
            ('["s",0.17]', None),
            ('["^",["i","x"]]', "unknown node ^ with 1 arguments"),
            ('["^",["i","x"],["n","2"],["n","3"]]',
             "unknown node ^ with 3 arguments"),
            ('["^_",["i","x"],["n","2"]]', "unknown node ^_ with 2 arguments"),
            ('["f",["n","1"],["n","2"],"anything"]', None),
            ('["f",["n","1"]]', "unknown node f with 1 arguments"),
            ('["q"]', "unknown node q with 0 arguments"),
            ('["q",["n","2"],["x"]]', "unknown node x with 0 arguments"),
            ('["a",1,["i","x"]]', "a: text"),
            ('["d","(",")"]', "unknown node d with 2 arguments"),
            ('["d","(",null,["i","x"]]', "d: text"),
            ('["L","∫",null,null]', None),
            ('["L","∫","a",null]', 'not a node: "a"'),
            ('["m",[[["n","1"]]]]', "unknown node m with 1 arguments"),
            ('["m",[[["n","1"]]],"("]', "unknown node m with 2 arguments"),
            ('["m",[[["n","1"]]],"(",")",5]', None),
            ('["m",[5],"(",")"]', "m: row"),
            ('["m",5,"(",")"]', "m: rows"),
            ('["gg",[]]', "unknown node gg with 1 arguments"),
            ('[]', "not a node: []"),
            ('"x"', 'not a node: "x"'),
            ('null', "not a node: null"),
            ('["g",[["i","x"],[1]]]', "not a node: [1]"),
            ('["g",[["i"],["n"]]]', "i: text"),
        ]
        for text, want in cases:
            with self.subTest(tree=text):
                self.assertEqual(check_catalog.check_math_tree(
                    self.tree(text)), want)

    def test_catalog_repertoire(self):
        cases = [
            ('["g",[["s",0.17],["s",0.25],["s",1.0]]]', []),
            ('["g",[["s",0.5]]]', ["space 0.5"]),
            ('["g",[["k","v"]]]', ["tag k"]),
            ('["g",[["d","{","}",["i","x"]]]]', ["delimiters { }"]),
            ('["g",[["d","|","|",["q",["i","x"]]]]]', []),
            ('["g",[["r","|"],["q",["i","x"]],["r","|"]]]',
             ["bar | as text, not a delimiter",
              "bar | as text, not a delimiter"]),
            ('["g",[["o","‖"],["i","x"]]]', ["bar ‖ as text, not a delimiter"]),
            ('["g",[["L","∑",null,null]]]', ["big operator ∑"]),
            ('["g",[["a","hat",["i","x"]]]]', ["accent hat"]),
            ('["g",[["f",["n","1"],["n","2"],0]]]', ["fraction without rule"]),
        ]
        for text, want in cases:
            with self.subTest(tree=text):
                self.assertEqual(check_catalog.catalog_tree_faults(
                    self.tree(text), set()), want)


class FillTest(unittest.TestCase):
    def context(self, **records):
        inputs, outputs = {}, {}
        for name, (where, value, unit) in records.items():
            target = inputs if where == "in" else outputs
            target[name] = {"value": check_catalog.read_json(value),
                            "unit": unit}
        return inputs, outputs

    def test_templates(self):
        ctx = self.context(m=("in", "0.141", ""), d=("in", "7.68", "pc"),
                           M=("out", "5.59", "1"), flag=("in", "true", ""),
                           big=("out", "1234567890123456789012345", ""),
                           z=("out", '{"re":1.5,"im":-2}', ""),
                           n0=("out", "-0", ""), f0=("out", "-0.0", ""),
                           arr=("out", '[1,2.5,"a",true]', ""),
                           nul=("out", "null", ""))
        cases = [
            ("no placeholders", "no placeholders"),
            ("{in:m} and {out:M}", "0.141 and 5.59"),
            ("{in:d} is {unit:d}", "7.68 pc is pc"),
            ("{unit:M}", None),
            ("{in:A} {in:m}", None),
            ("{out:m}", None),
            ("{val:m}", "0.141"),
            ("{IN:m} {in: m} {in:} {in:m {in:m:x}",
             "{IN:m} {in: m} {in:} {in:m {in:m:x}"),
            ("{IN:m} {in:m}", "{IN:m} 0.141"),
            ("{{in:m}}", "{0.141}"),
            ("{in:flag}", "yes"),
            ("{out:big}", "1234567890123456789012345"),
            ("{out:z}", "1.5 - 2i"),
            ("{out:n0} {out:f0}", "0 -0"),
            ("{out:arr}", "[1, 2.5, a, yes]"),
            ("{out:nul}", None),
        ]
        inputs, outputs = ctx
        for template, want in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.fill_template(
                    template, inputs, outputs), want)

    def test_prose_rules(self):
        """As the compute runner fills: articles agree, a negative number
        turns above and below, choices lose their underscores, reciprocal
        units read with a negative power."""
        inputs = {"e": {"value": "electron", "unit": ""},
                  "p": {"value": "proton", "unit": ""},
                  "conv": {"value": "most_probable", "unit": ""},
                  "P": {"value": check_catalog.Num("11.86"), "unit": "yr"},
                  "n": {"value": check_catalog.Num("1e+18"),
                        "unit": "1/m^3"}}
        outputs = {"h": {"value": check_catalog.Num("-20"), "unit": ""},
                   "up": {"value": check_catalog.Num("35.5"), "unit": ""},
                   "depth": {"value": check_catalog.Num("-20.5"),
                             "unit": "m"}}
        cases = [
            ("A {in:e} and a {in:p}", "An electron and a proton"),
            ("an {in:p} (a {in:e})", "a proton (an electron)"),
            ("on a {in:P} orbit", "on an 11.86 yr orbit"),
            ("banana {in:e}", "banana electron"),
            ("The {in:conv} speed", "The most probable speed"),
            ("culminates {out:h}° above the horizon",
             "culminates 20° below the horizon"),
            ("culminates {out:up}° above it", "culminates 35.5° above it"),
            ("lies {out:depth} below the rim", "lies 20.5 m above the rim"),
            ("{out:h}°, above; {out:h} aboveground",
             "-20°, above; -20 aboveground"),
            ("{in:n} or {unit:n}", "1e+18 m^-3 or m^-3"),
        ]
        for template, want in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.fill_template(
                    template, inputs, outputs), want)

    def test_repeated_quantities(self):
        """A number and unit said again right after themselves, equal at 12
        significant digits with the same unit text, are said once."""
        inputs = {"M": {"value": check_catalog.Num("1"), "unit": "Msun"},
                  "p": {"value": check_catalog.Num("1"), "unit": "arcsec"},
                  "d": {"value": check_catalog.Num("1000"), "unit": "pc"},
                  "big": {"value": check_catalog.Num("1000000000001"),
                          "unit": "m"},
                  "near": {"value": check_catalog.Num("100000000001"),
                           "unit": "m"}}
        outputs = {"one": {"value": check_catalog.Num("1.0"), "unit": "1"},
                   "k": {"value": check_catalog.Num("1000.0"), "unit": "1"},
                   "ly": {"value": check_catalog.Num("3261.56"), "unit": "1"},
                   "round": {"value": check_catalog.Num("1000000000000"),
                             "unit": "m"}}
        cases = [
            ("A mass of {in:M} ({out:one} Msun) becomes",
             "A mass of 1 Msun becomes"),
            ("A parallax of {in:p}, that is {out:one} arcsec, puts",
             "A parallax of 1 arcsec puts"),
            ("at {in:d}, that is {out:k} pc.", "at 1000 pc."),
            ("{in:big} ({out:round})", "1000000000001 m"),
            ("{in:near} ({out:round})", "100000000001 m (1000000000000 m)"),
            ("at {in:d} ({out:k} parsec)", "at 1000 pc (1000 parsec)"),
            ("at {in:d} ({out:ly} ly)", "at 1000 pc (3261.56 ly)"),
            ("at {in:d}, that is {out:k} pc away",
             "at 1000 pc, that is 1000 pc away"),
        ]
        for template, want in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.fill_template(
                    template, inputs, outputs), want)

    def test_cut_repeat_positions(self):
        """Once a repeat is cut, the template's own words after it stand
        where the cut value stood: they stay."""
        num = check_catalog.Num
        inputs = {"x": {"value": num("123456"), "unit": "m"}}
        outputs = {"x2": {"value": num("123456.0"), "unit": "m"},
                   "y2": {"value": num("2.0"), "unit": "s"}}
        cases = [
            ("A rod of {in:x} ({out:x2}) (123456 m) long",
             "A rod of 123456 m (123456 m) long"),
            ("{in:x}, that is {out:x2}, in 2 s ({out:y2}).",
             "123456 m in 2 s."),
        ]
        for template, want in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.fill_template(
                    template, inputs, outputs), want)

    def test_restated_inputs(self):
        """An output that says the input before a list again, in its unit,
        as an entry of the list, goes with its join; the list keeps one
        entry."""
        num = check_catalog.Num
        inputs = {"d": {"value": num("1"), "unit": "pc"},
                  "dkm": {"value": num("1"), "unit": "km"}}
        outputs = {"d_km": {"value": num("30856775814913.67"), "unit": ""},
                   "d_au": {"value": num("206264.806"), "unit": ""},
                   "d_ly": {"value": num("3.26156"), "unit": ""},
                   "d_pc": {"value": num("1.0"), "unit": ""},
                   "one": {"value": num("1.0"), "unit": ""}}
        cases = [
            ("A distance of {in:d} is {out:d_km} km, {out:d_au} au, "
             "{out:d_ly} ly or {out:d_pc} pc.",
             "A distance of 1 pc is 3.08568e+13 km, 206265 au or "
             "3.26156 ly."),
            ("A distance of {in:dkm} is {out:one} km, {out:d_au} au, "
             "{out:d_ly} ly or {out:d_pc} pc.",
             "A distance of 1 km is 206265 au, 3.26156 ly or 1 pc."),
            ("{in:d} is {out:d_km} km, {out:d_pc} pc and {out:d_ly} ly",
             "1 pc is 3.08568e+13 km and 3.26156 ly"),
            ("{in:d} is {out:d_pc} pc, or {out:d_ly} ly, away",
             "1 pc is 3.26156 ly, away"),
            ("{in:d}, which is {out:d_pc} pc or {out:d_ly} ly",
             "1 pc, which is 3.26156 ly"),
            ("{in:d} ({out:d_km} km or {out:d_pc} pc)",
             "1 pc (3.08568e+13 km)"),
            ("{in:d} is {out:d_pc} pc or {out:d_pc} pc", "1 pc is 1 pc"),
            ("{in:d} is {out:d_pc} pc or {out:d_ly} ly; {in:dkm} "
             "({out:one} km).", "1 pc is 3.26156 ly; 1 km."),
            ("at {in:d} and {in:d}", "at 1 pc and 1 pc"),
            ("{in:d} is 3.26156 ly or 1 pc", "1 pc is 3.26156 ly or 1 pc"),
            ("{in:d} is {out:d_pc} parsec or {out:d_ly} ly",
             "1 pc is 1 parsec or 3.26156 ly"),
            ("{in:d} is {out:d_ly} ly, {out:d_pc} pc",
             "1 pc is 3.26156 ly, 1 pc"),
            ("It is {in:d}. So {out:d_ly} ly or {out:d_pc} pc.",
             "It is 1 pc. So 3.26156 ly or 1 pc."),
            ("At {in:d} it is {out:one} km across, which is {out:d_pc} pc or "
             "{out:d_ly} ly", "At 1 pc it is 1 km across, which is 1 pc or "
             "3.26156 ly"),
            ("{out:d_pc} pc or {out:d_pc} pc", "1 pc or 1 pc"),
        ]
        for template, want in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.fill_template(
                    template, inputs, outputs), want)

    def test_indefinite_article(self):
        cases = [("angle", "an"), ("length", "a"), ("electron", "an"),
                 ("unit", "a"), ("one", "a"), ("euro", "a"), ("hour", "an"),
                 ("M", "an"), ("k", "a"), ("8", "an"), ("11.86", "an"),
                 ("18000", "an"), ("180", "a"), ("1e+18", "a"), ("-5", None),
                 ("ω", None), ("", None)]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(check_catalog.indefinite_article(text), want)

    def test_prose_faults(self):
        cases = [
            ("An electron gyrates at 1.5 Hz.", []),
            ("a electron", ["'a electron'"]),
            ("A unit and an 8 m mirror", []),
            ("an proton", ["'an proton'"]),
            ("the length c/ω_p", ["an underscore inside a word"]),
            ("(JD - 2400000.5) above", []),
            ("culminates -20° above the horizon",
             ["a negative number above"]),
            ("lies -1.5 m above", ["a negative number above"]),
            ("lies 1.5 m above, -2 below", []),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(check_catalog.prose_faults(text), want)

    def test_placeholders_and_stray_braces(self):
        cases = [
            ("{in:m} {out:M}", [("in", "m"), ("out", "M")], []),
            ("a {b} {in:m}", [("in", "m")], [2]),
            ("{val:x_1}", [("val", "x_1")], []),
        ]
        for template, found, stray in cases:
            with self.subTest(template=template):
                self.assertEqual(check_catalog.placeholders(template),
                                 (found, stray))


DEG = worked_examples.DEG
PC = 3.085677581491367e16
GYR = 3.15576e16


def as_read(tree):
    """A tree as the checker reads it from the document (numbers keep their
    text)."""
    return check_catalog.read_json(json.dumps(tree, ensure_ascii=False))


class LettersTest(unittest.TestCase):
    """Every letter of a page is an input, an output, a constant or defined
    on the page; no letter stands for two things; every input appears."""

    def faults(self, math, inputs, outputs=(), cond_math=(),
               constants=check_catalog.PHYSICAL_CONSTANTS):
        report = check_catalog.Report()
        proc = {"inputs": [{"symbol": s, "choices": []} for s in inputs],
                "outputs": [{"symbol": s} for s in outputs]}
        cap = {"math": as_read(math),
               "cond_math": [as_read(t) for t in cond_math]}
        check_catalog.check_letters(report, "x", proc, cap, constants)
        return report.faults

    def test_pages(self):
        mu_is_gm = ("μ", "=", "G", "M")
        transfer = ("t", "=", "π", root(frac(sup("a", "3"), "μ")), ",",
                    "a", "=", frac(g(sub("r", "1"), "+", sub("r", "2")), "2"))
        kepler = (MEAN, "=", "E", "−", "e", THIN, fn("sin", "E"), "=",
                  frac(g("2", "π", "t"), "P"))
        period = ("P", "=", "2", "π", root(frac(sup("a", "3"), g("G", "M"))))
        om, ol, h0 = sub("Ω", "m"), sub("Ω", "Λ"), sub("H", "0")
        age = (frac("2", g("3", h0, root(ol))), up("asinh"),
               paren(root(frac(ol, om)), sup(paren("1", "+", "z"), "−1.5")))
        flat = g(ol, "=", "1", "−", om)
        julian_centuries = ("T", "=",
                            frac(g(up("JD"), "−", "2451545"), "36525"))
        sidereal = (up("GMST"), "=", unit("24110.54841", "s"), "+",
                    "8640184.812866", THIN, "T", "+", up("UT1"), ",",
                    up("LMST"), "=", up("GMST"), "+", frac("λ", "15"))
        particle = gloss(["m", "q"], "mass and charge of the particle")
        gyro = (sub("ω", "c"), "=", frac(g(mag("q"), "B"), "m"))
        e_of_z = ("E", paren("z"), "=",
                  root(g(om, sup(paren("1", "+", "z"), "3"))))
        comoving = (sub("D", "C"), "=", frac("c", h0), integral("0", "z"))
        rad = ["r", "d"]
        cases = [
            # hohmann_transfer: μ used but never defined, M never used.
            ("μ undefined", g(transfer), ["r1", "r2", "M"], ["dv"], (),
             ["uses μ", "input M does not appear"]),
            ("μ = GM", g(transfer, ",", mu_is_gm), ["r1", "r2", "M"],
             ["dv"], (), []),
            # kepler_position_at_time: the central mass left off the page.
            ("mass unused", g(kepler), ["M", "e", "t"],
             ["E", "nu", "P"], (), ["input M does not appear"]),
            ("period from the mass", g(kepler, ",", period),
             ["M", "a", "e", "t"], ["E", "nu", "P"], (), []),
            ("the mass's letter for the mean anomaly",
             g("M", "=", "E", "−", "e"), ["M", "e"], ["E"], (),
             ["defines M, which is also an input"]),
            # redshift_at_lookback_time: t is the lookback time, not the
            # age t(z).
            ("age as t(z)",
             g(sub("t", "L"), "=", sub("t", "0"), "−", "t", paren("z"), ",",
               "t", paren("z"), "=", age),
             ["t", "H0", "Om"], ["z"], [flat],
             ["uses t_0", "defines t, which is also an input"]),
            ("age at emission",
             g(sub("t", "0"), "−", "t", "=", age, ",",
               sub("t", "0"), "=", frac("2", g("3", h0, root(ol))),
               up("asinh"), root(frac(ol, om))),
             ["t", "H0", "Om"], ["z"], [flat], []),
            # sidereal_time: T and the time of day never defined.
            ("T undefined", g(sidereal), ["jd", "lon"], ["gmst_h", "lmst_h"],
             (), ["uses T", "uses UT1", "input jd does not appear"]),
            ("T and the time of day defined",
             g(up("GMST"), "=", unit("24110.54841", "s"), "+",
               "8640184.812866", THIN, "T", "+", sub("t", "UT1"), ",",
               julian_centuries, ",", up("LMST"), "=", up("GMST"), "+",
               frac("λ", "15"),
               paren(gloss([sub("t", "UT1")], "time of day in UT1"))),
             ["jd", "lon"], ["gmst_h", "lmst_h"], (), []),
            # A law solved both ways names the input in both clauses.
            ("law solved both ways",
             g("F", "=", frac("L", g("4", "π", sup("d", "2"))), ",",
               "d", "=", root(frac("L", g("4", "π", "F")))),
             ["L", "F"], ["d"], (), []),
            # The particle's mass and charge, glossed, name the input.
            ("particle unnamed", g(gyro), ["B", "particle"], ["omega_c"], (),
             ["uses q", "uses m", "input particle does not appear"]),
            ("particle glossed", g(gyro, QUAD, paren(particle)),
             ["B", "particle"], ["omega_c"], (), []),
            ("a gloss on an input", g(gyro, QUAD, paren(particle)),
             ["B", "m", "q"], ["omega_c"], (),
             ["gives the input m", "gives the input q"]),
            # The variable of an integral, after an upright d.
            ("integral", g(comoving, frac(g(up("d"), "z′"),
                                          g("E", paren("z′"))), ",", e_of_z),
             ["z", "H0", "Om"], ["D_C"], (), []),
            ("italic d", g(comoving, frac(g("d", "z′"), g("E", paren("z′"))),
                           ",", e_of_z),
             ["z", "H0", "Om"], ["D_C"], (), ["uses d", "uses z′"]),
            # Named quantities, differences, chains and clauses in
            # parentheses.
            ("named", g(up("JD"), "=", up("day"), "+", sub("δ", "1")),
             ["day", "dec1"], ["JD"], (), []),
            ("difference", g(DELTA, sub("v", "1"), "=", "v"), ["v"], ["dv1"],
             (), []),
            ("chain", g("x", "=", "n"), ["n"], ["x"],
             [g(prose("plasma:"), sub("n", "e"), "=", sub("n", "p"), "=",
                "n")], []),
            ("clause in parentheses", g("θ", "=", sub("D", "ls")), ["D_s"],
             ["theta"],
             [g(prose("far"), paren(sub("D", "ls"), "=", sub("D", "s")))],
             []),
            ("unit-named output", g(sub("d", "pc"), "=", "d"), ["d"],
             ["d_pc"], (), []),
            ("upright unit", g("x", "=", unit("1", "d")), ["y"], ["x"], (),
             ["input y does not appear"]),
            ("unused d", g("x", "=", rad), ["d"], ["x"], (),
             ["input d does not appear"]),
        ]
        for label, math, inputs, outputs, conditions, wanted in cases:
            with self.subTest(label):
                found = self.faults(math, inputs, outputs, conditions)
                self.assertEqual(len(found), len(wanted), found)
                for want, fault in zip(wanted, found):
                    self.assertIn(want, fault)

    def test_letters_named_by_the_page_itself(self):
        """A letter that is no constant of physics, or whose letter another
        procedure uses, or that a clause gives only a value, is named by the
        page's own text."""
        l0 = sub("L", "0")
        zero_point = (l0, "=", "3.0128", "×", sup("10", "28"), THIN, up("W"))
        named_l0 = glossary(([l0], "zero-point luminosity"))
        flux = ("F", "=", frac(l0, g("4", "π", sup("d", "2"))))
        height = ("H", "=", frac(g("R", "T"), g("μ", "g")))
        debye = ("λ", "=", root(frac(g("k", "T"), g("n", sup("e", "2")))))
        weights = (sub("g", "I"), "=", "2", ",", sub("g", "II"), "=", "1")
        ionized = ("x", "=", sub("g", "I"), "n")
        taken = check_catalog.known_constants({"procedures": [
            {"inputs": [{"symbol": "k"}], "outputs": [{"symbol": "e"}]}]})
        cases = [
            # A zero point that a sibling page gives is no constant here.
            ("zero point from a sibling", g(flux), ["d"], ["F"], (),
             check_catalog.PHYSICAL_CONSTANTS, ["uses L_0"]),
            ("zero point as a value", g(flux, ",", QUAD, zero_point), ["d"],
             ["F"], (), check_catalog.PHYSICAL_CONSTANTS,
             ["gives L_0 a value"]),
            ("zero point named", g(flux, ",", QUAD, zero_point, QUAD,
                                   named_l0),
             ["d"], ["F"], (), check_catalog.PHYSICAL_CONSTANTS, []),
            # The gas constant's letter is no constant at all.
            ("gas constant", g(height), ["T", "mu", "g"], ["H"], (),
             check_catalog.PHYSICAL_CONSTANTS, ["uses R"]),
            ("gas constant named",
             g(height, QUAD, glossary((["R"], "molar gas constant"))),
             ["T", "mu", "g"], ["H"], (), check_catalog.PHYSICAL_CONSTANTS,
             []),
            # k and e are constants of physics, unless a procedure of the
            # pack uses their letters for its own inputs or outputs.
            ("k and e known", g(debye), ["T", "n"], ["lambda"], (),
             check_catalog.PHYSICAL_CONSTANTS, []),
            ("k and e taken", g(debye), ["T", "n"], ["lambda"], (), taken,
             ["uses k", "uses e"]),
            ("k and e named",
             g(debye, QUAD, glossary((["k"], "Boltzmann constant"),
                                     (["e"], "elementary charge"))),
             ["T", "n"], ["lambda"], (), taken, []),
            # Values in a condition say what the letters are only with a
            # gloss, or after words that lead the condition.
            ("weights as values", g(ionized), ["n"], ["x"], [g(weights)],
             check_catalog.PHYSICAL_CONSTANTS,
             ["gives g_I a value", "gives g_II a value"]),
            ("weights glossed", g(ionized), ["n"], ["x"],
             [g(weights, QUAD, glossary(([sub("g", "I"), sub("g", "II")],
                                         "statistical weights")))],
             check_catalog.PHYSICAL_CONSTANTS, []),
            ("weights after words", g(ionized), ["n"], ["x"],
             [g(prose("hydrogen:"), MEDIUM, weights)],
             check_catalog.PHYSICAL_CONSTANTS, []),
        ]
        for label, math, inputs, outputs, conditions, constants, wanted \
                in cases:
            with self.subTest(label):
                found = self.faults(math, inputs, outputs, conditions,
                                    constants)
                self.assertEqual(len(found), len(wanted), found)
                for want, fault in zip(wanted, found):
                    self.assertIn(want, fault)

    def test_known_constants(self):
        pack = {"procedures": [{"inputs": [{"symbol": "e"}],
                                "outputs": [{"symbol": "R_Rsun"},
                                            {"symbol": "m_p"}]}]}
        known = check_catalog.known_constants(pack)
        self.assertEqual(known, check_catalog.PHYSICAL_CONSTANTS
                         - {("e", ""), ("m", "p")})

    def test_symbol_keys(self):
        cases = [("M", ("M", "")), ("nu1", ("ν", "1")), ("D_l", ("D", "l")),
                 ("v_perp", ("v", "⊥")), ("T_star", ("T", "*")),
                 ("H0", ("H", "0")), ("omega_lh", ("ω", "lh")),
                 ("dec2", ("δ", "2")), ("dv1", ("Δv", "1")),
                 ("Om", ("Ω", "m")), ("jd", ("JD", "")),
                 ("lam_rest", ("λ", "rest"))]
        for symbol, want in cases:
            with self.subTest(symbol=symbol):
                self.assertEqual(check_catalog.symbol_key(symbol), want)

    def test_other_forms_of_a_symbol(self):
        cases = [("d_pc", {("d", "pc"), ("d", "")}),
                 ("v_A_km_s", {("v", "A_km_s"), ("v", "A")}),
                 ("rp", {("rp", ""), ("r", "p")}),
                 ("gmst_h", {("gmst", "h"), ("gmst", "")})]
        for symbol, want in cases:
            with self.subTest(symbol=symbol):
                self.assertEqual(check_catalog.symbol_keys(symbol), want)


class QualifierTest(unittest.TestCase):
    """A typeset condition keeps the words that qualify its text."""

    def lost(self, text, tree, symbols=()):
        report = check_catalog.Report()
        proc = {"inputs": [{"symbol": s} for s in symbols], "outputs": []}
        check_catalog.check_qualifiers(report, "x", proc, {
            "conditions": [text], "cond_math": [as_read(tree)]})
        return report.faults

    def test_qualifiers_of_a_text(self):
        cases = [
            ("the star rises and sets: |tan(lat) tan(dec)| < 1",
             ["the", "star", "rises", "and", "sets"]),
            ("v_perp < 0.1 c (non-relativistic)", ["non", "relativistic"]),
            ("flat Lambda-CDM, no radiation", ["flat", "CDM", "radiation"]),
            ("1 <= H0 <= 1000 km/s/Mpc", []),
            ("|gamma| < 90 degrees", []),
            ("1000 K <= T <= 1e6 K", []),
            ("g_I = 2, g_II = 1, chi = 13.598 eV", []),
            ("cold plasma, waves perpendicular to B",
             ["cold", "plasma", "waves", "perpendicular"]),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(check_catalog.qualifiers(text, {"T"}), want)

    def test_typeset_conditions(self):
        tan = mag(fn("tan", "φ"), THIN, fn("tan", "δ"))
        perp = sub("v", up("⊥"))
        om, ol = sub("Ω", "m"), sub("Ω", "Λ")
        cases = [
            ("the star rises and sets: |tan(lat) tan(dec)| < 1",
             g(tan, "<", "1"), 1),
            ("the star rises and sets: |tan(lat) tan(dec)| < 1",
             g(prose("the star rises and sets:"), tan, "<", "1"), 0),
            ("v_perp < 0.1 c (non-relativistic)",
             g(perp, "<", "0.1", "c"), 1),
            ("v_perp < 0.1 c (non-relativistic)",
             qualified(g(perp, "<", "0.1", "c"), "(non-relativistic)"), 0),
            ("flat Lambda-CDM, no radiation", g(ol, "=", "1", "−", om), 1),
            ("flat Lambda-CDM, no radiation",
             g(prose("flat ΛCDM, no radiation:"), ol, "=", "1", "−", om), 0),
            ("Flat universe", g(prose("flat universe")), 0),
        ]
        for text, tree, want in cases:
            with self.subTest(text=text, tree=tree):
                self.assertEqual(len(self.lost(text, tree, ["v_perp"])),
                                 want)


class AcceptsTest(unittest.TestCase):
    """Which requests the procedures refuse, from their documented limits;
    inputs in SI, optional inputs at their defaults when not given."""

    CASES = [
        ("absolute_magnitude", {"m": 6.5, "d": 10 * PC}, True),
        ("absolute_magnitude", {"m": 6.5, "d": 0.0}, False),
        ("absolute_magnitude", {"m": 6.5, "d": PC, "A": -0.0}, True),
        ("absolute_magnitude", {"m": 6.5, "d": PC, "A": -1.0}, False),
        ("distance_from_distance_modulus", {"m": 60.0, "M": 0.0}, False),
        ("distance_from_distance_modulus", {"m": 59.999, "M": 0.0}, True),
        ("distance_from_distance_modulus", {"m": -10.0, "M": 0.0}, False),
        ("luminosity_from_bolometric_magnitude", {"M_bol": 40.0}, False),
        ("luminosity_from_bolometric_magnitude", {"M_bol": 39.99}, True),
        ("combined_magnitude", {"m1": 0.0, "m2": 100.0}, True),
        ("combined_magnitude", {"m1": 0.0, "m2": 100.5}, False),
        ("saha_hydrogen_ionization", {"T": 10000.0, "n": 1e6}, False),
        ("saha_hydrogen_ionization", {"T": 10000.0, "n": 1e7}, True),
        ("saha_hydrogen_ionization", {"T": 1000.0, "n": 1e160}, False),
        ("saha_hydrogen_ionization", {"T": 1000.0, "n": 1e20}, True),
        ("saha_hydrogen_ionization", {"T": 300.0, "n": 1e20}, False),
        ("rayleigh_resolution", {"lam": 2.0, "D": 1.0}, False),
        ("rayleigh_resolution", {"lam": 5.5e-7, "D": 2.4}, True),
        ("airmass_extinction", {"zen": 85 * DEG}, True),
        ("airmass_extinction", {"zen": 89 * DEG}, False),
        ("airmass_extinction", {"zen": 0.5, "m": 3.0}, False),
        ("airmass_extinction", {"zen": 0.5, "k": -0.1}, False),
        ("altaz_from_hadec", {"H": 0.0, "dec": 45 * DEG, "lat": 45 * DEG},
         False),
        ("altaz_from_hadec", {"H": 0.0, "dec": 0.0, "lat": 45 * DEG}, True),
        ("altaz_from_hadec", {"H": 0.0, "dec": 100 * DEG, "lat": 45 * DEG},
         False),
        ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": 0.0, "dec2": 0.0},
         False),
        ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": math.pi,
                            "dec2": 0.0}, False),
        ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": DEG, "dec2": 0.0},
         True),
        ("angular_separation", {"ra1": 0.0, "dec1": math.pi / 2, "ra2": 1.0,
                                "dec2": 0.0}, True),
        ("rise_set_hour_angle", {"dec": 80 * DEG, "lat": 50 * DEG}, False),
        ("rise_set_hour_angle", {"dec": 20 * DEG, "lat": 45 * DEG}, True),
        ("julian_date", {"year": 2023, "month": 2, "day": 29}, False),
        ("julian_date", {"year": 2000, "month": 2, "day": 29}, True),
        ("julian_date", {"year": 1582, "month": 10, "day": 14}, False),
        ("julian_date", {"year": 1582, "month": 10, "day": 15}, True),
        ("julian_date", {"year": 2000, "month": 1, "day": 1, "hour": 24},
         False),
        ("julian_date", {"year": 2000, "month": 1, "day": 1, "second": 60.0},
         False),
        ("calendar_date_from_julian_date", {"jd": 1000000.0}, False),
        ("sidereal_time", {"jd": 100.0}, False),
        ("sidereal_time", {"jd": 2451545.0, "lon": -math.pi}, True),
        ("camera_pixel_scale", {"f": 2.0, "p": 3.76e-6, "N": 0}, False),
        ("telescope_magnification", {"f_obj": 1.2, "f_eye": 0.025, "D": 0.2,
                                     "afov": math.pi}, False),
        ("linear_size_from_angle", {"theta": 200 * DEG, "d": 1.0}, False),
        ("recession_velocity_from_redshift", {"z": -1.0}, False),
        ("recession_velocity_from_redshift", {"z": 10000.0}, True),
        ("cosmological_distances", {"z": 0.0, "H0": 70.0, "Om": 0.3}, False),
        ("critical_density", {"H0": 70.0, "Om": 0.3}, True),
        ("critical_density", {"H0": 70.0, "Om": 0.3, "z": -2.0}, False),
        ("age_at_redshift", {"z": 3.0, "H0": 70.0, "Om": 0.0}, False),
        ("lookback_time", {"z": 3.0, "H0": 1000.5, "Om": 0.3}, False),
        ("redshift_at_lookback_time", {"t": 30 * GYR, "H0": 70.0, "Om": 0.3},
         False),
        ("redshift_at_lookback_time", {"t": 8 * GYR, "H0": 70.0, "Om": 0.3},
         True),
        ("redshift_at_lookback_time", {"t": 8 * GYR, "H0": 70.0, "Om": 1.0},
         True),
        ("gyroradius", {"B": 5e-9, "v_perp": 2e8}, False),
        ("gyroradius", {"B": 5e-9, "v_perp": 4e5}, True),
        ("hohmann_transfer", {"r1": 7e6, "r2": 7e6, "M": 6e24}, False),
        ("apsis_speeds", {"rp": 3.0, "ra": 1.0, "M": 2e30}, False),
        ("time_of_flight", {"M": 2e30, "a": 1.5e11, "e": 0.5, "nu1": 30 * DEG,
                            "nu2": 30 * DEG}, False),
        ("kepler_position_at_time", {"M": 2e30, "a": 1.5e11, "e": 1.2,
                                     "t": 8.64e6}, False),
        ("orbit_from_state", {"M": 5.972e24, "r": 7e6, "v": 2e4}, False),
        ("orbit_from_state", {"M": 5.972e24, "r": 7e6, "v": 8e3,
                              "gamma": 5 * DEG}, True),
        ("einstein_radius", {"M": 1e30, "D_l": 8e19, "D_s": 8e19}, False),
        ("radial_velocity_semi_amplitude", {"M_star": 2e30, "m_p": 2e27,
                                            "P": 3.7e8, "e": 1.5}, False),
        ("planet_equilibrium_temperature", {"T_star": 5772.0, "R_star": 7e8,
                                            "a": 1.5e11, "A": 1.5}, False),
        ("transit_depth", {"Rp": 7e7, "Rs": 7e8, "b": 2.0}, False),
        ("transit_depth", {"Rp": 7e7, "Rs": 7e8, "b": 1.05}, True),
        ("transit_duration", {"P": 6.0, "a": 2.0, "Rs": 0.9, "Rp": 0.9,
                              "i": math.pi / 2}, False),
        ("transit_duration", {"P": 6.0, "a": 1.0, "Rs": 0.9, "Rp": 0.1,
                              "i": math.pi / 2}, False),
        ("transit_duration", {"P": 6.0, "a": 2.0, "Rs": 0.9, "Rp": 0.1,
                              "i": math.pi / 2 + 1e-9}, False),
        ("transit_duration", {"P": 6.0, "a": 2.0, "Rs": 0.9, "Rp": 0.1,
                              "i": 1.2}, True),
        ("transit_duration", {"P": 6.0, "a": 2.0, "Rs": 0.9, "Rp": 0.1,
                              "i": 1.0}, False),
    ]

    def test_acceptance(self):
        procs = {p["key"]: p for p in PACK["procedures"]}
        for key, given, want in self.CASES:
            with self.subTest(key=key, given=given):
                values = dict(given)
                for spec in procs[key]["inputs"]:
                    values.setdefault(spec["symbol"], worked_examples.DEFAULTS
                                      .get(spec["symbol"]))
                self.assertEqual(worked_examples.ACCEPTS[key](values), want)


class ReadingTest(unittest.TestCase):
    """Documents the desktop reads whole or not at all."""

    def reads(self, text):
        try:
            check_catalog.read_catalog(text)
            return True
        except check_catalog.ReadError:
            return False

    def test_catalog_documents(self):
        cap = '"x":{"name":"X"%s}'
        root = '{"id":"astronomy","display":"Astronomy","caps":{%s}%s}'
        cases = [
            (root % (cap % "", ""), True),
            (root % (cap % "", ',"field":"f","topics":[1,{"a":2}]'), True),
            (root % (cap % ',"math":null', ""), True),
            (root % (cap % ',"outputs":[{"symbol":"a","extra":[1]}]', ""),
             True),
            (root % (cap % ',"eq":[["a",255]]', ""), True),
            (root % ('"x":{"kind":"procedure"}', ""), False),
            (root % ('"x":{"name":"X","name":"Y"}', ""), False),
            (root % (cap % ',"eq":[["a",256]]', ""), False),
            (root % (cap % ',"eq":[["a",1.5]]', ""), False),
            (root % (cap % ',"eq":[["a",-1]]', ""), False),
            (root % (cap % ',"eq":[["a","1"]]', ""), False),
            (root % (cap % ',"eq":[["a"]]', ""), False),
            (root % (cap % ',"eq":[["a",0,0]]', ""), False),
            (root % (cap % ',"eq":[["a",1.0]]', ""), False),
            (root % (cap % ',"example":{"m":["1","","x"]}', ""), False),
            (root % (cap % ',"conditions":null', ""), False),
            (root % (cap % "", "") + " x", False),
            (root % (cap % "", "") + " \n", True),
            (root % (cap % "", ',"field":[1,}'), False),
            ('{"id":"astronomy","caps":{}}', False),
            (root % (cap % ',"example":{"m":["1",""],"m":["2",""]}', ""), True),
            ("[" * 130 + "]" * 130, False),
        ]
        for text, want in cases:
            with self.subTest(text=text[:80]):
                self.assertEqual(self.reads(text), want)

    def test_deep_nesting_is_refused(self):
        deep = "[" * 130 + "]" * 130
        text = ('{"id":"a","display":"A","caps":{"x":{"name":"X","math":'
                + deep + "}}}")
        self.assertFalse(self.reads(text))

    def test_index_documents(self):
        row = ('{"id":"astronomy","display":"A","field":"F","summary":"S",'
               '"version":"1","topics":[{"name":"T","caps":[%s]}]%s}')
        cases = [
            ("[" + row % ('["a","A","procedure"]', "") + "]", True),
            ("[" + row % ('["a","A","procedure"]', ',"extra":{"k":1}') + "]",
             True),
            ('[["astronomy","A","F","S","1",[["T",[["a","A","p"]]]]]]', True),
            ('[["astronomy","A","F","S","1"]]', False),
            ("[" + row % ('["a","A"]', "") + "]", False),
            ("[" + row % ('["a","A","procedure","x"]', "") + "]", False),
            ("[" + row % ('["a","A",null]', "") + "]", False),
            ("[" + row.replace('"summary":"S",', "") % ('', "") + "]", False),
            ("[" + row % ('', "") + "] []", False),
            ("[" + row % ('', "") + "]\t\r\n ", True),
            ("[" + row % ('', ',"id":"x"') + "]", False),
        ]
        for text, want in cases:
            with self.subTest(text=text[:90]):
                try:
                    check_catalog.read_index(text)
                    got = True
                except check_catalog.ReadError:
                    got = False
                self.assertEqual(got, want)


def mutated(change):
    """The shipped catalog document with one change applied to its parsed
    form, written back as JSON text."""
    doc = json.loads(CATALOG_TEXT)
    change(doc)
    return json.dumps(doc, ensure_ascii=False)


def faults_of(catalog_text, index_text=INDEX_TEXT):
    report, _ = check_catalog.run(catalog_text, index_text, PACK)
    return report.faults


class ShippedDocumentsTest(unittest.TestCase):
    def test_shipped_documents_pass(self):
        self.assertEqual(faults_of(CATALOG_TEXT), [])

    def test_generator_writes_the_shipped_documents(self):
        catalog, index = build_catalog.build()
        self.assertEqual(build_catalog.catalog_text(catalog), CATALOG_TEXT)
        self.assertEqual(build_catalog.index_text(index), INDEX_TEXT)

    def test_injected_faults_are_reported(self):
        def caps(doc):
            return doc["caps"]

        def setitem(path, value):
            def change(doc):
                target = doc
                for step in path[:-1]:
                    target = target[step]
                target[path[-1]] = value
            return change

        def delete(path):
            def change(doc):
                target = doc
                for step in path[:-1]:
                    target = target[step]
                del target[path[-1]]
            return change

        def italic_electrons(key):
            """The page's upright electron subscripts set in italics."""
            def walk(node):
                if isinstance(node, list):
                    if node == ["r", "e"]:
                        node[0] = "i"
                    for child in node:
                        walk(child)
            return lambda doc: walk(doc["caps"][key]["math"])

        am = ["caps", "absolute_magnitude"]
        cases = [
            ("name differs", setitem(am + ["name"], "Absolute Magnitude")),
            ("question differs", setitem(am + ["question"], "M?")),
            ("condition differs", setitem(am + ["conditions", 1], "A > 0")),
            ("one cond_math short", lambda d: caps(d)["absolute_magnitude"]
             ["cond_math"].pop()),
            ("cond_math where none is written",
             setitem(["caps", "julian_date", "cond_math"], [None, None])),
            ("cond_math missing", delete(am + ["cond_math"])),
            ("output unit", setitem(am + ["outputs", 0, "unit"], "1")),
            ("output meaning", setitem(am + ["outputs", 1, "meaning"], "mu")),
            ("output order", lambda d: caps(d)["absolute_magnitude"]
             ["outputs"].reverse()),
            ("length unit", setitem(
                ["caps", "distance_from_flux", "outputs", 0, "unit"], "")),
            ("bad tree", setitem(am + ["math"], ["^", ["i", "x"]])),
            ("tree not a row", setitem(am + ["math"], ["i", "M"])),
            ("bad condition tree", setitem(am + ["cond_math", 0], ["g"])),
            ("odd space", setitem(am + ["math", 1, 0], ["s", 0.5])),
            ("eq style", setitem(am + ["eq", 0, 1], 3)),
            ("no eq", setitem(am + ["eq"], [])),
            ("target present", setitem(am + ["target"], "M")),
            ("key order", lambda d: d["caps"].update(absolute_magnitude={
                k: d["caps"]["absolute_magnitude"][k] for k in reversed(
                    list(d["caps"]["absolute_magnitude"]))})),
            ("missing capability", delete(["caps", "transit_depth"])),
            ("extra explanation", setitem(
                ["explain", "apparent_bolometric_magnitude"],
                {"short": "{out:F}", "standard": "{out:F}"})),
            ("missing explanation", delete(["explain", "transit_depth"])),
            ("placeholder names nothing", setitem(
                ["explain", "absolute_magnitude", "short"], "{out:Mx}")),
            ("input placeholder for an output", setitem(
                ["explain", "absolute_magnitude", "short"], "{in:M}")),
            ("short needs an optional input", setitem(
                ["explain", "absolute_magnitude", "short"],
                "{out:M} with {in:A}")),
            ("short needs a conditional output", setitem(
                ["explain", "telescope_magnification", "short"],
                "{out:M} {out:tfov_deg}")),
            ("stray brace", setitem(
                ["explain", "absolute_magnitude", "standard"],
                "{out:M} {M}")),
            ("example unit of another kind", setitem(am + ["example", "d"],
                                                     ["1000", "kg"])),
            ("example without its unit", setitem(
                am + ["example", "d"], ["3.085677581491367e19", ""])),
            ("example unit on a plain number", setitem(
                am + ["example", "m"], ["12", "mag"])),
            ("example reads to another SI value", setitem(
                ["caps", "alfven_speed", "example", "n"], ["5", "cm^-3"])),
            ("example not a number", setitem(am + ["example", "m"],
                                             ["twelve", ""])),
            ("example refused", setitem(am + ["example", "d"], ["0", "pc"])),
            ("formula gives an input's letter a second meaning", setitem(
                ["caps", "kepler_position_at_time", "math", 1, 0],
                ["i", "M"])),
            ("formula uses a letter it never defines", setitem(
                ["caps", "hohmann_transfer", "math", 1, -1], ["i", "x"])),
            ("typeset condition drops its qualifier", setitem(
                ["caps", "rise_set_hour_angle", "cond_math", 0, 1, 0],
                ["s", 0.25])),
            ("plain-text formula differs from its tree", setitem(
                ["caps", "hohmann_transfer", "eq", 0, 0], "Δw")),
            ("plain-text superscript with a literal underscore", setitem(
                ["caps", "luminosity_from_bolometric_magnitude", "eq"],
                runs("L = L_{0} × 10^{-0.4 M_bol},  L_{0} = 3.0128×10^{28} W"
                     "  (L_{0}: zero-point luminosity)"))),
            ("plain-text logarithm of a fraction without brackets", setitem(
                am + ["eq"], runs("M = m - 5log_{10}d/(10 pc) - A"))),
            ("italic electron beside the elementary charge",
             italic_electrons("upper_hybrid_frequency")),
            ("bars written as text", setitem(
                ["caps", "hohmann_transfer", "math", 1, 3],
                ["g", [["r", "|"], ["i", "x"], ["r", "|"]]])),
            ("explanation with a symbol's underscore", setitem(
                ["explain", "inertial_length", "short"],
                "The inertial length c/ω_p is {out:d}.")),
            ("explanation article", setitem(
                ["explain", "gyrofrequency", "short"],
                "A electron gyrates at {out:f_c}.")),
            ("negative altitude above the horizon", setitem(
                ["explain", "culmination_altitude", "short"],
                "It culminates {out:alt_upper_deg} degrees above the "
                "horizon.")),
            ("example not the structured one", setitem(
                am + ["example", "m"], ["13", ""])),
            ("example lacks a required input", lambda d: caps(d)
             ["absolute_magnitude"]["example"].pop("d")),
            ("example names no input", setitem(am + ["example", "q"],
                                               ["1", ""])),
            ("example choice", setitem(
                ["caps", "gyrofrequency", "example", "particle"],
                ["neutron", ""])),
            ("root key order", lambda d: d.update(
                {"dist": d.pop("dist")})),
            ("version", setitem(["version"], "1.0.4")),
        ]
        for label, change in cases:
            with self.subTest(fault=label):
                self.assertNotEqual(faults_of(mutated(change)), [])

    def test_refused_example_matching_the_pack_is_reported(self):
        pack = copy.deepcopy(PACK)
        for proc in pack["procedures"]:
            if proc["key"] == "absolute_magnitude":
                proc["structured_example"] = (
                    "solve('absolute_magnitude', m=12, d='0 m')")
        text = mutated(lambda d: d["caps"]["absolute_magnitude"]["example"]
                       .__setitem__("d", ["0", "pc"]))
        report, _ = check_catalog.run(text, INDEX_TEXT, pack)
        self.assertEqual(report.faults,
                         ["absolute_magnitude: the worked example is refused"])

    def test_index_faults_are_reported(self):
        def change_index(change):
            doc = json.loads(INDEX_TEXT)
            change(doc[0])
            return json.dumps(doc, ensure_ascii=False)

        cases = [
            ("title differs", lambda r: r["topics"][0]["caps"][0].__setitem__(
                1, "Schwarzschild Radius")),
            ("kind", lambda r: r["topics"][0]["caps"][0].__setitem__(
                2, "formula")),
            ("rows out of order", lambda r: r["topics"][2]["caps"].reverse()),
            ("topics out of order", lambda r: r["topics"].reverse()),
            ("a capability twice", lambda r: r["topics"][0]["caps"].append(
                copy.deepcopy(r["topics"][1]["caps"][0]))),
            ("summary", lambda r: r.__setitem__("summary", "astronomy")),
        ]
        for label, change in cases:
            with self.subTest(fault=label):
                self.assertNotEqual(
                    faults_of(CATALOG_TEXT, change_index(change)), [])


if __name__ == "__main__":
    unittest.main()
