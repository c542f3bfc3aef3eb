#!/usr/bin/env bash
# Runs the full product of the crafted-input sweeps (every number of every
# file with every hostile value), which CI only samples, split over parallel
# processes of the sanitized test binary.
#
#   scripts/hostile-full.sh BUILD_DIR SHARDS [READER [SECONDS [resume]]]
#
# BUILD_DIR is a sanitizer build with its tests; an optimised one runs the
# same checks three times faster than the Debug build:
#   cmake -S . -B build/hostile -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DBRANTHOLM_SANITIZE=ON \
#         -DBRANTHOLM_TESTS=ON -DBRANTHOLM_BENCH=OFF -DCMAKE_UNITY_BUILD=ON
#   cmake --build build/hostile -j4 --target test_app_hostile
# The whole run, smallest readers first, on four processes:
#   for r in "clipboard keys" "dome mesh" configuration project; do
#     scripts/hostile-full.sh build/hostile 4 "$r"; done
#
# READER is one of "project", "configuration", "dome mesh", "clipboard keys"
# (all of them when empty); SECONDS ends each process's sweep after that
# long, with its count so far (0: no limit). With "resume" (a READER is then
# needed), each process goes on after the last count its previous log shows,
# whose lines are kept in BUILD_DIR/hostile-READER-K.log.1, .2, ...
# The project and configuration products put six substitutions into one
# text, each in a different block (a line of the configuration); lines that
# size or place a section go alone ("[ product  ]" gives the counts).
# Each shard writes BUILD_DIR/hostile-READER-K.log, naming each case before
# it runs ("[ case     ]", so that one that ends the process is known); the
# summary lines ("[ sweep    ]") give the cases run per reader, the time a
# case took and the failing cases, each named by the lines it changed
# ("[ failed   ]");
# cases over BRANTHOLM_HOSTILE_SLOW seconds of wall time (10 when unset)
# are named by "[ slow     ]" lines.
set -u
build=$(cd "${1:?build directory}" && pwd) || exit 2
shards=${2:?number of processes}
reader=${3:-}
seconds=${4:-0}
resume=${5:-}
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$build/tests/test_app_hostile"
[[ -x "$binary" ]] || { echo "no $binary" >&2; exit 2; }
case "$reader" in
  project) filter='HostileProject.Seeded*' ;;
  configuration|"dome mesh") filter='HostileStartup.*' ;;
  "clipboard keys") filter='HostilePaste.*' ;;
  *) filter='*Sweep*' ;;
esac
[[ -z "$resume" || -n "$reader" ]] || { echo "resume needs a reader" >&2; exit 2; }
name=${reader:-all}
name=${name// /-}
pids=()
for ((k = 0; k < shards; ++k)); do
  log="$build/hostile-$name-$k.log"
  skip=0
  if [[ -n "$resume" && -f "$log" ]]; then
    skip=$(sed -n "s/^\[ progress \] $reader: \([0-9]*\) cases.*/\1/p" "$log" | tail -n 1)
    skip=${skip:-0}
    n=1
    while [[ -e "$log.$n" ]]; do n=$((n + 1)); done
    mv "$log" "$log.$n"
  fi
  (
    cd "$build/tests" || exit 2
    env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0:max_allocation_size_mb=1024:allocator_may_return_null=0 \
        LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 NO_AT_BRIDGE=1 GTK_A11Y=none \
        LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 \
        BRANTHOLM_HOSTILE_CASES=all BRANTHOLM_HOSTILE_SHOW=1 BRANTHOLM_HOSTILE_SHARD="$k/$shards" BRANTHOLM_HOSTILE_SKIP="$skip" \
        ${reader:+BRANTHOLM_HOSTILE_READER="$reader"} BRANTHOLM_HOSTILE_SECONDS="$seconds" \
        nice -n 10 "$here/tests/with-display.sh" "$binary" --gtest_filter="$filter"
  ) >"$log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
grep -h '^\[ sweep    \]\|^\[ failed   \]\|ERROR: .*Sanitizer\|runtime error' "$build"/hostile-"$name"-*.log
exit $status
