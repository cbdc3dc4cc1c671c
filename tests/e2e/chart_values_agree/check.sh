#!/bin/sh
# The chart's value column against `ctrv values` for the same days, in both menus: the chart
# runs on the headless console with keys.txt, and every snapshot's value column is compared
# with the row of its cursor day.
#   check.sh BIN_DIR SCENARIO_DIR SCRATCH_DIR
set -u
bin=$1
scenario=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/snap" && cd "$scratch" || exit 1
"$bin/chartdata" || exit 1
timeout 60 "$bin/plotmod" S 3819 0 0 3 5 1 --console=headless --keys="$scenario/keys.txt" \
    --snap=snap/ >/dev/null || { echo "FAIL: the chart did not end normally"; exit 1; }
"$bin/ctrv" values ACME --date 06/15/90 >values.tsv || { echo "FAIL: ctrv values"; exit 1; }
status=0
count=0
for snap in snap/day_*.txt; do
    awk -f "$scenario/compare.awk" values.tsv "$snap" || status=1
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no snapshot of a day"; exit 1; }
[ "$status" -eq 0 ] && echo "PASS: $count days agree with ctrv values"
exit "$status"
