suite_scenario(keyshow_start PROGRAM keyshow)
