# D: the date field prefilled with the cursor day; a new end date, Escape, a date before the
# history (beep, asked again) and one after the launcher's date.
suite_scenario(chart_date_entry PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
