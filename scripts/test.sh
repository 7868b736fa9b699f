#!/usr/bin/env bash
# Installs what is missing, builds Kestrova with its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test against private services: a CUPS scheduler with
# two PDF queues, and HOME and XDG folders of the run's own (see scripts/test-services.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

export QT_QPA_PLATFORM=offscreen
build=${KESTROVA_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"

source scripts/test-services.sh
trap kestrova_services_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
kestrova_services_start

# The fuzz run first and quietly, so the test runner's summary is the last thing printed.
status=0
if [ -f scripts/fuzz.sh ]; then
  mkdir -p "$build"
  if bash scripts/fuzz.sh > "$build/fuzz.log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$build/fuzz.log" | paste -sd, - || true)
    echo "Fuzzing the project reader and the picture decoder: no findings (${runs:-see fuzz.log})."
  else
    status=$?
    tail -n 60 "$build/fuzz.log"
    echo "Fuzzing FAILED (log: $build/fuzz.log)."
  fi
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
exit "$status"
