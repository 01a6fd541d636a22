# The minigames, one module each: vornask_module(minigame_NAME minigames/KIND/NAME SCENES DEPS framework ... TEST_DEPS scene_harness)
# What several minigames share (the turn bar and its timers, ...): a plain library, no scenes.
vornask_module(minigame_common minigames/common DEPS framework services platform_assets)
vornask_module(minigame_bombs minigames/board/bombs SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_squares minigames/board/squares SCENES DEPS minigame_common framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_runners minigames/arcade/runners SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_castles minigames/strategy/castles SCENES DEPS framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_polygons minigames/board/polygons SCENES DEPS minigame_common framework services platform_physics platform_assets TEST_DEPS scene_harness)
vornask_module(minigame_jigsawpuzzle minigames/board/jigsawpuzzle SCENES DEPS minigame_common framework services platform_physics platform_assets TEST_DEPS scene_harness)
