#!/usr/bin/python3
"""Oracle table of the 15 positional procedures, computed once with CPython 3.11.

Each procedure is written here a second time, independently of the C++ code, in plain Python:
floats and ints in the documented order of operations (int literals stay ints, so 2 * pi is an
int times a float), and the calendar and sidereal-time steps in ints and fractions.Fraction
until their one rounding to a float. The refusals come in the documented order, and every
output goes through the same 12-significant-digit rounding.

Inputs are random but valid, in SI units (angles in radians, lengths in metres), plus refused
ones. An optional input left out of a case takes the procedure's default.

Writes astronomy/tests/data/positional_oracle.tsv, one case a line:

    key <TAB> name=value;name=value... <TAB> expected

Values are written with repr: an int input (no '.', 'e' or letters) is an integer input, any
other a number. expected is either name=value;... in the order of the output dict (ints,
True/False and float reprs) or "!" followed by the refusal message.

Run from the repository root: python3 tools/refgen/positional_oracle.py
"""

import math
import os
import random
from fractions import Fraction

from astro_routines import MONTH_LENGTHS, is_gregorian_leap_year, julian_date_exact
from oracle_common import (ARCSEC, ASTRONOMY_DATA, AU, DEG, PI, Refused, case_line, finish,
                           log_uniform, require_positive, write_table)

OUT = os.path.join(ASTRONOMY_DATA, "positional_oracle.tsv")

J11 = 3.8317059702075125


def check_dec_lat(dec, lat):
    if not ((-PI) / 2 <= dec <= PI / 2):
        raise Refused("the declination must lie between -90 and 90 degrees")
    if not ((-PI) / 2 <= lat <= PI / 2):
        raise Refused("the latitude must lie between -90 and 90 degrees")


# ---------------------------------------------------------------------------------------------
# Julian date and calendar date


def julian_date(year, month, day, hour=0, minute=0, second=0.0):
    jd = julian_date_exact(int(year), int(month), int(day), int(hour), int(minute), second)
    return finish([("JD", float(jd)), ("MJD", float(jd - Fraction(4800001, 2)))])


def calendar_date_from_julian_date(jd):
    if not (2299160.5 <= jd <= 5373484.5):
        raise Refused("the Julian date must lie in the Gregorian era (JD 2299160.5 to 5373484.5)")
    x = Fraction(jd) + Fraction(1, 2)
    Z = x.numerator // x.denominator
    F = x - Z
    alpha = (Z * 100 - 186721625) // 3652425
    A = Z + 1 + alpha - alpha // 4
    B = A + 1524
    C = (B * 100 - 12210) // 36525
    D = 1461 * C // 4
    E = (B - D) * 10000 // 306001
    day = B - D - 306001 * E // 10000
    month = E - 1 if E < 14 else E - 13
    year = C - 4716 if month > 2 else C - 4715
    return finish([("year", year), ("month", month), ("day", day), ("hours", float(24 * F))])


# ---------------------------------------------------------------------------------------------
# Sidereal time


def sidereal_time(jd, lon=0.0):
    if not (2299160.5 <= jd <= 5373484.5):
        raise Refused("the Julian date must lie between 2299160.5 and 5373484.5")
    if not (-PI <= lon <= 2 * PI):
        raise Refused("the longitude must lie between -180 and 360 degrees (east positive)")
    J = Fraction(jd)
    T = (J - 2451545) / 36525
    f = J - (J.numerator // J.denominator)
    s = 86400 * f
    c0 = Fraction(24110.54841) - 43200
    c1 = Fraction(8640184.812866)
    c2 = Fraction(0.093104)
    c3 = Fraction(-6.2e-6)
    G = c0 + T * (c1 + T * (c2 + T * c3)) + s
    gmst_h = float(G % 86400) / 3600
    lmst_h = (gmst_h + (lon / DEG) / 15) % 24
    return finish([("gmst_h", gmst_h), ("lmst_h", lmst_h)])


# ---------------------------------------------------------------------------------------------
# Horizon coordinates, separation, position angle


def altaz_from_hadec(H, dec, lat):
    check_dec_lat(dec, lat)
    s = math.sin(lat) * math.sin(dec) + (math.cos(lat) * math.cos(dec)) * math.cos(H)
    c = max(-1.0, min(1.0, s))
    alt = math.asin(c)
    y = (-math.cos(dec)) * math.sin(H)
    x = math.sin(dec) * math.cos(lat) - (math.cos(dec) * math.sin(lat)) * math.cos(H)
    az = math.atan2(y, x) % (2 * PI)
    if abs(abs(alt) - PI / 2) < 1e-9:
        raise Refused("at the zenith or nadir the azimuth is undefined")
    az_deg = az / DEG
    alt_deg = alt / DEG
    if abs(alt_deg) < 1e-10:
        alt_deg = 0.0
    if 360 - 1e-10 <= az_deg:
        az_deg = 0.0
    return finish([("alt_deg", alt_deg), ("az_deg", az_deg)])


def angular_separation(ra1, dec1, ra2, dec2):
    for dec in (dec1, dec2):
        if not ((-PI) / 2 <= dec <= PI / 2):
            raise Refused("declinations must lie between -90 and 90 degrees")
    dra = ra2 - ra1
    a = math.cos(dec2) * math.sin(dra)
    b = math.cos(dec1) * math.sin(dec2) - (math.sin(dec1) * math.cos(dec2)) * math.cos(dra)
    h = math.hypot(a, b)
    d = math.sin(dec1) * math.sin(dec2) + (math.cos(dec1) * math.cos(dec2)) * math.cos(dra)
    sep = math.atan2(h, d)
    return finish([("sep_deg", sep / DEG), ("sep_arcsec", sep / ARCSEC)])


def position_angle(ra1, dec1, ra2, dec2):
    for dec in (dec1, dec2):
        if not ((-PI) / 2 < dec < PI / 2):
            raise Refused("declinations must lie strictly between -90 and 90 degrees "
                          "(no position angle at a pole)")
    dra = ra2 - ra1
    y = math.sin(dra) * math.cos(dec2)
    x = math.cos(dec1) * math.sin(dec2) - (math.sin(dec1) * math.cos(dec2)) * math.cos(dra)
    if math.hypot(x, y) < 1e-12:
        raise Refused("the two positions coincide (or are antipodal): no position angle")
    pa_deg = (math.atan2(y, x) % (2 * PI)) / DEG
    if 360 - 1e-10 <= pa_deg:
        pa_deg = 0.0
    return finish([("pa_deg", pa_deg)])


# ---------------------------------------------------------------------------------------------
# Rising, setting, culmination


NEVER_CROSSES = "the star does not rise and set at this latitude (it is circumpolar or never rises)"


def rise_set_hour_angle(dec, lat):
    check_dec_lat(dec, lat)
    c = (-math.tan(lat)) * math.tan(dec)
    if PI / 2 - 1e-12 <= abs(lat) or not (-1 < c < 1):
        raise Refused(NEVER_CROSSES)
    H0 = math.acos(c)
    v = max(-1.0, min(1.0, math.sin(dec) / math.cos(lat)))
    A = math.acos(v)
    return finish([("H_set_h", (H0 / PI) * 12), ("time_up_sidereal_h", ((2 * H0) / PI) * 12),
                   ("az_rise_deg", A / DEG), ("az_set_deg", 360 - (A / DEG))])


def culmination_altitude(dec, lat):
    check_dec_lat(dec, lat)
    d = dec / DEG
    l = lat / DEG
    upper = 90 - abs(l - d)
    lower = abs(l + d) - 90
    return finish([("alt_upper_deg", upper), ("alt_lower_deg", lower),
                   ("circumpolar", 0 < lower), ("never_rises", upper < 0)])


# ---------------------------------------------------------------------------------------------
# Airmass, optics, sizes, camera


def airmass_extinction(zen, k=None, m=None):
    if not (0 <= zen <= 85 * DEG):
        raise Refused("the zenith angle must lie between 0 and 85 degrees "
                      "(the plane-parallel model fails near the horizon)")
    X = 1 / math.cos(zen)
    out = [("X", X), ("alt_deg", 90 - zen / DEG)]
    if k is not None:
        if k < 0:
            raise Refused("the extinction coefficient must not be negative")
        out.append(("extinction", k * X))
        if m is not None:
            out.append(("m0", m - k * X))
    elif m is not None:
        raise Refused("an extinction-corrected magnitude needs the extinction coefficient k")
    return finish(out)


def telescope_magnification(f_obj, f_eye, D, afov=None):
    require_positive("the focal lengths and the aperture", (f_obj, f_eye, D))
    M = f_obj / f_eye
    out = [("M", M), ("exit_pupil", D / M), ("exit_pupil_mm", (D / M) * 1000.0)]
    if afov is not None:
        if not (0 < afov < PI):
            raise Refused("the apparent field of view must lie between 0 and 180 degrees")
        out.append(("tfov_deg", (afov / M) / DEG))
    return finish(out)


def light_gathering_power(D1, D2):
    require_positive("the two apertures", (D1, D2))
    area_ratio = (D1 / D2) ** 2
    return finish([("area_ratio", area_ratio), ("mag_gain", 2.5 * math.log10(area_ratio))])


def rayleigh_resolution(lam, D):
    require_positive("the wavelength and the aperture", (lam, D))
    s = (J11 * lam) / (PI * D)
    if 0.5 <= s:
        raise Refused("the wavelength must be much smaller than the aperture (J11 lambda / (pi D) < 0.5)")
    theta = math.asin(s)
    return finish([("theta", theta), ("theta_arcsec", theta / ARCSEC)])


def angular_size(D, d):
    require_positive("the size and the distance", (D, d))
    theta = 2 * math.atan(D / (2 * d))
    return finish([("theta", theta), ("theta_arcsec", theta / ARCSEC), ("theta_deg", theta / DEG)])


def linear_size_from_angle(theta, d):
    require_positive("the angle and the distance", (theta, d))
    if PI <= theta:
        raise Refused("the angular size must be smaller than 180 degrees")
    D = (2 * d) * math.tan(theta / 2)
    return finish([("D", D), ("D_km", D / 1000.0), ("D_au", D / AU)])


def camera_pixel_scale(f, p, N=None):
    require_positive("the focal length and the pixel size", (f, p))
    out = [("pixel_scale_arcsec", (2 * math.atan(p / (2 * f))) / ARCSEC)]
    if N is None:
        return finish(out)
    if N < 1:
        raise Refused("the number of pixels must be at least 1")
    fov_deg = (2 * math.atan((N * p) / (2 * f))) / DEG
    out.append(("fov_deg", fov_deg))
    out.append(("fov_arcmin", fov_deg * 60))
    return finish(out)


PROCEDURES = {
    "julian_date": julian_date,
    "calendar_date_from_julian_date": calendar_date_from_julian_date,
    "sidereal_time": sidereal_time,
    "altaz_from_hadec": altaz_from_hadec,
    "angular_separation": angular_separation,
    "position_angle": position_angle,
    "rise_set_hour_angle": rise_set_hour_angle,
    "culmination_altitude": culmination_altitude,
    "airmass_extinction": airmass_extinction,
    "telescope_magnification": telescope_magnification,
    "light_gathering_power": light_gathering_power,
    "rayleigh_resolution": rayleigh_resolution,
    "angular_size": angular_size,
    "linear_size_from_angle": linear_size_from_angle,
    "camera_pixel_scale": camera_pixel_scale,
}


# ---------------------------------------------------------------------------------------------
# Inputs


def angle(rng, lo_deg, hi_deg):
    return rng.uniform(lo_deg, hi_deg) * DEG


def maybe(rng, name, value, inputs):
    if rng.random() < 0.6:
        inputs[name] = value


def random_cases(rng):
    cases = []
    for _ in range(30):
        year = rng.randint(1583, 9999)
        month = rng.randint(1, 12)
        n = 29 if (month == 2 and is_gregorian_leap_year(year)) else MONTH_LENGTHS[month - 1]
        inputs = {"year": year, "month": month, "day": rng.randint(1, n)}
        maybe(rng, "hour", rng.randint(0, 23), inputs)
        maybe(rng, "minute", rng.randint(0, 59), inputs)
        maybe(rng, "second", rng.choice([float(rng.randint(0, 59)), rng.uniform(0, 60)]), inputs)
        cases.append(("julian_date", inputs))
    for _ in range(30):
        jd = rng.choice([rng.uniform(2299160.5, 5373484.5), rng.randint(2299161, 5373484) + rng.randint(0, 3) / 4])
        cases.append(("calendar_date_from_julian_date", {"jd": jd}))
    for _ in range(30):
        inputs = {"jd": rng.uniform(2299160.5, 5373484.5)}
        maybe(rng, "lon", rng.uniform(-PI, 2 * PI), inputs)
        cases.append(("sidereal_time", inputs))
    for _ in range(40):
        cases.append(("altaz_from_hadec", {"H": angle(rng, -400, 400), "dec": angle(rng, -90, 90),
                                           "lat": angle(rng, -90, 90)}))
    for key in ("angular_separation", "position_angle"):
        for _ in range(30):
            ra1 = angle(rng, 0, 360)
            dec1 = angle(rng, -90, 90)
            near = rng.random() < 0.3
            ra2 = ra1 + angle(rng, -1e-3, 1e-3) if near else angle(rng, 0, 360)
            dec2 = dec1 + angle(rng, -1e-3, 1e-3) if near else angle(rng, -90, 90)
            cases.append((key, {"ra1": ra1, "dec1": dec1, "ra2": ra2, "dec2": dec2}))
    for key in ("rise_set_hour_angle", "culmination_altitude"):
        for _ in range(30):
            cases.append((key, {"dec": angle(rng, -90, 90), "lat": angle(rng, -89, 89)}))
    for _ in range(30):
        inputs = {"zen": angle(rng, 0, 85)}
        if rng.random() < 0.7:
            inputs["k"] = rng.uniform(0, 0.6)
            maybe(rng, "m", rng.uniform(-2, 20), inputs)
        cases.append(("airmass_extinction", inputs))
    for _ in range(30):
        inputs = {"f_obj": log_uniform(rng, 0.1, 20), "f_eye": log_uniform(rng, 0.002, 0.1),
                  "D": log_uniform(rng, 0.02, 10)}
        maybe(rng, "afov", angle(rng, 1e-3, 179.9), inputs)
        cases.append(("telescope_magnification", inputs))
    for _ in range(25):
        cases.append(("light_gathering_power", {"D1": log_uniform(rng, 1e-3, 40), "D2": log_uniform(rng, 1e-3, 40)}))
    for _ in range(25):
        D = log_uniform(rng, 1e-3, 1e4)
        lam = D * log_uniform(rng, 1e-9, 0.4)
        cases.append(("rayleigh_resolution", {"lam": lam, "D": D}))
    for _ in range(25):
        cases.append(("angular_size", {"D": log_uniform(rng, 1e-3, 1e22), "d": log_uniform(rng, 1e-3, 1e26)}))
    for _ in range(25):
        theta = rng.choice([log_uniform(rng, 1e-12, 1.0), rng.uniform(0.0, PI)])
        cases.append(("linear_size_from_angle", {"theta": theta, "d": log_uniform(rng, 1e-3, 1e26)}))
    for _ in range(25):
        inputs = {"f": log_uniform(rng, 0.05, 100), "p": log_uniform(rng, 1e-6, 3e-5)}
        maybe(rng, "N", rng.randint(1, 20000), inputs)
        cases.append(("camera_pixel_scale", inputs))
    return cases


# Fixed cases: each refusal, some where two faults meet and the first tested wins, and the edges
# where a rule of the procedures decides the digits (wraps to north, poles, underflow, bounds).
FIXED = [
    ("julian_date", {"year": 1582, "month": 10, "day": 14}),
    ("julian_date", {"year": 1500, "month": 13, "day": 1}),
    ("julian_date", {"year": 1582, "month": 13, "day": 1}),
    ("julian_date", {"year": 10000, "month": 1, "day": 1}),
    ("julian_date", {"year": 2023, "month": 2, "day": 29}),
    ("julian_date", {"year": 2023, "month": 4, "day": 31}),
    ("julian_date", {"year": 2024, "month": 1, "day": 0}),
    ("julian_date", {"year": 2024, "month": 1, "day": 1, "hour": 24}),
    ("julian_date", {"year": 2024, "month": 1, "day": 1, "minute": 60}),
    ("julian_date", {"year": 2024, "month": 1, "day": 1, "second": 60.0}),
    ("julian_date", {"year": 2024, "month": 1, "day": 1, "second": -0.5}),
    ("calendar_date_from_julian_date", {"jd": 1000000.0}),
    ("calendar_date_from_julian_date", {"jd": math.nextafter(2299160.5, 0)}),
    ("calendar_date_from_julian_date", {"jd": math.nextafter(5373484.5, math.inf)}),
    ("sidereal_time", {"jd": 100.0, "lon": 400 * DEG}),
    ("sidereal_time", {"jd": 2451545.0, "lon": -180.0001 * DEG}),
    ("sidereal_time", {"jd": 2451545.0, "lon": 360.0001 * DEG}),
    ("altaz_from_hadec", {"H": 0.0, "dec": 100 * DEG, "lat": 95 * DEG}),
    ("altaz_from_hadec", {"H": 0.0, "dec": 10 * DEG, "lat": -95 * DEG}),
    ("altaz_from_hadec", {"H": 0.0, "dec": 45 * DEG, "lat": 45 * DEG}),
    ("angular_separation", {"ra1": 0.0, "dec1": 95 * DEG, "ra2": 1.0, "dec2": -95 * DEG}),
    ("angular_separation", {"ra1": 0.0, "dec1": 0.0, "ra2": 1.0, "dec2": -90.0001 * DEG}),
    ("position_angle", {"ra1": 0.0, "dec1": 90 * DEG, "ra2": 1.0, "dec2": 0.0}),
    ("position_angle", {"ra1": 10 * DEG, "dec1": 20 * DEG, "ra2": 10 * DEG, "dec2": 20 * DEG}),
    ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": PI, "dec2": 0.0}),
    ("rise_set_hour_angle", {"dec": 80 * DEG, "lat": 50 * DEG}),
    ("rise_set_hour_angle", {"dec": -80 * DEG, "lat": 50 * DEG}),
    ("rise_set_hour_angle", {"dec": 0.0, "lat": 90 * DEG}),
    ("rise_set_hour_angle", {"dec": 100 * DEG, "lat": 95 * DEG}),
    ("culmination_altitude", {"dec": 20 * DEG, "lat": 95 * DEG}),
    ("airmass_extinction", {"zen": 89 * DEG}),
    ("airmass_extinction", {"zen": -1e-9}),
    ("airmass_extinction", {"zen": 95 * DEG, "k": -1.0}),
    ("airmass_extinction", {"zen": 0.5, "k": -0.1, "m": 3.0}),
    ("airmass_extinction", {"zen": 0.5, "m": 3.0}),
    ("telescope_magnification", {"f_obj": 1.2, "f_eye": 0.0, "D": 0.2, "afov": 4.0}),
    ("telescope_magnification", {"f_obj": 1.2, "f_eye": 0.025, "D": 0.2, "afov": PI}),
    ("telescope_magnification", {"f_obj": 1.2, "f_eye": 0.025, "D": 0.2, "afov": 0.0}),
    ("light_gathering_power", {"D1": 0.2, "D2": -0.002}),
    ("rayleigh_resolution", {"lam": 2.0, "D": 1.0}),
    ("rayleigh_resolution", {"lam": -1.0, "D": 1.0}),
    ("angular_size", {"D": 2.0, "d": -1.0}),
    ("angular_size", {"D": math.inf, "d": 1.0}),
    ("linear_size_from_angle", {"theta": 200 * DEG, "d": 1.0}),
    ("linear_size_from_angle", {"theta": 200 * DEG, "d": -1.0}),
    ("linear_size_from_angle", {"theta": PI, "d": 1.0}),
    ("camera_pixel_scale", {"f": 2.0, "p": 3.76e-6, "N": 0}),
    ("camera_pixel_scale", {"f": -1.0, "p": 3.76e-6, "N": 0}),
    ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": -5.2e-14, "dec2": 0.01}),
    ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": -1.7e-15, "dec2": 0.01}),
    ("position_angle", {"ra1": 0.0, "dec1": 0.0, "ra2": 1e-10 * DEG, "dec2": 0.0}),
    ("altaz_from_hadec", {"H": 375 * DEG, "dec": 20 * DEG, "lat": 40 * DEG}),
    ("altaz_from_hadec", {"H": PI, "dec": 80 * DEG, "lat": 45 * DEG}),
    ("angular_separation", {"ra1": 0.0, "dec1": PI / 2, "ra2": 1.0, "dec2": PI / 2}),
    ("rise_set_hour_angle", {"dec": 0.0, "lat": 89.99 * DEG}),
    ("rise_set_hour_angle", {"dec": -90 * DEG, "lat": 0.0}),
    ("rise_set_hour_angle", {"dec": 0.0, "lat": math.nextafter(PI / 2 - 1e-12, 0)}),
    ("rise_set_hour_angle", {"dec": 0.0, "lat": PI / 2 - 1e-12}),
    ("culmination_altitude", {"dec": 40 * DEG, "lat": 50 * DEG}),
    ("culmination_altitude", {"dec": -90 * DEG, "lat": 90 * DEG}),
    ("culmination_altitude", {"dec": 60 * DEG, "lat": 60 * DEG}),
    ("rayleigh_resolution", {"lam": 5e-324, "D": 1e10}),
    ("rayleigh_resolution", {"lam": math.nextafter(0.5 * PI / J11, 0), "D": 1.0}),
    ("linear_size_from_angle", {"theta": math.nextafter(PI, 0), "d": 1.0}),
    ("camera_pixel_scale", {"f": 1.0, "p": 1.0, "N": 10 ** 18}),
    ("sidereal_time", {"jd": 2299160.5, "lon": -PI}),
    ("sidereal_time", {"jd": 5373484.5, "lon": 2 * PI}),
    ("calendar_date_from_julian_date", {"jd": 2299160.5}),
    ("julian_date", {"year": 2000, "month": 2, "day": 29, "hour": 23, "minute": 59, "second": 59.999}),
    ("julian_date", {"year": 1900, "month": 2, "day": 29}),
]


def main():
    rng = random.Random(20240613)
    lines = []
    for key, inputs in random_cases(rng) + FIXED:
        lines.append(case_line(key, PROCEDURES[key], list(inputs.items())))
    write_table(OUT, lines)


if __name__ == "__main__":
    main()
