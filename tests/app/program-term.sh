#!/usr/bin/env bash
# The end of a desktop session (SIGTERM) while a box or dialog is open, in
# the real program: for each kind of modal in the table the program is
# started on a configuration that a Quit wrote, the modal is opened by its
# keys and waited for on the screen, and SIGTERM is sent. The program must
# end within the bound, with status 0, without a sanitizer report or a GTK
# critical, having written the configuration as Quit writes it (or, when the
# start could not read it, having left it alone).
#
# A closed terminal (SIGHUP) and Ctrl+C where the program was started
# (SIGINT) end it the same way, at rest and while a film renders (its
# renderer is ended with it); and a termination request during a long read
# ends the program within seconds, the read stopped where it was.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# Seconds from the first signal to the end of the process.
bound=${BRANTHOLM_TERM_BOUND:-20}
# BRANTHOLM_TERM_CASE=name runs that row of the tables alone.
only=${BRANTHOLM_TERM_CASE:-}
rundir=$(mktemp -d)
case_name=setup
pid=
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; for p in $(renderers_left); do kill -9 "$p"; done; mountpoint -q "$rundir/disk" && umount -l "$rundir/disk"; rm -rf "$rundir"' EXIT
cd "$rundir" || exit 1
source "$here/program-lib.sh"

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
  "ok-box|ctrl+alt+o => ^Coose first file\$ ;; type:$rundir/cut.df3 Return => ^read Error Main\$"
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

# The configuration a row starts on, older than anything written later.
put_config() {
  rm -rf BrantholmConfigure.txt
  cp "$1" BrantholmConfigure.txt
  touch -d "2001-01-01 00:00" BrantholmConfigure.txt "$1"
}

# Checks that the configuration is what Quit writes (the reference given).
check_config() {
  [[ BrantholmConfigure.txt -nt "$1" ]] || fail "the configuration was not written"
  cmp -s BrantholmConfigure.txt "$1" || {
    diff "$1" BrantholmConfigure.txt >&2
    fail "the configuration differs from what Quit writes"
  }
}

# The other signals that end the session, at rest.
for sig in HUP INT; do
  case_name=rest-$sig
  [[ -n $only && $only != "$case_name" ]] && continue
  put_config quit.cfg
  start
  kill -"$sig" "$pid"
  check_end
  check_config quit.cfg
  echo "ok: $case_name"
done

# A film renders (a stand-in renderer that runs until it is ended) when the
# signal comes: the renderer goes with the program.
make_slow_renderer
mkdir -p POV
film_config quit.cfg >film.cfg
for sig in HUP INT; do
  case_name=film-$sig
  [[ -n $only && $only != "$case_name" ]] && continue
  put_config film.cfg
  start
  start_film
  kill -"$sig" "$pid"
  check_end
  left=$(renderers_left)
  [[ -z $left ]] || fail "renderers still running: $left"
  grep -qx TERM slow.ended || fail "the renderer was not ended by the program"
  check_config film.cfg
  echo "ok: $case_name"
done

# A project that takes long to read (many lines, each offered to every
# reader of the scene): SIGTERM once the read has run for a while ends the
# program, the read stopped in the middle. How soon depends on the machine
# (the sanitized program's own end takes seconds when other tests share the
# cores); that the read was cut short is told by the program itself.
case_name=long-read
if [[ -z $only || $only == "$case_name" ]]; then
  lines=${BRANTHOLM_TERM_READ_LINES:-400000}
  {
    echo "ToolTip=0"
    yes "ToolTip=0" | head -n "$lines"
    echo "---END"
  } >long.qvr
  put_config quit.cfg
  start
  keys ctrl+o
  wait_window "^Select a project file\$" || fail "no file chooser"
  xdotool type --delay 10 "$rundir/long.qvr"
  xdotool key Return
  # The chooser goes when the read begins. The signal comes a while later,
  # most often with the read some way in; on a busy machine it may be still
  # at its first line, and the read must stop there as well.
  wait_window_gone "^Select a project file\$" || fail "the file chooser stayed"
  sleep "${BRANTHOLM_TERM_READ_DELAY:-3}"
  alive || fail "the program ended before the signal"
  kill -TERM "$pid"
  check_end
  stop=$(grep -o 'the reading of ".*long.qvr" was stopped at character [0-9]* of [0-9]*' out.txt) ||
    fail "the read was not stopped by the signal"
  at=$(sed 's/.* character \([0-9]*\) of.*/\1/' <<<"$stop")
  total=$(sed 's/.* of \([0-9]*\)$/\1/' <<<"$stop")
  ((at >= 0 && at < total)) || fail "the read was not stopped before its end: $stop"
  # The configuration is written; it now names the project opened.
  [[ BrantholmConfigure.txt -nt quit.cfg ]] || fail "the configuration was not written"
  grep -q "long.qvr" BrantholmConfigure.txt || fail "the configuration does not name the project read"
  echo "ok: $case_name ($stop)"
fi
# The disk is full when the session ends: the configuration the start read
# stays whole, the error stream tells why the new one could not be
# written, and the program ends with a status that is not 0. The program
# runs in a small file system of its own (mounting one needs root).
case_name=full-disk
if [[ -z $only || $only == "$case_name" ]]; then
  mkdir -p disk
  if mount -t tmpfs -o size=512k tmpfs disk 2>/dev/null; then
    cp quit.cfg disk/BrantholmConfigure.txt
    cd disk || fail "no folder on the small disk"
    start
    # Filled once the program runs: whatever it wrote at start has room.
    head -c 1048576 /dev/zero >filler 2>/dev/null
    kill -TERM "$pid"
    check_end failed
    cmp -s BrantholmConfigure.txt "$rundir/quit.cfg" || fail "the configuration read at start was changed"
    left=$(ls -A | grep -v -x -e BrantholmConfigure.txt -e filler)
    [[ -z $left ]] || fail "files left on the disk: $left"
    grep -q "No space left on device" "$rundir/out.txt" || fail "the error stream does not say why"
    cd "$rundir" || exit 1
    umount -l disk
    echo "ok: $case_name"
  else
    echo "skipped: $case_name (no small disk could be mounted here)"
  fi
fi

# Rows whose program ended, then had the leak checker crash at exit, once
# more each; a rerun must pass.
if [[ -s "$rundir/rerun.list" ]]; then
  while read -r row; do
    echo "program-term: the leak checker crashed at the exit of row $row: running $row once more"
    BRANTHOLM_TERM_CASE=$row BRANTHOLM_TERM_RERUN=1 bash "$here/program-term.sh" "$program" || exit 1
  done <"$rundir/rerun.list"
fi

[[ -n ${BRANTHOLM_TERM_RERUN:-} ]] ||
  echo "SIGTERM with each kind of modal open, SIGHUP and SIGINT at rest and during a film, and SIGTERM during a long read ended the program as Quit does"
