"""Milliseconds from starting a GL program to its first buffer swap, with the preloaded
first_frame shim. Usage: first_frame.py SHIM -- COMMAND...  A benchmark tool only."""

import os
import subprocess
import sys
import tempfile
import time


def main():
    shim = sys.argv[1]
    command = sys.argv[sys.argv.index("--") + 1:]
    with tempfile.NamedTemporaryFile() as out:
        env = dict(os.environ, LD_PRELOAD=shim, FIRST_FRAME_OUT=out.name)
        t0 = time.monotonic_ns()
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        text = open(out.name).read().strip()
    if not text:
        sys.exit(f"no frame from {command[0]}")
    print(f"{(int(text) - t0) / 1e6:.1f}")


main()
