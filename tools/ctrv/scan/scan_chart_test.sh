#!/bin/sh
# ctrv scan against the chart: for every security of a demo suite (trending, falling, range
# bound, a split's jump, cyclical, inactive for its last half year) on three days, the chart
# started with the ticker after its seven arguments shows, for the day its window ends on, the
# date and the two ratings the scan's row gives.
# Usage: scan_chart_test.sh BIN_DIR   (ctrv and plotmod there)
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$bin/ctrv" demo demo --today=2027-01-06 >/dev/null || { echo "FAIL: ctrv demo"; exit 1; }
cd demo || exit 1
printf '<snap:chart><Esc>' >keys.txt
status=0
count=0
for date in 2027-01-05 2026-06-15 2025-11-28; do
    day=$("$bin/ctrv" date "$date") || exit 1
    "$bin/ctrv" scan --date "$date" --all --csv --columns ticker,date,upRating,downRating \
        >scan.csv || { echo "FAIL: ctrv scan --date $date"; exit 1; }
    # One line a security: ticker, date, up, down (no field of these holds a comma).
    tail -n +2 scan.csv >rows.csv
    while IFS=, read -r ticker rated up down; do
        rm -rf snap && mkdir snap
        timeout 60 "$bin/plotmod" S "$day" 0 0 3 5 1 "$ticker" --console=headless \
            --keys=keys.txt --snap=snap/ >/dev/null </dev/null ||
            { echo "FAIL: $ticker on $date: the chart did not end by itself"; status=1; continue; }
        # The date box and the rating box of the VGA chart's text trace (x y colour text).
        shown=$(awk 'NR > 2 {
                text = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", text); gsub(/ /, "", text)
                if ($1 == 328 && ($2 == 13 || $2 == 14)) d = text
                if ($2 == 336 && $1 >= 528 && $1 < 560) u = text
                if ($2 == 336 && $1 >= 592) n = text
            } END { print d "," u "," n }' snap/chart.txt)
        if [ "$shown" != "$rated,$up,$down" ]; then
            echo "FAIL: $ticker on $date: the chart shows $shown, ctrv scan gives $rated,$up,$down"
            status=1
        fi
        count=$((count + 1))
    done <rows.csv
done
[ "$count" -eq 18 ] || { echo "FAIL: $count securities compared, not 18"; exit 1; }
[ "$status" -eq 0 ] && echo "PASS: $count ratings agree with the chart"
exit "$status"
