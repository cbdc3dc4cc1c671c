# Compiles the scenario's catalogue with the suite's catalogue builder: sh setup.sh SCENARIO BIN
"$2/msgc" -o TEST.MSG "$1/test.messages"
