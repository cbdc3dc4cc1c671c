#!/usr/bin/env bash
# expect_output.sh STATUS TEXT PROGRAM [ARGS...]: the program, run in an empty directory,
# exits with STATUS and prints exactly TEXT (plus a line end when TEXT is not empty).
set -u
want_status=$1 want_text=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(cd "$dir" && "$@" 2>/dev/null; echo "status=$?")
want=$( [ -n "$want_text" ] && printf '%s\n' "$want_text"; echo "status=$want_status")
if [ "$out" != "$want" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$want" "$out"
  exit 1
fi
