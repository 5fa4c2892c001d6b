#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run. Idempotent: only
# missing packages are installed, and sudo is used only when not running as root.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  libgmp-dev libmpfr-dev libpcre2-dev libicu-dev rapidjson-dev
  libgtest-dev libbenchmark-dev
  libimgui-dev libglfw3-dev libgl-dev librsvg2-dev libcairo2-dev libfontconfig-dev libpango1.0-dev libstb-dev
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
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

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "bootstrap: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
