#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan and runs the tests on
# Qt's offscreen platform; runs the viewer's tests in a ThreadSanitizer build; then builds
# the fuzzers with clang and runs each one briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERLO_SANITIZE=ON
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$jobs"
# ThreadSanitizer: the viewer's tests, whose folder tree takes picture sizes on worker
# threads, in a build of their own (offscreen).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERLO_TSAN=ON -DMERLO_TEST_ONLY=viewer
cmake --build build-tsan -j "$jobs"
ctest --test-dir build-tsan --output-on-failure -j "$jobs"
# Fuzzers: a short run of each from its seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMERLO_FUZZ=ON -DMERLO_TESTS=OFF
fuzz_targets=()
for src in fuzz/*_fuzz.cpp; do fuzz_targets+=("$(basename "${src%.cpp}")"); done
cmake --build build-fuzz -j "$jobs" --target "${fuzz_targets[@]}"
fuzz_seconds=${MERLO_FUZZ_SECONDS:-60}
for f in build-fuzz/fuzz/*_fuzz; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="fuzz/corpus/${name%_fuzz}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$f" "$work" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 2>&1 | tail -n 12
  rm -rf "$work"
done
echo "all tests and fuzz runs passed"
