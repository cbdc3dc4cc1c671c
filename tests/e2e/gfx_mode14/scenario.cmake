suite_scenario(gfx_mode14 PROGRAM gfxdemo ARGS 14)
