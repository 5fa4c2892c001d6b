"""Display texts of the 16 procedures on stars, magnitudes, fluxes and
distances."""

from display import cap
from notation import (MEDIUM, QUAD, THIN, frac, g, gloss, glossary,
                      labelled, mag, paren, positive, prose, qualified, root,
                      sub, sup, unit, up)

LOG10 = sub(up("log"), "10")
# The zero point of the bolometric magnitudes, with what it is.
L0 = sub("L", "0")
ZERO_POINT = (L0, "=", "3.0128", "×", sup("10", "28"), THIN, up("W"), QUAD,
              glossary(([L0], "zero-point luminosity")))
ZERO_POINT_RUNS = "L_{0} = 3.0128×10^{28} W  (L_{0}: zero-point luminosity)"
BOLTZMANN = (["k"], "Boltzmann constant")
# The hydrogen atom's ionization stages, upright as labels: I neutral, II
# ionized.
G_I = labelled("g", "I")
G_II = labelled("g", "II")
M_E = labelled("m", "e")


FLUXES = [sub("F", "1"), sub("F", "2")]
MAGNITUDES = [sub("m", "1"), sub("m", "2")]
MAGNITUDE_SPREAD = g(mag(sub("m", "1"), "−", sub("m", "2")), "≤", "100")

CAPS = {
    "absolute_magnitude": cap(
        "Finds the absolute magnitude of a star, the magnitude it would have "
        "at 10 parsecs, from its apparent magnitude, its distance and the "
        "interstellar extinction.",
        "M = m - 5log_{10}(d/(10 pc)) - A",
        g("M", "=", "m", "−", "5", LOG10,
          frac("d", g(unit("10", "pc"))), "−", "A"),
        [positive("d"), g("A", "≥", "0")],
        short="The absolute magnitude is {out:M}, from an apparent magnitude "
              "of {in:m} at a distance of {in:d}.",
        standard="A star of apparent magnitude {in:m} at a distance of "
                 "{in:d} ({out:d_pc} pc), dimmed by an extinction of {in:A} "
                 "mag, has a distance modulus of {out:mu} and an "
                 "absolute magnitude of {out:M}: the magnitude it would show "
                 "from 10 parsecs away.",
        example="m = 12, d = 1000 pc"),
    "apparent_bolometric_magnitude": cap(
        "Gives the bolometric flux of a star at the observer and its "
        "apparent and absolute bolometric magnitudes from its luminosity and "
        "distance.",
        "F = L/(4πd^{2}),  m_{bol} = -2.5log_{10}(F/F_{0}),  "
        "F_{0} = L_{0}/(4π(10 pc)^{2}),  M_{bol} = -2.5log_{10}(L/L_{0}),  "
        + ZERO_POINT_RUNS,
        g("F", "=", frac("L", g("4", "π", sup("d", "2"))), ",", QUAD,
          sub("m", "bol"), "=", "−2.5", LOG10,
          paren(frac("F", sub("F", "0"))), ",", QUAD,
          sub("F", "0"), "=",
          frac(L0, g("4", "π", sup(paren(unit("10", "pc")), "2"))), ",",
          QUAD, sub("M", "bol"), "=", "−2.5", LOG10, paren(frac("L", L0)),
          ",", QUAD, ZERO_POINT),
        [positive("L"), positive("d"), None],
        example="L = 3.0128e28 W, d = 100 pc"),
    "bolometric_magnitude_from_luminosity": cap(
        "Converts a luminosity into an absolute bolometric magnitude on the "
        "zero point L0 = 3.0128e28 W.",
        "M_{bol} = -2.5log_{10}(L/L_{0}),  " + ZERO_POINT_RUNS,
        g(sub("M", "bol"), "=", "−2.5", LOG10, paren(frac("L", L0)),
          ",", QUAD, ZERO_POINT),
        [positive("L")],
        short="The absolute bolometric magnitude is {out:M_bol} for a "
              "luminosity of {in:L}.",
        standard="A luminosity of {in:L}, which is {out:L_Lsun} Lsun, "
                 "corresponds to an absolute bolometric "
                 "magnitude of {out:M_bol} on the scale whose zero point is "
                 "3.0128e28 W.",
        example="L = 3.0128e28 W"),
    "combined_magnitude": cap(
        "Adds the fluxes of two stars that are seen as one and gives their "
        "combined magnitude.",
        "m = -2.5log_{10}(10^{-0.4 m1} + 10^{-0.4 m2})",
        g("m", "=", "−2.5", LOG10,
          paren(sup("10", g("−0.4", sub("m", "1"))), "+",
                sup("10", g("−0.4", sub("m", "2"))))),
        [MAGNITUDE_SPREAD],
        short="The combined magnitude of stars of magnitude {in:m1} and "
              "{in:m2} is {out:m}.",
        standard="Seen together, stars of magnitude {in:m1} and {in:m2} "
                 "shine as one object of magnitude {out:m}, {out:brightening} "
                 "mag brighter than the brighter star alone: fluxes "
                 "add, magnitudes do not.",
        example="m1 = 5, m2 = 5"),
    "distance_from_distance_modulus": cap(
        "Finds the distance of a star from its distance modulus, the "
        "difference of its apparent and absolute magnitudes corrected for "
        "extinction.",
        "d = 10^{(m - M - A)/5 + 1} pc",
        g("d", "=", sup("10", g(frac(g("m", "−", "M", "−", "A"), "5"),
                                "+", "1")), THIN, up("pc")),
        [g("A", "≥", "0"), g("−10", "<", "m", "−", "M", "−", "A", "<", "60")],
        short="The distance is {out:d} ({out:d_pc} pc) for an apparent "
              "magnitude of {in:m} and an absolute magnitude of {in:M}.",
        standard="An apparent magnitude of {in:m} and an absolute magnitude "
                 "of {in:M}, with an extinction of {in:A} mag, make a "
                 "distance modulus of {out:mu}: the star is {out:d_pc} "
                 "pc ({out:d_ly} ly, {out:d}) away.",
        example="m = 10, M = 0"),
    "distance_from_flux": cap(
        "Finds the distance of a source of known luminosity from the flux "
        "measured at the observer, by the inverse-square law.",
        "F = L/(4πd^{2}),  d = √(L/(4πF))",
        g("F", "=", frac("L", g("4", "π", sup("d", "2"))), ",", QUAD,
          "d", "=", root(frac("L", g("4", "π", "F")))),
        [positive("L", "F"), None],
        short="The distance is {out:d} ({out:d_pc} pc) for a luminosity "
              "of {in:L} and a flux of {in:F}.",
        standard="A source of luminosity {in:L} spreads its light over a "
                 "sphere; a measured flux of {in:F} places it at {out:d}, "
                 "which is {out:d_pc} pc or {out:d_ly} ly.",
        example="L = 12.566370614359172 W, F = 1 W/m^2"),
    "distance_unit_conversion": cap(
        "Expresses one distance in metres, kilometres, astronomical units, "
        "light-years and parsecs.",
        "1 au = 149597870700 m,  1 pc = (648000/π) au,  1 ly = c × 365.25 d",
        g(unit("1", "au"), "=", unit("149597870700", "m"), ",", QUAD,
          unit("1", "pc"), "=", frac("648000", "π"), THIN, up("au"), ",",
          QUAD, unit("1", "ly"), "=", "c", "×", unit("365.25", "d")),
        [positive("d")],
        short="A distance of {in:d} is {out:d_pc} pc.",
        standard="A distance of {in:d} is {out:d_km} km, {out:d_au} au, "
                 "{out:d_ly} ly or {out:d_pc} pc.",
        example="d = 1 pc"),
    "effective_temperature": cap(
        "Finds the effective temperature of a star: the temperature of a "
        "blackbody of the same radius and luminosity.",
        "T = (L/(4πR^{2}σ))^{1/4}",
        g("T", "=", root(frac("L", g("4", "π", sup("R", "2"), "σ")), "4")),
        [positive("L"), positive("R"), None],
        short="The effective temperature is {out:T} for a luminosity of "
              "{in:L} and a radius of {in:R}.",
        standard="A star that radiates {in:L} from a sphere of radius {in:R} "
                 "has the surface flux of a blackbody at {out:T}, its "
                 "effective temperature (Stefan-Boltzmann law).",
        example="L = 71.25602647365321 W, R = 1 m"),
    "flux_ratio_from_magnitudes": cap(
        "Converts the magnitude difference of two objects into the ratio of "
        "their fluxes on Pogson's scale.",
        "F_{1}/F_{2} = 10^{-0.4(m1 - m2)}  (F_{1}, F_{2}: fluxes of the two "
        "objects)",
        g(frac(sub("F", "1"), sub("F", "2")), "=",
          sup("10", g("−0.4", paren(sub("m", "1"), "−", sub("m", "2")))),
          QUAD, paren(gloss(FLUXES, "fluxes of the two objects"))),
        [MAGNITUDE_SPREAD],
        short="The flux ratio F1/F2 is {out:ratio} for magnitudes {in:m1} "
              "and {in:m2}.",
        standard="Magnitudes of {in:m1} and {in:m2} differ by {out:dm}; on "
                 "Pogson's scale, where 5 magnitudes make a factor of 100, "
                 "the first object delivers {out:ratio} times the flux of "
                 "the second.",
        example="m1 = 1, m2 = 6"),
    "free_fall_time": cap(
        "Gives the time that a uniform, pressureless cloud of a given "
        "density takes to collapse under its own gravity.",
        "t_{ff} = √(3π/(32Gρ))",
        g(sub("t", "ff"), "=", root(frac(g("3", "π"), g("32", "G", "ρ")))),
        [positive("ρ"), None],
        short="The free-fall time is {out:t_ff} for a density of {in:rho}.",
        standard="A uniform, pressureless cloud of mean density {in:rho} "
                 "collapses under its own gravity in {out:t_ff}, which is "
                 "{out:t_ff_yr} yr.",
        example="rho = 4412811999.3713665 kg/m^3"),
    "luminosity_from_bolometric_magnitude": cap(
        "Converts an absolute bolometric magnitude into a luminosity in "
        "watts and in solar luminosities.",
        "L = L_{0} × 10^(-0.4 M_{bol}),  " + ZERO_POINT_RUNS,
        g("L", "=", L0, "×", sup("10", g("−0.4", sub("M", "bol"))),
          ",", QUAD, ZERO_POINT),
        [g("−30", "<", sub("M", "bol"), "<", "40")],
        short="The luminosity is {out:L} for an absolute bolometric "
              "magnitude of {in:M_bol}.",
        standard="An absolute bolometric magnitude of {in:M_bol} corresponds "
                 "to a luminosity of {out:L}, or {out:L_Lsun} Lsun.",
        example="M_bol = 0"),
    "magnitude_difference_from_flux_ratio": cap(
        "Converts the flux ratio of two objects into their magnitude "
        "difference.",
        "m_{1} - m_{2} = -2.5log_{10}(F_{1}/F_{2})  (m_{1}, m_{2}: magnitudes "
        "and F_{1}, F_{2}: fluxes of the two objects, whose ratio is given)",
        g(sub("m", "1"), "−", sub("m", "2"), "=", "−2.5", LOG10,
          paren(frac(sub("F", "1"), sub("F", "2"))), QUAD,
          paren(gloss(MAGNITUDES, "magnitudes and"), MEDIUM,
                gloss(FLUXES, "fluxes of the two objects, whose ratio is "
                              "given"))),
        [g(frac(sub("F", "1"), sub("F", "2")), ">", "0")],
        short="The magnitude difference m1 - m2 is {out:dm} for a flux "
              "ratio of {in:ratio}.",
        standard="A flux ratio F1/F2 of {in:ratio} puts the first object "
                 "{out:dm} mag from the second; a negative difference "
                 "means that the first is the brighter.",
        example="ratio = 100"),
    "parallax_distance": cap(
        "Finds the distance of a star from its annual parallax: a parallax "
        "of one arcsecond is a distance of one parsec.",
        "d_{pc} = 1/p_{arcsec}",
        g(sub("d", "pc"), "=", frac("1", sub("p", "arcsec"))),
        [qualified(positive("p"), "(small-angle definition of the parsec)")],
        short="The distance is {out:d_pc} pc for a parallax of {in:p}.",
        standard="A parallax of {in:p}, that is {out:p_arcsec} arcsec, puts "
                 "the star at {out:d_pc} pc ({out:d_ly} ly, {out:d}).",
        example="p = 1 arcsec"),
    "saha_hydrogen_ionization": cap(
        "Gives the ionized fraction of pure hydrogen in thermal equilibrium "
        "at a temperature and a density, by the Saha equation.",
        "x^{2}/(1 - x) = (1/n)(2πm_{e}kT/h^{2})^{3/2} exp(-χ/kT)  "
        "(m_{e}: electron mass; k: Boltzmann constant; h: Planck constant; "
        "χ: ionization energy of hydrogen)",
        g(frac(sup("x", "2"), g("1", "−", "x")), "=", frac("1", "n"),
          sup(paren(frac(g("2", "π", M_E, "k", "T"), sup("h", "2"))),
              frac("3", "2")),
          THIN, up("exp"), paren(frac(g("−", "χ"), g("k", "T"))), QUAD,
          glossary(([M_E], "electron mass"), BOLTZMANN,
                   (["h"], "Planck constant"),
                   (["χ"], "ionization energy of hydrogen"))),
        [g(unit("1000", "K"), "≤", "T", "≤", sup("10", "6"), THIN, up("K")),
         g(prose("pure hydrogen"), ",", MEDIUM, labelled("n", "e"), "=",
           labelled("n", "II")),
         g(G_I, "=", "2", ",", G_II, "=", "1", ",",
           "χ", "=", unit("13.598", "eV"), QUAD,
           paren(gloss([G_I, G_II], "statistical weights of the neutral "
                                    "and the ionized atom;"), MEDIUM,
                 prose("their factor"), MEDIUM,
                 "2", G_II, up("/"), G_I, "=", "1",
                 MEDIUM, prose("drops out of the formula")))],
        short="The ionized fraction of hydrogen is {out:x} at {in:T} and a "
              "density of {in:n}.",
        standard="At a temperature of {in:T} and a hydrogen density of "
                 "{in:n}, a fraction {out:x} of the hydrogen is "
                 "ionized and {out:neutral} stays neutral, which gives an "
                 "electron density of {out:n_e}.",
        example="T = 10000 K, n = 6.769876143152214e20 m^-3"),
    "stellar_luminosity": cap(
        "Gives the luminosity of a star from its radius and effective "
        "temperature, by the Stefan-Boltzmann law.",
        "L = 4πR^{2}σT^{4},  σ = 2π^{5}k^{4}/(15h^{3}c^{2})  "
        "(k: Boltzmann constant)",
        g("L", "=", "4", "π", sup("R", "2"), "σ", sup("T", "4"), ",", QUAD,
          "σ", "=", frac(g("2", sup("π", "5"), sup("k", "4")),
                         g("15", sup("h", "3"), sup("c", "2"))), QUAD,
          glossary(BOLTZMANN)),
        [positive("R"), positive("T")],
        short="The luminosity is {out:L} for a radius of {in:R} and a "
              "temperature of {in:T}.",
        standard="A blackbody sphere of radius {in:R} at an effective "
                 "temperature of {in:T} radiates {out:L}, which is "
                 "{out:L_Lsun} Lsun.",
        example="R = 1 m, T = 100 K"),
    "stellar_radius": cap(
        "Finds the radius of a star from its luminosity and effective "
        "temperature.",
        "R = √(L/(4πσ))/T^{2}",
        g("R", "=", frac(root(frac("L", g("4", "π", "σ"))), sup("T", "2"))),
        [positive("L"), positive("T"), None],
        short="The stellar radius is {out:R} for a luminosity of {in:L} and "
              "a temperature of {in:T}.",
        standard="To radiate {in:L} as a blackbody at an effective "
                 "temperature of {in:T}, a star must have a radius of "
                 "{out:R}, which is {out:R_Rsun} Rsun.",
        example="L = 71.25602647365321 W, T = 100 K"),
}
