#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run, and python3 for the
# catalog and pack checkers that CI runs. Idempotent: only missing packages are installed. Installing
# needs root: sudo is used when not running as root, and without sudo it stops and says to run it
# as root once. It says in one line what it installs and in one that it is done. apt's own output
# goes to a log file that is kept only when the install fails (then it is readable by everyone,
# named, and its tail shown): after a success there is nothing in it to read.
# Run by a person (no option, on a terminal), it ends with the two commands to run next.
# With --build (the build scripts), it then checks that this user can write the build tree; with
# --packages-only (the tools that only need a package) it installs and says no more. A script that
# runs it names itself and its arguments after --for, last: a user who must first run this as root
# is told to run that command again.
# Usage: tools/bootstrap.sh [--build | --packages-only] [--for COMMAND [ARGUMENT...]]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

# The words as a user types them at a shell prompt: a word of plain characters bare, any other in
# single quotes, or in double quotes where it holds a single quote and nothing that they expand.
as_typed() {
  local word out=""
  for word in "$@"; do
    if [[ -n $word && $word != *[!A-Za-z0-9_./=:,+@%^-]* ]]; then
      :
    elif [[ $word != *"'"* ]]; then
      word="'$word'"
    elif [[ $word != *[\$\`\\\"!]* ]]; then
      word="\"$word\""
    else
      word="'${word//\'/\'\\\'\'}'"
    fi
    out+="${out:+ }$word"
  done
  printf '%s' "$out"
}

mode=""
caller=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build | --packages-only) mode=$1; shift ;;
    --for)
      shift
      caller=$(as_typed "$@")
      break ;;
    *) echo "usage: $0 [--build | --packages-only] [--for COMMAND [ARGUMENT...]]" >&2; exit 2 ;;
  esac
done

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

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  # apt needs root: run as root directly, else through sudo when there is one (a fresh Debian 12
  # has none: then this script is run as root once, and the build scripts as the user).
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      local options=""
      [ "${VORLAN_FUZZ:-0}" = 1 ] && options+="VORLAN_FUZZ=1 "
      [ "${VORLAN_BENCH:-0}" = 1 ] && options+="VORLAN_BENCH=1 "
      local then=""
      [ -n "$caller" ] && then=", then $caller again as $(id -un)"
      echo "bootstrap: these packages are missing: ${missing[*]}" >&2
      echo "bootstrap: installing them needs root, and sudo is not installed: run tools/bootstrap.sh as root" \
        "once (su -c '$options$root/tools/bootstrap.sh')$then" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  # The log is a file of the temporary folder, never in the clone: root installing for the owner
  # of the clone would leave files there that the owner cannot write.
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/vorlan-bootstrap-apt.XXXXXX")
  # A CI machine is thrown away after its run: there dpkg need not sync every file it unpacks
  # before renaming it, which takes a third of the install's time.
  local dpkg_options=()
  [ -n "${CI:-}" ] && dpkg_options=(-o Dpkg::Options::=--force-unsafe-io)
  echo "bootstrap: installing ${missing[*]} (a few minutes)"
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
         "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
           apt-get install -y -qq --no-install-recommends "${dpkg_options[@]}" "${missing[@]}"; } >"$log" 2>&1; then
    chmod a+r "$log"  # root installing for a user: the user reads it too
    echo "bootstrap: the install failed; apt's output is kept in $log, which ends:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  rm -f "$log"
  installed=${#missing[@]}
}

# A build tree that holds another user's files (a command run once as root makes a build/ of
# root's) stops cmake with "Cannot open file for write" and nothing saying why; and root building
# in a user's tree leaves files that the user cannot write. Said in one line, with the fix.
check_build_tree() {
  local build="$root/build" me foreign owner
  [ -e "$build" ] || return 0
  me=$(id -un)
  foreign=$(find "$build" ! -user "$(id -u)" -print -quit 2>/dev/null || true)
  [ -n "$foreign" ] || return 0
  owner=$(stat -c %U "$foreign")
  if [ "$(id -u)" -eq 0 ]; then
    echo "bootstrap: $build belongs to $owner, and building in it as root would leave files $owner cannot write:" \
      "run this command as $owner" >&2
  else
    local what="$build belongs to $owner"
    [ "$foreign" = "$build" ] || what="$build holds files of $owner (${foreign#"$root"/})"
    echo "bootstrap: $what, so $me cannot build in it: give it to $me as root" \
      "(su -c 'chown -R $me: $build'), then run ${caller:-this command} again" >&2
  fi
  exit 1
}

# What to run next, as the README's Quick start says, and as whom: the owner of the clone.
say_what_next() {
  local owner as=""
  owner=$(stat -c %U "$root")
  [ "$owner" = "$(id -un)" ] || as=" as $owner"
  echo "bootstrap: next, run these$as in $root:"
  echo "  tools/run.sh --selftest   # build the program and run its self-test"
  echo "  tools/test.sh             # build everything and run the whole test suite"
}

installed=0
install_missing
case "$mode" in
  --build) check_build_tree ;;
  --packages-only) ;;
  *)
    if [ "$installed" -gt 0 ]; then
      echo "bootstrap: done: $installed packages installed, and every package the project needs is there"
    else
      echo "bootstrap: done: every package the project needs was installed already"
    fi
    if [ -t 1 ]; then say_what_next; fi
    ;;
esac
