#!/usr/bin/python3
"""Questions of our own for the question reader over the astronomy pack, none of them a
documented question of the pack: other values and units, reordered assignments, lower case,
other titles of the same capability, polite lead-ins, and questions that must stay refused
(gibberish, out of scope, a missing input, a refused value). Each row states what reading the
question must give: the outcome, the capability, and the inputs, the quantities as SI doubles
worked out here from the unit factors the program documents (the unit table of the engine and
the astronomical symbols beside it), independently of the C++ code.

Writes astronomy/tests/data/reader_questions.tsv, one question per row:

    question <TAB> outcome <TAB> key ("*": any capability)
             <TAB> SI inputs of the answer ("name=repr;...", "-" for none)
             <TAB> other inputs as read ("name=JSON;...": integers, choices, values of a reading
                   that is not run; "-" for none)
             <TAB> needs ("a,b"; "-" for none; "*": any) <TAB> a text the message holds ("-" for
                   none)

Run from the repository root: python3 tools/refgen/reader_questions.py
"""

import json
import os

from oracle_common import (ARCSEC, ASTRONOMY_DATA, AU, DEG, GYR, JULIAN_YEAR, LIGHT_YEAR, MEARTH,
                           MJUP, MSUN, PARSEC, RJUP, RSUN)

# SI value of one of each unit, as the unit reader makes it: a prefix times its symbol, a
# quotient left to right, an exponent as a power of the factor.
KM = 1e3 * 1.0
UNIT = {
    "1": 1.0, "m": 1.0, "cm": 0.01 * 1.0, "km": KM, "mm": 1e-3 * 1.0, "nm": 1e-9 * 1.0, "um": 1e-6 * 1.0,
    "au": AU, "pc": PARSEC, "kpc": 1e3 * PARSEC, "ly": LIGHT_YEAR,
    "Rsun": RSUN, "Rjup": RJUP, "Rearth": 6378100.0,
    "Lsun": 3.828e26, "W": 1.0,
    "kg": 1.0, "Msun": MSUN, "Mearth": MEARTH, "Mjup": MJUP,
    "K": 1.0, "s": 1.0, "h": 3600.0, "day": 86400.0, "yr": JULIAN_YEAR, "Gyr": GYR,
    "deg": DEG, "arcsec": ARCSEC, "mas": 4.84813681109536e-9, "arcmin": 2.908882086657216e-4,
    "km/s": KM / 1.0, "nT": 1e-9 * 1.0, "T": 1.0,
    "cm^-3": (0.01 * 1.0) ** -3.0, "m^-3": 1.0 ** -3.0, "W/m^2": 1.0 / 1.0 ** 2.0,
}
# Inputs whose kind is an angle: a value in "h" counts hours of 15 degrees.
ANGLES = {"H", "ra1", "ra2", "dec", "dec1", "dec2", "lat", "zen", "theta", "di", "lon", "i"}


def si(name, number, unit):
    x = float(number)
    if unit == "h" and name in ANGLES:
        return (x * 15) * DEG
    return x * UNIT[unit]


def row(question, outcome, key, si_inputs=(), others=None, needs=(), message="-"):
    si_text = ";".join(f"{n}={si(n, x, u)!r}" for n, x, u in si_inputs) or "-"
    others_text = ";".join(f"{n}={json.dumps(v)}" for n, v in (others or {}).items()) or "-"
    return [question, outcome, key, si_text, others_text, ",".join(needs) or "-", message]


AM, PD, SR = "absolute_magnitude", "parallax_distance", "schwarzschild_radius"
ROWS = [
    # Other values and units.
    row("Absolute magnitude: m = 5.2, d = 25 ly", "SOLVED", AM,
        [("m", "5.2", "1"), ("d", "25", "ly")]),
    row("Absolute magnitude: m = 12.5, d = 1.3 kpc, A = 0.4", "SOLVED", AM,
        [("m", "12.5", "1"), ("d", "1.3", "kpc"), ("A", "0.4", "1")]),
    row("Parallax distance: p = 4.2 mas", "SOLVED", PD, [("p", "4.2", "mas")]),
    row("Parallax distance: p = 0.38 arcsec", "SOLVED", PD, [("p", "0.38", "arcsec")]),
    row("Schwarzschild radius: M = 10 Mjup", "SOLVED", SR, [("M", "10", "Mjup")]),
    row("Effective temperature: L = 3 Lsun, R = 1.5 Rsun", "SOLVED", "effective_temperature",
        [("L", "3", "Lsun"), ("R", "1.5", "Rsun")]),
    row("Stellar luminosity: R = 2.5 Rsun, T = 4500 K", "SOLVED", "stellar_luminosity",
        [("R", "2.5", "Rsun"), ("T", "4500", "K")]),
    row("Hohmann transfer: r1 = 7000 km, r2 = 1.5e4 km, M = 1 Mearth", "SOLVED", "hohmann_transfer",
        [("r1", "7000", "km"), ("r2", "1.5e4", "km"), ("M", "1", "Mearth")]),
    row("Escape delta-v: M = 1 Mjup, r = 1e8 m", "SOLVED", "escape_delta_v",
        [("M", "1", "Mjup"), ("r", "1e8", "m")]),
    row("Transit depth: Rp = 3 Rearth, Rs = 0.8 Rsun", "SOLVED", "transit_depth",
        [("Rp", "3", "Rearth"), ("Rs", "0.8", "Rsun")]),
    row("Alfven speed: B = 10 nT, n = 3 cm^-3", "SOLVED", "alfven_speed",
        [("B", "10", "nT"), ("n", "3", "cm^-3")]),
    row("Altitude-azimuth from hour angle: H = 4.5 h, dec = 10 deg, lat = 30 deg", "SOLVED",
        "altaz_from_hadec", [("H", "4.5", "h"), ("dec", "10", "deg"), ("lat", "30", "deg")]),
    row("Angular separation: ra1 = 2 h, dec1 = 10 deg, ra2 = 3.5 h, dec2 = -5 deg", "SOLVED",
        "angular_separation",
        [("ra1", "2", "h"), ("dec1", "10", "deg"), ("ra2", "3.5", "h"), ("dec2", "-5", "deg")]),
    row("Linear size: theta = 5 arcsec, d = 3 kpc", "SOLVED", "linear_size_from_angle",
        [("theta", "5", "arcsec"), ("d", "3", "kpc")]),
    row("Critical density: H0 = 67.4 km/s/Mpc, Om = 0.315", "SOLVED", "critical_density",
        [("H0", "67.4", "1"), ("Om", "0.315", "1")]),
    row("Einstein radius: M = 2 Msun, D_l = 2 kpc, D_s = 6 kpc", "SOLVED", "einstein_radius",
        [("M", "2", "Msun"), ("D_l", "2", "kpc"), ("D_s", "6", "kpc")]),
    row("Airmass: zen = 30 deg", "SOLVED", "airmass_extinction", [("zen", "30", "deg")]),
    row("Gyroradius: B = 10 nT, v_perp = 300 km/s, particle = electron", "SOLVED", "gyroradius",
        [("B", "10", "nT"), ("v_perp", "300", "km/s")], {"particle": "electron"}),
    row("Julian date: year = 2024, month = 3, day = 15, hour = 6", "SOLVED", "julian_date", [],
        {"year": 2024, "month": 3, "day": 15, "hour": 6}),
    row("Debye length: T = 2e4 K, n = 1e10 m^-3", "SOLVED", "debye_length",
        [("T", "2e4", "K"), ("n", "1e10", "m^-3")]),
    row("Redshift at lookback time: t = 5 Gyr, H0 = 70, Om = 0.3", "SOLVED",
        "redshift_at_lookback_time", [("t", "5", "Gyr"), ("H0", "70", "1"), ("Om", "0.3", "1")]),
    row("Transit duration: P = 72 h, a = 0.05 au, Rs = 1 Rsun, Rp = 1 Rjup, i = 90 deg", "SOLVED",
        "transit_duration",
        [("P", "72", "h"), ("a", "0.05", "au"), ("Rs", "1", "Rsun"), ("Rp", "1", "Rjup"),
         ("i", "90", "deg")]),
    row("Kepler's equation: M = 1 Msun, a = 2 au, e = 0.3, t = 200 day", "SOLVED",
        "kepler_position_at_time",
        [("M", "1", "Msun"), ("a", "2", "au"), ("e", "0.3", "1"), ("t", "200", "day")]),
    row("Binary star masses: P = 10 yr, a1 = 1 au, a2 = 3 au", "SOLVED", "binary_star_masses",
        [("P", "10", "yr"), ("a1", "1", "au"), ("a2", "3", "au")]),
    row("Distance from flux: L = 2 Lsun, F = 100 W/m^2", "SOLVED", "distance_from_flux",
        [("L", "2", "Lsun"), ("F", "100", "W/m^2")]),
    row("Plane change: v1 = 7 km/s, v2 = 7 km/s, di = 30 deg", "SOLVED", "plane_change_delta_v",
        [("v1", "7", "km/s"), ("v2", "7", "km/s"), ("di", "30", "deg")]),
    # Assignments in another order.
    row("Absolute magnitude: d = 25 ly, m = 5.2", "SOLVED", AM,
        [("m", "5.2", "1"), ("d", "25", "ly")]),
    row("Angular size: d = 2 au, D = 1.392e9 m", "SOLVED", "angular_size",
        [("D", "1.392e9", "m"), ("d", "2", "au")]),
    row("Equilibrium temperature: A = 0.3, a = 2 au, R_star = 1 Rsun, T_star = 5772 K", "SOLVED",
        "planet_equilibrium_temperature",
        [("T_star", "5772", "K"), ("R_star", "1", "Rsun"), ("a", "2", "au"), ("A", "0.3", "1")]),
    row("Alfven speed: n = 5 cm^-3, B = 6 nT", "SOLVED", "alfven_speed",
        [("B", "6", "nT"), ("n", "5", "cm^-3")]),
    row("Hohmann transfer: M = 1 Msun, r2 = 1.524 au, r1 = 1 au", "SOLVED", "hohmann_transfer",
        [("r1", "1", "au"), ("r2", "1.524", "au"), ("M", "1", "Msun")]),
    row("Stellar radius: T = 5000 K, L = 2 Lsun", "SOLVED", "stellar_radius",
        [("L", "2", "Lsun"), ("T", "5000", "K")]),
    row("Alt-az from hour angle: dec = 20 deg, H = 3 h, lat = 45 deg", "SOLVED", "altaz_from_hadec",
        [("H", "3", "h"), ("dec", "20", "deg"), ("lat", "45", "deg")]),
    # Lower case.
    row("absolute magnitude: m = 5.2, d = 25 ly", "SOLVED", AM,
        [("m", "5.2", "1"), ("d", "25", "ly")]),
    row("schwarzschild radius: m = 3 Msun", "SOLVED", SR, [("M", "3", "Msun")]),
    row("parallax distance: p = 2.5 mas", "SOLVED", PD, [("p", "2.5", "mas")]),
    row("transit depth: rp = 2 Rjup, rs = 1 Rsun", "SOLVED", "transit_depth",
        [("Rp", "2", "Rjup"), ("Rs", "1", "Rsun")]),
    row("alfven speed: b = 5 nT, n = 4 cm^-3", "SOLVED", "alfven_speed",
        [("B", "5", "nT"), ("n", "4", "cm^-3")]),
    # Other titles of the same capability.
    row("Departure burn: M = 2 Mearth, r = 7000 km", "SOLVED", "escape_delta_v",
        [("M", "2", "Mearth"), ("r", "7000", "km")]),
    row("Radius of a star: L = 2 Lsun, T = 5000 K", "SOLVED", "stellar_radius",
        [("L", "2", "Lsun"), ("T", "5000", "K")]),
    row("Luminosity of a star: R = 2 Rsun, T = 5000 K", "SOLVED", "stellar_luminosity",
        [("R", "2", "Rsun"), ("T", "5000", "K")]),
    row("Cyclotron frequency: B = 2 T, particle = electron", "SOLVED", "gyrofrequency",
        [("B", "2", "T")], {"particle": "electron"}),
    row("Larmor radius: B = 5 nT, v_perp = 500 km/s, particle = proton", "SOLVED", "gyroradius",
        [("B", "5", "nT"), ("v_perp", "500", "km/s")], {"particle": "proton"}),
    row("Skin depth: n = 10 cm^-3, particle = electron", "SOLVED", "inertial_length",
        [("n", "10", "cm^-3")], {"particle": "electron"}),
    row("Hubble parameter: H0 = 68, Om = 0.3, z = 0.5", "SOLVED", "critical_density",
        [("H0", "68", "1"), ("Om", "0.3", "1"), ("z", "0.5", "1")]),
    row("Light gathering: D1 = 8 m, D2 = 7 mm", "SOLVED", "light_gathering_power",
        [("D1", "8", "m"), ("D2", "7", "mm")]),
    row("Diffraction limit: lambda = 25 cm, D = 100 m", "SOLVED", "rayleigh_resolution",
        [("lam", "25", "cm"), ("D", "100", "m")]),
    # Polite lead-ins.
    row("Please compute the absolute magnitude: m = 5.2, d = 25 ly", "SOLVED", AM,
        [("m", "5.2", "1"), ("d", "25", "ly")]),
    row("Could you find the Schwarzschild radius: M = 5 Msun", "SOLVED", SR, [("M", "5", "Msun")]),
    row("What is the transit depth: Rp = 2 Rearth, Rs = 1 Rsun?", "SOLVED", "transit_depth",
        [("Rp", "2", "Rearth"), ("Rs", "1", "Rsun")]),
    row("Calculate the Alfven speed: B = 8 nT, n = 6 cm^-3.", "SOLVED", "alfven_speed",
        [("B", "8", "nT"), ("n", "6", "cm^-3")]),
    row("Please give the parallax distance: p = 0.5 arcsec", "SOLVED", PD, [("p", "0.5", "arcsec")]),
    row("What is the critical density for a Hubble constant of 70 km/s/Mpc and Om = 0.3?", "SOLVED",
        "critical_density", [("H0", "70", "1"), ("Om", "0.3", "1")]),
    # Questions that must stay refused: gibberish and words of no capability.
    row("xyzzy plugh", "UNRECOGNIZED_FORMAT", "-"),
    row("What is the boiling point of water at sea level?", "NEEDS_INPUT", "*", needs=["*"]),
    row("How much does a latte cost?", "NEEDS_INPUT", "*", needs=["*"]),
    # A missing input.
    row("Absolute magnitude: m = 5.2", "NEEDS_INPUT", AM, others={"m": 5.2}, needs=["d"]),
    row("Hohmann transfer: r1 = 7000 km, M = 1 Mearth", "NEEDS_INPUT", "hohmann_transfer",
        others={"r1": "7000 km", "M": "1 Mearth"}, needs=["r2"]),
    row("Angular separation: ra1 = 2 h, dec1 = 10 deg, ra2 = 3 h", "NEEDS_INPUT",
        "angular_separation", others={"ra1": "2 h", "dec1": "10 deg", "ra2": "3 h"}, needs=["dec2"]),
    # A value that does not read as its input, or a word that changes the meaning.
    row("Schwarzschild radius: M = 3 furlong", "NEEDS_INPUT", SR, needs=["M"],
        message="M needs a unit of its kind"),
    row("Absolute magnitude: m = 5.2, d = 25 kg", "NEEDS_INPUT", AM, others={"m": 5.2},
        needs=["d"], message="d needs a unit of its kind"),
    row("Critical density: H0 = 70 km/s, Om = 0.3", "NEEDS_INPUT", "critical_density",
        others={"Om": 0.3}, needs=["H0"],
        message="H0 is a pure number, but a unit is written after it"),
    row("Altitude-azimuth from hour angle: H = 2 min, dec = 10 deg, lat = 30 deg", "NEEDS_INPUT",
        "altaz_from_hadec", others={"dec": "10 deg", "lat": "30 deg"}, needs=["H"],
        message="H needs a unit of its kind"),
    row("Absolute magnitude: m = 5.2, d = 25 ly, not counting extinction", "NEEDS_INPUT", AM,
        others={"m": 5.2, "d": "25 ly"},
        message="the word 'not' changes the meaning in a way this reader does not read"),
    # A refused value: the procedure's own message, or its input's.
    row("Absolute magnitude: m = 5.2, d = -4 ly", "INVALID_INPUT", AM,
        [("m", "5.2", "1"), ("d", "-4", "ly")], message="the distance must be a positive number"),
    row("Parallax distance: p = -2 mas", "INVALID_INPUT", PD, [("p", "-2", "mas")],
        message="the parallax must be a positive number"),
    row("Pixel scale: f = 1000 mm, p = 5 um, N = -3", "INVALID_INPUT", "camera_pixel_scale",
        others={"N": -3, "f": "1000 mm", "p": "5 um"}, message="N: must be at least 1, got -3."),
    row("Airmass: zen = 95 deg", "INVALID_INPUT", "airmass_extinction", [("zen", "95", "deg")],
        message="the zenith angle must lie between 0 and 85 degrees"),
    row("Transit depth: Rp = 2 Rjup, Rs = 1 Rsun, b = 5", "INVALID_INPUT", "transit_depth",
        [("Rp", "2", "Rjup"), ("Rs", "1", "Rsun"), ("b", "5", "1")], message="no transit"),
    row("Julian date: year = 2023, month = 13, day = 1", "INVALID_INPUT", "julian_date",
        others={"year": 2023, "month": 13, "day": 1}, message="month: must be at most 12, got 13."),
    row("Hohmann transfer: r1 = 1 au, r2 = 1 au, M = 1 Msun", "INVALID_INPUT", "hohmann_transfer",
        [("r1", "1", "au"), ("r2", "1", "au"), ("M", "1", "Msun")],
        message="the two orbits must have different radii"),
]

def main():
    path = os.path.join(ASTRONOMY_DATA, "reader_questions.tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for r in ROWS:
            assert all("\t" not in cell for cell in r)
            f.write("\t".join(r) + "\n")
    print(f"wrote {path} ({len(ROWS)} questions)")


if __name__ == "__main__":
    main()
