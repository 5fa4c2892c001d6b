#!/usr/bin/env bash
# Times the question reader per question over the documented questions, the reader tests' own
# questions (their tables) and every question their sweeps read: runs this tree's reader tests once
# with VORLAN_QUESTION_LOG for each group, then the question benchmarks of astronomy_bench over both
# logs, pinned to one core. With OLD_TREE set to a folder where tools/bench/old_tree.sh unpacked and
# built an older revision, the same benchmark source is built against that tree's libraries too and
# the two run alternately, round by round, over the same questions.
# Usage: tools/bench/reader_bench.sh   (CORE=2 ROUNDS=1 JOBS=4 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
core=${CORE:-2}
rounds=${ROUNDS:-1}
jobs=${JOBS:-4}
out=build/reader-bench
mkdir -p "$out"
source tools/bench/old_tree.sh

cmake --build --preset release -j"$jobs" --target astronomy_tests astronomy zu_engine >&2
log_questions() {  # gtest filter, log file
  rm -f "$2"
  VORLAN_QUESTION_LOG="$PWD/$2" build/release/astronomy/astronomy_tests --gtest_filter="$1" >/dev/null 2>&1 || true
}
log_questions 'Reader*:ClosedQuestions*:ShippedPackReader*:-Reader*Sweep*' "$out/tables.jsonl"
log_questions 'Reader*Sweep*' "$out/sweeps.jsonl"

bench() {  # tree, output
  g++ -std=c++20 -O2 -ffp-contract=off -o "$2" "$PWD/astronomy/bench/ask_bench.cpp" -I"$1/zu-engine/src" \
    -I"$1/zu-engine/include" -I"$1/astronomy/include" -I"$1/astronomy/src" \
    "$1/build/release/astronomy/libastronomy.a" "$1/build/release/zu-engine/libzu_engine.a" \
    "${engine_libs[@]}" -lbenchmark_main -lbenchmark
}
trees=(new)
bench . "$out/bench-new"
if [ -n "${OLD_TREE:-}" ]; then
  bench "$OLD_TREE" "$out/bench-old"
  trees=(old new)
fi
export VORLAN_BENCH_TABLES="$PWD/$out/tables.jsonl" VORLAN_BENCH_SWEEPS="$PWD/$out/sweeps.jsonl"
filter='BM_ReadDocumentedQuestions|BM_ReadOwnQuestions|BM_ReadTestTableQuestions|BM_ReadTestSweepQuestions'
for ((r = 1; r <= rounds; r++)); do
  for who in "${trees[@]}"; do
    echo "== round $r, $who tree" >&2
    taskset -c "$core" "$out/bench-$who" --benchmark_filter="$filter" 2>&1 | tee "$out/times-$who-$r.txt"
  done
done
