#!/bin/sh
# msgc_command_line_test.sh MSGC SHARE_DIR: msgc's command line from the outside: help, a
# faulty source, and every shipped catalogue printed as source and compiled back to the same
# bytes.
set -u
msgc=$1 share=$2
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

for name in OLMLIB DATAMOD PLOTMOD; do
  "$msgc" --dump "$share/$name.MSG" > "$dir/$name.messages" || fail "$name.MSG dumps with damage"
  (cd "$dir" && "$msgc" "$name.messages") || fail "the dump of $name.MSG does not compile"
  cmp -s "$share/$name.MSG" "$dir/$name.MSG" || fail "$name.MSG does not come back the same"
done
