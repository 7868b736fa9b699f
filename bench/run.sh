#!/usr/bin/env bash
# Runs every benchmark program of a benchmark build (build/bench unless KESTROVA_BENCH_DIR names
# another) headless, one after the other; each prints its figures against its own floor and says
# which target it missed. Every program runs and prints whatever the ones before it gave; the script
# ends with a non-zero status when any of them missed a target or failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${KESTROVA_BENCH_DIR:-build/bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The private print queues of the test run: the sheet switch lists the printers at each activation.
source scripts/test-services.sh
trap kestrova_services_stop EXIT
kestrova_services_start
shopt -s nullglob
programs=("$build"/bench/bench_*)
found=0
missed=()
for program in "${programs[@]}"; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  found=1
  name=$(basename "$program")
  echo "== $name"
  "$program" "$@" || missed+=("$name")
done
if [ "$found" = 0 ]; then
  echo "No benchmark programs in $build/bench: build them first (see bench/README.md)." >&2
  exit 1
fi
if [ ${#missed[@]} -gt 0 ]; then
  echo "Missed a target or failed: ${missed[*]}" >&2
  exit 1
fi
echo "Every benchmark met its targets."
