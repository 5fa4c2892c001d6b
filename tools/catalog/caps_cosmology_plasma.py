"""Display texts of the 9 procedures on a flat universe and Doppler
redshifts and the 12 on plasma parameters."""

from display import NO_COND_MATH, cap
from notation import (MEDIUM, QUAD, THIN, differential, frac, g, gloss,
                      glossary, integral, labelled, mag, paren, positive,
                      prose, qualified, root, sub, subsup, sup, up)

OMEGA_M = sub("Ω", "m")
OMEGA_L = sub("Ω", "Λ")
H0 = sub("H", "0")
ONE_PLUS_Z = paren("1", "+", "z")
ONE_PLUS_ZP = paren("1", "+", "z′")
E_OF_Z = ("E", paren("z"), "=",
          root(g(OMEGA_M, sup(ONE_PLUS_Z, "3"), "+", "1", "−", OMEGA_M)))
COMOVING = (sub("D", "C"), "=", paren(frac("c", H0)), integral("0", "z"),
            frac(g(differential("z′")), g("E", paren("z′"))))
REDSHIFT_POSITIVE = g("0", "<", "z", "≤", "1100")
REDSHIFT_RANGE = g("0", "≤", "z", "≤", "1100")
HUBBLE_RANGE = g("1", "≤", H0, "≤", "1000")
MATTER_RANGE = g("0.01", "≤", OMEGA_M, "≤", "1")
FLAT_LAW = (OMEGA_L, "=", "1", "−", OMEGA_M, ",", sub("Ω", "r"), "=", "0")
FLAT = g(prose("flat, no radiation:"), MEDIUM, FLAT_LAW)
FLAT_LAMBDA_CDM = g(prose("flat ΛCDM, no radiation:"), MEDIUM, FLAT_LAW)
DOPPLER = (frac("v", "c"), "=",
           frac(g(sup(ONE_PLUS_Z, "2"), "−", "1"),
                g(sup(ONE_PLUS_Z, "2"), "+", "1")))
DOPPLER_RUNS = "v/c = ((1 + z)^{2} - 1)/((1 + z)^{2} + 1)"
E_RUNS = "E(z) = √(Ω_{m}(1 + z)^{3} + 1 - Ω_{m})"
COMOVING_RUNS = "D_{C} = (c/H_{0}) ∫_{0}^{z} dz′/E(z′)"
COSMOLOGY_INPUTS = ("With H0 = {in:H0} km/s/Mpc and a matter density "
                    "parameter of {in:Om}")

# The age of a flat universe, t(z) = AGE_FACTOR asinh(...).
AGE_FACTOR = frac("2", g("3", H0, root(OMEGA_L)))

E_SQUARED = sup("e", "2")
PARTICLE = gloss(["m", "q"], "mass and charge of the particle")
PARTICLE_RUNS = "(m, q: mass and charge of the particle)"
PLASMA_OMEGA = root(frac(g("n", E_SQUARED), g(sub("ε", "0"), "m")))
DEBYE = root(frac(g(sub("ε", "0"), "k", "T"), g("n", E_SQUARED)))
# Constants whose letters other pages use for inputs (k an extinction
# coefficient, e an eccentricity, m_p a planet's mass), named where used.
BOLTZMANN = (["k"], "Boltzmann constant")
CHARGE = (["e"], "elementary charge")
# The masses of the proton and the electron, with upright subscripts: the
# italic e of these pages is the elementary charge.
M_P = labelled("m", "p")
M_E = labelled("m", "e")
MASSES = ([M_P, M_E], "masses of the proton and the electron")
ELECTRON_MASS = ([M_E], "electron mass")
# A species' plasma frequency and what its letters are, as the plasma
# frequency and the inertial-length pages write them.
SPECIES_GLOSS = glossary((["m"], "mass of the particle"), CHARGE)
SPECIES_GLOSS_RUNS = "(m: mass of the particle; e: elementary charge)"
DEBYE_GLOSS = glossary(BOLTZMANN, CHARGE)
DEBYE_GLOSS_RUNS = "(k: Boltzmann constant; e: elementary charge)"
TWO_PI = ("2", "π")

CAPS = {
    "age_at_redshift": cap(
        "Gives the age of a flat universe of matter and a cosmological "
        "constant at a redshift, and its present age.",
        "t(z) = (1/H_{0}) ∫_{z}^{∞} dz′/((1 + z′)E(z′)),  " + E_RUNS,
        g("t", paren("z"), "=", frac("1", H0), integral("z", up("∞")),
          frac(g(differential("z′")), g(ONE_PLUS_ZP, "E", paren("z′"))), ",", QUAD,
          E_OF_Z),
        [REDSHIFT_RANGE,
         qualified(FLAT_LAMBDA_CDM, "(not accurate in the radiation era)")],
        short="The universe was {out:age_Gyr} Gyr old at redshift {in:z}.",
        standard=COSMOLOGY_INPUTS + ", light emitted at redshift {in:z} set "
                 "out when the universe was {out:age_Gyr} Gyr old "
                 "({out:age}); today it is {out:age_now_Gyr} Gyr old."),
    "angular_size_at_redshift": cap(
        "Gives the angle that an object of a given proper size subtends at a "
        "redshift in a flat universe.",
        "θ = D/D_{A},  D_{A} = D_{C}/(1 + z),  " + COMOVING_RUNS + ",  "
        + E_RUNS,
        g("θ", "=", frac("D", sub("D", "A")), ",", QUAD, sub("D", "A"), "=",
          frac(sub("D", "C"), g("1", "+", "z")), ",", QUAD, COMOVING, ",",
          QUAD, E_OF_Z),
        [REDSHIFT_POSITIVE, positive("D"),
         qualified(g("θ", "≪", "1"), "(small angles)"), FLAT_LAMBDA_CDM],
        short="The object spans {out:theta_arcsec} arcsec.",
        standard=COSMOLOGY_INPUTS + ", the angular-diameter distance to "
                 "redshift {in:z} is {out:D_A_Mpc} Mpc: an object {in:D} "
                 "across spans {out:theta_arcsec} arcsec, and one "
                 "arcsecond there covers {out:scale_kpc_per_arcsec} kpc."),
    "comoving_volume": cap(
        "Gives the comoving volume of the whole sky out to a redshift in a "
        "flat universe.",
        "V = (4π/3)D_{C}^{3},  " + COMOVING_RUNS + ",  " + E_RUNS,
        g("V", "=", paren(frac(g("4", "π"), "3")), subsup("D", "C", "3"), ",",
          QUAD, COMOVING, ",", QUAD, E_OF_Z),
        [REDSHIFT_POSITIVE, FLAT_LAMBDA_CDM],
        short="The comoving volume out to redshift {in:z} is {out:V_Gpc3} "
              "cubic gigaparsecs.",
        standard=COSMOLOGY_INPUTS + ", the whole sky out to redshift {in:z} "
                 "holds a comoving volume of {out:V}, which is {out:V_Gpc3} "
                 "cubic gigaparsecs."),
    "cosmological_distances": cap(
        "Gives the comoving, luminosity and angular-diameter distances and "
        "the distance modulus at a redshift in a flat universe.",
        COMOVING_RUNS + ",  " + E_RUNS + ",  D_{L} = (1 + z)D_{C},  "
        "D_{A} = D_{C}/(1 + z)",
        g(COMOVING, ",", QUAD, E_OF_Z, ",", QUAD,
          sub("D", "L"), "=", ONE_PLUS_Z, sub("D", "C"), ",", QUAD,
          sub("D", "A"), "=", frac(sub("D", "C"), g("1", "+", "z"))),
        [REDSHIFT_POSITIVE,
         g("1", "≤", H0, "≤", "1000", THIN, up("km/s/Mpc")),
         MATTER_RANGE, FLAT],
        short="The luminosity distance is {out:D_L_Mpc} Mpc.",
        standard=COSMOLOGY_INPUTS + ", redshift {in:z} lies at a comoving "
                 "distance of {out:D_C_Mpc} Mpc, a luminosity distance of "
                 "{out:D_L_Mpc} Mpc and an angular-diameter distance of "
                 "{out:D_A_Mpc} Mpc; the distance modulus is {out:mu}."),
    "critical_density": cap(
        "Gives the Hubble parameter at a redshift and the critical density "
        "that makes the universe flat.",
        "H(z) = H_{0}√(Ω_{m}(1 + z)^{3} + 1 - Ω_{m}),  ρ_{c} = 3H^{2}/(8πG),  "
        "n_{H} = ρ_{c}/m_{p}  (m_{p}: proton mass)",
        g("H", paren("z"), "=", H0,
          root(g(OMEGA_M, sup(ONE_PLUS_Z, "3"), "+", "1", "−", OMEGA_M)), ",",
          QUAD, sub("ρ", "c"), "=", frac(g("3", sup("H", "2")),
                                          g("8", "π", "G")), ",",
          QUAD, labelled("n", "H"), "=", frac(sub("ρ", "c"), M_P), QUAD,
          glossary(([M_P], "proton mass"))),
        [HUBBLE_RANGE, MATTER_RANGE, REDSHIFT_RANGE, FLAT],
        short="The critical density is {out:rho_c}.",
        standard=COSMOLOGY_INPUTS + ", the Hubble parameter at the chosen "
                 "redshift is {out:H_z} km/s/Mpc and the critical density "
                 "{out:rho_c}, the mass density of protons at a number "
                 "density of {out:n_H}."),
    "lookback_time": cap(
        "Gives how long ago the light that arrives now from a redshift was "
        "emitted, in a flat universe.",
        "t_{L} = (1/H_{0}) ∫_{0}^{z} dz′/((1 + z′)E(z′)),  " + E_RUNS,
        g(sub("t", "L"), "=", frac("1", H0), integral("0", "z"),
          frac(g(differential("z′")), g(ONE_PLUS_ZP, "E", paren("z′"))), ",", QUAD,
          E_OF_Z),
        [REDSHIFT_POSITIVE, FLAT_LAMBDA_CDM],
        short="The lookback time to redshift {in:z} is {out:t_L_Gyr} Gyr.",
        standard=COSMOLOGY_INPUTS + ", the light from redshift {in:z} has "
                 "travelled for {out:t_L_Gyr} Gyr ({out:t_L})."),
    "recession_velocity_from_redshift": cap(
        "Gives the radial velocity that a purely kinematic, relativistic "
        "Doppler shift of a given redshift implies.",
        DOPPLER_RUNS,
        g(DOPPLER),
        [g("−1", "<", "z"), None],
        short="The radial velocity is {out:v}.",
        standard="A Doppler redshift of {in:z} means a radial velocity of "
                 "{out:v}, a fraction {out:beta} of the speed of light; the "
                 "non-relativistic estimate cz would give {out:v_cz}."),
    "redshift_at_lookback_time": cap(
        "Finds the redshift at which the light that arrives now was emitted "
        "a given time ago, in a flat universe.",
        "t_{0} - t = (2/(3H_{0}√Ω_{Λ})) asinh(√(Ω_{Λ}/Ω_{m})(1 + z)^{-3/2}),"
        "  t_{0} = (2/(3H_{0}√Ω_{Λ})) asinh√(Ω_{Λ}/Ω_{m}),  solved for z",
        g(sub("t", "0"), "−", "t", "=", AGE_FACTOR, THIN, up("asinh"),
          paren(root(frac(OMEGA_L, OMEGA_M)),
                sup(ONE_PLUS_Z, g("−", frac("3", "2")))), ",", QUAD,
          sub("t", "0"), "=", AGE_FACTOR, THIN, up("asinh"),
          root(frac(OMEGA_L, OMEGA_M)), ",", QUAD, prose("solved for"),
          MEDIUM, "z"),
        [qualified(g("0", "<", "t", "<", sub("t", "0")), "(the present age)"),
         FLAT_LAMBDA_CDM],
        short="Light emitted {in:t} ago set out at redshift {out:z}.",
        standard=COSMOLOGY_INPUTS + ", the universe is {out:age_now_Gyr} Gyr "
                 "old, and light that has travelled for {in:t} was emitted "
                 "at redshift {out:z}."),
    "redshift_from_wavelengths": cap(
        "Gives the redshift and the radial velocity of a source from the "
        "observed and the rest wavelength of a spectral line.",
        "z = λ_{obs}/λ_{rest} - 1,  " + DOPPLER_RUNS,
        g("z", "=", frac(sub("λ", "obs"), sub("λ", "rest")), "−", "1", ",",
          QUAD, DOPPLER),
        NO_COND_MATH,
        short="The redshift is {out:z}.",
        standard="A line emitted at {in:lam_rest} and observed at "
                 "{in:lam_obs} is shifted by {out:d_lambda}: a redshift of "
                 "{out:z}, which as a Doppler shift means a radial velocity "
                 "of {out:v} ({out:beta} of the speed of light)."),
    "alfven_speed": cap(
        "Gives the speed of Alfven waves along the magnetic field of a fully "
        "ionized hydrogen plasma.",
        "v_{A} = B/√(μ_{0}n(m_{p} + m_{e}))  "
        "(m_{p}, m_{e}: masses of the proton and the electron)",
        g(sub("v", "A"), "=",
          frac("B", root(g(sub("μ", "0"), "n",
                           paren(M_P, "+", M_E)))), QUAD,
          glossary(MASSES)),
        [positive("B", "n"),
         g(prose("mass density"), MEDIUM, "ρ", "=", "n",
           paren(M_P, "+", M_E)),
         g(prose("non-relativistic"), MEDIUM, paren(sub("v", "A"), "≪", "c"))],
        short="The Alfven speed is {out:v_A}.",
        standard="In a field of {in:B} and at a proton density of {in:n}, "
                 "Alfven waves run along the field at {out:v_A}, or "
                 "{out:v_A_km_s} km/s."),
    "debye_length": cap(
        "Gives the distance over which the electrons of a plasma screen out "
        "an electric charge.",
        "λ_{D} = √(ε_{0}kT/(ne^{2}))  " + DEBYE_GLOSS_RUNS,
        g(sub("λ", "D"), "=", DEBYE, QUAD, DEBYE_GLOSS),
        [positive("T", "n"), None],
        short="The Debye length is {out:lambda_D}.",
        standard="At an electron temperature of {in:T} and an electron "
                 "density of {in:n}, a charge is screened within a Debye "
                 "length of {out:lambda_D}, which is {out:lambda_D_nm} nm."),
    "debye_number": cap(
        "Gives the number of electrons in a sphere of one Debye length, the "
        "measure of how collective a plasma is.",
        "N_{D} = (4π/3)nλ_{D}^{3},  λ_{D} = √(ε_{0}kT/(ne^{2}))  "
        + DEBYE_GLOSS_RUNS,
        g(sub("N", "D"), "=", paren(frac(g("4", "π"), "3")), "n",
          subsup("λ", "D", "3"), ",", QUAD, sub("λ", "D"), "=", DEBYE, QUAD,
          DEBYE_GLOSS),
        [positive("T", "n")],
        short="A Debye sphere holds {out:N_D} particles.",
        standard="At an electron temperature of {in:T} and an electron "
                 "density of {in:n}, the Debye length is {out:lambda_D} and "
                 "a sphere of that radius holds {out:N_D} electrons; a "
                 "number far above 1 marks an ideal plasma."),
    "gyrofrequency": cap(
        "Gives the frequency and the period at which an electron or a proton "
        "gyrates about a magnetic field.",
        "ω_{c} = |q|B/m,  f_{c} = ω_{c}/(2π),  T_{c} = 2π/ω_{c}  "
        + PARTICLE_RUNS,
        g(sub("ω", "c"), "=", frac(g(mag("q"), "B"), "m"), ",", QUAD,
          sub("f", "c"), "=", frac(sub("ω", "c"), g(TWO_PI)), ",", QUAD,
          sub("T", "c"), "=", frac(g(TWO_PI), sub("ω", "c")), QUAD,
          paren(PARTICLE)),
        [positive("B"),
         g(prose("non-relativistic particle:"), MEDIUM, "v", "≪", "c", QUAD,
           paren(gloss(["v"], "its speed")))],
        short="The gyrofrequency is {out:f_c}, one turn every {out:T_c}.",
        standard="In a field of {in:B} a {in:particle} gyrates at "
                 "{out:omega_c}, that is {out:f_c}, completing one turn "
                 "every {out:T_c}."),
    "gyroradius": cap(
        "Gives the radius of the circle that a non-relativistic electron or "
        "proton describes about a magnetic field.",
        "r_{L} = mv_{⊥}/(|q|B)  " + PARTICLE_RUNS,
        g(sub("r", "L"), "=", frac(g("m", sub("v", up("⊥"))),
                                   g(mag("q"), "B")), QUAD, paren(PARTICLE)),
        [positive("B", sub("v", up("⊥"))),
         qualified(g(sub("v", up("⊥")), "<", "0.1", THIN, "c"),
                   "(non-relativistic)")],
        short="The gyroradius is {out:r_L}.",
        standard="A {in:particle} moving at {in:v_perp} across a field of "
                 "{in:B} circles it with a Larmor radius of {out:r_L}, which "
                 "is {out:r_L_km} km."),
    "inertial_length": cap(
        "Gives the inertial length, the collisionless skin depth, of the "
        "electrons or the protons of a plasma.",
        "d = c/ω_{p},  ω_{p} = √(ne^{2}/(ε_{0}m))  " + SPECIES_GLOSS_RUNS,
        g("d", "=", frac("c", sub("ω", "p")), ",", QUAD,
          sub("ω", "p"), "=", PLASMA_OMEGA, QUAD, SPECIES_GLOSS),
        [positive("n")],
        short="The inertial length is {out:d}.",
        standard="For {in:particle}s at a density of {in:n}, the inertial "
                 "length, the speed of light over their plasma angular "
                 "frequency, is {out:d}, which is {out:d_km} km."),
    "lower_hybrid_frequency": cap(
        "Gives the lower hybrid resonance frequency of a cold, quasi-neutral "
        "electron-proton plasma in a magnetic field.",
        "1/ω_{lh}^{2} = 1/(ω_{ci}^{2} + ω_{pi}^{2}) + 1/(ω_{ci}ω_{ce}),  "
        "ω_{ci} = eB/m_{p},  ω_{ce} = eB/m_{e},  ω_{pi} = √(ne^{2}/(ε_{0}m_{p}))"
        "  (e: elementary charge; m_{p}, m_{e}: masses of the proton and the "
        "electron)",
        g(frac("1", subsup("ω", "lh", "2")), "=",
          frac("1", g(subsup("ω", "ci", "2"), "+", subsup("ω", "pi", "2"))),
          "+", frac("1", g(sub("ω", "ci"), sub("ω", "ce"))), ",", QUAD,
          sub("ω", "ci"), "=", frac(g("e", "B"), M_P), ",", QUAD,
          sub("ω", "ce"), "=", frac(g("e", "B"), M_E), ",", QUAD,
          sub("ω", "pi"), "=",
          root(frac(g("n", E_SQUARED), g(sub("ε", "0"), M_P))),
          QUAD, glossary(CHARGE, MASSES)),
        [positive("B", "n"),
         g(prose("cold quasi-neutral electron-proton plasma:"), MEDIUM,
           labelled("n", "e"), "=", labelled("n", "p"), "=", "n")],
        short="The lower hybrid frequency is {out:f_lh}.",
        standard="In a field of {in:B}, with electrons and protons each at a "
                 "density of {in:n}, the lower hybrid resonance lies at "
                 "{out:omega_lh}, that is {out:f_lh}."),
    "magnetic_pressure": cap(
        "Gives the pressure and the energy density of a magnetic field.",
        "p_{B} = B^{2}/(2μ_{0})",
        g(sub("p", "B"), "=", frac(sup("B", "2"), g("2", sub("μ", "0")))),
        [positive("B")],
        short="The magnetic pressure is {out:p_B}.",
        standard="A field of {in:B} exerts a magnetic pressure of {out:p_B} "
                 "({out:p_B_nPa} nPa), equal to its energy density of "
                 "{out:energy_density}."),
    "plasma_beta": cap(
        "Gives the ratio of the thermal pressure of one plasma species to "
        "the magnetic pressure.",
        "β = nkT/(B^{2}/(2μ_{0}))  (k: Boltzmann constant)",
        g("β", "=", frac(g("n", "k", "T"),
                         frac(sup("B", "2"), g("2", sub("μ", "0")))), QUAD,
          glossary(BOLTZMANN)),
        [positive("T", "n", "B"), None],
        short="The plasma beta is {out:beta}.",
        standard="A species at {in:T} and a density of {in:n} has a thermal "
                 "pressure of {out:p_thermal}; a field of {in:B} has a "
                 "magnetic pressure of {out:p_magnetic}, so the plasma beta "
                 "is {out:beta}."),
    "plasma_frequency": cap(
        "Gives the frequency at which the electrons or the protons of a cold "
        "plasma oscillate about their equilibrium.",
        "ω_{p} = √(ne^{2}/(ε_{0}m)),  f_{p} = ω_{p}/(2π)  " + SPECIES_GLOSS_RUNS,
        g(sub("ω", "p"), "=", PLASMA_OMEGA, ",", QUAD,
          sub("f", "p"), "=", frac(sub("ω", "p"), g(TWO_PI)), QUAD,
          SPECIES_GLOSS),
        [positive("n"),
         None],
        short="The plasma frequency is {out:f_p}.",
        standard="At a number density of {in:n} the plasma oscillates at an "
                 "angular frequency of {out:omega_p}, that is {out:f_p}."),
    "thermal_speed": cap(
        "Gives the most probable, the rms or the mean speed of electrons or "
        "protons in a Maxwellian plasma.",
        "v_{th} = √(CkT/m),  C = 2 (most probable), 3 (rms), 8/π (mean)  "
        "(C: factor of the chosen speed; k: Boltzmann constant; m: mass of "
        "the particle)",
        g(sub("v", "th"), "=", root(frac(g("C", "k", "T"), "m")), ",", QUAD,
          "C", "=", "2", MEDIUM, prose("(most probable)"), ",",
          "3", MEDIUM, prose("(rms)"), ",",
          frac("8", "π"), MEDIUM, prose("(mean)"), QUAD,
          glossary((["C"], "factor of the chosen speed"), BOLTZMANN,
                   (["m"], "mass of the particle"))),
        [positive("T"), None, None],
        short="The thermal speed is {out:v_th}.",
        standard="The {in:convention} speed of {in:particle}s in a "
                 "Maxwellian plasma at {in:T} is {out:v_th}."),
    "upper_hybrid_frequency": cap(
        "Gives the upper hybrid resonance frequency of the electrons of a "
        "cold magnetized plasma.",
        "ω_{uh} = √(ω_{pe}^{2} + ω_{ce}^{2}),  ω_{pe} = √(ne^{2}/(ε_{0}m_{e})),"
        "  ω_{ce} = eB/m_{e}  (e: elementary charge; m_{e}: electron mass)",
        g(sub("ω", "uh"), "=",
          root(g(subsup("ω", "pe", "2"), "+", subsup("ω", "ce", "2"))), ",",
          QUAD, sub("ω", "pe"), "=",
          root(frac(g("n", E_SQUARED), g(sub("ε", "0"), M_E))), ",",
          QUAD, sub("ω", "ce"), "=", frac(g("e", "B"), M_E), QUAD,
          glossary(CHARGE, ELECTRON_MASS)),
        [positive("B", "n"),
         g(prose("cold plasma, waves perpendicular to"), MEDIUM, "B")],
        short="The upper hybrid frequency is {out:f_uh}.",
        standard="In a field of {in:B} and at an electron density of {in:n}, "
                 "the electron plasma and cyclotron frequencies combine into "
                 "an upper hybrid resonance at {out:omega_uh}, that is "
                 "{out:f_uh}."),
}
