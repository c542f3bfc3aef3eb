#!/usr/bin/env bash
# Installs what is missing, builds Brantholm and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
#
#   scripts/test.sh            the sanitizer build in build/test (what CI runs)
#   scripts/test.sh --release  the same tests on an optimized build (what
#                              users run), in build/release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=sanitize
case "${1:-}" in
  "") ;;
  --release) mode=release ;;
  *) echo "usage: $0 [--release]" >&2; exit 2 ;;
esac
bash "$root/scripts/install-deps.sh"

# A unity build compiles several sources as one: with the sanitizers on, each
# compiler run costs seconds before its first line, so this halves the build.
if [[ $mode == release ]]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRANTHOLM_SANITIZE=OFF \
        -DBRANTHOLM_TESTS=ON -DBRANTHOLM_BENCH=OFF \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
else
  build="$root/build/test"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRANTHOLM_SANITIZE=ON \
        -DBRANTHOLM_TESTS=ON -DBRANTHOLM_BENCH=OFF \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
cd "$build"
# Every test binary runs once. The one failure that is not the program's is
# the leak checker crashing in its own thread suspension at process exit,
# after every test of the binary has passed: only a binary whose output shows
# exactly that is run again, named, and its rerun must pass. Any other failure
# fails the run.
set +e
ctest --output-on-failure -j"$(nproc)"
rc=$?
set -e
if [[ $rc -ne 0 ]]; then
  log=$(mktemp)
  cp Testing/Temporary/LastTest.log "$log"
  mapfile -t failed < <(sed -n 's/^[0-9]*://p' Testing/Temporary/LastTestsFailed.log)
  # Without the sanitizers there is no leak checker: every failure counts.
  [[ $mode == sanitize ]] || exit "$rc"
  ((${#failed[@]})) || exit "$rc"
  for name in "${failed[@]}"; do
    out=$(awk -v n="$name" '$0 ~ ("Test: " n "$") {on=1} on {print} $0 ~ ("^\"" n "\" end time") {on=0}' "$log")
    if ! grep -q 'LeakSanitizer has encountered a fatal error' <<<"$out" \
       || grep -q '^\[  FAILED  \]' <<<"$out" \
       || ! grep -q '^\[  PASSED  \]' <<<"$out"; then
      echo "test.sh: $name failed (not the leak checker's exit crash)" >&2
      exit "$rc"
    fi
  done
  for name in "${failed[@]}"; do
    echo "test.sh: $name passed every test, then the leak checker crashed at exit: running $name once more"
    ctest --output-on-failure -R "^${name}\$"
  done
fi
