// The "GameCrossing" scene: the shared skeleton and the crossing road.
#include "CrossingField.h"
#include "GameCrossing.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/SceneRegistry.h"

namespace {
void BuildCrossingScene(Scene& scene) {
    CrossingField::Build(scene, MinigameSceneSkeleton::Build<GameCrossing>(scene, "INSTRUCTIONS_CROSSING"));
}

const bool registered = SceneRegistry::Add("GameCrossing", &BuildCrossingScene);
} // namespace
