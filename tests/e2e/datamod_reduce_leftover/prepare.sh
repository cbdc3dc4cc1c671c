# Leaves the scratch file as an interrupted reduction of an older program would: the whole
# history of BOLT in TEMP.DAT, and under BOLT's name the start of its new file.
#   sh prepare.sh SCENARIO BIN
cp DATA/BOLT.DAT DATA/TEMP.DAT
truncate -s 600 DATA/BOLT.DAT
