#!/usr/bin/env bash
# Starts the suite from the build in $1, in the suite directory $2.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
cd "$2"
# Today as a market date: days since Monday 31 December 1979.
today=$(( ( $(date -u -d "$(date +%F)" +%s) - $(date -u -d 1979-12-31 +%s) ) / 86400 ))
"$build/bin/datamod" S "$today" 2 1 "${@:3}"
echo "datamod started and ended (its operations are still to come); plotmod: $build/bin/plotmod"
