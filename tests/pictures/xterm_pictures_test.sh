#!/usr/bin/env bash
# The chart in a terminal that shows sixel pictures: ctrv's launcher runs in xterm -ti vt340 on
# a virtual X server, the chart is started from its menu, a ticker typed and the cursor moved
# by the arrow keys; a screenshot must hold plotmod's headless picture of the same state, and
# once the chart and the launcher are left, the picture must be gone and ctrv ended with 0.
#
# usage: xterm_pictures_test.sh CTRV PLOTMOD X_SCREENSHOT PICTURE_COMPARE
set -u

if [[ "${1:-}" != --inside ]]; then
    for tool in xvfb-run xterm xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed; the picture terminal test needs xvfb-run, xterm and xdotool."
            exit 77
        fi
    done
    timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
    exit $?
fi
shift

ctrv=$1
plotmod=$2
screenshot=$3
compare=$4

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        [[ -s "$log" ]] && { echo "--- $log"; cat "$log"; }
    done
    exit 1
}

# The demo suite, its holidays good for decades so that no reminder asks for a key; the
# launcher's market date is fixed at its last day, Thursday 12/24/26 (day 17160).
cd "$work" || exit 1
"$ctrv" demo suite >"$work/demo.log" 2>&1 || fail "ctrv demo"
cd suite || exit 1
"$ctrv" holidays 2068 >>"$work/demo.log" 2>&1 || fail "ctrv holidays"

# plotmod's own picture of the state the keys below reach.
printf 'WAVE<Enter><Left><Left><Left><snap:moved><Esc><Esc>' >"$work/keys.txt"
"$plotmod" S 17160 0 0 3 5 1 --console=headless --keys="$work/keys.txt" --snap="$work/ref_" \
    >"$work/reference.log" 2>&1 || fail "plotmod's headless picture"

# 120 x 42 cells of xterm's 6 x 13 font: 720 x 546 pixels, room for the chart at 640 x 480.
xterm -ti vt340 -geometry 120x42+0+0 -e sh -c \
    "'$ctrv' --console=terminal --today=2026-12-24 2>'$work/ctrv.err.log'; echo \$? >'$work/status'" \
    >"$work/xterm.log" 2>&1 &
pid=$!
sleep 2
xdotool type --delay 50 6 || fail "xdotool cannot type"
sleep 2
xdotool type --delay 50 WAVE
xdotool key Return
sleep 2
xdotool key --delay 100 Left Left Left
sleep 2
"$screenshot" "$work/chart.png" || fail "no screenshot of the chart"
"$compare" "$work/chart.png" "$work/ref_moved.png" >"$work/compare.log" 2>&1 ||
    fail "the chart in xterm is not plotmod's picture"

# Esc leaves the chart for the ticker prompt, Esc there ends plotmod, Esc leaves the launcher.
xdotool key --delay 300 Escape Escape
sleep 2
"$screenshot" "$work/menu.png" || fail "no screenshot of the menu"
"$compare" "$work/menu.png" "$work/ref_moved.png" --absent >"$work/absent.log" 2>&1 ||
    fail "the chart's picture is still there after the chart ended"
xdotool key Escape
for _ in $(seq 1 50); do
    [[ -s "$work/status" ]] && break
    sleep 0.2
done
[[ "$(cat "$work/status" 2>/dev/null)" == 0 ]] || fail "ctrv did not end with 0"
wait "$pid"
pid=
echo "PASS: $(cat "$work/compare.log")"
