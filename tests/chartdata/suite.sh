# The suite directory of a chart scenario, made in the current folder:
#   sh suite.sh SCENARIO_DIR BIN_DIR
# The scenario's chartdata.args, when it has one, holds further options for chartdata.
args=""
if [ -f "$1/chartdata.args" ]; then
  args=$(cat "$1/chartdata.args")
fi
# The options are words of their own: the list is left unquoted on purpose.
exec "$2/chartdata" $args
