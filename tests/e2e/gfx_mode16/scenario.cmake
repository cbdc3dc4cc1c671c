suite_scenario(gfx_mode16 PROGRAM gfxdemo ARGS 16)
