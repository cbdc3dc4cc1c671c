suite_scenario(keyshow_keys PROGRAM keyshow)
