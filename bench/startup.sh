#!/bin/sh
# Start-up: the wall time of `datamod --help` against `true`, the share of a `ctrv values` call
# that is ctrv's start, and the shared libraries each program has mapped by the time it ends.
# Options: see bench_common.sh.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

sizes "repeat=5" "repeat=200"

# run PROGRAM ARGUMENT…: the bench_run line of the program, run in the suite.
run() {
  (cd "$suite" && "$bin/bench_run" --repeat="$repeat" -- "$@") || fail "$1 did not run"
}

suite="$scratch/suite"
make_suite "$suite" 6 750

true_line=$(run true) || exit 1
datamod_line=$(run "$bin/datamod" --help) || exit 1
row "start-up, true" "$(number "$(measure wall_ms "$true_line")") ms"
row "start-up, datamod --help" "$(number "$(measure wall_ms "$datamod_line")") ms"
at_most "start-up, datamod --help vs true" \
  "$(calc "$(measure wall_ms "$datamod_line") / $(measure wall_ms "$true_line")")" x 4

ctrv_line=$(run "$bin/ctrv" --help) || exit 1
values_line=$(run "$bin/ctrv" values B0001 --date "$(day last_date "$suite")") || exit 1
row "start-up share of a ctrv values call" \
  "$(number "$(calc "100 * $(measure wall_ms "$ctrv_line") / $(measure wall_ms "$values_line")")")%"

plotmod_line=$(run "$bin/plotmod" --help) || exit 1
for program in datamod plotmod ctrv; do
  eval "line=\$${program}_line"
  libs=$(measure libs "$line")
  [ "$libs" = -1 ] && libs="not counted (no tracing here)"
  row "shared libraries mapped, $program --help" "$libs"
done
