#!/bin/sh
# The chart in the SDL window on a virtual display: a ticker typed into the window draws its
# chart, the picture the window shows as the headless scenario chart_first_ticker draws it; Esc
# leaves it for the prompt (the program goes on) and Esc again ends the program with the text
# mode back, as that scenario ends. Skips (status 77) only when xvfb-run or xdotool is missing.
#   window.sh BIN_DIR SCRATCH_DIR LSAN_SUPPRESSIONS EXPECTED_END EXPECTED_CHART
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" != "--inside" ]; then
    [ $# -eq 5 ] || fail "usage: $0 BIN_DIR SCRATCH_DIR LSAN_SUPPRESSIONS EXPECTED_END EXPECTED_CHART"
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    exec timeout 80 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$@"
fi

bin=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch" && cd "$scratch" || fail "no scratch folder"
"$bin/chartdata" || fail "chartdata"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$4${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$bin/plotmod" S 3819 0 0 3 5 1 --console=window --snap=win_ >log.txt 2>&1 &
pid=$!

window=$(timeout 20 xdotool search --sync --name '^PLOTMOD$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { kill "$pid" 2>/dev/null; cat log.txt >&2; fail "no PLOTMOD window"; }
timeout 10 xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
sleep 0.5
xdotool type --delay 50 ACME
xdotool key Return
sleep 1
"$bin/window_picture" "$window" "$6" || { kill "$pid" 2>/dev/null; fail "the window shows another chart"; }
xdotool key Escape
# Had the ticker not loaded, this Esc would have ended the program at the prompt.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the first Esc ended the program: no chart was shown"
xdotool key Escape

waited=0
while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge 100 ]; then
        kill -9 "$pid" 2>/dev/null
        fail "the program still runs 10 seconds after the last Esc"
    fi
    sleep 0.1
    waited=$((waited + 1))
done
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { cat log.txt >&2; fail "the program ended with status $status"; }
cmp -s win_end.txt "$5" || { diff win_end.txt "$5" >&2; fail "the end screen differs"; }
echo "PASS: the chart ran in the window and ended as on the headless console"
