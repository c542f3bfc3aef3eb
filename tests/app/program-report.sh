#!/usr/bin/env bash
# Starts the real program in an empty folder with a start-up report asked
# for, checks what the user sees (title, menus, status fields, menu labels),
# then quits it through its menu key: Ctrl+Q asks "Really Quit ?", Return
# answers Yes, the configuration file is written and the program says
# "delete Main" as it ends.
set -u
program=$1
rundir=$(mktemp -d)
trap 'rm -rf "$rundir"' EXIT
cd "$rundir" || exit 1
export BRANTHOLM_STARTUP_REPORT="$rundir/report.txt"
"$program" >"$rundir/out.txt" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  [[ -s "$rundir/report.txt" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
fail() {
  echo "FAIL: $*" >&2
  echo "--- report" >&2; cat "$rundir/report.txt" >&2 2>/dev/null
  echo "--- output" >&2; cat "$rundir/out.txt" >&2
  kill -9 "$pid" 2>/dev/null
  exit 1
}
[[ -s "$rundir/report.txt" ]] || fail "no start-up report"
expected='title=Brantholm Quorvane v 0.776
menu=File(&F)
menu=Edit(&E)
menu=Filter(&L)
menu=Pov-Ray(&P)
menu=Panel(&D)
menu=Dialog(&D)
menu=Help(&H)
status0=Powered by wxWidgets
status1=field_1
status2=field_2
status3=Threads: 1'
actual=$(grep -E '^(title|menu|status)' "$rundir/report.txt")
[[ "$actual" == "$expected" ]] || fail "report differs"
grep -qx $'label6000=Open project\tCtrl-O' "$rundir/report.txt" || fail "menu label of 6000"
[[ -e "$rundir/BrantholmConfigure.txt" ]] && fail "configuration written before Quit"
# The steps of the start, in milliseconds since the process started, in the
# order taken; the first idle, where the report is written, comes last.
phases=$(grep -E '^phase_[a-z_]+_ms=' "$rundir/report.txt")
for step in main toolkit frame_dialogs frame_views frame_preferences_dialog main_built shown configuration_read first_idle; do
  grep -Eq "^phase_${step}_ms=[0-9]+\.[0-9]$" <<<"$phases" || fail "no start-up step $step"
done
awk -F= 'NR > 1 && $2 + 0 < prev { bad = 1 } { prev = $2 + 0 } END { exit bad }' <<<"$phases" || fail "start-up steps out of order"
[[ $(tail -n1 <<<"$phases") == phase_first_idle_ms=* ]] || fail "first idle is not the last start-up step"
# The views paint after that: the report is written again with their first
# paint.
for _ in $(seq 1 100); do
  grep -q '^phase_first_paint_ms=' "$rundir/report.txt" && break
  sleep 0.1
done
grep -Eq '^phase_first_paint_ms=[0-9]+\.[0-9]$' "$rundir/report.txt" || fail "no first paint in the report"

# Quit through the keyboard: the window must have the input focus.
wid=$(xdotool search --sync --name "Brantholm Quorvane v 0.776" | head -n1)
[[ -n "$wid" ]] || fail "main window not found"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
sleep 0.3
xdotool key --window "$wid" ctrl+q
for _ in $(seq 1 100); do
  xdotool search --name "^Query$" >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --name "^Query$" >/dev/null 2>&1 || fail "no \"Really Quit ?\" question"
sleep 0.3
xdotool key Return
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "program did not end after Quit"
wait "$pid"
rc=$?
[[ $rc -eq 0 ]] || fail "exit status $rc"
grep -qx "delete Main" "$rundir/out.txt" || fail "no \"delete Main\" at exit"
[[ -s "$rundir/BrantholmConfigure.txt" ]] || fail "Quit wrote no configuration"
tail -n1 "$rundir/BrantholmConfigure.txt" | grep -qx -- "-ShortcutEnd" || fail "configuration does not end with the shortcuts"
echo "program started in an empty folder, showed its menus and status, and quit writing its configuration"
