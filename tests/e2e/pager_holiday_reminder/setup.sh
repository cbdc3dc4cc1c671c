# The shipped catalogues, as the suite's set-up puts them in the suite directory.
cp "$2/../share/OLMLIB.MSG" "$2/../share/DATAMOD.MSG" .
