#!/usr/bin/env bash
# Installs what is missing, checks that this user can write the build tree, builds everything
# (release) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh --build --for "$0" "$@"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
