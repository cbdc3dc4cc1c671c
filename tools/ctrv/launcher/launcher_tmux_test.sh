#!/bin/sh
# The launcher in a real terminal: the menu on a demo suite, the daily price entry started in
# the same terminal, the menu back after it, and Esc ending the launcher with status 0; then on
# a terminal without colours (a VT100) the selected entry in reverse and the screen cleared at
# the end.
# Usage: launcher_tmux_test.sh CTRV   (datamod is taken from the folder of CTRV)
# Exit status 77 (skipped) when tmux or datamod is not there.
set -eu

CTRV=$1
command -v tmux >/dev/null 2>&1 || exit 77
[ -x "$(dirname "$CTRV")/datamod" ] || exit 77

WORK=$(mktemp -d)
SOCKET="$WORK/tmux.socket"
tmux_() { tmux -S "$SOCKET" "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1 || true; rm -rf "$WORK"' EXIT

cd "$WORK"
"$CTRV" demo demo >/dev/null

tmux_ -f /dev/null new-session -d -x 80 -y 25 -c "$WORK/demo" \
    "'$CTRV' --console=terminal; echo \$? > '$WORK/status'; sleep 30"

screen_() { tmux_ capture-pane -p; }

# Waits up to ten seconds until the screen shows $1 and does not show $2 (when given).
wait_for() {
    tries=0
    while [ $tries -lt 100 ]; do
        shown=$(screen_)
        if printf '%s' "$shown" | grep -q -- "$1"; then
            if [ $# -lt 2 ] || ! printf '%s' "$shown" | grep -q -- "$2"; then
                return 0
            fi
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    echo "The screen never showed \"$1\"${2:+ without \"$2\"}:" >&2
    screen_ >&2
    exit 1
}

wait_for "OLM Vantrel"
wait_for "Daily Price Entry"
wait_for "Security Status Change"

tmux_ send-keys 1
wait_for "Price Data Maintenance" "OLM Vantrel"

tmux_ send-keys Escape
wait_for "OLM Vantrel" "Price Data Maintenance"

# Leaves the launcher with Esc and waits up to ten seconds for it to end; it must end with 0.
leave() {
    tmux_ send-keys Escape
    tries=0
    while [ ! -s "$WORK/status" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    status=$(cat "$WORK/status" 2>/dev/null || echo none)
}

leave
if [ "$status" != 0 ]; then
    echo "ctrv ended with status $status, not 0" >&2
    screen_ >&2
    exit 1
fi

# A VT100: no colours and no screen of the program's own.
rm -f "$WORK/status"
tmux_ kill-session >/dev/null 2>&1 || true
tmux_ -f /dev/null new-session -d -x 80 -y 25 -c "$WORK/demo" \
    "env TERM=vt100 '$CTRV' --console=terminal; echo \$? > '$WORK/status'; sleep 30"
wait_for "OLM Vantrel"
# The entry's row as the terminal shows it, with its attributes.
entry_row() { tmux_ capture-pane -p -e | sed -n "$(($1 + 4))p"; }
reversed() { entry_row "$1" | grep -q "$(printf '\033')\[7m *$1 "; }
wait_reversed() {
    tries=0
    while ! reversed "$1"; do
        tries=$((tries + 1))
        if [ $tries -ge 100 ]; then
            echo "On a VT100 entry $1 is not shown in reverse: $(entry_row "$1" | od -c | head -3)" >&2
            exit 1
        fi
        sleep 0.1
    done
}
wait_reversed 1
if reversed 2; then
    echo "On a VT100 entry 2 is in reverse though entry 1 is selected" >&2
    exit 1
fi
tmux_ send-keys Down
wait_reversed 2
leave
if [ "$status" != 0 ] || screen_ | grep -q "OLM Vantrel"; then
    echo "On a VT100 the launcher ended with $status, and the screen after it:" >&2
    screen_ >&2
    exit 1
fi
echo "launcher menu, daily price entry and back, and on a VT100: passed"
