#!/usr/bin/env bash
# The terminal console through a real terminal: the key test program runs in tmux, keys go in
# by name and as raw bytes (send-keys), and the screen comes back by capture-pane. Frames must
# come out as box-drawing characters and every key as its PC code; the terminal must be given
# back after a normal end and after SIGTERM.
#
# Usage: tmux_keys_test.sh KEYSHOW   (exit 77 when tmux is not installed: skipped)
set -u
program=$1

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi
export LC_ALL=C.UTF-8

socket="terminal-keys-$$-$RANDOM"
work=$(mktemp -d)
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
term=""
fail() {
    echo "FAIL [TERM=$term]: $*"
    failures=$((failures + 1))
}

tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
capture() { tm capture-pane -p -t keys 2>/dev/null; }
row() { capture | sed -n "$(($1 + 1))p"; }

# Polls (at most 5 s) until COMMAND... succeeds.
eventually() {
    local i
    for ((i = 0; i < 50; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
screen_has() { [[ $(capture) == *"$1"* ]]; }
screen_lacks() { ! screen_has "$1"; }
file_has() { [[ -s $1 ]]; }

# The program, and after it the checks that the terminal is as it was: the modes (stty) and
# the extended key reports (a key read raw after the end).
cat >"$work/run.sh" <<'RUN'
term=$1 program=$2 out=$3
before=$(stty -g)
env TERM="$term" "$program"
status=$?
after=$(stty -g)
if [ "$before" = "$after" ]; then modes=restored; else modes=changed; fi
echo "$status $modes" >"$out.status"
stty raw -echo
dd bs=64 count=1 2>/dev/null | od -An -tx1 | tr -d ' \n' >"$out.key"
stty "$before"
sleep 10
RUN

start() {
    tm kill-session -t keys >/dev/null 2>&1
    rm -f "$work/run.status" "$work/run.key"
    tm new-session -d -s keys -x 80 -y 25 "sh '$work/run.sh' '$term' '$program' '$work/run'"
    # Keys that tmux cannot send to a plain terminal (C-Enter) it sends as extended reports
    # once the program asks for them.
    tm set-option -g extended-keys on
    eventually screen_has "Key test" || fail "the key test screen did not come up"
}

send() {
    local key=$1
    if [[ $key == hex:* ]]; then
        # shellcheck disable=SC2046
        tm send-keys -t keys -H $(sed 's/../& /g' <<<"${key#hex:}")
    else
        tm send-keys -t keys "$key"
    fi
}

history_tail() {
    row 21 | sed 's/.*History://; s/║//g' | tr -s ' ' '\n' | grep . | tail -n "$1" | tr '\n' ' ' |
        sed 's/ $//'
}

# check_keys KEY=CODE ...: KEY a tmux key name or hex:BYTES, CODE as the program shows it.
check_keys() {
    local pair expected=() want got=""
    for pair in "$@"; do
        send "${pair%=*}"
        expected+=("${pair##*=}")
    done
    want="${expected[*]}"
    tail_matches() {
        got=$(history_tail "${#expected[@]}")
        [[ $got == "$want" ]]
    }
    eventually tail_matches || fail "keys ${*}: got '$got'"
}

check_frames() {
    local lines r
    mapfile -t lines < <(capture)
    [[ ${lines[0]} == ╔═*" Key test "*═╗ ]] || fail "top of the frame: ${lines[0]}"
    [[ ${lines[24]} == ╚══*══╝ ]] || fail "bottom of the frame: ${lines[24]}"
    for ((r = 0; r < 25; r++)); do
        # Every character is one cell wide, so each row is 80 characters.
        [[ ${#lines[r]} -eq 80 ]] || fail "row $r is ${#lines[r]} characters: ${lines[r]}"
        if ((r > 0 && r < 24)); then
            [[ ${lines[r]} == ║*║ ]] || fail "row $r is not inside the double frame: ${lines[r]}"
        fi
    done
    [[ ${lines[16]} == *┌───*┐* && ${lines[17]} == *│*│* && ${lines[18]} == *└───*┘* ]] ||
        fail "single frame: ${lines[16]} / ${lines[18]}"
    # The 256 characters in order, 32 a row (blanks taken out: 0 and 32 show as blanks).
    local expected=(
        "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
        "!\"#\$%&'()*+,-./0123456789:;<=>?"
        "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
        "\`abcdefghijklmnopqrstuvwxyz{|}~⌂"
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
        "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"$'\u00a0'
    )
    for ((r = 0; r < 8; r++)); do
        local shown=${lines[r + 4]:1:78}
        shown=${shown// /}
        [[ $shown == "${expected[r]}" ]] || fail "character row $((r + 4)): '$shown'"
    done
}

check_cursor() {
    local where
    where=$(tm display-message -p -t keys '#{cursor_y} #{cursor_x} #{cursor_flag}')
    [[ $where == "20 17 1" ]] || fail "cursor (row col shown): $where, not after the last key"
}

check_keys_by_name() {
    check_keys Left=1:075 Right=1:077 Up=1:072 Down=1:080 Home=1:071 End=1:079 PgUp=1:073 \
        PgDn=1:081 IC=1:082 DC=1:083
    check_keys C-Left=1:115 C-Right=1:116 C-Home=1:119 C-End=1:117 C-PgUp=1:132 C-PgDn=1:118 \
        F1=1:059 F10=1:068 BSpace=0:008 Enter=0:013
    check_keys Tab=0:009 C-j=0:010 C-d=0:004 C-k=0:011 C-c=1:003 +=0:043 a=0:097 Z=0:090 \
        Space=0:032 C-Enter=0:010
    # The documented alternatives: Alt stands in for Ctrl.
    check_keys M-Left=1:115 M-Right=1:116 M-Home=1:119 M-End=1:117 M-PgUp=1:132 M-PgDn=1:118 \
        M-Enter=0:010 M-BSpace=0:127
    check_cursor
}

check_raw_sequences() {
    # xterm's modifier forms, the F1 forms, the Home/End forms
    check_keys hex:1b5b313b3544=1:115 hex:1b5b313b3543=1:116 hex:1b5b353b357e=1:132 \
        hex:1b4f50=1:059 hex:1b5b31317e=1:059 hex:1b5b5b41=1:059 hex:1b5b48=1:071 \
        hex:1b5b46=1:079 hex:1b4f48=1:071 hex:1b4f46=1:079
    check_keys hex:1b5b317e=1:071 hex:1b5b347e=1:079 hex:1b5b377e=1:071 hex:1b5b387e=1:079 \
        hex:7f=0:008 hex:08=0:008 hex:0a=0:010 hex:0d=0:013 hex:1b1b5b44=1:115
    # The extended key reports of Ctrl+Enter and Ctrl+Backspace
    check_keys hex:1b5b31333b3575=0:010 hex:1b5b32373b353b31337e=0:010 \
        hex:1b5b3132373b3575=0:127 hex:1b5b32373b353b3132377e=0:127 hex:1b0d=0:010 \
        hex:1b7f=0:127
    # A lone Esc is Esc after a short wait.
    check_keys Escape=0:027 x=0:120
}

# Keys typed while the notice asks for a larger terminal are typed blind: they are dropped,
# and the screen comes back as it was.
check_resize() {
    local before after
    before=$(capture)
    tm resize-window -t keys -x 60 -y 20
    eventually screen_has "Please enlarge the terminal" || fail "no notice on a small terminal"
    send 1
    send Enter
    sleep 1
    tm resize-window -t keys -x 80 -y 25
    eventually screen_has "Key test" || fail "the screen did not come back when enlarged"
    after=$(capture)
    [[ $after == "$before" ]] || fail "keys typed under the notice reached the program: $(row 21)"
    check_frames
    check_keys x=0:120
}

# Waits for the end of the program and checks what it left behind.
check_given_back() {
    local status=$1
    eventually file_has "$work/run.status" || {
        fail "the program did not end"
        return
    }
    [[ $(cat "$work/run.status") == "$status restored" ]] ||
        fail "end: '$(cat "$work/run.status")', not '$status restored'"
    eventually screen_lacks "Key test" || fail "the shell's screen did not come back"
    # With the extended key reports off again, tmux has no way to send C-Enter: only x comes.
    send C-Enter
    send x
    eventually file_has "$work/run.key" || fail "no key read after the end"
    [[ $(cat "$work/run.key" 2>/dev/null) == 78 ]] ||
        fail "extended key reports still on after the end: $(cat "$work/run.key" 2>/dev/null)"
}

for term in xterm-256color screen; do
    start
    check_frames
    check_keys_by_name
    check_raw_sequences
    [[ $term == xterm-256color ]] && check_resize
    send a
    send Escape
    send Escape
    check_given_back 0
done

# A fatal signal gives the terminal back too.
term=xterm-256color
start
pid=$(ps -o pid= --ppid "$(tm display-message -p -t keys '#{pane_pid}')" | tr -d ' ')
if [[ -n $pid ]]; then
    kill -TERM "$pid"
    check_given_back 143
else
    fail "no program to signal"
fi

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "PASS"
