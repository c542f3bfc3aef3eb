#!/usr/bin/env bash
# Runs a command under the caller's X display, or under a private Xvfb
# (96 dpi, 24-bit) when none is set. Each call gets its own server, so tests
# can run in parallel.
set -u
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp +extension GLX 3>"$fdfile" 2>/dev/null &
xpid=$!
for _ in $(seq 1 200); do
  [[ -s "$fdfile" ]] && break
  sleep 0.05
done
if [[ ! -s "$fdfile" ]]; then
  echo "with-display: Xvfb did not start" >&2
  kill "$xpid" 2>/dev/null
  rm -f "$fdfile"
  exit 1
fi
export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
rm -f "$fdfile"
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $rc
