#!/usr/bin/env bash
# Reads questions in words with this tree's release build of the engine and model and prints what
# each reads as (tools/ask/main.cpp). Builds the libraries first when they are out of date.
# Usage: tools/ask.sh [--json] ["question" ...]   (without questions: one a line on standard input)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
cmake --preset release >/dev/null
cmake --build --preset release --target astronomy zu_engine >/dev/null
tool=build/release/ask-tool
source tools/bench/old_tree.sh
if [ ! -x "$tool" ] || [ -n "$(find build/release/astronomy/libastronomy.a build/release/zu-engine/libzu_engine.a tools/ask/main.cpp -newer "$tool")" ]; then
  g++ -std=c++20 -O1 -o "$tool" tools/ask/main.cpp -Izu-engine/src -Izu-engine/include -Iastronomy/include \
    build/release/astronomy/libastronomy.a build/release/zu-engine/libzu_engine.a "${engine_libs[@]}"
fi
exec "$top/$tool" "$@"
