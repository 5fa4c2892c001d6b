"""Display texts of the 15 procedures on coordinates, time, calendars,
rising and setting, the atmosphere and telescopes."""

from display import NO_COND_MATH, cap
from notation import (DELTA, MEDIUM, QUAD, THIN, brackets, degrees, fn, frac,
                      g, gloss, glossary, listed, mag, paren, positive, prose,
                      qualified, root, sub, sup, unit, up)


D_ALPHA = (DELTA, "α")
DEC_1, DEC_2 = sub("δ", "1"), sub("δ", "2")
DECLINATION_RANGE = g(mag("δ"), "≤", degrees("90"))
# Both declinations of a pair of positions.
PAIR_DECLINATIONS = (mag(DEC_1), ",", mag(DEC_2))
RA_DIFFERENCE = (D_ALPHA + ("=", sub("α", "2"), "−", sub("α", "1")))
RA_DIFFERENCE_RUNS = "Δα = α_{2} - α_{1}"
LATITUDE_RANGE = g(mag("φ"), "≤", degrees("90"))
JD_RANGE = g("2299160.5", "≤", up("JD"), "≤", "5373484.5")

CAPS = {
    "airmass_extinction": cap(
        "Gives the airmass along the line of sight at a zenith angle in a "
        "plane-parallel atmosphere and, with an extinction coefficient, the "
        "magnitude of a star above the atmosphere.",
        "X = 1/cos z,  m_{0} = m - kX",
        g("X", "=", frac("1", g(fn("cos", "z"))), ",", QUAD,
          sub("m", "0"), "=", "m", "−", "k", "X"),
        [g("0", "≤", "z", "≤", degrees("85")), None, g("k", "≥", "0")],
        short="The airmass is {out:X} at a zenith angle of {in:zen}.",
        standard="At a zenith angle of {in:zen} (an altitude of "
                 "{out:alt_deg}°) the line of sight has an airmass of "
                 "{out:X}; with an extinction of {in:k} mag per airmass the "
                 "star loses {out:extinction} mag, so its "
                 "observed magnitude {in:m} corresponds to {out:m0} outside "
                 "the atmosphere.",
        example="zen = 60 deg"),
    "altaz_from_hadec": cap(
        "Turns an hour angle and a declination, seen from a given latitude, "
        "into the geometric altitude and azimuth.",
        "sin a = sin φ sin δ + cos φ cos δ cos H,  "
        "tan A = -cos δ sin H/(sin δ cos φ - cos δ sin φ cos H)",
        g(fn("sin", "a"), "=", fn("sin", "φ"), THIN, fn("sin", "δ"), "+",
          fn("cos", "φ"), THIN, fn("cos", "δ"), THIN, fn("cos", "H"), ",",
          QUAD, fn("tan", "A"), "=",
          frac(g("−", fn("cos", "δ"), THIN, fn("sin", "H")),
               g(fn("sin", "δ"), THIN, fn("cos", "φ"), "−", fn("cos", "δ"),
                 THIN, fn("sin", "φ"), THIN, fn("cos", "H")))),
        [DECLINATION_RANGE, LATITUDE_RANGE,
         qualified(g(mag("a"), "<", degrees("90")),
                   "(not at the zenith or nadir)"), None],
        short="At hour angle {in:H} and declination {in:dec} the altitude is "
              "{out:alt_deg}° and the azimuth {out:az_deg}°.",
        standard="Seen from latitude {in:lat}, an object at hour angle "
                 "{in:H} and declination {in:dec} stands {out:alt_deg}° "
                 "above the horizon at an azimuth of {out:az_deg}°, counted "
                 "from north through east (the geometric position, without "
                 "refraction).",
        example="H = 6 h, dec = 30 deg, lat = 45 deg"),
    "angular_separation": cap(
        "Gives the angle on the sky between two positions given by right "
        "ascension and declination.",
        "tan θ = √((cos δ_{2} sin Δα)^{2} + (cos δ_{1} sin δ_{2} - sin δ_{1} "
        "cos δ_{2} cos Δα)^{2})/(sin δ_{1} sin δ_{2} + cos δ_{1} cos δ_{2} "
        "cos Δα),  " + RA_DIFFERENCE_RUNS,
        g(fn("tan", "θ"), "=",
          frac(root(g(sup(paren(fn("cos", DEC_2), THIN, fn("sin", *D_ALPHA)),
                          "2"), "+",
                      sup(paren(fn("cos", DEC_1), THIN, fn("sin", DEC_2), "−",
                                fn("sin", DEC_1), THIN, fn("cos", DEC_2),
                                THIN, fn("cos", *D_ALPHA)), "2"))),
               g(fn("sin", DEC_1), THIN, fn("sin", DEC_2), "+",
                 fn("cos", DEC_1), THIN, fn("cos", DEC_2), THIN,
                 fn("cos", *D_ALPHA))), ",", QUAD, RA_DIFFERENCE),
        [g(PAIR_DECLINATIONS, "≤", degrees("90"))],
        short="The two positions are {out:sep_deg}° apart.",
        standard="The positions ({in:ra1}, {in:dec1}) and ({in:ra2}, "
                 "{in:dec2}) are {out:sep_deg}°, or {out:sep_arcsec} "
                 "arcsec, apart on the sky (Vincenty's formula, accurate "
                 "at every separation).",
        example="ra1 = 0 h, dec1 = 0 deg, ra2 = 6 h, dec2 = 0 deg"),
    "angular_size": cap(
        "Gives the angle that an object of known diameter subtends at a "
        "given distance.",
        "θ = 2 atan(D/(2d)),  θ ≈ D/d for D ≪ d",
        g("θ", "=", "2", THIN, up("atan"), paren(frac("D", g("2", "d"))), ",",
          QUAD, "θ", "≈", frac("D", "d"), MEDIUM, prose("for"), MEDIUM,
          "D", "≪", "d"),
        [positive("D"),
         qualified(positive("d"), "(distance to the object's centre plane)")],
        short="An object of diameter {in:D} at a distance of {in:d} spans "
              "{out:theta_arcsec} arcsec.",
        standard="An object of diameter {in:D} seen from a distance of "
                 "{in:d} subtends {out:theta}, which is {out:theta_deg}° or "
                 "{out:theta_arcsec} arcsec, by the exact "
                 "relation tan(θ/2) = D/(2d).",
        example="D = 2 m, d = 1 m"),
    "calendar_date_from_julian_date": cap(
        "Turns a Julian date into the date of the Gregorian calendar and the "
        "time of day.",
        "Z = [JD + 0.5],  α = [(Z - 1867216.25)/36524.25],  "
        "A = Z + 1 + α - [α/4],  B = A + 1524,  C = [(B - 122.1)/365.25],  "
        "D = [365.25C],  E = [(B - D)/30.6001],  day = B - D - [30.6001E]  "
        "([x]: integer part)",
        g("Z", "=", brackets(up("JD"), "+", "0.5"), ",", QUAD,
          "α", "=", brackets(frac(g("Z", "−", "1867216.25"), "36524.25")), ",",
          QUAD, "A", "=", "Z", "+", "1", "+", "α", "−",
          brackets(frac("α", "4")), ",", QUAD,
          "B", "=", "A", "+", "1524", ",", QUAD,
          "C", "=", brackets(frac(g("B", "−", "122.1"), "365.25")), ",", QUAD,
          "D", "=", brackets("365.25", "C"), ",", QUAD,
          "E", "=", brackets(frac(g("B", "−", "D"), "30.6001")), ",", QUAD,
          up("day"), "=", "B", "−", "D", "−", brackets("30.6001", "E"), QUAD,
          prose("([x]: integer part)")),
        [qualified(JD_RANGE, "(Gregorian era up to the year 9999)")],
        short="Julian date {in:jd} is day {out:day} of month {out:month} of "
              "{out:year}, {out:hours} h after midnight.",
        standard="Julian date {in:jd} falls on {out:year}-{out:month}-"
                 "{out:day} of the Gregorian calendar, {out:hours} h after "
                 "midnight (Meeus' inverse algorithm, in exact "
                 "arithmetic).",
        example="jd = 2451545"),
    "camera_pixel_scale": cap(
        "Gives the angle on the sky that one pixel of a camera covers at the "
        "focus of a telescope and the field of view of the whole detector.",
        "θ_{pix} = 2 atan(p/(2f)),  θ_{FOV} = 2 atan(Np/(2f))",
        g(sub("θ", "pix"), "=", "2", THIN, up("atan"),
          paren(frac("p", g("2", "f"))), ",", QUAD,
          sub("θ", "FOV"), "=", "2", THIN, up("atan"),
          paren(frac(g("N", "p"), g("2", "f")))),
        [positive("f", "p"), g("N", "≥", "1"), None],
        short="With a focal length of {in:f}, a pixel of {in:p} covers "
              "{out:pixel_scale_arcsec} arcsec.",
        standard="At a focal length of {in:f} a pixel of {in:p} covers "
                 "{out:pixel_scale_arcsec} arcsec, and the whole detector "
                 "(N pixels across, N = {in:N}) sees a field of {out:fov_deg}° "
                 "({out:fov_arcmin} arcmin).",
        example="f = 0.5 m, p = 1 m, N = 1"),
    "culmination_altitude": cap(
        "Gives the altitude of a star as it crosses the meridian above and "
        "below the pole, and whether it is circumpolar or never rises.",
        "a_{upper} = 90° - |φ - δ|,  a_{lower} = |φ + δ| - 90°",
        g(sub("a", "upper"), "=", degrees("90"), "−", mag("φ", "−", "δ"), ",",
          QUAD, sub("a", "lower"), "=", mag("φ", "+", "δ"), "−",
          degrees("90")),
        [g(mag("δ"), ",", mag("φ"), "≤", degrees("90")), None],
        short="The star culminates {out:alt_upper_deg}° above the "
              "horizon.",
        standard="Seen from latitude {in:lat}, a star of declination {in:dec} "
                 "culminates {out:alt_upper_deg}° above the horizon and "
                 "passes under the pole {out:alt_lower_deg}° above the "
                 "horizon. "
                 "Circumpolar: {out:circumpolar}; never rises: "
                 "{out:never_rises}.",
        example="dec = 20 deg, lat = 50 deg"),
    "julian_date": cap(
        "Gives the Julian date and the modified Julian date of a date and "
        "time of the Gregorian calendar.",
        "JD = [365.25(y + 4716)] + [30.6001(m + 1)] + day + B - 1524.5 + "
        "(3600 hour + 60 minute + second)/86400,  "
        "B = 2 - A + [A/4],  A = [y/100]  (y, m: year and month, January "
        "and February counted as months 13 and 14 of the year before; [x]: "
        "integer part)",
        g(up("JD"), "=", brackets("365.25", paren("y", "+", "4716")), "+",
          brackets("30.6001", paren("m", "+", "1")), "+", up("day"), "+", "B",
          "−", "1524.5", "+",
          frac(g("3600", THIN, up("hour"), "+", "60", THIN, up("minute"), "+",
                 up("second")), "86400"),
          ",", QUAD, "B", "=", "2", "−", "A", "+",
          brackets(frac("A", "4")), ",", QUAD,
          "A", "=", brackets(frac("y", "100")), QUAD,
          prose("(y, m: year and month, January and February counted as "
                "months 13 and 14 of the year before; [x]: integer part)")),
        NO_COND_MATH,
        short="{in:year}-{in:month}-{in:day} is Julian date {out:JD}.",
        standard="The date {in:year}-{in:month}-{in:day}, at the time of day "
                 "given, is Julian date {out:JD} and modified Julian date "
                 "{out:MJD} (JD - 2400000.5); Julian days begin at noon.",
        example="year = 2000, month = 1, day = 1, hour = 12"),
    "light_gathering_power": cap(
        "Compares the light that two circular apertures collect and gives "
        "the gain in limiting magnitude.",
        "ratio = (D_{1}/D_{2})^{2},  Δm = 2.5log_{10}(ratio)",
        g(up("ratio"), "=", sup(paren(frac(sub("D", "1"), sub("D", "2"))), "2"),
          ",", QUAD, DELTA, "m", "=", "2.5", sub(up("log"), "10"),
          paren(up("ratio"))),
        [positive(sub("D", "1"), sub("D", "2")), None],
        short="An aperture of {in:D1} gathers {out:area_ratio} times the "
              "light of one of {in:D2}.",
        standard="An aperture of {in:D1} collects {out:area_ratio} times as "
                 "much light as one of {in:D2}, and so reaches stars "
                 "{out:mag_gain} mag fainter.",
        example="D1 = 0.2 m, D2 = 0.002 m"),
    "linear_size_from_angle": cap(
        "Gives the diameter of an object from the angle that it subtends and "
        "its distance.",
        "D = 2d tan(θ/2),  D ≈ θd for small angles",
        g("D", "=", "2", "d", THIN, up("tan"), paren(frac("θ", "2")), ",",
          QUAD, "D", "≈", "θ", "d", MEDIUM, prose("for small angles")),
        [g("0", "<", "θ", "<", degrees("180")), positive("d")],
        short="The diameter is {out:D} for an angle of {in:theta} at a "
              "distance of {in:d}.",
        standard="An object that subtends {in:theta} at a distance of {in:d} "
                 "has a diameter of {out:D}, which is {out:D_km} km or "
                 "{out:D_au} au.",
        example="theta = 90 deg, d = 1 m"),
    "position_angle": cap(
        "Gives the position angle of a second sky position seen from a "
        "first, counted from north through east.",
        "tan PA = sin Δα cos δ_{2}/(cos δ_{1} sin δ_{2} - sin δ_{1} "
        "cos δ_{2} cos Δα),  " + RA_DIFFERENCE_RUNS,
        g(fn("tan", up("PA")), "=",
          frac(g(fn("sin", *D_ALPHA), THIN, fn("cos", DEC_2)),
               g(fn("cos", DEC_1), THIN, fn("sin", DEC_2), "−",
                 fn("sin", DEC_1), THIN, fn("cos", DEC_2), THIN,
                 fn("cos", *D_ALPHA))), ",", QUAD, RA_DIFFERENCE),
        [g(PAIR_DECLINATIONS, "<", degrees("90")), None],
        short="The position angle is {out:pa_deg}°.",
        standard="Seen from ({in:ra1}, {in:dec1}), the position ({in:ra2}, "
                 "{in:dec2}) lies at a position angle of {out:pa_deg}°, "
                 "counted from north through east.",
        example="ra1 = 0 h, dec1 = 0 deg, ra2 = 0 h, dec2 = 0.1 rad"),
    "rayleigh_resolution": cap(
        "Gives the diffraction-limited angular resolution of a circular "
        "aperture by the Rayleigh criterion.",
        "sin θ = j_{1,1}λ/(πD),  j_{1,1} = 3.8317059702  "
        "(j_{1,1}: first positive zero of the Bessel function J₁)",
        g(fn("sin", "θ"), "=",
          frac(g(sub("j", g(listed("1", "1"))), "λ"), g("π", "D")), ",", QUAD,
          sub("j", g(listed("1", "1"))), "=", "3.8317059702", QUAD,
          glossary(([sub("j", g(listed("1", "1")))],
                    "first positive zero of the Bessel function J₁"))),
        [g("λ", "≪", "D"), None],
        short="At a wavelength of {in:lam} an aperture of {in:D} resolves "
              "{out:theta_arcsec} arcsec.",
        standard="At a wavelength of {in:lam}, a circular aperture of {in:D} "
                 "separates two point sources {out:theta} apart, or "
                 "{out:theta_arcsec} arcsec: the first dark ring of one "
                 "falls on the centre of the other.",
        example="lam = 0.204973 m, D = 1 m"),
    "rise_set_hour_angle": cap(
        "Gives the hour angle and the azimuths at which a star rises and "
        "sets at a given latitude, and how long it stays above the horizon.",
        "cos H_{0} = -tan φ tan δ,  cos A_{rise} = sin δ/cos φ",
        g(fn("cos", sub("H", "0")), "=", "−", fn("tan", "φ"), THIN,
          fn("tan", "δ"), ",", QUAD, fn("cos", sub("A", "rise")), "=",
          frac(g(fn("sin", "δ")), g(fn("cos", "φ")))),
        [g(prose("the star rises and sets:"), MEDIUM,
           mag(fn("tan", "φ"), THIN, fn("tan", "δ")), "<", "1"), None],
        short="The star sets at an hour angle of {out:H_set_h} h.",
        standard="At latitude {in:lat} a star of declination {in:dec} rises "
                 "at an azimuth of {out:az_rise_deg}° and sets at "
                 "{out:az_set_deg}°, at an hour angle of {out:H_set_h} h; it "
                 "stays up for {out:time_up_sidereal_h} h of sidereal time.",
        example="dec = 0 deg, lat = 45 deg"),
    "sidereal_time": cap(
        "Gives the Greenwich and the local mean sidereal time for a Julian "
        "date in UT1 and an east longitude.",
        "GMST = (24110.54841 + 8640184.812866T + 0.093104T^{2} - "
        "6.2×10^{-6}T^{3}) s + t_{UT1},  T = (JD - 2451545)/36525,  "
        "LMST = GMST + (λ/15°) h  (t_{UT1}: time of day in UT1; sidereal "
        "times taken modulo 24 h)",
        g(up("GMST"), "=",
          paren("24110.54841", "+", "8640184.812866", THIN, "T", "+",
                "0.093104", THIN, sup("T", "2"), "−", "6.2", "×",
                sup("10", "−6"), THIN, sup("T", "3")),
          THIN, up("s"), "+", sub("t", "UT1"), ",", QUAD,
          "T", "=", frac(g(up("JD"), "−", "2451545"), "36525"), ",", QUAD,
          up("LMST"), "=", up("GMST"), "+",
          paren(frac("λ", g(degrees("15")))), THIN, up("h"), QUAD,
          paren(gloss([sub("t", "UT1")], "time of day in UT1;"), MEDIUM,
                prose("sidereal times taken modulo 24 h"))),
        [JD_RANGE, None, None],
        short="At Julian date {in:jd} the Greenwich mean sidereal time is "
              "{out:gmst_h} h and the local one {out:lmst_h} h.",
        standard="At Julian date {in:jd} (UT1) the Greenwich mean sidereal "
                 "time is {out:gmst_h} h, and at an east longitude of "
                 "{in:lon} the local mean sidereal time is {out:lmst_h} h.",
        example="jd = 2451545"),
    "telescope_magnification": cap(
        "Gives the magnification of a telescope with a given eyepiece, the "
        "exit pupil and, from the eyepiece's apparent field, the true field "
        "of view.",
        "M = f_{obj}/f_{eye},  d_{exit} = D/M,  θ_{true} = θ_{app}/M",
        g("M", "=", frac(sub("f", "obj"), sub("f", "eye")), ",", QUAD,
          sub("d", "exit"), "=", frac("D", "M"), ",", QUAD,
          sub("θ", "true"), "=", frac(sub("θ", "app"), "M")),
        NO_COND_MATH,
        short="The magnification is {out:M}, with an exit pupil of "
              "{out:exit_pupil_mm} mm.",
        standard="An objective of focal length {in:f_obj} with an eyepiece "
                 "of {in:f_eye} magnifies {out:M} times; the aperture of "
                 "{in:D} gives an exit pupil of {out:exit_pupil_mm} mm, and "
                 "the eyepiece's apparent field of {in:afov} shows "
                 "{out:tfov_deg}° of sky.",
        example="f_obj = 1.2 m, f_eye = 0.025 m, D = 0.2 m, afov = 52 deg"),
}
