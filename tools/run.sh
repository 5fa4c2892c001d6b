#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlan
exec build/release/desktop/vorlan "$@"
