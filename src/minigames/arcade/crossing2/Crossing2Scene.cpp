// The "GameCrossing2" scene: the shared skeleton and the crossing road, its lanes moving.
#include "GameCrossing2.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/arcade/crossing/CrossingField.h"
#include "platform/core/SceneRegistry.h"

namespace {
void BuildCrossing2Scene(Scene& scene) {
    CrossingField::Build(scene, MinigameSceneSkeleton::Build<GameCrossing2>(scene, "INSTRUCTIONS_CROSSING2"));
}

const bool registered = SceneRegistry::Add("GameCrossing2", &BuildCrossing2Scene);
} // namespace
