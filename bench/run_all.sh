#!/bin/sh
# Every benchmark, then one table of what each measured beside its goal: what `make bench` runs
# on the release build.
#   sh bench/run_all.sh [--bin=DIR] [--scratch=DIR] [--quick]
# DIR defaults as in bench_common.sh; each script works in a folder of its own under the
# scratch folder. Ends with 1 when a benchmark did not run; a figure beyond its goal is no
# failure.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

rows="$scratch/table.tsv"
: >"$rows"
quick_flag=""
[ "$quick" = 1 ] && quick_flag=--quick
failed=""

for program in bench_keyed_store bench_price_file bench_chart_passes bench_name_mapping; do
  echo "== $program"
  # Their scratch folders go under ours as well.
  TMPDIR="$scratch" "$bin/$program" $quick_flag --table="$rows" ||
    failed="$failed $program"
done
for script in reduction chart_keys memory startup scan; do
  echo "== $script.sh"
  sh "$here/$script.sh" $quick_flag --bin="$bin" --scratch="$scratch/$script" --table="$rows" ||
    failed="$failed $script.sh"
done

echo
echo "Benchmarks on $(nproc) cores ($(uname -m)), $(date +%Y-%m-%d)$([ "$quick" = 1 ] && echo ', quick sizes: the figures mean nothing')"
echo "ratio: the figure over its goal (the goal over the figure for a rate); above 1 the goal is not met yet"
echo
awk -F '\t' '
  { figure[NR] = $1; measured[NR] = $2; goal[NR] = $3; ratio[NR] = $4
    if (length($1) > w1) w1 = length($1); if (length($2) > w2) w2 = length($2)
    if (length($3) > w3) w3 = length($3) }
  END {
    if (w1 < 6) w1 = 6; if (w2 < 8) w2 = 8; if (w3 < 4) w3 = 4
    printf "%-" w1 "s  %" w2 "s  %-" w3 "s  %s\n", "figure", "measured", "goal", "ratio"
    for (i = 1; i <= NR; i++)
      printf "%-" w1 "s  %" w2 "s  %-" w3 "s  %s\n", figure[i], measured[i], goal[i], ratio[i]
  }' "$rows"

if [ -n "$failed" ]; then
  echo "$0: these did not run to the end:$failed" >&2
  exit 1
fi
