# A changed constant reaches TRV.PLT, and a new parabolic side ACME's price file, at the ticker
# prompt, and both stay when the program ends (checked by the setup's two earlier runs). This
# run's RSI dialog shows 9 as the current value, Ctrl+Backspace puts 7 in, and menu 2 labels the
# parabolic item "Para Shrt".
suite_scenario(chart_constants_saved PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/setup.sh)
