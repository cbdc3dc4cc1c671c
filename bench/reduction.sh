#!/bin/sh
# The data file reduction of every active security (datamod operation 3, all securities, from a
# day a third into the histories) on suites of N securities of 750 days, against copying the
# data folder with cp -r and forcing each copied file to the disk; N = 100 and 1,000, and what
# ten times the securities cost. Options: see bench_common.sh.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

# Each figure is the best of `rounds` runs: the disk's own hiccups only ever add time.
sizes "small=5 large=20 days=120 rounds=1" "small=100 large=1000 days=750 rounds=3"

# best COMMAND ARGUMENT…: the least of `rounds` results of the command.
best() {
  least=""
  k=0
  while [ "$k" -lt "$rounds" ]; do
    ms=$("$@") || exit 1
    least=$(awk -v a="$ms" -v b="${least:-$ms}" 'BEGIN { print (a < b ? a : b) }')
    k=$((k + 1))
  done
  echo "$least"
}

# copy_ms DATA: cp -r of the data folder and an fsync of each copied file, in milliseconds.
copy_ms() {
  rm -rf "$scratch/copy"
  sync
  start=$(now_ns)
  cp -r "$1" "$scratch/copy" && sync "$scratch/copy"/* || fail "cannot copy $1"
  end=$(now_ns)
  rm -rf "$scratch/copy"
  calc "($end - $start) / 1e6"
}

# reduce_ms SUITE N: the reduction of the N securities of a fresh copy of SUITE, in milliseconds.
reduce_ms() {
  rm -rf "$scratch/work"
  cp -r "$1" "$scratch/work" || fail "cannot copy $1"
  sync
  printf 'Y%sY<Esc>' "$(day reduce_typed "$1")" >"$scratch/reduce.keys"
  line=$(cd "$scratch/work" && "$bin/bench_run" --time-only -- "$bin/datamod" S "$(day last "$1")" \
    2 3 --console=headless --keys="$scratch/reduce.keys") || fail "the reduction did not run"
  # The run must have reduced: every security starts on the new first date, no scratch file left.
  reduced=$(cd "$scratch/work" && "$bin/ctrv" list |
    awk -v first="$(day reduce_date "$1")" 'NR > 1 && $(NF - 2) == first { n++ } END { print n + 0 }')
  [ "$reduced" = "$2" ] || fail "$reduced of $2 securities were reduced"
  [ ! -e "$scratch/work/DATA/TEMP.DAT" ] || fail "the reduction left TEMP.DAT behind"
  rm -rf "$scratch/work"
  measure wall_ms "$line"
}

for n in $small $large; do
  make_suite "$scratch/suite-$n" "$n" "$days"
  copy=$(best copy_ms "$scratch/suite-$n/DATA") || exit 1
  reduce=$(best reduce_ms "$scratch/suite-$n" "$n") || exit 1
  eval "copy_$n=$copy reduce_$n=$reduce"
  row "cp -r + fsync of the data folder, $n x $days days" "$(number "$copy") ms"
  row "reduction of $n securities x $days days" "$(number "$reduce") ms"
done

eval "small_reduce=\$reduce_$small large_reduce=\$reduce_$large large_copy=\$copy_$large"
at_most "reduction of $large x $days vs cp -r + fsync" "$(calc "$large_reduce / $large_copy")" x 2
at_most "reduction cost, $small -> $large securities" "$(calc "$large_reduce / $small_reduce")" x 11
