# A partial copy of BOLT's history in the scratch file: sh prepare.sh SCENARIO BIN
cp DATA/BOLT.DAT DATA/TEMP.DAT
