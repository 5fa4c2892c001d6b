# Sourced by the benchmark and comparison scripts: unpack_old_tree REV DIR writes the tree of REV
# into DIR, once per revision, for them to build beside this one.
unpack_old_tree() {
  local rev=$1 dir=$2
  if [ "$(cat "$dir/.rev" 2>/dev/null || true)" != "$(git rev-parse "$rev")" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    git archive "$rev" | tar -x -C "$dir"
    git rev-parse "$rev" >"$dir/.rev"
  fi
}
