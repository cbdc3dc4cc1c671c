suite_scenario(gfx_mode6 PROGRAM gfxdemo ARGS 6)
