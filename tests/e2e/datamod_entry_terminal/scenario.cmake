# The daily price entry through a real terminal (tmux): a ticker, a date, three prices in
# fractions and a volume typed as keys, and the day's record checked in the price file.
# Exit 77 means tmux is not installed: skipped.
add_test(NAME e2e_datamod_entry_terminal
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_entry.sh $<TARGET_FILE:datamod>
                 $<TARGET_FILE:datamoddata> ${CMAKE_CURRENT_LIST_DIR}/price_files.diff)
set_tests_properties(e2e_datamod_entry_terminal PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90
                     LABELS e2e)
