#!/usr/bin/env bash
# Installs what is missing, builds Brantholm and starts it.
# Without a display (DISPLAY unset) it starts a virtual X server (Xvfb) and
# runs the program there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRANTHOLM_TESTS=OFF -DBRANTHOLM_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target Brantholm

# The program reads its resources and writes its configuration file in the
# working directory.
rundir="$build/run"
mkdir -p "$rundir"
cp -r "$root/resources/." "$rundir/"
cd "$rundir"

if [[ -z "${DISPLAY:-}" ]]; then
  echo "No display is set: starting Brantholm under a virtual X server (Xvfb)."
  echo "It runs invisibly; stop it with Ctrl+C."
  exec "$root/tests/with-display.sh" "$build/src/Brantholm"
fi
exec "$build/src/Brantholm"
