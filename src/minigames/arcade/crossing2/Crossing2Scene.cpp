// The "GameCrossing2" scene: the shared skeleton and the crossing road, with the marks of its moving
// lanes.
#include "GameCrossing2.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/arcade/crossing/CrossingField.h"
#include "minigames/common/SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"

namespace {
void BuildCrossing2Scene(Scene& scene) {
    GameCrossing2& game = MinigameSceneSkeleton::Build<GameCrossing2>(scene, "INSTRUCTIONS_CROSSING2");
    const float ppu = CrossingField::Build(scene, game);
    // Ten marks 0.4 apart: a road's width and one period more, so a shift by up to a period never
    // uncovers the road. Drawn over the lane lines, under the cars.
    Object& belt = scene.CreateTemplate("PrefabLaneBelt");
    SceneParts::AddSprite(belt, SpriteCache::Svg("crossing/belt.svg", {4.f, 0.3f}, ppu), 1);
    game.prefabLaneBelt = &belt;
    game.laneBeltPeriod = 0.4f;
}

const bool registered = SceneRegistry::Add("GameCrossing2", &BuildCrossing2Scene);
} // namespace
