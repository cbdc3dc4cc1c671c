#!/bin/sh
# ctrv scan, every security rated on the last day: on a suite of 1,000 securities of 750 days
# against cat of their price files (the least any reading of them costs), and its peak memory
# on 1,000 and on 10,000, which should not grow with the securities while the rows stream out
# in the list's order. Options: see bench_common.sh.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

# Each time is the best of `rounds` runs: the machine's other work only ever adds time.
sizes "small=20 large=60 days=120 rounds=1 repeat=1" \
  "small=1000 large=10000 days=750 rounds=3 repeat=5"

# best_wall SUITE PROGRAM ARGUMENT…: the least mean wall time of `rounds` bench_run lines.
best_wall() {
  dir=$1
  shift
  least=""
  k=0
  while [ "$k" -lt "$rounds" ]; do
    line=$(cd "$dir" && "$bin/bench_run" --time-only --repeat="$repeat" -- "$@") ||
      fail "$1 did not run in $dir"
    least=$(awk -v a="$(measure wall_ms "$line")" -v b="${least:-1e12}" \
      'BEGIN { print (a < b ? a : b) }')
    k=$((k + 1))
  done
  echo "$least"
}

# peak SUITE ARGUMENT…: the peak resident memory of ctrv scan in the suite, in MiB.
peak() {
  dir=$1
  shift
  line=$(cd "$dir" && "$bin/bench_run" -- "$bin/ctrv" scan "$@") || fail "ctrv scan did not run"
  calc "$(measure peak_kib "$line") / 1024"
}

for n in $small $large; do
  suite="$scratch/suite-$n"
  make_suite "$suite" "$n" "$days"
  date=$(day last_date "$suite")
  # Every security must be rated, one row each, or the figures would flatter a broken scan.
  rows=$(cd "$suite" && "$bin/ctrv" scan --date "$date" --csv | wc -l) || fail "ctrv scan failed"
  [ "$rows" -eq $((n + 1)) ] || fail "ctrv scan printed $rows lines for $n securities"
  eval "peak_$n=$(peak "$suite" --date "$date")"
done

suite="$scratch/suite-$small"
date=$(day last_date "$suite")
cat_ms=$(best_wall "$suite" cat $(cd "$suite" && echo DATA/B*.DAT)) || exit 1
scan_ms=$(best_wall "$suite" "$bin/ctrv" scan --date "$date") || exit 1
row "cat of the price files, $small x $days days" "$(number "$cat_ms") ms"
row "ctrv scan, $small securities x $days days ($(nproc) cores)" "$(number "$scan_ms") ms"
at_most "ctrv scan of $small securities vs cat of their price files" \
  "$(calc "$scan_ms / $cat_ms")" x 3

suite="$scratch/suite-$large"
date=$(day last_date "$suite")
scan_ms=$(rounds=1 repeat=1 best_wall "$suite" "$bin/ctrv" scan --date "$date") || exit 1
row "ctrv scan, $large securities x $days days" "$(number "$scan_ms") ms"
eval "small_peak=\$peak_$small large_peak=\$peak_$large"
row "peak memory, ctrv scan of $small securities" "$(number "$small_peak") MiB"
row "peak memory, ctrv scan of $large securities" "$(number "$large_peak") MiB"
row "peak memory, ctrv scan --sort up of $large securities (the rows kept)" \
  "$(number "$(peak "$suite" --date "$date" --sort up)") MiB"
at_most "peak memory, ctrv scan of $large vs $small securities" \
  "$(calc "$large_peak / $small_peak")" x 1.1
