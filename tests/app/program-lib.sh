# Helpers of the tests that drive the real program with xdotool. Sourced
# after setting: program (the binary), rundir (the folder it runs in, the
# current directory), case_name (the row, for messages).
title="Brantholm Quorvane v 0.776"
# A context menu's window is named after the program.
appname=$(basename "$program")
pid=
wid=
# The file chooser keeps its settings in memory, not in a desktop service.
export GSETTINGS_BACKEND=memory

fail() {
  echo "FAIL [$case_name]: $*" >&2
  echo "--- output" >&2
  cat "$rundir/out.txt" >&2 2>/dev/null
  exit 1
}

alive() { kill -0 "$pid" 2>/dev/null; }

# Waits until a visible window whose title matches is on the screen.
wait_window() {
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    alive || return 1
    sleep 0.1
  done
  return 1
}

# Waits until no visible window whose title matches is on the screen.
wait_window_gone() {
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Starts the program and waits for its first idle pass, where it has read
# the configuration (the start-up report is written then). The program's
# output goes to out.txt, or to the file given.
start() {
  local out=${1:-$rundir/out.txt}
  rm -f "$rundir/report.txt"
  BRANTHOLM_STARTUP_REPORT="$rundir/report.txt" "$program" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    [[ -s "$rundir/report.txt" ]] && break
    alive || break
    sleep 0.1
  done
  [[ -s "$rundir/report.txt" ]] || fail "the program did not start"
  wait_window "^$title\$" || fail "no main window"
  wid=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
}

# Keys to the main window.
keys() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  xdotool key "$@"
}

# Answers the box whose title matches with the button of the mnemonic
# (alt+y Yes, alt+n No).
answer() {
  wait_window "$1" || fail "no box \"$1\""
  local box
  box=$(xdotool search --onlyvisible --name "$1" | head -n1)
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  xdotool key "$2"
}

# Runs the n-th command of the "Pov-Ray" menu (separators not counted):
# the menu bar has no keys of its own, so its title is clicked.
povray_menu() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  x=$((X + 210))
  y=$((Y + 12))
  xdotool mousemove "$x" "$y" click 1
  wait_window "^$appname\$" || fail "the Pov-Ray menu did not open"
  for _ in $(seq 1 "$1"); do
    xdotool key Down
  done
  xdotool key Return
}

# A stand-in renderer that runs until it is ended: it notes its process id
# in slow.started and the signal that ends it in slow.ended.
make_slow_renderer() {
  cat >"$rundir/slow.sh" <<EOF
#!/bin/sh
echo \$\$ >> "$rundir/slow.started"
trap 'echo TERM >> "$rundir/slow.ended"; exit 143' TERM
while true; do sleep 0.05; done
EOF
  chmod +x "$rundir/slow.sh"
}

# A configuration that renders into $rundir/POV with the stand-in renderer,
# made from the one given.
film_config() {
  sed -e "s|^WORKING_DIR=.*|WORKING_DIR=$rundir/POV|" -e "s|^POVRAY_PATH=.*|POVRAY_PATH=$rundir/slow.sh|" "$1"
}

# Starts the film (Pov-Ray > Export and Render Animation) and answers its
# questions; the film's first renderer run has started when it returns.
start_film() {
  rm -f "$rundir/slow.started" "$rundir/slow.ended"
  povray_menu 6
  answer "^Render Anim by Pov-Ray\$" alt+y
  # View 0 follows no camera path: "No" renders from the view.
  answer "^Output .pov file\$" alt+n
  for _ in $(seq 1 600); do
    [[ -s "$rundir/slow.started" ]] && return 0
    alive || break
    sleep 0.1
  done
  fail "the film's renderer did not start"
}

# The renderers that were started and still run.
renderers_left() {
  local p
  [[ -s "$rundir/slow.started" ]] || return 0
  while read -r p; do
    kill -0 "$p" 2>/dev/null && echo "$p"
  done <"$rundir/slow.started"
}

# The one failure that is not the program's: the leak checker crashing in
# its own thread suspension at exit, after the program deleted its
# application object, with no other report. The exit status is then the
# checker's, so the row tells nothing of the program: check_end notes it in
# rerun.list and the script runs that row once more on its own
# (BRANTHOLM_TERM_RERUN set), where the same crash fails.
checker_crashed() {
  [[ $1 -ne 0 && -z ${BRANTHOLM_TERM_RERUN:-} ]] || return 1
  local out=$rundir/out.txt
  grep -q "LeakSanitizer has encountered a fatal error" "$out" || return 1
  grep -q "Tracer caught signal" "$out" || return 1
  grep -qx "delete Main" "$out" || return 1
  ! grep -E "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error|Gtk-CRITICAL|GLib-GObject-CRITICAL|toolkit check failed" "$out" >/dev/null
}

# Waits for the end of the process (at most `bound` seconds) and checks
# how it ended: status 0 (any other status when "failed" is given), no
# sanitizer report or toolkit critical, and the application object deleted.
check_end() {
  local want=${1:-0}
  local began=$SECONDS
  # Once the application object is deleted the program's part is done; what
  # is left is the runtime's (a sanitized program's leak check can take
  # minutes on a machine whose cores are all busy), given a wider bound.
  while alive && { ((SECONDS - began < bound)) ||
                   { grep -qx "delete Main" "$rundir/out.txt" 2>/dev/null && ((SECONDS - began < 180)); }; }; do
    sleep 0.1
  done
  alive && fail "still running $((SECONDS - began)) s after the signal"
  wait "$pid"
  local rc=$?
  pid=
  if checker_crashed "$rc"; then
    echo "$case_name" >>"$rundir/rerun.list"
    return 0
  fi
  if [[ $want == failed ]]; then
    [[ $rc -ne 0 ]] || fail "exit status 0"
  else
    [[ $rc -eq 0 ]] || fail "exit status $rc"
  fi
  if grep -E "Sanitizer|runtime error|Gtk-CRITICAL|GLib-GObject-CRITICAL|toolkit check failed" "$rundir/out.txt" >&2; then
    fail "a report on the error stream"
  fi
  grep -qx "delete Main" "$rundir/out.txt" || fail "no \"delete Main\" at exit"
}
