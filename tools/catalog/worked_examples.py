"""What each capability accepts, and the check of its worked example: the
units the examples are stated in, the values of the pack's structured
examples, the defaults of optional inputs and, from each procedure's
refusals, the requests it takes."""

from fractions import Fraction
import math
import re
import struct

STRUCTURED_ARG = re.compile(r"(\w+)=('([^']*)'|[^,)]+)")


def structured_values(example):
    """{symbol: text} of a pack structured example: the number alone for a
    quantity, the word for a choice."""
    args = example.split(",", 1)[1]
    values = {}
    for m in STRUCTURED_ARG.finditer(args):
        raw = m.group(3) if m.group(3) is not None else m.group(2)
        values[m.group(1)] = raw.split(" ")[0]
    return values


# Physical constants of the model, for the acceptance tests below.
G = 6.6743e-11
C = 299792458.0
K_B = 1.380649e-23
H_PLANCK = 6.62607015e-34
M_E = 9.1093837139e-31
CHI_H = 2.1787094174619686e-18
J11 = 3.8317059702075125
MPC = 3.085677581491367e22
DEG = math.pi / 180


def is_gregorian_date(y, mo, d):
    if (y, mo, d) < (1582, 10, 15) or y > 9999 or not 1 <= mo <= 12:
        return False
    leap = y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)
    days = [31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    return 1 <= d <= days[mo - 1]


def cosmology_ok(v, z_positive, needs_z=True):
    if not (1 <= v["H0"] <= 1000 and 0.01 <= v["Om"] <= 1):
        return False
    if not needs_z:
        return True
    return 0 <= v["z"] <= 1100 and (v["z"] > 0 or not z_positive)


def saha_factor(T, n):
    a = 2 * math.pi * M_E * K_B * T
    return (a / H_PLANCK ** 2) ** 1.5 * math.exp(-CHI_H / (K_B * T)) / n


def present_age(H0, Om):
    h = H0 * 1000.0 / MPC
    if Om == 1:
        return 2 / (3 * h)
    ol = 1 - Om
    return 2 / (3 * h * math.sqrt(ol)) * math.asinh(math.sqrt(ol / Om))


def altitude(v):
    s = (math.sin(v["lat"]) * math.sin(v["dec"])
         + math.cos(v["lat"]) * math.cos(v["dec"]) * math.cos(v["H"]))
    return math.asin(max(-1.0, min(1.0, s)))


def position_angle_ok(v):
    if abs(v["dec1"]) >= math.pi / 2 or abs(v["dec2"]) >= math.pi / 2:
        return False
    dra = v["ra2"] - v["ra1"]
    x = math.sin(dra) * math.cos(v["dec2"])
    y = (math.cos(v["dec1"]) * math.sin(v["dec2"])
         - math.sin(v["dec1"]) * math.cos(v["dec2"]) * math.cos(dra))
    return math.hypot(x, y) >= 1e-12


def pos(v, *names):
    return all(math.isfinite(v[n]) and v[n] > 0 for n in names)


# What each procedure accepts, from its refusals: v maps every input to its
# SI value, optional inputs that the example leaves out to their defaults
# (None where the procedure has none).
ACCEPTS = {
    "absolute_magnitude": lambda v: pos(v, "d") and v["A"] >= 0,
    "age_at_redshift": lambda v: cosmology_ok(v, False),
    "airmass_extinction": lambda v: (
        0 <= v["zen"] <= 85 * DEG and (v["k"] is None or v["k"] >= 0)
        and (v["m"] is None or v["k"] is not None)),
    "alfven_speed": lambda v: pos(v, "B", "n"),
    "altaz_from_hadec": lambda v: (
        abs(v["dec"]) <= math.pi / 2 and abs(v["lat"]) <= math.pi / 2
        and abs(abs(altitude(v)) - math.pi / 2) > 1e-9),
    "angular_separation": lambda v: (abs(v["dec1"]) <= math.pi / 2
                                     and abs(v["dec2"]) <= math.pi / 2),
    "angular_size": lambda v: pos(v, "D", "d"),
    "angular_size_at_redshift": lambda v: (cosmology_ok(v, True)
                                           and pos(v, "D")),
    "apparent_bolometric_magnitude": lambda v: pos(v, "L", "d"),
    "apsis_speeds": lambda v: pos(v, "rp", "ra", "M") and v["rp"] <= v["ra"],
    "atmospheric_scale_height": lambda v: pos(v, "T", "mu", "g"),
    "binary_star_masses": lambda v: pos(v, "P", "a1", "a2"),
    "bolometric_magnitude_from_luminosity": lambda v: pos(v, "L"),
    "calendar_date_from_julian_date": lambda v: (
        2299160.5 <= v["jd"] <= 5373484.5),
    "camera_pixel_scale": lambda v: (pos(v, "f", "p")
                                     and (v["N"] is None or v["N"] >= 1)),
    "combined_magnitude": lambda v: abs(v["m1"] - v["m2"]) <= 100,
    "comoving_volume": lambda v: cosmology_ok(v, True),
    "cosmological_distances": lambda v: cosmology_ok(v, True),
    "critical_density": lambda v: cosmology_ok(v, False),
    "culmination_altitude": lambda v: (abs(v["dec"]) <= math.pi / 2
                                       and abs(v["lat"]) <= math.pi / 2),
    "debye_length": lambda v: pos(v, "T", "n"),
    "debye_number": lambda v: pos(v, "T", "n"),
    "distance_from_distance_modulus": lambda v: (
        v["A"] >= 0 and -10 < v["m"] - v["M"] - v["A"] < 60),
    "distance_from_flux": lambda v: pos(v, "L", "F"),
    "distance_unit_conversion": lambda v: pos(v, "d"),
    "effective_temperature": lambda v: pos(v, "L", "R"),
    "einstein_radius": lambda v: (pos(v, "M", "D_l", "D_s")
                                  and v["D_s"] > v["D_l"]),
    "escape_delta_v": lambda v: pos(v, "M", "r") and v["v_inf"] >= 0,
    "flux_ratio_from_magnitudes": lambda v: abs(v["m1"] - v["m2"]) <= 100,
    "free_fall_time": lambda v: pos(v, "rho"),
    "gyrofrequency": lambda v: pos(v, "B"),
    "gyroradius": lambda v: pos(v, "B", "v_perp") and v["v_perp"] < 0.1 * C,
    "hohmann_transfer": lambda v: (
        pos(v, "r1", "r2", "M")
        and abs(v["r1"] - v["r2"]) > 1e-9 * max(v["r1"], v["r2"])),
    "inertial_length": lambda v: pos(v, "n"),
    "julian_date": lambda v: (
        is_gregorian_date(int(v["year"]), int(v["month"]), int(v["day"]))
        and 0 <= v["hour"] <= 23 and 0 <= v["minute"] <= 59
        and 0 <= v["second"] < 60),
    "kepler_position_at_time": lambda v: (pos(v, "M", "a")
                                          and 0 <= v["e"] < 0.99
                                          and v["t"] >= 0),
    "light_gathering_power": lambda v: pos(v, "D1", "D2"),
    "linear_size_from_angle": lambda v: (pos(v, "theta", "d")
                                         and v["theta"] < math.pi),
    "lookback_time": lambda v: cosmology_ok(v, True),
    "lower_hybrid_frequency": lambda v: pos(v, "B", "n"),
    "luminosity_from_bolometric_magnitude": lambda v: -30 < v["M_bol"] < 40,
    "magnetic_pressure": lambda v: pos(v, "B"),
    "magnitude_difference_from_flux_ratio": lambda v: pos(v, "ratio"),
    "orbit_from_state": lambda v: (
        pos(v, "M", "r", "v") and abs(v["gamma"]) < math.pi / 2
        and v["r"] * v["v"] * v["v"] / (G * v["M"]) < 2),
    "parallax_distance": lambda v: pos(v, "p"),
    "plane_change_delta_v": lambda v: (pos(v, "v1", "v2")
                                       and 0 <= v["di"] <= math.pi),
    "planet_equilibrium_temperature": lambda v: (
        pos(v, "T_star", "R_star", "a") and 0 <= v["A"] < 1
        and v["a"] > v["R_star"]),
    "plasma_beta": lambda v: pos(v, "T", "n", "B"),
    "plasma_frequency": lambda v: pos(v, "n"),
    "position_angle": position_angle_ok,
    "radial_velocity_semi_amplitude": lambda v: (
        pos(v, "M_star", "m_p", "P") and 0 <= v["e"] < 0.99
        and 0 < v["i"] <= math.pi),
    "rayleigh_resolution": lambda v: (
        pos(v, "lam", "D") and J11 * v["lam"] / (math.pi * v["D"]) < 0.5),
    "recession_velocity_from_redshift": lambda v: -1 < v["z"] <= 10000,
    "redshift_at_lookback_time": lambda v: (
        cosmology_ok(v, False, needs_z=False) and v["t"] > 0
        and v["t"] < present_age(v["H0"], v["Om"])),
    "redshift_from_wavelengths": lambda v: pos(v, "lam_obs", "lam_rest"),
    "rise_set_hour_angle": lambda v: (
        abs(v["dec"]) <= math.pi / 2
        and abs(v["lat"]) < math.pi / 2 - 1e-12
        and -1 < -math.tan(v["lat"]) * math.tan(v["dec"]) < 1),
    "saha_hydrogen_ionization": lambda v: (
        pos(v, "T", "n") and 1000 <= v["T"] <= 1e6
        and 1e-200 < saha_factor(v["T"], v["n"]) < 1e14),
    "schwarzschild_radius": lambda v: pos(v, "M"),
    "sidereal_time": lambda v: (2299160.5 <= v["jd"] <= 5373484.5
                                and -math.pi <= v["lon"] <= 2 * math.pi),
    "stellar_luminosity": lambda v: pos(v, "R", "T"),
    "stellar_radius": lambda v: pos(v, "L", "T"),
    "telescope_magnification": lambda v: (
        pos(v, "f_obj", "f_eye", "D")
        and (v["afov"] is None or 0 < v["afov"] < math.pi)),
    "thermal_speed": lambda v: pos(v, "T"),
    "time_of_flight": lambda v: (
        pos(v, "M", "a") and 0 <= v["e"] < 0.99
        and abs((v["nu1"] - v["nu2"]) % (2 * math.pi)) >= 1e-12),
    "transit_depth": lambda v: (
        pos(v, "Rp", "Rs") and v["Rp"] / v["Rs"] < 1
        and 0 <= v["b"] < 1 + v["Rp"] / v["Rs"]),
    "transit_duration": lambda v: (
        pos(v, "P", "a", "Rs", "Rp") and v["Rp"] < v["Rs"]
        and v["a"] > v["Rs"] + v["Rp"] and 0 < v["i"] <= math.pi / 2
        and v["a"] * math.cos(v["i"]) / v["Rs"] < 1 + v["Rp"] / v["Rs"]),
    "upper_hybrid_frequency": lambda v: pos(v, "B", "n"),
}

# Defaults that the procedures give their optional inputs.
DEFAULTS = {"A": 0.0, "v_inf": 0.0, "gamma": 0.0, "e": 0.0, "i": math.pi / 2,
            "b": 0.0, "hour": 0, "minute": 0, "second": 0.0, "lon": 0.0,
            "z": 0.0, "particle": "electron"}


# The units in which worked examples state their values: the SI unit of the
# kind each measures, the factor the program reads it with (a double, formed
# as the unit reader forms it: prefix times symbol, powers by pow) and the
# exact factor of its definition, by which the catalog has always converted
# its examples to SI.
PARSEC = 3.085677581491367e16
EXAMPLE_UNITS = {
    "m": ("m", 1.0, 1), "km": ("m", 1e3 * 1.0, 1000),
    "nm": ("m", 1e-9 * 1.0, Fraction(1, 10**9)),
    "au": ("m", 149597870700.0, 149597870700),
    "pc": ("m", PARSEC, Fraction("3.085677581491367e16")),
    "kpc": ("m", 1e3 * PARSEC, Fraction("3.085677581491367e19")),
    "Mpc": ("m", 1e6 * PARSEC, Fraction("3.085677581491367e22")),
    "Rsun": ("m", 695700000.0, 695700000),
    "Rjup": ("m", 71492000.0, 71492000),
    "kg": ("kg", 1.0, 1),
    "Msun": ("kg", 1.988409870698051e30, Fraction("1.988409870698051e30")),
    "Mjup": ("kg", 1.8981245973360505e27,
             Fraction("1.8981245973360505e27")),
    "s": ("s", 1.0, 1), "yr": ("s", 31557600.0, 31557600),
    "Gyr": ("s", 3.15576e16, Fraction("3.15576e16")),
    "rad": ("rad", 1.0, 1),
    "deg": ("rad", 0.017453292519943295, Fraction("0.017453292519943295")),
    "arcsec": ("rad", 4.84813681109536e-6, Fraction("4.84813681109536e-6")),
    "K": ("K", 1.0, 1), "T": ("T", 1.0, 1),
    "nT": ("T", 1e-9 * 1.0, Fraction(1, 10**9)),
    "W": ("W", 1.0, 1), "W/m^2": ("W/m^2", 1.0 / 1.0 ** 2, 1),
    "kg/m^3": ("kg/m^3", 1.0 / 1.0 ** 3, 1),
    "m/s": ("m/s", 1.0 / 1.0, 1), "km/s": ("m/s", 1e3 / 1.0, 1000),
    "m/s^2": ("m/s^2", 1.0 / 1.0 ** 2, 1),
    "m^-3": ("1/m^3", 1.0 ** -3.0, 1),
    "cm^-3": ("1/m^3", 0.01 ** -3.0, 10**6),
    "g/mol": ("kg/mol", 1e-3 / 1.0, Fraction(1, 1000)),
}


def same_double(a, b):
    return struct.pack("<d", a) == struct.pack("<d", b)


def example_si(report, key, symbol, spec, kind, value, unit):
    """The SI value that the program reads from a worked example's value and
    unit; a fault when it is not the double nearest the exact value that
    the example states (the SI value the catalog has always carried)."""
    try:
        stated = Fraction(value)
        x = float(value)
    except ValueError:
        report.fault(f"{key}: {symbol} = {value!r} is not a number")
        return None
    if kind is None:
        report.expect(unit == "", f"{key}: {symbol} is a plain number but "
                                  f"its example has the unit {unit!r}")
        return x
    if unit == "":
        report.fault(f"{key}: the example of {symbol} states no unit")
        return None
    if unit == "h" and kind["unit"] == "rad" and spec.get("takes_hours"):
        # Hours of right ascension or hour angle: 15 degrees each, read as
        # (x * 15) degrees; no other angle takes hours.
        _, factor, exact = EXAMPLE_UNITS["deg"]
        x, stated, si_unit = x * 15, stated * 15, "rad"
    elif unit not in EXAMPLE_UNITS:
        report.fault(f"{key}: the example unit {unit!r} of {symbol} is not "
                     "one the checker knows")
        return None
    else:
        si_unit, factor, exact = EXAMPLE_UNITS[unit]
    if si_unit != kind["unit"]:
        report.fault(f"{key}: {unit!r} does not measure {spec['kind']}")
        return None
    read = x * factor
    report.expect(same_double(read, float(stated * exact)),
                  f"{key}: {symbol} = {value} {unit} reads as {read!r}, "
                  f"not {float(stated * exact)!r}")
    return read


def check_example(report, key, proc, cap, pack):
    """The worked example: the procedure's required inputs (and some
    optional ones), each as the form shows it (a value, and the unit that
    the value is stated in, none for plain numbers and choices), reading to
    the SI value of what it states, the values of the pack's structured
    example, and a request the procedure accepts."""
    specs = {s["symbol"]: s for s in proc["inputs"]}
    example = cap.get("example", {})
    order = [s for s in specs if s in example]
    report.expect(list(example) == order,
                  f"{key}: example entries not in input order")
    for spec in proc["inputs"]:
        if spec["required"]:
            report.expect(spec["symbol"] in example,
                          f"{key}: example lacks {spec['symbol']}")
    values = {}
    for symbol, (value, unit) in example.items():
        spec = specs.get(symbol)
        if spec is None:
            report.fault(f"{key}: example names {symbol}, not an input")
            continue
        if spec["type"] == "choice":
            report.expect(value in spec["choices"],
                          f"{key}: {symbol} = {value!r} is not a choice")
            report.expect(unit == "", f"{key}: the choice {symbol} has a "
                                      "unit")
            values[symbol] = value
            continue
        kind = pack["kinds"].get(spec["kind"])
        if kind is not None and kind["unit"] == "1":
            kind = None
        x = example_si(report, key, symbol, spec, kind, value, unit)
        if x is None:
            continue
        report.expect(math.isfinite(x), f"{key}: {symbol} is not finite")
        if spec["type"] == "integer":
            report.expect(re.fullmatch(r"-?\d+", value) is not None,
                          f"{key}: {symbol} = {value!r} is not whole")
        if "min" in spec:
            report.expect(x >= spec["min"], f"{key}: {symbol} below its min")
        if "max" in spec:
            report.expect(x <= spec["max"], f"{key}: {symbol} above its max")
        values[symbol] = x
    structured = structured_values(proc["structured_example"])
    for symbol, shown in structured.items():
        if symbol not in values:
            report.fault(f"{key}: the structured example's {symbol} is not "
                         "in the worked example")
        elif isinstance(values[symbol], str):
            report.expect(values[symbol] == shown,
                          f"{key}: {symbol} differs from the structured "
                          "example")
        else:
            report.expect(f"{values[symbol]:g}" == f"{float(shown):g}",
                          f"{key}: {symbol} = {values[symbol]!r} does not "
                          f"round to the structured example's {shown}")
    for symbol in values:
        report.expect(symbol in structured,
                      f"{key}: {symbol} is not in the structured example")
    for spec in proc["inputs"]:
        if spec["symbol"] not in values:
            values[spec["symbol"]] = DEFAULTS.get(spec["symbol"])
    try:
        accepted = ACCEPTS[key](values)
    except (TypeError, KeyError, ValueError, ZeroDivisionError) as e:
        accepted = False
        report.fault(f"{key}: cannot judge the example: {e!r}")
    report.expect(accepted, f"{key}: the worked example is refused")
