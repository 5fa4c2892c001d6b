#!/usr/bin/python3
"""Expected outputs of the orbital procedures' documented worked examples.

The inputs are the examples' stated values converted to SI the way the unit reader converts
them (the value times the unit's factor, a prefix folded into the factor first), and the
outputs are those of the independent procedures in orbital_oracle.py, at 12 significant digits.
The values printed here are the ones written into astronomy/tests/orbital_test.cpp.

Run from the repository root: python3 tools/refgen/orbital_examples.py
"""

from orbital_oracle import (
    apsis_speeds, atmospheric_scale_height, binary_star_masses, einstein_radius, escape_delta_v,
    hohmann_transfer, kepler_position_at_time, orbit_from_state, plane_change_delta_v,
    planet_equilibrium_temperature, radial_velocity_semi_amplitude, schwarzschild_radius,
    time_of_flight, transit_depth, transit_duration)
from oracle_common import AU, DEG, JULIAN_YEAR, MEARTH, MJUP, MSUN, PARSEC, RJUP, RSUN

KM = 1000.0
KPC = 1000.0 * PARSEC
DAY = 86400.0

EXAMPLES = [
    ("Orbit from state: M = 1.4982e10 kg, r = 1 m, v = 1.2 m/s",
     orbit_from_state, (1.4982e10, 1.0, 1.2)),
    ("Kepler's equation: M = 1.4982e10 kg, a = 1 m, e = 0.5, t = 3.14159265358979 s",
     kepler_position_at_time, (1.4982e10, 1.0, 0.5, 3.14159265358979)),
    ("Time of flight: M = 1.4982e10 kg, a = 1 m, e = 0.5, nu1 = 0 deg, nu2 = 180 deg",
     time_of_flight, (1.4982e10, 1.0, 0.5, 0 * DEG, 180 * DEG)),
    ("Apsis speeds: rp = 1 m, ra = 3 m, M = 1.4982e10 kg", apsis_speeds, (1.0, 3.0, 1.4982e10)),
    ("Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 5.972e24 kg",
     hohmann_transfer, (6678 * KM, 42164 * KM, 5.972e24)),
    ("Hohmann transfer: r1 = 42164 km, r2 = 6678 km, M = 1 Mearth",
     hohmann_transfer, (42164 * KM, 6678 * KM, 1 * MEARTH)),
    ("Escape delta-v: M = 5.972e24 kg, r = 6678 km", escape_delta_v, (5.972e24, 6678 * KM)),
    ("Plane change: v1 = 3 km/s, v2 = 4 km/s, di = 90 deg", plane_change_delta_v, (3 * KM, 4 * KM, 90 * DEG)),
    ("Radial velocity semi-amplitude: M_star = 1 Msun, m_p = 1 Mjup, P = 11.86 yr",
     radial_velocity_semi_amplitude, (1 * MSUN, 1 * MJUP, 11.86 * JULIAN_YEAR)),
    ("Radial velocity semi-amplitude: M_star = 1.1 Msun, m_p = 0.47 Mjup, P = 4.23 d, i = 86.7 deg",
     radial_velocity_semi_amplitude, (1.1 * MSUN, 0.47 * MJUP, 4.23 * DAY, 0.0, 86.7 * DEG)),
    ("Transit depth: Rp = 1 Rjup, Rs = 1 Rsun", transit_depth, (1 * RJUP, 1 * RSUN)),
    ("Transit duration: P = 6.283185307179586 s, a = 2 m, Rs = 0.9 m, Rp = 0.1 m, i = 90 deg",
     transit_duration, (6.283185307179586, 2.0, 0.9, 0.1, 90 * DEG)),
    ("Equilibrium temperature: T_star = 1000 K, R_star = 2 m, a = 4 m",
     planet_equilibrium_temperature, (1000.0, 2.0, 4.0)),
    ("Schwarzschild radius: M = 1 Msun", schwarzschild_radius, (1 * MSUN,)),
    ("Einstein radius: M = 0.5 Msun, D_l = 4 kpc, D_s = 8 kpc", einstein_radius, (0.5 * MSUN, 4 * KPC, 8 * KPC)),
    ("Binary star masses: P = 1 yr, a1 = 0.25 au, a2 = 0.75 au",
     binary_star_masses, (1 * JULIAN_YEAR, 0.25 * AU, 0.75 * AU)),
    ("Scale height: T = 288 K, mu = 28.97 g/mol, g = 9.81 m/s^2",
     atmospheric_scale_height, (288.0, 28.97 * 0.001, 9.81)),
]


def main():
    for question, fn, args in EXAMPLES:
        print(question)
        print("   ", ", ".join(f"{{\"{k}\", {v!r}}}" for k, v in fn(*args)))


if __name__ == "__main__":
    main()
