// The "GameCastles" scene: the shared skeleton with the castles field's content.
#include "CastlesSceneContent.h"
#include "GameCastles.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/SceneRegistry.h"

namespace {
void BuildCastlesScene(Scene& scene) {
    GameCastles& game = MinigameSceneSkeleton::Build<GameCastles>(scene, "INSTRUCTIONS_CASTLES");
    CastlesSceneContent::Build(scene, game);
}

const bool registered = SceneRegistry::Add("GameCastles", &BuildCastlesScene);
} // namespace
