# The minigames, one module each: vornask_module(minigame_NAME minigames/KIND/NAME SCENES DEPS framework ... TEST_DEPS scene_harness)
vornask_module(minigame_bombs minigames/board/bombs SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_squares minigames/board/squares SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_runners minigames/arcade/runners SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
