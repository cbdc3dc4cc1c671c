# A stray price file under the ticker ACMZ: sh prepare.sh SCENARIO BIN
printf STRAY > DATA/ACMZ.DAT
