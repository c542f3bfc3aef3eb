#!/usr/bin/env bash
# Starts the program, waits for its main window by title, asks it to end
# and checks that it ended normally.
set -u
program=$1
title="Brantholm Quorvane v 0.776"
rundir=$(mktemp -d)
cd "$rundir" || exit 1
"$program" >"$rundir/out.txt" 2>&1 &
pid=$!
found=0
for _ in $(seq 1 300); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
    found=1
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [[ $found -ne 1 ]]; then
  echo "main window \"$title\" did not appear" >&2
  cat "$rundir/out.txt" >&2
  kill -9 "$pid" 2>/dev/null
  exit 1
fi
kill -TERM "$pid"
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "program did not end after SIGTERM" >&2
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
rc=$?
cat "$rundir/out.txt"
rm -rf "$rundir"
if [[ $rc -ne 0 ]]; then
  echo "program exited with status $rc" >&2
  exit 1
fi
echo "program started, showed \"$title\" and ended normally"
