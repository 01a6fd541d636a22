#include "TestGames.h"

#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"

namespace {
const bool registered = SceneRegistry::Add("TestRecordingGame", [](Scene& scene) {
    MinigameSceneSkeleton::Build<RecordingGame>(scene, "INSTRUCTIONS_FAST_TAPPERS");
    scene.MainCamera()->KeepVisible(Rect(-4, -2.25f, 8, 4.5f));
}) && SceneRegistry::Add("TestTeamedGame", [](Scene& scene) {
    auto& game = MinigameSceneSkeleton::Build<TeamedTestGame>(scene, "INSTRUCTIONS_FAST_TAPPERS");
    MinigameSceneSkeleton::AddSeatList(scene, game);
}) && SceneRegistry::Add("StartScreen", [](Scene& scene) {
    // Stands in for the start screen in these tests: the minigames leave to it.
    scene.CreateObject("StartScreenMarker");
});
} // namespace
