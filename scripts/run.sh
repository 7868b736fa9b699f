#!/usr/bin/env bash
# Installs what is missing, builds Kestrova and starts it. Arguments are handed to the program
# (a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/bin/kestrova "$@"
