#!/usr/bin/env bash
# Reads questions in words with this tree's release build of the engine and model and prints what
# each reads as (tools/ask/main.cpp). Builds the libraries first when they are out of date, and says
# so on standard error: the first build takes minutes, and nothing else would show why it waits.
# Usage: tools/ask.sh [--json] ["question" ...]   (without questions: one a line on standard input)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
cmake --preset release >/dev/null
if ! ninja -C build/release -n astronomy zu_engine | grep -q '^ninja: no work to do\.$'; then
  if [ -e build/release/zu-engine/libzu_engine.a ]; then
    echo "ask: building what changed in the engine and the model (build/release)" >&2
  else
    echo "ask: building the engine and the model in build/release first: 4 to 7 minutes on two cores," \
      "this once; later runs rebuild only what changed" >&2
  fi
  log=$(mktemp "${TMPDIR:-/tmp}/vorlan-ask-build.XXXXXX")
  if ! cmake --build --preset release --target astronomy zu_engine >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
tool=build/release/ask-tool
source tools/bench/old_tree.sh
if [ ! -x "$tool" ] || [ -n "$(find build/release/astronomy/libastronomy.a build/release/zu-engine/libzu_engine.a tools/ask/main.cpp -newer "$tool")" ]; then
  g++ -std=c++20 -O1 -o "$tool" tools/ask/main.cpp -Izu-engine/src -Izu-engine/include -Iastronomy/include \
    build/release/astronomy/libastronomy.a build/release/zu-engine/libzu_engine.a "${engine_libs[@]}"
fi
exec "$top/$tool" "$@"
