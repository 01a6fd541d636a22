# The start screen and the outer shell.
vornask_module(shell shell SCENES DEPS framework services platform_ui platform_audio platform_assets platform_display platform_system platform_raster platform_headless TEST_DEPS scene_harness)
# The network tests start their own servers (python3 scripts) on 127.0.0.1.
target_compile_definitions(test_shell PRIVATE VORNASK_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/shell/servers")
