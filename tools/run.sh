#!/usr/bin/env bash
# Installs what is missing, checks that this user can write the build tree, builds the program
# (release) and runs it with the given arguments.
# The set-up and build report on standard error, so standard output is the program's own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh --build --for "$0" "$@" >&2
cmake --preset release >&2
cmake --build --preset release --target vorlan >&2
exec build/release/desktop/vorlan "$@"
