#!/usr/bin/env bash
# The window console on a virtual X server: keyshow is started with --console=window, keys are
# typed into its window with xdotool, and its end snapshot must show them as PC keys; then the
# window is closed as a window manager closes it, and keyshow must end cleanly on the Esc keys
# that follow.
#
# usage: window_xvfb_test.sh KEYSHOW CLOSE_REQUEST LSAN_SUPPRESSIONS
set -u

if [[ "${1:-}" != --inside ]]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed; the window test needs xvfb-run and xdotool."
            exit 77
        fi
    done
    timeout 150 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
    exit $?
fi
shift

keyshow=$1
close_request=$2
suppressions=$3

# No sound card on the virtual server. Its GL driver is unloaded before the leak check runs,
# so that its allocations could not be told apart from ours: draw without GL.
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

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

# Starts keyshow in a window and sets $pid and $window.
start_keyshow() {
    local name=$1
    "$keyshow" --console=window --snap="$work/${name}_" >"$work/$name.out.log" \
        2>"$work/$name.err.log" &
    pid=$!
    window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [[ -n "$window" ]] || fail "$name: no window appeared within 15 s"
    xdotool windowfocus --sync "$window" || fail "$name: cannot focus the window"
}

# Waits (at most 15 s) for keyshow to end and sets $status.
wait_for_end() {
    local name=$1
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "$name: keyshow did not end within 15 s"
    fi
    wait "$pid"
    status=$?
    pid=
}

# The keys of the history line of an end snapshot, one "E:CCC" a line.
history_of() {
    grep -o 'History:.*' "$1" | grep -o '[01]:[0-9][0-9][0-9]'
}

# 1. Keys typed into the window arrive as the PC's keys; Esc twice ends keyshow.
start_keyshow typed
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 1280 && "$HEIGHT" == 960 ]] ||
    fail "the window is ${WIDTH}x$HEIGHT, not 1280x960 (640x480 twice on a 1280x1024 screen)"
xdotool key --delay 30 Left ctrl+Left F1 ctrl+c a shift+a ctrl+Return BackSpace Escape Escape
wait_for_end typed
[[ $status == 0 ]] || fail "keyshow ended with status $status after Esc Esc"
snapshot=$work/typed_end.txt
[[ -f "$snapshot" ]] || fail "no end snapshot was written"
expected="1:075 1:115 1:059 1:003 0:097 0:065 0:010 0:008 0:027 0:027"
got=$(history_of "$snapshot" | tr '\n' ' ' | sed 's/ $//')
[[ "$got" == "$expected" ]] || fail "history is '$got', expected '$expected'"
grep -q 'Last key: 0 027' "$snapshot" || fail "the last key shown is not Esc"

# 2. Closing the window makes every later key Esc, so keyshow ends by itself.
start_keyshow closed
xdotool key --delay 30 F10
sleep 0.3
"$close_request" "$window" || fail "cannot ask the window to close"
wait_for_end closed
[[ $status == 0 ]] || fail "keyshow ended with status $status after its window was closed"
got=$(history_of "$work/closed_end.txt" | tr '\n' ' ' | sed 's/ $//')
[[ "$got" == "1:068 0:027 0:027" ]] || fail "history after the close is '$got'"

echo "PASS: keys typed into the window and the window's close both reach keyshow"
