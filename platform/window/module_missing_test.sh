#!/usr/bin/env bash
# module_missing_test.sh PROGRAM: the chart's test program, copied where no window module stands
# beside it and given a display, says that it needs a graphical display and why there is no
# window, and ends with status 1: it does not fail to start.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/program"
status=0
(cd "$dir" && DISPLAY=:999 ./program >/dev/null 2>err.txt) || status=$?
fail() { echo "FAIL: $1"; cat "$dir/err.txt"; exit 1; }
[ "$status" = 1 ] || fail "status $status, not 1"
grep -q "^No window: the window backend cannot be loaded: .*suite_window.so" "$dir/err.txt" ||
  fail "no word of the missing module"
grep -q "needs a graphical display" "$dir/err.txt" || fail "no word of the display it needs"
echo "PASS: without its module the program says that it needs a graphical display"
