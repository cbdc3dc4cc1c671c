#!/usr/bin/env bash
# Accepts what a failing run kept beside its expected files: each NAME.actual.EXT (a scenario's
# snapshot, a golden picture, a price file report) replaces NAME.EXT, and each NAME.actual (a
# data directory dump) replaces NAME. A kept file whose expected one is missing is named and
# left where it is. Build folders (those holding a CMakeCache.txt) and hidden folders are not
# searched.
#
#   scripts/accept-snapshots.sh [--list] [FOLDER ...]
#
# FOLDER is the source tree when none is given; name a scenario's folder to accept its files
# alone. --list names what would be replaced and changes nothing.
set -euo pipefail

usage() {
    echo "usage: $0 [--list] [FOLDER ...]" >&2
    exit 2
}

list=0
folders=()
for arg in "$@"; do
    case $arg in
        --list) list=1 ;;
        --help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) usage ;;
        *) folders+=("$arg") ;;
    esac
done
if [ ${#folders[@]} -eq 0 ]; then
    cd "$(dirname "$0")/.."
    folders=(.)
fi
for folder in "${folders[@]}"; do
    [ -d "$folder" ] || { echo "$0: no folder $folder" >&2; exit 2; }
done

# The expected file a kept one stands for: end.actual.txt -> end.txt, data.dump.actual ->
# data.dump.
expected_of() {
    local dir="" name=${1##*/}
    [[ $1 != */* ]] || dir=${1%/*}/
    case $name in
        *.actual) echo "$dir${name%.actual}" ;;
        *) echo "$dir${name%.actual.*}.${name##*.}" ;;
    esac
}

kept=$(find "${folders[@]}" \( -name '.?*' -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
    -prune -o -type f \( -name '*.actual.*' -o -name '*.actual' \) -print | LC_ALL=C sort)

replaced=0
orphans=0
while IFS= read -r actual; do
    [ -n "$actual" ] || continue
    actual=${actual#./}
    expected=$(expected_of "$actual")
    if [ ! -f "$expected" ]; then
        echo "no expected file for $actual: left as it is" >&2
        orphans=$((orphans + 1))
        continue
    fi
    if [ $list -eq 1 ]; then
        echo "would replace $expected"
    else
        mv -f "$actual" "$expected"
        echo "replaced $expected"
    fi
    replaced=$((replaced + 1))
done <<<"$kept"

if [ $replaced -eq 0 ] && [ $orphans -eq 0 ]; then
    echo "nothing to accept: no file kept by a failing run"
fi
[ $orphans -eq 0 ]
