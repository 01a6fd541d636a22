# The minigames, one module each: vornask_module(minigame_NAME minigames/KIND/NAME SCENES DEPS framework ... TEST_DEPS scene_harness)
