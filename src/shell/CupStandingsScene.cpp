// The "CupStandings" scene: camera, canvas, the controller, the way back to the menu and the
// scene-loading panel; the controller adds the table for the cup it finds.
#include "CupStandingsScreen.h"
#include "framework/CupRound.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Skeleton = MinigameSceneSkeleton;

// CupStandingsScreen finds "Canvas", "ButtonCupMenu" and "PanelLoading" by these names, so a new
// name here needs the same change there.
void Build(Scene& scene) {
    Object& cameraObject = Skeleton::CreateCameraObject(scene);
    cameraObject.AddComponent<AudioSource>();
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    // Its OnAwake looks up the canvas, so it must not run before the canvas below has been made.
    CupStandingsScreen& screen = cameraObject.AddComponent<CupStandingsScreen>();
    Object& root = *Skeleton::CreateRootCanvas(scene, "Canvas").object();
    Object& menu = Skeleton::IconButton(scene, root, "ButtonCupMenu", "ui/button_menu.svg", {0, 1}, {8, -8}, {44, 44});
    menu.GetComponent<Button>()->onClick.AddListener([&screen] { screen.ToMenu(); });

    Object& loading = scene.CreateObject("PanelLoading", &root);
    loading.AddComponent<RectTransform>().FillParent();
    loading.AddComponent<Image>();
    Skeleton::Label(scene, loading, "LabelLoading", "", 20, {0.5f, 0.5f}, {0, 22}, {400, 36}).GetComponent<Text>()->alignment =
        TextAnchor::MiddleCenter;
    Object& barBg = Skeleton::Panel(scene, loading, "ProgressBarLoadingBg", {0.5f, 0.5f}, {0, -10}, {300, 16}, 8);
    Object& fill = scene.CreateObject("ProgressBarLoadingFill", &barBg);
    // The margin of 3 leaves a fill 10 high in the bar of 16, so a radius of 5 rounds its ends
    // fully.
    fill.AddComponent<RectTransform>().FillParent(3);
    fill.AddComponent<Image>().cornerRadius = 5;
}

// The constant exists for its initializer, which enters Build under the standings scene's name
// during static initialization, before any code asks for that scene.
const bool registered = SceneRegistry::Add(CupRound::kStandingsScene, &Build);
} // namespace
