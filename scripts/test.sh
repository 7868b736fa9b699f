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

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || { s=$?; [ "$status" -ne 0 ] || status=$s; }
fi
exit "$status"
