# The holiday reminder from OLMLIB.MSG on a cleared screen, then the program's own catalogue
# open again: its notice 1 (no security list).
suite_scenario(pager_holiday_reminder PROGRAM helpshow ARGS DATAMOD.MSG 1 reminder
               SETUP setup.sh)
