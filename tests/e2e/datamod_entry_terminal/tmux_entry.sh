#!/usr/bin/env bash
# The daily price entry in a real terminal: datamod runs in tmux on the fixture's suite
# directory, keys go in by send-keys once each field's prompt shows (each edit drops keys
# typed ahead of it), and afterwards the price files are compared with the expected report.
#
# Usage: tmux_entry.sh DATAMOD DATAMODDATA EXPECTED   (exit 77 without tmux: skipped)
set -u
datamod=$1 datamoddata=$2 expected=$3

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi
export LC_ALL=C.UTF-8

socket="datamod-entry-$$-$RANDOM"
work=$(mktemp -d)
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
capture() { tm capture-pane -p -t entry 2>/dev/null; }

# Polls (at most 10 s) until the screen shows TEXT.
wait_for() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(capture) == *"$1"* ]] && return 0
        sleep 0.1
    done
    echo "FAIL: the screen never showed '$1':"
    capture
    exit 1
}

# Types the keys once the prompt of the field that takes them shows.
type_at() {
    local prompt=$1
    shift
    wait_for "$prompt"
    sleep 0.2
    tm send-keys -t entry "$@"
}

(cd "$work" && "$datamoddata" && cp -R DATA BEFORE) || {
    echo "FAIL: the suite directory could not be made"
    exit 1
}

tm new-session -d -s entry -x 80 -y 25 \
    "cd '$work' && env TERM=xterm-256color '$datamod' S 3742 2 1; echo \$? >'$work/status'; sleep 30"

type_at "Enter ticker symbol for security" -l ACME
tm send-keys -t entry Enter
type_at "Enter date of price change" -l 030590
type_at "Enter the day's High Price." -l "52 1/4"
type_at "Enter the day's Low Price." -l "51 3/8"
type_at "Enter the day's Closing Price." -l "51 7/8"
type_at "Enter volume in hundreds." -l 2500
tm send-keys -t entry Enter
wait_for "03/06/90"
type_at "Enter date of price change" Escape
type_at "Enter ticker symbol for security" Escape

for ((i = 0; i < 100; i++)); do
    [[ -s $work/status ]] && break
    sleep 0.1
done
status=$(cat "$work/status" 2>/dev/null)
if [[ $status != 0 ]]; then
    echo "FAIL: datamod ended with '${status:-nothing}', not 0"
    exit 1
fi

cd "$work" && "$datamoddata" --diff BEFORE DATA --expect "$expected" || exit 1
echo "PASS"
