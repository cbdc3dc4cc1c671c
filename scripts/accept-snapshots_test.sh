#!/usr/bin/env bash
# The accepting script on a made-up tree holding every kind of kept file the tests write: a
# scenario's text and picture snapshots, a golden picture, a price file report, a data dump,
# one kept file without its expected one, and a build folder's files that must stay.
#   accept-snapshots_test.sh SCRIPT
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

mk() { mkdir -p "$(dirname "$work/$1")" && printf '%s' "$2" >"$work/$1"; }
mk tests/e2e/chart_cga/end.txt old
mk tests/e2e/chart_cga/end.actual.txt new-end
mk tests/e2e/chart_cga/item_4.png old
mk tests/e2e/chart_cga/item_4.actual.png new-picture
mk tests/e2e/chart_cga/chart.txt unchanged
mk tests/e2e/chart_cga/keys.txt keys
mk plotmod/screen/pictures/mode6_adx.png old
mk plotmod/screen/pictures/mode6_adx.actual.png new-golden
mk tests/e2e/datamod_split_halves/price_files.diff old
mk tests/e2e/datamod_split_halves/price_files.actual.diff new-diff
mk tests/e2e/datamod_reduce_one/data.dump old
mk tests/e2e/datamod_reduce_one/data.dump.actual new-dump
mk tests/e2e/chart_zoom/gone.actual.txt orphan
mk build/CMakeCache.txt ""
mk build/e2e-scratch/x/end.txt old
mk build/e2e-scratch/x/end.actual.txt build-file

expected_list="would replace $work/plotmod/screen/pictures/mode6_adx.png
would replace $work/tests/e2e/chart_cga/end.txt
would replace $work/tests/e2e/chart_cga/item_4.png
would replace $work/tests/e2e/datamod_reduce_one/data.dump
would replace $work/tests/e2e/datamod_split_halves/price_files.diff"

listed=$(bash "$script" --list "$work" 2>"$work/err") && fail "--list ended well beside an orphan"
[ "$listed" = "$expected_list" ] || fail "--list named:
$listed"
grep -q "no expected file for $work/tests/e2e/chart_zoom/gone.actual.txt" "$work/err" ||
    fail "the orphan was not named"
[ "$(cat "$work/tests/e2e/chart_cga/end.txt")" = old ] || fail "--list changed a file"

rm "$work/tests/e2e/chart_zoom/gone.actual.txt"
only=$(bash "$script" "$work/tests/e2e/chart_cga") || fail "one scenario's folder"
[ "$only" = "replaced $work/tests/e2e/chart_cga/end.txt
replaced $work/tests/e2e/chart_cga/item_4.png" ] || fail "one folder replaced:
$only"

bash "$script" "$work" >/dev/null || fail "the whole tree"
for pair in tests/e2e/chart_cga/end.txt:new-end tests/e2e/chart_cga/item_4.png:new-picture \
    tests/e2e/chart_cga/chart.txt:unchanged plotmod/screen/pictures/mode6_adx.png:new-golden \
    tests/e2e/datamod_split_halves/price_files.diff:new-diff \
    tests/e2e/datamod_reduce_one/data.dump:new-dump build/e2e-scratch/x/end.txt:old; do
    file=${pair%%:*}
    [ "$(cat "$work/$file")" = "${pair#*:}" ] || fail "$file holds $(cat "$work/$file")"
done
[ -z "$(find "$work" -path "$work/build" -prune -o -name '*.actual*' -print)" ] ||
    fail "kept files are left"
[ -f "$work/build/e2e-scratch/x/end.actual.txt" ] || fail "a build folder's file was moved"
[ "$(bash "$script" "$work")" = "nothing to accept: no file kept by a failing run" ] ||
    fail "a second run found more"
echo "PASS"
