#!/usr/bin/env bash
# Runs a command under the caller's X display, or under a private Xvfb
# (96 dpi, 24-bit) when none is set. Each call gets its own server, so tests
# can run in parallel. A server that reports its display but does not take
# connections (two servers racing for one number) is replaced before the
# command starts. The server never resets: by default an X server resets when
# its last client leaves, and a client that connects during that reset (the
# program starting while a probe such as xdpyinfo or xwininfo just left) is
# dropped, which GTK reports as "Unable to initialize GTK+".
set -u
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
xpid=
for attempt in 1 2 3; do
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset +extension GLX 3>"$fdfile" 2>/dev/null &
  xpid=$!
  for _ in $(seq 1 200); do
    [[ -s "$fdfile" ]] && break
    sleep 0.05
  done
  display=":$(head -n1 "$fdfile" 2>/dev/null | tr -d '[:space:]')"
  rm -f "$fdfile"
  if [[ "$display" != ":" ]]; then
    for _ in $(seq 1 40); do
      if xdpyinfo -display "$display" >/dev/null 2>&1; then
        export DISPLAY="$display"
        break 2
      fi
      kill -0 "$xpid" 2>/dev/null || break
      sleep 0.05
    done
  fi
  echo "with-display: Xvfb did not take connections (attempt $attempt)" >&2
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=
done
if [[ -z "$xpid" ]]; then
  echo "with-display: Xvfb did not start" >&2
  exit 1
fi
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $rc
