# The start screen and the outer shell.
vornask_module(shell shell SCENES DEPS framework services platform_ui platform_audio platform_assets platform_display platform_system platform_raster platform_headless TEST_DEPS scene_harness)
