#!/usr/bin/env bash
# The set-up scripts run by a user without sudo while a package is missing: the message names the
# command that was run, with its arguments as the user typed them, to run again as that user once
# root has run the bootstrap; the bootstrap run by itself says only how to run it as root. Each script runs from
# the top of the tree with a PATH of its own: no sudo, no Xvfb, an id of the user "newcomer" and a
# dpkg-query that finds no package installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
bin=$sandbox/bin
mkdir "$bin"
for c in bash dirname grep; do ln -s "$(command -v "$c")" "$bin/$c"; done
printf '#!%s\ncase "${1:-}" in -u) echo 1000 ;; -un) echo newcomer ;; esac\n' "$(command -v bash)" >"$bin/id"
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"

failures=0
# The last line the command writes on standard error ends with the text expected, and the
# command exits with 1.
expect_ending() {
  local expected=$1 out status=0
  shift
  out=$(cd "$top" && PATH=$bin "$@" 2>&1 >/dev/null) || status=$?
  local last=${out##*$'\n'}
  if [ "$status" -ne 1 ] || [[ "$last" != *"$expected" ]]; then
    echo "FAIL: $*: exit $status, last line: $last" >&2
    echo "      expected it to end: $expected" >&2
    failures=$((failures + 1))
  fi
}

expect_ending "then tools/test.sh again as newcomer" tools/test.sh
expect_ending "then tools/run.sh --selftest again as newcomer" tools/run.sh --selftest
expect_ending "then tools/with-xvfb.sh tools/run.sh again as newcomer" tools/with-xvfb.sh tools/run.sh
# Each argument as a user types it: plain words bare, others quoted as a shell reads them back.
expect_ending "then tools/with-xvfb.sh build/release/desktop/desktop_tests '--gtest_filter=Gui*' again as newcomer" \
  tools/with-xvfb.sh build/release/desktop/desktop_tests '--gtest_filter=Gui*'
expect_ending "then tools/run.sh --ask 'Absolute magnitude: m = 8, d = 100 pc' again as newcomer" \
  tools/run.sh --ask 'Absolute magnitude: m = 8, d = 100 pc'
expect_ending "then tools/run.sh --ask \"What's the Moon's distance?\" --theme dark again as newcomer" \
  tools/run.sh --ask "What's the Moon's distance?" --theme dark
expect_ending "then tools/run.sh --ask 'It'\\''s \$5' '' again as newcomer" tools/run.sh --ask "It's \$5" ''
expect_ending "as root once (su -c '$top/tools/bootstrap.sh')" tools/bootstrap.sh
[ "$failures" -eq 0 ] && echo "test_bootstrap: every message names the command to run again"
exit $((failures > 0))
