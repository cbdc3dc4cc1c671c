suite_scenario(gfx_mode20 PROGRAM gfxdemo ARGS 20)
