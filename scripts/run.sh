#!/usr/bin/env bash
# Starts the launcher from the build in $1 in the suite directory $2, made with demo data the
# first time.
set -euo pipefail
build=$(cd "$1" && pwd)
[ -e "$2/SYSPARMS.IDX" ] || "$build/bin/ctrv" demo "$2"
cd "$2"
exec "$build/bin/ctrv" "${@:3}"
