# Makes every security inactive with the status change: sh prepare.sh SCENARIO BIN
"$2/datamod" S 3742 2 6 --console=headless --keys="$1/inactive.keys"
