#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server of its own. The server picks a free
# display number itself (-displayfd), so parallel runs on one machine never share or race for one.
# -noreset: by default the server resets when its last client leaves, and a window opened during
# that reset fails ("Failed to open display"), so tests that open one window after another flake.
# What it needs (Xvfb, xauth) is installed first when missing, as the other tools do.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  echo "  runs COMMAND with DISPLAY set to a private Xvfb server, e.g. $0 build/release/desktop/vorlan" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
  "$(dirname "$0")/bootstrap.sh" --packages-only --for "$0" "$@" >&2
fi
fifo_dir=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; wait "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# In a session of its own, so that Ctrl+C at the terminal ends the command alone: the server,
# ended with it, would cut the command's connection first ("X connection to :N broken").
setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>/dev/null &
xvfb_pid=$!
read -r display <"$fifo_dir/display"
# Said once, so nobody waits for a window that is drawn where no screen shows it.
echo "with-xvfb: $1 runs on the invisible display :$display (for tests and screenshots)" >&2
# Ctrl+C ends the command even where this script was started with it ignored (from a script, in
# the background), which the command would inherit.
DISPLAY=":$display" env --default-signal=INT "$@"
