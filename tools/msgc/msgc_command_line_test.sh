#!/bin/sh
# msgc_command_line_test.sh MSGC SHARE_DIR SOURCE_DIR: msgc's command line from the outside:
# help, a faulty source, the chart's catalogue refusing a line wider than its pane, and every
# shipped catalogue printed as source and compiled back to the same bytes.
set -u
msgc=$1 share=$2 sources=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "msgc: $*"; exit 1; }

"$msgc" --help | grep -q '^Usage: msgc' || fail "--help prints no usage"
"$msgc" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments should exit with 2"

printf '@window 1 1 9 70\n@message 3 T\n\ttab\n' > "$dir/bad.messages"
"$msgc" -o "$dir/BAD.MSG" "$dir/bad.messages" 2> "$dir/errors"
[ $? -eq 1 ] || fail "a faulty source should exit with 1"
grep -q "bad.messages:3: " "$dir/errors" || fail "the fault is not reported with its line"
[ ! -e "$dir/BAD.MSG" ] || fail "a faulty source left an output file"

# A help line of 55 characters would run past the chart's indicator pane into its labels.
wide=$(printf '%055d' 0)
sed "/^@message 1 /a\\
$wide" "$sources/plotmod.messages" > "$dir/wide.messages"
"$msgc" -o "$dir/WIDE.MSG" "$dir/wide.messages" 2> "$dir/errors"
[ $? -eq 1 ] || fail "a line wider than the chart's pane should be refused"
grep -q "message 1, line 1: a line of 55 characters, more than the 54" "$dir/errors" ||
  fail "the wide line is not named by its message and line: $(cat "$dir/errors")"

for name in OLMLIB DATAMOD PLOTMOD; do
  "$msgc" --dump "$share/$name.MSG" > "$dir/$name.messages" || fail "$name.MSG dumps with damage"
  (cd "$dir" && "$msgc" "$name.messages") || fail "the dump of $name.MSG does not compile"
  cmp -s "$share/$name.MSG" "$dir/$name.MSG" || fail "$name.MSG does not come back the same"
done
