#!/usr/bin/env bash
# Runs every benchmark program of a benchmark build (build/bench unless KESTROVA_BENCH_DIR names
# another) headless, one after the other; each prints its figures against its own floor.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KESTROVA_BENCH_DIR:-build/bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
shopt -s nullglob
programs=("$build"/bench/bench_*)
found=0
status=0
for program in "${programs[@]}"; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  # A missed target still lets the other programs report theirs.
  "$program" "$@" || status=$?
done
if [ "$found" = 0 ]; then
  echo "No benchmark programs in $build/bench: build them first (see bench/README.md)." >&2
  exit 1
fi
exit "$status"
