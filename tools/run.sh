#!/usr/bin/env bash
# Installs what is missing, checks that this user can write the build tree, builds the program
# (release) and runs it with the given arguments.
# The set-up and the build report on standard error, so standard output is the program's own. A
# build that has nothing to do says nothing: the build's lines are shown only when it builds
# something or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh --build --for "$0" "$@" >&2
# Once configured, the build tree configures itself again when the project's CMake files change;
# the presets it does not watch, so a newer CMakePresets.json configures it here, quietly unless
# that fails.
if [ ! -f build/release/build.ninja ] || [ CMakePresets.json -nt build/release/CMakeCache.txt ]; then
  if ! configure_log=$(cmake --preset release 2>&1); then printf '%s\n' "$configure_log" >&2; exit 1; fi
fi
cmake --build --preset release --target vorlan 2>&1 |
  { grep --line-buffered -v -E -e '^\[0/[0-9]+\] Re-checking globbed directories\.\.\.$' \
      -e '^ninja: no work to do\.$' || true; } >&2
exec build/release/desktop/vorlan "$@"
