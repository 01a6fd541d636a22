#include "GameFastTappers.h"

#include "MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"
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
    MinigameSceneSkeleton::Build<GameFastTappers>(scene, "INSTRUCTIONS_FAST_TAPPERS");
    scene.MainCamera()->KeepVisible(Rect(-4, -2.25f, 8, 4.5f));
    // Each player's half of the screen, softly in the player's colour, with a big tap target.
    for (int p = 0; p < 2; ++p) {
        const float x = p == 0 ? -2.f : 2.f;
        Object& half = scene.CreateObject("Half" + std::to_string(p + 1));
        half.SetLocalPosition({x, 0, 0});
        auto& bg = half.AddComponent<SpriteRenderer>();
        bg.sprite = SpriteCache::ShapeSprite(Shape::RoundedRect, {3.8f, 4.3f}, 64, 0.08f);
        bg.color = PlayersColors::GetColorOfPlayerWithAlpha(p, 0.18f);
        Object& ring = scene.CreateObject("Target" + std::to_string(p + 1), &half);
        auto& r = ring.AddComponent<SpriteRenderer>();
        r.sprite = SpriteCache::ShapeSprite(Shape::Ring, {1.6f, 1.6f}, 128, 0.12f);
        r.color = PlayersColors::GetColorOfPlayer(p);
        r.sortingOrder = 1;
    }
});
} // namespace
