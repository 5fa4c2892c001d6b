"""Times astropy's calls for the anchor work: the time of one call in microseconds in the least
disturbed of many short batches, as the engine's anchors are timed,
printed as "<work> <us>" lines in the order of the engine's anchors. A benchmark tool only."""

import sys
import time

import numpy as np
from astropy import units as u
from astropy.cosmology import FlatLambdaCDM


def lowest_call_us(f, batches):
    calls = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(calls):
            f()
        if time.perf_counter() - t0 > 0.002 or calls >= 1 << 20:
            break
        calls *= 2
    lowest = None
    for _ in range(batches):
        t0 = time.perf_counter()
        for _ in range(calls):
            f()
        per_call = (time.perf_counter() - t0) / calls * 1e6
        lowest = per_call if lowest is None else min(lowest, per_call)
    return lowest


def main():
    batches = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    cosmo = FlatLambdaCDM(H0=70, Om0=0.3, Tcmb0=0)
    m, d = 0.141, 7.68 * u.pc

    def absolute_magnitude():
        return m - 5 * np.log10((d / (10 * u.pc)).decompose().value)

    works = [
        ("cosmological_distances", lambda: cosmo.comoving_distance(3)),
        ("age_at_redshift", lambda: cosmo.age(3)),
        ("lookback_time", lambda: cosmo.lookback_time(1)),
        ("absolute_magnitude", absolute_magnitude),
    ]
    for name, f in works:
        print(f"{name} {lowest_call_us(f, batches):.3f}", flush=True)


main()
