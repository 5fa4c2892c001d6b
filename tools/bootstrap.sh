#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run, and python3 for the
# catalog and pack checkers that CI runs. Idempotent: only missing packages are installed. Installing
# needs root: sudo is used when not running as root, and without sudo it stops and says so. It says
# in one line what it installs; apt's own output goes to a log file, whose tail is shown only when
# the install fails.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  libgmp-dev libmpfr-dev libpcre2-dev libicu-dev rapidjson-dev
  libgtest-dev libbenchmark-dev
  libimgui-dev libglfw3-dev libgl-dev librsvg2-dev libcairo2-dev libfontconfig-dev libpango1.0-dev libstb-dev
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
  python3
)
if [ "${VORLAN_FUZZ:-0}" = 1 ]; then packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev); fi
# Benchmark tools only, never dependencies of the program.
if [ "${VORLAN_BENCH:-0}" = 1 ]; then packages+=(python3-astropy python3-scipy mesa-utils); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt needs root: run as root directly, else through sudo when there is one (a fresh Debian 12
# has none).
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "bootstrap: these packages are missing: ${missing[*]}" >&2
    echo "bootstrap: installing them needs root or sudo, and sudo is not installed:" \
      "run this command as root (su -), or install sudo and add your user to the sudo group" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
log_dir="$(cd "$(dirname "$0")/.." && pwd)/build"
mkdir -p "$log_dir" 2>/dev/null && [ -w "$log_dir" ] || log_dir=$(mktemp -d)
log="$log_dir/bootstrap-apt.log"
echo "bootstrap: installing ${missing[*]} (apt's own output goes to $log)"
if ! { "${sudo_cmd[@]}" apt-get update -qq &&
       "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
         apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  echo "bootstrap: the install failed; the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
