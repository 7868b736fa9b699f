#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and
# runs each for a bounded time on its seed corpus: the project-file reader, and the picture
# decoder's input side (without the decoder's confinement, under which AddressSanitizer cannot run).
# Exits non-zero when a target finds a crash, a hang, a leak of memory past the limit or a broken
# invariant. FUZZ_SECONDS sets the whole run's time (default 60), shared between the targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
each=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTROVA_FUZZ=ON -DKESTROVA_TESTS=OFF -DKESTROVA_SANITIZE=OFF
cmake --build build/fuzz --target fuzz_project_reader fuzz_picture_decoder

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# Each target works on a copy of its seeds: the fuzzer adds what it finds to its corpus folder.
# Absolute paths, since a target works in a folder of its own.
run() {
  local target=$1 seeds=$2
  shift 2
  local work="$PWD/build/fuzz/run-$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$seeds"/* "$work/corpus/"
  echo "== $target"
  "build/fuzz/fuzz/$target" "$work/corpus" "$@" \
    -max_total_time="$each" -artifact_prefix="$work/artifacts/" -print_final_stats=1
}

run fuzz_project_reader tests/fuzz/corpus -dict="$PWD/tests/fuzz/project.dict" \
  -timeout=10 -rss_limit_mb=2048 -max_len=8192
run fuzz_picture_decoder tests/fuzz/pictures -timeout=10 -rss_limit_mb=2048 -max_len=65536
