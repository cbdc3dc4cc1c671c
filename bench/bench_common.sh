# What the whole-program scripts share; sourced, not run. Every script takes
#   --bin=DIR       the programs (datamod, plotmod, ctrv, bench_suite, bench_run); default build-bench/bin
#   --scratch=DIR   the folder it works in (new, empty or one these scripts made), removed at
#                   the end; default a new folder under $TMPDIR or /tmp (never the source tree)
#   --table=FILE    where its rows of the summary table are appended (figure, measured, goal,
#                   ratio, separated by tabs)
#   --quick         small sizes, to prove the script still works; its figures mean nothing
# and prints its figures as it goes.

bin=build-bench/bin
scratch=""
table=""
quick=0
for arg in "$@"; do
  case $arg in
    --bin=*) bin=${arg#--bin=} ;;
    --scratch=*) scratch=${arg#--scratch=} ;;
    --table=*) table=${arg#--table=} ;;
    --quick) quick=1 ;;
    *) echo "$0: unknown argument $arg" >&2; exit 2 ;;
  esac
done
bin=$(cd "$bin" 2>/dev/null && pwd) || { echo "$0: no programs folder $bin" >&2; exit 2; }
for program in datamod plotmod ctrv bench_suite bench_run; do
  [ -x "$bin/$program" ] || { echo "$0: $bin/$program is missing; build the benchmarks" >&2; exit 2; }
done
if [ -n "$scratch" ]; then
  # Only a folder these scripts made (it holds the mark) is emptied; never anything else.
  if [ -d "$scratch" ] && [ -n "$(ls -A "$scratch")" ] && [ ! -f "$scratch/.bench-scratch" ]; then
    echo "$0: $scratch holds files of its own; name a new or empty folder" >&2
    exit 2
  fi
  rm -rf "$scratch" && mkdir -p "$scratch" && : >"$scratch/.bench-scratch" || exit 1
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/bench-XXXXXX") || exit 1
fi
scratch=$(cd "$scratch" && pwd)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM

# sizes QUICK FULL: sets the script's sizes, each a list "NAME=VALUE …", the quick or the full.
sizes() {
  if [ "$quick" = 1 ]; then eval "$1"; else eval "$2"; fi
}

fail() {
  echo "$0: $*" >&2
  exit 1
}

# make_suite DIR SECURITIES DAYS: a suite directory; its days land in DIR.days.
make_suite() {
  "$bin/bench_suite" "$1" "$2" "$3" >"$1.days" || fail "cannot make the suite $1"
}

# day NAME DIR: a day of the suite made in DIR (last, last_date, last_typed, reduce_typed).
day() {
  sed -n "s/^$1=//p" "$2.days"
}

# A key script in FILE: the ticker, the keys, and Esc twice to leave the chart or the form.
# key_script FILE KEYS COUNT: KEYS repeated COUNT times between "B0001<Enter>" and "<Esc><Esc>".
key_script() {
  awk -v keys="$2" -v count="$3" 'BEGIN {
    printf "B0001<Enter>"
    for (k = 0; k < count; k++) printf "%s", keys
    printf "<Esc><Esc>"
  }' >"$1"
}

# measure FIELD LINE: a field (cpu_ms, wall_ms, peak_kib, libs) of a bench_run line.
measure() {
  echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"
}

# calc EXPRESSION: the value, as awk computes it.
calc() {
  awk "BEGIN { printf \"%.6f\", $1 }"
}

# number VALUE: three decimals below 1, two below 10, one below 100, none above, as the table
# shows figures.
number() {
  awk -v v="$1" 'BEGIN {
    a = v < 0 ? -v : v
    printf (a < 1 ? "%.3f" : a < 10 ? "%.2f" : a < 100 ? "%.1f" : "%.0f"), v
  }'
}

# now_ns: the monotonic-enough wall clock in nanoseconds (GNU date).
now_ns() {
  date +%s%N
}

# row FIGURE MEASURED [GOAL RATIO]: prints the row and adds it to the table.
row() {
  printf '%-60s %s' "$1" "$2"
  [ $# -ge 4 ] && printf '   (goal %s, ratio %s)' "$3" "$4"
  printf '\n'
  [ -n "$table" ] && printf '%s\t%s\t%s\t%s\n' "$1" "$2" "${3:--}" "${4:--}" >>"$table"
  return 0
}

# at_most FIGURE VALUE UNIT GOAL: a row whose value should be at most GOAL (both in UNIT:
# "x", " ms", " MiB"); the ratio is the value over the goal.
at_most() {
  row "$1" "$(number "$2")$3" "<= $4$3" "$(awk -v v="$2" -v g="$4" 'BEGIN { printf "%.2f", v / g }')"
}
