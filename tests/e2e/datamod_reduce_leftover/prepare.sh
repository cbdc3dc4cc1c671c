# Leaves a scratch file as an interrupted reduction would: sh prepare.sh SCENARIO BIN
cp DATA/BOLT.DAT DATA/TEMP.DAT
