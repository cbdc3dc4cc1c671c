#!/bin/sh
# Peak resident memory of the programs at their everyday work, on a suite of 6 securities:
# datamod entering a day's prices on the headless console, plotmod showing a chart on it,
# ctrv values printing a window's numbers. Options: see bench_common.sh.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

suite="$scratch/suite"
make_suite "$suite" 6 750
last=$(day last "$suite")

# peak_row FIGURE GOAL PROGRAM ARGUMENT…: the row of the program's peak, run in the suite.
peak_row() {
  figure=$1 goal=$2
  shift 2
  line=$(cd "$suite" && "$bin/bench_run" -- "$@") || fail "$figure: the run failed"
  at_most "$figure" "$(calc "$(measure peak_kib "$line") / 1024")" " MiB" "$goal"
}

# The last day's prices typed anew: ticker, date, high, low, close (fractions end their field),
# volume.
printf 'B0001<Enter>%s40 1/239 1/239 3/41200<Enter><Esc><Esc>' "$(day last_typed "$suite")" \
  >"$scratch/entry.keys"
key_script "$scratch/chart.keys" "" 0

peak_row "peak memory, datamod daily price entry (headless)" 4 \
  "$bin/datamod" S "$last" 2 1 --console=headless --keys="$scratch/entry.keys"
peak_row "peak memory, plotmod showing a chart (headless)" 12 \
  "$bin/plotmod" S "$last" 0 0 3 5 1 --console=headless --keys="$scratch/chart.keys"
peak_row "peak memory, ctrv values" 6 \
  "$bin/ctrv" values B0001 --date "$(day last_date "$suite")"
