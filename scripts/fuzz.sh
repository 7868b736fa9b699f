#!/usr/bin/env bash
# Builds the project-file reader's libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it for a bounded time on the seed corpus.
# Exits non-zero when the target finds a crash, a hang, a leak of memory past the limit or a
# broken invariant. FUZZ_SECONDS sets the run time (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTROVA_FUZZ=ON -DKESTROVA_TESTS=OFF -DKESTROVA_SANITIZE=OFF
cmake --build build/fuzz --target fuzz_project_reader

# Work on a copy of the seeds: the fuzzer adds what it finds to its corpus folder. Absolute
# paths, since the target works in a folder of its own.
work="$PWD/build/fuzz/run"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
build/fuzz/fuzz/fuzz_project_reader "$work/corpus" \
  -dict="$PWD/tests/fuzz/project.dict" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1
