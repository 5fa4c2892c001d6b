#!/usr/bin/env python3
"""Writes assets/model-catalog.json and assets/models-index.json.

Run from anywhere: python3 tools/catalog/build_catalog.py
The procedure records (keys, names, questions, assumptions, inputs, outputs,
kinds) come from the pack generator in tools/pack; the display texts from the
caps_* modules here.  The output is deterministic: capabilities in key order,
members in the order the desktop documents them.
"""

from fractions import Fraction
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "pack"))

import build_pack  # noqa: E402
import forms  # noqa: E402
import caps_cosmology_plasma  # noqa: E402
import caps_orbital  # noqa: E402
import caps_positional  # noqa: E402
import caps_stellar  # noqa: E402
import units  # noqa: E402
from display import NO_COND_MATH  # noqa: E402
from notation import runs  # noqa: E402

CATALOG = os.path.join(ROOT, "assets", "model-catalog.json")
INDEX = os.path.join(ROOT, "assets", "models-index.json")

MODEL_ID = "astronomy"
DISPLAY = "Astronomy"
FIELD = "Physical Sciences"
SUMMARY = ("celestial mechanics and orbits, stellar properties, blackbody "
           "radiation, magnitudes and distances, cosmology basics, the Sun and "
           "space environment and plasma parameters")
KIND = "procedure"

# Topics in display order, each with its capabilities in display order
# (ascending by title).
TOPICS = [
    ("Compact objects", ["schwarzschild_radius"]),
    ("Cosmology", ["age_at_redshift", "angular_size_at_redshift",
                   "comoving_volume", "cosmological_distances",
                   "critical_density", "lookback_time",
                   "recession_velocity_from_redshift",
                   "redshift_from_wavelengths", "redshift_at_lookback_time"]),
    ("Distances and magnitudes", [
        "absolute_magnitude", "distance_unit_conversion",
        "combined_magnitude", "distance_from_flux", "parallax_distance",
        "distance_from_distance_modulus", "flux_ratio_from_magnitudes",
        "magnitude_difference_from_flux_ratio"]),
    ("Exoplanets", ["radial_velocity_semi_amplitude", "transit_depth",
                    "transit_duration"]),
    ("Gravitational lensing", ["einstein_radius"]),
    ("Observing", ["airmass_extinction", "angular_size",
                   "linear_size_from_angle"]),
    ("Orbits", ["plane_change_delta_v", "escape_delta_v", "hohmann_transfer",
                "binary_star_masses", "orbit_from_state",
                "kepler_position_at_time", "apsis_speeds", "time_of_flight"]),
    ("Planets", ["planet_equilibrium_temperature",
                 "atmospheric_scale_height"]),
    ("Plasma physics", ["alfven_speed", "debye_length", "gyrofrequency",
                        "gyroradius", "inertial_length",
                        "lower_hybrid_frequency", "magnetic_pressure",
                        "debye_number", "plasma_beta", "plasma_frequency",
                        "thermal_speed", "upper_hybrid_frequency"]),
    ("Positional astronomy", ["altaz_from_hadec", "culmination_altitude",
                              "angular_separation", "position_angle",
                              "rise_set_hour_angle"]),
    ("Stars", ["bolometric_magnitude_from_luminosity",
               "apparent_bolometric_magnitude", "effective_temperature",
               "free_fall_time", "saha_hydrogen_ionization",
               "luminosity_from_bolometric_magnitude", "stellar_luminosity",
               "stellar_radius"]),
    ("Telescopes", ["rayleigh_resolution", "light_gathering_power",
                    "camera_pixel_scale", "telescope_magnification"]),
    ("Time", ["calendar_date_from_julian_date", "sidereal_time",
              "julian_date"]),
]

PARSEC = Fraction("3.085677581491367e16")
DEGREE = Fraction(repr(math.pi / 180))

# Exact SI factors of the units in which worked examples are stated; the
# engine's own factors are these rounded to doubles (checked below).  The
# exact conversion, rounded once, is the SI value that a worked example
# carries: a stated value keeps its unit only where the program reads it to
# that same double (5 cm^-3 reads as 4999999.999999999, so it is written
# 5e6 m^-3).
EXACT_FACTORS = {
    "m": Fraction(1), "kg": Fraction(1), "K": Fraction(1), "s": Fraction(1),
    "T": Fraction(1), "W": Fraction(1), "rad": Fraction(1),
    "W/m^2": Fraction(1), "kg/m^3": Fraction(1), "m^-3": Fraction(1),
    "m/s^2": Fraction(1), "m/s": Fraction(1),
    "km": Fraction(1000), "mm": Fraction(1, 1000), "nm": Fraction(1, 10**9),
    "km/s": Fraction(1000), "nT": Fraction(1, 10**9),
    "cm^-3": Fraction(10**6), "g/mol": Fraction(1, 1000),
    "pc": PARSEC, "kpc": PARSEC * 1000, "Mpc": PARSEC * 10**6,
    "au": Fraction(149597870700), "yr": Fraction(31557600),
    "Gyr": Fraction("3.15576e16"), "Msun": Fraction("1.988409870698051e30"),
    "Mjup": Fraction("1.8981245973360505e27"), "Rsun": Fraction(695700000),
    "Rjup": Fraction(71492000), "arcsec": Fraction("4.84813681109536e-6"),
    "deg": DEGREE,
}
# Hours of right ascension or hour angle, for inputs of the angle kind.
HOUR_ANGLE = 15 * DEGREE


def display_records():
    records = {}
    for module in (caps_stellar, caps_positional, caps_orbital,
                   caps_cosmology_plasma):
        for key, record in module.CAPS.items():
            if key in records:
                raise ValueError(f"{key} is written twice")
            records[key] = record
    return records


def kind_unit(kinds, kind):
    """The SI unit text of a quantity kind; empty for plain numbers."""
    record = kinds.get(kind)
    if record is None or record["unit"] == "1":
        return ""
    return record["unit"]


def si_text(x):
    """A double as decimal text: whole numbers without a fraction, any other
    number in the shortest form that reads back as the same double."""
    if not math.isfinite(x):
        raise ValueError(f"not a finite number: {x!r}")
    if x == int(x) and abs(x) < 1e16:
        return str(int(x))
    return repr(x)


def si_value(spec, number, unit, kinds):
    """The text of a stated value in the SI unit of its input's kind."""
    if spec["type"] == "choice":
        if number not in spec["choices"]:
            raise ValueError(f"{number!r} is not a choice of {spec['symbol']}")
        return number
    value = Fraction(number)
    if spec["kind"] not in kinds:
        # A plain number; it may be stated with the unit its meaning names
        # ("H0 = 70 km/s/Mpc" for the Hubble constant in km/s/Mpc).
        if unit and unit not in spec["meaning"]:
            raise ValueError(f"{spec['symbol']} takes no unit")
        return si_text(float(value))
    if spec["kind"] == "angle" and unit == "h" and spec.get("takes_hours"):
        factor = HOUR_ANGLE
    else:
        factor = EXACT_FACTORS[unit]
        engine_factor, offset, _ = units.parse_unit(unit)
        if offset or abs(float(factor) - engine_factor) > 4e-16 * engine_factor:
            raise ValueError(f"the factor of {unit!r} disagrees with the "
                             "unit reader")
    return si_text(float(value * factor))


def decimal_text(x):
    """An exact decimal as text: 90, 101.28, -0.5."""
    x = Fraction(x)
    digits = 0
    while (x * 10 ** digits).denominator != 1:
        digits += 1
        if digits > 30:
            raise ValueError(f"{x} is no short decimal")
    text = f"{abs(x.numerator) * 10 ** digits // x.denominator:0{digits + 1}d}"
    if digits:
        text = text[:-digits] + "." + text[-digits:]
    return ("-" if x < 0 else "") + text


def written_number(x):
    """A double as a person writes it: the shortest text that reads back as
    it, whole numbers without a fraction, powers of ten as 5e6 and 1e-9."""
    text = repr(x)
    if text.endswith(".0"):
        text = text[:-2]
    mantissa, e, exponent = text.partition("e")
    if e:
        return f"{mantissa}e{int(exponent)}"
    stripped = mantissa.lstrip("-").rstrip("0")
    zeros = len(mantissa.lstrip("-")) - len(stripped)
    if "." not in mantissa and zeros >= 5:
        return f"{'-' if x < 0 else ''}{stripped}e{zeros}"
    return text


def display_unit(unit):
    """A kind's SI unit as the worked examples write it: a reciprocal unit
    with a negative power, 1/m^3 as m^-3, as the documented questions do."""
    if unit.startswith("1/") and "/" not in unit[2:]:
        base, _, power = unit[2:].partition("^")
        return f"{base}^-{power or 1}"
    return unit


def example_entry(spec, number, unit, kinds):
    """[value text, unit text] of a stated value as the worked example keeps
    it: in the stated unit when the program reads that to the same double as
    the exact conversion, else in the SI unit of the input's kind.  Hours of
    an angle stay hours where they read exactly, else become degrees."""
    si = si_value(spec, number, unit, kinds)
    if spec["type"] == "choice" or kind_unit(kinds, spec["kind"]) == "":
        return [number, ""]
    kind = kinds[spec["kind"]]
    takes_hours = spec.get("takes_hours", False)
    if units.si_of(number, unit, kind, takes_hours) == float(si):
        return [number, unit]
    if units.is_hours_of_angle(unit, kind, takes_hours):
        degrees = decimal_text(Fraction(number) * 15)
        if units.si_of(degrees, "deg", kind) == float(si):
            return [degrees, "deg"]
    return [written_number(float(si)),
            display_unit(kind_unit(kinds, spec["kind"]))]


def worked_example(entry, stated, kinds):
    """The worked example as {symbol: [value text, unit text]} in the order
    of the procedure's inputs."""
    record = entry["record"]
    specs = {spec["symbol"]: spec for spec in record["inputs"]}
    if stated is None:
        _, parts = forms.parse_question(record["templates"][0])
    else:
        parts = forms.stated_parts(stated)
    values = {}
    for name, number, unit in parts:
        symbol = entry["aliases"].get(name, name)
        if symbol in values:
            raise ValueError(f"{record['key']}: {symbol} stated twice")
        values[symbol] = example_entry(specs[symbol], number, unit, kinds)
    return {spec["symbol"]: values[spec["symbol"]]
            for spec in record["inputs"] if spec["symbol"] in values}


def cap_record(entry, show, kinds):
    record = entry["record"]
    conditions = record["assumptions"] + record["conditions"]
    data = {
        "name": record["name"],
        "kind": KIND,
        "purpose": show["purpose"],
        "eq": runs(show["eq"]),
        "conditions": conditions,
        "outputs": [{"symbol": o["symbol"], "meaning": o["meaning"],
                     "unit": kind_unit(kinds, o["kind"])}
                    for o in record["outputs"]],
        "question": record["questions"][0],
        "math": show["math"],
    }
    if show["cond_math"] != NO_COND_MATH:
        if len(show["cond_math"]) != len(conditions):
            raise ValueError(f"{record['key']}: {len(conditions)} conditions, "
                             f"{len(show['cond_math'])} condition formulas")
        data["cond_math"] = show["cond_math"]
    data["example"] = worked_example(entry, show["example"], kinds)
    return data


def build():
    pack = build_pack.build()
    kinds = pack["kinds"]
    shows = display_records()
    entries = build_pack.all_procedures()
    keys = [entry["record"]["key"] for entry in entries]
    if sorted(shows) != sorted(keys):
        raise ValueError("display records and procedures differ: "
                         f"{sorted(set(shows) ^ set(keys))}")
    names = {entry["record"]["key"]: entry["record"]["name"]
             for entry in entries}
    caps, explain = {}, {}
    for entry in entries:
        key = entry["record"]["key"]
        show = shows[key]
        caps[key] = cap_record(entry, show, kinds)
        if show["short"] is not None or show["standard"] is not None:
            explain[key] = {"short": show["short"],
                            "standard": show["standard"]}
    catalog = {
        "id": MODEL_ID, "dist": pack["distribution"], "display": DISPLAY,
        "field": FIELD, "summary": SUMMARY, "version": pack["version"],
        "topics": [{"name": name, "caps": ids} for name, ids in TOPICS],
        "caps": caps, "explain": explain,
    }
    index = [{
        "id": MODEL_ID, "display": DISPLAY, "field": FIELD,
        "summary": SUMMARY, "version": pack["version"],
        "topics": [{"name": name,
                    "caps": [[key, names[key], KIND] for key in ids]}
                   for name, ids in TOPICS],
    }]
    return catalog, index


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"),
                      allow_nan=False)


def catalog_text(catalog):
    """One root member per line, one capability field per line."""
    lines = []
    for key, value in catalog.items():
        if key in ("caps", "explain"):
            members = []
            for cap_key, cap_value in value.items():
                if key == "caps":
                    fields = ",\n".join(f"{compact(k)}:{compact(v)}"
                                        for k, v in cap_value.items())
                    members.append(f"{compact(cap_key)}:{{\n{fields}}}")
                else:
                    members.append(f"{compact(cap_key)}:{compact(cap_value)}")
            lines.append(f"{compact(key)}:{{\n" + ",\n".join(members) + "}")
        else:
            lines.append(f"{compact(key)}:{compact(value)}")
    return "{" + ",\n".join(lines) + "}\n"


def index_text(index):
    rows = []
    for row in index:
        head = ",".join(f"{compact(k)}:{compact(v)}"
                        for k, v in row.items() if k != "topics")
        topics = ",\n".join(
            "{" + f"\"name\":{compact(t['name'])},\"caps\":[\n"
            + ",\n".join(compact(c) for c in t["caps"]) + "]}"
            for t in row["topics"])
        rows.append("{" + head + ",\"topics\":[\n" + topics + "]}")
    return "[" + ",\n".join(rows) + "]\n"


def main():
    catalog, index = build()
    build_pack.write(CATALOG, catalog_text(catalog))
    build_pack.write(INDEX, index_text(index))


if __name__ == "__main__":
    main()
