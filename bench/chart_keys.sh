#!/bin/sh
# CPU time per chart key: plotmod on the headless console with a key script that shows B0001's
# chart and presses one kind of key many times, less the same run without those keys, over the
# count. On a suite of 6 securities and of 1,000 (the window shift reloads the window, so it
# meets the data folder's size). Options: see bench_common.sh.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_common.sh"

sizes "small=6 large=30 count=10 repeat=1" "small=6 large=1000 count=400 repeat=3"
days=750

# The kinds of key, in pairs where a key alone would drift (L then R keeps the window in the
# data; Left then Right keeps the cursor): name, then the keys of one round, then how many
# keys a round is.
kinds="shift:LR:2 cursor:<Left><Right>:2 digit:9:1 menu:<Down>:1 page:<Enter>:1 search:<C-Left><C-Right>:2"

# cpu_ms SUITE KEYS: the mean CPU time of plotmod with the script, in milliseconds.
cpu_ms() {
  line=$(cd "$1" && "$bin/bench_run" --time-only --repeat="$repeat" -- "$bin/plotmod" \
    S "$(day last "$1")" 0 0 3 5 1 --console=headless --keys="$2") ||
    fail "plotmod did not end as its key script should"
  measure cpu_ms "$line"
}

# per_key SUITE NAME KEYS SIZE: the CPU time of one key of that kind, in milliseconds.
per_key() {
  rounds=$((count / $4))
  key_script "$scratch/$2.keys" "$3" "$rounds"
  with=$(cpu_ms "$1" "$scratch/$2.keys") || exit 1
  calc "($with - $baseline) / ($rounds * $4)"
}

for n in $small $large; do
  suite="$scratch/suite-$n"
  make_suite "$suite" "$n" "$days"
  key_script "$scratch/none.keys" "" 0
  baseline=$(cpu_ms "$suite" "$scratch/none.keys") || exit 1
  row "plotmod showing one chart and leaving, $n securities" "$(number "$baseline") ms"
  for kind in $kinds; do
    name=${kind%%:*}
    rest=${kind#*:}
    # Every kind on the large suite; on the small one the shift, to compare.
    [ "$n" = "$large" ] || [ "$name" = shift ] || continue
    ms=$(per_key "$suite" "$name" "${rest%:*}" "${rest##*:}") || exit 1
    eval "${name}_$n=$ms"
    at_most "chart key $name (${rest%:*}), $n securities, CPU" "$ms" " ms" 0.25
  done
done

eval "shift_small=\$shift_$small shift_large=\$shift_$large"
at_most "window shift, $large vs $small securities" "$(calc "$shift_large / $shift_small")" x 1.5
