#!/bin/sh
# The graphics test program in the SDL window on a virtual display: its window must appear at
# 640 × 480 (the 4:3 window at factor 1 on a 1024 × 768 screen), and Esc typed into it must
# end the program with status 0. Skips (status 77) only when xvfb-run or xdotool is missing.
#   window_under_xvfb.sh PROGRAM LSAN_SUPPRESSIONS
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" != "--inside" ]; then
    [ $# -eq 2 ] || fail "usage: $0 PROGRAM LSAN_SUPPRESSIONS"
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed, so the window cannot be tested"
            exit 77
        fi
    done
    exec timeout 80 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$1" "$2"
fi

program=$2
# No sound card and no GL on the virtual display; the window libraries' own lasting
# allocations are not the program's leaks.
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$3${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$program" 16 --console=window >"$log" 2>&1 &
pid=$!

# The window's title is the program's name in capitals, as a DOS program showed it.
window=$(timeout 20 xdotool search --sync --name '^GFXDEMO$' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null
    cat "$log" >&2
    fail "no GFXDEMO window appeared within 20 seconds"
fi

eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 640 ] || [ "$HEIGHT" != 480 ]; then
    kill "$pid" 2>/dev/null
    fail "the window is ${WIDTH} x ${HEIGHT}, expected 640 x 480"
fi

# Without a window manager the focus is given directly; then Esc goes to the window.
timeout 10 xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
sleep 0.5
xdotool key Escape

waited=0
while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge 100 ]; then
        kill -9 "$pid" 2>/dev/null
        fail "the program still runs 10 seconds after Esc"
    fi
    sleep 0.1
    waited=$((waited + 1))
done
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    fail "the program ended with status $status after Esc"
fi
echo "PASS: the window appeared at 640 x 480 and Esc ended the program"
