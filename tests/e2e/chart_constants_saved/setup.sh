# The suite directory, then two earlier runs of the chart: the first sets the RSI days to 9 and
# ACME's parabolic side to S and is stopped at the ticker prompt that follows, the second only
# ends the program. After each, TRV.PLT must hold 9 in its RSI word (offset 18) and ACME's
# header "S" at offset 91.
#   sh setup.sh SCENARIO_DIR BIN_DIR
sh "$1/../../chartdata/suite.sh" "$1" "$2" || exit 1
mkdir -p earlier
bytes() { od -An -tx1 -j"$2" -N"$3" "$1" | tr -d ' \n'; }
check() {
  rsi=$(bytes DATA/TRV.PLT 18 2)
  side=$(bytes DATA/ACME.DAT 91 1)
  if [ "$rsi" != "0900" ]; then echo "$1: TRV.PLT holds $rsi for the RSI days"; exit 1; fi
  if [ "$side" != "53" ]; then echo "$1: ACME's parabolic side byte is $side"; exit 1; fi
}

"$2/plotmod" S 3819 0 0 3 5 1 --console=headless --keys="$1/change.keys" --snap=earlier/change_
status=$?
if [ $status -ne 124 ]; then echo "the changing run ended with $status"; exit 1; fi
check "at the prompt"

"$2/plotmod" S 3819 0 0 3 5 1 --console=headless --keys="$1/leave.keys" --snap=earlier/leave_
status=$?
if [ $status -ne 0 ]; then echo "the ending run ended with $status"; exit 1; fi
check "after the end"
