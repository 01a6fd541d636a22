#include "GameFastTappers.h"

#include "MinigameSceneSkeleton.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

void GameFastTappers::HandleOnTouchDownEvent(Vector3 tapPos) {
    const int player = tapPos.x < engine().screenSize().x / 2 ? 0 : 1;
    if (player >= numPlayers || scoredThisFrame[static_cast<size_t>(player)]) return;
    scoredThisFrame[static_cast<size_t>(player)] = true;
    EarnPoints(1, player);
}

void GameFastTappers::Update() {
    GameSameScreenMultiplayerScored::Update();
    // Touches are raised by TouchScreen's own Update; clearing here, once a frame, limits each
    // player to one point per frame whichever of the two runs first.
    scoredThisFrame.fill(false);
}

namespace {
const bool registered = SceneRegistry::Add("GameFastTappers", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<GameFastTappers>(scene, "INSTRUCTIONS_FAST_TAPPERS");
    (void)game;
    scene.MainCamera()->KeepVisible(Rect(-4, -2.25f, 8, 4.5f));
});
} // namespace
