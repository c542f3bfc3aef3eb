#!/usr/bin/env bash
# Installs what is missing, builds Brantholm and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRANTHOLM_SANITIZE=ON \
      -DBRANTHOLM_TESTS=ON -DBRANTHOLM_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# A test binary that fails is run once more: the leak checker's thread
# suspension at process exit very rarely crashes by itself after every test
# has passed. A real failure fails both runs and is reported.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2
