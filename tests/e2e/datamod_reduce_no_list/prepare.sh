# Takes the security list away: sh prepare.sh SCENARIO BIN
rm DATA/SECLIST.IDX DATA/SECLIST.DAT
