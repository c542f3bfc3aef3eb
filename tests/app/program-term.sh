#!/usr/bin/env bash
# The end of a desktop session (SIGTERM) while a box or dialog is open, in
# the real program: for each kind of modal in the table the program is
# started on a configuration that a Quit wrote, the modal is opened by its
# keys and waited for on the screen, and SIGTERM is sent. The program must
# end within the bound, with status 0, without a sanitizer report or a GTK
# critical, having written the configuration as Quit writes it (or, when the
# start could not read it, having left it alone).
set -u
program=$1
title="Brantholm Quorvane v 0.776"
# A context menu's window is named after the program.
appname=$(basename "$program")
# Seconds from the first SIGTERM to the end of the process.
bound=${BRANTHOLM_TERM_BOUND:-20}
# BRANTHOLM_TERM_CASE=name runs that row of the table alone.
only=${BRANTHOLM_TERM_CASE:-}
rundir=$(mktemp -d)
pid=
case_name=setup
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$rundir"' EXIT
cd "$rundir" || exit 1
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

# Starts the program and waits for its first idle pass, where it has read
# the configuration (the start-up report is written then).
start() {
  rm -f "$rundir/report.txt"
  BRANTHOLM_STARTUP_REPORT="$rundir/report.txt" "$program" >"$rundir/out.txt" 2>&1 &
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

# Waits for the end of the process and checks how it ended.
check_end() {
  local began=$SECONDS
  while alive && ((SECONDS - began < bound)); do
    sleep 0.1
  done
  alive && fail "still running ${bound} s after SIGTERM"
  wait "$pid"
  local rc=$?
  pid=
  [[ $rc -eq 0 ]] || fail "exit status $rc"
  if grep -E "Sanitizer|runtime error|Gtk-CRITICAL|GLib-GObject-CRITICAL|toolkit check failed" "$rundir/out.txt" >&2; then
    fail "a report on the error stream"
  fi
  grep -qx "delete Main" "$rundir/out.txt" || fail "no \"delete Main\" at exit"
}

# A volume file cut short: opening it shows the reader's OK box.
printf '\0\4\0\4\0\4' >cut.df3
head -c 40 /dev/zero >>cut.df3

# What Quit leaves: a start without configuration, Ctrl+Q, Yes.
case_name=quit
start
keys ctrl+q
wait_window "^Query\$" || fail "no \"Really Quit ?\" question"
xdotool key Return
check_end
[[ -s BrantholmConfigure.txt ]] || fail "Quit wrote no configuration"
cp BrantholmConfigure.txt quit.cfg

# Each kind of modal: its name, the keys that open it (a space between key
# strokes; "type:" types the rest as text; "menu:x,y" right-clicks there)
# and the title of the modal that must be on the screen when SIGTERM comes.
# A row may list several steps "keys => title" separated by " ;; ".
cases=(
  "question|ctrl+q => ^Query\$"
  "ok-box|ctrl+alt+o => ^Coose first file\$ ;; type:$rundir/cut.df3 Return => ^read error Header DF3\$"
  "file-dialog|ctrl+shift+s => ^Select a file\$"
  "dialog|ctrl+k => ^Scene\$"
  "form|ctrl+alt+e => Edit path"
  "context-menu|menu:300,300 => ^$appname\$"
  "second-sigterm|ctrl+shift+s => ^Select a file\$"
  "unread-configuration| => ^Warning\$"
)

for row in "${cases[@]}"; do
  case_name=${row%%|*}
  steps=${row#*|}
  [[ -n $only && $only != "$case_name" ]] && continue
  rm -rf BrantholmConfigure.txt
  if [[ $case_name == unread-configuration ]]; then
    # A configuration the start cannot read: not replaced unasked.
    mkdir BrantholmConfigure.txt
  else
    cp quit.cfg BrantholmConfigure.txt
    touch -d "2001-01-01 00:00" BrantholmConfigure.txt
  fi
  start
  IFS=$'\n' read -r -d '' -a parts < <(sed 's/ ;; /\n/g' <<<"$steps" && printf '\0')
  for part in "${parts[@]}"; do
    press=${part%% => *}
    window=${part#* => }
    press=${press## }
    if [[ $press == menu:* ]]; then
      xdotool windowfocus --sync "$wid" 2>/dev/null
      xy=${press#menu:}
      xdotool mousemove "${xy%,*}" "${xy#*,}" click 3
    elif [[ $press == type:* ]]; then
      text=${press#type:}
      xdotool type --delay 10 "${text%% *}"
      [[ $text == *" "* ]] && xdotool key ${text#* }
    elif [[ -n $press ]]; then
      keys $press
    fi
    wait_window "$window" || fail "the modal \"$window\" did not show"
  done
  kill -TERM "$pid"
  if [[ $case_name == second-sigterm ]]; then
    # Again once the modal has gone, while the program closes.
    while alive && xdotool search --onlyvisible --name "$window" >/dev/null 2>&1; do
      sleep 0.05
    done
    alive && kill -TERM "$pid"
  fi
  check_end
  if [[ $case_name == unread-configuration ]]; then
    [[ -d BrantholmConfigure.txt ]] || fail "the unread configuration was replaced"
  else
    [[ BrantholmConfigure.txt -nt quit.cfg ]] || fail "the configuration was not written"
    cmp -s BrantholmConfigure.txt quit.cfg || {
      diff quit.cfg BrantholmConfigure.txt >&2
      fail "the configuration differs from what Quit writes"
    }
  fi
  echo "ok: $case_name"
done
echo "SIGTERM with each kind of modal open ended the program as Quit does"
