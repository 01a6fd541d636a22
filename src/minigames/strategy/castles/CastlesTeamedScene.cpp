// The "GameCastlesTeamed" scene: the skeleton with the twelve-seat list, the castles field's
// content, castles that carry their owner's team symbol, and the note that tells why the start
// button waits.
#include "CastlesSceneContent.h"
#include "GameCastlesTeamed.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kTeamSymbolPixels = 96;

void BuildCastlesTeamedScene(Scene& scene) {
    GameCastlesTeamed& game = MinigameSceneSkeleton::Build<GameCastlesTeamed>(scene, "INSTRUCTIONS_CASTLES_TEAMED");
    MinigameSceneSkeleton::AddSeatList(scene, game);
    // Symbols of this minigame's own: banners that read on a castle's walls and in the seat list.
    for (int t = 0; t < GameCastlesTeamed::MAX_TEAMS; ++t)
        game.sprTeamSymbol[static_cast<size_t>(t)] =
            SpriteCache::Svg("castlesteamed/team_" + std::to_string(t) + ".svg", {1, 1}, kTeamSymbolPixels);
    CastlesSceneContent::Build(scene, game);
    CastlesSceneContent::AddTeamSymbolToCastle(scene);
    // Teams have no scores and rounds no limit: the score row stays hidden.
    if (Object* scores = scene.Find("CanvasScored")) scores->SetActive(false);

    // The start button moves under the instructions, so the seat list keeps its full height; the
    // note on why it waits stands between the two.
    if (Object* start = scene.Find("ButtonStart"))
        MinigameSceneSkeleton::Place(*start->GetComponent<RectTransform>(), {0, 0}, {66, 14}, {120, 52});
    if (Object* dialog = scene.Find("RoundStartDialog")) {
        Object& reason = MinigameSceneSkeleton::Label(scene, *dialog, "StartBlockedReason", "", 13, {0, 0}, {16, 72},
                                                      {220, 44});
        Text* text = reason.GetComponent<Text>();
        text->bestFit = true;
        text->color = Color(0.85f, 0.2f, 0.15f, 1);
        reason.SetActive(false);
    }
}

const bool registered = SceneRegistry::Add("GameCastlesTeamed", &BuildCastlesTeamedScene);
} // namespace
