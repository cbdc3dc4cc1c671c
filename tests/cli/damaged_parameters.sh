#!/usr/bin/env bash
# damaged_parameters.sh PROGRAM: the program starts and ends cleanly whatever SYSPARMS.IDX holds.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
for size in 0 1 100 511 512 4096; do
  head -c "$size" /dev/urandom > SYSPARMS.IDX
  timeout 20 "$program" S 9000 0 0 </dev/null >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "exit status $status with a SYSPARMS.IDX of $size random bytes"
    exit 1
  fi
done
