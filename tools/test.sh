#!/usr/bin/env bash
# Installs what is missing, builds everything (release) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
