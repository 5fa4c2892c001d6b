"""Display texts of the 15 procedures on orbits, manoeuvres, exoplanets,
gravitation, binaries and lensing."""

from display import cap
from notation import (DELTA, MEDIUM, QUAD, THIN, bar, degrees, fn, frac, g,
                      gloss, glossary, mag, paren, positive, prose, qualified,
                      root, sub, subsup, sup, up)

MU_IS_GM = ("μ", "=", "G", "M")
ECCENTRICITY_RANGE = g("0", "≤", "e", "<", "0.99")
STAR = up("*")
# The mean anomaly, in a letter that no input names: M is the central mass.
MEAN_ANOMALY = ["i", "ℳ"]


CAPS = {
    "apsis_speeds": cap(
        "Gives the speeds at periapsis and apoapsis of an elliptical orbit "
        "from its two apsis distances and the central mass, with the orbit's "
        "size, shape and period.",
        "v_{p} = √(2μr_{a}/(r_{p}(r_{p} + r_{a}))),  v_{a} = v_{p}r_{p}/r_{a},"
        "  μ = GM",
        g(sub("v", "p"), "=",
          root(frac(g("2", "μ", sub("r", "a")),
                    g(sub("r", "p"), paren(sub("r", "p"), "+", sub("r", "a"))))),
          ",", QUAD, sub("v", "a"), "=",
          frac(g(sub("v", "p"), sub("r", "p")), sub("r", "a")), ",", QUAD,
          MU_IS_GM),
        [g("0", "<", sub("r", "p"), "<", sub("r", "a")), positive("M"), None],
        short="The speed is {out:vp} at periapsis and {out:va} at apoapsis.",
        standard="An orbit from {in:rp} to {in:ra} about a mass of {in:M} has "
                 "a semi-major axis of {out:a}, an eccentricity of {out:e} "
                 "and a period of {out:P}; the body moves at {out:vp} at "
                 "periapsis and slows to {out:va} at apoapsis."),
    "atmospheric_scale_height": cap(
        "Gives the height over which the pressure of an isothermal "
        "atmosphere falls by a factor e.",
        "H = RT/(μg)  (R: molar gas constant)",
        g("H", "=", frac(g("R", "T"), g(bar("μ"), "g")), QUAD,
          glossary((["R"], "molar gas constant"))),
        [positive("T", "μ", "g"), None],
        short="The scale height is {out:H}.",
        standard="An isothermal atmosphere at {in:T} with a mean molar mass "
                 "of {in:mu} under a gravity of {in:g} has a scale height of "
                 "{out:H} ({out:H_km} km): its pressure falls by a factor e "
                 "over that height."),
    "binary_star_masses": cap(
        "Gives the masses of the two stars of a visual binary from the "
        "period and the semi-major axes of their orbits about the centre of "
        "mass.",
        "M_{1} + M_{2} = 4π^{2}(a_{1} + a_{2})^{3}/(GP^{2}),  "
        "M_{1}a_{1} = M_{2}a_{2}",
        g(sub("M", "1"), "+", sub("M", "2"), "=",
          frac(g("4", sup("π", "2"), sup(paren(sub("a", "1"), "+", sub("a", "2")),
                                         "3")),
               g("G", sup("P", "2"))), ",", QUAD,
          sub("M", "1"), sub("a", "1"), "=", sub("M", "2"), sub("a", "2")),
        [positive("P", sub("a", "1"), sub("a", "2")), None],
        short="The total mass is {out:M_total_Msun} Msun.",
        standard="Stars that orbit their centre of mass in {in:P} at "
                 "{in:a1} and {in:a2} ({out:a_au} au apart in all) have a "
                 "total mass of {out:M_total_Msun} Msun: {out:M1_Msun} Msun "
                 "for star 1 and {out:M2_Msun} Msun for star 2, the "
                 "star on the smaller orbit being the heavier."),
    "einstein_radius": cap(
        "Gives the angular and the linear Einstein radius of a point-mass "
        "gravitational lens.",
        "θ_{E} = √((4GM/c^{2})(D_{s} - D_{l})/(D_{l}D_{s})),  "
        "R_{E} = θ_{E}D_{l}",
        g(sub("θ", "E"), "=",
          root(g(frac(g("4", "G", "M"), sup("c", "2")),
                 frac(g(sub("D", "s"), "−", sub("D", "l")),
                      g(sub("D", "l"), sub("D", "s"))))), ",", QUAD,
          sub("R", "E"), "=", sub("θ", "E"), sub("D", "l")),
        [g(sub("D", "s"), ">", sub("D", "l"), ">", "0"), None,
         g(prose("non-cosmological distances"), MEDIUM,
           paren(sub("D", "ls"), "=", sub("D", "s"), "−", sub("D", "l")))],
        short="The Einstein radius is {out:theta_E_arcsec} arcsec.",
        standard="A lens of mass {in:M} at {in:D_l} in front of a source at "
                 "{in:D_s} forms an Einstein ring of radius {out:theta_E} "
                 "({out:theta_E_arcsec} arcsec), which spans {out:R_E} "
                 "({out:R_E_au} au) in the lens plane."),
    "escape_delta_v": cap(
        "Gives the single burn that takes a spacecraft from a circular orbit "
        "onto an escape hyperbola with a chosen excess speed.",
        "Δv = √(v_{∞}^{2} + 2μ/r) - √(μ/r),  μ = GM",
        g(DELTA, "v", "=", root(g(subsup("v", "∞", "2"), "+",
                                  frac(g("2", "μ"), "r"))), "−",
          root(frac("μ", "r")), ",", QUAD, MU_IS_GM),
        [positive("M", "r"), g(sub("v", "∞"), "≥", "0"), None],
        short="The departure burn is {out:dv}.",
        standard="From a circular orbit of radius {in:r} about a mass of "
                 "{in:M}, where the orbital speed is {out:v_circ}, a single "
                 "burn of {out:dv} raises the speed to {out:v_depart}, enough "
                 "to escape with the requested excess speed."),
    "hohmann_transfer": cap(
        "Gives the two burns and the flight time of a Hohmann transfer "
        "between two coplanar circular orbits.",
        "Δv_{1} = |v_{p} - √(μ/r_{1})|,  Δv_{2} = |√(μ/r_{2}) - v_{a}|,  "
        "v_{p} = √(2μr_{2}/(r_{1}(r_{1} + r_{2}))),  "
        "v_{a} = √(2μr_{1}/(r_{2}(r_{1} + r_{2}))),  t = π√(a^{3}/μ),  "
        "a = (r_{1} + r_{2})/2,  μ = GM",
        g(DELTA, sub("v", "1"), "=",
          mag(sub("v", "p"), "−", root(frac("μ", sub("r", "1")))), ",", QUAD,
          DELTA, sub("v", "2"), "=",
          mag(root(frac("μ", sub("r", "2"))), "−", sub("v", "a")), ",", QUAD,
          sub("v", "p"), "=",
          root(frac(g("2", "μ", sub("r", "2")),
                    g(sub("r", "1"), paren(sub("r", "1"), "+", sub("r", "2"))))),
          ",", QUAD, sub("v", "a"), "=",
          root(frac(g("2", "μ", sub("r", "1")),
                    g(sub("r", "2"), paren(sub("r", "1"), "+", sub("r", "2"))))),
          ",", QUAD, "t", "=", "π", root(frac(sup("a", "3"), "μ")), ",", QUAD,
          "a", "=", frac(g(sub("r", "1"), "+", sub("r", "2")), "2"), ",", QUAD,
          MU_IS_GM),
        [positive(sub("r", "1"), sub("r", "2"), "M"),
         g(sub("r", "1"), "≠", sub("r", "2")), None],
        short="The transfer takes {out:dv} of delta-v in all.",
        standard="Going from a circular orbit of radius {in:r1} to one of "
                 "{in:r2} about a mass of {in:M} takes a first burn of "
                 "{out:dv1} and a second of {out:dv2}, {out:dv} in all, "
                 "along a transfer ellipse of semi-major axis "
                 "{out:a_transfer} flown in {out:t_transfer} ({out:t_days} "
                 "d)."),
    "kepler_position_at_time": cap(
        "Finds where a body is on an elliptical orbit a given time after "
        "periapsis, by solving Kepler's equation.",
        "ℳ = E - e sin E = 2πt/P,  P = 2π√(a^{3}/(GM)),  "
        "tan(ν/2) = √((1 + e)/(1 - e)) tan(E/2),  r = a(1 - e cos E)",
        g(MEAN_ANOMALY, "=", "E", "−", "e", THIN, fn("sin", "E"), "=",
          frac(g("2", "π", "t"), "P"), ",", QUAD,
          "P", "=", "2", "π", root(frac(sup("a", "3"), g("G", "M"))), ",", QUAD,
          up("tan"), paren(frac("ν", "2")), "=",
          root(frac(g("1", "+", "e"), g("1", "−", "e"))), THIN, up("tan"),
          paren(frac("E", "2")), ",", QUAD,
          "r", "=", "a", paren("1", "−", "e", THIN, fn("cos", "E"))),
        [ECCENTRICITY_RANGE,
         qualified(g("t", "≥", "0"), "(reduced modulo the period)"), None],
        short="The true anomaly is {out:nu}°, at a distance of "
              "{out:r}.",
        standard="After {in:t} on an orbit of semi-major axis {in:a} and "
                 "eccentricity {in:e} about a mass of {in:M} (period "
                 "{out:P}), the mean anomaly is {out:mean_anomaly}°, the "
                 "eccentric anomaly {out:E}° and the true anomaly "
                 "{out:nu}°; the body is {out:r} from the centre and "
                 "moves at {out:v}."),
    "orbit_from_state": cap(
        "Gives the elements of a bound two-body orbit from the distance, the "
        "speed and the flight-path angle at one point.",
        "a = r/(2 - rv^{2}/μ),  e^{2} = (s cos^{2}γ - 1)^{2} + "
        "(s cos γ sin γ)^{2},  s = rv^{2}/μ,  μ = GM",
        g("a", "=", frac("r", g("2", "−", frac(g("r", sup("v", "2")), "μ"))),
          ",", QUAD, sup("e", "2"), "=",
          sup(paren("s", THIN, sup(up("cos"), "2"), THIN, "γ", "−", "1"), "2"),
          "+", sup(paren("s", THIN, fn("cos", "γ"), THIN, fn("sin", "γ")), "2"),
          ",", QUAD, "s", "=", frac(g("r", sup("v", "2")), "μ"), ",", QUAD,
          MU_IS_GM),
        [qualified(g(sup("v", "2"), "<", frac(g("2", "G", "M"), "r")),
                   "(bound orbit)"),
         g(mag("γ"), "<", degrees("90")), None],
        short="The semi-major axis is {out:a} and the eccentricity {out:e}.",
        standard="A body {in:r} from a mass of {in:M}, moving at {in:v}, is "
                 "on an orbit of semi-major axis {out:a} and eccentricity "
                 "{out:e}, from {out:rp} at periapsis to {out:ra} at "
                 "apoapsis, with a period of {out:P} and a specific energy "
                 "of {out:energy}."),
    "plane_change_delta_v": cap(
        "Gives the delta-v of one burn that changes both the speed and the "
        "direction of a spacecraft's velocity.",
        "Δv^{2} = v_{1}^{2} + v_{2}^{2} - 2v_{1}v_{2} cos Δi = "
        "(v1 - v2)^{2} + 4v1v2 sin^{2}(Δi/2)",
        g(sup(g(DELTA, "v"), "2"), "=", subsup("v", "1", "2"), "+",
          subsup("v", "2", "2"), "−", "2", sub("v", "1"), sub("v", "2"), THIN,
          fn("cos", DELTA, "i"), "=",
          sup(paren(sub("v", "1"), "−", sub("v", "2")), "2"), "+", "4",
          sub("v", "1"), sub("v", "2"), THIN, sup(up("sin"), "2"),
          paren(frac(g(DELTA, "i"), "2"))),
        [positive(sub("v", "1"), sub("v", "2")),
         g("0", "≤", DELTA, "i", "≤", degrees("180")), None],
        short="The burn needs {out:dv}.",
        standard="Turning a velocity of {in:v1} into one of {in:v2} at an "
                 "angle of {in:di} takes a single burn of {out:dv} (the law "
                 "of cosines)."),
    "planet_equilibrium_temperature": cap(
        "Gives the equilibrium temperature of a planet heated by its star, "
        "with the absorbed heat spread over the whole planet.",
        "T_{eq} = T_{*}√(R_{*}/(2a))(1 - A)^{1/4},  S = σT_{*}^{4}(R_{*}/a)^{2}",
        g(sub("T", "eq"), "=", sub("T", STAR), root(frac(sub("R", STAR),
                                                         g("2", "a"))),
          sup(paren("1", "−", "A"), frac("1", "4")), ",", QUAD,
          "S", "=", "σ", subsup("T", STAR, "4"),
          sup(paren(frac(sub("R", STAR), "a")), "2")),
        [g("0", "≤", "A", "<", "1"), g("a", ">", sub("R", STAR)), None],
        short="The equilibrium temperature is {out:T_eq}.",
        standard="A planet at {in:a} from a star of radius {in:R_star} and "
                 "temperature {in:T_star} receives a flux of {out:S}; "
                 "absorbing it with the given albedo and spreading the heat "
                 "over its whole surface, it settles at {out:T_eq}."),
    "radial_velocity_semi_amplitude": cap(
        "Gives the semi-amplitude of the reflex radial velocity that an "
        "orbiting planet induces in its star.",
        "K = (2πG/P)^{1/3} m_{p} sin i/((M_{*} + m_{p})^{2/3}√(1 - e^{2}))",
        g("K", "=", sup(paren(frac(g("2", "π", "G"), "P")), frac("1", "3")),
          frac(g(sub("m", "p"), THIN, fn("sin", "i")),
               g(sup(paren(sub("M", STAR), "+", sub("m", "p")), frac("2", "3")),
                 root(g("1", "−", sup("e", "2")))))),
        [ECCENTRICITY_RANGE, g("0", "<", "i", "≤", degrees("180")), None],
        short="The radial-velocity semi-amplitude is {out:K}.",
        standard="A planet of {in:m_p} on a {in:P} orbit about a star of "
                 "{in:M_star} ({out:a_au} au apart) makes the star's radial "
                 "velocity swing by {out:K} either way."),
    "schwarzschild_radius": cap(
        "Gives the radius of the event horizon of a non-rotating, uncharged "
        "mass.",
        "r_{s} = 2GM/c^{2}",
        g(sub("r", "s"), "=", frac(g("2", "G", "M"), sup("c", "2"))),
        [positive("M"), None],
        short="The Schwarzschild radius is {out:rs}.",
        standard="A mass of {in:M} ({out:M_Msun} Msun) becomes a "
                 "black hole when it is compressed within its Schwarzschild "
                 "radius of {out:rs}, which is {out:rs_km} km."),
    "time_of_flight": cap(
        "Gives the time that a body takes to move between two true "
        "anomalies of an elliptical orbit.",
        "Δt = (ℳ(ν_{2}) - ℳ(ν_{1}))/n,  ℳ(ν) = E - e sin E,  "
        "tan(E/2) = √((1 - e)/(1 + e)) tan(ν/2),  n = √(GM/a^{3})",
        g(DELTA, "t", "=", frac(g(MEAN_ANOMALY, paren(sub("ν", "2")), "−",
                                  MEAN_ANOMALY, paren(sub("ν", "1"))), "n"),
          ",", QUAD,
          MEAN_ANOMALY, paren("ν"), "=", "E", "−", "e", THIN, fn("sin", "E"),
          ",", QUAD, up("tan"), paren(frac("E", "2")), "=",
          root(frac(g("1", "−", "e"), g("1", "+", "e"))), THIN, up("tan"),
          paren(frac("ν", "2")), ",", QUAD,
          "n", "=", root(frac(g("G", "M"), sup("a", "3")))),
        [ECCENTRICITY_RANGE,
         g(sub("ν", "1"), "≠", sub("ν", "2"), ";",
           prose("motion in the forward (prograde) direction"))],
        short="The time of flight is {out:dt}.",
        standard="On an orbit of semi-major axis {in:a} and eccentricity "
                 "{in:e} about a mass of {in:M} (period {out:P}), moving "
                 "forward from a true anomaly of {in:nu1} to {in:nu2} takes "
                 "{out:dt}, which is {out:dt_days} d."),
    "transit_depth": cap(
        "Gives the fraction of the starlight that a planet blocks as it "
        "crosses the disk of its star.",
        "δ = A_{overlap}/(πR_{s}^{2}),  δ = (R_{p}/R_{s})^{2} for a full "
        "transit  (A_{overlap}: the area of the stellar disk that the "
        "planet covers)",
        g("δ", "=", frac(sub("A", "overlap"), g("π", subsup("R", "s", "2"))),
          ",", QUAD, "δ", "=",
          sup(paren(frac(sub("R", "p"), sub("R", "s"))), "2"), QUAD,
          prose("for a full transit"), QUAD,
          paren(gloss([sub("A", "overlap")],
                      "the area of the stellar disk that the planet "
                      "covers"))),
        [g(sub("R", "p"), "<", sub("R", "s")),
         g("0", "≤", "b", "<", "1", "+", frac(sub("R", "p"), sub("R", "s"))),
         None],
        short="The transit depth is {out:depth} ({out:depth_ppm} ppm).",
        standard="A planet of radius {in:Rp} crossing a star of radius "
                 "{in:Rs} (a radius ratio of {out:k}) blocks a fraction "
                 "{out:depth} of the light, {out:depth_ppm} parts per "
                 "million. Grazing the limb: {out:grazing}."),
    "transit_duration": cap(
        "Gives how long a planet on a circular orbit takes to cross its "
        "star, in all and with its disk wholly inside the stellar disk.",
        "T_{14} = (P/π) asin(√((R_{s} + R_{p})^{2} - (bR_{s})^{2})/(a sin i)),"
        "  T_{23} the same with R_{s} - R_{p},  b = a cos i/R_{s}",
        g(sub("T", "14"), "=", paren(frac("P", "π")), THIN, up("asin"),
          paren(frac(root(g(sup(paren(sub("R", "s"), "+", sub("R", "p")), "2"),
                            "−", sup(paren("b", sub("R", "s")), "2"))),
                     g("a", THIN, fn("sin", "i")))), ",", QUAD,
          sub("T", "23"), MEDIUM, prose("the same with"), MEDIUM, sub("R", "s"),
          "−", sub("R", "p"), ",", QUAD,
          "b", "=", frac(g("a", THIN, fn("cos", "i")), sub("R", "s"))),
        [None, g(sub("R", "p"), "<", sub("R", "s")),
         g("a", ">", sub("R", "s"), "+", sub("R", "p")),
         g("0", "<", "i", "≤", degrees("90")),
         qualified(g("b", "<", "1", "+", frac(sub("R", "p"), sub("R", "s"))),
                   "(the planet transits)")],
        short="The transit lasts {out:T14} ({out:T14_h} h).",
        standard="A planet of radius {in:Rp} on a circular orbit of radius "
                 "{in:a} and period {in:P}, crossing a star of radius {in:Rs} "
                 "at an inclination of {in:i} (impact parameter {out:b}), "
                 "takes {out:T14} from first to last contact ({out:T14_h} "
                 "h), {out:T23} of it wholly inside the stellar disk."),
}
