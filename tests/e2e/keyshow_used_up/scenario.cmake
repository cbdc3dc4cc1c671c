# The script ends before Esc Esc: the headless console stops the program with status 124.
suite_scenario(keyshow_used_up PROGRAM keyshow STATUS 124)
