# Sourced by the benchmark and comparison scripts: unpack_old_tree REV DIR writes the tree of REV
# into DIR, once per revision, and build_both_trees DIR ARG... builds its release preset and this
# tree's with the given build arguments; their programs link both trees' static libraries with
# engine_libs.
engine_libs=(-lgmp -lmpfr -lpcre2-8 -licui18n -licuuc -licudata -lpthread)

unpack_old_tree() {
  local rev=$1 dir=$2
  if [ "$(cat "$dir/.rev" 2>/dev/null || true)" != "$(git rev-parse "$rev")" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    git archive "$rev" | tar -x -C "$dir"
    git rev-parse "$rev" >"$dir/.rev"
  fi
}

build_both_trees() {
  local old=$1 tree
  shift
  for tree in "$old" .; do
    (cd "$tree" && cmake --preset release >/dev/null && cmake --build --preset release "$@" >&2)
  done
}
