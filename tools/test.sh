#!/usr/bin/env bash
# Runs the whole suite twice: a build with AddressSanitizer, LeakSanitizer and UBSan on
# Qt's offscreen platform, and a Release build on a real X server (a private Xvfb, the xcb
# platform); runs the viewer's tests in a ThreadSanitizer build; then builds the fuzzers
# with clang and runs each one briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
export LC_ALL=C.UTF-8
# Every test must really run here: a test that finds a need of the machine missing (the
# print server, the X server, Openbox) fails instead of skipping.
export MERLO_REQUIRE_ALL=1
stamp() { echo "[$(date +%T)] $*"; }

# A print system of the run's own (a CUPS server with three PDF queues) for the printing
# tests, in both runs; the tests find it through MERLO_PRINT_SERVER, so CTest's own
# fixture starts none.
print_dir=$(mktemp -d /tmp/merlo-print.XXXXXX)
xvfb_pid=
display_file=
# Every step of the cleanup runs, and the script ends with the status of the step that
# failed (a failing cleanup fails a run that had passed).
cleanup() {
  local status=$?
  set +e
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$display_file" ] && rm -f "$display_file"
  if ! bash tools/print-server.sh stop "$print_dir"; then
    echo "the print server did not stop cleanly"
    [ "$status" -ne 0 ] || status=1
  fi
  exit "$status"
}
trap cleanup EXIT
stamp "print server"
bash tools/print-server.sh start "$print_dir"
export MERLO_PRINT_SERVER="$print_dir"

stamp "sanitizer build"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERLO_SANITIZE=ON -DMERLO_TEST_PLATFORM=offscreen
cmake --build build-test -j "$jobs"
stamp "sanitizer tests (offscreen)"
ctest --test-dir build-test --output-on-failure -j "$jobs"
# ThreadSanitizer: the viewer's tests, whose folder tree takes picture sizes on worker
# threads, in a build of their own (offscreen). The printing tests stay out: the programs
# they start through QProcess begin as a child sharing the test's memory (vfork), which
# ThreadSanitizer cannot follow (it reports races that are none, or stops the program).
stamp "ThreadSanitizer build and viewer tests (offscreen)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERLO_TSAN=ON -DMERLO_TEST_ONLY=viewer -DMERLO_TEST_PLATFORM=offscreen
cmake --build build-tsan -j "$jobs"
ctest --test-dir build-tsan --output-on-failure -j "$jobs"

stamp "Release build"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERLO_TEST_PLATFORM=xcb
cmake --build build-release -j "$jobs"
stamp "Release tests (Xvfb, xcb)"
# A private X server on a display it picks itself; the tests run one after another, as
# focus and activation belong to the whole server.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
# It writes the display's number once it takes clients.
for ((tries = 0; ; ++tries)); do
  [ -s "$display_file" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tries" -ge 600 ]; then echo "Xvfb did not start"; exit 1; fi
  sleep 0.1
done
DISPLAY=":$(head -n1 "$display_file")" ctest --test-dir build-release --output-on-failure -j 1
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
rm -f "$display_file"
display_file=

# Fuzzers: a short run of each from its seed corpus.
stamp "fuzzers"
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
stamp "all tests and fuzz runs passed"
